#include "shell/single_instance.h"

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "platform/settings.h"

namespace orvan {
namespace {

constexpr int kConnectMilliseconds = 1000;
// The longest command line taken from another start.
constexpr qint64 kMaxCommandLine = 64 * 1024;

std::uint64_t fnv1a(const std::string& text)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance()
{
    if (server_)
        server_->close();
}

std::string SingleInstance::serverName()
{
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(fnv1a(platform::settingsDirectory().string())));
    return "orvan-" + std::to_string(getuid()) + "-" + hash;
}

bool SingleInstance::handOver(const std::string& commandLine)
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(serverName()));
    if (!socket.waitForConnected(kConnectMilliseconds))
        return false;
    QByteArray message = QByteArray::fromStdString(commandLine);
    message.append('\n');
    socket.write(message);
    if (!socket.waitForBytesWritten(kConnectMilliseconds))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kConnectMilliseconds);
    return true;
}

bool SingleInstance::listen(std::function<void(const std::string&)> onCommandLine)
{
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = QString::fromStdString(serverName());
    if (!server_->listen(name)) {
        // A socket left behind by a program that did not end cleanly.
        QLocalServer::removeServer(name);
        if (!server_->listen(name)) {
            server_.reset();
            return false;
        }
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this, onCommandLine] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            auto buffer = std::make_shared<QByteArray>();
            auto deliver = [socket, buffer, onCommandLine] {
                buffer->append(socket->readAll());
                if (buffer->size() > kMaxCommandLine) {
                    socket->abort();
                    return;
                }
                const auto end = buffer->indexOf('\n');
                if (end < 0)
                    return;
                const std::string line = buffer->left(end).toStdString();
                buffer->clear();
                socket->disconnectFromServer();
                onCommandLine(line);
            };
            QObject::connect(socket, &QLocalSocket::readyRead, socket, deliver);
            if (socket->bytesAvailable() > 0)
                deliver();
        }
    });
    return true;
}

}  // namespace orvan
