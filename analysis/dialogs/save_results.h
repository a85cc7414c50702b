#pragma once

// Save Results of the program's own analyses: the analysis offers its results, the user
// chooses them and names their columns in the Save Results Options dialog, and the chosen
// results are written into the prepared data-sheet columns.

#include <functional>
#include <string>
#include <vector>

#include "records/analysis_record.h"
#include "records/export.h"

namespace orvan {

// One result an analysis offers.
struct SavedResult {
    int labelId = 0;     // the check box's label; string labelId + 1 is the default column name
    int columnCount = 0; // 0: one column; n > 0: saved as n columns
    int textWidth = 0;   // > 0: written as texts into a character column this wide
    // The cell texts of each column, row 1 first, already in the data sheet's form (an empty
    // text leaves the cell empty).
    std::vector<std::vector<std::string>> columns;
    // Written at least as long as the chosen results before it, the rows past its cells empty.
    bool carriesLength = false;
    // A result that could not be computed: this message is shown when it is chosen, and its
    // cells are written empty.
    int failureMessage = 0;
};

// What Save Results needs of the data-sheet window; set by the window when it opens.
struct DataSheetWindowHooks {
    // Loads the data into the sheet when it is not loaded.
    std::function<void()> refreshBrowse;
    // The data changed: open analyses are told to recompute when the sheet is next activated.
    std::function<void()> markDataChanged;
};
ORVAN_EXPORT DataSheetWindowHooks& dataSheetWindowHooks();

// The cell text of a saved number: the shortest digits that read back as the same double, with
// the sheet's decimal character; empty for a missing or non-finite value. A saved result is
// written through this, never through a rounding display form.
ORVAN_EXPORT std::string SavedNumberText(double value);

// Nothing while the analysis has a data error. With nothing offered, message 1044. Otherwise
// the data sheet is loaded if need be (message 1006 when it cannot be), the dialog runs with
// the record's procedure code, and every chosen result is written into the columns the dialog
// prepared; the sheet grows to the longest result. Returns 1 when results were written.
ORVAN_EXPORT int SaveResults(records::CProcDoc& record, const std::vector<SavedResult>& offered);

} // namespace orvan
