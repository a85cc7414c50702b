// The graph frames the regression analyses draw their own plots on: a graph begun with the
// record's failure as its only text, a graph finished with its tools, and the plot of a fitted
// model's curve.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/graph_builder.h"
#include "records/analysis_record.h"

namespace records {
class PaneView;
}

namespace briskel {

// Starts the item's graph; false (after drawing the data-error message) when the fit failed.
bool BeginRegressionGraph(records::CProcDoc& record, int item);

// Gives the pane its tools (0: leaves them) and finishes the graph.
void FinishRegressionGraph(records::PaneView* view, int slot, int item, std::uint32_t tools);

// A Plot of Fitted Model: the response against one variable, the others held (named with their
// values in the legend), the observations when the model has no other variable, and the model's
// curve over the X axis as scaled, in `intervals` steps (a missing value leaves a gap out).
struct FittedCurvePlot {
    using Points = orvan::PointSeries;
    std::string xName, yName;
    bool xScaled = false, yScaled = false;
    double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
    char xType = 'N', yType = 'N';
    std::vector<std::string> held;
    Points included, excluded;
    int intervals = 100;
    std::function<double(double x)> model;
    // With the observations the pane offers the commands of a scatterplot, else of a curve.
    bool withObservations = false;
};
// Draws the plot on a graph begun by the caller and finishes it.
void DrawFittedCurvePlot(records::PaneView* view, int slot, int item, const FittedCurvePlot& plot);

} // namespace briskel
