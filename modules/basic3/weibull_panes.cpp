/*
 * Builds the seven kinds of output of a Weibull analysis from a record whose options, counts and
 * columns are already filled in. The text builders take the fits from WeibullGroupsOf, return the
 * finished text and leave key numbers in the record's pane results. The graph builders get the
 * record by slot, fill the shared builder from mf::graphBuilder() between BeginLifeGraph and
 * FinishLifeGraph, and return 1 on every path. An axis has to be scaled before its frame is read,
 * because curve samples and bars are placed through that frame. Throughout, -32768.0 stands for a
 * missing value.
 */
#include "modules/basic3/weibull_panes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/graph_axes.h"
#include "modules/basic3/goodness_of_fit.h"
#include "modules/basic3/life_panes.h"
#include "modules/basic3/weibull_analysis.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "records/pane_view.h"
#include "records/analysis_record.h"
#include "records/option_limits.h"
#include "records/weibull_layout.h"
#include "resources/MARLOCK/marlock_ids.h"

namespace tervale {
namespace {

namespace ids = resource_ids::marlock;

namespace mf = modframework;
using namespace records::weibull;

constexpr int kWidth = 16;
// ln(ln(1 / (1 - p))) at p = 0.001 and 0.999: the Weibull plot's vertical range.
const double kPlotBottom = std::log(std::log(1.001001001001001));
// The two limits are about -6.907 and 1.933. They are also the heights at which the ends of each
// fitted line are computed.
const double kPlotTop = std::log(std::log(999.9999999999991));
// The percentages of the Weibull probability axis; the engine spaces them by the scale.
constexpr std::array<double, 17> kPercentTicks = {0.1,      0.5, 1,        5,  10,       20, 30,       -32768.0, 50,
                                                  -32768.0, 70,  -32768.0, 90, -32768.0, 99, -32768.0, 99.9};
constexpr int kWeibullProbabilityScale = 2;
constexpr int kLogarithmicScale = 1;

// NaN needs its own test because it compares unequal to everything, -32768.0 included.
bool PaneMissing(double x)
{
    return std::isnan(x) || x == -32768.0;
}

std::string Format(double value)
{
    return mf::FormatNumber(value, kWidth);
}

// A tail area keeps its digits however small.
std::string Probability(double value)
{
    return mf::FormatProbability(value, kWidth);
}

std::string Trimmed(const std::string& text)
{
    return mf::TrimBlanks(text);
}

// Cuts or fills the label to exactly kLabelWidth characters, so a long group name cannot push the
// table's columns out of line.
std::string PaddedLabel(const std::string& label)
{
    std::string text = label.substr(0, kLabelWidth);
    text.resize(kLabelWidth, ' ');
    return text;
}

const std::string& DataName(const records::CProcDoc& record)
{
    return record.variableTable[kAData].expression;
}

double Start(const records::CProcDoc& record)
{
    return record.optionValue(kValueStart);
}

// Expects a nonzero errorMessageId, which the callers test first. The id doubles as the string
// resource id, except for out of memory, which has a shared text, and for kErrNotAboveStart, whose
// text is completed with the starting point and a full stop.
std::string ErrorText(const records::CProcDoc& record)
{
    switch (record.errorMessageId) {
    case kErrOutOfMemory:
        return mf::LoadResString(ids::kOutOfMemory);
    case kErrNotAboveStart:
        return mf::LoadResString(kErrNotAboveStart) + Format(Start(record)) + ".";
    default:
        return mf::LoadResString(record.errorMessageId);
    }
}

// Why a group has no estimate, from its counts: a fit needs failures, a line two of them at
// different times, and the likelihood a failure before the largest time.
std::string NoEstimateReason(const WeibullGroupFit& group, bool maximumLikelihood)
{
    // The order of the tests matters: no failures is a reason under either method, so it is
    // settled before the method is looked at.
    if (group.failures == 0)
        return "No estimate: there are no failures.";
    if (maximumLikelihood)
        return "No estimate: no failure comes before the largest time, so the likelihood has no maximum.";
    if (group.failures == 1)
        return "No estimate: the Weibull plot needs at least two failures.";
    // Reached only for rank regression with two or more failures, so equal times are the reason
    // that remains.
    return "No estimate: the failure times are all equal.";
}

// Item 2's values, or item 3's tail areas.
std::array<double, kListLength> ListOf(const records::CProcDoc& record, int first)
{
    // The list's entries lie in consecutive option values, from first to first + kListLength - 1.
    std::array<double, kListLength> values{};
    for (int k = 0; k < kListLength; ++k)
        values[static_cast<std::size_t>(k)] = record.optionValue(first + k);
    return values;
}

// Items 2 and 3: per present entry of the list, the pair (value, tail area) that the row
// shows; one group in sentences, several in a table. Groups without estimates show nothing.
std::string ListPane(records::CProcDoc& record, int titleId, bool criticalValues)
{
    std::string text = mf::LoadResString(titleId) + mf::LoadResString(ids::kJoinFor) + DataName(record) + "\r\n\r\n";
    const std::vector<WeibullGroupFit> groups = WeibullGroupsOf(record);
    const std::array<double, kListLength> list = ListOf(record, criticalValues ? kValueCriticalFirst : kValueTailFirst);
    const double t0 = Start(record);
    // Reset before anything is computed. The result stays missing when there are several groups,
    // when the group has no estimates or when the list's first entry is empty.
    record.paneResultDoubles[criticalValues ? kResultFirstCriticalValue : kResultFirstTailArea] = -32768.0;
    // x and p of an entry: the entry is p for critical values, x for tail areas.
    const auto pair = [&](const WeibullParameters& fit, double entry) {
        // Both branches return x first and p second, so the printing code below can treat the two
        // panes alike.
        return criticalValues ? std::array<double, 2>{WeibullCriticalValue(fit, t0, entry), entry}
                              : std::array<double, 2>{entry, WeibullCdf(fit, t0, entry)};
    };
    if (groups.size() == 1) {
        const WeibullGroupFit& group = groups.front();
        for (std::size_t k = 0; k < list.size(); ++k) {
            if (PaneMissing(list[k]) || !group.parameters)
                continue;
            const std::array<double, 2> xp = pair(*group.parameters, list[k]);
            text += mf::LoadResString(ids::kAreaBelow) + Format(xp[0]) + " = " + Probability(xp[1]) + "\r\n\r\n";
            // k counts list entries, not printed lines: if entry 0 is missing and entry 1 is
            // shown, the pane result remains missing.
            if (k == 0)
                record.paneResultDoubles[criticalValues ? kResultFirstCriticalValue : kResultFirstTailArea] =
                    criticalValues ? xp[0] : xp[1];
        }
        return text;
    }
    text += criticalValues ? "Group                Lower Tail Area Critical Value  "
                           : "Group                Critical Value  Lower Tail Area";
    // The rule's 53 characters are 21 for the label and its blank plus two columns of kWidth, 16
    // each. A change to kWidth needs the headings and this number changed too.
    text += "\r\n" + std::string(53, '-') + "\r\n";
    for (const WeibullGroupFit& group : groups) {
        // Cleared only after a row has been printed, so the label appears on the group's first
        // visible row even when the leading entries are missing.
        bool first = true;
        for (double entry : list) {
            if (PaneMissing(entry) || !group.parameters)
                continue;
            const std::array<double, 2> xp = pair(*group.parameters, entry);
            text += (first ? PaddedLabel(group.label) : std::string(kLabelWidth, ' ')) + " ";
            text += criticalValues ? mf::FormatProbabilityLeft(xp[1], kWidth) + mf::FormatNumberLeft(xp[0], kWidth)
                                   : mf::FormatNumberLeft(xp[0], kWidth) + mf::FormatProbabilityLeft(xp[1], kWidth);
            text += "\r\n";
            first = false;
        }
    }
    return text;
}

// ---- Graphs -----------------------------------------------------------------------------------

// The drawn groups: the first twenty, those with estimates.
std::vector<std::size_t> DrawnGroups(const std::vector<WeibullGroupFit>& groups)
{
    // The limit applies to the group's index, not to the number drawn: if one of the first twenty
    // groups has no estimates, nineteen are drawn and the twenty-first does not move up. The
    // result holds indices into groups.
    std::vector<std::size_t> drawn;
    for (std::size_t g = 0; g < groups.size() && g < static_cast<std::size_t>(kMaxDrawnGroups); ++g)
        if (groups[g].parameters)
            drawn.push_back(g);
    return drawn;
}

// The drawn groups' labels and line styles.
std::vector<LegendEntry> LegendEntries(const std::vector<WeibullGroupFit>& groups,
                                       const std::vector<std::size_t>& drawn)
{
    // The style is the group's index plus one, the same number the graphs pass to addPoints. If
    // group 1 is skipped, groups 0 and 2 keep styles 1 and 3, and legend and curves still agree.
    std::vector<LegendEntry> entries;
    for (std::size_t group : drawn)
        entries.push_back({groups[group].label, static_cast<int>(group) + 1});
    return entries;
}

} // namespace

std::string WeibullSummaryText(records::CProcDoc& record)
{
    std::string text = mf::LoadResString(kWeibullProcCode + kSummaryItem) + "\r\n\r\n" +
                       LifeInputLines(record, record.optionBlock1[kOptGroupCount]);
    text += std::string("Estimation method: ") +
            (record.optionBlock1[kOptMethod] == kMaximumLikelihood ? "maximum likelihood" : "rank regression") +
            "\r\n\r\n";
    // With an error the pane still shows its title, the input lines and the method, but returns
    // before the groups are read and the totals stored.
    if (record.errorMessageId != 0)
        return text + ErrorText(record) + "\r\n";

    const std::vector<WeibullGroupFit> groups = WeibullGroupsOf(record);
    const bool maximumLikelihood = record.optionBlock1[kOptMethod] == kMaximumLikelihood;
    int rows = 0;
    int failures = 0;
    for (const WeibullGroupFit& group : groups) {
        rows += group.rows;
        failures += group.failures;
    }
    // These are totals over all groups, stored for both the one-group and the table layout.
    record.paneResults[kResultSampleSize] = rows;
    record.paneResults[kResultFailures] = failures;
    // A group without estimates hands the missing value to the number formatter, so its line or
    // row is still printed.
    const auto shape = [](const WeibullGroupFit& group) {
        return group.parameters ? group.parameters->shape : -32768.0;
    };
    const auto scale = [](const WeibullGroupFit& group) {
        return group.parameters ? group.parameters->scale : -32768.0;
    };
    if (groups.size() == 1) {
        const WeibullGroupFit& group = groups.front();
        text += "Sample size = " + std::to_string(group.rows) + "\r\n";
        text += "Number of failures = " + std::to_string(group.failures) + "\r\n";
        text += "Estimated shape = " + Format(shape(group)) + "\r\n";
        text += "Estimated scale = " + Format(scale(group)) + "\r\n";
        text += "Starting point = " + Format(Start(record)) + "\r\n";
        if (!group.parameters)
            text += "\r\n" + NoEstimateReason(group, maximumLikelihood) + "\r\n";
        return text;
    }
    text += "                     Sample    Number of  Estimated      Estimated      Starting\r\n";
    text += "Group                Size      Failures   Shape          Scale          Point\r\n";
    // 87 is 21 for the label and its blank, 10 and 11 for the two counts, and three columns of 15.
    text += std::string(87, '-') + "\r\n";
    for (const WeibullGroupFit& group : groups) {
        char counts[32];
        // The field widths 10 and 11 match the headings above. Two 32-bit counts take at most 11
        // characters each, so 32 bytes leave room for the terminator.
        std::snprintf(counts, sizeof counts, "%-10d%-11d", group.rows, group.failures);
        text += PaddedLabel(group.label) + " " + counts + mf::FormatNumberLeft(shape(group), 15) +
                mf::FormatNumberLeft(scale(group), 15) + mf::FormatNumberLeft(Start(record), 15, mf::OpenSide::Blank) +
                "\r\n";
    }
    // Reasons are gathered separately and put below the table, one line per group without
    // estimates, so they do not break up its rows.
    std::string reasons;
    for (const WeibullGroupFit& group : groups)
        if (!group.parameters)
            reasons += PaddedLabel(group.label) + " " + NoEstimateReason(group, maximumLikelihood) + "\r\n";
    if (!reasons.empty())
        text += "\r\n" + reasons;
    return text;
}

std::string WeibullTailAreasText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError) + "\r\n";
    // A new analysis shows the areas below the smallest and the largest time.
    if (record.optionValue(kValueTailFirst) == kNothingChosen) {
        // The defaults are written into the record's options. Replacing the kNothingChosen mark in
        // the first entry means later calls keep the stored list. Times from 12 to 95 give the
        // entries 12 and 95, with the rest missing.
        const records::VariableEntry& data = record.variableTable[kAData];
        record.setOptionValue(kValueTailFirst, data.minimum);
        record.setOptionValue(kValueTailFirst + 1, data.maximum);
        for (int k = 2; k < kListLength; ++k)
            record.setOptionValue(kValueTailFirst + k, -32768.0);
    }
    return ListPane(record, kWeibullProcCode + kTailAreasItem, false);
}

// Shows the stored list of areas as it is; unlike the tail areas, no defaults are filled in here.
std::string WeibullCriticalValuesText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError) + "\r\n";
    return ListPane(record, kWeibullProcCode + kCriticalValuesItem, true);
}

// Draws each group's failures at their plotting positions together with its fitted line. On these
// axes a Weibull distribution is straight, so two end points are enough for the line.
int WeibullPlotPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !BeginLifeGraph(view, slot, item, *record))
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    records::PaneGraphRecord& r = *g.record();
    const std::vector<WeibullGroupFit> groups = WeibullGroupsOf(*record);
    const std::vector<std::size_t> drawn = DrawnGroups(groups);
    const double t0 = Start(*record);
    const records::VariableEntry& data = record->variableTable[kAData];

    // The times since the starting point on a logarithmic axis, widened to every line's ends.
    double low = data.minimum - t0;
    double high = data.maximum - t0;
    std::vector<std::array<double, 2>> ends;
    for (std::size_t g2 : drawn) {
        const WeibullParameters& fit = *groups[g2].parameters;
        // The line is y = shape * (ln x - ln scale), solved here for x at the bottom and top of
        // the plot. Shape 2 and scale 100 give x from about 3.16 to 262.8.
        const double x1 = std::exp(std::log(fit.scale) + kPlotBottom / fit.shape);
        const double x2 = std::exp(std::log(fit.scale) + kPlotTop / fit.shape);
        // Pushed in the order of drawn, so ends[i] belongs to drawn[i] when the lines are added
        // below.
        ends.push_back({x1, x2});
        low = std::min(low, x1);
        high = std::max(high, x2);
    }
    r.logarithmic[0] = kLogarithmicScale;
    g.SetAxisScale(1, low, high, data.type ? data.type : 'N');
    g.SetAxisTicks(2, kPlotBottom, kPlotTop, kPlotTop - kPlotBottom, 0, 0);
    r.logarithmic[1] = kWeibullProbabilityScale;
    auto& ticks = r.tickTables[1];
    ticks.fill(0.0);
    // The first slot holds the count and the values follow from slot 1. The count is 17 because
    // the five -32768.0 entries are included with the twelve percentages.
    ticks[0] = static_cast<double>(kPercentTicks.size());
    std::copy(kPercentTicks.begin(), kPercentTicks.end(), ticks.begin() + 1);

    std::string name = DataName(*record);
    // The axis measures time since the starting point, so a nonzero start is shown as subtracted
    // from the data's name.
    if (t0 != 0)
        name += " - " + Format(t0);
    g.SetGraphTitleLine(name, 1);
    g.xAxisTitle = "{1}";
    g.yAxisTitle = "cumulative percent";
    g.graphTitle = "Weibull Plot";
    TickBothAxes(g);

    const std::vector<std::int32_t>* groupOf = record->variableTable[kAGroupOf].flags();
    const std::vector<std::int32_t>* order = record->variableTable[kAOrder].flags();
    const std::vector<double>* positions = record->variableTable[kAPositions].numbers();
    const std::vector<double>* times = data.numbers();
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const auto group = static_cast<std::int32_t>(drawn[i]);
        std::vector<double> xs, ys;
        std::vector<std::int32_t> rows;
        // A column that is absent gives a null pointer, and the condition then skips the loop,
        // leaving only the fitted line. The walk follows the analysis order, while the other
        // columns are indexed by the row number found there.
        for (std::size_t k = 0; groupOf && order && positions && times && k < order->size(); ++k) {
            const auto row = static_cast<std::size_t>((*order)[k]);
            // The bound is tested before the row is used as an index; a negative entry becomes a
            // huge size_t and is rejected here as well. Rows without a plotting position are not
            // drawn.
            if (row >= groupOf->size() || (*groupOf)[row] != group || PaneMissing((*positions)[row]))
                continue;
            xs.push_back((*times)[row] - t0);
            // Median ranks lie strictly between 0 and 1, so both logarithms are finite. The first
            // of ten failures has position 0.7 / 10.4 = 0.0673 and is drawn at about -2.664.
            ys.push_back(std::log(std::log(1.0 / (1.0 - (*positions)[row]))));
            rows.push_back(static_cast<std::int32_t>(row));
        }
        g.addPoints(xs, ys, rows, 0, group + 1);
        // The line's ends belong to no data row, so they carry kConstructionRow where the points
        // above carry their row numbers.
        g.addPoints(ends[i], std::array<double, 2>{kPlotBottom, kPlotTop},
                    std::array<std::int32_t, 2>{orvan::kConstructionRow, orvan::kConstructionRow}, group + 1, 0);
    }
    if (drawn.size() > 1)
        AddGroupLegend(g, record->variableTable[kAGroup].expression, LegendEntries(groups, drawn), true, true);
    FinishLifeGraph(view, slot, item, *record);
    return 1;
}

int WeibullDistributionPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !BeginLifeGraph(view, slot, item, *record))
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // Turns the item into an index from 0 to 4 that selects the function, its resolution option
    // and its label; item 12 gives 2, the survival function.
    const int kind = std::clamp(item - kFirstFunctionItem, 0, 4);
    // The option counts intervals, so one more point is needed: a resolution of 100 gives 101
    // points, and there are at least two.
    const int points = std::clamp(record->optionBlock1[kOptFunctionResolution + kind], 1, 10000) + 1;
    const std::vector<WeibullGroupFit> groups = WeibullGroupsOf(*record);
    const std::vector<std::size_t> drawn = DrawnGroups(groups);
    const double t0 = Start(*record);
    const records::VariableEntry& data = record->variableTable[kAData];
    g.SetAxisScale(1, 0.0, data.maximum, data.type ? data.type : 'N');
    // Read after axis 1 is scaled: the samples are spread evenly over this frame, the first at its
    // origin and the last at origin plus span.
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);

    std::vector<std::vector<double>> curves;
    std::vector<double> xs(static_cast<std::size_t>(points));
    double low = 0.0;
    double high = 0.0;
    for (int i = 0; i < points; ++i)
        xs[static_cast<std::size_t>(i)] = x.origin + i * x.span / std::max(points - 1, 1);
    for (std::size_t group : drawn) {
        const WeibullParameters& fit = *groups[group].parameters;
        std::vector<double> ys;
        for (double v : xs) {
            const double survival = WeibullSurvival(fit, t0, v);
            double y = -32768.0;
            switch (kind) {
            case 0:
                y = WeibullDensity(fit, t0, v);
                break;
            case 1:
                y = WeibullCdf(fit, t0, v);
                break;
            case 2:
                y = survival;
                break;
            case 3:
                // Far in the tail the survival can underflow to 0, which has no logarithm; such
                // points are marked missing.
                y = survival > 0 ? std::log(survival) : -32768.0;
                break;
            default:
                // The hazard is density over survival, guarded against division by zero. With
                // shape 2, scale 10 and start 0, time 10 gives 0.0736 / 0.3679 = 0.2.
                y = survival > 0 ? WeibullDensity(fit, t0, v) / survival : -32768.0;
                break;
            }
            // A density with shape below 1 grows without bound at the starting point. An infinite
            // value must not reach the axis limits, so it is treated as missing.
            if (!std::isfinite(y))
                y = -32768.0;
            if (!PaneMissing(y)) {
                high = std::max(high, y);
                // Only log survival can go below zero among these functions; the first three leave
                // the axis starting at 0.
                if (kind >= 3)
                    low = std::min(low, y);
            }
            ys.push_back(y);
        }
        curves.push_back(std::move(ys));
    }
    // If there is nothing to draw or all values are zero, the axis gets a height of 1 instead of
    // an empty range.
    g.SetAxisScale(2, low, high > low ? high : low + 1.0, 'N');
    g.SetGraphTitleLine(DataName(*record), 1);
    g.SetGraphTitleLine(mf::LoadResString(ids::kFunctionLabels + kind), 2);
    g.xAxisTitle = "{1}";
    g.yAxisTitle = "{2}";
    g.graphTitle = "Weibull Distribution";
    TickBothAxes(g);
    const std::vector<std::int32_t> marks(xs.size(), orvan::kConstructionRow);
    for (std::size_t i = 0; i < drawn.size(); ++i)
        g.addPoints(xs, curves[i], marks, static_cast<int>(drawn[i]) + 1, 0);
    if (drawn.size() > 1)
        AddGroupLegend(g, record->variableTable[kAGroup].expression, LegendEntries(groups, drawn), false, false);
    FinishLifeGraph(view, slot, item, *record);
    return 1;
}

int WeibullHistogramPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !BeginLifeGraph(view, slot, item, *record))
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    auto& word = record->optionBlock1;
    const std::vector<WeibullGroupFit> groups = WeibullGroupsOf(*record);
    const int groupCount = static_cast<int>(groups.size());
    // word refers to the record's own options, so a group number that is too large is corrected in
    // the record as well.
    if (word[kOptHistogramGroup] > groupCount - 1)
        word[kOptHistogramGroup] = std::max(groupCount - 1, 0);
    const int k = std::max(word[kOptHistogramGroup], 0);
    // Null when the analysis has no groups; the uses below test for it, and the pane is then drawn
    // without a fit.
    const WeibullGroupFit* group = k < groupCount ? &groups[static_cast<std::size_t>(k)] : nullptr;
    const bool censored = group && group->failures < group->rows;

    // The group's times, failures and censored apart.
    const records::VariableEntry& data = record->variableTable[kAData];
    const std::vector<std::int32_t>* groupOf = record->variableTable[kAGroupOf].flags();
    const std::vector<double>* codes = record->variableTable[kACensoring].numbers();
    const std::vector<double>* times = data.numbers();
    std::vector<double> failures, survivors;
    for (std::size_t row = 0; groupOf && times && row < groupOf->size() && row < times->size(); ++row) {
        if ((*groupOf)[row] != k)
            continue;
        // A row counts as a survivor only if censoring is in use and its code is above zero; a row
        // without a code counts as a failure.
        const bool survivor = word[kOptCensored] && codes && row < codes->size() && (*codes)[row] > 0;
        (survivor ? survivors : failures).push_back((*times)[row]);
    }
    const double n = static_cast<double>(failures.size() + survivors.size());

    // A class count of zero or less means the classes are not chosen yet. Limits and count are
    // then set together and stored, so later calls reuse them.
    if (word[kOptClassCount] <= 0) {
        const double range = data.maximum - data.minimum;
        double lower = 0, upper = 1, factor = 1;
        mf::ComputeNiceScale(data.minimum - 0.05 * range, data.maximum + 0.05 * range, lower, upper, factor);
        record->setOptionValue(kValueLowerLimit, lower);
        record->setOptionValue(kValueUpperLimit, upper);
        // Sturges' rule, rounded up: 50 rows give 1 + 3.322 * 1.699 = 6.64, so 7 classes. The test
        // on n keeps log10 away from zero.
        word[kOptClassCount] = n > 0 ? static_cast<int>(std::ceil(1 + 3.322 * std::log10(std::ceil(n)))) : 1;
    }
    const int classes = records::kTabulationClassLimits.read(word[kOptClassCount]);
    const double lower = record->optionValue(kValueLowerLimit);
    const double upper = record->optionValue(kValueUpperLimit);
    const double width = (upper - lower) / classes;
    std::vector<double> all = failures;
    all.insert(all.end(), survivors.begin(), survivors.end());
    // The first tabulation covers all of the group's rows, the second the failures alone; both use
    // the same classes, so their difference in a class is its survivors.
    const ClassCounts counts = TabulateClasses(all, lower, upper, classes);
    const ClassCounts failed = TabulateClasses(failures, lower, upper, classes);
    record->paneResults[kResultOutside] = counts.below + counts.above;

    g.SetAxisScale(1, lower, upper, 'N');
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const int points = std::clamp(word[kOptHistogramResolution], 1, 10000) + 1;
    std::vector<double> xs, ys;
    double top = 0.0;
    for (int c : counts.counts)
        top = std::max(top, static_cast<double>(c));
    if (group && group->parameters)
        for (int i = 0; i < points; ++i) {
            const double v = x.origin + i * x.span / std::max(points - 1, 1);
            // Density times rows times class width is the expected count per class, which puts the
            // curve on the bars' scale: 0.02 * 50 * 10 = 10.
            const double y = WeibullDensity(*group->parameters, Start(*record), v) * n * width;
            xs.push_back(v);
            ys.push_back(std::isfinite(y) ? y : -32768.0);
            if (std::isfinite(y))
                top = std::max(top, y);
        }
    // Has to wait until both the tallest bar and the curve's peak are known, and has to precede
    // reading the frame of axis 2 for the bars.
    g.SetAxisScale(2, 0.0, top > 0 ? top : 1.0, 'N');
    g.SetGraphTitleLine(DataName(*record), 1);
    std::string title = "Fitted Weibull Distribution";
    if (groupCount > 1 && group)
        title += mf::LoadResString(ids::kJoinFor) + record->variableTable[kAGroup].expression + " = " + group->label;
    g.SetGraphTitleLine(Trimmed(title), 2);
    g.xAxisTitle = "{1}";
    g.yAxisTitle = mf::LoadResString(ids::kAxisFrequency);
    g.graphTitle = "{2}";
    TickBothAxes(g);

    const orvan::AxisFrame y = orvan::axisFrame(g, 2);
    std::vector<records::RectangleEntry> bars, stacked;
    for (int j = 0; j < classes; ++j) {
        const auto c = static_cast<std::size_t>(j);
        const double left = x.at(lower + j * width);
        const double right = x.at(lower + (j + 1) * width);
        // With 3 failures and 2 survivors in a class, the lower bar runs from 0 to 3 and the
        // stacked one from 3 to 5. Without censoring, one bar shows the whole count.
        const double base = censored ? failed.counts[c] : counts.counts[c];
        bars.push_back({left, y.at(0.0), right, y.at(base)});
        if (censored)
            stacked.push_back({left, y.at(base), right, y.at(counts.counts[c])});
    }
    g.addRegions(1, bars);
    records::PaneGraphRecord& r = *g.record();
    if (censored) {
        g.addRegions(2, stacked);
        r.legendFlag = 1;
        g.SetGraphTitleLine("Uncensored", kFirstLegendLine);
        g.SetGraphTitleLine("Censored", kFirstLegendLine + 1);
        for (int i = 0; i < 2; ++i) {
            // Uses the same line spacing as the legend texts below, so each box sits level with
            // its entry.
            const double height = r.Legpos[1] - (i + 1) * r.Legpos[3];
            const records::RectangleEntry box{r.Legpos[0] - 0.03, height - 0.03, r.Legpos[0] + 0.03, height + 0.03};
            g.addRegions(101 + i, std::span(&box, 1));
        }
    }
    // Adds the twenty entries {A} to {T}, whether or not there is censoring.
    for (int i = 0; i < 20; ++i) {
        const std::string entry{'{', static_cast<char>('A' + i), '}'};
        g.AddGraphText(entry, orvan::kLegendText, r.Legpos[0] + r.Legpos[2], r.Legpos[1] - (i + 1) * r.Legpos[3], 0.0);
    }
    // Empty when the group has no estimates; the histogram then stands without a curve.
    if (!xs.empty())
        g.addPoints(xs, ys, std::vector<std::int32_t>(xs.size(), orvan::kConstructionRow), 1, 0);
    FinishLifeGraph(view, slot, item, *record);
    return 1;
}

} // namespace tervale
