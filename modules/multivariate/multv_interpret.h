#pragma once

// The Commentator paragraphs of the module's analyses: each builder returns the whole text of
// one item of the record, empty for an item without one.

#include <string>
#include <vector>

namespace records {
class CProcDoc;
}

namespace polmare {

std::string PcompInterpret(const records::CProcDoc& record, int item);
std::string BuildFactorInterpretation(const records::CProcDoc& record, int item);
std::string BuildCanonInterpretation(const records::CProcDoc& record, int item);
std::string DiscrimInterpret(const records::CProcDoc& record, int item);
std::string ClusterInterpret(const records::CProcDoc& record, int item);

// How a negative first term is signed: "-0.5*X1", or " - 0.5*X1" as every later term is (the
// principal components' paragraph writes it so).
enum class FirstTermSign { Joined, Spaced };

// The first component (factor) as a weighted sum of the variables, element [j][0] of the
// loadings at j * stride: weights 0.5 and -0.25 on X1 and X2 give "0.5*X1 - 0.25*X2".
std::string FirstComponentEquation(const records::CProcDoc& record, const std::vector<double>& loadings, int stride,
                                   FirstTermSign sign = FirstTermSign::Joined);
// The same over `count` variables from `first`, weight j at j * stride.
std::string VariablesEquation(const records::CProcDoc& record, const std::vector<double>& weights, int stride,
                              int first, int count, FirstTermSign sign = FirstTermSign::Joined);

} // namespace polmare
