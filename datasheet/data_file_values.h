#pragma once

// The values of data-file columns: read as they are stored, and the cell text each stored
// value becomes when the sheet is filled.

#include <optional>
#include <string>
#include <vector>

#include "datasheet/block_file.h"
#include "datasheet/sheet_locale.h"
#include "records/column_record.h"
#include "records/export.h"

namespace gridell {

// A column's stored values: texts for a character column, numbers for any other (bits as 0
// and 1, integers as they are; -32768 is missing).
struct StoredColumn {
    std::vector<std::string> texts;
    std::vector<double> numbers;
};

// Reads rows 1 to dimensions[0] of the record's column from dataOffset on, by its storage
// kind (characters: rows of dimensions[1] each); nullopt when the file ends before them.
ORVAN_EXPORT std::optional<StoredColumn> readStoredColumn(ByteSource& source, const records::ColumnRecord& record);

// The cell text of a stored number in a column of the type letter: empty for a missing value
// (and for one no cell can show); integer storage shows "N" values without decimals.
ORVAN_EXPORT std::string storedValueText(double value, char type, bool integerStorage, const SheetLocale& locale);
// The cell text of a value as MySSGetData gives it (a day, month or quarter number, a scaled
// column's own number): the text of the number the file stores for it.
ORVAN_EXPORT std::string sheetValueText(double value, char type, const SheetLocale& locale);

// The cell texts of a stored column: character values without their padding blanks.
ORVAN_EXPORT std::vector<std::string> storedColumnTexts(const StoredColumn& column, const records::ColumnRecord& record,
                                                        const SheetLocale& locale);

}  // namespace gridell
