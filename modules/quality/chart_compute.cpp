/*
 * Turns raw observations or subgroup statistics into what a control chart shows: plotted
 * statistics, centre and limits, capability indices, points beyond the limits and runs-rule marks.
 * ComputeChart drives the steps, and their order matters because each one reads fields of the
 * shared ChartOutcome that earlier ones filled: subgroups, their statistics, grand centre and
 * sigma, smoothing, limits, then marks. A failing step returns an error id, which ends the
 * computation. The settings and the exclusion list are passed by reference and can be changed on
 * the way.
 */
#include "modules/quality/chart_compute.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

#include "modules/framework/messages.h"
#include "modules/framework/module_distributions.h"
#include "modules/quality/chart_constants.h"

namespace quental {
namespace {

namespace cc = records::controlchart;
namespace mf = modframework;

using records::kMissing;

bool present(double v)
{
    return !records::isMissing(v);
}

// Reading past the end of a column gives the missing value, so columns of different lengths can be
// read with the same row numbers.
double at(const std::vector<double>& values, std::size_t i)
{
    return i < values.size() ? values[i] : kMissing;
}

// The 1-based position of the last present value, and the number of present values.
std::pair<int, int> extent(const std::vector<double>& values, int rows)
{
    // For the values 4, missing, 7, missing the result is {3, 2}: the gap counts towards the
    // position but not towards the number.
    int last = 0;
    int count = 0;
    for (int i = 0; i < rows && static_cast<std::size_t>(i) < values.size(); ++i)
        if (present(values[static_cast<std::size_t>(i)])) {
            last = i + 1;
            ++count;
        }
    return {last, count};
}

// A list that is too short, or empty, excludes nothing beyond its end.
bool isExcluded(const std::vector<std::int32_t>& excluded, std::size_t i)
{
    return i < excluded.size() && excluded[i] != 0;
}

// The subgroups: sizes (L entries), and for the observations form the rows each one takes.
struct Subgroups {
    // The number of entries in the plotted vectors. It can be larger than the number of subgroups,
    // in which case the surplus entries have a missing size.
    std::size_t length = 0; // L
    std::vector<double> sizes;
    // Filled only when a column of subgroup numbers forms the subgroups; when it is empty
    // ComputeChart numbers them from 1.
    std::vector<double> numbers;
    std::vector<int> order; // rows in the order the subgroups take them
};

// Forms the subgroups; fills subgroupCount, averageSize, usedCount and constantSize. An error
// id, or 0.
int formSubgroups(const ChartInput& in, const ChartSettings& s, ChartOutcome& out, Subgroups& groups)
{
    // There are four routes: individuals; one constant size; observations grouped by a column of
    // subgroup numbers; and a sizes column beside ready statistics. in.sizes therefore holds
    // either a single size, subgroup numbers or sizes, and the kind, the input form and the count
    // of its present values tell which.
    const int kind = s.kind;
    const int rows = std::max(in.rows, 0);
    const std::pair<int, int> sizeExtent = extent(in.sizes, rows);
    // Row order to begin with; only the route with subgroup numbers sorts it again.
    for (int i = 0; i < rows; ++i)
        groups.order.push_back(i);
    if (cc::isIndividualsKind(kind)) {
        const auto [last, count] = extent(in.observations, rows);
        out.constantSize = true;
        out.averageSize = 1.0;
        out.subgroupCount = last;
        out.usedCount = count;
        // All rows are kept, not just those up to the last value, so a missing observation keeps
        // its place on the chart.
        groups.length = static_cast<std::size_t>(rows);
        groups.sizes.assign(groups.length, 1.0);
        return 0;
    }
    const bool observationsForm = cc::isSubgroupKind(kind) && s.inputForm == 0;
    // Fewer than two present sizes mean one size for all subgroups. A C chart always comes this
    // way, with size 1.
    if (kind == cc::kC || sizeExtent.second < 2) {
        out.constantSize = true;
        double k = 1.0;
        if (kind != cc::kC) {
            k = kMissing;
            // The first present value is the size, cut to a whole number: 5.7 counts as 5.
            for (double v : in.sizes)
                if (present(v)) {
                    k = std::floor(v);
                    break;
                }
            // A size below 1 (below 2 for a subgroup kind) would divide by zero or leave a
            // subgroup without a dispersion.
            if (!present(k) || k < (cc::isSubgroupKind(kind) ? 2.0 : 1.0))
                return cc::kErrorSubgroupBelowTwo;
        }
        const auto [last, count] = extent(observationsForm ? in.observations : in.statistic, rows);
        out.averageSize = k;
        // The position of the last observation is divided by the size and rounded up: 23 rows in
        // fives make 5 subgroups, the last with 3 rows. With ready statistics each row is already
        // a subgroup.
        out.subgroupCount = observationsForm ? std::ceil(last / k) : last;
        out.usedCount = count;
        groups.length = static_cast<std::size_t>(out.subgroupCount);
        groups.sizes.assign(groups.length, k);
        return 0;
    }
    if (observationsForm) {
        // Subgroup numbers: the rows ordered by number, missing numbers last; each run of equal
        // numbers is one subgroup.
        out.constantSize = false;
        // Two missing numbers compare as equal, which keeps the ordering consistent for the sort.
        // The stable sort leaves rows of the same number in their original order.
        std::stable_sort(groups.order.begin(), groups.order.end(), [&](int a, int b) {
            const double x = at(in.sizes, static_cast<std::size_t>(a));
            const double y = at(in.sizes, static_cast<std::size_t>(b));
            if (!present(x) || !present(y))
                return present(x) && !present(y);
            return x < y;
        });
        std::vector<double> runs;
        std::vector<double> lengths;
        int numbered = 0;
        for (int row : groups.order) {
            const double v = at(in.sizes, static_cast<std::size_t>(row));
            // Missing numbers were sorted to the end, so the first one ends the numbered rows.
            if (!present(v))
                break;
            ++numbered;
            if (runs.empty() || runs.back() != v) {
                runs.push_back(v);
                lengths.push_back(0.0);
            }
            lengths.back() += 1.0;
        }
        // Not zero: this route is reached only with at least two present numbers, so there is at
        // least one run to divide by.
        const auto g = static_cast<double>(runs.size());
        out.subgroupCount = g;
        out.averageSize = numbered / g;
        out.usedCount = g;
        // The length is the number of numbered rows, with the sizes of the runs in front. Numbers
        // 1, 1, 2, 2, 2 give length 5 and sizes 2, 3, missing, missing, missing; later loops skip
        // the missing ones.
        groups.length = static_cast<std::size_t>(numbered);
        groups.sizes.assign(groups.length, kMissing);
        std::copy(lengths.begin(), lengths.end(), groups.sizes.begin());
        groups.numbers = runs;
        return 0;
    }
    // A sizes column beside subgroup statistics.
    out.constantSize = true;
    int last = 0;
    int complete = 0;
    double sum = 0.0;
    double previous = kMissing;
    for (int i = 0; i < rows; ++i) {
        const auto r = static_cast<std::size_t>(i);
        const double size = at(in.sizes, r);
        // A row counts only when it is complete: size and statistic, and for a subgroup kind the
        // dispersion as well.
        if (!present(size) || !present(at(in.statistic, r)) ||
            (cc::isSubgroupKind(kind) && !present(at(in.dispersion, r))))
            continue;
        // Sizes are compared and summed without their fraction, so 5 and 5.4 count as the same
        // size.
        const double whole = std::trunc(size);
        if (present(previous) && whole != previous)
            out.constantSize = false;
        previous = whole;
        sum += whole;
        ++complete;
        last = i + 1;
    }
    out.subgroupCount = last;
    // Without a complete row the average is set to 0 instead of dividing 0 by 0.
    out.averageSize = complete > 0 ? sum / complete : 0.0;
    out.usedCount = complete;
    groups.length = static_cast<std::size_t>(last);
    // With one common size it is filled in for rows without a size too; otherwise each row keeps
    // its own entry, missing ones included.
    if (out.constantSize)
        groups.sizes.assign(groups.length, out.averageSize);
    else
        for (std::size_t i = 0; i < groups.length; ++i)
            groups.sizes.push_back(at(in.sizes, i));
    return 0;
}

// Subgroup statistics (step 7 of the computation).
void subgroupStatistics(const ChartInput& in, const ChartSettings& s, ChartOutcome& out, const Subgroups& groups,
                        const std::vector<std::int32_t>& excluded)
{
    // Fills stat1 with the plotted value and stat2 with the dispersion. When it groups
    // observations it also replaces out.sizes with the number of values actually found, so the
    // limits and averages that follow work with real counts.
    const int kind = s.kind;
    const std::size_t length = groups.length;
    if (cc::isIndividualsKind(kind)) {
        // The moving range reaches back to the last value that was present and not excluded: 5,
        // missing, 8 gives a range of 3 at the third row. The first value has no range, and an
        // excluded one is still plotted but takes no part in a range.
        double previous = kMissing;
        for (std::size_t i = 0; i < length; ++i) {
            const double x = at(in.observations, i);
            out.stat1[i] = x;
            if (!present(x) || isExcluded(excluded, i))
                continue;
            if (present(previous))
                out.stat2[i] = std::fabs(x - previous);
            previous = x;
        }
        return;
    }
    if (!(cc::isSubgroupKind(kind) && s.inputForm == 0)) {
        for (std::size_t i = 0; i < length; ++i) {
            out.stat1[i] = at(in.statistic, i);
            // Attribute charts have no dispersion; the 1.0 stands in its place.
            out.stat2[i] = cc::isSubgroupKind(kind) ? at(in.dispersion, i) : 1.0;
        }
        return;
    }
    const std::size_t rows = groups.order.size();
    // Runs on from one subgroup to the next through groups.order. With size 5, the third subgroup
    // takes the entries 10 to 14.
    std::size_t next = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const double size = out.sizes[i];
        if (!present(size))
            continue;
        // The inner loop also stops when the rows run out, so the last subgroup can take fewer
        // than its size.
        const auto take = static_cast<std::size_t>(std::max(std::llround(size), 0LL));
        std::vector<double> values;
        for (std::size_t j = 0; j < take && next < rows; ++j, ++next) {
            const double x = at(in.observations, static_cast<std::size_t>(groups.order[next]));
            if (present(x))
                values.push_back(x);
            else
                out.constantSize = false;
        }
        const auto m = static_cast<double>(values.size());
        // A missing observation lowers the size. A subgroup without any value gets size 0 and
        // keeps its missing statistics.
        out.sizes[i] = m;
        if (values.empty())
            continue;
        const double mean = std::accumulate(values.begin(), values.end(), 0.0) / m;
        out.stat1[i] = mean;
        if (cc::isRangeKind(kind)) {
            const auto [low, high] = std::minmax_element(values.begin(), values.end());
            out.stat2[i] = *high - *low;
        } else if (values.size() == 1) {
            // A single value has no spread; 0 is stored, since the variance below would divide by
            // zero.
            out.stat2[i] = 0.0;
        } else {
            double squares = 0.0;
            for (double x : values)
                squares += (x - mean) * (x - mean);
            // The values 2, 4 and 9 have mean 5 and squares 9 + 1 + 16 = 26, so the variance is 26
            // / 2 = 13; a range chart would store 7.
            const double variance = squares / (m - 1.0);
            out.stat2[i] = kind == cc::kXbarS ? std::sqrt(variance) : variance;
        }
    }
}

// Grand centre, mean dispersion, average size and sigma (steps 11 and 12). An error id, or 0.
int grandStatistics(ChartSettings& s, ChartOutcome& out, const std::vector<std::int32_t>& excluded)
{
    // Sums over the subgroups that are neither excluded nor incomplete, then derives the centre,
    // the mean dispersion and sigma. It must run before transformStatistic, which replaces stat1
    // by the smoothed statistic.
    const int kind = s.kind;
    double sumN = 0.0;
    double sumNX = 0.0;
    double sumX = 0.0;
    double sumD = 0.0;
    double sumDdf = 0.0;
    double df = 0.0;
    int counted = 0;
    int positive = 0;
    double movingRanges = 0.0;
    for (std::size_t i = 0; i < out.stat1.size(); ++i) {
        const double n = out.sizes[i];
        const double x = out.stat1[i];
        const double d = out.stat2[i];
        if (isExcluded(excluded, i) || !present(n) || !present(x))
            continue;
        // The kinds for which countsObservations is false need a dispersion as well before a
        // subgroup counts.
        if (!cc::countsObservations(kind) && !present(d))
            continue;
        ++counted;
        sumN += n;
        sumNX += n * x;
        sumX += x;
        // Individuals have no range at their first value, so the ranges are summed apart and a
        // missing one is passed over. For the other kinds a subgroup of size 0 adds nothing to the
        // dispersion.
        if (cc::isIndividualsKind(kind)) {
            if (present(d))
                movingRanges += d;
        } else if (n > 0) {
            ++positive;
            sumD += d;
            sumDdf += d * (n - 1.0);
            df += n - 1.0;
        }
    }
    if (counted == 0)
        return cc::kErrorTooFewSubgroups;
    // Statistics and sizes whose sums pass the largest double leave no centre to chart.
    for (double sum : {sumN, sumNX, sumX, sumD, sumDdf, movingRanges})
        if (std::isinf(sum))
            return mf::kValuesTooLarge;
    // The mean weighted by size: means of 10 from 2 values and 13 from 4 give (20 + 52) / 6 = 12.
    // An np chart plots counts, so its centre is the plain mean of the counts.
    out.centre = kind == cc::kNp ? (positive > 0 ? sumX / positive : kMissing) : sumNX / sumN;
    if (cc::isIndividualsKind(kind)) {
        // Each individual has size 1, so sumN - 1 is the number of ranges between neighbours: 20
        // values have 19.
        out.meanDispersion = sumN > 1.0 ? movingRanges / (sumN - 1.0) : kMissing;
    } else if (kind == cc::kXbarS2) {
        // Variances are pooled by their degrees of freedom: 4 from 3 values and 10 from 5 give (4
        // * 2 + 10 * 4) / 6 = 8.
        out.meanDispersion = df > 0.0 ? sumDdf / df : 0.0;
        out.pooledDf = df;
    } else if (!cc::isAttributeKind(kind)) {
        out.meanDispersion = positive > 0 ? sumD / positive : kMissing;
    } else {
        out.meanDispersion = 1.0;
    }
    // Replaces the average from formSubgroups by the mean over the subgroups counted here, so
    // exclusions and missing values are taken into account. A C chart keeps its size of 1.
    if (kind != cc::kC)
        out.averageSize = sumN / counted;
    // The factors of the standard deviation are defined from two observations on.
    if ((kind == cc::kXbarS || kind == cc::kXbarS2) && !(out.averageSize >= 2.0))
        return cc::kErrorSubgroupBelowTwo;

    const double n = out.averageSize;
    // The spread that follows from the centre m itself. A p chart with m = 0.1 and n = 100 gets
    // sqrt(0.09 / 100) = 0.03, and the matching np chart with m = 10 gets sqrt(10 * 0.9) = 3.
    const auto attributeSigma = [&](double m) {
        switch (kind) {
        case cc::kP:
            return std::sqrt(m * (1.0 - m) / n);
        case cc::kNp:
            return std::sqrt(m * (1.0 - m / n));
        case cc::kU:
            return std::sqrt(m / n);
        default:
            return std::sqrt(m);
        }
    };
    // A mean range or a mean standard deviation is divided by the factor for the average size to
    // estimate sigma. The moving range always spans two values, hence the factor for 2, about
    // 1.128: a mean range of 2.256 gives a sigma of 2.
    if (cc::isRangeKind(kind))
        out.sigma = out.meanDispersion / ChartFactor(FactorRow::D2, n);
    else if (kind == cc::kXbarS)
        out.sigma = out.meanDispersion / ChartFactor(FactorRow::C4, n);
    else if (kind == cc::kXbarS2)
        out.sigma = std::sqrt(out.meanDispersion);
    else if (cc::isIndividualsKind(kind))
        out.sigma = present(out.meanDispersion) ? out.meanDispersion / ChartFactor(FactorRow::D2, 2.0) : kMissing;
    else
        out.sigma = attributeSigma(out.centre);
    // For an attribute chart the standard sigma is not a free setting but follows from the
    // standard centre, so it is written back into the settings. If the centre is unknown, stdSigma
    // stays as it was.
    if (cc::isAttributeKind(kind) && s.controlToStandard) {
        const double standard = !s.specifyLimits ? s.stdMean : s.excludeSubgroup != 0 ? s.given[cc::kCl1] : kMissing;
        if (present(standard))
            s.stdSigma = attributeSigma(standard);
    }
    return 0;
}

// The moving-average, EWMA and CuSum kinds plot their smoothed or cumulated statistic; the
// unsmoothed one moves to the overlay vector.
void transformStatistic(const ChartSettings& s, ChartOutcome& out, const std::vector<std::int32_t>& excluded)
{
    const int kind = s.kind;
    // What the EWMA starts from and the CuSum measures against: the standard mean when one is
    // given, otherwise the grand centre.
    const double target = s.controlToStandard ? s.stdMean : out.centre;
    if (cc::isMovingAverageKind(kind)) {
        out.overlay1 = MovingAverages(out.stat1, s.maOrder1);
    } else if (cc::isEwmaKind(kind)) {
        out.overlay1 = Ewmas(out.stat1, s.lambda1, target);
    } else if (cc::isCusumKind(kind)) {
        std::vector<double> sums(out.stat1.size(), kMissing);
        double sum = kMissing;
        double deviation = 0.0;
        int counted = 0;
        for (std::size_t i = 0; i < out.stat1.size(); ++i) {
            const double x = out.stat1[i];
            // An excluded subgroup is plotted at 0 and leaves the running sum as it was; a missing
            // one stays missing.
            if (isExcluded(excluded, i)) {
                sums[i] = 0.0;
                continue;
            }
            if (!present(x))
                continue;
            // For a target of 10 the values 11, 9 and 13 are plotted as 1, 0 and 3.
            sum = present(sum) ? sum + (x - target) : x - target;
            sums[i] = sum;
            deviation += x - target;
            ++counted;
        }
        // The mean over the subgroups summed, not over all.
        out.cusumMeanDeviation = counted > 0 ? deviation / counted : kMissing;
        const int subgroups = static_cast<int>(out.subgroupCount);
        // A 1-based subgroup position. A placement of 0 or less puts the mask on the last
        // subgroup, and a larger one than there are subgroups is brought back to it.
        out.vmaskPosition = s.vmaskPlacement > 0 ? std::min(s.vmaskPlacement, subgroups) : subgroups;
        out.ewma1 = sums;
        out.overlay1 = sums;
    } else {
        return;
    }
    // Up to here overlay1 holds the smoothed statistic. After the swap stat1 is what the limits
    // are tested against, and overlay1 keeps the raw values. Other kinds have returned above and
    // keep their stat1.
    std::swap(out.stat1, out.overlay1);
}

void limitArrays(const ChartSettings& s, ChartOutcome& out, const std::vector<std::int32_t>& excluded)
{
    // Fills the six chart-wide limits, then the limits at each subgroup, and adapts those to the
    // smoothed, V-mask and normalized charts. The points beyond the limits are marked last,
    // against the lines as finally drawn.
    const int kind = s.kind;
    const bool second = !cc::isAttributeKind(kind);
    const double n = out.averageSize;
    for (int which = 0; which < 6; ++which) {
        const bool firstChart = which < 3;
        // Each limit is kept twice, cut to its possible range for drawing and uncut for the zone
        // lines of the runs rules. The lower limit of the first chart also reports its uncut value
        // through rawLcl1.
        out.limits[static_cast<std::size_t>(which)] =
            firstChart || second ? ChartLimitValue(out, s, which, n, false, which == cc::kLcl1 ? &out.rawLcl1 : nullptr)
                                 : kMissing;
        out.unclamped[static_cast<std::size_t>(which)] =
            firstChart || second ? ChartLimitValue(out, s, which, n, true) : kMissing;
    }
    const std::size_t length = out.stat1.size();
    // With a common size, or when the average is asked for, one value is copied along the chart.
    // Otherwise each subgroup gets limits for its own size, and a missing size leaves them
    // missing.
    const bool constant = s.useAverageSize || out.constantSize;
    // The three arrays below run in parallel, in the order upper and lower of the first chart,
    // then of the second.
    std::vector<double>* drawn[] = {&out.upper1, &out.lower1, &out.upper2, &out.lower2};
    std::vector<double>* raw[] = {&out.rawUpper1, &out.rawLower1, &out.rawUpper2, &out.rawLower2};
    constexpr int kWhich[] = {cc::kUcl1, cc::kLcl1, cc::kUcl2, cc::kLcl2};
    for (std::size_t v = 0; v < 4; ++v) {
        if (v >= 2 && !second)
            continue;
        for (std::size_t i = 0; i < length; ++i) {
            if (constant) {
                (*drawn[v])[i] = out.limits[static_cast<std::size_t>(kWhich[v])];
                (*raw[v])[i] = out.unclamped[static_cast<std::size_t>(kWhich[v])];
            } else if (present(out.sizes[i])) {
                (*drawn[v])[i] = ChartLimitValue(out, s, kWhich[v], out.sizes[i], false);
                (*raw[v])[i] = ChartLimitValue(out, s, kWhich[v], out.sizes[i], true);
            }
        }
    }
    const double c = s.controlToStandard ? s.stdMean : out.centre;
    // Moves both drawn limits towards or away from the centre by a factor; a missing limit is left
    // as it is. The uncut limits are not touched.
    const auto scaleAway = [&](std::size_t i, double factor) {
        for (std::vector<double>* limit : {&out.upper1, &out.lower1})
            if (present((*limit)[i]))
                (*limit)[i] = c + factor * ((*limit)[i] - c);
    };
    if (cc::isMovingAverageKind(kind) || cc::isEwmaKind(kind)) {
        // Counts the subgroups that contribute, so an excluded or missing one does not bring the
        // limits closer to their final width.
        int j = 0;
        for (std::size_t i = 0; i < length; ++i) {
            if (isExcluded(excluded, i) || !present(out.stat1[i]))
                continue;
            ++j;
            if (cc::isMovingAverageKind(kind)) {
                // Until the window is full the average holds fewer values and its limits are
                // wider: with order 5 the first is sqrt(5 / 1), about 2.24 times as far from the
                // centre. From the fifth on the factor would be 1.
                if (j >= s.maOrder1)
                    break;
                scaleAway(i, std::sqrt(static_cast<double>(s.maOrder1) / j));
            } else {
                // The EWMA's limits start narrow and widen to their final distance: for lambda 0.2
                // the factor is sqrt(1 - 0.64) = 0.6 at the first subgroup and about 0.77 at the
                // second.
                scaleAway(i, std::sqrt(1.0 - std::pow(1.0 - s.lambda1, 2.0 * j)));
            }
        }
    }
    if (cc::isCusumKind(kind)) {
        const double sigma = s.controlToStandard ? s.stdSigma : out.sigma;
        const double shift = s.cusumShift * sigma;
        // How far the V-mask's vertex lies ahead of its subgroup, in subgroups. For alpha 0.05,
        // beta 0.1, a shift of one sigma and n = 4 it is ln(36) * 2 / 4, about 1.79.
        const double lead = std::log(2.0 * (1.0 - s.cusumBeta) / s.cusumAlpha) * 2.0 * sigma * sigma / (shift * shift * n);
        // The ordinary limits do not apply to a cumulated sum; the arms of the mask take their
        // place, and subgroups after the mask have none.
        std::fill(out.upper1.begin(), out.upper1.end(), kMissing);
        std::fill(out.lower1.begin(), out.lower1.end(), kMissing);
        const auto mask = static_cast<std::size_t>(std::max(out.vmaskPosition, 0));
        // The position counts from 1. One outside the chart, or a lead that is not finite, leaves
        // the chart without a mask.
        const double at_mask = mask >= 1 && mask <= length ? out.stat1[mask - 1] : kMissing;
        if (present(at_mask) && std::isfinite(lead)) {
            int m = 0;
            // Runs back from the mask's subgroup, and the arms open by half a shift on each side
            // for each contributing subgroup. With a shift of 2 and a lead of 1.5 they stand 1.5,
            // 2.5 and 3.5 away from the sum at the mask.
            for (std::size_t i = mask; i-- > 0;) {
                if (isExcluded(excluded, i) || !present(out.stat1[i]))
                    continue;
                out.upper1[i] = at_mask + shift / 2.0 * (lead + m);
                out.lower1[i] = at_mask - shift / 2.0 * (lead + m);
                ++m;
            }
        }
    }
    if (s.normalize) {
        // Rescales a chart so that its centre becomes 0 and its limits become the multiples u and
        // l, with l negative for a line below the centre. For a centre of 10, an upper limit of 16
        // and u = 3, the value 12 becomes 2 / 6 * 3 = 1.
        const auto normalizeChart = [&](std::vector<double>& x, std::vector<double>& upper, std::vector<double>& lower,
                                        std::vector<double>& rawUpper, std::vector<double>& rawLower, int first,
                                        double u, double l) {
            // Taken before the loop, because the centre in out.limits is set to 0 at the end.
            const double centre = out.limits[static_cast<std::size_t>(first + 1)];
            for (std::size_t i = 0; i < x.size(); ++i) {
                if (!present(x[i]))
                    continue;
                // Each point is scaled by its own limit before that limit is overwritten below. A
                // limit that is missing or equal to the centre gives no scale, so the point
                // becomes missing.
                if (present(u))
                    x[i] = present(upper[i]) && upper[i] != centre ? (x[i] - centre) / (upper[i] - centre) * u : kMissing;
                else if (present(l))
                    x[i] = present(lower[i]) && lower[i] != centre ? (x[i] - centre) / (lower[i] - centre) * l : kMissing;
                if (present(u))
                    rawUpper[i] = upper[i] = u;
                if (present(l))
                    rawLower[i] = lower[i] = l;
            }
            const auto f = static_cast<std::size_t>(first);
            if (present(u))
                out.limits[f] = out.unclamped[f] = u;
            if (present(l)) {
                out.limits[f + 2] = out.unclamped[f + 2] = l;
                if (first == 0)
                    out.rawLcl1 = l;
            }
            out.limits[f + 1] = out.unclamped[f + 1] = 0.0;
        };
        normalizeChart(out.stat1, out.upper1, out.lower1, out.rawUpper1, out.rawLower1, 0, s.multiples[0],
                       s.multiples[1]);
        // The variance chart stays in its own units: its limits come from chi-square quantiles and
        // do not lie at multiples of sigma around the centre.
        if (second && kind != cc::kXbarS2)
            normalizeChart(out.stat2, out.upper2, out.lower2, out.rawUpper2, out.rawLower2, 3, s.multiples[2],
                           s.multiples[3]);
    }
    // The comparison is strict, so a point on its limit is not beyond it, and a side without a
    // limit is not tested.
    const auto beyond = [](double x, double upper, double lower) {
        return present(x) && ((present(upper) && x > upper) || (present(lower) && x < lower));
    };
    for (std::size_t i = 0; i < length; ++i) {
        // The flag of an excluded subgroup stays at the 0 that ComputeChart assigned.
        if (isExcluded(excluded, i))
            continue;
        out.beyond1[i] = beyond(out.stat1[i], out.upper1[i], out.lower1[i]) ? 1 : 0;
        if (second)
            out.beyond2[i] = beyond(out.stat2[i], out.upper2[i], out.lower2[i]) ? 1 : 0;
    }
}

} // namespace

// Marks the subgroups at which a rule is met. Each entry of runs is a set of bits, 0 to 5 for the
// six rules on the first chart and 6 to 11 for the same rules on the second. The call for chart 0
// clears the marks, so it has to come before the call for chart 1, which adds its own.
void ComputeRunsRules(ChartOutcome& out, const ChartSettings& s, const std::vector<std::int32_t>& excluded, int chart)
{
    const std::size_t length = out.stat1.size();
    if (out.runs.size() != length || chart == 0)
        out.runs.assign(length, 0);
    const bool second = chart == 1;
    const std::vector<double>& x = second ? out.stat2 : out.stat1;
    // Limits entered by the user are taken as drawn. Computed ones are taken uncut, so that a
    // lower limit cut to 0 does not squeeze the zones on that side.
    const bool drawn = s.controlToStandard && s.specifyLimits;
    const std::vector<double>& upper = second ? (drawn ? out.upper2 : out.rawUpper2) : (drawn ? out.upper1 : out.rawUpper1);
    const std::vector<double>& lower = second ? (drawn ? out.lower2 : out.rawLower2) : (drawn ? out.lower1 : out.rawLower1);
    const double centre = out.limits[second ? cc::kCl2 : cc::kCl1];
    const double u = s.multiples[second ? 2 : 0];
    const double l = s.multiples[second ? 3 : 1];
    const int shift = second ? 6 : 0;
    const auto included = [&](std::size_t i) { return present(x[i]) && !isExcluded(excluded, i); };
    const auto mark = [&](std::size_t i, int rule) { out.runs[i] |= 1 << (rule + shift); };
    // Without a centre there are no sides or zones to judge. The marks have been cleared by then
    // if this is the first chart.
    if (!present(centre))
        return;
    // The zone lines of a rule's sigma; the missing value where a side has no line.
    const auto upperLine = [&](std::size_t i, double sigma) {
        // The distance to the limit is scaled to the rule's sigma: a centre of 10, a limit of 16
        // and u = 3 put the 2-sigma line at 14.
        return present(u) && u != 0.0 && present(upper[i]) ? centre + (upper[i] - centre) * sigma / u : kMissing;
    };
    const auto lowerLine = [&](std::size_t i, double sigma) {
        // The lower multiple is negative, hence -l: a centre of 10, a limit of 4 and l = -3 put
        // the 2-sigma line at 6.
        return present(l) && l != 0.0 && present(lower[i]) ? centre - (centre - lower[i]) * sigma / (-l) : kMissing;
    };

    // A run on one side of the centre. A point exactly on the centre continues the runs on both
    // sides, and an excluded or missing subgroup is passed over without ending a run.
    if (s.runsOn[0]) {
        int above = 0;
        int below = 0;
        for (std::size_t i = 0; i < length; ++i) {
            if (!included(i))
                continue;
            if (x[i] > centre) {
                ++above;
                below = 0;
            } else if (x[i] < centre) {
                ++below;
                above = 0;
            } else {
                ++above;
                ++below;
            }
            if (above >= s.runsParams[0] || below >= s.runsParams[0])
                mark(i, 0);
        }
    }
    // A run of steadily rising or falling points, where equal neighbours continue both. The
    // counters hold steps and the setting counts points, hence the + 1: six rising points are five
    // steps.
    if (s.runsOn[1]) {
        double previous = kMissing;
        int up = 0;
        int down = 0;
        for (std::size_t i = 0; i < length; ++i) {
            if (!included(i))
                continue;
            if (!present(previous)) {
                up = down = 0;
            } else if (x[i] > previous) {
                ++up;
                down = 0;
            } else if (x[i] < previous) {
                ++down;
                up = 0;
            } else {
                ++up;
                ++down;
            }
            previous = x[i];
            if (up + 1 >= s.runsParams[1] || down + 1 >= s.runsParams[1])
                mark(i, 1);
        }
    }
    // Rules C and D: at least K of the last W subgroups beyond the line on one side.
    for (int rule = 2; rule <= 3; ++rule) {
        if (!s.runsOn[static_cast<std::size_t>(rule)])
            continue;
        const double sigma = s.runsSigmas[static_cast<std::size_t>(rule - 2)];
        // Rules C and D take their window and count from entries 2 and 3, and 4 and 5; rules E and
        // F take entries 6 and 7. The sigmas of the four rules are entries 0 to 3.
        const int window = s.runsParams[static_cast<std::size_t>(2 * rule - 2)];
        const int needed = s.runsParams[static_cast<std::size_t>(2 * rule - 1)];
        std::vector<int> zone(length, 0);
        for (std::size_t i = 0; i < length; ++i) {
            if (!included(i))
                continue;
            const double up = upperLine(i, sigma);
            const double low = lowerLine(i, sigma);
            // 1 above the upper line, -1 below the lower one, 0 between them. An excluded or
            // missing subgroup keeps 0, so it uses up a place in the window without counting.
            zone[i] = present(up) && x[i] > up ? 1 : present(low) && x[i] < low ? -1 : 0;
        }
        for (std::size_t i = 0; i < length; ++i) {
            if (!included(i))
                continue;
            int high = 0;
            int under = 0;
            // The window ends at i and is cut off at the start of the chart: with a window of 3, i
            // = 5 looks at 3 to 5 and i = 1 at 0 and 1.
            for (std::size_t j = i + 1 > static_cast<std::size_t>(std::max(window, 1)) ? i + 1 - static_cast<std::size_t>(window) : 0;
                 j <= i; ++j) {
                high += zone[j] == 1 ? 1 : 0;
                under += zone[j] == -1 ? 1 : 0;
            }
            // The subgroup that completes the window gets the mark even if it lies inside the line
            // itself. The two sides are counted apart and not added together.
            if (high >= needed || under >= needed)
                mark(i, rule);
        }
    }
    // Rules E and F: the last K subgroups all within (E) or all beyond (F) their lines.
    for (int rule = 4; rule <= 5; ++rule) {
        if (!s.runsOn[static_cast<std::size_t>(rule)])
            continue;
        const double sigma = s.runsSigmas[static_cast<std::size_t>(rule - 2)];
        const auto needed = static_cast<std::size_t>(std::max(s.runsParams[static_cast<std::size_t>(rule + 2)], 1));
        // Unlike the first two rules, an excluded or missing subgroup ends the run here, because
        // it counts as not fulfilling the rule.
        std::size_t run = 0;
        for (std::size_t i = 0; i < length; ++i) {
            bool in = false;
            if (included(i)) {
                const double up = upperLine(i, sigma);
                const double low = lowerLine(i, sigma);
                // A side without a line is never crossed, so for rule E the point counts as within
                // on that side. For rule F the run may change sides from one point to the next.
                const bool above = present(up) && x[i] > up;
                const bool under = present(low) && x[i] < low;
                in = rule == 4 ? !above && !under : above || under;
            }
            run = in ? run + 1 : 0;
            if (included(i) && run >= needed)
                mark(i, rule);
        }
    }
}

// An index stays missing unless the limits and the nominal value it needs are present. With limits
// 4 and 16, nominal 10, mean 11 and sigma 1, Cp is 2, the upper index 5 / 3, the lower 7 / 3, Cpk
// the smaller, about 1.67, and K is 1 / 6.
std::array<double, 7> ComputeChartCapability(const ChartOutcome& out, const ChartSettings& s,
                                             const std::vector<double>& observations, int rows)
{
    std::array<double, 7> c{kMissing, kMissing, kMissing, kMissing, kMissing, kMissing, kMissing};
    const double sigma = out.sigma;
    const double mean = out.centre;
    const bool usl = present(s.usl);
    const bool lsl = present(s.lsl);
    const bool nominal = present(s.nominal);
    if (!present(sigma) || !present(mean))
        return c;
    if (usl && lsl)
        c[kCp] = (s.usl - s.lsl) / (6.0 * sigma);
    if (usl && nominal)
        c[kCpkUpper] = (s.usl - mean) / (3.0 * sigma);
    if (lsl && nominal)
        c[kCpkLower] = (mean - s.lsl) / (3.0 * sigma);
    // With both limits both one-sided indices are needed, and those also require a nominal value.
    // With one limit Cpk is simply the index of that side.
    if (usl && lsl)
        c[kCpk] = present(c[kCpkUpper]) && present(c[kCpkLower]) ? std::min(c[kCpkUpper], c[kCpkLower]) : kMissing;
    else if (usl)
        c[kCpk] = c[kCpkUpper];
    else if (nominal)
        c[kCpk] = c[kCpkLower];
    if (present(c[kCp]) && c[kCp] != 0.0)
        c[kCr] = 1.0 / c[kCp];
    // Needs the single observations, because it measures the spread about the nominal value and
    // not about the mean; ready statistics do not hold that.
    if (s.inputForm == 0 && usl && lsl && nominal) {
        double q = 0.0;
        int m = 0;
        for (int i = 0; i < rows && static_cast<std::size_t>(i) < observations.size(); ++i) {
            const double x = observations[static_cast<std::size_t>(i)];
            if (!present(x))
                continue;
            q += (x - s.nominal) * (x - s.nominal);
            ++m;
        }
        // Two values at least, since the sum of squares is divided by m - 1.
        if (m > 1)
            c[kCpm] = (s.usl - s.lsl) / (6.0 * std::sqrt(q / (m - 1)));
    }
    if (usl && lsl && nominal)
        c[kK] = (mean - s.nominal) / ((s.usl - s.lsl) / 2.0);
    return c;
}

std::vector<double> MovingAverages(const std::vector<double>& x, int order)
{
    // The window covers the last k places, not the last k values, and a missing place lowers the
    // divisor. With order 3, the values 2, 4, missing, 8 give 2, 3, missing and (4 + 8) / 2 = 6.
    std::vector<double> averages(x.size(), kMissing);
    const auto k = static_cast<std::size_t>(std::max(order, 1));
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!present(x[i]))
            continue;
        double sum = 0.0;
        int count = 0;
        for (std::size_t j = i + 1 > k ? i + 1 - k : 0; j <= i; ++j)
            if (present(x[j])) {
                sum += x[j];
                ++count;
            }
        // The count is at least 1, because the value at i is present and lies in its own window.
        averages[i] = sum / count;
    }
    return averages;
}

std::vector<double> Ewmas(const std::vector<double>& x, double lambda, double start)
{
    std::vector<double> z(x.size(), kMissing);
    double current = start;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!present(x[i]))
            continue;
        // With a missing start the first present value starts the average. With lambda 0.2 and a
        // start of 10, the values 15 and 10 give 11 and 10.8. A missing value is passed over and
        // the average carries on from before it.
        current = present(current) ? lambda * x[i] + (1.0 - lambda) * current : x[i];
        z[i] = current;
    }
    return z;
}

// Gives one of the six lines, for a subgroup of size n. Entered limits come first, then those from
// the standard mean and sigma, then those estimated from the data. A line that is switched off by
// a missing multiple, or lacks an input, is missing.
double ChartLimitValue(const ChartOutcome& out, const ChartSettings& s, int which, double n, bool unclamped,
                       double* rawLcl1)
{
    const int kind = s.kind;
    const bool standard = s.controlToStandard;
    const bool given = standard && s.specifyLimits;
    // No cutting on a normalized chart: a limit cut to 0 would change the distance that
    // normalizeChart divides by.
    const bool clamp = !unclamped && !s.normalize;
    if (which <= cc::kLcl1) {
        double value = kMissing;
        if (which == cc::kCl1) {
            return given ? s.given[cc::kCl1] : standard ? s.stdMean : out.centre;
        }
        // The multiple carries its own sign, negative for a line below the centre, so both limits
        // use the same formulas.
        const double k = s.multiples[which == cc::kUcl1 ? 0 : 1];
        if (given) {
            value = s.given[static_cast<std::size_t>(which)];
        } else if (present(k)) {
            const double m = standard ? s.stdMean : out.centre;
            const double sd = standard ? s.stdSigma : out.sigma;
            // The size that a smoothed point is worth. For n = 4 a moving average of order 5
            // counts as 20 values, and an EWMA with lambda 0.2 as 4 * 1.8 / 0.2 = 36.
            double n1 = n;
            if (cc::isMovingAverageKind(kind))
                n1 = n * s.maOrder1;
            else if (cc::isEwmaKind(kind))
                n1 = n * (2.0 - s.lambda1) / s.lambda1;
            if (!present(m) || (!cc::isAttributeKind(kind) && !present(sd)))
                value = kMissing;
            else if (kind == cc::kP)
                value = m + k * std::sqrt(m * (1.0 - m) / n1);
            else if (kind == cc::kNp)
                value = m + k * std::sqrt(m * (1.0 - m / n1));
            else if (kind == cc::kU)
                value = m + k * std::sqrt(m / n1);
            else if (kind == cc::kC)
                value = m + k * std::sqrt(m);
            else
                value = m + k * sd / std::sqrt(n1);
        }
        // Reported before the cut below.
        if (which == cc::kLcl1 && rawLcl1)
            *rawLcl1 = value;
        // An attribute's lower limit cannot fall below 0, nor the upper limit of a proportion pass
        // 1.
        if (clamp && present(value) && cc::isAttributeKind(kind)) {
            if (which == cc::kUcl1 && kind == cc::kP && present(s.multiples[0]) && value > 1.0)
                value = 1.0;
            if (which == cc::kLcl1 && present(s.multiples[1]) && value < 0.0)
                value = 0.0;
        }
        return value;
    }
    if (cc::isAttributeKind(kind))
        return kMissing;
    const double c4 = ChartFactor(FactorRow::C4, n);
    if (which == cc::kCl2) {
        if (given)
            return s.given[cc::kCl2];
        if (!standard)
            return out.meanDispersion;
        // With a standard sigma, the centre of the dispersion chart is the value that sigma leads
        // one to expect: c4 times sigma, its square, or d2 times sigma.
        if (!present(s.stdSigma))
            return kMissing;
        if (kind == cc::kXbarS)
            return present(c4) ? c4 * s.stdSigma : kMissing;
        if (kind == cc::kXbarS2)
            return s.stdSigma * s.stdSigma;
        return ChartFactor(FactorRow::D2, n) * s.stdSigma;
    }
    if (given)
        return s.given[static_cast<std::size_t>(which)];
    const double k = s.multiples[which == cc::kUcl2 ? 2 : 3];
    const double sd = standard ? s.stdSigma : out.sigma;
    if (!present(k) || !present(sd) || !present(out.meanDispersion))
        return kMissing;
    double value = kMissing;
    if (kind == cc::kXbarS) {
        if (!present(c4))
            return kMissing;
        const double centre = standard ? c4 * sd : out.meanDispersion;
        // Both forms are the centre plus k standard errors of the standard deviation; without a
        // standard, sigma is itself estimated as the mean divided by c4. For n = 5, c4 is about
        // 0.94 and k = 3 puts the upper limit at about 2.09 times the centre.
        value = standard ? centre + k * sd * std::sqrt(1.0 - c4 * c4)
                         : centre + k / c4 * centre * std::sqrt(1.0 - c4 * c4);
    } else if (kind == cc::kXbarS2) {
        // The chi-square quantiles below use n - 1 degrees of freedom, which have to be positive.
        if (!(n > 1.0))
            return kMissing;
        const double variance = standard ? sd * sd : out.meanDispersion;
        // The tail probabilities of the multiple, kept from 1e-6 on.
        const double quantile = which == cc::kUcl2
                                    ? mf::ChiSquareUpperQuantile(std::max(mf::NormalCdf(-k), 1e-6), n - 1.0)
                                    : mf::ChiSquareQuantile(std::max(mf::NormalCdf(k), 1e-6), n - 1.0);
        return variance / (n - 1.0) * quantile;
    } else if (standard) {
        // For n = 5 and k = 3 this is (2.326 + 3 * 0.864) * sd, about 4.92 * sd.
        value = (ChartFactor(FactorRow::D2, n) + k * ChartFactor(FactorRow::D3, n)) * sd;
    } else {
        value = out.meanDispersion + k * ChartFactor(FactorRow::D3, n) * sd;
    }
    // A range or a standard deviation cannot be negative. For a range chart with n = 5 and k = -3
    // the formula goes below 0, so the drawn limit is 0.
    if (clamp && which == cc::kLcl2 && value < 0.0)
        value = 0.0;
    return value;
}

// Runs the whole computation and returns its outcome. settings can come back with a changed
// stdSigma, and excluded with a new length. On failure the outcome holds the error id and whatever
// was filled before it, so test error first.
ChartOutcome ComputeChart(const ChartInput& input, ChartSettings& settings, std::vector<std::int32_t>& excluded,
                          bool reset)
{
    ChartOutcome out;
    const int kind = settings.kind;
    const auto fail = [&](int id) {
        out.error = id;
        return out;
    };
    const int rows = std::max(input.rows, 0);
    // Attribute data are checked before anything is grouped: no negative values, no proportion
    // above 1, and whole numbers where the chart plots counts.
    if (cc::isAttributeKind(kind)) {
        double low = kMissing;
        double high = kMissing;
        bool fractional = false;
        for (int i = 0; i < rows; ++i) {
            const double v = at(input.statistic, static_cast<std::size_t>(i));
            if (!present(v))
                continue;
            low = present(low) ? std::min(low, v) : v;
            high = present(high) ? std::max(high, v) : v;
            fractional = fractional || v != std::trunc(v);
        }
        if (present(low) && low < 0.0)
            return fail(cc::kErrorNegative);
        if (kind == cc::kP && present(high) && high > 1.0)
            return fail(cc::kErrorAboveOne);
        if ((kind == cc::kNp || kind == cc::kC) && fractional)
            return fail(cc::kErrorNotIntegers);
    }
    Subgroups groups;
    if (const int error = formSubgroups(input, settings, out, groups))
        return fail(error);
    // A size is a count of observations, printed as a whole number in the reports: one past
    // that is no count, and one near the largest double overflows every sum of sizes.
    for (double size : groups.sizes)
        if (present(size) && !(std::fabs(std::round(size)) <= INT_MAX))
            return fail(mf::kValuesTooLarge);
    // The p and u charts divide by each subgroup's size: a size of 0 or below has no proportion,
    // rate or limits.
    if (kind == cc::kP || kind == cc::kU)
        for (double size : groups.sizes)
            if (present(size) && size <= 0.0)
                return fail(cc::kErrorSubgroupBelowTwo);
    // An np standard is a count; divided by the average size it has to be a proportion. A standard
    // of 60 with an average size of 50 gives 1.2 and is refused.
    if (kind == cc::kNp && settings.controlToStandard && present(settings.stdMean) &&
        settings.stdMean / out.averageSize > 1.0)
        return fail(cc::kErrorStandardNpTooLarge);

    const std::size_t length = groups.length;
    // The vectors get their final length here, filled with missing values, because the steps below
    // write to them by index.
    out.sizes = groups.sizes;
    out.stat1.assign(length, kMissing);
    out.stat2.assign(length, kMissing);
    for (auto* v : {&out.upper1, &out.lower1, &out.upper2, &out.lower2, &out.rawUpper1, &out.rawLower1,
                    &out.rawUpper2, &out.rawLower2, &out.overlay1, &out.ewma1, &out.ma2, &out.ewma2})
        v->assign(length, kMissing);
    // Subgroups formed from a column keep the numbers found there; others are numbered from 1.
    out.numbers.resize(length);
    for (std::size_t i = 0; i < length; ++i)
        out.numbers[i] = i < groups.numbers.size() ? groups.numbers[i] : static_cast<double>(i + 1);

    // Checks the sizes as they were asked for. subgroupStatistics then overwrites them with the
    // values actually found, so a subgroup that falls short through missing observations is not
    // refused here.
    if (cc::isSubgroupKind(kind))
        for (double size : out.sizes) {
            if (!present(size))
                continue;
            const double whole = std::round(size);
            if (whole < 2.0)
                return fail(cc::kErrorSubgroupBelowTwo);
            if (cc::isRangeKind(kind) && whole > 25.0)
                return fail(cc::kErrorSubgroupAbove25);
        }
    // Exclusions are kept from one call to the next as long as the number of entries stays the
    // same; otherwise they would point at other subgroups.
    if (reset || excluded.size() != length)
        excluded.assign(length, 0);

    subgroupStatistics(input, settings, out, groups, excluded);

    // A count of items cannot exceed the subgroup it was taken from; both are rounded before they
    // are compared.
    if (kind == cc::kNp)
        for (std::size_t i = 0; i < length; ++i) {
            if (!present(out.stat1[i]))
                continue;
            if (!present(out.sizes[i]) || std::round(out.stat1[i]) > std::round(out.sizes[i]))
                return fail(cc::kErrorNpAboveSize);
        }
    out.beyond1.assign(length, 0);
    out.beyond2.assign(length, 0);
    // At least two usable subgroups are needed. The number replaces the usedCount from
    // formSubgroups, which did not know about exclusions.
    int used = 0;
    for (std::size_t i = 0; i < length; ++i)
        if (present(out.stat1[i]) && !isExcluded(excluded, i))
            ++used;
    if (used < 2)
        return fail(cc::kErrorTooFewSubgroups);
    out.usedCount = used;

    if (const int error = grandStatistics(settings, out, excluded))
        return fail(error);

    // Smoothing comes after the grand statistics, which need the raw values, and before the
    // limits, which are tested against the smoothed ones.
    transformStatistic(settings, out, excluded);
    limitArrays(settings, out, excluded);
    // Skipped from kMaIndividuals on, where a new overlay would overwrite the raw values that
    // transformStatistic leaves in overlay1. The EWMA line here starts at the first point, not at
    // the centre.
    if (kind < cc::kMaIndividuals) {
        if (settings.maLine1)
            out.overlay1 = MovingAverages(out.stat1, settings.maOrder1);
        if (settings.ewmaLine1)
            out.ewma1 = Ewmas(out.stat1, settings.lambda1, kMissing);
    }
    if (!cc::isAttributeKind(kind)) {
        if (settings.maLine2)
            out.ma2 = MovingAverages(out.stat2, settings.maOrder2);
        if (settings.ewmaLine2)
            out.ewma2 = Ewmas(out.stat2, settings.lambda2, kMissing);
        out.capability = ComputeChartCapability(out, settings, input.observations, rows);
    }
    out.runs.assign(length, 0);
    // Only kinds up to kC are tested, and those up to kIndividuals have a second chart to test as
    // well.
    if (kind <= cc::kC) {
        ComputeRunsRules(out, settings, excluded, 0);
        if (kind <= cc::kIndividuals)
            ComputeRunsRules(out, settings, excluded, 1);
    }
    return out;
}

} // namespace quental
