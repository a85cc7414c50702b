#pragma once

// The import of foreign files: the options of the kind (the options dialog when one is
// installed, the defaults otherwise), the importer, and the columns it makes. The result is
// staged apart from the sheet, which takes it only when the whole file was read.

#include <cstdint>
#include <optional>
#include <string_view>

#include "datasheet/data_file_reader.h"
#include "datasheet/delimited_import.h"
#include "records/export.h"

namespace gridell {

// No text of more lines than the sheet has rows can be imported; a file this long need not be
// read to know. DIF files are held to the same length.
inline constexpr std::uintmax_t kLongestImport = std::uintmax_t{kImportLineLimit + 2} * (kMostFileRows + 2);

// Reads a file of a foreign kind (delimited text, DIF) into records and cell texts; nullopt
// after the importer's messages (and 1236), or, without a message, when the user cancelled.
ORVAN_EXPORT std::optional<DataFileContents> ImportFile(int kind, std::string_view path);

// The records of imported columns: checked names ("Col_%d" for a name that is not allowed or
// that an earlier column has), text columns as characters of the longest text, the others
// numbers 16 wide; the cells go with them.
ORVAN_EXPORT DataFileContents CreateImportColumns(ImportedTable table);

}  // namespace gridell
