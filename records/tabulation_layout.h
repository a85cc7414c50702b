#pragma once

// Tabulation's part of the analysis record: procedure code, option words, the class blocks in
// table A and the results area. Read by the analysis, the Commentator, the Casebook and tests.

namespace records::tabulation {

inline constexpr int kProcCode = 1808;
inline constexpr int kMenuCommand = 32852;
inline constexpr int kTextItems = 2;
inline constexpr int kGraphItems = 2; // the barchart and the piechart

// Words of option block 1.
enum Word : int {
    kWordBarLayout = 0,    // 0 one bar per class, 1 one bar subdivided by class
    kWordBarScale = 1,     // 0 counts, 1 percentages of N
    kWordBarDirection = 2, // 0 horizontal bars, 1 vertical bars
    kWordPieLegend = 3,    // 0 percentages, 1 counts, 2 class labels, 3 none
    kWordPieLeaders = 4,   // 1 leader lines from the slices to their labels
    kWordPieLabels = 5,    // 0 percentages, 1 counts, 2 class labels, 3 none
    kWordPieSize = 6,      // radius in percent of half the plot's width
    kWordPieExploded = 7,  // class number of the exploded slice; 0 none
};

// Doubles of option block 2.
enum Value : int {
    kValueBarBaseline = 0,
};

// Table A entries.
enum Entry : int {
    kEntryCounts = 0, // int per row at set-up: the count of class j + 1 at j, 0 from K on
    kEntryLabels = 1, // kLabelWidth characters per class, blank-padded
};
inline constexpr int kEntryCount = 2;
inline constexpr int kLabelWidth = 20;
inline constexpr int kMaxChartClasses = 20;

// Error ids of the computation.
inline constexpr int kErrorOutOfMemory = 2;
inline constexpr int kErrorNoValue = 3;

struct Results {
    double total;   // N, the values counted
    double classes; // K
};

} // namespace records::tabulation
