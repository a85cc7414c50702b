#pragma once

// Printing of analysis windows: the one print job state every pane and the Commentator share,
// the panes' print commands, and the printing of one pane, of one window or of every open
// analysis window.
//
// Page codes name the panes a layout prints: 1 all fourteen, 2 those now shown, 3 the seven
// text panes, 4 the seven graph panes, 10 + r text row r alone, 17 + r graph row r alone.

#include "platform/command_target.h"
#include "records/export.h"
#include "records/program_commands.h"

namespace platform {
class Canvas;
}

namespace orvan {

class CProcFrame;
class CProcViewg;
class TextPaneView;

inline constexpr int kAllPanesPageCode = 1;
inline constexpr int kShownPanesPageCode = 2;
inline constexpr int kTextPanesPageCode = 3;
inline constexpr int kGraphPanesPageCode = 4;
inline constexpr int kTextPanePageCode = 10;
inline constexpr int kGraphPanePageCode = 17;

struct PrintJobState {
    int runningScope = 0; // 0 the pane that issued the job, 1 the analysis window
    int heldScope = 0;    // the last preview's scope, taken over by a print from the preview
    int previewing = 0;
    int noSelection = 1; // 0: a single text pane prints only its selected lines
    int pageCount = 0;
    int counting = 0; // the pass that only counts pages
    int currentPage = 0;
    int pagesPrinted = 0;
    int paneChoice = 0; // page code - 1 of the analysis print
    int allWindows = 0; // every open analysis window
};

ORVAN_EXPORT PrintJobState& printJobState();

// A print command of a text or graph pane; true when the id is one (ui: its enabling).
ORVAN_EXPORT bool textPanePrintCommand(TextPaneView& pane, int id, platform::CommandUi* ui);
ORVAN_EXPORT bool graphPanePrintCommand(CProcViewg& pane, int id, platform::CommandUi* ui);

// One page pass of the running job: the pane of that page code, or the analysis (this window
// or, with the all-windows choice and no preview, every analysis window in slot order, the
// page numbers running on). Returns the last page number.
ORVAN_EXPORT int PrintPane(CProcFrame& frame, int pageCode, platform::Canvas& measuring, platform::Canvas* output);
ORVAN_EXPORT int PrintAnalysis(CProcFrame& frame, platform::Canvas& measuring, platform::Canvas* output);

} // namespace orvan
