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

constexpr double kNA = -32768.0;

std::string Number(double value) { return mf::FormatNumber(value, 16); }

std::string Fixed(double value) { return FixedTrimmed(value, 15, 4); }

} // namespace

bool Missing(double x) { return std::isnan(x) || x == kNA; }

double OrMissing(const std::optional<double>& value) { return value ? *value : kNA; }

std::string FixedTrimmed(double value, int width, int decimals)
{
    return mf::TrimBlanks(mf::FormatFixed(value, width, decimals));
}

std::string Padded(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.resize(width, ' ');
    return text;
}

std::string Label(const std::string& label) { return Padded(label.substr(0, kLabelWidth), kLabelWidth); }

std::string Whole(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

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

std::optional<std::vector<std::string>> KeptGroupNames(const records::CProcDoc& record, std::size_t groups)
{
    const std::string* names = record.variableTable[kAGroupNames].characters();
    const std::vector<std::int32_t>* lengths = record.variableTable[kAGroupNameLengths].flags();
    if (!names || !lengths || lengths->size() != groups)
        return std::nullopt;
    std::vector<std::string> labels;
    std::size_t start = 0;
    for (const std::int32_t length : *lengths) {
        if (length < 0 || static_cast<std::size_t>(length) > names->size() - start)
            return std::nullopt;
        labels.push_back(names->substr(start, static_cast<std::size_t>(length)));
        start += static_cast<std::size_t>(length);
    }
    if (start != names->size())
        return std::nullopt;
    return labels;
}

std::string LifeErrorText(int error)
{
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

// A failure row shows the estimates when it ends its run of equal times.
bool ShowsEstimate(const LifeRows& rows, std::size_t j)
{
    return !rows.censored[j] &&
           (j + 1 == rows.times.size() || rows.censored[j + 1] || rows.times[j + 1] != rows.times[j]);
}

std::string GroupHeading(const records::CProcDoc& record, const LifeGroupRows& group)
{
    return record.variableTable[kAGroup].expression + " = " + Label(group.label);
}

} // namespace

LifeTimesResult AnalyseLifeTimes(const LifeDataInput& input, std::span<const std::int32_t> knownOrder)
{
    LifeTimesResult result;
    result.data = ArrangeLifeData(input, knownOrder);
    if (Missing(result.data.smallest) || result.data.smallest <= 0) {
        result.error = kErrNotPositive;
        return result;
    }
    std::vector<LifeRows> rows;
    for (const LifeGroupRows& group : result.data.groups) {
        result.tables.push_back(ComputeProductLimit(group.rows));
        rows.push_back(group.rows);
    }
    if (rows.size() > 1)
        result.comparison = CompareSurvivalCurves(rows);
    return result;
}

namespace {

// What the computation keeps in the record besides its words and values: each row's group and
// place, the groups' labels and counts, every position's estimates, the means and the tests.
constexpr int kKeptTimesEntries[] = {kAGroupOf,  kALabels,           kACounts,         kAOrder,      kATimeOrder,
                                kARemaining, kASurvival,        kASurvivalError,  kACumulativeHazard,
                                kAMeans,    kAComparison,       kAGroupNames,     kAGroupNameLengths};
constexpr std::size_t kKeptComparisonValues = 4;

std::optional<double> keptValue(double v) { return v == kNA ? std::optional<double>() : std::optional<double>(v); }

// The analysis as the computation kept it, the rows arranged in the kept order with their kept
// estimates; nothing where the record keeps none of the shape of its rows and groups.
std::optional<LifeTimesResult> keptTimes(const records::CProcDoc& record)
{
    const int groups = record.optionBlock1[kOptGroupCount];
    if (record.errorMessageId != 0 || groups < 1)
        return std::nullopt;
    const auto g = static_cast<std::size_t>(groups);
    const auto& entries = record.variableTable;
    const std::vector<double>* times = entries[kAData].numbers();
    const std::vector<double>* codes =
        entries[kACensoring].expression.empty() ? nullptr : entries[kACensoring].numbers();
    const std::vector<std::int32_t>* groupOf = entries[kAGroupOf].flags();
    const std::vector<std::int32_t>* order = entries[kAOrder].flags();
    const std::vector<std::int32_t>* timeOrder = entries[kATimeOrder].flags();
    const std::vector<std::int32_t>* counts = entries[kACounts].flags();
    const std::vector<std::int32_t>* remaining = entries[kARemaining].flags();
    const std::vector<double>* survival = entries[kASurvival].numbers();
    const std::vector<double>* errors = entries[kASurvivalError].numbers();
    const std::vector<double>* hazards = entries[kACumulativeHazard].numbers();
    const std::vector<double>* means = entries[kAMeans].numbers();
    const std::vector<double>* comparison = entries[kAComparison].numbers();
    if (!times || !groupOf || !order || !timeOrder || !counts || !remaining || !survival || !errors || !hazards ||
        !means || !comparison)
        return std::nullopt;
    const std::size_t n = times->size();
    if (groupOf->size() != n || order->size() != n || counts->size() != 2 * g || remaining->size() != n ||
        survival->size() != n || errors->size() != n || hazards->size() != n || means->size() != 2 * g ||
        comparison->size() != kKeptComparisonValues)
        return std::nullopt;
    std::optional<std::vector<std::string>> labels = KeptGroupNames(record, g);
    if (!labels)
        return std::nullopt;

    LifeTimesResult result;
    ArrangedLifeData& data = result.data;
    data.smallest = record.optionValue(kValueSmallest);
    data.groupOf.assign(groupOf->begin(), groupOf->end());
    data.order.assign(order->begin(), order->end());
    data.timeOrder.assign(timeOrder->begin(), timeOrder->end());
    data.groups.resize(g);
    for (std::size_t k = 0; k < g; ++k) {
        LifeGroupRows& group = data.groups[k];
        group.label = std::move((*labels)[k]);
        const auto rows = static_cast<std::size_t>(std::max((*counts)[k], 0));
        group.rows.times.reserve(rows);
        group.rows.censored.reserve(rows);
        group.rowNumbers.reserve(rows);
    }
    for (const std::int32_t row : *order) {
        if (row < 0 || static_cast<std::size_t>(row) >= n)
            return std::nullopt;
        const std::int32_t k = (*groupOf)[static_cast<std::size_t>(row)];
        if (k < 0)
            continue;
        if (static_cast<std::size_t>(k) >= g || (codes && static_cast<std::size_t>(row) >= codes->size()))
            return std::nullopt;
        LifeGroupRows& group = data.groups[static_cast<std::size_t>(k)];
        const bool censored = codes && (*codes)[static_cast<std::size_t>(row)] > 0;
        group.rows.times.push_back((*times)[static_cast<std::size_t>(row)]);
        group.rows.censored.push_back(censored);
        group.rowNumbers.push_back(row);
        if (!censored)
            ++group.failures;
    }
    // The estimates, position after position, group after group as the computation kept them.
    std::size_t position = 0;
    result.tables.resize(g);
    for (std::size_t k = 0; k < g; ++k) {
        const LifeRows& rows = data.groups[k].rows;
        if (static_cast<std::int32_t>(rows.times.size()) != (*counts)[k] || data.groups[k].failures != (*counts)[g + k])
            return std::nullopt;
        ProductLimitTable& table = result.tables[k];
        table.rows.resize(rows.times.size());
        for (std::size_t j = 0; j < rows.times.size(); ++j, ++position) {
            ProductLimitRow& row = table.rows[j];
            row.remaining = (*remaining)[position];
            row.survival = (*survival)[position];
            row.standardError = (*errors)[position];
            row.cumulativeHazard = keptValue((*hazards)[position]);
            row.showsEstimate = ShowsEstimate(rows, j);
        }
        table.mean = (*means)[2 * k];
        table.meanError = (*means)[2 * k + 1];
    }
    if (g > 1) {
        GroupComparison& c = result.comparison;
        c.logrankChiSquare = keptValue((*comparison)[0]);
        c.logrankP = keptValue((*comparison)[1]);
        c.wilcoxonChiSquare = keptValue((*comparison)[2]);
        c.wilcoxonP = keptValue((*comparison)[3]);
        c.degreesOfFreedom = groups - 1;
    }
    return result;
}

} // namespace

LifeTimesResult LifeTimesOf(const records::CProcDoc& record)
{
    if (std::optional<LifeTimesResult> kept = keptTimes(record))
        return std::move(*kept);
    std::vector<std::string> texts;
    const std::vector<std::int32_t>* order = record.variableTable[kAOrder].flags();
    return AnalyseLifeTimes(LifeDataInputOf(record, texts),
                            order ? std::span<const std::int32_t>(*order) : std::span<const std::int32_t>());
}

void ComputeLifeTimes(records::CProcDoc& record)
{
    auto& word = record.optionBlock1;
    word[kOptCensored] = record.variableTable[kACensoring].expression.empty() ? 0 : 1;
    record.errorMessageId = 0;
    for (const int entry : kKeptTimesEntries)
        record.variableTable[static_cast<std::size_t>(entry)].freeData();
    for (int k = kResultLogrank; k <= kResultWilcoxonP; ++k)
        record.paneResultDoubles[static_cast<std::size_t>(k)] = kNA;
    std::vector<std::string> texts;
    const LifeTimesResult result = AnalyseLifeTimes(LifeDataInputOf(record, texts));
    record.setOptionValue(kValueSmallest, result.data.smallest);
    if (result.error != 0) {
        record.errorMessageId = result.error;
        return;
    }
    const auto g = static_cast<int>(result.data.groups.size());
    word[kOptGroupCount] = g;
    // Only a single group's survival plot has options: its confidence limits.
    record.graphicalOptionsMask = g < 2 ? 1 : 0;
    const std::size_t n = result.data.groupOf.size();
    std::string labels;
    std::vector<std::string> names;
    std::vector<std::int32_t> counts(2 * static_cast<std::size_t>(g));
    std::vector<double> means;
    std::vector<std::int32_t> remaining(n, kRowLeftOut);
    std::vector<double> survival(n, kNA), errors(n, kNA), hazards(n, kNA);
    std::size_t position = 0;
    for (int k = 0; k < g; ++k) {
        const LifeGroupRows& group = result.data.groups[static_cast<std::size_t>(k)];
        const ProductLimitTable& table = result.tables[static_cast<std::size_t>(k)];
        labels += Label(group.label);
        names.push_back(group.label);
        counts[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(group.rows.times.size());
        counts[static_cast<std::size_t>(g + k)] = group.failures;
        means.push_back(table.mean);
        means.push_back(table.meanError);
        for (const ProductLimitRow& row : table.rows) {
            remaining[position] = row.remaining;
            survival[position] = row.survival;
            errors[position] = row.standardError;
            hazards[position] = OrMissing(row.cumulativeHazard);
            ++position;
        }
    }
    auto& entries = record.variableTable;
    entries[kAGroupOf].data = std::vector<std::int32_t>(result.data.groupOf.begin(), result.data.groupOf.end());
    entries[kALabels].data = std::move(labels);
    entries[kACounts].data = std::move(counts);
    entries[kAOrder].data = std::vector<std::int32_t>(result.data.order.begin(), result.data.order.end());
    entries[kATimeOrder].data =
        std::vector<std::int32_t>(result.data.timeOrder.begin(), result.data.timeOrder.end());
    entries[kARemaining].data = std::move(remaining);
    entries[kASurvival].data = std::move(survival);
    entries[kASurvivalError].data = std::move(errors);
    entries[kACumulativeHazard].data = std::move(hazards);
    entries[kAMeans].data = std::move(means);
    KeepGroupNames(record, names);
    const GroupComparison& c = result.comparison;
    entries[kAComparison].data = std::vector<double>{OrMissing(c.logrankChiSquare), OrMissing(c.logrankP),
                                                     OrMissing(c.wilcoxonChiSquare), OrMissing(c.wilcoxonP)};
    record.paneResultDoubles[kResultLogrank] = OrMissing(c.logrankChiSquare);
    record.paneResultDoubles[kResultLogrankP] = OrMissing(c.logrankP);
    record.paneResultDoubles[kResultWilcoxon] = OrMissing(c.wilcoxonChiSquare);
    record.paneResultDoubles[kResultWilcoxonP] = OrMissing(c.wilcoxonP);
}

namespace {

// The nominal width of a time's line: row, time, status, at risk, survival, error, hazard.
constexpr std::size_t kTimeRowWidth = 7 + 14 + 15 + 14 + 3 * 15;

// A line for each time of each group, written from the analysis when shown.
class TimesListing final : public LifeTableListing {
public:
    TimesListing(std::string head, std::vector<Table> tables, LifeTimesResult result)
        : LifeTableListing(std::move(head), std::move(tables), kTimeRowWidth), result_(std::move(result))
    {
    }

protected:
    void appendRowLine(std::size_t g, std::size_t j, std::string& out) const override
    {
        const LifeGroupRows& group = result_.data.groups[g];
        const ProductLimitRow& row = result_.tables[g].rows[j];
        out.append(Whole("%-7d", group.rowNumbers[j] + 1))
            .append(mf::FormatNumberLeft(group.rows.times[j], 14))
            .append(Padded(group.rows.censored[j] ? "WITHDRAWN" : "FAILED", 15))
            .append(Whole("%-14d", row.remaining));
        if (ShowsEstimate(group.rows, j)) {
            out.append(Padded(Fixed(row.survival), 15)).append(Padded(Fixed(row.standardError), 15));
            if (row.cumulativeHazard)
                out.append(Fixed(*row.cumulativeHazard));
        }
    }

private:
    LifeTimesResult result_;
};

} // namespace

std::shared_ptr<LifeTableListing> LifeTimesSummaryLines(records::CProcDoc& record)
{
    std::string text = mf::LoadResString(kTimesProcCode + kSummaryItem) + "\r\n\r\n" +
                       LifeInputLines(record, record.optionBlock1[kOptGroupCount]) + "\r\n";
    if (record.errorMessageId != 0)
        return std::make_shared<TimesListing>(text + LifeErrorText(record.errorMessageId) + "\r\n",
                                              std::vector<LifeTableListing::Table>{}, LifeTimesResult{});

    LifeTimesResult result = LifeTimesOf(record);
    const bool several = result.data.groups.size() > 1;
    const std::string rule(94, '-');
    text += "Product-Limit (Kaplan-Meier) Estimates\r\n\r\n";
    std::vector<LifeTableListing::Table> tables;
    for (std::size_t g = 0; g < result.data.groups.size(); ++g) {
        const LifeGroupRows& group = result.data.groups[g];
        const ProductLimitTable& table = result.tables[g];
        LifeTableListing::Table& t = tables.emplace_back();
        if (several)
            t.above.push_back(GroupHeading(record, group));
        t.above.insert(t.above.end(),
                       {"                                    Number at     Cumulative     Standard      Cumulative",
                        "Row    Time          Status         Risk          Survival       Error         Hazard", rule});
        t.rowLines = group.rows.times.size();
        t.below = {rule,
                   "Mean survival time = " + Number(table.mean) + "   Standard error = " + Number(table.meanError), ""};
    }
    return std::make_shared<TimesListing>(std::move(text), std::move(tables), std::move(result));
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

std::string PercentileTables(records::CProcDoc& record, const std::vector<std::string>& headings,
                             const std::function<Percentile(std::size_t group, double percent)>& estimate)
{
    record.paneResultDoubles[kResultFirstPercent] = kNA;
    record.paneResultDoubles[kResultFirstEstimate] = kNA;
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError) + "\r\n";
    std::array<double, kPercentCount> percentages{};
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
            if (p == 0 || Missing(p))
                continue;
            const Percentile percentile = estimate(g, p);
            text += mf::FormatNumberLeft(p, 15) + mf::FormatNumberLeft(OrMissing(percentile.estimate), 15) +
                    mf::FormatNumberLeft(OrMissing(percentile.standardError), 15) + "\r\n";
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
        return all > 0 ? Fixed(static_cast<double>(withdrawn) / all) : std::string();
    };
    for (const GroupCounts& group : groups) {
        total += group.total;
        failed += group.failed;
        text += Label(group.label) + " " + Whole("%-12d", group.total) + Whole("%-12d", group.failed) +
                Whole("%-12d", group.total - group.failed) + proportion(group.total - group.failed, group.total) +
                "\r\n";
    }
    return text + rule + "\r\nTotal                " + Whole("%-12d", total) + Whole("%-12d", failed) +
           Whole("%-12d", total - failed) + proportion(total - failed, total) + "\r\n\r\n";
}

std::string LifeTimesPercentilesText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return PercentileTables(record, {}, {});
    const LifeTimesResult result = LifeTimesOf(record);
    std::vector<std::string> headings;
    for (const LifeGroupRows& group : result.data.groups)
        headings.push_back(GroupHeading(record, group));
    return PercentileTables(record, headings, [&](std::size_t g, double p) {
        return LifeTimesPercentile(result.data.groups[g].rows, result.tables[g], p);
    });
}

std::string LifeTimesComparisonText(records::CProcDoc& record)
{
    record.paneResultDoubles[kResultSmallerP] = kNA;
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError) + "\r\n";
    const LifeTimesResult result = LifeTimesOf(record);
    std::vector<GroupCounts> counts;
    for (const LifeGroupRows& group : result.data.groups)
        counts.push_back({group.label, static_cast<int>(group.rows.times.size()), group.failures});
    std::string text = GroupCountsTable(counts);
    if (result.data.groups.size() < 2)
        return text;
    // A test whose covariance cannot be inverted has no statistic.
    const auto value = [](const std::optional<double>& v) { return v ? Number(*v) : std::string("not computed"); };
    const auto probability = [](const std::optional<double>& v) {
        return v ? mf::FormatProbability(*v, 16) : std::string("not computed");
    };
    const GroupComparison& c = result.comparison;
    text += "Logrank test\r\n------------\r\nChi-square = " + value(c.logrankChiSquare) + "\r\nP-value = " +
            probability(c.logrankP) + "\r\n\r\n";
    text += "Wilcoxon test\r\n-------------\r\nChi-square = " + value(c.wilcoxonChiSquare) + "\r\nP-value = " +
            probability(c.wilcoxonP) + "\r\n\r\n";
    if (c.logrankP || c.wilcoxonP)
        record.paneResultDoubles[kResultSmallerP] =
            std::min(c.logrankP.value_or(HUGE_VAL), c.wilcoxonP.value_or(HUGE_VAL));
    return text;
}

StepCurve LifeTimesCurve(const LifeRows& rows, const ProductLimitTable& table, int kind, double end)
{
    const auto value = [kind](const ProductLimitRow& row) {
        if (kind == 0)
            return row.survival;
        if (!row.cumulativeHazard)
            return kNA;
        return kind == 1 ? -*row.cumulativeHazard : *row.cumulativeHazard;
    };
    StepCurve curve;
    curve.x.reserve(2 * rows.times.size() + 2);
    curve.y.reserve(2 * rows.times.size() + 2);
    double previous = kind == 0 ? 1.0 : 0.0;
    curve.x.push_back(0.0);
    curve.y.push_back(previous);
    for (std::size_t j = 0; j < rows.times.size(); ++j) {
        if (rows.censored[j])
            continue;
        const double y = value(table.rows[j]);
        curve.x.insert(curve.x.end(), {rows.times[j], rows.times[j]});
        curve.y.insert(curve.y.end(), {previous, y});
        previous = y;
    }
    // A curve ends at its last withdrawal, or runs on to the axis' end after a last failure.
    const bool lastWithdrawn = !rows.censored.empty() && rows.censored.back();
    curve.x.push_back(lastWithdrawn ? rows.times.back() : end);
    curve.y.push_back(previous);
    return curve;
}

int LifeTimesPlotPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !BeginLifeGraph(view, slot, item, *record))
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const int kind = std::clamp(item - kSurvivalItem, 0, 2);
    const LifeTimesResult result = LifeTimesOf(*record);
    const std::size_t drawn = std::min<std::size_t>(result.data.groups.size(), kMaxDrawnGroups);
    const records::VariableEntry& data = record->variableTable[kAData];
    g.SetAxisScale(1, 0.0, data.maximum, data.type ? data.type : 'N');
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);

    // Per group a step at each failure; a band of limits about a single group's survival.
    std::vector<std::vector<double>> xs(drawn), ys(drawn);
    std::vector<std::array<double, 4>> band; // t', t, lower, upper
    double low = 0.0;
    double high = kind == 0 ? 1.0 : 0.0;
    for (std::size_t k = 0; k < drawn; ++k) {
        StepCurve curve = LifeTimesCurve(result.data.groups[k].rows, result.tables[k], kind, x.end());
        xs[k] = std::move(curve.x);
        ys[k] = std::move(curve.y);
        for (double y : ys[k])
            if (!Missing(y)) {
                low = std::min(low, y);
                high = std::max(high, y);
            }
    }
    const bool limits = kind == 0 && record->optionBlock1[kOptLimits] != 0 && drawn == 1;
    if (limits) {
        const double level = record->optionValue(kValueLevel);
        const double z = mf::InverseNormal(1 - (1 - level / 100) / 2);
        const LifeGroupRows& group = result.data.groups.front();
        const ProductLimitTable& table = result.tables.front();
        double t0 = 0, s0 = 1, e0 = 0;
        for (std::size_t j = 0; j < group.rows.times.size(); ++j) {
            const bool last = j + 1 == group.rows.times.size();
            if (group.rows.censored[j] && !last)
                continue;
            const double t = group.rows.times[j];
            band.push_back({t0, t, std::max(s0 - z * e0, 0.0), std::min(s0 + z * e0, 1.0)});
            t0 = t;
            s0 = table.rows[j].survival;
            e0 = table.rows[j].standardError;
        }
    }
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
        curves.push_back({std::move(xs[k]), std::move(ys[k])});
        labels.push_back(result.data.groups[k].label);
    }
    AddLifeCurves(g, band, curves, record->variableTable[kAGroup].expression, labels);
    FinishLifeGraph(view, slot, item, *record);
    return 1;
}

std::string Life2Interpret(const records::CProcDoc& record, int section)
{
    const auto& doubles = record.paneResultDoubles;
    const int groups = record.optionBlock1[kOptGroupCount];
    std::string text = "   ";
    switch (section) {
    case kSummaryItem:
        text += Sentences({FillSentence(8997, {record.variableTable[kAData].expression}), Sentence(8998),
                           Sentence(8999), Sentence(5600), Sentence(5601), Sentence(5602)});
        break;
    case kPercentilesItem:
        text += PercentileParagraph(doubles[kResultFirstPercent], doubles[kResultFirstEstimate]);
        break;
    case kComparisonItem: {
        text += Sentence(8982) + "  " + Sentence(8983);
        const double p = doubles[kResultSmallerP];
        if (groups > 1 && !Missing(p))
            text += "  " + FillSentence(5603, {groups}) + "  " +
                    Sentence(p < 0.01 ? 5604 : p < 0.05 ? 5605 : p < 0.10 ? 5606 : 5607);
        break;
    }
    case kSurvivalItem:
        text += LimitsParagraph(8984, 8985, groups == 1, record.optionBlock1[kOptLimits] != 0,
                                record.optionValue(kValueLevel));
        break;
    case kLogSurvivalItem:
        text += Sentence(8989) + "  " + Sentence(8990) + "  ";
        break;
    case kHazardItem:
        text += Sentence(8991) + "  " + Sentence(8992) + "  ";
        break;
    default:
        return {};
    }
    return text + "\r\n\r\n";
}

} // namespace tervale
