#pragma once

// Number, date and time text of the pane tables, axis labels, page headers and dialogs, in the
// "Intl" settings. Missing values (-32768.0) write as empty text or blanks; text that cannot be
// read gives -32768.0. Texts are single-byte.

#include <ctime>
#include <string>
#include <string_view>

#include "kit/intl_settings.h"
#include "kit/numeric_profile.h"
#include "records/export.h"

namespace orvan {

// What a number written stands for. A statistic within 1e-12 of zero is round-off (the mean of
// a centred column, 4.4E-16) and writes as zero; a P-value or a tail area keeps its digits
// however small (1.5E-18 is a far tail, not 0), and so does a model's error measure, which a
// close fit makes as small (a mean squared error of 1.1E-18).
enum class NumberKind { Statistic, Probability, FitError };

// Six significant digits, trailing zeros dropped, exponent form outside 1e-6 .. 1e6 and where
// the fixed form needs more than maxLength characters; the empty text when that does too. A
// statistic of magnitude 1e-12 or less writes as zero ("0.0"). The missing value and a value
// that is not a finite number write as the empty text (blanks in the fixed-width forms), in
// every routine below.
ORVAN_EXPORT std::string FormatNumber(double value, int maxLength, const IntlSettings& intl = intlSettings());
// The same by a profile's "Intl" values and number-text rules.
ORVAN_EXPORT std::string FormatNumber(double value, int maxLength, const NumericProfile& profile);
// The same for a number of the given kind: a probability keeps its digits however small.
ORVAN_EXPORT std::string FormatNumber(double value, int maxLength, NumberKind kind,
                                      const IntlSettings& intl = intlSettings());
ORVAN_EXPORT std::string FormatNumber(double value, int maxLength, NumberKind kind, const NumericProfile& profile);
// The same digits always in the exponent form ("-1.1E-6"), which keeps more of them than the
// fixed form where leading zeros would take the room.
ORVAN_EXPORT std::string FormatNumberExponent(double value, int maxLength, const IntlSettings& intl = intlSettings());
// A number written into a field of a table: six significant digits (FormatNumberRight,
// FormatNumberLeft) or fixed decimals (FormatFixed), aligned in exactly width characters. One
// rule for every field of the program's and the modules' panes: a number never runs into the
// column beside it, so it keeps one blank of its own on its open side (before a right-aligned
// number, after a left-aligned one) and takes at most width - 1 characters there, unless the
// layout itself sets a blank or ends the line on that side (OpenSide::Blank), when it may fill
// the field. A number longer than its room takes the exponent form, and fewer significant
// digits where six fit in neither form (FormatNumberFitted), so that it is rounded rather than
// left out; only a field with room for no digit is blank (asterisks for fixed decimals).
enum class OpenSide {
    Column, // the next column's text: the number keeps a blank of its own
    Blank,  // a blank of the layout, or the line's end: the number may reach the field's edge
};

// The open side of a right-aligned field that follows `line`: a blank when the line is empty or
// ends with a blank or a line end, else the column before it.
ORVAN_EXPORT OpenSide OpenSideAfter(std::string_view line);

ORVAN_EXPORT std::string FormatNumberRight(double value, int width, const IntlSettings& intl = intlSettings(),
                                           OpenSide side = OpenSide::Column);
ORVAN_EXPORT std::string FormatNumberRight(double value, int width, NumberKind kind,
                                           const IntlSettings& intl = intlSettings(), OpenSide side = OpenSide::Column);
ORVAN_EXPORT std::string FormatNumberRight(double value, int width, const NumericProfile& profile,
                                           NumberKind kind = NumberKind::Statistic, OpenSide side = OpenSide::Column);
ORVAN_EXPORT std::string FormatNumberLeft(double value, int width, const IntlSettings& intl = intlSettings(),
                                          OpenSide side = OpenSide::Column);
ORVAN_EXPORT std::string FormatNumberLeft(double value, int width, const NumericProfile& profile,
                                          NumberKind kind = NumberKind::Statistic, OpenSide side = OpenSide::Column);
// Six significant digits in at most `room` characters, in the fixed or the exponent form; where
// neither fits, as many digits as do, in whichever form keeps more of them, so that a number is
// rounded rather than left out. A whole number goes without its ".0" where only that makes it
// fit ("123" in four characters, not "1.E2"). Empty for the missing value and where not one
// digit fits.
ORVAN_EXPORT std::string FormatNumberFitted(double value, int room, const IntlSettings& intl = intlSettings());
ORVAN_EXPORT std::string FormatNumberFitted(double value, int room, const NumericProfile& profile,
                                            NumberKind kind = NumberKind::Statistic);
// A tick label: six significant digits without trailing zeros, in the locale's decimal
// character; exponent form ("1.5E-7", "1.E7") outside 1e-6 .. 1e6. Zero is "0" (empty without
// the leading-zero setting), the missing value and a text longer than maxLength are empty.
ORVAN_EXPORT std::string FormatAxisNumber(double value, int maxLength, const IntlSettings& intl = intlSettings());
// A fixed number of decimals right-aligned in exactly width characters, by the rule of the
// fields above; |value| <= 1e-12 counts as 0 and halves round upwards. A value too wide for its
// room is written as FormatNumberFitted writes it ("100.0" for 100 with two decimals in five).
ORVAN_EXPORT std::string FormatFixed(double value, int width, int decimals, const IntlSettings& intl = intlSettings(),
                                     OpenSide side = OpenSide::Column);
ORVAN_EXPORT std::string FormatFixed(double value, int width, int decimals, const NumericProfile& profile,
                                     OpenSide side = OpenSide::Column);
// All the digits of a whole value ("%.0f"), a negative zero as "0": the label of a level coded by
// a whole number.
ORVAN_EXPORT std::string WholeNumberText(double value);
// The digits of a whole value right-aligned in exactly width characters into field, "-" before
// them when negative. Returns -1 (negative) or 1 (not negative), or 0 when the number did not
// fit and the field holds fill characters only (blanks for a value that is not finite).
ORVAN_EXPORT int FormatIntegerDigits(double value, int width, std::string& field, char fill);

// Date-like values by column type letter: D day numbers, M month numbers, and (handed on to
// FormatTimeLabel) Q quarter numbers, T minutes:seconds and S hours:minutes:seconds.
ORVAN_EXPORT std::string FormatDateLabel(double value, char type, const IntlSettings& intl = intlSettings());
ORVAN_EXPORT std::string FormatTimeLabel(double value, char type, const IntlSettings& intl = intlSettings());
// Reads a text of the given type back; -32768.0 when it cannot be read.
ORVAN_EXPORT double ParseValueByType(std::string_view text, char type, const IntlSettings& intl = intlSettings());

// Replaces the decimal character by "." in text (the caller's text stays changed), then reads
// the number at its start; no number gives 0.0.
ORVAN_EXPORT double ParseLocaleNumber(std::string& text, const IntlSettings& intl = intlSettings());

// The page-header stamp: the date with a four-digit year in the date order, two blanks, then
// the time on the twelve-hour clock with the designator ("12/31/1997  3:05 PM").
ORVAN_EXPORT std::string FormatDateTimeStamp(const std::tm& localTime, std::string_view timeSeparator,
                                             std::string_view morning, std::string_view afternoon,
                                             const IntlSettings& intl = intlSettings());
// The same for the current local time, with the separator and designators of the settings.
ORVAN_EXPORT std::string FormatDateTimeStamp(const IntlSettings& intl = intlSettings());

}  // namespace orvan
