#pragma once

// Cell texts of the data sheet: reading a text as a number, checking a text against a column's
// type letter, and the display forms of numbers in columns with a fixed number of decimals
// ('0' to '9'), whole numbers ('I') and exponent form ('E').

#include <string>
#include <string_view>

#include "datasheet/sheet_locale.h"
#include "records/export.h"

namespace gridell {

// The number at the start of the text, the locale's decimal character accepted; a text that
// does not begin with a number reads as 0.
ORVAN_EXPORT double TextToNumber(std::string_view text, const SheetLocale& locale);

// Whether a non-blank text is a valid value for the type letter (dates and times in the
// locale's order, any text for 'C', a number for every other letter).
ORVAN_EXPORT bool ValidateCellText(std::string_view text, char type, const SheetLocale& locale);
// Whether the text has the form of a number (the decimal character as given) whose value is
// beyond the largest double, such as "1e999"; one below the smallest reads as 0 and is not.
ORVAN_EXPORT bool IsNumberBeyondRange(std::string_view text, char decimal);
// Whether the text has a number's form alone: an optional sign, digits with at most one decimal
// character, an optional exponent; blanks around it. Its size is not judged.
ORVAN_EXPORT bool HasNumberForm(std::string_view text, char decimal);

// The text as a cell of that type letter shows it: numbers in digit, 'I' and 'E' columns are
// rewritten; blank texts, missing values and other types come back unchanged.
ORVAN_EXPORT std::string FormatCellText(std::string_view text, char type, const SheetLocale& locale);

// The display forms themselves.
ORVAN_EXPORT std::string formatFixedDecimals(double value, int decimals, const SheetLocale& locale);
ORVAN_EXPORT std::string formatExponentForm(double value, const SheetLocale& locale);
ORVAN_EXPORT std::string formatWholeNumber(double value);
// The shortest text that reads back as the same double, with the locale's decimal character:
// how a computed or stored number enters a cell without losing digits. Empty when missing.
ORVAN_EXPORT std::string fullPrecisionText(double value, const SheetLocale& locale);

ORVAN_EXPORT bool IsBlankText(std::string_view text);
ORVAN_EXPORT std::string_view trimBlanks(std::string_view text);

} // namespace gridell
