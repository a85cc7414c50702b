#pragma once

// The first sample-size procedure's part of the analysis record and its names: code and
// command, items, the words of option block 1 and the doubles of block 2 (their places are part
// of the Casebook file), the results area the Commentator reads, and the ids of its dialogs and
// strings in the module's resources. The parameter, the alternative and the figures mean, sigma,
// proportion and rate lie where the hypothesis tests keep theirs.

#include <cstdint>

#include "records/hyptest_layout.h"
#include "records/module_analysis.h"

namespace records::samsize {

inline constexpr int kOneSampleCode = 2618;
inline constexpr int kOneSampleCommand = 32927;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kOneSampleTextItemNames[] = {"Analysis Summary"};
inline constexpr std::string_view kOneSampleGraphItemNames[] = {"Power Curve"};
inline constexpr ModuleAnalysis kOneSampleAnalysis{
    .code = kOneSampleCode,
    .command = kOneSampleCommand,
    .title = "Sample Size Determination",
    .menu = {"compare/&Sample Size Determination", "&One Sample...", 4},
    .module = &kBasic2Module,
    .entries = {.prefix = "Samsize1", .variant = 0},
    .launch = {.beginArguments = 2},
    .textItems = kOneSampleTextItemNames,
    .graphItems = kOneSampleGraphItemNames,
    .help = {.tabularOptions = 13045, .graphicalOptions = 13048},
    .titleForm = TitleForm::NameOnly,
};
inline constexpr int kTextItems = kOneSampleAnalysis.textItemCount();
inline constexpr int kGraphItems = kOneSampleAnalysis.graphItemCount();
inline constexpr int kSummaryItem = 1;
inline constexpr int kPowerCurveItem = 8;

// What is determined (option word 3).
enum Mode : int { kTolerance = 0, kPercent = 1, kPower = 2, kGivenSize = 3 };
inline constexpr int kModeRadios[4] = {181, 182, 234, 235};

// Option words of block 1.
enum SamsizeOption : int {
    kOptParameter = hyptest::kOptTestKind, // 0 mean, 1 sigma, 2 proportion, 3 rate
    kOptGivenSize = 1,
    kOptAlternative = hyptest::kOptAlternative,
    kOptMode = 3,
    kOptSampleSize = 4, // the result; kNoSize when it cannot be determined
    kOptLastOption = 4,
};
inline constexpr int kNoSize = -32768;

// Option doubles of block 2.
enum SamsizeValue : int {
    kValueMean = hyptest::kValueMean,
    kValueSigma = hyptest::kValueSigma,
    kValueProportion = hyptest::kValueProportion,
    kValueRate = hyptest::kValueRate,
    kValueConfidence = 5, // percent
    kValueDifference = 6,
    kValueTolerance = 7,
    kValuePercent = 8,
    kValuePower = 9, // percent
};

// What the results pane writes and the Commentator reads.
struct Results {
    std::int32_t smallSample; // n times the proportion or rate is not above 25
    double margin;            // the margin a given size achieves
};

// Dialog templates, their controls and help contexts.
inline constexpr int kParameterDialog = 700;
inline constexpr int kOptionsDialog = 701;
inline constexpr int kParameterHelp = 13044;
inline constexpr int kOptionsHelp = 13047;
inline constexpr int kConfidenceField = 141;
inline constexpr int kToleranceField = 142;
inline constexpr int kPercentField = 143;
inline constexpr int kPowerField = 144;
inline constexpr int kGivenSizeField = 145;
inline constexpr int kDifferenceField = 146;

// The second sample-size procedure (two samples or k means): its own words and doubles; the
// alternative, criterion (the first's mode), sigma, proportion, rate and the options' doubles
// lie where the first procedure keeps them.
inline constexpr int kTwoSampleCode = 2634;
inline constexpr int kTwoSampleCommand = 32929;
// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTwoSampleTextItemNames[] = {"Analysis Summary"};
inline constexpr std::string_view kTwoSampleGraphItemNames[] = {"Power Curve"};
inline constexpr ModuleAnalysis kTwoSampleAnalysis{
    .code = kTwoSampleCode,
    .command = kTwoSampleCommand,
    .title = "Sample Size Determination",
    .menu = {"compare/&Sample Size Determination", "&Two Samples...", 5},
    .module = &kBasic2Module,
    .entries = {.prefix = "Samsize2", .variant = 0},
    .launch = {.beginArguments = 2},
    .textItems = kTwoSampleTextItemNames,
    .graphItems = kTwoSampleGraphItemNames,
    .help = {.tabularOptions = 13081, .graphicalOptions = 13084},
    .titleForm = TitleForm::NameOnly,
};
static_assert(kTwoSampleAnalysis.textItemCount() == kTextItems && kTwoSampleAnalysis.graphItemCount() == kGraphItems);
enum TwoSampleSizeOption : int {
    kOptComparison = 0, // 0 two means, 1 two deviations, 2 two proportions, 3 two rates, 4 k means
    kOptTotalSize = 4,  // results: the total, then each sample's (each group's for k means)
    kOptFirstSize = 5,
    kOptSecondSize = 6,
    kOptGroups = 7,
    kOptLastTwoSampleOption = 7,
};
enum TwoSampleSizeValue : int {
    kValueAllocation = 0, // percent of the observations in sample 1
    kValueEntered = 1,    // the input dialog's first field, kept as typed
    kValueNull = 10,      // a difference, or the ratio of the deviations
};
inline constexpr int kComparisonDialog = 713;
inline constexpr int kComparisonHelp = 13080;
inline constexpr int kTwoSampleOptionsHelp = 13083;
inline constexpr int kComparisonRadios[5] = {176, 177, 178, 181, 182};

// Strings of the module's resources.
inline constexpr int kTitleString = 9878;
inline constexpr int kUndeterminedString = 9970;

} // namespace records::samsize
