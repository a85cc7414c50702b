// The multiple X-Y and X-Y-Z scatterplots: several variables against one X (and Y), the
// second list against a right-hand axis.

#include <cstddef>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "commentary/plot_text.h"
#include "kit/analysis_descriptor.h"
#include "kit/pane_text.h"
#include "analysis/scatterplots/scatterplots.h"
#include "records/scatterplot_layout.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::scatterplot;

constexpr int kCountLine = 9477;
constexpr int kVariableIndent = 5;

// Indexed by pane slot: the summary text builder sits in slot 0 and the graph builder in slot 7,
// with null entries between them. Moving either one changes the slot it answers for.
constexpr PaneBuilder kBuilders[] = {
    MultiScatterSummaryPane, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, MultiScatterGraphPane,
};
constexpr int kItemsWithOptions[] = {layout::kPlotItem};
constexpr OptionWordDefault kXYWords[] = {
    {layout::kWordMultiPoints, 1}, {layout::kWordMultiLines, 0}, {layout::kWordThreeD, 0}};
// Differs from the X-Y defaults only in the last word, which threeD() reads to decide whether a
// second column takes part.
constexpr OptionWordDefault kXYZWords[] = {
    {layout::kWordMultiPoints, 1}, {layout::kWordMultiLines, 0}, {layout::kWordThreeD, 1}};

// The two lists (the variable table, their counts in option words 0 and 1), X (and Y in 3-D)
// into the column table, then the selection.
constexpr AnalysisField kXYFields[] = {
    {InputTable::Variables, 0, true, InputValues::Numbers, false, layout::kWordFirstListCount},
    {InputTable::Variables, 0, true, InputValues::Numbers, true, layout::kWordSecondListCount},
    {InputTable::Columns, 0},
    {InputTable::Selection}};
// The extra Columns entry, index 1, is the Y column that the 3-D branches below read from
// columnTable[1].
constexpr AnalysisField kXYZFields[] = {
    {InputTable::Variables, 0, true, InputValues::Numbers, false, layout::kWordFirstListCount},
    {InputTable::Variables, 0, true, InputValues::Numbers, true, layout::kWordSecondListCount},
    {InputTable::Columns, 0},
    {InputTable::Columns, 1},
    {InputTable::Selection}};

void compute(int slot, int)
{
    CheckMultiScatterData(slot);
}

// What differs between the two analyses. It is filled by position, and several neighbouring
// members are plain ints, so swapping two of them would still compile. The spans only view their
// arrays, which therefore need static storage.
struct Multi {
    int code;
    int command;
    std::span<const OptionWordDefault> words;
    int dialog;
    std::span<const AnalysisField> fields;
    int columns; // X, and Y in 3-D
    AnalysisHelp help;
    int commentaryCase;
};

// Builds either descriptor from the shared settings plus the differences in m; being constexpr, it
// lets both be constants with no start-up order to mind.
constexpr AnalysisDescriptor multi(const Multi& m)
{
    return {.name = "MultiScatter",
            .procCode = m.code,
            .menuCommand = m.command,
            .whileDragging = records::WhileDragging::HeldInAnalysisWindows,
            .textItems = 1,
            .graphItems = 1,
            .builders = kBuilders,
            .itemsWithOptions = kItemsWithOptions,
            .wordDefaults = m.words,
            .firstGraphPanes = 1,
            .input = {.dialog = m.dialog, .fields = m.fields, .columnCount = m.columns},
            .steps = {.compute = compute},
            .opts = MultiScatterOpts,
            .help = m.help,
            .commentary = {notarin::BuildPlotText, m.commentaryCase}};
}
// The column count of 1 matches the single Columns entry in kXYFields; the X-Y-Z descriptor pairs
// 2 with its two entries.
constexpr AnalysisDescriptor kMultiXY = multi({layout::kMultiXYCode, layout::kMultiXYCommand, kXYWords,
                                               ids::kMultiPlotInputDialog, kXYFields, 1, {.tabularOptions = 5783, .graphicalOptions = 5782}, 3});
constexpr AnalysisDescriptor kMultiXYZ = multi({layout::kMultiXYZCode, layout::kMultiXYZCommand, kXYZWords,
                                                ids::kMultiPlotInputDialog2, kXYZFields, 2, {.tabularOptions = 5788, .graphicalOptions = 5787}, 4});

bool threeD(const records::CProcDoc& record)
{
    return record.optionBlock1[layout::kWordThreeD] != 0;
}

// Both lists are read as one run of variableTable from entry 0: with 2 variables in the first list
// and 3 in the second, the loops visit entries 0 to 4.
int plottedCount(const AnalysisRecord& record)
{
    return record.optionBlock1[layout::kWordFirstListCount] + record.optionBlock1[layout::kWordSecondListCount];
}

} // namespace

// Totals the plottable points over all the variables and stores the sum for the summary pane,
// setting an error when there are too few.
void CheckMultiScatterData(int slot)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record)
        return;
    auto& results = record->results<layout::Results>();
    // Cleared before the error test, so a record that already failed shows no count from an
    // earlier run.
    results.count = 0.0;
    if (record->errorMessageId != 0)
        return;
    std::size_t points = 0;
    for (int i = 0; i < plottedCount(*record); ++i) {
        // Each variable is matched with X (and Y) on its own, so a gap in one variable does not
        // cost the others that row. Two variables with 10 and 9 complete rows give 19 points.
        std::vector<const std::vector<double>*> columns{record->columnTable[0].numbers(),
                                                        record->variableTable[static_cast<std::size_t>(i)].numbers()};
        if (threeD(*record))
            columns.push_back(record->columnTable[1].numbers());
        points += CompleteRows(columns, record->rowsAtSetup).size();
    }
    results.count = static_cast<double>(points);
    // The limit applies to the total, not to each variable: two variables with one complete row
    // each make 2 and pass.
    if (points < 2)
        record->errorMessageId = ids::kNotEnoughData;
}

int MultiScatterSummaryPane(records::PaneView* view, int slot, int item)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    PaneTextBuilder text(context);
    // The heading is the scatterplots' summary heading.
    text.appendString(layout::kXYCode + item).endLine().endLine();
    text.appendString(ids::kLabelXVariable).append(record->columnTable[0].expression).endLine();
    // In 3-D the second column is Y and the listed variables are Z; otherwise the listed variables
    // are themselves the Y values.
    if (threeD(*record)) {
        text.appendString(ids::kLabelYVariable).append(record->columnTable[1].expression).endLine();
        text.appendString(ids::kLabelZVariables).endLine();
    } else {
        text.appendString(ids::kLabelYVariables).endLine();
    }
    for (int i = 0; i < plottedCount(*record); ++i)
        text.append(std::string(kVariableIndent, ' '))
            .append(record->variableTable[static_cast<std::size_t>(i)].expression)
            .endLine();
    if (!record->selectionEntry.expression.empty())
        text.appendString(ids::kLabelSelectionVariable).append(record->selectionEntry.expression).endLine();
    text.endLine();
    // Prints the total left by CheckMultiScatterData, which must have run first; it counts points,
    // not rows, so it can exceed the number of rows.
    text.appendFormatted(kCountLine, {countOf(record->results<layout::Results>().count)}).endLine();
    return FinishTextPane(context, view, slot, item, text);
}

const AnalysisDescriptor& multiXYScatterAnalysis()
{
    return kMultiXY;
}

const AnalysisDescriptor& multiXYZScatterAnalysis()
{
    return kMultiXYZ;
}

} // namespace orvan
