#pragma once

// Drawing graphs onto a recording canvas in a window of known size, and finding what was drawn.

#include <memory>
#include <vector>

#include "platform/canvas_recording.h"
#include "platform/canvas_widget.h"
#include "tests/graphics/sample_graphs.h"

namespace orvan::test {

inline constexpr int kWindowWidth = 400;
inline constexpr int kWindowHeight = 300;

// The device point of a plot position in two dimensions with the default port (-0.4, 1.8).
platform::Point plotPoint(double x, double y);

class RenderTest : public GraphTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Redraws the graph into the window through a recording canvas, at the scale a window hands
    // a pane that shares its height (1: a pane of its own).
    std::vector<platform::Primitive> draw(int number, double scale = 1.0);

    platform::CanvasWidget window;
};

std::vector<platform::Primitive> ofKind(const std::vector<platform::Primitive>& drawn, platform::PrimitiveKind kind);
std::vector<platform::Primitive> withPen(const std::vector<platform::Primitive>& drawn, platform::Colour colour);
const platform::Primitive* findText(const std::vector<platform::Primitive>& drawn, const std::string& text);
platform::Point centreOf(const platform::Rect& r);

}  // namespace orvan::test
