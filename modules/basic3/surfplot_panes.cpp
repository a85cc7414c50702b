/*
 * Builds the text and the two graphs of a response surface from the analysis record. The function
 * is kept in pieces in the variable table and joined again where it is wanted;
 * CheckSurfplotFunction leaves its verdict in errorMessageId, which the summary and both panes act
 * on. A pane runs startGraph, evaluates the function on grids over the X and Y scales, fixes the
 * contour levels, adds titles, legend and axes, then builds its elements and ends with finish. The
 * graph under construction is the module context's current graph, so these steps depend on their
 * order.
 */
#include "modules/basic3/surfplot_panes.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/graph_builder.h"
#include "modules/basic3/surface_function.h"
#include "modules/basic3/tervale_interpret.h"
#include "modules/framework/contour_geometry.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/surface_plots.h"
#include "modules/framework/variables.h"
#include "records/analysis_record.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"
#include "records/surfplot_layout.h"
#include "resources/MARLOCK/marlock_ids.h"

namespace tervale {
namespace {

namespace ids = resource_ids::marlock;

namespace mf = modframework;
using namespace records::surfplot;

constexpr const char* kLineEnd = "\r\n";
constexpr int kContourLegendLine = 4;

int word(const records::CProcDoc& record, int w)
{
    return record.optionBlock1[static_cast<std::size_t>(w)];
}

std::string messageText(int error)
{
    // Errors 1 to 3 are codes with a message of their own. The other errors accepted here are
    // resource ids already and pass through unchanged; whatever is left, 0 included, gets the
    // input message, so callers test for 0 first.
    const int id = error == 1   ? ids::kInvalidData
                   : error == 2 ? ids::kOutOfMemory
                   : error == 3 ? ids::kNoValues
                   : error == ids::kAllValuesEqual || error == modframework::kValuesTooLarge ||
                           (error >= kErrColumnName && error <= kErrInvalid)
                       ? error
                       : ids::kInputNotInFile;
    std::string text;
    // The resource text breaks its lines with a bare '\n', while the summary is joined with
    // kLineEnd, so each break is widened to match.
    for (char c : mf::LoadResString(id)) {
        if (c == '\n')
            text += kLineEnd;
        else
            text += c;
    }
    return text;
}

// What both panes share while they build: the record, the graph's record and the grids' sizes.
struct SurfaceFrame {
    records::CProcDoc* record = nullptr;
    records::PaneView* view = nullptr;
    int slot = 0;
    int item = 0;
    std::string function;
    int nx = 1, ny = 1;
};

// Starts the graph; with a data error the message takes its place and false is returned.
bool startGraph(SurfaceFrame& f, records::PaneView* view, int slot, int item)
{
    // The frame is filled before the null test, but without a record it is of no use: false tells
    // the pane to leave at once.
    f.record = mf::recordOf(slot);
    f.view = view;
    f.slot = slot;
    f.item = item;
    if (!f.record)
        return false;
    records::CProcDoc& r = *f.record;
    const int resetWord = item == kSurfaceItem ? kOptSurfaceReset : kOptContourReset;
    // A pending reset waits while the record has an error, because its word is cleared only inside
    // this branch. The first build after the error is gone then drops the old scaling.
    if (r.errorMessageId == 0 && word(r, resetWord) != 0) {
        r.keepScaling = 0;
        // Besides the record's keepScaling, the graph has its own state to drop: its element
        // blocks, their three counts and the scaled flags of the three axes. The counts must go
        // with the blocks they describe.
        if (records::PaneGraphRecord* graph = mf::moduleContext().currentGraph()) {
            graph->freeBlocks();
            graph->elementHeaderCount = graph->elementCoordinateCount = graph->elementTextCount = 0;
            for (std::size_t axis = 0; axis < 3; ++axis)
                graph->scaled[axis] = 0;
        }
        r.optionBlock1[static_cast<std::size_t>(resetWord)] = 0;
    }
    const int number = mf::BeginGraphPane(r.keepScaling, std::max(r.rowsAtSetup, 0));
    // The number is stored even when it is 0, so the record also shows that no graph was begun. In
    // that case nothing was started and FinishGraphPane is not called.
    r.graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] = number;
    if (number == 0)
        return false;
    // The graph has begun by now, so it is finished here with its message. A caller that gets
    // false must not call finish as well.
    if (r.errorMessageId != 0) {
        mf::graphBuilder().addMessage(mf::LoadResString(ids::kNoOutputDataError));
        mf::FinishGraphPane(view, slot);
        return false;
    }
    f.function = SurfaceFunctionOf(r);
    f.nx = kDivisionLimits.read(word(r, kOptHorizontalDivisions));
    f.ny = kDivisionLimits.read(word(r, kOptVerticalDivisions));
    mf::graphBuilder().setThreeDimensional(item == kSurfaceItem);
    // The X and Y scales have to be set before the first gridOver, which reads them back from the
    // graph and not from the record.
    mf::SetAxisScale(1, r.optionValue(kValueXFrom), r.optionValue(kValueXTo), 'N');
    mf::SetAxisScale(2, r.optionValue(kValueYFrom), r.optionValue(kValueYTo), 'N');
    return true;
}

SurfaceGrid gridOver(const SurfaceFrame& f, int nx, int ny)
{
    // Takes the ranges as the axes hold them, so the grid covers the plotted area even where a
    // scale differs from the limits typed in. Offset is the start of an axis and factor its
    // length.
    const records::PaneGraphRecord& g = *mf::moduleContext().currentGraph();
    return EvaluateFunctionGrid(f.function, nx, ny, g.axisScales[0].offset, g.axisScales[0].factor,
                                g.axisScales[1].offset, g.axisScales[1].factor);
}

// The levels over [zMin, zMax]; automatic ones are kept in the record from then on.
int levelsOver(records::CProcDoc& r, double zMin, double zMax)
{
    // The record's level values go in and whatever ComputeContourLevels leaves in range is written
    // back. Both panes use these same three values, so the pane built first settles automatic
    // levels for the other one too. At least two intervals are asked for, however small the option
    // word is.
    mf::ContourRange range{r.optionValue(kValueLevelFrom), r.optionValue(kValueLevelTo), r.optionValue(kValueLevelBy)};
    const int count = mf::ComputeContourLevels(zMin, zMax, std::max(word(r, kOptAutomaticIntervals), 2), range);
    r.setOptionValue(kValueLevelFrom, range.from);
    r.setOptionValue(kValueLevelTo, range.to);
    r.setOptionValue(kValueLevelBy, range.by);
    return count;
}

int resolutionOf(const records::CProcDoc& r, int w)
{
    return kResolutionLimits.read(word(r, w));
}

void titles(const SurfaceFrame& f, bool surface)
{
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    g.SetGraphTitleLine(SurfaceTitleLine(f.function), 1);
    g.graphTitle = "{1}";
    g.xAxisTitle = "X";
    g.yAxisTitle = "Y";
    if (surface)
        g.zAxisTitle = mf::LoadResString(kFunctionAxis);
    g.SetGraphTitleLine(mf::LoadResString(kFunctionAxis), kContourLegendLine);
    mf::SetScaledTickCounts(surface ? 3 : 2);
    mf::AddGraphTitles();
}

void finish(SurfaceFrame& f, std::uint32_t tools)
{
    // The frame may be absent, and then just the tool mask is skipped. The record needs no test,
    // since startGraph returns true only with one.
    if (records::AnalysisFrame* frame = mf::frameOf(f.slot))
        frame->setPaneFeatureMask(f.item, tools);
    mf::FinishGraphPane(f.view, f.slot);
    SendGraphParagraph(*f.record, f.item);
}

} // namespace

std::string SurfaceFunctionOf(const records::CProcDoc& record)
{
    std::string text;
    // Joins without separators, because StoreSurfaceFunction cuts the text at fixed places and not
    // at words.
    for (int k = 0; k < kFunctionEntries; ++k)
        text += record.variableTable[static_cast<std::size_t>(k)].expression;
    return text;
}

void StoreSurfaceFunction(records::CProcDoc& record, const std::string& text)
{
    for (int k = 0; k < kFunctionEntries; ++k) {
        // With pieces of 64 characters, a text of 150 is stored as 64, 64 and 22, and the entries
        // after them become empty. Writing the empty ones matters: the tail of a longer, earlier
        // function would otherwise be joined on again. The test against the size also keeps substr
        // from throwing when a piece starts past the end.
        const std::size_t at = static_cast<std::size_t>(k) * kFunctionPiece;
        std::string piece = at < text.size() ? text.substr(at) : std::string();
        if (k + 1 < kFunctionEntries && piece.size() > kFunctionPiece)
            piece.resize(kFunctionPiece);
        record.variableTable[static_cast<std::size_t>(k)].expression = piece;
    }
}

std::string SurfaceTitleLine(const std::string& text)
{
    if (text.size() <= static_cast<std::size_t>(kTitleLineLimit))
        return text;
    // The three dots count towards the limit, so a cut title is exactly kTitleLineLimit characters
    // long.
    return text.substr(0, kTitleLineLimit - 3) + "...";
}

void CheckSurfplotFunction(records::CProcDoc& record)
{
    const std::vector<std::string> names = mf::SheetColumnNames();
    // Overwrites the earlier verdict, so a corrected function clears its error here. It has to run
    // after the function or its ranges change and before the panes are built.
    record.errorMessageId = CheckSurfaceFunction(SurfaceFunctionOf(record), names, record.optionValue(kValueXFrom),
                                                 record.optionValue(kValueXTo), record.optionValue(kValueYFrom),
                                                 record.optionValue(kValueYTo));
}

std::string SurfplotSummaryText(records::CProcDoc& record)
{
    std::string text = mf::LoadResString(kSummaryTitle) + kLineEnd + mf::LoadResString(kSummaryRule) + kLineEnd +
                       mf::LoadResString(kFunctionLine) + SurfaceFunctionOf(record) + kLineEnd;
    // The text so far already ends its line, so the extra line end leaves a blank line above the
    // message.
    if (record.errorMessageId != 0)
        text += std::string(kLineEnd) + messageText(record.errorMessageId) + kLineEnd;
    return text;
}

int SurfplotSurfacePane(records::PaneView* view, int slot, int item)
{
    SurfaceFrame f;
    if (!startGraph(f, view, slot, item))
        return 1;
    records::CProcDoc& r = *f.record;
    // Three choices combine: whether contours lie below, whether those are lines or painted, and
    // how the surface is drawn. A contoured surface counts as solid too, and a type that is
    // neither solid nor contoured becomes a wire frame.
    const bool below = word(r, kOptContoursBelow) != 0;
    const bool linesBelow = below && word(r, kOptBelowStyle) == kLines;
    const bool paintedBelow = below && !linesBelow;
    const int type = word(r, kOptSurfaceType);
    const bool solid = type == kSolid || type == kContoured;
    const bool contoured = type == kContoured;
    // The resolution less one serves as the number of divisions, in the place nx and ny have for
    // the coarse grid: a resolution of 51 gives 50 each way.
    const int fine = resolutionOf(r, kOptSurfaceResolution) - 1;

    const SurfaceGrid grid = gridOver(f, f.nx, f.ny);
    SurfaceGrid fineGrid;
    int levels = 0;
    double zLow = grid.zMin, zHigh = grid.zMax;
    records::PaneGraphRecord& pane = *mf::moduleContext().currentGraph();
    if (!solid) {
        // For a wire frame the levels come from the function's own range on the coarse grid,
        // before the Z axis is scaled. The solid branch scales first and takes its levels from the
        // axis, so there the two calls cannot change places.
        levels = levelsOver(r, grid.zMin, grid.zMax);
        if (paintedBelow) {
            fineGrid = gridOver(f, fine, fine);
            // A fine grid without a value would scale the surface away.
            if (fineGrid.hasValues) {
                zLow = fineGrid.zMin;
                zHigh = fineGrid.zMax;
            }
        }
        mf::SetAxisScale(3, zLow, zHigh, 'N');
    } else {
        mf::SetAxisScale(3, zLow, zHigh, 'N');
        levels = levelsOver(r, pane.axisScales[2].offset, pane.axisScales[2].offset + pane.axisScales[2].factor);
        if (paintedBelow || contoured)
            fineGrid = gridOver(f, fine, fine);
    }
    if (!below)
        mf::SetGridLineCounts();
    titles(f, true);
    if (linesBelow)
        mf::AddContourLegend(levels, true);
    if (paintedBelow || contoured) {
        // The regions are counted before their legend is added, and from the fine grid that
        // BuildContourRegions uses later with the same levels and sizes.
        mf::CountContourRegions(fineGrid.values, levels, fine, fine);
        mf::AddContourLegend(levels, false);
    }
    mf::AddGraphAxis(1, 1, 1);
    mf::AddGraphAxis(2, 1, 1);
    mf::AddGraphAxis(3, 1, 1);

    // Read after all three scales are set, since the elements below are placed with these axes.
    const mf::ContourAxes axes = mf::AxesOf(pane, true);
    mf::LineElements lines;
    if (linesBelow) {
        mf::BuildContourSegments(grid.values, levels, f.nx, f.ny, axes, lines);
        mf::AddLegendLines(levels, axes, lines);
    }
    mf::PolygonElements polygons;
    if (paintedBelow)
        mf::BuildContourRegions(fineGrid.values, levels, fine, fine, axes, polygons, false);
    if (!solid)
        mf::AddMeshLines(lines, grid.values, f.nx, f.ny, axes, false, false);
    else if (contoured) {
        mf::BuildContourRegions(fineGrid.values, levels, fine, fine, axes, polygons, true);
        mf::AddMeshLines(lines, grid.values, f.nx, f.ny, axes, false, true);
    } else {
        mf::AddSolidFacets(polygons, grid.values, f.nx, f.ny, axes);
    }
    mf::BoxElements boxes;
    // With contour lines below, AddLegendLines has already drawn the legend entries, so no boxes
    // are added, even for a contoured surface.
    if ((paintedBelow || contoured) && !linesBelow)
        mf::AddLegendBoxes(levels, boxes);
    mf::AppendLineElements(lines);
    mf::AppendPolygonElements(polygons);
    mf::AppendBoxElements(boxes);
    finish(f, below ? kSurfaceBelowTools : kSurfaceTools);
    return 1;
}

int SurfplotContourPane(records::PaneView* view, int slot, int item)
{
    SurfaceFrame f;
    if (!startGraph(f, view, slot, item))
        return 1;
    records::CProcDoc& r = *f.record;
    const bool painted = word(r, kOptContourStyle) == kPaintedRegions;
    const int n = resolutionOf(r, kOptContourResolution) - 1;
    int levels = 0;
    {
        // The levels come from the coarse grid, as for a wire frame, so the two agree; the
        // contours are then drawn from the fine grid. The inner block frees the coarse grid before
        // the fine one is evaluated.
        const SurfaceGrid coarse = gridOver(f, f.nx, f.ny);
        levels = levelsOver(r, coarse.zMin, coarse.zMax);
    }
    const SurfaceGrid fine = gridOver(f, n, n);
    mf::SetGridLineCounts();
    titles(f, false);
    mf::AddGraphAxis(1, 1, 1);
    mf::AddGraphAxis(2, 1, 1);
    const mf::ContourAxes axes = mf::AxesOf(*mf::moduleContext().currentGraph(), false);
    if (!painted) {
        mf::AddContourLegend(levels, true);
        mf::LineElements lines;
        mf::BuildContourSegments(fine.values, levels, n, n, axes, lines);
        mf::AddLegendLines(levels, axes, lines);
        mf::AppendLineElements(lines);
    } else {
        // As in the surface pane, counting the regions comes before the legend, and the legend
        // before its boxes.
        mf::CountContourRegions(fine.values, levels, n, n);
        mf::AddContourLegend(levels, false);
        mf::PolygonElements polygons;
        mf::BuildContourRegions(fine.values, levels, n, n, axes, polygons, false);
        mf::BoxElements boxes;
        mf::AddLegendBoxes(levels, boxes);
        mf::AppendPolygonElements(polygons);
        mf::AppendBoxElements(boxes);
    }
    finish(f, kContourTools);
    return 1;
}

std::string SurfplotInterpret(const records::CProcDoc& record, int section)
{
    const std::string function = SurfaceFunctionOf(record);
    const std::string end = "\r\n\r\n";
    // A section without a paragraph gives an empty string. The contour section ends with a further
    // sentence that depends on whether regions or lines are drawn.
    switch (section) {
    case kSummaryItem:
        return Sentence(kSentencePlots) + end + function + end;
    case kSurfaceItem:
        return Sentence(kSentenceHeight) + end + function + end;
    case kContourItem:
        return Sentence(kSentenceLevels) + end + function + end +
               Sentence(word(record, kOptContourStyle) == kPaintedRegions ? kSentenceRegions : kSentenceLines) + end;
    default:
        return {};
    }
}

} // namespace tervale
