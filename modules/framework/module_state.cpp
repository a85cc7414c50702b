#include "modules/framework/module_state.h"

#include <algorithm>

#include "platform/resource_module.h"
#include "platform/settings.h"

namespace modframework {

ModuleState& moduleState()
{
    static ModuleState state;
    return state;
}

void StartModule(std::string_view resourceModule)
{
    moduleState().resourceModuleName = std::string(resourceModule);
    ReadIntlSettings();
}

void ApplyShortDatePattern(IntlValues& intl, std::string_view pattern)
{
    std::array<char, 4> date{' ', ' ', ' ', ' '};
    std::size_t position = 0;
    int yearLetters = 0;
    for (const char c : pattern) {
        char& letter = date[position];
        if (c == 'D' || c == 'd') {
            letter = letter == 'd' ? 'D' : 'd';
        } else if (c == 'M' || c == 'm') {
            letter = letter == 'm' ? 'M' : 'm';
        } else if (c == 'Y' || c == 'y') {
            letter = yearLetters < 2 ? 'y' : 'Y';
            ++yearLetters;
        } else {
            date[3] = c;
            position = std::min<std::size_t>(position + 1, 2);
        }
    }
    const bool complete = position == 2 && date[0] != ' ' && date[1] != ' ' && date[2] != ' ' && date[3] != ' ';
    if (!complete) {
        intl.datePicture = {'m', 'd', 'y', '/'};
        intl.monthPicture = {'m', 'y', '/'};
        return;
    }
    intl.datePicture = date;
    std::size_t k = 0;
    for (std::size_t i = 0; i < 3; ++i)
        if (date[i] != 'd' && date[i] != 'D' && k < 2)
            intl.monthPicture[k++] = date[i];
    intl.monthPicture[2] = date[3];
}

void ReadIntlSettings(const platform::Settings& winIni)
{
    IntlValues& intl = moduleState().intl;
    const auto first = [&](std::string_view key, std::string_view fallback) {
        const std::string text = winIni.getString("Intl", key, fallback);
        return text.empty() ? '\0' : text.front();
    };
    intl.leadingZero = winIni.getInt("Intl", "iLzero", 1);
    intl.decimal = first("sDecimal", ".");
    intl.listSeparator = first("sList", ",");
    ApplyShortDatePattern(intl, winIni.getString("Intl", "sShortdate", "M/D/YY"));
    intl.timeLeadingZero = winIni.getInt("Intl", "iTLZero", 0);
    intl.time24 = winIni.getInt("Intl", "iTime", 0);
    intl.timeSeparator = first("sTime", ":");
    intl.am = winIni.getString("Intl", "s1159", "AM");
    intl.pm = winIni.getString("Intl", "s2359", "PM");
}

void ReadIntlSettings()
{
    ReadIntlSettings(platform::winIni());
}

const platform::ResourceModule& moduleResources()
{
    return platform::loadResourceModule(moduleState().resourceModuleName);
}

records::CProcDoc* recordOf(int slot)
{
    return slot >= 0 && slot < records::kAnalysisSlotCount ? moduleState().records[static_cast<std::size_t>(slot)]
                                                           : nullptr;
}

records::AnalysisFrame* frameOf(int slot)
{
    return slot >= 0 && slot < records::kAnalysisSlotCount ? moduleState().frames[static_cast<std::size_t>(slot)]
                                                           : nullptr;
}

void fileRecord(int slot, records::CProcDoc* record, records::AnalysisFrame* frame)
{
    if (slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    moduleState().records[static_cast<std::size_t>(slot)] = record;
    moduleState().frames[static_cast<std::size_t>(slot)] = frame;
}

} // namespace modframework
