/*
 * Joins a starting program to one already running, over a Unix stream socket in the temporary
 * folder. handOver() is the sending side: it connects, checks the other end's user and writes one
 * line, its waits sharing one deadline. listen() is the receiving side: it binds the same path and
 * keeps a Listener, whose notifiers call accept() and read() from the Qt event loop. Because
 * listen() removes a socket file that blocks its bind, a start has to try handOver() first, or it
 * would cut off a running program.
 */
#include "shell/single_instance.h"

#include <QDir>
#include <QObject>
#include <QSocketNotifier>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include "platform/settings.h"

// Plain local sockets: the hand-over is too small a task to load a network library at every
// start for it.

namespace orvan {
namespace {

constexpr int kConnectMilliseconds = 1000;
// The longest command line taken from another start.
constexpr std::size_t kMaxCommandLine = 64 * 1024;

// Two starts must get the same number for the same folder, so the hash is spelled out here;
// std::hash does not promise equal results in different runs.
std::uint64_t fnv1a(const std::string& text)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::optional<sockaddr_un> addressOf(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The closing zero needs room too: with the 108 bytes Linux gives sun_path, a path of 107
    // bytes fits and one of 108 is refused.
    if (path.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// Waits for the socket to be ready for events, at most until the deadline.
bool waitFor(int socket, short events, std::chrono::steady_clock::time_point deadline)
{
    // The time left is worked out anew each round, so a poll interrupted by a signal does not
    // stretch the wait. A poll that times out goes round once more and ends at the check for time
    // left.
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return false;
        pollfd entry{socket, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left));
        // An error or hang-up can wake the poll without the event asked for; that counts as a
        // failure.
        if (ready > 0)
            return (entry.revents & events) != 0;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

// Compares the user id the kernel keeps for the other end with this program's own; a failed query
// counts as another user.
bool sameUser(int socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// Closes its descriptor on every early return; release() hands it on and leaves -1, which the
// destructor skips.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

} // namespace

struct SingleInstance::Listener {
    struct Client {
        std::unique_ptr<QSocketNotifier> notifier;
        std::string buffer;
    };

    ~Listener()
    {
        clients.clear();
        notifier.reset();
        // listen() sets the socket only once everything before it has succeeded, so a listener
        // given up half-way does not unlink a path here.
        if (socket >= 0) {
            ::close(socket);
            ::unlink(path.c_str());
        }
    }

    void accept()
    {
        // One activation can stand for several waiting connections, so the loop runs until the
        // non-blocking accept4 fails.
        for (;;) {
            const int client = ::accept4(socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (client < 0)
                return;
            if (!sameUser(client)) {
                ::close(client);
                continue;
            }
            auto& entry = clients[client];
            entry.notifier = std::make_unique<QSocketNotifier>(client, QSocketNotifier::Read);
            QObject::connect(entry.notifier.get(), &QSocketNotifier::activated, entry.notifier.get(),
                             [this, client] { read(client); });
        }
    }

    void read(int client)
    {
        auto found = clients.find(client);
        if (found == clients.end())
            return;
        std::string& buffer = found->second.buffer;
        char chunk[4096];
        bool ended = false;
        for (;;) {
            const ssize_t got = ::read(client, chunk, sizeof chunk);
            if (got > 0) {
                buffer.append(chunk, static_cast<std::size_t>(got));
                continue;
            }
            // EAGAIN only means no more data for now, and the client waits for its next
            // activation; 0 bytes or another error ends it.
            ended = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
            if (got < 0 && errno == EINTR)
                continue;
            break;
        }
        const std::size_t end = buffer.find('\n');
        std::optional<std::string> line;
        // A line of exactly 65536 characters is still taken. A longer one, or text that ends
        // without a newline, is dropped with its client, as is anything after the first newline.
        if (end != std::string::npos && end <= kMaxCommandLine)
            line = buffer.substr(0, end);
        if (line || ended || end != std::string::npos || buffer.size() > kMaxCommandLine) {
            // The notifier must go before its descriptor; it is in the middle of its signal.
            found->second.notifier->setEnabled(false);
            found->second.notifier.release()->deleteLater();
            clients.erase(found);
            ::close(client);
        }
        // The buffer went with the erased entry, so the line passed on is a copy made before.
        if (line)
            onCommandLine(*line);
    }

    int socket = -1;
    std::string path;
    std::unique_ptr<QSocketNotifier> notifier;
    std::map<int, Client> clients;
    std::function<void(const std::string&)> onCommandLine;
};

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() = default;

// The user id keeps users apart in a shared temporary folder, and the hash turns a settings path
// of any length into 16 hex digits, which keeps the socket path short.
std::string SingleInstance::serverName()
{
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(fnv1a(platform::settingsDirectory().string())));
    return "orvan-" + std::to_string(getuid()) + "-" + hash;
}

std::string SingleInstance::socketPath()
{
    return QDir::tempPath().toStdString() + "/" + serverName();
}

bool SingleInstance::handOver(const std::string& commandLine)
{
    const auto address = addressOf(socketPath());
    if (!address)
        return false;
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.get() < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kConnectMilliseconds);
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        if (errno != EAGAIN && errno != EINPROGRESS)
            return false;
        // Being writable only tells that the connection attempt is over; SO_ERROR tells whether it
        // succeeded.
        int error = 0;
        socklen_t size = sizeof error;
        if (!waitFor(socket.get(), POLLOUT, deadline) ||
            ::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return false;
    }
    // Only a program of the same user is given the command line.
    if (!sameUser(socket.get()))
        return false;
    // The newline ends the message for read(), so the command line itself must hold none.
    const std::string message = commandLine + '\n';
    std::size_t sent = 0;
    while (sent < message.size()) {
        // A send may take only part of the message, hence the offset. Without MSG_NOSIGNAL a
        // receiver that has closed would end this program by SIGPIPE instead of giving an error.
        const ssize_t wrote = ::send(socket.get(), message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (wrote > 0) {
            sent += static_cast<std::size_t>(wrote);
        } else if (wrote < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!waitFor(socket.get(), POLLOUT, deadline))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

bool SingleInstance::listen(std::function<void(const std::string&)> onCommandLine)
{
    // The old listener must go before the new bind: its destructor unlinks the path, and at the
    // later assignment it would remove the new socket's file.
    listener_.reset();
    auto listener = std::make_unique<Listener>();
    listener->path = socketPath();
    const auto address = addressOf(listener->path);
    if (!address)
        return false;
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.get() < 0)
        return false;
    const auto bindOwn = [&] {
        // Nobody but the user may connect.
        const mode_t old = ::umask(0077);
        const bool bound = ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
        ::umask(old);
        return bound;
    };
    if (!bindOwn()) {
        // A socket left behind by a program that did not end cleanly.
        ::unlink(listener->path.c_str());
        if (!bindOwn())
            return false;
    }
    if (::listen(socket.get(), 8) != 0) {
        ::unlink(listener->path.c_str());
        return false;
    }
    listener->socket = socket.release();
    listener->onCommandLine = std::move(onCommandLine);
    listener->notifier = std::make_unique<QSocketNotifier>(listener->socket, QSocketNotifier::Read);
    // Moving the unique_ptr leaves the Listener where it is, so this pointer stays good; the
    // notifier that uses it belongs to the Listener and goes with it.
    Listener* raw = listener.get();
    QObject::connect(listener->notifier.get(), &QSocketNotifier::activated, listener->notifier.get(),
                     [raw] { raw->accept(); });
    listener_ = std::move(listener);
    return true;
}

} // namespace orvan
