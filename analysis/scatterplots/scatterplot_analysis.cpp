// The X-Y and X-Y-Z scatterplots: their entries, the summary and the complete cases.

#include <array>
#include <cstddef>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "commentary/plot_text.h"
#include "kit/analysis_begin.h"
#include "kit/analysis_descriptor.h"
#include "kit/pane_text.h"
#include "kit/variable_loading.h"
#include "analysis/scatterplots/scatterplots.h"
#include "records/casebook_record.h"
#include "records/missing_value.h"
#include "records/scatterplot_layout.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::scatterplot;
using records::isMissing;

// String id of the summary's last line, into which ScatterplotSummaryPane formats the number of
// complete cases.
constexpr int kCountLine = 3181;

// Position matters here: the summary stands at index 0, indexes 1 to 6 are empty, and the graphs
// start at index 7. Both descriptors share the table; kXY declares one graph item and kXYZ three,
// which takes in the draftsman's and casement plots.
constexpr PaneBuilder kBuilders[] = {
    ScatterplotSummaryPane, nullptr,           nullptr,          nullptr, nullptr, nullptr, nullptr,
    ScatterplotGraphPane,   DraftsmanPlotPane, CasementPlotPane,
};
constexpr int kItemsWithOptions[] = {layout::kPlotItem};

// kWordThreeD is the word threeD() reads, so this default is what sends the shared code down its
// 2-D branches.
constexpr OptionWordDefault kXYWords[] = {
    {layout::kWordPoints, 1},       {layout::kWordLines, 0},        {layout::kWordLabelsInUse, 0},
    {layout::kWordXErrorsInUse, 0}, {layout::kWordYErrorsInUse, 0}, {layout::kWordThreeD, 0},
};
constexpr OptionWordDefault kXYZWords[] = {
    {layout::kWordPoints, 1},       {layout::kWordLines, 0},        {layout::kWordLabelsInUse, 0},
    {layout::kWordXErrorsInUse, 0}, {layout::kWordYErrorsInUse, 0}, {layout::kWordZErrorsInUse, 0},
    {layout::kWordDropLines, 0},    {layout::kWordThreeD, 1},
};

// Y, X, the selection; Z, X, Y and the selection in 3-D.
constexpr AnalysisField kXYFields[] = {
    {InputTable::Variables, layout::kEntryY}, {InputTable::Columns, layout::kEntryX}, {InputTable::Selection}};
// DataField::field counts from 1 in this order (Z 1, X 2, Y 3), so reordering the fields means
// changing dataFields() and titleFields too.
constexpr AnalysisField kXYZFields[] = {{InputTable::Variables, layout::kEntryZ},
                                     {InputTable::Columns, layout::kEntryX},
                                     {InputTable::Variables, layout::kEntryY},
                                     {InputTable::Selection}};

// Declared ahead because the descriptors name this function, while its body reads the descriptors'
// input.
bool checkAgain(AnalysisContext& context, records::CProcDoc& record);

void compute(int slot, int)
{
    CheckScatterplotData(slot);
}

constexpr AnalysisDescriptor kXY{
    .name = "Scatterplot",
    .procCode = layout::kXYCode,
    .menuCommand = layout::kXYCommand,
    .whileDragging = records::WhileDragging::HeldInAnalysisWindows,
    .textItems = 1,
    .graphItems = 1,
    .builders = kBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .wordDefaults = kXYWords,
    .firstGraphPanes = 1,
    .input = {.dialog = ids::kXYInputDialog,
              .caption = ids::kXYPlotInputTitle,
              .help = 6179,
              .fields = kXYFields,
              .variableCount = 1,
              .columnCount = 1,
              .titleFields = {1, 2, 0}},
    .steps = {.compute = compute, .checkAgain = checkAgain},
    .opts = ScatterplotOpts,
    .help = {.tabularOptions = 6277, .graphicalOptions = 6276},
    .commentary = {notarin::BuildPlotText, 1},
};
constexpr AnalysisDescriptor kXYZ{
    .name = "Scatterplot",
    .procCode = layout::kXYZCode,
    .menuCommand = layout::kXYZCommand,
    .whileDragging = records::WhileDragging::HeldInAnalysisWindows,
    .textItems = 1,
    .graphItems = 3,
    .builders = kBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .wordDefaults = kXYZWords,
    .firstGraphPanes = 1,
    .input = {.dialog = ids::kXYZInputDialog,
              .fields = kXYZFields,
              .variableCount = 2,
              .columnCount = 1,
              .titleFields = {1, 2, 3},
              .titleBeforeBegin = true},
    .steps = {.compute = compute, .checkAgain = checkAgain},
    .opts = ScatterplotOpts,
    .help = {.tabularOptions = 6316, .graphicalOptions = 6315},
    .commentary = {notarin::BuildPlotText, 0, 0, {{{1, 2}, {8, 2}}}},
};
// Stops the build when the option masks drift: no text item may have options, and among the graphs
// just the first, bit 0, does.
static_assert(tabularOptionsMask(kXY) == 0 && graphicalOptionsMask(kXY) == 1);

// The choice rests on the record's own word and not on the descriptor, so one set of functions
// serves both analyses.
bool threeD(const records::CProcDoc& record)
{
    return record.optionBlock1[layout::kWordThreeD] != 0;
}

// The plotted variables with the input-dialog field that named each: Y and X, and Z in 3-D
// (whose dialog asks for Z first, then X, then Y).
struct DataField {
    records::VariableEntry* entry;
    int field;
};
// The entries are pointers into the record, so the result must not outlive it.
std::vector<DataField> dataFields(records::CProcDoc& record)
{
    if (!threeD(record))
        return {{&record.variableTable[layout::kEntryY], 1}, {&record.columnTable[layout::kEntryX], 2}};
    return {{&record.variableTable[layout::kEntryY], 3},
            {&record.columnTable[layout::kEntryX], 2},
            {&record.variableTable[layout::kEntryZ], 1}};
}

// The option columns: labels, then X, Y (and Z) errors.
int optionColumnCount(const records::CProcDoc& record)
{
    return threeD(record) ? 4 : 3;
}

// The plotted columns, and the label and error-bar columns the plot's options use.
bool checkAgain(AnalysisContext& context, records::CProcDoc& record)
{
    records::COrvanDoc* casebook = context.casebook(record.slot);
    // Each analysis has its own dialog fields, so the descriptor must match the record's
    // dimension.
    if (!casebook || !CheckInputColumns(context, record, *casebook, (threeD(record) ? kXYZ : kXY).input))
        return false;
    for (int k = 0; k < optionColumnCount(record); ++k) {
        // The in-use words and the option columns run in parallel: word kWordLabelsInUse + k
        // belongs to column kEntryLabels + k, with k = 0 for labels and 1 to 3 for the X, Y and Z
        // errors. Both sets of constants must stay consecutive and in that order. A column whose
        // word is 0 is not checked, so it cannot fail the analysis.
        if (record.optionBlock1[static_cast<std::size_t>(layout::kWordLabelsInUse + k)] == 0)
            continue;
        const auto& column = record.columnTable[static_cast<std::size_t>(layout::kEntryLabels + k)];
        if (!CheckVariableField(context, *casebook, 0, column.expression, 0, k == 0 ? 1 : 0))
            return false;
    }
    return true;
}

} // namespace

// Returns 0-based row numbers in ascending order. A null column leaves no row complete, and a
// column shorter than rows counts as missing past its end. With {1, missing, 3} and {4, 5} over 3
// rows the result is {0}: row 1 is missing in the first column and row 2 lies beyond the second.
std::vector<int> CompleteRows(std::span<const std::vector<double>* const> columns, int rows)
{
    std::vector<int> complete;
    for (int r = 0; r < rows; ++r) {
        bool present = true;
        for (const std::vector<double>* column : columns)
            present = present && column && static_cast<std::size_t>(r) < column->size() &&
                      !isMissing((*column)[static_cast<std::size_t>(r)]);
        if (present)
            complete.push_back(r);
    }
    return complete;
}

// Runs as the compute step of both analyses: it counts the complete cases, sets the error for too
// few of them, then reloads the option columns in use.
void CheckScatterplotData(int slot)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return;
    auto& results = record->results<layout::Results>();
    results.count = 0.0;
    // An error already set is kept, and the count then stays at the 0 stored above.
    if (record->errorMessageId == 0) {
        std::vector<const std::vector<double>*> columns;
        for (const DataField& data : dataFields(*record))
            columns.push_back(data.entry->numbers());
        const std::size_t complete = CompleteRows(columns, record->rowsAtSetup).size();
        results.count = static_cast<double>(complete);
        // Two complete cases are the minimum; with 0 or 1 the record gets the error, though the
        // count is still stored.
        record->errorMessageId = complete < 2 ? ids::kNotEnoughData.value : 0;
    }
    for (int k = 0; k < optionColumnCount(*record); ++k) {
        if (record->optionBlock1[static_cast<std::size_t>(layout::kWordLabelsInUse + k)] == 0)
            continue;
        // Old data goes first, so a failed load cannot leave earlier values behind.
        // ScatterplotGraphPane decides by the data it finds in these columns, not by the result of
        // the load.
        records::VariableEntry& column = record->columnTable[static_cast<std::size_t>(layout::kEntryLabels + k)];
        column.freeData();
        // A column that no longer loads is left without data: the graph goes on without it.
        (void)LoadVariable(context, slot, column);
    }
}

// Writes the expressions as entered and the count stored by CheckScatterplotData, which must have
// run before. Without a record it returns 0 and builds nothing.
int ScatterplotSummaryPane(records::PaneView* view, int slot, int item)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    PaneTextBuilder text(context);
    // The heading's string id is offset from kXYCode in 3-D as well.
    text.appendString(layout::kXYCode + item).endLine().endLine();
    text.appendString(ids::kLabelXVariable).append(record->columnTable[layout::kEntryX].expression).endLine();
    text.appendString(ids::kLabelYVariable).append(record->variableTable[layout::kEntryY].expression).endLine();
    if (threeD(*record))
        text.appendString(ids::kLabelZVariable).append(record->variableTable[layout::kEntryZ].expression).endLine();
    if (!record->selectionEntry.expression.empty())
        text.appendString(ids::kLabelSelectionVariable).append(record->selectionEntry.expression).endLine();
    text.endLine();
    // The count is kept as a double in the results, so countOf converts it for the text.
    text.appendFormatted(kCountLine, {countOf(record->results<layout::Results>().count)}).endLine();
    return FinishTextPane(context, view, slot, item, text);
}

const AnalysisDescriptor& xyScatterplotAnalysis()
{
    return kXY;
}

const AnalysisDescriptor& xyzScatterplotAnalysis()
{
    return kXYZ;
}

} // namespace orvan
