// The response plots of the mixture analysis (items 8 and 9): the fitted model over the
// triangle of three chosen components, the others held at fixed amounts, as a wire-frame or
// solid surface or as contour lines or painted bands.

#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <vector>

#include "commentary/notarin.h"
#include "datasheet/experiment_file.h"
#include "kit/graph_builder.h"
#include "modules/design/experiment_fields.h"
#include "modules/design/mixture_analysis.h"
#include "modules/design/mixture_graphs.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/framework/surface_plots.h"
#include "records/entry_points.h"
#include "records/missing_value.h"
#include "records/mixture_layout.h"
#include "records/pane_graph_record.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace ids = resource_ids::fenwix;

namespace dumarel {
namespace {

namespace mf = modframework;
namespace ex = records::experiment;
namespace mx = records::mixture;
using records::kMissing;
constexpr int kSurfaceMask = 0x4C08;
constexpr int kContourMask = 0x0800;

// The option words of one response plot.
struct PaneWords {
    // The members are positions in the record, not the settings themselves. Those on this line
    // index optionBlock1 and are read through Frame::word().
    int plotType, surfaceStyle, contourStyle, below, automatic, components, nx, ny, changed, resolution;
    // Both start a run read through optionValue(): fixedValues has one amount per component, and
    // contourRange is followed by two more places, for from, to and by in that order.
    int fixedValues, contourRange;
};
// The initialisers are positional, so their order must follow the members of PaneWords. Entry 1
// serves the second response plot item, entry 0 any other.
constexpr PaneWords kPaneWords[2] = {
    {ex::kOptPlotType1, ex::kOptSurfaceStyle1, ex::kOptContourPainted1, ex::kOptSurfaceFlags1, ex::kOptContourLevels1,
     ex::kOptPlotFactors1, ex::kOptHorizontalDivisions1, ex::kOptVerticalDivisions1, ex::kOptPlotTypeChanged1,
     ex::kOptContourResolution1, ex::kValPlotLow, ex::kValContour1},
    {ex::kOptPlotType2, ex::kOptSurfaceStyle2, ex::kOptContourPainted2, ex::kOptSurfaceFlags2, ex::kOptContourLevels2,
     ex::kOptPlotFactors2, ex::kOptHorizontalDivisions2, ex::kOptVerticalDivisions2, ex::kOptPlotTypeChanged2,
     ex::kOptContourResolution2, ex::kValPlotHigh, ex::kValContour2},
};

// What a builder works with.
struct Frame {
    // The pointers are borrowed. openFrame fills them in and may return false while some are still
    // null, so a builder has to stop at once when it does.
    records::PaneView* view = nullptr;
    int slot = 0;
    int item = 0;
    records::CProcDoc* record = nullptr;
    const records::ExperimentRecord* experiment = nullptr;
    const MixtureFit* fit = nullptr;
    PaneWords words{};
    MixtureDesign design;
    int a = 0, b = 1, c = 2;
    std::vector<double> blend;
    // nx and ny count cells, but resolution counts points along a side: 21 points make the 20 by
    // 20 cells of the fine grid.
    int nx = 10, ny = 10, resolution = 21;
    // At most one of the two is true, because openFrame derives them from the same setting with
    // opposite tests on the contour style.
    bool linesBelow = false, paintedBelow = false;

    int word(int w) const { return record->optionBlock1[static_cast<std::size_t>(w)]; }
};

// The graph drawn: its features, then its paragraph to the Commentator.
void finish(Frame& f, int mask)
{
    // Without an analysis frame just the mask is skipped; the pane is still finished and
    // interpreted.
    if (records::AnalysisFrame* frame = mf::frameOf(f.slot))
        frame->setPaneFeatureMask(f.item, mask);
    mf::FinishGraphPane(f.view, f.slot);
    std::string buffer;
    notarin::Interpret(f.record, f.item, buffer, static_cast<int>(records::kTextBufferSize), 0, 1);
}

// Steps shared by the builders up to the graph begun with its x and y axes from 0 to 1; false
// when the pane shows a message instead.
bool openFrame(Frame& f, records::PaneView* view, int slot, int item, bool threeD)
{
    f.view = view;
    f.slot = slot;
    f.item = item;
    f.record = mf::recordOf(slot);
    if (!f.record)
        return false;
    records::CProcDoc& record = *f.record;
    f.words = kPaneWords[item == mx::kSecondResponsePlotItem ? 1 : 0];
    f.experiment = gridell::GetExperiment();
    f.fit = MixtureFitOf(slot);
    auto& words = record.optionBlock1;
    // A new plot type starts the pane afresh: its axes scale anew and its kept texts go.
    if (words[static_cast<std::size_t>(f.words.changed)] != 0) {
        record.keepScaling = 0;
        mf::StartGraphAfresh(3);
        // Clearing the word makes the reset happen once per change; left set, it would rescale the
        // pane at each redraw. The whole block stands before BeginGraphPane because that call
        // receives keepScaling.
        words[static_cast<std::size_t>(f.words.changed)] = 0;
    }
    const int number = mf::BeginGraphPane(record.keepScaling, record.rowsAtSetup);
    record.graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] = number;
    // Ends the pane with a text in place of a plot. It returns false so that openFrame can pass
    // the result straight on, and it needs the graph begun above.
    const auto message = [&](int id) {
        mf::graphBuilder().addMessage(mf::LoadResString(id));
        mf::FinishGraphPane(view, slot);
        return false;
    };
    if (record.errorMessageId != 0 || !f.fit || !f.experiment)
        return message(ids::kNoOutputDataError);
    f.design = MixtureDesignOf(*f.experiment);
    const int q = static_cast<int>(f.design.low.size());
    // A plot of the triangle needs three components.
    if (q < 3)
        return message(ids::kInvalidData);
    // Three indices share one word as a + 16 b + 256 c. For example 528 gives a = 0, b = 33 % 16 =
    // 1 and c = 2. A negative word yields a negative part, and one bad index replaces the whole
    // trio with the first three components.
    const int packed = f.word(f.words.components);
    f.a = packed % 16;
    f.b = packed / 16 % 16;
    f.c = packed / 256;
    if (f.a >= q || f.b >= q || f.c >= q || std::min({f.a, f.b, f.c}) < 0) {
        f.a = 0;
        f.b = 1;
        f.c = 2;
    }
    // This call gets the record before the fixed amounts are read from it, so keep it ahead of the
    // loop. The blend receives an entry for each component, a, b and c included, though the grid
    // functions overwrite those three.
    FillMixturePlotValues(record, f.design);
    for (int j = 0; j < q; ++j)
        f.blend.push_back(record.optionValue(f.words.fixedValues + j));
    f.nx = records::kResponseDivisionLimits.read(f.word(f.words.nx));
    f.ny = records::kResponseDivisionLimits.read(f.word(f.words.ny));
    // The builders use resolution - 1 cells a side, so at least 2 points are needed; with 1 the
    // fine grid would have no cells and come back empty.
    f.resolution = std::max(ex::kContourResolutionLimits.read(f.word(f.words.resolution)), 2);
    // The setting counts from 2 upwards: 0 / 2 and 1 / 2 are 0, while 2 and 3 both give 1 and put
    // contours below the surface.
    const bool below = f.word(f.words.below) / 2 != 0;
    const bool painted = f.word(f.words.contourStyle) == 1;
    f.linesBelow = below && !painted;
    f.paintedBelow = below && painted;
    mf::graphBuilder().setThreeDimensional(threeD);
    // The x and y axes carry the fractions u and v as well as the triangle's plot coordinates,
    // both of which run from 0 to 1. grid() and mesh() read these scales back through axesOf().
    mf::SetAxisScale(1, 0.0, 1.0, 'N');
    mf::SetAxisScale(2, 0.0, 1.0, 'N');
    return true;
}

mf::ContourAxes axesOf(bool threeD)
{
    // Reads the graph as it stands at the moment of the call, so a caller that needs the z limits
    // must set that scale first.
    const records::PaneGraphRecord* r = mf::moduleContext().currentGraph();
    return r ? mf::AxesOf(*r, threeD) : mf::ContourAxes{.threeD = threeD};
}

MixtureGrid grid(const Frame& f, int nx, int ny)
{
    // The fractions' start and extent come from the graph's own axes, the same source mesh() uses,
    // so grid values and mesh points fall on the same places.
    const mf::ContourAxes axes = axesOf(false);
    return FillMixtureGrid(*f.fit, f.design, f.a, f.b, f.c, nx, ny, f.blend,
                           {axes.xLow, axes.xExtent, axes.yLow, axes.yExtent});
}

// The pane's contour levels from a range of values; the levels chosen are kept in its words.
int levels(Frame& f, double low, double high)
{
    records::CProcDoc& record = *f.record;
    // A grid with no permitted point has no range of its own, so the minimum and maximum of
    // variable 0 stand in for it.
    if (low == kMissing || high == kMissing) {
        low = record.variableTable[0].minimum;
        high = record.variableTable[0].maximum;
    }
    const int at = f.words.contourRange;
    mf::ContourRange range{record.optionValue(at), record.optionValue(at + 1), record.optionValue(at + 2)};
    const int count = mf::ComputeContourLevels(low, high, f.word(f.words.automatic), range);
    // ComputeContourLevels is given the range object and its contents are stored afterwards, so
    // the record holds the range as it stands after the call.
    record.setOptionValue(at, range.from);
    record.setOptionValue(at + 1, range.to);
    record.setOptionValue(at + 2, range.by);
    return count;
}

// The vertex labels and, on a contour plot, the side labels.
void labels(const Frame& f, bool surface)
{
    const records::PaneGraphRecord* r = mf::moduleContext().currentGraph();
    if (!r)
        return;
    const double lowSum = f.design.lowSum();
    double held = 0.0;
    for (std::size_t j = 0; j < f.blend.size(); ++j)
        if (static_cast<int>(j) != f.a && static_cast<int>(j) != f.b && static_cast<int>(j) != f.c)
            held += f.blend[j] - f.design.low[j];
    const std::size_t kind = orvan::kXTickLabelText - 1;
    const auto label = [&](int component, double value, int number, int line, std::array<double, 3> at, int placement) {
        const auto i = static_cast<std::size_t>(component);
        const std::string text =
            mf::TrimBlanks(FieldText(f.experiment->factorNames[i])) + "=" + mf::FormatNumber(value, 16);
        mf::SetGraphTitleLine(text, line);
        mf::SetGraphLabel(text, number, at[0], at[1], at[2], r->TXSize[kind], r->TXColor[kind], r->TXFont[kind], 0,
                          placement, 1, 1);
    };
    const auto vertex = [&](int component) {
        // The component's amount when it takes the whole share, the same quantity as at u = 1 in
        // FillMixtureGrid. For three components with total 1 and lower limits 0.2, 0.1 and 0, the
        // first one's vertex is 0.2 + 1 - 0.3 = 0.9.
        return f.design.low[static_cast<std::size_t>(component)] + (f.design.total - held) - lowSum;
    };
    label(f.a, vertex(f.a), 0, 1, {0.5, 1.0, surface ? 1.0 : 0.0}, 1);
    label(f.b, vertex(f.b), 1, 2, {0.0, surface ? -0.05 : 0.0, 0.0}, 8);
    label(f.c, vertex(f.c), 2, 5, {1.0, 0.0, 0.0}, 6);
    if (surface)
        return;
    // Each lower limit goes at the middle of the side opposite its component's vertex, since that
    // is where the component is at its lowest. For b, that side runs from (0.5, 1) to (1, 0), with
    // its middle at (0.75, 0.5).
    label(f.a, f.design.low[static_cast<std::size_t>(f.a)], 3, 1, {0.5, 0.0, 0.0}, 7);
    label(f.b, f.design.low[static_cast<std::size_t>(f.b)], 4, 2, {0.75, 0.5, 0.0}, 0);
    label(f.c, f.design.low[static_cast<std::size_t>(f.c)], 5, 5, {0.25, 0.5, 0.0}, 2);
}

// Every point from `first` on mapped from the fractions (u, v) to the triangle.
void mapLines(mf::LineElements& lines, std::size_t first, bool threeD)
{
    // A point takes x, y, z and a closing -1 in a 3-D graph, and x, y and -1 in a flat one. The
    // wrong width would transform heights or markers as if they were fractions.
    const std::size_t width = threeD ? 4 : 3;
    for (std::size_t p = first; p + 1 < lines.points.size(); p += width) {
        const double u = lines.points[p];
        const double v = lines.points[p + 1];
        // Missing coordinates need their own test: put through the formula, -32768 would come out
        // as an ordinary large number and no longer read as missing.
        const bool missing = u == kMissing || v == kMissing;
        lines.points[p] = missing ? kMissing : SimplexPlotCoordinate(u, v, 0);
        lines.points[p + 1] = missing ? kMissing : SimplexPlotCoordinate(u, v, 1);
    }
}

void mapPolygons(mf::PolygonElements& polygons, std::size_t first, bool threeD)
{
    const std::size_t width = threeD ? 3 : 2;
    // The mapping works in place and must reach a polygon once only, so `first` lets a caller
    // leave out those already in triangle coordinates. Both fractions are copied before either is
    // overwritten, as each result depends on both.
    for (std::size_t p = first; p < polygons.polygons.size(); ++p)
        for (std::size_t v = 0; v < 4; ++v) {
            double* at = polygons.polygons[p].values.data() + v * width;
            const double u = at[0];
            const double w = at[1];
            at[0] = SimplexPlotCoordinate(u, w, 0);
            at[1] = SimplexPlotCoordinate(u, w, 1);
        }
}

void series(mf::LineElements& lines, std::initializer_list<std::array<double, 3>> points)
{
    // The points given are already in triangle coordinates, with z in response units, so they must
    // not pass through mapLines. Four numbers are stored per point, which suits 3-D graphs alone.
    lines.elements.push_back({static_cast<std::int32_t>(points.size()), 1, 0});
    for (const auto& p : points)
        lines.points.insert(lines.points.end(), {p[0], p[1], p[2], -1.0});
}

// The mesh of the coarse grid: rows, columns and the third side, or the boundary only.
void mesh(mf::LineElements& lines, const Frame& f, const std::vector<double>& values, bool boundary)
{
    const mf::ContourAxes axes = axesOf(true);
    const std::size_t first = lines.points.size();
    const auto point = [&](int i, int k) {
        lines.points.insert(lines.points.end(),
                            {axes.xLow + axes.xExtent * i / f.nx, axes.yLow + axes.yExtent * k / f.ny,
                             values[static_cast<std::size_t>(k * (f.nx + 1) + i)], -1.0});
    };
    for (int k = 0; k <= f.ny; ++k) {
        // With `boundary` just the first and last rows are kept, and the column loop below does
        // likewise. Missing points stay in the line, so the stated length of nx + 1 remains right.
        if (boundary && k != 0 && k != f.ny)
            continue;
        lines.elements.push_back({f.nx + 1, 1, 0});
        for (int i = 0; i <= f.nx; ++i)
            point(i, k);
    }
    for (int i = 0; i <= f.nx; ++i) {
        if (boundary && i != 0 && i != f.nx)
            continue;
        lines.elements.push_back({f.ny + 1, 1, 0});
        for (int k = 0; k <= f.ny; ++k)
            point(i, k);
    }
    // The third side runs through grid points only when both divisions are equal: with 10 by 10
    // cells, k = 3 gives point (7, 3), where 0.7 + 0.3 = 1. It is left out entirely if one of its
    // points is missing.
    bool side = !boundary && f.nx == f.ny;
    for (int k = 0; side && k <= f.ny; ++k)
        side = values[static_cast<std::size_t>(k * (f.nx + 1) + f.nx - k)] != kMissing;
    if (side) {
        lines.elements.push_back({f.ny + 1, 1, 0});
        for (int k = 0; k <= f.ny; ++k)
            point(f.nx - k, k);
    }
    mapLines(lines, first, true);
}

// The surfaces: wire frame, or solid (cells, or bands at their heights when contoured).
int surface(records::PaneView* view, int slot, int item, bool solid)
{
    Frame f;
    if (!openFrame(f, view, slot, item, true))
        return 1;
    // Style 0 is the wire frame, 1 the solid cells and 2 the bands painted on the surface. Other
    // stored values are pulled into 1 to 2 for a solid plot.
    const int style = solid ? std::clamp(f.word(f.words.surfaceStyle), 1, 2) : 0;
    const MixtureGrid coarse = grid(f, f.nx, f.ny);
    double low = coarse.lowest;
    double high = coarse.highest;
    const int n = f.resolution - 1;
    const bool fineNeeded = f.paintedBelow || style == 2;
    const MixtureGrid fine = fineNeeded ? grid(f, n, n) : MixtureGrid{};
    int count = 0;
    if (!solid) {
        // For a wire frame the levels come from the coarse grid's range before the z axis is
        // scaled. A solid surface does it the other way round and takes its levels from the
        // finished axis.
        count = levels(f, low, high);
        if (f.paintedBelow) {
            // The floor bands are built from the fine grid, so the z axis then follows that grid's
            // extremes.
            low = fine.lowest;
            high = fine.highest;
        }
        mf::SetAxisScale(3, low, high, 'N');
    } else {
        mf::SetAxisScale(3, low, high, 'N');
    }
    // Taken after the z scale is set, because the outline, the cells and the bands' heights all
    // depend on its limits.
    mf::ContourAxes axes = axesOf(true);
    if (solid)
        count = levels(f, axes.zLow, axes.zLow + axes.zExtent);
    const std::string response = mf::TrimBlanks(f.record->variableTable[0].expression);
    mf::SetGraphTitles(mf::LoadResString(ids::kSurfaceTitle), "", "", "", "{3}");
    mf::SetGraphTitleLine(response, 3);
    mf::SetGraphTitleLine(f.linesBelow || f.paintedBelow ? response : std::string(" "), 4);
    mf::AddGraphTitles();
    if (f.linesBelow)
        mf::AddContourLegend(count, true);
    mf::AddGraphAxis(3, 1, 1);
    labels(f, true);
    if (f.paintedBelow || style == 2) {
        // Called for its effect on the levels in use, which has to be there before the legend is
        // added; the returned number is not needed, as the polygon list grows by itself.
        CountTriangleContourBands(fine.values, count, n, n);
        mf::AddContourLegend(count, false);
    }
    const double z0 = axes.zLow;
    const double z1 = axes.zLow + axes.zExtent;
    mf::PolygonElements polygons;
    if (f.paintedBelow) {
        BuildTriangleContourBands(fine.values, count, n, n, axes, polygons, false);
        mapPolygons(polygons, 0, true);
    }
    if (style == 2) {
        // The floor bands are already mapped by now, so only the polygons added from here on go
        // through mapPolygons.
        const std::size_t first = polygons.polygons.size();
        BuildTriangleContourBands(fine.values, count, n, n, axes, polygons, true);
        mapPolygons(polygons, first, true);
    } else if (style == 1) {
        // These cells arrive in triangle coordinates and get no mapping. Their heights are
        // fractions of the z axis, unlike the lines, whose z is in response units.
        BuildMixtureSurfaceCells(*f.fit, f.design, f.a, f.b, f.c, f.nx, f.ny, f.blend, z0, z1, polygons);
    }
    mf::BoxElements boxes;
    // With contour lines on the floor the legend gets line samples further down, so the boxes are
    // left out.
    if ((f.paintedBelow || style == 2) && !f.linesBelow)
        mf::AddLegendBoxes(count, boxes);
    mf::LineElements lines;
    series(lines, {{0, 0, z0}, {1, 0, z0}, {0.5, 1, z0}, {0, 0, z0}});
    series(lines, {{0, 0, z0}, {0, 0, z1}});
    series(lines, {{0.5, 1, z0}, {0.5, 1, z1}});
    if (f.linesBelow) {
        // Contour segments come in fractions, while the outline just added is in triangle
        // coordinates; starting at this index keeps the outline from being mapped.
        const std::size_t first = lines.points.size();
        mf::BuildContourSegments(coarse.values, count, f.nx, f.ny, axes, lines);
        mapLines(lines, first, true);
        // Added after mapLines on purpose: the legend's samples are not points of the mixture and
        // must not be transformed.
        mf::AddLegendLines(count, axes, lines);
    }
    // The wire frame needs the full mesh and the banded surface just its boundary. Style 1 gets no
    // mesh.
    if (!solid)
        mesh(lines, f, coarse.values, false);
    else if (style == 2)
        mesh(lines, f, coarse.values, true);
    series(lines, {{0, 0, z1}, {1, 0, z1}, {0.5, 1, z1}, {0, 0, z1}});
    series(lines, {{1, 0, z0}, {1, 0, z1}});
    mf::AppendLineElements(lines);
    mf::AppendPolygonElements(polygons);
    mf::AppendBoxElements(boxes);
    finish(f, kSurfaceMask);
    return 1;
}

// The contour plots: lines, or painted bands.
int contours(records::PaneView* view, int slot, int item, bool painted)
{
    Frame f;
    if (!openFrame(f, view, slot, item, false))
        return 1;
    const MixtureGrid coarse = painted ? grid(f, f.ny, f.nx) : grid(f, f.nx, f.ny);
    // The coarse grid serves only to find the range for the levels; what is drawn comes from the
    // fine grid.
    const int count = levels(f, coarse.lowest, coarse.highest);
    const int n = f.resolution - 1;
    const MixtureGrid fine = grid(f, n, n);
    mf::SetGraphTitles(mf::LoadResString(ids::kContourTitle), "", "", "");
    mf::SetGraphTitleLine(mf::TrimBlanks(f.record->variableTable[0].expression), 4);
    mf::AddGraphTitles();
    if (!painted)
        mf::AddContourLegend(count, true);
    labels(f, false);
    const mf::ContourAxes axes = axesOf(false);
    mf::LineElements lines;
    mf::PolygonElements polygons;
    mf::BoxElements boxes;
    if (!painted) {
        mf::BuildContourSegments(fine.values, count, n, n, axes, lines);
        // The list held nothing before the segments, so mapping can start at 0. The legend lines
        // and the triangle's outline follow later and stay as given.
        mapLines(lines, 0, false);
        mf::AddLegendLines(count, axes, lines);
    } else {
        CountTriangleContourBands(fine.values, count, n, n);
        mf::AddContourLegend(count, false);
        BuildTriangleContourBands(fine.values, count, n, n, axes, polygons, false);
        mapPolygons(polygons, 0, false);
        mf::AddLegendBoxes(count, boxes);
    }
    // Written out here because series() stores a z for each point, whereas a flat graph has three
    // numbers per point. The fourth point repeats the first to close the triangle.
    lines.elements.push_back({4, 1, 0});
    for (const auto& p : {std::array<double, 2>{0, 0}, {1, 0}, {0.5, 1}, {0, 0}})
        lines.points.insert(lines.points.end(), {p[0], p[1], -1.0});
    mf::AppendLineElements(lines);
    mf::AppendPolygonElements(polygons);
    mf::AppendBoxElements(boxes);
    finish(f, kContourMask);
    return 1;
}

} // namespace

namespace {

// A grid or element list that cannot be had leaves the graph begun with message 1004.
template <class Build> int guarded(records::PaneView* view, int slot, Build build)
{
    // The builders collect their elements in local lists and append them at the end, so running
    // out of memory while filling them leaves no partial list in the graph. Other exceptions pass
    // through.
    try {
        return build();
    } catch (const std::bad_alloc&) {
        mf::graphBuilder().addMessage(mf::LoadResString(ids::kOutOfMemory));
        mf::FinishGraphPane(view, slot);
        return 1;
    }
}

} // namespace

int DOEMixWireSurfacePane(records::PaneView* view, int slot, int item)
{
    return guarded(view, slot, [&] { return surface(view, slot, item, false); });
}

int DOEMixSolidSurfacePane(records::PaneView* view, int slot, int item)
{
    return guarded(view, slot, [&] { return surface(view, slot, item, true); });
}

int DOEMixContourLinesPane(records::PaneView* view, int slot, int item)
{
    return guarded(view, slot, [&] { return contours(view, slot, item, false); });
}

int DOEMixPaintedContourPane(records::PaneView* view, int slot, int item)
{
    return guarded(view, slot, [&] { return contours(view, slot, item, true); });
}

int DOEMixResponsePlotPane(records::PaneView* view, int slot, int item)
{
    const records::CProcDoc* record = mf::recordOf(slot);
    // 0 tells the caller that nothing was drawn, here and for an unknown plot type. The pane
    // builders themselves return 1 even when they show a message.
    if (!record)
        return 0;
    const PaneWords& w = kPaneWords[item == mx::kSecondResponsePlotItem ? 1 : 0];
    const auto word = [&](int at) { return record->optionBlock1[static_cast<std::size_t>(at)]; };
    switch (word(w.plotType)) {
    case 0:
        // Any style other than 0 counts as solid, and surface() then clamps it: a stored 3 is
        // drawn as style 2.
        return word(w.surfaceStyle) == 0 ? DOEMixWireSurfacePane(view, slot, item)
                                         : DOEMixSolidSurfacePane(view, slot, item);
    case 1:
        return word(w.contourStyle) == 0 ? DOEMixContourLinesPane(view, slot, item)
                                         : DOEMixPaintedContourPane(view, slot, item);
    default:
        return 0;
    }
}

} // namespace dumarel
