#pragma once

// Editing the graph of the Pinboard's enlarged cell: the floating drawing palette, the mouse
// (moving texts and the plot, drawing shapes, placing a text), and Format and Hide of the element
// the user marked, each with the one-step undo of the Pinboard.

#include <QPointer>
#include <QToolBar>

#include <array>
#include <cstdint>
#include <optional>

#include "graphics/lumira_tools.h"
#include "records/export.h"

class QAction;

namespace platform {
class CommandUi;
}

namespace orvan {

class CVxgalFrame;
class CGalleryView;

namespace pinboard_tools {
inline constexpr int kFirstTool = 836; // 836 to 841 select tools 0 to 5
inline constexpr int kToolCount = 6;
inline constexpr int kTextTool = 5;
inline constexpr int kNoTool = -1;
} // namespace pinboard_tools

class ORVAN_EXPORT PinboardEditing {
public:
    explicit PinboardEditing(CVxgalFrame& frame);
    ~PinboardEditing();
    PinboardEditing(const PinboardEditing&) = delete;
    PinboardEditing& operator=(const PinboardEditing&) = delete;

    // ---- the palette
    void ShowPalette();
    // keep nonzero hides the palette, 0 destroys it; either way no tool stays chosen.
    void HidePalette(int keep);
    QToolBar* palette() const { return palette_; }
    int selectedTool() const { return tool_; }
    // The palette's commands and their radio state; false for any other command.
    bool frameCommand(int id, platform::CommandUi* ui);

    // ---- the mouse in a cell: only the enlarged cell takes it
    void buttonDown(CGalleryView& view, int x, int y);
    void pointerMoved(CGalleryView& view, int x, int y);
    void buttonUp(CGalleryView& view, int x, int y);
    void AddTextAt(CGalleryView& view, int x, int y);

    // ---- the context menu's palette, Format and Hide; false for any other command
    bool cellCommand(CGalleryView& view, int id, platform::CommandUi* ui);
    void OnFormatElement(CGalleryView& view);
    void OnHideElement(CGalleryView& view);

    // Each shows its dialog for the marked element of the cell's first graph (the hide flag
    // empties a text without one); 1 after a change, 0 when cancelled or nothing fits.
    int EditPointStyle(CGalleryView& view);
    int EditLineStyle(CGalleryView& view);
    int EditFillStyle(CGalleryView& view);
    int EditFrameStyle(CGalleryView& view);
    int EditAxisLabels(CGalleryView& view, int hide);
    int EditText(CGalleryView& view, int hide);

    // Undo of a graph edit that the model does not keep itself: the grid, or the element's look.
    void undoGraphEdit(int kind);

private:
    struct Element {
        lumira::ElementAttributes attributes{};
        lumira::ElementTextBuffer text{};
        lumira::AxisDoubles axis{};
        lumira::MarkCopy mark{};
    };
    Element read(int graph) const;
    // Point, line and fill styles: the element's attributes through the chooser, kept when chosen.
    using StyleChooser = std::optional<lumira::ElementAttributes> (*)(const lumira::ElementAttributes&);
    int editElementStyle(CGalleryView& view, StyleChooser choose, bool repaint);
    void createPalette();
    void selectTool(int tool);
    void changed(CGalleryView& view);
    bool enlargedIn(const CGalleryView& view) const;
    int editableGraph(const CGalleryView& view) const;

    CVxgalFrame& frame_;
    QPointer<QToolBar> palette_;
    std::array<QAction*, pinboard_tools::kToolCount> toolActions_{};
    int tool_ = pinboard_tools::kNoTool;
    // What Undo gives back: the graph and its element as they were, and the grid type.
    int editGraph_ = 0;
    Element saved_;
    std::int32_t savedGrid_ = 0;
};

} // namespace orvan
