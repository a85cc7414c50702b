// Links to a program's ranges: the item notations, pasting a link with and without a program
// on the conversation layer, advise data, the companion record, and the question before an
// edit cuts a link.

#include <gtest/gtest.h>

#include <QLineEdit>

#include <string>

#include "calllayer/grid_view.h"
#include "datasheet/data_file_format.h"
#include "datasheet/data_file_open.h"
#include "datasheet/data_file_save.h"
#include "datasheet/data_links.h"
#include "datasheet/sheet_editing.h"
#include "platform/clipboard.h"
#include "platform/dialog.h"
#include "tests/datasheet/data_file_fixture.h"
#include "tests/support/conversation_peer.h"

namespace {

using namespace gridell;
using orvan::test::ConversationPeer;

// Checks that links to another program's cells are parsed, pasted, updated, saved, reopened and
// given up as the sheet expects. The first test calls the parser directly. The fixture tests put a
// link on the clipboard, paste it at a cell and read the outcome from the sheet, the advise
// entries and the recorded message ids. A ConversationPeer plays the program; where a test makes
// none, the link falls back to manual update. Links belong to state that outlives a test body, so
// they are ended between tests, and several tests end them earlier, while their peer still exists.
std::string field(const auto& text)
{
    // The length is bounded by the field's size, so a text that fills its field with no
    // terminating NUL is still read within bounds.
    return std::string(text.data(), ::strnlen(text.data(), text.size()));
}

TEST(LinkItems, NotationsParseAndGiveOneAdviseItemPerColumn)
{
    // Rows and columns are expected counted from 1 whatever the notation. Column letters count in
    // base 26, so $AB is 1 * 26 + 2 = 28. The prefix is what the advise items need to be written
    // again in the same notation; for 123W it is empty, and its advise items carry no sheet
    // letter.
    const struct {
        const char* service;
        const char* item;
        int firstRow, firstColumn, lastRow, lastColumn;
        const char* prefix;
        const char* firstAdvise;
        const char* lastAdvise;
    } cases[] = {
        {"Excel", "R1C1:R10C3", 1, 1, 10, 3, "RC", "R1C1:R10C1", "R1C3:R10C3"},
        {"Excel", "Z2S27:Z4S28", 2, 27, 4, 28, "ZS", "Z2S27:Z4S27", "Z2S28:Z4S28"},
        {"QPW", "A:$B$1..$C$5", 1, 2, 5, 3, "A:", "A:$B$1..$B$5", "A:$C$1..$C$5"},
        {"QPW", "B:$AB$3..$AC$4", 3, 28, 4, 29, "B:", "B:$AB$3..$AB$4", "B:$AC$3..$AC$4"},
        {"123W", "A:B5..A:C20", 5, 2, 20, 3, "", "B5..B20", "C5..C20"},
    };
    for (const auto& c : cases) {
        const auto item = ParseLinkItem(c.service, c.item);
        ASSERT_TRUE(item) << c.item;
        EXPECT_EQ(item->firstRow, c.firstRow) << c.item;
        EXPECT_EQ(item->firstColumn, c.firstColumn) << c.item;
        EXPECT_EQ(item->lastRow, c.lastRow) << c.item;
        EXPECT_EQ(item->lastColumn, c.lastColumn) << c.item;
        LinkRecord link;
        std::copy_n(c.service, std::strlen(c.service), link.serverName.data());
        std::copy_n(c.prefix, std::strlen(c.prefix), link.referencePrefix.data());
        link.firstSourceRow = item->firstRow;
        link.firstSourceColumn = item->firstColumn;
        // Both ends belong to the range, so one is added: Z2S27:Z4S28 has 4 - 2 + 1 = 3 rows and
        // 28 - 27 + 1 = 2 columns.
        link.rowCount = item->lastRow - item->firstRow + 1;
        link.columnCount = item->lastColumn - item->firstColumn + 1;
        EXPECT_EQ(MakeAdviseItem(link, 0), c.firstAdvise);
        // The column argument is an offset from 0 into the link. For R1C1:R10C3 the last offset is
        // 2, which gives source column 3 and the item R1C3:R10C3.
        EXPECT_EQ(MakeAdviseItem(link, link.columnCount - 1), c.lastAdvise);
    }
    // Refused in turn: a row number too large, rows in reverse, columns in reverse, a column of
    // 257, a single cell without a range, and an empty item.
    for (const char* bad : {"R1C1:R123456C2", "R5C1:R4C2", "R1C2:R4C1", "R1C1:R4C257", "R1C1", ""})
        EXPECT_FALSE(ParseLinkItem("Excel", bad)) << bad;
    // The QPW notation needs its sheet letter in front, as in A:$B$1..$C$5.
    EXPECT_FALSE(ParseLinkItem("QPW", "$B$1..$C$5"));
    EXPECT_FALSE(ParseLinkItem("Other", "R1C1:R2C2"));
}

// The cases below share the sheet and grid of DataFileTest and add a view, which is needed only to
// ask its delegate for an editor.
class Links : public orvan::test::DataFileTest {
protected:
    void TearDown() override
    {
        // Links go before the base class takes its own state down, so none is left for the next
        // test.
        EndAllLinks();
        DataFileTest::TearDown();
    }
    static void clipLink(const std::string& service, const std::string& topic, const std::string& item)
    {
        // The data are three texts, each closed by a NUL: service, topic, item. Appending '\0' as
        // a character to a std::string keeps it in the contents, so the NULs reach the clipboard.
        platform::setClipboardData(platform::kLinkMimeType, service + '\0' + topic + '\0' + item + '\0');
    }
    // Takes the column before the row, like the other grid calls here. The result is 1 when the
    // link was made and 0 when it was refused.
    int pasteAt(int column, int row)
    {
        grid.setActiveCell(column, row);
        return PasteLink(true);
    }
    // Starts an edit of the cell as the user does; false when the cell refused an editor.
    bool startEdit(int column, int row)
    {
        grid.setActiveCell(column, row);
        // The model counts from 0 and takes the row first, while the grid counts from 1 and takes
        // the column first: grid cell (3, 6) is index(5, 2).
        const QModelIndex cell = view.model()->index(row - 1, column - 1);
        QWidget* editor = view.itemDelegate()->createEditor(view.viewport(), QStyleOptionViewItem(), cell);
        if (!editor)
            return false;
        // Only the question asked on opening matters, so the editor is dropped at once and nothing
        // is typed into it.
        view.itemDelegate()->destroyEditor(editor, cell);
        return true;
    }

    tobrin::GridView view{grid};
};

TEST_F(Links, WithoutAProgramTheLinkIsManualAndSavedInTheCompanionFile)
{
    platform::MessageBoxRecorder messages;
    clipLink("Excel", "C:\\work\\Book1.xls", "R1C1:R10C3");
    ASSERT_EQ(pasteAt(2, 5), 1);
    // No program is started: the link is kept for manual update.
    EXPECT_EQ(messages.shownIds(), std::vector<int>{1311});
    // The message has to name the program that could not be reached.
    EXPECT_NE(messages.shown()[0].text.find("Excel"), std::string::npos);
    ASSERT_EQ(dataSheet().linkCount, 1);

    ASSERT_EQ(CallSaveFile(path("linked.kd3"), "linked.kd3"), 1);
    // The record is read back from the file on disk and not from the sheet, so this covers writing
    // and reading together.
    const auto stored = readCompanionFile(companionFileName(path("linked.kd3")));
    ASSERT_EQ(stored.size(), 1u);
    const LinkRecord& link = stored[0];
    EXPECT_EQ(field(link.serverName), "Excel");
    EXPECT_EQ(field(link.itemText), "R1C1:R10C3");
    EXPECT_EQ(field(link.referencePrefix), "RC");
    EXPECT_EQ(link.firstSheetColumn, 2);
    EXPECT_EQ(link.columnCount, 3);
    EXPECT_EQ(link.firstSheetRow, 5);
    // The ten source rows start at sheet row 5, so the last is 5 + 10 - 1 = 14.
    EXPECT_EQ(link.lastSheetRow(), 14);
    EXPECT_EQ(link.manualUpdate, 1);
}

TEST_F(Links, AProgramsValuesArriveAndItsAdviseDataUpdateThem)
{
    ConversationPeer peer("Excel", "Book1");
    // Each value tells its own source position: row 10, column 3 holds 103. A swapped row and
    // column would show in the checks.
    for (int row = 1; row <= 10; ++row)
        for (int column = 1; column <= 3; ++column)
            peer.setCell(row, column, std::to_string(row * 10 + column));
    platform::MessageBoxRecorder messages;
    clipLink("Excel", "Book1", "R1C1:R10C3");
    ASSERT_EQ(pasteAt(2, 5), 1);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(peer.advised(), (std::set<std::string>{"R1C1:R10C1", "R1C2:R10C2", "R1C3:R10C3"}));
    // With the link pasted at column 2, row 5, source row r and column c land in sheet column c +
    // 1, row r + 4. So R1C1 is cell (2, 5) and R10C3 is cell (4, 14).
    EXPECT_EQ(cell(2, 5), "11");
    EXPECT_EQ(cell(4, 14), "103");
    EXPECT_EQ(store().rowCount(), 14);
    EXPECT_TRUE(grid.isLocked(3, 9));

    // The peer takes the row first: source row 3, column 2 arrives in sheet column 3, row 7.
    peer.changeCell(3, 2, "99.5");
    EXPECT_EQ(cell(3, 7), "99.5");
    // A text in a column of numbers makes it a character column.
    peer.changeCell(4, 3, "n/a");
    EXPECT_EQ(cell(4, 8), "n/a");
    EXPECT_EQ(store().record(store().recordOf(4)).typeLetter, 'C');

    // Removing the link ends its advise loops and unlocks its cells.
    RemoveLink(0);
    EXPECT_TRUE(peer.advised().empty());
    EXPECT_FALSE(grid.isLocked(3, 9));
    EXPECT_TRUE(adviseEntries().empty());
}

TEST_F(Links, EditsThatCutALinkAskFirst)
{
    ConversationPeer peer("Excel", "Book1");
    clipLink("Excel", "Book1", "R1C1:R10C3");
    ASSERT_EQ(pasteAt(2, 5), 1);
    // Recorded only from here on, so whatever the paste showed does not count among the messages
    // checked below.
    platform::MessageBoxRecorder messages;

    // Typing into the range: No keeps the link and the cell locked.
    messages.queueAnswer(platform::kIdNo);
    // The link covers columns 2 to 4 and rows 5 to 14, so cell (3, 6) lies inside it.
    EXPECT_FALSE(startEdit(3, 6));
    EXPECT_EQ(messages.shownIds(), std::vector<int>{1400});
    EXPECT_EQ(dataSheet().linkCount, 1);
    // Outside it nothing is asked.
    messages.clear();
    EXPECT_TRUE(startEdit(5, 6));
    EXPECT_TRUE(messages.shown().empty());

    // Inserting rows across the range: No leaves the sheet as it was.
    grid.setSelection({2, 8}, {3, 9});
    // The selection takes in only columns 2 and 3 of rows 8 and 9, so shifting those cells would
    // tear the linked block apart.
    messages.queueAnswer(platform::kIdNo);
    InsertDeleteCells(kInsertBefore, false);
    EXPECT_EQ(messages.shownIds(), std::vector<int>{1400});
    EXPECT_EQ(dataSheet().links[0].firstSheetRow, 5);
    // Inserting whole rows above it moves it without a question.
    messages.clear();
    // Column 0 stands for whole rows here. Two rows go in above the link, so its first row moves
    // from 5 to 7.
    grid.setSelection({0, 1}, {0, 2});
    InsertDeleteCells(kInsertBefore, false);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(dataSheet().links[0].firstSheetRow, 7);

    // Yes gives up the link, and the cell takes the edit.
    messages.queueAnswer(platform::kIdYes);
    // After the move the link covers rows 7 to 16, so row 8 is still inside it.
    EXPECT_TRUE(startEdit(3, 8));
    EXPECT_EQ(dataSheet().linkCount, 0);
    EXPECT_TRUE(peer.advised().empty());
}

TEST_F(Links, TheEleventhLinkAndUnusableClipboardDataAreRefused)
{
    platform::MessageBoxRecorder messages;
    clipLink("Excel", "Book1", "R1C1:R99999999C3");
    EXPECT_EQ(pasteAt(1, 1), 0);
    EXPECT_EQ(messages.shownIds(), std::vector<int>{1208});
    for (int k = 0; k < kMostLinks; ++k) {
        clipLink("Excel", "Book1", "R1C1:R2C1");
        // Each link gets a column of its own, so no paste meets an earlier link's cells.
        ASSERT_EQ(pasteAt(k + 1, 1), 1);
    }
    // No peer runs in this test, so the pastes above may have left messages of their own; they are
    // dropped before the refusal is checked.
    messages.clear();
    clipLink("Excel", "Book1", "R1C1:R2C1");
    EXPECT_EQ(pasteAt(20, 1), 0);
    EXPECT_EQ(messages.shownIds(), std::vector<int>{1207});
}

TEST_F(Links, AnOpenedFileConnectsItsLinksAgain)
{
    {
        ConversationPeer peer("Excel", "Book1");
        for (int row = 1; row <= 4; ++row)
            peer.setCell(row, 1, std::to_string(row));
        clipLink("Excel", "Book1", "R1C1:R4C1");
        ASSERT_EQ(pasteAt(2, 1), 1);
        clipLink("Excel", "Book1", "R1C1:R2C1");
        ASSERT_EQ(pasteAt(4, 1), 1);
        ASSERT_EQ(dataSheet().links[1].manualUpdate, 0);
        dataSheet().links[1].manualUpdate = 1; // as the Links dialog leaves it
        ASSERT_EQ(CallSaveFile(path("linked.kd3"), "linked.kd3"), 1);
        // Ended while the first peer still exists. The block then closes, and the file is opened
        // against a new peer.
        EndAllLinks();
    }

    // With the program running the automatic link takes its values and advise data again; the
    // manual one is updated only on demand and holds no conversation.
    ConversationPeer peer("Excel", "Book1");
    // These values differ from the saved 1 to 4, so the 300 found later can only have come over
    // the reconnected link and not from the file.
    for (int row = 1; row <= 4; ++row)
        peer.setCell(row, 1, std::to_string(row * 100));
    platform::MessageBoxRecorder messages;
    ASSERT_EQ(OpenNewFile(path("linked.kd3"), "linked.kd3"), 1);
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_EQ(dataSheet().linkCount, 2);
    EXPECT_EQ(dataSheet().links[0].manualUpdate, 0);
    EXPECT_EQ(dataSheet().links[1].manualUpdate, 1);
    EXPECT_EQ(dataSheet().links[1].conversation, 0);
    // Only the automatic link's item is advised; the manual link's R1C1:R2C1 must be missing.
    EXPECT_EQ(peer.advised(), std::set<std::string>{"R1C1:R4C1"});
    EXPECT_EQ(cell(2, 3), "300");
    peer.changeCell(4, 1, "7.5");
    EXPECT_EQ(cell(2, 4), "7.5");
    EXPECT_TRUE(grid.isLocked(2, 4));
    // A manual link locks its cells as well, though no conversation stands behind it.
    EXPECT_TRUE(grid.isLocked(4, 2));
    // The peer is a local of the test body and is gone before TearDown runs, so the links are
    // ended here first.
    EndAllLinks();
}

TEST_F(Links, AnOpenedFileKeepsALinkWhoseProgramIsNotRunningAsManual)
{
    {
        ConversationPeer peer("Excel", "Book1");
        clipLink("Excel", "Book1", "R1C1:R3C2");
        ASSERT_EQ(pasteAt(1, 2), 1);
        ASSERT_EQ(CallSaveFile(path("linked.kd3"), "linked.kd3"), 1);
        EndAllLinks();
    }
    platform::MessageBoxRecorder messages;
    ASSERT_EQ(OpenNewFile(path("linked.kd3"), "linked.kd3"), 1);
    EXPECT_EQ(messages.shownIds(), std::vector<int>{1311});
    ASSERT_EQ(dataSheet().linkCount, 1);
    // The link was automatic when saved, since the peer ran then; it turns manual because no
    // program answers on opening.
    EXPECT_EQ(dataSheet().links[0].manualUpdate, 1);
    EXPECT_EQ(dataSheet().links[0].firstSheetRow, 2);
    EXPECT_EQ(dataSheet().links[0].columnCount, 2);

    // A new sheet ends the old one's links.
    dataSheet().newUntitledSheet();
    EXPECT_EQ(dataSheet().linkCount, 0);
    EXPECT_TRUE(adviseEntries().empty());
}

TEST_F(Links, TheLinksDialogChangesALinkInItsPlace)
{
    ConversationPeer peer("Excel", "Book1");
    for (int row = 1; row <= 4; ++row)
        peer.setCell(row, 2, std::to_string(row * 7));
    clipLink("Excel", "Book1", "R1C1:R3C1");
    ASSERT_EQ(pasteAt(1, 1), 1);
    clipLink("Excel", "Book1", "R1C1:R3C1");
    ASSERT_EQ(pasteAt(3, 1), 1);

    // The first link moves to another range of the program, the second to a program that does
    // not run: each change keeps its line where it was, and a change without a conversation
    // says so once and closes.
    const std::string changes[] = {"Excel|Book1!R2C2:R4C2", "QPW|Book9!A:$A$1..$A$3"};
    std::vector<std::vector<std::string>> lists;
    std::vector<std::vector<int>> messagesByChange;
    platform::MessageBoxRecorder messages;
    platform::DialogDriver driver;
    driver.onTimeout = [](const std::string& message) { ADD_FAILURE() << message; };
    int change = 0;
    // The driver is called for both dialogs. Pressing 1016 in the list dialog opens CHANGELINKS,
    // which enters this function again inside that press; the shared variable change tells the
    // inner call which text to enter.
    driver.drive = [&](platform::DialogSession& session) {
        if (session.templateName() == "CHANGELINKS") {
            session.setText(1017, changes[change]);
            session.setCheck(1019, 1);
            EXPECT_TRUE(session.press(platform::kIdOk)) << changes[change];
            return;
        }
        for (change = 0; change < 2; ++change) {
            messages.clear();
            session.selectItem(1014, change);
            EXPECT_FALSE(session.press(1016));
            messagesByChange.push_back(messages.shownIds());
            platform::DialogItem* list = session.dialog().getDlgItem(1014);
            // The list is copied after each change, so a line that moved or was added at the wrong
            // moment shows up.
            std::vector<std::string> lines;
            for (int i = 0; i < list->count(); ++i)
                lines.push_back(list->itemText(i));
            lists.push_back(lines);
        }
        session.press(platform::kIdCancel);
    };
    {
        platform::ScopedDialogDriver installed(driver);
        LinksDialog();
    }
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0], (std::vector<std::string>{"Excel|Book1!R2C2:R4C2", "Excel|Book1!R1C1:R3C1"}));
    EXPECT_EQ(lists[1], (std::vector<std::string>{"Excel|Book1!R2C2:R4C2", "QPW|Book9!A:$A$1..$A$3"}));
    EXPECT_EQ(messagesByChange[0], std::vector<int>{});
    EXPECT_EQ(messagesByChange[1], std::vector<int>{1311});
    // The first link now reads R2C2:R4C2, so its rows hold 2 * 7 = 14 to 4 * 7 = 28.
    EXPECT_EQ(cell(1, 1), "14");
    EXPECT_EQ(cell(1, 3), "28");
    EXPECT_EQ(dataSheet().links[0].manualUpdate, 0);
    EXPECT_EQ(dataSheet().links[1].manualUpdate, 1);
    EXPECT_EQ(dataSheet().links[1].conversation, 0);
    EndAllLinks();
}

TEST_F(Links, ACombinedFilesLinksFollowItsColumns)
{
    ConversationPeer peer("Excel", "Book1");
    for (int row = 1; row <= 3; ++row)
        peer.setCell(row, 1, std::to_string(row * 5));
    clipLink("Excel", "Book1", "R1C1:R3C1");
    ASSERT_EQ(pasteAt(1, 1), 1);
    ASSERT_EQ(CallSaveFile(path("linked.kd3"), "linked.kd3"), 1);
    EndAllLinks();

    // An open sheet of two columns: the combined file's linked column comes third, and so
    // does its link; the open sheet's values stay.
    dataSheet().newUntitledSheet();
    AddColumn("First", 'N', 13, 0);
    AddColumn("Second", 'N', 13, 0);
    SetLength(1, 1, 0);
    SetLength(2, 1, 0);
    MySSSetData(1, 1, "1");
    MySSSetData(2, 1, "2");
    ASSERT_EQ(CallCombineFile(path("linked.kd3")), 1);
    ASSERT_EQ(dataSheet().linkCount, 1);
    // The link was saved at column 1 and two columns stand before it, so it becomes column 1 + 2 =
    // 3.
    EXPECT_EQ(dataSheet().links[0].firstSheetColumn, 3);
    peer.changeCell(1, 1, "7");
    EXPECT_EQ(cell(3, 1), "7");
    EXPECT_EQ(cell(1, 1), "1");
    EXPECT_TRUE(grid.isLocked(3, 2));
    // Column 1, where the link stood in its own file, must not be locked in the combined sheet.
    EXPECT_FALSE(grid.isLocked(1, 2));
    EndAllLinks();
}

} // namespace
