/*
 * Splits a series into trend-cycle, seasonal indices and irregular part, and derives the
 * seasonally adjusted series. A centred average one season long gives the trend-cycle; the ratios
 * or differences to it are averaged by season position, normalised, and then taken out of both the
 * irregular part and the series. The irregular vector holds the unnormalised values between these
 * steps, and x is read again after it is written, so neither it nor trendCycle may share memory
 * with x.
 */
#include "modules/timeseries/seasonal_decomposition.h"

#include <vector>

#include "modules/timeseries/moving_averages.h"
#include "modules/timeseries/series_support.h"

namespace sevorn {

TsStatus SeasonalDecomposition(std::span<const double> x, std::span<double> trendCycle, std::span<double> indices,
                               std::span<double> irregular, std::span<double> adjusted, std::uint32_t method)
{
    if (method > kAdditive)
        return TsBadMethod;
    const std::size_t season = indices.size();
    if (season == 0)
        return TsNoSeason;
    const std::size_t lead = leadingMissing(x);
    const std::size_t m = x.size() - lead;
    // Two full seasons are needed: with a season of 4, 7 values give 7 / 4 = 1 and are refused.
    if (m / season < 2)
        return TsTooFewValues;
    std::vector<std::size_t> counts(season, 0);
    const bool multiplicative = method == kMultiplicative;
    if (const TsStatus status = CenteredMovingAverage(x, trendCycle, static_cast<std::uint32_t>(season));
        status != TsOk)
        return status;

    // The ratio to (difference from) the trend-cycle wherever it is defined, kept in the
    // irregular vector, and its mean by season position.
    std::fill(indices.begin(), indices.end(), 0.0);
    for (std::size_t t = 0; t < x.size(); ++t) {
        if (t < lead || isMissing(trendCycle[t])) {
            irregular[t] = kMissing;
            continue;
        }
        const double level = trendCycle[t];
        irregular[t] = level == 0 ? 0 : multiplicative ? x[t] / level : x[t] - level;
        // Positions count from the first value after the leading missing ones: with lead 2 and
        // season 4, t = 7 belongs to index 1.
        const std::size_t j = (t - lead) % season;
        indices[j] += multiplicative ? 100 * irregular[t] : irregular[t];
        ++counts[j];
    }
    double sum = 0;
    for (std::size_t j = 0; j < season; ++j) {
        // Missing values inside the series can leave a position without any defined trend-cycle;
        // its index becomes 0 instead of a division by zero.
        indices[j] = counts[j] > 0 ? indices[j] / static_cast<double>(counts[j]) : 0;
        sum += indices[j];
    }

    const auto index = [&](std::size_t t) { return indices[(t - lead) % season]; };
    if (multiplicative) {
        // Indices as factors averaging 1.
        const double scale = sum == 0 ? 0 : static_cast<double>(season) / sum;
        // The means are percentages here, and the scale removes that too: 90, 110, 80, 120 sum to
        // 400, so 4 / 400 turns them into 0.9, 1.1, 0.8, 1.2.
        for (double& value : indices)
            value *= scale;
        for (std::size_t t = lead; t < x.size(); ++t) {
            if (!isMissing(irregular[t]))
                irregular[t] = index(t) == 0 ? 100 * irregular[t] : 100 * irregular[t] / index(t);
            if (isMissing(x[t]))
                adjusted[t] = kMissing;
            else if (index(t) != 0)
                adjusted[t] = x[t] / index(t);
        }
        // Back to percentages only now, because the loop above divides by the indices as factors.
        for (double& value : indices)
            value *= 100;
    } else {
        // Centres the indices on 0: 3, -1, 2, 0 have mean 1 and become 2, -2, 1, -1.
        if (sum != 0) {
            const double mean = sum / static_cast<double>(season);
            for (double& value : indices)
                value -= mean;
        }
        for (std::size_t t = lead; t < x.size(); ++t) {
            if (!isMissing(irregular[t]))
                irregular[t] -= index(t);
            adjusted[t] = isMissing(x[t]) ? kMissing : x[t] - index(t);
        }
    }
    fillMissing(adjusted.first(lead));
    return TsOk;
}

} // namespace sevorn
