#pragma once

// Tabulation: how often each distinct value of one column occurs, described by an analysis
// summary and a frequency table. The classes live in the record's table A: the counts block
// (one int per row at set-up) and the labels block (20 characters per class).

#include <string_view>
#include <vector>

#include "records/export.h"
#include "records/tabulation_layout.h"

namespace records {
class PaneView;
class CProcDoc;
} // namespace records

namespace orvan {

class AnalysisRecord;
struct AnalysisDescriptor;

ORVAN_EXPORT void SetTabulationDefaults(AnalysisRecord& record);

// Fills the class blocks and the results, or sets error id 3 (no value to count) or 2 (out of
// memory).
ORVAN_EXPORT void TabulationCompute(int slot);
ORVAN_EXPORT int TabulationItem(records::PaneView* view, int slot, int item);
ORVAN_EXPORT void TabulationVsave(int slot);
// The options dialog of the item, then the item built again: 1, or 0 when cancelled.
ORVAN_EXPORT int TabulationOpts(records::PaneView* view, int slot, int item);

ORVAN_EXPORT int TabulationSummaryPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int TabulationFrequencyTablePane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int TabulationBarchartPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int TabulationPiechartPane(records::PaneView* view, int slot, int item);

// The classes as the record holds them.
struct TabulationRecordClasses {
    double total = 0.0; // N as stored
    int classes = 0;    // K, rounded
    std::vector<int> counts;
    std::string_view labels; // 20 characters per class
    std::string_view label(int j) const
    {
        return labels.substr(static_cast<std::size_t>(j) * records::tabulation::kLabelWidth,
                             records::tabulation::kLabelWidth);
    }
};
ORVAN_EXPORT TabulationRecordClasses ReadTabulationClasses(const records::CProcDoc& record);

// One class line of the frequency table: 72 characters without the line end.
ORVAN_EXPORT std::string TabulationClassLine(int classNumber, std::string_view label, int count, int cumulative,
                                             double total);

ORVAN_EXPORT const AnalysisDescriptor& tabulationAnalysis();

} // namespace orvan
