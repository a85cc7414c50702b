/*
 * Assigns rows of life data to numbered groups and makes the groups' labels. GroupByNumber and
 * GroupByText turn their column into keys and presence marks and leave the numbering to Group;
 * SingleGroup puts the usable rows into group 0. The rows run over the length of the times, so a
 * group column, and a code column that is not empty, must be at least that long.
 */
#include "modules/basic3/life_groups.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "modules/framework/number_format.h"

namespace tervale {
namespace {

// A missing number may appear as NaN or as the marker value; both are treated alike.
bool GroupMissing(double x) { return std::isnan(x) || x == kMissingValue; }

// A row takes part when it has a time and, with censoring codes, a code.
bool Used(std::span<const double> times, std::span<const double> codes, std::size_t row)
{
    return !GroupMissing(times[row]) && (codes.empty() || !GroupMissing(codes[row]));
}

template <class Key>
RowGroups Group(std::span<const double> times, std::span<const double> codes, const std::vector<Key>& keys,
    const std::vector<bool>& present, auto label)
{
    // Works in two passes, because a group's number is known only once all keys are collected and
    // sorted. Keys 3, 1, 3 give 1 the number 0 and 3 the number 1, so groupOf becomes 1, 0, 1.
    // Keys found only in unused rows make no group.
    RowGroups result;
    result.groupOf.assign(times.size(), -1);
    std::map<Key, int> index;
    for (std::size_t row = 0; row < times.size(); ++row)
        if (present[row] && Used(times, codes, row))
            index.emplace(keys[row], 0);
    int next = 0;
    for (auto& [key, group] : index) {
        group = next++;
        std::string text = label(key);
        // Only the label is cut. Texts that differ after the 20th character remain separate groups
        // with equal labels.
        result.labels.push_back(text.substr(0, 20));
    }
    for (std::size_t row = 0; row < times.size(); ++row)
        if (present[row] && Used(times, codes, row))
            result.groupOf[row] = index[keys[row]];
    return result;
}

} // namespace

RowGroups SingleGroup(std::span<const double> times, std::span<const double> codes)
{
    RowGroups result;
    result.groupOf.assign(times.size(), -1);
    for (std::size_t row = 0; row < times.size(); ++row)
        if (Used(times, codes, row))
            result.groupOf[row] = 0;
    result.labels = {"1"};
    return result;
}

RowGroups GroupByNumber(std::span<const double> times, std::span<const double> codes, std::span<const double> groups)
{
    std::vector<double> keys(groups.begin(), groups.end());
    std::vector<bool> present(groups.size());
    for (std::size_t row = 0; row < groups.size(); ++row)
        present[row] = !GroupMissing(groups[row]);
    return Group(times, codes, keys, present, [](double value) {
        // The bound keeps the cast within range; larger whole numbers go through FormatNumber like
        // fractions.
        if (value == std::floor(value) && std::fabs(value) < 2147483647.0)
            return std::to_string(static_cast<long long>(value));
        return modframework::FormatNumber(value, 16);
    });
}

RowGroups GroupByText(std::span<const double> times, std::span<const double> codes,
    const std::vector<std::string>& groups)
{
    std::vector<bool> present(groups.size());
    // Blanks decide only whether a text is present. The key keeps them, so "A" and "A " are two
    // groups.
    for (std::size_t row = 0; row < groups.size(); ++row)
        present[row] = groups[row].find_first_not_of(' ') != std::string::npos;
    return Group(times, codes, groups, present, [](const std::string& text) { return text; });
}

} // namespace tervale
