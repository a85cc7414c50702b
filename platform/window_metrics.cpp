/*
 * Forwards window queries and drawing requests to CanvasWidget, so that callers can work from the
 * header, where that class is only declared.
 */
#include "platform/window_metrics.h"

#include "platform/canvas_widget.h"

namespace platform {

Size windowSize(const CanvasWidget& window)
{
    const QSize size = window.frameGeometry().size();
    return {size.width(), size.height()};
}

Size clientSize(const CanvasWidget& window)
{
    return {window.width(), window.height()};
}

DeviceCaps windowDeviceCaps(const CanvasWidget& window)
{
    return window.deviceCaps();
}

std::unique_ptr<Canvas> windowDrawingContext(CanvasWidget& window)
{
    return window.drawingContext();
}

void invalidateWindow(CanvasWidget& window)
{
    window.invalidate();
}

void updateWindow(CanvasWidget& window)
{
    window.update();
}

QObject* windowObject(CanvasWidget& window)
{
    // Converting to the base class needs the full definition of CanvasWidget, which the include
    // above supplies.
    return &window;
}

} // namespace platform
