#pragma once

// Numbers, dates and times as the modules write them into panes, tick labels and fields: the
// kit's number text with the module's numeric profile (its "Intl" values, fixed decimals scaled
// in one step). The missing value and a value that is not a finite number are written as an
// empty text, or as blanks in a fixed field.

#include <string>

#include "kit/number_text.h"

namespace modframework {

// What lies on a field's open side, as the kit's field writers take it: the next column (the
// number keeps a blank of its own) or a blank of the layout or the line's end.
using orvan::OpenSide;
using orvan::OpenSideAfter;

// Six significant digits, trailing zeros dropped: 0.00123, 12.5, 5.0, 123456.0, 1.23457E6,
// 1.2E-7, 0.0; a value within 1e-12 of zero is round-off and writes as 0.0. At most maxLen
// characters: a text that does not fit gives the empty text.
std::string FormatNumber(double value, int maxLen);
// Six significant digits right-aligned (blanks on the left) or left-aligned (blanks on the
// right) in width characters, by the kit's rule for fields (orvan::FormatNumberRight): a blank
// of the number's own on its open side unless `side` says the layout has one there.
std::string FormatNumberRight(double value, int width, OpenSide side = OpenSide::Column);
std::string FormatNumberLeft(double value, int width, OpenSide side = OpenSide::Column);
// The same for a P-value or a tail area, which keeps its digits however small (1.5E-18).
std::string FormatProbability(double value, int maxLen);
std::string FormatProbabilityRight(double value, int width, OpenSide side = OpenSide::Column);
std::string FormatProbabilityLeft(double value, int width, OpenSide side = OpenSide::Column);
// The tick-label form: whole numbers without the decimal character; zero is "0", or the empty
// text without the leading zero.
std::string FormatAxisNumber(double value, int maxLen);
// Exactly width characters with `decimals` places, rounded half up, by the same rule for fields;
// the exponent form when it does not fit, blanks for the missing value.
std::string FormatFixed(double value, int width, int decimals, OpenSide side = OpenSide::Column);
// The whole number right-aligned in width characters: -1 for a negative value, 1 otherwise,
// 0 when it does not fit (the field is then filled with `fill`).
int FormatIntegerDigits(double value, int width, std::string& field, char fill);
// Day numbers ('D', day 1 = 1 January 1950) and month numbers ('M', month 1 = January 1950) by
// the date pictures; 'Q', 'S' and 'T' as FormatTimeLabel; any other code the empty text.
std::string FormatDateLabel(double value, char code);
// Quarters ('Q', quarter 1 = the first of 1950), seconds as minutes and seconds ('T') or as
// hours, minutes and seconds ('S'); any other code the empty text.
std::string FormatTimeLabel(double value, char code);

// A value in a graph's legend (a control limit, a tolerance limit): the user's legend decimals
// ("Legenddecimals" of "Page Setup", 2 unless set), and more where the value's text in a pane
// (FormatNumber, six significant digits) carries more, so that the legend tells apart what the
// pane tells apart. No blanks around it; the empty text for the missing value.
std::string FormatLegendNumber(double value);
// The user's legend decimals, 0 to 20.
int LegendDecimals();

// A saved result as cell text: the shortest digits that read back as the very double that was
// computed, with the decimal character of the international settings; empty for the missing
// value and for what is not a finite number.
std::string FormatSavedValue(double value);

} // namespace modframework
