/*
 * Checks the store that files graphs by number, in two ranges with separate limits: 35 graphs for
 * callers and 100 for the engine. Callers choose their numbers when filing, while MakeNewGraph,
 * CopyGraph and OverlayGraph draw theirs from a running count. Killing a graph frees its slot but
 * does not give the number back, so the tests work out expected engine numbers from one drawn
 * earlier. GetGraphPointer also makes the graph it finds the current one, which LockGraph(0) then
 * works on.
 */
#include <gtest/gtest.h>

#include "graphics/lumira.h"
#include "records/missing_value.h"
#include "tests/graphics/graph_test_support.h"

namespace {

using orvan::test::GraphInput;
using orvan::test::textLine;

class GraphStoreTest : public orvan::test::GraphTest {};

TEST_F(GraphStoreTest, CallerRangeHoldsThirtyFiveGraphs)
{
    const GraphInput input;
    for (int number = 1; number <= 35; ++number)
        ASSERT_EQ(file(input, number), 1) << number;
    EXPECT_EQ(file(input, 36), 0);

    // The engine's own range and numbering are not touched by a full caller range.
    const int engineGraph = keep(lumira::MakeNewGraph(0, 0, 3));
    EXPECT_GE(engineGraph, lumira::kFirstEngineNumber);

    // The limit counts graphs, not numbers: 36 was refused because 35 were filed, and it gets in
    // once 17 has left.
    EXPECT_EQ(lumira::KillGraph(17), 1);
    EXPECT_EQ(lumira::GetGraphPointer(17), nullptr);
    EXPECT_EQ(file(input, 36), 1);
    EXPECT_NE(lumira::GetGraphPointer(36), nullptr);
}

TEST_F(GraphStoreTest, CallersCannotFileNumbersOutsideTheirRange)
{
    // 10000 and above are the engine's (the Pinboard's graphs); 0 and below are no graphs.
    const GraphInput input;
    for (const int number : {0, -1, 10000, 10001, 99999})
        EXPECT_EQ(input.file(number), 0) << number;
    EXPECT_EQ(lumira::GetGraphPointer(10000), nullptr);
}

TEST_F(GraphStoreTest, KillGraphFreesTheSlot)
{
    // Number 0 is answered with 1 though no graph is filed under it, while an unknown number such
    // as 4242 gives 0.
    EXPECT_EQ(lumira::KillGraph(0), 1);
    EXPECT_EQ(lumira::KillGraph(4242), 0);
    ASSERT_EQ(file(GraphInput{}, 7), 1);
    // Called for its side effect: graph 7 becomes the current graph, without which LockGraph(0)
    // would have nothing to lock.
    lumira::GetGraphPointer(7);
    EXPECT_EQ(lumira::LockGraph(0), 1);
    EXPECT_EQ(lumira::KillGraph(7), 1);
    EXPECT_EQ(lumira::GetGraphPointer(7), nullptr);
    EXPECT_EQ(lumira::LockGraph(0), 0) << "the current graph was killed";
    EXPECT_EQ(lumira::KillGraph(7), 0);
}

// Killed with its room kept, a graph's record goes to the caller, blocks and all (the same
// storage), and the graph is gone as a killed graph is; an unknown number empties the room.
TEST_F(GraphStoreTest, KillingAGraphCanGiveItsRecordToTheCaller)
{
    GraphInput input;
    input.addRows({{0.25, 0.5, 0.0}, {0.75, 0.125, 1.0}});
    input.facets.resize(2);
    input.facets[1].values[3] = 0.5;
    input.facetSeries = {{2, 1}};
    ASSERT_EQ(file(input, 7), 1);
    const records::GraphRecord& filed = graph(7).record;
    // The addresses are noted before the kill, because the filed record is gone after it. Equal
    // addresses later show that the blocks were moved, since a copy would have storage of its own.
    // The points are copied here to compare the contents too.
    const double* matrix = filed.matrix.data();
    const records::FacetEntry* facets = filed.facets.data();
    const std::vector<double> points = filed.matrix;

    records::GraphRecord room;
    room.x.assign(5, 1.0); // whatever the room held goes
    EXPECT_EQ(lumira::KillGraphKeepingRoom(7, room), 1);
    EXPECT_EQ(lumira::GetGraphPointer(7), nullptr);
    EXPECT_EQ(room.matrix.data(), matrix);
    EXPECT_EQ(room.matrix, points);
    EXPECT_EQ(room.facets.data(), facets);
    ASSERT_EQ(room.facets.size(), 2u);
    EXPECT_EQ(room.facets[1].values[3], 0.5);
    // Two rows were filed, so the five values the room held before have been replaced, not added
    // to.
    EXPECT_EQ(room.x.size(), 2u);

    EXPECT_EQ(lumira::KillGraphKeepingRoom(7, room), 0);
    EXPECT_TRUE(room.matrix.empty());
    EXPECT_TRUE(room.facets.empty());
    EXPECT_TRUE(room.x.empty());
}

TEST_F(GraphStoreTest, EngineRangeHoldsOneHundredGraphs)
{
    const int first = keep(lumira::MakeNewGraph(5476, 0, 3));
    ASSERT_GE(first, lumira::kFirstEngineNumber);
    const auto& flat = graph(first).record;
    EXPECT_FALSE(flat.threeDimensional());
    EXPECT_TRUE(flat.z.empty());
    const int second = keep(lumira::MakeNewGraph(5476, 5, 4));
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(graph(second).record.z.size(), 5u);
    EXPECT_EQ(graph(second).record.labels.size(), 5u);

    int last = second;
    // Two slots are taken already, so 98 more graphs fill the range and the last number is first +
    // 99.
    for (int i = 2; i < 100; ++i)
        last = keep(lumira::MakeNewGraph(5476, 0, 3));
    ASSERT_EQ(last, first + 99);
    EXPECT_EQ(lumira::MakeNewGraph(5476, 0, 3), 0);

    // A refused MakeNewGraph uses up no number; a refused copy does.
    const GraphInput input;
    ASSERT_EQ(file(input, 3), 1);
    // The refused copy still draws last + 1. Had the first graph been 10000, the last would be
    // 10099, the copy would use up 10100, and the next graph made would be 10101.
    EXPECT_EQ(lumira::CopyGraph(3), 0);
    EXPECT_EQ(lumira::KillGraph(first), 1);
    EXPECT_EQ(keep(lumira::MakeNewGraph(5476, 0, 3)), last + 2);
}

TEST_F(GraphStoreTest, CopyOfAnAnalysisGraphGetsSpareRoom)
{
    GraphInput input;
    input.addRows({{0.1, 0.2, 0}, {0.3, 0.4, 1}, {0.5, 0.6, 2}});
    input.rectangles = {{0.1, 0.2, 0.3, 0.4}, {0.5, 0.6, 0.7, 0.8}};
    input.barSeries = {{2, 3}};
    input.facets = {records::FacetEntry{}};
    input.facetSeries = {{1, 4}};
    input.textElements = {{2, 1, 0, 0, 0, 0, 0, {}}};
    input.lines = {textLine("Title"), textLine("Subtitle")};
    input.placements = {{0.5, 1.1, 0, 5, 0, 0, 0, 0}, {0.5, 1.05, 0, 8, 0, 0, 0, 0}};
    input.ownerIndex = 3;
    ASSERT_EQ(file(input, 5), 1);

    const int copy = keep(lumira::CopyGraph(5));
    ASSERT_GE(copy, lumira::kFirstEngineNumber);
    const auto& source = graph(5).record;
    const auto& copied = graph(copy);
    // Blocks grow by 25 entries and the matrix by 50 rows: 2 rectangles become 27, 1 bar series
    // 26, and 3 rows 53. The text line count stays 2, as the spare lines are capacity and not
    // text.
    const auto counts = copied.record.counts();
    EXPECT_EQ(counts.rectangles, 27);
    EXPECT_EQ(counts.barSeries, 26);
    EXPECT_EQ(counts.matrixRows, 53);
    EXPECT_EQ(counts.pointSeries, 26);
    EXPECT_EQ(counts.textElements, 26);
    EXPECT_EQ(counts.textLineCapacity, 27);
    EXPECT_EQ(counts.textLineCount, 2);
    EXPECT_EQ(counts.facets, 26);
    EXPECT_EQ(counts.facetSeries, 26);
    EXPECT_EQ(counts.points, 3) << "the point arrays get no spare room";

    EXPECT_EQ(copied.record.rectangles[1].x2, source.rectangles[1].x2);
    auto matrix = source.matrix;
    matrix.resize(matrix.size() + 150, records::kMissing);  // spare rows hold no points
    EXPECT_EQ(copied.record.matrix, matrix);
    EXPECT_EQ(orvan::test::lineText(copied.record.lineTemplates[1]), "Subtitle");
    EXPECT_EQ(copied.record.textElements[1].kind, 0);
    // Spare series have a count of 0, so they claim none of the spare rows or entries.
    EXPECT_EQ(copied.record.barSeries[1].count, 0);
    EXPECT_EQ(copied.record.facetSeries[25].count, 0);
    EXPECT_EQ(copied.record.pointSeries[1].count, 0);
    // The source's owner, 3, is not passed on, and the copy has to be laid out anew.
    EXPECT_EQ(copied.settings.ownerIndex, -1);
    EXPECT_EQ(copied.settings.layoutNeeded, 1);

    // A copy of a copy is an engine graph's copy: no further spare room.
    const int copyOfCopy = keep(lumira::CopyGraph(copy));
    ASSERT_EQ(copyOfCopy, copy + 1);
    const auto again = graph(copyOfCopy).record.counts();
    EXPECT_EQ(again.textElements, 26);
    EXPECT_EQ(again.matrixRows, 53);
    EXPECT_EQ(again.textLineCapacity, 27);
}

TEST_F(GraphStoreTest, OverlayCopyIsRescaledIntoTheBaseDataSpace)
{
    GraphInput base;
    base.setScale(0, 0.0, 10.0);
    base.setScale(1, 0.0, 100.0);
    ASSERT_EQ(file(base, 1), 1);

    GraphInput over;
    // The arguments are the axis, the start and the span, not the end: this axis runs from 5 to
    // 25, so data 15 is (15 - 5) / 20 = 0.5 in plot units.
    over.setScale(0, 5.0, 20.0);
    over.setScale(1, 0.0, 50.0);
    over.addRows({{15.0, 25.0, 0}, {records::kMissing, 25.0, 1}});
    over.rectangles = {{0.5, 0.5, 1.0, records::kMissing}};
    // A bubble at data (5, 5) with radius 10: data units, which the copy keeps.
    records::FacetEntry bubble;
    bubble.values = {5, 5, 10};
    over.facets = {bubble};
    over.facetSeries = {{1, -2}};
    ASSERT_EQ(file(over, 2), 1);

    // The copy takes the next engine number.
    const int probe = lumira::MakeNewGraph(0, 0, 3);
    // OverlayGraph answers 1 and not the number of its copy, so a graph is made and killed just to
    // learn where the count stands.
    lumira::KillGraph(probe);
    ASSERT_EQ(lumira::OverlayGraph(1, 2), 1);
    const int copy = keep(probe + 1);

    // Plot units of the copy, (0.5, 0.5), are data (15, 25): in the base's plot units (1.5, 0.25).
    const auto& record = graph(copy).record;
    EXPECT_DOUBLE_EQ(record.matrix[0], 1.5);
    EXPECT_DOUBLE_EQ(record.matrix[1], 0.25);
    EXPECT_EQ(record.matrix[3], records::kMissing);
    EXPECT_DOUBLE_EQ(record.matrix[4], 0.25);
    EXPECT_DOUBLE_EQ(record.x[0], 1.5);
    EXPECT_DOUBLE_EQ(record.y[1], 0.25);
    // Plot unit 1.0 is data 5 + 1.0 * 20 = 25, and 25 / 10 is 2.5 in the base. A missing
    // coordinate is passed through without being scaled.
    EXPECT_DOUBLE_EQ(record.rectangles[0].x2, 2.5);
    EXPECT_EQ(record.rectangles[0].y2, records::kMissing);
    EXPECT_EQ((std::vector<double>(record.facets[0].values.begin(), record.facets[0].values.begin() + 3)),
              (std::vector<double>{5, 5, 10}));
    EXPECT_DOUBLE_EQ(graph(copy).settings.scales[0].factor, 10.0);
    EXPECT_DOUBLE_EQ(graph(copy).settings.scales[1].factor, 100.0);
}

TEST_F(GraphStoreTest, OverlayPartnersDieWithBasesFrom99999)
{
    int number = 0;
    // Runs the count up to 99998. Killing each graph at once keeps the 100 slots free while the
    // numbers go on rising. The count must start below 99999, or the check on the base's number
    // stops the test.
    do {
        number = lumira::MakeNewGraph(0, 0, 3);
        lumira::KillGraph(number);
    } while (number < 99998);
    const int base = lumira::MakeNewGraph(0, 0, 3);
    ASSERT_EQ(base, 99999);
    keep(base);
    ASSERT_EQ(file(GraphInput{}, 3), 1);
    ASSERT_EQ(file(GraphInput{}, 4), 1);

    ASSERT_EQ(lumira::OverlayGraph(base, 3), 1);
    const int partner = keep(base + 1);
    ASSERT_EQ(lumira::OverlayGraph(4, 3), 1);
    const int smallBasePartner = keep(base + 2);

    // Graph 3 lies over both bases, and each overlay has its own copy, so the two kills can be
    // told apart by which copy survives.
    EXPECT_EQ(lumira::KillGraph(4), 1);
    EXPECT_NE(lumira::GetGraphPointer(smallBasePartner), nullptr) << "below 99999 the partners stay";
    EXPECT_EQ(lumira::KillGraph(base), 1);
    EXPECT_EQ(lumira::GetGraphPointer(partner), nullptr);
    EXPECT_EQ(lumira::OverlayGraph(base, 3), 0) << "the base is gone";
}

TEST_F(GraphStoreTest, FullOverlayTableCopiesNothing)
{
    ASSERT_EQ(file(GraphInput{}, 1), 1);
    ASSERT_EQ(file(GraphInput{}, 2), 1);
    const int probe = lumira::MakeNewGraph(0, 0, 3);
    // The probe must go before the loop: the 100 copies need all 100 engine slots, and with it
    // still there the last one would be refused.
    lumira::KillGraph(probe);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(lumira::OverlayGraph(1, 2), 1) << i;
    for (int i = 1; i <= 100; ++i)
        keep(probe + i);
    // A full table answers 100, unlike the 1 of a finished overlay and the 0 of a base that is
    // gone.
    EXPECT_EQ(lumira::OverlayGraph(1, 2), 100);
}

TEST_F(GraphStoreTest, BackgroundColourOfAnUnknownGraphIsTheDefaults)
{
    ASSERT_EQ(file(GraphInput{}, 8), 1);
    EXPECT_EQ(lumira::SetBackgroundColor(8, 0x123456), 0x123456);
    EXPECT_EQ(lumira::GetBackgroundColor(8), 0x123456);
    // Colouring graph 8 has left the defaults alone. Number 0 reads them, and setting the colour
    // of an unknown graph changes them.
    EXPECT_EQ(lumira::GetBackgroundColor(0), 0);
    lumira::SetBackgroundColor(4711, 0x654321);
    EXPECT_EQ(lumira::GetBackgroundColor(0), 0x654321);
}

}  // namespace
