#pragma once

#include "records/export.h"

namespace platform {

// The vertical resolution of the screen in pixels (the primary screen; 768 without one).
ORVAN_EXPORT int screenHeightPixels();

}  // namespace platform
