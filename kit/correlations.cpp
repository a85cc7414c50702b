#include "kit/correlations.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "kit/distributions/distributions.h"
#include "kit/distributions/wrappers.h"
#include "kit/guarded_math.h"
#include "kit/matrix_inversion.h"
#include "kit/sample_statistics.h"
#include "records/missing_value.h"

namespace orvan {

namespace {

using records::isMissing;
using records::kMissing;

bool bothPresent(double a, double b) { return !isMissing(a) && !isMissing(b); }

struct PairSums {
    int m = 0;
    double sxy = 0;
    double sxx = 0;
    double syy = 0;
};

// The power of two of a column's largest magnitude, 0 for a column without values. The pair sums
// run on the values scaled by it: exact, and values near the largest double keep their sums.
int scaleOf(std::span<const double> column)
{
    double largest = 0.0;
    for (const double x : column)
        if (!isMissing(x))
            largest = std::max(largest, std::fabs(x));
    return largest > 0.0 ? std::ilogb(largest) : 0;
}

// The centred sums of the scaled values: sxy scaled by 2^-(scaleX + scaleY), sxx by 2^-2 scaleX,
// syy by 2^-2 scaleY.
PairSums centredSums(std::span<const double> x, std::span<const double> y, double meanX, double meanY, int scaleX,
                     int scaleY)
{
    PairSums s;
    const PowerOfTwoScale scaledX(scaleX);
    const PowerOfTwoScale scaledY(scaleY);
    const double centreX = scaledX(meanX);
    const double centreY = scaledY(meanY);
    for (std::size_t r = 0; r < x.size() && r < y.size(); ++r) {
        if (!bothPresent(x[r], y[r]))
            continue;
        const double dx = scaledX(x[r]) - centreX;
        const double dy = scaledY(y[r]) - centreY;
        ++s.m;
        s.sxy += dx * dy;
        s.sxx += dx * dx;
        s.syy += dy * dy;
    }
    return s;
}

void pairMeans(std::span<const double> x, std::span<const double> y, int scaleX, int scaleY, double& meanX,
               double& meanY)
{
    double sumX = 0;
    double sumY = 0;
    int m = 0;
    const PowerOfTwoScale scaledX(scaleX);
    const PowerOfTwoScale scaledY(scaleY);
    for (std::size_t r = 0; r < x.size() && r < y.size(); ++r)
        if (bothPresent(x[r], y[r])) {
            sumX += scaledX(x[r]);
            sumY += scaledY(y[r]);
            ++m;
        }
    meanX = m > 0 ? std::ldexp(sumX / m, scaleX) : 0.0;
    meanY = m > 0 ? std::ldexp(sumY / m, scaleY) : 0.0;
}

// A column's ranks over the rows taken (ties at their mean rank) and its tie sum.
struct Ranked {
    std::vector<double> ranks;
    double tieSum = 0;
};

Ranked rankOf(std::vector<double> values)
{
    Ranked r;
    std::vector<int> index;
    r.tieSum = RankValues(values, index);
    r.ranks = std::move(values);
    return r;
}

RankCorrelation rankCorrelation(const Ranked& x, const Ranked& y)
{
    const int m = static_cast<int>(x.ranks.size());
    // Each tie group of size t lowers the sum of squares of its ranks by (t^3 - t) / 12.
    const double md = m;
    const double k = md * (md * md - 1);
    const double sx = (k - x.tieSum) / 12;
    const double sy = (k - y.tieSum) / 12;
    double d = 0;
    for (int i = 0; i < m; ++i)
        d += (x.ranks[i] - y.ranks[i]) * (x.ranks[i] - y.ranks[i]);
    if (!(sx > 0 && sy > 0))
        return {kMissing, m};  // a column without spread has no rank correlation
    return {(sx + sy - d) / (2 * SafeSqrt(sx * sy)), m};
}

// A column's rows with a value, in ascending order of value: sorted once for all its pairs.
// Equal values share their rank, so the order among them does not matter: the stable order is
// the quickest to make.
std::vector<int> ascendingPresent(std::span<const double> column)
{
    std::vector<int> order = SortValues(column, true);
    std::erase_if(order, [&](int row) { return isMissing(column[static_cast<std::size_t>(row)]); });
    return order;
}

// The column's ranks over the rows a pair takes (position: each row's place among them, or -1),
// walking its rows in ascending order: equal values share their mean rank, as ranking the taken
// values afresh would give them.
Ranked ranksAmong(std::span<const double> column, const std::vector<int>& ascending, const std::vector<int>& position,
                  int taken)
{
    Ranked r;
    r.ranks.resize(static_cast<std::size_t>(taken));
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(taken));
    for (const int row : ascending)
        if (static_cast<std::size_t>(row) < position.size() && position[static_cast<std::size_t>(row)] >= 0)
            rows.push_back(row);
    const auto value = [&](int k) { return column[static_cast<std::size_t>(rows[static_cast<std::size_t>(k)])]; };
    for (int k = 0; k < taken;) {
        int run = 1;
        while (k + run < taken && value(k + run) == value(k))
            ++run;
        const double rank = k + (run + 1) / 2.0;
        for (int j = k; j < k + run; ++j)
            r.ranks[static_cast<std::size_t>(position[static_cast<std::size_t>(rows[static_cast<std::size_t>(j)])])] = rank;
        const double t = run;
        r.tieSum += t * (t * t - 1);
        k += run;
    }
    return r;
}

// Spearman's coefficient of two columns over the rows where both have a value, from the
// columns' orders.
RankCorrelation pairRankCorrelation(std::span<const double> x, std::span<const double> y,
                                    const std::vector<int>& ascendingX, const std::vector<int>& ascendingY)
{
    std::vector<int> position(std::min(x.size(), y.size()), -1);
    int taken = 0;
    for (std::size_t r = 0; r < position.size(); ++r)
        if (bothPresent(x[r], y[r]))
            position[r] = taken++;
    return rankCorrelation(ranksAmong(x, ascendingX, position, taken), ranksAmong(y, ascendingY, position, taken));
}

}  // namespace

RankCorrelation SpearmanCorrelation(std::span<const double> x, std::span<const double> y)
{
    std::vector<double> rx;
    std::vector<double> ry;
    for (std::size_t r = 0; r < x.size() && r < y.size(); ++r)
        if (bothPresent(x[r], y[r])) {
            rx.push_back(x[r]);
            ry.push_back(y[r]);
        }
    return rankCorrelation(rankOf(std::move(rx)), rankOf(std::move(ry)));
}

int PartialCorrelations(std::span<double> matrix, int p)
{
    const std::size_t size = static_cast<std::size_t>(p) * p;
    auto at = [p](int i, int j) { return static_cast<std::size_t>(i) * p + j; };
    for (int i = 0; i < p; ++i)
        for (int j = i + 1; j < p; ++j) {
            if (isMissing(matrix[at(i, j)]))
                return kAllValuesEqualMessage;
            if (std::fabs(matrix[at(i, j)]) > 0.9999999999)
                return kPerfectlyCorrelatedMessage;
        }
    std::vector<double> work(matrix.begin(), matrix.begin() + static_cast<std::ptrdiff_t>(size));
    if (const int message = InvertMatrix(work, matrix, p))
        return message;
    for (int i = 0; i < p; ++i)
        for (int j = i; j < p; ++j) {
            const double value = i == j ? kMissing
                                        : -matrix[at(i, j)] / SafeSqrt(matrix[at(i, i)] * matrix[at(j, j)]);
            work[at(i, j)] = value;
            work[at(j, i)] = value;
        }
    std::copy(work.begin(), work.end(), matrix.begin());
    return 0;
}

PairwiseMatrix ComputePairwiseMatrix(std::span<const std::span<const double>> columns, int kind, int missingMode,
                                     std::span<const double> columnMeans, bool rankDiagonalIsOne)
{
    const int p = static_cast<int>(columns.size());
    PairwiseMatrix result;
    result.values.assign(static_cast<std::size_t>(p) * p, kMissing);
    result.counts.assign(static_cast<std::size_t>(p) * p, 0);
    auto at = [p](int i, int j) { return static_cast<std::size_t>(i) * p + j; };
    // Each column is sorted once; a pair ranks the rows it takes by walking the two orders.
    std::vector<std::vector<int>> ascending(static_cast<std::size_t>(p));
    std::vector<int> scales(static_cast<std::size_t>(p));
    for (int i = 0; i < p; ++i) {
        if (kind == kSpearmanMatrix)
            ascending[static_cast<std::size_t>(i)] = ascendingPresent(columns[i]);
        else
            scales[static_cast<std::size_t>(i)] = scaleOf(columns[i]);
    }
    for (int i = 0; i < p; ++i) {
        for (int j = i; j < p; ++j) {
            double value = kMissing;
            int count = 0;
            if (kind == kSpearmanMatrix) {
                if (i == j) {
                    value = rankDiagonalIsOne ? 1.0 : kMissing;
                } else {
                    const RankCorrelation rank =
                        pairRankCorrelation(columns[i], columns[j], ascending[static_cast<std::size_t>(i)],
                                            ascending[static_cast<std::size_t>(j)]);
                    value = rank.coefficient;
                    count = rank.pairs;
                }
            } else {
                double meanX = 0;
                double meanY = 0;
                if (missingMode == 0) {
                    meanX = columnMeans[i];
                    meanY = columnMeans[j];
                } else {
                    pairMeans(columns[i], columns[j], scales[static_cast<std::size_t>(i)],
                              scales[static_cast<std::size_t>(j)], meanX, meanY);
                }
                const int scaleX = scales[static_cast<std::size_t>(i)];
                const int scaleY = scales[static_cast<std::size_t>(j)];
                const PairSums s = centredSums(columns[i], columns[j], meanX, meanY, scaleX, scaleY);
                count = s.m;
                if (s.m >= 2) {
                    if (kind == kCovarianceMatrix) {
                        // A covariance past the largest double has no value; the correlation has.
                        value = std::ldexp(s.sxy / (s.m - 1), scaleX + scaleY);
                        if (!std::isfinite(value))
                            value = kMissing;
                    } else {
                        const double denominator = SafeSqrt(s.sxx) * SafeSqrt(s.syy);
                        // Without spread in either column there is no correlation.
                        // A column with itself is exactly 1, whatever the rounding of the roots.
                        if (denominator > 0)
                            value = i == j ? 1.0 : s.sxy / denominator;
                    }
                }
            }
            result.values[at(i, j)] = value;
            result.values[at(j, i)] = value;
            result.counts[at(i, j)] = count;
            result.counts[at(j, i)] = count;
        }
    }
    if (kind == kPartialMatrix) {
        // A pair with fewer than two common rows has no correlation for want of data.
        for (std::size_t k = 0; k < result.counts.size(); ++k)
            if (k % static_cast<std::size_t>(p + 1) != 0 && result.counts[k] < 2)
                result.messageId = kNotEnoughDataMessage;
        if (result.messageId == 0)
            result.messageId = PartialCorrelations(result.values, p);
    }
    return result;
}

double CorrelationPValue(double r, int pairs, int kind)
{
    if (isMissing(r))
        return kMissing;
    if (std::fabs(r) > 0.9999999999)
        return 0.0;
    if (kind == kSpearmanMatrix) {
        const double z = r * SafeSqrt(pairs - 1.0);
        return 2 * kit::normalDistribution(std::fabs(z), kit::Tail::Upper);
    }
    if (pairs < 3)
        return kMissing;
    const double t = SafeSqrt(r * r * (pairs - 2.0) / (1 - r * r));
    return 2 * kit::tDistribution(t, pairs - 2.0, kit::Tail::Upper);
}

}  // namespace orvan
