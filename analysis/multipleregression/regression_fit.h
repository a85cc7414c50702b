#pragma once

// The fit of Multiple Regression as a plain computation over the loaded columns: which rows are
// used, the least-squares fit of the chosen columns (all, or chosen by forward or backward
// stepwise selection), the analysis of variance, the residual statistics and the fitted values
// and leverages of every row. No record, pane or string: the analysis stores what it returns.

#include <cstdint>
#include <span>
#include <vector>

#include "records/export.h"

namespace orvan {

struct RegressionData {
    std::span<const double> y;              // one value per row; -32768 missing
    std::vector<std::span<const double>> x; // the columns X1 to Xk, each one value per row
    std::span<const double> weights;        // empty: unweighted
    std::span<const std::int32_t> excluded; // one flag per row (nonzero: left out); may be empty
    bool constant = true;
};

struct RegressionOptions {
    int method = 0; // 0 all columns, 1 forward, 2 backward selection
    int maxSteps = 50;
    double fToEnter = 4.0;
    double fToRemove = 4.0;
};

// One step of a stepwise selection: the model it starts from and the change that led to it.
struct StepwiseStep {
    int step = 0;
    int changedColumn = -1; // the column entered or removed by the previous step; -1 none
    bool entered = false;
    double f = 0.0; // its F to enter or to remove
    int terms = 0;  // columns in the model
    int residualDf = 0;
    double rSquared = 0.0; // fractions
    double adjustedRSquared = 0.0;
    double residualMeanSquare = 0.0;
};

struct StepwiseReport {
    bool backward = false;
    std::vector<StepwiseStep> steps;
    bool limitReached = false;
};

// The data errors, as the summary pane shows them.
enum RegressionError : int {
    kRegressionOk = 0,
    kRegressionNoData = 3,       // no value of Y
    kRegressionTooFewRows = 4,   // fewer used rows than coefficients
    kRegressionCollinear = 1008, // `collinearColumn` is a combination of the columns before it
    kRegressionConstant = 1042,  // Y or an X is constant over the used rows
};

struct RegressionFit {
    int error = kRegressionOk;
    int collinearColumn = -1;
    int n = 0;
    int lastUsedRow = 0; // from 1; 0 none
    int terms = 0;       // in the fitted model, the constant included
    double modelSumOfSquares = 0.0;
    double residualSumOfSquares = 0.0;
    double totalSumOfSquares = 0.0;
    int modelDf = 0;
    int residualDf = 0;
    int totalDf = 0;
    double durbinWatson = 0.0; // -32768 when every residual is 0
    double meanAbsoluteError = 0.0;
    // Per term of the full model (the constant first when there is one, then X1 to Xk); 0 for a
    // column not in the model.
    std::vector<double> coefficients;
    std::vector<double> standardErrors; // -32768 with no residual degrees of freedom
    std::vector<double> sequential;     // k + 1 values; value i the reduction by Xi
    std::vector<int> inModel;           // per column
    // (terms + 1) x (terms + 1) row by row, as the record keeps it.
    std::vector<double> workMatrix;
    std::vector<double> means;     // of the used rows: the constant's 1.0, X1 to Xk, Y
    std::vector<double> fitted;    // per row; -32768 where an X is missing
    std::vector<double> leverages; // per row; -32768 where an X is missing
    double fittedMinimum = -32768.0;
    double fittedMaximum = -32768.0;
    bool selected = false;
    StepwiseReport report;
};

// Weights are not checked here: a negative weight is refused before the fit.
ORVAN_EXPORT RegressionFit FitMultipleRegression(const RegressionData& data, const RegressionOptions& options);

} // namespace orvan
