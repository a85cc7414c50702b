/*
 * Turns the win.ini store's international entries into one IntlSettings value, with fallbacks for
 * empty separators and unusable date patterns. The value is built at first use and shared by the
 * whole program; a reload builds a new one from the store and assigns it over the old.
 */
#include "kit/intl_settings.h"

#include <cctype>

#include "platform/settings.h"

namespace orvan {

namespace {

char firstCharacter(const std::string& text, char fallback) { return text.empty() ? fallback : text.front(); }

IntlSettings& current()
{
    static IntlSettings settings = ReadIntlSettings(platform::winIni());
    return settings;
}

}  // namespace

// Scans runs of equal letters as fields: "dd.MM.yyyy" gives D, M, Y and '.', while "M/D/YY" gives
// m, d, y and '/', since a year needs more than two letters to count as wide.
void ApplyShortDatePattern(IntlSettings& intl, const std::string& pattern)
{
    std::array<char, 3> order{};
    char separator = 0;
    int field = 0;
    bool fieldHasLetter = false;
    for (std::size_t i = 0; i < pattern.size() && field < 3;) {
        const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
        if (kind == 'd' || kind == 'm' || kind == 'y') {
            std::size_t run = 0;
            while (i < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[i])) == kind) {
                ++run;
                ++i;
            }
            const bool wide = kind == 'y' ? run > 2 : run >= 2;
            order[field] = wide ? static_cast<char>(std::toupper(kind)) : kind;
            fieldHasLetter = true;
        } else {
            // Any other character separates fields; a second one in a row is not a new field.
            if (fieldHasLetter) {
                // Each field's end overwrites this, so the last separator met wins.
                separator = pattern[i];
                ++field;
                fieldHasLetter = false;
            }
            ++i;
        }
    }
    // A field that ends with the pattern has no separator after it to count it.
    if (fieldHasLetter)
        ++field;
    // Day, month and year must each occur once. This also keeps the loop below within
    // monthYearOrder's two elements, as exactly one letter is then a day.
    bool complete = field == 3 && separator != 0;
    bool seen[3] = {false, false, false};
    for (char letter : order) {
        const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        const int slot = kind == 'd' ? 0 : kind == 'm' ? 1 : kind == 'y' ? 2 : -1;
        if (slot < 0 || seen[slot])
            complete = false;
        else
            seen[slot] = true;
    }
    if (!complete) {
        order = {'m', 'd', 'y'};
        separator = '/';
    }
    intl.dateOrder = order;
    intl.dateSeparator = separator;
    int k = 0;
    for (char letter : order)
        if (std::tolower(static_cast<unsigned char>(letter)) != 'd')
            intl.monthYearOrder[k++] = letter;
}

IntlSettings ReadIntlSettings(const platform::Settings& winIni)
{
    namespace keys = platform::intl_keys;
    IntlSettings intl;
    intl.decimal = firstCharacter(winIni.getString(keys::kSDecimal), '.');
    intl.leadingZero = winIni.getInt(keys::kILzero) != 0;
    intl.listSeparator = firstCharacter(winIni.getString(keys::kSList), ',');
    ApplyShortDatePattern(intl, winIni.getString(keys::kSShortdate));
    intl.timeSeparator = firstCharacter(winIni.getString(keys::kSTime), ':');
    intl.timeLeadingZero = winIni.getInt(keys::kITLZero) != 0;
    intl.timeFormat = winIni.getInt(keys::kITime);
    intl.morning = winIni.getString(keys::kS1159);
    intl.afternoon = winIni.getString(keys::kS2359);
    return intl;
}

const IntlSettings& intlSettings() { return current(); }

// Assigns into the same object, so references from intlSettings() stay valid and show the new
// values.
void reloadIntlSettings() { current() = ReadIntlSettings(platform::winIni()); }

}  // namespace orvan
