#pragma once

// Multiple-Variable Analysis' part of the analysis record: its codes, the words of option
// block 1, the doubles of block 2, the results area, the blocks kept in the variable table and
// the values the panes leave for the Commentator. Read by the analysis, the Commentator and
// the tests.

namespace records::multivariable {

inline constexpr int kProcCode = 1856;
inline constexpr int kMenuCommand = 32787;
inline constexpr int kTextItems = 7;
inline constexpr int kGraphItems = 4;

// The per-column tables hold this many columns; the input refuses more.
inline constexpr int kMaxColumns = 64;

// Items.
enum Item : int {
    kItemSummary = 1,
    kItemStatistics = 2,
    kItemConfidence = 3,
    kItemPearson = 4,
    kItemSpearman = 5,
    kItemCovariance = 6,
    kItemPartial = 7,
    kItemScatterMatrix = 8,
    kItemStarPlot = 9,
    kItemSunrayPlot = 10,
    kItemKeyGlyph = 11,
};

// Words of option block 1. Words 0 to 18 choose the summary statistics 1 to 19.
enum Word : int {
    kWordFirstStatistic = 0,
    kWordMissingMode = 20,   // 0 complete rows only, 1 all data
    kWordFirstGlyphRow = 26, // 1-based
    kWordGlyphLabels = 27,   // 0 row numbers, 1 the label column (variable-table entry 0)
};

// Doubles of option block 2.
enum Value : int {
    kValueConfidence = 0, // percent
};

// The results area: the complete rows, then count, mean and standard deviation per column.
struct ColumnSummary {
    double count;
    double mean;
    double stdDev; // divisor count - 1; 0 below two values
};
struct Results {
    double completeRows;
    ColumnSummary columns[kMaxColumns];
};

// Variable-table entries: 0 the glyph label column; 1 to 3 blocks of p x p numbers.
enum Table : int {
    kTableGlyphLabels = 0,
    kTableWork = 1,
    kTablePearsonP = 2,
    kTableSpearmanP = 3,
};

// For the Commentator: the record's pane results hold the column count, its pane result
// doubles the standardized skewness (2k) and kurtosis (2k + 1) of column k, -32768.0 when the
// summary statistics did not compute them.
inline constexpr int kResultColumnCount = 0;

} // namespace records::multivariable
