#pragma once

// A window split into a fixed number of rows (or columns) of panes. Each row has an ideal and a
// minimum size; laying the splitter out gives every row but the last its ideal size, as far as
// room is left, and the last row the rest. A row whose ideal size is below its minimum is not
// shown at all. A row's ideal size is either a size in pixels, kept in proportion when the
// splitter is resized (a window tiled, cascaded, maximised or restored keeps its split), or an
// even share of the room, worked out anew at every size. The user may drag the bars between the
// rows; the sizes dragged to become the rows' ideal sizes.

#include <QSplitter>

#include <vector>

#include "records/export.h"

namespace platform {

class ORVAN_EXPORT StaticSplitter : public QSplitter {
public:
    // An ideal size that takes all the room left, however large the window.
    static constexpr int kRest = 1 << 20;

    StaticSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~StaticSplitter() override;

    // Appends a pane as the next row with its ideal size; the minimum size is 0.
    void addPane(QWidget* pane, int idealSize);
    int paneCount() const { return count(); }
    // The row of the pane, -1 when it is no pane of this splitter.
    int rowOf(const QWidget* pane) const;
    QWidget* pane(int row) const { return widget(row); }

    // An ideal size in pixels at the splitter's size now.
    void setRowInfo(int row, int idealSize, int minimumSize);
    // An ideal size of (client size - reserve) / shares, at whatever size the splitter has.
    void setRowShare(int row, int shares, int reserve);
    // The ideal size at the splitter's size now.
    int idealSize(int row) const;
    int minimumSize(int row) const;
    // The size the row has now.
    int currentSize(int row) const;
    // Height of a splitter of rows, width of one of columns.
    int clientSize() const;

    // Places the rows as their sizes say.
    void recalcLayout();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct RowInfo {
        int ideal = 0;
        int minimum = 0;
        int basis = 0;  // the client size the ideal size was given for; 0: none known
        int shares = 0; // nonzero: the row is an even share of the room
        int reserve = 0;
    };
    int idealOf(const RowInfo& info) const;
    void takeDraggedSizes();

    std::vector<RowInfo> rows_;
    bool laying_ = false;
};

}  // namespace platform
