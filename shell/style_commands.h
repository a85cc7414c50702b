#pragma once

// The style commands of a graph pane: each reads the marked element of the pane's graph from
// the graphics engine, shows its dialog, and writes the result into the engine's graph and into
// the pane's graph record, so that the change survives a rebuild and the Casebook file. One
// change can be undone. With nothing marked the commands work on the whole graph.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "graphics/lumira_tools.h"
#include "platform/resource_module.h"
#include "records/export.h"
#include "records/program_commands.h"

namespace records {
struct PaneGraphRecord;
class COrvanDoc;
} // namespace records

namespace orvan {

class AnalysisRecord;
class AnalysisModule;

// The one undo store of the program: kind -1 empty, else the command that made the change.
struct GraphChangeUndo {
    int kind = -1;
    int item = 0;
    int graph = 0;
    lumira::ElementAttributes description{};
    lumira::ElementTextBuffer text{};
    lumira::AxisDoubles axis{};
    lumira::MarkCopy selection{};
    lumira::AxisDoubles opening{}; // the axis scaling at the dialog's opening: from, to, step, flag
};
ORVAN_EXPORT GraphChangeUndo& graphChangeUndo();
ORVAN_EXPORT void clearGraphChangeUndo();

// The pane a command works on.
struct StylePane {
    records::PaneGraphRecord* graph = nullptr;
    AnalysisRecord* record = nullptr;
    int item = 0;
    std::uint32_t featureMask = 0;
    bool enlarged = false;
    // The program's colour table, handed to the engine before a colour is changed.
    const std::array<std::int32_t, 16>* colours = nullptr;
    std::function<void()> repaint;
};

// The marked element as the commands see it: with nothing marked, the whole graph.
struct SelectedElement {
    lumira::ElementAttributes description{};
    lumira::ElementTextBuffer text{};
    lumira::AxisDoubles axis{};
    lumira::MarkCopy selection{};
    int kind() const { return description[0]; }
};
ORVAN_EXPORT SelectedElement readSelectedElement(const StylePane& pane);

// Whether the undo command applies to this pane now.
ORVAN_EXPORT bool undoAvailable(const StylePane& pane);
// Whether the delete command of the menus and keys applies: a marked text of the enlarged pane's
// graph, the legend's entries excepted.
ORVAN_EXPORT bool deleteTextAvailable(const StylePane& pane);

// The pane's context menu: the base popup with the command for the element's kind, the undo
// and, for a turnable graph in the enlarged pane, the reset of the viewpoint.
ORVAN_EXPORT platform::MenuItem styleContextMenu(const platform::MenuItem& base, const StylePane& pane,
                                                 const SelectedElement& element);

// Runs a style command on the pane; false for an id that is none of them.
ORVAN_EXPORT bool runStyleCommand(StylePane& pane, int command);

// The added-text command on the enlarged pane: the text and its font; on OK the next build of
// the pane places the text, and the window's module hears of it.
ORVAN_EXPORT void runAddedText(StylePane& pane, const AnalysisModule* module, int installedModules);

// Size conversion between the engine's units and the dialogs' sizes.
ORVAN_EXPORT int dialogSizeOf(const records::PaneGraphRecord& graph, int engineSize);
ORVAN_EXPORT int engineSizeOf(const records::PaneGraphRecord& graph, int dialogSize);

} // namespace orvan
