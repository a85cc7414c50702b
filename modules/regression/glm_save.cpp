/*
 * Turns the response shown of a General Linear Models analysis into sheet columns. The row values
 * and residuals come from the shared regression rows, and the coefficients come from the filed
 * result block, with aliased columns left missing. SaveGlmResults hands RunModuleSaveResults a
 * list of label strings and a callback that builds the columns. The two are matched by position
 * alone, so the order of the labels and the order of the built columns must agree. The callback
 * runs only after the dialog is accepted, and the cells are written after it returns.
 */
#include "modules/regression/glm_save.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/saved_columns.h"
#include "kit/least_squares.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/module_save_results_dialog.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/glm_result.h"
#include "modules/regression/regression_framework.h"
#include "modules/regression/regression_reports.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"

namespace briskel {
namespace {

namespace mf = modframework;

constexpr double kSaveMissing = records::kMissing;

} // namespace

std::array<std::vector<double>, kSavedItemCount> GlmSavedValues(const records::CProcDoc& record)
{
    RegressionRows rows;
    if (RegressionRowsOf(record, rows))
        return SavedRowValues(rows);
    // Without rows to read, the caller still gets twelve columns of the usual length, filled with
    // missing. The max keeps a negative row count from turning into a huge size when it is cast.
    std::array<std::vector<double>, kSavedItemCount> saved;
    for (auto& column : saved)
        column.assign(static_cast<std::size_t>(std::max(record.rowsAtSetup, 0)), kSaveMissing);
    return saved;
}

std::vector<double> GlmSavedResiduals(const records::CProcDoc& record, bool studentized)
{
    RegressionRows rows;
    if (RegressionRowsOf(record, rows))
        return SavedResiduals(rows, studentized);
    return std::vector<double>(static_cast<std::size_t>(std::max(record.rowsAtSetup, 0)), kSaveMissing);
}

std::vector<double> GlmSavedCoefficients(const records::CProcDoc& record)
{
    const int shown = record.optionBlock1[kOptResponseShown];
    const GlmResponseResult result = LoadResponseResult(record, shown);
    const int p = record.optionBlock1[kOptColumnCount];
    const std::vector<std::int32_t>* aliased = record.columnTable[kBAliased].flags();
    std::vector<double> coefficients(static_cast<std::size_t>(std::max(p, 0)), kSaveMissing);
    for (int column = 0; column < p; ++column) {
        const auto k = static_cast<std::size_t>(column);
        // A flag list that is absent or shorter than p counts the column as not aliased. An
        // aliased column keeps the missing value set above, so later coefficients stay in their
        // own rows.
        const bool isAliased = aliased && k < aliased->size() && (*aliased)[k] != 0;
        if (!isAliased)
            coefficients[k] = GlmResponseResult::at(result.coefficients, column);
    }
    return coefficients;
}

std::vector<std::string> SavedCells(const std::vector<double>& values)
{
    const orvan::NumericProfile& profile = mf::moduleContext().numericProfile();
    std::vector<std::string> cells;
    cells.reserve(values.size());
    for (const double v : values)
        cells.push_back(orvan::SavedValueText(v, profile));
    return cells;
}

std::vector<SavedColumnCells> RegressionSavedColumns(const RegressionSaved& saved)
{
    std::vector<SavedColumnCells> columns;
    for (const std::vector<double>& values : saved.values)
        columns.push_back({SavedCells(values)});
    // The coefficients go last because the labels in kGlmSavedResults end with them. The text
    // width stays 0, which marks the column as numbers.
    columns.push_back({SavedCells(saved.coefficients)});
    return columns;
}

void RunModuleSaveResults(const records::CProcDoc& record, std::span<const int> labels,
                          const std::function<std::vector<SavedColumnCells>()>& columns)
{
    orvan::SheetAccess& sheet = mf::moduleContext().sheet();
    // The sheet's cells must be loaded before values go into them.
    sheet.load();
    mf::CSaveResultsDialog dialog;
    dialog.count = static_cast<int>(std::min<std::size_t>(labels.size(), mf::kMaxSavedResults));
    dialog.procedure = record.procCode;
    dialog.helpContext = SaveResultsHelpContext(record.procCode);
    for (int k = 0; k < dialog.count; ++k) {
        const int label = labels[static_cast<std::size_t>(k)];
        dialog.labels[static_cast<std::size_t>(k)] = mf::LoadResString(label);
        dialog.targets[static_cast<std::size_t>(k)] = mf::LoadResString(label + 1);
    }
    if (dialog.doModal() != platform::kIdOk)
        return;
    // Every value is computed before the first cell is written.
    const std::vector<SavedColumnCells> made = columns();
    const platform::WaitCursor wait;
    // The callback may return fewer columns than there are labels, so the position is checked
    // against what was made before the tick in the dialog is read.
    const auto chosen = [&](int k) {
        return static_cast<std::size_t>(k) < made.size() && dialog.selected[static_cast<std::size_t>(k)] != 0;
    };
    // Text columns get their type and width in a pass of their own, before beginWriting, so that
    // no column is retyped between the writes.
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

void SaveGlmResults(records::CProcDoc& record, int /*slot*/)
{
    // The lambda may hold the record by reference because RunModuleSaveResults calls it before it
    // returns.
    RunModuleSaveResults(record, kGlmSavedResults, [&record] {
        return RegressionSavedColumns({GlmSavedValues(record), GlmSavedCoefficients(record)});
    });
}

} // namespace briskel
