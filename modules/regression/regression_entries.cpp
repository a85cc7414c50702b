/*
 * Carries an analysis through the steps between its dialog and its panes. At launch, row counts
 * and item counts pass from the current Casebook to the record; after a change, the fit is run
 * again and panes are either rebuilt at once or marked dirty for later. The module context
 * supplies both the current Casebook and the record of a slot, so the Casebook has to be set and
 * the record filed before steps that look them up. For Multiple Regression, the dialog step hands
 * its texts to the set-up step.
 */
#include "modules/regression/regression_entries.h"

#include <algorithm>
#include <cstdint>

#include "kit/module_entries.h"
#include "modules/framework/module_context.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regression_dialogs.h"
#include "modules/regression/regression_plots.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/glm_layout.h"

namespace briskel {

namespace mf = modframework;

// Items count from 1 and both ends are included; a first beyond last marks nothing. The range is
// not checked, so callers keep it within 1 to kItemCount.
void MarkItemsDirty(records::CProcDoc& record, int first, int last)
{
    for (int item = first; item <= last; ++item)
        record.itemDirty[static_cast<std::size_t>(item - 1)] = 1;
}

void MarkCasebookModified()
{
    if (records::COrvanDoc* casebook = mf::moduleContext().currentCasebook())
        casebook->SetModifiedFlag(true);
}

// Without a current Casebook the record is still filed and given its slot and code, but its row
// and item counts stay as they were.
bool FileSetupRecord(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, int procCode, int command,
                     int redo)
{
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return false;
    mf::fileRecord(slot, record, frame);
    records::COrvanDoc* casebook = mf::moduleContext().currentCasebook();
    if (casebook) {
        record->rowsAtSetup = casebook->launchRows;
        record->lengthChangedAtSetup = casebook->launchLengthChanged;
        casebook->launchCommand[static_cast<std::size_t>(slot)] = command;
    }
    record->slot = slot;
    record->procCode = procCode;
    // A redo keeps the item counts the record already has.
    if (!redo && casebook) {
        record->tabularItemCount = casebook->defaultTabularItems;
        record->graphicalItemCount = casebook->defaultGraphicalItems;
        // The mark moves only when the slot taken is the one it points at: slot 4 with the mark at
        // 4 makes it 5, while reusing slot 2 leaves it.
        if (casebook->slotHighWater == slot)
            ++casebook->slotHighWater;
    }
    MarkCasebookModified();
    return true;
}

// Empty strings keep their place, since the zeros alone separate: "a", "" and "b" become a, zero,
// zero, b.
std::string JoinSetupStrings(const std::vector<std::string>& strings)
{
    std::string buffer;
    for (std::size_t k = 0; k < strings.size(); ++k) {
        if (k > 0)
            buffer.push_back('\0');
        buffer += strings[k];
    }
    return buffer;
}

// Call it once per reading of the selection: it overwrites the values it returns, so a second call
// yields only ones. With four rows and a selection of 0, 1, 1 the result is 0, 1, 1, 1 and the
// selection becomes 1, 1, 1.
std::vector<double> TakeSelectionAsRowUse(records::CProcDoc& record)
{
    const auto rows = static_cast<std::size_t>(std::max(record.rowsAtSetup, 0));
    std::vector<double> use(rows, 1.0);
    if (std::vector<double>* selection = record.selectionEntry.numbers()) {
        for (std::size_t row = 0; row < rows && row < selection->size(); ++row) {
            use[row] = (*selection)[row];
            (*selection)[row] = 1.0;
        }
    }
    return use;
}

// The record's flag is set even without a Casebook, so a later call does not count the window
// either.
void CountOpenWindow(records::CProcDoc& record)
{
    if (record.countedOpen)
        return;
    if (records::COrvanDoc* casebook = mf::moduleContext().currentCasebook())
        ++casebook->openAnalysisCount;
    record.countedOpen = 1;
}

// The rows go into the Casebook, not the record; TakeLaunchRows copies them from there afterwards.
bool RefileRecord(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, records::COrvanDoc* casebook,
                  int command)
{
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return false;
    mf::fileRecord(slot, record, frame);
    mf::moduleContext().setCasebook(casebook);
    if (casebook) {
        casebook->launchCommand[static_cast<std::size_t>(slot)] = command;
        casebook->launchSlot = slot;
        casebook->launchRows = mf::moduleContext().sheet().rowCount();
        casebook->launchLengthChanged = 0;
    }
    return true;
}

void TakeLaunchRows(records::CProcDoc& record, const records::COrvanDoc* casebook)
{
    if (!casebook)
        return;
    record.rowsAtSetup = casebook->launchRows;
    record.lengthChangedAtSetup = casebook->launchLengthChanged;
}

// The count moves with the flag, so the two agree as long as they are reset together, as
// ExcludedRows does. A row out of range changes neither.
void ToggleExcludedRow(records::CProcDoc& record, int row, int countWord)
{
    std::vector<std::int32_t>* flags = record.exclusionEntry.flags();
    if (!flags || row < 1 || row > record.rowsAtSetup || static_cast<std::size_t>(row) > flags->size())
        return;
    std::int32_t& flag = (*flags)[static_cast<std::size_t>(row - 1)];
    flag = flag ? 0 : 1;
    record.optionBlock1[static_cast<std::size_t>(countWord)] += flag ? 1 : -1;
}

void ExcludeRowAndRefit(int slot, int row, int countWord, void (*compute)(int slot, int rebuild))
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return;
    ToggleExcludedRow(*record, row, countWord);
    // Cleared before the fit, so that an error set by compute remains.
    record->errorMessageId = 0;
    compute(slot, 0);
    MarkItemsDirty(*record, 1, records::kItemCount);
}

void RefitAndRebuildItem1(const orvan::AnalysisDescriptor& analysis, records::PaneView* view, int slot,
                          void (*compute)(int slot, int rebuild))
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return;
    {
        // The block ends the wait cursor with the fit, before the pane is built.
        const platform::WaitCursor wait;
        compute(slot, 0);
    }
    orvan::BuildModuleItem(analysis, view, slot, 1, nullptr);
    MarkItemsDirty(*record, 2, records::kItemCount);
}

// The item itself is left unmarked: with panes 3, 5 and 7 sharing and item 5 edited, 3 and 7 are
// marked.
bool MarkSharingItemsDirty(records::CProcDoc& record, int item, std::initializer_list<int> sharing)
{
    if (std::find(sharing.begin(), sharing.end(), item) == sharing.end())
        return false;
    for (int other : sharing)
        if (other != item)
            MarkItemsDirty(record, other, other);
    return true;
}

int RebuildAfterOptions(const orvan::AnalysisDescriptor& analysis, records::CProcDoc& record, records::PaneView* view,
                        int slot, int item, int (*compute)(int slot, int rebuild))
{
    MarkCasebookModified();
    record.errorMessageId = 0;
    if (item == 1) {
        const platform::WaitCursor wait;
        compute(slot, 0);
    }
    // Has to follow the fit, so that item 1 shows the new results.
    orvan::BuildModuleItem(analysis, view, slot, item, mf::moduleContext().currentGraph());
    if (item == 1) {
        MarkItemsDirty(record, 2, records::kItemCount);
        record.UpdateAllViews(nullptr, 0, nullptr);
    }
    return 1;
}

// The handed texts change only after OK; a cancelled dialog leaves the earlier ones.
int RunMultipleRegressionDialog(const orvan::AnalysisDescriptor& analysis, const MultipleRegressionShape& shape,
                                int slot, records::COrvanDoc* casebook, int redo, std::vector<std::string>& handed)
{
    mf::moduleContext().setCasebook(casebook);
    CMultipleRegressionDlg input(shape, analysis.input.help);
    if (redo && mf::recordOf(slot))
        FillDeclaredTexts(analysis, slot, input.texts);
    if (input.doModal() != platform::kIdOk)
        return 0;
    handed.assign(input.texts.begin(), input.texts.end());
    return 1;
}

// The fields come by value, so the texts handed over by the dialog stay as typed.
void SetUpMultipleRegression(const orvan::AnalysisDescriptor& analysis, std::vector<std::string> fields, int slot,
                             records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                             int redo)
{
    using Dlg = CMultipleRegressionDlg;
    // Guarantees that every Field index below exists; a field not handed over is empty.
    fields.resize(Dlg::kFieldCount);
    std::string independents;
    // Blank lines and outer blanks go, and each name ends in CR LF: "x1", a blank line and " x2"
    // become "x1" and "x2", one per line.
    for (const std::string& line : textLines(fields[Dlg::kIndependents]))
        independents += line + "\r\n";
    fields[Dlg::kIndependents] = independents;
    const std::string& dependent = fields[Dlg::kDependent];
    // The order here differs from the Field order: title, dependent, weights, independents,
    // selection.
    titleBuffer = JoinSetupStrings({mf::LoadResString(analysis.procCode) + " - " + dependent, dependent,
                                    fields[Dlg::kWeights], independents, fields[Dlg::kSelection]});
    mf::SetUpDeclaredInput(analysis, slot, record, frame, fields, redo);
}

} // namespace briskel
