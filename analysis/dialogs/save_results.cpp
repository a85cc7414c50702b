/*
 * Takes the results an analysis offers, lets the user choose among them in a modal dialog, and
 * copies the chosen cell texts into the columns that dialog prepared. The refusals and a cancelled
 * dialog return 0 before the sheet is tied for writing. The offered vector and the dialog's arrays
 * share one index from the labels through to the writing. The data-sheet window is reached through
 * one shared hooks object, and a hook that is not set is skipped.
 */
#include "analysis/dialogs/save_results.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "analysis/dialogs/save_results_dialog.h"
#include "analysis/framework/warnings.h"
#include "datasheet/cell_text.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "platform/message_box.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kStatusNoSheet = 23;
constexpr char kCharacters = 'C';

// Asked afresh at each call, because refreshBrowse can change the answer between two calls.
bool sheetLoaded()
{
    return gridell::Status(kStatusNoSheet) == 0;
}

// TieFile for writing, undone on every way out.
class TiedForWriting {
public:
    TiedForWriting() { gridell::TieFile(0); }
    ~TiedForWriting() { gridell::UntieFile(); }
    // Not copyable, so that one TieFile is matched by one UntieFile.
    TiedForWriting(const TiedForWriting&) = delete;
    TiedForWriting& operator=(const TiedForWriting&) = delete;
};

// The cells from row 1, then empty rows up to minimumRows; the rows written.
int writeColumn(int column, const std::vector<std::string>& cells, int textWidth, int minimumRows)
{
    const int filled = static_cast<int>(cells.size());
    const int rows = std::max(filled, minimumRows);
    if (rows > gridell::GetNrows())
        gridell::SetNrows(rows);
    if (textWidth > 0)
        gridell::SetType(column, kCharacters, textWidth, 1);
    // Rows count from 1 and cells from 0, hence row - 1. With 3 cells and minimumRows 5, rows 1 to
    // 3 take cells 0 to 2, and rows 4 and 5 take empty texts.
    for (int row = 1; row <= rows; ++row)
        gridell::MySSSetData(column, row, row <= filled ? cells[static_cast<std::size_t>(row - 1)] : std::string());
    gridell::SetLength(column, rows, 0);
    return rows;
}

} // namespace

DataSheetWindowHooks& dataSheetWindowHooks()
{
    static DataSheetWindowHooks hooks;
    return hooks;
}

std::string SavedNumberText(double value)
{
    return gridell::fullPrecisionText(value, gridell::dataSheet().columns.locale());
}

int SaveResults(records::CProcDoc& record, const std::vector<SavedResult>& offered)
{
    if (record.errorMessageId)
        return 0;
    if (offered.empty()) {
        ShowWarningById(ids::kNoStatisticsYet);
        return 0;
    }
    // The dialog's arrays have kMaxSavedResults entries, and the loops below index them without a
    // check.
    if (offered.size() > static_cast<std::size_t>(kMaxSavedResults))
        throw std::invalid_argument("more results than the Save Results dialog offers");
    // The values can only be written into a loaded sheet; load it before anything is prepared.
    const DataSheetWindowHooks& hooks = dataSheetWindowHooks();
    if (!sheetLoaded() && hooks.refreshBrowse)
        hooks.refreshBrowse();
    if (!sheetLoaded()) {
        ShowWarningById(ids::kLoadDataBeforeSaving);
        return 0;
    }

    CSaveResultsDialog dialog;
    dialog.m_nProcCode = record.procCode;
    dialog.m_nItems = static_cast<int>(offered.size());
    for (std::size_t i = 0; i < offered.size(); ++i) {
        dialog.m_strLabel[i] = LoadResString(offered[i].labelId);
        dialog.m_strTarget[i] = LoadResString(offered[i].labelId + 1);
        dialog.m_nColumnCount[i] = offered[i].columnCount;
    }
    if (dialog.doModal() != platform::kIdOk)
        return 0;

    TiedForWriting tied;
    static const std::vector<std::string> kNoCells;
    int carried = 0;
    for (std::size_t i = 0; i < offered.size(); ++i) {
        if (!dialog.m_bSave[i])
            continue;
        const auto& columns = dialog.m_targetColumns[i];
        if (offered[i].failureMessage != 0)
            ShowWarningById(offered[i].failureMessage);
        // Fixed before the result's columns are written, so they do not lengthen one another. If
        // an earlier result wrote 10 rows, a result of 4 cells runs to row 10 with carriesLength
        // and stops at row 4 without it.
        const int minimumRows = offered[i].carriesLength ? carried : 0;
        for (std::size_t j = 0; j < columns.size(); ++j)
            carried = std::max(carried,
                               writeColumn(columns[j], j < offered[i].columns.size() ? offered[i].columns[j] : kNoCells,
                                           offered[i].textWidth, minimumRows));
        if (hooks.markDataChanged)
            hooks.markDataChanged();
    }
    return 1;
}

} // namespace orvan
