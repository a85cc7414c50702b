// The multivariate control chart as the program runs it: its descriptor (input, items and their
// builders, the items with options, the defaults of the option words and values) and the bodies
// of its entries, which ORVAN_ANALYSIS_ENTRIES exports as MvchartDialog, MvchartSetup,
// MvchartBegin, MvchartBeginAgain, MvchartItem, MvchartOpts, MvchartVsave and MvchartExclude.

#include <algorithm>
#include <string>
#include <vector>

#include "kit/module_entries.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/variables.h"
#include "modules/quality/entry_panes.h"
#include "modules/quality/mvchart_analysis.h"
#include "modules/quality/mvchart_dialogs.h"
#include "modules/quality/mvchart_graphs.h"
#include "modules/quality/mvchart_interpret.h"
#include "platform/cursor.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/mvchart_layout.h"
#include "records/pane_view.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace quental {

namespace ids = resource_ids::sovrin;

// Declared ahead because the functions below pass the descriptor to the framework while the
// descriptor itself points to them. Without extern this would be a definition.
extern const orvan::AnalysisDescriptor kMvchartAnalysis;

namespace {

namespace mv = records::mvchart;
namespace mf = modframework;

// One entry for each field of the input dialog, in the dialog's order. The data list fills the
// variable table, the two standards have fixed places in the column table, and the selection has
// its own entry.
constexpr orvan::AnalysisField kMvchartFields[] = {
    {.table = orvan::InputTable::Variables, .list = true, .control = mv::kDataField},
    {.table = orvan::InputTable::Columns, .entry = mv::kEntryStandardMeans, .optional = true,
     .control = mv::kMeansField},
    {.table = orvan::InputTable::Columns, .entry = mv::kEntryStandardCovariances, .optional = true,
     .control = mv::kCovariancesField},
    {.table = orvan::InputTable::Selection, .control = mv::kSelectionField},
};
constexpr orvan::AnalysisInput kMvchartInput{.dialog = mv::kInputDialog,
                                      .help = mv::kInputHelp,
                                      .fields = kMvchartFields,
                                      .columnCount = mv::kColumnEntries};

// What an accepted input dialog hands to the set-up that follows, field 1 first.
std::vector<std::string>& mvchartHandedFields()
{
    // One list serves all slots and is overwritten by each accepted dialog, so the set-up has to
    // run before another dialog is accepted.
    static std::vector<std::string> fields;
    return fields;
}

// Returns 1 on OK with the texts handed over, 0 on cancel, which leaves the earlier handed texts
// as they were.
int mvchartDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument*, records::DataSheetView*,
                  int redo, int)
{
    mf::moduleContext().setCasebook(casebook);
    CMvchartInputDialog dialog;
    if (redo && mf::recordOf(slot)) {
        // On a redo the dialog opens with the texts the record was set up from. The smaller of the
        // two sizes bounds the copy, so neither list is overrun.
        const std::vector<std::string> texts = mf::DeclaredFieldTexts(kMvchartAnalysis, slot);
        std::copy_n(texts.begin(), std::min(texts.size(), dialog.texts.size()), dialog.texts.begin());
    }
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    mvchartHandedFields().assign(dialog.texts.begin(), dialog.texts.end());
    return 1;
}

void mvchartSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                  int redo, int)
{
    std::vector<std::string>& fields = mvchartHandedFields();
    // Brings the list to exactly one text per declared field, adding blanks if it is short, before
    // it is matched to the fields by position.
    fields.resize(kMvchartInput.fields.size());
    titleBuffer = mf::LoadResString(mv::kProcCode);
    AppendFieldTexts(titleBuffer, fields);
    mf::SetUpDeclaredInput(kMvchartAnalysis, slot, record, frame, fields, redo);
}

// The data with the selection; the standard values without it (their first values count, and a
// selection must not take them away), and only when their fields hold text.
bool loadMvchartInput(orvan::AnalysisContext&, records::CProcDoc& record, int slot)
{
    // The first variable that fails to load ends the loading, and the result false tells the
    // caller so.
    for (int k = 0; k < MvVariableCount(record); ++k)
        if (mf::LoadVariable(slot, record.variableTable[static_cast<std::size_t>(k)]) == 0)
            return false;
    for (const int entry : {mv::kEntryStandardMeans, mv::kEntryStandardCovariances}) {
        records::VariableEntry& standard = record.columnTable[static_cast<std::size_t>(entry)];
        // A blank field drops its numbers, so values loaded for an earlier input cannot linger in
        // the entry.
        if (mf::IsBlankString(standard.expression)) {
            standard.freeData();
            continue;
        }
        // The negative form asks for loading without the selection. Taking -1 - slot rather than
        // -slot keeps slot 0 distinct: it becomes -1, and slot 2 becomes -3.
        if (mf::LoadVariable(-1 - slot, standard) == 0)
            return false;
    }
    return true;
}

// New input clears the exclusions, as their row numbers belong to the old data; otherwise the list
// is kept if its length still fits.
void computeMvchart(int slot, int newInput)
{
    if (records::CProcDoc* record = mf::recordOf(slot)) {
        const platform::WaitCursor wait;
        ComputeMvChart(*record, newInput != 0);
    }
}

// The launch and the Input command begin with the exclusions cleared (a = 1).
int mvchartBegin(int slot, int reset, int)
{
    // Passes the reset flag on to the framework, which works through the load and compute steps
    // named in the descriptor.
    return mf::BeginDeclared(kMvchartAnalysis, slot, reset);
}

void mvchartBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                       records::COrvanDoc* casebook, records::DataSheetDocument*, records::DataSheetView*, int)
{
    mf::BeginDeclaredAgain(kMvchartAnalysis, slot, record, frame, casebook);
}

// Returns 0 without a record or a view. The interpretation paragraphs are added only when the
// computation succeeded; after an error MvSummaryText already ends with the message.
int summaryPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !view)
        return 0;
    std::string text = MvSummaryText(*record);
    if (record->errorMessageId == 0)
        text += mf::moduleContext().paragraphs(*record, item);
    return mf::StorePaneText(view, slot, item, std::move(text)) ? 1 : 0;
}

int reportPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !view)
        return 0;
    // After an error the pane holds one line of message and no paragraphs, since there are no
    // results to interpret.
    std::string text;
    if (record->errorMessageId != 0)
        text = mf::LoadResString(ids::kNoOutputDataError) + "\r\n";
    else
        text = MvReportText(*record) + mf::moduleContext().paragraphs(*record, item);
    return mf::StorePaneText(view, slot, item, std::move(text)) ? 1 : 0;
}

int mvchartOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // For the summary this has already computed the chart again and marked the later items stale
    // when it returns 1.
    const int result = RunMvchartOptions(slot, item);
    if (result && (item == mv::kSummaryItem || item == mv::kReportItem || item == mv::kChartItem)) {
        // The item is marked stale first, then built, and the views are told last, so that they
        // redraw from the new content. Items outside these three have shown only a message and
        // need no rebuilding.
        record->itemDirty[static_cast<std::size_t>(item - 1)] = 1;
        orvan::BuildModuleItem(kMvchartAnalysis, view, slot, item, mf::moduleContext().currentGraph());
        record->UpdateAllViews(nullptr, 0, nullptr);
    }
    return result;
}

void mvchartSave(int slot)
{
    // A slot without a record is passed over silently; SaveMvResults itself declines when the
    // chart ended in an error.
    if (records::CProcDoc* record = mf::recordOf(slot))
        SaveMvResults(*record);
}

// Toggles the exclusion of an observation (from 1; another number changes nothing), then
// computes again.
int mvchartExclude(int slot, int row)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    // The pointer leads into the record, so the toggle changes the stored list. Row 3 flips the
    // flag at index 2.
    std::vector<std::int32_t>* flags = record->exclusionEntry.flags();
    if (flags && row >= 1 && static_cast<std::size_t>(row) <= flags->size()) {
        std::int32_t& flag = (*flags)[static_cast<std::size_t>(row - 1)];
        flag = flag == 0 ? 1 : 0;
    }
    // False keeps the list with its toggled flag. The computation runs even when the number was
    // out of range.
    ComputeMvChart(*record, false);
    // Every item is marked, because one row more or less changes the means, the covariance and the
    // limit, and with them each row's T-squared.
    for (int item = 1; item <= records::kItemCount; ++item)
        record->itemDirty[static_cast<std::size_t>(item - 1)] = 1;
    return 1;
}

// The place in the list is the item's number, counted from 1: the two text panes come first, the
// two graphs stand at 8 and 9, and the null places between have no builder.
constexpr orvan::PaneBuilder kMvchartBuilders[] = {
    summaryPane, reportPane, nullptr, nullptr, nullptr, nullptr, nullptr, BuildTSquaredChartGraph, BuildKeyGlyphGraph,
};
// The same three items that RunMvchartOptions has a dialog for; an item added here needs a branch
// there and in the test in mvchartOptions.
constexpr int kMvchartItemsWithOptions[] = {mv::kSummaryItem, mv::kReportItem, mv::kChartItem};

// A new record starts with the data shown in the report and points in the chart. The value -32768
// in the two row words means no row, so ApplyMvExclusions neither excludes nor includes one; 0
// would also be ignored as out of range, but would not take its early return.
constexpr orvan::OptionWordDefault kMvchartWordDefaults[] = {
    {mv::kWordStandardMeansGiven, 0}, {mv::kWordStandardCovGiven, 0}, {mv::kWordReportShowsData, 1},
    {mv::kWordChartGlyphs, 0},        {mv::kWordIncludedCount, 0},    {mv::kWordVariableCount, 0},
    {mv::kWordExcludeRow, -32768},    {mv::kWordIncludeRow, -32768},
};
// In percent, so the limit starts at a confidence of 1 - 5 / 100 = 0.95.
constexpr orvan::OptionValueDefault kMvchartValueDefaults[] = {
    {mv::kValueAlphaPercent, 5.0},
};

// The entries with a body of their own in this module; the options, the saving and the
// interpretation are named in the descriptor instead.
constexpr orvan::ModuleEntrySet kMvchartEntries{
    .dialog = mvchartDialog,
    .setup = mvchartSetup,
    .begin = mvchartBegin,
    .beginAgain = mvchartBeginAgain,
    .exclude = mvchartExclude,
    .enterPane = mf::SetCurrentGraphRecord,
};

} // namespace

// Ties the chart together for the framework: the input fields lead to the load step, that to the
// compute step, and the builders then read the record it filled. The load must come before the
// compute, which works only on numbers already in the record. The tables it refers to are
// constants above, so they last as long as the descriptor does.
const orvan::AnalysisDescriptor kMvchartAnalysis{
    .name = "Mvchart",
    .procCode = mv::kProcCode,
    .menuCommand = mv::kCommand,
    .textItems = mv::kTextItems,
    .graphItems = mv::kGraphItems,
    .builders = kMvchartBuilders,
    .itemsWithOptions = kMvchartItemsWithOptions,
    .lastOptionWord = mv::kLastWord,
    .wordDefaults = kMvchartWordDefaults,
    .valueDefaults = kMvchartValueDefaults,
    .summaryShowsError = true,
    .input = kMvchartInput,
    .steps = {.compute = computeMvchart, .load = loadMvchartInput},
    .opts = mvchartOptions,
    .vsave = mvchartSave,
    .commentary = {MvchartInterpret},
    .module = &kMvchartEntries,
};

} // namespace quental

// The forms the program calls them in: the begin takes its reset flag, and no entry a variant.
ORVAN_ANALYSIS_ENTRIES(Mvchart, quental::kMvchartAnalysis, DialogM, Setup, Begin1, BeginAgain, Item, Opts, Vsave,
                       Exclude);
