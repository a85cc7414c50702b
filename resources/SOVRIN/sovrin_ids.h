/*
 * Gives names to the numbers by which the module's code reaches its strings, dialog templates,
 * dialog controls and help topics. Texts are typed platform::StringId, while controls, templates
 * and help contexts are plain int, so the compiler cannot tell one of those three from another.
 * Control numbers are unique only within one dialog: a dozen names below stand for 141, and a name
 * must be used with the dialog it was made for. String numbers often form runs in which code can
 * reach unnamed neighbours by adding an offset. Each number has to agree with the resource
 * scripts, so renumbering means changing both sides together.
 */
#pragma once

// Ids of the resource module SOVRIN (quality control): the shared layout and this module's own.

#include "resources/common/analysis_ids.h"
#include "resources/common/module_layout_ids.h"

namespace resource_ids::sovrin {

using namespace resource_ids::analysis;
using namespace resource_ids::layout;

// The using directives above make the shared analysis and layout ids reachable through
// resource_ids::sovrin too. A constant declared directly in this namespace hides a shared one of
// the same name, so adding a name that is already taken there silently changes the number that the
// sovrin-qualified name yields.
inline constexpr int kTransformFunctionCount = 88;

// Messages of this module's analyses.
inline constexpr platform::StringId kDataNotIntegers{1091};
// This message concerns the two standards as a pair, while the next two each concern one of them,
// the means or the covariance. The three are separate so that the user can be told which input to
// correct.
inline constexpr platform::StringId kStandardsBothOrNeither{1094};
inline constexpr platform::StringId kStandardMeansInvalid{1095};
inline constexpr platform::StringId kStandardCovarianceInvalid{1096};
inline constexpr platform::StringId kTooManyParts{1097};
inline constexpr platform::StringId kTooFewParts{1098};
inline constexpr platform::StringId kTooManyTrials{1130};
// Separate from kTooManyParts at 1097: this one is tied to the range method, so a check must
// choose its message by the analysis being run as well as by the number of parts.
inline constexpr platform::StringId kTooManyPartsForRange{1131};
inline constexpr platform::StringId kSpecLimitsInvalid{1170};
// The bounds 2 and 25 appear only in the names of this message and the next. No constant here
// holds them, so a check that changes its bounds must have its message text and these names
// brought into line by hand.
inline constexpr platform::StringId kSubgroupBelowTwo{1171};
inline constexpr platform::StringId kSubgroupAbove25{1172};
inline constexpr platform::StringId kTooFewSubgroups{1173};
inline constexpr platform::StringId kDataAboveOne{1174};
inline constexpr platform::StringId kNpAboveSize{1176};
// Two different failures around the same tables: this message is for values that lie beyond them,
// the next for tables that could not be read. Keeping them apart matters because only the first
// depends on the user's data.
inline constexpr platform::StringId kBeyondPearsonTables{1182};
inline constexpr platform::StringId kCannotReadPearsonTables{1183};
inline constexpr platform::StringId kOperatorNameMissing{1185};
// Refusal of an OC curve has two messages that are not neighbours: 1186 when limits are given and
// 1189 when sigma is zero. The ids between them refuse other outputs, so an offset from this one
// does not lead to the other OC message.
inline constexpr platform::StringId kNoOcCurveWithLimits{1186};
inline constexpr platform::StringId kNoToleranceChartWithStats{1187};
inline constexpr platform::StringId kNoIndicesWithStats{1188};
inline constexpr platform::StringId kNoOcCurveSigmaZero{1189};


// Capability Analysis.
inline constexpr int kParamsField = 141;
// The parameters box is 141 under kParamsField but 142 here, because edit fields are numbered by
// their place in each dialog. The longer, dialog-specific names mark such exceptions; using the
// short name in this dialog would address a different field.
inline constexpr int kCapabilityOptionsParamsField = 142;
inline constexpr int kSigmaMultipleField = 143;
// Shares 141 with kParamsField, kSampleSizeField and kClassesField. Names with equal values cannot
// be case labels of one switch, so code that serves several of these dialogs has to branch on the
// dialog before it looks at the control number.
inline constexpr int kConfidenceField = 141;
inline constexpr int kSampleSizeField = 141;
// Confidence moves to 142 in the normal tolerance limits dialog, one place later than
// kConfidenceField. With kConfidenceField the code would address 141 instead, and since both are
// plain int nothing would fail at compile time.
inline constexpr int kNormalToleranceLimitsConfidenceField = 142;
inline constexpr int kProportionField = 143;
// The proportion is at 142 in the distribution-free dialog and at 143 under kProportionField. In
// the free dialog 143 is the interval depth, so mixing up the two names would take a depth for a
// proportion.
inline constexpr int kFreeToleranceLimitsProportionField = 142;
inline constexpr int kDepthField = 143;
inline constexpr int kClassesField = 141;
// Together with kClassesField these make an unbroken run, 141 to 144: classes, lower, upper,
// resolution. A loop over the fields can rely on that order, and a new field belongs after 144 if
// it is not to shift the others.
inline constexpr int kLowerField = 142;
inline constexpr int kUpperField = 143;
inline constexpr int kResolutionField = 144;
inline constexpr int kHoldBox = 107;
inline constexpr int kDisplayIndicesBox = 108;
inline constexpr int kFittedLineBox = 107;
// Four names for 176, one for the first radio button in each of several dialogs. The separate
// names record which choice is meant, since the number alone does not.
inline constexpr int kDistributionRadio = 176;
inline constexpr int kBasisRadio = 176;
inline constexpr int kInputRadio = 176;
inline constexpr int kVerticalRadio = 176;
// Two prompt controls serve all the distributions, so their texts have to change with the
// distribution chosen. The possible texts are the six prompts from kMeanPrompt to kBetaPrompt near
// the end of the namespace.
inline constexpr int kFirstParameterPrompt = 401;
inline constexpr int kSecondParameterPrompt = 402;
// These two radio runs start at 177, not 176. The same number is kControlToStandardRadio and
// kAutomaticExcludeRadio in other dialogs, where it is the second button of a run and not the
// first.
inline constexpr int kUserLimitsBasisRadio = 177;
inline constexpr int kProportionInputRadio = 177;
inline constexpr int kConfidencePercentLabel = 306;
inline constexpr int kProportionPercentLabel = 307;
// 4114 fills the gap between kCapabilityIndicesFor at 4113 and kCpk at 4115, so the table of
// indices and whatever else shows this text share one string. Rewording it changes every place
// that uses the id.
inline constexpr platform::StringId kCp{4114};
inline constexpr platform::StringId kProcessCapabilityFor{4151};
// The specification limits have four sets of strings in this namespace, and the order differs.
// Here it is LSL, nominal, USL (4152 to 4154); in the rows at 4109 and the texts at 4133 it is
// USL, nominal, LSL; on the tolerance chart at 4512 it is nominal, USL, LSL. An offset that picks
// a limit in one set therefore picks the wrong one in another.
inline constexpr platform::StringId kLsl2{4152};
inline constexpr platform::StringId kNominal3{4153};
inline constexpr platform::StringId kUsl4{4154};
// The same id as kExponentialName, so both names always give the same text. If one of them is ever
// renumbered, the other has to follow or the distribution will be named in two ways.
inline constexpr platform::StringId kExponential{3643};
inline constexpr platform::StringId kProbabilityPlot{4155};
// The panes' texts.
inline constexpr platform::StringId kDistributionIs{4101};
inline constexpr platform::StringId kSampleSizeCount{4102};
inline constexpr platform::StringId kMeanParameter{3606};
inline constexpr platform::StringId kStandardDeviationParameter{3607};
inline constexpr platform::StringId kModeParameter{3608};
inline constexpr platform::StringId kScaleParameter{3609};
// The shape parameter is at 3677, away from the run 3606 to 3609 that holds the mean, standard
// deviation, mode and scale. Counting on from kScaleParameter would give 3610 and not this string.
inline constexpr platform::StringId kShapeParameter{3677};
inline constexpr platform::StringId kSigmaLimits{4103};
inline constexpr platform::StringId kLimitsMean{4104};
inline constexpr platform::StringId kLimitsSigma{4105};
inline constexpr platform::StringId kTailsHeading{4106};
// Columns and rule are separate strings printed around the heading and the rows, and the rule is a
// ready-made line. If a column is widened in one string, the rule and the row formats must be
// widened with it or the table no longer lines up.
inline constexpr platform::StringId kTailsColumns{4107};
inline constexpr platform::StringId kTailsRule{4108};
inline constexpr platform::StringId kUslRow{4109};
inline constexpr platform::StringId kNominalRow{4110};
inline constexpr platform::StringId kLslRow{4111};
inline constexpr platform::StringId kTailsTotal{4112};
inline constexpr platform::StringId kCapabilityIndicesFor{4113};
inline constexpr platform::StringId kCpk{4115};
inline constexpr platform::StringId kCpkUpper{4116};
inline constexpr platform::StringId kCpkLower{4117};
// 4119 has no name between this id and kKIndex at 4120. The indices are therefore not a gapless
// run from kCp, and stepping through them by adding one would meet an unnamed entry after 4118.
inline constexpr platform::StringId kCr{4118};
inline constexpr platform::StringId kKIndex{4120};
inline constexpr platform::StringId kBasedOn{4121};
inline constexpr platform::StringId kSigmaLimitsEnd{4122};
inline constexpr platform::StringId kConfidenceIntervals{4123};
inline constexpr platform::StringId kCpInterval{4124};
inline constexpr platform::StringId kCpkInterval{4125};
inline constexpr platform::StringId kCpmInterval{4126};
inline constexpr platform::StringId kNormalToleranceLimitsFor{4127};
inline constexpr platform::StringId kNormalDistribution{4128};
inline constexpr platform::StringId kToleranceSampleSize{4129};
inline constexpr platform::StringId kToleranceMean{4130};
inline constexpr platform::StringId kToleranceSigma{4131};
inline constexpr platform::StringId kNormalSpecifications{4132};
inline constexpr platform::StringId kUsl{4133};
inline constexpr platform::StringId kNominal{4134};
inline constexpr platform::StringId kLsl{4135};
inline constexpr platform::StringId kToleranceIntervalFor{4136};
inline constexpr platform::StringId kToleranceBoundFor{4137};
inline constexpr platform::StringId kOfThePopulation{4138};
inline constexpr platform::StringId kXBarTerm{4139};
inline constexpr platform::StringId kSigmaTerm{4140};
inline constexpr platform::StringId kUpperLimit{4141};
inline constexpr platform::StringId kLowerLimit{4142};
inline constexpr platform::StringId kFreeToleranceLimitsFor{4143};
inline constexpr platform::StringId kDataSummary{4144};
inline constexpr platform::StringId kDataCount{4145};
inline constexpr platform::StringId kDataMaximum{4146};
inline constexpr platform::StringId kDataMedian{4147};
inline constexpr platform::StringId kDataMinimum{4148};
inline constexpr platform::StringId kFreeSpecifications{4149};
inline constexpr platform::StringId kIntervalDepth{4150};
// The goodness-of-fit texts from here to kApproximatePValue lie in the 3600s, apart from kPValue
// at 3122. Several are outcomes that exclude one another: a test gives either its statistic or the
// message saying why there is none, as with this id and kChiSquareStatistic.
inline constexpr platform::StringId kTooFewForChiSquare{3612};
inline constexpr platform::StringId kChiSquareStatistic{3613};
inline constexpr platform::StringId kPValue{3122};
inline constexpr platform::StringId kTooManyForShapiroWilk{3615};
inline constexpr platform::StringId kShapiroWilkFailed{3616};
inline constexpr platform::StringId kShapiroWilkW{3617};
inline constexpr platform::StringId kSkewnessZScore{3618};
inline constexpr platform::StringId kKurtosisZScore{3619};
// The counterpart of kSkewnessZScore two ids earlier: 3618 and 3619 report the two z scores, 3620
// and 3621 say that the same score was not computed. Adding 2 to a score's id gives its fallback,
// and skewness and kurtosis can fall back independently.
inline constexpr platform::StringId kSkewnessZNotComputed{3620};
inline constexpr platform::StringId kKurtosisZNotComputed{3621};
inline constexpr platform::StringId kChiSquareTestHeading{3622};
inline constexpr platform::StringId kChiSquareTestRule{3623};
// The chi-square table's header takes two strings, this one for the class limits and the next for
// the frequencies. The first and last classes are open-ended, which is why kAtOrBelow and kAbove
// exist beside them.
inline constexpr platform::StringId kChiSquareLimitColumns{3624};
inline constexpr platform::StringId kChiSquareFrequencyColumns{3625};
inline constexpr platform::StringId kAtOrBelow{3626};
inline constexpr platform::StringId kAbove{3627};
inline constexpr platform::StringId kChiSquareIs{3628};
inline constexpr platform::StringId kWithDfPValue{3629};
inline constexpr platform::StringId kInsufficientForChiSquare{3630};
inline constexpr platform::StringId kKolmogorovDPlus{3631};
inline constexpr platform::StringId kKolmogorovDMinus{3632};
inline constexpr platform::StringId kKolmogorovDn{3633};
inline constexpr platform::StringId kApproximatePValue{3634};
inline constexpr platform::StringId kDataOutOfRange{4156};
inline constexpr platform::StringId kNonnormalIndicesFor{4157};
inline constexpr platform::StringId kUpperPercentile{4158};
inline constexpr platform::StringId kMedianPercentile{4159};
inline constexpr platform::StringId kLowerPercentile{4160};

// Control charts.
inline constexpr int kVariablesList = 114;
// Sort box, list and buttons have numbers well away from the 107 and 141 runs, so they can share a
// dialog with numbered check boxes and edit fields without a clash.
inline constexpr int kSortBox = 115;
inline constexpr int kTransformButton = 118;
inline constexpr int kDeleteButton = 298;
inline constexpr int kObservationsRadio = 176;
inline constexpr int kMeansLabel = 407;
inline constexpr int kDispersionLabel = 408;
// 306 is the label that the input dialogs retitle by chart, for example with kCountsLabel or
// kVariancesLabel. Other dialogs use 306 for unrelated labels such as kExcludeLabel, so the
// retitling must be confined to the input dialogs.
inline constexpr int kDataLabel = 306;
inline constexpr platform::StringId kFor1{4490};
inline constexpr platform::StringId kFor2{4491};
inline constexpr platform::StringId kFor3{4492};
inline constexpr platform::StringId kObservation{4489};
inline constexpr platform::StringId kSubgroup{4488};
inline constexpr platform::StringId kCenterlineB{4493};
inline constexpr platform::StringId kUcl{4494};
inline constexpr platform::StringId kLcl{4495};
inline constexpr platform::StringId kCuSumChart{4481};
inline constexpr platform::StringId kCuSum{4482};
inline constexpr platform::StringId kPrAccept{4510};
inline constexpr platform::StringId kToleranceChartFor{4511};
inline constexpr platform::StringId kNominalB{4512};
inline constexpr platform::StringId kUslA{4513};
inline constexpr platform::StringId kLslC{4514};
inline constexpr platform::StringId kXBarAnd{4223};
inline constexpr platform::StringId kXBarAndS{4226};
inline constexpr platform::StringId kIndividualsChartOptions{4229};
inline constexpr platform::StringId kNpChartOptions{4260};
inline constexpr platform::StringId kEwmaChartOptions{4243};
inline constexpr platform::StringId kMaIndividualsChart{4246};
inline constexpr platform::StringId kEwmaIndividualsChart{4248};
inline constexpr platform::StringId kEwmaControlChart{4218};
inline constexpr platform::StringId kCChartReport{4219};
inline constexpr platform::StringId kCuSumChartOptions{4206};
inline constexpr platform::StringId kRangeChartOptions{4204};
inline constexpr platform::StringId kRRPlot{4205};
inline constexpr int kLambdaField = 147;
// Shares 147 with kLambdaField above and kMaskField below: one position whose meaning depends on
// the chart. The value read from it must be checked by the rule for that chart, since an order is
// a whole number and lambda is a fraction.
inline constexpr int kMaOrderField = 147;
inline constexpr int kOuterSigmaField = 141;
inline constexpr int kInnerSigmaField = 142;
inline constexpr int kShiftField = 148;
inline constexpr int kNormalizeBox = 107;
inline constexpr int kAverageSizeBox = 108;
inline constexpr int kPlotOriginalBox = 107;
inline constexpr int kRotateBox = 108;
// Rotate is 111 here because the warning dialogs put four boxes before it: outer 107, inner 108,
// moving average 109 and EWMA 110. Counted from kFirstCheckBox it is 107 + 4. In dialogs with
// fewer boxes the same choice is 108, 109 or 107, hence the separate names.
inline constexpr int kWarningRotateBox = 111;
inline constexpr int kPointsBox = 107;
inline constexpr int kNominalLineBox = 108;
inline constexpr int kToleranceChartRotateBox = 109;
inline constexpr int kRotateLabelsRotateBox = 107;
inline constexpr int kChoiceRadio = 176;
// The panes' texts: the summary's headings (each followed by its rule line), limits and counts.
inline constexpr platform::StringId kInitialStudyFor{4415};
// The first two headings are alternatives, one for each kind of study. Their own ids are
// consecutive, 4415 and 4416, so unlike the chart headings they have no room for a rule line right
// after them.
inline constexpr platform::StringId kControlToStandardFor{4416};
inline constexpr platform::StringId kNormalized{4417};
// The exception to the heading-then-rule numbering: kNormalized is 4417, but 4418 is already
// kXChart, so its rule line is here at 4436. Code that prints a rule as heading + 1 must treat
// this heading separately.
inline constexpr platform::StringId kNormalizedRule{4436};
inline constexpr platform::StringId kXChart{4418};
// The step is two because each heading is followed by its rule line. From 4420 the np heading is
// 4422, u is 4424 and c is 4426, with rules at 4421, 4423, 4425 and 4427; the next named heading
// starts at 4428. The charts must be indexed in the order p, np, u, c.
inline constexpr platform::StringId kPChart{4420};  // then the np, u and c charts, two ids apart
inline constexpr platform::StringId kMovingAverageChartOf{4428};
inline constexpr platform::StringId kEwmaChartLambda{4430};
inline constexpr platform::StringId kCusumChartHeading{4432};
inline constexpr platform::StringId kXBarChart{4434};
inline constexpr platform::StringId kRangeChart{4437};
inline constexpr platform::StringId kSChart{4439};
inline constexpr platform::StringId kSSquaredChart{4441};
inline constexpr platform::StringId kMr2Chart{4443};
inline constexpr platform::StringId kOrderCount{4445};
inline constexpr platform::StringId kUclMultiple{4446};
inline constexpr platform::StringId kSigmaIs{4447};
inline constexpr platform::StringId kCenterline{4448};
inline constexpr platform::StringId kLclMultiple{4449};
inline constexpr platform::StringId kBeyondLimitsCount{4450};
inline constexpr platform::StringId kDetectShiftOf{4451};
inline constexpr platform::StringId kCusumAlpha{4452};
inline constexpr platform::StringId kCusumBeta{4453};
inline constexpr platform::StringId kVmaskAtSample{4454};
inline constexpr platform::StringId kSubgroupsCount{4455};
inline constexpr platform::StringId kObservationsCount{4456};
inline constexpr platform::StringId kSubgroupSize{4457};
inline constexpr platform::StringId kAverageSubgroupSize{4458};
inline constexpr platform::StringId kSubgroupsExcluded{4459};
inline constexpr platform::StringId kObservationsExcluded{4460};
inline constexpr platform::StringId kEstimated{4461};
// Here the step is one, since these lines have no rule: 4462 for p, 4463 for np, 4464 for u and
// 4465 for c, ending just before kProcessMean. Using the step of two from kPChart would give 4466
// for u, which is the process mean.
inline constexpr platform::StringId kMeanP{4462};  // then np, u and c
inline constexpr platform::StringId kProcessMean{4466};
inline constexpr platform::StringId kProcessSigma{4467};
inline constexpr platform::StringId kAttributeSigma{4468};
inline constexpr platform::StringId kMeanRange{4469};
inline constexpr platform::StringId kMeanSigma{4470};
inline constexpr platform::StringId kPooledVariance{4471};
inline constexpr platform::StringId kMeanMr2{4472};
inline constexpr platform::StringId kMeanDeviation{4473};
inline constexpr platform::StringId kStandard{4474};
inline constexpr platform::StringId kVariance{4475};
// The charts' titles and the statistics their y axes show.
inline constexpr platform::StringId kMaChart{4477};
inline constexpr platform::StringId kEwmaChart{4479};
inline constexpr platform::StringId kXStatistic{4476};
// This run, 4405 to 4408, lies outside the block 4476 to 4487 that holds the other y-axis
// statistics. It must be reached from this id with a chart offset of 0 to 3, not by counting from
// kXStatistic.
inline constexpr platform::StringId kPStatistic{4405};  // then np, u and c
inline constexpr platform::StringId kMaStatistic{4478};
inline constexpr platform::StringId kEwmaStatistic{4480};
inline constexpr platform::StringId kXBarStatistic{4483};
inline constexpr platform::StringId kRangeStatistic{4484};
inline constexpr platform::StringId kSStatistic{4485};
inline constexpr platform::StringId kSSquaredStatistic{4486};
inline constexpr platform::StringId kMr2Statistic{4487};
inline constexpr platform::StringId kOcCurveForX{4496};
// Takes the same 0 to 3 chart offset as kPStatistic: 4497 for p up to 4500 for c, followed
// directly by the moving average's title at 4501. An offset of 4 would therefore show a valid but
// wrong title and no error.
inline constexpr platform::StringId kOcCurveForP{4497};  // then np, u and c
inline constexpr platform::StringId kOcCurveForMa{4501};
inline constexpr platform::StringId kOcCurveForEwma{4502};
inline constexpr platform::StringId kOcCurveForXBar{4503};
// The levels are 4504 to 4507 in the order p, np, u, c, so one chart index serves for this axis
// text and for the title from kOcCurveForP. 4508 already belongs to the charts of means.
inline constexpr platform::StringId kProcessProportion{4504};  // then the np, u and c charts' levels
inline constexpr platform::StringId kProcessMeanLevel{4508};
inline constexpr platform::StringId kSigmaShift{4509};
// The runs tests, the capability indices and the subgroup reports.
inline constexpr platform::StringId kRunsTests{4515};
inline constexpr platform::StringId kRules{4516};
inline constexpr platform::StringId kRulesRule{4517};
inline constexpr platform::StringId kRuleA{4518};
inline constexpr platform::StringId kRuleB{4519};
inline constexpr platform::StringId kRuleC{4520};  // each set rule's observations line follows its subgroups line
inline constexpr platform::StringId kRuleD{4522};
inline constexpr platform::StringId kRuleE{4524};
inline constexpr platform::StringId kRuleF{4526};
inline constexpr platform::StringId kSigmaEnd{4528};
inline constexpr platform::StringId kViolations{4529};
inline constexpr platform::StringId kViolationsRule{4530};
// The ids from 4532 up to 4537 lie between this header and kXBarViolationsColumns, which leaves
// room for the attribute charts' headers named only by offset. Do not give a new string one of
// those numbers just because it has no constant here.
inline constexpr platform::StringId kIndividualsViolationsColumns{4531};  // then the attribute charts'
inline constexpr platform::StringId kXBarViolationsColumns{4538};
inline constexpr platform::StringId kChartCapabilityIndicesFor{4539};
inline constexpr platform::StringId kLimits{4540};
inline constexpr platform::StringId kBasedOnSixSigma{4541};
inline constexpr platform::StringId kSubgroupReports{4542};
inline constexpr platform::StringId kReports{4543};
inline constexpr platform::StringId kAllSubgroupsReport{4544};
inline constexpr platform::StringId kSubgroupsBeyondLimitsReport{4545};
inline constexpr platform::StringId kXBarSubgroupsBeyondLimitsReport{4546};
// MA is 4547, EWMA 4548 and CuSum 4549, with the range chart's title next at 4550.
// kMaObservationsBeyondLimitsReport uses the same order from 4557, so one index of 0 to 2 works
// for subgroups and for observations.
inline constexpr platform::StringId kMaSubgroupsBeyondLimitsReport{4547};  // then EWMA and CuSum
inline constexpr platform::StringId kRSubgroupsBeyondLimitsReport{4550};
inline constexpr platform::StringId kSSubgroupsBeyondLimitsReport{4551};
inline constexpr platform::StringId kSSquaredSubgroupsBeyondLimitsReport{4552};
inline constexpr platform::StringId kExcludedSubgroupsReport{4553};
inline constexpr platform::StringId kAllObservationsReport{4554};
inline constexpr platform::StringId kObservationsBeyondLimitsReport{4555};
inline constexpr platform::StringId kXObservationsBeyondLimitsReport{4556};
inline constexpr platform::StringId kMaObservationsBeyondLimitsReport{4557};  // then EWMA and CuSum
inline constexpr platform::StringId kMr2ObservationsBeyondLimitsReport{4560};
inline constexpr platform::StringId kExcludedObservationsReport{4561};
inline constexpr platform::StringId kReportLegend{4562};
// Columns depend on both charts of a pair, so there is one header for each combination. The three
// moving charts appear twice: with MR2 at 4571 to 4573 and with ranges at 4574 to 4576, so adding
// 3 moves from one form to the other for the same chart.
inline constexpr platform::StringId kXBarRangeColumns{4563};
inline constexpr platform::StringId kXBarSColumns{4564};
inline constexpr platform::StringId kXBarSSquaredColumns{4565};
inline constexpr platform::StringId kXMr2Columns{4566};
inline constexpr platform::StringId kPColumns{4567};
inline constexpr platform::StringId kNpColumns{4568};
inline constexpr platform::StringId kUColumns{4569};
inline constexpr platform::StringId kCColumns{4570};
inline constexpr platform::StringId kMaMr2Columns{4571};
inline constexpr platform::StringId kEwmaMr2Columns{4572};
inline constexpr platform::StringId kCusumMr2Columns{4573};
inline constexpr platform::StringId kMaRangeColumns{4574};
inline constexpr platform::StringId kEwmaRangeColumns{4575};
inline constexpr platform::StringId kCusumRangeColumns{4576};

// Gage studies.
inline constexpr int kIncludeBox = 107;
inline constexpr int kLinesBox = 108;
// Third box of its dialog, after kIncludeBox at 107 and kLinesBox at 108. In the box-and-whisker
// dialog's run the same 109 is kMeanMarkerBox, so a stored box number means nothing without its
// dialog.
inline constexpr int kOperatorPartPlotRotateBox = 109;
inline constexpr int kNotchBox = 107;
inline constexpr int kOutliersBox = 108;
inline constexpr int kMeanMarkerBox = 109;
inline constexpr int kDirectionRadio = 176;
// Save Results' labels: name at id, default column at id + 1.
inline constexpr platform::StringId kSavedOperators{1461};
// Each label takes two ids, so the names are two apart: operators 1461 and 1462, parts 1463 and
// 1464, trials 1465 and 1466, measurements 1467 and 1468. Passing the odd id where the default
// column is wanted would show the label's name as the column.
inline constexpr platform::StringId kSavedParts{1463};
inline constexpr platform::StringId kSavedTrials{1465};
inline constexpr platform::StringId kSavedMeasurements{1467};
inline constexpr platform::StringId kRule41{4178};
// The panes' texts.
inline constexpr platform::StringId kComponentsEstimatedColumns{4330};
// An alternative header to kComponentsEstimatedColumns, not a second line of it. Both are followed
// by kComponentsRule, so the two headers must keep the same width.
inline constexpr platform::StringId kComponentsSigmaColumns{4331};
inline constexpr platform::StringId kComponentsRule{4332};
inline constexpr platform::StringId kStudyVariationRule{4338};
// 8168 is far from its neighbours and falls among the numbers used for help contexts, such as 8149
// and 8189. It is still a string: the StringId type, not the size of the number, decides which
// table it belongs to.
inline constexpr platform::StringId kStudyVariationColumns{8168};
inline constexpr platform::StringId kToleranceAndSigmaRule{4345};
inline constexpr platform::StringId kToleranceRule{4349};
inline constexpr platform::StringId kProcessSigmaRule{4353};
inline constexpr platform::StringId kAnovaTestedColumns{4367};
// The plain header, where kAnovaTestedColumns is the one with test columns. Both share the single
// rule at 4369, so a change to either layout has to keep the other in step with that line.
inline constexpr platform::StringId kAnovaColumns{4368};
inline constexpr platform::StringId kAnovaRule{4369};
inline constexpr platform::StringId kRangeMethodMeasurementsTitle{4315};
inline constexpr platform::StringId kPartAxis{4316};
inline constexpr platform::StringId kMeasurementAxis{4317};
inline constexpr platform::StringId kOperatorsLegend{4318};
inline constexpr platform::StringId kRangeMethodRangeChart{4319};
inline constexpr platform::StringId kRangeAxis{4320};
inline constexpr platform::StringId kRangeMethodCenterline{4321};
inline constexpr platform::StringId kRangeMethodUcl{4322};
inline constexpr platform::StringId kMeasurementsByOperator{4357};
inline constexpr platform::StringId kAverageAxis{4358};
inline constexpr platform::StringId kRangeBy{4359};
inline constexpr platform::StringId kRangeByCenterline{4360};
inline constexpr platform::StringId kRangeByUcl{4361};
inline constexpr platform::StringId kOperatorAxis{4362};
inline constexpr platform::StringId kBoxAndWhiskerPlot{4363};
inline constexpr platform::StringId kRRPlotFor{4364};
inline constexpr platform::StringId kDeviationFromAverage{4365};

// Multivariate control charts.
inline constexpr platform::StringId kMultivariateControlChart{4384};
// A different string from kObservation at 4489, just as kUcl1 and kMvUcl differ from kUcl. The
// multivariate chart and its pane have their own texts at 4375 to 4387, so editing them leaves the
// other control charts alone.
inline constexpr platform::StringId kObservation2{4385};
inline constexpr platform::StringId kTSquared{4386};
inline constexpr platform::StringId kUcl1{4387};
// The panes' texts.
inline constexpr platform::StringId kCompleteCasesCount{4375};
inline constexpr platform::StringId kCasesExcluded{4376};
inline constexpr platform::StringId kMvUcl{4377};
inline constexpr platform::StringId kForAlpha{4378};
inline constexpr platform::StringId kMvBeyondLimitsCount{4379};
inline constexpr platform::StringId kMultivariateReport{4380};
inline constexpr platform::StringId kMvAlpha{4381};
inline constexpr platform::StringId kMvReportLegend{4382};
inline constexpr platform::StringId kMvReportColumns{4383};

// Pareto Analysis.
inline constexpr platform::StringId kOther{4001};
inline constexpr int kCountField = 141;
inline constexpr int kPercentField = 142;
inline constexpr int kSmallestField = 143;
inline constexpr platform::StringId kBadCount{4296};
// The messages for count and percent follow the order of kCountField and kPercentField, 4296 for
// field 141 and 4297 for field 142. They are separate so that the message can name the entry that
// failed.
inline constexpr platform::StringId kBadPercent{4297};
inline constexpr platform::StringId kBadClasses{4298};
inline constexpr int kParetoChartRotateBox = 107;
// Starts at 178, unlike the radio runs that begin at 176. The number is also
// kSpecifyParametersRadio and kResetExcludeRadio in other dialogs.
inline constexpr int kDisplayRadio = 178;
inline constexpr platform::StringId kParetoChartFor{4010};
// The panes' texts.
inline constexpr platform::StringId kTotalCounts{4002};
inline constexpr platform::StringId kWeightedTotal{4003};
inline constexpr platform::StringId kClassesCount{4004};
inline constexpr platform::StringId kParetoTableTitle{4005};
inline constexpr platform::StringId kParetoTableRule{4006};
// One of two alternative headers, by class or by label at 4008. The table prints one of them
// together with the shared rule at 4006, so both have to fit that rule's width.
inline constexpr platform::StringId kParetoClassColumns{4007};
inline constexpr platform::StringId kParetoLabelColumns{4008};
inline constexpr platform::StringId kParetoTotal{4009};

// The control charts' input dialogs by chart: captions, the data label's retitling, and help.
inline constexpr platform::StringId kMaIndividualsCaption{4240};
inline constexpr platform::StringId kEwmaIndividualsCaption{4241};
inline constexpr platform::StringId kCusumIndividualsCaption{4242};
// Where the data label is retitled too, its text follows the caption: np 4256 and 4257, u 4258 and
// 4259, X-bar and S 4289 and 4290, X-bar and S squared 4291 and 4292. The moving charts have
// captions but no label id, so caption + 1 is not a label for them: 4240 + 1 is the EWMA caption.
inline constexpr platform::StringId kNpCaption{4256};
inline constexpr platform::StringId kCountsLabel{4257};
inline constexpr platform::StringId kUCaption{4258};
inline constexpr platform::StringId kDefectsPerUnitLabel{4259};
inline constexpr platform::StringId kXBarAndSCaption{4289};
inline constexpr platform::StringId kStandardDeviationsLabel{4290};
inline constexpr platform::StringId kXBarAndS2Caption{4291};
inline constexpr platform::StringId kVariancesLabel{4292};
inline constexpr platform::StringId kMaCaption{4293};
inline constexpr platform::StringId kEwmaCaption{4294};
inline constexpr platform::StringId kCusumCaption{4295};
inline constexpr int kXBarAndRInputHelp = 7575;
inline constexpr int kXBarAndSInputHelp = 7648;
inline constexpr int kXBarAndS2InputHelp = 7690;
inline constexpr int kMaInputHelp = 8069;
inline constexpr int kEwmaInputHelp = 8088;
inline constexpr int kCusumInputHelp = 8105;
inline constexpr int kIndividualsInputHelp = 7679;
inline constexpr int kMaIndividualsInputHelp = 8123;
inline constexpr int kEwmaIndividualsInputHelp = 8134;
inline constexpr int kCusumIndividualsInputHelp = 8144;
inline constexpr int kPInputHelp = 8001;
inline constexpr int kNpInputHelp = 8021;
inline constexpr int kUInputHelp = 8037;
inline constexpr int kCInputHelp = 8053;

// The first of an options dialog's check boxes, numbered in order from it.
inline constexpr int kFirstCheckBox = 107;

// Control chart option dialogs: the first of each run of radio buttons and edit fields.
inline constexpr int kExcludeMethodRadio = 176;  // manual, automatic, reset
// The pair is 141 for exclude and 142 for include, the latter also named kIncludeField. The method
// radio above expands in the same way: manual 176, automatic 177 (kAutomaticExcludeRadio) and
// reset 178 (kResetExcludeRadio).
inline constexpr int kExcludeField = 141;        // and the include field after it
inline constexpr int kStudyRadio = 176;          // initial study, control to standard
// The study run is 176 and 177, so the next run can start at 178. The limits run starts at 181,
// which leaves at most 178 to 180 for this one; a fourth button here would run into
// kSpecifyLimitsRadio.
inline constexpr int kSpecifyParametersRadio = 178;
inline constexpr int kSpecifyLimitsRadio = 181;
inline constexpr int kUpperSpecField = 141;      // then nominal and lower
inline constexpr int kMaskField = 147;
// Alpha is 141 and beta 142, which ends just before the CuSum dialog's multiples at 143 and 144.
// Another field cannot be added to this pair without renumbering those.
inline constexpr int kRiskField = 141;           // alpha, then beta

// Dialog templates and help contexts of the module's dialogs.
inline constexpr int kExcludeIncludeTemplate = 414;
inline constexpr int kExcludeIncludeHelp = 7594;
inline constexpr int kControlLimitsTemplate = 413;
inline constexpr int kAttributeLimitsTemplate = 446;
// One template can serve several charts, with only the help context and the retitled controls
// telling them apart. The MA and EWMA variants each have a limits help id further down, so the
// code that opens the dialog must pass the template and the matching help together.
inline constexpr int kMaLimitsTemplate = 462;
inline constexpr int kMaPlotOptionsTemplate = 466;
inline constexpr int kEwmaPlotOptionsHelp = 8099;
inline constexpr int kMaPlotOptionsHelp = 8081;
inline constexpr int kWarningValuesTemplate = 441;
// The two warning templates are not interchangeable: 440 takes sigma multiples and 441 takes given
// values, and 141 to 144 mean different things in each. The template chosen on opening must also
// decide which set of field names is used to read it.
inline constexpr int kWarningTemplate = 440;
inline constexpr int kWarningValuesHelp = 7624;
inline constexpr int kWarningHelp = 7619;
// The attribute charts have their own, shorter choice of reports. Its third button, 178, means
// excluded subgroups, while in 437 the same number means the first chart, so the result must be
// read according to the template.
inline constexpr int kAttributeReportChoiceTemplate = 510;
inline constexpr int kReportChoiceTemplate = 437;
inline constexpr int kCChartReportChoiceHelp = 8060;
inline constexpr int kAttributeReportChoiceHelp = 8011;
inline constexpr int kReportChoiceHelp = 7600;
inline constexpr int kCapabilityIndicesTemplate = 439;
inline constexpr int kCapabilityIndicesHelp = 7613;
inline constexpr int kToleranceChartTemplate = 442;
inline constexpr int kToleranceChartHelp = 7627;
inline constexpr int kCusumOptionsTemplate = 467;
inline constexpr int kCusumOptionsHelp = 8109;
inline constexpr int kCusumIndividualsOptionsHelp = 8148;
inline constexpr int kRotateLabelsTemplate = 468;
inline constexpr int kCusumRotateLabelsHelp = 8117;
inline constexpr int kRotateLabelsHelp = 8189;
inline constexpr int kRunsTestsTemplate = 438;
inline constexpr int kRunsTestsHelp = 7606;

// The control charts' options dialogs (chart_options.rc): messages naming fields by number.
inline constexpr platform::StringId kFieldOutsideLimits{4201};      // %d between %g and %g
// The arguments must match the formats in number and type: here three integers by way of %d, with
// the 1 fixed in the text, so just two are passed. kFieldOutsideLimits takes an integer and two
// doubles, and kFieldOutsideIntegers takes three integers. Swapping these ids without changing the
// arguments would misread them.
inline constexpr platform::StringId kFieldOutsideSubgroups{4208};   // %d between 1 and %d
inline constexpr platform::StringId kRiskOutsideRange{4209};
inline constexpr platform::StringId kFieldNeedsEntry{4210};
inline constexpr platform::StringId kUpperMultipleOutsideRange{4211};
inline constexpr platform::StringId kLowerMultipleOutsideRange{4212};
// Blank and zero are separate cases: this message is for two multiples left empty,
// kMultiplesBothZero at 4237 for two entered as zero. A check has to test for an empty field
// before converting it to a number, or the two can no longer be told apart.
inline constexpr platform::StringId kMultiplesBothBlank{4213};
inline constexpr platform::StringId kOptionFieldBlank{4214};
inline constexpr platform::StringId kFieldNotPositive{4215};
inline constexpr platform::StringId kFieldNegative{4234};
inline constexpr platform::StringId kLimitsBothBlank{4235};
inline constexpr platform::StringId kFieldNotAboveField{4236};
inline constexpr platform::StringId kMultiplesBothZero{4237};
inline constexpr platform::StringId kFieldNotBelowValue{4238};
inline constexpr platform::StringId kFieldOutsideIntegers{4239};    // %d between %d and %d
inline constexpr platform::StringId kFieldNotBelowOne{4270};
inline constexpr platform::StringId kFieldNotAboveValue{4271};
// Their captions and labels by chart: a limits group's or chart label's title, a prompt.
inline constexpr platform::StringId kCusumRangeLimits{4207};
inline constexpr platform::StringId kSigmaControlLimits{4224};
inline constexpr platform::StringId kSChartLabel{4225};
inline constexpr platform::StringId kSSquaredControlLimits{4227};
inline constexpr platform::StringId kSSquaredChartLabel{4228};
inline constexpr platform::StringId kXControlLimits{4230};
inline constexpr platform::StringId kMr2ControlLimits{4231};
inline constexpr platform::StringId kXChartLabel{4232};
inline constexpr platform::StringId kMr2ChartLabel{4233};
inline constexpr platform::StringId kEwmaControlLimits{4244};
inline constexpr platform::StringId kLambdaPrompt{4245};
inline constexpr platform::StringId kSmoothedMr2ControlLimits{4247};
inline constexpr platform::StringId kEwmaIndividualsControlLimits{4249};
// The np, u and c charts' limits group and standard prompt, three ids apart by chart.
inline constexpr platform::StringId kNpControlLimits{4261};
// With a step of three, the np prompt 4262 leads to 4265 for u and 4268 for c, and the limits
// group 4261 leads to 4264 and 4267. The chart index starts at np here, not at p, so an index made
// for kPChart must be reduced by one first.
inline constexpr platform::StringId kNpPrompt{4262};
// The subgroup reports' captions and choices.
inline constexpr platform::StringId kAllObservations{4220};
inline constexpr platform::StringId kObservationsBeyondLimits{4221};
inline constexpr platform::StringId kExcludedObservations{4222};
// The texts that replace a choice's wording when the second chart shows sigmas or variances
// instead of ranges. The control keeps its number, so the button still has to be handled by its id
// and not by its text.
inline constexpr platform::StringId kSigmasBeyondLimits{4272};
inline constexpr platform::StringId kVariancesBeyondLimits{4273};
inline constexpr platform::StringId kIndividualsReportOptions{4274};
inline constexpr platform::StringId kXBeyondLimits{4275};
inline constexpr platform::StringId kMr2BeyondLimits{4276};
inline constexpr platform::StringId kExcludedObservationsChoice{4277};
inline constexpr platform::StringId kMaIndividualsReportOptions{4278};
inline constexpr platform::StringId kMaIndividualsBeyondLimits{4279};
inline constexpr platform::StringId kEwmaIndividualsReportOptions{4280};
inline constexpr platform::StringId kEwmaIndividualsBeyondLimits{4281};
inline constexpr platform::StringId kCusumIndividualsReportOptions{4282};
inline constexpr platform::StringId kCusumBeyondLimits{4283};
inline constexpr platform::StringId kMaReportOptions{4284};
inline constexpr platform::StringId kMaBeyondLimits{4285};
inline constexpr platform::StringId kEwmaReportOptions{4286};
inline constexpr platform::StringId kEwmaBeyondLimits{4287};
inline constexpr platform::StringId kCusumReportOptions{4288};
// The subgroup reports' help contexts by chart.
inline constexpr int kXBarAndSReportHelp = 7652;
inline constexpr int kXBarAndS2ReportHelp = 7670;
inline constexpr int kIndividualsReportHelp = 7691;
inline constexpr int kMaIndividualsReportHelp = 8129;
inline constexpr int kEwmaIndividualsReportHelp = 8139;
inline constexpr int kCusumIndividualsReportHelp = 8149;
inline constexpr int kMaReportHelp = 8076;
inline constexpr int kEwmaReportHelp = 8095;
inline constexpr int kCusumReportHelp = 8113;

// The options dialogs' controls. The study dialogs (413, 446, 462, 467): the study radios, the
// limits groups and chart labels the variants retitle, the standard's group, prompts and
// fields, and Exclude...
inline constexpr int kInitialStudyRadio = 176;
// The second button of kStudyRadio's run, 176 + 1. These names for single buttons and the run's
// first id describe the same controls, so a button inserted before this one would change both.
inline constexpr int kControlToStandardRadio = 177;
inline constexpr int kFirstLimitsGroup = 425;
inline constexpr int kSecondLimitsGroup = 426;
inline constexpr int kFirstChartLabel = 433;
inline constexpr int kSecondChartLabel = 434;
inline constexpr int kStandardGroup = 435;
// Prompts 423 and 424 go with fields 145 and 146, the standard's mean and sigma. The numbers are
// in different ranges, so the pairs must be listed explicitly when prompts are greyed together
// with their fields.
inline constexpr int kStandardPrompt = 423;
inline constexpr int kStandardSigmaPrompt = 424;
inline constexpr int kSpecifyParametersLabel = 306;
inline constexpr int kOrderLabel = 307;
inline constexpr int kExcludeButton = 436;
inline constexpr int kStandardMeanField = 145;
inline constexpr int kStandardSigmaField = 146;
// The attribute charts' limits (446): the multiples, the standard and the given limits.
inline constexpr int kUpperMultipleField = 141;
inline constexpr int kLowerMultipleField = 142;
// In template 446 the standard is this single field at 143, and 144 to 146 are the given upper
// limit, centre and lower limit. kStandardMeanField, also 145, would read the given centre in this
// dialog.
inline constexpr int kStandardValueField = 143;
inline constexpr int kGivenUpperField = 144;
inline constexpr int kGivenCentreField = 145;
inline constexpr int kGivenLowerField = 146;
// The CuSum charts' options (467): the second chart's multiples.
inline constexpr int kCusumUpperMultipleField = 143;
// In the CuSum dialog 143 and 144 are the second chart's multiples; in 446 the same numbers are
// the standard value and the given upper limit. Shared reading code needs the template to know
// which pair it has.
inline constexpr int kCusumLowerMultipleField = 144;
// Exclude/Include (414).
inline constexpr int kAutomaticExcludeRadio = 177;
inline constexpr int kResetExcludeRadio = 178;
inline constexpr int kIncludeField = 142;
inline constexpr int kExcludeLabel = 306;
inline constexpr int kIncludeLabel = 307;
// The warning lines (440 at sigma multiples, 441 at given values).
inline constexpr int kOuterWarningBox = 107;
inline constexpr int kInnerWarningBox = 108;
inline constexpr int kMovingAverageBox = 109;
inline constexpr int kEwmaBox = 110;
inline constexpr int kWarningOrderField = 143;
// Order and lambda are 143 and 144 in template 440 but 145 and 146 in 441, where four limit fields
// come first. In 441 the number 143 is the inner upper limit, so kWarningOrderField would read a
// limit as an order.
inline constexpr int kWarningLambdaField = 144;
inline constexpr int kOuterUpperField = 141;   // then outer lower, inner upper, inner lower
inline constexpr int kOuterLowerField = 142;
inline constexpr int kInnerUpperField = 143;
inline constexpr int kInnerLowerField = 144;
inline constexpr int kWarningValuesOrderField = 145;
inline constexpr int kWarningValuesLambdaField = 146;
// Their labels, greyed with their fields: 440's outer and inner sigma, order and lambda; 441's
// outer upper and lower, inner upper and lower, order and lambda.
inline constexpr int kOuterSigmaLabel = 306;
// Labels do not follow the fields by a fixed offset: field 142 goes with 307, a difference of 165,
// but field 143 goes with 372, a difference of 229. Greying a label with its field therefore needs
// a list of pairs for each template.
inline constexpr int kInnerSigmaLabel = 307;
inline constexpr int kWarningOrderLabel = 372;
inline constexpr int kWarningLambdaLabel = 373;
inline constexpr int kOuterUpperLabel = 306;
inline constexpr int kOuterLowerLabel = 307;
inline constexpr int kInnerUpperLabel = 372;
inline constexpr int kInnerLowerLabel = 373;
inline constexpr int kWarningValuesOrderLabel = 374;
// The last label jumps from 374 to 443. It belongs to field 146 in template 441, and 375 would not
// find it.
inline constexpr int kWarningValuesLambdaLabel = 443;
// The subgroup reports' choice (437; the attribute charts' 510 has the first three).
inline constexpr int kAllReportRadio = 176;
inline constexpr int kBeyondLimitsReportRadio = 177;
inline constexpr int kFirstChartReportRadio = 178;
// The ids in template 437 jump from 178 to 181, so the choice is not the button's number minus
// 176: that gives 5 for this button, although it is the fourth named. Compare with the named ids
// instead.
inline constexpr int kSecondChartReportRadio = 181;
inline constexpr int kExcludedReportRadio = 182;
inline constexpr int kAttributeExcludedReportRadio = 178;
// The capability indices' and tolerance chart's limits.
inline constexpr int kNominalSpecField = 142;
// Completes the run begun by kUpperSpecField: upper 141, nominal 142, lower 143. The upper limit
// comes first, so filling the fields in ascending order of value would swap the two limits.
inline constexpr int kLowerSpecField = 143;
// The runs rules (438): run lengths of rules A and B, then each set rule's size, count and
// sigma multiple.
inline constexpr int kRunAboveBelowLengthField = 141;
// A run up or down has its own length, independent of the run above or below in field 141. Rules A
// and B need only this one number each, so the set rules start at 143.
inline constexpr int kRunUpDownLengthField = 142;
inline constexpr int kBeyondSetSizeField = 143;
inline constexpr int kBeyondSetCountField = 144;
inline constexpr int kBeyondSetSigmaField = 145;
inline constexpr int kSecondBeyondSetSizeField = 146;
inline constexpr int kSecondBeyondSetCountField = 147;
inline constexpr int kSecondBeyondSetSigmaField = 148;
// This set rule and the last one have a size and a sigma multiple but no count field. Their groups
// are two fields wide, while the two before them are three wide (143 to 145 and 146 to 148), so a
// fixed stride of three would break down here.
inline constexpr int kWithinSetSizeField = 149;
inline constexpr int kWithinSetSigmaField = 150;
// The numbering leaves its run at this point: after 150 come 253 and 313, not 151 and 152. Code
// that walks the fields as 141 + n is right only for n from 0 to 9 and must name these two.
inline constexpr int kOutsideSetSizeField = 253;
inline constexpr int kOutsideSetSigmaField = 313;

// Entries of the module's id tables: strings, help contexts and its dialogs' own controls.
inline constexpr platform::StringId kExponentialName{3643};
// The five distribution names run from 3643 to 3647 in alphabetical order. An index added to
// kExponentialName must use that order: 3 gives 3646, the normal. A distribution inserted in the
// middle would shift the names after it.
inline constexpr platform::StringId kExtremeValueName{3644};
inline constexpr platform::StringId kLognormalName{3645};
inline constexpr platform::StringId kNormalName{3646};
inline constexpr platform::StringId kWeibullName{3647};
inline constexpr platform::StringId kMeanPrompt{4250};
// The prompts lie in neighbouring pairs: mean and standard deviation, mode and scale, alpha and
// beta. Each pair can fill the controls kFirstParameterPrompt and kSecondParameterPrompt, so the
// order within a pair matters.
inline constexpr platform::StringId kStandardDeviationPrompt{4251};
inline constexpr platform::StringId kModePrompt{4252};
inline constexpr platform::StringId kScalePrompt{4253};
inline constexpr platform::StringId kAlphaPrompt{4254};
inline constexpr platform::StringId kBetaPrompt{4255};
// The limits dialogs' help contexts differ by chart even where a template is shared. They follow
// no common step, for example 8007, 8026, 8042 and 8057 for the attribute charts, so they have to
// be looked up by name.
inline constexpr int kControlLimitsHelp = 7585;
inline constexpr int kXBarAndLimitsHelp = 7688;
inline constexpr int kXBarAndSLimitsHelp = 7667;
inline constexpr int kIndividualsLimitsHelp = 7684;
inline constexpr int kAttributeLimitsHelp = 8007;
inline constexpr int kNpLimitsHelp = 8026;
inline constexpr int kULimitsHelp = 8042;
inline constexpr int kCLimitsHelp = 8057;
inline constexpr int kMaLimitsHelp = 8073;
inline constexpr int kEwmaLimitsHelp = 8092;
inline constexpr int kMaIndividualsLimitsHelp = 8127;
inline constexpr int kEwmaIndividualsLimitsHelp = 8138;
inline constexpr int kOperatorNameField1 = 473;
// The eighteen name fields run without a gap from 473 to 490, so operator n, counted from 1, is at
// 472 + n: operator 7 is 479. A loop may rely on this but has to stop at kOperatorNameField18, and
// a further operator needs a new control and a new id.
inline constexpr int kOperatorNameField2 = 474;
inline constexpr int kOperatorNameField3 = 475;
inline constexpr int kOperatorNameField4 = 476;
inline constexpr int kOperatorNameField5 = 477;
inline constexpr int kOperatorNameField6 = 478;
inline constexpr int kOperatorNameField7 = 479;
inline constexpr int kOperatorNameField8 = 480;
inline constexpr int kOperatorNameField9 = 481;
inline constexpr int kOperatorNameField10 = 482;
inline constexpr int kOperatorNameField11 = 483;
inline constexpr int kOperatorNameField12 = 484;
inline constexpr int kOperatorNameField13 = 485;
inline constexpr int kOperatorNameField14 = 486;
inline constexpr int kOperatorNameField15 = 487;
inline constexpr int kOperatorNameField16 = 488;
inline constexpr int kOperatorNameField17 = 489;
inline constexpr int kOperatorNameField18 = 490;

}  // namespace resource_ids::sovrin
