// The Pinboard window in the running program: its nine cells and page bar, the menu state that
// the pending item decides, a text pasted from the Commentator, and a cell enlarged and given
// back.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QStatusBar>
#include <QStatusTipEvent>

#include "commentary/notarin.h"
#include "graphics/lumira.h"
#include "platform/canvas_recording.h"
#include "platform/command_target.h"
#include "platform/dialog.h"
#include "records/program_commands.h"
#include "shell/commentator_window.h"
#include "shell/main_frame.h"
#include "shell/casebook_document.h"
#include "shell/orvan_app.h"
#include "shell/pinboard_print.h"
#include "shell/pinboard_window.h"
#include "shell/print_jobs.h"
#include "shell/shell_state.h"
#include "tests/shell/shell_fixture.h"

namespace orvan::test {
namespace {

bool enabled(platform::CommandTarget& target, int id)
{
    platform::CommandUi ui(id);
    EXPECT_TRUE(target.onCmdMsg(id, &ui)) << id;
    return ui.enabled();
}

TEST_F(ShellTest, PinboardCellsPagesAndTheCommandsThePendingItemAllows)
{
    ASSERT_TRUE(start());
    CVxgalFrame* pinboard = shell().pinboardFrame;
    ASSERT_NE(pinboard, nullptr);
    pinboard->showWindow(platform::ShowState::ShowNormal);
    pinboard->resize(600, 400);
    settle();
    for (int cell = 0; cell < kPinboardCells; ++cell)
        EXPECT_EQ(pinboard->cellView(cell)->cell(), cell);
    CGalleryView& cell3 = *pinboard->cellView(3);

    // Nothing pending, nothing in the cell.
    for (const int id :
         {commands::kPaste, commands::kPasteLink, commands::kCut, commands::kCopy, commands::pinboard::kUnlink})
        EXPECT_FALSE(enabled(cell3, id)) << id;

    // Lines of the Commentator can be pasted but not linked.
    shell().commentatorView->setWindowText("one\r\ntwo");
    ASSERT_TRUE(shell().commentatorView->onCmdMsg(32958, nullptr));
    EXPECT_TRUE(enabled(cell3, commands::kPaste));
    EXPECT_FALSE(enabled(cell3, commands::kPasteLink));
    EXPECT_TRUE(cell3.onCmdMsg(commands::kPaste, nullptr));
    EXPECT_EQ(pinboard->model().IsCellOccupied(3), 1);
    EXPECT_TRUE(enabled(cell3, commands::kCopy));

    // On a black background the text is white, unless the Casebook keeps to black and white.
    {
        settle();
        const records::ColorRef background = lumira::GetBackgroundColor(0);
        COrvanDoc& casebook = *shell().casebookDocument;
        const std::int32_t alwaysBW = casebook.alwaysBlackAndWhite;
        lumira::SetBackgroundColor(0, 0);
        // Pixels lighter than grey: the text's, as the background is black.
        const auto whitePixels = [&cell3] {
            cell3.invalidate();
            const QImage image = cell3.grab().toImage();
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += qGray(image.pixel(x, y)) > 128 ? 1 : 0;
            return count;
        };
        casebook.alwaysBlackAndWhite = 0;
        EXPECT_GT(whitePixels(), 0);
        casebook.alwaysBlackAndWhite = 1;
        EXPECT_EQ(whitePixels(), 0);
        casebook.alwaysBlackAndWhite = alwaysBW;
        lumira::SetBackgroundColor(0, background);
    }

    // The 2 by 2 page shows cells 0, 1, 3 and 4; enlarging cell 3 gives it the whole page and a
    // second double click the page's layout back.
    settle();
    EXPECT_GT(pinboard->cellHeight(3), 0);
    EXPECT_NEAR(pinboard->cellWidth(0), pinboard->cellWidth(1), 12);
    EXPECT_EQ(pinboard->cellHeight(6), 0);
    pinboard->ToggleEnlarged(3);
    settle();
    EXPECT_EQ(pinboard->model().enlargedCell(), 103);
    EXPECT_EQ(pinboard->cellHeight(0), 0);
    EXPECT_EQ(pinboard->cellWidth(1), 0);
    pinboard->ToggleEnlarged(3);
    settle();
    EXPECT_EQ(pinboard->model().enlargedCell(), -1);
    EXPECT_GT(pinboard->cellHeight(0), 0);
    EXPECT_NEAR(pinboard->cellWidth(0), pinboard->cellWidth(1), 12);

    // The page bar follows the pages; the text stays on page 1.
    ASSERT_TRUE(pinboard->onCmdMsg(commands::pinboard::kNextPage, nullptr));
    EXPECT_EQ(pinboard->pageBar()->pageText(), QStringLiteral("2"));
    EXPECT_EQ(pinboard->model().IsCellOccupied(3), 0);
    ASSERT_TRUE(pinboard->onCmdMsg(commands::pinboard::kFirstPage, nullptr));
    EXPECT_EQ(pinboard->pageBar()->pageText(), QStringLiteral("1"));
    EXPECT_EQ(pinboard->model().IsCellOccupied(3), 1);

    // Pointing at a page button shows its tip and its prompt in the status bar.
    CGalleryBar& bar = *pinboard->pageBar();
    for (const int id : {commands::pinboard::kFirstPage, commands::pinboard::kPreviousPage,
                         commands::pinboard::kNextPage, commands::pinboard::kLastPage}) {
        platform::DialogItem* item = bar.getDlgItem(id);
        ASSERT_NE(item, nullptr) << id;
        QWidget* button = item->widget();
        EXPECT_FALSE(button->toolTip().isEmpty()) << id;
        QStatusTipEvent pointed(button->statusTip());
        QApplication::sendEvent(button, &pointed);
        EXPECT_FALSE(shell().mainFrame->statusBar()->currentMessage().isEmpty()) << id;
        EXPECT_EQ(shell().mainFrame->statusBar()->currentMessage(), button->statusTip()) << id;
    }

    // The bar is its dialog template; its buttons send the page commands to the frame.
    ASSERT_NE(bar.childWindow(), nullptr);
    EXPECT_EQ(bar.childWindow()->objectName(), QStringLiteral("831"));
    EXPECT_EQ(bar.dialogTemplate().name, "831");
    for (const auto& [button, page] : {std::pair{commands::pinboard::kNextPage, "2"},
                                       std::pair{commands::pinboard::kLastPage, "2"},
                                       std::pair{commands::pinboard::kPreviousPage, "1"}}) {
        platform::DialogItem* item = bar.getDlgItem(button);
        ASSERT_NE(item, nullptr) << button;
        auto* pressable = qobject_cast<QAbstractButton*>(item->widget());
        ASSERT_NE(pressable, nullptr) << button;
        pressable->click();
        EXPECT_EQ(bar.pageText(), QString::fromLatin1(page)) << button;
    }

    // Close Analysis stays enabled and leaves the window open.
    EXPECT_TRUE(enabled(*pinboard, commands::kCloseAnalysis));
    ASSERT_TRUE(pinboard->onCmdMsg(commands::kCloseAnalysis, nullptr));
    EXPECT_EQ(shell().pinboardFrame, pinboard);

    // Help: the Pinboard's own topic, or the topic of the dialog's help context.
    shell().application->setHelpContext(0);
    ASSERT_TRUE(pinboard->onCmdMsg(57670, nullptr));
    EXPECT_EQ(platform::lastHelpContext(), 13117);
    shell().application->setHelpContext(2);
    ASSERT_TRUE(pinboard->onCmdMsg(57670, nullptr));
    EXPECT_EQ(platform::lastHelpContext(), 6600);
    shell().application->setHelpContext(0);
}

TEST_F(ShellTest, APrintedPinboardPageLaysTheInterpretiveTextOutForItsPrinter)
{
    ASSERT_TRUE(start());
    CVxgalFrame& pinboard = *shell().pinboardFrame;
    const COrvanDoc& casebook = *shell().casebookDocument;
    const auto widthFor = [](int pixels) {
        platform::RecordingCanvas printer(platform::DeviceCaps::forSize(pixels, 3300, 300, 300));
        notarin::SetPageWidth(&printer);
        return notarin::GetPageWidth();
    };
    const int wide = widthFor(2550);
    const int narrow = widthFor(900);
    ASSERT_NE(wide, narrow);

    platform::RecordingCanvas printer(platform::DeviceCaps::forSize(2550, 3300, 300, 300));
    platform::RecordingCanvas page(printer.deviceCaps());
    PrintPage(pinboard, printer, page, 1, casebookPageSettings(casebook, shell().dataSheetFont), casebook);
    EXPECT_EQ(notarin::GetPageWidth(), wide);
}

// Printing another page while a cell of the 3 by 3 page 1 is enlarged leaves each page its own
// arrangement, and the printed page current.
TEST_F(ShellTest, PrintingAPageGivesAnEnlargedCellsPageItsLayoutBack)
{
    ASSERT_TRUE(start());
    CVxgalFrame& pinboard = *shell().pinboardFrame;
    pinboard.showWindow(platform::ShowState::ShowNormal);
    pinboard.resize(600, 400);
    settle();
    PinboardModel& model = pinboard.model();
    model.page(1).layoutCode = 7;
    SetLayoutFractions(model.page(1));
    model.ShowPage(2);
    model.ShowPage(1);
    pinboard.ToggleEnlarged(4);
    ASSERT_EQ(model.enlargedCell(), 104);

    const COrvanDoc& casebook = *shell().casebookDocument;
    platform::RecordingCanvas printer(platform::DeviceCaps::forSize(2550, 3300, 300, 300));
    platform::RecordingCanvas out(printer.deviceCaps());
    PrintPage(pinboard, printer, out, 2, casebookPageSettings(casebook, shell().dataSheetFont), casebook);
    EXPECT_EQ(model.enlargedCell(), -1);
    EXPECT_EQ(model.currentPage(), 2);
    EXPECT_EQ(model.page(2).layoutCode, 0);
    EXPECT_EQ(model.page(1).layoutCode, 7);
}

// The Pinboard's print dialog opens on the page shown and proposes pages 1 to the last.
TEST_F(ShellTest, PinboardPrintDialogOpensOnTheCurrentPageAndProposesEveryPage)
{
    ASSERT_TRUE(start());
    PinboardModel& model = shell().pinboardFrame->model();
    model.InsertPage();
    model.InsertPage();
    model.ShowPage(2);
    ASSERT_EQ(model.GetPageCount(), 3);
    std::string from, to;
    int all = -1;
    int current = -1;
    platform::DialogDriver driver;
    driver.drive = [&](platform::DialogSession& session) {
        from = session.text(1152);
        to = session.text(1153);
        all = session.check(1056);
        current = session.check(1057);
        session.press(2);
    };
    {
        platform::ScopedDialogDriver scoped(driver);
        PrintPinboardCommand(false);
    }
    EXPECT_EQ(from, "1");
    EXPECT_EQ(to, "3");
    EXPECT_EQ(all, 0);
    EXPECT_EQ(current, 1);
}

} // namespace
} // namespace orvan::test
