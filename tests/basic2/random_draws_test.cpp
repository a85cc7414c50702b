// The module's random numbers: the sequence of the clock 17 against an independent writing of
// the generator (tests/data/duvale/random_sequence.R), and 10000 draws of every distribution,
// large parameters among them, against the distribution functions: Kolmogorov-Smirnov for the
// continuous ones, chi-square for the counts, each at the 0.1 % level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "modules/basic2/probdist.h"
#include "modules/basic2/random_draws.h"
#include "modules/framework/distribution_kinds.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/runtime_random.h"
#include "platform/clock.h"
#include "tests/support/test_support.h"

namespace duvale {
namespace {

namespace mf = modframework;

// Groups the reference rows by their kind and keeps them in file order, so position i of a kind's
// vector is its draw i. A file that can't be opened records a failure but still returns an empty
// map, and the caller's at() then throws.
std::map<std::string, std::vector<double>> referenceSequence()
{
    std::ifstream in(orvan::test::testDataDir() / "duvale/random_sequence.csv");
    EXPECT_TRUE(in) << "random_sequence.csv is missing";
    std::map<std::string, std::vector<double>> values;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.starts_with('#') || line.starts_with("kind,"))
            continue;
        std::stringstream fields(line);
        std::string kind, index, value;
        std::getline(fields, kind, ',');
        std::getline(fields, index, ',');
        std::getline(fields, value, ',');
        // The index column is read only to get past it; the order of the rows alone places a
        // value. Text that is no number becomes 0.
        values[kind].push_back(std::strtod(value.c_str(), nullptr));
    }
    return values;
}

// The generator as a Save at the clock's second S starts it.
RandomNumbers seededAt(std::int64_t seconds)
{
    // The clock has to be held while the runtime generator is seeded, and the new RandomNumbers
    // takes its seed from the runtime only after that. The clock is let go in between, so that
    // later code doesn't run at the held second.
    platform::fixClock(seconds);
    mf::SeedRuntimeRandom();
    platform::fixClock(std::nullopt);
    RandomNumbers random;
    random.seedFromRuntime();
    return random;
}

TEST(RandomNumbers, TheClockSeventeenGivesTheSequenceOfTheGenerator)
{
    const auto reference = referenceSequence();
    RandomNumbers random = seededAt(17);
    for (const double u : reference.at("uniform"))
        EXPECT_EQ(random.uniform(), u);
    // The normal reference starts from a fresh seed, so the uniforms drawn above must not count
    // towards it.
    random = seededAt(17);
    for (const double z : reference.at("normal"))
        EXPECT_NEAR(random.normal(10, 2), z, 1e-10 * std::fabs(z));
    // A new seed word makes the stored second value of a pair stale.
    random = seededAt(17);
    // Normals come in pairs: this call returns one and leaves the other stored, which the new seed
    // must discard.
    const double first = random.normal(0, 1);
    random.seed(-12345);
    // Times 2 plus 10 brings the standard normal to the mean 10 and deviation 2 of the reference,
    // whose second value is the one a leftover would give.
    EXPECT_NE(random.normal(0, 1) * 2 + 10, reference.at("normal")[1]) << first;
}

// The distribution is an index in the catalogue's order; parameters it doesn't take stay 0.
struct Case {
    int distribution;
    double p1, p2, p3;
};

// Kolmogorov-Smirnov distance of the sample from the distribution function.
double ksDistance(std::vector<double> sample, mf::DistributionKind kind, const mf::DistributionParams& params)
{
    // The sample is passed by value because it is sorted here.
    std::sort(sample.begin(), sample.end());
    const double n = static_cast<double>(sample.size());
    double distance = 0;
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const double f = mf::DistributionCdf(kind, params, sample[i]);
        // The sample's step function jumps at each draw, so both sides of the jump are measured.
        // With n = 4, i = 1 and f = 0.4 the gaps are 0.4 - 0.25 = 0.15 and 0.5 - 0.4 = 0.1.
        distance = std::max({distance, f - static_cast<double>(i) / n, static_cast<double>(i + 1) / n - f});
    }
    return distance;
}

// The chi-square P-value of the counts, over classes of at least 5 expected values (the tails
// pooled into the classes beside them).
double chiSquarePValue(const std::vector<double>& sample, mf::DistributionKind kind, const mf::DistributionParams& params)
{
    const double n = static_cast<double>(sample.size());
    const auto [lowest, highest] = std::minmax_element(sample.begin(), sample.end());
    std::vector<double> observed, expected;
    double low = mf::DistributionQuantile(kind, params, 1e-9);
    double high = mf::DistributionQuantile(kind, params, 1 - 1e-9);
    // Draws beyond the 1e-9 quantiles widen the range; otherwise the loop would leave them out of
    // the observed counts.
    low = std::min(low, *lowest);
    high = std::max(high, *highest);
    double start = low - 1; // classes (start, end]
    double count = 0, mass = 0;
    for (double k = low; k <= high; ++k) {
        mass += mf::DistributionDensity(kind, params, k);
        count += static_cast<double>(std::count(sample.begin(), sample.end(), k));
        // A class closes once it expects 5 draws, and the last value closes whatever is still
        // open. Bernoulli(0.3) with 10000 draws gives two classes, expecting 7000 and 3000.
        if (n * mass >= 5 || k == high) {
            observed.push_back(count);
            expected.push_back(n * mass);
            count = 0;
            mass = 0;
            start = k;
        }
    }
    double statistic = 0;
    for (std::size_t c = 0; c < observed.size(); ++c)
        statistic += (observed[c] - expected[c]) * (observed[c] - expected[c]) / expected[c];
    (void)start;
    // One degree of freedom is lost to the fixed total and none to the parameters, which are given
    // rather than estimated from the sample.
    return mf::ChiSquareUpperTail(statistic, static_cast<double>(observed.size() - 1));
}

TEST(RandomNumbers, EveryDistributionsDrawsFollowItsDistributionFunction)
{
    // The catalogue's order; large parameters reach the rejection and mixture methods.
    const Case cases[] = {
        {0, 0.3, 0, 0},      {1, 0.1, 10, 0},      {1, 0.3, 1e6, 0},     {1, 2e-8, 1e8, 0},   {1, 0.9, 5000, 0},
        {2, -3, -1, 0},      {2, 0, 2, 0},         {3, 0.1, 0, 0},       {4, 0.1, 10, 0},     {4, 0.5, 1e6, 0},
        {5, 10, 0, 0},       {5, 1e6, 0, 0},       {5, 600, 0, 0},       {6, 1, 1, 0},        {6, 0.5, 3, 0},
        {7, 10, 0, 0},       {8, 3, 2, 0},         {8, 500, 1, 0},       {9, 10, 0, 0},       {10, 1, 1, 0},
        {11, 10, 10, 0},     {12, 0.5, 2, 0},      {12, 5, 1, 0},        {13, 0, 1, 0},       {14, 0, 1, 0},
        {15, 10, 1, 0},      {16, 0, 1, 0},        {17, 10, 0, 0},       {18, 10, 0, 0},      {19, 0, 1, 2},
        {19, 0, 2, 2},       {20, 0, 2, 0},        {21, 1, 1, 0},        {21, 2.5, 3, 0},
    };
    // With 10000 draws the Kolmogorov-Smirnov bound below is 1.9495 / 100, about 0.0195.
    constexpr int kDraws = 10000;
    RandomNumbers random;
    // The fixed seed makes the outcome repeatable; with 34 cases at the 0.1 % level, a changing
    // seed would fail about 3 runs in 100 by chance. The cases share one generator, so inserting
    // or reordering them changes the samples of those that follow.
    random.seed(-4711);
    for (const Case& c : cases) {
        ProbdistSettings settings;
        settings.distribution = c.distribution;
        settings.parameterCount = CatalogueOf(c.distribution).parameters;
        // Only the first set is filled and active, and it is the set 0 that DrawSample is asked
        // for.
        settings.active[0] = true;
        settings.parameters[0][0] = c.p1;
        settings.parameters[1][0] = c.p2;
        settings.parameters[2][0] = c.p3;
        const std::vector<double> sample = DrawSample(random, settings, 0, kDraws);
        const mf::DistributionKind kind = ProbdistKindOf(c.distribution);
        mf::DistributionParams params{c.p1, c.p2, c.p3, 0};
        // The distribution functions get the prepared parameters, while DrawSample works from the
        // settings as entered.
        params = mf::PrepareDistributionParameters(kind, params);
        const std::string where = std::to_string(c.distribution) + " (" + std::to_string(c.p1) + ", " +
                                  std::to_string(c.p2) + ", " + std::to_string(c.p3) + ")";
        if (IsCountDistribution(c.distribution)) {
            const auto [lowest, highest] = std::minmax_element(sample.begin(), sample.end());
            // The quantiles at 0 and 1 are the ends of the support. They are checked apart because
            // a single stray draw, pooled into a large class, could leave the chi-square almost
            // unmoved.
            EXPECT_GE(*lowest, mf::DistributionQuantile(kind, params, 0)) << where;
            EXPECT_LE(*highest, mf::DistributionQuantile(kind, params, 1)) << where;
            EXPECT_GT(chiSquarePValue(sample, kind, params), 0.001) << where;
        } else {
            // The 0.1 % point of the distance is 1.9495 / sqrt(n).
            EXPECT_LT(ksDistance(sample, kind, params), 1.9495 / std::sqrt(double{kDraws})) << where;
        }
    }
}

} // namespace
} // namespace duvale
