// Product-limit and actuarial life tables and the group comparisons against R (survfit,
// survdiff, and the Gehan and Cutler-Ederer formulas in R).

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "modules/basic3/life_groups.h"
#include "modules/basic3/life_intervals_analysis.h"
#include "modules/basic3/life_tables.h"
#include "tests/basic3/tervale_test_data.h"

namespace {

using tervale::LifeRows;
using tervale::test::Ordered;

// The groups of a reference case by month, in month order: Wind without censoring, Ozone with
// the values above 80 withdrawn.
std::map<int, LifeRows> MonthGroups(const std::string& name)
{
    const auto air = tervale::test::ReadCsvColumns("shared/data/airquality.csv");
    const auto month = tervale::test::Numbers(air.at("Month"));
    const bool wind = name == "Wind";
    const auto values = tervale::test::Numbers(air.at(wind ? "Wind" : "Ozone"));
    std::map<int, std::pair<std::vector<double>, std::vector<bool>>> columns;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (std::isnan(values[i]))
            continue;
        columns[static_cast<int>(month[i])].first.push_back(values[i]);
        columns[static_cast<int>(month[i])].second.push_back(!wind && values[i] > 80);
    }
    std::map<int, LifeRows> groups;
    for (const auto& [m, column] : columns)
        groups[m] = Ordered(column.first, column.second);
    return groups;
}

TEST(ProductLimit, EstimatesMatchSurvfitAtEveryFailureTime)
{
    auto reference = tervale::test::ReadCsvColumns("tervale/product_limit.csv");
    std::map<std::string, std::map<int, tervale::ProductLimitTable>> tables;
    std::map<std::string, std::map<int, LifeRows>> groups;
    for (const std::string name : {"Wind", "Ozone>80"}) {
        groups[name] = MonthGroups(name);
        for (const auto& [m, rows] : groups[name])
            tables[name][m] = tervale::ComputeProductLimit(rows);
    }
    std::size_t checked = 0;
    for (std::size_t k = 0; k < reference["case"].size(); ++k) {
        const std::string name = reference["case"][k];
        const int month = std::stoi(reference["group"][k]);
        const double time = std::stod(reference["time"][k]);
        const LifeRows& rows = groups[name][month];
        const auto& table = tables[name][month];
        for (std::size_t j = 0; j < rows.times.size(); ++j) {
            if (rows.times[j] != time || rows.censored[j])
                continue;
            // Every row of the run carries the estimate after it; the run's last failure shows it.
            EXPECT_NEAR(table.rows[j].survival, std::stod(reference["surv"][k]), 1e-13) << name << month << " " << time;
            // R leaves the error of S = 0 undefined; Greenwood's sum gives 0 there.
            const double se = reference["se"][k] == "NaN" ? 0.0 : std::stod(reference["se"][k]);
            EXPECT_NEAR(table.rows[j].standardError, se, 1e-13) << name << month << " " << time;
            EXPECT_EQ(table.rows[j].showsEstimate, j + 1 == rows.times.size() || rows.censored[j + 1] || rows.times[j + 1] != time);
            ++checked;
        }
    }
    EXPECT_GT(checked, reference["case"].size());
}

TEST(ProductLimit, MeanSurvivalTimeAndItsErrorMatchSurvfit)
{
    // With the last row a failure, the error carries the factor d / (d - 1), which makes it the
    // usual standard error of the mean when nothing is withdrawn; survfit leaves it out.
    auto reference = tervale::test::ReadCsvColumns("tervale/product_limit_means.csv");
    for (std::size_t k = 0; k < reference["case"].size(); ++k) {
        const auto groups = MonthGroups(reference["case"][k]);
        const LifeRows& rows = groups.at(std::stoi(reference["group"][k]));
        const auto table = tervale::ComputeProductLimit(rows);
        const double d = std::stod(reference["failures"][k]);
        const double factor = rows.censored.back() ? 1 : std::sqrt(d / (d - 1));
        EXPECT_NEAR(table.mean, std::stod(reference["mean"][k]), 1e-12 * table.mean) << k;
        EXPECT_NEAR(table.meanError, factor * std::stod(reference["se"][k]), 1e-12 * table.meanError) << k;
    }
}

TEST(ProductLimit, TiesSingleRowsAndAWithdrawnLastRow)
{
    // Three failures at 4 among the eight rows at risk: one step to 5/8 of the previous survival.
    const LifeRows tied = Ordered({1, 2, 4, 4, 4, 5, 6, 7, 8, 9}, std::vector<bool>(10, false));
    const auto table = tervale::ComputeProductLimit(tied);
    for (int j = 2; j <= 4; ++j) {
        EXPECT_NEAR(table.rows[j].survival, 0.8 * 5 / 8, 1e-15);
        EXPECT_EQ(table.rows[j].showsEstimate, j == 4);
    }
    EXPECT_EQ(table.rows.front().remaining, 9);
    EXPECT_EQ(table.rows.back().remaining, 0);
    EXPECT_FALSE(table.rows.back().cumulativeHazard.has_value());

    // A failure and a withdrawal at one time: the failure shows the estimate, and the mean's
    // error still counts that failure.
    const LifeRows mixed = Ordered({3, 5, 5, 8}, {false, true, false, false});
    const auto both = tervale::ComputeProductLimit(mixed);
    EXPECT_FALSE(mixed.censored[1]);
    EXPECT_TRUE(both.rows[1].showsEstimate);
    EXPECT_FALSE(both.rows[2].showsEstimate);
    EXPECT_NEAR(both.rows[2].survival, 0.75 * 2.0 / 3.0, 1e-15);
    // Areas beyond 3 and 5: 0.75 * 2 + 0.5 * 3 = 3 and 1.5; terms A^2 d / (n (n - d)).
    EXPECT_NEAR(both.mean, 3 + 3, 1e-13);
    EXPECT_NEAR(both.meanError, std::sqrt(3.0 / 2.0 * (9.0 / 12.0 + 2.25 / 6.0)), 1e-13);

    // A withdrawn last row extends the mean to its time, without the d / (d - 1) factor.
    const auto withdrawn = tervale::ComputeProductLimit(Ordered({2, 4, 10}, {false, false, true}));
    EXPECT_NEAR(withdrawn.mean, 2 + 2.0 / 3.0 * 2 + 1.0 / 3.0 * 6, 1e-13);
    const double a1 = 2.0 / 3.0 * 2 + 1.0 / 3.0 * 6, a2 = 1.0 / 3.0 * 6;
    EXPECT_NEAR(withdrawn.meanError, std::sqrt(a1 * a1 / 6 + a2 * a2 / 2), 1e-13);

    // A group of one row: S = 0, error 0, no hazard, mean its time.
    const auto one = tervale::ComputeProductLimit({{7}, {false}});
    EXPECT_EQ(one.rows[0].survival, 0);
    EXPECT_EQ(one.rows[0].standardError, 0);
    EXPECT_FALSE(one.rows[0].cumulativeHazard);
    EXPECT_EQ(one.mean, 7);
    EXPECT_EQ(one.meanError, 0);
}

TEST(ProductLimit, PercentilesInterpolateTheDensityBetweenNeighbouringLevels)
{
    const LifeRows rows = Ordered({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, std::vector<bool>(10, false));
    const auto table = tervale::ComputeProductLimit(rows);
    // S reaches 0.5 at 5; the points 0.05 beyond are S = 0.6 at 4 and S = 0.4 at 6.
    const auto median = tervale::LifeTimesPercentile(rows, table, 50);
    ASSERT_TRUE(median.estimate && median.standardError);
    EXPECT_EQ(*median.estimate, 5);
    EXPECT_NEAR(*median.standardError, table.rows[4].standardError / ((0.6 - 0.4) / (6 - 4)), 1e-14);
    // Beyond 95 % there is no level 0.05 above: an estimate without an error.
    const auto high = tervale::LifeTimesPercentile(rows, table, 97);
    EXPECT_EQ(*high.estimate, 1);
    EXPECT_FALSE(high.standardError);
    // Below the last survival there is no estimate.
    const LifeRows censored = Ordered({1, 2, 3}, {false, false, true});
    EXPECT_FALSE(tervale::LifeTimesPercentile(censored, tervale::ComputeProductLimit(censored), 10).estimate);
}

// Where the survival meets a level exactly (15 of ToothGrowth's 30 OJ lengths failed: S = 0.5),
// it reaches that level, however the product of the rounded ratios lands beside it: the
// estimates and errors of the percentages whose levels S meets, as whole numbers decide them
// (tests/data/tervale/life_times_percentiles.R).
TEST(ProductLimit, ASurvivalEqualToALevelReachesIt)
{
    const auto tooth = tervale::test::ReadCsvColumns("shared/data/ToothGrowth.csv");
    const std::vector<double> length = tervale::test::Numbers(tooth.at("len"));
    std::vector<double> oj;
    for (std::size_t i = 0; i < length.size(); ++i)
        if (tooth.at("supp")[i] == "OJ")
            oj.push_back(length[i]);
    ASSERT_EQ(oj.size(), 30u);
    const LifeRows rows = Ordered(oj, std::vector<bool>(oj.size(), false));
    const auto table = tervale::ComputeProductLimit(rows);
    const auto reference = tervale::test::ReadCsvColumns("tervale/life_times_percentiles.csv");
    ASSERT_EQ(reference.at("percent").size(), 6u);
    for (std::size_t k = 0; k < reference.at("percent").size(); ++k) {
        const double percent = std::stod(reference.at("percent")[k]);
        const auto found = tervale::LifeTimesPercentile(rows, table, percent);
        ASSERT_TRUE(found.estimate && found.standardError) << percent;
        EXPECT_EQ(*found.estimate, std::stod(reference.at("estimate")[k])) << percent;
        tervale::test::ExpectRelative(*found.standardError, reference.at("error")[k], 1e-12,
                                      "error at " + reference.at("percent")[k]);
    }
}

TEST(LifeGroups, GroupsFollowTheirValuesAndLeaveOutIncompleteRows)
{
    const double m = tervale::kMissingValue;
    const std::vector<double> times = {5, 6, 7, 8, m, 9};
    const auto numeric = tervale::GroupByNumber(times, {}, std::vector<double>{2, 1, 2, 1.5, 1, m});
    EXPECT_EQ(numeric.labels, (std::vector<std::string>{"1", "1.5", "2"}));
    EXPECT_EQ(numeric.groupOf, (std::vector<int>{2, 0, 2, 1, -1, -1}));
    // A row without a censoring code is left out too.
    const auto text = tervale::GroupByText(times, std::vector<double>{0, 1, m, 0, 0, 0},
        std::vector<std::string>{"b", "a", "b", "  ", "a", "c"});
    EXPECT_EQ(text.labels, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(text.groupOf, (std::vector<int>{1, 0, -1, -1, -1, 2}));
    const auto single = tervale::SingleGroup(times, {});
    EXPECT_EQ(single.labels, (std::vector<std::string>{"1"}));
    EXPECT_EQ(single.groupOf, (std::vector<int>{0, 0, 0, 0, -1, 0}));
}

TEST(GroupComparison, LogrankAndWilcoxonMatchR)
{
    auto reference = tervale::test::ReadCsvColumns("tervale/group_comparisons.csv");
    for (std::size_t k = 0; k < reference["case"].size(); ++k) {
        std::vector<LifeRows> groups;
        for (auto& [m, rows] : MonthGroups(reference["case"][k]))
            groups.push_back(rows);
        const auto test = tervale::CompareSurvivalCurves(groups);
        ASSERT_TRUE(test.logrankChiSquare && test.wilcoxonChiSquare);
        EXPECT_EQ(test.degreesOfFreedom, 4);
        const auto near = [](double value, const std::string& text) {
            EXPECT_NEAR(value, std::stod(text), 1e-11 * std::stod(text)) << text;
        };
        near(*test.logrankChiSquare, reference["logrank"][k]);
        near(*test.logrankP, reference["logrankP"][k]);
        near(*test.wilcoxonChiSquare, reference["wilcoxon"][k]);
        near(*test.wilcoxonP, reference["wilcoxonP"][k]);
    }
}

TEST(GroupComparison, SingularCovarianceLeavesTheStatisticsMissing)
{
    // The first group is withdrawn before any failure: its score and variance are 0.
    const std::vector<LifeRows> groups = {{{1, 2}, {true, true}}, {{3, 4, 5}, {false, false, false}}};
    const auto test = tervale::CompareSurvivalCurves(groups);
    EXPECT_FALSE(test.logrankChiSquare);
    EXPECT_FALSE(test.logrankP);
    EXPECT_FALSE(test.wilcoxonChiSquare);
    EXPECT_FALSE(test.wilcoxonP);
}

TEST(ActuarialTable, MatchesTheCutlerEdererFormulas)
{
    auto reference = tervale::test::ReadCsvColumns("tervale/actuarial.csv");
    const double widths[] = {10, 10, 10}, failures[] = {5, 3, 2}, withdrawn[] = {2, 1, 0};
    const auto table = tervale::ComputeActuarialTable(widths, failures, withdrawn);
    ASSERT_EQ(table.size(), 3u);
    const auto near = [](std::optional<double> value, const std::string& text) {
        ASSERT_TRUE(value) << text;
        EXPECT_NEAR(*value, std::stod(text), 1e-14) << text;
    };
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(table[j].lower, 10.0 * static_cast<double>(j));
        EXPECT_EQ(table[j].entering, std::stod(reference["entering"][j]));
        near(table[j].atRisk, reference["atrisk"][j]);
        near(table[j].survival, reference["surv"][j]);
        near(table[j].survivalError, reference["se.surv"][j]);
        near(table[j].hazard, reference["hazard"][j]);
        near(table[j].hazardError, reference["se.hazard"][j]);
        near(table[j].density, reference["pdf"][j]);
        near(table[j].densityError, reference["se.pdf"][j]);
    }
    // The median lies in the second interval: 10 + (0.583333 - 0.5) / f.
    const auto median = tervale::LifeIntervalsPercentile(table, 50);
    ASSERT_TRUE(median.estimate);
    EXPECT_NEAR(*median.estimate, 10 + (7.0 / 12 - 0.5) / (7.0 / 12 * 3 / 5.5 / 10), 1e-12);
    EXPECT_NEAR(*median.standardError, 1 / (2 * (7.0 / 12 * 3 / 5.5 / 10) * std::sqrt(5.5)), 1e-12);
}

TEST(ActuarialTable, IntervalsNobodyEntersAreBlank)
{
    const double widths[] = {5, 5, 5}, failures[] = {2, 0, 0}, withdrawn[] = {1, 0, 0};
    const auto table = tervale::ComputeActuarialTable(widths, failures, withdrawn);
    ASSERT_TRUE(table[1].survival);
    EXPECT_NEAR(*table[1].survival, 1 - 2 / 2.5, 1e-15);
    EXPECT_FALSE(table[1].hazard);
    EXPECT_FALSE(table[1].density);
    EXPECT_FALSE(table[2].survival);
    EXPECT_FALSE(table[2].survivalError);
}

// The record keeps counts as 32-bit whole numbers: counts up to their sum's limit are taken and
// summed exactly, and counts past it, alone or added up over intervals and groups, are refused.
TEST(LifeIntervals, CountsTheRecordCannotHoldAreRefused)
{
    constexpr double most = 2147483647.0;
    const std::vector<double> widths = {1, 1};
    struct Case {
        const char* what;
        std::vector<std::vector<double>> failures, withdrawn;
        int error;
    };
    const Case cases[] = {
        {"the most items", {{most - 600, 553}}, {{0, 47}}, 0},
        {"a count past the most", {{3e9, 1}}, {{0, 0}}, 1105},
        {"the intervals' sum past the most", {{most - 600, 554}}, {{0, 47}}, 1105},
        {"the groups' sum past the most", {{1.5e9, 0}, {1.5e9, 0}}, {{0, 0}, {0, 0}}, 1105},
        {"a count past any double's whole numbers", {{1e300, 1}}, {{0, 0}}, 1105},
    };
    for (const Case& c : cases) {
        std::vector<std::span<const double>> failures(c.failures.begin(), c.failures.end());
        std::vector<std::span<const double>> withdrawn(c.withdrawn.begin(), c.withdrawn.end());
        const auto result = tervale::AnalyseLifeIntervals(widths, failures, withdrawn, {});
        EXPECT_EQ(result.error, c.error) << c.what;
        if (c.error == 0) {
            ASSERT_EQ(result.groups.size(), 1u) << c.what;
            EXPECT_EQ(result.groups[0].failures, 2147483600) << c.what;
            EXPECT_EQ(result.groups[0].withdrawn, 47) << c.what;
            EXPECT_EQ(result.groups[0].table.front().entering, most) << c.what;
        }
    }
}

} // namespace
