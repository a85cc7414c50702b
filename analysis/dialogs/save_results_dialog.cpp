/*
 * Shows the offered results as rows with a check box and a target name, and on OK turns the ticked
 * rows into sheet columns. The ticked rows are packed into a list for PrepareSavedColumns, and its
 * answer is spread back to the original row indexes. The dialog ends with OK only after the
 * columns were prepared, so the caller can then read m_targetColumns by row.
 */
#include "analysis/dialogs/save_results_dialog.h"

#include <algorithm>

#include "analysis/dialogs/program_dialog_support.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/warnings.h"
#include "kit/saved_columns.h"
#include "platform/message_box.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;


}  // namespace

int saveResultsHelpContext(int code)
{
    const AnalysisDescriptor* analysis = findAnalysis(code);
    return analysis ? analysis->help.saveResults : 0;
}

CSaveResultsDialog::CSaveResultsDialog() : Dialog(programDialogResources(), ids::kSaveResultsDialog) {}

int CSaveResultsDialog::offered() const
{
    // Keeps the loops inside the arrays whatever the caller set: 0 becomes 1, and 20 becomes 12.
    return std::clamp(m_nItems, 1, kMaxSavedResults);
}

void CSaveResultsDialog::doDataExchange(platform::DataExchange& dx)
{
    ExchangeSavedResultRows(dx, m_bSave, m_strTarget);
}

bool CSaveResultsDialog::onInitDialog()
{
    if (const int context = saveResultsHelpContext(m_nProcCode)) {
        setHelpContext(context);
        SetApplicationHelpContext(context);
    }
    Dialog::onInitDialog();
    LabelSavedResultRows(*this, m_strLabel, offered());
    return true;
}

void CSaveResultsDialog::onOK()
{
    // A failed exchange leaves the dialog open with nothing prepared.
    if (!updateData(true))
        return;
    std::vector<int> offeredResults;
    std::vector<ChosenResult> chosen;
    for (int i = 0; i < offered(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (!m_bSave[index])
            continue;
        // Keeps the row of each packed entry: with rows 0 and 3 ticked, chosen[1] belongs to row
        // 3.
        offeredResults.push_back(i);
        chosen.push_back({m_strTarget[index], std::max(0, m_nColumnCount[index])});
    }
    const auto columns = PrepareSavedColumns(programContext(), chosen);
    if (!columns)
        return;
    // Cleared only once the preparation has succeeded; rows that were not chosen end with an empty
    // list.
    for (auto& list : m_targetColumns)
        list.clear();
    for (std::size_t k = 0; k < offeredResults.size(); ++k) {
        const auto index = static_cast<std::size_t>(offeredResults[k]);
        m_strTarget[index] = chosen[k].target;
        m_targetColumns[index] = (*columns)[k];
        if (!m_targetColumns[index].empty())
            m_nTargetColumn[index] = m_targetColumns[index].front();
    }
    SetApplicationHelpContext(0);
    endDialog(platform::kIdOk);
}

void CSaveResultsDialog::onCancel()
{
    SetApplicationHelpContext(0);
    Dialog::onCancel();
}

void CSaveResultsDialog::onHelp()
{
    ShowDialogHelp(saveResultsHelpContext(m_nProcCode));
}

}  // namespace orvan
