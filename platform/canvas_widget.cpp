/*
 * Keeps a window's drawing in an image and copies from it on paint. Invalidating and resizing mark
 * the image stale, and the next paint event or drawing context rebuilds it through paintCanvas.
 * What a drawing context adds lasts until that rebuild.
 */
#include "platform/canvas_widget.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/canvas_painter.h"
#include "platform/window_metrics.h"

namespace platform {
namespace {

// Shows the window's picture again once drawing outside a paint event is done.
class WindowContext : public PainterCanvas {
public:
    WindowContext(CanvasWidget& window, QImage& picture, const DeviceCaps& caps)
        : PainterCanvas(picture, caps, true), window_(window)
    {
    }
    ~WindowContext() override
    {
        // The base destructor runs after this body, so the drawing is ended here to come before
        // the repaint request.
        end();
        window_.update();
    }

private:
    CanvasWidget& window_;
};

} // namespace

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent)
{
    // The picture covers every pixel, so Qt need not clear the window first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

namespace {
void (*windowGone)(CanvasWidget*) = nullptr;
}

void setWindowGoneHandler(void (*handler)(CanvasWidget* window))
{
    windowGone = handler;
}

CanvasWidget::~CanvasWidget()
{
    if (windowGone)
        windowGone(this);
}

void CanvasWidget::invalidate()
{
    stale_ = true;
    update();
}

DeviceCaps CanvasWidget::deviceCaps() const
{
    return DeviceCaps::forSize(width(), height(), logicalDpiX(), logicalDpiY());
}

void CanvasWidget::paintCanvas(Canvas& canvas)
{
    canvas.fillRect({0, 0, width(), height()}, Brush::solid(kWhite));
}

void CanvasWidget::redrawIfNeeded()
{
    if (!stale_ && picture_.size() == size())
        return;
    // A width of 0 still gives one pixel, since an empty QImage is null and cannot be painted on.
    picture_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    picture_.fill(Qt::white);
    // Cleared before paintCanvas runs, so that an invalidate() made while drawing is kept for the
    // next paint event.
    stale_ = false;
    PainterCanvas canvas(picture_, deviceCaps(), true);
    paintCanvas(canvas);
}

std::unique_ptr<Canvas> CanvasWidget::drawingContext()
{
    redrawIfNeeded();
    return std::make_unique<WindowContext>(*this, picture_, deviceCaps());
}

void CanvasWidget::paintEvent(QPaintEvent* event)
{
    redrawIfNeeded();
    QPainter painter(this);
    painter.drawImage(event->rect(), picture_, event->rect());
}

void CanvasWidget::resizeEvent(QResizeEvent* event)
{
    // The size test alone would miss a window that goes from 100 to 200 pixels and back before it
    // is painted.
    stale_ = true;
    QWidget::resizeEvent(event);
}

} // namespace platform
