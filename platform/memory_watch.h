#pragma once

// Whether the memory left to the program is running low, for the main window's warning. The
// system says it in several places: what the kernel could still give (MemAvailable), the limit
// of the control group the program runs in, and the address-space limit of the process; the
// smallest of them is what the program has left.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "records/export.h"

namespace platform {

// Bytes the program could still take, out of how many it may hold in all.
struct MemoryRoom {
    std::uint64_t room = 0;
    std::uint64_t total = 0;
};

// MemAvailable out of MemTotal of a /proc/meminfo text; empty when either is missing.
ORVAN_EXPORT std::optional<MemoryRoom> parseMemInfo(std::string_view text);

// The cap on the process's address space, in bytes; empty when it has none.
ORVAN_EXPORT std::optional<std::uint64_t> addressSpaceCap();

// Whether the address space has room for that many bytes more, asked of the system by reserving
// them (nothing is committed). Safe in a signal handler.
ORVAN_EXPORT bool addressSpaceHasRoomFor(std::size_t bytes);

// The smallest room of the system, the control group and the address-space limit; empty when
// none of them can be read.
ORVAN_EXPORT std::optional<MemoryRoom> currentMemoryRoom();

// Below this room memory counts as low: a twentieth of the total, at least 64 and at most
// 512 MiB.
ORVAN_EXPORT std::uint64_t lowMemoryThreshold(std::uint64_t total);

// Looks at the room each time it is asked and says when memory has just become low. It says so
// once until the room has grown back to twice the threshold, so that a program that stays
// short is not warned at every look.
class ORVAN_EXPORT LowMemoryWatch {
public:
    using Probe = std::function<std::optional<MemoryRoom>()>;

    explicit LowMemoryWatch(Probe probe = currentMemoryRoom);

    // True when memory is low now and was not at the last look.
    bool check();

private:
    Probe probe_;
    bool low_ = false;
};

} // namespace platform
