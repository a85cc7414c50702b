#pragma once

// Which data-sheet commands are available: Status answers 1 when the command of a kind is not.

#include "calllayer/grid_control.h"
#include "records/export.h"

namespace gridell {

// What the answers depend on.
struct StatusFacts {
    bool sheetLoaded = false;
    bool fileNameEmpty = false;
    bool clipboardHasText = false;
    bool clipboardHasLink = false;
    bool experimentFile = false;
    int experimentKeyColumns = 0;  // factors + responses + 1
    tobrin::CellBlock selection;
    int rowCount = 0;
    int columnCount = 0;
    int linkCount = 0;
    bool sortUndoAvailable = false;
    bool modified = false;
};

// 1 when the command of that kind is unavailable, 0 when it is available or the kind is not
// one of the listed ones.
ORVAN_EXPORT int commandStatus(int kind, const StatusFacts& facts);

// The facts of the current sheet.
ORVAN_EXPORT StatusFacts currentStatusFacts();

}  // namespace gridell
