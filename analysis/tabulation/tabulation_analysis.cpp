/*
 * Sorts the values of one column into classes, counts them, and describes the analysis to the
 * framework. The descriptor kAnalysis ties the parts together: its compute step leads to
 * TabulationCompute, its item entry to TabulationItem, and its default tables to
 * SetTabulationDefaults. TabulationCompute leaves the totals in the results area and the counts
 * and labels in the variable table. ReadTabulationClasses takes them from there again, so the two
 * must agree on that layout, and a record that was not computed reads as having no classes.
 */
#include "analysis/tabulation/tabulation_analysis.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "analysis/builtin/graph_pane.h"
#include "analysis/builtin/item_entry.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/tabulation/tabulation_classes.h"
#include "commentary/tabulation_text.h"
#include "kit/analysis_descriptor.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::tabulation;
using namespace records::tabulation;

constexpr OptionWordDefault kWordDefaults[] = {
    {kWordBarLayout, 0},  {kWordBarScale, 0},  {kWordBarDirection, 0}, {kWordPieLegend, 2},
    {kWordPieLeaders, 1}, {kWordPieLabels, 0}, {kWordPieSize, 100},    {kWordPieExploded, 0},
};
constexpr OptionValueDefault kValueDefaults[] = {{kValueBarBaseline, 0.0}};

// The position is the item number less one: the summary is item 1, the frequency table item 2, the
// barchart item 8 and the piechart item 9. The null entries keep items 3 to 7 in place.
constexpr PaneBuilder kBuilders[] = {
    TabulationSummaryPane,  TabulationFrequencyTablePane, nullptr, nullptr, nullptr, nullptr, nullptr,
    TabulationBarchartPane, TabulationPiechartPane,
};

// The barchart and the piechart.
constexpr int kItemsWithOptions[] = {8, 9};

constexpr int kSaveResultsLabels[] = {ids::kSavedClassCounts, ids::kSavedClassLabels};

// The data (text too) into column entry 0, the selection; the variable table holds the
// classes' counts and labels.
constexpr AnalysisField kFields[] = {{InputTable::Columns, 0, false, InputValues::Text}, {InputTable::Selection}};

// Fits TabulationCompute to the two-argument compute step; the second argument is not used.
void compute(int slot, int)
{
    TabulationCompute(slot);
}

// The one input is a column entry, hence columnCount 1, while the kEntryCount variable entries are
// output that TabulationCompute fills.
constexpr AnalysisDescriptor kAnalysis{
    .name = "Tabulation",
    .procCode = layout::kProcCode,
    .menuCommand = layout::kMenuCommand,
    .whileDragging = records::WhileDragging::HeldInAnalysisWindows,
    .textItems = layout::kTextItems,
    .graphItems = layout::kGraphItems,
    .builders = kBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .lastOptionWord = -1,
    .wordDefaults = kWordDefaults,
    .valueDefaults = kValueDefaults,
    .saveResultsLabels = kSaveResultsLabels,
    .firstGraphPanes = 0,
    .input = {.dialog = ids::kTabulationInputDialog,
              .fields = kFields,
              .variableCount = kEntryCount,
              .columnCount = 1,
              .titleFields = {1, 0, 0}},
    .steps = {.compute = compute},
    .opts = TabulationOpts,
    .vsave = TabulationVsave,
    .item = TabulationItem,
    .help = {.tabularOptions = 6258, .graphicalOptions = 6257, .saveResults = 6261},
    .commentary = {notarin::BuildTabulationText},
};

// Copies the entry's values and lowers `rows` to what the entry really holds. Text is one string
// of fixed-width cells, so 80 characters at width 8 bring 12 rows down to 10. An entry without
// usable data sets `rows` to 0.
TabulationColumn columnOf(const records::VariableEntry& entry, int& rows)
{
    TabulationColumn column;
    column.type = entry.type;
    if (entry.type == 'C') {
        // The width test also guards the division below against zero.
        if (const std::string* texts = entry.characters(); texts && entry.width > 0) {
            column.texts = *texts;
            column.width = entry.width;
            rows = std::min(rows, static_cast<int>(texts->size() / static_cast<std::size_t>(entry.width)));
            return column;
        }
        rows = 0;
    } else if (const std::vector<double>* numbers = entry.numbers()) {
        column.numbers = *numbers;
        rows = std::min(rows, static_cast<int>(numbers->size()));
    } else {
        rows = 0;
    }
    return column;
}

} // namespace

void SetTabulationDefaults(AnalysisRecord& record)
{
    setOptionDefaults(kAnalysis, record);
}

// Clears the old result, classifies the column and stores the outcome. A record ends with either
// classes or an error id, and the outputs stay empty when there is an error.
void TabulationCompute(int slot)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record)
        return;
    record->errorMessageId = 0;
    auto& results = record->results<Results>();
    results = Results{0.0, 0.0};
    // Emptied before the first check, so an early return cannot leave the classes of former data
    // behind.
    for (int k = 0; k < kEntryCount; ++k)
        record->variableTable[static_cast<std::size_t>(k)].freeData();
    const records::VariableEntry& entry = record->columnTable[0];
    if (entry.count == 0) {
        record->errorMessageId = kErrorNoValue;
        return;
    }
    // n keeps the row count of the setup for the size of the counts block, while columnOf may
    // lower `rows`.
    const int n = std::max(record->rowsAtSetup, 0);
    int rows = n;
    const TabulationColumn column = columnOf(entry, rows);
    try {
        TabulationClasses classes = ComputeTabulationClasses(column, rows);
        // Rows may exist and still hold nothing to count, which is reported like an empty column.
        if (classes.total == 0) {
            record->errorMessageId = kErrorNoValue;
            return;
        }
        // The blocks have room for a class per row, as Save Results writes one cell per row.
        std::vector<std::int32_t> counts(static_cast<std::size_t>(std::max(n, classes.count())), 0);
        // With 10 rows and 3 classes the block has 10 entries: the first three are the counts and
        // the rest stay 0.
        std::copy(classes.counts.begin(), classes.counts.end(), counts.begin());
        results.total = static_cast<double>(classes.total);
        results.classes = static_cast<double>(classes.count());
        record->variableTable[kEntryCounts].data = std::move(counts);
        record->variableTable[kEntryLabels].data = std::move(classes.labels);
    } catch (const std::bad_alloc&) {
        // Drops whatever was stored before memory ran out, so that a partial result does not stand
        // beside the error.
        for (int k = 0; k < kEntryCount; ++k)
            record->variableTable[static_cast<std::size_t>(k)].freeData();
        results = Results{0.0, 0.0};
        record->errorMessageId = kErrorOutOfMemory;
    }
}

// With a data error the graph items show a short message graph in place of a chart. Text items go
// on to BuildItem, which is told that the summary's builder shows the error.
int TabulationItem(records::PaneView* view, int slot, int item)
{
    const AnalysisRecord* record = analysisRecord(slot);
    if (record && record->errorMessageId != 0 && item >= kFirstGraphItem && item < kFirstGraphItem + kGraphItems) {
        BuildMessageGraph(view, slot, item, ids::kNoOutputDataError);
        return 1;
    }
    return BuildItem(view, slot, item, kAnalysis.builders, ErrorPanes::SummaryBuilderShowsIt);
}

// Reads the classes back from a record and checks the blocks against the class count before
// copying.
TabulationRecordClasses ReadTabulationClasses(const records::CProcDoc& record)
{
    TabulationRecordClasses t;
    Results results{};
    // Copied out of the raw area, which avoids reading it through a pointer of another type.
    std::memcpy(&results, record.resultsArea.data(), sizeof results);
    t.total = results.total;
    // The count is stored as a double and rounded here to the nearest integer; a negative one is
    // treated as 0 for the block sizes below.
    t.classes = static_cast<int>(results.classes + 0.5);
    const auto& a = record.variableTable;
    const std::vector<std::int32_t>* counts = a[kEntryCounts].flags();
    const std::string* labels = a[kEntryLabels].characters();
    const auto k = static_cast<std::size_t>(std::max(t.classes, 0));
    // A record whose blocks are shorter than its class count (never filled) has no classes.
    if (!counts || !labels || counts->size() < k || labels->size() < k * kLabelWidth)
        return TabulationRecordClasses{};
    // Takes the first k counts alone, since the block can be padded with zeros up to the number of
    // rows.
    t.counts.assign(counts->begin(), counts->begin() + static_cast<std::ptrdiff_t>(k));
    t.labels = *labels;
    return t;
}

const AnalysisDescriptor& tabulationAnalysis()
{
    return kAnalysis;
}

} // namespace orvan
