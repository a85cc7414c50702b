#pragma once

// What the analyses see of an analysis window: the pane that an item entry builds and the
// window (frame) that holds the panes. The program's window layer implements both; modules and
// built-in analyses only call through these interfaces and never keep the pointers beyond the
// entry call that handed them over (the frame pointer of Setup and BeginAgain excepted: it
// lives as long as the analysis).

#include <cstdint>
#include <memory>
#include <string>

#include "records/pane_lines.h"

#include "records/export.h"

namespace platform {
class Window;
}

namespace records {

class ORVAN_EXPORT PaneView {
public:
    virtual ~PaneView();

    // A text pane's whole text: lines ended by CR LF.
    virtual void setPaneText(const std::string& text) = 0;
    // The same, the text handed over: a pane that keeps it takes it without a copy (a listing
    // may run to hundreds of megabytes).
    virtual void takePaneText(std::string&& text) { setPaneText(text); }
    // A text made line by line when shown. The lines' code may live in the module that made
    // them: a pane that keeps them lets go of them when it is emptied, before the module goes.
    virtual void takePaneLines(std::shared_ptr<const PaneLines> lines) { takePaneText(lines->text()); }
    // The window a graph pane's graph is handed over for.
    virtual platform::Window* paneWindow() = 0;
    // Erases and repaints the whole pane when it is next painted.
    virtual void invalidatePane() = 0;
};

inline PaneView::~PaneView() = default;

class ORVAN_EXPORT AnalysisFrame {
public:
    virtual ~AnalysisFrame();

    // The feature word of an item (1 to 14), written by the item's graph builder just before the
    // graph is finished; the window's toolbar and graph commands read its bits.
    virtual void setPaneFeatureMask(int item, std::uint32_t mask) = 0;
    virtual std::uint32_t paneFeatureMask(int item) const = 0;
};

inline AnalysisFrame::~AnalysisFrame() = default;

}  // namespace records
