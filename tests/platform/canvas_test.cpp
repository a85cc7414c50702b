/*
 * Checks the canvas through its recording output, which keeps drawing calls as primitives in
 * device units, together with the pen, brush, font, text colours, clip and raster operation in
 * force at that moment. The first test draws the shared sample at twice its size and looks at the
 * primitives by their place in the drawing order. The others leave drawing aside and check the
 * state behind it: the mapping between logical and device units, the text measures and the stack
 * of saved states.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "platform/canvas_recording.h"
#include "tests/platform/canvas_sample.h"

namespace {

using namespace platform;

// The sample is drawn at twice its logical size: every position, pen width and font height
// doubles on the way to the device.
TEST(RecordingCanvas, KeepsTheSampleInDeviceUnitsWithItsStyles)
{
    RecordingCanvas canvas(DeviceCaps::forSize(800, 600));
    orvan::test::drawSample(canvas, {800, 600});
    const std::vector<Primitive>& p = canvas.primitives();
    // Stops here on a wrong count, since the checks below index up to p[13].
    ASSERT_EQ(p.size(), 14u);

    struct Shape {
        PrimitiveKind kind;
        Rect bounds;
    };
    const Shape shapes[] = {
        {PrimitiveKind::Rectangle, {0, 0, 800, 600}}, {PrimitiveKind::Rectangle, {40, 40, 240, 160}},
        {PrimitiveKind::Ellipse, {480, 40, 680, 160}}, {PrimitiveKind::Arc, {40, 320, 200, 480}},
        {PrimitiveKind::Chord, {240, 320, 400, 480}},  {PrimitiveKind::Pie, {440, 320, 600, 480}},
        {PrimitiveKind::Rectangle, {20, 20, 780, 580}}};
    // Places of the boxed shapes in the drawing order, paired one to one with the table above; the
    // gaps are polylines, the polygon and the texts, which carry points instead. Both arrays must
    // keep the same length, as the loop runs over the first and indexes the second.
    const std::size_t shapeIndex[] = {0, 1, 4, 5, 6, 7, 13};
    for (std::size_t i = 0; i < std::size(shapes); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p[shapeIndex[i]].kind, shapes[i].kind);
        EXPECT_EQ(p[shapeIndex[i]].bounds, shapes[i].bounds);
    }
    // The pie's radial points {300, 200} and {260, 160}, doubled like its box.
    EXPECT_EQ(p[7].start, (Point{600, 400}));
    EXPECT_EQ(p[7].end, (Point{520, 320}));

    // The background fill: no outline, a solid brush.
    EXPECT_EQ(p[0].pen.style, PenStyle::Null);
    EXPECT_EQ(p[0].brush, Brush::solid(rgb(240, 240, 255)));

    EXPECT_EQ(p[1].pen, (Pen{PenStyle::Solid, 4, rgb(0, 0, 255)}));
    EXPECT_EQ(p[1].brush, Brush::hatched(Hatch::DiagonalCross, rgb(255, 0, 0)));

    EXPECT_EQ(p[2].kind, PrimitiveKind::Polyline);
    EXPECT_EQ(p[2].points, (std::vector<Point>{{40, 200}, {120, 280}, {200, 200}, {280, 280}}));
    // The sample's pen of width 0 is recorded as 1, not as 0 doubled.
    EXPECT_EQ(p[2].pen, (Pen{PenStyle::Dash, 1, kBlack}));

    EXPECT_EQ(p[3].kind, PrimitiveKind::Polygon);
    EXPECT_EQ(p[3].points, (std::vector<Point>{{320, 40}, {440, 40}, {380, 140}}));
    EXPECT_EQ(p[4].brush.style, BrushStyle::Hollow);

    // moveTo and lineTo make one segment.
    EXPECT_EQ(p[8].kind, PrimitiveKind::Polyline);
    EXPECT_EQ(p[8].points, (std::vector<Point>{{320, 200}, {440, 280}}));

    EXPECT_EQ(p[9].kind, PrimitiveKind::Text);
    EXPECT_EQ(p[9].text, orvan::test::kSampleTitle);
    EXPECT_EQ(p[9].points, (std::vector<Point>{{40, 520}}));
    EXPECT_EQ(p[9].font.height, 40);
    EXPECT_EQ(p[9].textColour, orvan::test::kSampleTextColour);
    EXPECT_EQ(p[9].backgroundMode, BackgroundMode::Transparent);
    EXPECT_EQ(p[9].textAlign, TextAlign{});

    EXPECT_EQ(p[10].points, (std::vector<Point>{{740, 500}}));
    EXPECT_EQ(p[10].font.escapement, 900);
    EXPECT_EQ(p[10].font.weight, kWeightBold);
    EXPECT_EQ(p[10].textAlign, (TextAlign{HAlign::Left, VAlign::Bottom}));

    EXPECT_EQ(p[11].points, (std::vector<Point>{{400, 260}}));
    EXPECT_EQ(p[11].backgroundMode, BackgroundMode::Opaque);
    EXPECT_EQ(p[11].backgroundColour, rgb(255, 255, 0));
    EXPECT_EQ(p[11].textAlign, (TextAlign{HAlign::Centre, VAlign::Baseline}));

    // The clip holds only between save and restore.
    EXPECT_EQ(p[12].clip, (Rect{600, 200, 760, 300}));
    EXPECT_EQ(p[12].pen.width, 6);
    EXPECT_FALSE(p[13].clip.has_value());
    EXPECT_EQ(p[13].rasterOp, RasterOp::Xor);
    EXPECT_EQ(p[13].pen, (Pen{PenStyle::Dot, 1, rgb(0, 0, 255)}));
    EXPECT_FALSE(p[12].rasterOp == RasterOp::Xor);
}

// The device value is (logical - window origin) * viewport extent / window extent + viewport
// origin, on each axis by itself. Isotropic mode takes the smaller of the two scales for both axes
// and keeps each axis's sign. In text mode the scale is 1, so the first case gives x = 5 - 2 + 10
// = 13.
TEST(Canvas, MapsLogicalToDeviceUnitsAsTheMappingSays)
{
    struct Case {
        const char* name;
        MapMode mode;
        Point windowOrg;
        Size windowExt;
        Point viewportOrg;
        Size viewportExt;
        Point logical;
        Point device;
    };
    // In the case that turns y up, 40 * -50 / 100 + 50 = 30. For the rounding, 1 * 2 / 3 = 0.67
    // gives 1, and -1 * 2 / 4 = -0.5 gives -1 rather than 0.
    const Case cases[] = {
        {"text mode ignores extents", MapMode::Text, {2, 3}, {10, 10}, {10, 20}, {1, 5}, {5, 7}, {13, 24}},
        {"anisotropic turns y up", MapMode::Anisotropic, {0, 0}, {100, 100}, {0, 50}, {200, -50}, {25, 40}, {50, 30}},
        {"thirds round to nearest", MapMode::Anisotropic, {0, 0}, {3, 3}, {0, 0}, {2, 2}, {1, -1}, {1, -1}},
        {"halves round away from zero", MapMode::Anisotropic, {0, 0}, {4, 4}, {0, 0}, {2, 2}, {-1, 1}, {-1, 1}},
        {"isotropic keeps one scale", MapMode::Isotropic, {0, 0}, {100, 100}, {0, 0}, {400, 200}, {100, 100}, {200, 200}},
        {"isotropic keeps the sign", MapMode::Isotropic, {0, 0}, {100, 100}, {0, 0}, {400, -200}, {100, 50}, {200, -100}},
        // Points at the ends of the int range, moved or scaled past them, are held at the limit.
        {"far points moved", MapMode::Text, {-3, 3}, {1, 1}, {10, -10}, {1, 1}, {INT_MAX, INT_MIN}, {kDeviceLimit, -kDeviceLimit}},
        {"far points scaled", MapMode::Anisotropic, {0, 0}, {1, 1}, {5, -5}, {4, 4}, {INT_MAX - 3, INT_MIN + 3}, {kDeviceLimit, -kDeviceLimit}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas;
        canvas.setMapMode(c.mode);
        canvas.setWindowOrg(c.windowOrg);
        canvas.setWindowExt(c.windowExt);
        canvas.setViewportOrg(c.viewportOrg);
        canvas.setViewportExt(c.viewportExt);
        EXPECT_EQ(canvas.toDevice(c.logical), c.device);
    }

    RecordingCanvas canvas;
    canvas.setMapMode(MapMode::Anisotropic);
    canvas.setWindowExt({100, 100});
    canvas.setViewportExt({200, -50});
    canvas.setViewportOrg({0, 50});
    // The second case run backwards: y is (30 - 50) * 100 / -50 = 40.
    EXPECT_EQ(canvas.toLogical({50, 30}), (Point{25, 40}));
    // Back to the text mode: one logical unit is one device unit again.
    canvas.setMapMode(MapMode::Text);
    // The viewport origin survives the change of mode, so y is 40 + 50 = 90.
    EXPECT_EQ(canvas.toDevice(Point{25, 40}), (Point{25, 90}));
}

TEST(Canvas, MeasuresTextInLogicalUnits)
{
    RecordingCanvas canvas;
    canvas.setMapMode(MapMode::Anisotropic);
    canvas.setWindowExt({100, 100});
    canvas.setViewportExt({200, 200});
    canvas.selectFont({.face = "Arial", .height = 20});
    // A 40-pixel cell in the fixed-pitch model: 20-pixel characters, a descent of 8.
    EXPECT_EQ(canvas.deviceFont().height, 40);
    // Three characters are 60 by 40 pixels on the device, which the scale of 2 turns back into 30
    // by 20.
    EXPECT_EQ(canvas.textExtent("abc"), (Size{30, 20}));
    const TextMetrics m = canvas.textMetrics();
    EXPECT_EQ(m.height, 20);
    EXPECT_EQ(m.ascent, 16);
    EXPECT_EQ(m.descent, 4);
    EXPECT_EQ(m.averageCharWidth, 10);
}

TEST(Canvas, RestoreBringsBackObjectsAttributesAndClip)
{
    RecordingCanvas canvas;
    const Pen pen{PenStyle::Dot, 1, rgb(1, 2, 3)};
    canvas.selectPen(pen);
    canvas.setTextColour(rgb(9, 9, 9));
    canvas.save();
    canvas.selectPen({});
    canvas.setTextColour(kWhite);
    canvas.intersectClipRect({10, 10, 50, 50});
    // Clips intersect: left is max(10, 30), top max(10, 0), right min(50, 80) and bottom min(50,
    // 40).
    canvas.intersectClipRect({30, 0, 80, 40});
    EXPECT_EQ(canvas.state().clip, (Rect{30, 10, 50, 40}));
    canvas.restore();
    canvas.restore();  // nothing saved: no change
    EXPECT_EQ(canvas.state().pen, pen);
    EXPECT_EQ(canvas.state().textColour, rgb(9, 9, 9));
    EXPECT_FALSE(canvas.state().clip.has_value());
}

}  // namespace
