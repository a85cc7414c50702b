// The graph panes of Descriptive Methods built on a record prepared in place and read back from
// the graph the engine keeps: Nile's autocorrelation bars and limits against R, the integrated
// periodogram's bands, the vertical plot's baseline and the refusals; the subseries and index
// plots of Seasonal Decomposition.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/lumira.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "modules/timeseries/decomposition_panes.h"
#include "modules/timeseries/descriptive_interpret.h"
#include "modules/timeseries/descriptive_plots.h"
#include "modules/timeseries/time_series_analysis.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/missing_value.h"
#include "records/pane_graph_record.h"
#include "tests/timeseries/time_series_plugin.h"

namespace sevorn::test {
namespace {

namespace mf = modframework;

// Draws graph panes without a user interface and checks the series, bars, text lines and
// paragraphs that come out. The fixture registers an analysis record, a casebook and a pane record
// with the module framework; a test then loads data through prepare or prepareQuarters, calls a
// pane function, and reads the result from the graphics engine by the pane's graph number.
// Coordinates are stored as fractions of the axes, so the helpers turn them back into data units
// with the pane's axis scales. Preparation has to come before drawing, and options that shape the
// prepared results before that.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

class DescriptivePlots : public ::testing::Test {
protected:
    // The framework is handed the addresses of the fixture's own members, so whatever is
    // registered here has to be unregistered in TearDown.
    void SetUp() override
    {
        lumira::startGraphicsEngine();
        lumira::SetFirstDefaults(nullptr, 0);
        lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
        mf::moduleContext().useResourceModule("RASKEN");
        mf::moduleContext().setCasebook(&casebook);
        mf::fileRecord(0, &record, nullptr);
        mf::SetCurrentGraphRecord(&pane);
        record.procCode = kProcCodes[kDescriptive];
        for (const auto& [option, value] : std::vector<std::pair<int, int>>{{kOptAcfLags, 24},
                                                                           {kOptPacfLags, 24},
                                                                           {kOptCcfLags, 24},
                                                                           {kOptBoxPierceLags, 24},
                                                                           {kOptRemoveMean, 1},
                                                                           {kOptSeqPlotPoints, 1},
                                                                           {kOptSeqPlotLines, 1},
                                                                           {kOptPeriodogramPlotPoints, 1},
                                                                           {kOptPeriodogramPlotLines, 1}})
            record.optionBlock1[static_cast<std::size_t>(option)] = value;
        // A level of 95% is what puts the factor 1.96 into the correlation limits tested below.
        record.setOptionValue(kValAcfConfidence, 95.0);
        record.setOptionValue(kValPacfConfidence, 95.0);
        record.setOptionValue(kValStartIndex, 1.0);
        record.setOptionValue(kValSamplingInterval, 1.0);
    }
    // The graph belongs to the engine and outlives the pane record unless it is killed, which
    // needs the number still held in pane. The framework's pointers are then cleared before the
    // casebook, record and pane they refer to are destroyed with the fixture.
    void TearDown() override
    {
        lumira::KillGraph(pane.graphNumber);
        mf::SetCurrentGraphRecord(nullptr);
        mf::fileRecord(0, nullptr, nullptr);
        mf::moduleContext().setCasebook(nullptr);
        mf::moduleContext().useResourceModule({});
    }

    // The column name serves both as the variable's expression and as the key to its data. The
    // entry must be filled before PrepareSeries, which works from the record. A failed ASSERT_EQ
    // ends just this helper, not the test that called it.
    void prepare(const std::string& file, const std::string& column)
    {
        records::VariableEntry& data = record.variableTable[kADataVariable];
        data.expression = column;
        data.data = sharedColumn(file, column);
        PrepareSeries(record, kDescriptive);
        ASSERT_EQ(record.errorMessageId, 0);
    }

    // Three cycles of a quarterly series decomposed.
    void prepareQuarters(int method)
    {
        // The values are 10 times the quarter plus 2 for each cycle gone by. The quarters
        // therefore have means 12, 22, 32 and 42, and the cycles total 100, 108 and 116, which the
        // subseries tests rely on.
        records::VariableEntry& data = record.variableTable[kADataVariable];
        data.expression = "x";
        data.data = std::vector<double>{10, 20, 30, 40, 12, 22, 32, 42, 14, 24, 34, 44};
        // Replaces the code for Descriptive Methods set in SetUp, so that the record is prepared
        // and drawn as a decomposition.
        record.procCode = kProcCodes[kDecomposition];
        record.optionBlock1[kOptSeasonLength] = 4;
        record.optionBlock1[kOptDecompMethod] = method;
        PrepareSeries(record, kDecomposition);
        ASSERT_EQ(record.errorMessageId, 0);
    }

    // Looks the graph up by number at each call. Tests that draw a second pane call this again and
    // do not go on with the reference from the first drawing.
    const lumira::Graph& graph() const
    {
        const lumira::Graph* g = lumira::GetGraphPointer(pane.graphNumber);
        EXPECT_NE(g, nullptr);
        return *g;
    }

    // The y value of a fraction of the y axis.
    double yValue(double fraction) const
    {
        // Entry 1 scales the y axis and entry 0 the x axis. With offset 500 and factor 1000, the
        // fraction 0.25 is 750; fractions 0 and 1 are the ends of the axis.
        const records::ScalePair& scale = pane.axisScales[1];
        return scale.offset + fraction * scale.factor;
    }
    double xValue(double fraction) const
    {
        const records::ScalePair& scale = pane.axisScales[0];
        return scale.offset + fraction * scale.factor;
    }

    // The point rows of series k (x, y and row index, kept as fractions of the axes): their x
    // and y.
    std::pair<std::vector<double>, std::vector<double>> series(std::size_t k) const
    {
        const auto& g = graph().record;
        // The rows of all point series lie one after another in a single matrix, so series k
        // starts after the counts of those before it. With counts 25, 2 and 2, series 2 starts at
        // row 27.
        std::size_t first = 0;
        for (std::size_t j = 0; j < k; ++j)
            first += static_cast<std::size_t>(g.pointSeries[j].count);
        const auto count = static_cast<std::size_t>(g.pointSeries[k].count);
        const auto width = static_cast<std::size_t>(g.rowWidth);
        std::pair<std::vector<double>, std::vector<double>> points;
        // The second condition keeps the loop inside the matrix if the counts promise more rows
        // than it holds; the shortfall then shows as a failed count below.
        for (std::size_t row = first; row < first + count && (row + 1) * width <= g.matrix.size(); ++row) {
            points.first.push_back(xValue(g.matrix[row * width]));
            points.second.push_back(yValue(g.matrix[row * width + 1]));
        }
        EXPECT_EQ(points.first.size(), count);
        return points;
    }

    // Each test gets a new fixture, so options, data and the graph number left by one do not reach
    // the next.
    records::COrvanDoc casebook;
    Record record;
    records::PaneGraphRecord pane;
};

TEST_F(DescriptivePlots, NilesAutocorrelationBarsAndBartlettLimitsAgreeWithR)
{
    prepare("data/Nile.csv", "flow");
    CorrelationPlotPane(nullptr, 0, 10);
    auto r = referenceColumns("nile_acf_plot.csv");
    const auto& g = graph().record;
    ASSERT_EQ(g.barSeries.size(), 1u);
    EXPECT_EQ(g.barSeries[0].count, 24);
    EXPECT_EQ(g.barSeries[0].style, 1);
    ASSERT_EQ(g.rectangles.size(), 24u);
    for (std::size_t k = 0; k < 24; ++k) {
        // Rectangle k is the bar of lag k + 1, 0.8 wide and centred on the lag: the first runs
        // from 0.6 to 1.4. It stands on 0, so y2 alone carries the coefficient.
        const records::RectangleEntry& bar = g.rectangles[k];
        EXPECT_NEAR(xValue(bar.x1), k + 1 - 0.4, 1e-12) << k;
        EXPECT_NEAR(xValue(bar.x2), k + 1 + 0.4, 1e-12) << k;
        EXPECT_NEAR(yValue(bar.y1), 0.0, 1e-12) << k;
        EXPECT_NEAR(yValue(bar.y2), r["acf"][k], 1e-12) << k;
    }
    // The upper and lower limits, dashed, from lag 0 on.
    ASSERT_EQ(g.pointSeries.size(), 2u);
    for (std::size_t s = 0; s < 2; ++s) {
        EXPECT_EQ(g.pointSeries[s].count, 25);
        EXPECT_EQ(g.pointSeries[s].lineStyle, 2);
        EXPECT_EQ(g.pointSeries[s].pointStyle, 0);
        const auto [x, y] = series(s);
        const double sign = s == 0 ? 1.0 : -1.0;
        // At lag 0 no earlier autocorrelation widens the limit, which leaves the normal quantile
        // over the square root of the 100 flows, about 0.196. Point k + 1 is then lag k + 1, held
        // against row k of the reference.
        EXPECT_NEAR(y[0], sign * 1.959963984540054 / 10.0, 1e-12);
        for (std::size_t k = 0; k < 24; ++k) {
            EXPECT_NEAR(x[k + 1], static_cast<double>(k + 1), 1e-12);
            EXPECT_NEAR(y[k + 1], sign * r["limit"][k], 1e-12) << k;
        }
    }
}

TEST_F(DescriptivePlots, IntegratedPeriodogramOfLhHasTheNinetyFiveAndNinetyNinePercentBands)
{
    prepare("data/lh.csv", "hormone");
    IntegratedPeriodogramPane(nullptr, 0, 13);
    const auto& g = graph().record;
    // The curve, the diagonal, then the 95% and the 99% bands above and below it.
    ASSERT_EQ(g.pointSeries.size(), 6u);
    EXPECT_EQ(g.pointSeries[0].count, 25);
    const auto [f, v] = series(0);
    EXPECT_NEAR(f.back(), 0.5, 1e-15);
    EXPECT_NEAR(v.back(), 1.0, 1e-15);
    // The 48 values of lh give q = 23, so the bands lie about 0.284 and 0.340 from the diagonal.
    const double q = 48 / 2 - 1;
    const double offsets[] = {0.0, 1.36 / std::sqrt(q), -1.36 / std::sqrt(q), 1.63 / std::sqrt(q),
                              -1.63 / std::sqrt(q)};
    for (std::size_t s = 1; s < 6; ++s) {
        // Each of these is a straight line of two points, from (0, offset) to (0.5, 1 + offset);
        // the diagonal is the one with offset 0.
        const auto [x, y] = series(s);
        ASSERT_EQ(x.size(), 2u);
        EXPECT_NEAR(x[0], 0.0, 1e-15);
        EXPECT_NEAR(x[1], 0.5, 1e-15);
        EXPECT_NEAR(y[0], offsets[s - 1], 1e-15) << s;
        EXPECT_NEAR(y[1], 1.0 + offsets[s - 1], 1e-15) << s;
        EXPECT_EQ(g.pointSeries[s].lineStyle, s == 1 ? 11 : 6);
    }
    // lh leaves the outer bands: its integrated periodogram reaches 0.333 at frequency 1/16.
    const PeriodogramBands bands = IntegratedPeriodogramBands(48);
    EXPECT_EQ(IntegratedBoundsCrossed(f, v, bands), 2);
    // Fewer than 3 values: no bands, nothing crossed.
    EXPECT_FALSE(IntegratedPeriodogramBands(2).drawn);
    EXPECT_EQ(IntegratedBoundsCrossed(f, v, IntegratedPeriodogramBands(2)), 0);
}

TEST_F(DescriptivePlots, VerticalLinesRunFromTheBaselineWhichWidensTheAxis)
{
    prepare("data/Nile.csv", "flow");
    record.setOptionValue(kValSeqPlotBaseline, 1500.0);
    VerticalPlotPane(nullptr, 0, 9);
    const auto& g = graph().record;
    // One two-point line for each of the 100 flows, then the baseline itself as series 100.
    ASSERT_EQ(g.pointSeries.size(), 101u);
    const auto [x, y] = series(0);
    EXPECT_NEAR(y[0], 1120.0, 1e-9);
    EXPECT_NEAR(y[1], 1500.0, 1e-9);
    const auto [bx, by] = series(100);
    EXPECT_NEAR(by[0], 1500.0, 1e-9);
    EXPECT_NEAR(by[1], 1500.0, 1e-9);
    // The baseline of 1500 lies above every flow, so an axis scaled to the data alone would end
    // below it.
    EXPECT_GE(yValue(1.0), 1500.0);
}

// A text line of the graph, blank-padded, begins with the text.
bool startsWith(const records::TextLine& line, const std::string& text)
{
    // Searching backwards from position 0 can match at the very start only, which makes this a
    // prefix test that ignores the padding after the text.
    return std::string(line.begin(), line.end()).rfind(text, 0) == 0;
}

TEST_F(DescriptivePlots, PanesThatCannotDrawSaySo)
{
    prepare("data/lh.csv", "hormone");
    // Only the data variable was filled by prepare, so there is no second series to correlate
    // with, and the pane puts a message where the plot would be.
    CrosscorrelationPlotPane(nullptr, 0, 14);
    const auto& g = graph().record;
    EXPECT_TRUE(g.pointSeries.empty());
    ASSERT_FALSE(g.lineTemplates.empty());
    EXPECT_TRUE(startsWith(g.lineTemplates[0], "No input time series variable specified.  "));

    // The data are still good here; the error number in the record is enough to make the pane
    // refuse.
    record.errorMessageId = 1007;
    HorizontalPlotPane(nullptr, 0, 8);
    ASSERT_FALSE(graph().record.lineTemplates.empty());
    EXPECT_TRUE(startsWith(graph().record.lineTemplates[0], "No output due to data error.  "));
}

TEST_F(DescriptivePlots, TheGraphsParagraphsQuoteWhatThePlotsShow)
{
    prepare("data/lh.csv", "hormone");
    IntegratedPeriodogramPane(nullptr, 0, 13);
    // The number 13 is the one the pane was drawn with, and it selects the paragraph that goes
    // with that pane.
    const std::string integrated = DescribeInterpretation(record, 13);
    EXPECT_NE(integrated.find("Also shown are 95% and 99% Kolmogorov-Smirnov bounds."), std::string::npos);
    EXPECT_NE(integrated.find("Since it crosses the outer 99% bounds, we can reject the hypothesis that the series is "
                              "random at the 99% confidence level."),
              std::string::npos)
        << integrated;
    // The lags named are the 16 shown, not the 24 asked for.
    const std::string acf = DescribeInterpretation(record, 10);
    EXPECT_NE(acf.find("In this case, one of the 16 autocorrelation coefficients is statistically significant at the "
                       "95.0% confidence level"),
              std::string::npos)
        << acf;
    // With the mean kept the ordinates do not sum to a sum of squares: no such claim.
    record.optionBlock1[kOptRemoveMean] = 0;
    // The paragraph follows the option as it stands at the call, without preparing the series
    // again. It is set back to 1 below because the next check expects the claim to return.
    EXPECT_EQ(DescribeInterpretation(record, 12).find("sum of squares"), std::string::npos);
    record.optionBlock1[kOptRemoveMean] = 1;
    const std::string periodogram = DescribeInterpretation(record, 12);
    EXPECT_NE(periodogram.find("total corrected sum of squares"), std::string::npos);
    // The plot's paragraph keeps the two blanks after its last sentence; the table's ends in its hint.
    EXPECT_EQ(periodogram.substr(periodogram.size() - 18), "ANOVA table.  \r\n\r\n");
    const std::string table = DescribeInterpretation(record, 5);
    EXPECT_EQ(table.substr(table.size() - 25), "of Graphical Options.\r\n\r\n");
    EXPECT_NE(DescribeInterpretation(record, 14).find("No crosscorrelations have been computed."), std::string::npos);
}

} // namespace
} // namespace sevorn::test

namespace sevorn::test {
namespace {

TEST_F(DescriptivePlots, AnnualSubseriesDrawEachCycleWithItsLegendAndCumulativeTotals)
{
    prepareQuarters(0);
    for (const int cumulative : {0, 1}) {
        // The value 4 asks for running totals within each cycle and 0 for the values themselves.
        record.optionBlock1[kOptSubseriesPlot] = 4 * cumulative;
        AnnualSubseriesPlotPane(nullptr, 0, 13);
        const auto& g = graph().record;
        // Three cycles, followed by a marker and a line for each in the legend: cycle 3 is series
        // 2, with its legend entries at 7 and 8.
        ASSERT_EQ(g.pointSeries.size(), 9u);
        // The last point of a running total is the sum of its cycle: 10 + 20 + 30 + 40 = 100, then
        // 108 and 116.
        const double lastOfCycle[2][3] = {{40, 42, 44}, {100, 108, 116}};
        for (std::size_t k = 0; k < 3; ++k) {
            const auto style = static_cast<std::int32_t>(k + 1);
            EXPECT_EQ(g.pointSeries[k].count, 4);
            EXPECT_EQ(g.pointSeries[k].lineStyle, style);
            EXPECT_EQ(g.pointSeries[k].pointStyle, style);
            const auto [x, y] = series(k);
            EXPECT_NEAR(x.back(), 4.0, 1e-9);
            EXPECT_NEAR(y.back(), lastOfCycle[cumulative][k], 1e-9) << cumulative << " cycle " << k + 1;
            // The legend's marker, then its line, of the cycle.
            EXPECT_EQ(g.pointSeries[3 + 2 * k].pointStyle, style);
            EXPECT_EQ(g.pointSeries[4 + 2 * k].lineStyle, style);
        }
    }
}

TEST_F(DescriptivePlots, SeasonalSubseriesSpreadEachSeasonsCyclesAroundItsMean)
{
    prepareQuarters(0);
    const double means[] = {12, 22, 32, 42};
    SeasonalSubseriesPlotPane(nullptr, 0, 12);
    {
        const auto& g = graph().record;
        // Four lines for the season means come first, then one vertical line for each of the 12
        // values, season by season.
        ASSERT_EQ(g.pointSeries.size(), 16u);
        for (std::size_t j = 0; j < 4; ++j) {
            const auto [x, y] = series(j);
            EXPECT_NEAR(x[0], j + 0.6, 1e-9);
            EXPECT_NEAR(x[1], j + 1.4, 1e-9);
            EXPECT_NEAR(y[0], means[j], 1e-9);
        }
        // Season 2's third cycle: a vertical line from its value to the season's mean.
        const auto [x, y] = series(4 + 3 + 2);
        // Index 9 skips the four means, the three cycles of season 1 and two of season 2. Season 2
        // spans 1.6 to 2.4, and at 0.4 per cycle its third cycle falls on 2.4, the right end.
        EXPECT_NEAR(x[0], 2 * 0.4 + 1 + 0.6, 1e-9);
        EXPECT_NEAR(x[1], x[0], 1e-9);
        EXPECT_NEAR(y[0], 24.0, 1e-9);
        EXPECT_NEAR(y[1], 22.0, 1e-9);
    }
    // With this option each season's values form one connected series in place of separate
    // vertical lines: four means plus four seasons make 8, and index 5 is season 2 with its three
    // cycles.
    record.optionBlock1[kOptSubseriesPlot] = 1;
    SeasonalSubseriesPlotPane(nullptr, 0, 12);
    const auto& g = graph().record;
    ASSERT_EQ(g.pointSeries.size(), 8u);
    EXPECT_EQ(g.pointSeries[5].count, 3);
    EXPECT_EQ(g.pointSeries[5].lineStyle, 1);
    EXPECT_EQ(g.pointSeries[5].pointStyle, 1);
}

TEST_F(DescriptivePlots, SeasonalIndexReferenceLineSpansTheAxisAtTheAverageIndex)
{
    for (const int method : {0, 1}) {
        // Called once per method on the same record, so the second pass overwrites the first one's
        // results before the plot is drawn again.
        prepareQuarters(method);
        SeasonalIndexPlotPane(nullptr, 0, 9);
        ASSERT_EQ(graph().record.pointSeries.size(), 2u);
        const auto [x, y] = series(1);
        EXPECT_NEAR(x[0], pane.axisScales[0].offset, 1e-9);
        EXPECT_NEAR(x[1], pane.axisScales[0].offset + pane.axisScales[0].factor, 1e-9);
        // The neutral index is 100 for the multiplicative method, whose indices are percentages,
        // and 0 for the additive one, whose indices are differences.
        EXPECT_NEAR(y[0], method == 0 ? 100.0 : 0.0, 1e-9) << method;
        // Seasons are numbered from 1. The quarters rise by 10 within each cycle, so the first is
        // lowest and the fourth highest under both methods.
        EXPECT_EQ(resultsOf(record).values[kResLowSeason], 1.0);
        EXPECT_EQ(resultsOf(record).values[kResHighSeason], 4.0);
    }
}

} // namespace
} // namespace sevorn::test
