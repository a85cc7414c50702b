#pragma once

// The exports that create, redefine, insert, delete, clear and retype columns. Column
// arguments are 1-based sheet columns, except modifycolumn's 0-based record number. A type
// letter is the low byte of its argument. The last argument of AddColumn, SetType and
// SetLength is not used. Every export returns 1, or 0 when it refused and left the sheet as
// it was.

#include <cstdint>
#include <string_view>

#include "records/export.h"

namespace gridell {

ORVAN_EXPORT int AddColumn(std::string_view name, std::int32_t type, std::int32_t width, std::int32_t unused);
ORVAN_EXPORT int SetColumn(int column, std::string_view name, std::int32_t type, std::int32_t width);
ORVAN_EXPORT int InsertColumn(int column, std::string_view name, std::int32_t type, std::int32_t width);
ORVAN_EXPORT int DeleteColumn(int column);
ORVAN_EXPORT int ClearColumn(int column);
ORVAN_EXPORT int SetType(int column, std::int32_t type, std::int32_t width, std::int32_t unused);
ORVAN_EXPORT int SetLength(int column, std::int32_t rows, std::int32_t unused);
ORVAN_EXPORT int SetNrows(std::int32_t rows);
// Returns the number, or 0 for more than 256.
ORVAN_EXPORT int SetMaxcols(std::int32_t columns);

// Applies the column-properties dialog: comment, format letter ('F' with decimals for a fixed
// number of decimals, 'X' for a formula column), new name, formula, display width; converts
// the cells when the type changes. Returns 0 when the user declines to go on without undo.
ORVAN_EXPORT int modifycolumn(int record, std::string_view comment, std::int32_t formatLetter,
                              std::int32_t decimals, std::string_view newName, std::string_view formula,
                              std::int32_t noUndo, std::int32_t width);

}  // namespace gridell
