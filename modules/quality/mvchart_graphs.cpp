/*
 * Draws two graph panes of a multivariate control chart through the shared graph builder:
 * T-squared values against their upper limit, and a key naming the rays of the star glyphs. Both
 * entry points find the record by its slot, return 1 on every path, and show a message pane
 * instead of a graph when the record carries an error. Otherwise a pane is begun, scaled, drawn
 * and finished. The chart plots results already stored in the record, so the analysis has to run
 * first. Both graphs take ray angles from one helper, which keeps a ray of the key matched to the
 * same variable in each star.
 */
#include "modules/quality/mvchart_graphs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "commentary/notarin.h"
#include "kit/graph_axes.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/quality/mvchart_analysis.h"
#include "records/analysis_record.h"
#include "records/entry_points.h"
#include "records/mvchart_layout.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace quental {
namespace {

namespace ids = resource_ids::sovrin;

namespace mv = records::mvchart;
namespace mf = modframework;

constexpr std::uint32_t kPointsTools = 0x40BB17;
constexpr std::uint32_t kGlyphsTools = 0xBB00;
constexpr std::uint32_t kKeyGlyphTools = 0x170000;
// Point sets: markers and lines of the chart.
constexpr int kBeyondMarker = 13;
constexpr int kWithinMarker = 1;
constexpr int kExcludedMarker = 2;
constexpr int kConnectingLine = 1;
constexpr int kLimitLine = 6;
constexpr int kRayLine = 11;
// Has the same value as kLimitLine, so the star of a row beyond the limit is drawn in the limit's
// own line style.
constexpr int kBeyondRayLine = 6;
// A glyph's rays run from 0.1 to at most 0.7 of its size, a twentieth of each axis.
constexpr double kInnerRadius = 0.1;
constexpr double kRayLength = 0.6;
constexpr double kGlyphScale = 0.05;

int beginPane(records::CProcDoc& record, int item)
{
    // The number is filed under the item's offset from kFirstGraphItem, so item must not be below
    // that constant.
    const int number = mf::BeginGraphPane(record.keepScaling, record.rowsAtSetup);
    record.graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] = number;
    return number;
}

void finishPane(records::PaneView* view, int slot, records::CProcDoc& record, int item, std::uint32_t tools)
{
    // The tool mask is set only when the slot has a frame. The commentary comes last, after the
    // pane is finished.
    if (records::AnalysisFrame* frame = mf::frameOf(slot))
        frame->setPaneFeatureMask(item, tools);
    mf::FinishGraphPane(view, slot);
    std::string buffer;
    notarin::Interpret(&record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 1);
}

// Stands in for a whole graph when the record holds an error. It begins and finishes a pane of its
// own but sets no tool mask and runs no commentary, so a caller returns its result directly.
int messagePane(records::PaneView* view, int slot, records::CProcDoc& record, int item)
{
    beginPane(record, item);
    mf::AddGraphText(mf::LoadResString(ids::kNoOutputDataError), orvan::kMessageText, 0.0, 1.0, 0.0);
    mf::FinishGraphPane(view, slot);
    return 1;
}

// Ray k of p: clockwise from straight up.
double rayAngle(int k, int p)
{
    // The product is already a double when it is divided by p, so no fraction is lost. With p = 4,
    // rays 0 to 3 point up, right, down and left. p must not be 0; both callers reach this only
    // inside a loop over k < p.
    return std::numbers::pi / 2.0 - 2.0 * std::numbers::pi * k / p;
}

} // namespace

int BuildTSquaredChartGraph(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    if (record->errorMessageId != 0)
        return messagePane(view, slot, *record, item);
    const std::vector<std::int32_t>& complete = MvFlags(*record, mv::kVecComplete);
    const std::vector<std::int32_t>& beyond = MvFlags(*record, mv::kVecBeyond);
    const std::vector<double>& t2 = MvVector(*record, mv::kVecTSquared);
    const double ucl = record->optionValue(mv::kValueUcl);
    const bool glyphs = record->optionBlock1[mv::kWordChartGlyphs] != 0;
    const int p = MvVariableCount(*record);

    std::vector<std::size_t> shown; // the complete rows
    // Starting from the limit keeps the limit line within the axis when each point lies below it:
    // with a limit of 9.5 and a largest T-squared of 7.2 the axis is asked to reach 9.5.
    double largest = ucl;
    for (std::size_t row = 0; row < complete.size() && row < t2.size(); ++row)
        if (complete[row] != 0) {
            shown.push_back(row);
            largest = std::max(largest, t2[row]);
        }
    const double lastRow = shown.empty() ? 0.0 : static_cast<double>(shown.back());

    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    beginPane(*record, item);
    // lastRow counts from 0 but points are plotted at row + 1, so this leaves one unit free after
    // the last point. If the last complete row is 19, its point stands at 20 and the axis runs to
    // 21.
    g.SetAxisScale(1, 0.0, lastRow + 2.0, 'N');
    // The fallback of 1.0 avoids an axis of no length when neither the limit nor a value is
    // positive.
    g.SetAxisScale(2, 0.0, largest > 0.0 ? largest : 1.0, 'N');
    g.setTickCounts();
    g.SetGraphTitleLine(mf::FormatLegendNumber(ucl), 1);
    g.graphTitle = mf::LoadResString(ids::kMultivariateControlChart);
    g.xAxisTitle = mf::LoadResString(ids::kObservation2);
    g.yAxisTitle = mf::LoadResString(ids::kTSquared);
    g.AddGraphTitles();
    g.AddGraphAxis(1, 1, 1);
    g.AddGraphAxis(2, 1, 1);
    const orvan::AxisFrame xAxis = orvan::axisFrame(g, 1);
    const orvan::AxisFrame yAxis = orvan::axisFrame(g, 2);

    // Three parallel columns, one entry per point: x is the observation number counted from 1,
    // while rows keeps the index counted from 0.
    struct Set {
        std::vector<double> x, y;
        std::vector<std::int32_t> rows;
        void add(std::size_t row, double value)
        {
            x.push_back(static_cast<double>(row + 1));
            y.push_back(value);
            rows.push_back(static_cast<std::int32_t>(row));
        }
    } beyondSet, withinSet, lineSet, excludedSet;
    for (const std::size_t row : shown) {
        // An excluded row gets its own marker even if it is beyond the limit, and the connecting
        // line passes over it. It stays in shown, so it still counts for the axis range and still
        // gets a star in glyph mode.
        if (MvExcluded(*record, row)) {
            excludedSet.add(row, t2[row]);
            continue;
        }
        lineSet.add(row, t2[row]);
        (row < beyond.size() && beyond[row] != 0 ? beyondSet : withinSet).add(row, t2[row]);
    }
    // In glyph mode the stars replace these two marker sets; the connecting line and the excluded
    // markers are drawn in both modes.
    if (!glyphs) {
        if (!beyondSet.x.empty())
            g.addPoints(beyondSet.x, beyondSet.y, beyondSet.rows, 0, kBeyondMarker);
        if (!withinSet.x.empty())
            g.addPoints(withinSet.x, withinSet.y, withinSet.rows, 0, kWithinMarker);
    }
    if (!lineSet.x.empty())
        g.addPoints(lineSet.x, lineSet.y, lineSet.rows, kConnectingLine, 0);
    if (!excludedSet.x.empty())
        g.addPoints(excludedSet.x, excludedSet.y, excludedSet.rows, 0, kExcludedMarker);
    const double limitX[] = {xAxis.origin, xAxis.end()};
    const double limitY[] = {ucl, ucl};
    g.addLine(limitX, limitY, kLimitLine);

    if (glyphs && p > 0) {
        // A star of every complete row, each ray the variable's place between its least and
        // greatest value.
        for (const std::size_t row : shown) {
            // A row past the end of the beyond flags counts as within the limit, the same test as
            // for the markers.
            const bool far = row < beyond.size() && beyond[row] != 0;
            for (int k = 0; k < p; ++k) {
                const records::VariableEntry& variable = record->variableTable[static_cast<std::size_t>(k)];
                const std::vector<double>* values = variable.numbers();
                const double v = values && row < values->size() ? (*values)[row] : 0.0;
                const double range = variable.maximum - variable.minimum;
                // With a least value of 10, a greatest of 30 and v = 25, the ray ends at 0.1 + 0.6
                // * 15 / 20 = 0.55. A variable that does not vary gets the full 0.7, which also
                // avoids dividing by zero.
                const double outer = kInnerRadius + (range > 0.0 ? kRayLength * (v - variable.minimum) / range : kRayLength);
                const double angle = rayAngle(k, p);
                // Each direction is scaled by its own axis, so a star keeps its proportions
                // whatever the units. On an x axis spanning 40, a ray pointing right has dx = 2
                // and runs from 0.2 to at most 1.4 units from its point.
                const double dx = std::cos(angle) * kGlyphScale * xAxis.span;
                const double dy = std::sin(angle) * kGlyphScale * yAxis.span;
                const double obs = static_cast<double>(row + 1);
                const double rx[] = {obs + kInnerRadius * dx, obs + outer * dx};
                const double ry[] = {t2[row] + kInnerRadius * dy, t2[row] + outer * dy};
                g.addLine(rx, ry, far ? kBeyondRayLine : kRayLine);
            }
        }
    }
    records::PaneGraphRecord* pane = g.record();
    // The limit's label borrows the legend's style. kLegendText counts from 1 and these arrays
    // from 0, hence the subtraction; without a pane record the style values are 0.
    const int size = pane ? pane->TXSize[orvan::kLegendText - 1] : 0;
    const int colour = pane ? pane->TXColor[orvan::kLegendText - 1] : 0;
    const int font = pane ? pane->TXFont[orvan::kLegendText - 1] : 0;
    g.AddStyledGraphText(mf::LoadResString(ids::kUcl1), 1.1, 0.95, 0.0, size, colour, font, 0, 3);
    finishPane(view, slot, *record, item, glyphs ? kGlyphsTools : kPointsTools);
    return 1;
}

int BuildKeyGlyphGraph(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    if (record->errorMessageId != 0)
        return messagePane(view, slot, *record, item);
    const int p = MvVariableCount(*record);
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    beginPane(*record, item);
    g.SetAxisScale(1, 0.0, 1.0, 'N');
    g.SetAxisScale(2, 0.0, 1.0, 'N');
    for (int k = 0; k < p; ++k) {
        const double angle = rayAngle(k, p);
        // Key rays start at the centre and all have length 0.5, since they show only direction,
        // not a row's values.
        const double rx[] = {0.5, 0.5 + 0.5 * std::cos(angle)};
        const double ry[] = {0.5, 0.5 + 0.5 * std::sin(angle)};
        g.addLine(rx, ry, kRayLine);
        g.SetGraphTitleLine(record->variableTable[static_cast<std::size_t>(k)].expression, k + 1);
        // Title lines 1 to 64 are named 1-9, A-Z, a-z, then &, @ and $.
        static constexpr char kNames[] = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz&@$";
        // The braces refer to the title line set just above, so the label shows the variable's
        // expression: ray 0 uses {1}, ray 9 uses {A}. kNames has 64 characters, so k must stay
        // below 64.
        const std::string hole = std::string("{") + kNames[k] + "}";
        // Rays less than half a turn clockwise from the top take the right-hand kind. With p = 5
        // those are rays 0, 1 and 2; rays 3 and 4 take the left-hand kind.
        const int kind = 2 * k < p ? orvan::kGlyphRightText : orvan::kGlyphLeftText;
        g.AddGraphText(hole, kind, 0.5 + 0.55 * std::cos(angle), 0.5 + 0.55 * std::sin(angle), 0.0);
    }
    finishPane(view, slot, *record, item, kKeyGlyphTools);
    return 1;
}

} // namespace quental
