/*
 * Splits numeric values into groups, by the codes of a column or by data row, and summarises each
 * group and all values together. The two compute functions clear the record's earlier groups,
 * build a GroupedStatistics and file it in the record's variable table. The readers at the end
 * take everything from there, so a computation must have run before they have anything to return.
 * The statistics are one flat block with the Total last, and its length alone tells how many
 * groups there are. GroupValues also goes back to the input columns, which must still be those the
 * groups were made from.
 */
#include "modules/basic3/subset_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <string_view>

#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "records/analysis_record.h"
#include "records/missing_value.h"
#include "records/subset_layout.h"

namespace tervale {

using namespace records::subset;
namespace mf = modframework;

namespace {

constexpr orvan::StatisticRequests kAll = [] {
    orvan::StatisticRequests all{};
    all.fill(1);
    return all;
}();

orvan::StatisticResults Missing()
{
    orvan::StatisticResults none;
    none.fill(records::kMissing);
    return none;
}

// The groups in a block of statistics: kSummaryStatisticCount values a group, the Total last.
std::size_t GroupsInBlock(std::span<const double> block)
{
    // The last set is the Total, so three sets mean two groups and a single set means none.
    const std::size_t filed = block.size() / orvan::kSummaryStatisticCount;
    return filed == 0 ? 0 : filed - 1;
}

// Group g's statistics in such a block (g = its group count gives the Total's); missing values
// for a group the block does not hold.
orvan::StatisticResults GroupInBlock(std::span<const double> block, std::size_t g)
{
    // The empty test is needed because an empty block also counts 0 groups, and g = 0 would
    // otherwise pass as its Total and read past the end.
    if (block.empty() || g > GroupsInBlock(block))
        return Missing();
    orvan::StatisticResults s;
    std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(g * orvan::kSummaryStatisticCount), s.size(), s.begin());
    return s;
}

orvan::StatisticResults Summarise(std::span<const double> values)
{
    return values.empty() ? Missing() : orvan::ComputeSummaryStatistics(values, kAll);
}

// A numeric code as its level's label: a whole number plainly, any other with six digits.
std::string NumberText(double c)
{
    // The range test comes before the cast, since converting a double outside int's range is
    // undefined. 3.0 becomes "3", while 2147483648 takes the general format.
    if (c == std::trunc(c) && std::fabs(c) < 2147483648.0) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(c));
        return text;
    }
    return mf::TrimBlanks(mf::FormatNumber(c, 16));
}

std::string Padded(std::string_view text)
{
    // Cut or filled to exactly kLabelWidth, because labels are later joined without separators and
    // found again by position alone.
    std::string label(text.substr(0, std::min<std::size_t>(text.size(), kLabelWidth)));
    label.resize(kLabelWidth, ' ');
    return label;
}

// Row i's text of a labels column: its characters, or its number's text; empty when missing.
std::string LabelText(const records::VariableEntry& labels, std::size_t i)
{
    if (const std::string* text = labels.characters()) {
        const auto width = static_cast<std::size_t>(std::max(labels.width, 1));
        // Row i starts at character i * width: with width 8, row 2 starts at 16. A row past the
        // end of the text counts as having no label.
        return i * width < text->size() ? mf::TrimBlanks(std::string_view(*text).substr(i * width, width)) : "";
    }
    if (const std::vector<double>* numbers = labels.numbers())
        return i < numbers->size() && !records::isMissing((*numbers)[i]) ? NumberText((*numbers)[i]) : "";
    return {};
}

// The rows whose code is valid, in code order, each with the key that tells its level apart.
struct CodedRows {
    std::vector<int> order;
    std::vector<std::string> keys; // by row: the code's text (the full width, or the number's bytes)
    std::vector<std::string> texts;
};

// Sorting puts rows with equal codes next to each other, so the caller finds a new level just by
// comparing a row's key with the one before. Missing or blank codes are left out of the order, and
// their keys and texts stay empty.
CodedRows OrderCodes(const records::VariableEntry& codes, std::size_t n)
{
    CodedRows rows;
    rows.keys.assign(n, {});
    rows.texts.assign(n, {});
    if (const std::string* text = codes.characters()) {
        const int width = std::max(codes.width, 1);
        const auto w = static_cast<std::size_t>(width);
        std::string packed = text->substr(0, std::min(text->size(), n * w));
        // A code column shorter than the data is filled with blanks, so its absent rows are
        // skipped as blank codes and the sort gets all n * w characters.
        packed.resize(n * w, ' ');
        for (int row : orvan::SortLevelCodes(packed, static_cast<int>(n), width, true)) {
            const std::string_view code = std::string_view(packed).substr(static_cast<std::size_t>(row) * w, w);
            if (mf::IsBlankString(code))
                continue;
            rows.order.push_back(row);
            rows.keys[static_cast<std::size_t>(row)] = std::string(code);
            rows.texts[static_cast<std::size_t>(row)] = mf::TrimBlanks(code);
        }
        return rows;
    }
    const std::vector<double>* numbers = codes.numbers();
    if (!numbers)
        return rows;
    std::vector<double> values(numbers->begin(), numbers->begin() + static_cast<std::ptrdiff_t>(std::min(n, numbers->size())));
    // Rows beyond the end of the code column count as missing, so every row index up to n can be
    // read.
    values.resize(n, records::kMissing);
    for (int row : orvan::SortValues(values, true)) {
        const double c = values[static_cast<std::size_t>(row)];
        if (records::isMissing(c))
            continue;
        rows.order.push_back(row);
        // Keyed by the number's bytes rather than its text, so that two different codes whose
        // formatted texts agree still form separate levels.
        rows.keys[static_cast<std::size_t>(row)] = std::string(reinterpret_cast<const char*>(&c), sizeof c);
        rows.texts[static_cast<std::size_t>(row)] = NumberText(c);
    }
    return rows;
}

// Gives a reference in either case, to a shared empty vector when no block is filed. Otherwise it
// points into the record and must not be kept across a new computation.
const std::vector<double>& StatisticsBlock(const records::CProcDoc& record)
{
    static const std::vector<double> none;
    const std::vector<double>* block = record.variableTable[kAStatistics].numbers();
    return block ? *block : none;
}

// The type of the value decides what the entry holds, and so which of characters(), flags() or
// numbers() will find it again.
template <class T> void File(records::CProcDoc& record, int entry, T value)
{
    record.variableTable[static_cast<std::size_t>(entry)].data = std::move(value);
}

// Files the groups; with no value at all there is nothing to summarise, and the panes say so.
void FileGroups(records::CProcDoc& record, GroupedStatistics&& grouped)
{
    // The error is set but filing goes on, so the entries are still replaced by what the grouping
    // returned.
    if (grouped.totalCount == 0)
        record.errorMessageId = kErrNoValues;
    // Taken before the statistics are moved into the record below, since the group count is worked
    // out from that block.
    const std::size_t g = grouped.groupCount();
    std::string labels;
    for (const std::string& label : grouped.labels)
        labels += label;
    std::vector<std::int32_t> counts;
    counts.reserve(g);
    for (std::size_t k = 0; k < g; ++k) {
        // The count is stored as a double among the statistics; adding 0.5 before the cast rounds
        // it to the nearest whole number.
        const double count = grouped.statistics[k * orvan::kSummaryStatisticCount + orvan::kStatCount];
        counts.push_back(static_cast<std::int32_t>(count + 0.5));
    }
    File(record, kALabels, std::move(labels));
    record.variableTable[kALabels].width = kLabelWidth;
    record.variableTable[kALabels].type = 'C';
    File(record, kACounts, std::move(counts));
    File(record, kAGroupOfRow, std::move(grouped.groupOfRow));
    File(record, kARowOfGroup, std::move(grouped.rowOfGroup));
    File(record, kAStatistics, std::move(grouped.statistics));
    record.paneResultDoubles[kResultGroups] = static_cast<double>(g);
    record.paneResultDoubles[kResultObservations] = grouped.observations;
}

void ClearGroups(records::CProcDoc& record)
{
    for (int entry : {kALabels, kACounts, kAGroupOfRow, kARowOfGroup, kAStatistics})
        record.variableTable[static_cast<std::size_t>(entry)].freeData();
    record.paneResultDoubles[kResultGroups] = 0.0;
    record.paneResultDoubles[kResultObservations] = 0.0;
}

} // namespace

std::size_t GroupedStatistics::groupCount() const { return GroupsInBlock(statistics); }

orvan::StatisticResults GroupedStatistics::group(std::size_t g) const { return GroupInBlock(statistics, g); }

// Appends one set at the end, so the order of calls gives each set its meaning: every group in
// turn, then the Total once as the last call.
void GroupedStatistics::add(const orvan::StatisticResults& s)
{
    const std::size_t at = statistics.size();
    statistics.resize(at + s.size());
    std::copy(s.begin(), s.end(), statistics.begin() + static_cast<std::ptrdiff_t>(at));
}

// Works in two passes: the sorted codes open the levels and mark each row, then a pass in row
// order collects the values. With codes 2, 1, 2 and values 5, 7, missing, level 0 is code 1 with
// {7} and level 1 is code 2 with {5}. Row 2 is left out, and the Total covers {5, 7}.
GroupedStatistics GroupBySubset(const records::VariableEntry& data, const records::VariableEntry& codes,
                                const records::VariableEntry* labels)
{
    GroupedStatistics grouped;
    const std::vector<double>* values = data.numbers();
    if (!values) {
        grouped.add({}); // no group, and a Total of zeros
        return grouped;
    }
    const std::size_t n = values->size();
    const CodedRows coded = OrderCodes(codes, n);
    grouped.groupOfRow.assign(n, kRowLeftOut);
    std::vector<std::vector<double>> members;
    const std::string* previous = nullptr;
    for (int r : coded.order) {
        const auto row = static_cast<std::size_t>(r);
        // Checked before a level is opened, so a code whose data values are all missing makes no
        // group and uses up no label.
        if (records::isMissing((*values)[row]))
            continue;
        if (!previous || *previous != coded.keys[row]) {
            // The index the new level is about to get, read before members grows. It also picks
            // the row of the labels column, so labels follow the sorted codes and not the data
            // rows.
            const std::size_t level = members.size();
            std::string label = coded.texts[row];
            if (labels) {
                const std::string given = LabelText(*labels, level);
                // An empty label leaves the code's own text in place.
                if (!given.empty())
                    label = given;
            }
            grouped.labels.push_back(Padded(label));
            members.emplace_back();
        }
        // The keys are not changed during the loop, so the pointer stays valid and no string is
        // copied.
        previous = &coded.keys[row];
        grouped.groupOfRow[row] = static_cast<std::int32_t>(members.size() - 1);
        ++grouped.observations;
    }
    // Each level's values in row order.
    for (std::size_t row = 0; row < n; ++row)
        if (grouped.groupOfRow[row] != kRowLeftOut)
            members[static_cast<std::size_t>(grouped.groupOfRow[row])].push_back((*values)[row]);
    grouped.statistics.reserve((members.size() + 1) * orvan::kSummaryStatisticCount);
    for (const std::vector<double>& level : members)
        grouped.add(Summarise(level));
    // Includes values whose code is missing, so totalCount can be larger than observations and the
    // Total is not always the sum of the groups.
    std::vector<double> all;
    for (double x : *values)
        if (!records::isMissing(x))
            all.push_back(x);
    grouped.add(Summarise(all));
    grouped.totalCount = static_cast<int>(all.size());
    return grouped;
}

// Columns may differ in length and may be null: the longest sets the number of rows, and a shorter
// one simply adds nothing to the later rows.
GroupedStatistics GroupByRow(std::span<const std::vector<double>* const> columns)
{
    GroupedStatistics grouped;
    std::size_t n = 0;
    for (const std::vector<double>* column : columns)
        if (column)
            n = std::max(n, column->size());
    // A group for each of many rows: the lists take their room once.
    grouped.rowOfGroup.reserve(n);
    grouped.statistics.reserve((n + 1) * orvan::kSummaryStatisticCount);
    // Every present value in row order: each row's values are the last ones read.
    std::vector<double> all;
    all.reserve(n * columns.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t first = all.size();
        for (const std::vector<double>* column : columns)
            if (column && i < column->size() && !records::isMissing((*column)[i]))
                all.push_back((*column)[i]);
        // A row without values gets no group, and rowOfGroup keeps the link. If only rows 0 and 2
        // hold values, it becomes {0, 2} and group 1 stands for row 2.
        if (all.size() == first)
            continue;
        grouped.rowOfGroup.push_back(static_cast<std::int32_t>(i));
        // The span covers only what this row added. It is used up before the next row is read, so
        // later growth of the vector cannot leave it dangling.
        grouped.add(Summarise(std::span<const double>(all).subspan(first)));
    }
    grouped.add(Summarise(all));
    grouped.totalCount = static_cast<int>(all.size());
    grouped.observations = grouped.totalCount;
    return grouped;
}

void ComputeSubsetAnalysis(records::CProcDoc& record)
{
    // Cleared before the error check, so a record that already carries an error does not go on
    // showing groups from an earlier run.
    ClearGroups(record);
    if (record.errorMessageId != 0)
        return;
    if (record.rowsAtSetup <= 0) {
        record.errorMessageId = kErrNoRows;
        return;
    }
    const records::VariableEntry& labels = record.columnTable[kBLabels];
    // The labels column counts only when it has both an expression and data; otherwise the levels
    // are named by their codes.
    const bool labelled = !labels.expression.empty() && labels.hasData();
    FileGroups(record, GroupBySubset(record.columnTable[kBData], record.columnTable[kBCodes], labelled ? &labels : nullptr));
}

void ComputeRowwiseStatistics(records::CProcDoc& record)
{
    ClearGroups(record);
    const int p = std::clamp(record.columnCount, 0, kMaxRowwiseColumns);
    // Stored before the error checks, so the column count is set even when the computation stops
    // early.
    record.paneResults[kResultColumns] = p;
    if (record.errorMessageId != 0)
        return;
    if (record.rowsAtSetup <= 0) {
        record.errorMessageId = kErrNoRows;
        return;
    }
    std::vector<const std::vector<double>*> columns;
    // An entry without numbers gives a null pointer, which keeps its place here and is skipped by
    // GroupByRow.
    for (int c = 0; c < p; ++c)
        columns.push_back(record.columnTable[static_cast<std::size_t>(c)].numbers());
    FileGroups(record, GroupByRow(columns));
}

bool IsRowwise(const records::CProcDoc& record) { return record.procCode == kRowwiseProcCode; }

int GroupCount(const records::CProcDoc& record) { return static_cast<int>(GroupsInBlock(StatisticsBlock(record))); }

orvan::StatisticResults GroupStatistics(const records::CProcDoc& record, int g)
{
    return g < 0 ? Missing() : GroupInBlock(StatisticsBlock(record), static_cast<std::size_t>(g));
}

int GroupRow(const records::CProcDoc& record, int g)
{
    if (!IsRowwise(record))
        return g;
    const std::vector<std::int32_t>* rows = record.variableTable[kARowOfGroup].flags();
    // Falls back to g itself when no row list is filed or g lies outside it, as it does for the
    // Total.
    return rows && g >= 0 && static_cast<std::size_t>(g) < rows->size() ? (*rows)[static_cast<std::size_t>(g)] : g;
}

std::string GroupLabel(const records::CProcDoc& record, int g)
{
    // Data rows are counted from 0 inside and shown from 1, so row 2 reads "3". Unlike the other
    // labels, this text is not filled to a fixed width.
    if (IsRowwise(record))
        return std::to_string(GroupRow(record, g) + 1);
    const std::string* labels = record.variableTable[kALabels].characters();
    const auto at = static_cast<std::size_t>(std::max(g, 0)) * kLabelWidth;
    // Only groups have labels filed, so g = GroupCount, the Total, gives blanks. A negative g
    // reads the first label.
    return labels && at + kLabelWidth <= labels->size() ? labels->substr(at, kLabelWidth) : std::string(kLabelWidth, ' ');
}

// Returns the values of all groups in one list. Row-wise they come group by group; for Subset they
// come in data row order, so the groups are mixed and the group field must be used to tell them
// apart.
std::vector<GroupValue> GroupValues(const records::CProcDoc& record)
{
    std::vector<GroupValue> values;
    const int groups = GroupCount(record);
    const double total = GroupStatistics(record, groups)[orvan::kStatCount];
    // The Total's count is an upper bound for Subset, where values without a valid code are left
    // out. It is missing when nothing was filed, and must not be cast then.
    values.reserve(records::isMissing(total) ? 0 : static_cast<std::size_t>(total));
    if (IsRowwise(record)) {
        // The same limits as in ComputeRowwiseStatistics, so the values come from the columns that
        // were summarised.
        const int p = std::clamp(record.columnCount, 0, kMaxRowwiseColumns);
        for (int g = 0; g < groups; ++g) {
            const auto row = static_cast<std::size_t>(GroupRow(record, g));
            for (int c = 0; c < p; ++c) {
                const std::vector<double>* column = record.columnTable[static_cast<std::size_t>(c)].numbers();
                if (column && row < column->size() && !records::isMissing((*column)[row]))
                    values.push_back({g, (*column)[row], static_cast<int>(row)});
            }
        }
        return values;
    }
    const std::vector<double>* data = record.columnTable[kBData].numbers();
    const std::vector<std::int32_t>* levels = record.variableTable[kAGroupOfRow].flags();
    if (!data || !levels)
        return values;
    for (std::size_t row = 0; row < data->size() && row < levels->size(); ++row) {
        const std::int32_t g = (*levels)[row];
        // Rows marked as left out, or with a level outside the filed groups, are dropped here.
        if (g >= 0 && g < groups && !records::isMissing((*data)[row]))
            values.push_back({g, (*data)[row], static_cast<int>(row)});
    }
    return values;
}

} // namespace tervale
