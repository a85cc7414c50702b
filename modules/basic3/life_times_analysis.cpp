/*
 * Computes product-limit survival estimates for one or more groups of life times, keeps them in
 * the analysis record and turns them into listings, tables, plots and interpreting sentences.
 * ComputeLifeTimes runs the analysis, flattens it into parallel columns and stores these in the
 * record's variable table. The panes read the columns through TimesTables, which checks that they
 * fit together and analyses afresh if they do not. Estimates are indexed by place in the order of
 * analysis, times and censoring codes by data row, and the order column leads from place to row.
 * The percentile and comparison texts leave numbers in paneResultDoubles that Life2Interpret
 * reads, so they have to run before it.
 */
#include "modules/basic3/life_times_analysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "kit/graph_axes.h"
#include "kit/large_block.h"
#include "modules/basic3/life_panes.h"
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

namespace ids = resource_ids::marlock;

namespace tervale {
namespace {

namespace mf = modframework;
using namespace records::life_tables;

// Marks a value that is absent in the stored columns and results. It is assigned and compared as
// the same exact constant, so testing it with == is reliable.
constexpr double kNA = -32768.0;

std::string Number(double value) { return mf::FormatNumber(value, 16); }

std::string Fixed(double value) { return FixedTrimmed(value, 15, 4); }

} // namespace

// Accepts NaN as well as the marker, whereas keptValue below turns only the marker into an empty
// optional.
bool Missing(double x) { return std::isnan(x) || x == kNA; }

// Flattens an optional for storage in a column of plain doubles; keptValue makes the way back.
double OrMissing(const std::optional<double>& value) { return value ? *value : kNA; }

std::string FixedTrimmed(double value, int width, int decimals)
{
    // The number is first laid out in a field of the given width and then stripped of its blanks,
    // so callers that need a column have to pad the result again.
    return mf::TrimBlanks(mf::FormatFixed(value, width, decimals));
}

std::string Padded(std::string text, std::size_t width)
{
    // Pads only; a text already longer than the width is returned whole and pushes the following
    // columns to the right. Label cuts first for that reason.
    if (text.size() < width)
        text.resize(width, ' ');
    return text;
}

// Cuts and then pads, so the result has exactly kLabelWidth characters. Labels joined without a
// separator can therefore be split again by position, but a longer name loses its end;
// KeepGroupNames stores the full names.
std::string Label(const std::string& label) { return Padded(label.substr(0, kLabelWidth), kLabelWidth); }

// The format must contain exactly one conversion for an int. Output beyond 31 characters would be
// cut by snprintf, not overrun the buffer.
std::string Whole(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Joins the full labels into one string and keeps their lengths beside it, as names of varying
// length cannot be split otherwise. Labels "A" and "BC" are kept as "ABC" with lengths 1 and 2.
// KeptGroupNames reverses this, so the two must change together.
void KeepGroupNames(records::CProcDoc& record, const std::vector<std::string>& labels)
{
    std::string names;
    std::vector<std::int32_t> lengths;
    for (const std::string& label : labels) {
        names += label;
        lengths.push_back(static_cast<std::int32_t>(label.size()));
    }
    record.variableTable[kAGroupNames].data = std::move(names);
    record.variableTable[kAGroupNameLengths].data = std::move(lengths);
}

// Gives a view of the entry's own doubles, or an empty one if the entry holds no such data. The
// view dangles once the entry's data is replaced or freed.
std::span<const double> KeptNumbers(const records::VariableEntry& entry)
{
    const std::vector<double>* values = entry.numbers();
    return values ? std::span<const double>(*values) : std::span<const double>();
}

std::span<const std::int32_t> KeptFlags(const records::VariableEntry& entry)
{
    const std::vector<std::int32_t>* values = entry.flags();
    return values ? std::span<const std::int32_t>(*values) : std::span<const std::int32_t>();
}

// Rebuilds the labels from the joined names and their lengths. Nothing is returned unless there is
// one length per group and the lengths cover the joined text exactly, which makes the callers fall
// back on a fresh analysis.
std::optional<std::vector<std::string>> KeptGroupNames(const records::CProcDoc& record, std::size_t groups)
{
    const std::string* names = record.variableTable[kAGroupNames].characters();
    const std::vector<std::int32_t>* lengths = record.variableTable[kAGroupNameLengths].flags();
    if (!names || !lengths || lengths->size() != groups)
        return std::nullopt;
    std::vector<std::string> labels;
    std::size_t start = 0;
    for (const std::int32_t length : *lengths) {
        // start never passes the end of names, so the subtraction cannot wrap; comparing start +
        // length with the size would be open to overflow. The sign is tested first because a
        // negative length would become a huge unsigned one.
        if (length < 0 || static_cast<std::size_t>(length) > names->size() - start)
            return std::nullopt;
        labels.push_back(names->substr(start, static_cast<std::size_t>(length)));
        start += static_cast<std::size_t>(length);
    }
    // Characters left over mean that names and lengths do not belong together, even though each
    // length fitted by itself.
    if (start != names->size())
        return std::nullopt;
    return labels;
}

std::string LifeErrorText(int error)
{
    // The cases listed are error codes that need translating to a resource id. Any other value is
    // taken to be a resource id already.
    switch (error) {
    case 1:
        return mf::LoadResString(ids::kInvalidData);
    case kErrOutOfMemory:
        return mf::LoadResString(ids::kOutOfMemory);
    case 3:
        return mf::LoadResString(ids::kNotEnoughData);
    default:
        return mf::LoadResString(error);
    }
}

namespace {

std::string GroupHeading(const records::CProcDoc& record, const std::string& label)
{
    return record.variableTable[kAGroup].expression + " = " + Label(label);
}

// A point of a group's step curve: its row's time, censoring and estimates.
struct StepPoint {
    double time;
    bool censored;
    double survival;
    std::optional<double> cumulativeHazard;
};

// The curve through the n points row(0) to row(n - 1), as LifeTimesCurve draws it.
template <class Row> StepCurve stepCurveOf(std::size_t n, Row row, int kind, double end)
{
    // Kind 0 draws survival, 1 the negated cumulative hazard, which is the log of survival, and 2
    // the cumulative hazard itself. An absent hazard is caught before the negation, since a
    // negated marker would no longer be recognised by Missing.
    const auto value = [kind](const StepPoint& point) {
        if (kind == 0)
            return point.survival;
        if (!point.cumulativeHazard)
            return kNA;
        return kind == 1 ? -*point.cumulativeHazard : *point.cumulativeHazard;
    };
    StepCurve curve;
    // Room for the starting point, two points per failure and the closing point. Censored rows use
    // none, so this is an upper bound.
    curve.x.reserve(2 * n + 2);
    curve.y.reserve(2 * n + 2);
    // At time 0 nobody has failed: survival is 1, and its log and the cumulative hazard are both
    // 0.
    double previous = kind == 0 ? 1.0 : 0.0;
    curve.x.push_back(0.0);
    curve.y.push_back(previous);
    for (std::size_t j = 0; j < n; ++j) {
        const StepPoint point = row(j);
        // A withdrawal does not change the estimate, so it adds no corner to the curve.
        if (point.censored)
            continue;
        const double y = value(point);
        // Two points at the same time make the vertical step. A first failure at time 5 that
        // lowers survival from 1 to 0.8 gives (0, 1), (5, 1), (5, 0.8).
        curve.x.insert(curve.x.end(), {point.time, point.time});
        curve.y.insert(curve.y.end(), {previous, y});
        previous = y;
    }
    // A curve ends at its last withdrawal, or runs on to the axis' end after a last failure.
    const std::optional<StepPoint> last = n > 0 ? std::optional<StepPoint>(row(n - 1)) : std::nullopt;
    // With no rows there is no last point, and the curve is a flat line from 0 to end.
    curve.x.push_back(last && last->censored ? last->time : end);
    curve.y.push_back(previous);
    return curve;
}

} // namespace

// Arranges the data into groups, estimates a table for each and compares the groups. On an error
// the result still carries the arranged data but has no tables, so callers must test error before
// using tables alongside groups.
LifeTimesResult AnalyseLifeTimes(const LifeDataInput& input, std::span<const std::int32_t> knownOrder)
{
    LifeTimesResult result;
    result.data = ArrangeLifeData(input, knownOrder);
    // A time of exactly 0 is refused like a negative one. A missing smallest value is refused by
    // the same test.
    if (Missing(result.data.smallest) || result.data.smallest <= 0) {
        result.error = kErrNotPositive;
        return result;
    }
    std::vector<LifeRows> rows;
    for (const LifeGroupRows& group : result.data.groups) {
        result.tables.push_back(ComputeProductLimit(group.rows));
        rows.push_back(group.rows);
    }
    // With a single group there is nothing to compare, and the comparison keeps its default state.
    if (rows.size() > 1)
        result.comparison = CompareSurvivalCurves(rows);
    return result;
}

namespace {

// What the computation keeps in the record besides its words and values: each row's group, the
// groups' labels and counts, the rows in the order of analysis and by time, the estimates of
// each place of that order, the groups' means and the tests.
constexpr int kKeptTimesEntries[] = {
    kAGroupOf,       kALabels,           kACounts, kAOrder,      kATimeOrder,  kARemaining,       kASurvival,
    kASurvivalError, kACumulativeHazard, kAMeans,  kAComparison, kAGroupNames, kAGroupNameLengths};
// Chi-square and P-value of the logrank test, then the same two of the Wilcoxon test. columnsOf
// requires this size before anything indexes the comparison column.
constexpr std::size_t kKeptComparisonValues = 4;

// Tests for the marker alone, so a NaN stays a value here.
std::optional<double> keptValue(double v)
{
    return v == kNA ? std::optional<double>() : std::optional<double>(v);
}

// The kept values as the computation makes them; the data and censoring only where a pane keeps
// a copy of its own.
struct TimesStore {
    // Owns the arrays that TimesColumns only looks at. names holds the full labels, while labels
    // holds them cut and padded to a fixed width.
    std::vector<std::int32_t> groupOf, counts, order, timeOrder, remaining;
    std::string labels;
    std::vector<std::string> names;
    std::vector<double> survival, errors, hazards, means, comparison;
    std::vector<double> times, codes;
};

// Lays the groups' tables end to end, so that a group's estimates start where those of the group
// before it stop. This has to match the sequence of rows in data.order, because later readers use
// one place number for both.
TimesStore storeOf(const LifeTimesResult& result)
{
    TimesStore s;
    const std::size_t g = result.data.groups.size();
    const std::size_t n = result.data.groupOf.size();
    s.groupOf.assign(result.data.groupOf.begin(), result.data.groupOf.end());
    s.order.assign(result.data.order.begin(), result.data.order.end());
    s.timeOrder.assign(result.data.timeOrder.begin(), result.data.timeOrder.end());
    // Holds all group sizes first and then all failure counts. Groups of 5 and 4 rows with 3 and 1
    // failures are kept as 5, 4, 3, 1.
    s.counts.resize(2 * g);
    // Filled for all n rows up front. The loop below overwrites only as many places as the groups
    // have rows, so the places behind the last group keep these fillers.
    s.remaining.assign(n, kRowLeftOut);
    s.survival.assign(n, kNA);
    s.errors.assign(n, kNA);
    s.hazards.assign(n, kNA);
    // Runs on across the groups and is not reset for each of them; it is the place in the order of
    // analysis.
    std::size_t position = 0;
    for (std::size_t k = 0; k < g; ++k) {
        const LifeGroupRows& group = result.data.groups[k];
        const ProductLimitTable& table = result.tables[k];
        s.labels += Label(group.label);
        s.names.push_back(group.label);
        s.counts[k] = static_cast<std::int32_t>(group.rows.times.size());
        s.counts[g + k] = group.failures;
        // Unlike the counts, the means are kept in pairs: group k has its mean at 2k and the
        // standard error at 2k + 1.
        s.means.push_back(table.mean);
        s.means.push_back(table.meanError);
        for (const ProductLimitRow& row : table.rows) {
            s.remaining[position] = row.remaining;
            s.survival[position] = row.survival;
            s.errors[position] = row.standardError;
            s.hazards[position] = OrMissing(row.cumulativeHazard);
            ++position;
        }
    }
    const GroupComparison& c = result.comparison;
    // The sequence matters: LifeTimesOf and LifeTimesComparisonText pick these four out by index.
    s.comparison = {OrMissing(c.logrankChiSquare), OrMissing(c.logrankP), OrMissing(c.wilcoxonChiSquare),
                    OrMissing(c.wilcoxonP)};
    return s;
}

// The kept analysis read where it is kept: group k's rows are the kept order's places firsts[k]
// up to firsts[k + 1], and the same places of the columns hold their estimates.
struct TimesColumns {
    std::vector<std::string> labels;
    // Starts with 0 and gains one entry per group, so it has one more entry than there are groups
    // and firsts[k + 1] exists for each valid k.
    std::vector<std::size_t> firsts{0};
    // These two are indexed by data row, the spans below except counts, means and comparison by
    // place. Going through row(p) converts a place to a row.
    std::span<const double> times, codes; // by row
    std::span<const std::int32_t> order, counts, remaining;
    std::span<const double> survival, errors, hazards, means, comparison;

    std::size_t groups() const { return labels.size(); }
    std::size_t rows(std::size_t k) const { return firsts[k + 1] - firsts[k]; }
    std::size_t row(std::size_t p) const { return static_cast<std::size_t>(order[p]); }
    double time(std::size_t p) const { return times[row(p)]; }
    // Without codes every row counts as a failure; otherwise a code above 0 marks a withdrawal.
    bool censored(std::size_t p) const { return !codes.empty() && codes[row(p)] > 0; }
    // A failure shows the estimates when it ends its run of equal times (its group ends at `end`).
    bool showsEstimate(std::size_t p, std::size_t end) const
    {
        // With failures at times 3, 3 and 5, the second and third rows show estimates and the
        // first does not. The test against end comes before the look at p + 1, which keeps the
        // last row from being compared with the next group or read past the data.
        return !censored(p) && (p + 1 == end || censored(p + 1) || time(p + 1) != time(p));
    }
};

// The columns of an analysis of these times and codes, or nothing where they do not fit
// together: every count, and each place of the order holding a row of its group.
std::optional<TimesColumns> columnsOf(std::span<const double> times, std::span<const double> codes,
                                      std::span<const std::int32_t> groupOf, std::span<const std::int32_t> order,
                                      std::span<const std::int32_t> counts, std::span<const std::int32_t> remaining,
                                      std::span<const double> survival, std::span<const double> errors,
                                      std::span<const double> hazards, std::span<const double> means,
                                      std::span<const double> comparison, std::vector<std::string> labels)
{
    const std::size_t g = labels.size();
    const std::size_t n = times.size();
    // All sizes are settled before any element is read, so the loops below and the accessors of
    // TimesColumns can index without checks of their own.
    if (groupOf.size() != n || order.size() != n || counts.size() != 2 * g || remaining.size() != n ||
        survival.size() != n || errors.size() != n || hazards.size() != n || means.size() != 2 * g ||
        comparison.size() != kKeptComparisonValues)
        return std::nullopt;
    TimesColumns c;
    for (std::size_t k = 0; k < g; ++k) {
        // Compared with what is left of the n rows, so the running sum in firsts can never pass
        // the end of order. A sum below n is allowed, as rows may be left out of every group.
        if (counts[k] < 0 || static_cast<std::size_t>(counts[k]) > n - c.firsts.back())
            return std::nullopt;
        c.firsts.push_back(c.firsts.back() + static_cast<std::size_t>(counts[k]));
        for (std::size_t p = c.firsts[k]; p < c.firsts[k + 1]; ++p) {
            // A single row out of range or of another group rejects the whole set. codes may be
            // shorter than times, so each row used is also checked against its length.
            const std::int32_t row = order[p];
            if (row < 0 || static_cast<std::size_t>(row) >= n ||
                groupOf[static_cast<std::size_t>(row)] != static_cast<std::int32_t>(k) ||
                (!codes.empty() && static_cast<std::size_t>(row) >= codes.size()))
                return std::nullopt;
        }
    }
    // Only the labels are owned by the result. All the spans point into the caller's arrays, which
    // must outlive it unchanged.
    c.labels = std::move(labels);
    c.times = times;
    c.codes = codes;
    c.order = order;
    c.counts = counts;
    c.remaining = remaining;
    c.survival = survival;
    c.errors = errors;
    c.hazards = hazards;
    c.means = means;
    c.comparison = comparison;
    return c;
}

// The data and censoring as the analysis reads them.
std::span<const double> timesOf(const records::CProcDoc& record)
{
    return KeptNumbers(record.variableTable[kAData]);
}

std::span<const double> codesOf(const records::CProcDoc& record)
{
    // Without an expression there is no censoring, whatever data the entry may hold; the codes are
    // then an empty span.
    const records::VariableEntry& censoring = record.variableTable[kACensoring];
    return censoring.expression.empty() ? std::span<const double>() : KeptNumbers(censoring);
}

// The columns the computation kept in the record, or nothing.
std::optional<TimesColumns> keptColumns(const records::CProcDoc& record)
{
    // The error is tested along with the count because ComputeLifeTimes returns on an error before
    // it writes the count, so the count alone says nothing about the last run.
    const int groups = record.optionBlock1[kOptGroupCount];
    if (record.errorMessageId != 0 || groups < 1)
        return std::nullopt;
    std::optional<std::vector<std::string>> labels = KeptGroupNames(record, static_cast<std::size_t>(groups));
    if (!labels)
        return std::nullopt;
    const auto& e = record.variableTable;
    return columnsOf(timesOf(record), codesOf(record), KeptFlags(e[kAGroupOf]),
                     KeptFlags(e[kAOrder]), KeptFlags(e[kACounts]),
                     KeptFlags(e[kARemaining]), KeptNumbers(e[kASurvival]),
                     KeptNumbers(e[kASurvivalError]), KeptNumbers(e[kACumulativeHazard]),
                     KeptNumbers(e[kAMeans]), KeptNumbers(e[kAComparison]), std::move(*labels));
}

// The same check for a store's own arrays. The result views s, so s must neither move nor change
// while the columns are in use.
std::optional<TimesColumns> columnsOf(const TimesStore& s, std::span<const double> times, std::span<const double> codes)
{
    return columnsOf(times, codes, s.groupOf, s.order, s.counts, s.remaining, s.survival, s.errors, s.hazards, s.means,
                     s.comparison, s.names);
}

// What the panes show: the analysis as the computation kept it, read in the record or, for a
// pane that keeps it, copied; analysed afresh where the record keeps none.
class TimesTables {
public:
    // Takes one of three ways: it views the record, copies the kept columns, or analyses afresh.
    // If there is an error, or the columns do not fit, columns_ stays in its default state with no
    // groups, and loops over the groups simply do nothing.
    TimesTables(const records::CProcDoc& record, bool copy)
    {
        if (std::optional<TimesColumns> kept = keptColumns(record)) {
            if (!copy) {
                // Without a copy the spans point into the record, so this object must not outlive
                // the record's data. The texts and plots below use it within a single call.
                columns_ = std::move(*kept);
                return;
            }
            const TimesColumns& c = *kept;
            store_.names = c.labels;
            // Read from the record once more because TimesColumns does not carry the group of each
            // row, which columnsOf needs for its check below.
            store_.groupOf.assign(record.variableTable[kAGroupOf].flags()->begin(),
                                  record.variableTable[kAGroupOf].flags()->end());
            store_.order.assign(c.order.begin(), c.order.end());
            store_.counts.assign(c.counts.begin(), c.counts.end());
            store_.remaining.assign(c.remaining.begin(), c.remaining.end());
            store_.survival.assign(c.survival.begin(), c.survival.end());
            store_.errors.assign(c.errors.begin(), c.errors.end());
            store_.hazards.assign(c.hazards.begin(), c.hazards.end());
            store_.means.assign(c.means.begin(), c.means.end());
            store_.comparison.assign(c.comparison.begin(), c.comparison.end());
        } else if (record.errorMessageId == 0) {
            std::vector<std::string> texts;
            // A row order still in the record is handed to the analysis as the known order; an
            // empty span stands for none.
            const std::vector<std::int32_t>* order = record.variableTable[kAOrder].flags();
            const LifeTimesResult result =
                AnalyseLifeTimes(LifeDataInputOf(record, texts),
                                 order ? std::span<const std::int32_t>(*order) : std::span<const std::int32_t>());
            if (result.error != 0)
                return;
            store_ = storeOf(result);
        } else {
            return;
        }
        // Both remaining ways copy the times and codes as well, so that the columns made next
        // refer to nothing in the record.
        store_.times.assign(timesOf(record).begin(), timesOf(record).end());
        store_.codes.assign(codesOf(record).begin(), codesOf(record).end());
        // The views are made last, once all vectors in store_ have their final content; a later
        // assignment could reallocate them and leave the spans dangling.
        if (std::optional<TimesColumns> own = columnsOf(store_, store_.times, store_.codes))
            columns_ = std::move(*own);
    }
    // A copy's columns_ would still point into the store_ of the object it was copied from.
    TimesTables(const TimesTables&) = delete;
    TimesTables& operator=(const TimesTables&) = delete;

    const TimesColumns& operator*() const { return columns_; }
    const TimesColumns* operator->() const { return &columns_; }

private:
    TimesStore store_;
    TimesColumns columns_;
};

// Group k's rows and estimates as the analysis functions take them.
LifeRows rowsOf(const TimesColumns& c, std::size_t k)
{
    LifeRows rows;
    for (std::size_t p = c.firsts[k]; p < c.firsts[k + 1]; ++p) {
        rows.times.push_back(c.time(p));
        rows.censored.push_back(c.censored(p));
    }
    return rows;
}

// Whether a row shows its estimates is not stored but worked out again from the neighbouring rows,
// with the group's end as the limit.
ProductLimitTable tableOf(const TimesColumns& c, std::size_t k)
{
    ProductLimitTable table;
    const std::size_t end = c.firsts[k + 1];
    for (std::size_t p = c.firsts[k]; p < end; ++p)
        table.rows.push_back(
            {c.remaining[p], c.survival[p], c.errors[p], keptValue(c.hazards[p]), c.showsEstimate(p, end)});
    table.mean = c.means[2 * k];
    table.meanError = c.means[2 * k + 1];
    return table;
}

} // namespace

// Rebuilds the full result from the kept columns. Where they are unusable it analyses again, and
// it does so even if the record carries an error, so the caller gets that error in the result
// instead of an empty set.
LifeTimesResult LifeTimesOf(const records::CProcDoc& record)
{
    const std::optional<TimesColumns> kept = keptColumns(record);
    if (!kept) {
        std::vector<std::string> texts;
        const std::vector<std::int32_t>* order = record.variableTable[kAOrder].flags();
        return AnalyseLifeTimes(LifeDataInputOf(record, texts),
                                order ? std::span<const std::int32_t>(*order) : std::span<const std::int32_t>());
    }
    const TimesColumns& c = *kept;
    LifeTimesResult result;
    ArrangedLifeData& data = result.data;
    data.smallest = record.optionValue(kValueSmallest);
    const auto rows = [](const records::VariableEntry& entry) {
        const std::span<const std::int32_t> values = KeptFlags(entry);
        return std::vector<int>(values.begin(), values.end());
    };
    data.groupOf = rows(record.variableTable[kAGroupOf]);
    data.order = rows(record.variableTable[kAOrder]);
    data.timeOrder = rows(record.variableTable[kATimeOrder]);
    for (std::size_t k = 0; k < c.groups(); ++k) {
        LifeGroupRows& group = data.groups.emplace_back();
        group.label = c.labels[k];
        group.rows = rowsOf(c, k);
        // Only the places of this group are taken, so rowNumbers runs parallel to the group's
        // times.
        for (std::size_t p = c.firsts[k]; p < c.firsts[k + 1]; ++p)
            group.rowNumbers.push_back(c.order[p]);
        // The second half of counts holds the failures, hence the offset by the number of groups.
        group.failures = c.counts[c.groups() + k];
        result.tables.push_back(tableOf(c, k));
    }
    // The same condition as in AnalyseLifeTimes, so a single group gets the default comparison
    // either way. The degrees of freedom are not stored but follow from the group count: 3 groups
    // give 2.
    if (c.groups() > 1) {
        GroupComparison& t = result.comparison;
        t.logrankChiSquare = keptValue(c.comparison[0]);
        t.logrankP = keptValue(c.comparison[1]);
        t.wilcoxonChiSquare = keptValue(c.comparison[2]);
        t.wilcoxonP = keptValue(c.comparison[3]);
        t.degreesOfFreedom = static_cast<int>(c.groups()) - 1;
    }
    return result;
}

// Replaces everything a former run left in the record. The old entries and results are cleared
// before the analysis starts, so a failed run leaves no outdated estimates beside its error.
void ComputeLifeTimes(records::CProcDoc& record)
{
    auto& word = record.optionBlock1;
    word[kOptCensored] = record.variableTable[kACensoring].expression.empty() ? 0 : 1;
    record.errorMessageId = 0;
    // Frees the old order too, and the analysis below is given no known order, so the rows are
    // arranged from the data alone.
    for (const int entry : kKeptTimesEntries)
        record.variableTable[static_cast<std::size_t>(entry)].freeData();
    for (int k = kResultLogrank; k <= kResultWilcoxonP; ++k)
        record.paneResultDoubles[static_cast<std::size_t>(k)] = kNA;
    std::vector<std::string> texts;
    const LifeTimesResult result = AnalyseLifeTimes(LifeDataInputOf(record, texts));
    // Stored before the error is tested, so it is available after a failed run as well.
    record.setOptionValue(kValueSmallest, result.data.smallest);
    if (result.error != 0) {
        record.errorMessageId = result.error;
        return;
    }
    const auto g = static_cast<int>(result.data.groups.size());
    word[kOptGroupCount] = g;
    // Only a single group's survival plot has options: its confidence limits.
    record.graphicalOptionsMask = g < 2 ? 1 : 0;
    // Every vector is moved out of kept, which is of no use afterwards except for names, read
    // further down. Its times and codes stay empty because the record has the data already.
    TimesStore kept = storeOf(result);
    auto& entries = record.variableTable;
    entries[kAGroupOf].data = std::move(kept.groupOf);
    entries[kALabels].data = std::move(kept.labels);
    entries[kACounts].data = std::move(kept.counts);
    entries[kAOrder].data = std::move(kept.order);
    entries[kATimeOrder].data = std::move(kept.timeOrder);
    entries[kARemaining].data = std::move(kept.remaining);
    entries[kASurvival].data = std::move(kept.survival);
    entries[kASurvivalError].data = std::move(kept.errors);
    entries[kACumulativeHazard].data = std::move(kept.hazards);
    entries[kAMeans].data = std::move(kept.means);
    entries[kAComparison].data = std::move(kept.comparison);
    // Fills the last two of the entries freed above; without them KeptGroupNames fails and every
    // pane would analyse again.
    KeepGroupNames(record, kept.names);
    const GroupComparison& c = result.comparison;
    // The same four values as in the kept comparison column, repeated where single results of the
    // panes are kept.
    record.paneResultDoubles[kResultLogrank] = OrMissing(c.logrankChiSquare);
    record.paneResultDoubles[kResultLogrankP] = OrMissing(c.logrankP);
    record.paneResultDoubles[kResultWilcoxon] = OrMissing(c.wilcoxonChiSquare);
    record.paneResultDoubles[kResultWilcoxonP] = OrMissing(c.wilcoxonP);
}

namespace {

// The nominal width of a time's line: row, time, status, at risk, survival, error, hazard.
constexpr std::size_t kTimeRowWidth = 7 + 14 + 15 + 14 + 3 * 15;

// A line for each time of each group, written from the kept analysis when shown.
class TimesListing final : public LifeTableListing {
public:
    // appendRowLine dereferences kept_, so a null may be passed only together with an empty list
    // of tables, as is done for a record with an error.
    TimesListing(std::string head, std::vector<Table> tables, std::unique_ptr<const TimesTables> kept)
        : LifeTableListing(std::move(head), std::move(tables), kTimeRowWidth), kept_(std::move(kept))
    {
    }

protected:
    void appendRowLine(std::size_t g, std::size_t j, std::string& out) const override
    {
        const TimesColumns& c = **kept_;
        // j counts within group g, and adding the group's first place makes it a place in the
        // common columns.
        const std::size_t p = c.firsts[g] + j;
        // Rows are numbered from 0 in the record and from 1 in the listing.
        out.append(Whole("%-7d", c.order[p] + 1))
            .append(mf::FormatNumberLeft(c.time(p), 14))
            .append(Padded(c.censored(p) ? "WITHDRAWN" : "FAILED", 15))
            .append(Whole("%-14d", c.remaining[p]));
        // In a run of equal failure times only the last line carries estimates; the other failures
        // and all withdrawals end after the number at risk.
        if (c.showsEstimate(p, c.firsts[g + 1])) {
            out.append(Padded(Fixed(c.survival[p]), 15)).append(Padded(Fixed(c.errors[p]), 15));
            // An absent hazard leaves its column empty instead of printing the marker.
            if (c.hazards[p] != kNA)
                out.append(Fixed(c.hazards[p]));
        }
    }

private:
    std::unique_ptr<const TimesTables> kept_;
};

} // namespace

// Prepares the heading and the frame of each table, but leaves the row lines to be written on
// demand. With an error the listing is just the input lines and the message.
std::shared_ptr<LifeTableListing> LifeTimesSummaryLines(records::CProcDoc& record)
{
    std::string text = mf::LoadResString(kTimesProcCode + kSummaryItem) + "\r\n\r\n" +
                       LifeInputLines(record, record.optionBlock1[kOptGroupCount]) + "\r\n";
    if (record.errorMessageId != 0)
        return std::make_shared<TimesListing>(text + LifeErrorText(record.errorMessageId) + "\r\n",
                                              std::vector<LifeTableListing::Table>{}, nullptr);

    // Copied, because the listing goes on using the columns after this call, when the record may
    // have been computed anew.
    auto kept = std::make_unique<const TimesTables>(record, true);
    const TimesColumns& c = **kept;
    const bool several = c.groups() > 1;
    const std::string rule(94, '-');
    text += "Product-Limit (Kaplan-Meier) Estimates\r\n\r\n";
    std::vector<LifeTableListing::Table> tables;
    for (std::size_t g = 0; g < c.groups(); ++g) {
        LifeTableListing::Table& t = tables.emplace_back();
        if (several)
            t.above.push_back(GroupHeading(record, c.labels[g]));
        t.above.insert(t.above.end(),
                       {"                                    Number at     Cumulative     Standard      Cumulative",
                        "Row    Time          Status         Risk          Survival       Error         Hazard", rule});
        // Only the number of lines is given here; it must equal the group's row count, as
        // appendRowLine turns each line number into a place without checking it.
        t.rowLines = c.rows(g);
        t.below = {
            rule,
            "Mean survival time = " + Number(c.means[2 * g]) + "   Standard error = " + Number(c.means[2 * g + 1]), ""};
    }
    return std::make_shared<TimesListing>(std::move(text), std::move(tables), std::move(kept));
}

std::string LifeTimesSummaryText(records::CProcDoc& record)
{
    return LifeTimesSummaryLines(record)->text();
}

int LifeTimesSummaryPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !view)
        return 0;
    return StoreLifeListing(view, slot, item, LifeTimesSummaryLines(*record));
}

// Writes a table for each heading and asks estimate for each percentage in use, which lets
// different analyses share the layout. The group passed to estimate is the index into headings.
// Besides returning the text it records the first line's percentage and estimate for the
// interpretation.
std::string PercentileTables(records::CProcDoc& record, const std::vector<std::string>& headings,
                             const std::function<Percentile(std::size_t group, double percent)>& estimate)
{
    // Cleared before the error is tested, so that the interpretation cannot pick up figures of an
    // earlier table.
    record.paneResultDoubles[kResultFirstPercent] = kNA;
    record.paneResultDoubles[kResultFirstEstimate] = kNA;
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError) + "\r\n";
    std::array<double, kPercentCount> percentages{};
    // The percentages lie in consecutive option values beginning at kValuePercentFirst.
    for (int k = 0; k < kPercentCount; ++k)
        percentages[static_cast<std::size_t>(k)] = record.optionValue(kValuePercentFirst + k);
    const std::string rule(45, '-');
    std::string text;
    bool first = true;
    for (std::size_t g = 0; g < headings.size(); ++g) {
        text += "Percentile Table";
        if (headings.size() > 1)
            text += mf::LoadResString(ids::kJoinFor) + headings[g];
        text += "\r\n\r\n                              Standard\r\nPercentile     Estimate       Error \r\n" + rule +
                "\r\n";
        for (double p : percentages) {
            // A percentage of 0 or a missing one is an unused slot and gets no line.
            if (p == 0 || Missing(p))
                continue;
            const Percentile percentile = estimate(g, p);
            text += mf::FormatNumberLeft(p, 15) + mf::FormatNumberLeft(OrMissing(percentile.estimate), 15) +
                    mf::FormatNumberLeft(OrMissing(percentile.standardError), 15, mf::OpenSide::Blank) + "\r\n";
            // Only the first line of the first group that has one is recorded, even if its
            // estimate is missing. With percentages 0, 10 and 50 that is the line for 10.
            if (first) {
                record.paneResultDoubles[kResultFirstPercent] = p;
                record.paneResultDoubles[kResultFirstEstimate] = OrMissing(percentile.estimate);
                first = false;
            }
        }
        text += rule + "\r\n\r\n\r\n";
    }
    return text;
}

// Takes the withdrawn as total less failed and sums up the groups. A group of 5 with 3 failures
// shows 2 withdrawn and a proportion of 2 / 5 = 0.4. The last line's proportion comes from the
// sums and is not an average of the groups' proportions.
std::string GroupCountsTable(const std::vector<GroupCounts>& groups)
{
    const std::string rule(67, '-');
    std::string text = "Comparison of Groups\r\n\r\n";
    text += "                                                         Proportion\r\n";
    text += "Group                Total       Failed      Withdrawn   Withdrawn\r\n" + rule + "\r\n";
    int total = 0;
    int failed = 0;
    // An empty group has no proportion.
    const auto proportion = [](int withdrawn, int all) {
        // The cast is needed because dividing the two ints would give 0 for any share below 1.
        return all > 0 ? Fixed(static_cast<double>(withdrawn) / all) : std::string();
    };
    for (const GroupCounts& group : groups) {
        total += group.total;
        failed += group.failed;
        // The heading above and the totals line below are spaced by hand, so a change of
        // kLabelWidth shifts these columns against them.
        text += Label(group.label) + " " + Whole("%-12d", group.total) + Whole("%-12d", group.failed) +
                Whole("%-12d", group.total - group.failed) + proportion(group.total - group.failed, group.total) +
                "\r\n";
    }
    return text + rule + "\r\nTotal                " + Whole("%-12d", total) + Whole("%-12d", failed) +
           Whole("%-12d", total - failed) + proportion(total - failed, total) + "\r\n\r\n";
}

std::string LifeTimesPercentilesText(records::CProcDoc& record)
{
    // No headings and an empty function are enough here, since PercentileTables returns on an
    // error before it would call the function.
    if (record.errorMessageId != 0)
        return PercentileTables(record, {}, {});
    // Viewing the record is sufficient although PercentileTables writes to it, because it writes
    // only paneResultDoubles and the views lie in the variable table.
    const TimesTables tables(record, false);
    const TimesColumns& c = *tables;
    std::vector<std::string> headings;
    for (const std::string& label : c.labels)
        headings.push_back(GroupHeading(record, label));
    return PercentileTables(record, headings, [&](std::size_t g, double p) {
        // Hands over the rows through a function, so the kept columns are read in place and no
        // table is built.
        return ProductLimitPercentile(
            c.rows(g),
            [&](std::size_t j) {
                const std::size_t at = c.firsts[g] + j;
                return ProductLimitPoint{c.time(at), c.censored(at), c.survival[at], c.errors[at]};
            },
            p);
    });
}

std::string LifeTimesComparisonText(records::CProcDoc& record)
{
    // Cleared first, so the interpretation finds no P-value after an error, for a single group or
    // if neither test could be computed.
    record.paneResultDoubles[kResultSmallerP] = kNA;
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError) + "\r\n";
    const TimesTables tables(record, false);
    const TimesColumns& kept = *tables;
    std::vector<GroupCounts> counts;
    for (std::size_t k = 0; k < kept.groups(); ++k)
        counts.push_back({kept.labels[k], kept.counts[k], kept.counts[kept.groups() + k]});
    std::string text = GroupCountsTable(counts);
    // A single group gets its counts alone.
    if (kept.groups() < 2)
        return text;
    // A test whose covariance cannot be inverted has no statistic.
    const auto value = [](const std::optional<double>& v) { return v ? Number(*v) : std::string("not computed"); };
    const auto probability = [](const std::optional<double>& v) {
        return v ? mf::FormatProbability(*v, 16) : std::string("not computed");
    };
    GroupComparison c;
    c.logrankChiSquare = keptValue(kept.comparison[0]);
    c.logrankP = keptValue(kept.comparison[1]);
    c.wilcoxonChiSquare = keptValue(kept.comparison[2]);
    c.wilcoxonP = keptValue(kept.comparison[3]);
    text += "Logrank test\r\n------------\r\nChi-square = " + value(c.logrankChiSquare) + "\r\nP-value = " +
            probability(c.logrankP) + "\r\n\r\n";
    text += "Wilcoxon test\r\n-------------\r\nChi-square = " + value(c.wilcoxonChiSquare) + "\r\nP-value = " +
            probability(c.wilcoxonP) + "\r\n\r\n";
    // An absent P-value is replaced by HUGE_VAL so that the other one wins: 0.03 and none give
    // 0.03. With both absent the result stays missing, as HUGE_VAL must not be recorded.
    if (c.logrankP || c.wilcoxonP)
        record.paneResultDoubles[kResultSmallerP] =
            std::min(c.logrankP.value_or(HUGE_VAL), c.wilcoxonP.value_or(HUGE_VAL));
    return text;
}

// Draws from a result instead of the kept columns. table.rows must have at least as many entries
// as rows.times, since both are read with the same index.
StepCurve LifeTimesCurve(const LifeRows& rows, const ProductLimitTable& table, int kind, double end)
{
    return stepCurveOf(
        rows.times.size(),
        [&](std::size_t j) {
            return StepPoint{rows.times[j], rows.censored[j], table.rows[j].survival, table.rows[j].cumulativeHazard};
        },
        kind, end);
}

int LifeTimesPlotPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    // Gives 1 here as at the end, so the return value does not tell whether a graph was drawn.
    if (!record || !BeginLifeGraph(view, slot, item, *record))
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // The plot items follow one another from kSurvivalItem, so the difference is the kind; the
    // clamp keeps it inside the two title arrays below.
    const int kind = std::clamp(item - kSurvivalItem, 0, 2);
    const TimesTables tables(*record, false);
    const TimesColumns& c = *tables;
    // Groups beyond kMaxDrawnGroups are left out of the plot and have no influence on its vertical
    // axis.
    const std::size_t drawn = std::min<std::size_t>(c.groups(), kMaxDrawnGroups);
    const records::VariableEntry& data = record->variableTable[kAData];
    g.SetAxisScale(1, 0.0, data.maximum, data.type ? data.type : 'N');
    // Taken after the scale is set, because x.end() is the time up to which curves ending in a
    // failure are drawn.
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);

    // Per group a step at each failure, its points straight from the kept columns; a band of
    // limits about a single group's survival.
    std::vector<std::vector<double>> xs(drawn), ys(drawn);
    std::vector<std::array<double, 4>> band; // t', t, lower, upper
    // The axis includes 0 in each case, and for survival also 1, so that plot spans 0 to 1 even if
    // no curve falls far.
    double low = 0.0;
    double high = kind == 0 ? 1.0 : 0.0;
    for (std::size_t k = 0; k < drawn; ++k) {
        StepCurve curve = stepCurveOf(
            c.rows(k),
            [&](std::size_t j) {
                const std::size_t p = c.firsts[k] + j;
                return StepPoint{c.time(p), c.censored(p), c.survival[p], keptValue(c.hazards[p])};
            },
            kind, x.end());
        xs[k] = std::move(curve.x);
        ys[k] = std::move(curve.y);
        // Skipping the missing points keeps the marker from stretching the axis down to -32768.
        for (double y : ys[k])
            if (!Missing(y)) {
                low = std::min(low, y);
                high = std::max(high, y);
            }
    }
    // The band is drawn only around survival and only if a single group is shown.
    const bool limits = kind == 0 && record->optionBlock1[kOptLimits] != 0 && drawn == 1;
    if (limits) {
        const double level = record->optionValue(kValueLevel);
        // Splits the error between both sides: level 95 gives 1 - 0.05 / 2 = 0.975 and z of about
        // 1.96.
        const double z = mf::InverseNormal(1 - (1 - level / 100) / 2);
        const std::size_t end = c.firsts[1];
        // Before the first failure survival is 1 with no error, so the first piece of the band has
        // no height.
        double t0 = 0, s0 = 1, e0 = 0;
        for (std::size_t p = 0; p < end; ++p) {
            const bool last = p + 1 == end;
            // Withdrawals do not alter the limits and are passed over, except in the last row,
            // where the band has to reach the end of the curve.
            if (c.censored(p) && !last)
                continue;
            const double t = c.time(p);
            // A piece covers the time from t0 to t with the estimate valid during it, so the
            // former values are used and the new ones taken over afterwards. With survival 0.8,
            // error 0.15 and z 1.96 the limits are 0.506 and 1.094, the latter cut to 1. Tied
            // failures add a piece of no width.
            band.push_back({t0, t, std::max(s0 - z * e0, 0.0), std::min(s0 + z * e0, 1.0)});
            t0 = t;
            s0 = c.survival[p];
            e0 = c.errors[p];
        }
    }
    // If no curve leaves 0, low and high are equal and the axis would have no extent, so it is
    // drawn one unit long.
    g.SetAxisScale(2, low, high > low ? high : low + 1.0, 'N');
    static constexpr const char* kTitles[] = {"survival probability", "log survival probability", "cumulative hazard"};
    static constexpr const char* kGraphTitles[] = {"Estimated Survival Function", "Estimated Log Survival Function",
                                                   "Estimated Cumulative Hazard Function"};
    g.SetGraphTitleLine(data.expression, 1);
    g.xAxisTitle = "{1}";
    g.yAxisTitle = kTitles[kind];
    g.graphTitle = kGraphTitles[kind];
    TickBothAxes(g);

    std::vector<LifeCurve> curves;
    std::vector<std::string> labels;
    for (std::size_t k = 0; k < drawn; ++k) {
        // The points are moved out here, which is possible only because the axis range has been
        // taken from them already.
        curves.push_back({std::move(xs[k]), std::move(ys[k])});
        labels.push_back(c.labels[k]);
    }
    // band is empty unless limits were asked for and apply.
    AddLifeCurves(g, band, curves, record->variableTable[kAGroup].expression, labels);
    FinishLifeGraph(view, slot, item, *record);
    return 1;
}

// Computes nothing itself: it words the options and the results already in the record, and returns
// an empty text for an unknown section.
std::string Life2Interpret(const records::CProcDoc& record, int section)
{
    const auto& doubles = record.paneResultDoubles;
    const int groups = record.optionBlock1[kOptGroupCount];
    std::string text = "   ";
    switch (section) {
    case kSummaryItem:
        text += Sentences({FillSentence(ids::kTimesTableSentence, {record.variableTable[kAData].expression}),
                           Sentence(ids::kTimesRowSentence), Sentence(ids::kFailedStatusSentence),
                           Sentence(ids::kWithdrawnStatusSentence), Sentence(ids::kAtRiskSentence),
                           Sentence(ids::kFailureTimesSentence)});
        break;
    case kPercentilesItem:
        // These are the figures PercentileTables recorded, so they are missing until that table
        // has been written, or after an error.
        text += PercentileParagraph(doubles[kResultFirstPercent], doubles[kResultFirstEstimate]);
        break;
    case kComparisonItem: {
        text += Sentence(ids::kGroupsTableSentence) + "  " + Sentence(ids::kGroupsColumnsSentence);
        // Left by LifeTimesComparisonText, the smaller P-value of the two tests; a difference is
        // thus reported if either test finds one.
        const double p = doubles[kResultSmallerP];
        // With one group or no P-value the paragraph ends after describing the table.
        if (groups > 1 && !Missing(p))
            text += "  " + FillSentence(ids::kGroupTestsSentence, {groups}) + "  " +
                    Sentence(p < 0.01   ? ids::kDifferenceAt99Sentence
                             : p < 0.05 ? ids::kDifferenceAt95Sentence
                             : p < 0.10 ? ids::kDifferenceAt90Sentence
                                        : ids::kNoDifferenceSentence);
        break;
    }
    case kSurvivalItem:
        // Passes on whether there is exactly one group, the case in which LifeTimesPlotPane can
        // draw limits, together with the option and its level.
        text += LimitsParagraph(ids::kSurvivalPlotSentence, ids::kSurvivalFunctionSentence, groups == 1,
                                record.optionBlock1[kOptLimits] != 0, record.optionValue(kValueLevel));
        break;
    case kLogSurvivalItem:
        text += Sentence(ids::kLogSurvivalPlotSentence) + "  " + Sentence(ids::kLogSurvivalFunctionSentence) + "  ";
        break;
    case kHazardItem:
        text +=
            Sentence(ids::kCumulativeHazardPlotSentence) + "  " + Sentence(ids::kCumulativeHazardUseSentence) + "  ";
        break;
    default:
        return {};
    }
    return text + "\r\n\r\n";
}

} // namespace tervale
