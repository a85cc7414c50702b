#pragma once

// The text panes of an analysis window. CProcViewt is an edit view of the pane's text in the
// text-pane font: the user can select, copy and even edit it until the pane is built again.
// CProcViewt2 is the read-only kind that draws the item's lines kept in the analysis record.
// Both show their pane's interpretation when clicked, enlarge on a double click, offer the
// pane's context menu and copy their lines to the Pinboard.

#include <QAbstractScrollArea>

#include <memory>
#include <string>
#include <vector>

#include "platform/command_target.h"
#include "platform/document_view.h"
#include "platform/edit_view.h"
#include "records/export.h"
#include "records/program_commands.h"
#include "shell/listing_pane.h"
#include "shell/pane_drag.h"
#include "shell/proc_frame.h"

namespace orvan {

class AnalysisRecord;

// Where a text pane stands: its frame, the frame's record, its row and the row's item (0 empty).
struct TextPanePlace {
    CProcFrame* frame = nullptr;
    AnalysisRecord* record = nullptr;
    int row = -1;
    int item = 0;

    bool found() const { return frame && record && row >= 0; }
};

// The behaviour both text panes share.
class ORVAN_EXPORT TextPaneView : public TextPane {
public:
    TextPaneView();
    ~TextPaneView() override;

    TextPanePlace place();

    void OnRebuildPane() override;
    // The pane was pressed: the interpretive-text window shows the item's interpretation. False
    // when the row shows no item of the analysis (the press is then ignored).
    bool interpretClick();
    // The double click: enlarged, or back to the layout before. An edit control also loses its
    // selection and goes back to its first line; the drawn pane keeps its scroll position.
    void toggleEnlarged(bool resetControl = true);
    // Focus received and lost.
    void focusReceived();
    void focusLost();
    // Copy to the Pinboard (32952): the lines of the selected range with their line numbers.
    void OnCopyToPinboard();
    // The commands both panes carry out alike; true when the id is one of them.
    bool sharedCommand(int id, platform::CommandUi* ui);
    // The state the context menu gives an item.
    void contextMenuState(platform::CommandUi& ui);
    void showContextMenu(const QPoint& globalPosition);

protected:
    virtual bool canUndo() const { return false; }
    virtual bool hasSelection() const { return false; }
    virtual void clearSelection() {}
    // Arms the drag of the whole pane as a linked item.
    void armDrag();

    PaneDrag drag_;
};

class ORVAN_EXPORT CProcViewt : public platform::EditView, public TextPaneView {
public:
    CProcViewt();
    ~CProcViewt() override;

    platform::View& paneView() override { return *this; }
    QWidget* paneWidget() override { return this; }
    void setPaneText(const std::string& text) override;
    void takePaneText(std::string&& text) override;
    // A text of more than kListingShown characters is shown line by line as scrolled to, and
    // cannot be selected or edited; a shorter one is written into the edit control.
    void takePaneLines(std::shared_ptr<const records::PaneLines> lines) override;
    std::shared_ptr<const records::PaneLines> paneLines() const override;
    platform::Window* paneWindow() override { return nullptr; }
    void invalidatePane() override;
    void emptyPane() override;
    void scrollToStart() override;
    std::vector<std::string> rangeLines(int* firstLine = nullptr) const override;
    std::string paneText() const override;
    bool hasTextSelection() const override;

    static constexpr std::size_t kListingShown = std::size_t{1} << 20;

    void onUpdate(platform::View* sender, long hint) override;
    bool onCmdMsg(int id, platform::CommandUi* ui) override;

protected:
    bool canUndo() const override { return EditView::canUndo(); }
    bool hasSelection() const override { return EditView::hasSelection(); }
    void clearSelection() override;
    void onContextMenu(const QPoint& globalPosition) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Back to the edit control's own text.
    void dropListing();

    ListingLinesView* listing_ = nullptr;  // a child, shown over the control while it has lines
};

class ORVAN_EXPORT CProcViewt2 : public QAbstractScrollArea, public platform::View, public TextPaneView {
public:
    CProcViewt2();
    ~CProcViewt2() override;

    QWidget* widget() override { return this; }
    platform::View& paneView() override { return *this; }
    QWidget* paneWidget() override { return this; }
    // Keeps the text in the record as the item's lines.
    void setPaneText(const std::string& text) override;
    void takePaneText(std::string&& text) override;
    platform::Window* paneWindow() override { return nullptr; }
    void invalidatePane() override { viewport()->update(); }
    void emptyPane() override;
    void scrollToStart() override;
    std::vector<std::string> rangeLines(int* firstLine = nullptr) const override;
    std::string paneText() const override;

    void onUpdate(platform::View* sender, long hint) override;
    bool onCmdMsg(int id, platform::CommandUi* ui) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The item's lines as the record keeps them; empty when the row shows no text.
    std::vector<std::string> itemLines() const;
    void setScrollSizes(int width, int height, int lineWidth, int lineHeight);
};

}  // namespace orvan
