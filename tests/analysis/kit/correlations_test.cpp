#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "kit/correlations.h"
#include "kit/matrix_inversion.h"
#include "platform/plain_numbers.h"
#include "records/missing_value.h"
#include "tests/support/test_support.h"

namespace orvan {
namespace {

using records::kMissing;
constexpr double M = kMissing;

TEST(InvertMatrix, InvertsAndRefusesSingularMatrices)
{
    std::vector<double> a{4, 2, 2, 3};
    std::vector<double> inverse(4);
    ASSERT_EQ(InvertMatrix(a, inverse, 2), 0);
    const double expected[] = {0.375, -0.25, -0.25, 0.5};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(inverse[i], expected[i], 1e-15);

    // A row swap and a zero first pivot on the way.
    const std::vector<double> original{0, 2, 1, 1, 1, 0, 3, 0, 1, 2, 2, 5, 1, 0, 4, 1};
    std::vector<double> work = original;
    inverse.assign(16, 0);
    ASSERT_EQ(InvertMatrix(work, inverse, 4), 0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += original[i * 4 + k] * inverse[k * 4 + j];
            EXPECT_NEAR(sum, i == j ? 1 : 0, 1e-14) << i << j;
        }

    const std::vector<std::vector<double>> refused{
        {1, 2, 0, 0},                       // a zero row
        {1, 2, 1, 2},                       // two equal rows
        {1, 1, 1, 1 + 1e-11},               // regular, but its last pivot is within 1e-10 of its row
        {1e-18, 1e-18, 1e-18, 1.00000000001e-18}, // the same in units of 1e-18
    };
    for (std::vector<double> m : refused)
        EXPECT_EQ(InvertMatrix(m, inverse, 2), kLinearlyDependentMessage);
}

// A pivot is judged against the size of its row, so that a matrix inverts alike in any units: the
// cross products of values in billionths (1e-18) are regular where those of the values are.
TEST(InvertMatrix, AMatrixInSmallUnitsInvertsAsInLargeOnes)
{
    const double expected[] = {0.375, -0.25, -0.25, 0.5};
    for (const double unit : {1e-18, 1e-11, 1.0, 1e12}) {
        std::vector<double> a{4 * unit, 2 * unit, 2 * unit, 3 * unit};
        std::vector<double> inverse(4);
        ASSERT_EQ(InvertMatrix(a, inverse, 2), 0) << unit;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(inverse[i] * unit, expected[i], 1e-15) << unit;
    }
}

// Pivots are judged in the matrix's correlation form, so that a covariance matrix of variables in
// units far apart (a correlation of -0.03 between values of 1e-9 and of 1e9) inverts as its
// correlation matrix does, and a singular or nearly singular one is refused in any units.
TEST(InvertMatrix, AMatrixInMixedUnitsIsJudgedAsItsCorrelationMatrix)
{
    const std::vector<double> correlations{1, 0.5, -0.03, 0.5, 1, 0.2, -0.03, 0.2, 1};
    const std::vector<std::vector<double>> units{{1, 1, 1},          {1e-9, 1, 1e9},          {1e9, 1e-9, 1},
                                                 {1e-150, 1, 1e150}, {1e150, 1e-150, 1e-150}, {3e-7, 2e5, 7e-3}};
    const auto inUnits = [](std::vector<double> m, const std::vector<double>& u) {
        const std::size_t n = u.size();
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j)
                m[i * n + j] *= u[i] * u[j];
        return m;
    };
    std::vector<double> expected(9);
    {
        std::vector<double> work = correlations;
        ASSERT_EQ(InvertMatrix(work, expected, 3), 0);
    }
    for (const std::vector<double>& u : units) {
        SCOPED_TRACE(testing::Message() << u[0] << " " << u[1] << " " << u[2]);
        const std::vector<double> a = inUnits(correlations, u);
        std::vector<double> work = a;
        std::vector<double> inverse(9);
        ASSERT_EQ(InvertMatrix(work, inverse, 3), 0);
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j)
                EXPECT_NEAR(inverse[i * 3 + j] * u[i] * u[j], expected[i * 3 + j], 1e-14) << i << j;

        // The factors are those of the matrix as given: their pivots multiply to its determinant,
        // that of the correlations times the squared units.
        work = a;
        std::vector<int> permutation;
        double parity = 0;
        ASSERT_EQ(LUDecompose(work, 3, permutation, parity), 0);
        long double determinant = parity;
        for (std::size_t i = 0; i < 3; ++i)
            determinant *= static_cast<long double>(work[i * 3 + i]) / u[i] / u[i];
        EXPECT_NEAR(static_cast<double>(determinant), 1 - 0.25 - 0.04 - 0.0009 - 2 * 0.5 * 0.2 * 0.03, 1e-14);

        const std::vector<std::vector<double>> singular{
            {1, 1, 0.3, 1, 1, 0.3, 0.3, 0.3, 1},                 // two equal variables
            {1, 0.6, 0.8, 0.6, 1, 0.96, 0.8, 0.96, 1},           // the third the sum of the others
            {1, 1 - 1e-12, 0.2, 1 - 1e-12, 1, 0.2, 0.2, 0.2, 1}, // a correlation within 1e-12 of 1
        };
        for (const std::vector<double>& r : singular) {
            work = inUnits(r, u);
            EXPECT_EQ(InvertMatrix(work, inverse, 3), kLinearlyDependentMessage) << r[1] << " " << r[2];
        }
    }
}

struct Table {
    std::vector<std::string> names;
    std::vector<std::vector<double>> columns;
};

Table readMtcars()
{
    std::ifstream in(orvan::test::sharedFile("data/mtcars.csv"));
    EXPECT_TRUE(in);
    Table table;
    std::string line;
    std::getline(in, line);
    std::stringstream header(line);
    std::string name;
    std::getline(header, name, ',');  // the car names
    while (std::getline(header, name, ','))
        table.names.push_back(name);
    table.columns.resize(table.names.size());
    while (std::getline(in, line)) {
        const std::size_t afterName = line.find("\",");
        std::stringstream fields(line.substr(afterName + 2));
        std::string field;
        for (auto& column : table.columns) {
            std::getline(fields, field, ',');
            column.push_back(*platform::parseDouble(field));
        }
    }
    return table;
}

// The textbook two-pass forms, written apart from the code under test.
double mean(const std::vector<double>& x) { return std::accumulate(x.begin(), x.end(), 0.0) / x.size(); }
double covariance(const std::vector<double>& x, const std::vector<double>& y)
{
    const double mx = mean(x);
    const double my = mean(y);
    double s = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
        s += (x[i] - mx) * (y[i] - my);
    return s / (x.size() - 1);
}
double pearson(const std::vector<double>& x, const std::vector<double>& y)
{
    return covariance(x, y) / std::sqrt(covariance(x, x) * covariance(y, y));
}
std::vector<double> midRanks(const std::vector<double>& x)
{
    std::vector<double> ranks(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        double below = 0;
        double equal = 0;
        for (double v : x) {
            below += v < x[i];
            equal += v == x[i];
        }
        ranks[i] = below + (equal + 1) / 2;
    }
    return ranks;
}

TEST(PairwiseMatrix, MtcarsAgreesWithTwoPassComputation)
{
    const Table cars = readMtcars();
    ASSERT_EQ(cars.names.size(), 11u);
    ASSERT_EQ(cars.columns[0].size(), 32u);
    std::vector<std::span<const double>> columns(cars.columns.begin(), cars.columns.end());
    std::vector<double> means;
    for (const auto& c : cars.columns)
        means.push_back(mean(c));
    const int p = static_cast<int>(columns.size());

    const PairwiseMatrix r = ComputePairwiseMatrix(columns, kPearsonMatrix, 0, means, false);
    const PairwiseMatrix cov = ComputePairwiseMatrix(columns, kCovarianceMatrix, 1, means, false);
    const PairwiseMatrix rank = ComputePairwiseMatrix(columns, kSpearmanMatrix, 0, means, false);
    for (int i = 0; i < p; ++i)
        for (int j = 0; j < p; ++j) {
            const std::size_t at = static_cast<std::size_t>(i * p + j);
            EXPECT_NEAR(r.values[at], pearson(cars.columns[i], cars.columns[j]), 1e-12) << i << " " << j;
            EXPECT_EQ(r.counts[at], 32);
            EXPECT_NEAR(cov.values[at], covariance(cars.columns[i], cars.columns[j]),
                        1e-12 * std::max(1.0, std::fabs(cov.values[at])));
            if (i == j)
                EXPECT_EQ(rank.values[at], M);
            else  // Spearman's coefficient with ties is Pearson's of the mid-ranks
                EXPECT_NEAR(rank.values[at], pearson(midRanks(cars.columns[i]), midRanks(cars.columns[j])), 1e-12);
        }
    EXPECT_EQ(ComputePairwiseMatrix(columns, kSpearmanMatrix, 0, means, true).values[0], 1.0);

    // Partial correlations of three columns by the closed form.
    std::vector<std::span<const double>> three{columns[0], columns[3], columns[5]};  // mpg, hp, wt
    const std::vector<double> threeMeans{means[0], means[3], means[5]};
    const PairwiseMatrix partial = ComputePairwiseMatrix(three, kPartialMatrix, 0, threeMeans, false);
    ASSERT_EQ(partial.messageId, 0);
    const double r12 = pearson(cars.columns[0], cars.columns[3]);
    const double r13 = pearson(cars.columns[0], cars.columns[5]);
    const double r23 = pearson(cars.columns[3], cars.columns[5]);
    EXPECT_NEAR(partial.values[1], (r12 - r13 * r23) / std::sqrt((1 - r13 * r13) * (1 - r23 * r23)), 1e-12);
    EXPECT_EQ(partial.values[0], M);
}

TEST(PairwiseMatrix, MissingValuesAndDegenerateColumns)
{
    const std::vector<double> x{1, 2, 3, M, 5};
    const std::vector<double> y{2, M, 1, 4, 7};
    const std::vector<double> constant{3, 3, 3, 3, 3};
    const std::vector<std::span<const double>> columns{x, y, constant};
    const std::vector<double> means{10, 10, 3};
    // Mode 1 centres each pair on the means of its common rows: rows 0, 2 and 4.
    const PairwiseMatrix cov = ComputePairwiseMatrix(columns, kCovarianceMatrix, 1, means, false);
    EXPECT_NEAR(cov.values[1], covariance({1, 3, 5}, {2, 1, 7}), 1e-15);
    EXPECT_EQ(cov.counts[1], 3);
    const PairwiseMatrix r = ComputePairwiseMatrix(columns, kPearsonMatrix, 1, means, false);
    EXPECT_EQ(r.values[2], M);  // no spread, no correlation
    EXPECT_EQ(ComputePairwiseMatrix(columns, kSpearmanMatrix, 1, means, false).values[5], M);

    const std::vector<double> twoRows{1, M, M, M, 2};
    const std::vector<std::span<const double>> pair{x, twoRows};
    const PairwiseMatrix two = ComputePairwiseMatrix(pair, kPearsonMatrix, 1, means, false);
    EXPECT_NEAR(two.values[1], 1, 1e-15);
    EXPECT_EQ(CorrelationPValue(two.values[1], two.counts[1], kPearsonMatrix), 0);

    const std::vector<std::span<const double>> twins{x, x, y};
    EXPECT_EQ(ComputePairwiseMatrix(twins, kPartialMatrix, 1, means, false).messageId, kPerfectlyCorrelatedMessage);
    // A column without spread is named as such, not as perfectly correlated.
    EXPECT_EQ(ComputePairwiseMatrix(columns, kPartialMatrix, 1, means, false).messageId, kAllValuesEqualMessage);
    const std::vector<double> apart{M, 1, M, 2, M}; // no row in common with x
    const std::vector<std::span<const double>> disjoint{x, apart};
    EXPECT_EQ(ComputePairwiseMatrix(disjoint, kPartialMatrix, 1, means, false).messageId, kNotEnoughDataMessage);
}

// The matrix ranks each pair over the rows both columns have, ties at their mean rank, with
// missing values in different rows and columns of different lengths: as the pair ranked alone.
TEST(PairwiseMatrix, SpearmanRanksEachPairOverItsCommonRows)
{
    const std::vector<double> a{3, 1, M, 2, 2, 5, 1, 4};
    const std::vector<double> b{1, 1, 2, M, 3, 3, 3, 0, 9};
    const std::vector<double> c{M, 7, 7, 1, 2, M, 2};
    // Two full columns: a column's ranks over all its rows serve every pair that takes them all
    // (a with d, then a with e; d with e), and no pair that takes fewer (d with a).
    const std::vector<double> d{2, 8, 8, 1, 3, 8, 0, 5};
    const std::vector<double> e{6, 6, 5, 4, 6, 1, 2, 2};
    const std::vector<std::span<const double>> columns{a, b, c, d, e};
    const std::size_t p = columns.size();
    const std::vector<double> means(p, 0.0);
    const PairwiseMatrix rank = ComputePairwiseMatrix(columns, kSpearmanMatrix, 1, means, false);
    for (std::size_t i = 0; i < p; ++i)
        for (std::size_t j = 0; j < p; ++j)
            if (i != j) {
                const RankCorrelation alone = SpearmanCorrelation(columns[i], columns[j]);
                EXPECT_EQ(rank.values[i * p + j], alone.coefficient) << i << " " << j;
                EXPECT_EQ(rank.counts[i * p + j], alone.pairs) << i << " " << j;
            }
    EXPECT_EQ(rank.counts[0 * p + 1], 6);
    EXPECT_EQ(rank.counts[1 * p + 2], 4);
    EXPECT_EQ(rank.counts[0 * p + 3], 7);
    EXPECT_EQ(rank.counts[3 * p + 4], 8);
}

// Each pair is scaled by the values of its own rows: a far larger value in a row that the pair
// leaves out (b's 6.66e249, where a and c are missing) scales no pair but b with itself, so the
// pairs keep R's cor, cov and partial correlations of the pairwise matrix (use =
// "pairwise.complete.obs").
TEST(PairwiseMatrix, AFarLargerValueOutsideAPairLeavesThePairItsDigits)
{
    std::ifstream in(orvan::test::dataFile("multivariable", "far_outlier.csv"));
    std::string line;
    std::getline(in, line);
    std::vector<std::vector<double>> table(3);
    while (std::getline(in, line)) {
        std::stringstream cells(line + ",");
        std::string cell;
        for (auto& column : table) {
            std::getline(cells, cell, ',');
            column.push_back(cell.empty() ? M : *platform::parseDouble(cell));
        }
    }
    ASSERT_EQ(table[1].size(), 7u);
    const auto r = orvan::test::readReferenceValues(orvan::test::dataFile("multivariable", "far_outlier_ref.txt"));
    const std::vector<std::span<const double>> columns(table.begin(), table.end());
    const PairwiseMatrix pearson = ComputePairwiseMatrix(columns, kPearsonMatrix, 1, {}, false);
    const PairwiseMatrix cov = ComputePairwiseMatrix(columns, kCovarianceMatrix, 1, {}, false);
    const PairwiseMatrix partial = ComputePairwiseMatrix(columns, kPartialMatrix, 1, {}, false);
    ASSERT_EQ(partial.messageId, 0);
    for (std::size_t k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(pearson.counts[k], r.at("pairs")[k]);
        EXPECT_NEAR(pearson.values[k], r.at("pearson")[k], 1e-14);
        const double p = CorrelationPValue(pearson.values[k], pearson.counts[k], kPearsonMatrix);
        EXPECT_NEAR(p, r.at("pvalue")[k], 1e-12 * std::max(1.0, std::fabs(r.at("pvalue")[k])));
        // b's variance is past the largest double: it has no value.
        if (std::isnan(r.at("covariance")[k])) {
            EXPECT_EQ(cov.values[k], M);
        } else {
            EXPECT_NEAR(cov.values[k], r.at("covariance")[k], 1e-14);
        }
        if (k % 4 != 0) {
            EXPECT_NEAR(partial.values[k], r.at("partial")[k], 1e-13);
        }
    }
}

TEST(CorrelationPValue, TwoSidedTestsAgainstZero)
{
    EXPECT_EQ(CorrelationPValue(M, 10, kPearsonMatrix), M);  // a missing coefficient has no P-value
    EXPECT_EQ(CorrelationPValue(M, 10, kSpearmanMatrix), M);
    EXPECT_EQ(CorrelationPValue(1, 10, kSpearmanMatrix), 0);
    // r = 0.5 over 27 pairs: t = 0.5 sqrt(25 / 0.75) = 2.88675 with 25 degrees of freedom.
    EXPECT_NEAR(CorrelationPValue(0.5, 27, kPearsonMatrix), 0.00791273836, 2e-6);
    EXPECT_NEAR(CorrelationPValue(-0.5, 27, kPearsonMatrix), CorrelationPValue(0.5, 27, kPearsonMatrix), 1e-15);
    // z = 0.3 sqrt(99) = 2.98496.
    EXPECT_NEAR(CorrelationPValue(0.3, 100, kSpearmanMatrix), 0.00283613266, 2e-6);
    const std::vector<double> a{1, 2, 3, 4};
    const std::vector<double> b{10, 20, 30, 40};
    const RankCorrelation same = SpearmanCorrelation(a, b);
    EXPECT_EQ(same.coefficient, 1);
    EXPECT_EQ(same.pairs, 4);
}

}  // namespace
}  // namespace orvan
