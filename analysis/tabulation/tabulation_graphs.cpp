// Tabulation's barchart: one bar per class, or one bar subdivided by class, counts or
// percentages of N, horizontal or vertical. Texts and regions are placed in the plot's own
// frame; the baseline in the axes' data units.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/builtin/graph_pane.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "kit/string_helpers.h"
#include "analysis/tabulation/tabulation_analysis.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "records/option_limits.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
using namespace records::tabulation;

constexpr int kLegendEntries = 20;
constexpr int kFirstLegendLine = 10;
constexpr int kCategoryLabelText = 6;
constexpr int kSideLabelText = 7;
constexpr int kLegendBoxStyleOffset = 100;
constexpr double kLegendBox = 0.03;
constexpr std::uint32_t kVerticalBarTools = 0xBA00;
constexpr std::uint32_t kHorizontalBarTools = 0xB900;

// Text kinds count from 1, the TXSize array from 0.
double textSize(const records::PaneGraphRecord& r, int kind)
{
    return r.TXSize[static_cast<std::size_t>(kind - 1)];
}

// Distance between the plot edge and the category labels. Gap and tick length are in thousandths:
// a gap read as 10 gives 0.010, and a tick length of 15 raises it to 0.025 when the other axis has
// style -1. `otherAxis` counts from 1.
double labelOffset(const records::PaneGraphRecord& r, int otherAxis)
{
    double d = records::kTickGapLimits.read(r.Ticgap) * 0.001;
    if (r.AXStyle[static_cast<std::size_t>(otherAxis - 1)] == -1)
        d += r.Ticlgth * 0.001;
    return d;
}

// Both corners with the smaller count-axis coordinate first; the far end kept within the axis.
records::RectangleEntry bar(bool alongY, double c1, double c2, double v1, double v2)
{
    v1 = std::min(v1, 1.0);
    v2 = std::min(v2, 1.0);
    // The ends arrive reversed when a count lies below the baseline, for example count 3 with
    // baseline 5.
    if (v1 > v2)
        std::swap(v1, v2);
    // c is the extent across the categories and v the extent along the counts; a horizontal bar
    // only exchanges x and y.
    return alongY ? records::RectangleEntry{c1, v1, c2, v2} : records::RectangleEntry{v1, c1, v2, c2};
}

} // namespace

// The class limit and the tool set are settled from the record before BuildGraphPane is called,
// because the tool set is one of its arguments. The drawing itself happens in the callback, on the
// program's shared graph builder, and the order there matters: scales first, then texts, then the
// regions that are placed by those scales.
int TabulationBarchartPane(records::PaneView* view, int slot, int item)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (record && record->errorMessageId == 0 && ReadTabulationClasses(*record).classes > kMaxChartClasses) {
        BuildMessageGraph(view, slot, item, ids::kTooManyClasses);
        return 1;
    }
    const bool alongY = record && record->optionBlock1[kWordBarDirection] != 0;
    return BuildGraphPane(view, slot, item, alongY ? kVerticalBarTools : kHorizontalBarTools, [&](AnalysisRecord& rec) {
        PaneGraphBuilder& g = programContext().graphBuilder();
        if (!g.building() || !g.record())
            return;
        const TabulationRecordClasses t = ReadTabulationClasses(rec);
        const int k = t.classes;
        const auto& words = rec.optionBlock1;
        const bool subdivided = words[kWordBarLayout] != 0;
        const bool percent = words[kWordBarScale] != 0;
        // The parts of a subdivided bar are stacked from zero, so the baseline option has no
        // effect on that layout.
        const double baseline = subdivided ? 0.0 : rec.optionValue(kValueBarBaseline);
        // Rounds the stored N and keeps it at 1 or more, so that a percentage never divides by
        // zero.
        const double n = std::max(1, static_cast<int>(t.total + 0.5));
        auto plotted = [&](double count) { return percent ? count / n * 100.0 : count; };
        g.record()->legendFlag = subdivided ? 1 : 0;

        // Stacked parts reach N together, separate bars only the largest count. Counts 2, 3 and 5
        // give a top of 10 or 5, which as percentages become 100 or 50.
        double top = subdivided ? n : (t.counts.empty() ? 0.0 : *std::max_element(t.counts.begin(), t.counts.end()));
        // The axis is stretched to take in the baseline at either end. The baseline is not passed
        // through plotted(): with percentages it already counts as a percentage.
        top = std::max(plotted(top), baseline);
        const double low = std::min(0.0, baseline);
        const int countAxis = alongY ? 2 : 1;
        const int categoryAxis = alongY ? 1 : 2;
        // The category axis is a plain 0 to 1 scale on which the classes are placed by fraction;
        // only the other axis carries counts.
        g.SetAxisScale(1, alongY ? 0.0 : low, alongY ? 1.0 : top, 'N');
        g.SetAxisScale(2, alongY ? low : 0.0, alongY ? top : 1.0, 'N');
        g.SetGridLineCounts();
        if (alongY) {
            g.SetAxisTickCounts(1, 2, 0, 0);
            tickAxis(g, 2);
        } else {
            tickAxis(g, 1);
            g.SetAxisTickCounts(2, 2, 0, 0);
        }

        AnalysisContext& context = programContext();
        const std::string& expression = rec.columnTable[0].expression;
        g.SetGraphTitleLine(expression, 1);
        g.graphTitle = context.loadString(ids::kTabulationBarchartTitle);
        const std::string countTitle = context.loadString(percent ? ids::kAxisPercentage : ids::kAxisFrequency);
        g.SetGraphTitleLine(alongY ? std::string(" ") : countTitle, 2);
        g.SetGraphTitleLine(alongY ? countTitle : std::string(" "), 3);
        g.xAxisTitle = "{2}";
        g.yAxisTitle = "{3}";
        g.AddGraphAxis(countAxis, 1, 1);
        g.AddGraphTitles();

        const records::PaneGraphRecord& r = *g.record();
        g.SetGraphTitleLine(subdivided ? expression : std::string("  "), 4);
        g.legendTitle = "{4}";
        g.AddGraphText("{4}", kLegendText, r.Legpos[0], r.Legpos[1], 0.0);
        // All the entry texts are placed whatever K is; their title lines are filled in the label
        // loop further down, and only for a subdivided bar.
        for (int i = 0; i < kLegendEntries; ++i) {
            const std::string entry{'{', static_cast<char>('A' + i), '}'};
            g.AddGraphText(entry, kLegendText, r.Legpos[0] + r.Legpos[2], r.Legpos[1] - (i + 1) * r.Legpos[3], 0.0);
        }

        const double d = labelOffset(r, alongY ? 2 : 1);
        const double h =
            alongY ? textSize(r, kCategoryLabelText) * 0.003116883116883117 : textSize(r, kSideLabelText) * 0.002;
        // With more than five classes under vertical bars, every second label drops one more text
        // height so that neighbours do not run into each other.
        const bool stagger = !subdivided && alongY && k > 5;
        for (int i = 0; i < k; ++i) {
            const std::string label = TrimBlanks(t.label(i));
            if (subdivided)
                g.SetGraphTitleLine(label, kFirstLegendLine + i);
            else if (alongY)
                g.AddGraphText(label, kCategoryLabelText, (i + 0.5) / k, stagger && i % 2 == 1 ? -d - 2 * h : -d - h,
                               0.0);
            else
                g.AddGraphText(label, kSideLabelText, -d - h, (k - i - 0.5) / k, 0.0);
        }

        // Read after the scales are set, as both frames depend on them: counts.at() turns a
        // plotted value into a position for the regions, while the baseline's line below uses the
        // category axis's own origin and span.
        const AxisFrame counts = axisFrame(g, countAxis);
        const AxisFrame categories = axisFrame(g, categoryAxis);
        if (baseline != 0.0) {
            const std::vector<double> across{categories.origin, categories.origin + categories.span};
            const std::vector<double> at{baseline, baseline};
            if (alongY)
                g.addLine(across, at, 1);
            else
                g.addLine(at, across, 1);
        }
        if (!subdivided) {
            for (int i = 0; i < k; ++i) {
                // Horizontal bars are counted from the top down to agree with their labels. With K
                // = 4, class 1 gets c = 3 and covers 0.775 to 0.975, centred on its label at
                // 0.875.
                const int c = alongY ? i : k - 1 - i;
                const records::RectangleEntry box = bar(alongY, (c + 0.1) / k, (c + 0.9) / k, counts.at(baseline),
                                                        counts.at(plotted(t.counts[static_cast<std::size_t>(i)])));
                g.addRegions(1, std::span(&box, 1));
            }
            return;
        }
        // Horizontal: class 1 next to the axis; vertical: class K next to it.
        double cumulative = 0.0;
        // Counts 2, 3 and 5 drawn horizontally cover 0-2, 2-5 and 5-10. Vertically class 3 comes
        // first with 0-5, then class 2 with 5-8 and class 1 with 8-10, so that reading down the
        // bar follows the legend's order.
        for (int step = 0; step < k; ++step) {
            const int j = alongY ? k - 1 - step : step;
            const double before = cumulative;
            cumulative += t.counts[static_cast<std::size_t>(j)];
            const records::RectangleEntry box =
                bar(alongY, 0.1, 0.9, counts.at(plotted(before)), counts.at(plotted(cumulative)));
            // The style number follows the class and not the drawing step, so a class keeps its
            // style in both directions.
            g.addRegions(j + 1, std::span(&box, 1));
        }
        for (int j = 1; j <= k; ++j) {
            // Same height as the text of entry j - 1 above, which was placed at (i + 1) line steps
            // below the legend title.
            const double y = r.Legpos[1] - j * r.Legpos[3];
            const records::RectangleEntry box{r.Legpos[0] - kLegendBox, y - kLegendBox, r.Legpos[0] + kLegendBox,
                                              y + kLegendBox};
            g.addRegions(kLegendBoxStyleOffset + j, std::span(&box, 1));
        }
    });
}

} // namespace orvan
