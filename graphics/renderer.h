#pragma once

// The drawing pass: one graph of the store onto a canvas, stage by stage in the order that
// lets later shapes cover earlier ones. Every output (window, bitmap, metafile, printer page)
// sets the device mapping and the output mode and then runs it.

#include "graphics/graph.h"
#include "platform/canvas.h"

namespace platform {
class CanvasWidget;
}

namespace lumira {

struct PassOptions {
    bool full = true;                      // background, axes and texts; clear for a graph drawn over another
    bool measuring = false;                // drawn apart from the device that measures (off-screen, preview)
    platform::Canvas* reference = nullptr;  // the measuring device; null: the canvas drawn on
    bool spin = false;                     // the graph is turning: texts only with the spin-text switch
    bool overlay = false;                  // drawn over another graph, in its plot units
    bool wideLines = false;                // solid pens twice as wide with the wide-lines switch (paper)
};

void drawingPass(Graph& graph, platform::Canvas& canvas, const PassOptions& options);

// Measures every text line with the measuring device, then expands the placeholders.
void layOutTexts(Graph& graph, platform::Canvas& measuring);

// The size of the window's rectangle; without a window, the canvas's drawable size.
platform::Size windowSizeOf(const platform::CanvasWidget* window, const platform::Canvas& canvas);

// Stores the window's size as the graph's; with the equal-scale flag the canvas maps the
// window's rectangle onto its client area. True when the size changed.
bool storeWindowSize(Graph& graph, const platform::CanvasWidget* window, platform::Canvas& canvas);

}  // namespace lumira
