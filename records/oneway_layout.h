#pragma once

// One-Way ANOVA's and Multiple-Sample Comparison's part of the analysis record: their codes,
// the words of option block 1, the doubles of block 2, the results area, the per-group tables
// in the variable table and the values the panes leave. A "level" of One-Way ANOVA is a column
// of Multiple-Sample Comparison. Read by the analyses, the Commentator, the box-and-whisker
// plots by factor and the tests.

namespace records::oneway {

inline constexpr int kOneWayCode = 1888;
inline constexpr int kOneWayCommand = 32791;
inline constexpr int kMultiSampleCode = 1930;
inline constexpr int kMultiSampleCommand = 32874;
// Box-and-whisker plots by factor level: One-Way ANOVA's grouping, summary and box plot.
inline constexpr int kMultiBoxPlotCode = 2698;
inline constexpr int kMultiBoxPlotCommand = 32936;
// The help contexts of Multiple-Sample Comparison's options and Save Results dialogs; one
// shares its number with a module's procedure code, so they are named here.
inline constexpr int kMultiSampleTabularOptionsHelp = 5749;
inline constexpr int kMultiSampleGraphicalOptionsHelp = 5748;
inline constexpr int kMultiSampleSaveResultsHelp = 5751;
inline constexpr int kTextItems = 7;
inline constexpr int kGraphItems = 6;

// Words of option block 1. Words 0 to 18 choose the summary statistics 1 to 19.
enum Word : int {
    kWordFirstStatistic = 0,
    kWordIntervalKind = 20, // 0 none .. 8 Bonferroni intervals
    kWordRangeMethod = 21,  // 0 LSD, 1 Tukey HSD, 2 Scheffe, 3 Bonferroni, 4 Newman-Keuls, 5 Duncan
    kWordBoxDirection = 22, // 1 horizontal boxes
    kWordBoxNotch = 23,
    kWordBoxOutliers = 24,
    kWordBoxMean = 25,
    kWordScannedRows = 26, // a result: 1 + the sort position of the last row used (One-Way)
};

// Doubles of option block 2.
enum Value : int {
    kValueConfidence = 0, // percent
};

// The results area: the pooled figures of the computation.
struct Results {
    double observationCount; // N
    double levelCount;       // k
    double grandMean;
    double overallStdDev;
    double pooledVariance; // the within-group mean square, -32768.0 without degrees of freedom
};

// The per-group tables, in the data of these variable-table entries.
enum Table : int {
    kTableNames = 0,         // characters: 20 per group
    kTableCounts = 1,        // flags (int32) per group
    kTableMeans = 2,         // numbers per group
    kTableStdDevs = 3,       // numbers per group
    kTableGroupedValues = 4, // numbers: the used values group by group, then the rest (One-Way)
    kTableRowLevels = 5,     // flags per row: its level or -32768 (One-Way)
    kTableGroupedRows = 6,   // flags: the row of each grouped value or -32768 (One-Way)
};

// Result words (the record's pane results) read by the Commentator.
enum ResultWord : int {
    kResultSdRatio = 0,           // 1 when the largest standard deviation is over 3 times the smallest
    kResultNonNormalLevels = 1,   // levels with a standardized skewness or kurtosis outside -2 .. 2
    kResultUnequalSizes = 2,      // 1 when the group counts differ
    kResultSignificantPairs = 3,  // of the range tests
    kResultHomogeneousGroups = 4, // of the range tests
    kResultBoxOutside = 5,
    kResultBoxFarOutside = 6,
};

// Test results (the record's pane result doubles).
enum TestResult : int {
    kTestF = 0,
    kTestFP = 1,
    kTestVarianceP = 2, // the smaller of Cochran's and Bartlett's
    kTestKruskalWallisP = 3,
};

} // namespace records::oneway
