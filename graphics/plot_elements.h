#pragma once

// The shapes of a graph on the device: axes with their ticks, grids, the point series (lines
// and markers), bars, wedges, facets, bubbles and the shapes the user draws. Each works on one
// graph through the pass's device objects and projector.

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/device_objects.h"
#include "graphics/graph.h"
#include "graphics/legend_layout.h"
#include "graphics/plot_geometry.h"
#include "graphics/render_state.h"

namespace lumira {

// Which of the legend's samples (its marked points and its boxes) a drawing of the series draws.
enum class LegendSamples {
    Drawn,    // with the rest
    Deferred, // none: they are drawn after the texts are placed
    Only,     // those alone
};

struct PlotContext {
    Graph& graph;
    DeviceObjects& objects;
    const Projector& projector;
    const RenderState& render;
    bool overlay = false;          // drawn over another graph: rescaled, rows marked -2 hidden
    bool markerText = false;       // the graph shows a marker text
    bool backGrid = false;         // in three dimensions the grid goes on the back walls too
    std::array<double, 4> depth{};  // the depth column of the graph's view, for the facing test
    // On the screen, where the texts moved the legend's entries: their samples go with them.
    const LegendDrawing* legend = nullptr;
    LegendSamples samples = LegendSamples::Drawn;
    // On the screen, the legend gives its room up to the labels of the data: it goes, with its note.
    bool legendGivenUp = false;

    const records::GraphSettings& settings() const { return graph.settings; }
    const records::GraphRecord& record() const { return graph.record; }
    bool threeD() const { return graph.record.threeDimensional(); }
    platform::Canvas& canvas() { return objects.canvas(); }
};

// The twelve axis kinds: 1 to 3 x, y and z along the front, 4 to 12 their copies on the other
// edges of the plot area or box.
void drawAxis(PlotContext& ctx, int kind, const records::AxisDescriptor& descriptor);
void drawGrid(PlotContext& ctx, const records::AxisDescriptor& descriptor);
// The grids (unless left out) and axes of the first four header descriptors, with the frame's
// opposite axes.
void drawAxesAndGrids(PlotContext& ctx, bool grids = true);
// In three dimensions, the box edges in front of the data.
void drawFrontEdges(PlotContext& ctx);
// The plot area (the walls of the box in three dimensions) in the second background colour.
void drawPlotArea(PlotContext& ctx);

// In three dimensions, the edges of the box the axes are drawn along (behind the data, and with
// the frame on in front of it), on the device.
std::vector<std::array<platform::Point, 2>> drawnBoxEdges(const PlotContext& ctx);

// The straight pieces of the lines that a drawing through the context draws of the axes with
// their ticks (not the grid) and of the series (not the legend's samples), on the device.
std::vector<std::array<platform::Point, 2>> drawnLines(const PlotContext& ctx);
// The boxes of the pieces of the series' markers (not the legend's samples) that a drawing through
// the context draws, on the device: a plus or a cross is two strokes.
std::vector<platform::Rect> drawnMarkers(const PlotContext& ctx);

// Whether some matrix row carries the row mark -2.
bool hasPairRows(const records::GraphRecord& record);

// The point series over the matrix rows (matrix true) or the point arrays. Lines of the series
// from firstSeries on.
void drawSeriesLines(PlotContext& ctx, bool matrix, std::size_t firstSeries = 0);
void drawSeriesMarkers(PlotContext& ctx, bool matrix);

void drawBarsAndWedges(PlotContext& ctx);
// Whether the graph draws a pie and the place (in plot units) lies outside every one of its
// wedges: a slice's share set there names it from beside the pie.
bool besideThePie(const records::GraphRecord& record, double x, double y);
// Facet and bubble series of section 11; the user's shapes are the last `shapeSeries` of them.
void drawFacets(PlotContext& ctx, std::size_t shapeSeries);
void drawUserShapes(PlotContext& ctx, std::size_t shapeSeries);

// A legend sample where it is set: its place in plot units and the box it takes on the device.
struct SampleSite {
    double x = 0.0;
    double y = 0.0;
    platform::Rect box;
};
std::vector<SampleSite> legendSampleSites(const PlotContext& ctx);

// A marker of that point type, centred on the point, with half-sizes sx and sy, drawn with the
// canvas's pen; filled types select a solid brush of the colour.
void drawMarker(DeviceObjects& objects, platform::Point centre, int type, int sx, int sy, records::ColorRef colour);

// The position of the table entry that a style number selects: values above 20 count as 20.
inline std::size_t styleEntry(int style)
{
    return static_cast<std::size_t>(style < 1 ? 0 : (style > 20 ? 19 : style - 1));
}

}  // namespace lumira
