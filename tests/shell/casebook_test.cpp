// The Casebook: one at a time, replaced without new standing windows, its paths checked, its
// window placed and never closed by itself, and its links to panes found.

#include <gtest/gtest.h>

#include <QPointer>

#include "analysis/framework/record_slots.h"
#include "platform/message_box.h"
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

TEST_F(ShellTest, ASecondCasebookReplacesTheFirstAndKeepsTheStandingWindows)
{
    ASSERT_TRUE(start());
    ShellState& state = shell();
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
    EXPECT_NE(state.casebookDocument->casebookText, "notes");
    EXPECT_EQ(state.casebookDocument->title(), "UNTITLED Casebook");
    EXPECT_TRUE(state.casebookFrame->isMinimized());
    EXPECT_EQ(sheet.data(), state.dataSheetView);
    EXPECT_EQ(commentator.data(), state.commentatorView);
    EXPECT_EQ(pinboard.data(), state.pinboardFrame);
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
    boxes.queueAnswer(platform::kIdCancel);
    state.casebookView->onCmdMsg(kNewCasebookFromTemplate, nullptr);
    settle();
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{900});
    EXPECT_FALSE(view.isNull());
    EXPECT_TRUE(state.casebookDocument->IsModified());
}

TEST_F(ShellTest, OneCasebookAtATimeAndItClosesOnlyWhenAllowed)
{
    ASSERT_TRUE(start());
    ShellState& state = shell();
    COrvanDoc another;
    EXPECT_FALSE(another.onNewDocument());

    const QPointer<QWidget> view = state.casebookView;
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
    const Case cases[] = {
        {"/work/session.vxp", 1, 0},   {"/work/backup.TMP", 1, 0},   {"/work/notes.txt", 0, 1013},
        {"/work/untitled.VXP", 0, 1014}, {"/work/noextension", 0, 1013},
    };
    for (const Case& c : cases) {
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
    record->creationTime = 12345;
    record->textPaneItem[0] = 1;
    record->graphPaneItem[2] = 9;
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
    EXPECT_FALSE(casebook.OnGetLinkedItem("T-12345-9").has_value());
    EXPECT_FALSE(casebook.OnGetLinkedItem("H-12345").has_value());
    EXPECT_FALSE(casebook.OnGetLinkedItem("X-12345-9").has_value());
    EXPECT_FALSE(casebook.OnGetLinkedItem("H-12345-99999999999").has_value());
    closeAnalysisRecord(record->slot);
}

}  // namespace
}  // namespace orvan::test
