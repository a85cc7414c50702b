/*
 * Turns a computed record into the text and graph panes of both analyses. The text functions stop
 * at the record's error id, then print a line for each group and a last one for the Total.
 * SubsetGraphPane picks a body by item; the body finds the value range, sets the axes, adds its
 * points to the shared graph builder and returns a tool mask for the frame. Missing values travel
 * as kMissing and are tested where they would be printed or drawn. The box plot also writes
 * outlier counts into the record, which the commentary sent afterwards reads.
 */
#include "modules/basic3/subset_panes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "kit/box_whisker.h"
#include "kit/graph_axes.h"
#include "kit/large_block.h"
#include "kit/sample_statistics.h"
#include "modules/basic3/life_panes.h"
#include "modules/basic3/subset_analysis.h"
#include "modules/basic3/tervale_interpret.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "records/analysis_record.h"
#include "records/missing_value.h"
#include "records/pane_view.h"
#include "records/subset_layout.h"
#include "resources/MARLOCK/marlock_ids.h"

namespace ids = resource_ids::marlock;

namespace tervale {

using namespace records::subset;
namespace mf = modframework;

namespace {

// The headings of the Means Table are spaced by hand to this width, so a new value here calls for
// new heading strings and rule lengths there.
constexpr int kColumnWidth = 14;
constexpr const char* kRowLineEnd = "\r\n";

// Infinite and undefined results count as missing too, so a failed calculation leaves a blank or a
// gap instead of stretching an axis.
bool Missing(double v) { return records::isMissing(v) || !std::isfinite(v); }

// Only lengthens. A text already wider than the column is kept whole and pushes the rest of its
// line to the right.
std::string Pad(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.resize(width, ' ');
    return text;
}

// Adds a half and cuts off the fraction: 2.9999 gives 3. This rounds to nearest only from zero up,
// and a missing value must be caught before, as Count does.
int Rounded(double v) { return static_cast<int>(v + 0.5); }

// A count as a whole number; none where there is none.
int Count(double v) { return Missing(v) ? 0 : Rounded(v); }

int Word(const records::CProcDoc& record, int word) { return record.optionBlock1[static_cast<std::size_t>(word)]; }

// Width of the group column, its header and the Total's label.
std::size_t LabelWidth(const records::CProcDoc& record) { return IsRowwise(record) ? 8 : kLabelWidth + 1; }

// The index one past the last group stands for the Total. The blank added to a Subset label keeps
// one that fills kLabelWidth apart from the next column.
std::string LabelColumn(const records::CProcDoc& record, int g)
{
    if (g == GroupCount(record))
        return Pad("Total", LabelWidth(record));
    return Pad(IsRowwise(record) ? GroupLabel(record, g) : GroupLabel(record, g) + " ", LabelWidth(record));
}

std::string ErrorText(int id)
{
    // The codes 1, 2 and 3 stand for their messages.
    if (id == 1)
        return mf::LoadResString(ids::kInvalidData);
    if (id == kErrOutOfMemory)
        return mf::LoadResString(ids::kOutOfMemory);
    if (id == kErrNoValues)
        return mf::LoadResString(ids::kNoValues);
    // Any other code is itself the id of its message.
    return mf::LoadResString(id);
}

// The count is printed as a whole number and shows 0 when missing; the other statistics follow the
// number settings of the module context.
std::string StatisticCell(int s, double v)
{
    if (s == orvan::kStatCount)
        return Pad(std::to_string(Count(v)), kColumnWidth);
    return orvan::StatisticCellText(v, s, kColumnWidth, &mf::moduleContext().numericProfile());
}

// A missing value still fills its column with blanks, so that the numbers after it stay in line.
std::string LeftNumber(double v) { return Missing(v) ? std::string(kColumnWidth, ' ') : mf::FormatNumberLeft(v, kColumnWidth); }

std::string LevelText(double level) { return mf::TrimBlanks(mf::FormatNumber(level, 16)); }

// The half-width of a group's interval bar, or missing where it has none (fewer than 2 values).
double HalfWidth(const orvan::StatisticResults& s, int kind, double level)
{
    // Subtracting a half and cutting off gives n - 1 even if n is slightly off a whole number: 5
    // gives 4, 4.9999 also gives 4, and both 1 and 0 give 0 and so no interval.
    const double n = s[orvan::kStatCount];
    const int df = Missing(n) ? 0 : static_cast<int>(n - 0.5);
    if (kind == 0 || df < 1 || Missing(s[orvan::kStatStandardError]))
        return records::kMissing;
    if (kind == 1)
        return s[orvan::kStatStandardError];
    // Half the level goes on each side of the middle. A level of 95 asks for the 0.975 quantile;
    // with 5 values and so 4 degrees of freedom that is about 2.776 standard errors.
    return mf::TQuantile(0.5 + level / 200.0, df) * s[orvan::kStatStandardError];
}

} // namespace

std::string SubsetSummaryText(records::CProcDoc& record)
{
    const bool rowwise = IsRowwise(record);
    std::string text = mf::LoadResString(record.procCode + kSummaryItem) + "\r\n\r\n";
    if (rowwise) {
        text += "Data columns: \r\n";
        // The clamp keeps the index within the columns a Row-wise analysis can hold, and a
        // negative count lists none.
        for (int c = 0; c < std::clamp(record.columnCount, 0, kMaxRowwiseColumns); ++c)
            text += "     " + record.columnTable[static_cast<std::size_t>(c)].expression + kRowLineEnd;
    } else {
        text += mf::LoadResString(ids::kLabelDataVariable) + record.columnTable[kBData].expression + kRowLineEnd;
        text += "Code variable: " + record.columnTable[kBCodes].expression + kRowLineEnd;
    }
    if (!record.selectionEntry.expression.empty())
        text += mf::LoadResString(ids::kLabelSelectionVariable) + record.selectionEntry.expression + kRowLineEnd;
    text += kRowLineEnd;
    // Tested after the inputs have been written, so a failed analysis still shows what it was
    // asked to work on.
    if (record.errorMessageId != 0)
        return text + ErrorText(record.errorMessageId) + kRowLineEnd;
    const int groups = GroupCount(record);
    if (rowwise)
        return text + FillSentence(ids::kRows, {groups}) + kRowLineEnd;
    text += FillSentence(ids::kObservations, {Rounded(record.paneResultDoubles[kResultObservations])}) + kRowLineEnd;
    return text + FillSentence(ids::kLevels, {groups}) + kRowLineEnd;
}

std::string SubsetStatisticsText(const records::CProcDoc& record, int pageWidth)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    // The count leads the list whatever the options say, so the table has at least one column.
    std::vector<int> shown{orvan::kStatCount};
    for (int s = 1; s < orvan::kSummaryStatisticCount; ++s)
        if (Word(record, kOptShowFirst + s - 1) != 0)
            shown.push_back(s);
    // The columns share what the label leaves of the page: at a width of 80, Row-wise has (80 - 8)
    // / 14, which is 5 columns per block.
    const std::size_t lead = LabelWidth(record);
    // A page too narrow for one column still shows one per block.
    const auto perBlock = static_cast<std::size_t>(std::max(1, (pageWidth - static_cast<int>(lead)) / kColumnWidth));
    const int groups = GroupCount(record);
    std::string text = "Summary Statistics\r\n\r\n";
    // Statistics that do not fit side by side go on in further blocks, each with its own headings,
    // labels and Total.
    for (std::size_t first = 0; first < shown.size(); first += perBlock) {
        const std::size_t last = std::min(shown.size(), first + perBlock);
        std::string top = std::string(lead, ' ');
        std::string bottom = Pad(IsRowwise(record) ? "Row" : "Code", lead);
        bool twoLines = false;
        for (std::size_t k = first; k < last; ++k) {
            const std::string header = mf::LoadResString(ids::kStatisticCount + shown[k]);
            const std::size_t blank = header.find(' ');
            twoLines = twoLines || header.size() >= kColumnWidth;
            top += Pad(blank == std::string::npos ? "" : header.substr(0, blank), kColumnWidth);
            bottom += Pad(blank == std::string::npos ? header : header.substr(blank + 1), kColumnWidth);
        }
        if (twoLines)
            text += top + kRowLineEnd;
        text += bottom + kRowLineEnd;
        // Spans the label and the columns of this block: 8 + 14 * 5 = 78 for a full Row-wise block
        // on a page of 80. The last block may be shorter.
        const std::string rule(lead + kColumnWidth * (last - first), '-');
        text += rule + kRowLineEnd;
        // Runs one step past the last group: that step prints the rule and then the Total, for
        // which GroupStatistics takes the index equal to the group count.
        for (int g = 0; g <= groups; ++g) {
            if (g == groups)
                text += rule + kRowLineEnd;
            const orvan::StatisticResults s = GroupStatistics(record, g);
            std::string line = LabelColumn(record, g);
            for (std::size_t k = first; k < last; ++k)
                line += StatisticCell(shown[k], s[static_cast<std::size_t>(shown[k])]);
            text += line + kRowLineEnd;
        }
        text += kRowLineEnd;
    }
    return text;
}

std::string SubsetMeansTableText(const records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    const int kind = Word(record, kOptIntervals);
    const double level = record.optionValue(kValueLevel);
    std::string text = "Means Table";
    if (kind == 1)
        text += " with Standard Error Intervals";
    else if (kind == 2)
        text += " with " + LevelText(level) + "% Confidence Intervals";
    text += "\r\n\r\n";
    const bool rowwise = IsRowwise(record);
    // The indent reaches the third number column: for Row-wise 8 for the label, 10 for the count
    // and 14 for the mean make 32.
    std::string top = std::string(rowwise ? 32 : 45, ' ') + "Standard      ";
    std::string bottom = Pad(rowwise ? "Row" : "Code", LabelWidth(record)) + "Count     Mean          Error         ";
    // Label, count, mean and error: 8 + 10 + 14 + 14 = 46 for Row-wise, and 13 more for the wider
    // Subset label. The two limits add 28.
    std::size_t ruleLength = rowwise ? 46 : 59;
    if (kind != 0) {
        top += "Lower         Upper";
        bottom += "Limit         Limit";
        ruleLength += 28;
    }
    const std::string rule(ruleLength, '-');
    text += top + kRowLineEnd + bottom + kRowLineEnd + rule + kRowLineEnd;
    const int groups = GroupCount(record);
    for (int g = 0; g <= groups; ++g) {
        if (g == groups)
            text += rule + kRowLineEnd;
        const orvan::StatisticResults s = GroupStatistics(record, g);
        const double mean = s[orvan::kStatAverage];
        std::string line = LabelColumn(record, g) + Pad(std::to_string(Count(s[orvan::kStatCount])), 10) +
                           LeftNumber(mean) + LeftNumber(s[orvan::kStatStandardError]);
        // A group with fewer than 2 values has no half-width, so its line keeps the count and
        // whatever else is known and just leaves out the limits.
        const double h = HalfWidth(s, kind, level);
        if (!Missing(h) && !Missing(mean))
            line += LeftNumber(mean - h) + LeftNumber(mean + h);
        // Trailing blanks of empty fields are not kept.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + kRowLineEnd;
    }
    return text;
}

// ---------------------------------------------------------------------------------------------
// Graphs

namespace {

// Each graph body returns one of these six masks, and SubsetGraphPane passes it to the frame for
// the item being drawn.
constexpr std::uint32_t kSubsetScatterTools = 0xBA17;
constexpr std::uint32_t kRowwiseScatterTools = 0xBB17;
constexpr std::uint32_t kSubsetPlotTools = 0xBA00;
constexpr std::uint32_t kRowwisePlotTools = 0xBB00;
constexpr std::uint32_t kHorizontalBoxTools = 0x20B910;
constexpr std::uint32_t kVerticalBoxTools = 0x20BA10;
constexpr int kBarStyle = 6;
constexpr int kPointMarker = 1;
constexpr int kStatisticMarker = 4;
constexpr int kFarMarker = 20;
constexpr int kFillStyle = 20;

struct Series : orvan::PointSeries {
    // Hands the collected points over as one series and empties itself, so one object can serve
    // for several series in turn. With nothing collected it adds no series.
    void addTo(orvan::PaneGraphBuilder& g, int line, int marker)
    {
        if (!x.empty())
            g.addPoints(x, y, rows, line, marker);
        x.clear();
        y.clear();
        rows.clear();
    }
};

// Where group g stands along the group axis of items 8 to 12: the middle of its slot (Subset),
// its data row's number (Row-wise).
double GroupPosition(const records::CProcDoc& record, int g)
{
    // Row numbers count from 0 in the record and from 1 on the axis. GroupRow is asked because a
    // group's number need not be its row's.
    if (IsRowwise(record))
        return GroupRow(record, g) + 1.0;
    // The axis runs from 0 to 1 in equal slots: with 4 groups the first stands at 1/8 and the last
    // at 7/8. The maximum avoids a division by zero when there are no groups.
    return (2.0 * g + 1.0) / (2.0 * std::max(GroupCount(record), 1));
}

// The end of the Row-wise group axis: one past the last row shown.
double RowAxisEnd(const records::CProcDoc& record)
{
    const int groups = GroupCount(record);
    // With the last shown row at index 9, labelled 10, the axis ends at 11 and leaves as much room
    // after the last row as before row 1.
    return groups == 0 ? 1.0 : GroupRow(record, groups - 1) + 2.0;
}

// Both ends start as kMissing, which here means that nothing has been seen yet, and the first
// usable value sets the two of them. If no value is usable they stay missing.
void Widen(double& low, double& high, double v)
{
    if (Missing(v))
        return;
    low = Missing(low) ? v : std::min(low, v);
    high = Missing(high) ? v : std::max(high, v);
}

// The group axis of items 8 to 12 (x) and the value axis (y) over low to high.
void GroupAndValueAxes(orvan::PaneGraphBuilder& g, const records::CProcDoc& record, double low, double high)
{
    const bool rowwise = IsRowwise(record);
    if (!rowwise) {
        g.SetAxisTicks(1, 0.0, 1.0, 1.0, 0, 0);
    } else {
        const double end = RowAxisEnd(record);
        // A short axis gets a tick at each whole number, so with an end of 6 the rows 1 to 5 all
        // have their own. A longer one is left to the general scaling, where such ticks would
        // crowd.
        if (end <= 6.0)
            g.SetAxisTicks(1, 0.0, end, 1.0, 0, 0);
        else
            g.SetAxisScale(1, 0.0, end, 'N');
    }
    g.SetAxisScale(2, low, high, 'N');
    g.SetGridLineCounts();
    if (rowwise)
        orvan::tickAxis(g, 1);
    else
        g.SetAxisTickCounts(1, 2, 0, 0);
    orvan::tickAxis(g, 2);
    g.AddGraphTitles();
    g.AddGraphAxis(1, 1, rowwise ? 1 : 0);
    g.AddGraphAxis(2, 1, 1);
    // Subset groups are named by their codes rather than by axis numbers. The axis runs from 0 to
    // 1, so GroupPosition serves as the label's place as well as the points'.
    if (!rowwise)
        for (int k = 0; k < GroupCount(record); ++k)
            g.AddGraphText(mf::TrimBlanks(GroupLabel(record, k)), orvan::kXTickLabelText, GroupPosition(record, k),
                           -0.05, 0.0);
}

void SubsetTitleLines(orvan::PaneGraphBuilder& g, const records::CProcDoc& record)
{
    g.SetGraphTitleLine(record.columnTable[kBData].expression, 1);
    g.SetGraphTitleLine(record.columnTable[kBCodes].expression, 2);
}

std::uint32_t ScatterBody(orvan::PaneGraphBuilder& g, const records::CProcDoc& record)
{
    const bool rowwise = IsRowwise(record);
    const std::vector<GroupValue> values = GroupValues(record);
    double low = records::kMissing, high = records::kMissing;
    // Row-wise values come from several columns, so their common range is gathered from the values
    // themselves. Subset has a single data column whose range is already on record.
    if (rowwise) {
        for (const GroupValue& v : values)
            Widen(low, high, v.value);
        g.xAxisTitle = "Row";
        g.yAxisTitle = "Data";
    } else {
        low = record.columnTable[kBData].minimum;
        high = record.columnTable[kBData].maximum;
        SubsetTitleLines(g, record);
        g.xAxisTitle = "{2}";
        g.yAxisTitle = "{1}";
    }
    g.graphTitle = "Scatterplot";
    GroupAndValueAxes(g, record, low, high);
    // Each point carries its data row, while computed points elsewhere carry kConstructionRow,
    // which marks them as not standing for any one row.
    Series points;
    for (const GroupValue& v : values)
        points.add(GroupPosition(record, v.group), v.value, v.row);
    points.addTo(g, 0, kPointMarker);
    return rowwise ? kRowwiseScatterTools : kSubsetScatterTools;
}

struct StatisticPlot {
    int statistic;
    const char* yTitle;
    const char* title;
};
// Indexed by the item's distance from the Means Plot, so the entries must follow the order of the
// items.
constexpr StatisticPlot kPlots[] = {
    {orvan::kStatAverage, "Mean", "Means Plot"},
    {orvan::kStatMedian, "Median", "Median Plot"},
    {orvan::kStatStandardDeviation, "Standard deviation", "Standard Deviation Plot"},
    {orvan::kStatRange, "Range", "Range Plot"},
};

std::uint32_t StatisticBody(orvan::PaneGraphBuilder& g, const records::CProcDoc& record, int item)
{
    const bool rowwise = IsRowwise(record);
    const StatisticPlot& plot = kPlots[item - kMeansPlotItem];
    const bool means = item == kMeansPlotItem;
    // A kind of 0 makes each HalfWidth missing, which is how the other three plots go without bars
    // while sharing all the code below.
    const int kind = means ? Word(record, kOptIntervals) : 0;
    const double level = record.optionValue(kValueLevel);
    const bool showData = means && Word(record, kOptShowData) != 0;
    const int groups = GroupCount(record);
    const std::vector<GroupValue> values = showData ? GroupValues(record) : std::vector<GroupValue>{};

    double low = records::kMissing, high = records::kMissing;
    // Means and medians lie within the data, so these two plots use the data column's range and
    // compare directly with the scatterplot. Standard deviations and ranges are spreads, not
    // positions on that scale, and set their axis from their own values.
    if (!rowwise && (item == kMeansPlotItem || item == kMedianPlotItem)) {
        low = record.columnTable[kBData].minimum;
        high = record.columnTable[kBData].maximum;
    }
    for (const GroupValue& v : values)
        Widen(low, high, v.value);
    // The axis has to be set before anything is drawn, and the bars must fit on it. So this first
    // pass finds the half-widths and widens the range, and a later pass draws the bars from what
    // was kept.
    std::vector<double> halfWidths(static_cast<std::size_t>(groups), records::kMissing);
    int bars = 0;
    for (int k = 0; k < groups; ++k) {
        const orvan::StatisticResults s = GroupStatistics(record, k);
        const double v = s[static_cast<std::size_t>(plot.statistic)];
        Widen(low, high, v);
        const double h = HalfWidth(s, kind, level);
        if (!Missing(h) && !Missing(v)) {
            halfWidths[static_cast<std::size_t>(k)] = h;
            Widen(low, high, v - h);
            Widen(low, high, v + h);
            ++bars;
        }
    }

    std::string title = plot.title;
    if (rowwise) {
        g.xAxisTitle = "Row";
    } else {
        SubsetTitleLines(g, record);
        g.xAxisTitle = "{2}";
        title += " for {1}";
    }
    g.yAxisTitle = plot.yTitle;
    g.graphTitle = title;
    if (means) {
        // When no group has a bar, because intervals are off or all groups have fewer than 2
        // values, the subtitle is a blank rather than a promise of intervals.
        const std::string subtitle = bars == 0 ? " "
                                     : kind == 1 ? "with Standard Error Bars"
                                                 : "with " + LevelText(level) + "% Confidence Intervals";
        g.SetGraphTitleLine(subtitle, rowwise ? 1 : 3);
        g.subtitle = rowwise ? "{1}" : "{3}";
    }
    GroupAndValueAxes(g, record, low, high);

    // With the data shown the statistics move aside: an eighth of a slot, or a quarter of a row.
    const double shift = !showData ? 0.0 : rowwise ? 0.25 : 0.25 / (2.0 * std::max(groups, 1));
    const int points = Word(record, kOptMeansPoints + item - kMeansPlotItem);
    const int lines = Word(record, kOptMeansLines + item - kMeansPlotItem);
    Series series;
    for (int k = 0; k < groups; ++k) {
        const double v = GroupStatistics(record, k)[static_cast<std::size_t>(plot.statistic)];
        if (!Missing(v))
            series.add(GroupPosition(record, k) + shift, v, orvan::kConstructionRow);
    }
    // One series joins the statistics of all groups. Groups with a missing statistic were skipped,
    // so a line runs straight from one neighbour to the next.
    series.addTo(g, lines != 0 ? 1 : 0, points != 0 ? kStatisticMarker : 0);
    for (int k = 0; k < groups; ++k) {
        const double h = halfWidths[static_cast<std::size_t>(k)];
        if (Missing(h))
            continue;
        // Half-widths are set for the Means Plot alone, so the average is the statistic plotted
        // here.
        const double mean = GroupStatistics(record, k)[orvan::kStatAverage];
        series.add(GroupPosition(record, k) + shift, mean - h, orvan::kConstructionRow);
        series.add(GroupPosition(record, k) + shift, mean + h, orvan::kConstructionRow);
        // Handed over inside the loop, so that each bar is a series of two points. Collected
        // together, the bars would be joined from one group to the next.
        series.addTo(g, kBarStyle, 0);
    }
    // The data stay in the middle of their slot, beside the shifted statistics. The list is empty
    // unless the data are to be shown, and then no series is added.
    for (const GroupValue& v : values)
        series.add(GroupPosition(record, v.group), v.value, v.row);
    series.addTo(g, 0, kPointMarker);
    if (showData)
        return rowwise ? kRowwiseScatterTools : kSubsetScatterTools;
    return rowwise ? kRowwisePlotTools : kSubsetPlotTools;
}

// The values by group, each group's in data order: group k's are order[start[k]] to
// order[start[k + 1] - 1]. One list for all the groups: a Row-wise analysis has a group for each
// of many rows.
struct GroupedValues {
    // Holds one entry more than there are groups, so that the end of the last group can be read in
    // the same way as the others.
    std::vector<std::size_t> start;
    std::vector<const GroupValue*> order;

    // The span looks into order, and the pointers in it look into the list of values, so both must
    // outlive its use.
    std::span<const GroupValue* const> of(int k) const
    {
        const auto g = static_cast<std::size_t>(k);
        return {order.data() + start[g], start[g + 1] - start[g]};
    }
};

// A counting sort that keeps data order within a group. For values of groups 1, 0, 1 the counts
// are 0, 1, 2, the running sums 0, 1, 3, and the order is second, first, third value. Each group
// number must lie from 0 to groups - 1. The result points into values, which must not be moved or
// changed in size while it is in use.
GroupedValues GroupValuesByGroup(const std::vector<GroupValue>& values, int groups)
{
    GroupedValues grouped;
    grouped.start.assign(static_cast<std::size_t>(std::max(groups, 0)) + 1, 0);
    for (const GroupValue& v : values)
        ++grouped.start[static_cast<std::size_t>(v.group) + 1];
    for (std::size_t k = 1; k < grouped.start.size(); ++k)
        grouped.start[k] += grouped.start[k - 1];
    grouped.order.resize(values.size());
    // The next free place of each group starts at the group's beginning and moves up with each
    // value. A copy is needed, because start itself has to stay intact for later lookups.
    std::vector<std::size_t> next(grouped.start.begin(), grouped.start.end() - 1);
    for (const GroupValue& v : values)
        grouped.order[next[static_cast<std::size_t>(v.group)]++] = &v;
    return grouped;
}

// Each group's box from its values, grouped.
std::vector<orvan::BoxWhisker> BoxesOf(records::CProcDoc& record, const GroupedValues& grouped)
{
    const int groups = GroupCount(record);
    const bool outliers = Word(record, kOptBoxOutliers) != 0;
    const bool notch = Word(record, kOptBoxNotch) != 0;
    // Lays the values out in one block in group order, so that each group can be passed on as a
    // plain span of numbers without a vector of its own.
    std::vector<double> members(grouped.order.size());
    for (std::size_t i = 0; i < grouped.order.size(); ++i)
        members[i] = grouped.order[i]->value;
    std::vector<orvan::BoxWhisker> boxes;
    boxes.reserve(static_cast<std::size_t>(std::max(groups, 0)));
    int outside = 0, far = 0;
    for (int k = 0; k < groups; ++k) {
        const orvan::StatisticResults s = GroupStatistics(record, k);
        const auto g = static_cast<std::size_t>(k);
        const std::span<const double> own(members.data() + grouped.start[g], grouped.start[g + 1] - grouped.start[g]);
        orvan::BoxWhisker b = orvan::ComputeBoxWhisker(own, s, outliers, false);
        if (outliers) {
            // The whiskers reach out from the box, never back into it.
            b.low = std::min(b.low, b.q1);
            b.high = std::max(b.high, b.q3);
        }
        if (notch) {
            // Two medians whose notches do not overlap differ at the 95 % level.
            const double h = 0.5 * mf::InverseNormal(0.975) * (1.0 + 1.0 / std::sqrt(2.0)) * 1.25 *
                             s[orvan::kStatInterquartileRange] / (1.35 * std::sqrt(s[orvan::kStatCount]));
            // The width above comes to about 1.549 * IQR / sqrt(n): an interquartile range of 10
            // with 25 values gives 3.1 to each side. Nothing holds the notch within the box, and
            // with 4 values it is about 0.77 of the interquartile range.
            b.notchLow = b.median - h;
            b.notchHigh = b.median + h;
        }
        outside += b.outside;
        far += b.farOutside;
        boxes.push_back(b);
    }
    // Totals over all groups. BoxBody sizes its point block by them, and BoxSentences words its
    // count from them. With outliers switched off, the commentary does not read them.
    record.paneResults[kResultOutside] = outside;
    record.paneResults[kResultFarOutside] = far;
    return boxes;
}

} // namespace

// Besides returning the boxes it stores the outlier counts in the record, so the record cannot be
// const. The values are held in a named variable because the grouping points into them until
// BoxesOf is done.
std::vector<orvan::BoxWhisker> GroupBoxes(records::CProcDoc& record)
{
    const std::vector<GroupValue> values = GroupValues(record);
    return BoxesOf(record, GroupValuesByGroup(values, GroupCount(record)));
}

namespace {

std::uint32_t BoxBody(orvan::PaneGraphBuilder& g, records::CProcDoc& record)
{
    const bool rowwise = IsRowwise(record);
    const bool horizontal = Word(record, kOptBoxHorizontal) != 0;
    const int groups = GroupCount(record);
    // Cleared first, so that leaving early with too few observations does not keep the counts of
    // an earlier plot.
    record.paneResults[kResultOutside] = 0;
    record.paneResults[kResultFarOutside] = 0;
    if (!rowwise && record.paneResultDoubles[kResultObservations] < 2.0) {
        g.addMessage(mf::LoadResString(ids::kNotEnoughData));
        return horizontal ? kHorizontalBoxTools : kVerticalBoxTools;
    }
    // Must stay alive to the end of the function: byGroup points into it, and the points beyond
    // the fences are taken from there.
    const std::vector<GroupValue> values = GroupValues(record);
    const GroupedValues byGroup = GroupValuesByGroup(values, groups);
    const std::vector<orvan::BoxWhisker> boxes = BoxesOf(record, byGroup);
    const int valueAxis = horizontal ? 1 : 2;
    const int groupAxis = horizontal ? 2 : 1;

    double low = records::kMissing, high = records::kMissing;
    // Several columns share the axis, so the range is put together from the smallest and largest
    // value of each row in use.
    if (rowwise) {
        for (int k = 0; k < groups; ++k) {
            const orvan::StatisticResults s = GroupStatistics(record, k);
            Widen(low, high, s[orvan::kStatMinimum]);
            Widen(low, high, s[orvan::kStatMaximum]);
        }
    } else {
        low = record.columnTable[kBData].minimum;
        high = record.columnTable[kBData].maximum;
    }
    // Dates and times keep their labels along the value axis.
    const char type = record.columnTable[rowwise ? 0 : kBData].type;
    g.SetAxisScale(valueAxis, low, high, type != 0 ? type : 'N');
    // Group k's centre and the width of its slot along the group axis.
    double slot = 1.0;
    const auto centre = [&](int k) {
        if (rowwise)
            return GroupRow(record, k) + 1.0;
        // The group axis runs from -1 to 1: 4 groups stand at -0.75, -0.25, 0.25 and 0.75. A
        // horizontal plot turns the sign round, so that the first group is at the top.
        const double c = (2.0 * k + 1.0 - groups) / groups;
        return horizontal ? -c : c;
    };
    std::size_t longest = 0;
    if (rowwise) {
        const double end = RowAxisEnd(record);
        if (end <= 6.0)
            g.SetAxisTicks(groupAxis, 0.0, end, 1.0, 0, 0);
        else
            g.SetAxisScale(groupAxis, 0.0, end, 'N');
    } else {
        // The axis is 2 long, so 4 groups get slots of 0.5. Row-wise keeps a slot of 1, the
        // distance between two rows.
        slot = 2.0 / groups;
        g.SetAxisScale(groupAxis, -1.0, 1.0, 'N');
        g.record()->tickTables[static_cast<std::size_t>(groupAxis - 1)][0] = groups + 1;
        for (int k = 0; k < groups; ++k) {
            const std::string label = mf::TrimBlanks(GroupLabel(record, k));
            longest = std::max(longest, label.size());
            // Labels are placed by fractions of the axis, not by axis values: a centre of -0.75
            // becomes 0.125.
            const double at = (1.0 + centre(k)) / 2.0;
            if (horizontal)
                g.AddGraphText(label, orvan::kYTickLabelText, -0.05, at, 0.0);
            else
                g.AddGraphText(label, orvan::kXTickLabelText, at, -0.05, 0.0);
        }
    }
    g.SetGridLineCounts();
    orvan::tickAxis(g, valueAxis);
    if (rowwise)
        orvan::tickAxis(g, groupAxis);
    else
        g.SetAxisTickCounts(groupAxis, 2, 0, 0);
    g.graphTitle = mf::LoadResString(ids::kBoxTitle);
    g.xAxisTitle = "{1}";
    g.yAxisTitle = "{2}";
    std::string groupsTitle = rowwise ? "Row" : record.columnTable[kBCodes].expression;
    std::string valuesTitle = rowwise ? " " : record.columnTable[kBData].expression;
    g.SetGraphTitleLine(horizontal ? valuesTitle : groupsTitle, 1);
    g.SetGraphTitleLine(horizontal ? groupsTitle : valuesTitle, 2);
    g.AddGraphTitles();
    g.AddGraphAxis(1, 1, horizontal || rowwise ? 1 : 0);
    // In a horizontal Subset plot the group names stand beside this axis, so the length of the
    // longest one is passed along with it.
    g.AddGraphAxis(2, 1, !horizontal || rowwise ? 1 : -2 - static_cast<int>(longest));

    // The figure's offsets are in half slots.
    Series series;
    // Takes a place across the box and a value, and decides here which of them is x. With a centre
    // of -0.75 and a slot of 0.5, an offset of 0.5 lands at -0.625.
    const auto add = [&](int k, orvan::BoxFigurePoint p, std::int32_t row) {
        const double across = centre(k) + p.offset * slot / 2.0;
        series.add(horizontal ? p.value : across, horizontal ? across : p.value, row);
    };
    // A box for each of many rows: an outline of its own for each, the points laid out once in
    // room taken for all of them, the values beyond the fences (those beyond the outer ones
    // twice) and the means.
    constexpr std::size_t kOutline = std::tuple_size_v<decltype(orvan::BoxOutline(orvan::BoxWhisker{}))>;
    const bool flagged = Word(record, kOptBoxOutliers) != 0;
    const bool means = Word(record, kOptBoxMean) != 0;
    // With 3 outside and 1 far outside, room is taken for 5 points: the far one also lies beyond
    // the inner fence and is drawn in both passes.
    const auto beyondCount = static_cast<std::size_t>(
        flagged ? record.paneResults[kResultOutside] + 2 * record.paneResults[kResultFarOutside] : 0);
    g.reserveBlockPoints(boxes.size() * (kOutline + (means ? 1 : 0)) + beyondCount);
    // One series for each outline and up to three more: the values beyond the inner fences, those
    // beyond the outer ones, and the means.
    g.series.reserve(g.series.size() + boxes.size() + 3);
    for (int k = 0; k < groups; ++k) {
        const orvan::BoxWhisker& b = boxes[static_cast<std::size_t>(k)];
        const std::array<orvan::BoxFigurePoint, kOutline> outline = orvan::BoxOutline(b);
        // x, y and the row mark of each point, as the block holds them.
        std::array<double, 3 * kOutline> packed;
        for (std::size_t i = 0; i < kOutline; ++i) {
            // The same placing as in add, written out because the outlines skip the Series and go
            // to the block in packed form. The two must be changed together.
            const double across = centre(k) + outline[i].offset * slot / 2.0;
            packed[3 * i] = horizontal ? outline[i].value : across;
            packed[3 * i + 1] = horizontal ? across : outline[i].value;
            packed[3 * i + 2] = static_cast<double>(orvan::kConstructionRow);
        }
        g.addPackedBlockPoints(packed, 1, 0);
    }
    // Each group's values below its fences first, then those above, in data order.
    const auto beyond = [&](bool outer, int marker) {
        for (int k = 0; k < groups; ++k) {
            const orvan::BoxWhisker& b = boxes[static_cast<std::size_t>(k)];
            // A value exactly on a fence is not beyond it, since both comparisons below are
            // strict.
            const double lo = outer ? b.lowerOuter : b.lowerInner;
            const double hi = outer ? b.upperOuter : b.upperInner;
            for (const GroupValue* v : byGroup.of(k))
                if (v->value < lo)
                    add(k, {v->value, 0.0}, v->row);
            for (const GroupValue* v : byGroup.of(k))
                if (v->value > hi)
                    add(k, {v->value, 0.0}, v->row);
        }
        series.addTo(g, 0, marker);
    };
    if (flagged) {
        // The inner pass comes first, so a far value gets the point marker and then the far marker
        // at the same spot.
        beyond(false, kPointMarker);
        beyond(true, kFarMarker);
    }
    if (means) {
        for (int k = 0; k < groups; ++k)
            add(k, {boxes[static_cast<std::size_t>(k)].mean, 0.0}, orvan::kConstructionRow);
        series.addTo(g, 0, kFarMarker);
    }
    // The fill is given in the graph's own coordinates rather than in axis values, so the frames
    // can be taken only now that both axes are set.
    const orvan::AxisFrame along = orvan::axisFrame(g, valueAxis);
    const orvan::AxisFrame across = orvan::axisFrame(g, groupAxis);
    // The parts run to megabytes: laid out once, straight in the graph's room for them.
    const std::size_t partCount = boxes.size() * std::tuple_size_v<decltype(orvan::BoxFill(orvan::BoxWhisker{}))>;
    if (partCount > 0) {
        // All parts form one group, and the count stated here must equal the number of entries the
        // loop below appends: the boxes times the parts that BoxFill gives for one box.
        g.shapeGroups.push_back({static_cast<std::int32_t>(partCount), kFillStyle});
        orvan::ReserveLarge(g.shapes, g.shapes.size() + partCount);
    }
    for (int k = 0; k < groups; ++k)
        for (const auto& corners : orvan::BoxFill(boxes[static_cast<std::size_t>(k)])) {
            records::FacetEntry& part = g.shapes.emplace_back();
            // Corners are stored as pairs of x and y. The value goes first in a horizontal plot
            // and second in a vertical one, as with the points.
            for (std::size_t c = 0; c < corners.size(); ++c) {
                const double a = along.at(corners[c].value);
                const double b = across.at(centre(k) + corners[c].offset * slot / 2.0);
                part.values[2 * c] = horizontal ? a : b;
                part.values[2 * c + 1] = horizontal ? b : a;
            }
        }
    return horizontal ? kHorizontalBoxTools : kVerticalBoxTools;
}

} // namespace

// Reports 0 only when the slot has no record. A graph that BeginLifeGraph declines to start counts
// as dealt with and gives 1.
int SubsetGraphPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    if (!BeginLifeGraph(view, slot, item, *record))
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    std::uint32_t tools = 0;
    // Whatever is neither the scatterplot nor the box plot goes to StatisticBody, which uses the
    // item as an index into kPlots. Only the four items from the Means Plot to the Range Plot may
    // arrive there.
    if (item == kScatterItem)
        tools = ScatterBody(g, *record);
    else if (item == kBoxPlotItem)
        tools = BoxBody(g, *record);
    else
        tools = StatisticBody(g, *record, item);
    if (records::AnalysisFrame* frame = mf::frameOf(slot))
        frame->setPaneFeatureMask(item, tools);
    mf::FinishGraphPane(view, slot);
    // Repeats the test by which BoxBody shows a message instead of boxes, and must be kept the
    // same. There is then no plot for the commentary to describe.
    const bool message = item == kBoxPlotItem && !IsRowwise(*record) &&
                         record->paneResultDoubles[kResultObservations] < 2.0;
    // Sent after the body has run, because the box plot's paragraph quotes the outlier counts that
    // the body has just stored.
    if (!message)
        SendGraphParagraph(*record, item);
    return 1;
}

} // namespace tervale
