// The twenty summary statistics and the sort index they share through the analysis record.

#include <gtest/gtest.h>

#include <vector>

#include "modules/framework/module_context.h"
#include "modules/framework/statistics.h"
#include "records/analysis_record.h"
#include "records/missing_value.h"

namespace modframework {
namespace {

constexpr double M = records::kMissing;

// A record without panes to refresh, so its view update does nothing.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// A record filed under a slot of the module's table for the test's lifetime.
class StatisticsTest : public ::testing::Test {
protected:
    static constexpr int kSlot = 5;
    // The table gets the address of a fixture member, so TearDown must clear the slot before the
    // record is destroyed.
    void SetUp() override { fileRecord(kSlot, &record_, nullptr); }
    void TearDown() override { fileRecord(kSlot, nullptr, nullptr); }

    StatisticResults compute(const std::vector<double>& values)
    {
        // A set flag tells the statistics to reuse the record's sort index. Without this reset,
        // the second call in a test would read its values through the order of the first call's.
        record_.sortedFlag = 0;
        StatisticFlags flags;
        flags.fill(1);
        StatisticResults results{};
        ComputeSummaryStatistics(values, flags, results, kSlot);
        return results;
    }

    Record record_;
};

TEST_F(StatisticsTest, OrderStatisticsModeAndMoments)
{
    struct Case {
        std::vector<double> values;
        double count, median, lower, upper, mode;
    };
    // The quartiles here fit one rule. If n/4 is whole, that ranked value and the next are
    // averaged: 1, 2, 3, 4 gives (1 + 2) / 2 = 1.5. Otherwise the rank is rounded up: five values
    // give 1.25, so the second, and 3.75, so the fourth. The mode is missing when several values
    // tie for most frequent, as 5 and 1 do in the last case.
    const Case cases[] = {
        {{1, 2, 2, M}, 3, 2, 1, 2, 2}, {{4, 1, 3, 2}, 4, 2.5, 1.5, 3.5, M}, {{1, 2, 3, 4, 5}, 5, 3, 2, 4, M},
        {{7}, 1, 7, 7, 7, 7},          {{M, 5, 5, 1, 1, 9}, 5, 5, 1, 5, M},
    };
    for (const Case& c : cases) {
        const StatisticResults r = compute(c.values);
        EXPECT_EQ(r[kCount], c.count);
        EXPECT_EQ(r[kMedian], c.median);
        EXPECT_EQ(r[kLowerQuartile], c.lower);
        EXPECT_EQ(r[kUpperQuartile], c.upper);
        EXPECT_EQ(r[kInterquartileRange], c.upper - c.lower);
        EXPECT_EQ(r[kMode], c.mode) << c.values.size() << " values";
    }

    const StatisticResults three = compute({1, 2, 2, M});
    EXPECT_DOUBLE_EQ(three[kAverage], 5.0 / 3);
    EXPECT_EQ(three[kSum], 5);
    EXPECT_EQ(three[kKurtosis], M) << "kurtosis needs four values";

    // With one value the spread is 0 rather than missing, while skewness and kurtosis are missing.
    const StatisticResults single = compute({7});
    EXPECT_EQ(single[kVariance], 0);
    EXPECT_EQ(single[kStandardDeviation], 0);
    EXPECT_EQ(single[kCoefficientOfVariation], 0);
    EXPECT_EQ(single[kSkewness], M);
    EXPECT_EQ(single[kKurtosis], M);
    EXPECT_DOUBLE_EQ(single[kGeometricMean], 7);
}

TEST_F(StatisticsTest, UndefinedResultsStayMissing)
{
    EXPECT_EQ(compute({2, 0, 8})[kGeometricMean], M) << "a value not above 0";
    const StatisticResults none = compute({M, M});
    EXPECT_EQ(none[kCount], 0);
    // The count comes before the average in the enumeration, so the loop leaves it out. The sum is
    // skipped because it is 0, not missing, when there are no values.
    for (int k = kAverage; k < kStatisticCount; ++k) {
        if (k != kSum) {
            EXPECT_EQ(none[static_cast<std::size_t>(k)], M) << StatisticName(k);
        }
    }
    EXPECT_EQ(none[kSum], 0) << "the sum of no values";
    // Only what is asked for is computed.
    StatisticFlags flags{};
    flags[kMaximum] = 1;
    // The results start at 0, so the missing values expected below must have been written by the
    // call for the statistics not asked for.
    StatisticResults results{};
    ComputeSummaryStatistics(std::vector<double>{3, 9}, flags, results, kSlot);
    EXPECT_EQ(results[kMaximum], 9);
    EXPECT_EQ(results[kAverage], M);
    EXPECT_EQ(results[kMedian], M);
}

TEST_F(StatisticsTest, TheSortIndexKeepsRowOrderAmongEqualValuesAndIsReused)
{
    ASSERT_EQ(SortValues(std::vector<double>{3, 1, 3, M, 0}, kSlot, 1), 1);
    // The smallest value, 0, is in row 4 and 1 is in row 1; the two 3s follow as rows 0 and 2, and
    // the missing row 3 closes the index.
    EXPECT_EQ(record_.sortIndex, (std::vector<std::int32_t>{4, 1, 0, 2, 3})) << "rows from 0, missing last";
    EXPECT_EQ(record_.sortedFlag, 1);

    // The statistics sort into the record when its flag is clear, and leave the index valid.
    record_.sortedFlag = 0;
    StatisticFlags flags{};
    flags[kLowerQuartile] = 1;
    StatisticResults results{};
    ComputeSummaryStatistics(std::vector<double>{40, 10, 30, 20}, flags, results, kSlot);
    // In order the values are 10, 20, 30, 40; 4/4 = 1 is whole, so the quartile is (10 + 20) / 2.
    EXPECT_EQ(results[kLowerQuartile], 15);
    EXPECT_EQ(record_.sortIndex, (std::vector<std::int32_t>{1, 3, 2, 0}));
    EXPECT_EQ(record_.sortedFlag, 1);
}

} // namespace
} // namespace modframework
