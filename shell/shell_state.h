#pragma once

// The main program's process-wide state: the application object, the windows that several
// parts of the program reach (each set by the window itself when it is created or first
// updated), the document templates, the installed-modules mask, the two fonts with their one
// text colour, the recent-file list and the graphics engine's colour table.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/resource_module.h"
#include "records/export.h"
#include "records/graph_settings.h"
#include "records/logical_font.h"

namespace platform {
class DocTemplate;
}

namespace orvan {

class COrvanApp;
class CMainFrame;
class COrvanDoc;
class COrvanView;
class COrvanFrame;
class CVxSSDoc;
class CVxSSView;
class CVxSSFrame;
class CNotarinDoc;
class CNotarinView;
class CNotarinFrame;
class CVxgalDoc;
class CVxgalFrame;

// Bit values of the installed-modules mask.
enum InstalledModule : int {
    kQualityModule = 1,
    kTimeSeriesModule = 2,
    kDesignModule = 4,
    kMultivariateModule = 8,
    kCustomerModule = 16,
    kRegressionModule = 32,
};

inline constexpr int kRecentFileCount = 4;
inline constexpr int kColourCount = 16;

struct ORVAN_EXPORT ShellState {
    COrvanApp* application = nullptr;
    CMainFrame* mainFrame = nullptr;
    COrvanDoc* casebookDocument = nullptr;
    COrvanView* casebookView = nullptr;
    COrvanFrame* casebookFrame = nullptr;
    CVxSSDoc* dataSheetDocument = nullptr;
    CVxSSView* dataSheetView = nullptr;
    CVxSSFrame* dataSheetFrame = nullptr;
    CNotarinDoc* commentatorDocument = nullptr;
    CNotarinView* commentatorView = nullptr;
    CNotarinFrame* commentatorFrame = nullptr;
    CVxgalDoc* pinboardDocument = nullptr;
    CVxgalFrame* pinboardFrame = nullptr;

    // In the order of registration.
    platform::DocTemplate* casebookTemplate = nullptr;
    platform::DocTemplate* dataSheetTemplate = nullptr;
    platform::DocTemplate* analysisTemplate = nullptr;
    platform::DocTemplate* commentatorTemplate = nullptr;
    platform::DocTemplate* pinboardTemplate = nullptr;

    // The program runs the branch of the newest platform everywhere.
    int platformId = 2;
    int installedModules = 0;
    std::string applicationTitle;

    // The data-sheet font ("Font") and the Commentator font ("CommentatorFont"), with the one
    // text colour (0x00BBGGRR) both font commands write.
    records::LogicalFont dataSheetFont;
    records::LogicalFont commentatorFont;
    std::int32_t textColour = 255;

    // The Casebooks saved or opened, most recent first, in this run and those before: the
    // File menu shows them and opens them by their items.
    std::array<std::string, kRecentFileCount> recentFiles;
    // The screen's vertical pixels per inch, which printing scales font heights by.
    int screenPixelsPerInch = 96;
    // The colour table the graphics engine was given.
    std::array<records::ColorRef, kColourCount> colours{};

    bool splashEnabled = false;
    // Whether a graph holds the mouse (the graphics engine's pointer tracking tells); some
    // forwarded commands wait for it. None: never.
    std::function<bool()> graphHoldsMouse;
    // The customer module's popup, appended to the seventh menu while a Casebook view has it.
    std::optional<platform::MenuItem> customerPopup;
    const void* customerPopupOwner = nullptr;
};

ORVAN_EXPORT ShellState& shell();

// Puts the path at the front of a recent-file list: a path already listed (compared without
// regard to case) moves up from its place, a new one pushes the others down and the last off.
ORVAN_EXPORT void addToRecentList(std::array<std::string, kRecentFileCount>& list, const std::string& path);

// Whether the module of that bit was found at start-up.
ORVAN_EXPORT bool moduleInstalled(int bit);

}  // namespace orvan
