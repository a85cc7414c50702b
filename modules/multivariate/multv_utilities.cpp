/*
 * Counts the entries of list texts into an analysis record and orders fixed-width level codes.
 * Both counting functions look the record up by slot and do nothing when there is none. Sorting
 * moves row indexes, not the codes: codeAt cuts each code out of the packed text and
 * CompareLevelCodes ranks the pair.
 */
#include "modules/multivariate/multv_utilities.h"

#include <algorithm>
#include <numeric>

#include "kit/multiline_variable_field.h"
#include "modules/framework/module_context.h"
#include "records/analysis_record.h"

namespace polmare {
namespace {

bool isBlank(std::string_view code)
{
    return code.find_first_not_of(' ') == std::string_view::npos;
}

// A row that starts past the end gives an empty view, which CompareLevelCodes ranks as blank, so
// rows without a code come last.
std::string_view codeAt(std::string_view codes, int row, int width)
{
    const auto start = static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    return start < codes.size() ? codes.substr(start, static_cast<std::size_t>(width)) : std::string_view();
}

} // namespace

int CountListEntries(std::string_view text)
{
    return orvan::countListEntries(text);
}

void CountFirstTableLines(int slot, const std::string& text)
{
    if (records::CProcDoc* record = modframework::recordOf(slot))
        record->variableCount = CountListEntries(text);
}

void CountListLines(int slot, const std::string& text)
{
    if (records::CProcDoc* record = modframework::recordOf(slot))
        record->columnCount = CountListEntries(text);
}

int CompareLevelCodes(std::string_view a, std::string_view b)
{
    const bool blankA = isBlank(a);
    const bool blankB = isBlank(b);
    // Blanks are settled before the byte comparison, where a space would otherwise sort ahead of
    // letters and digits.
    if (blankA || blankB)
        return blankA == blankB ? 0 : blankA ? 1 : -1;
    const int order = a.compare(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

std::vector<int> LevelCodeOrder(std::string_view codes, int count, int width, bool stable)
{
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    const auto before = [&](int r, int s) {
        return CompareLevelCodes(codeAt(codes, r, width), codeAt(codes, s, width)) < 0;
    };
    // With width 1, "BA A" gives the rows 1, 3, 0, 2; only the stable sort guarantees 1 before 3.
    if (stable)
        std::stable_sort(order.begin(), order.end(), before);
    else
        std::sort(order.begin(), order.end(), before);
    return order;
}

void SortLevelCodes(records::CProcDoc& record, std::string_view codes, int count, int width, bool stable)
{
    const std::vector<int> order = LevelCodeOrder(codes, count, width, stable);
    record.sortIndex.assign(order.begin(), order.end());
    record.sortedFlag = 1;
}

} // namespace polmare
