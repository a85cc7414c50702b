#pragma once

// This program's own reader of compound files (a small file system inside one file: sectors
// chained by an allocation table, a directory of named streams, small streams kept in a mini
// stream). Only reading one stream by name is needed: the sheet stream of a workbook.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "records/export.h"

namespace gridell {

// True when the bytes begin with the compound-file signature.
ORVAN_EXPORT bool isCompoundFile(std::span<const std::byte> bytes);

enum class CompoundStatus { kRead, kNoSuchStream, kBroken };

struct CompoundStream {
    CompoundStatus status = CompoundStatus::kBroken;
    std::vector<std::byte> bytes;
};

// The stream of that name (compared without regard to case, ASCII names) from anywhere in the
// directory. A chain that loops, leaves the file or ends before the stream's size, and a header
// or directory that does not hold together, give kBroken.
ORVAN_EXPORT CompoundStream readCompoundStream(std::span<const std::byte> bytes, std::string_view name);

} // namespace gridell
