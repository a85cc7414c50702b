#pragma once

// Word wrapping of a Commentator text: lines ended by CR LF stay as they are unless they are
// longer than the width, which are broken at their last blank before it.

#include <string>
#include <string_view>

#include "records/export.h"

namespace notarin {

// No text is wrapped wider than this.
inline constexpr int kMaximumWrapWidth = 70;

// The wrapped copy of text. Width 0 means the page width (GetPageWidth); every width is capped
// at 70. A broken line holds at most width characters; at a break the last blank and the
// blanks after it are dropped; a word longer than the width is cut after width characters.
ORVAN_EXPORT std::string WrapText(std::string_view text, int width);

}  // namespace notarin
