#pragma once

// The process capability analysis' part of the analysis record: its code and command, items,
// the words of option block 1 and the doubles of block 2 (both stored in the Casebook file by
// position), the entries of table A, the results area, and its dialogs' templates and
// controls. Read by the quality module and its tests.

#include <array>

#include "records/module_analysis.h"
#include "records/option_limits.h"

namespace records::capability {

inline constexpr int kProcCode = 1962;
inline constexpr int kCommand = 32876;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTextItemNames[] = {"Analysis Summary",        "Capability Indices",
                                                      "Tests for Normality",     "Goodness-of-Fit Tests",
                                                      "Normal Tolerance Limits", "Non-Normal Capability Indices",
                                                      "Distribution-Free Limits"};
inline constexpr std::string_view kGraphItemNames[] = {"Capability Plot", "Probability Plot"};
inline constexpr ModuleAnalysis kAnalysis{
    .code = kProcCode,
    .command = kCommand,
    .title = "Process Capability Analysis",
    .menu = {"quality control", "Process &Capability Analysis...", 2},
    .module = &kQualityModule,
    .entries = {.prefix = "Capable"},
    .launch = {.form = DialogForm::S,
               .strings = "V0; V1; V2; V3; Sel",
               .whileDragging = WhileDragging::HeldInAnalysisWindows},
    .textItems = kTextItemNames,
    .graphItems = kGraphItemNames,
    .help = {.tabularOptions = 7530, .graphicalOptions = 7560},
};
inline constexpr int kTextItems = kAnalysis.textItemCount();
inline constexpr int kGraphItems = kAnalysis.graphItemCount();

enum Item : int {
    kSummaryItem = 1,
    kIndicesItem = 2,
    kNormalityItem = 3,
    kGoodnessItem = 4,
    kToleranceItem = 5,
    kNonNormalItem = 6,
    kFreeLimitsItem = 7,
    kCapabilityPlotItem = 8,
    kProbabilityPlotItem = 9,
};

// Table A: the data and the three limits.
enum Entry : int {
    kEntryData = 0,
    kEntryUpper = 1,
    kEntryNominal = 2,
    kEntryLower = 3,
};
inline constexpr int kVariableEntries = 4;
// Kept by the computation for the panes: the data's values that are not missing, ascending.
inline constexpr int kEntryAscending = 4;

// The input dialog and its fields.
inline constexpr int kInputDialog = 399;
inline constexpr int kInputHelp = 7526;
inline constexpr int kDataField = 116;
inline constexpr int kUpperField = 122;
inline constexpr int kNominalField = 261;
inline constexpr int kLowerField = 265;
inline constexpr int kSelectionField = 117;

// Option words of block 1.
enum Word : int {
    kWordDistribution = 0,
    kWordHasUpper = 1,   // set by the begin
    kWordHasLower = 2,   // set by the begin
    kWordIndexShown = 3, // 3 to 9: Cp, Cpk, Cpk (upper), Cpk (lower), Cr, Cpm, K
    kWordUseSigmaMultiple = 10,
    kWordFreeInput = 11, // 0 the confidence is given, 1 the proportion
    kWordIntervalDepth = 12,
    kWordToleranceSize = 13, // reset to the count by every computation
    kWordHistogramClasses = 19,
    kWordDensityPoints = 21,
    kWordProbPlotVertical = 29,
    kWordProbPlotLine = 30,
    kWordHoldHistogram = 35,
    kWordDisplayIndices = 36,
    kWordAxisResolution = 37,
    kWordParametersGiven = 38,
    kLastWord = 38,
};
// The fitted density curve's points, which no dialog changes: the program writes 50.
inline constexpr OptionLimits kDensityPointLimits{2, 50};
inline constexpr int kIndexCount = 7;

// Doubles of block 2.
enum Value : int {
    kValueSigmaMultiple = 0,
    kValueUpperTarget = 1,
    kValueLowerTarget = 2,
    kValueNominal = 3,
    kValueFreeConfidence = 4,
    kValueFreeProportion = 5,
    kValueToleranceConfidence = 6,
    kValueToleranceProportion = 7,
    kValueHistogramLower = 10,
    kValueHistogramUpper = 11,
    kValueIndicesConfidence = 12,
    kValueParam1 = 13,
    kValueParam2 = 14,
};

// The distributions the analysis fits, numbered as the option word keeps them.
enum Distribution : int {
    kExponential = 0,
    kExtremeValue = 1,
    kLognormal = 2,
    kNormal = 3,
    kWeibull = 4,
};
inline constexpr int kDistributionCount = 5;

// The indices in the order of the results and of the shown flags.
enum Index : int { kCp, kCpk, kCpkUpper, kCpkLower, kCr, kCpm, kK };

// The results area: what the computation leaves for the panes and the Commentator, and what the
// panes leave (the tolerance and distribution-free limits). Every value not computed is the
// missing value.
struct Results {
    double sampleCount;
    std::array<double, 2> fitParams;
    std::array<double, 2> logParams; // lognormal: location and scale of log x
    double sampleMean;
    double sampleSd;
    double observedAbove, observedBelow;   // percent
    double estimatedAbove, estimatedBelow; // percent
    double zUpper, zLower;
    double fittedMean;
    std::array<double, kIndexCount> indices;
    double sampleMedian;
    double sampleSkewness;
    double sampleKurtosis;
    double lastDataMin, lastDataMax;
    double minimum, maximum;
    // Left by the panes.
    double toleranceLower, toleranceUpper, toleranceFactor;
    double freeLower, freeUpper, freeConfidence, freeProportion;
    double normalityClasses, normalityChiSquareP, shapiroWilkP, skewnessTestP, kurtosisTestP;
    double fitChiSquareP, fitKolmogorovP, fitKolmogorovDN;
    double naturalUpper, naturalLower;
};

// The analysis' own error ids (the others are the module's messages).
inline constexpr int kErrCannotFit = 1; // message 1005: the values determine no fit
inline constexpr int kErrNoData = 3;
inline constexpr int kErrNotEnough = 1007;
inline constexpr int kErrTargets = 1170;
inline constexpr int kErrNegative = 1063;
inline constexpr int kErrNotPositive = 1069;
inline constexpr int kErrAllEqual = 1042;
inline constexpr int kErrVariablesGone = 1025;

// The options dialogs.
inline constexpr int kOptionsDialog = 400;
inline constexpr int kOptionsHelp = 7536;
inline constexpr int kIndicesDialog = 403;
inline constexpr int kIndicesHelp = 7543;
inline constexpr int kFreeLimitsDialog = 404;
inline constexpr int kFreeLimitsHelp = 7558;
inline constexpr int kToleranceDialog = 405;
inline constexpr int kToleranceHelp = 7554;
inline constexpr int kCapabilityPlotDialog = 444;
inline constexpr int kCapabilityPlotHelp = 7563;
inline constexpr int kProbabilityPlotDialog = 130;
inline constexpr int kProbabilityPlotHelp = 7565;

} // namespace records::capability
