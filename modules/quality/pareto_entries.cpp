// The Pareto analysis as the program runs it: its descriptor (input, items and their builders,
// the items with options, the defaults of the option words and values) and the bodies of its
// entries, which ORVAN_ANALYSIS_ENTRIES exports as ParetoDialog, ParetoSetup, ParetoBegin,
// ParetoBeginAgain, ParetoItem and ParetoOpts.

#include <algorithm>
#include <string>
#include <vector>

#include "kit/module_entries.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/variables.h"
#include "modules/quality/chart_dialogs.h"
#include "modules/quality/entry_panes.h"
#include "modules/quality/pareto_analysis.h"
#include "modules/quality/pareto_dialogs.h"
#include "modules/quality/pareto_graphs.h"
#include "modules/quality/pareto_interpret.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/pane_view.h"
#include "records/pareto_layout.h"

namespace quental {

// A const object at namespace scope has internal linkage unless declared extern. This declaration
// also lets the entry bodies use the descriptor, which is defined after them because it refers to
// them.
extern const orvan::AnalysisDescriptor kParetoAnalysis;

namespace {

namespace pa = records::pareto;
namespace mf = modframework;

// Field order of the input dialog: observations, counts, labels, weights, selection. Which of
// the first two is required depends on the dialog's choice, so both are declared optional.
constexpr orvan::AnalysisField kParetoFields[] = {
    {.table = orvan::InputTable::Variables,
     .entry = pa::kEntryObservations,
     .values = orvan::InputValues::Text,
     .optional = true,
     .control = pa::kObservationsField},
    {.table = orvan::InputTable::Variables, .entry = pa::kEntryCounts, .optional = true, .control = pa::kCountsField},
    {.table = orvan::InputTable::Variables,
     .entry = pa::kEntryLabels,
     .values = orvan::InputValues::Text,
     .optional = true,
     .control = pa::kLabelsField},
    {.table = orvan::InputTable::Variables, .entry = pa::kEntryWeights, .optional = true, .control = pa::kWeightsField},
    {.table = orvan::InputTable::Selection, .control = pa::kSelectionField},
};
// The positions in kParetoFields are the indexes that paretoDialog and paretoSetup use for the
// texts, 0 for the observations and 1 for the counts, so a reordering has to change those places
// too.
constexpr orvan::AnalysisInput kParetoInput{.dialog = pa::kInputDialog,
                                      .help = pa::kInputHelp,
                                      .fields = kParetoFields,
                                      .variableCount = pa::kVariableEntries,
                                      .columnCount = pa::kClassEntries};

// What an accepted dialog leaves for paretoSetup: the field texts in the order of kParetoFields,
// and the chosen form, nonzero for tabulated counts.
struct Handed {
    std::vector<std::string> fields;
    int tabulated = 0;
};
Handed& handed()
{
    // One instance serves all slots, so paretoSetup must run before another dialog is accepted.
    static Handed h;
    return h;
}

int paretoDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument*, records::DataSheetView*, int redo,
                 int)
{
    mf::moduleContext().setCasebook(casebook);
    CChartInputDialog dialog(pa::kInputDialog, 0);
    // The record is looked up on a redo alone; a new analysis, or a slot without a record, starts
    // from the dialog's own defaults.
    if (records::CProcDoc* record = redo ? mf::recordOf(slot) : nullptr) {
        const std::vector<std::string> texts = mf::DeclaredFieldTexts(kParetoAnalysis, slot);
        // The shorter length bounds the copy, so neither side is overrun if the numbers of fields
        // differ.
        std::copy_n(texts.begin(), std::min(texts.size(), dialog.texts.size()), dialog.texts.begin());
        dialog.inputForm = record->optionBlock1[pa::kWordTabulated] != 0 ? 1 : 0;
    }
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    // Reached after OK alone, so a cancelled dialog leaves what was handed over earlier.
    handed().fields.assign(dialog.texts.begin(), dialog.texts.end());
    handed().tabulated = dialog.inputForm;
    // The field not chosen is no input.
    handed().fields[handed().tabulated != 0 ? 0 : 1].clear();
    return 1;
}

void paretoSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer, int redo,
                 int)
{
    std::vector<std::string>& fields = handed().fields;
    // Brings the list to the declared number of fields, which makes indexes 0 and 1 valid even if
    // nothing was handed over.
    fields.resize(kParetoInput.fields.size());
    const int tabulated = handed().tabulated;
    // The title names the data being analysed: fields[1], the counts, when tabulated, and
    // fields[0], the observations, otherwise.
    titleBuffer = mf::LoadResString(pa::kProcCode) + " - " + fields[tabulated != 0 ? 1 : 0];
    AppendFieldTexts(titleBuffer, fields);
    if (!mf::SetUpDeclaredInput(kParetoAnalysis, slot, record, frame, fields, redo))
        return;
    // kParetoWordDefaults has no entry for this word, so it gets its value here, once the setup
    // has succeeded. Loading, checking and the interpretation read it to tell which data entry is
    // in use.
    record->optionBlock1[pa::kWordTabulated] = tabulated;
}

// The chosen data with the selection, the labels and weights without it.
bool loadParetoInput(orvan::AnalysisContext&, records::CProcDoc& record, int slot)
{
    auto& words = record.optionBlock1;
    const bool tabulated = words[pa::kWordTabulated] != 0;
    auto& table = record.variableTable;
    const int data = tabulated ? pa::kEntryCounts : pa::kEntryObservations;
    // Frees the entry not in use, so that data from an earlier run in the other form does not stay
    // in the record.
    table[static_cast<std::size_t>(tabulated ? pa::kEntryObservations : pa::kEntryCounts)].freeData();
    if (mf::LoadVariable(slot, table[static_cast<std::size_t>(data)]) == 0)
        return false;
    // The labels come first, and a failure there skips the weights and fails the whole load.
    return LoadGivenColumn(record, slot, pa::kEntryLabels, pa::kWordHasLabels) &&
           LoadGivenColumn(record, slot, pa::kEntryWeights, pa::kWordHasWeights);
}

// After a data change: the data field must still read, and the labels and weights if given.
bool checkParetoAgain(orvan::AnalysisContext&, records::CProcDoc& record)
{
    const auto& table = record.variableTable;
    const bool tabulated = record.optionBlock1[pa::kWordTabulated] != 0;
    // Just the chosen data field is checked, and its third argument is 0 because it must be given;
    // the labels, weights and selection pass 1, as they may be empty. The fourth argument is 1 for
    // the observations and the labels, the two fields declared as text.
    const bool data = tabulated ? mf::CheckVariableField(0, table[pa::kEntryCounts].expression, 0, 0) != 0
                                : mf::CheckVariableField(0, table[pa::kEntryObservations].expression, 0, 1) != 0;
    return data && mf::CheckVariableField(0, table[pa::kEntryLabels].expression, 1, 1) != 0 &&
           mf::CheckVariableField(0, table[pa::kEntryWeights].expression, 1, 0) != 0 &&
           mf::CheckVariableField(0, record.selectionEntry.expression, 1, 0) != 0;
}

void computePareto(int slot, int)
{
    // A data error is kept in the record and not reported from here, so the panes can show it
    // later. A slot without a record is passed over.
    if (records::CProcDoc* record = mf::recordOf(slot))
        ComputeParetoRecord(*record);
}

int paretoBegin(int slot, int, int newInput)
{
    return mf::BeginDeclared(kParetoAnalysis, slot, newInput);
}

void paretoBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, records::COrvanDoc* casebook,
                      records::DataSheetDocument*, records::DataSheetView*, int)
{
    mf::BeginDeclaredAgain(kParetoAnalysis, slot, record, frame, casebook);
}

// Item 1 shows a data error itself, item 2 message 1101.
template <std::string (*Text)(records::CProcDoc&)>
constexpr orvan::PaneBuilder paretoTextPane = TextPaneOrNoOutput<Text, pa::kSummaryItem>;

// builders[item - 1]: items 3 to 7 do not exist.
constexpr orvan::PaneBuilder kParetoBuilders[] = {
    paretoTextPane<ParetoSummaryText>,
    paretoTextPane<ParetoFrequencyText>,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    BuildParetoChart,
    BuildParetoChart,
};
// These are the items RunParetoOptions has a dialog for; another item would reach its message that
// the pane has no options.
constexpr int kParetoItemsWithOptions[] = {pa::kSummaryItem, pa::kFrequencyItem, pa::kChartItem,
                                           pa::kCumulativeChartItem};

// Combining starts switched off, while the number of smallest classes already holds 3, the value
// the dialog offers once that way is chosen. Display 0 puts cumulative percents on the bars.
constexpr orvan::OptionWordDefault kParetoWordDefaults[] = {
    {pa::kWordDisplay, 0}, {pa::kWordHasWeights, 0}, {pa::kWordCombine, 0},
    {pa::kWordSmallest, 3}, {pa::kWordRotate, 0},    {pa::kWordHasLabels, 0},
};
constexpr orvan::OptionValueDefault kParetoValueDefaults[] = {
    {pa::kValuePercentThreshold, 5.0},
    {pa::kValueCountThreshold, 2.0},
};

constexpr orvan::ModuleEntrySet kParetoEntries{
    .dialog = paretoDialog,
    .setup = paretoSetup,
    .begin = paretoBegin,
    .beginAgain = paretoBeginAgain,
    .enterPane = mf::SetCurrentGraphRecord,
};

} // namespace

// Joins the tables and functions above into the one object the entries work from. The builders are
// found by item - 1, so the null places must stay. summaryShowsError belongs with paretoTextPane,
// which names the summary as the item that shows a data error. RunParetoOptions just marks panes
// as dirty, and the opts wrapper does the rebuilding after it.
const orvan::AnalysisDescriptor kParetoAnalysis{
    .name = "Pareto",
    .procCode = pa::kProcCode,
    .menuCommand = pa::kCommand,
    .textItems = pa::kTextItems,
    .graphItems = pa::kGraphItems,
    .builders = kParetoBuilders,
    .itemsWithOptions = kParetoItemsWithOptions,
    .lastOptionWord = pa::kLastWord,
    .wordDefaults = kParetoWordDefaults,
    .valueDefaults = kParetoValueDefaults,
    .summaryShowsError = true,
    .input = kParetoInput,
    .steps = {.compute = computePareto, .load = loadParetoInput, .checkAgain = checkParetoAgain},
    .opts = OptionsThenRebuild<RunParetoOptions, TheAnalysis<kParetoAnalysis>>,
    .commentary = {ParetoInterpret},
    .module = &kParetoEntries,
};

} // namespace quental

// The forms the program calls them in: a dialog of three arguments and no variant anywhere.
ORVAN_ANALYSIS_ENTRIES(Pareto, quental::kParetoAnalysis, DialogS, Setup, Begin, BeginAgain, Item, Opts);
