/*
 * Turns a grouping column into level numbers, fits one line per level as a single least-squares
 * model, and draws tests and forecasts from that one fit. CodeLinesLevels makes row levels in the
 * form LinesInput takes, and FitRegressionLines centres the data, sweeps the cross products column
 * by column and then undoes the centring. LinesDesignValue fixes the column order (constant, X,
 * intercept differences, slope differences) that the fit, LinesConditionalSums and ForecastLine
 * all rely on. The level count and the two equality options given to the last two must therefore
 * be those the fit was made with.
 */
#include "modules/regression/lines_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "kit/cross_product_sweep.h"
#include "kit/least_squares.h"
#include "kit/number_text.h"
#include "kit/distributions/distributions.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/regression/pivot_sweep.h"
#include "records/missing_value.h"

namespace briskel {
namespace {

namespace mf = modframework;
using records::kMissing;

// A row past the end of a column counts as missing, so columns of different lengths can be asked
// for the same row without a size check at the caller.
bool present(const std::vector<double>& values, std::size_t row)
{
    return row < values.size() && values[row] != kMissing;
}

// A whole code is written out in full at any size an integer part of a double keeps exactly;
// other codes in the number form.
std::string numberLabel(double v)
{
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return orvan::WholeNumberText(v);
    return mf::TrimBlanks(mf::FormatNumber(v, 16));
}

} // namespace

LinesLevels CodeLinesLevels(const std::vector<double>& y, const std::vector<double>& x, const std::vector<double>& numbers,
                            const std::vector<std::string>& texts, const std::vector<double>& use)
{
    // Sized by the longer of Y and X; the extra rows of the longer column have no partner and keep
    // level -1.
    const std::size_t rows = std::max(y.size(), x.size());
    const bool text = numbers.empty();
    const auto hasCode = [&](std::size_t r) {
        if (text)
            return r < texts.size() && texts[r].find_first_not_of(' ') != std::string::npos;
        return present(numbers, r);
    };
    // An empty or short use column makes the rows it does not cover estimation rows.
    const auto used = [&](std::size_t r) { return r >= use.size() || use[r] != 0.0; };
    LinesLevels out;
    out.level.assign(rows, -1);
    // The codes of the estimation rows, sorted; each its level.
    std::map<std::string, int> textLevels;
    std::map<double, int> numberLevels;
    std::vector<std::size_t> coded;
    for (std::size_t r = 0; r < rows; ++r)
        if (present(y, r) && present(x, r) && hasCode(r)) {
            if (used(r)) {
                coded.push_back(r);
                if (text)
                    textLevels.emplace(texts[r], 0);
                else
                    numberLevels.emplace(numbers[r], 0);
            }
        }
    // Levels can only be numbered once all codes are collected, since the maps hold them in
    // ascending order: codes met as 30, 10, 20 become levels 2, 0, 1. Level 0 is the base the
    // differences are measured from. At most one of the two maps has entries, so k runs on from 0
    // for whichever is filled.
    int k = 0;
    for (auto& [code, level] : textLevels) {
        level = k++;
        out.labels.push_back(code);
    }
    for (auto& [code, level] : numberLevels) {
        level = k++;
        out.labels.push_back(numberLabel(code));
    }
    out.codedRows = static_cast<int>(coded.size());
    // Every row with Y, X and a code the estimation rows know takes its level.
    for (std::size_t r = 0; r < rows; ++r) {
        if (!present(y, r) || !present(x, r) || !hasCode(r))
            continue;
        if (text) {
            // A lookup with find, not operator[], which would insert a validation row's unknown
            // code as a new level 0.
            const auto found = textLevels.find(texts[r]);
            if (found != textLevels.end())
                out.level[r] = found->second;
        } else {
            const auto found = numberLevels.find(numbers[r]);
            if (found != numberLevels.end())
                out.level[r] = found->second;
        }
    }
    return out;
}

bool SweepLinesPivot(std::vector<double>& a, std::size_t m, std::size_t k, const std::vector<double>& reference)
{
    // The constant's row is not in the centred matrix, so every pivot is measured.
    return SweepCheckedPivot(a, static_cast<int>(m), static_cast<int>(k), reference, -1);
}

int LinesParameterCount(int levels, bool equalIntercepts, bool equalSlopes)
{
    // The first level needs no differences of its own, so each group has levels - 1 columns: 3
    // levels with nothing shared give 2 + 2 + 2 = 6 parameters, and 4 when either group is left
    // out.
    return 2 + (equalIntercepts ? 0 : levels - 1) + (equalSlopes ? 0 : levels - 1);
}

// Levels count from 0, and level 0 has zeros in all difference columns. With 3 levels and nothing
// shared, columns 2 and 3 are the indicators of levels 1 and 2, and columns 4 and 5 hold X for
// those levels. A row of level 2 at X = 7 thus reads 1, 7, 0, 1, 0, 7. With equal intercepts the
// slope columns move down to 2 and 3.
double LinesDesignValue(int column, double x, int level, int levels, bool equalIntercepts, bool equalSlopes)
{
    if (column == 0)
        return 1.0;
    if (column == 1)
        return x;
    if (!equalIntercepts && column <= levels)
        return level == column - 1 ? 1.0 : 0.0;
    if (!equalSlopes)
        return column == level + 1 + (levels - 1) * (equalIntercepts ? 0 : 1) && level > 0 ? x : 0.0;
    return 0.0;
}

LinesFit FitRegressionLines(const LinesInput& in)
{
    LinesFit fit;
    const int k = in.levels;
    if (k > kLinesMaxLevels) {
        fit.error = kLinesTooManyLevels;
        return fit;
    }
    const int p = LinesParameterCount(k, in.equalIntercepts, in.equalSlopes);
    fit.parameters = p;
    const std::size_t rows = in.y.size();
    const auto up = static_cast<std::size_t>(p);
    fit.fitted.assign(rows, kMissing);
    fit.leverage.assign(rows, kMissing);
    const auto levelOf = [&](std::size_t r) { return r < in.level.size() ? in.level[r] : -1; };
    const auto estimation = [&](std::size_t r) { return r >= in.use.size() || in.use[r] != 0.0; };
    const auto excluded = [&](std::size_t r) { return r < in.excluded.size() && in.excluded[r] != 0; };
    // The one test of which rows enter the means, the cross products and the error sum; the passes
    // must agree on it, or the centring would not match the rows summed.
    const auto usable = [&](std::size_t r) {
        return present(in.y, r) && present(in.x, r) && levelOf(r) >= 0 && !excluded(r) && estimation(r);
    };
    const auto design = [&](std::size_t r, std::vector<double>& u) {
        for (int j = 0; j < p; ++j)
            u[static_cast<std::size_t>(j)] =
                LinesDesignValue(j, in.x[r], levelOf(r), k, in.equalIntercepts, in.equalSlopes);
    };

    // Means of the columns and of Y over the rows in the fit.
    std::vector<double> mean(up + 1, 0.0), u(up);
    double n = 0;
    // The largest magnitude of each design column: a coefficient is round-off of Y's values over
    // its column's size.
    std::vector<double> sizes(up, 0.0);
    for (std::size_t r = 0; r < rows; ++r) {
        if (!usable(r))
            continue;
        design(r, u);
        for (std::size_t j = 0; j < up; ++j) {
            mean[j] += u[j];
            sizes[j] = std::max(sizes[j], std::fabs(u[j]));
        }
        mean[up] += in.y[r];
        n += 1;
    }
    // As many rows as parameters is still accepted: the fit then has zero error degrees of
    // freedom, and standard errors and mean square stay missing.
    if (n < p) {
        fit.error = kLinesTooFewRows;
        return fit;
    }
    for (double& m : mean)
        m /= n;
    const double largestY = orvan::LargestMagnitude(in.y, usable);
    // Centred cross products of the columns after the constant, and Y.
    const std::size_t m = up; // columns 1..p-1, then Y at index p-1
    // Centring takes the constant out of the matrix, so design column j sits at index j - 1 here
    // and Y takes the last row and column. It also keeps large means from swamping the variation
    // in the products.
    std::vector<double> a(m * m, 0.0);
    const auto A = [&](std::size_t i, std::size_t j) -> double& { return a[i * m + j]; };
    {
        // The centred rows in blocks, each block's products added to the sums row after row (a
        // product times 1 is the product).
        constexpr std::size_t kBlockRows = 64;
        std::vector<double> block(kBlockRows * m), ones(kBlockRows, 1.0);
        std::size_t filled = 0;
        for (std::size_t r = 0; r < rows; ++r) {
            if (!usable(r))
                continue;
            design(r, u);
            double* v = block.data() + filled * m;
            for (std::size_t j = 1; j < up; ++j)
                v[j - 1] = u[j] - mean[j];
            v[m - 1] = in.y[r] - mean[up];
            if (++filled == kBlockRows) {
                orvan::AddRowProducts(a.data(), static_cast<int>(m), block.data(), block.data(), ones.data(), filled);
                filled = 0;
            }
        }
        // The last block is usually partly filled; passing the count keeps rows left over from an
        // earlier block from being added twice.
        orvan::AddRowProducts(a.data(), static_cast<int>(m), block.data(), block.data(), ones.data(), filled);
    }
    // The upper triangle is the one kept; the lower is copied from it so that the sweep starts
    // from a full symmetric matrix.
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < i; ++j)
            A(i, j) = A(j, i);
    // A zero on the diagonal is a column, or Y, that does not vary over the rows in the fit. That
    // covers a later level whose rows are all excluded: it was still counted as a level, but its
    // indicator is zero throughout.
    for (std::size_t i = 0; i < m; ++i)
        if (A(i, i) == 0.0) {
            fit.error = kLinesAllEqual;
            return fit;
        }
    // Copied before the first sweep because sweeping overwrites the diagonal, while the dependence
    // check needs the original sums of squares as its scale.
    const std::vector<double> reference = [&] {
        std::vector<double> d(m);
        for (std::size_t i = 0; i < m; ++i)
            d[i] = A(i, i);
        return d;
    }();
    fit.sst = A(m - 1, m - 1);
    fit.sequentialSS.assign(up, 0.0);
    double before = fit.sst;
    // Sweeping a column lowers Y's corner by the sum of squares that column adds to those before
    // it. The pivots must run in design order, as LinesConditionalSums adds these drops up by
    // column position. A refused pivot is reported as a design column, hence piv + 1.
    for (std::size_t piv = 0; piv + 1 < m; ++piv) {
        if (!SweepLinesPivot(a, m, piv, reference)) {
            fit.error = kLinesDependent;
            fit.dependentColumn = static_cast<int>(piv) + 1;
            return fit;
        }
        fit.sequentialSS[piv + 1] = before - A(m - 1, m - 1);
        before = A(m - 1, m - 1);
    }

    // The coefficients and (X'X)^-1 of the uncentred columns.
    fit.coefficients.assign(up, 0.0);
    fit.inverse.assign(up * up, 0.0);
    const auto C = [&](std::size_t i, std::size_t j) -> double& { return fit.inverse[i * up + j]; };
    // The constant follows from the means: the mean of Y less each coefficient times its column's
    // mean. The swept block is already the inverse for the columns after the constant.
    double b0 = mean[up];
    for (std::size_t j = 1; j < up; ++j) {
        fit.coefficients[j] = A(j - 1, m - 1);
        b0 -= fit.coefficients[j] * mean[j];
        for (std::size_t l = 1; l < up; ++l)
            C(j, l) = A(j - 1, l - 1);
    }
    fit.coefficients[0] = b0;
    // The constant's row and column of the inverse are rebuilt from the centred inverse S and the
    // column means m: the corner is 1/n + m'Sm and the rest is -Sm. Leverages and forecasts need
    // this full uncentred form.
    double c00 = 1.0 / n;
    for (std::size_t j = 1; j < up; ++j) {
        double c0j = 0.0;
        for (std::size_t l = 1; l < up; ++l) {
            c00 += mean[j] * C(j, l) * mean[l];
            c0j -= C(j, l) * mean[l];
        }
        C(0, j) = C(j, 0) = c0j;
    }
    C(0, 0) = c00;
    // Done only after the constant is computed, so that it is built from the coefficients as
    // swept.
    for (std::size_t j = 0; j < up; ++j)
        fit.coefficients[j] = orvan::CoefficientCleared(fit.coefficients[j], largestY, sizes[j]);
    // The residual sum of squares from the residuals themselves: the swept corner is the
    // difference of two large sums, which leaves a near-exact fit's sum without a correct digit.
    {
        orvan::ResidualSquares squares;
        for (std::size_t r = 0; r < rows; ++r) {
            if (!usable(r))
                continue;
            design(r, u);
            double f = 0.0, terms = 0.0;
            for (std::size_t j = 0; j < up; ++j) {
                f += u[j] * fit.coefficients[j];
                terms = std::max(terms, std::fabs(u[j] * fit.coefficients[j]));
            }
            squares.add(in.y[r], f, terms);
        }
        fit.sse = squares.cleared(fit.sst);
    }
    fit.n = n;
    fit.modelDf = p - 1;
    fit.errorDf = n - p;
    fit.totalDf = n - 1;
    fit.standardErrors.assign(up, kMissing);
    if (n > p)
        for (std::size_t j = 0; j < up; ++j) {
            // A rounding-negative variance leaves the error undefined.
            const double variance = C(j, j) / (n - p) * fit.sse;
            fit.standardErrors[j] = variance >= 0 ? std::sqrt(variance) : kMissing;
        }

    // Fitted values, leverages and the residual statistics of the estimation and validation rows.
    struct Sums {
        double count = 0, e = 0, absolute = 0, squares = 0, relative = 0, relativeSigned = 0;
        bool positive = true;
    } sums[2];
    // Differences run between successive estimation rows that have a residual; rows skipped in
    // between are bridged. Residuals 1, -1, 1 give (4 + 4) / 3, about 2.67.
    double dwSquares = 0, dwDifferences = 0, previous = 0;
    bool first = true;
    // A zero design value adds only zeros to a leverage that starts at +0, so its terms are left
    // out (a row has values in at most four columns: the constant, X and its level's two); not
    // where the inverse or the row holds a value that is not finite, whose product with zero is
    // not zero.
    const bool finiteInverse =
        std::all_of(fit.inverse.begin(), fit.inverse.end(), [](double value) { return std::isfinite(value); });
    std::vector<std::size_t> nonzero;
    nonzero.reserve(up);
    // Only X and a level are needed for a fitted value and leverage, so excluded rows, validation
    // rows and rows without Y get them too. Rows without Y and excluded rows then leave before the
    // residual statistics.
    for (std::size_t r = 0; r < rows; ++r) {
        if (!present(in.x, r) || levelOf(r) < 0)
            continue;
        design(r, u);
        double f = 0.0, h = 0.0;
        nonzero.clear();
        const bool skipZeros = finiteInverse && std::isfinite(in.x[r]);
        for (std::size_t j = 0; j < up; ++j) {
            f += u[j] * fit.coefficients[j];
            if (!skipZeros || u[j] != 0.0)
                nonzero.push_back(j);
        }
        for (std::size_t j : nonzero)
            for (std::size_t l : nonzero)
                h += u[j] * C(j, l) * u[l];
        fit.fitted[r] = f;
        fit.leverage[r] = orvan::RoundedLeverage(h);
        if (!present(in.y, r) || excluded(r))
            continue;
        // An exact fit's residuals are 0 whatever their round-off; a validation row's are its own.
        const double e = fit.sse == 0.0 && estimation(r) ? 0.0 : orvan::ResidualCleared(in.y[r], f);
        Sums& s = sums[estimation(r) ? 0 : 1];
        s.count += 1;
        s.e += e;
        s.absolute += std::fabs(e);
        s.squares += e * e;
        // Percentage errors divide by Y, so one zero or negative Y in a set drops both percentage
        // statistics for that whole set; the other set is not affected.
        if (in.y[r] <= 0)
            s.positive = false;
        if (s.positive) {
            s.relative += std::fabs(e / in.y[r]);
            s.relativeSigned += e / in.y[r];
        }
        if (estimation(r)) {
            dwSquares += e * e;
            if (!first)
                dwDifferences += (e - previous) * (e - previous);
            previous = e;
            first = false;
        }
    }
    fit.durbinWatson = dwSquares > 0 ? dwDifferences / dwSquares : kMissing;
    fit.meanAbsolute = sums[0].absolute / n;
    fit.residualTable.fill(kMissing);
    fit.residualTable[0] = sums[0].count;
    fit.residualTable[6] = sums[1].count;
    // The estimation mean square divides by n - p, since the parameters were fitted to those rows.
    // Validation rows had no part in the fit, so theirs divides by their plain count.
    if (n > p)
        fit.residualTable[1] = fit.sse / (n - p);
    if (sums[1].count > 0)
        fit.residualTable[7] = sums[1].squares / sums[1].count;
    for (int set = 0; set < 2; ++set) {
        const Sums& s = sums[set];
        if (s.count <= 0)
            continue;
        // Each set has six slots, so validation starts at 6 and its mean absolute error is slot 8.
        // A set without rows keeps its entries missing apart from its count of 0.
        double* t = fit.residualTable.data() + 6 * set;
        t[2] = s.absolute / s.count;
        t[3] = s.positive ? 100.0 * s.relative / s.count : kMissing;
        t[4] = s.e / s.count;
        t[5] = s.positive ? 100.0 * s.relativeSigned / s.count : kMissing;
    }
    return fit;
}

LinesConditionalTests LinesConditionalSums(const LinesFit& fit, int levels, bool equalIntercepts, bool equalSlopes)
{
    LinesConditionalTests tests;
    if (fit.parameters < 2 || fit.sequentialSS.size() < static_cast<std::size_t>(fit.parameters))
        return tests;
    const double mse = fit.errorDf > 0 ? fit.sse / fit.errorDf : kMissing;
    // Adds up the sequential sums of a run of neighbouring columns. An exact fit has a mean square
    // of 0, which leaves F and P missing instead of dividing by it.
    const auto source = [&](int first, int count) {
        LinesSource s;
        s.ss = 0.0;
        for (int j = first; j < first + count; ++j)
            s.ss += fit.sequentialSS[static_cast<std::size_t>(j)];
        s.df = count;
        s.ms = s.ss / count;
        if (mse != kMissing && mse > 0) {
            s.f = s.ms / mse;
            s.p = orvan::kit::fDistribution(s.f, s.df, fit.errorDf, orvan::kit::Tail::Upper);
        }
        return s;
    };
    tests.x = source(1, 1);
    if (levels >= 2 && !equalIntercepts)
        tests.intercepts = source(2, levels - 1);
    // The slope columns follow the intercept columns where those exist: with 3 levels they start
    // at column 4, or at 2 with equal intercepts.
    if (levels >= 2 && !equalSlopes)
        tests.slopes = source(2 + (equalIntercepts ? 0 : levels - 1), levels - 1);
    return tests;
}

LinesForecast ForecastLine(const LinesFit& fit, double x, int level, int levels, bool equalIntercepts, bool equalSlopes,
                           double confidence)
{
    LinesForecast out;
    const auto p = static_cast<std::size_t>(fit.parameters);
    // A fit that stopped on an error has no coefficients or inverse, so the result comes back with
    // all its values missing.
    if (p == 0 || fit.coefficients.size() < p || fit.inverse.size() < p * p || x == kMissing)
        return out;
    std::vector<double> u(p);
    for (std::size_t j = 0; j < p; ++j)
        u[j] = LinesDesignValue(static_cast<int>(j), x, level, levels, equalIntercepts, equalSlopes);
    double f = 0.0, h = 0.0;
    for (std::size_t j = 0; j < p; ++j) {
        f += u[j] * fit.coefficients[j];
        for (std::size_t l = 0; l < p; ++l)
            h += u[j] * fit.inverse[j * p + l] * u[l];
    }
    out.fitted = f;
    // The fitted value is already set and is returned alone when there is no error variance to
    // build limits from.
    if (fit.errorDf < 1)
        return out;
    const double mse = fit.sse / fit.errorDf;
    const double c = confidence / 100.0;
    // Two-sided limits leave half of the remainder in each tail: a confidence of 95 asks for the
    // 0.975 quantile.
    const double t = mf::TQuantile(c + (1.0 - c) / 2.0, fit.errorDf);
    // A new observation varies about the line as well, hence 1 + h; the error of the mean uses h
    // alone, so the confidence limits lie inside the prediction limits. The floor at 0 keeps a
    // negative round-off out of the square root.
    out.predictionError = std::sqrt(std::max(mse * (1.0 + h), 0.0));
    const double meanError = std::sqrt(std::max(mse * h, 0.0));
    out.predictionLower = f - t * out.predictionError;
    out.predictionUpper = f + t * out.predictionError;
    out.confidenceLower = f - t * meanError;
    out.confidenceUpper = f + t * meanError;
    return out;
}

} // namespace briskel
