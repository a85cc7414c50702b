#pragma once

// The state the interpretive-text library keeps for the whole run: its resource module, its
// number settings, the page width, the analysis and pane asked about last, the text the
// Commentator window shows, the program's objects from SetAdvApp and the Commentator font.
// One instance, made at the first use (after the program has set up its settings).

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "records/export.h"
#include "records/logical_font.h"

namespace platform {
class Canvas;
class ResourceModule;
}  // namespace platform
namespace records {
class CProcDoc;
class COrvanDoc;
}  // namespace records

namespace notarin {

class CommentatorFrame;
class CommentatorView;
class CommentatorDocument;

inline constexpr int kStartingPageWidth = 80;
inline constexpr int kApplicationNameLength = 47;

struct LibraryState {
    const platform::ResourceModule* resources = nullptr;  // HOLTRIM; null when it cannot be loaded
    std::string applicationName;
    char decimal = '.';
    int leadingZero = 1;
    int pageWidth = kStartingPageWidth;
    // A printer to set the page width from when it is first asked for, with the side margins
    // (inches) of the time it was given.
    std::function<std::unique_ptr<platform::Canvas>()> pendingPrinter;
    std::pair<double, double> pendingMargins;
    records::CProcDoc* currentAnalysis = nullptr;
    int currentSection = 0;
    std::string windowText;  // what Interpret last put into the Commentator view
    records::COrvanDoc* casebook = nullptr;
    CommentatorFrame* frame = nullptr;
    CommentatorView* view = nullptr;
    CommentatorDocument* document = nullptr;
    records::LogicalFont font;
};

ORVAN_EXPORT LibraryState& libraryState();

// Runs the library's exit and start-up again: settings and HOLTRIM are read afresh and
// everything else starts over. For tests.
ORVAN_EXPORT void restartLibrary();

}  // namespace notarin
