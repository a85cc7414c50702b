// Pareto analysis' text panes built from the record: the frequency table's columns and totals,
// its cut-off, and the Commentator's paragraphs.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "modules/framework/module_context.h"
#include "modules/quality/pareto_analysis.h"
#include "modules/quality/pareto_interpret.h"
#include "records/analysis_record.h"
#include "records/pareto_layout.h"

namespace quental::test {
namespace {

namespace pa = records::pareto;

// The record with its view notification overridden to do nothing, so the tests compute and read
// text without a pane being open.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// Each test fills the one record through tabulate, which also runs the analysis, and then asks for
// text built from it.
class ParetoPanes : public ::testing::Test {
protected:
    void SetUp() override { modframework::moduleContext().useResourceModule("SOVRIN"); }
    // The module is chosen through a shared context rather than in the fixture, so it is cleared
    // here to keep later tests from inheriting it.
    void TearDown() override { modframework::moduleContext().useResourceModule({}); }

    // Counts tabulated in a column C, optionally weighted.
    void tabulate(std::vector<double> counts, std::vector<double> weights = {})
    {
        record.variableTable[pa::kEntryCounts].expression = "C";
        // The size has to be taken before the next line moves counts away.
        record.rowsAtSetup = static_cast<int>(counts.size());
        record.variableTable[pa::kEntryCounts].data = std::move(counts);
        record.optionBlock1[pa::kWordTabulated] = 1;
        // Three rows still come out separately in the first test with this at 3, so combining the
        // smallest classes is not in effect there.
        record.optionBlock1[pa::kWordSmallest] = 3;
        record.setOptionValue(pa::kValueCountThreshold, 2.0);
        record.setOptionValue(pa::kValuePercentThreshold, 5.0);
        // An empty weights vector means an unweighted analysis, and the weights entry and its flag
        // are then left as they were.
        if (!weights.empty()) {
            record.variableTable[pa::kEntryWeights].expression = "W";
            record.variableTable[pa::kEntryWeights].data = std::move(weights);
            record.optionBlock1[pa::kWordHasWeights] = 1;
        }
        ComputeParetoRecord(record);
    }

    Record record;
};

TEST_F(ParetoPanes, FrequencyTableWithCumulativeScoresAndPercents)
{
    // The total is 10, so the scores accumulate as 5, 8, 10 and the percents as 50, 80, 100. With
    // no weights the weight column shows 1 and each score equals its count.
    tabulate({5, 3, 2});
    ASSERT_EQ(record.errorMessageId, 0);
    const std::string table = ParetoFrequencyText(record);
    const std::string expected[] = {
        "Row 1                   1         5         1         5         5     50.00     50.00\r\n",
        "Row 2                   2         3         1         3         8     30.00     80.00\r\n",
        "Row 3                   3         2         1         2        10     20.00    100.00\r\n",
        "Total                            10                  10\r\n",
    };
    // Each line is looked for separately, so a failure names the line and prints the whole table.
    // The closing line break proves that nothing follows the last column.
    for (const std::string& line : expected)
        EXPECT_NE(table.find(line), std::string::npos) << line << table;
    EXPECT_EQ(ParetoInterpret(record, pa::kFrequencyItem),
              "   This table shows the 3 counts entered in C.  The classes are sorted according to the counts, with "
              "the most frequently occurring class first.  The highest class is Row 1 with a count of 5, which "
              "represents 50.0% of the total.\r\n");
}

TEST_F(ParetoPanes, WeightedScoresNameTheTopScoreInTheirOwnFormat)
{
    // The scores are 5 x 1 = 5 and 2 x 4.5 = 9, so Row 2 leads despite its smaller count, with 9 /
    // 14 = 64.2857% of the total. The table rounds that to 64.29, while the chart's paragraph
    // keeps four decimals.
    tabulate({5, 2}, {1, 4.5});
    const std::string table = ParetoFrequencyText(record);
    EXPECT_NE(table.find("Row 2                   1         2       4.5         9         9     64.29     64.29\r\n"),
              std::string::npos)
        << table;
    EXPECT_NE(ParetoInterpret(record, pa::kChartItem).find("The highest class is Row 2 with a score of 9, which "
                                                           "represents 64.2857% of the total."),
              std::string::npos);
}

TEST_F(ParetoPanes, LongTableEndsWithDotsBeforeItsTotal)
{
    // Two thousand classes are enough to push the table past its length limit.
    tabulate(std::vector<double>(2000, 1.0));
    const std::string table = ParetoFrequencyText(record);
    // The 400 characters leave room for what is still written after the limit is reached, such as
    // the dots and the total.
    EXPECT_LT(table.size(), kParetoLongestTable + 400);
    const std::size_t dots = table.find("\r\n...\r\n");
    // This has to stop the test on failure, because the position found is where the next search
    // starts. Searching from there shows that the total comes after the dots.
    ASSERT_NE(dots, std::string::npos);
    EXPECT_NE(table.find("Total", dots), std::string::npos);
}

} // namespace
} // namespace quental::test
