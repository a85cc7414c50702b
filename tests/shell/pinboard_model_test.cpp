// The Pinboard's pages, layouts, items, links, cell commands and its one-step undo, against a
// small stand-in for the graph engine that hands out numbers from 10000 and counts its graphs.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/pinboard_model.h"

namespace orvan::test {
namespace {

// The creation time that ties pending and linked items to their analysis. The link test uses kTime
// + 1 for a different analysis, whose text must not arrive.
constexpr std::uint32_t kTime = 4242;

// Numbers from 10000 up are copies and must be in graphs to be copied or killed; lower ones are a
// pane's own graphs, which can be copied without being listed. Numbers are not reused, so a stale
// one can't pass for a newer graph.
struct FakeEngine {
    std::set<int> graphs;
    // Bar counts by graph number. A killed graph's entry stays, which is harmless to the checks
    // because its number does not come back.
    std::map<int, std::vector<std::int32_t>> barCounts;
    int next = 10000;
    // The number of live copies at which copy() starts to fail; setting it to 0 makes the next
    // copy fail whatever is live.
    int capacity = 100;
    std::vector<std::string> warnings;

    // Returns 0 for failure, either because the engine is full or because the source is a copy
    // already killed.
    int copy(int number)
    {
        if (static_cast<int>(graphs.size()) >= capacity || (number >= 10000 && !graphs.contains(number)))
            return 0;
        graphs.insert(next);
        // A copy of a copy inherits its counts, negated ones included; a source with no entry,
        // such as pane graph 7, yields 5 and 7.
        barCounts[next] = barCounts.contains(number) ? barCounts[number] : std::vector<std::int32_t>{5, 7};
        return next++;
    }
    // A failed ASSERT here returns from kill() only: the test is marked failed but runs on.
    void kill(int number)
    {
        ASSERT_GE(number, 10000) << "a pane's own graph was killed";
        ASSERT_TRUE(graphs.erase(number)) << "graph " << number << " killed twice";
    }
};

class PinboardModelTest : public ::testing::Test {
protected:
    // Declared before the board so that it is destroyed after it: the board kills its remaining
    // graphs through the hooks as it goes.
    FakeEngine engine;
    int modifiedCount = 0;
    std::unique_ptr<PinboardModel> board;

    void SetUp() override
    {
        PinboardHooks hooks;
        hooks.copyGraph = [this](int n) { return engine.copy(n); };
        hooks.killGraph = [this](int n) { engine.kill(n); };
        hooks.warn = [this](const std::string& text) { engine.warnings.push_back(text); };
        hooks.modified = [this] { ++modifiedCount; };
        // Hands out a pointer into the engine's own counts, so the model changes a bar in place.
        // Null means no such bar: a section other than 1, an unknown graph or an index past the
        // end.
        hooks.seriesCount = [this](int graph, int section, int index) -> std::int32_t* {
            auto found = engine.barCounts.find(graph);
            if (section != 1 || found == engine.barCounts.end() || index >= static_cast<int>(found->second.size()))
                return nullptr;
            return &found->second[static_cast<std::size_t>(index)];
        };
        board = std::make_unique<PinboardModel>(std::move(hooks));
    }

    // A pane's copy to the Pinboard: a fresh engine copy of pane graph 7, left pending.
    void copyPaneGraph(int item = 8) { board->SetPendingGraph(3, kTime, item, engine.copy(7)); }
    // Items with a non-zero snapshot are left out. The result is a copy, so a list taken before a
    // command can be compared with one taken after Undo.
    std::vector<PinboardItem> liveItems() const
    {
        std::vector<PinboardItem> live;
        for (const PinboardItem& item : board->items())
            if (item.snapshot == 0)
                live.push_back(item);
        return live;
    }
};

TEST(PinboardLayout, FractionsFollowTheCodeAndTheCustomCounts)
{
    const double third = 1.0 / 3.0;
    // Heights run row by row, three cells to a row, so cell 4 is the middle of the second row and
    // cell % 3 gives the column.
    struct Case {
        int code;
        std::array<std::int32_t, 3> counts;
        std::array<double, 3> columns;
        std::array<double, 9> heights;
    };
    // With code 9, the columns that have cells share the width equally. In a column of n cells
    // each but the last gets 1/n and the last gets 2: counts 2, 3, 1 put 0.5 and 2 in cells 0 and
    // 3, a third, a third and 2 in cells 1, 4 and 7, and 2 in cell 2.
    const Case cases[] = {
        {0, {3, 3, 3}, {0.5, 0.5, 0}, {0.5, 0.5, 0, 0.5, 0.5, 0, 0, 0, 0}},
        {1, {3, 3, 3}, {1, 0, 0}, {0.5, 0, 0, 0.5, 0, 0, 0, 0, 0}},
        {2, {3, 3, 3}, {0.5, 0.5, 0}, {1, 1, 0, 0, 0, 0, 0, 0, 0}},
        {5, {3, 3, 3}, {0.5, 0.5, 0}, {0.5, 2, 0, 0.5, 0, 0, 0, 0, 0}},
        {6, {3, 3, 3}, {0.5, 0.5, 0}, {2, 0.5, 0, 0, 0.5, 0, 0, 0, 0}},
        {8, {3, 3, 3}, {1, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {9, {3, 0, 0}, {1, 0, 0}, {third, 0, 0, third, 0, 0, 2, 0, 0}},
        {9, {2, 3, 1}, {third, third, third}, {0.5, third, 2, 2, third, 0, 0, 2, 0}},
        // An empty middle column takes no width: the third column gets the second half.
        {9, {1, 0, 2}, {0.5, 0, 0.5}, {2, 0, 0.5, 0, 0, 2, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        PinboardPage page;
        page.layoutCode = c.code;
        page.cellsPerColumn = c.counts;
        SetLayoutFractions(page);
        SCOPED_TRACE("code " + std::to_string(c.code));
        EXPECT_EQ(page.outerRowFraction, 1.0);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(page.columnFractions[i], c.columns[i]) << "column " << i;
        for (std::size_t cell = 0; cell < 9; ++cell) {
            EXPECT_DOUBLE_EQ(page.cellHeightFractions[cell], c.heights[cell]) << "cell " << cell;
            // A cell without height must have no width either, even where its column has one.
            EXPECT_DOUBLE_EQ(page.cellWidthFractions[cell], c.heights[cell] != 0 ? c.columns[cell % 3] : 0.0);
        }
    }
    // Code 11 is left alone: the hand-set 0.2, 0.3, 0.5 and the rest of the page must come through
    // unchanged.
    PinboardPage rowWise;
    rowWise.layoutCode = 11;
    rowWise.columnFractions = {0.2, 0.3, 0.5};
    const PinboardPage before = rowWise;
    SetLayoutFractions(rowWise);
    EXPECT_EQ(rowWise, before);
}

TEST(PinboardText, LinesAreTakenWithTheirFeeds)
{
    // Lines count from 1 and the last one asked for is included; a range past the end gives an
    // empty string.
    const std::string text = "one\ntwo\nthree\n";
    EXPECT_EQ(textLines(text, 2, 3), "two\nthree\n");
    EXPECT_EQ(textLines(text, 1, 1), "one\n");
    EXPECT_EQ(textLines(text, 5, 6), "");
}

TEST_F(PinboardModelTest, PagesTurnGrowAndStopAtTheFirst)
{
    EXPECT_EQ(board->GetPageCount(), 1);
    EXPECT_EQ(board->page(1).layoutCode, 0);
    board->PreviousPage();
    EXPECT_EQ(board->currentPage(), 1);
    // Going on from the last page adds one, while going back from the first does nothing.
    board->NextPage();
    EXPECT_EQ(board->GetPageCount(), 2);
    EXPECT_EQ(board->currentPage(), 2);
    // The added page has its fractions worked out already: cell 4 is half the height, as in the
    // table's row for code 0.
    EXPECT_DOUBLE_EQ(board->page(2).cellHeightFractions[4], 0.5);
    board->FirstPage();
    EXPECT_EQ(board->currentPage(), 1);
    board->LastPage();
    EXPECT_EQ(board->currentPage(), 2);
}

TEST_F(PinboardModelTest, StoredProportionsArePerPageAndNotTakenWhileEnlarged)
{
    std::array<double, 3> windowColumns{0.7, 0.3, 0.0};
    // Captured by reference, so changing windowColumns later acts as a resized window the next
    // time the model asks for its geometry.
    board->hooks().storeGeometry = [&](PinboardPage& page) { page.columnFractions = windowColumns; };
    board->NextPage(); // page 1 stores the window's 0.7, 0.3
    EXPECT_DOUBLE_EQ(board->page(1).columnFractions[0], 0.7);
    board->EnlargeCell(0); // the page's own proportions go to the saved record
    EXPECT_DOUBLE_EQ(board->savedPage().columnFractions[0], 0.7);
    windowColumns = {1.0, 0.0, 0.0};
    // Leaving page 2 with a cell enlarged must not store the window's 1.0, and it ends the
    // enlargement.
    board->FirstPage();
    EXPECT_DOUBLE_EQ(board->page(2).columnFractions[0], 0.5) << "the enlarged cell's geometry was stored";
    EXPECT_EQ(board->enlargedCell(), -1);
}

TEST_F(PinboardModelTest, ClearDeleteInsertAndUndo)
{
    // One text goes on page 1, then a text and a graph on page 2, so deleting page 2 must leave
    // exactly one item.
    board->AddTextItem(1, 0, 1, 1000, 0, 0, 1, 1, "a\n");
    board->NextPage();
    board->AddTextItem(2, 3, 1, 1000, 0, 0, 1, 1, "b\n");
    copyPaneGraph();
    board->PasteCell(4, false, {});
    const auto before = liveItems();

    board->ClearPinboard();
    EXPECT_EQ(board->GetPageCount(), 1);
    EXPECT_EQ(board->currentPage(), 1);
    EXPECT_TRUE(liveItems().empty());
    EXPECT_EQ(board->page(1).layoutCode, 0);
    // Undo kinds are told apart by number: 6 after clearing the whole Pinboard, 7 after clearing
    // one page.
    EXPECT_EQ(board->undoKindForMenu(), 6);
    board->Undo();
    EXPECT_EQ(board->GetPageCount(), 2);
    EXPECT_EQ(liveItems(), before);

    // Deleting the last of two pages makes the one before it current, never a page past the end.
    board->LastPage();
    board->DeletePage();
    EXPECT_EQ(board->GetPageCount(), 1);
    EXPECT_EQ(board->currentPage(), 1);
    EXPECT_EQ(liveItems().size(), 1u);
    board->Undo();
    EXPECT_EQ(board->GetPageCount(), 2);
    EXPECT_EQ(liveItems(), before);

    // Deleting the only page keeps the page and loses its items until Undo.
    board->FirstPage();
    // The new page goes in before the current one and becomes current: page 1's text moves to page
    // 2 and cell 0 in view is empty.
    board->InsertPage();
    EXPECT_EQ(board->GetPageCount(), 3);
    EXPECT_EQ(liveItems()[0].page, 2);
    EXPECT_EQ(board->IsCellOccupied(0), 0);
    board->ClearPinboard();
    board->AddTextItem(1, 2, 1, 1000, 0, 0, 1, 1, "c\n");
    board->DeletePage();
    EXPECT_EQ(board->GetPageCount(), 1);
    EXPECT_TRUE(liveItems().empty());
    board->Undo();
    EXPECT_EQ(liveItems().size(), 1u);
}

TEST_F(PinboardModelTest, UndoIsLostOnAnotherPageAndWhenAPageIsAdded)
{
    board->NextPage();
    board->ClearPage();
    EXPECT_EQ(board->undoKindForMenu(), 7);
    // Going on from page 2, the last one, adds a page; turning back afterwards does not revive the
    // record.
    board->NextPage(); // a new page 3 discards the undo record
    EXPECT_EQ(board->undoKind(), 0);
    board->PreviousPage();
    EXPECT_EQ(board->undoKindForMenu(), 0);

    // Starts a new undo record on page 2, which the menu must not offer while page 1 is shown.
    board->SetPageLayout(9, {2, 3, 1}, {3, 3, 3});
    board->FirstPage();
    EXPECT_EQ(board->undoKindForMenu(), 0);
    board->NextPage();
    EXPECT_EQ(board->page(2).layoutCode, 9) << "moving back does not undo";
}

TEST_F(PinboardModelTest, LayoutUndoRestoresCodeCountsAndProportions)
{
    const PinboardPage before = board->page(1);
    board->SetPageLayout(9, {3, 0, 0}, {3, 3, 3});
    // With all three cells in the first column, cell 6 is the last and gets 2, so Undo has changed
    // proportions to put back.
    EXPECT_DOUBLE_EQ(board->page(1).cellHeightFractions[6], 2.0);
    board->Undo();
    EXPECT_EQ(board->page(1), before);
}

TEST_F(PinboardModelTest, PasteCopyCutAndTheGraphsTheyOwn)
{
    // A creation time of 0 means that nothing is pending.
    EXPECT_EQ(board->pending().creationTime, 0u);
    board->PasteCell(0, false, {}); // nothing pending: nothing happens
    EXPECT_TRUE(liveItems().empty());

    copyPaneGraph();
    const int firstCopy = board->pending().graphNumber;
    copyPaneGraph(); // the previous pending copy goes
    EXPECT_FALSE(engine.graphs.contains(firstCopy));
    // A pending text also displaces the pending graph, which must be killed, so the engine ends up
    // with none.
    board->SetPendingText(3, kTime, 2, 1, 2, "x\ny\n");
    EXPECT_EQ(board->pending().graphNumber, 0);
    EXPECT_EQ(engine.graphs.size(), 0u);

    // Copy of a cell and two pastes: two graphs of their own.
    copyPaneGraph();
    board->PasteCell(0, false, {});
    // Copying changes no cell, so it must leave nothing to undo.
    board->CopyCell(0);
    EXPECT_EQ(board->undoKind(), 0);
    board->PasteCell(1, false, {});
    board->PasteCell(2, false, {});
    // The arguments are the cell and the index of the graph within it. Sharing a number between
    // cells would end in a second kill of the same graph.
    const int a = board->GetCellGraph(1, 0);
    const int b = board->GetCellGraph(2, 0);
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    EXPECT_NE(a, board->GetCellGraph(0, 0));

    // Pasting over a graph asks; Cancel changes nothing, the overlay choice keeps both.
    board->PasteCell(1, false, [] { return -1; });
    EXPECT_EQ(board->GetCellGraph(1, 1), 0);
    board->PasteCell(1, false, [] { return 1; });
    EXPECT_NE(board->GetCellGraph(1, 1), 0);
    board->PasteCell(1, false, [] { return 0; });
    EXPECT_EQ(board->GetCellGraph(1, 1), 0);

    // Cut empties the cell; Undo brings it back with its graph.
    board->CutCell(2);
    EXPECT_EQ(board->IsCellOccupied(2), 0);
    board->Undo();
    // The same number comes back, so the cut graph must have been kept alive for Undo, not killed
    // and copied anew.
    EXPECT_EQ(board->GetCellGraph(2, 0), b);
    EXPECT_TRUE(engine.graphs.contains(b));

    // A text pasted over a graph replaces it without asking.
    board->SetPendingText(3, kTime, 2, 1, 1, "x\n");
    // The callback would cancel if it were called, so the text arriving shows that no question was
    // asked.
    board->PasteCell(2, false, [] { return -1; });
    EXPECT_EQ(board->CellHasGraph(1, 2), 0);
    EXPECT_EQ(board->IsCellOccupied(2), 1);

    // Every graph the engine still holds belongs to an item or the pending item.
    for (const int graph : engine.graphs)
        EXPECT_TRUE(board->IsGraphUsed(graph) || board->pending().graphNumber == graph) << graph;
    // Destroying the board must release the graphs of its items, its undo record and the pending
    // item.
    board.reset();
    EXPECT_TRUE(engine.graphs.empty());
}

TEST_F(PinboardModelTest, LinkedItemsFollowTheirPane)
{
    board->SetPendingText(1, kUnlinkableTime, 0, 1, 1, "commentator\n");
    board->PasteCell(0, true, {});
    EXPECT_EQ(board->IsCellOccupied(0), 0) << "a Commentator text was pasted as a link";

    // The 2 and 3 before the text are its first and last line in the pane, so a later A, B, C, D
    // must reach the link as B and C.
    board->SetPendingText(3, kTime, 2, 2, 3, "b\nc\n");
    board->PasteCell(3, true, {});
    copyPaneGraph(8);
    board->PasteCell(0, true, {});
    copyPaneGraph(9);
    board->PasteCell(1, false, {});
    const int plain = board->GetCellGraph(1, 0);
    const int linked = board->GetCellGraph(0, 0);
    EXPECT_EQ(board->IsCellLinked(0), 1);
    EXPECT_EQ(board->HasLinkedItem(3, kTime, 2), 1);

    board->UpdateLinkedText(3, kTime, 2, "A\nB\nC\nD\n");
    board->UpdateLinkedText(3, kTime + 1, 2, "other\nother\nother\n");
    board->UpdateLinkedGraphs(3, kTime, 8, 7);
    // Item 9 was pasted without a link, so this update must find nothing to replace and cell 1
    // keeps its graph.
    board->UpdateLinkedGraphs(3, kTime, 9, 7);
    EXPECT_EQ(liveItems()[0].text, "B\nC\n");
    // A Casebook restore compacts the analyses into other slots: the link holds by time.
    board->UpdateLinkedText(0, kTime, 2, "a\nb2\nc2\n");
    EXPECT_EQ(liveItems()[0].text, "b2\nc2\n");
    EXPECT_EQ(board->HasLinkedItem(0, kTime, 2), 1);
    board->UpdateLinkedText(0, kTime, 2, "A\nB\nC\nD\n");
    // An update puts in a fresh copy of the pane's graph and kills the old one, so the number
    // changes.
    EXPECT_NE(board->GetCellGraph(0, 0), linked);
    EXPECT_FALSE(engine.graphs.contains(linked));
    EXPECT_EQ(board->GetCellGraph(1, 0), plain);

    // A full engine: the message once, the item keeps its graph.
    engine.capacity = 0;
    const int current = board->GetCellGraph(0, 0);
    board->UpdateLinkedGraphs(3, kTime, 8, 7);
    EXPECT_EQ(engine.warnings, std::vector<std::string>{"The gallery is full."});
    EXPECT_EQ(board->GetCellGraph(0, 0), current);
    engine.capacity = 100;

    board->UnlinkCellCommand(3);
    EXPECT_EQ(board->IsCellLinked(3), 0);
    board->Undo();
    EXPECT_EQ(board->IsCellLinked(3), 1);
}

TEST_F(PinboardModelTest, AFileTakesThePlaceOfPagesItemsAndUndo)
{
    copyPaneGraph();
    board->PasteCell(0, false, {});
    board->ClearPinboard();
    // Without a live undo record here, the later check that loading drops it would prove nothing.
    ASSERT_NE(board->undoKind(), 0);
    PinboardPage page;
    page.layoutCode = 2;
    PinboardItem text;
    text.page = 2;
    text.text = "t\n";
    board->LoadPinboard({PinboardPage{}, page}, {text});
    EXPECT_EQ(board->undoKind(), 0);
    EXPECT_EQ(board->GetPageCount(), 2);
    EXPECT_EQ(board->currentPage(), 1);
    // Looks at items() rather than liveItems(), so items kept for Undo would be counted too.
    // ASSERT guards the index on the next line.
    ASSERT_EQ(board->items().size(), 1u);
    EXPECT_EQ(board->items()[0].text, "t\n");
    // The pasted graph and the undo record's copy went with them.
    for (const int graph : engine.graphs)
        EXPECT_EQ(board->pending().graphNumber, graph);
}

TEST_F(PinboardModelTest, HideTwiceShowsABarSeriesAgainAndUndoShowsIt)
{
    copyPaneGraph();
    board->PasteCell(0, false, {});
    const int graph = board->GetCellGraph(0, 0);
    // Hiding negates the bar's count through the hook's pointer, so 7 becomes -7 and a second call
    // makes it 7 again.
    ASSERT_TRUE(board->HideSeries(0, 1, 1));
    EXPECT_EQ(engine.barCounts[graph][1], -7);
    board->Undo();
    EXPECT_EQ(engine.barCounts[graph][1], 7);
    board->HideSeries(0, 1, 1);
    board->HideSeries(0, 1, 1);
    EXPECT_EQ(engine.barCounts[graph][1], 7);
    // The graph has only two bars, so the hook returns null for index 5 and nothing is hidden.
    EXPECT_FALSE(board->HideSeries(0, 1, 5));
}

} // namespace
} // namespace orvan::test
