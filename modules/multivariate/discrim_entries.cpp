// Discriminant Analysis as the program runs it: its descriptor (items and their builders, the
// items with options, the defaults of its option words and values, Save Results, its declared
// input) and the bodies of its entries, which ORVAN_ANALYSIS_ENTRIES exports as
// DiscrimDialog, DiscrimSetup, DiscrimBegin, DiscrimBeginAgain, DiscrimItem, DiscrimOpts
// (handing back the prior-probability column's text), DiscrimRedoItem1 and DiscrimVsave.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commentary/notarin.h"
#include "kit/analysis_begin.h"
#include "kit/analysis_context.h"
#include "kit/dialog_support.h"
#include "kit/listing_text.h"
#include "kit/module_entries.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/variables.h"
#include "modules/multivariate/discrim_analysis.h"
#include "modules/multivariate/multv_dialogs.h"
#include "modules/multivariate/multv_entries.h"
#include "modules/multivariate/multv_interpret.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/cluster_layout.h"
#include "records/discrim_layout.h"
#include "records/entry_points.h"
#include "records/export.h"
#include "records/pane_view.h"
#include "resources/NORBEX/norbex_ids.h"

namespace polmare {

namespace ids = resource_ids::norbex;

extern const orvan::AnalysisDescriptor kDiscrimAnalysis;

namespace {

namespace mf = modframework;
namespace multv = records::multv;
namespace dc = records::discrim;

// The kind of the axes dialog that serves the functions plot.
constexpr int kFunctionsKind = 5;

std::int32_t& word(records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

// The prior-probability column the classification options named last, for the options entry
// to hand back.
std::string& chosenPriorColumn()
{
    static std::string text;
    return text;
}

void compute(records::CProcDoc& record)
{
    ComputeDiscrim(record);
    record.tabularOptionsMask = orvan::tabularOptionsMask(kDiscrimAnalysis);
    record.graphicalOptionsMask = orvan::graphicalOptionsMask(kDiscrimAnalysis);
}

void computeSlot(int slot, int /*newInput*/)
{
    if (records::CProcDoc* record = mf::recordOf(slot))
        compute(*record);
}

// The prior-probability column is read with the inputs when the priors come from it; one that
// cannot be read leaves no values, which the computation refuses (1127).
bool loadPriorColumn(orvan::AnalysisContext& /*context*/, records::CProcDoc& record, int /*newInput*/)
{
    records::VariableEntry& column = record.variableTable[dc::kPriorColumnEntry];
    if (word(record, dc::kOptPriors) != 2 || column.expression.empty() ||
        !mf::CheckVariableField(0, column.expression, 0, 0) || !mf::LoadVariable(record.slot, column))
        column.freeData();
    return true;
}

int discrimDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                  records::DataSheetView* /*sheetView*/, int redo, int /*variant*/)
{
    return RunInputDialog(slot, casebook, redo, InputDialogKind::Classification, 0, kDiscrimAnalysis);
}

// The fields go where the descriptor declares them; the title buffer holds what the program
// places after the window title (the factor, the point labels, the variables, the selection),
// so that it agrees with them.
void discrimSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                  int redo, int /*variant*/)
{
    const DialogTexts& texts = dialogTexts();
    SetUpDeclaredAnalysis(kDiscrimAnalysis, slot, record, frame, titleBuffer, redo,
                          {texts.firstList, texts.labels, texts.secondList, texts.selection});
}

int discrimBegin(int slot, int /*unused*/, int newInput)
{
    return mf::BeginDeclared(kDiscrimAnalysis, slot, newInput);
}

void discrimBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                       records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                       records::DataSheetView* /*sheetView*/, int /*variant*/)
{
    mf::BeginDeclaredAgain(kDiscrimAnalysis, slot, record, frame, casebook);
}

template <std::string (*Text)(const records::CProcDoc&, int)> std::string wide(records::CProcDoc& record)
{
    return Text(record, notarin::GetPageWidth());
}

// The classification table: its rows' listing written as the pane shows it.
int tablePane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !view)
        return 0;
    std::string shortText;
    const std::shared_ptr<orvan::ListingText> lines =
        DiscrimClassificationTableLines(*record, notarin::GetPageWidth(), shortText);
    if (!lines)
        return mf::StorePaneText(view, slot, item, WithInterpretation(*record, item, std::move(shortText))) ? 1 : 0;
    lines->appendTail(WithInterpretation(*record, item, std::string()));
    return orvan::StorePaneLines(view, lines);
}

// The analysis options: with all variables only the selection is kept, so the stepwise
// settings stay for a later stepwise run.
int analysisOptions(records::CProcDoc& record)
{
    CDiscrimOptionsDialog dialog;
    dialog.selection = word(record, dc::kOptSelection);
    dialog.stepDisplay = word(record, dc::kOptStepDisplay);
    dialog.maxSteps = word(record, dc::kOptMaxSteps);
    dialog.fToEnter = record.optionValue(dc::kValueFToEnter);
    dialog.fToRemove = record.optionValue(dc::kValueFToRemove);
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    word(record, dc::kOptSelection) = dialog.selection;
    if (dialog.selection != 0) {
        word(record, dc::kOptStepDisplay) = dialog.stepDisplay;
        word(record, dc::kOptMaxSteps) = dialog.maxSteps;
        record.setOptionValue(dc::kValueFToEnter, dialog.fToEnter);
        record.setOptionValue(dc::kValueFToRemove, dialog.fToRemove);
    }
    return 1;
}

int classificationOptions(records::CProcDoc& record)
{
    CClassificationOptionsDialog dialog;
    dialog.priors = word(record, dc::kOptPriors);
    dialog.listing = word(record, dc::kOptListing);
    dialog.column = record.variableTable[dc::kPriorColumnEntry].expression;
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    word(record, dc::kOptPriors) = dialog.priors;
    word(record, dc::kOptListing) = dialog.listing;
    chosenPriorColumn() = mf::TrimBlanks(dialog.column);
    return 1;
}

// The model variables (or functions) on a plot's axes, kept from `first` on counted from 0,
// shown from 1 and bounded by `bound`.
int axesOptions(records::CProcDoc& record, int kind, int first, int axes, int bound)
{
    CComponentAxesDialog dialog(kind, axes);
    dialog.bound = bound;
    for (int a = 0; a < axes; ++a)
        dialog.axis[static_cast<std::size_t>(a)] = std::clamp<int>(word(record, first + a) + 1, 1, bound);
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    for (int a = 0; a < axes; ++a)
        word(record, first + a) = dialog.axis[static_cast<std::size_t>(a)] - 1;
    return 1;
}

// The model variables on a scatterplot's axes, from `first` on, each picked from a list of
// the model's variables.
int scatterOptions(records::CProcDoc& record, CScatterVariablesDialog& dialog, int first, int axes)
{
    dialog.texts = DiscrimModelVariableNames(record);
    for (int a = 0; a < axes; ++a)
        dialog.index[static_cast<std::size_t>(a)] = word(record, first + a);
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    for (int a = 0; a < axes; ++a)
        word(record, first + a) = dialog.index[static_cast<std::size_t>(a)];
    return 1;
}

int discrimOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    chosenPriorColumn().clear();
    if (!record || record->errorMessageId == ids::kInputNotInFile)
        return 0;
    // After a failure the analysis and classification options stay open, to mend it.
    if (record->errorMessageId != 0 && item != dc::kSummaryItem && item != dc::kClassificationTableItem)
        return 0;
    switch (item) {
    case dc::kSummaryItem: {
        if (!analysisOptions(*record))
            return 0;
        MarkCasebookModified();
        {
            const platform::WaitCursor wait;
            compute(*record);
        }
        orvan::BuildModuleItem(kDiscrimAnalysis, view, slot, item, mf::moduleContext().currentGraph());
        MarkDirty(*record, 2, records::kItemCount);
        return 1;
    }
    case dc::kClassificationTableItem:
        // The program files the column's text and then runs the redo of item 1.
        if (!classificationOptions(*record))
            return 0;
        MarkCasebookModified();
        return 1;
    case dc::kScatterplot2DItem: {
        CDiscrimScatter2DDialog dialog;
        if (!scatterOptions(*record, dialog, dc::kOptScatterX, 2))
            return 0;
        break;
    }
    case dc::kScatterplot3DItem: {
        CScatter3DOptionsDialog dialog(records::cluster::kDiscrimMode);
        if (!scatterOptions(*record, dialog, dc::kOptScatter3X, 3))
            return 0;
        break;
    }
    case dc::kFunctionsPlotItem:
        if (!axesOptions(*record, kFunctionsKind, dc::kOptFunctionsX, 2, std::max<int>(word(*record, dc::kOptFunctions), 1)))
            return 0;
        break;
    default:
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 0;
    }
    MarkCasebookModified();
    orvan::BuildModuleItem(kDiscrimAnalysis, view, slot, item, mf::moduleContext().currentGraph());
    return 1;
}

std::string optionsText(int /*slot*/)
{
    return chosenPriorColumn();
}

// After the classification options: the view is that of the pane whose options changed, which
// is rebuilt there; every other pane, item 1 with it, is rebuilt when it is shown.
int discrimRedoItem1(records::PaneView* view, int slot, int item, records::PaneGraphRecord* /*graph*/,
                     int /*variant*/, std::string& /*text*/)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    {
        const platform::WaitCursor wait;
        loadPriorColumn(mf::moduleContext(), *record, 0);
        compute(*record);
    }
    MarkDirty(*record, 1, records::kItemCount);
    const int shown = item >= 1 && item <= records::kItemCount ? item : int{dc::kSummaryItem};
    orvan::BuildModuleItem(kDiscrimAnalysis, view, slot, shown, nullptr);
    record->itemDirty[static_cast<std::size_t>(shown - 1)] = 0;
    return 1;
}

void discrimSave(int slot)
{
    if (records::CProcDoc* record = mf::recordOf(slot); record && record->errorMessageId == 0)
        SaveDiscrimResults(*record);
}

constexpr orvan::PaneBuilder kDiscrimBuilders[] = {
    TextPane<DiscrimSummaryText>,
    TextPane<wide<DiscrimClassificationFunctionsText>>,
    TextPane<wide<DiscrimFunctionsText>>,
    tablePane,
    TextPane<wide<DiscrimCentroidsText>>,
    TextPane<wide<DiscrimGroupStatisticsText>>,
    TextPane<wide<DiscrimGroupCorrelationsText>>,
    BuildDiscrimScatterplot,
    BuildDiscrimScatterplot,
    BuildDiscrimFunctionsPlot,
};
constexpr int kDiscrimItemsWithOptions[] = {dc::kSummaryItem, dc::kClassificationTableItem, dc::kScatterplot2DItem,
                                            dc::kScatterplot3DItem, dc::kFunctionsPlotItem};
constexpr orvan::OptionWordDefault kDiscrimWordDefaults[] = {
    {dc::kOptScatterX, 0},    {dc::kOptScatterY, 1},    {dc::kOptScatter3X, 0},    {dc::kOptScatter3Y, 1},
    {dc::kOptScatter3Z, 2},   {dc::kOptFunctionsX, 0},  {dc::kOptFunctionsY, 1},   {dc::kOptFunctions3X, 0},
    {dc::kOptFunctions3Y, 1}, {dc::kOptFunctions3Z, 2}, {dc::kOptMaxSteps, 50},    {dc::kOptSelection, 0},
    {dc::kOptStepDisplay, 1}, {dc::kOptPriors, 0},      {dc::kOptListing, 0},
};
constexpr orvan::OptionValueDefault kDiscrimValueDefaults[] = {{dc::kValueFToEnter, 4.0}, {dc::kValueFToRemove, 4.0}};
constexpr int kDiscrimSavedResults[] = {dc::kSavedScores, dc::kSavedClassification, dc::kSavedStandardized,
                                        dc::kSavedRaw, dc::kSavedPriors};

// Field 1 the classification factor (variable entry 0), field 2 the discriminating variables
// (table B), field 3 the point labels (variable entry 2), field 4 the selection.
constexpr orvan::AnalysisField kDiscrimFields[] = {
    {.table = orvan::InputTable::Variables,
     .entry = dc::kFactorEntry,
     .values = orvan::InputValues::Text,
     .control = dc::kFactorControl},
    {.table = orvan::InputTable::Columns,
     .list = true,
     .values = orvan::InputValues::Numbers,
     .control = dc::kVariablesControl},
    {.table = orvan::InputTable::Variables,
     .entry = dc::kLabelEntry,
     .values = orvan::InputValues::Text,
     .optional = true,
     .control = dc::kLabelControl},
    {.table = orvan::InputTable::Selection, .optional = true, .control = dc::kSelectionControl},
};

constexpr orvan::ModuleEntrySet kDiscrimEntries{
    .dialog = discrimDialog,
    .setup = discrimSetup,
    .begin = discrimBegin,
    .beginAgain = discrimBeginAgain,
    .redoItem1 = discrimRedoItem1,
    .enterPane = modframework::SetCurrentGraphRecord,
    .optionsText = optionsText,
};

} // namespace

const orvan::AnalysisDescriptor kDiscrimAnalysis{
    .name = "Discrim",
    .procCode = dc::kDiscrimProcCode,
    .menuCommand = dc::kDiscrimCommand,
    .textItems = dc::kDiscrimTextItems,
    .graphItems = dc::kDiscrimGraphItems,
    .builders = kDiscrimBuilders,
    .itemsWithOptions = kDiscrimItemsWithOptions,
    .lastOptionWord = dc::kOptLastOption,
    .wordDefaults = kDiscrimWordDefaults,
    .valueDefaults = kDiscrimValueDefaults,
    .saveResultsLabels = kDiscrimSavedResults,
    .input = {.dialog = multv::kClassificationDialog,
              .help = multv::kClassificationInputHelp,
              .fields = kDiscrimFields,
              .variableCount = dc::kDiscrimVariableCount},
    .steps = {.compute = computeSlot, .loaded = loadPriorColumn},
    .opts = discrimOptions,
    .vsave = discrimSave,
    .commentary = {DiscrimInterpret},
    .module = &kDiscrimEntries,
};

} // namespace polmare

ORVAN_ANALYSIS_ENTRIES(Discrim, polmare::kDiscrimAnalysis, DialogM, Setup, Begin, BeginAgain, Item, OptsText, Vsave, RedoItem1Text);
