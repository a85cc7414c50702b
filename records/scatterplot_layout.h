#pragma once

// The scatterplots' part of the analysis record: the X-Y and X-Y-Z scatterplots and the
// multiple scatterplots, their codes, option words, results area and the values the casement
// plot leaves for the Commentator. Read by the analyses, the Commentator and the tests.

namespace records::scatterplot {

inline constexpr int kXYCode = 1744;
inline constexpr int kXYZCode = 1760;
inline constexpr int kXYCommand = 32778;
inline constexpr int kXYZCommand = 32779;
inline constexpr int kMultiXYCode = 1776;
inline constexpr int kMultiXYZCode = 1792;
inline constexpr int kMultiXYCommand = 32780;
inline constexpr int kMultiXYZCommand = 32781;

inline constexpr int kSummaryItem = 1;
inline constexpr int kPlotItem = 8;
inline constexpr int kDraftsmanItem = 9;
inline constexpr int kCasementItem = 10;

// Entries of the X-Y and X-Y-Z scatterplots: Y (and Z) in the variable table, X, the labels
// column and the error-bar columns in the column table.
inline constexpr int kEntryY = 0;
inline constexpr int kEntryZ = 1;
inline constexpr int kEntryX = 0;
inline constexpr int kEntryLabels = 1;
inline constexpr int kEntryXErrors = 2;
inline constexpr int kEntryYErrors = 3;
inline constexpr int kEntryZErrors = 4;

// Words of option block 1 of the X-Y and X-Y-Z scatterplots.
enum Word : int {
    kWordPoints = 0,
    kWordLines = 1,
    kWordLabelsInUse = 2, // then X, Y and Z errors in use at 3, 4, 5
    kWordXErrorsInUse = 3,
    kWordYErrorsInUse = 4,
    kWordZErrorsInUse = 5,
    kWordThreeD = 20,
    kWordDropLines = 21, // 0 none; 1, 2 Z to the low, high end; 3, 4 Y; 5, 6 X
};

// Words of option block 1 of the multiple scatterplots.
enum MultiWord : int {
    kWordFirstListCount = 0,
    kWordSecondListCount = 1,
    kWordMultiPoints = 2,
    kWordMultiLines = 3,
};

// The results area: the complete cases (X-Y, X-Y-Z) or the plotted points (multiple plots).
struct Results {
    double count;
};

// The casement plot's sections for the Commentator: the count in the pane results, the first
// section's bounds in the pane result doubles.
inline constexpr int kResultSections = 0;
inline constexpr int kTestFirstLower = 0;
inline constexpr int kTestFirstUpper = 1;

// Legend groups of a labels column, and styles of the drawn constructions.
inline constexpr int kMaxGroups = 20;

} // namespace records::scatterplot
