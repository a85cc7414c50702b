#pragma once

// What drawing code outside the platform library needs to know of a window it draws into.

#include "platform/canvas.h"

namespace platform {

class CanvasWidget;

// The window's outer rectangle (its frame included) and its client area, in pixels.
ORVAN_EXPORT Size windowSize(const CanvasWidget& window);
ORVAN_EXPORT Size clientSize(const CanvasWidget& window);
ORVAN_EXPORT DeviceCaps windowDeviceCaps(const CanvasWidget& window);

}  // namespace platform
