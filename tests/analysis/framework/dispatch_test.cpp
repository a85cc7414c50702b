/*
 * Drives the dispatchers over a window of fake panes and checks when an item is built, when it is
 * left alone and what is shown after an error. A test opens an analysis by its procedure code,
 * changes the record or window, calls a dispatcher and reads back call counts, pane texts and
 * flags. The record's itemDirty and rebuildAll steer the rebuilding: text panes follow at once,
 * graph panes at their next paint. Tests on EveryAnalysisTest run for a module's analysis and a
 * built-in one; the others cover what is particular to one of them.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <tuple>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/graph_pane.h"
#include "analysis/framework/begin_again.h"
#include "analysis/framework/command_dispatch.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/options_dispatch.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/framework/warnings.h"
#include "platform/message_box.h"
#include "tests/analysis/dispatch_fixture.h"

namespace {

using orvan::test::builtInCalls;
using orvan::test::DispatchTest;
using orvan::test::graphCalls;
using orvan::test::kBuiltInCode;
using orvan::test::kModuleCode;

// Loaded at the first call and kept, so the returned reference stays valid for the rest of the
// run.
const std::string& noOutputText()
{
    static const std::string text = orvan::LoadResString(1101);
    return text;
}

// Every dispatcher serves a module's analysis and one of the program's own alike.
class EveryAnalysisTest : public DispatchTest, public ::testing::WithParamInterface<int> {
protected:
    int code() const { return GetParam(); }
    bool isModule() const { return code() == kModuleCode; }
    // Counts are indexed by the item number itself, while itemDirty holds item 1 in slot 0, which
    // is why dirty() subtracts one and this does not.
    int itemCalls(int item)
    {
        const auto& calls = isModule() ? moduleCalls().itemCalls : builtInCalls().itemCalls;
        return calls[static_cast<std::size_t>(item)];
    }
    // Makes the item's builder or entry throw the guarded arithmetic's error.
    void failItem(int item)
    {
        // The module takes the failing item from its shared call record, the built-in analysis
        // from option word 1 of the open record, so the latter needs an open analysis.
        if (isModule())
            moduleCalls().failItem = item;
        else
            record().optionBlock1[1] = item;
    }
    orvan::test::FakePane& textPane(int row) { return *window->textPanes[static_cast<std::size_t>(row)]; }
    orvan::test::FakePane& graphPane(int row) { return *window->graphPanes[static_cast<std::size_t>(row)]; }
    int& dirty(int item) { return record().itemDirty[static_cast<std::size_t>(item - 1)]; }
};

INSTANTIATE_TEST_SUITE_P(ModuleAndBuiltIn, EveryAnalysisTest, ::testing::Values(kModuleCode, kBuiltInCode),
                         [](const auto& info) { return info.param == kModuleCode ? "Module" : "BuiltIn"; });

TEST_P(EveryAnalysisTest, TextPanesAreBuiltOnlyWhenTheirItemIsDirtyAndTheWindowShown)
{
    open(code());
    ASSERT_EQ(itemCalls(1), 1) << "the first showing builds every text pane";
    ASSERT_EQ(itemCalls(2), 1);
    EXPECT_EQ(dirty(1), 0);
    EXPECT_NE(textPane(0).text.find(isModule() ? "module item 1" : "Summary"), std::string::npos);

    orvan::DispatchTextItem(textPane(0), 0);
    EXPECT_EQ(itemCalls(1), 1) << "a clean pane keeps its text";

    // The flag must survive the refused dispatch, or the pane would keep its old text once the
    // window is shown again.
    dirty(1) = 1;
    window->minimised = true;
    orvan::DispatchTextItem(textPane(0), 0);
    EXPECT_EQ(itemCalls(1), 1);
    EXPECT_EQ(dirty(1), 1) << "a minimised window builds when it is shown again";
    window->minimised = false;
    orvan::DispatchTextItem(textPane(0), 0);
    EXPECT_EQ(itemCalls(1), 2);
    EXPECT_EQ(dirty(1), 0);

    // Item 1 is clean at this point, so the extra call can come only from rebuildAll. The flag is
    // lowered again to keep it out of the next step.
    record().rebuildAll = 1;
    orvan::DispatchTextItem(textPane(0), 0);
    EXPECT_EQ(itemCalls(1), 3) << "rebuild-all rebuilds a clean text pane";
    record().rebuildAll = 0;

    // Row 1 is pointed at item 3 with its flag raised, so only the check against the number of
    // text items can stop the build.
    record().textPaneItem[1] = 3;  // beyond the analysis' two text items
    dirty(3) = 1;
    const std::string before = textPane(1).text;
    orvan::DispatchTextItem(textPane(1), 0);
    EXPECT_EQ(itemCalls(3), 0);
    EXPECT_EQ(textPane(1).text, before);
}

TEST_P(EveryAnalysisTest, AGraphPaneIsBuiltOnItsFirstPaintAndRedrawnFromItsGraphAfterwards)
{
    // Collects the hook's calls. It is captured by reference, so the hook is set back to null
    // before the test ends.
    std::vector<std::tuple<int, std::uint32_t, int, int>> linked;
    orvan::framework().linkedGraphRedrawn = [&](int slot, std::uint32_t created, int item, int graph) {
        linked.emplace_back(slot, created, item, graph);
    };
    open(code());
    EXPECT_EQ(itemCalls(8), 0) << "graph panes wait for their paint";
    EXPECT_GE(graphPane(0).invalidations, 1);

    // The first paint builds the graph and draws nothing; the second draws it without building
    // again.
    EXPECT_TRUE(window->paint(0).redraws.empty()) << "a dirty pane is built, then repainted";
    EXPECT_EQ(itemCalls(8), 1);
    EXPECT_EQ(dirty(8), 0);
    const int graphNumber = record().paneGraphRecords[0]->graphNumber;
    EXPECT_NE(graphNumber, 0);

    const auto drawn = window->paint(0).redraws;
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].graphNumber, graphNumber);
    EXPECT_DOUBLE_EQ(drawn[0].scale, 0.5) << "row height 150 of an outer row of 300";
    EXPECT_EQ(itemCalls(8), 1);
    // Two paints have run but only one is reported: the paint that built the graph sends no linked
    // redraw.
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(linked[0], std::make_tuple(0, record().creationTime, 8, graphNumber));

    // With the flag up, the paint must not draw the old graph, although its number is still in the
    // record.
    record().rebuildAll = 1;
    EXPECT_TRUE(window->paint(0).redraws.empty()) << "an out-of-date graph is not drawn";
    record().rebuildAll = 0;

    // The pane still asks for one redraw, but with -1 in place of the number of the graph built
    // earlier.
    record().errorMessageId = 1025;
    const auto failed = window->paint(0).redraws;
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].graphNumber, -1);
    EXPECT_EQ(linked.size(), 1u) << "no linked copy follows a graph that is not shown";
    orvan::framework().linkedGraphRedrawn = nullptr;
}

TEST_P(EveryAnalysisTest, AnExceptionInAnItemEntryLeaves1101InThatPaneAndTheWindowOpen)
{
    open(code());
    failItem(2);
    dirty(2) = 1;
    {
        // The inner scope ends this recorder before the graph's part, so each half compares only
        // its own message.
        platform::MessageBoxRecorder recorder;
        orvan::DispatchTextItem(textPane(1), 0);
        EXPECT_EQ(recorder.shownIds(), std::vector<int>{1089});
    }
    EXPECT_EQ(textPane(1).text, noOutputText());
    // The flag goes down although the builder threw, so the next dispatch does not run into the
    // same error and message again.
    EXPECT_EQ(dirty(2), 0);
    EXPECT_FALSE(window->closed);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait cursor is taken back";

    // Item 8 has not been built since the window was opened, so the paint runs its builder without
    // the flag being raised here.
    failItem(8);
    // Emptied so that the starts, texts and finishes below belong to the failing paint alone.
    graphCalls() = {};
    {
        platform::MessageBoxRecorder recorder;
        window->paint(0);
        EXPECT_EQ(recorder.shownIds(), std::vector<int>{1089});
    }
    ASSERT_FALSE(graphCalls().starts.empty());
    // Looking at the last start leaves room for one that the builder made before it threw.
    EXPECT_EQ(graphCalls().starts.back(), std::make_pair(0, record().rowsAtSetup)) << "a new graph, no kept elements";
    ASSERT_FALSE(graphCalls().texts.empty());
    EXPECT_EQ(graphCalls().texts.back(), std::make_pair(noOutputText(), 20));
    EXPECT_EQ(graphCalls().finishes, 1);
    EXPECT_EQ(dirty(8), 0);
    // The graph with the message becomes the item's graph, so record and pane must name the same
    // number.
    EXPECT_EQ(record().graphNumbers[0], record().paneGraphRecords[0]->graphNumber);
    EXPECT_FALSE(window->closed);
}

TEST_P(EveryAnalysisTest, BeginAgainAfterADataChangeRebuildsTextPanesOnceAndGraphPanesOnTheNextPaint)
{
    open(code());
    // Builds the graph first, so that there are axis scales to reset and a later call for item 8
    // is a true rebuild.
    window->paint(0);
    auto& graph = *record().paneGraphRecords[0];
    graph.scaled.fill(1);
    // Plants leftovers of an earlier run: labels, brushes, sort order, results and marks.
    // Begin-again must drop them, or they would be applied to data they no longer match.
    record().labelEntry.data = std::string(12, 'x');
    record().brushEntry.data = std::vector<double>(12, 1.0);
    record().sortIndex.assign(12, 1);
    record().sortedFlag = 1;
    record().resultBlock.assign(12, 1);
    record().pointMarkFlag = 1;
    const int invalidated = graphPane(0).invalidations;
    const int text1 = itemCalls(1);
    const int text2 = itemCalls(2);
    const int graph8 = itemCalls(8);

    orvan::OnRecompute(*window);
    EXPECT_EQ(itemCalls(1), text1 + 1);
    EXPECT_EQ(itemCalls(2), text2 + 1);
    EXPECT_EQ(itemCalls(8), graph8) << "no graph is built while the text panes are";
    EXPECT_GT(graphPane(0).invalidations, invalidated);
    // The flag is down although the graph is still out of date, yet the next paint must build it.
    EXPECT_EQ(record().rebuildAll, 0);
    EXPECT_EQ(graph.scaled, (std::array<std::int32_t, 4>{})) << "a data change scales the axes anew";
    if (!isModule()) {
        // Gone even though the analysis' begin-again does not make them again.
        EXPECT_FALSE(record().labelEntry.hasData() || record().brushEntry.hasData());
        EXPECT_TRUE(record().sortIndex.empty() && record().resultBlock.empty());
        EXPECT_EQ(record().sortedFlag + record().pointMarkFlag, 0);
        EXPECT_EQ(casebook.openAnalysisCount, 1) << "counted once however often it begins";
        EXPECT_EQ(casebook.launchCommand[0], orvan::test::kBuiltInCommand);
    }

    // The first paint builds and the second only redraws, hence one more call and not two.
    window->paint(0);
    window->paint(0);
    EXPECT_EQ(itemCalls(8), graph8 + 1) << "built once, at the next paint";

    graph.scaled.fill(1);
    // Calls begin-again directly and not through OnRecompute; the scales are reset only on the
    // latter path.
    orvan::DispatchBeginAgain(*window);
    EXPECT_EQ(graph.scaled, (std::array<std::int32_t, 4>{1, 1, 1, 1})) << "a restore keeps the axes' scales";
}

TEST_P(EveryAnalysisTest, ADataChangeWaitsWhileTheWindowIsMinimised)
{
    open(code());
    const int text1 = itemCalls(1);
    window->minimised = true;
    // While minimised, the recompute only leaves rebuildAll raised as a note; the begin-again
    // below picks it up, builds once and lowers it.
    orvan::OnRecompute(*window);
    EXPECT_EQ(itemCalls(1), text1);
    EXPECT_EQ(record().rebuildAll, 1);

    window->minimised = false;
    orvan::DispatchBeginAgain(*window);  // as the restore does
    EXPECT_EQ(itemCalls(1), text1 + 1);
    EXPECT_EQ(record().rebuildAll, 0);
}

TEST_F(DispatchTest, AnExceptionInBeginAgainClosesTheAnalysisAfterItsMessage)
{
    open(kModuleCode);
    moduleCalls().failBeginAgain = true;
    // 1073 is the id that the exception test expects for a lack of memory.
    platform::MessageBoxRecorder recorder;
    orvan::OnRecompute(*window);
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{1073});
    EXPECT_TRUE(window->closed);
    // The slot is empty now, so nothing after this may use the record.
    EXPECT_EQ(orvan::analysisRecord(0), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(DispatchTest, AVariableGoneAtBeginAgainShowsItsMessageInItem1And1101Elsewhere)
{
    open(kBuiltInCode);
    // Option word 2 makes the built-in analysis report its variable as gone when it begins again,
    // which ends in error 1025.
    record().optionBlock1[2] = 1;
    orvan::OnRecompute(*window);
    EXPECT_EQ(window->textPanes[0]->text, orvan::LoadResString(1025));
    EXPECT_EQ(window->textPanes[1]->text, noOutputText());

    // Emptied so that a start counted below can only come from the paint after the error.
    graphCalls() = {};
    window->paint(0);
    EXPECT_TRUE(graphCalls().starts.empty()) << "the analysis leaves its graph items alone";
    EXPECT_EQ(window->paint(0).redraws[0].graphNumber, -1);

    // A graph builder that another analysis borrows checks for itself.
    bool bodyRan = false;
    // The record still carries the error, so the builder must write the message itself and skip
    // the body it was given.
    orvan::BuildGraphPane(window->graphPanes[0].get(), 0, 8, 7u, [&](orvan::AnalysisRecord&) { bodyRan = true; });
    EXPECT_FALSE(bodyRan);
    ASSERT_EQ(graphCalls().texts.size(), 1u) << "the graph shows the message alone";
    EXPECT_EQ(graphCalls().texts[0], std::make_pair(noOutputText(), 20));
    EXPECT_EQ(graphCalls().finishes, 1);
}

TEST_F(DispatchTest, ModuleOptionsThatChangeAnItemRebuildIt)
{
    open(kModuleCode);
    auto& calls = moduleCalls();
    auto& pane = *window->textPanes[0];

    // The result of the options entry decides: 0 leaves the panes alone, 1 marks the item for
    // rebuilding. Opening has built both text items once, so the counts start from 1.
    calls.optsResult = 0;
    orvan::DispatchTextOpts(pane, 0, 1);
    EXPECT_EQ(calls.itemCalls[1], 1) << "nothing changed, nothing rebuilt";

    calls.optsResult = 1;
    orvan::DispatchTextOpts(pane, 0, 1);
    EXPECT_EQ(calls.itemCalls[1], 2);
    EXPECT_EQ(calls.itemCalls[2], 1) << "the other pane is clean";
    EXPECT_EQ(record().rebuildAll, 0);

    // Asked from a graph pane, item 1 is rebuilt where it is shown, but a request for item 2 is
    // not passed on, so its count stays at 1.
    orvan::DispatchGraphOpts(*window->graphPanes[0], 0, 1);
    EXPECT_EQ(calls.itemCalls[1], 3) << "graph panes offer the analysis options too";
    orvan::DispatchGraphOpts(*window->graphPanes[0], 0, 2);
    EXPECT_EQ(calls.itemCalls[2], 1) << "but not a text item's";
}

TEST_F(DispatchTest, BuiltInOptionsRebuildTheirItemThemselves)
{
    open(kBuiltInCode);
    // The summary prints how often the options changed it, so the number in the text proves a
    // fresh build.
    orvan::DispatchTextOpts(*window->textPanes[0], 0, 1);
    EXPECT_NE(window->textPanes[0]->text.find("changes   1"), std::string::npos);
    EXPECT_EQ(builtInCalls().itemCalls[2], 1);

    platform::MessageBoxRecorder recorder;
    // Item 2 of this analysis has no options to offer and answers with message 1100.
    orvan::DispatchTextOpts(*window->textPanes[1], 0, 2);
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{1100});
}

// The analysis options rebuild item 1 where it is shown, whichever pane asked for them: the
// summary once kept its old text when the command came from another pane.
TEST_F(DispatchTest, AnalysisOptionsFromAnyPaneRebuildThePaneOfItemOne)
{
    struct Case {
        bool fromGraph;
        std::size_t row;
        const char* changes;
    };
    // The cases share one window and the number grows with each request, so their order matters: a
    // new case in the middle shifts the numbers after it.
    const Case cases[] = {{false, 1, "changes   1"}, {true, 0, "changes   2"}, {false, 0, "changes   3"}};
    open(kBuiltInCode);
    const std::string second = window->textPanes[1]->text;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changes);
        if (c.fromGraph)
            orvan::DispatchGraphOpts(*window->graphPanes[c.row], 0, 1);
        else
            orvan::DispatchTextOpts(*window->textPanes[c.row], 0, 1);
        EXPECT_NE(window->textPanes[0]->text.find(c.changes), std::string::npos) << window->textPanes[0]->text;
        EXPECT_EQ(window->textPanes[1]->text.find("changes"), std::string::npos) << "item 2 stays in its pane";
    }
    // The second case came from the graph pane, and the summary must not have been written there.
    EXPECT_TRUE(window->graphPanes[0]->text.empty());
}

TEST_F(DispatchTest, CustomerOptionsPutTheirTextWhereTheIndexSaysBeforeTheSecondEntry)
{
    struct Case {
        int index;
        int redoResult;
        bool inColumns;
        std::size_t entry;
        int rebuilds;
    };
    // The sign of the index picks the table: -3 writes entry 3 of columnTable, 3 writes entry 3 of
    // variableTable, and 0 writes nothing. In the third case the text is stored, but a redo result
    // of 0 prevents the rebuild.
    const Case cases[] = {{-3, 1, true, 3, 1}, {3, 1, false, 3, 1}, {3, 0, false, 3, 0}, {0, 1, false, 0, 1}};
    open(kModuleCode);
    auto& calls = moduleCalls();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Cases two and three write the same entry, so without clearing, the text of one would let
        // the next pass.
        record().columnTable[3].expression.clear();
        record().variableTable[3].expression.clear();
        record().variableTable[0].expression.clear();
        calls.optsResult = 1;
        calls.optsIndex = c.index;
        calls.optsText = "LOG(Y)";
        calls.redoResult = c.redoResult;
        // The counters run on through the cases, so only differences are compared.
        const int built = calls.itemCalls[1];
        const int redone = calls.redoCalls;

        orvan::DispatchTextOpts(*window->textPanes[0], 0, 1);
        const auto& table = c.inColumns ? record().columnTable[c.entry] : record().variableTable[c.entry];
        EXPECT_EQ(table.expression, c.index == 0 ? "" : "LOG(Y)");
        // The second entry is called even when no text was stored and when it then declines the
        // rebuild.
        EXPECT_EQ(calls.redoCalls, redone + 1);
        EXPECT_EQ(calls.redoVariant, 0) << "the procedure's index";
        EXPECT_EQ(calls.itemCalls[1], built + c.rebuilds);
        // A flag left raised by one case must not add a rebuild to the next.
        record().itemDirty[0] = 0;
    }
}

TEST_F(DispatchTest, SaveResultsAndExcludeReachTheAnalysis)
{
    open(kBuiltInCode);
    orvan::DispatchSaveResults(0);
    orvan::DispatchExclude(0, 4);
    EXPECT_EQ(builtInCalls().vsaveCalls, 1);
    EXPECT_EQ(builtInCalls().excludedRow, 4);
    // The window goes before its record is closed, and slot 0 is then free for the next analysis.
    window.reset();
    orvan::closeAnalysisRecord(0);

    open(kModuleCode);
    platform::MessageBoxRecorder recorder;
    // Opening built item 1 once, so a count of 2 at the end means exactly one rebuild after this
    // flag was raised.
    record().itemDirty[0] = 1;
    orvan::DispatchSaveResults(0);  // its entry is named but not exported
    orvan::DispatchExclude(0, 7);
    EXPECT_TRUE(recorder.shownIds().empty()) << "a missing save entry ends the command quietly";
    EXPECT_EQ(moduleCalls().excludedRow, 7) << "every other code reaches the quality charts' entry";
    EXPECT_EQ(moduleCalls().itemCalls[1], 2) << "the panes the exclusion made dirty are rebuilt";
}

TEST_F(DispatchTest, ACodeWithoutAnEntryBuildsNothingAndAMissingModuleEntryShows1101)
{
    // A program analysis whose entries are not installed.
    const orvan::BuiltInEntries* installed = orvan::installBuiltInEntries("TabBarchart", nullptr);
    // With no entries to call, the analysis still opens: its item counts as built and the pane
    // stays empty.
    open(2874);
    EXPECT_EQ(record().itemDirty[0], 0) << "treated as built";
    EXPECT_TRUE(window->textPanes[0]->text.empty());
    window.reset();
    orvan::closeAnalysisRecord(0);
    // The entry table is shared by the whole program, so the set taken out above must go back or
    // later tests would find none.
    orvan::installBuiltInEntries("TabBarchart", installed);

    // Made before open, because the messages appear while the analysis is being opened.
    platform::MessageBoxRecorder recorder;
    open(2714);  // its module is not there
    EXPECT_EQ(window->textPanes[0]->text, noOutputText());
    // Only the last message is compared, so the test does not fix how many are shown; 1088 is the
    // id for a resource error.
    EXPECT_EQ(recorder.shownIds().back(), 1088);
}

}  // namespace
