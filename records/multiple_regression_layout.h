#pragma once

// Multiple Regression's part of the analysis record: its procedure code and menu command, the
// words of option block 1, the doubles of block 2, the work blocks of the fit, the results
// area and the pane results its panes leave. Read by the analysis, the Commentator, the
// Casebook and the tests.

#include <array>

namespace records::multipleregression {

inline constexpr int kProcCode = 1728;
inline constexpr int kMenuCommand = 32794;
inline constexpr int kTextItems = 7;
inline constexpr int kGraphItems = 6;
inline constexpr int kMaxColumns = 128;

// Words of option block 1.
enum Word : int {
    kWordMethod = 0,            // 0 all variables, 1 forward, 2 backward selection
    kWordStepReport = 1,        // 1 one block per step
    kWordConstant = 2,          // 1 the model has a constant term
    kWordFirstReportColumn = 3, // 3 to 9: the seven optional columns of the reports table
    kWordResidualType10 = 10,   // 10, 11, 12: graph items 10, 11, 12 use Studentized residuals
    kWordResidualType11 = 11,
    kWordResidualType12 = 12,
    kWordComponentColumn = 13, // column of the component-plus-residual plot
    kWordResidualColumn = 14,  // column of the residuals against X plot
    kWordFittedPlotColumn = 15,
    kWordFittedPlotAxis = 16, // 0 the column of word 15, 1 fitted values, 2 row numbers
    kWordFittedPlotLimits = 17,
    kWordMaxSteps = 19,
    kWordLastUsedRow = 20, // set by each fit, from 1
    kWordColumnCount = 21, // set by each fit: k
    kWordExcludedCount = 30,
};
inline constexpr int kReportColumns = 7;

// The X column a plot's stored word names (words 13 to 15), as the plot options' list holds it:
// one of the k columns, the first for any other word a file may carry.
constexpr int plottedColumn(int stored, int columnCount)
{
    return stored >= 0 && stored < columnCount ? stored : 0;
}

// Doubles of option block 2 (value i in words 2i and 2i + 1).
enum Value : int {
    kValueFToEnter = 0,
    kValueFToRemove = 1,
    kValueConfidence = 12, // percent
};

// The work blocks of the fit, in the data of these variable-table entries (rebuilt by every
// fit, never stored in the Casebook).
enum WorkEntry : int {
    kEntryDependent = 0,
    kEntryFitted = 1,   // numbers: fitted value of every row, -32768 where an X is missing
    kEntryInModel = 2,  // flags: one per column, 1 = in the fitted model
    kEntryWeight = 3,   // the weight variable (its expression; empty: unweighted)
    kEntryWork = 4,     // numbers: the m x m work matrix, row by row (m = terms + 1)
    kEntryLeverage = 5, // numbers: leverage of every row, -32768 where an X is missing
    kEntryMeans = 6,    // numbers: means of the used rows in work-matrix order, Y last
    kEntryNote = 7,     // characters: the note of the last fit for the summary (stepwise report,
                        // collinearity); kept with its own record
};

// The work matrix after a fit, terms in order (the constant first when there is one, then the
// columns): [j][p] the coefficient of term j, [p][j] its negative, [i][j] (i, j < p) the inverse
// of the weighted cross products of the terms in the model, [p][p] the residual sum of squares.
// Rows and columns of a column not in the model are 0.

inline constexpr int kMaxTerms = kMaxColumns + 1;

// The results area, all doubles.
struct Results {
    double n;
    double modelSumOfSquares;
    double residualSumOfSquares;
    double totalSumOfSquares;
    double modelDf;
    double residualDf;
    double totalDf;
    double durbinWatson;
    double meanAbsoluteError;
    double unused;
    std::array<double, kMaxTerms> coefficients;   // work-matrix order
    std::array<double, kMaxTerms> standardErrors; // -32768 where there is none
    std::array<double, kMaxTerms> sequential;     // value i (1 to k): the reduction by column i
};

// Result words (the record's pane results) and pane result doubles.
enum ResultWord : int {
    kResultLargestPColumn = 0, // column of the largest P-value in the summary's table
    kResultCorrelatedPairs = 1,
    kResultLeverage3 = 4,
    kResultLeverage5 = 5,
    kResultStudentized2 = 6,
    kResultStudentized3 = 7,
    kResultDfits = 9,
    kResultFirstInModel = 10, // 10 + j: column j has a coefficient in the fitted model
};
enum TestResult : int {
    kTestRSquared = 0,
    kTestAdjustedRSquared = 1,
    kTestModelP = 2,
    kTestStandardError = 4,
    kTestLargestP = 5,
    kTestCentring = 6, // the mean the component-effects plot centres its column on
    kTestAverageLeverage = 16,
};

} // namespace records::multipleregression
