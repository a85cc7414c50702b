#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/sample_statistics.h"
#include "kit/smoothing.h"
#include "records/missing_value.h"
#include "tests/support/csv_table.h"
#include "tests/support/test_support.h"

namespace orvan {
namespace {

using records::kMissing;

TEST(SmoothCurve, ThreePointsOnALineComeBackExactly)
{
    const std::vector<double> x = {3.0, 1.0, 2.0};
    const std::vector<double> y = {3.0, 1.0, 2.0};
    for (int method : {kRunningLines, kLowess, kRobustLowess}) {
        SCOPED_TRACE(method);
        const SmoothedCurve curve = SmoothCurve(x, y, method, 50);
        ASSERT_EQ(curve.x.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(curve.x[i], static_cast<double>(i + 1));
            EXPECT_NEAR(curve.y[i], curve.x[i], 1e-12);
        }
    }
}

TEST(SmoothCurve, RunningMeansOfThreeNeighboursAtSpanFiftyOnNinePoints)
{
    const std::vector<double> x = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<double> y = {2, 4, 9, 1, 0, 5, 7, 3, 6};
    EXPECT_EQ(SmoothingHalfWindow(50, 9), 1);
    const SmoothedCurve curve = SmoothCurve(x, y, kRunningMeans, 50);
    const std::vector<double> expected = {3.0, 5.0, 14.0 / 3, 10.0 / 3, 2.0, 4.0, 5.0, 16.0 / 3, 4.5};
    ASSERT_EQ(curve.y.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(curve.y[i], expected[i], 1e-12) << i;
}

// The two window rules by their arithmetic: s = span x m / 100 points, the half width (s - 1) / 2,
// both rounded down for the program's panes and up for the modules', at least 1.
TEST(SmoothCurve, HalfWindowsRoundTheCoveredPointsDownOrUp)
{
    struct Case {
        int span, m, down, up;
    };
    const Case cases[] = {
        {50, 10, 2, 2},  // s = 5 either way
        {50, 11, 2, 3},  // s = 5.5: 5 or 6 points
        {50, 9, 1, 2},   // s = 4.5: 4 or 5 points
        {34, 100, 16, 17}, // s = 34: (34 - 1) / 2 = 16.5
        {33, 100, 16, 16},
        {10, 5, 1, 1},   // s = 0.5: at least 1
        {99, 3, 1, 1},
        {1, 32767, 163, 164}, // s = 327.67: 327 or 328 points
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SmoothingHalfWindow(c.span, c.m), c.down) << c.span << " " << c.m;
        EXPECT_EQ(SmoothingHalfWindow(c.span, c.m, SmoothingWindow::CoveredRoundedUp), c.up) << c.span << " " << c.m;
    }
}

TEST(SmoothCurve, PairsWithAMissingValueAreLeftOutAndTooFewGiveNoCurve)
{
    const std::vector<double> x = {1, 2, kMissing, 4, 5};
    const std::vector<double> y = {1, kMissing, 3, 4, 5};
    const SmoothedCurve curve = SmoothCurve(x, y, kRunningMeans, 50);
    EXPECT_EQ(curve.x, (std::vector<double>{1, 4, 5}));
    EXPECT_TRUE(SmoothCurve(std::vector<double>{1, 2, 3}, std::vector<double>{1, kMissing, 3}, kLowess, 50).x.empty());
    EXPECT_TRUE(SmoothCurve(x, y, kNoSmoothing, 50).x.empty());
}

TEST(SmoothCurve, RobustPassGivesAWildPointNoWeight)
{
    // A line with a little noise, and one wild value at x = 15.
    std::vector<double> x, y;
    for (int i = 1; i <= 30; ++i) {
        x.push_back(i);
        y.push_back(2.0 * i + 1.0 + 1.5 * ((i % 3) - 1));
    }
    y[14] = 71.0;
    const SmoothedCurve plain = SmoothCurve(x, y, kLowess, 50);
    const SmoothedCurve robust = SmoothCurve(x, y, kRobustLowess, 50);
    ASSERT_EQ(robust.y.size(), 30u);
    EXPECT_GT(plain.y[14], 31.0 + 3.0);
    EXPECT_NEAR(robust.y[14], 31.0, 1.0);

    // Without weight, the wild value itself no longer matters to the robust pass.
    const std::vector<int> order = SortValues(x, false);
    const int q = 2 * SmoothingHalfWindow(50, 30) + 1;
    std::vector<double> residuals(30);
    LowessSmooth(x, y, order, q, 1, 0.0, residuals);
    const double scale = MedianOfValid(residuals);
    ASSERT_GE(residuals[14], 6.0 * scale);
    std::vector<double> tamed = y;
    tamed[14] = -1000.0;
    EXPECT_EQ(LowessSmooth(x, y, order, q, 2, scale, residuals).y, robust.y);
    EXPECT_EQ(LowessSmooth(x, tamed, order, q, 2, scale, residuals).y, robust.y);
}

TEST(SmoothCurve, EqualXOverAWholeNeighbourhoodGivesTheMeanOfTheirY)
{
    const std::vector<double> x = {5, 5, 5, 5, 5, 5};
    const std::vector<double> y = {1, 2, 3, 4, 5, 9};
    for (int method : {kLowess, kRobustLowess}) {
        SCOPED_TRACE(method);
        const SmoothedCurve curve = SmoothCurve(x, y, method, 99);
        ASSERT_EQ(curve.y.size(), 6u);
        EXPECT_DOUBLE_EQ(curve.y[0], 4.0);
    }
}

TEST(SmoothCurve, ANeighbourhoodWithoutRobustWeightFallsBackToItsDistanceFit)
{
    const std::vector<double> x = {1, 2, 4, 7, 8};
    const std::vector<double> y = {1, 3, 2, 5, 4};
    const std::vector<int> order = {0, 1, 2, 3, 4};
    std::vector<double> residuals(5, 1.0);
    const SmoothedCurve plain = LowessSmooth(x, y, order, 3, 0, 0.0, residuals);
    // Every residual is more than six scales: no point keeps a robustness weight.
    const SmoothedCurve robust = LowessSmooth(x, y, order, 3, 2, 0.1, residuals);
    EXPECT_EQ(robust.y, plain.y);
    for (double v : robust.y)
        EXPECT_TRUE(std::isfinite(v));
}

TEST(SmoothCurve, MedianOfValidSkipsMissingValues)
{
    EXPECT_EQ(MedianOfValid(std::vector<double>{4, kMissing, 1, 2}), 2.0);
    EXPECT_EQ(MedianOfValid(std::vector<double>{4, 1, 3, kMissing, 2}), 2.5);
    EXPECT_EQ(MedianOfValid(std::vector<double>{kMissing, kMissing}), kMissing);
}

// Each running line is the least-squares line of its window, fitted afresh here.
TEST(SmoothCurve, RunningLinesAreTheLeastSquaresLineOfEachWindowOfFaithful)
{
    std::ifstream in(orvan::test::sharedFile("data/faithful.csv"));
    ASSERT_TRUE(in);
    std::vector<double> x, y;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::string a, b;
        std::getline(fields, a, ',');
        std::getline(fields, b, ',');
        x.push_back(std::stod(a));
        y.push_back(std::stod(b));
    }
    ASSERT_EQ(x.size(), 272u);
    const std::vector<int> order = SortValues(x, false);
    for (int span : {10, 50, 90}) {
        SCOPED_TRACE(span);
        const int half = SmoothingHalfWindow(span, 272);
        const SmoothedCurve curve = SmoothCurve(x, y, kRunningLines, span);
        ASSERT_EQ(curve.y.size(), 272u);
        for (int i = 0; i < 272; ++i) {
            const int lo = std::max(0, i - half), hi = std::min(271, i + half);
            double mx = 0, my = 0;
            for (int k = lo; k <= hi; ++k) {
                mx += x[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
                my += y[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
            }
            mx /= hi - lo + 1;
            my /= hi - lo + 1;
            double sxx = 0, sxy = 0;
            for (int k = lo; k <= hi; ++k) {
                const double dx = x[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])] - mx;
                sxx += dx * dx;
                sxy += dx * (y[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])] - my);
            }
            const double xi = x[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
            ASSERT_NEAR(curve.y[static_cast<std::size_t>(i)], my + sxy / sxx * (xi - mx), 1e-9) << i;
        }
    }
}

std::vector<std::vector<double>> readColumns(const std::filesystem::path& file, std::size_t count)
{
    std::vector<std::vector<double>> columns(count);
    for (const std::vector<std::string>& row : orvan::test::readCsv(file).rows)
        for (std::size_t k = 0; k < count; ++k)
            columns[k].push_back(orvan::test::csvNumber(row.at(k)));
    return columns;
}

// Locally weighted regression against R's lowess (no interpolation between points, f = 50 of
// the 98 years: the neighbourhood of span 50), plain and with one robustness pass.
TEST(SmoothCurve, LowessOfLakeHuronAgreesWithR)
{
    const auto data = readColumns(orvan::test::sharedFile("data/LakeHuron.csv"), 2);
    const auto reference = readColumns(orvan::test::testDataDir() / "scatterplots/lakehuron_lowess.csv", 3);
    ASSERT_EQ(data[0].size(), 98u);
    ASSERT_EQ(reference[0].size(), 98u);
    for (const auto& [method, column] : {std::pair{kLowess, 1}, std::pair{kRobustLowess, 2}}) {
        SCOPED_TRACE(method);
        const SmoothedCurve curve = SmoothCurve(data[0], data[1], method, 50);
        ASSERT_EQ(curve.y.size(), 98u);
        for (std::size_t i = 0; i < 98; ++i) {
            EXPECT_EQ(curve.x[i], reference[0][i]);
            EXPECT_NEAR(curve.y[i], reference[static_cast<std::size_t>(column)][i], 1e-9) << i;
        }
    }
}

// A long column's curve is fitted at fewer points and joined by lines between them: drawn, it
// stays within a pixel of the curve fitted at every point. The tallest plot the tests draw is
// 480 pixels high and spans at least the range of y, so a pixel is at least that range / 480.
TEST(SmoothCurve, LongColumnsStayWithinAPixelOfTheCurveFittedAtEveryPoint)
{
    // Skewed x with runs of equal values, a curve with noise and a few wild values.
    std::vector<double> x, y;
    unsigned state = 2024;
    auto uniform = [&] {
        state = state * 1103515245u + 12345u;
        return ((state >> 8) & 0xFFFF) / 65536.0;
    };
    for (int i = 0; i < 6000; ++i) {
        const double u = uniform();
        x.push_back(std::round(std::exp(7.0 * u) * 10.0) / 10.0);
        y.push_back(std::sin(5.0 * u) * 20.0 + uniform() * 8.0 + (i % 500 == 0 ? 60.0 : 0.0));
    }
    x[17] = kMissing;
    y[29] = kMissing;
    double low = y[0], high = y[0];
    for (double v : y)
        if (v != kMissing) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    const double pixel = (high - low) / 480.0;
    for (int method : {kLowess, kRobustLowess})
        for (int span : {5, 50, 99}) {
            SCOPED_TRACE(testing::Message() << "method " << method << ", span " << span);
            const SmoothedCurve drawn = SmoothCurve(x, y, method, span);
            const SmoothedCurve exact = SmoothCurve(x, y, method, span, LowessFitting::AtEveryPoint);
            ASSERT_EQ(drawn.x, exact.x);
            ASSERT_EQ(drawn.y.size(), 5998u);
            double worst = 0.0;
            for (std::size_t i = 0; i < exact.y.size(); ++i)
                worst = std::max(worst, std::fabs(drawn.y[i] - exact.y[i]));
            EXPECT_LT(worst, pixel / 2.0);
        }
}

// A long column against R's lowess fitted at every point (delta = 0): the 2820 monthly sunspot
// numbers by month and by year (runs of twelve equal x), plain and robust. Fitted at every point
// the curve is R's to eight digits (its sums are taken in another order, about x near 1800); as
// drawn it stays within half a pixel of it on a plot 480 pixels high.
TEST(SmoothCurve, LowessOfALongColumnAgreesWithR)
{
    const auto columns = readColumns(orvan::test::testDataDir() / "scatterplots/sunspots_lowess.csv", 11);
    ASSERT_EQ(columns[0].size(), 2820u);
    const std::vector<double>& y = columns[2];
    const double pixel = (*std::max_element(y.begin(), y.end()) - *std::min_element(y.begin(), y.end())) / 480.0;
    std::size_t column = 3;
    for (std::size_t x : {0u, 1u})
        for (int span : {50, 99})
            for (int method : {kLowess, kRobustLowess}) {
                SCOPED_TRACE(testing::Message() << "x " << x << ", span " << span << ", method " << method);
                const std::vector<double>& reference = columns[column++];
                const SmoothedCurve exact = SmoothCurve(columns[x], y, method, span, LowessFitting::AtEveryPoint);
                const SmoothedCurve drawn = SmoothCurve(columns[x], y, method, span);
                ASSERT_EQ(exact.y.size(), 2820u);
                ASSERT_EQ(drawn.x, exact.x);
                for (std::size_t i = 0; i < 2820; ++i) {
                    ASSERT_EQ(exact.x[i], columns[x][i]);
                    ASSERT_NEAR(exact.y[i], reference[i], 1e-8 * std::fabs(reference[i])) << i;
                    ASSERT_NEAR(drawn.y[i], reference[i], pixel / 2.0) << i;
                }
            }
}

} // namespace
} // namespace orvan
