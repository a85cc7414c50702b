#pragma once

// What becomes of an analysis' menu command chosen while a drag on a graph holds the mouse, when
// the window it was chosen in sends it on to the Casebook view that launches it. The older
// launchers wait for the drag to end in an analysis window, and Row-Wise Statistics and Subset
// Analysis, whose dialogs ask for the mouse at once, in every window.

#include <cstdint>

namespace records {

enum class WhileDragging : std::uint8_t {
    SentOn,                // launched as at any other time
    HeldInAnalysisWindows, // dropped when an analysis window sends it on
    Held,                  // dropped whichever window sends it on
};

} // namespace records
