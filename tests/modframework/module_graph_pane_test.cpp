// A module's graph pane built through the framework's layer and filed with the graphics engine:
// where the axes put the points and labels, the pane's graph numbers, and what a rebuild keeps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/lumira.h"
#include "modules/framework/binding.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "modules/framework/module_state.h"
#include "platform/canvas_recording.h"
#include "platform/canvas_widget.h"
#include "records/casebook_record.h"
#include "records/pane_graph_record.h"

namespace modframework {
namespace {

// Builds a scatter plot through the framework's global graph calls and checks both what is stored
// in the pane's record and what is drawn. The fixture makes its record current, build() runs the
// sequence from BeginGraphPane to FinishGraphPane, and the tests then read texts back with
// textsOfKind or redraw onto a recording canvas. The record outlives a build, which lets a test
// change it and build again. Each text found carries a pointer into the record, so writing through
// it moves the stored text.
struct PlacedText {
    std::string text;
    records::TextPlacement* at;
};

// The headers give a kind and a line count, while the coordinates and texts lie in two parallel
// flat arrays in header order. With line counts of 1, 0 and 6, the third element owns positions 1
// to 6.
std::vector<PlacedText> textsOfKind(records::PaneGraphRecord& r, int kind)
{
    std::vector<PlacedText> found;
    std::size_t position = 0;
    for (int h = 0; h < r.elementHeaderCount; ++h) {
        const auto& element = (*r.elementHeaders)[static_cast<std::size_t>(h)];
        // The position advances for lines of other kinds too; counting only the wanted ones would
        // pair texts with the wrong coordinates.
        for (int i = 0; i < element.lineCount; ++i, ++position)
            if (element.kind == kind) {
                auto& p = (*r.elementCoordinates)[position];
                const auto& line = (*r.elementTexts)[position];
                found.push_back({std::string(line.data(), static_cast<std::size_t>(p.length)), &p});
            }
    }
    return found;
}

// Four values of mpg against their rows.
const std::vector<double> kRows = {1, 2, 3, 4};
// The extremes, 10.4 and 33.9, are the limits build() gives the y axis.
const std::vector<double> kValues = {21, 22.8, 10.4, 33.9};

class GraphPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumira::startGraphicsEngine();
        lumira::SetFirstDefaults(nullptr, 0);
        lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
        moduleContext().useResourceModule("TESTMODULE");
        moduleContext().setCasebook(&casebook);
        SetCurrentGraphRecord(&record);
    }
    // The graph context and module state are global and outlive the fixture, so the pointers to
    // its members are cleared before those are destroyed. Dropping the added text keeps a failed
    // test from passing it on to the next graph.
    void TearDown() override
    {
        lumira::KillGraph(record.graphNumber);
        SetCurrentGraphRecord(nullptr);
        moduleContext().setCasebook(nullptr);
        moduleState().addedText.clear();
        moduleContext().useResourceModule({});
    }

    // Returns the new graph's number, or 0 when BeginGraphPane refuses; nothing else is then
    // called.
    int build()
    {
        const int number = BeginGraphPane(0, 0);
        if (number == 0)
            return 0;
        SetAxisScale(1, 1, 4, 'N');
        SetAxisScale(2, 10.4, 33.9, 'N');
        graphBuilder().setTickCounts();
        SetGraphTitleLine("mpg", 1);
        SetGraphTitles("Plot of {1}", "", "Row number", "{1}");
        AddGraphTitles();
        AddGraphAxis(1, 1, 1);
        AddGraphAxis(2, 1, 1);
        graphBuilder().addPoints(kRows, kValues, std::vector<std::int32_t>{0, 1, 2, 3}, 0, 1);
        FinishGraphPane(nullptr, 0);
        return number;
    }

    records::PaneGraphRecord record;
    records::COrvanDoc casebook;
};

// Device point of a plot position in a 400 x 300 window with the default port (-0.4, 1.8).
platform::Point plotPoint(double x, double y)
{
    // Adding 0.5 before the floor rounds to the nearest pixel, and y is turned over because device
    // rows count downward. The plot position (0.5, 0.5) gives 0.9 / 1.8 = 0.5 both ways, hence
    // (200, 150).
    return {static_cast<int>(std::floor((x + 0.4) / 1.8 * 400 + 0.5)),
            static_cast<int>(std::floor((1.0 - (y + 0.4) / 1.8) * 300 + 0.5))};
}

TEST_F(GraphPaneTest, PointsAndLabelsAreDrawnWhereTheAxesPutThem)
{
    const int number = build();
    ASSERT_NE(number, 0);
    EXPECT_EQ(moduleContext().currentGraph(), &record);

    // Y from 10 to 35 in round steps of 5.
    const auto yLabels = textsOfKind(record, 7);
    std::vector<std::string> texts;
    for (const auto& label : yLabels)
        texts.push_back(label.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"10", "15", "20", "25", "30", "35"}));

    platform::CanvasWidget window;
    window.resize(400, 300);
    platform::RecordingCanvas canvas(platform::DeviceCaps::forSize(400, 300));
    lumira::Redraw(number, &window, canvas, 1.0, 0, nullptr, 0);
    const auto& drawn = canvas.primitives();
    const auto find = [&](const std::string& text) {
        return std::find_if(drawn.begin(), drawn.end(), [&](const platform::Primitive& p) {
            return p.kind == platform::PrimitiveKind::Text && p.text == text;
        });
    };
    ASSERT_NE(find("Plot of mpg"), drawn.end());
    for (std::size_t k = 0; k < yLabels.size(); ++k) {
        const auto label = find(yLabels[k].text);
        ASSERT_NE(label, drawn.end()) << k;
        // Only the horizontal place is compared, and it does not depend on the second argument.
        EXPECT_EQ(label->points[0].x, plotPoint(yLabels[k].at->x, k / 5.0).x) << k << " " << yLabels[k].at->x;
    }

    // Each point at its value's place in the scaled axes.
    const lumira::Graph* graph = lumira::GetGraphPointer(number);
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->record.matrixRows(), 4);
    const records::ScalePair& x = record.axisScales[0];
    for (std::size_t i = 0; i < kValues.size(); ++i) {
        // The matrix holds three numbers per point, x first and y second. With the y axis running
        // from 10 to 35, the value 22.8 is stored as 12.8 / 25 = 0.512.
        EXPECT_NEAR(graph->record.matrix[3 * i], (kRows[i] - x.offset) / x.factor, 1e-12) << i;
        EXPECT_NEAR(graph->record.matrix[3 * i + 1], (kValues[i] - 10) / 25, 1e-12) << i;
    }
}

TEST_F(GraphPaneTest, ARebuildReleasesTheOldGraphAndKeepsAMovedTitle)
{
    const int first = build();
    ASSERT_NE(first, 0);
    auto titles = textsOfKind(record, 1);
    ASSERT_EQ(titles.size(), 1u);
    // Writing through the pointer changes the record itself, as a moved title would, so the next
    // build finds the new place.
    titles[0].at->x = 0.25;
    titles[0].at->y = 1.3;

    const int second = build();
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(lumira::GetGraphPointer(first), nullptr);
    EXPECT_NE(lumira::GetGraphPointer(second), nullptr);
    // The titles are read again because the earlier list points into arrays the rebuild has worked
    // on.
    titles = textsOfKind(record, 1);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].text, "Plot of {1}");
    EXPECT_NEAR(titles[0].at->x, 0.25, 1e-5);
    EXPECT_NEAR(titles[0].at->y, 1.3, 1e-5);
}

TEST_F(GraphPaneTest, AnAddedTextGoesOnTheNextGraphOnlyAndNothingIsBuiltWithoutARecord)
{
    // The text is added to a graph already there.
    ASSERT_NE(build(), 0);
    // The text waits in the module state until the next build takes it up and empties it.
    SetAddedText("note", 90);
    ASSERT_NE(build(), 0);
    EXPECT_TRUE(moduleState().addedText.empty());
    ASSERT_EQ(textsOfKind(record, 0).size(), 1u);
    const auto header = std::find_if(record.elementHeaders->begin(), record.elementHeaders->end(),
                                     [](const records::TextElement& e) { return e.kind == 0; });
    ASSERT_NE(header, record.elementHeaders->end());
    EXPECT_EQ(header->angle, 90);
    ASSERT_NE(build(), 0);
    EXPECT_EQ(textsOfKind(record, 0).size(), 1u); // kept from the graph before, not added again

    SetCurrentGraphRecord(nullptr);
    // With no current record there is nowhere to file a graph, and 0 says so.
    EXPECT_EQ(BeginGraphPane(0, 0), 0);
    SetCurrentGraphRecord(&record);
}

} // namespace
} // namespace modframework
