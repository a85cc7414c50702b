#pragma once

// The Casebook view's design commands (create, read and augment a design, each followed by the
// design-attributes window of the data sheet's current design) are members of COrvanView; these
// are what the view's command table and the analysis framework take from them.

#include "platform/command_target.h"
#include "records/export.h"

namespace orvan {

class AnalysisRecord;
class COrvanDoc;
class COrvanView;
struct ExperimentNames;

// Adds the create, read and augment commands to the view's command table.
ORVAN_EXPORT void addDesignCommands(platform::CommandMap<COrvanView>& commands);

// Gives the analysis framework the data sheet's experiment and the reopening of the
// design-attributes window.
ORVAN_EXPORT void installDesignServices();

// Closes the design-attributes window that Open Design launched, if one is open: a new launch
// replaces it, and a new data file takes its design away.
ORVAN_EXPORT void closeDesignAttributes(COrvanDoc& casebook);

// The design's factor names into column entries 1 on, its response names into variable entries
// 0 on, its block column's name into column entry 0.
ORVAN_EXPORT void placeDesignNames(AnalysisRecord& record, const ExperimentNames& names);

} // namespace orvan
