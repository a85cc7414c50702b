#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/numerics/distributions.h"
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
    std::ifstream in(orvan::test::sharedDir() / "reference/distributions.csv");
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

// How far each routine may be from the reference: absolute plus relative to the value. The
// first rule of a routine whose region holds the row applies. Probabilities are judged in
// absolute terms (P-values print with four decimals), quantiles relative to their value.
struct Tolerance {
    const char* fn;
    std::function<bool(const ReferenceRow&)> region;
    double absolute;
    double relative;
    // Compares quantiles as the probabilities that they have, where the reference's quantile is
    // only as good as the probability it was solved to.
    bool asProbability = false;
};
const auto everywhere = [](const ReferenceRow&) { return true; };

const std::vector<Tolerance>& tolerances()
{
    static const std::vector<Tolerance> rules{
        {"NormalCdf", everywhere, 3e-6, 0},  // 26.2.17: 2.9e-6 at 0
        {"InverseNormal", everywhere, 2e-6, 3e-6},
        {"TDistCdf", everywhere, 3e-6, 0},
        {"TQuantile", everywhere, 2e-6, 1e-5},
        {"GammaFunction", everywhere, 0, 1.2e-5},  // Stirling's series at 2 < x < 3
        {"LogGamma", everywhere, 1.2e-5, 0},
        {"IncompleteBeta", everywhere, 1.5e-6, 0},
        {"ChiSquareCdf", [](const ReferenceRow& r) { return r.a2 >= 1; }, 7e-6, 0},
        {"ChiSquareCdf", everywhere, 2e-5, 0},
        // Wilson and Hilferty's cube root from 100 degrees of freedom on, without iteration.
        {"ChiSquareQuantile", [](const ReferenceRow& r) { return r.a2 >= 100; }, 0, 1.1e-3},
        {"ChiSquareQuantile", [](const ReferenceRow& r) { return r.a2 >= 1; }, 0, 1e-4},
        {"ChiSquareQuantile", everywhere, 1e-10, 1e-3},
        {"FDistCdf", everywhere, 1.5e-5, 0},
        {"FDensity", everywhere, 0, 2.5e-5},
        {"InverseIncompleteBeta", everywhere, 4e-5, 0},
        // One degree of freedom goes through the t quantile near its centre, whose absolute
        // error of 1.5e-6 is relatively large there.
        {"FQuantile", [](const ReferenceRow& r) { return r.a2 == 1 || r.a3 == 1; }, 0, 2.5e-3},
        // In the 0.1 percent tails the incomplete beta function's absolute error of about 1e-6
        // is a relative error of 1e-3 in the tail probability.
        {"FQuantile", [](const ReferenceRow& r) { return r.a1 >= 0.999 || r.a1 <= 0.001; }, 0, 2.5e-3},
        {"FQuantile", everywhere, 0, 3e-4},
        // Below 5 degrees of freedom the integration is good to 1e-11. The reference itself is
        // off by up to 9.2e-5 at two means and 2 degrees of freedom, where the exact value is
        // P(|T| < q / sqrt 2) = q / sqrt(4 + q^2), and by up to 3.4e-8 elsewhere.
        {"StudentizedRangeCdf", [](const ReferenceRow& r) { return r.a1 < 5 && r.a2 == 2; }, 1e-4, 0},
        {"StudentizedRangeCdf", [](const ReferenceRow& r) { return r.a1 < 5; }, 1e-7, 0},
        {"StudentizedRangeCdf", everywhere, 4e-5, 0},
        // The reference quantiles at 2 degrees of freedom are solved to only 2.7e-3 in probability
        // (at two means 13.902 against the exact sqrt 2 t(0.995, 2) = 14.036 at p = 0.99), which
        // the flat upper tail turns into up to 17 percent in q.
        {"StudentizedRangeQuantile", [](const ReferenceRow& r) { return r.a1 < 5; }, 3e-3, 0, true},
        {"StudentizedRangeQuantile", everywhere, 0, 1e-3},
    };
    return rules;
}

TEST(Distributions, AgreeWithTheReferenceTable)
{
    const std::vector<ReferenceRow> rows = readReferenceTable();
    ASSERT_EQ(rows.size(), 2854u);
    for (const ReferenceRow& row : rows) {
        const Tolerance* rule = nullptr;
        for (const Tolerance& t : tolerances())
            if (row.fn == t.fn && t.region(row)) {
                rule = &t;
                break;
            }
        ASSERT_NE(rule, nullptr) << row.fn;
        double value = evaluate(row);
        double reference = row.value;
        if (rule->asProbability) {
            value = StudentizedRangeCdf(row.a1, row.a2, value, 0.45);
            reference = StudentizedRangeCdf(row.a1, row.a2, reference, 0.45);
        }
        EXPECT_LE(std::fabs(value - reference), rule->absolute + rule->relative * std::fabs(reference))
            << row.fn << "(" << row.a1 << ", " << row.a2 << ", " << row.a3 << ") = " << evaluate(row)
            << ", reference " << row.value;
    }
}

TEST(Distributions, ValuesTheProgramPrints)
{
    EXPECT_NEAR(NormalCdf(0), 0.5000029004, 1e-10);
    EXPECT_NEAR(NormalCdf(1.96), 0.9750022536, 1e-10);
    EXPECT_NEAR(InverseNormal(0.975), 1.9599677, 1e-7);
    EXPECT_NEAR(InverseNormal(0.5), 1.45e-6, 1e-8);
    EXPECT_NEAR(InverseNormal(0.05), -1.6448569, 1e-7);
    EXPECT_EQ(InverseNormal(1), 1e200);
    EXPECT_EQ(InverseNormal(-0.0), -1e200);
    EXPECT_NEAR(TQuantile(0.975, 1), 12.706, 5e-4);
    EXPECT_NEAR(TQuantile(0.975, 2), 4.303, 5e-4);
    for (double df : {1.0, 3.0, 29.5, 1000.0})
        EXPECT_EQ(TDistCdf(0, df), 0.5) << df;
    for (double x : {0.1, 1.0, 7.5, 40.0})
        EXPECT_NEAR(ChiSquareCdf(x, 2), 1 - std::exp(-x / 2), 1e-15);
    EXPECT_NEAR(ChiSquareCdf(3.841, 1), 0.95, 1e-4);
    EXPECT_EQ(ChiSquareCdf(-1, 5), 0);
    const double z = InverseNormal(0.95);
    const double g = 2.0 / (9 * 150);
    EXPECT_DOUBLE_EQ(ChiSquareQuantile(0.95, 150), 150 * std::pow(1 - g + z * std::sqrt(g), 3));
    EXPECT_NEAR(FDistCdf(2.5, 1, 12), 2 * (TDistCdf(std::sqrt(2.5), 12) - 0.5), 1e-15);
    EXPECT_NEAR(FDistCdf(1, 7, 7), 0.5, 1e-6);
    EXPECT_EQ(FDistCdf(2, 0.5, 7), 0);
    EXPECT_NEAR(FQuantile(0.9, 1, 12), std::pow(TQuantile(0.95, 12), 2), 1e-12);
    EXPECT_DOUBLE_EQ(StudentizedRangeQuantile(12, 2, 0.95), std::sqrt(2) * TQuantile(0.975, 12));
    EXPECT_NEAR(GammaFunction(5), 24, 1e-6);
    EXPECT_NEAR(GammaFunction(0.5), 1.7725, 1e-4);
    EXPECT_NEAR(GammaFunction(-0.5), -3.5449, 1e-4);
    EXPECT_EQ(GammaFunction(0), kMissing);
    EXPECT_EQ(GammaFunction(-2), kMissing);
    EXPECT_EQ(LogGammaLanczos(170), kMissing);
    EXPECT_NEAR(LogGammaLanczos(10), std::lgamma(10.0), 1e-9);
    EXPECT_EQ(TQuantile(0.975, 0), kMissing);
    EXPECT_EQ(TQuantile(1, 10), kMissing);
    EXPECT_THROW(InverseNormal(1.5), platform::UserError);
}

// Faults of the approximations that showed in printed digits, each against values of the
// t and F distributions that the incomplete beta function gives independently.
TEST(Distributions, MendedRegions)
{
    // Just above 1000 degrees of freedom the normal limit alone is off by 1.4e-4.
    EXPECT_NEAR(TDistCdf(1.96, 1001), 0.974863546134, 2e-7);
    EXPECT_NEAR(TQuantile(0.975, 1001), 1.96233670528, 1e-5);
    // Fractional degrees of freedom below 3 (unequal variances).
    EXPECT_NEAR(TQuantile(0.975, 1.5), 6.01666310443, 1e-5);
    EXPECT_NEAR(TQuantile(0.1, 2.5), -1.73025092881, 1e-5);
    // One denominator degree of freedom above 1: the quadrature met an infinite density.
    EXPECT_NEAR(FDistCdf(2, 10, 1), 0.49564750438312, 1e-5);
    // Skewed betas whose secant search ran out of replacements.
    EXPECT_NEAR(InverseIncompleteBeta(0.999, 0.5, 50), 0.10310226341871376, 1e-6);
    EXPECT_NEAR(FQuantile(0.999, 2, 30), 8.7733978869167011, 1e-4);
    // The large-sample F forms at 1000 degrees of freedom.
    EXPECT_NEAR(FQuantile(0.975, 100, 1000), 1.31580729055, 1e-6);
    // The studentized range search stopped within 0.005 of p.
    EXPECT_NEAR(StudentizedRangeQuantile(10, 3, 0.95), 3.8767767491915595, 4e-4);
    // Below 5 degrees of freedom the grid missed much of the chi density's long lower tail: off
    // by 1e-2 at one degree of freedom and 50 means, and by 0.2 percent in the 99 percent point
    // at 2 degrees of freedom. Two means give exact values through the t distribution; the
    // others were computed independently with a fine trapezoid rule.
    for (double q : {0.3, 3.0, 40.0, 500.0}) {
        EXPECT_NEAR(StudentizedRangeCdf(1, 2, q, 0.45), 2 / M_PI * std::atan(q / std::sqrt(2)), 1e-10) << q;
        EXPECT_NEAR(StudentizedRangeCdf(2, 2, q, 0.9), q / std::sqrt(4 + q * q), 1e-10) << q;
    }
    EXPECT_NEAR(StudentizedRangeCdf(1, 50, 4, 0.45), 0.267011499112386, 1e-10);
    EXPECT_NEAR(StudentizedRangeCdf(2.5, 10, 6, 0.45), 0.805975448883830, 1e-10);
    EXPECT_NEAR(StudentizedRangeQuantile(2, 20, 0.99), 37.943462287641, 1e-6);
    // A complemented tail probability below zero.
    EXPECT_GE(IncompleteBeta(0.7, 500, 3), 0.0);
}

TEST(Distributions, DistributionFunctionsAreMonotone)
{
    // Only rounding may show: the far tails of the t function wobble by up to 1e-13.
    auto checkIncreasing = [](const char* name, double from, double to, int steps, auto cdf) {
        double previous = cdf(from);
        for (int i = 1; i <= steps; ++i) {
            const double x = from + (to - from) * i / steps;
            const double value = cdf(x);
            ASSERT_GE(value, previous - 1e-12)
                << std::setprecision(17) << name << " at " << x << ": " << previous << " then " << value;
            previous = value;
        }
    };
    for (double df : {1.0, 1.5, 3.0, 10.0, 1000.0, 1001.0})
        checkIncreasing("t", -30, 30, 3000, [df](double t) { return TDistCdf(t, df); });
    for (double df : {0.5, 1.0, 3.0, 4.0, 15.0, 99.0, 100.0, 400.0})
        checkIncreasing("chi-square", 0, 3 * df + 40, 3000, [df](double x) { return ChiSquareCdf(x, df); });
    // Odd and fractional degrees of freedom change series between x = 12 and 32, where the
    // two series differ by up to 2e-6.
    for (double df : {0.1, 0.5, 1.0, 2.7, 5.0, 7.3, 31.0, 50.01, 75.0, 99.5})
        checkIncreasing("chi-square", 10, 34, 4800, [df](double x) { return ChiSquareCdf(x, df); });
    for (double df1 : {1.0, 2.0, 5.0, 40.0})
        for (double df2 : {1.0, 3.0, 30.0, 1000.0})
            checkIncreasing("F", 0, 12, 1200, [=](double x) { return FDistCdf(x, df1, df2); });
    for (double df : {1.0, 2.0, 4.5, 10.0, 120.0})
        checkIncreasing("studentized range", 0, 12, 240, [df](double q) { return StudentizedRangeCdf(df, 5, q, 0.45); });
}

TEST(Distributions, QuantilesInvertTheirDistributionFunctions)
{
    const double ps[] = {0.0005, 0.01, 0.05, 0.3, 0.5, 0.8, 0.95, 0.99, 0.9995};
    for (double p : ps) {
        for (double df : {1.0, 1.3, 2.0, 2.7, 3.0, 7.0, 30.0, 250.0, 1000.0, 1001.0, 50000.0})
            EXPECT_NEAR(TDistCdf(TQuantile(p, df), df), p, 2e-5 * std::min(p, 1 - p) + 1e-6) << p << " " << df;
        for (double df : {1.0, 3.0, 10.0, 45.0, 99.0})
            EXPECT_NEAR(ChiSquareCdf(ChiSquareQuantile(p, df), df), p, 1e-6 * std::min(p, 1 - p)) << p << " " << df;
        for (double a : {0.5, 1.0, 4.0, 60.0, 250.0})
            for (double b : {0.5, 2.0, 30.0, 250.0})
                EXPECT_NEAR(IncompleteBeta(InverseIncompleteBeta(p, a, b), a, b), p, 1e-6 * std::min(p, 1 - p))
                    << p << " " << a << " " << b;
        for (double df1 : {2.0, 5.0, 40.0})
            for (double df2 : {2.0, 15.0, 700.0})
                EXPECT_NEAR(FDistCdf(FQuantile(p, df1, df2), df1, df2), p, 2e-5) << p << " " << df1 << " " << df2;
    }
    // The grid integration from 5 degrees of freedom on is solved to a millionth; the quadrature
    // below it to a millionth of the tail, which its flat upper tail needs.
    for (double p : {0.5, 0.9, 0.95, 0.99, 0.999})
        for (double df : {1.0, 2.0, 3.5, 5.0, 30.0})
            for (double r : {3.0, 10.0, 20.0})
                EXPECT_NEAR(StudentizedRangeCdf(df, r, StudentizedRangeQuantile(df, r, p), 0.45), p,
                            df < 5 ? 1e-6 * (1 - p) : 1e-6)
                    << p << " " << df << " " << r;
}

}  // namespace
}  // namespace orvan
