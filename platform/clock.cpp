/*
 * Gives the current time from the system clock, or a fixed time for as long as one is set.
 */
#include "platform/clock.h"

namespace platform {
namespace {

std::optional<std::chrono::system_clock::time_point>& fixedTime()
{
    static std::optional<std::chrono::system_clock::time_point> time;
    return time;
}

}  // namespace

std::chrono::system_clock::time_point clockNow()
{
    return fixedTime().value_or(std::chrono::system_clock::now());
}

void fixClock(std::optional<std::int64_t> secondsSince1970)
{
    // Presence decides, not the value: 0 stops the clock at the start of 1970, and only nullopt
    // releases it.
    fixedTime() = secondsSince1970 ? std::optional(std::chrono::system_clock::time_point(
                                         std::chrono::seconds(*secondsSince1970)))
                                   : std::nullopt;
}

}  // namespace platform
