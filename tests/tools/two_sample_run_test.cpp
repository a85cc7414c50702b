// Two-Sample Comparison and the box-and-whisker plots by level through orvan-run: sleep split
// by its group prints R's values (t.test, var.test, wilcox.test(exact = FALSE), ks.test), the
// graphs are written, and the inputs it cannot compare show their messages.

#include <gtest/gtest.h>

#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// The tests hand orvan-run a data file, a command number and field values, then pick single items
// out of the captured output with itemText or look for files in the graphs folder. data turns a
// bare file name into a path in the twosample test data, and run passes the arguments on. Expected
// lines are matched as literal text, runs of blanks included, so a change of layout or rounding
// fails a test even when the statistics stay right.
Finished run(const std::vector<std::string>& arguments)
{
    return runOrvan(arguments);
}

std::string data(const std::string& file)
{
    return dataFile("twosample", file).string();
}

TEST(TwoSampleRun, SleepByGroupPrintsRsValuesAndWritesTheGraphs)
{
    TempDir graphs;
    const Finished f = run({"--data", data("sleep.csv"), "--command", "32790", "--input", "177=1", "--field", "1=extra",
                            "--field", "2=group", "--commentator", "off", "--graphs", graphs.path().string()});
    ASSERT_EQ(f.status, 0) << f.err;
    for (int n = 1; n <= 6; ++n)
        EXPECT_FALSE(itemText(f.out, n).empty()) << n;
    // Item 7 has to be empty: the text ends with item 6, and items 8 to 12 are checked as files
    // below.
    EXPECT_TRUE(itemText(f.out, 7).empty());
    struct Line {
        int item;
        std::string text;
    };
    // The figures hang together, which helps when one of them moves: -1.58 / -1.86081 gives a
    // standard error of 0.84909, and 1.78387 / 0.84909 = 2.1009 is the 97.5% t quantile for 18
    // degrees of freedom. Both t values agree because both groups have 10 values; only the degrees
    // of freedom differ.
    const Line lines[] = {
        {1, "Sample 1: group=1\nSample 2: group=2\n"},
        {1, "Sample 1: 10 values ranging from -1.6 to 3.7\n"},
        {2, "Count                 10                  10"},
        {3, "   assuming equal variances: -1.58 +/- 1.78387\n"},
        {3, "   not assuming equal variances: -1.58 +/- 1.78548\n"},
        {3, "      assuming equal variances: t = -1.86081   P-value = 0.0791867\n"},
        {3, "      not assuming equal variances: t = -1.86081   P-value = 0.0793941\n"},
        {4, "Ratio of variances = 0.798343\n"},
        {4, "Ratio of variances: [0.198297,3.21412]\n"},
        {4, "      F = 0.798343   P-value = 0.74272\n"},
        {5, "      W = 74.5   P-value = 0.0693276\n"},
        {6, "Largest distance between the distribution functions DN = 0.4\n"},
    };
    for (const Line& l : lines)
        EXPECT_NE(itemText(f.out, l.item).find(l.text), std::string::npos) << l.text << "\n" << itemText(f.out, l.item);
    for (int n = 8; n <= 12; ++n)
        EXPECT_TRUE(fs::exists(graphs.path() / ("item-" + std::to_string(n) + ".svg"))) << n;
}

TEST(TwoSampleRun, InputsThatCannotBeComparedShowTheirMessages)
{
    // Three groups are not two samples.
    Finished f = run({"--data", data("PlantGrowth.csv"), "--command", "32790", "--input", "177=1", "--field",
                      "1=weight", "--field", "2=group", "--commentator", "off"});
    // Data that cannot be compared still ends with status 0, because the complaint is made in the
    // items and not by the dialog.
    ASSERT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(itemText(f.out, 1), "Invalid data for this procedure.\n");
    EXPECT_EQ(itemText(f.out, 4), "No output due to data error.\n");
    // A text column is no sample.
    f = run({"--data", data("chickwts.csv"), "--command", "32790", "--field", "1=feed", "--field", "2=weight"});
    EXPECT_NE((f.out + f.err).find("message 1022"), std::string::npos) << f.out << f.err;
}

TEST(TwoSampleRun, BoxPlotsByLevelSummariseTheLevels)
{
    TempDir graphs;
    const Finished f = run({"--data", data("chickwts.csv"), "--command", "32936", "--field", "1=weight", "--field",
                            "2=feed", "--commentator", "off", "--graphs", graphs.path().string()});
    ASSERT_EQ(f.status, 0) << f.err;
    EXPECT_NE(f.out.find("=== item 1: Analysis Summary\n"), std::string::npos) << f.out;
    EXPECT_NE(itemText(f.out, 1).find("Number of observations: 71\nNumber of levels: 6\n"), std::string::npos)
        << itemText(f.out, 1);
    EXPECT_TRUE(fs::exists(graphs.path() / "item-8.svg"));
}

} // namespace
} // namespace orvan::test
