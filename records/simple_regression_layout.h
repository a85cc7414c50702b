#pragma once

// Simple Regression's part of the analysis record: its procedure code and menu command, the
// words of option block 1, the doubles of block 2, the results area of the fit and the pane
// results the panes leave. Read by the analysis, the Commentator, the Casebook and the tests.

#include <array>

namespace records::simpleregression {

inline constexpr int kProcCode = 1632;
inline constexpr int kMenuCommand = 32793;
inline constexpr int kTextItems = 6;
inline constexpr int kGraphItems = 5;
inline constexpr int kModelCount = 12;

// The twelve models: the fitted line is T(Y) = a + b T(X).
enum Model : int {
    kLinear = 0,
    kExponential = 1,      // ln Y
    kReciprocalY = 2,      // 1/Y
    kReciprocalX = 3,      // 1/X
    kDoubleReciprocal = 4, // 1/Y, 1/X
    kLogarithmicX = 5,     // ln X
    kMultiplicative = 6,   // ln Y, ln X
    kSquareRootX = 7,      // sqrt X
    kSquareRootY = 8,      // sqrt Y
    kSCurve = 9,           // ln Y, 1/X
    kLogistic = 10,        // ln(Y / (1 - Y))
    kLogProbit = 11,       // inverse normal of Y, ln X
};

// Words of option block 1.
enum Word : int {
    kWordModel = 0,
    kWordConfidenceLimits = 1, // fitted-model plot
    kWordPredictionLimits = 2, // fitted-model plot
    kWordStudentizedVsX = 3,   // residual plots: 1 studentized, 0 plain
    kWordStudentizedVsPredicted = 4,
    kWordStudentizedVsRow = 5,
    kWordCurvePoints = 6,   // 20 to 200
    kWordExcludedRows = 30, // rows currently left out of the fit
};

// Doubles of option block 2 (value i in words 2i and 2i + 1).
enum Value : int {
    kValueConfidence = 12,      // percent, for every interval of the analysis
    kValueFirstPrediction = 20, // ten X values of the predictions table; -32768 empty
};
inline constexpr int kPredictionCount = 10;

// The results area: the fit on the transformed scales. After a failed fit a to mX are missing
// and the panes show nothing (the record's error id is set).
struct Results {
    double a;   // intercept
    double b;   // slope
    double s;   // standard error of estimate, 0 with two rows
    double n;   // used rows
    double sxx; // centred sums of squares and products
    double mx;  // mean of T(X)
    double syy;
    double my; // mean of T(Y)
    double sxy;
    double sse; // residual sum of squares, 0 below 1e-10
};

// Result words (the record's pane results).
enum ResultWord : int {
    kResultPureErrorDf = 0, // item 2
    kResultLackOfFitDf = 1,
    kResultFirstRankedModel = 2, // item 4: twelve model numbers in their order
    kResultLeverageAbove3 = 14,  // item 6
    kResultLeverageAbove5 = 15,
    kResultResidualsAbove2 = 16, // item 5
    kResultResidualsAbove3 = 17,
    kResultPlotConfidenceLimits = 18, // item 8
    kResultPlotPredictionLimits = 19,
};
// Result doubles (the record's pane result doubles).
enum ResultValue : int {
    kResultCorrelation = 0, // item 1
    kResultRSquared = 1,    // percent
    kResultSlopeP = 2,
    kResultLackOfFitP = 3,          // item 2
    kResultFirstRankedRSquared = 4, // item 4: twelve, percent, -32768 without a fit
    kResultAverageLeverage = 16,    // item 6
};

// An unbounded statistic (a studentized residual of a row with leverage 1, or whose deleted
// standard error is 0): printed and saved as it stands, never treated as missing.
inline constexpr double kUnbounded = 999999999.99;

} // namespace records::simpleregression
