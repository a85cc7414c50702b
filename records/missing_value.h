#pragma once

#include <cstdint>

namespace records {

// The missing value of every vector, file, graph record and hand-over between libraries.
inline constexpr double kMissing = -32768.0;
// The same in four-byte integer storage.
inline constexpr std::int32_t kMissingInt = -32768;

// Missing is an exact sentinel, so an exact comparison is right here.
constexpr bool isMissing(double value) { return value == kMissing; }

}  // namespace records
