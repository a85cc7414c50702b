#include "shell/help_topics.h"

#include <algorithm>
#include <array>

namespace orvan {
namespace {

constexpr int kItems = 14;
using Topics = std::array<int, kItems>; // 0: no topic for that item

struct Row {
    int code;
    Topics topics;
};

// The rows whose topics the help file was written against.
constexpr Row kListedRows[] = {
    {1616, {6202, 6253, 6210, 5723, 6251, 5705, 5724, 6240, 5774, 5681, 6219, 6195, 5679, 6196}},
    {1648, {42531, 42532, 42533, 42534, 42535, 42536, 42537, 42538, 42539, 42540, 42541, 42542, 42543, 42543}},
    {1664, {6270, 0, 0, 0, 0, 0, 0, 6240, 42501, 0, 0, 0, 0, 0}},
    {1946, {7515, 7512, 0, 0, 0, 0, 0, 7520, 7505, 0, 0, 0, 0, 0}},
    {2426, {11209, 11196, 11197, 11210, 11198, 11199, 11200, 11201, 11202, 11203, 11204, 11205, 11205, 11206}},
    {2778, {40327, 40343, 40344, 40352, 40353, 0, 0, 40355, 40361, 40361, 40384, 40385, 0, 0}},
};

constexpr int kDesignAnalysis = 2426;
constexpr int kScreeningTopic = 11195;

// Every analysis that has help; the customer module's and one time-series code have none.
constexpr int kCodesWithHelp[] = {
    1616, 1632, 1648, 1664, 1680, 1696, 1712, 1728, 1744, 1760, 1776, 1792, 1808, 1824, 1840, 1856, 1872,
    1888, 1904, 1920, 1930, 1946, 1962, 1978, 1994, 2010, 2026, 2042, 2058, 2074, 2090, 2106, 2122, 2138,
    2154, 2170, 2186, 2202, 2218, 2234, 2250, 2266, 2282, 2298, 2314, 2330, 2346, 2378, 2394, 2410, 2426,
    2442, 2458, 2474, 2490, 2506, 2522, 2554, 2570, 2586, 2602, 2618, 2634, 2650, 2666, 2682, 2698, 2714,
    2730, 2746, 2762, 2778, 2794, 2810, 2826, 2842, 2858, 2874, 2890, 3032, 5700, 5716, 5732, 5748, 5764};

// The other rows number their topics from the code: ten times the code plus the item.
constexpr int kTopicsPerCode = 10;

} // namespace

std::optional<int> analysisHelpTopic(int procCode, int item, int designClass)
{
    if (std::find(std::begin(kCodesWithHelp), std::end(kCodesWithHelp), procCode) == std::end(kCodesWithHelp))
        return std::nullopt;
    if (item < 1 || item > kItems)
        item = 1;
    if (procCode == kDesignAnalysis && item == 1 && designClass == kScreeningDesignClass)
        return kScreeningTopic;
    const auto listed = std::find_if(std::begin(kListedRows), std::end(kListedRows),
                                     [&](const Row& row) { return row.code == procCode; });
    if (listed != std::end(kListedRows))
        return listed->topics[static_cast<std::size_t>(item - 1)];
    return procCode * kTopicsPerCode + item;
}

} // namespace orvan
