#pragma once

// Working on a drawn graph with the mouse: the element mark and its hit test, the drags that
// move texts and move or resize the plot, and the per-row highlight of located and brushed
// points that lives in the analysis record owning the graph.

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "graphics/graph.h"
#include "graphics/lumira_tools.h"
#include "platform/canvas.h"

namespace platform {
class CanvasWidget;
}

namespace lumira {

// The one element mark of the engine.
struct GraphMark {
    int kind = 0; // 0 none, -1 frame, 1 text, 2 bars or wedges, 3 point, 4 series line, 7 facet or marker,
                  // 9 + code a user shape
    int element = 0;
    int graph = 0;
    int handle = 0;
    int first = 0;   // text line, point index, facet entry, or frame zone
    int detail = -1; // text kind, data row, or marker value word; -1 none
    int line = 0;
};

// The drag in progress and what the last release changed.
struct DragState {
    bool captured = false;
    platform::CanvasWidget* window = nullptr;
    // Null once the window has gone: a later mark change then repaints nothing.
    QPointer<QObject> windowAlive;
    platform::Point press{};
    platform::Point last{};
    bool moved = false;       // the pointer moved since the press: the outline is shown
    platform::Rect textBox{}; // union of the marked text's line boxes
    int shape = -1;           // the user shape being drawn (its code), -1 none
    int changedGraph = 0;     // whose port the last release changed
    records::Port savedPort{};
};

struct ToolState {
    GraphMark mark;
    DragState drag;
};

ToolState& toolState();

// Sets the mark from the pointer (client pixels) on the current graph.
void hitTestGraph(Graph& graph, int px, int py);

// The highlight state of a graph's owner: flags 0 plain, 1 highlighted, 2 plain and drawn,
// 3 highlighted and drawn.
// Redraws the owner's highlighted (pass 1) or plain (pass 0) points; true when some drawn point
// of a data series is highlighted.
bool drawHighlightPass(Graph& graph, int pass, bool clearMark, platform::Canvas& canvas);

// What the pane paints over its picture while a mark or a drag is shown: the handles and the
// dotted outline of the drag.
struct DragOverlay {
    std::vector<platform::Rect> handles;
    std::optional<platform::Rect> outline;
    std::optional<ShapeOutline> shape; // a user shape being drawn
};
DragOverlay dragOverlayFor(const platform::CanvasWidget* window);

} // namespace lumira
