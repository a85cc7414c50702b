#pragma once

// The one clock that every stamp and seed of the program and its modules reads: the system's,
// or a time fixed by a headless run, so that its random draws, run orders and saved files
// repeat from run to run.

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>

#include "records/export.h"

namespace platform {

ORVAN_EXPORT std::chrono::system_clock::time_point clockNow();

// Seconds since 1970, as time() counts them.
inline std::time_t clockSeconds()
{
    return std::chrono::system_clock::to_time_t(clockNow());
}

// Stops the clock at that many seconds since 1970; with none it runs with the system's again.
ORVAN_EXPORT void fixClock(std::optional<std::int64_t> secondsSince1970);

}  // namespace platform
