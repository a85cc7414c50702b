#pragma once

// The settings blocks of the engine: built-in defaults, the exchange arrays of SetGlobals and
// GetGlobals, and the graphics profiles in the program's settings.

#include <string>
#include <string_view>

#include "records/graph_settings.h"

namespace records {
class HostApplication;
}

namespace lumira {

// The "Intl" values the engine reads at start-up.
struct IntlValues {
    bool leadingZero = true;  // iLzero
    char decimal = '.';      // first character of sDecimal
    std::string shortDate = "M/D/YY";
};

records::GraphSettings builtInSettings();

// The exchange arrays hold every field of the settings except the per-graph words (axis types,
// scales, second axis, owner and the like).
void packSettings(const records::GraphSettings& settings, records::SettingsWords& words,
                  records::SettingsDoubles& doubles);
void unpackSettings(const records::SettingsWords& words, const records::SettingsDoubles& doubles,
                    records::GraphSettings& settings);

// "GraphicsA" to "GraphicsJ" for profile types 1 to 10, "Graphics" for any other type.
std::string graphicsProfileSectionOf(int type);

// Lays the profile's values over the settings; a missing key or item leaves its field as it was.
// Numbers of the port and the legend position may use the locale's decimal character.
void readGraphicsProfile(const records::HostApplication& application, std::string_view section, char decimal,
                         records::GraphSettings& settings);
void writeGraphicsProfile(records::HostApplication& application, std::string_view section,
                          const records::GraphSettings& settings, bool leadingZero);

// One double of the port or the legend position as profile text: six significant digits,
// always a point, at most 16 characters; the missing value gives an empty text.
std::string formatProfileNumber(double value, bool leadingZero);

}  // namespace lumira
