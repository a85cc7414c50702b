#pragma once

// One-Variable Analysis' part of the analysis record: its procedure code and menu command, the
// words of option block 1, the doubles of block 2, the results area and the pane results the
// panes leave. Read by the analysis, the Commentator, the Casebook and the tests.

#include <array>

namespace records::onevariable {

inline constexpr int kProcCode = 1616;
inline constexpr int kMenuCommand = 32788;
inline constexpr int kTextItems = 7;
inline constexpr int kGraphItems = 7;

// The analyses that show One-Variable Analysis' panes with the same option words: the
// one-column plots, the one-column scatterplot and Paired-Sample Comparison.
inline constexpr int kBoxPlotCode = 1680;
inline constexpr int kBoxPlotCommand = 32782;
inline constexpr int kHistogramCode = 1696;
inline constexpr int kHistogramCommand = 32830;
inline constexpr int kNormalPlotCode = 1712;
inline constexpr int kNormalPlotCommand = 32783;
inline constexpr int kOneColScatterCode = 1664;
inline constexpr int kOneColScatterCommand = 32777;
inline constexpr int kPairedCode = 2682;
inline constexpr int kPairedCommand = 32935;

// Words of option block 1. Words 0 to 18 choose the summary statistics 1 to 19.
enum Word : int {
    kWordFirstStatistic = 0,
    kWordClassCount = 19,  // 0: the next frequency table or histogram chooses its classes
    kWordAlternative = 20, // 0 not equal, 1 less than, 2 greater than
    kWordBoxDirection = 22,
    kWordBoxNotch = 23,
    kWordBoxOutliers = 24,
    kWordBoxMean = 25,
    kWordHistogramForm = 26,
    kWordHistogramRelative = 27,
    kWordHistogramCumulative = 28,
    kWordNormalPlotDirection = 29,
    kWordNormalPlotLine = 30,
    kWordDensityMethod = 31,
    kWordDensityResolution = 32,
    kWordDensityWidth = 33,
    kWordFlagOutside = 34, // stem-and-leaf display
    kWordHoldClasses = 35,
};

// Doubles of option block 2 (value i in words 2i and 2i + 1).
enum Value : int {
    kValueFirstPercentage = 0, // ten percentages; 0 is no entry
    kValueLowerLimit = 10,
    kValueUpperLimit = 11,
    kValueConfidence = 12, // percent
    kValueNullValue = 13,  // of the mean and the median
    kValueAlpha = 14,      // a fraction
};
inline constexpr int kPercentageCount = 10;

// The results area: the twenty summary statistics, then the percentiles of the nonzero
// percentages packed from the start; -32768.0 where not computed.
struct Results {
    std::array<double, 20> statistics;
    std::array<double, kPercentageCount> percentiles;
};

// Result words (the record's pane results) and test results (its pane result doubles).
enum ResultWord : int {
    kResultStemLines = 0,
    kResultStemOutside = 1,
    kResultBoxOutside = 2,
    kResultBoxFarOutside = 3,
    kResultHistogramOutside = 4,
};
enum TestResult : int {
    kTestStandardizedSkewness = 0,
    kTestStandardizedKurtosis = 1,
    kTestMeanLower = 2,
    kTestMeanUpper = 3,
    kTestSigmaLower = 4,
    kTestSigmaUpper = 5,
    kTestTTestP = 6,
    kTestSignTestP = 7,
    kTestSignedRankP = 8,
};

} // namespace records::onevariable
