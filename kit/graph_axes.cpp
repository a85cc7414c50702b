/*
 * Draws axes and interval bars through the graph builder. Tick steps and the plot frame are read
 * from the scale in the builder's current record, so an axis has to be scaled first.
 */
#include "kit/graph_axes.h"

#include <array>
#include <cmath>
#include <vector>

#include "kit/axis_scaling.h"

namespace orvan {

void tickAxis(PaneGraphBuilder& graph, int axis)
{
    const records::PaneGraphRecord* record = graph.record();
    if (!record)
        return;
    const std::size_t i = axisIndex(axis);
    const int intervals = StoredTickCount(*record, i) - 1;
    // Fewer than two ticks bound no interval, and the division below needs at least one.
    if (intervals < 1)
        return;
    // Six ticks over a factor of -10 make 5 intervals, a step of 2.
    graph.SetAxisTickCounts(axis, intervals, MinorTickCount(std::fabs(record->axisScales[i].factor) / intervals), 0);
}

void drawBothAxes(PaneGraphBuilder& graph)
{
    graph.SetGridLineCounts();
    tickAxis(graph, 1);
    tickAxis(graph, 2);
    graph.AddGraphTitles();
    graph.AddGraphAxis(1, 1, 1);
    graph.AddGraphAxis(2, 1, 1);
}

AxisFrame axisFrame(const PaneGraphBuilder& graph, int axis)
{
    const records::PaneGraphRecord* record = graph.record();
    if (!record)
        return {};
    const records::ScalePair& scale = record->axisScales[axisIndex(axis)];
    // A zero factor becomes 1 so that at() never divides by zero.
    return {scale.offset, scale.factor != 0.0 ? scale.factor : 1.0};
}

void drawVerticalAxis(PaneGraphBuilder& graph, double low, double high)
{
    graph.SetAxisScale(2, low, high, 'N');
    graph.SetAxisTickCounts(1, 2, 0, 0);
    tickAxis(graph, 2);
    graph.AddGraphAxis(2, 1, 1);
    graph.SetGridLineCounts();
}

void addIntervalBar(PaneGraphBuilder& graph, double x, double lower, double upper)
{
    constexpr int kJoined = 1;
    const std::vector<std::int32_t> two(2, kConstructionRow);
    const std::array<double, 2> caps{x - 0.1, x + 0.1};
    // Three separate series keep the joined lines from running between caps and stem; x = 2 puts
    // the caps at 1.9 to 2.1.
    graph.addPoints(caps, std::array<double, 2>{upper, upper}, two, kJoined, 0);
    graph.addPoints(std::array<double, 2>{x, x}, std::array<double, 2>{upper, lower}, two, kJoined, 0);
    graph.addPoints(caps, std::array<double, 2>{lower, lower}, two, kJoined, 0);
}

} // namespace orvan
