/*
 * Gives names to the numbers by which C++ code asks a resource module for its strings, dialog
 * templates, help contexts and dialog controls. Two using directives bring in the shared names, so
 * one qualifier reaches shared and own ids alike, and a name declared here hides a shared one of
 * the same name. Nothing here runs: a caller passes a constant on and the text or dialog comes
 * from the module's resources, so a number has to change there and here together. The other
 * modules' namespaces reuse some names and numbers with other meanings, so an id makes sense only
 * together with its module.
 */
#pragma once

// Ids of the resource module MARLOCK (the third basic-statistics group): the shared layout and this module's own.

#include "resources/common/analysis_ids.h"
#include "resources/common/module_layout_ids.h"

namespace resource_ids::marlock {

using namespace resource_ids::analysis;
using namespace resource_ids::layout;

// The three module namespaces each declare this name, with 91 here and 88 in norbex and pelnor. A
// loop or table over the transform functions has to take the count of the module it serves. Where
// two of these namespaces are opened by using directives, the bare name is ambiguous and does not
// compile.
inline constexpr int kTransformFunctionCount = 91;

// Messages of this module's analyses.
inline constexpr platform::StringId kNotAllIntegers{842};
inline constexpr platform::StringId kAboveTrials{843};
inline constexpr platform::StringId kBelowSuccesses{844};
inline constexpr platform::StringId kBelowOne{845};
inline constexpr platform::StringId kValueAtOrBelow{855};
inline constexpr platform::StringId kMissingNotPermitted{859};
inline constexpr platform::StringId kNotInOpenUnitInterval{1135};
inline constexpr platform::StringId kNotZeroOrOne{1136};
inline constexpr platform::StringId kFunctionHasVariables{1143};
inline constexpr platform::StringId kFunctionNeedsXAndY{1144};
inline constexpr platform::StringId kFunctionInvalid{1145};

// Pinboard file messages (resources/common/pinboard_messages.rc).
inline constexpr platform::StringId kPinboardSaveFailed{1147};
inline constexpr platform::StringId kPinboardExtension{1148};
inline constexpr platform::StringId kPinboardNameInvalid{1149};
inline constexpr platform::StringId kAskSavePinboard{1150};

// Names of the twenty summary statistics, in the order of the statistics record.
inline constexpr platform::StringId kStatisticCount{1200};
// The twenty ids run without a gap from 1200 to 1219, so the id of a statistic is 1200 plus its
// position in the record: position 0 is the count, 8 the minimum (1208) and 19 the sum (1219).
// Inserting or reordering a statistic means moving the strings and the record in step.
// kStatisticCount is the name of the count statistic, not the number of statistics.
inline constexpr platform::StringId kStatisticAverage{1201};
inline constexpr platform::StringId kStatisticMedian{1202};
inline constexpr platform::StringId kStatisticMode{1203};
inline constexpr platform::StringId kStatisticGeometricMean{1204};
inline constexpr platform::StringId kStatisticVariance{1205};
inline constexpr platform::StringId kStatisticStandardDeviation{1206};
inline constexpr platform::StringId kStatisticStandardError{1207};
inline constexpr platform::StringId kStatisticMinimum{1208};
inline constexpr platform::StringId kStatisticMaximum{1209};
inline constexpr platform::StringId kStatisticRange{1210};
inline constexpr platform::StringId kStatisticLowerQuartile{1211};
inline constexpr platform::StringId kStatisticUpperQuartile{1212};
inline constexpr platform::StringId kStatisticInterquartileRange{1213};
inline constexpr platform::StringId kStatisticSkewness{1214};
inline constexpr platform::StringId kStatisticStandardizedSkewness{1215};
inline constexpr platform::StringId kStatisticKurtosis{1216};
inline constexpr platform::StringId kStatisticStandardizedKurtosis{1217};
inline constexpr platform::StringId kStatisticCoefficientOfVariation{1218};
inline constexpr platform::StringId kStatisticSum{1219};


// Distribution Fitting.
inline constexpr platform::StringId kFunctionLabels{3638}; // 3638 to 3642, by function
// The function labels declared just before this take 3638 + f for function f from 0 to 4, so f = 2
// gives 3640. The numbers 3639 to 3642 have no names of their own in this header and must not be
// handed to a new string.
inline constexpr platform::StringId kAreaBelow{3635};
inline constexpr platform::StringId kTailAreasTitle{1652};
inline constexpr platform::StringId kCriticalValuesTitle{1653};
inline constexpr platform::StringId kPValue{3122};
inline constexpr platform::StringId kTooFewForChiSquare{3612};
inline constexpr platform::StringId kTooFewObservations{3614};
inline constexpr platform::StringId kTooManyObservations{3615};
inline constexpr platform::StringId kShapiroWilksTest{3616};
inline constexpr platform::StringId kZScoreFor{3621};
// Numbers in this group do not follow the order of declaration: 3620 stands after 3621, and 3622
// after 3623. Search the whole group for a free number instead of adding one to the last line.
inline constexpr platform::StringId kZScoreForSkewness{3620};
inline constexpr platform::StringId kRule76{3623};
inline constexpr platform::StringId kChiSquareTest{3622};
inline constexpr platform::StringId kLowerUpperObserved{3624};
inline constexpr platform::StringId kLimitLimitFrequency{3625};
inline constexpr platform::StringId kAtOrBelow{3626};
inline constexpr platform::StringId kAbove{3627};
inline constexpr platform::StringId kWithDF{3629};
inline constexpr platform::StringId kChiSquare{3628};
inline constexpr platform::StringId kInsufficientDataTo{3630};
inline constexpr platform::StringId kNormalToleranceLimits{4127};
inline constexpr platform::StringId kNormalDistribution{4128};
inline constexpr platform::StringId kSampleSize{4129};
inline constexpr platform::StringId kToleranceIntervalFor{4136};
inline constexpr platform::StringId kOfThePopulation{4138};
inline constexpr platform::StringId kXbar{4139};
inline constexpr platform::StringId kSigma{4140};
inline constexpr platform::StringId kDistributionFreeTolerance{4143};
inline constexpr platform::StringId kDataSummary{4144};
inline constexpr platform::StringId kCount{4145};
inline constexpr platform::StringId kBasedOnAn{4150};
// The fitted distributions' headings and their parameters' lines.
inline constexpr platform::StringId kFittedExponential{3601};
inline constexpr platform::StringId kFittedExtremeValue{3602};
inline constexpr platform::StringId kFittedLognormal{3603};
inline constexpr platform::StringId kFittedNormal{3604};
inline constexpr platform::StringId kFittedWeibull{3605};
// A second run starts here, after 3605. Bernoulli to Poisson are discrete distributions in
// alphabetical order (3649 to 3654), Beta to Uniform continuous ones (3655 to 3665). With the five
// of the first run that makes 22 headings, and one offset cannot turn a distribution number into
// an id: 3601 + 5 is 3606, the mean's line, not Bernoulli's heading.
inline constexpr platform::StringId kFittedBernoulli{3649};
inline constexpr platform::StringId kFittedBinomial{3650};
inline constexpr platform::StringId kFittedDiscreteUniform{3651};
inline constexpr platform::StringId kFittedGeometric{3652};
inline constexpr platform::StringId kFittedNegativeBinomial{3653};
inline constexpr platform::StringId kFittedPoisson{3654};
inline constexpr platform::StringId kFittedBeta{3655};
inline constexpr platform::StringId kFittedChiSquare{3656};
inline constexpr platform::StringId kFittedErlang{3657};
inline constexpr platform::StringId kFittedF{3658};
inline constexpr platform::StringId kFittedGamma{3659};
inline constexpr platform::StringId kFittedLaplace{3660};
inline constexpr platform::StringId kFittedLogistic{3661};
inline constexpr platform::StringId kFittedPareto{3662};
inline constexpr platform::StringId kFittedStudentT{3663};
inline constexpr platform::StringId kFittedTriangular{3664};
inline constexpr platform::StringId kFittedUniform{3665};
inline constexpr platform::StringId kMeanLine{3606};
inline constexpr platform::StringId kStdDeviationLine{3607};
inline constexpr platform::StringId kModeLine{3608};
inline constexpr platform::StringId kScaleLine{3609};
inline constexpr platform::StringId kTrialsLine{3666};
inline constexpr platform::StringId kSuccessesLine{3667};
inline constexpr platform::StringId kLowerLimitLine{3668};
inline constexpr platform::StringId kUpperLimitLine{3669};
inline constexpr platform::StringId kFirstShapeLine{3670};
inline constexpr platform::StringId kSecondShapeLine{3671};
inline constexpr platform::StringId kDfLine{3672};
// An F distribution has two degrees of freedom, and their order matters: swapping them gives the
// distribution of the reciprocal. Hence a line for each, while kDfLine serves where there is a
// single value.
inline constexpr platform::StringId kNumeratorDfLine{3673};
inline constexpr platform::StringId kDenominatorDfLine{3674};
inline constexpr platform::StringId kCenterPointLine{3675};
inline constexpr platform::StringId kEventProbabilityLine{3676};
inline constexpr platform::StringId kShapeLine{3677};
// The goodness-of-fit tests' statistics, and the tolerance limits' summary lines.
inline constexpr platform::StringId kChiSquareStatistic{3613};
inline constexpr platform::StringId kShapiroWilksStatistic{3617};
inline constexpr platform::StringId kSkewnessZScore{3618};
inline constexpr platform::StringId kKurtosisZScore{3619};
inline constexpr platform::StringId kDPlusStatistic{3631};
inline constexpr platform::StringId kDMinusStatistic{3632};
inline constexpr platform::StringId kDnStatistic{3633};
inline constexpr platform::StringId kApproximatePValue{3634};
inline constexpr platform::StringId kMeanEquals{4130};
inline constexpr platform::StringId kSigmaEquals{4131};
// Here the upper limit has the lower number, 4141 against 4142, the reverse of kLowerLimitLine and
// kUpperLimitLine (3668 and 3669). An index that puts the lower limit at 0 works for those two but
// would swap the texts here. The maximum, median and minimum below also run downwards.
inline constexpr platform::StringId kUpperLimitEquals{4141};
inline constexpr platform::StringId kLowerLimitEquals{4142};
inline constexpr platform::StringId kMaximumEquals{4146};
inline constexpr platform::StringId kMedianEquals{4147};
inline constexpr platform::StringId kMinimumEquals{4148};

// Life Tables' Commentator paragraphs, by intervals and by times.
inline constexpr platform::StringId kIntervalsTableSentence{8971};
inline constexpr platform::StringId kIntervalsColumnsSentence{8972};
inline constexpr platform::StringId kCumulativeSurvivalSentence{8973};
inline constexpr platform::StringId kHazardColumnSentence{8974};
inline constexpr platform::StringId kDensityColumnSentence{8975};
inline constexpr platform::StringId kStandardErrorsSentence{8976};
inline constexpr platform::StringId kGroupsTableSentence{8982};
inline constexpr platform::StringId kGroupsColumnsSentence{8983};
inline constexpr platform::StringId kSurvivalPlotSentence{8984};
inline constexpr platform::StringId kSurvivalFunctionSentence{8985};
inline constexpr platform::StringId kLogSurvivalPlotSentence{8989};
inline constexpr platform::StringId kLogSurvivalFunctionSentence{8990};
inline constexpr platform::StringId kCumulativeHazardPlotSentence{8991};
inline constexpr platform::StringId kCumulativeHazardUseSentence{8992};
inline constexpr platform::StringId kDeathDensityPlotSentence{8993};
inline constexpr platform::StringId kDeathDensitySentence{8994};
inline constexpr platform::StringId kHazardPlotSentence{8995};
inline constexpr platform::StringId kHazardFunctionSentence{8996};
inline constexpr platform::StringId kTimesTableSentence{8997};
inline constexpr platform::StringId kTimesRowSentence{8998};
inline constexpr platform::StringId kFailedStatusSentence{8999};
// The numbering jumps here: 8999 + 1 would be 9000, while the paragraph on the withdrawn status is
// 5600. The paragraphs by times are therefore two runs, 8997 to 8999 and 5600 to 5607, and no
// single base and offset reaches both.
inline constexpr platform::StringId kWithdrawnStatusSentence{5600};
inline constexpr platform::StringId kAtRiskSentence{5601};
inline constexpr platform::StringId kFailureTimesSentence{5602};
inline constexpr platform::StringId kGroupTestsSentence{5603};
// Four consecutive outcomes of the group comparison start here: a difference at 99, 95 and 90
// percent, then none at 5607. Code that picks one has to try the strictest level first, because a
// difference that holds at 99 percent also holds at 95 and 90.
inline constexpr platform::StringId kDifferenceAt99Sentence{5604};
inline constexpr platform::StringId kDifferenceAt95Sentence{5605};
inline constexpr platform::StringId kDifferenceAt90Sentence{5606};
inline constexpr platform::StringId kNoDifferenceSentence{5607};

// Subset Analysis.
inline constexpr platform::StringId kObservations{2933};
inline constexpr platform::StringId kRows{2934};
inline constexpr platform::StringId kLevels{3214};
inline constexpr platform::StringId kBoxTitle{3257};
inline constexpr platform::StringId kLabelsLabel{1565};

// The module.
inline constexpr int kPairFirst = 176;
// Ids of controls need to be unique within one dialog, not within the module. So 176 alone is
// kPairFirst, kMethodRadio, kIndexRadio, kFunctionRadio and kIntervalsRadio, and the number by
// itself does not tell which dialog is meant.
inline constexpr int kPairSecond = 177;
inline constexpr int kFirstColumnEdit = 116;
inline constexpr int kCensoredEdit = 261;
// Ten names in this header stand for 141, from this one to kHorizontalField. Each is right for the
// dialog it was named for. Two of them as case labels in one switch do not compile, so a handler
// for several dialogs has to branch on the dialog first.
inline constexpr int kFirstValueEdit = 141;
inline constexpr int kAllButton = 376;
inline constexpr int kStyleLines = 238;
inline constexpr int kStylePainted = 239;
inline constexpr int kBelowCheck = 107;
inline constexpr int kStartField = 141;
inline constexpr int kClassesField = 141;
inline constexpr int kLowerField = 142;
inline constexpr int kUpperField = 143;
inline constexpr int kGroupField = 144;
inline constexpr int kLevelField = 141;
inline constexpr int kTrialsField = 141;
inline constexpr int kSuccessesField = 142;
inline constexpr int kSampleSizeField = 141;
inline constexpr int kConfidenceField = 142;
inline constexpr int kProportionField = 143;
// Confidence and proportion sit one lower here than kConfidenceField and kProportionField: 141 and
// 142 instead of 142 and 143. With the plain name kConfidenceField, code for this dialog would
// read field 142, which holds the proportion.
inline constexpr int kDistFreeLimitsConfidenceField = 141;
inline constexpr int kDistFreeLimitsProportionField = 142;
inline constexpr int kDepthField = 143;
inline constexpr int kWidthField = 141;
inline constexpr int kResolutionField = 142;
inline constexpr int kDistributionFunctionsResolutionField = 141;
// Belongs with the plot fields around it: horizontal and vertical at 141 and 142, from, to and by
// at 143 to 145, resolution at 146. In pelnor the same bare names kFromField, kToField and
// kByField are 141 to 143, so code moved between the modules compiles but reads other fields.
inline constexpr int kFromField = 143;
inline constexpr int kToField = 144;
inline constexpr int kByField = 145;
inline constexpr int kHorizontalField = 141;
inline constexpr int kVerticalField = 142;
inline constexpr int kSurfacePlotOptionsResolutionField = 146;
inline constexpr int kContourPlotOptionsResolutionField = 146;
inline constexpr int kHoldBox = 107;
inline constexpr int kLimitsBox = 107;
inline constexpr int kPointsBox = 107;
inline constexpr int kLinesBox = 108;
inline constexpr int kShowDataBox = 109;
inline constexpr int kNotchBox = 107;
inline constexpr int kOutliersBox = 108;
inline constexpr int kMeanBox = 109;
inline constexpr int kMethodRadio = 176;
inline constexpr int kIndexRadio = 176;
inline constexpr int kFittedLineRadio = 178;
inline constexpr int kFunctionRadio = 176;
inline constexpr int kIntervalsRadio = 176;

// A distribution its fit could not be found for.
inline constexpr platform::StringId kCannotFitDistribution{3678};

// Dialog templates and help contexts of the module's own dialogs.
inline constexpr int kTimesInputHelp = 42634;
// Equal to kLifeTableIntervalsHelp below, just as kGroupFrequencyHelp equals
// kFrequencyTabulationHelp. Two names share one help topic, so moving the topic means changing
// both.
inline constexpr int kIntervalsInputHelp = 42631;

// Dialog templates and help contexts of the module's dialogs.
inline constexpr int kLifeDataInputTemplate = 847;
inline constexpr int kLifeDataInputHelp = 42635;
inline constexpr int kDotDiagramInputTemplate = 9969;
inline constexpr int kDistributionFittingInputHelp = 42621;
inline constexpr int kDotDiagramInputHelp = 42582;
inline constexpr int kLifeTableIntervalsTemplate = 846;
inline constexpr int kLifeTableIntervalsHelp = 42631;
// That 3679 directly follows the string kCannotFitDistribution (3678) links nothing. Dialogs and
// strings are separate kinds of resource in Windows, so their numbers may even coincide.
inline constexpr int kCensoredDataInputTemplate = 3679;
inline constexpr int kCensoredDataInputHelp = 42630;
inline constexpr int kWeibullOptionsTemplate = 851;
inline constexpr int kWeibullOptionsHelp = 42636;
inline constexpr int kFrequencyTabulationTemplate = 112;
inline constexpr int kFrequencyTabulationHelp = 42622;
inline constexpr int kGroupFrequencyTemplate = 857;
inline constexpr int kGroupFrequencyHelp = 42622;
inline constexpr int kCriticalValuesTemplate = 131;
inline constexpr int kCriticalValuesHelp = 42624;
inline constexpr int kTailAreasTemplate = 133;
inline constexpr int kTailAreasHelp = 42623;
inline constexpr int kPercentilesOptionsTemplate = 113;
inline constexpr int kPercentilesOptionsHelp = 42632;
inline constexpr int kLifePlotsOptionsTemplate = 852;
inline constexpr int kLifePlotsOptionsHelp = 42633;
inline constexpr int kProbabilityDistributionTemplate = 702;
inline constexpr int kProbabilityDistributionHelp = 13009;
inline constexpr int kNormalToleranceTemplate = 405;
inline constexpr int kNormalToleranceHelp = 42625;
inline constexpr int kDistFreeLimitsTemplate = 404;
inline constexpr int kDistFreeLimitsHelp = 42626;
inline constexpr int kNormalProbPlotTemplate = 130;
inline constexpr int kNormalProbPlotHelp = 42628;
inline constexpr int kDensityTraceTemplate = 121;
inline constexpr int kDensityTraceHelp = 42627;
inline constexpr int kDistributionFunctionsTemplate = 134;
inline constexpr int kDistributionFunctionsHelp = 42629;
inline constexpr int kSubsetAnalysisTemplate = 272;
inline constexpr int kSubsetAnalysisHelp = 42616;
inline constexpr int kRowWiseStatisticsTemplate = 270;
inline constexpr int kRowWiseStatisticsHelp = 13095;
inline constexpr int kSummaryStatisticsOptionsTemplate = 111;
inline constexpr int kSummaryStatisticsOptionsHelp = 42620;
inline constexpr int kMeansTableOptionsTemplate = 813;
inline constexpr int kMeansTableOptionsHelp = 42617;
inline constexpr int kSubsetMeansPlotOptionsTemplate = 814;
inline constexpr int kSubsetMeansPlotOptionsHelp = 42618;
inline constexpr int kBoxWhiskerOptionsTemplate = 117;
inline constexpr int kBoxWhiskerOptionsHelp = 5516;
inline constexpr int kPlotOptionsTemplate = 274;
inline constexpr int kPlotOptionsHelp = 42619;

// Entries of the module's id tables: strings, help contexts and its dialogs' own controls.
inline constexpr platform::StringId kSavedCountsLabel{1557};
inline constexpr platform::StringId kSavedMeansLabel{1559};
// The labels are listed in the order of the statistics record but not numbered in it. Starting
// from the counts at 1557, a step of two for each statistic would give 1561 for the medians, which
// is the label of the standard deviations; the medians have 1611 and the ranges 1609. Map each
// statistic to its label by name.
inline constexpr platform::StringId kSavedMediansLabel{1611};
inline constexpr platform::StringId kSavedModesLabel{1567};
inline constexpr platform::StringId kSavedGeometricMeansLabel{1569};
inline constexpr platform::StringId kSavedVariancesLabel{1571};
inline constexpr platform::StringId kSavedStandardDeviationsLabel{1561};
inline constexpr platform::StringId kSavedStandardErrorsLabel{1563};
inline constexpr platform::StringId kSavedMinimumsLabel{1573};
inline constexpr platform::StringId kSavedMaximumsLabel{1575};
inline constexpr platform::StringId kSavedRangesLabel{1609};
inline constexpr platform::StringId kSavedLowerQuartilesLabel{1577};
inline constexpr platform::StringId kSavedUpperQuartilesLabel{1579};
inline constexpr platform::StringId kSavedInterquartileRangesLabel{1581};
inline constexpr platform::StringId kSavedSkewnessLabel{1583};
inline constexpr platform::StringId kSavedStandardizedSkewnessLabel{1585};
inline constexpr platform::StringId kSavedKurtosisLabel{1587};
inline constexpr platform::StringId kSavedStandardizedKurtosisLabel{1589};
inline constexpr platform::StringId kSavedCoefficientsOfVariationLabel{1591};
inline constexpr platform::StringId kSavedSumsLabel{1593};

}  // namespace resource_ids::marlock
