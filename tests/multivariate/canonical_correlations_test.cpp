// Canonical correlations against R's cancor() and Bartlett's tests with pchisq().

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "modules/multivariate/canonical_correlations.h"
#include "modules/multivariate/error_ids.h"
#include "tests/multivariate/reference_tables.h"

namespace {

using polmare::test::Column;
using polmare::test::EqualUpToSign;
using polmare::test::ReadDataSet;
using polmare::test::ReadReference;

TEST(ComputeCanonicalCorrelations, MatchesCancorAndItsTests)
{
    struct Case {
        const char* name;
        const char* data;
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    // The second set is never larger than the first, since the routine refuses that. The number of
    // canonical pairs is therefore the size of the second set, q.
    const Case cases[] = {
        {"lifecyclesavings", "LifeCycleSavings", {"sr", "dpi", "ddpi"}, {"pop15", "pop75"}},
        {"mtcars", "mtcars", {"mpg", "disp", "hp", "wt"}, {"drat", "qsec", "gear"}},
        {"iris", "iris", {"Sepal.Length", "Sepal.Width"}, {"Petal.Length", "Petal.Width"}},
    };
    const auto reference = ReadReference("canonical.csv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto set = ReadDataSet(c.data);
        // The routine takes one list of columns, the first set's followed by the second's; p1
        // alone tells it where the first set ends.
        std::vector<std::string> names = c.first;
        names.insert(names.end(), c.second.begin(), c.second.end());
        const auto columns = set.columns(names);
        const int p1 = static_cast<int>(c.first.size());
        const int q = static_cast<int>(c.second.size());
        const auto result = polmare::ComputeCanonicalCorrelations(columns, set.rows, p1);
        // Everything below indexes into the result, so a refusal has to end the test here. The
        // same holds for the number of tests, which bounds the loop.
        ASSERT_EQ(result.errorId, 0);
        const auto tests = polmare::CanonicalCorrelationTests(result);
        ASSERT_EQ(static_cast<int>(tests.size()), q);
        const auto correlation = reference.select({c.name, "correlation"});
        const auto wilks = reference.select({c.name, "wilks"});
        const auto chi = reference.select({c.name, "chisquare"});
        const auto df = reference.select({c.name, "df"});
        const auto pValue = reference.select({c.name, "p"});
        for (std::size_t i = 0; i < tests.size(); ++i) {
            EXPECT_NEAR(tests[i].correlation, correlation[i], 1e-12);
            // The eigenvalue of a pair is its squared canonical correlation.
            EXPECT_NEAR(tests[i].eigenvalue, correlation[i] * correlation[i], 1e-12);
            EXPECT_NEAR(tests[i].wilksLambda, wilks[i], 1e-12);
            EXPECT_NEAR(tests[i].chiSquare, chi[i], 1e-10 * chi[i]);
            EXPECT_EQ(tests[i].degreesOfFreedom, static_cast<int>(df[i]));
            // The tolerance is relative, because p-values can span many orders of magnitude. The
            // added 1e-300 keeps it above 0 when the reference p-value is 0, so a vanishingly
            // small result still passes.
            EXPECT_NEAR(tests[i].pValue, pValue[i], 1e-9 * pValue[i] + 1e-300);
        }
        int rows = 0, cols = 0;
        const auto first = reference.matrix({c.name, "first"}, rows, cols);
        const auto second = reference.matrix({c.name, "second"}, rows, cols);
        for (int k = 0; k < q; ++k) {
            // A pair may change sign as a whole: the first set's sign decides the second's.
            const auto mine = Column(result.firstCoefficients, q, k);
            // The coefficients are stored flat, with one column for each of the q pairs; column k
            // belongs to pair k.
            const auto theirs = Column(first, q, k);
            EXPECT_TRUE(EqualUpToSign(mine, theirs, 1e-10)) << k;
            const double sign = mine[0] * theirs[0] < 0 ? -1.0 : 1.0;
            // The second set is compared under the sign found for the first, not up to a sign of
            // its own. That looser check would accept a pair with only one half reversed, which
            // would turn its correlation negative.
            const auto mineSecond = Column(result.secondCoefficients, q, k);
            const auto theirsSecond = Column(second, q, k);
            // The tolerance scales with the column's first coefficient rather than with each
            // entry, so an entry near 0 is not held to an impossibly small error; 1e-12 is the
            // floor.
            for (std::size_t v = 0; v < mineSecond.size(); ++v)
                EXPECT_NEAR(sign * mineSecond[v], theirsSecond[v], 1e-10 * std::fabs(theirsSecond[0]) + 1e-12);
        }
        // The arguments after the columns choose the set, 0 or 1, and the pair, here the first.
        // The scores inherit the free sign of the coefficients, hence the comparison up to sign.
        const auto u1 = polmare::CanonicalVariable(result, columns, 0, 0);
        const auto w1 = polmare::CanonicalVariable(result, columns, 1, 0);
        EXPECT_TRUE(EqualUpToSign(u1, reference.select({c.name, "u1"}), 1e-12));
        EXPECT_TRUE(EqualUpToSign(w1, reference.select({c.name, "w1"}), 1e-12));
    }
}

TEST(ComputeCanonicalCorrelations, SingleVariablesAndBadSets)
{
    const std::vector<double> x{1, 2, 3, 4, 5, 6};
    const std::vector<double> y{2, 1, 4, 3, 6, 4};
    const std::vector<double> z{6, 1, 2, 5, 3, 3};
    const std::vector<double> constant{3, 3, 3, 3, 3, 3};
    // -32768 marks a missing value, so only rows 0, 2 and 5 are complete. The two cases that use
    // this column expect 3 complete rows.
    const std::vector<double> gappy{1, -32768.0, 2, -32768.0, -32768.0, 5};

    // One variable in each set: |r|, the second set's coefficient 1, the first's the sign of r.
    {
        const std::vector<double> negated{-2, -1, -4, -3, -6, -4};
        // Spans do not own their data, so the vectors must outlive both the list and the calls
        // that read it.
        const std::vector<std::span<const double>> columns{x, negated};
        const auto result = polmare::ComputeCanonicalCorrelations(columns, 6, 1);
        ASSERT_EQ(result.errorId, 0);
        double sxy = 0, sxx = 0, syy = 0;
        for (std::size_t i = 0; i < 6; ++i) {
            // The means are 21/6 = 3.5 for x and -20/6 = -10/3 for the negated y, so subtracting
            // the second adds 10/3.
            sxy += (x[i] - 3.5) * (negated[i] + 10.0 / 3.0);
            sxx += (x[i] - 3.5) * (x[i] - 3.5);
            syy += (negated[i] + 10.0 / 3.0) * (negated[i] + 10.0 / 3.0);
        }
        // The sums are sxy = -12, sxx = 17.5 and syy = 15.33, so r is about -0.733. The root of
        // the eigenvalue gives only 0.733; the sign of r is left to the first coefficient, checked
        // below.
        EXPECT_NEAR(std::sqrt(result.eigenvalues[0]), std::fabs(sxy / std::sqrt(sxx * syy)), 1e-14);
        EXPECT_NEAR(result.secondCoefficients[0], 1.0, 1e-14);
        EXPECT_NEAR(result.firstCoefficients[0], -1.0, 1e-14);
    }

    struct Case {
        const char* name;
        // Pointers let the cases share the vectors above without copying them, and the spans built
        // in the loop view those same vectors.
        std::vector<const std::vector<double>*> columns;
        int p1;
        int rows;
        int errorId;
        int completeRows; // counted whatever the refusal
    };
    // The two columns x, x have a correlation of 1, so the first set's correlation matrix is
    // singular and the set is refused as linearly dependent. A constant column is different: it is
    // accepted in either set, with error 0. In the fourth case the gaps leave 3 complete rows for
    // 4 variables, too few even though 6 rows were passed.
    const Case cases[] = {
        {"second set larger", {&x, &y, &z}, 1, 6, polmare::kSecondSetLarger, 6},
        {"second set larger, with a gap", {&x, &gappy, &z}, 1, 6, polmare::kSecondSetLarger, 3},
        {"fewer rows than variables", {&x, &y, &z}, 2, 2, polmare::kNotEnoughData, 2},
        {"missing values leave fewer complete rows", {&x, &y, &z, &gappy}, 2, 6, polmare::kNotEnoughData, 3},
        {"a set that cannot be inverted", {&x, &x, &y}, 2, 6, polmare::kLinearlyDependent, 6},
        {"a constant column in the first set", {&x, &constant, &y}, 2, 6, 0, 6},
        {"a constant column in the second set", {&x, &y, &constant}, 2, 6, 0, 6},
    };
    for (const Case& c : cases) {
        std::vector<std::span<const double>> columns;
        for (const auto* column : c.columns)
            columns.emplace_back(*column);
        // The row count is passed separately from the spans. In the case with 2 rows the columns
        // still hold six values, and only the first two rows are counted.
        const auto result = polmare::ComputeCanonicalCorrelations(columns, c.rows, c.p1);
        EXPECT_EQ(result.errorId, c.errorId) << c.name;
        EXPECT_EQ(result.completeRows, c.completeRows) << c.name;
        if (c.errorId == 0) {
            // A constant column has variance 0, and dividing by it would give a NaN that an error
            // number of 0 does not reveal. Refused cases are left out, as their eigenvalues are
            // not part of what is checked.
            for (double e : result.eigenvalues) {
                EXPECT_TRUE(std::isfinite(e)) << c.name;
            }
        }
    }

    // A constant column correlates with nothing: its correlations are 0, its diagonal 1, and in
    // the second set it makes a pair of correlation 0 whose coefficients and scores stay finite.
    {
        const std::vector<std::span<const double>> columns{x, y, constant};
        const auto result = polmare::ComputeCanonicalCorrelations(columns, 6, 2);
        ASSERT_EQ(result.errorId, 0);
        // The correlations are a 3 by 3 matrix stored flat, with the constant as the last
        // variable: entries 2 and 5 pair it with x and y, and entry 8 is its own diagonal.
        EXPECT_EQ(result.correlations[2], 0.0);
        EXPECT_EQ(result.correlations[5], 0.0);
        EXPECT_EQ(result.correlations[8], 1.0);
        EXPECT_EQ(result.eigenvalues[0], 0.0);
        EXPECT_EQ(result.secondCoefficients[0], 1.0);
        // The first set's coefficients are 0 because neither x nor y correlates with the second
        // set.
        for (double coefficient : result.firstCoefficients)
            EXPECT_EQ(coefficient, 0.0);
        // Set 0 scores 0 because its coefficients are 0. Set 1 has the coefficient 1, so there the
        // constant column itself must contribute 0 in each row, not the NaN of 0/0.
        for (int set = 0; set < 2; ++set)
            for (double score : polmare::CanonicalVariable(result, columns, set, 0))
                EXPECT_EQ(score, 0.0) << set;
    }
}

} // namespace
