#include <gtest/gtest.h>

#include <cmath>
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

} // namespace
} // namespace orvan
