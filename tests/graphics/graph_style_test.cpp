/*
 * Tests how the look of a marked graph element is read and changed. A press through MouseDown
 * marks an element, RightClick copies its description into the four buffers of Read, the test
 * edits those buffers, and RightChange writes them back into the stored graph. The mark is engine
 * state shared by these calls, so the press has to come before the read, and a read for another
 * graph number loses it. Added texts and drawn shapes go into the 25 spare entries at the end of a
 * copy's record, which is why those tests work on the result of CopyGraph.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "graphics/lumira.h"
#include "graphics/lumira_tools.h"
#include "tests/graphics/render_test_support.h"

namespace orvan::test {
namespace {

class GraphStyleTest : public RenderTest {
protected:
    void TearDown() override
    {
        lumira::ClearMark();
        RenderTest::TearDown();
    }

    // Three points in style 2 and a title.
    GraphInput sample()
    {
        GraphInput g;
        addPoints(g, {{0.2, 0.2, 0}, {0.5, 0.5, 1}, {0.8, 0.8, 2}}, 0, 2);
        addTexts(g, 1, {{0.5, 1.05, 0.0, "Title"}});
        return g;
    }

    struct Read {
        lumira::ElementAttributes a{};
        lumira::ElementTextBuffer text{};
        lumira::AxisDoubles axis{};
        lumira::MarkCopy mark{};
    };
    static Read rightClick(int number)
    {
        Read r;
        lumira::RightClick(number, r.a, r.text, r.axis, r.mark);
        return r;
    }
    static void setText(lumira::ElementTextBuffer& buffer, const std::string& text)
    {
        // Zeroes the whole text area first: "abc" written after eighty characters would otherwise
        // keep 77 old ones behind it, and memcpy adds no terminator. The text has to fit between
        // kElementTextStart and the end of the buffer.
        std::fill(buffer.begin() + lumira::kElementTextStart, buffer.end(), '\0');
        std::memcpy(buffer.data() + lumira::kElementTextStart, text.data(), text.size());
    }
};

TEST_F(GraphStyleTest, NothingMarkedOrAMarkOnAnotherGraphReadsAsKindMinusOne)
{
    ASSERT_EQ(file(sample(), 1), 1);
    ASSERT_EQ(file(sample(), 2), 1);
    draw(1);
    EXPECT_EQ(rightClick(1).a[0], -1);
    const auto p = plotPoint(0.5, 0.5);
    ASSERT_EQ(lumira::MouseDown(1, &window, p.x, p.y), 1);
    const Read point = rightClick(1);
    EXPECT_EQ(point.a[0], 3);
    EXPECT_EQ(point.a[5], 1); // style 2 is entry 1
    // Asking about graph 2 drops the mark of graph 1.
    EXPECT_EQ(rightClick(2).a[0], -1);
    // Graph 1 read as kind 3 before graph 2 was asked about, so -1 here shows that the mark is
    // gone, not just withheld from graph 2.
    EXPECT_EQ(rightClick(1).a[0], -1);
}

TEST_F(GraphStyleTest, APointStyleChangeReachesEveryPointOfTheStyleInThatGraphOnly)
{
    ASSERT_EQ(file(sample(), 1), 1);
    ASSERT_EQ(file(sample(), 2), 1);
    draw(1);
    const auto p = plotPoint(0.8, 0.8);
    ASSERT_EQ(lumira::MouseDown(1, &window, p.x, p.y), 2);
    Read r = rightClick(1);
    r.a[1] = 0x0000ff, r.a[2] = 11, r.a[3] = 7;
    ASSERT_EQ(lumira::RightChange(1, r.a, r.text, r.axis, r.mark), 1);
    // Style 2 is entry 1 of the settings arrays: a[2] = 11 lands in pointTypes[1] and a[3] = 7 in
    // pointSizes[1]. Graph 2 has the same content but settings of its own.
    EXPECT_EQ(graph(1).settings.pointTypes[1], 11);
    EXPECT_EQ(graph(1).settings.pointSizes[1], 7);
    EXPECT_NE(graph(2).settings.pointTypes[1], 11);
    EXPECT_EQ(lumira::RightChange(99, r.a, r.text, r.axis, r.mark), 0);
}

TEST_F(GraphStyleTest, ATextLineOfEightyCharactersIsStoredWholeAndAShortOnePadded)
{
    ASSERT_EQ(file(sample(), 1), 1);
    const auto drawn = draw(1);
    const auto* title = findText(drawn, "Title");
    ASSERT_NE(title, nullptr);
    lumira::MouseDown(1, &window, title->points[0].x, title->points[0].y);
    std::array<double, 4> out{};
    lumira::MouseUp(1, &window, title->points[0].x, title->points[0].y, out);
    Read r = rightClick(1);
    ASSERT_EQ(r.a[0], 5);
    EXPECT_EQ(r.a[8], 0); // text kind 1 is entry 0
    EXPECT_STREQ(r.text.data() + lumira::kElementTextStart, "Title");
    const auto line = static_cast<std::size_t>(r.a[4]);

    const std::string eighty(80, 'x');
    // The long text goes first so that the short one has to overwrite it: after "abc" the line
    // must hold three letters and 77 blanks. The placement keeps the unpadded length, 80 and then
    // 3.
    for (const std::string& text : {eighty, std::string("abc")}) {
        setText(r.text, text);
        ASSERT_EQ(lumira::RightChange(1, r.a, r.text, r.axis, r.mark), 1);
        const auto& record = graph(1).record;
        std::string padded = text;
        padded.resize(80, ' ');
        EXPECT_EQ(std::string(record.lineTemplates[line].data(), 80), padded);
        EXPECT_EQ(std::string(record.displayLines[line].data(), 80), padded);
        EXPECT_EQ(record.placements[line].length, static_cast<double>(text.size()));
        EXPECT_EQ(graph(1).settings.layoutNeeded, 1);
    }
}

TEST_F(GraphStyleTest, AddedTextTakesTheFirstFreeSpareElementOfACopy)
{
    ASSERT_EQ(file(sample(), 1), 1);
    // A graph without the spare elements of a copy takes none.
    lumira::AddNewText(1, "note", 0, 300, 0, 0, {'A', 'r', 'i', 'a', 'l'}, 0.3, 0.4, nullptr);
    EXPECT_EQ(graph(1).record.textElements.size(), 1u);

    const int copy = keep(lumira::CopyGraph(1));
    ASSERT_NE(copy, 0);
    const auto before = graph(copy).record.textElements.size();
    lumira::AddNewText(copy, "note", 255, 300, 1, 90, {'A', 'r', 'i', 'a', 'l'}, 0.3, 0.4, nullptr);
    const auto& record = graph(copy).record;
    ASSERT_EQ(record.textElements.size(), before);
    // The spare elements are the last 25, so the first of them is at before - 25. It is filled in
    // place, which is why the element count stays the same.
    const auto& added = record.textElements[before - 25];
    EXPECT_EQ(added.lineCount, 1);
    EXPECT_EQ(added.kind, -1);
    EXPECT_EQ(added.angle, 90);
    EXPECT_STREQ(added.faceName.data(), "Arial");
    const auto line = static_cast<std::size_t>(record.textLineCount - 1);
    EXPECT_EQ(std::string(record.lineTemplates[line].data(), 4), "note");
    EXPECT_EQ(record.placements[line].x, 0.3);
    EXPECT_EQ(record.placements[line].length, 4.0);
    EXPECT_NE(findText(draw(copy), "note"), nullptr);
}

TEST_F(GraphStyleTest, AUserShapeIsReadAndChangedThroughItsOwnEntry)
{
    ASSERT_EQ(file(sample(), 1), 1);
    const int copy = keep(lumira::CopyGraph(1));
    draw(copy);
    // The start is 0.05 above the data point at (0.2, 0.2), so the later press at this pixel picks
    // the ellipse and returns -1 instead of row 0.
    const auto from = plotPoint(0.2, 0.25);
    const auto to = plotPoint(0.6, 0.45);
    ASSERT_EQ(lumira::StartLine(copy, &window, from.x, from.y, 4), 1);
    ASSERT_EQ(lumira::EndLine(copy, &window, to.x, to.y, 4), 1);
    const auto& record = graph(copy).record;
    const auto colour = graph(copy).settings.axisColors[0];

    ASSERT_EQ(lumira::MouseDown(copy, &window, from.x, from.y), -1);
    Read r = rightClick(copy);
    ASSERT_EQ(r.a[0], 13); // a filled ellipse
    EXPECT_EQ(r.a[1], colour);
    EXPECT_EQ(r.a[2], 1); // solid fill
    EXPECT_EQ(r.a[3], colour);
    EXPECT_EQ(r.a[5], -1);

    r.a[1] = 0x00ff00, r.a[2] = 3, r.a[3] = 0x0000ff;
    ASSERT_EQ(lumira::RightChange(copy, r.a, r.text, r.axis, r.mark), 1);
    // The change goes to the first spare facet, where the shape was stored: a[1], a[2] and a[3]
    // become values 8, 9 and 10.
    const auto& entry = record.facets[record.facets.size() - 25].values;
    EXPECT_EQ(entry[8], 0x00ff00);
    EXPECT_EQ(entry[9], 3);
    EXPECT_EQ(entry[10], 0x0000ff);
}

} // namespace
} // namespace orvan::test
