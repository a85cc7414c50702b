/*
 * Builds the table in two passes: each variable is first sorted on its own to find its levels and
 * to note the level of every data row, then a walk over the rows joins the two notes into cell
 * counts. Both level searches skip a row where either value is absent, so they count the same rows
 * and the total can be taken from the row levels alone.
 */
#include "analysis/crosstab/crosstab_table.h"

#include <cstdint>
#include <cstring>

#include "kit/number_text.h"
#include "kit/sample_statistics.h"
#include "kit/string_helpers.h"
#include "records/crosstab_layout.h"
#include "records/missing_value.h"

namespace orvan {
namespace {

using records::crosstab::kLabelWidth;
using records::crosstab::kNotCounted;

// Cuts as well as pads, so every label takes exactly kLabelWidth characters and level k starts at
// k * kLabelWidth in the packed string.
std::string padded(std::string text)
{
    text.resize(kLabelWidth, ' ');
    return text;
}

std::string_view textOf(const CrosstabVariable& v, int row)
{
    return GetFixedString(v.texts, v.width, row);
}

bool present(const CrosstabVariable& v, int row)
{
    if (v.isText())
        return !IsEmptyOrBlank(textOf(v, row));
    return !records::isMissing(v.numbers[static_cast<std::size_t>(row)]);
}

// Walks the rows of `self` in ascending order, skipping rows where either variable has no
// value; equal neighbours share a level.
CrosstabLevels levelsOf(const CrosstabVariable& self, const CrosstabVariable& partner, int n)
{
    CrosstabLevels levels;
    levels.levelOfRow.assign(static_cast<std::size_t>(n), kNotCounted);
    const std::vector<int> order = self.isText() ? SortLevelCodes(self.texts, n, self.width, false)
                                                 : SortValues(self.numbers.first(static_cast<std::size_t>(n)), false);
    // Holds the last counted row, not the last visited one; skipped rows must not take part in the
    // comparison. Values 3, 1, 3 are visited as rows 1, 0, 2 and give counts {1, 2} and levelOfRow
    // {1, 0, 1}.
    int previousRow = -1;
    for (const int row : order) {
        if (!present(self, row) || !present(partner, row))
            continue;
        bool same = false;
        if (previousRow >= 0) {
            if (self.isText())
                same = textOf(self, row) == textOf(self, previousRow);
            else
                same =
                    self.numbers[static_cast<std::size_t>(row)] == self.numbers[static_cast<std::size_t>(previousRow)];
        }
        if (!same) {
            levels.counts.push_back(0);
            // Levels are told apart by the full text but labelled by its first kLabelWidth
            // characters, so two levels can show the same label.
            if (self.isText())
                levels.labels += padded(std::string(textOf(self, row).substr(0, kLabelWidth)));
            else
                levels.labels += NumericLevelLabel(self.numbers[static_cast<std::size_t>(row)]);
        }
        ++levels.counts.back();
        levels.levelOfRow[static_cast<std::size_t>(row)] = levels.count() - 1;
        previousRow = row;
    }
    return levels;
}

} // namespace

std::string NumericLevelLabel(double value)
{
    constexpr double kLow = -2147483648.0;
    constexpr double kHigh = 2147483647.0;
    // The range test must come before the cast, which is undefined for a double outside the int
    // range; a NaN fails it too.
    if (value >= kLow && value <= kHigh && value == static_cast<double>(static_cast<std::int32_t>(value)))
        return padded(std::to_string(static_cast<std::int32_t>(value)));
    return padded(FormatNumber(value, 16).substr(0, kLabelWidth));
}

CrosstabTable ComputeCrosstabTable(const CrosstabVariable& rowVariable, const CrosstabVariable& columnVariable, int n)
{
    CrosstabTable table;
    table.rows = levelsOf(rowVariable, columnVariable, n);
    table.columns = levelsOf(columnVariable, rowVariable, n);
    for (const int count : table.rows.counts)
        table.total += count;
    const int c = table.columns.count();
    table.cells.assign(static_cast<std::size_t>(table.rows.count()) * static_cast<std::size_t>(c), 0);
    for (std::size_t row = 0; row < static_cast<std::size_t>(n); ++row) {
        const int i = table.rows.levelOfRow[row];
        const int j = table.columns.levelOfRow[row];
        if (i != kNotCounted && j != kNotCounted)
            ++table.cells[static_cast<std::size_t>(i) * static_cast<std::size_t>(c) + static_cast<std::size_t>(j)];
    }
    return table;
}

} // namespace orvan
