/*
 * Turns raw columns of operators, parts, trials and measurements into measurement-system results:
 * spreads and confidence limits of a crossed study, a two-column range method, box-and-whisker
 * figures and a run sheet. Coding the factors comes first, since the study reads each row's
 * operator, part and trial as a level number from 1, with 0 for a row without one. The confidence
 * limits are worked from a finished study and must be given the same method, interaction choice
 * and factor it was computed with. Unusable study input comes back as an error id in the result,
 * with the later figures not computed. Nothing is kept between calls; the run sheet draws on the
 * caller's generator.
 */
#include "modules/quality/gage_compute.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "modules/framework/module_distributions.h"
#include "modules/framework/number_format.h"
#include "modules/framework/statistics.h"
#include "modules/quality/chart_constants.h"
#include "records/gage_layout.h"
#include "records/missing_value.h"

namespace quental {
namespace {

namespace gg = records::gage;
using records::isMissing;

// Counted in bytes. Levels are told apart by their full keys before the cut, so two long names
// with the same first 20 bytes keep separate codes under equal labels.
constexpr std::size_t kLabelWidth = 20;

std::string cutLabel(std::string label)
{
    if (label.size() > kLabelWidth)
        label.resize(kLabelWidth);
    return label;
}

// Whole numbers that fit an int print without decimals, so 3.0 becomes "3", while 2.5 goes to the
// general formatter. The magnitude test must come before the cast, which is undefined for a double
// outside the int range.
std::string numberLabel(double value)
{
    if (value == std::floor(value) && std::fabs(value) < 2147483647.0) {
        char text[32];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
        return text;
    }
    return modframework::FormatNumber(value, 16);
}

// Levels numbered in the order of `less` over the rows that have a value.
template <class Key, class Less, class Label>
FactorLevels codeRows(const std::vector<Key>& keys, const std::vector<bool>& present, Less less, Label label)
{
    FactorLevels levels;
    levels.codes.assign(keys.size(), 0);
    // A study's factors have few levels: each level's first row is found by a search of the levels
    // met so far, and each row is coded by a search of them all, the same codes and labels as the
    // sort of every row below gives. Past a few hundred levels, the sort.
    constexpr std::size_t kMostSearched = 512;
    // Holds row indices, not keys, so no key is copied. For keys 3, 1, 3 it grows from {0} to {1,
    // 0}, and the codes come out as 2, 1, 2.
    std::vector<std::size_t> firsts; // each level's first row, in the order of `less`
    const auto below = [&](std::size_t level, const Key& key) { return less(keys[level], key); };
    bool searched = true;
    for (std::size_t i = 0; i < keys.size() && searched; ++i) {
        if (!present[i])
            continue;
        const auto at = std::lower_bound(firsts.begin(), firsts.end(), keys[i], below);
        // The search gives the first level not below the key; if the key is not below that level
        // either, the two are equal and the row adds nothing.
        if (at == firsts.end() || less(keys[i], keys[*at])) {
            firsts.insert(at, i);
            // The 513th level ends the search. No label or code has been written by then, so the
            // sort below starts from a clean result.
            searched = firsts.size() <= kMostSearched;
        }
    }
    if (searched) {
        for (const std::size_t first : firsts)
            levels.labels.push_back(cutLabel(label(keys[first])));
        // Every present key has its level in the list by now, so the search lands exactly on it
        // and its position plus one is the code. Absent rows keep 0.
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (present[i])
                levels.codes[i] =
                    static_cast<int>(std::lower_bound(firsts.begin(), firsts.end(), keys[i], below) - firsts.begin()) + 1;
        return levels;
    }
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (present[i])
            order.push_back(i);
    // Stability keeps equal keys in row order, so each label is taken from the level's first row,
    // as in the search above.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return less(keys[a], keys[b]); });
    const Key* previous = nullptr;
    for (const std::size_t i : order) {
        if (!previous || less(*previous, keys[i]) || less(keys[i], *previous)) {
            levels.labels.push_back(cutLabel(label(keys[i])));
            previous = &keys[i];
        }
        levels.codes[i] = levels.count();
    }
    return levels;
}

// Zero for no values, and also for a single one.
double rangeOf(const std::vector<double>& values)
{
    if (values.empty())
        return 0.0;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return *high - *low;
}

// The mean as the first value and the mean departure from it: exact when the values agree.
double meanOf(const std::vector<double>& values)
{
    if (values.empty())
        return 0.0;
    double departures = 0.0;
    for (const double v : values)
        departures += v - values.front();
    return values.front() + departures / static_cast<double>(values.size());
}

// A variance component estimated as a difference can come out negative; it then counts as zero
// instead of giving NaN.
double rootOrZero(double value)
{
    return value > 0.0 ? std::sqrt(value) : 0.0;
}

} // namespace

// ---- Levels ---------------------------------------------------------------------------------

FactorLevels CodeFactorLevels(std::span<const double> values)
{
    const std::vector<double> keys(values.begin(), values.end());
    std::vector<bool> present(keys.size());
    // Besides missing values, infinities and NaN are left uncoded. NaN has to stay out of the
    // comparisons, because it has no place in the ordering that the searches and the sort rely on.
    for (std::size_t i = 0; i < keys.size(); ++i)
        present[i] = !isMissing(keys[i]) && std::isfinite(keys[i]);
    return codeRows(keys, present, std::less<double>(), numberLabel);
}

// The text holds fixed-width fields end to end, row i starting at byte i * width: with width 4,
// "A1  B2  " gives "A1" and "B2". Rows past the end of the text are missing, as are all rows when
// the width is zero or negative.
FactorLevels CodeFactorLevels(std::string_view packed, int width, std::size_t rows)
{
    std::vector<std::string> keys(rows);
    std::vector<bool> present(rows);
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    for (std::size_t i = 0; i < rows; ++i) {
        const std::size_t at = i * w;
        std::string text = at < packed.size() ? std::string(packed.substr(at, w)) : std::string();
        // Blank padding is no part of the text; a text of blanks alone is missing.
        while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
            text.pop_back();
        // Leading blanks remain part of the key, so " A" and "A" are two levels.
        present[i] = text.find_first_not_of(' ') != std::string::npos;
        keys[i] = std::move(text);
    }
    return codeRows(keys, present, std::less<std::string>(), [](const std::string& s) { return s; });
}

// ---- d2* ------------------------------------------------------------------------------------

AdjustedRangeFactor AdjustedD2(int m, int g)
{
    struct Fixed {
        int g, m;
        double d2star, nu;
    };
    // These six combinations are returned as listed and take precedence over the formula below.
    static constexpr Fixed kFixed[] = {{1, 2, 1.41, 1.0}, {1, 3, 1.91, 2.0}, {1, 4, 2.24, 2.9},
                                       {2, 2, 1.28, 1.9}, {2, 3, 1.81, 3.8}, {2, 4, 2.15, 5.7}};
    for (const Fixed& row : kFixed)
        if (row.g == g && row.m == m)
            return {row.d2star, row.nu};
    // Sizes outside the table are held to its nearest end, so the lookups stay in range.
    const int size = std::clamp(m, 2, kLargestTabledSize);
    const double d2 = TabledFactor(FactorRow::D2, size);
    const double d3 = TabledFactor(FactorRow::D3, size);
    const double ratio = d3 / d2;
    // More ranges give more degrees of freedom, and the factor then closes in on plain d2. For
    // size 2 and 10 ranges, with d2 about 1.128 and d3 about 0.853, nu is about 9.0 and the result
    // about 1.16.
    const double nu = 1.0 / (2.0 * (std::sqrt(1.0 + 2.0 * ratio * ratio / std::max(g, 1)) - 1.0));
    return {d2 * (1.0 + 1.0 / (4.0 * nu)), nu};
}

// ---- Average-and-range and ANOVA studies ------------------------------------------------------

GageStudy ComputeGageStudy(const GageStudyInput& input)
{
    GageStudy s;
    const int O = input.operators.count();
    const int P = input.parts.count();
    const int T = input.trials.count();
    s.operators = O;
    s.parts = P;
    s.trials = T;
    const bool averageRange = input.method == gg::kAverageRange;
    // The first failing test decides the error, so one operator with one part is reported as too
    // few operators. The upper bounds on parts and trials depend on the method, and passing all
    // the tests guarantees at least two levels of each factor, which the divisors below need.
    if (O < 2)
        s.error = gg::kErrOperatorsBelow2;
    else if (O > gg::kMostOperators)
        s.error = gg::kErrOperatorsAbove18;
    else if (P < 2)
        s.error = gg::kErrPartsBelow2;
    else if (averageRange && P > 25)
        s.error = gg::kErrPartsAbove25;
    else if (averageRange && T > 25)
        s.error = gg::kErrTrialsAbove25;
    else if (!averageRange && P > 500)
        s.error = gg::kErrPartsAbove500;
    else if (!averageRange && T > 500)
        s.error = gg::kErrTrialsAbove500;
    else if (T < 2)
        s.error = gg::kErrTrialsBelow2;
    if (s.error != 0)
        return s;

    // Balance: exactly one valid measurement for every operator, part and trial. Several rows of
    // one combination would be divided as if they were one.
    const std::size_t rows = input.measurements.size();
    // A factor column shorter than the measurements reads as code 0 for the rows it lacks.
    const auto codeOf = [](const FactorLevels& levels, std::size_t row) {
        return row < levels.codes.size() ? levels.codes[row] : 0;
    };
    const auto cells = static_cast<std::size_t>(O) * static_cast<std::size_t>(P);
    std::vector<int> counts(cells * static_cast<std::size_t>(T), 0);
    std::vector<std::vector<double>> cellValues(cells);
    double sum = 0.0;
    std::size_t n = 0;
    double first = 0.0;
    bool allEqual = true;
    for (std::size_t row = 0; row < rows; ++row) {
        const int o = codeOf(input.operators, row);
        const int p = codeOf(input.parts, row);
        const int t = codeOf(input.trials, row);
        const double x = input.measurements[row];
        // Such a row is skipped without an error of its own. If it was the only one for its
        // combination, the count stays 0 and the balance test rejects the study; a surplus row
        // without a value does no harm.
        if (o == 0 || p == 0 || t == 0 || isMissing(x) || !std::isfinite(x))
            continue;
        // Cells run operator by operator, with the parts inside. With 10 parts and 3 trials,
        // operator 2, part 4, trial 3 falls in cell 13 and count slot 41.
        const std::size_t cell = static_cast<std::size_t>(o - 1) * static_cast<std::size_t>(P) + static_cast<std::size_t>(p - 1);
        ++counts[cell * static_cast<std::size_t>(T) + static_cast<std::size_t>(t - 1)];
        cellValues[cell].push_back(x);
        if (n == 0)
            first = x;
        else if (x != first)
            allEqual = false;
        sum += x;
        ++n;
    }
    // Past this test each cell holds exactly one value per trial, so n is operators times parts
    // times trials. The averages and sums of squares below depend on that.
    if (std::any_of(counts.begin(), counts.end(), [](int c) { return c != 1; })) {
        s.error = gg::kErrUnbalanced;
        return s;
    }
    if (allEqual) {
        s.error = gg::kErrAllEqual;
        return s;
    }
    const double N = static_cast<double>(n);
    s.grandMean = sum / N;

    s.cellMeans.assign(cells, 0.0);
    s.cellRanges.assign(cells, 0.0);
    s.operatorMeans.assign(static_cast<std::size_t>(O), 0.0);
    s.partMeans.assign(static_cast<std::size_t>(P), 0.0);
    s.operatorAverageRanges.assign(static_cast<std::size_t>(O), 0.0);
    s.partAverageRanges.assign(static_cast<std::size_t>(P), 0.0);
    for (int o = 0; o < O; ++o)
        for (int p = 0; p < P; ++p) {
            const std::size_t cell = static_cast<std::size_t>(o) * static_cast<std::size_t>(P) + static_cast<std::size_t>(p);
            const double mean = meanOf(cellValues[cell]);
            const double range = rangeOf(cellValues[cell]);
            s.cellMeans[cell] = mean;
            s.cellRanges[cell] = range;
            // Averaging cell means gives the same result as averaging the raw measurements only
            // because all cells are of equal size.
            s.operatorMeans[static_cast<std::size_t>(o)] += mean / P;
            s.partMeans[static_cast<std::size_t>(p)] += mean / O;
            s.operatorAverageRanges[static_cast<std::size_t>(o)] += range / P;
            s.partAverageRanges[static_cast<std::size_t>(p)] += range / O;
        }
    s.averageRange = meanOf(s.operatorAverageRanges);
    s.operatorMeansRange = rangeOf(s.operatorMeans);
    s.partMeansRange = rangeOf(s.partMeans);
    s.partRangesMean = meanOf(s.partAverageRanges);
    s.cellRangesMean = meanOf(s.cellRanges);

    // Sums of squares of the balanced two-way layout, each from its own deviations so that none
    // is the difference of larger ones.
    const double dT = T, dP = P, dO = O;
    // Each squared departure is weighted by the number of measurements behind the mean: trials
    // times parts for an operator, trials times operators for a part.
    for (int o = 0; o < O; ++o) {
        const double d = s.operatorMeans[static_cast<std::size_t>(o)] - s.grandMean;
        s.ssOperators += dT * dP * d * d;
    }
    for (int p = 0; p < P; ++p) {
        const double d = s.partMeans[static_cast<std::size_t>(p)] - s.grandMean;
        s.ssParts += dT * dO * d * d;
    }
    for (int o = 0; o < O; ++o)
        for (int p = 0; p < P; ++p) {
            const std::size_t cell = static_cast<std::size_t>(o) * static_cast<std::size_t>(P) + static_cast<std::size_t>(p);
            // What is left of the cell mean once the operator's and the part's own departures are
            // taken out; zero when the two effects simply add.
            const double d = s.cellMeans[cell] - s.operatorMeans[static_cast<std::size_t>(o)] -
                             s.partMeans[static_cast<std::size_t>(p)] + s.grandMean;
            s.ssInteraction += dT * d * d;
            for (const double x : cellValues[cell]) {
                const double e = x - s.cellMeans[cell];
                s.ssError += e * e;
                const double g = x - s.grandMean;
                // Summed independently of the other four, which by the balance add up to it apart
                // from rounding.
                s.ssTotal += g * g;
            }
        }

    const double k = input.studyFactor;
    if (averageRange) {
        // Repeatability rests on one range of T values from each operator and part cell, while the
        // operator and part means each supply a single range, hence a count of 1.
        const AdjustedRangeFactor e = AdjustedD2(T, O * P);
        const AdjustedRangeFactor op = AdjustedD2(O, 1);
        const AdjustedRangeFactor pa = AdjustedD2(P, 1);
        s.evSpread = s.averageRange * k / e.d2star;
        // The operator means also carry repeatability, averaged over parts times trials readings,
        // and that share is removed. With a repeatability spread of 6, 10 parts and 3 trials, 36 /
        // 30 = 1.2 is subtracted; a negative remainder gives zero.
        const double a = std::pow(s.operatorMeansRange * k / op.d2star, 2) - s.evSpread * s.evSpread / (dP * dT);
        s.avSpread = rootOrZero(a);
        s.rrSpread = std::hypot(s.evSpread, s.avSpread);
        s.pvSpread = s.partMeansRange * k / pa.d2star;
        s.tvSpread = std::hypot(s.rrSpread, s.pvSpread);
        s.repeatabilityDF = e.nu;
        s.operatorDF = op.nu;
        s.partDF = pa.nu;
        s.ivSpread = 0.0;
        // The mean squares are not set on this path; only the ANOVA method goes on to them.
        return s;
    }

    s.msOperators = s.ssOperators / (dO - 1.0);
    s.msParts = s.ssParts / (dP - 1.0);
    double dfE = 0.0;
    double sse = s.ssError;
    if (input.includeInteraction) {
        s.msInteraction = s.ssInteraction / ((dO - 1.0) * (dP - 1.0));
        // With 3 operators, 10 parts and 3 trials this is 60. Without the interaction its 18
        // degrees of freedom join the error along with its sum of squares, making 90 - 3 - 10 + 1
        // = 78.
        dfE = (dT - 1.0) * dO * dP;
    } else {
        s.msInteraction = 0.0;
        sse += s.ssInteraction;
        dfE = dO * dP * dT - dO - dP + 1.0;
    }
    s.msError = std::max(sse, 0.0) / dfE;
    s.evSpread = k * std::sqrt(s.msError);
    s.avSpread = s.msOperators > s.msInteraction ? k * std::sqrt((s.msOperators - s.msInteraction) / (dT * dP)) : 0.0;
    // The interaction mean square contains the error once and the interaction variance T times.
    // Mean squares of 0.9 and 0.3 with 3 trials give a variance of 0.2, whose root is scaled by k.
    s.ivSpread = input.includeInteraction && s.msInteraction > s.msError
                     ? k * std::sqrt((s.msInteraction - s.msError) / dT)
                     : 0.0;
    // Variances add, not spreads, so the parts combine as a root of squares.
    s.rrSpread = std::sqrt(s.ivSpread * s.ivSpread + s.evSpread * s.evSpread + s.avSpread * s.avSpread);
    s.pvSpread = s.msParts > s.msInteraction ? k * std::sqrt((s.msParts - s.msInteraction) / (dT * dO)) : 0.0;
    s.tvSpread = std::hypot(s.rrSpread, s.pvSpread);
    // The operator and part degrees of freedom are left unset here; the confidence limits derive
    // them from the level counts for this method.
    s.repeatabilityDF = dfE;
    return s;
}

// Expects a study without error, since it divides by its degrees of freedom. The level is a
// percentage: 95 gives alpha 0.05 and the probabilities 0.975 and 0.025.
GageLimits GageConfidenceLimits(const GageStudy& s, int method, bool includeInteraction, double k, double level)
{
    namespace mf = modframework;
    GageLimits limits;
    const double alpha = 1.0 - level / 100.0;
    // The quantiles act as divisors, so the high probability yields the lower limit and the low
    // one the upper.
    const std::array<double, 2> p{1.0 - alpha / 2.0, alpha / 2.0}; // lower limit, upper limit
    const auto q = [](double prob, double df) { return mf::ChiSquareQuantile(prob, df) / df; };
    const auto F = [](double prob, double df1, double df2) { return mf::FQuantile(prob, df1, df2); };
    const double O = s.operators, P = s.parts, T = s.trials;
    const double dfE = s.repeatabilityDF;
    for (int side = 0; side < 2; ++side) {
        std::array<double, kSourceCount>& out = side == 0 ? limits.lower : limits.upper;
        const double pr = p[static_cast<std::size_t>(side)];
        out[kRepeatability] = s.evSpread / std::sqrt(q(pr, dfE));
        if (method == gg::kAverageRange) {
            out[kReproducibility] = s.avSpread / std::sqrt(q(pr, s.operatorDF));
            out[kInteraction] = 0.0;
            out[kRR] = s.rrSpread / std::sqrt(q(pr, s.operatorDF + s.repeatabilityDF));
            out[kPartToPart] = s.pvSpread / std::sqrt(q(pr, s.partDF));
            continue;
        }
        const double MSO = s.msOperators, MSP = s.msParts, MSE = s.msError;
        if (includeInteraction) {
            const double MSOP = s.msInteraction;
            const double dfOP = (O - 1.0) * (P - 1.0);
            // Multiplied out, this is (MSO / F - MSOP) / (T * P), the operator variance with its
            // mean square divided by the quantile. MSO 12, F 3, MSOP 1 and T * P 30 give 3 / 30 =
            // 0.1. The interaction and part limits follow the same pattern.
            out[kReproducibility] = k * rootOrZero((MSO / (F(pr, O - 1.0, dfOP) * MSOP) - 1.0) * MSOP / (T * P));
            out[kInteraction] = k * rootOrZero((MSOP / (F(pr, dfOP, (T - 1.0) * O * P) * MSE) - 1.0) * MSE / T);
            // Without the quantile the bracket over T * P equals the sum of the operator,
            // interaction and error variances. Only the operator mean square is divided by a
            // quantile; the other two enter as estimated.
            out[kRR] = k * rootOrZero((MSO / q(pr, O - 1.0) + (T - 1.0) * P * MSE + (P - 1.0) * MSOP) / (T * P));
            out[kPartToPart] = k * rootOrZero((MSP / (F(pr, P - 1.0, dfOP) * MSOP) - 1.0) * MSOP / (T * O));
        } else {
            out[kReproducibility] = k * rootOrZero((MSO / (F(pr, O - 1.0, dfE) * MSE) - 1.0) * MSE / (T * P));
            out[kInteraction] = 0.0;
            // The same sum with the interaction pooled into the error, which leaves MSO plus T * P
            // - 1 times MSE.
            out[kRR] = k * rootOrZero((MSO / q(pr, O - 1.0) + (T * P - 1.0) * MSE) / (T * P));
            out[kPartToPart] = k * rootOrZero((MSP / (F(pr, P - 1.0, dfE) * MSE) - 1.0) * MSE / (T * O));
        }
    }
    return limits;
}

// ---- Range method -----------------------------------------------------------------------------

RangeMethodStudy ComputeRangeMethod(std::span<const double> a, std::span<const double> b)
{
    RangeMethodStudy s;
    if (std::none_of(a.begin(), a.end(), [](double v) { return !isMissing(v); })) {
        s.error = gg::kErrNoData;
        return s;
    }
    double sum = 0.0;
    const std::size_t rows = std::min(a.size(), b.size());
    for (std::size_t row = 0; row < rows; ++row) {
        // Only rows with both values form a pair, so gaps in either column are passed over and the
        // pair count can be below the row count.
        if (isMissing(a[row]) || isMissing(b[row]))
            continue;
        sum += std::fabs(a[row] - b[row]);
        ++s.pairs;
        s.lastPairRow = static_cast<int>(row) + 1;
    }
    if (s.pairs < 2) {
        s.error = gg::kErrNotEnough;
        return s;
    }
    if (s.pairs > gg::kMostPairs) {
        s.error = gg::kErrPartsAbove500;
        return s;
    }
    s.averageRange = sum / s.pairs;
    // Each pair is a range of size 2 and the pairs are the number of ranges. Differences of 0.2
    // and 0.4 average 0.3, and over 1.28 for two pairs sigma is about 0.234.
    s.sigma = s.averageRange / AdjustedD2(2, s.pairs).d2star;
    return s;
}

// ---- Box-and-whisker --------------------------------------------------------------------------

GageBox ComputeGageBox(std::vector<double> values, bool outlierSymbols)
{
    namespace mf = modframework;
    GageBox box;
    if (values.empty())
        return box;
    mf::StatisticFlags flags{};
    for (const int statistic : {mf::kMinimum, mf::kLowerQuartile, mf::kMedian, mf::kAverage, mf::kUpperQuartile,
                                mf::kMaximum})
        flags[static_cast<std::size_t>(statistic)] = 1;
    mf::StatisticResults r{};
    mf::ComputeSummaryStatistics(values, flags, r, -1);
    box.minimum = r[mf::kMinimum];
    box.lowerQuartile = r[mf::kLowerQuartile];
    box.median = r[mf::kMedian];
    box.mean = r[mf::kAverage];
    box.upperQuartile = r[mf::kUpperQuartile];
    box.maximum = r[mf::kMaximum];
    // Without outlier symbols these stand, and the whiskers span all the data.
    box.lowerWhisker = box.minimum;
    box.upperWhisker = box.maximum;
    if (!outlierSymbols)
        return box;
    const double iqr = box.upperQuartile - box.lowerQuartile;
    // Quartiles 10 and 14 put the inner fences at 4 and 20 and the outer ones at -2 and 26, so 21
    // is outside and 27 far outside. A value exactly on a fence belongs to the nearer group.
    const double innerLow = box.lowerQuartile - 1.5 * iqr, innerHigh = box.upperQuartile + 1.5 * iqr;
    const double outerLow = box.lowerQuartile - 3.0 * iqr, outerHigh = box.upperQuartile + 3.0 * iqr;
    // Starting from the box edges keeps a whisker from ending inside the box when no ordinary
    // value lies beyond that quartile.
    box.lowerWhisker = box.lowerQuartile;
    box.upperWhisker = box.upperQuartile;
    // Puts both outlier lists in ascending order; the whiskers would come out the same unsorted.
    std::sort(values.begin(), values.end());
    for (const double v : values) {
        if (v < outerLow || v > outerHigh)
            box.farOutside.push_back(v);
        else if (v < innerLow || v > innerHigh)
            box.outside.push_back(v);
        else {
            box.lowerWhisker = std::min(box.lowerWhisker, v);
            box.upperWhisker = std::max(box.upperWhisker, v);
        }
    }
    return box;
}

// ---- Run sheet -------------------------------------------------------------------------------------

std::vector<int> ShufflePartOrder(int parts, bool randomize, modframework::RuntimeRandom& random)
{
    std::vector<int> order(static_cast<std::size_t>(std::max(parts, 0)));
    // The plain order draws nothing, so the generator's state is left as it was.
    if (!randomize) {
        std::iota(order.begin(), order.end(), 1);
        return order;
    }
    std::vector<bool> used(order.size(), false);
    for (int i = 1; i <= parts; ++i) {
        const int free = parts - i + 1;
        // Splits the generator's range into equal blocks, one per free position, and redraws what
        // falls beyond them, so no position is favoured. If kMax were 100 with 30 free, a would be
        // 3 and draws from 90 up would be repeated. The number of parts must not exceed kMax, or a
        // becomes zero.
        const int a = modframework::RuntimeRandom::kMax / free;
        int r = 0;
        do
            r = random.next() / a;
        while (r >= free);
        // The (r + 1)-th free position from the start takes i.
        for (std::size_t at = 0, seen = 0; at < order.size(); ++at) {
            if (used[at])
                continue;
            // Only free positions are counted. With the first of three taken and r at 1, the third
            // position receives i.
            if (seen++ == static_cast<std::size_t>(r)) {
                order[at] = i;
                used[at] = true;
                break;
            }
        }
    }
    return order;
}

// Runs go operator by operator, then trial by trial, with the parts shuffled afresh for every
// trial. Operators are numbered from 0, parts and trials from 1. The shuffles share one generator,
// so changing the loop order changes the sheet a given starting state produces.
std::vector<GageRun> GenerateRunSheet(int operators, int parts, int trials, bool randomize,
                                  modframework::RuntimeRandom& random)
{
    std::vector<GageRun> runs;
    runs.reserve(static_cast<std::size_t>(std::max(operators * parts * trials, 0)));
    for (int j = 0; j < operators; ++j)
        for (int t = 1; t <= trials; ++t)
            for (const int part : ShufflePartOrder(parts, randomize, random))
                runs.push_back({j, part, t});
    return runs;
}

} // namespace quental
