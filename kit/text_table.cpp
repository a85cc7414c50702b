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

std::string limitText(double value, int width)
{
    return padLeft(FormatNumberFitted(value, width - 1), width);
}

} // namespace

std::string formatCell(const TableCell& cell, CellFormat format, int width, int decimals, const NumericProfile* profile)
{
    if (std::holds_alternative<std::monostate>(cell.value))
        return std::string(static_cast<std::size_t>(std::max(width, 0)), ' ');
    if (const auto* text = std::get_if<std::string>(&cell.value))
        return format == CellFormat::Text ? padRight(*text, width) : padLeft(*text, width);
    const double number = std::holds_alternative<int>(cell.value) ? static_cast<double>(std::get<int>(cell.value))
                                                                  : std::get<double>(cell.value);
    const auto general = [&](int room) {
        return profile ? FormatNumber(number, room, *profile) : FormatNumber(number, room);
    };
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
        return profile ? FormatFixed(number, width, decimals, *profile) : FormatFixed(number, width, decimals);
    case CellFormat::Number:
        return profile ? FormatNumberRight(number, width, *profile) : padLeft(general(width), width);
    case CellFormat::NumberLeft:
        return profile ? FormatNumberLeft(number, width, *profile) : padRight(general(width), width);
    case CellFormat::Text:
        return padRight(general(width), width);
    case CellFormat::Limit:
        return limitText(number, width);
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
    std::string line;
    std::size_t column = 0;
    for (const TableCell& cell : cells) {
        if (column >= columns_.size())
            break;
        int width = 0;
        const std::size_t last = std::min(columns_.size(), column + static_cast<std::size_t>(std::max(cell.span, 1)));
        for (std::size_t k = column; k < last; ++k)
            width += columns_[k].width;
        const TableColumn& format = columns_[last - 1];
        line += cell.label;
        line += formatCell(cell, format.format, width - static_cast<int>(cell.label.size()), format.decimals, profile_);
        column = last;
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
    int width = least;
    for (const std::string& text : texts)
        width = std::max(width, static_cast<int>(text.size()) + 1);
    return width;
}

} // namespace orvan
