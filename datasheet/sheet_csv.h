#pragma once

// The data sheet as comma-separated text, as Save As a ".csv" file and orvan-run write it:
// UTF-8, lines ended by LF, a header of the column names and one line per sheet row. Numbers
// are the shortest text that reads back as the same double, missing values empty (a row of one
// missing cell a bare NA, so that no line is empty), texts quoted (quotes doubled,
// trailing blanks dropped), dates and times as the sheet shows them.

#include <filesystem>
#include <string>

#include "records/export.h"

namespace gridell {

ORVAN_EXPORT std::string sheetCsvText();

// Writes the text to a temporary file that then takes the path's name; false when it could not.
ORVAN_EXPORT bool writeSheetCsv(const std::filesystem::path& path);

} // namespace gridell
