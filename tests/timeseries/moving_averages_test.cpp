// The window smoothers: R's filters, running medians and 3RSR on the Nile flows, the windows'
// places, missing values, and work in place.

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "modules/timeseries/moving_averages.h"
#include "tests/timeseries/time_series_plugin.h"

namespace sevorn::test {
namespace {

using Smoother = std::function<int(const double* x, double* out, uint32_t n)>;

// Runs a smoother into a separate output as long as the input and hands the result back. The
// status is checked with EXPECT because the function returns a value, which gtest's ASSERT macros
// do not allow, so the caller goes on to compare the output even after a failure.
std::vector<double> smoothed(const Smoother& smoother, const std::vector<double>& x)
{
    std::vector<double> out(x.size(), 0.0);
    EXPECT_EQ(smoother(x.data(), out.data(), static_cast<uint32_t>(x.size())), TsOk);
    return out;
}

// Binds the last argument of a routine, so that routines with the same four parameters fit one
// table. The pointer and the number are captured by value, as the returned function outlives this
// call. For ResistantSmoothing the bound number is the kind of smoother, not a window length: 4
// selects 3RSR.
Smoother byLength(decltype(&::MovingAverage) routine, uint32_t length)
{
    return [=](const double* x, double* out, uint32_t n) { return routine(x, out, n, length); };
}

TEST(WindowSmoothers, AgreeWithRsFiltersRunningMediansAndSmoothOnTheNileFlows)
{
    const Routines& r = sevorn();
    const std::vector<double> nile = sharedColumn("data/Nile.csv", "flow");
    auto reference = referenceColumns("nile_windows.csv");
    struct Case {
        const char* column;
        Smoother smoother;
    };
    // The column names match the headings of the reference file. Both an odd and an even centred
    // window are taken, as the even one needs half weights at its two ends.
    const Case cases[] = {
        {"trailing5", byLength(r.MovingAverage, 5)},
        {"centred5", byLength(r.CenteredMovingAverage, 5)},
        {"centred4", byLength(r.CenteredMovingAverage, 4)},
        {"spencer15", byLength(r.SpencersMovingAverage, 15)},
        {"spencer21", byLength(r.SpencersMovingAverage, 21)},
        {"henderson13", byLength(r.HendersonsMovingAverage, 13)},
        {"henderson23", byLength(r.HendersonsMovingAverage, 23)},
        {"median5", byLength(r.MovingMedian, 5)},
        {"median7", byLength(r.MovingMedian, 7)},
        {"smooth3RSR", byLength(r.ResistantSmoothing, 4)},
    };
    for (const Case& c : cases)
        expectSeries(smoothed(c.smoother, nile), reference[c.column], 1e-12, c.column);
}

// Each series is short enough to work out by hand, and the places marked M matter as much as the
// values. A trailing window of 3 leaves its first two places empty, while a centred one loses
// places at both ends.
TEST(WindowSmoothers, StandWhereTheirWindowsPutThem)
{
    const Routines& r = sevorn();
    const double M = kMissing;
    const std::vector<double> eight = {8, 16, 24, 40, 64, 8, 0, 16};
    // The weights rise, so the expected values also fix their direction: 0.1 x 10 + 0.2 x 20 + 0.3
    // x 30 + 0.4 x 40 = 30, whereas applied backwards they would give 20.
    const std::vector<double> weights = {0.1, 0.2, 0.3, 0.4};
    struct Case {
        const char* what;
        Smoother smoother;
        std::vector<double> x;
        std::vector<double> expected;
    };
    // Further results by hand: the median of 4 averages the medians of two neighbouring windows,
    // (5 + 5.5) / 2 = 5.25. 3RSSH takes the 3RSS result 9 8 6 6 7 9 9 and weights each inner value
    // with its neighbours, as in (9 + 2 x 8 + 6) / 4 = 7.75, keeping both ends.
    const Case cases[] = {
        // The 2 x 4 average: x0 / 8 + (x1 + x2 + x3) / 4 + x4 / 8 at position 2.
        {"centred over 4", byLength(r.CenteredMovingAverage, 4), eight, {M, M, 29, 35, 31, 25, M, M}},
        {"trailing over 3", byLength(r.MovingAverage, 3), {3, 6, 9, 3}, {M, M, 6, 6}},
        // An even window's value stands at the right-hand one of its two middle places.
        {"weighted over 4",
         [&](const double* x, double* out, uint32_t n) {
             return r.WeightedMovingAverage(x, out, n, 4, weights.data());
         },
         {10, 20, 30, 40, 50},
         {M, M, 30, 40, M}},
        {"median of 3", byLength(r.MovingMedian, 3), {1, 9, 2, 8, 3}, {M, 2, 8, 3, M}},
        // Length 2: (x[t-1] + 2 x[t] + x[t+1]) / 4.
        {"median of 2", byLength(r.MovingMedian, 2), {4, 8, 0, 4}, {M, 5, 3, M}},
        {"median of 4", byLength(r.MovingMedian, 4), {1, 9, 2, 8, 3}, {M, M, 5.25, M, M}},
        {"compound of 2 after 3",
         [&](const double* x, double* out, uint32_t n) {
             // Averaging by threes gives 6, 6, 4 from position 2 on, and averaging those in pairs
             // gives 6 and 5. The empty places of the passes add up: 2 + 1 = 3.
             const uint32_t lengths[] = {2, 3};
             return r.CompoundMovingAverage(x, out, n, lengths, 2);
         },
         {3, 6, 9, 3, 0},
         {M, M, M, 6, 5}},
        // The middle value becomes the median of three, then each end the median of itself,
        // its neighbour and the line through the two values next to it (1, 2 and 2).
        {"3RSS of 3 values", byLength(r.ResistantSmoothing, 0), {1, 9, 2}, {2, 2, 2}},
        {"5RSS of 5 values", byLength(r.ResistantSmoothing, 2), {1, 9, 2, 8, 3}, {1, 2, 3, 3, 3}},
        // 3R gives 9 8 5 5 7 9 9; the valley 5 5 splits into 6 5, and 3R again gives 6 6.
        {"3RSS", byLength(r.ResistantSmoothing, 0), {9, 8, 2, 5, 9, 7, 9}, {9, 8, 6, 6, 7, 9, 9}},
        {"3RSSH", byLength(r.ResistantSmoothing, 1), {9, 8, 2, 5, 9, 7, 9}, {9, 7.75, 6.5, 6.25, 7.25, 8.5, 9}},
    };
    // The expected values are all multiples of a quarter, so the tolerance has to cover only the
    // rounding of the smoother itself.
    for (const Case& c : cases)
        expectSeries(smoothed(c.smoother, c.x), c.expected, 1e-15, c.what);
}

TEST(WindowSmoothers, TheWeightsReadOffAnImpulse)
{
    // Henderson's weights to three places, and the weights of every window summing to 1.
    const std::vector<double> five = HendersonWeights(5);
    const std::vector<double> expected = {-0.073, 0.294, 0.559, 0.294, -0.073};
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_NEAR(five[k], expected[k], 5e-4) << k;
    for (const uint32_t length : {3u, 5u, 9u, 13u, 23u}) {
        const std::vector<double> w = HendersonWeights(length);
        EXPECT_NEAR(std::accumulate(w.begin(), w.end(), 0.0), 1, 1e-14) << length;
    }

    // The routine answers an impulse with its weights, reversed; a constant stays.
    const Routines& r = sevorn();
    // With the 1 at position 4, the windows of five centred at positions 2 to 6 contain it. The
    // window at 2 + k holds it in its place 4 - k, which is why the weights come out reversed.
    std::vector<double> impulse(9, 0.0);
    impulse[4] = 1;
    const std::vector<double> response = smoothed(byLength(r.HendersonsMovingAverage, 5), impulse);
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_NEAR(response[2 + k], five[4 - k], 1e-16);
    for (const uint32_t length : {15u, 21u}) {
        // Position 15 of 30 has a full window for both lengths: the longer one reaches from 5 to
        // 25.
        const std::vector<double> flat =
            smoothed(byLength(r.SpencersMovingAverage, length), std::vector<double>(30, 5));
        EXPECT_NEAR(flat[15], 5, 1e-13) << length;
    }
}

TEST(WindowSmoothers, SkipLeadingMissingValuesAndGiveNoValueForAWindowWithAMissingOne)
{
    const Routines& r = sevorn();
    const double M = kMissing;
    const std::vector<double> weights = {0.25, 0.5, 0.25};
    // Read by the compound smoother through a reference capture, so the array has to stay alive
    // while the cases run.
    const uint32_t lengths[] = {2, 2};
    struct Case {
        const char* what;
        Smoother smoother;
    };
    const Case cases[] = {
        {"trailing", byLength(r.MovingAverage, 2)},
        {"centred", byLength(r.CenteredMovingAverage, 3)},
        {"centred even", byLength(r.CenteredMovingAverage, 2)},
        {"compound",
         [&](const double* x, double* out, uint32_t n) { return r.CompoundMovingAverage(x, out, n, lengths, 2); }},
        {"weighted", [&](const double* x, double* out,
                         uint32_t n) { return r.WeightedMovingAverage(x, out, n, 3, weights.data()); }},
        {"median", byLength(r.MovingMedian, 3)},
        {"median even", byLength(r.MovingMedian, 2)},
        {"3RSS", byLength(r.ResistantSmoothing, 0)},
    };
    const std::vector<double> values = {5, 1, 4, 4, 9, 2, 6, 5, 3, 5, 8, 9};
    // Two missing values go in front, so position t of the plain series becomes t + 2 here.
    std::vector<double> led = {M, M};
    led.insert(led.end(), values.begin(), values.end());
    // A missing value at position 8 of the series.
    std::vector<double> holed = values;
    holed[8] = M;
    for (const Case& c : cases) {
        const std::vector<double> alone = smoothed(c.smoother, values);
        const std::vector<double> after = smoothed(c.smoother, led);
        EXPECT_EQ(after[0], M) << c.what;
        EXPECT_EQ(after[1], M) << c.what;
        // The tolerance is 0: leading missing values may shift the result but must not alter a
        // single bit of it.
        expectSeries(std::span(after).subspan(2), alone, 0, c.what);
        if (std::string(c.what) == "3RSS")
            continue;
        // Windows over position 8 have no value; the others keep theirs.
        const std::vector<double> holes = smoothed(c.smoother, holed);
        // Smoothing the first eight values alone shows which windows end before position 8.
        // Centred over 3, position 6 has a value there and position 7 does not, because its window
        // would reach the missing value; position 7 is then left out of the comparison.
        const std::vector<double> ends = smoothed(c.smoother, std::vector<double>(values.begin(), values.begin() + 8));
        for (std::size_t t = 0; t < 8; ++t) {
            if (ends[t] != M) {
                EXPECT_EQ(holes[t], ends[t]) << c.what << " at " << t;
            }
        }
        EXPECT_EQ(holes[8], M) << c.what;
    }
}

// Input and output are the same array here. The weighted average, Henderson's average and the
// running median are absent because they refuse overlapping arrays with code 13.
TEST(WindowSmoothers, TheAveragesAndTheResistantSmoothersWorkInPlace)
{
    const Routines& r = sevorn();
    const std::vector<double> nile = sharedColumn("data/Nile.csv", "flow");
    const uint32_t lengths[] = {3, 5, 2};
    const Smoother inPlace[] = {
        byLength(r.MovingAverage, 7),
        byLength(r.CenteredMovingAverage, 12),
        [&](const double* x, double* out, uint32_t n) { return r.CompoundMovingAverage(x, out, n, lengths, 3); },
        byLength(r.ResistantSmoothing, 4),
    };
    for (const Smoother& smoother : inPlace) {
        // The result with separate arrays is taken first and serves as the reference. The
        // comparison is exact, so a smoother that read a value it had already overwritten would
        // show up.
        const std::vector<double> apart = smoothed(smoother, nile);
        std::vector<double> series = nile;
        ASSERT_EQ(smoother(series.data(), series.data(), static_cast<uint32_t>(series.size())), TsOk);
        EXPECT_EQ(series, apart);
    }
}

} // namespace
} // namespace sevorn::test
