// Multiple Regression's graphs built in a window.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/record_slots.h"
#include "analysis/multipleregression/multiple_regression_analysis.h"
#include "analysis/multipleregression/multiple_regression_save.h"
#include "commentary/multiple_regression_text.h"
#include "commentary/paragraph.h"
#include "records/graph_record.h"
#include "records/missing_value.h"
#include "records/multiple_regression_layout.h"
#include "tests/analysis/onevariable_window.h"
#include "tests/support/graph_series.h"

namespace orvan::test {
namespace {

namespace layout = records::multipleregression;
constexpr double kMissing = records::kMissing;

std::pair<double, double> pointOf(const records::GraphRecord& g, int i)
{
    const auto row = static_cast<std::size_t>(i * g.rowWidth);
    return {g.matrix[row], g.matrix[row + 1]};
}

class MultipleRegressionWindow : public OneVariableWindow {
protected:
    int openRegression(const std::string& y, const std::vector<std::string>& xs, const std::string& weight)
    {
        return openWindow(
            layout::kProcCode, layout::kTextItems, layout::kGraphItems,
            [&](AnalysisRecord& r) {
                r.variableCount = 1;
                r.columnCount = static_cast<int>(xs.size());
                r.variableTable[0].expression = y;
                r.variableTable[layout::kEntryWeight].expression = weight;
                for (std::size_t j = 0; j < xs.size(); ++j)
                    r.columnTable[j].expression = xs[j];
            },
            [](AnalysisRecord& r) { setOptionDefaults(multipleRegressionAnalysis(), r); });
    }

    // y on x and z, the component-effects plot on x.
    void openComponentExample()
    {
        addColumn("y", {3.1, 4.0, 6.2, 7.7, 10.4, 11.6, 14.1, 15.8});
        addColumn("x", {1.3, 2, 3, 4, 5, 6, 7, 8.4});
        addColumn("z", {2.5, 1.5, 3.5, 2.0, 4.5, 3.0, 1.0, 2.5});
        ASSERT_EQ(openRegression("y", {"x", "z"}, ""), 1);
        ASSERT_EQ(record().errorMessageId, 0);
        record().optionBlock1[layout::kWordComponentColumn] = 0;
    }
};

// The limits the plot of the fitted model draws are those the reports table prints and Save
// Results writes, also in a weighted fit, where the leverage carries the row's weight.
TEST_F(MultipleRegressionWindow, FittedModelLimitsAreTheSavedLimits)
{
    addColumn("y", {3.1, 4.0, 6.2, 7.7, 10.4, 11.6, 14.1, 15.8, kMissing});
    addColumn("x", {1, 2, 3, 4, 5, 6, 7, 8, 4.5});
    addColumn("z", {2.5, 1.5, 3.5, 2.0, 4.5, 3.0, 1.0, 2.5, 2.0});
    addColumn("w", {1, 2, 0.5, 4, 1, 3, 2, 0.25, 2});
    ASSERT_EQ(openRegression("y", {"x", "z"}, "w"), 1);
    ASSERT_EQ(record().errorMessageId, 0);
    const MultiRegSavedColumns saved = MultiRegSavedValues(multiRegRows(record()), 95.0, 9);

    const struct {
        int limits;
        int lower, upper;
    } cases[] = {
        {1, kMultiRegSavedLowerForecast, kMultiRegSavedUpperForecast},
        {2, kMultiRegSavedLowerMean, kMultiRegSavedUpperMean},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limits);
        record().optionBlock1[layout::kWordFittedPlotAxis] = 2; // the row number, in row order
        record().optionBlock1[layout::kWordFittedPlotLimits] = c.limits;
        const records::PaneGraphRecord& pane = graph(13);
        const records::GraphRecord& g = engineGraph(13);
        // The eight rows of the fit, the line through all nine fitted values, a segment a row.
        std::vector<Series> expected{{8, 0, 1}, {9, 1, 0}};
        expected.resize(2 + 9, Series{2, 6, 0});
        ASSERT_EQ(seriesOf(g), expected);
        for (int r = 0; r < 9; ++r) {
            const auto [x0, low] = pointOf(g, 17 + 2 * r);
            const auto [x1, high] = pointOf(g, 18 + 2 * r);
            EXPECT_NEAR(x0, along(pane, 1, r + 1.0), 1e-12);
            EXPECT_NEAR(low, along(pane, 2, saved[static_cast<std::size_t>(c.lower)][static_cast<std::size_t>(r)]),
                        1e-12)
                << "row " << r + 1;
            EXPECT_NEAR(high, along(pane, 2, saved[static_cast<std::size_t>(c.upper)][static_cast<std::size_t>(r)]),
                        1e-12)
                << "row " << r + 1;
        }
    }
}

// A row whose deleted fit has no error, or whose leverage is 1 (the only row of its indicator),
// has no Studentized residual: the residual plots leave it out and scale their vertical axis on
// the rows that have one, not on the tables' codes for it (-32768, 999999999.99).
TEST_F(MultipleRegressionWindow, ResidualPlotsLeaveOutRowsWithoutStudentizedResidual)
{
    // Without row 5, y lies on a line of x.
    addColumn("y", {1, 2, 3, 4, 9, 6, 7, 8, kMissing});
    addColumn("y2", {1, 2.5, 3, 4, 9, 6, 7, 8, 3});
    addColumn("x", {1, 2, 3, 4, 5, 6, 7, 8, 9});
    addColumn("d", {0, 0, 0, 0, 0, 0, 0, 0, 1});
    const struct {
        const char* name;
        const char* y;
        std::vector<std::string> xs;
        int rowsPlotted;
    } cases[] = {
        {"deleted fit without error", "y", {"x"}, 7},
        {"leverage 1", "y2", {"x", "d"}, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(openRegression(c.y, c.xs, ""), 1);
        ASSERT_EQ(record().errorMessageId, 0);
        for (const int item : {10, 11, 12}) {
            SCOPED_TRACE(item);
            ASSERT_NE(record().optionBlock1[static_cast<std::size_t>(layout::kWordResidualType10 + item - 10)], 0);
            const records::PaneGraphRecord& pane = graph(item);
            const records::GraphRecord& g = engineGraph(item);
            // The rows with a Studentized residual, then the zero line.
            EXPECT_EQ(seriesOf(g), (std::vector<Series>{{c.rowsPlotted, 0, 1}, {2, 1, 0}}));
            // The largest of them is well under 100; a code stretched the axis to thousands.
            EXPECT_GT(along(pane, 2, 100.0), 1.0);
            EXPECT_LT(along(pane, 2, -100.0), 0.0);
        }
        closeAnalysisRecord(0);
    }
}

// The component line runs across the whole horizontal axis as scaled, as the zero line of the
// residual plots does, at the height of the component effect there.
TEST_F(MultipleRegressionWindow, ComponentLineSpansTheScaledAxis)
{
    ASSERT_NO_FATAL_FAILURE(openComponentExample());
    const records::PaneGraphRecord& pane = graph(8);
    const records::GraphRecord& g = engineGraph(8);
    ASSERT_EQ(seriesOf(g), (std::vector<Series>{{8, 0, 1}, {2, 1, 0}}));
    const auto [x0, y0] = pointOf(g, 8);
    const auto [x1, y1] = pointOf(g, 9);
    // The axis is scaled past the data (1.3 to 8.4), so the line reaches beyond both of them.
    EXPECT_NEAR(x0, 0.0, 1e-12);
    EXPECT_NEAR(x1, 1.0, 1e-12);
    EXPECT_LT(along(pane, 1, 1.3), 1.0);
    EXPECT_GT(along(pane, 1, 1.3), 0.0);
    // Its slope is the coefficient of x.
    const double b = multiRegResults(record()).coefficients[1];
    const auto& scaleX = pane.axisScales[0];
    const auto& scaleY = pane.axisScales[1];
    EXPECT_NEAR((y1 - y0) * scaleY.factor / ((x1 - x0) * scaleX.factor), b, 1e-9);
}

// The component-effects paragraph writes the equation of the line the plot draws, centred on
// the mean of the plotted column.
TEST_F(MultipleRegressionWindow, ComponentParagraphCentresOnTheColumnsMean)
{
    ASSERT_NO_FATAL_FAILURE(openComponentExample());
    (void)graph(8);
    const std::string b = notarin::FormatNumber(multiRegResults(record()).coefficients[1], 16);
    EXPECT_NE(notarin::BuildMultipleRegressionText(record(), 8).find("   y = " + b + "*(x-4.5875)\r\n"),
              std::string::npos);
}

} // namespace
} // namespace orvan::test
