#pragma once

// The room a graph's plot gives its texts on the screen. The plot's place in the window is the
// stored port's, and the texts are sized by the window with a readable floor, so that in a low
// pane (one of a column of several) the texts around the plot have no room of their own: the
// x-axis title would stand in the row of the tick labels, the title on a label of the data set
// over the plot's top. There the plot gives up the room, down to a height that still reads; the
// stored port stays as it is.

#include <optional>

#include "graphics/plot_elements.h"
#include "graphics/text_layout.h"
#include "records/graph_settings.h"

namespace lumira {

// The plot keeps at least this many lines of the smallest text in height.
inline constexpr int kPlotLines = 3;

// How often the texts are placed again on a port with more room before the graph is drawn.
inline constexpr int kRoomPasses = 3;

// A port on which the plot leaves the texts as planned on the context's port the room they lack,
// or none when they lack none or the plot cannot give more.
std::optional<records::Port> portWithRoomForTexts(PlotContext& ctx, const TextPlan& plan);

bool samePort(const records::Port& a, const records::Port& b);

// Whether the graph draws a pie: wedges, bar series of negative style. On the screen and on paper
// its plot is as wide as high.
bool drawsAPie(const records::GraphRecord& record);

// The port on which the plot, as the render state maps it (onto the screen or a page), is as
// wide as it is high: the longer way gives up what the shorter lacks, about its middle. None
// where it is so already, or where the equal-scale rule shapes the plot.
std::optional<records::Port> roundPiePort(const records::GraphSettings& settings, const records::Port& port,
                                          const RenderState& render);

// A legend beside a pie goes where it leaves the pie less than this part of the size it has
// without it, and fewer lines of the smallest text across than these.
inline constexpr double kPieKeptBesideLegend = 2.0 / 3.0;
inline constexpr int kPieLinesBesideLegend = 4;

} // namespace lumira
