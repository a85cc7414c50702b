#pragma once

// The drawn texts of an engine graph, measured: the graph is drawn at a pane size onto a
// recording canvas, each text's box found from its reference point, alignment, angle and the
// canvas's fixed-pitch measure, and told apart by the element kind it was drawn for.

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace orvan::test {

struct DrawnText {
    std::string text;
    int kind = 0; // the graph's element kind (0 and below: free and keyed texts)
    platform::Rect box;
};

// The texts drawn for the graph at that size, in drawing order.
std::vector<DrawnText> drawnTexts(int graphNumber, platform::Size size);

// What is wrong with the texts of the graph drawn at that size, one line each: two texts whose
// boxes overlap, a title or subtitle on the plot area, a text outside the pane.
std::vector<std::string> layoutFaults(int graphNumber, platform::Size size);

} // namespace orvan::test
