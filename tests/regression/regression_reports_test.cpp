// The shared report panes on small hand-made fits: the messages that stand alone, the
// undefined statistics of a row of leverage 1, the rows the Reports table lists and the counts
// of large studentized residuals.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "modules/framework/module_context.h"
#include "modules/regression/regression_reports.h"
#include "records/missing_value.h"

namespace briskel {
namespace {

constexpr double kMissing = records::kMissing;

class ReportsTest : public ::testing::Test {
protected:
    void SetUp() override { modframework::moduleContext().useResourceModule("PELNOR"); }
    void TearDown() override { modframework::moduleContext().useResourceModule({}); }
};

// n rows with the given residuals (fitted 10), leverages and residual sum of squares.
RegressionRows fit(const std::vector<double>& residuals, const std::vector<double>& leverage, double sse, int p)
{
    RegressionRows rows;
    rows.response = "Y";
    for (double e : residuals) {
        rows.fitted.push_back(10.0);
        rows.observed.push_back(e == kMissing ? kMissing : 10.0 + e);
    }
    rows.leverage = leverage;
    rows.n = static_cast<int>(residuals.size());
    rows.sse = sse;
    rows.p = rows.pReports = p;
    return rows;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        out.push_back(text.substr(start, end - start));
    return out;
}

TEST_F(ReportsTest, TooFewResidualDegreesOfFreedomOrNoResidualVariationGiveTheMessageAlone)
{
    struct Case {
        int n;
        int p;
        double sse;
    };
    for (const Case c : {Case{3, 2, 1.0}, Case{2, 2, 1.0}, Case{5, 2, 0.0}}) {
        RegressionRows rows = fit(std::vector<double>(static_cast<std::size_t>(c.n), 0.5),
                                  std::vector<double>(static_cast<std::size_t>(c.n), 0.2), c.sse, c.p);
        DiagnosticCounts counts;
        counts.over2 = 7;
        EXPECT_EQ(UnusualResidualsText(rows, counts), "Cannot compute Studentized residuals.") << c.n << " " << c.sse;
        EXPECT_EQ(InfluentialPointsText(rows, counts), "Cannot compute influence measures.") << c.n << " " << c.sse;
        EXPECT_EQ(counts.over2, 7) << "the counts keep their values";
    }
}

TEST_F(ReportsTest, ARowOfLeverageOneShowsTheSentinelAndIsListed)
{
    const RegressionRows rows = fit({0.5, -0.5, 0.25, 0.0, 1.0, -0.25}, {0.2, 0.2, 0.2, 0.2, 1.0, 0.2}, 2.0, 2);
    DiagnosticCounts counts;
    const auto unusual = lines(UnusualResidualsText(rows, counts));
    ASSERT_EQ(unusual.size(), 8u);
    EXPECT_EQ(unusual[5], "     5          11.0          10.0           1.0  999999999.99");
    const auto influential = lines(InfluentialPointsText(rows, counts));
    ASSERT_EQ(influential.size(), 9u);
    EXPECT_EQ(influential[5], "     5           1.0  999999999.99  999999999.99  999999999.99");
    EXPECT_EQ(influential[7], "Average leverage of single data point = 0.333333");
    EXPECT_EQ(counts.leverage3, 0) << "1 is not above 3 times 1/3";
    EXPECT_EQ(counts.largeDfits, 1);
    EXPECT_EQ(counts.largeCook, 1);
}

TEST_F(ReportsTest, LargeStudentizedResidualsAreCountedOncePerThreshold)
{
    // Leverage 0, 10 residual degrees of freedom: t = e / sqrt((SSE - e^2) / 9).
    const double sse = 2.44;                                         // e = 1 gives t = 2.5
    const double e32 = std::sqrt(3.2 * 3.2 * sse / (9 + 3.2 * 3.2)); // t = 3.2
    std::vector<double> residuals(12, 0.1);
    residuals[2] = 1.0;
    residuals[7] = -e32;
    const RegressionRows rows = fit(residuals, std::vector<double>(12, 0.0), sse, 2);
    DiagnosticCounts counts;
    const auto listed = lines(UnusualResidualsText(rows, counts));
    ASSERT_EQ(listed.size(), 9u);
    EXPECT_EQ(listed[5].substr(0, 6), "     3");
    EXPECT_EQ(listed[5].substr(48), "          2.50");
    EXPECT_EQ(listed[6].substr(0, 6), "     8");
    EXPECT_EQ(listed[6].substr(48), "         -3.20");
    EXPECT_EQ(counts.over2, 2);
    EXPECT_EQ(counts.over3, 1);
}

TEST_F(ReportsTest, ReportsListPredictionsAndBlankTheResidualsOfRowsOutsideTheFit)
{
    RegressionRows rows = fit({5e-14, 0.5, kMissing, -0.5, 0.25}, {0.3, 0.3, 0.3, 0.3, 0.3}, 1.0, 2);
    rows.excluded = {0, 0, 0, 1, 0};
    rows.rowUse = {1.0, 1.0, 1.0, 1.0, 0.0};
    // Fitted values, standard errors and limits only: the rows the fit did not use.
    for (int k : {1, 4, 5, 6})
        rows.columns[k] = true;
    auto table = lines(ReportsText(rows));
    ASSERT_EQ(table.size(), 9u);
    EXPECT_EQ(table[3],
              "Row              Value    for Forecast    for Forecast    for Forecast        for Mean        for Mean");
    EXPECT_EQ(table[2].substr(38, 16), "  Lower 95.0% CL");
    EXPECT_EQ(table[5].substr(0, 6), "     3");
    EXPECT_EQ(table[6].substr(0, 6), "     5");

    // With residuals every row is listed: 5e-14, round-off of values that vary by 0.5, prints as 0;
    // the excluded row's residual and studentized residual are blank, as is the studentized
    // residual of the row only predicted.
    rows.columns[2] = rows.columns[3] = true;
    table = lines(ReportsText(rows));
    ASSERT_EQ(table.size(), 12u);
    EXPECT_EQ(table[5].substr(22, 16), "             0.0");
    EXPECT_EQ(table[7].substr(22, 32), std::string(32, ' '));
    EXPECT_EQ(table[8].substr(22, 32), std::string(32, ' '));
    EXPECT_EQ(table[9].substr(38, 16), std::string(16, ' '));
    EXPECT_EQ(table[9].substr(22, 16), "            0.25");
}

TEST_F(ReportsTest, ResidualsAloneAreTheSavedResultsResiduals)
{
    // Rows outside the fit, one only predicted, a missing observation, a weight, a leverage of 1
    // (no studentized residual), and a fit without the degrees of freedom for studentizing.
    RegressionRows some =
        fit({5e-11, 0.5, kMissing, -0.5, 0.25, 1.5, -2.0}, {0.3, 0.3, 0.3, 0.3, 0.3, 1.0, 0.1}, 4.0, 2);
    some.excluded = {0, 0, 0, 1, 0, 0, 0};
    some.rowUse = {1.0, 1.0, 1.0, 1.0, 0.0, 1.0, 1.0};
    some.weights = {1.0, 2.0, 1.0, 1.0, 1.0, 0.5, 3.0};
    RegressionRows few = fit({0.5, -0.5, 0.25}, {0.5, 0.5, 0.5}, 1.0, 2);
    for (const RegressionRows* rows : {&some, &few}) {
        const auto saved = SavedRowValues(*rows);
        EXPECT_EQ(SavedResiduals(*rows, false), saved[7]);
        EXPECT_EQ(SavedResiduals(*rows, true), saved[8]);
    }
}

TEST_F(ReportsTest, ALongListingStopsWithDotsAndKeepsItsClosingLines)
{
    // Every row's studentized residual is 2.5 and its leverage high: all would be listed. The
    // usual limit, then the shorter one of the comparison of regression lines.
    RegressionRows rows = fit(std::vector<double>(3000, 1.0), std::vector<double>(3000, 0.01), 2.44, 2);
    DiagnosticCounts counts;
    for (const std::size_t limit : {std::size_t{59952}, std::size_t{30000}}) {
        if (limit != rows.textLimit)
            rows.textLimit = limit;
        for (const std::string& text : {UnusualResidualsText(rows, counts), InfluentialPointsText(rows, counts)}) {
            const auto all = lines(text);
            const auto dots = std::find(all.begin(), all.end(), "...");
            ASSERT_NE(dots, all.end());
            EXPECT_GT(text.find("..."), limit - 80u);
            EXPECT_LT(text.find("..."), limit + 80u);
            EXPECT_EQ(*(dots + 1), std::string(62, '-'));
        }
    }
    rows.textLimit = 59952;
    EXPECT_LT(counts.largeCook + counts.largeDfits, 2 * 3000) << "the rows after the dots are not counted";
    EXPECT_NE(InfluentialPointsText(rows, counts).find("Average leverage of single data point = "), std::string::npos);
}

TEST_F(ReportsTest, ResidualAnalysisCountsLineKeepsItsBlankWithAndWithoutValidationRows)
{
    const std::array<double, 6> estimation{32, 0.25, 0.4, 2.5, 0.0, -0.1};
    struct Case {
        double validationCount;
        std::string countsLine;
    };
    const Case cases[] = {
        {0, "n     32               "},
        {kMissing, "n     32               "},
        {7, "n     32               7               "},
    };
    for (const Case& c : cases) {
        const std::array<double, 6> validation{c.validationCount, kMissing, kMissing, kMissing, kMissing, kMissing};
        const auto all = lines(ResidualAnalysisText(estimation, validation));
        ASSERT_GE(all.size(), 5u);
        EXPECT_EQ(all[3], c.countsLine) << "validation count " << c.validationCount;
        EXPECT_EQ(all[4].substr(0, 6), "MSE   ");
    }
}

} // namespace
} // namespace briskel
