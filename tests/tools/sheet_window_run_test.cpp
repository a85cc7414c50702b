// The data-sheet window's column commands through orvan-run: Transform Data into a column
// against R, its undo, Modify Column's refusals and renaming, and the open analyses taking
// every such change.

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// Runs orvan-run on the mtcars sample with the caller's arguments after --data, in the order
// given. No place for modules is passed, so runOrvan's defaults apply.
Finished runDriver(const std::vector<std::string>& arguments)
{
    QStringList list{"--data",
                     QString::fromStdString((fs::path(ORVAN_SOURCE_DIR) / "samples" / "mtcars.kd3").string())};
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    return runOrvan(list);
}

// The sheet saved after the steps.
std::vector<std::vector<std::string>> savedSheet(const std::vector<std::string>& steps, std::string* err = nullptr)
{
    // The folder has to live until the saved file has been read, which happens in the return
    // statement.
    const TempDir folder;
    const fs::path target = folder.path() / "sheet.csv";
    std::vector<std::string> arguments = steps;
    arguments.insert(arguments.end(), {"--save-data", target.string()});
    const Finished run = runDriver(arguments);
    // Status 0 is expected even when a step is refused: a refused dialog leaves its message on
    // standard error and the run goes on to save. Tests of refusals therefore look at err. The
    // check does not stop the function, so callers assert the number of rows before indexing deep
    // into them.
    EXPECT_EQ(run.status, 0) << run.err;
    if (err)
        *err = run.err;
    return csvRows(readFile(target));
}

// One number to a line; blank lines and lines starting with # are skipped. A file that cannot be
// opened gives an empty vector, so the caller checks the count before comparing.
std::vector<double> referenceValues(const std::string& name)
{
    std::ifstream in(testDataDir() / "sheetwindow" / name);
    std::vector<double> values;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#')
            values.push_back(std::strtod(line.c_str(), nullptr));
    return values;
}

// Selects column 5, which is hp, and gives Transform the expression hp/wt. Columns count from 1 on
// the command line, while the saved rows are indexed from 0, so the same column is rows[...][4]
// below. Tests that add steps work on a copy.
const std::vector<std::string> kTransformHp{"--select", "5,0,5,0", "--sheet-command", "32821", "--dialog", "315=hp/wt"};

// Three runs on fresh copies of the sample: the transform, the transform followed by its undo, and
// an expression with a missing parenthesis.
TEST(SheetWindowRun, TransformWritesTheExpressionIntoTheSelectedColumnAndUndoTakesItBack)
{
    std::string err;
    const auto rows = savedSheet(kTransformHp, &err);
    EXPECT_EQ(err, "");
    const std::vector<double> expected = referenceValues("hp_per_wt.txt");
    ASSERT_EQ(expected.size(), 32u);
    ASSERT_EQ(rows.size(), 33u);
    // The new values replace the old ones under the old heading.
    EXPECT_EQ(rows[0][4], "hp");
    for (std::size_t row = 0; row < expected.size(); ++row) {
        const double value = std::strtod(rows[row + 1][4].c_str(), nullptr);
        // The tolerance is relative and amounts to only a few units in the last place of a double,
        // so a value saved with fewer digits would fail. Row 0 of the sheet holds the headings,
        // hence row + 1.
        EXPECT_NEAR(value, expected[row], std::abs(expected[row]) * 1e-15) << "row " << row + 1;
    }

    // Command 32865 is the undo. The first and last values, 110 and 109, are then the sample's own
    // again.
    auto undone = kTransformHp;
    undone.insert(undone.end(), {"--sheet-command", "32865"});
    const auto back = savedSheet(undone);
    ASSERT_EQ(back.size(), 33u);
    EXPECT_EQ(back[1][4], "110");
    EXPECT_EQ(back[32][4], "109");

    // An expression that does not parse is refused; the dialog is cancelled, the sheet unchanged.
    const auto refused =
        savedSheet({"--select", "5,0,5,0", "--sheet-command", "32821", "--dialog", "315=hp/(wt"}, &err);
    EXPECT_NE(err, "");
    ASSERT_EQ(refused.size(), 33u);
    EXPECT_EQ(refused[1][4], "110");
}

// Each part starts again from the steps in cyl, which select column 3 and open Modify Column; the
// --dialog values added after them answer that dialog.
TEST(SheetWindowRun, ModifyColumnRefusesReservedNamesAndChangesBetweenDateKinds)
{
    const std::vector<std::string> cyl{"--select", "3,0,3,0", "--sheet-command", "32815"};
    std::string err;
    auto steps = cyl;
    steps.insert(steps.end(), {"--dialog", "141=Col_5"});
    // The refused name leaves the heading as it was. This call also fills err for the check that
    // follows.
    EXPECT_EQ(savedSheet(steps, &err)[0][2], "cyl");
    EXPECT_NE(err.find("message 1017:"), std::string::npos) << err;

    steps = cyl;
    steps.insert(steps.end(), {"--dialog", "141=Cylinders"});
    const auto renamed = savedSheet(steps);
    EXPECT_EQ(renamed[0][2], "Cylinders");
    // Renaming leaves the data alone: the first value is still 6.
    EXPECT_EQ(renamed[1][2], "6");

    // Made a date column, it cannot become a month column.
    steps = cyl;
    // Modify Column is opened twice in one run. The value before the second --sheet-command
    // answers the first opening, and the one after it the second. The column stays selected in
    // between.
    steps.insert(steps.end(), {"--dialog", "181=1", "--sheet-command", "32815", "--dialog", "182=1"});
    // Only the message matters here, so the returned sheet is dropped; savedSheet still checks
    // that the run ended with status 0.
    savedSheet(steps, &err);
    EXPECT_NE(err.find("message 1057:"), std::string::npos) << err;
}

TEST(SheetWindowRun, AnOpenAnalysisTakesEveryChangeOfTheSheet)
{
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        const char* average;
    };
    // Sorts by hp and takes the sort back at once. It is kept out of the table because an average
    // does not depend on the order of rows and could not show whether the undo worked.
    auto undoneSort = std::vector<std::string>{"--select", "5,0,5,0", "--sheet-command", "32820",
                                               "--dialog", "177=1",   "--sheet-command", "32865"};
    // R: mean(replace(mtcars$hp, 1, 40)) = 144.5, mean(mtcars$hp / mtcars$wt) = 45.33466,
    // mean(mtcars$hp) = 146.6875.
    const Case cases[] = {
        {"a typed value", {"--type", "5,1=40"}, "Average = 144.5\n"},
        {"Transform", kTransformHp, "Average = 45.3347"},
        {"Transform taken back",
         [] {
             // The shared steps are const, so the lambda extends a copy of them inside the table's
             // initializer.
             auto steps = kTransformHp;
             steps.insert(steps.end(), {"--sheet-command", "32865"});
             return steps;
         }(),
         "Average = 146.688"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The analysis comes first on the command line and the steps after it, so the sheet
        // changes under an analysis that is already open.
        std::vector<std::string> arguments{"--command", "32788", "--field",       "1=hp",
                                           "--items",   "2",     "--commentator", "off"};
        arguments.insert(arguments.end(), c.steps.begin(), c.steps.end());
        const Finished run = runDriver(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        // Typing 40 over the first hp, 110, takes 70 / 32 = 2.1875 off the mean of 146.6875, which
        // gives 144.5. An analysis that kept its old data would still show 146.688.
        EXPECT_NE(run.out.find(c.average), std::string::npos) << run.out;
    }
    // A formula column is filled again from the changed value before the analysis recomputes.
    // R: mean(replace(mtcars$hp, 1, 220) / mtcars$wt) = 46.64668.
    const Finished formula =
        runDriver({"--select",  "2,0,2,0",  "--sheet-command", "32815",     "--dialog", "238=1",   "--dialog",
                   "144=hp/wt", "--dialog", "141=ratio",       "--command", "32788",    "--field", "1=ratio",
                   "--items",   "2",        "--commentator",   "off",       "--type",   "5,1=220"});
    ASSERT_EQ(formula.status, 0) << formula.err;
    // Only the first row changes: its ratio grows by (220 - 110) / 2.62, about 41.985, and the
    // mean by a 32nd of that, 1.312, from 45.33466 to 46.64668. The order of arguments matters:
    // the column ratio must exist before the analysis names it, and the typed value must come
    // after the analysis is open.
    EXPECT_NE(formula.out.find("Average = 46.6467\n"), std::string::npos) << formula.out;

    // The first five values after a sort that was taken back are the file's again.
    std::vector<std::string> arguments{"--command", "32788",      "--field", "1=hp",
                                       "--field",   "2=FIRST(5)", "--items", "1"};
    arguments.insert(arguments.end(), undoneSort.begin(), undoneSort.end());
    const Finished run = runDriver(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    // The first five hp values in the file are 110, 110, 93, 110 and 175. Rows still sorted by hp
    // would put five values from one end of the range here.
    EXPECT_NE(run.out.find("5 values ranging from 93.0 to 175.0"), std::string::npos) << run.out;
}

TEST(SheetWindowRun, APastedLinkWithoutItsProgramIsKeptAsManualInTheCompanionFile)
{
    const TempDir folder;
    const fs::path target = folder.path() / "linked.kd3";
    // The link text splits at | and ! into service Excel, topic Book1 and item R1C1:R3C2. It is
    // pasted at column 2, row 5, and the run still ends with status 0 although the link cannot be
    // served.
    const Finished run = runDriver({"--select", "2,5", "--clip-link", "Excel|Book1!R1C1:R3C2", "--sheet-command",
                                    "57638", "--save-data", target.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    // No program is started for it: the link stays, to be updated by hand.
    EXPECT_NE(run.err.find("message 1311:"), std::string::npos) << run.err;
    // The companion file takes the saved sheet's name with the extension kdK. Its existence is
    // asserted first because file_size throws for a missing file.
    const fs::path companion = folder.path() / "linked.kdK";
    ASSERT_TRUE(fs::exists(companion));
    EXPECT_EQ(fs::file_size(companion), 4u + 308u);

    // With the two separators swapped the argument is refused, and the message names the form it
    // takes.
    const Finished bad = runDriver({"--clip-link", "Excel!Book1|R1C1"});
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.err.find("--clip-link takes SERVICE|TOPIC!ITEM"), std::string::npos) << bad.err;
}

} // namespace
} // namespace orvan::test
