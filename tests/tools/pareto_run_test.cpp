// The Pareto analysis run by orvan-run through the quality module: chickwts' feed counted as R's
// table(), sort and cumsum count it, combined, weighted and tabulated classes, the charts and
// their bar labels, the Commentator, and the input the analysis refuses.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// Puts the data file and the Pareto command in front of the caller's arguments and runs the
// program with the quality module's folder. The caller adds just the inputs, options and items
// that its case is about.
Finished runPareto(const fs::path& data, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), {"--data", data.string(), "--command", "32875"});
    Finished run = runOrvan(arguments, {.modules = ORVAN_QUALITY_MODULE_DIR});
    // The error text is appended after the report, so a test can look for a message in out
    // whichever stream carried it, and a failed status check prints both.
    run.out += run.err;
    return run;
}

fs::path chickwts()
{
    return sharedFile(fs::path("data") / "chickwts.csv");
}

// The row of the frequency table that starts with the label.
std::string tableRow(const std::string& out, const std::string& label)
{
    // Item 2 is the frequency table. A label that has no row there gives an empty string, so the
    // caller's comparison fails instead of throwing.
    const std::string text = itemText(out, 2);
    // The newline before and the blank after tie the match to a whole label at the start of a
    // line: "A" finds neither a word inside a sentence nor a longer label that begins with A.
    const std::size_t at = text.find("\n" + label + " ");
    if (at == std::string::npos)
        return {};
    // Position at is the newline before the row, so the row starts at at + 1 and its length is the
    // next newline's position less at + 1. If the row is the last text and has no newline, npos
    // makes the length huge and substr stops at the end.
    return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

TEST(ParetoRun, FeedsCountedAndOrderedAsR)
{
    const Finished run = runPareto(chickwts(), {"--input", "116=feed", "--commentator", "on"});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(itemText(run.out, 1).find("Total counts: 71.0"), std::string::npos) << itemText(run.out, 1);
    EXPECT_NE(itemText(run.out, 1).find("Number of classes: 6"), std::string::npos) << itemText(run.out, 1);
    // pareto_chickwts.csv: R's classes from the largest down with cumulative counts and percents.
    std::istringstream reference(readFile(testDataDir() / "quality" / "pareto_chickwts.csv"));
    std::string line;
    // The reference's first line holds column names and is dropped, so that rank 1 is the first
    // class.
    std::getline(reference, line);
    std::size_t previous = 0;
    for (int rank = 1; std::getline(reference, line); ++rank) {
        std::istringstream fields(line);
        std::string label, count, cumulative, percent, cumPercent;
        std::getline(fields, label, ',');
        std::getline(fields, count, ',');
        std::getline(fields, cumulative, ',');
        std::getline(fields, percent, ',');
        std::getline(fields, cumPercent, ',');
        char expected[160];
        // After the label in 20 columns come rank, count, weight, score, cumulative score, percent
        // and cumulative percent. Without a weight variable the weight is 1 and the score equals
        // the count, which is why the count is passed twice. A count of 14 out of 71 gives the
        // percent 19.72.
        std::snprintf(expected, sizeof expected, "%-20s %4d%10d%10d%10d%10d%10.2f%10.2f", label.c_str(), rank,
                      std::stoi(count), 1, std::stoi(count), std::stoi(cumulative), std::stod(percent),
                      std::stod(cumPercent));
        const std::string row = tableRow(run.out, label);
        // Just the expected length is compared, so whatever follows the cumulative percent in the
        // row does not matter.
        EXPECT_EQ(row.substr(0, std::string(expected).size()), expected);
        // In R's order.
        const std::size_t at = itemText(run.out, 2).find("\n" + label + " ");
        EXPECT_GT(at, previous) << label;
        // Each row must start further down the table than the one before it, which checks the
        // order of the classes apart from their printed ranks.
        previous = at;
    }
    EXPECT_NE(itemText(run.out, 2).find("with a count of 14, which represents 19.7183% of the total."),
              std::string::npos)
        << itemText(run.out, 2);
}

TEST(ParetoRun, SmallestClassesCombineAndWeightsScore)
{
    // Option 1:181 switches combining on and 1:143 says how many classes to fold together. Three
    // of the six stay as they are.
    const Finished combined =
        runPareto(chickwts(), {"--input", "116=feed", "--option", "1:181=1", "--option", "1:143=3", "--items", "2"});
    ASSERT_EQ(combined.status, 0) << combined.out;
    const std::string table = itemText(combined.out, 2);
    // The pattern is the rank in four columns and the count in ten. The combined class keeps rank
    // 4, after the three that stay, although its 33 is more than the largest single count of 14.
    EXPECT_NE(tableRow(combined.out, "Other").find("   4        33"), std::string::npos) << table;
    // casein, meatmeal and horsebean (33) in casein's place, last.
    EXPECT_LT(table.find("\nlinseed "), table.find("\nOther ")) << table;
    EXPECT_EQ(table.find("\ncasein "), std::string::npos) << table;
    EXPECT_EQ(table.find("\nmeatmeal "), std::string::npos) << table;

    // Counts tabulated with labels and weights: the scores order the classes.
    const TempDir folder;
    // Scores are count times weight: A 5 x 1 = 5, B 3 x 4 = 12 and C 2 x 1.5 = 3, together 20. By
    // count alone A would lead; by score B does.
    std::ofstream(folder.path() / "costs.csv") << "cause,n,cost\nA,5,1\nB,3,4\nC,2,1.5\n";
    // Input 177=1 says that the data are already counted: 122 then names the counts, 265 the
    // labels and 409 the weights.
    const Finished weighted = runPareto(folder.path() / "costs.csv",
                                        {"--input", "177=1", "--input", "122=n", "--input", "265=cause", "--input",
                                         "409=cost", "--items", "1,2"});
    ASSERT_EQ(weighted.status, 0) << weighted.out;
    EXPECT_NE(itemText(weighted.out, 1).find("Weighted total: 20.0"), std::string::npos) << itemText(weighted.out, 1);
    // B's 12 of 20 is 60 percent; A's 5 adds 25 to reach 85, and C's 3 adds the last 15.
    EXPECT_EQ(tableRow(weighted.out, "B"), "B                       1         3       4.0        12        12     60.00     60.00");
    EXPECT_EQ(tableRow(weighted.out, "A"), "A                       2         5       1.0         5        17     25.00     85.00");
    EXPECT_EQ(tableRow(weighted.out, "C"), "C                       3         2       1.5         3        20     15.00    100.00");
}

TEST(ParetoRun, ChartsLabelTheBarsWithCumulativePercents)
{
    const TempDir folder;
    const Finished run = runPareto(chickwts(), {"--input", "116=feed", "--graphs", folder.path().string()});
    ASSERT_EQ(run.status, 0) << run.out;
    for (const char* item : {"item-8.svg", "item-9.svg"}) {
        const std::string svg = readFile(folder.path() / item);
        // 19.72 is the first bar's share, 14 of 71, and 100.00 is the cumulative percent at the
        // last bar, so both ends of the cumulative labels are checked.
        EXPECT_NE(svg.find("19.72"), std::string::npos) << item;
        EXPECT_NE(svg.find("100.00"), std::string::npos) << item;
        EXPECT_NE(svg.find("soybean"), std::string::npos) << item;
    }
    // Twenty-one different values make twenty-one classes, one more than the chart takes. The
    // stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the run reads it.
    std::ofstream(folder.path() / "many.csv") << [] {
        std::string rows = "v\n";
        for (int k = 1; k <= 21; ++k)
            rows += std::to_string(k) + "\n";
        return rows;
    }();
    const Finished many = runPareto(folder.path() / "many.csv", {"--input", "116=v", "--graphs", folder.path().string()});
    ASSERT_EQ(many.status, 0) << many.out;
    // Both runs write their graphs into the same folder, so this is the second run's file in place
    // of the first one's.
    EXPECT_NE(readFile(folder.path() / "item-8.svg").find("Maximum of 20 classes exceeded."), std::string::npos);
    EXPECT_NE(itemText(many.out, 2).find("\n21 "), std::string::npos); // the table lists every class
}

// Two kinds of refusal are told apart: an option outside its range ends the run with status 2,
// while data the analysis cannot use leave status 0 and put the message in the output.
TEST(ParetoRun, RefusesWhatItCannotUse)
{
    const TempDir folder;
    std::ofstream(folder.path() / "bad.csv") << "n,w\n5,1\n-2,1\n,\n";
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    };
    // Each case switches an option on and gives it a value just outside its range: 1 where 2 is
    // the least, 100 above 99.99, and 7 where chickwts has six classes.
    const Case cases[] = {
        {{"--input", "116=feed", "--option", "1:177=1", "--option", "1:141=1"}, 2, "Count must be between 2 and 100000."},
        {{"--input", "116=feed", "--option", "1:178=1", "--option", "1:142=100"}, 2,
         "Percentage must be between 0.01 and 99.99."},
        {{"--input", "116=feed", "--option", "1:181=1", "--option", "1:143=7"}, 2,
         "Number of classes must be between 2 and 6."},
    };
    for (const Case& c : cases) {
        const Finished run = runPareto(chickwts(), c.arguments);
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    }
    const Finished negative = runPareto(folder.path() / "bad.csv", {"--input", "177=1", "--input", "122=n"});
    ASSERT_EQ(negative.status, 0) << negative.out;
    EXPECT_NE(itemText(negative.out, 1).find("Invalid data for this procedure."), std::string::npos) << negative.out;
    EXPECT_NE(itemText(negative.out, 2).find("No output due to data error."), std::string::npos) << negative.out;
    // The selection n>10 leaves no row, as n holds 5, -2 and a missing value. The message is about
    // too little data and not about invalid data, so the negative count outside the selection does
    // not matter.
    const Finished empty = runPareto(folder.path() / "bad.csv",
                                     {"--input", "177=1", "--input", "122=n", "--input", "117=n>10", "--items", "1"});
    ASSERT_EQ(empty.status, 0) << empty.out;
    EXPECT_NE(itemText(empty.out, 1).find("Not enough data for this procedure."), std::string::npos) << empty.out;
}

} // namespace
} // namespace orvan::test
