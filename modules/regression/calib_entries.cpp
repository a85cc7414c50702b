// Calibration Models as the program runs it: its descriptor (input, items and their builders, the
// items with options, the defaults of its option words and values, Save Results) and the bodies
// of its entries, which ORVAN_ANALYSIS_ENTRIES exports as CalibrateDialog, CalibrateSetup,
// CalibrateBegin, CalibrateBeginAgain, CalibrateItem, CalibrateOpts, CalibrateVsave,
// CalibrateRedoItem1 and CalibrateExclude.

#include <algorithm>
#include <string>
#include <vector>

#include "kit/analysis_begin.h"
#include "kit/analysis_input.h"
#include "kit/module_entries.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/regression/calib_compute.h"
#include "modules/regression/calib_dialogs.h"
#include "modules/regression/calib_interpret.h"
#include "modules/regression/calib_panes.h"
#include "modules/regression/regression_save.h"
#include "modules/regression/regression_dialogs.h"
#include "modules/regression/regression_entries.h"
#include "modules/regression/regression_interpret.h"
#include "modules/regression/regression_plots.h"
#include "platform/cursor.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/calib_layout.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "records/pane_view.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace ids = resource_ids::pelnor;

namespace briskel {

// Declared ahead because the option and entry functions name it before its definition, while the
// definition in turn points to them. The extern also gives this const object external linkage,
// which a const at namespace scope lacks by default.
extern const orvan::AnalysisDescriptor kCalibAnalysis;

namespace {

namespace mf = modframework;
namespace cb = records::calib;

// Y, X, the stored model's statistics, the weights and the selection, in the dialog's order.
constexpr orvan::AnalysisField kCalibFields[] = {
    {.table = orvan::InputTable::Variables, .entry = cb::kAMeasured, .control = ids::kEntryField1},
    {.table = orvan::InputTable::Columns, .entry = cb::kBActual, .optional = true, .control = ids::kEntryField2},
    {.table = orvan::InputTable::Columns,
     .entry = cb::kBModelStatistics,
     .optional = true,
     .control = ids::kEntryField4},
    {.table = orvan::InputTable::Variables, .entry = cb::kAWeight, .optional = true, .control = ids::kEntryField5},
    {.table = orvan::InputTable::Selection, .optional = true, .control = ids::kSelectField},
};
// What a prediction reads: the measurements and the statistics.
constexpr orvan::AnalysisField kPredictFields[] = {kCalibFields[0], kCalibFields[2]};

constexpr orvan::AnalysisInput kCalibInput{.dialog = cb::kInputDialog,
                                           .help = cb::kInputHelp,
                                           .fields = kCalibFields,
                                           .variableCount = cb::kTableACount,
                                           .columnCount = cb::kTableBCount,
                                           .titleFields = {1, 0, 0}};
// Describes the same record tables as kCalibInput, hence the same table sizes; fewer of their
// entries are read.
constexpr orvan::AnalysisInput kPredictInput{.dialog = cb::kInputDialog,
                                             .help = cb::kInputHelp,
                                             .fields = kPredictFields,
                                             .variableCount = cb::kTableACount,
                                             .columnCount = cb::kTableBCount};

// The compute step, the redo of item 1 and the exclusion of rows all go through this one function,
// so they recompute in the same way.
void computeCalibration(int slot, int reset)
{
    CalibrateCompute(slot, reset);
}

// The item counts of the action: a prediction has four text items and one graph.
void setItemCounts(records::CProcDoc& record)
{
    const bool predicting = CalibPredicting(record);
    record.tabularItemCount = predicting ? cb::kPredictTextItems : cb::kFitTextItems;
    record.graphicalItemCount = predicting ? cb::kPredictGraphItems : cb::kFitGraphItems;
}

// A fit reads every field, the selection turned into the rows' use; a prediction only the
// measurements and the statistics. Columns of the other fields are let go.
bool loadCalibInput(orvan::AnalysisContext& context, records::CProcDoc& record, int slot)
{
    // Emptied for both actions before anything is loaded. Both fields are optional, so one that is
    // now left blank must not keep the column of an earlier input.
    record.columnTable[cb::kBModelStatistics].freeData();
    record.variableTable[cb::kAWeight].freeData();
    if (CalibPredicting(record)) {
        record.columnTable[cb::kBActual].freeData();
        record.columnTable[cb::kBRowUse].freeData();
        record.selectionEntry.freeData();
        return orvan::LoadInputColumns(context, record, kPredictInput, slot) != 0;
    }
    // A fit replaces the row use on each load, so a changed or removed selection takes effect with
    // the new columns.
    record.columnTable[cb::kBRowUse].data = TakeSelectionAsRowUse(record);
    return orvan::LoadInputColumns(context, record, kCalibInput, slot) != 0;
}

// A prediction starts at the mean of the measurements, with their number as the mean size; only
// its panes 2 to 4 have options.
bool calibLoaded(orvan::AnalysisContext& /*context*/, records::CProcDoc& record, int /*newInput*/)
{
    if (CalibPredicting(record)) {
        CalibTakeMeasurements(record);
        // 14 is binary 1110: the bit of pane 1 is clear and those of panes 2, 3 and 4 are set.
        // Pane 1 has just the model options, which calibOptions refuses for a prediction.
        record.tabularOptionsMask = 14;
    }
    return true;
}

} // namespace
} // namespace briskel

// The bodies of the entries.
namespace {

namespace mf = modframework;
namespace cb = records::calib;

// What the input dialog hands to the set-up: its five fields and the action.
struct Handed {
    // In the order of the dialog's Field enumeration, which calibSetup uses to index them.
    std::vector<std::string> fields;
    int action = cb::kActionFit;
};
Handed& handed()
{
    // One instance lasts for the whole run and carries the input from calibDialog to calibSetup.
    // It holds the last accepted dialog, whatever the slot, so the set-up must follow its own
    // dialog before another one is accepted.
    static Handed h;
    return h;
}

int calibDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                records::DataSheetView* /*sheetView*/, int redo, int /*variant*/)
{
    mf::moduleContext().setCasebook(casebook);
    briskel::CCalibrationInputDlg input;
    // A repeated input opens with the record's present fields and action. Without a record the
    // dialog opens as for a new analysis, with blank fields and the fit chosen.
    if (redo) {
        if (records::CProcDoc* record = mf::recordOf(slot)) {
            briskel::FillDeclaredTexts(briskel::kCalibAnalysis, slot, input.texts);
            input.action = record->optionBlock1[cb::kOptAction];
        }
    }
    // Cancelling returns before handed() is touched, so the previously accepted input stays there.
    if (input.doModal() != platform::kIdOk)
        return 0;
    handed().fields.assign(input.texts.begin(), input.texts.end());
    handed().action = input.action;
    return 1;
}

// The set-up: the fields go where the descriptor declares them; the title and the fields follow
// for the program to place as the launch lists them.
void calibSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer, int redo,
                int /*variant*/)
{
    using Dlg = briskel::CCalibrationInputDlg;
    // Works on a copy brought to the full field count, so that indexing by Dlg::Field stays within
    // bounds even when nothing has been handed over yet.
    std::vector<std::string> fields = handed().fields;
    fields.resize(Dlg::kFieldCount);
    const int action = handed().action;
    // The title is the procedure's name, " - " and Y. For a fit the versus text and X follow; a
    // prediction leaves X out, since its X field may hold text that is not used.
    std::string title = mf::LoadResString(cb::kCalibProcCode) + " - " + fields[Dlg::kMeasured];
    if (action == cb::kActionFit)
        title += mf::LoadResString(ids::kVersus) + fields[Dlg::kActual];
    // The weights come before X here, unlike the dialog's order. This sequence is positional, so
    // changing the dialog's fields must not reorder it by accident.
    titleBuffer = briskel::JoinSetupStrings({title, fields[Dlg::kMeasured], fields[Dlg::kWeights], fields[Dlg::kActual],
                                             fields[Dlg::kStatistics], fields[Dlg::kSelection]});
    // On failure the record keeps its action, options and item counts, although titleBuffer has
    // been filled by then.
    if (!mf::SetUpDeclaredInput(briskel::kCalibAnalysis, slot, record, frame, fields, redo))
        return;
    // A new analysis starts the panes' directions at its action; a repeated input keeps every
    // option and takes the new action alone.
    record->optionBlock1[cb::kOptAction] = action;
    if (!redo)
        briskel::StartActionOptions(*record, action);
    // Comes after the action is stored, so that the counts are worked out from a record that
    // already carries the new action.
    briskel::setItemCounts(*record);
}

bool modelOptions(records::CProcDoc& record)
{
    briskel::CCalibModelOptionsDlg dialog;
    const int type = record.optionBlock1[cb::kOptModelType];
    // A stored type outside the offered range is passed as -1, which checks no button. If the user
    // leaves it so, the dialog returns -1 and the stored type is left alone, while the constant is
    // still updated.
    dialog.modelType = type >= 0 && type < cb::kOfferedModels ? type : -1;
    dialog.constant = record.optionBlock1[cb::kOptConstant];
    if (dialog.doModal() != platform::kIdOk)
        return false;
    // The broken line, which no button offers, stays until another model is chosen.
    if (dialog.modelType >= 0)
        record.optionBlock1[cb::kOptModelType] = dialog.modelType;
    record.optionBlock1[cb::kOptConstant] = dialog.constant != 0 ? 1 : 0;
    return true;
}

bool intervalOptions(records::CProcDoc& record)
{
    briskel::CConfidenceIntervalTypeDlg dialog;
    dialog.intervalType = record.optionBlock1[cb::kOptIntervalKind];
    dialog.level = record.optionValue(cb::kValueIntervalLevel);
    if (dialog.doModal() != platform::kIdOk)
        return false;
    // A radio group with no button checked gives -1; it is stored as 0, the first choice, so the
    // option word never becomes negative here. The other radio options below are treated the same
    // way.
    record.optionBlock1[cb::kOptIntervalKind] = std::max(dialog.intervalType, 0);
    record.setOptionValue(cb::kValueIntervalLevel, dialog.level);
    return true;
}

bool testsOptions(records::CProcDoc& record)
{
    briskel::CCalibTestsOptionsDlg dialog;
    dialog.nullIntercept = record.optionValue(cb::kValueNullIntercept);
    dialog.nullSlope = record.optionValue(cb::kValueNullSlope);
    dialog.alpha = record.optionValue(cb::kValueAlpha);
    dialog.alternative = record.optionBlock1[cb::kOptAlternative];
    // The intercept can be tested only if the model has one, so its field follows the model's
    // constant as it stands when the dialog opens.
    dialog.interceptEnabled = record.optionBlock1[cb::kOptConstant] != 0 ? 1 : 0;
    if (dialog.doModal() != platform::kIdOk)
        return false;
    record.setOptionValue(cb::kValueNullIntercept, dialog.nullIntercept);
    record.setOptionValue(cb::kValueNullSlope, dialog.nullSlope);
    record.setOptionValue(cb::kValueAlpha, dialog.alpha);
    record.optionBlock1[cb::kOptAlternative] = std::max(dialog.alternative, 0);
    return true;
}

bool predictionsOptions(records::CProcDoc& record)
{
    briskel::CCalibPredictionsOptionsDlg dialog;
    dialog.direction = record.optionBlock1[cb::kOptPredictionDirection];
    dialog.level = record.optionValue(cb::kValuePredictionLevel);
    dialog.size = record.optionValue(cb::kValuePredictionSize);
    // The values lie in consecutive option values from kValuePredictAtFirst. The count must not
    // exceed the ten elements of dialog.at, and an empty field travels in both directions as the
    // marker.
    for (int k = 0; k < cb::kPredictAtCount; ++k)
        dialog.at[static_cast<std::size_t>(k)] = record.optionValue(cb::kValuePredictAtFirst + k);
    if (dialog.doModal() != platform::kIdOk)
        return false;
    record.optionBlock1[cb::kOptPredictionDirection] = std::max(dialog.direction, 0);
    record.setOptionValue(cb::kValuePredictionLevel, dialog.level);
    record.setOptionValue(cb::kValuePredictionSize, dialog.size);
    for (int k = 0; k < cb::kPredictAtCount; ++k)
        record.setOptionValue(cb::kValuePredictAtFirst + k, dialog.at[static_cast<std::size_t>(k)]);
    return true;
}

bool fitPlotOptions(records::CProcDoc& record)
{
    briskel::CCalibFitPlotOptionsDlg dialog;
    dialog.predictionLimits = record.optionBlock1[cb::kOptFitPlotPredictionLimits];
    dialog.confidenceLimits = record.optionBlock1[cb::kOptFitPlotConfidenceLimits];
    dialog.level = record.optionValue(cb::kValueFitPlotLevel);
    dialog.direction = record.optionBlock1[cb::kOptFitPlotDirection];
    // The marker for no value passes through unchanged: it shows as an empty field and is stored
    // again if the field is left empty.
    dialog.at = record.optionValue(cb::kValueFitPlotAt);
    dialog.size = record.optionValue(cb::kValueFitPlotSize);
    if (dialog.doModal() != platform::kIdOk)
        return false;
    record.optionBlock1[cb::kOptFitPlotPredictionLimits] = dialog.predictionLimits;
    record.optionBlock1[cb::kOptFitPlotConfidenceLimits] = dialog.confidenceLimits;
    record.setOptionValue(cb::kValueFitPlotLevel, dialog.level);
    record.optionBlock1[cb::kOptFitPlotDirection] = std::max(dialog.direction, 0);
    record.setOptionValue(cb::kValueFitPlotAt, dialog.at);
    record.setOptionValue(cb::kValueFitPlotSize, dialog.size);
    return true;
}

int calibOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // After a failed computation only item 1 still opens, because choosing another model may cure
    // the error. When the input itself could not be found, no option can help, so that item is
    // refused too.
    if ((item != 1 && record->errorMessageId != 0) || record->errorMessageId == ids::kInputNotInFile)
        return 0;
    const bool predicting = briskel::CalibPredicting(*record);
    bool accepted = false;
    // Items 1 and 10 need a fit made here; for a prediction they fall through to the message at
    // the end. The numbers are positions in kCalibBuilders, counted from 1.
    if (item == 1 && !predicting)
        accepted = modelOptions(*record);
    else if (item == 2)
        accepted = intervalOptions(*record);
    else if (item == 3)
        accepted = testsOptions(*record);
    else if (item == 4)
        accepted = predictionsOptions(*record);
    else if (item == 8)
        accepted = fitPlotOptions(*record);
    else if (item == 10 && !predicting)
        accepted = briskel::EditResidualPlotOptions(
                       *record, ids::kResidualPlotsOptionsHelp, {mf::TrimBlanks(record->columnTable[cb::kBActual].expression)}, 0) != 0;
    else {
        // Returns 1 although nothing is changed or recomputed, whereas a cancelled dialog returns
        // 0.
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    if (!accepted)
        return 0;
    // Reached only after an accepted dialog, when the new options are already in the record for
    // the recomputation to read.
    return briskel::RebuildAfterOptions(briskel::kCalibAnalysis, *record, view, slot, item, briskel::CalibrateCompute);
}

// Every saved value at full precision: a saved model is read back as the very fit.
void calibSave(int slot)
{
    records::CProcDoc* record = mf::recordOf(slot);
    // Nothing is offered for saving while the record carries an error.
    if (!record || record->errorMessageId != 0)
        return;
    const bool predicting = briskel::CalibPredicting(*record);
    // The descriptor names the labels of a fit alone, so the choice for a prediction is made here.
    // Both branches are turned into spans because the conditional needs one common type.
    const std::span<const int> labels =
        predicting ? std::span<const int>(briskel::kCalibPredictSavedResults) : std::span<const int>(briskel::kCalibSavedResults);
    // The columns are built when the callback is called, from the record as it is then. The record
    // is captured as a pointer and must stay alive until the call returns.
    briskel::RunModuleSaveResults(*record, labels, ids::kCalibSaveResultsHelp, [record] {
        std::vector<briskel::SavedColumnCells> columns;
        for (const std::vector<double>& values : briskel::CalibSavedValues(*record))
            columns.push_back({briskel::SavedCells(values)});
        return columns;
    });
}

} // namespace

namespace briskel {
namespace {

// The order fixes the item numbers: the seven texts are items 1 to 7 and the three graphs 8 to 10.
// calibOptions and kCalibItemsWithOptions use these numbers, so inserting a pane means renumbering
// both.
constexpr orvan::PaneBuilder kCalibBuilders[] = {
    InterpretedTextPane<CalibSummaryText>,
    InterpretedTextPane<CalibIntervalsText>,
    InterpretedTextPane<CalibTestsText>,
    InterpretedTextPane<CalibPredictionsText>,
    InterpretedTextPane<CalibComparisonText>,
    InterpretedTextPane<CalibUnusualResidualsText>,
    InterpretedTextPane<CalibInfluentialPointsText>,
    GraphPaneWithCommentary<BuildCalibFittedModelPlot>,
    GraphPaneWithCommentary<SharedPlots<CalibPlotRows>::observedVsPredicted>,
    GraphPaneWithCommentary<SharedPlots<CalibPlotRows>::chosenResidual>,
};
// Must agree with the branches of calibOptions: an item listed here without a branch there would
// only show the message that it has no options.
constexpr int kCalibItemsWithOptions[] = {1, 2, 3, 4, 8, 10};
// The action is absent because calibSetup writes it, and the panes' directions because
// StartActionOptions starts them from that action.
constexpr orvan::OptionWordDefault kCalibWordDefaults[] = {
    {cb::kOptModelType, 0},
    {cb::kOptConstant, 1},
    {cb::kOptFitPlotConfidenceLimits, 0},
    {cb::kOptFitPlotPredictionLimits, 1},
    {cb::kOptFitPlotCurvePoints, 50},
    {cb::kOptResidualStudentized, 1},
    {cb::kOptIntervalKind, 0},
    {cb::kOptKneeEstimated, 0},
    {cb::kOptAlternative, 0},
    {cb::kOptExcludedRows, 0},
    {cb::kOptResidualPlotType, 0},
    {cb::kOptResidualAxis, -2},
    {cb::kOptResidualLags, 10},
    {cb::kOptResidualChoice1, 1},
    {cb::kOptResidualChoice2, 1},
};
// The residual table has two rows of six values. Offsets 0 and 6 are the counts, of the rows in
// use and of those the selection leaves out, and so are not blanked; FitCalibration lays out its
// table in the same way.
constexpr orvan::OptionValueDefault kCalibValueDefaults[] = {
    {cb::kValueKnee, cb::kEmptyValue},
    {cb::kValueAlpha, 5.0},
    {cb::kValuePredictionLevel, 95.0},
    {cb::kValueIntervalLevel, 95.0},
    {cb::kValueFitPlotLevel, 95.0},
    {cb::kValueFitPlotAt, cb::kEmptyValue},
    {cb::kValueNullIntercept, 0.0},
    {cb::kValueNullSlope, 1.0},
    {cb::kValueNullDelta, 0.0},
    {cb::kValueNullKnee, cb::kEmptyValue},
    {cb::kValuePredictAtFirst, cb::kEmptyValue},
    {cb::kValuePredictionSize, 1.0},
    {cb::kValueFitPlotSize, 1.0},
    {cb::kValueResidualPlotLevel, 95.0},
    // No residual table until a fit has made one: counts 0, the measures blank.
    {cb::kValueResidualTableFirst + 1, cb::kEmptyValue},
    {cb::kValueResidualTableFirst + 2, cb::kEmptyValue},
    {cb::kValueResidualTableFirst + 3, cb::kEmptyValue},
    {cb::kValueResidualTableFirst + 4, cb::kEmptyValue},
    {cb::kValueResidualTableFirst + 5, cb::kEmptyValue},
    {cb::kValueResidualTableFirst + 7, cb::kEmptyValue},
    {cb::kValueResidualTableFirst + 8, cb::kEmptyValue},
    {cb::kValueResidualTableFirst + 9, cb::kEmptyValue},
    {cb::kValueResidualTableFirst + 10, cb::kEmptyValue},
    {cb::kValueResidualTableFirst + 11, cb::kEmptyValue},
};

// The templates take the descriptor and the compute function as arguments at compile time, so each
// instantiation is an entry tied to this analysis.
constexpr orvan::ModuleEntrySet kCalibEntries{
    .dialog = calibDialog,
    .setup = calibSetup,
    .begin = BeginEntry<kCalibAnalysis>,
    .beginAgain = BeginAgainEntry<kCalibAnalysis>,
    .redoItem1 = RedoItem1Entry<kCalibAnalysis, computeCalibration>,
    .exclude = ExcludeEntry<cb::kOptExcludedRows, computeCalibration>,
    .enterPane = modframework::SetCurrentGraphRecord,
};

} // namespace

// The item counts, labels and input given here are those of a fit. A prediction departs from them
// at run time: setItemCounts changes the counts, loadCalibInput takes kPredictInput and calibSave
// picks other labels.
const orvan::AnalysisDescriptor kCalibAnalysis{
    .name = "Calibrate",
    .procCode = cb::kCalibProcCode,
    .menuCommand = cb::kCalibCommand,
    .textItems = cb::kFitTextItems,
    .graphItems = cb::kFitGraphItems,
    .builders = kCalibBuilders,
    .itemsWithOptions = kCalibItemsWithOptions,
    .lastOptionWord = cb::kOptLastOption,
    .wordDefaults = kCalibWordDefaults,
    .valueDefaults = kCalibValueDefaults,
    .saveResultsLabels = kCalibSavedResults,
    .summaryShowsError = true,
    .input = kCalibInput,
    .steps = {.compute = computeCalibration, .load = loadCalibInput, .loaded = calibLoaded},
    .opts = calibOptions,
    .vsave = calibSave,
    .commentary = {CalibCommentary},
    .module = &kCalibEntries,
};

} // namespace briskel

ORVAN_ANALYSIS_ENTRIES(Calibrate, briskel::kCalibAnalysis);
