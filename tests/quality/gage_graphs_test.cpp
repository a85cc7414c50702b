// The gage studies' operator plots drawn as the window draws them: their legend names the
// operators under its heading while points or lines are shown, and is gone without them, also
// when the options change between two builds of the same pane.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/lumira.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/quality/gage_analysis.h"
#include "modules/quality/gage_graphs.h"
#include "platform/canvas_recording.h"
#include "platform/canvas_widget.h"
#include "records/gage_layout.h"
#include "tests/quality/quality_graph_fixture.h"

namespace quental::test {
namespace {

namespace mf = modframework;
namespace gg = records::gage;

class GageOperatorPlot : public QualityGraphTest {
protected:
    void TearDown() override
    {
        lumira::KillGraph(pane.graphNumber);
        QualityGraphTest::TearDown();
    }

    // Two operators, "jo" and "al", measure three parts twice each.
    void averageAndRange()
    {
        record.procCode = gg::kAnovaCode;
        auto& table = record.variableTable;
        table[gg::kEntryOperator].data = std::string("jojojojojojoalalalalalal");
        table[gg::kEntryOperator].type = 'C';
        table[gg::kEntryOperator].width = 2;
        table[gg::kEntryPart].data = std::vector<double>{1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3};
        table[gg::kEntryTrial].data = std::vector<double>{1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2};
        table[gg::kEntryMeasurement].data =
            std::vector<double>{2.1, 2.3, 3.0, 3.2, 4.1, 3.9, 2.0, 2.2, 3.1, 3.3, 4.0, 4.2};
        table[gg::kEntryMeasurement].minimum = 2.0;
        table[gg::kEntryMeasurement].maximum = 4.2;
        record.rowsAtSetup = 12;
        record.setOptionValue(gg::kValueStudyFactor, 5.15);
        ComputeGageRecord(record);
        ASSERT_EQ(record.errorMessageId, 0);
    }

    // The texts the window draws of the operator plot built with these options.
    std::vector<std::string> drawnTexts(int (*builder)(records::PaneView*, int, int), bool points, bool lines)
    {
        record.optionBlock1[gg::kWordPlotPoints] = points ? 1 : 0;
        record.optionBlock1[gg::kWordPlotLines] = lines ? 1 : 0;
        mf::SetCurrentGraphRecord(&pane);
        builder(nullptr, 0, gg::kArOperatorPlotItem);
        platform::CanvasWidget window;
        window.resize(600, 450);
        platform::RecordingCanvas canvas(platform::DeviceCaps::forSize(600, 450));
        lumira::Redraw(pane.graphNumber, &window, canvas, 1.0, 0, nullptr, 0);
        std::vector<std::string> texts;
        for (const platform::Primitive& p : canvas.primitives())
            if (p.kind == platform::PrimitiveKind::Text)
                texts.push_back(p.text);
        return texts;
    }

    records::PaneGraphRecord pane;
};

bool has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Each build on the same pane, with the options in turn: the heading and the names show exactly
// while points or lines do, whichever options the build before had.
TEST_F(GageOperatorPlot, TheLegendFollowsPointsAndLinesFromBuildToBuild)
{
    averageAndRange();
    const struct {
        bool points, lines;
    } builds[] = {{true, true}, {false, false}, {true, false}, {false, false}, {false, true}, {true, true}};
    for (const auto& b : builds) {
        SCOPED_TRACE(std::to_string(b.points) + std::to_string(b.lines));
        const std::vector<std::string> texts = drawnTexts(BuildGageOperatorPlot, b.points, b.lines);
        const bool legend = b.points || b.lines;
        EXPECT_EQ(has(texts, "Operators"), legend);
        EXPECT_EQ(has(texts, "jo"), legend);
        EXPECT_EQ(has(texts, "al"), legend);
        EXPECT_TRUE(has(texts, "Gage Measurements by Operator"));
    }
}

// The range method's plot names its two columns the same way.
TEST_F(GageOperatorPlot, TheRangeMethodsLegendFollowsPointsAndLinesToo)
{
    record.procCode = gg::kRangeCode;
    auto& table = record.variableTable;
    table[gg::kEntryOperatorA].expression = "first";
    table[gg::kEntryOperatorA].data = std::vector<double>{2.1, 3.0, 4.1, 2.6};
    table[gg::kEntryOperatorA].minimum = 2.1;
    table[gg::kEntryOperatorA].maximum = 4.1;
    table[gg::kEntryOperatorB].expression = "second";
    table[gg::kEntryOperatorB].data = std::vector<double>{2.0, 3.3, 4.0, 2.5};
    table[gg::kEntryOperatorB].minimum = 2.0;
    table[gg::kEntryOperatorB].maximum = 4.0;
    record.rowsAtSetup = 4;
    ComputeRangeRecord(record);
    ASSERT_EQ(record.errorMessageId, 0);
    for (const bool shown : {false, true, false}) {
        const std::vector<std::string> texts = drawnTexts(BuildRangeMethodOperatorPlot, shown, shown);
        EXPECT_EQ(has(texts, "Operators"), shown);
        EXPECT_EQ(has(texts, "first"), shown);
        EXPECT_EQ(has(texts, "second"), shown);
    }
}

} // namespace
} // namespace quental::test
