#include "modules/design/augmentation_tables.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace dumarel {
namespace {

using Pair = std::pair<int, int>;

// clang-format off

// Each action must make the design its target describes: its factor count and runs (the runs
// of the design and of its mirror image, once each), and for star points the blocks of the
// composite design. Where an action could not, the pair is left out or points elsewhere, as
// noted.
constexpr Pair kFold[] = {
    // 16 is the number of the 16-factor list of the screening file, so no design has that id.
    // The mirror image of a fraction whose generator words all have an even number of letters
    // is the fraction itself: 26, 41, 42, 54, 63 and 84 would only repeat their runs.
    {17, 19}, {18, 23}, {19, 24}, {20, 25}, {21, 26}, {22, 28}, {23, 29}, {24, 30}, {25, 31},
    {27, 35}, {28, 36}, {29, 37}, {30, 38}, {31, 39}, {32, 41}, {33, 42}, {34, 45}, {35, 46}, {36, 47},
    {37, 48}, {38, 49}, {39, 50}, {40, 51}, {43, 54},
    // The mirror image of the 2^(7-1) half fraction is the other half: together the 2^7 in two
    // blocks of seven factors, not an eight-factor design.
    {51, 45},
    {52, 59}, {53, 51}, {56, 54}, {58, 57}, {60, 59}, {61, 59}, {62, 60},
    {65, 64}, {66, 55}, {69, 67}, {70, 69}, {71, 70}, {73, 72}, {76, 74}, {77, 76}, {78, 77}, {80, 79},
    {83, 81}, {85, 84}, {87, 86},
    // The mirror image of the 20-run design of 13 factors is the 40-run folded design of 13.
    {89, 88},
};

constexpr Pair kCollapse[] = {
    {18, 17}, {19, 17}, {21, 17}, {22, 18}, {23, 18}, {24, 19}, {25, 20},
    // Without one factor the 2^(4-1) is the 2^3 of three factors.
    {26, 18},
    {27, 22}, {28, 22}, {29, 23}, {30, 24}, {31, 25}, {32, 22}, {33, 26}, {34, 27}, {35, 27}, {36, 28},
    {37, 29}, {38, 30}, {39, 31}, {40, 27}, {41, 28}, {42, 32}, {43, 33}, {44, 34}, {45, 34}, {46, 35},
    {47, 36}, {48, 37}, {49, 38}, {50, 39}, {51, 34}, {52, 37}, {53, 40}, {54, 42}, {55, 84}, {56, 43},
    {59, 44}, {60, 51}, {62, 53}, {63, 54}, {64, 57}, {65, 58}, {66, 85}, {67, 59},
    // Without any one factor the 2^(9-2) leaves 128 distinct runs: the 2^(8-1), not two 2^(8-2).
    {68, 59},
    {69, 60},
    {70, 62}, {71, 63}, {72, 64}, {73, 65}, {74, 67}, {75, 68}, {76, 69}, {77, 70}, {78, 71}, {79, 72},
    {80, 73}, {81, 74}, {82, 75}, {83, 76}, {84, 77}, {85, 78},
    // 86 and 87 (40 and 20 runs of 12 factors) have no design of 11 factors with their runs.
};

// Replicates the collapsed runs form: 2 where the runs are twice the smaller design's.
constexpr int kTwoReplicates[] = {18, 19, 22, 23, 24, 25, 27, 28, 29, 30, 31, 34, 35,
                                  36, 37, 38, 39, 44, 45, 46, 47, 48, 49, 50};
constexpr int kOneReplicate[] = {21, 26, 32, 33, 40, 41, 42, 43,
                                 // 55's 32 runs are one replicate of design 84.
                                 55, 68};
constexpr Pair kOneReplicateRanges[] = {{51, 54}, {56, 60}, {62, 67}, {69, 87}};

constexpr Pair kStar[] = {{17, 12}, {18, 15}, {19, 16}, {22, 22}, {23, 23}, {27, 31}, {29, 32},
                          {32, 34}, {40, 39}, {41, 40}, {51, 45}, {52, 47}, {60, 52}, {61, 53}};

constexpr Pair kClear[] = {{21, 19}, {33, 32}, {43, 42}, {56, 54}, {66, 55}, {71, 70}, {78, 77}, {85, 84}};
// clang-format on

// The blocked full factorials whose alias structure names the interactions confounded with
// blocks.
constexpr int kListsBlockConfounding[] = {19, 20, 24, 25, 30, 31, 38, 39, 49, 50};

int lookUp(std::span<const Pair> pairs, int id)
{
    for (const auto& [from, to] : pairs)
        if (from == id)
            return to;
    return 0;
}

} // namespace

AugmentTargets AugmentTargetsOf(int id)
{
    AugmentTargets targets;
    targets.fold = lookUp(kFold, id);
    targets.collapse = lookUp(kCollapse, id);
    targets.star = lookUp(kStar, id);
    targets.clear = lookUp(kClear, id);
    const auto listed = [id](std::span<const int> ids) {
        for (const int listedId : ids)
            if (listedId == id)
                return true;
        return false;
    };
    if (listed(kTwoReplicates))
        targets.multiplier = 2;
    else if (listed(kOneReplicate))
        targets.multiplier = 1;
    for (const auto& [first, last] : kOneReplicateRanges)
        if (id >= first && id <= last)
            targets.multiplier = 1;
    return targets;
}

bool FoldAddsFactor(int id)
{
    return (id <= 40 && id != 26) || id == 43 || id == 52;
}

bool ListsBlockConfounding(int id)
{
    return std::find(std::begin(kListsBlockConfounding), std::end(kListsBlockConfounding), id) !=
           std::end(kListsBlockConfounding);
}

std::string BlockConfoundedInteractions(std::span<const std::string_view> blockWords)
{
    // Each block word as a set of letters; a product of words keeps the letters that occur an
    // odd number of times.
    std::vector<std::uint32_t> words;
    for (const std::string_view word : blockWords) {
        std::uint32_t letters = 0;
        for (const char letter : word)
            if (letter >= 'A' && letter < 'A' + 32)
                letters ^= std::uint32_t{1} << (letter - 'A');
        words.push_back(letters);
    }
    std::vector<std::string> lowest;
    int fewest = 33;
    for (std::uint32_t chosen = 1; chosen < (std::uint32_t{1} << std::min<std::size_t>(words.size(), 31)); ++chosen) {
        std::uint32_t product = 0;
        for (std::size_t w = 0; w < words.size(); ++w)
            if (chosen & (std::uint32_t{1} << w))
                product ^= words[w];
        const int order = std::popcount(product);
        if (order < 2 || order > fewest)
            continue;
        if (order < fewest) {
            fewest = order;
            lowest.clear();
        }
        std::string term;
        for (int letter = 0; letter < 32; ++letter)
            if (product & (std::uint32_t{1} << letter))
                term += static_cast<char>('A' + letter);
        lowest.push_back(term);
    }
    std::sort(lowest.begin(), lowest.end());
    lowest.erase(std::unique(lowest.begin(), lowest.end()), lowest.end());
    std::string list;
    for (const std::string& term : lowest)
        list += (list.empty() ? "" : ",") + term;
    return list;
}

} // namespace dumarel
