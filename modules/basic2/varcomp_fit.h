// The variance components of a fully nested random-effects design, balanced or not: the rows
// ordered by the factors, the levels of each factor numbered within its parent level, the
// hierarchical analysis of variance, the coefficients of the expected mean squares and the
// components solved from them (moment estimates, a negative estimate set to zero).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "resources/KIPLAR/kiplar_ids.h"

namespace duvale {

// One factor's values per row: numbers (-32768 missing), or fixed-width texts (blank missing)
// when `width` is positive.
struct NestedFactor {
    std::span<const double> numbers{};
    std::string_view text{};
    int width = 0;
};

inline constexpr int kNestedTooFewRows = resource_ids::kiplar::kAllValuesEqual;

struct NestedComponents {
    int error = 0; // 0, or kNestedTooFewRows
    int usedCount = 0;
    double grandMean = 0.0;
    double totalSS = 0.0;
    std::vector<std::int32_t> used;  // per row: 1 used
    std::vector<std::int32_t> order; // every row, ordered by the factors, outermost first
    // levelOf[i][r]: row r's level (from 0) of factor i; -1 for a row not used.
    std::vector<std::vector<std::int32_t>> levelOf;
    std::vector<int> factorLevels; // n_i
    std::vector<int> levelStart;   // global number of factor i's first level
    // Per level in global order: all levels of factor 1, then of factor 2, ...
    std::vector<std::int32_t> counts;
    std::vector<double> means;
    std::vector<double> stdDevs;         // 0 for a level of one row
    std::vector<std::int32_t> firstRows; // the level's first row in the order
    std::vector<std::int32_t> parents;   // global number of the parent level; -1 for factor 1
    // The sources: factor 1 to factor k, then the residual when the innermost cells hold
    // replicates.
    int sources = 0;
    std::vector<double> sumsOfSquares;
    std::vector<std::int32_t> df;
    std::vector<double> meanSquares; // missing without degrees of freedom
    // E(MS_s) = sum over j of ems[s * sources + j] sigma_j^2; a source without degrees of
    // freedom has a missing row.
    std::vector<double> ems;
    std::vector<double> components; // missing where the source has no degrees of freedom
    std::vector<double> residuals;  // per row: y less its innermost cell's mean; missing if unused
    bool perfectFit = false;
};

// The analysis of `y` by the factors, outermost first.
NestedComponents FitNestedComponents(std::span<const double> y, std::span<const NestedFactor> factors);

// The components of the expected mean squares solved from the last source back to the first,
// each negative estimate set to zero before the sources above use it. A source without degrees
// of freedom (missing mean square) has no component; the sources above take it as zero, so
// that the variation of a factor that never splits its parent goes to the parent.
std::vector<double> SolveComponents(std::span<const double> meanSquares, std::span<const double> ems);

// The mean with a second pass that adds the mean of the deviations, so that values sharing
// many leading digits keep what doubles can hold.
double CorrectedMean(std::span<const double> values);

} // namespace duvale
