// Multiple-Variable Analysis without a window: the data preparation of both missing-value
// modes with its errors, the pairwise matrices on mtcars and airquality against R 4 (cor,
// cor(method = "spearman"), cov, the partial correlations from solve(cor), cor.test and
// cov(use = "pairwise.complete.obs")), and where the glyphs and matrix cells lie.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "kit/correlations.h"
#include "analysis/multivariable/multivariable_data.h"
#include "analysis/multivariable/multivariable_glyphs.h"
#include "records/missing_value.h"
#include "tests/support/csv_table.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

using records::kMissing;
constexpr double M = kMissing;

// The R values kept as set,kind,i,j,value.
std::map<std::tuple<std::string, std::string, int, int>, double> referenceMatrices()
{
    // The key is data set, matrix kind, row and column, so the order of the lines in the file is
    // irrelevant and a repeated key keeps its last value. The tests look values up with at(), so
    // an absent entry throws and fails the test instead of comparing against zero.
    std::map<std::tuple<std::string, std::string, int, int>, double> values;
    for (const std::vector<std::string>& row : readCsv(testDataDir() / "multivariable" / "matrices.csv").rows)
        values[{row[0], row[1], std::stoi(row[2]), std::stoi(row[3])}] = csvNumber(row[4], kMissing);
    return values;
}

// The named columns of a CSV file of the shared data (NA: missing).
std::vector<std::vector<double>> csvColumns(const std::string& file, const std::vector<std::string>& names)
{
    // Columns come back in the order of the names asked for, and that order must match the i and j
    // indexes stored in matrices.csv.
    const CsvTable table = readCsv(testDataDir() / "shared" / "data" / file);
    std::vector<std::vector<double>> columns;
    for (const std::string& name : names)
        columns.push_back(table.numbers(name, kMissing));
    return columns;
}

// Entry k of both vectors belongs to column k; a column without values has the missing value in
// both.
struct Limits {
    std::vector<double> minimums, maximums;
};
Limits limitsOf(const std::vector<std::vector<double>>& columns)
{
    Limits l;
    for (const auto& column : columns) {
        // Starting from missing rather than from zero or a large number lets a column without
        // values keep missing limits. The first value found replaces both ends, so {1, 2, 3, M, 5}
        // gives 1 and 5.
        double lo = M, hi = M;
        for (const double x : column)
            if (!records::isMissing(x)) {
                lo = records::isMissing(lo) ? x : std::min(lo, x);
                hi = records::isMissing(hi) ? x : std::max(hi, x);
            }
        l.minimums.push_back(lo);
        l.maximums.push_back(hi);
    }
    return l;
}

// Takes the columns by non-const reference because mode 0 overwrites values in them; a caller that
// still needs the raw data must pass a copy. The limits are read beforehand, so they still cover
// rows that mode 0 then drops: {7, 7, 7, 1} enters with 1 and 7.
MultiVarPreparation prepare(std::vector<std::vector<double>>& columns, int mode)
{
    const Limits l = limitsOf(columns);
    // The pointers must refer to the caller's own vectors, hence the reference in the loop;
    // pointers to loop copies would dangle.
    std::vector<std::vector<double>*> pointers;
    for (auto& column : columns)
        pointers.push_back(&column);
    return PrepareMultiVarData(pointers, l.minimums, l.maximums, mode);
}

// Views without copying: the columns must outlive the result and must not be resized meanwhile.
// The two iterators select vector's range constructor, which turns each column into one span.
std::vector<std::span<const double>> spans(const std::vector<std::vector<double>>& columns)
{
    return {columns.begin(), columns.end()};
}

TEST(MultiVarData, CompleteRowsAndTheErrorsOfBothModes)
{
    // An empty counts list means that no counts are compared for that case.
    struct Case {
        const char* what;
        std::vector<std::vector<double>> columns;
        int mode;
        int error;
        int completeRows;
        std::vector<double> counts;
    };
    // The expected row counts also show the order of the checks: {4, 4, 4} is refused with
    // completeRows still 0 although its three rows are complete, while the last case has counted
    // its 3 rows before the lack of spread is found.
    const Case cases[] = {
        {"mode 0 keeps complete rows", {{1, 2, 3, M, 5}, {2, 4, 1, 3, M}}, 0, 0, 3, {3, 3}},
        {"mode 1 keeps every value", {{1, 2, 3, M, 5}, {2, 4, 1, 3, M}}, 1, 0, 3, {4, 4}},
        {"one distinct value", {{4, 4, 4}, {1, 2, 3}}, 1, 1042, 0, {}},
        {"a column without values", {{M, M, M}, {1, 2, 3}}, 0, 1042, 0, {}},
        {"rows never complete together", {{1, 2, M, M}, {M, M, 3, 4}}, 1, 1007, 0, {}},
        {"one complete row", {{1, 2, M}, {M, 5, 6}}, 0, 1007, 1, {}},
        // Spread only in rows the other column leaves incomplete: equal after the deletion.
        {"no spread once incomplete rows go", {{7, 7, 7, 1}, {1, 2, 3, M}}, 0, 1042, 3, {3, 3}},
    };
    // Copied by value because the cases are const and prepare may write into the columns.
    for (Case c : cases) {
        const MultiVarPreparation prepared = prepare(c.columns, c.mode);
        EXPECT_EQ(prepared.errorMessageId, c.error) << c.what;
        EXPECT_EQ(prepared.completeRows, c.completeRows) << c.what;
        for (std::size_t k = 0; k < c.counts.size() && k < prepared.columns.size(); ++k)
            EXPECT_EQ(prepared.columns[k].count, c.counts[k]) << c.what;
    }
    // Mode 0 blanks the incomplete rows in every column; mode 1 leaves the values alone.
    std::vector<std::vector<double>> columns = {{1, 2, 3, M, 5}, {2, 4, 1, 3, M}};
    const MultiVarPreparation prepared = prepare(columns, 0);
    // Row 4 lacks a value in the first column, so the 3 beside it is blanked as well.
    EXPECT_EQ(columns[1], (std::vector<double>{2, 4, 1, M, M}));
    EXPECT_DOUBLE_EQ(prepared.columns[0].mean, 2.0);
    // The values left are 2, 4 and 1 with mean 7/3; their squared deviations sum to 14/3, which
    // divided by n - 1 = 2 gives 7/3.
    EXPECT_DOUBLE_EQ(prepared.columns[1].stdDev, std::sqrt(7.0 / 3.0));
}

TEST(MultiVarData, MtcarsMatricesAgreeWithR)
{
    const auto reference = referenceMatrices();
    std::vector<std::vector<double>> columns = csvColumns("mtcars.csv", {"mpg", "disp", "hp", "wt"});
    const MultiVarPreparation prepared = prepare(columns, 0);
    ASSERT_EQ(prepared.errorMessageId, 0);
    EXPECT_EQ(prepared.completeRows, 32);
    // The means are those of the preparation, so they describe the same rows as the columns handed
    // on with them.
    std::vector<double> means;
    for (const auto& c : prepared.columns)
        means.push_back(c.mean);
    // Pairs each matrix constant with the kind name under which matrices.csv stores its reference
    // values.
    const std::pair<int, const char*> kinds[] = {{kPearsonMatrix, "pearson"},
                                                 {kSpearmanMatrix, "spearman"},
                                                 {kCovarianceMatrix, "covariance"},
                                                 {kPartialMatrix, "partial"}};
    for (const auto& [kind, name] : kinds) {
        const PairwiseMatrix m = ComputePairwiseMatrix(spans(columns), kind, 0, means, true);
        ASSERT_EQ(m.messageId, 0) << name;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                const double expected = reference.at({"mtcars", name, i, j});
                // The matrix is stored row by row, so cell (i, j) of four variables lies at i * 4
                // + j.
                const double got = m.values[static_cast<std::size_t>(i * 4 + j)];
                // A missing reference cell demands a missing result. Other cells may differ by
                // 1e-12, scaled up for large values: an expected covariance of 5000 would allow
                // 5e-9.
                if (records::isMissing(expected))
                    EXPECT_TRUE(records::isMissing(got)) << name << i << j;
                else
                    EXPECT_NEAR(got, expected, 1e-12 * std::max(1.0, std::fabs(expected))) << name << i << j;
                // P-values are compared off the diagonal for the Pearson and Spearman kinds, under
                // the keys pearsonP and spearmanP.
                if (i != j && kind != kPartialMatrix && kind != kCovarianceMatrix) {
                    const std::string pName = std::string(name) + "P";
                    EXPECT_NEAR(CorrelationPValue(got, 32, kind), reference.at({"mtcars", pName, i, j}), 1e-12)
                        << name << i << j;
                }
            }
    }
}

TEST(MultiVarData, AirqualityAllDataUsesEachPairsRows)
{
    const auto reference = referenceMatrices();
    std::vector<std::vector<double>> columns = csvColumns("airquality.csv", {"Ozone", "Wind", "Temp"});
    // Copied before the first preparation so that the mode 0 part further down starts from the raw
    // values.
    std::vector<std::vector<double>> kept = columns;
    const MultiVarPreparation all = prepare(columns, 1);
    ASSERT_EQ(all.errorMessageId, 0);
    // Mode 1 still reports the number of complete rows, although the matrices may use more rows
    // than these.
    EXPECT_EQ(all.completeRows, 116);
    std::vector<double> means;
    for (const auto& c : all.columns)
        means.push_back(c.mean);
    for (const int kind : {kCovarianceMatrix, kPearsonMatrix}) {
        const PairwiseMatrix m = ComputePairwiseMatrix(spans(columns), kind, 1, means, true);
        const char* name = kind == kCovarianceMatrix ? "pairwiseCovariance" : "pairwisePearson";
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                EXPECT_NEAR(m.values[static_cast<std::size_t>(i * 3 + j)], reference.at({"airquality", name, i, j}),
                            1e-10)
                    << name << i << j;
                // The expected count differs by pair and cannot be below the 116 complete rows,
                // since those serve every pair.
                EXPECT_EQ(m.counts[static_cast<std::size_t>(i * 3 + j)], reference.at({"airquality", "pairs", i, j}));
            }
    }
    // Complete rows only: every pair over the same 116 rows.
    const MultiVarPreparation complete = prepare(kept, 0);
    // Taken from the mode 0 preparation, not reused from the one above, so that means and blanked
    // columns cover the same 116 rows.
    std::vector<double> completeMeans;
    for (const auto& c : complete.columns)
        completeMeans.push_back(c.mean);
    const PairwiseMatrix m = ComputePairwiseMatrix(spans(kept), kCovarianceMatrix, 0, completeMeans, true);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(m.values[static_cast<std::size_t>(i * 3 + j)],
                        reference.at({"airquality", "completeCovariance", i, j}), 1e-10);
            EXPECT_EQ(m.counts[static_cast<std::size_t>(i * 3 + j)], 116);
        }
}

TEST(MultiVarGlyphs, GridsAndRadii)
{
    // Ten complete rows: a 4 x 4 grid filled from the top left.
    std::vector<double> a, b, c;
    // a runs from 0 to 29, b repeats 0 to 6, and c has values in its first ten rows and is missing
    // after them.
    for (int r = 0; r < 30; ++r) {
        a.push_back(r);
        b.push_back(r % 7);
        c.push_back(r < 10 ? 100 : M);
    }
    const std::vector<GlyphScale> scales = {{0, 29, 14.5, 2}, {0, 6, 3, 1}};
    std::vector<double> ten(a.begin(), a.begin() + 10), tenB(b.begin(), b.begin() + 10);
    const std::vector<std::span<const double>> tenRows = {ten, tenB};
    const GlyphLayout small = LayOutGlyphs(tenRows, scales, 1, GlyphKind::Star);
    // Ten glyphs do not fit into 3 x 3 = 9 cells, so the grid takes the next size.
    EXPECT_EQ(small.gridSize, 4);
    ASSERT_EQ(small.glyphs.size(), 10u);
    // With cells 1/4 wide, the label of the first glyph is centred at 0.125 and sits on the lower
    // edge of the top row, 1 - 1/4. Glyph 4 opens the second row, whose lower edge is 1 - 2/4.
    EXPECT_DOUBLE_EQ(small.glyphs[0].labelX, 0.125);
    EXPECT_DOUBLE_EQ(small.glyphs[0].labelY, 0.75);
    EXPECT_DOUBLE_EQ(small.glyphs[4].labelY, 0.5);

    // Thirty complete rows: 25 glyphs; from row 28 three, still in a 5 x 5 grid.
    const std::vector<std::span<const double>> thirty = {a, b};
    EXPECT_EQ(LayOutGlyphs(thirty, scales, 1, GlyphKind::Star).glyphs.size(), 25u);
    const GlyphLayout late = LayOutGlyphs(thirty, scales, 28, GlyphKind::Sunray);
    // The grid does not shrink to the three glyphs drawn, which would fit into 2 x 2.
    EXPECT_EQ(late.gridSize, 5);
    ASSERT_EQ(late.glyphs.size(), 3u);
    // The first row is passed counting from 1, while a glyph stores its row counting from 0: 28
    // becomes 27.
    EXPECT_EQ(late.glyphs[0].row, 27);
    EXPECT_EQ(late.glyphs[0].rays.size(), 2u);

    // A first row past the data draws nothing rather than failing.
    const std::vector<std::span<const double>> partial = {a, c};
    // c ends after row 10, so 11 is the first number with no complete row behind it.
    EXPECT_TRUE(LayOutGlyphs(partial, scales, 11, GlyphKind::Star).glyphs.empty());

    // Every maximum: all star vertices at radius 0.7; at or below the mean: sunray radius 0.1.
    const std::vector<double> top = {29}, topB = {6};
    const std::vector<std::span<const double>> one = {top, topB};
    // The glyph is copied because the layout is a temporary that is gone after this statement; a
    // reference into it would dangle.
    const Glyph star = LayOutGlyphs(one, scales, 1, GlyphKind::Star).glyphs.at(0);
    const std::vector<double> low = {1}, lowB = {2};
    const std::vector<std::span<const double>> below = {low, lowB};
    const Glyph sun = LayOutGlyphs(below, scales, 1, GlyphKind::Sunray).glyphs.at(0);
    // One row fills a 1 x 1 grid, so the centre is (0.5, 0.5) and half a cell is 0.5: the radii
    // 0.7 and 0.1 become 0.35 and 0.05. Three outline points are checked, one more than there are
    // variables.
    for (std::size_t v = 0; v < 3; ++v) {
        EXPECT_NEAR(std::hypot(star.outlineX[v] - 0.5, star.outlineY[v] - 0.5), 0.35, 1e-12);
        EXPECT_NEAR(std::hypot(sun.outlineX[v] - 0.5, sun.outlineY[v] - 0.5), 0.05, 1e-12);
    }
    // Variable 0 points up.
    EXPECT_NEAR(star.outlineX[0], 0.5, 1e-12);
    // An x of 0.5 would also fit a vertex pointing down; this settles the direction.
    EXPECT_GT(star.outlineY[0], 0.5);
}

TEST(MultiVarGlyphs, MatrixCellsAndKeyPlaceholders)
{
    // Column 1 over column 0 in the top-left cell of a 3 x 3 matrix; values fill 0.1 to 0.933.
    const std::vector<double> x = {0, 10, M}, y = {5, 15, 7};
    const MatrixCell cell = ScatterMatrixCell(x, y, 0, 0, 3, {0, 10}, {5, 15});
    // The third row has no x value, so it yields no point; the rows kept are numbered from 0.
    ASSERT_EQ(cell.rows, (std::vector<std::int32_t>{0, 1}));
    EXPECT_NEAR(cell.x[0], 0.1 / 3, 1e-12);
    // A value's share of its range is divided by 1.2 and moved by 0.1, so the maximum 10 lands at
    // 0.933 of the cell, and the cell is a third of the plot wide.
    EXPECT_NEAR(cell.x[1], (1 / 1.2 + 0.1) / 3, 1e-12);
    // The top row of cells starts at 2/3, and the minimum 5 lies 0.1 of a cell above that.
    EXPECT_NEAR(cell.y[0], 2.0 / 3 + 0.1 / 3, 1e-12);
    // The keys sit where the sequence changes: digits for 0 to 8, capitals from 9, small letters
    // from 9 + 26 = 35, and signs from 35 + 26 = 61.
    const std::pair<int, const char*> keys[] = {{0, "{1}"},  {8, "{9}"},  {9, "{A}"},  {11, "{C}"},
                                                {35, "{a}"}, {61, "{&}"}, {62, "{@}"}, {63, "{$}"}};
    for (const auto& [v, text] : keys)
        EXPECT_EQ(KeyGlyphPlaceholder(v), text);
}

} // namespace
} // namespace orvan::test
