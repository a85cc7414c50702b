/*
 * Draws one fixed picture through the Canvas interface, giving its coordinates in logical units
 * and leaving the scaling to the mapping set at the start. Pens, brushes, text attributes and the
 * raster operation stay selected from one call to the next, so the order of the statements decides
 * how a shape looks. The recording test finds the shapes by their place in the drawing order, so a
 * drawing call added, dropped or moved shifts its indexes.
 */
#include "tests/platform/canvas_sample.h"

#include <array>

namespace orvan::test {

using namespace platform;

void drawSample(Canvas& canvas, Size device)
{
    canvas.setMapMode(MapMode::Anisotropic);
    canvas.setWindowExt(kSampleExtent);
    canvas.setViewportExt(device);

    canvas.fillRect({0, 0, 400, 300}, Brush::solid(rgb(240, 240, 255)));

    canvas.selectPen({PenStyle::Solid, 2, rgb(0, 0, 255)});
    canvas.selectBrush(Brush::hatched(Hatch::DiagonalCross, rgb(255, 0, 0)));
    canvas.rectangle({20, 20, 120, 80});

    // Width 0 does not scale: at double size the recording shows this pen 1 wide, and the width 2
    // above as 4.
    canvas.selectPen({PenStyle::Dash, 0, kBlack});
    const std::array<Point, 4> zigzag = {{{20, 100}, {60, 140}, {100, 100}, {140, 140}}};
    canvas.polyline(zigzag);

    canvas.selectPen({PenStyle::Solid, 1, kBlack});
    canvas.selectBrush(Brush::solid(rgb(0, 160, 0)));
    const std::array<Point, 3> triangle = {{{160, 20}, {220, 20}, {190, 70}}};
    canvas.polygon(triangle);

    canvas.selectPen({PenStyle::Solid, 1, rgb(200, 0, 200)});
    canvas.selectBrush(Brush::hollow());
    canvas.ellipse({240, 20, 340, 80});
    canvas.arc({20, 160, 100, 240}, {100, 200}, {60, 160});
    canvas.selectBrush(Brush::solid(rgb(0, 200, 200)));
    canvas.chord({120, 160, 200, 240}, {200, 200}, {120, 200});
    canvas.selectBrush(Brush::solid(rgb(255, 255, 0)));
    canvas.pie({220, 160, 300, 240}, {300, 200}, {260, 160});

    canvas.moveTo({160, 100});
    canvas.lineTo({220, 140});

    canvas.setTextColour(kSampleTextColour);
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    canvas.selectFont({.face = "Arial", .height = 20});
    canvas.textOut({20, 260}, kSampleTitle);

    canvas.selectFont({.face = "Arial", .height = 16, .escapement = 900, .weight = kWeightBold});
    canvas.setTextAlign({HAlign::Left, VAlign::Bottom});
    canvas.textOut({370, 250}, kSampleAxisTitle);

    canvas.selectFont({.face = "Courier New", .height = 14, .pitchAndFamily = kFixedPitch | kFamilyModern});
    canvas.setBackgroundMode(BackgroundMode::Opaque);
    canvas.setBackgroundColour(rgb(255, 255, 0));
    canvas.setTextAlign({HAlign::Centre, VAlign::Baseline});
    canvas.textOut({200, 130}, kSampleCentred);
    canvas.setTextAlign({});

    // The line runs past the clip at both ends; restore then drops the clip, so the frame below is
    // drawn whole.
    canvas.save();
    canvas.intersectClipRect({300, 100, 380, 150});
    canvas.selectPen({PenStyle::Solid, 3, rgb(255, 128, 0)});
    const std::array<Point, 2> clipped = {{{260, 90}, {390, 160}}};
    canvas.polyline(clipped);
    canvas.restore();

    canvas.setRasterOp(RasterOp::Xor);
    canvas.selectPen({PenStyle::Dot, 0, rgb(0, 0, 255)});
    canvas.selectBrush(Brush::hollow());
    canvas.rectangle({10, 10, 390, 290});
    // The raster operation outlives this function unless it is put back.
    canvas.setRasterOp(RasterOp::Copy);
}

}  // namespace orvan::test
