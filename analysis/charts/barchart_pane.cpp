// The Barchart's chart: one bar per kept row (or one bar stacked from all of them), horizontal
// or vertical, in the column's units or in percent of the total, from a base value, with an
// error line per bar. Bars and labels are placed in the plot's own frame, lines in the axes'
// units.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/builtin/graph_pane.h"
#include "analysis/charts/chart_geometry.h"
#include "analysis/charts/charts_analysis.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "kit/string_helpers.h"
#include "records/missing_value.h"
#include "analysis/charts/chart_ids.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "records/option_limits.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace chart_ids = resource_ids::charts;
using namespace records::charts;

constexpr int kLegendEntries = 20;
constexpr int kFirstLegendLine = 10;
constexpr int kLegendBoxStyleOffset = 100;
constexpr double kLegendBox = 0.03;
constexpr std::uint32_t kVerticalBarTools = 0xBA00;
constexpr std::uint32_t kHorizontalBarTools = 0xB900;
constexpr double kLabelHeight = 0.24 / 77.0;

// Text kinds count from 1 while TXSize is indexed from 0, so kind must be at least 1.
double textSize(const records::PaneGraphRecord& r, int kind)
{
    return r.TXSize[static_cast<std::size_t>(kind - 1)];
}

// The tick gap, and the tick length when the other axis' ticks point outward.
double labelOffset(const records::PaneGraphRecord& r, int otherAxis)
{
    // The stored gap and tick length are in thousandths of the plot's frame; the result is a
    // positive distance, and callers negate it to place labels outside the axis.
    double d = records::kTickGapLimits.read(r.Ticgap) * 0.001;
    if (r.AXStyle[static_cast<std::size_t>(otherAxis - 1)] == -1)
        d += r.Ticlgth * 0.001;
    return d;
}

// The option word records the absence of the cap, so it is inverted here: a word of 0 gives
// layout.cap = true. The other words are plain flags in which a nonzero value counts as set.
BarchartLayout layoutOf(const AnalysisRecord& record)
{
    const auto& w = record.optionBlock1;
    BarchartLayout layout;
    layout.stacked = w[kWordStacked] != 0;
    layout.percent = w[kWordPercent] != 0;
    layout.vertical = w[kWordVertical] != 0;
    layout.cap = w[kWordNoCap] == 0;
    layout.hasErrors = w[kWordHasErrors] != 0;
    layout.base = record.optionValue(kValueBase);
    return layout;
}

} // namespace

int BarchartChartPane(records::PaneView* view, int slot, int item)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record)
        return 1;
    const BarchartLayout layout = layoutOf(*record);
    if (record->errorMessageId == 0) {
        const Results& results = record->results<Results>();
        // The count is a double, and the half keeps the test clear of rounding: with a limit M, a
        // count of M gives M + 0.5 and passes, while M + 1 gives M + 1.5 and is refused.
        if (results.count + 0.5 >= kMaxItems + 1) {
            BuildMessageGraph(view, slot, item, ids::kTooManyClasses);
            return 1;
        }
        // Shares of a zero total are 0 / 0.
        if (layout.percent && results.total == 0.0) {
            BuildMessageGraph(view, slot, item, chart_ids::kValuesAddUpToZero);
            return 1;
        }
    }
    return BuildGraphPane(
        view, slot, item, layout.vertical ? kVerticalBarTools : kHorizontalBarTools, [&](AnalysisRecord& rec) {
            PaneGraphBuilder& g = programContext().graphBuilder();
            if (!g.building() || !g.record())
                return;
            // Error amounts are read only for the layouts that draw them; otherwise t.errors stays
            // empty and the range and shapes leave them out.
            const bool errorLines = ErrorLineKind(layout) != 0;
            const ChartRecordValues t = ReadChartValues(rec, errorLines);
            const auto n = static_cast<int>(t.values.size());
            g.record()->legendFlag = layout.stacked ? 1 : 0;

            const ValueRange range = BarValueRange(t.values, t.errors, t.total, layout);
            const int valueAxis = layout.vertical ? 2 : 1;
            const int barAxis = layout.vertical ? 1 : 2;
            // The bar axis runs from 0 to 1, so that bar positions are plain fractions such as (k
            // + 0.5) / n; only the value axis takes its scale from the data.
            g.SetAxisScale(1, layout.vertical ? 0.0 : range.low, layout.vertical ? 1.0 : range.high, 'N');
            g.SetAxisScale(2, layout.vertical ? range.low : 0.0, layout.vertical ? range.high : 1.0, 'N');
            g.SetGridLineCounts();
            if (layout.vertical) {
                g.SetAxisTickCounts(1, 2, 0, 0);
                tickAxis(g, 2);
            } else {
                tickAxis(g, 1);
                g.SetAxisTickCounts(2, 2, 0, 0);
            }

            AnalysisContext& context = programContext();
            const std::string& expression = rec.variableTable[kEntryValues].expression;
            g.SetGraphTitleLine(expression, 1);
            g.graphTitle = context.loadString(ids::kTabulationBarchartTitle);
            g.AddGraphTitles();
            const std::string valueTitle =
                context.loadString(layout.percent ? ids::kAxisPercentage : ids::kAxisFrequency);
            g.SetGraphTitleLine(layout.vertical ? std::string(" ") : valueTitle, 2);
            g.SetGraphTitleLine(layout.vertical ? valueTitle : std::string(" "), 3);
            g.xAxisTitle = "{2}";
            g.yAxisTitle = "{3}";
            g.AddGraphAxis(valueAxis, 1, 1);

            const records::PaneGraphRecord& r = *g.record();
            g.SetGraphTitleLine(layout.stacked ? expression : std::string("  "), 4);
            g.legendTitle = "{4}";
            g.AddGraphText("{4}", kLegendText, r.Legpos[0], r.Legpos[1], 0.0);
            // Entry i stands i + 1 line steps below the legend title. All twenty placeholders are
            // placed, whatever the number of rows or the layout.
            for (int i = 0; i < kLegendEntries; ++i) {
                const std::string entry{'{', static_cast<char>('A' + i), '}'};
                g.AddGraphText(entry, kLegendText, r.Legpos[0] + r.Legpos[2], r.Legpos[1] - (i + 1) * r.Legpos[3], 0.0);
            }

            for (int k = 0; k < n; ++k) {
                const std::string label = TrimBlanks(t.label(static_cast<std::size_t>(k)));
                if (layout.stacked) {
                    g.SetGraphTitleLine(label, kFirstLegendLine + k);
                } else if (layout.vertical) {
                    const double h = textSize(r, kXTickLabelText) * kLabelHeight;
                    const double d = labelOffset(r, 2) + h;
                    // Bar k is centred at (k + 0.5) / n; with more than five bars each second
                    // label drops by a further text height so that neighbours don't collide. For n
                    // = 6, k = 1 sits at 0.25, one height lower than k = 0.
                    g.AddGraphText(label, kXTickLabelText, (k + 0.5) / n, n > 5 && k % 2 == 1 ? -d - h : -d, 0.0);
                } else {
                    const double d = labelOffset(r, 1) + textSize(r, kYTickLabelText) * 0.002;
                    // The first row belongs at the top, so the order is reversed: with n = 4, k =
                    // 0 is at 0.875 and k = 3 at 0.125.
                    g.AddGraphText(label, kYTickLabelText, -d, (n - 1 - k + 0.5) / n, 0.0);
                }
            }

            // Both frames are read after the axes have been scaled, because the shapes must be
            // placed against the final origin and span, not the range asked for above.
            const AxisFrame values = axisFrame(g, valueAxis);
            const AxisFrame bars = axisFrame(g, barAxis);
            const BarchartShapes shapes = ComputeBarchartShapes(t.values, t.errors, t.total, layout,
                                                                {values.origin, values.span}, {bars.origin, bars.span});
            for (const ChartLine& line : shapes.lines) {
                const double xs[2] = {line.x0, line.x1};
                const double ys[2] = {line.y0, line.y1};
                g.addLine(xs, ys, 1);
            }
            // Each bar goes in alone because addRegions takes one style for the whole span.
            for (std::size_t k = 0; k < shapes.bars.size(); ++k)
                g.addRegions(shapes.styles[k], std::span(&shapes.bars[k], 1));
            if (layout.stacked)
                for (int j = 0; j < n; ++j) {
                    // The same height as legend entry j, so box and label line up.
                    const double y = r.Legpos[1] - (j + 1) * r.Legpos[3];
                    const records::RectangleEntry box{r.Legpos[0] - kLegendBox, y - kLegendBox,
                                                      r.Legpos[0] + kLegendBox, y + kLegendBox};
                    g.addRegions(kLegendBoxStyleOffset + std::min(j + 1, kMaxItems), std::span(&box, 1));
                }
            g.valuesPerPoint = 3;
        });
}

} // namespace orvan
