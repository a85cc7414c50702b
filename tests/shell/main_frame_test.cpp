// The main window: its toolbar and prompts, its size in the profile, dropped files, the
// start-up picture, About, and closing through the Casebook.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

#include "platform/dialog.h"
#include "platform/memory_watch.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "shell/casebook_document.h"
#include "shell/casebook_view.h"
#include "shell/data_sheet_window.h"
#include "shell/main_frame.h"
#include "shell/pinboard_window.h"
#include "shell/shell_state.h"
#include "shell/splash_window.h"
#include "tests/shell/shell_fixture.h"

namespace orvan::test {
namespace {

// These tests start the application, with the sample file where a data sheet or a changed Casebook
// is needed, and then work the main frame through its methods, routed commands or Qt events.
// Scripted drivers answer the program's dialogs, and a recorder answers message boxes and keeps
// their ids. Results are read back from the frame, the Casebook document and the profile. Window
// changes take effect through the event loop, so settle() stands between showing or resizing a
// window and checking the outcome.
TEST_F(ShellTest, TheToolbarCarriesItsCommandsAndTheirPrompts)
{
    ASSERT_TRUE(start());
    CMainFrame& main = *shell().mainFrame;
    ASSERT_NE(main.toolBar(), nullptr);
    EXPECT_EQ(main.toolBar()->actions().size(), 27);
    ASSERT_NE(main.findAction(32962), nullptr);
    EXPECT_TRUE(main.commandState(32825).enabled());

    struct Case {
        int index;
        const char* prompt;
    };
    // Index 14 is the last button here with a prompt of its own. Both -1 and 15 fall back to
    // "Ready".
    const Case cases[] = {
        {0, "Change the variables or the input of the analysis"},
        {13, "Spin the graph vertically"},
        {14, "Choose a pane or a tool of the analysis window"},
        {-1, "Ready"},
        {15, "Ready"},
    };
    for (const Case& c : cases) {
        main.ShowToolbarPrompt(c.index);
        EXPECT_EQ(main.messageText(), c.prompt) << c.index;
    }
}

TEST_F(ShellTest, TheMenuBarIsTheActiveWindowsUnlessHeld)
{
    ASSERT_TRUE(start(sample().string()));
    CMainFrame& main = *shell().mainFrame;
    // The expected menu is worked out anew at each call: the active child's, or the main frame's
    // own if there is no child or its menu id is 0.
    const auto activeMenu = [&main] {
        const platform::MdiChildFrame* child = main.activeChild();
        return child && child->menuId() ? child->menuId() : static_cast<int>(resource_ids::wexlar::kMainFrameMenu);
    };
    ASSERT_NE(main.activeChild(), nullptr);
    EXPECT_EQ(main.shownMenuId(), activeMenu()) << "after start-up";

    shell().dataSheetFrame->showWindow(platform::ShowState::Restore);
    settle();
    ASSERT_EQ(main.activeChild(), static_cast<platform::MdiChildFrame*>(shell().dataSheetFrame));
    const int sheetMenu = main.shownMenuId();
    EXPECT_EQ(sheetMenu, activeMenu());

    // While held, the bar must keep the data sheet's menu although the pinboard becomes active.
    // Releasing it brings the active window's menu at once, with no settle() between.
    main.holdMenuBar(true);
    shell().pinboardFrame->showWindow(platform::ShowState::Restore);
    settle();
    ASSERT_EQ(main.activeChild(), static_cast<platform::MdiChildFrame*>(shell().pinboardFrame));
    EXPECT_EQ(main.shownMenuId(), sheetMenu) << "held";
    main.holdMenuBar(false);
    EXPECT_EQ(main.shownMenuId(), activeMenu()) << "released";
    // Without this the "held" check could pass merely because both windows shared one menu.
    EXPECT_NE(main.shownMenuId(), sheetMenu);
}

// The Window menu lists the windows by their titles as they read, "&" included ("Gage R&R", a
// gage study of columns "A&B").
TEST_F(ShellTest, TheWindowMenuNamesEachWindowByItsWholeTitle)
{
    ASSERT_TRUE(start(sample().string()));
    CMainFrame& main = *shell().mainFrame;
    // Qt reads a single "&" in a menu text as a mnemonic mark, so a title with one is lost in part
    // unless it is escaped when listed.
    shell().dataSheetDocument->setTitle("R&D data");
    settle();
    main.updateCommandUi();
    std::vector<std::string> listed;
    // Window entries are picked out by command ids from 0xFF00 up. iconText() drops the mnemonic
    // mark and section(' ', 1) the leading number, so an entry reading "1 R&D data" yields "R&D
    // data".
    for (QAction* top : main.menuBar()->actions())
        if (top->menu())
            for (QAction* action : top->menu()->actions())
                if (action->data().toInt() >= 0xFF00)
                    listed.push_back(action->iconText().section(' ', 1).toStdString());
    EXPECT_TRUE(std::find(listed.begin(), listed.end(), "R&D data") != listed.end()) << ::testing::PrintToString(listed);
}

TEST_F(ShellTest, DroppedFilesOpenOneCasebookOnly)
{
    ASSERT_TRUE(start(sample().string()));
    // A QPointer becomes null when its widget is destroyed, so the check at the end shows that the
    // same view lived through both drops.
    const QPointer<QWidget> view = shell().casebookView;
    platform::MessageBoxRecorder boxes;
    // Two Casebooks dropped together are passed over without a message. The single data file
    // dropped next is refused with 1013.
    shell().mainFrame->OnDropFiles({"/a/one.vxp", "/a/two.vxp"});
    settle();
    EXPECT_TRUE(boxes.shown().empty());
    // A data file is not a Casebook: refused before the Casebook is touched.
    shell().mainFrame->OnDropFiles({sample().string()});
    settle();
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1013});
    EXPECT_FALSE(view.isNull());
    EXPECT_EQ(shell().casebookDocument->dataFileName, "mtcars.kd3");
}

TEST_F(ShellTest, MemoryRunningLowIsWarnedOnceAShortage)
{
    ASSERT_TRUE(start());
    CMainFrame& main = *shell().mainFrame;
    const std::uint64_t total = 1ull << 32;
    // One byte under the threshold, so the test also pins down where low begins.
    const std::uint64_t low = platform::lowMemoryThreshold(total) - 1;
    // Look 0 has room, look 1 is low and warns, look 2 is still low and stays silent, look 3 has
    // room and ends the shortage, and look 4 warns again: {1, 4}.
    std::vector<std::uint64_t> rooms = {total / 2, low, low, total / 2, low};
    std::size_t next = 0;
    // Each look takes the next reading. The interval of an hour keeps the timer from taking one
    // between the calls made here.
    main.watchMemory([&] { return platform::MemoryRoom{rooms[next++], total}; }, 3600 * 1000);
    platform::MessageBoxRecorder boxes;
    std::vector<std::size_t> warnedAt;
    while (next < rooms.size()) {
        const std::size_t look = next;
        main.checkMemory();
        if (!boxes.shown().empty())
            warnedAt.push_back(look);
        boxes.clear();
    }
    EXPECT_EQ(warnedAt, (std::vector<std::size_t>{1, 4}));
    // This warns although look 4 has already reported the same shortage, so it does not follow the
    // once-only rule of checkMemory().
    main.OnCompacting();
    ASSERT_EQ(boxes.shownIds(), std::vector<int>{1062});
    EXPECT_NE(boxes.shown().front().text.find("System memory is low"), std::string::npos);
}

TEST_F(ShellTest, ClosingTheMainWindowAsksAboutTheChangedCasebook)
{
    ASSERT_TRUE(start(sample().string()));
    CMainFrame& main = *shell().mainFrame;
    platform::MessageBoxRecorder boxes;
    // Nothing is edited here: opening the data file is enough to make the Casebook count as
    // changed. Cancel must stop the close and leave the window visible.
    boxes.queueAnswer(platform::kIdCancel);
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{900});

    // Cleared so that the second list holds just the new question. It is asked again, since the
    // cancelled close settled nothing.
    boxes.clear();
    boxes.queueAnswer(platform::kIdNo);
    EXPECT_TRUE(main.close());
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{900});
}

TEST_F(ShellTest, AMinimisedMainWindowKeepsTheStoredSize)
{
    ASSERT_TRUE(start());
    CMainFrame& main = *shell().mainFrame;
    main.resize(600, 420);
    // The new size has to reach the profile before the window is minimised; otherwise the test
    // could not tell a kept size from one never stored.
    settle();
    main.showMinimized();
    settle();
    EXPECT_EQ(platform::profile().getInt("Main Window", "Width", 0), 600);
    EXPECT_EQ(platform::profile().getInt("Main Window", "Height", 0), 420);
}

TEST_F(ShellTest, TheStartUpPictureGoesAtTheFirstKey)
{
    ASSERT_TRUE(start());
    CMainFrame& main = *shell().mainFrame;
    // Switched off, ShowSplashScreen() creates no picture at all, which leaves current() null.
    CSplashWnd::EnableSplashScreen(false);
    CSplashWnd::ShowSplashScreen(&main);
    EXPECT_EQ(CSplashWnd::current(), nullptr);

    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(&main);
    const CSplashWnd* splash = CSplashWnd::current();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->size(), QSize(362, 202));
    const QPoint offset = splash->geometry().center() - main.frameGeometry().center();
    // Centres of whole-pixel rectangles are rounded, so an exact match is not asked for.
    EXPECT_LE(offset.manhattanLength(), 2) << "centred over the main window";
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    // The key goes to the main window and not to the picture, so the picture has to notice keys
    // meant for other windows. sendEvent() delivers at once, and no settle() is needed.
    QApplication::sendEvent(&main, &press);
    EXPECT_EQ(CSplashWnd::current(), nullptr);
}

TEST_F(ShellTest, AboutShowsItsBox)
{
    ASSERT_TRUE(start());
    // It stays 0 if no dialog comes up, so the final check also fails when the command shows
    // nothing.
    int shown = 0;
    platform::DialogDriver driver;
    driver.drive = [&](platform::DialogSession& session) {
        shown = session.templateId();
        session.press(platform::kIdOk);
    };
    platform::ScopedDialogDriver scoped(driver);
    ASSERT_TRUE(command(57664));
    EXPECT_EQ(shown, 100);
}

// File > Print Setup (the printer's page) and File > Page Setup (the print-outs' header, date
// and graphs) are two dialogs, and their titles tell them apart.
TEST_F(ShellTest, PrintSetupAndPageSetupAreNamedApart)
{
    ASSERT_TRUE(start());
    std::string pageSetup;
    platform::DialogDriver driver;
    driver.drive = [&](platform::DialogSession& session) {
        pageSetup = session.dialog().dialogTemplate().caption;
        session.press(platform::kIdCancel);
    };
    {
        // The block ends the driver before Print Setup is opened, which is a plain Qt dialog and
        // is handled by the timer below.
        platform::ScopedDialogDriver scoped(driver);
        ASSERT_TRUE(command(57605));
    }
    QString printSetup;
    // The timer is set before the command because the modal dialog blocks inside it; the dialog's
    // own event loop then fires the timer, which reads the title and closes it. With no such
    // dialog the title stays empty and the check fails.
    QTimer::singleShot(0, [&printSetup] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            printSetup = dialog->windowTitle();
            dialog->reject();
        }
    });
    ASSERT_TRUE(command(57606));
    EXPECT_EQ(pageSetup, "Page Setup");
    EXPECT_EQ(printSetup.toStdString(), "Print Setup");
}

// Graphics Options splits the spin speed into its two numbers; the profile chooser applies,
// keeps as default, refuses to save without a graph and names a profile.
TEST_F(ShellTest, GraphicsOptionsAndProfilesOfTheCasebook)
{
    ASSERT_TRUE(start());
    COrvanDoc& casebook = *shell().casebookDocument;
    std::pair<std::string, std::string> spin;
    platform::DialogDriver options;
    options.drive = [&](platform::DialogSession& session) {
        spin = {session.text(143), session.text(142)};
        session.setText(143, "4");
        session.setText(142, "5");
        session.press(platform::kIdOk);
    };
    {
        platform::ScopedDialogDriver scoped(options);
        ASSERT_TRUE(command(32982));
    }
    EXPECT_EQ(spin, (std::pair<std::string, std::string>{"3", "20"}));
    // The first number counts thousands and the second is added: 4 * 1000 + 5 = 4005. OK writes
    // the same value to the profile.
    EXPECT_EQ(casebook.spinSpeed, 4005);
    EXPECT_EQ(platform::profile().getInt("Page Setup", "SpinSpeed", 0), 4005);

    struct Case {
        int profile;
        int action; // the radio button
        std::string name;
        std::vector<int> messages;
        int defaultProfile;
    };
    // The cases share one Casebook and depend on their order. The first makes profile 5 the
    // default, the second sets it back to 0, and the others must leave that 0 alone.
    const Case cases[] = {
        {5, 177, "", {1112}, 5},   {0, 177, "", {1108}, 0},
        {3, 178, "", {1146}, 0}, // no graph in the Casebook: nothing saved
        {3, 181, "  Lab ", {}, 0}, {4, 181, "   ", {}, 0},
    };
    for (const Case& c : cases) {
        platform::DialogDriver profiles;
        profiles.drive = [&](platform::DialogSession& session) {
            session.selectItem(347, c.profile);
            session.chooseRadio(c.action);
            // The name field is filled only for the naming action, after its radio button has been
            // chosen.
            if (c.action == 181)
                session.setText(141, c.name);
            session.press(platform::kIdOk);
        };
        platform::MessageBoxRecorder boxes;
        {
            platform::ScopedDialogDriver scoped(profiles);
            ASSERT_TRUE(command(32869));
        }
        EXPECT_EQ(boxes.shownIds(), c.messages) << c.profile << " " << c.action;
        EXPECT_EQ(casebook.defaultProfile, c.defaultProfile) << c.profile << " " << c.action;
    }
    // The fallback of -1 tells a stored 0 from an entry that was never written.
    EXPECT_EQ(platform::profile().getInt("Page Setup", "Defaultprofile", -1), 0);
    // Profile 3 is kept under the letter C and profile 4 under D. "  Lab " is stored without its
    // outer blanks, and a name of blanks alone comes back empty.
    EXPECT_EQ(platform::profile().getString("GraphicsC", "Username", ""), "Lab");
    EXPECT_EQ(platform::profile().getString("GraphicsD", "Username", ""), "");
}

}  // namespace
}  // namespace orvan::test
