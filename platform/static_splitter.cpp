/*
 * Lays out a row or column of panes from rules kept in rows_, which runs parallel to the
 * QSplitter's own widgets. addPane appends to both, so panes must be added through it:
 * recalcLayout indexes rows_ by widget position without a check. Each resize works the sizes out
 * again through idealOf, and a dragged bar feeds the sizes on screen back into rows_ through
 * takeDraggedSizes.
 */
#include "platform/static_splitter.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The bar between two rows, in pixels.
constexpr int kBarWidth = 4;

}  // namespace

StaticSplitter::StaticSplitter(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent)
{
    setChildrenCollapsible(true);
    setHandleWidth(kBarWidth);
    connect(this, &QSplitter::splitterMoved, this, [this](int, int) { takeDraggedSizes(); });
}

StaticSplitter::~StaticSplitter() = default;

void StaticSplitter::addPane(QWidget* pane, int idealSize)
{
    // Rows may be as small as the layout makes them; a row of size 0 collapses.
    pane->setMinimumSize(1, 1);
    addWidget(pane);
    rows_.push_back({idealSize, 0, clientSize()});
}

int StaticSplitter::rowOf(const QWidget* pane) const
{
    for (int row = 0; row < count(); ++row)
        if (widget(row) == pane)
            return row;
    return -1;
}

void StaticSplitter::setRowInfo(int row, int idealSize, int minimumSize)
{
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    // Assigning the whole record also resets shares to 0, so a row that was an even share becomes
    // a pixel size tied to the present client size.
    rows_[static_cast<std::size_t>(row)] = {idealSize, minimumSize, clientSize()};
}

void StaticSplitter::setRowShare(int row, int shares, int reserve)
{
    if (row < 0 || row >= static_cast<int>(rows_.size()) || shares < 1)
        return;
    rows_[static_cast<std::size_t>(row)] = {0, 0, 0, shares, reserve};
}

int StaticSplitter::idealOf(const RowInfo& info) const
{
    const int client = clientSize();
    if (info.shares > 0)
        return std::max(0, (client - info.reserve) / info.shares);
    // A size given at another size of the splitter keeps its part of it; sizes given while the
    // splitter had no size stand as given.
    if (info.ideal >= kRest || info.basis <= 0 || client <= 0 || client == info.basis)
        return info.ideal;
    // Scaled from the stored size and not from the last result, so rounding does not build up over
    // many resizes: 100 given at 400 becomes 150 at 600.
    return static_cast<int>(std::lround(static_cast<double>(info.ideal) * client / info.basis));
}

int StaticSplitter::idealSize(int row) const
{
    return row >= 0 && row < static_cast<int>(rows_.size()) ? idealOf(rows_[static_cast<std::size_t>(row)]) : 0;
}

int StaticSplitter::minimumSize(int row) const
{
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(row)].minimum : 0;
}

int StaticSplitter::currentSize(int row) const
{
    const QList<int> now = sizes();
    return row >= 0 && row < now.size() ? now[row] : 0;
}

int StaticSplitter::clientSize() const
{
    const QRect client = contentsRect();
    return orientation() == Qt::Vertical ? client.height() : client.width();
}

// Rows take their sizes in order and the last gets what is left, its own ideal size unread. With a
// client size of 308, three rows and 4-pixel bars, room starts at 300; ideals of 100 and 250 with
// minimum 0 yield 100, 200 and 0.
void StaticSplitter::recalcLayout()
{
    const int n = count();
    if (n == 0)
        return;
    int room = std::max(0, clientSize() - (n - 1) * handleWidth());
    QList<int> placed(n, 0);
    for (int row = 0; row < n - 1; ++row) {
        const RowInfo& info = rows_[static_cast<std::size_t>(row)];
        const int ideal = idealOf(info);
        const int wanted = ideal < info.minimum ? 0 : std::max(0, ideal);
        placed[row] = std::min(wanted, room);
        room -= placed[row];
    }
    placed[n - 1] = room;
    laying_ = true;
    setSizes(placed);
    laying_ = false;
}

void StaticSplitter::resizeEvent(QResizeEvent* event)
{
    QSplitter::resizeEvent(event);
    recalcLayout();
}

void StaticSplitter::takeDraggedSizes()
{
    // Ignores moves signalled while recalcLayout places the rows, which would otherwise turn
    // shares and kRest into fixed sizes.
    if (laying_)
        return;
    const QList<int> now = sizes();
    const int client = clientSize();
    for (int row = 0; row < now.size() && row < static_cast<int>(rows_.size()); ++row) {
        RowInfo& info = rows_[static_cast<std::size_t>(row)];
        // Drops a row's share: after a drag its size scales in proportion instead.
        info = {now[row], info.minimum, client};
    }
}

}  // namespace platform
