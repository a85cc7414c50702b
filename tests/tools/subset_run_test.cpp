// Subset Analysis and Row-Wise Statistics run by orvan-run: the tables against R, a row without
// values among the others, Save Results, the graphs, a saved Casebook and the input's refusals.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// Launches the program on shared data files and holds its printed tables, saved files and messages
// against expectations. runStatistics starts a run and captures its output; tableRows cuts the
// table of item 2 into labels and numbers, and expectRowsLikeR looks up the matching reference
// numbers under a key of data set, label and statistic. The tests share no state: what one launch
// hands to the next goes through files in a temporary folder that the test owns. Tests that parse
// a table assert the exit status first, since the parsing relies on the headings being there.
Finished runStatistics(std::vector<std::string> arguments)
{
    arguments.insert(arguments.end(), {"--commentator", "off"});
    return runOrvan(arguments, {.modules = regressionModuleDir()});
}

std::string shared(const std::string& name)
{
    return (testDataDir() / "shared" / "data" / name).string();
}

// R's values (subset_reference.R) by case, group and statistic.
std::map<std::string, double> reference()
{
    std::ifstream in(testDataDir() / "tervale" / "subset_stats.csv");
    std::map<std::string, double> values;
    std::string line;
    // The first line is consumed here so that the loop never sees it: a column title in the value
    // field would make std::stod throw.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string item, group, what, value;
        std::getline(fields, item, ',');
        std::getline(fields, group, ',');
        std::getline(fields, what, ',');
        std::getline(fields, value, ',');
        // The key joins the three fields with spaces, as in "iris setosa lower90", and the lookups
        // must build the same form. NA is caught before std::stod, which would throw on it; as NaN
        // it fails a later EXPECT_NEAR, so a printed number cannot pass for a missing one.
        values[item + " " + group + " " + what] = value == "NA" ? NAN : std::stod(value);
    }
    return values;
}

// The group lines of the first block of the Summary Statistics pane: the label and the numbers.
std::map<std::string, std::vector<double>> tableRows(const std::string& out)
{
    std::map<std::string, std::vector<double>> rows;
    // Needs a run that printed item 2: without its heading find returns npos and substr throws.
    std::istringstream in(out.substr(out.find("=== item 2")));
    std::string line;
    int rules = 0;
    while (std::getline(in, line) && rules < 3) {
        // A line made of dashes alone is a rule. Rows are taken between the first and the third,
        // so a block split once by a rule is still read whole and later blocks are left out.
        if (!line.empty() && line.find_first_not_of('-') == std::string::npos) {
            ++rules;
            continue;
        }
        if (rules == 0)
            continue;
        std::istringstream fields(line);
        std::string label;
        fields >> label;
        // Reading stops at the first field that is no number. A line with a label but no numbers
        // adds no entry, because the map is touched only inside this loop; a repeated label
        // lengthens its row, which the size check in expectRowsLikeR then catches.
        for (double v; fields >> v;)
            rows[label].push_back(v);
    }
    return rows;
}

// Each group's printed count, average, median, standard deviation (and range) as R has them.
void expectRowsLikeR(const std::map<std::string, std::vector<double>>& rows, const std::string& set,
                     std::size_t expectedRows, bool range)
{
    // Kept as a non-const copy because operator[] is used on it below. A key absent from the
    // reference reads as 0.
    auto r = reference();
    EXPECT_EQ(rows.size(), expectedRows) << set;
    for (const auto& [label, values] : rows) {
        std::vector<std::string> names = {"count", "mean", "median", "sd"};
        if (range)
            names.push_back("range");
        // Must come before the loop, which indexes values without a bounds check. A failure leaves
        // this helper only, not the calling test.
        ASSERT_EQ(values.size(), names.size()) << set << " " << label;
        for (std::size_t k = 0; k < names.size(); ++k) {
            const double expected = r[set + " " + label + " " + names[k]];
            // The relative part is the largest rounding error of a number printed to six
            // significant digits: 1.462 may be off by about 7.3e-6. The 1e-12 keeps the tolerance
            // above zero where the expected value is 0.
            EXPECT_NEAR(values[k], expected, 5e-6 * std::fabs(expected) + 1e-12) << set << " " << label << " " << names[k];
        }
    }
}

TEST(SubsetRun, SummaryStatisticsOfEachLevelAndEachRowAgreeWithR)
{
    Finished run = runStatistics({"--data", shared("iris.csv"), "--command", "32984", "--input", "116=Petal.Leng",
                                  "--input", "122=Species", "--items", "1,2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Number of observations: 150\nNumber of levels: 3\n"), std::string::npos) << run.out;
    // Four rows for three levels: the block holds one line more than there are groups, just as the
    // 151 rows counted below give 152.
    expectRowsLikeR(tableRows(run.out), "iris", 4, false);

    run = runStatistics({"--data", shared("trees.csv"), "--command", "32980", "--input", "116=Girth\r\nHeight\r\nVolume",
                         "--items", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    expectRowsLikeR(tableRows(run.out), "trees", 32, true);

    // Rows 5 and 27 hold no value: the rows after them keep their numbers and statistics.
    run = runStatistics({"--data", shared("airquality.csv"), "--command", "32980", "--input",
                         "116=Ozone\r\nSolar.R\r\n", "--items", "1,2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Number of rows: 151\n"), std::string::npos) << run.out;
    const auto rows = tableRows(run.out);
    EXPECT_EQ(rows.count("5"), 0u);
    // With 151 rows in use and two left out, a table that renumbered its rows would end at 151;
    // the label 153 shows that the original numbers are kept.
    EXPECT_EQ(rows.count("153"), 1u);
    expectRowsLikeR(rows, "air", 152, true);
}

TEST(SubsetRun, SaveResultsWritesOneRowPerGroupAndGraphsEveryPlot)
{
    const TempDir folder;
    const fs::path saved = folder.path() / "saved.csv";
    const Finished run = runStatistics({"--data", shared("iris.csv"), "--command", "32984", "--input",
                                        "116=Petal.Leng", "--input", "122=Species", "--option", "3:178=1",
                                        "--option", "3:141=90", "--save-results", "107", "--save-results", "108",
                                        "--save-results", "109=AVG", "--save-data", saved.string(), "--items",
                                        "3,8,9,10,11,12,13", "--graphs", folder.path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    auto r = reference();
    EXPECT_NE(run.out.find("Means Table with 90.0% Confidence Intervals"), std::string::npos) << run.out;
    for (const char* group : {"setosa", "versicolor", "virginica"}) {
        // The newline before the name and the space after it pin the group to the start of a table
        // line; the + 1 then steps over the newline.
        std::istringstream fields(run.out.substr(run.out.find(std::string("\n") + group + " ") + 1));
        std::string label;
        double count, mean, error, lower, upper;
        fields >> label >> count >> mean >> error >> lower >> upper;
        EXPECT_NEAR(lower, r[std::string("iris ") + group + " lower90"], 1e-5) << group;
        EXPECT_NEAR(upper, r[std::string("iris ") + group + " upper90"], 1e-5) << group;
    }
    std::ifstream in(saved);
    std::string line;
    std::getline(in, line);
    // The two results saved without a name arrive as LABELS and COUNTS, while the third takes the
    // name given after the equals sign. They follow the original columns, which the parsing below
    // relies on.
    EXPECT_EQ(line, "Sepal.Leng,Sepal.Widt,Petal.Leng,Petal.Widt,Species,LABELS,COUNTS,AVG");
    std::vector<std::string> tails;
    // Finds the closing quote of Species, the first quoted cell, and keeps what follows the next
    // comma. A line ending in "setosa","versicolor",50,4.26 leaves "versicolor",50,4.26.
    while (std::getline(in, line))
        tails.push_back(line.substr(line.find(',', line.find('"', line.find('"') + 1)) + 1));
    ASSERT_EQ(tails.size(), 150u);
    EXPECT_EQ(tails[0], "\"setosa\",50,1.462");
    EXPECT_EQ(tails[1], "\"versicolor\",50,4.26");
    // The 21 characters reach the fourth decimal of the average, so digits printed after it do not
    // matter.
    EXPECT_EQ(tails[2].substr(0, 21), "\"virginica\",50,5.5520");
    // Three groups fill three rows; from the fourth on the new cells are empty, leaving just their
    // two commas.
    EXPECT_EQ(tails[3], ",,");
    for (int item = 8; item <= 13; ++item)
        EXPECT_TRUE(fs::exists(folder.path() / ("item-" + std::to_string(item) + ".svg"))) << item;
}

// Three launches in a fixed order: the first converts the data to a file, the second analyses that
// file and saves the Casebook, the third reopens the Casebook without being given the columns or
// options again.
TEST(SubsetRun, ASavedCasebookKeepsTheColumnsAndTheStatisticsShown)
{
    const TempDir folder;
    const fs::path data = folder.path() / "air.kd3";
    const fs::path casebook = folder.path() / "rows.vxp";
    ASSERT_EQ(runStatistics({"--data", shared("airquality.csv"), "--save-data", data.string()}).status, 0);
    const Finished run = runStatistics({"--data", data.string(), "--command", "32980", "--input",
                                        "116=Ozone\r\nSolar.R\r\n", "--option", "2:376=1", "--items", "2",
                                        "--save-casebook", casebook.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const Finished again = runStatistics({"--casebook", casebook.string(), "--items", "2"});
    ASSERT_EQ(again.status, 0) << again.err;
    ASSERT_NE(again.out.find("=== analysis 0: Row-Wise Statistics\n"), std::string::npos) << again.out;
    EXPECT_EQ(again.out.substr(again.out.find("=== item 2")), run.out.substr(run.out.find("=== item 2")));
    // Two outputs that both lacked the added statistic would still be equal, so its label is
    // looked for separately.
    EXPECT_NE(again.out.find("Coefficient"), std::string::npos);
}

TEST(SubsetRun, InputsThatCannotBeSummarisedAreRefusedOrSaidSo)
{
    const struct {
        std::vector<std::string> arguments;
        std::string expected;
    } cases[] = {
        {{"--command", "32980", "--input", "116=Girth\r\n"}, "message 1056: Field 1 must have at least 2 entries."},
        {{"--command", "32980", "--input", "116=Girth\r\nHeight\r\n", "--input", "117=Height > 1000"},
         "Selection variable: Height > 1000\n\n0 values\n=== item 2: Summary Statistics\nNo output due to data error."},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"--data", shared("trees.csv"), "--items", "1,2"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const Finished run = runStatistics(arguments);
        // Output and error text are searched together, so the test does not depend on which stream
        // carries the message.
        EXPECT_NE((run.out + run.err).find(c.expected), std::string::npos) << run.out << run.err;
    }
    // Naming one column 129 times makes the list long without needing a data file that wide.
    std::string many = "116=";
    for (int k = 0; k < 129; ++k)
        many += "Girth\r\n";
    const Finished run = runStatistics({"--data", shared("trees.csv"), "--command", "32980", "--input", many});
    EXPECT_NE((run.out + run.err).find("message 1128"), std::string::npos) << run.out << run.err;
}

} // namespace
} // namespace orvan::test
