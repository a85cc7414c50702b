#pragma once

// The pointer shape while something is dragged or a long operation runs. Shows nest: each show
// is undone by one restore.

#include "records/export.h"

namespace platform {

enum class CursorShape {
    Move,                     // four-headed arrow
    ResizeTopLeftBottomRight,  // diagonal from top left to bottom right
    ResizeTopRightBottomLeft,
    ResizeHorizontal,
    ResizeVertical,
    Wait,                     // hourglass of long operations
};

ORVAN_EXPORT void showOverrideCursor(CursorShape shape);
ORVAN_EXPORT void restoreOverrideCursor();

// The wait cursor for as long as it lives, taken back on every way out.
class WaitCursor {
public:
    WaitCursor() { showOverrideCursor(CursorShape::Wait); }
    ~WaitCursor() { restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace platform
