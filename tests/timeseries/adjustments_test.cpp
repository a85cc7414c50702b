// The adjustments before every time-series analysis, against R, each undone value by value back
// to the data; the refusals of each step, and a failing step that leaves the later ones running.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/timeseries/adjustments.h"
#include "modules/timeseries/series_preparation.h"
#include "tests/timeseries/time_series_plugin.h"

namespace sevorn::test {
namespace {

// Drives the adjustment steps through ApplyAdjustment and checks the values against reference
// columns from R or small series worked by hand. Each run fills an AdjustmentState, and the
// inverse needs that same state together with the same settings. Differencing is undone first and
// over a whole series by UndoDifferencing; the other adjustments are then taken back one value at
// a time by InvertAdjustments, which also needs the row. Refusals show as a false return from a
// single step, while PrepareSeriesValues shows how the whole chain carries on after one.
constexpr double M = kMissing;

// Takes the series by value, so the caller's data stays intact for the comparison after undoing.
// All steps run in index order on one state, and a step whose setting is left at its default must
// succeed too.
std::vector<double> adjustedBy(std::vector<double> x, const AdjustmentSettings& settings, AdjustmentState& state)
{
    for (int step = 0; step < kAdjustmentSteps; ++step)
        EXPECT_TRUE(ApplyAdjustment(x, step, 0, settings, state)) << "step " << step;
    return x;
}

// Differencing is left out here because its inverse needs neighbouring values and cannot work on
// one value alone.
TEST(Adjustments, EachStepIsRsAndIsUndoneBackToTheData)
{
    const std::vector<double> nile = sharedColumn("data/Nile.csv", "flow");
    const std::vector<double> air = sharedColumn("data/AirPassengers.csv", "passengers");
    auto nileR = referenceColumns("nile_adjustments.csv");
    auto airR = referenceColumns("air_adjustments.csv");
    const AdjustmentSettings years{.startIndex = 1871};
    const AdjustmentSettings months{.season = 12};
    // The data members refer to the vectors above, which must outlive the cases.
    struct Case {
        const std::vector<double>& data;
        AdjustmentSettings settings;
        const std::vector<double>& expected;
        double relative;
    };
    // The settings come in by value, so each case changes its own copy and the shared bases stay
    // as they are.
    const auto with = [](AdjustmentSettings s, auto change) {
        change(s);
        return s;
    };
    // The tolerances are relative. Fitted trends get 1e-9 or 1e-7, while transformations of single
    // values are held to 1e-12 or tighter.
    const Case cases[] = {
        {nile, with(years, [](auto& s) { s.trendAdjust = 1; }), nileR["linear"], 1e-9},
        {nile, with(years, [](auto& s) { s.trendAdjust = 2; }), nileR["quadratic"], 1e-7},
        {nile, with(years, [](auto& s) { s.trendAdjust = 3; }), nileR["exponential"], 1e-9},
        {nile, with(years, [](auto& s) { s.trendAdjust = 4; }), nileR["scurve"], 1e-7},
        {nile, with(years, [](auto& s) { s.inflationRate = 5; }), nileR["inflation_end"], 1e-13},
        {nile, with(years, [](auto& s) { s.inflationRate = 5, s.inflationTiming = 1; }), nileR["inflation_middle"],
         1e-13},
        {air, with(months, [](auto& s) { s.mathAdjust = 2; }), airR["log10"], 1e-14},
        {air, with(months, [](auto& s) { s.mathAdjust = 3; }), airR["sqrt"], 1e-14},
        {air, with(months, [](auto& s) { s.mathAdjust = 4; }), airR["reciprocal"], 1e-14},
        {air, with(months, [](auto& s) { s.mathAdjust = 5, s.mathPower = 1.5; }), airR["power"], 1e-14},
        {air, with(months, [](auto& s) { s.mathAdjust = 6, s.boxCoxPower = 0.5, s.boxCoxAddend = 10; }),
         airR["boxcox_half"], 1e-12},
        {air, with(months, [](auto& s) { s.mathAdjust = 6, s.boxCoxPower = 0, s.boxCoxAddend = 10; }),
         airR["boxcox_zero"], 1e-12},
        {air, with(months, [](auto& s) { s.seasonalAdjust = 1; }), airR["seasonal_multiplicative"], 1e-12},
        {air, with(months, [](auto& s) { s.seasonalAdjust = 2; }), airR["seasonal_additive"], 1e-12},
    };
    int k = 0;
    for (const Case& c : cases) {
        const std::string what = "case " + std::to_string(k++);
        // A fresh state for each case keeps one case's fitted values out of the next one's
        // inverse.
        AdjustmentState state;
        const std::vector<double> adjusted = adjustedBy(c.data, c.settings, state);
        EXPECT_TRUE(state.adjusted) << what;
        expectSeries(adjusted, c.expected, c.relative, what);
        // The tolerance scales with the datum, which works because both series are positive; a
        // zero or negative value could not pass.
        for (std::size_t i = 0; i < adjusted.size(); ++i)
            EXPECT_NEAR(InvertAdjustments(adjusted[i], static_cast<int>(i), c.settings, state), c.data[i],
                        1e-9 * c.data[i])
                << what << " row " << i;
    }
}

TEST(Adjustments, DifferencingIsRsAndIsUndone)
{
    const std::vector<double> nile = sharedColumn("data/Nile.csv", "flow");
    const std::vector<double> air = sharedColumn("data/AirPassengers.csv", "passengers");
    auto nileR = referenceColumns("nile_adjustments.csv");
    auto airR = referenceColumns("air_adjustments.csv");
    struct Case {
        const std::vector<double>& data;
        AdjustmentSettings settings;
        const std::vector<double>& expected;
    };
    // The leading values without a predecessor are lost: 2 for order two, 12 for one seasonal
    // difference, and 1 + 12 = 13 for both together.
    const Case cases[] = {
        {nile, {.diffOrder = 2}, nileR["differenced2"]},
        {air, {.mathAdjust = 1, .season = 12, .seasonalDiffOrder = 1}, airR["log_seasonal_diff"]},
        {air, {.season = 12, .diffOrder = 1, .seasonalDiffOrder = 1}, airR["both_differenced"]},
    };
    for (const Case& c : cases) {
        AdjustmentState state;
        std::vector<double> x = adjustedBy(c.data, c.settings, state);
        expectSeries(x, c.expected, 1e-12, "differenced");
        // The fitted values equal to the differenced series come back as the data.
        std::vector<double> y = x;
        // Makes the second series one value longer than the first, so the two lengths differ in
        // the call; the checks below look at x alone.
        y.push_back(0.0);
        UndoDifferencing(x, y, c.settings, state);
        for (std::size_t i = 0; i < c.data.size(); ++i) {
            // With a logarithm in the settings, x is still on the log scale once the differencing
            // is undone, so the value needs the second inverse; otherwise it is the data already.
            const double data = c.settings.mathAdjust ? InvertAdjustments(x[i], static_cast<int>(i), c.settings, state)
                                                      : x[i];
            EXPECT_NEAR(data, c.data[i], 1e-9 * c.data[i]) << i;
        }
    }

    // 1, 3, 6, 10 differenced once: missing, 2, 3, 4, and 1 kept.
    AdjustmentState state;
    const AdjustmentSettings once{.diffOrder = 1};
    std::vector<double> x = {1, 3, 6, 10};
    ASSERT_TRUE(ApplyAdjustment(x, kDifferencingStep, 0, once, state));
    EXPECT_EQ(x, (std::vector<double>{M, 2, 3, 4}));
    EXPECT_EQ(state.differencingSaved, std::vector<double>{1});
    std::vector<double> none;
    // An empty second series is accepted. The kept 1 starts the running sum: 1, 1 + 2 = 3, 3 + 3 =
    // 6, 6 + 4 = 10.
    UndoDifferencing(x, none, once, state);
    EXPECT_EQ(x, (std::vector<double>{1, 3, 6, 10}));

    // Seasonal differencing at s = 4 keeps the first four values, the fourth first.
    AdjustmentState seasonal;
    std::vector<double> y = {1, 2, 3, 4, 6, 8, 10, 12};
    ASSERT_TRUE(ApplyAdjustment(y, kDifferencingStep, 0, {.season = 4, .seasonalDiffOrder = 1}, seasonal));
    // Each value loses the one four places earlier: 6 - 1 = 5, 8 - 2 = 6, 10 - 3 = 7, 12 - 4 = 8.
    EXPECT_EQ(y, (std::vector<double>{M, M, M, M, 5, 6, 7, 8}));
    EXPECT_EQ(seasonal.differencingSaved, (std::vector<double>{4, 3, 2, 1}));
}

TEST(Adjustments, StepsRefuseWhatTheyCannotTransform)
{
    struct Case {
        std::vector<double> x;
        AdjustmentSettings settings;
        int step;
    };
    // One unsuitable value refuses the whole step. The power case reaches about 1e53, well inside
    // the range of a double, so the step's limit is lower than overflow. The Box-Cox case fails
    // after its addend, as -20 + 10 is still negative. The last case has good data but a time
    // index starting at zero.
    const Case cases[] = {
        {{3, 0, 2}, {.mathAdjust = 1}, kMathStep},
        {{3, -1, 2}, {.mathAdjust = 3}, kMathStep},
        {{3, 0, 2}, {.mathAdjust = 4}, kMathStep},
        {{1e5, 2e5}, {.mathAdjust = 5, .mathPower = 10}, kMathStep},
        {{3, -20, 2}, {.mathAdjust = 6, .boxCoxAddend = 10}, kMathStep},
        {{3, 1, 2}, {.tradingDaysGiven = true, .tradingDays = {}}, kTradingDaysStep},
        {{3, 0, 2}, {.trendAdjust = 3}, kTrendStep},
        {{3, 1, 2}, {.trendAdjust = 4, .startIndex = 0}, kTrendStep},
    };
    int k = 0;
    for (const Case& c : cases) {
        AdjustmentState state;
        // The step works in place, so it gets a copy of the constant case's series.
        std::vector<double> x = c.x;
        EXPECT_FALSE(ApplyAdjustment(x, c.step, 0, c.settings, state)) << "case " << k++;
    }
    // A difference within round-off of the values it comes from comes out as zero, a small one
    // that is real keeps its digits, near 5e7 too; a missing value is never inverted.
    AdjustmentState state;
    // The second value is one rounding step above 1. Near 5e7 doubles lie about 7.5e-9 apart, so
    // 2.2e-6 is some 300 steps and must survive, though it is only 4.4e-14 of the value; the 1e-8
    // tolerance below allows for that spacing.
    std::vector<double> near = {1.0, 1.0 + 2.220446049250313e-16, 1.0 + 5e-9, 5e7, 5e7 + 2.2e-6};
    ASSERT_TRUE(ApplyAdjustment(near, kDifferencingStep, 0, {.diffOrder = 1}, state));
    EXPECT_EQ(near[1], 0.0);
    EXPECT_NEAR(near[2], 5e-9, 1e-15);
    EXPECT_NEAR(near[4], 2.2e-6, 1e-8);
    EXPECT_EQ(InvertAdjustments(M, 0, {.mathAdjust = 1}, state), M);

    // A failing logarithm is named, and the trend removal and differencing after it still run.
    std::vector<double> x = {5, 7, 0, 9, 12, 11, 15, 14};
    PreparationInput input;
    input.adjustments.mathAdjust = 1;
    input.adjustments.diffOrder = 1;
    const PreparedSeries prepared = PrepareSeriesValues(x, input);
    EXPECT_EQ(prepared.errorId, 1179);
    // The missing first value and the single saved one are the marks of a first-order difference,
    // so they prove that step ran despite the error.
    EXPECT_EQ(prepared.adjusted.front(), M);
    EXPECT_EQ(prepared.adjustment.differencingSaved.size(), 1u);
}

} // namespace
} // namespace sevorn::test
