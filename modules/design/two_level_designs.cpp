/*
 * Builds two-level designs: full and fractional factorials, both also in blocks, fold-over
 * fractions, Plackett-Burman designs and star points. The factorial and Plackett-Burman entries
 * check their arguments, then give twoLevelDesign a function from a base run number, counted from
 * 1, to that run's coded signs. twoLevelDesign adds the centre points to the run count and hands
 * WriteDesign an ordering and a row writer, so signs turn into the caller's levels only as a row
 * is written. Blocked designs first regroup the base runs by block, while star points skip the
 * signs and compute their levels directly.
 */
#include "modules/design/two_level_designs.h"

#include <algorithm>
#include <array>
#include <vector>

#include "modules/design/design_frame.h"
#include "modules/design/design_generators.h"
#include "modules/design/run_order.h"

namespace dumarel {
namespace {

// One 2^(k-p) fraction. Exactly the first p words are filled, and FractionWords relies on that
// count. The base factors are the first k - p letters and the words generate the rest: {7, 3} has
// base A to D and generates E, F and G.
struct FractionEntry {
    int k;
    int p;
    std::array<std::string_view, 11> words;
};

// Generated letter first: "DABC" is D = ABC.
constexpr FractionEntry kFractions[] = {
    {3, 1, {"CAB"}},
    {4, 1, {"DABC"}},
    {5, 1, {"EABCD"}},
    {5, 2, {"DAB", "EAC"}},
    {6, 1, {"FABCDE"}},
    {6, 2, {"EABC", "FBCD"}},
    {6, 3, {"DAB", "EAC", "FBC"}},
    {7, 1, {"GABCDEF"}},
    {7, 2, {"FABCD", "GABDE"}},
    {7, 3, {"EABC", "FBCD", "GACD"}},
    {7, 4, {"DAB", "EAC", "FBC", "GABC"}},
    {8, 1, {"HABCDEFG"}},
    {8, 2, {"GABCD", "HABEF"}},
    {8, 3, {"FABC", "GABD", "HBCDE"}},
    {8, 4, {"EBCD", "FACD", "GABC", "HABD"}},
    {9, 2, {"HACDFG", "IBCEFG"}},
    {9, 3, {"GABCD", "HACEF", "ICDEF"}},
    {9, 4, {"FBCDE", "GACDE", "HABDE", "IABCE"}},
    {9, 5, {"EABC", "FBCD", "GACD", "HABD", "IABCD"}},
    {10, 3, {"HABCG", "IBCDE", "JACDF"}},
    {10, 4, {"GBCDF", "HACDF", "IABDE", "JABCE"}},
    {10, 5, {"FABCD", "GABCE", "HABDE", "IACDE", "JBCDE"}},
    {10, 6, {"EABC", "FBCD", "GACD", "HABD", "IABCD", "JAB"}},
    {11, 4, {"HABCG", "IBCDE", "JACDF", "KABCDEFG"}},
    {11, 5, {"GCDE", "HABCD", "IABF", "JBDEF", "KADEF"}},
    {11, 6, {"FABC", "GBCD", "HCDE", "IACD", "JADE", "KBDE"}},
    {11, 7, {"EABC", "FBCD", "GACD", "HABD", "IABCD", "JAB", "KAC"}},
    {12, 8, {"EAB", "FAC", "GAD", "HBC", "IBD", "JCD", "KABC", "LABD"}},
    {13, 9, {"EAB", "FAC", "GAD", "HBC", "IBD", "JCD", "KABC", "LABD", "MACD"}},
    {14, 10, {"EAB", "FAC", "GAD", "HBC", "IBD", "JCD", "KABC", "LABD", "MACD", "NBCD"}},
    {15, 11, {"EAB", "FAC", "GAD", "HBC", "IBD", "JCD", "KABC", "LABD", "MACD", "NBCD", "OABCD"}},
};

// The 32-run fold-over fractions on A to E: every word has an odd number of letters, so the
// second half of the runs is the mirror image of the first.
constexpr std::array<std::string_view, 10> kFoldOverWords = {"FBCE", "GBDE", "HACE", "IADE", "JABCDE",
                                                             "KABC", "LABD", "MACD", "NBCD", "OCDE"};

// One blocked full factorial. Its w words split the 2^k runs into 2^w blocks, so blockSize times
// 2^w must equal 2^k: {5, 4} has three words, and 4 · 8 = 32. The words must also be independent
// of one another, or the groups come out uneven.
struct BlockEntry {
    int k;
    int blockSize;
    std::array<std::string_view, 6> words;
};

// Block code bit b is set where the product over word b is +1; block 1 is code 0.
constexpr BlockEntry kBlocks[] = {
    {3, 2, {"AB", "AC"}},
    {3, 4, {"ABC"}},
    {4, 2, {"AB", "BC", "CD"}},
    {4, 4, {"ABD", "ACD"}},
    {4, 8, {"ABCD"}},
    {5, 2, {"AB", "AC", "CD", "DE"}},
    {5, 4, {"ABE", "BCE", "CDE"}},
    {5, 8, {"ABC", "CDE"}},
    {5, 16, {"ABCDE"}},
    {6, 2, {"AB", "BC", "CD", "DE", "EF"}},
    {6, 4, {"ABF", "ACF", "CDF", "DEF"}},
    {6, 8, {"ACE", "ABEF", "ABCD"}},
    {6, 16, {"ABCF", "CDEF"}},
    {6, 32, {"ABCDEF"}},
    {7, 2, {"AB", "BC", "CD", "DE", "EF", "FG"}},
    {7, 4, {"ABG", "BCG", "CDG", "DEG", "EFG"}},
    {7, 8, {"ABCD", "EFG", "CDE", "ADG"}},
    {7, 16, {"ABC", "DEF", "AFG"}},
    {7, 32, {"ABCFG", "CDEFG"}},
    {7, 64, {"ABCDEFG"}},
};

// One blocked fraction. The block words split 2^(k-p) runs: {8, 2, 16} has 64 runs and two block
// words, hence four blocks of 16. Block words may name generated letters, as "CDH" does.
struct BlockedFractionEntry {
    int k;
    int p;
    int blockSize;
    std::array<std::string_view, 4> fraction;
    std::array<std::string_view, 3> blocks;
};

constexpr BlockedFractionEntry kBlockedFractions[] = {
    {6, 1, 16, {"FABCDE"}, {"ABC"}},
    {7, 1, 8, {"GABCDEF"}, {"ACEG", "ABEF", "ABCD"}},
    {8, 2, 16, {"GABCD", "HABEF"}, {"ACE", "CDH"}},
    {9, 2, 16, {"HACDFG", "IBCEFG"}, {"ACH", "ABI", "GHI"}},
    {10, 3, 16, {"HABCG", "IBCDE", "JACDF"}, {"ADI", "ABJ", "HIJ"}},
    {11, 4, 16, {"HABCG", "IBCDE", "JACDF", "KABCDEFG"}, {"ADI", "ABJ", "HIJ"}},
};

// The words before the first empty entry, or the whole array when it is full. The span points into
// the array passed, so that must be a static table and not a temporary.
template <std::size_t N> std::span<const std::string_view> used(const std::array<std::string_view, N>& words)
{
    const auto end = std::find(words.begin(), words.end(), std::string_view{});
    return {words.data(), static_cast<std::size_t>(end - words.begin())};
}

// The result indexes a run's signs directly, so words must use capitals within the factors of the
// run.
int letter(char c)
{
    return c - 'A';
}

// The row's length sets how many factors are written. A sign of 0, as an unfilled generated factor
// has, counts as low.
void writeSigns(std::span<const int> signs, std::span<double> row, const FactorLevels& levels)
{
    for (std::size_t j = 0; j < row.size(); ++j)
        row[j] = signs[j] > 0 ? levels.high[j] : levels.low[j];
}

// The Plackett-Burman designs: cyclic right shifts of the first row, then a row all minus.
int plackettBurmanSign(int runs, int row, int column)
{
    constexpr std::string_view kTwelve = "+-+---+++-+";
    constexpr std::string_view kTwenty = "+-++----+-+-++++--+";
    if (row == runs - 1)
        return -1;
    const std::string_view first = runs == 12 ? kTwelve : kTwenty;
    const int width = static_cast<int>(first.size());
    // The first remainder is negative when row exceeds column, so width is added before the
    // second. Row 2, column 0 of the 12-run design gives -2, then index 9, a minus.
    return first[static_cast<std::size_t>(((column - row) % width + width) % width)] == '+' ? 1 : -1;
}

// Twelve runs carry 11 columns and twenty carry 19, enough for the 16 factors plackettBurmanDesign
// admits.
int plackettBurmanRuns(int k)
{
    return k <= 11 ? 12 : 20;
}

// The standard-order run numbers (from 0) grouped by block code, code 0 first.
std::vector<int> groupByBlocks(int runs, std::span<const std::string_view> blockWords,
                               const std::function<RunSigns(int)>& signsOf)
{
    // One group per code. With the words AB and AC, run 2 (only A high) makes both products -1 and
    // has code 0, while run 1 (all low) makes both +1 and has code 3.
    std::vector<std::vector<int>> groups(std::size_t{1} << blockWords.size());
    for (int n = 1; n <= runs; ++n) {
        const RunSigns signs = signsOf(n);
        std::size_t code = 0;
        for (std::size_t b = 0; b < blockWords.size(); ++b)
            if (WordSign(signs, blockWords[b]) > 0)
                code |= std::size_t{1} << b;
        groups[code].push_back(n - 1);
    }
    // Within a group the runs keep their standard order. For three factors and the words AB and AC
    // the list is 1, 6, 3, 4, 2, 5, 0, 7, two entries to a block.
    std::vector<int> grouped;
    for (const auto& group : groups)
        grouped.insert(grouped.end(), group.begin(), group.end());
    return grouped;
}

// The run-order arguments, carried together. All four are ints filled by position, so reordering
// the fields would still compile but swap the values the callers pass.
struct Ordering {
    int seed;
    int centerPoints;
    int placement;
    int alternating;
};

// The captures are copies, so the ordering stays valid after the caller's Ordering is gone.
RunOrdering orderOf(int baseRuns, int blockSize, const Ordering& o)
{
    return [=](std::vector<int>& marks) {
        return OrderRuns(baseRuns, o.centerPoints, marks, o.seed, o.placement, o.alternating, blockSize);
    };
}

// A two-level design of baseRuns runs in blocks of blockSize (0: one block) whose base run n has
// the signs signsOf(n).
int twoLevelDesign(int k, int baseRuns, int blockSize, const DesignOutput& out, const FactorLevels& levels,
                   const Ordering& o, const std::function<RunSigns(int)>& signsOf)
{
    // Checked before the run count is formed, since a negative value would take runs away from the
    // base design.
    if (o.centerPoints < 0)
        return DesignTooFewCenterPoints;
    return GuardedDesign([&] {
        const int blocks = blockSize > 0 ? baseRuns / blockSize : 1;
        // Centre points count per block: 32 base runs in blocks of 8 with 2 centre points make 32
        // + 2 · 4 = 40 runs. The 64-bit product keeps a huge count from overflowing here.
        const std::int64_t runs = baseRuns + std::int64_t{o.centerPoints} * blocks;
        return WriteDesign(k, runs, out, &levels, o.alternating, orderOf(baseRuns, blockSize, o),
                           [&](int n, std::span<double> row) { writeSigns(signsOf(n), row, levels); });
    });
}

// The signs of a fraction's run n: the base factors from the standard order of `bits(n)` over
// `base` factors, the generated ones from their words and signs (none given: left low).
std::function<RunSigns(int)> fractionSigns(int base, std::span<const std::string_view> words,
                                           const std::int32_t* wordSigns, const std::function<int(int)>& bits)
{
    // This copies the span and the pointer, not what they refer to, so the words and the caller's
    // signs must outlive the returned function.
    return [=](int n) {
        // StandardSigns takes 1 off its run number, hence the + 1. Generated factors stay 0 until
        // ApplyWords fills them.
        RunSigns row = StandardSigns(bits(n) + 1, base);
        if (wordSigns)
            ApplyWords(row, words, wordSigns);
        return row;
    };
}

int standardBits(int n)
{
    return n - 1;
}

// A fraction (all of the factorial without words) in blocks by the block words, block 1 first.
int blockedDesign(int k, int p, std::span<const std::string_view> fraction, std::span<const std::string_view> blocks,
                  const std::int32_t* signs, int blockSize, const DesignOutput& out, const FactorLevels& levels,
                  const Ordering& o)
{
    // A call without a matrix may leave the signs out, and a full factorial (p of 0) has no
    // generated factors to need them.
    if (out.matrix && p > 0 && !signs)
        return DesignNullArray;
    return GuardedDesign([&] {
        const int runs = 1 << (k - p);
        // Generated factors must be in the signs before grouping, because block words may use
        // them. Without word signs such a product is 0 and leaves its bit clear, but the list
        // still holds each run once.
        const auto signsOf = fractionSigns(k - p, fraction, signs, standardBits);
        // Blocks come from the coded signs, so they hold whatever levels the caller gives.
        const std::vector<int> grouped = groupByBlocks(runs, blocks, signsOf);
        // List entries count from 0 and signsOf from 1, hence the + 1. For three factors in blocks
        // of 2, run 1 of the design is base run 2.
        return twoLevelDesign(k, runs, blockSize, out, levels, o,
                              [&](int n) { return signsOf(grouped[static_cast<std::size_t>(n - 1)] + 1); });
    });
}

// The Plackett-Burman design, or folded: its runs again with every sign reversed.
int plackettBurmanDesign(int k, bool folded, const DesignOutput& out, const FactorLevels& levels, const Ordering& o)
{
    if (k < 6 || k > 16)
        return DesignUnsupported;
    const int half = plackettBurmanRuns(k);
    return twoLevelDesign(k, folded ? 2 * half : half, 0, out, levels, o, [&](int n) {
        // Runs past the half repeat its rows reversed: for k = 8, run 13 is the first row with its
        // signs flipped, and run 24 turns the all-minus row into all plus.
        const int sign = n > half ? -1 : 1;
        RunSigns row{};
        for (int j = 0; j < k; ++j)
            row[static_cast<std::size_t>(j)] = sign * plackettBurmanSign(half, (n - 1) % half, j);
        return row;
    });
}

} // namespace

// Run 4 over three factors has bits 011, so A and B are high and C is low. Entries from m on stay
// 0, neither high nor low.
RunSigns StandardSigns(int n, int m)
{
    RunSigns signs{};
    for (int i = 0; i < m; ++i)
        signs[static_cast<std::size_t>(i)] = ((n - 1) >> i) & 1 ? 1 : -1;
    return signs;
}

// Only an exact match of k and p gives words, so an empty result also rules out values that would
// make a caller's shift by k - p invalid.
std::span<const std::string_view> FractionWords(int k, int p)
{
    for (const FractionEntry& entry : kFractions)
        if (entry.k == k && entry.p == p)
            return {entry.words.data(), static_cast<std::size_t>(p)};
    return {};
}

// The factors after the base letters A to E take the words in order: k = 12 uses the first seven,
// F to L, and k = 15 all ten.
std::span<const std::string_view> FoldOverWords(int k)
{
    if (k < 12 || k > 15)
        return {};
    return {kFoldOverWords.data(), static_cast<std::size_t>(k - 5)};
}

// The number of words varies with the block size, so the empty tail is cut off.
std::span<const std::string_view> BlockWords(int k, int blockSize)
{
    for (const BlockEntry& entry : kBlocks)
        if (entry.k == k && entry.blockSize == blockSize)
            return used(entry.words);
    return {};
}

// CreateBlockedFrac tests the fraction words alone to see whether an entry was found, so an entry
// needs at least one.
BlockedFractionWords BlockedFractionTable(int k, int p, int blockSize)
{
    for (const BlockedFractionEntry& entry : kBlockedFractions)
        if (entry.k == k && entry.p == p && entry.blockSize == blockSize)
            return {used(entry.fraction), used(entry.blocks)};
    return {};
}

// With A high and B and C low, "ABC" gives +1. A factor still at 0 makes the product 0, and a word
// without letters gives 1.
int WordSign(std::span<const int> signs, std::string_view letters)
{
    int product = 1;
    for (const char c : letters)
        product *= signs[static_cast<std::size_t>(letter(c))];
    return product;
}

void ApplyWords(std::span<int> signs, std::span<const std::string_view> words, const std::int32_t* wordSigns)
{
    // Words write into the signs they read. The tables' words build on base letters alone, so
    // their order does not matter; one that used a generated letter would have to follow the word
    // that fills it.
    for (std::size_t g = 0; g < words.size(); ++g) {
        // A word sign of 0 counts as plus. For "DABC" with sign -1 and all base factors low, ABC
        // is -1 and D becomes +1.
        const int sign = wordSigns[g] < 0 ? -1 : 1;
        signs[static_cast<std::size_t>(letter(words[g].front()))] = sign * WordSign(signs, words[g].substr(1));
    }
}

// The range check comes before the shift and keeps the base design between 4 and 128 runs.
std::int32_t CreateFull(std::int32_t k, double* matrix, std::uint32_t* runCount, std::int32_t stride, std::int32_t seed,
                        const double* low, const double* high, std::int32_t centerPoints, std::int32_t placement,
                        std::int32_t alternating)
{
    if (k < 2 || k > 7)
        return DesignUnsupported;
    return twoLevelDesign(k, 1 << k, 0, {matrix, runCount, stride}, {low, high},
                          {seed, centerPoints, placement, alternating}, [k](int n) { return StandardSigns(n, k); });
}

// The word lookup is the check on k and p. signs holds p values in table order; k = 7 with p = 3
// reads three and gives 16 base runs.
std::int32_t CreateFractional(std::int32_t k, std::int32_t p, const std::int32_t* signs, double* matrix,
                              std::uint32_t* runCount, std::int32_t stride, std::int32_t seed, const double* low,
                              const double* high, std::int32_t centerPoints, std::int32_t placement,
                              std::int32_t alternating)
{
    const std::span<const std::string_view> words = FractionWords(k, p);
    if (words.empty())
        return DesignUnsupported;
    if (matrix && !signs)
        return DesignNullArray;
    return twoLevelDesign(k, 1 << (k - p), 0, {matrix, runCount, stride}, {low, high},
                          {seed, centerPoints, placement, alternating},
                          fractionSigns(k - p, words, signs, standardBits));
}

// There are no fraction words here, so the null signs passed on are not read.
std::int32_t CreateBlocked(std::int32_t k, std::int32_t blockSize, double* matrix, std::uint32_t* runCount,
                           std::int32_t stride, std::int32_t seed, const double* low, const double* high,
                           std::int32_t centerPoints, std::int32_t placement, std::int32_t alternating)
{
    const std::span<const std::string_view> words = BlockWords(k, blockSize);
    if (words.empty())
        return DesignUnsupported;
    return blockedDesign(k, 0, {}, words, nullptr, blockSize, {matrix, runCount, stride}, {low, high},
                         {seed, centerPoints, placement, alternating});
}

// The null check on signs is left to blockedDesign, which runs once the table has accepted k, p
// and blockSize.
std::int32_t CreateBlockedFrac(std::int32_t k, std::int32_t p, const std::int32_t* signs, std::int32_t blockSize,
                               double* matrix, std::uint32_t* runCount, std::int32_t stride, std::int32_t seed,
                               const double* low, const double* high, std::int32_t centerPoints, std::int32_t placement,
                               std::int32_t alternating)
{
    const BlockedFractionWords table = BlockedFractionTable(k, p, blockSize);
    if (table.fraction.empty())
        return DesignUnsupported;
    return blockedDesign(k, p, table.fraction, table.blocks, signs, blockSize, {matrix, runCount, stride}, {low, high},
                         {seed, centerPoints, placement, alternating});
}

// Five base factors leave k - 5 to generate, so k fixes p: 12 factors need p = 7.
std::int32_t CreateFoldedFrac(std::int32_t k, std::int32_t p, const std::int32_t* signs, double* matrix,
                              std::uint32_t* runCount, std::int32_t stride, std::int32_t seed, const double* low,
                              const double* high, std::int32_t centerPoints, std::int32_t placement,
                              std::int32_t alternating)
{
    const std::span<const std::string_view> words = FoldOverWords(k);
    if (words.empty() || p != k - 5)
        return DesignUnsupported;
    if (matrix && !signs)
        return DesignNullArray;
    // The second half mirrors the first: run 17 is run 16 reversed, run 32 run 1.
    const auto bits = [](int n) { return n <= 16 ? n - 1 : ~(32 - n) & 31; };
    // Both branches of bits come to n - 1: run 17 gives ~15 & 31 = 16, E alone high, the reverse
    // of run 16 with all but E high. The generated factors flip too, being products of an odd
    // number of base factors.
    return twoLevelDesign(k, 32, 0, {matrix, runCount, stride}, {low, high},
                          {seed, centerPoints, placement, alternating}, fractionSigns(5, words, signs, bits));
}

std::int32_t CreatePB(std::int32_t k, double* matrix, std::uint32_t* runCount, std::int32_t stride, std::int32_t seed,
                      const double* low, const double* high, std::int32_t centerPoints, std::int32_t placement,
                      std::int32_t alternating)
{
    return plackettBurmanDesign(k, false, {matrix, runCount, stride}, {low, high},
                                {seed, centerPoints, placement, alternating});
}

std::int32_t CreateFoldedPB(std::int32_t k, double* matrix, std::uint32_t* runCount, std::int32_t stride,
                            std::int32_t seed, const double* low, const double* high, std::int32_t centerPoints,
                            std::int32_t placement, std::int32_t alternating)
{
    return plackettBurmanDesign(k, true, {matrix, runCount, stride}, {low, high},
                                {seed, centerPoints, placement, alternating});
}

// Each factor has two runs, the lower point first, and the centre points are added once because
// there are no blocks.
std::int32_t CreateStarPoints(std::int32_t k, double* matrix, std::uint32_t* runCount, std::int32_t stride,
                              std::int32_t seed, const double* low, const double* high, std::int32_t centerPoints,
                              std::int32_t placement, double alpha)
{
    if (k < 1 || k > kMostDesignFactors)
        return DesignUnsupported;
    if (centerPoints < 0)
        return DesignTooFewCenterPoints;
    return GuardedDesign([&] {
        const FactorLevels levels{low, high};
        return WriteDesign(
            k, 2 * k + centerPoints, {matrix, runCount, stride}, &levels, 0,
            orderOf(2 * k, 0, {seed, centerPoints, placement, 0}), [&](int n, std::span<double> row) {
                const int axis = (n - 1) / 2;
                for (int j = 0; j < k; ++j) {
                    const double mid = (low[j] + high[j]) / 2;
                    // alpha scales half the range: low 10, high 20 and alpha 1.5 give mid 15 and
                    // reach 7.5, so the points are 7.5 and 22.5, outside the given levels. An
                    // alpha of 1 puts them on low and high.
                    const double reach = alpha * (high[j] - mid);
                    row[static_cast<std::size_t>(j)] = j != axis ? mid : n % 2 == 1 ? mid - reach : mid + reach;
                }
            });
    });
}

} // namespace dumarel
