#pragma once

// The Pinboard window: its document, its frame and its cell views. The frame lays out nine cells
// in three columns of three, shows one page of the Pinboard at a time with the page bar above,
// and keeps what the Pinboard holds (pages, items, the pending item, undo) in its model.

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/canvas_widget.h"
#include "platform/dialog.h"
#include "platform/document_view.h"
#include "platform/mdi_frames.h"
#include "records/export.h"
#include "records/program_commands.h"
#include "shell/pinboard_doc.h"
#include "shell/pinboard_model.h"


namespace platform {
class StaticSplitter;
}

namespace orvan {

class CGalleryView;
class PinboardEditing;

// A graph pane's copy to the Pinboard: a fresh copy of the pane's graph becomes the pending item.
// False when there is no Pinboard or, after "The gallery is full.", the engine has no room.
ORVAN_EXPORT bool CopyGraphToPinboard(int slot, std::uint32_t creationTime, int item, int graphNumber);

// The page bar, made from its dialog template: the four page buttons, which send their
// commands to the frame, and the page number (control 306).
class ORVAN_EXPORT CGalleryBar : public platform::Dialog {
public:
    explicit CGalleryBar(std::function<void(int)> command);
    ~CGalleryBar() override;
    // Builds the bar inside the host; false when it could not be made.
    bool Create(QWidget& host);
    void ShowPageNumber(int page);
    QString pageText() const;

protected:
    bool onInitDialog() override;
    void onOK() override {}
    void onCancel() override {}
    void onCommand(int id, platform::Notification code) override;

private:
    std::function<void(int)> command_;
};

class ORVAN_EXPORT CVxgalFrame : public platform::MdiChildFrame {
public:
    CVxgalFrame();
    ~CVxgalFrame() override;

    PinboardModel& model() { return model_; }
    const PinboardPending& pending() const { return model_.pending(); }

    // What the panes of the analyses, the Casebook and the Commentator hand to the Pinboard.
    void SetPendingText(int slot, std::uint32_t creationTime, int item, int firstLine, int lastLine, std::string text);
    void SetPendingGraph(int slot, std::uint32_t creationTime, int item, int graphNumber);
    // Copy to Pinboard: the pending copy is pasted into the first free cell from the page shown
    // on (a new page when none is free), that page is shown and the Pinboard comes forward.
    void PlacePendingInFreeCell();
    void UpdateLinkedGraphs(int slot, std::uint32_t creationTime, int item, int graphNumber);
    void UpdateLinkedText(int slot, std::uint32_t creationTime, int item, const std::string& text);
    int HasLinkedItem(int slot, std::uint32_t creationTime, int item) const;

    int GetPageCount() const { return model_.GetPageCount(); }
    void ShowPage(int page) { model_.ShowPage(page); }
    void StorePageLayout(PinboardPage& page);
    void ApplyPageLayout(const PinboardPage& page);
    CGalleryView* cellView(int cell) const { return cells_[static_cast<std::size_t>(cell)]; }
    CGalleryBar* pageBar() const { return bar_.get(); }
    // The current width of the cell's column and height of its row, in pixels.
    int cellWidth(int cell) const;
    int cellHeight(int cell) const;

    // Double click on a cell: enlarge it to the whole page, or give the page back its layout.
    void ToggleEnlarged(int cell);
    // The layout dialog for the current page; Cancel changes nothing.
    void OnLayout();
    // The cell's editing commands (the context menu's).
    bool cellCommand(int cell, int id, platform::CommandUi* ui);
    // Repaints every cell.
    void repaintCells();
    // The cell the user works in takes the commands.
    void cellChosen(CGalleryView& view);

    // The palette and the editing of the enlarged cell's graph.
    PinboardEditing& editing() { return *editing_; }
    void ShowPalette();
    void HidePalette(int keep);

    // Hidden, whatever was asked: the Casebook view shows the window minimised.
    void activateFrame(platform::ShowState state) override;
    bool onCmdMsg(int id, platform::CommandUi* ui) override;

protected:
    bool onCreateFrame() override;
    void onSizeChanged() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createPanes();
    void markModified();

    PinboardModel model_;
    std::unique_ptr<CGalleryBar> bar_;
    platform::StaticSplitter* outer_ = nullptr;
    std::array<platform::StaticSplitter*, 3> columns_{};
    std::array<CGalleryView*, kPinboardCells> cells_{};
    bool creating_ = true;
    std::unique_ptr<PinboardEditing> editing_;
};

// One cell of the Pinboard: draws the current page's items of its cell.
class ORVAN_EXPORT CGalleryView : public platform::CanvasWidget, public platform::View {
public:
    CGalleryView();
    QWidget* widget() override { return this; }
    int cell() const { return cell_; }
    void setCell(int cell) { cell_ = cell; }
    bool onCmdMsg(int id, platform::CommandUi* ui) override;
    // The context menu's enabled items.
    void contextMenuState(platform::CommandUi& ui);

    // The font height at which a text of that many lines, its longest of that many
    // characters, fits the cell: the stored height, made smaller until it fits, down to 1.
    static int fittedHeight(int storedHeight, int longest, int lines, int width, int height,
                            const std::function<std::pair<int, int>(int)>& measure);

protected:
    void paintCanvas(platform::Canvas& canvas) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Pointer editing of the enlarged cell, and the outlines drawn over its picture meanwhile.
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CVxgalFrame* pinboard() const;
    void drawText(platform::Canvas& canvas, const std::string& text);
    int cell_ = 0;
};

} // namespace orvan
