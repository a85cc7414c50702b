#pragma once

// Opening a data file into the sheet, combining a second file into it, checking a file before
// it is opened, and the current file's name and kind. Paths are Windows-1252 text.
//
// A file is read and checked whole before the sheet takes it: a file that cannot be read is
// reported and leaves the sheet as it was. The program's own "KD" and "KD3" files are opened
// lazily (the values stay in the file until the sheet is needed); every other kind is read
// into the sheet at once. A file of an older or foreign kind gets the bracketed name
// "<name>" as its path and title, so that it is saved under a name of the user's choice.

#include <string>
#include <string_view>

#include "records/export.h"

namespace gridell {

// Opens the file into the sheet, replacing its columns, values, links and undo. Returns 1, or
// 0 after a message saying why not (none when the user cancelled an import's options); the
// sheet is then as it was. An empty title takes the path's file name. A path that begins
// with "<" gives an empty, untitled sheet of that name.
ORVAN_EXPORT int OpenNewFile(std::string_view path, std::string_view title);

// Adds the file's columns to the open sheet, asking what to do with columns whose names the
// sheet already has; 0 after a message (the sheet as it was) or when nothing was added.
ORVAN_EXPORT int CallCombineFile(std::string_view path);

// 1 when the path may be opened as data; 0 with a message for a Casebook, a companion file or
// a file whose header is not of its kind, and 0 without one for a file that cannot be opened.
ORVAN_EXPORT int CheckTheFile(std::string_view path);

// The title name or the full path; return their length.
ORVAN_EXPORT int GetFileName(std::string& destination);
ORVAN_EXPORT int GetFullFileName(std::string& destination);

// Whether the sheet holds an experiment file.
ORVAN_EXPORT int GetDataFileType();
ORVAN_EXPORT int SetDataFileType(int flag);

// Fills the sheet from the data file it was opened from, once; the values of a file that
// cannot be read again are reported and left blank. Returns 1 when the sheet holds its values.
ORVAN_EXPORT int LoadSheetValues();

// "<" + the file name without folder and extension + ">".
ORVAN_EXPORT std::string bracketedName(std::string_view path);

}  // namespace gridell
