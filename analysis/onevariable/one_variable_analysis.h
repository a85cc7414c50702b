#pragma once

// One-Variable Analysis: one numeric column described by seven text panes (analysis summary,
// summary statistics, percentiles, frequency table, stem-and-leaf display, confidence
// intervals, hypothesis tests) and seven graph panes. Every statistic is computed by the pane
// that shows it; the record keeps the settings in its option words and what the panes leave
// for the interpretive text and Save Results in its result fields.

#include <array>

#include "records/export.h"

namespace records {
class PaneView;
}

namespace orvan {

class AnalysisRecord;
struct AnalysisDescriptor;
struct BuiltInEntries;

inline constexpr int kOneVarCode = 1616;
inline constexpr int kOneVarCommand = 32788;
inline constexpr int kOneVarTextItems = 7;
inline constexpr int kOneVarGraphItems = 7;

// Words of option block 1. Words 0 to 18 choose the summary statistics 1 to 19.
enum OneVarWord : int {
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
enum OneVarValue : int {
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
struct OneVarResults {
    std::array<double, 20> statistics;
    std::array<double, kPercentageCount> percentiles;
};

// Result words (the record's pane results) and test results (its pane result doubles).
enum OneVarResultWord : int {
    kResultStemLines = 0,
    kResultStemOutside = 1,
    kResultBoxOutside = 2,
    kResultBoxFarOutside = 3,
    kResultHistogramOutside = 4,
};
enum OneVarTestResult : int {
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

ORVAN_EXPORT OneVarResults& oneVarResults(AnalysisRecord& record);

// What a launcher sets before the first begin: option words to their defaults, results
// missing.
ORVAN_EXPORT void SetOneVarDefaults(AnalysisRecord& record);

// Loads the variable and checks its data: 1, or 0 when it cannot be loaded (a text column is
// refused with message 1022).
ORVAN_EXPORT int OneVarBegin(int slot);
// After a data change or a Casebook load: 1, or 0 when the expression is no longer valid
// (error id 1025).
ORVAN_EXPORT int OneVarBeginAgain(int slot);
// Error id 1007 with fewer than two values, 1042 when they are all equal.
ORVAN_EXPORT void CheckOneColumnData(int slot);
ORVAN_EXPORT int OneVarItem(records::PaneView* view, int slot, int item);
// The options dialog of the item's pane; on OK the options are stored and the pane rebuilt:
// 1, or 0 after Cancel. An item without options shows message 1100 and gives 1.
ORVAN_EXPORT int OneVarOpts(records::PaneView* view, int slot, int item);
// Writes the chosen results (statistics, percentiles, class counts) into data-sheet columns.
ORVAN_EXPORT void OneVarVsave(int slot);

// The begin and begin-again that the one-column plots share: the variable loaded and checked
// with those options masks (the results area cleared when asked), and a recomputation that
// keeps the launching command in the Casebook and calls the given begin.
ORVAN_EXPORT int BeginOneColumn(int slot, int tabularOptionsMask, int graphicalOptionsMask, bool clearsResults);
ORVAN_EXPORT int BeginAgainOneColumn(int slot, int menuCommand, int (*begin)(int slot));

// The entry set the framework calls for code 1616, derived from the descriptor.
ORVAN_EXPORT const BuiltInEntries& oneVariableEntries();
ORVAN_EXPORT const AnalysisDescriptor& oneVariableAnalysis();

} // namespace orvan
