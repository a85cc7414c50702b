#include "modules/framework/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "modules/framework/module_state.h"
#include "records/missing_value.h"

namespace modframework {

namespace {

// Six significant digits of |value| (trailing zeros dropped, at least one digit) and the
// position of the decimal point relative to the first digit: 1 for 1.5, 0 for 0.5.
struct Digits {
    std::string six; // all six digits
    int kept = 1;    // digits left after dropping trailing zeros
    int exponent = 0;
};

Digits sixDigits(double value)
{
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 5);
    const std::string text(buffer, result.ptr); // d.ddddde+XX
    Digits digits;
    digits.six = text.substr(0, 1) + text.substr(2, 5);
    digits.exponent = std::atoi(text.c_str() + text.find('e') + 1) + 1;
    digits.kept = 6;
    while (digits.kept > 1 && digits.six[static_cast<std::size_t>(digits.kept - 1)] == '0')
        --digits.kept;
    return digits;
}

// Writes the characters that the length limit applies to only while they fit.
class LimitedText {
public:
    explicit LimitedText(int maxLen) : maxLen_(maxLen) {}
    void always(char c) { text_.push_back(c); }
    void always(const std::string& s) { text_ += s; }
    void limited(char c)
    {
        if (static_cast<int>(text_.size()) < maxLen_)
            text_.push_back(c);
        else
            overflow_ = true;
    }
    void limited(const std::string& s)
    {
        for (const char c : s)
            limited(c);
    }
    std::string result() const { return overflow_ ? std::string() : text_; }

private:
    int maxLen_;
    std::string text_;
    bool overflow_ = false;
};

std::string formatGeneral(double value, int maxLen, bool axis)
{
    if (records::isMissing(value))
        return {};
    const IntlValues& intl = moduleState().intl;
    LimitedText out(maxLen);
    if (value < 0)
        out.always('-');
    if (value == 0) {
        if (axis)
            return intl.leadingZero ? "0" : "";
        if (intl.leadingZero)
            out.always('0');
        out.always(intl.decimal);
        out.always('0');
        return out.result();
    }
    const Digits d = sixDigits(value);
    const int e = d.exponent;
    const auto digit = [&](int i) { return d.six[static_cast<std::size_t>(i)]; };
    if (e >= -5 && e <= 0) {
        if (intl.leadingZero)
            out.always('0');
        out.always(intl.decimal);
        out.limited(std::string(static_cast<std::size_t>(-e), '0'));
        for (int i = 0; i < d.kept; ++i)
            out.limited(digit(i));
    } else if (e >= 1 && e <= 6) {
        for (int i = 0; i < e; ++i)
            out.limited(digit(i));
        if (d.kept > e) {
            out.limited(intl.decimal);
            for (int i = e; i < d.kept; ++i)
                out.limited(digit(i));
        } else if (!axis) {
            out.limited(intl.decimal);
            out.limited('0');
        }
    } else {
        out.always(digit(0));
        out.always(intl.decimal);
        for (int i = 1; i < d.kept; ++i)
            out.limited(digit(i));
        out.limited('E');
        out.limited(std::to_string(e - 1));
    }
    return out.result();
}

} // namespace

std::string FormatNumber(double value, int maxLen)
{
    return formatGeneral(value, maxLen, false);
}

std::string FormatAxisNumber(double value, int maxLen)
{
    return formatGeneral(value, maxLen, true);
}

std::string FormatNumberRight(double value, int width)
{
    const std::string text = FormatNumber(value, width);
    if (static_cast<int>(text.size()) >= width)
        return text;
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

std::string FormatNumberLeft(double value, int width)
{
    std::string text = FormatNumber(value, width);
    if (static_cast<int>(text.size()) < width)
        text.append(static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

int FormatIntegerDigits(double value, int width, std::string& field, char fill)
{
    const std::size_t size = static_cast<std::size_t>(std::max(width, 0));
    const int sign = value < 0 ? -1 : 1;
    if (std::fabs(value) < 1) {
        field = size == 0 ? std::string() : std::string(size - 1, ' ') + "0";
        return sign;
    }
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(std::trunc(value)), std::chars_format::fixed, 0);
    std::string digits(buffer, result.ptr);
    if (value < 0)
        digits.insert(digits.begin(), '-');
    if (digits.size() > size) {
        field.assign(size, fill);
        return 0;
    }
    field = std::string(size - digits.size(), ' ') + digits;
    return sign;
}

std::string FormatFixed(double value, int width, int decimals)
{
    if (width < 1)
        return {};
    const std::size_t size = static_cast<std::size_t>(width);
    // A missing value is blank whatever the width.
    if (records::isMissing(value))
        return std::string(size, ' ');
    const IntlValues& intl = moduleState().intl;
    const int n = width - decimals;
    const std::string stars(size, '*');
    if (value >= std::pow(10.0, n - 1) || value <= -std::pow(10.0, n - 2))
        return stars;
    if (std::fabs(value) <= 1e-12)
        value = 0;
    double product = value * std::pow(10.0, decimals);
    if (product != std::floor(product))
        product = std::floor(product + 0.5);
    std::string field;
    if (FormatIntegerDigits(product, width, field, '*') == 0)
        return stars;
    const bool negative = product < 0;
    if (field.front() != ' ' || width < decimals + 1 + (negative ? 1 : 0) || n < 1)
        return stars;
    for (int i = 0; i + 1 < n; ++i)
        field[static_cast<std::size_t>(i)] = field[static_cast<std::size_t>(i + 1)];
    field[static_cast<std::size_t>(n - 1)] = intl.decimal;
    if (intl.leadingZero) {
        for (std::size_t i = static_cast<std::size_t>(std::max(n - 2, 0)); i < size; ++i)
            if (field[i] == ' ' || field[i] == '-')
                field[i] = '0';
        if (negative) {
            const std::size_t p = static_cast<std::size_t>(std::max(n - 3, 0));
            const bool digitThere = p > 0 && field[p] >= '0' && field[p] <= '9';
            if (field[p] != '-' && !digitThere)
                field[p] = '-';
        }
    } else {
        // No leading zero: zeros after the decimal character, the sign right before it.
        for (std::size_t i = static_cast<std::size_t>(n); i < size; ++i)
            if (field[i] == ' ' || field[i] == '-')
                field[i] = '0';
        if (negative && n >= 2 && field[static_cast<std::size_t>(n - 2)] == ' ')
            field[static_cast<std::size_t>(n - 2)] = '-';
    }
    if (field.front() == '*')
        field.back() = '*';
    return field;
}

std::string FormatTimeLabel(double value, char code)
{
    const IntlValues& intl = moduleState().intl;
    const long whole = static_cast<long>(value + 0.5);
    char buffer[64];
    switch (code) {
    case 'Q': {
        long g = whole + 200;
        if (g > 400)
            g = ((whole + 199) % 400) + 1;
        g -= 1;
        const long year = g / 4;
        const long quarter = g % 4 + 1;
        std::string text;
        for (int i = 0; i < 2; ++i) {
            const char letter = intl.monthPicture[static_cast<std::size_t>(i)];
            if (letter == 'M' || letter == 'm')
                std::snprintf(buffer, sizeof buffer, "Q%ld", quarter);
            else
                std::snprintf(buffer, sizeof buffer, "%02ld", year);
            text += buffer;
            if (i == 0)
                text.push_back(intl.monthPicture[2]);
        }
        return text;
    }
    case 'T': {
        const long minutes = whole / 60;
        std::snprintf(buffer, sizeof buffer, "%s%ld%c%02ld", intl.timeLeadingZero && minutes <= 9 ? "0" : "", minutes,
                      intl.timeSeparator, whole % 60);
        return buffer;
    }
    case 'S': {
        const long hours = whole / 3600;
        std::snprintf(buffer, sizeof buffer, "%s%ld%c%02ld%c%02ld", intl.timeLeadingZero && hours < 10 ? "0" : "",
                      hours, intl.timeSeparator, (whole % 3600) / 60, intl.timeSeparator, whole % 60);
        return buffer;
    }
    default:
        return {};
    }
}

std::string FormatDateLabel(double value, char code)
{
    const IntlValues& intl = moduleState().intl;
    char buffer[32];
    if (code == 'D') {
        const long n = static_cast<long>(value + 0.5) + 18262;
        const long y = static_cast<long>(static_cast<double>(n) * 0.0027378507871321013);
        long d = static_cast<long>(static_cast<double>(n) - static_cast<double>(y) * 365.25);
        static constexpr int kStarts[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
        int month = 0;
        while (month < 11 && d >= kStarts[month + 1])
            ++month;
        long day = d - kStarts[month] + 1;
        if (y % 4 == 0 && month >= 2) {
            --day;
            if (day < 1) {
                --month;
                static constexpr int kLengths[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
                day = kLengths[month];
            }
        }
        std::string text;
        for (int i = 0; i < 3; ++i) {
            switch (intl.datePicture[static_cast<std::size_t>(i)]) {
            case 'D':
                std::snprintf(buffer, sizeof buffer, "%02ld", day);
                break;
            case 'd':
                std::snprintf(buffer, sizeof buffer, "%ld", day);
                break;
            case 'M':
                std::snprintf(buffer, sizeof buffer, "%02d", month + 1);
                break;
            case 'm':
                std::snprintf(buffer, sizeof buffer, "%d", month + 1);
                break;
            default:
                std::snprintf(buffer, sizeof buffer, "%02ld", y % 100);
                break;
            }
            text += buffer;
            if (i < 2)
                text.push_back(intl.datePicture[3]);
        }
        return text;
    }
    if (code == 'M') {
        const long m = static_cast<long>(value + 0.5);
        long g = m + 600;
        if (g > 1200)
            g = ((m + 599) % 1200) + 1;
        g -= 1;
        const long year = g / 12;
        const long month = g % 12 + 1;
        std::string text;
        for (int i = 0; i < 2; ++i) {
            switch (intl.monthPicture[static_cast<std::size_t>(i)]) {
            case 'M':
                std::snprintf(buffer, sizeof buffer, "%2ld", month);
                break;
            case 'm':
                std::snprintf(buffer, sizeof buffer, "%ld", month);
                break;
            default:
                std::snprintf(buffer, sizeof buffer, "%2ld", year);
                break;
            }
            text += buffer;
            if (i == 0)
                text.push_back(intl.monthPicture[2]);
        }
        return text;
    }
    if (code == 'Q' || code == 'S' || code == 'T')
        return FormatTimeLabel(value, code);
    return {};
}

std::string FormatSavedValue(double value)
{
    if (records::isMissing(value) || !std::isfinite(value))
        return {};
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    std::string text(buffer);
    if (const char decimal = moduleState().intl.decimal; decimal != '.')
        if (const auto point = text.find('.'); point != std::string::npos)
            text[point] = decimal;
    return text;
}

} // namespace modframework
