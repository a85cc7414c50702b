// The exponential smoothers: R's HoltWinters() on the Nile flows and the air passengers, the
// forecasts after the data, and the start methods.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "tests/timeseries/time_series_plugin.h"

namespace sevorn::test {
namespace {

// One smoother with its constants: n values of x, nOut outputs, the start method and a state of
// up to 14 doubles, handed to the routine's state pointers in their order.
using Smoother =
    std::function<int(const double* x, uint32_t n, double* out, uint32_t nOut, uint32_t start, double* state)>;

struct Named {
    const char* name;
    Smoother smoother;
};

std::vector<Named> smoothers(double alpha, double beta, double gamma, uint32_t season)
{
    const Routines& r = sevorn();
    return {
        {"single", [=](const double* x, uint32_t n, double* out, uint32_t nOut, uint32_t start,
                       double* s) { return r.SingleExponentialSmoothing(n, x, nOut, out, alpha, start, s); }},
        {"double", [=](const double* x, uint32_t n, double* out, uint32_t nOut, uint32_t start,
                       double* s) { return r.DoubleExponentialSmoothing(n, x, nOut, out, alpha, start, s, s + 1); }},
        {"new double", [=](const double* x, uint32_t n, double* out, uint32_t nOut, uint32_t start,
                           double* s) { return r.NewDoubleExponentialSmooth(n, x, nOut, out, alpha, start, s); }},
        {"linear",
         [=](const double* x, uint32_t n, double* out, uint32_t nOut, uint32_t start, double* s) {
             return r.LinearExponentialSmoothing(n, x, nOut, out, alpha, beta, start, s, s + 1);
         }},
        {"new linear", [=](const double* x, uint32_t n, double* out, uint32_t nOut, uint32_t start,
                           double* s) { return r.NewLinearExponentialSmooth(n, x, nOut, out, alpha, beta, start, s); }},
        {"triple", [=](const double* x, uint32_t n, double* out, uint32_t nOut, uint32_t start,
                       double* s) { return r.TripleExponentialSmoothing(n, x, nOut, out, alpha, start, s); }},
        {"winters",
         [=](const double* x, uint32_t n, double* out, uint32_t nOut, uint32_t start, double* s) {
             return r.WintersExponentialSmoothing(n, x, nOut, out, alpha, beta, gamma, start, season, s, s + 1, s + 2);
         }},
    };
}

std::vector<double> run(const Smoother& smoother, const std::vector<double>& x, std::size_t nOut, uint32_t start = 0,
                        std::vector<double>* state = nullptr)
{
    std::vector<double> out(nOut, 0.0);
    std::vector<double> scratch(14, 0.0);
    std::vector<double>& s = state ? *state : scratch;
    EXPECT_EQ(
        smoother(x.data(), static_cast<uint32_t>(x.size()), out.data(), static_cast<uint32_t>(nOut), start, s.data()),
        TsOk);
    return out;
}

const Smoother& named(const std::vector<Named>& all, const std::string& name)
{
    return std::find_if(all.begin(), all.end(), [&](const Named& s) { return s.name == name; })->smoother;
}

// R gives no fitted value for the first value or two; elsewhere the values agree.
void expectWhereRHasValues(const std::vector<double>& ours, const std::vector<double>& r, const std::string& what)
{
    ASSERT_EQ(ours.size(), r.size()) << what;
    for (std::size_t t = 0; t < r.size(); ++t) {
        if (r[t] != kMissing) {
            EXPECT_NEAR(ours[t], r[t], 1e-12 * std::fabs(r[t])) << what << " at " << t;
        }
    }
}

TEST(ExponentialSmoothers, AgreeWithHoltWintersOnTheNileFlowsAndTheAirPassengers)
{
    const std::vector<double> nile = sharedColumn("data/Nile.csv", "flow");
    auto reference = referenceColumns("nile_exponential.csv");
    // Brown's linear smoothing at alpha is Holt's at alpha (2 - alpha) and alpha / (2 - alpha).
    struct Case {
        const char* column;
        const char* smoother;
        double alpha;
    };
    const Case cases[] = {
        {"simple", "single", 0.3},     {"holt", "linear", 0.3},       {"holtStandard", "new linear", 0.3},
        {"brown2", "double", 0.2},     {"brown2", "new double", 0.2}, {"brown5", "double", 0.5},
        {"brown5", "new double", 0.5},
    };
    for (const Case& c : cases) {
        const std::vector<double> out = run(named(smoothers(c.alpha, 0.1, 0, 0), c.smoother), nile, nile.size() + 8);
        expectWhereRHasValues(out, reference[c.column], std::string(c.column) + " by " + c.smoother);
    }
    const std::vector<double> simple = run(named(smoothers(0.3, 0, 0, 0), "single"), nile, 101);
    EXPECT_NEAR(simple[100], 788.440, 5e-4);
    const std::vector<double> brown = run(named(smoothers(0.2, 0, 0, 0), "new double"), nile, 103);
    EXPECT_NEAR(brown[100], 749.004, 5e-4);
    EXPECT_NEAR(brown[101], 734.541, 5e-4);
    EXPECT_NEAR(brown[102], 720.079, 5e-4);

    const std::vector<double> air = sharedColumn("data/AirPassengers.csv", "passengers");
    const std::vector<double> winters = run(named(smoothers(0.3, 0.1, 0.2, 12), "winters"), air, air.size() + 8);
    expectWhereRHasValues(winters, referenceColumns("air_winters.csv")["winters"], "winters");
}

TEST(ExponentialSmoothers, TheFirstForecastAfterTheDataIsTheOneStepForecastOfTheNextValue)
{
    const std::vector<double> air = sharedColumn("data/AirPassengers.csv", "passengers");
    const std::vector<double> shorter(air.begin(), air.end() - 1);
    for (const Named& s : smoothers(0.3, 0.2, 0.1, 12)) {
        const double ahead = run(s.smoother, shorter, air.size()).back();
        const double oneStep = run(s.smoother, air, air.size()).back();
        EXPECT_NEAR(ahead, oneStep, 1e-12 * oneStep) << s.name;
    }
}

TEST(ExponentialSmoothers, SkipLeadingMissingValuesAndForecastTheFirstValueByItself)
{
    const std::vector<double> x = {kMissing, kMissing, 12, 15, 11, 18, 16, 20};
    // Winters' season is longer than the series: every factor starts at 1.
    for (const Named& s : smoothers(0.4, 0.3, 0.2, 8)) {
        const std::vector<double> out = run(s.smoother, x, x.size() + 2);
        EXPECT_EQ(out[0], kMissing) << s.name;
        EXPECT_EQ(out[1], kMissing) << s.name;
        EXPECT_NEAR(out[2], 12, 1e-12) << s.name;
        const std::vector<double> alone = run(s.smoother, std::vector<double>(x.begin() + 2, x.end()), 8);
        EXPECT_EQ(std::vector<double>(out.begin() + 2, out.end()), alone) << s.name;
    }
}

TEST(ExponentialSmoothers, BackcastingStartsFromTheEndOfTheBackwardPass)
{
    const std::vector<double> nile = sharedColumn("data/Nile.csv", "flow");
    std::vector<double> backward(nile.rbegin(), nile.rend());
    backward.insert(backward.begin(), kMissing); // skipped, and not part of the backward pass
    std::vector<double> series = nile;
    series.insert(series.begin(), kMissing);
    const double mean = std::accumulate(nile.begin(), nile.end(), 0.0) / static_cast<double>(nile.size());
    // The state each smoother starts from at the mean.
    const std::vector<std::vector<double>> meanStates = {{mean},    {mean, 0}, {mean, mean},
                                                         {mean, 0}, {mean, 0}, {mean, mean, mean}};
    const std::vector<Named> all = smoothers(0.3, 0.2, 0, 0);
    for (std::size_t k = 0; k + 1 < all.size(); ++k) {
        const Smoother& s = all[k].smoother;
        std::vector<double> end(14, 0.0);
        run(s, backward, backward.size(), 0, &end);
        std::vector<double> unused(14, 0.0);
        EXPECT_EQ(run(s, series, series.size(), 1, &unused), run(s, series, series.size(), 2, &end)) << all[k].name;

        std::vector<double> atMean = meanStates[k];
        atMean.resize(14);
        EXPECT_EQ(run(s, series, series.size(), 4, &unused), run(s, series, series.size(), 2, &atMean)) << all[k].name;
    }
}

TEST(ExponentialSmoothers, ForecastBeyondTheDataAndHandBackTheirState)
{
    const Routines& r = sevorn();
    // Holt's standard form forecasts a straight line exactly and hands back the level one
    // period on and the trend with its sign turned.
    for (const double alpha : {0.2, 0.7}) {
        const std::vector<double> line = {3, 5, 7};
        std::vector<double> out(3), state(2);
        ASSERT_EQ(r.NewLinearExponentialSmooth(3, line.data(), 3, out.data(), alpha, 0.4, 0, state.data()), TsOk);
        EXPECT_EQ(out, line);
        EXPECT_EQ(state, (std::vector<double>{9, -2}));
    }

    const std::vector<double> x = {10, 14, 9, 13, 17, 12};
    // Alpha 0 keeps the start, alpha 1 forecasts the previous value; forecasts after the data
    // stay at the final level.
    std::vector<double> out(9);
    double level = 0;
    ASSERT_EQ(r.SingleExponentialSmoothing(6, x.data(), 9, out.data(), 0, 0, &level), TsOk);
    EXPECT_EQ(out, std::vector<double>(9, 10));
    ASSERT_EQ(r.SingleExponentialSmoothing(6, x.data(), 9, out.data(), 1, 0, &level), TsOk);
    EXPECT_EQ(out, (std::vector<double>{10, 10, 14, 9, 13, 17, 12, 12, 12}));
    EXPECT_EQ(level, 12);
    // Fewer outputs than values: the smoothing stops there.
    ASSERT_EQ(r.SingleExponentialSmoothing(6, x.data(), 3, out.data(), 0.5, 0, &level), TsOk);
    EXPECT_EQ(level, 10.5);

    // Holt's error-correction form: the forecasts rise by the final trend.
    double trend = 0;
    ASSERT_EQ(r.LinearExponentialSmoothing(6, x.data(), 9, out.data(), 0.5, 0.5, 0, &level, &trend), TsOk);
    for (std::size_t t = 6; t < 9; ++t)
        EXPECT_NEAR(out[t], level + static_cast<double>(t - 5) * trend, 1e-12) << t;

    // Winters' smoothing with less than a season of values starts with every factor 1 and no
    // trend.
    std::vector<double> given = {0, 10, 1, 1, 1, 1};
    std::vector<double> fromStart(5), fromGiven(5), factors(4);
    ASSERT_EQ(r.WintersExponentialSmoothing(3, x.data(), 5, fromStart.data(), 0.5, 0.5, 0.5, 0, 4, &trend, &level,
                                            factors.data()),
              TsOk);
    ASSERT_EQ(r.WintersExponentialSmoothing(3, x.data(), 5, fromGiven.data(), 0.5, 0.5, 0.5, 2, 4, &given[0], &given[1],
                                            &given[2]),
              TsOk);
    EXPECT_EQ(fromStart, fromGiven);
}

} // namespace
} // namespace sevorn::test
