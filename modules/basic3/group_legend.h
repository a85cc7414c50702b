#pragma once

// The legend of a graph of several groups: the group column's name as its title and, per
// group, its label beside a line sample in the group's style (and a marker).

#include <string>
#include <vector>

namespace orvan {
class PaneGraphBuilder;
}

namespace tervale {

inline constexpr int kFirstLegendLine = 10; // title lines 10, 11, ... hold the labels

struct LegendEntry {
    std::string label;
    int style; // line and marker style
};

void AddGroupLegend(orvan::PaneGraphBuilder& g, const std::string& title, const std::vector<LegendEntry>& entries,
                    bool markers, bool logarithmicX);

} // namespace tervale
