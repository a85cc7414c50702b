// orvan-run reaching every dialog a run opens: dialogs by template, push buttons and the last
// entry of a list, fields counted over a launch's dialogs by each dialog's own declaration, the
// design commands with the test module standing in for the design module, the stopped clock,
// and the paragraphs graph panes send to the Commentator; on the program's analyses and on the
// test module.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_support.h"
#include "tools/run_options.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

// orvan-run as its own process; the modules from the folder given, else the test module's.
Finished runDriver(const std::vector<std::string>& arguments, const fs::path& modules = {})
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcess process;
    if (!modules.empty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ORVAN_MODULE_DIR", QString::fromStdString(modules.string()));
        process.setProcessEnvironment(environment);
    }
    process.start(QStringLiteral(ORVAN_RUN_PROGRAM), list);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

std::string sample(const std::string& name)
{
    return (fs::path(ORVAN_SOURCE_DIR) / "samples" / name).string();
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(RunOptions, DialogsByTemplateAndTheClockAreReadOrRefused)
{
    const auto parsed =
        run::parseRunArguments({"--data", "a.kd3", "--command", "32963", "--option", "11:119=1", "--dialog",
                                "601:149=200", "--input", "116=a:b", "--time", "1000000000"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const run::RunOptions& options = *parsed.options;
    ASSERT_EQ(options.dialogs.size(), 1u);
    EXPECT_EQ(options.dialogs[0].templateId, 601);
    EXPECT_EQ(options.dialogs[0].setting.control, 149);
    EXPECT_EQ(options.dialogs[0].setting.value, "200");
    // A dialog takes its values in command-line order.
    EXPECT_LT(options.itemOptions[0].setting.order, options.dialogs[0].setting.order);
    EXPECT_LT(options.dialogs[0].setting.order, options.inputs[0].order);
    EXPECT_EQ(options.inputs[0].value, "a:b");
    EXPECT_EQ(options.time, 1000000000);
    // Create Design starts from an empty sheet.
    EXPECT_TRUE(run::parseRunArguments({"--command", "32901"}).options);
    for (const char* form : {"--dialog T:ID=VALUE", "--time S", "push button 1", "-1 the last entry"})
        EXPECT_TRUE(contains(run::kRunUsage, form)) << form;

    const std::vector<std::vector<std::string>> refused = {
        {"--data", "a.kd3", "--dialog", "601:149=200"},
        {"--data", "a.kd3", "--command", "32963", "--dialog", "0:149=200"},
        {"--data", "a.kd3", "--command", "32963", "--dialog", "601:x=200"},
        {"--data", "a.kd3", "--command", "32963", "--dialog", "601:149=1", "--dialog", "601:149=2"},
        {"--data", "a.kd3", "--time", "-1"},
        {"--data", "a.kd3", "--time", "1e9"},
        {"--command", "32902"},
    };
    for (const auto& arguments : refused)
        EXPECT_FALSE(run::parseRunArguments(arguments).options) << arguments.back();
}

TEST(RunDialogs, ButtonsListsAndTemplatesReachTheLaunchsDialogs)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string expected;
    };
    const std::string mtcars = sample("mtcars.kd3");
    const Case cases[] = {
        // The last column of the sorted list, moved into the field by its arrow.
        {{"--data", mtcars, "--command", "32788", "--dialog", "109:114=-1", "--dialog", "109:119=1"},
         "Data variable: wt\n"},
        // Transform opens the expression dialog, which takes its template's values.
        {{"--data", mtcars, "--command", "32788", "--input", "118=1", "--dialog", "314:315=mpg*2"},
         "Data variable: mpg*2\n"},
        // The test module's dialog declares its own fields.
        {{"--data", mtcars, "--command", "32911", "--field", "1=mpg"}, "Average = 20.0906\n"},
        {{"--data", mtcars, "--command", "32911", "--dialog", "2539:101=-1", "--dialog", "2539:151=1"},
         "Average = 3.21725\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--items", "1"});
        const Finished run = runDriver(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(contains(run.out, c.expected)) << run.out;
    }

    const Finished unopened = runDriver({"--data", mtcars, "--command", "32911", "--field", "1=mpg", "--dialog",
                                         "999:141=1", "--items", "1"});
    EXPECT_EQ(unopened.status, 1);
    EXPECT_TRUE(contains(unopened.err, "no dialog of template 999 was opened")) << unopened.err;
    // The expression dialog refuses what it cannot read, and the run ends with its message.
    const Finished refused = runDriver(
        {"--data", mtcars, "--command", "32788", "--input", "118=1", "--dialog", "314:315=mpg*(", "--items", "1"});
    EXPECT_EQ(refused.status, 2) << refused.err;
    EXPECT_TRUE(contains(refused.err, "message ")) << refused.err;
}

TEST(RunDialogs, TheDesignCommandsOpenTheDesignAttributesWindow)
{
    // The test module stands in for the design module.
    const TempDir modules;
    fs::copy_file(testModuleDir() / "yarnel.so", modules.path() / "dumarel.so");
    const fs::path design = modules.path() / "design.kdx";

    const Finished created = runDriver({"--command", "32901", "--save-data", design.string()}, modules.path());
    ASSERT_EQ(created.status, 0) << created.err;
    EXPECT_TRUE(contains(created.out, "module item 1\n")) << created.out;
    for (const char* command : {"32902", "32903"}) {
        const Finished run = runDriver({"--data", design.string(), "--command", command}, modules.path());
        EXPECT_EQ(run.status, 0) << command << run.err;
        EXPECT_TRUE(contains(run.out, "module item 1\n")) << command << run.out;
    }
    // Without a design there is nothing to augment.
    const Finished plain =
        runDriver({"--data", sample("mtcars.kd3"), "--command", "32903"}, modules.path());
    EXPECT_EQ(plain.status, 1);
    EXPECT_TRUE(contains(plain.err, "command 32903 is not available")) << plain.err;
}

TEST(RunDialogs, AStoppedClockRepeatsRandomDrawsAndSavedCasebooks)
{
    const TempDir folder;
    const auto draw = [&](const std::string& time, const std::string& casebook) {
        return runDriver({"--data", sample("mtcars.kd3"), "--command", "32788", "--field", "1=RNORMAL(100,0,1)",
                          "--items", "1", "--time", time, "--save-casebook", (folder.path() / casebook).string()});
    };
    const Finished first = draw("1000000000", "first.vxp");
    ASSERT_EQ(first.status, 0) << first.err;
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const Finished again = draw("1000000000", "again.vxp");
    const Finished later = draw("1000000001", "later.vxp");
    EXPECT_EQ(again.out, first.out);
    EXPECT_NE(later.out, first.out);
    EXPECT_EQ(readFile(folder.path() / "again.vxp"), readFile(folder.path() / "first.vxp"));
}

TEST(RunDialogs, GraphItemsPrintTheParagraphTheirPaneSentToTheCommentator)
{
    const TempDir folder;
    const Finished histogram =
        runDriver({"--data", sample("faithful.kd3"), "--command", "32788", "--field", "1=waiting", "--items", "10",
                   "--graphs", folder.path().string(), "--commentator", "on"});
    ASSERT_EQ(histogram.status, 0) << histogram.err;
    // The classes of waiting (43 to 96).
    EXPECT_EQ(histogram.out, "=== item 10: Frequency Histogram\n"
                             "   This graph shows a frequency histogram for waiting.  In this plot,\n"
                             "10 intervals have been formed ranging from a lower limit of 40.0 to an\n"
                             "upper limit of 100.0.  The number of data values falling into each\n"
                             "interval has been counted.  The height of each bar or point shows the\n"
                             "number of data values in its interval.  \n\n");

    // The test module's graph pane sends none.
    const Finished probe = runDriver({"--data", sample("mtcars.kd3"), "--command", "32911", "--field", "1=mpg",
                                      "--items", "8", "--graphs", folder.path().string(), "--commentator", "on"});
    ASSERT_EQ(probe.status, 0) << probe.err;
    EXPECT_EQ(probe.out, "=== item 8: X against Row\n");
}

} // namespace
} // namespace orvan::test
