#pragma once

// The file named on the program's command line: the whole command line is one file name, with
// the double quotes around it taken away; its extension says what it is.

#include <string>
#include <string_view>

#include "records/export.h"

namespace orvan {

struct CommandLineFile {
    enum Kind { None, Casebook, DataFile };
    Kind kind = None;
    std::string path;  // as given, without its quotes
};

// ".VXP" names a Casebook (case does not matter); any other name a data file, opened or
// imported by its extension as File > Open Data File does; an empty one nothing.
ORVAN_EXPORT CommandLineFile classifyCommandLine(std::string_view commandLine);

// The command line's file name, without its quotes, made absolute against the current folder,
// so that it names the same file for the running program a second start hands it to, and in
// the recent-file list of any later start. An empty one stays empty.
ORVAN_EXPORT std::string absoluteCommandLine(std::string_view commandLine);

}  // namespace orvan
