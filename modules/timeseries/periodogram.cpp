#include "modules/timeseries/periodogram.h"

#include <cmath>
#include <cstdint>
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

// A complex transform of a power-of-2 length, its twiddle factors each computed from its own
// angle (no recurrence), so that its rounding stays that of the butterflies alone.
class Radix2Transform {
public:
    explicit Radix2Transform(std::size_t n) : n_(n), cosine_(n / 2), sine_(n / 2)
    {
        for (std::size_t j = 0; j < n / 2; ++j) {
            const double angle = kTwoPi * static_cast<double>(j) / static_cast<double>(n);
            cosine_[j] = std::cos(angle);
            sine_[j] = std::sin(angle);
        }
    }

    // X_k = sum of x_j e^(sign 2 pi i j k / n), unscaled, in place.
    void run(std::span<double> re, std::span<double> im, int sign) const
    {
        for (std::size_t i = 1, j = 0; i < n_; ++i) {
            std::size_t bit = n_ >> 1;
            for (; j & bit; bit >>= 1)
                j ^= bit;
            j ^= bit;
            if (i < j) {
                std::swap(re[i], re[j]);
                std::swap(im[i], im[j]);
            }
        }
        for (std::size_t half = 1; half < n_; half <<= 1) {
            const std::size_t stride = n_ / (2 * half);
            for (std::size_t block = 0; block < n_; block += 2 * half) {
                double* ar = re.data() + block;
                double* ai = im.data() + block;
                double* br = ar + half;
                double* bi = ai + half;
                for (std::size_t k = 0; k < half; ++k) {
                    const double wr = cosine_[k * stride];
                    const double wi = sign * sine_[k * stride];
                    const double tr = wr * br[k] - wi * bi[k];
                    const double ti = wr * bi[k] + wi * br[k];
                    br[k] = ar[k] - tr;
                    bi[k] = ai[k] - ti;
                    ar[k] += tr;
                    ai[k] += ti;
                }
            }
        }
    }

private:
    std::size_t n_;
    std::vector<double> cosine_;
    std::vector<double> sine_;
};

// Lengths other than powers of 2: Bluestein's chirp. With w_j = e^(-pi i j^2 / m),
// X_k = w_k sum of (y_j w_j) conj(w_(k-j)), a convolution done by transforms of a power-of-2
// length of at least 2m - 1; |w_k| = 1 leaves |X_k| the modulus of the convolution. The angles
// pi (j^2 mod 2m) / m are reduced exactly before their sine and cosine. O(m log m) at about the
// rounding of the sums term by term (a relative 1e-12 at 32767 values).
void chirpTransform(std::span<const double> y, std::span<double> power)
{
    const std::size_t m = y.size();
    std::size_t n = 1;
    while (n < 2 * m - 1)
        n <<= 1;
    std::vector<double> work(4 * n, 0.0);
    const std::span<double> ar(work.data(), n), ai(work.data() + n, n), br(work.data() + 2 * n, n),
        bi(work.data() + 3 * n, n);
    // conj(w) at offsets 0 .. m - 1 and, wrapped round, at -1 .. -(m - 1); y w beside it.
    for (std::size_t j = 0; j < m; ++j) {
        const auto r = static_cast<std::uint64_t>(j) * j % (2 * static_cast<std::uint64_t>(m));
        const double angle = std::numbers::pi * static_cast<double>(r) / static_cast<double>(m);
        br[j] = std::cos(angle);
        bi[j] = std::sin(angle);
        if (j > 0) {
            br[n - j] = br[j];
            bi[n - j] = bi[j];
        }
        ar[j] = y[j] * br[j];
        ai[j] = -y[j] * bi[j];
    }
    const Radix2Transform transform(n);
    transform.run(ar, ai, -1);
    transform.run(br, bi, -1);
    for (std::size_t k = 0; k < n; ++k) {
        const double re = ar[k] * br[k] - ai[k] * bi[k];
        const double im = ar[k] * bi[k] + ai[k] * br[k];
        ar[k] = re;
        ai[k] = im;
    }
    transform.run(ar, ai, 1);
    // The inverse transform's factor 1 / n, a power of 2, is exact.
    const double scale = 1.0 / static_cast<double>(n);
    for (std::size_t k = 0; k < power.size(); ++k) {
        const double re = ar[k] * scale;
        const double im = ai[k] * scale;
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
        chirpTransform(y, result.ordinates);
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
