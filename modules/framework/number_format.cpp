/*
 * Writes numbers, dates and times as text by passing the module's numeric profile to the kit's
 * formatters, so that the functions here differ mainly in the number kind and field they ask for.
 * Legend numbers are the exception: they combine the user's decimals setting with the text a pane
 * would show.
 */
#include "modules/framework/number_format.h"

#include "kit/number_text.h"
#include "kit/saved_columns.h"
#include <algorithm>

#include "modules/framework/module_context.h"
#include "modules/framework/module_state.h"
#include "records/host_interfaces.h"
#include "records/missing_value.h"

namespace modframework {
namespace {

const orvan::NumericProfile& profile()
{
    return moduleContext().numericProfile();
}

} // namespace

std::string FormatNumber(double value, int maxLen)
{
    return orvan::FormatNumber(value, maxLen, profile());
}

std::string FormatAxisNumber(double value, int maxLen)
{
    return orvan::FormatAxisNumber(value, maxLen, profile().intl);
}

std::string FormatNumberRight(double value, int width, OpenSide side)
{
    return orvan::FormatNumberRight(value, width, profile(), orvan::NumberKind::Statistic, side);
}

std::string FormatNumberLeft(double value, int width, OpenSide side)
{
    return orvan::FormatNumberLeft(value, width, profile(), orvan::NumberKind::Statistic, side);
}

std::string FormatProbability(double value, int maxLen)
{
    return orvan::FormatNumber(value, maxLen, orvan::NumberKind::Probability, profile());
}

std::string FormatProbabilityRight(double value, int width, OpenSide side)
{
    return orvan::FormatNumberRight(value, width, profile(), orvan::NumberKind::Probability, side);
}

std::string FormatProbabilityLeft(double value, int width, OpenSide side)
{
    return orvan::FormatNumberLeft(value, width, profile(), orvan::NumberKind::Probability, side);
}

int FormatIntegerDigits(double value, int width, std::string& field, char fill)
{
    return orvan::FormatIntegerDigits(value, width, field, fill);
}

std::string FormatFixed(double value, int width, int decimals, OpenSide side)
{
    return orvan::FormatFixed(value, width, decimals, profile(), side);
}

std::string FormatTimeLabel(double value, char code)
{
    return orvan::FormatTimeLabel(value, code, profile().intl);
}

std::string FormatDateLabel(double value, char code)
{
    return orvan::FormatDateLabel(value, code, profile().intl);
}

int LegendDecimals()
{
    constexpr int kDefault = 2;
    const records::HostApplication* application = moduleState().application;
    // Before the program has announced itself there is no application to ask, so the default of 2
    // applies. The clamp keeps a stored setting such as 50 from asking for more than 20 places.
    const int decimals = application ? application->getProfileInt("Page Setup", "Legenddecimals", kDefault) : kDefault;
    return std::clamp(decimals, 0, 20);
}

std::string FormatLegendNumber(double value)
{
    constexpr int kWidth = 16;
    if (records::isMissing(value))
        return {};
    int decimals = LegendDecimals();
    const std::string shown = FormatNumber(value, kWidth);
    const std::size_t point = shown.find(profile().intl.decimal);
    // Places are counted after the decimal character: 0.00123 has its point at index 1 of 7
    // characters, so 7 - 1 - 1 = 5 places replace a setting of 2. An exponent form is left out,
    // because its E and exponent digits would be counted as places.
    if (point != std::string::npos && shown.find_first_of("Ee") == std::string::npos)
        decimals = std::max(decimals, static_cast<int>(shown.size() - point - 1));
    std::string text = FormatFixed(value, kWidth, decimals, OpenSide::Blank);
    // The fixed field is padded on the left. If it is all blanks, the search gives npos and the
    // erase empties the text.
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

std::string FormatSavedValue(double value)
{
    return orvan::SavedValueText(value, profile());
}

} // namespace modframework
