#include <gtest/gtest.h>

#include <cmath>

#include "kit/axis_scaling.h"
#include "platform/exceptions.h"

namespace orvan {
namespace {

TEST(AxisScalingTest, NiceScaleChoosesTidyEndsAndStepsForNamedAndAwkwardRanges)
{
    struct Case {
        double min, max;
        double low, high;
        int intervals;
        double labelScale;
    };
    const Case cases[] = {
        {0, 1, 0, 1, 5, 1},
        {12, 87, 0, 100, 5, 1},
        {1.2e5, 9.8e5, 0, 1e6, 5, 1e5},
        {0.0012, 0.0087, 0, 0.01, 5, 0.001},
        {-5, 5, -5, 5, 5, 1},
        {2.5, 2.5, 2.2, 2.8, 6, 1},
        {-32768.0, -32768.0, 0, 1, 5, 1},
        {3, 1000, 0, 1000, 5, 1},
        // A constant column: 10 % either side; a constant zero column: -0.1 to 0.1.
        {7, 7, 6.3, 7.8, 5, 1},
        {0, 0, -0.1, 0.1, 5, 1},
        // Ranges crossing zero keep their low end in tenths of the range's power of ten.
        {-3.7, 12.4, -4, 14, 6, 1},
        {-1000, 50, -1000, 200, 6, 1},
        {-0.003, 0.004, -0.003, 0.005, 4, 0.001},
        {-87, -12, -87, -7, 4, 1},
        // Narrower than 1e-10, so widened as a constant; the labels are divided by 1e-300.
        {1e-300, 1e-299, 0, 1.2e-299, 6, 1e-300},
        // Ends whose quotients by the power of ten round just below a whole number.
        {0.3, 0.9, 0.3, 0.9, 6, 1},
        // Far from zero and narrow: the quotients are so large that rounding them must not take
        // an end past the data.
        {100000.00000016, 100000.00000049, 100000.0000001, 100000.0000005, 4, 1e-7},
        {100000.0000000833, 100000.0000004497, 100000.0, 100000.0000005, 5, 1e-7},
        // Day numbers around 29 February 2000.
        {18313, 18332, 18310, 18334, 6, 1},
        // Near the largest double; ends further apart than it give the default scale.
        {1e308, 1.5e308, 1e308, 1.5e308, 5, 1e307},
        {-9e307, 9e307, 0, 1, 5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
        double low = 0, high = 0, labelScale = 0;
        const int n = ComputeNiceScale(c.min, c.max, low, high, labelScale);
        EXPECT_EQ(n, c.intervals);
        const double tolerance = 1e-12 * std::max(std::fabs(c.low), std::fabs(c.high));
        EXPECT_NEAR(low, c.low, tolerance);
        EXPECT_NEAR(high, c.high, tolerance);
        EXPECT_DOUBLE_EQ(labelScale, c.labelScale);
        EXPECT_FALSE(std::signbit(low) && low == 0.0);
    }
}

TEST(AxisScalingTest, NiceScaleRefusesARangeWhoseMaximumIsBelowItsMinimum)
{
    EXPECT_THROW(niceScale(5, 1), platform::UserError);
}

TEST(AxisScalingTest, MinorTickCountDividesTheLeadingDigitsOfTheStep)
{
    const std::pair<double, int> cases[] = {{0, 1},      {1, 5},   {2, 4},   {0.25, 5}, {7, 7},
                                            {200000, 4}, {0.3, 3}, {1.5, 3}, {0.35, 7}, {1.1, 1}};
    for (const auto& [step, expected] : cases)
        EXPECT_EQ(MinorTickCount(step), expected) << step;
}

TEST(AxisScalingTest, FormatAxisNumberWritesSixDigitsInTheLocalesForm)
{
    IntlSettings plain;
    IntlSettings comma;
    comma.decimal = ',';
    comma.leadingZero = false;
    struct Case {
        double value;
        const IntlSettings& intl;
        int maxLength;
        const char* text;
    };
    const Case cases[] = {
        {1234567, plain, 16, "1.23457E6"},
        {0.00001, plain, 16, "0.00001"},
        {5, plain, 16, "5"},
        {100, plain, 16, "100"},
        {123.45, plain, 16, "123.45"},
        {-0.05, plain, 16, "-0.05"},
        {1e7, plain, 16, "1.E7"},
        {1.5e-7, plain, 16, "1.5E-7"},
        {999999.5, plain, 16, "1.E6"},
        {1e-300, plain, 16, "1.E-300"},
        {0, plain, 16, "0"},
        {-32768.0, plain, 16, ""},
        {123.45, plain, 5, ""},
        {0, comma, 16, ""},
        {0.25, comma, 16, ",25"},
        {-2.5, comma, 16, "-2,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatAxisNumber(c.value, c.maxLength, c.intl), c.text) << c.value;
}

} // namespace
} // namespace orvan
