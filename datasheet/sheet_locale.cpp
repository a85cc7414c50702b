#include "datasheet/sheet_locale.h"

#include <algorithm>
#include <string>

#include "platform/settings.h"

namespace gridell {

DateOrder parseShortDate(std::string_view format)
{
    // Three field letters and the separator, blank until the format fills them. A repeated
    // day or month letter toggles between the short and the two-digit form; a third year
    // letter asks for four digits.
    std::array<char, 4> order{' ', ' ', ' ', ' '};
    std::size_t field = 0;
    int years = 0;
    for (char c : format) {
        char& letter = order[field];
        switch (c) {
        case 'd':
        case 'D': letter = letter == 'd' ? 'D' : 'd'; break;
        case 'm':
        case 'M': letter = letter == 'm' ? 'M' : 'm'; break;
        case 'y':
        case 'Y': letter = years++ < 2 ? 'y' : 'Y'; break;
        default:
            order[3] = c;
            if (field < 2)
                ++field;
        }
    }
    if (field != 2 || std::find(order.begin(), order.end(), ' ') != order.end())
        return DateOrder{};
    return DateOrder{{order[0], order[1], order[2]}, order[3]};
}

MonthYearOrder monthYearOrderOf(const DateOrder& order)
{
    MonthYearOrder result{{' ', ' '}, order.separator};
    std::size_t next = 0;
    for (char letter : order.letters)
        if ((letter == 'm' || letter == 'M' || letter == 'y' || letter == 'Y') && next < 2)
            result.letters[next++] = letter;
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
    if (locale.thousands == locale.decimal)
        locale.thousands = locale.decimal == ',' ? '.' : ',';
    locale.dateOrder = parseShortDate(intl.getString(section, "sShortdate", "M/D/YY"));
    locale.monthYearOrder = monthYearOrderOf(locale.dateOrder);
    locale.hourLeadingZero = intl.getInt(section, "iTLZero", 1);
    locale.timeSeparator = firstCharacter("sTime", ':');
    return locale;
}

}  // namespace gridell
