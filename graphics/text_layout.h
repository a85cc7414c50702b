#pragma once

// The texts of a graph: the look of each text element, the layout that measures every line and
// places it about its anchor, the expansion of placeholders, and drawing the lines.

#include <cstddef>
#include <string>
#include <vector>

#include "graphics/device_objects.h"
#include "graphics/graph.h"
#include "graphics/legend_layout.h"
#include "graphics/render_state.h"
#include "graphics/text_arrangement.h"

namespace lumira {

struct PlotContext;

struct TextLook {
    FontRequest font;
    records::ColorRef colour = 0;
    int refPosition = 0;
};

// Kind 0 or less: the element's own look; kinds 1 to 20 (above 20 as 20) from the text tables.
TextLook textLookOf(const records::TextElement& element, const records::GraphSettings& settings, bool threeD);

// The text lines each element takes, in order, held to the lines filled.
struct ElementLines {
    std::size_t first = 0;
    std::size_t count = 0;
    bool hidden = false;
};
std::vector<ElementLines> elementLines(const records::GraphRecord& record);

// The text of a displayed line: as long as its placement says, else without trailing blanks.
std::string lineTextOf(const records::GraphRecord& record, std::size_t line);

// A kind-12 line that reads "~~" marks the graph; it and the kind-12 texts are never drawn.
bool isMarkerLine(const records::GraphRecord& record, std::size_t line);
bool hasMarkerText(const records::GraphRecord& record);

// What the layout needs to know of the pass.
struct LayoutConditions {
    const RenderState& render;
    bool metafileMode = false;
};

// Measures every line with the measuring canvas and stores its size and its offsets from the
// anchor; clears the layout-needed flag.
void measureTexts(Graph& graph, platform::Canvas& measuring, const LayoutConditions& conditions);
// Expands the placeholders of the line templates into the displayed lines and measures those.
void substituteTexts(Graph& graph, platform::Canvas& measuring, const LayoutConditions& conditions);

// The lines to be drawn, element by element, each where its place puts it; on the screen moved
// apart where the window's size would lay them over one another, with the legend's entries
// moved as one (the texts' shifts go to the graph, the entries' to the legend drawing, by which
// the samples are drawn).
struct TextPlan {
    std::vector<PlacedText> placed;
    std::vector<records::ColorRef> colours;
    LegendDrawing legend;
    TextRoom room;
    bool namesInMoreRows = false; // names under the plot stand in more rows than the pane set
};
TextPlan planTexts(PlotContext& ctx, bool measuringFlag);

// Draws the lines of the plan.
void drawTexts(PlotContext& ctx, const TextPlan& plan);

// The font of a text look for this graph in this pass. On screen (and in graph files) a text is
// sized by the smaller of the window's two scales, so that it suits a tall narrow window as well
// as a wide low one, and is never smaller than readableTextHeight.
platform::Font fontOfLook(const TextLook& look, const records::GraphSettings& settings, const RenderState& render);

// The smallest text that the graphics profile in use sets, in pixels at the window the profile
// is set for: no text of a graph on screen is drawn smaller.
int readableTextHeight();

}  // namespace lumira
