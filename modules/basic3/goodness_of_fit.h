// The chi-square goodness-of-fit test of a fitted distribution: classes chosen for the kind,
// the values counted into them, and classes merged until each row expects at least 5 values.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "modules/basic3/distribution_fit.h"

namespace tervale {

struct FitClasses {
    int count = 0;
    double lower = 0;
    double upper = 0;
};

// Continuous kinds: ceil(3.322 log10 n + 1) classes over the nice scale of the range widened by
// 5 % each side; discrete kinds: one class per whole number from the kind's lowest value (0 for
// counts, the fitted lower limit of the discrete uniform) to the largest.
FitClasses ChooseFitClasses(FitKind kind, std::span<const double> values, const FitParameters& params);

struct ClassCounts {
    std::vector<int> counts;
    int below = 0;  // at or below the lower limit
    int above = 0;  // above the upper limit
};

// Counts the values into k classes of equal width, open on the left and closed on the right; a
// value that rounding puts past the last class's computed limit is still counted in it.
ClassCounts TabulateClasses(std::span<const double> values, double lower, double upper, int k);

struct GoodnessOfFitRow {
    std::optional<double> lower;  // missing for the first row ("at or below")
    std::optional<double> upper;  // missing for the last row ("above")
    int observed = 0;
    double expected = 0;
    double chiSquare = 0;
};

struct GoodnessOfFitTest {
    bool enoughValues = false;  // 30 values or more
    std::vector<GoodnessOfFitRow> rows;
    int degreesOfFreedom = 0;
    std::optional<double> chiSquare;  // missing with no degrees of freedom left
    std::optional<double> pValue;
};

// Codes may be empty (all exact); with codes, every left-censored value falls in the first row
// and every right-censored value in the last.
GoodnessOfFitTest GoodnessOfFitChiSquare(FitKind kind, const FitParameters& params, std::span<const double> values,
    std::span<const double> codes, const FitClasses& classes);

} // namespace tervale
