// Logistic Regression as the program runs it: its descriptor (input, items and their builders,
// the items with options, the defaults of its option words and values, Save Results) and the
// bodies of its entries, which ORVAN_ANALYSIS_ENTRIES exports as LogisticDialog,
// LogisticSetup, LogisticBegin, LogisticBeginAgain, LogisticItem, LogisticOpts, LogisticVsave,
// LogisticRedoItem1 and LogisticExclude.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/analysis_begin.h"
#include "kit/analysis_input.h"
#include "kit/module_entries.h"
#include "kit/option_binding.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regression_save.h"
#include "modules/regression/logistic_compute.h"
#include "modules/regression/logistic_dialogs.h"
#include "modules/regression/logistic_panes.h"
#include "modules/regression/logistic_options.h"
#include "modules/regression/logistic_plots.h"
#include "modules/regression/response_dialogs.h"
#include "modules/regression/regression_dialogs.h"
#include "modules/regression/regression_entries.h"
#include "modules/regression/regression_interpret.h"
#include "modules/regression/logistic_interpret.h"
#include "modules/regression/regression_plots.h"
#include "modules/regression/regression_reports.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "records/logistic_layout.h"
#include "records/pane_view.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace ids = resource_ids::pelnor;

namespace briskel {

// Declared ahead because the entry templates below, such as BeginEntry<kLogisticAnalysis>, take
// the descriptor as an argument while the descriptor in turn points to the set of those entries.
// The extern also gives the object external linkage, which a const at namespace scope would
// otherwise lack.
extern const orvan::AnalysisDescriptor kLogisticAnalysis;

namespace {

namespace mf = modframework;
namespace lg = records::logistic;

// Marks a low, high or hold value of the fitted-model plots as not chosen yet. The value defaults
// start with it, and an accepted new input for an existing record writes it again.
constexpr double kLogisticUnset = -32768.0;

// Reads the names from the front of the column table, where the quantitative factors come first
// and the categorical ones follow without a gap. Counts of 2 and 1 therefore read entries 0, 1 and
// 2. The loop stops at kMaxFactors whatever the two counts add up to.
std::vector<std::string> factorNames(const records::CProcDoc& record)
{
    std::vector<std::string> names;
    const int m = record.optionBlock1[lg::kOptQuantitativeCount] + record.optionBlock1[lg::kOptCategoricalCount];
    for (int k = 0; k < m && k < lg::kMaxFactors; ++k)
        names.push_back(mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(k)].expression));
    return names;
}

// The options of the Analysis Summary. The selection's settings change only with a selection
// chosen; the order is shown from 0.
using SummaryBinding = orvan::OptionBinding<CLogisticOptionsDlg>;
// The order is the one word with an offset: the record's 1 (first order) becomes 0 in the dialog
// and its 2 becomes 1. The proportions word has no binding, since the dialog reads it and does not
// change it; summaryOptions fills it in by hand.
constexpr SummaryBinding kSummaryBindings[] = {
    SummaryBinding::Word{&CLogisticOptionsDlg::fit, lg::kOptFitMode},
    SummaryBinding::Word{&CLogisticOptionsDlg::display, lg::kOptShowSteps},
    SummaryBinding::Word{&CLogisticOptionsDlg::constant, lg::kOptConstant},
    SummaryBinding::Word{&CLogisticOptionsDlg::method, lg::kOptMethod},
    SummaryBinding::Word{&CLogisticOptionsDlg::order, lg::kOptOrder, -1},
    SummaryBinding::Word{&CLogisticOptionsDlg::maxSteps, lg::kOptMaxSteps},
    SummaryBinding::Value{&CLogisticOptionsDlg::smallestProportion, lg::kValueSmallestProportion},
    SummaryBinding::Value{&CLogisticOptionsDlg::pToEnter, lg::kValuePToEnter},
    SummaryBinding::Value{&CLogisticOptionsDlg::pToRemove, lg::kValuePToRemove},
};

// The first function passed to RunBoundDialog fills the members that no binding covers, and the
// second settles the dialog's values for the record. The result is 1 when the dialog was accepted
// and 0 when it was not, which logisticOptions takes as its sign to go on or stop.
int summaryOptions(records::CProcDoc& record, int slot)
{
    return orvan::RunBoundDialog<CLogisticOptionsDlg>(
               record, kSummaryBindings,
               [&](CLogisticOptionsDlg& dialog) {
                   dialog.slot = slot;
                   dialog.factorCount = static_cast<int>(factorNames(record).size());
                   // One word governs both the smallest proportion and the choice of method,
                   // because both have a meaning only with sample sizes: without them FitLogistic
                   // goes over to maximum likelihood whatever method is set.
                   dialog.proportionsA = dialog.proportionsB = record.optionBlock1[lg::kOptProportions];
               },
               [&](CLogisticOptionsDlg& dialog) {
                   // With all variables in the model, the record's own settings go back over what
                   // the dialog holds. A P-to-enter typed as 0.10 and then abandoned by choosing
                   // fit 0 returns to the stored 0.05, so a later selection starts from the old
                   // settings.
                   if (dialog.fit != 0)
                       return;
                   dialog.display = record.optionBlock1[lg::kOptShowSteps];
                   dialog.maxSteps = record.optionBlock1[lg::kOptMaxSteps];
                   dialog.pToEnter = record.optionValue(lg::kValuePToEnter);
                   dialog.pToRemove = record.optionValue(lg::kValuePToRemove);
               })
               ? 1
               : 0;
}

using FitBinding = orvan::OptionBinding<CGoodnessOfFitOptionsDlg>;
constexpr FitBinding kFitBindings[] = {
    FitBinding::Word{&CGoodnessOfFitOptionsDlg::classes, lg::kOptFitClasses},
};

using PredictionsBinding = orvan::OptionBinding<CLogisticPredictionsOptionsDlg>;
// These limits and the step describe the cutoffs, and by default run from 0 to 1 by 0.05. The
// display word is stored under the forecasts-only option, so its 1 and 0 must keep the meaning the
// predictions pane gives them.
constexpr PredictionsBinding kPredictionsBindings[] = {
    PredictionsBinding::Value{&CLogisticPredictionsOptionsDlg::from, lg::kValueCutoffFrom},
    PredictionsBinding::Value{&CLogisticPredictionsOptionsDlg::to, lg::kValueCutoffTo},
    PredictionsBinding::Value{&CLogisticPredictionsOptionsDlg::by, lg::kValueCutoffBy},
    PredictionsBinding::Value{&CLogisticPredictionsOptionsDlg::level, lg::kValuePredictionLevel},
    PredictionsBinding::Word{&CLogisticPredictionsOptionsDlg::display, lg::kOptForecastsOnly},
};

using HistogramBinding = orvan::OptionBinding<CHistogramOptionsDlg>;
constexpr HistogramBinding kHistogramBindings[] = {
    HistogramBinding::Word{&CHistogramOptionsDlg::relative, lg::kOptHistogramRelative},
    HistogramBinding::Word{&CHistogramOptionsDlg::cumulative, lg::kOptHistogramCumulative},
    HistogramBinding::Word{&CHistogramOptionsDlg::hold, lg::kOptHistogramHold},
    HistogramBinding::Count{&CHistogramOptionsDlg::classes, lg::kOptHistogramClasses},
    HistogramBinding::Value{&CHistogramOptionsDlg::lower, lg::kValueHistogramLow},
    HistogramBinding::Value{&CHistogramOptionsDlg::upper, lg::kValueHistogramHigh},
};

// The fitted-model plots' options, shared by both plots: the plotted factor, and of the first
// twelve factors a quantitative one's low, high and hold values, a categorical one's hold level
// by its label (the rows past the quantitative ones take a text in place of Hold).
int logisticFittedPlotOptions(records::CProcDoc& record)
{
    // Must come before the first read of the low, high and hold values, which may still be
    // kLogisticUnset after a new input.
    SetLogisticPlotDefaults(record);
    const std::vector<LogisticFactor> factors = LogisticFactorsOf(record);
    const int m = std::min(static_cast<int>(factors.size()), lg::kMaxPlottedFactors);
    // Clamped to m as well as to 0, so that the quantitative rows never outnumber the rows shown.
    // With 14 quantitative factors and room for 12, both m and q are 12 and no row is taken for a
    // categorical factor.
    const int q = std::clamp(record.optionBlock1[lg::kOptQuantitativeCount], 0, m);
    // A hold level is kept as a real number counted from 1, while the labels count from 0. Adding
    // 0.5 before the floor rounds to the nearest whole level: a stored 3.0 gives floor(3.5) - 1 =
    // 2, the third label.
    const auto holdLevel = [&](int k) {
        return static_cast<int>(std::floor(record.optionValue(lg::kValueHoldFirst + k) + 0.5)) - 1;
    };
    return orvan::RunDialog<CFittedModelPlotOptionsDlg>(
               [&](CFittedModelPlotOptionsDlg& dialog) {
                   dialog.factorCount = m;
                   dialog.rows = q;
                   dialog.factorsToCheck = 1;
                   for (int k = 0; k < m; ++k) {
                       const auto row = static_cast<std::size_t>(k);
                       dialog.names[row] = factors[row].name;
                       dialog.checked[row] = k == record.optionBlock1[lg::kOptPlottedFactor] ? 1 : 0;
                       if (k < q) {
                           dialog.low[row] = record.optionValue(lg::kValueLowFirst + k);
                           dialog.high[row] = record.optionValue(lg::kValueHighFirst + k);
                           dialog.hold[row] = record.optionValue(lg::kValueHoldFirst + k);
                       } else {
                           dialog.spareText[row] = GetLevelLabel(factors[row], holdLevel(k));
                       }
                   }
               },
               [&](const CFittedModelPlotOptionsDlg& dialog) {
                   // Uses the same m and q as the filling above, so each row goes back to the
                   // values it came from. The two must stay in step if the division into
                   // quantitative and categorical rows changes.
                   for (int k = 0; k < m; ++k) {
                       const auto row = static_cast<std::size_t>(k);
                       if (k < q) {
                           record.setOptionValue(lg::kValueLowFirst + k, dialog.low[row]);
                           record.setOptionValue(lg::kValueHighFirst + k, dialog.high[row]);
                           record.setOptionValue(lg::kValueHoldFirst + k, dialog.hold[row]);
                       } else {
                           // A label that names no level leaves the hold level as it was.
                           const std::string label = mf::TrimBlanks(dialog.spareText[row]);
                           // The search stops at the first level with the label, so of two equal
                           // labels the earlier level is taken. The level is stored plus 1, the
                           // counterpart of holdLevel: index 1 is stored as 2.0 and read back as
                           // 1.
                           for (int level = 0; level < factors[row].levels(); ++level)
                               if (GetLevelLabel(factors[row], level) == label) {
                                   record.setOptionValue(lg::kValueHoldFirst + k, level + 1.0);
                                   break;
                               }
                       }
                       // With no row checked the plotted factor stays as it was, and if several
                       // were checked the last of them would win.
                       if (dialog.checked[row])
                           record.optionBlock1[lg::kOptPlottedFactor] = k;
                   }
               })
               ? 1
               : 0;
}

// Gives the descriptor's compute step, RedoItem1Entry and ExcludeEntry one function with the two
// whole-number arguments they are given here, so that these routes all end in LogisticCompute.
void computeLogistic(int slot, int rebuild)
{
    LogisticCompute(slot, rebuild);
}

} // namespace
} // namespace briskel

// The bodies of the entries.
namespace {

namespace mf = modframework;
namespace lg = records::logistic;

// What the input dialog hands to the set-up: its five fields.
std::vector<std::string>& handedFields()
{
    // One list serves the whole module and not one per slot. The set-up must therefore follow its
    // own dialog before another Logistic Regression dialog is accepted, or it would read the
    // other's fields.
    static std::vector<std::string> fields;
    return fields;
}

// Returns 1 when the input was accepted and 0 when it was cancelled. A cancelled dialog returns
// before anything is handed over or reset, so the earlier fields and the record's choices survive
// it.
int logisticDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                   records::DataSheetView* /*sheetView*/, int redo, int /*variant*/)
{
    mf::moduleContext().setCasebook(casebook);
    // A first launch has no record to start from, and a redo may not find one either. In both
    // cases the pointer is null, and the dialog opens without earlier texts and resets nothing.
    records::CProcDoc* record = redo ? mf::recordOf(slot) : nullptr;
    briskel::CLogisticRegressionDlg input;
    if (record) {
        briskel::FillDeclaredTexts(briskel::kLogisticAnalysis, slot, input.texts);
    }
    if (input.doModal() != platform::kIdOk)
        return 0;
    handedFields().assign(input.texts.begin(), input.texts.end());
    if (record) {
        // A new input forgets the terms chosen to leave out and the plots' chosen values.
        record->variableTable[lg::kAExcludeFlags].freeData();
        record->variableTable[lg::kAExcludeFlags].count = 0;
        // One loop covers the low, high and hold values, which works because the three groups lie
        // next to each other with the low values first and the hold values last. The value
        // defaults below use the same stretch.
        for (int k = lg::kValueLowFirst; k < lg::kValueHoldFirst + lg::kMaxPlottedFactors; ++k)
            record->setOptionValue(k, briskel::kLogisticUnset);
    }
    return 1;
}

// The set-up: the fields go where the descriptor declares them; the title and the fields follow
// for the program to place as the launch lists them.
void logisticSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                   int redo, int /*variant*/)
{
    std::vector<std::string> fields = handedFields();
    // Guarantees that the five Field indices are valid even when fewer texts were handed over;
    // missing ones become empty strings.
    fields.resize(5);
    using Field = briskel::CLogisticRegressionDlg::Field;
    // Ends every line with a line break, the last one included, because the two factor lists are
    // joined into one text below. Without it "dose" at the end of the first list and "sex" at the
    // start of the second would run together as "dosesex".
    const auto lines = [](const std::string& text) {
        std::string joined;
        for (const std::string& line : briskel::textLines(text))
            joined += line + "\r\n";
        return joined;
    };
    fields[Field::kQuantitative] = lines(fields[Field::kQuantitative]);
    fields[Field::kCategorical] = lines(fields[Field::kCategorical]);
    const std::string& dependent = fields[Field::kDependent];
    // The launch takes the factors as one list, quantitative before categorical, the order in
    // which the column table holds them. The call after this one still gets the two lists as
    // separate fields, as the descriptor declares them.
    titleBuffer = briskel::JoinSetupStrings({mf::LoadResString(lg::kLogisticProcCode) + " - " + dependent, dependent,
                                             fields[Field::kSampleSizes],
                                             fields[Field::kQuantitative] + fields[Field::kCategorical],
                                             fields[Field::kSelection]});
    mf::SetUpDeclaredInput(briskel::kLogisticAnalysis, slot, record, frame, fields, redo);
}

// Runs the fit again without asking for a rebuild, under a wait cursor that lasts as long as this
// function.
void logisticRecompute(int slot)
{
    const platform::WaitCursor wait;
    briskel::LogisticCompute(slot, 0);
}

// Returns 0 when nothing was done: no record, an error that blocks the options, or a cancelled
// dialog. It returns 1 after a change was applied, and also after the message that the pane has no
// options. The item numbers tested here must agree with kLogisticItemsWithOptions and with the
// order of kLogisticBuilders.
int logisticOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // While the record carries an error, the summary's options stay open to the user because a
    // change there leads to a new fit. When the input is not in the file a new fit could not help,
    // so item 1 is refused too.
    if ((item != 1 && record->errorMessageId != 0) || record->errorMessageId == ids::kInputNotInFile)
        return 0;
    int accepted = 0;
    if (item == 1)
        accepted = briskel::summaryOptions(*record, slot);
    else if (item == 2)
        accepted = orvan::RunBoundDialog<briskel::CGoodnessOfFitOptionsDlg>(*record, briskel::kFitBindings) ? 1 : 0;
    else if (item == 3)
        accepted = briskel::EditConfidenceLevel(*record, 2, lg::kValueIntervalLevel);
    else if (item == 5)
        accepted =
            orvan::RunBoundDialog<briskel::CLogisticPredictionsOptionsDlg>(*record, briskel::kPredictionsBindings) ? 1 : 0;
    else if (item == 8 || item == 9)
        accepted = briskel::logisticFittedPlotOptions(*record);
    else if (item == 13) {
        accepted = orvan::RunBoundDialog<briskel::CHistogramOptionsDlg>(*record, briskel::kHistogramBindings) ? 1 : 0;
        // The histograms' new limits and classes are scaled afresh.
        if (accepted)
            record->keepScaling = 0;
    }
    else if (item == 14)
        accepted = briskel::EditResidualPlotOptions(*record, ids::kLogisticResidualPlotsHelp,
                                                      briskel::factorNames(*record), 0);
    else {
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    if (!accepted)
        return 0;
    briskel::MarkCasebookModified();
    // Cleared before the new fit and not after it, so that an error the fit puts on the record is
    // kept.
    record->errorMessageId = 0;
    // The fit is repeated for the summary's options alone; the other items are rebuilt from the
    // results already on the record. It has to come before BuildModuleItem, which would otherwise
    // show the old fit.
    if (item == 1)
        logisticRecompute(slot);
    // The two fitted-model plots share their factor's values.
    briskel::MarkSharingItemsDirty(*record, item, {8, 9});
    orvan::BuildModuleItem(briskel::kLogisticAnalysis, view, slot, item, mf::moduleContext().currentGraph());
    if (item == 1) {
        // Item 1 was just rebuilt, so marking starts at item 2. The other panes rest on the fit
        // that has changed, and the call to the views makes the change visible.
        briskel::MarkItemsDirty(*record, 2, records::kItemCount);
        record->UpdateAllViews(nullptr, 0, nullptr);
    }
    return 1;
}

// Does nothing without a record or while the record carries an error, since there would be no
// valid results to save. The columns are passed as a function, so they are worked out when
// RunModuleSaveResults asks for them.
void logisticSave(int slot)
{
    if (records::CProcDoc* record = mf::recordOf(slot); record && record->errorMessageId == 0)
        briskel::RunModuleSaveResults(*record, briskel::kGlmSavedResults, ids::kLogisticSaveResultsHelp, [record] {
            return briskel::RegressionSavedColumns(briskel::LogisticSavedValues(*record));
        });
}

} // namespace

namespace briskel {
namespace {

// The selection decides which rows are fitted (nonzero) and which are only predicted; the
// variables themselves are read for every row.
bool loadLogisticInput(orvan::AnalysisContext& context, records::CProcDoc& record, int slot)
{
    record.variableTable[lg::kARowWeights].data = TakeSelectionAsRowUse(record);
    return orvan::LoadInputColumns(context, record, kLogisticInput, slot) != 0;
}

// The position is the item number less one: item 2's builder is entry 1. The seven text panes come
// first and the seven graphs after them. Items 8 and 9 share one builder, as do items 10 and 11,
// so those builders have to tell the items apart themselves.
constexpr orvan::PaneBuilder kLogisticBuilders[] = {
    InterpretedTextPane<LogisticSummaryText>,
    InterpretedTextPane<LogisticGoodnessOfFitText>,
    InterpretedTextPane<LogisticIntervalsText>,
    InterpretedTextPane<LogisticCorrelationsText>,
    InterpretedTextPane<LogisticPredictionsText>,
    SharedReports<LogisticReportRows>::unusualResiduals,
    SharedReports<LogisticReportRows>::influentialPoints,
    GraphPaneWithCommentary<BuildLogisticFittedModelPlot>,
    GraphPaneWithCommentary<BuildLogisticFittedModelPlot>,
    GraphPaneWithCommentary<SharedPlots<LogisticPlotRows>::observedVsPredicted>,
    GraphPaneWithCommentary<SharedPlots<LogisticPlotRows>::observedVsPredicted>,
    GraphPaneWithCommentary<BuildPredictionCapabilityPlot>,
    GraphPaneWithCommentary<BuildPredictionHistogramsPlot>,
    GraphPaneWithCommentary<SharedPlots<LogisticPlotRows>::chosenResidual>,
};
// The same items that have a branch in logisticOptions. An item listed here without a branch there
// would only bring up the message that it has no options.
constexpr int kLogisticItemsWithOptions[] = {1, 2, 3, 5, 8, 9, 13, 14};
constexpr orvan::OptionWordDefault kLogisticWordDefaults[] = {
    {lg::kOptFitMode, 0},
    {lg::kOptShowSteps, 1},
    {lg::kOptConstant, 1},
    {lg::kOptProportions, 0},
    {lg::kOptMethod, 0},
    {lg::kOptOrder, 1},
    {lg::kOptCurveIntervals, 50},
    {lg::kOptResidualKind, 0},
    {lg::kOptForecastsOnly, 1},
    {lg::kOptPlottedFactor, 0},
    {lg::kOptMaxSteps, 50},
    {lg::kOptHistogramClasses, 10},
    {lg::kOptFitClasses, 5},
    {lg::kOptHistogramRelative, 0},
    {lg::kOptHistogramCumulative, 0},
    {lg::kOptExcludedRows, 0},
    {lg::kOptHistogramHold, 0},
    {lg::kOptResidualPlotType, 0},
    {lg::kOptResidualAxis, -2},
    {lg::kOptResidualLags, 10},
    {lg::kOptResidualChoice1, 1},
    {lg::kOptResidualChoice2, 1},
};
// The selection's limits, the levels, the smallest proportion, the cutoffs; the fitted-model
// plots' low, high and hold values unset.
constexpr auto kLogisticValueDefaults = [] {
    // Sized for the eleven values named below plus three for each plotted factor, 11 + 36 = 47
    // with twelve factors. Since this runs at compile time, one entry too many stops the build,
    // but one too few would leave an empty entry at the end without notice.
    std::array<orvan::OptionValueDefault, 11 + 3 * lg::kMaxPlottedFactors> values{};
    std::size_t n = 0;
    values[n++] = {lg::kValuePToEnter, 0.05};
    values[n++] = {lg::kValuePToRemove, 0.05};
    values[n++] = {lg::kValuePredictionLevel, 95.0};
    values[n++] = {lg::kValueHistogramLow, 0.0};
    values[n++] = {lg::kValueHistogramHigh, 1.0};
    values[n++] = {lg::kValueIntervalLevel, 95.0};
    values[n++] = {lg::kValueSmallestProportion, 0.5};
    values[n++] = {lg::kValueCutoffFrom, 0.0};
    values[n++] = {lg::kValueCutoffTo, 1.0};
    values[n++] = {lg::kValueCutoffBy, 0.05};
    values[n++] = {lg::kValueResidualPlotLevel, 95.0};
    for (int k = lg::kValueLowFirst; k < lg::kValueHoldFirst + lg::kMaxPlottedFactors; ++k)
        values[n++] = {k, kLogisticUnset};
    return values;
}();

// The bodies for the options and for Save Results are not in this set; the descriptor names them
// itself as opts and vsave.
constexpr orvan::ModuleEntrySet kLogisticEntries{
    .dialog = logisticDialog,
    .setup = logisticSetup,
    .begin = BeginEntry<kLogisticAnalysis>,
    .beginAgain = BeginAgainEntry<kLogisticAnalysis>,
    .redoItem1 = RedoItem1Entry<kLogisticAnalysis, computeLogistic>,
    .exclude = ExcludeEntry<lg::kOptExcludedRows, computeLogistic>,
    .enterPane = modframework::SetCurrentGraphRecord,
};

} // namespace

// Defined after the tables and bodies it refers to. Its module member points to kLogisticEntries,
// whose templates name this object, the circle that the declaration at the top makes possible.
const orvan::AnalysisDescriptor kLogisticAnalysis{
    .name = "Logistic",
    .procCode = lg::kLogisticProcCode,
    .menuCommand = lg::kLogisticCommand,
    .textItems = lg::kLogisticTextItems,
    .graphItems = lg::kLogisticGraphItems,
    .builders = kLogisticBuilders,
    .itemsWithOptions = kLogisticItemsWithOptions,
    .lastOptionWord = lg::kOptLastOption,
    .wordDefaults = kLogisticWordDefaults,
    .valueDefaults = kLogisticValueDefaults,
    .saveResultsLabels = briskel::kGlmSavedResults,
    .summaryShowsError = true,
    .input = kLogisticInput,
    .steps = {.compute = computeLogistic, .load = loadLogisticInput},
    .opts = logisticOptions,
    .vsave = logisticSave,
    .commentary = {LogisticCommentary},
    .module = &kLogisticEntries,
};

} // namespace briskel

ORVAN_ANALYSIS_ENTRIES(Logistic, briskel::kLogisticAnalysis);
