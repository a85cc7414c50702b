#pragma once

// The formula parser: an expression text becomes a postfix list of tokens for the evaluator.
//
// Callers first normalise the text with RemoveBlanksOutsideQuotes. The text is split into
// tokens (operators, parentheses, separators and runs of other characters), each token is
// classified (function name when a "(" follows, operator, number, column name), parentheses
// become precedence weights, and the infix order becomes postfix order: higher weights bind
// first and equal weights group from left to right, so -2^2 is (-2)^2 and 2^3^2 is (2^3)^2.
// Function and column names are found without regard to case. When the locale's decimal
// character is a comma, a comma belongs to a number and arguments are separated by ";".

#include <string>
#include <string_view>
#include <vector>

#include "datasheet/formula_tokens.h"
#include "records/export.h"

namespace gridell {

using TokenList = std::vector<CToken>;

// Longer expressions are refused: their weights would no longer fit, and no field offers so
// much.
inline constexpr std::size_t kMaxExpressionLength = 8192;

// The text without leading and trailing blanks, without every blank outside double or single
// quotes, and without the quote characters themselves.
ORVAN_EXPORT std::string RemoveBlanksOutsideQuotes(std::string_view text);
ORVAN_EXPORT void RemoveBlanksOutsideQuotesInPlace(std::string& text);

// The text as typed, before RemoveBlanksOutsideQuotes: false with the message when a quote is
// not closed, or when blanks stand inside a name, number or function name ("h p", "1 000")
// other than where a column's own name has them ("Sepal Length"). Dropping those quotes and
// blanks would silently read another expression.
ORVAN_EXPORT bool CheckExpressionText(std::string_view text, const FormulaEnvironment& environment,
                                      FormulaMessage& message);

// The tokens of the text in their order, unclassified.
ORVAN_EXPORT TokenList splitFormulaText(std::string_view text, char decimal);

// Builds the postfix list of a normalised expression; false with the message to show when the
// text holds an unknown name, unbalanced parentheses or a number with trailing characters.
ORVAN_EXPORT bool ParseExpression(std::string_view text, const FormulaEnvironment& environment,
                                  TokenList& postfixList, FormulaMessage& message);

}  // namespace gridell
