#pragma once

// The Casebook file commands as the headless driver and other callers reach them without
// menus: saving the Casebook under a path, opening a Casebook file with its data file and its
// analyses, and bringing a reopened analysis up so that it is computed. The commands of the
// menus themselves are the Casebook view's (casebook_view.h).

#include <string>
#include <vector>

#include "records/export.h"

namespace records {
class CProcDoc;
}

namespace orvan {

// Saves the current Casebook under the path as the Save As command does once a name is
// chosen, without any dialog: 1, or 0 after message 1013 or 1014 (a path that cannot name a
// Casebook) or 1018 (it could not be written; a file already there stays as it was).
ORVAN_EXPORT int saveCasebookTo(const std::string& path);

// Opens the Casebook file in place of the current one, as the Open command does once the
// file is chosen: its data file is opened and its analyses reopen minimised, not yet
// computed. The slots of the reopened analyses in ascending order; empty when the file was
// refused (messages 1013, 1014, 1597, 1015: the current Casebook then stays as it was) or holds
// no analysis.
ORVAN_EXPORT std::vector<int> openCasebookFrom(const std::string& path);

// Shows the window of a reopened analysis in its normal state, which computes it, and leaves
// it shown (at most five windows may be; minimise it again after use); false when the slot
// holds no analysis window.
ORVAN_EXPORT bool showRestoredAnalysis(int slot);

// The window title of a reopened analysis that was saved without one: the procedure's title
// and the names of its variables, in the form its procedure code asks for.
ORVAN_EXPORT std::string composedAnalysisTitle(const records::CProcDoc& record);

} // namespace orvan
