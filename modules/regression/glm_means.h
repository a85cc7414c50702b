// General Linear Models' least squares means: the fitted model at each level of a categorical
// factor and each cell of a two-factor interaction or of a nested effect, the other categorical
// factors averaged over their levels and the quantitative factors at their means, and the text of
// their table.
#pragma once

#include <string>
#include <vector>

#include "modules/regression/glm_fit.h"
#include "records/analysis_record.h"

namespace briskel {

// Means layout: entry 0 the grand mean, then each categorical main effect's levels, each
// two-factor categorical interaction's cells (first factor outer) and each nested effect's cells
// (with one factor before the parenthesis: over its letters in order, the last fastest), in model
// order.
struct LeastSquaresMeans {
    std::vector<double> mean;     // kGlmMissing where the model cannot be evaluated
    std::vector<double> unscaled; // standard error before the root of the error mean square
    std::vector<int> count;       // rows used in the cell
    std::vector<int> firstCell;   // per effect, its first entry (-1 for an effect without cells)
};

// The fitted model of the response shown, and its unscaled standard error, at a design point:
// one value per factor, categorical factors first (a level number, or -1 for the average over
// the levels), then the quantitative factors' values.
class LeastSquaresEvaluator {
public:
    explicit LeastSquaresEvaluator(const records::CProcDoc& record);
    // Every categorical factor averaged, every quantitative factor at its mean.
    std::vector<double> averagedPoint() const;
    void evaluate(const std::vector<double>& point, double& mean, double& unscaled) const;

private:
    const records::CProcDoc& record_;
    int p_ = 0;
    std::vector<double> coefficient_;
    std::vector<bool> aliased_;
    std::vector<GlmEffect> effects_;
    mutable GlmInput input_;
    NestedLevels nestedLevels_;
};

// From the blocks of the record's computation, for the response shown.
LeastSquaresMeans ComputeLeastSquaresMeans(const records::CProcDoc& record);

// The same, computed once per computation: kept in the record by the first pane that asks and
// read back by the others while the response shown is the one they were kept for.
LeastSquaresMeans LeastSquaresMeansOf(records::CProcDoc& record);
// Frees the kept means; every computation calls it before it changes the record's blocks.
void ForgetLeastSquaresMeans(records::CProcDoc& record);

// The index of the last effect that is the factor's main effect (its line is the factor's
// letter alone), or -32768; the comparisons and plots read its cells.
int FindFactorMainEffect(const records::CProcDoc& record, int factor);

// The text of item 3 (CR LF line ends).
std::string GlmMeansText(records::CProcDoc& record);

} // namespace briskel
