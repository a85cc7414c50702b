#pragma once

// What the dispatchers need of an analysis window: the window layer's frame implements this
// for its splitters of text and graph panes, and its pane views are records::PaneView. The
// frame of a slot is filed in the framework's table of frames when its first pane is created.

#include "platform/plugin_library.h"
#include "records/export.h"
#include "records/pane_view.h"

namespace orvan {

class AnalysisModule;

// Where a graph pane is being painted: the pane's window, or a page of a print preview.
class ORVAN_EXPORT GraphDevice {
public:
    virtual ~GraphDevice();

    // Draws the graph at that scale of the pane's size; graph number -1 paints the pane's
    // background and the engine's "No graph to show." instead. Spinning: the graph is being
    // turned by the spin timer.
    virtual void redraw(int graphNumber, double scale, int spinning) = 0;
    // A print preview is showing the pane as a page.
    virtual bool previewing() const { return false; }
};

class ORVAN_EXPORT AnalysisWindow : public records::AnalysisFrame {
public:
    ~AnalysisWindow() override;

    virtual int slot() const = 0;
    virtual bool isMinimised() const = 0;
    // The analysis module serving the window; not loaded for a built-in analysis.
    virtual const AnalysisModule& module() const = 0;

    // The view's row in the text splitter or in the graph splitter; -1 when it is no pane there.
    virtual int textRowOf(const records::PaneView& view) const = 0;
    virtual int graphRowOf(const records::PaneView& view) const = 0;
    // The graph pane of a row, null when the splitter has no such row.
    virtual records::PaneView* graphPane(int row) = 0;
    // The text pane of a row, null when the splitter has no such row (or the window keeps none).
    virtual records::PaneView* textPaneView(int /*row*/) { return nullptr; }

    // The graph row that fills the window, -1 when none.
    virtual int enlargedGraphRow() const = 0;
    // Current heights, in pixels, of a graph row and of the outer splitter's row.
    virtual int graphRowHeight(int row) const = 0;
    virtual int outerRowHeight() const = 0;
    // The enlarged graph is spinning horizontally or vertically.
    virtual bool isSpinning() const = 0;

    // Every pane takes up the record's changes: text panes dispatch their items at once, graph
    // panes are repainted.
    virtual void updatePanes() = 0;
    // Hands a previewed graph pane to the window's page printer, as page `pageCode`.
    virtual void printPanes(GraphDevice& device, int pageCode, int firstPage) = 0;
    // Closes the analysis: the window first, then its record. Nothing of either may be used
    // afterwards.
    virtual void closeAnalysis() = 0;

    // Takes over the module a launch loaded and announced; the window lets it go when it
    // closes. The default hands it to the holder module() names.
    virtual void adoptModule(platform::PluginLibrary library);
    // Lays the graph panes out anew after a launch placed items in them (relayout 1).
    virtual void ArrangePanes(int /*relayout*/) {}
};

// The window of the slot, or null.
ORVAN_EXPORT AnalysisWindow* analysisWindow(int slot);

}  // namespace orvan
