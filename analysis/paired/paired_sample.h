#pragma once

// Paired-Sample Comparison: two numeric columns compared row by row. The analysis' single
// variable is the difference of each row, first column minus second, and everything shown,
// set and saved is One-Variable Analysis' on those differences.

#include <string>

#include "records/export.h"

namespace records {
class PaneView;
}

namespace orvan {

class AnalysisRecord;
struct AnalysisDescriptor;
struct BuiltInEntries;

inline constexpr int kPairedCode = 2682;
inline constexpr int kPairedCommand = 32935;
inline constexpr int kPairedTextItems = 7;
inline constexpr int kPairedGraphItems = 7;
// Variable table entries: 0 the differences, 1 and 2 the columns' texts as typed.
inline constexpr int kPairedVariableCount = 3;

// The launcher's part: the columns' and selection texts filed, One-Variable Analysis' defaults.
ORVAN_EXPORT void SetPairedSampleInput(AnalysisRecord& record, const std::string& first, const std::string& second,
                                       const std::string& selection);

// Evaluates "(first)-(second)" row by row into entry 0, named "first-second" afterwards, and
// checks the differences: 1, or 0 when the difference cannot be evaluated.
ORVAN_EXPORT int PairedSampleBegin(int slot);
// After a data change or a Casebook load: 1, or 0 when a column text no longer names numbers
// (error id 1025).
ORVAN_EXPORT int PairedSampleBeginAgain(int slot);
ORVAN_EXPORT int PairedSampleItem(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int PairedSampleOpts(records::PaneView* view, int slot, int item);
ORVAN_EXPORT void PairedSampleVsave(int slot);

ORVAN_EXPORT const BuiltInEntries& pairedSampleEntries();
ORVAN_EXPORT const AnalysisDescriptor& pairedSampleAnalysis();

} // namespace orvan
