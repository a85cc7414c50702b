/*
 * Both profiles start from the struct's defaults; the modules' also replaces the text rules and
 * the exponential's limit.
 */
#include "kit/numeric_profile.h"

namespace orvan {

NumericProfile programNumericProfile()
{
    NumericProfile profile;
    profile.intl = intlSettings();
    return profile;
}

NumericProfile moduleNumericProfile(const IntlSettings& intl)
{
    NumericProfile profile;
    profile.intl = intl;
    // exponentWhenTooLong is not named here, so it stays true.
    profile.text = {.zeroIgnoresLimit = true, .scaleInOneStep = true};
    profile.expLimit = kModuleExpLimit;
    return profile;
}

} // namespace orvan
