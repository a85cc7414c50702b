/*
 * Names the strings, dialog templates, dialog controls and help contexts of the design of
 * experiments module. Two using directives let resource_ids::fenwix reach the shared names too; a
 * name declared here hides a shared one, and a name that both shared namespaces declared
 * differently would be ambiguous where it is used. Some constants give only the first number of a
 * run whose other strings have no name, so a gap in the numbers is not necessarily free. Strings,
 * dialogs and controls are looked up separately, so they may share a number.
 */
#pragma once

// Ids of the resource module FENWIX (design of experiments): the shared layout and this module's own.

#include "resources/common/analysis_ids.h"
#include "resources/common/module_layout_ids.h"

namespace resource_ids::fenwix {

using namespace resource_ids::analysis;
using namespace resource_ids::layout;

// A count and not an id, though it has the same plain int type as some ids below; it must not be
// passed where a string number is expected.
inline constexpr int kTransformFunctionCount = 88;

// Messages of this module's analyses.
inline constexpr platform::StringId kCannotComputeInfluence{1104};
inline constexpr platform::StringId kConfoundedEffects{1118};
inline constexpr platform::StringId kNotMixtureExperiment{1119};
inline constexpr platform::StringId kNotScreeningOrSurface{1120};
inline constexpr platform::StringId kExperimentFileInvalid{1191};
inline constexpr platform::StringId kTooManyBlocks{1194};
inline constexpr platform::StringId kTooManyEffects{1195};
inline constexpr platform::StringId kBadBlend{1198};

// Design creation.
inline constexpr platform::StringId kUserSpecifiedDesign{9314};
inline constexpr platform::StringId kSimplexLattice{9315};
inline constexpr platform::StringId kSimplexCentroid{9316};
inline constexpr platform::StringId kCannotSpaceCenterPoints{9476};
// The design dialogs' refusals (design_dialogs.rc).
inline constexpr platform::StringId kCenterPointsNotEven{9272};
inline constexpr platform::StringId kCenterPointsNotSpaced{9281};
// The plural and the singular are separate strings, so the caller has to know how many components
// are too high before it picks one.
inline constexpr platform::StringId kComponentHighsAboveTotal{9274};
inline constexpr platform::StringId kComponentHighAboveTotal{9275};
// A mixture's components add up to a fixed total, so the limits must leave room for it. With a
// total of 100, highs of 30, 30 and 30 reach only 90, and lows of 40, 40 and 30 already make 110;
// neither allows a single blend. Sums equal to the total are refused too, by the wording of both
// names, as they would leave just one blend.
inline constexpr platform::StringId kHighsSumNotAboveTotal{9276};
inline constexpr platform::StringId kLowsSumNotBelowTotal{9277};
inline constexpr platform::StringId kConstraintsAdjusted{9278};
inline constexpr platform::StringId kSimplexNotAvailable{9279};
inline constexpr platform::StringId kNameFieldBlank{9297};
inline constexpr platform::StringId kLowFieldBlank{9298};
inline constexpr platform::StringId kHighFieldBlank{9299};
inline constexpr platform::StringId kFactorNameInvalid{9300};
// Names have to differ among the factors, among the responses, and between a response and the
// factors or components. Each clash has its own text.
inline constexpr platform::StringId kFactorNameRepeated{9301};
inline constexpr platform::StringId kResponseNameInvalid{9303};
inline constexpr platform::StringId kResponseNameRepeated{9304};
inline constexpr platform::StringId kResponseNamedAsFactor{9305};
inline constexpr platform::StringId kResponseNamedAsComponent{9306};
inline constexpr platform::StringId kNumberPerBlockLabel{9273};
inline constexpr platform::StringId kThreeLevelOptionsTitle{9282};
inline constexpr platform::StringId kBlockedScreeningOptionsTitle{9283};
inline constexpr platform::StringId kSurfaceSelectionTitle{9285};
inline constexpr platform::StringId kMixtureSelectionTitle{9286};
inline constexpr platform::StringId kFactorCountLabel{9287};
inline constexpr platform::StringId kComponentCountLabel{9288};
inline constexpr platform::StringId kAliasOptionsTitle{9291};
inline constexpr platform::StringId kMaxOrderInteractionLabel{9292};
inline constexpr platform::StringId kFactorNameFormat{9308};
inline constexpr platform::StringId kComponentNameFormat{9309};
inline constexpr platform::StringId kResponseNameFormat{9310};
inline constexpr platform::StringId kUntitledFileName{9311};
inline constexpr platform::StringId kBlockColumnName{9312};
inline constexpr platform::StringId kRunColumnName{9313};
// A different string from kUserSpecifiedDesign 9314, despite the similar name.
inline constexpr platform::StringId kUserSpecified{9340};
inline constexpr platform::StringId kScreeningListHeading{9480};
inline constexpr platform::StringId kSurfaceListHeading{9481};
inline constexpr platform::StringId kMixtureListHeading{9482};
// The design could not be built (a generator refused the design's arguments).
inline constexpr platform::StringId kDesignNotBuilt{1001};
inline constexpr platform::StringId kNoOutputDataError{1101};
inline constexpr platform::StringId kNoPaneOptions{1100};
// The design summary: each label's values follow it.
inline constexpr int kSummaryTitle = 9318;
// A plain int takes an offset directly. The label is 9320 and the next constant 9324, which leaves
// 9321 to 9323 for its values; a fourth value would run into kDesignNameLabel.
inline constexpr int kDesignClassLabel = 9320;
inline constexpr int kDesignNameLabel = 9324;
inline constexpr int kFileNameLabel = 9325;
inline constexpr int kCommentLabel = 9326;
inline constexpr int kBaseDesignTitle = 9327;
// The next constant is 9475, so this label has 9471 to 9474 for its values.
inline constexpr int kCharacteristicLabel = 9470;
// The design summary's counts, and the headings and rules of its factor and response tables.
inline constexpr platform::StringId kFactorsLine{9329};
inline constexpr platform::StringId kBlocksLine{9330};
inline constexpr platform::StringId kComponentsLine{9331};
inline constexpr platform::StringId kResponsesLine{9332};
inline constexpr platform::StringId kCenterPointsLine{9333};
inline constexpr platform::StringId kRunsLine{9334};
inline constexpr platform::StringId kErrorDfLine{9335};
inline constexpr platform::StringId kRandomizedLine{9336};
// Yes comes before No, so adding a flag to 9338 would give the opposite word: true would give
// 9339, which is No.
inline constexpr platform::StringId kYesWord{9338};
inline constexpr platform::StringId kNoWord{9339};
inline constexpr platform::StringId kModelTypeLabel{9341};
// In these tables the rule has the heading's number plus 1: factors 9346 and 9347, components 9348
// and 9349, responses 9351 and 9352. The mixture total at 9350 breaks the step from one table to
// the next.
inline constexpr platform::StringId kFactorsHeading{9346};
inline constexpr platform::StringId kFactorsRule{9347};
inline constexpr platform::StringId kComponentsHeading{9348};
inline constexpr platform::StringId kComponentsRule{9349};
inline constexpr platform::StringId kMixtureTotalLabel{9350};
inline constexpr platform::StringId kResponsesHeading{9351};
inline constexpr platform::StringId kResponsesRule{9352};
// The worksheet's headings, the alias structure, the design's power curve.
inline constexpr platform::StringId kRunHeading{9353};
inline constexpr platform::StringId kBlockHeading{9354};
inline constexpr platform::StringId kAliasOnlyForScreening{9355};
inline constexpr platform::StringId kAliasNotForUserDesigns{9356};
inline constexpr platform::StringId kMainEffectsConfounded{9357};
inline constexpr platform::StringId kMainEffectsClear{9358};
inline constexpr platform::StringId kInteractionsConfounded{9359};
inline constexpr platform::StringId kInteractionsConfoundedEnd{9360};
inline constexpr platform::StringId kAllEffectsClear{9361};
inline constexpr platform::StringId kTooManyContrasts{9363};
inline constexpr platform::StringId kContrastsHeading{9364};
inline constexpr platform::StringId kContrastsRule{9365};
inline constexpr platform::StringId kBlockConfoundedInteractions{9475};
inline constexpr platform::StringId kNoValidRuns{9366};
inline constexpr platform::StringId kNoPowerCurveForUserDesign{9367};
// Without error degrees of freedom there is no estimate of the error's size, so the chance of
// detecting an effect cannot be worked out.
inline constexpr platform::StringId kNoPowerCurveErrorDf{9368};
// This title and its two axis texts, 9369 to 9371, belong to the design's curve; an analysis has
// its own three at 9422 to 9424. The design's horizontal axis is in units of sigma, which is not
// known before there is data: with a sigma of 1.5, a ratio of 2 means an effect of 3.
inline constexpr platform::StringId kEffectsPowerCurveTitle{9369};
inline constexpr platform::StringId kTrueEffectOverSigma{9370};
inline constexpr platform::StringId kDetectionProbability{9371};


// Experimental designs.
inline constexpr platform::StringId kCannotKeepRuns{9293};
inline constexpr platform::StringId kClearAFactor{9289};
inline constexpr platform::StringId kFactorToClear{9290};
inline constexpr platform::StringId kAtARatio{6254};
inline constexpr platform::StringId kThisMeansThat{6255};
inline constexpr platform::StringId kChanceThatIt{6256};
inline constexpr platform::StringId kConfidenceLevel{6257};

// Experiment analysis.
inline constexpr platform::StringId kPredicted{3865};
inline constexpr platform::StringId kObserved{3866};
inline constexpr platform::StringId kResidual{3870};
inline constexpr platform::StringId kResidualPlotTitle{9416};
inline constexpr platform::StringId kRunNumber{9417};
inline constexpr platform::StringId kResidualNormalTitle{9418};
inline constexpr platform::StringId kResiduals{9419};
// One of several texts about degrees of freedom. 9368 is for the design's power curve, 9379 for
// standard errors and 9398 for pure error, so they are not interchangeable.
inline constexpr platform::StringId kNoErrorDf{9420};
inline constexpr platform::StringId kEffectNotInModel{9421};
inline constexpr platform::StringId kPowerCurveTitle{9422};
inline constexpr platform::StringId kTrueEffect{9423};
inline constexpr platform::StringId kDetection{9424};
// Control numbers, which count only within their own dialog. The variance components dialog also
// has a list numbered 242, and the two do not clash.
inline constexpr int kExcludeButton = 119;
inline constexpr int kIncludeList = 242;
inline constexpr int kExcludeList = 304;
inline constexpr platform::StringId kFieldCannotBeZero{9302};
inline constexpr platform::StringId kInteractionCaption{9294};
inline constexpr platform::StringId kNeedOneFactor{9295};
inline constexpr platform::StringId kNeedTwoFactors{9296};
inline constexpr platform::StringId kFactorsMustBeChecked{9307};
inline constexpr platform::StringId kResponseFactorsMustBeChecked{9280};
// Messages and titles of the effect plots.
inline constexpr platform::StringId kNoEffects{9400};
inline constexpr platform::StringId kParetoTitle{9401};
// The title and the effect's label vary together: 9402 goes with 9404 for standardized effects and
// 9403 with 9405 for plain ones. Picking them separately could label a chart with the wrong scale.
inline constexpr platform::StringId kStandardizedPareto{9402};
inline constexpr platform::StringId kPlainPareto{9403};
inline constexpr platform::StringId kStandardizedEffect{9404};
inline constexpr platform::StringId kPlainEffect{9405};
inline constexpr platform::StringId kNoMainEffect{9406};
inline constexpr platform::StringId kMainEffectsTitle{9407};
inline constexpr platform::StringId kNoInteraction{9408};
inline constexpr platform::StringId kInteractionTitle{9409};
inline constexpr platform::StringId kNormalPlotTitle{9410};
inline constexpr platform::StringId kStandardizedEffects{9411};
inline constexpr platform::StringId kHalfNormalTitle{9412};
inline constexpr platform::StringId kStandardDeviations{9413};
inline constexpr platform::StringId kNoEffectsInModel{9463};
inline constexpr platform::StringId kSquareTitle{9414};
inline constexpr platform::StringId kCubeTitle{9415};
inline constexpr platform::StringId kSurfaceTitle{9457};
inline constexpr platform::StringId kContourTitle{9458};

// Experiment analysis' panes: the summary, effects, analysis of variance, statistics, influence,
// steepest ascent, coefficients and predictions (the mixture analysis shares the summary's and
// the statistics' strings).
inline constexpr platform::StringId kAnalysisSummaryTitle{9372};
inline constexpr platform::StringId kAnalysisSummaryRule{9373};
inline constexpr platform::StringId kEffectsHeading{9374};
// The error can come from three sources, and only the first two are neighbours. The footers are
// 9375, 9376 and 9381 and the interval texts 9377, 9378 and 9382, so an index from 0 to 2 added to
// the first number goes wrong at external sigma: 9375 + 2 is already an interval text.
inline constexpr platform::StringId kTotalErrorFooter{9375};
inline constexpr platform::StringId kPureErrorFooter{9376};
inline constexpr platform::StringId kTotalErrorIntervals{9377};
inline constexpr platform::StringId kPureErrorIntervals{9378};
inline constexpr platform::StringId kNoStandardErrorDf{9379};
inline constexpr platform::StringId kTStatisticLabel{9380};
inline constexpr platform::StringId kExternalSigmaFooter{9381};
inline constexpr platform::StringId kExternalSigmaIntervals{9382};
inline constexpr platform::StringId kAverageLabel{9383};
inline constexpr platform::StringId kPlusBlockLabel{9385};
inline constexpr platform::StringId kAnovaHeading{9388};
// Not the heading's number plus 1: 9389, between the two, is kBlendOffTotal of the mixture
// experiments.
inline constexpr platform::StringId kAnovaHeader{9390};
inline constexpr platform::StringId kBlocksRow{9391};
inline constexpr platform::StringId kTotalErrorRow{9392};
// Lack of fit and pure error are the two parts of the total error: 5 degrees of freedom may split
// into 3 and 2. The test compares the first with the second, so it needs pure error degrees of
// freedom, which come from repeated runs.
inline constexpr platform::StringId kLackOfFitRow{9393};
inline constexpr platform::StringId kPureErrorRow{9394};
inline constexpr platform::StringId kExternalSigmaRow{9395};
inline constexpr platform::StringId kTotalCorrectedRow{9396};
inline constexpr platform::StringId kNoLackOfFitTest{9397};
inline constexpr platform::StringId kNoPureErrorDf{9398};
// The fit statistics are in two runs, 3828 to 3830 and 3912 to 3914, both far from the 9300s and
// 9400s that hold most of the panes' strings.
inline constexpr platform::StringId kRSquaredLabel{3828};
inline constexpr platform::StringId kPercentWord{3829};
inline constexpr platform::StringId kStandardErrorLabel{3830};
inline constexpr platform::StringId kAdjustedRSquaredLabel{3912};
inline constexpr platform::StringId kMeanAbsoluteErrorLabel{3913};
inline constexpr platform::StringId kDurbinWatsonLabel{3914};
inline constexpr platform::StringId kCoefficientsTitle{9425};
inline constexpr platform::StringId kConstantLabel{9426};
inline constexpr platform::StringId kCenterAverage{9455};
inline constexpr platform::StringId kCenterPrediction{9456};
inline constexpr platform::StringId kInfluenceTitle{3966};
inline constexpr platform::StringId kInfluenceRule{3967};
inline constexpr platform::StringId kInfluenceHead1{3968};
inline constexpr platform::StringId kInfluenceHead2{3969};
inline constexpr platform::StringId kAverageLeverageLabel{3970};
inline constexpr platform::StringId kCategoricalPath1{9464};
inline constexpr platform::StringId kCategoricalPath2{9465};
inline constexpr platform::StringId kPathTitle{9466};
inline constexpr platform::StringId kPredictedHead{9467};
// Steepest ascent follows the slope of the fitted response. When every slope is zero there is no
// direction to follow and no path to list.
inline constexpr platform::StringId kZeroSlope{9468};
inline constexpr platform::StringId kEffectsCorrelationTitle{9469};
// The predictions table uses 3946 to 3961 without a gap: three rules, the title, then the column
// heads and the confidence suffix.
inline constexpr platform::StringId kPredictionsRule{3946};
inline constexpr platform::StringId kPredictionsColumnRule{3947};
inline constexpr platform::StringId kPredictionsLimitsRule{3948};
inline constexpr platform::StringId kPredictionsTitle{3949};
inline constexpr platform::StringId kObservedHead{3950};
inline constexpr platform::StringId kFittedHead{3951};
inline constexpr platform::StringId kStudentizedHead{3952};
inline constexpr platform::StringId kStandardErrorHead{3953};
inline constexpr platform::StringId kConfidenceSuffix{3954};
inline constexpr platform::StringId kLowerHead{3955};
inline constexpr platform::StringId kUpperHead{3956};
inline constexpr platform::StringId kRowHead{3957};
inline constexpr platform::StringId kValueHead{3958};
inline constexpr platform::StringId kResidualHead{3959};
inline constexpr platform::StringId kForecastHead{3960};
inline constexpr platform::StringId kMeanHead{3961};
// Mixture analysis' panes: the full model's effects and tests, the models' tests and fits (each model
// label is followed by the quadratic, special cubic and cubic ones), and the trace plot.
inline constexpr platform::StringId kBadBlendsHeading{9399};
inline constexpr platform::StringId kModelRule{3905};
inline constexpr platform::StringId kModelHeader1{3906};
inline constexpr platform::StringId kModelHeader2{3907};
inline constexpr platform::StringId kCorrelationRule{3943};
inline constexpr platform::StringId kFullModelHeading{9427};
inline constexpr platform::StringId kFullModelAnovaHeader{9428};
inline constexpr platform::StringId kMeanRow{9429};
inline constexpr platform::StringId kMixtureBlocksRow{9430};
// The next constant is 9435, which leaves 9432 to 9434 for three more rows after the linear one.
inline constexpr platform::StringId kLinearRow{9431};
inline constexpr platform::StringId kErrorRow{9435};
inline constexpr platform::StringId kTotalRow{9436};
inline constexpr platform::StringId kFullModelResults{9437};
inline constexpr platform::StringId kFullModelHeader{9438};
// The model's place in the order is the offset: 9439 linear, 9440 quadratic, 9441 special cubic,
// 9442 cubic. The rows from 9445 and the titles from 9449 follow the same order, so one index from
// 0 to 3 serves all three runs, and a model added to one would run into the next constant.
inline constexpr platform::StringId kLinearModelLabel{9439};
inline constexpr platform::StringId kModelAnovaTitle{9443};
inline constexpr platform::StringId kModelAnovaHeader{9444};
inline constexpr platform::StringId kLinearModelRow{9445};
inline constexpr platform::StringId kLinearTitle{9449};
inline constexpr platform::StringId kModelResultsFor{9453};
inline constexpr platform::StringId kCoefficientsCorrelationTitle{9454};
inline constexpr platform::StringId kTraceTitle{9459};
inline constexpr platform::StringId kReferenceBlendLabel{9460};
inline constexpr platform::StringId kPseudoComponentsTitle{9461};
inline constexpr platform::StringId kComponentHeading{9462};

// Mixture experiments.
inline constexpr platform::StringId kBlendOffTotal{9389};
inline constexpr platform::StringId kComponentsToCheck{9284};
// Controls 141 to 146 are the six fields in a row. The Weibull options dialog uses 141 and 176 for
// controls of its own, which is no clash, as each dialog has its own numbering.
inline constexpr int kHorizontalField = 141;
inline constexpr int kVerticalField = 142;
inline constexpr int kFromField = 143;
inline constexpr int kToField = 144;
inline constexpr int kByField = 145;
inline constexpr int kResolutionField = 146;
inline constexpr int kBelowBox = 107;
inline constexpr int kPlotTypeRadio = 176;
inline constexpr int kContourPlotRadio = 177;
inline constexpr int kSurfaceStyleRadio = 234;
inline constexpr int kContourStyleRadio = 178;

// Dialog templates and help contexts of the module's own dialogs.
inline constexpr int kEstimateModelHelp = 11234;
inline constexpr int kResponsePlotHelp = 11239;
// Here each dialog's template is followed by its help context. The two are unrelated numbers, 600
// and 11125 for this one, so a new dialog needs both.
inline constexpr platform::DialogId kEstimateEffectsDialog{600};
inline constexpr int kEstimateEffectsHelp = 11125;
inline constexpr platform::DialogId kAnovaOptionsDialog{597};
inline constexpr int kAnovaOptionsHelp = 11134;
inline constexpr platform::DialogId kExcludeDialog{767};
inline constexpr int kExcludeHelp = 11133;
inline constexpr platform::DialogId kPredictionsDialog{596};
inline constexpr int kPredictionsHelp = 11136;
inline constexpr platform::DialogId kSteepestAscentDialog{595};
inline constexpr int kSteepestAscentHelp = 11147;
inline constexpr platform::DialogId kResponseFactorsDialog{601};
inline constexpr int kResponseFactorsHelp = 11182;

// Mixture models' names.
inline constexpr platform::StringId kLinearModel{9342};
inline constexpr platform::StringId kQuadraticModel{9343};
inline constexpr platform::StringId kCubicModel{9344};
inline constexpr platform::StringId kSpecialCubicModel{9345};

// Dialog templates and help contexts of the module's dialogs.
inline constexpr int kWorksheetOptionsHelp = 11048;
inline constexpr int kMaxOrderAliasHelp = 11053;
inline constexpr int kMaxOrderHelp = 11055;
inline constexpr int kPowerCurveOptionsHelp = 11057;
inline constexpr int kCreateDesignOptionsHelp = 11001;
inline constexpr int kFactorDefinitionHelp = 11009;
inline constexpr int kComponentDefinitionHelp = 11081;
inline constexpr int kResponseDefinitionHelp = 11017;
inline constexpr int kResponseSurfaceSelectionHelp = 11065;
inline constexpr int kMixtureSelectionHelp = 11088;
inline constexpr int kDesignSelectionHelp = 11021;
inline constexpr int kMixtureDesignOptionsHelp = 11091;
inline constexpr int kDesignGeneratorsHelp = 11040;
inline constexpr int kAugmentDesignHelp = 11211;
inline constexpr int kReplicateDesignHelp = 11218;
inline constexpr int kClearFactorHelp = 11224;
inline constexpr int kFactorChoiceHelp = 11223;
inline constexpr int kFoldoverDesignHelp = 11219;
// The options dialog of a catalogue design: a screening design's, a blocked one's, a response
// surface design's built as a screening one, a composite design's and a blocked composite's.
inline constexpr int kScreeningOptionsHelp = 11028;
inline constexpr int kBlockedScreeningOptionsHelp = 11103;
inline constexpr int kSurfaceScreeningOptionsHelp = 11066;
inline constexpr int kCompositeOptionsHelp = 11067;
inline constexpr int kBlockedCompositeOptionsHelp = 11073;

}  // namespace resource_ids::fenwix
