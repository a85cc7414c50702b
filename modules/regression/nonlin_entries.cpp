// Nonlinear Regression as the program runs it: its descriptor (input, items and their builders, the
// items with options, the defaults of its option words and values) and the bodies of its
// entries, which ORVAN_ANALYSIS_ENTRIES exports as NonlinDialog, NonlinSetup, NonlinBegin,
// NonlinBeginAgain, NonlinItem, NonlinOpts, NonlinVsave, NonlinRedoItem1 and NonlinExclude.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/module_entries.h"
#include "kit/option_binding.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/variables.h"
#include "modules/regression/nonlin_compute.h"
#include "modules/regression/nonlin_dialogs.h"
#include "modules/regression/nonlin_formula.h"
#include "modules/regression/nonlin_input.h"
#include "modules/regression/nonlin_panes.h"
#include "modules/regression/nonlin_save.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regression_dialogs.h"
#include "modules/regression/regression_entries.h"
#include "modules/regression/regression_interpret.h"
#include "modules/regression/nonlin_interpret.h"
#include "modules/regression/regression_plots.h"
#include "modules/regression/regression_reports.h"
#include "modules/regression/response_dialogs.h"
#include "modules/regression/response_model.h"
#include "modules/regression/response_plots.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "records/glm_layout.h"
#include "records/nonlin_layout.h"
#include "records/pane_view.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace ids = resource_ids::pelnor;

namespace briskel {

// Declared ahead because the entries below use the descriptor, whose definition has to come after
// them. The extern also gives it external linkage, which a const object at namespace scope would
// otherwise lack.
extern const orvan::AnalysisDescriptor kNonlinAnalysis;

namespace {

namespace mf = modframework;
namespace nl = records::nonlin;
namespace glm = records::glm;

// Marks a low, high, hold or contour value that has not been given yet.
constexpr double kNonlinUnset = -32768.0;
constexpr double kFirstGuess = 0.1;

std::vector<std::string> independentNames(const records::CProcDoc& record)
{
    std::vector<std::string> names;
    // Stops at kMaxIndependentCount even if the record's count is larger, so the list can be
    // shorter than columnCount.
    for (int k = 0; k < record.columnCount && k < nl::kMaxIndependentCount; ++k)
        names.push_back(mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(k)].expression));
    return names;
}

// The estimation options of item 1.
using EstimationBinding = orvan::OptionBinding<CNonlinearRegressionOptionsDlg>;
// Pairs the dialog's members with their places in the record, Value for the doubles and Word for
// the whole numbers. A new estimation option needs a row here besides its default in the tables
// below.
constexpr EstimationBinding kEstimationBindings[] = {
    EstimationBinding::Value{&CNonlinearRegressionOptionsDlg::sumOfSquaresCriterion, nl::kValueSumOfSquaresCriterion},
    EstimationBinding::Value{&CNonlinearRegressionOptionsDlg::parameterCriterion, nl::kValueParameterCriterion},
    EstimationBinding::Word{&CNonlinearRegressionOptionsDlg::maxIterations, nl::kOptMaxIterations},
    EstimationBinding::Word{&CNonlinearRegressionOptionsDlg::maxFunctionCalls, nl::kOptMaxFunctionCalls},
    EstimationBinding::Value{&CNonlinearRegressionOptionsDlg::marquardtInitial, nl::kValueMarquardtInitial},
    EstimationBinding::Value{&CNonlinearRegressionOptionsDlg::marquardtScaling, nl::kValueMarquardtScaling},
    EstimationBinding::Value{&CNonlinearRegressionOptionsDlg::marquardtMaximum, nl::kValueMarquardtMaximum},
    EstimationBinding::Value{&CNonlinearRegressionOptionsDlg::confidence, nl::kValueConfidenceLevel},
    EstimationBinding::Word{&CNonlinearRegressionOptionsDlg::method, nl::kOptMethod},
};

// Gives NonlinCompute the signature that the shared redo and exclude entries take. The return
// value can be dropped because a failure leaves its error id in the record.
void computeNonlin(int slot, int rebuild)
{
    NonlinCompute(slot, rebuild);
}

int estimationOptions(records::CProcDoc& record)
{
    return orvan::RunBoundDialog<CNonlinearRegressionOptionsDlg>(record, kEstimationBindings) ? 1 : 0;
}

// Item 8: the variable across the plot (the one row checked) and every variable's low, high and
// hold value.
int fittedPlotOptions(records::CProcDoc& record)
{
    // Comes before the values are read, because the hold values start out as kNonlinUnset and the
    // dialog shows what the record holds.
    SetDefaultHoldValues(record);
    const int variables = std::clamp(record.columnCount, 0, nl::kMaxIndependentCount);
    const std::vector<std::string> names = independentNames(record);
    CFittedModelPlotOptionsDlg dialog(1);
    dialog.factorCount = dialog.rows = variables;
    dialog.factorsToCheck = 1;
    for (int k = 0; k < variables; ++k) {
        const auto row = static_cast<std::size_t>(k);
        dialog.names[row] = names[row];
        dialog.low[row] = record.optionValue(nl::kValueLowFirst + k);
        dialog.high[row] = record.optionValue(nl::kValueHighFirst + k);
        dialog.hold[row] = record.optionValue(nl::kValueHoldFirst + k);
        // Checks the row of the variable now plotted: with three variables and a stored factor of
        // 1 the rows get 0, 1, 0.
        dialog.checked[row] = k == record.optionBlock1[nl::kOptFittedPlotFactor] ? 1 : 0;
    }
    // Cancelling returns before any of the dialog's values is written back.
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    for (int k = 0; k < variables; ++k) {
        const auto row = static_cast<std::size_t>(k);
        record.setOptionValue(nl::kValueLowFirst + k, dialog.low[row]);
        record.setOptionValue(nl::kValueHighFirst + k, dialog.high[row]);
        record.setOptionValue(nl::kValueHoldFirst + k, dialog.hold[row]);
        // With no row checked the stored factor stays as it was.
        if (dialog.checked[row])
            record.optionBlock1[nl::kOptFittedPlotFactor] = k;
    }
    return 1;
}

} // namespace
} // namespace briskel

// The bodies of the entries.
namespace {

namespace mf = modframework;
namespace nl = records::nonlin;

// Returns 1 with the hand-over filled for nonlinSetup, or 0 when the input dialog is cancelled.
// The record is looked up on a redo only; a new analysis starts with empty fields and the first
// guesses.
int nonlinDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                 records::DataSheetView* /*sheetView*/, int redo, int /*variant*/)
{
    mf::moduleContext().setCasebook(casebook);
    records::CProcDoc* record = redo ? mf::recordOf(slot) : nullptr;
    briskel::CNonlinearRegressionDlg input;
    using Field = briskel::CNonlinearRegressionDlg::Field;
    if (record) {
        const std::vector<std::string> texts = mf::DeclaredFieldTexts(briskel::kNonlinAnalysis, slot);
        // The copy is bounded by the shorter of the two lists, so neither is overrun if their
        // lengths differ.
        std::copy_n(texts.begin(), std::min(texts.size(), input.texts.size()), input.texts.begin());
        // The function goes on past its first entry.
        input.texts[Field::kFunction].clear();
        // Joins the same pieces in the same order as NonlinFormulaOf, but leaves the text
        // unresolved, so the user gets back what was typed, be it a formula or a column's name.
        for (int entry : nl::kFunctionPieces)
            input.texts[Field::kFunction] += record->variableTable[static_cast<std::size_t>(entry)].expression;
    }
    // Cancelling the estimates goes round again to the input dialog, which still holds its texts;
    // cancelling the input dialog is the way out without a result.
    for (;;) {
        if (input.doModal() != platform::kIdOk)
            return 0;
        const briskel::FormulaNames& unknowns = input.unknowns;
        briskel::NonlinHandOver& handed = briskel::nonlinHandOver();
        briskel::CInitialEstimatesDlg estimates;
        // At most kMaxUnknownCount, because functionAccepted() keeps the input dialog open above
        // that. It can be 0, and the estimates dialog then opens with its rows disabled.
        estimates.rowCount = unknowns.count;
        // The earlier starting values are offered again when the number of unknowns is the same;
        // the names are not compared. Renaming two unknowns keeps their values, while adding a
        // third puts all three back to 0.1.
        const bool previous = record && record->optionBlock1[nl::kOptUnknownCount] == unknowns.count;
        for (int k = 0; k < unknowns.count; ++k) {
            const auto row = static_cast<std::size_t>(k);
            // The colon belongs to the label alone; the names handed on below are taken from the
            // list without it.
            estimates.names[row] = unknowns.names[row] + ":";
            estimates.values[row] = previous ? record->optionValue(nl::kValueInitialFirst + k) : briskel::kFirstGuess;
        }
        if (estimates.doModal() != platform::kIdOk)
            continue;
        // The hand-over is written after both dialogs were accepted, so a cancelled input leaves
        // it as it was. Elements past the count keep their earlier values.
        for (int k = 0; k < unknowns.count; ++k)
            handed.initial[static_cast<std::size_t>(k)] = estimates.values[static_cast<std::size_t>(k)];
        handed.dependent = input.texts[Field::kDependent];
        handed.function = input.function;
        handed.weight = input.texts[Field::kWeights];
        handed.selection = input.texts[Field::kSelection];
        handed.unknowns = unknowns.names;
        handed.variables = input.variables.names;
        // The variables may have changed, and ranges set for the old ones would not fit the new
        // ones. One loop covers low, high and hold, since the three groups follow one another in
        // the option values.
        if (record)
            for (int k = nl::kValueLowFirst; k < nl::kValueHoldFirst + nl::kMaxIndependentCount; ++k)
                record->setOptionValue(k, briskel::kNonlinUnset);
        return 1;
    }
}

void nonlinSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                 int redo, int /*variant*/)
{
    // The fields go where the descriptor declares them; the function is cut into its entries by
    // the program, which takes it after the title with the unknowns and independent variables.
    const briskel::NonlinHandOver& handed = briskel::nonlinHandOver();
    // In the order of the input dialog's fields: dependent variable, function, weights, selection.
    const std::string fields[] = {handed.dependent, handed.function, handed.weight, handed.selection};
    if (!mf::SetUpDeclaredInput(briskel::kNonlinAnalysis, slot, record, frame, fields, redo))
        return;

    // The title, the dependent variable, the weights, the function, the twelve unknowns, the
    // independent variables and the selection, as the launch places them.
    std::vector<std::string> strings = {mf::LoadResString(nl::kNonlinProcCode) + " - " + handed.dependent,
                                        handed.dependent, handed.weight, handed.function};
    // Missing unknowns are filled up with empty strings so that what follows keeps its place. With
    // four strings before them, twelve places for the unknowns put the first independent variable
    // at index 16, whether the function has two unknowns or ten.
    for (int k = 0; k < nl::kMaxUnknownCount; ++k)
        strings.push_back(static_cast<std::size_t>(k) < handed.unknowns.size() ? handed.unknowns[static_cast<std::size_t>(k)]
                                                                               : std::string());
    strings.insert(strings.end(), handed.variables.begin(), handed.variables.end());
    strings.push_back(handed.selection);
    titleBuffer = briskel::JoinSetupStrings(strings);
    // From here on this count says how many entries of columnTable are independent variables; the
    // loading, the computation and the panes all go by it.
    record->columnCount = static_cast<std::int32_t>(handed.variables.size());
    // Copies the full set of places, used or not; the computation reads as many as the formula has
    // unknowns.
    for (int k = 0; k < nl::kMaxUnknownCount; ++k)
        record->setOptionValue(nl::kValueInitialFirst + k, handed.initial[static_cast<std::size_t>(k)]);
}

// Loads the variables and runs the fit. It returns 0 when the record is missing or a variable
// cannot be loaded, and 1 once the computation has run, even if the fit failed: that shows in the
// record's error id.
int nonlinBegin(int slot, int /*unused*/, int resetExclusions)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    record->errorMessageId = 0;
    record->sortedFlag = 0;
    record->tabularOptionsMask = orvan::tabularOptionsMask(briskel::kNonlinAnalysis);
    record->graphicalOptionsMask = orvan::graphicalOptionsMask(briskel::kNonlinAnalysis);
    mf::ReloadAuxVariables(slot);

    // The selection decides which rows are fitted (nonzero) and which are only predicted; the
    // variables themselves are read for every row.
    record->variableTable[nl::kAUseVector].data = briskel::TakeSelectionAsRowUse(*record);

    // Holds pointers to the record's own entries, so that loading fills them in place, where
    // NonlinCompute reads them.
    std::vector<records::VariableEntry*> entries = {&record->variableTable[nl::kADependent]};
    for (int k = 0; k < record->columnCount && k < nl::kMaxIndependentCount; ++k)
        entries.push_back(&record->columnTable[static_cast<std::size_t>(k)]);
    // Old weights have to go even when the field is now blank, because NonlinCompute uses weights
    // whenever the entry has data.
    record->variableTable[nl::kAWeight].freeData();
    if (!mf::TrimBlanks(record->variableTable[nl::kAWeight].expression).empty())
        entries.push_back(&record->variableTable[nl::kAWeight]);
    // The first variable that fails to load ends the start, before any item is marked or anything
    // computed.
    for (records::VariableEntry* entry : entries)
        if (!mf::LoadVariable(slot, *entry))
            return 0;

    briskel::MarkItemsDirty(*record, 1, records::kItemCount);
    briskel::CountOpenWindow(*record);
    const platform::WaitCursor wait;
    briskel::NonlinCompute(slot, resetExclusions);
    return 1;
}

void nonlinBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                      records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                      records::DataSheetView* /*sheetView*/, int /*variant*/)
{
    // Nothing further is done with a record that could not be filed again.
    if (!briskel::RefileRecord(slot, record, frame, casebook, nl::kNonlinCommand))
        return;
    // Every variable must still be in the data file.
    bool present = mf::CheckVariableField(0, record->variableTable[nl::kADependent].expression, 0, 0) != 0 &&
                   mf::CheckVariableField(0, record->variableTable[nl::kAWeight].expression, 1, 0) != 0;
    // Once one name is missing, the && keeps the remaining names from being checked.
    for (const std::string& name : briskel::independentNames(*record))
        present = present && mf::CheckVariableField(0, name, 0, 0) != 0;
    // This error id also makes nonlinOptions refuse every item, the estimation options included,
    // since no setting can bring back a missing column.
    if (!present) {
        record->errorMessageId = ids::kInputNotInFile;
        return;
    }
    briskel::TakeLaunchRows(*record, casebook);
    // The last 0 asks for the exclusions to be kept; NonlinCompute still clears them if their
    // count no longer equals the rows at set-up.
    nonlinBegin(slot, 0, 0);
    // Comes after the computation: the result block is emptied when the data length changed.
    if (record->lengthChangedAtSetup)
        record->resultBlock.clear();
}

// The text function is a template argument, so each use is a plain function of its own whose
// address can stand in the constexpr builder table.
template <std::string (*Text)(records::CProcDoc&)> int nonlinTextPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !view)
        return 0;
    // The text is made before it is stored, and the commentary is added to it for the item shown.
    return mf::StorePaneText(view, slot, item, briskel::WithInterpretation(*record, item, Text(*record))) ? 1 : 0;
}

void recompute(int slot)
{
    const platform::WaitCursor wait;
    // Passes 0 so that the rows the user excluded stay excluded when the settings change.
    briskel::NonlinCompute(slot, 0);
}

int nonlinOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // Item 1 stays open after a failed fit, because its settings are what the user may change to
    // get a better one; the other items have nothing to show then. Missing input blocks item 1 as
    // well.
    if ((item != 1 && record->errorMessageId != 0) || record->errorMessageId == ids::kInputNotInFile)
        return 0;
    // The same items as in kNonlinItemsWithOptions, and the two lists have to agree. The last else
    // of the chain below relies on this test to mean item 12.
    if (item != 1 && item != 3 && item != 8 && item != 9 && item != 10 && item != 12) {
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    // A response plot spans two independent variables, so one alone is refused before the options
    // open.
    if ((item == 9 || item == 10) && record->columnCount < 2) {
        mf::ShowWarning("Cannot create response plot with only one independent variable.");
        return 0;
    }
    int accepted = 0;
    if (item == 1)
        accepted = briskel::estimationOptions(*record);
    else if (item == 3)
        accepted = briskel::EditReportsOptions(*record, 0);
    else if (item == 8)
        accepted = briskel::fittedPlotOptions(*record);
    else if (item == 9 || item == 10)
        accepted = briskel::RunResponsePlotOptions(*record, item);
    else
        accepted = briskel::EditResidualPlotOptions(*record, ids::kResidualPlotsOptionsHelp,
                                                      briskel::independentNames(*record), 0);
    // Cancelled options end here, so the casebook is not marked as modified and no pane is
    // rebuilt.
    if (!accepted)
        return 0;
    briskel::MarkCasebookModified();
    // Cleared before the refit, which sets the id anew if it fails.
    record->errorMessageId = 0;
    // The plots share the variables' low, high and hold values.
    briskel::MarkSharingItemsDirty(*record, item, {8, 9, 10});
    // The refit has to precede the rebuilding of the pane, which shows its results.
    if (item == 1)
        recompute(slot);
    orvan::BuildModuleItem(briskel::kNonlinAnalysis, view, slot, item, mf::moduleContext().currentGraph());
    if (item == 1) {
        // Item 1 has just been rebuilt, so the marking starts at item 2. It comes before the views
        // are updated, so that they find the items that depend on the new fit already marked.
        briskel::MarkItemsDirty(*record, 2, records::kItemCount);
        record->UpdateAllViews(nullptr, 0, nullptr);
    }
    return 1;
}

void nonlinSave(int slot)
{
    if (records::CProcDoc* record = mf::recordOf(slot))
        briskel::SaveNonlinResults(*record, slot);
}

} // namespace

namespace briskel {
namespace {

// The place in the table is the item number less one: the first builder makes item 1 and the last
// item 12. The two null places keep items 8 to 12 in position, so they cannot be removed.
constexpr orvan::PaneBuilder kNonlinBuilders[] = {
    nonlinTextPane<NonlinSummaryText>,
    nonlinTextPane<NonlinCorrelationsText>,
    SharedReports<NonlinReportRows>::reports,
    SharedReports<NonlinReportRows>::unusualResiduals,
    SharedReports<NonlinReportRows>::influentialPoints,
    nullptr,
    nullptr,
    briskel::GraphPaneWithCommentary<BuildNonlinFittedPlot>,
    // A response plot asks for its paragraphs itself, only when it drew the plot.
    BuildResponsePane,
    BuildResponsePane,
    briskel::GraphPaneWithCommentary<SharedPlots<NonlinPlotRows>::observedVsPredicted>,
    briskel::GraphPaneWithCommentary<SharedPlots<NonlinPlotRows>::chosenResidual>,
};
// nonlinOptions repeats these numbers in its own test; an item added here needs a branch there
// too.
constexpr int kNonlinItemsWithOptions[] = {1, 3, 8, 9, 10, 12};
// Starting values of the option words by their index. The indexes come from two layouts, this
// procedure's own and the one the shared regression panes read, so a word must not be given a
// second meaning in either.
constexpr orvan::OptionWordDefault kNonlinWordDefaults[] = {
    {nl::kOptMaxIterations, 30},
    {nl::kOptMaxFunctionCalls, 200},
    {nl::kOptCurvePoints, 50},
    {nl::kOptStudentized, 1},
    {nl::kOptStopCode, -1},
    {nl::kOptIterationCount, 0},
    {nl::kOptFunctionCallCount, 0},
    {nl::kOptMethod, 0},
    {nl::kOptFittedPlotFactor, 0},
    {glm::kOptReportsObserved, 0},
    {glm::kOptReportsFitted, 1},
    {glm::kOptReportsResidual, 0},
    {glm::kOptReportsStudentized, 0},
    {glm::kOptReportsForecastError, 1},
    {glm::kOptReportsForecastLimits, 1},
    {glm::kOptReportsMeanLimits, 1},
    {nl::kOptExcludedRows, 0},
    {glm::kOptResponseDisplay1, 0},
    {glm::kOptContourLevels1, 11},
    {glm::kOptResponseFactors1, 16},
    {glm::kOptResponseFactors2, 16},
    {glm::kOptResponseDisplay2, 0},
    {glm::kOptContourLevels2, 11},
    {glm::kOptDivisionsAcross1, 10},
    {glm::kOptDivisionsUp1, 10},
    {glm::kOptDivisionsAcross2, 10},
    {glm::kOptDivisionsUp2, 10},
    {glm::kOptResidualPlotType, 0},
    {glm::kOptResidualAxis, -2},
    {glm::kOptResidualLags, 10},
    {glm::kOptProbabilityVertical, 1},
    {glm::kOptProbabilityLine, 1},
    {glm::kOptResponseChanged1, 0},
    {glm::kOptResponseChanged2, 0},
    {glm::kOptContourResolution1, 21},
    {glm::kOptContourResolution2, 21},
    {glm::kOptResponsePlotType1, 0},
    {glm::kOptResponsePlotType2, 1},
    {glm::kOptSurfaceStyle1, 0},
    {glm::kOptSurfaceStyle2, 0},
    {glm::kOptContourStyle1, 0},
    {glm::kOptContourStyle2, 0},
    {nl::kOptCreationOnly1, 0},
};
// The stopping criteria, Marquardt's parameter and the levels; the variables' low, high and hold
// values and the contour range unset.
constexpr auto kNonlinValueDefaults = [] {
    // Eight single values, three per independent variable and three for the contour range: with 12
    // variables 8 + 36 + 3 = 47. A value added below needs the size raised as well, since writing
    // past the end of the array fails to compile here.
    std::array<orvan::OptionValueDefault, 8 + 3 * nl::kMaxIndependentCount + 3> values{};
    std::size_t n = 0;
    values[n++] = {nl::kValueSumOfSquaresCriterion, 1e-5};
    values[n++] = {nl::kValueParameterCriterion, 1e-4};
    values[n++] = {nl::kValueMarquardtInitial, 0.01};
    values[n++] = {nl::kValueMarquardtScaling, 20.0};
    values[n++] = {nl::kValueMarquardtMaximum, 120.0};
    values[n++] = {nl::kValueConfidenceLevel, 95.0};
    values[n++] = {nl::kValuePredictionLevel, 95.0};
    values[n++] = {nl::kValueResidualPlotLevel, 95.0};
    // Relies on the low, high and hold groups lying one after the other, as does the loop in
    // nonlinDialog that resets them.
    for (int k = nl::kValueLowFirst; k < nl::kValueHoldFirst + nl::kMaxIndependentCount; ++k)
        values[n++] = {k, kNonlinUnset};
    for (int k : {nl::kValueContourFrom, nl::kValueContourTo, nl::kValueContourBy})
        values[n++] = {k, kNonlinUnset};
    return values;
}();

// The redo and exclude entries are the shared ones, instantiated with computeNonlin, so they reach
// the same computation as nonlinBegin. The exclude entry also gets the index of the word that
// counts the excluded rows, which NonlinCompute sets to 0 when it resets the flags.
constexpr orvan::ModuleEntrySet kNonlinEntries{
    .dialog = nonlinDialog,
    .setup = nonlinSetup,
    .begin = nonlinBegin,
    .beginAgain = nonlinBeginAgain,
    .redoItem1 = RedoItem1Entry<kNonlinAnalysis, computeNonlin>,
    .exclude = ExcludeEntry<nl::kOptExcludedRows, computeNonlin>,
    .enterPane = modframework::SetCurrentGraphRecord,
};

} // namespace

// Brings together the tables above. It stands last because the builders, the defaults and the
// entry set must be declared before they can be named here.
const orvan::AnalysisDescriptor kNonlinAnalysis{
    .name = "Nonlin",
    .procCode = nl::kNonlinProcCode,
    .menuCommand = nl::kNonlinCommand,
    .textItems = nl::kNonlinTextItems,
    .graphItems = nl::kNonlinGraphItems,
    .builders = kNonlinBuilders,
    .itemsWithOptions = kNonlinItemsWithOptions,
    .lastOptionWord = nl::kOptCreationOnly1,
    .wordDefaults = kNonlinWordDefaults,
    .valueDefaults = kNonlinValueDefaults,
    .saveResultsLabels = kNonlinSavedResults,
    .input = kNonlinInput,
    .opts = nonlinOptions,
    .vsave = nonlinSave,
    .commentary = {NonlinCommentary},
    .module = &kNonlinEntries,
};

} // namespace briskel

ORVAN_ANALYSIS_ENTRIES(Nonlin, briskel::kNonlinAnalysis);

namespace {

// The response panes read the fit through the procedure's reader.
const bool nonlinStarted = [] {
    // Runs during static initialization; the bool exists to give the call a place at namespace
    // scope. The reader can be given records of other procedures, since NonlinFitOf answers those
    // with an empty fit.
    briskel::SetNonlinearFitReader(briskel::NonlinFitOf);
    return true;
}();

} // namespace
