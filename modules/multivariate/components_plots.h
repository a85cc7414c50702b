#pragma once

// The graph panes of principal components, three of which serve factor analysis too (mode 0
// components, 1 factors): the scree plot of the eigenvalues, the scatterplot of the scores,
// the plot of the weights (rotated loadings) with the variables' labels, and the biplot of
// scores and weights. Each shows the data error or its refusal in place of the plot.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace records {
class CProcDoc;
class PaneView;
struct VariableEntry;
} // namespace records

namespace polmare {

// The smallest and largest of the values added, the missing value left out; missing while
// none is added.
struct ValueRange {
    double low = -32768.0;
    double high = -32768.0;
    void add(double v);
    double span() const { return low == -32768.0 ? 0.0 : high - low; }
    // Scales the axis of the current graph from low to high (0 to 1 without values).
    void scaleAxis(int axis) const;
};

// Scales the axis of the current graph over a loaded variable's recorded smallest and largest
// value, in its type (0 to 1 when it holds no value): every row drawn lies within it.
void ScaleAxisToVariable(int axis, const records::VariableEntry& entry);

// The pane's graph begun and its number kept: the record when the plot may be drawn, null when
// there is none or when the pane shows the data error in its place (then finished here).
records::CProcDoc* StartMultvPlot(records::PaneView* view, int slot, int item);
// The plot handed to the engine with the pane's feature mask, then its paragraph to the
// Commentator's window.
int FinishMultvPlot(records::PaneView* view, int slot, int item, std::uint32_t mask);

// The legend of a plot of groups under `heading`: a marker in each style of `markers` (row r
// in the style markers[r]) and a text for each of `texts` (title lines 10 on, "{A}" on). At
// most twenty rows are shown, so the references never run past the title lines. A 3-D plot's
// legend is the same, on the flat page beside the cube.
inline constexpr int kMostLegendRows = 20;
void AddGroupLegend(std::string_view heading, const std::vector<int>& markers, const std::vector<std::string>& texts);

int BuildScreePlot(records::PaneView* view, int slot, int item, int mode);
int BuildScoresScatterplot(records::PaneView* view, int slot, int item, int mode);
int BuildWeightsPlot(records::PaneView* view, int slot, int item, int mode);
int BuildBiplot(records::PaneView* view, int slot, int item);

// The biplot's tip of a variable: its weights on the chosen components (element [i][c] of the
// p x p weights at i * p + c) times the spans of those components' scores.
std::array<double, 3> BiplotTip(const std::vector<double>& weights, int p, int variable, const std::vector<int>& chosen,
                                const std::array<double, 3>& scoreSpans);

} // namespace polmare
