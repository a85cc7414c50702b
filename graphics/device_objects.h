#pragma once

// The pen, brush, font and text colour of a drawing pass, with the rules that turn a graph's
// colours black (always black and white, two-colour devices) and widen pens on paper. The
// style tables give runs of elements with equal objects, so an object is selected only when
// its values change.

#include <string>

#include "platform/canvas.h"
#include "records/graph_settings.h"

namespace lumira {

struct DrawingRules {
    bool alwaysBlackAndWhite = false;
    bool wideLines = false;  // the wide-lines switch, on a pass that asks for wide lines
    bool monochromeDevice = false;
    bool metafileMode = false;
};

// What a graph asks of a font: style bits (bold, italic, strike-out, underline), size in
// hundredths of a plot unit, angle in degrees and face.
struct FontRequest {
    int styleBits = 0;
    int size = 0;
    int angle = 0;
    std::string face;
};

// The font of a request for a window of that height showing a port of that height; on paper
// the height follows the vertical page scale.
platform::Font makeFont(const FontRequest& request, int windowHeight, double portHeight, bool printing,
                        double verticalPageScale);

inline platform::Colour colourOf(records::ColorRef c)
{
    return static_cast<platform::Colour>(c) & 0xFFFFFF;
}

class DeviceObjects {
public:
    // Selects the starting objects of a pass; the destructor selects the canvas's own back.
    DeviceObjects(platform::Canvas& canvas, const DrawingRules& rules);
    ~DeviceObjects();
    DeviceObjects(const DeviceObjects&) = delete;
    DeviceObjects& operator=(const DeviceObjects&) = delete;

    platform::Canvas& canvas() { return canvas_; }
    const DrawingRules& rules() const { return rules_; }

    // Style code 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 6 none. A colour kept
    // stays even while always black and white is on.
    void pen(int style, int width, records::ColorRef colour, bool keepColour = false);
    void nullPen();
    // Fill code 0 hollow, 1 solid, 2 to 7 the hatch styles.
    void brush(int fill, records::ColorRef colour, bool keepColour = false);
    void textColour(records::ColorRef colour);
    void font(const platform::Font& font);

private:
    void select(const platform::Pen& pen);
    void select(const platform::Brush& brush);

    platform::Canvas& canvas_;
    DrawingRules rules_;
    platform::Pen previousPen_;
    platform::Brush previousBrush_;
    platform::Font previousFont_;
};

}  // namespace lumira
