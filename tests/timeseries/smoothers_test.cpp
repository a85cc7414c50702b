// The smoothers of the Smoothing procedure, one or two in sequence, against R.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "modules/timeseries/smoothers.h"
#include "modules/timeseries/smoothing_interpret.h"
#include "tests/timeseries/time_series_plugin.h"

namespace sevorn::test {
namespace {

TEST(Smoothers, OneOrTwoInSequenceAreRs)
{
    // The second smoother is passed as empty braces, so this first call checks a single smoother
    // on its own.
    const std::vector<double> nile = sharedColumn("data/Nile.csv", "flow");
    auto expected = referenceColumns("nile_smoothing.csv");
    std::vector<double> smooth(nile.size());
    EXPECT_TRUE(ApplySmoothers(nile, smooth, {kSimpleMovingAverage, 5, 0.1}, {}));
    expectSeries(smooth, expected["ma5"], 1e-13, "moving average");
    // The EWMA works on the Henderson average up to its last defined value.
    EXPECT_TRUE(ApplySmoothers(nile, smooth, {kHenderson, 13, 0.1}, {kEwma, 5, 0.3}));
    // The same output vector takes both results, so anything the first call wrote and the second
    // did not replace would show up as a mismatch here.
    expectSeries(smooth, expected["henderson13_ewma"], 1e-12, "Henderson then EWMA");
}

TEST(Smoothers, AWindowLongerThanTheSeriesLeavesNoSmooth)
{
    std::vector<double> x(20);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<double>(i * i % 7);
    // A centred window of 5 needs two neighbours on each side, so of indices 0 to 19 the values at
    // 0, 1, 18 and 19 stay missing and index 2 is the first defined.
    std::vector<double> smooth(x.size());
    ASSERT_TRUE(ApplySmoothers(x, smooth, {kSimpleMovingAverage, 5, 0.1}, {}));
    for (std::size_t i : {0u, 1u, 18u, 19u})
        EXPECT_EQ(smooth[i], kMissing) << i;
    EXPECT_NE(smooth[2], kMissing);

    std::vector<double> ten(x.begin(), x.begin() + 10);
    // Filled with 1.0 so that the check below proves the refused call wrote missing values itself:
    // ten values cannot fill a 15-term window.
    std::vector<double> none(ten.size(), 1.0);
    EXPECT_FALSE(ApplySmoothers(ten, none, {kSpencer15Term, 5, 0.1}, {}));
    EXPECT_TRUE(std::all_of(none.begin(), none.end(), [](double v) { return v == kMissing; }));
}

TEST(Smoothers, TheCommentatorWritesTheBoxCoxFormInItsFourShapes)
{
    // The sign of the second argument is printed as part of the shift, a shift of 0 drops it
    // altogether, and a power of 0 switches to the logarithm.
    EXPECT_EQ(BoxCoxFormula(0.5, -1), "((Y-1.0)^0.5-1)/(0.5*gm(Y-1.0)^(0.5-1))");
    EXPECT_EQ(BoxCoxFormula(0.5, 2), "((Y+2.0)^0.5-1)/(0.5*gm(Y+2.0)^(0.5-1))");
    EXPECT_EQ(BoxCoxFormula(2, 0), "(Y^2.0-1)/(2.0*gm(Y)^(2.0-1))");
    EXPECT_EQ(BoxCoxFormula(0, 0), "ln(Y)*gm(Y)");
    EXPECT_EQ(BoxCoxFormula(0, 3), "ln(Y+3.0)*gm(Y+3.0)");
}

} // namespace
} // namespace sevorn::test
