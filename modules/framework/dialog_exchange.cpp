/*
 * Gives module dialogs one set of helpers for moving, checking and parsing field values. The
 * exchange and validate functions forward to the DataExchange they are given, so a range check
 * belongs after the exchange that fills its value. The parsers work on plain text and leave the
 * result untouched when they return false.
 */
#include "modules/framework/dialog_exchange.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "modules/framework/module_context.h"
#include "platform/dialog.h"
#include "platform/plain_numbers.h"

namespace modframework {

void ExchangeDoubleField(platform::DataExchange& context, int control, double& value)
{
    context.number(control, value, moduleContext().numericProfile().dialogDigits);
}

void ValidateDoubleRange(platform::DataExchange& context, double value, double min, double max)
{
    context.validateRange(value, min, max);
}

void ExchangeIntField(platform::DataExchange& context, int control, int& value)
{
    context.integer(control, value);
}

void ExchangeUIntField(platform::DataExchange& context, int control, unsigned& value)
{
    context.integer(control, value);
}

void ExchangePositiveUIntField(platform::DataExchange& context, int control, unsigned& value)
{
    context.integer(control, value, platform::DataExchange::kNotPositiveWholePrompt);
}

void ValidateIntRange(platform::DataExchange& context, long value, long min, long max)
{
    context.validateRange(value, min, max);
}

void ValidateIntRange(platform::DataExchange& context, long value, records::OptionLimits limits)
{
    ValidateIntRange(context, value, long{limits.low}, long{limits.high});
}

void ValidateMaxChars(platform::DataExchange& context, const std::string& text, int limit)
{
    // A negative limit becomes 0; cast directly to an unsigned size it would turn into a huge one.
    context.validateMaxChars(text, static_cast<std::size_t>(std::max(limit, 0)));
}

bool ParseDoubleText(std::string_view text, double& result)
{
    const auto parsed = platform::parseDouble(text);
    // Infinities and NaN are refused even if the text parses.
    if (!parsed || !std::isfinite(*parsed))
        return false;
    result = *parsed;
    return true;
}

bool ParseIntText(std::string_view text, bool isSigned, long& result)
{
    const auto parsed = platform::parseWhole(text);
    // The bounds matter where long has 32 bits: 3000000000 is then refused instead of being cut
    // off by the cast. Unsigned fields also refuse -1.
    if (!parsed || (!isSigned && *parsed < 0) || *parsed < LONG_MIN || *parsed > LONG_MAX)
        return false;
    result = static_cast<long>(*parsed);
    return true;
}

void SetWindowTextIfChanged(platform::DialogItem& control, std::string_view text)
{
    // Up to 64 characters, an equal text is left alone; a longer one is set without comparing.
    if (text.size() <= 64 && control.text() == text)
        return;
    control.setText(text);
}

} // namespace modframework
