// The Casebook: one at a time, replaced without new standing windows, its paths checked, its
// window placed and never closed by itself, and its links to panes found.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QPointer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "platform/message_box.h"
#include "platform/resource_module.h"
#include "shell/application_services.h"
#include "datasheet/data_access.h"
#include "shell/casebook_commands.h"
#include "shell/casebook_document.h"
#include "shell/casebook_frames.h"
#include "shell/casebook_view.h"
#include "shell/commentator_window.h"
#include "shell/data_sheet_window.h"
#include "shell/main_frame.h"
#include "shell/pinboard_window.h"
#include "shell/shell_state.h"
#include "tests/shell/shell_fixture.h"

namespace orvan::test {
namespace {

constexpr int kNewCasebookFromTemplate = 32827;
constexpr int kSend = 57612;
constexpr int kNewDataFile = 32769;

// Keeps the event loop running for up to ten seconds, so that work finished through Qt events can
// complete. The condition is called repeatedly, and once more at the end for the result, so it
// must bear being asked again.
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// A stand-in for the desktop's mail program, alone on the search path: it writes the arguments
// it was given into a file, marks that it is done and ends with the exit code given.
class MailProgram {
public:
    explicit MailProgram(int exitCode)
    {
        // Copied into a string, because the pointer from getenv need not stay valid once setenv
        // has changed the variable.
        previousPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        const auto program = folder_.path() / "xdg-email";
        // The marker is written after the record, so its presence means that the record is
        // complete. The script uses nothing but shell built-ins, since the search path it inherits
        // contains only this folder. The stream is a temporary and closes the file at the end of
        // the statement.
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << record().string() << "'\n: > '"
                               << done().string() << "'\nexit " << exitCode << "\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        setenv("PATH", folder_.path().c_str(), 1);
    }
    // Runs before folder_ is destroyed, so the search path stops naming the folder before the
    // folder goes.
    ~MailProgram() { setenv("PATH", previousPath_.c_str(), 1); }
    std::filesystem::path record() const { return folder_.path() / "handed"; }
    std::filesystem::path done() const { return folder_.path() / "done"; }
    // Waits for the program's next run to end and gives what it was handed.
    std::string handed() const
    {
        waitFor([&] { return std::filesystem::exists(done()); });
        std::string text = readFile(record());
        // Without this the next call would find the old marker and return before the next run had
        // written its record.
        std::filesystem::remove(done());
        return text;
    }

private:
    TempDir folder_;
    std::string previousPath_;
};

TEST_F(ShellTest, ASecondCasebookReplacesTheFirstAndKeepsTheStandingWindows)
{
    ASSERT_TRUE(start());
    ShellState& state = shell();
    // A QPointer turns null when its widget is destroyed. That tells a replaced window from one
    // that was kept, which a plain pointer could not do.
    const QPointer<QWidget> firstView = state.casebookView;
    const QPointer<QWidget> sheet = state.dataSheetView;
    const QPointer<QWidget> commentator = state.commentatorView;
    const QPointer<QWidget> pinboard = state.pinboardFrame;
    state.casebookDocument->casebookText = "notes";

    // Sent from the Commentator window, which passes it to the Casebook window.
    activate(state.commentatorFrame);
    ASSERT_TRUE(command(kNewCasebookFromTemplate));

    EXPECT_TRUE(firstView.isNull());
    ASSERT_NE(state.casebookView, nullptr);
    // The text was set on the first document, so finding it here would mean that the old document
    // had been reused.
    EXPECT_NE(state.casebookDocument->casebookText, "notes");
    EXPECT_EQ(state.casebookDocument->title(), "UNTITLED Casebook");
    EXPECT_TRUE(state.casebookFrame->isMinimized());
    EXPECT_EQ(sheet.data(), state.dataSheetView);
    EXPECT_EQ(commentator.data(), state.commentatorView);
    EXPECT_EQ(pinboard.data(), state.pinboardFrame);
    // The Casebook, data sheet, Commentator and Pinboard windows: a Casebook added beside the old
    // one would make five.
    EXPECT_EQ(state.mainFrame->childFrames().size(), 4u);
    EXPECT_EQ(state.casebookTemplate->documents().size(), 1u);
}

TEST_F(ShellTest, AChangedCasebookIsKeptWhenTheUserCancels)
{
    ASSERT_TRUE(start());
    ShellState& state = shell();
    const QPointer<QWidget> view = state.casebookView;
    state.casebookDocument->SetModifiedFlag(true);
    platform::MessageBoxRecorder boxes;
    // The answer is queued before the command is sent, because the question comes up while the
    // command is being handled.
    boxes.queueAnswer(platform::kIdCancel);
    state.casebookView->onCmdMsg(kNewCasebookFromTemplate, nullptr);
    settle();
    // Comparing the whole list also checks that the question was asked exactly once and that no
    // other box appeared.
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{900});
    EXPECT_FALSE(view.isNull());
    EXPECT_TRUE(state.casebookDocument->IsModified());
}

TEST_F(ShellTest, OneCasebookAtATimeAndItClosesOnlyWhenAllowed)
{
    ASSERT_TRUE(start());
    ShellState& state = shell();
    // A second document made directly while the first is open, so the refusal comes from the
    // document itself.
    COrvanDoc another;
    EXPECT_FALSE(another.onNewDocument());

    const QPointer<QWidget> view = state.casebookView;
    // A request to close, which the windows may decline. Events are processed before the checks,
    // so a deletion put off until later would show as well.
    state.casebookFrame->close();
    state.dataSheetFrame->close();
    settle();
    EXPECT_FALSE(view.isNull());
    EXPECT_NE(state.casebookDocument, nullptr);
    EXPECT_NE(state.dataSheetView, nullptr);
}

TEST_F(ShellTest, CasebookPathsAreChecked)
{
    ASSERT_TRUE(start());
    struct Case {
        const char* path;
        int accepted;
        int message;
    };
    // The extension is matched without regard to case, as .TMP shows. The name untitled is refused
    // with a message of its own, 1014, although its extension is a valid one. A message of 0
    // stands for no box.
    const Case cases[] = {
        {"/work/session.vxp", 1, 0},   {"/work/backup.TMP", 1, 0},   {"/work/notes.txt", 0, 1013},
        {"/work/untitled.VXP", 0, 1014}, {"/work/noextension", 0, 1013},
    };
    for (const Case& c : cases) {
        // A fresh recorder for each path, so that a box from an earlier case is not counted again.
        platform::MessageBoxRecorder boxes;
        EXPECT_EQ(shell().casebookDocument->CheckCasebookPath(c.path), c.accepted) << c.path;
        EXPECT_EQ(boxes.shownIds(), c.message ? std::vector<int>{c.message} : std::vector<int>{}) << c.path;
    }
}

TEST_F(ShellTest, TheCasebookWindowIsPlacedAndAlwaysActivatesMinimised)
{
    EXPECT_EQ(standingWindowPlacement(1000, 645), QRect(100, 90, 800, 420));
    ASSERT_TRUE(start());
    COrvanFrame& frame = *shell().casebookFrame;
    // Asks for the normal state on purpose: activation still leaves the window minimised, while
    // normalRect already holds the place it will take when restored.
    frame.activateFrame(platform::ShowState::ShowNormal);
    settle();
    EXPECT_TRUE(frame.isMinimized());
    EXPECT_EQ(frame.normalRect(), standingWindowPlacement());
    frame.showWindow(platform::ShowState::Restore);
    settle();
    EXPECT_EQ(frame.geometry(), standingWindowPlacement());
}

TEST_F(ShellTest, ALinkNameFindsThePaneThatShowsItsItem)
{
    ASSERT_TRUE(start());
    COrvanDoc& casebook = *shell().casebookDocument;
    AnalysisRecord* record = openAnalysisRecord(casebook);
    ASSERT_NE(record, nullptr);
    // Item 1 is put in a text pane and item 9 in a graph pane, each in one place only, so every
    // lookup below has at most one possible answer in this record.
    record->creationTime = 12345;
    record->textPaneItem[0] = 1;
    record->graphPaneItem[2] = 9;
    // The letter chooses the kind of pane, H for graphs and T for text. Item 9 is therefore found
    // with H in row 2 and not with T, even though the creation time matches.
    const auto found = casebook.FindLinkedPane('H', 12345, 9);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->slot, record->slot);
    EXPECT_TRUE(found->graph);
    EXPECT_EQ(found->row, 2);
    EXPECT_FALSE(casebook.FindLinkedPane('T', 12345, 9).has_value());
    EXPECT_TRUE(casebook.FindLinkedPane('T', 12345, 1).has_value());
    EXPECT_FALSE(casebook.FindLinkedPane('X', 12345, 9).has_value());
    EXPECT_FALSE(casebook.FindLinkedPane('H', 54321, 9).has_value());

    // The link names of other programs.
    EXPECT_TRUE(casebook.OnGetLinkedItem("H-12345-9").has_value());
    // The refusals cover a wrong kind, a missing item, an unknown letter and an item number too
    // large for a 32-bit integer.
    EXPECT_FALSE(casebook.OnGetLinkedItem("T-12345-9").has_value());
    EXPECT_FALSE(casebook.OnGetLinkedItem("H-12345").has_value());
    EXPECT_FALSE(casebook.OnGetLinkedItem("X-12345-9").has_value());
    EXPECT_FALSE(casebook.OnGetLinkedItem("H-12345-99999999999").has_value());
    // The record was opened by the test itself, so the test closes it too.
    closeAnalysisRecord(record->slot);
}

TEST_F(ShellTest, EveryStandingWindowShowsTheIconOfItsTemplate)
{
    ASSERT_TRUE(start());
    ShellState& state = shell();
    const platform::ResourceModule& resources = state.mainFrame->resources();
    struct Case {
        platform::MdiChildFrame* frame;
        int templateId;
    };
    const Case cases[] = {{state.casebookFrame, 3}, {state.dataSheetFrame, 4}, {state.commentatorFrame, 6},
                          {state.pinboardFrame, 14}};
    for (const Case& c : cases) {
        const platform::PictureResource* icon = resources.findPicture(c.templateId);
        ASSERT_NE(icon, nullptr) << c.templateId;
        EXPECT_EQ(icon->kind, "ICON");
        const QImage shown = c.frame->windowIcon().pixmap(32, 32).toImage();
        ASSERT_FALSE(shown.isNull()) << c.templateId;
        // Both images are brought to the same format because QImage compares format and size as
        // well as pixels. RGB32 leaves transparency out of the comparison.
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
                  QImage(QString::fromStdString(icon->file.string())).convertToFormat(QImage::Format_RGB32))
            << c.templateId;
        // The document strings: the window title (none), then six names of the document.
        const std::string strings = LoadResString(c.templateId);
        // Six line breaks separate seven fields, the first of which is the empty title.
        EXPECT_EQ(std::count(strings.begin(), strings.end(), '\n'), 6) << c.templateId;

        // The title bar shows the icon with the system menu, but no close button: a click where
        // the close button would stand closes nothing.
        EXPECT_TRUE(c.frame->windowFlags().testFlag(Qt::WindowSystemMenuHint)) << c.templateId;
        // The option describes a title bar by hand, with the frame's own flags, so the style can
        // be asked about it without a real mouse click.
        QStyleOptionTitleBar titleBar;
        titleBar.initFrom(c.frame);
        titleBar.rect = QRect(0, 0, c.frame->width(), 24);
        titleBar.titleBarFlags = c.frame->windowFlags();
        titleBar.subControls = QStyle::SC_All;
        QStyle& style = *c.frame->style();
        const QRect close = style.subControlRect(QStyle::CC_TitleBar, &titleBar, QStyle::SC_TitleBarCloseButton, c.frame);
        // The style still has to give a place for the button. With an empty rectangle the hit test
        // that follows would prove nothing.
        ASSERT_FALSE(close.isEmpty()) << c.templateId;
        EXPECT_NE(style.hitTestComplexControl(QStyle::CC_TitleBar, &titleBar, close.center(), c.frame),
                  QStyle::SC_TitleBarCloseButton)
            << c.templateId;
    }
}

TEST_F(ShellTest, AMaximisedStandingWindowPutsNoCloseButtonInTheMenuBar)
{
    ASSERT_TRUE(start());
    ShellState& state = shell();
    CMainFrame& main = *state.mainFrame;
    const std::vector<platform::MdiChildFrame*> frames = {state.casebookFrame, state.dataSheetFrame,
                                                          state.commentatorFrame, state.pinboardFrame};
    for (platform::MdiChildFrame* frame : frames) {
        activate(frame);
        frame->showMaximized();
        settle();
        ASSERT_TRUE(frame->isMaximized());
        // The buttons of the maximised window at the menu bar's end: the right-hand one, where the
        // toolkit puts the close button, is not a close button, and the buttons make room for two.
        QWidget* buttons = main.menuBar()->cornerWidget(Qt::TopRightCorner);
        ASSERT_NE(buttons, nullptr);
        // This is a private class of the toolkit, found by name. If another widget sat in the
        // corner, the measurements below would not apply, so the test stops here.
        ASSERT_STREQ(buttons->metaObject()->className(), "QMdi::ControllerWidget");
        QStyleOptionComplex option;
        option.initFrom(buttons);
        option.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
        // Measured with the application's style and all three buttons, which gives the full width
        // that the narrower size is compared with at the end.
        option.rect = QRect(QPoint(0, 0),
                            QApplication::style()->sizeFromContents(QStyle::CT_MdiControls, &option, QSize(), buttons));
        const QPoint rightEnd(option.rect.right() - 2, option.rect.center().y());
        // Confirms first that the application's style sees a close button at this point. The next
        // check asks the widget's own style about the same point and has to get another answer.
        ASSERT_EQ(QApplication::style()->hitTestComplexControl(QStyle::CC_MdiControls, &option, rightEnd, buttons),
                  QStyle::SC_MdiCloseButton);
        EXPECT_NE(buttons->style()->hitTestComplexControl(QStyle::CC_MdiControls, &option, rightEnd, buttons),
                  QStyle::SC_MdiCloseButton)
            << frame->windowTitle().toStdString();
        EXPECT_LT(buttons->sizeHint().width(), option.rect.width()) << frame->windowTitle().toStdString();
    }
    // Takes the last window out of the maximised state, so the test does not end with one.
    state.casebookFrame->showNormal();
    settle();
}

TEST_F(ShellTest, SendIsOfferedForAFileTheWindowHasAndHandsItToTheMailProgram)
{
    const TempDir folder;
    const auto data = folder.path() / "cars.kd3";
    // A copy in the test's own folder, so the path handed to the mail program is known and the
    // sample itself is not the file opened.
    std::filesystem::copy_file(sample(), data);
    ASSERT_TRUE(start(data.string()));
    ShellState& state = shell();
    CMainFrame& main = *state.mainFrame;
    // Activates the window before asking, because the state of the command depends on which window
    // is active.
    const auto offered = [&](platform::MdiChildFrame* frame) {
        activate(frame);
        return main.commandState(kSend).enabled();
    };
    // A new Casebook has no file; the sheet has its data file; the other windows send nothing.
    EXPECT_FALSE(offered(state.casebookFrame));
    EXPECT_TRUE(offered(state.dataSheetFrame));
    EXPECT_FALSE(offered(state.commentatorFrame));
    EXPECT_FALSE(offered(state.pinboardFrame));
    const auto casebookFile = folder.path() / "session.vxp";
    ASSERT_EQ(saveCasebookTo(casebookFile.string()), 1);
    EXPECT_TRUE(offered(state.casebookFrame));

    {
        // Each MailProgram lives in its own block, so the search path is restored before the next
        // case changes it.
        const MailProgram mail(0);
        platform::MessageBoxRecorder boxes;
        activate(state.casebookFrame);
        ASSERT_TRUE(command(kSend));
        // One argument to a line: the option first and then the path. Reading it also clears the
        // marker, so the second send is waited for separately.
        EXPECT_EQ(mail.handed(), "--attach\n" + casebookFile.string() + "\n");
        activate(state.dataSheetFrame);
        ASSERT_TRUE(command(kSend));
        EXPECT_EQ(mail.handed(), "--attach\n" + data.string() + "\n");
        EXPECT_TRUE(boxes.shown().empty());
    }
    // A mail program that cannot open the message, and none at all, are said to be so.
    {
        const MailProgram failing(3);
        platform::MessageBoxRecorder boxes;
        ASSERT_TRUE(command(kSend));
        // The exit code is known only after the program has ended, so the box comes later, through
        // the event loop, and has to be waited for.
        EXPECT_TRUE(waitFor([&] { return !boxes.shown().empty(); }));
        EXPECT_EQ(boxes.shownIds(), std::vector<int>{3478});
    }
    {
        const TempDir nothing;
        const std::string path = std::getenv("PATH");
        // An empty folder as the whole search path means that no mail program can be found. The
        // box is expected without waiting, since no program runs whose end could be awaited.
        setenv("PATH", nothing.path().c_str(), 1);
        platform::MessageBoxRecorder boxes;
        command(kSend);
        // Restored before the check, so that the path is back in place whatever its outcome.
        setenv("PATH", path.c_str(), 1);
        EXPECT_EQ(boxes.shownIds(), std::vector<int>{3477});
    }

    // A new, unnamed sheet has nothing to send.
    activate(state.dataSheetFrame);
    command(kNewDataFile);
    // The sheet was offered for sending earlier in this test, so the refusal comes from the new
    // data having no file, not from the kind of window.
    EXPECT_FALSE(offered(state.dataSheetFrame));
}

}  // namespace
}  // namespace orvan::test
