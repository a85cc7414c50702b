// The response panes of the regression module: the fitted model over two quantitative variables
// as a wire-frame or solid surface, as contour lines or painted contours, and at the corners of
// the variables' data ranges as a square or (three variables) a cube.
#pragma once

namespace records {
class PaneView;
}

namespace briskel {

// Builds the response pane of item (11 or 12 for General Linear Models, 9 or 10 otherwise) on
// the current pane graph record, by the pane's plot type and styles. Returns 1.
int BuildResponsePane(records::PaneView* view, int slot, int item);

int BuildSurfacePlot(records::PaneView* view, int slot, int item);
int BuildSolidSurfacePlot(records::PaneView* view, int slot, int item);
int BuildContourLinePlot(records::PaneView* view, int slot, int item);
int BuildPaintedContourPlot(records::PaneView* view, int slot, int item);
int BuildSquareCubePlot(records::PaneView* view, int slot, int item);
int BuildCubePlot(records::PaneView* view, int slot, int item);

} // namespace briskel
