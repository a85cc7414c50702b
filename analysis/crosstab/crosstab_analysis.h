#pragma once

// Crosstabulation: two columns counted into a two-way table, described by four text panes
// (analysis summary, frequency table, tests of independence, association statistics) and
// three graph panes (barchart, mosaic plot, column chart). The table's vectors live in the
// record's table A, where Contingency Tables and the barcharts of tabulated data put theirs,
// so that the items and options entries serve those codes as well.

#include <span>
#include <string_view>
#include <vector>

#include "analysis/crosstab/crosstab_statistics.h"
#include "records/crosstab_layout.h"
#include "records/export.h"

namespace records {
class PaneView;
class CProcDoc;
} // namespace records

namespace orvan {

class AnalysisRecord;
struct AnalysisDescriptor;

using CrosstabResults = records::crosstab::Results;

ORVAN_EXPORT CrosstabResults& crosstabResults(records::CProcDoc& record);

// What a launcher sets before the first begin: option words and the reference value to their
// defaults.
ORVAN_EXPORT void SetCrosstabDefaults(AnalysisRecord& record);

// Fills table A and the results from the loaded variables, or sets the error id: 1007 when the
// row variable has no value or no row pairs the two, 1004 (kind 2) when memory runs out.
ORVAN_EXPORT void CrosstabCompute(int slot);
ORVAN_EXPORT int CrosstabItem(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int CrosstabOpts(records::PaneView* view, int slot, int item);
ORVAN_EXPORT void CrosstabVsave(int slot);

ORVAN_EXPORT int CrosstabSummaryPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int CrosstabFrequencyTablePane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int CrosstabChiSquarePane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int CrosstabSummaryStatisticsPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int CrosstabBarchartPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int CrosstabMosaicPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int CrosstabColumnChartPane(records::PaneView* view, int slot, int item);

// The table as the record holds it (table A and the results), for the panes of every code
// that fills it.
struct CrosstabRecordTable {
    int total = 0;
    int rows = 0;
    int columns = 0;
    // The record's own counts, not copied: the record outlives the pane that reads them.
    std::span<const int> cells, rowCounts, columnCounts;
    std::string_view rowLabels, columnLabels; // kLabelWidth characters each
    CountTable view() const { return CountTable{total, rows, columns, cells, rowCounts, columnCounts}; }
    std::string_view rowLabel(int i) const;
    std::string_view columnLabel(int j) const;
};
ORVAN_EXPORT CrosstabRecordTable ReadCrosstabTable(const records::CProcDoc& record);

// The scores of the levels for eta and Pearson's R: the values of a numeric variable's levels
// (not for Contingency Tables, whose labels are names), otherwise positions.
ORVAN_EXPORT std::vector<double> CrosstabRowScores(const records::CProcDoc& record, const CrosstabRecordTable& table);
ORVAN_EXPORT std::vector<double> CrosstabColumnScores(const records::CProcDoc& record,
                                                      const CrosstabRecordTable& table);

// Columns per block of the frequency table for a page width: at least one.
ORVAN_EXPORT int CrosstabColumnsPerBlock(int pageWidth);

ORVAN_EXPORT const AnalysisDescriptor& crosstabAnalysis();

} // namespace orvan
