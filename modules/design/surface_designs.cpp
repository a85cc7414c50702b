/*
 * Builds response-surface designs: three-level factorials, Box-Behnken designs and composites on
 * factorial or Draper-Lin cubes, each with or without blocks. The entry points check their
 * arguments, then inside GuardedDesign assemble base runs numbered from 1 and pass WriteDesign two
 * callbacks: one fills the run-order marks through OrderRuns or OrderBlockRuns, the other turns a
 * base run number into factor levels. Three-level designs keep their base runs in a vector already
 * sorted by block, while composites compute each row from a Cube or a star number. Blocks are cut
 * from the base order by count, so reordering a table or loop can move runs between blocks.
 */
#include "modules/design/surface_designs.h"

#include <array>
#include <cmath>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "modules/design/design_frame.h"
#include "modules/design/design_generators.h"
#include "modules/design/run_order.h"
#include "modules/design/two_level_designs.h"

namespace dumarel {
namespace {

// Three-level codes: 0 low, 1 mid, 2 high.
using LevelCodes = std::array<int, kMostDesignFactors>;

// Codes are scaled to each factor's own range: low 10 and high 30 turn 0, 1, 2 into 10, 20, 30.
// The length of the row, not of the code array, sets how many factors are written.
void writeCodes(const LevelCodes& codes, std::span<double> row, const FactorLevels& levels)
{
    for (std::size_t j = 0; j < row.size(); ++j) {
        const double low = levels.low[j];
        const double high = levels.high[j];
        row[j] = codes[j] == 0 ? low : codes[j] == 2 ? high : (low + high) / 2;
    }
}

int powerOfThree(int k)
{
    int value = 1;
    for (int i = 0; i < k; ++i)
        value *= 3;
    return value;
}

// Base run n (from 1) of the three-level standard order: factor j at digit j of n - 1 in base 3.
LevelCodes threeLevelCodes(int n, int k)
{
    // The first factor changes fastest. For n = 6 and two factors, rest starts at 5, whose base 3
    // digits from the right are 2 and 1: A high, B mid.
    LevelCodes codes{};
    int rest = n - 1;
    for (int j = 0; j < k; ++j, rest /= 3)
        codes[static_cast<std::size_t>(j)] = rest % 3;
    return codes;
}

// One way to split the 3^k runs into equal blocks, found by k and blockSize together. blockOf has
// to return each number below 3^k / blockSize for exactly blockSize runs, as blocks are later cut
// by count.
struct ThreeLevelBlocking {
    int k;
    int blockSize;
    int (*blockOf)(const LevelCodes&); // from 0
};

// Each rule is a weighted sum of codes modulo 3, which spreads the runs evenly over three blocks;
// where nine blocks are needed, two such sums act as the digits of a base 3 number. Codes 2 and 1
// in the first entry give (2 + 2) % 3, block 1.
constexpr ThreeLevelBlocking kThreeLevelBlocks[] = {
    {2, 3, [](const LevelCodes& d) { return (d[0] + 2 * d[1]) % 3; }},
    {3, 9, [](const LevelCodes& d) { return (d[0] + 2 * d[1] + 2 * d[2]) % 3; }},
    {3, 3, [](const LevelCodes& d) { return 3 * ((d[1] + 2 * d[2]) % 3) + (d[0] + d[2]) % 3; }},
    {4, 27, [](const LevelCodes& d) { return (d[0] + d[1] + 2 * d[2] + 2 * d[3]) % 3; }},
    {4, 9, [](const LevelCodes& d) { return 3 * ((d[0] + 2 * d[1] + 2 * d[3]) % 3) + (d[0] + d[1] + d[2]) % 3; }},
};

struct BoxBehnkenEntry {
    int k;
    std::array<std::string_view, 10> groups;
    int centerPoints; // the least number of centre points
    int blockSize;    // 0 where there is no blocked form
    // Counted per block, unlike centerPoints, which is for the whole unblocked design.
    int blockCenterPoints;
};

// The order of groups carries the blocking for four and five factors: a group has 4 runs, so a
// block of 8 is two neighbouring groups (AB and CD first) and a block of 20 is five. With six and
// seven factors a block instead takes 4 of the 8 runs of every group, 24 or 28 in all.
constexpr BoxBehnkenEntry kBoxBehnken[] = {
    {3, {"AB", "AC", "BC"}, 3, 0, 0},
    {4, {"AB", "CD", "AD", "BC", "AC", "BD"}, 3, 8, 1},
    {5, {"AB", "CD", "BE", "AC", "DE", "BC", "AD", "CE", "AE", "BD"}, 6, 20, 3},
    {6, {"ABD", "BCE", "CDF", "ADE", "BEF", "ACF"}, 6, 24, 3},
    {7, {"DEF", "AFG", "BEG", "ABD", "CDG", "ACE", "BCF"}, 8, 28, 3},
};

const BoxBehnkenEntry* boxBehnken(int k)
{
    for (const BoxBehnkenEntry& entry : kBoxBehnken)
        if (entry.k == k)
            return &entry;
    return nullptr;
}

// The runs of a Box-Behnken design in table order: every sign combination of each group in
// standard order, low for -, high for +, the other factors at mid. Blocked forms of six and
// seven factors split each three-factor group by the product of its signs (-1 in block 1).
std::vector<LevelCodes> boxBehnkenRuns(const BoxBehnkenEntry& entry, bool blocked)
{
    std::vector<LevelCodes> runs;
    const auto factor = [](std::string_view group, std::size_t i) { return static_cast<std::size_t>(group[i] - 'A'); };
    // product 0: every combination; otherwise the half whose signs multiply to it, in the
    // standard order of the first two factors (the third follows from them).
    const auto groupRuns = [&](std::string_view group, int product) {
        const int size = static_cast<int>(group.size());
        const int free = product == 0 ? size : size - 1;
        for (int combination = 0; combination < (1 << free); ++combination) {
            LevelCodes codes;
            codes.fill(1);
            int signs = 1;
            for (int i = 0; i < free; ++i) {
                const int sign = (combination >> i) & 1 ? 1 : -1;
                codes[factor(group, static_cast<std::size_t>(i))] = sign > 0 ? 2 : 0;
                signs *= sign;
            }
            // Picks the last sign so that the product comes out right: A and B both low multiply
            // to +1, so the half with product -1 sets the third factor low, and the other half
            // sets it high.
            if (product != 0)
                codes[factor(group, static_cast<std::size_t>(free))] = signs == product ? 2 : 0;
            runs.push_back(codes);
        }
    };
    const bool splitGroups = blocked && entry.k >= 6;
    for (const int product : splitGroups ? std::vector<int>{-1, 1} : std::vector<int>{0})
        for (const std::string_view group : entry.groups)
            if (!group.empty())
                groupRuns(group, product);
    return runs;
}

// A three-level design from its base runs in block order.
int threeLevelDesign(int k, const std::vector<LevelCodes>& base, int blockSize, const DesignOutput& out,
                     const FactorLevels& levels, int seed, int centerPoints, int placement)
{
    // centerPoints is counted per block, so three blocks of 9 with 2 centre points each take 27 +
    // 6 = 33 rows. The 64-bit product keeps a huge count from overflowing int.
    const int baseRuns = static_cast<int>(base.size());
    const int blocks = blockSize > 0 ? baseRuns / blockSize : 1;
    return WriteDesign(
        k, baseRuns + std::int64_t{centerPoints} * blocks, out, &levels, 0,
        [&](std::vector<int>& marks) {
            return OrderRuns(baseRuns, centerPoints, marks, seed, placement, 0, blockSize);
        },
        [&](int n, std::span<double> row) { writeCodes(base[static_cast<std::size_t>(n - 1)], row, levels); });
}

// ---- Composite designs ----

enum AlphaType { kRotatable = 0, kOrthogonal = 1, kRotatableOrthogonal = 2, kFaceCentred = 3 };

// The cube portion: its runs as coded signs, cube run n from 1.
struct Cube {
    int runs = 0;
    std::function<RunSigns(int)> signsOf;
};

Cube factorialCube(int k, std::span<const std::string_view> words, const std::int32_t* signs)
{
    // Each word takes one factor out of the full cube: 5 factors and one word leave 2^4 = 16 runs.
    const int base = k - static_cast<int>(words.size());
    // The row function keeps the span and the signs pointer, not copies of what they refer to, so
    // that data must outlive the cube. Null signs leave the words unapplied, which callers allow
    // only when there is no matrix to fill.
    return {1 << base, [=](int n) {
                RunSigns row = StandardSigns(n, base);
                if (!words.empty() && signs)
                    ApplyWords(row, words, signs);
                return row;
            }};
}

// The Draper-Lin cube portions: written out for 4, 6 and 7 factors; for 5 and 8 the first
// columns of a design whose rows are the cyclic left shifts of its first row, then a row of minus.
constexpr std::string_view kDraperFour[] = {"+++-", "++--", "+-++", "-+-+", "+--+", "--+-", "-+++", "----"};
constexpr std::string_view kDraperSix[] = {"++++--", "+++-+-", "++-+-+", "+-+-++", "-+-+++", "+-++-+",
                                           "-++---", "++--++", "+--+--", "--+--+", "-+---+", "+---+-",
                                           "---++-", "--++++", "-++++-", "------"};
constexpr std::string_view kDraperSeven[] = {"++++-++", "+++-+-+", "++++-+-", "++--++-", "+-+++-+", "-+-+--+",
                                             "+-+--+-", "-++-++-", "++-++-+", "+--+---", "--+--++", "-++-+--",
                                             "++-+-+-", "+---+--", "--++---", "-+----+", "+-+---+", "-+---++",
                                             "+---+++", "---++++", "---+++-", "--+++++", "-++++--", "-------"};
// 11 signs here and 35 below, one fewer than the 12 and 36 runs, the extra run being the row of
// minus. The length is also the period of the shift, so a sign added or dropped changes the whole
// pattern.
constexpr std::string_view kDraperFiveFirstRow = "++-+++---+-";
constexpr std::string_view kDraperEightFirstRow = "-+-+++---+++++-+++--+----+-+-++--+-";

// These counts have to match the tables: rows 0 to runs - 1 are read, and a larger count would run
// past the arrays for 4, 6 and 7 factors.
int draperRuns(int k)
{
    switch (k) {
    case 4:
        return 8;
    case 5:
        return 12;
    case 6:
        return 16;
    case 7:
        return 24;
    case 8:
        return 36;
    default:
        return 0;
    }
}

int draperSign(int k, int row, int column)
{
    const auto sign = [](char c) { return c == '+' ? 1 : -1; };
    // Row r starts r places into the first row and wraps: with 11 signs, row 10 and column 2 read
    // position 12 % 11 = 1. Row 11 lies past the last shift and is all minus.
    const auto cyclic = [&](std::string_view first) {
        const int width = static_cast<int>(first.size());
        if (row == width)
            return -1;
        return sign(first[static_cast<std::size_t>((column + row) % width)]);
    };
    const auto column0 = static_cast<std::size_t>(column);
    switch (k) {
    case 4:
        return sign(kDraperFour[row][column0]);
    case 5:
        return cyclic(kDraperFiveFirstRow);
    case 6:
        return sign(kDraperSix[row][column0]);
    case 7:
        return sign(kDraperSeven[row][column0]);
    default:
        return cyclic(kDraperEightFirstRow);
    }
}

Cube draperCube(int k)
{
    return {draperRuns(k), [k](int n) {
                RunSigns row{};
                for (int j = 0; j < k; ++j)
                    row[static_cast<std::size_t>(j)] = draperSign(k, n - 1, j);
                return row;
            }};
}

// The axial distance of an unblocked composite design; N counts every run.
double axialDistance(int alphaType, double cubeRuns, double runs)
{
    switch (alphaType) {
    case kOrthogonal: {
        // The distance depends on the centre points through the run total. Two factors with 4 cube
        // runs, 4 star runs and 5 centre points give 13 runs, a gap of 1.606 and a distance of
        // 1.267.
        const double gap = std::sqrt(runs) - std::sqrt(cubeRuns);
        return std::pow(cubeRuns * gap * gap / 4, 0.25);
    }
    case kFaceCentred:
        return 1.0;
    // Rotatable and rotatable-orthogonal share this formula; the latter gets its orthogonality
    // from the larger minimum of centre points its callers demand.
    default:
        return std::pow(cubeRuns, 0.25);
    }
}

// The distance that keeps the star block orthogonal to the cube blocks.
double orthogonalBlockingDistance(int k, int centerPoints, int blocks, double cubeRuns)
{
    // A double, so that c / (2 * k) keeps its fraction. Three factors, 8 cube runs, 3 blocks and 1
    // centre point per block give sqrt(3 * 1.1667 / 1.25), about 1.673.
    const double c = centerPoints;
    return std::sqrt(k * (1 + c / (2 * k)) / (1 + c * (blocks - 1) / cubeRuns));
}

// Runs up to cube.runs are cube corners; the next 2k are star points in pairs, low side before
// high. With two factors and 4 cube runs, run 7 has star 2, so the second factor moves down and
// the first stays at mid. An empty cubeOrder means the cube's own order.
void writeCompositeRow(int k, const Cube& cube, const std::vector<int>& cubeOrder, double alpha, int n,
                       std::span<double> row, const FactorLevels& levels)
{
    if (n <= cube.runs) {
        const RunSigns signs = cube.signsOf(cubeOrder.empty() ? n : cubeOrder[static_cast<std::size_t>(n - 1)]);
        for (int j = 0; j < k; ++j)
            row[static_cast<std::size_t>(j)] = signs[static_cast<std::size_t>(j)] > 0 ? levels.high[j] : levels.low[j];
        return;
    }
    const int star = n - cube.runs - 1;
    for (int j = 0; j < k; ++j) {
        const double mid = (levels.low[j] + levels.high[j]) / 2;
        // Half the range times alpha: levels 10 and 30 with alpha 1.414 reach 14.14 either way
        // from 20, to 5.86 and 34.14, outside the given levels.
        const double reach = alpha * (levels.high[j] - mid);
        row[static_cast<std::size_t>(j)] = j != star / 2 ? mid : star % 2 == 0 ? mid - reach : mid + reach;
    }
}

int compositeDesign(int k, const Cube& cube, int minimumCenterPoints, const DesignOutput& out,
                    const FactorLevels& levels, int seed, int centerPoints, int placement, int alphaType)
{
    if (alphaType < kRotatable || alphaType > kFaceCentred)
        return DesignBadAlphaType;
    if (centerPoints < minimumCenterPoints)
        return DesignTooFewCenterPoints;
    const int baseRuns = cube.runs + 2 * k;
    const std::int64_t runs = baseRuns + std::int64_t{centerPoints};
    const double alpha = axialDistance(alphaType, cube.runs, static_cast<double>(runs));
    // Block size 0 makes cube and star runs one block, so a seed shuffles them together.
    return WriteDesign(
        k, runs, out, &levels, 0,
        [&](std::vector<int>& marks) { return OrderRuns(baseRuns, centerPoints, marks, seed, placement, 0, 0); },
        [&](int n, std::span<double> row) { writeCompositeRow(k, cube, {}, alpha, n, row, levels); });
}

// Cube blocks by the signs of words over the base factors, in the order the patterns list them.
struct CubeBlocking {
    // The sign at position w of a pattern belongs to words[w]; a run is in the block whose pattern
    // matches all its word signs. Unused places stay empty.
    std::array<std::string_view, 3> words;
    std::array<std::string_view, 8> patterns;
};

// Looked up by k, p and blocks together. blocks includes the star block, so where words are given
// there are blocks - 1 patterns, covering each sign combination once; a gap or repeat would lose
// or double cube runs.
struct BlockedCompositeEntry {
    int k;
    int p; // 0: the full cube
    int blocks;
    CubeBlocking blocking; // no words: one cube block
};

constexpr BlockedCompositeEntry kBlockedComposites[] = {
    {2, 0, 2, {}},
    {3, 0, 2, {}},
    {4, 0, 2, {}},
    {5, 0, 2, {}},
    {3, 0, 3, {{"ABC"}, {"-", "+"}}},
    {4, 0, 3, {{"ABCD"}, {"-", "+"}}},
    {5, 0, 5, {{"ABC", "BCDE"}, {"--", "+-", "-+", "++"}}},
    {5, 1, 2, {}},
    {6, 1, 2, {}},
    {7, 1, 2, {}},
    {8, 2, 2, {}},
    {6, 1, 3, {{"ABC"}, {"-", "+"}}},
    {7, 1, 5, {{"BDF", "ABEF"}, {"+-", "--", "++", "-+"}}},
    {7, 1, 9, {{"BDF", "ABEF", "ABCD"}, {"+--", "---", "++-", "-+-", "+-+", "--+", "+++", "-++"}}},
    {8, 2, 5, {{"ACE", "ABCDEF"}, {"-+", "++", "--", "+-"}}},
};

const BlockedCompositeEntry* blockedComposite(int k, int p, int blocks)
{
    for (const BlockedCompositeEntry& entry : kBlockedComposites)
        if (entry.k == k && entry.p == p && entry.blocks == blocks)
            return &entry;
    return nullptr;
}

// The cube run numbers in block order.
std::vector<int> cubeBlockOrder(const Cube& cube, const CubeBlocking& blocking)
{
    std::vector<int> order;
    if (blocking.words.front().empty()) {
        for (int n = 1; n <= cube.runs; ++n)
            order.push_back(n);
        return order;
    }
    // One pass over the cube per pattern keeps the runs of a block in cube order. With three
    // factors, A changing fastest, the word ABC puts runs 1, 4, 6 and 7 in the minus block and 2,
    // 3, 5 and 8 in the plus block.
    for (const std::string_view pattern : blocking.patterns) {
        for (int n = 1; n <= cube.runs && !pattern.empty(); ++n) {
            const RunSigns signs = cube.signsOf(n);
            bool inBlock = true;
            for (std::size_t w = 0; w < pattern.size(); ++w)
                inBlock = inBlock && WordSign(signs, blocking.words[w]) == (pattern[w] == '+' ? 1 : -1);
            if (inBlock)
                order.push_back(n);
        }
    }
    return order;
}

// A blocked composite design: cube blocks of equal size, then the star block.
int blockedCompositeDesign(int k, const Cube& cube, const CubeBlocking& blocking, int blocks, std::int32_t* blockSizes,
                           const DesignOutput& out, const FactorLevels& levels, int seed, int centerPoints,
                           int placement)
{
    const int baseRuns = cube.runs + 2 * k;
    if (const int status = CheckRoom(baseRuns + std::int64_t{centerPoints} * blocks, out, k))
        return status;
    if (!blockSizes)
        return DesignNullBlockSizes;
    // Sizes leave out centre points. Five factors in 5 blocks give four cube blocks of 32 / 4 = 8
    // and a star block of 10; with 1 centre point per block the design has 42 + 5 = 47 rows.
    std::vector<int> sizes(static_cast<std::size_t>(blocks - 1), cube.runs / (blocks - 1));
    sizes.push_back(2 * k);
    const std::vector<int> cubeOrder = cubeBlockOrder(cube, blocking);
    const double alpha = orthogonalBlockingDistance(k, centerPoints, blocks, cube.runs);
    // OrderBlockRuns shuffles within blocks only, so the star block stays last.
    const int status = WriteDesign(
        k, baseRuns + std::int64_t{centerPoints} * blocks, out, &levels, 0,
        [&](std::vector<int>& marks) { return OrderBlockRuns(sizes, centerPoints, marks, seed, placement, 0); },
        [&](int n, std::span<double> row) { writeCompositeRow(k, cube, cubeOrder, alpha, n, row, levels); });
    // The caller's array must hold one entry per block, and is left untouched on failure or when
    // there is no matrix.
    if (status == DesignOk && out.matrix)
        std::copy(sizes.begin(), sizes.end(), blockSizes);
    return status;
}

bool fractionalCubeOffered(int k, int p)
{
    return (p == 1 && k >= 5 && k <= 7) || (k == 8 && p == 2);
}

int compositeMinimumCenterPoints(int k, int cubeRuns, int alphaType)
{
    if (alphaType != kRotatableOrthogonal)
        return 2;
    // Chosen to bring the total to (sqrt(F) + 2)^2 for F cube runs, where the orthogonal distance
    // equals the rotatable one; the extra 0.5 rounds to the nearest whole number. Two factors: 8 -
    // 4 + 4.5 floors to 8, the total is 4 + 4 + 8 = 16, and both distances are 1.414.
    return static_cast<int>(std::floor(4 * std::sqrt(static_cast<double>(cubeRuns)) - 2 * k + 4.5));
}

} // namespace

std::int32_t CreateRSFull(std::int32_t k, double* matrix, std::uint32_t* runCount, std::int32_t stride,
                          std::int32_t seed, const double* low, const double* high, std::int32_t centerPoints,
                          std::int32_t placement)
{
    if (k < 2 || k > 4)
        return DesignUnsupported;
    if (centerPoints < 0)
        return DesignTooFewCenterPoints;
    return GuardedDesign([&] {
        std::vector<LevelCodes> base;
        for (int n = 1; n <= powerOfThree(k); ++n)
            base.push_back(threeLevelCodes(n, k));
        return threeLevelDesign(k, base, 0, {matrix, runCount, stride}, {low, high}, seed, centerPoints, placement);
    });
}

std::int32_t CreateRSBlocked(std::int32_t k, std::int32_t blockSize, double* matrix, std::uint32_t* runCount,
                             std::int32_t stride, std::int32_t seed, const double* low, const double* high,
                             std::int32_t centerPoints, std::int32_t placement)
{
    const ThreeLevelBlocking* blocking = nullptr;
    for (const ThreeLevelBlocking& entry : kThreeLevelBlocks)
        if (entry.k == k && entry.blockSize == blockSize)
            blocking = &entry;
    if (!blocking)
        return DesignUnsupported;
    if (centerPoints < 0)
        return DesignTooFewCenterPoints;
    return GuardedDesign([&] {
        const int runs = powerOfThree(k);
        std::vector<LevelCodes> base;
        // The runs are gathered block by block because OrderRuns cuts the base list every
        // blockSize entries and knows nothing of blockOf; within a block standard order is kept.
        for (int block = 0; block < runs / blockSize; ++block)
            for (int n = 1; n <= runs; ++n)
                if (blocking->blockOf(threeLevelCodes(n, k)) == block)
                    base.push_back(threeLevelCodes(n, k));
        return threeLevelDesign(k, base, blockSize, {matrix, runCount, stride}, {low, high}, seed, centerPoints,
                                placement);
    });
}

std::int32_t CreateRSBox(std::int32_t k, double* matrix, std::uint32_t* runCount, std::int32_t stride,
                         std::int32_t seed, const double* low, const double* high, std::int32_t centerPoints,
                         std::int32_t placement)
{
    const BoxBehnkenEntry* entry = boxBehnken(k);
    if (!entry)
        return DesignUnsupported;
    if (centerPoints < entry->centerPoints)
        return DesignTooFewCenterPoints;
    return GuardedDesign([&] {
        return threeLevelDesign(k, boxBehnkenRuns(*entry, false), 0, {matrix, runCount, stride}, {low, high}, seed,
                                centerPoints, placement);
    });
}

std::int32_t CreateRSBlockedBox(std::int32_t k, std::int32_t blockSize, double* matrix, std::uint32_t* runCount,
                                std::int32_t stride, std::int32_t seed, const double* low, const double* high,
                                std::int32_t centerPoints, std::int32_t placement)
{
    const BoxBehnkenEntry* entry = boxBehnken(k);
    // Three factors have a table entry but no blocked form, so they count as unsupported, not as a
    // wrong block size.
    if (!entry || entry->blockSize == 0)
        return DesignUnsupported;
    if (blockSize != entry->blockSize)
        return DesignBadBlockSize;
    // Here centre points count per block: four factors with 1 each make 24 + 3 = 27 rows.
    if (centerPoints < entry->blockCenterPoints)
        return DesignTooFewCenterPoints;
    return GuardedDesign([&] {
        return threeLevelDesign(k, boxBehnkenRuns(*entry, true), blockSize, {matrix, runCount, stride}, {low, high},
                                seed, centerPoints, placement);
    });
}

std::int32_t CreateRSCC(std::int32_t k, double* matrix, std::uint32_t* runCount, std::int32_t stride, std::int32_t seed,
                        const double* low, const double* high, std::int32_t centerPoints, std::int32_t placement,
                        std::int32_t alphaType)
{
    if (k < 2 || k > 5)
        return DesignUnsupported;
    return GuardedDesign([&] {
        const Cube cube = factorialCube(k, {}, nullptr);
        return compositeDesign(k, cube, compositeMinimumCenterPoints(k, cube.runs, alphaType),
                               {matrix, runCount, stride}, {low, high}, seed, centerPoints, placement, alphaType);
    });
}

std::int32_t CreateRSCCFrac(std::int32_t k, std::int32_t p, const std::int32_t* signs, double* matrix,
                            std::uint32_t* runCount, std::int32_t stride, std::int32_t seed, const double* low,
                            const double* high, std::int32_t centerPoints, std::int32_t placement,
                            std::int32_t alphaType)
{
    if (!fractionalCubeOffered(k, p))
        return DesignUnsupported;
    // A call without a matrix may omit the signs, since the run count does not depend on them.
    if (matrix && !signs)
        return DesignNullArray;
    return GuardedDesign([&] {
        const Cube cube = factorialCube(k, FractionWords(k, p), signs);
        return compositeDesign(k, cube, compositeMinimumCenterPoints(k, cube.runs, alphaType),
                               {matrix, runCount, stride}, {low, high}, seed, centerPoints, placement, alphaType);
    });
}

std::int32_t CreateRSBlockedCC(std::int32_t k, std::int32_t blocks, std::int32_t* blockSizes, double* matrix,
                               std::uint32_t* runCount, std::int32_t stride, std::int32_t seed, const double* low,
                               const double* high, std::int32_t centerPoints, std::int32_t placement)
{
    if (k < 2 || k > 5)
        return DesignUnsupported;
    const BlockedCompositeEntry* entry = blockedComposite(k, 0, blocks);
    if (!entry)
        return DesignBadBlockCount;
    // Each block gets this many, the star block included. There is no alphaType here: the axial
    // distance follows from the blocking.
    if (centerPoints < 1)
        return DesignTooFewCenterPoints;
    return GuardedDesign([&] {
        return blockedCompositeDesign(k, factorialCube(k, {}, nullptr), entry->blocking, blocks, blockSizes,
                                      {matrix, runCount, stride}, {low, high}, seed, centerPoints, placement);
    });
}

std::int32_t CreateRSBlockedCCFrac(std::int32_t k, std::int32_t p, const std::int32_t* signs, std::int32_t blocks,
                                   std::int32_t* blockSizes, double* matrix, std::uint32_t* runCount,
                                   std::int32_t stride, std::int32_t seed, const double* low, const double* high,
                                   std::int32_t centerPoints, std::int32_t placement)
{
    if (!fractionalCubeOffered(k, p))
        return DesignUnsupported;
    const BlockedCompositeEntry* entry = blockedComposite(k, p, blocks);
    if (!entry)
        return DesignBadBlockCount;
    if (centerPoints < 1)
        return DesignTooFewCenterPoints;
    if (matrix && !signs)
        return DesignNullArray;
    return GuardedDesign([&] {
        return blockedCompositeDesign(k, factorialCube(k, FractionWords(k, p), signs), entry->blocking, blocks,
                                      blockSizes, {matrix, runCount, stride}, {low, high}, seed, centerPoints,
                                      placement);
    });
}

std::int32_t CreateRSDraper(std::int32_t k, double* matrix, std::uint32_t* runCount, std::int32_t stride,
                            std::int32_t seed, const double* low, const double* high, std::int32_t centerPoints,
                            std::int32_t placement, std::int32_t alphaType)
{
    if (k < 4 || k > 8)
        return DesignUnsupported;
    return GuardedDesign([&] {
        // Indexed by k - 4. The values agree with the formula in compositeMinimumCenterPoints for
        // these cube sizes: 7 factors and 24 runs give floor(19.6 - 14 + 4.5) = 10. A change to
        // draperRuns calls for new values.
        constexpr int kRotatableOrthogonalMinimum[] = {7, 8, 8, 10, 12};
        const int minimum = alphaType == kRotatableOrthogonal ? kRotatableOrthogonalMinimum[k - 4] : 2;
        return compositeDesign(k, draperCube(k), minimum, {matrix, runCount, stride}, {low, high}, seed, centerPoints,
                               placement, alphaType);
    });
}

std::int32_t CreateRSBlockedDraper(std::int32_t k, std::int32_t blocks, std::int32_t* blockSizes, double* matrix,
                                   std::uint32_t* runCount, std::int32_t stride, std::int32_t seed, const double* low,
                                   const double* high, std::int32_t centerPoints, std::int32_t placement)
{
    if (k < 4 || k > 8)
        return DesignUnsupported;
    if (blocks != 2)
        return DesignBadBlockCount;
    if (centerPoints < (k <= 5 ? 1 : 2))
        return DesignTooFewCenterPoints;
    // The empty blocking keeps the Draper-Lin cube whole and in its own order, so the design is
    // one cube block and one star block: 8 and 8 base runs for four factors.
    return GuardedDesign([&] {
        return blockedCompositeDesign(k, draperCube(k), {}, blocks, blockSizes, {matrix, runCount, stride}, {low, high},
                                      seed, centerPoints, placement);
    });
}

} // namespace dumarel
