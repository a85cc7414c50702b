/*
 * Checks how graphs are filed in the graphics engine: how points are scaled and jittered on the
 * way in, what a refilled graph keeps, and which arguments are refused. Most tests build a
 * GraphInput, set its settings words and scale pairs, add rows, file it under a number and read
 * the stored record back by that number. Others call the engine directly, to pass null pointers,
 * to hand over a whole record or to make a graph from a text and a font. A number takes the global
 * settings when it is first filed, so the order of those calls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "graphics/lumira.h"
#include "platform/screen_metrics.h"
#include "records/missing_value.h"
#include "tests/graphics/graph_test_support.h"

namespace {

using orvan::test::GraphInput;
using orvan::test::lineText;
using orvan::test::textLine;
using records::kMissing;

class FillGraphTest : public orvan::test::GraphTest {};

// Settings words of FillGraph.
constexpr std::size_t kAxisTypeX = 0, kAxisTypeY = 1, kHorizontalJitter = 8, kVerticalJitter = 9, kSecondAxis = 10,
                      kFrameOn = 19;

// The rows from firstRow to lastRow, both included and counted from 0, are scaled by pair 3 in
// place of the usual one. The offset is 0, so the value is only divided by factor.
void setSecondAxis(GraphInput& input, int firstRow, int lastRow, double factor)
{
    input.words[kSecondAxis] = 1;
    input.words[kSecondAxis + 1] = firstRow;
    input.words[kSecondAxis + 2] = lastRow;
    input.setScale(3, 0.0, factor);
}

TEST_F(FillGraphTest, PointsAreScaledIntoTheUnitSquareAndCube)
{
    struct Case {
        const char* name;
        int rowWidth;
        std::function<void(GraphInput&)> setup;
        std::vector<double> row;  // x, y[, z], row mark
        std::vector<double> expected;
    };
    // A scale pair is an offset and a divisor: 30 with (10, 20) gives (30 - 10) / 20 = 1, and 3
    // with (-1, 2) gives 2, so points may land outside the square. A logarithm comes first: 100
    // becomes 2 and is then halved to 1.
    const std::vector<Case> cases = {
        {"linear", 3, [](GraphInput& g) { g.setScale(0, 10, 20), g.setScale(1, -1, 2); }, {30, 3, 0}, {1.0, 2.0}},
        {"missing stays missing",
         3,
         [](GraphInput& g) {
             // Logarithm, jitter and a scale pair are all switched on, since any of them would
             // spoil the missing mark if it were taken for a number.
             g.words[kAxisTypeX] = 1;
             g.words[kHorizontalJitter] = g.words[kVerticalJitter] = 10;
             g.setScale(0, 5, 3);
         },
         {kMissing, kMissing, 0},
         {kMissing, kMissing}},
        {"logarithm before the scale pair",
         3,
         [](GraphInput& g) { g.words[kAxisTypeY] = 1, g.setScale(1, 0, 2); },
         {0.5, 100, 0},
         {0.5, 1.0}},
        {"no logarithm of zero", 3, [](GraphInput& g) { g.words[kAxisTypeY] = 1; }, {0.5, 0, 0}, {0.5, kMissing}},
        {"second y axis",
         3,
         [](GraphInput& g) { setSecondAxis(g, 0, 0, 4), g.setScale(1, 0, 100); },
         {0.5, 2, 0},
         {0.5, 0.5}},
        {"row outside the second axis' rows",
         3,
         [](GraphInput& g) { setSecondAxis(g, 1, 5, 4); },
         {0.5, 2, 0},
         {0.5, 2.0}},
        {"unit cube",
         4,
         [](GraphInput& g) { g.setScale(0, 0, 2), g.setScale(1, 0, 4), g.setScale(2, 0, 8); },
         {1, 2, 4, 0},
         {0.5, 0.5, 0.5}},
        {"second axis of a cube scales z",
         4,
         [](GraphInput& g) { setSecondAxis(g, 0, 0, 4); },
         {0.5, 0.5, 2, 0},
         {0.5, 0.5, 0.5}},
    };
    int number = 1;
    // Each case files under a number of its own, because a refilled number keeps its earlier
    // settings.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphInput input;
        input.rowWidth = c.rowWidth;
        c.setup(input);
        input.addRows({c.row});
        ASSERT_EQ(file(input, number), 1);
        const auto& record = graph(number++).record;
        for (std::size_t axis = 0; axis < c.expected.size(); ++axis) {
            const auto& array = axis == 0 ? record.x : axis == 1 ? record.y : record.z;
            EXPECT_DOUBLE_EQ(record.matrix[axis], c.expected[axis]) << "matrix, axis " << axis;
            EXPECT_DOUBLE_EQ(array[0], c.expected[axis]) << "point array, axis " << axis;
        }
    }
}

TEST_F(FillGraphTest, JitterSpreadsEvenlyAroundThePoint)
{
    GraphInput input;
    input.words[kHorizontalJitter] = 10;
    // 4000 points over a width of 0.2 lie about 0.00005 apart on average, so evenly spread ones
    // should come well within the 0.0005 allowed at each end.
    input.addRows(std::vector<std::vector<double>>(4000, {0.5, 0.5, 0}));
    ASSERT_EQ(file(input, 1), 1);
    const auto& record = graph(1).record;
    std::vector<double> xs;
    for (std::size_t row = 0; row < 4000; ++row) {
        xs.push_back(record.matrix[3 * row]);
        ASSERT_EQ(record.matrix[3 * row + 1], 0.5) << "no vertical jitter";
    }
    const auto [low, high] = std::minmax_element(xs.begin(), xs.end());
    // Jitter 10 reaches a tenth of the plot each way, from 0.4 up to but not including 0.6.
    EXPECT_GE(*low, 0.4);
    EXPECT_LT(*high, 0.6);
    EXPECT_LT(*low, 0.4005);
    EXPECT_GT(*high, 0.5995) << "the jitter reaches as far right as left";
    EXPECT_NE(record.x[0], 0.5);
}

// Points on and near the plot's edges, jittered as far as the tool goes (half the plot each way),
// stay on the plot, where they are drawn; a point off the plot goes where the jitter takes it.
TEST_F(FillGraphTest, JitterKeepsThePointsOfThePlotOnIt)
{
    struct Case {
        double value;
        bool onThePlot;
    };
    const Case cases[] = {{0.0, true}, {0.02, true}, {0.5, true}, {0.97, true}, {1.0, true}, {1.3, false}, {-0.2, false}};
    GraphInput input;
    input.words[kHorizontalJitter] = input.words[kVerticalJitter] = 50;
    for (const Case& c : cases)
        input.addRows(std::vector<std::vector<double>>(500, {c.value, c.value, 0}));
    ASSERT_EQ(file(input, 1), 1);
    const auto& record = graph(1).record;
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].value);
        bool moved = false;
        for (std::size_t row = 500 * k; row < 500 * (k + 1); ++row)
            for (const double v : {record.matrix[3 * row], record.matrix[3 * row + 1]}) {
                moved = moved || v != cases[k].value;
                // A point off the plot may move the full 0.5 and even come onto it: 1.3 ranges
                // from 0.8 to 1.8. A point at 0.97 could reach 1.47 but is held to 1.
                ASSERT_GE(v, cases[k].onThePlot ? 0.0 : cases[k].value - 0.5);
                ASSERT_LE(v, cases[k].onThePlot ? 1.0 : cases[k].value + 0.5);
            }
        EXPECT_TRUE(moved) << "jittered";
    }
}

TEST_F(FillGraphTest, JitterLeavesSomeSeriesAlone)
{
    struct Case {
        const char* name;
        int lineStyle;
        double firstMark;
        int jitter;
    };
    // In each case one thing alone rules the jitter out: the second has no line and jitter 10, so
    // only the mark of -2 can keep its points in place.
    const Case cases[] = {
        {"series with a line", 1, 0, 10},
        {"first row marked below -1", 0, -2, 10},
        {"jitter words 0", 0, 0, 0},
    };
    int number = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphInput input;
        input.words[kHorizontalJitter] = input.words[kVerticalJitter] = c.jitter;
        std::vector<std::vector<double>> rows(20, {0.5, 0.5, 0});
        // Only the first row is marked, yet all 20 must stay put: that mark speaks for the whole
        // series.
        rows[0][2] = c.firstMark;
        input.addRows(rows, c.lineStyle);
        ASSERT_EQ(file(input, number), 1);
        const auto& record = graph(number++).record;
        for (std::size_t row = 0; row < 20; ++row) {
            EXPECT_EQ(record.matrix[3 * row], 0.5);
            EXPECT_EQ(record.y[row], 0.5);
        }
    }
}

TEST_F(FillGraphTest, JitterOfACubeIsHorizontalInXAndYVerticalInZ)
{
    for (const bool horizontal : {true, false}) {
        GraphInput input;
        input.rowWidth = 4;
        // One of the two words is set in each pass, so a move along the wrong axis shows up.
        input.words[horizontal ? kHorizontalJitter : kVerticalJitter] = 10;
        input.addRows(std::vector<std::vector<double>>(50, {0.5, 0.5, 0.5, 0}));
        const int number = horizontal ? 1 : 2;
        ASSERT_EQ(file(input, number), 1);
        const auto& record = graph(number).record;
        const auto moved = [&](std::size_t axis) {
            for (std::size_t row = 0; row < 50; ++row)
                if (record.matrix[4 * row + axis] != 0.5)
                    return true;
            return false;
        };
        EXPECT_EQ(moved(0), horizontal);
        EXPECT_EQ(moved(1), horizontal);
        EXPECT_EQ(moved(2), !horizontal);
    }
}

TEST_F(FillGraphTest, RefilledGraphKeepsItsSlotAndSettings)
{
    records::SettingsWords words;
    records::SettingsDoubles doubles;
    // The current globals are read first, so that SetGlobals changes nothing but word 0, which
    // comes back as backColor.
    lumira::GetGlobals(words, doubles);
    words[0] = 111;
    lumira::SetGlobals(words, doubles, 1);
    GraphInput input;
    input.words[kFrameOn] = 1;
    ASSERT_EQ(file(input, 9), 1);
    const lumira::Graph* first = &graph(9);
    EXPECT_EQ(first->settings.backColor, 111);

    // This change must not reach graph 9, which took its settings when it was first filed; graph
    // 10, new below, does get 222.
    words[0] = 222;
    lumira::SetGlobals(words, doubles, 1);
    input.words[kFrameOn] = 2;
    ASSERT_EQ(file(input, 9), 1);
    EXPECT_EQ(&graph(9), first);
    EXPECT_EQ(graph(9).settings.backColor, 111);
    EXPECT_EQ(graph(9).settings.frameOn, 2) << "the call's settings words still apply";

    ASSERT_EQ(file(input, 10), 1);
    EXPECT_EQ(graph(10).settings.backColor, 222);
    EXPECT_EQ(graph(10).settings.ownerIndex, 0);
    EXPECT_EQ(graph(10).settings.layoutNeeded, 1);
}

TEST_F(FillGraphTest, RowWidthThreeGivesNoZArray)
{
    GraphInput input;
    input.addRows({{0.5, 0.5, 0}});
    // The row width decides whether there is depth, so z values handed in beside rows of 3 are not
    // kept.
    input.z = {7.0};
    ASSERT_EQ(file(input, 12), 1);
    EXPECT_TRUE(graph(12).record.z.empty());
    EXPECT_EQ(graph(12).settings.threeD, 0);
}

TEST_F(FillGraphTest, InconsistentArgumentsAreRefused)
{
    GraphInput wide;
    wide.rowWidth = 5;
    EXPECT_EQ(wide.file(1), 0);

    const double scale[28] = {};
    const std::int32_t words[26] = {};
    // Calls FillGraph with the row width fixed at 3 and only the four arguments under test open,
    // so each refusal has a single cause.
    const auto fill = [&](const double* matrix, int rows, const double* scaleBlock, int textLines) {
        return lumira::FillGraph(nullptr, 1, nullptr, nullptr, 0, matrix, rows, 3, nullptr, 0, nullptr, 0, nullptr, 0,
                                 nullptr, 0, nullptr, 0, nullptr, nullptr, textLines, nullptr, nullptr, scaleBlock,
                                 words, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, nullptr);
    };
    EXPECT_EQ(fill(nullptr, 2, scale, 0), 0) << "rows without a matrix";
    EXPECT_EQ(fill(nullptr, 0, nullptr, 0), 0) << "no scale block";
    EXPECT_EQ(fill(nullptr, 0, scale, 1), 0) << "text lines without their texts";
    EXPECT_EQ(lumira::GetGraphPointer(1), nullptr);
}

// A graph laid out whole is filed as FillGraph files the same sections, its points taken over
// rather than copied; sections that disagree are refused.
TEST_F(FillGraphTest, LaidOutGraphIsTakenOverOrRefused)
{
    // The x pair stands at index 8 and the y pair at 10. The row 30, 3 thus becomes 1, 2 and the
    // row 20, -1 becomes 0.5, 0, while the marks 7 and 8 pass unchanged.
    const double scale[28] = {0, 0, 0, 0, 0, 0, 0, 0, 10, 20, -1, 2};
    const std::int32_t words[26] = {};
    // Builds a fresh record for every call, as FileGraph takes its record over and each refusal
    // spoils one. The single text line needs one display line, one placement, one template and a
    // count of 1.
    const auto laidOut = [] {
        records::GraphRecord content;
        content.matrix = {30, 3, 7, 20, -1, 8};
        content.pointSeries = {{2, 0, 1}};
        content.displayLines = {textLine("title")};
        content.placements.resize(1);
        content.lineTemplates = content.displayLines;
        content.textLineCount = 1;
        return content;
    };
    records::GraphRecord content = laidOut();
    // Taken before the move: moving a vector keeps its buffer, so the same address afterwards
    // proves that no point was copied.
    const double* points = content.matrix.data();
    ASSERT_EQ(lumira::FileGraph(keep(3), std::move(content), scale, words, 0, nullptr), 1);
    const records::GraphRecord& filed = graph(3).record;
    EXPECT_EQ(filed.matrix.data(), points) << "the points were copied";
    EXPECT_EQ(filed.matrix, (std::vector<double>{1.0, 2.0, 7, 0.5, 0.0, 8}));
    EXPECT_EQ(lineText(filed.displayLines[0]), "title");

    // Each entry breaks one agreement between the sections: 5 matrix values are not whole rows of
    // 3, and z values do not go with a row width of 3.
    const struct {
        const char* name;
        std::function<void(records::GraphRecord&)> spoil;
    } refused[] = {
        {"row width", [](records::GraphRecord& g) { g.rowWidth = 5; }},
        {"part of a row", [](records::GraphRecord& g) { g.matrix.pop_back(); }},
        {"placements", [](records::GraphRecord& g) { g.placements.clear(); }},
        {"templates", [](records::GraphRecord& g) { g.lineTemplates.clear(); }},
        {"lines filled", [](records::GraphRecord& g) { g.textLineCount = 2; }},
        {"point arrays", [](records::GraphRecord& g) { g.x = {1.0}; }},
        {"z without depth", [](records::GraphRecord& g) { g.x = g.y = g.z = {1.0}, g.labels = {0}; }},
    };
    for (const auto& r : refused) {
        records::GraphRecord spoilt = laidOut();
        r.spoil(spoilt);
        EXPECT_EQ(lumira::FileGraph(4, std::move(spoilt), scale, words, 0, nullptr), 0) << r.name;
    }
    // Numbers from kFirstEngineNumber on are for graphs the engine makes itself, so a caller
    // cannot file under the first of them.
    EXPECT_EQ(lumira::FileGraph(lumira::kFirstEngineNumber, laidOut(), scale, words, 0, nullptr), 0);
    EXPECT_EQ(lumira::FileGraph(4, laidOut(), nullptr, words, 0, nullptr), 0);
    EXPECT_EQ(lumira::GetGraphPointer(4), nullptr);
}

TEST_F(FillGraphTest, TextGraphHoldsOneLinePerNewline)
{
    records::LogicalFont font;
    font.height = -24;
    font.weight = 700;
    font.italic = 1;
    const std::string face = "Arial";
    std::copy(face.begin(), face.end(), font.faceName.begin());

    // Each newline ends a line, so the piece after the last one is dropped and two lines remain;
    // the carriage return is not kept in the text.
    const int number = keep(lumira::MakeTextGraph(nullptr, "First\r\nSecond line\nnot used", font));
    ASSERT_GE(number, lumira::kFirstEngineNumber);
    const auto& g = graph(number);
    const auto& element = g.record.textElements.at(0);
    EXPECT_EQ(element.lineCount, 2);
    EXPECT_EQ(element.kind, -1);
    // The height of -24 comes out halved with its sign kept, and weight 700 with italic gives
    // style 3.
    EXPECT_EQ(element.size, -12);
    EXPECT_EQ(element.fontStyle, 3);
    EXPECT_EQ(element.color, g.settings.textColors[18]);
    EXPECT_STREQ(element.faceName.data(), "Arial");
    ASSERT_EQ(g.record.textLineCount, 2);
    EXPECT_EQ(orvan::test::lineText(g.record.displayLines[0]), "First");
    EXPECT_EQ(orvan::test::lineText(g.record.lineTemplates[1]), "Second line");
    EXPECT_EQ(g.record.placements[1].length, 11);

    // The first line stands at the top of the port. The second is 2.5 * 12 = 30 pixels lower,
    // taken as a part of the screen height: on a screen of 1000 pixels that is 0.03 of the port's
    // height.
    const auto& port = g.settings.port;
    EXPECT_DOUBLE_EQ(g.record.placements[0].x, port.left);
    EXPECT_DOUBLE_EQ(g.record.placements[0].y, port.bottom + port.height);
    EXPECT_DOUBLE_EQ(g.record.placements[1].y,
                     port.bottom + port.height * (1 - 2.5 * 12 / platform::screenHeightPixels()));
    EXPECT_EQ(g.settings.gridType, 0);
    EXPECT_EQ(g.settings.frameOn, 0);
    EXPECT_EQ(g.settings.ownerIndex, -1);
    EXPECT_EQ(g.settings.backColor2, g.settings.backColor);
}

}  // namespace
