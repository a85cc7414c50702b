/*
 * Turns quantiles of the t, F and studentized range distributions into interval multipliers for
 * means and into tests of which group means differ. The range test sorts the groups by mean, then
 * takes one of two paths. Pairwise methods decide each pair first and build the homogeneous
 * columns from those decisions; stepwise methods find the columns first and derive the pair
 * decisions from them. Columns are indexed by place in the sorted order, while pair results are
 * indexed by group, so the sorted order translates between the two.
 */
#include "kit/mean_comparisons.h"

#include <algorithm>
#include <cmath>

#include "kit/distributions/wrappers.h"
#include "kit/guarded_math.h"
#include "kit/sample_statistics.h"
#include "records/missing_value.h"

namespace orvan {
namespace {

using records::isMissing;
using records::kMissing;

bool isSubset(const std::vector<char>& a, const std::vector<char>& b)
{
    for (std::size_t x = 0; x < a.size(); ++x)
        if (a[x] && !b[x])
            return false;
    return true;
}

} // namespace

double IntervalMultiplier(MeanIntervalKind kind, double df, int groups, double confidencePercent)
{
    if (df < 1)
        return 0.0;
    const double p = confidencePercent / 100.0;
    const double alpha = 1.0 - p;
    // A difference of two means with equal standard errors has sqrt(2) times that error, so half a
    // critical difference is the quantile times about 0.707.
    const double half = std::sqrt(2.0) * 0.5;
    // A missing quantile is passed on as it is, since scaling the marker would make it look like a
    // number.
    const auto scaled = [](double quantile, double factor) {
        return isMissing(quantile) ? kMissing : quantile * factor;
    };
    switch (kind) {
    case MeanIntervalKind::Confidence:
        return TQuantile(1.0 - alpha / 2.0, df);
    case MeanIntervalKind::Lsd:
        return scaled(TQuantile(1.0 - alpha / 2.0, df), half);
    case MeanIntervalKind::TukeyHsd:
        // The studentized range is already in units of one mean's standard error, so halving it
        // needs no sqrt(2).
        return groups < 2 ? kMissing : scaled(StudentizedRangeQuantile(df, groups, p), 0.5);
    case MeanIntervalKind::Scheffe: {
        const double f = groups < 2 ? kMissing : FQuantile(p, groups - 1, df);
        return isMissing(f) ? kMissing : SafeSqrt(f) * SafeSqrt(2.0 * (groups - 1)) * 0.5;
    }
    case MeanIntervalKind::Bonferroni: {
        const double pairs = groups * (groups - 1) / 2.0;
        // Four groups make 6 pairs, so at 95 percent each tail gets 0.05 / 12, about 0.0042. Fewer
        // than two groups make no pair to divide by.
        return pairs <= 0.0 ? kMissing : scaled(TQuantile(1.0 - alpha / pairs / 2.0, df), half);
    }
    }
    return 0.0;
}

RangeTest ComputeRangeTest(const RangeTestInput& t, int method, double levelPercent)
{
    RangeTest r;
    const int k = static_cast<int>(std::min(t.means.size(), t.counts.size()));
    const int df = t.df;
    if (df < 1 || k < 1)
        return r;
    r.valid = true;
    const double mse = t.pairwiseMeanSquare;
    const double p = levelPercent / 100.0;
    const double alpha = 1.0 - p;
    r.order = SortValues(t.means.subspan(0, static_cast<std::size_t>(k)), t.tieOrder);
    const auto K = static_cast<std::size_t>(k);
    r.differs.assign(K * K, 0);
    std::vector<char> placeDiffers(K * K, 0);
    auto place = [&](int pl) { return r.order[static_cast<std::size_t>(pl)]; };
    auto mean = [&](int group) { return t.means[static_cast<std::size_t>(group)]; };

    const auto m = static_cast<RangeMethod>(method);
    if (method >= 0 && method <= 3) {
        double d = 0.0;
        switch (m) {
        case RangeMethod::Lsd:
            d = TQuantile(1.0 - alpha / 2.0, df);
            break;
        case RangeMethod::TukeyHsd:
            // Dividing by sqrt(2) puts the range quantile on the scale of t, because the limit
            // below multiplies by the standard error of a difference.
            d = StudentizedRangeQuantile(df, k, p) / std::sqrt(2.0);
            break;
        case RangeMethod::Scheffe:
            d = SafeSqrt(FQuantile(p, k - 1, df)) * SafeSqrt(k - 1.0);
            break;
        default: {
            const double pairs = k * (k - 1) / 2.0;
            d = TQuantile(1.0 - alpha / pairs / 2.0, df);
            break;
        }
        }
        r.limits.assign(K * K, kMissing);
        for (int i = 0; i < k; ++i)
            for (int j = 0; j < k; ++j) {
                if (i == j)
                    continue;
                const int ni = t.counts[static_cast<std::size_t>(i)];
                const int nj = t.counts[static_cast<std::size_t>(j)];
                // Skipping an empty group leaves its limits missing and its differs entries 0, and
                // avoids dividing by zero.
                if (ni <= 0 || nj <= 0)
                    continue;
                // With counts of 4 and 4 and a mean square of 8, the root is sqrt(8 * 0.5) = 2, so
                // the limit is 2d. A difference equal to the limit does not count as significant.
                const double limit = d * SafeSqrt(mse * (1.0 / ni + 1.0 / nj));
                r.limits[static_cast<std::size_t>(i) * K + static_cast<std::size_t>(j)] = limit;
                r.differs[static_cast<std::size_t>(i) * K + static_cast<std::size_t>(j)] =
                    std::fabs(mean(i) - mean(j)) > limit;
            }
        for (int a = 0; a < k; ++a)
            for (int b = 0; b < k; ++b)
                placeDiffers[static_cast<std::size_t>(a) * K + static_cast<std::size_t>(b)] =
                    r.differ(place(a), place(b));
        // Greedy groups: a column per pair of places that do not differ, grown by every place
        // that differs from none of its members. The table grows as columns are found.
        for (int a = 0; a < k; ++a)
            for (int b = a; b < k; ++b) {
                // Starting b at a pairs each place with itself, so a group that differs from all
                // others still gets a column. If only places 0 and 2 of three differ, the columns
                // found are {0, 1} and {1, 2}.
                if (placeDiffers[static_cast<std::size_t>(a) * K + static_cast<std::size_t>(b)])
                    continue;
                std::vector<char> candidate(K, 0);
                candidate[static_cast<std::size_t>(a)] = 1;
                candidate[static_cast<std::size_t>(b)] = 1;
                for (int c = 0; c < k; ++c) {
                    if (candidate[static_cast<std::size_t>(c)])
                        continue;
                    bool fits = true;
                    for (int x = 0; x < k && fits; ++x)
                        if (candidate[static_cast<std::size_t>(x)] &&
                            placeDiffers[static_cast<std::size_t>(c) * K + static_cast<std::size_t>(x)])
                            fits = false;
                    if (fits)
                        candidate[static_cast<std::size_t>(c)] = 1;
                }
                // Several starting pairs can grow into the same column, so only the first copy is
                // kept.
                if (std::find(r.columns.begin(), r.columns.end(), candidate) == r.columns.end())
                    r.columns.push_back(std::move(candidate));
            }
        return r;
    }

    // Stepwise methods: ranges of r adjacent means against the studentized range of r means.
    double inverseSum = 0.0;
    for (int i = 0; i < k; ++i)
        if (t.counts[static_cast<std::size_t>(i)] > 0)
            inverseSum += 1.0 / t.counts[static_cast<std::size_t>(i)];
    // Harmonic mean of the counts, one common group size for all windows: counts 2, 4 and 4 give 3
    // / (0.5 + 0.25 + 0.25) = 3.
    const double harmonic = inverseSum > 0.0 ? k / inverseSum : 0.0;
    r.columns.assign(K, std::vector<char>(K, 0));
    for (int s = 0; s < k; ++s) {
        const int span = k - s;
        double w = 0.0;
        if (span >= 2) {
            // Duncan's level falls as the window widens: at 95 percent a span of 3 uses 0.95
            // squared, 0.9025.
            const double pr = m == RangeMethod::Duncan ? SafePow(p, span - 1) : p;
            const double q = StudentizedRangeQuantile(df, span, pr);
            // Without a critical range no window of this span is within it.
            w = isMissing(q) || harmonic <= 0.0 ? -1.0 : q * SafeSqrt(t.stepwiseMeanSquare) / SafeSqrt(harmonic);
        }
        // Windows run from the widest to single places, and i <= s keeps the last place at k - 1
        // or below. Column i collects the windows that start at place i; the span of 1 marks every
        // place at least once.
        for (int i = 0; i <= s; ++i)
            if (span == 1 || std::fabs(mean(place(i)) - mean(place(i + span - 1))) <= w)
                for (int x = i; x < i + span; ++x)
                    r.columns[static_cast<std::size_t>(i)][static_cast<std::size_t>(x)] = 1;
    }
    for (std::size_t c = 0; c < r.columns.size();) {
        bool contained = false;
        // Each column begins at its own place, so no two are equal and a column cannot be removed
        // together with the one that contains it. After an erase c stays put, because the next
        // column has moved into that index.
        for (std::size_t o = 0; o < r.columns.size() && !contained; ++o)
            contained = o != c && isSubset(r.columns[c], r.columns[o]);
        if (contained)
            r.columns.erase(r.columns.begin() + static_cast<std::ptrdiff_t>(c));
        else
            ++c;
    }
    for (int a = 0; a < k; ++a)
        for (int b = 0; b < k; ++b) {
            bool together = false;
            for (const auto& column : r.columns)
                together = together || (column[static_cast<std::size_t>(a)] && column[static_cast<std::size_t>(b)]);
            // A pair differs only when no column holds both places. A wide window within its range
            // therefore keeps its inner pairs together even if a narrower window failed. Dropping
            // contained columns loses no pair.
            r.differs[static_cast<std::size_t>(place(a)) * K + static_cast<std::size_t>(place(b))] = !together;
        }
    return r;
}

} // namespace orvan
