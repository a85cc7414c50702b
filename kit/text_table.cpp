/*
 * Lays cells out as fixed-width lines and adds them to a pane's text. A row is built from left to
 * right: each cell gets the columns it spans, and formatCell writes its value for the side that
 * the line so far, or the cell after it, leaves open. Rows are appended only after roomForRow
 * agrees, and once the text has passed the limit the table's cut flag refuses all later ones.
 * ColumnBlocks and ColumnWidthFor keep no state and help a caller settle the widths.
 */
#include "kit/text_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "kit/number_text.h"
#include "kit/numeric_profile.h"
#include "kit/pane_text.h"
#include "records/missing_value.h"

namespace orvan {
namespace {

// A text longer than the width is kept whole, so an overlong value shifts the cells after it
// instead of losing characters.
std::string padLeft(std::string text, int width)
{
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string padRight(std::string text, int width)
{
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.append(static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

bool rightAligned(CellFormat format)
{
    return format == CellFormat::Integer || format == CellFormat::Fixed || format == CellFormat::Number;
}

} // namespace

std::string formatCell(const TableCell& cell, CellFormat format, int width, int decimals, const NumericProfile* profile,
                       OpenSide side)
{
    if (std::holds_alternative<std::monostate>(cell.value))
        return std::string(static_cast<std::size_t>(std::max(width, 0)), ' ');
    // Only the Text format puts a text on the left; in the other formats, the left-aligned number
    // formats included, it is padded on its left.
    if (const auto* text = std::get_if<std::string>(&cell.value))
        return format == CellFormat::Text ? padRight(*text, width) : padLeft(*text, width);
    const double number = std::holds_alternative<int>(cell.value) ? static_cast<double>(std::get<int>(cell.value))
                                                                  : std::get<double>(cell.value);
    // A double in an integer format loses its fraction toward zero: 3.9 is written as 3.
    const auto integer = [&] {
        return std::to_string(std::holds_alternative<int>(cell.value) ? std::get<int>(cell.value)
                                                                      : static_cast<int>(number));
    };
    switch (format) {
    case CellFormat::Integer:
        return padLeft(integer(), width);
    case CellFormat::IntegerLeft:
        return padRight(integer(), width);
    case CellFormat::Fixed:
        return profile ? FormatFixed(number, width, decimals, *profile, side)
                       : FormatFixed(number, width, decimals, intlSettings(), side);
    case CellFormat::Number:
        return profile ? FormatNumberRight(number, width, *profile, NumberKind::Statistic, side)
                       : FormatNumberRight(number, width, intlSettings(), side);
    case CellFormat::NumberLeft:
    case CellFormat::Text:
        return profile ? FormatNumberLeft(number, width, *profile, NumberKind::Statistic, side)
                       : FormatNumberLeft(number, width, intlSettings(), side);
    }
    return {};
}

int TextTable::width() const
{
    int total = 0;
    for (const TableColumn& column : columns_)
        total += column.width;
    return total;
}

std::string TextTable::row(std::span<const TableCell> cells) const
{
    // Where each cell lies: its first column, one past its last, and its width.
    struct Place {
        std::size_t first, end;
        int width;
    };
    const auto placeOf = [&](const TableCell& cell, std::size_t column) {
        // A span below 1 counts as 1, so the row always moves on by a column. A span past the last
        // column ends there: in a table of 5, a span of 4 from column 3 covers columns 3 and 4.
        Place place{column, std::min(columns_.size(), column + static_cast<std::size_t>(std::max(cell.span, 1))), 0};
        for (std::size_t k = place.first; k < place.end; ++k)
            place.width += columns_[k].width;
        return place;
    };
    // A cell's text after `line`; a left-aligned number reaches its field's end only in the
    // table's last column or where the next cell, as it would be written after a full field,
    // opens with a blank.
    const auto cellText = [&](std::size_t i, const Place& place, const std::string& line) {
        const TableCell& cell = cells[i];
        const TableColumn& format = columns_[place.end - 1];
        // The label is paid for out of the cell's own width: in 12 characters, the label "n = "
        // leaves 8 for the value.
        const int width = place.width - static_cast<int>(cell.label.size());
        OpenSide side = OpenSide::Column;
        if (rightAligned(format.format)) {
            side = OpenSideAfter(line + cell.label);
        } else if (place.end == columns_.size()) {
            side = OpenSide::Blank;
        } else if (i + 1 < cells.size()) {
            const TableCell& next = cells[i + 1];
            const Place nextPlace = placeOf(next, place.end);
            const TableColumn& nextFormat = columns_[nextPlace.end - 1];
            // The next cell is only tried out here, as if after a full field, because its real
            // side depends on the text of this cell, which is not written yet. It is formatted
            // again in its own turn.
            const std::string opening =
                next.label + formatCell(next, nextFormat.format, nextPlace.width - static_cast<int>(next.label.size()),
                                        nextFormat.decimals, profile_, OpenSide::Column);
            side = opening.empty() || opening.front() == ' ' ? OpenSide::Blank : OpenSide::Column;
        }
        return cell.label + formatCell(cell, format.format, width, format.decimals, profile_, side);
    };
    std::string line;
    std::size_t column = 0;
    for (std::size_t i = 0; i < cells.size() && column < columns_.size(); ++i) {
        const Place place = placeOf(cells[i], column);
        line += cellText(i, place, line);
        column = place.end;
    }
    return line;
}

std::string TextTable::rule(char c) const
{
    return std::string(static_cast<std::size_t>(width()), c);
}

bool TextTable::roomForRow(PaneTextBuilder& text)
{
    if (cut_)
        return false;
    // The size before the new row is what counts, so a text of 59990 characters still takes a row
    // of 80; the call after that finds it over the limit and writes the dots.
    if (text.text().size() <= kRowLimit)
        return true;
    text.append("...").endLine();
    cut_ = true;
    return false;
}

bool TextTable::appendRow(PaneTextBuilder& text, std::span<const TableCell> cells)
{
    if (!roomForRow(text))
        return false;
    text.append(row(cells)).endLine();
    return true;
}

std::vector<ColumnBlock> ColumnBlocks(int labelWidth, std::span<const int> widths, int pageWidth)
{
    std::vector<ColumnBlock> blocks;
    const int count = static_cast<int>(widths.size());
    for (int first = 0; first < count;) {
        ColumnBlock block{first, first, labelWidth};
        // The first column goes in before the width is tested, so a column too wide for the page
        // still gets a block and the outer loop always advances. With labels of 10, three columns
        // of 8 and a page of 30, the first block holds two columns (width 26) and the second one
        // (width 18).
        do
            block.width += widths[static_cast<std::size_t>(block.end++)];
        while (block.end < count && block.width + widths[static_cast<std::size_t>(block.end)] <= pageWidth);
        blocks.push_back(block);
        first = block.end;
    }
    return blocks;
}

int ColumnWidthFor(std::span<const std::string> texts, int least)
{
    // With least 8, texts of 5 and 9 characters give 10; without texts the width stays at least.
    int width = least;
    for (const std::string& text : texts)
        width = std::max(width, static_cast<int>(text.size()) + 1);
    return width;
}

} // namespace orvan
