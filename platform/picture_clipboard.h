#pragma once

// Pictures on the clipboard: a bitmap as an image, and a Windows metafile with its placeable
// header under the metafile type, which is how other programs take a drawing to scale.

#include <cstdint>
#include <span>

#include "platform/canvas.h"

namespace platform {

class CanvasWidget;

// The MIME type under which a placeable metafile goes on the clipboard.
inline constexpr const char* kMetafileMimeType = "image/x-wmf";

// Copies the window's picture as it stands (not a new drawing) into a bitmap of that size,
// cut off or padded with white, and puts the bitmap on the clipboard in place of what was
// there. False, and the clipboard left alone, when no bitmap of that size can be made.
ORVAN_EXPORT bool putWindowPictureOnClipboard(const CanvasWidget& window, Size size);

// Puts the bytes of a placeable metafile on the clipboard in place of what was there.
ORVAN_EXPORT void putMetafileOnClipboard(std::span<const std::uint8_t> placeableMetafile);

}  // namespace platform
