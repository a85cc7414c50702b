#pragma once

// The numeric conventions of one user of the kit: its "Intl" values, and the few places where
// the analysis modules write and compute on purpose otherwise than the main program (the
// exponential's limits, the text of tiny numbers, how fixed decimals are scaled, the digits of
// a double in a dialog). The context hands its user's profile to every routine that needs it;
// each routine exists once and takes the profile as a parameter.

#include "kit/intl_settings.h"
#include "records/export.h"

namespace orvan {

// Where number text differs from the program's.
struct NumberTextRules {
    // A number longer than its place is written in the exponent form (fixed decimals too,
    // rather than asterisks).
    bool exponentWhenTooLong = true;
    // Zero is written whatever the length limit (the limit applies to the other texts only).
    bool zeroIgnoresLimit = false;
    // Fixed decimals: the value is scaled by one multiplication by 10^d before it is rounded,
    // rather than multiplied by ten d times.
    bool scaleInOneStep = false;
};

// The guarded exponential's limits: the program's, and the modules' narrower ones.
inline constexpr double kProgramExpLimit = 701.0;
inline constexpr double kModuleExpLimit = 200.0;

struct NumericProfile {
    IntlSettings intl;
    NumberTextRules text;
    // The guarded exponential gives 0 below -expLimit and refuses an argument above expLimit.
    double expLimit = kProgramExpLimit;
    // Significant digits of a double shown in a dialog field.
    int dialogDigits = 15;
};

// The main program's profile, with the "Intl" values in force.
ORVAN_EXPORT NumericProfile programNumericProfile();

// The analysis modules' profile over their "Intl" values.
ORVAN_EXPORT NumericProfile moduleNumericProfile(const IntlSettings& intl);

} // namespace orvan
