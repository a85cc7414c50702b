#pragma once

// The column-properties change of the main program's dialog: name, comment, formula, display
// width and format, with the conversion of the column's cells when its type changes and an
// undo copy of the column.

#include <string>

#include "records/export.h"

namespace gridell {

class DataSheet;

struct ColumnProperties {
    std::string comment;
    char formatLetter = 'N';  // a type letter, 'F' (decimals) or 'X' (formula column)
    int decimals = 0;
    std::string name;
    std::string formula;
    int width = 13;
};

// False when the input is not valid (record, name over 32 characters, formula over 256,
// format letter) or when the user declines to go on without undo.
ORVAN_EXPORT bool applyColumnProperties(DataSheet& sheet, int record, const ColumnProperties& properties,
                                        bool noUndo);

}  // namespace gridell
