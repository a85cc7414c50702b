#pragma once

// Paired-Sample Comparison: two numeric columns compared row by row. The analysis' single
// variable is the difference of each row, first column minus second, and everything shown,
// set and saved is One-Variable Analysis' on those differences.

#include "records/one_variable_layout.h"
#include "records/export.h"

namespace orvan {

struct AnalysisDescriptor;

using records::onevariable::kPairedCode;
using records::onevariable::kPairedCommand;
inline constexpr int kPairedTextItems = 7;
inline constexpr int kPairedGraphItems = 7;
// Variable table entries: 0 the differences, 1 and 2 the columns' texts as typed.
inline constexpr int kPairedVariableCount = 3;

ORVAN_EXPORT const AnalysisDescriptor& pairedSampleAnalysis();

} // namespace orvan
