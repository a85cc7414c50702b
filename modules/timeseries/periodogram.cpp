#include "modules/timeseries/periodogram.h"

#include <cmath>
#include <numbers>
#include <numeric>
#include <utility>

#include "modules/timeseries/series_support.h"

namespace sevorn {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

bool powerOfTwo(std::size_t m)
{
    return m > 0 && (m & (m - 1)) == 0;
}

// The squared moduli |X_k|^2 of the discrete Fourier transform for k = 0 .. count - 1.

// Lengths other than powers of 2: the sums term by term, the angles 2 pi k j / m reduced
// exactly to a table, so that no sine or cosine is computed per term. (A second-order recursion
// per frequency costs the same but loses digits near frequencies 0 and 0.5: the third digit of
// a small ordinate beside a large one at 32766 values.)
void directSums(std::span<const double> y, std::span<double> power)
{
    const std::size_t m = y.size();
    std::vector<double> cosine(m);
    std::vector<double> sine(m);
    for (std::size_t i = 0; i < m; ++i) {
        cosine[i] = std::cos(kTwoPi * static_cast<double>(i) / static_cast<double>(m));
        sine[i] = std::sin(kTwoPi * static_cast<double>(i) / static_cast<double>(m));
    }
    for (std::size_t k = 0; k < power.size(); ++k) {
        double re = 0;
        double im = 0;
        std::size_t angle = 0;
        for (std::size_t j = 0; j < m; ++j) {
            re += y[j] * cosine[angle];
            im += y[j] * sine[angle];
            angle += k;
            if (angle >= m)
                angle -= m;
        }
        power[k] = re * re + im * im;
    }
}

// Powers of 2: an in-place radix-2 transform, its twiddle factors advanced by the
// trigonometric recurrence.
void fastTransform(std::span<const double> y, std::span<double> power)
{
    const std::size_t m = y.size();
    // Real and imaginary parts side by side.
    std::vector<double> work(2 * m, 0.0);
    for (std::size_t j = 0; j < m; ++j)
        work[2 * j] = y[j];
    const auto swapPoints = [&](std::size_t a, std::size_t b) {
        std::swap(work[2 * a], work[2 * b]);
        std::swap(work[2 * a + 1], work[2 * b + 1]);
    };
    for (std::size_t i = 1, j = 0; i < m; ++i) {
        std::size_t bit = m >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            swapPoints(i, j);
    }
    for (std::size_t span = 2; span <= m; span <<= 1) {
        const double theta = -kTwoPi / static_cast<double>(span);
        const double half = std::sin(theta / 2);
        const double wpr = -2 * half * half;
        const double wpi = std::sin(theta);
        double wr = 1;
        double wi = 0;
        for (std::size_t k = 0; k < span / 2; ++k) {
            for (std::size_t i = k; i < m; i += span) {
                double* a = &work[2 * i];
                double* b = &work[2 * (i + span / 2)];
                const double tr = wr * b[0] - wi * b[1];
                const double ti = wr * b[1] + wi * b[0];
                b[0] = a[0] - tr;
                b[1] = a[1] - ti;
                a[0] += tr;
                a[1] += ti;
            }
            const double previous = wr;
            wr += wr * wpr - wi * wpi;
            wi += wi * wpr + previous * wpi;
        }
    }
    for (std::size_t k = 0; k < power.size(); ++k)
        power[k] = work[2 * k] * work[2 * k] + work[2 * k + 1] * work[2 * k + 1];
}

} // namespace

PeriodogramResult Periodogram(std::span<const double> x, std::uint32_t meanOption, double taper)
{
    PeriodogramResult result;
    if (!(taper >= 0 && taper <= 0.5)) {
        result.status = TsBadTaper;
        return result;
    }
    const std::size_t lead = leadingMissing(x);
    const std::size_t m = x.size() - lead;
    if (m == 0) {
        result.status = TsTooFewValues;
        return result;
    }
    if (meanOption > kRemoveMean) {
        result.status = TsBadMethod;
        return result;
    }

    std::vector<double> y(x.begin() + static_cast<std::ptrdiff_t>(lead), x.end());
    if (meanOption == kRemoveMean) {
        const double mean = std::accumulate(y.begin(), y.end(), 0.0) / static_cast<double>(m);
        for (double& value : y)
            value -= mean;
    }
    // The split cosine bell over `ends` values at each end.
    const auto ends = static_cast<std::size_t>(std::floor(static_cast<double>(m) * taper / 2 + 0.5));
    for (std::size_t j = 0; j < ends; ++j) {
        const double weight =
            (1 - std::cos(std::numbers::pi * (static_cast<double>(j) + 0.5) / static_cast<double>(ends))) / 2;
        y[j] *= weight;
        y[m - 1 - j] *= weight;
    }

    const std::size_t count = m / 2 + 1;
    result.frequencies.resize(count);
    result.ordinates.resize(count);
    if (powerOfTwo(m))
        fastTransform(y, result.ordinates);
    else
        directSums(y, result.ordinates);
    for (std::size_t k = 0; k < count; ++k) {
        result.frequencies[k] = static_cast<double>(k) / static_cast<double>(m);
        result.ordinates[k] *= 2 / static_cast<double>(m);
    }
    if (m % 2 == 0)
        result.ordinates[count - 1] /= 2;
    // Deviations from their own mean sum to nothing: what the sums leave at frequency 0 is
    // rounding, not an ordinate (a taper reweights them, and then the sum stands).
    if (meanOption == kRemoveMean && ends == 0)
        result.ordinates[0] = 0;
    return result;
}

} // namespace sevorn
