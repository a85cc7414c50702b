// The module framework's distribution routines against values computed independently: the
// first nine to the six digits that panes print, chi-square, gamma, Poisson and binomial to
// 1e-10 of each tail far out; and the guarded arithmetic at its limits.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "modules/framework/module_distributions.h"
#include "modules/framework/module_guarded_math.h"
#include "modules/framework/linear_algebra.h"
#include "modules/framework/tolerance_limits.h"
#include "platform/exceptions.h"
#include "records/missing_value.h"
#include "tests/support/test_support.h"

namespace modframework {
namespace {

// Checks the statistical routines of the module framework against tabulated values and exact edge
// cases. Most tabulated tests share one path: referenceRows turns a text table into Rows, a map
// keyed by routine name picks an adapter that unpacks the row's arguments, and the result is held
// to a tolerance suited to that routine. These tests also tally rows by name and compare the tally
// with the map's size, so a routine whose rows vanish from the table fails instead of going
// untested. The other tests pin literal results: where a routine answers with a limit value, the
// missing value or an exception, and how matrix inversion and guarded arithmetic behave.
struct Row {
    std::string fn;
    // Arguments a routine does not take stay 0; its adapter does not read them.
    double a[3] = {0, 0, 0};
    double value = 0;
};

// Rows of fn, a1, a2, a3, value; lines starting with # are notes.
std::vector<Row> referenceRows(const std::string& file)
{
    std::ifstream in(orvan::test::testDataDir() / file);
    // A fatal assertion cannot be used in a function that returns a value, so a missing table is
    // reported here and reading goes on. The loop then finds no lines, and the callers' count of
    // checked routines fails as well.
    EXPECT_TRUE(in) << file << " is missing";
    std::vector<Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.starts_with('#') || line.starts_with("fn,"))
            continue;
        std::stringstream fields(line);
        std::string field;
        Row row;
        std::getline(fields, row.fn, ',');
        // All three argument fields are consumed even when blank, so a one-argument row must keep
        // its commas: "NormalCdf,1.5,,,0.93" gives {1.5, 0, 0} and then the value. Dropping an
        // empty field would make the value land in an argument.
        for (double& a : row.a) {
            std::getline(fields, field, ',');
            a = field.empty() ? 0 : std::strtod(field.c_str(), nullptr);
        }
        std::getline(fields, field, ',');
        // std::stod may throw out_of_range on an underflowing number, while strtod hands back the
        // subnormal result.
        row.value = std::strtod(field.c_str(), nullptr); // subnormal values too
        rows.push_back(row);
    }
    return rows;
}

using Routine = std::function<double(const double*)>;

// Pairs an adapter, which spreads the argument array over the routine's own parameters, with the
// way its error is judged.
struct Checked {
    Routine call;
    bool probability; // a distribution function: the error is measured against the smaller tail
};

// The map is built on first use and then shared. Its size is also the number of routines the table
// must cover, so an entry added here needs at least one row in the table.
const std::map<std::string, Checked>& routines()
{
    static const std::map<std::string, Checked> table = {
        {"NormalCdf", {[](const double* a) { return NormalCdf(a[0]); }, true}},
        {"InverseNormal", {[](const double* a) { return InverseNormal(a[0]); }, false}},
        {"TDistCdf", {[](const double* a) { return TDistCdf(a[0], a[1]); }, true}},
        {"TQuantile", {[](const double* a) { return TQuantile(a[0], a[1]); }, false}},
        {"GammaFunction", {[](const double* a) { return GammaFunction(a[0]); }, false}},
        {"LogGamma", {[](const double* a) { return LogGamma(a[0]); }, false}},
        {"IncompleteBeta", {[](const double* a) { return IncompleteBeta(a[0], a[1], a[2]); }, true}},
        {"FDistCdf", {[](const double* a) { return FDistCdf(a[0], a[1], a[2]); }, true}},
        {"FDensity", {[](const double* a) { return FDensity(a[0], a[1], a[2]); }, false}},
        {"ChiSquareCdf", {[](const double* a) { return ChiSquareCdf(a[0], a[1]); }, true}},
        {"ChiSquareQuantile", {[](const double* a) { return ChiSquareQuantile(a[0], a[1]); }, false}},
        {"FQuantile", {[](const double* a) { return FQuantile(a[0], a[1], a[2]); }, false}},
        {"InverseIncompleteBeta", {[](const double* a) { return InverseIncompleteBeta(a[0], a[1], a[2]); }, false}},
    };
    return table;
}

TEST(ModuleDistributions, AgreeWithTheReferenceTableToThePrintedDigits)
{
    std::map<std::string, int> checked;
    for (const Row& row : referenceRows("shared/reference/distributions.csv")) {
        // Names without an adapter are passed over, so the table may hold rows for other
        // functions. The tests further down that read their own tables treat an unknown name as a
        // failure instead.
        const auto found = routines().find(row.fn);
        if (found == routines().end())
            continue;
        const std::string where = row.fn + "(" + std::to_string(row.a[0]) + ", " + std::to_string(row.a[1]) + ", " +
                                  std::to_string(row.a[2]) + ")";
        double got = 0;
        // The exception is caught row by row so that one refusal does not end the loop. A refused
        // row still counts as checked, which keeps the final tally about absent rows alone.
        try {
            got = found->second.call(row.a);
        } catch (const platform::UserError&) {
            // The gamma function is refused where the guarded exponential refuses.
            EXPECT_TRUE(row.fn == "GammaFunction" && std::log(row.value) > kExpLimit) << where << " was refused";
            ++checked[row.fn];
            continue;
        }
        // The normal tail keeps its floored exponent where it is below 1e-80.
        if (row.value < 1e-80 && got < 1e-80) {
            ++checked[row.fn];
            continue;
        }
        // A distribution function near 1 is judged by what is left above it: for 0.999 the scale
        // is 0.001, so the allowed error is about 1e-9 rather than 1e-6. Other routines are judged
        // relative to their own size.
        const double scale = found->second.probability ? std::min(row.value, 1 - row.value) : std::fabs(row.value);
        // The added 1e-15 keeps the allowance above zero where the scale is 0, as for a
        // probability of exactly 0 or 1, and leaves room for rounding.
        EXPECT_LE(std::fabs(got - row.value), 1e-6 * scale + 1e-15) << where << " gave " << got << " for " << row.value;
        ++checked[row.fn];
    }
    EXPECT_EQ(checked.size(), routines().size()) << "every routine has rows in the table";
}

TEST(ModuleDistributions, DegenerateArgumentsAndLimits)
{
    EXPECT_EQ(NormalCdf(0), 0.5);
    // Far out the exponent is floored at -200: a tiny value, not 0.
    EXPECT_GT(NormalCdf(-40), 1e-90);
    // Unfloored, the exponent at -40 would be -40 * 40 / 2 = -800, and exp(-800) is below the
    // smallest double. With the floor, exp(-200) is about 1.4e-87, and the two bounds leave room
    // for the tail built on it while shutting out 0.
    EXPECT_LT(NormalCdf(-40), 1e-88);
    // 1e200 stands for infinity in the quantiles, with its sign giving the direction. A
    // probability of exactly 0 or 1 is therefore an answer, and one outside that range an
    // exception.
    EXPECT_EQ(InverseNormal(1), 1e200);
    EXPECT_EQ(InverseNormal(0), -1e200);
    EXPECT_THROW(InverseNormal(1.5), platform::UserError);
    // Zero degrees of freedom yield the missing value, while a probability out of range throws, so
    // callers have two kinds of failure to handle.
    EXPECT_EQ(TQuantile(0.975, 0), records::kMissing);
    EXPECT_EQ(TQuantile(1, 5), 1e200);
    EXPECT_THROW(TQuantile(-0.1, 5), platform::UserError);
    // With 0 degrees of freedom the function is a step, 0 below the origin and 1 above it;
    // negative degrees give the missing value.
    EXPECT_EQ(TDistCdf(-1, 0), 0);
    EXPECT_EQ(TDistCdf(1, 0), 1);
    EXPECT_EQ(TDistCdf(1, -2), records::kMissing);
    // The t distribution far out in the tail at many degrees of freedom: positive and tiny.
    EXPECT_GT(TDistCdf(-10, 1000), 0);
    // Subtracting a double below 1 from 1 leaves at least about 1.1e-16, and otherwise 0, so a
    // tail formed that way could not fall between these two bounds.
    EXPECT_LT(TDistCdf(-10, 1000), 1e-20);
    EXPECT_EQ(GammaFunction(5), 24);
    // Gamma(-0.5) is gamma(0.5) / -0.5, or -2 times the square root of pi: a negative argument
    // between two poles has a finite value.
    EXPECT_NEAR(GammaFunction(-0.5), -3.5449077018110318, 1e-14);
    // Gamma has poles at 0 and at the negative whole numbers; there the missing value comes back
    // without an exception.
    EXPECT_EQ(GammaFunction(0), records::kMissing);
    EXPECT_EQ(GammaFunction(-2), records::kMissing);
    // Gamma(100) is 99!, whose logarithm is about 359. That fits a double, but it is past the
    // exponent of 250 that SafeExp already refuses.
    EXPECT_THROW(GammaFunction(100), platform::UserError);
    EXPECT_THROW(LogGamma(0), platform::UserError);
    EXPECT_THROW(LogGamma(-0.5), platform::UserError) << "gamma(-0.5) is negative";
    // Between -2 and -1 gamma is positive again, here 4/3 of the square root of pi, so its
    // logarithm exists although the argument is negative.
    EXPECT_NEAR(LogGamma(-1.5), std::log(2.3632718012073548), 1e-14);
    EXPECT_EQ(IncompleteBeta(0, 2, 3), 0);
    EXPECT_EQ(IncompleteBeta(1, 2, 3), 1);
    EXPECT_THROW(IncompleteBeta(0.5, 0, 3), platform::UserError);
    // Numerator degrees of freedom below 1 give 0 rather than an exception, the counterpart of the
    // upper tail's 1 for the same degrees.
    EXPECT_EQ(FDistCdf(1, 0.5, 10), 0);
    EXPECT_EQ(FDistCdf(0, 3, 10), 0);
    // An F with 1 numerator degree of freedom is the square of a t, so P(F <= 1) equals P(-1 <= t
    // <= 1), twice the area between 0 and 1. The check ties the two routines together without an
    // outside value.
    EXPECT_DOUBLE_EQ(FDistCdf(1, 1, 10), 2 * (TDistCdf(1, 10) - 0.5));
    EXPECT_EQ(FDensity(-1, 3, 10), 0);
    EXPECT_EQ(FDensity(1e-9, 30, 30), 1e-14) << "the density never goes below 1e-14";
    EXPECT_THROW(FDensity(1, 0, 10), platform::UserError);
}

TEST(ModuleDistributions, ChiSquareGammaPoissonAndBinomialAgreeWithRFarIntoBothTails)
{
    // Every tail and continuous quantile to 1e-10 of itself, however small; counts exactly.
    static const std::map<std::string, Routine> table = {
        {"ChiSquareCdf", [](const double* a) { return ChiSquareCdf(a[0], a[1]); }},
        {"ChiSquareUpperTail", [](const double* a) { return ChiSquareUpperTail(a[0], a[1]); }},
        {"ChiSquareQuantile", [](const double* a) { return ChiSquareQuantile(a[0], a[1]); }},
        {"ChiSquareUpperQuantile", [](const double* a) { return ChiSquareUpperQuantile(a[0], a[1]); }},
        {"GammaLowerTail", [](const double* a) { return GammaLowerTail(a[0], a[1]); }},
        {"GammaUpperTail", [](const double* a) { return GammaUpperTail(a[0], a[1]); }},
        {"GammaQuantile", [](const double* a) { return GammaQuantile(a[0], a[1]); }},
        {"PoissonLowerTail", [](const double* a) { return PoissonLowerTail(a[0], a[1]); }},
        {"PoissonUpperTail", [](const double* a) { return PoissonUpperTail(a[0], a[1]); }},
        {"PoissonInverse", [](const double* a) { return PoissonInverse(a[0], a[1]); }},
        {"BinomialLowerTail", [](const double* a) { return BinomialLowerTail(a[0], a[1], a[2]); }},
        {"BinomialUpperTail", [](const double* a) { return BinomialUpperTail(a[0], a[1], a[2]); }},
        {"BinomialInverse", [](const double* a) { return BinomialInverse(a[0], a[1], a[2]); }},
    };
    std::map<std::string, int> checked;
    for (const Row& row : referenceRows("modframework/distribution_tails.csv")) {
        const auto found = table.find(row.fn);
        // The assertion has to be fatal: the iterator is dereferenced just below, and a name
        // missing from the map would make that undefined.
        ASSERT_NE(found, table.end()) << row.fn;
        std::ostringstream where;
        where << std::setprecision(17) << row.fn << "(" << row.a[0] << ", " << row.a[1] << ", " << row.a[2] << ")";
        const double got = found->second(row.a);
        where << " gave " << got;
        // The two names ending in "Inverse" return whole counts, where being off by one is a
        // different answer, so they must match exactly. Names ending in "Quantile" are continuous
        // and take the relative tolerance.
        if (row.fn.ends_with("Inverse"))
            EXPECT_EQ(got, row.value) << where.str();
        else
            EXPECT_NEAR(got, row.value, 1e-10 * row.value) << where.str();
        ++checked[row.fn];
    }
    EXPECT_EQ(checked.size(), table.size()) << "every routine has rows in the table";
}

// The upper tails a P-value is taken from, computed directly: far out each keeps its digits
// where 1 minus the distribution function would be 0 or keep only a few of them (a slope's t
// of 63.69 on 14 degrees of freedom, a runs test's z of 25.5). The noncentral t below 0 is the
// upper tail of the reflected distribution, summed directly too.
TEST(ModuleDistributions, UpperTailsAgreeWithRFarIntoTheTail)
{
    // The number beside each adapter is its relative tolerance, since the noncentral t is held to
    // 1e-10 and the others to tighter bounds.
    static const std::map<std::string, std::pair<Routine, double>> table = {
        {"NormalUpperTail", {[](const double* a) { return NormalUpperTail(a[0]); }, 1e-13}},
        {"TDistUpperTail", {[](const double* a) { return TDistUpperTail(a[0], a[1]); }, 1e-12}},
        {"FDistUpperTail", {[](const double* a) { return FDistUpperTail(a[0], a[1], a[2]); }, 1e-12}},
        {"NoncentralTCdf", {[](const double* a) { return NoncentralTCdf(a[0], a[1], a[2]); }, 1e-10}},
    };
    std::map<std::string, int> checked;
    for (const Row& row : referenceRows("modframework/upper_tails.csv")) {
        const auto found = table.find(row.fn);
        ASSERT_NE(found, table.end()) << row.fn;
        std::ostringstream where;
        where << std::setprecision(17) << row.fn << "(" << row.a[0] << ", " << row.a[1] << ", " << row.a[2] << ")";
        // The allowance shrinks with the expected value: a tail of 1e-100 must agree to 1e-112 at
        // a tolerance of 1e-12. An absolute tolerance would accept 0 there.
        EXPECT_NEAR(found->second.first(row.a), row.value, found->second.second * row.value) << where.str();
        ++checked[row.fn];
    }
    EXPECT_EQ(checked.size(), table.size()) << "every routine has rows in the table";
    // Their edges: the point mass of no degrees of freedom, and where the F's distribution
    // function is 0.
    EXPECT_EQ(TDistUpperTail(-1, 0), 1);
    EXPECT_EQ(TDistUpperTail(1, 0), 0);
    EXPECT_EQ(TDistUpperTail(1, -1), records::kMissing);
    // By symmetry exactly half the distribution lies above 0, so no rounding is allowed.
    EXPECT_EQ(TDistUpperTail(0, 7), 0.5);
    // Where the distribution function is 0 the upper tail must be exactly 1, both at F = 0 and for
    // numerator degrees of freedom below 1.
    EXPECT_EQ(FDistUpperTail(0, 3, 10), 1);
    EXPECT_EQ(FDistUpperTail(2, 0.5, 10), 1);
}

TEST(ModuleDistributions, NoncentralFAgreesWithRInBothTails)
{
    int rows = 0;
    // These lines hold six numbers and no routine name, so they do not fit Row and are read here:
    // f, the two degrees of freedom, the noncentrality, then the lower and upper tails.
    std::ifstream in(orvan::test::testDataDir() / "modframework/noncentral_f.csv");
    ASSERT_TRUE(in);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.starts_with('#') || line.starts_with("f,"))
            continue;
        std::stringstream fields(line);
        double v[6] = {};
        for (double& value : v) {
            std::string field;
            std::getline(fields, field, ',');
            value = std::strtod(field.c_str(), nullptr);
        }
        std::ostringstream where;
        where << std::setprecision(17) << "F' (" << v[0] << "; " << v[1] << ", " << v[2] << ", " << v[3] << ")";
        EXPECT_NEAR(NoncentralFLowerTail(v[0], v[1], v[2], v[3]), v[4], 1e-9 * v[4]) << where.str();
        // The upper tail has its own expected value and its own relative tolerance, so computing
        // it as 1 minus the lower tail would fail once it is small.
        EXPECT_NEAR(NoncentralFUpperTail(v[0], v[1], v[2], v[3]), v[5], 1e-9 * v[5]) << where.str();
        ++rows;
    }
    // Without a minimum count, a table cut short or left with notes alone would pass with nothing
    // compared.
    EXPECT_GT(rows, 80);
    // The sample-size form: noncentrality (df1 + 1) effect^2; with no effect the central F,
    // which is 0.927 at F(4; 1, 10) (R: pf(4, 1, 10)).
    EXPECT_DOUBLE_EQ(NoncentralFCdf(2, 3, 12, 0.5), NoncentralFLowerTail(2, 3, 12, 1));
    // An effect of 0 makes the noncentrality 0. In the line before, df1 = 3 and an effect of 0.5
    // give (3 + 1) * 0.25 = 1, the value handed to the lower tail.
    EXPECT_NEAR(NoncentralFCdf(4, 1, 10, 0), 0.92661196522925959, 1e-15);
    EXPECT_EQ(NoncentralFLowerTail(2, 0, 12, 1), records::kMissing);
}

TEST(ModuleDistributions, CountsAndChiSquareAtTheirLimits)
{
    using records::kMissing;
    // Both count tails hold k; a k between two counts belongs to the counts its tail holds.
    EXPECT_EQ(PoissonLowerTail(-1, 2), 0);
    EXPECT_EQ(PoissonUpperTail(0, 2), 1);
    EXPECT_EQ(PoissonUpperTail(-3, 2), 1);
    // A lower tail at 2.7 holds the counts 0, 1 and 2, so k rounds down; an upper tail at 2.2
    // starts with 3, so k rounds up. Rounding both the same way would gain or lose a count in one
    // of them.
    EXPECT_EQ(PoissonLowerTail(2.7, 3), PoissonLowerTail(2, 3));
    EXPECT_EQ(PoissonUpperTail(2.2, 3), PoissonUpperTail(3, 3));
    // With a mean of 0 all the probability sits on the count 0.
    EXPECT_EQ(PoissonLowerTail(3, 0), 1);
    EXPECT_EQ(PoissonUpperTail(1, 0), 0);
    EXPECT_EQ(PoissonLowerTail(2, -1), kMissing);
    EXPECT_EQ(PoissonInverse(1, 5), 1e200);
    EXPECT_EQ(PoissonInverse(0, 5), 0);
    EXPECT_EQ(PoissonInverse(0.5, 0), 0);
    // The count routines report a bad probability or mean with the missing value, whereas the
    // chi-square and gamma routines below throw.
    EXPECT_EQ(PoissonInverse(1.5, 5), kMissing);
    EXPECT_EQ(PoissonInverse(0.5, -5), kMissing);
    EXPECT_EQ(BinomialLowerTail(-1, 10, 0.3), 0);
    EXPECT_EQ(BinomialLowerTail(10, 10, 0.3), 1);
    EXPECT_EQ(BinomialUpperTail(0, 10, 0.3), 1);
    EXPECT_EQ(BinomialUpperTail(11, 10, 0.3), 0);
    // A success probability of 0 or 1 is valid: all the mass then lies on 0 or on the number of
    // trials, so nine or fewer successes in ten certain trials have probability 0.
    EXPECT_EQ(BinomialLowerTail(0, 10, 0), 1);
    EXPECT_EQ(BinomialLowerTail(9, 10, 1), 0);
    EXPECT_EQ(BinomialUpperTail(10, 10, 1), 1);
    EXPECT_EQ(BinomialLowerTail(3.5, 10, 0.3), BinomialLowerTail(3, 10, 0.3));
    EXPECT_EQ(BinomialUpperTail(3.5, 10, 0.3), BinomialUpperTail(4, 10, 0.3));
    for (const double bad : {1.2, -0.1})
        EXPECT_EQ(BinomialLowerTail(3, 10, bad), kMissing);
    // Trials must be a whole number, not negative and not too large; 1e17 is past 2^53, above
    // which a double can no longer hold every whole number.
    for (const double badTrials : {10.5, -1.0, 1e17})
        EXPECT_EQ(BinomialUpperTail(3, badTrials, 0.3), kMissing);
    EXPECT_EQ(BinomialInverse(1, 10, 0.3), 10);
    EXPECT_EQ(BinomialInverse(0.5, 10, 0), 0);
    EXPECT_EQ(BinomialInverse(0.5, 10, 1), 10);
    EXPECT_EQ(BinomialInverse(-0.5, 10, 0.3), kMissing);

    // The count whose lower tail a probability is comes back from the inverse.
    for (const double mean : {0.5, 40.0, 3e6})
        for (const double spread : {-2.0, 0.0, 2.0}) {
            // Counts about two standard deviations either side of the mean, and at it: a mean of
            // 40 gives 27, 40 and 52. At a mean of 0.5 the lower one would be -1, so it is raised
            // to 0.
            const double k = std::max(std::floor(mean + spread * std::sqrt(mean)), 0.0);
            // The probability sits exactly on a step of the distribution function, where the
            // slightest rounding could send the inverse to the neighbouring count.
            EXPECT_EQ(PoissonInverse(PoissonLowerTail(k, mean), mean), k) << mean << " " << k;
            EXPECT_EQ(BinomialInverse(BinomialLowerTail(k, 1e7, mean / 1e7), 1e7, mean / 1e7), k) << mean << " " << k;
        }

    // The Parts' names keep their own argument orders.
    EXPECT_DOUBLE_EQ(PoissonCdf(2, 0), std::exp(-2.0));
    // The mean comes first and the count second, the reverse of PoissonLowerTail, so the two calls
    // cannot be exchanged without swapping arguments.
    EXPECT_EQ(PoissonCdf(2, -1), 0);
    // Here the order is count, probability, trials, while BinomialLowerTail takes the trials
    // before the probability.
    EXPECT_NEAR(BinomialCdf(3, 0.4, 20), 0.015961162790008268, 1e-15); // R: pbinom(3, 20, 0.4)

    EXPECT_EQ(ChiSquareCdf(0, 3), 0);
    EXPECT_EQ(ChiSquareUpperTail(-1, 3), 1);
    // Zero degrees of freedom are allowed and put all the mass at 0, so the whole distribution
    // lies below 1; negative degrees throw.
    EXPECT_EQ(ChiSquareCdf(1, 0), 1);
    EXPECT_EQ(ChiSquareUpperTail(1, 0), 0);
    EXPECT_THROW(ChiSquareUpperTail(1, -1), platform::UserError);
    EXPECT_EQ(ChiSquareQuantile(0, 3), 0);
    EXPECT_EQ(ChiSquareQuantile(1, 3), 1e200);
    // The upper quantile runs the other way: an upper tail of 0 is reached only at infinity, and
    // one of 1 already at 0.
    EXPECT_EQ(ChiSquareUpperQuantile(0, 3), 1e200);
    EXPECT_EQ(ChiSquareUpperQuantile(1, 3), 0);
    EXPECT_THROW(ChiSquareQuantile(1.5, 3), platform::UserError);
    EXPECT_THROW(ChiSquareUpperQuantile(0.5, -3), platform::UserError);
    EXPECT_EQ(GammaLowerTail(0, 2), 0);
    EXPECT_EQ(GammaUpperTail(0, 2), 1);
    EXPECT_EQ(GammaQuantile(1, 2), 1e200);
    EXPECT_THROW(GammaUpperTail(1, -2), platform::UserError);
}

TEST(ModuleQuantiles, FAndStudentizedRangeQuantilesMatchReferenceValues)
{
    // (df, means, p, q) from an independent implementation; at 2 df from a direct numerical
    // integration of the defining integral, which agrees with the published 1 percent table (31.69).
    struct Case {
        double df;
        int means;
        double p, q;
    };
    // The tolerance is relative, about 6.3e-6 for the value 31.689352, which leaves room for its
    // being given to six decimals.
    for (const Case& c :
         {Case{54, 3, 0.95, 3.4082319432474049}, Case{2, 10, 0.99, 31.689352}, Case{5, 3, 0.9, 3.7171112735702243},
          Case{10, 20, 0.95, 6.4669850430669493}, Case{120, 4, 0.95, 3.684588543490614},
          Case{1000, 6, 0.99, 4.7706628684736403}, Case{3, 2, 0.857375, 2.7943464732540675}})
        EXPECT_NEAR(StudentizedRangeQuantile(c.df, c.means, c.p), c.q, 2e-7 * c.q) << c.df << " " << c.means;
    // A range needs at least two means, and the degrees of freedom 0.5 are refused too; both give
    // the missing value.
    EXPECT_EQ(StudentizedRangeQuantile(10, 1, 0.95), records::kMissing);
    EXPECT_EQ(StudentizedRangeQuantile(0.5, 3, 0.95), records::kMissing);
    EXPECT_NEAR(FQuantile(0.95, 2, 54), 3.1682459672513392, 1e-12);
    EXPECT_NEAR(FQuantile(0.99, 1, 1), 4052.1806954768217, 1e-8);
    EXPECT_NEAR(FQuantile(0.9, 10, 3), 5.2304112705552326, 1e-12);
    // Unlike the t and chi-square quantiles, which return 1e200 at a probability of 1, this one
    // returns the missing value.
    EXPECT_EQ(FQuantile(1.0, 2, 5), records::kMissing);
}

TEST(ModuleLinearAlgebra, InvertsThroughRowExchangesAndRefusesASingularMatrix)
{
    const std::vector<double> a{0, 2, 1, 1, 1, 0, 3, 0, 1};
    // The decomposition overwrites its matrix, so it gets a copy, and the original is kept for the
    // inversion and for the product check.
    std::vector<double> lu = a, inverse;
    std::vector<int> order;
    double sign = 0;
    ASSERT_TRUE(LUDecompose(lu, 3, order, sign));
    // The 0 in the top left corner forces a row exchange, and each exchange flips the
    // determinant's sign. The product of the diagonal therefore needs the returned sign to come to
    // -5.
    EXPECT_NEAR(sign * lu[0] * lu[4] * lu[8], -5.0, 1e-13); // det(a)
    ASSERT_TRUE(InvertMatrix(a, 3, inverse));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += a[static_cast<std::size_t>(i * 3 + k)] * inverse[static_cast<std::size_t>(k * 3 + j)];
            EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-14);
        }
    // The second row is twice the first, so the determinant 1 * 4 - 2 * 2 is 0 and no inverse
    // exists.
    EXPECT_FALSE(InvertMatrix({1, 2, 2, 4}, 2, inverse));
}

TEST(ModuleGuardedMath, RefusesBadArgumentsAndKeepsTheModulesExponentLimits)
{
    EXPECT_THROW(SafeExp(250), platform::UserError);
    // The two sides differ: too large an exponent throws, while too small a one becomes 0, even
    // though exp(-250), about 2.7e-109, would fit a double.
    EXPECT_EQ(SafeExp(-250), 0);
    EXPECT_EQ(SafeExp(std::nan("")), 0);
    EXPECT_DOUBLE_EQ(SafeExp(200), std::exp(200.0));
    EXPECT_THROW(SafeLog(0), platform::UserError);
    EXPECT_THROW(SafeLog10(-1), platform::UserError);
    EXPECT_EQ(SafeLog10(1000), 3);
    // A negative base is refused for a fractional power, where std::pow would return NaN, but
    // accepted for a whole one.
    EXPECT_THROW(SafePow(-8, 1.0 / 3), platform::UserError);
    EXPECT_EQ(SafePow(-8, 3), -512);
    EXPECT_THROW(SafeSqrt(-1e-300), platform::UserError);
    // Negative zero compares equal to zero, so it is refused as well instead of giving minus
    // infinity.
    EXPECT_THROW(SafeDivide(1, -0.0), platform::UserError);
    EXPECT_EQ(SafeDivide(1, 4), 0.25);
}

} // namespace
} // namespace modframework
