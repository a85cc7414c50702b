/*
 * Draws a long text straight from a shared line source, asking it only for the rows that fit the
 * viewport. The scroll bars hold the position: the vertical value is the index of the first row
 * drawn, the horizontal value a pixel offset. Both ranges are derived from the text, the font and
 * the viewport size, so they are recomputed when new lines are set and when the view is resized.
 * Mouse, menu and focus events go to the optional handlers given at construction.
 */
#include "shell/listing_pane.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "platform/mdi_frames.h"

namespace orvan {
namespace {

// The blank edge around the text, as the edit control leaves it.
constexpr int kMargin = 4;

}  // namespace

ListingLinesView::ListingLinesView(QWidget* parent, Handlers handlers)
    : QAbstractScrollArea(parent), handlers_(std::move(handlers))
{
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

ListingLinesView::~ListingLinesView() = default;

void ListingLinesView::setLines(std::shared_ptr<const records::PaneLines> lines)
{
    // A null pointer is accepted and empties the view, with both ranges falling to zero. The
    // scroll position is kept as far as the new ranges allow; going back to the top takes a
    // separate scrollToStart call.
    lines_ = std::move(lines);
    updateScrollRanges();
    viewport()->update();
}

void ListingLinesView::scrollToStart()
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

int ListingLinesView::firstShownLine() const
{
    return verticalScrollBar()->value();
}

int ListingLinesView::lineHeight() const
{
    const QFontMetrics metrics(font());
    return std::max(1, metrics.lineSpacing());
}

// The vertical bar counts lines, the horizontal one pixels.
void ListingLinesView::updateScrollRanges()
{
    const QFontMetrics metrics(font());
    const std::size_t count = lines_ ? lines_->lineCount() : 0;
    // Whole rows below the top margin: a viewport 404 pixels high with 16-pixel lines shows 25, so
    // 1000 lines give a range of 0 to 975, and at 975 the last line just fits.
    const int shown = std::max(1, (viewport()->height() - kMargin) / lineHeight());
    const auto lines = static_cast<int>(std::min<std::size_t>(count, std::numeric_limits<int>::max()));
    verticalScrollBar()->setRange(0, std::max(0, lines - shown));
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(shown);
    const std::size_t longest = lines_ ? lines_->longestLine() : 0;
    // Capped at half the int range so that the subtractions here and in paintEvent cannot
    // overflow.
    const auto width = static_cast<int>(std::min<std::size_t>(
        longest * static_cast<std::size_t>(std::max(1, metrics.horizontalAdvance(QLatin1Char('X')))) + 2 * kMargin,
        std::numeric_limits<int>::max() / 2));
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setSingleStep(std::max(1, metrics.horizontalAdvance(QLatin1Char('X'))));
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
}

void ListingLinesView::paintEvent(QPaintEvent* /*event*/)
{
    if (!lines_)
        return;
    QPainter painter(viewport());
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const int height = lineHeight();
    const std::size_t first = static_cast<std::size_t>(std::max(0, verticalScrollBar()->value()));
    // The division drops a row cut off at the bottom edge; the extra rows cover it, and the bound
    // below stops at the end of the text.
    const std::size_t shown = static_cast<std::size_t>(viewport()->height() / height + 2);
    const std::size_t last = std::min(lines_->lineCount(), first + shown);
    const int x = kMargin - horizontalScrollBar()->value();
    std::string line;
    // Rows are placed relative to the first one shown, so pixel coordinates stay small however far
    // down the text is scrolled.
    for (std::size_t k = first; k < last; ++k) {
        line.clear();
        lines_->appendLine(k, line);
        if (!line.empty())
            painter.drawText(x, kMargin + static_cast<int>(k - first) * height + metrics.ascent(),
                             platform::toQString(line));
    }
}

void ListingLinesView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRanges();
}

// Home and End go to the first and last line, as in the edit control.
void ListingLinesView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Home || event->key() == Qt::Key_End) {
        const bool end = event->key() == Qt::Key_End;
        // The maximum puts the last full page in view, not the last line at the top.
        verticalScrollBar()->setValue(end ? verticalScrollBar()->maximum() : 0);
        horizontalScrollBar()->setValue(0);
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void ListingLinesView::mousePressEvent(QMouseEvent* event)
{
    // When the handler returns false, the press ends here: the listing takes no focus and the
    // parent does not receive the event.
    if (event->button() == Qt::LeftButton && handlers_.press && !handlers_.press()) {
        event->accept();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    QAbstractScrollArea::mousePressEvent(event);
}

void ListingLinesView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !handlers_.doubleClick) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    handlers_.doubleClick();
}

void ListingLinesView::contextMenuEvent(QContextMenuEvent* event)
{
    if (handlers_.contextMenu)
        handlers_.contextMenu(event->globalPos());
    // Accepted even without a handler, so that the parent widget does not get the menu request as
    // well.
    event->accept();
}

void ListingLinesView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    if (handlers_.focusIn)
        handlers_.focusIn();
}

void ListingLinesView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    if (handlers_.focusOut)
        handlers_.focusOut();
}

}  // namespace orvan
