#pragma once

// The graph panes of distribution fitting: the frequency histogram with the fitted curve, the
// density trace, the symmetry, normal probability and Weibull plots, and the plots of the fitted
// distribution's functions.

namespace records {
class PaneView;
}

namespace tervale {

int DistFitHistogramPane(records::PaneView* view, int slot, int item);
int DistFitDensityTracePane(records::PaneView* view, int slot, int item);
int DistFitSymmetryPlotPane(records::PaneView* view, int slot, int item);
int DistFitNormalProbPlotPane(records::PaneView* view, int slot, int item);
int DistFitWeibullPlotPane(records::PaneView* view, int slot, int item);
int DistFitFunctionsPane(records::PaneView* view, int slot, int item);

// The density trace's kernels: both integrate to 1 over u.
double CosineWeight(double u);
double BoxcarWeight(double u);

} // namespace tervale
