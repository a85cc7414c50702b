// The Jacobi decomposition against R's eigen() of random symmetric matrices.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "modules/multivariate/eigen.h"
#include "tests/multivariate/reference_tables.h"

namespace {

using polmare::test::Column;
using polmare::test::EqualUpToSign;
using polmare::test::ReadReference;

// The matrix the reference script builds: the upper triangle row by row from the minimal-standard
// generator seeded with the order.
std::vector<double> randomSymmetric(int n)
{
    std::vector<double> a(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    std::int64_t x = n;
    for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j) {
            x = 16807 * x % 2147483647;
            a[static_cast<std::size_t>(i * n + j)] = a[static_cast<std::size_t>(j * n + i)] =
                static_cast<double>(x) / 2147483647.0 - 0.5;
        }
    return a;
}

TEST(JacobiEigen, MatchesReferenceDecompositionUpToOrderHundred)
{
    const auto reference = ReadReference("eigen_values.csv");
    for (int n : {10, 64, 100}) {
        SCOPED_TRACE(n);
        std::vector<double> a = randomSymmetric(n);
        const std::vector<double> original = a;
        std::vector<double> d, v;
        ASSERT_TRUE(polmare::JacobiEigen(a, n, d, v, polmare::EigenOrder::Descending));
        const auto expected = reference.select({std::to_string(n)});
        ASSERT_EQ(expected.size(), d.size());
        for (std::size_t k = 0; k < d.size(); ++k)
            EXPECT_NEAR(d[k], expected[k] > 0 ? expected[k] : 0.0, 1e-12) << k;
        // Each positive pair reproduces the matrix: A v = d v.
        for (int k = 0; k < n; ++k) {
            if (!(expected[static_cast<std::size_t>(k)] > 0))
                continue;
            for (int i = 0; i < n; ++i) {
                double av = 0;
                for (int j = 0; j < n; ++j)
                    av += original[static_cast<std::size_t>(i * n + j)] * v[static_cast<std::size_t>(j * n + k)];
                EXPECT_NEAR(av, d[static_cast<std::size_t>(k)] * v[static_cast<std::size_t>(i * n + k)], 1e-12);
            }
        }
    }
    int rows = 0, cols = 0;
    const auto vectors = ReadReference("eigen_vectors.csv").matrix({"order10"}, rows, cols);
    std::vector<double> a = randomSymmetric(10);
    std::vector<double> d, v;
    ASSERT_TRUE(polmare::JacobiEigen(a, 10, d, v, polmare::EigenOrder::Descending));
    for (int k = 0; k < 10; ++k) {
        if (d[static_cast<std::size_t>(k)] > 0) {
            EXPECT_TRUE(EqualUpToSign(Column(v, 10, k), Column(vectors, cols, k), 1e-12)) << k;
        }
    }
}

TEST(JacobiEigen, OrderAboveSixtyFourAndSmallScaleAreDecomposed)
{
    // 128 variables reach the decomposition from discriminant analysis; a covariance matrix of
    // small numbers must not be taken as already diagonal.
    struct Case {
        int n;
        double scale;
    };
    for (const Case c : {Case{128, 1.0}, Case{6, 1e-9}}) {
        std::vector<double> a = randomSymmetric(c.n);
        for (double& x : a)
            x *= c.scale;
        const std::vector<double> original = a;
        std::vector<double> d, v;
        ASSERT_TRUE(polmare::JacobiEigen(a, c.n, d, v, polmare::EigenOrder::AsFound)) << c.n;
        // Eigenvalues below 0 are reported as 0, so only the positive pairs reproduce A v = d v.
        for (int k = 0; k < c.n; ++k) {
            if (!(d[static_cast<std::size_t>(k)] > 0))
                continue;
            for (int i = 0; i < c.n; ++i) {
                double av = 0;
                for (int j = 0; j < c.n; ++j)
                    av += original[static_cast<std::size_t>(i * c.n + j)] * v[static_cast<std::size_t>(j * c.n + k)];
                EXPECT_NEAR(av, d[static_cast<std::size_t>(k)] * v[static_cast<std::size_t>(i * c.n + k)],
                            1e-11 * c.scale);
            }
        }
    }
}

TEST(SortEigenDescending, EqualValuesKeepTheLaterOneFirst)
{
    std::vector<double> d{1.0, 3.0, 2.0, 3.0};
    // Column j of v holds j + 1 in every row, so its place after the sort names it.
    std::vector<double> v(16);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            v[static_cast<std::size_t>(i * 4 + j)] = j + 1;
    polmare::SortEigenDescending(d, v, 4);
    EXPECT_EQ(d, (std::vector<double>{3.0, 3.0, 2.0, 1.0}));
    EXPECT_EQ((std::vector<double>{v[0], v[1], v[2], v[3]}), (std::vector<double>{4, 2, 3, 1}));
}

} // namespace
