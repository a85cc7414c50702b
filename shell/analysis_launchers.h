#pragma once

// The menu commands of the Casebook view that start an analysis: the program's own analyses
// (those that run their own input dialog from a start entry, and those whose dialog the
// launcher runs before it opens the window and calls the begin entry), the analyses of the
// analysis modules and the customer module's procedures. Each takes a free slot, records the
// launch in the Casebook, gets the input, opens the analysis window through the analysis
// template and computes; an exception on the way is reported and closes what the launch opened.

#include <string>
#include <vector>

#include "platform/command_target.h"
#include "records/export.h"

namespace orvan {

class COrvanView;

// Adds a handler for every launching command to the view's command table.
ORVAN_EXPORT void addAnalysisLaunchers(platform::CommandMap<COrvanView>& commands);

// Whether the command starts an analysis.
ORVAN_EXPORT bool isAnalysisLauncher(int command);

struct RunnableAnalysis {
    int command = 0;
    std::string name; // Windows-1252
};

// The analyses whose command starts one now, by command number: the program's own whose
// entries are installed, those of the modules that can be loaded, and the customer module's
// procedures. Needs the running program for the names and the customer procedures.
ORVAN_EXPORT std::vector<RunnableAnalysis> runnableAnalyses();

ORVAN_EXPORT void launchBuiltInAnalysis(COrvanView& view, int command);
ORVAN_EXPORT void launchModuleAnalysis(COrvanView& view, int command);
// Procedure n (from 1) of the customer module; one without a procedure record does nothing.
ORVAN_EXPORT void launchCustomProcedure(COrvanView& view, int n);

} // namespace orvan
