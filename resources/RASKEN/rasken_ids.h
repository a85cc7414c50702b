/*
 * Gives names to the numbers by which this module reaches its resources: message and text strings,
 * dialog templates, dialog controls and help contexts. Strings and templates carry the types
 * platform::StringId and platform::DialogId, so they cannot be mixed up with each other, while
 * controls and most help contexts are plain int. Many strings are reached by adding an offset to a
 * named base, so neighbouring numbers matter and a base cannot move without the strings behind it.
 * Control numbers repeat from dialog to dialog and mean something only together with their dialog.
 * The names of all the analyses share one namespace, which also takes in the common analysis and
 * layout ids.
 */
#pragma once

// Ids of the resource module RASKEN (time series): the shared layout and this module's own.

#include "resources/common/analysis_ids.h"
#include "resources/common/module_layout_ids.h"

namespace resource_ids::rasken {

using namespace resource_ids::analysis;
using namespace resource_ids::layout;

// A count, not an id, although it is a plain int like the control ids below. Passing it where a
// control or help context is expected would compile without complaint.
inline constexpr int kTransformFunctionCount = 88;

// Messages of this module's analyses.
inline constexpr platform::StringId kInvalidTradingDays{637};
// These messages share one flat number space with every other StringId in this header, so a new
// message needs a number that is free across all sections, not just in this one.
inline constexpr platform::StringId kTradingDaysMissing{638};
inline constexpr platform::StringId kTooManyMissing{1092};
inline constexpr platform::StringId kDataInvalidForAdjustment{1093};
inline constexpr platform::StringId kPrimaryModelInvalid{1099};
// The five numbers 1177 to 1181 run on in the order trading day, inflation, math, seasonal, trend.
// Differencing breaks the run at 1190, so its message cannot be reached by stepping on from the
// trend one.
inline constexpr platform::StringId kTradingDayAdjustmentFailed{1177};
inline constexpr platform::StringId kInflationAdjustmentFailed{1178};
inline constexpr platform::StringId kMathAdjustmentFailed{1179};
inline constexpr platform::StringId kSeasonalAdjustmentFailed{1180};
inline constexpr platform::StringId kTrendAdjustmentFailed{1181};
inline constexpr platform::StringId kDifferencingFailed{1190};
inline constexpr platform::StringId kInvalidRegressionVariable{1192};
inline constexpr platform::StringId kRegressionVariableMissing{1193};
// A limit in whole seasons turns into a number of values through the season length: with a
// seasonality of 12, two seasons are 24 values, with a seasonality of 4 they are 8.
inline constexpr platform::StringId kLessThanTwoSeasons{1196};
inline constexpr platform::StringId kWintersNonPositive{1197};


// Decomposition.
inline constexpr platform::StringId kFor{9182};
inline constexpr platform::StringId kAdjustedPrefix{9146};
inline constexpr platform::StringId kMethodLabel{9183};
// Three strings, so offsets 0 to 2 are valid; offset 3 already gives 9187, which is kIndexHeading.
inline constexpr platform::StringId kTableHeading{9184}; // 9184 to 9186
inline constexpr platform::StringId kIndexHeading{9187}; // 9187, 9188
inline constexpr platform::StringId kTrendTitle{9189};
inline constexpr platform::StringId kTrendLegend{9192};
// With the two axis titles this takes 9193, 9194 and 9195, and kIrregularTitle starts at 9196. The
// x axis title is at offset 1 and the y axis title at offset 2.
inline constexpr platform::StringId kIndexTitle{9193}; // then its x and y axis titles
// Offset 1 is the y axis title here and for kAdjustedTitle, but the x axis title for kIndexTitle,
// kSubseriesTitle and kAnnualTitle. A shared routine that takes base + 1 must therefore be told
// which axis it is filling.
inline constexpr platform::StringId kIrregularTitle{9196}; // then its y axis title
inline constexpr platform::StringId kAdjustedTitle{9198}; // then its y axis title
inline constexpr platform::StringId kSubseriesTitle{9200}; // then its x axis title
// Takes 9202 to 9204; the next number, 9205, is kEstimatedKey of the forecast table.
inline constexpr platform::StringId kAnnualTitle{9202}; // then its x axis title and the legend heading
inline constexpr platform::StringId kAdjustedWord{6501};
inline constexpr platform::StringId kPeriods{6503};
inline constexpr platform::StringId kReplaced{6504};
// A base for an index that ends in a catch-all entry. Its strings must stay below 6640, where
// kMultiplicativeIntro begins. The unit words at 9038 to 9043 are a separate set with no catch-all
// named, so an index valid here may run past the end there.
inline constexpr platform::StringId kIntervalWords{6632}; // years .. other
inline constexpr platform::StringId kPurpose{6642};
inline constexpr platform::StringId kAdjustedIntro{6643};
inline constexpr platform::StringId kAspects{6644};
inline constexpr platform::StringId kTableSteps{6645};
inline constexpr platform::StringId kTrendColumn{6646};
// Four strings, matched one to one by kAdditiveSteps six numbers higher: step 0 is 6647 or 6653,
// step 3 is 6650 or 6656. The numbers 6651 and 6652 between the two sets belong to neither.
inline constexpr platform::StringId kMultiplicativeSteps{6647}; // 6647 to 6650
inline constexpr platform::StringId kAdditiveSteps{6653}; // 6653 to 6656
inline constexpr platform::StringId kDecompositionRangeFrom{6659}; // 6659 to 6661
// The swing sentence is put together from pieces that lie side by side: this one at 6662, the
// percent pieces at 6663 and 6664, the below and above pieces at 6665 and 6666. The latter four
// are declared further down, so look there before giving these numbers to anything else.
inline constexpr platform::StringId kSwingFrom{6662};
inline constexpr platform::StringId kTrendPlot{6667}; // 6667 to 6671
inline constexpr platform::StringId kIrregularIntro{6674};
inline constexpr platform::StringId kLargestResidual{6677}; // 6677, 6678
inline constexpr platform::StringId kDataAtPoint{6679};
// The four wordings pair up by direction and measure: percent above and below at 6680 and 6681,
// units above and below at 6682 and 6683. Going from percent to units adds 2, going from above to
// below adds 1.
inline constexpr platform::StringId kPercentAbove{6680};
inline constexpr platform::StringId kPercentBelow{6681};
inline constexpr platform::StringId kUnitsAbove{6682};
inline constexpr platform::StringId kUnitsBelow{6683};
inline constexpr platform::StringId kAdjustedPlot{6684}; // 6684, 6685
// Seven strings, 6686 to 6692, directly followed by kAnnualPlot at 6693; an eighth sentence would
// have no number without moving that base.
inline constexpr platform::StringId kSubseriesPlot{6686}; // 6686 to 6692
inline constexpr platform::StringId kAnnualPlot{6693}; // 6693, 6694
// From here on the texts come in pairs with the multiplicative wording first and the additive one
// number higher: 6640 and 6641, 6657 and 6658, 6672 and 6673. The swing pieces in between do not
// follow this pattern.
inline constexpr platform::StringId kMultiplicativeIntro{6640};
inline constexpr platform::StringId kAdditiveIntro{6641};
inline constexpr platform::StringId kIndexTableMultiplicative{6657};
inline constexpr platform::StringId kIndexTableAdditive{6658};
inline constexpr platform::StringId kSwingPercentTo{6663};
inline constexpr platform::StringId kSwingPercentEnd{6664};
inline constexpr platform::StringId kSwingBelowTo{6665};
inline constexpr platform::StringId kSwingAboveEnd{6666};
inline constexpr platform::StringId kIndexPlotMultiplicative{6672};
inline constexpr platform::StringId kIndexPlotAdditive{6673};
// The irregular component is scaled to 100 in one wording and to 0 in the other, in line with a
// factor whose neutral value is 100 percent and a term whose neutral value is 0.
inline constexpr platform::StringId kIrregularScaledTo100{6675};
inline constexpr platform::StringId kIrregularScaledTo0{6676};

// Descriptive.
inline constexpr int kColumnList = 114;
// Plain int control ids need to be unique only inside one dialog. This 115 returns as
// kCrossSortBox, and 141 to 143 below name other fields in other dialogs, so a lookup must always
// go to the right dialog.
inline constexpr int kSortBox = 115;
inline constexpr int kTransformButton = 118;
inline constexpr int kDeleteButton = 298;
inline constexpr int kFirstIntervalButton = 176;
inline constexpr int kOnceEveryField = 141;
inline constexpr int kStartField = 142;
inline constexpr int kSeasonalityField = 143;
inline constexpr int kSeasonalityLabel = 306;
// Declared before kWithheldField although its number is the higher one: forecasts are 146,
// withheld values 145. Do not rely on declaration order when walking over the fields.
inline constexpr int kForecastsField = 146;
inline constexpr int kWithheldField = 145;
inline constexpr platform::StringId kSeasonalityString{9015};
inline constexpr platform::StringId kDescriptiveFieldBlank{9009};
inline constexpr platform::StringId kAtLeastTwo{9016};
inline constexpr platform::StringId kNotValid{9017};
inline constexpr platform::StringId kSummaryIntro{6502};
// The prefix keeps this apart from kAdjustedIntro of the decomposition, since all sections share
// one namespace. Forecasting and smoothing have kForecastAdjustedIntro and kSmoothingAdjustedIntro
// for the same reason.
inline constexpr platform::StringId kDescriptiveAdjustedIntro{6505};
inline constexpr platform::StringId kSelectOutput{6523};
inline constexpr platform::StringId kAdjustedOutput{6524};
// From 6525 to kCcfPlotIntro at 6590 every number is taken, either by a name or by a string said
// to follow one. A sentence cannot be put into a group without renumbering everything behind it,
// along with the offsets used to reach it.
inline constexpr platform::StringId kTableIntro{6525}; // then 6526, 6527
inline constexpr platform::StringId kAcfIntro{6528}; // then 6529
inline constexpr platform::StringId kAlsoShown{6530}; // then 6531
inline constexpr platform::StringId kIfLimits{6532}; // then 6533
// Four strings for the autocorrelations, 6534 to 6537, while kPacfNone has only three, 6546 to
// 6548. A loop written for one must not be reused for the other with the same length.
inline constexpr platform::StringId kAcfNone{6534}; // then 6535, 6536, 6537
inline constexpr platform::StringId kAcfPlotHint{6538};
// The partial set is not laid out like the autocorrelation set: this introduction has three
// strings and kAcfIntro two, so the sentences on what else is shown start at offset 3 here but at
// offset 2 there. Address each group through its own name.
inline constexpr platform::StringId kPacfIntro{6539}; // then 6540, 6541
inline constexpr platform::StringId kPacfAlsoShown{6542}; // then 6543
inline constexpr platform::StringId kPacfIfLimits{6544}; // then 6545
inline constexpr platform::StringId kPacfNone{6546}; // then 6547, 6548
inline constexpr platform::StringId kPacfPlotHint{6549};
inline constexpr platform::StringId kPeriodogramIntro{6550}; // then 6551, 6552, 6553, 6554
inline constexpr platform::StringId kTotalSumOfSquares{6555};
inline constexpr platform::StringId kCorrectedSumOfSquares{6556};
inline constexpr platform::StringId kPeriodogramPlotHint{6557};
inline constexpr platform::StringId kRandomnessIntro{6558}; // then 6559, 6560
inline constexpr platform::StringId kRunsCompared{6561}; // then 6562
// One string for each of four P-value bands, so the band index runs from 0 to 3. An index of 4
// would silently give kUpDownIntro at 6567.
inline constexpr platform::StringId kPValueBands{6563}; // 6563 to 6566
inline constexpr platform::StringId kUpDownIntro{6567};
inline constexpr platform::StringId kBoxPierceIntro{6568};
inline constexpr platform::StringId kNotRandom{6569};
inline constexpr platform::StringId kNoCrosscorrelations{6570}; // then 6571, 6572
inline constexpr platform::StringId kCcfIntro{6573}; // then 6574, 6575
inline constexpr platform::StringId kPlotIntro{6576}; // then 6577
inline constexpr platform::StringId kVerticalIntro{6578}; // then 6579, 6580
inline constexpr platform::StringId kAcfPlotIntro{6581};
inline constexpr platform::StringId kPacfPlotIntro{6582};
inline constexpr platform::StringId kPeriodogramPlotIntro{6583};
inline constexpr platform::StringId kIntegratedIntro{6584}; // then 6585, 6586
// Three strings at offsets 0 to 2; offset 3 would be kCcfPlotIntro.
inline constexpr platform::StringId kBoundsSentences{6587}; // 6587 to 6589
inline constexpr platform::StringId kCcfPlotIntro{6590};
inline constexpr platform::StringId kTooSmall{6592};
// The residual wording of Forecasting's residual panes.
inline constexpr platform::StringId kResidualAcfIntro{5931}; // then 5932, 5933 (the ending), 5934 (the plot hint)
// The residual wording is a separate block in the 5900s and does not lie at a fixed distance from
// the descriptive one. This introduction has two strings, 5935 and 5936, against three in
// kPacfIntro, so the residual case needs its own names and its own counts.
inline constexpr platform::StringId kResidualPacfIntro{5935}; // then 5936
inline constexpr platform::StringId kResidualPeriodogram{5937};
inline constexpr platform::StringId kResidualRandomness{5938};
inline constexpr platform::StringId kResidualAcfPlot{5939};
inline constexpr platform::StringId kResidualPacfPlot{5940};
inline constexpr platform::StringId kResidualPeriodogramPlot{5941};
inline constexpr platform::StringId kResidualCcfPlot{5942};
inline constexpr platform::StringId kResidualWhiteNoise{5960};
// Four bands like kPValueBands, so the same index from 0 to 3 fits both bases: band 2 is 5963 for
// residuals and 6565 for the data. Index 4 would land on kResidualNotRandom.
inline constexpr platform::StringId kResidualPValueBands{5961}; // 5961 to 5964
// Two strings, 5965 and 5966, that belong together, where the descriptive kNotRandom is a single
// string at 6569. Code that handles both must add the second one only for residuals.
inline constexpr platform::StringId kResidualNotRandom{5965}; // followed directly by 5966
inline constexpr platform::StringId kAcfTitle{9143};
inline constexpr platform::StringId kPacfTitle{9144};
inline constexpr platform::StringId kCcfTitle{9145};
inline constexpr platform::StringId kResidualsWord{9147};
inline constexpr platform::StringId kWith{9148};
inline constexpr platform::StringId kNoSecondSeries{9149};
inline constexpr platform::StringId kRightButton{9150};
inline constexpr platform::StringId kInvalidSecondSeries{9151};
inline constexpr platform::StringId kLower{9152};
inline constexpr platform::StringId kUpper{9153};
inline constexpr platform::StringId kCorrelationColumns{9154};
inline constexpr platform::StringId kCorrelationRule{9155};
inline constexpr platform::StringId kPartialHeading{9156};
inline constexpr platform::StringId kCcfColumns{9157};
inline constexpr platform::StringId kCcfRule{9158};
inline constexpr platform::StringId kPeriodogramTitle{9159};
// The whole block fits into 9160 to 9162, since 9163 is already kTooFewValues. Offsets above 2
// leave the heading.
inline constexpr platform::StringId kPeriodogramHeading{9160}; // two heading lines and the rule follow
inline constexpr platform::StringId kTooFewValues{9163};
inline constexpr platform::StringId kRandomnessTitle{9164};
inline constexpr platform::StringId kMedianRuns{9165};
inline constexpr platform::StringId kRunsRule{9166};
inline constexpr platform::StringId kMedianLine{9167};
inline constexpr platform::StringId kMedianRunsCount{9168};
inline constexpr platform::StringId kExpectedRuns{9169};
inline constexpr platform::StringId kRunsZ{9170};
inline constexpr platform::StringId kPValue{9171};
inline constexpr platform::StringId kDescriptiveTooSmall{9172};
inline constexpr platform::StringId kUpDownRuns{9173};
// Two above kUpDownRuns, whereas kMedianRunsCount is three above kMedianRuns. The two runs tests
// cannot be printed with one set of offsets.
inline constexpr platform::StringId kUpDownRunsCount{9175};
inline constexpr platform::StringId kBoxPierceTitle{9176};
inline constexpr platform::StringId kBoxPierceRule{9177};
inline constexpr platform::StringId kBoxPierceLags{9178};
inline constexpr platform::StringId kBoxPierceStatistic{9179};
inline constexpr platform::StringId kSequenceTitle{9244};
inline constexpr platform::StringId kResidualsName{9255};
inline constexpr platform::StringId kLagTitle{9256};
inline constexpr platform::StringId kAcfAxis{9261};
inline constexpr platform::StringId kPacfAxis{9262};
inline constexpr platform::StringId kFrequencyTitle{9263};
inline constexpr platform::StringId kOrdinateTitle{9266};
inline constexpr platform::StringId kDescriptiveCcfTitle{9267};
inline constexpr platform::StringId kCcfAxis{9268};
inline constexpr platform::StringId kSmoothedTitle{9245};
inline constexpr platform::StringId kSmoothLegend{9246};
inline constexpr platform::StringId kRoughTitle{9247};
inline constexpr platform::StringId kRoughAxis{9248};
// The labels in this list step by two, as in 1487, 1489, 1491 and on to 1497, and in 9310 to 9320
// below. The numbers between them have no name here; treat them as possibly in use before
// assigning one.
inline constexpr platform::StringId kDataLabel{1473};
inline constexpr platform::StringId kAdjustedLabel{1475};
inline constexpr platform::StringId kSmoothLabel{1487};
inline constexpr platform::StringId kRoughLabel{1489};
inline constexpr platform::StringId kTrendCycleLabel{1491};
inline constexpr platform::StringId kIndicesLabel{1493};
inline constexpr platform::StringId kIrregularLabel{1495};
inline constexpr platform::StringId kSeasonallyAdjustedLabel{1497};
inline constexpr platform::StringId kPeriodsLabel{9310};
inline constexpr platform::StringId kAcfLabel{9312};
inline constexpr platform::StringId kPacfLabel{9314};
inline constexpr platform::StringId kCcfLabel{9316};
inline constexpr platform::StringId kOrdinatesLabel{9318};
inline constexpr platform::StringId kFrequenciesLabel{9320};
// Forecasting's own.
inline constexpr platform::StringId kForecastsLabel{1307};
inline constexpr platform::StringId kUpperLimitsLabel{1309};
inline constexpr platform::StringId kLowerLimitsLabel{1311};
inline constexpr platform::StringId kResidualsLabel{1313};
// Together with the next two labels this steps by two, 1477, 1479, 1481, and
// kResidualFrequenciesLabel is 1485. The ordinates label is 1305 instead of 1483, so the residual
// labels cannot be computed from this base.
inline constexpr platform::StringId kResidualAcfLabel{1477};
inline constexpr platform::StringId kResidualPacfLabel{1479};
inline constexpr platform::StringId kResidualCcfLabel{1481};
inline constexpr platform::StringId kResidualOrdinatesLabel{1305};
inline constexpr platform::StringId kResidualFrequenciesLabel{1485};

// Forecast.
inline constexpr platform::StringId kModelNames{6701}; // + kind
// Directly follows the space of kModelNames: a kind of 20 added to 6701 would give this sentence
// instead of a model name.
inline constexpr platform::StringId kIntro{6721};
// Offset 0 is this sentence itself, so kinds start at 1. Kind 7 gives 6729, which is
// kMovingAverageSentence, and kind 14 would already give kChangeModel at 6736, which leaves 1 to
// 13 as the usable kinds.
inline constexpr platform::StringId kSelected{6722}; // the model sentences follow at 6722 + kind
inline constexpr platform::StringId kMovingAverageSentence{6729};
inline constexpr platform::StringId kChangeModel{6736};
inline constexpr platform::StringId kForecastAdjustedIntro{6737};
// Twelve strings at offsets 0 to 11; offset 12 is kNoPercentErrors at 6750.
inline constexpr platform::StringId kPerformance{6738}; // 6738 .. 6749
inline constexpr platform::StringId kNoPercentErrors{6750};
inline constexpr platform::StringId kTermsIntro{6751}; // and 6752
inline constexpr platform::StringId kValidation{6786}; // 6786 .. 6789
// Wording for several regressors uses 6755 to 6758 and wording for a single one 6759 to 6761. The
// single case has no counterpart to kConsiderRemoving, so the two sets differ in length and cannot
// be indexed alike.
inline constexpr platform::StringId kRegressorsSome{6755};
inline constexpr platform::StringId kLargestNotSignificant{6756};
inline constexpr platform::StringId kConsiderRemoving{6757};
inline constexpr platform::StringId kAllSignificant{6758};
inline constexpr platform::StringId kRegressorOne{6759};
inline constexpr platform::StringId kOneNotSignificant{6760};
inline constexpr platform::StringId kOneSignificant{6761};
inline constexpr platform::StringId kWhiteNoise{6785};
// Only the start is named. kComparison at 5911 limits the set to ten strings at most, 5901 to
// 5910.
inline constexpr platform::StringId kTableSentences{5901};
inline constexpr platform::StringId kComparison{5911};
// The order MSE, MAE, MAPE, validation MSE holds for these four sentences only. The statistics'
// labels near the end of this header run MSE, MAE, MPE, MAPE, ME, so one index cannot serve both.
inline constexpr platform::StringId kSmallestMse{5913};
inline constexpr platform::StringId kSmallestMae{5914};
inline constexpr platform::StringId kSmallestMape{5915};
inline constexpr platform::StringId kSmallestValidationMse{5916};
inline constexpr platform::StringId kUseResults{5917};
// Five strings, 5918 to 5922, with the verdicts on the tests following directly from kAllPassed at
// 5923.
inline constexpr platform::StringId kTestsIntro{5918}; // 5918 .. 5922
inline constexpr platform::StringId kAllPassed{5923};
inline constexpr platform::StringId kSomePassed{5924};
inline constexpr platform::StringId kOnePassed{5925};
inline constexpr platform::StringId kSignificant{5926};
inline constexpr platform::StringId kAdequate{5927};
// At most six strings, because kResidualSequence starts at 5949.
inline constexpr platform::StringId kPlotSentences{5943};
inline constexpr platform::StringId kResidualSequence{5949}; // 5949 .. 5952
// Seven strings, 5953 to 5959, right up against kResidualWhiteNoise at 5960, which is declared
// with the descriptive section's residual wording.
inline constexpr platform::StringId kResidualNormal{5953}; // 5953 .. 5959
inline constexpr platform::StringId kResidualAxisTitle{9241};
inline constexpr platform::StringId kProportionTitle{9242};
inline constexpr platform::StringId kNormalPlotTitle{9243};
inline constexpr platform::StringId kNoForecasts{9249};
inline constexpr platform::StringId kForecastSequenceTitle{9250};
inline constexpr platform::StringId kForecastTitle{9251};
inline constexpr platform::StringId kActualLegend{9252};
inline constexpr platform::StringId kForecastLegend{9253};
inline constexpr platform::StringId kLimitsLegend{9254};
inline constexpr platform::StringId kResidualSequenceTitle{9210};

// Forecasting.cpp.
inline constexpr platform::StringId kNoPrimaryModel{9033};
inline constexpr platform::StringId kRandomWalkText{9092};
inline constexpr platform::StringId kMeanText{9093};
inline constexpr platform::StringId kLinearText{9094};
// A joining piece, not a sentence. The trend equations are split into an opening text, terms and
// closing pieces so that the estimated coefficients can stand between them; a translated or edited
// piece has to keep its spacing and brackets in tune with its neighbours.
inline constexpr platform::StringId kPlus{9095};
inline constexpr platform::StringId kTimeTerm{9096};
inline constexpr platform::StringId kQuadraticText{9097};
inline constexpr platform::StringId kSquareTerm{9098};
inline constexpr platform::StringId kExponentialText{9099};
inline constexpr platform::StringId kTimeClose{9100};
inline constexpr platform::StringId kSCurveText{9101};
inline constexpr platform::StringId kReciprocalClose{9102};
inline constexpr platform::StringId kMovingAverageText{9103};
inline constexpr platform::StringId kAndBeta{9107};
inline constexpr platform::StringId kWintersText{9109};
inline constexpr platform::StringId kCommaBeta{9110};
inline constexpr platform::StringId kCommaGamma{9111};
inline constexpr platform::StringId kArimaText{9112};
inline constexpr platform::StringId kSeasonalArimaText{9113};
inline constexpr platform::StringId kWithConstant{9206};
inline constexpr platform::StringId kRegressors{9114};
inline constexpr platform::StringId kOneRegressor{9115};
inline constexpr platform::StringId kTradingDaysLine{9049};
inline constexpr platform::StringId kInflationLine{9050};
inline constexpr platform::StringId kPercentAt{9051};
inline constexpr platform::StringId kMiddleOfPeriod{9052};
inline constexpr platform::StringId kEndOfPeriod{9053};
inline constexpr platform::StringId kMathLine{9054};
// Listed first but not lowest: by number the kinds run natural log 9055, base 10 log 9056, square
// root 9057, reciprocal 9058, power 9059, Box-Cox 9060. An index based on kMathLine at 9054 would
// have to follow that order, not the order of these lines.
inline constexpr platform::StringId kPowerKind{9059};
inline constexpr platform::StringId kNaturalLogKind{9055};
inline constexpr platform::StringId kLog10Kind{9056};
inline constexpr platform::StringId kSquareRootKind{9057};
inline constexpr platform::StringId kReciprocalKind{9058};
// The trend kinds 9066 to 9069 come right after kTrendLine at 9065 and end right before kDiffLine
// at 9070, so there is no room for a fifth kind in this run.
inline constexpr platform::StringId kLinearTrend{9066};
inline constexpr platform::StringId kQuadraticTrend{9067};
inline constexpr platform::StringId kExponentialTrend{9068};
inline constexpr platform::StringId kSCurveTrend{9069};
inline constexpr platform::StringId kFirstSmootherLine{9072};
inline constexpr platform::StringId kSecondSmootherLine{9073};
// The smoothing models are 9104, 9105, 9106 and 9108; 9107 in the middle is kAndBeta, a piece of
// text. Stepping through the models by adding 1 would print that piece as a model name.
inline constexpr platform::StringId kSimpleSmoothingModel{9104};
inline constexpr platform::StringId kBrownLinearSmoothingModel{9105};
inline constexpr platform::StringId kHoltLinearSmoothingModel{9106};
inline constexpr platform::StringId kBrownQuadraticSmoothingModel{9108};
inline constexpr platform::StringId kBoxCoxKind{9060};
inline constexpr platform::StringId kAddend{9061};
inline constexpr platform::StringId kSeasonalLine{9062};
inline constexpr platform::StringId kModelSelected{9089};
inline constexpr platform::StringId kForecastsGenerated{9090};
inline constexpr platform::StringId kWithheldLine{9091};
// Three strings, after which the labels of the statistics follow from 9119 to 9123, and
// kTrendHeading comes next at 9124.
inline constexpr platform::StringId kAccuracyHeading{9116}; // and 9117, 9118
inline constexpr platform::StringId kTrendHeading{9124};
inline constexpr platform::StringId kParameterHeading{9125};
inline constexpr platform::StringId kParameterRule{9126};
inline constexpr platform::StringId kArimaHeading{9130};
inline constexpr platform::StringId kMeanLabel{9135};
inline constexpr platform::StringId kBackforecastingLine{9136};
inline constexpr platform::StringId kYes{9137};
inline constexpr platform::StringId kNo{9138};
inline constexpr platform::StringId kVarianceLine{9139};
inline constexpr platform::StringId kDegreesOfFreedom{9140};
inline constexpr platform::StringId kDeviationLine{9141};
inline constexpr platform::StringId kIterationsLine{9142};
inline constexpr platform::StringId kObservations{9034};
inline constexpr platform::StringId kStartIndex{9036};
inline constexpr platform::StringId kSamplingInterval{9037};
inline constexpr platform::StringId kSeasonality{9044};
inline constexpr platform::StringId kModelLine{9209};
// The residual tables' header block.
inline constexpr platform::StringId kResidualDataLine{9180};
inline constexpr platform::StringId kResidualModelLine{9181};
// The forecast table.
inline constexpr platform::StringId kEstimatedKey{9205};
inline constexpr platform::StringId kTableTitle{9211};
inline constexpr platform::StringId kExcludedKey{9212};
inline constexpr platform::StringId kWithheldKey{9213};
// In the table headings marked this way the rule under the heading is at base + 1, so heading and
// rule have to be renumbered together.
inline constexpr platform::StringId kForecastingTableHeading{9214}; // and its rule 9215
inline constexpr platform::StringId kForecastHeading{9216}; // and its rule 9217
// The model comparison.
inline constexpr platform::StringId kComparisonTitle{9218}; // and 9219
inline constexpr platform::StringId kModelsHeading{9220}; // and 9221
inline constexpr platform::StringId kInvalidModel{9222};
inline constexpr platform::StringId kEstimationHeading{9223};
inline constexpr platform::StringId kStatisticsHeading{9224}; // and its rule 9225
inline constexpr platform::StringId kTestsHeading{9226}; // and its rule 9227
inline constexpr platform::StringId kPassed{9228};
inline constexpr platform::StringId kValidationHeading{9229};
// First of an inclusive range that ends at kKeyLast: 9230 to 9240 makes eleven strings, so a loop
// has to include the last id. The next number, 9241, is kResidualAxisTitle.
inline constexpr platform::StringId kKeyFirst{9230};
inline constexpr platform::StringId kKeyLast{9240};

// Model.
inline constexpr platform::StringId kEstimationHelp{9185};
inline constexpr int kModelHelp = 9159;
inline constexpr int kBackforecastingBox = 107;
// The criteria and the iterations use 141 to 143, and so do kPowerField, kBoxCoxPowerField and
// kAddendField below. The two sets can only be told apart by the dialog they sit in.
inline constexpr int kCriterion1Field = 141;
inline constexpr int kCriterion2Field = 142;
inline constexpr int kIterationsField = 143;
inline constexpr int kPowerField = 141;
inline constexpr int kBoxCoxPowerField = 142;
inline constexpr int kAddendField = 143;
inline constexpr int kRateField = 144;
inline constexpr int kAlphaField = 145;
inline constexpr int kBetaField = 146;
inline constexpr int kGammaField = 147;
inline constexpr int kOrderField = 148;
inline constexpr int kArField = 149;
inline constexpr int kSarField = 150;
// The numbers run on from 141 for the power to 150 for the seasonal autoregressive order, then
// jump to 253 here and 313 for the next field. A loop over consecutive ids would miss both moving
// average orders.
inline constexpr int kMaField = 253;
inline constexpr int kSmaField = 313;
// Same value as kBackforecastingBox. Two case labels with the same number in one switch do not
// compile, so each dialog needs its own switch or comparison.
inline constexpr int kOptimizeBox = 107;
inline constexpr int kConstantBox = 108;
inline constexpr int kDifferencingField = 378;
inline constexpr int kSeasonalDifferencingField = 379;
inline constexpr int kEstimationButton = 544;
inline constexpr int kRegressionButton = 545;
inline constexpr int kParametersGroup = 374;
inline constexpr int kSeasonalGroup = 306;
inline constexpr int kDifferencingGroup = 307;
inline constexpr int kWintersButton = 542;
// Has the type StringId although it names a help context, and equals kAdjustedDataLegend, also
// 9190. The type does not tell them apart, so pass this one only where a help context is wanted.
inline constexpr platform::StringId kRegressionHelp{9190};
inline constexpr int kRegressorField = 116;
inline constexpr int kRegressorArrow = 119;
inline constexpr platform::StringId kTooManyRegressors{9022};
inline constexpr platform::StringId kAlphaRange{9019};
inline constexpr platform::StringId kBetaRange{9020};
inline constexpr platform::StringId kGammaRange{9021};
inline constexpr platform::StringId kNotZero{9008};

// Series.
inline constexpr platform::StringId kAdjustedAllEqual{9006};

// Smoothing.
inline constexpr platform::StringId kTradingDays{6506};
inline constexpr platform::StringId kInflation{6507};
inline constexpr platform::StringId kInflationEnd{6508};
inline constexpr platform::StringId kInflationMiddle{6509};
inline constexpr platform::StringId kDifferences{6521};
inline constexpr platform::StringId kSeasonalDifferences{6522};
// Kind 1 is this very string, so kind k is at 6600 + k: kind 4 gives 6604 and kind 10 gives 6610.
// Using 6601 + k would be one too far and would turn kind 10 into kSmoothingSummaryIntro at 6611.
inline constexpr platform::StringId kSmootherTexts{6601}; // kinds 1 to 10
inline constexpr platform::StringId kSmoothingSummaryIntro{6611}; // then 6612
inline constexpr platform::StringId kSmoothingAdjustedIntro{6613};
inline constexpr platform::StringId kOneSmoother{6614};
inline constexpr platform::StringId kTwoSmoothers{6615};
inline constexpr platform::StringId kAdvice{6616}; // then 6617
inline constexpr platform::StringId kSmoothingTableIntro{6618}; // then 6619
inline constexpr platform::StringId kLengthAdvice{6620};
inline constexpr platform::StringId kConstantAdvice{6621};
inline constexpr platform::StringId kBothAdvice{6622};
inline constexpr platform::StringId kLongerSmoother{6623};
inline constexpr platform::StringId kSmallerSmoother{6624};
inline constexpr platform::StringId kSmoothingPlotIntro{6625}; // then 6626, 6627, 6628
inline constexpr platform::StringId kRoughIntro{6629}; // then 6630, 6631

// Time.
inline constexpr platform::StringId kSummaryTitle{9032};
inline constexpr platform::StringId kEstimatedValues{9035};
inline constexpr platform::StringId kTimeForecastHeading{9045};
inline constexpr platform::StringId kAdjustmentsHeading{9047};
inline constexpr platform::StringId kTrendLine{9065};
inline constexpr platform::StringId kDiffLine{9070};
inline constexpr platform::StringId kSeasonalDiffLine{9071};
// Lies just before kFirstSmootherText, which makes it the entry for type 0 when the text is taken
// as 9074 + type.
inline constexpr platform::StringId kSmootherNone{9074};
// Type t is at 9074 + t: type 2 gives 9076 and type 10 gives 9084. The next string, 9085, is
// kDecompositionHeading, so an eleventh type does not fit.
inline constexpr platform::StringId kFirstSmootherText{9075}; // type 1; types 2 to 10 follow one string each
inline constexpr platform::StringId kDecompositionHeading{9085};
inline constexpr platform::StringId kMethodMultiplicative{9087};
inline constexpr platform::StringId kMethodAdditive{9088};
inline constexpr platform::StringId kSmoothHeading{9269}; // then the adjusted column's and the smooth and rough's
// The most lags the correlations are computed for, whatever the panes ask.
inline constexpr int kMostLags = 120;
inline constexpr int kMathButtons = 234;
inline constexpr int kSeasonalButtons = 498;
inline constexpr int kTimeSeasonalGroup = 307;
inline constexpr int kSeasonalOrderLabel = 306;
inline constexpr int kTrendButtons = 176;
inline constexpr int kTimingButtons = 501;
inline constexpr int kDiffOrderField = 142;
inline constexpr int kSeasonalOrderField = 143;
inline constexpr int kInflationField = 144;
// The prefix matters, since kBoxCoxPowerField is 142 and kAddendField 143 in the model section but
// 145 and 146 here. Picking the name without the prefix compiles and reads another control.
inline constexpr int kTimeBoxCoxPowerField = 145;
inline constexpr int kTimeAddendField = 146;
// Length and constant alternate for the two smoothers: 141 and 142 for the first, 143 and 144 for
// the second. Smoother n, counted from 0, has its length at 141 + 2n and its constant at 142 + 2n.
inline constexpr int kFirstLengthField = 141;
inline constexpr int kFirstConstantField = 142;
inline constexpr int kSecondLengthField = 143;
inline constexpr int kSecondConstantField = 144;
inline constexpr platform::StringId kFirstOdd{9028};
inline constexpr platform::StringId kSecondOdd{9029};
inline constexpr int kAdjustmentHelp = 9022;
inline constexpr int kSmoothingOptionsHelp = 9089;
inline constexpr int kHorizontalHelp = 9053;
inline constexpr int kBoxPierceHelp = 9050;
inline constexpr int kCrossHelp = 9051;
inline constexpr int kLimitsHelp = 9192;
inline constexpr int kResidualFormHelp = 9193;
inline constexpr int kAnnualHelp = 9126;
// These three help contexts are typed StringId and share their numbers with the labels kMpeLabel,
// kMapeLabel and kMeLabel, 9121 to 9123. Equality between two such ids therefore says nothing
// about which resource is meant.
inline constexpr platform::StringId kDecompAdjustmentHelp{9121};
inline constexpr platform::StringId kDecompHelp{9122};
inline constexpr platform::StringId kSubseriesHelp{9123};
inline constexpr int kChoiceButtons = 176;
inline constexpr int kChoiceBox = 107;
inline constexpr int kLagsField = 141;
inline constexpr int kConfidenceField = 142;
inline constexpr int kTaperField = 141;
inline constexpr int kBaselineField = 141;
inline constexpr int kRemoveMeanBox = 107;
inline constexpr int kPointsBox = 107;
inline constexpr int kLinesBox = 108;
// One higher than in the pair above: 108 is the lines box there but the points box here, and the
// lines box moves to 109. Reading a periodogram dialog with the general names would take points
// for lines.
inline constexpr int kPeriodogramPointsBox = 108;
inline constexpr int kPeriodogramLinesBox = 109;
inline constexpr platform::StringId kPeriodogramHelp{9058};
inline constexpr platform::StringId kVerticalHelp{9056};
// The panes' options dialogs' captions by variant (descriptive_panes.rc).
inline constexpr platform::StringId kPartialAutocorrelationCaption{9010};
inline constexpr platform::StringId kResidualAutocorrelationCaption{9011};
inline constexpr platform::StringId kResidualPartialAutocorrelationCaption{9012};
inline constexpr platform::StringId kResidualTimeSequenceCaption{9018};
inline constexpr platform::StringId kIntegratedPeriodogramCaption{9023};
// The captions of the integrated periodogram do not keep a fixed order: the residual table is 9024
// and the plain table 9025, while the plain graph is 9023 and the residual graph 9027. Choose them
// by name and not by adding an offset for residuals.
inline constexpr platform::StringId kResidualIntegratedPeriodogramTableCaption{9024};
inline constexpr platform::StringId kIntegratedPeriodogramTableCaption{9025};
inline constexpr platform::StringId kResidualPeriodogramCaption{9026};
inline constexpr platform::StringId kResidualIntegratedPeriodogramCaption{9027};
inline constexpr int kLimitsField = 141;
inline constexpr int kFirstFormButton = 176;
inline constexpr int kCrossColumnList = 114;
// The sort box, transform and delete controls have the same numbers as kSortBox, kTransformButton
// and kDeleteButton, and the column list is 114 in both places. Code shared by the two dialogs
// depends on these values staying equal.
inline constexpr int kCrossSortBox = 115;
inline constexpr int kCrossField = 116;
inline constexpr int kCrossTransform = 118;
inline constexpr int kCrossArrow = 119;
inline constexpr int kCrossDelete = 298;

// Dialog templates and help contexts of the module's own dialogs.
inline constexpr platform::DialogId kInputDialog{495};
// DialogId is a type of its own, so a template number cannot be handed over as a string id by
// mistake. That matters for numbers such as these, which lie in the same range as control ids like
// kSeasonalButtons, 498.
inline constexpr platform::DialogId kForecastingDialog{519};
inline constexpr platform::DialogId kAdjustmentTemplate{496};
inline constexpr platform::DialogId kSmoothingTemplate{514};
inline constexpr platform::DialogId kDecompAdjustmentTemplate{518};
inline constexpr platform::DialogId kDecompTemplate{517};
inline constexpr platform::DialogId kSubseriesTemplate{569};
inline constexpr platform::DialogId kAnnualTemplate{576};
inline constexpr platform::DialogId kAutocorrelationTemplate{463};
inline constexpr platform::DialogId kPeriodogramTableTemplate{494};
inline constexpr platform::DialogId kPeriodogramTemplate{516};
inline constexpr platform::DialogId kHorizontalTemplate{515};
inline constexpr platform::DialogId kVerticalTemplate{493};
inline constexpr platform::DialogId kBoxPierceTemplate{492};
inline constexpr platform::DialogId kCrossTemplate{513};
inline constexpr platform::DialogId kLimitsTemplate{521};
inline constexpr platform::DialogId kResidualFormTemplate{522};
inline constexpr platform::DialogId kEstimationTemplate{533};
inline constexpr platform::DialogId kModelTemplate{497};
inline constexpr platform::DialogId kRegressionTemplate{532};

// The Analysis Summary's words: sampling units and seasonal adjustment methods.
inline constexpr platform::StringId kYearsUnit{9038};
inline constexpr platform::StringId kMonthsUnit{9039};
inline constexpr platform::StringId kDaysUnit{9040};
inline constexpr platform::StringId kHoursUnit{9041};
inline constexpr platform::StringId kMinutesUnit{9042};
inline constexpr platform::StringId kSecondsUnit{9043};
inline constexpr platform::StringId kMultiplicativeMethod{9063};
inline constexpr platform::StringId kAdditiveMethod{9064};

// Entries of the module's id tables: strings, help contexts and its dialogs' own controls.
inline constexpr int kDescriptiveInputHelp = 9001;
inline constexpr int kSmoothingInputHelp = 9082;
inline constexpr int kDecompositionInputHelp = 9109;
inline constexpr int kForecastingInputHelp = 9140;
inline constexpr platform::StringId kSmoothingCaption{9030};
inline constexpr platform::StringId kDecompositionCaption{9031};
inline constexpr platform::StringId kAutocorrelationsGraphTitle{9257};
// For both correlation graphs the residual title is two above the plain one, 9257 to 9259 and 9258
// to 9260. For the periodogram it is only one above, 9264 to 9265, so there is no common residual
// offset.
inline constexpr platform::StringId kResidualAutocorrelationsGraphTitle{9259};
inline constexpr platform::StringId kPartialAutocorrelationsGraphTitle{9258};
inline constexpr platform::StringId kResidualPartialAutocorrelationsGraphTitle{9260};
inline constexpr platform::StringId kPeriodogramGraphTitle{9264};
// Forms the legend pair 9190 and 9191 between kTrendTitle at 9189 and kTrendLegend at 9192, so the
// decomposition's trend strings leave no free number there.
inline constexpr platform::StringId kAdjustedDataLegend{9190};
inline constexpr platform::StringId kDataLegend{9191};
inline constexpr platform::StringId kResidualPeriodogramGraphTitle{9265};
inline constexpr int kDescriptiveSaveResultsHelp = 9060;
inline constexpr int kSmoothingSaveResultsHelp = 9102;
inline constexpr int kDecompositionSaveResultsHelp = 9127;
inline constexpr int kForecastingSaveResultsHelp = 9197;
inline constexpr platform::StringId kMseLabel{9119};
inline constexpr platform::StringId kMaeLabel{9120};
// Declared before the mean error and mean percentage error, yet numbered between them: MPE is
// 9121, MAPE 9122, ME 9123. Code that walks the labels by number gets that order.
inline constexpr platform::StringId kMapeLabel{9122};
inline constexpr platform::StringId kMeLabel{9123};
inline constexpr platform::StringId kMpeLabel{9121};
// The coefficient labels fill 9127 to 9129 between kParameterRule and kArimaHeading in the order
// constant, slope, quadratic, so the power of time can serve as the offset: 0, 1 or 2.
inline constexpr platform::StringId kConstantLabel{9127};
inline constexpr platform::StringId kSlopeLabel{9128};
inline constexpr platform::StringId kQuadraticLabel{9129};
// By number the order is AR 9131, MA 9132, SAR 9133, SMA 9134, with kMeanLabel next at 9135. The
// order fields of the model dialog are declared as AR, SAR, MA, SMA, so the two lists cannot be
// matched by position.
inline constexpr platform::StringId kArLabel{9131};
inline constexpr platform::StringId kMaLabel{9132};
inline constexpr platform::StringId kSarLabel{9133};
inline constexpr platform::StringId kSmaLabel{9134};
inline constexpr platform::StringId kYearsWord{9038};
inline constexpr platform::StringId kMonthsWord{9039};
inline constexpr platform::StringId kDaysWord{9040};
inline constexpr platform::StringId kHoursWord{9041};
inline constexpr platform::StringId kMinutesWord{9042};
inline constexpr platform::StringId kSecondsWord{9043};
inline constexpr int kAutocorrelationHelp = 9043;
inline constexpr int kPartialAutocorrelationHelp = 9046;
inline constexpr int kPeriodogramTableHelp = 9047;
inline constexpr int kIntegratedPeriodogramTableHelp = 9059;

}  // namespace resource_ids::rasken
