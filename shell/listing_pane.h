#pragma once

// What a text pane shows of a text made line by line: only the lines in view are written, as
// they are scrolled to, so that a listing of millions of lines shows at once. The pane that
// holds it handles the presses, the menu and the focus as for its own text.

#include <QAbstractScrollArea>

#include <functional>
#include <memory>

#include "records/export.h"
#include "records/pane_lines.h"

namespace orvan {

class ORVAN_EXPORT ListingLinesView : public QAbstractScrollArea {
public:
    // What the pane does with the events the listing receives; each may be empty.
    struct Handlers {
        std::function<bool()> press;  // false: the press is ignored
        std::function<void()> doubleClick;
        std::function<void(const QPoint&)> contextMenu;
        std::function<void()> focusIn;
        std::function<void()> focusOut;
    };

    explicit ListingLinesView(QWidget* parent, Handlers handlers);
    ~ListingLinesView() override;

    void setLines(std::shared_ptr<const records::PaneLines> lines);
    const std::shared_ptr<const records::PaneLines>& lines() const { return lines_; }
    void scrollToStart();
    // The first line in view, from 0.
    int firstShownLine() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int lineHeight() const;
    void updateScrollRanges();

    Handlers handlers_;
    std::shared_ptr<const records::PaneLines> lines_;
};

}  // namespace orvan
