// A customer module for tests: three procedure records, and entries that report what they were
// handed so that tests can see the program's calls arrive. The module framework makes its
// three binding exports; the second procedure (framework_probe.cpp) runs on the framework, the
// third (midrange_analysis.cpp) is declared by a descriptor.
// The analysis fills its record from the module's own code, so that tests can see the program
// free what a module put there. Its Save Results entry is named in the record but deliberately
// not exported. Tests steer the entries through the state that TestModuleState hands out.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/experiment_file.h"
#include "modules/framework/binding.h"
#include "modules/framework/module_context.h"
#include "modules/framework/module_state.h"
#include "platform/exceptions.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/customer_module.h"
#include "records/entry_points.h"
#include "records/experiment_record.h"
#include "records/export.h"
#include "records/host_interfaces.h"
#include "records/pane_view.h"
#include "tests/support/testmodule/framework_probe.h"
#include "tests/support/testmodule/midrange_analysis.h"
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

// A begin that stops; a refusal left for the panes marks them to be built again, as the
// modules' column loading does for numbers too large for the computation.
int stop(records::CProcDoc& record)
{
    if (const int refusal = analyses().calls.beginRefusal) {
        record.errorMessageId = refusal;
        record.rebuildAll = 1;
        record.itemDirty.fill(1);
    }
    return 0;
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
    testmodule::describeMidrange(*procedures[2]);
    return 3;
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
                           records::DataSheetView* /*sheetView*/, int redo, int variant)
{
    auto& calls = testmodule::analyses().calls;
    testmodule::analyses().casebook = casebook;
    calls.dialogRedo = redo;
    calls.dialogVariant = variant;
    if (calls.lengthChanged && casebook)
        casebook->launchLengthChanged = 1;
    return calls.dialogResult;
}

namespace testmodule {
namespace {

// Files the record under the slot and the launch in the Casebook; a new analysis (redo 0) takes
// the launch's item counts, a redone one keeps its own.
void fileRecord(int slot, records::CProcDoc& record, int code, int command, int redo)
{
    analyses().records[static_cast<std::size_t>(slot)] = &record;
    record.procCode = code;
    if (auto* casebook = analyses().casebook) {
        casebook->launchCommand[static_cast<std::size_t>(slot)] = command;
        if (slot == casebook->slotHighWater)
            ++casebook->slotHighWater;
        record.rowsAtSetup = casebook->launchRows;
        record.lengthChangedAtSetup = casebook->launchLengthChanged;
        if (redo == 0) {
            record.tabularItemCount = casebook->defaultTabularItems;
            record.graphicalItemCount = casebook->defaultGraphicalItems;
        }
    }
}

} // namespace
} // namespace testmodule

ORVAN_ENTRY void TestSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* /*frame*/,
                           std::string& titleBuffer, int redo, int variant)
{
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    auto& calls = testmodule::analyses().calls;
    calls.setupRedo = redo;
    calls.setupVariant = variant;
    testmodule::fileRecord(slot, *record, records::kFirstCustomCode + variant, records::kFirstCustomCommand + variant,
                           redo);
    titleBuffer.assign("Test Procedure");
    titleBuffer.push_back('\0');
    titleBuffer.append(calls.variableString);
}

ORVAN_ENTRY int TestBegin(int slot, int variant, int /*unused*/)
{
    auto& calls = testmodule::analyses().calls;
    calls.beginVariant = variant;
    auto* record = testmodule::recordOf(slot);
    if (!record)
        return 0;
    if (calls.beginResult == 0)
        return testmodule::stop(*record);
    testmodule::compute(*record);
    return calls.beginResult;
}

// A begin entry whose computation fails; tests name it in the procedure record in place of
// TestBegin.
ORVAN_ENTRY int TestBeginFails(int /*slot*/, int /*variant*/, int /*unused*/)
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

// ---- The stand-in design module -----------------------------------------------------------
// Copied under the design module's file name, the module answers the design entries: its
// design dialogs write a small design of two factors and one response into the data sheet and
// the experiment record, of the class the tests ask for.

namespace testmodule {
namespace {

constexpr int kDesignAttributesCommand = 32902;
constexpr int kFirstDesignAttributesCode = 2378;
constexpr int kDesignCodeStep = 16;

void setName(std::array<char, 33>& field, const char* text)
{
    copyText(field.data(), field.size(), text);
}

void addDesignColumn(const char* name, const std::vector<double>& values)
{
    gridell::AddColumn(name, 'N', 13, 0);
    const int column = gridell::GetNcols();
    gridell::TieFile(0);
    gridell::SetLength(column, static_cast<int>(values.size()), 0);
    for (std::size_t row = 0; row < values.size(); ++row)
        gridell::MySSSetData(column, static_cast<int>(row) + 1, std::to_string(values[row]));
    gridell::UntieFile();
}

void writeDesign()
{
    addDesignColumn("A", {-1, 1, -1, 1});
    addDesignColumn("B", {-1, -1, 1, 1});
    addDesignColumn("Y", {3, 5, 4, 8});
    records::ExperimentRecord& experiment = *gridell::GetExperiment();
    experiment.designClass = analyses().calls.designClass;
    experiment.factorCount = 2;
    experiment.responseCount = 1;
    setName(experiment.factorNames[0], "A");
    setName(experiment.factorNames[1], "B");
    setName(experiment.responseNames[0], "Y");
    experiment.runCount = 4;
    experiment.designWordK = 0;
}

} // namespace
} // namespace testmodule

ORVAN_ENTRY int IsDoeLoaded(records::HostApplication* application, std::string* textBuffer, int appendFlag)
{
    return modframework::Announce(application, textBuffer, appendFlag);
}

ORVAN_ENTRY int DOECreateDialog(int mode, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                                records::DataSheetView* /*sheetView*/, int slot)
{
    auto& calls = testmodule::analyses().calls;
    testmodule::analyses().casebook = casebook;
    calls.designCreateMode = mode;
    calls.designCreateSlot = slot;
    if (!calls.designResult)
        return 0;
    if (calls.lengthChanged && casebook)
        casebook->launchLengthChanged = 1;
    if (mode == 1)
        testmodule::writeDesign();
    else
        gridell::GetExperiment()->designClass = calls.designClass;
    return 1;
}

ORVAN_ENTRY int ReadDesign(records::COrvanDoc* casebook)
{
    auto& calls = testmodule::analyses().calls;
    testmodule::analyses().casebook = casebook;
    ++calls.designReads;
    gridell::GetExperiment()->designClass = calls.designClass;
    return 1;
}

ORVAN_ENTRY int DOEAugmentDialog(int /*mode*/, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                                 records::DataSheetView* /*sheetView*/)
{
    auto& calls = testmodule::analyses().calls;
    testmodule::analyses().casebook = casebook;
    ++calls.designAugments;
    return calls.designResult;
}

ORVAN_ENTRY int DOEOpenDialog(int /*slot*/, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                              records::DataSheetView* /*sheetView*/, int /*redo*/)
{
    testmodule::analyses().casebook = casebook;
    return testmodule::analyses().calls.designResult;
}

ORVAN_ENTRY void DOEOpenSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* /*frame*/,
                              std::string& titleBuffer, int redo, int designClass)
{
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    testmodule::fileRecord(slot, *record,
                           testmodule::kFirstDesignAttributesCode + testmodule::kDesignCodeStep * designClass,
                           testmodule::kDesignAttributesCommand, redo);
    titleBuffer.assign("Design Attributes");
}

ORVAN_ENTRY int DOEOpenBegin(int slot)
{
    auto* record = testmodule::recordOf(slot);
    if (!record)
        return 0;
    if (testmodule::analyses().calls.beginResult == 0)
        return testmodule::stop(*record);
    testmodule::compute(*record);
    return 1;
}

ORVAN_ENTRY void DOEOpenBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                                   records::COrvanDoc* casebook, records::DataSheetDocument* sheetDoc,
                                   records::DataSheetView* sheetView)
{
    TestBeginAgain(slot, record, frame, casebook, sheetDoc, sheetView, 0);
}

ORVAN_ENTRY void DOEOpenItem(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph)
{
    TestItem(view, slot, item, graph, 0);
}

static_assert(std::is_same_v<decltype(IsDoeLoaded), records::AnnounceEntry>);
static_assert(std::is_same_v<decltype(DOECreateDialog), records::DesignCreateEntry>);
static_assert(std::is_same_v<decltype(ReadDesign), records::ReadDesignEntry>);
static_assert(std::is_same_v<decltype(DOEAugmentDialog), records::DesignAugmentEntry>);
static_assert(std::is_same_v<decltype(DOEOpenDialog), records::DialogEntryM>);
static_assert(std::is_same_v<decltype(DOEOpenSetup), records::SetupEntryVariant>);
static_assert(std::is_same_v<decltype(DOEOpenBegin), records::BeginEntry>);
static_assert(std::is_same_v<decltype(DOEOpenBeginAgain), records::BeginAgainEntry>);
static_assert(std::is_same_v<decltype(DOEOpenItem), records::ItemEntry>);
