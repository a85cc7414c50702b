#pragma once

// Writing a finished picture (PNG, SVG, PDF, metafile) to disk: through a temporary file in the
// target's folder that replaces the target only when complete, so that a failure never leaves
// half a picture behind. Failures throw FileError with the cause the user is told about.

#include <cstdint>
#include <filesystem>
#include <span>

#include "records/export.h"

namespace platform {

ORVAN_EXPORT void writeDrawingFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

}  // namespace platform
