// The routines as an outside program finds them, and what they do with input they cannot
// take: the result code, and nothing written.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/timeseries/time_series_plugin.h"

// Defined in header_as_c.c, which a C compiler builds. The C linkage must be declared here, or the
// linker would look for a C++ name and not find it.
extern "C" int sevornHeaderCompilesAsC(void);

namespace sevorn::test {
namespace {

// Looks at the list of routines that could not be found, then calls into the C file, whose result
// is TsOk as C sees it.
TEST(TimeSeriesRoutines, AreFoundUnderTheirPlainNames)
{
    // gtest evaluates the streamed message only when the check fails, so front() is not reached on
    // an empty list.
    EXPECT_TRUE(sevorn().missing.empty()) << sevorn().missing.front();
    EXPECT_EQ(sevornHeaderCompilesAsC(), TsOk);
}

// Every vector a routine could write, filled with a value that no routine writes.
struct Buffers {
    static constexpr double kUntouched = 7.25;
    // Six values, the length given in the calls unless a case needs another. The refusals that
    // turn on length are measured against it, such as a window of 7.
    std::vector<double> x = {1, 2, 3, 4, 5, 6};
    // Five missing values and one number: as long as x, but with a single value present. A routine
    // that looked only at the length would accept it.
    std::vector<double> lead = {kMissing, kMissing, kMissing, kMissing, kMissing, 6};
    // Two places longer than the six values, so an output that starts one place in still lies
    // inside the vector.
    std::vector<double> out = std::vector<double>(8, kUntouched);
    std::vector<double> a = std::vector<double>(8, kUntouched);
    std::vector<double> b = std::vector<double>(8, kUntouched);
    std::vector<double> c = std::vector<double>(8, kUntouched);
    std::vector<double> state = std::vector<double>(8, kUntouched);
    double level = kUntouched;
    double trend = kUntouched;
    // Periodogram's count is an integer, so it has a marker of its own.
    uint32_t count = 99;

    // True while the output vectors, both scalars and the count hold their markers and x its six
    // numbers. The comparison is exact, as a value that was not written keeps its bits.
    bool untouched() const
    {
        // Goes through pointers so that the vectors are not copied.
        for (const std::vector<double>* v : {&out, &a, &b, &c, &state})
            for (const double value : *v)
                if (value != kUntouched)
                    return false;
        return level == kUntouched && trend == kUntouched && count == 99 && x == std::vector<double>{1, 2, 3, 4, 5, 6};
    }
};

// Each case spoils one thing in a call and expects the code for it, with the buffers left alone. A
// routine therefore has to finish its checks before it stores its first result, since a refusal
// halfway through would leave traces.
TEST(TimeSeriesRoutines, RefuseWhatTheyCannotTakeBeforeWritingAnything)
{
    const Routines& r = sevorn();
    // The table calls the routines through r, so the test stops here if one was not found.
    ASSERT_TRUE(r.missing.empty());
    // Comparisons with NaN are false, so a check written as "below 0 or above 1" would let it
    // through; the range checks have to refuse it as well.
    const double nan = std::nan("");
    // The first pass over six values leaves 6 - 4 + 1 = 3, too few for the second window of 4.
    // Used with one length, the same array serves the case with a single value.
    const uint32_t lengths[] = {4, 4};
    struct Case {
        const char* what;
        // Takes the buffers by reference, so the check after the call sees what the routine wrote.
        std::function<int(Buffers&)> call;
        int code;
    };
    // Codes by cause: 6 no input, 7 no output, 8 a window length that does not fit, 5 too few
    // values, 13 overlapping arrays, 4 an unknown method, 14 a starting state not given. An even
    // centred window needs one value more than its length, so 4 on 4 is refused. A window longer
    // than the series gives 8 for Henderson's average but 5 for the weighted one.
    const Case cases[] = {
        {"MovingAverage without input", [&](Buffers& v) { return r.MovingAverage(nullptr, v.out.data(), 6, 2); }, 6},
        {"MovingAverage without output", [&](Buffers& v) { return r.MovingAverage(v.x.data(), nullptr, 6, 2); }, 7},
        {"MovingAverage of length 0", [&](Buffers& v) { return r.MovingAverage(v.x.data(), v.out.data(), 6, 0); }, 8},
        {"MovingAverage longer than the series",
         [&](Buffers& v) { return r.MovingAverage(v.x.data(), v.out.data(), 6, 7); }, 8},
        {"MovingAverage of no values", [&](Buffers& v) { return r.MovingAverage(v.x.data(), v.out.data(), 0, 1); }, 8},
        {"MovingAverage longer than the values present",
         [&](Buffers& v) { return r.MovingAverage(v.lead.data(), v.out.data(), 6, 2); }, 8},
        {"CenteredMovingAverage of an even length on as many values",
         [&](Buffers& v) { return r.CenteredMovingAverage(v.x.data(), v.out.data(), 4, 4); }, 8},
        {"CenteredMovingAverage of no values",
         [&](Buffers& v) { return r.CenteredMovingAverage(v.x.data(), v.out.data(), 0, 1); }, 8},
        {"CompoundMovingAverage without lengths",
         [&](Buffers& v) { return r.CompoundMovingAverage(v.x.data(), v.out.data(), 6, nullptr, 1); }, 9},
        {"CompoundMovingAverage of no lengths",
         [&](Buffers& v) { return r.CompoundMovingAverage(v.x.data(), v.out.data(), 6, lengths, 0); }, 9},
        {"CompoundMovingAverage of one value",
         [&](Buffers& v) { return r.CompoundMovingAverage(v.x.data(), v.out.data(), 1, lengths, 1); }, 5},
        {"CompoundMovingAverage whose second pass has too few values",
         [&](Buffers& v) { return r.CompoundMovingAverage(v.x.data(), v.out.data(), 6, lengths, 2); }, 8},
        {"WeightedMovingAverage without weights",
         [&](Buffers& v) { return r.WeightedMovingAverage(v.x.data(), v.out.data(), 6, 3, nullptr); }, 11},
        {"WeightedMovingAverage in place",
         [&](Buffers& v) { return r.WeightedMovingAverage(v.out.data(), v.out.data(), 6, 3, v.x.data()); }, 13},
        {"WeightedMovingAverage of length 0",
         [&](Buffers& v) { return r.WeightedMovingAverage(v.x.data(), v.out.data(), 6, 0, v.x.data()); }, 8},
        {"WeightedMovingAverage longer than the series",
         [&](Buffers& v) { return r.WeightedMovingAverage(v.x.data(), v.out.data(), 2, 3, v.x.data()); }, 5},
        {"HendersonsMovingAverage in place",
         [&](Buffers& v) { return r.HendersonsMovingAverage(v.out.data(), v.out.data(), 6, 5); }, 13},
        {"HendersonsMovingAverage of an even length",
         [&](Buffers& v) { return r.HendersonsMovingAverage(v.x.data(), v.out.data(), 6, 4); }, 8},
        {"HendersonsMovingAverage of length 1",
         [&](Buffers& v) { return r.HendersonsMovingAverage(v.x.data(), v.out.data(), 6, 1); }, 8},
        {"HendersonsMovingAverage longer than the series",
         [&](Buffers& v) { return r.HendersonsMovingAverage(v.x.data(), v.out.data(), 6, 7); }, 8},
        {"SpencersMovingAverage of length 17",
         [&](Buffers& v) { return r.SpencersMovingAverage(v.x.data(), v.out.data(), 6, 17); }, 8},
        {"SpencersMovingAverage longer than the series",
         [&](Buffers& v) { return r.SpencersMovingAverage(v.x.data(), v.out.data(), 6, 15); }, 8},
        {"MovingMedian in place", [&](Buffers& v) { return r.MovingMedian(v.out.data(), v.out.data(), 6, 3); }, 13},
        {"MovingMedian into part of its input",
         [&](Buffers& v) { return r.MovingMedian(v.out.data(), v.out.data() + 1, 6, 3); }, 13},
        {"MovingMedian of length 0", [&](Buffers& v) { return r.MovingMedian(v.x.data(), v.out.data(), 6, 0); }, 8},
        {"MovingMedian of an even length on as many values",
         [&](Buffers& v) { return r.MovingMedian(v.x.data(), v.out.data(), 6, 6); }, 8},
        {"ResistantSmoothing of kind 5",
         [&](Buffers& v) { return r.ResistantSmoothing(v.x.data(), v.out.data(), 6, 5); }, 4},
        {"5RSS on 4 values", [&](Buffers& v) { return r.ResistantSmoothing(v.x.data(), v.out.data(), 4, 2); }, 5},
        {"3RSS on 2 values", [&](Buffers& v) { return r.ResistantSmoothing(v.x.data(), v.out.data(), 2, 0); }, 5},
        {"3RSR of no values", [&](Buffers& v) { return r.ResistantSmoothing(v.x.data(), v.out.data(), 0, 4); }, 5},
        {"ResistantSmoothing without output",
         [&](Buffers& v) { return r.ResistantSmoothing(v.x.data(), nullptr, 6, 0); }, 7},

        {"SingleExponentialSmoothing without input",
         [&](Buffers& v) { return r.SingleExponentialSmoothing(6, nullptr, 6, v.out.data(), 0.5, 0, &v.level); }, 6},
        {"SingleExponentialSmoothing without output",
         [&](Buffers& v) { return r.SingleExponentialSmoothing(6, v.x.data(), 6, nullptr, 0.5, 0, &v.level); }, 7},
        {"SingleExponentialSmoothing at alpha 1.2",
         [&](Buffers& v) { return r.SingleExponentialSmoothing(6, v.x.data(), 6, v.out.data(), 1.2, 0, &v.level); }, 1},
        {"SingleExponentialSmoothing at alpha NaN",
         [&](Buffers& v) { return r.SingleExponentialSmoothing(6, v.x.data(), 6, v.out.data(), nan, 0, &v.level); }, 1},
        {"SingleExponentialSmoothing started by method 3",
         [&](Buffers& v) { return r.SingleExponentialSmoothing(6, v.x.data(), 6, v.out.data(), 0.5, 3, &v.level); }, 4},
        {"SingleExponentialSmoothing from a state not given",
         [&](Buffers& v) { return r.SingleExponentialSmoothing(6, v.x.data(), 6, v.out.data(), 0.5, 2, nullptr); }, 14},
        {"SingleExponentialSmoothing of one value present",
         [&](Buffers& v) { return r.SingleExponentialSmoothing(6, v.lead.data(), 6, v.out.data(), 0.5, 2, &v.level); },
         5},
        {"SingleExponentialSmoothing of no values",
         [&](Buffers& v) { return r.SingleExponentialSmoothing(0, v.x.data(), 6, v.out.data(), 0.5, 0, &v.level); }, 5},
        {"DoubleExponentialSmoothing at alpha -0.1",
         [&](Buffers& v) {
             // A smoothing constant below 0 is refused with 1, the code for alpha.
             return r.DoubleExponentialSmoothing(6, v.x.data(), 6, v.out.data(), -0.1, 0, &v.level, &v.trend);
         },
         1},
        {"DoubleExponentialSmoothing from a state without trend",
         [&](Buffers& v) {
             // Method 2 starts from the caller's state, which here is a level and a trend. One
             // null pointer among them is enough for a refusal.
             return r.DoubleExponentialSmoothing(6, v.x.data(), 6, v.out.data(), 0.5, 2, &v.level, nullptr);
         },
         14},
        {"NewDoubleExponentialSmooth at alpha 1",
         [&](Buffers& v) { return r.NewDoubleExponentialSmooth(6, v.x.data(), 6, v.out.data(), 1, 0, v.state.data()); },
         1},
        {"NewDoubleExponentialSmooth at alpha 0",
         [&](Buffers& v) { return r.NewDoubleExponentialSmooth(6, v.x.data(), 6, v.out.data(), 0, 0, v.state.data()); },
         1},
        {"LinearExponentialSmoothing at beta 1.5",
         [&](Buffers& v) {
             // Alpha is valid here, so the code 2 can only come from beta.
             return r.LinearExponentialSmoothing(6, v.x.data(), 6, v.out.data(), 0.5, 1.5, 0, &v.level, &v.trend);
         },
         2},
        {"NewLinearExponentialSmooth at beta 1",
         [&](Buffers& v) {
             // This routine refuses beta at 1 itself and reports it with code 1, where
             // LinearExponentialSmoothing answers 2 for its beta.
             return r.NewLinearExponentialSmooth(6, v.x.data(), 6, v.out.data(), 0.5, 1, 0, v.state.data());
         },
         1},
        {"NewLinearExponentialSmooth started by method 7",
         [&](Buffers& v) {
             return r.NewLinearExponentialSmooth(6, v.x.data(), 6, v.out.data(), 0.5, 0.5, 7, v.state.data());
         },
         4},
        {"TripleExponentialSmoothing at alpha 0",
         [&](Buffers& v) { return r.TripleExponentialSmoothing(6, v.x.data(), 6, v.out.data(), 0, 0, v.state.data()); },
         1},
        {"TripleExponentialSmoothing from a state not given",
         [&](Buffers& v) { return r.TripleExponentialSmoothing(6, v.x.data(), 6, v.out.data(), 0.5, 2, nullptr); }, 14},
        {"WintersExponentialSmoothing at beta 1",
         [&](Buffers& v) {
             // Beta at the very end of its range is refused, with code 2. The trend is passed
             // before the level here, the reverse of the order in LinearExponentialSmoothing.
             return r.WintersExponentialSmoothing(6, v.x.data(), 6, v.out.data(), 0.5, 1, 0.5, 0, 2, &v.trend, &v.level,
                                                  v.state.data());
         },
         2},
        {"WintersExponentialSmoothing at gamma 0",
         [&](Buffers& v) {
             // Gamma has a code of its own, 3, and 0 is already outside its range.
             return r.WintersExponentialSmoothing(6, v.x.data(), 6, v.out.data(), 0.5, 0.5, 0, 0, 2, &v.trend, &v.level,
                                                  v.state.data());
         },
         3},
        {"WintersExponentialSmoothing of season 0",
         [&](Buffers& v) {
             // A season of 0 gives 15 rather than the code for too few values.
             return r.WintersExponentialSmoothing(6, v.x.data(), 6, v.out.data(), 0.5, 0.5, 0.5, 0, 0, &v.trend,
                                                  &v.level, v.state.data());
         },
         15},
        {"WintersExponentialSmoothing by backcasting",
         [&](Buffers& v) {
             // Methods 1 and 4 are refused by this routine, though method 2 is known to it, as the
             // case without factors shows.
             return r.WintersExponentialSmoothing(6, v.x.data(), 6, v.out.data(), 0.5, 0.5, 0.5, 1, 2, &v.trend,
                                                  &v.level, v.state.data());
         },
         4},
        {"WintersExponentialSmoothing from the mean",
         [&](Buffers& v) {
             return r.WintersExponentialSmoothing(6, v.x.data(), 6, v.out.data(), 0.5, 0.5, 0.5, 4, 2, &v.trend,
                                                  &v.level, v.state.data());
         },
         4},
        {"WintersExponentialSmoothing from a state without factors",
         [&](Buffers& v) {
             // Trend and level are given and only the seasonal factors are null, which still
             // counts as a state not given.
             return r.WintersExponentialSmoothing(6, v.x.data(), 6, v.out.data(), 0.5, 0.5, 0.5, 2, 2, &v.trend,
                                                  &v.level, nullptr);
         },
         14},

        {"SeasonalDecomposition without input",
         [&](Buffers& v) {
             return r.SeasonalDecomposition(nullptr, v.a.data(), v.b.data(), v.c.data(), v.out.data(), 6, 0, 2);
         },
         6},
        {"SeasonalDecomposition without indices",
         [&](Buffers& v) {
             // One null among the four output arrays is enough for code 7, and the other three
             // must stay unwritten.
             return r.SeasonalDecomposition(v.x.data(), v.a.data(), nullptr, v.c.data(), v.out.data(), 6, 0, 2);
         },
         7},
        {"SeasonalDecomposition by method 2",
         [&](Buffers& v) {
             return r.SeasonalDecomposition(v.x.data(), v.a.data(), v.b.data(), v.c.data(), v.out.data(), 6, 2, 2);
         },
         4},
        {"SeasonalDecomposition of season 0",
         [&](Buffers& v) {
             return r.SeasonalDecomposition(v.x.data(), v.a.data(), v.b.data(), v.c.data(), v.out.data(), 6, 0, 0);
         },
         15},
        {"SeasonalDecomposition of fewer than two seasons",
         [&](Buffers& v) {
             // Two seasons of 3 need six values; five are given.
             return r.SeasonalDecomposition(v.x.data(), v.a.data(), v.b.data(), v.c.data(), v.out.data(), 5, 1, 3);
         },
         5},
        {"Periodogram without frequencies",
         [&](Buffers& v) { return r.Periodogram(v.x.data(), nullptr, v.b.data(), 6, 1, 0, &v.count); }, 7},
        {"Periodogram without ordinates",
         [&](Buffers& v) { return r.Periodogram(v.x.data(), v.a.data(), nullptr, 6, 1, 0, &v.count); }, 7},
        {"Periodogram without a count",
         [&](Buffers& v) { return r.Periodogram(v.x.data(), v.a.data(), v.b.data(), 6, 1, 0, nullptr); }, 7},
        {"Periodogram tapering 0.6",
         [&](Buffers& v) { return r.Periodogram(v.x.data(), v.a.data(), v.b.data(), 6, 1, 0.6, &v.count); }, 16},
        {"Periodogram tapering NaN",
         [&](Buffers& v) { return r.Periodogram(v.x.data(), v.a.data(), v.b.data(), 6, 1, nan, &v.count); }, 16},
        {"Periodogram of missing values",
         [&](Buffers& v) { return r.Periodogram(v.lead.data(), v.a.data(), v.b.data(), 5, 1, 0, &v.count); }, 5},
        {"Periodogram of no values",
         [&](Buffers& v) { return r.Periodogram(v.x.data(), v.a.data(), v.b.data(), 0, 1, 0, &v.count); }, 5},
        {"Periodogram by mean option 2",
         [&](Buffers& v) { return r.Periodogram(v.x.data(), v.a.data(), v.b.data(), 6, 2, 0, &v.count); }, 4},
    };
    // The buffers are made anew for each case, so a routine that wrote where it should not cannot
    // make later cases fail. The five values given to Periodogram from lead are all missing, since
    // its only number stands sixth.
    for (const Case& c : cases) {
        Buffers buffers;
        // Both checks are EXPECT, so a wrong code does not hide whether something was written, and
        // the remaining cases still run.
        EXPECT_EQ(c.call(buffers), c.code) << c.what;
        EXPECT_TRUE(buffers.untouched()) << c.what;
    }
}

} // namespace
} // namespace sevorn::test
