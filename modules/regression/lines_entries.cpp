// The comparison of regression lines as the program runs it: its descriptor (input, items and
// their builders, the items with options, the defaults of its option words and values, Save
// Results) and the bodies of its entries, which ORVAN_ANALYSIS_ENTRIES exports as
// CompregDialog, CompregSetup, CompregBegin, CompregBeginAgain, CompregItem, CompregOpts,
// CompregVsave, CompregRedoItem1 and CompregExclude.

#include <algorithm>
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
#include "modules/regression/regression_save.h"
#include "modules/regression/lines_compute.h"
#include "modules/regression/lines_dialogs.h"
#include "modules/regression/lines_panes.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regression_dialogs.h"
#include "modules/regression/regression_entries.h"
#include "modules/regression/regression_interpret.h"
#include "modules/regression/lines_interpret.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/compreg_layout.h"
#include "records/entry_points.h"
#include "records/pane_view.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace ids = resource_ids::pelnor;

namespace briskel {

// Declared ahead because the functions and tables below name the descriptor while its definition
// names them in turn. The extern gives it external linkage, which a const object at namespace
// scope would otherwise lack.
extern const orvan::AnalysisDescriptor kLinesAnalysis;

namespace {

namespace mf = modframework;
namespace cr = records::compreg;

// Y, X, the level codes (numbers or texts) and the selection, in the order of the input
// dialog's fields.
constexpr orvan::AnalysisField kLinesFields[] = {
    {.table = orvan::InputTable::Variables, .entry = cr::kAY, .control = ids::kEntryField1},
    {.table = orvan::InputTable::Columns, .entry = cr::kBX, .control = ids::kEntryField6},
    {.table = orvan::InputTable::Columns,
     .entry = cr::kBCodes,
     .values = orvan::InputValues::Text,
     .control = ids::kEntryField3},
    {.table = orvan::InputTable::Selection, .control = ids::kSelectField},
};

// Used twice, by the descriptor and by loadLinesInput, so the dialog and the column load work from
// the same field list.
constexpr orvan::AnalysisInput kLinesInput{.dialog = cr::kInputDialog,
                                           .help = cr::kInputHelp,
                                           .fields = kLinesFields,
                                           .variableCount = cr::kTableACount,
                                           .columnCount = cr::kTableBCount};

using EqualityBinding = orvan::OptionBinding<CComparisonOfLinesOptionsDlg>;
// Each binding ties a dialog member to the option word that ComputeLines reads as an equality
// flag, so an accepted change takes effect at the next fit.
constexpr EqualityBinding kEqualityBindings[] = {
    EqualityBinding::Word{&CComparisonOfLinesOptionsDlg::equalIntercepts, cr::kOptEqualIntercepts},
    EqualityBinding::Word{&CComparisonOfLinesOptionsDlg::equalSlopes, cr::kOptEqualSlopes},
};

using IntervalBinding = orvan::OptionBinding<CConfidenceIntervalsDlg>;
constexpr IntervalBinding kIntervalBindings[] = {
    IntervalBinding::Value{&CConfidenceIntervalsDlg::level, cr::kValueIntervalLevel},
};

// The forecast X values are an array in the dialog and consecutive option values in the record, so
// they are copied by a loop: at[3] belongs to kValueForecastAt + 3. The first function fills the
// dialog, the second writes its values back.
bool forecastOptions(records::CProcDoc& record)
{
    return orvan::RunDialog<CForecastsOptionsDlg>(
        [&](CForecastsOptionsDlg& dialog) {
            dialog.level = record.optionValue(cr::kValueForecastLevel);
            for (int k = 0; k < cr::kForecastAtCount; ++k)
                dialog.at[static_cast<std::size_t>(k)] = record.optionValue(cr::kValueForecastAt + k);
        },
        [&](const CForecastsOptionsDlg& dialog) {
            record.setOptionValue(cr::kValueForecastLevel, dialog.level);
            for (int k = 0; k < cr::kForecastAtCount; ++k)
                record.setOptionValue(cr::kValueForecastAt + k, dialog.at[static_cast<std::size_t>(k)]);
        });
}

// Drops the result of CompregCompute to give the compute step a function returning void; a failure
// is still found in the record's errorMessageId.
void computeLines(int slot, int reset)
{
    CompregCompute(slot, reset);
}

} // namespace
} // namespace briskel

// The bodies of the entries.
namespace {

namespace mf = modframework;
namespace cr = records::compreg;

// What the input dialog hands to the set-up: its four fields.
std::vector<std::string>& linesHandedFields()
{
    // Static because the texts must outlive linesDialog until linesSetup reads them. There is one
    // list for the whole module, not one per slot, so a second accepted dialog overwrites the
    // first one's texts.
    static std::vector<std::string> fields;
    return fields;
}

int linesDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                records::DataSheetView* /*sheetView*/, int redo, int /*variant*/)
{
    mf::SetCasebook(casebook);
    briskel::CComparisonOfLinesDlg dialog;
    // A redo opens with the analysis' present input; without a record there is nothing to fill in
    // and the fields keep their initial state.
    if (redo && mf::recordOf(slot)) {
        briskel::FillDeclaredTexts(briskel::kLinesAnalysis, slot, dialog.texts);
    }
    // Cancelling returns before the handed fields are touched, so the texts of the last accepted
    // dialog remain.
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    linesHandedFields() = dialog.texts;
    return 1;
}

// The window title is "Comparison of Regression Lines - Y versus X by Z"; the fields follow for
// the program to place as the launch lists them.
void linesSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer, int redo,
                int /*variant*/)
{
    std::vector<std::string> fields = linesHandedFields();
    // Guarantees four entries, so the title can index the first three even when no dialog has
    // handed anything over; absent fields become empty texts.
    fields.resize(std::size(briskel::kLinesFields));
    std::vector<std::string> strings = {mf::LoadResString(cr::kCompregCode) + " - " + fields[0] +
                                        mf::LoadResString(ids::kVersus) + fields[1] + " by " + fields[2]};
    // The title comes first and the four fields follow in kLinesFields order, five strings in all.
    strings.insert(strings.end(), fields.begin(), fields.end());
    titleBuffer = briskel::JoinSetupStrings(strings);
    mf::SetUpDeclaredInput(briskel::kLinesAnalysis, slot, record, frame, fields, redo);
}

// The shared text pane, built under the wait cursor.
template <std::string (*Text)(records::CProcDoc&)> int linesTextPane(records::PaneView* view, int slot, int item)
{
    const platform::WaitCursor wait;
    return briskel::InterpretedTextPane<Text>(view, slot, item);
}

int linesOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // Item 1 sets which intercepts and slopes are held equal, so its options stay within reach
    // after a failed fit, where a smaller model may succeed. After a linear dependence, for
    // example, item 1 opens its dialog while item 3 returns 0. Input that is not in the file
    // blocks both.
    if ((item != 1 && record->errorMessageId != 0) || record->errorMessageId == ids::kInputNotInFile)
        return 0;
    bool accepted = false;
    if (item == 1) {
        accepted = orvan::RunBoundDialog<briskel::CComparisonOfLinesOptionsDlg>(*record, briskel::kEqualityBindings);
    } else if (item == 3) {
        accepted = orvan::RunBoundDialog<briskel::CConfidenceIntervalsDlg>(*record, briskel::kIntervalBindings);
    } else if (item == 4) {
        accepted = briskel::forecastOptions(*record);
    } else if (item == 10) {
        // The residual plot options are offered the two predictors by name, X first and then the
        // level codes.
        const std::vector<std::string> names = {mf::TrimBlanks(record->columnTable[cr::kBX].expression),
                                                mf::TrimBlanks(record->columnTable[cr::kBCodes].expression)};
        accepted = briskel::EditResidualPlotOptions(*record, ids::kLinesResidualPlotsHelp, names, 0) != 0;
    } else {
        // Reports that the pane has no options and returns 1 without a rebuild, since nothing has
        // changed.
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    if (!accepted)
        return 0;
    // Reached after an accepted dialog; CompregCompute is handed over so that the rebuild can fit
    // again with the new options.
    return briskel::RebuildAfterOptions(briskel::kLinesAnalysis, *record, view, slot, item, briskel::CompregCompute);
}

// The twelve results per row and the coefficients, at full precision.
void linesSave(int slot)
{
    records::CProcDoc* record = mf::recordOf(slot);
    // A failed fit has had its fitted values, leverages and inverse dropped, so there is nothing
    // to save.
    if (!record || record->errorMessageId != 0)
        return;
    // The columns are built in this function from the filed result, with the coefficients as the
    // last column after the row values.
    briskel::RunModuleSaveResults(*record, briskel::kGlmSavedResults, ids::kLinesSaveResultsHelp, [record] {
        const briskel::LinesStored stored = briskel::LoadLinesStored(*record);
        return briskel::RegressionSavedColumns(
            {briskel::SavedRowValues(briskel::LinesRegressionRows(*record)), stored.fit.coefficients});
    });
}

} // namespace

namespace briskel {
namespace {

// The selection decides which rows are fitted (nonzero) and which are only predicted; the
// variables themselves are read for every row.
bool loadLinesInput(orvan::AnalysisContext& context, records::CProcDoc& record, int slot)
{
    // ComputeLines takes its row use from this column, so the selection has to be put here rather
    // than cut rows from Y, X or the codes.
    record.columnTable[cr::kBRowUse].data = TakeSelectionAsRowUse(record);
    return orvan::LoadInputColumns(context, record, kLinesInput, slot) != 0;
}

// Without forecast values of its own, the Forecasts pane predicts at the smallest and the largest X.
bool linesLoaded(orvan::AnalysisContext& /*context*/, records::CProcDoc& record, int /*newInput*/)
{
    // The first place alone decides. With X running from 2 to 9, the first two places become 2 and
    // 9 and the others are left as they are. Once stored, the values count as the record's own,
    // and a later call that finds the first place set leaves them alone.
    if (record.optionValue(cr::kValueForecastAt) == cr::kUnset) {
        const records::VariableEntry& x = record.columnTable[cr::kBX];
        record.setOptionValue(cr::kValueForecastAt, x.minimum);
        record.setOptionValue(cr::kValueForecastAt + 1, x.maximum);
    }
    return true;
}

// The position gives the item number, counted from 1: the six texts are items 1 to 6 and the three
// graphs items 8 to 10. The null holds the place of item 7; removing it would shift the graphs
// away from the numbers linesOptions tests.
constexpr orvan::PaneBuilder kLinesBuilders[] = {
    linesTextPane<LinesSummaryText>,
    linesTextPane<LinesConditionalText>,
    linesTextPane<LinesIntervalsText>,
    linesTextPane<LinesForecastsText>,
    linesTextPane<LinesUnusualText>,
    linesTextPane<LinesInfluentialText>,
    nullptr,
    GraphPaneWithCommentary<BuildFittedLinesPlot>,
    GraphPaneWithCommentary<BuildLinesObservedPredictedPlot>,
    GraphPaneWithCommentary<BuildLinesResidualPlots>,
};
// Must agree with the branches of linesOptions, where other items get the no-options message.
constexpr int kLinesItemsWithOptions[] = {1, 3, 4, 10};
// Both equality words start at 0, so the first fit gives each level its own intercept and slope.
constexpr orvan::OptionWordDefault kLinesWordDefaults[] = {
    {cr::kOptResidualKind, 1},  {cr::kOptEqualIntercepts, 0},   {cr::kOptEqualSlopes, 0},
    {cr::kOptExcludedRows, 0},  {cr::kOptResidualPlotType, 0},  {cr::kOptResidualAxis, -2},
    {cr::kOptResidualLags, 10}, {cr::kOptResidualDirection, 1}, {cr::kOptResidualLine, 1},
};
// Levels are percentages. The forecast places start at kUnset, the value linesLoaded looks for
// before it fills in the range of X.
constexpr orvan::OptionValueDefault kLinesValueDefaults[] = {
    {cr::kValueForecastLevel, 95.0},        {cr::kValueIntervalLevel, 95.0},
    {cr::kValueForecastAt, cr::kUnset},     {cr::kValueForecastAt + 1, cr::kUnset},
    {cr::kValueForecastAt + 2, cr::kUnset}, {cr::kValueForecastAt + 3, cr::kUnset},
    {cr::kValueForecastAt + 4, cr::kUnset}, {cr::kValueForecastAt + 5, cr::kUnset},
    {cr::kValueForecastAt + 6, cr::kUnset}, {cr::kValueForecastAt + 7, cr::kUnset},
    {cr::kValueForecastAt + 8, cr::kUnset}, {cr::kValueForecastAt + 9, cr::kUnset},
    {cr::kValueResidualPlotLevel, 95.0},
};

// Redoing item 1 and excluding rows share computeLines. ExcludeEntry is given the same option word
// that ComputeLines passes to ExcludedRows, and the two must stay the same for an exclusion to
// reach the fit.
constexpr orvan::ModuleEntrySet kLinesEntries{
    .dialog = linesDialog,
    .setup = linesSetup,
    .begin = BeginEntry<kLinesAnalysis>,
    .beginAgain = BeginAgainEntry<kLinesAnalysis>,
    .redoItem1 = RedoItem1Entry<kLinesAnalysis, computeLines>,
    .exclude = ExcludeEntry<cr::kOptExcludedRows, computeLines>,
    .enterPane = modframework::SetCurrentGraphRecord,
};

} // namespace

// Ties the tables and functions above into one analysis. The saved-results labels are the list
// linesSave passes on, so both must change together, and their order must match the columns built
// there.
const orvan::AnalysisDescriptor kLinesAnalysis{
    .name = "Compreg",
    .procCode = cr::kCompregCode,
    .menuCommand = cr::kCompregCommand,
    .textItems = cr::kTextItems,
    .graphItems = cr::kGraphItems,
    .builders = kLinesBuilders,
    .itemsWithOptions = kLinesItemsWithOptions,
    .lastOptionWord = cr::kOptLastOption,
    .wordDefaults = kLinesWordDefaults,
    .valueDefaults = kLinesValueDefaults,
    .saveResultsLabels = kGlmSavedResults,
    .summaryShowsError = true,
    .input = kLinesInput,
    .steps = {.compute = computeLines, .load = loadLinesInput, .loaded = linesLoaded},
    .opts = linesOptions,
    .vsave = linesSave,
    .commentary = {LinesCommentary},
    .module = &kLinesEntries,
};

} // namespace briskel

// Stands outside the namespaces, hence the qualified descriptor name; the first argument is the
// prefix of the exported entry names.
ORVAN_ANALYSIS_ENTRIES(Compreg, briskel::kLinesAnalysis);
