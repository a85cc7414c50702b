#pragma once

// The data sheet as comma-separated text, as Save As a ".csv" file and orvan-run write it:
// UTF-8, lines ended by LF, a header of the column names and one line per sheet row. Numbers
// are the shortest text that reads back as the same double, missing values empty (a row of one
// missing cell a bare NA, so that no line is empty), texts quoted (quotes doubled,
// trailing blanks dropped), dates and times as the sheet shows them.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/file_replace.h"
#include "records/export.h"

namespace gridell {

// A Ctrl-Z ends a text file where the program reads it, whatever follows.
inline constexpr char kEndOfTextMark = '\x1A';

// A cell of the sheet by its column's name and its row.
struct SheetCell {
    std::string column;
    int row = 0;
};

ORVAN_EXPORT std::string sheetCsvText();

// Writes the text, a piece at a time, to a temporary file that then takes the path's name. A
// sheet with a text cell holding the end-of-text mark is not written, since it would read back
// cut short at that cell: the first such cell is returned.
struct CsvWrite {
    platform::ReplaceResult result = platform::ReplaceResult::NotWritten;
    std::optional<SheetCell> endMark;
};
ORVAN_EXPORT CsvWrite writeSheetCsv(const std::filesystem::path& path);

} // namespace gridell
