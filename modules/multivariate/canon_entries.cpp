// Canonical Correlations as the program runs it: its descriptor (items and their builders, the
// item with options, the defaults of its option words, Save Results, its declared input) and
// the bodies of its entries, which ORVAN_ANALYSIS_ENTRIES exports as CanonDialog,
// CanonSetup, CanonBegin, CanonBeginAgain, CanonItem, CanonOpts and CanonVsave.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "commentary/notarin.h"
#include "kit/analysis_begin.h"
#include "kit/dialog_support.h"
#include "kit/module_entries.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/multivariate/canon_analysis.h"
#include "modules/multivariate/multv_dialogs.h"
#include "modules/multivariate/multv_entries.h"
#include "modules/multivariate/multv_interpret.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/canon_layout.h"
#include "records/entry_points.h"
#include "records/export.h"
#include "records/pane_view.h"
#include "resources/NORBEX/norbex_ids.h"

namespace polmare {

namespace ids = resource_ids::norbex;

extern const orvan::AnalysisDescriptor kCanonAnalysis;

namespace {

namespace mf = modframework;
namespace multv = records::multv;
namespace cn = records::canon;

void compute(records::CProcDoc& record)
{
    ComputeCanon(record);
    record.tabularOptionsMask = orvan::tabularOptionsMask(kCanonAnalysis);
    record.graphicalOptionsMask = orvan::graphicalOptionsMask(kCanonAnalysis);
}

void computeSlot(int slot, int /*newInput*/)
{
    if (records::CProcDoc* record = mf::recordOf(slot))
        compute(*record);
}

int canonDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                records::DataSheetView* /*sheetView*/, int redo, int /*variant*/)
{
    return RunInputDialog(slot, casebook, redo, InputDialogKind::TwoSets, 0, kCanonAnalysis);
}

// The fields go where the descriptor declares them; the title buffer holds what the program
// places after the window title (the point labels, both sets as one list, the selection), so
// that it agrees with them.
void canonSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer, int redo,
                int /*variant*/)
{
    const DialogTexts& texts = dialogTexts();
    std::string bothSets;
    for (const std::string* list : {&texts.firstList, &texts.secondList})
        for (const std::string& line : orvan::VariableListLines(*list))
            bothSets += line + "\r\n";
    SetUpDeclaredAnalysis(kCanonAnalysis, slot, record, frame, titleBuffer, redo,
                          {texts.labels, bothSets, texts.selection});
}

int canonBegin(int slot, int /*unused*/, int newInput)
{
    return mf::BeginDeclared(kCanonAnalysis, slot, newInput);
}

void canonBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, records::COrvanDoc* casebook,
                     records::DataSheetDocument* /*sheetDoc*/, records::DataSheetView* /*sheetView*/, int /*variant*/)
{
    mf::BeginDeclaredAgain(kCanonAnalysis, slot, record, frame, casebook);
}

std::string dataTableText(records::CProcDoc& record)
{
    return CanonDataTableText(record, notarin::GetPageWidth());
}

int canonOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !RefuseOptionsAfterError(*record, item))
        return 0;
    if (item != cn::kVariablesPlotItem) {
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 0;
    }
    CCanonPlotOptionsDialog dialog;
    auto& pair = record->optionBlock1[cn::kOptPlottedPair];
    dialog.bound = std::max<int>(record->optionBlock1[cn::kOptSecondCount], 1);
    dialog.pair = std::clamp<int>(pair + 1, 1, dialog.bound);
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    pair = dialog.pair - 1;
    MarkCasebookModified();
    orvan::BuildModuleItem(kCanonAnalysis, view, slot, item, mf::moduleContext().currentGraph());
    return 1;
}

void canonSave(int slot)
{
    if (records::CProcDoc* record = mf::recordOf(slot); record && record->errorMessageId == 0)
        SaveCanonResults(*record);
}

constexpr orvan::PaneBuilder kCanonBuilders[] = {
    TextPane<CanonSummaryText>, TextPane<dataTableText>, nullptr, nullptr, nullptr, nullptr, nullptr,
    BuildCanonVariablesPlot,
};
constexpr int kCanonItemsWithOptions[] = {cn::kVariablesPlotItem};
constexpr orvan::OptionWordDefault kCanonWordDefaults[] = {{cn::kOptPlottedPair, 0}};
constexpr int kCanonSavedResults[] = {cn::kSavedFirstCoefficients, cn::kSavedSecondCoefficients,
                                      cn::kSavedFirstVariables, cn::kSavedSecondVariables};

// Field 1 the first set, field 2 the second (one list after the other in the variable table,
// counted in A1 and A2), field 3 the point labels (table B's entry 11), field 4 the selection.
constexpr orvan::AnalysisField kCanonFields[] = {
    {.table = orvan::InputTable::Variables,
     .list = true,
     .values = orvan::InputValues::Numbers,
     .countWord = cn::kOptFirstCount,
     .control = cn::kFirstSetControl},
    {.table = orvan::InputTable::Variables,
     .list = true,
     .values = orvan::InputValues::Numbers,
     .countWord = cn::kOptSecondCount,
     .control = cn::kSecondSetControl},
    {.table = orvan::InputTable::Columns,
     .entry = multv::kLabelEntry,
     .values = orvan::InputValues::Text,
     .optional = true,
     .control = cn::kLabelControl},
    {.table = orvan::InputTable::Selection, .optional = true, .control = cn::kSelectionControl},
};

constexpr orvan::ModuleEntrySet kCanonEntries{
    .dialog = canonDialog,
    .setup = canonSetup,
    .begin = canonBegin,
    .beginAgain = canonBeginAgain,
    .enterPane = modframework::SetCurrentGraphRecord,
};

} // namespace

const orvan::AnalysisDescriptor kCanonAnalysis{
    .name = "Canon",
    .procCode = cn::kCanonProcCode,
    .menuCommand = cn::kCanonCommand,
    .textItems = cn::kCanonTextItems,
    .graphItems = cn::kCanonGraphItems,
    .builders = kCanonBuilders,
    .itemsWithOptions = kCanonItemsWithOptions,
    .lastOptionWord = cn::kOptLastOption,
    .wordDefaults = kCanonWordDefaults,
    .saveResultsLabels = kCanonSavedResults,
    .input = {.dialog = multv::kTwoSetDialog,
              .help = multv::kTwoSetInputHelp,
              .fields = kCanonFields,
              .columnCount = cn::kCanonColumnCount},
    .steps = {.compute = computeSlot},
    .opts = canonOptions,
    .vsave = canonSave,
    .commentary = {BuildCanonInterpretation},
    .module = &kCanonEntries,
};

} // namespace polmare

ORVAN_ANALYSIS_ENTRIES(Canon, polmare::kCanonAnalysis, DialogM, Setup, Begin, BeginAgain, Item, Opts, Vsave);
