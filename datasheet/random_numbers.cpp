/*
 * Supplies whole, uniform, normal and gamma random numbers from two separate sources. A Mersenne
 * Twister, first seeded from the clock, gives the small integers, and two of these form the seed
 * of a shuffled-table uniform generator. Normal and gamma draws are built on the uniform one,
 * mostly by rejection, so the number of uniforms a call uses varies. The state is shared by the
 * whole process without a lock, so calls must come from one thread at a time.
 */
#include "datasheet/random_numbers.h"

#include <array>
#include <cmath>
#include <random>

#include "platform/clock.h"

namespace gridell {
namespace {

std::mt19937_64& smallSource()
{
    static std::mt19937_64 source(static_cast<std::uint64_t>(platform::clockNow().time_since_epoch().count()));
    return source;
}

// Three linear congruential generators, the third choosing from a table of 97 values that the
// first two fill, so that no short period of one generator shows.
constexpr std::int32_t kM1 = 259200, kA1 = 7141, kC1 = 54773;
constexpr std::int32_t kM2 = 134456, kA2 = 8121, kC2 = 28411;
constexpr std::int32_t kM3 = 243000, kA3 = 4561, kC3 = 51349;
constexpr int kTableSize = 97;
// Both gamma methods accept most tries; only a shape near the end of the doubles, where their
// arithmetic overflows, can reject every one.
constexpr int kMaxTries = 100000;

struct UniformState {
    std::int32_t seed = 0; // negative: initialise at the next draw
    std::int32_t i1 = 0, i2 = 0, i3 = 0;
    std::array<double, kTableSize> table{};
};

UniformState& uniformState()
{
    static UniformState state;
    return state;
}

struct NormalSpare {
    double value = 0.0;
    bool valid = false;
    // The uniform seed when the pair was drawn; a different one now marks the spare as stale.
    std::int32_t seed = 0;
};

NormalSpare& normalSpare()
{
    static NormalSpare spare;
    return spare;
}

// The second generator fills in the steps between the first one's 259200 values; the result is at
// least 0 and below 1.
double tableEntry(const UniformState& s)
{
    return (static_cast<double>(s.i1) + static_cast<double>(s.i2) / kM2) / kM1;
}

} // namespace

int RandomSmall()
{
    return static_cast<int>(smallSource()() >> 49); // the top 15 bits
}

std::int64_t RandomBelow(std::int64_t limit)
{
    // Both ends are included, so limit must be at least 1: a limit of 6 gives 0 to 5.
    return std::uniform_int_distribution<std::int64_t>(0, limit - 1)(smallSource());
}

void SeedRandomSmall(unsigned seed)
{
    smallSource().seed(seed);
    // Otherwise a reseed that led to the same uniform seed would hand out a normal left from the
    // earlier sequence.
    normalSpare().valid = false;
}

void SeedRandomUniform()
{
    const std::int32_t r1 = RandomSmall(), r2 = RandomSmall();
    uniformState().seed = -static_cast<std::int32_t>((static_cast<std::int64_t>(r1) * r2) % 99999);
    RandomUniform();
}

double RandomUniform()
{
    UniformState& s = uniformState();
    if (s.seed < 0) {
        s.i1 = ((kC1 - s.seed) % kM1 * kA1 + kC1) % kM1;
        s.i2 = s.i1 % kM2;
        s.i1 = (s.i1 * kA1 + kC1) % kM1;
        s.i3 = s.i1 % kM3;
        for (double& entry : s.table) {
            s.i1 = (s.i1 * kA1 + kC1) % kM1;
            s.i2 = (s.i2 * kA2 + kC2) % kM2;
            entry = tableEntry(s);
        }
        s.seed = -s.seed;
    }
    for (;;) {
        // The products fit 32 bits: the largest is 259199 * 7141 + 54773 = 1850994832.
        s.i1 = (s.i1 * kA1 + kC1) % kM1;
        s.i2 = (s.i2 * kA2 + kC2) % kM2;
        s.i3 = (s.i3 * kA3 + kC3) % kM3;
        // Maps i3, 0 to 242999, to a slot from 0 to 96: 121500 gives 48.
        const auto j = static_cast<std::size_t>((kTableSize * s.i3) / kM3);
        const double result = s.table[j];
        s.table[j] = tableEntry(s);
        // Leaving out 0 and 1 lets callers take log(u) and log(u / (1 - u)); it also passes over
        // the zeros of a table not yet filled.
        if (result > 0.0 && result < 1.0)
            return result;
    }
}

double RandomNormal(double mean, double sd)
{
    NormalSpare& spare = normalSpare();
    const std::int32_t seed = uniformState().seed;
    if (spare.valid && spare.seed == seed) {
        spare.valid = false;
        return spare.value * sd + mean;
    }
    spare.seed = seed;
    double a = 0.0, b = 0.0, w = 0.0;
    do {
        a = 2.0 * RandomUniform() - 1.0;
        b = 2.0 * RandomUniform() - 1.0;
        w = a * a + b * b;
    } while (w > 1.0 || w == 0.0); // at w = 0 the logarithm below has no value
    const double f = std::sqrt(-2.0 * std::log(w) / w);
    // Kept unscaled, since the next call may bring another mean and sd.
    spare.value = b * f;
    spare.valid = true;
    return a * f * sd + mean;
}

// Draws for shape a with scale 1. A zero, negative or NaN shape gives 0; running out of tries
// gives NaN.
double RandomGamma(double a)
{
    if (a == 1.0)
        return -std::log(RandomUniform());
    if (a > 1.0) {
        // Cheng's rejection from a log-logistic envelope.
        const double q = 1.0 / std::sqrt(2.0 * a - 1.0);
        const double b = a - 1.386294361, c = a + 1.0 / q;
        const double ln45 = std::log(4.5);
        for (int tries = 0; tries < kMaxTries; ++tries) {
            const double u1 = RandomUniform(), u2 = RandomUniform();
            const double v = q * std::log(u1 / (1.0 - u1));
            const double y = a * std::exp(v);
            const double z = u1 * u1 * u2;
            const double r = b + c * v - y;
            // The first test saves a logarithm: log(z) never exceeds 4.5 * z - 1 - log(4.5), so
            // passing it implies the second.
            if (r + 1.0 + ln45 - 4.5 * z >= 0.0 || r >= std::log(z))
                return y;
        }
        return std::nan("");
    }
    if (a > 0.0) {
        // Ahrens and Dieter's rejection for shapes below 1.
        const double b = (a + 2.71828182818) * 0.367879441209207;
        for (int tries = 0; tries < kMaxTries; ++tries) {
            const double p = b * RandomUniform();
            // For a = 0.5, b is about 1.184: p = 1.1 gives y = 1.78, accepted with probability
            // 0.75; p = 0.5 gives y = 0.25, accepted with probability 0.78.
            if (p > 1.0) {
                const double y = -std::log((b - p) / a);
                if (RandomUniform() <= std::pow(y, a - 1.0))
                    return y;
            } else {
                const double y = std::pow(p, 1.0 / a);
                if (RandomUniform() <= std::exp(-y))
                    return y;
            }
        }
        return std::nan("");
    }
    return 0.0;
}

} // namespace gridell
