/*
 * Checks the upper-tail forms of the distribution routines, which must keep their own digits where
 * 1 minus the lower tail would round to 0. One test reads reference rows from a data file and
 * sends each through a dispatcher to the routine it names. The others need no stored values: they
 * compare the range of two means with the t tail, add the two tails together, and put quantiles
 * back into their distribution functions. The last pins the exact results at and beyond the edges
 * of the domain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "kit/distributions/distributions.h"
#include "records/missing_value.h"
#include "tests/support/test_support.h"

namespace orvan::kit {
namespace {

using records::kMissing;

// The meaning of a1 to a3 depends on fn, in the argument order of the routine: x, df1, df2 for f,
// and q, number of means, df for studentizedRange. Arguments a routine does not take stay 0.
struct FarTail {
    std::string fn;
    Tail tail = Tail::Lower;
    double a1 = 0;
    double a2 = 0;
    double a3 = 0;
    double value = 0;
};

// A file that cannot be opened only records a failure here and gives no rows; the caller's row
// count then ends the test.
std::vector<FarTail> readFarTails()
{
    std::ifstream in(test::testDataDir() / "distribution_far_tails.csv");
    EXPECT_TRUE(in);
    std::vector<FarTail> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.starts_with('#') || line.starts_with("fn,"))
            continue;
        std::stringstream fields(line);
        // Declared afresh for each line, so a field missing at the end of a line stays empty and
        // is read as 0 instead of keeping the previous row's text.
        std::string f[6];
        for (std::string& field : f)
            std::getline(fields, field, ',');
        const auto number = [](const std::string& text) {
            return text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr);
        };
        // Any tail text other than "upper" counts as lower, a misspelling included.
        rows.push_back({f[0], f[1] == "upper" ? Tail::Upper : Tail::Lower, number(f[2]), number(f[3]), number(f[4]),
                        number(f[5])});
    }
    return rows;
}

double evaluate(const FarTail& r)
{
    if (r.fn == "normal")
        return normalDistribution(r.a1, r.tail);
    if (r.fn == "t")
        return tDistribution(r.a1, r.a2, r.tail);
    if (r.fn == "chiSquare")
        return chiSquareDistribution(r.a1, r.a2, r.tail);
    if (r.fn == "f")
        return fDistribution(r.a1, r.a2, r.a3, r.tail);
    if (r.fn == "studentizedRange")
        return studentizedRangeDistribution(r.a1, r.a2, r.a3, r.tail);
    if (r.fn == "tQuantile")
        return tQuantile(r.a1, r.a2, r.tail);
    // An unknown name fails under that name but does not stop the remaining rows.
    ADD_FAILURE() << "no routine " << r.fn;
    return 0;
}

TEST(DistributionTails, FarTailsKeepTheirRelativeAccuracy)
{
    // Most of these tails are far below the rounding of 1 - lower tail, which gives 0 there.
    const std::vector<FarTail> rows = readFarTails();
    // Must change with the data file: the count catches rows lost in reading, which the loop below
    // could not notice.
    ASSERT_EQ(rows.size(), 69u);
    for (const FarTail& row : rows) {
        // The reference's own integration of the studentized range holds about 1e-10; far out,
        // where p falls as t^-df, a t quantile's relative error is p's divided by df.
        const double relative = row.fn == "studentizedRange" ? 1e-9 : row.fn == "tQuantile" ? 1e-12 / row.a2 : 1e-12;
        // The tolerance scales with the value: a tail of 1e-200 must be right to 1e-212, so a
        // result of 0 fails, though a fixed tolerance would accept it.
        EXPECT_NEAR(evaluate(row), row.value, relative * std::fabs(row.value))
            << std::setprecision(17) << row.fn << "(" << row.a1 << ", " << row.a2 << ", " << row.a3 << ")";
    }
    // With 10 denominator degrees of freedom the tail falls as x^-5 and is about 4e-28 here, far
    // less than the spacing of doubles near 1, so the subtraction leaves exactly 0.
    EXPECT_EQ(1 - fDistribution(1e6, 5, 10, Tail::Lower), 0.0);
}

TEST(DistributionTails, TwoMeansRangeIsTwiceTheTTailFarOut)
{
    // P(range / s > q) for two means is P(|T| > q / sqrt 2); with very few degrees of freedom
    // s reaches far down, to about e^(-42 / df).
    for (double df : {1e-10, 1e-3, 1.0, 5.0, 30.0, 1000.0})
        for (double q : {3.0, 20.0, 200.0, 1e4}) {
            // Doubled because the range is the absolute difference of the two means, so either
            // sign of T counts. For q = 3 the t value is about 2.12.
            const double exact = 2 * tDistribution(q / std::sqrt(2.0), df, Tail::Upper);
            EXPECT_NEAR(studentizedRangeDistribution(q, 2, df, Tail::Upper), exact, 1e-12 * exact) << df << " " << q;
        }
}

TEST(DistributionTails, TailsAddUpToOne)
{
    // The two tails come from different integrands and series: they must still agree.
    for (double df : {1.0, 3.5, 20.0, 1e4})
        for (double r : {3.0, 10.0})
            for (double q : {0.5, 2.0, 4.0, 8.0}) {
                const double sum = studentizedRangeDistribution(q, r, df, Tail::Lower) +
                                   studentizedRangeDistribution(q, r, df, Tail::Upper);
                // An absolute bound of about nine spacings of a double at 1, so it tests the
                // larger tail; a small tail's own digits are tested elsewhere.
                EXPECT_NEAR(sum, 1, 2e-15) << df << " " << r << " " << q;
            }
    // So few degrees of freedom that s reaches below 1e-300: the upper tail is nearly all
    // P(s <= range / q), even for a q far beyond any range.
    for (double q : {3.0, 1e100, 1e300}) {
        // By the e^(-42 / df) rule above, s reaches down to about e^(-4.5e11) here, which no
        // double can hold.
        const double sum = studentizedRangeDistribution(q, 301, 9.3e-11, Tail::Lower) +
                           studentizedRangeDistribution(q, 301, 9.3e-11, Tail::Upper);
        EXPECT_NEAR(sum, 1, 2e-15) << q;
    }
    // Below 2 degrees of freedom the chi-square density grows without bound towards 0, so small x
    // is the hard end.
    for (double df : {0.002, 0.1, 1.0, 1.9})
        for (double x : {1e-3, 0.1, 0.9, 2.0, 3.5}) {
            const double sum = chiSquareDistribution(x, df, Tail::Lower) + chiSquareDistribution(x, df, Tail::Upper);
            EXPECT_NEAR(sum, 1, 2e-15) << df << " " << x;
        }
}

TEST(DistributionTails, UpperQuantilesInvertTheUpperTails)
{
    // Each to the relative accuracy of p, also where 1 - p would round to 1.
    const auto inverts = [](auto upper, double x, double p) {
        // The change in the tail between the doubles on either side of x. The true quantile
        // generally falls between doubles, so where the tail is steep even the best x misses p by
        // part of this.
        const double ulps = std::fabs(upper(std::nextafter(x, INFINITY)) - upper(std::nextafter(x, -INFINITY)));
        return std::fabs(upper(x) - p) <= 1e-12 * p + ulps;
    };
    // With 1 degree of freedom the t tail is about 1 / (pi x), so p = 1e-150 asks for a quantile
    // near 3e149.
    for (double p : {1e-150, 1e-30, 1e-10, 0.001, 0.05, 0.5, 0.9}) {
        EXPECT_TRUE(
            inverts([](double z) { return normalDistribution(z, Tail::Upper); }, normalQuantile(p, Tail::Upper), p))
            << p;
        for (double df : {1.0, 2.0, 2.7, 30.0, 1e4}) {
            const auto t = [df](double x) { return tDistribution(x, df, Tail::Upper); };
            EXPECT_TRUE(inverts(t, tQuantile(p, df, Tail::Upper), p)) << p << " " << df;
        }
        for (double df : {0.5, 3.0, 99.0, 4e4}) {
            const auto chi = [df](double x) { return chiSquareDistribution(x, df, Tail::Upper); };
            EXPECT_TRUE(inverts(chi, chiSquareQuantile(p, df, Tail::Upper), p)) << p << " " << df;
        }
        for (double df1 : {1.0, 5.0, 40.0})
            for (double df2 : {2.0, 15.0, 700.0}) {
                const auto f = [=](double x) { return fDistribution(x, df1, df2, Tail::Upper); };
                EXPECT_TRUE(inverts(f, fQuantile(p, df1, df2, Tail::Upper), p)) << p << " " << df1 << " " << df2;
            }
    }
    for (double p : {1e-12, 1e-6, 0.01, 0.5})
        for (double df : {2.0, 10.0, 1e4})
            for (double r : {3.0, 10.0}) {
                const auto range = [=](double q) { return studentizedRangeDistribution(q, r, df, Tail::Upper); };
                EXPECT_TRUE(inverts(range, studentizedRangeQuantile(p, r, df, Tail::Upper), p))
                    << p << " " << df << " " << r;
            }
}

TEST(DistributionTails, UpperTailsMirrorTheDomainResults)
{
    // For quantiles the ends swap: an upper tail of 0 gives what a lower tail of 1 gives, 1e200
    // for chi-square, and an upper tail of 1 gives 0. The comparison is exact, and for kMissing it
    // relies on a value equal to itself, which a NaN is not.
    const struct {
        double value, expected;
    } cases[] = {
        {normalQuantile(0, Tail::Upper), 1e200},
        {normalQuantile(1, Tail::Upper), -1e200},
        {tQuantile(0, 10, Tail::Upper), kMissing},
        {tQuantile(0.025, 0, Tail::Upper), kMissing},
        {tDistribution(2, 0, Tail::Upper), 0},
        {chiSquareDistribution(-1, 5, Tail::Upper), 1},
        {chiSquareDistribution(3, 0, Tail::Upper), 0},
        {chiSquareQuantile(0, 5, Tail::Upper), 1e200},
        {chiSquareQuantile(1, 5, Tail::Upper), 0},
        {fDistribution(2, 0.5, 7, Tail::Upper), 1},
        {fQuantile(0, 3, 7, Tail::Upper), 1e200},
        {fQuantile(1, 3, 7, Tail::Upper), 0},
        {incompleteBeta(1.2, 2, 3, Tail::Upper), 0},
        {incompleteBeta(-0.2, 2, 3, Tail::Upper), 1},
        {inverseIncompleteBeta(0, 2, 3, Tail::Upper), 1},
        {studentizedRangeQuantile(0, 5, 10, Tail::Upper), kMissing},
        {studentizedRangeQuantile(1, 5, 10, Tail::Upper), 0},
        {studentizedRangeDistribution(3, 1, 10, Tail::Upper), 0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].value, cases[i].expected) << "case " << i;
}

} // namespace
} // namespace orvan::kit
