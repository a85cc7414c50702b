// The Input command of an analysis window, run on windows the launchers opened on the sample
// data file, and the design commands with the test module standing in for the design module.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/dialogs/input_dialog_fields.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/framework_state.h"
#include "datasheet/data_access.h"
#include "datasheet/data_file_open.h"
#include "datasheet/data_sheet.h"
#include "datasheet/experiment_file.h"
#include "platform/dialog.h"
#include "platform/document_view.h"
#include "platform/exceptions.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/plugin_library.h"
#include "platform/settings.h"
#include "platform/static_splitter.h"
#include "records/customer_module.h"
#include "records/one_variable_layout.h"
#include "records/program_commands.h"
#include "shell/casebook_document.h"
#include "shell/casebook_view.h"
#include "shell/proc_frame.h"
#include "shell/shell_state.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/testmodule/test_module_state.h"

namespace orvan::test {
namespace {

namespace layout = records::onevariable;

constexpr int kOneVariable = 32788;
constexpr int kTestProcedure = 32910;
constexpr int kCreateDesign = 32901;
constexpr int kReadDesign = 32902;
constexpr int kAugmentDesign = 32903;
constexpr int kNewDataFile = 32769;
// Control id of the variable field in the input dialog. The tests that go through many dialogs
// look their controls up with inputFieldControl instead.
constexpr int kVariableField = 116;

// Starts the program on the sample data file with the test module loaded under two names, then
// plays the user: launch() opens an analysis through the program's command, input() sends the
// Input command to one window, and both answer the dialogs from a callback. What a module
// procedure does is steered and observed through customer() and design(), and what the window
// holds is read from its record, title and panes.
class InputCommand : public ShellTest {
protected:
    void SetUp() override
    {
        // These two names have to agree with the files that customer() and design() open below, or
        // a test would set and read the state of a module the program is not calling.
        useModules({"yarnel"});
        useTestModuleAs("dumarel");
        ASSERT_TRUE(start("\"" + sample().string() + "\""));
    }

    COrvanDoc& casebook() { return *shell().casebookDocument; }

    // Runs the command with every input dialog answered by `drive`.
    static void withDialogs(const std::function<void(platform::DialogSession&)>& drive,
                            const std::function<void()>& run)
    {
        // The driver stays in force while settle() runs as well, so a dialog that comes up from
        // work left pending by the command is still answered. Tests on module windows pass an
        // empty drive: there the module's own dialogResult and variableString decide the outcome.
        platform::DialogDriver driver;
        driver.drive = drive;
        platform::ScopedDialogDriver scoped(driver);
        run();
        settle();
    }

    // The variable typed and OK, or Cancel.
    static std::function<void(platform::DialogSession&)> answer(const std::string& variable, bool cancel = false)
    {
        // The capture is by copy because the returned function is run after answer() has returned
        // and its arguments are gone. With cancel set it returns before setText, so nothing is
        // typed first.
        return [=](platform::DialogSession& session) {
            if (cancel) {
                session.press(platform::kIdCancel);
                return;
            }
            session.setText(kVariableField, variable);
            // A failed ASSERT leaves this callback, not the test that supplied it; the test goes
            // on with its own checks.
            ASSERT_TRUE(session.press(platform::kIdOk));
        };
    }

    static void launch(int id, const std::string& variable = {})
    {
        withDialogs(answer(variable), [id] { command(id); });
    }

    // The Input command of the slot's window, its dialog driven.
    static void input(int slot, const std::function<void(platform::DialogSession&)>& drive)
    {
        // The command goes straight to the frame of the slot, so the test does not depend on which
        // window is active. The slot must hold a window, since the frame is used unchecked.
        withDialogs(drive, [slot] { procFrame(slot)->onCmdMsg(commands::analysis_window::kInput, nullptr); });
    }

    // The sheet asks about its unsaved changes only when it has some.
    static void answerSheetQuestion(platform::MessageBoxRecorder& boxes, int answer)
    {
        // The condition is looked up at the moment of the call, so call this directly before the
        // command that may ask. With an unmodified sheet no answer is queued for a question that
        // does not come.
        const auto& columns = gridell::dataSheet().columns;
        if (columns.sheetLoaded() && columns.modified())
            boxes.queueAnswer(answer);
    }

    static std::string title(int slot) { return procFrame(slot)->activeDocument()->title(); }
    static std::string paneText(int slot, int row) { return procFrame(slot)->textPane(row)->paneText(); }

    // The test module's state under that module name; the test holds the module meanwhile.
    testmodule::CallState& moduleState(platform::PluginLibrary& held, const char* file)
    {
        // Opened on the first call and then reused. The returned reference points into the module,
        // so it is good for as long as the handle in the fixture keeps the module loaded, even
        // after the program has released its own hold.
        if (!held)
            held = platform::PluginLibrary::openModule(file);
        return *held.entry<testmodule::StateEntry>("TestModuleState")();
    }
    testmodule::CallState& customer() { return moduleState(customerModule_, "yarnel.dll"); }
    testmodule::CallState& design() { return moduleState(designModule_, "dumarel.dll"); }

    // The slots of the design-attributes windows.
    std::vector<int> designWindows()
    {
        // Windows opened by the Create and Augment commands are found here too: the tests rely on
        // their slots carrying kReadDesign as the launch command. The record is checked as well,
        // so the callers can use analysisRecord() of a returned slot directly.
        std::vector<int> windows;
        for (int slot = 0; slot < records::kAnalysisSlotCount; ++slot)
            if (casebook().slotInUse[static_cast<std::size_t>(slot)] &&
                casebook().launchCommand[static_cast<std::size_t>(slot)] == kReadDesign && analysisRecord(slot))
                windows.push_back(slot);
        return windows;
    }

private:
    // One handle for each module name, because the two copies keep separate states: the tests
    // compare the counters of the one with those of the other.
    platform::PluginLibrary customerModule_;
    platform::PluginLibrary designModule_;
};

TEST_F(InputCommand, OneVariableTakesTheNewInputInItsOwnWindowKeepingWhatTheUserChose)
{
    launch(kOneVariable, "mpg");
    CProcFrame* frame = procFrame(0);
    AnalysisRecord* record = analysisRecord(0);
    ASSERT_TRUE(frame && record);
    const auto created = record->creationTime;
    // The pane item, the statistic and the class count are set by hand to values the test can
    // recognise, to tell what the input keeps from what it chooses again.
    record->textPaneItem[1] = 4;
    record->optionBlock1[layout::kWordFirstStatistic + 5] = 1;
    record->optionBlock1[layout::kWordClassCount] = 12;
    // Cleared after the launch, so that the flag checked at the end can come from the input alone.
    casebook().SetModifiedFlag(false);

    std::string shown;
    input(0, [&](platform::DialogSession& session) {
        // The field has to be read before answer() types over it; this is the text the dialog
        // opened with.
        shown = session.text(kVariableField);
        answer("LOG(mpg)")(session);
    });
    EXPECT_EQ(shown, "mpg");
    // Same frame and same record means the input worked in place. The test must stop here
    // otherwise, since the lines below go on using both pointers.
    ASSERT_EQ(procFrame(0), frame);
    ASSERT_EQ(analysisRecord(0), record);
    EXPECT_EQ(record->creationTime, created);
    EXPECT_EQ(record->variableTable[0].expression, "LOG(mpg)");
    EXPECT_EQ(record->variableTable[0].count, 32);
    EXPECT_EQ(title(0), "One-Variable Analysis - LOG(mpg)");
    EXPECT_NE(paneText(0, 0).find("Data variable: LOG(mpg)"), std::string::npos);
    EXPECT_EQ(record->textPaneItem[1], 4);
    EXPECT_EQ(record->optionBlock1[layout::kWordFirstStatistic + 5], 1);
    EXPECT_NE(record->optionBlock1[layout::kWordClassCount], 12) << "chosen anew without Hold";
    EXPECT_TRUE(casebook().IsModified());

    // Held classes and a title the user gave stay.
    record->optionBlock1[layout::kWordHoldClasses] = 1;
    // Without the hold the count of 12 was replaced above; with the hold flag at 1 the count of 9
    // has to survive the change of variable.
    record->optionBlock1[layout::kWordClassCount] = 9;
    // A title of the user's lives in two places, the record and the document, and the test sets
    // both as a renaming would leave them.
    record->userTitle = "Fuel";
    frame->activeDocument()->setTitle("Fuel");
    input(0, answer("mpg"));
    EXPECT_EQ(record->variableTable[0].expression, "mpg");
    EXPECT_EQ(record->optionBlock1[layout::kWordClassCount], 9);
    EXPECT_EQ(title(0), "Fuel");
    EXPECT_NE(paneText(0, 0).find("Data variable: mpg"), std::string::npos);
}

TEST_F(InputCommand, CancelChangesNothingAndTheNextInputShowsTheSameInput)
{
    launch(kOneVariable, "mpg");
    // The pane's text is kept whole, so any rebuilding of the pane with other contents would show
    // in the comparison after Cancel.
    const std::string text = paneText(0, 0);
    casebook().SetModifiedFlag(false);
    platform::MessageBoxRecorder boxes;
    input(0, answer({}, true));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(analysisRecord(0)->variableTable[0].expression, "mpg");
    EXPECT_EQ(paneText(0, 0), text);
    EXPECT_EQ(title(0), "One-Variable Analysis - mpg");
    EXPECT_FALSE(casebook().IsModified());

    // A second dialog shows that the cancelled one left the stored input intact: the field is
    // filled from it once more.
    std::string shown;
    input(0, [&](platform::DialogSession& session) {
        shown = session.text(kVariableField);
        session.press(platform::kIdCancel);
    });
    EXPECT_EQ(shown, "mpg");
}

int failingBegin(int)
{
    throw platform::UserError("begin");
}

TEST_F(InputCommand, AnExceptionInTheBeginClosesTheWindowAfterItsMessage)
{
    launch(kOneVariable, "mpg");
    // Static, so that the table outlives the calls made through the installed pointer. The begin
    // is the one entry given; the others keep their defaults.
    static const BuiltInEntries failing{.begin = failingBegin};
    // The entry tables are shared by the whole process. The former table is returned here and has
    // to be put back, or later tests would run the failing begin.
    const BuiltInEntries* previous = installBuiltInEntries("OneVar", &failing);
    platform::MessageBoxRecorder boxes;
    input(0, answer("mpg"));
    installBuiltInEntries("OneVar", previous);
    settle();
    // Exactly one message, and then nothing left of the analysis: no record, a free slot and no
    // document in the template.
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1089});
    EXPECT_EQ(analysisRecord(0), nullptr);
    EXPECT_EQ(casebook().slotInUse[0], 0);
    EXPECT_TRUE(shell().analysisTemplate->documents().empty());
}

// At namespace scope, so that the replacement entry can count without capturing anything.
int redoInputCalls = 0;

TEST_F(InputCommand, AnAnalysisWithAReinputEntryOfItsOwnDoesTheWholeReinput)
{
    launch(kOneVariable, "mpg");
    static BuiltInEntries own;
    // A copy of the program's own table with one entry exchanged, so whatever else the window asks
    // of its analysis still works.
    own = *builtInEntries(1616);
    // Adding slot + 1 checks the slot along with the number of calls: one call for slot 0 gives 1,
    // two calls give 2, and one call for slot 1 would give 2 as well, so the expected 1 fits
    // neither.
    own.redoInput = [](int slot) { redoInputCalls += slot + 1; };
    const BuiltInEntries* previous = installBuiltInEntries("OneVar", &own);
    int dialogs = 0;
    input(0, [&](platform::DialogSession& session) {
        // A dialog that came up in spite of the entry would be counted and cancelled, so the test
        // would fail on the count and not wait for an answer.
        ++dialogs;
        session.press(platform::kIdCancel);
    });
    installBuiltInEntries("OneVar", previous);
    EXPECT_EQ(redoInputCalls, 1);
    EXPECT_EQ(dialogs, 0);
}

// No row: none at all, a design command that opens no analysis of its own, another analysis'
// command (a Casebook that restored the commands into the wrong windows) and a customer command
// beyond the procedure records.
TEST_F(InputCommand, AWindowWhoseCommandHasNoRowRunsNoDialogButLetsGoOfOutdatedMarks)
{
    launch(kOneVariable, "mpg");
    AnalysisRecord& record = *analysisRecord(0);
    // In the order of the comment above: 0 is no command, 32901 is kCreateDesign, 32793 is the
    // command a later test launches the simple regression with, and 32921 lies 11 past
    // kTestProcedure.
    for (const int launching : {0, 32901, 32793, 32921}) {
        SCOPED_TRACE(launching);
        casebook().launchCommand[0] = launching;
        // Set anew for each command, because the input empties the block: without this the second
        // round would find it empty already and prove nothing.
        record.lengthChangedAtSetup = 1;
        record.resultBlock.assign(32, 1);
        int dialogs = 0;
        input(0, [&](platform::DialogSession& session) {
            ++dialogs;
            session.press(platform::kIdCancel);
        });
        EXPECT_EQ(dialogs, 0);
        EXPECT_TRUE(record.resultBlock.empty());
        EXPECT_EQ(record.variableTable[0].expression, "mpg");
    }
    // Still -1 after all four rounds, so the customer module's dialog was not reached either, not
    // even for the customer command.
    EXPECT_EQ(customer().dialogRedo, -1);
}

TEST_F(InputCommand, AModuleProcedureRunsItsEntriesAgainWithTheRedoFlag)
{
    launch(kTestProcedure);
    AnalysisRecord& record = *analysisRecord(0);
    ASSERT_EQ(record.tabularItemCount, 2);
    record.tabularItemCount = 1; // the module keeps a redone analysis' counts
    testmodule::CallState& calls = customer();
    // The module's dialog stands for the user here: this is the variable it hands back when it
    // accepts.
    calls.variableString = "Z";
    input(0, {});
    EXPECT_EQ(calls.dialogRedo, 1);
    EXPECT_EQ(calls.dialogVariant, 0);
    EXPECT_EQ(calls.setupRedo, 1);
    EXPECT_EQ(calls.setupVariant, 0);
    EXPECT_EQ(calls.beginVariant, 0);
    EXPECT_EQ(record.variableTable[0].expression, "Z");
    // The launch had set 2. Finding the 1 put in by hand shows that the counts were left alone
    // during the redo.
    EXPECT_EQ(record.tabularItemCount, 1);
    EXPECT_EQ(title(0), "Test Procedure");

    // The module's dialog refuses: nothing is stored.
    calls.dialogResult = 0;
    // Another name than the stored Z, so that a refused dialog whose input was stored all the same
    // would be noticed.
    calls.variableString = "W";
    input(0, {});
    EXPECT_EQ(record.variableTable[0].expression, "Z");

    // A Setup the module lacks is refused after the message, with the window left as it was.
    calls.dialogResult = 1;
    // It must be a reference to the array: sizeof below then gives the room for the name, where a
    // pointer would give the size of a pointer and cut the name short.
    auto& setup = framework().customProcedures[0].entryNames[static_cast<std::size_t>(records::CustomEntry::Setup)];
    std::snprintf(setup, sizeof setup, "%s", "NoSuchSetup");
    platform::MessageBoxRecorder boxes;
    input(0, {});
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1088});
    // The module's dialog has accepted W this time, yet the record still says Z: the missing entry
    // is found before anything is stored.
    EXPECT_EQ(record.variableTable[0].expression, "Z");
    EXPECT_EQ(analysisRecord(0), &record);
}

// A begin that stops once the dialog was accepted (a variable it cannot load, say; it tells why
// itself) refuses the input: the panes keep what they showed, and a variable of another length
// than the data sheet's lets no point marks go. A begin that goes on updates the panes and lets
// the outdated marks go. The customer procedures and the design window alike.
TEST_F(InputCommand, ABeginThatStopsLeavesThePanesAndThePointMarksAsTheyWere)
{
    launch(kTestProcedure);
    platform::MessageBoxRecorder boxes;
    // Asked for after the launch and before the Create command, since that is the command which
    // may put the question about the sheet.
    answerSheetQuestion(boxes, platform::kIdNo);
    command(kCreateDesign);
    // The table below takes the first design window by index, so the test must stop if there is
    // none.
    ASSERT_EQ(designWindows().size(), 1u);
    const struct {
        const char* window;
        int slot;
        testmodule::CallState& calls;
    } windows[] = {{"customer procedure", 0, customer()}, {"design attributes", designWindows()[0], design()}};
    for (const auto& w : windows) {
        // Stopped, begun, and stopped on numbers too large for the computation, which the
        // panes alone report: that stop is shown as a begin's is.
        for (const int refusal : {0, -1, 1105}) {
            // Traced through the settings below: 0 gives result 0 and refusal 0, a plain stop,
            // nothing shown; -1 gives result 1 and refusal 0, a begin that goes on; 1105 gives
            // result 0 with refusal 1105, a stop whose panes are still built to report it.
            const bool shown = refusal != 0;
            SCOPED_TRACE(std::string(w.window) + ", refusal " + std::to_string(refusal));
            AnalysisRecord& record = *analysisRecord(w.slot);
            // Each round starts from the same state, with all items due for building and with
            // marks and results to lose, whatever the round before left behind.
            record.itemDirty.fill(1);
            record.resultBlock.assign(32, 1);
            record.pointMarkCount = 32;
            w.calls.beginResult = refusal == -1 ? 1 : 0;
            w.calls.beginRefusal = refusal == -1 ? 0 : refusal;
            w.calls.lengthChanged = true;
            // The counter runs on through all rounds, so only its growth during this input tells
            // whether the pane was built.
            const int built = w.calls.itemCalls[1];
            input(w.slot, {});
            // Back to a begin that succeeds, before any check can end the test: the module's state
            // lasts from round to round.
            w.calls.beginResult = 1;
            w.calls.beginRefusal = 0;
            w.calls.lengthChanged = false;
            ASSERT_EQ(analysisRecord(w.slot), &record);
            EXPECT_EQ(w.calls.itemCalls[1] > built, shown) << "the first pane built again";
            EXPECT_EQ(record.pointMarkCount == 0, shown);
            if (refusal == -1) {
                EXPECT_TRUE(record.resultBlock.empty());
            }
        }
    }
    // Even the stop with 1105 brings up no message box; its report belongs to the panes.
    EXPECT_TRUE(boxes.shown().empty());
}

// An input that leaves the analysis fewer items (a calibration that now predicts) empties the
// panes of the items it lost and closes the rest up, as a launch with that input shows them;
// before, those panes stayed and were painted blank.
TEST_F(InputCommand, PanesOfItemsTheNewInputLacksAreEmptiedAndClosedUp)
{
    launch(kTestProcedure);
    AnalysisRecord& record = *analysisRecord(0);
    ASSERT_GE(record.tabularItemCount, 2);
    record.graphicalItemCount = 2;
    // The item that will be lost is placed first and the one that stays second, in both columns.
    // Emptying alone would leave a gap at the top, so the result also shows the closing up.
    record.textPaneItem = {2, 1};
    record.graphPaneItem = {9, 8};
    procFrame(0)->ArrangePanes(0);
    procFrame(0)->ArrangePanes(1);
    // The module's redo takes the counts of the new input: one text item and one graph item.
    record.tabularItemCount = 1;
    record.graphicalItemCount = 1;
    input(0, {});
    // With one text item left, item 2 goes and item 1 moves from the second row to the first;
    // among the graphs 9 goes and 8 moves up. The whole arrays are compared, so the remaining rows
    // have to be zero.
    EXPECT_EQ(record.textPaneItem, (decltype(record.textPaneItem){1}));
    EXPECT_EQ(record.graphPaneItem, (decltype(record.graphPaneItem){8}));
    EXPECT_GT(procFrame(0)->textSplitter().currentSize(0), 0);
    // A size of 0 is how a closed row shows in the splitter; the first row must have kept some
    // height.
    EXPECT_EQ(procFrame(0)->textSplitter().currentSize(1), 0);
    EXPECT_GT(procFrame(0)->graphSplitter().currentSize(0), 0);
    EXPECT_EQ(procFrame(0)->graphSplitter().currentSize(1), 0);
}

// Every program analysis' Input: the dialog shows the launch's fields, and the new ones land
// where the launch put them. Lists are one entry per line; the title follows the first field
// unless the launch titles with the name alone.
struct ReinputCase {
    int command;
    // Element k belongs to field k + 1 of the dialog. The last element is the selection field,
    // which is checked against the record's selection entry.
    std::vector<std::string> launched; // field 1 on
    std::vector<std::string> typed;
    std::vector<std::pair<char, int>> entries; // V k, C k: entry k of the variable or column table
    // Runs parallel to entries: expected[k] is the expression that must stand in entries[k].
    std::vector<std::string> expected;
    // True when the title is to contain the first typed field; false when the title must stay what
    // it was before the input.
    bool titled;
};

void typeFields(platform::DialogSession& session, const std::vector<std::string>& fields)
{
    // The control is looked up from the template of the dialog that is open, which lets one list
    // of fields serve every analysis. Fields beyond the end of the list are not touched.
    for (std::size_t k = 0; k < fields.size(); ++k)
        session.setText(inputFieldControl(session.templateId(), static_cast<int>(k) + 1), fields[k]);
}

// The fields typed and OK.
std::function<void(platform::DialogSession&)> typed(std::vector<std::string> fields)
{
    // The list is moved into the callback, which keeps it alive until the dialog opens.
    return [fields = std::move(fields)](platform::DialogSession& session) {
        typeFields(session, fields);
        ASSERT_TRUE(session.press(platform::kIdOk)) << session.lastRefusal();
    };
}

std::string trimmed(std::string text)
{
    // Only the end is cut, so that a list compares equal with or without its last line break:
    // "mpg\r\nwt\r\n" becomes "mpg\r\nwt", the break between the entries staying. An empty text is
    // returned as it is.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

TEST_F(InputCommand, EveryProgramAnalysisTakesItsNewInputWhereItsLaunchPutIt)
{
    const std::string three = "mpg\r\nwt\r\nhp\r\n";
    // The entries tell where a launch stores its fields, which differs by analysis. For 32780 the
    // first list fills variables 0 to 2, so disp and drat of the second list land in V 3 and V 4,
    // and qsec in C 0. For 32779 the first field goes to V 1 and the third to V 0.
    const ReinputCase cases[] = {
        {32777, {"mpg", ""}, {"wt", ""}, {{'V', 0}}, {"wt"}, true},
        {32778, {"mpg", "wt", ""}, {"hp", "wt", ""}, {{'V', 0}, {'C', 0}}, {"hp", "wt"}, true},
        {32779,
         {"mpg", "wt", "hp", ""},
         {"qsec", "wt", "hp", ""},
         {{'V', 1}, {'C', 0}, {'V', 0}},
         {"qsec", "wt", "hp"},
         true},
        {32780,
         {three, "", "qsec", ""},
         {three, "disp\r\ndrat\r\n", "qsec", ""},
         {{'V', 3}, {'V', 4}, {'C', 0}},
         {"disp", "drat", "qsec"},
         false},
        {32782, {"mpg", ""}, {"wt", ""}, {{'V', 0}}, {"wt"}, true},
        {32783, {"mpg", ""}, {"wt", ""}, {{'V', 0}}, {"wt"}, true},
        {32830, {"mpg", ""}, {"wt", "cyl > 4"}, {{'V', 0}}, {"wt"}, true},
        {32787, {"mpg\r\nwt\r\n", ""}, {three, ""}, {{'C', 2}}, {"hp"}, false},
        {32874, {"mpg\r\nwt\r\n", ""}, {"mpg\r\nqsec\r\n", ""}, {{'C', 1}}, {"qsec"}, false},
        {32789, {"cyl", "gear", ""}, {"cyl", "am", ""}, {{'C', 1}}, {"am"}, true},
        {32791, {"mpg", "cyl", ""}, {"wt", "cyl", ""}, {{'C', 0}, {'C', 1}}, {"wt", "cyl"}, true},
        {32792,
         {"mpg", "cyl\r\n", "", ""},
         {"mpg", "cyl\r\nam\r\n", "wt\r\n", ""},
         {{'C', 1}, {'C', 2}},
         {"am", "wt"},
         true},
        {32793, {"mpg", "wt", ""}, {"mpg", "hp", ""}, {{'C', 0}}, {"hp"}, true},
        {32794,
         {"mpg", "wt\r\n", "", ""},
         {"qsec", "wt\r\nhp\r\n", "", ""},
         {{'V', 0}, {'C', 1}},
         {"qsec", "hp"},
         true},
        {32852, {"cyl", ""}, {"gear", ""}, {{'C', 0}}, {"gear"}, true},
        {32935, {"mpg", "wt", ""}, {"mpg", "qsec", ""}, {{'V', 2}}, {"qsec"}, true},
        {32790, {"mpg", "wt", ""}, {"mpg", "qsec", ""}, {{'V', 2}, {'V', 3}}, {"mpg", "qsec"}, true},
        {32936, {"mpg", "cyl", ""}, {"wt", "cyl", ""}, {{'C', 0}, {'C', 1}}, {"wt", "cyl"}, true},
        {32784, {"mpg", "", ""}, {"wt", "", ""}, {{'V', 0}}, {"wt"}, true},
        {32785, {"mpg", ""}, {"wt", ""}, {{'V', 0}}, {"wt"}, true},
        {32933, {"cyl\r\ngear\r\n", "", ""}, {"cyl\r\ncarb\r\n", "", ""}, {{'C', 1}}, {"carb"}, false},
        {32979, {"cyl\r\n", "", "", ""}, {"gear\r\n", "", "", ""}, {{'C', 0}}, {"gear"}, false},
    };
    platform::MessageBoxRecorder boxes;
    // The same slot serves every case, because each analysis is closed before the next one is
    // launched.
    const int slot = 0;
    for (const ReinputCase& c : cases) {
        SCOPED_TRACE(c.command);
        withDialogs(typed(c.launched), [&] { command(c.command); });
        AnalysisRecord* record = analysisRecord(slot);
        ASSERT_NE(record, nullptr);
        const std::string before = title(slot);

        std::vector<std::string> shown;
        input(slot, [&](platform::DialogSession& session) {
            // All fields are read before the first is typed, so what is compared is the dialog as
            // it opened.
            for (std::size_t k = 0; k < c.launched.size(); ++k)
                shown.push_back(session.text(inputFieldControl(session.templateId(), static_cast<int>(k) + 1)));
            typeFields(session, c.typed);
            ASSERT_TRUE(session.press(platform::kIdOk)) << session.lastRefusal();
        });
        // Also the check that the dialog came exactly once: without it the list would be empty,
        // and a second one would double it. The comparison below needs the sizes equal.
        ASSERT_EQ(shown.size(), c.launched.size());
        for (std::size_t k = 0; k < shown.size(); ++k)
            EXPECT_EQ(trimmed(shown[k]), trimmed(c.launched[k])) << "field " << k + 1;
        ASSERT_EQ(analysisRecord(slot), record);
        for (std::size_t k = 0; k < c.entries.size(); ++k) {
            const auto [table, index] = c.entries[k];
            const auto& entry = table == 'V' ? record->variableTable[static_cast<std::size_t>(index)]
                                             : record->columnTable[static_cast<std::size_t>(index)];
            EXPECT_EQ(entry.expression, c.expected[k]) << table << index;
        }
        EXPECT_EQ(record->selectionEntry.expression, c.typed.back());
        EXPECT_EQ(record->errorMessageId, 0);
        // The title takes the first line of the field: the text is cut at its first carriage
        // return, and a field without one, such as "wt", is used whole, giving " - wt".
        if (c.titled)
            EXPECT_NE(title(slot).find(" - " + trimmed(c.typed[0]).substr(0, trimmed(c.typed[0]).find('\r'))),
                      std::string::npos)
                << title(slot);
        else
            EXPECT_EQ(title(slot), before);
        // Closed and settled before the next round, so that slot 0 is free for the next launch.
        procFrame(0)->closeAnalysis();
        settle();
    }
    EXPECT_TRUE(boxes.shown().empty());
}

// A re-input with three and two variables in the two lists.
TEST_F(InputCommand, MultipleScatterplotListsFillTheVariableTableInTurn)
{
    const std::string three = "mpg\r\nwt\r\nhp\r\n";
    withDialogs(typed({three, "", "qsec", "am", ""}), [] { command(32781); });
    // The launch left the second list empty, so the counts have to be taken anew: three and two
    // variables make 5 in the table, with 3 and 2 kept in the options to tell the lists apart. The
    // fields qsec and am fill the two columns.
    input(0, typed({three, "disp\r\ndrat\r\n", "qsec", "am", ""}));
    const AnalysisRecord& record = *analysisRecord(0);
    EXPECT_EQ(record.variableCount, 5);
    EXPECT_EQ(record.optionBlock1[0], 3);
    EXPECT_EQ(record.optionBlock1[1], 2);
    EXPECT_EQ(record.columnCount, 2);
}

TEST_F(InputCommand, SimpleRegressionKeepsItsExcludedPointsWhileTheRowsStayTheSame)
{
    withDialogs(typed({"mpg", "wt", ""}), [] { command(32793); });
    AnalysisRecord& record = *analysisRecord(0);
    // Points are numbered from 1 and flags from 0, so excluding point 3 sets the flag at index 2.
    builtInEntries(record.procCode)->exclude(0, 3);
    ASSERT_EQ(record.exclusionEntry.flags()->at(2), 1);
    input(0, typed({"mpg", "hp", ""}));
    EXPECT_EQ(record.columnTable[0].expression, "hp");
    // The flags are fetched again after the input, since it may have replaced them, and checked
    // before they are read.
    ASSERT_NE(record.exclusionEntry.flags(), nullptr);
    EXPECT_EQ(record.exclusionEntry.flags()->at(2), 1);
}

TEST_F(InputCommand, ACustomerLaunchFetchesTheProcedureTableAgainAndKeepsItsCount)
{
    // Set to a wrong count on purpose: finding 3 after the launch shows that the table was fetched
    // again and its count stored.
    framework().customProcedureCount = 1;
    launch(kTestProcedure);
    ASSERT_NE(analysisRecord(0), nullptr);
    EXPECT_EQ(customer().dialogVariant, 0);
    EXPECT_EQ(customer().setupVariant, 0);
    EXPECT_EQ(framework().customProcedureCount, 3);
}

struct DesignClassCase {
    int designClass;
    // The code rises by 16 from class to class: 2378 for class 0, 2378 + 16 = 2394 for class 1 and
    // 2378 + 32 = 2410 for class 2.
    int code;
    int textItems;
    int graphItems;
    // The masks have one bit set for each item: 4 text items give 15, 3 give 7, 2 give 3; one
    // graph item gives 1 and none gives 0.
    int textMask;
    int graphMask;
};

TEST_F(InputCommand, CreateOpensTheDesignAttributesWindowOfItsClassInPlaceOfTheLastOne)
{
    // A second window that is no design window, there to show that Create recomputes it once and
    // leaves it open.
    launch(kTestProcedure);
    const DesignClassCase cases[] = {
        {0, 2378, 4, 1, 15, 1},
        {1, 2394, 3, 0, 7, 0},
        {2, 2410, 2, 0, 3, 0},
    };
    platform::MessageBoxRecorder boxes;
    for (const DesignClassCase& c : cases) {
        SCOPED_TRACE(c.designClass);
        design().designClass = c.designClass;
        // Taken anew in each round, as the counter keeps growing over the three classes.
        const int recomputes = customer().beginAgainCalls;
        answerSheetQuestion(boxes, platform::kIdNo);
        command(kCreateDesign);
        EXPECT_EQ(design().designCreateMode, 1);
        const std::vector<int> windows = designWindows();
        // Still one window in the second and third rounds: the window of the class before has
        // given way to the new one.
        ASSERT_EQ(windows.size(), 1u);
        const AnalysisRecord& record = *analysisRecord(windows[0]);
        EXPECT_EQ(record.procCode, c.code);
        EXPECT_EQ(record.tabularItemCount, c.textItems);
        EXPECT_EQ(record.graphicalItemCount, c.graphItems);
        EXPECT_EQ(record.tabularOptionsMask, c.textMask);
        EXPECT_EQ(record.graphicalOptionsMask, c.graphMask);
        EXPECT_EQ(record.columnTable[1].expression, "A");
        EXPECT_EQ(record.columnTable[2].expression, "B");
        EXPECT_EQ(record.variableTable[0].expression, "Y");
        EXPECT_EQ(title(windows[0]), "Design Attributes");
        EXPECT_FALSE(procFrame(windows[0])->isMinimised());
        EXPECT_EQ(customer().beginAgainCalls, recomputes + 1) << "the other window recomputes";
        EXPECT_TRUE(gridell::GetDataFileType());
    }
    EXPECT_EQ(analysisRecord(0)->procCode, records::kFirstCustomCode);

    // Cancelling the sheet's question changes nothing.
    design().designCreateMode = -1;
    const int columns = gridell::GetNcols();
    const std::vector<int> before = designWindows();
    // The question is asked only about a modified sheet. Were it unmodified, the command below
    // would go through and the checks after it would fail for the wrong reason.
    ASSERT_TRUE(gridell::dataSheet().columns.modified());
    boxes.queueAnswer(platform::kIdCancel);
    command(kCreateDesign);
    EXPECT_EQ(design().designCreateMode, -1);
    EXPECT_EQ(gridell::GetNcols(), columns);
    EXPECT_EQ(designWindows(), before);
}

TEST_F(InputCommand, AugmentRecomputesOlderWindowsTwiceAndReadOpensTheWindowMinimised)
{
    launch(kTestProcedure);
    platform::MessageBoxRecorder boxes;
    command(kCreateDesign);
    ASSERT_EQ(designWindows().size(), 1u);

    // Both counters are read after the Create, so that they leave out the recomputing it caused
    // itself.
    const int older = customer().beginAgainCalls;
    const int designRecomputes = design().beginAgainCalls;
    answerSheetQuestion(boxes, platform::kIdNo);
    command(kAugmentDesign);
    EXPECT_EQ(design().designAugments, 1);
    ASSERT_EQ(designWindows().size(), 1u);
    EXPECT_EQ(customer().beginAgainCalls, older + 2);
    EXPECT_EQ(design().beginAgainCalls, designRecomputes + 1) << "the new window once";

    // Read: the data file opened, its design read, the window minimised; the file is another than
    // the Casebook's data file now.
    platform::FileDialogRecorder files;
    files.queueAnswer(sample().string());
    answerSheetQuestion(boxes, platform::kIdNo);
    // Another class than the window open so far, so the code 2394 below proves that the window was
    // made from the design just read.
    design().designClass = 1;
    command(kReadDesign);
    EXPECT_EQ(design().designReads, 1);
    const std::vector<int> windows = designWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(analysisRecord(windows[0])->procCode, 2394);
    EXPECT_TRUE(procFrame(windows[0])->isMinimised());
}

TEST_F(InputCommand, ANewDataFileClosesTheDesignAttributesWindowAndKeepsTheOthers)
{
    launch(kTestProcedure);
    platform::MessageBoxRecorder boxes;
    command(kCreateDesign);
    ASSERT_EQ(designWindows().size(), 1u);
    answerSheetQuestion(boxes, platform::kIdNo);
    command(kNewDataFile);
    EXPECT_TRUE(designWindows().empty());
    // The customer analysis outlives the change of data file; its code shows it is still the same
    // kind of analysis in slot 0.
    ASSERT_NE(analysisRecord(0), nullptr);
    EXPECT_EQ(analysisRecord(0)->procCode, records::kFirstCustomCode);
}

TEST_F(InputCommand, ReadingTheDesignOfTheCasebooksOwnDataFileLeavesTheCasebookUnchanged)
{
    const testmodule::CallState& calls = design(); // held: the minimised window lets its module go
    casebook().SetModifiedFlag(false);
    const std::string path = casebook().dataFilePath;
    platform::FileDialogRecorder files;
    // The very file the program was started on, so opening it again gives the Casebook nothing new
    // to save.
    files.queueAnswer(sample().string());
    command(kReadDesign);
    EXPECT_EQ(calls.designReads, 1);
    EXPECT_EQ(designWindows().size(), 1u);
    EXPECT_EQ(casebook().dataFilePath, path);
    EXPECT_FALSE(casebook().IsModified());
}

TEST_F(InputCommand, InputOnTheDesignWindowRecomputesInPlaceOrReplacesItForAnotherClass)
{
    platform::MessageBoxRecorder boxes;
    command(kCreateDesign);
    ASSERT_EQ(designWindows().size(), 1u);
    const int slot = designWindows()[0];
    AnalysisRecord* record = analysisRecord(slot);

    input(slot, {});
    // Create reports mode 1, while an Input on the design window reports mode 2 together with the
    // slot it is to work on.
    EXPECT_EQ(design().designCreateMode, 2);
    EXPECT_EQ(design().designCreateSlot, slot);
    EXPECT_EQ(analysisRecord(slot), record);
    EXPECT_EQ(record->procCode, 2378);

    // Class 0 was kept by the first input, which is why record and code stayed. Another class
    // needs another kind of window, so the old record pointer must not be used from here on.
    design().designClass = 2;
    input(slot, {});
    settle();
    // Looked up again, because the replacement need not sit in the slot of the old window.
    const std::vector<int> windows = designWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(analysisRecord(windows[0])->procCode, 2410);
    EXPECT_FALSE(procFrame(windows[0])->isMinimised());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(InputCommand, OpenDataFileAsksAgainAfterARefusedFileAndKeepsTheFolderOfAnAcceptedOne)
{
    const std::filesystem::path junk = settingsRoot() / "junk" / "junk.kd3";
    std::filesystem::create_directories(junk.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the program opens the file.
    std::ofstream(junk) << "not a data file";
    // Reads the profile at each call, so that the same lambda gives the folder before and after.
    const auto storedFolder = [] { return platform::profile().getString(platform::profile_keys::kDataFilesPath); };
    const std::string before = storedFolder();

    platform::MessageBoxRecorder boxes;
    {
        platform::FileDialogRecorder files;
        files.queueAnswer(junk.string());
        // The second asking is cancelled. That ends the loop a refused file starts, and
        // OpenDataFile returns 0.
        files.queueAnswer(std::nullopt);
        EXPECT_EQ(shell().casebookView->OpenDataFile(), 0);
        ASSERT_EQ(files.asked().size(), 2u);
        EXPECT_TRUE(files.asked()[1].initialFolder.empty());
        EXPECT_FALSE(boxes.shown().empty()) << "the sheet's refusal";
        EXPECT_EQ(storedFolder(), before);
    }
    // A fresh recorder after the first has gone out of scope, so that asked() counts from zero
    // again.
    platform::FileDialogRecorder files;
    files.queueAnswer(junk.string());
    files.queueAnswer(sample().string());
    EXPECT_EQ(shell().casebookView->OpenDataFile(), 1);
    ASSERT_EQ(files.asked().size(), 2u);
    // The dialog of Open Design starts on experiment data files.
    EXPECT_EQ(files.asked()[0].defaultExtension, "kdx");
    EXPECT_EQ(files.asked()[0].title, "Open Design");
    // The folder stored is that of the accepted file, not the junk folder of the file refused just
    // before it.
    EXPECT_EQ(std::filesystem::path(storedFolder()), sample().parent_path());
}

} // namespace
} // namespace orvan::test
