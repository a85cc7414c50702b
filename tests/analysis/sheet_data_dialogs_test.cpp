// The data sheet's Sort and Recode commands driven through their dialogs: the columns offered,
// the refusals that keep the dialog open and change nothing, and what reaches the sheet.

#include <gtest/gtest.h>

#include "datasheet/data_sheet.h"
#include "datasheet/sheet_editing.h"
#include "platform/message_box.h"
#include "shell/sheet_data_dialogs.h"
#include "tests/analysis/dialog_fixture.h"

namespace {

using Cells = std::vector<std::string>;

class SheetDataDialogs : public orvan::test::DialogTest {
protected:
    // Columns a to f; column d holds the row number backwards, column e a repeat of 2, 1.
    void sixColumns()
    {
        // The values name their row, as r2 or f3, so a test can read from any of these columns
        // which row went where. The columns are numbered from 1 for cells(): a is 1 and f is 6.
        addColumn("a", {"r1", "r2", "r3", "r4"}, 'C');
        addColumn("b", {"1", "2", "3", "4"});
        addColumn("c", {"x", "y", "z", "w"}, 'C');
        addColumn("d", {"4", "3", "2", "1"});
        addColumn("e", {"2", "1", "2", "1"});
        addColumn("f", {"f1", "f2", "f3", "f4"}, 'C');
    }
    std::vector<std::string> listed(platform::DialogSession& session, int id)
    {
        auto* item = session.dialog().getDlgItem(id);
        std::vector<std::string> texts;
        for (int k = 0; k < item->count(); ++k)
            texts.push_back(item->itemText(k));
        return texts;
    }
};

TEST_F(SheetDataDialogs, SortWithoutSelectionOffersEveryColumnAndSortsTheWholeSheetByOne)
{
    sixColumns();
    // This starts as the opposite of what is expected, so a driver that never ran would fail the
    // test.
    bool blockEnabled = true;
    std::vector<std::string> primary, secondary;
    const auto driver = driveWith([&](platform::DialogSession& session) {
        blockEnabled = session.dialog().getDlgItem(181)->isEnabled();
        primary = listed(session, 347);
        secondary = listed(session, 348);
        // List items count from 0, so 3 is d. Its values run 4 to 1, and sorting them upwards
        // turns the sheet's rows round.
        session.selectItem(347, 3);
        session.press(platform::kIdOk);
    });
    EXPECT_TRUE(orvan::runSortCommand());
    EXPECT_FALSE(blockEnabled);
    EXPECT_EQ(primary, (Cells{"a", "b", "c", "d", "e", "f"}));
    // The secondary list ends with one more entry, a blank, which the primary list does not have.
    EXPECT_EQ(secondary, (Cells{"a", "b", "c", "d", "e", "f", " "}));
    EXPECT_EQ(cells(1), (Cells{"r4", "r3", "r2", "r1"}));
    EXPECT_EQ(cells(6), (Cells{"f4", "f3", "f2", "f1"}));
}

TEST_F(SheetDataDialogs, SortOfSelectedColumnsOffersOnlyThemAndMovesOnlyTheBlock)
{
    sixColumns();
    // The selection takes in columns 4 to 6, which are d, e and f. The list positions chosen below
    // count from d, not from a.
    grid.setSelection({4, 0}, {6, 0});
    std::vector<std::string> primary;
    const auto driver = driveWith([&](platform::DialogSession& session) {
        primary = listed(session, 347);
        EXPECT_TRUE(session.dialog().getDlgItem(181)->isEnabled());
        session.selectItem(347, 1); // e
        session.selectItem(348, 0); // d
        session.chooseRadio(177);   // descending
        session.chooseRadio(181);   // only the block
        session.press(platform::kIdOk);
    });
    EXPECT_TRUE(orvan::runSortCommand());
    EXPECT_EQ(primary, (Cells{"d", "e", "f"}));
    // Downwards by e and then by d, the rows come in the order 1, 3, 2, 4: rows 1 and 3 have e = 2
    // with d = 4 and 2, rows 2 and 4 have e = 1 with d = 3 and 1.
    EXPECT_EQ(cells(5), (Cells{"2", "2", "1", "1"}));
    EXPECT_EQ(cells(4), (Cells{"4", "2", "3", "1"}));
    EXPECT_EQ(cells(6), (Cells{"f1", "f3", "f2", "f4"}));
    // Column a is outside the block and keeps its order, so its cells no longer stand beside the
    // ones they started with.
    EXPECT_EQ(cells(1), (Cells{"r1", "r2", "r3", "r4"}));
    EXPECT_EQ(gridell::GetUndoType(), gridell::kUndoSort);
}

TEST_F(SheetDataDialogs, SortRefusesNoPrimaryAndTheSameColumnTwiceAndChangesNothing)
{
    struct Case {
        bool columns;
        int message;
    };
    // The case without columns has to come first, since sixColumns fills the same sheet for the
    // case after it.
    for (const Case& c : {Case{false, 1036}, Case{true, 1037}}) {
        if (c.columns)
            sixColumns();
        std::vector<int> shown;
        const auto driver = driveWith([&](platform::DialogSession& session) {
            // The recorder lives inside the driver, around the refused press, and its ids are
            // copied out before it goes.
            platform::MessageBoxRecorder boxes;
            // The primary choice is left as the dialog set it. Taking the first item as the
            // secondary as well names the same column twice.
            if (c.columns)
                session.selectItem(348, 0);
            EXPECT_FALSE(session.press(platform::kIdOk));
            shown = boxes.shownIds();
            // The refused OK leaves the dialog open, so it has to be cancelled for the command to
            // return, and then the command returns false.
            session.press(platform::kIdCancel);
        });
        EXPECT_FALSE(orvan::runSortCommand());
        EXPECT_EQ(shown, std::vector<int>{c.message});
        if (c.columns) {
            EXPECT_EQ(cells(1), (Cells{"r1", "r2", "r3", "r4"}));
        }
    }
}

TEST_F(SheetDataDialogs, RecodeRefusesBadFieldsThenRecodesTheSelectedColumn)
{
    addColumn("x", {"35", "-5", "10", "123.456789"});
    grid.setSelection({1, 0}, {1, 0});
    std::vector<int> refusals;
    const auto driver = driveWith([&](platform::DialogSession& session) {
        EXPECT_EQ(session.check(107), 0);
        // The fields go in threes, from, to and new value: 0 to 10 becomes 1, and 10 to 20 becomes
        // 2.
        for (const auto& [id, text] : std::vector<std::pair<int, std::string>>{
                 {141, "0"}, {142, "10"}, {143, "1"}, {144, "10"}, {145, "20"}, {146, "2"}})
            session.setText(id, text);
        // With this checked the pattern runs on both ways in steps of 10, and the new value in
        // steps of 1. So 35 in 30-40 becomes 4, and -5 in -10-0 becomes 0. The 10 on the shared
        // bound goes to the upper range and becomes 2.
        session.setCheck(107, 1);
        session.chooseRadio(177);
        session.setText(145, "5"); // below its from-value
        EXPECT_FALSE(session.press(platform::kIdOk));
        // The refusal is read straight after its press, before the next press can replace it.
        refusals.push_back(session.lastRefusal());
        session.setText(145, "twenty");
        EXPECT_FALSE(session.press(platform::kIdOk));
        refusals.push_back(session.lastRefusal());
        // Two refused presses have gone by and the cells are still as entered.
        EXPECT_EQ(cells(1), (Cells{"35", "-5", "10", "123.456789"}));
        session.setText(145, "20");
        EXPECT_TRUE(session.press(platform::kIdOk));
    });
    EXPECT_TRUE(orvan::runRecodeCommand());
    EXPECT_EQ(refusals, (std::vector<int>{962, 961}));
    // 123.456789 lies in the continued range 120-130, which becomes 13.
    EXPECT_EQ(cells(1), (Cells{"4", "0", "2", "13"}));
    EXPECT_EQ(gridell::GetUndoType(), gridell::kUndoRecode);
}

} // namespace
