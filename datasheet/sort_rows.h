#pragma once

// Sorting the sheet's rows by one or two key columns, and taking the last sort back.

#include "records/export.h"

namespace gridell {

// Sorts the rows of the whole used sheet (selection 0) or of the selected block by the key
// columns (counted from 0; a second key of -1: none), ascending (direction 0) or descending.
// Rows end ordered by the first key, rows with equal first keys by the second key, and rows
// equal in both keep their order. Numeric keys are read by the key column's type; missing
// keys come last in both directions. Text keys compare byte by byte; empty texts come last
// ascending and first descending. Every cell of the block moves, or none (warning 1200 when
// memory runs out); after a sort the sheet is modified and the sort is the pending undo.
// Always 1.
ORVAN_EXPORT int SortData(int firstKey, int secondKey, int direction, int selection);

// Puts every cell of the last sorted block back where it was while the sort is still the
// sheet's last change; otherwise nothing happens.
ORVAN_EXPORT void UndoSort();

} // namespace gridell
