/*
 * Gives names to the numbers by which the module's analyses find their strings, dialog controls
 * and help contexts. Strings are typed as platform::StringId, while controls, help contexts and
 * counts stay plain ints. The two using directives make the shared analysis and layout names
 * reachable through this namespace as well, and a name declared here hides a shared one of the
 * same spelling. Several constants stand for the first of a run of ids whose other members are
 * given only in a trailing comment, so the order within a run matters as much as its start. The
 * values have to agree with the module's resources: a number changed on one side alone selects a
 * different entry or none.
 */
#pragma once

// Ids of the resource module KIPLAR (the second basic-statistics group): the shared layout and this module's own.

#include "resources/common/analysis_ids.h"
#include "resources/common/module_layout_ids.h"

namespace resource_ids::kiplar {

using namespace resource_ids::analysis;
using namespace resource_ids::layout;

inline constexpr int kTransformFunctionCount = 88;


// The module.
inline constexpr platform::StringId kFirstName{7681};

// Hypothesis Tests.
inline constexpr int kValueField = 141;
// Same number as kValueField, so both names reach the same control id. They cannot both be case
// labels of one switch, and code handling 141 has to know which dialog it is serving.
inline constexpr int kSigma1Field = 141;
// 142 is also kSigmaField of Sample Size Determination. Control ids need to be unique only within
// one dialog, so the two do not clash as long as each is used with its own dialog.
inline constexpr int kSigma2Field = 142;

// Polynomial Regression.
inline constexpr platform::StringId kNegativeWeights{3941};
inline constexpr platform::StringId kOrderNames{7530};
// The regression titles and axes fill 3864 to 3872 without a gap, counting 3866 and 3867, which
// appear only in the comment on the next line. A new string cannot be slipped in between without
// renumbering.
inline constexpr platform::StringId kFittedTitle{3864};
inline constexpr platform::StringId kPredictedTitle{3865}; // 3866 observed, 3867 the graph's
inline constexpr platform::StringId kResidualGraphTitle{3868};
inline constexpr platform::StringId kStudentizedTitle{3869};
inline constexpr platform::StringId kResidualTitle{3870};
inline constexpr platform::StringId kPredictedAxis{3871};
inline constexpr platform::StringId kRowNumberAxis{3872};

// Probability Distributions.
inline constexpr platform::StringId kProbabilityTitle{9759};
// Probability Distributions' parameter labels (the triangular's mode is kPeakLabel).
inline constexpr platform::StringId kProbabilityLabel{9728};
// The parameter labels run on from kProbabilityLabel, 9728 to 9743, sixteen ids in a row. They are
// separate strings from the dialog prompts further down and lie at no fixed distance from them:
// trials is 9729 here and 9768 there, 39 apart, but the mean is 9733 and 9788, 55 apart.
inline constexpr platform::StringId kTrialsLabel{9729};
inline constexpr platform::StringId kLowerLimitLabel{9730};
inline constexpr platform::StringId kUpperLimitLabel{9731};
inline constexpr platform::StringId kSuccessesLabel{9732};
inline constexpr platform::StringId kMeanLabel{9733};
inline constexpr platform::StringId kFirstShapeLabel{9734};
inline constexpr platform::StringId kSecondShapeLabel{9735};
inline constexpr platform::StringId kDegreesLabel{9736};
inline constexpr platform::StringId kShapeLabel{9737};
inline constexpr platform::StringId kScaleRateLabel{9738};
inline constexpr platform::StringId kModeLabel{9739};
inline constexpr platform::StringId kNumeratorDfLabel{9740};
inline constexpr platform::StringId kDenominatorDfLabel{9741};
inline constexpr platform::StringId kStdDeviationLabel{9742};
// Not interchangeable with kModeLabel, 9739: two labels exist for a mode, and the distribution
// decides which one applies.
inline constexpr platform::StringId kPeakLabel{9743};

// Sample Size Determination.
inline constexpr int kShareCaption = 443;
inline constexpr int kNullCaption2 = 547;
// The ratio has the higher number although it is declared first, so the order of these two lines
// says nothing about the order of the ids. Both follow directly on kParetoCaption, 9803, which
// leaves no room to extend the distribution captions at their end.
inline constexpr platform::StringId kNullRatio{9805};
inline constexpr platform::StringId kNullDifference{9804};
// The fields from here to kNullValueField are numbered 141 to 147 in sequence. The first two
// numbers also serve the hypothesis tests under other names.
inline constexpr int kEnteredField = 141;
inline constexpr int kSigmaField = 142;
inline constexpr int kProportionField = 143;
inline constexpr int kRateField = 144;
inline constexpr int kAllocationField = 145;
inline constexpr int kGroupsField = 146;
inline constexpr int kNullValueField = 147;
// The two texts for the undetermined case are far apart because they go with different groups:
// 9971 lies among the numbers of the results panes, 7960 just above those of the Commentator
// sentences.
inline constexpr platform::StringId kUndeterminedMargin{9971};
inline constexpr platform::StringId kUndeterminedSentence{7960};

// Dialog templates and help contexts of the module's own dialogs.
inline constexpr int kNormalHelp = 13012;
// Probability Distributions' parameters dialog: its caption and field prompts by distribution
// (probdist.rc), and the help contexts: the Bernoulli's, then one per distribution in the
// catalogue's order, the normal's (kNormalHelp) apart.
inline constexpr platform::StringId kBinomialCaption{9766};
// A caption is followed by the prompts that first appear with it, and a prompt already numbered is
// not given a second id. The distance between captions therefore varies: 9766, 9769, 9772, 9775,
// 9778 and 9781 are three apart, but the next is 9783. Computing the seventh as 9766 + 6 * 3 =
// 9784 would give kNumeratorDfPrompt, so captions have to be named one by one.
inline constexpr platform::StringId kBinomialProbabilityPrompt{9767};
inline constexpr platform::StringId kTrialsPrompt{9768};
inline constexpr platform::StringId kDiscreteUniformCaption{9769};
inline constexpr platform::StringId kLowerLimitPrompt{9770};
inline constexpr platform::StringId kUpperLimitPrompt{9771};
inline constexpr platform::StringId kNegativeBinomialCaption{9772};
inline constexpr platform::StringId kNegativeBinomialProbabilityPrompt{9773};
inline constexpr platform::StringId kSuccessesPrompt{9774};
inline constexpr platform::StringId kBetaCaption{9775};
inline constexpr platform::StringId kFirstShapePrompt{9776};
inline constexpr platform::StringId kSecondShapePrompt{9777};
inline constexpr platform::StringId kErlangCaption{9778};
inline constexpr platform::StringId kShapePrompt{9779};
inline constexpr platform::StringId kScaleRatePrompt{9780};
inline constexpr platform::StringId kExtremeValueCaption{9781};
inline constexpr platform::StringId kDistributionModePrompt{9782};
inline constexpr platform::StringId kFCaption{9783};
inline constexpr platform::StringId kNumeratorDfPrompt{9784};
inline constexpr platform::StringId kDenominatorDfPrompt{9785};
// The next id is already another caption, so no prompt is numbered under this one. The same holds
// for the captions from 9791 to 9794.
inline constexpr platform::StringId kGammaCaption{9786};
inline constexpr platform::StringId kLaplaceCaption{9787};
inline constexpr platform::StringId kDistributionMeanPrompt{9788};
inline constexpr platform::StringId kLogisticCaption{9789};
inline constexpr platform::StringId kStdDeviationPrompt{9790};
inline constexpr platform::StringId kLognormalCaption{9791};
inline constexpr platform::StringId kNormalCaption{9792};
inline constexpr platform::StringId kUniformCaption{9793};
inline constexpr platform::StringId kWeibullCaption{9794};
// Although the Bernoulli comes first among the help contexts, its caption stands near the end of
// this run. A position in one sequence cannot be used in the other.
inline constexpr platform::StringId kBernoulliCaption{9795};
inline constexpr platform::StringId kEventProbabilityPrompt{9796};
inline constexpr platform::StringId kGeometricCaption{9797};
inline constexpr platform::StringId kPoissonCaption{9798};
inline constexpr platform::StringId kChiSquareCaption{9799};
inline constexpr platform::StringId kDegreesOfFreedomPrompt{9800};
inline constexpr platform::StringId kExponentialCaption{9801};
inline constexpr platform::StringId kStudentTCaption{9802};
inline constexpr platform::StringId kParetoCaption{9803};
// Start of a run that depends on the catalogue's order: moving or inserting a distribution there
// without renumbering the help would open the topic of a neighbour. The normal cannot be reached
// by counting from here and needs kNormalHelp, 13012.
inline constexpr int kBernoulliHelp = 42587;

// Probability Distributions' vertical axes, by function plotted.
inline constexpr platform::StringId kDensityAxis{3638};
// The five axes are consecutive, 3638 to 3642, in the order density, cumulative, survival, log
// survival, hazard.
inline constexpr platform::StringId kCumulativeAxis{3639};
inline constexpr platform::StringId kSurvivalAxis{3640};
inline constexpr platform::StringId kLogSurvivalAxis{3641};
inline constexpr platform::StringId kHazardAxis{3642};

// Sample Size Determination's power curve titles, by comparison.
inline constexpr platform::StringId kTrueDifferenceInMeans{9874};
// The run 9874 to 9877 keeps the order mean, sigma, proportion, rate used by the other runs, but
// its second place speaks of variances. Counting to the sigma kind gives 9875; a curve over the
// ratio of sigmas has to name kTrueRatioOfSigmas, 9954, explicitly.
inline constexpr platform::StringId kTrueRatioOfVariances{9875};
inline constexpr platform::StringId kTrueDifferenceInProportions{9876};
inline constexpr platform::StringId kTrueDifferenceInRates{9877};
// The second sample size's ratio of two sigmas, the ratio its sizes, tolerance and curve take (the
// hypothesis tests compare the variances).
inline constexpr platform::StringId kTrueRatioOfSigmas{9954};
inline constexpr platform::StringId kSigmaRatioWord{7895};

// Hypothesis Tests' results pane and power curve.
inline constexpr platform::StringId kHyptestTitleRule{9809};
inline constexpr platform::StringId kSampleMeanLine{9810};
inline constexpr platform::StringId kSampleSigmaLine{9811};
inline constexpr platform::StringId kSampleSizeLine{9812};
inline constexpr platform::StringId kMeanIntervalText{9813};
// The words for upper and lower are declared once and lie between the mean's interval text, 9813,
// and its bound text, 9816. For the sigma, proportion and rate the bound text is the interval text
// plus one; for the mean that sum gives 9814, this word.
inline constexpr platform::StringId kUpperWord{9814};
inline constexpr platform::StringId kLowerWord{9815};
inline constexpr platform::StringId kMeanBoundText{9816};
inline constexpr platform::StringId kSigmaIntervalText{9817};
inline constexpr platform::StringId kSigmaBoundText{9818};
inline constexpr platform::StringId kSampleProportionLine{9819};
inline constexpr platform::StringId kApproximateWord{9820};
inline constexpr platform::StringId kProportionIntervalText{9821};
inline constexpr platform::StringId kProportionBoundText{9822};
inline constexpr platform::StringId kSampleRateLine{9823};
inline constexpr platform::StringId kRateIntervalText{9824};
inline constexpr platform::StringId kRateBoundText{9825};
inline constexpr platform::StringId kNullHypothesisLabel{9826};
// The order mean, sigma, proportion, rate gives the offsets 0 to 3, so the rate's text is 9827 + 3
// = 9830. An offset of 4 would already be kAlternativeLabel.
inline constexpr platform::StringId kNullMeanText{9827}; // 9828 to 9830 the sigma's, proportion's and rate's
inline constexpr platform::StringId kAlternativeLabel{9831};
// The pane's order is not equal, greater, less, whereas the Commentator's sentences from 7847 run
// not equal, less, greater. Greater than is therefore 9832 + 1 here but 7847 + 2 there, and one
// offset used for both would reverse the direction of a one-sided test in one of the texts.
inline constexpr platform::StringId kNotEqualWord{9832};
inline constexpr platform::StringId kGreaterThanWord{9833};
inline constexpr platform::StringId kLessThanWord{9834};
inline constexpr platform::StringId kTStatisticLabel{9835};
inline constexpr platform::StringId kPValueLabel{9836};
inline constexpr platform::StringId kChiSquareStatisticLabel{9837};
// Rejection comes first here, 9838 before 9839. The Commentator has the opposite order, with
// kNotRejectedSentence, 7856, before kRejectedSentence, 7859.
inline constexpr platform::StringId kRejectNullLabel{9838};
inline constexpr platform::StringId kDoNotRejectNullLabel{9839};
// The number 9840 is passed over, so the ids cannot be counted straight through from the test's
// results to the power curve.
inline constexpr platform::StringId kPowerCurveTitle{9841};
inline constexpr platform::StringId kAlphaEquals{9842};
inline constexpr platform::StringId kSigmaEquals{9843};
inline constexpr platform::StringId kTrueMeanAxis{9844}; // 9845 to 9847 the sigma's, proportion's and rate's
inline constexpr platform::StringId kPowerAxis{9848};
inline constexpr platform::StringId kSampleMeansLine{9849};
inline constexpr platform::StringId kAndWord{9850};
inline constexpr platform::StringId kSampleSigmasLine{9851};
inline constexpr platform::StringId kSampleSizesLine{9852};
// The two-sample interval texts are each followed by their bound text, but the pairs are not
// evenly spaced: they start at 9853, 9855, 9858 and 9861, because the lines for the sample
// proportions and rates stand between them.
inline constexpr platform::StringId kMeanDifferenceIntervalText{9853};
inline constexpr platform::StringId kMeanDifferenceBoundText{9854};
inline constexpr platform::StringId kVarianceRatioIntervalText{9855};
inline constexpr platform::StringId kVarianceRatioBoundText{9856};
inline constexpr platform::StringId kSampleProportionsLine{9857};
inline constexpr platform::StringId kProportionDifferenceIntervalText{9858};
inline constexpr platform::StringId kProportionDifferenceBoundText{9859};
inline constexpr platform::StringId kSampleRatesLine{9860};
inline constexpr platform::StringId kRateDifferenceIntervalText{9861};
inline constexpr platform::StringId kRateDifferenceBoundText{9862};
// Uses the same four offsets as kNullMeanText, with the variance ratio in the sigma's place. The
// proportions' text is 9863 + 2 = 9865.
inline constexpr platform::StringId kNullMeanDifferenceText{9863}; // 9864 to 9866 the other three kinds'
inline constexpr platform::StringId kFStatisticLabel{9867};
inline constexpr platform::StringId kZStatisticLabel{9868};
inline constexpr platform::StringId kEqualVariancesNote{9869};
inline constexpr platform::StringId kUnequalVariancesNote{9870};
inline constexpr platform::StringId kSmallSampleWarning{9871};
inline constexpr platform::StringId kPooledProportionEquals{9872};
inline constexpr platform::StringId kPooledRateEquals{9873};

// Hypothesis Tests' Commentator paragraphs (the power curve's two sentences serve the sample
// sizes too).
inline constexpr platform::StringId kHypothesesSentence{7845};
inline constexpr platform::StringId kNullHypothesisSentence{7846};
// Less than comes before greater than here, the reverse of kGreaterThanWord and kLessThanWord in
// the results pane.
inline constexpr platform::StringId kNotEqualAlternativeSentence{7847}; // 7848 less than, 7849 greater than
inline constexpr platform::StringId kMeanSampleSentence{7850};
inline constexpr platform::StringId kSigmaClause{7851};
inline constexpr platform::StringId kTStatisticClause{7852};
inline constexpr platform::StringId kChiSquareStatisticClause{7853};
inline constexpr platform::StringId kProportionSampleSentence{7854};
inline constexpr platform::StringId kRateSampleSentence{7855};
inline constexpr platform::StringId kNotRejectedSentence{7856};
inline constexpr platform::StringId kCannotBeRejectedClause{7857};
inline constexpr platform::StringId kConfidenceLevelClause{7858};
inline constexpr platform::StringId kRejectedSentence{7859};
inline constexpr platform::StringId kIsRejectedClause{7860};
inline constexpr platform::StringId kIntervalSentence{7861};
inline constexpr platform::StringId kIntervalAndWord{7862};
inline constexpr platform::StringId kNoGreaterThanSentence{7863};
inline constexpr platform::StringId kNoLessThanSentence{7864};
inline constexpr platform::StringId kPowerCurveSentence{7865};
inline constexpr platform::StringId kPowerCurveDetectionSentence{7866};
// The sentences jump from 7866 to 7879 because the twelve ids between them, 7867 to 7878, belong
// to the parameter words and two-sample headlines declared near the end of this namespace.
inline constexpr platform::StringId kFirstMeanSampleSentence{7879};
inline constexpr platform::StringId kPairSigmaClause{7880};
inline constexpr platform::StringId kSecondMeanSampleSentence{7881};
inline constexpr platform::StringId kPairTStatisticSentence{7882};
inline constexpr platform::StringId kFStatisticSentence{7883};
inline constexpr platform::StringId kFirstProportionSampleSentence{7884};
inline constexpr platform::StringId kSecondProportionSampleSentence{7885};
inline constexpr platform::StringId kFirstRateSampleSentence{7886};
inline constexpr platform::StringId kSecondRateSampleSentence{7887};
inline constexpr platform::StringId kTTestSentence{7888};
inline constexpr platform::StringId kPooledSigmasSentence{7889};
inline constexpr platform::StringId kUnpooledSigmasSentence{7890};
inline constexpr platform::StringId kNormalSamplesSentence{7891};
inline constexpr platform::StringId kNormalApproximationSentence{7892};
inline constexpr platform::StringId kApproximationUnreliableSentence{7893};
inline constexpr platform::StringId kSigmaSampleSentence{7894};
// The sigma pair is numbered apart from the other sample sentences, since 7895, the id after
// kSigmaSampleSentence, is taken by kSigmaRatioWord.
inline constexpr platform::StringId kFirstSigmaSampleSentence{8272};
inline constexpr platform::StringId kSecondSigmaSampleSentence{8273};

// Sample Size Determination's results panes.
inline constexpr platform::StringId kSamsizeTitleRule{9879};
inline constexpr platform::StringId kEstimatedParameterLabel{9880};
// This run and those of kNullMeanPowerClause and kTrueMeanClause share one order, so a parameter
// has the same offset in all three. The proportion, at 2, gives 9883, 9893 and 9897.
inline constexpr platform::StringId kNormalMeanParameter{9881}; // 9882 to 9884 the sigma, proportion and rate
inline constexpr platform::StringId kDesiredToleranceLabel{9885};
inline constexpr platform::StringId kOfMeanReference{9886};
inline constexpr platform::StringId kSigmaReference{9887};
inline constexpr platform::StringId kProportionReference{9888};
inline constexpr platform::StringId kRateReference{9889};
inline constexpr platform::StringId kDesiredPowerLabel{9890};
inline constexpr platform::StringId kNullMeanPowerClause{9891}; // 9892 to 9894 the sigma's, proportion's and rate's
inline constexpr platform::StringId kTrueMeanClause{9895}; // 9896 to 9898 the sigma's, proportion's and rate's
inline constexpr platform::StringId kGivenSizeLine{9899};
inline constexpr platform::StringId kConfidenceLevelLabel{9900};
inline constexpr platform::StringId kAlternativeHypothesisLabel{9901};
inline constexpr platform::StringId kAlphaRiskLabel{9902};
inline constexpr platform::StringId kAssumedSigmaLabel{9903};
inline constexpr platform::StringId kRequiredSizeLine{9904};
// The order is two-sided, upper bound, lower bound. kTwoSampleToleranceAchievedLabel repeats it
// from 9943, so the same offset serves both.
inline constexpr platform::StringId kToleranceAchievedLabel{9905}; // 9906 the upper bound's, 9907 the lower's
inline constexpr platform::StringId kCurveSizeEquals{9908};
inline constexpr platform::StringId kCurveSizesEqual{9909};
// This run has five entries, the fifth for several means. That offset of 4 must not be carried
// over to the runs of four: 9881 + 4 is kDesiredToleranceLabel, not a parameter.
inline constexpr platform::StringId kTwoMeansComparison{9910}; // 9911 to 9914 sigmas, proportions, rates, several means
inline constexpr platform::StringId kNullDifferenceReference{9915};
inline constexpr platform::StringId kReferenceProportionEquals{9916};
inline constexpr platform::StringId kReferenceRateEquals{9917};
inline constexpr platform::StringId kNullRatioReference{9918};
inline constexpr platform::StringId kNullDifferencePowerClause{9919};
inline constexpr platform::StringId kNullRatioPowerClause{9920};
inline constexpr platform::StringId kTrueDifferenceClause{9921};
inline constexpr platform::StringId kPowerProportionEquals{9922};
inline constexpr platform::StringId kPowerRateEquals{9923};
inline constexpr platform::StringId kAchievedProportionReference{9924};
inline constexpr platform::StringId kAchievedRateReference{9925};
inline constexpr platform::StringId kTwoSampleToleranceAchievedLabel{9943}; // 9944 the upper bound's, 9945 the lower's
// The counterpart for differences is kTrueDifferenceClause, 9921, far from this number, so the
// choice between difference and ratio has to be made by name.
inline constexpr platform::StringId kTrueRatioClause{9946};
inline constexpr platform::StringId kGivenSizesLabel{9947};
inline constexpr platform::StringId kGivenPairSizes{9948};
inline constexpr platform::StringId kGivenGroupSize{9949};
inline constexpr platform::StringId kGroupsLine{9950};
inline constexpr platform::StringId kRequiredFirstSizeLine{9951};
inline constexpr platform::StringId kRequiredSecondSizeLine{9952};
inline constexpr platform::StringId kRequiredGroupSizeLine{9953};

// Sample Size Determination's Commentator paragraphs.
inline constexpr platform::StringId kMeanSizeSentence{7901}; // 7902 to 7904 the sigma's, proportion's and rate's
// Only four comparisons are in this run. Several means have their own sentence,
// kSeveralMeansSizeSentence, 7938, because 7905 + 4 is kAssumedSigmaSentence.
inline constexpr platform::StringId kTwoMeansSizeSentence{7905}; // 7906 to 7908 the sigmas', proportions' and rates'
inline constexpr platform::StringId kAssumedSigmaSentence{7909};
inline constexpr platform::StringId kMeanToleranceSentence{7910};
inline constexpr platform::StringId kWithConfidenceClause{7911};
inline constexpr platform::StringId kPercentConfidenceClause{7912};
inline constexpr platform::StringId kPercentOfMeanClause{7913};
inline constexpr platform::StringId kPercentWithConfidenceClause{7914};
inline constexpr platform::StringId kMeanPowerSentence{7915};
inline constexpr platform::StringId kPowerNullClause{7916};
inline constexpr platform::StringId kPowerTrueClause{7917};
inline constexpr platform::StringId kTwoSidedTestClause{7918};
inline constexpr platform::StringId kOneSidedTestClause{7919};
inline constexpr platform::StringId kMeanMarginSentence{7920};
inline constexpr platform::StringId kToleranceSentence{7921};
inline constexpr platform::StringId kPercentOfParameterClause{7922};
inline constexpr platform::StringId kPowerSentence{7923};
inline constexpr platform::StringId kReferenceValueClause{7924};
inline constexpr platform::StringId kMarginSentence{7925};
inline constexpr platform::StringId kNoSigmaMarginSentence{7926};
inline constexpr platform::StringId kAssumedSigmasSentence{7927};
inline constexpr platform::StringId kMeansToleranceSentence{7928};
inline constexpr platform::StringId kPercentOfNullDifferenceClause{7929};
inline constexpr platform::StringId kMeansPowerSentence{7930};
inline constexpr platform::StringId kMeansMarginSentence{7931};
// The tolerance, power and margin sentences are consecutive here, 7932 to 7934, and again for the
// groups, 7941 to 7943. The single mean's are five apart, 7910, 7915 and 7920, so the step from
// one goal to the next depends on the family.
inline constexpr platform::StringId kPairToleranceSentence{7932};
inline constexpr platform::StringId kPairPowerSentence{7933};
inline constexpr platform::StringId kPairMarginSentence{7934};
inline constexpr platform::StringId kProportionReferenceClause{7935};
inline constexpr platform::StringId kRateReferenceClause{7936};
inline constexpr platform::StringId kTukeyIntervalsSentence{7937};
inline constexpr platform::StringId kSeveralMeansSizeSentence{7938};
inline constexpr platform::StringId kProportionBeingClause{7939};
inline constexpr platform::StringId kRateBeingClause{7940};
inline constexpr platform::StringId kGroupsToleranceSentence{7941};
inline constexpr platform::StringId kGroupsPowerSentence{7942};
inline constexpr platform::StringId kGroupsMarginSentence{7943};
inline constexpr platform::StringId kGroupsDifferenceClause{7944};
// Continues from the hypothesis tests' 8272 and 8273 rather than from 7944, so the paragraphs' ids
// are not one closed range.
inline constexpr platform::StringId kPercentOfNullRatioClause{8274};
inline constexpr platform::StringId kNullRatioClause{8275};

// Entries of the module's id tables: strings, help contexts and its dialogs' own controls.
inline constexpr int kSecondMeanLabel = 689;
// The labels 689 to 693 and the fields 694 to 698 follow the same order, each field five above its
// label: the second proportion has label 691 and field 696. A control added to one group has to
// keep this pairing if code relies on the distance.
inline constexpr int kSecondSigmaLabel = 690;
inline constexpr int kSecondProportionLabel = 691;
inline constexpr int kSecondRateLabel = 692;
inline constexpr int kSecondSizeLabel = 693;
inline constexpr int kSecondMeanField = 694;
inline constexpr int kSecondSigmaField = 695;
inline constexpr int kSecondProportionField = 696;
inline constexpr int kSecondRateField = 697;
inline constexpr int kSecondSizeField = 698;
// Words and headlines are paired by name because their distance changes. A one-sample headline
// lies 26 below its word, as 7867 and 7841 for the mean; a two-sample headline lies 4 above, as
// 7871 and 7875 for the difference of means.
inline constexpr platform::StringId kMeanParameterWord{7867};
inline constexpr platform::StringId kMeanTestHeadline{7841};
inline constexpr platform::StringId kSigmaParameterWord{7868};
inline constexpr platform::StringId kSigmaTestHeadline{7842};
inline constexpr platform::StringId kProportionParameterWord{7869};
inline constexpr platform::StringId kProportionTestHeadline{7843};
inline constexpr platform::StringId kRateParameterWord{7870};
inline constexpr platform::StringId kRateTestHeadline{7844};
inline constexpr platform::StringId kMeanDifferenceWord{7871};
inline constexpr platform::StringId kMeanDifferenceHeadline{7875};
// Stands in the sigma's place among the two-sample words: the word for a pair is the one-sample
// word plus 4, here 7868 + 4 = 7872, though the quantity changes from a sigma to a ratio of
// variances.
inline constexpr platform::StringId kVarianceRatioWord{7872};
inline constexpr platform::StringId kVarianceRatioHeadline{7876};
inline constexpr platform::StringId kProportionDifferenceWord{7873};
inline constexpr platform::StringId kProportionDifferenceHeadline{7877};
inline constexpr platform::StringId kRateDifferenceWord{7874};
inline constexpr platform::StringId kRateDifferenceHeadline{7878};
// The labels of the saved results take the odd numbers from 1517 to 1539, so the step is two, not
// one. Counting from 0, the leverages are ninth: 1517 + 2 * 9 = 1535. An even number in between is
// none of these labels.
inline constexpr platform::StringId kSavedPredictedLabel{1517};
inline constexpr platform::StringId kSavedPredictionErrorsLabel{1519};
inline constexpr platform::StringId kSavedLowerPredictionLabel{1521};
inline constexpr platform::StringId kSavedUpperPredictionLabel{1523};
inline constexpr platform::StringId kSavedMeanErrorsLabel{1525};
inline constexpr platform::StringId kSavedLowerMeanLabel{1527};
inline constexpr platform::StringId kSavedUpperMeanLabel{1529};
inline constexpr platform::StringId kSavedResidualsLabel{1531};
inline constexpr platform::StringId kSavedStudentizedLabel{1533};
inline constexpr platform::StringId kSavedLeveragesLabel{1535};
inline constexpr platform::StringId kSavedDfitsLabel{1537};
inline constexpr platform::StringId kSavedMahalanobisLabel{1539};

}  // namespace resource_ids::kiplar
