#pragma once

// One run of the headless driver: the program is started without windows of the user's, the
// data file opened, the analysis started by its menu command as the menus start it (its input
// dialog filled and accepted by the dialog driver, every message answered by the message hook
// and written to the error stream), every item of the new analysis built, the text items
// written to the output and the graph items to files. A Casebook given to the run is opened
// first and each of its analyses recomputed and written the same way; the Casebook can be
// saved at the end.

#include <iosfwd>
#include <vector>

#include "tools/run_options.h"

namespace orvan::run {

enum RunStatus : int {
    kRunDone = 0,
    kRunFileOrUsageError = 1,
    kRunInputRefused = 2,
    kRunPaneNotBuilt = 3,
};

// Needs the running QApplication; settings go wherever the caller has put them.
int runHeadless(const RunOptions& options, std::ostream& out, std::ostream& err);

// The analyses a run can start, from the program's own list of them; starts the program for it.
std::vector<RunnableCommand> runnableCommands();

} // namespace orvan::run
