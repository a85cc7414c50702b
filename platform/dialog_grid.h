#pragma once

// A spreadsheet grid in a dialog: the dialog's template reserves a frame for it, and the grid
// control the program installs (the call layer's) is placed over it. A dialog that shows a grid
// thus needs no window class of its own, and a module's dialog reaches the grid control only
// through this hook.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "records/export.h"

namespace platform {

class DialogItem;

class ORVAN_EXPORT DialogGrid {
public:
    virtual ~DialogGrid();

    // Columns and rows count from 1; row 0 is the column-header row.
    virtual void setSize(int columns, int rows) = 0;
    virtual int rows() const = 0;
    virtual void setCellText(int column, int row, std::string_view text) = 0;
    virtual std::string cellText(int column, int row) const = 0;
    // Every cell an edit cell of at most maxLength characters.
    virtual void setEditCells(int maxLength) = 0;
    virtual void setActiveCell(int column, int row) = 0;
    // The active cell's column and row.
    virtual std::pair<int, int> activeCell() const = 0;
};

// Makes a grid over the frame (whose window may be missing: the grid then works without one).
using DialogGridMaker = std::unique_ptr<DialogGrid> (*)(DialogItem& frame);

ORVAN_EXPORT void installDialogGrid(DialogGridMaker maker);
// The installed grid over the frame; null while none is installed.
ORVAN_EXPORT std::unique_ptr<DialogGrid> placeDialogGrid(DialogItem& frame);

} // namespace platform
