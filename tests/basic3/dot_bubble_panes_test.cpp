// The graphs of the dot diagram, the bubble chart and the custom chart as the engine receives
// them: the dots' series, the bubbles' series and styles with twenty-five levels and the legend
// keys of the first twenty, and the custom chart's reference lines.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/lumira.h"
#include "modules/basic3/dot_bubble_panes.h"
#include "modules/framework/custom_chart.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/custom_chart_layout.h"
#include "records/missing_value.h"
#include "records/pane_graph_record.h"
#include "records/dot_bubble_layout.h"

namespace tervale {
namespace {

namespace mf = modframework;

// The empty override lets the compute and plot code work on a document that has no views to
// refresh.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// The module context and the graph code are given the addresses of this fixture's members, so the
// tests share global state. SetUp installs the addresses anew for each test, and TearDown must
// take them out again before the members are destroyed.
class DotBubble : public ::testing::Test {
protected:
    void SetUp() override
    {
        mf::moduleContext().useResourceModule("MARLOCK");
        lumira::startGraphicsEngine();
        lumira::SetFirstDefaults(nullptr, 0);
        lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
        mf::moduleContext().setCasebook(&casebook);
        // The record is filed under 0, the same number the tests hand to the pane functions as
        // their second argument.
        mf::fileRecord(0, &record, nullptr);
        mf::SetCurrentGraphRecord(&pane);
    }
    void TearDown() override
    {
        // A graph number of 0 marks an unused entry. The graphs live in the engine and not in the
        // record, so they have to be released here or they would outlast the test.
        for (int number : record.graphNumbers)
            if (number != 0)
                lumira::KillGraph(number);
        mf::SetCurrentGraphRecord(nullptr);
        mf::fileRecord(0, nullptr, nullptr);
        mf::moduleContext().setCasebook(nullptr);
        mf::moduleContext().useResourceModule({});
    }
    // Fills an entry as a numeric column together with its count, minimum and maximum. Missing
    // values stay in the data but out of these three: {1, missing, 3} keeps three rows and gets
    // count 2, minimum 1 and maximum 3. A column with nothing but missing values keeps count 0 and
    // missing limits.
    static void column(records::VariableEntry& entry, const std::string& name, const std::vector<double>& values)
    {
        entry.expression = name;
        entry.data = values;
        entry.type = 'N';
        entry.count = 0;
        entry.minimum = records::kMissing;
        entry.maximum = records::kMissing;
        for (double v : values)
            if (!records::isMissing(v)) {
                // Count 0 means that no value has been seen yet, so the first one replaces the
                // missing marker instead of being compared with it. The count must therefore rise
                // after both limits are set.
                entry.minimum = entry.count == 0 ? v : std::min(entry.minimum, v);
                entry.maximum = entry.count == 0 ? v : std::max(entry.maximum, v);
                ++entry.count;
            }
    }
    const records::GraphRecord& graph()
    {
        // Looks up the graph that the last pane call left in the record's first entry, so a plot
        // must have been drawn before. It throws because ASSERT macros work just in functions
        // returning void. The reference points into the engine's graph and ends with it.
        const lumira::Graph* drawn = lumira::GetGraphPointer(record.graphNumbers[0]);
        if (!drawn)
            throw std::runtime_error("no graph");
        return drawn->record;
    }

    records::COrvanDoc casebook;
    Record record;
    records::PaneGraphRecord pane;
};

TEST_F(DotBubble, DotsStackAsOneSeriesAndTheDataErrorShowsItsMessage)
{
    using namespace records::dotdiagram;
    // The sum is 14 over 6 values, hence the mean 2.33333; the squared deviations sum to 3.33333,
    // and the root of that over 5 is 0.816497.
    column(record.variableTable[kAData], "v", {1, 2, 2, 3, 3, 3});
    ComputeDotDiagram(record);
    ASSERT_EQ(record.errorMessageId, 0);
    EXPECT_EQ(DotDiagramSummaryText(record), "Analysis Summary\r\n----------------\r\nData: v\r\n\r\n"
                                             "Number of observations: 6\r\nMean: 2.33333\r\n"
                                             "Standard deviation: 0.816497\r\n\r\n");
    DotDiagramPlotPane(nullptr, 0, kPlotItem);
    const records::GraphRecord& g = graph();
    ASSERT_EQ(g.pointSeries.size(), 1u);
    EXPECT_EQ(g.pointSeries[0].count, 6);
    EXPECT_EQ(g.pointSeries[0].pointStyle, 1);
    // The vertical axis runs from 0 to the tallest stack.
    EXPECT_EQ(pane.axisScales[1].offset, 0.0);
    // The factor is the length of the axis, not its end; here the two agree because the axis
    // starts at 0. The three 3s make the tallest stack.
    EXPECT_EQ(pane.axisScales[1].factor, 3.0);

    // The same record is filled again, so the error must replace the earlier success. The missing
    // value does not count as a second, different value beside the 4s.
    column(record.variableTable[kAData], "v", {4, records::kMissing, 4});
    ComputeDotDiagram(record);
    EXPECT_EQ(record.errorMessageId, kErrAllEqual);
    const std::string text = DotDiagramSummaryText(record);
    EXPECT_TRUE(text.ends_with("Data: v\r\n\r\nCannot perform analysis.  Data values are all equal.\r\n")) << text;
}

TEST_F(DotBubble, TwentyFiveLevelsShareTheTwentiethStyleAndTwentyKeys)
{
    using namespace records::bubblechart;
    std::vector<double> x, y, size, codes;
    for (int i = 0; i < 26; ++i) {
        x.push_back(i);
        y.push_back(i % 5);
        size.push_back(i == 3 ? 0.0 : i);
        codes.push_back(i == 25 ? 25 : i + 1); // 25 levels, the last one of two rows
    }
    column(record.columnTable[kBX], "x", x);
    column(record.columnTable[kBY], "y", y);
    column(record.columnTable[kBSize], "s", size);
    column(record.columnTable[kBCodes], "c", codes);
    // The largest bubble is drawn at this size: row 25 has size 25, the maximum, and so comes out
    // as 10 below.
    record.optionBlock1[kOptMaxSize] = 10;
    record.optionBlock1[kOptFilled] = 1;
    ComputeBubbleChart(record);
    ASSERT_EQ(record.errorMessageId, 0);
    // ComputeBubbleChart writes the number of levels and of rows used back into the option block.
    EXPECT_EQ(record.optionBlock1[kOptLevels], 25);
    EXPECT_EQ(record.optionBlock1[kOptRowsUsed], 26);
    const std::string summary = BubbleChartSummaryText(record);
    EXPECT_NE(summary.find("Codes: c\r\nNumber of observations: 26\r\nNumber of levels: 25\r\n"), std::string::npos)
        << summary;

    BubbleChartPlotPane(nullptr, 0, kPlotItem);
    const records::GraphRecord& g = graph();
    ASSERT_EQ(g.facetSeries.size(), 25u);
    // Series k belongs to level k. The style number stops rising at 20, so level 1 has -1001 and
    // levels 20 to 25 all have -1020, yet each level keeps a series of its own.
    for (int k = 1; k <= 25; ++k) {
        EXPECT_EQ(g.facetSeries[static_cast<std::size_t>(k - 1)].style, -(1000 + std::min(k, 20))) << k;
        EXPECT_EQ(g.facetSeries[static_cast<std::size_t>(k - 1)].count, k == 25 ? 2 : 1) << k;
    }
    // The codes rise with the rows, so grouping the bubbles by level leaves them in row order and
    // a facet's index is also its row.
    ASSERT_EQ(g.facets.size(), 26u);
    EXPECT_DOUBLE_EQ(g.facets[25].values[2], 10.0); // the largest size
    EXPECT_EQ(g.facets[3].values[2], 0.0);
    EXPECT_EQ(g.facets[3].values[3], 3.0); // the row
    ASSERT_EQ(g.barSeries.size(), 20u);
    EXPECT_EQ(g.barSeries[0].style, 101);
    EXPECT_EQ(g.barSeries[19].style, 120);
    EXPECT_EQ(pane.legendFlag, 1);
    // Each key stands beside its label, in the plot units the legend's texts are set in, whatever
    // the scales of the axes (x runs 0 to 25 here, y 0 to 4).
    ASSERT_EQ(g.rectangles.size(), 20u);
    for (std::size_t i = 0; i < g.rectangles.size(); ++i) {
        const records::RectangleEntry& key = g.rectangles[i];
        // Key i stands i + 1 steps of Legpos[3] below Legpos[1], so the first key is one step
        // down. The square reaches 0.03 to each side of its centre.
        const double y = pane.Legpos[1] - static_cast<double>(i + 1) * pane.Legpos[3];
        EXPECT_NEAR(key.x1, pane.Legpos[0] - 0.03, 1e-12) << i;
        EXPECT_NEAR(key.x2, pane.Legpos[0] + 0.03, 1e-12) << i;
        EXPECT_NEAR(key.y1, y - 0.03, 1e-12) << i;
        EXPECT_NEAR(key.y2, y + 0.03, 1e-12) << i;
    }
}

TEST_F(DotBubble, ABubbleChartWithoutCodesIsOneSeriesOfOpenCircles)
{
    using namespace records::bubblechart;
    column(record.columnTable[kBX], "x", {1, 2, 3});
    column(record.columnTable[kBY], "y", {1, records::kMissing, 3});
    column(record.columnTable[kBSize], "s", {0, 0, 0});
    // No code column is set and the option for filled bubbles is left alone, which leads to the
    // single style -1 instead of the -1001 and onwards of coded levels.
    record.optionBlock1[kOptMaxSize] = 10;
    ComputeBubbleChart(record);
    const std::string summary = BubbleChartSummaryText(record);
    EXPECT_EQ(summary.find("Codes:"), std::string::npos);
    EXPECT_TRUE(summary.ends_with("Number of observations: 2\r\n")) << summary;
    BubbleChartPlotPane(nullptr, 0, kPlotItem);
    const records::GraphRecord& g = graph();
    ASSERT_EQ(g.facetSeries.size(), 1u);
    EXPECT_EQ(g.facetSeries[0].style, -1);
    EXPECT_EQ(g.facetSeries[0].count, 2);
    EXPECT_TRUE(g.barSeries.empty());
    for (const records::FacetEntry& bubble : g.facets)
        EXPECT_EQ(bubble.values[2], 0.0); // every size 0: drawn as 0, not 0 / 0
}

TEST_F(DotBubble, TheCustomChartDrawsEachLineAcrossItsAxis)
{
    using namespace records::customchart;
    // The first two values are the ends of the x axis. They return below as offset 10 and factor
    // 60 - 10 = 50.
    const double scaling[] = {10, 60, 10, 0, 100, 20};
    for (int k = 0; k < kScalingCount; ++k)
        record.setOptionValue(kValueXFrom + k, scaling[k]);
    // A missing position means that the line is not drawn. With all of them cleared first, the two
    // set below account for the two series expected.
    for (int k = 0; k < kLineCount; ++k)
        record.setOptionValue(kValueFirstPosition + k, records::kMissing);
    record.setOptionValue(kValueFirstPosition + 4, 50.0);
    record.optionBlock1[kOptFirstDirection + 4] = kVertical;
    record.setOptionValue(kValueFirstPosition + 6, 30.0);
    // The drawn chart is handed to the Commentator window as its pane.
    static int toldItem = 0;
    // toldItem is static, so the lambda can write to it without a capture. The hook is global and
    // is removed right after the call, before any check can end the test.
    mf::moduleContext().useWindowCommentator([](records::CProcDoc&, int item) { toldItem = item; });
    mf::CustomChartPane(nullptr, 0, kChartItem);
    mf::moduleContext().useWindowCommentator(nullptr);
    EXPECT_EQ(toldItem, kChartItem);
    const records::GraphRecord& g = graph();
    ASSERT_EQ(g.pointSeries.size(), 2u);
    EXPECT_EQ(g.pointSeries[0].count, 2);
    // The line style is the line's index plus 1: index 4 gives 5 and index 6 gives 7. Lines that
    // are not drawn do not shift the numbering.
    EXPECT_EQ(g.pointSeries[0].lineStyle, 5);
    EXPECT_EQ(g.pointSeries[0].pointStyle, 0);
    EXPECT_EQ(g.pointSeries[1].lineStyle, 7);
    EXPECT_EQ(pane.axisScales[0].offset, 10.0);
    EXPECT_EQ(pane.axisScales[0].factor, 50.0);
    EXPECT_EQ(mf::CustomChartInterpret().substr(0, 14), "   This proced");
}

} // namespace
} // namespace tervale
