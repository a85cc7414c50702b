// The variance components' graph panes: the level means of one factor with the next layer
// joined to them (item 8), and the residuals against the levels of a factor, the predicted
// values and the row number (items 9 to 11).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "modules/basic2/duvale_graphs.h"
#include "modules/basic2/duvale_module.h"
#include "modules/basic2/varcomp_compute.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "platform/cursor.h"
#include "records/missing_value.h"
#include "records/pane_view.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace duvale {
namespace {

namespace ids = resource_ids::kiplar;

namespace mf = modframework;
using namespace records::varcomp;
using records::isMissing;

constexpr int kBarLine = 1;
constexpr int kConnectorLine = 6;
constexpr int kMarker = 1;
constexpr std::uint32_t kComponentsTools = 47639;
constexpr std::uint32_t kLevelResidualTools = 47735;
constexpr std::uint32_t kResidualTools = 47991;
// Where the level labels sit below the axis, as fractions of the plot's height; with more than
// five levels every second label drops a further step so that long labels do not overlap.
constexpr double kLabelDrop = 0.05;
constexpr double kStaggerDrop = 0.09;

// The chosen factor of a plot; one beyond the present factors falls back to the first.
int chosenFactor(records::CProcDoc& record, int word, int factors)
{
    // Bound by reference, so the fallback to 0 is also written into the record and later readers
    // find a valid factor. Both callers have already returned when there are no factors, so factor
    // 0 exists here.
    int& chosen = record.optionBlock1[static_cast<std::size_t>(word)];
    if (chosen < 0 || chosen >= factors)
        chosen = 0;
    return chosen;
}

std::string name(const records::VariableEntry& entry)
{
    return mf::TrimBlanks(entry.expression);
}

// The factor's levels on unit intervals 0 to n, each labelled at its middle.
void levelAxis(orvan::PaneGraphBuilder& g, const VarcompStored& s, int factor)
{
    // Must be at least 1 for the labels to have a place; the positions below divide by it.
    const int n = s.levels[static_cast<std::size_t>(factor)];
    for (int t = 0; t < n; ++t) {
        // With six levels, t = 1, 3 and 5 sit at -0.14 and the others at -0.05; with five levels
        // every label stays at -0.05.
        const double y = n > 5 && t % 2 == 1 ? -kLabelDrop - kStaggerDrop : -kLabelDrop;
        // Labels are stored under the global level number, hence the factor's start plus t. The
        // horizontal place is a fraction of the axis: with n = 4, level t = 1 is centred at 1.5 /
        // 4 = 0.375.
        g.AddGraphText(mf::TrimBlanks(s.label(s.levelStart[static_cast<std::size_t>(factor)] + t)),
                       orvan::kXTickLabelText, (t + 0.5) / n, y, 0.0);
    }
}

// The i-th of b elements in a level's interval from t.
double spread(int t, int i, int b)
{
    // Elements run from 0.15 to 0.85 of the interval, the same stretch that the mean's bar covers.
    // For t = 2 and b = 3 the places are 2.15, 2.5 and 2.85; a single element goes to the middle,
    // which also avoids dividing by b - 1 = 0.
    return b > 1 ? t + 0.15 + 0.7 * i / (b - 1) : t + 0.5;
}

} // namespace

// Draws a horizontal bar at each level's mean, then the elements one layer further in as markers,
// each joined to its level's bar by a vertical line. Setting the scales and titles comes first,
// then the axes, then the points. It returns 1 on every path, also when the graph could not be
// started or just a message is shown.
int BuildVarcompPlot(records::PaneView* view, int slot, int item)
{
    const platform::WaitCursor wait;
    records::CProcDoc* record = nullptr;
    if (!StartGraph(view, slot, item, record))
        return 1;
    const VarcompStored s = VarcompStoredOf(*record);
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // Without stored factors there is no level to index, so the pane is finished with a message
    // before any table is read.
    if (s.factors == 0) {
        g.addMessage(mf::LoadResString(ids::kNoOutputDataError));
        mf::FinishGraphPane(view, slot);
        return 1;
    }
    const int f = chosenFactor(*record, kOptPlotFactor, s.factors);
    const int nF = s.levels[static_cast<std::size_t>(f)];
    const int startF = s.levelStart[static_cast<std::size_t>(f)];
    const records::VariableEntry& data = record->variableTable[kAData];
    // One unit of the axis per level, so that level t occupies the interval from t to t + 1 used
    // by the bars, markers and labels.
    g.SetAxisTicks(1, 0.0, nF, nF, 0, 0);
    // The data's own range also holds the means, since a mean cannot lie outside the values it
    // averages.
    g.SetAxisScale(2, data.minimum, data.maximum, 'N');
    g.SetGraphTitleLine(name(record->columnTable[static_cast<std::size_t>(kBFactors + f)]), 1);
    g.SetGraphTitleLine(name(data), 2);
    g.graphTitle = mf::LoadResString(kComponentsPlotTitle);
    g.xAxisTitle = "{1}";
    g.yAxisTitle = "{2}";
    g.SetGridLineCounts();
    g.setTickCounts();
    g.AddGraphTitles();
    levelAxis(g, s, f);
    g.AddGraphAxis(1, 1, 0);
    g.AddGraphAxis(2, 1, 1);

    for (int t = 0; t < nF; ++t) {
        const double mean = s.means[static_cast<std::size_t>(startF + t)];
        Series bar;
        // The ends carry kConstructionRow in place of a data row, because a mean belongs to no
        // single row.
        bar.add(t + 0.15, mean, orvan::kConstructionRow);
        bar.add(t + 0.85, mean, orvan::kConstructionRow);
        g.addPoints(bar.x, bar.y, bar.rows, kBarLine, 0);
    }
    // The next layer: the levels of the next factor, or the observations of the innermost one
    // when its cells hold replicates; each element as (value, weight) in order.
    std::vector<double> values;
    // How many rows each element stands for; the grouping below uses this to find where one
    // level's elements end.
    std::vector<int> weights;
    // Three cases: a factor further in supplies its level means, the innermost factor supplies its
    // observations if there is a residual source, and without replicates both lists stay empty and
    // the plot shows bars alone.
    if (f + 1 < s.factors) {
        const int start = s.levelStart[static_cast<std::size_t>(f + 1)];
        for (int l = 0; l < s.levels[static_cast<std::size_t>(f + 1)]; ++l) {
            values.push_back(s.means[static_cast<std::size_t>(start + l)]);
            weights.push_back(s.counts[static_cast<std::size_t>(start + l)]);
        }
    } else if (s.sources > s.factors) {
        const std::vector<double>* y = data.numbers();
        // Rows are taken in the sorted order, not the sheet's, so that those of one innermost
        // level stand together, as the grouping needs. A negative level marks a row left out of
        // the analysis.
        for (std::int32_t row : record->sortIndex) {
            const auto r = static_cast<std::size_t>(row);
            if (y && r < y->size() && VarcompLevelOf(*record, f, r) >= 0) {
                values.push_back((*y)[r]);
                weights.push_back(1);
            }
        }
    }
    Series markers;
    std::vector<Series> connectors;
    std::size_t next = 0;
    // Hands the elements out to the levels by row counts. If a level has 6 rows and the elements
    // weigh 2, 4, 3 and so on, the first two (2 + 4 = 6) belong to it and the next level starts at
    // the one weighing 3. This works because the elements of one level are consecutive and in the
    // same order as the levels; reordering either list would join markers to the wrong bars.
    for (int t = 0; t < nF && next < values.size(); ++t) {
        const double mean = s.means[static_cast<std::size_t>(startF + t)];
        const int count = s.counts[static_cast<std::size_t>(startF + t)];
        std::size_t end = next;
        for (int sum = 0; end < values.size() && sum < count; ++end)
            sum += weights[end];
        const int b = static_cast<int>(end - next);
        for (int i = 0; i < b; ++i, ++next) {
            const double x = spread(t, i, b);
            markers.add(x, values[next], orvan::kConstructionRow);
            // A vertical line from the element to its level's mean: both points share the same x.
            Series join;
            join.add(x, values[next], orvan::kConstructionRow);
            join.add(x, mean, orvan::kConstructionRow);
            connectors.push_back(std::move(join));
        }
    }
    // Empty when the innermost cells hold no replicates. Otherwise the markers go in as one
    // series, while every connector needs its own so that neighbouring ones are not linked
    // together.
    if (!markers.x.empty()) {
        g.addPoints(markers.x, markers.y, markers.rows, 0, kMarker);
        for (const Series& join : connectors)
            g.addPoints(join.x, join.y, join.rows, kConnectorLine, 0);
    }
    FinishGraph(view, *record, slot, item, kComponentsTools);
    return 1;
}

// One builder for three panes that share the vertical residual axis: the item decides whether the
// horizontal axis holds levels, predicted values or row numbers. The scale, the axis title, the
// axis labels and each point's x all branch on the item and have to agree.
int BuildVarcompResidualPlot(records::PaneView* view, int slot, int item)
{
    const platform::WaitCursor wait;
    records::CProcDoc* record = nullptr;
    if (!StartGraph(view, slot, item, record))
        return 1;
    const VarcompStored s = VarcompStoredOf(*record);
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    if (s.factors == 0) {
        g.addMessage(mf::LoadResString(ids::kNoOutputDataError));
        mf::FinishGraphPane(view, slot);
        return 1;
    }
    const int f = chosenFactor(*record, kOptResidualPlotFactor, s.factors);
    const records::VariableEntry& data = record->variableTable[kAData];
    const std::vector<double>* y = data.numbers();
    double largest = 0.0;
    std::size_t last = 0;
    for (std::size_t r = 0; r < s.residuals.size(); ++r)
        if (!isMissing(s.residuals[r])) {
            // The largest absolute residual gives a scale symmetric about zero: residuals from -3
            // to 2 give an axis from -3 to 3, with the zero line in the middle.
            largest = std::max(largest, std::fabs(s.residuals[r]));
            // The number, counted from 1, of the last row with a residual, so that unused rows at
            // the end do not lengthen the row axis.
            last = r + 1;
        }
    const int nF = s.levels[static_cast<std::size_t>(f)];
    if (item == kLevelResidualItem)
        g.SetAxisTicks(1, 0.0, nF, nF, 0, 0);
    else if (item == kPredictedResidualItem)
        g.SetAxisScale(1, data.minimum, data.maximum, data.type != 0 ? data.type : 'N');
    else
        g.SetAxisScale(1, 0.0, static_cast<double>(last), 'N');
    g.SetAxisScale(2, -largest, largest, 'N');
    g.SetGraphTitleLine(name(data), 1);
    g.SetGraphTitleLine(name(record->columnTable[static_cast<std::size_t>(kBFactors + f)]), 2);
    // {2} is the factor's title line here; the other two items have fixed titles from the
    // resources.
    g.xAxisTitle = item == kLevelResidualItem       ? "{2}"
                   : item == kPredictedResidualItem ? mf::LoadResString(kPredictedAxis)
                                                    : mf::LoadResString(kRowNumberAxis);
    g.graphTitle = mf::LoadResString(kResidualPlotTitle);
    g.yAxisTitle = mf::LoadResString(kResidualAxis);
    g.SetGridLineCounts();
    g.setTickCounts();
    g.AddGraphTitles();
    g.AddGraphAxis(2, 1, 1);
    // The level axis gets its labels from levelAxis, so the axis itself is added with 0 as its
    // last argument; the numeric axes pass 1.
    if (item == kLevelResidualItem) {
        levelAxis(g, s, f);
        g.AddGraphAxis(1, 1, 0);
    } else {
        g.AddGraphAxis(1, 1, 1);
    }
    AddZeroLine(g, kBarLine);
    Series points;
    for (std::size_t r = 0; r < s.residuals.size(); ++r) {
        const double e = s.residuals[r];
        if (isMissing(e))
            continue;
        // The default place is the row number from 1. A level is drawn at the middle of its unit
        // interval. The predicted value is recovered from the data: the residual is y less its
        // cell's mean, so y = 12 with e = 2 gives back the mean 10.
        double x = static_cast<double>(r + 1);
        if (item == kLevelResidualItem)
            x = VarcompLevelOf(*record, f, r) + 0.5;
        else if (item == kPredictedResidualItem)
            x = y && r < y->size() ? (*y)[r] - e : 0.0;
        // Unlike the means plot, each point carries its real data row, counted from 0.
        points.add(x, e, static_cast<std::int32_t>(r));
    }
    g.addPoints(points.x, points.y, points.rows, 0, kMarker);
    FinishGraph(view, *record, slot, item, item == kLevelResidualItem ? kLevelResidualTools : kResidualTools);
    return 1;
}

} // namespace duvale
