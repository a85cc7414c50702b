#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <span>
#include <vector>

#include "kit/least_squares.h"

namespace orvan {
namespace {

using Real = LeastSquaresReal;

// A design of the given rows: a constant, powers of one column up to the fifth (badly
// conditioned) and an unrelated column, with a response that no combination of them fits
// exactly, stored column by column.
std::vector<Real> design(std::size_t rows, int& terms)
{
    terms = 7;
    std::vector<Real> columns(rows * 8);
    unsigned state = 99;
    for (std::size_t i = 0; i < rows; ++i) {
        state = state * 1103515245u + 12345u;
        const Real u = ((state >> 8) & 0xFFFF) / 65536.0L;
        state = state * 1103515245u + 12345u;
        const Real noise = ((state >> 8) & 0xFFFF) / 65536.0L - 0.5L;
        const Real x = 10.0L + static_cast<Real>(i % 97) / 7.0L;
        columns[i] = 1.0L;
        for (int p = 1; p <= 5; ++p)
            columns[static_cast<std::size_t>(p) * rows + i] = std::pow(x, static_cast<Real>(p));
        columns[6 * rows + i] = u;
        columns[7 * rows + i] = 3.0L + 0.5L * x - 0.01L * x * x + u + noise;
    }
    return columns;
}

TEST(LeastSquares, AFactorMadeABlockOfRowsAtATimeFitsAsTheWholeMatrixDoes)
{
    // Row counts below the columns, within one block, and over several blocks with a part
    // block at the end.
    for (const std::size_t rows : {std::size_t{5}, std::size_t{200}, std::size_t{1000}}) {
        int terms = 0;
        const std::vector<Real> columns = design(rows, terms);
        const LeastSquaresFactor whole = FactorLeastSquares(columns, rows, terms, 0.0);
        const LeastSquaresFactor blocks =
            FactorLeastSquaresByRows(rows, terms, [&](std::size_t first, std::size_t count, std::span<Real> block) {
                for (int j = 0; j <= terms; ++j)
                    for (std::size_t i = 0; i < count; ++i)
                        block[static_cast<std::size_t>(j) * count + i] =
                            columns[static_cast<std::size_t>(j) * rows + first + i];
            });
        ASSERT_EQ(blocks.terms, whole.terms) << rows;
        EXPECT_EQ(blocks.norms, whole.norms) << rows;
        EXPECT_EQ(blocks.collinearTerm, -1) << rows;
        if (rows < static_cast<std::size_t>(terms) + 1) {
            EXPECT_EQ(blocks.r, whole.r) << rows;
            continue;
        }
        // The rows of the triangle agree to rounding, each up to its sign.
        for (int i = 0; i <= terms; ++i) {
            const Real sign = (blocks.at(i, i) < 0) == (whole.at(i, i) < 0) ? 1.0L : -1.0L;
            for (int j = i; j <= terms; ++j)
                EXPECT_NEAR(static_cast<double>(sign * blocks.at(i, j)), static_cast<double>(whole.at(i, j)),
                            1e-13 * static_cast<double>(std::fabs(whole.at(i, i)) + std::fabs(whole.at(i, j))))
                    << rows << " " << i << "," << j;
        }
        const LeastSquaresSolution a = SolveLeastSquares(whole), b = SolveLeastSquares(blocks);
        for (int k = 0; k < terms; ++k)
            EXPECT_NEAR(b.coefficients[static_cast<std::size_t>(k)], a.coefficients[static_cast<std::size_t>(k)],
                        1e-9 * std::fabs(a.coefficients[static_cast<std::size_t>(k)]))
                << rows << " " << k;
        EXPECT_NEAR(b.residualSumOfSquares, a.residualSumOfSquares, 1e-12 * a.residualSumOfSquares) << rows;
    }
}

// Householder's reflections written plainly, one column at a time, each length in a pass of its
// own: the factoring's triangle must be this one to the bit.
std::vector<Real> plainTriangle(std::vector<Real> a, std::size_t rows, int terms)
{
    const std::size_t order = static_cast<std::size_t>(terms) + 1;
    const auto squaredFrom = [&](std::size_t column, std::size_t from) {
        Real sum = 0.0L;
        for (std::size_t i = from; i < rows; ++i)
            sum += a[column * rows + i] * a[column * rows + i];
        return sum;
    };
    std::vector<Real> r(order * order, 0.0L);
    const std::size_t steps = std::min(static_cast<std::size_t>(terms), rows);
    for (std::size_t j = 0; j < steps; ++j) {
        Real* v = a.data() + j * rows;
        const Real length = std::sqrt(squaredFrom(j, j));
        if (length == 0.0L)
            continue;
        const Real head = v[j];
        const Real alpha = head > 0.0L ? -length : length;
        const Real beta = 1.0L / (length * (length + std::fabs(head)));
        v[j] = head - alpha;
        for (std::size_t l = j + 1; l < order; ++l) {
            Real* t = a.data() + l * rows;
            Real d = 0.0L;
            for (std::size_t i = j; i < rows; ++i)
                d += v[i] * t[i];
            const Real tau = beta * d;
            for (std::size_t i = j; i < rows; ++i)
                t[i] -= tau * v[i];
        }
        v[j] = alpha;
    }
    for (std::size_t j = 0; j < order; ++j)
        for (std::size_t i = 0; i <= j && i < static_cast<std::size_t>(terms) && i < rows; ++i)
            r[i * order + j] = a[j * rows + i];
    const std::size_t t = static_cast<std::size_t>(terms);
    r[t * order + t] = t < rows ? std::sqrt(squaredFrom(t, t)) : 0.0L;
    return r;
}

TEST(LeastSquares, TheFactorIsThatOfPlainReflectionsToTheBitInEveryStorage)
{
    // Fewer rows than columns, as many, and more; a column of zeros, which a step passes over
    // (the first one: no step at all); one term (the response follows the only step) and none.
    // The values are doubles, so that the columns can be handed over as doubles too.
    struct Case {
        std::size_t rows;
        int terms;
        int zeroColumn;
    };
    const Case cases[] = {{3, 7, -1}, {8, 7, -1}, {200, 7, -1}, {200, 7, 2}, {200, 7, 0}, {50, 1, -1}, {50, 0, -1}};
    for (const Case& c : cases) {
        int designTerms = 0;
        const std::vector<Real> full = design(c.rows, designTerms);
        std::vector<Real> columns(full.end() - static_cast<std::ptrdiff_t>(c.rows) * (c.terms + 1), full.end());
        for (Real& value : columns)
            value = static_cast<double>(value);
        if (c.zeroColumn >= 0)
            std::fill_n(columns.begin() + static_cast<std::ptrdiff_t>(c.zeroColumn) * static_cast<std::ptrdiff_t>(c.rows),
                        c.rows, 0.0L);
        const std::vector<Real> plain = plainTriangle(columns, c.rows, c.terms);
        const LeastSquaresFactor handedOver = FactorLeastSquares(columns, c.rows, c.terms, 0.0);
        EXPECT_EQ(handedOver.r, plain) << c.rows << " " << c.terms;

        // In storage kept by the caller, larger than needed, with the sums of squares summed as
        // the caller wrote the columns.
        std::vector<Real> squares(static_cast<std::size_t>(c.terms) + 1, 0.0L);
        for (std::size_t k = 0; k < squares.size(); ++k)
            for (std::size_t i = 0; i < c.rows; ++i)
                squares[k] += columns[k * c.rows + i] * columns[k * c.rows + i];
        for (const bool given : {false, true}) {
            std::vector<Real> storage = columns;
            storage.resize(storage.size() + 5, 9.0L);
            const LeastSquaresFactor kept = FactorLeastSquaresInPlace(
                storage, c.rows, c.terms, 0.0, given ? std::span<const Real>(squares) : std::span<const Real>());
            EXPECT_EQ(kept.r, plain) << c.rows << " " << c.terms << " " << given;
            EXPECT_EQ(kept.norms, handedOver.norms) << c.rows << " " << c.terms << " " << given;
        }

        // Handed over as doubles, each column where it stands.
        std::vector<std::vector<double>> doubles(static_cast<std::size_t>(c.terms) + 1);
        std::vector<const double*> addresses;
        for (std::size_t k = 0; k < doubles.size(); ++k) {
            for (std::size_t i = 0; i < c.rows; ++i)
                doubles[k].push_back(static_cast<double>(columns[k * c.rows + i]));
            addresses.push_back(doubles[k].data());
        }
        std::vector<Real> storage(columns.size());
        const LeastSquaresFactor ofDoubles = FactorLeastSquaresOfDoubles(addresses, c.rows, storage, 0.0);
        EXPECT_EQ(ofDoubles.r, plain) << c.rows << " " << c.terms << " doubles";
        EXPECT_EQ(ofDoubles.norms, handedOver.norms) << c.rows << " " << c.terms << " doubles";
    }
    // A collinear term stops the factoring where the values handed over stop it.
    int terms = 0;
    std::vector<Real> columns = design(40, terms);
    std::copy_n(columns.begin() + 40, 40, columns.begin() + 3 * 40);
    std::vector<Real> storage = columns;
    EXPECT_EQ(FactorLeastSquaresInPlace(storage, 40, terms).collinearTerm, 3);
    EXPECT_EQ(FactorLeastSquares(columns, 40, terms).collinearTerm, 3);
    std::vector<std::vector<double>> doubles(static_cast<std::size_t>(terms) + 1);
    std::vector<const double*> addresses;
    for (std::size_t k = 0; k < doubles.size(); ++k) {
        for (std::size_t i = 0; i < 40; ++i)
            doubles[k].push_back(static_cast<double>(columns[k * 40 + i]));
        addresses.push_back(doubles[k].data());
    }
    EXPECT_EQ(FactorLeastSquaresOfDoubles(addresses, 40, storage).collinearTerm, 3);
}

// The reduction of the rows a block at a time, done the plain way: the triangle so far stacked
// over the block, zeros below its diagonal, factored whole.
std::vector<Real> stackedBlocksTriangle(const std::vector<Real>& columns, std::size_t rows, int terms)
{
    const std::size_t order = static_cast<std::size_t>(terms) + 1;
    std::vector<Real> triangle(order * order, 0.0L);
    for (std::size_t first = 0; first < rows; first += kLeastSquaresBlockRows) {
        const std::size_t count = std::min(kLeastSquaresBlockRows, rows - first);
        const std::size_t height = order + count;
        std::vector<Real> stack(height * order, 0.0L);
        for (std::size_t j = 0; j < order; ++j) {
            for (std::size_t i = 0; i <= j; ++i)
                stack[j * height + i] = triangle[i * order + j];
            for (std::size_t i = 0; i < count; ++i)
                stack[j * height + order + i] = columns[j * rows + first + i];
        }
        triangle = FactorLeastSquares(std::move(stack), height, terms, 0.0).r;
    }
    return triangle;
}

TEST(LeastSquares, EachBlockOfRowsIsReducedToTheBitAsTheTriangleStackedOverIt)
{
    const std::size_t rows = 700; // two whole blocks and a part one
    int terms = 0;
    const std::vector<Real> design7 = design(rows, terms);
    struct Case {
        const char* what;
        std::vector<Real> columns;
        int terms;
    };
    std::vector<Case> cases;
    cases.push_back({"powers of a column", design7, terms});
    // A column of zeros over the first block and into the second: its steps there are left out.
    std::vector<Real> zeros = design7;
    std::fill_n(zeros.begin() + 3 * static_cast<std::ptrdiff_t>(rows), 300, 0.0L);
    cases.push_back({"a column zero at first", zeros, terms});
    // The response alone: no step at all.
    cases.push_back({"the response alone",
                     std::vector<Real>(design7.begin() + 7 * static_cast<std::ptrdiff_t>(rows), design7.end()), 0});
    // An even number of columns: the passes over two columns at a time end without a single one.
    std::vector<Real> six(design7.begin(), design7.begin() + 5 * static_cast<std::ptrdiff_t>(rows));
    six.insert(six.end(), design7.begin() + 7 * static_cast<std::ptrdiff_t>(rows), design7.end());
    cases.push_back({"four terms and the response", six, 4});
    // Scaled down by 2^-1060 (exactly): the values no longer split into two doubles without loss
    // and are read whole.
    std::vector<Real> tiny = design7;
    for (Real& value : tiny)
        value *= 0x1p-1060L;
    cases.push_back({"values below the doubles' range", tiny, terms});
    for (const Case& c : cases) {
        const LeastSquaresFactor blocks =
            FactorLeastSquaresByRows(rows, c.terms, [&](std::size_t first, std::size_t count, std::span<Real> block) {
                for (int j = 0; j <= c.terms; ++j)
                    for (std::size_t i = 0; i < count; ++i)
                        block[static_cast<std::size_t>(j) * count + i] =
                            c.columns[static_cast<std::size_t>(j) * rows + first + i];
            });
        EXPECT_EQ(blocks.r, stackedBlocksTriangle(c.columns, rows, c.terms)) << c.what;
        EXPECT_EQ(blocks.norms, FactorLeastSquares(c.columns, rows, c.terms, 0.0).norms) << c.what;
    }
}

TEST(LeastSquares, LeveragesOfManyRowsAreThoseOfEachRowToTheBit)
{
    const std::size_t rows = 77; // not a whole number of the chunks the rows are taken in
    int terms = 0;
    const std::vector<Real> columns = design(rows, terms);
    const LeastSquaresFactor factor = FactorLeastSquares(columns, rows, terms, 0.0);
    std::vector<Real> values(rows * static_cast<std::size_t>(terms));
    for (std::size_t i = 0; i < rows; ++i)
        for (int a = 0; a < terms; ++a)
            values[i * static_cast<std::size_t>(terms) + static_cast<std::size_t>(a)] =
                columns[static_cast<std::size_t>(a) * rows + i];
    std::vector<double> forms(rows);
    QuadraticFormsOfInverse(factor, values, forms);
    for (std::size_t i = 0; i < rows; ++i) {
        const std::span<const Real> row(values.data() + i * static_cast<std::size_t>(terms),
                                        static_cast<std::size_t>(terms));
        EXPECT_EQ(forms[i], QuadraticFormOfInverse(factor, row)) << i;
    }
}

TEST(LeastSquares, LeveragesMadeFromTheColumnsAreThoseOfEachRowToTheBit)
{
    const std::size_t rows = 92;
    int columnCount = 0;
    const std::vector<Real> values = design(rows, columnCount);
    // Every row but every fifth: an odd number of rows, not one after another.
    std::vector<std::size_t> listed;
    for (std::size_t i = 0; i < rows; ++i)
        if (i % 5 != 0)
            listed.push_back(i);
    ASSERT_EQ(listed.size() % 2, 1u);
    struct Case {
        int terms;
        Real scale;
    };
    // The constant alone, with one term, and with an even and an odd number of terms: the
    // constant's share is worked out once, the terms after it are solved two at a time, the last
    // one of an odd number alone. Scaled down by 2^-1060 (exactly), elements of the triangle no
    // longer split into two doubles without loss: they are read whole, and the constant has a
    // column, so every term is solved in each row.
    for (const Case c : {Case{1, 1.0L}, Case{2, 1.0L}, Case{6, 1.0L}, Case{7, 1.0L}, Case{7, 0x1p-1060L}}) {
        const std::size_t terms = static_cast<std::size_t>(c.terms);
        std::vector<Real> design(values.begin(), values.begin() + c.terms * static_cast<std::ptrdiff_t>(rows));
        design.insert(design.end(), values.end() - static_cast<std::ptrdiff_t>(rows), values.end());
        for (Real& value : design)
            value *= c.scale;
        const LeastSquaresFactor factor = FactorLeastSquares(design, rows, c.terms, 0.0);
        std::vector<std::vector<double>> columns(terms, std::vector<double>(rows));
        std::vector<const double*> termColumns(terms, nullptr);
        std::vector<Real> centres(terms, 0.0L);
        // Unscaled, the constant's term has no column; scaled, it has its column of the scale.
        for (std::size_t a = c.scale == 1.0L ? 1 : 0; a < terms; ++a) {
            for (std::size_t i = 0; i < rows; ++i)
                columns[a][i] = static_cast<double>(design[a * rows + i]);
            termColumns[a] = columns[a].data();
            centres[a] = a == 0 ? 0.0L : c.scale * (10.0L + static_cast<Real>(a) / 3.0L);
        }
        const std::vector<double> forms = QuadraticFormsOfColumns(factor, termColumns, centres, listed);
        ASSERT_EQ(forms.size(), listed.size());
        for (std::size_t k = 0; k < listed.size(); ++k) {
            std::vector<Real> u(terms, 1.0L);
            for (std::size_t a = 0; a < terms; ++a)
                if (termColumns[a])
                    u[a] = static_cast<Real>(columns[a][listed[k]]) - centres[a];
            ASSERT_TRUE(std::isfinite(forms[k]));
            EXPECT_EQ(forms[k], QuadraticFormOfInverse(factor, u)) << c.terms << " " << listed[k];
        }
    }
}

// A leverage its computation leaves a few units of its last digits off 1, either way, is 1; one
// that is off 1 by more than the tolerance on either side (a row outside the fit far from the
// data), and the missing value, stay as they are.
TEST(LeastSquares, ALeverageWithinRoundingOfOneIsOne)
{
    for (const double h :
         {1.0, 1.0000000000000007, 0.9999999999999999, 0.999999999999993, 1.0 - 0.9e-10, 1.0 + 0.9e-10})
        EXPECT_EQ(RoundedLeverage(h), 1.0) << h;
    for (const double h : {0.0, 0.5, 1.0 - 1.1e-10, 1.0 + 1.1e-10, 1.5, 5.8452380952380949, -32768.0})
        EXPECT_EQ(RoundedLeverage(h), h) << h;
}

// Round-off is judged by the values a number comes from: a residual within a few units of the last
// digit of its observed and fitted values is 0, in any unit, however much or little the response
// varies; one of 1e-6 beside values near 5e7 (some 300 units of their last digit) is kept. A
// residual sum of squares is an exact fit's only within 1e-24 of the total: a line measured to
// 1e-4 keeps its 1.6e-11.
TEST(LeastSquares, RoundOffIsClearedByTheSizeOfTheValuesItComesFrom)
{
    const double eps = std::numeric_limits<double>::epsilon();
    for (const double unit : {1.0, 1e-9, 1e-150, 1e6, 1e150}) {
        SCOPED_TRACE(unit);
        const double y = 5e7 * unit;
        EXPECT_EQ(ResidualCleared(y, y + 4.0 * eps * y), 0.0);
        EXPECT_EQ(ResidualCleared(y, y - 8.0 * eps * y), 0.0);
        EXPECT_NEAR(ResidualCleared(y, y + 2.2e-6 * unit), -2.2e-6 * unit, 1e-8 * unit);
        EXPECT_NE(ResidualCleared(y, y + 64.0 * eps * y), 0.0);
        // Fitted values made of terms that cancel carry the terms' rounding.
        EXPECT_EQ(ResidualCleared(3.0 * unit, 3.0 * unit + 1e-10 * unit, 2e6 * unit), 0.0);
        EXPECT_NE(ResidualCleared(3.0 * unit, 3.0 * unit + 1e-10 * unit), 0.0);
        // Coefficients: their share of the fit against the response's largest value.
        EXPECT_EQ(CoefficientCleared(1e-30 * unit, 1e2 * unit, 10.0), 0.0);
        EXPECT_EQ(CoefficientCleared(1e-12 * unit, 1e2 * unit, 10.0), 1e-12 * unit);
        EXPECT_EQ(CoefficientCleared(1e-30 * unit, 1e2 * unit, 0.0), 1e-30 * unit);
        // Residual sums of squares against a total of 22427.7 squared units.
        const double total = 22427.7 * unit * unit;
        EXPECT_EQ(ExactFitCleared(0.0, total), 0.0);
        EXPECT_EQ(ExactFitCleared(-1e-20 * total, total), 0.0);
        EXPECT_EQ(ExactFitCleared(0.9e-24 * total, total), 0.0);
        EXPECT_EQ(ExactFitCleared(1.6e-11 * total, total), 1.6e-11 * total);
        EXPECT_EQ(ExactFitCleared(1e-22 * total, total), 1e-22 * total);
    }
    // Values all 0 clear nothing but an exact 0.
    EXPECT_EQ(RoundOffCleared(1e-300, 0.0), 1e-300);
    EXPECT_EQ(RoundOffCleared(0.0, 0.0), 0.0);
    const auto all = [](std::size_t) { return true; };
    const std::vector<double> y{3.0, records::kMissing, -5.0, 1000.0};
    EXPECT_EQ(LargestMagnitude(y, [](std::size_t r) { return r != 3; }), 5.0);
    EXPECT_EQ(LargestMagnitude(std::vector<double>{}, all), 0.0);
    // The residuals added to a sum are cleared first, the sum after.
    ResidualSquares squares;
    squares.add(1e8, 1e8 + 1e-8);
    squares.add(2.0, 1.5, 0.0, 4.0);
    EXPECT_EQ(squares.cleared(1.0), 1.0);
}

// A term is aliased when it keeps below 1e-10 of its own centred sum of squares after the terms
// before it, whatever the order and the units of the columns: x7 = 1e6 x1 + x4 written as decimals
// (collinear but for the rounding to doubles, some 1e-10 of x7's length) is found in every order
// (x1 right after x7 keeps some 1e-12 of its own sum of squares), uncentred after the constant too, while a column that keeps 1e-8 of its sum of squares is
// fitted in every order. A column that varies little about a large mean is measured against its
// centred length, with the raw length's round-off as a floor.
TEST(LeastSquares, ATermIsAliasedByWhatItKeepsOfItsCentredSumOfSquaresInAnyOrder)
{
    const std::vector<double> x1{0.21, 9.86, 3.5, 7.25, 1.1, 4.4, 8.8, 2.3, 6.6, 5.05};
    const std::vector<double> x4{4.52, 2.02, 7.7, 1.35, 9.9, 3.3, 6.1, 8.45, 0.5, 5.5};
    const std::size_t rows = x1.size();
    std::vector<double> x7(rows), near(rows), y(rows), large(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        x7[i] = 1e6 * x1[i] + x4[i];
        // A part that x1 and x4 leave, some 1e-4 of x7's centred length.
        near[i] = x7[i] + (i % 2 == 0 ? 1.0 : -1.0) * 300.0 * (i < 6 ? 1.0 : -1.5);
        y[i] = 3.0 * x1[i] - 2.0 * x4[i] + (i % 3 == 0 ? 0.5 : -0.25);
        large[i] = 1e9 + static_cast<double>(i);
    }
    const auto factored = [&](const std::vector<const std::vector<double>*>& terms, double scale, bool centred) {
        std::vector<Real> columns;
        std::vector<Real> means(terms.size(), 0.0L);
        columns.assign(rows, 1.0L);
        for (std::size_t t = 0; t < terms.size(); ++t) {
            for (std::size_t i = 0; i < rows; ++i)
                means[t] += (*terms[t])[i];
            means[t] /= static_cast<Real>(rows);
            for (std::size_t i = 0; i < rows; ++i)
                columns.push_back(scale * ((*terms[t])[i] - (centred ? means[t] : 0.0L)));
        }
        for (std::size_t i = 0; i < rows; ++i)
            columns.push_back(y[i]);
        return FactorLeastSquares(columns, rows, static_cast<int>(terms.size()) + 1, kCollinearityTolerance,
                                  !centred);
    };
    for (const double scale : {1e-150, 1.0, 1e150})
        for (const bool centred : {true, false}) {
            SCOPED_TRACE(std::to_string(scale) + (centred ? " centred" : " raw"));
            using Terms = std::vector<const std::vector<double>*>;
            for (const Terms& order : {Terms{&x7, &x1, &x4}, Terms{&x1, &x7, &x4}, Terms{&x1, &x4, &x7},
                                       Terms{&x4, &x7, &x1}, Terms{&x7, &x4, &x1}, Terms{&x4, &x1, &x7}})
                EXPECT_GE(factored(order, scale, centred).collinearTerm, 2);
            for (const Terms& order : {Terms{&near, &x1, &x4}, Terms{&x1, &x4, &near}, Terms{&x4, &near, &x1}})
                EXPECT_EQ(factored(order, scale, centred).collinearTerm, -1);
            EXPECT_EQ(factored(Terms{&large, &x1}, scale, centred).collinearTerm, -1);
        }
}

} // namespace
} // namespace orvan
