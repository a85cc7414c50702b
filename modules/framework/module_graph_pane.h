#pragma once

// The modules' graph-pane layer: a module builds a graph pane on the pane's graph record
// between BeginGraphPane and FinishGraphPane, scaling and laying out the axes, adding texts and
// points, and the graph is handed to the graphics engine. The building is the analysis kit's
// graph builder, which the main program's graph panes use as well; the module reaches it with
// its own context (its resource module's messages, the data sheet's and the engine's exports).
// One graph is built at a time, on the user-interface thread.

#include <span>
#include <string>
#include <string_view>

#include "kit/graph_builder.h"
#include "records/pane_graph_record.h"

namespace records {
class PaneView;
struct PaneGraphRecord;
} // namespace records

namespace modframework {

// The module's one graph builder, its context's.
orvan::PaneGraphBuilder& graphBuilder();

// The pane record the next BeginGraphPane builds on (the item and options entries set it).
void SetCurrentGraphRecord(records::PaneGraphRecord* record);

// Starts the graph of the current pane record: the previous graph is released, a new number
// comes from the Casebook's counter, the settings are exchanged with the engine and the stored
// texts come back. keep: the axes keep their scaling; kind goes to the engine with the graph.
// The graph number, or 0 (no current record or Casebook, or no memory after message 1001).
int BeginGraphPane(int keep, int kind);
void ResetGraphRecord(int keep);
void PullGraphSettings();
void PushGraphSettings();
int AllocGraphBlocks(int fromCounts);
// The current pane record lets go of the texts its last graph kept (moved and added texts,
// labels), so that the next graph starts without them.
void FreeGraphElementBlocks();
// Another plot in the current pane: its first `axes` axes scale anew and its kept texts go.
void StartGraphAfresh(int axes = records::kPaneAxisCount);
int ReloadGraphElements();

// Axes 1 to 4: x, y, z and the fourth.
void SetAxisScale(int axis, double min, double max, char typeLetter);
int SetAxisTicks(int axis, double from, double to, double step, int niceLabels, int logarithmic);
void SetAxisTickCounts(int axis, int majorIntervals, int minorDivisions, int placement);
void SetGridLineCounts();
int ComputeNiceScale(double min, double max, double& low, double& high, double& factor);
int MinorTickCount(double step);
void AddGraphAxis(int axisKind, int withTitle, int labels);

// The title strings that AddGraphTitles and AddGraphAxis place; emptied by ResetGraphRecord.
void SetGraphTitles(std::string_view line1, std::string_view line2, std::string_view xTitle, std::string_view yTitle,
                    std::string_view zTitle = {});
void AddGraphText(std::string_view text, int kind, double x, double y, double z);
void AddStyledGraphText(std::string_view text, double x, double y, double z, int style1, int style2, int style3,
                        int angle, int style5);
void AddGraphTitles();
// Line 1 to 64, at most 80 characters kept; any other line number is ignored.
void SetGraphTitleLine(std::string_view text, int line);

// A movable label of the graph being built: added (a text is needed) or, when it is there
// already, given the new text (replaceText) and the new place and fifth style (movePosition).
// The styles are the size, colour, font style, angle and reference position of a styled text.
void SetGraphLabel(std::string_view text, int label, double x, double y, double z, int style1, int style2, int style3,
                   int style4, int style5, int movePosition, int replaceText);
// Every label of the graph being built goes back to the place that shows it unplaced.
void ResetLabelPositions();

// The current pane record's smoother (its kind and span) drawn through the points as one more
// series: the kit's smoothers, with the modules' window (the covered points rounded up). false,
// and the graph kept without the curve, when there is no smoother, too few points or no memory
// for its work.
bool AddSmootherCurve(std::span<const double> x, std::span<const double> y);

// Ends the graph and hands it to the engine for the pane's window.
void FinishGraphPane(records::PaneView* view, int slot);

} // namespace modframework
