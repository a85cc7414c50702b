#include "kit/correlations.h"

#include <algorithm>
#include <cmath>
#include <optional>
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

// The power of two of a largest magnitude, 0 for none.
int scaleOf(double largest)
{
    return largest > 0.0 ? std::ilogb(largest) : 0;
}

// The scales of column i and of each column from i on over the rows the pair has in common,
// pair k (column i + k) at k: the pair sums run on the values scaled by them, exact, and values
// near the largest double keep their sums. A pair is scaled by its own rows, not the columns'
// largest values: a far larger value in a row the pair leaves out would scale the pair's values
// down until their squares vanish.
struct PairScales {
    std::vector<int> x, y;
};

PairScales pairScalesFrom(std::span<const std::span<const double>> columns, int i)
{
    const std::span<const double> x = columns[static_cast<std::size_t>(i)];
    const std::size_t pairs = columns.size() - static_cast<std::size_t>(i);
    std::vector<double> largestX(pairs, 0.0), largestY(pairs, 0.0);
    for (std::size_t r = 0; r < x.size(); ++r) {
        if (isMissing(x[r]))
            continue;
        const double ax = std::fabs(x[r]);
        for (std::size_t k = 0; k < pairs; ++k) {
            const std::span<const double> y = columns[static_cast<std::size_t>(i) + k];
            if (r >= y.size() || isMissing(y[r]))
                continue;
            largestX[k] = std::max(largestX[k], ax);
            largestY[k] = std::max(largestY[k], std::fabs(y[r]));
        }
    }
    PairScales scales;
    for (std::size_t k = 0; k < pairs; ++k) {
        scales.x.push_back(scaleOf(largestX[k]));
        scales.y.push_back(scaleOf(largestY[k]));
    }
    return scales;
}

// The centred sums of the scaled values of column i with each column from i on, over the rows
// where both have a value: sxy scaled by 2^-(x + y), sxx by 2^-2x, syy by 2^-2y, x and y the
// pair's scales. One pass over the rows serves every pair, each pair's sums taking their terms
// in row order, side by side.
std::vector<PairSums> centredSumsFrom(std::span<const std::span<const double>> columns, int i,
                                      std::span<const double> meansX, std::span<const double> meansY,
                                      const PairScales& scales)
{
    const std::span<const double> x = columns[static_cast<std::size_t>(i)];
    const std::size_t pairs = columns.size() - static_cast<std::size_t>(i);
    std::vector<PairSums> sums(pairs);
    std::vector<PowerOfTwoScale> scaledX, scaledY;
    std::vector<double> centreX(pairs), centreY(pairs);
    std::vector<std::size_t> rows(pairs);
    std::size_t longest = 0;
    for (std::size_t k = 0; k < pairs; ++k) {
        const std::size_t j = static_cast<std::size_t>(i) + k;
        scaledX.emplace_back(scales.x[k]);
        scaledY.emplace_back(scales.y[k]);
        centreX[k] = scaledX[k](meansX[k]);
        centreY[k] = scaledY[k](meansY[k]);
        rows[k] = std::min(x.size(), columns[j].size());
        longest = std::max(longest, rows[k]);
    }
    for (std::size_t r = 0; r < longest; ++r) {
        if (isMissing(x[r]))
            continue;
        for (std::size_t k = 0; k < pairs; ++k) {
            if (r >= rows[k])
                continue;
            const double y = columns[static_cast<std::size_t>(i) + k][r];
            if (isMissing(y))
                continue;
            const double dx = scaledX[k](x[r]) - centreX[k];
            const double dy = scaledY[k](y) - centreY[k];
            PairSums& s = sums[k];
            ++s.m;
            s.sxy += dx * dy;
            s.sxx += dx * dx;
            s.syy += dy * dy;
        }
    }
    return sums;
}

void pairMeans(std::span<const double> x, std::span<const double> y, int scaleX, int scaleY, double& meanX,
               double& meanY)
{
    CompensatedSum sumX;
    CompensatedSum sumY;
    int m = 0;
    const PowerOfTwoScale scaledX(scaleX);
    const PowerOfTwoScale scaledY(scaleY);
    for (std::size_t r = 0; r < x.size() && r < y.size(); ++r)
        if (bothPresent(x[r], y[r])) {
            sumX.add(scaledX(x[r]));
            sumY.add(scaledY(y[r]));
            ++m;
        }
    meanX = m > 0 ? std::ldexp(sumX.value() / m, scaleX) : 0.0;
    meanY = m > 0 ? std::ldexp(sumY.value() / m, scaleY) : 0.0;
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

// A column sorted once for all its pairs, and its ranks over every row it has a value in,
// ranked when a pair first takes exactly those rows.
struct RankedColumn {
    std::span<const double> values;
    std::vector<int> ascending;
    std::size_t present = 0; // rows with a value
    std::optional<Ranked> own;
};

RankedColumn rankedColumn(std::span<const double> column)
{
    RankedColumn c;
    c.values = column;
    c.ascending = ascendingPresent(column);
    c.present = c.ascending.size();
    return c;
}

// The column's ranks over the rows a pair takes: its own ranks when the pair takes every row
// the column has a value in (then the places are the same, and so are the ranks).
const Ranked& ranksForPair(RankedColumn& c, const std::vector<int>& position, int taken, std::optional<Ranked>& scratch)
{
    const bool everyRow = static_cast<std::size_t>(taken) == c.present;
    if (everyRow && c.own)
        return *c.own;
    Ranked ranked = ranksAmong(c.values, c.ascending, position, taken);
    if (everyRow)
        return c.own.emplace(std::move(ranked));
    return scratch.emplace(std::move(ranked));
}

// Spearman's coefficient of two columns over the rows where both have a value, from the
// columns' orders.
RankCorrelation pairRankCorrelation(RankedColumn& x, RankedColumn& y)
{
    std::vector<int> position(std::min(x.values.size(), y.values.size()), -1);
    int taken = 0;
    for (std::size_t r = 0; r < position.size(); ++r)
        if (bothPresent(x.values[r], y.values[r]))
            position[r] = taken++;
    std::optional<Ranked> scratchX, scratchY;
    return rankCorrelation(ranksForPair(x, position, taken, scratchX), ranksForPair(y, position, taken, scratchY));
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
    std::vector<RankedColumn> ranked(static_cast<std::size_t>(kind == kSpearmanMatrix ? p : 0));
    if (kind == kSpearmanMatrix)
        for (int i = 0; i < p; ++i)
            ranked[static_cast<std::size_t>(i)] = rankedColumn(columns[i]);
    for (int i = 0; i < p; ++i) {
        // The centred sums of every pair of column i with a later one, in one pass.
        std::vector<PairSums> pairSums;
        PairScales scales;
        if (kind != kSpearmanMatrix) {
            scales = pairScalesFrom(columns, i);
            std::vector<double> meansX, meansY;
            for (int j = i; j < p; ++j) {
                double meanX = 0;
                double meanY = 0;
                if (missingMode == 0) {
                    meanX = columnMeans[i];
                    meanY = columnMeans[j];
                } else {
                    const auto k = static_cast<std::size_t>(j - i);
                    pairMeans(columns[i], columns[j], scales.x[k], scales.y[k], meanX, meanY);
                }
                meansX.push_back(meanX);
                meansY.push_back(meanY);
            }
            pairSums = centredSumsFrom(columns, i, meansX, meansY, scales);
        }
        for (int j = i; j < p; ++j) {
            double value = kMissing;
            int count = 0;
            if (kind == kSpearmanMatrix) {
                if (i == j) {
                    value = rankDiagonalIsOne ? 1.0 : kMissing;
                } else {
                    const RankCorrelation rank =
                        pairRankCorrelation(ranked[static_cast<std::size_t>(i)], ranked[static_cast<std::size_t>(j)]);
                    value = rank.coefficient;
                    count = rank.pairs;
                }
            } else {
                const auto k = static_cast<std::size_t>(j - i);
                const int scaleX = scales.x[k];
                const int scaleY = scales.y[k];
                const PairSums& s = pairSums[k];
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
