// The response-surface generators checked against what their designs are: the runs of the
// three-level and Box-Behnken designs, composite star points at the axial distance of their
// kind, blocks that leave the full quadratic model estimable.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "modules/design/design_generators.h"
#include "modules/design/surface_designs.h"
#include "tests/design/design_checks.h"

namespace dumarel::test {
namespace {

// Builds response-surface designs through the generators and checks their geometry and whether a
// full quadratic model can be fitted to them. Most tests wrap a generator in a lambda for
// generate(), which supplies the matrix, count, stride and limits and hands back the status and
// runs. The helpers here turn those runs into model columns, distances from the centre or sums of
// squares per block. Row checks rely on seed 0 and placement 1, which keep the base runs in
// standard order with the centre points after them. Block numbers have to be set on the runs
// before the model check if block effects are to be part of it.
std::vector<std::string> quadraticTerms(int k)
{
    std::vector<std::string> terms;
    for (int i = 0; i < k; ++i)
        terms.emplace_back(1, static_cast<char>('A' + i));
    // Starting j at i includes the squares: three factors give AA, AB, AC, BB, BC and CC, nine
    // terms with the linear ones.
    for (int i = 0; i < k; ++i)
        for (int j = i; j < k; ++j)
            terms.push_back(std::string(1, static_cast<char>('A' + i)) + static_cast<char>('A' + j));
    return terms;
}

// The constant, the blocks and the quadratic model all estimable.
void expectQuadraticEstimable(const Runs& runs, const std::string& what)
{
    // A rank equal to the number of columns means that no column is a linear combination of the
    // others, so each effect has its own estimate.
    const auto columns = modelColumns(runs, quadraticTerms(runs.k));
    EXPECT_EQ(columnRank(columns), static_cast<int>(columns.size())) << what;
}

// The largest |x| of the run's factors.
double reach(const Runs& runs, int r)
{
    // A centre point gives 0. A star point has a single factor off the centre, so for it this is
    // the axial distance.
    double largest = 0;
    for (int j = 0; j < runs.k; ++j)
        largest = std::max(largest, std::abs(runs.at(r, j)));
    return largest;
}

TEST(SurfaceDesigns, ThreeLevelFactorialsHoldEveryCombinationInStandardOrder)
{
    for (int k = 2; k <= 4; ++k) {
        const Generated full = generate(k, [k](double* m, std::uint32_t* n, int s, const double* lo, const double* hi) {
            return CreateRSFull(k, m, n, s, 0, lo, hi, 0, 1);
        });
        ASSERT_EQ(full.runs.count(), static_cast<int>(std::pow(3, k)));
        // Three levels per factor allow 3^k combinations, so that many runs without a repeat must
        // hold them all.
        EXPECT_EQ(distinctRuns(full.runs), full.runs.count());
        if (k == 2) {
            EXPECT_EQ(full.runs.at(1, 0), 0.0); // second run (mid, low)
            EXPECT_EQ(full.runs.at(1, 1), -1.0);
            EXPECT_EQ(full.runs.at(3, 0), -1.0); // fourth run (low, mid)
            EXPECT_EQ(full.runs.at(3, 1), 0.0);
        }
    }
    struct Blocked {
        int k, blockSize;
    };
    // The same design is split more than one way: the 27 runs of three factors form three blocks
    // of 9 or nine blocks of 3.
    for (const Blocked b : {Blocked{2, 3}, Blocked{3, 9}, Blocked{3, 3}, Blocked{4, 27}, Blocked{4, 9}}) {
        const Generated blocked =
            generate(b.k, [b](double* m, std::uint32_t* n, int s, const double* lo, const double* hi) {
                return CreateRSBlocked(b.k, b.blockSize, m, n, s, 0, lo, hi, 0, 1);
            });
        Runs runs = blocked.runs;
        EXPECT_EQ(distinctRuns(runs), static_cast<int>(std::pow(3, b.k)));
        // Blocks are marked on a copy before the model check. Two factors in blocks of 3 then need
        // 8 columns, five terms and three for the constant and blocks, from 9 runs.
        blocksOfSize(runs, b.blockSize);
        expectQuadraticEstimable(runs, "three-level " + std::to_string(b.k) + "/" + std::to_string(b.blockSize));
    }
}

TEST(SurfaceDesigns, BoxBehnkenRunsVaryTheirGroupAndHoldTheRestAtTheCentre)
{
    // minimum and blockMinimum are the smallest centre point counts accepted, for the whole design
    // and for each block; one fewer is refused below. A blockSize of 0 means that the case has no
    // blocked form to check.
    struct Case {
        int k, baseRuns, groupSize, minimum, blockSize, blockMinimum;
    };
    const Case cases[] = {
        {3, 12, 2, 3, 0, 0}, {4, 24, 2, 3, 8, 1}, {5, 40, 2, 6, 20, 3}, {6, 48, 3, 6, 24, 3}, {7, 56, 3, 8, 28, 3}};
    for (const Case& c : cases) {
        const Generated box =
            generate(c.k, [&](double* m, std::uint32_t* n, int s, const double* lo, const double* hi) {
                return CreateRSBox(c.k, m, n, s, 0, lo, hi, c.minimum, 1);
            });
        ASSERT_EQ(box.status, DesignOk) << c.k;
        Runs runs = box.runs;
        EXPECT_EQ(runs.count(), c.baseRuns + c.minimum);
        // All centre points are the same run, so together they add one to the distinct runs.
        EXPECT_EQ(distinctRuns(runs), c.baseRuns + 1);
        // Only the base runs are examined; a centre point would count no varied factor.
        for (int r = 0; r < c.baseRuns; ++r) {
            int varied = 0;
            for (int j = 0; j < c.k; ++j)
                varied += runs.at(r, j) != 0.0;
            EXPECT_EQ(varied, c.groupSize) << c.k << " run " << r;
        }
        expectQuadraticEstimable(runs, "Box-Behnken " + std::to_string(c.k));
        // Room for 1000 runs rules out a refusal for lack of rows, leaving the centre points as
        // the reason.
        std::uint32_t count = 1000;
        EXPECT_EQ(CreateRSBox(c.k, nullptr, &count, c.k, 0, nullptr, nullptr, c.minimum - 1, 1),
                  DesignTooFewCenterPoints);
        if (c.blockSize == 0)
            continue;
        const Generated blocked =
            generate(c.k, [&](double* m, std::uint32_t* n, int s, const double* lo, const double* hi) {
                return CreateRSBlockedBox(c.k, c.blockSize, m, n, s, 0, lo, hi, c.blockMinimum, 1);
            });
        Runs inBlocks = blocked.runs;
        EXPECT_EQ(distinctRuns(inBlocks), c.baseRuns + 1);
        // Centre points are added to every block: five factors in blocks of 20 with 3 centre
        // points make blocks of 23 rows.
        blocksOfSize(inBlocks, c.blockSize + c.blockMinimum);
        expectQuadraticEstimable(inBlocks, "blocked Box-Behnken " + std::to_string(c.k));
        EXPECT_EQ(
            CreateRSBlockedBox(c.k, c.blockSize, nullptr, &count, c.k, 0, nullptr, nullptr, c.blockMinimum - 1, 1),
            DesignTooFewCenterPoints);
    }
    // Three factors and three centre points: 15 runs; two centre points are too few.
    std::uint32_t count = 1000;
    // With a null matrix the call only reports the run count, here 12 + 3.
    EXPECT_EQ(CreateRSBox(3, nullptr, &count, 3, 0, nullptr, nullptr, 3, 1), DesignOk);
    EXPECT_EQ(count, 15u);
}

TEST(SurfaceDesigns, CompositeStarPointsStandAtTheAxialDistanceOfTheirKind)
{
    // alphaType selects the axial distance: 0 rotatable, 1 orthogonal, 2 both, 3 face centred. The
    // rotatable distance is the fourth root of the cube runs, so 4 runs give sqrt(2). The total is
    // cube, star and centre runs, for example 8 + 6 + 2 = 16.
    struct Case {
        const char* what;
        int k, centerPoints, alphaType;
        double alpha; // R: 8^(1/4), (8*(sqrt(20)-sqrt(8))^2/4)^(1/4), sqrt(2)
        int runs;
    };
    const Case cases[] = {
        {"rotatable, three factors", 3, 2, 0, 1.681792830507429, 16},
        {"orthogonal, three factors and 6 centre points", 3, 6, 1, 1.5246492450189186, 20},
        {"rotatable and orthogonal, three factors", 3, 9, 2, 1.681792830507429, 23},
        {"face centred", 3, 2, 3, 1.0, 16},
        {"rotatable, two factors and 5 centre points", 2, 5, 0, 1.4142135623730951, 13},
    };
    for (const Case& c : cases) {
        const Generated ccd =
            generate(c.k, [&](double* m, std::uint32_t* n, int s, const double* lo, const double* hi) {
                return CreateRSCC(c.k, m, n, s, 0, lo, hi, c.centerPoints, 1, c.alphaType);
            });
        ASSERT_EQ(ccd.status, DesignOk) << c.what;
        ASSERT_EQ(ccd.runs.count(), c.runs) << c.what;
        // Rows are ordered as cube, star and centre points. With three factors the star points are
        // rows 8 to 13, rows 8 and 9 belonging to the first factor.
        const int cube = 1 << c.k;
        for (int r = cube; r < cube + 2 * c.k; ++r) {
            EXPECT_NEAR(reach(ccd.runs, r), c.alpha, 1e-12) << c.what;
            // minus star point of each factor before its plus star point
            const int factor = (r - cube) / 2;
            EXPECT_EQ(ccd.runs.at(r, factor) < 0, (r - cube) % 2 == 0) << c.what;
        }
        expectQuadraticEstimable(ccd.runs, c.what);
    }
    // Rotatable and orthogonal takes floor(4 sqrt(F) - 2k + 4.5) centre points: 8 for two factors.
    std::uint32_t count = 1000;
    // For three factors the formula gives floor(11.31 - 6 + 4.5) = 9, so the 8 that suffice for
    // two factors are refused for three.
    EXPECT_EQ(CreateRSCC(2, nullptr, &count, 2, 0, nullptr, nullptr, 7, 1, 2), DesignTooFewCenterPoints);
    EXPECT_EQ(CreateRSCC(2, nullptr, &count, 2, 0, nullptr, nullptr, 8, 1, 2), DesignOk);
    EXPECT_EQ(CreateRSCC(3, nullptr, &count, 3, 0, nullptr, nullptr, 8, 1, 2), DesignTooFewCenterPoints);
}

// Each block's sum of squares of every factor over its runs, relative to the block size, is the
// same in every block: the star block is orthogonal to the cube blocks.
void expectOrthogonalBlocks(const Runs& runs, const std::vector<int>& sizes, int centerPoints, const std::string& what)
{
    int first = 0;
    std::vector<double> share;
    for (const int size : sizes) {
        // The sizes leave out the centre points, which still take rows in each block and count in
        // the divisor.
        const int rows = size + centerPoints;
        for (int j = 0; j < runs.k; ++j) {
            double squares = 0;
            for (int r = first; r < first + rows; ++r)
                squares += runs.at(r, j) * runs.at(r, j);
            share.push_back(squares / rows);
        }
        first += rows;
    }
    // For three factors in blocks of 4, 4 and 6 with 2 centre points each, a cube block gives 4/6
    // and the star block 2 * 2.6667 / 8, both 0.6667.
    for (const double s : share)
        EXPECT_NEAR(s, share.front(), 1e-12) << what;
}

TEST(SurfaceDesigns, BlockedCompositesKeepTheStarBlockOrthogonal)
{
    // Holds two generator signs, enough for the largest p among the cases.
    const std::int32_t plus[] = {1, 1};
    struct Case {
        const char* what;
        int k, p, blocks, centerPoints;
        bool draper;
    };
    const Case cases[] = {
        {"2^2, 2 blocks", 2, 0, 2, 1, false},     {"2^3, 3 blocks", 3, 0, 3, 2, false},
        {"2^4, 3 blocks", 4, 0, 3, 1, false},     {"2^5, 5 blocks", 5, 0, 5, 1, false},
        {"2^(5-1), 2 blocks", 5, 1, 2, 1, false}, {"2^(6-1), 3 blocks", 6, 1, 3, 1, false},
        {"2^(7-1), 5 blocks", 7, 1, 5, 1, false}, {"2^(7-1), 9 blocks", 7, 1, 9, 1, false},
        {"2^(8-2), 5 blocks", 8, 2, 5, 1, false}, {"Draper-Lin of 4", 4, 0, 2, 1, true},
        {"Draper-Lin of 8", 8, 0, 2, 2, true},
    };
    for (const Case& c : cases) {
        // Starting from -1 makes an entry that the generator leaves unset show up in the checks.
        std::vector<std::int32_t> sizes(static_cast<std::size_t>(c.blocks), -1);
        const Generated design = generate(c.k, [&](double* m, std::uint32_t* n, int s, const double* lo,
                                                   const double* hi) {
            // The Draper-Lin flag comes first because those cases also have p = 0 and would
            // otherwise be built as ordinary composites.
            if (c.draper)
                return CreateRSBlockedDraper(c.k, c.blocks, sizes.data(), m, n, s, 0, lo, hi, c.centerPoints, 1);
            if (c.p == 0)
                return CreateRSBlockedCC(c.k, c.blocks, sizes.data(), m, n, s, 0, lo, hi, c.centerPoints, 1);
            return CreateRSBlockedCCFrac(c.k, c.p, plus, c.blocks, sizes.data(), m, n, s, 0, lo, hi, c.centerPoints, 1);
        });
        ASSERT_EQ(design.status, DesignOk) << c.what;
        // The star block is the last one and has two runs per factor before its centre points.
        EXPECT_EQ(sizes.back(), 2 * c.k) << c.what;
        expectOrthogonalBlocks(design.runs, std::vector<int>(sizes.begin(), sizes.end()), c.centerPoints, c.what);
        Runs runs = design.runs;
        int first = 0;
        for (std::size_t b = 0; b < sizes.size(); ++b) {
            // Blocks are numbered by hand here because the star block can differ in size from the
            // cube blocks.
            for (int r = 0; r < sizes[b] + c.centerPoints; ++r)
                runs.block.push_back(static_cast<int>(b));
            first += sizes[b] + c.centerPoints;
        }
        // The block sizes with their centre points must account for every row, with none left
        // over.
        EXPECT_EQ(first, runs.count()) << c.what;
        expectQuadraticEstimable(runs, c.what);
    }
    // Three factors, three blocks, two centre points each: 20 runs, blocks of 4, 4 and 6, the
    // star points at sqrt(3 (1 + 2/6) / (1 + 2·2/8)) (R: 1.6329931618554521); the first block
    // holds the cube runs where ABC is -1.
    std::int32_t sizes[3] = {};
    const Generated three = generate(3, [&](double* m, std::uint32_t* n, int s, const double* lo, const double* hi) {
        return CreateRSBlockedCC(3, 3, sizes, m, n, s, 0, lo, hi, 2, 1);
    });
    ASSERT_EQ(three.runs.count(), 20);
    EXPECT_EQ((std::vector<int>(sizes, sizes + 3)), (std::vector<int>{4, 4, 6}));
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(termValue(three.runs, r, "ABC"), -1.0);
    // The two cube blocks take 4 + 2 rows each, so the six star points begin at row 12.
    for (int r = 12; r < 18; ++r)
        EXPECT_NEAR(reach(three.runs, r), 1.6329931618554521, 1e-12);
}

TEST(SurfaceDesigns, DraperLinDesignsEstimateTheQuadraticModel)
{
    // Indexed by k - 4. The cube parts are smaller than full factorials: eight factors use 36
    // runs, and with 16 star and 2 centre points the design has 54 runs for the 45 coefficients of
    // the quadratic model.
    constexpr int kCubeRuns[] = {8, 12, 16, 24, 36};
    for (int k = 4; k <= 8; ++k) {
        const Generated design =
            generate(k, [k](double* m, std::uint32_t* n, int s, const double* lo, const double* hi) {
                return CreateRSDraper(k, m, n, s, 0, lo, hi, 2, 1, 0);
            });
        ASSERT_EQ(design.runs.count(), kCubeRuns[k - 4] + 2 * k + 2) << k;
        expectQuadraticEstimable(design.runs, "Draper-Lin " + std::to_string(k));
    }
    std::int32_t sizes[2];
    std::uint32_t count = 1000;
    // One centre point per block is refused for six factors, although the blocked test above uses
    // one for four.
    EXPECT_EQ(CreateRSBlockedDraper(6, 2, sizes, nullptr, &count, 6, 0, nullptr, nullptr, 1, 1),
              DesignTooFewCenterPoints);
    // With 36 cube runs the rotatable and orthogonal kind needs floor(24 - 16 + 4.5) = 12 centre
    // points, one more than given.
    EXPECT_EQ(CreateRSDraper(8, nullptr, &count, 8, 0, nullptr, nullptr, 11, 1, 2), DesignTooFewCenterPoints);
}

TEST(SurfaceDesigns, RefusalsWriteNothing)
{
    // Six limits cover the cases except Box-Behnken of 8, which has to be refused before the
    // limits are read.
    const double low[] = {-1, -1, -1, -1, -1, -1};
    const double high[] = {1, 1, 1, 1, 1, 1};
    const std::int32_t plus[] = {1};
    // The cases share this array through their captures, and -5 is no possible block size, so a
    // write to the first entry is noticed.
    std::int32_t sizes[9] = {-5, -5, -5, -5, -5, -5, -5, -5, -5};
    // Statuses are given as plain numbers, so renumbering the codes fails this test as well.
    struct Case {
        const char* what;
        std::function<int(double*, std::uint32_t*)> call;
        int status;
    };
    const Case cases[] = {
        {"three-level of 5", [&](double* m, std::uint32_t* n) { return CreateRSFull(5, m, n, 5, 0, low, high, 0, 1); },
         1},
        {"three-level blocks of 9 for 2",
         [&](double* m, std::uint32_t* n) { return CreateRSBlocked(2, 9, m, n, 2, 0, low, high, 0, 1); }, 1},
        {"Box-Behnken of 8", [&](double* m, std::uint32_t* n) { return CreateRSBox(8, m, n, 8, 0, low, high, 9, 1); },
         1},
        {"Box-Behnken blocks of 10",
         [&](double* m, std::uint32_t* n) { return CreateRSBlockedBox(4, 10, m, n, 4, 0, low, high, 1, 1); }, 22},
        {"alpha type 4", [&](double* m, std::uint32_t* n) { return CreateRSCC(3, m, n, 3, 0, low, high, 2, 1, 4); }, 4},
        {"one centre point", [&](double* m, std::uint32_t* n) { return CreateRSCC(3, m, n, 3, 0, low, high, 1, 1, 0); },
         21},
        {"composite of 6", [&](double* m, std::uint32_t* n) { return CreateRSCC(6, m, n, 6, 0, low, high, 2, 1, 0); },
         1},
        {"no fractional cube 2^(4-1)",
         [&](double* m, std::uint32_t* n) { return CreateRSCCFrac(4, 1, plus, m, n, 4, 0, low, high, 2, 1, 0); }, 1},
        {"4 blocks",
         [&](double* m, std::uint32_t* n) { return CreateRSBlockedCC(3, 4, sizes, m, n, 3, 0, low, high, 1, 1); }, 23},
        {"no centre point per block",
         [&](double* m, std::uint32_t* n) { return CreateRSBlockedCC(3, 2, sizes, m, n, 3, 0, low, high, 0, 1); }, 21},
        {"no block-size array",
         [&](double* m, std::uint32_t* n) { return CreateRSBlockedCC(3, 2, nullptr, m, n, 3, 0, low, high, 1, 1); },
         24},
        {"more runs than rows",
         [&](double* m, std::uint32_t* n) {
             *n = 9;
             // The design needs 8 cube, 6 star and 2 centre runs, 16 in all, against the 9 rows
             // just set.
             return CreateRSBlockedCC(3, 2, sizes, m, n, 3, 0, low, high, 1, 1);
         },
         2},
        {"Draper-Lin in 3 blocks",
         [&](double* m, std::uint32_t* n) { return CreateRSBlockedDraper(5, 3, sizes, m, n, 5, 0, low, high, 1, 1); },
         23},
        {"stride", [&](double* m, std::uint32_t* n) { return CreateRSDraper(5, m, n, 4, 0, low, high, 2, 1, 0); }, 3},
    };
    for (const Case& c : cases) {
        // The matrix and count are made anew for each case, since a case may lower the count. The
        // value 99 is no level of these designs, so a single written cell would make the
        // comparison fail.
        std::vector<double> matrix(100 * 8, 99.0);
        std::uint32_t count = 100;
        EXPECT_EQ(c.call(matrix.data(), &count), c.status) << c.what;
        EXPECT_EQ(matrix, std::vector<double>(100 * 8, 99.0)) << c.what;
        EXPECT_EQ(sizes[0], -5) << c.what;
    }
}

} // namespace
} // namespace dumarel::test
