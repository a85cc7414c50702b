// P-values far out in a tail must keep their printed digits: they are taken from the tail
// itself, never as 1 minus a probability close to 1.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/onevariable/one_sample_tests.h"

namespace {

TEST(SmallPValues, TTestWithOneDegreeOfFreedomKeepsItsDigits)
{
    // With one degree of freedom t is Cauchy: P(|T| > t) = (2 / pi) atan(1 / t) exactly.
    const double t = 1e12;
    const auto result = orvan::OneSampleTTest(2.0, t / std::sqrt(2.0), 1.0, 0.0, orvan::Alternative::NotEqual);
    ASSERT_NEAR(result.t, t, t * 1e-15);
    const double exact = 2.0 / std::numbers::pi * std::atan(1.0 / result.t);
    EXPECT_NEAR(result.p, exact, exact * 1e-9);

    const auto upper = orvan::OneSampleTTest(2.0, t / std::sqrt(2.0), 1.0, 0.0, orvan::Alternative::GreaterThan);
    EXPECT_NEAR(upper.p, exact / 2, exact * 1e-9);
}

}  // namespace
