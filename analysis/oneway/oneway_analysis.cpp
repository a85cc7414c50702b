/*
 * Ties the plain group computations to the analysis record, for two analyses that differ in where
 * their groups come from. A constant descriptor for each holds its panes, defaults, input fields
 * and compute step. The compute step takes the loaded column entries, has them grouped and moves
 * the tables into the record; panes read them back through groupTablesOf, so the computation has
 * to run before a pane can show groups. Storing and loading walk one shared list of parts. The
 * sorted order of the used values is made on first demand and then kept in the record for later
 * readers.
 */
#include "analysis/oneway/oneway_analysis.h"

#include <algorithm>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "analysis/builtin/item_entry.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/record_parts.h"
#include "analysis/framework/program_context.h"
#include "commentary/oneway_text.h"
#include "analysis/oneway/oneway_graphs.h"
#include "analysis/oneway/oneway_options.h"
#include "kit/analysis_descriptor.h"
#include "kit/sample_statistics.h"
#include "platform/cursor.h"
#include "records/pane_view.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::oneway;

// Both descriptors use this table. The interval kind is stored as the number of an IntervalKind,
// counted from None = 0, so 5 selects Lsd; reordering that enum would change the default without
// any error.
constexpr OptionWordDefault kWordDefaults[] = {
    {layout::kWordFirstStatistic + 0, 1},  // average
    {layout::kWordFirstStatistic + 4, 1},  // variance
    {layout::kWordFirstStatistic + 5, 1},  // standard deviation
    {layout::kWordFirstStatistic + 7, 1},  // minimum
    {layout::kWordFirstStatistic + 8, 1},  // maximum
    {layout::kWordFirstStatistic + 14, 1}, // standardized skewness
    {layout::kWordFirstStatistic + 16, 1}, // standardized kurtosis
    {layout::kWordFirstStatistic + 18, 1}, // sum
    {layout::kWordIntervalKind, 5},        // LSD intervals
    {layout::kWordRangeMethod, 0},         // LSD
    {layout::kWordBoxDirection, 1},        {layout::kWordBoxNotch, 0},
    {layout::kWordBoxOutliers, 1},         {layout::kWordBoxMean, 1},
};
constexpr OptionValueDefault kValueDefaults[] = {{layout::kValueConfidence, 95.0}};

// The position fixes the item number, since buildItem looks up item - 1: the scatter plot is item
// 8, the box plot item 10, the residual plots items 11 to 13. Those three share a builder that
// tells them apart by the item it receives, so an entry put in between would also shift what
// residualBody draws.
constexpr PaneBuilder kOneWayBuilders[] = {
    OneWaySummaryPane,
    OneWayStatsPane,
    [](records::PaneView* view, int slot, int item) { return OneWayAnovaPane(view, slot, item, 0); },
    [](records::PaneView* view, int slot, int item) { return OneWayMeansPane(view, slot, item, 0); },
    [](records::PaneView* view, int slot, int item) { return OneWayRangeTestPane(view, slot, item, 0); },
    [](records::PaneView* view, int slot, int item) { return OneWayVarianceCheckPane(view, slot, item, 0); },
    OneWayKruskalWallisPane,
    [](records::PaneView* view, int slot, int item) { return OneWayScatterPane(view, slot, item, 0); },
    [](records::PaneView* view, int slot, int item) { return OneWayMeansPlotPane(view, slot, item, 0); },
    [](records::PaneView* view, int slot, int item) { return OneWayBoxPlotPane(view, slot, item, 0); },
    [](records::PaneView* view, int slot, int item) { return OneWayResidualPlotPane(view, slot, item, 0); },
    [](records::PaneView* view, int slot, int item) { return OneWayResidualPlotPane(view, slot, item, 0); },
    [](records::PaneView* view, int slot, int item) { return OneWayResidualPlotPane(view, slot, item, 0); },
};

// Keeps the item order of kOneWayBuilders, because kItemsWithOptions and the item numbers tested
// in the residual plot serve both analyses. The closing 1 in the shared builders makes them read
// the groups from the sample columns.
constexpr PaneBuilder kMultiSampleBuilders[] = {
    MultiSampleSummaryPane,
    MultiSampleStatsPane,
    [](records::PaneView* view, int slot, int item) { return OneWayAnovaPane(view, slot, item, 1); },
    [](records::PaneView* view, int slot, int item) { return OneWayMeansPane(view, slot, item, 1); },
    [](records::PaneView* view, int slot, int item) { return OneWayRangeTestPane(view, slot, item, 1); },
    [](records::PaneView* view, int slot, int item) { return OneWayVarianceCheckPane(view, slot, item, 1); },
    MultiSampleKruskalWallisPane,
    [](records::PaneView* view, int slot, int item) { return OneWayScatterPane(view, slot, item, 1); },
    [](records::PaneView* view, int slot, int item) { return OneWayMeansPlotPane(view, slot, item, 1); },
    [](records::PaneView* view, int slot, int item) { return OneWayBoxPlotPane(view, slot, item, 1); },
    [](records::PaneView* view, int slot, int item) { return OneWayResidualPlotPane(view, slot, item, 1); },
    [](records::PaneView* view, int slot, int item) { return OneWayResidualPlotPane(view, slot, item, 1); },
    [](records::PaneView* view, int slot, int item) { return OneWayResidualPlotPane(view, slot, item, 1); },
};

// Text items 2, 4 and 5 have options; graph items 9 and 10.
constexpr int kItemsWithOptions[] = {2, 4, 5, 9, 10};

constexpr int kOneWaySaveLabels[] = {1541, 1543, 1545, 1547, 1549, 1551, 1553};
constexpr int kMultiSampleSaveLabels[] = {1557, 1559, 1561, 1563, 1565, 1553};

// The response and the level codes (text too) into column entries 0 and 1, the selection; the
// samples as a list of columns, the selection.
constexpr AnalysisField kOneWayFields[] = {
    {InputTable::Columns, 0}, {InputTable::Columns, 1, false, InputValues::Text}, {InputTable::Selection}};
constexpr AnalysisField kMultiSampleFields[] = {{InputTable::Columns, 0, true}, {InputTable::Selection}};

// Fits OneWayGroupLevels to the signature of the descriptor's compute step, whose second argument
// the grouping does not need.
void groupLevels(int slot, int)
{
    OneWayGroupLevels(slot);
}

void groupColumns(int slot, int)
{
    MultiSampleGroupColumns(slot);
}

// The two input columns land in column entries 0 and 1, the places from which OneWayGroupLevels
// and the graph titles read the response and the level codes.
constexpr AnalysisDescriptor kOneWay{
    .name = "OneWay",
    .procCode = kOneWayCode,
    .menuCommand = kOneWayCommand,
    .whileDragging = records::WhileDragging::HeldInAnalysisWindows,
    .textItems = layout::kTextItems,
    .graphItems = layout::kGraphItems,
    .builders = kOneWayBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .lastOptionWord = layout::kWordBoxMean,
    .wordDefaults = kWordDefaults,
    .valueDefaults = kValueDefaults,
    .saveResultsLabels = kOneWaySaveLabels,
    .firstGraphPanes = 0,
    .input = {.dialog = ids::kDataCodesInputDialog,
              .fields = kOneWayFields,
              .variableCount = 0,
              .columnCount = 2,
              .titleFields = {1, 2, 0},
              .titleJoin = ids::kJoinBy},
    .steps = {.compute = groupLevels},
    .opts = OneWayOpts,
    .vsave = OneWayVsave,
    .item = OneWayItem,
    .help = {.tabularOptions = 6205, .graphicalOptions = 6204, .saveResults = 6207},
    .commentary = {notarin::BuildOneWayText},
};

// Shares the item counts, option list and defaults with kOneWay, so a change to those tables
// reaches both analyses. No column count is given here; MultiSampleGroupColumns goes by the
// record's own columnCount.
constexpr AnalysisDescriptor kMultiSample{
    .name = "MultiSample",
    .procCode = kMultiSampleCode,
    .menuCommand = kMultiSampleCommand,
    .whileDragging = records::WhileDragging::HeldInAnalysisWindows,
    .textItems = layout::kTextItems,
    .graphItems = layout::kGraphItems,
    .builders = kMultiSampleBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .lastOptionWord = layout::kWordBoxMean,
    .wordDefaults = kWordDefaults,
    .valueDefaults = kValueDefaults,
    .saveResultsLabels = kMultiSampleSaveLabels,
    .firstGraphPanes = 0,
    .input = {.dialog = ids::kColumnsInputDialog, .dialogMode = 1, .fields = kMultiSampleFields, .variableCount = 0},
    .steps = {.compute = groupColumns},
    .opts = MultiSampleOpts,
    .vsave = MultiSampleVsave,
    .item = MultiSampleItem,
    .help = {.tabularOptions = layout::kMultiSampleTabularOptionsHelp,
             .graphicalOptions = layout::kMultiSampleGraphicalOptionsHelp,
             .saveResults = layout::kMultiSampleSaveResultsHelp},
    .commentary = {notarin::BuildOneWayText, 0, 30},
};
// Catches a change to the item layout or to kItemsWithOptions. 26 is 2 + 8 + 16, the bits of text
// items 2, 4 and 5 when item 1 has bit 0; 6 is 2 + 4, graph items 9 and 10 when item 8 has bit 0.
static_assert(tabularOptionsMask(kOneWay) == 26 && graphicalOptionsMask(kOneWay) == 6);

// Every part of the group tables with its place in the record: the one list that storing and
// loading both go by.
template <class Record, class Tables, class Visit> void eachPart(Record& record, Tables& t, Visit&& visit)
{
    // Whole tables are passed as a RecordBlock naming their entry, single figures as a reference
    // to their field. The visitors choose by that type between handling a table entry and copying
    // a value.
    visit(RecordBlock{layout::kTableNames}, t.names);
    visit(RecordBlock{layout::kTableCounts}, t.counts);
    visit(RecordBlock{layout::kTableMeans}, t.means);
    visit(RecordBlock{layout::kTableStdDevs}, t.stdDevs);
    visit(RecordBlock{layout::kTableGroupedValues}, t.groupedValues);
    visit(RecordBlock{layout::kTableRowLevels}, t.rowLevels);
    visit(RecordBlock{layout::kTableGroupedRows}, t.groupedRows);
    // The cast lets one template serve the const record of groupTablesOf as well. Its visitor
    // takes each figure by const reference, so loading does not write through it.
    auto& results = const_cast<records::CProcDoc&>(record).template results<layout::Results>();
    visit(results.observationCount, t.observationCount);
    visit(results.levelCount, t.levelCount);
    visit(results.grandMean, t.grandMean);
    visit(results.overallStdDev, t.overallStdDev);
    visit(results.pooledVariance, t.pooledVariance);
    visit(record.paneResults[layout::kResultUnequalSizes], t.unequalGroupSizes);
    // The error id counts as a part, which is how a data problem found while grouping reaches the
    // record.
    visit(record.errorMessageId, t.errorMessageId);
}

// The tables handed over to the record, the per-value ones without a copy.
void storeTables(records::CProcDoc& record, GroupTables&& t)
{
    // Leaves t with its tables moved out, so a caller has to read what it still needs from t
    // beforehand.
    const StoreParts store{record};
    eachPart(record, t, [&](auto&& field, auto& value) {
        // The deduced field type may carry a reference or const, hence the decay before the
        // comparison. The branch is taken at compile time because the assignment below compiles
        // only for a block.
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, RecordBlock>)
            record.variableTable[static_cast<std::size_t>(field.entry)].data = std::move(value);
        else
            store(field, value);
    });
}

// Runs before the new input is checked, so that refused input does not leave the groups of an
// earlier run in the tables. The loop needs the entries from kTableNames to kTableGroupedRows to
// be consecutive.
void clearTables(records::CProcDoc& record)
{
    for (int entry = layout::kTableNames; entry <= layout::kTableGroupedRows; ++entry)
        record.variableTable[static_cast<std::size_t>(entry)].freeData();
    record.variableCount = 0;
}

// On a data error the graph items too are built: their builders put the message in place of
// a graph left from data that were usable before.
int buildItem(records::PaneView* view, int slot, int item, std::span<const PaneBuilder> builders, ErrorPanes errorPanes)
{
    // Without a record, without an error or for a text item the framework's BuildItem takes over.
    // Items count from 1; item 0 would wrap to a huge index, but the test for a graph item and the
    // bounds test come before the lookup.
    const AnalysisRecord* record = analysisRecord(slot);
    const auto index = static_cast<std::size_t>(item - 1);
    if (record && record->errorMessageId != 0 && item >= records::kFirstGraphItem && index < builders.size() &&
        builders[index]) {
        platform::WaitCursor wait;
        const int result = builders[index](view, slot, item);
        // The view may be null, in which case the pane is built without being redrawn.
        if (view)
            view->invalidatePane();
        return result;
    }
    return BuildItem(view, slot, item, builders, errorPanes);
}

} // namespace

const AnalysisDescriptor& oneWayAnalysis()
{
    return kOneWay;
}

const AnalysisDescriptor& multiSampleAnalysis()
{
    return kMultiSample;
}

// The tables behind kOneWay are also those of kMultiSample, so this serves a record of either
// analysis.
void SetOneWayDefaults(records::CProcDoc& record)
{
    setOptionDefaults(kOneWay, record);
}

int OneWayItem(records::PaneView* view, int slot, int item)
{
    return buildItem(view, slot, item, kOneWay.builders, ErrorPanes::ItemShowsIt);
}

int MultiSampleItem(records::PaneView* view, int slot, int item)
{
    // The summary names the columns before it shows the data error.
    return buildItem(view, slot, item, kMultiSample.builders, ErrorPanes::SummaryBuilderShowsIt);
}

// Goes through clearing, checking, grouping and storing in that order. A record that already
// carries an error is left as it is, so the first error is the one reported.
void OneWayGroupLevels(int slot)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record || record->errorMessageId != 0)
        return;
    clearTables(*record);
    const records::VariableEntry& response = record->columnTable[0];
    const records::VariableEntry& levels = record->columnTable[1];
    // Checked before the grouping, whose guarded sums would refuse them less clearly.
    RefuseValuesTooLarge(*record, {&response, 1});
    if (record->errorMessageId != 0)
        return;
    // Both arms of the conditional below are const lvalues, so a response without numbers becomes
    // an empty span and one with numbers is passed on without a copy.
    static const std::vector<double> kNone;
    const std::vector<double>* values = response.numbers();
    // Only borrows the codes: the pointers lead into column entry 1, which must stay unchanged
    // until GroupLevels returns.
    LevelCodes codes;
    codes.numbers = levels.numbers();
    codes.text = levels.characters();
    codes.width = levels.width;
    GroupTables t = GroupLevels(values ? *values : kNone, codes);
    // scannedRows is not among the parts eachPart visits, so it travels in an option word of its
    // own, from which groupTablesOf and the residual plot read it.
    record->optionBlock1[layout::kWordScannedRows] = t.scannedRows;
    storeTables(*record, std::move(t));
}

void MultiSampleGroupColumns(int slot)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record || record->errorMessageId != 0)
        return;
    clearTables(*record);
    std::vector<const std::vector<double>*> columns;
    std::vector<std::string> names;
    std::vector<std::span<const double>> pooled; // every column's values: the grouping's sums run over them all
    for (int c = 0; c < record->columnCount && c < records::kColumnTableSize; ++c) {
        const records::VariableEntry& entry = record->columnTable[static_cast<std::size_t>(c)];
        // A column without numbers still adds its null pointer, which keeps columns and names in
        // step index by index. The pooled list has no such tie and leaves it out.
        columns.push_back(entry.numbers());
        names.push_back(entry.expression);
        if (entry.numbers())
            pooled.push_back(*entry.numbers());
    }
    RefusePooledValuesTooLarge(*record, pooled);
    if (record->errorMessageId != 0)
        return;
    storeTables(*record, GroupColumns(columns, names));
}

// With PerGroup the skipped parts stay empty, and the return in the visitor ends only that one
// visit. The skip tests a range of entries, so grouped values, row levels and grouped rows must
// stay neighbours. A record that says 3 levels but holds no counts comes back with levelCount 0,
// which the graph panes take as nothing to draw.
GroupTables groupTablesOf(const records::CProcDoc& record, GroupParts parts)
{
    GroupTables t;
    const LoadParts load{record};
    eachPart(record, t, [&](const auto& field, auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, RecordBlock>)
            if (parts == GroupParts::PerGroup && field.entry >= layout::kTableGroupedValues &&
                field.entry <= layout::kTableGroupedRows)
                return;
        load(field, value);
    });
    // A table shorter than the count (a record restored without its computation) counts as none.
    if (t.counts.size() < static_cast<std::size_t>(t.levelCount) || t.means.size() < t.counts.size() ||
        t.stdDevs.size() < t.counts.size())
        t.levelCount = 0;
    t.scannedRows = record.optionBlock1[layout::kWordScannedRows];
    return t;
}

// The count is raised to 0 before the cast, as a negative one would turn into a huge size. With 12
// grouped values and N = 10 the first 10 are returned; with tables loaded PerGroup the result is
// empty whatever N is. The span points into t and must not outlive it.
std::span<const double> usedValues(const GroupTables& t)
{
    return std::span<const double>(t.groupedValues)
        .first(std::min(t.groupedValues.size(), static_cast<std::size_t>(std::max(t.observationCount, 0))));
}

// Needs tables loaded with GroupParts::All: with PerGroup there are no used values, and the kept
// order would be replaced by an empty one. The size test notices a different number of values but
// not different values of the same number; for those sortedFlag has to be cleared. The span is a
// view of the record's sortIndex and lasts until that is replaced.
std::span<const int> usedValueOrder(records::CProcDoc& record, const GroupTables& t)
{
    const std::span<const double> used = usedValues(t);
    if (!record.sortedFlag || record.sortIndex.size() != used.size()) {
        record.sortIndex = SortValues(used, true);
        record.sortedFlag = 1;
    }
    return record.sortIndex;
}

} // namespace orvan
