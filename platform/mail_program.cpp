#include "platform/mail_program.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

#include "platform/font_cache.h"
#include "platform/text_encoding.h"

namespace platform {

bool sendFileByMail(const std::string& path, std::function<void()> failed)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty())
        return false;
    // The path goes as one argument, never through a shell; made absolute it cannot pass for
    // an option.
    const QString file = QFileInfo(QString::fromStdString(cp1252ToUtf8(path))).absoluteFilePath();
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(program);
    process->setArguments({QStringLiteral("--attach"), file});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // The mail program outlives the font set-up of this process: it gets the one it was given.
    if (const ProcessFontCache* fonts = ProcessFontCache::current()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (fonts->givenConfiguration())
            environment.insert(QStringLiteral("FONTCONFIG_FILE"), QString::fromStdString(*fonts->givenConfiguration()));
        else
            environment.remove(QStringLiteral("FONTCONFIG_FILE"));
        process->setProcessEnvironment(environment);
    }
    // The mail program may stay open long after the command: its end is only watched.
    auto reported = std::make_shared<bool>(false);
    const auto report = [failed, reported] {
        if (*reported)
            return;
        *reported = true;
        if (failed)
            failed();
    };
    QObject::connect(process, &QProcess::errorOccurred, process, [process, report](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        report();
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, report](int exitCode, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || exitCode != 0)
                             report();
                         process->deleteLater();
                     });
    process->start();
    return true;
}

} // namespace platform
