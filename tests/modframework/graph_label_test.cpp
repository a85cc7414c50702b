// The modules' movable graph labels: added once, moved or retexted in place, never made from an
// empty text, and sent back unplaced together; and the pane's smoother through the points.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/lumira.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "records/casebook_record.h"
#include "records/missing_value.h"
#include "records/pane_graph_record.h"

namespace modframework {
namespace {

class GraphLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumira::startGraphicsEngine();
        lumira::SetFirstDefaults(nullptr, 0);
        lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
        moduleContext().useResourceModule("TESTMODULE");
        moduleContext().setCasebook(&casebook);
        SetCurrentGraphRecord(&record);
        ASSERT_NE(BeginGraphPane(0, 0), 0);
    }
    void TearDown() override
    {
        FinishGraphPane(nullptr, 0);
        lumira::KillGraph(record.graphNumber);
        SetCurrentGraphRecord(nullptr);
        moduleContext().setCasebook(nullptr);
        moduleContext().useResourceModule({});
    }

    // The labels of the graph being built: kind, text and place.
    struct Label {
        int kind;
        std::string text;
        double x, y;
        int refPosition;
    };
    static std::vector<Label> labels()
    {
        const auto& builder = graphBuilder();
        std::vector<Label> found;
        std::size_t at = 0;
        for (const auto& element : builder.elements()) {
            if (element.kind < 0)
                found.push_back({element.kind, builder.texts()[at], orvan::fromFixedPoint(builder.coordinates()[at].x),
                                 orvan::fromFixedPoint(builder.coordinates()[at].y), element.refPosition});
            at += static_cast<std::size_t>(element.lineCount);
        }
        return found;
    }

    records::PaneGraphRecord record;
    records::COrvanDoc casebook;
};

TEST_F(GraphLabels, OneLabelPerNumberMovedOrRetextedInPlace)
{
    SetGraphLabel("", 0, 0.1, 0.2, 0, 8, 0, 0, 0, 1, 1, 1);
    EXPECT_TRUE(labels().empty()) << "an empty text makes no label";
    SetGraphLabel("mean", 0, 0.1, 0.2, 0, 8, 0, 0, 0, 1, 0, 0);
    SetGraphLabel("other", 0, 0.5, 0.6, 0, 8, 0, 0, 0, 3, 0, 0);
    ASSERT_EQ(labels().size(), 1u);
    EXPECT_EQ(labels()[0].kind, -1);
    EXPECT_EQ(labels()[0].text, "mean") << "both flags clear change nothing";
    EXPECT_NEAR(labels()[0].x, 0.1, 1e-5);

    SetGraphLabel("", 0, 0.5, 0.6, 0, 8, 0, 0, 0, 3, 1, 1);
    EXPECT_EQ(labels()[0].text, "mean") << "an empty text keeps the label's";
    EXPECT_NEAR(labels()[0].x, 0.5, 1e-5);
    EXPECT_EQ(labels()[0].refPosition, 3);
    SetGraphLabel("median", 0, 0.9, 0.9, 0, 8, 0, 0, 0, 4, 0, 1);
    EXPECT_EQ(labels()[0].text, "median");
    EXPECT_NEAR(labels()[0].y, 0.6, 1e-5);

    SetGraphLabel("second", 1, 0.3, 0.3, 0, 8, 0, 0, 0, 1, 1, 1);
    ResetLabelPositions();
    ASSERT_EQ(labels().size(), 2u);
    EXPECT_EQ(labels()[1].kind, -2);
    for (const Label& label : labels()) {
        EXPECT_DOUBLE_EQ(label.x, -5.0);
        EXPECT_DOUBLE_EQ(label.y, -5.0);
    }
}

// The pane's smoother adds one series through the points with both values, in order of x.
TEST_F(GraphLabels, TheSmootherIsOneMoreSeriesOrNone)
{
    constexpr double M = records::kMissing;
    orvan::PaneGraphBuilder& g = graphBuilder();
    const std::vector<double> x = {9, 1, 8, 2, 7, 3, 6, 4, 5, 10, M, 11};
    const std::vector<double> y = {90, 10, 80, 20, 70, 30, 60, 40, 50, 100, 1, M};
    EXPECT_FALSE(AddSmootherCurve(x, y)) << "no smoother asked";
    record.smoothingMethod = 1;
    record.smoothingSpan = 50;
    EXPECT_FALSE(AddSmootherCurve(std::vector<double>{1.0, 2.0, M}, std::vector<double>{1.0, 2.0, 3.0}))
        << "two usable points";
    EXPECT_TRUE(g.series.empty());
    ASSERT_TRUE(AddSmootherCurve(x, y));
    ASSERT_EQ(g.series.size(), 1u);
    EXPECT_EQ(g.series[0].count, 10);
    // Ten points at span 50: windows of five, the third point the mean of the first five.
    EXPECT_DOUBLE_EQ(g.x[2], 3.0);
    EXPECT_DOUBLE_EQ(g.y[2], 30.0);
}

// The modules' window: 11 points at span 50 cover 5.5 points, six when rounded up, so the half
// width is 3 (the program's own panes take 5 points and a half width of 2).
TEST_F(GraphLabels, TheModulesWindowRoundsTheCoveredPointsUp)
{
    orvan::PaneGraphBuilder& g = graphBuilder();
    const std::vector<double> x = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const std::vector<double> y = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024};
    record.smoothingMethod = 1;
    record.smoothingSpan = 50;
    ASSERT_TRUE(AddSmootherCurve(x, y));
    ASSERT_EQ(g.series.size(), 1u);
    ASSERT_EQ(g.series[0].count, 11);
    // Each mean by its window: the first of points 1 to 4, the sixth of 3 to 9, the last of 8 to 11.
    EXPECT_DOUBLE_EQ(g.y[0], 15.0 / 4);
    EXPECT_DOUBLE_EQ(g.y[5], 508.0 / 7);
    EXPECT_DOUBLE_EQ(g.y[10], 1920.0 / 4);
}

} // namespace
} // namespace modframework
