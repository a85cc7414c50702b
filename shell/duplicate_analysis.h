#pragma once

// What a duplicate of an analysis takes from the original: its procedure, inputs, options,
// pane choices, tool settings and the graph settings of its panes. The data, texts and graphs
// are not copied: the duplicate computes its own.

#include "records/export.h"

namespace records {
struct PaneGraphRecord;
}

namespace orvan {

class AnalysisRecord;

// Copies the settings of `from` into `to`, whose slot stays its own. False when the excluded
// rows could not be copied; the copy then has none.
ORVAN_EXPORT bool CopyAnalysisSettings(const AnalysisRecord& from, AnalysisRecord& to);

// The whole graph record with copies of its element blocks; the copy has no graph yet (number
// 0) and no pane. An element count without its block is not carried over.
ORVAN_EXPORT void CopyPaneGraphRecord(const records::PaneGraphRecord& from, records::PaneGraphRecord& to);

} // namespace orvan
