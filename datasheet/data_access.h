#pragma once

// The exports through which the main program and the analysis modules see the data sheet:
// the columns, their properties and values one cell at a time, result values written back,
// which data-sheet commands are available, and the current selection.
//
// The property queries take a 0-based record number; MySSGetData and MySSSetData a 1-based
// sheet column; rows count from 1. Values come from the grid while the sheet is loaded and
// straight from the data file while it is not. Readers bracket their loop with TieFile(1) and
// UntieFile; writers make sure the sheet is loaded (Status 23, command 20) and then call
// TieFile(0), SetLength, MySSSetData and UntieFile.

#include <cstdint>
#include <string>
#include <string_view>

#include "calllayer/grid_control.h"
#include "records/column_record.h"
#include "records/export.h"
#include "records/sheet_value.h"

namespace gridell {

ORVAN_EXPORT int GetNrows();
ORVAN_EXPORT int GetNcols();
// The 33-byte name fields (32 blank-padded characters and a NUL) of the records in use, one
// after the other; returns their number.
ORVAN_EXPORT int GetNames(std::string& destination);
// The type or format letter in the low byte; 0 for a record number outside 0 to 255.
ORVAN_EXPORT int GetType(int record);
ORVAN_EXPORT int GetFormatType(int record);
// The length of a character value.
ORVAN_EXPORT int GetWidth(int record);
// The sheet column's width from the grid, to the nearest character, kept as the display width.
ORVAN_EXPORT int GetFormatWidth(int record);
// The 25 comment characters and the 256 formula characters.
ORVAN_EXPORT int GetComment(std::string& destination, int record);
ORVAN_EXPORT int GetFormula(std::string& destination, int record);

// One value: a number (-32768.0 when missing) or, for 'C', the text blank-padded or cut to the
// value length. 0 (and a missing value) for a column or row outside the sheet.
ORVAN_EXPORT int MySSGetData(int column, int row, records::SheetValue& value);
// Writes the cell text while the sheet is loaded; 0 and nothing written otherwise, or for a
// column or row the grid does not hold.
ORVAN_EXPORT int MySSSetData(int column, int row, std::string_view text);

ORVAN_EXPORT int TieFile(int readFlag);
ORVAN_EXPORT int UntieFile();

// 1 when the command of that kind (low 16 bits) is unavailable.
ORVAN_EXPORT int Status(std::int32_t kind);
ORVAN_EXPORT int SetNSelectrows(int rows);
ORVAN_EXPORT int SetChangeFlag(int flag);

ORVAN_EXPORT int GetSelectedColumn();
ORVAN_EXPORT int GetSelectedRow();
ORVAN_EXPORT int GetSelectedColumnCount();
ORVAN_EXPORT int GetSelectedRowCount();

// Marks a data row for graph brushing; the row marked before gets its normal colours back.
ORVAN_EXPORT int LightRow(int row);
ORVAN_EXPORT int SetEditorFont(const platform::Font& font);
ORVAN_EXPORT int RecodeFixup(std::int32_t unused);

// The value of a loaded cell read by the record's type.
ORVAN_EXPORT records::SheetValue readSheetCell(const records::ColumnRecord& record, int column, int row);

}  // namespace gridell
