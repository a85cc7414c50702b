#include "graphics/renderer.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "graphics/engine.h"
#include "graphics/plot_elements.h"
#include "graphics/plot_room.h"
#include "graphics/text_layout.h"
#include "graphics/viewpoint.h"
#include "platform/screen_metrics.h"
#include "platform/window_metrics.h"

namespace lumira {
namespace {

// Graphs numbered by the engine keep their last 25 facet series for the user's shapes.
constexpr std::size_t kShapeSeries = 25;
constexpr double kThousandthsPerMillimetre = 39.37;

void computeSizeFactors(RenderState& r, const platform::DeviceCaps& printer, bool metafileMode)
{
    if (metafileMode) {
        r.hSizeFactor = r.vSizeFactor = 1.0;
        return;
    }
    if (!r.printing()) {
        r.hSizeFactor = r.vSizeFactor = r.screenSizeFactor;
        return;
    }
    // Markers keep their size on paper relative to the screen they were chosen on.
    const double screenHeight = platform::screenHeightPixels();
    if (screenHeight <= 0 || printer.widthMM <= 0 || printer.heightMM <= 0 || printer.height <= 0 ||
        r.hPageScale == 0.0 || r.vPageScale == 0.0) {
        r.hSizeFactor = r.vSizeFactor = 1.0;
        return;
    }
    const double vertical = printer.height / (screenHeight * r.hPageScale);
    const double aspect = (static_cast<double>(printer.width) / printer.widthMM) /
                          (static_cast<double>(printer.height) / printer.heightMM);
    const double horizontal = aspect / r.vPageScale * r.hPageScale * vertical;
    const double shrink = r.outputMode == 1 ? std::min(r.vPageScale, 10.0 / 13.0 * r.hPageScale)
                                            : std::min(r.vPageScale, 4.0 / 3.0 * r.hPageScale);
    r.hSizeFactor = horizontal * shrink;
    r.vSizeFactor = vertical * shrink;
}

// Summed wide: a stored header's words may be any.
std::int64_t descriptorSum(const records::GraphHeader& header)
{
    std::int64_t sum = 0;
    for (std::size_t d = 0; d < 4; ++d) {
        const auto& a = header.axes[d];
        sum += std::int64_t{a.kind} + a.ticksOn + a.majorIntervals + a.minorPerMajor + a.tickThinning;
    }
    return sum;
}

}  // namespace

platform::Size windowSizeOf(const platform::CanvasWidget* window, const platform::Canvas& canvas)
{
    if (window)
        return platform::windowSize(*window);
    return {canvas.deviceCaps().width, canvas.deviceCaps().height};
}

bool storeWindowSize(Graph& graph, const platform::CanvasWidget* window, platform::Canvas& canvas)
{
    auto& s = graph.settings;
    const platform::Size size = windowSizeOf(window, canvas);
    const bool changed = size.width != s.windowWidth || size.height != s.windowHeight;
    s.windowWidth = size.width;
    s.windowHeight = size.height;
    if (s.secondAxis.equalScale != 0) {
        canvas.setWindowExt(size);
        canvas.setViewportExt(window ? platform::clientSize(*window) : size);
    }
    return changed;
}

void layOutTexts(Graph& graph, platform::Canvas& measuring)
{
    const auto& e = engine();
    const LayoutConditions conditions{e.render, e.metafileMode};
    measureTexts(graph, measuring, conditions);
    substituteTexts(graph, measuring, conditions);
}

void drawingPass(Graph& graph, platform::Canvas& canvas, const PassOptions& options)
{
    auto& e = engine();
    RenderState& r = e.render;
    const auto& s = graph.settings;
    const auto& record = graph.record;
    const bool threeD = record.threeDimensional();
    const bool blackAndWhite = e.display.alwaysBlackAndWhite != 0;
    const platform::Canvas& reference = options.reference ? *options.reference : canvas;
    const platform::DeviceCaps& caps = reference.deviceCaps();

    if (!e.metafileMode && caps.width > 0 && caps.height > 0) {
        r.windowThousandthsX =
            s.windowWidth * (static_cast<double>(caps.widthMM) / caps.width) * kThousandthsPerMillimetre;
        r.windowThousandthsY =
            s.windowHeight * (static_cast<double>(caps.heightMM) / caps.height) * kThousandthsPerMillimetre;
    }
    computeSizeFactors(r, caps, e.metafileMode);

    const DrawingRules rules{blackAndWhite, e.display.wideLines != 0 && options.wideLines,
                             canvas.deviceCaps().monochrome, e.metafileMode};
    DeviceObjects objects(canvas, rules);
    const bool full = options.full && !options.overlay;
    const bool texts = full && !record.textElements.empty() && (!options.spin || e.display.spinText != 0);
    // On the screen the legend's samples wait for the texts: where the window's size moves the
    // legend's texts, the samples are drawn beside them.
    const bool screenTexts = texts && !r.printing();
    if (full && !r.printing())
        graph.legendSamples.clear();
    const auto contextOf = [&](const Projector& projector) {
        PlotContext ctx{graph, objects, projector, r};
        ctx.overlay = options.overlay;
        ctx.markerText = hasMarkerText(record);
        ctx.backGrid = e.display.backGrid3D != 0;
        ctx.depth = computeViewpoint(s.viewAngles[0], s.viewAngles[1]).depth;
        ctx.samples = screenTexts ? LegendSamples::Deferred : LegendSamples::Drawn;
        return ctx;
    };

    // On the screen the texts are placed before anything is drawn: where the window's size leaves
    // them no room around the plot, the plot gives it up (and a pass without texts, a turning or
    // an overlaid graph, keeps the plot where the last one put it). Paper keeps the stored port,
    // but for a pie's, made as wide as high on the page.
    records::Port port = r.printing() ? s.port : drawnPort(graph);
    if (r.printing() && drawsAPie(record))
        port = roundPiePort(s, port, r).value_or(port);
    std::optional<TextPlan> plan;
    bool legendGivenUp = false;
    if (screenTexts) {
        const auto fit = [&] {
            port = s.port;
            for (int pass = 0;; ++pass) {
                const Projector probe(s, port, threeD, r.mapping, false, r.hPageScale, r.vPageScale);
                PlotContext probing = contextOf(probe);
                probing.legendGivenUp = legendGivenUp;
                plan = planTexts(probing, options.measuring);
                const std::optional<records::Port> roomier =
                    pass < kRoomPasses ? portWithRoomForTexts(probing, *plan) : std::nullopt;
                if (!roomier)
                    break;
                port = *roomier;
            }
        };
        fit();
        // A legend the plot gave room to in vain gives it up; so does one that took the room a
        // label of the data needed, where without it fewer labels go, and one beside a pie that
        // squeezes the pie small (where without it the pie gains half a line across, too: the line
        // saying it went may take a line over the titles). The texts are placed again from the
        // stored port without it.
        const auto& shifts = plan->legend.shifts;
        const bool legendLeftOut =
            !shifts.empty() && std::all_of(shifts.begin(), shifts.end(), [](const TextShift& t) { return t.leftOut; });
        const bool crowded = plan->room.legendCrowdsLabels;
        const bool besidePie = !shifts.empty() && !legendLeftOut && drawsAPie(record);
        if (!threeD && legendLeftOut && !samePort(port, s.port)) {
            legendGivenUp = true;
            fit();
        } else if (crowded || besidePie) {
            const auto across = [&] {
                const Projector probe(s, port, false, r.mapping, false, r.hPageScale, r.vPageScale);
                return plotFrame(probe, 0.0).width();
            };
            const auto labelsLeftOut = [&] {
                return std::count_if(plan->placed.begin(), plan->placed.end(),
                                     [](const PlacedText& t) { return t.leftOut && isItemLabel(t.kind); });
            };
            const int acrossWith = across();
            const auto labelsWith = labelsLeftOut();
            const records::Port keptPort = port;
            std::optional<TextPlan> keptPlan = std::move(plan);
            std::vector<TextShift> keptShifts = graph.textShifts;
            legendGivenUp = true;
            fit();
            const bool helps = (crowded && labelsLeftOut() < labelsWith) ||
                               (besidePie &&
                                (acrossWith < kPieKeptBesideLegend * across() ||
                                 2 * (across() - acrossWith) >= readableTextHeight()) &&
                                acrossWith < kPieLinesBesideLegend * readableTextHeight());
            if (!helps) {
                legendGivenUp = false;
                port = keptPort;
                plan = std::move(keptPlan);
                graph.textShifts = std::move(keptShifts);
            }
        }
        graph.fittedPort.reset();
        if (!samePort(port, s.port))
            graph.fittedPort = FittedPort{{s.windowWidth, s.windowHeight}, port};
    }
    const Projector projector(s, port, threeD, r.mapping, r.printing(), r.hPageScale, r.vPageScale);
    PlotContext ctx = contextOf(projector);
    ctx.legendGivenUp = legendGivenUp;

    if (options.full || !options.overlay) {
        const records::ColorRef background = blackAndWhite ? records::rgb(255, 255, 255) : s.backColor;
        canvas.setBackgroundColour(colourOf(background));
        const auto& m = r.mapping;
        const platform::Rect window{deviceCoordinate(m.xOffset), deviceCoordinate(m.yOffset),
                                    deviceCoordinate(m.xOffset + s.windowWidth * m.xFactor),
                                    deviceCoordinate(m.yOffset + s.windowHeight * m.yFactor)};
        canvas.fillRect(window, platform::Brush::solid(colourOf(background)));
        if (!blackAndWhite)
            drawPlotArea(ctx);
    }

    const bool pairRows = threeD && hasPairRows(record);
    const bool sumOfSix = threeD && descriptorSum(record.header) == 6;
    // Lines under the facets of a surface, which then cover what lies behind them.
    if (pairRows || sumOfSix)
        drawSeriesLines(ctx, true);
    if (full)
        drawAxesAndGrids(ctx);
    const std::size_t shapeSeries = graph.number >= kFirstEngineNumber ? kShapeSeries : 0;
    drawFacets(ctx, shapeSeries);
    drawBarsAndWedges(ctx);
    if (!pairRows && !sumOfSix) {
        drawSeriesLines(ctx, true);
    } else if (sumOfSix) {
        const std::size_t count = record.pointSeries.size();
        drawSeriesLines(ctx, true, count >= 3 ? count - 3 : 0);
    }
    drawSeriesMarkers(ctx, true);
    drawSeriesMarkers(ctx, false);
    drawSeriesLines(ctx, false);
    if (shapeSeries > 0)
        drawUserShapes(ctx, shapeSeries);
    if (full && threeD && (s.frameOn == 1 || s.frameOn == 3))
        drawFrontEdges(ctx);
    if (texts) {
        if (!plan)
            plan = planTexts(ctx, options.measuring);
        if (screenTexts) {
            ctx.legend = &plan->legend;
            ctx.samples = LegendSamples::Only;
            drawBarsAndWedges(ctx);
            drawSeriesLines(ctx, true);
            drawSeriesMarkers(ctx, true);
            drawSeriesMarkers(ctx, false);
            drawSeriesLines(ctx, false);
            ctx.legend = nullptr;
        }
        canvas.setBackgroundMode(platform::BackgroundMode::Transparent);
        drawTexts(ctx, *plan);
        canvas.setBackgroundMode(platform::BackgroundMode::Opaque);
    }
    if (threeD)
        e.depth = ctx.depth;
}

}  // namespace lumira
