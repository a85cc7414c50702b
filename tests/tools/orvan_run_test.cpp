// orvan-run as later checks call it: its command line, its output of the items of One-Variable
// Analysis and of the test module's procedure, its exit status for refused input and for file
// and usage errors, the files it writes for a graph, and Casebooks saved by one run and reopened
// by the next.

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "graphics/lumira.h"
#include "records/logical_font.h"
#include "shell/casebook_format.h"
#include "tests/support/test_support.h"
#include "tools/graph_files.h"
#include "tools/run_options.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

std::string sample(const std::string& name)
{
    return (std::filesystem::path(ORVAN_SOURCE_DIR) / "samples" / name).string();
}

// The driver as its own process, with the test module where modules are looked for.
Finished runDriver(const std::vector<std::string>& arguments, const fs::path& folder = {})
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcess process;
    if (!folder.empty())
        process.setWorkingDirectory(QString::fromStdString(folder.string()));
    process.start(QStringLiteral(ORVAN_RUN_PROGRAM), list);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

std::vector<std::string> headings(const std::string& out)
{
    std::vector<std::string> found;
    const std::regex heading("^=== item .*$", std::regex::multiline);
    for (auto it = std::sregex_iterator(out.begin(), out.end(), heading); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

// The text of an item: the lines after its heading up to the next one.
std::string item(const std::string& out, int number)
{
    const std::string heading = "=== item " + std::to_string(number) + ":";
    const auto start = out.find(heading);
    if (start == std::string::npos)
        return {};
    const auto body = out.find('\n', start) + 1;
    return out.substr(body, out.find("=== item ", body) - body);
}

TEST(RunOptions, TheCommandLineIsReadOrRefused)
{
    const auto parsed = run::parseRunArguments({"--data", "a.kd3", "--command", "32788", "--field", "1=mpg", "--field",
                                                "2=cyl > 4", "--graphs", "out", "--commentator", "off"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->dataFile, "a.kd3");
    EXPECT_EQ(parsed.options->command, 32788);
    EXPECT_EQ(parsed.options->fields, (std::map<int, std::string>{{1, "mpg"}, {2, "cyl > 4"}}));
    EXPECT_EQ(parsed.options->graphsFolder, std::filesystem::path("out"));
    EXPECT_EQ(parsed.options->commentator, false);
    // A Casebook names its own data file and analyses.
    const auto reopen = run::parseRunArguments({"--casebook", "a.vxp", "--save-casebook", "b.vxp"});
    ASSERT_TRUE(reopen.options) << reopen.error;
    EXPECT_EQ(reopen.options->casebook, "a.vxp");
    EXPECT_EQ(reopen.options->saveCasebook, "b.vxp");
    EXPECT_EQ(reopen.options->command, 0);

    const std::vector<std::vector<std::string>> refused = {
        {"--command", "32788"},
        {"--data", "a.kd3"},
        {"--data", "a.kd3", "--command", "One"},
        {"--data", "a.kd3", "--command", "32788", "--field", "mpg"},
        {"--data", "a.kd3", "--command", "32788", "--field", "0=mpg"},
        {"--data", "a.kd3", "--command", "32788", "--field", "1=a", "--field", "1=b"},
        {"--data", "a.kd3", "--command", "32788", "--commentator", "maybe"},
        {"--data", "a.kd3", "--command", "32788", "--colour", "red"},
        {"--data", "a.kd3", "--command"},
        {"--data", "a.kd3", "--save-casebook", "b.vxp"},
        {"--casebook", "a.vxp", "--field", "1=mpg"},
    };
    for (const auto& arguments : refused)
        EXPECT_FALSE(run::parseRunArguments(arguments).options) << arguments.back();
}

TEST(OrvanRun, OneVariableAnalysisPrintsItsSevenTextItems)
{
    const Finished run = runDriver({"--data", sample("mtcars.kd3"), "--command", "32788", "--field", "1=mpg"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(headings(run.out),
              (std::vector<std::string>{"=== item 1: Analysis Summary", "=== item 2: Summary Statistics",
                                        "=== item 3: Percentiles", "=== item 4: Frequency Tabulation",
                                        "=== item 5: Stem-and-Leaf Display", "=== item 6: Confidence Intervals",
                                        "=== item 7: Hypothesis Tests"}));
    EXPECT_EQ(run.out.find('\r'), std::string::npos);
    EXPECT_EQ(
        item(run.out, 1).rfind("Analysis Summary\n\nData variable: mpg\n\n32 values ranging from 10.4 to 33.9\n", 0),
        0u)
        << item(run.out, 1);
    EXPECT_NE(item(run.out, 2).find("Average = 20.0906\n"), std::string::npos);
    EXPECT_NE(item(run.out, 1).find("The Commentator"), std::string::npos);

    // Without the Commentator the same numbers, without its paragraphs; a delimited text file
    // is read with the import's defaults.
    const Finished quiet =
        runDriver({"--data", sample("mtcars.csv"), "--command", "32788", "--field", "1=mpg", "--commentator", "off"});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.out.find("The Commentator"), std::string::npos);
    EXPECT_NE(item(quiet.out, 2).find("Average = 20.0906\n"), std::string::npos);
}

TEST(OrvanRun, TheTestModulesProcedureRunsThroughTheModuleLaunch)
{
    const Finished run = runDriver({"--data", sample("iris.kd3"), "--command", "32910"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "=== item 1: \nmodule item 1\n=== item 2: \nmodule item 2\n");
}

TEST(OrvanRun, RefusedInputExitsWithTheMessageOfTheFieldCheck)
{
    struct Case {
        std::vector<std::string> field;
        std::string message;
    };
    const Case cases[] = {
        {{"--field", "1=nosuch"}, "message 1554: nosuch is not a number, a column name or a function.\n"},
        {{"--field", "1=name"}, "message 1022: Entry in field #1 must be numeric.\n"},
        {{}, "message 1019: Entry in field #1 cannot be blank.\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"--data", sample("mtcars.kd3"), "--command", "32788"};
        arguments.insert(arguments.end(), c.field.begin(), c.field.end());
        const Finished run = runDriver(arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.err, c.message);
        EXPECT_TRUE(run.out.empty());
    }
}

TEST(OrvanRun, FileAndUsageErrorsExitWithOne)
{
    const std::string data = sample("mtcars.kd3");
    const std::vector<std::vector<std::string>> cases = {
        {"--data", sample("none.kd3"), "--command", "32788", "--field", "1=mpg"},
        {"--data", data, "--command", "32769"},
        {"--data", data, "--command", "32788", "--field", "3=mpg"},
        {"--data", data, "--command", "32788", "--field", "1=mpg", "--casebook", "a.vxp"},
        {"--data", data},
    };
    for (const auto& arguments : cases) {
        const Finished run = runDriver(arguments);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_TRUE(run.out.empty());
        EXPECT_FALSE(run.err.empty());
    }
}

TEST(OrvanRun, ACasebookSavedByOneRunIsReopenedAndRecomputedByTheNext)
{
    const TempDir folder;
    const std::string saved = (folder.path() / "cars.vxp").string();
    const Finished first =
        runDriver({"--data", sample("mtcars.kd3"), "--command", "32788", "--field", "1=mpg", "--save-casebook", saved});
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(headings(first.out).size(), 7u);

    // The reopened analysis prints as it printed, then the new one runs; each under its own
    // heading, its graphs named by its slot.
    const fs::path graphs = folder.path() / "graphs";
    const Finished again = runDriver({"--casebook", saved, "--command", "32788", "--field", "1=hp", "--graphs",
                                      graphs.string(), "--save-casebook", saved});
    ASSERT_EQ(again.status, 0) << again.err;
    const std::string second = "=== analysis 1: One-Variable Analysis - hp\n";
    ASSERT_EQ(again.out.rfind("=== analysis 0: One-Variable Analysis - mpg\n" + first.out + second, 0), 0u)
        << again.out.substr(0, 200);
    EXPECT_NE(again.out.find("Data variable: hp\n", second.size()), std::string::npos);
    EXPECT_TRUE(fs::exists(graphs / "analysis-0-item-8.png"));
    EXPECT_TRUE(fs::exists(graphs / "analysis-1-item-14.wmf"));
    EXPECT_FALSE(fs::exists(graphs / "item-8.png"));

    const Finished third = runDriver({"--casebook", saved});
    ASSERT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(third.out, again.out);

    // A data file given too is opened first and then given up for the Casebook's own, without
    // a question or a file dialog.
    const Finished withData = runDriver({"--data", sample("faithful.kd3"), "--casebook", saved});
    ASSERT_EQ(withData.status, 0) << withData.err;
    EXPECT_EQ(withData.out, again.out);
    EXPECT_TRUE(withData.err.empty()) << withData.err;
}

TEST(OrvanRun, ACasebookNamesItsDataFileByItsWholePathAndNeedsASavedSheet)
{
    // A data file given by a relative name is found again from any folder.
    const TempDir folder;
    fs::create_directories(folder.path() / "data");
    fs::create_directories(folder.path() / "books");
    fs::copy_file(sample("mtcars.kd3"), folder.path() / "data" / "mtcars.kd3");
    const Finished first = runDriver({"--data", "data/mtcars.kd3", "--command", "32788", "--field", "1=mpg",
                                      "--save-casebook", "books/cars.vxp"},
                                     folder.path());
    ASSERT_EQ(first.status, 0) << first.err;
    const Finished again = runDriver({"--casebook", "cars.vxp"}, folder.path() / "books");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "=== analysis 0: One-Variable Analysis - mpg\n" + first.out);

    // A sheet imported from text was never saved: the Casebook could not name it.
    const Finished imported = runDriver({"--data", sharedFile("data/mtcars.csv").string(), "--command", "32788",
                                         "--field", "1=mpg", "--save-casebook", "books/text.vxp"},
                                        folder.path());
    EXPECT_EQ(imported.status, 1);
    EXPECT_NE(imported.err.find("message 1012"), std::string::npos) << imported.err;
    EXPECT_FALSE(fs::exists(folder.path() / "books" / "text.vxp"));
}

TEST(OrvanRun, ACasebookThatCannotBeOpenedOrSavedExitsWithItsMessage)
{
    const TempDir folder;
    const fs::path notes = folder.path() / "notes.vxp";
    std::ofstream(notes) << "notes";
    const Finished foreign = runDriver({"--casebook", notes.string()});
    EXPECT_EQ(foreign.status, 1);
    EXPECT_EQ(foreign.err, "message 1015: Not a valid Casebook file.\n");
    EXPECT_TRUE(foreign.out.empty());

    const Finished unsaved = runDriver({"--data", sample("mtcars.kd3"), "--command", "32788", "--field", "1=mpg",
                                        "--save-casebook", (folder.path() / "none" / "a.vxp").string()});
    EXPECT_EQ(unsaved.status, 1);
    EXPECT_EQ(unsaved.err, "message 1018: Attempt to save Casebook file failed.\n");
    EXPECT_EQ(headings(unsaved.out).size(), 7u);
}

// Values near the largest and the smallest double, of both signs or all equal: every text and
// graph item is made, and none prints an infinity or a NaN.
TEST(OrvanRun, EveryItemOfOneVariableAnalysisEndsOnExtremeValues)
{
    int files = 0;
    for (const auto& entry : fs::directory_iterator(testDataDir() / "extremes")) {
        ++files;
        const std::string name = entry.path().filename().string();
        const TempDir graphs;
        const Finished run = runDriver({"--data", entry.path().string(), "--command", "32788", "--field", "1=x",
                                        "--graphs", graphs.path().string()});
        ASSERT_EQ(run.status, 0) << name << run.err;
        EXPECT_FALSE(run.out.empty()) << name;
        EXPECT_FALSE(std::regex_search(run.out, std::regex(R"(\b(inf|nan)\b)", std::regex::icase))) << name << run.out;
    }
    EXPECT_GE(files, 5);
}

// A Casebook naming a procedure code that no analysis has is no Casebook of this program.
TEST(OrvanRun, ACasebookOfAnUnknownProcedureIsRefused)
{
    const TempDir folder;
    const fs::path saved = folder.path() / "good.vxp";
    ASSERT_EQ(runDriver({"--data", sample("mtcars.kd3"), "--command", "32788", "--field", "1=mpg", "--save-casebook",
                         saved.string()})
                  .status,
              0);
    const std::string bytes = readFile(saved);
    auto contents = readCasebookBytes(std::as_bytes(std::span(bytes.data(), bytes.size())));
    ASSERT_TRUE(contents);
    for (const std::int32_t code : {0, 2147483647}) {
        contents->analyses.at(0).procCode = code;
        const auto changed = writeCasebookBytes(*contents);
        const fs::path file = folder.path() / ("code" + std::to_string(code) + ".vxp");
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(changed.data()), static_cast<std::streamsize>(changed.size()));
        const Finished run = runDriver({"--casebook", file.string()});
        EXPECT_EQ(run.status, 1) << code;
        EXPECT_EQ(run.err, "message 1015: Not a valid Casebook file.\n") << code;
        EXPECT_TRUE(run.out.empty()) << code;
    }
}

TEST(GraphFiles, AGraphIsWrittenAsPictureBitmapAndMetafile)
{
    const TempDir folder;
    EXPECT_FALSE(run::writeGraphFiles(4321, folder.path(), 8));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

    const int graph = lumira::MakeTextGraph(nullptr, "A graph\n", records::LogicalFont{});
    ASSERT_NE(graph, 0);
    ASSERT_TRUE(run::writeGraphFiles(graph, folder.path(), 9));
    lumira::KillGraph(graph);

    const QImage bitmap(QString::fromStdString((folder.path() / "item-9.png").string()));
    EXPECT_EQ(bitmap.size(), QSize(800, 600));
    EXPECT_NE(readFile(folder.path() / "item-9.svg").find("<svg"), std::string::npos);
    const std::string metafile = readFile(folder.path() / "item-9.wmf");
    ASSERT_GT(metafile.size(), 22u);
    EXPECT_EQ(metafile.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4));
}

} // namespace
} // namespace orvan::test
