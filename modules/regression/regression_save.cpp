/*
 * Writes a procedure's results into the sheet columns chosen in a dialog. Numbers first become
 * cell text, one list per result, and the dialog's choices are matched to those lists by position,
 * so the labels and the columns callback must keep the same order. The steps run in a fixed
 * sequence: load the sheet, ask, compute, retype text columns, write.
 */
#include "modules/regression/regression_save.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/saved_columns.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/module_save_results_dialog.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"

namespace briskel {
namespace {

namespace mf = modframework;

} // namespace

std::vector<std::string> SavedCells(const std::vector<double>& values)
{
    const orvan::NumericProfile& profile = mf::moduleContext().numericProfile();
    std::vector<std::string> cells;
    cells.reserve(values.size());
    for (const double v : values)
        cells.push_back(orvan::SavedValueText(v, profile));
    return cells;
}

// The coefficients come last, after every list in saved.values, so their label must come last too.
std::vector<SavedColumnCells> RegressionSavedColumns(const RegressionSaved& saved)
{
    std::vector<SavedColumnCells> columns;
    for (const std::vector<double>& values : saved.values)
        columns.push_back({SavedCells(values)});
    columns.push_back({SavedCells(saved.coefficients)});
    return columns;
}

void RunModuleSaveResults(const records::CProcDoc& record, std::span<const int> labels, int help,
                          const std::function<std::vector<SavedColumnCells>()>& columns)
{
    orvan::SheetAccess& sheet = mf::moduleContext().sheet();
    // The sheet's cells must be loaded before values go into them.
    sheet.load();
    mf::CSaveResultsDialog dialog;
    dialog.count = static_cast<int>(std::min<std::size_t>(labels.size(), mf::kMaxSavedResults));
    dialog.procedure = record.procCode;
    dialog.helpContext = help;
    for (int k = 0; k < dialog.count; ++k) {
        // Each id stands for two resource strings: the id itself gives the result's label and id +
        // 1 its initial target name.
        const int label = labels[static_cast<std::size_t>(k)];
        dialog.labels[static_cast<std::size_t>(k)] = mf::LoadResString(label);
        dialog.targets[static_cast<std::size_t>(k)] = mf::LoadResString(label + 1);
    }
    // Leaving here on cancel comes before columns() is called, so no result is computed or
    // written.
    if (dialog.doModal() != platform::kIdOk)
        return;
    // Every value is computed before the first cell is written.
    const std::vector<SavedColumnCells> made = columns();
    const platform::WaitCursor wait;
    const auto chosen = [&](int k) {
        // A result the dialog offers but made does not hold is passed over instead of being
        // indexed out of range.
        return static_cast<std::size_t>(k) < made.size() && dialog.selected[static_cast<std::size_t>(k)] != 0;
    };
    // Text columns get their type and width before writing begins; a textWidth of 0 leaves the
    // column's type alone.
    for (int k = 0; k < dialog.count; ++k)
        if (chosen(k) && made[static_cast<std::size_t>(k)].textWidth > 0)
            sheet.retypeColumn(dialog.columns[static_cast<std::size_t>(k)], 'C',
                               made[static_cast<std::size_t>(k)].textWidth);
    sheet.beginWriting();
    for (int k = 0; k < dialog.count; ++k)
        if (chosen(k))
            sheet.writeColumn(dialog.columns[static_cast<std::size_t>(k)], made[static_cast<std::size_t>(k)].cells);
    sheet.endWriting();
    sheet.setChangedFlag(1);
}

} // namespace briskel
