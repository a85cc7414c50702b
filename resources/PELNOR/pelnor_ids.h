/*
 * Names the numbers under which the regression analyses find their strings, dialog templates, help
 * contexts and dialog controls in their resource module. Shared names enter through two using
 * directives, and the constants are grouped by the procedure that introduced them, not by number.
 * Texts of one table can therefore be declared in different groups, and several procedures may
 * draw on one number range. Dialogs are shared too: one template can have several help contexts,
 * from which the caller chooses by procedure or mode. Control numbers repeat from dialog to
 * dialog, so a field name has to be matched to its dialog before use.
 */
#pragma once

// Ids of the resource module PELNOR (regression models): the shared layout and this module's own.

#include "resources/common/analysis_ids.h"
#include "resources/common/module_layout_ids.h"

namespace resource_ids::pelnor {

using namespace resource_ids::analysis;
using namespace resource_ids::layout;

inline constexpr int kTransformFunctionCount = 88;

// Messages of this module's analyses.
inline constexpr platform::StringId kCannotComputeInfluence{1104};
inline constexpr platform::StringId kInvalidInteractions{1115};
inline constexpr platform::StringId kModelNotValid{1134};
// MARLOCK gives the number 1135 to kNotInOpenUnitInterval, whereas kNotZeroOrOne is 1136 in both
// modules. Equal names or numbers across modules are no link between the constants: changing one
// header leaves the other as it was.
inline constexpr platform::StringId kNotInUnitRange{1135};
inline constexpr platform::StringId kNotZeroOrOne{1136};
inline constexpr platform::StringId kPToEnterAbovePToRemove{1137};
inline constexpr platform::StringId kModelStatisticsForm{1138};
inline constexpr platform::StringId kEffectsNotEstimable{1139};
inline constexpr platform::StringId kTooManyLevelCodes{1140};
inline constexpr platform::StringId kForecastsHeading{1141};
inline constexpr platform::StringId kInvalidNullHypothesis{1199};


// Calibration Models.
inline constexpr int kVariablesList = 114;
inline constexpr int kSortBox = 115;
inline constexpr int kTransformButton = 118;
inline constexpr int kDeleteButton = 298;
inline constexpr int kFitRadio = 176;
inline constexpr int kPredictRadio = 177;
inline constexpr int kStatisticsLabel = 307;
// A name ending in Label can be a control or a text. kStatisticsLabel above is control 307,
// declared as int; this one and the next are strings for the optional and the required case,
// declared as StringId.
inline constexpr platform::StringId kOptionalStatisticsLabel{5007};
inline constexpr platform::StringId kRequiredStatisticsLabel{5008};
inline constexpr int kNullInterceptField = 141;
inline constexpr int kNullSlopeField = 142;
inline constexpr int kAlphaField = 145;
inline constexpr int kLevelField = 141;
inline constexpr int kSizeField = 313;
// The level field has a different place in different dialogs: kLevelField is 141, this one and
// kRegressionLevelField are 142, and kLogisticPredictionsOptionsLevelField is 144. The bare name
// is no default for the others.
inline constexpr int kCalibFitPlotOptionsLevelField = 142;
inline constexpr int kAtField = 141;
inline constexpr int kCalibFitPlotOptionsSizeField = 143;
inline constexpr int kConstantBox = 107;
inline constexpr int kPredictionLimitsBox = 107;
inline constexpr int kConfidenceLimitsBox = 108;
inline constexpr int kModelTypeRadio = 176;
inline constexpr int kAlternativeRadio = 176;
inline constexpr int kDirectionRadio = 176;
inline constexpr platform::StringId kVersus{9940};
inline constexpr platform::StringId kPiecewiseName{7349};
inline constexpr platform::StringId kLinear{7336};
inline constexpr platform::StringId kPlotOfFitted{3864};

// Calibration Models' panes: model lines 3802 + model (summary) and 3842 + model (comparison).
inline constexpr platform::StringId kCalibModelFirst{3802};
// Stands right behind the model lines, so 3802 + model holds for models 0 to 11: model 3 gives
// 3805, and model 12 would give this rule. The comparison has the same room, 3842 to 3853, before
// kCalibNoFit at 3854. A longer list of models needs new ranges in both places.
inline constexpr platform::StringId kCalibRule{3814};
inline constexpr platform::StringId kCalibCoefficientHeadings1{3815};
inline constexpr platform::StringId kCalibCoefficientHeadings2{3816};
inline constexpr platform::StringId kCalibIntercept{3817};
inline constexpr platform::StringId kCalibSlope{3818};
inline constexpr platform::StringId kCalibMultiplicativeNote{3819};
inline constexpr platform::StringId kCalibAnovaTitle{3820};
inline constexpr platform::StringId kCalibAnovaHeadings{3821};
// The numbers skipped around the rows of this table are taken by names declared with the general
// linear models: 3822 is kModel, 3825 kResidual2 and 3826 kTotalCorr. They are not free, and
// rewording them affects whatever else prints them.
inline constexpr platform::StringId kCalibLackOfFitRow{3823};
inline constexpr platform::StringId kCalibPureErrorRow{3824};
inline constexpr platform::StringId kCalibCorrelation{3827};
inline constexpr platform::StringId kCalibComparisonTitle{3839};
inline constexpr platform::StringId kCalibComparisonRule{3840};
inline constexpr platform::StringId kCalibComparisonHeadings{3841};
inline constexpr platform::StringId kCalibComparisonModelFirst{3842};
inline constexpr platform::StringId kCalibNoFit{3854};
inline constexpr platform::StringId kCalibResidualsTitle{3855};
inline constexpr platform::StringId kCalibResidualsRule{3856};
inline constexpr platform::StringId kCalibResidualsHeadings1{3857};
inline constexpr platform::StringId kCalibResidualsHeadings2{3858};
inline constexpr platform::StringId kCalibInfluenceTitle{3859};
inline constexpr platform::StringId kCalibInfluenceRule{3860};
inline constexpr platform::StringId kCalibInfluenceHeadings1{3861};
inline constexpr platform::StringId kCalibInfluenceHeadings2{3862};
inline constexpr platform::StringId kCalibAverageLeverage{3863};
// Lies outside the numbers that 3802 + model can reach for models 0 to 11, so the piecewise
// model's line has to be asked for by this name.
inline constexpr platform::StringId kCalibPiecewiseModel{3873};
inline constexpr platform::StringId kCalibDelta{3874};
inline constexpr platform::StringId kCalibConfidenceBounds{3876};
inline constexpr platform::StringId kRejectNull{3119};
inline constexpr platform::StringId kDoNotRejectNull{3120};
inline constexpr platform::StringId kTStatistic{3121};

// General Linear Models.
inline constexpr platform::StringId kLevel{3232};
inline constexpr platform::StringId kMethod{3224};
inline constexpr platform::StringId kPercent{3225};
inline constexpr platform::StringId kContrastDifference{3526};
inline constexpr platform::StringId kLimits{3527};
inline constexpr platform::StringId kDenotesAStatistically{3236};
inline constexpr platform::StringId kContrastEstimate{3264};
inline constexpr platform::StringId kCountLsMean{3525};
inline constexpr platform::StringId kError{3502};
inline constexpr platform::StringId kIsALinear{3918};
inline constexpr platform::StringId kNotEnoughDataTo{3903};
inline constexpr platform::StringId kLsdName{3226};
inline constexpr platform::StringId kTukeyHsdName{3227};
inline constexpr platform::StringId kScheffeName{3228};
inline constexpr platform::StringId kBonferroniName{3229};
inline constexpr platform::StringId kNewmanKeulsName{3230};
inline constexpr platform::StringId kDuncanName{3231};
// The procedure names are not one run. LSD to Duncan take 3226 to 3231, but 3226 + 6 is 3232,
// which is kLevel; Dunnett is 3262 and multivariate t 3263. A lookup by method number needs a
// table or a second base.
inline constexpr platform::StringId kDunnettName{3262};
inline constexpr platform::StringId kMultivariateTName{3263};
// Logistic Regression's stepwise log.
inline constexpr platform::StringId kStepwiseFactorTitle{3976};
inline constexpr platform::StringId kStepwiseFactorRule{3977};
// There are two sets of titles: 3976 and 3977 for the factor log, 3919 and 3920 for the regression
// log. The fit measures split likewise, with R-squared, its adjusted form and the mean squared
// error at 3930 to 3932, and the deviance explained with its adjusted percentage at 3978 and 3979.
inline constexpr platform::StringId kStepwiseRegressionTitle{3919};
inline constexpr platform::StringId kStepwiseRegressionRule{3920};
inline constexpr platform::StringId kBackwardMethod{3921};
inline constexpr platform::StringId kForwardMethod{3922};
inline constexpr platform::StringId kFinalModelSelected{3933};
inline constexpr platform::StringId kMaximumIterationsReached{3934};
inline constexpr platform::StringId kPToEnterLabel{3923};
inline constexpr platform::StringId kPToRemoveLabel{3924};
inline constexpr platform::StringId kStepHeadingForm{3925};
inline constexpr platform::StringId kStepRule{3926};
inline constexpr platform::StringId kRSquaredLabel{3930};
inline constexpr platform::StringId kAdjustedRSquaredLabel{3931};
inline constexpr platform::StringId kMseLabel{3932};
inline constexpr platform::StringId kDevianceExplainedLabel{3978};
inline constexpr platform::StringId kAdjustedPercentageLabel{3979};
inline constexpr platform::StringId kAddingFactorForm{3927};
inline constexpr platform::StringId kRemovingFactorForm{3928};
inline constexpr platform::StringId kFactorsInModelForm{3929};
inline constexpr int kEffectsField = 116;
inline constexpr int kFactorsList = 114;
inline constexpr int kEnterButton = 248;
inline constexpr int kControlLabel = 306;
inline constexpr int kControlField = 142;
inline constexpr int kConfidenceField = 141;
// The number 242 is also kIncludeList, kAxisList and kPlotVersusList, and 304 is both
// kErrorTermList and kExcludeList. A handler that serves more than one dialog has to know which
// one is open before it fills either list.
inline constexpr int kFactorList = 242;
inline constexpr int kHoldButton = 119;
inline constexpr int kIntervalGroup = 306;
inline constexpr platform::StringId kNone{3401};
inline constexpr platform::StringId kResidual{3402};
inline constexpr int kMultivariateBox = 108;
inline constexpr int kCorrelationsBox = 107;
inline constexpr int kTypeRadio = 176;
inline constexpr int kResponseCombo = 347;
inline constexpr int kErrorTermList = 304;
inline constexpr int kSelectionsField = 141;
// Declared among the controls, although 801 falls between the dialog templates 800 and 802.
// Controls and templates are both plain int, so the compiler does not object when one is passed in
// place of the other.
inline constexpr int kHypothesisGridFrame = 801;
inline constexpr int kIntervalTypeRadio = 176;
inline constexpr int kAxisRadio = 235;
inline constexpr platform::StringId kTableOfLeast{3518};
inline constexpr platform::StringId kWith{3520};
inline constexpr platform::StringId kPercentConfidenceIntervals{3521};
inline constexpr platform::StringId kStndLowerUpper{3522};
inline constexpr platform::StringId kLevelCountMean{3523};
inline constexpr platform::StringId kGrandMean{3524};
inline constexpr platform::StringId kMeansAnd{3246};
// The digit at the end keeps like-named strings apart and does not rank them: kPercent is 3225,
// this one 3247 and kPercent3 3829, while kConstant4 (3908) lies below kConstant (3940). Choose by
// the table that the neighbouring numbers belong to, not by the suffix.
inline constexpr platform::StringId kPercent2{3247};
inline constexpr platform::StringId kInteractionPlot{3530};
inline constexpr platform::StringId kInteractionsAnd{3529};
inline constexpr platform::StringId kModel{3822};
inline constexpr platform::StringId kResidual2{3825};
inline constexpr platform::StringId kTotalCorr{3826};
inline constexpr platform::StringId kRSquared{3828};
inline constexpr platform::StringId kPercent3{3829};
inline constexpr platform::StringId kRSquaredAdjusted{3912};
inline constexpr platform::StringId kStandardErrorOf{3830};
inline constexpr platform::StringId kMeanAbsoluteError{3913};
inline constexpr platform::StringId kDurbinWatsonStatistic{3914};
inline constexpr platform::StringId kConfidenceBoundsFor{5005};
inline constexpr platform::StringId kConfidenceIntervalsFor{5001};
inline constexpr platform::StringId kConstant{3940};
inline constexpr platform::StringId kConstant2{3944};
inline constexpr platform::StringId kConstant3{3945};
// The summary's error-term note and the coefficients' table heading.
inline constexpr platform::StringId kAllFRatiosResidual{3515};
inline constexpr platform::StringId kFRatiosBasedOn{3516};
inline constexpr platform::StringId kResidualErrorTerm{3517};
inline constexpr platform::StringId kRule92{5002};
inline constexpr platform::StringId kStandard2{5003};
inline constexpr platform::StringId kParameterEstimateLimits{5004};

// Comparison of Regression Lines.
inline constexpr platform::StringId kNumberOfExcluded{9942};
inline constexpr platform::StringId kSourceSumOf{4605};
inline constexpr platform::StringId kSourceSumOfSquares{3917};
inline constexpr platform::StringId kNotEnoughDataToCompute{3935};
inline constexpr platform::StringId kRule80{3937};
inline constexpr platform::StringId kConfidenceIntervalsForCoefficient{3936};
inline constexpr platform::StringId kStandard{3938};
inline constexpr platform::StringId kParameterEstimateError{3939};
inline constexpr platform::StringId kPredicted{3865};
inline constexpr platform::StringId kObserved{3866};
inline constexpr platform::StringId kPlotOf1{3867};
inline constexpr platform::StringId kResidualPlot{3868};
inline constexpr platform::StringId kStudentizedResidual{3869};
inline constexpr platform::StringId kResidual3{3870};
inline constexpr platform::StringId kPredicted2{3871};
inline constexpr platform::StringId kRowNumber{3872};

// Logistic Regression.
inline constexpr platform::StringId kNoFactors{5012};
inline constexpr int kForwardRadio = 177;
inline constexpr int kBackwardRadio = 178;
inline constexpr int kDisplayRadio = 181;
inline constexpr int kMethodRadio = 234;
inline constexpr int kOrderRadio = 236;
inline constexpr int kExcludeButton = 119;
// Exclude dialog lists.
inline constexpr int kIncludeList = 242;
inline constexpr int kExcludeList = 304;
inline constexpr platform::StringId kBestCpOptions{5006};
inline constexpr int kMaxStepsField = 143;
inline constexpr int kPToEnterField = 141;
inline constexpr int kPToRemoveField = 142;
inline constexpr int kSmallestProportionField = 144;
inline constexpr int kMaximumField = 141;
inline constexpr int kClassesField = 141;
// From, to and by are 141 to 143 here, but 143 to 145 in kResponsePlotOptionsFromField and the two
// after it. In the response plot's dialog, 141 is the horizontal divisions, so the bare name would
// read the wrong field there.
inline constexpr int kFromField = 141;
inline constexpr int kToField = 142;
inline constexpr int kByField = 143;
inline constexpr int kLogisticPredictionsOptionsLevelField = 144;
// With the lower and upper limits at 141 and 142, the histogram's class count moves to 143. The
// plain kClassesField is 141 and would return the lower limit. MARLOCK orders its fields the other
// way round: classes 141, lower 142, upper 143.
inline constexpr int kHistogramOptionsClassesField = 143;
inline constexpr int kLowerField = 141;
inline constexpr int kUpperField = 142;
inline constexpr int kRelativeBox = 107;
inline constexpr int kCumulativeBox = 108;
inline constexpr int kHoldBox = 109;
inline constexpr int kLogisticPredictionsOptionsDisplayRadio = 176;
inline constexpr platform::StringId kTheFitDid{3980};
inline constexpr platform::StringId kTheDataAre{3981};
inline constexpr platform::StringId kConstant4{3908};
inline constexpr platform::StringId kRule77{3905};
inline constexpr platform::StringId kAnalysisOfVariance{3909};
inline constexpr platform::StringId kSourceSumOfSquaresDf{3910};
inline constexpr platform::StringId kTotal{3911};
inline constexpr platform::StringId kRule77B{3916};
inline constexpr platform::StringId kRule6{3946};
inline constexpr platform::StringId kRule16{3947};
inline constexpr platform::StringId kCl{3954};
inline constexpr platform::StringId kObserved2{3950};
inline constexpr platform::StringId kFitted{3951};
inline constexpr platform::StringId kLower{3955};
inline constexpr platform::StringId kUpper{3956};
inline constexpr platform::StringId kRow{3957};
inline constexpr platform::StringId kValue{3958};
// In numeric order the head of the odds table is the title 9954, this rule 9955 and the column
// headings 9956. The lines here stand in a different order, so do not take the order of printing
// from them.
inline constexpr platform::StringId kRule65{9955};
inline constexpr platform::StringId kConfidenceIntervalsForOdds{9954};
inline constexpr platform::StringId kParameterEstimateLower{9956};
inline constexpr platform::StringId kNotEnoughDataToComputeCorrelations{3941};
inline constexpr platform::StringId kCorrelationMatrixFor{3942};
inline constexpr platform::StringId kRule77C{3943};

// Nonlinear Regression.
inline constexpr int kMarquardtRadio = 176;
inline constexpr int kGaussNewtonRadio = 177;
inline constexpr int kSteepestRadio = 178;
inline constexpr int kSumOfSquaresCriterionField = 141;
inline constexpr int kParameterCriterionField = 142;
inline constexpr int kMaxIterationsField = 143;
inline constexpr int kMaxFunctionCallsField = 144;
// Marquardt's method blends Gauss-Newton and steepest descent through one parameter: small values
// give nearly Gauss-Newton steps, large ones short steps in the direction of steepest descent. Its
// starting value, the factor that changes it and its ceiling are fields 145 to 147, which have no
// meaning for the plain Gauss-Newton and steepest descent choices.
inline constexpr int kMarquardtInitialField = 145;
inline constexpr int kMarquardtScalingField = 146;
inline constexpr int kMarquardtMaximumField = 147;
inline constexpr int kNonlinearRegressionOptionsConfidenceField = 148;

// The regression panes.
inline constexpr int kKindGroup = 443;
inline constexpr int kResidualsRadio = 176;
inline constexpr int kStudentizedRadio = 177;
inline constexpr int kScatterRadio = 178;
// The numbers jump from 178 to 181, so the fourth choice is not 176 + 3 = 179. Translate between
// kinds and buttons by name. The response plot types below have the same gap: contour 177, square
// 178, cube 181.
inline constexpr int kProbabilityRadio = 181;
inline constexpr int kAutocorrelationRadio = 182;
inline constexpr int kAxisList = 242;
inline constexpr int kLagsField = 141;
inline constexpr int kRegressionLevelField = 142;
inline constexpr int kHorizontalRadio = 234;
inline constexpr int kNoLineRadio = 236;
inline constexpr int kIndependentsLabel = 307;
inline constexpr int kExpressionField = 315;
inline constexpr platform::StringId kNormalProbabilityPlot{3142};
inline constexpr platform::StringId kResidualAutocorrelationsFor{9259};
inline constexpr platform::StringId kLag{9256};
inline constexpr platform::StringId kAutocorrelation{9261};
inline constexpr platform::StringId kRule32{3948};
inline constexpr platform::StringId kStudentized{3952};
inline constexpr platform::StringId kStndError{3953};
inline constexpr platform::StringId kResidual4{3959};
inline constexpr platform::StringId kForForecast{3960};
inline constexpr platform::StringId kForMean{3961};
inline constexpr platform::StringId kRegressionResultsFor{3949};
// Unusual residuals (3962 to 3965) and influential points (3966 to 3969) are built alike: a title,
// a rule and two lines of headings, with the average leverage after them at 3970. Calibration has
// its own set at 3855 to 3863, so a new column or wording has to be carried over to both.
inline constexpr platform::StringId kUnusualResidualsTitle{3962};
inline constexpr platform::StringId kRule62{3963};
inline constexpr platform::StringId kPredictedStudentized{3964};
inline constexpr platform::StringId kRowYY{3965};
inline constexpr platform::StringId kInfluentialPointsTitle{3966};
inline constexpr platform::StringId kRule62B{3967};
inline constexpr platform::StringId kMahalanobisCookS{3968};
inline constexpr platform::StringId kRowLeverageDistance{3969};
inline constexpr platform::StringId kAverageLeverageOf{3970};

// Regression Model Selection.
inline constexpr int kMinimumField = 141;
inline constexpr int kRegselOptionsMaximumField = 142;
inline constexpr int kPerSubsetField = 141;
inline constexpr int kLabelBox = 107;
inline constexpr platform::StringId kAnd{8568};

// Save Results' labels (each default column name is the next string).
inline constexpr platform::StringId kSavedPredictedValues{1517};
// The twenty labels are odd numbers in steps of two, because the string after each is its column
// name. Counting n from 0, the label is 1517 + 2n and the column name 1518 + 2n: the residuals
// have n = 7, so 1531 and 1532. An extra string inserted between them would make a label serve as
// a column name.
inline constexpr platform::StringId kSavedPredictionErrors{1519};
inline constexpr platform::StringId kSavedLowerPredictionLimits{1521};
inline constexpr platform::StringId kSavedUpperPredictionLimits{1523};
inline constexpr platform::StringId kSavedMeanErrors{1525};
inline constexpr platform::StringId kSavedLowerMeanLimits{1527};
inline constexpr platform::StringId kSavedUpperMeanLimits{1529};
inline constexpr platform::StringId kSavedResiduals{1531};
inline constexpr platform::StringId kSavedStudentizedResiduals{1533};
inline constexpr platform::StringId kSavedLeverages{1535};
inline constexpr platform::StringId kSavedDfits{1537};
inline constexpr platform::StringId kSavedMahalanobisDistances{1539};
inline constexpr platform::StringId kSavedModelIdentifiers{1541};
inline constexpr platform::StringId kSavedAdjustedRSquared{1543};
inline constexpr platform::StringId kSavedCp{1545};
inline constexpr platform::StringId kSavedMse{1547};
inline constexpr platform::StringId kSavedRSquared{1549};
inline constexpr platform::StringId kSavedModelStatistics{1551};
inline constexpr platform::StringId kSavedCoefficients{1553};
inline constexpr platform::StringId kSavedFunction{1555};

// General Linear Models' effects: the refusals of the model dialog's lines.
inline constexpr platform::StringId kEffectNameInvalid{5009};
inline constexpr platform::StringId kEffectTypeUnknown{5010};
inline constexpr platform::StringId kEffectCellBlank{5011};
// The skipped number 5012 is kNoFactors, so the refusals are 5009 to 5011 and 5013, not one run
// that could be indexed by a refusal code.
inline constexpr platform::StringId kEffectFactorRepeated{5013};

// Response surfaces.
inline constexpr int kFactorsButton = 119;
inline constexpr platform::StringId kWrongCheckCount602{9280};
// The digits in this name and the one before match dialog templates: 601 is
// kFittedModelPlotTemplate and 602 kResponsePlotOptionsTemplate. Renumbering a template would
// leave these names pointing at the wrong dialog.
inline constexpr platform::StringId kWrongCheckCount601{9307};
inline constexpr int kHDivisionsField = 141;
inline constexpr int kVDivisionsField = 142;
inline constexpr int kResponsePlotOptionsFromField = 143;
inline constexpr int kResponsePlotOptionsToField = 144;
inline constexpr int kResponsePlotOptionsByField = 145;
inline constexpr int kResolutionField = 146;
inline constexpr int kContoursBelowBox = 107;
inline constexpr int kShowPointsBox = 108;
inline constexpr int kPlotTypeRadio = 176;
inline constexpr int kSurfaceStyleRadio = 234;
inline constexpr int kContourStyleRadio = 238;
inline constexpr int kContourRadio = 177;
inline constexpr int kSquareRadio = 178;
inline constexpr int kCubeRadio = 181;
// Equal to kSurfaceStyleRadio, which names the group by its first button. Wire frame, solid and
// contoured follow one another at 234 to 236, so the place in the group is the button's id minus
// 234, and 236 gives 2.
inline constexpr int kWireFrameRadio = 234;
inline constexpr int kSolidRadio = 235;
inline constexpr int kContouredRadio = 236;
inline constexpr platform::StringId kSurfaceTitle{9457};
inline constexpr platform::StringId kContourTitle{9458};
inline constexpr platform::StringId kSquareTitle{9414};
inline constexpr platform::StringId kCubeTitle{9415};

// Ridge Regression.
inline constexpr int kRidgeOptionsMaximumField = 142;
inline constexpr int kCurrentField = 144;
inline constexpr int kDivisionsField = 143;
inline constexpr int kObservedBox = 107;
inline constexpr int kFittedBox = 108;
inline constexpr int kResidualsBox = 109;
inline constexpr int kRidgeTraceOptionsDisplayRadio = 176;
inline constexpr platform::StringId kNumberOfExcludedRows{763};

// Ridge Regression: a weight of zero or less.
inline constexpr platform::StringId kWeightsNotPositive{3985};

// General Linear Models' interval names, by interval kind.
inline constexpr platform::StringId kConfidenceIntervalsName{3528};
// LSD to Bonferroni run from 3253 to 3256, but the plain confidence intervals before them have
// 3528, so the interval kind is no offset into one run. Each of these four is 27 above the name of
// its procedure: Tukey is 3227 there and 3254 here.
inline constexpr platform::StringId kLsdIntervalsName{3253};
inline constexpr platform::StringId kTukeyIntervalsName{3254};
inline constexpr platform::StringId kScheffeIntervalsName{3255};
inline constexpr platform::StringId kBonferroniIntervalsName{3256};

// Dialog templates and help contexts of the module's dialogs.
inline constexpr int kGlmModelTemplate = 803;
inline constexpr int kGlmModelHelp = 40008;
inline constexpr int kGlmOptionsTemplate = 795;
inline constexpr int kGlmOptionsHelp = 40019;
inline constexpr int kModelCoefficientsOptionsTemplate = 802;
inline constexpr int kModelCoefficientsOptionsHelp = 40033;
inline constexpr int kHypothesisMatrixTemplate = 800;
inline constexpr int kHypothesisMatrixHelp = 40049;
inline constexpr int kMultipleComparisonsOptionsTemplate = 796;
inline constexpr int kMultipleComparisonsOptionsHelp = 40044;
inline constexpr int kGlmMeansPlotOptionsTemplate = 798;
inline constexpr int kGlmMeansPlotOptionsHelp = 40077;
inline constexpr int kInteractionPlotOptionsTemplate = 311;
inline constexpr int kInteractionPlotOptionsHelp = 40079;
inline constexpr int kGlmInputTemplate = 788;
inline constexpr int kGlmInputHelp = 40001;
inline constexpr int kBestSubsetOptionsTemplate = 771;
inline constexpr int kBestSubsetMode1Help = 40300;
inline constexpr int kBestSubsetOptionsHelp = 40298;
inline constexpr int kInitialEstimatesTemplate = 781;
inline constexpr int kInitialEstimatesHelp = 40325;
inline constexpr int kNonlinearRegressionOptionsTemplate = 776;
inline constexpr int kNonlinearRegressionOptionsHelp = 40328;
inline constexpr int kNonlinInputTemplate = 775;
inline constexpr int kNonlinInputHelp = 40319;
// One letter apart from kResidualPlotOptionsTemplate, which is 258 with help 40075, while this is
// 797 with help 40215. Both are int, so a mix-up compiles and asks for the other dialog.
inline constexpr int kResidualPlotsOptionsTemplate = 797;
inline constexpr int kResidualPlotsOptionsHelp = 40215;
// The residual plots' help by procedure (their options dialog's help selector 1, 2, 3 and 6).
inline constexpr int kLinesResidualPlotsHelp = 40262;
inline constexpr int kGlmResidualPlotsHelp = 40084;
inline constexpr int kLogisticResidualPlotsHelp = 40533;
inline constexpr int kRidgeResidualPlotsHelp = 40442;
inline constexpr int kResidualPlotOptionsTemplate = 258;
inline constexpr int kResidualPlotOptionsHelp = 40075;
inline constexpr int kReportsOptionsTemplate = 256;
inline constexpr int kReportsOptionsHelp = 40062;
inline constexpr int kReportsVariant1Help = 40407;
inline constexpr int kConfidenceIntervalsTemplate = 115;
// One template, 115, goes with three help contexts: selector 1 has 40041, selector 2 has 40497,
// and the name without a selector has 40251. Another use of the dialog with its own topic needs a
// constant here as well as a selector value.
inline constexpr int kConfidenceSelector1Help = 40041;
inline constexpr int kConfidenceSelector2Help = 40497;
inline constexpr int kConfidenceIntervalsHelp = 40251;
inline constexpr int kMultipleRegressionTemplate = 243;
inline constexpr int kMultipleRegressionHelp = 40285;
inline constexpr int kMultipleRegressionMode1Help = 40412;
inline constexpr int kFittedModelPlotTemplate = 601;
// The flag distinguishes help topics, not dialogs: template 601 stays the same with 40356 or
// 40514. In the same way template 602 has 40362 for nonlinear regression beside its general 40081.
inline constexpr int kFittedModelPlotFlagHelp = 40356;
inline constexpr int kFittedModelPlotHelp = 40514;
inline constexpr int kResponsePlotOptionsTemplate = 602;
inline constexpr int kNonlinResponsePlotHelp = 40362;
inline constexpr int kResponsePlotOptionsHelp = 40081;
inline constexpr int kHoldAtOptionsTemplate = 799;
inline constexpr int kHoldAtOptionsHelp = 40094;

// Entries of the module's id tables: strings, help contexts and its dialogs' own controls.
inline constexpr int kPlotVersusList = 242;
inline constexpr int kGlmSaveResultsHelp = 40085;
// Saving results has a separate help topic for each of seven procedures, from 40085 to 40553
// without a regular step. A further procedure needs its own constant, since no number can be
// derived from its neighbours.
inline constexpr int kCalibSaveResultsHelp = 40236;
inline constexpr int kLinesSaveResultsHelp = 40284;
inline constexpr int kRegselSaveResultsHelp = 40310;
inline constexpr int kNonlinSaveResultsHelp = 40404;
inline constexpr int kRidgeSaveResultsHelp = 40463;
inline constexpr int kLogisticSaveResultsHelp = 40553;

}  // namespace resource_ids::pelnor
