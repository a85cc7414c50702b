// Comparison of regression lines: one straight line of Y on X per level of a grouping column,
// fitted in one least-squares model whose columns are the constant, X, the intercept
// differences and the slope differences against the first level (either group of differences
// left out when the lines are assumed to share it). The level coding of the grouping column and
// the fit are plain values in, plain values out.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {

inline constexpr double kLinesMissing = -32768.0;
inline constexpr int kLinesMaxLevels = 16;

// The levels of the grouping column in ascending order of their codes, made from the rows that
// take part in the fit (Y and X present, a code, a nonzero row use); excluded rows count here.
// A row with row use 0 (a validation row) takes the level of its code when an estimation row
// has that code, else none. `numbers` or `texts` holds the codes (the other empty); a blank
// text or a missing number is no code.
struct LinesLevels {
    std::vector<int> level;          // per row, -1 none
    std::vector<std::string> labels; // per level: a whole number as an integer, else its number text
    int codedRows = 0;
};
LinesLevels CodeLinesLevels(const std::vector<double>& y, const std::vector<double>& x, const std::vector<double>& numbers,
                            const std::vector<std::string>& texts, const std::vector<double>& use);

struct LinesInput {
    std::vector<double> y, x;
    std::vector<int> level;      // per row, -1 none
    std::vector<char> excluded;  // empty: none
    std::vector<double> use;     // empty: every row; 0 a validation row
    int levels = 0;
    bool equalIntercepts = false;
    bool equalSlopes = false;
};

enum LinesError : int {
    kLinesTooFewRows = 4,
    kLinesDependent = resource_ids::pelnor::kLinearlyDependent,
    kLinesAllEqual = resource_ids::pelnor::kAllValuesEqual,
    kLinesTooManyLevels = resource_ids::pelnor::kTooManyLevelCodes,
};

// The number of parameters of k levels under the options, and the value of design column j at
// X for a row of `level`.
int LinesParameterCount(int levels, bool equalIntercepts, bool equalSlopes);
double LinesDesignValue(int column, double x, int level, int levels, bool equalIntercepts, bool equalSlopes);

struct LinesFit {
    int error = 0;
    int dependentColumn = -1; // error 1008: the column that is a combination of those before it
    int parameters = 0;
    std::vector<double> coefficients, standardErrors; // standard errors missing without error df
    std::vector<double> sequentialSS;                 // per column, 0 unused
    std::vector<double> inverse;                      // p x p, (X'X)^-1
    double n = 0, sse = 0, sst = 0;
    double modelDf = 0, errorDf = 0, totalDf = 0;
    double durbinWatson = kLinesMissing, meanAbsolute = kLinesMissing;
    std::array<double, 12> residualTable{}; // estimation then validation: n, MSE, MAE, MAPE, ME, MPE
    std::vector<double> fitted, leverage;   // per row, missing without X or a level
};

LinesFit FitRegressionLines(const LinesInput& input);

// One pivot k of the sweep of the centred cross products a (order m, row-major; the columns
// after the constant, then Y), against the columns' sums of squares before any sweep. False,
// a unchanged, when column k or a column swept before it would be a linear combination of the
// others.
bool SweepLinesPivot(std::vector<double>& a, std::size_t m, std::size_t k, const std::vector<double>& reference);

// The conditional sums of squares: X first, then the intercept differences and the slope
// differences each as one source (missing when the options leave it out), each tested against
// the error mean square (F and P missing without error degrees of freedom).
struct LinesSource {
    double ss = kLinesMissing, df = 0, ms = kLinesMissing, f = kLinesMissing, p = kLinesMissing;
};
struct LinesConditionalTests {
    LinesSource x, intercepts, slopes;
};
LinesConditionalTests LinesConditionalSums(const LinesFit& fit, int levels, bool equalIntercepts, bool equalSlopes);

// The forecast of the line of `level` at X with its prediction and confidence limits at the
// level (percent); limits missing without error degrees of freedom.
struct LinesForecast {
    double fitted = kLinesMissing, predictionError = kLinesMissing;
    double predictionLower = kLinesMissing, predictionUpper = kLinesMissing;
    double confidenceLower = kLinesMissing, confidenceUpper = kLinesMissing;
};
LinesForecast ForecastLine(const LinesFit& fit, double x, int level, int levels, bool equalIntercepts, bool equalSlopes,
                           double confidence);

} // namespace briskel
