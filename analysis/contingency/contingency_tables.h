#pragma once

// Contingency Tables: a two-way table of counts already tabulated in the data sheet, one
// column of the sheet per column of the table and one data row per row of it, read into the
// Crosstabulation's table blocks so that the Crosstabulation's panes and options describe it.
// The reader also serves the barcharts of tabulated data.

#include <span>
#include <string>
#include <vector>

#include "records/export.h"

namespace records {
class PaneView;
}

namespace orvan {

class AnalysisRecord;
struct AnalysisDescriptor;

// The variable table entry of the row-label column.
inline constexpr int kContingencyRowLabelEntry = 7;

struct TabulatedTable {
    int rows = 0;           // k: data rows where every count column has a value of 0 or more
    int columns = 0;        // c
    std::vector<int> cells; // row after row
    std::vector<int> rowTotals;
    std::vector<int> columnTotals;
    std::vector<int> dataRows; // the data row (from 0) of each table row
    int total = 0;
    // 0; 1137 a count that is not a whole number (or a total past the int range); 1133 a row
    // or column adding up to zero.
    int error = 0;
};

// The table of the c count columns over n data rows (missing -32768.0).
ORVAN_EXPORT TabulatedTable ReadTabulatedCounts(std::span<const std::span<const double>> columns, int n);

// Fills the Crosstabulation's table blocks and results from the loaded count columns; the
// outcome in the record's error id.
ORVAN_EXPORT void ReadTabulatedTable(int slot);
// The label of data row `row` from the row-label column, padded (and a text cut) to width
// when width is above 0.
ORVAN_EXPORT std::string FormatRowLabel(int row, int width, int slot);

ORVAN_EXPORT const AnalysisDescriptor& contTableAnalysis();

} // namespace orvan
