// The two-level generators checked against what their designs are: every run of a factorial,
// the defining relation of a fraction, equal blocks that confound no main effect, balanced and
// orthogonal Plackett-Burman columns, star points at their distance.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "modules/design/design_generators.h"
#include "modules/design/two_level_designs.h"
#include "tests/design/design_checks.h"

namespace dumarel::test {
namespace {

// The values lie run after run, runs.k to a run: with k = 3, run 1 is elements 3 to 5. r must be
// below the run count.
std::vector<double> row(const Runs& runs, int r)
{
    return {runs.x.begin() + r * runs.k, runs.x.begin() + (r + 1) * runs.k};
}

TEST(TwoLevelDesigns, FullFactorialsHoldEveryRunOnceInStandardOrder)
{
    for (int k = 2; k <= 7; ++k) {
        // The 0 after the stride is the seed; the closing 0, 1, 0 ask for no centre points,
        // placement 1 and no alternating factor. The other generators take their last arguments in
        // the same way.
        const Generated full = generate(k, [k](double* m, std::uint32_t* n, int s, const double* lo, const double* hi) {
            return CreateFull(k, m, n, s, 0, lo, hi, 0, 1, 0);
        });
        ASSERT_EQ(full.status, DesignOk);
        EXPECT_EQ(full.runCount, 1u << k);
        // Only 2^k different runs of -1 and 1 exist, so 2^k distinct ones among 2^k runs leave no
        // room for a repeat or a gap.
        EXPECT_EQ(distinctRuns(full.runs), 1 << k) << k;
        for (double value : full.runs.x)
            EXPECT_EQ(std::abs(value), 1.0);
        // The first factor changes fastest: run 0 has all factors low and run 1 raises the first
        // alone.
        if (k == 3) {
            EXPECT_EQ(row(full.runs, 0), (std::vector<double>{-1, -1, -1}));
            EXPECT_EQ(row(full.runs, 1), (std::vector<double>{1, -1, -1}));
        }
    }
}

TEST(TwoLevelDesigns, FractionsAreTheRunsTheirDefiningRelationAllows)
{
    for (int k = 3; k <= 15; ++k) {
        for (int p = 1; p < k; ++p) {
            // No words means that there is no fraction for this k and p, so the pair is passed
            // over.
            const auto words = FractionWords(k, p);
            if (words.empty())
                continue;
            const std::vector<std::int32_t> plus(static_cast<std::size_t>(p), 1);
            const Generated fraction =
                generate(k, [&](double* m, std::uint32_t* n, int s, const double* lo, const double* hi) {
                    return CreateFractional(k, p, plus.data(), m, n, s, 0, lo, hi, 0, 1, 0);
                });
            ASSERT_EQ(fraction.status, DesignOk) << k << " " << p;
            EXPECT_EQ(fraction.runs.count(), 1 << (k - p));
            // Each of the p words halves the full factorial: k = 7 and p = 3 leave 128 / 8 = 16
            // runs, which must all differ.
            EXPECT_EQ(distinctRuns(fraction.runs), 1 << (k - p));
            // Each generated factor is the product of its word: a defining word of even sign.
            for (const std::string_view word : words)
                for (int r = 0; r < fraction.runs.count(); ++r)
                    EXPECT_EQ(termValue(fraction.runs, r, std::string(word)), 1.0) << word;
        }
    }
    // A minus sign turns the generated factor round: D = -ABC.
    const std::int32_t minus[] = {-1};
    const Generated half = generate(4, [&](double* m, std::uint32_t* n, int s, const double* lo, const double* hi) {
        return CreateFractional(4, 1, minus, m, n, s, 0, lo, hi, 0, 1, 0);
    });
    // Column 3 is factor D. With A, B and C low, ABC is -1 and D must be 1.
    for (int r = 0; r < half.runs.count(); ++r)
        EXPECT_EQ(half.runs.at(r, 3), -termValue(half.runs, r, "ABC"));
    // The 2^(7-3) is of resolution IV.
    const std::int32_t plus[] = {1, 1, 1};
    const Generated sixteen = generate(7, [&](double* m, std::uint32_t* n, int s, const double* lo, const double* hi) {
        return CreateFractional(7, 3, plus, m, n, s, 0, lo, hi, 0, 1, 0);
    });
    // The shortest defining word then has four letters, so a main effect is aliased with
    // three-factor interactions at worst, not with two-factor ones.
    EXPECT_EQ(resolution(sixteen.runs), 4);
}

TEST(TwoLevelDesigns, BlockedDesignsSplitTheRunsIntoEqualBlocksConfoundingNoMainEffect)
{
    const std::int32_t plus[] = {1, 1, 1, 1};
    struct Case {
        int k, p, blockSize;
    };
    std::vector<Case> cases;
    // The sizes tried are the powers of two below the run count, for k = 3 those are 2 and 4; a
    // size without block words is left out.
    for (int k = 3; k <= 7; ++k)
        for (int s = 2; s < (1 << k); s *= 2)
            if (!BlockWords(k, s).empty())
                cases.push_back({k, 0, s});
    // Fractions have 2^(k - p) runs to divide: Case{7, 1, 8} puts 64 runs into 8 blocks, Case{11,
    // 4, 16} puts 128 runs into 8.
    for (const Case c :
         {Case{6, 1, 16}, Case{7, 1, 8}, Case{8, 2, 16}, Case{9, 2, 16}, Case{10, 3, 16}, Case{11, 4, 16}})
        cases.push_back(c);
    for (const Case& c : cases) {
        const Generated blocked =
            generate(c.k, [&](double* m, std::uint32_t* n, int s, const double* lo, const double* hi) {
                return c.p == 0 ? CreateBlocked(c.k, c.blockSize, m, n, s, 0, lo, hi, 0, 1, 0)
                                : CreateBlockedFrac(c.k, c.p, plus, c.blockSize, m, n, s, 0, lo, hi, 0, 1, 0);
            });
        ASSERT_EQ(blocked.status, DesignOk) << c.k << " " << c.blockSize;
        // blocked is const, so blocksOfSize gets a copy to work on, and confoundedWithBlocks then
        // looks at that same copy; the two calls must keep this order.
        Runs runs = blocked.runs;
        EXPECT_EQ(runs.count(), 1 << (c.k - c.p));
        EXPECT_EQ(distinctRuns(runs), 1 << (c.k - c.p));
        blocksOfSize(runs, c.blockSize);
        EXPECT_TRUE(confoundedWithBlocks(runs, 1).empty()) << c.k << " " << c.blockSize;
        // Every block is the same part of the design: each factor balanced within it.
        for (int b = 0; b < runs.count() / c.blockSize; ++b)
            for (int j = 0; j < c.k; ++j) {
                // The levels are -1 and 1, which a double adds exactly, so the sum is 0 only when
                // the block has the factor as often high as low.
                double sum = 0;
                for (int r = b * c.blockSize; r < (b + 1) * c.blockSize; ++r)
                    sum += runs.at(r, j);
                EXPECT_EQ(sum, 0.0) << c.k << " " << c.blockSize << " block " << b;
            }
    }
    // 2^3 in blocks of 4: the first block holds the runs where ABC is -1, whatever the levels.
    const double low[] = {0, 0, 0};
    // With these levels the plain product of a run would be 0 or 1000, so the blocks have to
    // follow the signs of the levels and not their values.
    const double high[] = {10, 10, 10};
    std::vector<double> matrix(24);
    // On entry count tells how many rows the matrix has; 8 rows of 3 factors fill its 24 values
    // exactly.
    std::uint32_t count = 8;
    ASSERT_EQ(CreateBlocked(3, 4, matrix.data(), &count, 3, 0, low, high, 0, 1, 0), DesignOk);
    Runs two{3, {}, {}};
    for (const double level : matrix)
        two.x.push_back(level == 10 ? 1.0 : -1.0);
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(termValue(two, r, "ABC"), r < 4 ? -1.0 : 1.0);
}

TEST(TwoLevelDesigns, FoldOverFractionsMirrorTheirFirstHalf)
{
    for (int k = 12; k <= 15; ++k) {
        // p = k - 5 keeps every size at 2^5 = 32 runs; 12 factors need 7 signs and 15 need 10.
        const std::vector<std::int32_t> plus(static_cast<std::size_t>(k - 5), 1);
        const Generated folded =
            generate(k, [&](double* m, std::uint32_t* n, int s, const double* lo, const double* hi) {
                return CreateFoldedFrac(k, k - 5, plus.data(), m, n, s, 0, lo, hi, 0, 1, 0);
            });
        ASSERT_EQ(folded.runs.count(), 32);
        EXPECT_EQ(distinctRuns(folded.runs), 32);
        // A three-letter word changes sign when all factors are reversed, so it cannot hold in
        // both halves; that is what lifts the fold-over to resolution 4.
        EXPECT_EQ(resolution(folded.runs), 4) << k;
        // The mirror runs backwards: run 31 reverses run 0 and run 16 reverses run 15, so 16
        // comparisons cover all 32 runs.
        for (int r = 0; r < 16; ++r)
            for (int j = 0; j < k; ++j)
                EXPECT_EQ(folded.runs.at(31 - r, j), -folded.runs.at(r, j));
        EXPECT_EQ(folded.runs.at(0, 4), -1.0); // E low in the first half
    }
}

TEST(TwoLevelDesigns, PlackettBurmanColumnsAreBalancedAndOrthogonal)
{
    for (int k = 6; k <= 16; ++k) {
        for (const bool folded : {false, true}) {
            const Generated design =
                generate(k, [&](double* m, std::uint32_t* n, int s, const double* lo, const double* hi) {
                    return folded ? CreateFoldedPB(k, m, n, s, 0, lo, hi, 0, 1, 0)
                                  : CreatePB(k, m, n, s, 0, lo, hi, 0, 1, 0);
                });
            // Up to 11 factors fit in 12 runs and more take 20; folding doubles that, so 12
            // factors folded take 40.
            const int runs = (k <= 11 ? 12 : 20) * (folded ? 2 : 1);
            ASSERT_EQ(design.runs.count(), runs) << k;
            const auto columns = modelColumns(design.runs, interactionTerms(k, 1));
            for (std::size_t a = 1; a < columns.size(); ++a) {
                double balance = 0;
                for (const double v : columns[a])
                    balance += v;
                EXPECT_EQ(balance, 0.0) << k << " column " << a;
                for (std::size_t b = a + 1; b < columns.size(); ++b) {
                    // A zero sum of products means that the two columns agree in half the runs and
                    // differ in the other half, 6 and 6 of 12.
                    double product = 0;
                    for (std::size_t r = 0; r < columns[a].size(); ++r)
                        product += columns[a][r] * columns[b][r];
                    EXPECT_EQ(product, 0.0) << k << " columns " << a << ", " << b;
                }
            }
            // Folding clears the main effects of every two-factor interaction; unfolded, some
            // main effect is partly aliased with one.
            bool clear = true;
            for (int j = 0; j < k; ++j)
                for (const std::string& term : interactionTerms(k, 2)) {
                    // Interactions that hold the factor itself are skipped: A times AB is just B,
                    // whose balance is checked above. Only terms of two letters count here.
                    if (term.size() != 2 || term.find(static_cast<char>('A' + j)) != std::string::npos)
                        continue;
                    // In a folded design each run has a mirror in which the factor changes sign
                    // while the product of two others does not, so the pair adds up to 0.
                    double product = 0;
                    for (int r = 0; r < runs; ++r)
                        product += design.runs.at(r, j) * termValue(design.runs, r, term);
                    clear = clear && product == 0.0;
                }
            EXPECT_EQ(clear, folded) << k;
        }
    }
}

TEST(TwoLevelDesigns, StarPointsStandAtAlphaHalfRangesFromTheCentre)
{
    const double low[] = {10, 0};
    const double high[] = {20, 4};
    // Room for 6 runs of 2 factors: two star points for each factor and the 2 centre points asked
    // for.
    std::vector<double> matrix(12, 99.0);
    std::uint32_t count = 6;
    ASSERT_EQ(CreateStarPoints(2, matrix.data(), &count, 2, 0, low, high, 2, 1, 1.5), DesignOk);
    EXPECT_EQ(count, 6u);
    // The centres are 15 and 2, the half ranges 5 and 2. With alpha 1.5 the first factor goes to
    // 15 - 7.5 = 7.5 and 15 + 7.5 = 22.5, the second to 2 - 3 = -1 and 2 + 3 = 5, while the other
    // factor stays at its centre.
    EXPECT_EQ(matrix, (std::vector<double>{7.5, 2, 22.5, 2, 15, -1, 15, 5, 15, 2, 15, 2}));
}

TEST(TwoLevelDesigns, RefusalsWriteNothing)
{
    // These levels serve four factors at most, so calls for more have to be refused before the
    // levels are read.
    const double low[] = {-1, -1, -1, -1};
    const double high[] = {1, 1, 1, 1};
    const std::int32_t plus[] = {1, 1};
    struct Case {
        const char* what;
        std::function<int(double*, std::uint32_t*)> call;
        int status;
    };
    const Case cases[] = {
        {"one factor", [&](double* m, std::uint32_t* n) { return CreateFull(1, m, n, 4, 0, low, high, 0, 1, 0); }, 1},
        {"eight factors", [&](double* m, std::uint32_t* n) { return CreateFull(8, m, n, 8, 0, low, high, 0, 1, 0); },
         1},
        {"no fraction 2^(4-2)",
         [&](double* m, std::uint32_t* n) { return CreateFractional(4, 2, plus, m, n, 4, 0, low, high, 0, 1, 0); }, 1},
        {"no blocks of 8 in a 2^3",
         [&](double* m, std::uint32_t* n) { return CreateBlocked(3, 8, m, n, 4, 0, low, high, 0, 1, 0); }, 1},
        {"Plackett-Burman of 5",
         [&](double* m, std::uint32_t* n) { return CreatePB(5, m, n, 8, 0, low, high, 0, 1, 0); }, 1},
        {"Plackett-Burman of 17",
         [&](double* m, std::uint32_t* n) { return CreateFoldedPB(17, m, n, 17, 0, low, high, 0, 1, 0); }, 1},
        {"fold-over with the wrong p",
         [&](double* m, std::uint32_t* n) { return CreateFoldedFrac(12, 6, plus, m, n, 12, 0, low, high, 0, 1, 0); },
         1},
        {"more runs than rows",
         [&](double* m, std::uint32_t* n) {
             *n = 9;
             return CreateFull(3, m, n, 4, 0, low, high, 2, 1, 0);
         },
         2},
        {"stride below the factors",
         [&](double* m, std::uint32_t* n) { return CreateFull(4, m, n, 3, 0, low, high, 0, 1, 0); }, 3},
        {"no signs",
         [&](double* m, std::uint32_t* n) { return CreateFractional(3, 1, nullptr, m, n, 4, 0, low, high, 0, 1, 0); },
         6},
        {"no levels", [&](double* m, std::uint32_t* n) { return CreateFull(3, m, n, 4, 0, nullptr, high, 0, 1, 0); },
         6},
        {"random placement without seed",
         [&](double* m, std::uint32_t* n) { return CreateFull(3, m, n, 4, 0, low, high, 2, 2, 0); }, 17},
        {"three centre points with an alternating factor",
         [&](double* m, std::uint32_t* n) { return CreateBlocked(3, 4, m, n, 4, 0, low, high, 3, 1, 2); }, 19},
        {"negative centre points",
         [&](double* m, std::uint32_t* n) { return CreatePB(6, m, n, 8, 0, low, high, -1, 1, 0); }, 21},
        {"no star points of 0 factors",
         [&](double* m, std::uint32_t* n) { return CreateStarPoints(0, m, n, 4, 0, low, high, 0, 1, 1.0); }, 1},
        {"star points beyond the rows",
         [&](double* m, std::uint32_t* n) {
             *n = 9;
             // Two star points for each of 4 factors and 2 centre points make 10 runs against 9
             // rows.
             return CreateStarPoints(4, m, n, 4, 0, low, high, 2, 1, 2.0);
         },
         2},
        {"more runs than any matrix holds",
         [&](double* m, std::uint32_t*) { return CreateFull(3, m, nullptr, 4, 0, low, high, 2147483647, 1, 0); }, 12},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh matrix, large enough for 64 rows at the widest stride of 17. No
        // level here is 99, so a single written value would show.
        std::vector<double> matrix(64 * 17, 99.0);
        std::uint32_t count = 64;
        EXPECT_EQ(c.call(matrix.data(), &count), c.status) << c.what;
        // The count must come back as it went in: 64, or the 9 that two of the cases set.
        EXPECT_TRUE(count == 64 || count == 9) << c.what;
        EXPECT_EQ(matrix, std::vector<double>(64 * 17, 99.0)) << c.what;
    }
}

TEST(TwoLevelDesigns, ANullMatrixAsksForTheRunCountOnly)
{
    const std::int32_t plus[] = {1, 1, 1, 1, 1, 1, 1};
    struct Case {
        const char* what;
        std::function<int(std::uint32_t*)> call;
        std::uint32_t runs;
    };
    // Without a matrix neither levels nor signs are needed, as the 2^(7-3) shows with null for
    // both. Random placement passes with seed 0 too, which is refused when a matrix is given.
    const Case cases[] = {
        {"2^3 and 2 centre points",
         [&](std::uint32_t* n) { return CreateFull(3, nullptr, n, 3, 0, nullptr, nullptr, 2, 2, 0); }, 10},
        {"2^(7-3)",
         [&](std::uint32_t* n) { return CreateFractional(7, 3, nullptr, nullptr, n, 7, 0, nullptr, nullptr, 0, 1, 0); },
         16},
        {"2^4 in blocks of 4, one centre point each",
         [&](std::uint32_t* n) { return CreateBlocked(4, 4, nullptr, n, 4, 0, nullptr, nullptr, 1, 1, 0); }, 20},
        {"2^(7-1) in blocks of 8, two centre points each",
         [&](std::uint32_t* n) {
             // 2^6 = 64 runs make 8 blocks of 8, and two centre points in each add 16, hence 80.
             return CreateBlockedFrac(7, 1, plus, 8, nullptr, n, 7, 0, nullptr, nullptr, 2, 1, 0);
         },
         80},
        {"fold-over of 12",
         [&](std::uint32_t* n) { return CreateFoldedFrac(12, 7, plus, nullptr, n, 12, 0, nullptr, nullptr, 1, 1, 0); },
         33},
        {"11 factors in 12 runs",
         [&](std::uint32_t* n) { return CreatePB(11, nullptr, n, 11, 0, nullptr, nullptr, 0, 1, 0); }, 12},
        {"12 factors in 20 runs",
         [&](std::uint32_t* n) { return CreatePB(12, nullptr, n, 12, 0, nullptr, nullptr, 0, 1, 0); }, 20},
        {"folded, 12 factors",
         [&](std::uint32_t* n) { return CreateFoldedPB(12, nullptr, n, 12, 0, nullptr, nullptr, 0, 1, 0); }, 40},
        {"star points of 3",
         [&](std::uint32_t* n) { return CreateStarPoints(3, nullptr, n, 3, 0, nullptr, nullptr, 2, 1, 1.5); }, 8},
    };
    for (const Case& c : cases) {
        // 1000 is none of the expected counts, so a call that left it alone would fail.
        std::uint32_t count = 1000;
        EXPECT_EQ(c.call(&count), DesignOk) << c.what;
        EXPECT_EQ(count, c.runs) << c.what;
    }
}

TEST(TwoLevelDesigns, TheSameSeedGivesTheSameRunOrder)
{
    // Gives all levels of a 2^4 with 3 centre points as one vector, so comparing two results
    // compares the order of the runs. Placement 2 is the one that needs a seed.
    const auto seeded = [](int seed) {
        return generate(4, [seed](double* m, std::uint32_t* n, int s, const double* lo,
                                  const double* hi) { return CreateFull(4, m, n, s, seed, lo, hi, 3, 2, 0); })
            .runs.x;
    };
    EXPECT_EQ(seeded(1234), seeded(1234));
    EXPECT_NE(seeded(1234), seeded(1235));
}

} // namespace
} // namespace dumarel::test
