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
// be deleted, 1594 a matrix column, 1619 a text cell holding a Ctrl-Z in a text file).
ORVAN_EXPORT int CallSaveFile(std::string_view path, std::string_view title);

// Writes the sheet as comma-separated text under the path, leaving the sheet's own file and title
// as they are (orvan-run's copy). Returns 1, or 0 after a message as a save gives (1238 when
// memory runs out, 1619 a text cell holding a Ctrl-Z, 1268, 1215).
ORVAN_EXPORT int CallSaveCsvCopy(std::string_view path);

// 1 when the sheet fits the 80-byte entries of a "KD" file: every name at most 10 characters
// and no quarter, time or formula column.
ORVAN_EXPORT int CanBeSFFile();

}  // namespace gridell
