/*
 * Lets the user tick results and name their target columns, then has the kit prepare those
 * columns. Opening fills the row labels; OK reads the controls into the members, packs the ticked
 * rows into a short list for the kit and spreads its answer back over the members indexed by row.
 * The application's help context is set on opening and goes back to 0 on either way out.
 */
#include "modules/framework/module_save_results_dialog.h"

#include <algorithm>

#include "kit/dialog_support.h"
#include "kit/saved_columns.h"
#include "modules/framework/module_context.h"
#include "platform/message_box.h"

namespace modframework {

std::vector<std::string> SavedColumnNames(const std::string& target, int count)
{
    return orvan::NumberedColumnNames(target, count);
}

CSaveResultsDialog::CSaveResultsDialog() : Dialog(moduleResources(), resource_ids::analysis::kSaveResultsDialog) {}

int CSaveResultsDialog::offered() const
{
    return std::clamp(count, 1, kMaxSavedResults);
}

void CSaveResultsDialog::doDataExchange(platform::DataExchange& dx)
{
    orvan::ExchangeSavedResultRows(dx, selected, targets);
}

bool CSaveResultsDialog::onInitDialog()
{
    if (helpContext != 0) {
        moduleContext().setHelpContext(helpContext);
        setHelpContext(helpContext);
    }
    Dialog::onInitDialog();
    orvan::LabelSavedResultRows(*this, labels, offered());
    return true;
}

void CSaveResultsDialog::onOK()
{
    if (!updateData(true))
        return;
    // The kit sees only ticked rows, so results remembers where each came from: with rows 0 and 3
    // ticked, entry 1 of chosen and of prepared belongs to row 3.
    std::vector<std::size_t> results;
    std::vector<orvan::ChosenResult> chosen;
    for (std::size_t r = 0; r < static_cast<std::size_t>(offered()); ++r)
        if (selected[r]) {
            results.push_back(r);
            chosen.push_back({targets[r], std::max(0, columnCounts[r])});
        }
    const auto prepared = orvan::PrepareSavedColumns(moduleContext(), chosen);
    // Without prepared columns the dialog stays open, and the output members keep their earlier
    // contents.
    if (!prepared)
        return;
    for (auto& list : allColumns)
        list.clear();
    for (std::size_t k = 0; k < results.size(); ++k) {
        const std::size_t r = results[k];
        targets[r] = chosen[k].target;
        allColumns[r] = (*prepared)[k];
        if (!allColumns[r].empty())
            columns[r] = allColumns[r].front();
    }
    moduleContext().setHelpContext(0);
    endDialog(platform::kIdOk);
}

void CSaveResultsDialog::onCancel()
{
    moduleContext().setHelpContext(0);
    Dialog::onCancel();
}

void CSaveResultsDialog::onHelp()
{
    orvan::ShowDialogHelp(moduleContext(), helpContext);
}

} // namespace modframework
