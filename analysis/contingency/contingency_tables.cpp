#include "analysis/contingency/contingency_tables.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

#include "analysis/charts/chart_values.h"
#include "analysis/crosstab/crosstab_analysis.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "commentary/crosstab_text.h"
#include "kit/analysis_descriptor.h"
#include "kit/number_text.h"
#include "kit/string_helpers.h"
#include "platform/message_format.h"
#include "records/crosstab_layout.h"
#include "records/missing_value.h"
#include "analysis/charts/chart_ids.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace chart_ids = resource_ids::charts;
using namespace records::crosstab;

constexpr int kInvalidDataKind = 1;
constexpr int kOutOfMemoryKind = 2;
constexpr int kNoValueKind = 3;

// Words of the barcharts of tabulated data that say which columns form the table.
constexpr int kWordSecondList = 7;        // 0: the table is the first list
constexpr int kWordFirstListCount = 10;   // columns of the first list
constexpr int kWordErrorColumnCount = 11; // error columns, from column index word 10
constexpr int kWordSecondListCount = 12;

constexpr OptionWordDefault kWordDefaults[] = {
    {kWordBarLayout, 0},
    {kWordBarScale, 0},
    {kWordBarDirection, 0},
    {kWordTablePercentages, 0},
    {kWordMosaicLayout, 0},
    {kWordColumnChartScale, 0},
    {6, 0},
    {kWordSecondList, 0},
    {kWordErrorColumnCount, 0},
};
constexpr OptionValueDefault kValueDefaults[] = {{kValueBarReference, 0.0}};

// The count columns as a list, the row-label column (any, or none) into variable entry 7, the
// selection. A count column that is not numbers is the computation's data error; a table needs
// two count columns, which the recomputation checks.
constexpr int kFewestCountColumns = 2;
constexpr AnalysisField kFields[] = {
    {InputTable::Columns, 0, true, InputValues::NumbersInPanes, false, -1, kFewestCountColumns},
    {InputTable::Variables, kContingencyRowLabelEntry, false, InputValues::Text, true},
    {InputTable::Selection}};

void compute(int slot, int)
{
    // The input dialog takes a single count column; the panes refuse it from the start as the
    // recomputation would, rather than show a table that the next data change refuses.
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (record && record->columnCount < kFewestCountColumns) {
        record->errorMessageId = ids::kInputNotInFile;
        return;
    }
    ReadTabulatedTable(slot);
}

AnalysisDescriptor makeDescriptor()
{
    // The Crosstabulation's panes and options, on the table this analysis reads.
    const AnalysisDescriptor& crosstab = crosstabAnalysis();
    AnalysisDescriptor d;
    d.name = "ContTable";
    d.procCode = kContingencyCode;
    d.menuCommand = kContingencyCommand;
    d.textItems = kTextItems;
    d.graphItems = kGraphItems;
    d.builders = crosstab.builders;
    d.itemsWithOptions = crosstab.itemsWithOptions;
    d.lastOptionWord = -1;
    d.wordDefaults = kWordDefaults;
    d.valueDefaults = kValueDefaults;
    d.firstGraphPanes = 0;
    d.input = {.dialog = ids::kTwoWayTableInputDialog, .fields = kFields, .variableCount = kContingencyRowLabelEntry + 1};
    d.steps = {.compute = compute};
    d.opts = CrosstabOpts;
    d.item = CrosstabItem;
    d.help = {.tabularOptions = 13027, .graphicalOptions = 13033};
    d.commentary = {notarin::BuildCrosstabText, 0, 14};
    return d;
}

const AnalysisDescriptor& descriptor()
{
    static const AnalysisDescriptor d = makeDescriptor();
    return d;
}

bool isDateType(char type)
{
    return type == 'D' || type == 'M' || type == 'Q' || type == 'S' || type == 'T';
}

std::string fitted(std::string text, int width)
{
    if (width > 0)
        text.resize(static_cast<std::size_t>(width), ' ');
    return text;
}

// The c count columns of a table for this code: Contingency Tables reads all of them, the
// barcharts of tabulated data those of their first list.
int countColumnsOf(const AnalysisRecord& record)
{
    if (record.procCode == kTabulatedBarchartCode)
        return record.optionBlock1[kWordSecondList] == 0 ? record.optionBlock1[kWordFirstListCount]
                                                         : record.optionBlock1[kWordSecondListCount];
    return record.columnCount;
}

// The labels of the table's rows by their numbers, one after another. A format whose one hole
// is a plain number is filled here, row after row, where it gives the label the message
// formatter gives; any other goes through the formatter every time.
std::string rowNumberLabels(const std::string& format, std::span<const int> rows)
{
    std::string labels;
    labels.reserve(rows.size() * static_cast<std::size_t>(kLabelWidth));
    const auto hole = format.find("%d");
    const bool simple = hole != std::string::npos && format.find('%') == hole && format.find('%', hole + 2) == std::string::npos;
    const auto filled = [&](int r) {
        std::string label = format.substr(0, hole) + std::to_string(r + 1) + format.substr(hole + 2);
        label.resize(static_cast<std::size_t>(kLabelWidth), ' ');
        return label;
    };
    const bool same = simple && !rows.empty() && filled(rows.front()) == RowNumberLabel(format, rows.front()) &&
                      filled(rows.back()) == RowNumberLabel(format, rows.back());
    if (!same) {
        for (const int r : rows)
            labels += RowNumberLabel(format, r);
        return labels;
    }
    // As filled, written in place.
    const std::string_view before = std::string_view(format).substr(0, hole);
    const std::string_view after = std::string_view(format).substr(hole + 2);
    for (const int r : rows) {
        const std::size_t start = labels.size();
        char digits[16];
        const auto written = std::to_chars(digits, digits + sizeof digits, r + 1);
        labels.append(before).append(digits, written.ptr).append(after);
        labels.resize(start + static_cast<std::size_t>(kLabelWidth), ' ');
    }
    return labels;
}

// Two doubles, two ints and two flags that the processor handles as one.
using Lanes = double __attribute__((vector_size(16)));
using IntPair = int __attribute__((vector_size(8)));
using FlagLanes = long long __attribute__((vector_size(16)));

Lanes lanesAt(const double* v)
{
    Lanes l;
    std::memcpy(&l, v, sizeof l);
    return l;
}

// Counts 0 or more (and a count past the int range read as 0) into the cells down column j of
// a block of rows c apart, two at a time, each added to its row's sum (whole numbers under 2^53,
// exact); returns their sum and sets notWhole when a count differs from its int part.
long long blockCounts(const double* values, std::size_t count, int* cells, std::size_t c, double* rowSums,
                      bool& notWhole)
{
    const Lanes intMax = {INT_MAX, INT_MAX}, zero = {0.0, 0.0};
    FlagLanes differ = {0, 0};
    Lanes sum = {0.0, 0.0}; // whole numbers under 2^53: exact
    std::size_t q = 0;
    for (; q + 2 <= count; q += 2) {
        const Lanes v = lanesAt(values + q);
        const IntPair counts = __builtin_convertvector(v <= intMax ? v : zero, IntPair);
        const Lanes back = __builtin_convertvector(counts, Lanes);
        differ |= back != v;
        sum += back;
        const Lanes rowSum = lanesAt(rowSums + q) + back;
        std::memcpy(rowSums + q, &rowSum, sizeof rowSum);
        cells[q * c] = counts[0];
        cells[(q + 1) * c] = counts[1];
    }
    auto total = static_cast<long long>(sum[0]) + static_cast<long long>(sum[1]);
    for (; q < count; ++q) {
        const double v = values[q];
        const int n = v <= INT_MAX ? static_cast<int>(v) : 0;
        notWhole = notWhole || v != n;
        cells[q * c] = n;
        rowSums[q] += n;
        total += n;
    }
    notWhole = notWhole || differ[0] != 0 || differ[1] != 0;
    return total;
}

} // namespace

TabulatedTable ReadTabulatedCounts(std::span<const std::span<const double>> columns, int n)
{
    TabulatedTable t;
    const std::size_t c = columns.size();
    const auto rows = static_cast<std::size_t>(std::max(n, 0));
    t.columns = static_cast<int>(c);
    t.columnTotals.assign(c, 0);
    // A block of rows at a time, so that the block's values, read once from each column to
    // find the rows kept, are still in the cache when they are read again for the cells, and
    // the block's cells are laid out row after row in the cache before they join the table.
    // A missing or negative count in any column leaves the row out of the table. A count is a
    // whole number; a table whose sums leave the int range is refused too. Counts are 0 or more,
    // so the total passes the int range if and only if some running total does.
    constexpr std::size_t kBlockRows = 128;
    std::vector<long long> columnTotals(c, 0);
    std::vector<int> block(kBlockRows * c);
    std::array<FlagLanes, kBlockRows / 2> kept{};
    std::array<std::size_t, kBlockRows> keptRows{};
    std::array<double, kBlockRows> keptValues{};
    std::array<double, kBlockRows> rowSums{};
    t.cells.reserve(rows * c);
    bool notWhole = false;
    long long total = 0;
    for (std::size_t first = 0; first < rows; first += kBlockRows) {
        const std::size_t last = std::min(rows, first + kBlockRows);
        kept.fill(FlagLanes{-1, -1});
        for (const std::span<const double> column : columns) {
            const std::size_t present = std::clamp(column.size(), first, last);
            const Lanes zero = {0.0, 0.0};
            std::size_t r = first;
            for (; r + 2 <= present; r += 2)
                kept[(r - first) / 2] &= lanesAt(column.data() + r) >= zero;
            for (; r < last; ++r)
                if (r >= present || !(column[r] >= 0.0))
                    kept[(r - first) / 2][(r - first) % 2] = 0;
        }
        std::size_t k = 0;
        for (std::size_t r = first; r < last; ++r)
            if (kept[(r - first) / 2][(r - first) % 2] != 0) {
                keptRows[k++] = r;
                t.dataRows.push_back(static_cast<int>(r));
            }
        rowSums.fill(0.0);
        for (std::size_t j = 0; j < c; ++j) {
            // Every row of the block kept: its values as they lie; otherwise the kept rows'.
            const double* values = columns[j].data() + first;
            if (k < last - first) {
                for (std::size_t q = 0; q < k; ++q)
                    keptValues[q] = columns[j][keptRows[q]];
                values = keptValues.data();
            }
            columnTotals[j] += blockCounts(values, k, block.data() + j, c, rowSums.data(), notWhole);
        }
        for (std::size_t q = 0; q < k; ++q) {
            const auto rowTotal = static_cast<long long>(rowSums[q]);
            t.rowTotals.push_back(static_cast<int>(std::min<long long>(rowTotal, INT_MAX)));
            total += rowTotal;
        }
        t.cells.insert(t.cells.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(k * c));
    }
    if (notWhole) {
        t.rowTotals.clear();
        t.error = chart_ids::kCountsNotWhole;
        return t;
    }
    if (total > INT_MAX) {
        t.error = chart_ids::kCountsNotWhole;
        return t;
    }
    t.rows = static_cast<int>(t.dataRows.size());
    t.total = static_cast<int>(total);
    for (std::size_t j = 0; j < c; ++j)
        t.columnTotals[j] = static_cast<int>(columnTotals[j]);
    const auto zero = [](int v) { return v == 0; };
    if (std::any_of(t.rowTotals.begin(), t.rowTotals.end(), zero) ||
        std::any_of(t.columnTotals.begin(), t.columnTotals.end(), zero))
        t.error = chart_ids::kZeroTableMargin;
    return t;
}

void ReadTabulatedTable(int slot)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return;
    const int c = std::clamp(countColumnsOf(*record), 0, static_cast<int>(record->columnTable.size()));
    record->errorMessageId = 0;
    std::vector<std::span<const double>> columns;
    for (int j = 0; j < c; ++j) {
        const records::VariableEntry& entry = record->columnTable[static_cast<std::size_t>(j)];
        if (entry.count == 0) {
            record->errorMessageId = kNoValueKind; // the old table stays
            return;
        }
        const std::vector<double>* numbers = entry.numbers();
        if (!numbers) {
            record->errorMessageId = kInvalidDataKind; // counts are numbers
            return;
        }
        columns.emplace_back(*numbers);
    }
    auto& a = record->variableTable;
    for (int k = 0; k < kEntryCount; ++k)
        a[static_cast<std::size_t>(k)].freeData();
    CrosstabResults& results = crosstabResults(*record);
    results = CrosstabResults{0.0, 0.0, 0.0};
    try {
        TabulatedTable t = ReadTabulatedCounts(columns, std::max(record->rowsAtSetup, 0));
        if (t.error == chart_ids::kCountsNotWhole) {
            record->errorMessageId = t.error;
            return;
        }
        std::string rowLabels;
        const bool labelled = !a[kContingencyRowLabelEntry].expression.empty();
        const std::string format = labelled ? std::string() : context.loadString(chart_ids::kTableRowNumberFormat);
        if (labelled) {
            for (const int r : t.dataRows)
                rowLabels += FormatRowLabel(r, kLabelWidth, slot).substr(0, kLabelWidth);
        } else {
            rowLabels = rowNumberLabels(format, t.dataRows);
        }
        std::string columnLabels;
        for (int j = 0; j < c; ++j)
            columnLabels +=
                fitted(record->columnTable[static_cast<std::size_t>(j)].expression.substr(0, kLabelWidth), kLabelWidth);
        results = CrosstabResults{static_cast<double>(t.total), static_cast<double>(t.rows), static_cast<double>(c)};
        a[kEntryCells].data = std::move(t.cells);
        a[kEntryRowCounts].data = std::move(t.rowTotals);
        a[kEntryRowLabels].data = std::move(rowLabels);
        a[kEntryColumnCounts].data = std::move(t.columnTotals);
        a[kEntryColumnLabels].data = std::move(columnLabels);
        record->errorMessageId = t.error;
        if (record->procCode == kTabulatedBarchartCode) {
            // The error bars find the data row of each table row by its level.
            std::vector<int> levelOfRow(static_cast<std::size_t>(std::max(record->rowsAtSetup, 0)), kNotCounted);
            for (std::size_t i = 0; i < t.dataRows.size(); ++i)
                if (static_cast<std::size_t>(t.dataRows[i]) < levelOfRow.size())
                    levelOfRow[static_cast<std::size_t>(t.dataRows[i])] = static_cast<int>(i);
            a[kEntryRowLevels].data = std::move(levelOfRow);
        }
        // The error columns of a barchart of tabulated data: no negative amount in a table row.
        const int errorColumns = record->optionBlock1[kWordErrorColumnCount];
        if (record->procCode == kTabulatedBarchartCode && errorColumns > 0) {
            const int first = record->optionBlock1[kWordFirstListCount];
            for (int j = first; j < first + errorColumns && j < static_cast<int>(record->columnTable.size()); ++j) {
                const std::vector<double>* amounts = record->columnTable[static_cast<std::size_t>(j)].numbers();
                for (const int r : t.dataRows)
                    if (amounts && static_cast<std::size_t>(r) < amounts->size() &&
                        (*amounts)[static_cast<std::size_t>(r)] < 0.0)
                        record->errorMessageId = chart_ids::kNegativeErrorAmount;
            }
        }
    } catch (const std::bad_alloc&) {
        for (int k = 0; k < kEntryCount; ++k)
            a[static_cast<std::size_t>(k)].freeData();
        results = CrosstabResults{0.0, 0.0, 0.0};
        record->errorMessageId = kOutOfMemoryKind;
    }
}

std::string FormatRowLabel(int row, int width, int slot)
{
    const AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return fitted({}, width);
    const records::VariableEntry& entry = record->variableTable[kContingencyRowLabelEntry];
    if (entry.type == 'C') {
        const std::string* texts = entry.characters();
        std::string text = texts ? TrimBlanks(GetFixedString(*texts, entry.width, row)) : std::string();
        return fitted(std::move(text), width);
    }
    const std::vector<double>* numbers = entry.numbers();
    const double value = numbers && row >= 0 && static_cast<std::size_t>(row) < numbers->size()
                             ? (*numbers)[static_cast<std::size_t>(row)]
                             : records::kMissing;
    std::string text = isDateType(entry.type) ? FormatDateLabel(value, entry.type) : WholeOrNumberText(value, 20);
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.resize(static_cast<std::size_t>(width), ' ');
    return text;
}

const AnalysisDescriptor& contTableAnalysis()
{
    return descriptor();
}

} // namespace orvan
