/*
 * Fits a linear model to factor-coded rows and turns the fit into cell means. Terms are listed and
 * levels coded first; FitMultifactor then builds effect-coded columns, shrinks the rows of large
 * cells, factors the design and reuses that factor for the adjusted sums of squares.
 * ComputeLeastSquaresMeans works from the coefficients and the inverse. Both functions rely on one
 * column order: the constant, the covariates, then the columns of the included terms in list
 * order. The means therefore need the same FitInput that produced the FitResult.
 */
#include "analysis/multifactor/multifactor_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "kit/least_squares.h"
#include "kit/number_text.h"

namespace orvan::multifactor {
namespace {

using Real = LeastSquaresReal;

// Maps a term label to factor numbers in the order of its letters, so "AC  " gives 0 and 2.
// Padding blanks fall outside the range and are skipped.
std::vector<int> factorsOf(const std::string& term)
{
    std::vector<int> factors;
    for (char c : term)
        if (c >= 'A' && c < 'A' + kMaxFactors)
            factors.push_back(c - 'A');
    return factors;
}

// The effect-coded value of one column of a factor for a row at `level`: level 0 is -1 on every
// column, level k + 1 is 1 on column k.
Real effectCode(int level, int column)
{
    // With three levels the two columns read (-1, -1), (1, 0) and (0, 1) for levels 0, 1 and 2.
    // Each column adds up to zero over the levels, which is what the least-squares means later
    // depend on.
    if (level == 0)
        return -1.0L;
    return level - 1 == column ? 1.0L : 0.0L;
}

std::string padded(std::string text)
{
    // Only cuts: a text longer than kLabelWidth loses its tail, and a shorter one keeps its own
    // length.
    if (static_cast<int>(text.size()) > kLabelWidth)
        text.resize(kLabelWidth);
    return text;
}

std::string numericLabel(double value)
{
    // Whole values print as integers at any magnitude; others as the program's numbers.
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return WholeNumberText(value);
    // Reached by fractions and by magnitudes from 1e15 up; below that limit a double holds whole
    // numbers exactly.
    return FormatNumber(value, 16);
}

} // namespace

// Grows the terms order by order, appending one later letter to each term of the order before.
// Letters in a label thus ascend and no combination appears twice: three factors at order 2 give
// A, B, C, AB, AC, BC. A maxOrder below 2 still gives the main effects.
std::vector<std::string> ListFactorTerms(int factors, int maxOrder)
{
    std::vector<std::string> terms;
    const int depth = std::min(factors, maxOrder);
    for (int f = 0; f < factors; ++f)
        terms.push_back(std::string(1, static_cast<char>('A' + f)));
    // The window from start to end holds the terms of the previous order, the ones still to be
    // extended.
    std::size_t start = 0, end = terms.size();
    for (int k = 1; k < depth; ++k) {
        for (std::size_t t = start; t < end; ++t) {
            // A copy, not a reference: push_back below may reallocate the vector while this term
            // is still being read.
            const std::string previous = terms[t];
            // Starting at k loses nothing, because the last letter of an ascending term of k
            // letters is at least the k-th, and the next must lie beyond it.
            for (int j = k; j < factors; ++j)
                if (previous.back() < 'A' + j)
                    terms.push_back(previous + static_cast<char>('A' + j));
        }
        start = end;
        end = terms.size();
    }
    // Padding comes last, since the extension above reads back() as a letter and would find a
    // blank instead.
    for (std::string& term : terms)
        term.resize(kTermWidth, ' ');
    return terms;
}

// Factors of 3 and 4 levels give 2 and 3 for the main effects and 2 * 3 = 6 for their interaction.
// A factor with one level gives 0, so its terms contribute no columns to the fit.
std::vector<int> TermDegreesOfFreedom(const std::vector<int>& levels, const std::vector<std::string>& terms)
{
    std::vector<int> df;
    for (const std::string& term : terms) {
        int product = 1;
        for (int f : factorsOf(term))
            product *= levels[static_cast<std::size_t>(f)] - 1;
        df.push_back(product);
    }
    return df;
}

// Sorts the row numbers by value instead of the values themselves, so codes can be written back in
// row order. Values 5, 2, 5 give the labels 2 and 5 and the codes 1, 0, 1. The flags must cover
// every value, and a NaN in a used row would break the ordering the sort requires.
FactorLevels CodeNumericLevels(const std::vector<double>& values, const std::vector<int>& used)
{
    FactorLevels out;
    out.codes.assign(values.size(), -1);
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (used[i])
            rows.push_back(i);
    std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // After sorting, equal values are neighbours, so a change from the previous row is enough
        // to detect a new level. The comparison is on the value and not on its label.
        if (k == 0 || values[rows[k]] != values[rows[k - 1]])
            out.labels.push_back(padded(numericLabel(values[rows[k]])));
        // The cap keeps the code within 16 bits. Labels go on being added past it, while the codes
        // of further levels stay at kMaxLevels.
        out.codes[rows[k]] = static_cast<std::int16_t>(std::min<std::size_t>(out.labels.size() - 1, kMaxLevels));
    }
    return out;
}

// The number of rows comes from the flags, so the text must hold a field of the given width for
// each used row. Sorting and comparing follow the same scheme as for numeric levels.
FactorLevels CodeTextLevels(const std::string& text, int width, const std::vector<int>& used)
{
    FactorLevels out;
    const std::size_t n = used.size();
    out.codes.assign(n, -1);
    auto valueOf = [&](std::size_t row) {
        return text.substr(row * static_cast<std::size_t>(width), static_cast<std::size_t>(width));
    };
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < n; ++i)
        if (used[i])
            rows.push_back(i);
    std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) { return valueOf(a) < valueOf(b); });
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Levels are told apart by the whole field, trailing characters included; blanks and nulls
        // are dropped for the label alone.
        if (k == 0 || valueOf(rows[k]) != valueOf(rows[k - 1])) {
            std::string label = valueOf(rows[k]);
            while (!label.empty() && (label.back() == ' ' || label.back() == '\0'))
                label.pop_back();
            out.labels.push_back(padded(label));
        }
        out.codes[rows[k]] = static_cast<std::int16_t>(std::min<std::size_t>(out.labels.size() - 1, kMaxLevels));
    }
    return out;
}

// Centres the data, packs it cell by cell, factors it, then derives the sums of squares and
// residuals. On failure it returns early with an error id; the mean, the total sum of squares and
// the degrees of freedom are already filled in, but the coefficients and the inverse stay empty.
FitResult FitMultifactor(const FitInput& input)
{
    FitResult fit;
    const std::size_t m = input.response.size();
    const int nC = static_cast<int>(input.covariates.size());
    const int nT = static_cast<int>(input.terms.size());
    fit.df = TermDegreesOfFreedom(input.levels, input.terms);
    fit.sequential.assign(static_cast<std::size_t>(nC + nT), 0.0);
    fit.adjusted.assign(static_cast<std::size_t>(nC + nT), 0.0);

    Real sum = 0;
    for (double y : input.response)
        sum += y;
    Real mean = m ? sum / static_cast<Real>(m) : 0;
    // The second pass adds the average leftover deviation to the mean, removing rounding error
    // that the first sum collected. With no rows both divisions are skipped and the mean is 0.
    Real correction = 0;
    for (double y : input.response)
        correction += y - mean;
    mean += m ? correction / static_cast<Real>(m) : 0;
    fit.mean = static_cast<double>(mean);
    Real total = 0;
    for (double y : input.response)
        total += (y - mean) * (y - mean);
    fit.totalSumOfSquares = static_cast<double>(total);

    // Which source each column belongs to: -1 the constant, then covariates, then terms.
    std::vector<int> source{-1};
    for (int c = 0; c < nC; ++c)
        source.push_back(c);
    // A term left out adds no columns but keeps its source number. One covariate and the included
    // terms A and B with 2 and 1 degrees of freedom give -1, 0, 1, 1, 2, so p is 5.
    for (int t = 0; t < nT; ++t)
        if (input.inModel[static_cast<std::size_t>(t)])
            for (int k = 0; k < fit.df[static_cast<std::size_t>(t)]; ++k)
                source.push_back(nC + t);
    const int p = static_cast<int>(source.size());
    fit.parameters = p;
    // Having as many parameters as rows is still accepted; it leaves zero residual degrees of
    // freedom, which is handled at the end.
    if (static_cast<std::size_t>(p) > m) {
        fit.errorMessageId = 1064;
        return fit;
    }

    // Centred covariates, so that their means do not mix with the constant.
    std::vector<std::vector<Real>> covariates;
    for (int c = 0; c < nC; ++c) {
        const std::vector<double>& x = input.covariates[static_cast<std::size_t>(c)];
        Real s = 0;
        for (double v : x)
            s += v;
        const Real xm = m ? s / static_cast<Real>(m) : 0;
        // Because the covariates are fitted about these means, the constant is the value at the
        // covariate means and not at covariates of zero.
        fit.covariateMeans.push_back(static_cast<double>(xm));
        std::vector<Real>& centred = covariates.emplace_back(m);
        for (std::size_t i = 0; i < m; ++i)
            centred[i] = x[i] - xm;
    }
    // Each term's columns, and each column's index within each of the term's factors, the first
    // factor varying slowest.
    struct FactorColumn {
        std::vector<int> factors, index;
    };
    std::vector<FactorColumn> factorColumns;
    for (int t = 0; t < nT; ++t) {
        if (!input.inModel[static_cast<std::size_t>(t)])
            continue;
        const std::vector<int> factors = factorsOf(input.terms[static_cast<std::size_t>(t)]);
        for (int k = 0; k < fit.df[static_cast<std::size_t>(t)]; ++k) {
            FactorColumn& column = factorColumns.emplace_back(FactorColumn{factors, std::vector<int>(factors.size())});
            int rest = k;
            // Splits k into one digit per factor, the last factor changing fastest. For 3 and 4
            // levels the divisors are 2 and 3, so k = 4 gives 4 % 3 = 1 for the second factor and
            // 1 % 2 = 1 for the first. ComputeLeastSquaresMeans repeats this split and must stay
            // in step with it.
            for (std::size_t f = factors.size(); f-- > 0;) {
                const int d = input.levels[static_cast<std::size_t>(factors[f])] - 1;
                column.index[f] = rest % d;
                rest /= d;
            }
        }
    }
    // The factor columns of a row: products of effect codes of its levels.
    const auto factorValues = [&](std::size_t row) {
        std::vector<Real> values;
        values.reserve(factorColumns.size());
        for (const FactorColumn& column : factorColumns) {
            Real v = 1.0L;
            for (std::size_t f = 0; f < column.factors.size(); ++f)
                v *= effectCode(input.codes[static_cast<std::size_t>(column.factors[f])][row], column.index[f]);
            values.push_back(v);
        }
        return values;
    };

    // Rows with the same levels of every factor (a cell) share their factor columns, so a cell's
    // rows are the cell's constant, covariates and response, times a map that spreads the
    // constant over the factor columns. The cell's rows give way to the triangle of their QR
    // factoring, which has the same cross products: the fit sees the same design, in at most
    // covariates + 2 rows a cell.
    std::vector<std::size_t> byCell(m);
    std::iota(byCell.begin(), byCell.end(), std::size_t{0});
    // Ordering by the first factor, then the next, places the rows of a cell side by side, so one
    // forward scan finds the cells.
    std::stable_sort(byCell.begin(), byCell.end(), [&](std::size_t a, std::size_t b) {
        for (const std::vector<int>& codes : input.codes)
            if (codes[a] != codes[b])
                return codes[a] < codes[b];
        return false;
    });
    // With no factors this is true for any two rows, and the whole data set becomes one cell.
    const auto sameCell = [&](std::size_t a, std::size_t b) {
        return std::all_of(input.codes.begin(), input.codes.end(),
                           [&](const std::vector<int>& codes) { return codes[a] == codes[b]; });
    };
    const std::size_t width = static_cast<std::size_t>(p + 1);
    const std::size_t inner = static_cast<std::size_t>(nC + 2); // constant, covariates, response
    std::vector<Real> packed; // row by row
    // Writes one design row in the order of source, with the response last. The factor values are
    // multiplied by the row's constant entry because that entry is 1 only for untouched rows; in a
    // triangle its size is the square root of n in the first row and 0 further down.
    const auto packRow = [&](const std::vector<Real>& cellRow, const std::vector<Real>& factors) {
        packed.push_back(cellRow[0]);
        for (int c = 0; c < nC; ++c)
            packed.push_back(cellRow[static_cast<std::size_t>(1 + c)]);
        for (const Real f : factors)
            packed.push_back(cellRow[0] * f);
        packed.push_back(cellRow[inner - 1]);
    };
    for (std::size_t first = 0; first < m;) {
        std::size_t end = first + 1;
        while (end < m && sameCell(byCell[first], byCell[end]))
            ++end;
        const std::size_t n = end - first;
        const std::vector<Real> factors = factorValues(byCell[first]);
        // The cell's constant, covariates and response, column by column.
        std::vector<Real> cell(n * inner);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t row = byCell[first + i];
            cell[i] = 1.0L;
            for (int c = 0; c < nC; ++c)
                cell[static_cast<std::size_t>(1 + c) * n + i] = covariates[static_cast<std::size_t>(c)][row];
            // Centred, so that a response with many leading digits in common keeps its variation.
            cell[(inner - 1) * n + i] = input.response[row] - mean;
        }
        std::vector<Real> cellRow(inner);
        // A cell this small would gain nothing from factoring, so its rows are copied. With one
        // covariate inner is 3: a cell of 3 rows is copied, and one of 50 shrinks to 3.
        if (n <= inner) {
            for (std::size_t i = 0; i < n; ++i) {
                for (std::size_t j = 0; j < inner; ++j)
                    cellRow[j] = cell[j * n + i];
                packRow(cellRow, factors);
            }
        } else {
            // The collinearity result is not looked at here, since a covariate may be constant
            // within one cell and still vary over the whole design. The response goes along as the
            // last column, so its variation inside the cell survives in the last row of the
            // triangle.
            const LeastSquaresFactor triangle = FactorLeastSquares(std::move(cell), n, nC + 1, 0.0);
            for (std::size_t i = 0; i < inner; ++i) {
                for (std::size_t j = 0; j < inner; ++j)
                    cellRow[j] = triangle.at(static_cast<int>(i), static_cast<int>(j));
                packRow(cellRow, factors);
            }
        }
        first = end;
    }
    // Rows of zeros (which change no cross product) give the factoring a row for every column,
    // so that it tests each column for collinearity as it would on the rows themselves.
    if (packed.size() < width * width)
        packed.resize(width * width, 0.0L);
    const std::size_t rows = packed.size() / width;
    std::vector<Real> columns(packed.size());
    // Packing appends whole rows, but the factoring takes its matrix column by column, so the data
    // is transposed.
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < width; ++j)
            columns[j * rows + i] = packed[i * width + j];
    packed = {};

    // The covariates are not centred: each is measured against its length about the constant.
    const LeastSquaresFactor factor = FactorLeastSquares(std::move(columns), rows, p, kCollinearityTolerance, true);
    // The column number is translated to its source, so the caller can name the covariate or term
    // at fault. A column counts as collinear in view of the ones before it, so the order of terms
    // affects which one is reported.
    if (factor.collinearTerm >= 0) {
        fit.errorMessageId = 1053;
        fit.collinearSource = source[static_cast<std::size_t>(factor.collinearTerm)];
        return fit;
    }
    const LeastSquaresSolution solution = SolveLeastSquares(factor);
    fit.coefficients = solution.coefficients;
    fit.coefficients[0] += static_cast<double>(mean); // the response was fitted about its mean
    fit.inverse = solution.inverse;
    fit.residualSumOfSquares = solution.residualSumOfSquares;
    // Starts after the constant, whose source of -1 is no valid index. The columns of one term are
    // added together, so a term's sequential sum is its gain over the constant, the covariates and
    // the terms listed earlier.
    for (int j = 1; j < p; ++j)
        fit.sequential[static_cast<std::size_t>(source[static_cast<std::size_t>(j)])] +=
            solution.sequential[static_cast<std::size_t>(j)];

    // Adjusted: the rise of the residual sum of squares when the source's columns are dropped.
    for (int s = 0; s < nC + nT; ++s) {
        std::vector<int> chosen;
        for (int j = 0; j < p; ++j)
            if (source[static_cast<std::size_t>(j)] != s)
                chosen.push_back(j);
        // Nothing was dropped, so the term is not in the model and its adjusted sum stays 0.
        if (static_cast<int>(chosen.size()) == p)
            continue;
        // The smaller model is derived from the full factor, which saves going back to the rows
        // for each source.
        const LeastSquaresFactor reduced = RefactorTerms(factor, chosen, 0.0);
        // The larger model cannot fit worse, so a negative difference is rounding and is raised to
        // 0.
        fit.adjusted[static_cast<std::size_t>(s)] =
            std::max(0.0, reduced.residualSumOfSquares() - fit.residualSumOfSquares);
    }

    fit.residualDf = static_cast<int>(m) - p;
    fit.residualMeanSquare = fit.residualDf > 0 ? fit.residualSumOfSquares / fit.residualDf : -32768.0;
    fit.residuals.assign(m, 0.0);
    // A saturated fit keeps the zeros assigned above instead of storing rounding noise as
    // residuals.
    if (fit.residualDf > 0)
        for (std::size_t k = 0; k < m;) {
            // The factor columns' part of the fitted value is the cell's.
            const std::size_t cellStart = k;
            const std::vector<Real> factors = factorValues(byCell[cellStart]);
            Real cellPart = 0.0L;
            for (int j = nC + 1; j < p; ++j)
                cellPart += static_cast<Real>(fit.coefficients[static_cast<std::size_t>(j)]) *
                            factors[static_cast<std::size_t>(j - 1 - nC)];
            do {
                const std::size_t i = byCell[k];
                // Takes the constant from the solution, because the one in fit already has the
                // mean added. The response below is reduced by the same mean, so both sides stay
                // on the centred scale and few digits cancel.
                Real fitted = solution.coefficients[0];
                for (int c = 0; c < nC; ++c)
                    fitted += static_cast<Real>(fit.coefficients[static_cast<std::size_t>(c + 1)]) *
                              covariates[static_cast<std::size_t>(c)][i];
                fit.residuals[i] = static_cast<double>(input.response[i] - mean - (fitted + cellPart));
                ++k;
            } while (k < m && sameCell(byCell[cellStart], byCell[k]));
        }
    return fit;
}

// Yields the levels of each factor in turn, then the cells of each pair with the second factor
// changing fastest. Factors of 3 and 2 levels give 3 + 2 + 6 = 11 entries. Readers find a cell by
// position, so this order is part of the contract. A failed fit gives empty lists.
LeastSquaresMeans ComputeLeastSquaresMeans(const FitInput& input, const FitResult& fit, bool pairs)
{
    LeastSquaresMeans out;
    const int nC = static_cast<int>(input.covariates.size());
    const int nF = static_cast<int>(input.levels.size());
    const int p = static_cast<int>(fit.coefficients.size());
    if (p == 0 || fit.inverse.size() != static_cast<std::size_t>(p) * static_cast<std::size_t>(p))
        return out;
    // Each coefficient's term and its index within each of the term's factors.
    struct Column {
        std::vector<int> factors, index;
    };
    std::vector<Column> columns(static_cast<std::size_t>(p));
    // Skips the constant and the covariates, then walks the included terms exactly as the fit did,
    // so entry j describes coefficient j.
    int column = 1 + nC;
    for (std::size_t t = 0; t < input.terms.size(); ++t) {
        if (!input.inModel[t])
            continue;
        const std::vector<int> factors = factorsOf(input.terms[t]);
        for (int k = 0; k < fit.df[t] && column < p; ++k, ++column) {
            Column& c = columns[static_cast<std::size_t>(column)];
            c.factors = factors;
            c.index.resize(factors.size());
            int rest = k;
            for (std::size_t f = factors.size(); f-- > 0;) {
                const int d = input.levels[static_cast<std::size_t>(factors[f])] - 1;
                c.index[f] = rest % d;
                rest /= d;
            }
        }
    }
    // Averaged over the levels of a factor not fixed, its effect columns vanish, and so do the
    // centred covariates: only the constant and the terms of the fixed factors remain.
    std::vector<int> fixed(static_cast<std::size_t>(nF), -1);
    // Builds the weights L for the levels now held in fixed and appends one mean and one factor.
    // For a three-level factor at level 0 the weights are 1 for the constant, -1 on both of its
    // columns and 0 elsewhere, so the mean is the constant minus both coefficients.
    const auto add = [&]() {
        std::vector<Real> L(static_cast<std::size_t>(p), 0.0L);
        L[0] = 1.0L;
        for (int j = 1 + nC; j < p; ++j) {
            const Column& c = columns[static_cast<std::size_t>(j)];
            Real v = c.factors.empty() ? 0.0L : 1.0L;
            for (std::size_t f = 0; f < c.factors.size() && v != 0.0L; ++f) {
                const int level = fixed[static_cast<std::size_t>(c.factors[f])];
                v = level < 0 ? 0.0L : v * effectCode(level, c.index[f]);
            }
            L[static_cast<std::size_t>(j)] = v;
        }
        Real mean = 0, variance = 0;
        for (int i = 0; i < p; ++i) {
            const Real li = L[static_cast<std::size_t>(i)];
            if (li == 0.0L)
                continue;
            mean += li * fit.coefficients[static_cast<std::size_t>(i)];
            for (int j = 0; j < p; ++j)
                variance += li * L[static_cast<std::size_t>(j)] *
                            fit.inverse[static_cast<std::size_t>(i) * static_cast<std::size_t>(p) +
                                        static_cast<std::size_t>(j)];
        }
        out.means.push_back(static_cast<double>(mean));
        // Rounding can push a tiny variance below zero, which would turn the root into a NaN.
        out.factors.push_back(std::sqrt(std::max(0.0, static_cast<double>(variance))));
    };
    for (int f = 0; f < nF; ++f)
        for (int a = 0; a < input.levels[static_cast<std::size_t>(f)]; ++a) {
            fixed[static_cast<std::size_t>(f)] = a;
            add();
            // Released again at once; a level left fixed would carry over into the means of the
            // next factor.
            fixed[static_cast<std::size_t>(f)] = -1;
        }
    for (int f = 0; f < nF; ++f)
        for (int g = f + 1; g < nF; ++g) {
            const int La = input.levels[static_cast<std::size_t>(f)], Lb = input.levels[static_cast<std::size_t>(g)];
            for (int a = 0; a < La; ++a)
                for (int b = 0; b < Lb; ++b) {
                    // The placeholders keep one entry per cell, so positions are the same whether
                    // or not pairs were asked for.
                    if (!pairs) {
                        out.means.push_back(-32768.0);
                        out.factors.push_back(-32768.0);
                        continue;
                    }
                    fixed[static_cast<std::size_t>(f)] = a;
                    fixed[static_cast<std::size_t>(g)] = b;
                    add();
                    fixed[static_cast<std::size_t>(f)] = fixed[static_cast<std::size_t>(g)] = -1;
                }
        }
    return out;
}

} // namespace orvan::multifactor
