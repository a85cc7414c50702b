// The process capability analysis as the program runs it: its descriptor (input, items and
// their builders, the items with options, the defaults of the option words and values) and the
// bodies of its entries, which ORVAN_ANALYSIS_ENTRIES exports as CapableDialog, CapableSetup,
// CapableBegin, CapableBeginAgain, CapableItem and CapableOpts.

#include <algorithm>
#include <string>
#include <vector>

#include "kit/module_entries.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/variables.h"
#include "modules/quality/capability_analysis.h"
#include "modules/quality/capability_dialogs.h"
#include "modules/quality/capability_graphs.h"
#include "modules/quality/capability_interpret.h"
#include "modules/quality/chart_dialogs.h"
#include "modules/quality/entry_panes.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/capability_layout.h"
#include "records/pane_view.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace quental {

namespace ids = resource_ids::sovrin;

// Declared ahead because the functions below pass the descriptor on, while its definition needs
// those functions and so comes last. The extern also gives the constant external linkage, which a
// const at namespace scope would not have by itself.
extern const orvan::AnalysisDescriptor kCapabilityAnalysis;

namespace {

namespace cap = records::capability;
namespace mf = modframework;

// Data stands first, and capabilitySetup relies on that when it takes the first text for the
// title. Either specification limit may be left out on its own; that at least one is given is
// tested in checkCapabilityAgain.
constexpr orvan::AnalysisField kFields[] = {
    {.table = orvan::InputTable::Variables, .entry = cap::kEntryData, .control = cap::kDataField},
    {.table = orvan::InputTable::Variables, .entry = cap::kEntryUpper, .optional = true, .control = cap::kUpperField},
    {.table = orvan::InputTable::Variables, .entry = cap::kEntryNominal, .control = cap::kNominalField},
    {.table = orvan::InputTable::Variables, .entry = cap::kEntryLower, .optional = true, .control = cap::kLowerField},
    {.table = orvan::InputTable::Selection, .control = cap::kSelectionField},
};
// The length of the field list, five, is also the number of texts capabilitySetup works with.
constexpr orvan::AnalysisInput kInput{.dialog = cap::kInputDialog,
                                      .help = cap::kInputHelp,
                                      .fields = kFields,
                                      .variableCount = cap::kVariableEntries,
                                      .columnCount = 0};

// What an accepted input dialog hands to the set-up that follows, field 1 first.
std::vector<std::string>& handedFields()
{
    // A static lives on between the dialog call and the set-up call. There is one list for all
    // slots, so the set-up must run before another input dialog is accepted.
    static std::vector<std::string> fields;
    return fields;
}

// Returns 1 when the input was accepted and 0 when it was cancelled. With redo set, the dialog
// opens with the texts the analysis already has.
int capabilityDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument*, records::DataSheetView*,
                     int redo, int)
{
    mf::moduleContext().setCasebook(casebook);
    CChartInputDialog dialog(cap::kInputDialog, 0);
    // Stays null for a new analysis, which has neither texts to show again nor a parameter flag to
    // clear.
    records::CProcDoc* record = redo ? mf::recordOf(slot) : nullptr;
    if (record) {
        const std::vector<std::string> texts = mf::DeclaredFieldTexts(kCapabilityAnalysis, slot);
        // Copies no more texts than both sides hold, so a differing number of fields cannot run
        // past either end.
        std::copy_n(texts.begin(), std::min(texts.size(), dialog.texts.size()), dialog.texts.begin());
    }
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    // Comes after the check for OK, so a cancelled dialog leaves the texts handed over earlier
    // unchanged.
    handedFields().assign(dialog.texts.begin(), dialog.texts.end());
    // New input: the parameters are estimated again.
    if (record)
        record->optionBlock1[cap::kWordParametersGiven] = 0;
    return 1;
}

// Takes up the texts left by capabilityDialog, builds the title from them and passes them to the
// declared set-up.
void capabilitySetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                     int redo, int)
{
    std::vector<std::string>& fields = handedFields();
    // Fills missing fields with empty texts and drops surplus ones, so that front() below has an
    // element even if nothing was handed over.
    fields.resize(kInput.fields.size());
    titleBuffer = mf::LoadResString(cap::kProcCode) + " - " + fields.front();
    AppendFieldTexts(titleBuffer, fields);
    // A failed set-up ends here, before the option words are touched.
    if (!mf::SetUpDeclaredInput(kCapabilityAnalysis, slot, record, frame, fields, redo))
        return;
    // With new input the number of classes goes back to its default of 0, unless the user asked
    // for the histogram to be held.
    if (redo && record->optionBlock1[cap::kWordHoldHistogram] == 0)
        record->optionBlock1[cap::kWordHistogramClasses] = 0;
}

// The data with the selection, the limits without it (their first value counts, and a
// selection must not take it away).
bool loadCapabilityInput(orvan::AnalysisContext&, records::CProcDoc& record, int slot)
{
    // A negative number asks for the column without the selection. Slot 3 becomes -4 and slot 0
    // becomes -1; a plain minus sign would leave slot 0 unchanged and so still selected.
    const auto load = [&](int entry, bool selected) {
        return mf::LoadVariable(selected ? slot : -1 - slot, record.variableTable[static_cast<std::size_t>(entry)]) != 0;
    };
    // The chain stops at the first column that fails, and the ones after it are not loaded.
    return load(cap::kEntryData, true) && LoadGivenColumn(record, slot, cap::kEntryUpper, cap::kWordHasUpper) &&
           load(cap::kEntryNominal, false) && LoadGivenColumn(record, slot, cap::kEntryLower, cap::kWordHasLower);
}

// After a data change: Data and Nominal must still read, USL or LSL must be given.
bool checkCapabilityAgain(orvan::AnalysisContext&, records::CProcDoc& record)
{
    const auto& table = record.variableTable;
    // Blanks are trimmed first, so a limit made up only of spaces counts as not given.
    const bool upper = !mf::TrimBlanks(table[cap::kEntryUpper].expression).empty();
    const bool lower = !mf::TrimBlanks(table[cap::kEntryLower].expression).empty();
    // The third argument is 1 for the limits and the selection, which may be empty, and 0 for Data
    // and Nominal, which may not. All five must pass, and the first failure ends the test.
    return (upper || lower) && mf::CheckVariableField(0, table[cap::kEntryData].expression, 0, 0) != 0 &&
           mf::CheckVariableField(0, table[cap::kEntryNominal].expression, 0, 0) != 0 &&
           mf::CheckVariableField(0, table[cap::kEntryUpper].expression, 1, 0) != 0 &&
           mf::CheckVariableField(0, table[cap::kEntryLower].expression, 1, 0) != 0 &&
           mf::CheckVariableField(0, record.selectionEntry.expression, 1, 0) != 0;
}

// The step the descriptor names for computing; a slot without a record is passed over.
void computeCapability(int slot, int)
{
    if (records::CProcDoc* record = mf::recordOf(slot))
        ComputeCapability(*record);
}

// Hands the slot and the new input flag to the declared start, together with this analysis'
// descriptor; the middle argument is not used.
int capabilityBegin(int slot, int, int newInput)
{
    return mf::BeginDeclared(kCapabilityAnalysis, slot, newInput);
}

// Passes the record, frame and casebook on to the declared restart; the data sheet arguments are
// not needed.
void capabilityBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                          records::COrvanDoc* casebook, records::DataSheetDocument*, records::DataSheetView*, int)
{
    mf::BeginDeclaredAgain(kCapabilityAnalysis, slot, record, frame, casebook);
}

// The text function is a template argument, so each instance is a builder of its own that can
// stand in the table below without further data.
template <std::string (*Text)(records::CProcDoc&)>
constexpr orvan::PaneBuilder capabilityTextPane = TextPaneOrNoOutput<Text, cap::kSummaryItem>;

// Item 6: the Commentator's paragraph follows the indices only.
int nonNormalPane(records::PaneView* view, int slot, int item)
{
    // Without a record or a view nothing is stored and the result is 0.
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !view)
        return 0;
    std::string text;
    // An analysis in error gets only the message text; the indices are not asked for.
    if (record->errorMessageId != 0) {
        text = mf::LoadResString(ids::kNoOutputDataError) + "\r\n";
    } else {
        // The text is shown even when the indices failed, but the paragraph is then left off, as
        // there is no result for it to comment on.
        const NonNormalPane pane = NonNormalIndicesText(*record);
        text = pane.text;
        if (!pane.failed)
            text += mf::moduleContext().paragraphs(*record, item);
    }
    return mf::StorePaneText(view, slot, item, std::move(text)) ? 1 : 0;
}

// The position in the table is the item number less one: nonNormalPane, in sixth place, builds
// item 6, and the two plots close the list as items 8 and 9. Moving a builder moves its pane.
constexpr orvan::PaneBuilder kBuilders[] = {
    capabilityTextPane<CapabilitySummaryText>,
    capabilityTextPane<CapabilityIndicesText>,
    capabilityTextPane<NormalityTestsText>,
    capabilityTextPane<GoodnessOfFitText>,
    capabilityTextPane<NormalToleranceText>,
    nonNormalPane,
    capabilityTextPane<FreeLimitsText>,
    BuildCapabilityPlot,
    BuildProbabilityPlot,
};
// These are the six items for which RunCapabilityOptions has a dialog; for another item it only
// shows a message. A new dialog needs an entry here and a branch there.
constexpr int kItemsWithOptions[] = {cap::kSummaryItem,       cap::kIndicesItem,         cap::kToleranceItem,
                                     cap::kFreeLimitsItem,    cap::kCapabilityPlotItem,  cap::kProbabilityPlotItem};

// All seven indices start out shown. The tolerance sample size and the histogram classes start at
// 0, which is below what their dialogs accept (6 and 1), so a 0 there cannot be a user's entry.
constexpr orvan::OptionWordDefault kCapabilityWordDefaults[] = {
    {cap::kWordDistribution, cap::kNormal},
    {cap::kWordIndexShown + 0, 1},
    {cap::kWordIndexShown + 1, 1},
    {cap::kWordIndexShown + 2, 1},
    {cap::kWordIndexShown + 3, 1},
    {cap::kWordIndexShown + 4, 1},
    {cap::kWordIndexShown + 5, 1},
    {cap::kWordIndexShown + 6, 1},
    {cap::kWordUseSigmaMultiple, 0},
    {cap::kWordFreeInput, 0},
    {cap::kWordIntervalDepth, 1},
    {cap::kWordToleranceSize, 0},
    {cap::kWordHistogramClasses, 0},
    {cap::kWordDensityPoints, 50},
    {cap::kWordProbPlotVertical, 0},
    {cap::kWordProbPlotLine, 1},
    {cap::kWordHoldHistogram, 0},
    {cap::kWordDisplayIndices, 1},
    {cap::kWordAxisResolution, 30},
    {cap::kWordParametersGiven, 0},
};
// With the multiple at 6.0, the indices dialog does not offer the user's own basis until the
// analysis options set another one.
constexpr orvan::OptionValueDefault kCapabilityValueDefaults[] = {
    {cap::kValueSigmaMultiple, 6.0},
    {cap::kValueUpperTarget, -32768.0},
    {cap::kValueLowerTarget, -32768.0},
    {cap::kValueNominal, -32768.0},
    {cap::kValueFreeConfidence, 95.0},
    {cap::kValueFreeProportion, 95.0},
    {cap::kValueToleranceConfidence, 95.0},
    {cap::kValueToleranceProportion, 99.73},
    {cap::kValueHistogramLower, 0.0},
    {cap::kValueHistogramUpper, 0.0},
    {cap::kValueIndicesConfidence, 95.0},
    {cap::kValueParam1, -32768.0},
    {cap::kValueParam2, -32768.0},
};

// Lists the entries that have a function to call directly; the options call is given in the
// descriptor as opts.
constexpr orvan::ModuleEntrySet kEntries{
    .dialog = capabilityDialog,
    .setup = capabilitySetup,
    .begin = capabilityBegin,
    .beginAgain = capabilityBeginAgain,
    .enterPane = mf::SetCurrentGraphRecord,
};

} // namespace

// Ties the tables and functions above together for the framework. The options member wraps
// RunCapabilityOptions and takes this same descriptor as a template argument, which the
// declaration at the top makes possible. The module member holds a pointer, so kEntries must exist
// as long as the descriptor does, as a constant at namespace scope will.
const orvan::AnalysisDescriptor kCapabilityAnalysis{
    .name = "Capable",
    .procCode = cap::kProcCode,
    .menuCommand = cap::kCommand,
    .textItems = cap::kTextItems,
    .graphItems = cap::kGraphItems,
    .builders = kBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .lastOptionWord = cap::kLastWord,
    .wordDefaults = kCapabilityWordDefaults,
    .valueDefaults = kCapabilityValueDefaults,
    .summaryShowsError = true,
    .input = kInput,
    .steps = {.compute = computeCapability, .load = loadCapabilityInput, .checkAgain = checkCapabilityAgain},
    .opts = OptionsThenRebuild<RunCapabilityOptions, TheAnalysis<kCapabilityAnalysis>>,
    .commentary = {CapableInterpret},
    .module = &kEntries,
};

} // namespace quental

// The forms the program calls them in: a dialog of three arguments and no variant anywhere.
ORVAN_ANALYSIS_ENTRIES(Capable, quental::kCapabilityAnalysis, DialogS, Setup, Begin, BeginAgain, Item, Opts);
