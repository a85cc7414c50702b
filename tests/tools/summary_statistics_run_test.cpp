// The summary statistics of every analysis that prints them, run by orvan-run as its own process
// on columns that average 0: their coefficient of variation is missing and prints blank.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

// Runs six analyses on the same data file with the same option and item, and reads the item's text
// from the captured output. The cases differ only in the command and the columns they are given,
// so one loop builds the argument list, launches the program and checks the table.
TEST(SummaryStatisticsRun, AMissingCoefficientOfVariationPrintsNoPercentSign)
{
    const std::string data = orvan::test::dataFile("summary", "zero_mean.csv").string();
    const struct {
        const char* analysis;
        std::vector<std::string> input;
    } cases[] = {
        {"One-Variable Analysis", {"--command", "32788", "--field", "1=a"}},
        {"One-Way ANOVA", {"--command", "32791", "--field", "1=a", "--field", "2=g"}},
        {"Multiple-Sample Comparison", {"--command", "32874", "--field", "1=a\r\nb"}},
        {"Two-Sample Comparison", {"--command", "32790", "--field", "1=a", "--field", "2=b"}},
        {"Multiple-Variable Analysis", {"--command", "32787", "--field", "1=a\r\nb"}},
        {"Subset Analysis", {"--command", "32984", "--field", "1=a", "--field", "2=g"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.analysis);
        std::vector<std::string> arguments{"--data", data};
        arguments.insert(arguments.end(), c.input.begin(), c.input.end());
        for (const char* more : {"--option", "2:138=1", "--items", "2", "--commentator", "off"})
            arguments.push_back(more);
        const Finished f = runOrvan(arguments, {.modules = regressionModuleDir()});
        // Ends the whole test, so the analyses after a failed launch are not run.
        ASSERT_EQ(f.status, 0) << f.err;
        const std::string table = itemText(f.out, 2);
        // The label has to be found first: a table that left the statistic out would have no
        // percent sign either, and the next check would then prove nothing.
        EXPECT_NE(table.find("of variation"), std::string::npos) << table;
        EXPECT_EQ(table.find('%'), std::string::npos) << table;
    }
}

} // namespace
} // namespace orvan::test
