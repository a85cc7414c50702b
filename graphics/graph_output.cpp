// A graph leaving the engine: as a bitmap, on the clipboard, as a metafile file or played into
// a caller's canvas, and printed on a page alone or as a graph of a Pinboard cell.

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <utility>

#include "graphics/engine.h"
#include "graphics/lumira.h"
#include "graphics/renderer.h"
#include "platform/canvas_outputs.h"
#include "platform/metafile_writer.h"
#include "platform/picture_clipboard.h"
#include "platform/text_encoding.h"
#include "platform/window_metrics.h"

namespace lumira {
namespace {

constexpr int kCopiedString = 1107;
constexpr int kSavedToFileString = 3455;
constexpr int kUnitsPerInch = 1000;
constexpr records::ColorRef kWhite = records::rgb(255, 255, 255);
// A bitmap larger than this is not made.
constexpr long long kLargestBitmapPixels = 1LL << 26;

// Leaves the engine's current graph as it was found.
class KeepCurrentGraph {
public:
    // findAndLock() makes the graph it finds current, so the object has to be created before that
    // call to remember the earlier graph. Null is remembered too and put back as null.
    KeepCurrentGraph() : previous_(engine().store.current()) {}
    ~KeepCurrentGraph() { engine().store.setCurrent(previous_); }
    KeepCurrentGraph(const KeepCurrentGraph&) = delete;
    KeepCurrentGraph& operator=(const KeepCurrentGraph&) = delete;

private:
    Graph* previous_;
};

// Metafile mode for the lifetime of the object.
class MetafileMode {
public:
    // With `on` false the object leaves the mode as it found it at both ends, so print() can
    // create one unconditionally and let the job decide.
    explicit MetafileMode(bool on = true) : on_(on) { engine().metafileMode = on_ || engine().metafileMode; }
    ~MetafileMode()
    {
        if (on_)
            engine().metafileMode = false;
    }
    MetafileMode(const MetafileMode&) = delete;
    MetafileMode& operator=(const MetafileMode&) = delete;

private:
    bool on_;
};

// A found and locked graph, unlocked when the object goes.
Graph* findAndLock(int number)
{
    auto& store = engine().store;
    Graph* graph = store.find(number);
    // lock() succeeds when the store has a live current graph, and find() has just made this one
    // current. A number of 0 or one that is not in the store gives null.
    return graph && store.lock() ? graph : nullptr;
}

// To be declared only after findAndLock() has returned a graph, so that the early return for a
// missing graph does not unlock.
struct Unlock {
    ~Unlock() { engine().store.unlock(); }
};

// The colours that printing changes, kept to be put back.
struct PrintColours {
    // Put back together with the colours, so that a change to the port during a print does not
    // stay with the graph.
    records::Port port;
    records::ColorRef backColor;
    records::ColorRef backColor2;
    records::StyleTable textColors, fillColors, outlineColors, lineColors, pointColors;
    records::ColorRef gridColor;
    std::array<records::ColorRef, 3> axisColors;

    // Copies the values, so it must run before colourForPaper() overwrites them.
    explicit PrintColours(const records::GraphSettings& s)
        : port(s.port), backColor(s.backColor), backColor2(s.backColor2), textColors(s.textColors),
          fillColors(s.fillColors), outlineColors(s.outlineColors), lineColors(s.lineColors),
          pointColors(s.pointColors), gridColor(s.gridColor), axisColors(s.axisColors)
    {
    }
    void restore(records::GraphSettings& s) const
    {
        s.port = port;
        s.backColor = backColor;
        s.backColor2 = backColor2;
        s.textColors = textColors;
        s.fillColors = fillColors;
        s.outlineColors = outlineColors;
        s.lineColors = lineColors;
        s.pointColors = pointColors;
        s.gridColor = gridColor;
        s.axisColors = axisColors;
    }
};

// Paper: white backgrounds unless they are to be printed, and black for every colour that would
// vanish on the background or that a monochrome print cannot show.
void colourForPaper(records::GraphSettings& s, bool monochrome, bool blackFills)
{
    if (engine().display.printBackground == 0)
        s.backColor = s.backColor2 = kWhite;
    // Read after the whitening above, because the colours are compared with the background that
    // will really be on the paper.
    const records::ColorRef background = s.backColor;
    // Turns a colour black (0) when asked to, or when it equals the background: a white line on
    // white paper becomes black, while a red one stays red unless `always` is set.
    const auto blacken = [&](records::ColorRef& c, bool always) {
        if (always || c == background)
            c = 0;
    };
    for (auto* table : {&s.textColors, &s.outlineColors, &s.lineColors, &s.pointColors})
        for (auto& c : *table)
            blacken(c, monochrome);
    blacken(s.gridColor, monochrome);
    for (auto& c : s.axisColors)
        blacken(c, monochrome);
    // Fillings follow their own flag. A page print on a monochrome device that was not asked for
    // black and white keeps its fill colours, except those equal to the background.
    for (auto& c : s.fillColors)
        blacken(c, blackFills);
}

// What page and gallery prints have in common once their arguments are converted. The canvases are
// held by reference and must outlive the call to print().
struct PrintJob {
    platform::Canvas& output;
    // Supplies the page size outside metafile mode, and the texts are laid out on it. It may be
    // the same canvas as the output.
    platform::Canvas& measuring;
    bool measuringFlag;
    int graphNumber;
    double left, top, right, bottom;  // fractions of the page
    int hScale, vScale;              // percent
    int outputMode;
    bool blackAndWhite;
    bool gallery;
    bool firstGraph;
    bool metafile;                        // a gallery print without a measuring device
    const platform::CanvasWidget* window;  // gallery: its size serves in metafile mode
};

// The common path of PrintGraph() and PrintGallery(): 1 when the graph was drawn, 0 when its
// number is not found. The local guards undo their work in reverse order: colours first, then
// metafile mode, the lock, and last the output mode.
int print(const PrintJob& job)
{
    auto& e = engine();
    RenderState& r = e.render;
    r.outputMode = job.outputMode;
    r.hPageScale = job.hScale / 100.0;
    r.vPageScale = job.vScale / 100.0;
    // Declared before the graph is looked up, so that the early return below also puts the output
    // mode back to the screen.
    struct EndPrint {
        ~EndPrint()
        {
            engine().render.printInProgress = false;
            engine().render.outputMode = kScreenOutput;
        }
    } endPrint;
    Graph* graph = findAndLock(job.graphNumber);
    if (!graph)
        return 0;
    Unlock unlock;
    r.printInProgress = true;
    const MetafileMode metafile(job.metafile);

    auto& s = graph->settings;
    // In metafile mode there is no measuring device to ask for a page size, so the window's size
    // serves instead.
    const platform::Size size =
        job.metafile ? windowSizeOf(job.window, job.output)
                     : platform::Size{job.measuring.deviceCaps().width, job.measuring.deviceCaps().height};
    s.windowWidth = size.width;
    s.windowHeight = size.height;
    job.output.setWindowExt(size);
    job.output.setViewportExt(size);
    // The share of the page the graph takes, then its offset in device units. With left 0.1 and
    // right 0.6 on a page 2000 units wide, the graph takes 0.5 of the width and starts at 200.
    r.mapping = {job.right - job.left, job.bottom - job.top, size.width * job.left, size.height * job.top};

    // Must stand before `restore`, which refers to it: locals are destroyed in reverse order, so
    // the saved values still exist when they are put back.
    const PrintColours saved(s);
    struct Restore {
        const PrintColours& saved;
        records::GraphSettings& settings;
        ~Restore() { saved.restore(settings); }
    } restore{saved, s};
    // A gallery asks the measuring canvas whether it is monochrome, a page print asks the output
    // itself.
    const bool monochrome = job.blackAndWhite || (job.gallery ? job.measuring : job.output).deviceCaps().monochrome;
    colourForPaper(s, monochrome, job.gallery ? monochrome : job.blackAndWhite);

    // Height scale relative to width scale: 50 percent across and 100 percent down give 2.0. A
    // horizontal scale of zero would divide by zero, so it gives 1.0.
    r.textScaleRatio = r.hPageScale > 0.0 ? r.vPageScale / r.hPageScale : 1.0;
    layOutTexts(*graph, job.measuring);
    PassOptions options{true, job.measuringFlag, &job.measuring, false, false, true};
    // The first graph of a gallery cell leaves its three scale pairs in the render state. Each
    // later one is related to them and drawn as an overlay, not in full, so the first graph has to
    // be printed before the others.
    if (job.gallery && job.firstGraph) {
        std::copy_n(s.scales.begin(), 3, r.galleryScales.begin());
    } else if (job.gallery) {
        r.overlay.between(s.scales.data(), r.galleryScales.data());
        options.full = false;
        options.overlay = true;
    }
    drawingPass(*graph, job.output, options);
    return 1;
}

}  // namespace

int GetBitmapData(int graphNumber, platform::CanvasWidget* window, std::unique_ptr<platform::ImageOutput>& bitmap,
                  int measuring, int /*ignored*/)
{
    // Cleared first, so that every return of 0 leaves the caller with no bitmap instead of an old
    // one.
    bitmap.reset();
    if (!window)
        return 0;
    const KeepCurrentGraph keep;
    Graph* graph = findAndLock(graphNumber);
    if (!graph)
        return 0;
    Unlock unlock;
    const auto& s = graph->settings;
    // The size comes from the graph's settings, not from the window. The product is formed in 64
    // bits because two large int sides could overflow; 8192 by 8192 is exactly the limit and still
    // allowed.
    if (s.windowWidth <= 0 || s.windowHeight <= 0 ||
        static_cast<long long>(s.windowWidth) * s.windowHeight > kLargestBitmapPixels)
        return 0;
    bitmap = std::make_unique<platform::ImageOutput>(platform::Size{s.windowWidth, s.windowHeight});
    // A print leaves its page position in the shared mapping, so it is reset before drawing to a
    // bitmap.
    engine().render.mapping = {};
    drawingPass(*graph, bitmap->canvas(), {true, measuring != 0, nullptr, false, false, false});
    return 1;
}

void Clipit(int graphNumber, platform::CanvasWidget* window)
{
    Graph* graph = findAndLock(graphNumber);
    if (!graph)
        return;
    {
        Unlock unlock;
        // The picture as the window shows it, less the strip the pane keeps at its right edge.
        if (window)
            platform::putWindowPictureOnClipboard(*window,
                                                  {graph->settings.windowWidth - 10, graph->settings.windowHeight});
    }
    showEngineInformation(kCopiedString);
}

void Metait(int graphNumber, platform::CanvasWidget* window, std::string fileName, int measuring, int /*ignored*/)
{
    auto& e = engine();
    Graph* graph = findAndLock(graphNumber);
    if (!graph)
        return;
    Unlock unlock;
    auto& s = graph->settings;
    // The window's present size wins over the stored one, which serves only when no window is
    // given.
    const platform::Size size = window ? platform::windowSize(*window) : platform::Size{s.windowWidth, s.windowHeight};
    platform::MetafileCanvas metafile(size);
    {
        const MetafileMode mode;
        s.windowWidth = size.width;
        s.windowHeight = size.height;
        // print() may have left another ratio and a page position in the render state; both are
        // reset so that they do not distort the picture.
        e.render.textScaleRatio = 1.0;
        e.render.mapping = {};
        drawingPass(*graph, metafile, {true, measuring != 0, nullptr, false, false, false});
    }
    // The picture's size on paper is the window's on the screen last drawn on; before any such
    // drawing, the window's at its own resolution.
    double width = e.render.windowThousandthsX;
    double height = e.render.windowThousandthsY;
    // Pixels become thousandths of an inch: 960 pixels at 96 dots per inch give 10000, which is
    // ten inches. The lower bound of 1 keeps a resolution of 0 from dividing by zero.
    if (width <= 0.0 || height <= 0.0) {
        const platform::DeviceCaps caps =
            window ? platform::windowDeviceCaps(*window) : platform::DeviceCaps::forSize(size.width, size.height);
        width = size.width * 1000.0 / std::max(1, caps.dpiX);
        height = size.height * 1000.0 / std::max(1, caps.dpiY);
    }
    const platform::Rect bounds{0, 0, static_cast<int>(width), static_cast<int>(height)};
    // The name arrives in code page 1252 and is converted for the path, while the message below
    // shows it as the caller passed it.
    platform::writePlaceableMetafile(std::filesystem::path(platform::cp1252ToUtf8(fileName)), metafile, bounds,
                                     kUnitsPerInch);
    showEngineInformation(kSavedToFileString, fileName + ".");
}

int MetaitToDC(int graphNumber, platform::Canvas& canvas, int width, int height, int measuring, int /*ignored*/)
{
    const KeepCurrentGraph keep;
    Graph* graph = findAndLock(graphNumber);
    if (!graph)
        return 0;
    Unlock unlock;
    const MetafileMode mode;
    // The caller's size replaces the stored window size and remains in the settings after the
    // call.
    graph->settings.windowWidth = width;
    graph->settings.windowHeight = height;
    engine().render.mapping = {};
    drawingPass(*graph, canvas, {true, measuring != 0, nullptr, false, false, false});
    return 1;
}

int PrintGraph(platform::Canvas& printer, platform::Canvas* measuringCanvas, int measuringFlag, int /*ignored*/,
               int graphNumber, int left, int top, int right, int bottom, int hScale, int vScale, int /*ignored2*/,
               int outputMode, int blackAndWhite)
{
    // The printer measures for itself unless the flag is set and a measuring canvas is really
    // given.
    platform::Canvas& measuring = measuringFlag != 0 && measuringCanvas ? *measuringCanvas : printer;
    return print({printer, measuring, measuringFlag != 0, graphNumber, left / 100.0, top / 100.0, right / 100.0,
                  bottom / 100.0, hScale, vScale, outputMode, blackAndWhite != 0, false, false, false, nullptr});
}

int PrintGallery(platform::Canvas& canvas, platform::CanvasWidget* window, int graphNumber, int left, int top,
                 int rightMargin, int bottomMargin, int hScale, int /*ignored1*/, int outputMode, int /*ignored2*/,
                 int /*ignored3*/, int firstGraph, int vScale, int blackAndWhite, int, int, int, int, int measuringFlag,
                 platform::Canvas* measuringCanvas)
{
    const bool metafile = measuringCanvas == nullptr;
    // Testing `metafile` first keeps a null measuring canvas from being dereferenced, even when
    // the flag is set.
    platform::Canvas& measuring = !metafile && measuringFlag != 0 ? *measuringCanvas : canvas;
    // Right and bottom arrive as margins here, whereas PrintGraph() gets positions: a right margin
    // of 10 puts the right edge at 0.9 of the page.
    return print({canvas, measuring, measuringFlag != 0, graphNumber, left / 100.0, top / 100.0,
                  (100 - rightMargin) / 100.0, (100 - bottomMargin) / 100.0, hScale, vScale, outputMode,
                  blackAndWhite != 0, true, firstGraph != 0, metafile, window});
}

void MetaGallery(int, int, int, int, int, int, int) {}

}  // namespace lumira
