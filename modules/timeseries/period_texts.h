// The period texts of the time-series procedures: where a series starts, typed in the form of
// its sampling interval (a quarter, a month, a day, a time of day or a plain number), and the
// fixed-width index columns of the panes. Dates follow the module's "Intl" settings; years are
// typed with two digits, 50 to 99 for 1950 to 1999 and 00 to 49 for 2000 to 2049.
#pragma once

#include <string>
#include <string_view>

#include "kit/intl_settings.h"

namespace sevorn {

// The index value of a typed start of type 'D', 'M' (and 'Q', 'T', 'S' as ParseTimeValue), or
// the missing value for a text that cannot be read.
double ParseValueByType(std::string_view text, char type, const orvan::IntlSettings& intl);
// Quarters ("Q1/95"), minutes:seconds ('T') and hours:minutes:seconds ('S'); a part longer than
// a field can hold is refused.
double ParseTimeValue(std::string_view text, char type, const orvan::IntlSettings& intl);
// The label of the value, blank-padded or cut to exactly width characters.
std::string FormatDateField(double value, char type, int width, const orvan::IntlSettings& intl);
std::string FormatTimeField(double value, char type, int width, const orvan::IntlSettings& intl);

// The type letter of an interval unit (0 years .. 7 other): 'Q', 'M', 'D', 'T', 'S', or 'N' for
// the units whose start is a plain number.
char UnitTypeLetter(int unit);
// The start text in the form of the unit; a plain number with at most 16 characters.
std::string StartText(double value, int unit, const orvan::IntlSettings& intl);
// The start typed for the unit (upper-cased first): the missing value when it cannot be read,
// a plain number that is no number included.
double ReadStartText(std::string text, int unit, const orvan::IntlSettings& intl);

} // namespace sevorn
