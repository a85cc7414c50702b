#pragma once

// What a graph pane asks of the graphics engine while the user works on a graph with the mouse:
// selecting and dragging plot elements, locating data rows, and the engine's marks. The engine
// connects its operations here; an operation it has not connected is not called (a press then
// locates nothing and a release moves nothing).

#include <array>
#include <functional>
#include <vector>

#include "platform/canvas.h"

#include "records/export.h"

namespace platform {
class CanvasWidget;
}

namespace orvan {

struct GraphInteraction {
    // A press at (x, y) in the pane: the data row located under the pointer, counted from 0, or
    // -1 (also on failure). A movable element or the plot area takes the mouse for a drag.
    std::function<int(int graphNumber, platform::CanvasWidget* pane, int x, int y)> mouseDown;
    // The pointer moved during a drag.
    std::function<void(int graphNumber, platform::CanvasWidget* pane, int x, int y)> mouseMove;
    // The end of a drag: -1 the plot area was moved or resized (the block holds the new plot
    // port), n >= 0 element n was moved (the block's first two values are the displacement),
    // -2 no drag was in progress.
    std::function<int(int graphNumber, platform::CanvasWidget* pane, int x, int y, std::array<double, 4>& block)>
        mouseUp;
    // Removes the marked point, and the highlighted point of a pane.
    std::function<void()> clearMark;
    std::function<void(platform::CanvasWidget* pane, int slot)> releaseHighlight;
    // Forgets the drag cursor.
    std::function<void()> resetCursor;
    // The rectangles a pane paints over its picture: the mark's handles, and last, when
    // outlineLast is set, the outline of the drag.
    std::function<std::vector<platform::Rect>(const platform::CanvasWidget* pane, bool& outlineLast)> markOverlay;
    // Hands a graph its view angles (horizontal, vertical).
    std::function<void(int graphNumber, const std::array<int, 2>& angles)> passViewpoint;
};

ORVAN_EXPORT GraphInteraction& graphInteraction();

// Connects the graphics engine's operations, and its drag as the holder of the mouse.
ORVAN_EXPORT void connectGraphInteraction();
ORVAN_EXPORT void disconnectGraphInteraction();

// Whether a drag on a graph holds the mouse.
ORVAN_EXPORT bool graphHoldsMouse();

}  // namespace orvan
