// The two-way table of Crosstabulation and its statistics without any window, against R:
// table() and chisq.test() (with and without the continuity correction), fisher.test(), and the
// association measures computed in R from their definitions (Pearson's R with a two-sided P, as
// cor.test gives it) on mtcars' cyl by gear and am by vs and on infert's education by induced.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "analysis/crosstab/crosstab_analysis.h"
#include "analysis/crosstab/crosstab_statistics.h"
#include "analysis/crosstab/crosstab_table.h"
#include "records/crosstab_layout.h"
#include "records/missing_value.h"

namespace orvan::test {
namespace {

using records::kMissing;

struct Table {
    std::vector<int> cells, rows, columns;
    int total = 0;
    int r = 0, c = 0;

    Table(int r_, int c_, std::vector<int> cells_) : cells(std::move(cells_)), rows(r_, 0), columns(c_, 0), r(r_), c(c_)
    {
        for (int i = 0; i < r; ++i)
            for (int j = 0; j < c; ++j) {
                const int n = cells[static_cast<std::size_t>(i * c + j)];
                rows[static_cast<std::size_t>(i)] += n;
                columns[static_cast<std::size_t>(j)] += n;
                total += n;
            }
    }
    CountTable view() const { return CountTable{total, r, c, cells, rows, columns}; }
};

void expectRelative(double actual, double expected, const char* what)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-9 + 1e-13) << what;
}

TEST(CrosstabTable, LevelsAscendWithNumericLabelsAndSkipIncompleteRows)
{
    // Row 3 has no column value and row 5 no row value: neither margin counts them.
    const std::vector<double> rowValues{10, 2, 1, 2.5, kMissing, 2, 10};
    const std::vector<double> columnValues{1, 1, kMissing, 2, 2, 2, 2};
    const CrosstabTable table = ComputeCrosstabTable({rowValues, {}, 0}, {columnValues, {}, 0}, 7);
    EXPECT_EQ(table.total, 5);
    ASSERT_EQ(table.rows.count(), 3);
    EXPECT_EQ(table.rows.labels, std::string("2                   2.5                 10                  "));
    EXPECT_EQ(table.rows.counts, (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(table.columns.counts, (std::vector<int>{2, 3}));
    EXPECT_EQ(table.cells, (std::vector<int>{1, 1, 0, 1, 1, 1}));
    EXPECT_EQ(table.rows.levelOfRow[2], records::crosstab::kNotCounted);
    EXPECT_EQ(table.columns.levelOfRow[4], records::crosstab::kNotCounted);
    EXPECT_EQ(table.rows.levelOfRow[0], 2);
}

TEST(CrosstabTable, TextLevelsAreCaseSensitiveAndKeepTheirWholeWidth)
{
    // Width 24: the two long texts agree in their first 20 characters only.
    const std::string w(24, ' ');
    auto pad = [](std::string s) {
        s.resize(24, ' ');
        return s;
    };
    const std::string texts = pad("b") + pad("a") + pad("A") + pad("abcdefghijklmnopqrstuvwx") +
                              pad("abcdefghijklmnopqrstuvwy") + w + pad("a");
    const std::vector<double> columnValues{1, 1, 1, 1, 1, 1, 1};
    const CrosstabTable table = ComputeCrosstabTable({{}, texts, 24}, {columnValues, {}, 0}, 7);
    EXPECT_EQ(table.total, 6); // the blank text does not count
    ASSERT_EQ(table.rows.count(), 5);
    EXPECT_EQ(table.rows.counts, (std::vector<int>{1, 2, 1, 1, 1}));
    EXPECT_EQ(table.rows.labels.substr(0, 40), "A                   a                   ");
    EXPECT_EQ(table.rows.labels.substr(40, 20), "abcdefghijklmnopqrst");
    EXPECT_EQ(table.rows.labels.substr(60, 20), "abcdefghijklmnopqrst");
}

TEST(CrosstabStatistics, ChiSquareYatesAndFisherAgreeWithR)
{
    const Table cylGear(3, 3, {1, 8, 2, 2, 4, 1, 12, 0, 2});
    const ChiSquareTest chi = PearsonChiSquare(cylGear.view());
    expectRelative(chi.statistic, 18.036363636363635, "chi-square");
    EXPECT_EQ(chi.df, 4);
    expectRelative(chi.pValue, 0.001214066033785155, "P");
    EXPECT_TRUE(chi.smallExpected);

    struct Case {
        std::vector<int> cells;
        double chiSquare, yates, yatesP, twoSided, oneSided;
    };
    const Case cases[] = {
        // mtcars am by vs
        {{12, 7, 6, 7},
         0.90688259109311742,
         0.34753550543024225,
         0.55551154701314953,
         0.47269744160177962,
         0.27763086198836046},
        // equal row totals: the mirror table's probability equals the observed one's
        {{3, 1, 1, 3}, 2.0, 0.5, 0.47950012218695348, 0.48571428571428582, 0.24285714285714288},
        {{7, 2, 2, 7},
         5.5555555555555554,
         3.5555555555555554,
         0.0593464387919201,
         0.056684491978609593,
         0.028342245989304817},
        {{10, 40, 40, 10},
         36.0,
         33.640000000000001,
         6.6314919566523209e-09,
         2.2221008148312167e-09,
         1.1110504074156086e-09},
        {{0, 5, 5, 0}, 10.0, 6.4000000000000004, 0.011412036386001658, 0.0079365079365079395, 0.003968253968253968},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells[0]);
        const Table t(2, 2, c.cells);
        expectRelative(PearsonChiSquare(t.view()).statistic, c.chiSquare, "chi-square");
        const CorrectedChiSquare yates = YatesChiSquare(t.view());
        expectRelative(yates.statistic, c.yates, "Yates");
        EXPECT_NEAR(yates.pValue, c.yatesP, c.yatesP * 1e-9);
        const FisherTest fisher = FisherExactTest(t.view());
        expectRelative(fisher.twoTailed, c.twoSided, "two-sided");
        expectRelative(fisher.oneTailed, c.oneSided, "one-sided");
    }
    // |ad - bc| <= N/2: no correction left, statistic 0 and P 1.
    const CorrectedChiSquare none = YatesChiSquare(Table(2, 2, {5, 5, 5, 6}).view());
    EXPECT_EQ(none.statistic, 0.0);
    EXPECT_EQ(none.pValue, 1.0);
}

// HairEyeColor summed over sex, hair by eye with scores 1 to 4: P-values far out in their tails
// keep their digits (R: chisq.test, cor.test's two-sided P, tau-b's normal P by its formula).
TEST(CrosstabStatistics, FarTailPValuesKeepTheirDigits)
{
    const Table hairEye(4, 4, {68, 20, 15, 5, 119, 84, 54, 29, 26, 17, 14, 14, 7, 94, 10, 16});
    const ChiSquareTest chi = PearsonChiSquare(hairEye.view());
    expectRelative(chi.statistic, 138.28984162600827, "chi-square");
    EXPECT_NEAR(chi.pValue, 2.325286787098808e-25, 2.325286787098808e-25 * 1e-9);
    const std::vector<double> scores{1, 2, 3, 4};
    const AssociationStatistics s = ComputeAssociationStatistics(hairEye.view(), scores, scores);
    expectRelative(s.pearson.r, 0.21879649958503089, "Pearson R");
    EXPECT_NEAR(s.pearson.pValue, 7.5490516236969275e-08, 7.5490516236969275e-08 * 1e-9);
    expectRelative(s.tauB.tau, 0.22470259692468725, "tau-b");
    EXPECT_NEAR(s.tauB.pValue, 2.2519278861940513e-10, 2.2519278861940513e-10 * 1e-9);
}

TEST(CrosstabStatistics, AssociationMeasuresAgreeWithR)
{
    struct Case {
        const char* name;
        Table table;
        std::vector<double> x, y;
        // lambda, uncertainty, Somers' D (symmetric, rows, columns), eta (rows, columns),
        // contingency, Cramer's V, gamma, Pearson R, its P and df, tau-b, its P, tau-c, P, Q
        std::array<double, 22> expected;
    };
    const Case cases[] = {
        {"cyl by gear",
         Table(3, 3, {1, 8, 2, 2, 4, 1, 12, 0, 2}),
         {4, 6, 8},
         {3, 4, 5},
         {0.48571428571428571,
          0.44444444444444442,
          0.52941176470588236,
          0.35043715412965637,
          0.34248179947071827,
          0.35877088047628036,
          -0.51242236024844723,
          -0.52380952380952384,
          -0.50151975683890582,
          0.72850573561695531,
          0.5019442717553928,
          0.60038747178723662,
          0.53086550256932485,
          -0.65737051792828682,
          -0.49268659938947124,
          0.0041732974499473531,
          30,
          -0.51254348597056176,
          0.0016043289462357446,
          -0.4833984375,
          43,
          208}},
        {"am by vs",
         Table(2, 2, {12, 7, 6, 7}),
         {0, 1},
         {0, 1},
         {0.037037037037037035,
          0,
          0.071428571428571425,
          0.020831411243460728,
          0.020983293067220046,
          0.020681712329330259,
          0.16833667334669339,
          0.16666666666666666,
          0.17004048582995951,
          0.16834512458535877,
          0.16834512458535877,
          0.16600920190793714,
          0.16834512458535864,
          0.33333333333333331,
          0.16834512458535864,
          0.35704394993960309,
          30,
          0.16834512458535864,
          0.34860118505534743,
          0.1640625,
          84,
          42}},
        // Text row levels in character order ("0-5yrs", "12+ yrs", "6-11yrs") score 1, 2, 3.
        {"education by induced",
         Table(3, 3, {4, 2, 6, 61, 39, 16, 78, 27, 15}),
         {1, 2, 3},
         {0, 1, 2},
         {0.064377682403433473,
          0.1015625,
          0.019047619047619049,
          0.028954193122265277,
          0.030700035681799659,
          0.02739623058989555,
          -0.15360382696963509,
          -0.15019109006902059,
          -0.15717526265520534,
          0.1763291326073875,
          0.20314974361285298,
          0.24998054192230384,
          0.18255902843753438,
          -0.26793528035005598,
          -0.17609649738117056,
          0.0054204262022129676,
          246,
          -0.15364349654336143,
          0.010067549151267619,
          -0.12843067117585849,
          3597,
          6230}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AssociationStatistics s = ComputeAssociationStatistics(c.table.view(), c.x, c.y);
        const SomersResult somers = SomersD(c.table.view());
        const double actual[] = {s.lambda.symmetric,
                                 s.lambda.rowsDependent,
                                 s.lambda.columnsDependent,
                                 s.uncertainty.symmetric,
                                 s.uncertainty.rowsDependent,
                                 s.uncertainty.columnsDependent,
                                 s.somers.symmetric,
                                 s.somers.rowsDependent,
                                 s.somers.columnsDependent,
                                 s.eta.rowsDependent,
                                 s.eta.columnsDependent,
                                 s.contingency,
                                 s.cramersV,
                                 s.gamma,
                                 s.pearson.r,
                                 s.pearson.pValue,
                                 s.pearson.df,
                                 s.tauB.tau,
                                 s.tauB.pValue,
                                 s.tauC,
                                 somers.concordant,
                                 somers.discordant};
        for (std::size_t k = 0; k < c.expected.size(); ++k)
            EXPECT_NEAR(actual[k], c.expected[k], std::fabs(c.expected[k]) * 1e-9 + 1e-12) << "measure " << k;
    }
}

TEST(CrosstabStatistics, TheMeasuresTakenTogetherAreEachMeasureAloneToTheBit)
{
    // Tables of many rows with empty cells and counts past the entropy's remembered terms: the
    // pane's one pass over the cells must give every sum as the measure's own function adds it.
    // Scores that are not whole; whole scores, whose sums are exact and may be added in any
    // order; whole scores whose row squares pass 2^53 halfway down the table, negative scores,
    // and counts whose pairs pass 2^53.
    struct Case {
        const char* name;
        double xStep, xStart, yStep; // scores xStart + xStep i and 1 + yStep j (or 1 / (j + 3))
        bool wholeY;
        int largeCount;   // a count put into one cell in twenty, when above 0
        bool smallCounts; // none past the entropy's remembered terms
    };
    const Case cases[] = {
        {"scores not whole", 0.1, -3.7, 0.0, false, 0, false},
        {"positions", 1.0, 1.0, 1.0, true, 0, false},
        {"positions, small counts", 1.0, 1.0, 1.0, true, 0, true},
        {"row squares past 2^53", 1999.0, 1.0, 1.0, true, 0, false},
        {"row squares past 2^53, small counts", 5001.0, 1.0, 1.0, true, 0, true},
        {"negative scores", 3.0, -450.0, -2.0, true, 0, false},
        {"pairs past 2^53", 1.0, 1.0, 1.0, true, 3000000, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const int r = 301, c = 7;
        std::vector<int> cells(static_cast<std::size_t>(r * c));
        unsigned state = 7;
        for (int& n : cells) {
            state = state * 1103515245u + 12345u;
            const unsigned u = (state >> 8) % 100;
            n = u < 20 ? 0 : u < 23 && !k.smallCounts ? 4000 + static_cast<int>(u) * 50 : static_cast<int>(u % 37);
            if (k.largeCount > 0 && u >= 95)
                n = k.largeCount;
        }
        for (int j = 0; j < c; ++j)
            cells[static_cast<std::size_t>(j)] = 1; // no margin is zero
        const Table table(r, c, cells);
        std::vector<double> x(static_cast<std::size_t>(r)), y(static_cast<std::size_t>(c));
        for (int i = 0; i < r; ++i)
            x[static_cast<std::size_t>(i)] = k.xStart + k.xStep * i;
        for (int j = 0; j < c; ++j)
            y[static_cast<std::size_t>(j)] = k.wholeY ? 1.0 + k.yStep * j : 1.0 / (j + 3);
        const CountTable t = table.view();
        const AssociationStatistics s = ComputeAssociationStatistics(t, x, y);
        const ThreeWay lambda = GoodmanKruskalLambda(t), uncertainty = UncertaintyCoefficients(t);
        const SomersResult somers = SomersD(t);
        const EtaResult eta = EtaCoefficients(t, x, y);
        const PearsonResult pearson = PearsonRFromTable(t, x, y);
        const double chiSquare = PearsonChiSquare(t).statistic;
        const double difference = somers.concordant - somers.discordant;
        const double m = std::min(r, c);
        const std::pair<double, double> pairs[] = {
            {s.lambda.symmetric, lambda.symmetric},
            {s.lambda.rowsDependent, lambda.rowsDependent},
            {s.lambda.columnsDependent, lambda.columnsDependent},
            {s.uncertainty.symmetric, uncertainty.symmetric},
            {s.uncertainty.rowsDependent, uncertainty.rowsDependent},
            {s.uncertainty.columnsDependent, uncertainty.columnsDependent},
            {s.somers.symmetric, somers.d.symmetric},
            {s.somers.rowsDependent, somers.d.rowsDependent},
            {s.somers.columnsDependent, somers.d.columnsDependent},
            {s.eta.rowsDependent, eta.rowsDependent},
            {s.eta.columnsDependent, eta.columnsDependent},
            {s.contingency, std::sqrt(chiSquare / (chiSquare + t.total))},
            {s.pearson.r, pearson.r},
            {s.pearson.pValue, pearson.pValue},
            {s.tauB.tau, KendallTauB(t, somers.concordant, somers.discordant).tau},
            {s.gamma, difference / (somers.concordant + somers.discordant)},
            {s.tauC, 2.0 * m * difference / (static_cast<double>(t.total) * t.total * (m - 1.0))},
        };
        for (std::size_t i = 0; i < std::size(pairs); ++i)
            EXPECT_EQ(pairs[i].first, pairs[i].second) << "measure " << i;
    }
}

TEST(CrosstabStatistics, SmallTablesLeaveThePValuesBlank)
{
    // N = 2: Pearson's R has no P and no degrees of freedom; N <= 10: no normal tail for tau-b.
    const Table two(2, 2, {1, 0, 0, 1});
    const std::vector<double> scores{1, 2};
    const PearsonResult pearson = PearsonRFromTable(two.view(), scores, scores);
    EXPECT_DOUBLE_EQ(pearson.r, 1.0);
    EXPECT_EQ(pearson.pValue, kMissing);
    EXPECT_EQ(pearson.df, kMissing);
    // A perfect negative association also has no t statistic.
    const Table mirror(2, 2, {0, 3, 3, 0});
    EXPECT_EQ(PearsonRFromTable(mirror.view(), scores, scores).pValue, kMissing);
    const Table ten(2, 2, {3, 2, 2, 3});
    EXPECT_EQ(KendallTauB(ten.view(), 9, 4).pValue, kMissing);
}

TEST(CrosstabStatistics, LevelScoresReadNumericLabelsBack)
{
    const std::string labels = std::string("2.5") + std::string(17, ' ') + "10" + std::string(18, ' ');
    EXPECT_EQ(LevelScores(labels, 20, 2, true), (std::vector<double>{2.5, 10.0}));
    EXPECT_EQ(LevelScores(labels, 20, 2, false), (std::vector<double>{1.0, 2.0}));
}

TEST(CrosstabTable, EveryBlockOfTheFrequencyTableHoldsAColumn)
{
    // 13 characters per column after a 13-character label; a page narrower than two columns
    // (0 before a printer has set it) still prints one per block.
    const std::pair<int, int> cases[] = {{0, 1}, {25, 1}, {26, 1}, {39, 2}, {70, 4}, {80, 5}};
    for (const auto& [width, columns] : cases)
        EXPECT_EQ(CrosstabColumnsPerBlock(width), columns) << width;
}

} // namespace
} // namespace orvan::test
