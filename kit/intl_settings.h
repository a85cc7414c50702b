#pragma once

// The international settings of the main program: the "Intl" section of the win.ini store,
// read once at start-up and kept for the whole run. Number, date and time text follows them.

#include <array>
#include <string>

#include "records/export.h"

namespace platform {
class Settings;
}

namespace orvan {

struct IntlSettings {
    char decimal = '.';
    bool leadingZero = true;
    char listSeparator = ',';
    // Field letters: d/D day, m/M month, y/Y year; a lower-case letter writes as many digits
    // as needed, an upper-case one two digits ("Y" is a year of more than two letters).
    std::array<char, 3> dateOrder{'m', 'd', 'y'};
    char dateSeparator = '/';
    // The month and year letters of the date order, in their order.
    std::array<char, 2> monthYearOrder{'m', 'y'};
    char timeSeparator = ':';
    bool timeLeadingZero = false;
    int timeFormat = 0;  // iTime
    std::string morning = "AM";
    std::string afternoon = "PM";
};

// Derives the date order and separator from a short-date pattern ("M/D/YY", "dd.MM.yyyy"); a
// pattern without three fields and a separator gives m, d, y and "/".
ORVAN_EXPORT void ApplyShortDatePattern(IntlSettings& intl, const std::string& pattern);

ORVAN_EXPORT IntlSettings ReadIntlSettings(const platform::Settings& winIni);

// The settings in force: read from platform::winIni() at the first call.
ORVAN_EXPORT const IntlSettings& intlSettings();
// Reads them again (after a test or the settings dialog changed the store).
ORVAN_EXPORT void reloadIntlSettings();

}  // namespace orvan
