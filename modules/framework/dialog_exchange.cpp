#include "modules/framework/dialog_exchange.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "modules/framework/module_state.h"
#include "platform/dialog.h"

namespace modframework {

namespace {

std::string_view trimBlanksAndTabs(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string boundText(double value)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text = buffer;
    const char decimal = moduleState().intl.decimal;
    if (decimal != '.')
        for (char& c : text)
            if (c == '.')
                c = decimal;
    return text;
}

} // namespace

void ExchangeDoubleField(platform::DataExchange& context, int control, double& value)
{
    context.number(control, value, 15);
}

void ValidateDoubleRange(platform::DataExchange& context, double value, double min, double max)
{
    if (context.saving() && !(value >= min && value <= max))
        context.fail(962, {boundText(min), boundText(max)});
}

void ExchangeIntField(platform::DataExchange& context, int control, int& value)
{
    context.integer(control, value);
}

void ValidateIntRange(platform::DataExchange& context, long value, long min, long max)
{
    if (context.saving() && (value < min || value > max))
        context.fail(964, {std::to_string(min), std::to_string(max)});
}

void ValidateMaxChars(platform::DataExchange& context, const std::string& text, int limit)
{
    if (context.saving() && static_cast<long>(text.size()) > limit)
        context.fail(965, {std::to_string(limit)});
}

bool ParseDoubleText(std::string_view text, double& result)
{
    // Any complete number is accepted, zero in every spelling ("-0", ".0", "+0") included.
    text = trimBlanksAndTabs(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return false;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return false;
    result = value;
    return true;
}

bool ParseIntText(std::string_view text, bool isSigned, long& result)
{
    text = trimBlanksAndTabs(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || (!isSigned && text.front() == '-'))
        return false;
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    result = value;
    return true;
}

void SetWindowTextIfChanged(platform::DialogItem& control, std::string_view text)
{
    if (text.size() <= 64 && control.text() == text)
        return;
    control.setText(text);
}

} // namespace modframework
