// The analysis launchers of the Casebook view, run as the menus run them on a sample data file:
// One-Variable Analysis through its input dialog, the test module's procedure through the
// module launch, the five-window and 64-slot limits, and the placing of Setup's strings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_window.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/module_launch.h"
#include "analysis/framework/procedure_codes.h"
#include "datasheet/data_sheet.h"
#include "records/module_analyses.h"
#include "records/customer_module.h"
#include "platform/dialog.h"
#include "platform/exceptions.h"
#include "platform/install_paths.h"
#include "platform/message_box.h"
#include "platform/plugin_library.h"
#include "shell/analysis_launchers.h"
#include "shell/casebook_document.h"
#include "shell/command_forwarding.h"
#include "shell/main_frame.h"
#include "shell/shell_state.h"
#include "tests/analysis/framework_fixture.h"
#include "tests/shell/shell_fixture.h"
#include "tools/headless_window.h"

namespace orvan::test {
namespace {

// The Launchers tests start the application on the sample file, send a menu command, and then
// check that three places agree: the record in a slot, the analysis template's documents and the
// Casebook's slot counters. A scripted driver answers input dialogs and a recorder catches message
// boxes, so no test waits for a user. Where a window closes after its command, settle() must run
// before the test looks at what is left. The table test compares the launch rows with the listed
// analyses and the command forwarding. The SetupStrings tests open no window: they place strings
// into a fresh record through a map and read the tables back.
constexpr int kOneVariable = 32788;
constexpr int kTestProcedure = 32910;
constexpr int kVariableField = 116;

// The analysis commands run with headless analysis windows on the sample data.
class Launchers : public ShellTest {
protected:
    // A fatal failure in here keeps the test body from running. The headless classes have to be in
    // place before the first launch, because frame() casts to them.
    void SetUp() override
    {
        ASSERT_TRUE(start("\"" + sample().string() + "\""));
        run::useHeadlessAnalysisWindows(*shell().analysisTemplate);
    }

    COrvanDoc& casebook() { return *shell().casebookDocument; }

    // Runs the command with the input dialog answered: the variable typed and OK, or Cancel.
    static void launch(int id, const std::string& variable = {}, bool cancel = false)
    {
        // The lambda refers to launch's own parameters, so the driver must stay installed only
        // while command() runs; the scoped installer removes it on return.
        platform::DialogDriver driver;
        driver.drive = [&](platform::DialogSession& session) {
            if (cancel) {
                session.press(platform::kIdCancel);
                return;
            }
            session.setText(kVariableField, variable);
            // ASSERT_TRUE leaves only the lambda. A refused OK therefore marks the test as failed,
            // but the command still goes on.
            ASSERT_TRUE(session.press(platform::kIdOk));
        };
        platform::ScopedDialogDriver scoped(driver);
        command(id);
    }

    // The slot must hold an open window, since the pointer is dereferenced unchecked. A frame of
    // another class throws std::bad_cast, because the cast is to a reference.
    static run::HeadlessAnalysisFrame& frame(int slot)
    {
        return dynamic_cast<run::HeadlessAnalysisFrame&>(*analysisWindow(slot));
    }

    // The count is kept by the module itself, so two readings can be compared only if something
    // holds the module loaded between them. In the limit test the five open windows do that.
    static int testModuleAnnouncements()
    {
        const platform::PluginLibrary module = platform::PluginLibrary::openModule("yarnel.dll");
        return module.entry<int()>("TestModuleAnnounceCount")();
    }
};

TEST_F(Launchers, OneVariableAnalysisOpensItsWindowWithTheFirstPaneBuilt)
{
    platform::MessageBoxRecorder boxes;
    launch(kOneVariable, "mpg");
    EXPECT_TRUE(boxes.shown().empty());

    // The first launch takes slot 0, so the record, the frame and the launch command are all read
    // at index 0, and the high-water mark becomes 1.
    const AnalysisRecord* record = analysisRecord(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->procCode, 1616);
    EXPECT_EQ(record->variableTable[0].expression, "mpg");
    EXPECT_EQ(record->variableTable[0].count, 32);
    EXPECT_EQ(record->rowsAtSetup, 32);
    EXPECT_EQ(record->tabularItemCount, 7);
    EXPECT_EQ(record->optionBlock1[32], 30);
    EXPECT_EQ(shell().analysisTemplate->documents().at(0)->title(), "One-Variable Analysis - mpg");
    EXPECT_NE(frame(0).textPane(0).text().find("Data variable: mpg"), std::string::npos);
    EXPECT_EQ(casebook().launchCommand[0], kOneVariable);
    EXPECT_EQ(casebook().slotHighWater, 1);
    EXPECT_EQ(casebook().openAnalysisCount, 1);
    EXPECT_TRUE(casebook().IsModified());
}

// Cancelling must undo more than the window: the slot mark stays 0 and the high-water mark is not
// raised, so the next launch starts from slot 0 again.
TEST_F(Launchers, ACancelledInputDialogLeavesTheSlotFree)
{
    platform::MessageBoxRecorder boxes;
    launch(kOneVariable, {}, true);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(analysisRecord(0), nullptr);
    EXPECT_EQ(casebook().slotInUse[0], 0);
    EXPECT_EQ(casebook().slotHighWater, 0);
    EXPECT_TRUE(shell().analysisTemplate->documents().empty());
}

// It throws before returning anything, so the launcher has no result code to go by and must act on
// the exception alone.
int failingBegin(int)
{
    throw platform::UserError("begin");
}

TEST_F(Launchers, AnExceptionInTheBeginIsReportedAndClosesTheNewWindow)
{
    // The table is installed by address, so it is static to outlive the installation. Only begin
    // is named; the other entries keep their defaults.
    static const BuiltInEntries failing{.begin = failingBegin};
    const BuiltInEntries* previous = installBuiltInEntries("OneVar", &failing);
    platform::MessageBoxRecorder boxes;
    launch(kOneVariable, "mpg");
    // The replaced table is put back before the checks, so that the failing entry does not stay
    // installed for later launches.
    installBuiltInEntries("OneVar", previous);
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1089});
    EXPECT_EQ(analysisRecord(0), nullptr);
    EXPECT_EQ(casebook().slotInUse[0], 0);
    EXPECT_EQ(casebook().openAnalysisCount, 0);
    EXPECT_TRUE(shell().analysisTemplate->documents().empty());
}

// Two windows of the same procedure are needed, because only a second holder can show that closing
// the first does not unload the module.
TEST_F(Launchers, AModuleProcedureGetsItsTitleAndStringsAndHoldsItsModule)
{
    launch(kTestProcedure);
    launch(kTestProcedure);
    const AnalysisRecord* record = analysisRecord(0);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(analysisRecord(1), nullptr);
    EXPECT_EQ(record->procCode, records::kFirstCustomCode);
    EXPECT_EQ(record->variableTable[0].expression, "X");
    EXPECT_EQ(record->tabularItemCount, 2);
    EXPECT_EQ(shell().analysisTemplate->documents().at(0)->title(), "Test Procedure");
    EXPECT_EQ(frame(0).textPane(0).text(), "module item 1\r\n");

    // Each window holds the module: closing one leaves it loaded for the other.
    const auto file = analysisWindow(0)->module().library().file();
    // The module's file was read beforehand, as window 0 can no longer be asked for it once
    // closed. settle() lets the window go first and with it its hold; only then can
    // releaseDeferredLibraries() drop a library nobody holds.
    analysisWindow(0)->closeAnalysis();
    settle();
    platform::releaseDeferredLibraries();
    EXPECT_TRUE(platform::PluginLibrary::isResident(file));
    analysisWindow(1)->closeAnalysis();
    settle();
    platform::releaseDeferredLibraries();
    EXPECT_FALSE(platform::PluginLibrary::isResident(file));
}

TEST_F(Launchers, AnExceptionInAModulesBeginClosesItsWindowAndTheModuleGoesOnceTheCommandHasReturned)
{
    const std::filesystem::path file = platform::modulePath("yarnel.dll");
    // If the module were already loaded by something else, the last check of this test could not
    // tell whether the launch let it go.
    ASSERT_FALSE(platform::PluginLibrary::isResident(file));
    // The procedure names a begin entry that throws (the launch fetches the table anew).
    auto& begin = framework().customProcedures[0].entryNames[static_cast<std::size_t>(records::CustomEntry::Begin)];
    // begin is a reference to the array inside the procedure table, so sizeof gives the array's
    // full size and the copy cannot run past it.
    std::snprintf(begin, sizeof begin, "%s", "TestBeginFails");

    platform::MessageBoxRecorder boxes;
    // The command is routed straight to the main frame, so the checks down to the residency one
    // see the state before the first settle(): slot and counters already clear, module still
    // loaded.
    ASSERT_TRUE(shell().mainFrame->routeCommand(kTestProcedure));
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1089});
    EXPECT_EQ(analysisRecord(0), nullptr);
    EXPECT_EQ(analysisWindow(0), nullptr);
    EXPECT_EQ(casebook().slotInUse[0], 0);
    EXPECT_EQ(casebook().openAnalysisCount, 0);
    EXPECT_TRUE(platform::PluginLibrary::isResident(file)) << "not let go while the command runs";

    // The window goes after the command, and the module after its window.
    settle();
    settle();
    EXPECT_TRUE(shell().analysisTemplate->documents().empty());
    EXPECT_FALSE(platform::PluginLibrary::isResident(file));
}

// A window whose first pane fails once its record is in the slot.
class FailingPane : public run::HeadlessAnalysisView {
public:
    void onInitialUpdate() override
    {
        // The base class goes first so that there is something half open to undo. Throwing before
        // it would test a failure with no record in the slot.
        run::HeadlessAnalysisView::onInitialUpdate();
        throw platform::UserError("pane");
    }
};

TEST_F(Launchers, AnExceptionWhileTheWindowOpensClosesWhatTheLaunchOpened)
{
    // This replaces the classes chosen in SetUp. The document and frame are ordinary headless
    // ones, and only the view fails, so the exception comes from inside the opening of the window
    // and not from a begin entry.
    shell().analysisTemplate->setClasses(
        {[] { return std::make_unique<run::HeadlessAnalysisDoc>(); },
         [] { return static_cast<platform::MdiChildFrame*>(new run::HeadlessAnalysisFrame); },
         [] { return static_cast<platform::View*>(new FailingPane); }});
    platform::MessageBoxRecorder boxes;
    launch(kTestProcedure);
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1089});
    settle();
    settle();
    EXPECT_EQ(analysisRecord(0), nullptr);
    EXPECT_EQ(analysisWindow(0), nullptr);
    EXPECT_EQ(casebook().slotInUse[0], 0);
    EXPECT_TRUE(shell().analysisTemplate->documents().empty());
}

TEST_F(Launchers, ASixthOpenWindowAndASixtyFifthAnalysisAreRefused)
{
    for (int k = 0; k < 5; ++k)
        launch(kTestProcedure);
    ASSERT_EQ(casebook().openAnalysisCount, 5);
    // Read after five successful launches. An unchanged count later proves that a refusal comes
    // before the module is called at all.
    const int announced = testModuleAnnouncements();

    platform::MessageBoxRecorder boxes;
    launch(kTestProcedure);
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1061});
    EXPECT_EQ(analysisRecord(5), nullptr);
    EXPECT_EQ(testModuleAnnouncements(), announced);

    // Minimised windows do not count; every slot taken does.
    for (int slot = 0; slot < 5; ++slot)
        frame(slot).showWindow(platform::ShowState::ShowMinimized);
    // The open-window count follows the minimising only after this. It then drops from 5 to 0,
    // while slots 0 to 4 stay taken.
    settle();
    ASSERT_EQ(casebook().openAnalysisCount, 0);
    // The five real windows hold slots 0 to 4, and marks set by hand fill 5 to 63. With no window
    // counted as open, the refusal can only come from the slot limit, hence message 1002 and not
    // 1061.
    for (int slot = 5; slot < records::kCasebookSlotCount; ++slot)
        casebook().slotInUse[static_cast<std::size_t>(slot)] = 1;
    boxes.clear();
    launch(kTestProcedure);
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1002});
    EXPECT_EQ(testModuleAnnouncements(), announced);
    // No record stands behind these marks, so they are taken back before the Casebook is closed.
    for (int slot = 5; slot < records::kCasebookSlotCount; ++slot)
        casebook().slotInUse[static_cast<std::size_t>(slot)] = 0;
}

TEST_F(Launchers, AnAbsentModuleEndsTheCommandSilently)
{
    platform::MessageBoxRecorder boxes;
    launch(32875); // the quality module, which the tests do not have
    // A module that cannot be found gives no message, unlike one that loads but lacks the entries,
    // which the next tests expect to be reported.
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(analysisRecord(0), nullptr);
    EXPECT_TRUE(shell().analysisTemplate->documents().empty());
}

TEST_F(Launchers, AModuleWithoutTheProceduresEntriesSaysSoAndOpensNothing)
{
    useModules({"sevorn"}); // announces itself but offers no seasonal decomposition yet
    platform::MessageBoxRecorder boxes;
    launch(32899);
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{platform::kResourceMessage});
    EXPECT_EQ(analysisRecord(0), nullptr);
    EXPECT_EQ(casebook().slotInUse[0], 0);
    EXPECT_TRUE(shell().analysisTemplate->documents().empty());
}

TEST_F(Launchers, ADesignModuleWithoutTheCommandsEntriesSaysSoAndOpensNothing)
{
    useModules({"dumarel"}); // announces itself but offers no design command's entry
    for (const int id : {32901, 32903}) {
        platform::MessageBoxRecorder boxes;
        // A loaded and changed data sheet brings a question of its own first, so a No is queued
        // for it. That is why the check below searches the shown ids instead of expecting exactly
        // one.
        if (gridell::dataSheet().columns.sheetLoaded() && gridell::dataSheet().columns.modified())
            boxes.queueAnswer(platform::kIdNo);
        command(id);
        const std::vector<int> shown = boxes.shownIds();
        EXPECT_NE(std::find(shown.begin(), shown.end(), platform::kResourceMessage), shown.end()) << id;
        EXPECT_EQ(casebook().slotInUse[0], 0) << id;
        EXPECT_TRUE(shell().analysisTemplate->documents().empty()) << id;
    }
}

// One row for each listed module analysis with a menu command, and none else.
TEST(ModuleLaunchTable, EveryRowNamesAModuleAnalysisTheCasebookViewCarriesOut)
{
    std::set<int> commands;
    for (const ModuleLaunch& row : moduleLaunches()) {
        SCOPED_TRACE(row.command);
        commands.insert(row.command);
        EXPECT_NE(moduleFileOf(row.code), nullptr);
        EXPECT_FALSE(row.dialogPrefix.empty() || row.prefix.empty());
        const records::ModuleAnalysis* listed = records::findModuleAnalysis(row.code);
        // This must be fatal, as the next line dereferences the result.
        ASSERT_NE(listed, nullptr);
        EXPECT_EQ(listed->command, row.command);
        const auto home = forwardedCommand(row.command);
        ASSERT_TRUE(home.has_value());
        EXPECT_EQ(home->home, CommandHome::CasebookView);
    }
    // The other direction: each listed analysis must have its row. A command of 0 means no menu
    // item, so such an analysis needs none.
    std::set<int> listedCommands;
    for (const records::ModuleAnalysis* analysis : records::kModuleAnalyses)
        if (analysis->command != 0)
            listedCommands.insert(analysis->command);
    EXPECT_EQ(commands, listedCommands);
    // The sets hide repeats, so the sizes are compared too. Two rows with the same command would
    // leave the sets equal but make the table one longer.
    EXPECT_EQ(moduleLaunches().size(), listedCommands.size());
}

class SetupStrings : public FrameworkTest {
protected:
    void SetUp() override
    {
        // The slot is named before the record is opened. The tests then place strings into slot 0
        // through the plain record pointer, which this class does not free.
        casebook.launchSlot = 0;
        record = openAnalysisRecord(casebook);
    }
    // Map targets are separated by semicolons and take the strings in order. V and C name cells of
    // the variable and column tables, "-list" splits a string into lines, ">" chains cells for a
    // long text, ".." makes a range, and Sel is the selection entry.
    void place(std::string_view map, const std::vector<std::string>& strings)
    {
        PlaceSetupStrings(*record, 0, parseStringMap(map), strings, 0);
    }
    const std::string& v(int k) { return record->variableTable[static_cast<std::size_t>(k)].expression; }
    const std::string& c(int k) { return record->columnTable[static_cast<std::size_t>(k)].expression; }

    AnalysisRecord* record = nullptr;
};

TEST_F(SetupStrings, ListsTakeOneEntryPerLineWithoutTrailingBlanks)
{
    // The second string gives "a" and "b": the blanks after "a" are cut and the empty lines
    // skipped, so the count is 2. V3 is filled by its own target and does not raise that count.
    // The empty line before "c" is skipped in the same way, leaving one column.
    place("V3; V-list; C-list; Sel", {"three", "a  \r\n\r\nb\r\n\r\n", "\nc\r\n", "keep"});
    EXPECT_EQ(record->variableCount, 2);
    EXPECT_EQ(v(0), "a");
    EXPECT_EQ(v(1), "b");
    EXPECT_EQ(v(3), "three");
    EXPECT_EQ(record->columnCount, 1);
    EXPECT_EQ(c(0), "c");
    EXPECT_EQ(record->selectionEntry.expression, "keep");
}

TEST_F(SetupStrings, LongTextsAreCutIntoPiecesOf64AlongTheirChain)
{
    const std::string glm = "C26>V12>V13>V17>V18";
    std::string text(300, 'm');
    // The letters repeat every 26 while a piece is 64 long, so the pieces begin with a, m, y, k
    // and w. A piece put in the wrong cell would therefore show.
    for (std::size_t k = 0; k < text.size(); ++k)
        text[k] = static_cast<char>('a' + k % 26);
    place(glm, {text});
    EXPECT_EQ(c(26), text.substr(0, 64));
    EXPECT_EQ(v(12), text.substr(64, 64));
    EXPECT_EQ(v(13), text.substr(128, 64));
    EXPECT_EQ(v(17), text.substr(192, 64));
    // Four full pieces use 256 of the 300 characters, which leaves 44 for the last cell.
    EXPECT_EQ(v(18), text.substr(256));

    // A text that fits stays whole and empties the rest of the chain.
    place(glm, {std::string(64, 'x')});
    EXPECT_EQ(c(26), std::string(64, 'x'));
    EXPECT_TRUE(v(12).empty() && v(13).empty() && v(17).empty() && v(18).empty());

    // 200 is three times 64 plus 8, so V0 to V2 are full, V3 holds 8 characters and the rest of
    // the chain is emptied.
    place("V0>V1>V2>V3>V4>V5>V6>V7>V8>V9>V10", {std::string(200, 's')});
    EXPECT_EQ(v(2).size(), 64u);
    EXPECT_EQ(v(3).size(), 8u);
    EXPECT_TRUE(v(4).empty());
}

// General Linear Models' eight strings: the dependent variables, the weights, the factors, the
// model (cut along its chain, and whole in C27), the kinds of its effects and the selection.
TEST_F(SetupStrings, GeneralLinearModelsPlacesItsInputModelAndKinds)
{
    // The map comes from the real launch row, so a change to that row's strings is tested here as
    // well.
    const ModuleLaunch* row = findModuleLaunch(32963);
    ASSERT_NE(row, nullptr);
    // 65 characters are one more than a piece holds: C26 takes the 64 A's, V12 the B, while C27,
    // which has no chain, keeps all 65.
    const std::string model = std::string(64, 'A') + "B";
    place(row->strings, {"y1\r\ny2\r\n", "w", "a\r\nb\r\nq\r\n", model, model, "30", "s > 0"});
    EXPECT_EQ(record->variableCount, 2);
    EXPECT_EQ(v(0), "y1");
    EXPECT_EQ(v(1), "y2");
    EXPECT_EQ(v(10), "w");
    EXPECT_EQ(record->columnCount, 3);
    EXPECT_EQ(c(0), "a");
    EXPECT_EQ(c(2), "q");
    EXPECT_EQ(c(26), std::string(64, 'A'));
    EXPECT_EQ(v(12), "B");
    EXPECT_EQ(c(27), model);
    EXPECT_EQ(c(29), "30");
    EXPECT_EQ(record->selectionEntry.expression, "s > 0");
}

TEST_F(SetupStrings, RangesTakeConsecutiveStringsAndMissingStringsAreEmpty)
{
    // The open range "C0 .." ends at the column count, so it must be 2 beforehand for C0 and C1 to
    // take "r" and "s".
    record->columnCount = 2;
    // Four strings are used up before V20 has its turn. The old text shows that a missing string
    // clears the cell and does not leave it as it was.
    record->variableTable[20].expression = "old";
    place("V10 .. V11; C0 ..; V20", {"p", "q", "r", "s"});
    EXPECT_EQ(v(10), "p");
    EXPECT_EQ(v(11), "q");
    EXPECT_EQ(c(0), "r");
    EXPECT_EQ(c(1), "s");
    EXPECT_EQ(v(20), "");
}

} // namespace
} // namespace orvan::test
