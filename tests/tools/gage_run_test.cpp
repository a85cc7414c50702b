// The gage studies run by orvan-run through the quality module: the ANOVA and average-and-range
// methods on ToothGrowth measured in trials, the range method on the paired sleep columns, the
// run sheet of the data setup saved to a sheet, their Commentator paragraphs and graphs, and the
// refusals of their dialogs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

// Runs the program with the quality module and appends the error output to the normal one. The
// refusal tests can therefore search out for their messages, and a failed check prints both.
Finished runGage(const std::vector<std::string>& arguments)
{
    Finished run = runOrvan(arguments, {.modules = ORVAN_QUALITY_MODULE_DIR});
    run.out += run.err;
    return run;
}

std::string data(const char* name)
{
    return sharedFile(std::filesystem::path("data") / name).string();
}

// The arguments shared by the ToothGrowth studies: supp as the operators, dose as the parts, trial
// as the trials and len as the measurement. The caller's items and options go at the end.
std::vector<std::string> toothGrowth(const char* command, std::vector<std::string> more)
{
    std::vector<std::string> arguments{"--data",  data("ToothGrowthTrials.csv"), "--command", command,
                                       "--input", "116=supp", "--input", "122=dose", "--input", "261=trial",
                                       "--input", "265=len"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Looks for each text together with a line end, so nothing may follow it on its line, though
// something may stand before it. Order and the lines in between are not checked.
void expectLines(const std::string& out, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        EXPECT_NE(out.find(line + "\n"), std::string::npos) << line << "\n" << out;
}

// The texts anywhere in the output, the Commentator's wrapped lines read as one.
void expectTexts(const std::string& out, const std::vector<std::string>& texts)
{
    // Each line end becomes one blank, so a sentence that is wrapped at a space is found whatever
    // the wrapping width. The blanks inside table rows stay as they are, and the texts must repeat
    // them exactly.
    std::string flat = out;
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    for (const std::string& text : texts)
        EXPECT_NE(flat.find(text), std::string::npos) << text << "\n" << out;
}

// The second table follows from the first as 5.15 standard deviations. Repeatability is 5.15 times
// the root of 13.1871, which is 18.7018. Interaction uses (54.1595 - 13.1871) / 10 trials, which
// gives 10.4244, and the operators (205.35 - 54.1595) / 30, which gives 11.5614. R & R is the root
// of the sum of these three squares, 24.3329.
TEST(GageRun, AnovaMethodSplitsToothGrowth)
{
    const Finished run = runGage(toothGrowth("32896", {"--items", "1,2,3", "--commentator", "on"}));
    ASSERT_EQ(run.status, 0) << run.out;
    expectLines(run.out, {"2 operators  3 parts  10 trials",
                          "Operators                     205.35      1         205.35",
                          "Parts                        2426.43      2        1213.22",
                          "Operators*Parts              108.319      2        54.1595       4.11     0.0219",
                          "Residual                     712.106     54        13.1871",
                          "Total                        3452.21     59"});
    expectTexts(run.out, {"Repeatability     18.7018", "Reproducibility   11.5614", "Interaction       10.4244",
                          "R & R             24.3329", "Part-to-Part      39.2053",
                          "Repeatability     15.7443             18.7018             23.0376",
                          "P-value in the ANOVA table is less than 0.05, there is a statistically significant "
                          "interaction between operators and parts at the 95% confidence level."});
}

TEST(GageRun, AverageAndRangeMethodWithTolerance)
{
    const Finished run = runGage(toothGrowth("32895", {"--items", "1,2", "--option", "1:141=100", "--commentator", "on"}));
    ASSERT_EQ(run.status, 0) << run.out;
    expectLines(run.out, {"Average range = 11.0333     Range of x-bars = 3.7", "Tolerance = 100.0"});
    // The R & R line joins the two above it as a root of squares: 18.3586 and 13.0919 give
    // 22.5485.
    expectTexts(run.out, {"Repeatability     18.3586", "Reproducibility   13.0919", "R & R             22.5485",
                          "Part-to-Part      41.7797", "Tolerance Analysis",
                          "contain 98.9976% of the errors attributed to each source."});
    // Item 1's paragraph states the shares of variance its table shows.
    const std::string summary = itemText(run.out, 1);
    // The columns are sigma, its square and the share of the variance: 3.56477 squared is 12.7076,
    // and of the total 19.17 that is 66.29%. The paragraph must name the other share, 33.71%, with
    // one more digit than the table.
    expectTexts(summary, {"Repeatability     3.56477             12.7076              66.29",
                          "Reproducibility   2.54212             6.46238              33.71",
                          "Of the total variance, 33.711% is due to"});
}

TEST(GageRun, RangeMethodOnPairedColumns)
{
    const Finished run =
        runGage({"--data", data("sleepwide.csv"), "--command", "32894", "--input", "116=drug1", "--input", "122=drug2",
                 "--option", "1:141=8", "--items", "1", "--commentator", "on"});
    ASSERT_EQ(run.status, 0) << run.out;
    // The lines build on one another: 1.3628 squared is the variance 1.85722, 5.15 times 1.3628 is
    // the 7.01841 of Gage R&R, and that over the tolerance 8 given by option 141 is 87.7301%.
    expectLines(run.out, {"Number of parts: 10", "Mean range = 1.58", "Estimated R&R sigma = 1.3628",
                          "Estimated R&R variance = 1.85722", "Gage R&R = 7.01841",
                          "Percent of tolerance = 87.7301"});
    expectTexts(run.out, {"This would normally be unacceptable precision for a measurement process."});

    // The operators' lines are followed by an empty line; a selection line by two.
    const struct {
        std::vector<std::string> selection;
        std::string head;
    } cases[] = {
        {{}, "Operator B: drug2\n\nNumber of parts: 10\n"},
        {{"--input", "117=ID<9"}, "Operator B: drug2\nSelection variable: ID<9\n\n\nNumber of parts: 8\n"},
    };
    // The heading is compared with its exact line ends, since the number of empty lines depends on
    // whether a selection is given. ID<9 also has to reach the study itself, which then counts 8
    // of the 10 parts.
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"--data",  data("sleepwide.csv"), "--command", "32894",
                                              "--input", "116=drug1",           "--input",   "122=drug2",
                                              "--items", "1"};
        arguments.insert(arguments.end(), c.selection.begin(), c.selection.end());
        const Finished selected = runGage(arguments);
        ASSERT_EQ(selected.status, 0) << selected.out;
        EXPECT_NE(itemText(selected.out, 1).find(c.head), std::string::npos) << selected.out;
    }
}

TEST(GageRun, GraphsCarryTheirLegends)
{
    const TempDir folder;
    const Finished run = runGage(toothGrowth("32895", {"--items", "8,9,10,11,12", "--graphs", folder.path().string()}));
    ASSERT_EQ(run.status, 0) << run.out;
    // The files are named by item, one for each graph asked for.
    for (int item = 8; item <= 12; ++item)
        EXPECT_TRUE(std::filesystem::exists(folder.path() / ("item-" + std::to_string(item) + ".svg"))) << item;
    // 1 + 3 d3 / d2 of ten trials times the mean cell range.
    for (int item : {9, 10}) {
        const std::string chart = readFile(folder.path() / ("item-" + std::to_string(item) + ".svg"));
        // With the digits the panes give the average range (11.0333).
        EXPECT_NE(chart.find("Centerline = 11.0333"), std::string::npos) << item;
        // The limit is about 1.7768 times the centerline: 11.0333 becomes 19.6041. Both range
        // charts must carry the same two figures.
        EXPECT_NE(chart.find("UCL = 19.6041"), std::string::npos) << item;
    }
}

TEST(GageRun, RunSheetSavedInRandomBlocks)
{
    const TempDir folder;
    // Two operators, four parts and three trials make the run sheet, and its four columns are
    // saved under chosen names. The time is fixed so that a second call gives the same random
    // order; the comparison of the two files at the end needs this.
    const auto setup = [&](const std::string& sheet) {
        return runGage({"--data", data("sleepwide.csv"), "--command", "32889", "--input", "141=2", "--input", "142=4",
                        "--input", "143=3", "--input", "107=1", "--time", "1700000000", "--items", "1",
                        "--save-results", "107=OPERATOR", "--save-results", "108=PART", "--save-results", "109=TRIAL",
                        "--save-results", "110=MEASURE", "--save-data", sheet});
    };
    const std::filesystem::path first = folder.path() / "first.csv";
    const std::filesystem::path second = folder.path() / "second.csv";
    const Finished run = setup(first.string());
    ASSERT_EQ(run.status, 0) << run.out;
    ASSERT_EQ(setup(second.string()).status, 0);
    expectLines(run.out, {"Number of operators: 2", "Runs generated in random order."});
    const std::vector<std::vector<std::string>> rows = csvRows(readFile(first));
    // A header and 2 * 4 * 3 = 24 runs are needed before the loop below may index the rows. The
    // sheet also holds the columns of the opened data.
    ASSERT_GE(rows.size(), 25u);
    const std::vector<std::string>& header = rows.front();
    const auto column = [&](const char* name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    const std::size_t op = column("OPERATOR"), part = column("PART"), trial = column("TRIAL"), measure = column("MEASURE");
    // A name that is not in the header yields header.size(), which would index past the end of a
    // row.
    ASSERT_LT(measure, header.size());
    // Each block is one trial of one operator, four rows long, with the operator changing slowest.
    // For block 4 and m = 2 the row is 1 + 16 + 2 = 19, operator B and trial 4 % 3 + 1 = 2. The
    // measurement must be empty, as it is still to be taken.
    for (std::size_t block = 0; block < 6; ++block) {
        std::set<std::string> parts;
        for (std::size_t m = 0; m < 4; ++m) {
            const std::vector<std::string>& row = rows[1 + block * 4 + m];
            parts.insert(row[part]);
            EXPECT_EQ(row[op], block < 3 ? "A" : "B");
            EXPECT_EQ(row[trial], std::to_string(block % 3 + 1));
            EXPECT_EQ(row[measure], "");
        }
        // Four rows that give four different parts mean that each part comes once in the block.
        // The order within the block is left open because it is random.
        EXPECT_EQ(parts, (std::set<std::string>{"1", "2", "3", "4"})) << block;
    }
    EXPECT_EQ(readFile(first), readFile(second));
}

TEST(GageRun, RefusesWhatItCannotUse)
{
    struct Row {
        std::vector<std::string> arguments;
        const char* message;
    };
    // In the messages option 141 is field #1 and option 143 field #3. Where only a message number
    // is listed, its wording is not checked.
    const Row rows[] = {
        {toothGrowth("32895", {"--option", "1:141=0"}), "message 4201: Field #1 must be between 1e-09 and 1e+06."},
        {toothGrowth("32896", {"--option", "1:143=2e6"}), "message 4201: Field #3 must be between 1e-09 and 1e+06."},
        {toothGrowth("32896", {"--option", "1:142=25"}), "message 962"},
        {{"--data", data("sleepwide.csv"), "--command", "32894", "--input", "116=drug1", "--input", "122=drug2",
          "--option", "1:141=0"},
         "message 4215: Field #1 must be greater than 0."},
        {{"--data", data("sleepwide.csv"), "--command", "32889", "--input", "141=19"}, "message 964"},
    };
    for (const Row& row : rows) {
        const Finished run = runGage(row.arguments);
        EXPECT_EQ(run.status, 2) << run.out;
        EXPECT_NE(run.out.find(row.message), std::string::npos) << run.out;
    }
    // Lengths as parts leave most parts measured once: the error in item 1, message 1101 in the
    // other panes and in the graphs.
    const TempDir folder;
    // With len as the parts and dose as the measurement the entries are valid, so no dialog
    // refuses them and the run ends with status 0. The fault in the data shows only in the panes,
    // and the graph's file is still written, with the message in place of a plot.
    const Finished unbalanced = runGage({"--data", data("ToothGrowthTrials.csv"), "--command", "32896", "--input",
                                         "116=supp", "--input", "122=len", "--input", "261=trial", "--input",
                                         "265=dose", "--items", "1,2,8", "--graphs", folder.path().string()});
    ASSERT_EQ(unbalanced.status, 0) << unbalanced.out;
    expectLines(unbalanced.out, {"Study is not balanced.", "No output due to data error."});
    EXPECT_NE(readFile(folder.path() / "item-8.svg").find("No output due to data error."), std::string::npos);
}

} // namespace
} // namespace orvan::test
