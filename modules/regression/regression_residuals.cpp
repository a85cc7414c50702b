/*
 * Turns observed and fitted values into residuals and the error statistics of a fit. One pass over
 * the marked rows adds each to the estimation or the validation sums, which become weighted means
 * only at the end. The Durbin-Watson sums build up in the same pass from estimation rows alone, so
 * that statistic depends on row order.
 */
#include "modules/regression/regression_residuals.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "kit/least_squares.h"

namespace briskel {

// A residual carries the square root of the row's weight-variable value; the absolute, plain and
// percentage errors carry the weight itself, so that they are weighted means.
std::array<double, 12> ResidualTableOf(const ResidualSummary& summary)
{
    std::array<double, 12> table{};
    std::size_t k = 0;
    for (const ResidualGroupStatistics* g : {&summary.estimation, &summary.validation})
        for (const double v : {g->count, g->mse, g->mae, g->mape, g->me, g->mpe})
            table[k++] = v;
    return table;
}

double RowResidual(double observed, double fitted, bool logit)
{
    if (!logit)
        return orvan::ResidualCleared(observed, fitted);
    // Both values must lie strictly between 0 and 1; at either end the log odds are infinite or
    // NaN. Observed 0.75 against fitted 0.5 gives ln 3 - 0, about 1.0986.
    const double e = std::log(observed / (1.0 - observed)) - std::log(fitted / (1.0 - fitted));
    return std::fabs(e) < 1e-10 ? 0.0 : e;
}

ResidualSummary SummarizeResiduals(const std::vector<double>& observed, const std::vector<double>& fitted,
                                   const std::vector<double>& weight, const std::vector<double>& rowWeight,
                                   const std::vector<char>& inTable)
{
    struct Sums {
        double count = 0, squares = 0, absolute = 0, plain = 0, absolutePercent = 0, percent = 0, weights = 0;
        bool percentDefined = true;
    };
    Sums estimation, validation;
    double dwNumerator = 0.0, dwDenominator = 0.0, previous = 0.0;
    bool first = true;
    for (std::size_t row = 0; row < inTable.size(); ++row) {
        if (!inTable[row])
            continue;
        const double w = weight.empty() ? 1.0 : weight[row];
        const double root = weight.empty() ? 1.0 : std::sqrt(std::max(w, 0.0));
        const double y = observed[row];
        // With weight 4, observed 10 and fitted 9, e is 2: squares gains 4 and absolute gains 2 *
        // 2 = 4, so dividing by the weight gives an MSE and MAE of 1.
        const double e = orvan::ResidualCleared(y, fitted[row]) * root;
        const bool estimationRow = rowWeight.empty() || rowWeight[row] != 0.0;
        if (estimationRow) {
            // The difference reaches back to the last estimation row, across any skipped or
            // validation rows between. Residuals 1, -1, 2 give (4 + 9) / 6, about 2.17.
            if (!first)
                dwNumerator += (e - previous) * (e - previous);
            dwDenominator += e * e;
            previous = e;
            first = false;
        }
        Sums& sums = estimationRow ? estimation : validation;
        sums.count += 1;
        sums.squares += e * e;
        sums.absolute += std::fabs(e) * root;
        sums.plain += e * root;
        // One observed value at or below zero withholds MAPE and MPE from its whole group; the
        // other statistics still stand.
        if (y <= 0.0)
            sums.percentDefined = false;
        else {
            sums.absolutePercent += std::fabs(e / y) * root;
            sums.percent += e / y * root;
        }
        sums.weights += w;
    }
    ResidualSummary summary;
    summary.durbinWatson = dwDenominator == 0.0 ? records::kMissing : dwNumerator / dwDenominator;
    const auto finish = [](const Sums& sums, ResidualGroupStatistics& out) {
        out.count = sums.count;
        // An empty group or a zero total weight still reports its count, while the means stay
        // kMissing.
        if (sums.count == 0 || sums.weights == 0.0)
            return;
        out.mse = sums.squares / sums.weights;
        out.mae = sums.absolute / sums.weights;
        out.me = sums.plain / sums.weights;
        if (sums.percentDefined) {
            out.mape = 100.0 * sums.absolutePercent / sums.weights;
            out.mpe = 100.0 * sums.percent / sums.weights;
        }
    };
    finish(estimation, summary.estimation);
    finish(validation, summary.validation);
    return summary;
}

} // namespace briskel
