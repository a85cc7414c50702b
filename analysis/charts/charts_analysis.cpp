/*
 * Describes the Barchart and the Piechart to the framework and does the computation and summary
 * text they share. The loaded step, rowLabels, must come before compute: it supplies missing
 * labels and the word saying whether there are error amounts, both of which CollectChartValues
 * reads. That function filters the variable table's entries into three parallel columns of the
 * column table and sets the results and the error id. The text pane reads the results straight
 * from the record, while the chart gets its rows through ReadChartValues.
 */
#include "analysis/charts/charts_analysis.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "analysis/builtin/graph_pane.h"
#include "analysis/builtin/item_entry.h"
#include "analysis/charts/chart_values.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "commentary/plot_text.h"
#include "kit/analysis_context.h"
#include "kit/analysis_descriptor.h"
#include "kit/number_text.h"
#include "kit/pane_text.h"
#include "analysis/charts/chart_ids.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace chart_ids = resource_ids::charts;
using namespace records::charts;

constexpr PaneBuilder kBarchartBuilders[] = {
    BarchartTextPane, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, BarchartChartPane,
};
constexpr PaneBuilder kPiechartBuilders[] = {
    PiechartTextPane, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, PiechartChartPane,
};
constexpr int kItemsWithOptions[] = {8};

// All zero means separate horizontal bars in the column's units, with a cap on the error lines,
// since kWordNoCap is the negated option.
constexpr OptionWordDefault kBarchartWords[] = {
    {kWordStacked, 0}, {kWordPercent, 0}, {kWordVertical, 0}, {kWordNoCap, 0}, {kWordHasErrors, 0},
};
constexpr OptionValueDefault kBarchartValues[] = {{kValueBase, 0.0}};
constexpr OptionWordDefault kPiechartWords[] = {
    {kWordLegend, 2}, {kWordLeaders, 1}, {kWordLabels, 0}, {kWordSize, 100}, {kWordExploded, 0},
};

// The values, the labels (any column, or none: row numbers) and the Barchart's error amounts
// (numbers, or none) into variable entries 0 to 2. A text column of values or error amounts
// is the computation's data error.
constexpr AnalysisField kBarchartFields[] = {
    {InputTable::Variables, kEntryValues, false, InputValues::NumbersInPanes},
    {InputTable::Variables, kEntryLabels, false, InputValues::Text, true},
    {InputTable::Variables, kEntryErrors, false, InputValues::NumbersInPanes, true}};
// The Piechart uses the same entries without the error amounts, so both charts share kEntryValues
// and kEntryLabels and one compute step.
constexpr std::span<const AnalysisField> kPiechartFields = std::span(kBarchartFields).first(2);

bool rowLabels(AnalysisContext& context, records::CProcDoc& record, int);

void compute(int slot, int)
{
    CollectChartValues(slot);
}

constexpr AnalysisDescriptor kBarchart{
    .name = "Barchart",
    .procCode = kBarchartCode,
    .menuCommand = kBarchartCommand,
    .whileDragging = records::WhileDragging::HeldInAnalysisWindows,
    .textItems = kTextItems,
    .graphItems = kGraphItems,
    .builders = kBarchartBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .lastOptionWord = kWordHasErrors,
    .wordDefaults = kBarchartWords,
    .valueDefaults = kBarchartValues,
    .saveResultsLabels = {},
    .firstGraphPanes = 1,
    .input = {.dialog = ids::kBarchartInputDialog,
              .fields = kBarchartFields,
              .variableCount = 3,
              .columnCount = 2,
              .titleFields = {1, 0, 0}},
    .steps = {.compute = compute, .loaded = rowLabels},
    .opts = BarchartOpts,
    .vsave = nullptr,
    .item = BarchartItem,
    .help = {.tabularOptions = 5686, .graphicalOptions = 5685},
    .commentary = {notarin::BuildPlotText, 5},
};
// Stops the build when a change to the builders or items alters which options the Barchart offers:
// no tabular ones and one graphical one.
static_assert(tabularOptionsMask(kBarchart) == 0 && graphicalOptionsMask(kBarchart) == 1);

constexpr AnalysisDescriptor kPiechart{
    .name = "Piechart",
    .procCode = kPiechartCode,
    .menuCommand = kPiechartCommand,
    .whileDragging = records::WhileDragging::HeldInAnalysisWindows,
    .textItems = kTextItems,
    .graphItems = kGraphItems,
    .builders = kPiechartBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .lastOptionWord = kWordExploded,
    .wordDefaults = kPiechartWords,
    .valueDefaults = {},
    .saveResultsLabels = {},
    .firstGraphPanes = 1,
    .input = {.dialog = ids::kPiechartInputDialog,
              .fields = kPiechartFields,
              .variableCount = 2,
              .columnCount = 2,
              .titleFields = {1, 0, 0}},
    .steps = {.compute = compute, .loaded = rowLabels},
    .opts = PiechartOpts,
    .vsave = nullptr,
    .item = PiechartItem,
    .help = {.tabularOptions = 6213, .graphicalOptions = 6212},
    .commentary = {notarin::BuildPlotText, 6},
};

// Without a label column the bars and slices are labelled by row numbers, so that rows left
// out leave gaps in the numbering. The Barchart notes whether it has error amounts.
bool rowLabels(AnalysisContext& context, records::CProcDoc& record, int)
{
    records::VariableEntry& labels = record.variableTable[kEntryLabels];
    // An empty expression means no label column was named. Rows 0, 1, 2 get the numbers 1, 2, 3
    // before any are dropped, so if row 1 is later left out the labels read 1 and 3.
    if (labels.expression.empty()) {
        try {
            const std::string format = context.loadString(ids::kRowNumberFormat);
            std::string block;
            const int rows = std::max(record.rowsAtSetup, 0);
            block.reserve(static_cast<std::size_t>(rows) * kLabelWidth);
            for (int i = 0; i < rows; ++i)
                block += RowNumberLabel(format, i);
            // The block is complete before the entry is touched, so running out of memory leaves
            // the entry as it was.
            labels.data = std::move(block);
            labels.type = 'C';
            labels.width = kLabelWidth;
        } catch (const std::bad_alloc&) {
            context.showWarning(ids::kInsufficientMemory);
            return false;
        }
    }
    // This step serves both charts; the test keeps the Piechart's option words from being
    // overwritten.
    if (record.procCode == kBarchartCode)
        record.optionBlock1[kWordHasErrors] = record.variableTable[kEntryErrors].expression.empty() ? 0 : 1;
    return true;
}

int chartItem(records::PaneView* view, int slot, int item, const AnalysisDescriptor& analysis)
{
    // Each builder shows the data error itself: the summary its message, the chart 1101.
    const AnalysisRecord* record = analysisRecord(slot);
    // Only graph items are diverted; the summary goes on to its builder, which prints the message
    // through errorMessageOf.
    if (record && record->errorMessageId != 0 && item >= kFirstGraphItem) {
        BuildMessageGraph(view, slot, item, ids::kNoOutputDataError);
        return 1;
    }
    return BuildItem(view, slot, item, analysis.builders, ErrorPanes::SummaryBuilderShowsIt);
}

// Internal codes from the computation are turned into message ids; an id that is already a message
// falls through default unchanged.
int errorMessageOf(int error)
{
    switch (error) {
    case 1:
        return ids::kInvalidData;
    case kErrorOutOfMemory:
        return ids::kOutOfMemory;
    case kErrorNoValue:
        return ids::kNotEnoughData;
    default:
        return error; // 860, 1025: the message itself
    }
}

int chartTextPane(records::PaneView* view, int slot, int item)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    PaneTextBuilder text(context);
    // The heading's string id is the sum of the analysis code and the item number, so changing
    // either needs a matching string.
    text.appendString(record->procCode + item).endLine().endLine();
    text.appendString(ids::kLabelDataVariable).append(record->variableTable[kEntryValues].expression).endLine();
    if (!record->selectionEntry.expression.empty())
        text.appendString(ids::kLabelSelectionVariable).append(record->selectionEntry.expression).endLine();
    text.endLine();
    if (record->errorMessageId != 0) {
        text.appendString(errorMessageOf(record->errorMessageId)).endLine();
        return StorePaneText(view, slot, item, text.text());
    }
    const Results& results = record->results<Results>();
    text.appendFormatted(chart_ids::kChartSummaryFormat, {countOf(results.count)});
    text.append(" ").append(FormatNumber(results.total, 16)).endLine();
    return FinishTextPane(context, view, slot, item, text);
}

} // namespace

void CollectChartValues(int slot)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record)
        return;
    record->errorMessageId = 0;
    Results& results = record->results<Results>();
    const records::VariableEntry& valueEntry = record->variableTable[kEntryValues];
    const std::vector<double>* values = valueEntry.numbers();
    // The null test guards the dereference below; an entry without numbers ends as kErrorNoValue.
    if (valueEntry.count == 0 || !values) {
        record->errorMessageId = kErrorNoValue;
        return;
    }
    const records::VariableEntry& labelEntry = record->variableTable[kEntryLabels];
    ChartLabelColumn labels;
    labels.type = labelEntry.type;
    // These are views into the variable table, not copies, so its entries must not be freed or
    // refilled until CollectChartRows is done.
    if (const std::string* texts = labelEntry.characters(); texts && labelEntry.type == 'C') {
        labels.texts = *texts;
        labels.width = labelEntry.width;
    } else if (const std::vector<double>* numbers = labelEntry.numbers()) {
        labels.numbers = *numbers;
    }
    std::span<const double> errors;
    // With no amounts, errors stays empty, which CollectChartRows takes as no check at all rather
    // than as missing amounts.
    if (record->procCode == kBarchartCode && record->optionBlock1[kWordHasErrors] != 0)
        if (const std::vector<double>* amounts = record->variableTable[kEntryErrors].numbers())
            errors = *amounts;
    try {
        // The old columns are released before the new ones are built, which keeps the peak memory
        // lower; the variable table the values come from is untouched.
        for (int k = 0; k < 3; ++k)
            record->columnTable[static_cast<std::size_t>(k)].freeData();
        ChartValues kept = CollectChartRows(*values, labels, errors, std::max(record->rowsAtSetup, 0));
        results.total = kept.total;
        // The count has to be taken before kept.values is moved out below.
        results.count = static_cast<double>(kept.values.size());
        // Error 860 comes with full results: the columns are still stored, and the panes decide by
        // the error id what to show.
        record->errorMessageId = kept.error;
        record->columnTable[kEntryKeptValues].data = std::move(kept.values);
        record->columnTable[kEntryKeptLabels].data = std::move(kept.labels);
        record->columnTable[kEntryKeptRows].data = std::vector<std::int32_t>(kept.rows.begin(), kept.rows.end());
    } catch (const std::bad_alloc&) {
        // Some columns may already be stored, so all three are dropped and the results zeroed;
        // otherwise new columns could stand beside old ones or a count that doesn't match.
        for (int k = 0; k < 3; ++k)
            record->columnTable[static_cast<std::size_t>(k)].freeData();
        results = Results{0.0, 0.0};
        record->errorMessageId = kErrorOutOfMemory;
    }
}

ChartRecordValues ReadChartValues(const records::CProcDoc& record, bool withErrors)
{
    ChartRecordValues t;
    Results results{};
    std::memcpy(&results, record.resultsArea.data(), sizeof results);
    // Rounds the stored double to the nearest whole count, with negatives held at 0: 2.9999
    // becomes 3.
    const auto n = static_cast<std::size_t>(std::max(0, static_cast<int>(results.count + 0.5)));
    const std::vector<double>* values = record.columnTable[kEntryKeptValues].numbers();
    const std::string* labels = record.columnTable[kEntryKeptLabels].characters();
    const std::vector<std::int32_t>* rows = record.columnTable[kEntryKeptRows].flags();
    // The count and the columns are stored separately, so they are checked against each other; if
    // a column is absent or too short the caller gets no values and total 0 instead of a read past
    // the end.
    if (!values || !labels || !rows || values->size() < n || labels->size() < n * kLabelWidth || rows->size() < n)
        return t;
    t.values.assign(values->begin(), values->begin() + static_cast<std::ptrdiff_t>(n));
    t.labels = *labels;
    t.total = results.total;
    const std::vector<double>* amounts = record.variableTable[kEntryErrors].numbers();
    if (withErrors && amounts)
        for (std::size_t k = 0; k < n; ++k) {
            // Amounts lie by data row, not by kept position. With values 5, -1, 7 the kept rows
            // are 0 and 2, so the second bar takes the amount at index 2, not 1.
            const auto row = static_cast<std::size_t>((*rows)[k]);
            t.errors.push_back(row < amounts->size() ? (*amounts)[row] : 0.0);
        }
    return t;
}

// Only the descriptor differs between the two item functions; it brings the builder table.
int BarchartItem(records::PaneView* view, int slot, int item)
{
    return chartItem(view, slot, item, kBarchart);
}

int PiechartItem(records::PaneView* view, int slot, int item)
{
    return chartItem(view, slot, item, kPiechart);
}

int BarchartTextPane(records::PaneView* view, int slot, int item)
{
    return chartTextPane(view, slot, item);
}

int PiechartTextPane(records::PaneView* view, int slot, int item)
{
    return chartTextPane(view, slot, item);
}

const AnalysisDescriptor& barchartAnalysis()
{
    return kBarchart;
}

const AnalysisDescriptor& piechartAnalysis()
{
    return kPiechart;
}

} // namespace orvan
