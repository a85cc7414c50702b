#pragma once

// Fonts of the program's windows, and the default printer as an information context: a canvas
// that measures text and tells the printable page's size in printer dots but draws nothing.

#include <QFont>

#include <memory>

#include "platform/canvas.h"
#include "records/export.h"

namespace platform {

// The screen font that stands for a font description (height in screen pixels).
ORVAN_EXPORT QFont screenFont(const Font& font);

// The default printer's information context; null when the system has no default printer.
ORVAN_EXPORT std::unique_ptr<Canvas> defaultPrinterInformation();

}  // namespace platform
