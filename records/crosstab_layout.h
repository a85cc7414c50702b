#pragma once

// Crosstabulation's part of the analysis record, which Contingency Tables and the barcharts of
// tabulated data fill the same way: the procedure codes, the option words, the vectors of the
// two-way table in table A, the results area and the pane results. Read by the analysis, the
// Commentator, the Casebook and the tests.

namespace records::crosstab {

inline constexpr int kProcCode = 1920;
inline constexpr int kMenuCommand = 32789;
inline constexpr int kContingencyCode = 2666;       // a table already tabulated
inline constexpr int kContingencyCommand = 32933;
inline constexpr int kTabulatedBarchartCode = 2874; // barcharts of tabulated data
inline constexpr int kTabulatedBarchartCommand = 32979;
inline constexpr int kTextItems = 4;
inline constexpr int kGraphItems = 3;

// Words of option block 1.
enum Word : int {
    kWordBarLayout = 0,         // 0 one bar per cell, otherwise one subdivided bar per row level
    kWordBarScale = 1,          // 0 counts, 1 percentages of N
    kWordBarDirection = 2,      // 0 bars along X, otherwise along Y
    kWordTablePercentages = 3,  // 0 of the table, 1 of the row, 2 of the column
    kWordMosaicLayout = 4,      // 0 row levels as horizontal strips, otherwise vertical
    kWordColumnChartScale = 5,  // 0 counts, 1 percentages
    kWordFirstErrorColumn = 10, // barcharts of tabulated data: table B entry of the first error column
    kWordErrorColumns = 12,
    kWordErrorBarChoice = 16,
    kWordErrorBarsAvailable = 17,
};

// Doubles of option block 2.
enum Value : int {
    kValueBarReference = 0, // the barchart's value axis always reaches it
};

// Table A entries: the vectors of the table, in their data.
enum Entry : int {
    kEntryRowCounts = 0,    // int per row level
    kEntryRowLabels = 1,    // kLabelWidth characters per row level, blank-padded
    kEntryRowLevels = 2,    // int per data row: its row level, or kNotCounted
    kEntryColumnCounts = 3, // int per column level
    kEntryColumnLabels = 4,
    kEntryColumnLevels = 5,
    kEntryCells = 6, // int per cell, row-major
};
inline constexpr int kEntryCount = 7;
inline constexpr int kLabelWidth = 20;
inline constexpr int kNotCounted = -32768;

// The results area: the counts of the table as doubles, read back rounded.
struct Results {
    double total;   // N, the rows counted
    double rows;    // r, row levels
    double columns; // c, column levels
};

// Pane result doubles left for the interpretive text.
enum TestResult : int {
    kTestIndependenceP = 0, // of the chi-square test (the corrected one for 2 by 2)
    kTestLambdaColumns = 1, // lambda with columns dependent
};

} // namespace records::crosstab
