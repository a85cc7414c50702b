// orvan-run as its own process with the regression module in its module folder, for the tests of
// the module's analyses.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace orvan::test {

// Starts the orvan-run program as a child process, waits for it to end and returns its exit status
// with both output streams as strings. A second helper reads back a file that a run wrote. The
// status is -1 when the process did not exit normally.
struct RegressionRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline RegressionRun RunRegressionDriver(const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcess process;
    // The child's environment is replaced as a whole, so it starts from this process's own
    // variables.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ORVAN_MODULE_DIR", QStringLiteral(ORVAN_REGRESSION_MODULE_DIR));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORVAN_RUN_PROGRAM), list);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

inline std::string ReadWholeFile(const std::filesystem::path& path)
{
    // Binary mode keeps line ends as written.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace orvan::test
