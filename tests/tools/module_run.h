/*
 * Hands the arguments to a child orvan-run, gives it up to a minute, and returns its exit code and
 * both captured streams in one plain struct, so a test can check them as ordinary strings without
 * Qt types.
 */
#pragma once

// orvan-run as its own process with the analysis modules' folder as its module folder.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <string>
#include <vector>

namespace orvan::test {

struct ModuleRun {
    // Holds -1 after a crash too, since an exit code has meaning only after a normal exit.
    int status = -1;
    std::string out;
    std::string err;
};

inline ModuleRun runWithModules(const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcess process;
    // setProcessEnvironment replaces the child's whole environment, so the copy starts from the
    // parent's; otherwise PATH and the like would be lost.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ORVAN_MODULE_DIR", QStringLiteral(ORVAN_REGRESSION_MODULE_DIR));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORVAN_RUN_PROGRAM), list);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

} // namespace orvan::test
