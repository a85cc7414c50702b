#pragma once

// The functions of the formula language, in three groups: element-wise arithmetic and
// comparisons (formula_functions_math.cpp), statistics and column transforms
// (formula_functions_statistics.cpp), and vectors, selections and text
// (formula_functions_vectors.cpp, formula_functions_text.cpp). The evaluator has already read
// column references into values and tests operand counts; each function tests its operand
// types and sets the result's type, width and length.

#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "datasheet/formula_evaluator.h"
#include "datasheet/formula_tokens.h"
#include "records/export.h"

namespace gridell {

// One element from its operand values, none of them missing; sets domain to a code when an
// argument lies outside the function's domain (the result is then missing).
using ElementFunction = double (*)(const double* values, int& domain);
// Null when the code is not an element-wise function.
ORVAN_EXPORT ElementFunction elementFunction(int code);

// The codes of EXP and of the power of ten.
inline constexpr int kCodeExp = 109;
inline constexpr int kCodeExp10 = 111;

// EXP (or ten to the power) of x: 0 far below the range of doubles, missing with the function's
// domain code far above it. The element function of both codes, and the evaluator's own loop of
// EXP, where the call is made in place rather than through the function's address for each row.
inline double exponentialElement(double x, bool powerOfTen, int code, int& domain)
{
    if (x < -200.0)
        return 0.0;
    if (x > 200.0) {
        domain = code;
        return records::kMissing;
    }
    return powerOfTen ? std::pow(10.0, x) : std::exp(x);
}

// The distribution functions and their quantiles; null for any other code.
ElementFunction distributionFunction(int code);

bool isComparison(int code);
bool compareOperands(int code, CToken& result, const TokenValues& left, const TokenValues& right,
                     EvaluationContext& context);

// Numbers are equal when both are 0 or they differ by less than 1e-10 of their magnitudes.
inline bool nearlyEqual(double a, double b)
{
    if (a == 0.0 && b == 0.0)
        return true;
    return std::fabs(a - b) / (std::fabs(a) + std::fabs(b)) < 1e-10;
}

using VectorFunction = bool (*)(CToken& result, std::span<const CToken> operands, EvaluationContext& context);
struct VectorFunctionEntry {
    int code;
    VectorFunction function;
};
std::span<const VectorFunctionEntry> statisticsFunctions();
std::span<const VectorFunctionEntry> vectorFunctions();
std::span<const VectorFunctionEntry> textFunctions();
std::span<const VectorFunctionEntry> randomFunctions();

// The twenty summary statistics, each missing unless requested and computable.
enum StatisticIndex : int {
    kStatSize, kStatAverage, kStatMedian, kStatMode, kStatGeometricMean, kStatVariance, kStatDeviation,
    kStatStandardError, kStatMinimum, kStatMaximum, kStatRange, kStatLowerQuartile, kStatUpperQuartile,
    kStatInterquartileRange, kStatSkewness, kStatStandardizedSkewness, kStatKurtosis,
    kStatStandardizedKurtosis, kStatVariation, kStatSum, kStatisticCount
};
struct SummaryStatistics {
    std::array<double, kStatisticCount> value;
};
using StatisticRequest = std::array<bool, kStatisticCount>;

// Missing values are skipped; with no values everything but the size (0) and the sum (0) is
// missing.
ORVAN_EXPORT SummaryStatistics ComputeFormulaStatistics(std::span<const double> values,
                                                        const StatisticRequest& requested);
// The statistic of codes 127 to 146; -1 for any other code.
int statisticIndex(int code);

// Positions 0 to m-1 ordered by value, ascending; missing values last.
ORVAN_EXPORT std::vector<std::size_t> IndexSortNumeric(std::span<const double> values);
// The same over m values of width characters, compared byte by byte as unsigned characters.
ORVAN_EXPORT std::vector<std::size_t> IndexSortText(std::string_view values, std::size_t width, std::size_t m);

// The natural logarithm of the gamma function by the six-term Lanczos series; missing outside
// 0 < x < 170.
ORVAN_EXPORT double LogGammaLanczos(double x);

// Shared by the groups.

// The first value of an operand; missing when it has none.
double firstValue(const TokenValues& operand);
// A count, lag or position: the first value truncated toward 0, 0 when there is none.
long long wholeCount(const TokenValues& operand);
// The number of values up to and including the last one that is not missing.
std::size_t effectiveLength(const TokenValues& operand);
bool isMissingAt(const TokenValues& operand, std::size_t i);
// n values of the operand's type and width, all missing; false (message 1409) when n is over
// the limit.
bool allocateLike(TokenValues& result, const TokenValues& like, std::size_t n, EvaluationContext& context);
bool allocateNumberResult(TokenValues& result, std::size_t n, EvaluationContext& context);
// Element j of from into element i of to: missing past the end of from, even for a single
// value (copyElement), or with a single value standing for every row (copyBroadcast).
void copyElement(TokenValues& to, std::size_t i, const TokenValues& from, std::size_t j);
void copyBroadcast(TokenValues& to, std::size_t i, const TokenValues& from, std::size_t j);
// Fails the evaluation with a message.
bool refuse(EvaluationContext& context, int messageId);
// The length of a comparison: the larger count when either is 1, else the smaller.
std::size_t pairedLength(const TokenValues& a, const TokenValues& b);

}  // namespace gridell
