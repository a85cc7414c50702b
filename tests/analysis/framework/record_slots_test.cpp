/*
 * Follows an analysis record from opening in a slot to closing, then checks the settings record of
 * a graph pane: its passage through the engine, its reset and the choice of graph numbers. Opening
 * takes a slot from the casebook, fills the pane settings from the engine's globals and makes the
 * record current; closing undoes this and frees what the record holds. The slot table, the
 * framework state and the engine's globals are shared by the tests, so what one changes has to be
 * put back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "graphics/lumira.h"
#include "records/pane_graph_record.h"
#include "tests/support/allocation_counter.h"
#include "tests/analysis/framework_fixture.h"

namespace {

using orvan::test::FrameworkTest;
using AnalysisRecordTest = FrameworkTest;

TEST_F(AnalysisRecordTest, FreshRecordIsEmptyWithEveryItemDirtyInTheSlotBeingLaunched)
{
    // The last case has launch slot -1, which names no slot, so the record goes to the first free
    // one, 0.
    struct Case {
        std::vector<int> inUse;
        int launchSlot;
        int expectedSlot;
    };
    // The launch's slot; when that one is taken (a stale value), the first free one.
    const Case cases[] = {{{0, 1}, 2, 2}, {{0, 2}, 5, 5}, {{0, 1, 2}, 1, 3}, {{}, -1, 0}};
    records::SettingsWords words{};
    records::SettingsDoubles doubles{};
    // Read before a record is opened, as the values that its pane settings are expected to start
    // from.
    lumira::GetGlobals(words, doubles);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.launchSlot);
        records::COrvanDoc book;
        for (int slot : c.inUse)
            book.slotInUse[static_cast<std::size_t>(slot)] = 1;
        book.launchSlot = c.launchSlot;
        // The clock counts whole seconds, so a record opened at once may have the same time; hence
        // the check for greater or equal.
        const auto before = static_cast<std::uint32_t>(std::time(nullptr));
        orvan::AnalysisRecord* record = orvan::openAnalysisRecord(book);
        ASSERT_NE(record, nullptr);

        EXPECT_EQ(record->slot, c.expectedSlot);
        EXPECT_EQ(orvan::analysisRecord(c.expectedSlot), record);
        EXPECT_EQ(book.slotInUse[static_cast<std::size_t>(c.expectedSlot)], 1);
        EXPECT_EQ(orvan::framework().currentRecord, record);
        EXPECT_GE(record->creationTime, before);
        EXPECT_EQ(record->procCode, 0);
        for (int dirty : record->itemDirty)
            EXPECT_EQ(dirty, 1);
        for (std::size_t pane = 0; pane < records::kPaneCount; ++pane) {
            EXPECT_EQ(record->textPaneItem[pane], 0);
            EXPECT_EQ(record->graphPaneItem[pane], 0);
            const auto* graph = record->paneGraphRecords[pane].get();
            ASSERT_NE(graph, nullptr);
            EXPECT_FALSE(graph->elementHeaders || graph->elementTexts || graph->elementCoordinates ||
                         graph->lineBlock || graph->lineLengths);
            EXPECT_EQ(graph->elementHeaderCount + graph->elementTextCount + graph->elementCoordinateCount, 0);
            for (int freeStep : graph->freeStep)
                EXPECT_EQ(freeStep, 1);
            EXPECT_EQ(graph->Backcolor, words[0]);
            EXPECT_EQ(graph->Hviewpt, words[646]);
            EXPECT_EQ(graph->Vviewpt, words[647]);
            EXPECT_EQ(graph->PORT[3], doubles[3]);
        }
        // Closing clears the flag in the casebook, so it must happen while book still exists. It
        // also empties the shared slot table for the next case.
        orvan::closeAnalysisRecord(record->slot);
    }
}

TEST_F(AnalysisRecordTest, NoRecordOpensWhenEverySlotIsTaken)
{
    // With no free slot to fall back on, opening returns null and does not replace a record in
    // use.
    casebook.slotInUse.fill(1);
    EXPECT_EQ(orvan::openAnalysisRecord(casebook), nullptr);
}

// Fills every kind of value a record can hold, as analyses and the graphics engine do.
void fillRecord(orvan::AnalysisRecord& record, int graphNumber)
{
    // The texts and vectors are long enough to need heap memory; a short string kept inline would
    // not show up in the allocation count.
    record.variableTable[63].expression = "a rather long expression text that cannot be stored inline";
    record.variableTable[63].data = std::vector<double>(100, 1.0);
    record.columnTable[127].data = std::string(400, 'c');
    record.exclusionEntry.data = std::vector<std::int32_t>(100, 0);
    record.selectionEntry.data = std::vector<double>(100, 1.0);
    record.labelEntry.data = std::string(800, 'l');
    record.brushEntry.data = std::vector<double>(100, 2.0);
    record.sortIndex.assign(100, 1);
    record.resultBlock.assign(100, 1);
    record.locatedLabel = "a located label longer than the inline buffer";
    record.userTitle = "a window title longer than the inline buffer of a string";
    record.textBlocks[6] = std::string(1000, 't');
    auto& graph = *record.paneGraphRecords[3];
    graph.elementHeaders.emplace(2);
    graph.elementTexts.emplace(2);
    graph.elementCoordinates.emplace(2);
    graph.lineBlock.emplace(records::kPaneGraphLineCount);
    graph.lineLengths.emplace(records::kPaneGraphLineCount);
    // The graph number has the same index as its pane record, 3, and closing uses it to remove the
    // graph from the engine.
    record.graphNumbers[3] = graphNumber;
    // Leaves the framework pointing into the record, so that closing has something to clear.
    orvan::framework().currentGraphRecord = &graph;
}

// Runs the whole life twice. A record counted as open lowers the count from 2 to 1; one that was
// not counted leaves it at 2.
TEST_F(AnalysisRecordTest, DeletingTheRecordFreesWhatItHoldsAndReleasesItsSlotAndGraphs)
{
    struct Case {
        int countedOpen;
        int openAfter;
    };
    // What the first use of the framework and the graphics engine keep for good.
    orvan::closeAnalysisRecord(orvan::openAnalysisRecord(casebook)->slot);
    // Makes and kills one graph before anything is counted, for the engine's share of that first
    // use.
    lumira::KillGraph(lumira::MakeNewGraph(0, 50, 3));
    for (const Case c : {Case{1, 1}, Case{0, 2}}) {
        SCOPED_TRACE(c.countedOpen);
        casebook.openAnalysisCount = 2;
        casebook.launchSlot = 4;
        std::vector<records::CProcDoc*> told;
        // Room is reserved before the count is taken, so noting the closed record allocates
        // nothing in the measured stretch. Two places leave room for a wrong second call as well.
        told.reserve(2);
        orvan::framework().analysisClosed = [&told](records::CProcDoc* closing) { told.push_back(closing); };
        const long before = orvan::test::liveAllocations();
        orvan::AnalysisRecord* record = orvan::openAnalysisRecord(casebook);
        ASSERT_NE(record, nullptr);
        const int graphNumber = lumira::MakeNewGraph(0, 50, 3);
        ASSERT_NE(graphNumber, 0);
        fillRecord(*record, graphNumber);
        record->countedOpen = c.countedOpen;

        orvan::closeAnalysisRecord(4);

        EXPECT_EQ(orvan::test::liveAllocations(), before) << "every block the record held is freed once";
        // Cleared before the end of the pass, because the callback refers to told, which is gone
        // after it.
        orvan::framework().analysisClosed = nullptr;
        // Compares the address alone: the record has been deleted by now and must not be read
        // through this pointer.
        EXPECT_EQ(told, std::vector<records::CProcDoc*>{record});
        EXPECT_EQ(orvan::analysisRecord(4), nullptr);
        EXPECT_EQ(casebook.slotInUse[4], 0);
        EXPECT_EQ(casebook.openAnalysisCount, c.openAfter);
        EXPECT_EQ(lumira::GetGraphPointer(graphNumber), nullptr);
        EXPECT_EQ(orvan::framework().currentRecord, nullptr);
        EXPECT_EQ(orvan::framework().currentGraphRecord, nullptr);
    }
}

TEST(PaneGraphRecord, SettingsTravelThroughTheEngineUnchanged)
{
    records::PaneGraphRecord sent;
    int value = 1;
    // One counter feeds both callbacks, so neighbouring settings differ and a swapped pair would
    // show. Words stay within 1 to 100: a counter of 1 gives 2, 99 gives 100 and 100 gives 1. The
    // cast fits the value to the width of each word.
    records::forEachExchangedSetting(
        sent, [&](auto& word) { word = static_cast<std::remove_reference_t<decltype(word)>>(value++ % 100 + 1); },
        [&](double& number) { number = 0.5 * value++; });
    records::SettingsWords words{};
    records::SettingsDoubles doubles{};
    records::pushSettings(sent, words, doubles);
    lumira::SetGlobals(words, doubles, 0);
    records::SettingsWords back{};
    records::SettingsDoubles backDoubles{};
    lumira::GetGlobals(back, backDoubles);
    // The engine's globals outlive this test, so defaults are set again, but not until the values
    // have been read back.
    lumira::SetFirstDefaults(nullptr, 0);

    records::PaneGraphRecord received;
    records::pullSettings(received, back, backDoubles);
    EXPECT_EQ(received.Backcolor, sent.Backcolor);
    EXPECT_EQ(received.BOutwidth, sent.BOutwidth);
    EXPECT_EQ(received.TXRefpos, sent.TXRefpos);
    EXPECT_EQ(received.faceNames, sent.faceNames);
    EXPECT_EQ(received.fixedScale, sent.fixedScale);
    EXPECT_EQ(received.Hviewpt, sent.Hviewpt);
    EXPECT_EQ(received.axisTypeLetters, sent.axisTypeLetters);
    EXPECT_EQ(received.smoothingSpan, sent.smoothingSpan);
    EXPECT_EQ(received.axisLabelWords, sent.axisLabelWords);
    EXPECT_EQ(received.PORT, sent.PORT);
    EXPECT_EQ(received.viewpointCoefficients, sent.viewpointCoefficients);
    EXPECT_EQ(received.Legpos, sent.Legpos);
    // Positions the callers read directly.
    EXPECT_EQ(words[646], sent.Hviewpt);
    EXPECT_EQ(words[648], sent.Backcolor2);
    EXPECT_EQ(doubles[11], sent.Legpos[0]);
}

TEST(PaneGraphRecord, ResetForANewGraphKeepsFixedAxesAndTheUsersSettingsWhenReloading)
{
    records::PaneGraphRecord graph;
    for (std::size_t axis = 0; axis < records::kPaneAxisCount; ++axis) {
        graph.axisScales[axis] = {5.0, 10.0};
        graph.scaled[axis] = 1;
        graph.logarithmic[axis] = 1;
        graph.freeStep[axis] = 0;
    }
    // Axis 1 alone is fixed, so axes 0 and 1 show both outcomes of a reset.
    graph.fixedScale = {0, 1, 0, 0};
    graph.Hjitter = 7;
    graph.smoothingSpan = 30;
    graph.elementHeaderCount = 4;

    records::PaneGraphRecord reloading = graph;
    // Reloading without keep: the free axis 0 loses its offset of 5 and has its free step set
    // again, while the user's jitter of 7 and span of 30 stay. The last argument, 9, ends up in
    // engine word 3.
    records::resetForNewGraph(reloading, true, false, 9);
    EXPECT_EQ(reloading.axisScales[0].offset, 0.0);
    EXPECT_EQ(reloading.axisScales[1].offset, 5.0) << "a fixed axis keeps its scale";
    EXPECT_EQ(reloading.logarithmic[1], 1);
    EXPECT_EQ(reloading.freeStep[0], 1);
    EXPECT_EQ(reloading.Hjitter, 7);
    EXPECT_EQ(reloading.smoothingSpan, 30);
    EXPECT_EQ(reloading.elementHeaderCount, 0);
    EXPECT_EQ(reloading.engineWords[3], 9);
    EXPECT_EQ(reloading.gridAndAxes.axes[2].kind, 2);

    records::PaneGraphRecord fresh = graph;
    // The opposite flags: the scales stay, even on the free axis 0, but jitter, fixed axes and
    // smoothing span return to their defaults.
    records::resetForNewGraph(fresh, false, true, 0);
    EXPECT_EQ(fresh.axisScales[0].offset, 5.0) << "keep leaves every scale";
    EXPECT_EQ(fresh.Hjitter, 0);
    EXPECT_EQ(fresh.fixedScale[1], 0);
    EXPECT_EQ(fresh.smoothingSpan, records::kDefaultSmoothingSpan);
}

TEST(PaneGraphNumbers, WrapBeforeTheEnginesOwnNumbersAndSkipNumbersInUse)
{
    records::COrvanDoc book;
    const std::vector<int> inUse = {2, 9999};
    // The caller decides what counts as in use, so the numbering can be tested without making
    // graphs.
    const auto used = [&](int number) { return std::find(inUse.begin(), inUse.end(), number) != inUse.end(); };
    book.graphNumberCounter = 9998;
    EXPECT_EQ(records::takePaneGraphNumber(book, used), 9998);
    // After 9998 the counter cannot give 9999 and goes round to 1. The next call finds 2 in use,
    // returns 3 and leaves the counter at 4.
    EXPECT_EQ(records::takePaneGraphNumber(book, used), 1);
    EXPECT_EQ(records::takePaneGraphNumber(book, used), 3);
    EXPECT_EQ(book.graphNumberCounter, 4);
    // When no number is free the search ends and returns 0, which is not a graph number.
    EXPECT_EQ(records::takePaneGraphNumber(book, [](int) { return true; }), 0);
}

}  // namespace
