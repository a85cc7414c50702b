// The gage studies as the program runs them: the descriptors of the average-and-range and ANOVA
// methods (one set of entries, the method as variant), of the range method and of the data
// setup, and the entries made from them: GagelongDialog ... GagelongOpts, GagerrDialog ...
// GagerrOpts and GageSetDialog ... GageSetVsave, in the forms the program binds them by.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "kit/analysis_begin.h"
#include "kit/module_entries.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/quality/entry_panes.h"
#include "modules/quality/gage_analysis.h"
#include "modules/quality/gage_dialogs.h"
#include "modules/quality/gage_graphs.h"
#include "modules/quality/gage_interpret.h"
#include "modules/quality/gage_setup.h"
#include "platform/cursor.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/gage_layout.h"
#include "records/pane_view.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace quental {

// The functions below refer to these descriptors, and the descriptors hold the addresses of those
// functions, so they are declared before either is defined. The extern also gives them external
// linkage, which a const object at namespace scope would otherwise lack.
extern const orvan::AnalysisDescriptor kGageAverageRangeAnalysis;
extern const orvan::AnalysisDescriptor kGageAnovaAnalysis;
extern const orvan::AnalysisDescriptor kGageRangeAnalysis;
extern const orvan::AnalysisDescriptor kGageSetupAnalysis;

namespace {

namespace gg = records::gage;
namespace ids = resource_ids::sovrin;
namespace mf = modframework;

const orvan::AnalysisDescriptor& studyOf(int method)
{
    // Every method other than ANOVA leads to the average-and-range descriptor, so an unexpected
    // variant still finds an analysis.
    return method == gg::kAnova ? kGageAnovaAnalysis : kGageAverageRangeAnalysis;
}

const orvan::AnalysisDescriptor& studyOfRecord(int slot)
{
    // The options entry is given a slot but no method, so the method is read from the record. An
    // empty slot counts as average and range.
    const records::CProcDoc* record = mf::recordOf(slot);
    return studyOf(record ? GageMethodOf(*record) : gg::kAverageRange);
}

// What an accepted input dialog hands to the set-up that follows, field 1 first.
std::vector<std::string>& gageHandedFields()
{
    // One list serves both the study and the range method. The dialog fills it on OK and the
    // set-up reads it next, so a set-up has to follow its own dialog before another input dialog
    // is accepted.
    static std::vector<std::string> fields;
    return fields;
}

// A text pane: the builder's text, then the Commentator's paragraphs when there is no error.
template <std::string (*Text)(records::CProcDoc&)> int gageTextPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !view)
        return 0;
    std::string text = Text(*record);
    // The error is looked at after the builder has run. With an error set, the pane shows the
    // builder's text alone, without commentary on results.
    if (record->errorMessageId == 0)
        text += mf::moduleContext().paragraphs(*record, item);
    return mf::StorePaneText(view, slot, item, std::move(text)) ? 1 : 0;
}

// ---- Average-and-range and ANOVA methods ----------------------------------------------------

constexpr orvan::AnalysisField kStudyFields[] = {
    {.table = orvan::InputTable::Variables, .entry = gg::kEntryOperator, .values = orvan::InputValues::Text,
     .control = gg::kOperatorField},
    {.table = orvan::InputTable::Variables, .entry = gg::kEntryPart, .values = orvan::InputValues::Text,
     .control = gg::kPartField},
    {.table = orvan::InputTable::Variables, .entry = gg::kEntryTrial, .values = orvan::InputValues::Text,
     .control = gg::kTrialField},
    {.table = orvan::InputTable::Variables, .entry = gg::kEntryMeasurement, .control = gg::kMeasurementField},
    {.table = orvan::InputTable::Selection, .control = gg::kSelectionField},
};
// The five fields are the four variables and the selection. Their order here is the order of the
// texts handed from dialog to set-up.
constexpr orvan::AnalysisInput kArInput{.dialog = gg::kInputDialog,
                                        .help = gg::kArInputHelp,
                                        .fields = kStudyFields,
                                        .variableCount = gg::kVariableEntries,
                                        .columnCount = 0};
// Differs from the average-and-range input only in its caption and help; the template and fields
// are shared, so a change to the fields reaches both methods.
constexpr orvan::AnalysisInput kAnovaInput{.dialog = gg::kInputDialog,
                                           .caption = gg::kAnovaInputCaption,
                                           .help = gg::kAnovaInputHelp,
                                           .fields = kStudyFields,
                                           .variableCount = gg::kVariableEntries,
                                           .columnCount = 0};

int studyDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument*, records::DataSheetView*, int redo,
                int method)
{
    // The casebook is made current before the dialog opens, so the dialog works in the casebook it
    // was called for.
    mf::moduleContext().setCasebook(casebook);
    // Reduces the variant to one of the two known methods, so that the dialog and the descriptor
    // agree on it.
    method = method == gg::kAnova ? gg::kAnova : gg::kAverageRange;
    CGageStudyInputDlg dialog(method);
    // On a redo the dialog opens with the texts of the existing record. The copy stops at the
    // shorter of the two lists, so a differing number of fields cannot overrun either one.
    if (redo && mf::recordOf(slot)) {
        const std::vector<std::string> texts = mf::DeclaredFieldTexts(studyOf(method), slot);
        std::copy_n(texts.begin(), std::min(texts.size(), dialog.texts.size()), dialog.texts.begin());
    }
    // Cancel returns before the handed fields are touched, so they still hold what the last
    // accepted dialog left.
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    gageHandedFields().assign(dialog.texts.begin(), dialog.texts.end());
    return 1;
}

void studySetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                int redo, int method)
{
    const orvan::AnalysisDescriptor& analysis = studyOf(method);
    std::vector<std::string>& fields = gageHandedFields();
    // Brings the list to the descriptor's number of fields: extra texts are dropped and lacking
    // ones become empty strings. This has to come before the indexing below.
    fields.resize(analysis.input.fields.size());
    // The visible title is the method's name, a dash and the measurement's text; the field texts
    // are then appended to the same buffer.
    titleBuffer = mf::LoadResString(analysis.procCode) + " - " + fields[gg::kEntryMeasurement];
    AppendFieldTexts(titleBuffer, fields);
    mf::SetUpDeclaredInput(analysis, slot, record, frame, fields, redo);
}

void computeStudy(int slot, int)
{
    // A slot without a record is passed over. The one function serves both methods, as it hands
    // over only the record and takes no method.
    if (records::CProcDoc* record = mf::recordOf(slot))
        ComputeGageRecord(*record);
}

int studyBegin(int slot, int method, int)
{
    // The method only chooses the descriptor; the reading of columns and the compute step follow
    // from what that descriptor declares.
    return mf::BeginDeclared(studyOf(method), slot, 0);
}

void studyBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                     records::COrvanDoc* casebook, records::DataSheetDocument*, records::DataSheetView*, int method)
{
    // The data sheet and its view are not needed here, so those parameters stay unnamed.
    mf::BeginDeclaredAgain(studyOf(method), slot, record, frame, casebook);
}

int studyOptions(records::PaneView* view, int slot, int item)
{
    // The template takes two functions: the one that runs the dialog and the one that finds the
    // slot's descriptor. The second reads the record, so after the options the pane is rebuilt
    // with the builders of the right method.
    return OptionsThenRebuild<RunGageOptions, studyOfRecord>(view, slot, item);
}

// A builder's place in the table stands for its item. The text panes come first and null entries
// fill up to seven places, so the graphs start at the eighth. The two range charts share one
// builder, which gets the item and can tell them apart by it.
constexpr orvan::PaneBuilder kArBuilders[] = {
    gageTextPane<GageSummaryText>, gageTextPane<GageReportText>, nullptr, nullptr, nullptr, nullptr, nullptr,
    BuildGageOperatorPlot,     BuildGageRangeChart,      BuildGageRangeChart, BuildGageBoxPlot, BuildGageRRPlot,
};
// Three texts and four null entries again make seven places, so the operator plot sits where it
// does in the average-and-range table. The box plot and R&R plot come two places earlier there
// being no range charts, which is why RunGageOptions translates their items.
constexpr orvan::PaneBuilder kAnovaBuilders[] = {
    gageTextPane<GageSummaryText>,
    gageTextPane<GageAnovaText>,
    gageTextPane<GageReportText>,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    BuildGageOperatorPlot,
    BuildGageBoxPlot,
    BuildGageRRPlot,
};
// Each item listed here has a branch in RunGageOptions. An item added without one would only bring
// up the message that the pane has no options.
constexpr int kArItemsWithOptions[] = {gg::kArSummaryItem,    gg::kArOperatorPlotItem, gg::kArOperatorRangeItem,
                                       gg::kArPartRangeItem,  gg::kArBoxPlotItem,      gg::kArRRPlotItem};
// The table is listed because its options are the interaction box, which changes the model and so
// the whole study.
constexpr int kAnovaItemsWithOptions[] = {gg::kAnovaSummaryItem, gg::kAnovaTableItem, gg::kAnovaOperatorPlotItem,
                                          gg::kAnovaBoxPlotItem, gg::kAnovaRRPlotItem};

// These are the same starting values as the dialogs' own members, so the two should be changed
// together. Both methods share the list, though the interaction word matters to the ANOVA method
// only.
constexpr orvan::OptionWordDefault kStudyWordDefaults[] = {
    {gg::kWordPlotPoints, 1},       {gg::kWordPlotLines, 1},        {gg::kWordIncludeInteraction, 1},
    {gg::kWordBoxHorizontal, 1},    {gg::kWordBoxMedianNotch, 0},   {gg::kWordBoxOutlierSymbols, 1},
    {gg::kWordBoxMeanMarker, 1},
};
// -32768 is the missing value, so a new study starts without a tolerance or a process sigma. A
// spread spans 5.15 standard deviations and the limits are at 95 percent until the options change
// them.
constexpr orvan::OptionValueDefault kStudyValueDefaults[] = {
    {gg::kValueTolerance, -32768.0},
    {gg::kValueStudyFactor, 5.15},
    {gg::kValueProcessSigma, -32768.0},
    {gg::kValueConfidence, 95.0},
};

// ---- Range method -----------------------------------------------------------------------------

constexpr orvan::AnalysisField kRangeFields[] = {
    {.table = orvan::InputTable::Variables, .entry = gg::kEntryOperatorA, .control = gg::kOperatorAField},
    {.table = orvan::InputTable::Variables, .entry = gg::kEntryOperatorB, .control = gg::kOperatorBField},
    {.table = orvan::InputTable::Selection, .control = gg::kSelectionField},
};
// One template serves one method here, so no caption is set. The fields are two columns and a
// selection.
constexpr orvan::AnalysisInput kRangeInput{.dialog = gg::kRangeInputDialog,
                                           .help = gg::kRangeInputHelp,
                                           .fields = kRangeFields,
                                           .variableCount = gg::kRangeVariableEntries,
                                           .columnCount = 0};

int rangeDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument*, records::DataSheetView*, int redo,
                int)
{
    // The steps match those of the study's dialog, with a fixed descriptor in place of the one
    // chosen by method.
    mf::moduleContext().setCasebook(casebook);
    CRangeMethodInputDlg dialog;
    if (redo && mf::recordOf(slot)) {
        const std::vector<std::string> texts = mf::DeclaredFieldTexts(kGageRangeAnalysis, slot);
        // The smaller of the two sizes limits the copy, as the stored texts and the dialog's
        // fields are separate lists.
        std::copy_n(texts.begin(), std::min(texts.size(), dialog.texts.size()), dialog.texts.begin());
    }
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    gageHandedFields().assign(dialog.texts.begin(), dialog.texts.end());
    return 1;
}

void rangeSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                int redo, int)
{
    std::vector<std::string>& fields = gageHandedFields();
    // Guarantees three entries before fields 0 and 1 are read, even if fewer were handed over.
    fields.resize(kRangeInput.fields.size());
    // Both columns name the study: texts "first" and "second" give a title that ends in " -
    // first&second".
    titleBuffer = mf::LoadResString(gg::kRangeCode) + " - " + fields[0] + "&" + fields[1];
    AppendFieldTexts(titleBuffer, fields);
    mf::SetUpDeclaredInput(kGageRangeAnalysis, slot, record, frame, fields, redo);
}

void computeRange(int slot, int)
{
    // The record is looked up again by slot at each computation, and an empty slot is left alone.
    if (records::CProcDoc* record = mf::recordOf(slot))
        ComputeRangeRecord(*record);
}

int rangeBegin(int slot, int, int)
{
    return mf::BeginDeclared(kGageRangeAnalysis, slot, 0);
}

void rangeBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                     records::COrvanDoc* casebook, records::DataSheetDocument*, records::DataSheetView*, int)
{
    // Beginning again uses the record and casebook passed in, so nothing comes from the handed
    // fields of the last dialog.
    mf::BeginDeclaredAgain(kGageRangeAnalysis, slot, record, frame, casebook);
}

int rangeOptions(records::PaneView* view, int slot, int item)
{
    // One descriptor covers every range study, so it is fixed in the template argument and the
    // record need not be asked for a method.
    return OptionsThenRebuild<RunRangeMethodOptions, TheAnalysis<kGageRangeAnalysis>>(view, slot, item);
}

// One text and six null entries make seven places, so the graphs begin at the eighth here too.
constexpr orvan::PaneBuilder kRangeBuilders[] = {
    gageTextPane<RangeMethodSummaryText>, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    BuildRangeMethodOperatorPlot,     BuildRangeMethodRangeChart, BuildRangeMethodBoxPlot,
};
// These items match the branches of RunRangeMethodOptions, compared there without translation
// because this method has a single numbering.
constexpr int kRangeItemsWithOptions[] = {gg::kRangeSummaryItem, gg::kRangeOperatorPlotItem, gg::kRangeChartItem,
                                          gg::kRangeBoxPlotItem};
// The same plot settings as for the other studies, without the interaction, which this method does
// not have.
constexpr orvan::OptionWordDefault kRangeWordDefaults[] = {
    {gg::kWordPlotPoints, 1},    {gg::kWordPlotLines, 1},         {gg::kWordBoxHorizontal, 1},
    {gg::kWordBoxMedianNotch, 0}, {gg::kWordBoxOutlierSymbols, 1}, {gg::kWordBoxMeanMarker, 1},
};
// The range method's dialog offers only the tolerance and the sigma intervals, so no process sigma
// or confidence level is given a default.
constexpr orvan::OptionValueDefault kRangeValueDefaults[] = {
    {gg::kValueTolerance, -32768.0},
    {gg::kValueStudyFactor, 5.15},
};

// ---- Data setup ---------------------------------------------------------------------------------

// The values of the last accepted setup dialog and the operators' names.
struct SetupValues {
    // The numbers repeat the starting values of the setup dialog. The names array always has room
    // for the greatest number of operators, whatever number is chosen.
    int operators = 3, parts = 5, trials = 2, randomize = 0, defaultNames = 1;
    std::array<std::string, gg::kMostOperators> names;
};
SetupValues& setupValues()
{
    // The values have static storage because they must outlive the dialog entry: the set-up entry,
    // called separately, reads them from here.
    static SetupValues values;
    return values;
}

std::string defaultName(int k)
{
    // Counts up from the letter A: k = 0 gives "A", k = 2 gives "C", and the last of 18 operators,
    // k = 17, gives "R".
    return std::string(1, static_cast<char>('A' + k));
}

int setupDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument*, records::DataSheetView*,
                int redo, int)
{
    mf::moduleContext().setCasebook(casebook);
    // Only a redo looks at the slot's record. For a new setup the pointer stays null and the
    // dialog keeps its own starting values.
    const records::CProcDoc* record = redo ? mf::recordOf(slot) : nullptr;
    CGageSetupDlg dialog;
    if (record) {
        const auto& words = record->optionBlock1;
        dialog.operators = words[gg::kWordSetupOperators];
        dialog.parts = words[gg::kWordSetupParts];
        dialog.trials = words[gg::kWordSetupTrials];
        dialog.randomize = words[gg::kWordRandomizeTrials];
        dialog.defaultNames = words[gg::kWordDefaultOperatorNames];
    }
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    SetupValues& values = setupValues();
    values.operators = dialog.operators;
    values.parts = dialog.parts;
    values.trials = dialog.trials;
    values.randomize = dialog.randomize;
    values.defaultNames = dialog.defaultNames;
    // Fills all the names, not only those in use. Letters are used when there is no record or
    // default names are chosen; otherwise the names stored in the record's variable table come
    // back, trimmed. A new setup with default names switched off therefore opens the names dialog
    // with A, B, C and so on to edit.
    for (int k = 0; k < gg::kMostOperators; ++k)
        values.names[static_cast<std::size_t>(k)] =
            !record || dialog.defaultNames
                ? defaultName(k)
                : mf::TrimBlanks(record->variableTable[static_cast<std::size_t>(k)].expression);
    // With default names there is nothing to ask, so the second dialog is skipped.
    if (dialog.defaultNames)
        return 1;
    COperatorNamesDlg names(values.operators);
    names.names = values.names;
    // Cancelling the names dialog cancels the whole entry, even though the first dialog was
    // accepted.
    if (names.doModal() != platform::kIdOk)
        return 0;
    // Only the names of the chosen operators are taken over, since the others were disabled in the
    // dialog. With 3 operators, entries 0 to 2 are replaced and the rest keep the values filled in
    // above.
    for (int k = 0; k < values.operators; ++k)
        values.names[static_cast<std::size_t>(k)] = names.names[static_cast<std::size_t>(k)];
    return 1;
}

void setupSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                int redo, int)
{
    // When the record cannot be filed, the function stops before it writes to the record or the
    // title.
    if (!mf::FileSetUp(kGageSetupAnalysis, slot, record, frame, redo))
        return;
    const SetupValues& values = setupValues();
    // Only a new record needs its table sizes; a redo keeps the ones it has. The variable table
    // gets an entry for each possible operator because the loop below writes all the names, and
    // there are no other columns.
    if (!redo) {
        record->variableCount = gg::kMostOperators;
        record->columnCount = 0;
    }
    titleBuffer = mf::LoadResString(gg::kSetupCode);
    // Each name follows a zero character in the title buffer, so the buffer is a row of
    // zero-separated texts with the title first. Unused names are included, which keeps the number
    // of texts the same for each setup.
    for (const std::string& name : values.names) {
        titleBuffer.push_back('\0');
        titleBuffer += name;
        // The distance of the name from the start of the array is its index, so name k goes into
        // table entry k. This works only because the loop runs over references to the array's own
        // elements and not over copies.
        record->variableTable[static_cast<std::size_t>(&name - values.names.data())].expression = name;
    }
    // The sizes and choices go into the record, where a later redo of the dialog reads them back,
    // so the record no longer depends on the shared values.
    auto& words = record->optionBlock1;
    words[gg::kWordSetupOperators] = values.operators;
    words[gg::kWordSetupParts] = values.parts;
    words[gg::kWordSetupTrials] = values.trials;
    words[gg::kWordRandomizeTrials] = values.randomize;
    words[gg::kWordDefaultOperatorNames] = values.defaultNames;
}

// The setup reads no column (its table A holds the operators' names): its begin only generates.
int setupBegin(int slot, int, int)
{
    records::CProcDoc* record = mf::recordOf(slot);
    records::COrvanDoc* casebook = mf::moduleContext().currentCasebook();
    // Both a filed record and a current casebook are needed; lacking either, the call returns 0
    // and generates nothing.
    if (!record || !casebook)
        return 0;
    // No variables or columns are read, hence the two zeros.
    orvan::StartBegin(*record, 0, 0);
    record->lengthChangedAtSetup = 0;
    orvan::MarkBegun(*record, *casebook);
    // The wait cursor lasts until the function returns, so it covers the generation of the run
    // sheet.
    const platform::WaitCursor wait;
    GenerateRecordRunSheet(*record);
    return 1;
}

void setupBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                     records::COrvanDoc* casebook, records::DataSheetDocument*, records::DataSheetView*, int)
{
    // The slot is checked against its range before it is used to file the record; a null record or
    // casebook also ends the call.
    if (!record || !casebook || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    // Filing the record and setting the casebook have to come before setupBegin at the end, which
    // finds the first by slot and the second through the module context. Without them it would
    // return 0 or work on what was there before.
    mf::fileRecord(slot, record, frame);
    mf::moduleContext().setCasebook(casebook);
    orvan::StartBeginAgain(*record, *casebook, gg::kSetupCommand, mf::moduleContext().sheet().rowCount());
    orvan::TakeLaunchValues(*record, *casebook);
    // Beginning again goes through the ordinary begin, so the run sheet is generated anew from the
    // sizes kept in the record. Its variant and last argument are not used, so zeros do.
    setupBegin(slot, 0, 0);
}

int setupOptions(records::PaneView*, int, int)
{
    // The setup's one pane has nothing to adjust, so the message is the whole answer, and 1 is
    // returned as in the other options entries after the same message.
    mf::ShowInfoById(ids::kNoPaneOptions);
    return 1;
}

void setupSave(int slot)
{
    // Saving works on the run sheet of the slot's record; an empty slot saves nothing.
    if (records::CProcDoc* record = mf::recordOf(slot))
        SaveRunSheet(*record);
}

// The run sheet is the only pane, so the table has one entry and no graphs.
constexpr orvan::PaneBuilder kSetupBuilders[] = {gageTextPane<RunSheetText>};

// The average-and-range and ANOVA methods share one set of entries: a pane's analysis is the
// method its record keeps (the variant before there is a record).
const orvan::AnalysisDescriptor& studyAnalysisOf(int slot, int method)
{
    // The record's method replaces the one passed in, so an existing study keeps its own
    // descriptor even when the caller's variant says otherwise.
    if (const records::CProcDoc* record = mf::recordOf(slot))
        method = GageMethodOf(*record);
    return studyOf(method);
}

// Each entry set gives the item and options entries the pane's graph record.
constexpr orvan::ModuleEntrySet kStudyEntries{.dialog = studyDialog,
                                              .setup = studySetup,
                                              .begin = studyBegin,
                                              .beginAgain = studyBeginAgain,
                                              .enterPane = mf::SetCurrentGraphRecord,
                                              .analysisOf = studyAnalysisOf};
// There is no analysisOf here, since one descriptor serves all range studies; only the shared
// study entries have to choose.
constexpr orvan::ModuleEntrySet kRangeEntries{.dialog = rangeDialog,
                                              .setup = rangeSetup,
                                              .begin = rangeBegin,
                                              .beginAgain = rangeBeginAgain,
                                              .enterPane = mf::SetCurrentGraphRecord};
// The begin functions are the setup's own, because it generates its data where the studies read
// columns.
constexpr orvan::ModuleEntrySet kSetupEntries{.dialog = setupDialog,
                                              .setup = setupSetup,
                                              .begin = setupBegin,
                                              .beginAgain = setupBeginAgain,
                                              .enterPane = mf::SetCurrentGraphRecord};

} // namespace

// Shares its name, defaults, compute step and entry set with the ANOVA descriptor. The two differ
// in code, command, item counts, builders, items with options and input, so a change to the shared
// parts affects both methods.
const orvan::AnalysisDescriptor kGageAverageRangeAnalysis{
    .name = "Gagelong",
    .procCode = gg::kAverageRangeCode,
    .menuCommand = gg::kAverageRangeCommand,
    .textItems = gg::kArTextItems,
    .graphItems = gg::kArGraphItems,
    .builders = kArBuilders,
    .itemsWithOptions = kArItemsWithOptions,
    .lastOptionWord = gg::kLastWord,
    .wordDefaults = kStudyWordDefaults,
    .valueDefaults = kStudyValueDefaults,
    .summaryShowsError = true,
    .input = kArInput,
    .steps = {.compute = computeStudy},
    .opts = studyOptions,
    .commentary = {GageInterpret},
    .module = &kStudyEntries,
};

// The name is deliberately the same as above: one set of entries serves both, and studyAnalysisOf
// decides which descriptor applies.
const orvan::AnalysisDescriptor kGageAnovaAnalysis{
    .name = "Gagelong",
    .procCode = gg::kAnovaCode,
    .menuCommand = gg::kAnovaCommand,
    .textItems = gg::kAnovaTextItems,
    .graphItems = gg::kAnovaGraphItems,
    .builders = kAnovaBuilders,
    .itemsWithOptions = kAnovaItemsWithOptions,
    .lastOptionWord = gg::kLastWord,
    .wordDefaults = kStudyWordDefaults,
    .valueDefaults = kStudyValueDefaults,
    .summaryShowsError = true,
    .input = kAnovaInput,
    .steps = {.compute = computeStudy},
    .opts = studyOptions,
    .commentary = {GageInterpret},
    .module = &kStudyEntries,
};

// The item counts, the builder table and the list of items with options describe the same panes
// and have to be changed together.
const orvan::AnalysisDescriptor kGageRangeAnalysis{
    .name = "Gagerr",
    .procCode = gg::kRangeCode,
    .menuCommand = gg::kRangeCommand,
    .textItems = gg::kRangeTextItems,
    .graphItems = gg::kRangeGraphItems,
    .builders = kRangeBuilders,
    .itemsWithOptions = kRangeItemsWithOptions,
    .lastOptionWord = gg::kLastWord,
    .wordDefaults = kRangeWordDefaults,
    .valueDefaults = kRangeValueDefaults,
    .summaryShowsError = true,
    .input = kRangeInput,
    .steps = {.compute = computeRange},
    .opts = rangeOptions,
    .commentary = {GageInterpret},
    .module = &kRangeEntries,
};

// No compute step and no list of items with options are given: setupBegin generates the sheet
// itself, and the options entry only shows a message.
const orvan::AnalysisDescriptor kGageSetupAnalysis{
    .name = "GageSet",
    .procCode = gg::kSetupCode,
    .menuCommand = gg::kSetupCommand,
    .textItems = gg::kSetupTextItems,
    .graphItems = gg::kSetupGraphItems,
    .builders = kSetupBuilders,
    .lastOptionWord = gg::kLastSetupWord,
    .summaryShowsError = true,
    // No fields: it makes a run sheet rather than reading columns. The numbers of operators, parts
    // and trials are typed, and the operators' names (a dialog of their own) are texts of table A.
    .input = {.dialog = gg::kSetupDialog, .help = gg::kSetupHelp},
    .opts = setupOptions,
    .vsave = setupSave,
    .commentary = {GageInterpret},
    .module = &kSetupEntries,
};

} // namespace quental

// The entries in the forms of the program's tables: the input dialogs of the studies take the
// short form with the method, the setup's the long form; Begin takes the method alone.
ORVAN_ANALYSIS_ENTRIES(Gagelong, quental::kGageAverageRangeAnalysis, DialogG, SetupVariant, Begin1, BeginAgainVariant,
                       ItemVariant, OptsVariant);
// The variant passed by these forms is ignored by the range functions, which name their descriptor
// directly.
ORVAN_ANALYSIS_ENTRIES(Gagerr, quental::kGageRangeAnalysis, DialogG, SetupVariant, Begin1, BeginAgainVariant, ItemVariant,
                       OptsVariant);
// This is the one set with a Vsave entry, matching the vsave function that only the setup's
// descriptor supplies.
ORVAN_ANALYSIS_ENTRIES(GageSet, quental::kGageSetupAnalysis, DialogL, SetupVariant, Begin1, BeginAgainVariant,
                       ItemVariant, OptsVariant, Vsave);
