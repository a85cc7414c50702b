#pragma once

// Ids of Multifactor ANOVA's strings in the resource module.

namespace orvan::multifactor_strings {

inline constexpr int kConstantNotFitted = 3501;
inline constexpr int kCollinearBefore = 3502; // shared with Multiple Regression
inline constexpr int kCollinearAfter = 3503;
inline constexpr int kInteractionBefore = 3504;
inline constexpr int kCompleteCases = 3505;
inline constexpr int kAnovaFor = 3506;
inline constexpr int kAdjustedTitle = 3507;
inline constexpr int kSequentialTitle = 3508;
inline constexpr int kAnovaColumns = 3509;
inline constexpr int kCovariatesHeading = 3510;
inline constexpr int kMainEffectsHeading = 3511;
inline constexpr int kInteractionsHeading = 3512;
inline constexpr int kResidualSource = 3513;
inline constexpr int kTotalSource = 3514;
inline constexpr int kResidualDenominator = 3515;
inline constexpr int kDenominatorsTitle = 3516;
inline constexpr int kDenominatorResidual = 3517;
inline constexpr int kTooManyFactors = 3518;

} // namespace orvan::multifactor_strings
