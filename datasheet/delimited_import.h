#pragma once

// Reading delimited text (tab, blank or comma between fields), fixed-width text and DIF files
// into the columns of an import, apart from the sheet. The file's text is taken as UTF-8 and
// converted to Windows-1252 when it is valid UTF-8, and as Windows-1252 (the program's own
// delimited saves) otherwise; UTF-16 or any text with NUL bytes is refused.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datasheet/packed_cells.h"
#include "datasheet/sheet_locale.h"
#include "records/export.h"
#include "records/missing_value.h"

namespace gridell {

// Long enough for the program's own text save of the most columns, each a full cell.
inline constexpr int kImportLineLimit = 32768;
inline constexpr int kImportFieldLimit = 70;
inline constexpr int kMostImportColumns = 256;
inline constexpr int kImportNameLength = 32;

enum ImportSeparator : int {
    kSeparatorTab = 0,
    kSeparatorBlank = 1,
    kSeparatorComma = 2,
    kSeparatorFixed = 3,
};

// Kinds of an imported column.
enum ImportKind : int { kImportUnseen = 0, kImportText = 1, kImportInteger = 4, kImportDouble = 8 };

// Importer results.
inline constexpr int kImportUnreadable = -32010;
inline constexpr int kImportBadFormat = -32011;
inline constexpr int kImportNoColumns = -32012;
inline constexpr int kImportNoRows = -32013;

struct ImportSettings {
    bool namesInFirstRow = true;
    double missingCode = records::kMissing;
    int separator = kSeparatorTab;
    std::vector<int> fieldWidths; // fixed widths only
};

struct ImportColumn {
    int kind = kImportDouble;
    int longestText = 0;  // characters of the longest text field
    int longestField = 0; // of any field, so that no text cell is cut
    double smallest = records::kMissing;
    double largest = records::kMissing;
    std::string name; // as gathered; empty when the file gives none
};

struct ImportedTable {
    std::vector<ImportColumn> columns;
    // Per column, one text per row up to the column's last value; the rows after it are blank.
    std::vector<std::vector<std::string>> cells;
    // Per column, when the importer packed its cells (the columns of numbers of a delimited text):
    // the cells, in place of those of `cells`, which is then empty.
    std::vector<PackedCells> packed;
    // Per column of numbers, when the importer read them: the number of each row's cell, missing
    // where it is blank, as the sheet reads the cell's text. Empty otherwise.
    std::vector<std::vector<double>> numbers;
    int rows = 0;
    int result = 0;    // 0, or an importer result below 0
    int messageId = 0; // a message of the importer's own, or 0
    std::vector<long long> messageArgs;
    int notFiniteValues = 0; // NaN, infinities and numbers beyond a double, read as missing

    // The cell to write, its column growing to it: a file that claims many rows and columns
    // but holds few values takes no more room than its values.
    std::string& cell(std::size_t column, std::size_t row)
    {
        std::vector<std::string>& values = cells[column];
        if (values.size() <= row)
            values.resize(row + 1);
        return values[row];
    }
};

// One field of a line, and whether any of it stood in double quotes.
struct ImportField {
    std::string text;
    bool quoted = false;
};

// The file's bytes as Windows-1252 text; nullopt with the message id (and the line) when they
// are not text this program reads.
struct ImportText {
    std::string text;
    int messageId = 0;
    long long line = 0;
};
ORVAN_EXPORT ImportText importTextOf(std::span<const std::byte> bytes);
// The same for bytes the caller gives up: plain ASCII becomes the text without a copy.
ORVAN_EXPORT ImportText importTextOf(std::string&& bytes);

// The lines of a text: carriage returns become blanks, the text ends at its last Ctrl-Z, and a
// last line without its line feed still counts.
ORVAN_EXPORT std::vector<std::string> ReadImportLines(std::string_view text);

// The fields of one line by the separator (fixed widths: by the widths).
ORVAN_EXPORT std::vector<ImportField> SplitImportFields(std::string_view line, int separator,
                                                        std::span<const int> widths);

// 2 for a field of blanks only (or an unquoted NA), 1 for a number, 3 for a value that is no
// finite number (an unquoted NaN, Inf or Infinity in any case and with any sign, or a number
// beyond the largest double), 0 for text. A number may have "." or the given decimal character.
ORVAN_EXPORT int ClassifyImportField(const ImportField& field, char decimal = '.');

// The separator to use where no options dialog asks for one: tab when the first line has tabs and no
// commas (the program saves text with tabs whatever the name), otherwise comma for a ".csv"
// path or when the first line has commas and no tabs, and tab for the rest.
ORVAN_EXPORT int defaultSeparator(std::string_view path, std::string_view text);

ORVAN_EXPORT ImportedTable ImportTextFile(std::string_view text, const ImportSettings& settings,
                                          const SheetLocale& locale);

// What a DIF file holds for an import, read before the import's options apply: the header's
// labels and the values of the tuples, nothing else of the file.
struct DifContents {
    // A value as the import takes it: a number (its number text kept), a value that is no finite
    // number (its number text kept), a string (its text inside the quotes kept, cut to a cell's
    // length), or nothing for a cell (NA, ERROR, an empty string, other types).
    enum ValueKind : std::uint8_t { kNoCell, kNumber, kNotFinite, kString };

    std::vector<std::string> labels;     // by column, from the header's LABEL topics
    std::vector<std::string> firstNames; // the first tuple's values as column names
    std::string texts;                   // the values' texts one after another
    std::vector<std::uint32_t> ends;     // where each value's text ends in texts
    std::vector<std::uint8_t> kinds;     // each value's kind
    std::vector<std::uint32_t> tuples;   // each tuple's first value
    int messageId = 0;                   // the file refused: why, and the message's numbers
    std::vector<long long> messageArgs;
    bool unreadable = false; // the file could not be read

    std::size_t values(std::size_t tuple) const
    {
        return (tuple + 1 < tuples.size() ? tuples[tuple + 1] : kinds.size()) - tuples[tuple];
    }
    std::string_view text(std::size_t value) const
    {
        const std::uint32_t begin = value == 0 ? 0 : ends[value - 1];
        return std::string_view(texts).substr(begin, ends[value] - begin);
    }
};

// Reads a DIF file one line at a time, keeping only what DifContents holds, so that the memory
// it takes follows the values a sheet can take, not the file's length. The file's text is taken
// as importTextOf takes it. A file longer than mostBytes is refused before it is read; the
// reading ends at a line longer than kImportLineLimit, at the first tuple past a name row and the
// sheet's rows, and at the first value of a tuple past the sheet's columns.
ORVAN_EXPORT DifContents ReadDifFile(std::istream& in, std::uintmax_t mostBytes);
ORVAN_EXPORT ImportedTable ImportDifFile(const DifContents& dif, const ImportSettings& settings,
                                         const SheetLocale& locale);
// The same for the bytes of a DIF file in memory.
ORVAN_EXPORT ImportedTable ImportDifFile(std::string_view bytes, const ImportSettings& settings,
                                         const SheetLocale& locale);

} // namespace gridell
