// General linear models: effect classification, factor level coding, effect-coded design columns
// and the swept cross-product fit with sequential and partial sums of squares.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "kit/numeric_profile.h"
#include "modules/regression/regression_residuals.h"

namespace briskel {

inline constexpr double kGlmMissing = -32768.0;
inline constexpr int kMaxEffects = 256;

enum EffectKind : int {
    kInvalidEffect = 0,
    kQuantitative = 1,
    kQuantitativeCrossed = 2,
    kCategorical = 3,
    kCategoricalCrossed = 4,
    kCategoricalNested = 5,
    kMixedCrossed = 6,
    kMixedNested = 7,
};

// Kind of one model line; letter 'A' + k is factor k, categorical when k < categoricalCount.
int ClassifyEffect(std::string_view line, int categoricalCount);

// Level of each row (0-based, in sorted order of the values; kGlmMissing for a missing value)
// and the level labels.
struct LevelCoding {
    std::vector<double> level;
    std::vector<std::string> labels;
};
LevelCoding CodeTextLevels(const std::vector<std::string>& values);
// A numeric level's label: a whole number in full, any other value in six significant digits
// with the profile's decimal character (the modules' profile of the default "Intl" values when
// none is given).
LevelCoding CodeNumericLevels(const std::vector<double>& values, const orvan::NumericProfile& profile);
LevelCoding CodeNumericLevels(const std::vector<double>& values);

struct GlmInput {
    std::vector<double> response;             // kGlmMissing where missing
    std::vector<std::vector<double>> factors; // categorical (levels) first, then quantitative values
    std::vector<int> levelCounts;             // one per categorical factor
    std::vector<std::string> modelLines;
    bool constant = true;
    std::vector<double> weight;    // weight variable; empty for none
    std::vector<double> rowWeight; // 0 marks a validation row; empty for all 1
    std::vector<int> excluded;     // 1 for an excluded row; empty for none
    // Further responses fitted jointly with the first (a multivariate analysis): a row is used
    // only where every response is present.
    std::vector<std::vector<double>> otherResponses;
};

struct GlmEffect {
    std::string label; // letters and '(' of the line
    int kind = kInvalidEffect;
    int df = 0;
    int effectiveDf = 0;
};

struct GlmFit {
    int error = 0; // 0, 3, 4, 1008, 1042, 1134, 1139
    std::string dependenceText;
    std::vector<GlmEffect> effects;
    int p = 0;
    int estimable = 0;
    int rowsUsed = 0;
    double modelSS = 0, residualSS = 0, totalSS = 0;
    double modelDf = 0, residualDf = 0, totalDf = 0;
    std::vector<double> coefficients;
    std::vector<double> varianceFactors;
    std::vector<double> vif;
    std::vector<int> aliased;
    std::vector<double> typeI, typeIII;
    std::vector<int> status;    // 0 used, 1 complete but not used, 2 incomplete
    std::vector<double> fitted; // kGlmMissing for incomplete rows
    std::vector<double> leverage;
    // The unscaled inverse of the cross products on the raw scale, p x p (0 for aliased columns).
    std::vector<double> inverse;
    // Means of the model columns, then the response, over the rows used (0 without the constant).
    std::vector<double> columnMeans;
    std::vector<double> vifBase; // diagonal after the constant's sweep
    // With further responses, r x r blocks over the responses in input order: the Type I
    // hypothesis matrix of each effect followed by the error matrix, and the Type III
    // hypothesis matrix of each effect.
    std::vector<double> typeIMatrices;
    std::vector<double> typeIIIMatrices;
    int lastUsedRow = 0;      // 1-based
    int dependentEffect = -1; // the effect a failed sweep found linearly dependent
    // For each effect, nested ones only: the reference level of every used row's cell.
    std::vector<std::vector<double>> nestedReference;
    // For each effect, nested ones only: the nested factor's levels used in each cell.
    std::vector<std::map<std::vector<int>, std::vector<int>>> nestedLevels;
    double durbinWatson = kGlmMissing;
    ResidualGroupStatistics estimation, validation;
};

// For each effect (empty for all but nested ones): the levels of its nested factor that occur on
// the used rows of each cell of its nesting factors (the key: their levels), ascending. A nested
// level is identified within its cell: column digit d of the cell codes its d-th level against
// the last, and the digits past the cell's own levels stay 0 (aliased), so cells need not share
// level codes nor hold every level.
using NestedLevels = std::vector<std::map<std::vector<int>, std::vector<int>>>;
NestedLevels CollectNestedLevels(const GlmInput& input, const std::vector<GlmEffect>& effects,
                                 const std::vector<char>& used);

// Value of model column `column` at a row of `input` (a data row, or a design point whose
// categorical factors hold a level or -1 for averaged), nested effects coded within the cell's
// own levels; kGlmMissing when a value it needs is missing.
double ComputeDesignValue(const GlmInput& input, const std::vector<GlmEffect>& effects, int row, int column,
                          const NestedLevels& nestedLevels);

GlmFit FitGlm(const GlmInput& input);

} // namespace briskel
