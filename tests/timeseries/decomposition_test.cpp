// Seasonal decomposition against R's decompose() on the air passengers, and the periodogram
// against R's spectrum of the Nile flows on each of its three ways of summing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

#include "tests/timeseries/time_series_plugin.h"

namespace sevorn::test {
namespace {

// Checks the plugin's seasonal decomposition and periodogram against stored reference columns,
// values worked by hand and a slow sum in long double. The wrappers decompose and periodogram size
// the output buffers, call the plugin through sevorn(), expect TsOk and hand the buffers back in a
// struct. Reference columns are compared through expectSeries within a tolerance, while exact
// equality is asked where two runs should do the same arithmetic. The tests share no state, and
// the in-place call goes round the wrapper because input and output must be one buffer there.
struct Decomposition {
    std::vector<double> trendCycle, indices, irregular, adjusted;
};

// Method 0 is multiplicative and 1 additive. The plugin writes into memory supplied here: one slot
// per value of x for three of the outputs, but one per position in the season for the indices.
Decomposition decompose(const std::vector<double>& x, uint32_t method, uint32_t season)
{
    const std::size_t n = x.size();
    Decomposition d{std::vector<double>(n), std::vector<double>(season), std::vector<double>(n),
                    std::vector<double>(n)};
    // EXPECT_EQ because the ASSERT macros return without a value and so need a void function;
    // after a failure the caller still gets the buffers to compare.
    EXPECT_EQ(sevorn().SeasonalDecomposition(x.data(), d.trendCycle.data(), d.indices.data(), d.irregular.data(),
                                             d.adjusted.data(), static_cast<uint32_t>(n), method, season),
              TsOk);
    return d;
}

TEST(SeasonalDecomposition, AgreesWithDecomposeOnTheAirPassengers)
{
    const std::vector<double> air = sharedColumn("data/AirPassengers.csv", "passengers");
    auto r = referenceColumns("air_decomposition.csv");
    auto indices = referenceColumns("air_indices.csv");

    const Decomposition multiplicative = decompose(air, 0, 12);
    expectSeries(multiplicative.trendCycle, r["trendCycle"], 1e-12, "trend-cycle");
    expectSeries(multiplicative.indices, indices["multiplicative"], 1e-12, "indices");
    expectSeries(multiplicative.irregular, r["irregular"], 1e-12, "irregular");
    expectSeries(multiplicative.adjusted, r["adjusted"], 1e-12, "adjusted");
    // Multiplicative indices are percentages around 100, so 91.0230 puts the first month about 9%
    // below the trend.
    EXPECT_NEAR(multiplicative.indices[0], 91.0230, 5e-5);
    EXPECT_NEAR(multiplicative.indices[11], 89.8824, 5e-5);

    const Decomposition additive = decompose(air, 1, 12);
    // Both methods are held to the same trendCycle column, since the moving average is taken
    // before the season is divided out or subtracted.
    expectSeries(additive.trendCycle, r["trendCycle"], 1e-12, "additive trend-cycle");
    expectSeries(additive.indices, indices["additive"], 1e-12, "additive indices");
    expectSeries(additive.irregular, r["additiveIrregular"], 1e-12, "additive irregular");
    expectSeries(additive.adjusted, r["additiveAdjusted"], 1e-12, "additive adjusted");
    EXPECT_NEAR(additive.indices[0], -24.7487, 5e-5);
    EXPECT_NEAR(additive.indices[11], -28.6199, 5e-5);
}

TEST(SeasonalDecomposition, StartsTheSeasonAtTheFirstValuePresentAndAdjustsInPlace)
{
    const std::vector<double> air = sharedColumn("data/AirPassengers.csv", "passengers");
    std::vector<double> led(3, kMissing);
    led.insert(led.end(), air.begin(), air.end());
    for (const uint32_t method : {0u, 1u}) {
        const Decomposition alone = decompose(air, method, 12);
        const Decomposition after = decompose(led, method, 12);
        // The season is counted from the first value present, so a leading gap must neither rotate
        // the 12 indices nor alter them in the last bit.
        EXPECT_EQ(after.indices, alone.indices);
        // A centred average over 12 months reaches 6 values to each side, so the first 6 real
        // places have no trend. With the 3 missing ones ahead, places 0 to 8 are missing, and at
        // the far end places 141 to 146.
        for (std::size_t t = 0; t < 9; ++t)
            EXPECT_EQ(after.trendCycle[t], kMissing) << t;
        for (std::size_t t = led.size() - 6; t < led.size(); ++t)
            EXPECT_EQ(after.trendCycle[t], kMissing) << t;
        for (std::size_t t = 0; t < 3; ++t)
            EXPECT_EQ(after.adjusted[t], kMissing) << t;
        EXPECT_EQ(std::vector<double>(after.adjusted.begin() + 3, after.adjusted.end()), alone.adjusted);

        // The series itself as the adjusted output.
        std::vector<double> series = air;
        Decomposition in = alone;
        // Here series is both input and adjusted output, so the result matches only if no value is
        // needed again after its slot is overwritten.
        ASSERT_EQ(sevorn().SeasonalDecomposition(series.data(), in.trendCycle.data(), in.indices.data(),
                                                 in.irregular.data(), series.data(), 144, method, 12),
                  TsOk);
        EXPECT_EQ(series, alone.adjusted);
    }
}

struct Spectrum {
    std::vector<double> frequencies, ordinates;
};

// Mean option 1 removes the mean and 0 keeps it. The taper is the share of values weighted down,
// both ends together.
Spectrum periodogram(const std::vector<double>& x, uint32_t meanOption, double taper)
{
    // Integer division: 100 values give 51 frequencies ending at 0.5, and 99 give 50 ending at
    // 49/99.
    const std::size_t size = x.size() / 2 + 1;
    Spectrum s{std::vector<double>(size), std::vector<double>(size)};
    uint32_t count = 0;
    EXPECT_EQ(sevorn().Periodogram(x.data(), s.frequencies.data(), s.ordinates.data(), static_cast<uint32_t>(x.size()),
                                   meanOption, taper, &count),
              TsOk);
    EXPECT_EQ(count, size);
    return s;
}

TEST(Periodogram, IsTwiceRsSpectrumOnEachWayOfSumming)
{
    const std::vector<double> nile = sharedColumn("data/Nile.csv", "flow");
    const auto first = [&](std::size_t n) {
        return std::vector<double>(nile.begin(), nile.begin() + static_cast<std::ptrdiff_t>(n));
    };
    struct Case {
        std::string what;
        std::vector<double> x;
        std::string reference;
    };
    // Lengths of 100 and 99 take the chirp transform, a power of 2 the radix-2 one. Beside a
    // large ordinate at frequency 0.5 the small ones keep their digits.
    const Case cases[] = {
        {"Nile", nile, "nile_periodogram_100.csv"},
        {"Nile's first 99", first(99), "nile_periodogram_99.csv"},
        {"Nile's first 64", first(64), "nile_periodogram_64.csv"},
        {"alternating", referenceColumns("alternating_series.csv")["x"], "alternating_periodogram.csv"},
    };
    for (const Case& c : cases) {
        const Spectrum s = periodogram(c.x, 1, 0);
        auto r = referenceColumns(c.reference);
        // R leaves out frequency 0, where the mean removed leaves nothing.
        EXPECT_EQ(s.frequencies[0], 0) << c.what;
        EXPECT_EQ(s.ordinates[0], 0) << c.what;
        expectSeries(std::span(s.frequencies).subspan(1), r["frequency"], 1e-15, c.what + " frequencies");
        expectSeries(std::span(s.ordinates).subspan(1), r["ordinate"], 1e-10, c.what + " ordinates");
    }
    const Spectrum nile100 = periodogram(nile, 1, 0);
    const auto peak = std::max_element(nile100.ordinates.begin(), nile100.ordinates.end()) - nile100.ordinates.begin();
    EXPECT_EQ(nile100.frequencies[static_cast<std::size_t>(peak)], 0.01);
    EXPECT_NEAR(nile100.ordinates[static_cast<std::size_t>(peak)], 746830, 0.5);
}

// |sum of y_j e^(-2 pi i k j / m)|^2 term by term in long double, the angles reduced exactly.
std::vector<long double> powerTermByTerm(const std::vector<double>& y)
{
    const std::size_t m = y.size();
    // One cosine and sine per residue of j k modulo m is enough, as the angle repeats after m.
    // With m = 5, j = 3 and k = 4, the product 12 falls back to entry 2.
    std::vector<long double> cosine(m), sine(m);
    for (std::size_t i = 0; i < m; ++i) {
        const long double angle = 2 * std::numbers::pi_v<long double> * static_cast<long double>(i) / static_cast<long double>(m);
        cosine[i] = std::cos(angle);
        sine[i] = std::sin(angle);
    }
    std::vector<long double> power(m / 2 + 1);
    for (std::size_t k = 0; k < power.size(); ++k) {
        long double re = 0, im = 0;
        for (std::size_t j = 0; j < m; ++j) {
            re += y[j] * cosine[j * k % m];
            im -= y[j] * sine[j * k % m];
        }
        power[k] = re * re + im * im;
    }
    return power;
}

TEST(Periodogram, EveryLengthAgreesWithTheSumsTermByTerm)
{
    // Primes, lengths with large prime factors and smooth ones, each a trend, a season and a
    // wandering noise, less its mean (which would leave the small ordinates only the digits that
    // summing beside a large mean leaves either way).
    for (const std::size_t m : {3u, 5u, 6u, 7u, 12u, 97u, 100u, 127u, 1000u, 2039u, 2047u}) {
        std::vector<double> x(m);
        unsigned state = 7;
        double wander = 0;
        for (std::size_t t = 0; t < m; ++t) {
            state = state * 1103515245u + 12345u;
            // Bits 8 to 23 give a step in [-0.5, 0.5). Carrying over 0.6 of the last value keeps
            // wander within 0.5 / (1 - 0.6) = 1.25 of 0.
            wander = 0.6 * wander + ((state >> 8) & 0xFFFF) / 65536.0 - 0.5;
            x[t] = 500 + 0.01 * static_cast<double>(t) + 60 * std::sin(static_cast<double>(t) * std::numbers::pi / 6) +
                   wander;
        }
        // This call must come before x is changed below: the plugin removes the mean itself,
        // whereas the reference sum needs it already taken off.
        const Spectrum s = periodogram(x, 1, 0);
        const double mean = std::accumulate(x.begin(), x.end(), 0.0) / static_cast<double>(m);
        for (double& value : x)
            value -= mean;
        const std::vector<long double> power = powerTermByTerm(x);
        EXPECT_EQ(s.ordinates[0], 0) << m;
        for (std::size_t k = 1; k < power.size(); ++k) {
            // An ordinate is 2 / m times the power, halved at frequency 0.5, which only an even m
            // has. For m = 6 the last k is 3, at 3/6, and is halved; for m = 7 it is 3 too, at
            // 3/7, and is not.
            const long double expected = power[k] * 2 / m / (m % 2 == 0 && k + 1 == power.size() ? 2 : 1);
            EXPECT_NEAR(s.ordinates[k], static_cast<double>(expected), 2e-11 * static_cast<double>(expected))
                << m << " at " << k;
            EXPECT_EQ(s.frequencies[k], static_cast<double>(k) / static_cast<double>(m)) << m << " at " << k;
        }
    }
}

TEST(Periodogram, TapersBothEndsByTheSplitCosineBellAndHalvesFrequencyOneHalf)
{
    // Taper 0.2 of 20 values: 2 at each end, weighted (1 - cos(pi / 4)) / 2 and (1 - cos(3 pi / 4)) / 2.
    // An impulse at one place has every ordinate (2 / m) w^2.
    const double inner = (1 - std::cos(std::numbers::pi / 4)) / 2;
    const double outer = (1 - std::cos(3 * std::numbers::pi / 4)) / 2;
    EXPECT_NEAR(inner, 0.146, 5e-4);
    EXPECT_NEAR(outer, 0.854, 5e-4);
    const struct {
        std::size_t place;
        double weight;
    } places[] = {{0, inner}, {1, outer}, {2, 1}, {18, outer}, {19, inner}};
    for (const auto& p : places) {
        std::vector<double> impulse(20, 0.0);
        impulse[p.place] = 1;
        // The mean is kept, since subtracting it would make the other 19 values nonzero.
        const Spectrum s = periodogram(impulse, 0, 0.2);
        // The last of the 11 ordinates, at frequency 0.5, is left out because it has the factor 1
        // / m. Elsewhere 0.1 is 2 / 20, so place 0 expects 0.1 * 0.146^2, about 0.0021.
        for (std::size_t k = 0; k + 1 < s.ordinates.size(); ++k)
            EXPECT_NEAR(s.ordinates[k], 0.1 * p.weight * p.weight, 1e-15) << p.place << " at " << k;
    }

    // Alternating signs: all at frequency 0.5, where the ordinate is m.
    for (const std::size_t m : {8u, 10u}) {
        std::vector<double> alternating(m);
        for (std::size_t j = 0; j < m; ++j)
            alternating[j] = j % 2 == 0 ? 1 : -1;
        const Spectrum s = periodogram(alternating, 0, 0);
        // For m = 8 the sum is 8 and its square 64; 64 * 2 / 8 = 16, halved at frequency 0.5, is
        // 8.
        EXPECT_NEAR(s.ordinates.back(), static_cast<double>(m), 1e-12) << m;
        EXPECT_NEAR(s.ordinates[1], 0, 1e-12) << m;
    }
}

} // namespace
} // namespace sevorn::test
