#pragma once

// One graph of the engine's store: its number, its look and its drawing content. The engine
// hands out pointers to it (GetGraphPointer); once the graph is killed the slot may be reused
// by another graph, so callers keep graph numbers, not pointers.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "records/graph_record.h"
#include "records/graph_settings.h"

namespace lumira {

// How far the last drawing on the screen moved a text line from its place, in device units.
struct TextShift {
    int dx = 0;
    int dy = 0;
    bool leftOut = false; // the window had no room for it
};

// A legend sample as the last drawing on the screen drew it: the box it took, in device units,
// and the height it is set at, in plot units.
struct DrawnSample {
    platform::Rect box;
    double y = 0.0;
    bool filled = false; // a legend box, which its filling must show in
};

// The port the last drawing on the screen used where the window's size made the plot give room
// to its texts, and the window size it was fitted to.
struct FittedPort {
    platform::Size window;
    records::Port port;
};

struct Graph {
    std::int32_t number = 0; // 0: the slot is free
    records::GraphSettings settings;
    records::GraphRecord record;
    // Per text line, so that pointing at a text finds it where it was drawn.
    std::vector<TextShift> textShifts;
    // The legend's samples, so that what is drawn beside the legend's texts can be found again.
    std::vector<DrawnSample> legendSamples;
    std::optional<FittedPort> fittedPort;
};

// The port the graph is drawn with on the screen at its stored window size: the fitted one where
// the last drawing fitted one to that size, else the stored one.
inline const records::Port& drawnPort(const Graph& graph)
{
    const auto& s = graph.settings;
    if (graph.fittedPort && graph.fittedPort->window.width == s.windowWidth &&
        graph.fittedPort->window.height == s.windowHeight)
        return graph.fittedPort->port;
    return s.port;
}

// Graph numbers below this one are the callers'; the engine numbers its own from here on.
inline constexpr int kFirstEngineNumber = 10000;

} // namespace lumira
