// The polynomial regression as the program runs it: its descriptor (input, items and their
// builders, the items with options, the defaults of its option words and values) and the bodies
// of its entries, which ORVAN_ANALYSIS_ENTRIES exports as PregDialog, PregSetup, PregBegin,
// PregBeginAgain, PregItem, PregOpts, PregVsave, PregRedoItem1 and PregExclude.

#include <algorithm>
#include <string>
#include <vector>

#include "kit/analysis_input.h"
#include "kit/module_entries.h"
#include "kit/option_binding.h"
#include "modules/basic2/duvale_module.h"
#include "modules/basic2/preg_compute.h"
#include "modules/basic2/preg_dialogs.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/export.h"
#include "records/preg_layout.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace ids = resource_ids::kiplar;

namespace duvale {
// A const object at namespace scope would otherwise be private to this source, so the extern gives
// the definition at the end external linkage. It also lets the entry bodies name the descriptor
// before it is defined, while the descriptor in turn points back at those bodies.
extern const orvan::AnalysisDescriptor kPregAnalysis;
} // namespace duvale

namespace {

namespace mf = modframework;
using namespace records::preg;

constexpr double kUnset = -32768.0;

// Y, X, the weight and the selection.
constexpr orvan::AnalysisField kPregFields[] = {
    {.table = orvan::InputTable::Variables,
     .entry = kAY,
     .values = orvan::InputValues::Numbers,
     .control = ids::kEntryField1},
    {.table = orvan::InputTable::Columns,
     .entry = kBX,
     .values = orvan::InputValues::Numbers,
     .control = ids::kEntryField2},
    {.table = orvan::InputTable::Columns,
     .entry = kBWeight,
     .values = orvan::InputValues::Numbers,
     .optional = true,
     .control = ids::kEntryField3},
    {.table = orvan::InputTable::Selection, .control = ids::kSelectField},
};

constexpr orvan::AnalysisInput kPregInput{.dialog = kInputDialog,
                                          .help = kInputHelp,
                                          .fields = kPregFields,
                                          .variableCount = kTableACount,
                                          .columnCount = kTableBCount,
                                          .titleFields = {1, 2, 0},
                                          .titleJoin = kTitleJoin};

// What the input dialog hands to the set-up: its four fields.
std::vector<std::string>& handedFields()
{
    // One list serves all slots, so a set-up must run after its own dialog and before the next
    // accepted one, which overwrites the texts.
    static std::vector<std::string> fields;
    return fields;
}

int pregDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
               records::DataSheetView* /*sheetView*/, int redo, int /*variant*/)
{
    mf::SetCasebook(casebook);
    duvale::CPregInputDlg dialog;
    if (redo) {
        const std::vector<std::string> texts = mf::DeclaredFieldTexts(duvale::kPregAnalysis, slot);
        // Copying the smaller of the two counts keeps within both lists; a dialog field without a
        // stored text stays as the constructor left it.
        std::copy_n(texts.begin(), std::min(texts.size(), dialog.texts.size()), dialog.texts.begin());
    }
    // Cancelling leaves before the hand-over, so the texts of the last accepted dialog stay in
    // place.
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    handedFields() = dialog.texts;
    return 1;
}

// The window title is "Polynomial Regression - Y vs. X"; the fields follow for the program to
// place as the launch lists them.
void pregSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer, int redo,
               int /*variant*/)
{
    // Works on a copy brought to four entries, so that fields[0] and fields[1] exist even when
    // fewer texts were handed over.
    std::vector<std::string> fields = handedFields();
    fields.resize(std::size(kPregFields));
    titleBuffer = mf::LoadResString(kErrorHeading) + " - " + fields[0] + mf::LoadResString(kTitleJoin) + fields[1];
    // A NUL goes before each field, blank ones included, so a field's place tells which it is.
    // With Y "yield", X "temp" and no weight or selection, the buffer is the title, NUL, "yield",
    // NUL, "temp", NUL, NUL. The string's length therefore matters: read as a C string it ends
    // after the title.
    for (const std::string& field : fields) {
        titleBuffer.push_back('\0');
        titleBuffer += field;
    }
    mf::SetUpDeclaredInput(duvale::kPregAnalysis, slot, record, frame, fields, redo);
}

int pregBegin(int slot, int /*unused*/, int newInput)
{
    return mf::BeginDeclared(duvale::kPregAnalysis, slot, newInput);
}

void pregBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, records::COrvanDoc* casebook,
                    records::DataSheetDocument* /*sheetDoc*/, records::DataSheetView* /*sheetView*/, int /*variant*/)
{
    mf::BeginDeclaredAgain(duvale::kPregAnalysis, slot, record, frame, casebook);
}

// A text pane; item 1 also in error, the others then show 1101 alone.
template <std::string (*Text)(records::CProcDoc&)> int textPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !view)
        return 0;
    std::string text = Text(*record);
    // The error id is read after Text has run, and the commentary paragraphs are added only when
    // it is 0, so an error text stands without them.
    if (record->errorMessageId == 0)
        text += mf::moduleContext().paragraphs(*record, item);
    return mf::StorePaneText(view, slot, item, std::move(text)) ? 1 : 0;
}

using OrderBinding = orvan::OptionBinding<duvale::CPregOrderDlg>;
// The dialog's bound is not bound to the record: only the order travels between the two.
constexpr OrderBinding kOrderBindings[] = {OrderBinding::Word{&duvale::CPregOrderDlg::order, kOptOrder}};
using ConfidenceBinding = orvan::OptionBinding<duvale::CPregConfidenceDlg>;
// Word entries tie an int member to an option word, Value entries a double member to an option
// value.
constexpr ConfidenceBinding kConfidenceBindings[] = {
    ConfidenceBinding::Value{&duvale::CPregConfidenceDlg::level, kValueCoefficientLevel}};
using FittedBinding = orvan::OptionBinding<duvale::CPregFittedPlotDlg>;
// The level here is the same option value that forecastOptions reads and writes, so a change made
// in either dialog also affects the other pane; pregOptions marks that pane.
constexpr FittedBinding kFittedBindings[] = {
    FittedBinding::Word{&duvale::CPregFittedPlotDlg::confidenceLimits, kOptShowConfidenceLimits},
    FittedBinding::Word{&duvale::CPregFittedPlotDlg::predictionLimits, kOptShowPredictionLimits},
    FittedBinding::Value{&duvale::CPregFittedPlotDlg::level, kValuePredictionLevel},
    FittedBinding::Word{&duvale::CPregFittedPlotDlg::points, kOptCurvePoints},
};

bool forecastOptions(records::CProcDoc& record)
{
    return orvan::RunDialog<duvale::CPregForecastsDlg>(
        [&](duvale::CPregForecastsDlg& dialog) {
            dialog.level = record.optionValue(kValuePredictionLevel);
            // The X values lie in consecutive option values starting at kValuePredictAt, in the
            // order of the dialog's array, so that whole run must stay reserved for them.
            for (int k = 0; k < kPredictAtCount; ++k)
                dialog.values[static_cast<std::size_t>(k)] = record.optionValue(kValuePredictAt + k);
        },
        [&](const duvale::CPregForecastsDlg& dialog) {
            record.setOptionValue(kValuePredictionLevel, dialog.level);
            for (int k = 0; k < kPredictAtCount; ++k)
                record.setOptionValue(kValuePredictAt + k, dialog.values[static_cast<std::size_t>(k)]);
        });
}

bool residualPlotOptions(records::CProcDoc& record, int item)
{
    // Each residual plot keeps its own kind: item 10 uses the word at kOptResidualKind, item 11
    // the next and item 12 the one after. The caller must pass an item from 10 to 12. Being a
    // reference, kind writes straight into the record, which happens only after OK.
    auto& kind = record.optionBlock1[static_cast<std::size_t>(kOptResidualKind + item - 10)];
    duvale::CPregResidualPlotDlg dialog(item);
    dialog.kind = kind;
    if (dialog.doModal() != platform::kIdOk)
        return false;
    kind = dialog.kind;
    return true;
}

void refit(records::CProcDoc& record)
{
    // The cursor object has to be named: an unnamed temporary would be destroyed at the end of its
    // own statement, before the computation starts.
    const platform::WaitCursor wait;
    duvale::PregComputeRecord(record);
}

int pregOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // Item 1 stays open after an error because a different order may cure it, for instance when
    // there were too few rows for the old one. With kInputNotInFile no order helps, so its options
    // are refused as well.
    if ((item != 1 && record->errorMessageId != 0) || record->errorMessageId == ids::kInputNotInFile)
        return 0;
    bool accepted = false;
    if (item == 1)
        accepted = orvan::RunBoundDialog<duvale::CPregOrderDlg>(*record, kOrderBindings);
    else if (item == 4)
        accepted = orvan::RunBoundDialog<duvale::CPregConfidenceDlg>(*record, kConfidenceBindings);
    else if (item == 5)
        accepted = forecastOptions(*record);
    else if (item == 8)
        accepted = orvan::RunBoundDialog<duvale::CPregFittedPlotDlg>(*record, kFittedBindings);
    else if (item >= 10 && item <= 12)
        accepted = residualPlotOptions(*record, item);
    else {
        // Items 2, 3, 6, 7 and 9 end here with a message; the casebook is not marked as modified
        // and nothing is rebuilt.
        mf::ShowInfoById(kNoOptions);
        return 1;
    }
    if (!accepted)
        return 0;
    duvale::MarkCasebookModified();
    // The old error is cleared before the refit, so that an error raised by the new order survives
    // and the pane built below can show it. Clearing it afterwards would hide the failure.
    record->errorMessageId = 0;
    if (item == 1)
        refit(*record);
    orvan::BuildModuleItem(duvale::kPregAnalysis, view, slot, item, mf::moduleContext().currentGraph());
    if (item == 1) {
        // A new order changes the results behind the later panes too; item 1 was just rebuilt, so
        // the marking starts at 2.
        duvale::MarkItemsDirty(*record, 2);
        record->UpdateAllViews(nullptr, 0, nullptr);
    } else if (item == 5 || item == 8) {
        // The forecasts and the plot of the fitted model share the prediction level.
        record->itemDirty[static_cast<std::size_t>(item == 5 ? 8 - 1 : 5 - 1)] = 1;
    }
    return 1;
}

void pregSave(int slot)
{
    if (records::CProcDoc* record = mf::recordOf(slot))
        duvale::PregSaveResults(*record);
}

int pregRedoItem1(records::PaneView* view, int slot, int /*item*/, records::PaneGraphRecord* /*graph*/,
                  int /*variant*/, std::string& /*text*/)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    // The fit comes first because the pane's text is made from the record. Item 1 is a text pane,
    // so it is built without a graph record.
    refit(*record);
    orvan::BuildModuleItem(duvale::kPregAnalysis, view, slot, 1, nullptr);
    duvale::MarkItemsDirty(*record, 2);
    return 1;
}

int pregExclude(int slot, int row)
{
    if (records::CProcDoc* record = mf::recordOf(slot)) {
        duvale::PregExcludeRow(*record, row);
        // Marking starts at 1 here, not 2, because this entry neither refits nor rebuilds item 1.
        duvale::MarkItemsDirty(*record, 1);
    }
    return 1;
}

// The position gives the item, starting at 1: seven text panes, then the plots as items 8 to 12.
// Items 10 to 12 share one builder, and pregOptions relies on these same numbers, so a reordering
// must be made in both.
constexpr orvan::PaneBuilder kPregBuilders[] = {
    textPane<duvale::PregSummaryText>,
    textPane<duvale::PregSequentialText>,
    textPane<duvale::PregLackOfFitText>,
    textPane<duvale::PregIntervalsText>,
    textPane<duvale::PregForecastsText>,
    textPane<duvale::PregUnusualText>,
    textPane<duvale::PregInfluentialText>,
    duvale::BuildPregFittedModelPlot,
    duvale::BuildPregObservedPlot,
    duvale::BuildPregResidualPlot,
    duvale::BuildPregResidualPlot,
    duvale::BuildPregResidualPlot,
};
constexpr int kPregSavedLabels[] = {ids::kSavedPredictedLabel,       ids::kSavedPredictionErrorsLabel,
                                    ids::kSavedLowerPredictionLabel, ids::kSavedUpperPredictionLabel,
                                    ids::kSavedMeanErrorsLabel,      ids::kSavedLowerMeanLabel,
                                    ids::kSavedUpperMeanLabel,       ids::kSavedResidualsLabel,
                                    ids::kSavedStudentizedLabel,     ids::kSavedLeveragesLabel,
                                    ids::kSavedDfitsLabel,           ids::kSavedMahalanobisLabel};
// Keep in step with the branches of pregOptions; an item listed here without a branch there would
// only bring up the no-options message.
constexpr int kPregItemsWithOptions[] = {1, 4, 5, 8, 10, 11, 12};
// Order 2 makes the first fit a quadratic with three coefficients, which needs at least three
// usable rows. The three residual plots start as studentized, and 50 curve points lie within the
// dialog's 20 to 200.
constexpr orvan::OptionWordDefault kPregWordDefaults[] = {
    {kOptShowConfidenceLimits, 1}, {kOptShowPredictionLimits, 1}, {kOptConstantTerms, 1}, {kOptCurvePoints, 50},
    {kOptResidualKind, 1},         {kOptResidualKind + 1, 1},    {kOptResidualKind + 2, 1}, {kOptOrder, 2},
};
// These levels are in percent, whereas TwoSidedT takes a fraction, 0.95 for 95.
constexpr orvan::OptionValueDefault kPregValueDefaults[] = {
    {kValuePredictionLevel, 95.0},
    {kValueCoefficientLevel, 95.0},
};

// The options and the saving of results are not in this set; the descriptor carries pregOptions
// and pregSave itself.
constexpr orvan::ModuleEntrySet kPregEntries{
    .dialog = pregDialog,
    .setup = pregSetup,
    .begin = pregBegin,
    .beginAgain = pregBeginAgain,
    .redoItem1 = pregRedoItem1,
    .exclude = pregExclude,
    .enterPane = mf::SetCurrentGraphRecord,
};

} // namespace

namespace duvale {

const orvan::AnalysisDescriptor kPregAnalysis{
    .name = "Preg",
    .procCode = kPregCode,
    .menuCommand = kPregCommand,
    .textItems = kTextItems,
    .graphItems = kGraphItems,
    .builders = kPregBuilders,
    .itemsWithOptions = kPregItemsWithOptions,
    .lastOptionWord = kOptLastOption,
    .wordDefaults = kPregWordDefaults,
    .valueDefaults = kPregValueDefaults,
    .saveResultsLabels = kPregSavedLabels,
    .summaryShowsError = true,
    .input = kPregInput,
    .steps = {.compute = PregCompute, .loaded = PregLoaded},
    .opts = pregOptions,
    .vsave = pregSave,
    .toolbar = 1,
    .commentary = {PregInterpret},
    .module = &kPregEntries,
};

} // namespace duvale

ORVAN_ANALYSIS_ENTRIES(Preg, duvale::kPregAnalysis);
