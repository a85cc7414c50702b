/*
 * Gives module code plain functions for building a graph in a pane, without passing a builder or
 * context around. They share the one builder held by the module context, so the graph under
 * construction is state common to these calls. The current graph record and the Casebook have to
 * be set in the context before a graph is begun; scales, axes, texts and curves then go to the
 * builder, and the finishing call passes it the pane's window. Freeing the element blocks and
 * clearing the scale flags work on the context's current record directly.
 */
#include "modules/framework/module_graph_pane.h"

#include <algorithm>
#include <new>

#include "kit/axis_scaling.h"
#include "kit/smoothing.h"
#include "modules/framework/module_context.h"
#include "modules/framework/module_state.h"
#include "records/pane_view.h"

namespace modframework {

orvan::PaneGraphBuilder& graphBuilder()
{
    return moduleContext().graphBuilder();
}

// Only the pointer is stored, so the record must stay alive for as long as it is current. With
// null, BeginGraphPane returns 0 and the freeing functions leave everything as it is.
void SetCurrentGraphRecord(records::PaneGraphRecord* record)
{
    moduleContext().setCurrentGraph(record);
}

// Returns 0 without touching the builder or the waiting text when the graph record or the Casebook
// is not set; otherwise the result is the builder's own.
int BeginGraphPane(int keep, int kind)
{
    records::PaneGraphRecord* record = moduleContext().currentGraph();
    records::COrvanDoc* casebook = moduleContext().currentCasebook();
    if (!record || !casebook)
        return 0;
    orvan::PaneGraphBuilder& builder = graphBuilder();
    // The added text is used by the one graph built next.
    ModuleState& state = moduleState();
    if (!state.addedText.empty()) {
        builder.pendingText = state.addedText;
        builder.pendingAngle = state.addedTextAngle;
        // Emptying the text is what keeps it from being handed to the following graph too; the
        // angle may stay, since it is read only together with a text that is not empty.
        state.addedText.clear();
    }
    return builder.StartGraph(*record, *casebook, keep, kind);
}

void ResetGraphRecord(int keep)
{
    graphBuilder().ResetGraphRecord(keep);
}

void PullGraphSettings()
{
    graphBuilder().PullGraphSettings();
}

void PushGraphSettings()
{
    graphBuilder().PushGraphSettings();
}

int AllocGraphBlocks(int fromCounts)
{
    return graphBuilder().AllocGraphBlocks(fromCounts);
}

void FreeGraphElementBlocks()
{
    records::PaneGraphRecord* graph = moduleContext().currentGraph();
    if (!graph)
        return;
    graph->elementHeaders.reset();
    graph->elementCoordinates.reset();
    graph->elementTexts.reset();
    // The counts drop to zero together with their blocks, so that none describes elements already
    // released.
    graph->elementHeaderCount = graph->elementCoordinateCount = graph->elementTextCount = 0;
}

// Clears the scaled flags of the first axes only: 2 clears entries 0 and 1, a negative number
// clears none, and one above kPaneAxisCount is cut to it, which keeps the fill inside the array.
void StartGraphAfresh(int axes)
{
    if (records::PaneGraphRecord* graph = moduleContext().currentGraph())
        std::fill_n(graph->scaled.begin(), std::clamp(axes, 0, records::kPaneAxisCount), 0);
    FreeGraphElementBlocks();
}

int ReloadGraphElements()
{
    return graphBuilder().ReloadKeptGraphTexts();
}

void SetAxisScale(int axis, double min, double max, char typeLetter)
{
    graphBuilder().SetAxisScale(axis, min, max, typeLetter);
}

int SetAxisTicks(int axis, double from, double to, double step, int niceLabels, int logarithmic)
{
    return graphBuilder().SetAxisTicks(axis, from, to, step, niceLabels, logarithmic);
}

void SetAxisTickCounts(int axis, int majorIntervals, int minorDivisions, int placement)
{
    graphBuilder().SetAxisTickCounts(axis, majorIntervals, minorDivisions, placement);
}

void SetGridLineCounts()
{
    graphBuilder().SetGridLineCounts();
}

int ComputeNiceScale(double min, double max, double& low, double& high, double& factor)
{
    return orvan::ComputeNiceScale(min, max, low, high, factor);
}

int MinorTickCount(double step)
{
    return orvan::MinorTickCount(step);
}

void AddGraphAxis(int axisKind, int withTitle, int labels)
{
    graphBuilder().AddGraphAxis(axisKind, withTitle, labels);
}

// Overwrites the builder's five titles on each call, so an empty argument replaces a title set
// earlier.
void SetGraphTitles(std::string_view line1, std::string_view line2, std::string_view xTitle, std::string_view yTitle,
                    std::string_view zTitle)
{
    orvan::PaneGraphBuilder& builder = graphBuilder();
    builder.graphTitle = line1;
    builder.subtitle = line2;
    builder.xAxisTitle = xTitle;
    builder.yAxisTitle = yTitle;
    builder.zAxisTitle = zTitle;
}

void AddGraphText(std::string_view text, int kind, double x, double y, double z)
{
    graphBuilder().AddGraphText(text, kind, x, y, z);
}

void AddStyledGraphText(std::string_view text, double x, double y, double z, int style1, int style2, int style3,
                        int angle, int style5)
{
    graphBuilder().AddStyledGraphText(text, x, y, z, style1, style2, style3, angle, style5);
}

void AddGraphTitles()
{
    graphBuilder().AddGraphTitles();
}

void SetGraphTitleLine(std::string_view text, int line)
{
    graphBuilder().SetGraphTitleLine(text, line);
}

// Any nonzero movePosition or replaceText is passed on as 1. A replaceText of 1 with an empty text
// becomes 0, so a label cannot be blanked through this call.
void SetGraphLabel(std::string_view text, int label, double x, double y, double z, int style1, int style2, int style3,
                   int style4, int style5, int movePosition, int replaceText)
{
    // A label moved with no new text keeps its own text.
    const int textFlag = replaceText != 0 && !text.empty() ? 1 : 0;
    graphBuilder().StoreGraphItemText(text, label, x, y, z, style1, style2, style3, style4, style5,
                                      movePosition != 0 ? 1 : 0, textFlag);
}

void ResetLabelPositions()
{
    graphBuilder().ResetGraphItemPositions();
}

// Takes the smoothing method and span from the builder's record, not the context's. A method of 0
// or below means no curve, and the result is false.
bool AddSmootherCurve(std::span<const double> x, std::span<const double> y)
{
    orvan::PaneGraphBuilder& g = graphBuilder();
    const records::PaneGraphRecord* pane = g.record();
    if (!pane || pane->smoothingMethod <= 0)
        return false;
    // Without memory for the smoother's work the graph is kept without its curve.
    try {
        return orvan::AddSmoothCurve(g, x, y, pane->smoothingMethod, pane->smoothingSpan,
                                     orvan::SmoothingWindow::CoveredRoundedUp);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// A null view is allowed and passes a null window to the builder.
void FinishGraphPane(records::PaneView* view, int slot)
{
    graphBuilder().FinishGraph(view ? view->paneWindow() : nullptr, slot);
}

} // namespace modframework
