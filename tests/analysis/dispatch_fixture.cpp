/*
 * Drives the analysis dispatchers without real windows, by installing a small built-in analysis, a
 * recording graph builder and canned interpretive text in the shared framework state. Opening an
 * analysis fills a record, registers a fake window for its slot and dispatches the first
 * computation; tests then update or paint panes and read the results from the panes, the device
 * and two call logs. The logs are static and outlive a test, so SetUp clears them. The window must
 * be destroyed while the framework state it is registered in is still usable.
 */
#include "tests/analysis/dispatch_fixture.h"

#include <algorithm>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/builtin/graph_pane.h"
#include "analysis/builtin/item_entry.h"
#include "analysis/builtin/builtin_pane_text.h"
#include "analysis/framework/begin_again.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/framework/warnings.h"
#include "platform/exceptions.h"

namespace orvan::test {

GraphCalls& graphCalls()
{
    static GraphCalls calls;
    return calls;
}

BuiltInCalls& builtInCalls()
{
    static BuiltInCalls calls;
    return calls;
}

namespace {

template <class Pane> int rowOf(const std::vector<std::unique_ptr<Pane>>& panes, const records::PaneView& view)
{
    // Panes are matched by address, so a view that belongs to another window or to the other pane
    // list gives -1.
    for (std::size_t row = 0; row < panes.size(); ++row)
        if (panes[row].get() == &view)
            return static_cast<int>(row);
    return -1;
}

// ---- The built-in test analysis --------------------------------------------------------------

// Option word 1 names the item whose builder fails.
void failWhenAsked(int slot, int item)
{
    // Items count from 1, so a zero option word lets every builder succeed, and 2 makes only the
    // second item throw.
    if (analysisRecord(slot)->optionBlock1[1] == item)
        throw platform::UserError("builder");
}

int summaryPane(records::PaneView* view, int slot, int item)
{
    // Throwing before any text is collected means that a failed item never reaches FinishTextPane.
    failWhenAsked(slot, item);
    const AnalysisRecord& record = *analysisRecord(slot);
    PaneText text;
    text.append("Summary").endLine();
    text.append("changes").appendInteger(record.optionBlock1[0], 4).endLine();
    return FinishTextPane(view, slot, item, text);
}

int secondPane(records::PaneView* view, int slot, int item)
{
    failWhenAsked(slot, item);
    PaneText text;
    text.append("Second").endLine();
    return FinishTextPane(view, slot, item, text);
}

int graphPane(records::PaneView* view, int slot, int item)
{
    // The check is handed over as a callback, so that the failure arises within BuildGraphPane
    // rather than before it is called.
    return BuildGraphPane(view, slot, item, 7u, [&](AnalysisRecord&) { failWhenAsked(slot, item); });
}

int testItem(records::PaneView* view, int slot, int item)
{
    // Counted before the build, so items whose builder throws are included. An item number outside
    // 0 to 14 throws here.
    ++builtInCalls().itemCalls.at(static_cast<std::size_t>(item));
    // The builder of item n is at index n - 1: items 1 and 2 are text, item 8 is the graph, and
    // the null entries are items without a builder. The numbers must agree with the pane items set
    // in DispatchTest::open.
    static constexpr PaneBuilder builders[] = {summaryPane, secondPane, nullptr, nullptr,
                                               nullptr,     nullptr,    nullptr, graphPane};
    return BuildItem(view, slot, item, builders, ErrorPanes::ItemShowsIt);
}

// Only item 1 has options. For it the change count is raised before the item is rebuilt, so that
// the new text already shows the new count; other items show a message and leave the record alone.
int testOpts(records::PaneView* view, int slot, int item)
{
    if (item != 1) {
        ShowInfoById(1100);
        return 1;
    }
    ++analysisRecord(slot)->optionBlock1[0];
    return testItem(view, slot, item);
}

int testBeginAgain(int slot)
{
    ++builtInCalls().beginAgainCalls;
    AnalysisRecord& record = *analysisRecord(slot);
    startBeginAgain(record, kBuiltInCommand);
    // The simulated missing variable ends the run before launch values are taken or the record is
    // marked as begun. The message id stays in the record for the caller, and 0 reports the
    // failure. The call has been counted by then.
    if (record.optionBlock1[2] != 0) {
        record.errorMessageId = 1025;
        return 0;
    }
    takeLaunchValues(record);
    startBegin(record, 1, 1);
    markBegun(record);
    releaseMarksIfLengthChanged(record);
    return 1;
}

void testVsave(int /*slot*/)
{
    ++builtInCalls().vsaveCalls;
}

void testExclude(int /*slot*/, int row)
{
    builtInCalls().excludedRow = row;
}

const BuiltInEntries kTestEntries{nullptr, nullptr, testBeginAgain,
                                  testItem, testOpts, testVsave, testExclude};

// ---- Fake graph builder and interpretive text ---------------------------------------------------

int fakeStartGraph(int keepScaling, int rows)
{
    graphCalls().starts.emplace_back(keepScaling, rows);
    // The start is logged first, so the first graph of a test is number 501 and the second 502.
    // Clearing the log in SetUp restarts the numbering.
    const int number = 500 + static_cast<int>(graphCalls().starts.size());
    if (auto* graph = framework().currentGraphRecord)
        graph->graphNumber = number;
    return number;
}

void fakeAddGraphText(const std::string& text, int kind, double, double, double)
{
    graphCalls().texts.emplace_back(text, kind);
}

void fakeFinishGraph(records::PaneView*, int)
{
    ++graphCalls().finishes;
}

int fakeInterpret(records::CProcDoc*, int item, std::string& buffer, int, int, int)
{
    buffer = "Interpretation of item " + std::to_string(item) + ".\r\n";
    return 1;
}

}  // namespace

FakeWindow::FakeWindow(int slot, int textRows, int graphRows) : slot_(slot)
{
    for (int row = 0; row < textRows; ++row)
        textPanes.push_back(std::make_unique<FakePane>());
    for (int row = 0; row < graphRows; ++row)
        graphPanes.push_back(std::make_unique<FakePane>());
    framework().analysisFrames[static_cast<std::size_t>(slot)] = this;
}

FakeWindow::~FakeWindow()
{
    // The slot is cleared only if it still holds this window. When open is called twice in a test,
    // the new window registers itself before the assignment destroys the old one, and an
    // unconditional reset would remove the new registration.
    if (analysisWindow(slot_) == this)
        framework().analysisFrames[static_cast<std::size_t>(slot_)] = nullptr;
}

int FakeWindow::textRowOf(const records::PaneView& view) const
{
    return rowOf(textPanes, view);
}

int FakeWindow::graphRowOf(const records::PaneView& view) const
{
    return rowOf(graphPanes, view);
}

records::PaneView* FakeWindow::graphPane(int row)
{
    return row >= 0 && row < static_cast<int>(graphPanes.size()) ? graphPanes[static_cast<std::size_t>(row)].get()
                                                                 : nullptr;
}

void FakeWindow::updatePanes()
{
    // Text items are recomputed at once, whereas graph panes are only marked invalid; nothing is
    // drawn for them until paint is called.
    for (auto& pane : textPanes)
        DispatchTextItem(*pane, slot_);
    for (auto& pane : graphPanes)
        pane->invalidatePane();
}

void FakeWindow::closeAnalysis()
{
    // The window object itself survives the closing, so a test can still check this flag and the
    // panes afterwards.
    closed = true;
    analysisModule.release();
    closeAnalysisRecord(slot_);
}

FakeDevice FakeWindow::paint(int row)
{
    FakeDevice device;
    DispatchGraphItem(*graphPanes.at(static_cast<std::size_t>(row)), slot_, device);
    return device;
}

void DispatchTest::SetUp()
{
    graphCalls() = {};
    builtInCalls() = {};
    auto& state = framework();
    installBuiltInEntries("SimpleReg", &kTestEntries);
    state.graphSequence = {fakeStartGraph, fakeAddGraphText, fakeFinishGraph};
    state.interpret = fakeInterpret;
    state.appendFlag = 1;
}

void DispatchTest::TearDown()
{
    // Destroyed first, because the window's destructor still writes to the framework's frame
    // table.
    window.reset();
    auto& state = framework();
    installBuiltInEntries("SimpleReg", nullptr);
    state.graphSequence = {};
    state.interpret = nullptr;
    FrameworkTest::TearDown();
}

FakeWindow& DispatchTest::open(int code)
{
    casebook.launchSlot = 0;
    casebook.launchRows = 12;
    AnalysisRecord* opened = openAnalysisRecord(casebook);
    opened->procCode = code;
    // The same count as launchRows, so the data look unchanged in length since setup.
    opened->rowsAtSetup = 12;
    opened->tabularItemCount = 2;
    opened->graphicalItemCount = 1;
    opened->textPaneItem[0] = 1;
    opened->textPaneItem[1] = 2;
    opened->graphPaneItem[0] = 8;
    // The window takes slot 0, which must match launchSlot above and the slot that record() reads.
    window = std::make_unique<FakeWindow>(0, 2, 2);
    if (isCustomerCode(code)) {
        // The module has to be loaded before its library can supply the customer procedures. Its
        // call state is reset last, so that calls made during loading do not count and tests see
        // those from the begin-again onwards.
        window->analysisModule.LoadModule(0);
        refreshCustomProcedures(window->analysisModule.library());
        moduleCalls() = testmodule::CallState{};
    }
    DispatchBeginAgain(*window);
    return *window;
}

testmodule::CallState& DispatchTest::moduleCalls()
{
    // The state lives in the loaded module and is reached through a function it exports. The
    // reference is therefore good only after open with a customer code, and only until the module
    // is released.
    auto* state = window->analysisModule.find<testmodule::StateEntry>("TestModuleState");
    return *state();
}

}  // namespace orvan::test
