#pragma once

// The options an import asks before it reads a file: the missing-value code, whether the first
// row holds the names, and for delimited text the separator or the field widths.

#include <string>
#include <string_view>
#include <vector>

#include "datasheet/delimited_import.h"
#include "records/export.h"

namespace gridell {

// The field widths of a widths text (whole numbers separated by blanks), or the message id of
// what is wrong with it: a width not above 0 (1220), more than 256 (1219), none (1221).
struct FieldWidths {
    std::vector<int> widths;
    int messageId = 0;
};
ORVAN_EXPORT FieldWidths parseFieldWidths(std::string_view text);

// Runs the options dialog of the file kind over the settings; false when the user cancels.
ORVAN_EXPORT bool RunImportOptions(int kind, ImportSettings& settings);

} // namespace gridell
