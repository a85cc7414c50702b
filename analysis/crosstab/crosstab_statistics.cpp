#include "analysis/crosstab/crosstab_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "kit/distributions/distributions.h"
#include "kit/distributions/wrappers.h"
#include "kit/guarded_math.h"
#include "kit/number_text.h"
#include "kit/string_helpers.h"
#include "records/missing_value.h"

namespace orvan {
namespace {

using records::kMissing;

// Equal scores or a degenerate table leave a measure without a value rather than 0/0.
double ratio(double numerator, double denominator)
{
    return denominator == 0.0 ? kMissing : numerator / denominator;
}

double rowCount(const CountTable& t, int i)
{
    return t.rowCounts[static_cast<std::size_t>(i)];
}

double columnCount(const CountTable& t, int j)
{
    return t.columnCounts[static_cast<std::size_t>(j)];
}

double sumOfSquares(std::span<const int> counts)
{
    double sum = 0.0;
    for (const int k : counts)
        sum += static_cast<double>(k) * k;
    return sum;
}

double logFactorial(double k)
{
    return LogGammaLanczos(k + 1.0);
}

// The hypergeometric probability of the 2 by 2 table with these cells.
double tableProbability(const std::array<double, 4>& c)
{
    const double n = c[0] + c[1] + c[2] + c[3];
    const double logP = logFactorial(c[0] + c[1]) + logFactorial(c[2] + c[3]) + logFactorial(c[0] + c[2]) +
                        logFactorial(c[1] + c[3]) - logFactorial(n) - logFactorial(c[0]) - logFactorial(c[1]) -
                        logFactorial(c[2]) - logFactorial(c[3]);
    return SafeExp(logP);
}

// Relative tolerance when comparing a table's probability with the observed one.
constexpr double kFisherTolerance = 1e-7;

// Each column's share of the total, the first factor of a cell's expected count.
std::vector<double> columnShares(const CountTable& t)
{
    const double n = t.total;
    std::vector<double> shares(static_cast<std::size_t>(t.columns));
    for (int j = 0; j < t.columns; ++j)
        shares[static_cast<std::size_t>(j)] = columnCount(t, j) / n;
    return shares;
}

// Two doubles that the processor adds, multiplies and divides as one: the terms of a row's
// cells are each formed alone, so that forming two at once changes none of them.
using Lanes = double __attribute__((vector_size(16)));

Lanes lanesAt(const double* v)
{
    Lanes l;
    std::memcpy(&l, v, sizeof l);
    return l;
}

void storeLanes(double* at, Lanes l)
{
    std::memcpy(at, &l, sizeof l);
}

Lanes countsAt(const int* row)
{
    return Lanes{static_cast<double>(row[0]), static_cast<double>(row[1])};
}

// The chi-square terms (O - E)^2 / E of row i; returns the row's smallest expected count (5 when
// none is smaller).
double chiSquareTerms(const CountTable& t, std::span<const double> shares, int i, std::span<double> terms)
{
    const double rows = rowCount(t, i);
    const int* row = t.cells.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(t.columns);
    const std::size_t columns = terms.size();
    const Lanes rowLanes = {rows, rows};
    Lanes smallestLanes = {5.0, 5.0};
    std::size_t j = 0;
    for (; j + 2 <= columns; j += 2) {
        const Lanes expected = lanesAt(shares.data() + j) * rowLanes;
        const Lanes d = countsAt(row + j) - expected;
        storeLanes(terms.data() + j, d * d / expected);
        smallestLanes = expected < smallestLanes ? expected : smallestLanes;
    }
    double smallest = std::min(smallestLanes[0], smallestLanes[1]);
    for (; j < columns; ++j) {
        const double expected = shares[j] * rows;
        const double d = row[j] - expected;
        terms[j] = d * d / expected;
        smallest = std::min(smallest, expected);
    }
    return smallest;
}

// A count's term k/n log(k/n) of an entropy, each count's worked out once: a table of many
// cells holds few distinct counts.
class EntropyTerms {
public:
    explicit EntropyTerms(double n) : n_(n) {}
    double operator()(int k)
    {
        if (k >= kRemembered)
            return k / n_ * SafeLog(k / n_);
        if (terms_.size() <= static_cast<std::size_t>(k))
            terms_.resize(std::min<std::size_t>(kRemembered, 2 * static_cast<std::size_t>(k) + 1), kMissing);
        double& term = terms_[static_cast<std::size_t>(k)];
        if (term == kMissing)
            term = k / n_ * SafeLog(k / n_);
        return term;
    }
    // The entropy of the counts, those not above 0 left out.
    double entropy(std::span<const int> counts)
    {
        double h = 0.0;
        for (const int k : counts)
            if (k > 0)
                h -= (*this)(k);
        return h;
    }

    static constexpr int kRemembered = 4096;

private:
    double n_;
    std::vector<double> terms_;
};

ThreeWay uncertaintyOf(double hRows, double hColumns, double hCells)
{
    const double information = hRows + hColumns - hCells;
    ThreeWay u;
    u.rowsDependent = ratio(information, hRows);
    u.columnsDependent = ratio(information, hColumns);
    u.symmetric = ratio(2.0 * information, hRows + hColumns);
    return u;
}

ThreeWay lambdaOf(const CountTable& t, double sumRowMax, double sumColumnMax)
{
    const double rowMax = *std::max_element(t.rowCounts.begin(), t.rowCounts.end());
    const double columnMax = *std::max_element(t.columnCounts.begin(), t.columnCounts.end());
    const double n = t.total;
    ThreeWay lambda;
    lambda.rowsDependent = ratio(sumColumnMax - rowMax, n - rowMax);
    lambda.columnsDependent = ratio(sumRowMax - columnMax, n - columnMax);
    lambda.symmetric = ratio((sumColumnMax - rowMax) + (sumRowMax - columnMax), 2.0 * n - columnMax - rowMax);
    return lambda;
}

} // namespace

ChiSquareTest PearsonChiSquare(const CountTable& t)
{
    ChiSquareTest test;
    const std::vector<double> shares = columnShares(t);
    std::vector<double> terms(static_cast<std::size_t>(t.columns));
    for (int i = 0; i < t.rows; ++i) {
        // A row's terms are independent of each other; their sum runs in the table's order.
        const double smallest = chiSquareTerms(t, shares, i, terms);
        for (const double term : terms)
            test.statistic += term;
        if (smallest < 5.0)
            test.smallExpected = true;
    }
    test.df = (t.rows - 1) * (t.columns - 1);
    test.pValue = kit::chiSquareDistribution(test.statistic, test.df, kit::Tail::Upper);
    return test;
}

CorrectedChiSquare YatesChiSquare(const CountTable& t)
{
    CorrectedChiSquare test;
    const double n = t.total;
    const double d = std::fabs(t.cell(0, 0) * t.cell(1, 1) - t.cell(0, 1) * t.cell(1, 0));
    if (d > n / 2.0) {
        const double excess = d - n / 2.0;
        test.statistic =
            n * excess * excess / (columnCount(t, 1) * rowCount(t, 1) * columnCount(t, 0) * rowCount(t, 0));
    }
    test.pValue = kit::chiSquareDistribution(test.statistic, 1.0, kit::Tail::Upper);
    return test;
}

double FisherExactTail(std::array<double, 4>& c, double, double& observedProbability, int mode)
{
    auto swapRows = [&c] {
        std::swap(c[0], c[2]);
        std::swap(c[1], c[3]);
    };
    auto swapColumns = [&c] {
        std::swap(c[0], c[1]);
        std::swap(c[2], c[3]);
    };
    const std::size_t smallest = static_cast<std::size_t>(std::min_element(c.begin(), c.end()) - c.begin());
    if (smallest >= 2)
        swapRows();
    if (smallest % 2 == 1)
        swapColumns();
    if (c[1] * c[2] <= c[3] * c[0]) {
        if (c[2] <= c[1])
            swapRows();
        else
            swapColumns();
    }
    double sum = 0.0;
    if (mode == 0) {
        observedProbability = tableProbability(c);
        while (c[0] >= 0.0) {
            sum += tableProbability(c);
            c[0] -= 1.0;
            c[3] -= 1.0;
            c[1] += 1.0;
            c[2] += 1.0;
        }
        return sum;
    }
    const double limit = observedProbability * (1.0 + kFisherTolerance);
    while (true) {
        c[0] += 1.0;
        c[3] += 1.0;
        c[1] -= 1.0;
        c[2] -= 1.0;
        if (c[1] < 0.0 || c[2] < 0.0)
            break;
        const double p = tableProbability(c);
        if (p <= limit)
            sum += p;
    }
    return sum;
}

FisherTest FisherExactTest(const CountTable& t)
{
    const std::array<double, 4> observed{t.cell(0, 0), t.cell(0, 1), t.cell(1, 0), t.cell(1, 1)};
    std::array<double, 4> cells = observed;
    double observedProbability = 0.0;
    FisherTest test;
    test.oneTailed = FisherExactTail(cells, t.total, observedProbability, 0);
    cells = observed;
    const double otherTail = FisherExactTail(cells, t.total, observedProbability, 1);
    test.twoTailed = test.oneTailed + otherTail;
    return test;
}

ThreeWay GoodmanKruskalLambda(const CountTable& t)
{
    double sumRowMax = 0.0;
    double sumColumnMax = 0.0;
    for (int i = 0; i < t.rows; ++i) {
        double best = 0.0;
        for (int j = 0; j < t.columns; ++j)
            best = std::max(best, t.cell(i, j));
        sumRowMax += best;
    }
    // Each column's largest count, the rows read in order (a table may have many rows).
    std::vector<int> columnBest(static_cast<std::size_t>(t.columns), 0);
    for (int i = 0; i < t.rows; ++i) {
        const int* row = t.cells.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(t.columns);
        for (int j = 0; j < t.columns; ++j)
            columnBest[static_cast<std::size_t>(j)] = std::max(columnBest[static_cast<std::size_t>(j)], row[j]);
    }
    for (const int best : columnBest)
        sumColumnMax += best;
    return lambdaOf(t, sumRowMax, sumColumnMax);
}

ThreeWay UncertaintyCoefficients(const CountTable& t)
{
    EntropyTerms terms(t.total);
    const double hRows = terms.entropy(t.rowCounts);
    const double hColumns = terms.entropy(t.columnCounts);
    return uncertaintyOf(hRows, hColumns, terms.entropy(t.cells));
}

// Both pair counts from running sums over the rows above: for each cell the counts above and
// to the left, and above and to the right.
double CountConcordantPairs(const CountTable& t)
{
    std::vector<double> above(static_cast<std::size_t>(t.columns), 0.0); // column sums of the rows above
    double pairs = 0.0;
    for (int i = 0; i < t.rows; ++i) {
        double left = 0.0; // rows above, columns to the left
        for (int j = 0; j < t.columns; ++j) {
            pairs += t.cell(i, j) * left;
            left += above[static_cast<std::size_t>(j)];
        }
        for (int j = 0; j < t.columns; ++j)
            above[static_cast<std::size_t>(j)] += t.cell(i, j);
    }
    return pairs;
}

double CountDiscordantPairs(const CountTable& t)
{
    std::vector<double> above(static_cast<std::size_t>(t.columns), 0.0);
    double pairs = 0.0;
    for (int i = 0; i < t.rows; ++i) {
        double right = 0.0; // rows above, columns to the right
        for (int j = t.columns - 1; j >= 0; --j) {
            pairs += t.cell(i, j) * right;
            right += above[static_cast<std::size_t>(j)];
        }
        for (int j = 0; j < t.columns; ++j)
            above[static_cast<std::size_t>(j)] += t.cell(i, j);
    }
    return pairs;
}

namespace {

SomersResult somersOf(const CountTable& t, double concordant, double discordant)
{
    SomersResult s;
    s.concordant = concordant;
    s.discordant = discordant;
    const double n2 = static_cast<double>(t.total) * t.total;
    const double difference = s.concordant - s.discordant;
    const double untiedColumns = n2 - sumOfSquares(t.columnCounts);
    const double untiedRows = n2 - sumOfSquares(t.rowCounts);
    s.d.rowsDependent = ratio(2.0 * difference, untiedColumns);
    s.d.columnsDependent = ratio(2.0 * difference, untiedRows);
    s.d.symmetric = ratio(4.0 * difference, untiedColumns + untiedRows);
    return s;
}

} // namespace

SomersResult SomersD(const CountTable& t)
{
    return somersOf(t, CountConcordantPairs(t), CountDiscordantPairs(t));
}

std::vector<double> LevelScores(std::string_view labels, int width, int levels, bool numeric)
{
    std::vector<double> scores(static_cast<std::size_t>(levels));
    for (int k = 0; k < levels; ++k) {
        if (numeric) {
            std::string label(GetFixedString(labels, width, k));
            scores[static_cast<std::size_t>(k)] = ParseLocaleNumber(label);
        } else {
            scores[static_cast<std::size_t>(k)] = k + 1.0;
        }
    }
    return scores;
}

double RowScoreSumOfSquares(const CountTable& t, std::span<const double> x)
{
    double sum = 0.0;
    double squares = 0.0;
    for (int i = 0; i < t.rows; ++i)
        for (int j = 0; j < t.columns; ++j) {
            const double score = x[static_cast<std::size_t>(i)];
            sum += t.cell(i, j) * score;
            squares += t.cell(i, j) * score * score;
        }
    return squares - sum * sum / t.total;
}

double ColumnScoreSumOfSquares(const CountTable& t, std::span<const double> y)
{
    double sum = 0.0;
    double squares = 0.0;
    for (int i = 0; i < t.rows; ++i)
        for (int j = 0; j < t.columns; ++j) {
            const double score = y[static_cast<std::size_t>(j)];
            sum += t.cell(i, j) * score;
            squares += t.cell(i, j) * score * score;
        }
    return squares - sum * sum / t.total;
}

namespace {

EtaResult etaOf(const CountTable& t, std::span<const double> columnSums, std::span<const double> columnSquares,
                double withinRows, double rowScoreSquares, double columnScoreSquares);

// The coefficients and Pearson's r given the score sums of squares, which both use.
EtaResult etaCoefficients(const CountTable& t, std::span<const double> x, std::span<const double> y,
                          double rowScoreSquares, double columnScoreSquares)
{
    // Row scores within each column: every column's sums run down its rows in order as before,
    // but the table is read row after row, as it lies in memory.
    const auto columns = static_cast<std::size_t>(t.columns);
    std::vector<double> columnSums(columns, 0.0);
    std::vector<double> columnSquares(columns, 0.0);
    for (int i = 0; i < t.rows; ++i) {
        const double score = x[static_cast<std::size_t>(i)];
        const int* row = t.cells.data() + static_cast<std::size_t>(i) * columns;
        for (std::size_t j = 0; j < columns; ++j) {
            const double n = row[j];
            columnSums[j] += n * score;
            columnSquares[j] += n * score * score;
        }
    }
    double withinRows = 0.0;
    for (int i = 0; i < t.rows; ++i) {
        double sum = 0.0;
        double squares = 0.0;
        for (int j = 0; j < t.columns; ++j) {
            const double score = y[static_cast<std::size_t>(j)];
            sum += t.cell(i, j) * score;
            squares += t.cell(i, j) * score * score;
        }
        withinRows += squares - sum * sum / rowCount(t, i);
    }
    return etaOf(t, columnSums, columnSquares, withinRows, rowScoreSquares, columnScoreSquares);
}

// The coefficients from the row scores' sums within each column and the sum of squares within
// the rows.
EtaResult etaOf(const CountTable& t, std::span<const double> columnSums, std::span<const double> columnSquares,
                double withinRows, double rowScoreSquares, double columnScoreSquares)
{
    double withinColumns = 0.0;
    for (int j = 0; j < t.columns; ++j) {
        const double sum = columnSums[static_cast<std::size_t>(j)];
        withinColumns += columnSquares[static_cast<std::size_t>(j)] - sum * sum / columnCount(t, j);
    }
    EtaResult eta;
    const double rowsShare = ratio(withinColumns, rowScoreSquares);
    const double columnsShare = ratio(withinRows, columnScoreSquares);
    eta.rowsDependent = records::isMissing(rowsShare) ? kMissing : SafeSqrt(1.0 - rowsShare);
    eta.columnsDependent = records::isMissing(columnsShare) ? kMissing : SafeSqrt(1.0 - columnsShare);
    return eta;
}

PearsonResult pearsonOf(const CountTable& t, double sumX, double sumY, double sumXY, double rowScoreSquares,
                        double columnScoreSquares);

PearsonResult pearsonRFromTable(const CountTable& t, std::span<const double> x, std::span<const double> y,
                                double rowScoreSquares, double columnScoreSquares)
{
    double sumX = 0.0;
    double sumY = 0.0;
    double sumXY = 0.0;
    for (int i = 0; i < t.rows; ++i)
        for (int j = 0; j < t.columns; ++j) {
            const double n = t.cell(i, j);
            sumX += n * x[static_cast<std::size_t>(i)];
            sumY += n * y[static_cast<std::size_t>(j)];
            sumXY += n * x[static_cast<std::size_t>(i)] * y[static_cast<std::size_t>(j)];
        }
    return pearsonOf(t, sumX, sumY, sumXY, rowScoreSquares, columnScoreSquares);
}

PearsonResult pearsonOf(const CountTable& t, double sumX, double sumY, double sumXY, double rowScoreSquares,
                        double columnScoreSquares)
{
    const double n = t.total;
    PearsonResult result;
    const double spread = rowScoreSquares * columnScoreSquares;
    result.r = spread == 0.0 ? kMissing : (sumXY - sumX * sumY / n) / SafeSqrt(spread);
    result.pValue = kMissing;
    result.df = kMissing;
    if (t.total >= 3 && !records::isMissing(result.r) && 1.0 - result.r * result.r > 0.0) {
        const double df = n - 2.0;
        const double tStatistic = std::fabs(std::sqrt(df / (1.0 - result.r * result.r)) * result.r);
        result.pValue = 2.0 * kit::tDistribution(tStatistic, df, kit::Tail::Upper);
        result.df = df;
    }
    return result;
}

} // namespace

EtaResult EtaCoefficients(const CountTable& t, std::span<const double> x, std::span<const double> y)
{
    return etaCoefficients(t, x, y, RowScoreSumOfSquares(t, x), ColumnScoreSumOfSquares(t, y));
}

PearsonResult PearsonRFromTable(const CountTable& t, std::span<const double> x, std::span<const double> y)
{
    return pearsonRFromTable(t, x, y, RowScoreSumOfSquares(t, x), ColumnScoreSumOfSquares(t, y));
}

TauBResult KendallTauB(const CountTable& t, double concordant, double discordant)
{
    const double n = t.total;
    const double n2 = n * n;
    TauBResult result;
    const double difference = concordant - discordant;
    result.tau = 2.0 * difference / SafeSqrt((n2 - sumOfSquares(t.rowCounts)) * (n2 - sumOfSquares(t.columnCounts)));
    result.pValue = kMissing;
    if (t.total <= 10)
        return result; // too few for the normal approximation
    double u = 0.0, uBy2 = 0.0, uBy5 = 0.0;
    for (const int k : t.rowCounts) {
        const double ui = static_cast<double>(k) * (k - 1.0);
        u += ui;
        uBy2 += ui * (k - 2.0);
        uBy5 += ui * (2.0 * k + 5.0);
    }
    double v = 0.0, vBy2 = 0.0, vBy5 = 0.0;
    for (const int k : t.columnCounts) {
        const double vj = static_cast<double>(k) * (k - 1.0);
        v += vj;
        vBy2 += vj * (k - 2.0);
        vBy5 += vj * (2.0 * k + 5.0);
    }
    const double variance = u * v / (2.0 * n * (n - 1.0)) + uBy2 * vBy2 / (9.0 * n * (n - 1.0) * (n - 2.0)) +
                            (n * (n - 1.0) * (2.0 * n + 5.0) - uBy5 - vBy5) / 18.0;
    if (variance > 0.0) {
        const double z = difference / std::sqrt(variance);
        result.pValue = 2.0 * kit::normalDistribution(std::fabs(z), kit::Tail::Upper);
    }
    return result;
}

namespace {

// Every sum the association measures take from the cells, in one pass over the table: each sum
// adds its terms in the order its measure's own function does (row after row, the columns in
// order, the discordant pairs' running sum from the right), each term formed alike, so that
// every measure comes out as it does alone, to the bit; the sums run side by side.
struct TableSums {
    double sumRowMax = 0.0;      // lambda
    double sumColumnMax = 0.0;
    double hCells = 0.0;         // the cells' entropy
    double concordant = 0.0;
    double discordant = 0.0;
    double rowSum = 0.0, rowSquares = 0.0;       // the row scores over the cells (Pearson's r too)
    double columnSum = 0.0, columnSquares = 0.0; // the column scores over the cells (Pearson's r too)
    std::vector<double> withinColumnSums, withinColumnSquares; // eta: the row scores in each column
    double withinRows = 0.0;
    double sumXY = 0.0; // Pearson's r
    double chiSquare = 0.0;
};

// The largest and the smallest count of the cells and their sum, four at a time side by side.
struct CellRange {
    int largest = 0;
    int smallest = 0;
    double sum = 0.0; // exact up to 2^53, at least 2^53 past it
};

CellRange rangeOf(std::span<const int> cells)
{
    // Whole numbers in doubles, four side by side: their extremes are exact, and so is their sum
    // while it stays within 2^53.
    const Lanes zero = {0.0, 0.0};
    Lanes low0 = zero, low1 = zero, high0 = zero, high1 = zero, sum0 = zero, sum1 = zero;
    std::size_t k = 0;
    for (; k + 4 <= cells.size(); k += 4) {
        const Lanes a = countsAt(cells.data() + k), b = countsAt(cells.data() + k + 2);
        low0 = a < low0 ? a : low0;
        low1 = b < low1 ? b : low1;
        high0 = a > high0 ? a : high0;
        high1 = b > high1 ? b : high1;
        sum0 += a;
        sum1 += b;
    }
    double low = std::min(std::min(low0[0], low0[1]), std::min(low1[0], low1[1]));
    double high = std::max(std::max(high0[0], high0[1]), std::max(high1[0], high1[1]));
    double sum = (sum0[0] + sum0[1]) + (sum1[0] + sum1[1]);
    for (; k < cells.size(); ++k) {
        low = std::min(low, static_cast<double>(cells[k]));
        high = std::max(high, static_cast<double>(cells[k]));
        sum += cells[k];
    }
    return {static_cast<int>(high), static_cast<int>(low), sum};
}

// A row's terms of every sum, formed column by column before they are added.
struct RowTerms {
    explicit RowTerms(std::size_t columns)
        : chi(columns), entropy(columns), concordant(columns), discordant(columns), left(columns), right(columns),
          nx(columns), nxx(columns), ny(columns), nyy(columns), nxy(columns), leftCounts(columns)
    {
    }
    std::vector<double> chi, entropy, concordant, discordant, left, right, nx, nxx, ny, nyy, nxy;
    std::vector<long long> leftCounts;
};

// Four counts that the processor compares as one.
using CountLanes = int __attribute__((vector_size(16)));

CountLanes countLanesAt(const int* v)
{
    CountLanes l;
    std::memcpy(&l, v, sizeof l);
    return l;
}

// The sums that run over every cell of the table, row after row.
struct CellSums {
    double hCells = 0.0, concordant = 0.0, discordant = 0.0, chiSquare = 0.0;
    double rowSum = 0.0, rowSquares = 0.0, columnSum = 0.0, columnSquares = 0.0, sumXY = 0.0;
    double rowScoreSum = 0.0, rowScoreSquares = 0.0; // the column scores within the row last added
};

// Adds a row's terms to the sums, the discordant pairs' from the right, and sets the sum and the
// sum of squares of the column scores within the row. A function of its own, so that every sum
// stays in a register while the row's terms are added.
[[gnu::noinline]] void addRowTerms(const RowTerms& r, std::size_t columns, CellSums& sums)
{
    double hCells = sums.hCells, concordant = sums.concordant, discordant = sums.discordant;
    double chiSquare = sums.chiSquare, rowSum = sums.rowSum, rowSquares = sums.rowSquares;
    double columnSum = sums.columnSum, columnSquares = sums.columnSquares, sumXY = sums.sumXY;
    double rowScoreSum = 0.0, rowScoreSquares = 0.0;
    for (std::size_t k = 0; k < columns; ++k) {
        hCells -= r.entropy[k];
        concordant += r.concordant[k];
        discordant += r.discordant[columns - 1 - k];
        chiSquare += r.chi[k];
        rowSum += r.nx[k];
        rowSquares += r.nxx[k];
        columnSum += r.ny[k];
        columnSquares += r.nyy[k];
        rowScoreSum += r.ny[k];
        rowScoreSquares += r.nyy[k];
        sumXY += r.nxy[k];
    }
    sums = CellSums{hCells,    concordant,    discordant, chiSquare,   rowSum,         rowSquares,
                    columnSum, columnSquares, sumXY,      rowScoreSum, rowScoreSquares};
}

// The entropy's and the chi-square's terms of a row added to their sums, and the row scores'
// squares' too when `squares`; as addRowTerms. The entropy's terms are the row's in `r`, or
// with `terms` those of the row's counts in it, which then holds every count of the table (0
// for a count of 0 or less).
template <bool kLookUp, bool kSquares>
void addEntropyAndChiSquare(const int* row, const double* terms, const RowTerms& r, std::size_t columns, CellSums& sums)
{
    double hCells = sums.hCells, chiSquare = sums.chiSquare, rowSquares = sums.rowSquares;
    for (std::size_t k = 0; k < columns; ++k) {
        if constexpr (kLookUp)
            hCells -= terms[row[k] > 0 ? row[k] : 0];
        else
            hCells -= r.entropy[k];
        chiSquare += r.chi[k];
        if constexpr (kSquares)
            rowSquares += r.nxx[k];
    }
    sums.hCells = hCells;
    sums.chiSquare = chiSquare;
    sums.rowSquares = rowSquares;
}

[[gnu::noinline]] void addRowEntropyAndChiSquare(const int* row, const double* terms, const RowTerms& r,
                                                 std::size_t columns, bool squares, CellSums& sums)
{
    if (terms)
        squares ? addEntropyAndChiSquare<true, true>(row, terms, r, columns, sums)
                : addEntropyAndChiSquare<true, false>(row, terms, r, columns, sums);
    else
        squares ? addEntropyAndChiSquare<false, true>(row, terms, r, columns, sums)
                : addEntropyAndChiSquare<false, false>(row, terms, r, columns, sums);
}

// 2^53 and half of it: every whole number of magnitude up to 2^53 is a double, and a bound
// worked out in doubles that comes to 2^52 at most stays under 2^53 whatever its rounding.
constexpr double kWholeLimit = 9007199254740992.0;
constexpr double kBoundLimit = kWholeLimit / 2.0;

// The largest magnitude of the scores, or -1 when one is not a whole number.
double largestWholeScore(std::span<const double> scores)
{
    double largest = 0.0;
    for (const double s : scores) {
        if (!(std::fabs(s) <= kWholeLimit) || s != std::trunc(s))
            return -1.0;
        largest = std::max(largest, std::fabs(s));
    }
    return largest;
}

TableSums tableSums(const CountTable& t, std::span<const double> x, std::span<const double> y, EntropyTerms& entropy)
{
    const auto columns = static_cast<std::size_t>(t.columns);
    const CellRange range = rangeOf(t.cells);
    // The terms of the counts the cells hold, looked up by count; 0 for a count left out, which
    // subtracts nothing (h - 0 is h).
    std::vector<double> terms(static_cast<std::size_t>(std::min(range.largest, EntropyTerms::kRemembered - 1)) + 1,
                              0.0);
    for (std::size_t k = 1; k < terms.size(); ++k)
        terms[k] = entropy(static_cast<int>(k));
    const auto termOf = [&](int k) { return k < static_cast<int>(terms.size()) ? terms[k > 0 ? k : 0] : entropy(k); };
    const bool lookUp = range.largest < static_cast<int>(terms.size()); // every count's term in the table

    // Whole scores, counts of 0 or more and sums within 2^53 make every sum of the pairs and of
    // the scores' products a whole number that each of its partial sums holds exactly, so that
    // it comes out the same in any order: those are added two at a time and, for the scores,
    // row by row from the row's own sums. The sum of the row scores' squares is exact while it
    // stays within 2^53; from the row that would take it past, its terms are added one by one.
    const double largestX = largestWholeScore(x);
    const double largestY = largestWholeScore(y);
    const double cellSum = range.sum;
    const bool exact = range.smallest >= 0 && largestX >= 0.0 && largestY >= 0.0 && cellSum * cellSum <= kBoundLimit &&
                       largestX * cellSum <= kBoundLimit && largestY * largestY * cellSum <= kBoundLimit &&
                       largestX * largestY * cellSum <= kBoundLimit;

    std::vector<double> withinColumnSums(columns, 0.0), withinColumnSquares(columns, 0.0);
    std::vector<int> columnBest(columns, 0);
    // The column sums of the rows above. The cells add up to N, an int, so that every sum of
    // counts here is a whole number that a double holds exactly, whatever the order of its terms.
    std::vector<long long> above(columns, 0);
    const std::vector<double> shares = columnShares(t);
    // A row's terms are formed first, each alone and two at a time where they can be; then the
    // sums add them in the order above.
    RowTerms r(columns);
    CellSums cells;
    double sumRowMax = 0.0, withinRows = 0.0;
    long long concordantPairs = 0, discordantPairs = 0;
    // The column sums of the rows above again, for a table of whole sums within 2^53 (under 2^27).
    std::vector<int> aboveCounts(exact ? columns : 0, 0);
    std::vector<double> aboveValues(exact ? columns : 0, 0.0);
    bool squaresOneByOne = !exact;
    for (int i = 0; i < t.rows; ++i) {
        const int* row = t.cells.data() + static_cast<std::size_t>(i) * columns;
        chiSquareTerms(t, shares, i, r.chi);
        // The rows above in the columns to the left of each cell, and to its right.
        long long concordant = 0, aboveTotal = 0;
        if (exact) {
            // Whole numbers of pairs within 2^53. A cell's pairs to its right are those of the
            // rows above in every other column, less those to its left.
            long long left = 0;
            for (std::size_t j = 0; j < columns; ++j) {
                concordant += row[j] * left;
                left += aboveCounts[j];
            }
            aboveTotal = left;
            std::size_t j = 0;
            for (; j + 4 <= columns; j += 4) {
                const CountLanes sums = countLanesAt(aboveCounts.data() + j) + countLanesAt(row + j);
                std::memcpy(aboveCounts.data() + j, &sums, sizeof sums);
            }
            for (; j < columns; ++j)
                aboveCounts[j] += row[j];
            if (!lookUp)
                for (std::size_t j = 0; j < columns; ++j)
                    r.entropy[j] = termOf(row[j]);
        } else {
            long long left = 0;
            for (std::size_t j = 0; j < columns; ++j) {
                r.leftCounts[j] = left;
                left += above[j];
            }
            for (std::size_t j = 0; j < columns; ++j) {
                r.left[j] = static_cast<double>(r.leftCounts[j]);
                r.right[j] = static_cast<double>(left - r.leftCounts[j] - above[j]);
                above[j] += row[j];
            }
            for (std::size_t j = 0; j < columns; ++j)
                r.entropy[j] = termOf(row[j]);
        }
        // The row's largest count and each column's so far.
        CountLanes bestLanes = {0, 0, 0, 0};
        std::size_t j = 0;
        for (; j + 4 <= columns; j += 4) {
            const CountLanes counts = countLanesAt(row + j);
            const CountLanes columnLanes = countLanesAt(columnBest.data() + j);
            bestLanes = counts > bestLanes ? counts : bestLanes;
            const CountLanes larger = counts > columnLanes ? counts : columnLanes;
            std::memcpy(columnBest.data() + j, &larger, sizeof larger);
        }
        int best = std::max(std::max(bestLanes[0], bestLanes[1]), std::max(bestLanes[2], bestLanes[3]));
        for (; j < columns; ++j) {
            best = std::max(best, row[j]);
            columnBest[j] = std::max(columnBest[j], row[j]);
        }
        sumRowMax += best;
        const double score = x[static_cast<std::size_t>(i)];
        const Lanes scores = {score, score};
        if (!exact) {
            for (j = 0; j + 2 <= columns; j += 2) {
                const Lanes n = countsAt(row + j);
                storeLanes(r.concordant.data() + j, n * lanesAt(r.left.data() + j));
                storeLanes(r.discordant.data() + j, n * lanesAt(r.right.data() + j));
                const Lanes nx = n * scores;
                const Lanes nxx = nx * scores;
                storeLanes(r.nx.data() + j, nx);
                storeLanes(r.nxx.data() + j, nxx);
                storeLanes(withinColumnSums.data() + j, lanesAt(withinColumnSums.data() + j) + nx);
                storeLanes(withinColumnSquares.data() + j, lanesAt(withinColumnSquares.data() + j) + nxx);
                const Lanes yj = lanesAt(y.data() + j);
                const Lanes ny = n * yj;
                storeLanes(r.ny.data() + j, ny);
                storeLanes(r.nyy.data() + j, ny * yj);
                storeLanes(r.nxy.data() + j, nx * yj);
            }
            for (; j < columns; ++j) {
                const double n = row[j];
                r.concordant[j] = n * r.left[j];
                r.discordant[j] = n * r.right[j];
                const double nx = n * score;
                r.nx[j] = nx;
                r.nxx[j] = nx * score;
                withinColumnSums[j] += nx;
                withinColumnSquares[j] += nx * score;
                const double yj = y[j];
                const double ny = n * yj;
                r.ny[j] = ny;
                r.nyy[j] = ny * yj;
                r.nxy[j] = nx * yj;
            }
            addRowTerms(r, columns, cells);
            withinRows += cells.rowScoreSquares - cells.rowScoreSum * cells.rowScoreSum / rowCount(t, i);
            continue;
        }
        // The row's own sums of the counts and of the column scores, and its pairs.
        Lanes countLanes = {0.0, 0.0}, scoreLanes = {0.0, 0.0}, squareLanes = {0.0, 0.0};
        Lanes aboveLanes = {0.0, 0.0}; // the cells times the column sums of the rows above
        for (j = 0; j + 2 <= columns; j += 2) {
            const Lanes n = countsAt(row + j);
            const Lanes columnAbove = lanesAt(aboveValues.data() + j);
            aboveLanes += n * columnAbove;
            storeLanes(aboveValues.data() + j, columnAbove + n);
            const Lanes nx = n * scores;
            const Lanes nxx = nx * scores;
            storeLanes(r.nxx.data() + j, nxx);
            storeLanes(withinColumnSums.data() + j, lanesAt(withinColumnSums.data() + j) + nx);
            storeLanes(withinColumnSquares.data() + j, lanesAt(withinColumnSquares.data() + j) + nxx);
            const Lanes yj = lanesAt(y.data() + j);
            const Lanes ny = n * yj;
            countLanes += n;
            scoreLanes += ny;
            squareLanes += ny * yj;
        }
        double rowCounts = countLanes[0] + countLanes[1];
        double rowAbove = aboveLanes[0] + aboveLanes[1];
        double rowScoreSum = scoreLanes[0] + scoreLanes[1];
        double rowScoreSquares = squareLanes[0] + squareLanes[1];
        for (; j < columns; ++j) {
            const double n = row[j];
            const double nx = n * score;
            r.nxx[j] = nx * score;
            withinColumnSums[j] += nx;
            withinColumnSquares[j] += nx * score;
            const double yj = y[j];
            const double ny = n * yj;
            rowCounts += n;
            rowAbove += n * aboveValues[j];
            aboveValues[j] += n;
            rowScoreSum += ny;
            rowScoreSquares += ny * yj;
        }
        concordantPairs += concordant;
        discordantPairs +=
            static_cast<long long>(rowCounts) * aboveTotal - static_cast<long long>(rowAbove) - concordant;
        // The row scores' squares: the row's whole sum while the total stays within 2^53.
        const double squares = score * score * rowCounts;
        if (!squaresOneByOne && cells.rowSquares + squares > kBoundLimit)
            squaresOneByOne = true;
        if (!squaresOneByOne)
            cells.rowSquares += squares;
        addRowEntropyAndChiSquare(row, lookUp ? terms.data() : nullptr, r, columns, squaresOneByOne, cells);
        cells.rowSum += score * rowCounts;
        cells.columnSum += rowScoreSum;
        cells.columnSquares += rowScoreSquares;
        cells.sumXY += score * rowScoreSum;
        withinRows += rowScoreSquares - rowScoreSum * rowScoreSum / rowCount(t, i);
    }
    if (exact) {
        cells.concordant = static_cast<double>(concordantPairs);
        cells.discordant = static_cast<double>(discordantPairs);
    }
    TableSums s;
    for (const int b : columnBest)
        s.sumColumnMax += b;
    s.sumRowMax = sumRowMax;
    s.hCells = cells.hCells;
    s.concordant = cells.concordant;
    s.discordant = cells.discordant;
    s.rowSum = cells.rowSum;
    s.rowSquares = cells.rowSquares;
    s.columnSum = cells.columnSum;
    s.columnSquares = cells.columnSquares;
    s.withinColumnSums = std::move(withinColumnSums);
    s.withinColumnSquares = std::move(withinColumnSquares);
    s.withinRows = withinRows;
    s.sumXY = cells.sumXY;
    s.chiSquare = cells.chiSquare;
    return s;
}

} // namespace

AssociationStatistics ComputeAssociationStatistics(const CountTable& t, std::span<const double> rowScores,
                                                   std::span<const double> columnScores)
{
    EntropyTerms entropy(t.total);
    const double hRows = entropy.entropy(t.rowCounts);
    const double hColumns = entropy.entropy(t.columnCounts);
    const TableSums sums = tableSums(t, rowScores, columnScores, entropy);
    AssociationStatistics s;
    s.lambda = lambdaOf(t, sums.sumRowMax, sums.sumColumnMax);
    s.uncertainty = uncertaintyOf(hRows, hColumns, sums.hCells);
    const SomersResult somers = somersOf(t, sums.concordant, sums.discordant);
    s.somers = somers.d;
    const double rowScoreSquares = sums.rowSquares - sums.rowSum * sums.rowSum / t.total;
    const double columnScoreSquares = sums.columnSquares - sums.columnSum * sums.columnSum / t.total;
    s.eta = etaOf(t, sums.withinColumnSums, sums.withinColumnSquares, sums.withinRows, rowScoreSquares,
                  columnScoreSquares);
    const double n = t.total;
    const double chiSquare = sums.chiSquare;
    s.contingency = std::sqrt(chiSquare / (chiSquare + n));
    const int m = std::min(t.rows, t.columns);
    s.cramersV = std::sqrt(chiSquare / ((m - 1.0) * n));
    const double difference = somers.concordant - somers.discordant;
    s.gamma = ratio(difference, somers.concordant + somers.discordant);
    s.pearson = pearsonOf(t, sums.rowSum, sums.columnSum, sums.sumXY, rowScoreSquares, columnScoreSquares);
    s.tauB = KendallTauB(t, somers.concordant, somers.discordant);
    s.tauC = 2.0 * m * difference / (n * n * (m - 1.0));
    return s;
}

} // namespace orvan
