/*
 * Builds life tables from data given by intervals and makes the panes that show them.
 * ComputeLifeIntervals analyses the record's input and moves the columns of the result into the
 * record's variable entries, or leaves an error id there. The panes go through IntervalTables,
 * which reads or copies these kept columns and repeats the analysis only where they do not fit the
 * recorded counts. The lower limits of the intervals are not kept but added up from the widths,
 * which is why rows are read in order or given their limit. Some texts also leave results in the
 * record that Life1Interpret puts into words, so a pane's text has to be made before its
 * interpretation.
 */
#include "modules/basic3/life_intervals_analysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "kit/graph_axes.h"
#include "kit/large_block.h"
#include "modules/basic3/life_panes.h"
#include "modules/basic3/life_times_analysis.h"
#include "modules/basic3/tervale_interpret.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "records/analysis_record.h"
#include "records/life_tables_layout.h"
#include "records/pane_view.h"
#include "resources/MARLOCK/marlock_ids.h"

namespace tervale {
namespace {

namespace ids = resource_ids::marlock;

namespace mf = modframework;
using namespace records::life_tables;

// Marks an estimate that does not exist in the kept columns. It must equal what OrMissing writes,
// because keptEstimate turns it back into an empty optional.
constexpr double kIntervalsNA = -32768.0;

// The column entries of the record's two lists: failures in the first half, censored after.
std::vector<std::span<const double>> ListColumns(const records::CProcDoc& record, int first, int count)
{
    // The spans look into the record's own vectors, so the record's data must stay in place while
    // they are used. An entry without numbers gives an empty span, in which no row counts as
    // present.
    std::vector<std::span<const double>> columns;
    for (int k = first; k < first + count; ++k) {
        const std::vector<double>* values = record.columnTable[static_cast<std::size_t>(k)].numbers();
        columns.push_back(values ? std::span<const double>(*values) : std::span<const double>());
    }
    return columns;
}

std::string Interval(const ActuarialRow& row)
{
    // A lower limit of 10 and a width of 5 give "10-15". Cutting at 15 characters and padding to
    // 16 keeps at least one blank before the next column.
    return Padded((mf::FormatNumber(row.lower, 16) + "-" + mf::FormatNumber(row.lower + row.width, 16)).substr(0, 15),
                  16);
}

// An estimate that does not exist becomes an empty text, which Padded then fills with blanks, so
// the columns after it stay aligned.
std::string Optional(const std::optional<double>& value, int width, int decimals)
{
    return value ? FixedTrimmed(*value, width, decimals) : std::string();
}

} // namespace

// Checks the input from its shape to its contents; the first check that fails sets the error and
// returns without any group. Tables are computed only after the last check. The columns are paired
// by index: withdrawn[i] belongs to failures[i], so both lists must have the same length.
LifeIntervalsResult AnalyseLifeIntervals(std::span<const double> widths,
                                         const std::vector<std::span<const double>>& failures,
                                         const std::vector<std::span<const double>>& withdrawn,
                                         const std::vector<std::string>& labels)
{
    LifeIntervalsResult result;
    const std::size_t g = failures.size();
    if (g < 1 || withdrawn.size() != g) {
        result.error = kErrInvalidData;
        return result;
    }
    // The table ends at the first row with a value missing; nothing may follow it.
    std::vector<std::span<const double>> columns = {widths};
    // The widths are column 0 and the counts follow, which lets the check of whole numbers below
    // start at column 1.
    columns.insert(columns.end(), failures.begin(), failures.end());
    columns.insert(columns.end(), withdrawn.begin(), withdrawn.end());
    // A column that ends early counts as missing from there on, so columns of different lengths
    // need no separate handling.
    const auto present = [](std::span<const double> column, std::size_t row) {
        return row < column.size() && !Missing(column[row]);
    };
    std::size_t k = 0;
    // The widths column is in the list from the start, so the condition is tested on at least one
    // column and the loop ends at the latest where that column ends.
    while (std::all_of(columns.begin(), columns.end(), [&](auto column) { return present(column, k); }))
        ++k;
    // Missing cells after the last complete row are accepted. If rows 0 to 2 are complete and one
    // column has a value again in row 4, the sheet is refused, since the gap could not be told
    // from a forgotten entry.
    for (const auto& column : columns)
        for (std::size_t row = k; row < column.size(); ++row)
            if (!Missing(column[row])) {
                result.error = kErrMissingInside;
                return result;
            }
    // A table needs two complete intervals or more.
    if (k < 2) {
        result.error = kErrNotEnoughData;
        return result;
    }
    // Zero is a valid count, but a width must be greater than zero. NaN fails both comparisons and
    // is refused.
    const auto whole = [](double v) { return v >= 0 && v == std::floor(v); };
    for (std::size_t row = 0; row < k; ++row) {
        bool valid = widths[row] > 0;
        for (std::size_t c = 1; c < columns.size(); ++c)
            valid = valid && whole(columns[c][row]);
        if (!valid) {
            result.error = kErrInvalidData;
            return result;
        }
    }
    // The record keeps counts and their totals as 32-bit whole numbers: every count is summed
    // here in a wider type, and a sheet whose counts add up past them is refused.
    constexpr double kMostItems = std::numeric_limits<std::int32_t>::max();
    std::vector<std::int64_t> failed(g, 0), left(g, 0);
    std::int64_t items = 0;
    for (std::size_t group = 0; group < g; ++group)
        for (std::size_t row = 0; row < k; ++row) {
            // The comparison is made in double before the casts, so a value too large is refused
            // without being converted. The running sum covers all groups: with 2,000,000,000 items
            // so far, a further 200,000,000 passes the limit of 2,147,483,647 even though each
            // number alone would fit.
            const double f = failures[group][row];
            const double w = withdrawn[group][row];
            if (f > kMostItems || w > kMostItems || static_cast<double>(items) + f + w > kMostItems) {
                result.error = kErrCountsTooLarge;
                return result;
            }
            failed[group] += static_cast<std::int64_t>(f);
            left[group] += static_cast<std::int64_t>(w);
            items += static_cast<std::int64_t>(f) + static_cast<std::int64_t>(w);
        }
    result.intervals = static_cast<int>(k);
    for (std::size_t group = 0; group < g; ++group) {
        LifeIntervalsGroup entry;
        // With two labels for three groups, the third is called "Group 3".
        entry.label = group < labels.size() ? labels[group] : "Group " + std::to_string(group + 1);
        entry.table = ComputeActuarialTable(widths.first(k), failures[group].first(k), withdrawn[group].first(k));
        entry.failures = static_cast<int>(failed[group]);
        entry.withdrawn = static_cast<int>(left[group]);
        result.groups.push_back(std::move(entry));
    }
    return result;
}

// Takes the input from the record: the widths, the two lists of columns and the optional labels.
// The number of columns must be even and at least 2, because its first half holds the failures and
// its second half the censored counts of the same groups.
LifeIntervalsResult AnalyseLifeIntervals(const records::CProcDoc& record)
{
    const int listed = record.columnCount;
    if (listed < 2 || listed % 2 != 0) {
        LifeIntervalsResult result;
        result.error = kErrInvalidData;
        return result;
    }
    const int g = listed / 2;
    const records::VariableEntry& widths = record.variableTable[kAWidths];
    const records::VariableEntry& labels = record.variableTable[kAGroupLabels];
    std::vector<std::string> names;
    if (!labels.expression.empty()) {
        // Text labels lie in one string in cells of equal width: with width 8, the label of row 2
        // starts at character 16. A cell that the string does not fill is not read, and its group
        // gets the default name.
        const std::size_t width = labels.width > 0 ? static_cast<std::size_t>(labels.width) : 0;
        if (const std::string* text = labels.characters(); text && width > 0)
            for (std::size_t row = 0; row < static_cast<std::size_t>(g) && (row + 1) * width <= text->size(); ++row)
                names.push_back(text->substr(row * width, std::min<std::size_t>(width, kLabelWidth)));
        else if (const std::vector<double>* numbers = labels.numbers())
            for (std::size_t row = 0; row < static_cast<std::size_t>(g) && row < numbers->size(); ++row)
                names.push_back(mf::FormatNumber((*numbers)[row], kLabelWidth));
    }
    // A named empty vector, so that both arms of the conditional are existing vectors and the span
    // made from the result does not refer to a temporary.
    const std::vector<double> none;
    return AnalyseLifeIntervals(widths.numbers() ? *widths.numbers() : none, ListColumns(record, 0, g),
                                ListColumns(record, g, g), names);
}

namespace {

// What the computation keeps in the record besides its words: the counts, the numbers at risk,
// the groups' labels and totals and the six estimates of every group and interval.
constexpr int kKeptIntervalEntries[] = {kAFailures,         kAWithdrawn,        kAAtRisk,
                                        kALabels,           kATotals,           kAGroupNames,
                                        kAGroupNameLengths, kAIntervalSurvival, kAIntervalSurvival + 1,
                                        kAHazard,           kAHazard + 1,       kADensity,
                                        kADensity + 1};
// The six estimates lie in consecutive entries from kAIntervalSurvival on. ComputeLifeIntervals
// writes them and keptIntervalColumns reads them by offset, so the order survival, hazard,
// density, each followed by its error, must be the same everywhere.
constexpr std::size_t kEstimates = 6;

// The kept values as the computation makes them, group after group, interval after interval;
// the widths only where a pane keeps a copy of its own.
struct IntervalStore {
    // The totals hold the failures of all groups first and then the withdrawn: with two groups,
    // totals[1] is the second group's failures and totals[3] its withdrawn items.
    std::vector<std::int32_t> failed, withdrawn, totals;
    std::vector<double> atRisk;
    std::array<std::vector<double>, kEstimates> estimates; // S, SE(S), h, SE(h), f, SE(f)
    // All labels in one string, each as Label formats it; names holds them as they were given.
    std::string labels;
    std::vector<std::string> names;
    std::vector<double> widths;
};

// Appends the rows group by group, which produces the order that IntervalColumns::row relies on.
// The widths are left empty for a caller that needs them, and the number entering an interval is
// not stored because LifeIntervalsOf can sum it again.
IntervalStore intervalStoreOf(const LifeIntervalsResult& result)
{
    IntervalStore s;
    const std::size_t g = result.groups.size();
    s.totals.resize(2 * g);
    for (std::size_t k = 0; k < g; ++k) {
        const LifeIntervalsGroup& group = result.groups[k];
        s.labels += Label(group.label);
        s.names.push_back(group.label);
        s.totals[k] = group.failures;
        s.totals[g + k] = group.withdrawn;
        for (const ActuarialRow& row : group.table) {
            s.failed.push_back(static_cast<std::int32_t>(row.failures));
            s.withdrawn.push_back(static_cast<std::int32_t>(row.withdrawn));
            s.atRisk.push_back(row.atRisk);
            const std::optional<double> values[] = {row.survival,    row.survivalError, row.hazard,
                                                    row.hazardError, row.density,       row.densityError};
            // Estimates that do not exist are stored as the missing mark, so the columns stay full
            // and an index reaches the same interval in each of them.
            for (std::size_t f = 0; f < kEstimates; ++f)
                s.estimates[f].push_back(OrMissing(values[f]));
        }
    }
    return s;
}

std::optional<double> keptEstimate(double v)
{
    return v == kIntervalsNA ? std::optional<double>() : std::optional<double>(v);
}

// The kept tables read where they are kept: group g's interval j at g * intervals + j.
struct IntervalColumns {
    std::size_t intervals = 0;
    std::vector<std::string> labels;
    // The spans own nothing: they look into the record or into an IntervalStore, which must
    // outlive them unchanged. Only the labels are copies.
    std::span<const double> widths;
    std::span<const std::int32_t> failed, withdrawn, totals;
    std::span<const double> atRisk;
    std::array<std::span<const double>, kEstimates> estimates;

    std::size_t groups() const { return labels.size(); }
    // Interval j of group g, with the lower limit the widths before it add up to (the items
    // entering it are not kept).
    ActuarialRow row(std::size_t g, std::size_t j, double lower) const
    {
        // With 4 intervals per group, interval 2 of group 1 is at 1 * 4 + 2 = 6. The widths are
        // indexed by j alone, because all groups share them.
        const std::size_t at = g * intervals + j;
        ActuarialRow r;
        r.lower = lower;
        r.width = widths[j];
        r.failures = failed[at];
        r.withdrawn = withdrawn[at];
        r.atRisk = atRisk[at];
        r.survival = keptEstimate(estimates[0][at]);
        r.survivalError = keptEstimate(estimates[1][at]);
        r.hazard = keptEstimate(estimates[2][at]);
        r.hazardError = keptEstimate(estimates[3][at]);
        r.density = keptEstimate(estimates[4][at]);
        r.densityError = keptEstimate(estimates[5][at]);
        return r;
    }
    // Group g's intervals one after another, as a table's rows: row(j) for j = 0, 1, ...
    auto rows(std::size_t g) const
    {
        // The returned function carries the lower limit along from call to call, so it must be
        // called once for each j, in order from 0. Widths 5, 5 and 10 give the lower limits 0, 5
        // and 10. Another pass over the group needs a new function from rows().
        return [this, g, lower = 0.0](std::size_t j) mutable {
            ActuarialRow r = row(g, j, lower);
            lower += r.width;
            return r;
        };
    }
};

// Makes the view only if each column has the length the counts call for, so that row() can index
// without checks. Three intervals and two groups need 6 values in each table column and 4 totals;
// anything else gives nothing, and the caller falls back on a new analysis.
std::optional<IntervalColumns> intervalColumnsOf(std::size_t k, std::span<const double> widths,
                                                 std::span<const std::int32_t> failed,
                                                 std::span<const std::int32_t> withdrawn,
                                                 std::span<const std::int32_t> totals, std::span<const double> atRisk,
                                                 const std::array<std::span<const double>, kEstimates>& estimates,
                                                 std::vector<std::string> labels)
{
    const std::size_t n = k * labels.size();
    bool whole = k > 0 && !labels.empty() && widths.size() >= k && failed.size() == n && withdrawn.size() == n &&
                 totals.size() == 2 * labels.size() && atRisk.size() == n;
    for (const std::span<const double>& values : estimates)
        whole = whole && values.size() == n;
    if (!whole)
        return std::nullopt;
    IntervalColumns c;
    c.intervals = k;
    c.labels = std::move(labels);
    // The widths are the user's input column and may go on past the last complete row, so they are
    // cut to k, while the computed columns had to match exactly.
    c.widths = widths.first(k);
    c.failed = failed;
    c.withdrawn = withdrawn;
    c.totals = totals;
    c.atRisk = atRisk;
    c.estimates = estimates;
    return c;
}

// The tables the computation kept in the record, or nothing where the record keeps none of the
// shape of its counts of intervals and groups.
std::optional<IntervalColumns> keptIntervalColumns(const records::CProcDoc& record)
{
    const int intervals = record.optionBlock1[kOptIntervalCount];
    const int groups = record.optionBlock1[kOptGroupCount];
    // After an error, or before counts have been recorded, there are no tables to look for.
    if (record.errorMessageId != 0 || intervals < 1 || groups < 1)
        return std::nullopt;
    std::optional<std::vector<std::string>> labels = KeptGroupNames(record, static_cast<std::size_t>(groups));
    if (!labels)
        return std::nullopt;
    const auto& e = record.variableTable;
    std::array<std::span<const double>, kEstimates> estimates;
    for (std::size_t f = 0; f < kEstimates; ++f)
        estimates[f] = KeptNumbers(e[static_cast<std::size_t>(kAIntervalSurvival) + f]);
    return intervalColumnsOf(static_cast<std::size_t>(intervals), KeptNumbers(e[kAWidths]),
                             KeptFlags(e[kAFailures]), KeptFlags(e[kAWithdrawn]),
                             KeptFlags(e[kATotals]), KeptNumbers(e[kAAtRisk]), estimates,
                             std::move(*labels));
}

// What the panes show: the tables as the computation kept them, read in the record or, for a
// pane that keeps them, copied; analysed afresh where the record keeps none.
class IntervalTables {
public:
    // With copy false the columns may refer to the record, so the object should be used only while
    // the record's data stays as it is. With copy true it holds its own data and can be kept for
    // longer.
    IntervalTables(const records::CProcDoc& record, bool copy)
    {
        if (std::optional<IntervalColumns> kept = keptIntervalColumns(record)) {
            if (!copy) {
                columns_ = std::move(*kept);
                return;
            }
            // Each column is copied before viewStore points the spans at the copies. A later
            // computation may then free or replace the record's entries without touching this
            // object.
            const IntervalColumns& c = *kept;
            store_.widths.assign(c.widths.begin(), c.widths.end());
            store_.failed.assign(c.failed.begin(), c.failed.end());
            store_.withdrawn.assign(c.withdrawn.begin(), c.withdrawn.end());
            store_.totals.assign(c.totals.begin(), c.totals.end());
            store_.atRisk.assign(c.atRisk.begin(), c.atRisk.end());
            for (std::size_t f = 0; f < kEstimates; ++f)
                store_.estimates[f].assign(c.estimates[f].begin(), c.estimates[f].end());
            store_.names = c.labels;
            viewStore(c.intervals);
        } else if (record.errorMessageId == 0) {
            // An analysis that fails leaves columns_ empty, with no groups and no intervals, so
            // loops over the groups simply do nothing.
            const LifeIntervalsResult result = AnalyseLifeIntervals(record);
            if (result.error != 0)
                return;
            store_ = intervalStoreOf(result);
            // The result's store comes without widths, so they are taken from the input here;
            // viewStore would find the shape incomplete otherwise.
            const std::span<const double> widths = KeptNumbers(record.variableTable[kAWidths]);
            store_.widths.assign(widths.begin(), widths.end());
            viewStore(static_cast<std::size_t>(result.intervals));
        }
    }
    // A copied object would have spans that still point into the store of the first one. Declaring
    // these also rules out an implicit move.
    IntervalTables(const IntervalTables&) = delete;
    IntervalTables& operator=(const IntervalTables&) = delete;

    const IntervalColumns& operator*() const { return columns_; }
    const IntervalColumns* operator->() const { return &columns_; }

private:
    // Points columns_ at store_. It has to run after the store is completely filled, since a
    // vector that grows later could leave the spans dangling.
    void viewStore(std::size_t k)
    {
        std::array<std::span<const double>, kEstimates> estimates;
        for (std::size_t f = 0; f < kEstimates; ++f)
            estimates[f] = store_.estimates[f];
        if (std::optional<IntervalColumns> own =
                intervalColumnsOf(k, store_.widths, store_.failed, store_.withdrawn, store_.totals, store_.atRisk,
                                  estimates, store_.names))
            columns_ = std::move(*own);
    }

    IntervalStore store_;
    IntervalColumns columns_;
};

// The curve of kind `kind` through a group's k intervals, row(j) the j-th of them in order, as
// LifeIntervalsCurve draws it.
template <class Row> IntervalCurve intervalCurveOf(std::size_t k, Row row, int kind)
{
    // Kinds 0 to 4 are survival, log survival, cumulative hazard, density and hazard. The first
    // four are drawn as steps, two points at equal height for each interval; the row function is
    // called in order from 0, as IntervalColumns::rows requires.
    IntervalCurve curve;
    curve.x.reserve(2 * k);
    curve.y.reserve(2 * k);
    // Kept outside the loop because two kinds build on the value before: the log survival where S
    // is 0 or missing, and the cumulative hazard, which is a running sum.
    double y = 0;
    double previousHazard = 0;
    for (std::size_t j = 0; j < k; ++j) {
        const ActuarialRow r = row(j);
        const double from = r.lower;
        const double to = r.lower + r.width;
        switch (kind) {
        case 0: y = OrMissing(r.survival); break;
        case 1:
            // Over intervals where S is 0 the curve keeps its last value.
            if (r.survival && *r.survival > 0)
                y = std::log(*r.survival);
            break;
        // Widths of 5 with hazards 0.1 and 0.2 give the heights 0.5 and 1.5. An interval without a
        // hazard adds nothing, so the curve stays level there.
        case 2: y += r.width * r.hazard.value_or(0); break;
        case 3: y = OrMissing(r.density); break;
        default: {
            // The hazard is drawn as sloping lines that start at height 0: hazards 0.1 and 0.3
            // over widths of 5 give (0, 0) to (5, 0.1) and (5, 0.1) to (10, 0.3). The continue
            // goes on with the next interval and so skips the step added below the switch.
            const double h = OrMissing(r.hazard);
            curve.x.insert(curve.x.end(), {from, to});
            curve.y.insert(curve.y.end(), {previousHazard, h});
            previousHazard = h;
            continue;
        }
        }
        curve.x.insert(curve.x.end(), {from, to});
        curve.y.insert(curve.y.end(), {y, y});
    }
    return curve;
}

} // namespace

// Gives the full result without a second computation where the record keeps its tables, and
// analyses the input otherwise. The caller gets rows of its own, independent of the record.
LifeIntervalsResult LifeIntervalsOf(const records::CProcDoc& record)
{
    const std::optional<IntervalColumns> kept = keptIntervalColumns(record);
    if (!kept)
        return AnalyseLifeIntervals(record);
    const IntervalColumns& c = *kept;
    LifeIntervalsResult result;
    result.intervals = static_cast<int>(c.intervals);
    for (std::size_t g = 0; g < c.groups(); ++g) {
        LifeIntervalsGroup& group = result.groups.emplace_back();
        group.label = c.labels[g];
        group.failures = c.totals[g];
        group.withdrawn = c.totals[c.groups() + g];
        // One reader for each group, used in order, so that the lower limits start again from 0.
        auto row = c.rows(g);
        for (std::size_t j = 0; j < c.intervals; ++j)
            group.table.push_back(row(j));
        // As the table was computed: the items entering summed from the last interval.
        double entering = 0;
        // Counts of 3, 2 and 4 items in three intervals give 9, 6 and 4 entering. The decrement
        // sits in the condition because j is unsigned and could not go below 0.
        for (std::size_t j = c.intervals; j-- > 0;) {
            entering += group.table[j].failures + group.table[j].withdrawn;
            group.table[j].entering = entering;
        }
    }
    return result;
}

// Leaves the record in one of two states: an error id and no kept tables, or no error and tables
// that match the recorded counts of intervals and groups.
void ComputeLifeIntervals(records::CProcDoc& record)
{
    record.errorMessageId = 0;
    // Freed before the analysis, so that one that fails leaves no tables of earlier data behind.
    for (const int entry : kKeptIntervalEntries)
        record.variableTable[static_cast<std::size_t>(entry)].freeData();
    const LifeIntervalsResult result = AnalyseLifeIntervals(record);
    if (result.error != 0) {
        record.errorMessageId = result.error;
        return;
    }
    const auto g = static_cast<int>(result.groups.size());
    // The counts and the columns have to change together: keptIntervalColumns compares the lengths
    // of the columns with these two numbers.
    record.optionBlock1[kOptIntervalCount] = result.intervals;
    record.optionBlock1[kOptGroupCount] = g;
    // Only a single group's plots show limits: survival, density and hazard.
    record.graphicalOptionsMask = g < 2 ? 25 : 0;
    // The columns are moved into the record, not copied, and kept is spent afterwards except for
    // its names, which are stored last.
    IntervalStore kept = intervalStoreOf(result);
    auto& entries = record.variableTable;
    entries[kAFailures].data = std::move(kept.failed);
    entries[kAWithdrawn].data = std::move(kept.withdrawn);
    entries[kAAtRisk].data = std::move(kept.atRisk);
    entries[kALabels].data = std::move(kept.labels);
    entries[kATotals].data = std::move(kept.totals);
    for (std::size_t f = 0; f < kEstimates; ++f)
        entries[static_cast<std::size_t>(kAIntervalSurvival) + f].data = std::move(kept.estimates[f]);
    KeepGroupNames(record, kept.names);
}

namespace {

// The nominal width of a row's line: interval, failures, withdrawn, at risk, three estimates.
constexpr std::size_t kIntervalRowWidth = 16 + 12 + 12 + 11 + 3 * 13;

// Each interval's estimates and their standard errors on two lines, a blank line between
// intervals, written from the kept tables when shown.
class IntervalsListing final : public LifeTableListing {
public:
    IntervalsListing(std::string head, std::vector<Table> tables, std::unique_ptr<const IntervalTables> kept)
        : LifeTableListing(std::move(head), std::move(tables), kIntervalRowWidth), kept_(std::move(kept))
    {
        // Each interval's lower limit, the widths before it added up as the table adds them.
        if (kept_) {
            // Computed once in advance because a line is asked for by its number, without a
            // promise that the lines before it were written. The pointer is null for a listing
            // that shows just an error text and has no tables.
            double lower = 0;
            for (const double width : (*kept_)->widths) {
                lowers_.push_back(lower);
                lower += width;
            }
        }
    }

protected:
    void appendRowLine(std::size_t table, std::size_t line, std::string& out) const override
    {
        const std::size_t j = line / 3;
        const ActuarialRow row = (*kept_)->row(table, j, lowers_[j]);
        if (line % 3 == 0) {
            out.append(Interval(row))
                .append(Whole("%-12d", static_cast<int>(row.failures)))
                .append(Whole("%-12d", static_cast<int>(row.withdrawn)))
                .append(Padded(FixedTrimmed(row.atRisk, 11, 1), 11))
                .append(Padded(Optional(row.survival, 13, 6), 13))
                .append(Padded(Optional(row.hazard, 13, 6), 13))
                .append(Padded(Optional(row.density, 13, 6), 13));
        } else if (line % 3 == 1) {
            const auto error = [](const std::optional<double>& value) {
                return value ? "(" + FixedTrimmed(*value, 11, 6) + ")" : std::string();
            };
            // The first four columns take 16 + 12 + 12 + 11 = 51 characters. Starting at 50 puts
            // the opening bracket one place to the left, so that the digits of an error stand
            // below those of its estimate.
            out.append(50, ' ')
                .append(Padded(error(row.survivalError), 13))
                .append(Padded(error(row.hazardError), 13))
                .append(error(row.densityError));
        }
    }

private:
    // Owned by the listing, so that its lines can still be written after the function that made it
    // has returned.
    std::unique_ptr<const IntervalTables> kept_;
    // One set of limits is enough for all tables, as the groups have the same intervals.
    std::vector<double> lowers_;
};

} // namespace

// Composes the head and the titles of the tables at once, but leaves the interval rows to the
// listing, which writes them when they are asked for. With an error in the record, the listing has
// the head and the error text alone.
std::shared_ptr<LifeTableListing> LifeIntervalsSummaryLines(records::CProcDoc& record)
{
    const int listed = record.columnCount;
    const int g = listed / 2;
    std::string text = mf::LoadResString(kIntervalsProcCode + kSummaryItem) + "\r\n\r\n";
    text += "Interval Widths: " + record.variableTable[kAWidths].expression + "\r\n";
    if (g > 1)
        text += "Number of groups = " + std::to_string(g) + "\r\n";
    // A single group's column goes on the same line as its title; several are indented below it,
    // one to a line. The parameter first is 0 for the failures and g for the censored columns.
    const auto list = [&](const char* title, int first) {
        std::string lines = title;
        if (g == 1)
            return lines + record.columnTable[static_cast<std::size_t>(first)].expression + "\r\n";
        lines += "\r\n";
        for (int k = first; k < first + g; ++k)
            lines += "     " + record.columnTable[static_cast<std::size_t>(k)].expression + "\r\n";
        return lines;
    };
    if (g > 0)
        text += list("Number of Failures: ", 0) + list("Number Censored: ", g);
    if (!record.variableTable[kAGroupLabels].expression.empty())
        text += "Groups Labels: " + record.variableTable[kAGroupLabels].expression + "\r\n";
    text += "\r\n";
    if (record.errorMessageId != 0)
        return std::make_shared<IntervalsListing>(text + LifeErrorText(record.errorMessageId) + "\r\n",
                                                  std::vector<LifeTableListing::Table>{}, nullptr);

    // A copy, because the listing goes on reading the tables after this call, when the record may
    // have been computed again.
    auto kept = std::make_unique<const IntervalTables>(record, true);
    const IntervalColumns& c = **kept;
    const std::string rule(86, '-');
    std::vector<LifeTableListing::Table> tables;
    int items = 0;
    for (std::size_t group = 0; group < c.groups(); ++group) {
        const int failures = c.totals[group];
        const int withdrawn = c.totals[c.groups() + group];
        // The items entering the first interval.
        items += failures + withdrawn;
        LifeTableListing::Table& t = tables.emplace_back();
        std::string title = "Life Table";
        if (c.groups() > 1)
            title += mf::LoadResString(ids::kJoinFor) + Label(c.labels[group]);
        t.above = {std::move(title), "                Number of   Number      Number     Cumulative",
                   "Interval        Failures    Withdrawn   at Risk    Survival     Hazard       Density", rule};
        // The last interval needs no blank line after it: 5 intervals take 3 * 5 - 1 = 14 lines.
        t.rowLines = 3 * c.intervals - 1;
        t.below = {rule, "Total           " + Whole("%-12d", failures) + Whole("%-12d", withdrawn), ""};
    }
    // Life1Interpret puts this total into its sentence on the table. It is reached only when the
    // record has no error.
    record.paneResults[kResultTotalItems] = items;
    return std::make_shared<IntervalsListing>(std::move(text), std::move(tables), std::move(kept));
}

// Writes out the whole listing at once, for uses that need the summary as one string.
std::string LifeIntervalsSummaryText(records::CProcDoc& record)
{
    return LifeIntervalsSummaryLines(record)->text();
}

int LifeIntervalsSummaryPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !view)
        return 0;
    return StoreLifeListing(view, slot, item, LifeIntervalsSummaryLines(*record));
}

std::string LifeIntervalsPercentilesText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return PercentileTables(record, {}, {});
    // Read in place without a copy, as the tables are needed only until this function returns.
    const IntervalTables tables(record, false);
    const IntervalColumns& c = *tables;
    std::vector<std::string> headings;
    for (const std::string& label : c.labels)
        headings.push_back(Label(label));
    // Each percentile gets a new reader from rows(g), so its search begins at the first interval
    // with a lower limit of 0.
    return PercentileTables(record, headings,
                            [&](std::size_t g, double p) { return ActuarialPercentile(c.intervals, c.rows(g), p); });
}

std::string LifeIntervalsComparisonText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError) + "\r\n";
    const IntervalTables tables(record, false);
    const IntervalColumns& c = *tables;
    std::vector<GroupCounts> counts;
    // The total of a group is its failures plus its withdrawn items; the failures then follow on
    // their own.
    for (std::size_t g = 0; g < c.groups(); ++g)
        counts.push_back({c.labels[g], c.totals[g] + c.totals[c.groups() + g], c.totals[g]});
    return GroupCountsTable(counts);
}

IntervalCurve LifeIntervalsCurve(const std::vector<ActuarialRow>& table, int kind)
{
    // The rows of the table already carry their limits, so this form can be drawn without the kept
    // columns, by the same code as the pane.
    return intervalCurveOf(
        table.size(), [&](std::size_t j) { return table[j]; }, kind);
}

// Collects the curves and limits first, because the vertical scale must cover all of them, and
// only then sets that scale and draws. Returns 1 even when the graph could not be begun.
int LifeIntervalsPlotPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !BeginLifeGraph(view, slot, item, *record))
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // The plots are consecutive items from kSurvivalItem on; the clamp keeps the kind within the
    // five titles below.
    const int kind = std::clamp(item - kSurvivalItem, 0, 4);
    const IntervalTables tables(*record, false);
    const IntervalColumns& c = *tables;
    const std::size_t drawn = std::min<std::size_t>(c.groups(), kMaxDrawnGroups);
    // The time axis runs from 0 to the end of the last interval, the sum of the widths: 5, 5 and
    // 10 end at 20.
    double span = 0;
    if (c.groups() > 0)
        for (const double width : c.widths)
            span += width;
    g.SetAxisScale(1, 0.0, span, 'N');

    std::vector<IntervalCurve> curves;
    double low = 0.0;
    double high = kind == 0 ? 1.0 : 0.0;
    // Missing values are left out here, as their mark of -32768 would stretch the axis far below
    // the curve.
    const auto widen = [&](double y) {
        if (!Missing(y)) {
            low = std::min(low, y);
            high = std::max(high, y);
        }
    };
    // Each group's steps, their points straight from the kept tables.
    for (std::size_t k = 0; k < drawn; ++k) {
        curves.push_back(intervalCurveOf(c.intervals, c.rows(k), kind));
        for (double y : curves.back().y)
            widen(y);
    }
    // A single group's limits of survival, density or hazard, interval by interval.
    std::vector<std::array<double, 4>> band; // from, to, lower, upper
    const bool limitsOffered = kind == 0 || kind == 3 || kind == 4;
    // The item minus 3 selects the plot's own switch for its limits, the same place that
    // Life1Interpret reads for the section.
    if (limitsOffered && drawn == 1 && record->optionBlock1[static_cast<std::size_t>(item - 3)] != 0) {
        // The level is a percentage and the limits are two-sided: 95 gives 1 - 0.05 / 2 = 0.975,
        // for which z is about 1.96.
        const double z = mf::InverseNormal(1 - (1 - record->optionValue(kValueLevel) / 100) / 2);
        auto rows = c.rows(0);
        for (std::size_t j = 0; j < c.intervals; ++j) {
            // The row is read before an interval can be skipped, so the running lower limit still
            // moves on past intervals without an estimate.
            const ActuarialRow row = rows(j);
            const std::optional<double> value = kind == 0 ? row.survival : kind == 3 ? row.density : row.hazard;
            const std::optional<double> error =
                kind == 0 ? row.survivalError : kind == 3 ? row.densityError : row.hazardError;
            if (!value || !error)
                continue;
            // Limits below 0 are cut to 0, and a survival limit above 1 is cut to 1. A survival of
            // 0.95 with error 0.04 at 95 % gives 0.8716 to 1.0284, drawn as 0.8716 to 1.
            const double lower = std::max(*value - z * *error, 0.0);
            const double upper = kind == 0 ? std::min(*value + z * *error, 1.0) : *value + z * *error;
            band.push_back({row.lower, row.lower + row.width, lower, upper});
            widen(lower);
            widen(upper);
        }
    }
    if (kind == 0)
        high = 1.0;
    // If all values are equal to low, the range would be empty, so the axis is given a length of
    // 1.
    g.SetAxisScale(2, low, high > low ? high : low + 1.0, 'N');
    static constexpr const char* kTitles[] = {"survival probability", "log survival probability", "cumulative hazard",
                                              "death density", "hazard"};
    static constexpr const char* kGraphTitles[] = {"Estimated Survival Function", "Estimated Log Survival Function",
                                                   "Estimated Cumulative Hazard Function",
                                                   "Estimated Death Density Function", "Estimated Hazard Function"};
    g.xAxisTitle = "time to failure";
    g.yAxisTitle = kTitles[kind];
    g.graphTitle = kGraphTitles[kind];
    TickBothAxes(g);
    std::vector<LifeCurve> drawnCurves;
    std::vector<std::string> labels;
    for (std::size_t k = 0; k < drawn; ++k) {
        // The points can be moved out now, since the range of the axis has already been taken from
        // them.
        drawnCurves.push_back({std::move(curves[k].x), std::move(curves[k].y)});
        labels.push_back(c.labels[k]);
    }
    AddLifeCurves(g, band, drawnCurves, std::string(), labels);
    FinishLifeGraph(view, slot, item, *record);
    return 1;
}

// Puts an item's results into words, with the item number as section. The figures come from the
// record, where the making of the pane's text left them. A section without a description gives an
// empty string.
std::string Life1Interpret(const records::CProcDoc& record, int section)
{
    const auto& doubles = record.paneResultDoubles;
    const bool single = record.optionBlock1[kOptGroupCount] == 1;
    // Chooses the wording by whether there is a single group and whether its limits are switched
    // on, so that the paragraph agrees with what the plot shows.
    const auto limits = [&](int first, int second) {
        return LimitsParagraph(first, second, single, record.optionBlock1[static_cast<std::size_t>(section - 3)] != 0,
                               record.optionValue(kValueLevel));
    };
    std::string text = "   ";
    switch (section) {
    case kSummaryItem:
        text += Sentences({FillSentence(ids::kIntervalsTableSentence, {record.optionBlock1[kOptIntervalCount],
                                                                       record.paneResults[kResultTotalItems]}),
                           Sentence(ids::kIntervalsColumnsSentence), Sentence(ids::kCumulativeSurvivalSentence),
                           Sentence(ids::kHazardColumnSentence), Sentence(ids::kDensityColumnSentence),
                           Sentence(ids::kStandardErrorsSentence)});
        break;
    case kPercentilesItem:
        // Describes one percentile as an example, with the percentage and estimate stored in the
        // record's pane results.
        text += PercentileParagraph(doubles[kResultFirstPercent], doubles[kResultFirstEstimate]);
        break;
    case kComparisonItem:
        text += Sentence(ids::kGroupsTableSentence) + "  " + Sentence(ids::kGroupsColumnsSentence);
        break;
    case kSurvivalItem:
        text += limits(ids::kSurvivalPlotSentence, ids::kSurvivalFunctionSentence);
        break;
    case kLogSurvivalItem:
        text += Sentence(ids::kLogSurvivalPlotSentence) + "  " + Sentence(ids::kLogSurvivalFunctionSentence) + "  ";
        break;
    case kHazardItem:
        text +=
            Sentence(ids::kCumulativeHazardPlotSentence) + "  " + Sentence(ids::kCumulativeHazardUseSentence) + "  ";
        break;
    case kDensityItem:
        text += limits(ids::kDeathDensityPlotSentence, ids::kDeathDensitySentence);
        break;
    case kRateItem:
        text += limits(ids::kHazardPlotSentence, ids::kHazardFunctionSentence);
        break;
    // Returns an empty string directly, so that neither the leading blanks nor the closing line
    // ends appear for an unknown section.
    default:
        return {};
    }
    return text + "\r\n\r\n";
}

} // namespace tervale
