#include "modules/timeseries/moving_averages.h"

#include <cmath>

#include "modules/timeseries/series_support.h"

namespace sevorn {
namespace {

// Prefix sums of a series for window sums in one pass. They are compensated (Neumaier), so that
// the difference of two of them, a window's sum, keeps its digits however long the series and
// however far it lies from 0; a prefix count of missing values tells the windows that hold one.
// The memory is taken once, before any output is written.
class WindowSums {
public:
    explicit WindowSums(std::size_t count)
    {
        sum_.reserve(count + 1);
        compensation_.reserve(count + 1);
        missing_.reserve(count + 1);
    }

    // Reads every value before the caller writes anything, so the output may be the input.
    void take(std::span<const double> values)
    {
        sum_.assign(1, 0.0);
        compensation_.assign(1, 0.0);
        missing_.assign(1, 0);
        double sum = 0;
        double compensation = 0;
        std::size_t missing = 0;
        for (const double value : values) {
            if (isMissing(value)) {
                ++missing;
            } else {
                const double next = sum + value;
                compensation += std::fabs(sum) >= std::fabs(value) ? (sum - next) + value : (value - next) + sum;
                sum = next;
            }
            sum_.push_back(sum);
            compensation_.push_back(compensation);
            missing_.push_back(missing);
        }
    }

    // The values from..to-1.
    bool complete(std::size_t from, std::size_t to) const { return missing_[to] == missing_[from]; }
    double sum(std::size_t from, std::size_t to) const
    {
        return (sum_[to] - sum_[from]) + (compensation_[to] - compensation_[from]);
    }

private:
    std::vector<double> sum_;
    std::vector<double> compensation_;
    std::vector<std::size_t> missing_;
};

// out[t] = the mean of in[t - length + 1 .. t]; the first length - 1 positions are missing.
void trailingMeans(WindowSums& sums, std::span<const double> in, std::span<double> out, std::size_t length)
{
    sums.take(in);
    for (std::size_t t = 0; t < in.size(); ++t) {
        if (t + 1 < length) {
            out[t] = kMissing;
            continue;
        }
        const std::size_t from = t + 1 - length;
        out[t] = sums.complete(from, t + 1) ? sums.sum(from, t + 1) / static_cast<double>(length) : kMissing;
    }
}

// The mean of two neighbours, missing when either is.
double meanOfPair(double a, double b)
{
    return isMissing(a) || isMissing(b) ? kMissing : (a + b) / 2;
}

} // namespace

TsStatus MovingAverage(std::span<const double> x, std::span<double> out, std::uint32_t length)
{
    if (length == 0)
        return TsBadLength;
    const std::size_t lead = leadingMissing(x);
    const std::size_t m = x.size() - lead;
    if (length > m)
        return TsBadLength;
    WindowSums sums(m);
    trailingMeans(sums, x.subspan(lead), out.subspan(lead), length);
    fillMissing(out.first(lead));
    return TsOk;
}

TsStatus CenteredMovingAverage(std::span<const double> x, std::span<double> out, std::uint32_t length)
{
    const std::size_t lead = leadingMissing(x);
    const std::size_t m = x.size() - lead;
    if (!centredWindowFits(m, length))
        return TsBadLength;
    WindowSums sums(m);
    const std::span<double> y = out.subspan(lead);
    trailingMeans(sums, x.subspan(lead), y, length);
    // Each trailing mean moves back to the centre of its window.
    const std::size_t h = (length - 1) / 2;
    const std::size_t first = length - 1 - h;
    for (std::size_t c = first; c + h < m; ++c)
        y[c] = y[c + h];
    fillMissing(y.last(h));
    if (length % 2 == 0) {
        for (std::size_t c = first; c + h + 1 < m; ++c)
            y[c] = meanOfPair(y[c], y[c + 1]);
        y[m - h - 1] = kMissing;
    }
    fillMissing(out.first(lead));
    return TsOk;
}

TsStatus CompoundMovingAverage(std::span<const double> x, std::span<double> out, std::span<const std::uint32_t> lengths)
{
    if (lengths.empty())
        return TsNoLengths;
    const std::size_t lead = leadingMissing(x);
    const std::size_t m = x.size() - lead;
    if (m < 2)
        return TsTooFewValues;
    // Every pass is checked before the first one writes: pass k starts where the previous ones
    // left their first value, `offset` values on.
    std::size_t offset = 0;
    for (auto length = lengths.rbegin(); length != lengths.rend(); ++length) {
        if (*length == 0 || *length > m - offset)
            return TsBadLength;
        offset += *length - 1;
    }
    WindowSums sums(m);
    const std::span<double> y = out.subspan(lead);
    trailingMeans(sums, x.subspan(lead), y, lengths.back());
    offset = lengths.back() - 1;
    for (auto length = lengths.rbegin() + 1; length != lengths.rend(); ++length) {
        trailingMeans(sums, y.subspan(offset), y.subspan(offset), *length);
        offset += *length - 1;
    }
    fillMissing(out.first(lead));
    return TsOk;
}

TsStatus WeightedMovingAverage(std::span<const double> x, std::span<double> out, std::span<const double> weights)
{
    if (sharesMemory(x, out))
        return TsSameVector;
    const std::size_t length = weights.size();
    if (length == 0)
        return TsBadLength;
    if (length > x.size())
        return TsTooFewValues;
    fillMissing(out);
    const std::size_t h = (length - 1) / 2;
    for (std::size_t i = 0; i + length <= x.size(); ++i) {
        double sum = 0;
        bool complete = true;
        for (std::size_t k = 0; k < length && complete; ++k) {
            complete = !isMissing(x[i + k]);
            sum += weights[k] * x[i + k];
        }
        out[i + length - 1 - h] = complete ? sum : kMissing;
    }
    return TsOk;
}

std::vector<double> HendersonWeights(std::uint32_t length)
{
    const double p = (length + 3) / 2.0;
    const double p2 = p * p;
    const double denominator = 8 * p * (p2 - 1) * (4 * p2 - 25) * (4 * p2 - 9) * (4 * p2 - 1);
    std::vector<double> weights(length);
    const int half = static_cast<int>(length - 1) / 2;
    for (int j = -half; j <= half; ++j) {
        const double j2 = static_cast<double>(j) * j;
        weights[static_cast<std::size_t>(j + half)] = 315 * (p2 - j2) * ((p + 1) * (p + 1) - j2) *
                                                      (3 * p2 - 16 - 11 * j2) * ((p - 1) * (p - 1) - j2) / denominator;
    }
    return weights;
}

TsStatus HendersonsMovingAverage(std::span<const double> x, std::span<double> out, std::uint32_t length)
{
    if (sharesMemory(x, out))
        return TsSameVector;
    if (length < 3 || length % 2 == 0 || length > x.size())
        return TsBadLength;
    const std::vector<double> weights = HendersonWeights(length);
    return WeightedMovingAverage(x, out, weights);
}

TsStatus SpencersMovingAverage(std::span<const double> x, std::span<double> out, std::uint32_t length)
{
    if (sharesMemory(x, out))
        return TsSameVector;
    if ((length != 15 && length != 21) || length > x.size())
        return TsBadLength;
    std::vector<double> weights;
    if (length == 15) {
        for (const double w : kSpencer15)
            weights.push_back(w / kSpencer15Divisor);
    } else {
        for (const double w : kSpencer21)
            weights.push_back(w / kSpencer21Divisor);
    }
    return WeightedMovingAverage(x, out, weights);
}

} // namespace sevorn
