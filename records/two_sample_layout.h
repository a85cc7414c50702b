#pragma once

// Two-Sample Comparison's part of the analysis record: its code and command, the words of
// option block 1, the doubles of block 2, the results area, the result words and test results
// the panes leave. Read by the analysis, the Commentator and the tests.

namespace records::twosample {

inline constexpr int kProcCode = 1872;
inline constexpr int kMenuCommand = 32790;
inline constexpr int kTextItems = 6;
inline constexpr int kGraphItems = 5;

// Table A: the two samples, then the two fields of the input dialog as typed.
enum Entry : int {
    kEntrySample1 = 0,
    kEntrySample2 = 1,
    kEntryFirstField = 2,  // first sample, or the data column
    kEntrySecondField = 3, // second sample, or the sample codes
};
inline constexpr int kEntryCount = 4;

// Words of option block 1. Words 0 to 18 choose the summary statistics 1 to 19.
enum Word : int {
    kWordFirstStatistic = 0,
    kWordClassCount = 19,   // 0: the next histogram chooses its classes and limits
    kWordBoxDirection = 22, // 1: values along X
    kWordBoxNotch = 23,
    kWordBoxOutliers = 24,
    kWordBoxMean = 25,
    kWordHistogramRelative = 27,
    kWordHistogramCumulative = 28,
    kWordDensityMethod = 31, // 1 cosine weights
    kWordDensityResolution = 32,
    kWordDensityWidth = 33, // percent of the X axis' span
    kWordHoldClasses = 35,
    kWordInputForm = 36, // 0 two columns, 1 data and sample codes
};
inline constexpr int kCodedForm = 1;

// Doubles of option block 2 (value i in words 2i and 2i + 1).
enum Value : int {
    kValueConfidence = 0, // percent
    kValueLowerLimit = 10,
    kValueUpperLimit = 11,
};

// The results area: count (as a double), mean and standard deviation of each sample.
struct Results {
    double count1;
    double mean1;
    double sd1;
    double count2;
    double mean2;
    double sd2;
};

// Result words (the record's pane results), left by the box plot.
enum ResultWord : int {
    kResultBoxOutside = 0,
    kResultBoxFarOutside = 1,
    kResultNotchesOverlap = 2,
};

// Test results (the record's pane result doubles).
enum TestResult : int {
    kTestSkewness1 = 0, // standardized; -32768.0 when not requested
    kTestKurtosis1 = 1,
    kTestSkewness2 = 2,
    kTestKurtosis2 = 3,
    kTestRatioLower = 4, // of the variances
    kTestRatioUpper = 5,
    kTestMeanDifference = 6,
    kTestPooledHalfWidth = 7,
    kTestWelchHalfWidth = 8,
    kTestFTestP = 9,
    kTestMannWhitneyP = 10,
    kTestKsDistance = 11,
    kTestKsP = 12,
};

} // namespace records::twosample
