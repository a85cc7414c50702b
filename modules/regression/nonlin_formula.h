// The identifiers of a nonlinear model's formula: which name data-sheet columns (the independent
// variables), which stand for unknown parameters, and the formula rewritten with either replaced
// by the model parser's placeholder numbers or by values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace briskel {

// The placeholder number of parameter or variable k (0 to 11): "1.2345e40" to "1.2345e51".
std::string PlaceholderOf(int k);

// The names found, in order of first appearance, the first twelve kept, and how many there were.
struct FormulaNames {
    std::vector<std::string> names;
    int count = 0;
};

// Identifiers that name a column (ignoring case and the columns' blanks), skipping function
// calls (a name followed by "("). Number literals, their exponents included ("1E-3"), are no
// identifiers.
FormulaNames CollectIndependentVariables(std::string_view text, const std::vector<std::string>& columnNames);
// Identifiers that name no column and are no function calls: the unknowns.
FormulaNames CollectUnknowns(std::string_view text, const std::vector<std::string>& columnNames);

// Every identifier equal to name (ignoring case) replaced by the replacement text.
std::string ReplaceIdentifier(std::string_view text, std::string_view name, std::string_view replacement);

} // namespace briskel
