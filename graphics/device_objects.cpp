/*
 * Builds fonts from a graph's requests and keeps the drawing objects of one pass selected on a
 * canvas. The constructor swaps in the starting pen, brush and font and keeps the old ones, which
 * the destructor puts back, so the canvas must outlive the object. In between, callers pass style
 * codes and colours, the drawing rules adjust them, and the result is compared with the canvas's
 * own state before it is selected.
 */
#include "graphics/device_objects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <strings.h>

namespace lumira {
namespace {

constexpr int kSolidStyle = 1;
constexpr int kNullStyle = 6;
constexpr int kHollowFill = 0;
constexpr int kFirstHatchFill = 2;
constexpr int kLastHatchFill = 7;

bool faceIs(const std::string& face, const char* name)
{
    return strcasecmp(face.c_str(), name) == 0;
}

// The comparison ignores case but not blanks, so makeFont strips trailing blanks from the face
// before it asks here.
int charSetOf(const std::string& face)
{
    if (faceIs(face, "Script") || faceIs(face, "Modern") || faceIs(face, "Roman"))
        return platform::kOemCharSet;
    if (faceIs(face, "WingDings"))
        return platform::kSymbolCharSet;
    return platform::kAnsiCharSet;
}

// The starting objects of every pass: a dashed pen, a solid brush and a small sans-serif font.
const platform::Pen kStartPen{platform::PenStyle::Dash, 1, platform::kBlack};
const platform::Brush kStartBrush = platform::Brush::solid(platform::kWhite);

platform::Font startFont()
{
    platform::Font font;
    font.face = "SWISS";
    font.height = 8;
    font.escapement = 1;
    return font;
}

}  // namespace

platform::Font makeFont(const FontRequest& request, int windowHeight, double portHeight, bool printing,
                        double verticalPageScale)
{
    platform::Font font;
    font.face = request.face;
    while (!font.face.empty() && font.face.back() == ' ')
        font.face.pop_back();
    // A size of 500 in a 400-pixel window over a port 50 units high gives 500 * 400 / (50 * 100) =
    // 40. A port height of zero gives 0 instead of a division by zero.
    double height = portHeight != 0.0 ? request.size * static_cast<double>(windowHeight) / (portHeight * 100.0) : 0.0;
    if (printing)
        height = height * verticalPageScale / 3.0;
    // Converting NaN or an out-of-range double to int is undefined, so infinities and NaN become 0
    // and the rest is clamped before the cast.
    font.height = std::isfinite(height) ? static_cast<int>(std::clamp(height, -32767.0, 32767.0)) : 0;
    font.weight = (request.styleBits & 1) ? platform::kWeightBold : platform::kWeightNormal;
    font.italic = (request.styleBits & 2) != 0;
    font.strikeOut = (request.styleBits & 4) != 0;
    font.underline = (request.styleBits & 8) != 0;
    font.charSet = charSetOf(font.face);
    // Degrees become tenths of a degree: 45 is stored as 450.
    font.escapement = request.angle * 10;
    return font;
}

DeviceObjects::DeviceObjects(platform::Canvas& canvas, const DrawingRules& rules)
    : canvas_(canvas), rules_(rules), previousPen_(canvas.selectPen(kStartPen)),
      previousBrush_(canvas.selectBrush(kStartBrush)), previousFont_(canvas.selectFont(startFont()))
{
}

DeviceObjects::~DeviceObjects()
{
    canvas_.selectPen(previousPen_);
    canvas_.selectBrush(previousBrush_);
    canvas_.selectFont(previousFont_);
}

void DeviceObjects::select(const platform::Pen& pen)
{
    if (canvas_.state().pen != pen)
        canvas_.selectPen(pen);
}

void DeviceObjects::select(const platform::Brush& brush)
{
    if (canvas_.state().brush != brush)
        canvas_.selectBrush(brush);
}

// keepColour shields a colour from the black-and-white switch only; a monochrome device still
// turns it black further down.
void DeviceObjects::pen(int style, int width, records::ColorRef colour, bool keepColour)
{
    platform::Colour c = colourOf(colour);
    if (rules_.alwaysBlackAndWhite && !keepColour)
        c = platform::kBlack;
    // Only solid pens keep the width asked for, doubled under wideLines; the other styles are
    // drawn one unit wide.
    if (style != kSolidStyle)
        width = 1;
    else if (rules_.wideLines)
        width *= 2;
    if (rules_.monochromeDevice)
        c = platform::kBlack;
    // Codes the table does not know draw solid.
    const auto penStyle = style >= kSolidStyle && style <= kNullStyle ? static_cast<platform::PenStyle>(style - 1)
                                                                      : platform::PenStyle::Solid;
    select(platform::Pen{penStyle, width, c});
}

void DeviceObjects::nullPen()
{
    select(platform::Pen{platform::PenStyle::Null, 1, platform::kBlack});
}

void DeviceObjects::brush(int fill, records::ColorRef colour, bool keepColour)
{
    platform::Colour c = colourOf(colour);
    if (rules_.alwaysBlackAndWhite && !keepColour)
        c = platform::kBlack;
    if (fill == kHollowFill) {
        select(platform::Brush::hollow());
        return;
    }
    // 1 fills solid, and so do codes the table does not know (a damaged profile), as for pens.
    if (fill < kFirstHatchFill || fill > kLastHatchFill) {
        select(platform::Brush::solid(c));
        return;
    }
    // Solid fills have already returned with their colour, so the monochrome rule touches only
    // hatches. Fill codes 2 to 7 then map to hatch values 0 to 5.
    if (rules_.monochromeDevice)
        c = platform::kBlack;
    select(platform::Brush::hatched(static_cast<platform::Hatch>(fill - kFirstHatchFill), c));
}

void DeviceObjects::textColour(records::ColorRef colour)
{
    if (rules_.alwaysBlackAndWhite)
        return;
    // In metafile mode the text keeps its colour even when the device is monochrome.
    const platform::Colour c = rules_.monochromeDevice && !rules_.metafileMode ? platform::kBlack : colourOf(colour);
    canvas_.setTextColour(c);
}

void DeviceObjects::font(const platform::Font& font)
{
    if (canvas_.state().font != font)
        canvas_.selectFont(font);
}

}  // namespace lumira
