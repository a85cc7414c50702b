#pragma once

// Locale-free number text for files and settings: always "." as decimal point, whatever the
// user's C locale says. Number text that users see goes through the "Intl" formatting instead.

#include <optional>
#include <string>
#include <string_view>

#include "records/export.h"

namespace platform {

// The shortest text that reads back as the same double ("0.5", "1e-300", "-32768").
ORVAN_EXPORT std::string formatShortest(double value);

// The integer at the start of the text after leading blanks and one sign ("12abc" -> 12);
// nullopt when there is none or it does not fit an int.
ORVAN_EXPORT std::optional<int> parseLeadingInt(std::string_view text);

// The whole text (leading and trailing blanks allowed, one sign) as a double with "." as
// decimal point; "+-5" and "--5" are no number.
ORVAN_EXPORT std::optional<double> parseDouble(std::string_view text);

// The whole text (blanks and tabs around it allowed, one sign) as a whole number; nullopt for
// anything else.
ORVAN_EXPORT std::optional<long long> parseWhole(std::string_view text);

// The number at the start of the text after leading blanks and one sign ("1.5E7,2" -> 1.5e7),
// with "." as decimal point; nullopt when there is none.
ORVAN_EXPORT std::optional<double> parseLeadingDouble(std::string_view text);

// Makes number text of the C library use "." again after a toolkit switched it to the user's
// locale. Called right after the application object is created.
ORVAN_EXPORT void useCNumericLocale();

}  // namespace platform
