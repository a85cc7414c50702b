// The response plots of the analysis of an experiment (items 12 and 13): the fitted model over
// two factors, the others held, as a wire-frame or solid surface, contour lines or painted
// bands, or its values at the corners of a square or a cube.

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "datasheet/experiment_file.h"
#include "kit/graph_axes.h"
#include "modules/design/experiment_analysis.h"
#include "modules/design/experiment_fields.h"
#include "modules/design/experiment_graphs.h"
#include "modules/framework/contour_geometry.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/framework/surface_plots.h"
#include "records/analysis_record.h"
#include "records/experiment_layout.h"
#include "records/missing_value.h"
#include "records/pane_graph_record.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace dumarel {
namespace {

namespace mf = modframework;
namespace ex = records::experiment;
namespace ids = resource_ids::fenwix;

using records::kMissing;
// Marker code for the observed runs that runPoints adds to a wire-frame surface.
constexpr int kPointMarker = 9;
// Line style of the joins runPoints draws between each observed run and the surface.
constexpr int kRunLineStyle = 6;

std::string plotsStr(int id)
{
    return mf::LoadResString(id);
}

std::string trimmedNumber(double value)
{
    return mf::TrimBlanks(mf::FormatNumber(value, 16));
}

// Factor f is read from columnTable[f + 1]: entry 0 is not a factor column, so every factor lookup
// in the table is shifted by one.
std::string plotsFactorName(const records::CProcDoc& record, int factor)
{
    return mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(factor) + 1].expression);
}

// The level's own text wins; a blank text falls back to the numeric level, so a corner plot still
// labels a factor that has only numbers.
std::string plotsLevelLabel(const records::ExperimentRecord& experiment, int factor, bool high)
{
    const auto f = static_cast<std::size_t>(factor);
    const std::string text =
        mf::TrimBlanks(FieldText(high ? experiment.highLevelTexts[f] : experiment.lowLevelTexts[f]));
    return text.empty() ? trimmedNumber(high ? experiment.highLevel[f] : experiment.lowLevel[f]) : text;
}

// What the builders share: the record, the fit, the experiment, the pane's options, the two
// plotted factors and the point at which the others are held.
struct Pane {
    records::PaneView* view = nullptr;
    int slot = 0;
    int item = 0;
    records::CProcDoc* record = nullptr;
    // Kept per slot elsewhere; a Pane only borrows its pointers and lives no longer than one
    // build.
    const EffectsFit* fit = nullptr;
    const records::ExperimentRecord* experiment = nullptr;
    ResponsePaneOptions options;
    int factors = 0;
    // Zero-based factor indices of the plotted axes; openPane unpacks them from the options, and
    // buildCorners may reset them.
    int x = 0, y = 1;
    // One setting per factor, in factor order. The entries of the plotted factors are overwritten
    // during evaluation, so only those of the other factors matter.
    std::vector<double> hold;
    std::vector<double> low, high; // the levels the model codes from
    // Set by the surface and contour builders from ComputeResponseContourLevels, before any legend
    // or region is built from it.
    int levelCount = 0;

    // The fitted response at a point holding one value per factor in factor order, coded from low
    // and high.
    double at(const std::vector<double>& point) const { return EvaluateModel(*fit, point, low, high); }
};

// Reads view, slot, item and the record from the pane, so openPane must have filled those in, with
// a record that is not null, before this is called.
int messagePane(Pane& p, int id)
{
    return ExperimentMessagePane(p.view, p.slot, *p.record, p.item, id);
}

// Opens the pane: false when it showed a message instead (or there is no record).
bool openPane(Pane& p, records::PaneView* view, int slot, int item, bool needsEffects)
{
    // Stored ahead of the checks because messagePane needs them to show why the pane can't be
    // drawn.
    p.view = view;
    p.slot = slot;
    p.item = item;
    p.record = mf::recordOf(slot);
    if (!p.record)
        return false;
    p.fit = ExperimentFitOf(slot);
    p.experiment = gridell::GetExperiment();
    // An error left on the record, a slot without a fit and a missing experiment end in the same
    // message; past this point fit and experiment can be dereferenced freely.
    if (p.record->errorMessageId != 0 || !p.fit || !p.experiment) {
        messagePane(p, ids::kNoOutputDataError);
        return false;
    }
    if (p.record->optionBlock1[ex::kOptConfoundedFlag] == 1) {
        messagePane(p, ids::kConfoundedEffects);
        return false;
    }
    // A surface or contour plot needs at least two coefficients in the fit. The corner plots pass
    // needsEffects as false and are drawn even then.
    if (needsEffects && p.fit->coefficientCount < 2) {
        messagePane(p, ids::kNoEffectsInModel);
        return false;
    }
    // Read before the change flag is cleared below, so this copy still tells that the type has
    // changed.
    p.options = ReadResponsePaneOptions(*p.record, item);
    // A new plot type starts the pane afresh: its kept texts go and its axes scale anew.
    if (p.options.typeChanged) {
        p.record->keepScaling = 0;
        mf::StartGraphAfresh();
        // Clearing the flag keeps the fresh start to one build; left set, it would drop the kept
        // texts and scaling on every later one. Each of the two response items has its own flag.
        p.record
            ->optionBlock1[item == ex::kFirstResponsePlotItem ? ex::kOptPlotTypeChanged1 : ex::kOptPlotTypeChanged2] =
            0;
    }
    p.factors = std::clamp(p.experiment->factorCount, 0, records::kMaxDesignFactors);
    // The option packs the factors in groups of four bits, x lowest. For 528, x is 528 & 15 = 0
    // and y is (528 >> 4) & 15 = 1; buildCorners takes z as 528 / 256 = 2.
    p.x = p.options.factors & 15;
    p.y = (p.options.factors >> 4) & 15;
    // A choice kept from a design with more factors can point past the present ones; both axes
    // then return to the first two factors, not just the one out of range.
    if (p.x >= p.factors || p.y >= p.factors) {
        p.x = 0;
        p.y = 1;
    }
    // Must run before the loop below, which reads the hold values this fills in for factors that
    // have none yet.
    SetResponsePlotDefaults(*p.record, *p.experiment);
    for (int f = 0; f < p.factors; ++f) {
        const FactorRange range = FactorRangeOf(*p.experiment, f);
        p.low.push_back(range.low);
        p.high.push_back(range.high);
        p.hold.push_back(p.record->optionValue(ex::kValPlotHold + f));
    }
    return true;
}

// Tries out the storage for a grid of nx by ny divisions, which has one more point than divisions
// each way: 20 by 20 needs 21 * 21 = 441 values. The builders call it before BeginExperimentGraph,
// so a shortage becomes a message and not a half-built graph.
bool reserve(std::vector<double>& grid, int nx, int ny)
{
    try {
        grid.reserve(static_cast<std::size_t>(nx + 1) * static_cast<std::size_t>(ny + 1));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Takes the plotted range from the first two axes of the current graph, so it gives the right span
// only after scalePlottedAxes has set them.
ResponseGridSpan spanOfGraph()
{
    const records::PaneGraphRecord& r = *mf::moduleContext().currentGraph();
    return {r.axisScales[0].offset, r.axisScales[0].factor, r.axisScales[1].offset, r.axisScales[1].factor};
}

// Scales the x and y axes from the plot limits in the record, which SetResponsePlotDefaults fills
// in while a factor has no settings of its own.
void scalePlottedAxes(const Pane& p)
{
    const auto f = [&](int factor, int base) { return p.record->optionValue(base + factor); };
    mf::SetAxisScale(1, f(p.x, ex::kValPlotLow), f(p.x, ex::kValPlotHigh), 'N');
    mf::SetAxisScale(2, f(p.y, ex::kValPlotLow), f(p.y, ex::kValPlotHigh), 'N');
}

// The grid over the scaled axes with nx by ny divisions.
ResponseGrid gridOf(const Pane& p, int nx, int ny)
{
    // Evaluates over the axes as scaled and not over the raw factor ranges, so the surface reaches
    // the edges of the drawn frame.
    return EvaluateResponseGrid(*p.fit, p.low, p.high, p.x, p.y, nx, ny, p.hold, spanOfGraph());
}

// The runs the fit used, at their factor values, each joined to the fitted surface.
void runPoints(const Pane& p, mf::LineElements& out)
{
    const records::CProcDoc& r = *p.record;
    const std::vector<double>* response = r.variableTable[0].numbers();
    // Gives the factor's value in a row: a number as it stands, a text cell as -1 when it matches
    // the low level's text regardless of case and outer blanks, otherwise 1. A row beyond the
    // column's data gives the missing value.
    const auto valueOf = [&](int factor, std::size_t row) {
        const records::VariableEntry& entry = r.columnTable[static_cast<std::size_t>(factor) + 1];
        if (const std::vector<double>* numbers = entry.numbers())
            return row < numbers->size() ? (*numbers)[row] : kMissing;
        const std::string* texts = entry.characters();
        if (!texts || entry.width <= 0)
            return kMissing;
        // Text columns are one string of fixed-width cells: with width 8, row 2 occupies
        // characters 16 to 23, and (row + 1) * width is the length the string must have for it.
        const auto width = static_cast<std::size_t>(entry.width);
        if ((row + 1) * width > texts->size())
            return kMissing;
        const std::string cell = mf::TrimBlanks(texts->substr(row * width, width));
        std::string lowText = mf::TrimBlanks(FieldText(p.experiment->lowLevelTexts[static_cast<std::size_t>(factor)]));
        const auto upper = [](std::string s) {
            for (char& c : s)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return s;
        };
        return upper(cell) == upper(lowText) ? -1.0 : 1.0;
    };
    // Only rows the fit used and for which a response is stored are drawn; the rows are collected
    // first because the element must state its point count.
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < p.fit->rowUsed.size(); ++row)
        if (p.fit->rowUsed[row] && response && row < response->size())
            rows.push_back(row);
    // One element covers all the observed points. Each point adds four numbers, x, y, response and
    // the row index; the number of points must agree with the count stated here.
    out.elements.push_back({static_cast<std::int32_t>(rows.size()), 0, kPointMarker});
    for (const std::size_t row : rows)
        for (const double v : {valueOf(p.x, row), valueOf(p.y, row), (*response)[row], static_cast<double>(row)})
            out.points.push_back(v);
    for (const std::size_t row : rows) {
        // Starting from the hold point puts the unplotted factors at their held values. The line
        // therefore ends on the drawn surface, which can differ from the model's prediction at the
        // run's own settings.
        std::vector<double> point = p.hold;
        point[static_cast<std::size_t>(p.x)] = valueOf(p.x, row);
        point[static_cast<std::size_t>(p.y)] = valueOf(p.y, row);
        const double fitted = p.at(point);
        // A two-point line per run from the observed to the fitted response at the same x and y.
        // Its eight numbers follow the same four-per-point layout, with -1 where the observed
        // points carry a row index.
        out.elements.push_back({2, kRunLineStyle, 0});
        for (const double v :
             {point[static_cast<std::size_t>(p.x)], point[static_cast<std::size_t>(p.y)], (*response)[row], -1.0,
              point[static_cast<std::size_t>(p.x)], point[static_cast<std::size_t>(p.y)], fitted, -1.0})
            out.points.push_back(v);
    }
}

void surfaceTitles(const Pane& p, bool contoursBelow)
{
    const std::string response = mf::TrimBlanks(p.record->variableTable[0].expression);
    mf::SetGraphTitles(plotsStr(ids::kSurfaceTitle), "", "{1}", "{2}", "{3}");
    mf::SetGraphTitleLine(plotsFactorName(*p.record, p.x), 1);
    mf::SetGraphTitleLine(plotsFactorName(*p.record, p.y), 2);
    mf::SetGraphTitleLine(response, 3);
    mf::SetGraphTitleLine(contoursBelow ? response : std::string(" "), 4);
}

int buildSurface(records::PaneView* view, int slot, int item, bool solid)
{
    Pane p;
    if (!openPane(p, view, slot, item, true))
        return 1;
    const int nx = p.options.hDivisions, ny = p.options.vDivisions;
    // Serves only to test the allocation; the mesh itself is built by gridOf.
    std::vector<double> probe;
    if (!reserve(probe, nx, ny))
        return messagePane(p, ids::kOutOfMemory);
    if (BeginExperimentGraph(*p.record, item) == 0)
        return 1;
    mf::graphBuilder().setThreeDimensional(true);
    // Has to come before the first gridOf call, which reads its span from these axes.
    scalePlottedAxes(p);
    const ResponseGrid mesh = gridOf(p, nx, ny);
    // Odd surface flags ask for the observed runs and flags of 2 or more for contours below: 1
    // gives points only, 2 contours only, 3 both. A solid surface ignores the points part.
    const bool below = (p.options.surfaceFlags / 2) != 0;
    const bool linesBelow = below && p.options.painted == 0;
    const bool paintedBelow = below && !linesBelow;
    // Surface style 2 paints the solid surface in contour bands; other solid styles get plain
    // facets.
    const bool contoured = solid && p.options.surfaceStyle == 2;
    const bool showPoints = !solid && (p.options.surfaceFlags % 2) != 0;
    // The resolution counts points per side and the grid wants divisions, hence one less: 51
    // points make 50 divisions. The lower bound of 2 leaves at least one division.
    const int res = std::max(p.options.resolution, 2) - 1;
    // The fine grid is evaluated only when bands are to be painted; lines below use the coarser
    // mesh.
    ResponseGrid fine;
    if (paintedBelow || contoured)
        fine = gridOf(p, res, res);
    double zLow = mesh.minimum, zHigh = mesh.maximum;
    // With bands below a wire-frame, the response axis follows the finer grid, which can reach
    // extremes that fall between the mesh points.
    if (!solid && paintedBelow && fine.minimum != kMissing) {
        zLow = fine.minimum;
        zHigh = fine.maximum;
    }
    // Observed responses can lie above or below the fitted surface, so the axis is widened to hold
    // them. The missing value is an ordinary number used as a mark, so it is tested for before
    // each min or max.
    if (showPoints) {
        const records::VariableEntry& response = p.record->variableTable[0];
        if (response.minimum != kMissing)
            zLow = zLow == kMissing ? response.minimum : std::min(zLow, response.minimum);
        if (response.maximum != kMissing)
            zHigh = zHigh == kMissing ? response.maximum : std::max(zHigh, response.maximum);
    }
    records::PaneGraphRecord& r = *mf::moduleContext().currentGraph();
    mf::SetAxisScale(3, zLow, zHigh, 'N');
    // On a solid surface the levels follow the response axis just scaled, from its offset to
    // offset plus factor, so axis 3 must be set first. A wire-frame takes them from the range of
    // the mesh.
    if (solid)
        p.levelCount = ComputeResponseContourLevels(*p.record, r.axisScales[2].offset,
                                                    r.axisScales[2].offset + r.axisScales[2].factor, item);
    else
        p.levelCount = ComputeResponseContourLevels(*p.record, mesh.minimum, mesh.maximum, item);
    if (!below)
        mf::SetGridLineCounts();
    surfaceTitles(p, below);
    mf::SetScaledTickCounts(3);
    mf::AddGraphTitles();
    // Taken after all three axes are scaled, since the contours, mesh and facets below are placed
    // through it.
    const mf::ContourAxes axes = mf::AxesOf(r, true);
    if (linesBelow)
        mf::AddContourLegend(p.levelCount, true);
    else if (paintedBelow || contoured) {
        // The regions are counted on the same fine grid and levels that BuildContourRegions
        // receives later, and before the legend is added; buildContour keeps the same order.
        mf::CountContourRegions(fine.values, p.levelCount, res, res);
        mf::AddContourLegend(p.levelCount, false);
    }
    for (int axis = 1; axis <= 3; ++axis)
        mf::AddGraphAxis(axis, 1, 1);
    mf::LineElements lines;
    // Segments, legend lines, mesh and run joins share one element list, which is handed to the
    // graph once at the end.
    if (linesBelow) {
        mf::BuildContourSegments(mesh.values, p.levelCount, nx, ny, axes, lines);
        mf::AddLegendLines(p.levelCount, axes, lines);
    }
    mf::PolygonElements polygons;
    if (paintedBelow)
        mf::BuildContourRegions(fine.values, p.levelCount, res, res, axes, polygons, false);
    // Three ways to draw the surface: a wire-frame from mesh lines, a banded surface with the mesh
    // over it, or solid facets.
    if (!solid) {
        mf::AddMeshLines(lines, mesh.values, nx, ny, axes, false, false);
        if (showPoints)
            runPoints(p, lines);
    } else if (contoured) {
        // Passes true where the bands below the surface pass false; these regions belong to the
        // surface itself and go in the same polygon list.
        mf::BuildContourRegions(fine.values, p.levelCount, res, res, axes, polygons, true);
        mf::AddMeshLines(lines, mesh.values, nx, ny, axes, false, true);
    } else {
        mf::AddSolidFacets(polygons, mesh.values, nx, ny, axes);
    }
    mf::BoxElements boxes;
    // A banded surface with contour lines below already has the line legend, so the colour boxes
    // are left out.
    if ((paintedBelow || contoured) && !linesBelow)
        mf::AddLegendBoxes(p.levelCount, boxes);
    mf::AppendLineElements(lines);
    mf::AppendPolygonElements(polygons);
    mf::AppendBoxElements(boxes);
    FinishExperimentGraph(view, slot, *p.record, item, below ? ex::kSurfaceBelowFeatures : ex::kSurfaceFeatures);
    return 1;
}

int buildContour(records::PaneView* view, int slot, int item, bool painted)
{
    Pane p;
    if (!openPane(p, view, slot, item, true))
        return 1;
    const int nx = p.options.hDivisions, ny = p.options.vDivisions;
    const int res = std::max(p.options.resolution, 2) - 1;
    // Both grids are tried before the graph is begun, since the contour plot always evaluates the
    // coarse and the fine one.
    std::vector<double> probe, fineProbe;
    if (!reserve(probe, nx, ny) || !reserve(fineProbe, res, res))
        return messagePane(p, ids::kOutOfMemory);
    if (BeginExperimentGraph(*p.record, item) == 0)
        return 1;
    scalePlottedAxes(p);
    const ResponseGrid mesh = gridOf(p, nx, ny);
    // The levels come from the coarse mesh and the drawing from the fine grid, so changing the
    // resolution smooths the contours without moving automatic levels.
    p.levelCount = ComputeResponseContourLevels(*p.record, mesh.minimum, mesh.maximum, item);
    const ResponseGrid fine = gridOf(p, res, res);
    mf::SetGridLineCounts();
    records::PaneGraphRecord& r = *mf::moduleContext().currentGraph();
    mf::SetGraphTitles(plotsStr(ids::kContourTitle), "", "{1}", "{2}");
    mf::SetGraphTitleLine(plotsFactorName(*p.record, p.x), 1);
    mf::SetGraphTitleLine(plotsFactorName(*p.record, p.y), 2);
    mf::SetGraphTitleLine(mf::TrimBlanks(p.record->variableTable[0].expression), 4);
    mf::SetScaledTickCounts(2);
    mf::AddGraphTitles();
    mf::AddGraphAxis(1, 1, 1);
    mf::AddGraphAxis(2, 1, 1);
    const mf::ContourAxes axes = mf::AxesOf(r, false);
    // Lines need segments and a line legend; bands need the regions counted before their legend,
    // then polygons and colour boxes.
    if (!painted) {
        mf::AddContourLegend(p.levelCount, true);
        mf::LineElements lines;
        mf::BuildContourSegments(fine.values, p.levelCount, res, res, axes, lines);
        mf::AddLegendLines(p.levelCount, axes, lines);
        mf::AppendLineElements(lines);
    } else {
        mf::CountContourRegions(fine.values, p.levelCount, res, res);
        mf::AddContourLegend(p.levelCount, false);
        mf::PolygonElements polygons;
        mf::BuildContourRegions(fine.values, p.levelCount, res, res, axes, polygons, false);
        mf::BoxElements boxes;
        mf::AddLegendBoxes(p.levelCount, boxes);
        mf::AppendPolygonElements(polygons);
        mf::AppendBoxElements(boxes);
    }
    FinishExperimentGraph(view, slot, *p.record, item, ex::kContourFeatures);
    return 1;
}

// The square (two factors) or the cube (three) with the fitted values at the corners.
int buildCorners(Pane& p, bool cube)
{
    records::CProcDoc& rec = *p.record;
    // Stays -1 for the square, which CornerValues takes as a single face.
    int z = -1;
    if (cube) {
        z = p.options.factors / 256;
        // One index out of range resets all three, so the cube falls back to the first three
        // factors. The callers ask for a cube only with more than two factors, which makes index 2
        // valid.
        if (p.x >= p.factors || p.y >= p.factors || z >= p.factors || z < 0) {
            p.x = 0;
            p.y = 1;
            z = 2;
        }
    }
    const int nx = p.options.hDivisions, ny = p.options.vDivisions;
    {
        std::vector<double> probe;
        if (!reserve(probe, nx, ny))
            return messagePane(p, ids::kOutOfMemory);
        // The grid over the factors' nice ranges fixes automatic contour levels, as every
        // response plot does.
        const auto nice = [&](int factor, double& low, double& extent) {
            // Widens a factor's range to rounded axis limits and returns them as a low end and an
            // extent, the form ResponseGridSpan wants.
            double hi = p.high[static_cast<std::size_t>(factor)], factorOut = 1.0;
            low = p.low[static_cast<std::size_t>(factor)];
            mf::ComputeNiceScale(p.low[static_cast<std::size_t>(factor)], p.high[static_cast<std::size_t>(factor)], low,
                                 hi, factorOut);
            extent = hi - low;
        };
        ResponseGridSpan span;
        nice(p.x, span.xLow, span.xExtent);
        nice(p.y, span.yLow, span.yExtent);
        const ResponseGrid grid = EvaluateResponseGrid(*p.fit, p.low, p.high, p.x, p.y, nx, ny, p.hold, span);
        // Called for what it stores: it writes the level range back to the record. The count it
        // returns has no use here, as this plot draws no contours.
        ComputeResponseContourLevels(rec, grid.minimum, grid.maximum, p.item);
    }
    if (BeginExperimentGraph(rec, p.item) == 0)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    g.setThreeDimensional(cube);
    mf::ResetLabelPositions();
    const int axes = cube ? 3 : 2;
    // The axes run from 0 to 1 whatever the factors' units, because the corners are placed at 0
    // and 1.
    for (int axis = 1; axis <= axes; ++axis)
        mf::SetAxisScale(axis, 0.0, 1.0, 'N');
    const auto name = [&](int factor) { return plotsFactorName(rec, factor); };
    mf::SetGraphTitles(plotsStr(cube ? ids::kCubeTitle : ids::kSquareTitle), "", "{2}", "{3}", cube ? "{4}" : "");
    mf::SetGraphTitleLine(mf::TrimBlanks(rec.variableTable[0].expression), 1);
    mf::SetGraphTitleLine(name(p.x), 2);
    mf::SetGraphTitleLine(name(p.y), 3);
    if (cube)
        mf::SetGraphTitleLine(name(z), 4);
    const LabelOffsets o = LabelOffsetsOf(*g.record());
    const double b = o.row();
    const double c = o.left - 0.002 * o.yLabelSize;
    // The same margin as c but for the size of the z tick labels; text codes start at 1, so the
    // array index is one less.
    const double e = o.left - 0.002 * g.record()->TXSize[orvan::kZTickLabelText - 1];
    for (int axis = 1; axis <= axes; ++axis)
        mf::SetAxisTickCounts(axis, 2, 0, 0);
    mf::AddGraphTitles();
    mf::AddGraphAxis(1, 1, 0);
    mf::AddGraphAxis(2, cube ? 1 : 0, 0);
    if (cube) {
        mf::AddGraphAxis(3, 0, 0);
        mf::AddGraphText("{4}", orvan::kZAxisTitleText, 3 * b, 0.0, 0.5);
    } else {
        mf::AddGraphText("{3}", orvan::kYAxisTitleText, 3 * b, 0.5, 0.0);
    }
    const records::ExperimentRecord& x = *p.experiment;
    // With axes from 0 to 1 the tick labels can't come from the scale, so each factor's low and
    // high level is written as text at the two ends.
    mf::AddGraphText(plotsLevelLabel(x, p.x, false), orvan::kXTickLabelText, 0.0, b, 0.0);
    mf::AddGraphText(plotsLevelLabel(x, p.x, true), orvan::kXTickLabelText, 1.0, b, 0.0);
    // On the cube the y labels move to the opposite side, mirroring the margin e, while the z
    // labels take the left side.
    const double yAt = cube ? 1.0 - e : c;
    mf::AddGraphText(plotsLevelLabel(x, p.y, false), orvan::kYTickLabelText, yAt, 0.0, 0.0);
    mf::AddGraphText(plotsLevelLabel(x, p.y, true), orvan::kYTickLabelText, yAt, 1.0, 0.0);
    if (cube) {
        mf::AddGraphText(plotsLevelLabel(x, z, false), orvan::kZTickLabelText, e, 0.0, 0.0);
        mf::AddGraphText(plotsLevelLabel(x, z, true), orvan::kZTickLabelText, e, 0.0, 1.0);
    }
    const std::vector<CornerValue> corners = CornerValues(*p.fit, x, p.x, p.y, z, p.hold);
    const records::PaneGraphRecord& r = *g.record();
    // The corner values borrow size, colour and font from the x tick labels.
    const std::size_t kind = orvan::kXTickLabelText - 1;
    // The label number is the corner's place in the list: 0 to 3 for the low face and, on a cube,
    // 4 to 7 for the high one.
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const CornerValue& corner = corners[k];
        mf::SetGraphLabel(trimmedNumber(corner.value), static_cast<int>(k), corner.x, corner.y, corner.z,
                          r.TXSize[kind], r.TXColor[kind], r.TXFont[kind], 0, corner.placement, 1, 1);
    }
    FinishExperimentGraph(p.view, p.slot, rec, p.item, ex::kCornerPlotFeatures);
    return 1;
}

} // namespace

// Two response items keep separate option sets in the record. The first response item reads the
// first set, and any other item reads the second.
ResponsePaneOptions ReadResponsePaneOptions(const records::CProcDoc& record, int item)
{
    const auto& w = record.optionBlock1;
    const bool first = item == ex::kFirstResponsePlotItem;
    ResponsePaneOptions o;
    o.type = w[first ? ex::kOptPlotType1 : ex::kOptPlotType2];
    o.typeChanged = w[first ? ex::kOptPlotTypeChanged1 : ex::kOptPlotTypeChanged2] != 0;
    o.factors = w[first ? ex::kOptPlotFactors1 : ex::kOptPlotFactors2];
    o.hDivisions =
        records::kResponseDivisionLimits.read(w[first ? ex::kOptHorizontalDivisions1 : ex::kOptHorizontalDivisions2]);
    o.vDivisions =
        records::kResponseDivisionLimits.read(w[first ? ex::kOptVerticalDivisions1 : ex::kOptVerticalDivisions2]);
    o.surfaceFlags = w[first ? ex::kOptSurfaceFlags1 : ex::kOptSurfaceFlags2];
    o.surfaceStyle = w[first ? ex::kOptSurfaceStyle1 : ex::kOptSurfaceStyle2];
    o.painted = w[first ? ex::kOptContourPainted1 : ex::kOptContourPainted2];
    o.resolution =
        ex::kContourResolutionLimits.read(w[first ? ex::kOptContourResolution1 : ex::kOptContourResolution2]);
    o.levelCount = w[first ? ex::kOptContourLevels1 : ex::kOptContourLevels2];
    // Index of the first of three option values in a row: the contours' from, to and by.
    o.contour = first ? ex::kValContour1 : ex::kValContour2;
    return o;
}

// A missing hold value marks a factor without plot settings. Limits and hold are then filled in
// together; a factor with a hold value keeps all three, so settings already chosen survive each
// redraw.
void SetResponsePlotDefaults(records::CProcDoc& record, const records::ExperimentRecord& experiment)
{
    const int k = std::clamp(experiment.factorCount, 0, records::kMaxDesignFactors);
    for (int f = 0; f < k; ++f) {
        if (record.optionValue(ex::kValPlotHold + f) != kMissing)
            continue;
        const FactorRange range = FactorRangeOf(experiment, f);
        const bool categorical = experiment.textLevels[static_cast<std::size_t>(f)] != 0;
        record.setOptionValue(ex::kValPlotLow + f, range.low);
        record.setOptionValue(ex::kValPlotHigh + f, range.high);
        // A text factor of a screening design is held at its low level, since the centre between
        // two categories is no level at all. Other factors are held at the centre of their range.
        record.setOptionValue(ex::kValPlotHold + f, categorical && experiment.designClass == records::kScreeningDesign
                                                        ? range.low
                                                        : range.centre());
    }
}

// Takes the settings by value as its own working point: the two plotted entries change at every
// grid point, the rest stay as held.
ResponseGrid EvaluateResponseGrid(const EffectsFit& fit, const std::vector<double>& low,
                                  const std::vector<double>& high, int xFactor, int yFactor, int nx, int ny,
                                  std::vector<double> settings, const ResponseGridSpan& span)
{
    ResponseGrid grid;
    // At least one division each way keeps the steps below from dividing by zero.
    nx = std::max(nx, 1);
    ny = std::max(ny, 1);
    grid.values.assign(static_cast<std::size_t>(nx + 1) * static_cast<std::size_t>(ny + 1), kMissing);
    // A plotted factor without an entry in the settings yields a grid of missing values with its
    // extremes unset.
    if (xFactor < 0 || yFactor < 0 || static_cast<std::size_t>(std::max(xFactor, yFactor)) >= settings.size())
        return grid;
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= ny; ++j) {
            // The endpoints are included: with xLow 10, extent 20 and nx 4, i = 3 gives 10 + 20 *
            // 3 / 4 = 25 and i = 4 gives 30.
            settings[static_cast<std::size_t>(xFactor)] = span.xLow + span.xExtent * i / nx;
            settings[static_cast<std::size_t>(yFactor)] = span.yLow + span.yExtent * j / ny;
            const double v = EvaluateModel(fit, settings, low, high);
            // The x index runs fastest, nx + 1 values to a row: with nx = 4, point i = 3, j = 2 is
            // value 13. The drawing routines get this array with the same divisions.
            grid.values[static_cast<std::size_t>(i + j * (nx + 1))] = v;
            // A point the model can't evaluate stays in the grid as missing but is kept out of the
            // extremes.
            if (v == kMissing)
                continue;
            if (grid.minimum == kMissing || v < grid.minimum)
                grid.minimum = v;
            if (grid.maximum == kMissing || v > grid.maximum)
                grid.maximum = v;
        }
    return grid;
}

int ComputeResponseContourLevels(records::CProcDoc& record, double minimum, double maximum, int item)
{
    const records::VariableEntry& response = record.variableTable[0];
    // A grid without any evaluated point has no extremes; the range of the response column stands
    // in.
    if (minimum == kMissing)
        minimum = response.minimum;
    if (maximum == kMissing)
        maximum = response.maximum;
    const ResponsePaneOptions o = ReadResponsePaneOptions(record, item);
    mf::ContourRange range{record.optionValue(o.contour), record.optionValue(o.contour + 1),
                           record.optionValue(o.contour + 2)};
    const int count = mf::ComputeContourLevels(minimum, maximum, o.levelCount, range);
    // The range goes back to the record, since ComputeContourLevels may have changed it, and the
    // next build reads it from there.
    record.setOptionValue(o.contour, range.from);
    record.setOptionValue(o.contour + 1, range.to);
    record.setOptionValue(o.contour + 2, range.by);
    return count;
}

std::vector<CornerValue> CornerValues(const EffectsFit& fit, const records::ExperimentRecord& experiment, int x, int y,
                                      int z, const std::vector<double>& hold)
{
    // Each value sits inside the square at its corner.
    constexpr std::array<std::array<int, 3>, 4> kCorners = {{{0, 0, 0}, {1, 0, 2}, {1, 1, 8}, {0, 1, 6}}};
    // Low and high are built for as many factors as hold has entries, so hold must cover x, y and
    // z.
    std::vector<double> low, high;
    for (int f = 0; f < static_cast<int>(hold.size()); ++f) {
        const FactorRange range = FactorRangeOf(experiment, f);
        low.push_back(range.low);
        high.push_back(range.high);
    }
    std::vector<CornerValue> out;
    // Each corner row gives the x side, the y side and a label placement, going round the square.
    // With z the round is made twice, low face first, for eight values; without it once, for four.
    for (int face = 0; face < (z >= 0 ? 2 : 1); ++face)
        for (const auto& c : kCorners) {
            std::vector<double> point = hold;
            point[static_cast<std::size_t>(x)] =
                c[0] ? high[static_cast<std::size_t>(x)] : low[static_cast<std::size_t>(x)];
            point[static_cast<std::size_t>(y)] =
                c[1] ? high[static_cast<std::size_t>(y)] : low[static_cast<std::size_t>(y)];
            if (z >= 0)
                point[static_cast<std::size_t>(z)] =
                    face ? high[static_cast<std::size_t>(z)] : low[static_cast<std::size_t>(z)];
            // The value is computed at the factors' real levels, but the position is given as 0 or
            // 1 for the unit axes of buildCorners.
            out.push_back({EvaluateModel(fit, point, low, high), static_cast<double>(c[0]), static_cast<double>(c[1]),
                           static_cast<double>(face), c[2]});
        }
    return out;
}

int DOEFitSurfacePane(records::PaneView* view, int slot, int item)
{
    return buildSurface(view, slot, item, false);
}

int DOEFitSolidSurfacePane(records::PaneView* view, int slot, int item)
{
    return buildSurface(view, slot, item, true);
}

int DOEFitContourPane(records::PaneView* view, int slot, int item)
{
    return buildContour(view, slot, item, false);
}

int DOEFitPaintedContourPane(records::PaneView* view, int slot, int item)
{
    return buildContour(view, slot, item, true);
}

int DOEFitSquarePlotPane(records::PaneView* view, int slot, int item)
{
    Pane p;
    if (!openPane(p, view, slot, item, false))
        return 1;
    // A cube asked for with fewer than three factors is drawn as the square.
    return buildCorners(p, p.options.type == kCubePlotType && p.factors > 2);
}

// Draws the cube whenever there are three factors or more, whatever plot type the options hold.
int DOEFitCubePlotPane(records::PaneView* view, int slot, int item)
{
    Pane p;
    if (!openPane(p, view, slot, item, false))
        return 1;
    return buildCorners(p, p.factors > 2);
}

int DOEFitResponsePane(records::PaneView* view, int slot, int item)
{
    const records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    // Only reads the options; the type-changed flag stays set for openPane, which acts on it and
    // clears it.
    const ResponsePaneOptions o = ReadResponsePaneOptions(*record, item);
    switch (o.type) {
    case kSurfacePlotType:
        return o.surfaceStyle == 0 ? DOEFitSurfacePane(view, slot, item) : DOEFitSolidSurfacePane(view, slot, item);
    case kContourPlotType:
        return o.painted == 0 ? DOEFitContourPane(view, slot, item) : DOEFitPaintedContourPane(view, slot, item);
    case kSquarePlotType:
    // Both corner types go through the square pane, which decides on the cube from the type and
    // the number of factors.
    case kCubePlotType:
        return DOEFitSquarePlotPane(view, slot, item);
    // An unknown plot type draws nothing and still returns 1, as a finished pane does.
    default:
        return 1;
    }
}

} // namespace dumarel
