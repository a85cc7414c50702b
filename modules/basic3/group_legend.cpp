/*
 * Draws a legend row by row: a label, a line sample and, on request, a marker for each entry.
 * Legpos gives places as fractions of the plot, which the axis frames turn into data values for
 * the samples, so the axes must be settled before the call.
 */
#include "modules/basic3/group_legend.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "kit/graph_axes.h"
#include "modules/framework/messages.h"
#include "records/pane_graph_record.h"

namespace tervale {

void AddGroupLegend(orvan::PaneGraphBuilder& g, const std::string& title, const std::vector<LegendEntry>& entries,
                    bool markers, bool logarithmicX)
{
    records::PaneGraphRecord& r = *g.record();
    r.legendFlag = 1;
    g.SetGraphTitleLine(title, 3);
    g.AddGraphText("{3}", orvan::kLegendText, r.Legpos[0], r.Legpos[1], 0.0);
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const orvan::AxisFrame y = orvan::axisFrame(g, 2);
    // A place in fractions of the plot as a value of the axis (a power of ten on a logarithmic one).
    const auto along = [&](double fraction) {
        // On a logarithmic axis the frame is in exponents: origin 1, span 2 and fraction 0.5 give
        // 10^2 = 100.
        const double v = x.origin + x.span * fraction;
        return logarithmicX ? std::pow(10.0, v) : v;
    };
    const std::array<std::int32_t, 2> legendRows{orvan::kLegendSymbolRow, orvan::kLegendSymbolRow};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double height = r.Legpos[1] - static_cast<double>(i + 1) * r.Legpos[3];
        g.SetGraphTitleLine(modframework::TrimBlanks(entries[i].label), kFirstLegendLine + static_cast<int>(i));
        const std::string entry{'{', static_cast<char>('A' + i), '}'};
        g.AddGraphText(entry, orvan::kLegendText, r.Legpos[0] + r.Legpos[2], height, 0.0);
        const double level = y.origin + y.span * height;
        g.addPoints(std::array<double, 2>{along(r.Legpos[0] - 0.03), along(r.Legpos[0] + 0.03)},
                    std::array<double, 2>{level, level}, legendRows, entries[i].style, 0);
        // The line style is 0 here and the entry's style goes to the marker, the reverse of the
        // sample above.
        if (markers)
            g.addPoints(std::array<double, 1>{along(r.Legpos[0])}, std::array<double, 1>{level},
                        std::array<std::int32_t, 1>{orvan::kLegendSymbolRow}, 0, entries[i].style);
    }
}

} // namespace tervale
