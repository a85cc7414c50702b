// Drawing graphs into the windows that show them: graph panes and Pinboard cells.

#include <algorithm>
#include <string>

#include "graphics/device_objects.h"
#include "graphics/engine.h"
#include "graphics/graph_tools.h"
#include "graphics/lumira.h"
#include "graphics/renderer.h"
#include "graphics/text_arrangement.h"
#include "graphics/text_layout.h"
#include "platform/resource_module.h"
#include "platform/window_metrics.h"

namespace lumira {
namespace {

// The string loaded from the program's resources when a negative graph number is drawn; without a
// resource module the message is empty and just the background is painted.
constexpr int kNoGraphString = 3454;
constexpr int kMessageKind = 20;
// Also the side margin: the wrapping width leaves this x free on the left and again on the right,
// so a window 400 wide wraps its message at 380.
constexpr platform::Point kMessagePosition{10, 10};

// A text in place of a graph: the window in the first settings block's background colour and
// the text at its top left in the look of text item 20, in lines that keep within the window.
void drawMessage(const platform::CanvasWidget* window, platform::Canvas& canvas, const std::string& text)
{
    auto& e = engine();
    const auto& first = e.firstBlock;
    const bool blackAndWhite = e.display.alwaysBlackAndWhite != 0;
    DeviceObjects objects(canvas, {blackAndWhite, false, canvas.deviceCaps().monochrome, e.metafileMode});
    const platform::Colour background = blackAndWhite ? platform::kWhite : colourOf(first.backColor);
    canvas.setBackgroundColour(background);
    const platform::Size size = windowSizeOf(window, canvas);
    // In black and white the window is not filled, so white is laid just behind the text itself,
    // by the opaque background mode set below.
    if (!blackAndWhite)
        canvas.fillRect({0, 0, size.width, size.height}, platform::Brush::solid(background));
    // Text kinds count from 1 and the look tables from 0, so kind 20 reads entry 19.
    constexpr std::size_t kItem = kMessageKind - 1;
    const FontRequest request{
        0, first.textSizes[kItem], 0,
        std::string(first.faceNames[kItem].data(),
                    std::find(first.faceNames[kItem].begin(), first.faceNames[kItem].end(), '\0'))};
    // The face name ends at its first NUL, or takes the whole array when there is none.
    objects.font(makeFont(request, first.windowHeight, first.port.height, false, 1.0));
    objects.textColour(first.textColors[kItem]);
    canvas.setTextAlign({platform::HAlign::Left, platform::VAlign::Top});
    canvas.setBackgroundMode(platform::BackgroundMode::Opaque);
    const auto widthOf = [&](const std::string& s) { return canvas.textExtent(s).width; };
    platform::Point at = kMessagePosition;
    // Each line moves the next one down by its own measured height; nothing stops the lines at the
    // window's lower edge.
    for (const std::string& line : wrappedLines(text, size.width - 2 * kMessagePosition.x, widthOf)) {
        canvas.textOut(at, line);
        at.y += canvas.textExtent(line).height;
    }
}

// The first line of the graph's message element, when it has one.
std::optional<std::string> messageOf(const Graph& graph)
{
    // No value means an ordinary graph, whereas an empty string is still a message: a kind-20
    // element without lines leaves the window blank but for its background. The first element of
    // that kind decides.
    const auto lines = elementLines(graph.record);
    for (std::size_t e = 0; e < lines.size(); ++e)
        if (graph.record.textElements[e].kind == kMessageKind)
            return lines[e].count > 0 ? lineTextOf(graph.record, lines[e].first) : std::string();
    return std::nullopt;
}

}  // namespace

// Paints one graph, or a message in its place. Number 0 draws nothing and a negative number draws
// the no-graph text, which needs neither the store nor its lock.
void Redraw(int graphNumber, platform::CanvasWidget* window, platform::Canvas& canvas, double sizeFactor, int offscreen,
            platform::Canvas* second, int spin)
{
    auto& e = engine();
    // Leaving before the render state is written keeps a running print's output mode and size
    // factor from being overwritten with the screen's.
    if (e.render.printInProgress || graphNumber == 0)
        return;
    e.render.screenSizeFactor = sizeFactor;
    e.render.outputMode = kScreenOutput;
    // A mark on another graph goes; that graph's window is repainted anyway.
    if (e.store.markedGraph != graphNumber)
        e.store.markedGraph = 0;
    auto& tools = toolState();
    // Any drag ends with a redraw, but the tool's mark survives if it belongs to the graph being
    // drawn.
    tools.drag.captured = false;
    tools.drag.shape = -1;
    if (tools.mark.graph != graphNumber)
        tools.mark.kind = 0;
    // Both conditions are needed: an offscreen request without a second canvas draws straight to
    // the window's canvas.
    platform::Canvas& target = offscreen && second ? *second : canvas;

    if (graphNumber < 0) {
        drawMessage(window, target, e.resources ? e.resources->loadString(kNoGraphString) : std::string());
        return;
    }
    Graph* graph = e.store.find(graphNumber);
    // The lock is tried last, so a missing graph returns with nothing to release; past this point
    // every way out has to unlock.
    if (!graph || !e.store.lock())
        return;
    if (const auto message = messageOf(*graph)) {
        // A message stands alone: none of the graph's texts is drawn, moved or not.
        graph->textShifts.clear();
        graph->legendSamples.clear();
        drawMessage(window, target, *message);
        e.store.unlock();
        return;
    }
    // Size and layout are taken from the window's canvas even when the drawing goes to the second
    // one. The texts are laid out again only after a size change or when the graph asks for it.
    const bool resized = storeWindowSize(*graph, window, canvas);
    e.render.textScaleRatio = 1.0;
    if (resized || graph->settings.layoutNeeded != 0)
        layOutTexts(*graph, canvas);
    e.render.mapping = {};
    drawingPass(*graph, target, {true, offscreen != 0, &canvas, spin != 0, false, false});
    // Highlighted points end on top of the plain ones.
    drawHighlightPass(*graph, 0, false, target);
    drawHighlightPass(*graph, 1, false, target);
    e.store.unlock();
}

// Draws one graph over another, expressing the overlay's scales in terms of the base's. Only the
// overlay is drawn here; the base just supplies scales, and if either is not found nothing
// happens.
void Overdraw(int overlayNumber, int baseNumber, platform::CanvasWidget* window, platform::Canvas& canvas,
              double sizeFactor, int offscreen, platform::Canvas* second)
{
    auto& e = engine();
    Graph* base = e.store.find(baseNumber);
    Graph* overlay = base ? e.store.find(overlayNumber) : nullptr;
    if (!overlay || !e.store.lock())
        return;
    e.render.screenSizeFactor = sizeFactor;
    e.render.outputMode = kScreenOutput;
    // Has to be set before the drawing pass below, which runs on the overlay alone and is not
    // handed the base graph.
    e.render.overlay.between(overlay->settings.scales.data(), base->settings.scales.data());
    storeWindowSize(*overlay, window, canvas);
    e.render.mapping = {};
    platform::Canvas& target = offscreen && second ? *second : canvas;
    drawingPass(*overlay, target, {false, offscreen != 0, &canvas, false, true, false});
    e.store.unlock();
}

void PaintBack(platform::CanvasWidget* window, platform::Canvas& canvas)
{
    const auto& e = engine();
    if (e.display.alwaysBlackAndWhite != 0)
        return;
    // Without a window the size is worked out from the canvas.
    const platform::Size size = window ? platform::clientSize(*window) : windowSizeOf(nullptr, canvas);
    canvas.fillRect({0, 0, size.width, size.height}, platform::Brush::solid(colourOf(e.firstBlock.backColor)));
}

void RedrawGallery(int, int, int, int, int, int, int) {}

// Finds the offset and factor that, put through the base's scale, give the overlay's. With overlay
// offset 10 and factor 4 over base offset 2 and factor 2, this yields offset 4 and factor 2: a
// value 3 becomes 4 + 2 * 3 = 10, and 2 + 2 * 10 = 22 equals 10 + 4 * 3. The base factor must not
// be zero on any of the three axes.
void OverlayRescale::between(const records::ScalePair* overlay, const records::ScalePair* base)
{
    for (std::size_t axis = 0; axis < 3; ++axis) {
        offset[axis] = (overlay[axis].offset - base[axis].offset) / base[axis].factor;
        factor[axis] = overlay[axis].factor / base[axis].factor;
    }
}

}  // namespace lumira
