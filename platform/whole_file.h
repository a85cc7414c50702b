#pragma once

// Reading a file whole into memory.

#include <filesystem>
#include <optional>
#include <vector>

#include "records/export.h"

namespace platform {

// The bytes of a regular file; nullopt for a folder or anything else that is no regular file, a
// file that cannot be opened, and a read that fails part way (which the stream reports by an
// exception, caught here).
ORVAN_EXPORT std::optional<std::vector<char>> readWholeFile(const std::filesystem::path& file);

} // namespace platform
