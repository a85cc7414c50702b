/*
 * Counts two columns into a two-way table, keeps it in the record and hands it to the panes as
 * views. CrosstabCompute clears the old table, builds the new one and moves its vectors into the
 * variable table, with the totals in the results area; ReadCrosstabTable checks those two against
 * each other before a pane may index them. CrosstabItem sends an item to its builder, or to a
 * message graph when a graph is asked for while an error id is set. The descriptor ties these
 * entries together for the framework, and since the panes depend on the record's contents alone,
 * other analysis codes can fill the same blocks and reuse them.
 */
#include "analysis/crosstab/crosstab_analysis.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "analysis/builtin/graph_pane.h"
#include "analysis/builtin/item_entry.h"
#include "analysis/crosstab/crosstab_table.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "commentary/crosstab_text.h"
#include "kit/analysis_descriptor.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::crosstab;
using namespace records::crosstab;

constexpr int kCharacterType = 'C';
// Stored as the error id when the table's memory cannot be obtained.
constexpr int kOutOfMemoryKind = 2;

constexpr OptionWordDefault kWordDefaults[] = {
    {kWordBarLayout, 0},    {kWordBarScale, 0},         {kWordBarDirection, 0},   {kWordTablePercentages, 0},
    {kWordMosaicLayout, 0}, {kWordColumnChartScale, 0}, {kWordErrorBarChoice, 0}, {kWordErrorBarsAvailable, 0},
};
constexpr OptionValueDefault kValueDefaults[] = {{kValueBarReference, 0.0}};

// The place in the list is the item number less one: text items 1 to 4 come first, and the three
// empty places keep the graphs at items 8 to 10. Removing an empty place would shift the graph
// items onto the wrong builders.
constexpr PaneBuilder kBuilders[] = {
    CrosstabSummaryPane,
    CrosstabFrequencyTablePane,
    CrosstabChiSquarePane,
    CrosstabSummaryStatisticsPane,
    nullptr,
    nullptr,
    nullptr,
    CrosstabBarchartPane,
    CrosstabMosaicPane,
    CrosstabColumnChartPane,
};

constexpr int kSaveResultsLabels[] = {ids::kSavedCellCounts, ids::kSavedRowLabels, ids::kSavedColumnLabels};

// Item 2 of the text items; the three graph items.
constexpr int kItemsWithOptions[] = {2, 8, 9, 10};

// The row and the column variable (text too) into column entries 0 and 1, the selection; the
// variable table holds the table's vectors.
constexpr AnalysisField kFields[] = {{InputTable::Columns, 0, false, InputValues::Text},
                                  {InputTable::Columns, 1, false, InputValues::Text},
                                  {InputTable::Selection}};

void compute(int slot, int)
{
    CrosstabCompute(slot);
}

constexpr AnalysisDescriptor kAnalysis{
    .name = "Crosstab",
    .procCode = layout::kProcCode,
    .menuCommand = layout::kMenuCommand,
    .whileDragging = records::WhileDragging::HeldInAnalysisWindows,
    .textItems = layout::kTextItems,
    .graphItems = layout::kGraphItems,
    .builders = kBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .lastOptionWord = -1, // Start sets its words; the others keep what the record holds
    .wordDefaults = kWordDefaults,
    .valueDefaults = kValueDefaults,
    .saveResultsLabels = kSaveResultsLabels,
    .firstGraphPanes = 0,
    .input = {.dialog = ids::kCrosstabInputDialog,
              .fields = kFields,
              .variableCount = kEntryCount,
              .columnCount = 2,
              .titleFields = {1, 2, 0},
              .titleJoin = ids::kJoinBy},
    .steps = {.compute = compute},
    .opts = CrosstabOpts,
    .vsave = CrosstabVsave,
    .item = CrosstabItem,
    .help = {.tabularOptions = 5710, .graphicalOptions = 5709, .saveResults = 5713},
    .commentary = {notarin::BuildCrosstabText},
};
// Checks at compile time that kItemsWithOptions and the item counts agree: text item 2 sets the
// second bit, value 2, and the three graph items set the lowest three bits, 1 + 2 + 4 = 7.
static_assert(tabularOptionsMask(kAnalysis) == 2 && graphicalOptionsMask(kAnalysis) == 7);

CrosstabVariable variableOf(const records::VariableEntry& entry)
{
    CrosstabVariable v;
    if (entry.type == kCharacterType) {
        // The width is accepted only above 0 because rowsOf divides by it. An entry without usable
        // data leaves the variable as it was constructed.
        if (const std::string* texts = entry.characters(); texts && entry.width > 0) {
            v.texts = *texts;
            v.width = entry.width;
        }
    } else if (const std::vector<double>* numbers = entry.numbers()) {
        v.numbers = *numbers;
    }
    return v;
}

// The rows both variables cover.
int rowsOf(const CrosstabVariable& v)
{
    // Texts lie end to end at a fixed width, so the row count is a whole-number division: 60
    // characters at width 8 give 7 rows, and the 4 left over are ignored.
    return v.isText() ? static_cast<int>(v.texts.size() / static_cast<std::size_t>(v.width))
                      : static_cast<int>(v.numbers.size());
}

void storeLevels(AnalysisRecord& record, int countsEntry, CrosstabLevels& levels)
{
    // Relies on the layout placing counts, labels and the level of each data row in three
    // consecutive entries. ReadCrosstabTable and the graphs look them up by their own constants,
    // so the order here and in the layout must change together. The vectors are moved out, leaving
    // the levels unfit for further use.
    auto& table = record.variableTable;
    table[static_cast<std::size_t>(countsEntry)].data = std::move(levels.counts);
    table[static_cast<std::size_t>(countsEntry + 1)].data = std::move(levels.labels);
    table[static_cast<std::size_t>(countsEntry + 2)].data = std::move(levels.levelOfRow);
}

std::span<const int> intsOf(const records::VariableEntry& entry)
{
    // An entry that holds no integers yields an empty span, which the size checks in
    // ReadCrosstabTable turn into an empty table.
    if (const std::vector<std::int32_t>* v = entry.flags())
        return *v;
    return {};
}

std::string_view textsOf(const records::VariableEntry& entry)
{
    if (const std::string* t = entry.characters())
        return *t;
    return {};
}

std::vector<double> scoresOf(const records::CProcDoc& record, int entry, std::string_view labels, int levels)
{
    // Labels count as numbers only when the column was numeric and the table was not typed in as a
    // contingency table. The entry is 0 for rows and 1 for columns.
    const bool numeric = record.procCode != kContingencyCode &&
                         record.columnTable[static_cast<std::size_t>(entry)].type != kCharacterType;
    return LevelScores(labels, kLabelWidth, levels, numeric);
}

} // namespace

CrosstabResults& crosstabResults(records::CProcDoc& record)
{
    return record.results<CrosstabResults>();
}

void SetCrosstabDefaults(AnalysisRecord& record)
{
    setOptionDefaults(kAnalysis, record);
}

void CrosstabCompute(int slot)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record)
        return;
    // Error, results and vectors are all cleared before the first possible return, so a failed run
    // cannot leave the previous table on show.
    record->errorMessageId = 0;
    CrosstabResults& results = crosstabResults(*record);
    results = CrosstabResults{0.0, 0.0, 0.0};
    for (int k = 0; k < kEntryCount; ++k)
        record->variableTable[static_cast<std::size_t>(k)].freeData();
    const records::VariableEntry& rowEntry = record->columnTable[0];
    if (rowEntry.count == 0) {
        record->errorMessageId = ids::kNotEnoughData;
        return;
    }
    const CrosstabVariable rowVariable = variableOf(rowEntry);
    const CrosstabVariable columnVariable = variableOf(record->columnTable[1]);
    // The shortest of the three lengths wins, so no row is read past the end of either variable:
    // 100 rows at setup with columns of 100 and 80 give 80.
    const int n = std::min({record->rowsAtSetup, rowsOf(rowVariable), rowsOf(columnVariable)});
    try {
        CrosstabTable table = ComputeCrosstabTable(rowVariable, columnVariable, n);
        results.total = table.total;
        // The level counts are taken before storeLevels moves the vectors out of the table.
        results.rows = table.rows.count();
        results.columns = table.columns.count();
        storeLevels(*record, kEntryRowCounts, table.rows);
        storeLevels(*record, kEntryColumnCounts, table.columns);
        record->variableTable[kEntryCells].data = std::move(table.cells);
    } catch (const std::bad_alloc&) {
        // Memory may run out after some entries were stored, so the entries are freed and the
        // results zeroed together; otherwise counts and vectors could disagree.
        for (int k = 0; k < kEntryCount; ++k)
            record->variableTable[static_cast<std::size_t>(k)].freeData();
        results = CrosstabResults{0.0, 0.0, 0.0};
        record->errorMessageId = kOutOfMemoryKind;
        return;
    }
    // Two columns that never pair leave no table to describe: every pane would divide by N.
    if (results.total == 0.0)
        record->errorMessageId = ids::kNotEnoughData;
}

int CrosstabItem(records::PaneView* view, int slot, int item)
{
    // With a data error a graph shows message 1101 rather than the last table's bars.
    const AnalysisRecord* record = analysisRecord(slot);
    // Text items fall through even with an error set, because the summary builder is the one that
    // reports it.
    if (record && record->errorMessageId != 0 && item >= kFirstGraphItem && item < kFirstGraphItem + kGraphItems) {
        BuildMessageGraph(view, slot, item, ids::kNoOutputDataError);
        return 1;
    }
    return BuildItem(view, slot, item, kAnalysis.builders, ErrorPanes::SummaryBuilderShowsIt);
}

std::string_view CrosstabRecordTable::rowLabel(int i) const
{
    // The index must lie within the table's rows. The label keeps its padding to kLabelWidth; the
    // graphs trim it themselves.
    return rowLabels.substr(static_cast<std::size_t>(i) * kLabelWidth, kLabelWidth);
}

std::string_view CrosstabRecordTable::columnLabel(int j) const
{
    return columnLabels.substr(static_cast<std::size_t>(j) * kLabelWidth, kLabelWidth);
}

CrosstabRecordTable ReadCrosstabTable(const records::CProcDoc& record)
{
    CrosstabRecordTable t;
    CrosstabResults results{};
    std::memcpy(&results, record.resultsArea.data(), sizeof results);
    // The results are stored as doubles, so half is added before the cut to an integer: 11.9999
    // becomes 12 rather than 11. This suits counts, which are not negative.
    t.total = static_cast<int>(results.total + 0.5);
    t.rows = static_cast<int>(results.rows + 0.5);
    t.columns = static_cast<int>(results.columns + 0.5);
    const auto& a = record.variableTable;
    const std::span<const int> cells = intsOf(a[kEntryCells]);
    const std::span<const int> rowCounts = intsOf(a[kEntryRowCounts]);
    const std::span<const int> columnCounts = intsOf(a[kEntryColumnCounts]);
    t.rowLabels = textsOf(a[kEntryRowLabels]);
    t.columnLabels = textsOf(a[kEntryColumnLabels]);
    // A record whose vectors are shorter than its counts (never filled) shows an empty table.
    const auto cellCount = static_cast<std::size_t>(t.rows) * static_cast<std::size_t>(t.columns);
    if (cells.size() < cellCount || rowCounts.size() < static_cast<std::size_t>(t.rows) ||
        columnCounts.size() < static_cast<std::size_t>(t.columns) ||
        t.rowLabels.size() < static_cast<std::size_t>(t.rows) * kLabelWidth ||
        t.columnLabels.size() < static_cast<std::size_t>(t.columns) * kLabelWidth) {
        return CrosstabRecordTable{};
    }
    // Vectors longer than the counts call for are cut to size, so a pane may loop over a whole
    // span and stay within the table. The spans and labels point into the record and become
    // invalid once CrosstabCompute frees its vectors.
    t.cells = cells.first(cellCount);
    t.rowCounts = rowCounts.first(static_cast<std::size_t>(t.rows));
    t.columnCounts = columnCounts.first(static_cast<std::size_t>(t.columns));
    return t;
}

std::vector<double> CrosstabRowScores(const records::CProcDoc& record, const CrosstabRecordTable& table)
{
    return scoresOf(record, 0, table.rowLabels, table.rows);
}

std::vector<double> CrosstabColumnScores(const records::CProcDoc& record, const CrosstabRecordTable& table)
{
    return scoresOf(record, 1, table.columnLabels, table.columns);
}

int CrosstabColumnsPerBlock(int pageWidth)
{
    // Thirteen characters are set aside once and the rest is shared out at thirteen a column: a
    // width of 80 gives 67 / 13 = 5. A width of 20 would give 0, and the lower limit raises it to
    // 1 so that a block always holds a column.
    return std::max(1, (pageWidth - 13) / 13);
}

const AnalysisDescriptor& crosstabAnalysis()
{
    return kAnalysis;
}

} // namespace orvan
