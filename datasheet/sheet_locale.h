#pragma once

// The international settings the data sheet reads once when it starts: decimal and thousands
// characters, the order and separator of dates, and the time separator.

#include <array>
#include <string_view>

#include "records/export.h"

namespace gridell {

// Order letters: d/D day, m/M month, y/Y year; a capital D or M means two digits with a
// leading zero, Y a four-digit year.
struct DateOrder {
    std::array<char, 3> letters{'m', 'd', 'y'};
    char separator = '/';
    friend bool operator==(const DateOrder&, const DateOrder&) = default;
};

struct MonthYearOrder {
    std::array<char, 2> letters{'m', 'y'};
    char separator = '/';
    friend bool operator==(const MonthYearOrder&, const MonthYearOrder&) = default;
};

struct SheetLocale {
    int leadingZero = 1;  // a zero before the decimal character of numbers below 1
    char decimal = '.';
    // Never the decimal character: a thousands character equal to it would strip decimal
    // points out of numbers.
    char thousands = ',';
    DateOrder dateOrder;
    MonthYearOrder monthYearOrder;
    int hourLeadingZero = 1;
    char timeSeparator = ':';
};

// The date order of a short-date format such as "M/D/YY" or "dd.MM.yyyy"; a format without
// three parts and a separator gives month, day, year with "/".
ORVAN_EXPORT DateOrder parseShortDate(std::string_view format);
ORVAN_EXPORT MonthYearOrder monthYearOrderOf(const DateOrder& order);

// Reads the "Intl" settings.
ORVAN_EXPORT SheetLocale readSheetLocale();

}  // namespace gridell
