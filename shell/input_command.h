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

class AnalysisRecord;
class AnalysisWindow;
class CArrowFieldDialog;

// A program analysis whose input the command re-runs with the dialog of its launch: how the
// dialog's fields come from the record and go back into it.
struct BuiltInReinput {
    int command;
    void (*load)(const AnalysisRecord& record, CArrowFieldDialog& dialog);
    void (*store)(AnalysisRecord& record, int slot, const CArrowFieldDialog& dialog);
    // The title is set (and the dialog let go) before the begin, so that a failing begin keeps
    // the new title.
    bool titleFirst = false;
    // In place of the analysis' begin entry (the regressions keep their excluded points).
    int (*begin)(int slot) = nullptr;
};

// The row of a launching command, or null.
ORVAN_EXPORT const BuiltInReinput* findBuiltInReinput(int command);

// The command on the window of `frame` (the same object as `window`).
ORVAN_EXPORT void RunInputCommand(platform::MdiChildFrame& frame, AnalysisWindow& window);

} // namespace orvan
