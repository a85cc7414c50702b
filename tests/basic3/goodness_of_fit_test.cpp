// The chi-square goodness-of-fit table: class choice, counting, and merging to expected
// counts of 5, with censored values kept in the outer rows.

#include <gtest/gtest.h>

#include <cmath>

#include "modules/basic3/goodness_of_fit.h"

namespace {

using tervale::FitKind;

TEST(GoodnessOfFit, ClassesMergeUntilEachRowExpectsFive)
{
    std::vector<double> values;
    for (int i = 1; i <= 40; ++i)
        values.push_back(i);
    const tervale::FitParameters uniform = {1, 40, 0, 0};
    const auto test = tervale::GoodnessOfFitChiSquare(FitKind::Uniform, uniform, values, {}, {8, 0, 40});
    // First row: up to 10 (classes 0 and 1); rows of one class each up to 35; the last class
    // leaves less than 5 expected above it and joins the "above" row.
    ASSERT_EQ(test.rows.size(), 7u);
    EXPECT_FALSE(test.rows.front().lower);
    EXPECT_EQ(*test.rows.front().upper, 10);
    EXPECT_EQ(test.rows.front().observed, 10);
    EXPECT_NEAR(test.rows.front().expected, 40 * 9.0 / 39, 1e-12);
    EXPECT_EQ(*test.rows[1].lower, 10);
    EXPECT_EQ(*test.rows[5].upper, 35);
    EXPECT_EQ(*test.rows.back().lower, 35);
    EXPECT_FALSE(test.rows.back().upper);
    EXPECT_EQ(test.rows.back().observed, 5);
    EXPECT_EQ(test.degreesOfFreedom, 4);
    const double e = 40 * 5.0 / 39;
    const double first = (10 - 40 * 9.0 / 39) * (10 - 40 * 9.0 / 39) / (40 * 9.0 / 39);
    ASSERT_TRUE(test.chiSquare);
    EXPECT_NEAR(*test.chiSquare, first + 6 * (5 - e) * (5 - e) / e, 1e-12);
}

TEST(GoodnessOfFit, CensoredValuesStayInTheOuterRows)
{
    std::vector<double> values, codes;
    for (int i = 0; i < 60; ++i) {
        values.push_back(50 + 10 * std::sin(i * 1.7));
        codes.push_back(values.back() < 42 ? -1 : values.back() > 58 ? 1 : 0);
    }
    const tervale::FitParameters normal = {50, 7, 0, 0};
    const auto test = tervale::GoodnessOfFitChiSquare(FitKind::Normal, normal, values, codes, {10, 35, 65});
    ASSERT_GE(test.rows.size(), 2u);
    int left = 0, right = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        left += codes[i] < 0;
        right += codes[i] > 0;
    }
    EXPECT_GE(*test.rows.front().upper, 42);
    EXPECT_LE(*test.rows.back().lower, 58);
    int total = 0;
    for (const auto& row : test.rows)
        total += row.observed;
    EXPECT_EQ(total, 60);
    EXPECT_GE(test.rows.front().observed, left);
    EXPECT_GE(test.rows.back().observed, right);
}

TEST(GoodnessOfFit, TooFewValuesOrDegreesOfFreedom)
{
    std::vector<double> values(29, 1.0);
    values.back() = 2;
    EXPECT_FALSE(tervale::GoodnessOfFitChiSquare(FitKind::Normal, {1, 1, 0, 0}, values, {}, {5, 0, 3}).enoughValues);
    // 30 values in 3 rows leave no degree of freedom for a two-parameter fit.
    std::vector<double> thirty;
    for (int i = 0; i < 30; ++i)
        thirty.push_back(i % 3);
    const auto test = tervale::GoodnessOfFitChiSquare(FitKind::Normal, {1, 0.8, 0, 0}, thirty, {}, {3, -0.5, 2.5});
    EXPECT_TRUE(test.enoughValues);
    EXPECT_LE(test.degreesOfFreedom, 0);
    EXPECT_FALSE(test.chiSquare);
}

TEST(GoodnessOfFit, ClassesAreOpenOnTheLeftAndKeepTheUpperLimit)
{
    // 3.7 lies above 0.1 + 3 ((3.7 - 0.1) / 3) by rounding; it still belongs to the last class.
    const std::vector<double> values = {0.1, 1.3, 1.30001, 3.7, 3.8};
    const auto counted = tervale::TabulateClasses(values, 0.1, 3.7, 3);
    EXPECT_EQ(counted.below, 1);
    EXPECT_EQ(counted.above, 1);
    EXPECT_EQ(counted.counts, (std::vector<int>{1, 1, 1}));
}

TEST(GoodnessOfFit, DiscreteClassesAreCentredOnWholeNumbers)
{
    const std::vector<double> counts = {0, 2, 3, 3, 7};
    const auto poisson = tervale::ChooseFitClasses(FitKind::Poisson, counts, {3, 0, 0, 0});
    EXPECT_EQ(poisson.count, 8);
    EXPECT_EQ(poisson.lower, -0.5);
    EXPECT_EQ(poisson.upper, 7.5);
    const auto normal = tervale::ChooseFitClasses(FitKind::Normal, std::vector<double>(30, 1.0), {1, 1, 0, 0});
    EXPECT_EQ(normal.count, 6);  // ceil(3.322 log10 30 + 1)
}

} // namespace
