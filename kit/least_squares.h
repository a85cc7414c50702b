#pragma once

// Linear least squares by Householder QR. The cross-product matrix is never formed, so the
// accuracy follows the condition of the design rather than its square, and the reflections run
// in extended precision, so that even a badly conditioned design (high powers of one column)
// keeps its printed digits. The caller centres and
// weights the columns as its model needs (each row multiplied by the square root of its weight)
// and passes the response as the last column.
//
// A factor keeps the triangle of the design and the response together, an order x order upper
// triangle (order = terms + 1): its products R'R are the cross products of the columns, so any
// subset of the terms, in any order, can be fitted again from the triangle alone (stepwise
// selection) without going back to the rows.
//
// Where a procedure's results are defined by the order in which effects enter and leave the fit
// (sequential and partial sums of squares, joint tests of several responses), the kit's other
// least squares serves: the sweep of the centred cross products (cross_product_sweep.h).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <span>
#include <vector>

#include "records/export.h"
#include "records/missing_value.h"

namespace orvan {

// A term whose part not explained by the terms before it is below this fraction of its own
// length counts as a linear combination of them: a sum of squares kept below 1e-10 of its own
// (centred) sum of squares, the test of the sweeps of the cross products (cross_product_sweep.h).
// Scale-free: it does not change when a column is multiplied by a constant, and columns in any
// order and units that are collinear in their decimals, whose rounding to doubles leaves some
// 1e-10 of their length, are found collinear whichever comes first.
inline constexpr double kCollinearityTolerance = 1e-5;
// A column whose part left is below this part of its raw length is nothing but the round-off of
// its values, whatever its centred length (a constant column, or one nearly so).
inline constexpr double kRawCollinearityTolerance = 1e-10;

// The precision the factoring works in.
using LeastSquaresReal = long double;

struct LeastSquaresFactor {
    int terms = 0;
    // Upper triangle, row-major, (terms + 1) x (terms + 1); the last column holds Q'y, its last
    // element the square root of the residual sum of squares.
    std::vector<LeastSquaresReal> r;
    // The length of every column (response last) before the factoring: the reference of the
    // collinearity test.
    std::vector<LeastSquaresReal> norms;
    // The first term found to be a combination of the terms before it (0-based), or -1.
    int collinearTerm = -1;

    LeastSquaresReal at(int row, int column) const
    {
        return r[static_cast<std::size_t>(row) * static_cast<std::size_t>(terms + 1) +
                 static_cast<std::size_t>(column)];
    }
    double residualSumOfSquares() const { return static_cast<double>(at(terms, terms) * at(terms, terms)); }
};

// Factors rows x (terms + 1) values stored column by column (response last), in place of the
// values handed over. The caller centres the columns, or gives `aboutFirst`. With a
// tolerance above 0 the factoring stops at the first collinear term (collinearTerm set);
// with 0 it runs to the end whatever the columns are.
// With `aboutFirst` the first term is the constant (its column the same in every row, or the
// same times each row's weight), and each later term is measured against its length about it, its
// centred length, though never less than kRawCollinearityTolerance / tolerance of its raw length.
ORVAN_EXPORT LeastSquaresFactor FactorLeastSquares(std::vector<LeastSquaresReal> columns, std::size_t rows, int terms,
                                                   double tolerance = kCollinearityTolerance,
                                                   bool aboutFirst = false);

// The factor of rows x (terms + 1) doubles given as each column's address (response last), the
// reflections working in the caller's storage (at least rows x (terms + 1) values): the factor
// FactorLeastSquares gives of the same values, to the bit. The first reflection reads the doubles
// as they are, so that they are not stored in extended precision first.
ORVAN_EXPORT LeastSquaresFactor FactorLeastSquaresOfDoubles(std::span<const double* const> columns, std::size_t rows,
                                                            std::span<LeastSquaresReal> storage,
                                                            double tolerance = kCollinearityTolerance);

// The same in the caller's storage, which holds at least rows x (terms + 1) values and is left
// holding the reflections: storage kept from one factoring to the next is not taken and written
// afresh each time. `squares`, where given, holds each column's sum of squares added from its
// first row to its last as the caller wrote it (the factoring's own sums, not summed again).
ORVAN_EXPORT LeastSquaresFactor FactorLeastSquaresInPlace(std::span<LeastSquaresReal> columns, std::size_t rows,
                                                          int terms, double tolerance = kCollinearityTolerance,
                                                          std::span<const LeastSquaresReal> squares = {});

// The rows FactorLeastSquaresByRows takes at a time.
inline constexpr std::size_t kLeastSquaresBlockRows = 256;

// The same factor with a tolerance of 0, of `rows` rows that `fill` hands over a block at a time:
// fill(first, count, block) writes rows first .. first + count - 1 column by column
// (block[j * count + i] is column j of row first + i, response last). Each block is reduced
// into the triangle while it is in the cache, and the rows are never all held at once. The
// triangle is that of the whole matrix to rounding (its rows may differ in sign); the column
// lengths are the same to the bit. Each block's reduction is, to the bit, FactorLeastSquares of
// the triangle so far stacked over the block.
ORVAN_EXPORT LeastSquaresFactor
FactorLeastSquaresByRows(std::size_t rows, int terms,
                         const std::function<void(std::size_t first, std::size_t count,
                                                  std::span<LeastSquaresReal> block)>& fill);

// Factors the chosen terms of a factor again, in the order given, with the same response: the
// fit of that subset. The collinearity test measures each term against its length in the
// original columns.
ORVAN_EXPORT LeastSquaresFactor RefactorTerms(const LeastSquaresFactor& factor, std::span<const int> chosen,
                                              double tolerance = kCollinearityTolerance);

struct LeastSquaresSolution {
    std::vector<double> coefficients;
    // (X'WX)^-1, terms x terms, row-major: the covariance of the coefficients over the
    // residual mean square.
    std::vector<double> inverse;
    // The reduction of the residual sum of squares by each term, added in order.
    std::vector<double> sequential;
    double residualSumOfSquares = 0.0;
};

// The solution of a factor without a collinear term.
ORVAN_EXPORT LeastSquaresSolution SolveLeastSquares(const LeastSquaresFactor& factor);

// The solution of a factor without a collinear term whose first term is the constant and whose
// other columns were centred at `termMeans` (index 0 unused), in the terms before centring: the
// intercept less the columns' share at their means, and the inverse with the constant's row and
// column undone. Without a constant nothing was centred and the solution stands as it is.
struct UncentredSolution {
    std::vector<double> coefficients;
    std::vector<double> inverse; // terms x terms, row-major
};
ORVAN_EXPORT UncentredSolution SolveUncentred(const LeastSquaresFactor& factor,
                                              std::span<const LeastSquaresReal> termMeans, bool constant);

// u' (R'R)^-1 u for one row of the design (unweighted values of the factor's terms): the
// leverage of the row, before its weight.
ORVAN_EXPORT double QuadraticFormOfInverse(const LeastSquaresFactor& factor, std::span<const LeastSquaresReal> row);

// QuadraticFormOfInverse of many rows, rows[k * terms + a] the value of term a in row k: to the
// bit what that gives for each row, the rows' solutions running side by side.
ORVAN_EXPORT void QuadraticFormsOfInverse(const LeastSquaresFactor& factor, std::span<const LeastSquaresReal> rows,
                                          std::span<double> forms);

// QuadraticFormOfInverse of the rows listed, to the bit, without the rows' values stored: the
// value of term a in row r is columns[a][r] less centres[a], or 1 where columns[a] is null (the
// constant).
ORVAN_EXPORT std::vector<double> QuadraticFormsOfColumns(const LeastSquaresFactor& factor,
                                                         std::span<const double* const> columns,
                                                         std::span<const LeastSquaresReal> centres,
                                                         std::span<const std::size_t> rows);

// A fitted row's leverage is at most 1, and exactly 1 where the row alone fixes its fitted value
// (the one row of a cell); its computation leaves such a leverage some units of its last digits
// off 1. A leverage within this distance of 1 is 1: without the row, the rest of the design would
// keep less than this part of the row's sum of squares in its direction, which a sweep of the
// cross products takes for no direction at all. A row outside the fit (X without Y, or excluded)
// far from the data has a true leverage above 1, which stays as it is.
inline constexpr double kUnitLeverageTolerance = 1e-10;

// The leverage that a computed one stands for: 1 within kUnitLeverageTolerance of 1, from either
// side, itself otherwise. Every statistic that divides by 1 - h decides by it.
inline double RoundedLeverage(double h)
{
    return std::fabs(h - 1.0) <= kUnitLeverageTolerance ? 1.0 : h;
}

// Round-off of a fit is judged by the values each number is computed from, never by an absolute
// bound nor by the spread of the whole response: a response in millionths has sums of squares of
// 1e-12 and residuals of 1e-7, a response near 5e7 residuals of 1e-6, all of them real.
//
// A residual sum of squares, added from the residuals themselves (never the difference of two
// large sums), within this part of the total sum of squares about the mean is an exact fit's
// round-off: the residuals' own rounding leaves some 1e-32 of it, a real near-exact fit (a line
// measured to 1e-4) some 1e-11.
inline constexpr double kExactFitPart = 1e-24;
// A value computed from others (a residual from the observed and fitted values, a coefficient from
// the response's values) within this many units of the last digit of the largest of them is their
// round-off.
inline constexpr double kRoundOffUnits = 16.0;

// The residual sum of squares a computed one stands for: 0 for an exact fit's round-off (a
// negative one included), itself otherwise.
inline double ExactFitCleared(double sse, double totalSumOfSquares)
{
    return sse <= kExactFitPart * totalSumOfSquares ? 0.0 : sse;
}

// A value, 0 where it is round-off of values whose largest magnitude is `size`.
inline double RoundOffCleared(double value, double size)
{
    return std::fabs(value) <= kRoundOffUnits * std::numeric_limits<double>::epsilon() * size ? 0.0 : value;
}

// A row's residual, observed less fitted, 0 where it is round-off of the two or of `terms`, the
// largest magnitude among the terms added to make the fitted value (where they cancel, their
// rounding is larger than the fitted value's last digit).
inline double ResidualCleared(double observed, double fitted, double terms = 0.0)
{
    return RoundOffCleared(observed - fitted, std::max({std::fabs(observed), std::fabs(fitted), terms}));
}

// A coefficient, 0 where it is round-off of the response's values: where its share of the fit,
// times the largest magnitude of its column, is within round-off of the response's largest
// magnitude. A column of zeros clears nothing.
inline double CoefficientCleared(double coefficient, double largestResponse, double largestColumn)
{
    return largestColumn > 0.0 ? RoundOffCleared(coefficient, largestResponse / largestColumn) : coefficient;
}

// A fit's residual sum of squares added from its residuals, each cleared where it is round-off
// (ResidualCleared), and 0 where the sum is an exact fit's round-off (ExactFitCleared).
struct ResidualSquares {
    LeastSquaresReal sum = 0.0L;
    void add(double observed, double fitted, double terms = 0.0, double weight = 1.0)
    {
        const double e = ResidualCleared(observed, fitted, terms);
        sum += static_cast<LeastSquaresReal>(weight) * e * e;
    }
    double cleared(double totalSumOfSquares) const
    {
        return ExactFitCleared(static_cast<double>(sum), totalSumOfSquares);
    }
};

// The largest magnitude of values for whose index used(i) holds, the missing value skipped: the
// size of a response for CoefficientCleared.
template <class Used> double LargestMagnitude(std::span<const double> values, Used used)
{
    double largest = 0.0;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (used(i) && !records::isMissing(values[i]))
            largest = std::max(largest, std::fabs(values[i]));
    return largest;
}

// The standard errors of a fit at one row, from the row's leverage and the residual mean square.
// In a weighted fit the leverage carries the row's weight w: the error of the mean response,
// sqrt(h / w MSE), does not depend on it, while a forecast is of a new observation with the row's
// own weight, sqrt((1 + h) / w MSE). Without weights, or for a row without a weight of its own
// (whose leverage then carries none), w is 1. Both are missing for a leverage that is missing
// and for a weight that is not above 0.
struct PredictionErrors {
    double forecast;
    double mean;
};
ORVAN_EXPORT PredictionErrors PredictionStandardErrors(double leverage, double weight, double meanSquareError);

// R^-1 of the factor's triangle (terms x terms, row-major).
ORVAN_EXPORT std::vector<LeastSquaresReal> InverseTriangle(const LeastSquaresFactor& factor);

// What adding or dropping one term does to the residual sum of squares of a fitted subset.
struct TermChanges {
    // Terms in the subset: the increase when the term is dropped. Terms outside it: the
    // decrease when it is added; 0 when it is a combination of the subset's terms.
    std::vector<double> change;
    double residualSumOfSquares = 0.0;
    int collinearTerm = -1; // a term of the subset that is a combination of the ones before it
};

// `inSubset` has one flag per term of the factor; `alwaysIn` terms are in every subset (the
// constant) and get no change.
ORVAN_EXPORT TermChanges TermChangesOfSubset(const LeastSquaresFactor& factor, std::span<const int> inSubset,
                                             int alwaysIn, double tolerance = kCollinearityTolerance);

} // namespace orvan
