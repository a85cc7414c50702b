#pragma once

// A fixed-width text table: columns with a width, a format and decimals; rows of values laid
// out in them, rules and headings. One formatter behind the fixed-width panes instead of
// hand-counted widths in each; a long table stops adding rows to its pane's text at a limit.

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kit/number_text.h"
#include "records/export.h"

namespace orvan {

class PaneTextBuilder;
struct NumericProfile;

// Numbers are written by the kit's one rule for fields (FormatNumberRight, FormatNumberLeft,
// FormatFixed): a number keeps a blank of its own on its open side, unless the row has one
// there already (the cell before a right-aligned number ends with a blank, or the cell after a
// left-aligned one opens with one) or a left-aligned number stands in the table's last column,
// where the line ends.
enum class CellFormat {
    Text,        // left-aligned, padded with blanks
    Integer,     // right-aligned ("%Nd")
    Fixed,       // fixed decimals right-aligned; blanks when missing, exponent form when too wide
    Number,      // six significant digits right-aligned; blanks when missing
    NumberLeft,  // six significant digits left-aligned; blanks when missing
    IntegerLeft, // left-aligned ("%-Nd")
};

struct TableColumn {
    int width;
    CellFormat format;
    int decimals = 0; // Fixed
};

// One cell: blank, a number, an integer or a text. A cell may span several columns (its
// width is theirs together, its format the last one's) and may start with a label, the value
// then taking the rest of the width.
struct TableCell {
    std::variant<std::monostate, double, int, std::string> value;
    int span = 1;
    std::string label;

    TableCell() = default;
    TableCell(double number) : value(number) {}
    TableCell(int integer) : value(integer) {}
    TableCell(std::string text) : value(std::move(text)) {}
    TableCell(const char* text) : value(std::string(text)) {}

    static TableCell blank(int span = 1)
    {
        TableCell cell;
        cell.span = span;
        return cell;
    }
    // The label, then the value in the rest of the spanned width.
    static TableCell labelled(std::string label, TableCell value, int span)
    {
        value.label = std::move(label);
        value.span = span;
        return value;
    }
};

class ORVAN_EXPORT TextTable {
public:
    // Numbers are written with the profile when one is given (a module's), else with the
    // program's "Intl" settings.
    explicit TextTable(std::span<const TableColumn> columns, const NumericProfile* profile = nullptr)
        : columns_(columns.begin(), columns.end()), profile_(profile)
    {
    }

    // The width of every column together.
    int width() const;
    // One row without its line end; cells beyond the last column are left out.
    std::string row(std::span<const TableCell> cells) const;
    std::string row(std::initializer_list<TableCell> cells) const
    {
        return row(std::span<const TableCell>(cells.begin(), cells.size()));
    }
    // A rule of the character as wide as the table.
    std::string rule(char c = '-') const;

    // A long table stops adding rows once its pane's text holds more than this.
    static constexpr std::size_t kRowLimit = 60000;

    // Asked before each row: false once the text holds more than kRowLimit characters, after
    // one line "..." in place of the next row.
    bool roomForRow(PaneTextBuilder& text);
    // The row and its line end, when there is room for it; false once the table is cut.
    bool appendRow(PaneTextBuilder& text, std::span<const TableCell> cells);
    bool appendRow(PaneTextBuilder& text, std::initializer_list<TableCell> cells)
    {
        return appendRow(text, std::span<const TableCell>(cells.begin(), cells.size()));
    }

private:
    std::vector<TableColumn> columns_;
    const NumericProfile* profile_ = nullptr;
    bool cut_ = false;
};

// A table wider than the page is printed in blocks of its columns, each beside the column of row
// labels: as many columns as fit in the page width, at least one.
struct ColumnBlock {
    int first; // the block's first column
    int end;   // one past its last
    int width; // the labels' column and the block's columns together
};
ORVAN_EXPORT std::vector<ColumnBlock> ColumnBlocks(int labelWidth, std::span<const int> widths, int pageWidth);

// A column as wide as its widest text and one blank, and at least `least`.
ORVAN_EXPORT int ColumnWidthFor(std::span<const std::string> texts, int least);

// The text of one value in a field of the width, as the format lays it out; numbers with the
// profile when one is given, by what lies on their open side.
ORVAN_EXPORT std::string formatCell(const TableCell& cell, CellFormat format, int width, int decimals,
                                    const NumericProfile* profile = nullptr, OpenSide side = OpenSide::Column);

} // namespace orvan
