// Ridge Regression as the program runs it: its descriptor (input, items and their builders, the
// items with options, the defaults of its option words and values, Save Results) and the bodies
// of its entries, which ORVAN_ANALYSIS_ENTRIES exports as RidgeregDialog, RidgeregSetup,
// RidgeregBegin, RidgeregBeginAgain, RidgeregItem, RidgeregOpts, RidgeregVsave,
// RidgeregRedoItem1 and RidgeregExclude.

#include <algorithm>
#include <string>
#include <vector>

#include "commentary/notarin.h"
#include "kit/analysis_begin.h"
#include "kit/analysis_input.h"
#include "kit/module_entries.h"
#include "kit/option_binding.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/regression/regression_save.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regression_dialogs.h"
#include "modules/regression/regression_entries.h"
#include "modules/regression/regression_interpret.h"
#include "modules/regression/regression_plots.h"
#include "modules/regression/ridge_compute.h"
#include "modules/regression/ridge_dialogs.h"
#include "modules/regression/ridge_interpret.h"
#include "modules/regression/ridge_panes.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "records/pane_view.h"
#include "records/ridge_layout.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace ids = resource_ids::pelnor;

namespace briskel {

// Declared ahead of its definition because the descriptor and its entries refer to each other: the
// entry templates take it as an argument and it points back to kRidgeEntries. The extern also
// gives the const object external linkage, which it would not have by default.
extern const orvan::AnalysisDescriptor kRidgeAnalysis;

namespace {

namespace mf = modframework;
namespace rg = records::ridge;

// The dependent variable, the independent variables one per line, the selection and the
// weights, in the order of the Multiple Regression dialog's fields.
constexpr orvan::AnalysisField kRidgeFields[] = {
    {.table = orvan::InputTable::Variables, .entry = rg::kADependent, .control = ids::kEntryField1},
    {.table = orvan::InputTable::Columns, .list = true, .control = ids::kEntryField2},
    {.table = orvan::InputTable::Selection, .control = ids::kSelectField},
    {.table = orvan::InputTable::Variables, .entry = rg::kAWeight, .optional = true, .control = ids::kEdit1},
};

// The Multiple Regression dialog as Ridge Regression shows it.
constexpr MultipleRegressionShape kRidgeDialogShape{.caption = "Ridge Regression",
                                                    .independentLimit = rg::kMaxVariables};

constexpr orvan::AnalysisInput kRidgeInput{.dialog = rg::kInputDialog,
                                           .help = rg::kInputHelp,
                                           .fields = kRidgeFields,
                                           .variableCount = rg::kTableACount,
                                           .titleFields = {1, 0, 0}};

// The independent variables' expressions in column order, blanks trimmed. A name's position is its
// index in columnTable, the same number the residual axis option holds when it picks a variable (0
// for the first).
std::vector<std::string> ridgeIndependentNames(const records::CProcDoc& record)
{
    std::vector<std::string> names;
    // The clamp bounds the index into columnTable; a count of 0 or below gives an empty list.
    for (int j = 0; j < std::clamp(record.columnCount, 0, rg::kMaxVariables); ++j)
        names.push_back(mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(j)].expression));
    return names;
}

using OptionsBinding = orvan::OptionBinding<CRidgeOptionsDlg>;
// The k values live among the record's option values (doubles) and the divisions among its option
// words (integers), hence the two kinds of binding.
constexpr OptionsBinding kOptionsBindings[] = {
    OptionsBinding::Value{&CRidgeOptionsDlg::current, rg::kValueK},
    OptionsBinding::Value{&CRidgeOptionsDlg::minimum, rg::kValueKMinimum},
    OptionsBinding::Value{&CRidgeOptionsDlg::maximum, rg::kValueKMaximum},
    OptionsBinding::Word{&CRidgeOptionsDlg::divisions, rg::kOptDivisions},
};

using ReportsBinding = orvan::OptionBinding<CRidgeReportsOptionsDlg>;
constexpr ReportsBinding kReportsBindings[] = {
    ReportsBinding::Word{&CRidgeReportsOptionsDlg::observed, rg::kOptReportsObserved},
    ReportsBinding::Word{&CRidgeReportsOptionsDlg::fitted, rg::kOptReportsFitted},
    ReportsBinding::Word{&CRidgeReportsOptionsDlg::residuals, rg::kOptReportsResidual},
};

using TraceBinding = orvan::OptionBinding<CRidgeTraceOptionsDlg>;
constexpr TraceBinding kTraceBindings[] = {
    TraceBinding::Word{&CRidgeTraceOptionsDlg::display, rg::kOptTraceStandardized},
};

// Drops the 0 or 1 that RidgeregCompute returns, for the places that take a compute step without a
// result; a failed fit is still seen in the record's errorMessageId. Not to be confused with
// ComputeRidge, which takes the record itself.
void computeRidge(int slot, int rebuild)
{
    RidgeregCompute(slot, rebuild);
}

} // namespace
} // namespace briskel

// The bodies of the entries.
namespace {

namespace mf = modframework;
namespace rg = records::ridge;

// One builder for items 2, 3 and 4: the item number is passed on to RidgeTraceText, which has
// nothing else here to tell the three apart.
int tracePane(records::PaneView* view, int slot, int item)
{
    return briskel::StoreInterpretedPane(view, slot, item, [item](records::CProcDoc& record) {
        return briskel::RidgeTraceText(record, item, notarin::GetPageWidth());
    });
}

std::string reportsText(records::CProcDoc& record)
{
    return briskel::RidgeReportsText(record);
}

// Runs the dialog that belongs to the item, then rebuilds. Returns 0 when there is no record, an
// error bars the dialog or the user cancels, 1 after the message that the item has no options, and
// otherwise what the rebuild returns.
int ridgeOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // Item 1 stays open after a failed fit because its dialog may hold the cure: columns that are
    // dependent at k = 0 stop the fit, and a larger k typed here can let it run. Input that is not
    // in the file bars every item, since no option can mend that.
    if ((item != 1 && record->errorMessageId != 0) || record->errorMessageId == ids::kInputNotInFile)
        return 0;
    bool accepted = false;
    if (item == 1)
        accepted = orvan::RunBoundDialog<briskel::CRidgeOptionsDlg>(*record, briskel::kOptionsBindings);
    else if (item == 5)
        accepted = orvan::RunBoundDialog<briskel::CRidgeReportsOptionsDlg>(*record, briskel::kReportsBindings);
    else if (item == 8)
        accepted = orvan::RunBoundDialog<briskel::CRidgeTraceOptionsDlg>(*record, briskel::kTraceBindings);
    else if (item == 11)
        accepted = briskel::EditResidualPlotOptions(*record, ids::kRidgeResidualPlotsHelp,
                                                     briskel::ridgeIndependentNames(*record), 1) != 0;
    else {
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    // A cancelled dialog ends here, so nothing is refitted or redrawn.
    if (!accepted)
        return 0;
    return briskel::RebuildAfterOptions(briskel::kRidgeAnalysis, *record, view, slot, item, briskel::RidgeregCompute);
}

// Predicted values, residuals and the coefficients (the constant first), at full precision.
void ridgeSave(int slot)
{
    records::CProcDoc* record = mf::recordOf(slot);
    // After an error there is no valid fit to save, so nothing is offered.
    if (!record || record->errorMessageId != 0)
        return;
    // The callback's three columns must stay in the order of kRidgeSavedResults, which labels
    // them: predicted values, residuals, coefficients.
    briskel::RunModuleSaveResults(*record, briskel::kRidgeSavedResults, ids::kRidgeSaveResultsHelp,
                                  [record] {
        std::vector<double> fitted = briskel::numbersOf(record->variableTable[rg::kAFitted]);
        // Brings the column to one cell per row: 8 stored values for 10 rows gain two missing
        // ones, and extra values are cut. A negative row count is taken as 0, as the cast would
        // otherwise turn it into a huge size.
        fitted.resize(static_cast<std::size_t>(std::max(record->rowsAtSetup, 0)), records::kMissing);
        const briskel::RidgeStored fit = briskel::LoadRidgeStored(*record);
        std::vector<double> coefficients{fit.constant};
        coefficients.insert(coefficients.end(), fit.coefficients.begin(), fit.coefficients.end());
        return std::vector<briskel::SavedColumnCells>{{briskel::SavedCells(fitted)},
                                                      {briskel::SavedCells(briskel::RidgeResiduals(*record))},
                                                      {briskel::SavedCells(coefficients)}};
    });
}

} // namespace

namespace briskel {
namespace {

// The selection decides which rows are fitted (nonzero) and which are only predicted; the
// variables themselves are read for every row.
bool loadRidgeInput(orvan::AnalysisContext& context, records::CProcDoc& record, int slot)
{
    // The selection becomes the row-use column before the loader runs. In FitRidge's terms a 0
    // there keeps a row out of the estimates while it still gets a fitted value.
    record.variableTable[rg::kARowUse].data = TakeSelectionAsRowUse(record);
    return orvan::LoadInputColumns(context, record, kRidgeInput, slot) != 0;
}

// Indexed by item number less one. The two nulls hold the places of items 6 and 7, which have no
// pane, so that the graphs start at item 8; removing them would shift every graph.
constexpr orvan::PaneBuilder kRidgeBuilders[] = {
    InterpretedTextPane<RidgeSummaryText>,
    tracePane,
    tracePane,
    tracePane,
    InterpretedTextPane<reportsText>,
    nullptr,
    nullptr,
    GraphPaneWithCommentary<BuildRidgeTracePlot>,
    GraphPaneWithCommentary<BuildRidgeTracePlot>,
    GraphPaneWithCommentary<SharedPlots<RidgePlotRows>::observedVsPredicted>,
    GraphPaneWithCommentary<SharedPlots<RidgePlotRows>::chosenResidual>,
};
// Keep in step with the branches of ridgeOptions, which answers for these same four items.
constexpr int kRidgeItemsWithOptions[] = {1, 5, 8, 11};
// A residual plot type of 0 with axis -2 starts the residual plot against the predicted values; -1
// would be the row number and 0 or above an independent variable.
constexpr orvan::OptionWordDefault kRidgeWordDefaults[] = {
    {rg::kOptConstant, 1},
    {rg::kOptReportsObserved, 0},
    {rg::kOptReportsFitted, 1},
    {rg::kOptReportsResidual, 0},
    {rg::kOptResidualKind, 0},
    {rg::kOptDivisions, 20},
    {rg::kOptTraceStandardized, 1},
    {rg::kOptExcludedRows, 0},
    {rg::kOptResidualPlotType, 0},
    {rg::kOptResidualAxis, -2},
    {rg::kOptResidualLags, 10},
    {rg::kOptResidualChoice1, 1},
    {rg::kOptResidualChoice2, 1},
};
// With the 20 divisions above, this range gives a trace of 21 values of k, 0.005 apart, from 0 to
// 0.1. These differ from the initial values of the dialog's members (maximum 1.0, 50 divisions).
constexpr orvan::OptionValueDefault kRidgeValueDefaults[] = {
    {rg::kValueK, 0.0},
    {rg::kValueKMinimum, 0.0},
    {rg::kValueKMaximum, 0.1},
    {rg::kValueResidualPlotLevel, 95.0},
};

// The dialog and setup are Multiple Regression's, instantiated with this descriptor and shape.
// Redoing item 1 and excluding rows are both handed computeRidge, so they share one path to the
// fit.
constexpr orvan::ModuleEntrySet kRidgeEntries{
    .dialog = MultipleRegressionEntries<kRidgeAnalysis, kRidgeDialogShape>::dialog,
    .setup = MultipleRegressionEntries<kRidgeAnalysis, kRidgeDialogShape>::setup,
    .begin = BeginEntry<kRidgeAnalysis>,
    .beginAgain = BeginAgainEntry<kRidgeAnalysis>,
    .redoItem1 = RedoItem1Entry<kRidgeAnalysis, computeRidge>,
    .exclude = ExcludeEntry<rg::kOptExcludedRows, computeRidge>,
    .enterPane = modframework::SetCurrentGraphRecord,
};

} // namespace

// Ties the tables above together for the framework. The load and compute steps are separate
// functions: loadRidgeInput fills the record's columns and computeRidge fits from them.
const orvan::AnalysisDescriptor kRidgeAnalysis{
    .name = "Ridgereg",
    .procCode = rg::kRidgeProcCode,
    .menuCommand = rg::kRidgeCommand,
    .textItems = rg::kRidgeTextItems,
    .graphItems = rg::kRidgeGraphItems,
    .builders = kRidgeBuilders,
    .itemsWithOptions = kRidgeItemsWithOptions,
    .lastOptionWord = rg::kOptLastOption,
    .wordDefaults = kRidgeWordDefaults,
    .valueDefaults = kRidgeValueDefaults,
    .saveResultsLabels = kRidgeSavedResults,
    .summaryShowsError = true,
    .input = kRidgeInput,
    .steps = {.compute = computeRidge, .load = loadRidgeInput},
    .opts = ridgeOptions,
    .vsave = ridgeSave,
    .commentary = {RidgeCommentary},
    .module = &kRidgeEntries,
};

} // namespace briskel

// Stands outside the namespaces, hence the qualified name; the first argument is the prefix of the
// exported entry names.
ORVAN_ANALYSIS_ENTRIES(Ridgereg, briskel::kRidgeAnalysis);
