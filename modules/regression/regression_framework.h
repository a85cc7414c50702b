// Where the regression module's framework differs from the other modules': doubles in dialogs
// show 8 significant digits (the module's numeric profile).
#pragma once

namespace briskel {

inline constexpr int kDialogDigits = 8;

// Gives the module's profile the regression module's conventions; its start-up calls it.
void UseRegressionConventions();

} // namespace briskel
