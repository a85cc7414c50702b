#pragma once

// The results of Logistic Regression as a typed result: the computation makes it from the fit
// and files it in the record (its option words and doubles, the results area and the blocks of
// table A that hold the estimates and the model's terms); the panes, the plots, Save Results and
// the Commentator load it from there. One list of its fields and their places serves both
// directions. The rows' fitted values, weights and leverages stay columns of the record, which
// the shared regression panes read.

#include <array>
#include <string>
#include <vector>

#include "modules/regression/logistic_fit.h"
#include "records/analysis_record.h"
#include "records/missing_value.h"

namespace briskel {

struct LogisticResult {
    // Option words.
    int parameterCount = 0; // the fitted model's parameters
    int lastRow = 0;        // the last usable row plus one
    int notConverged = 0;   // the passes ran out before the deviance settled
    int separated = 0;      // fitted probabilities reached 0 or 1
    // Doubles of option block 2: -2 times the saturated log-likelihood, and the constant-only
    // model's deviance (kept by maximum likelihood only).
    double saturated = records::kMissing, nullDeviance = records::kMissing;
    // The results area.
    double rowsUsed = records::kMissing;
    double modelSS = records::kMissing, residualSS = records::kMissing, totalSS = records::kMissing;
    double modelDf = records::kMissing, residualDf = records::kMissing, totalDf = records::kMissing;
    double durbinWatson = records::kMissing;
    double meanAbsoluteError = records::kMissing;
    // The estimation rows, then the validation rows: n, MSE, MAE, MAPE, ME, MPE.
    std::array<double, 6> estimation{}, validation{};
    double deviance = records::kMissing;
    // The estimates' block: per parameter its coefficient and standard error, then the P x P
    // covariances. Loaded only when the block holds them all (none otherwise).
    std::vector<double> coefficients, standardErrors, covariance;
    std::vector<std::string> parameterLabels; // per parameter, the constant first
    std::vector<int> columnTerms;             // per parameter: its term, -1 the constant
    // Per term of the model asked for: its code (the letters of its factors), its columns,
    // whether the fitted model holds it and its test (deviance without it, or its sum of
    // squares).
    std::vector<std::string> termCodes;
    std::vector<int> termColumns;
    std::vector<int> termIn;
    std::vector<double> termTests;
    // Made on loading from the codes and columns with the record's factors: each term and its
    // name.
    std::vector<LogisticTerm> terms;
    std::vector<std::string> termNames;

    // The parameters whose estimates were loaded.
    int estimated() const { return static_cast<int>(coefficients.size()); }
};

// The result of a fit of the terms asked for.
LogisticResult LogisticResultOf(const LogisticFitResult& fit, const std::vector<LogisticTerm>& terms);
// Files the result in the record, and loads it back (whatever the record holds).
void FileLogisticResult(records::CProcDoc& record, const LogisticResult& result);
LogisticResult LoadLogisticResult(const records::CProcDoc& record);
// Files only the terms asked for (codes and columns): what a fit that stopped leaves.
void FileLogisticTerms(records::CProcDoc& record, const std::vector<LogisticTerm>& terms);

// Blocks of table A as the analysis keeps them: whole numbers, and texts of a fixed width (each
// cut or blank padded, read back trimmed).
void SetIntegerBlock(records::VariableEntry& entry, const std::vector<int>& values);
std::vector<int> IntegerBlock(const records::VariableEntry& entry);
void SetTextBlock(records::VariableEntry& entry, const std::vector<std::string>& texts, int width);
std::vector<std::string> TextBlock(const records::VariableEntry& entry, int width);

} // namespace briskel
