#pragma once

// Saving the sheet: as the program's own data file for the "KD", "KD3" and "KDX" extensions,
// as fixed-width tab-separated text for an extension it does not know, not at all for the
// kinds it only reads. A save writes a temporary file in the target's folder and gives it the
// target's name only when it is whole, so a failed save leaves the old file as it was.

#include <string_view>

#include "records/export.h"

namespace gridell {

// Saves under the path; on success the sheet is not modified and takes the path and title.
// Returns 1, or 0 after a message (1233 a kind that cannot be written, 1268 the file could not
// be written, 1215 it could not take the target's name, 1216 the old companion file could not
// be deleted, 1594 a matrix column).
ORVAN_EXPORT int CallSaveFile(std::string_view path, std::string_view title);

// 1 when the sheet fits the 80-byte entries of a "KD" file: every name at most 10 characters
// and no quarter, time or formula column.
ORVAN_EXPORT int CanBeSFFile();

}  // namespace gridell
