#pragma once

// The formula evaluator: runs a postfix list and leaves one result token, a vector of numbers
// or of fixed-width character values, or a plain reference to a sheet column.
//
// Every operator takes the tokens directly before it (its hundreds digit says how many) and
// becomes a temporary holding its result. Element-wise functions make as many values as their
// first operand that is not a single value; a missing operand value gives a missing element;
// an argument outside a function's domain gives a missing element and records the function's
// code in domainError, without failing the evaluation.

#include <cstddef>
#include <span>
#include <string_view>

#include "datasheet/formula_parser.h"
#include "datasheet/formula_tokens.h"
#include "records/export.h"

namespace gridell {

// No result may hold more values than this: a vector that large comes only from a mistake
// such as a repetition count typed too long, and would exhaust memory.
inline constexpr std::size_t kMaxFormulaValues = 1000000;

// The domain-error code of a result too large for a double (no function has this code).
inline constexpr int kOverflowDomain = 999;

// The state of one evaluation.
struct EvaluationContext {
    explicit EvaluationContext(const FormulaEnvironment& sheet) : environment(sheet) {}
    const FormulaEnvironment& environment;
    int domainError = 0;
    FormulaMessage message;  // why the evaluation failed
};

// Runs the list in place; true leaves exactly one token in it.
ORVAN_EXPORT bool RunPostfix(TokenList& postfixList, EvaluationContext& context, bool checkOnly);

// Computes one operator or function into result; the operands stand in expression order, and
// column references among them have already been read into values.
ORVAN_EXPORT bool ApplyFunction(int code, CToken& result, std::span<CToken> operands, EvaluationContext& context);

// Parses and evaluates a normalised expression. On success result holds the values (none for
// a plain column reference, whose record is in result.column); in check-only mode nothing is
// computed, only operand counts and the single result are checked.
ORVAN_EXPORT bool evaluateFormula(std::string_view text, const FormulaEnvironment& environment, bool checkOnly,
                                  TokenValues& result, int& domainError, FormulaMessage& message);

// The column records an expression refers to; empty when it does not parse.
ORVAN_EXPORT std::vector<int> referencedColumns(std::string_view text, const FormulaEnvironment& environment);

}  // namespace gridell
