#pragma once

// The menu commands of the Casebook view that start an analysis: the program's own analyses
// (those that run their own input dialog from a start entry, and those whose dialog the
// launcher runs before it opens the window and calls the begin entry), the analyses of the
// analysis modules and the customer module's procedures. Each takes a free slot, records the
// launch in the Casebook, gets the input, opens the analysis window through the analysis
// template and computes; an exception on the way is reported and closes what the launch opened.

#include <memory>
#include <string>
#include <vector>

#include "analysis/framework/module_launch.h"
#include "platform/command_target.h"
#include "records/export.h"

namespace platform {
class Document;
}
namespace records {
class COrvanDoc;
struct CustomProcRecord;
} // namespace records

namespace orvan {

class CArrowFieldDialog;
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

// The steps of a launch the design-attributes launch shares: the launch recorded in the
// Casebook (slot, rows, no length change), the analysis window opened in the slot (null, with
// nothing left open, when none opened), and what a failed launch opened closed again.
ORVAN_EXPORT void recordAnalysisLaunch(records::COrvanDoc& casebook, int slot);
ORVAN_EXPORT platform::Document* openLaunchedAnalysis(int slot);
ORVAN_EXPORT void closeFailedLaunch(int slot, platform::Document* document);

// Where a customer procedure's Setup strings after the title go: its variable-table strings,
// its column-table strings, then the selection.
ORVAN_EXPORT std::vector<StringPlacement> customStringPlacements(const records::CustomProcRecord& procedure);

} // namespace orvan
