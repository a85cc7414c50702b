// Statistics of One-Variable Analysis computed without any window: the confidence intervals
// against R (mtcars' mpg: n 32, mean 20.090625, sd 6.0269480520891; qt and qchisq), and the
// histogram's bar heights from its class counts.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/kit/sample_statistics.h"
#include "analysis/onevariable/confidence_intervals.h"
#include "records/missing_value.h"

namespace orvan::test {
namespace {

TEST(OneVariableStatistics, ConfidenceIntervalsAgreeWithR)
{
    // The level is in percent. The mean's limits lie halfWidth to either side of 20.090625, while
    // those of sigma are not symmetric about 6.027: at 95 percent they are 4.83 and 8.01.
    struct Case {
        double level;
        double halfWidth, meanLower, meanUpper, sigmaLower, sigmaUpper;
    };
    const Case cases[] = {
        {95.0, 2.1729464912537559, 17.917678508746242, 22.263571491253757, 4.831824557172947, 8.0127043327380942},
        {99.0, 2.9235680063394773, 17.167056993660523, 23.014193006339475, 4.5246633869839892, 8.8252634473819036},
        {50.0, 0.7271372623589869, 19.363487737641012, 20.817762262358986, 5.6015634376999932, 6.6595633292535119},
    };
    // Taken from the variance so that sd enters at full double precision; a rounded sd could use
    // up the tolerance below.
    const double sd = std::sqrt(36.324102822580642);
    for (const Case& c : cases) {
        const ConfidenceIntervals ci = ComputeConfidenceIntervals(32.0, 20.090625, sd, c.level);
        // The tolerance is relative: an expected 20 may be off by 2e-8.
        const auto near = [](double expected) { return std::abs(expected) * 1e-9; };
        EXPECT_NEAR(ci.halfWidth, c.halfWidth, near(c.halfWidth)) << c.level;
        EXPECT_NEAR(ci.meanLower, c.meanLower, near(c.meanLower)) << c.level;
        EXPECT_NEAR(ci.meanUpper, c.meanUpper, near(c.meanUpper)) << c.level;
        EXPECT_NEAR(ci.sigmaLower, c.sigmaLower, near(c.sigmaLower)) << c.level;
        EXPECT_NEAR(ci.sigmaUpper, c.sigmaUpper, near(c.sigmaUpper)) << c.level;
    }
}

TEST(OneVariableStatistics, HistogramHeightsAreCountsOrPercentagesPlainOrCumulative)
{
    // The counts sum to 32, the sample size passed below. The empty last class checks that a
    // cumulative height stays at 32 or 100 instead of dropping to zero.
    const std::vector<int> counts{2, 10, 11, 4, 3, 2, 0};
    struct Case {
        bool relative, cumulative;
        std::vector<double> heights;
    };
    const Case cases[] = {
        {false, false, {2, 10, 11, 4, 3, 2, 0}},
        {false, true, {2, 12, 23, 27, 30, 32, 32}},
        {true, false, {6.25, 31.25, 34.375, 12.5, 9.375, 6.25, 0}},
        {true, true, {6.25, 37.5, 71.875, 84.375, 93.75, 100, 100}},
    };
    // Exact comparison works because dividing by 32, a power of two, loses nothing in binary: 2 of
    // 32 is 6.25 percent, and 12 of 32 is 37.5.
    for (const Case& c : cases)
        EXPECT_EQ(HistogramHeights(counts, 32.0, c.relative, c.cumulative), c.heights) << c.relative << c.cumulative;
}

} // namespace
} // namespace orvan::test
