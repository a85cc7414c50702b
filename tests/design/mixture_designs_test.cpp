// The mixture generators: the lattice and centroid blends in their order, and amounts from
// pseudo-component proportions.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "modules/design/design_generators.h"
#include "modules/design/mixture_designs.h"

namespace dumarel {
namespace {

using Rows = std::vector<std::vector<double>>;

// Runs one generator call and returns the blends it wrote. The count goes in as the room in rows
// and comes back as the number of runs. A status other than DesignOk gives an empty result, so a
// refused call fails a comparison of rows instead of returning filler.
Rows mixture(int q, const std::function<int(double*, std::uint32_t*)>& call, int* status = nullptr)
{
    // No proportion can be 99, so a cell the generator left alone shows up in the comparisons. A
    // thousand rows hold the largest case here, 560 runs.
    std::vector<double> matrix(1000 * static_cast<std::size_t>(q), 99.0);
    std::uint32_t count = 1000;
    const int result = call(matrix.data(), &count);
    if (status)
        *status = result;
    Rows rows;
    // Rows are cut every q values whatever stride the call was given, so blends spaced by a wider
    // stride would come out misaligned.
    for (std::uint32_t r = 0; result == DesignOk && r < count; ++r)
        rows.emplace_back(matrix.begin() + r * q, matrix.begin() + (r + 1) * q);
    return rows;
}

TEST(MixtureDesigns, LatticeAndCentroidBlendsComeInTheirOrder)
{
    const Rows lattice = mixture(3, [](double* m, std::uint32_t* n) { return CreateSimLattice(3, 2, m, n, 3, 0, 0); });
    // Degree 2 on three components takes steps of 1/2, with the first component falling from 1 to
    // 0. These proportions are exact in binary, which is why plain equality works.
    EXPECT_EQ(lattice, (Rows{{1, 0, 0}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 1, 0}, {0, 0.5, 0.5}, {0, 0, 1}}));

    const Rows augmented =
        mixture(3, [](double* m, std::uint32_t* n) { return CreateSimLattice(3, 2, m, n, 3, 0, 1); });
    // Augmenting adds the centroid and one blend per component to the 6 lattice blends: 6 + 1 + 3
    // = 10. The added blends lie halfway from the centroid to a vertex, (1 + 1/3) / 2 = 2/3 and (0
    // + 1/3) / 2 = 1/6.
    ASSERT_EQ(augmented.size(), 10u);
    EXPECT_EQ(augmented[6], (std::vector<double>{1.0 / 3, 1.0 / 3, 1.0 / 3}));
    EXPECT_EQ(augmented[7], (std::vector<double>{2.0 / 3, 1.0 / 6, 1.0 / 6}));

    const Rows centroid =
        mixture(3, [](double* m, std::uint32_t* n) { return CreateSimCentroid(3, 2, m, n, 3, 0, 0); });
    const double third = 1.0 / 3;
    // One equal-share blend for each non-empty subset of the components, smaller subsets first: 3
    // + 3 + 1 = 7. Degree 2 does not drop the three-way blend.
    EXPECT_EQ(
        centroid,
        (Rows{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}, {third, third, third}}));

    // A wider stride is accepted, but the blends stay q to a row.
    const Rows wide = mixture(3, [](double* m, std::uint32_t* n) { return CreateSimCentroid(3, 2, m, n, 16, 0, 0); });
    EXPECT_EQ(wide, centroid);
}

TEST(MixtureDesigns, RunCountsFollowTheLatticeAndCentroidSizes)
{
    struct Case {
        int q, degree, augment;
        bool centroid;
        std::uint32_t runs;
    };
    // A lattice of degree m has C(q + m - 1, m) runs up to degree 3, as C(16, 3) = 560, while
    // degree 4 is expected to give the same 20 runs as degree 3. A centroid has 2^q - 1.
    // Augmenting adds 1 + q to the lattice, 15 + 6 = 21, but just q to the centroid design, 255 +
    // 8 = 263, which already holds its centre.
    const Case cases[] = {
        {3, 1, 0, false, 3},    {4, 2, 0, false, 10}, {4, 3, 0, false, 20}, {4, 4, 0, false, 20},
        {14, 3, 0, false, 560}, {5, 2, 1, false, 21}, {8, 1, 0, true, 255}, {8, 4, 1, true, 263},
    };
    for (const Case& c : cases) {
        std::uint32_t count = 1000;
        // With a null matrix the call still succeeds and reports the run count, so a caller can
        // size its buffer first.
        const int status = c.centroid ? CreateSimCentroid(c.q, c.degree, nullptr, &count, c.q, 0, c.augment)
                                      : CreateSimLattice(c.q, c.degree, nullptr, &count, c.q, 0, c.augment);
        EXPECT_EQ(status, DesignOk);
        EXPECT_EQ(count, c.runs) << c.q << " " << c.degree;
        // Every blend adds up to 1, seeded or not, and a seed only reorders the blends.
        const auto blends = [&](int seed) {
            return mixture(c.q, [&](double* m, std::uint32_t* n) {
                return c.centroid ? CreateSimCentroid(c.q, c.degree, m, n, c.q, seed, c.augment)
                                  : CreateSimLattice(c.q, c.degree, m, n, c.q, seed, c.augment);
            });
        };
        Rows plain = blends(0);
        Rows seeded = blends(77);
        EXPECT_EQ(seeded, blends(77));
        for (const auto& blend : seeded) {
            double sum = 0;
            for (const double x : blend)
                sum += x;
            EXPECT_NEAR(sum, 1.0, 1e-12);
        }
        // Sorting both removes the run order. What is left must match to the last bit, because a
        // seed may move rows but not recompute them.
        std::sort(plain.begin(), plain.end());
        std::sort(seeded.begin(), seeded.end());
        EXPECT_EQ(plain, seeded);
    }
}

TEST(MixtureDesigns, RefusalsWriteNothing)
{
    struct Case {
        const char* what;
        std::function<int(double*, std::uint32_t*)> call;
        int status;
    };
    // The limits sit right next to sizes accepted above: 14 components for the lattice and 8 for
    // the centroid.
    const Case cases[] = {
        {"one component", [](double* m, std::uint32_t* n) { return CreateSimLattice(1, 2, m, n, 4, 0, 0); }, 1},
        {"15 components", [](double* m, std::uint32_t* n) { return CreateSimLattice(15, 2, m, n, 15, 0, 0); }, 1},
        {"centroid of 9", [](double* m, std::uint32_t* n) { return CreateSimCentroid(9, 2, m, n, 9, 0, 0); }, 1},
        {"degree 0", [](double* m, std::uint32_t* n) { return CreateSimLattice(3, 0, m, n, 3, 0, 0); }, 27},
        {"degree 5", [](double* m, std::uint32_t* n) { return CreateSimCentroid(3, 5, m, n, 3, 0, 0); }, 27},
        {"stride", [](double* m, std::uint32_t* n) { return CreateSimLattice(4, 2, m, n, 3, 0, 0); }, 3},
        {"more blends than rows",
         [](double* m, std::uint32_t* n) {
             *n = 5;
             return CreateSimLattice(3, 2, m, n, 3, 0, 0);
         },
         2},
        {"no run count", [](double* m, std::uint32_t*) { return CreateSimLattice(3, 2, m, nullptr, 3, 0, 0); }, 6},
    };
    for (const Case& c : cases) {
        std::vector<double> matrix(100, 99.0);
        // Room for 20 rows, so the row count is not what refuses a case, except the one that
        // lowers it to 5 for a design of 6 blends.
        std::uint32_t count = 20;
        EXPECT_EQ(c.call(matrix.data(), &count), c.status) << c.what;
        EXPECT_EQ(matrix, std::vector<double>(100, 99.0)) << c.what;
    }
}

TEST(MixtureDesigns, ToActualAddsTheFreeShareToEachLowerBound)
{
    // The share left free is 1 - (0.1 + 0.2) = 0.7, and each component gets its lower bound plus
    // its part of that: 0.1 + 1 * 0.7 = 0.8 and 0.2 + 0 in the first blend, 0.1 + 0.35 and 0.2 +
    // 0.35 in the second.
    const double pseudo[] = {1, 0, 0.5, 0.5};
    const double lower[] = {0.1, 0.2};
    double actual[4] = {};
    ASSERT_EQ(ToActual(pseudo, actual, 2, 2, lower, 1.0), DesignOk);
    EXPECT_NEAR(actual[0], 0.8, 1e-15);
    EXPECT_NEAR(actual[1], 0.2, 1e-15);
    EXPECT_NEAR(actual[2], 0.45, 1e-15);
    EXPECT_NEAR(actual[3], 0.55, 1e-15);

    EXPECT_EQ(ToActual(pseudo, actual, 2, 2, lower, 0.0), DesignBadMixtureTotal);
    EXPECT_EQ(ToActual(nullptr, actual, 2, 2, lower, 1.0), DesignNullArray);
    EXPECT_EQ(ToActual(pseudo, nullptr, 2, 2, lower, 1.0), DesignNullArray);
    // With the first count at zero, even null lower bounds are accepted.
    EXPECT_EQ(ToActual(pseudo, actual, 0, 2, nullptr, 1.0), DesignOk);
}

} // namespace
} // namespace dumarel
