#pragma once

// The browse window: the data sheet as the user sees it, a grid control shown inside the main
// program's data-sheet window. It is started and ended here, and the main program and the
// modules send it commands (message 0x111 with the command number) and pass on the grid's
// notifications of cell edits through BrowseWndProc.

#include <cstdint>
#include <string_view>

#include "calllayer/grid_control.h"
#include "records/export.h"

namespace platform {
class Window;
}
namespace records {
class HostApplication;
}

namespace gridell {

inline constexpr unsigned kCommandMessage = 0x111;

// Commands of BrowseWndProc.
enum BrowseCommand : int {
    kBrowseSave = 1,
    kBrowseNew = 2,
    kBrowseCut = 4,
    kBrowseCopy = 5,
    kBrowsePaste = 6,
    kBrowseNewAgain = 10,
    kBrowseInsertBefore = 11,
    kBrowseInsertAfter = 12,
    kBrowseDelete = 13,
    kBrowsePasteLink = 16,
    kBrowseNothing = 17,
    kBrowseLinks = 19,
    kBrowseLoad = 20,
    kBrowseSaveIfModified = 24,
    kBrowseUndoSort = 26,
    kBrowseAskSave = 28,
    kBrowseUndoFirst = 29, // 29 to 36: undo of kinds 2, 3, 6, 7, 4, 5, 8, 9
    kBrowseUndoLast = 36,
    kBrowseToRowStart = 37,
    kBrowseToColumnTop = 38,
    kBrowseToRowEnd = 39,
    kBrowseToColumnEnd = 40,
    kBrowseExtendDown = 51,
    kBrowseExtendUp = 52,
    kBrowseExtendLeft = 53,
    kBrowseExtendRight = 54,
    kBrowseGrow = 63,
};

// Starts the sheet on a new grid control and returns it (the caller's window shows it): an
// empty path gives a new untitled sheet, a path that begins with "<" an untitled one, any
// other the file's columns, not yet loaded.
ORVAN_EXPORT tobrin::GridControl* StartBrowse(std::string_view path, platform::Window* parent,
                                              platform::Window* notifyWindow, records::HostApplication* application);
// The window's layout keeps the grid over the parent's whole client area.
ORVAN_EXPORT void ResizeBrowse(platform::Window* parent);
// Gives the grid's window the keyboard focus.
ORVAN_EXPORT void SetSSFocus();
// Ends the sheet: links, undo and the grid control go.
ORVAN_EXPORT void EndBrowse();
// Makes the path the current file, its columns read and not yet loaded; warns (1310) when
// the sheet is then untitled. Returns 1.
ORVAN_EXPORT int NewEdit(std::string_view path);
// A command (message 0x111, its number in the low 16 bits of the first parameter) or a
// notification of the grid (0x502, 0x503, 0x504, 0x508); every other message returns 0.
ORVAN_EXPORT std::intptr_t BrowseWndProc(platform::Window* window, unsigned message, std::uintptr_t wParam,
                                         std::intptr_t lParam);

} // namespace gridell
