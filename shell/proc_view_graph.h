#pragma once

// A graph pane of an analysis window: it draws the graph of its row's item through the graphics
// engine, scaled to the pane, builds the graph first when the item is out of date, shows the
// pane's interpretation when clicked, enlarges on a double click and, while enlarged, hands
// the mouse to the engine for locating rows and moving plot elements.

#include <array>
#include <cstdint>

#include "platform/canvas_widget.h"
#include "platform/command_target.h"
#include "platform/document_view.h"
#include "records/export.h"
#include "records/pane_view.h"
#include "records/program_commands.h"
#include "shell/pane_drag.h"

namespace records {
struct PaneGraphRecord;
}

namespace orvan {

class AnalysisRecord;
class CProcFrame;
struct StylePane;

class ORVAN_EXPORT CProcViewg : public platform::CanvasWidget, public platform::View, public records::PaneView {
public:
    CProcViewg();
    ~CProcViewg() override;

    QWidget* widget() override { return this; }
    void setPaneText(const std::string&) override {}
    platform::Window* paneWindow() override { return nullptr; }
    void invalidatePane() override { invalidate(); }

    // Draws the pane as its paint does, onto any canvas the pane's size.
    void drawPane(platform::Canvas& canvas);
    // The data row the last press in the enlarged pane located, from 1; 0 none.
    static int pointerLocatedRow();

    bool onCmdMsg(int id, platform::CommandUi* ui) override;

    // Where the pane stands; null members when it is no pane of a live window.
    struct Place {
        CProcFrame* frame = nullptr;
        AnalysisRecord* record = nullptr;
        int row = -1;
        int item = 0;
        records::PaneGraphRecord* graph = nullptr;
    };
    Place place();
    // The pane as the style commands work on it; no graph when the pane has none.
    StylePane stylePane();

    // The mouse as the window hands it on, in pane coordinates. A press that neither gives the
    // engine the mouse nor locates a row arms a drag of the pane.
    void buttonPressed(int x, int y);
    void pointerMoved(int x, int y);
    void buttonReleased(int x, int y);
    void toggleEnlarged();

protected:
    void paintCanvas(platform::Canvas& canvas) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void applyDrag(records::PaneGraphRecord& graph, int result, const std::array<double, 4>& block);

    PaneDrag drag_;
};

}  // namespace orvan
