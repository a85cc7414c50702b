#pragma once

// Comparing the means of groups, for every analysis that compares them (One-Way ANOVA,
// Multifactor ANOVA, General Linear Models): the multiplier of the intervals around the means
// that the means plots draw, and the multiple range tests with their homogeneous groups (LSD,
// Tukey HSD, Scheffe, Bonferroni, Newman-Keuls, Duncan). Dunnett's comparisons with a control
// take their critical values from critical_value_table.h. Plain values in, plain structs out.

#include <cstdint>
#include <span>
#include <vector>

#include "records/export.h"

namespace orvan {

// The intervals a means plot draws around each mean: plus and minus the multiplier times the
// mean's standard error.
enum class MeanIntervalKind : int { Confidence = 0, Lsd, TukeyHsd, Scheffe, Bonferroni };

// The multiplier of the intervals of `groups` means at `confidencePercent` on df error degrees
// of freedom: the t quantile for confidence intervals, and for the comparison intervals half
// the critical difference over the standard error of a mean (so two intervals that do not
// overlap mark a significant difference). 0 without error degrees of freedom.
ORVAN_EXPORT double IntervalMultiplier(MeanIntervalKind kind, double df, int groups, double confidencePercent);

enum class RangeMethod : int { Lsd = 0, TukeyHsd, Scheffe, Bonferroni, NewmanKeuls, Duncan };
struct RangeTest {
    bool valid = false;                     // false without residual degrees of freedom
    std::vector<int> order;                 // groups in ascending order of their means
    std::vector<std::vector<char>> columns; // homogeneous groups: columns[g][place]
    std::vector<char> differs;              // k x k by group: 1 when the pair differs significantly
    // k x k by group for the pairwise methods (the least difference that is significant; missing
    // for a group without values), else empty.
    std::vector<double> limits;
    bool differ(int i, int j) const
    {
        return differs[static_cast<std::size_t>(i) * order.size() + static_cast<std::size_t>(j)] != 0;
    }
    double limit(int i, int j) const
    {
        return limits[static_cast<std::size_t>(i) * order.size() + static_cast<std::size_t>(j)];
    }
};

// The range test over any means: the pairwise methods judge a difference by
// `pairwiseMeanSquare`, the stepwise ones by `stepwiseMeanSquare`, both on `df` degrees of
// freedom; `tieOrder` puts equal means in the order of their groups. A group without values
// (count 0) differs from none.
struct RangeTestInput {
    std::span<const double> means;
    std::span<const std::int32_t> counts;
    double pairwiseMeanSquare = 0.0;
    double stepwiseMeanSquare = 0.0;
    int df = 0;
    bool tieOrder = true;
};
ORVAN_EXPORT RangeTest ComputeRangeTest(const RangeTestInput& input, int method, double levelPercent);

} // namespace orvan
