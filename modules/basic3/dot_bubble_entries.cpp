// The dot diagram and the bubble chart as the program runs them: their descriptors (the summary
// and the graph through the two-pane item routine, their declared inputs) and the bodies of
// their entries, which ORVAN_ANALYSIS_ENTRIES exports as DotDiagramDialog ... DotDiagramExclude
// and BubbleChartDialog ... BubbleChartExclude.

#include <algorithm>
#include <string>
#include <vector>

#include "kit/analysis_begin.h"
#include "kit/module_entries.h"
#include "kit/option_binding.h"
#include "modules/basic3/life_entries.h"
#include "modules/basic3/dot_bubble_panes.h"
#include "modules/basic3/tervale_dialogs.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/two_pane_item.h"
#include "platform/cursor.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/dot_bubble_layout.h"
#include "resources/MARLOCK/marlock_ids.h"

namespace tervale {

namespace ids = resource_ids::marlock;

// The extern declarations let analysisOf name both descriptors ahead of their definitions further
// down, and they give the const objects external linkage, which a const at namespace scope does
// not have by default.
extern const orvan::AnalysisDescriptor kDotDiagramAnalysis;
extern const orvan::AnalysisDescriptor kBubbleChartAnalysis;

namespace {

namespace mf = modframework;
namespace dot = records::dotdiagram;
namespace bubble = records::bubblechart;

constexpr const char* kTitleJoin = " - ";

// The order here is the order of the handed fields: plotSetup takes field 0 as the data expression
// and field 1 as the selection, so a field added or moved here has to be followed there.
constexpr orvan::AnalysisField kDotFields[] = {
    {.table = orvan::InputTable::Variables, .entry = dot::kAData, .control = dot::kDataField},
    {.table = orvan::InputTable::Selection, .control = dot::kSelectionField},
};
constexpr orvan::AnalysisInput kDotInput{.dialog = dot::kInputDialog,
                                         .help = dot::kInputHelp,
                                         .fields = kDotFields,
                                         .variableCount = 1,
                                         .columnCount = 0};

// In the input dialog's order: Y, X, bubble size, codes and selection.
constexpr orvan::AnalysisField kBubbleFields[] = {
    {.table = orvan::InputTable::Columns, .entry = bubble::kBY, .control = bubble::kYField},
    {.table = orvan::InputTable::Columns, .entry = bubble::kBX, .control = bubble::kXField},
    {.table = orvan::InputTable::Columns, .entry = bubble::kBSize, .control = bubble::kSizeField},
    {.table = orvan::InputTable::Columns,
     .entry = bubble::kBCodes,
     .values = orvan::InputValues::Text,
     .optional = true,
     .control = bubble::kCodesField},
    {.table = orvan::InputTable::Selection, .control = bubble::kSelectionField},
};
// No entry of the variable table is an input of this chart. ComputeBubbleChart uses that table for
// its own results, the level labels and each row's level, while the inputs stay in the column
// table.
constexpr orvan::AnalysisInput kBubbleInput{.dialog = bubble::kInputDialog,
                                            .help = bubble::kInputHelp,
                                            .fields = kBubbleFields,
                                            .variableCount = 0,
                                            .columnCount = bubble::kInputColumns};

// The template argument picks the chart, true for the bubble chart and false for the dot diagram,
// so that one body of each entry serves both.
template <bool Bubble> const orvan::AnalysisDescriptor& analysisOf()
{
    return Bubble ? kBubbleChartAnalysis : kDotDiagramAnalysis;
}

// What an accepted input dialog hands to the set-up that follows, field 1 first.
template <bool Bubble> std::vector<std::string>& handedFields()
{
    // Each instantiation has its own vector, so the two charts do not overwrite each other's
    // fields. It is not kept per slot, though: plotSetup has to run before another dialog of the
    // same chart is accepted.
    static std::vector<std::string> fields;
    return fields;
}

template <bool Bubble>
int plotDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument*, records::DataSheetView*, int redo,
               int)
{
    mf::moduleContext().setCasebook(casebook);
    std::conditional_t<Bubble, CBubbleChartDlg, CDotDiagramInputDlg> dialog;
    // A redo opens the dialog with the texts the slot's record already holds. The copy stops at
    // the shorter of the two lists, so a difference in length leaves the remaining dialog fields
    // as they were constructed.
    if (redo && mf::recordOf(slot)) {
        const std::vector<std::string> texts = mf::DeclaredFieldTexts(analysisOf<Bubble>(), slot);
        std::copy_n(texts.begin(), std::min(texts.size(), dialog.texts.size()), dialog.texts.begin());
    }
    // Cancelling returns 0 before the handed fields are touched, so they keep the texts of the
    // last accepted dialog.
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    handedFields<Bubble>().assign(dialog.texts.begin(), dialog.texts.end());
    return 1;
}

// Puts a NUL before each string, so a reader that stops at the first NUL sees only the title. An
// empty string still takes its place: "T" with "a", "" and "b" becomes T, NUL, a, NUL, NUL, b, and
// the later strings keep their positions.
void appendStrings(std::string& buffer, std::initializer_list<std::string> strings)
{
    for (const std::string& text : strings) {
        buffer.push_back('\0');
        buffer += text;
    }
}

template <bool Bubble>
void plotSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer, int redo,
               int)
{
    const orvan::AnalysisDescriptor& analysis = analysisOf<Bubble>();
    std::vector<std::string>& fields = handedFields<Bubble>();
    // Makes the indexing below valid, up to field 1 for the dot diagram and field 4 for the bubble
    // chart. Texts that were not handed over become empty strings.
    fields.resize(analysis.input.fields.size());
    if constexpr (Bubble) {
        // Y, X, size, codes, selection from the dialog; the program takes X, Y, size, codes and
        // selection after the title.
        titleBuffer = mf::LoadResString(bubble::kTitleString) + kTitleJoin + fields[0] + mf::LoadResString(ids::kJoinVersus) +
                      fields[1];
        appendStrings(titleBuffer, {fields[1], fields[0], fields[2], fields[3], fields[4]});
    } else {
        titleBuffer = mf::LoadResString(dot::kWindowTitle) + kTitleJoin + fields[0];
        appendStrings(titleBuffer, {fields[0], fields[1]});
    }
    mf::SetUpDeclaredInput(analysis, slot, record, frame, fields, redo);
}

template <bool Bubble> int plotBegin(int slot, int, int newInput)
{
    return mf::BeginDeclared(analysisOf<Bubble>(), slot, newInput);
}

template <bool Bubble>
void plotBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, records::COrvanDoc* casebook,
                    records::DataSheetDocument*, records::DataSheetView*, int)
{
    mf::BeginDeclaredAgain(analysisOf<Bubble>(), slot, record, frame, casebook);
}

// A column that cannot be loaded leaves the panes its message rather than old results.
template <bool Bubble> bool loadPlotInput(orvan::AnalysisContext& context, records::CProcDoc& record, int slot)
{
    // A nonzero result counts as success here, the opposite of the error words, where 0 means no
    // error.
    if (orvan::LoadInputColumns(context, record, analysisOf<Bubble>().input, slot) != 0)
        return true;
    if (record.errorMessageId == 0) // the loading's own reason stands
        record.errorMessageId = Bubble ? bubble::kErrNotInData : dot::kErrNotInData;
    return false;
}

// Runs both as the compute step of the descriptor and directly from plotRedoItem1. The wait cursor
// is a local object, so it lasts until the computation returns.
template <bool Bubble> void computePlot(int slot, int)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return;
    const platform::WaitCursor wait;
    Bubble ? ComputeBubbleChart(*record) : ComputeDotDiagram(*record);
}

// Item numbers start at 1 and the flags at index 0, hence the subtraction. Called with 2, it marks
// every item but the first, which the caller has just built itself.
void markDirty(records::CProcDoc& record, int first)
{
    for (int item = first; item <= records::kItemCount; ++item)
        record.itemDirty[static_cast<std::size_t>(item - 1)] = 1;
}

void markCasebookModified()
{
    if (records::COrvanDoc* casebook = mf::moduleContext().currentCasebook())
        casebook->SetModifiedFlag(true);
}

template <bool Bubble>
int plotRedoItem1(records::PaneView* view, int slot, int, records::PaneGraphRecord*, int, std::string&)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    // The compute functions set the error word when they fail but do not clear it when they
    // succeed. Without this reset, an error of the previous run would still be shown in place of
    // the new results.
    record->errorMessageId = 0;
    computePlot<Bubble>(slot, 0);
    orvan::BuildModuleItem(analysisOf<Bubble>(), view, slot, 1, nullptr);
    markDirty(*record, 2);
    return 1;
}

int dotOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // Only the plot has options. Another item gets a message and still returns 1, whereas a
    // cancelled dialog returns 0.
    if (item != dot::kPlotItem) {
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    // One word holds both dialog choices: 0 means discrete data, and a positive number is the
    // count of intervals. With 0 stored, the dialog opens on discrete data and offers
    // kDefaultIntervals; accepting discrete data stores 0 whatever count was entered. The
    // reference writes straight into the record, and only on acceptance.
    int& intervals = record->optionBlock1[dot::kOptIntervals];
    const bool accepted = orvan::RunDialog<CDotDiagramOptionsDlg>(
        [&](CDotDiagramOptionsDlg& d) {
            d.interval = intervals > 0 ? 1 : 0;
            d.intervals = intervals > 0 ? intervals : dot::kDefaultIntervals;
        },
        [&](const CDotDiagramOptionsDlg& d) { intervals = d.interval != 0 ? d.intervals : 0; });
    if (!accepted)
        return 0;
    // A new interval count changes the heights of the stacks and with them the range of the Y
    // axis, so the flag is cleared before the pane is built again.
    record->keepScaling = 0;
    markCasebookModified();
    // Only this item is rebuilt, because the summary's count, mean and deviation do not depend on
    // the intervals.
    orvan::BuildModuleItem(kDotDiagramAnalysis, view, slot, item, mf::moduleContext().currentGraph());
    return 1;
}

// The item number is not looked at, so the same dialog opens from either pane.
int bubbleOptions(records::PaneView*, int slot, int)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    const bool accepted = orvan::RunDialog<CBubbleChartOptionsDlg>(
        [&](CBubbleChartOptionsDlg& d) {
            d.maxSize = record->optionBlock1[bubble::kOptMaxSize];
            d.filled = record->optionBlock1[bubble::kOptFilled];
        },
        [&](const CBubbleChartOptionsDlg& d) {
            record->optionBlock1[bubble::kOptMaxSize] = d.maxSize;
            record->optionBlock1[bubble::kOptFilled] = d.filled;
        });
    if (!accepted)
        return 0;
    markCasebookModified();
    // Maximum size and fill are read when the plot is built, so nothing is recomputed. Both items
    // are marked before the views are told to update, so that the update finds them marked.
    record->itemDirty[static_cast<std::size_t>(bubble::kSummaryItem - 1)] = 1;
    record->itemDirty[static_cast<std::size_t>(bubble::kPlotItem - 1)] = 1;
    record->UpdateAllViews(nullptr, 0, nullptr);
    return 1;
}

constexpr auto kDotBuilders = mf::TwoPaneBuilders(LifeTextPane<DotDiagramSummaryText>, DotDiagramPlotPane);
constexpr auto kBubbleBuilders = mf::TwoPaneBuilders(LifeTextPane<BubbleChartSummaryText>, BubbleChartPlotPane);
constexpr int kPlotItems[] = {dot::kPlotItem};
// The starting value 0 stacks equal values; intervals are used only once the options dialog sets a
// count.
constexpr orvan::OptionWordDefault kDotDefaults[] = {{dot::kOptIntervals, 0}};
constexpr orvan::OptionWordDefault kBubbleDefaults[] = {{bubble::kOptMaxSize, bubble::kDefaultMaxSize},
                                                        {bubble::kOptFilled, 1}};

template <bool Bubble> struct PlotEntries {
    // The descriptors keep a pointer to this set, so it needs static storage.
    static constexpr orvan::ModuleEntrySet set{
        .dialog = plotDialog<Bubble>,
        .setup = plotSetup<Bubble>,
        .begin = plotBegin<Bubble>,
        .beginAgain = plotBeginAgain<Bubble>,
        .redoItem1 = plotRedoItem1<Bubble>,
        .enterPane = EnterPane,
    };
};

} // namespace

const orvan::AnalysisDescriptor kDotDiagramAnalysis{
    .name = "DotDiagram",
    .procCode = dot::kProcCode,
    .menuCommand = dot::kCommand,
    .textItems = dot::kTextItems,
    .graphItems = dot::kGraphItems,
    .builders = kDotBuilders,
    .itemsWithOptions = kPlotItems,
    .lastOptionWord = dot::kOptLastOption,
    .wordDefaults = kDotDefaults,
    .summaryShowsError = true,
    .input = kDotInput,
    .steps = {.compute = computePlot<false>, .load = loadPlotInput<false>},
    .opts = dotOptions,
    .commentary = {DotDiagramInterpret},
    .module = &PlotEntries<false>::set,
};

const orvan::AnalysisDescriptor kBubbleChartAnalysis{
    .name = "BubbleChart",
    .procCode = bubble::kProcCode,
    .menuCommand = bubble::kCommand,
    .textItems = bubble::kTextItems,
    .graphItems = bubble::kGraphItems,
    .builders = kBubbleBuilders,
    .itemsWithOptions = kPlotItems,
    .lastOptionWord = bubble::kOptLastOption,
    .wordDefaults = kBubbleDefaults,
    .summaryShowsError = true,
    .input = kBubbleInput,
    .steps = {.compute = computePlot<true>, .load = loadPlotInput<true>},
    .opts = bubbleOptions,
    .commentary = {BubbleChartInterpret},
    .module = &PlotEntries<true>::set,
};

} // namespace tervale

// Placed outside the namespace, which is why the descriptors are named with their full
// qualification.
ORVAN_ANALYSIS_ENTRIES(DotDiagram, tervale::kDotDiagramAnalysis);
ORVAN_ANALYSIS_ENTRIES(BubbleChart, tervale::kBubbleChartAnalysis);
