#include "datasheet/formula_evaluator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ORVAN_FOUR_LANES 1
#endif

#include "datasheet/formula_functions.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace {

// A column reference's values, read from the sheet as the function needs them.
void readColumn(CToken& token, const FormulaEnvironment& environment)
{
    if (!token.isColumnReference() || token.column < 0)
        return;
    const std::size_t n = token.count;
    if (token.type == 'C') {
        token.allocateText(n, token.width);
        for (std::size_t i = 0; i < n; ++i)
            token.setTextAt(i, environment.columnValue(token.column, static_cast<int>(i) + 1).text);
    } else {
        token.allocateNumbers(0);
        token.count = static_cast<std::uint32_t>(n);
        if (environment.columnNumbers(token.column, n, token.numbers))
            return;
        token.allocateNumbers(n);
        for (std::size_t i = 0; i < n; ++i)
            token.numbers[i] = environment.columnValue(token.column, static_cast<int>(i) + 1).number;
    }
}

// Element i of each operand at a stride: 0 for a single value standing for every row, 1 for a
// vector, over the rows where every vector has a value.
struct OperandRun {
    std::array<const double*, 4> values{};
    std::array<std::size_t, 4> stride{};
    std::size_t rows = 0; // the rows from 0 that every operand holds
};

OperandRun operandRun(std::span<const CToken> operands, std::size_t n)
{
    OperandRun run;
    run.rows = n;
    for (std::size_t k = 0; k < operands.size(); ++k) {
        const TokenValues& operand = operands[k];
        if (operand.count == 1 && !operand.numbers.empty()) {
            run.values[k] = operand.numbers.data();
            run.stride[k] = 0;
        } else {
            run.values[k] = operand.numbers.data();
            run.stride[k] = 1;
            run.rows = std::min({run.rows, static_cast<std::size_t>(operand.count), operand.numbers.size()});
        }
    }
    return run;
}

// A value past the range of doubles is missing, as a failing math call is, and is said to be
// too large (infinite set); what is undefined (NaN) is missing without a word.
inline double finiteOrMissing(double value, bool& infinite)
{
    if (std::isfinite(value))
        return value;
    infinite = infinite || std::isinf(value);
    return records::kMissing;
}

// The rows every operand holds, with the function's own arithmetic where it is a plain
// operator; the values are the same as the element function's.
template <std::size_t Arity, typename Function>
void runElements(const OperandRun& run, Function function, double* out, int& lastDomain, bool& infinite)
{
    for (std::size_t i = 0; i < run.rows; ++i) {
        std::array<double, Arity> values;
        bool missing = false;
        for (std::size_t k = 0; k < Arity; ++k) {
            values[k] = run.values[k][i * run.stride[k]];
            missing = missing || records::isMissing(values[k]);
        }
        if (missing) {
            out[i] = records::kMissing;
            continue;
        }
        int domain = 0;
        const double value = function(values.data(), domain);
        if (domain != 0)
            lastDomain = domain;
        out[i] = domain != 0 ? records::kMissing : finiteOrMissing(value, infinite);
    }
}

// The four arithmetic operators over two rows at a time, the same values as the element function's
// one row at a time: a missing operand gives a missing value, a divisor of 0 a missing value and
// the division's domain error, and a result past the range of doubles or undefined a missing
// value (too large when infinite). The rows are decided by masks, not by branches; the rows
// left over, and every row without the processor's pairs of doubles, go to the element functions.
enum class Arithmetic { add, subtract, multiply, divide };

template <Arithmetic Op, typename T> T arithmetic(T a, T b)
{
    if constexpr (Op == Arithmetic::add)
        return a + b;
    else if constexpr (Op == Arithmetic::subtract)
        return a - b;
    else if constexpr (Op == Arithmetic::multiply)
        return a * b;
    else
        return a / b;
}

#if defined(__SSE2__)
// Stride 1 reads a row's own value, stride 0 the single value standing for every row.
template <std::size_t Stride> __m128d pairAt(const double* values, std::size_t i)
{
    if constexpr (Stride == 1)
        return _mm_loadu_pd(values + i);
    else
        return _mm_set1_pd(values[0]);
}
#endif

#if defined(ORVAN_FOUR_LANES)
// The rows four at a time where the processor has the instructions, the same masks as two at a
// time; returns the rows done.
template <Arithmetic Op, std::size_t StrideA, std::size_t StrideB>
__attribute__((target("avx"))) std::size_t runArithmeticFour(const double* a, const double* b, std::size_t rows,
                                                            double* out, bool& divisorZero, bool& infinite)
{
    constexpr double kLargest = std::numeric_limits<double>::max();
    const __m256d missing = _mm256_set1_pd(records::kMissing);
    const __m256d largest = _mm256_set1_pd(kLargest);
    const __m256d lowest = _mm256_set1_pd(-kLargest);
    const __m256d zero = _mm256_setzero_pd();
    __m256d zeroSeen = _mm256_setzero_pd();
    __m256d infiniteSeen = _mm256_setzero_pd();
    std::size_t i = 0;
    for (; i + 4 <= rows; i += 4) {
        const __m256d x = StrideA == 1 ? _mm256_loadu_pd(a + i) : _mm256_set1_pd(a[0]);
        const __m256d y = StrideB == 1 ? _mm256_loadu_pd(b + i) : _mm256_set1_pd(b[0]);
        __m256d refused = _mm256_or_pd(_mm256_cmp_pd(x, missing, _CMP_EQ_OQ), _mm256_cmp_pd(y, missing, _CMP_EQ_OQ));
        __m256d value;
        if constexpr (Op == Arithmetic::add) {
            value = _mm256_add_pd(x, y);
        } else if constexpr (Op == Arithmetic::subtract) {
            value = _mm256_sub_pd(x, y);
        } else if constexpr (Op == Arithmetic::multiply) {
            value = _mm256_mul_pd(x, y);
        } else {
            const __m256d divisorIsZero = _mm256_andnot_pd(refused, _mm256_cmp_pd(y, zero, _CMP_EQ_OQ));
            zeroSeen = _mm256_or_pd(zeroSeen, divisorIsZero);
            refused = _mm256_or_pd(refused, divisorIsZero);
            value = _mm256_div_pd(x, y);
        }
        const __m256d huge =
            _mm256_or_pd(_mm256_cmp_pd(value, largest, _CMP_GT_OQ), _mm256_cmp_pd(value, lowest, _CMP_LT_OQ));
        infiniteSeen = _mm256_or_pd(infiniteSeen, _mm256_andnot_pd(refused, huge));
        const __m256d dropped = _mm256_or_pd(_mm256_or_pd(refused, huge), _mm256_cmp_pd(value, value, _CMP_UNORD_Q));
        // Each lane of the mask is all ones or all zeros: the value or the missing value chosen
        // by the bits, which stays in the vector registers (a blend of a comparison's mask may be
        // made into a branch a lane).
        _mm256_storeu_pd(out + i, _mm256_or_pd(_mm256_andnot_pd(dropped, value), _mm256_and_pd(dropped, missing)));
    }
    divisorZero = divisorZero || _mm256_movemask_pd(zeroSeen) != 0;
    infinite = infinite || _mm256_movemask_pd(infiniteSeen) != 0;
    return i;
}

bool fourLanes()
{
    static const bool available = __builtin_cpu_supports("avx");
    return available;
}
#endif

// Returns the rows done.
template <Arithmetic Op, std::size_t StrideA, std::size_t StrideB>
std::size_t runArithmetic(const double* a, const double* b, std::size_t rows, double* out, bool& divisorZero,
                          bool& infinite)
{
    std::size_t i = 0;
#if defined(ORVAN_FOUR_LANES)
    if (fourLanes())
        i = runArithmeticFour<Op, StrideA, StrideB>(a, b, rows, out, divisorZero, infinite);
#endif
#if defined(__SSE2__)
    constexpr double kLargest = std::numeric_limits<double>::max();
    const __m128d missing = _mm_set1_pd(records::kMissing);
    const __m128d largest = _mm_set1_pd(kLargest);
    const __m128d lowest = _mm_set1_pd(-kLargest);
    __m128d zeroSeen = _mm_setzero_pd();
    __m128d infiniteSeen = _mm_setzero_pd();
    // Both rows' operands are read before their results are written: the result may be written
    // over an operand.
    for (; i + 2 <= rows; i += 2) {
        const __m128d x = pairAt<StrideA>(a, i);
        const __m128d y = pairAt<StrideB>(b, i);
        __m128d refused = _mm_or_pd(_mm_cmpeq_pd(x, missing), _mm_cmpeq_pd(y, missing));
        if constexpr (Op == Arithmetic::divide) {
            const __m128d divisorIsZero = _mm_andnot_pd(refused, _mm_cmpeq_pd(y, _mm_setzero_pd()));
            zeroSeen = _mm_or_pd(zeroSeen, divisorIsZero);
            refused = _mm_or_pd(refused, divisorIsZero);
        }
        const __m128d value = arithmetic<Op>(x, y);
        const __m128d huge = _mm_or_pd(_mm_cmpgt_pd(value, largest), _mm_cmplt_pd(value, lowest));
        infiniteSeen = _mm_or_pd(infiniteSeen, _mm_andnot_pd(refused, huge));
        const __m128d dropped = _mm_or_pd(_mm_or_pd(refused, huge), _mm_cmpunord_pd(value, value));
        _mm_storeu_pd(out + i, _mm_or_pd(_mm_andnot_pd(dropped, value), _mm_and_pd(dropped, missing)));
    }
    divisorZero = divisorZero || _mm_movemask_pd(zeroSeen) != 0;
    infinite = infinite || _mm_movemask_pd(infiniteSeen) != 0;
#endif
    return i;
}

// The operator over as many of the run's rows as the pairs of doubles take (none where an
// operand's stride has no such loop); returns the rows done.
template <Arithmetic Op> std::size_t runArithmetic(const OperandRun& run, double* out, int& lastDomain, bool& infinite)
{
    bool divisorZero = false;
    const double* a = run.values[0];
    const double* b = run.values[1];
    std::size_t done = 0;
    if (run.stride[0] == 1 && run.stride[1] == 1)
        done = runArithmetic<Op, 1, 1>(a, b, run.rows, out, divisorZero, infinite);
    else if (run.stride[0] == 0 && run.stride[1] == 1)
        done = runArithmetic<Op, 0, 1>(a, b, run.rows, out, divisorZero, infinite);
    else if (run.stride[0] == 1 && run.stride[1] == 0)
        done = runArithmetic<Op, 1, 0>(a, b, run.rows, out, divisorZero, infinite);
    if (divisorZero)
        lastDomain = kCodeDivide;
    return done;
}

void runKnownElements(int code, ElementFunction function, std::size_t arity, OperandRun run, double* out,
                      int& lastDomain, bool& infinite)
{
    // The plain operators take pairs of rows first; the element functions below do the rest.
    std::size_t done = 0;
    switch (arity == 2 ? code : 0) {
    case kCodeAdd: done = runArithmetic<Arithmetic::add>(run, out, lastDomain, infinite); break;
    case kCodeSubtract: done = runArithmetic<Arithmetic::subtract>(run, out, lastDomain, infinite); break;
    case kCodeMultiply: done = runArithmetic<Arithmetic::multiply>(run, out, lastDomain, infinite); break;
    case kCodeDivide: done = runArithmetic<Arithmetic::divide>(run, out, lastDomain, infinite); break;
    default: break;
    }
    for (std::size_t k = 0; k < run.values.size(); ++k)
        if (run.values[k] != nullptr)
            run.values[k] += done * run.stride[k];
    run.rows -= done;
    out += done;
    switch (arity == 2 ? code : 0) {
    case kCodeAdd:
        return runElements<2>(run, [](const double* v, int&) { return v[0] + v[1]; }, out, lastDomain, infinite);
    case kCodeSubtract:
        return runElements<2>(run, [](const double* v, int&) { return v[0] - v[1]; }, out, lastDomain, infinite);
    case kCodeMultiply:
        return runElements<2>(run, [](const double* v, int&) { return v[0] * v[1]; }, out, lastDomain, infinite);
    case kCodeDivide:
        return runElements<2>(
            run,
            [](const double* v, int& domain) {
                if (v[1] == 0.0) {
                    domain = kCodeDivide;
                    return records::kMissing;
                }
                return v[0] / v[1];
            },
            out, lastDomain, infinite);
    default:
        break;
    }
    // EXP, the commonest function of a fitted model, is called in place.
    if (arity == 1 && code == kCodeExp)
        return runElements<1>(
            run, [](const double* v, int& domain) { return exponentialElement(v[0], false, kCodeExp, domain); }, out,
            lastDomain, infinite);
    switch (arity) {
    case 1: return runElements<1>(run, function, out, lastDomain, infinite);
    case 2: return runElements<2>(run, function, out, lastDomain, infinite);
    case 3: return runElements<3>(run, function, out, lastDomain, infinite);
    default: return runElements<4>(run, function, out, lastDomain, infinite);
    }
}

bool applyElementwise(int code, ElementFunction function, CToken& result, std::span<CToken> operands,
                      EvaluationContext& context)
{
    for (const CToken& operand : operands)
        if (operand.isCharacter())
            return refuse(context, ids::kNeedsNumbers);
    // The first operand that is not a single value sets the length.
    std::size_t n = operands[0].count;
    for (std::size_t k = 1; k < operands.size() && n == 1; ++k)
        n = operands[k].count;
    // Most rows: every operand holds a value there.
    std::size_t from = 0;
    bool infinite = false;
    if (operands.size() <= 4) {
        const OperandRun run = operandRun(operands, n);
        // Where every row is in the run, the result is written over an operand of the result's
        // length: its values are used up here, and each row's value is read before the row's
        // result is written, so the values are those of a block of their own, without taking
        // and clearing one.
        const auto reused = std::find_if(operands.begin(), operands.end(), [&](const CToken& operand) {
            return run.rows == n && n > 1 && operand.count == n && operand.numbers.size() == n;
        });
        if (reused != operands.end() && n <= kMaxFormulaValues) {
            std::vector<double> block = std::move(reused->numbers);
            result.characters.clear();
            result.type = 'N';
            result.width = 8;
            result.count = static_cast<std::uint32_t>(n);
            result.column = -1;
            result.numbers = std::move(block);
        } else if (!allocateNumberResult(result, n, context)) {
            return false;
        }
        int domain = 0;
        runKnownElements(code, function, operands.size(), run, result.numbers.data(), domain, infinite);
        if (domain != 0)
            context.domainError = domain;
        from = run.rows;
    } else if (!allocateNumberResult(result, n, context)) {
        return false;
    }
    std::array<double, 4> values{};
    for (std::size_t i = from; i < n; ++i) {
        bool missing = false;
        for (std::size_t k = 0; k < operands.size(); ++k) {
            values[k] = operands[k].numberAt(i);
            missing = missing || records::isMissing(values[k]);
        }
        if (missing) {
            result.numbers[i] = records::kMissing;
            continue;
        }
        int domain = 0;
        const double value = function(values.data(), domain);
        if (domain != 0)
            context.domainError = domain;
        result.numbers[i] = domain != 0 ? records::kMissing : finiteOrMissing(value, infinite);
    }
    if (infinite && context.domainError == 0)
        context.domainError = kOverflowDomain;
    return true;
}

bool applyStatistic(int index, CToken& result, const CToken& operand, EvaluationContext& context)
{
    if (operand.isCharacter())
        return refuse(context, ids::kNeedsNumbers);
    StatisticRequest requested{};
    requested[static_cast<std::size_t>(index)] = true;
    const std::size_t n = std::min<std::size_t>(operand.count, operand.numbers.size());
    const SummaryStatistics statistics = ComputeFormulaStatistics(std::span(operand.numbers.data(), n), requested);
    allocateNumberResult(result, 1, context);
    result.numbers[0] = statistics.value[static_cast<std::size_t>(index)];
    return true;
}

VectorFunction findVectorFunction(int code)
{
    for (const auto table : {statisticsFunctions(), vectorFunctions(), textFunctions(), randomFunctions()})
        for (const VectorFunctionEntry& entry : table)
            if (entry.code == code)
                return entry.function;
    return nullptr;
}

bool computeFunction(int code, CToken& result, std::span<CToken> operands, EvaluationContext& context)
{
    if (isComparison(code))
        return compareOperands(code, result, operands[0], operands[1], context);
    if (const int index = statisticIndex(code); index >= 0)
        return applyStatistic(index, result, operands[0], context);
    if (const VectorFunction function = findVectorFunction(code))
        return function(result, operands, context);
    // The distribution functions are named but not yet computed.
    context.message = {ids::kUnavailableFunction, result.text};
    return false;
}

} // namespace

bool ApplyFunction(int code, CToken& result, std::span<CToken> operands, EvaluationContext& context)
{
    result.column = -1;
    // An element-wise function makes its values finite or missing as it writes them.
    if (const ElementFunction function = elementFunction(code))
        return applyElementwise(code, function, result, operands, context);
    if (!computeFunction(code, result, operands, context))
        return false;
    // A result past the range of doubles is missing, as a failing math call is, and is said to
    // be too large; what is undefined (NaN) is missing without a word.
    for (double& value : result.numbers)
        if (!std::isfinite(value)) {
            if (std::isinf(value) && context.domainError == 0)
                context.domainError = kOverflowDomain;
            value = records::kMissing;
        }
    return true;
}

bool RunPostfix(TokenList& postfixList, EvaluationContext& context, bool checkOnly)
{
    TokenList values;
    values.reserve(postfixList.size());
    int temporary = 0;
    for (CToken& token : postfixList) {
        if (!token.isOperator()) {
            values.push_back(std::move(token));
            continue;
        }
        const int code = token.code();
        if (code == kCodeSeparator)
            continue;
        const auto taken = static_cast<std::size_t>(operandCount(code));
        if (values.size() < taken) {
            context.message = {ids::kTooFewOperands, token.text};
            postfixList.clear();
            return false;
        }
        std::vector<CToken> operands(std::make_move_iterator(values.end() - static_cast<std::ptrdiff_t>(taken)),
                                     std::make_move_iterator(values.end()));
        values.resize(values.size() - taken);
        CToken result = std::move(token);
        if (!checkOnly) {
            for (CToken& operand : operands)
                readColumn(operand, context.environment);
            if (!ApplyFunction(code, result, operands, context)) {
                postfixList.clear();
                return false;
            }
        }
        result.name = "$" + std::to_string(temporary);
        result.text = "TEMPVAR" + std::to_string(temporary);
        ++temporary;
        values.push_back(std::move(result));
    }
    if (values.size() != 1) {
        context.message = {ids::kNotOneResult, {}};
        postfixList.clear();
        return false;
    }
    postfixList = std::move(values);
    return true;
}

bool evaluateFormula(std::string_view text, const FormulaEnvironment& environment, bool checkOnly, TokenValues& result,
                     int& domainError, FormulaMessage& message)
{
    result = TokenValues{};
    domainError = 0;
    EvaluationContext context(environment);
    TokenList postfix;
    if (!ParseExpression(text, environment, postfix, context.message) || !RunPostfix(postfix, context, checkOnly)) {
        message = std::move(context.message);
        return false;
    }
    domainError = context.domainError;
    CToken& last = postfix.front();
    if (!last.isColumnReference())
        last.column = -1;
    result = std::move(static_cast<TokenValues&>(last));
    return true;
}

std::vector<int> referencedColumns(std::string_view text, const FormulaEnvironment& environment)
{
    TokenList postfix;
    FormulaMessage ignored;
    std::vector<int> columns;
    if (!ParseExpression(text, environment, postfix, ignored))
        return columns;
    for (const CToken& token : postfix)
        if (token.isColumnReference())
            columns.push_back(token.column);
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    return columns;
}

} // namespace gridell
