#pragma once

// The control charts' part of the analysis record: the fourteen chart kinds with their codes
// and menu commands, the option words and doubles, the results area, the vectors of the
// column table and the input entries of the variable table. Read by the quality module and
// its tests.

#include <array>
#include <cstdint>

#include "records/module_analyses_layout.h"

namespace records::controlchart {

inline constexpr int kKindCount = 14;

// Chart kinds: the number the program hands to the entries and the record keeps.
enum ChartKind : int {
    kXbarR = 0,
    kXbarS = 1,
    kXbarS2 = 2,
    kIndividuals = 3,
    kP = 4,
    kNp = 5,
    kU = 6,
    kC = 7,
    kMaIndividuals = 8,
    kEwmaIndividuals = 9,
    kCusumIndividuals = 10,
    kMovingAverage = 11,
    kEwma = 12,
    kCusum = 13,
};

// The procedure codes (also the string ids of the window titles) and menu commands, by kind,
// under the names the program's tables use.
inline constexpr int kXbarRCode = module_analyses::kXbarRChartCode;
inline constexpr int kXbarRCommand = module_analyses::kXbarRChartCommand;
inline constexpr int kXbarSCode = module_analyses::kXbarSChartCode;
inline constexpr int kXbarSCommand = module_analyses::kXbarSChartCommand;
inline constexpr int kXbarS2Code = module_analyses::kXbarS2ChartCode;
inline constexpr int kXbarS2Command = module_analyses::kXbarS2ChartCommand;
inline constexpr int kIndividualsCode = module_analyses::kIndividualsChartCode;
inline constexpr int kIndividualsCommand = module_analyses::kIndividualsChartCommand;
inline constexpr int kPCode = module_analyses::kPChartCode;
inline constexpr int kPCommand = module_analyses::kPChartCommand;
inline constexpr int kNpCode = module_analyses::kNpChartCode;
inline constexpr int kNpCommand = module_analyses::kNpChartCommand;
inline constexpr int kUCode = module_analyses::kUChartCode;
inline constexpr int kUCommand = module_analyses::kUChartCommand;
inline constexpr int kCCode = module_analyses::kCChartCode;
inline constexpr int kCCommand = module_analyses::kCChartCommand;
inline constexpr int kMaIndividualsCode = module_analyses::kMovingAverageIndividualsCode;
inline constexpr int kMaIndividualsCommand = module_analyses::kMovingAverageIndividualsCommand;
inline constexpr int kEwmaIndividualsCode = module_analyses::kEwmaIndividualsCode;
inline constexpr int kEwmaIndividualsCommand = module_analyses::kEwmaIndividualsCommand;
inline constexpr int kCusumIndividualsCode = module_analyses::kCusumIndividualsCode;
inline constexpr int kCusumIndividualsCommand = module_analyses::kCusumIndividualsCommand;
inline constexpr int kMovingAverageCode = module_analyses::kMovingAverageChartCode;
inline constexpr int kMovingAverageCommand = module_analyses::kMovingAverageChartCommand;
inline constexpr int kEwmaCode = module_analyses::kEwmaChartCode;
inline constexpr int kEwmaCommand = module_analyses::kEwmaChartCommand;
inline constexpr int kCusumCode = module_analyses::kCusumChartCode;
inline constexpr int kCusumCommand = module_analyses::kCusumChartCommand;

struct KindRow {
    int code;       // procedure code, also the string id of the window title
    int command;    // menu command
    int heading;    // string id of the Analysis Summary heading
    int textItems;
    int graphItems;
    int optionsText;  // bit t - 1: text item t has options
    int optionsGraph; // bit g - 1: graph item 7 + g has options
    int saveHelp;     // help context of its Save Results Options
};

// By kind.
inline constexpr std::array<KindRow, kKindCount> kKinds{{
    {kXbarRCode, kXbarRCommand, 4401, 4, 4, 15, 7, 7632},
    {kXbarSCode, kXbarSCommand, 4402, 4, 4, 15, 7, 7689},
    {kXbarS2Code, kXbarS2Command, 4403, 4, 4, 15, 7, 7674},
    {kIndividualsCode, kIndividualsCommand, 4404, 4, 3, 15, 3, 7700},
    {kPCode, kPCommand, 4405, 3, 2, 7, 1, 8014},
    {kNpCode, kNpCommand, 4406, 3, 2, 7, 1, 8031},
    {kUCode, kUCommand, 4407, 3, 2, 7, 1, 8047},
    {kCCode, kCCommand, 4408, 3, 2, 7, 1, 8063},
    {kMaIndividualsCode, kMaIndividualsCommand, 4409, 3, 3, 7, 3, 8131},
    {kEwmaIndividualsCode, kEwmaIndividualsCommand, 4410, 3, 3, 7, 3, 8141},
    {kCusumIndividualsCode, kCusumIndividualsCommand, 4411, 2, 2, 3, 3, 8151},
    {kMovingAverageCode, kMovingAverageCommand, 4412, 3, 4, 7, 7, 8083},
    {kEwmaCode, kEwmaCommand, 4413, 3, 4, 7, 7, 8100},
    {kCusumCode, kCusumCommand, 4414, 2, 2, 3, 3, 8118},
}};

constexpr bool isSubgroupKind(int kind)
{
    return kind == kXbarR || kind == kXbarS || kind == kXbarS2 || kind >= kMovingAverage;
}
constexpr bool isRangeKind(int kind)
{
    return kind == kXbarR || kind >= kMovingAverage;
}
constexpr bool isIndividualsKind(int kind)
{
    return kind == kIndividuals || (kind >= kMaIndividuals && kind <= kCusumIndividuals);
}
constexpr bool isAttributeKind(int kind)
{
    return kind >= kP && kind <= kC;
}
constexpr bool isMovingAverageKind(int kind)
{
    return kind == kMaIndividuals || kind == kMovingAverage;
}
constexpr bool isEwmaKind(int kind)
{
    return kind == kEwmaIndividuals || kind == kEwma;
}
constexpr bool isCusumKind(int kind)
{
    return kind == kCusumIndividuals || kind == kCusum;
}
// Kinds whose counts are of observations, not of subgroups.
constexpr bool countsObservations(int kind)
{
    return isIndividualsKind(kind) || kind == kC;
}

// Input dialogs (templates of the module's resources).
inline constexpr int kSubgroupDialog = 406;
inline constexpr int kIndividualsDialog = 410;
inline constexpr int kAttributeDialog = 445;
inline constexpr int kCountsDialog = 447;

// Variable table entries: the input columns.
enum VariableEntryIndex : int {
    kEntryObservations = 0,
    kEntryStatistic = 1,  // means, proportions, np values, defects per unit or counts
    kEntryDispersion = 2, // ranges, standard deviations or variances
    kEntrySizes = 3,      // subgroup numbers or sizes
    kEntryLabels = 4,
};
inline constexpr int kVariableEntries = 5;

// Option words (block 1).
enum Word : int {
    kWordInputForm = 0, // 0 observations, 1 subgroup statistics
    kWordControlToStandard = 1,
    kWordNormalize = 2,
    kWordUseAverageSize = 3,
    kWordSpecifyLimits = 4, // under control to standard: 0 parameters, 1 the limits themselves
    kWordReserved5 = 5,
    kWordReserved6 = 6,
    kWordExcludeSubgroup = 7,
    kWordIncludeSubgroup = 8,
    kWordReportChoice = 9,
    kWordRunsRuleOn = 10,     // 10 to 15: rules A to F
    kWordRunsRuleParams = 16, // 16 to 23
    kWordCapabilityOn = 24,   // 24 to 30
    kWordOuterWarning1 = 31,
    kWordInnerWarning1 = 32,
    kWordMaLine1 = 33,
    kWordMaOrder1 = 34,
    kWordEwmaLine1 = 35,
    kWordTolPoints = 36,
    kWordTolNominal = 37,
    kWordConstantSize = 38,
    kWordOuterWarning2 = 41,
    kWordInnerWarning2 = 42,
    kWordMaLine2 = 43,
    kWordMaOrder2 = 44,
    kWordEwmaLine2 = 45,
    kWordChartKind = 46,
    kWordRotateLabels1 = 47,
    kWordVmaskPlacement = 48,
    kWordPlotOriginal = 49,
    kWordTolRotate = 50,
    kWordVmaskPosition = 51,
    kWordRotateLabels2 = 52,
    kLastWord = 52,
};
inline constexpr int kRunsRules = 6;
inline constexpr int kRunsRuleParamCount = 8;
inline constexpr int kCapabilityIndices = 7;

// Option doubles (block 2).
enum Value : int {
    kValueUpperSigma1 = 0,
    kValueLowerSigma1 = 1,
    kValueUpperSigma2 = 2,
    kValueLowerSigma2 = 3,
    kValueStdMean = 4,
    kValueStdSigma = 5,
    kValueGivenUcl1 = 6,
    kValueGivenCl1 = 7,
    kValueGivenLcl1 = 8,
    kValueGivenUcl2 = 9,
    kValueGivenCl2 = 10,
    kValueGivenLcl2 = 11,
    kValueRunsSigmaC = 12, // 12 to 15: rules C to F
    kValueUsl = 16,
    kValueNominal = 17,
    kValueLsl = 18,
    kValueOuterSigma1 = 19,
    kValueInnerSigma1 = 20,
    kValueLambda1 = 21,
    kValueGivenOuterUpper1 = 22, // 22 to 25
    kValueOuterSigma2 = 29,
    kValueInnerSigma2 = 30,
    kValueLambda2 = 31,
    kValueGivenOuterUpper2 = 32, // 32 to 35
    kValueCusumAlpha = 37,
    kValueCusumBeta = 38,
    kValueCusumShift = 39,
};

// Column table entries: one value per subgroup (flags as ints, labels as characters).
enum Vector : int {
    kVecSizes = 0,
    kVecStat1 = 1,
    kVecStat2 = 2,
    kVecUpper1 = 3,
    kVecLower1 = 4,
    kVecUpper2 = 5,
    kVecLower2 = 6,
    kVecBeyond1 = 7,
    kVecBeyond2 = 8,
    kVecOverlay1 = 10, // the unsmoothed statistic of the smoothed and cumulated kinds
    kVecEwma1 = 11,
    kVecMa2 = 12,
    kVecEwma2 = 13,
    kVecRuns1 = 14,
    kVecRuns2 = 15,
    kVecNumbers = 16,
    kVecLabels = 17,
    kVecRawUpper1 = 23,
    kVecRawLower1 = 24,
    kVecRawUpper2 = 25,
    kVecRawLower2 = 26,
};
inline constexpr int kVectorCount = 27;
inline constexpr int kLabelWidth = 20;

// The limits ChartLimitValue gives.
enum Limit : int { kUcl1 = 0, kCl1 = 1, kLcl1 = 2, kUcl2 = 3, kCl2 = 4, kLcl2 = 5 };

// The results area.
struct Results {
    double subgroupCount;
    double averageSize;
    double ucl1, cl1, lcl1, ucl2, cl2, lcl2;
    double centre;
    double meanDispersion;
    double sigma;
    double cp, cpk, cpkUpper, cpkLower, cr, cpm, k;
    double pooledDf;
    double rawLcl1;
    double cusumMeanDeviation;
    double usedCount;
    double unclamped[6]; // ucl1 to lcl2 as never clamped
    // Left by the Analysis Summary for the Commentator.
    std::int32_t beyondCount1;
    std::int32_t beyondCount2;
    std::int32_t excludedCount;
    std::int32_t mrSignalCount;
};

// Pane results the Runs Tests pane leaves for the Commentator.
enum PaneResult : int {
    kPaneRunsLetters = 0,        // rule letters listed
    kPaneFirstViolation = 1,     // the first subgroup listed, from 1
    kPaneFirstViolationFlags = 2, // its flag word
    // Left by the chart panes: points beyond the limits and excluded, of each chart.
    kPaneChart1Beyond = 3,
    kPaneChart1Excluded = 4,
    kPaneChart2Beyond = 5,
    kPaneChart2Excluded = 6,
    // Left by the tolerance chart: observations beyond the USL or LSL, and included.
    kPaneSpecBeyond = 7,
    kPaneToleranceObservations = 8,
};
// Pane results (doubles) the OC curve leaves: the probe's level and its chance of acceptance.
enum PaneResultDouble : int {
    kPaneOcProbeLevel = 0,
    kPaneOcProbeAcceptance = 1,
};

// Error ids of the computation besides the messages that stand for themselves.
inline constexpr int kErrorOutOfMemory = 2;
inline constexpr int kErrorNegative = 1063;
inline constexpr int kErrorNotIntegers = 1091;
inline constexpr int kErrorSubgroupBelowTwo = 1171;
inline constexpr int kErrorSubgroupAbove25 = 1172;
inline constexpr int kErrorTooFewSubgroups = 1173;
inline constexpr int kErrorAboveOne = 1174;
inline constexpr int kErrorNpAboveSize = 1176;
inline constexpr int kErrorStandardNpTooLarge = 9005;

// The Save Results labels: result name at 4601 + 2i, default column at 4602 + 2i.
inline constexpr int kSaveLabelFirst = 4601;

} // namespace records::controlchart
