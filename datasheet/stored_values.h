#pragma once

// Values read straight from the data file while the sheet is not loaded. A column's values
// lie in the file from its record's dataOffset on, one after the other: bits (most significant
// first), four-byte integers or doubles (little-endian), or fixed-length texts.

#include <filesystem>
#include <memory>

#include "datasheet/block_file.h"
#include "records/column_record.h"
#include "records/export.h"
#include "records/sheet_value.h"

namespace gridell {

// The bytes of the tied data file.
using StoredValues = ByteSource;

// The data file, opened for reading; null when it cannot be opened.
ORVAN_EXPORT std::unique_ptr<StoredValues> openStoredValues(const std::filesystem::path& file);

// Row (from 1) of the record's column: missing (blanks for 'C') beyond the stored rows or when
// the file gives no value there.
ORVAN_EXPORT records::SheetValue readStoredValue(const records::ColumnRecord& record, int row, StoredValues* file);

}  // namespace gridell
