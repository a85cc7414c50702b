#pragma once

// What the panes of the module's life-data analyses share: the lines naming the inputs, the
// frame of a graph pane, its axes, and the legend of several groups.

#include <array>
#include <string>
#include <vector>

namespace orvan {
class PaneGraphBuilder;
}
namespace records {
class CProcDoc;
class PaneView;
} // namespace records

namespace tervale {

inline constexpr int kFirstLegendLine = 10; // title lines 10, 11, ... hold the labels

struct LegendEntry {
    std::string label;
    int style; // line and marker style
};

// "Data variable: ", censoring, groups and their number, and the selection, a line each.
std::string LifeInputLines(const records::CProcDoc& record, int groupCount);

// Starts the item's graph; false when there is none, or when the data error's message took its
// place (the graph is then finished).
bool BeginLifeGraph(records::PaneView* view, int slot, int item, records::CProcDoc& record);
// The graph tools of the item, the graph handed over and its paragraph sent to the Commentator.
void FinishLifeGraph(records::PaneView* view, int slot, int item, records::CProcDoc& record);
// Grid lines, the ticks of both axes, the titles and both axes.
void TickBothAxes(orvan::PaneGraphBuilder& g);

// The legend of a graph of several groups: the group column's name as its title and, per
// group, its label beside a line sample in the group's style (and a marker).
// The life tables' series: the band's segments (from, to, lower, upper) in style 6, each
// group's curve in its own style, and with several groups the legend of their labels.
struct LifeCurve {
    std::vector<double> x;
    std::vector<double> y;
};
void AddLifeCurves(orvan::PaneGraphBuilder& g, const std::vector<std::array<double, 4>>& band,
                   const std::vector<LifeCurve>& curves, const std::string& legendTitle,
                   const std::vector<std::string>& labels);

void AddGroupLegend(orvan::PaneGraphBuilder& g, const std::string& title, const std::vector<LegendEntry>& entries,
                    bool markers, bool logarithmicX);

} // namespace tervale
