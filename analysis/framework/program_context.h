#pragma once

// The main program's context for the analysis kit: its strings and message boxes, the
// framework's slot table of analysis records and the program's data sheet.

#include <memory>

#include "kit/analysis_context.h"
#include "records/export.h"

namespace orvan {

class AnalysisRecord;

// The context the framework state holds (tests may replace it there).
ORVAN_EXPORT AnalysisContext& programContext();

// The framework's record of the slot as the program's context hands it out; null without one.
ORVAN_EXPORT AnalysisRecord* frameworkRecord(AnalysisContext& context, int slot);

// A new context of the main program, for the framework state to own.
ORVAN_EXPORT std::unique_ptr<AnalysisContext> makeProgramContext();

} // namespace orvan
