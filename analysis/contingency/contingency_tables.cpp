#include "analysis/contingency/contingency_tables.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

#include "analysis/charts/chart_values.h"
#include "analysis/crosstab/crosstab_analysis.h"
#include "analysis/framework/analysis_record.h"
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

// The count columns as a list (two at least), the row-label column (any, or none) into variable
// entry 7, the selection. A count column that is not numbers is the computation's data error.
constexpr AnalysisField kFields[] = {
    {InputTable::Columns, 0, true, InputValues::NumbersInPanes, false, -1, 2},
    {InputTable::Variables, kContingencyRowLabelEntry, false, InputValues::Text, true},
    {InputTable::Selection}};

void compute(int slot, int)
{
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
    d.titleForm = TitleForm::NameOnly;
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

} // namespace

TabulatedTable ReadTabulatedCounts(std::span<const std::span<const double>> columns, int n)
{
    TabulatedTable t;
    const int c = static_cast<int>(columns.size());
    t.columns = c;
    t.columnTotals.assign(static_cast<std::size_t>(c), 0);
    long long total = 0;
    std::vector<long long> columnTotals(static_cast<std::size_t>(c), 0);
    // A full sheet's table holds millions of cells: room for every row at once.
    t.cells.reserve(static_cast<std::size_t>(std::max(n, 0)) * static_cast<std::size_t>(c));
    t.rowTotals.reserve(static_cast<std::size_t>(std::max(n, 0)));
    t.dataRows.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int r = 0; r < n; ++r) {
        const auto row = static_cast<std::size_t>(r);
        // A missing or negative count in any column leaves the row out of the table.
        const bool kept = std::all_of(columns.begin(), columns.end(), [&](std::span<const double> column) {
            return row < column.size() && column[row] >= 0.0;
        });
        if (!kept)
            continue;
        long long rowTotal = 0;
        for (int j = 0; j < c; ++j) {
            const double v = columns[static_cast<std::size_t>(j)][row];
            // A count is a whole number; a table whose sums leave the int range is refused too.
            if (v != std::trunc(v) || v > INT_MAX) {
                t.error = chart_ids::kCountsNotWhole;
                return t;
            }
            const auto count = static_cast<int>(v);
            t.cells.push_back(count);
            rowTotal += count;
            columnTotals[static_cast<std::size_t>(j)] += count;
        }
        total += rowTotal;
        if (total > INT_MAX) {
            t.error = chart_ids::kCountsNotWhole;
            return t;
        }
        t.rowTotals.push_back(static_cast<int>(rowTotal));
        t.dataRows.push_back(r);
    }
    t.rows = static_cast<int>(t.rowTotals.size());
    t.total = static_cast<int>(total);
    for (int j = 0; j < c; ++j)
        t.columnTotals[static_cast<std::size_t>(j)] = static_cast<int>(columnTotals[static_cast<std::size_t>(j)]);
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
        for (const int r : t.dataRows)
            rowLabels +=
                labelled ? FormatRowLabel(r, kLabelWidth, slot).substr(0, kLabelWidth) : RowNumberLabel(format, r);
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
