#pragma once

// Writing a whole file so that a failure never leaves a half-written file in place of a good
// one: the bytes go to a temporary file in the target's folder, which then takes the target's
// name in one step.

#include <cstddef>
#include <filesystem>
#include <span>

#include "records/export.h"

namespace platform {

enum class ReplaceResult {
    Replaced,
    NotWritten,  // the temporary file could not be created or written (full disk, no rights)
    NotRenamed,  // written, but it could not take the target's name
};

// The target, if it existed, is untouched unless the result is Replaced; no temporary file is
// left behind. A new file gets the permissions the user's umask gives, a replaced file keeps
// its own.
ORVAN_EXPORT ReplaceResult replaceFileContents(const std::filesystem::path& target, std::span<const std::byte> bytes);

}  // namespace platform
