#pragma once

// The graph panes of principal components, three of which serve factor analysis too (mode 0
// components, 1 factors): the scree plot of the eigenvalues, the scatterplot of the scores,
// the plot of the weights (rotated loadings) with the variables' labels, and the biplot of
// scores and weights. Each shows the data error or its refusal in place of the plot.

#include <array>
#include <vector>

namespace records {
class PaneView;
}

namespace polmare {

int BuildScreePlot(records::PaneView* view, int slot, int item, int mode);
int BuildScoresScatterplot(records::PaneView* view, int slot, int item, int mode);
int BuildWeightsPlot(records::PaneView* view, int slot, int item, int mode);
int BuildBiplot(records::PaneView* view, int slot, int item);

// The biplot's tip of a variable: its weights on the chosen components (element [i][c] of the
// p x p weights at i * p + c) times the spans of those components' scores.
std::array<double, 3> BiplotTip(const std::vector<double>& weights, int p, int variable, const std::vector<int>& chosen,
                                const std::array<double, 3>& scoreSpans);

} // namespace polmare
