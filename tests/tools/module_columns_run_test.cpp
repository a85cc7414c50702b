// Numbers in the modules' columns through whole runs: a value too long for its column is written
// shorter rather than left blank, and never runs into the column beside it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

// The line of the text that starts with `start`; empty when none does.
std::string lineStarting(const std::string& text, const std::string& start)
{
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(start, 0) == 0)
            return line.substr(0, line.find('\r'));
    return {};
}

// Seasonal Decomposition's Data Table: six columns of 12 characters, each number left-aligned; an
// irregular component of 5.5E-5 filled its column and ran into the adjusted value beside it, and
// one of -2.0E-5 did not fit and was left blank, as a missing value is.
TEST(ModuleColumnsRun, ADecompositionsTinyIrregularKeepsItsColumn)
{
    const TempDir folder;
    const std::filesystem::path data = folder.path() / "series.csv";
    std::ofstream(data) << "y\n102\n99.9999\n103.5002\n104.5001\n106.0003\n104.0001\n107.4997\n108.5\n110.0004\n"
                           "108.0004\n111.5001\n112.5\n";
    const Finished run = runOrvan({"--data", data.string(), "--command", "32899", "--input", "116=y", "--input",
                                   "143=4", "--option", "2:177=1", "--items", "2", "--commentator", "off"},
                                  {.modules = ORVAN_TIME_SERIES_MODULE_DIR});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string table = itemText(run.out, 2);
    for (int period = 3; period <= 10; ++period) {
        const std::string row = lineStarting(table, std::to_string(period) + ".0 ");
        ASSERT_EQ(row.size(), 72u) << period << "\n" << table;
        for (std::size_t column = 1; column < 6; ++column)
            EXPECT_EQ(row[column * 12 - 1], ' ') << "period " << period << ", column " << column + 1 << "\n" << row;
        EXPECT_EQ(lineWords(table, std::to_string(period) + ".0 ").size(), 6u) << row;
    }
    EXPECT_EQ(lineWords(table, "4.0 ").at(4), "5.46875E-5") << table;
    EXPECT_EQ(lineWords(table, "6.0 ").at(4), "-2.03125E-5") << table;
}

// Logistic Regression's goodness-of-fit classes: an expected count of 6.1E-6 was blank, and one of
// 0.00268563 filled its column and ran into the observed count before it ("0.00.00268563").
TEST(ModuleColumnsRun, LogisticExpectedCountsAreWrittenApartFromTheirNeighbours)
{
    const Finished run =
        runOrvan({"--data", sharedFile("data/mtcars.csv").string(), "--command", "32969", "--field", "1=am", "--field",
                  "3=wt\r\nhp", "--field", "4=cyl", "--items", "2", "--commentator", "off"},
                 {.modules = regressionModuleDir()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string table = itemText(run.out, 2);
    const std::vector<std::string> first = lineWords(table, "1 ");
    const std::vector<std::string> second = lineWords(table, "2 ");
    // Class, the interval's words, n, and the four counts.
    ASSERT_GE(first.size(), 5u) << table;
    ASSERT_GE(second.size(), 5u) << table;
    EXPECT_EQ(first[first.size() - 3], "6.1087E-6") << table;
    EXPECT_EQ(second[second.size() - 4], "0.0") << table;
    EXPECT_EQ(second[second.size() - 3], "0.0026856") << table;
}

} // namespace
} // namespace orvan::test
