#pragma once

// One small graph of each kind the renderer draws, in the caller's terms, with the texts a
// graph layer would give it (titles, tick labels, a legend).

#include <string>
#include <vector>

#include "tests/graphics/graph_test_support.h"

namespace orvan::test {

struct PlacedText {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    std::string text;
};

// A text element of that kind over the lines, appended to the graph's texts.
void addTexts(GraphInput& graph, int kind, const std::vector<PlacedText>& lines);

// A point series over the point arrays (x, y[, z], label for each point).
void addPoints(GraphInput& graph, const std::vector<std::vector<double>>& points, int lineStyle, int pointStyle);
// A point series over the matrix rows.
void addMatrixRows(GraphInput& graph, const std::vector<std::vector<double>>& rows, int lineStyle, int pointStyle);

struct SampleGraph {
    std::string name;
    GraphInput input;
};

// Scatter, line, bars, pie, bubbles, regions, pairs, logarithmic, probability, and in three
// dimensions a scatter and a surface.
std::vector<SampleGraph> sampleGraphs();

// The scatterplot of the samples: x 0 to 10 and y 0 to 100 in data units, a missing y in its
// second point, tick labels, titles and a legend of two entries.
GraphInput scatterGraph();
// A surface of n by n facets over the unit square.
GraphInput surfaceGraph(int n);

}  // namespace orvan::test
