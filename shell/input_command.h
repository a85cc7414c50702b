#pragma once

// The Input command of an analysis window: the analysis' input step once more, in the same
// window, slot and record, by the menu command that launched it. The program's own analyses
// show their input dialog filled with the inputs in use and compute again on OK; a module's
// analysis runs its Dialog, Setup and Begin entries with the redo flag set; a design-attributes
// window runs the design dialog, and is replaced when the design's class changed. The panes,
// their arrangement, the options and a title the user gave stay.

#include "records/export.h"

namespace platform {
class MdiChildFrame;
}

namespace orvan {

class AnalysisWindow;

// The command on the window of `frame` (the same object as `window`).
ORVAN_EXPORT void RunInputCommand(platform::MdiChildFrame& frame, AnalysisWindow& window);

} // namespace orvan
