/*
 * Names the numbers under which the texts of the regression panes, step reports and graphs are
 * stored, so code refers to a text by name and the wording stays in the resources. Each number
 * must match its entry in the resource script. Most lie in one run from 3901 to 3975; the others
 * sit outside it, some of them shared with Simple Regression. Where a format is noted, the caller
 * must supply arguments of that type and number.
 */
#pragma once

// The strings of Multiple Regression's panes and notes in the resource module WEXLAR
// (resources/WEXLAR/multiple_regression.rc; the lines it shares with Simple Regression in
// simpleregression.rc).

namespace orvan::multireg_strings {

// Items count from 1: item 1 is 1729 and item 3 is 1731.
inline constexpr int kItemNameFirst = 1729; // 1728 + item

// Summary pane
inline constexpr int kExcludedRows = 763; // "%d"
inline constexpr int kModelLine = 3822;
inline constexpr int kResidualLine = 3825;
// A corrected total is taken about the mean, as the fit does when the model has a constant;
// through the origin its total is about 0.
inline constexpr int kTotalCorrectedLine = 3826;
inline constexpr int kRSquaredLabel = 3828;
inline constexpr int kPercent = 3829;
inline constexpr int kStandardErrorLabel = 3830;
inline constexpr int kPredictedValuesEntry = 3901;
inline constexpr int kRowNumberEntry = 3902;
// The fit needs at least as many used rows as coefficients: three columns and a constant need 4.
inline constexpr int kTooFewRows = 3903;
inline constexpr int kSummaryTitle = 3904;
inline constexpr int kSummaryRule = 3905;
inline constexpr int kCoefficientHeading1 = 3906;
inline constexpr int kCoefficientHeading2 = 3907;
inline constexpr int kConstantName = 3908;
inline constexpr int kAnovaTitle = 3909;
inline constexpr int kAnovaHeading = 3910;
inline constexpr int kTotalLine = 3911;
inline constexpr int kAdjustedRSquaredLabel = 3912;
// In a weighted fit this is the sum of weight times absolute residual, divided by the sum of the
// weights.
inline constexpr int kMeanAbsoluteErrorLabel = 3913;
// The statistic is missing when all residuals are 0, since their sum of squares is its divisor.
inline constexpr int kDurbinWatsonLabel = 3914;

// Sequential analysis of variance
inline constexpr int kSequentialTitle = 3915;
inline constexpr int kSequentialRule = 3916;
// Sequential sums of squares depend on the order of the columns, each being credited with what it
// adds to those before it.
inline constexpr int kSequentialHeading = 3917;

// Notes of the fit
inline constexpr int kCollinearBefore = 3502;
inline constexpr int kCollinearAfter = 3918;
inline constexpr int kStepwiseTitle = 3919;
inline constexpr int kStepwiseRule = 3920;
// Selection method 2 starts from the full model; any other method but 0 starts from no columns.
inline constexpr int kBackwardSelection = 3921;
inline constexpr int kForwardSelection = 3922;
inline constexpr int kFToEnterLabel = 3923;
// A column leaves when its F is below this limit but enters when its F is at or above the other:
// with both at 4, an F of exactly 4 enters and stays.
inline constexpr int kFToRemoveLabel = 3924;
// Step 0 is the starting model, recorded before any column has changed.
inline constexpr int kStepNumber = 3925; // "%d"
inline constexpr int kStepRule = 3926;
inline constexpr int kVariableEntered = 3927; // "%s"
inline constexpr int kVariableRemoved = 3928; // "%s"
inline constexpr int kStepModelSize = 3929;   // "%d", "%d"
inline constexpr int kStepRSquared = 3930;
inline constexpr int kStepAdjustedRSquared = 3931;
inline constexpr int kStepMeanSquare = 3932;
inline constexpr int kSelectionEnded = 3933;
// The limit is tested before a step is recorded, so a limit of 50 allows steps 0 to 49.
inline constexpr int kStepLimitReached = 3934;
inline constexpr int kNegativeWeight = 3985;

// Confidence intervals
inline constexpr int kNoIntervals = 3935;
inline constexpr int kIntervalsTitle = 3936;
inline constexpr int kIntervalsRule = 3937;
inline constexpr int kIntervalsHeading1 = 3938;
inline constexpr int kIntervalsHeading2 = 3939;
inline constexpr int kIntervalsConstant = 3940;

// Correlations of the estimates
inline constexpr int kNoCorrelations = 3941;
inline constexpr int kCorrelationsTitle = 3942;
inline constexpr int kCorrelationsRule = 3943;
inline constexpr int kCorrelationsConstantHeader = 3944;
inline constexpr int kCorrelationsConstantName = 3945;

// Reports, unusual residuals and influential points
inline constexpr int kCannotStudentize = 1103;
// Studentized residuals and DFITS need more than 1 residual degree of freedom and a residual sum
// of squares above 0.
inline constexpr int kCannotComputeInfluence = 1104;
inline constexpr int kReportsRowRule = 3946;
inline constexpr int kReportsColumnRule = 3947;
inline constexpr int kReportsLimitsRule = 3948;
inline constexpr int kReportsTitle = 3949;
inline constexpr int kReportsObserved = 3950;
inline constexpr int kReportsFitted = 3951;
inline constexpr int kReportsStudentized = 3952;
inline constexpr int kReportsStandardError = 3953;
inline constexpr int kReportsLevelSuffix = 3954;
inline constexpr int kReportsLower = 3955;
inline constexpr int kReportsUpper = 3956;
inline constexpr int kReportsRow = 3957;
inline constexpr int kReportsY = 3958;
inline constexpr int kReportsResidual = 3959;
inline constexpr int kReportsForecast = 3960;
// Limits for the mean leave out the scatter of a single new observation, which forecast limits
// include.
inline constexpr int kReportsMean = 3961;
inline constexpr int kUnusualTitle = 3962;
inline constexpr int kUnusualRule = 3963;
inline constexpr int kUnusualHeading1 = 3964;
inline constexpr int kUnusualHeading2 = 3965;
inline constexpr int kInfluentialTitle = 3966;
inline constexpr int kInfluentialRule = 3967;
inline constexpr int kInfluentialHeading1 = 3968;
inline constexpr int kInfluentialHeading2 = 3969;
// Leverages of the used rows add up to the number of coefficients, so 3 coefficients over 30 rows
// average 0.1.
inline constexpr int kAverageLeverage = 3970;

// Graph panes (the residual plots share 3865 to 3872 with Simple Regression)
inline constexpr int kPredictedAxis = 3865;
inline constexpr int kObservedAxis = 3866;
inline constexpr int kObservedPredictedTitle = 3867;
inline constexpr int kResidualPlotTitle = 3868;
inline constexpr int kStudentizedAxis = 3869;
inline constexpr int kResidualAxis = 3870;
inline constexpr int kPredictedOfYAxis = 3871;
// The texts from 3865 up to this one also serve Simple Regression, so a change of wording shows in
// both analyses.
inline constexpr int kRowNumberAxis = 3872;
inline constexpr int kComponentAxis = 3971;
inline constexpr int kComponentTitle = 3972;
inline constexpr int kFittedModelTitle = 3973;
inline constexpr int kFittedModelPredictedAxis = 3974;
inline constexpr int kFittedModelRowAxis = 3975;

} // namespace orvan::multireg_strings
