// The frequency histogram: the frequency table's classes drawn as bars or as a frequency
// polygon, of counts or percentages, plain or cumulative.

#include <algorithm>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "kit/sample_statistics.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/onevariable/one_variable_graph_frame.h"
#include "analysis/onevariable/one_variable_graphs.h"
#include "analysis/onevariable/one_variable_panes.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kBarStyle = 1;
constexpr int kPolygonStyle = 1;

} // namespace

int OneVarHistogramPane(records::PaneView* view, int slot, int item)
{
    return BuildOneVarGraph(view, slot, item, kHistogramTools, [&](OneVarPaneData& data, PaneGraphBuilder& g) {
        AnalysisRecord& r = data.record();
        const auto& words = r.optionBlock1;
        const bool relative = words[kWordHistogramRelative] != 0;
        const bool cumulative = words[kWordHistogramCumulative] != 0;
        const bool polygon = words[kWordHistogramForm] != 0;

        const FrequencyClasses classes = ChooseFrequencyClasses(r);
        const FrequencyCounts counts = TabulateFrequencies(data.values(), classes.low, classes.high, classes.count);
        StoreClassCounts(r, counts.classes);
        r.paneResults[kResultHistogramOutside] = counts.below + counts.above;

        const records::VariableEntry& variable = r.variableTable[0];
        const int k = classes.count;
        const double m = variable.count;
        const std::vector<double> heights = HistogramHeights(counts.classes, m, relative, cumulative);
        const double largest = heights.empty() ? 0.0 : *std::max_element(heights.begin(), heights.end());

        g.SetAxisScale(1, classes.low, classes.high, variable.type);
        g.SetAxisScale(2, 0.0, largest, 'N');
        g.SetGraphTitleLine(programContext().loadString(relative ? ids::kAxisPercentage : ids::kAxisFrequency), 2);
        g.xAxisTitle = "{1}";
        g.yAxisTitle = "{2}";
        g.graphTitle = programContext().loadString(ids::kHistogramTitle);
        drawBothAxes(g);

        const double w = (classes.high - classes.low) / k;
        if (!polygon) {
            const AxisFrame x = axisFrame(g, 1);
            const AxisFrame y = axisFrame(g, 2);
            std::vector<records::RectangleEntry> bars;
            bars.reserve(heights.size());
            for (int j = 0; j < k; ++j)
                bars.push_back({x.at(classes.low + j * w), y.at(0.0), x.at(classes.low + (j + 1) * w),
                                y.at(heights[static_cast<std::size_t>(j)])});
            g.addRegions(kBarStyle, bars);
            return;
        }
        // The polygon joins the class midpoints and comes down to zero half a class beyond
        // each end; the cumulative one joins the classes' upper limits, from zero at the lower
        // limit up to the whole sample one class beyond the upper limit.
        std::vector<double> xs, ys;
        xs.push_back(cumulative ? classes.low : classes.low - w / 2);
        ys.push_back(0.0);
        for (int j = 0; j < k; ++j) {
            xs.push_back(classes.low + (j + (cumulative ? 1.0 : 0.5)) * w);
            ys.push_back(heights[static_cast<std::size_t>(j)]);
        }
        xs.push_back(cumulative ? classes.high + w : classes.high + w / 2);
        ys.push_back(cumulative ? (relative ? 100.0 : m) : 0.0);
        g.addLine(xs, ys, kPolygonStyle);
    });
}

} // namespace orvan
