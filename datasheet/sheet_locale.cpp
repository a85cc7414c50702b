/*
 * Turns the "Intl" settings into one SheetLocale. readSheetLocale supplies a fallback for each
 * value, hands the short-date format to parseShortDate, and derives the month-year order from the
 * parsed result and not from the format. Nothing is kept here between calls.
 */
#include "datasheet/sheet_locale.h"

#include <algorithm>
#include <string>

#include "platform/settings.h"

namespace gridell {

DateOrder parseShortDate(std::string_view format)
{
    std::array<char, 4> slots{' ', ' ', ' ', ' '};
    std::size_t slot = 0;
    int days = 0, months = 0, years = 0;
    char separator = 0;
    // Repeated letters become capitals: "dd.MM.yyyy" gives D, M, Y and '.'. For years the third
    // letter is the first to give Y, so "yy" stays y.
    for (char c : format) {
        switch (c) {
        case 'd':
        case 'D': slots[slot] = ++days == 1 ? 'd' : 'D'; break;
        case 'm':
        case 'M': slots[slot] = ++months == 1 ? 'm' : 'M'; break;
        case 'y':
        case 'Y': slots[slot] = ++years <= 2 ? 'y' : 'Y'; break;
        default:
            separator = c;
            // A two-character separator, as in "d. M. y", leaves slot 1 blank, so the default
            // order results. Index 3 takes all further parts, and a letter there also rejects the
            // format.
            slot = std::min<std::size_t>(slot + 1, 3);
        }
    }
    const bool threeParts = slots[0] != ' ' && slots[1] != ' ' && slots[2] != ' ' && slots[3] == ' ';
    if (!threeParts || separator == 0)
        return DateOrder{};
    return DateOrder{{slots[0], slots[1], slots[2]}, separator};
}

MonthYearOrder monthYearOrderOf(const DateOrder& order)
{
    MonthYearOrder result{{' ', ' '}, order.separator};
    std::size_t next = 0;
    for (char letter : order.letters)
        if ((letter == 'm' || letter == 'M' || letter == 'y' || letter == 'Y') && next < 2)
            result.letters[next++] = letter;
    // Without two month or year letters the whole default is returned, so the separator of the
    // given order is dropped as well.
    if (next != 2)
        return MonthYearOrder{};
    return result;
}

namespace {

char firstCharacter(std::string_view key, char fallback)
{
    const std::string value = platform::winIni().getString(platform::intl_keys::kSection, key, "");
    return value.empty() ? fallback : value.front();
}

}  // namespace

SheetLocale readSheetLocale()
{
    const platform::Settings& intl = platform::winIni();
    const std::string_view section = platform::intl_keys::kSection;
    SheetLocale locale;
    locale.leadingZero = intl.getInt(section, "iLzero", 1);
    locale.decimal = firstCharacter("sDecimal", '.');
    locale.thousands = firstCharacter("sThousand", locale.decimal == ',' ? '.' : ',');
    // The setting itself may equal the decimal character: with ',' for both, thousands becomes
    // '.'.
    if (locale.thousands == locale.decimal)
        locale.thousands = locale.decimal == ',' ? '.' : ',';
    locale.dateOrder = parseShortDate(intl.getString(section, "sShortdate", "M/D/YY"));
    locale.monthYearOrder = monthYearOrderOf(locale.dateOrder);
    locale.hourLeadingZero = intl.getInt(section, "iTLZero", 1);
    locale.timeSeparator = firstCharacter("sTime", ':');
    return locale;
}

}  // namespace gridell
