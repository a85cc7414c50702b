/*
 * Turns the fitted model into drawings of its response over two or three variables.
 * BuildResponsePane picks a builder by plot type and style. The builder fills a Frame through
 * openFrame, evaluates the model on a grid or at corners, and adds titles, axes and shapes to the
 * current graph, which finish hands over. That graph is state shared through the framework between
 * startGraph and finish, so the order matters: memory is reserved before startGraph, axes are
 * scaled before a span is read from them, and contour levels are set before legends and contours
 * are built.
 */
#include "modules/regression/response_plots.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "kit/graph_builder.h"
#include "datasheet/model_formulas.h"
#include "modules/framework/contour_geometry.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/framework/surface_plots.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/glm_pane_support.h"
#include "modules/regression/regression_framework.h"
#include "modules/regression/regression_interpret.h"
#include "modules/regression/response_model.h"
#include "records/analysis_record.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"
#include "resources/PELNOR/pelnor_ids.h"
#include "records/option_limits.h"

namespace ids = resource_ids::pelnor;

namespace briskel {
namespace {

namespace mf = modframework;
using panes::integers;
using panes::numbers;
using panes::valueAt;

constexpr const char* kOneVariable = "Cannot create response plot with only one quantitative independent variable.";
constexpr const char* kNotEvaluated = "The fitted model cannot be evaluated over the range of the plot.";

// What every response builder shares: the record, its variables, the pane's options, the axes'
// variables and the point at which the others are held.
struct Frame {
    // Stays null when the slot has no record; openFrame then returns false and nothing is drawn.
    records::CProcDoc* record = nullptr;
    // May be null: finish then skips the repaint.
    records::PaneView* view = nullptr;
    int slot = 0;
    int item = 0;
    ResponseVariables vars;
    int pane = 0;
    ResponsePlotOptions options;
    // Indexes into vars, not into the record's tables. openFrame decodes them from the packed
    // selection and keeps both below vars.count.
    int x = 0, y = 1;
    // Hold values in the order of vars. Code that evaluates at other places copies this array and
    // overwrites the plotted variables, so the held values stay intact for the next evaluation.
    std::array<double, kPointVectorSize> point{};
    // Result of SetContourLevels. The legends and contour shapes take it as their count, so it has
    // to be set before they are built.
    int levelCount = 0;
};

// Low end and extent of the x and y axes, for the grid evaluation. The factor is an extent, not an
// upper end: offset 10 and factor 40 describe an axis from 10 to 50. Call it after SetAxisScale
// for axes 1 and 2, or it reads the scales from before.
GridSpan spanOf(const records::PaneGraphRecord& r)
{
    return {r.axisScales[0].offset, r.axisScales[0].factor, r.axisScales[1].offset, r.axisScales[1].factor};
}

// Begins the graph and files its number under the pane's item. Zero means that no graph was begun,
// and the callers then return without drawing or calling finish.
int startGraph(Frame& f)
{
    const int number = mf::BeginGraphPane(f.record->keepScaling, f.record->rowsAtSetup);
    const int index = f.item - records::kFirstGraphItem;
    // An item outside the record's graph panes still gets a graph, but its number is not filed.
    if (index >= 0 && index < records::kPaneCount)
        f.record->graphNumbers[static_cast<std::size_t>(index)] = number;
    return number;
}

// The pane's tools in the analysis window: a surface can be turned, the flat plots scaled.
constexpr std::uint32_t kSurfaceTools = 0xff08;
constexpr std::uint32_t kSurfaceOverContoursTools = 0x7f08;
constexpr std::uint32_t kContourTools = 0xbb00;
constexpr std::uint32_t kCornerTools = 0x3800;

// A drawn plot sets its tools and hands its paragraphs to the Commentator; a pane that shows a
// message instead keeps the tools the item had and has no paragraph.
void finish(Frame& f, std::uint32_t tools = 0)
{
    if (tools != 0)
        if (records::AnalysisFrame* frame = mf::frameOf(f.slot))
            frame->setPaneFeatureMask(f.item, tools);
    // Runs for messages as well as plots, so a graph that was begun is closed on both paths.
    mf::FinishGraphPane(f.view, f.slot);
    if (f.view)
        f.view->invalidatePane();
    if (tools != 0)
        SendToCommentator(*f.record, f.item);
}

// A pane that shows only the message.
int messagePane(Frame& f, const std::string& text)
{
    // Begins its own graph, so it may be called only before the builder's startGraph. Once a graph
    // is open, a message has to be added to that one, as divisionsGrid does.
    if (startGraph(f) == 0)
        return 1;
    mf::AddGraphText(text, orvan::kMessageText, 0.0, 1.0, 0.0);
    finish(f);
    return 1;
}

// The index i counts within vars, so f.x, f.y or a cube's z can be passed directly.
std::string variableName(const Frame& f, int i)
{
    return mf::TrimBlanks(f.vars.entry(*f.record, i).expression);
}

// Unlike variableName, this indexes variableTable directly, because responseIndex is a position in
// that table.
std::string responseName(const Frame& f)
{
    return mf::TrimBlanks(f.record->variableTable[static_cast<std::size_t>(f.vars.responseIndex)].expression);
}

// Frame steps up to the held point. false when the pane was built with a message instead.
bool openFrame(Frame& f, records::PaneView* view, int slot, int item)
{
    f.record = mf::recordOf(slot);
    f.view = view;
    f.slot = slot;
    f.item = item;
    if (!f.record)
        return false;
    // A failed analysis leaves an error id in the record; the pane then says that there is no
    // output instead of plotting results that may not be there.
    if (f.record->errorMessageId != 0) {
        messagePane(f, mf::LoadResString(ids::kNoOutputDataError));
        return false;
    }
    f.vars = ResponseVariables::of(*f.record);
    // Both axes need a variable of their own. Later code relies on this check when it falls back
    // to variables 0 and 1.
    if (f.vars.count < 2) {
        messagePane(f, kOneVariable);
        return false;
    }
    f.pane = ResponsePaneOf(*f.record, item);
    f.options = ReadResponseOptions(*f.record, f.pane);
    // Changed options start the pane afresh: its stored texts go and its axes are rescaled.
    if (f.options.changed != 0) {
        // Has to be cleared before startGraph, which passes keepScaling on to BeginGraphPane.
        f.record->keepScaling = 0;
        mf::StartGraphAfresh();
        // The flag is written back as 0, so the next build with the same options keeps the pane's
        // texts and scaling.
        f.options.changed = 0;
        WriteResponseOptions(*f.record, f.pane, f.options);
    }
    // The selection packs the axes' variables in four bits each, x lowest, and a cube's third
    // variable above them. For example 528 is 2 * 256 + 1 * 16 + 0, which gives x = 0, y = 1 and,
    // in buildCorners, z = 2.
    f.x = f.options.selection & 15;
    f.y = (f.options.selection / 16) & 15;
    // One index out of range resets both, so that the fallback is a pair of different variables.
    // With at least two variables, 0 and 1 exist.
    if (f.x >= f.vars.count || f.y >= f.vars.count) {
        f.x = 0;
        f.y = 1;
    }
    // The defaults have to be in place before the loop below reads the hold values from the
    // record's options.
    SetDefaultHoldValues(*f.record);
    // Option holdFirst + i belongs to variable i. Elements from vars.count on stay zero.
    for (int i = 0; i < f.vars.count; ++i)
        f.point[static_cast<std::size_t>(i)] = f.record->optionValue(f.vars.holdFirst + i);
    return true;
}

// Only reserves: the vector stays empty until EvaluateResponseGrid receives it. Reserving up front
// lets a builder answer std::bad_alloc with a message while no graph is open yet.
bool allocate(std::vector<double>& grid, std::size_t size)
{
    try {
        grid.reserve(size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The divisions grid over the scaled x and y axes and the levels of its range. false when the
// pane got a message instead (the graph is then handed over).
bool divisionsGrid(Frame& f, std::vector<double>& grid, double& zMin, double& zMax)
{
    // At least one division each way, so the grid has two points on each axis. The points number
    // (nx + 1) * (ny + 1): 10 by 10 divisions need 121 values, which is the size the callers
    // reserve.
    const int nx = std::max(f.options.hDivisions, 1), ny = std::max(f.options.vDivisions, 1);
    const records::VariableEntry& ex = f.vars.entry(*f.record, f.x);
    const records::VariableEntry& ey = f.vars.entry(*f.record, f.y);
    // The axes are scaled first because the grid covers the scaled axes and not just the data
    // range; spanOf reads the result from the current graph below.
    mf::SetAxisScale(1, ex.minimum, ex.maximum, 'N');
    mf::SetAxisScale(2, ey.minimum, ey.maximum, 'N');
    // The missing value stands for "no range yet", and buildSurface tests for it before it
    // combines this range with others.
    zMin = zMax = kResponseMissing;
    const records::PaneGraphRecord& r = *mf::moduleContext().currentGraph();
    // A result of 0 ends the pane with a message, except for General Linear Models, which go on to
    // draw. The text goes into the graph already begun, so messagePane must not be used here.
    if (EvaluateResponseGrid(grid, *f.record, f.x, f.y, nx, ny, f.point, spanOf(r), zMin, zMax) == 0 &&
        f.record->procCode != kGlmProcCode) {
        mf::AddGraphText(kNotEvaluated, orvan::kMessageText, 0.0, 1.0, 0.0);
        finish(f);
        return false;
    }
    return true;
}

// The contour grid: resolution points each way (at least two, so that it has an interval).
int resolutionOf(const Frame& f)
{
    // A count of points, not of intervals: 50 gives 50 points and 49 intervals each way, and 0 or
    // 1 is raised to 2.
    return std::max(f.options.resolution, 2);
}

void evaluateResolutionGrid(Frame& f, std::vector<double>& grid, double& zMin, double& zMax)
{
    // EvaluateResponseGrid takes divisions, hence one less than the points. The span comes from
    // the current graph, so the x and y axes must have been scaled already; both builders call
    // divisionsGrid first.
    const int n = resolutionOf(f) - 1;
    const records::PaneGraphRecord& r = *mf::moduleContext().currentGraph();
    EvaluateResponseGrid(grid, *f.record, f.x, f.y, n, n, f.point, spanOf(r), zMin, zMax);
}

void surfaceTitles(Frame& f, bool contoursBelow)
{
    // The axis titles are placeholders for the numbered title lines set below, so the numbers in
    // braces and those of the lines must agree.
    mf::SetGraphTitles(mf::LoadResString(ids::kSurfaceTitle), "", "{1}", "{2}", "{3}");
    mf::SetGraphTitleLine(variableName(f, f.x), 1);
    mf::SetGraphTitleLine(variableName(f, f.y), 2);
    mf::SetGraphTitleLine(responseName(f), 3);
    mf::SetGraphTitleLine(contoursBelow ? responseName(f) : std::string(" "), 4);
}

// The rows shown as observed points: at set-up, not excluded, used in the fit.
std::vector<int> observedRows(const Frame& f)
{
    // A row has to pass up to three tests: the exclusion flags, the use or weight column, and for
    // General Linear Models the row status. The result holds row indexes, which observedPoints
    // also stores with the points.
    const records::CProcDoc& r = *f.record;
    const std::vector<std::int32_t>* excluded = r.exclusionEntry.flags();
    const std::vector<double>& use = f.vars.glm ? numbers(r.columnTable[kBRowWeights]) : numbers(r.variableTable[9]);
    const std::vector<std::int32_t>& status = integers(r.variableTable[kARowStatus]);
    std::vector<int> rows;
    for (int row = 0; row < r.rowsAtSetup; ++row) {
        // Rows past the end of the flag list, or all rows when there is no list, count as not
        // excluded.
        if (excluded && static_cast<std::size_t>(row) < excluded->size() && (*excluded)[static_cast<std::size_t>(row)])
            continue;
        // An empty column drops no row; otherwise a value of exactly 0 takes the row out.
        if (!use.empty() && valueAt(use, row) == 0.0)
            continue;
        if (f.vars.glm && panes::integerAt(status, row, 2) != 0)
            continue;
        rows.push_back(row);
    }
    return rows;
}

void observedPoints(Frame& f, mf::LineElements& out)
{
    // Adds two kinds of element: one holding all the observed points, then one line per row from
    // the observed to the fitted response. Elements state how many points they use, four numbers
    // to a point, so elements and points must be pushed in the same order. Three rows give 3 * 4 =
    // 12 numbers for the points and 3 * 8 = 24 for the lines.
    const records::CProcDoc& r = *f.record;
    const std::vector<double>& response = numbers(r.variableTable[static_cast<std::size_t>(f.vars.responseIndex)]);
    const std::vector<double>& xs = numbers(f.vars.entry(r, f.x));
    const std::vector<double>& ys = numbers(f.vars.entry(r, f.y));
    const std::vector<int> rows = observedRows(f);
    out.elements.push_back({static_cast<std::int32_t>(rows.size()), 0, 9});
    for (int row : rows)
        for (double v : {valueAt(xs, row), valueAt(ys, row), valueAt(response, row), static_cast<double>(row)})
            out.points.push_back(v);
    // The formula is prepared once for all rows and released after the loop. General Linear Models
    // are evaluated without it.
    const bool formula = !f.vars.glm && PrepareFittedFormula(r);
    for (int row : rows) {
        // Only x and y come from the row; the other variables keep their hold values. The fitted
        // end of the line therefore belongs to the surface being drawn, and can differ from the
        // row's own fitted value.
        std::array<double, kPointVectorSize> at = f.point;
        at[static_cast<std::size_t>(f.x)] = valueAt(xs, row);
        at[static_cast<std::size_t>(f.y)] = valueAt(ys, row);
        // Without a prepared formula the fitted end is the missing value, but the row still gets
        // its line element, which keeps the counts in step.
        const double fitted = f.vars.glm || formula ? EvaluateModelAt(at.data(), r) : kResponseMissing;
        // Two points with the same x and y: the first at the observed response, the second at the
        // fitted one.
        out.elements.push_back({2, 6, 0});
        for (double v : {at[static_cast<std::size_t>(f.x)], at[static_cast<std::size_t>(f.y)], valueAt(response, row),
                         -1.0, at[static_cast<std::size_t>(f.x)], at[static_cast<std::size_t>(f.y)], fitted, -1.0})
            out.points.push_back(v);
    }
    // Cleans up only after a successful preparation.
    if (formula)
        gridell::ModelParserCleanup();
}

// Wire frame or solid surface: shared steps.
int buildSurface(records::PaneView* view, int slot, int item, bool solid)
{
    Frame f;
    if (!openFrame(f, view, slot, item))
        return 1;
    const int nx = std::max(f.options.hDivisions, 1), ny = std::max(f.options.vDivisions, 1);
    std::vector<double> grid;
    // Comes before startGraph, because the message pane begins a graph of its own.
    if (!allocate(grid, static_cast<std::size_t>(nx + 1) * static_cast<std::size_t>(ny + 1)))
        return messagePane(f, mf::LoadResString(ids::kOutOfMemory));
    if (startGraph(f) == 0)
        return 1;
    mf::graphBuilder().setThreeDimensional(true);
    double zMin = kResponseMissing, zMax = kResponseMissing;
    if (!divisionsGrid(f, grid, zMin, zMax))
        return 1;
    // The display option is a set of bits: 2 asks for contours below the surface, 1 for observed
    // points, so 3 asks for both. The points are drawn with the wire frame only.
    const bool below = (f.options.display & 2) != 0;
    // Style 0 draws contour lines below, and other styles paint the regions between the levels.
    const bool linesBelow = below && f.options.contourStyle == 0;
    const bool paintedBelow = below && !linesBelow;
    // Surface style 2 paints the surface itself by contour level; this is honoured only for a
    // solid surface.
    const bool contoured = solid && f.options.surfaceStyle == 2;
    const bool showPoints = !solid && (f.options.display & 1) != 0;

    records::PaneGraphRecord& r = *mf::moduleContext().currentGraph();
    std::vector<double> fine;
    double fineMin = kResponseMissing, fineMax = kResponseMissing;
    // Painted regions need the finer grid. Contour lines below the surface and the mesh make do
    // with the divisions grid, so the extra evaluation is skipped for them.
    if (paintedBelow || contoured)
        evaluateResolutionGrid(f, fine, fineMin, fineMax);
    double zLow = zMin, zHigh = zMax;
    // The finer grid can meet peaks and dips between the mesh points, so its range replaces that
    // of the divisions grid when regions are painted below a wire frame.
    if (!solid && paintedBelow && fineMin != kResponseMissing) {
        zLow = fineMin;
        zHigh = fineMax;
    }
    // Widens the z range to take in the observed responses. A grid range of 2 to 8 and responses
    // from 1 to 7 give 1 to 8. A missing end is replaced, not compared, since the missing value is
    // a marker and not a number to take a minimum of.
    if (showPoints) {
        const records::VariableEntry& response =
            f.record->variableTable[static_cast<std::size_t>(f.vars.responseIndex)];
        if (response.minimum != kResponseMissing)
            zLow = zLow == kResponseMissing ? response.minimum : std::min(zLow, response.minimum);
        if (response.maximum != kResponseMissing)
            zHigh = zHigh == kResponseMissing ? response.maximum : std::max(zHigh, response.maximum);
    }
    // Has to come before the levels: for a solid surface they are taken from this scaled axis.
    mf::SetAxisScale(3, zLow, zHigh, 'N');
    // A solid surface's levels span its z axis; the wire frame's the values of the grid.
    if (solid)
        f.levelCount = SetContourLevels(*f.record, r.axisScales[2].offset,
                                        r.axisScales[2].offset + r.axisScales[2].factor, item, f.vars.responseIndex);
    else
        f.levelCount = SetContourLevels(*f.record, zMin, zMax, item, f.vars.responseIndex);
    if (!below)
        mf::SetGridLineCounts();

    surfaceTitles(f, below);
    mf::SetScaledTickCounts(3);
    mf::AddGraphTitles();
    // Taken after all three axes have been scaled, since the shapes below are built with it.
    const mf::ContourAxes axes = mf::AxesOf(r, true);
    // Intervals of the finer grid; it has to match the count used in evaluateResolutionGrid, or
    // the values would be read with the wrong row length.
    const int res = resolutionOf(f) - 1;
    if (linesBelow)
        mf::AddContourLegend(f.levelCount, true);
    else if (paintedBelow || contoured) {
        // The regions are counted before the painted legend is added, the same order as in
        // buildContour.
        mf::CountContourRegions(fine, f.levelCount, res, res);
        mf::AddContourLegend(f.levelCount, false);
    }
    mf::AddGraphAxis(1, 1, 1);
    mf::AddGraphAxis(2, 1, 1);
    mf::AddGraphAxis(3, 1, 1);

    mf::LineElements lines;
    // These lines follow the divisions grid, so their smoothness depends on the divisions and not
    // on the resolution option.
    if (linesBelow) {
        mf::BuildContourSegments(grid, f.levelCount, nx, ny, axes, lines);
        mf::AddLegendLines(f.levelCount, axes, lines);
    }
    mf::PolygonElements polygons;
    if (paintedBelow)
        mf::BuildContourRegions(fine, f.levelCount, res, res, axes, polygons, false);
    if (!solid) {
        // The mesh and the observed points share one list with any contour lines, and the list is
        // appended in one go below.
        mf::AddMeshLines(lines, grid, nx, ny, axes, false, false);
        if (showPoints)
            observedPoints(f, lines);
    } else if (contoured) {
        // The last argument separates these regions, which colour the surface, from those painted
        // below it. Both sets use the same finer grid and the same levels.
        mf::BuildContourRegions(fine, f.levelCount, res, res, axes, polygons, true);
        mf::AddMeshLines(lines, grid, nx, ny, axes, false, true);
    } else {
        mf::AddSolidFacets(polygons, grid, nx, ny, axes);
    }
    mf::BoxElements boxes;
    // A surface painted by level can also have contour lines below. The legend then already shows
    // lines, so the boxes are left out.
    if ((paintedBelow || contoured) && !linesBelow)
        mf::AddLegendBoxes(f.levelCount, boxes);
    mf::AppendLineElements(lines);
    mf::AppendPolygonElements(polygons);
    mf::AppendBoxElements(boxes);
    // The mask depends on whether contours lie below, not on the surface being wire or solid.
    finish(f, below ? kSurfaceOverContoursTools : kSurfaceTools);
    return 1;
}

int buildContour(records::PaneView* view, int slot, int item, bool painted)
{
    Frame f;
    if (!openFrame(f, view, slot, item))
        return 1;
    const int nx = std::max(f.options.hDivisions, 1), ny = std::max(f.options.vDivisions, 1);
    std::vector<double> grid;
    std::vector<double> fine;
    const auto res = static_cast<std::size_t>(resolutionOf(f));
    // Two grids are used: the divisions grid gives the axes' check and the range for the levels,
    // the finer one gives the contours. With 10 by 10 divisions and a resolution of 50 they need
    // 121 and 2500 values.
    if (!allocate(grid, static_cast<std::size_t>(nx + 1) * static_cast<std::size_t>(ny + 1)) ||
        !allocate(fine, res * res))
        return messagePane(f, mf::LoadResString(ids::kOutOfMemory));
    if (startGraph(f) == 0)
        return 1;
    double zMin = kResponseMissing, zMax = kResponseMissing;
    if (!divisionsGrid(f, grid, zMin, zMax))
        return 1;
    // The levels come from the range of the divisions grid, as for the wire frame, and not from
    // the finer grid that is evaluated next.
    f.levelCount = SetContourLevels(*f.record, zMin, zMax, item, f.vars.responseIndex);
    double fineMin = kResponseMissing, fineMax = kResponseMissing;
    evaluateResolutionGrid(f, fine, fineMin, fineMax);
    mf::SetGridLineCounts();
    records::PaneGraphRecord& r = *mf::moduleContext().currentGraph();

    mf::SetGraphTitles(mf::LoadResString(ids::kContourTitle), "", "{1}", "{2}");
    mf::SetGraphTitleLine(variableName(f, f.x), 1);
    mf::SetGraphTitleLine(variableName(f, f.y), 2);
    mf::SetGraphTitleLine(responseName(f), 4);
    mf::SetScaledTickCounts(2);
    mf::AddGraphTitles();
    mf::AddGraphAxis(1, 1, 1);
    mf::AddGraphAxis(2, 1, 1);
    const int n = static_cast<int>(res) - 1;
    const mf::ContourAxes axes = mf::AxesOf(r, false);
    // Lines and painted regions are traced from the same finer grid; they differ in the kind of
    // legend and in the elements they append.
    if (!painted) {
        mf::AddContourLegend(f.levelCount, true);
        mf::LineElements lines;
        mf::BuildContourSegments(fine, f.levelCount, n, n, axes, lines);
        mf::AddLegendLines(f.levelCount, axes, lines);
        mf::AppendLineElements(lines);
    } else {
        mf::CountContourRegions(fine, f.levelCount, n, n);
        mf::AddContourLegend(f.levelCount, false);
        mf::PolygonElements polygons;
        mf::BuildContourRegions(fine, f.levelCount, n, n, axes, polygons, false);
        mf::BoxElements boxes;
        mf::AddLegendBoxes(f.levelCount, boxes);
        mf::AppendPolygonElements(polygons);
        mf::AppendBoxElements(boxes);
    }
    finish(f, kContourTools);
    return 1;
}

// Label offsets of the axis ends: below the square (a) and left of it (b).
void endLabelOffsets(const records::PaneGraphRecord& r, int leftAxisKind, double& a, double& b)
{
    // Gap, tick length and text size are turned into fractions of an axis that runs from 0 to 1,
    // the scale buildCorners sets. If the gap reads 20, the tick length is 10 with ticks on, and
    // the size is 10, then a = -(0.02 + 0.01 + 0.0312) = -0.0612 and b = -(0.02 + 0.01 + 0.02) =
    // -0.05.
    const double gap = records::kTickGapLimits.read(r.Ticgap) * 0.001;
    // Tick length counts only where the axis has its ticks switched on with -1. The argument is 0
    // for x and 1 for y, one behind the index in the axes table.
    const auto extra = [&](std::size_t axis) {
        return r.gridAndAxes.axes[axis + 1].ticksOn == -1 ? r.Ticlgth * 0.001 : 0.0;
    };
    // Text kinds count from 1 while the size table starts at 0.
    const auto size = [&](int kind) { return static_cast<double>(r.TXSize[static_cast<std::size_t>(kind - 1)]); };
    a = -(gap + extra(0) + size(orvan::kXTickLabelText) * 0.003116883116883117);
    b = -(gap + extra(1) + size(leftAxisKind) * 0.002);
}

void cornerLabels(Frame& f, int corners, int z)
{
    const records::CProcDoc& rec = *f.record;
    const records::PaneGraphRecord& r = *mf::moduleContext().currentGraph();
    // The first three numbers of a row choose the low (0) or high (1) end of x, y and z; the
    // fourth is handed to SetGraphLabel. The four rows with z low come first, so a square simply
    // uses the first half of the table.
    constexpr std::array<std::array<int, 4>, 8> kCorners = {{{0, 0, 0, 0},
                                                             {1, 0, 0, 2},
                                                             {1, 1, 0, 8},
                                                             {0, 1, 0, 6},
                                                             {0, 0, 1, 0},
                                                             {1, 0, 1, 2},
                                                             {1, 1, 1, 8},
                                                             {0, 1, 1, 6}}};
    const bool formula = !f.vars.glm && PrepareFittedFormula(rec);
    const auto end = [&](int variable, int high) {
        const records::VariableEntry& e = f.vars.entry(rec, variable);
        return high ? e.maximum : e.minimum;
    };
    const std::size_t labelKind = orvan::kCellLabelText - 1;
    for (int k = 0; k < corners; ++k) {
        const auto& c = kCorners[static_cast<std::size_t>(k)];
        // Starts again from the hold values at every corner, so no variable keeps the end chosen
        // for the corner before.
        std::array<double, kPointVectorSize> at = f.point;
        at[static_cast<std::size_t>(f.x)] = end(f.x, c[0]);
        at[static_cast<std::size_t>(f.y)] = end(f.y, c[1]);
        // z is -1 for a square, which has no third variable to set.
        if (z >= 0)
            at[static_cast<std::size_t>(z)] = end(z, c[2]);
        const double v = f.vars.glm || formula ? EvaluateModelAt(at.data(), rec) : kResponseMissing;
        // A corner that could not be evaluated gets an empty label, not the marker's digits.
        const std::string text = v == kResponseMissing ? std::string() : mf::FormatNumber(v, 16);
        // The 0 and 1 of the table serve directly as coordinates, because the axes are scaled from
        // 0 to 1.
        mf::SetGraphLabel(text, k, c[0], c[1], z >= 0 ? c[2] : 0.0, r.TXSize[labelKind], r.TXColor[labelKind],
                          r.TXFont[labelKind], 0, c[3], 1, 1);
    }
    if (formula)
        gridell::ModelParserCleanup();
}

std::string endLabel(double value)
{
    // Trimmed, so that padding does not shift the text beside its axis end.
    std::string text = mf::FormatNumber(value, 16);
    mf::TrimBlanksInPlace(text);
    return text;
}

} // namespace

int BuildSurfacePlot(records::PaneView* view, int slot, int item)
{
    return buildSurface(view, slot, item, false);
}

int BuildSolidSurfacePlot(records::PaneView* view, int slot, int item)
{
    return buildSurface(view, slot, item, true);
}

int BuildContourLinePlot(records::PaneView* view, int slot, int item)
{
    return buildContour(view, slot, item, false);
}

int BuildPaintedContourPlot(records::PaneView* view, int slot, int item)
{
    return buildContour(view, slot, item, true);
}

namespace {

int buildCorners(Frame& f, bool cube)
{
    records::CProcDoc& rec = *f.record;
    int z = -1;
    if (cube) {
        // What remains above the two lower fields is not masked, so it can be any size or
        // negative; the test below covers both.
        z = f.options.selection / 256;
        // One bad index resets all three, which keeps them different. Variable 2 exists because
        // the callers ask for a cube only with three variables or more.
        if (f.x >= f.vars.count || f.y >= f.vars.count || z >= f.vars.count || z < 0) {
            f.x = 0;
            f.y = 1;
            z = 2;
        }
    }
    const int nx = std::max(f.options.hDivisions, 1), ny = std::max(f.options.vDivisions, 1);
    {
        std::vector<double> grid;
        // Still before startGraph, as the message pane begins its own graph. The enclosing block
        // releases the grid before drawing starts.
        if (!allocate(grid, static_cast<std::size_t>(nx + 1) * static_cast<std::size_t>(ny + 1)))
            return messagePane(f, mf::LoadResString(ids::kOutOfMemory));
        // The grid spans the variables' data ranges as their axes would scale them; it only
        // fixes automatic contour levels, as every response plot does, for the other pane.
        const auto nice = [&](int variable, double& low, double& extent) {
            const records::VariableEntry& e = f.vars.entry(rec, variable);
            double high = e.maximum, factor = 1.0;
            low = e.minimum;
            // The span is worked out here because the axes of this plot run from 0 to 1 and cannot
            // supply it through spanOf.
            mf::ComputeNiceScale(e.minimum, e.maximum, low, high, factor);
            extent = high - low;
        };
        GridSpan span;
        nice(f.x, span.xLow, span.xExtent);
        nice(f.y, span.yLow, span.yExtent);
        double zMin = kResponseMissing, zMax = kResponseMissing;
        EvaluateResponseGrid(grid, rec, f.x, f.y, nx, ny, f.point, span, zMin, zMax);
        SetContourLevels(rec, zMin, zMax, f.item, f.vars.responseIndex);
    }
    if (startGraph(f) == 0)
        return 1;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    g.setThreeDimensional(cube);
    mf::ResetLabelPositions();
    const int axes = cube ? 3 : 2;
    // The axes carry no data scale: 0 stands for a variable's minimum and 1 for its maximum. The
    // real values appear as texts at the ends.
    for (int axis = 1; axis <= axes; ++axis)
        mf::SetAxisScale(axis, 0.0, 1.0, 'N');

    mf::SetGraphTitles(mf::LoadResString(cube ? ids::kCubeTitle : ids::kSquareTitle), "", "{2}", "{3}", cube ? "{4}" : "");
    mf::SetGraphTitleLine(responseName(f), 1);
    mf::SetGraphTitleLine(variableName(f, f.x), 2);
    mf::SetGraphTitleLine(variableName(f, f.y), 3);
    if (cube)
        mf::SetGraphTitleLine(variableName(f, z), 4);
    const records::PaneGraphRecord& r = *mf::moduleContext().currentGraph();
    double a = 0, b = 0;
    // The left edge is the z axis of a cube but the y axis of a square, so b follows the text size
    // of whichever stands there.
    endLabelOffsets(r, cube ? orvan::kZTickLabelText : orvan::kYTickLabelText, a, b);
    for (int axis = 1; axis <= axes; ++axis)
        mf::SetAxisTickCounts(axis, 2, 0, 0);
    mf::AddGraphTitles();
    mf::AddGraphAxis(1, 1, 0);
    // The axis at the left edge passes 0 here, y for a square and z for a cube; its title is
    // placed by hand further down, while the others pass 1.
    mf::AddGraphAxis(2, cube ? 1 : 0, 0);
    if (cube)
        mf::AddGraphAxis(3, 0, 0);

    const records::VariableEntry& ex = f.vars.entry(rec, f.x);
    const records::VariableEntry& ey = f.vars.entry(rec, f.y);
    if (cube)
        mf::AddGraphText("{4}", orvan::kZAxisTitleText, 3 * a, 0.0, 0.5);
    else
        mf::AddGraphText("{3}", orvan::kYAxisTitleText, 3 * a, 0.5, 0.0);
    // Low end at 0 and high end at 1, both moved down by the offset a, which is negative.
    mf::AddGraphText(endLabel(ex.minimum), orvan::kXTickLabelText, 0.0, a, 0.0);
    mf::AddGraphText(endLabel(ex.maximum), orvan::kXTickLabelText, 1.0, a, 0.0);
    // The cube's y axis runs along its right edge, where the engine draws it and its title: its
    // end labels stand there, away from the z axis' labels at the left edge.
    const double yLabelsAt = cube ? 1.0 - b : b;
    // With b = -0.05 the labels stand at 1.05 on a cube and at -0.05 on a square.
    mf::AddGraphText(endLabel(ey.minimum), orvan::kYTickLabelText, yLabelsAt, 0.0, 0.0);
    mf::AddGraphText(endLabel(ey.maximum), orvan::kYTickLabelText, yLabelsAt, 1.0, 0.0);
    if (cube) {
        const records::VariableEntry& ez = f.vars.entry(rec, z);
        mf::AddGraphText(endLabel(ez.minimum), orvan::kZTickLabelText, b, 0.0, 0.0);
        mf::AddGraphText(endLabel(ez.maximum), orvan::kZTickLabelText, b, 0.0, 1.0);
    }
    // Comes after the axes have been scaled, since the labels are placed in axis units.
    cornerLabels(f, cube ? 8 : 4, z);
    finish(f, kCornerTools);
    return 1;
}

} // namespace

int BuildSquareCubePlot(records::PaneView* view, int slot, int item)
{
    Frame f;
    if (!openFrame(f, view, slot, item))
        return 1;
    // A cube needs a third variable; with two the square is drawn.
    return buildCorners(f, f.options.plotType == kCubePlot && f.vars.count >= 3);
}

int BuildCubePlot(records::PaneView* view, int slot, int item)
{
    Frame f;
    if (!openFrame(f, view, slot, item))
        return 1;
    // Ignores the plot type in the options, unlike BuildSquareCubePlot, but also falls back to the
    // square with two variables.
    return buildCorners(f, f.vars.count >= 3);
}

int BuildResponsePane(records::PaneView* view, int slot, int item)
{
    const records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    // Read here only to choose the builder. The builder reads the options again in openFrame,
    // which also handles and clears the changed flag.
    const ResponsePlotOptions o = ReadResponseOptions(*record, ResponsePaneOf(*record, item));
    switch (o.plotType) {
    case kSurfacePlot:
        // Style 0 is the wire frame; any other style goes to the solid builder, which itself
        // singles out style 2.
        return o.surfaceStyle == 0 ? BuildSurfacePlot(view, slot, item) : BuildSolidSurfacePlot(view, slot, item);
    case kContourPlot:
        return o.contourStyle == 0 ? BuildContourLinePlot(view, slot, item) : BuildPaintedContourPlot(view, slot, item);
    case kSquarePlot:
    case kCubePlot:
        return BuildSquareCubePlot(view, slot, item);
    default:
        // An unknown plot type begins no graph and still returns 1.
        return 1;
    }
}

} // namespace briskel
