#pragma once

// Dates and times in their three forms: the cell text, the number handed to analyses and the
// packed number of data files. Day numbers count from 1 = 1 January 1950, month numbers from
// 1 = January 1950, quarter numbers from 1 = the first quarter of 1950; two-digit years 50 to
// 99 are 1950 to 1999 and 00 to 49 are 2000 to 2049. Times are seconds ('S') or minutes ('T')
// since midnight. A text that cannot be read gives the missing value -32768.

#include <cstdint>
#include <string>
#include <string_view>

#include "datasheet/sheet_locale.h"
#include "records/export.h"

namespace gridell {

// Type letters 'D', 'M' and 'Q'.
ORVAN_EXPORT int DateTextToNumber(std::string_view text, char type, const SheetLocale& locale);
ORVAN_EXPORT int PackedToNumber(double packed, char type);
ORVAN_EXPORT std::int32_t NumberToPacked(int number, char type);
ORVAN_EXPORT std::string NumberToDateText(int number, char type, const SheetLocale& locale);

// Type letters 'S' and 'T'.
ORVAN_EXPORT int TimeTextToNumber(std::string_view text, char type, const SheetLocale& locale);
// The hour has a leading zero when the locale asks for one; otherwise it is written as it is,
// or blank-padded to two characters when blankPaddedHour is set.
ORVAN_EXPORT std::string TimeNumberToText(int value, char type, const SheetLocale& locale,
                                          bool blankPaddedHour = false);

inline bool isDateType(char type) { return type == 'D' || type == 'M' || type == 'Q'; }
inline bool isTimeType(char type) { return type == 'S' || type == 'T'; }

}  // namespace gridell
