// orvan-run as later checks call it: its command line, its output of the items of One-Variable
// Analysis and of the test module's procedure, its exit status for refused input and for file
// and usage errors, the files it writes for a graph, Casebooks saved by one run and reopened by
// the next, dialog controls set through the input dialog, pane options and Save Results, the
// sheet saved as a data file and as comma-separated text, and every other dialog a run opens.

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "calllayer/grid_control.h"
#include "datasheet/block_file.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_file_format.h"
#include "datasheet/data_file_reader.h"
#include "datasheet/data_file_save.h"
#include "datasheet/data_file_values.h"
#include "datasheet/data_sheet.h"
#include "datasheet/import_file.h"
#include "graphics/lumira.h"
#include "platform/canvas_outputs.h"
#include "platform/message_box.h"
#include "records/logical_font.h"
#include "shell/casebook_format.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"
#include "tools/graph_files.h"
#include "datasheet/sheet_csv.h"
#include "tools/run_options.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

std::string sample(const std::string& name)
{
    return (std::filesystem::path(ORVAN_SOURCE_DIR) / "samples" / name).string();
}

// The driver as its own process, with the test module where modules are looked for unless
// another module folder is given.
Finished runDriver(const std::vector<std::string>& arguments, const fs::path& folder = {},
                   const fs::path& modules = {})
{
    return runOrvan(arguments, {.modules = modules, .folder = folder});
}

std::vector<std::string> headings(const std::string& out)
{
    std::vector<std::string> found;
    const std::regex heading("^=== item .*$", std::regex::multiline);
    for (auto it = std::sregex_iterator(out.begin(), out.end(), heading); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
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
    EXPECT_FALSE(parsed.options->graphSize);
    const auto sized = run::parseRunArguments(
        {"--data", "a.kd3", "--graphs", "out", "--graph-size", "8192x1", "--graph-scale", "0.135"});
    ASSERT_TRUE(sized.options) << sized.error;
    EXPECT_EQ(sized.options->graphSize, (run::GraphFileSize{8192, 1}));
    EXPECT_EQ(sized.options->graphScale, 0.135);
    // A Casebook names its own data file and analyses.
    const auto reopen = run::parseRunArguments({"--casebook", "a.vxp", "--save-casebook", "b.vxp"});
    ASSERT_TRUE(reopen.options) << reopen.error;
    EXPECT_EQ(reopen.options->casebook, "a.vxp");
    EXPECT_EQ(reopen.options->saveCasebook, "b.vxp");
    EXPECT_EQ(reopen.options->command, 0);

    const std::vector<std::vector<std::string>> refused = {
        {"--command", "32788"},
        {"--data", "a.kd3", "--command", "One"},
        {"--data", "a.kd3", "--command", "32788", "--field", "mpg"},
        {"--data", "a.kd3", "--command", "32788", "--field", "0=mpg"},
        {"--data", "a.kd3", "--command", "32788", "--field", "1=a", "--field", "1=b"},
        {"--data", "a.kd3", "--command", "32788", "--commentator", "maybe"},
        {"--data", "a.kd3", "--command", "32788", "--colour", "red"},
        {"--data", "a.kd3", "--command"},
        {"--data", "a.kd3", "--field", "1=mpg"},
        {"--data", "a.kd3", "--dialog", "1=2"},
        {"--data", "a.kd3", "--sheet-command", "32865", "--clip", "a", "--dialog", "1=2"},
        {"--data", "a.kd3", "--select", "1,2,3"},
        {"--data", "a.kd3", "--select", "0,1"},
        {"--data", "a.kd3", "--type", "0,1=x"},
        {"--data", "a.kd3", "--answer", "1"},
        {"--casebook", "a.vxp", "--field", "1=mpg"},
        {"--casebook", "a.vxp", "--option", "6:141=99"},
        {"--data", "a.kd3", "--print", "sheet"},
        {"--data", "a.kd3", "--print", "window=a.pdf"},
        {"--data", "a.kd3", "--print", "pane:15=a.pdf"},
        {"--data", "a.kd3", "--print", "analysis=a.pdf"},
        {"--data", "a.kd3", "--page-setup", "141"},
        {"--data", "a.kd3", "--print-dialog", "1152=1", "--print-dialog", "1152=2"},
        {"--data", "a.kd3", "--graph-size", "320x240"},
        {"--data", "a.kd3", "--graphs", "out", "--graph-size", "320x240", "--graph-size", "320x240"},
        {"--data", "a.kd3", "--graph-scale", "0.5"},
        {"--data", "a.kd3", "--graphs", "out", "--graph-scale", "0.5", "--graph-scale", "0.5"},
    };
    for (const auto& arguments : refused)
        EXPECT_FALSE(run::parseRunArguments(arguments).options) << arguments.back();
    // A size that is not a pane's is refused with the form it takes.
    for (const char* size : {"320", "320x", "x240", "0x240", "320x0", "-320x240", "8193x240", "320x240x2", "320X240",
                             "320 x 240", "3.5x240"}) {
        const auto bad = run::parseRunArguments({"--data", "a.kd3", "--graphs", "out", "--graph-size", size});
        EXPECT_FALSE(bad.options) << size;
        EXPECT_EQ(bad.error, std::string("--graph-size takes WxH, a pane's width and height in pixels, each a whole "
                                         "number from 1 to 8192, not ") +
                                 size);
    }
    // So is a scale that no pane of a window is given.
    for (const char* scale : {"0", "-0.5", "1.01", "nan", "0.5x", "", "1/7"}) {
        const auto bad = run::parseRunArguments({"--data", "a.kd3", "--graphs", "out", "--graph-scale", scale});
        EXPECT_FALSE(bad.options) << scale;
        EXPECT_EQ(bad.error, std::string("--graph-scale takes a pane's share of its window's height, a number above 0 "
                                         "and at most 1, not ") +
                                 scale);
    }
}

TEST(RunOptions, ControlsItemsAndSavesAreReadOrRefused)
{
    const std::vector<std::string> base{"--data", "a.kd3", "--command", "32788"};
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), base.begin(), base.end());
        return run::parseRunArguments(more);
    };
    const auto parsed = with({"--input",     "116=mpg",   "--input",        "117=cyl=6", "--option",       "6:141=99",
                              "--option",    "8:120=0,2", "--save-results", "107=STATS", "--save-results", "108",
                              "--exclude",   "3",         "--exclude",      "5",         "--items",        "6,8",
                              "--save-data", "out.CSV"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const run::RunOptions& options = *parsed.options;
    ASSERT_EQ(options.inputs.size(), 2u);
    EXPECT_EQ(options.inputs[1].control, 117);
    EXPECT_EQ(options.inputs[1].value, "cyl=6");
    ASSERT_EQ(options.itemOptions.size(), 2u);
    EXPECT_EQ(options.itemOptions[1].item, 8);
    EXPECT_EQ(options.itemOptions[1].setting.control, 120);
    EXPECT_EQ(options.itemOptions[1].setting.value, "0,2");
    ASSERT_EQ(options.savedResults.size(), 2u);
    EXPECT_EQ(options.savedResults[0].name, "STATS");
    EXPECT_EQ(options.savedResults[1].checkBox, 108);
    EXPECT_FALSE(options.savedResults[1].name);
    EXPECT_EQ(options.excludedRows, (std::vector<int>{3, 5}));
    EXPECT_EQ(options.items, (std::vector<int>{6, 8}));
    EXPECT_EQ(options.saveData, "out.CSV");
    EXPECT_TRUE(run::parseRunArguments({"--help"}).options->help);

    const std::vector<std::vector<std::string>> refused = {
        {"--input", "mpg"},
        {"--input", "0=mpg"},
        {"--input", "116=a", "--input", "116=b"},
        {"--option", "6=141"},
        {"--option", "15:141=1"},
        {"--option", "6:x=1"},
        {"--option", "6:141=1", "--option", "6:141=2"},
        {"--save-results", "STATS"},
        {"--exclude", "0"},
        {"--items", "1,,2"},
        {"--items", "0"},
        {"--save-data", "out.txt"},
        {"--items", "1", "--items", "2"},
    };
    for (const auto& arguments : refused)
        EXPECT_FALSE(with(arguments).options) << arguments.back();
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
    EXPECT_EQ(itemText(run.out, 1)
                  .rfind("Analysis Summary\n\nData variable: mpg\n\n32 values ranging from 10.4 to 33.9\n", 0),
              0u)
        << itemText(run.out, 1);
    EXPECT_NE(itemText(run.out, 2).find("Average = 20.0906\n"), std::string::npos);
    EXPECT_NE(itemText(run.out, 1).find("The Commentator"), std::string::npos);

    // Without the Commentator the same numbers, without its paragraphs; a delimited text file
    // is read with the import's defaults.
    const Finished quiet =
        runDriver({"--data", sample("mtcars.csv"), "--command", "32788", "--field", "1=mpg", "--commentator", "off"});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.out.find("The Commentator"), std::string::npos);
    EXPECT_NE(itemText(quiet.out, 2).find("Average = 20.0906\n"), std::string::npos);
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
        {"--data", data, "--command", "32788", "--field", "1=mpg", "--field", "3=mpg"},
        {"--data", data, "--command", "32788", "--field", "1=mpg", "--casebook", "a.vxp"},
        {"--data", data, "--select", "300,1"},
        {"--data", data, "--sheet-command", "99999"},
    };
    for (const auto& arguments : cases) {
        const Finished run = runDriver(arguments);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_TRUE(run.out.empty());
        EXPECT_FALSE(run.err.empty());
    }
    // A data file that cannot be opened is refused with the program's reason.
    const Finished missing = runDriver({"--data", sample("none.kd3")});
    EXPECT_NE(missing.err.find("message 1597: The file " + sample("none.kd3") + " does not exist."), std::string::npos)
        << missing.err;
    const Finished folder = runDriver({"--data", sample("")});
    EXPECT_NE(folder.err.find("it is not a file"), std::string::npos) << folder.err;
}

// A text file refused before its options dialog opens (missing, not text the program reads, a
// character it cannot keep, too long to be read) ends the run with the refusal alone: no word of
// the separator the run chose for the dialog, nor of a control the command line gave it.
TEST(OrvanRun, ATextFileRefusedBeforeItsOptionsEndsWithTheRefusalAlone)
{
    const TempDir folder;
    const auto written = [&](const std::string& name, const std::string& bytes) {
        const fs::path file = folder.path() / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    };
    // A file longer than any the importer takes, of no line break; sparse, it takes no disk.
    const fs::path large = written("large.csv", "");
    fs::resize_file(large, gridell::kLongestImport + 1);
    struct Case {
        std::string file;
        std::vector<std::string> imports;
        std::string message;
    };
    const Case cases[] = {
        {(folder.path() / "none.csv").string(), {}, "message 1597:"},
        {(folder.path() / "none.txt").string(), {"--import", "1009=1"}, "message 1597:"},
        // UTF-16 with its byte-order mark.
        {written("wide.csv", std::string("\xff\xfe\x61\0,\0b\0\n\0", 10)), {}, "message 1590:"},
        {written("arrow.txt", "a\tb\n1\t\xe2\x86\x92\n"), {}, "message 1591:"},
        {large.string(), {}, "message 1596:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> arguments{"--data", c.file};
        arguments.insert(arguments.end(), c.imports.begin(), c.imports.end());
        const Finished run = runDriver(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("no dialog has control"), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

// Values whose squared deviations pass the largest double: every analysis that compares or fits
// by sums of squares says once, in its summary, that they are too large, and shows no statistic
// left blank. (One-Variable Analysis describes such values, leaving the variance blank.)
TEST(OrvanRun, ValuesTooLargeForTheComputationAreRefusedOnce)
{
    TempDir dir;
    {
        std::ofstream csv(dir.path() / "large.csv");
        csv << "x,y,g\n";
        for (int i = 1; i <= 12; ++i)
            csv << i << "e155," << 13 - i << ".5e155," << (i % 2 == 0 ? "a" : "b") << "\n";
    }
    const std::string data = (dir.path() / "large.csv").string();
    const std::vector<std::vector<std::string>> cases = {
        {"32790", "1=x", "2=y"}, {"32791", "1=x", "2=g"}, {"32874", "1=x\r\ny"},
        {"32792", "1=x", "2=g"}, {"32793", "1=y", "2=x"}, {"32794", "1=y", "2=x"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"--data", data, "--command", c[0], "--commentator", "off"};
        for (std::size_t k = 1; k < c.size(); ++k)
            arguments.insert(arguments.end(), {"--field", c[k]});
        const Finished run = runDriver(arguments);
        ASSERT_EQ(run.status, 0) << c[0] << run.err;
        const std::string message = "Data values are too large for the computation.";
        const auto first = run.out.find(message);
        EXPECT_NE(first, std::string::npos) << c[0] << run.out;
        EXPECT_EQ(run.out.find(message, first + 1), std::string::npos) << c[0] << run.out;
    }
}

// Day numbers, months and quarters saved in a data file come back as the dates typed, in the
// sheet and in the text file written from the file read back.
TEST(OrvanRun, DateColumnsComeBackFromADataFileAsTheirDates)
{
    const TempDir folder;
    const std::string text = "when,month,quarter\n1/1/50,1/50,Q1/50\n12/31/49,12/49,Q4/49\n"
                             "2/29/52,7/97,Q3/97\n3/1/52,2/00,Q2/03\n";
    std::ofstream(folder.path() / "dates.csv") << text;
    const std::string data = (folder.path() / "dates.kd3").string();
    const std::string back = (folder.path() / "back.csv").string();
    // Modify Column (32815) on each column: Date (181), Month (182), Quarter (234).
    const Finished typed = runDriver({"--data", (folder.path() / "dates.csv").string(), "--select", "1,0,1,0",
                                      "--sheet-command", "32815", "--dialog", "181=1", "--select", "2,0,2,0",
                                      "--sheet-command", "32815", "--dialog", "182=1", "--select", "3,0,3,0",
                                      "--sheet-command", "32815", "--dialog", "234=1", "--save-data", data});
    ASSERT_EQ(typed.status, 0) << typed.err;
    const Finished read = runDriver({"--data", data, "--save-data", back});
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(readFile(back), text);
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
    const Finished first = runDriver(
        {"--data", "data/mtcars.kd3", "--command", "32788", "--field", "1=mpg", "--save-casebook", "books/cars.vxp"},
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
    // A Casebook that is not there, or cannot be read, is no valid Casebook either.
    fs::create_directory(folder.path() / "folder.vxp");
    for (const fs::path& unopened : {folder.path() / "absent.vxp", folder.path() / "folder.vxp"}) {
        const Finished none = runDriver({"--casebook", unopened.string()});
        EXPECT_EQ(none.status, 1) << unopened;
        EXPECT_EQ(none.err, "message 1015: Not a valid Casebook file.\n") << unopened;
    }

    const Finished unsaved = runDriver({"--data", sample("mtcars.kd3"), "--command", "32788", "--field", "1=mpg",
                                        "--save-casebook", (folder.path() / "none" / "a.vxp").string()});
    EXPECT_EQ(unsaved.status, 1);
    EXPECT_EQ(unsaved.err, "message 1018: Attempt to save Casebook file failed.\n");
    EXPECT_EQ(headings(unsaved.out).size(), 7u);
}

TEST(OrvanRun, InputControlsAndPaneOptionsGoThroughTheDialogs)
{
    // Item 6 alone at 99 %: the interval of a one-sample t test of mpg.
    const Finished options = runDriver({"--data", sample("mtcars.kd3"), "--command", "32788", "--field", "1=mpg",
                                        "--option", "6:141=99", "--items", "6"});
    ASSERT_EQ(options.status, 0) << options.err;
    EXPECT_EQ(headings(options.out), std::vector<std::string>{"=== item 6: Confidence Intervals"});
    EXPECT_NE(options.out.find("99.0% confidence interval for the mean: 20.0906 +/- 2.92357   [17.1671,23.0142]"),
              std::string::npos)
        << options.out;

    // Check boxes and radio buttons: the average left out, the median shown, the test one-sided.
    const Finished choices =
        runDriver({"--data", sample("mtcars.kd3"), "--command", "32788", "--field", "1=mpg", "--option", "2:107=0",
                   "--option", "2:108=1", "--option", "7:178=1", "--items", "2,7", "--commentator", "off"});
    ASSERT_EQ(choices.status, 0) << choices.err;
    EXPECT_EQ(itemText(choices.out, 2).find("Average"), std::string::npos) << choices.out;
    EXPECT_NE(itemText(choices.out, 2).find("Median = 19.2\n"), std::string::npos);
    EXPECT_NE(itemText(choices.out, 7).find("Alternative: greater than\n"), std::string::npos);

    // The input dialog's variable and selection fields by control id.
    const Finished selected = runDriver({"--data", sample("mtcars.kd3"), "--command", "32788", "--input", "116=mpg",
                                         "--input", "117=cyl=6", "--items", "1,2"});
    ASSERT_EQ(selected.status, 0) << selected.err;
    EXPECT_NE(itemText(selected.out, 1).find("7 values ranging from 17.8 to 21.4"), std::string::npos) << selected.out;
    EXPECT_NE(itemText(selected.out, 2).find("Average = 19.7429\n"), std::string::npos);
}

TEST(OrvanRun, ControlsAndItemsTheAnalysisDoesNotOfferExitWithTheirStatus)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string error;
    };
    const Case cases[] = {
        {{"--option", "6:141=abc"}, 2, "message 961: "},
        {{"--option", "7:141=+-5"}, 2, "message 961: "}, // one sign: not -5
        {{"--option", "6:999=1"}, 1, "control 999"},
        {{"--option", "1:141=1"}, 1, "item 1 has no options"},
        {{"--option", "8:999=1", "--option", "2:999=1"}, 1, "item 8 has no options"},
        {{"--exclude", "3"}, 1, "no Exclude"},
        {{"--items", "15"}, 1, "--items"},
        {{"--items", "6,12"}, 0, ""},
        {{"--input", "999=1"}, 1, "control 999"},
        {{"--input", "114=99"}, 1, "no item 99"},
        {{"--option", "2:107=2"}, 1, "0 or 1"},
        {{"--save-results", "113"}, 1, "control 113"}, // the row of a result not offered is hidden
        {{"--save-results", "107=1bad"}, 2, "message "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"--data", sample("mtcars.kd3"), "--command", "32788", "--field", "1=mpg"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const Finished run = runDriver(arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.front() << " " << c.arguments.back() << "\n" << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        if (c.status != 0) {
            EXPECT_TRUE(run.out.empty()) << run.out.substr(0, 200);
        }
    }
}

// The lines of a CSV file as Python's csv module splits them for these files: fields
// separated by commas, quoted fields unquoted.
TEST(OrvanRun, SavedResultsKeepEveryDigitInTheSavedSheet)
{
    const TempDir folder;
    const fs::path csv = folder.path() / "out.csv";
    const fs::path kd3 = folder.path() / "out.kd3";
    for (const fs::path& target : {csv, kd3}) {
        const Finished run = runDriver({"--data", sample("mtcars.kd3"), "--command", "32788", "--field", "1=mpg",
                                        "--save-results", "107=STATS", "--items", "1", "--save-data", target.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.err.empty()) << run.err;
    }

    const std::string text = readFile(csv);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    const auto rows = csvRows(text);
    ASSERT_EQ(rows.size(), 33u);
    const auto& header = rows[0];
    const auto column = [&](const std::string& name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    const std::size_t stats = column("STATS");
    const std::size_t mpg = column("mpg");
    ASSERT_LT(stats, header.size());
    ASSERT_LT(mpg, header.size());
    EXPECT_EQ(rows[1][stats], "32");
    EXPECT_EQ(rows[2][stats], "20.090625");
    // The sample standard deviation: more than the six digits a pane shows.
    EXPECT_NEAR(std::strtod(rows[4][stats].c_str(), nullptr), 6.026948052089104, 1e-14);
    EXPECT_EQ(rows[10][stats], "");
    EXPECT_EQ(rows[1][mpg], "21");
    EXPECT_EQ(rows[2][mpg], "21");
    EXPECT_EQ(rows[3][mpg], "22.8");
    EXPECT_EQ(rows[32][mpg], "21.4");
    EXPECT_EQ(rows[1][column("name")], "Mazda RX4");

    // The data file keeps the same doubles.
    const auto source = gridell::openFileBytes(kd3);
    ASSERT_TRUE(source);
    const gridell::DataFileContents contents =
        gridell::ReadDataFile(*source, gridell::kFileKD3, kd3.string(), gridell::SheetLocale{});
    ASSERT_EQ(contents.messageId, 0);
    const auto saved = std::find_if(contents.columns.begin(), contents.columns.end(),
                                    [](const auto& record) { return record.nameText().rfind("STATS", 0) == 0; });
    ASSERT_NE(saved, contents.columns.end());
    const auto values = gridell::readStoredColumn(*source, *saved);
    ASSERT_TRUE(values);
    ASSERT_GE(values->numbers.size(), 3u);
    EXPECT_EQ(values->numbers[0], 32.0);
    EXPECT_EQ(values->numbers[1], 20.090625);
    EXPECT_EQ(values->numbers[3], std::strtod(rows[4][stats].c_str(), nullptr));
}

TEST(RunOptions, SheetStepsKeepTheirOrderAndSideOfTheCommand)
{
    const auto parsed = run::parseRunArguments({"--data", "a.kd3", "--clip", "a\\tb\\r\\nc\\\\", "--select", "0,5,0,7",
                                                "--command", "32788", "--sheet-command", "32774", "--dialog", "3=x",
                                                "--answer", "7", "--type", "2,3=4", "--print-clip"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const auto& steps = parsed.options->sheetSteps;
    using Kind = run::SheetStep::Kind;
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].kind, Kind::Clip);
    EXPECT_EQ(steps[0].text, "a\tb\r\nc\\");
    EXPECT_EQ(steps[1].numbers, (std::vector<int>{0, 5, 0, 7}));
    EXPECT_FALSE(steps[1].afterCommand);
    EXPECT_EQ(steps[2].kind, Kind::Command);
    EXPECT_TRUE(steps[2].afterCommand);
    ASSERT_EQ(steps[2].dialog.size(), 1u);
    EXPECT_EQ(steps[2].dialog[0].value, "x");
    EXPECT_EQ(steps[3].numbers, std::vector<int>{7});
    EXPECT_EQ(steps[4].kind, Kind::Type);
    EXPECT_EQ(steps[4].text, "4");
    EXPECT_TRUE(parsed.options->printClip);
}

TEST(OrvanRun, SheetStepsInsertRowsAndTakeThemBackOnce)
{
    const TempDir folder;
    const auto saved = [&](const std::string& name, std::vector<std::string> steps) {
        const fs::path target = folder.path() / name;
        std::vector<std::string> arguments{"--data", sample("mtcars.kd3")};
        arguments.insert(arguments.end(), steps.begin(), steps.end());
        arguments.insert(arguments.end(), {"--save-data", target.string()});
        const Finished run = runDriver(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        return std::pair(readFile(target), run.err);
    };
    const auto [opened, quiet] = saved("opened.csv", {});
    const auto [inserted, noMessages] = saved("inserted.csv", {"--select", "0,5,0,7", "--sheet-command", "32774"});
    EXPECT_EQ(noMessages, "");
    const auto rows = csvRows(inserted);
    ASSERT_EQ(rows.size(), 36u);
    for (const std::size_t row : {5u, 6u, 7u})
        EXPECT_EQ(rows[row], std::vector<std::string>(12, "")) << row;
    EXPECT_EQ(rows[8][0], "Hornet Sportabout");
    EXPECT_EQ(rows[4][0], "Hornet 4 Drive");
    EXPECT_EQ(rows[35][0], "Volvo 142E");

    const std::vector<std::string> undone{"--select", "0,5,0,7",         "--sheet-command",
                                          "32774",    "--sheet-command", "32865"};
    EXPECT_EQ(saved("undone.csv", undone).first, opened);
    auto twice = undone;
    twice.insert(twice.end(), {"--sheet-command", "32865"});
    const auto [again, why] = saved("twice.csv", twice);
    EXPECT_EQ(again, opened);
    EXPECT_EQ(why, "orvan-run: command 32865 of the data-sheet window is not available\n");
}

TEST(OrvanRun, SortDialogOrdersWholeRowsAndUndoPutsThemBack)
{
    const TempDir folder;
    const auto saved = [&](const std::string& name, std::vector<std::string> steps) {
        const fs::path target = folder.path() / name;
        std::vector<std::string> arguments{"--data", sample("mtcars.kd3")};
        arguments.insert(arguments.end(), steps.begin(), steps.end());
        arguments.insert(arguments.end(), {"--save-data", target.string()});
        const Finished run = runDriver(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        return readFile(target);
    };
    const std::string opened = saved("opened.csv", {});
    const std::vector<std::string> sort{"--select", "2,0,2,0", "--sheet-command", "32820", "--dialog", "177=1"};
    const auto before = csvRows(opened);
    const auto after = csvRows(saved("sorted.csv", sort));
    // R: order(-mtcars$mpg), ties in their former order.
    const std::vector<std::size_t> order = {20, 18, 19, 28, 26, 27, 8,  3,  9,  21, 4,  32, 1, 2,  30, 10,
                                            25, 5,  6,  11, 13, 12, 29, 22, 14, 23, 31, 17, 7, 24, 15, 16};
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0], before[0]);
    for (std::size_t k = 0; k < order.size(); ++k)
        EXPECT_EQ(after[k + 1], before[order[k]]) << "row " << k + 1;

    auto undone = sort;
    undone.insert(undone.end(), {"--sheet-command", "32865"});
    EXPECT_EQ(saved("undone.csv", undone), opened);
}

TEST(OrvanRun, AnAnalysisOpenBeforeASortTakesTheNewOrder)
{
    const Finished run =
        runDriver({"--data", sample("mtcars.kd3"), "--command", "32788", "--field", "1=mpg", "--field", "2=FIRST(5)",
                   "--items", "1", "--select", "2,0,2,0", "--sheet-command", "32820", "--dialog", "177=1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(itemText(run.out, 1).find("5 values ranging from 27.3 to 33.9"), std::string::npos) << run.out;
}

TEST(OrvanRun, RecodeDialogContinuesTheSeriesOfRanges)
{
    const TempDir folder;
    const fs::path target = folder.path() / "recoded.csv";
    // Column 2 (mpg) recoded by 0-15 -> 1 and 15-30 -> 2, lower ends only, series continued:
    // 30.4 and 33.9 fall in 30-45 and become 3; 15.0 becomes 2 (checked against R).
    const Finished run = runDriver({"--data",          sample("mtcars.kd3"),
                                    "--select",        "2,0,2,0",
                                    "--sheet-command", "32934",
                                    "--dialog",        "141=0",
                                    "--dialog",        "142=15",
                                    "--dialog",        "143=1",
                                    "--dialog",        "144=15",
                                    "--dialog",        "145=30",
                                    "--dialog",        "146=2",
                                    "--dialog",        "107=1",
                                    "--dialog",        "177=1",
                                    "--save-data",     target.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = csvRows(readFile(target));
    ASSERT_EQ(rows.size(), 33u);
    std::vector<std::string> mpg;
    for (std::size_t row = 1; row < rows.size(); ++row)
        mpg.push_back(rows[row][1]);
    EXPECT_EQ(mpg, (std::vector<std::string>{"2", "2", "2", "2", "2", "2", "1", "2", "2", "2", "2",
                                             "2", "2", "2", "1", "1", "1", "3", "3", "3", "2", "2",
                                             "2", "1", "2", "2", "2", "3", "2", "2", "2", "2"}));
}

TEST(OrvanRun, SheetStepsAnswerTheQuestionsOfTheCommands)
{
    const TempDir folder;
    const auto run = [&](const std::string& name, const std::string& answer) {
        const fs::path target = folder.path() / name;
        std::vector<std::string> arguments{"--data", sample("mtcars.kd3"), "--select", "1,0,11,0"};
        if (!answer.empty())
            arguments.insert(arguments.end(), {"--answer", answer});
        arguments.insert(arguments.end(), {"--sheet-command", "32773", "--save-data", target.string()});
        const Finished finished = runDriver(arguments);
        EXPECT_EQ(finished.status, 0) << finished.err;
        // More than ten columns cannot be kept for undo: the question comes first.
        EXPECT_NE(finished.err.find("message 1305:"), std::string::npos) << finished.err;
        return csvRows(readFile(target));
    };
    EXPECT_EQ(run("kept.csv", "7")[0].size(), 12u);
    const auto deleted = run("deleted.csv", "");
    ASSERT_EQ(deleted[0].size(), 1u);
    EXPECT_EQ(deleted[0][0], "carb");
}

TEST(OrvanRun, SheetStepsReachTheAnalysis)
{
    // Text pasted into a numeric column makes it a text column, which the analysis refuses.
    const Finished refused = runDriver({"--data", sample("mtcars.kd3"), "--select", "2,1", "--clip", "abc\\r1",
                                        "--sheet-command", "57637", "--command", "32788", "--field", "1=mpg"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("message 1022:"), std::string::npos) << refused.err;

    // A value typed after the analysis is built reaches it before the items print; a copy of
    // two cells goes to the clipboard.
    const Finished typed =
        runDriver({"--data", sample("mtcars.kd3"), "--command", "32788", "--field", "1=mpg", "--items", "1", "--type",
                   "2,1=100", "--select", "2,1,2,2", "--sheet-command", "57634", "--print-clip"});
    ASSERT_EQ(typed.status, 0) << typed.err;
    EXPECT_NE(itemText(typed.out, 1).find("32 values ranging from 10.4 to 100.0"), std::string::npos) << typed.out;
    EXPECT_NE(typed.out.find("=== clipboard\n100\n21\n"), std::string::npos) << typed.out;
}

TEST(SheetCsv, TextsAreQuotedNumbersKeepTheirDigitsAndDatesReadAsShown)
{
    tobrin::GridControl grid;
    gridell::dataSheet().attachSheetWindow(&grid, nullptr);
    gridell::dataSheet().newUntitledSheet();
    const auto add = [](const std::string& name, char type, const std::vector<std::string>& cells) {
        ASSERT_EQ(gridell::AddColumn(name, type, type == 'C' ? 12 : 13, 0), 1);
        const int column = gridell::GetNcols();
        ASSERT_EQ(gridell::SetType(column, type, type == 'C' ? 12 : 13, 0), 1);
        gridell::TieFile(0);
        ASSERT_EQ(gridell::SetLength(column, static_cast<int>(cells.size()), 0), 1);
        for (std::size_t row = 0; row < cells.size(); ++row)
            gridell::MySSSetData(column, static_cast<int>(row) + 1, cells[row]);
        gridell::UntieFile();
    };
    add("label", 'C', {"say \"hi\"  ", "", "caf\xE9"});
    add("x", 'N', {"0.1", "", "0.33333333333333331"});
    add("when", 'D', {"1/2/99", "", "12/31/98"});
    EXPECT_EQ(gridell::sheetCsvText(), "label,x,when\n"
                                   "\"say \"\"hi\"\"\",0.1,1/2/99\n"
                                   ",,\n"
                                   "\"caf\xC3\xA9\",0.3333333333333333,12/31/98\n");
    gridell::dataSheet().newUntitledSheet();
    gridell::dataSheet().attachSheetWindow(nullptr, nullptr);
}

// The CSV text is written a piece at a time: a sheet whose text (about 40 MB) is far larger than
// the room left under a cap on the address space (16 MB) is still written whole, in a child
// process that sets the cap. A writer that built the whole text first ran out of memory.
TEST(SheetCsv, ASheetLargerThanTheRoomLeftIsWrittenInPieces)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than any cap";
#endif
    tobrin::GridControl grid;
    gridell::dataSheet().attachSheetWindow(&grid, nullptr);
    gridell::dataSheet().newUntitledSheet();
    constexpr int kRows = 32767;
    const std::string text(200, 'w');
    gridell::TieFile(0);
    for (int k = 1; k <= 6; ++k) {
        ASSERT_EQ(gridell::AddColumn("t" + std::to_string(k), 'C', 200, 0), 1);
        ASSERT_EQ(gridell::SetType(k, 'C', 200, 0), 1);
        ASSERT_EQ(gridell::SetLength(k, kRows, 0), 1);
        for (int row = 1; row <= kRows; ++row)
            gridell::MySSSetData(k, row, text);
    }
    gridell::UntieFile();
    const TempDir folder;
    const std::filesystem::path path = folder.path() / "large.csv";
    const auto writeCapped = [&] {
        capAddressSpace(16u << 20);
        const gridell::CsvWrite written = gridell::writeSheetCsv(path);
        std::_Exit(written.result == platform::ReplaceResult::Replaced ? 0 : 3);
    };
    EXPECT_EXIT(writeCapped(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(std::filesystem::file_size(path), 18 + std::uintmax_t{kRows} * (6 * 203));
    gridell::dataSheet().newUntitledSheet();
    gridell::dataSheet().attachSheetWindow(nullptr, nullptr);
}

// A Ctrl-Z ends a text file where the program reads it: a text cell holding one would cut the
// rows after it off the file read back, so every text save refuses such a sheet, naming the cell,
// and leaves the file as it was; the same sheet without the character comes back whole.
TEST(SheetCsv, ATextCellHoldingCtrlZIsRefusedNamingItsCell)
{
    tobrin::GridControl grid;
    gridell::dataSheet().attachSheetWindow(&grid, nullptr);
    gridell::dataSheet().newUntitledSheet();
    const auto fill = [](const std::vector<std::string>& labels) {
        gridell::TieFile(0);
        gridell::SetLength(1, static_cast<int>(labels.size()), 0);
        gridell::SetLength(2, static_cast<int>(labels.size()), 0);
        for (std::size_t row = 0; row < labels.size(); ++row) {
            gridell::MySSSetData(1, static_cast<int>(row) + 1, labels[row]);
            gridell::MySSSetData(2, static_cast<int>(row) + 1, std::to_string(row + 1));
        }
        gridell::UntieFile();
    };
    ASSERT_EQ(gridell::AddColumn("label", 'C', 12, 0), 1);
    ASSERT_EQ(gridell::SetType(1, 'C', 12, 0), 1);
    ASSERT_EQ(gridell::AddColumn("x", 'N', 13, 0), 1);
    fill({"one", "two\x1Athree", "four"});

    const TempDir folder;
    struct Case {
        const char* name;
        std::function<int(const std::string&)> save;
    };
    const Case cases[] = {
        {"copy.csv", [](const std::string& path) { return gridell::CallSaveCsvCopy(path); }},
        {"saved.csv", [](const std::string& path) { return gridell::CallSaveFile(path, "saved"); }},
        {"saved.txt", [](const std::string& path) { return gridell::CallSaveFile(path, "saved"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = folder.path() / c.name;
        {
            std::ofstream(path) << "kept\n";
        }
        platform::MessageBoxRecorder boxes;
        EXPECT_EQ(c.save(path.string()), 0);
        ASSERT_EQ(boxes.shownIds(), std::vector<int>{1619});
        EXPECT_NE(boxes.shown()[0].text.find("Row 2 of column label holds a Ctrl-Z"), std::string::npos)
            << boxes.shown()[0].text;
        EXPECT_EQ(readFile(path), "kept\n");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3) << "no temporary file is left";

    fill({"one", "two three", "four"});
    platform::MessageBoxRecorder boxes;
    const std::filesystem::path whole = folder.path() / "whole.csv";
    ASSERT_EQ(gridell::CallSaveCsvCopy(whole.string()), 1);
    EXPECT_TRUE(boxes.shownIds().empty());
    EXPECT_EQ(readFile(whole), "label,x\n\"one\",1\n\"two three\",2\n\"four\",3\n");
    gridell::dataSheet().newUntitledSheet();
    gridell::dataSheet().attachSheetWindow(nullptr, nullptr);
}

TEST(OrvanRun, HelpListsTheAnalysesTheProgramRuns)
{
    const Finished help = runDriver({"--help"});
    ASSERT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.out.rfind("usage: orvan-run", 0), 0u);
    EXPECT_NE(help.out.find("\n  32788  One-Variable Analysis\n"), std::string::npos) << help.out;
    // The customer module's procedure comes from the module's own record.
    EXPECT_NE(help.out.find("\n  32910  "), std::string::npos);
    EXPECT_NE(help.out.find("draws each graph as a pane W pixels wide and H\n"
                            "                          high, each from 1 to 8192"),
              std::string::npos)
        << help.out;

    const Finished wrong = runDriver({"--data"});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.err.find("32788  One-Variable Analysis"), std::string::npos);
}

// Values near the largest and the smallest double, of both signs or all equal: every text and
// graph item is made, none prints an infinity or a NaN, and the statistics and classes that are
// doubles print (reference values from exact rational arithmetic on the stored doubles).
TEST(OrvanRun, EveryItemOfOneVariableAnalysisEndsOnExtremeValues)
{
    const std::map<std::string, std::vector<std::string>> expected = {
        {"opposite-signs.csv",
         {"Variance = \n", "Standard deviation = 1.27279E308\n", "at or below      -1.E308                  0",
          "   2 -3.33E307 3.333E307       0.0        0", "   3 3.333E307    1.E308 6.667E307        1",
          "interval for the standard deviation: [5.67855E307,]\n"}},
        {"largest.csv",
         {"Standard deviation = 1.67962E308\n", "Standardized skewness = 0.0\n", "Standardized kurtosis = -1.59791\n",
          "25.0% = -1.39885E308\n", "   4 8.988E307 1.798E308 1.348E308        2"}},
        {"near-largest-unequal.csv",
         {"Average = -1.75E307\n", "Standard deviation = 1.78396E308\n", "Standardized skewness = 0.107465\n",
          "Standardized kurtosis = -2.14125\n", "at or below   -1.798E308                  0",
          "   1  -1.8E308 -8.99E307 -1.35E308        2"}},
        {"wide-exponents.csv",
         {"Average = 2.E299\n", "Standard deviation = 8.3666E299\n", "Standardized skewness = -0.46761\n",
          "Standardized kurtosis = -0.27945\n"}},
        // Within 1e-12 of zero every statistic prints as 0.0, but the shape and the classes
        // still come out.
        {"denormal.csv",
         {"Average = 0.0\n", "Standardized skewness = 0.457238\n", "Standardized kurtosis = 0.378854\n",
          "at or below          0.0                  0        0.0000         0",
          "   2       0.0       0.0       0.0        2        0.5000         3"}},
        // A centred column's mean and sum are round-off: 0.0, not 4E-15.
        {"centred.csv", {"Average = 0.0\n", "Sum = 0.0\n", "Mean = 0.0   Standard deviation = 6.02695"}},
        {"equal-huge.csv", {"Data values are all equal."}},
    };
    int files = 0;
    for (const auto& entry : fs::directory_iterator(testDataDir() / "extremes")) {
        ++files;
        const std::string name = entry.path().filename().string();
        const TempDir graphs;
        const Finished run = runDriver({"--data", entry.path().string(), "--command", "32788", "--field", "1=x",
                                        "--graphs", graphs.path().string()});
        ASSERT_EQ(run.status, 0) << name << run.err;
        EXPECT_FALSE(run.out.empty()) << name;
        EXPECT_EQ(run.err, "") << name; // no graph refused with a math error
        EXPECT_FALSE(std::regex_search(run.out, std::regex(R"(\b(inf|nan)\b)", std::regex::icase))) << name << run.out;
        if (const auto lines = expected.find(name); lines != expected.end()) {
            for (const std::string& line : lines->second)
                EXPECT_NE(run.out.find(line), std::string::npos) << name << ": " << line << "\n" << run.out;
        }
    }
    EXPECT_GE(files, 8);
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

// A graph written at a pane's size is drawn as that pane shows it: the bitmap is the pane's
// drawing pixel for pixel, and the picture and the metafile have the pane's size (a metafile too
// large for bounds in thousandths of an inch keeps them in pixels).
TEST(GraphFiles, AGraphIsWrittenAtThePaneSizeGiven)
{
    const TempDir folder;
    const int graph = lumira::MakeTextGraph(nullptr, "A graph\n", records::LogicalFont{});
    ASSERT_NE(graph, 0);
    struct Case {
        run::GraphFileSize size;
        int boundsWidth, boundsHeight, unitsPerInch;
    };
    const Case cases[] = {{{320, 240}, 3333, 2500, 1000}, {{1, 1}, 10, 10, 1000}, {{4000, 3000}, 4000, 3000, 96}};
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.size.width) + "x" + std::to_string(c.size.height);
        ASSERT_TRUE(run::writeGraphFiles(graph, folder.path(), 9, "", c.size)) << what;
        const QImage bitmap(QString::fromStdString((folder.path() / "item-9.png").string()));
        platform::ImageOutput pane({c.size.width, c.size.height});
        lumira::Redraw(graph, nullptr, pane.canvas(), 1.0, 0, nullptr, 0);
        EXPECT_EQ(bitmap.convertToFormat(QImage::Format_RGB32), pane.image().convertToFormat(QImage::Format_RGB32))
            << what;
        const std::string svg = readFile(folder.path() / "item-9.svg");
        EXPECT_NE(svg.find("width=\"" + std::to_string(c.size.width)), std::string::npos) << what;
        EXPECT_NE(svg.find("height=\"" + std::to_string(c.size.height)), std::string::npos) << what;
        const std::string metafile = readFile(folder.path() / "item-9.wmf");
        ASSERT_GT(metafile.size(), 22u) << what;
        const auto u16 = [&](std::size_t at) {
            return static_cast<unsigned char>(metafile[at]) | static_cast<unsigned char>(metafile[at + 1]) << 8;
        };
        EXPECT_EQ(u16(10), c.boundsWidth) << what;
        EXPECT_EQ(u16(12), c.boundsHeight) << what;
        EXPECT_EQ(u16(14), c.unitsPerInch) << what;
    }
    lumira::KillGraph(graph);
}

// orvan-run writes every graph item at the pane size it is given, and refuses a size that is none.
// At the scale a window hands a pane its markers are drawn as that window draws them: those of a
// pane of a maximised window of seven graphs stand as large as those of a pane of its own.
TEST(OrvanRun, GraphSizeSetsThePaneEveryGraphItemIsWrittenAt)
{
    std::string pictures[2];
    for (const int k : {0, 1}) {
        const TempDir scaled;
        std::vector<std::string> arguments = {
            "--data",   sample("mtcars.kd3"),   "--command",    "32778",  "--field", "1=mpg", "--field", "2=wt",
            "--graphs", scaled.path().string(), "--graph-size", "795x121"};
        if (k == 1)
            arguments.insert(arguments.end(), {"--graph-scale", "0.135"});
        const Finished run = runDriver(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        pictures[k] = readFile(scaled.path() / "item-8.svg");
        EXPECT_EQ(QImage(QString::fromStdString((scaled.path() / "item-8.png").string())).size(), QSize(795, 121));
    }
    EXPECT_FALSE(pictures[0].empty());
    EXPECT_EQ(pictures[1], pictures[0]);
    const TempDir folder;
    const Finished run = runDriver({"--data", sample("mtcars.kd3"), "--command", "32788", "--field", "1=mpg",
                                    "--items", "8,10", "--graphs", folder.path().string(), "--graph-size", "290x170"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* file : {"item-8.png", "item-10.png"})
        EXPECT_EQ(QImage(QString::fromStdString((folder.path() / file).string())).size(), QSize(290, 170)) << file;

    const Finished refused = runDriver({"--data", sample("mtcars.kd3"), "--graphs", folder.path().string(),
                                        "--graph-size", "290"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("orvan-run: --graph-size takes WxH"), std::string::npos) << refused.err;
}

// A bitmap of 8192 by 8192 pixels takes 256 MB, more than a cap of 300 MB leaves beside the
// program: its PNG file cannot be written. The run says so and ends with the status of a failed
// save; the file of that name keeps what it held, never left empty.
TEST(OrvanRun, AGraphWithoutRoomForItsBitmapLeavesTheOldFileAndFailsTheRun)
{
    if (!kAddressSpaceCapsApply)
        GTEST_SKIP() << "the sanitizer build needs more address space than any cap";
    const TempDir folder;
    std::ofstream(folder.path() / "item-8.png") << "the old bitmap";
    const Finished run =
        runOrvan({"--data", sample("mtcars.kd3"), "--command", "32788", "--field", "1=mpg", "--items", "8", "--graphs",
                  folder.path().string(), "--graph-size", "8192x8192", "--commentator", "off"},
                 {.folder = folder.path(), .addressSpaceMegabytes = 300});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("not enough memory"), std::string::npos) << run.err;
    EXPECT_EQ(readFile(folder.path() / "item-8.png"), "the old bitmap");
}

} // namespace
} // namespace orvan::test

namespace orvan::test {
namespace {

// Foreign files open through --data with their options dialog accepted (its controls set by
// --import) and save back with every printed digit.
TEST(OrvanRun, ForeignFilesOpenWithTheirImportOptionsAndSaveTheirDigits)
{
    const TempDir folder;
    const auto saved = [&](const std::string& file, std::vector<std::string> imports, int status = 0) {
        const fs::path target = folder.path() / "out.csv";
        fs::remove(target);
        std::vector<std::string> arguments{"--data", (testDataDir() / "imports" / file).string()};
        arguments.insert(arguments.end(), imports.begin(), imports.end());
        arguments.insert(arguments.end(), {"--save-data", target.string()});
        const Finished run = runDriver(arguments);
        EXPECT_EQ(run.status, status) << file << " " << run.err;
        return fs::exists(target) ? readFile(target) : run.err;
    };
    EXPECT_EQ(saved("measures_biff7.xls", {}), readFile(testDataDir() / "imports" / "measures_saved.csv"));
    EXPECT_EQ(saved("people.dbf", {}), readFile(testDataDir() / "imports" / "people_saved.csv"));
    // Without a name row the labels come first in every column, which makes each a text column.
    const auto rows = csvRows(saved("measures_biff7.xls", {"--import", "1003=1"}));
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Col_1", "Col_2", "Col_3", "Col_4"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Height", "Weight", "Name", "Count"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"", "", "Ann", ""}));
    const auto coded = csvRows(saved("measures_biff7.xls", {"--import", "1001=3"}));
    ASSERT_EQ(coded.size(), 6u);
    EXPECT_EQ(coded[1][3], "") << "3 is the missing-value code";
    EXPECT_EQ(saved("people.dbf", {"--import", "1003=1"}, 1),
              "orvan-run: --import: the input dialog has no control 1003\n");
}

bool found(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Every dialog a run opens is reached: dialogs by template, push buttons and the last entry of
// a list, fields counted over a launch's dialogs by each dialog's own declaration, the design
// commands with the test module standing in for the design module, the stopped clock, and the
// paragraphs graph panes send to the Commentator.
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
        EXPECT_TRUE(found(run::kRunUsage, form)) << form;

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
        EXPECT_TRUE(found(run.out, c.expected)) << run.out;
    }

    const Finished unopened = runDriver(
        {"--data", mtcars, "--command", "32911", "--field", "1=mpg", "--dialog", "999:141=1", "--items", "1"});
    EXPECT_EQ(unopened.status, 1);
    EXPECT_TRUE(found(unopened.err, "no dialog of template 999 was opened")) << unopened.err;
    // The expression dialog refuses what it cannot read, and the run ends with its message.
    const Finished refused = runDriver(
        {"--data", mtcars, "--command", "32788", "--input", "118=1", "--dialog", "314:315=mpg*(", "--items", "1"});
    EXPECT_EQ(refused.status, 2) << refused.err;
    EXPECT_TRUE(found(refused.err, "message ")) << refused.err;
}

TEST(RunDialogs, TheDesignCommandsOpenTheDesignAttributesWindow)
{
    // The test module stands in for the design module.
    const TempDir modules;
    fs::copy_file(testModuleDir() / "yarnel.so", modules.path() / "dumarel.so");
    const fs::path design = modules.path() / "design.kdx";

    const Finished created = runDriver({"--command", "32901", "--save-data", design.string()}, {}, modules.path());
    ASSERT_EQ(created.status, 0) << created.err;
    EXPECT_TRUE(found(created.out, "module item 1\n")) << created.out;
    for (const char* command : {"32902", "32903"}) {
        const Finished run = runDriver({"--data", design.string(), "--command", command}, {}, modules.path());
        EXPECT_EQ(run.status, 0) << command << run.err;
        EXPECT_TRUE(found(run.out, "module item 1\n")) << command << run.out;
    }
    // Without a design there is nothing to augment.
    const Finished plain = runDriver({"--data", sample("mtcars.kd3"), "--command", "32903"}, {}, modules.path());
    EXPECT_EQ(plain.status, 1);
    EXPECT_TRUE(found(plain.err, "command 32903 is not available")) << plain.err;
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
