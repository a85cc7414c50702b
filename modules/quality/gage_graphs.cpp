// The gage studies' graph panes, built on the module's graph layer: the operator and part plot,
// the range charts, the box-and-whisker plot and the R&R plot of the average-and-range and
// ANOVA methods, and the range method's three graphs. Each pane leaves what its Commentator
// paragraph reads (points beyond a range limit, outside and far outside points) before it asks
// for the paragraph.

#include "modules/quality/gage_graphs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "commentary/notarin.h"
#include "kit/box_whisker.h"
#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/quality/chart_constants.h"
#include "modules/quality/gage_analysis.h"
#include "records/analysis_record.h"
#include "records/entry_points.h"
#include "records/gage_layout.h"
#include "records/missing_value.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace quental {
namespace {

namespace ids = resource_ids::sovrin;

namespace gg = records::gage;
namespace mf = modframework;
using records::isMissing;

// These masks are handed to setPaneFeatureMask through finishPane. The box plots pick the
// horizontal or vertical one from the direction option, so the mask and the drawn direction must
// be chosen from the same word.
constexpr std::uint32_t kPlotTools = 47616;
constexpr std::uint32_t kHorizontalBoxTools = 2144512;
constexpr std::uint32_t kVerticalBoxTools = 2144768;
constexpr std::uint32_t kRangePlotTools = 47893;
constexpr std::uint32_t kRangeHorizontalBoxTools = 2144528;
constexpr std::uint32_t kRangeVerticalBoxTools = 2144784;
// Line styles passed to addLine. kLimitLine draws both the UCL of the range charts and the frame
// round each operator in the R&R plot, so changing it alters both.
constexpr int kCentreLine = 1;
constexpr int kLimitLine = 6;
constexpr int kOperatorMeanLine = 3;
constexpr int kBoxLine = 1;
// Marker styles for addPoints, where 0 in the marker place means no marker. They keep the outside
// points, far outside points and mean apart on the same box.
constexpr int kOutsideMarker = 2;
constexpr int kFarOutsideMarker = 3;
constexpr int kMeanMarker = 4;
constexpr int kFirstLegendLine = 10;
// The title line of the operators' legend heading, "{9}" in the graph.
constexpr int kLegendHeadingLine = 9;
// The range method's two operators.
constexpr int kOperatorAStyle = 1;
// Each operator's style number serves as line style and as marker style, both in the plot and in
// the legend sample, which keeps the two in step.
constexpr int kOperatorBStyle = 6;
// This many rows are written at each build, however many operators there are. An operator past the
// eighteenth is still plotted but gets no legend row.
constexpr int kLegendRows = 18;

std::string graphsText(int id)
{
    return mf::LoadResString(id);
}

// The entry is used as an index without a bounds check, so callers must pass a position that
// exists in the variable table.
std::string graphsExpressionOf(const records::CProcDoc& record, int entry)
{
    return mf::TrimBlanks(record.variableTable[static_cast<std::size_t>(entry)].expression);
}

// Returns a copy of the column, or an empty vector where the entry holds no numbers, so callers
// can loop over the result without a null check.
std::vector<double> numbersOf(const records::CProcDoc& record, int entry)
{
    if (const std::vector<double>* v = record.variableTable[static_cast<std::size_t>(entry)].numbers())
        return *v;
    return {};
}

// Rejects infinities and NaN as well as the missing value, since one such number would spoil the
// box statistics and axis limits worked out from the data.
bool graphsPresent(double v)
{
    return !isMissing(v) && std::isfinite(v);
}

// Keeps the new graph's number in the record, in the slot counted from kFirstGraphItem. An item
// below that constant would wrap to a huge index.
int beginPane(records::CProcDoc& record, int item)
{
    const int number = mf::BeginGraphPane(record.keepScaling, record.rowsAtSetup);
    record.graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] = number;
    return number;
}

// A graph holding only message 1101: the study is in error.
void messagePane(records::PaneView* view, int slot, records::CProcDoc& record, int item)
{
    beginPane(record, item);
    mf::AddGraphText(graphsText(ids::kNoOutputDataError), orvan::kMessageText, 0.0, 1.0, 0.0);
    mf::FinishGraphPane(view, slot);
}

// The record of the item's pane; null where there is none, or where the study is in error (its
// pane then holds message 1101 alone).
records::CProcDoc* drawnRecord(records::PaneView* view, int slot, int item)
{
    // The builders return 1 at once on null, whether there is no record or the message pane has
    // already been drawn. Testing the error here keeps them from reading the results of a study
    // that failed.
    records::CProcDoc* record = mf::recordOf(slot);
    if (record && record->errorMessageId != 0) {
        messagePane(view, slot, *record, item);
        return nullptr;
    }
    return record;
}

// The pane's tools, the graph to the engine, and the Commentator's paragraph after it.
int finishPane(records::PaneView* view, int slot, records::CProcDoc& record, int item, std::uint32_t tools)
{
    // Without a frame the mask is skipped, but the graph is still finished and the paragraph still
    // requested. Counts in paneResults must be stored before this call, because Interpret is given
    // the record as it stands here.
    if (records::AnalysisFrame* frame = mf::frameOf(slot))
        frame->setPaneFeatureMask(item, tools);
    mf::FinishGraphPane(view, slot);
    std::string buffer;
    notarin::Interpret(&record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 1);
    return 1;
}

std::string trimmedFixed(double value)
{
    return mf::FormatLegendNumber(value);
}

// A new graph pane for the item with its x scale from 0 to `xHigh`, its y scale and its title.
orvan::PaneGraphBuilder& beginScaledPane(records::CProcDoc& record, int item, double xHigh, double yLow, double yHigh,
                                         int title)
{
    // The builder is shared by the module and returned by reference, so one pane has to be
    // finished before the next is begun. Both scales are set here because the axis frames read
    // later by labels, lines and legends depend on them.
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    beginPane(record, item);
    g.SetAxisScale(1, 0.0, xHigh, 'N');
    g.SetAxisScale(2, yLow, yHigh, 'N');
    g.SetGridLineCounts();
    g.graphTitle = graphsText(title);
    return g;
}

// The tick counts, the x tick labels' direction (upright when rotated) and the titles.
void beginAxes(orvan::PaneGraphBuilder& g, bool rotate)
{
    g.setTickCounts();
    // Just the bit of value 2 is set or cleared. The other bits of Frameon belong to other
    // settings and pass through unchanged.
    if (records::PaneGraphRecord* pane = g.record())
        pane->Frameon = rotate ? (pane->Frameon | 2) : (pane->Frameon & ~2);
    g.AddGraphTitles();
}

// Both axes with their own tick labels.
void addNumberedAxes(orvan::PaneGraphBuilder& g, bool rotate)
{
    // The last argument of 1 leaves the tick labels to the axis itself. addLabelledAxes passes 0
    // for x because it writes level names there instead.
    beginAxes(g, rotate);
    g.AddGraphAxis(1, 1, 1);
    g.AddGraphAxis(2, 1, 1);
}

// The x axis with its tick labels at 1 .. n, then the y axis.
void addLabelledAxes(orvan::PaneGraphBuilder& g, const std::vector<std::string>& labels, bool rotate)
{
    beginAxes(g, rotate);
    g.AddGraphAxis(1, 1, 0);
    // Tick texts are placed in fractions of the axis, so x.at turns the level's place on the scale
    // into a fraction, and -0.05 puts the text just below the axis. Label i belongs at i + 1, the
    // same x the builders give that level's points.
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    for (std::size_t i = 0; i < labels.size(); ++i)
        g.AddGraphText(mf::TrimBlanks(labels[i]), orvan::kXTickLabelText, x.at(static_cast<double>(i + 1)), -0.05, 0.0);
    g.AddGraphAxis(2, 1, 1);
}

// A line across the whole x scale at y.
void acrossLine(orvan::PaneGraphBuilder& g, double y, int style)
{
    // Lines take scale units, unlike texts, so the ends come from the axis frame. The scale must
    // be set first or the line would span the previous range.
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const double xs[] = {x.origin, x.end()};
    const double ys[] = {y, y};
    g.addLine(xs, ys, style);
}

// The legend shown, and the size, colour and font of its texts.
struct LegendText {
    // The zeros are what a caller gets when the builder has no pane record to read the legend's
    // text settings from.
    int size = 0, colour = 0, font = 0;

    // The position is in fractions of the axes, so an x of 1.1 lies to the right of the plot.
    void add(orvan::PaneGraphBuilder& g, const std::string& s, double x, double y) const
    {
        g.AddStyledGraphText(s, x, y, 0.0, size, colour, font, 0, 3);
    }
};

// Switches the legend on and reads the text settings of the legend kind. Text kinds count from 1
// and the arrays from 0, hence the subtraction of 1.
LegendText showLegend(orvan::PaneGraphBuilder& g)
{
    records::PaneGraphRecord* pane = g.record();
    if (!pane)
        return {};
    pane->legendFlag = 1;
    return {pane->TXSize[orvan::kLegendText - 1], pane->TXColor[orvan::kLegendText - 1],
            pane->TXFont[orvan::kLegendText - 1]};
}

// The legend of the operators at the graph's legend position: the heading "Operators", then a
// row per operator with its name, its marker (points) and a short line of its style (lines), the
// rows of absent operators emptied. Marker and line are legend samples, so that they move with
// their row where the window moves the legend. Heading and names are title lines, placed with
// neither points nor lines too and then left blank: a rebuild keeps the texts of the graph
// before, so the legend shows and goes with the options whichever way they change.
void addOperatorLegend(orvan::PaneGraphBuilder& g, const std::vector<std::string>& names,
                       const std::vector<int>& styles, bool points, bool lines)
{
    // The legend is needed when either option is on. With both off the same title lines and texts
    // are still created, but hold a single blank.
    const bool legendShown = points || lines;
    const LegendText legend = showLegend(g);
    records::PaneGraphRecord* pane = g.record();
    if (!pane)
        return;
    // showLegend has just set the flag to 1, so this assignment has to follow it to hide the
    // legend when neither points nor lines are wanted.
    pane->legendFlag = legendShown ? 1 : 0;
    const double lx = pane->Legpos[0];
    const double ly = pane->Legpos[1];
    const double indent = pane->Legpos[2];
    const double spacing = pane->Legpos[3];
    g.SetGraphTitleLine(legendShown ? graphsText(ids::kOperatorsLegend) : std::string(" "), kLegendHeadingLine);
    g.legendTitle = "{" + std::to_string(kLegendHeadingLine) + "}";
    legend.add(g, g.legendTitle, lx, ly);
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const orvan::AxisFrame y = orvan::axisFrame(g, 2);
    // The loop runs over the full 18 rows rather than the operators present. With 3 operators,
    // rows 0 to 2 get names and rows 3 to 17 are blanked, which clears names left by an earlier
    // study with more operators.
    for (int k = 0; k < kLegendRows; ++k) {
        const auto o = static_cast<std::size_t>(k);
        const bool shown = legendShown && o < names.size() && o < styles.size();
        g.SetGraphTitleLine(shown ? mf::TrimBlanks(names[o]) : std::string(" "), kFirstLegendLine + k);
        // Rows step down from the heading, the first one spacing below it. With the heading at 0.9
        // and a spacing of 0.05, the third row (k = 2) lies at 0.9 - 0.15 = 0.75.
        const double row = ly - spacing * (k + 1);
        legend.add(g, std::string("{") + static_cast<char>('A' + k) + "}", lx + indent, row);
        if (!shown)
            continue;
        // Legend positions are axis fractions but addPoints takes scale units. On an x scale from
        // 0 to 5, a position of 1.1 becomes 0 + 1.1 * 5 = 5.5, and the line sample below then runs
        // from 5.35 to 5.65.
        const double mx = x.origin + lx * x.span;
        const double my = y.origin + row * y.span;
        if (lines) {
            const double lxs[] = {mx - 0.03 * x.span, mx + 0.03 * x.span};
            const double lys[] = {my, my};
            const std::int32_t marks[] = {orvan::kLegendSymbolRow, orvan::kLegendSymbolRow};
            // The last two arguments of addPoints are line style and marker style. Passing 0 for
            // one of them lets the line and the marker be drawn as separate samples, each
            // following its own option.
            g.addPoints(lxs, lys, marks, styles[o], 0);
        }
        if (points) {
            const double px[] = {mx};
            const double py[] = {my};
            const std::int32_t marks[] = {orvan::kLegendSymbolRow};
            g.addPoints(px, py, marks, 0, styles[o]);
        }
    }
}

// One box of a box-and-whisker plot at `position` across the measurement axis, half `width`
// wide: the outline, the mean's plus sign, and the outside and far outside points.
void addBox(orvan::PaneGraphBuilder& g, const GageBox& b, double position, double width, bool horizontal,
            bool notch, bool meanMarker, double notchCount)
{
    orvan::BoxWhisker figure;
    figure.q1 = b.lowerQuartile;
    figure.median = b.median;
    figure.q3 = b.upperQuartile;
    figure.mean = b.mean;
    figure.low = b.lowerWhisker;
    figure.high = b.upperWhisker;
    // With both notch ends on the median there is no notch. This is the state kept when the option
    // is off or the count is zero.
    figure.notchLow = figure.notchHigh = b.median;
    // The count stands under a square root in the divisor, so zero must be kept out. For quartiles
    // 2.7 apart and a count of 25, the last factor is 2.7 / (1.35 * 5) = 0.4 and the half width
    // about 0.84. A median of 10 is then notched from about 9.16 to 10.84.
    if (notch && notchCount > 0.0) {
        const double half = 0.5 * mf::InverseNormal(0.975) * (1.0 + 1.0 / std::sqrt(2.0)) * 1.25 *
                            (b.upperQuartile - b.lowerQuartile) / (1.35 * std::sqrt(notchCount));
        figure.notchLow = b.median - half;
        figure.notchHigh = b.median + half;
    }
    std::vector<double> xs, ys;
    for (const orvan::BoxFigurePoint& p : orvan::BoxOutline(figure)) {
        // The outline's offsets are scaled by width / 0.8. addBoxPlot passes 0.8 / n, so a single
        // box keeps its offsets and two boxes halve them.
        const double across = position + p.offset * width / 0.8;
        xs.push_back(horizontal ? p.value : across);
        ys.push_back(horizontal ? across : p.value);
    }
    g.addLine(xs, ys, kBoxLine);
    // Draws the values as markers without a joining line, all at the box's position across. An
    // empty list returns early, so a box without outside points adds no empty series to the graph.
    const auto points = [&](const std::vector<double>& values, int marker) {
        if (values.empty())
            return;
        std::vector<double> along(values.size(), position);
        const std::vector<std::int32_t> rows(values.size(), orvan::kConstructionRow);
        g.addPoints(horizontal ? values : along, horizontal ? along : values, rows, 0, marker);
    };
    points(b.outside, kOutsideMarker);
    points(b.farOutside, kFarOutsideMarker);
    if (meanMarker)
        points({b.mean}, kMeanMarker);
}

struct BoxOptions {
    bool horizontal, notch, outliers, meanMarker;
};

BoxOptions boxOptionsOf(const records::CProcDoc& record)
{
    // Any nonzero word counts as on. The initialiser follows the order of the BoxOptions fields,
    // so a field moved there must be moved here too.
    const auto& w = record.optionBlock1;
    return {w[gg::kWordBoxHorizontal] != 0, w[gg::kWordBoxMedianNotch] != 0, w[gg::kWordBoxOutlierSymbols] != 0,
            w[gg::kWordBoxMeanMarker] != 0};
}

// The boxes of the groups, one per category (2k - 1 - n) / n of the axis from -1 to 1 (reversed
// when horizontal); the counts of outside and far outside points left for the paragraph.
void addBoxPlot(orvan::PaneGraphBuilder& g, records::CProcDoc& record, const std::vector<std::vector<double>>& groups,
                const std::vector<std::string>& names, const std::string& measurement, double low, double high,
                const std::vector<double>& notchCounts)
{
    const BoxOptions o = boxOptionsOf(record);
    // names and notchCounts are indexed by group below, so both must hold at least as many entries
    // as groups.
    const int n = static_cast<int>(groups.size());
    const auto positionOf = [&](int k) {
        // Three groups stand at -2/3, 0 and 2/3, two at -0.5 and 0.5. The sign is turned for
        // horizontal boxes so that the first group comes at the top and the order reads downwards.
        const double p = (2.0 * (k + 1) - 1.0 - n) / n;
        return o.horizontal ? -p : p;
    };
    g.SetAxisScale(o.horizontal ? 1 : 2, low, high, 'N');
    // The category axis runs from -1 to 1 whatever the number of groups, which is why positionOf
    // scales by n. The measurement limits go on the other axis.
    g.SetAxisTicks(o.horizontal ? 2 : 1, -1.0, 1.0, 2.0, 0, 0);
    g.SetGridLineCounts();
    g.graphTitle = graphsText(ids::kBoxAndWhiskerPlot);
    // The axis titles stand in title lines, so that a graph laid out afresh in the other
    // direction shows them the other way round even where the pane keeps its texts.
    g.SetGraphTitleLine(o.horizontal ? measurement : graphsText(ids::kOperatorAxis), 3);
    g.SetGraphTitleLine(o.horizontal ? graphsText(ids::kOperatorAxis) : measurement, 4);
    g.xAxisTitle = "{3}";
    g.yAxisTitle = "{4}";
    g.setTickCounts();
    g.AddGraphTitles();
    // Taken from the category axis after its scale is set, so that each name lands opposite its
    // box.
    const orvan::AxisFrame across = orvan::axisFrame(g, o.horizontal ? 2 : 1);
    if (o.horizontal) {
        g.AddGraphAxis(1, 1, 1);
        g.AddGraphAxis(2, 1, 0);
        for (int k = 0; k < n; ++k)
            g.AddGraphText(mf::TrimBlanks(names[static_cast<std::size_t>(k)]), orvan::kYTickLabelText, -0.05,
                           across.at(positionOf(k)), 0.0);
    } else {
        g.AddGraphAxis(1, 1, 0);
        for (int k = 0; k < n; ++k)
            g.AddGraphText(mf::TrimBlanks(names[static_cast<std::size_t>(k)]), orvan::kXTickLabelText,
                           across.at(positionOf(k)), -0.05, 0.0);
        g.AddGraphAxis(2, 1, 1);
    }
    // Totals over all the boxes, since the paragraph gets one count of each kind for the plot and
    // not one per operator.
    int outside = 0, far = 0;
    for (int k = 0; k < n; ++k) {
        const GageBox box = ComputeGageBox(groups[static_cast<std::size_t>(k)], o.outliers);
        outside += static_cast<int>(box.outside.size());
        far += static_cast<int>(box.farOutside.size());
        // Neighbouring centres are 2 / n apart and the width is 0.8 / n, so boxes and gaps shrink
        // together as groups are added and never run into each other.
        addBox(g, box, positionOf(k), 0.8 / n, o.horizontal, o.notch, o.meanMarker,
               notchCounts[static_cast<std::size_t>(k)]);
    }
    // With the outlier option off both counts are forced to zero, which also overwrites what an
    // earlier build of the pane left.
    record.paneResults[gg::kBoxOutsideCount] = o.outliers ? outside : 0;
    record.paneResults[gg::kBoxFarOutsideCount] = o.outliers ? far : 0;
}

// The range chart's centre line and UCL, with their values in the legend (title lines
// `centreLine` and `centreLine + 1`, shown by the two free texts).
void addRangeLimits(orvan::PaneGraphBuilder& g, double centre, double ucl, int centreLine, int centreText,
                    int uclText)
{
    // centre and ucl are in the units of the y scale. The caller must have made that scale high
    // enough for ucl, as both callers do by taking the larger of it and the largest range.
    acrossLine(g, centre, kCentreLine);
    acrossLine(g, ucl, kLimitLine);
    const LegendText legend = showLegend(g);
    // The values go into title lines and the legend texts come from resources. The two line
    // numbers must not be used for anything else in the same graph, which is why callers pass
    // different starting lines.
    g.SetGraphTitleLine(trimmedFixed(centre), centreLine);
    g.SetGraphTitleLine(trimmedFixed(ucl), centreLine + 1);
    legend.add(g, graphsText(centreText), 1.1, 0.8);
    legend.add(g, graphsText(uclText), 1.1, 0.95);
}

double rangeLimitFactor(int size)
{
    // The multiple of the average range at which the upper limit lies, three standard deviations
    // of the range above its mean. For ranges of two measurements, with d2 = 1.128 and d3 = 0.853,
    // it is 1 + 3 * 0.853 / 1.128, about 3.27.
    return 1.0 + 3.0 * TabledFactor(FactorRow::D3, size) / TabledFactor(FactorRow::D2, size);
}

// The study's rows as the computation coded them: each row's operator, part and trial levels and
// its measurement.
struct StudyColumns {
    // The four columns run in parallel by row. The code vectors may be shorter than x, and counts
    // then treats the absent codes as 0.
    std::vector<std::int32_t> operators, parts, trials;
    std::vector<double> x;

    explicit StudyColumns(const records::CProcDoc& record)
        : operators(GageLevelCodes(record, gg::kEntryOperator)), parts(GageLevelCodes(record, gg::kEntryPart)),
          trials(GageLevelCodes(record, gg::kEntryTrial)), x(numbersOf(record, gg::kEntryMeasurement))
    {
    }

    // The row's operator and part codes (from 1) where it has all three levels and a
    // measurement; false where it does not count.
    bool counts(std::size_t row, int& o, int& p) const
    {
        // o and p are written even when the result is false, and may then be 0, so they can be
        // used as indexes only after a true result. x is read without a length check, so row must
        // be below x.size().
        o = row < operators.size() ? operators[row] : 0;
        p = row < parts.size() ? parts[row] : 0;
        const int t = row < trials.size() ? trials[row] : 0;
        return o > 0 && p > 0 && t > 0 && graphsPresent(x[row]);
    }
};

// The rows of the range method that hold both operators' measurements.
std::vector<std::size_t> pairedRows(const std::vector<double>& a, const std::vector<double>& b)
{
    // Gives row indexes from 0, in ascending order, and stops at the shorter column. Callers add 1
    // for the x position, so a skipped row leaves a gap on the part axis.
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < std::min(a.size(), b.size()); ++row)
        if (!isMissing(a[row]) && !isMissing(b[row]))
            rows.push_back(row);
    return rows;
}

} // namespace

// Draws one series per operator through its cell means, part by part, with the operator's number
// from 1 as line and marker style. The legend is built from the same numbers.
int BuildGageOperatorPlot(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = drawnRecord(view, slot, item);
    if (!record)
        return 1;
    const GageStudy s = GageStudyOf(*record);
    const bool points = record->optionBlock1[gg::kWordPlotPoints] != 0;
    const bool lines = record->optionBlock1[gg::kWordPlotLines] != 0;
    const records::VariableEntry& measured = record->variableTable[gg::kEntryMeasurement];

    // The y scale comes from the smallest and largest single measurements, although the points
    // drawn are means. The x scale goes one past the last part, which leaves room on both sides of
    // positions 1 to s.parts.
    orvan::PaneGraphBuilder& g =
        beginScaledPane(*record, item, s.parts + 1.0, measured.minimum, measured.maximum, ids::kMeasurementsByOperator);
    g.SetGraphTitleLine(graphsExpressionOf(*record, gg::kEntryPart), 1);
    g.xAxisTitle = "{1}";
    g.yAxisTitle = graphsText(ids::kAverageAxis);
    addLabelledAxes(g, GageLevelLabels(*record, gg::kEntryPart), record->optionBlock1[gg::kWordRotatePartLabels] != 0);
    if (points || lines)
        for (int o = 0; o < s.operators; ++o) {
            std::vector<double> xs, ys;
            for (int p = 0; p < s.parts; ++p) {
                xs.push_back(p + 1.0);
                // Cell means are stored operator by operator. With 5 parts, the second operator's
                // third part (o = 1, p = 2) is at 1 * 5 + 2 = 7.
                ys.push_back(s.cellMeans[static_cast<std::size_t>(o * s.parts + p)]);
            }
            const std::vector<std::int32_t> rows(xs.size(), orvan::kConstructionRow);
            g.addPoints(xs, ys, rows, lines ? o + 1 : 0, points ? o + 1 : 0);
        }
    std::vector<int> styles(static_cast<std::size_t>(s.operators));
    for (int o = 0; o < s.operators; ++o)
        styles[static_cast<std::size_t>(o)] = o + 1;
    // Called even when points and lines are both off, so that the legend's texts exist and are
    // blanked.
    addOperatorLegend(g, GageLevelLabels(*record, gg::kEntryOperator), styles, points, lines);
    return finishPane(view, slot, *record, item, kPlotTools);
}

int BuildGageRangeChart(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = drawnRecord(view, slot, item);
    if (!record)
        return 1;
    const GageStudy s = GageStudyOf(*record);
    // One function serves both range charts. By part, the groups on the x axis are parts and the
    // members within a group are operators; otherwise the two change places.
    const bool byPart = item == gg::kArPartRangeItem;
    const std::vector<std::string> labels = GageLevelLabels(*record, byPart ? gg::kEntryPart : gg::kEntryOperator);
    const int groups = byPart ? s.parts : s.operators;
    const int within = byPart ? s.operators : s.parts;
    // The factor depends on the number of trials, because each cell's range is taken over the
    // trials. The limit is the same in both charts, while the centre line comes from a different
    // field in each.
    const double ucl = rangeLimitFactor(s.trials) * s.cellRangesMean;
    const double centre = byPart ? s.partRangesMean : s.averageRange;
    // Dereferences the largest element, so the study must hold at least one cell range.
    const double largest = *std::max_element(s.cellRanges.begin(), s.cellRanges.end());
    // cellRanges is laid out operator by operator in both charts, so group and member are put back
    // into operator and part before indexing.
    const auto rangeAt = [&](int group, int member) {
        const int o = byPart ? member : group;
        const int p = byPart ? group : member;
        return s.cellRanges[static_cast<std::size_t>(o * s.parts + p)];
    };

    // The top of the scale takes in the UCL as well as the largest range, so the limit line stays
    // on the graph when every range lies below it.
    orvan::PaneGraphBuilder& g =
        beginScaledPane(*record, item, groups + 1.0, 0.0, std::max(largest, ucl), ids::kRangeBy);
    g.SetGraphTitleLine(graphsExpressionOf(*record, byPart ? gg::kEntryPart : gg::kEntryOperator), 1);
    g.xAxisTitle = "{1}";
    g.yAxisTitle = graphsText(ids::kRangeAxis);
    addLabelledAxes(g, labels,
                    record->optionBlock1[byPart ? gg::kWordRotatePartRangeLabels : gg::kWordRotateOperatorRangeLabels] !=
                        0);
    int beyond = 0;
    for (int group = 0; group < groups; ++group) {
        std::vector<double> xs, ys;
        for (int member = 0; member < within; ++member) {
            // Spreads the members evenly round the group's tick, 1 / within apart. For the first
            // group with three members the positions are 0.667, 1 and 1.333, so neighbouring
            // groups do not overlap.
            xs.push_back(group + 1.0 + (member + (1.0 - within) / 2.0) / within);
            ys.push_back(rangeAt(group, member));
            // A range equal to the limit is not counted as beyond it.
            if (ys.back() > ucl)
                ++beyond;
        }
        const std::vector<std::int32_t> rows(xs.size(), orvan::kConstructionRow);
        if (!byPart) {
            g.addPoints(xs, ys, rows, group + 1, group + 1);
            continue;
        }
        // By part: the part's line, then each operator's range with the operator's marker.
        g.addPoints(xs, ys, rows, group + 1, 0);
        // Each point is added as its own series because the marker style applies to a whole
        // series, and here it has to change from one operator to the next along the part's line.
        for (std::size_t m = 0; m < xs.size(); ++m) {
            const double px[] = {xs[m]};
            const double py[] = {ys[m]};
            const std::int32_t one[] = {orvan::kConstructionRow};
            g.addPoints(px, py, one, 0, static_cast<int>(m) + 1);
        }
    }
    // The two charts write to separate slots, so building one leaves the other's count alone.
    record->paneResults[byPart ? gg::kPartRangeBeyond : gg::kOperatorRangeBeyond] = beyond;
    addRangeLimits(g, centre, ucl, 2, ids::kRangeByCenterline, ids::kRangeByUcl);
    return finishPane(view, slot, *record, item, kPlotTools);
}

int BuildGageBoxPlot(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = drawnRecord(view, slot, item);
    if (!record)
        return 1;
    const GageStudy s = GageStudyOf(*record);
    const StudyColumns c(*record);
    // One group per operator, kept even if it ends up empty, so that group indexes stay in step
    // with the operator labels.
    std::vector<std::vector<double>> groups(static_cast<std::size_t>(s.operators));
    for (std::size_t row = 0; row < c.x.size(); ++row) {
        int o = 0, p = 0;
        if (c.counts(row, o, p))
            groups[static_cast<std::size_t>(o - 1)].push_back(c.x[row]);
    }
    const records::VariableEntry& measured = record->variableTable[gg::kEntryMeasurement];
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    beginPane(*record, item);
    // The notch count is the design's number of measurements per operator and not the group's
    // size: 3 trials of 10 parts give 30 for every box. The scale limits come from the whole
    // measurement column.
    addBoxPlot(g, *record, groups, GageLevelLabels(*record, gg::kEntryOperator),
               graphsExpressionOf(*record, gg::kEntryMeasurement),
               measured.minimum, measured.maximum,
               std::vector<double>(groups.size(), static_cast<double>(s.trials) * s.parts));
    return finishPane(view, slot, *record, item,
                      boxOptionsOf(*record).horizontal ? kHorizontalBoxTools : kVerticalBoxTools);
}

int BuildGageRRPlot(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = drawnRecord(view, slot, item);
    if (!record)
        return 1;
    const GageStudy s = GageStudyOf(*record);
    const StudyColumns c(*record);
    // Each valid measurement's deviation from its part's mean, by operator and part.
    const auto cells = static_cast<std::size_t>(s.operators * s.parts);
    // One list of deviations per cell, laid out like cellMeans: operator first, then part. The
    // codes count from 1, so 1 is taken off both when the index is formed.
    std::vector<std::vector<double>> deviations(cells);
    double sum = 0.0;
    for (std::size_t row = 0; row < c.x.size(); ++row) {
        int o = 0, p = 0;
        if (!c.counts(row, o, p))
            continue;
        deviations[static_cast<std::size_t>((o - 1) * s.parts + (p - 1))].push_back(
            c.x[row] - s.partMeans[static_cast<std::size_t>(p - 1)]);
        sum += c.x[row];
    }
    // The divisor is the size of the full design, for example 3 operators * 10 parts * 2 trials =
    // 60. It is worked in double, so the product cannot overflow an int.
    const double grandMean = sum / (static_cast<double>(s.operators) * s.parts * s.trials);
    double low = 0.0, high = 0.0;
    // The first deviation seeds both limits. Starting from the zeros instead would hold 0 inside
    // the range even when all the deviations lie on one side of it.
    bool first = true;
    for (const auto& cell : deviations)
        for (const double d : cell) {
            low = first ? d : std::min(low, d);
            high = first ? d : std::max(high, d);
            first = false;
        }
    // Five per cent of the spread, used for the axis here and again for the operators' frames.
    // Deviations from -0.4 to 0.6 give a margin of 0.05 and a scale from -0.45 to 0.65.
    const double margin = 0.05 * (high - low);

    orvan::PaneGraphBuilder& g =
        beginScaledPane(*record, item, s.operators + 1.0, low - margin, high + margin, ids::kRRPlotFor);
    g.SetGraphTitleLine(graphsExpressionOf(*record, gg::kEntryMeasurement), 1);
    g.SetGraphTitleLine(graphsExpressionOf(*record, gg::kEntryOperator), 2);
    g.xAxisTitle = "{2}";
    g.yAxisTitle = graphsText(ids::kDeviationFromAverage);
    addLabelledAxes(g, GageLevelLabels(*record, gg::kEntryOperator),
                    record->optionBlock1[gg::kWordRotateRRPlotLabels] != 0);
    const double P = s.parts;
    for (int o = 0; o < s.operators; ++o) {
        double boxLow = 0.0, boxHigh = 0.0;
        bool any = false;
        for (int p = 0; p < s.parts; ++p) {
            const std::vector<double>& cell = deviations[static_cast<std::size_t>(o * s.parts + p)];
            // Spreads the parts inside the operator's unit of the axis. With 4 parts the first
            // operator's cells stand at 0.7, 0.9, 1.1 and 1.3; dividing by P + 1 keeps them clear
            // of the frame at 0.5 and 1.5.
            const double at = o + 1.0 + (p + 1.0 - (P + 1.0) / 2.0) / (P + 1.0);
            const std::vector<double> xs(cell.size(), at);
            const std::vector<std::int32_t> rows(cell.size(), orvan::kConstructionRow);
            // The trials of a cell share one x, so the joining line is vertical and shows the
            // cell's spread. Empty cells are skipped but keep their place.
            if (!cell.empty())
                g.addPoints(xs, cell, rows, 1, 1);
            for (const double d : cell) {
                boxLow = any ? std::min(boxLow, d) : d;
                boxHigh = any ? std::max(boxHigh, d) : d;
                any = true;
            }
        }
        const double level = s.operatorMeans[static_cast<std::size_t>(o)] - grandMean;
        // The same formula as for the cells, taken at the first and last part, so the operator's
        // mean line runs exactly from the first cell to the last: 0.7 to 1.3 with 4 parts.
        const double first = o + 1.0 + (1.0 - (P + 1.0) / 2.0) / (P + 1.0);
        const double last = o + 1.0 + (P - (P + 1.0) / 2.0) / (P + 1.0);
        const double mx[] = {first, last};
        const double my[] = {level, level};
        g.addLine(mx, my, kOperatorMeanLine);
        // The same margin as on the axis, so the frame of the operator with the most extreme
        // deviation just reaches the end of the scale.
        const double bl = boxLow - margin, bh = boxHigh + margin;
        // Five corners, the last repeating the first to close the rectangle. Each frame is one
        // unit wide, so neighbouring operators share an edge.
        const double bx[] = {o + 0.5, o + 1.5, o + 1.5, o + 0.5, o + 0.5};
        const double by[] = {bl, bl, bh, bh, bl};
        g.addLine(bx, by, kLimitLine);
    }
    return finishPane(view, slot, *record, item, kPlotTools);
}

// ---- Range method -------------------------------------------------------------------------------

int BuildRangeMethodOperatorPlot(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = drawnRecord(view, slot, item);
    if (!record)
        return 1;
    const std::vector<double> a = numbersOf(*record, gg::kEntryOperatorA);
    const std::vector<double> b = numbersOf(*record, gg::kEntryOperatorB);
    const bool points = record->optionBlock1[gg::kWordPlotPoints] != 0;
    const bool lines = record->optionBlock1[gg::kWordPlotLines] != 0;
    const records::VariableEntry& ea = record->variableTable[gg::kEntryOperatorA];
    const records::VariableEntry& eb = record->variableTable[gg::kEntryOperatorB];

    // One y scale covers both operators' columns, since both series are drawn on it. The x scale
    // goes one past the last pair's row, leaving space after the last point.
    orvan::PaneGraphBuilder& g = beginScaledPane(*record, item, record->optionBlock1[gg::kWordLastPairRow] + 1.0,
                                                 std::min(ea.minimum, eb.minimum), std::max(ea.maximum, eb.maximum),
                                                 ids::kRangeMethodMeasurementsTitle);
    g.xAxisTitle = graphsText(ids::kPartAxis);
    g.yAxisTitle = graphsText(ids::kMeasurementAxis);
    addNumberedAxes(g, record->optionBlock1[gg::kWordRotatePartLabels] != 0);
    if (points || lines) {
        // Rows with both measurements, each operator's points joined where they follow on.
        std::vector<double> xs, ya, yb;
        std::vector<std::int32_t> rows;
        // The row index is passed on from 0 while x is counted from 1. Real rows are given here,
        // not kConstructionRow, so a point stays tied to its row of data and a skipped row can
        // break the line.
        for (const std::size_t row : pairedRows(a, b)) {
            xs.push_back(row + 1.0);
            ya.push_back(a[row]);
            yb.push_back(b[row]);
            rows.push_back(static_cast<std::int32_t>(row));
        }
        g.addPoints(xs, ya, rows, lines ? kOperatorAStyle : 0, points ? kOperatorAStyle : 0);
        g.addPoints(xs, yb, rows, lines ? kOperatorBStyle : 0, points ? kOperatorBStyle : 0);
    }
    addOperatorLegend(
        g, {graphsExpressionOf(*record, gg::kEntryOperatorA), graphsExpressionOf(*record, gg::kEntryOperatorB)},
        {kOperatorAStyle, kOperatorBStyle}, points, lines);
    return finishPane(view, slot, *record, item, kRangePlotTools);
}

int BuildRangeMethodRangeChart(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = drawnRecord(view, slot, item);
    if (!record)
        return 1;
    const std::vector<double> a = numbersOf(*record, gg::kEntryOperatorA);
    const std::vector<double> b = numbersOf(*record, gg::kEntryOperatorB);
    const double averageRange = record->results<gg::RangeResults>().averageRange;
    // Each range is taken over two measurements, one from each operator, so the factor is for size
    // 2. An average range of 0.2 puts the limit at about 0.65.
    const double ucl = rangeLimitFactor(2) * averageRange;
    std::vector<double> xs, ys;
    std::vector<std::int32_t> rows;
    int beyond = 0;
    for (const std::size_t row : pairedRows(a, b)) {
        xs.push_back(row + 1.0);
        // The range of two values is their absolute difference, so it does not matter which
        // operator measured higher.
        ys.push_back(std::fabs(a[row] - b[row]));
        rows.push_back(static_cast<std::int32_t>(row));
        if (ys.back() > ucl)
            ++beyond;
    }
    record->paneResults[gg::kOperatorRangeBeyond] = beyond;
    // max_element must not be dereferenced on an empty list. Without pairs the scale's top falls
    // back on the UCL.
    const double largest = ys.empty() ? 0.0 : *std::max_element(ys.begin(), ys.end());

    orvan::PaneGraphBuilder& g = beginScaledPane(*record, item, record->optionBlock1[gg::kWordLastPairRow] + 1.0, 0.0,
                                                 std::max(largest, ucl), ids::kRangeMethodRangeChart);
    g.xAxisTitle = graphsText(ids::kPartAxis);
    g.yAxisTitle = graphsText(ids::kRangeAxis);
    addNumberedAxes(g, record->optionBlock1[gg::kWordRotatePartRangeLabels] != 0);
    g.addPoints(xs, ys, rows, 1, 1);
    addRangeLimits(g, averageRange, ucl, 1, ids::kRangeMethodCenterline, ids::kRangeMethodUcl);
    return finishPane(view, slot, *record, item, kRangePlotTools);
}

int BuildRangeMethodBoxPlot(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = drawnRecord(view, slot, item);
    if (!record)
        return 1;
    std::vector<std::vector<double>> groups(2);
    // Group k is read from table entry k, so entries 0 and 1 have to be the two operators in the
    // order of the names below. Values are taken singly: a row measured by just one operator
    // counts here, though the other two graphs leave it out.
    for (int k = 0; k < 2; ++k)
        for (const double v : numbersOf(*record, k))
            if (graphsPresent(v))
                groups[static_cast<std::size_t>(k)].push_back(v);
    const records::VariableEntry& ea = record->variableTable[gg::kEntryOperatorA];
    const records::VariableEntry& eb = record->variableTable[gg::kEntryOperatorB];
    const std::vector<std::string> names{graphsExpressionOf(*record, gg::kEntryOperatorA),
                                         graphsExpressionOf(*record, gg::kEntryOperatorB)};
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    beginPane(*record, item);
    g.SetGraphTitleLine(names[0], 1);
    g.SetGraphTitleLine(names[1], 2);
    // Operator B's minimum takes part only when it is present; otherwise the scale starts from
    // operator A's alone.
    const double low = graphsPresent(eb.minimum) ? std::min(ea.minimum, eb.minimum) : ea.minimum;
    const double high = std::max(ea.maximum, eb.maximum);
    // Here each notch is worked from the number of values actually in its group, so the two boxes
    // can have notches based on different counts.
    addBoxPlot(g, *record, groups, names, graphsText(ids::kMeasurementAxis), low, high,
               {static_cast<double>(groups[0].size()), static_cast<double>(groups[1].size())});
    return finishPane(view, slot, *record, item,
                      boxOptionsOf(*record).horizontal ? kRangeHorizontalBoxTools : kRangeVerticalBoxTools);
}

} // namespace quental
