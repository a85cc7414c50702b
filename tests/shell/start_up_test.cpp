// Start-up: the command line's file, the standing windows, the module probe and the menus it
// enables, the settings that last from one start to the next, and a second start.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include <filesystem>
#include <optional>

#include "analysis/dialogs/save_results.h"
#include "analysis/framework/framework_state.h"
#include "datasheet/data_access.h"
#include "datasheet/data_file_open.h"
#include "datasheet/experiment_file.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "shell/casebook_document.h"
#include "shell/casebook_frames.h"
#include "shell/command_line.h"
#include "shell/commentator_window.h"
#include "shell/data_sheet_window.h"
#include "shell/main_frame.h"
#include "shell/pinboard_window.h"
#include "shell/shell_state.h"
#include "shell/single_instance.h"
#include "tests/shell/shell_fixture.h"

namespace orvan::test {
namespace {

std::string sheetPath()
{
    std::string path;
    gridell::GetFullFileName(path);
    return path;
}

bool waitFor(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST_F(ShellTest, StartsWithTheCommandLinesDataFileAndItsStandingWindowsMinimised)
{
    platform::MessageBoxRecorder boxes;
    ASSERT_TRUE(start("\"" + sample().string() + "\""));
    const ShellState& state = shell();
    ASSERT_NE(state.mainFrame, nullptr);
    EXPECT_TRUE(state.mainFrame->isVisible());
    EXPECT_EQ(state.mainFrame->windowTitle(), "ORNILUX Plus - UNTITLED");
    EXPECT_EQ(state.mainFrame->pos(), QPoint(0, 0));
    EXPECT_EQ(state.mainFrame->size(), QSize(710, 455));

    EXPECT_EQ(sheetPath(), sample().string());
    ASSERT_NE(state.casebookDocument, nullptr);
    EXPECT_EQ(state.casebookDocument->dataFilePath, sample().string());
    EXPECT_EQ(state.casebookDocument->dataFileName, "mtcars.kd3");
    EXPECT_EQ(state.dataSheetDocument->title(), "mtcars.kd3");
    EXPECT_TRUE(state.casebookDocument->IsModified());
    EXPECT_EQ(state.casebookDocument->title(), "UNTITLED Casebook");

    ASSERT_EQ(state.mainFrame->childFrames().size(), 4u);
    for (platform::MdiChildFrame* frame : state.mainFrame->childFrames())
        EXPECT_TRUE(frame->isMinimized()) << frame->windowTitle().toStdString();
    EXPECT_NE(state.pinboardFrame, nullptr);

    // The sheet takes the file's values when its window is shown.
    state.dataSheetFrame->showWindow(platform::ShowState::ShowNormal);
    settle();
    EXPECT_EQ(gridell::GetNrows(), 32);
    EXPECT_EQ(state.dataSheetView->grid().cellText(2, tobrin::kHeaderRow), "mpg");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ShellTest, TheSheetWindowHandsItsEditingCommandsAndUndoToTheSheet)
{
    ASSERT_TRUE(start("\"" + sample().string() + "\""));
    ShellState& state = shell();
    state.dataSheetFrame->showWindow(platform::ShowState::ShowNormal);
    activate(state.dataSheetFrame);
    settle();
    CMainFrame& main = *state.mainFrame;
    tobrin::GridControl& grid = state.dataSheetView->grid();
    const auto undoItem = [&] { return main.commandState(32865); };
    EXPECT_FALSE(undoItem().enabled());
    EXPECT_EQ(undoItem().text(), "Can't Undo");

    grid.setSelection({-1, 2}, {-1, 3});
    ASSERT_TRUE(command(32773));
    EXPECT_EQ(gridell::GetNrows(), 30);
    EXPECT_EQ(grid.cellText(1, 2), "Hornet 4 Drive");
    EXPECT_EQ(state.dataSheetDocument->dataChanged, 1);
    EXPECT_TRUE(undoItem().enabled());
    EXPECT_EQ(undoItem().text(), "&Undo Delete\tCtrl+Z");

    state.dataSheetDocument->dataChanged = 0;
    ASSERT_TRUE(command(32865));
    EXPECT_EQ(gridell::GetNrows(), 32);
    EXPECT_EQ(grid.cellText(1, 2), "Mazda RX4 Wag");
    // The analyses are told of an undone change as of any other.
    EXPECT_EQ(state.dataSheetDocument->dataChanged, 1);
    EXPECT_FALSE(undoItem().enabled());
}

TEST_F(ShellTest, SavedResultsLoadTheMinimisedSheetFirstAndMarkItsDataChanged)
{
    constexpr int kSheetNotLoaded = 23; // Status kind: 1 while a named file waits to be loaded
    ASSERT_TRUE(start("\"" + sample().string() + "\""));
    const ShellState& state = shell();
    ASSERT_NE(state.dataSheetDocument, nullptr);
    const DataSheetWindowHooks& hooks = dataSheetWindowHooks();
    ASSERT_TRUE(hooks.refreshBrowse && hooks.markDataChanged);
    EXPECT_EQ(gridell::Status(kSheetNotLoaded), 1) << "the minimised sheet has not loaded its file";
    hooks.refreshBrowse();
    EXPECT_EQ(gridell::Status(kSheetNotLoaded), 0);
    EXPECT_EQ(gridell::GetNrows(), 32);
    EXPECT_EQ(state.dataSheetDocument->dataChanged, 0);
    hooks.markDataChanged();
    EXPECT_EQ(state.dataSheetDocument->dataChanged, 1);
}

TEST_F(ShellTest, CommandLineNamesAFileByItsExtension)
{
    struct Case {
        const char* commandLine;
        CommandLineFile::Kind kind;
        const char* path;
    };
    const Case cases[] = {
        {"\"/data/My Work.vxp\"", CommandLineFile::Casebook, "/data/My Work.vxp"},
        {"/data/cars.KD3", CommandLineFile::DataFile, "/data/cars.KD3"},
        {"/data/old.kd", CommandLineFile::DataFile, "/data/old.kd"},
        {"/data/cars.csv", CommandLineFile::DataFile, "/data/cars.csv"},
        {"/data/design.kdx", CommandLineFile::DataFile, "/data/design.kdx"},
        {"\"\"", CommandLineFile::None, ""},
        {"", CommandLineFile::None, ""},
    };
    for (const Case& c : cases) {
        const CommandLineFile file = classifyCommandLine(c.commandLine);
        EXPECT_EQ(file.kind, c.kind) << c.commandLine;
        EXPECT_EQ(file.path, c.path) << c.commandLine;
    }

    // Named by its whole path, whichever folder the program that takes it runs in.
    const std::string here = std::filesystem::current_path().string();
    const std::pair<const char*, std::string> absolute[] = {
        {"\"My Work.vxp\"", here + "/My Work.vxp"},
        {"./data/../cars.kd3", here + "/cars.kd3"},
        {"/data/cars.kd3", "/data/cars.kd3"},
        {"\"\"", ""},
        {"", ""},
    };
    for (const auto& [commandLine, expected] : absolute)
        EXPECT_EQ(absoluteCommandLine(commandLine), expected) << commandLine;
}

// A file of another format named on the command line is imported as File > Open Data File
// imports it; one that cannot be read says so rather than leaving an empty sheet unexplained.
TEST_F(ShellTest, ACommandLineFileOfAnotherFormatIsImportedOrRefusedAloud)
{
    const std::filesystem::path csv = sample().parent_path() / "mtcars.csv";
    {
        // The import asks for its options, as it does from the menu.
        int asked = 0;
        platform::DialogDriver driver;
        driver.drive = [&](platform::DialogSession& session) {
            ++asked;
            session.chooseRadio(1009); // comma: the dialog starts on a tab
            session.press(platform::kIdOk);
        };
        const platform::ScopedDialogDriver scoped(std::move(driver));
        platform::MessageBoxRecorder boxes;
        ASSERT_TRUE(start("\"" + csv.string() + "\""));
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_EQ(shell().casebookDocument->dataFileName, "<mtcars>") << "an imported file is named as File Open names it";
        dataSheetWindowHooks().refreshBrowse();
        EXPECT_EQ(gridell::GetNrows(), 32);
        EXPECT_EQ(gridell::GetNcols(), 12);
        stop();
    }
    platform::MessageBoxRecorder boxes;
    ASSERT_TRUE(start((settingsRoot() / "absent.csv").string()));
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_NE(boxes.shown().front().text.find("absent.csv does not exist"), std::string::npos)
        << boxes.shown().front().text;
    EXPECT_EQ(shell().casebookDocument->dataFileName, "<Untitled>");
}

TEST_F(ShellTest, AMissingDataFileIsReportedAndTheSheetStaysEmpty)
{
    platform::MessageBoxRecorder boxes;
    ASSERT_TRUE(start((settingsRoot() / "absent.kd3").string()));
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(shell().casebookDocument->dataFileName, "<Untitled>");
    EXPECT_FALSE(shell().casebookDocument->IsModified());
}

TEST_F(ShellTest, AnalysisMenusFollowTheInstalledModulesInEveryWindow)
{
    useModules({"quental", "dumarel", "briskel", "yarnel"});
    ASSERT_TRUE(start());
    EXPECT_EQ(shell().installedModules, kQualityModule | kDesignModule | kRegressionModule | kCustomerModule);

    struct Case {
        int command;
        bool enabled;
    };
    const Case cases[] = {
        {32875, true},
        {32896, true},
        {32897, false},
        {32900, false},
        {32901, true},
        {32902, true},
        {32903, false},
        {32904, false},
        {32905, false},
        {32909, false},
        {32963, true},
        {32969, true},
        // Casebook commands, carried out by the Casebook wherever they are chosen; one that no
        // window carries out is greyed.
        {32825, true},
        {32828, true},
        // The data-file items, carried out by the data sheet wherever they are chosen.
        {32770, true},
        {32771, true},
        {32772, true},
        {32831, true},
        {33005, true},
        // Page set-up and the graphics settings, carried out by the Casebook wherever they are
        // chosen; the Pinboard's file commands by the Pinboard.
        {57605, true},
        {32869, true},
        {32982, true},
        {32996, true},
        {32999, true},
    };
    CMainFrame& main = *shell().mainFrame;
    const std::vector<platform::MdiChildFrame*> kinds = {shell().casebookFrame, shell().dataSheetFrame,
                                                         shell().commentatorFrame, shell().pinboardFrame};
    for (platform::MdiChildFrame* frame : kinds) {
        activate(frame);
        ASSERT_EQ(main.activeChild(), frame);
        for (const Case& c : cases)
            EXPECT_EQ(main.commandState(c.command).enabled(), c.enabled)
                << c.command << " in " << frame->windowTitle().toStdString();
    }

    // Analysing a design needs an experiment file, augmenting it a design in that file.
    gridell::SetDataFileType(1);
    gridell::GetExperiment()->designWordK = -1;
    EXPECT_TRUE(main.commandState(32904).enabled());
    EXPECT_FALSE(main.commandState(32903).enabled());
    gridell::GetExperiment()->designWordK = 0;
    EXPECT_TRUE(main.commandState(32903).enabled());
    gridell::SetDataFileType(0);

    // The customer module's procedures join the seventh menu.
    const QAction* customer = main.findAction(records::kFirstCustomCommand);
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->text(), "Test Procedure");
}

TEST_F(ShellTest, WithNoModuleFilesTheirCommandsAreGreyed)
{
    useModules({});
    ASSERT_TRUE(start());
    EXPECT_EQ(shell().installedModules, 0);
    for (const int command : {32875, 32897, 32901, 32905, 32963})
        EXPECT_FALSE(shell().mainFrame->commandState(command).enabled()) << command;
    EXPECT_EQ(shell().mainFrame->findAction(records::kFirstCustomCommand), nullptr);
}

TEST_F(ShellTest, AnEmptyProfileGivesTheDefaultSettings)
{
    ASSERT_TRUE(start());
    const ShellState& state = shell();
    for (const records::LogicalFont* font : {&state.dataSheetFont, &state.commentatorFont}) {
        EXPECT_EQ(font->height, -11);
        EXPECT_EQ(font->weight, 0);
        EXPECT_EQ(font->pitchAndFamily, 1);
        EXPECT_STREQ(font->faceName.data(), "Courier New");
    }
    EXPECT_EQ(state.textColour, 255);
    EXPECT_EQ(framework().appendFlag, 1);
    const COrvanDoc& casebook = *state.casebookDocument;
    EXPECT_EQ(casebook.topMargin, 0.5);
    EXPECT_EQ(casebook.leftMargin, 0.1);
    EXPECT_EQ(casebook.horizontalSize, 100);
    EXPECT_EQ(casebook.verticalSize, 50);
    EXPECT_EQ(casebook.legendDecimals, 2);
    EXPECT_EQ(casebook.spinSpeed, 3020);
    EXPECT_EQ(std::string(casebook.morningSuffix.data()), "AM");
}

TEST_F(ShellTest, StoredSettingsAreReadAsTheyStand)
{
    auto& profile = platform::profile();
    profile.writeString("Main Window", "Width", "50");
    profile.writeString("Main Window", "Height", "tall");
    profile.writeInt("Font", "Height", 14);
    profile.writeInt("CommentatorFont", "Height", 12);
    profile.writeString("CommentatorFont", "Color", "65280");
    profile.writeString("Page Setup", "TopMargin", "0.75");
    profile.writeString("Page Setup", "LeftMargin", "wide");
    ASSERT_TRUE(start());
    const ShellState& state = shell();
    // At least 100 pixels each way, as far as the window's bars let it be that small.
    EXPECT_EQ(state.mainFrame->size(), state.mainFrame->minimumSizeHint().expandedTo(QSize(100, 100)));
    EXPECT_STREQ(state.dataSheetFont.faceName.data(), "Terminal");
    EXPECT_EQ(state.dataSheetFont.height, 14);
    EXPECT_STREQ(state.commentatorFont.faceName.data(), "System");
    EXPECT_EQ(state.textColour, 65280);
    EXPECT_EQ(state.casebookDocument->topMargin, 0.75);
    EXPECT_EQ(state.casebookDocument->leftMargin, 0.0);
}

TEST_F(ShellTest, WindowSizeAndRecentFilesLastToTheNextStart)
{
    COrvanApp* app = start();
    ASSERT_TRUE(app);
    shell().mainFrame->resize(640, 400);
    settle();
    shell().mainFrame->showMinimized();
    settle();
    for (const char* path : {"/a/one.vxp", "/a/two.vxp", "/a/three.vxp", "/A/ONE.VXP", "/a/four.vxp", "/a/five.vxp"})
        app->AddToRecentFileList(path);
    stop();

    ASSERT_TRUE(start());
    EXPECT_EQ(shell().mainFrame->size(), QSize(640, 400));
    const std::array<std::string, 4> expected = {"/a/five.vxp", "/a/four.vxp", "/A/ONE.VXP", "/a/three.vxp"};
    EXPECT_EQ(shell().recentFiles, expected);
}

// The program started as a process of its own, with the settings folder given, in the folder
// given, on the screen-less platform (with its options, when given) and under a cap on its
// address space in MB (0: none); its exit code and what it wrote to standard error, or nullopt
// when it did not end.
struct Ended {
    int exitCode;
    std::string errors;
};
std::optional<Ended> runProgram(const QStringList& arguments, const std::filesystem::path& settings,
                                const std::filesystem::path& folder, const std::string& resources = {},
                                const std::string& platformOptions = {}, std::size_t addressSpaceMegabytes = 0)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(settings.string()));
    environment.insert("QT_QPA_PLATFORM", QString::fromStdString("offscreen" + platformOptions));
    if (!resources.empty())
        environment.insert("ORVAN_RESOURCE_DIR", QString::fromStdString(resources));
    if (addressSpaceMegabytes > 0)
        environment.insert("FONTCONFIG_FILE",
                           QString::fromStdString(fontConfigWritingInto(folder / "capped-fonts")));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(QString::fromStdString(folder.string()));
    if (addressSpaceMegabytes > 0)
        program.setChildProcessModifier([addressSpaceMegabytes] {
            const rlimit cap{addressSpaceMegabytes << 20, addressSpaceMegabytes << 20};
            ::setrlimit(RLIMIT_AS, &cap);
        });
    program.start(ORVAN_PROGRAM, arguments);
    if (!program.waitForStarted(10000) || !waitFor([&] { return program.state() == QProcess::NotRunning; }, 30000) ||
        program.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return Ended{program.exitCode(), program.readAllStandardError().toStdString()};
}

TEST_F(ShellTest, ASecondStartHandsItsFileToTheFirstAndEnds)
{
    ASSERT_TRUE(start({}, true));
    const auto ended = runProgram({QString::fromStdString(sample().string())}, settingsRoot(), settingsRoot());
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->exitCode, 0);
    EXPECT_TRUE(waitFor([] { return sheetPath() == sample().string(); }, 10000));
    EXPECT_EQ(shell().casebookDocument->dataFileName, "mtcars.kd3");

    // A name relative to the second start's folder names the file there, not in the first's.
    TempDir other;
    std::filesystem::copy_file(sample(), other.path() / "cars.kd3");
    const auto relative = runProgram({"cars.kd3"}, settingsRoot(), other.path());
    ASSERT_TRUE(relative);
    EXPECT_EQ(relative->exitCode, 0);
    EXPECT_TRUE(waitFor([&] { return sheetPath() == (other.path() / "cars.kd3").string(); }, 10000));
}

TEST_F(ShellTest, AHandedOverDataFileShowsItsValuesInASheetOnShow)
{
    ASSERT_TRUE(start("\"" + sample().string() + "\""));
    ShellState& state = shell();
    tobrin::GridControl& grid = state.dataSheetView->grid();
    state.dataSheetFrame->showWindow(platform::ShowState::ShowNormal);
    settle();
    ASSERT_EQ(grid.cellText(1, 1), "Mazda RX4");

    const std::string iris = (sample().parent_path() / "iris.kd3").string();
    state.application->OpenCommandLineFile("\"" + iris + "\"", false);
    settle();
    EXPECT_EQ(gridell::GetNrows(), 150);
    EXPECT_EQ(grid.cellText(1, 1), "5.1");
    EXPECT_EQ(grid.cellText(5, 150), "virginica");

    // A minimised sheet takes the file's values when it is shown, as at start-up.
    state.dataSheetFrame->showWindow(platform::ShowState::ShowMinimized);
    state.application->OpenCommandLineFile("\"" + sample().string() + "\"", false);
    settle();
    state.dataSheetFrame->showWindow(platform::ShowState::Restore);
    settle();
    EXPECT_EQ(gridell::GetNrows(), 32);
    EXPECT_EQ(grid.cellText(1, 1), "Mazda RX4");
}

TEST_F(ShellTest, TheHandOverSocketReplacesAStaleOneAndDropsAnOverlongLine)
{
    TempDir settings;
    const std::filesystem::path before = platform::settingsDirectory();
    platform::setSettingsDirectory(settings.path().string());
    const std::string path = SingleInstance::socketPath();
    EXPECT_FALSE(SingleInstance::handOver("nobody listens"));
    // What a program that did not end cleanly leaves behind.
    std::ofstream(path) << "stale";

    std::vector<std::string> lines;
    {
        SingleInstance instance;
        ASSERT_TRUE(instance.listen([&](const std::string& line) { lines.push_back(line); }));
        EXPECT_TRUE(std::filesystem::status(path).type() == std::filesystem::file_type::socket);
        EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::others_all,
                  std::filesystem::perms::none);
        EXPECT_TRUE(SingleInstance::handOver(std::string(70 * 1024, 'x')));
        EXPECT_TRUE(SingleInstance::handOver("-c \"my file.kd3\""));
        EXPECT_TRUE(waitFor([&] { return !lines.empty(); }, 5000));
        QApplication::processEvents();
    }
    EXPECT_EQ(lines, std::vector<std::string>{"-c \"my file.kd3\""});
    EXPECT_FALSE(std::filesystem::exists(path));
    platform::setSettingsDirectory(before.string());
}

TEST_F(ShellTest, AStartThatFailsEndsWithAnErrorStatus)
{
    // No resources at all: nothing to show a box with, so standard error says why.
    TempDir settings;
    TempDir noResources;
    const auto bare = runProgram({}, settings.path(), settings.path(), noResources.path().string());
    ASSERT_TRUE(bare);
    EXPECT_NE(bare->exitCode, 0);
    EXPECT_NE(bare->errors.find("resources cannot be loaded"), std::string::npos) << bare->errors;

    // Resources without the toolbar's picture: the main window cannot be made.
    TempDir partial;
    const std::filesystem::path source = std::getenv("ORVAN_RESOURCE_DIR");
    std::filesystem::copy(source, partial.path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(partial.path() / "WEXLAR" / "toolbar.bmp");
    const auto noToolbar = runProgram({}, settings.path(), settings.path(), partial.path().string());
    ASSERT_TRUE(noToolbar);
    EXPECT_NE(noToolbar->exitCode, 0);
}

} // namespace
// A window paints into an image of its size. A main window of 16000 by 16000 pixels (on a screen
// that large) needs 1 GB for it, which a cap of 768 MB never leaves: the window can never be
// painted, and the program ends with its memory message and status rather than running on with
// a window that stays black.
TEST_F(ShellTest, AWindowWithNoRoomToPaintEndsTheProgramForLackOfMemory)
{
    if (!kAddressSpaceCapsApply)
        GTEST_SKIP() << "the sanitizer build needs more address space than any cap";
    TempDir settings;
    std::filesystem::create_directories(settings.path() / "Ornilux");
    std::ofstream(settings.path() / "Ornilux" / "Orvan.ini") << "[Main Window]\nWidth=16000\nHeight=16000\n";
    const std::filesystem::path screen = settings.path() / "screen.json";
    std::ofstream(screen) << R"({"screens": [{"name": "large", "x": 0, "y": 0, "width": 16384, "height": 16384}]})";
    const auto ended = runProgram({QString::fromStdString(sample().string())}, settings.path(), settings.path(), {},
                                  ":configfile=" + screen.string(), 768);
    ASSERT_TRUE(ended) << "the program went on with a window it could not paint";
    EXPECT_EQ(ended->exitCode, 1);
    EXPECT_NE(ended->errors.find("orvan: there is not enough memory to complete the operation."), std::string::npos)
        << ended->errors;
}

} // namespace orvan::test

