#pragma once

// A window paints into an image of its whole size that the toolkit keeps for it (on X, a segment
// shared with the server, or the program's own memory when no segment can be had). When there is
// no room for that image the toolkit leaves it empty and goes on: every paint of the window then
// fails without a word, and the user sees a black window that never draws. Such a window ends the
// process for lack of memory instead.

#include "records/export.h"

namespace platform {

// Called once by a program that shows windows, after its application object. After each
// exposure or update of a window, the images of the shown windows are looked at; an image that
// could not be made ends the process for lack of memory (the message and status given to
// endOnMemoryExhaustion).
ORVAN_EXPORT void endWhenAWindowCannotPaint();

} // namespace platform
