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
struct BuiltInEntries;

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

// What the launcher stores from the input dialog: the count columns (one per line), the
// row-label column and the selection, and the option defaults.
ORVAN_EXPORT void SetContingencyInput(AnalysisRecord& record, int slot, const std::string& columnList,
                                      const std::string& rowLabels, const std::string& selection);

ORVAN_EXPORT int ContTableBegin(int slot);
ORVAN_EXPORT int ContTableBeginAgain(int slot);
// What the analyses of a table of counts share: loading the count columns and the row-label
// column (false when one cannot be loaded), and beginning again once at least `fewestColumns`
// columns are still numeric columns of the data file (else message 1025 and 0).
ORVAN_EXPORT bool LoadTableColumns(AnalysisRecord& record, int slot);
ORVAN_EXPORT int BeginTableAgain(int slot, int command, int fewestColumns, int (*begin)(int));
// Fills the Crosstabulation's table blocks and results from the loaded count columns; the
// outcome in the record's error id.
ORVAN_EXPORT void ReadTabulatedTable(int slot);
// The label of data row `row` from the row-label column, padded (and a text cut) to width
// when width is above 0.
ORVAN_EXPORT std::string FormatRowLabel(int row, int width, int slot);

ORVAN_EXPORT const BuiltInEntries& contTableEntries();
ORVAN_EXPORT const AnalysisDescriptor& contTableAnalysis();

} // namespace orvan
