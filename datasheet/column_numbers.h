#pragma once

// The numbers of a sheet column parsed once and kept while its cell texts stay as they were, so
// that an analysis that reads a column again does not parse its texts again.

#include <cstdint>
#include <vector>

#include "records/export.h"

namespace gridell {

// The numbers of rows 1 to the sheet's allocated rows, as MySSGetData gives them, with what they
// were parsed from: the stamp of the column's texts, the decimal character and the rows.
struct ColumnNumbers {
    std::uint64_t stamp = 0;
    char decimal = 0;
    int allocatedRows = 0;
    std::vector<double> numbers;
};

// The loaded sheet's numbers of the 1-based column, parsed now unless the sheet kept them from
// an earlier read; nothing for a sheet that is not loaded, a column outside it, or a column of
// texts, dates or times (those are read cell by cell).
ORVAN_EXPORT const ColumnNumbers* GetColumnNumbers(int column);
// Keeps numbers for the column as its texts now stand, read from them by whoever wrote them
// (rows from 1; rows past them are missing), so that GetColumnNumbers need not parse them.
ORVAN_EXPORT void KeepColumnNumbers(int column, std::vector<double> numbers);
// Whether numbers read earlier still are what MySSGetData gives for the column.
ORVAN_EXPORT bool ColumnNumbersHold(int column, const ColumnNumbers& numbers);

}  // namespace gridell
