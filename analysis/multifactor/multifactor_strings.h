/*
 * Gives names to the string numbers that Multifactor ANOVA's text is loaded by, as compile-time
 * constants with no code or state of their own.
 */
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
inline constexpr int kLeastSquaresMeansFor = 3518;
inline constexpr int kMeansFor = 3519;
inline constexpr int kMeansWith = 3520;
inline constexpr int kMeansIntervals = 3521;
// One name stands for two consecutive strings, 3522 and 3523, which is why the next constant is
// 3524. Giving 3523 to another text would replace the second heading line.
inline constexpr int kMeansColumns = 3522; // and the second heading line after it
inline constexpr int kGrandMean = 3524;
inline constexpr int kRangeColumns = 3525;
inline constexpr int kContrastColumns = 3526;
inline constexpr int kLimitsColumn = 3527;
inline constexpr int kConfidenceIntervals = 3528;
inline constexpr int kInteractionWith = 3529;
inline constexpr int kInteractionPlain = 3530;
inline constexpr int kResidualFactorCaption = 3531;
inline constexpr int kScatterFactorCaption = 3532;
inline constexpr int kTooManyFactors = 3533;
// The last four ids, from here on, lie outside the run 3501 to 3533, so a new string numbered
// after 3533 does not touch them.
inline constexpr int kFor = 3019;
inline constexpr int kBy = 3022;
inline constexpr int kNoTest = 3401;
inline constexpr int kResidualError = 3402;

} // namespace orvan::multifactor_strings
