// Barchart, Piechart and Contingency Tables through orvan-run: the summaries and the tests of
// a tabulated table against R, and the messages of input they refuse.

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

Finished run(const fs::path& data, int command, const std::vector<std::string>& fields,
             const std::vector<std::string>& more = {})
{
    QStringList list{
        "--data", QString::fromStdString(data.string()), "--command", QString::number(command), "--commentator", "off"};
    for (std::size_t k = 0; k < fields.size(); ++k)
        if (!fields[k].empty())
            list << "--field" << QString::fromStdString(std::to_string(k + 1) + "=" + fields[k]);
    for (const std::string& argument : more)
        list << QString::fromStdString(argument);
    return runOrvan(list);
}

// reference.csv: R's values in full precision.
std::map<std::string, double> reference()
{
    std::map<std::string, double> values;
    std::istringstream lines(readFile(testDataDir() / "charts" / "reference.csv"));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        const std::size_t comma = line.find(',');
        values[line.substr(0, comma)] = std::stod(line.substr(comma + 1));
    }
    return values;
}

fs::path counts()
{
    return testDataDir() / "charts" / "counts.csv";
}

TEST(ChartsRun, BarchartAndPiechartSumUpTheirRows)
{
    const auto ref = reference();
    for (const int command : {32784, 32785}) {
        SCOPED_TRACE(command);
        const Finished r = run(sharedFile("data/longley.csv"), command, {"Employed", "Year"});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string summary = itemText(r.out, 1);
        const std::string prefix = "Number of values: 16     Total: ";
        const std::size_t at = summary.find(prefix);
        ASSERT_NE(at, std::string::npos) << summary;
        EXPECT_EQ(ref.at("longley_employed_count"), 16);
        // Six significant digits of the total.
        EXPECT_EQ(summary.substr(at + prefix.size(), summary.find('\n', at) - at - prefix.size()), "1045.07");
        EXPECT_NEAR(1045.07, ref.at("longley_employed_total"), 0.005);
    }
}

TEST(ChartsRun, ContingencyTablesTestsTheTabulatedTableAsRDoes)
{
    const auto ref = reference();
    const Finished r = run(sharedFile("data/esoph.csv"), 32933, {"ncases\r\nncontrols", "agegp"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(itemText(r.out, 1).find("975"), std::string::npos) << itemText(r.out, 1);
    const std::string tests = itemText(r.out, 3);
    // The first line of numbers: chi-square (2 decimals), df, P (4 decimals).
    std::istringstream lines(tests);
    std::string line;
    bool found = false;
    while (std::getline(lines, line))
        if (line.size() >= 42 && std::isdigit(static_cast<unsigned char>(line[15]))) {
            EXPECT_EQ(line.substr(0, 16), "          349.67") << line;
            EXPECT_EQ(std::stoi(line.substr(16, 10)), static_cast<int>(ref.at("esoph_df")));
            EXPECT_EQ(line.substr(26, 16), "          0.0000") << line;
            found = true;
            break;
        }
    EXPECT_TRUE(found) << tests;
    EXPECT_NEAR(349.67, ref.at("esoph_chisq"), 0.005);
    EXPECT_LT(ref.at("esoph_p"), 0.00005);
    // The association statistics, the positions of rows and columns as their scores: each
    // printed with four decimals, within half a unit of the last digit of R's value.
    const std::string statistics = itemText(r.out, 4);
    const std::pair<const char*, const char*> rows[] = {
        {"Contingency Coefficient", "esoph_contingency_coefficient"},
        {"Cramer's V", "esoph_cramers_v"},
        {"Gamma", "esoph_gamma"},
        {"Pearson's R", "esoph_pearson_r"},
        {"Kendall's Tau-b", "esoph_tau_b"},
        {"Kendall's Tau-c", "esoph_tau_c"},
    };
    for (const auto& [label, key] : rows) {
        SCOPED_TRACE(label);
        const std::size_t at = statistics.find(std::string("\n") + label);
        ASSERT_NE(at, std::string::npos) << statistics;
        const std::string printed = statistics.substr(at + 1 + 26, 12);
        EXPECT_LE(std::fabs(std::stod(printed) - ref.at(key)), 0.5e-4 + 1e-12) << printed;
    }
    // The rows are named by the label column, the columns by their names.
    const std::string table = itemText(r.out, 2);
    EXPECT_NE(table.find("25-34"), std::string::npos) << table;
    EXPECT_NE(table.find("ncontrols"), std::string::npos) << table;
}

TEST(ChartsRun, RefusedInputShowsItsMessage)
{
    const TempDir folder;
    const std::string graphs = folder.path().string();
    struct Case {
        int command;
        std::vector<std::string> fields;
        std::string message; // in item 1
    };
    const Case cases[] = {
        {32933, {"a\r\nb", "side"}, "The counts of a table must be whole numbers"},
        {32784, {"a", "side", "errors"}, "An error amount is negative or missing."},
        {32784, {"errors", "side"}, ""}, // a row left out is no error
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields[0]);
        const Finished r = run(counts(), c.command, c.fields, {"--graphs", graphs});
        ASSERT_EQ(r.status, 0) << r.err;
        if (c.message.empty()) {
            EXPECT_NE(itemText(r.out, 1).find("Number of values: 2     Total: 1.5"), std::string::npos)
                << itemText(r.out, 1);
            continue;
        }
        EXPECT_NE(itemText(r.out, 1).find(c.message), std::string::npos) << itemText(r.out, 1);
        EXPECT_NE(readFile(folder.path() / "item-8.svg").find("No output due to data error."), std::string::npos);
    }
    // A text column of values is refused at input.
    const Finished text = run(counts(), 32784, {"side"});
    EXPECT_NE(text.status, 0);
    EXPECT_NE(text.err.find("message 1022"), std::string::npos) << text.err;
    EXPECT_EQ(itemText(text.out, 1), "");
    // A table of one column passes the input dialog; the analysis refuses it with 1025, as its
    // recomputation does.
    const Finished one = run(counts(), 32933, {"a"}, {"--graphs", graphs});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_NE(itemText(one.out, 1).find("Input variable(s) not in current data file."), std::string::npos)
        << itemText(one.out, 1);
    EXPECT_NE(readFile(folder.path() / "item-8.svg").find("No output due to data error."), std::string::npos);
}

// Values that are all negative leave no row: the summary counts none with a total of 0, the
// barchart keeps its axes with no bar and the piechart says its values add up to zero; only a
// column without a value is a data error.
TEST(ChartsRun, NoValueOfZeroOrMoreCountsNoRowAndIsNoDataError)
{
    const TempDir folder;
    const fs::path data = folder.path() / "negative.csv";
    std::ofstream(data) << "v\n-1\n-2.5\n";
    for (const int command : {32784, 32785}) {
        SCOPED_TRACE(command);
        const fs::path graphs = folder.path() / std::to_string(command);
        fs::create_directories(graphs);
        const Finished r = run(data, command, {"v"}, {"--graphs", graphs.string()});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(itemText(r.out, 1).find("Number of values: 0     Total: 0.0"), std::string::npos)
            << itemText(r.out, 1);
        const std::string chart = readFile(graphs / "item-8.svg");
        EXPECT_EQ(chart.find("No output due to data error."), std::string::npos);
        if (command == 32784)
            EXPECT_NE(chart.find("Barchart for v"), std::string::npos);
        else
            EXPECT_NE(chart.find("The values add up to zero"), std::string::npos);
    }
}

TEST(ChartsRun, TabulatedBarchartsCheckTheErrorAmountsOfTheTableRowsOnly)
{
    const TempDir folder;
    const fs::path data = testDataDir() / "charts" / "tabulated.csv";
    // The negative error amount stands in a row left out of the table (its count is negative).
    const Finished r = run(data, 32979, {"a\r\nb", "ea\r\neb", "side"}, {"--graphs", folder.path().string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(itemText(r.out, 1).find("Number of observations: 30"), std::string::npos) << itemText(r.out, 1);
    EXPECT_EQ(readFile(folder.path() / "item-8.svg").find("No output due to data error."), std::string::npos);
    const Finished unequal = run(data, 32979, {"a\r\nb", "ea"});
    ASSERT_EQ(unequal.status, 0) << unequal.err;
    EXPECT_NE(itemText(unequal.out, 1).find("The list of error columns must be as long"), std::string::npos)
        << itemText(unequal.out, 1);
}

TEST(ChartsRun, MoreThanTwentyBarsGiveTheMessageInTheChart)
{
    const TempDir folder;
    std::ofstream(folder.path() / "many.csv") << "\"v\"\n"
                                              << [] {
                                                     std::string rows;
                                                     for (int k = 1; k <= 21; ++k)
                                                         rows += std::to_string(k) + "\n";
                                                     return rows;
                                                 }();
    for (const int command : {32784, 32785}) {
        const Finished r = run(folder.path() / "many.csv", command, {"v"}, {"--graphs", folder.path().string()});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(readFile(folder.path() / "item-8.svg").find("Maximum of 20 classes exceeded."), std::string::npos);
    }
}

} // namespace
} // namespace orvan::test
