/*
 * Takes the analyses of life data through their common steps, while a LifeAnalysisShell supplies
 * what differs between them. LifeDialog collects the field texts and parks them in a static array,
 * LifeSetup carries them from there into the record, and LifeBegin loads the variables and
 * computes. LifeBeginAgain files an existing record, checks that its variables are still present
 * and then goes through LifeBegin. LifeRedoItem1 and AfterOptions compute again from the data
 * already loaded. The slot's CProcDoc is the state they share: it holds the input, the error id
 * and the marks of items to be redrawn.
 */
#include "modules/basic3/life_entries.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include "kit/module_entries.h"
#include "kit/option_binding.h"
#include "modules/basic3/tervale_dialogs.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/variables.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "resources/MARLOCK/marlock_ids.h"

namespace ids = resource_ids::marlock;

namespace tervale {
namespace {

namespace mf = modframework;

// The entries of table A that the input fills: data, censoring and group.
constexpr int kInputEntries[] = {0, 1, 2};
// The hand-over array has four places and LifeSetup addresses them by position, so both field
// tables must keep four fields.
static_assert(std::size(kLifeDataFields) == 4 && std::size(kIntervalsFields) == 4);

// A column that did not load: the loading's reason where it gave one (values too large),
// otherwise that the input is not in the data.
void keepLoadingReason(records::CProcDoc& record)
{
    // Zero means that no reason has been recorded, so an id set by the loading is kept.
    if (record.errorMessageId == 0)
        record.errorMessageId = ids::kInputNotInFile;
}

// What an accepted input dialog hands to the set-up that follows: data, censoring, group and
// selection. They keep their last values between analyses.
std::array<std::string, 4>& handedFields()
{
    // One array serves all the shells. LifeSetup therefore has to run before another dialog is
    // accepted, or it would read that dialog's texts.
    static std::array<std::string, 4> fields;
    return fields;
}

void markDirty(records::CProcDoc& record, int first)
{
    // Items are numbered from 1 and their marks from 0.
    for (int item = first; item <= records::kItemCount; ++item)
        record.itemDirty[static_cast<std::size_t>(item - 1)] = 1;
}

void markCasebookModified()
{
    if (records::COrvanDoc* casebook = mf::moduleContext().currentCasebook())
        casebook->SetModifiedFlag(true);
}

void compute(const LifeAnalysisShell& shell, records::CProcDoc& record)
{
    const platform::WaitCursor wait;
    shell.compute(record);
}

// The listed column entries, one line each: the failure columns, then the censored ones.
std::string listedColumns(const records::CProcDoc& record, int first, int count)
{
    // The lines keep the table's order, which is what pairs a failure column with its censored
    // column when the lists are read back.
    std::string text;
    for (int k = first; k < first + count; ++k)
        text += record.columnTable[static_cast<std::size_t>(k)].expression + "\r\n";
    return text;
}

std::string withLineEnd(const std::string& text)
{
    // Without the line end the last name of one list would run into the first of the next: "A" and
    // "B" must join as two lines, not as "AB". An empty list stays empty, so it adds no blank
    // line.
    return text.empty() || text.ends_with("\r\n") ? text : text + "\r\n";
}

int listedCount(const records::CProcDoc& record)
{
    // Clamped because the count is used to index the column table.
    return std::clamp<int>(record.columnCount, 0, static_cast<int>(records::kColumnTableSize));
}

// A variable that cannot be loaded leaves the panes a message, not stale results.
bool loadInputs(const LifeAnalysisShell& shell, int slot, records::CProcDoc& record)
{
    if (shell.lists) {
        // The widths come first, then the listed columns, then the labels if a name was given.
        // Without a name the labels' old data is freed, so that an earlier analysis's labels are
        // not shown.
        std::vector<records::VariableEntry*> entries = {&record.variableTable[0]};
        for (int k = 0; k < listedCount(record); ++k)
            entries.push_back(&record.columnTable[static_cast<std::size_t>(k)]);
        if (!record.variableTable[1].expression.empty())
            entries.push_back(&record.variableTable[1]);
        else
            record.variableTable[1].freeData();
        // Stops at the first entry that fails; the ones after it are not loaded.
        for (records::VariableEntry* entry : entries)
            if (!mf::LoadVariable(slot, *entry)) {
                keepLoadingReason(record);
                return false;
            }
        return true;
    }
    for (int entry : kInputEntries) {
        records::VariableEntry& variable = record.variableTable[static_cast<std::size_t>(entry)];
        // Only the data entry is required. Censoring or group left blank drops its old values and
        // does not count as a failure.
        if (entry != kInputEntries[0] && variable.expression.empty()) {
            variable.freeData();
            continue;
        }
        if (!mf::LoadVariable(slot, variable)) {
            keepLoadingReason(record);
            return false;
        }
    }
    return true;
}

} // namespace

// Returns 1 when the dialog was accepted and 0 when it was cancelled. On a redo the fields start
// from the texts in the slot's record; otherwise, or if the slot has no record, they are left as
// the dialog has them.
int LifeDialog(const LifeAnalysisShell& shell, int slot, records::COrvanDoc* casebook, int redo)
{
    mf::moduleContext().setCasebook(casebook);
    std::vector<std::string> texts;
    if (records::CProcDoc* record = redo ? mf::recordOf(slot) : nullptr) {
        texts = mf::DeclaredFieldTexts(*shell.descriptor, slot);
        // The two lists share table B's count: the failure columns are its first half.
        if (shell.lists && texts.size() > 2) {
            // Six listed columns give g = 3: columns 0 to 2 fill the second field and columns 3 to
            // 5 the third.
            const int g = listedCount(*record) / 2;
            texts[1] = listedColumns(*record, 0, g);
            texts[2] = listedColumns(*record, g, g);
        }
    }
    // Works for either dialog class; the smaller of the two sizes bounds each copy. A cancelled
    // dialog leaves the handed fields as they were.
    const auto run = [&](ColumnInputDialog& dialog) {
        std::copy_n(texts.begin(), std::min(texts.size(), dialog.texts.size()), dialog.texts.begin());
        if (dialog.doModal() != platform::kIdOk)
            return 0;
        std::copy_n(dialog.texts.begin(), std::min(dialog.texts.size(), handedFields().size()), handedFields().begin());
        return 1;
    };
    if (shell.lists) {
        CLifeTableIntervalsDlg dialog;
        return run(dialog);
    }
    CLifeInputDlg dialog(shell.inputDialog, shell.inputHelp);
    return run(dialog);
}

// Stores the accepted fields in the record and composes titleBuffer: the title, then each input
// string preceded by a zero character. If the set-up of the input fails, titleBuffer is left
// untouched.
void LifeSetup(const LifeAnalysisShell& shell, int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
               std::string& titleBuffer, int redo)
{
    const std::array<std::string, 4>& fields = handedFields();
    if (!mf::SetUpDeclaredInput(*shell.descriptor, slot, record, frame, fields, redo))
        return;
    titleBuffer = mf::LoadResString(shell.procCode) + " - " + fields[0];
    // The widths, the labels and both lists as one.
    const std::string lists = withLineEnd(fields[1]) + withLineEnd(fields[2]);
    // With lists the order differs from the dialog's: widths, labels, then the joined lists, so
    // the labels (field 3) move ahead of the columns.
    const std::vector<std::string> strings =
        shell.lists ? std::vector<std::string>{fields[0], fields[3], lists}
                    : std::vector<std::string>(fields.begin(), fields.end());
    for (const std::string& field : strings) {
        titleBuffer.push_back('\0');
        titleBuffer += field;
    }
    // The joined text is counted, not the failure list alone, because table B's count covers both
    // lists and is halved where they are told apart.
    if (shell.lists)
        mf::CountListLines(slot, lists);
}

int LifeBegin(const LifeAnalysisShell& shell, int slot)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // Cleared before the loading, since keepLoadingReason takes a value other than zero for the
    // reason of this very loading.
    record->errorMessageId = 0;
    record->sortedFlag = 0;
    record->tabularOptionsMask = orvan::tabularOptionsMask(*shell.descriptor);
    record->graphicalOptionsMask = orvan::graphicalOptionsMask(*shell.descriptor);
    mf::ReloadAuxVariables(slot);
    const bool loaded = loadInputs(shell, slot, *record);
    // Done even when the loading failed, so that the items are redrawn with the message in place
    // of earlier results.
    markDirty(*record, 1);
    // The flag lets an analysis be counted as open once, however often it begins again. It is set
    // even when there is no current Casebook.
    if (!record->countedOpen) {
        if (records::COrvanDoc* casebook = mf::moduleContext().currentCasebook())
            ++casebook->openAnalysisCount;
        record->countedOpen = 1;
    }
    if (!loaded)
        return 0;
    compute(shell, *record);
    return 1;
}

void LifeBeginAgain(const LifeAnalysisShell& shell, int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                    records::COrvanDoc* casebook)
{
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    // The record has to be filed first: LifeBegin looks it up by its slot.
    mf::fileRecord(slot, record, frame);
    mf::moduleContext().setCasebook(casebook);
    if (casebook) {
        // These values are set before the checks below and copied into the record after them. Keep
        // that order, so that the record gets the length flag as it stands once the checks are
        // done.
        casebook->launchCommand[static_cast<std::size_t>(slot)] = shell.command;
        casebook->launchSlot = slot;
        casebook->launchRows = mf::moduleContext().sheet().rowCount();
        casebook->launchLengthChanged = 0;
    }
    const auto& entries = record->variableTable;
    // The checks stop at the first variable that fails. In that case nothing is loaded or computed
    // and the record only receives the error id.
    bool present = mf::CheckVariableField(0, entries[0].expression, 0, 0) != 0;
    if (shell.lists) {
        for (int k = 0; k < listedCount(*record) && present; ++k)
            present = mf::CheckVariableField(0, record->columnTable[static_cast<std::size_t>(k)].expression, 0, 0) != 0;
        present = present && mf::CheckVariableField(0, entries[1].expression, 1, 1) != 0;
    } else {
        present = present && mf::CheckVariableField(0, entries[1].expression, 1, 0) &&
                  mf::CheckVariableField(0, entries[2].expression, 1, 1);
    }
    if (!present) {
        record->errorMessageId = ids::kInputNotInFile;
        return;
    }
    if (casebook) {
        record->rowsAtSetup = casebook->launchRows;
        record->lengthChangedAtSetup = casebook->launchLengthChanged;
    }
    // The return value is not needed, as a failed loading has already left its error id in the
    // record. The result block is cleared afterwards, so that nothing the computation put there
    // outlasts a change of length.
    LifeBegin(shell, slot);
    if (record->lengthChangedAtSetup)
        record->resultBlock.clear();
}

// Item 1 is built at once for the given view, while items from 2 on are only marked for redrawing.
// Returns 1 even when the slot has no record.
int LifeRedoItem1(const LifeAnalysisShell& shell, records::PaneView* view, int slot)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    compute(shell, *record);
    orvan::BuildModuleItem(*shell.descriptor, view, slot, 1, nullptr);
    markDirty(*record, 2);
    return 1;
}

void AfterOptions(const LifeAnalysisShell& shell, records::PaneView* view, int slot, int item, bool recompute)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return;
    markCasebookModified();
    // The old error id is cleared first, so that an error after this point comes from the new
    // options.
    if (recompute) {
        record->errorMessageId = 0;
        compute(shell, *record);
    }
    orvan::BuildModuleItem(*shell.descriptor, view, slot, item, mf::moduleContext().currentGraph());
    if (recompute) {
        // The marks must be set before the views are told to update, or the views would find their
        // items still current.
        markDirty(*record, 1);
        record->UpdateAllViews(nullptr, 0, nullptr);
    }
}

int StoreTextPane(std::string (*text)(records::CProcDoc&), records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !view)
        return 0;
    // Making the text can write to the record, as LifeIntervalsSummaryLines does with the total of
    // items, so it comes before the paragraphs, which are made from that same record.
    std::string pane = text(*record);
    if (record->errorMessageId == 0)
        pane += mf::moduleContext().paragraphs(*record, item);
    return mf::StorePaneText(view, slot, item, std::move(pane)) ? 1 : 0;
}

namespace {

template <class Dialog> bool editList(records::CProcDoc& record, int first)
{
    // The length is taken from the dialog's own array type, so the loops that fill and read it
    // cannot disagree with it. Value k belongs to option first + k.
    constexpr int kLength = static_cast<int>(std::tuple_size_v<decltype(Dialog::values)>);
    return orvan::RunDialog<Dialog>(
        [&](Dialog& dialog) {
            for (int k = 0; k < kLength; ++k)
                dialog.values[static_cast<std::size_t>(k)] = record.optionValue(first + k);
        },
        [&](const Dialog& dialog) {
            for (int k = 0; k < kLength; ++k)
                record.setOptionValue(first + k, dialog.values[static_cast<std::size_t>(k)]);
        });
}

} // namespace

bool EditFiveValues(records::CProcDoc& record, int first, bool criticalValues)
{
    return criticalValues ? editList<CCriticalValuesDlg>(record, first) : editList<CTailAreasDlg>(record, first);
}

void EnterPane(records::PaneGraphRecord* graph)
{
    mf::SetCurrentGraphRecord(graph);
}

} // namespace tervale
