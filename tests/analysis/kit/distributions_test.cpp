#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kit/distributions/distributions.h"
#include "kit/distributions/wrappers.h"
#include "platform/exceptions.h"
#include "records/missing_value.h"
#include "tests/support/test_support.h"

namespace orvan {
namespace {

using records::kMissing;

struct ReferenceRow {
    std::string fn;
    double a1 = 0;
    double a2 = 0;
    double a3 = 0;
    double value = 0;
};

std::vector<ReferenceRow> readReferenceTable()
{
    std::ifstream in(orvan::test::sharedFile("reference/distributions.csv"));
    EXPECT_TRUE(in);
    std::vector<ReferenceRow> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::string f[5];
        for (std::string& field : f)
            std::getline(fields, field, ',');
        auto number = [](const std::string& text) { return text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr); };
        rows.push_back({f[0], number(f[1]), number(f[2]), number(f[3]), number(f[4])});
    }
    return rows;
}

double evaluate(const ReferenceRow& r)
{
    static const std::map<std::string, std::function<double(const ReferenceRow&)>> routines{
        {"NormalCdf", [](const ReferenceRow& r) { return NormalCdf(r.a1); }},
        {"InverseNormal", [](const ReferenceRow& r) { return InverseNormal(r.a1); }},
        {"TDistCdf", [](const ReferenceRow& r) { return TDistCdf(r.a1, r.a2); }},
        {"TQuantile", [](const ReferenceRow& r) { return TQuantile(r.a1, r.a2); }},
        {"GammaFunction", [](const ReferenceRow& r) { return GammaFunction(r.a1); }},
        {"LogGamma", [](const ReferenceRow& r) { return LogGamma(r.a1); }},
        {"IncompleteBeta", [](const ReferenceRow& r) { return IncompleteBeta(r.a1, r.a2, r.a3); }},
        {"ChiSquareCdf", [](const ReferenceRow& r) { return ChiSquareCdf(r.a1, r.a2); }},
        {"ChiSquareQuantile", [](const ReferenceRow& r) { return ChiSquareQuantile(r.a1, r.a2); }},
        {"FDistCdf", [](const ReferenceRow& r) { return FDistCdf(r.a1, r.a2, r.a3); }},
        {"FQuantile", [](const ReferenceRow& r) { return FQuantile(r.a1, r.a2, r.a3); }},
        {"InverseIncompleteBeta", [](const ReferenceRow& r) { return InverseIncompleteBeta(r.a1, r.a2, r.a3); }},
        {"FDensity", [](const ReferenceRow& r) { return FDensity(r.a1, r.a2, r.a3); }},
        {"StudentizedRangeQuantile", [](const ReferenceRow& r) { return StudentizedRangeQuantile(r.a1, r.a2, r.a3); }},
        {"StudentizedRangeCdf", [](const ReferenceRow& r) { return StudentizedRangeCdf(r.a1, r.a2, r.a3, 0.45); }},
    };
    return routines.at(r.fn)(r);
}

// The upper tail at a reference row of a distribution function.
double upperTail(const ReferenceRow& r)
{
    using kit::Tail;
    static const std::map<std::string, std::function<double(const ReferenceRow&)>> routines = {
        {"NormalCdf", [](const ReferenceRow& r) { return kit::normalDistribution(r.a1, Tail::Upper); }},
        {"TDistCdf", [](const ReferenceRow& r) { return kit::tDistribution(r.a1, r.a2, Tail::Upper); }},
        {"IncompleteBeta", [](const ReferenceRow& r) { return kit::incompleteBeta(r.a1, r.a2, r.a3, Tail::Upper); }},
        {"ChiSquareCdf", [](const ReferenceRow& r) { return kit::chiSquareDistribution(r.a1, r.a2, Tail::Upper); }},
        {"FDistCdf", [](const ReferenceRow& r) { return kit::fDistribution(r.a1, r.a2, r.a3, Tail::Upper); }},
        {"StudentizedRangeCdf",
         [](const ReferenceRow& r) { return kit::studentizedRangeDistribution(r.a3, r.a2, r.a1, Tail::Upper); }},
    };
    return routines.at(r.fn)(r);
}

bool isProbability(const std::string& fn)
{
    return fn.ends_with("Cdf") || fn == "IncompleteBeta";
}

// Within relative of the value, or for a probability of its smaller tail, so that small
// P-values are judged by their own digits; 1e-15 absolute covers the rounding of a probability
// near 1.
double allowed(const std::string& fn, double reference, double relative)
{
    const double scale = isProbability(fn) ? std::min(reference, 1 - reference) : std::fabs(reference);
    return relative * scale + 1e-15;
}

// The P(range <= q) of two means: |T| <= q / sqrt 2 with df degrees of freedom.
double twoMeansRangeCdf(double df, double q)
{
    return 2 * TDistCdf(q / std::sqrt(2.0), df) - 1;
}

TEST(Distributions, AgreeWithTheReferenceTable)
{
    const std::vector<ReferenceRow> rows = readReferenceTable();
    ASSERT_EQ(rows.size(), 2854u);
    for (const ReferenceRow& row : rows) {
        SCOPED_TRACE(row.fn + "(" + std::to_string(row.a1) + ", " + std::to_string(row.a2) + ", " +
                     std::to_string(row.a3) + ")");
        const double value = evaluate(row);
        if (row.fn == "StudentizedRangeQuantile") {
            // The reference solved these only to 2.7e-3 in probability at 2 degrees of freedom and
            // 1.6e-6 from 5 on: the quantile must give p, and be as near the reference as that.
            const double p = row.a3;
            EXPECT_NEAR(StudentizedRangeCdf(row.a1, row.a2, value, 0.45), p, 1e-12 * (1 - p));
            if (row.a1 >= 5) {
                EXPECT_NEAR(value, row.value, 5e-5 * row.value);
            }
            continue;
        }
        if (row.fn == "StudentizedRangeCdf") {
            // At two means the reference is off by up to 9.2e-5 against the exact value, and
            // elsewhere by up to 5.7e-8 (the values checked independently below are ours).
            const double upper = upperTail(row);
            if (row.a2 == 2) {
                EXPECT_NEAR(value, twoMeansRangeCdf(row.a1, row.a3), 1e-14);
                EXPECT_NEAR(upper, 2 * kit::tDistribution(row.a3 / std::sqrt(2.0), row.a1, kit::Tail::Upper),
                            1e-13 * upper);
            } else {
                EXPECT_NEAR(value, row.value, 6e-8);
                EXPECT_NEAR(upper, 1 - row.value, 6e-8);
            }
            EXPECT_NEAR(value + upper, 1, 5e-15); // two integrations, each to about 2e-15
            continue;
        }
        if (isProbability(row.fn)) {
            EXPECT_NEAR(upperTail(row), 1 - row.value, allowed(row.fn, row.value, 1e-11))
                << std::setprecision(17) << upperTail(row) << " against 1 - " << row.value;
        }
        // The reference's F quantiles with one numerator degree of freedom are off by up to
        // 3.4e-10 near 0 (at p = 0.01 with 1000 denominator degrees of freedom the quantile is
        // 1.5716643381442788e-4, not ...86731732e-4).
        const double relative = row.fn == "FQuantile" && row.a2 == 1 && row.a1 <= 0.05 ? 5e-10 : 1e-11;
        EXPECT_NEAR(value, row.value, allowed(row.fn, row.value, relative))
            << std::setprecision(17) << value << " against " << row.value;
    }
}

TEST(Distributions, ClosedFormsAndFarTails)
{
    // Tails down to where printed P-values end, each to its own relative accuracy.
    for (double t : {0.5, 3.0, 1e3, 1e8, 1e100}) {
        EXPECT_NEAR(TDistCdf(-t, 1), std::atan(1 / t) / M_PI, 1e-13 * TDistCdf(-t, 1)) << t;
        const double root = std::sqrt(2 + t * t);
        EXPECT_NEAR(TDistCdf(-t, 2), 1 / (root * (root + t)), 1e-13 * TDistCdf(-t, 2)) << t;
        EXPECT_NEAR(TDistCdf(t, 1), 0.5 + std::atan(t) / M_PI, 1e-15) << t;
    }
    for (double x : {1e-200, 1e-9, 0.1, 1.0, 7.5, 40.0}) {
        EXPECT_NEAR(ChiSquareCdf(x, 2), -std::expm1(-x / 2), 1e-13 * std::min(-std::expm1(-x / 2), std::exp(-x / 2)))
            << x;
        EXPECT_NEAR(ChiSquareCdf(x, 1), std::erf(std::sqrt(x / 2)), 1e-13 * std::erf(std::sqrt(x / 2)) + 1e-16) << x;
        EXPECT_NEAR(FDistCdf(x, 2, 2), x / (1 + x), 1e-13 * std::min(x, 1.0) / (1 + x)) << x;
    }
    for (double x : {1e-10, 1e-3, 0.3, 0.9}) {
        EXPECT_NEAR(IncompleteBeta(x, 30, 1), std::pow(x, 30), 1e-12 * std::pow(x, 30)) << x;
        EXPECT_NEAR(IncompleteBeta(x, 1, 250), -std::expm1(250 * std::log1p(-x)), 1e-12) << x;
    }
    EXPECT_NEAR(NormalCdf(-30), 4.906713927148187e-198, 1e-12 * 4.906713927148187e-198);
    EXPECT_EQ(NormalCdf(0), 0.5);
    EXPECT_EQ(LogGamma(1), 0.0);
    EXPECT_EQ(LogGamma(2), 0.0);
    double factorial = 1;
    for (int n = 1; n <= 25; factorial *= n, ++n)
        EXPECT_NEAR(GammaFunction(n), factorial, 1e-14 * factorial) << n;
    EXPECT_NEAR(GammaFunction(0.5), std::sqrt(M_PI), 1e-15);
    EXPECT_NEAR(GammaFunction(-0.5), -2 * std::sqrt(M_PI), 1e-15);
    EXPECT_NEAR(GammaFunction(1e-9), 1e9 - 0.5772156649015329, 1e-6);
    // Cross-checked against the run-time library's log-gamma, relative to the value (and to
    // 1e-16 about its zeros at 1 and 2).
    for (double x = 1e-6; x < 1e6; x *= 1.07) {
        EXPECT_NEAR(LogGamma(x), std::lgamma(x), 1e-15 * std::fabs(std::lgamma(x)) + 1e-16) << x;
        if (x < 170) {
            EXPECT_EQ(LogGammaLanczos(x), LogGamma(x)) << x;
        }
    }
    // Relations between the distributions.
    for (double x : {0.01, 1.0, 2.5, 40.0})
        EXPECT_NEAR(FDistCdf(x, 1, 12), 2 * TDistCdf(std::sqrt(x), 12) - 1, 1e-14) << x;
    for (double p : {0.01, 0.5, 0.9, 0.999}) {
        EXPECT_NEAR(FQuantile(p, 1, 12), std::pow(TQuantile((1 + p) / 2, 12), 2), 1e-12 * FQuantile(p, 1, 12)) << p;
        EXPECT_NEAR(ChiSquareQuantile(p, 1), std::pow(InverseNormal((1 + p) / 2), 2), 1e-12 * ChiSquareQuantile(p, 1))
            << p;
        // (1 + p) / 2 would round away digits of the upper tail (1 - p) / 2 near p = 1.
        EXPECT_NEAR(StudentizedRangeQuantile(12, 2, p),
                    std::sqrt(2) * kit::tQuantile((1 - p) / 2, 12, kit::Tail::Upper), 1e-14)
            << p;
    }
}

// Computed independently to 20 digits by adaptive quadrature in extended precision.
TEST(Distributions, StudentizedRangeAgainstIndependentIntegration)
{
    const struct {
        double df, r, q, p;
    } cases[] = {
        {5, 3, 7, 0.99014489157169753},     {10, 5, 4, 0.89804509472586404}, {60, 10, 5, 0.97471578024092252},
        {1000, 20, 7, 0.99984335925638658}, {1, 50, 4, 0.267011499112386},   {2.5, 10, 6, 0.805975448883830},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(StudentizedRangeCdf(c.df, c.r, c.q, 0.9), c.p, 1e-12) << c.df << " " << c.r << " " << c.q;
    for (double q : {0.3, 3.0, 40.0, 500.0}) {
        EXPECT_NEAR(StudentizedRangeCdf(1, 2, q, 0.45), 2 / M_PI * std::atan(q / std::sqrt(2)), 1e-14) << q;
        EXPECT_NEAR(StudentizedRangeCdf(2, 2, q, 0.45), q / std::sqrt(4 + q * q), 1e-14) << q;
    }
    // Many degrees of freedom: the range of normals itself, W(q) for two means erf(q / 2).
    EXPECT_NEAR(StudentizedRangeCdf(1e12, 3, 3.5, 0.45), StudentizedRangeCdf(INFINITY, 3, 3.5, 0.45), 1e-11);
    EXPECT_NEAR(StudentizedRangeCdf(INFINITY, 2, 3.5, 0.45), std::erf(1.75), 1e-15);
    // So many that the chi variable has no spread a double can show: the known-variance range,
    // computed in bounded time.
    for (double df : {1e31, 1e300}) {
        EXPECT_EQ(StudentizedRangeCdf(df, 4, 5, 0.45), StudentizedRangeCdf(INFINITY, 4, 5, 0.45)) << df;
        EXPECT_EQ(StudentizedRangeQuantile(df, 3, 0.95), StudentizedRangeQuantile(INFINITY, 3, 0.95)) << df;
    }
}

TEST(Distributions, DomainResults)
{
    EXPECT_EQ(InverseNormal(1), 1e200);
    EXPECT_EQ(InverseNormal(-0.0), -1e200);
    EXPECT_EQ(InverseNormal(0.5), 0.0);
    EXPECT_THROW(InverseNormal(1.5), platform::UserError);
    for (double df : {1.0, 3.0, 29.5, 1000.0, 1e6})
        EXPECT_EQ(TDistCdf(0, df), 0.5) << df;
    EXPECT_EQ(TQuantile(0.975, 0), kMissing);
    EXPECT_EQ(TQuantile(1, 10), kMissing);
    EXPECT_EQ(TQuantile(0, 2000), kMissing);
    EXPECT_EQ(GammaFunction(0), kMissing);
    EXPECT_EQ(GammaFunction(-2), kMissing);
    // The recurrence from (0, 1) down to x underflows long before its 1e15 factors are done.
    EXPECT_EQ(GammaFunction(-999999999999999.5), 0.0);
    EXPECT_EQ(LogGammaLanczos(170), kMissing);
    EXPECT_EQ(LogGammaLanczos(0), kMissing);
    EXPECT_THROW(LogGamma(-0.5), platform::UserError); // gamma is negative there
    EXPECT_EQ(ChiSquareCdf(-1, 5), 0);
    EXPECT_EQ(ChiSquareQuantile(0, 5), 0);
    EXPECT_EQ(ChiSquareQuantile(1, 5), 1e200);
    // Far down the lower tail the quantile is p^2 pi / 2 for one degree of freedom, until it
    // is too small for a double.
    EXPECT_NEAR(ChiSquareQuantile(1e-150, 1), 1e-300 * M_PI / 2, 1e-12 * 1e-300);
    EXPECT_EQ(ChiSquareQuantile(1e-170, 1), 0);
    EXPECT_EQ(ChiSquareQuantile(1e-100, 0.2), 0);
    EXPECT_THROW(ChiSquareCdf(1, -1), platform::UserError);
    EXPECT_EQ(FDistCdf(2, 0.5, 7), 0);
    EXPECT_EQ(FQuantile(-0.1, 3, 7), 0);
    EXPECT_EQ(FQuantile(1, 3, 7), 1e200);
    EXPECT_THROW(FQuantile(1.5, 3, 7), platform::UserError);
    EXPECT_EQ(IncompleteBeta(1.2, 2, 3), 1);
    EXPECT_THROW(IncompleteBeta(0.5, 0, 3), platform::UserError);
    EXPECT_EQ(InverseIncompleteBeta(1e-100, 2, 3), 1e-14);
    EXPECT_EQ(FDensity(-1, 3, 7), 0);
    EXPECT_EQ(FDensity(1e4, 30, 30), 1e-14);
    EXPECT_EQ(StudentizedRangeQuantile(10, 5, 0), 0);
    EXPECT_EQ(StudentizedRangeQuantile(10, 5, 1), kMissing);
    // The median range of 50 means over a standard deviation of 1e-5 degrees of freedom is
    // about 10^30000.
    EXPECT_EQ(StudentizedRangeQuantile(1e-5, 50, 0.5), kMissing);
    for (double r : {2.0, 3.0})
        EXPECT_THROW(StudentizedRangeQuantile(0, r, 0.95), platform::UserError) << r;
}

TEST(Distributions, DistributionFunctionsAreMonotone)
{
    // Only rounding may show.
    auto checkIncreasing = [](const char* name, double from, double to, int steps, auto cdf) {
        double previous = cdf(from);
        for (int i = 1; i <= steps; ++i) {
            const double x = from + (to - from) * i / steps;
            const double value = cdf(x);
            ASSERT_GE(value, previous - 4e-16)
                << std::setprecision(17) << name << " at " << x << ": " << previous << " then " << value;
            previous = value;
        }
    };
    for (double df : {1.0, 1.5, 3.0, 10.0, 1000.0, 1e5})
        checkIncreasing("t", -30, 30, 3000, [df](double t) { return TDistCdf(t, df); });
    for (double df : {0.5, 1.0, 3.0, 4.0, 15.0, 99.0, 100.0, 400.0, 1e4})
        checkIncreasing("chi-square", 0, 3 * df + 40, 3000, [df](double x) { return ChiSquareCdf(x, df); });
    for (double df1 : {1.0, 2.0, 5.0, 40.0})
        for (double df2 : {1.0, 3.0, 30.0, 1000.0})
            checkIncreasing("F", 0, 12, 1200, [=](double x) { return FDistCdf(x, df1, df2); });
    for (double df : {1.0, 2.0, 4.5, 10.0, 120.0})
        checkIncreasing("studentized range", 0, 12, 120,
                        [df](double q) { return StudentizedRangeCdf(df, 5, q, 0.45); });
}

TEST(Distributions, QuantilesInvertTheirDistributionFunctions)
{
    // Each tail to its own relative accuracy, from the far tails (printed P-values go down to
    // 1e-300) to the centre, unless the next double on either side of the quantile would miss
    // p by more: near 1 a beta quantile, say, has too few digits for its small upper tail.
    const auto inverts = [](auto cdf, double x, double p) {
        const double ulps = std::fabs(cdf(std::nextafter(x, INFINITY)) - cdf(std::nextafter(x, -INFINITY)));
        return std::fabs(cdf(x) - p) <= 1e-12 * std::min(p, 1 - p) + 2e-16 + ulps;
    };
    const double ps[] = {1e-100, 1e-10, 0.0005, 0.05, 0.3, 0.5, 0.8, 0.95, 0.9995, 1 - 1e-10};
    for (double p : ps) {
        EXPECT_TRUE(inverts(NormalCdf, InverseNormal(p), p)) << p;
        for (double df : {1.0, 1.3, 2.0, 2.7, 3.0, 7.0, 30.0, 250.0, 1001.0, 50000.0}) {
            // Symmetry gives the upper tail to its own digits.
            const double t = TQuantile(p, df);
            const auto tail = [&](double x) { return p < 0.5 ? TDistCdf(x, df) : 1 - TDistCdf(-x, df); };
            EXPECT_TRUE(inverts(tail, t, p)) << p << " " << df;
        }
        for (double df : {0.5, 1.0, 3.0, 10.0, 99.0, 1000.0, 40000.0}) {
            const auto cdf = [df](double x) { return ChiSquareCdf(x, df); };
            EXPECT_TRUE(inverts(cdf, ChiSquareQuantile(p, df), p)) << p << " " << df;
        }
        for (double a : {0.5, 1.0, 4.0, 60.0, 2500.0})
            for (double b : {0.5, 2.0, 30.0, 2500.0}) {
                const double x = InverseIncompleteBeta(p, a, b);
                const auto cdf = [a, b](double v) { return IncompleteBeta(v, a, b); };
                EXPECT_TRUE(inverts(cdf, x, p) || x == 1e-14) << p << " " << a << " " << b;
            }
        for (double df1 : {1.0, 2.0, 5.0, 40.0})
            for (double df2 : {2.0, 15.0, 700.0}) {
                const auto cdf = [df1, df2](double x) { return FDistCdf(x, df1, df2); };
                EXPECT_TRUE(inverts(cdf, FQuantile(p, df1, df2), p)) << p << " " << df1 << " " << df2;
            }
    }
    EXPECT_TRUE(inverts(NormalCdf, InverseNormal(1e-300), 1e-300));
    const auto t5 = [](double t) { return TDistCdf(t, 5); };
    EXPECT_TRUE(inverts(t5, TQuantile(1e-300, 5), 1e-300));
    for (double p : {0.01, 0.5, 0.9, 0.99, 0.999})
        for (double df : {1.0, 2.0, 3.5, 5.0, 30.0, 1e4})
            for (double r : {3.0, 10.0, 20.0}) {
                const auto cdf = [=](double q) { return StudentizedRangeCdf(df, r, q, 0.45); };
                EXPECT_TRUE(inverts(cdf, StudentizedRangeQuantile(df, r, p), p)) << p << " " << df << " " << r;
            }
}

} // namespace
} // namespace orvan
