/*
 * Draws a graph on a recording canvas and picks out the primitives a test asserts on. The fixture
 * resets the graphics globals and window size, draw returns the recorded primitives, and the
 * filters narrow them in drawing order. plotPoint gives the pixel to expect.
 */
#include "tests/graphics/render_test_support.h"

#include <algorithm>
#include <cmath>

namespace orvan::test {

platform::Point plotPoint(double x, double y)
{
    // Device y runs downwards, hence the flip: (0, 1) lands on (89, 67). Floor after adding a half
    // rounds halves up for negative coordinates too, where a bare cast would truncate towards
    // zero.
    return {static_cast<int>(std::floor((x + 0.4) / 1.8 * kWindowWidth + 0.5)),
            static_cast<int>(std::floor((1.0 - (y + 0.4) / 1.8) * kWindowHeight + 0.5))};
}

void RenderTest::SetUp()
{
    GraphTest::SetUp();
    lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
    window.resize(kWindowWidth, kWindowHeight);
}

void RenderTest::TearDown()
{
    lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
    GraphTest::TearDown();
}

std::vector<platform::Primitive> RenderTest::draw(int number, double scale)
{
    // Sized by the constants, so a test that resizes the window still gets device caps for 400 x
    // 300.
    platform::RecordingCanvas canvas(platform::DeviceCaps::forSize(kWindowWidth, kWindowHeight));
    lumira::Redraw(number, &window, canvas, scale, 0, nullptr, 0);
    return canvas.primitives();
}

std::vector<platform::Primitive> ofKind(const std::vector<platform::Primitive>& drawn, platform::PrimitiveKind kind)
{
    std::vector<platform::Primitive> found;
    std::copy_if(drawn.begin(), drawn.end(), std::back_inserter(found),
                 [&](const platform::Primitive& p) { return p.kind == kind; });
    return found;
}

std::vector<platform::Primitive> withPen(const std::vector<platform::Primitive>& drawn, platform::Colour colour)
{
    std::vector<platform::Primitive> found;
    std::copy_if(drawn.begin(), drawn.end(), std::back_inserter(found), [&](const platform::Primitive& p) {
        return p.kind != platform::PrimitiveKind::Text && p.pen.style != platform::PenStyle::Null &&
               p.pen.colour == colour;
    });
    return found;
}

// The result points into drawn, so that vector must outlive it.
const platform::Primitive* findText(const std::vector<platform::Primitive>& drawn, const std::string& text)
{
    const auto it = std::find_if(drawn.begin(), drawn.end(), [&](const platform::Primitive& p) {
        return p.kind == platform::PrimitiveKind::Text && p.text == text;
    });
    return it == drawn.end() ? nullptr : &*it;
}

platform::Point centreOf(const platform::Rect& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace orvan::test
