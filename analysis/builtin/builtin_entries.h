#pragma once

// The entry set of an analysis that the program computes itself: plain functions named after
// the analysis (OneWayItem, OneWayOpts, ...), called with the analysis slot by the launchers,
// the window's commands and the dispatchers. Each analysis installs its set under its name, the
// name that the procedure-code table gives its codes; a code whose analysis has installed no
// set, or whose set lacks an entry, has no entry to call.

#include <string_view>

#include "records/export.h"

namespace records {
class PaneView;
}

namespace orvan {

struct BuiltInEntries {
    // The Input command's new input.
    void (*redoInput)(int slot) = nullptr;
    // Loads the variables and computes: 1, or 0 when a variable cannot be loaded.
    int (*begin)(int slot) = nullptr;
    // After a data change or a Casebook load: 1, or 0 when a variable is no longer valid.
    int (*beginAgain)(int slot) = nullptr;
    // Builds one pane (items 1 to 7 text, 8 to 14 graph); the builder's result.
    int (*item)(records::PaneView* view, int slot, int item) = nullptr;
    // The options of one pane: 1 applied or nothing to set, 0 cancelled.
    int (*opts)(records::PaneView* view, int slot, int item) = nullptr;
    void (*vsave)(int slot) = nullptr;
    // Takes data row `row` (from 1) out of the fit, or back in.
    void (*exclude)(int slot, int row) = nullptr;
};

// The name of the program's analysis that computes the code; empty for a module's code or an
// unknown one.
ORVAN_EXPORT std::string_view builtInAnalysisName(int code);

// The entry set installed for the code's analysis, or null.
ORVAN_EXPORT const BuiltInEntries* builtInEntries(int code);

// Installs the analysis' entry set (null removes it); the set must outlive its installation.
// Returns the set it replaces.
ORVAN_EXPORT const BuiltInEntries* installBuiltInEntries(std::string_view analysis, const BuiltInEntries* entries);

}  // namespace orvan
