/*
 * Supplies control-chart factors by subgroup size, and Poisson lower tails. ChartFactor takes
 * fractional sizes and blends neighbouring entries that TabledFactor reads from the stored rows.
 * C4 has no stored row: TabledFactor sends it to ChartFactor, which works it out by formula.
 */
#include "modules/quality/chart_constants.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "modules/framework/module_distributions.h"
#include "records/missing_value.h"

namespace quental {
namespace {

#include "chart_factor_rows.inc"

} // namespace

double TabledFactor(FactorRow row, int n)
{
    if (n < 2 || n > kLargestTabledSize)
        return 0.0;
    const auto i = static_cast<std::size_t>(n);
    switch (row) {
    case FactorRow::D2:
        return kD2Row[i];
    case FactorRow::D3:
        return kD3Row[i];
    case FactorRow::GageD1:
        return kGageD1Row[i];
    case FactorRow::GageD2:
        return kGageD2Row[i];
    case FactorRow::C4:
        break;
    }
    return ChartFactor(FactorRow::C4, n);
}

double ChartFactor(FactorRow row, double n)
{
    if (row == FactorRow::C4) {
        // Written as a negated test so that a NaN size also gives the missing value.
        if (!(n >= 2.0))
            return records::kMissing;
        // Exact for every n: the shortcut 4(n - 1)/(4n - 3) is off in the fifth digit.
        return std::sqrt(2.0 / (n - 1.0)) * std::exp(std::lgamma(n / 2.0) - std::lgamma((n - 1.0) / 2.0));
    }
    const double m = std::min(std::max(n, 2.0), static_cast<double>(kLargestTabledSize));
    const double whole = std::floor(m);
    const int i = static_cast<int>(whole);
    if (m == whole)
        return TabledFactor(row, i);
    // A size of 25 has already returned, so i + 1 stays inside the row; 4.5 gives the midpoint of
    // the entries for 4 and 5.
    const double low = TabledFactor(row, i);
    return low + (TabledFactor(row, i + 1) - low) * (m - whole);
}

double PoissonCdf(double mean, double k)
{
    return k < 0.0 ? 0.0 : modframework::PoissonLowerTail(std::floor(k), mean);
}

} // namespace quental
