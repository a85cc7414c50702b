// The graph panes of Descriptive Methods (the time sequence plots, the correlation functions
// and the periodograms of the analysed series) and of Smoothing (the smooth over the data, the
// rough).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "records/analysis_record.h"
#include "records/pane_view.h"

namespace orvan {
class PaneGraphBuilder;
}

namespace sevorn {

// The steps every time-series graph pane shares. StartSeriesPlot begins the pane's graph on the
// record of the slot and, with a data error, finishes it saying so alone (null: nothing more is
// built); FinishSeriesPlot sets the pane's features, hands the graph to the engine and sends the
// pane's paragraph to the Commentator.
records::CProcDoc* StartSeriesPlot(records::PaneView* view, int slot, int item);
int FinishSeriesPlot(records::PaneView* view, int slot, int item, std::uint32_t mask);
// The x axis from the first to the last period, labelled by the period's type.
void ScaleTimeAxis(orvan::PaneGraphBuilder& g, const records::CProcDoc& record);
// What title line 1 names: the data variable, "adjusted " before it when adjusted.
std::string PlottedSeriesName(const records::CProcDoc& record);
// The legend of a plot of the data as markers with one line over them: a marker and "data" (or
// "adjusted data"), a short line of the style and the line's text.
void AddDataAndLineLegend(orvan::PaneGraphBuilder& g, const records::CProcDoc& record, int lineStyle,
                          const std::string& lineText);

// A graph pane that shows only the message of the id.
int MessagePlotPane(records::PaneView* view, int slot, int item, int message);

// Items 8 and 9: the series against time, as points and lines or as vertical lines from a
// baseline.
int HorizontalPlotPane(records::PaneView* view, int slot, int item);
int VerticalPlotPane(records::PaneView* view, int slot, int item);
// Items 10 and 11: the autocorrelations or partial autocorrelations as bars with their
// probability limits; item 14: the crosscorrelations as bars.
int CorrelationPlotPane(records::PaneView* view, int slot, int item);
int CrosscorrelationPlotPane(records::PaneView* view, int slot, int item);
// Items 12 and 13: the periodogram, and the integrated periodogram with the diagonal of a
// random series and its Kolmogorov-Smirnov bands.
int PeriodogramPlotPane(records::PaneView* view, int slot, int item);
int IntegratedPeriodogramPane(records::PaneView* view, int slot, int item);

// Smoothing's items 8 and 9: the data as points with the smooth as a line and their legend;
// the rough (data minus smooth) with a zero line.
int SmoothedPlotPane(records::PaneView* view, int slot, int item);
int RoughPlotPane(records::PaneView* view, int slot, int item);

// The Kolmogorov-Smirnov half-widths of the integrated periodogram of m values at the 95% and
// 99% levels (1.36 and 1.63 over the square root of m / 2 - 1); none below 3 values.
struct PeriodogramBands {
    bool drawn = false;
    double inner = 0.0;
    double outer = 0.0;
};
PeriodogramBands IntegratedPeriodogramBands(int m);
// The integrated periodogram C_i / S, all 0 when the ordinates sum to 0.
std::vector<double> IntegratedPeriodogram(std::span<const double> ordinates);
// 0 inside the inner bands around the diagonal 2 F_i, 1 outside them but inside the outer, 2
// outside the outer.
int IntegratedBoundsCrossed(std::span<const double> frequencies, std::span<const double> integrated,
                            const PeriodogramBands& bands);

} // namespace sevorn
