// A customer module for tests: two procedure records, and entries that report what they were
// handed so that tests can see the program's calls arrive. The module framework makes its
// three binding exports; the second procedure (framework_probe.cpp) runs on the framework.
// The analysis fills its record from the module's own code, so that tests can see the program
// free what a module put there. Its Save Results entry is named in the record but deliberately
// not exported. Tests steer the entries through the state that TestModuleState hands out.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "modules/framework/binding.h"
#include "modules/framework/module_state.h"
#include "platform/exceptions.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/customer_module.h"
#include "records/entry_points.h"
#include "records/export.h"
#include "records/host_interfaces.h"
#include "records/pane_view.h"
#include "tests/support/testmodule/framework_probe.h"
#include "tests/support/testmodule/test_module_state.h"

namespace testmodule {
namespace {

struct Analyses {
    std::array<records::CProcDoc*, records::kAnalysisSlotCount> records{};
    records::COrvanDoc* casebook = nullptr;
    int itemCalls = 0;
    CallState calls;
    int interpretCalls = 0;
};

Analyses& analyses()
{
    static Analyses state;
    return state;
}

records::CProcDoc* recordOf(int slot)
{
    return slot >= 0 && slot < records::kAnalysisSlotCount ? analyses().records[static_cast<std::size_t>(slot)]
                                                           : nullptr;
}

// Reads "the data": every kind of value the record can hold, made here.
void compute(records::CProcDoc& record)
{
    const auto rows = static_cast<std::size_t>(record.rowsAtSetup > 0 ? record.rowsAtSetup : 5);
    record.variableTable[0].data = std::vector<double>(rows, 1.5);
    record.variableTable[0].count = static_cast<std::int32_t>(rows);
    record.columnTable[0].data = std::string(rows * 4, 'x');
    record.columnTable[0].type = 'C';
    record.columnTable[0].width = 4;
    record.exclusionEntry.data = std::vector<std::int32_t>(rows, 0);
    record.exclusionEntry.count = static_cast<std::int32_t>(rows);
    record.selectionEntry.data = std::vector<double>(rows, 1.0);
    record.labelEntry.data = std::string(rows * 8, 'l');
    record.brushEntry.data = std::vector<double>(rows, 2.0);
    record.sortIndex.assign(rows, 1);
    record.sortedFlag = 1;
    record.resultBlock.assign(rows, 0);
    record.pointMarkCount = static_cast<std::int32_t>(rows);
    record.textBlocks[0] = std::string(300, 't');
    if (auto* graph = record.paneGraphRecords[0].get()) {
        graph->elementHeaders.emplace(3);
        graph->elementTexts.emplace(3);
        graph->elementCoordinates.emplace(3);
        graph->lineBlock.emplace(records::kPaneGraphLineCount);
        graph->lineLengths.emplace(records::kPaneGraphLineCount);
    }
}

void copyText(char* destination, std::size_t size, const char* text)
{
    std::strncpy(destination, text, size - 1);
    destination[size - 1] = '\0';
}

} // namespace
} // namespace testmodule

ORVAN_ENTRY int CustomSetStructures(std::string& menuCaption,
                                    records::CustomProcRecord* procedures[records::kCustomProcedureCount])
{
    menuCaption = "Test Module";
    records::CustomProcRecord& first = *procedures[0];
    std::memset(&first, 0, sizeof first);
    testmodule::copyText(first.name, sizeof first.name, "Test Procedure");
    first.variableStrings = 1;
    first.selectionString = 1;
    first.textItems = 2;
    first.graphItems = 1;
    const char* entries[] = {"TestDialog", "TestBegin", "TestBeginAgain", "TestItem",
                             "TestOpts",   "TestSetup", "TestVsave",      "TestRedo"};
    for (std::size_t k = 0; k < std::size(entries); ++k)
        testmodule::copyText(first.entryNames[k], sizeof first.entryNames[k], entries[k]);
    testmodule::describeProbe(*procedures[1]);
    return 2;
}

// Its paragraph names the section and the procedure code it was handed. Section 12 leaves text
// after the terminating NUL, section 13 more text than the shared buffer holds.
namespace {

std::string testInterpretation(records::CProcDoc& record, std::string& /*scratch*/, int section)
{
    ++testmodule::analyses().interpretCalls;
    std::string text;
    // Another module's procedure has no paragraphs here.
    if (record.procCode < records::kFirstCustomCode || record.procCode >= records::kFirstCustomCode + 16)
        return text;
    if (section == 12) {
        text.assign("Text before the end.");
        text.push_back('\0');
        text.append("Text after the end.");
    } else if (section == 13) {
        while (text.size() <= records::kTextBufferSize)
            text += "Too long. ";
    } else {
        text = "Test interpretation of section " + std::to_string(section) + " of procedure " +
               std::to_string(record.procCode) + ".";
    }
    return text;
}

} // namespace

ORVAN_MODULE_BINDING(Custom, "TESTMODULE", testInterpretation);

// How often the interpreter ran while the module stayed loaded.
ORVAN_ENTRY int TestModuleInterpretCount()
{
    return testmodule::analyses().interpretCalls;
}

// What the last announce handed over: the append flag, or -1 before any announce.
ORVAN_ENTRY int TestModuleAppendFlag()
{
    const auto& state = modframework::moduleState();
    return state.textBuffer ? state.appendFlag : -1;
}

// How often the module was announced, and how many panes its item entry built.
ORVAN_ENTRY int TestModuleAnnounceCount()
{
    return modframework::moduleState().announcements;
}
ORVAN_ENTRY int TestModuleItemCount()
{
    return testmodule::analyses().itemCalls;
}

ORVAN_ENTRY int TestDialog(int /*slot*/, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                           records::DataSheetView* /*sheetView*/, int /*redo*/, int /*variant*/)
{
    testmodule::analyses().casebook = casebook;
    return 1;
}

ORVAN_ENTRY void TestSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* /*frame*/,
                           std::string& titleBuffer, int /*redo*/, int variant)
{
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    testmodule::analyses().records[static_cast<std::size_t>(slot)] = record;
    record->procCode = records::kFirstCustomCode + variant;
    if (auto* casebook = testmodule::analyses().casebook) {
        casebook->launchCommand[static_cast<std::size_t>(slot)] = records::kFirstCustomCommand + variant;
        record->rowsAtSetup = casebook->launchRows;
        record->lengthChangedAtSetup = casebook->launchLengthChanged;
        record->tabularItemCount = casebook->defaultTabularItems;
        record->graphicalItemCount = casebook->defaultGraphicalItems;
    }
    titleBuffer.assign("Test Procedure");
    titleBuffer.push_back('\0');
    titleBuffer.append("X");
}

ORVAN_ENTRY void TestBegin(int slot, int /*variant*/, int /*unused*/)
{
    if (auto* record = testmodule::recordOf(slot))
        testmodule::compute(*record);
}

// A begin entry whose computation fails; tests name it in the procedure record in place of
// TestBegin.
ORVAN_ENTRY void TestBeginFails(int /*slot*/, int /*variant*/, int /*unused*/)
{
    throw platform::UserError("begin");
}

ORVAN_ENTRY void TestBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* /*frame*/,
                                records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                                records::DataSheetView* /*sheetView*/, int /*variant*/)
{
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    auto& calls = testmodule::analyses().calls;
    ++calls.beginAgainCalls;
    if (calls.failBeginAgain)
        throw platform::MemoryError();
    testmodule::analyses().records[static_cast<std::size_t>(slot)] = record;
    testmodule::analyses().casebook = casebook;
    testmodule::compute(*record);
}

// A text item shows its number; a graph item files its graph as number 100 + item.
ORVAN_ENTRY void TestItem(records::PaneView* view, int /*slot*/, int item, records::PaneGraphRecord* graph,
                          int /*variant*/)
{
    auto& calls = testmodule::analyses().calls;
    ++testmodule::analyses().itemCalls;
    if (item >= 0 && item < static_cast<int>(calls.itemCalls.size()))
        ++calls.itemCalls[static_cast<std::size_t>(item)];
    if (item == calls.failItem)
        throw platform::UserError("test item");
    if (graph)
        graph->graphNumber = 100 + item;
    else if (view)
        view->setPaneText("module item " + std::to_string(item) + "\r\n");
}

ORVAN_ENTRY int TestOpts(records::PaneView* /*view*/, int slot, int item, records::PaneGraphRecord* /*graph*/,
                         int /*variant*/, std::string& text, int* index)
{
    const auto& calls = testmodule::analyses().calls;
    text = calls.optsText;
    if (index)
        *index = calls.optsIndex;
    auto* record = testmodule::recordOf(slot);
    if (calls.optsResult && record && item >= 1 && item <= records::kItemCount)
        record->itemDirty[static_cast<std::size_t>(item - 1)] = 1;
    return calls.optsResult;
}

ORVAN_ENTRY int TestRedo(records::PaneView* /*view*/, int /*slot*/, int /*item*/, records::PaneGraphRecord* /*graph*/,
                         int variant, std::string& /*text*/)
{
    auto& calls = testmodule::analyses().calls;
    ++calls.redoCalls;
    calls.redoVariant = variant;
    return calls.redoResult;
}

// The quality charts' exclusion entry, which every code without one of its own reaches.
ORVAN_ENTRY int VchartExclude(int /*slot*/, int row)
{
    testmodule::analyses().calls.excludedRow = row;
    return 1;
}

ORVAN_ENTRY testmodule::CallState* TestModuleState()
{
    return &testmodule::analyses().calls;
}

static_assert(std::is_same_v<decltype(TestDialog), records::DialogEntryL>);
static_assert(std::is_same_v<decltype(TestSetup), records::SetupEntryVariant>);
static_assert(std::is_same_v<decltype(TestBegin), records::BeginEntry2>);
static_assert(std::is_same_v<decltype(TestBeginFails), records::BeginEntry2>);
static_assert(std::is_same_v<decltype(TestBeginAgain), records::BeginAgainEntryVariant>);
static_assert(std::is_same_v<decltype(TestItem), records::ItemEntryVariant>);
static_assert(std::is_same_v<decltype(TestOpts), records::OptsEntryLong>);
static_assert(std::is_same_v<decltype(TestRedo), records::RedoItem1Entry>);
static_assert(std::is_same_v<decltype(VchartExclude), records::ExcludeEntry>);
static_assert(std::is_same_v<decltype(TestModuleState), testmodule::StateEntry>);
static_assert(std::is_same_v<decltype(CustomSetStructures), records::CustomSetStructuresEntry>);

// Throws the program's exception of that kind, so that tests can catch it across the boundary.
ORVAN_ENTRY void TestModuleThrow(int kind)
{
    switch (kind) {
    case 0:
        throw platform::MemoryError();
    case 1:
        throw platform::FileError(3, "missing.kd3");
    case 2:
        throw platform::ResourceError();
    default:
        throw platform::UserError("bad argument");
    }
}
