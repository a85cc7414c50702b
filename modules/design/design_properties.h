#pragma once

// What a design can and cannot separate, computed from its runs: the alias structure of a
// screening design (which effects share a contrast) and the correlations between the columns
// of the model's effects.

#include <optional>
#include <string>
#include <vector>

namespace dumarel {

inline constexpr int kMostContrasts = 256;

// The contrasts of the first `runs` rows of the coded matrix (rows of k values): the main
// effects, then every term up to maxOrder letters either joins the first contrast it is not
// orthogonal to ("+BCD" or "-BCD" by the sign of their inner product) or opens a contrast of
// its own. nullopt when a 257th contrast would be needed.
std::optional<std::vector<std::string>> AliasContrasts(const std::vector<double>& matrix, int k, int runs,
                                                       int maxOrder);

// The value of a term (letters of factors) in a row of coded factor values; missing when a
// factor's value is.
double TermValue(const std::string& term, const std::vector<double>& codedRow);

// The correlations of the terms' columns over the rows (each a row of coded factor values,
// missing where unknown), each pair over the rows where both are present; missing where a
// column does not vary over them. nullopt when some pair shares no row.
std::optional<std::vector<std::vector<double>>> EffectCorrelations(const std::vector<std::vector<double>>& rows,
                                                                   const std::vector<std::string>& terms);

} // namespace dumarel
