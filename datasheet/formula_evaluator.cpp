#include "datasheet/formula_evaluator.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
        token.allocateNumbers(n);
        for (std::size_t i = 0; i < n; ++i)
            token.numbers[i] = environment.columnValue(token.column, static_cast<int>(i) + 1).number;
    }
}

bool applyElementwise(ElementFunction function, CToken& result, std::span<CToken> operands, EvaluationContext& context)
{
    for (const CToken& operand : operands)
        if (operand.isCharacter())
            return refuse(context, ids::kNeedsNumbers);
    // The first operand that is not a single value sets the length.
    std::size_t n = operands[0].count;
    for (std::size_t k = 1; k < operands.size() && n == 1; ++k)
        n = operands[k].count;
    if (!allocateNumberResult(result, n, context))
        return false;
    std::array<double, 4> values{};
    for (std::size_t i = 0; i < n; ++i) {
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
        result.numbers[i] = domain != 0 ? records::kMissing : value;
    }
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
    if (const ElementFunction function = elementFunction(code))
        return applyElementwise(function, result, operands, context);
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
    if (!computeFunction(code, result, operands, context))
        return false;
    // A result past the range of doubles is missing, as a failing math call is, and is said to
    // be too large; what is undefined (NaN) is missing without a word.
    for (double& value : result.numbers) {
        if (std::isinf(value) && context.domainError == 0)
            context.domainError = kOverflowDomain;
        if (!std::isfinite(value))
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
