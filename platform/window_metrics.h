#pragma once

// What drawing code outside the platform library needs to know of a window it draws into.

#include <memory>

#include "platform/canvas.h"

class QObject;

namespace platform {

class CanvasWidget;

// The window's outer rectangle (its frame included) and its client area, in pixels.
ORVAN_EXPORT Size windowSize(const CanvasWidget& window);
ORVAN_EXPORT Size clientSize(const CanvasWidget& window);
ORVAN_EXPORT DeviceCaps windowDeviceCaps(const CanvasWidget& window);
// A canvas on the window's picture; the window shows what was drawn.
ORVAN_EXPORT std::unique_ptr<Canvas> windowDrawingContext(CanvasWidget& window);
// The picture is drawn anew (invalidate) or only shown again (update) at the next paint.
ORVAN_EXPORT void invalidateWindow(CanvasWidget& window);
ORVAN_EXPORT void updateWindow(CanvasWidget& window);
// The window as an object, for code that must hear when the window goes.
ORVAN_EXPORT QObject* windowObject(CanvasWidget& window);

} // namespace platform
