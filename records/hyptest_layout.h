#pragma once

// The one- and two-sample hypothesis tests' part of the analysis record and their names: codes
// and commands, items, the words of option block 1 and the doubles of block 2 (their places are
// part of the Casebook file), the results area the Commentator reads, and the ids of their
// dialogs and strings in the module's resources. The two procedures share the places of the
// first sample; the second sample lies ten places further on.

#include <cstdint>

#include "records/module_analysis.h"

namespace records::hyptest {

inline constexpr int kOneSampleCode = 2586;
inline constexpr int kOneSampleCommand = 32926;
inline constexpr int kTwoSampleCode = 2602;
inline constexpr int kTwoSampleCommand = 32928;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kOneSampleTextItemNames[] = {"Analysis Summary"};
inline constexpr std::string_view kOneSampleGraphItemNames[] = {"Power Curve"};
inline constexpr ModuleAnalysis kOneSampleAnalysis{
    .code = kOneSampleCode,
    .command = kOneSampleCommand,
    .title = "Hypothesis Tests",
    .menu = {"compare/&Hypothesis Tests", "&One Sample...", 2},
    .module = &kBasic2Module,
    .entries = {.prefix = "Hyptest1", .variant = 0},
    .launch = {.beginArguments = 2},
    .textItems = kOneSampleTextItemNames,
    .graphItems = kOneSampleGraphItemNames,
    .help = {.tabularOptions = 13038, .graphicalOptions = 13041},
    .titleForm = TitleForm::NameOnly,
};
inline constexpr std::string_view kTwoSampleTextItemNames[] = {"Analysis Summary"};
inline constexpr std::string_view kTwoSampleGraphItemNames[] = {"Power Curve"};
inline constexpr ModuleAnalysis kTwoSampleAnalysis{
    .code = kTwoSampleCode,
    .command = kTwoSampleCommand,
    .title = "Hypothesis Tests",
    .menu = {"compare/&Hypothesis Tests", "&Two Samples...", 3},
    .module = &kBasic2Module,
    .entries = {.prefix = "Hyptest2", .variant = 0},
    .launch = {.beginArguments = 2},
    .textItems = kTwoSampleTextItemNames,
    .graphItems = kTwoSampleGraphItemNames,
    .help = {.tabularOptions = 13062, .graphicalOptions = 13065},
    .titleForm = TitleForm::NameOnly,
};
inline constexpr int kTextItems = kOneSampleAnalysis.textItemCount();
inline constexpr int kGraphItems = kOneSampleAnalysis.graphItemCount();
static_assert(kTwoSampleAnalysis.textItemCount() == kTextItems && kTwoSampleAnalysis.graphItemCount() == kGraphItems);
inline constexpr int kSummaryItem = 1;
inline constexpr int kPowerCurveItem = 8;

// Test kinds (option word 0), in the order of the input dialogs' radio buttons.
enum TestKind : int { kMeans = 0, kDeviations = 1, kProportions = 2, kRates = 3 };
inline constexpr int kKindRadios[4] = {176, 177, 178, 181};
// Alternatives (option word 2).
enum Alternative : int { kNotEqual = 0, kLessThan = 1, kGreaterThan = 2 };

// Option words of block 1.
enum HyptestOption : int {
    kOptTestKind = 0,
    kOptSampleSize = 1, // of sample 1
    kOptAlternative = 2,
    kOptEqualVariances = 3, // the two-sample means test pools the deviations
    kOptSecondSampleSize = 11,
    kOptLastOption = 11,
};

// Option doubles of block 2; the second sample's mean, deviation, proportion and rate lie
// kSecondSample places after the first's.
enum HyptestValue : int {
    kValueNull = 0,
    kValueMean = 1,
    kValueSigma = 2,
    kValueProportion = 3,
    kValueRate = 4,
    kValueAlpha = 5,
    kValuePlotParameter = 6, // the power curve's deviation, pooled proportion or pooled rate
    kValuePlotSigma2 = 7,    // the two-sample unequal-deviations curve's second deviation
};
inline constexpr int kSecondSample = 10;

// The results the panes write on every build and the Commentator reads.
struct Results {
    double statistic;     // t, or z of proportions and rates
    double secondStatistic; // chi-square of one deviation, F of two
    double pValue;
    double lowerBound;
    double upperBound;
    double df;            // of the t statistic, kept fractional
    std::int32_t approximationWarning; // the two-sample large-sample note was printed
    std::int32_t tooSmall;             // no test: a sample of one observation
};

// Dialog templates, their controls and help contexts.
inline constexpr int kOneSampleInputDialog = 684;
inline constexpr int kOneSampleOptionsDialog = 685;
inline constexpr int kPowerCurveDialog = 686;
inline constexpr int kTwoSampleInputDialog = 687;
inline constexpr int kTwoSampleOptionsDialog = 688;
inline constexpr int kPlotSigmasDialog = 699;
inline constexpr int kOneSampleInputHelp = 13037;
inline constexpr int kOneSampleOptionsHelp = 13040;
inline constexpr int kPowerCurveHelp = 13043;
inline constexpr int kTwoSamplePowerCurveHelp = 13067;
inline constexpr int kTwoSampleInputHelp = 13061;
inline constexpr int kTwoSampleOptionsHelp = 13064;
inline constexpr int kNullField = 141;
inline constexpr int kNullCaption = 546;
inline constexpr int kAlphaField = 141;
inline constexpr int kEqualVariancesBox = 107;
inline constexpr int kAlternativeRadio = 176;
inline constexpr int kValueCaption = 306;

// Strings of the module's resources.
inline constexpr int kTitleString = 9808;
inline constexpr int kTooSmallString = 9840;
inline constexpr int kNullCaptions = 9760; // + test kind
inline constexpr int kProportionCaption = 9764;
inline constexpr int kRateCaption = 9765;
inline constexpr int kNonPositiveRatio = 1199;
inline constexpr int kNoOptions = 1100;

} // namespace records::hyptest
