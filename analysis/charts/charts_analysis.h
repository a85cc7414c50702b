#pragma once

// Barchart and Piechart: one bar or slice per row of a column of amounts already counted or
// measured (a row with a missing or negative value is left out), named by a label column or
// by row numbers. Each shows a summary (item 1) and its chart (item 8); the Barchart may draw
// an error line per bar from a third column.

#include <string>
#include <string_view>
#include <vector>

#include "records/chart_layout.h"
#include "records/export.h"

namespace records {
class PaneView;
class CProcDoc;
} // namespace records

namespace orvan {

class AnalysisRecord;
struct AnalysisDescriptor;

ORVAN_EXPORT int BarchartItem(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int BarchartOpts(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int PiechartItem(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int PiechartOpts(records::PaneView* view, int slot, int item);

// The kept values and labels (column table entries 0 and 1, the kept rows in entry 2) and the
// results from the record's columns; the outcome in the error id: 3 when the value column has
// no value or no row is kept, 860 for a negative error amount, 2 when memory runs out.
ORVAN_EXPORT void CollectChartValues(int slot);

// The kept values, labels and error amounts as the record holds them.
struct ChartRecordValues {
    std::vector<double> values;
    std::string_view labels;    // kLabelWidth characters per value
    std::vector<double> errors; // per bar, from the row its value came from; empty without
    double total = 0.0;
    std::string_view label(std::size_t k) const
    {
        return labels.substr(k * records::charts::kLabelWidth, records::charts::kLabelWidth);
    }
};
// Empty when the record's vectors are shorter than its count (never collected).
ORVAN_EXPORT ChartRecordValues ReadChartValues(const records::CProcDoc& record, bool withErrors);

ORVAN_EXPORT int BarchartTextPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int BarchartChartPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int PiechartTextPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int PiechartChartPane(records::PaneView* view, int slot, int item);

// The percentage, value or label text of a slice (choice 0, 1, 2), blanks removed: percentages
// with two decimals and "%", values as whole numbers when every value is whole.
ORVAN_EXPORT std::string SliceText(int choice, double value, double total, bool allWhole, std::string_view label);

ORVAN_EXPORT const AnalysisDescriptor& barchartAnalysis();
ORVAN_EXPORT const AnalysisDescriptor& piechartAnalysis();

} // namespace orvan
