/*
 * Starts the program as a child process with an environment adjusted from the test's own, waits
 * for it and hands back its status and both output streams. The string overload only converts its
 * arguments and passes them on. itemText then cuts one item's section out of the collected output.
 */
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include <sys/resource.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace orvan::test {

Finished runOrvan(const QStringList& arguments, const RunPlace& place)
{
    QProcess process;
    if (!place.folder.empty())
        process.setWorkingDirectory(QString::fromStdString(place.folder.string()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!place.modules.empty())
        environment.insert("ORVAN_MODULE_DIR", QString::fromStdString(place.modules.string()));
    if (!place.temporaries.empty())
        environment.insert("TMPDIR", QString::fromStdString(place.temporaries.string()));
    // Declared out here so that the folder with the font configuration lasts until the child has
    // ended.
    std::optional<TempDir> fonts;
    // A configuration that is given but empty only removes the variable.
    if (place.fontConfiguration) {
        environment.remove("FONTCONFIG_FILE");
        if (!place.fontConfiguration->empty())
            environment.insert("FONTCONFIG_FILE", QString::fromStdString(*place.fontConfiguration));
    } else if (place.addressSpaceMegabytes > 0) {
        fonts.emplace();
        environment.insert("FONTCONFIG_FILE", QString::fromStdString(fontConfigWritingInto(fonts->path())));
    }
    process.setProcessEnvironment(environment);
    if (const std::size_t megabytes = place.addressSpaceMegabytes) {
        // Runs in the child between fork and exec, so the test process keeps its own limit. The
        // shift turns megabytes into bytes: 512 becomes 536870912.
        process.setChildProcessModifier([megabytes] {
            const rlimit cap{megabytes << 20, megabytes << 20};
            ::setrlimit(RLIMIT_AS, &cap);
        });
    }
    process.start(QStringLiteral(ORVAN_RUN_PROGRAM), arguments);
    // A run still going after a minute counts as one that did not end well.
    const bool finished = process.waitForFinished(60000);
    EXPECT_TRUE(finished);
    // The failed expectation does not return, so the child is still killed and waited for, and
    // what it printed so far is handed back with status -1.
    if (!finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    return {finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

Finished runOrvan(const std::vector<std::string>& arguments, const RunPlace& place)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    return runOrvan(list, place);
}

std::filesystem::path regressionModuleDir()
{
    return ORVAN_REGRESSION_MODULE_DIR;
}

std::string itemText(const std::string& out, int number)
{
    // The colon keeps item 1 from matching the heading of item 12.
    const std::string heading = "=== item " + std::to_string(number) + ":";
    const std::size_t at = out.find(heading);
    if (at == std::string::npos)
        return {};
    const std::size_t begin = out.find('\n', at) + 1;
    const std::size_t end = out.find("=== item ", begin);
    return out.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

} // namespace orvan::test
