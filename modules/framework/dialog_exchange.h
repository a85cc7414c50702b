#pragma once

// The modules' dialog data exchange: numbers shown and typed with the decimal character of
// the international settings, messages 961 to 965 from the module's resource module. The
// exchange and its checks are the platform's, as the program's dialogs have them; a double is
// shown with the digits of the module's numeric profile.

#include <string>
#include <string_view>

#include "records/option_limits.h"

namespace platform {
class DataExchange;
class DialogItem;
} // namespace platform

namespace modframework {

// A double field with the profile's significant digits (15; the regression module shows 8); a
// text that is not a number gives message 961.
void ExchangeDoubleField(platform::DataExchange& context, int control, double& value);
// Message 962 with the bounds (in the locale's decimal character) unless min <= value <= max;
// a value that does not compare is outside.
void ValidateDoubleRange(platform::DataExchange& context, double value, double min, double max);
// A whole-number field, signed ("%d") or unsigned ("%u"); anything else gives message 963.
void ExchangeIntField(platform::DataExchange& context, int control, int& value);
void ExchangeUIntField(platform::DataExchange& context, int control, unsigned& value);
// An unsigned field that asks for a positive integer (message 61719) when it holds no number.
void ExchangePositiveUIntField(platform::DataExchange& context, int control, unsigned& value);
// Message 964 with the bounds unless min <= value <= max.
void ValidateIntRange(platform::DataExchange& context, long value, long min, long max);
// The same, within the limits that the record's word is read back through.
void ValidateIntRange(platform::DataExchange& context, long value, records::OptionLimits limits);
// Message 965 for a text longer than limit characters.
void ValidateMaxChars(platform::DataExchange& context, const std::string& text, int limit);

// The whole text as a number ('.' as decimal point): blanks and tabs around it, nothing else.
bool ParseDoubleText(std::string_view text, double& result);
// The whole text as a whole number, signed or not: blanks and tabs around it, nothing else.
bool ParseIntText(std::string_view text, bool isSigned, long& result);

// Sets the control's text only when it differs, sparing needless repaints.
void SetWindowTextIfChanged(platform::DialogItem& control, std::string_view text);

} // namespace modframework
