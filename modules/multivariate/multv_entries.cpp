/*
 * Carries an analysis from its input dialog to its stored panes. An accepted dialog leaves its
 * texts in one static DialogTexts and the set-up functions read them from there, so a set-up has
 * to run before another dialog is accepted. The set-ups file the record under its slot, and the
 * pane functions find it again by that slot. Plot options are copied from the record's option
 * words into a dialog and written back only on OK.
 */
#include "modules/multivariate/multv_entries.h"

#include <algorithm>
#include <cstdint>

#include "commentary/notarin.h"
#include "kit/analysis_begin.h"
#include "kit/analysis_descriptor.h"
#include "kit/analysis_input.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/variables.h"
#include "modules/multivariate/multv_dialogs.h"
#include "modules/multivariate/multv_utilities.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "records/multivariate_layout.h"
#include "records/pane_view.h"
#include "resources/NORBEX/norbex_ids.h"

namespace polmare {
namespace {

namespace ids = resource_ids::norbex;

namespace mf = modframework;

// The window title, then the texts the program places after it, each ended by a NUL but the
// last.
std::string setupStrings(const orvan::AnalysisDescriptor& analysis, std::initializer_list<std::string> placed)
{
    // The analysis' code doubles as the string id of its title. An empty text still gets its NUL,
    // so the later ones keep their position: title T with "a", "" and "b" gives T, NUL, a, NUL,
    // NUL, b.
    std::string buffer = mf::LoadResString(analysis.procCode);
    for (const std::string& text : placed) {
        buffer.push_back('\0');
        buffer += text;
    }
    return buffer;
}

} // namespace

DialogTexts& dialogTexts()
{
    static DialogTexts texts;
    return texts;
}

int RunInputDialog(int slot, records::COrvanDoc* casebook, int redo, InputDialogKind kind, int variant,
                   const orvan::AnalysisDescriptor& analysis)
{
    mf::SetCasebook(casebook);
    CMultvInputDlg dialog(kind, variant);
    // A redo whose slot has no record opens the dialog as constructed. The copy stops at the
    // shorter of the two lists, so neither is overrun.
    if (records::CProcDoc* record = redo ? mf::recordOf(slot) : nullptr) {
        const std::vector<std::string> fields = orvan::InputFieldTexts(*record, orvan::inputOf(analysis));
        std::copy_n(fields.begin(), std::min(fields.size(), dialog.texts.size()), dialog.texts.begin());
    }
    // Cancel leaves before the shared texts are touched, so those of the last accepted dialog
    // stay.
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    DialogTexts& texts = dialogTexts();
    // The variables dialog has no second list, so its labels and selection sit one field earlier,
    // at 1 and 2 instead of 2 and 3. The indexes are not checked: `texts` must hold three entries
    // here and four for the other kinds.
    if (kind == InputDialogKind::Variables)
        texts = {dialog.texts[0], {}, dialog.texts[1], dialog.texts[2], dialog.texts};
    else
        texts = {dialog.texts[0], dialog.texts[1], dialog.texts[2], dialog.texts[3], dialog.texts};
    return 1;
}

int RunVariablesDialog(int slot, records::COrvanDoc* casebook, int redo, int variant,
                       const orvan::AnalysisDescriptor& analysis)
{
    return RunInputDialog(slot, casebook, redo, InputDialogKind::Variables, variant, analysis);
}

bool SetUpComponentsAnalysis(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                             std::string& titleBuffer, int redo, const orvan::AnalysisDescriptor& analysis,
                             int columnCount)
{
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return false;
    mf::fileRecord(slot, record, frame);
    record->slot = slot;
    record->procCode = analysis.procCode;
    if (records::COrvanDoc* casebook = mf::moduleContext().currentCasebook()) {
        orvan::TakeLaunchValues(*record, *casebook);
        casebook->launchCommand[static_cast<std::size_t>(slot)] = analysis.menuCommand;
        // A redo keeps the counts the record already has. The high-water mark moves only when this
        // slot is the one it names: mark 3 with slot 3 becomes 4, while slot 1 leaves it at 3.
        if (!redo) {
            record->tabularItemCount = casebook->defaultTabularItems;
            record->graphicalItemCount = casebook->defaultGraphicalItems;
            record->columnCount = columnCount;
            if (casebook->slotHighWater == slot)
                ++casebook->slotHighWater;
        }
    }
    MarkCasebookModified();
    const DialogTexts& texts = dialogTexts();
    // Gets the slot and not the record, hence its place after fileRecord.
    CountFirstTableLines(slot, texts.firstList);
    titleBuffer = setupStrings(analysis, {texts.labels, texts.firstList, texts.selection});
    return true;
}

bool SetUpDeclaredAnalysis(const orvan::AnalysisDescriptor& analysis, int slot, records::CProcDoc* record,
                           records::AnalysisFrame* frame, std::string& titleBuffer, int redo,
                           std::initializer_list<std::string> placed)
{
    // On failure the title buffer is left as the caller passed it.
    if (!mf::SetUpDeclaredInput(analysis, slot, record, frame, dialogTexts().fields, redo))
        return false;
    titleBuffer = setupStrings(analysis, placed);
    return true;
}

int StoreTextPane(records::PaneView* view, int slot, int item, std::string (*text)(records::CProcDoc&))
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !view)
        return 0;
    // The text function takes the record by non-const reference and runs first, so an error id it
    // sets is already in place when WithInterpretation decides about the paragraphs.
    return mf::StorePaneText(view, slot, item, WithInterpretation(*record, item, text(*record))) ? 1 : 0;
}

void BeginAnalysisAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                        records::COrvanDoc* casebook, const orvan::AnalysisDescriptor& analysis)
{
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    mf::fileRecord(slot, record, frame);
    mf::SetCasebook(casebook);
    // The qualified name picks the framework's function of the same name. It gets only the slot,
    // so the record and the Casebook must be in place before it runs.
    orvan::BeginAnalysisAgain(mf::moduleContext(), analysis, slot);
}

bool RefuseOptionsAfterError(const records::CProcDoc& record, int item)
{
    // With no error every item passes; with another error only item 1 does; with kInputNotInFile
    // not even item 1.
    return record.errorMessageId != ids::kInputNotInFile && (record.errorMessageId == 0 || item == 1);
}

int RunPlotOptions(records::CProcDoc& record, int kind, int firstWord, int axes, int factor)
{
    // Returns a reference, so assigning through it writes into the record.
    auto word = [&](int index) -> std::int32_t& { return record.optionBlock1[static_cast<std::size_t>(index)]; };
    if (axes == 0) {
        CScreePlotOptionsDialog dialog(factor);
        dialog.choice = word(firstWord);
        if (dialog.doModal() != platform::kIdOk)
            return 0;
        word(firstWord) = dialog.choice;
    } else {
        CComponentAxesDialog dialog(kind, axes);
        // The bound is held at 1 or more, so the range from 1 to the bound is not empty when
        // nothing was kept.
        dialog.bound = std::max<int>(word(records::multv::kKeptWord), 1);
        // Stored words 0 and 1 appear as components 1 and 2; the loop after OK subtracts the 1
        // again.
        for (int a = 0; a < axes; ++a)
            dialog.axis[static_cast<std::size_t>(a)] = word(firstWord + a) + 1;
        if (dialog.doModal() != platform::kIdOk)
            return 0;
        for (int a = 0; a < axes; ++a)
            word(firstWord + a) = dialog.axis[static_cast<std::size_t>(a)] - 1;
    }
    MarkCasebookModified();
    return 1;
}

int RunItemPlotOptions(records::CProcDoc& record, int item, std::span<const PlotOptions> plots, int factor)
{
    for (const PlotOptions& plot : plots)
        if (plot.item == item)
            return RunPlotOptions(record, plot.kind, plot.firstWord, plot.axes, factor);
    return -1;
}

void MarkCasebookModified()
{
    if (records::COrvanDoc* casebook = mf::moduleContext().currentCasebook())
        casebook->SetModifiedFlag(true);
}

void MarkDirty(records::CProcDoc& record, int first, int last)
{
    // Items count from 1 and the flags from 0: first 2 and last 4 set flags 1 to 3. Both ends are
    // included, and a first above last sets nothing.
    for (int item = first; item <= last; ++item)
        record.itemDirty[static_cast<std::size_t>(item - 1)] = 1;
}

std::string WithInterpretation(records::CProcDoc& record, int item, std::string text)
{
    if (record.errorMessageId != 0)
        return text;
    text += mf::moduleContext().paragraphs(record, item);
    return text;
}

void AskCommentator(records::CProcDoc& record, int item, std::string& buffer)
{
    notarin::Interpret(&record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 0);
}

} // namespace polmare
