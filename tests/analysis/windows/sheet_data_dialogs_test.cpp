// The data sheet's Sort and Recode commands driven through their dialogs: the columns offered,
// the refusals that keep the dialog open and change nothing, and what reaches the sheet. Modify
// Column's checks of names and types.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis/framework/framework_state.h"
#include "datasheet/data_sheet.h"
#include "datasheet/sheet_editing.h"
#include "platform/message_box.h"
#include "shell/sheet_data_dialogs.h"
#include "tests/analysis/dialog_fixture.h"

namespace {

using Cells = std::vector<std::string>;

// The tests hand driveWith a script and then make the modal call. The script works the controls
// while the dialog is open and copies what it sees into locals captured by reference, so those
// locals hold their values only once the call has returned, and the driver has to be set up before
// it.
class SheetDataDialogs : public orvan::test::DialogTest {
protected:
    // Columns a to f; column d holds the row number backwards, column e a repeat of 2, 1.
    void sixColumns()
    {
        // The texts in a and f carry their starting row number, so a moved row can be recognised
        // after a sort. d has no ties, while e has two pairs of equal values and needs a second
        // key to settle their order.
        addColumn("a", {"r1", "r2", "r3", "r4"}, 'C');
        addColumn("b", {"1", "2", "3", "4"});
        addColumn("c", {"x", "y", "z", "w"}, 'C');
        addColumn("d", {"4", "3", "2", "1"});
        addColumn("e", {"2", "1", "2", "1"});
        addColumn("f", {"f1", "f2", "f3", "f4"}, 'C');
    }
    std::vector<std::string> listed(platform::DialogSession& session, int id)
    {
        // Reads the list in display order, so a position in the returned vector is the same
        // position that selectItem takes.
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
    // Starts as true so that the later check fails if the script never ran.
    bool blockEnabled = true;
    std::vector<std::string> primary, secondary;
    const auto driver = driveWith([&](platform::DialogSession& session) {
        blockEnabled = session.dialog().getDlgItem(181)->isEnabled();
        primary = listed(session, 347);
        secondary = listed(session, 348);
        // List positions count from 0, while cells() counts columns from 1: position 3 is column
        // d. Its values 4, 3, 2, 1 sort upwards into reversed rows, with no order button pressed.
        session.selectItem(347, 3);
        session.press(platform::kIdOk);
    });
    EXPECT_TRUE(orvan::runSortCommand());
    EXPECT_FALSE(blockEnabled);
    EXPECT_EQ(primary, (Cells{"a", "b", "c", "d", "e", "f"}));
    // The secondary list ends with one more entry, a blank, which stands for no second key.
    EXPECT_EQ(secondary, (Cells{"a", "b", "c", "d", "e", "f", " "}));
    EXPECT_EQ(cells(1), (Cells{"r4", "r3", "r2", "r1"}));
    EXPECT_EQ(cells(6), (Cells{"f4", "f3", "f2", "f1"}));
}

TEST_F(SheetDataDialogs, SortOfSelectedColumnsOffersOnlyThemAndMovesOnlyTheBlock)
{
    sixColumns();
    // Positions are given as column then row, with columns counted from 1: this selects columns 4
    // to 6, that is d, e and f.
    grid.setSelection({4, 0}, {6, 0});
    std::vector<std::string> primary;
    const auto driver = driveWith([&](platform::DialogSession& session) {
        primary = listed(session, 347);
        EXPECT_TRUE(session.dialog().getDlgItem(181)->isEnabled());
        // Positions now count within the selected columns, so 1 means e and 0 means d, not b and
        // a.
        session.selectItem(347, 1); // e
        session.selectItem(348, 0); // d
        session.chooseRadio(177);   // descending
        session.chooseRadio(181);   // only the block
        session.press(platform::kIdOk);
    });
    EXPECT_TRUE(orvan::runSortCommand());
    EXPECT_EQ(primary, (Cells{"d", "e", "f"}));
    EXPECT_EQ(cells(5), (Cells{"2", "2", "1", "1"}));
    // Descending by e puts rows 1 and 3 (value 2) before rows 2 and 4 (value 1). Descending by d
    // within each pair gives 4, 2 and then 3, 1, so the order button governs both keys.
    EXPECT_EQ(cells(4), (Cells{"4", "2", "3", "1"}));
    EXPECT_EQ(cells(6), (Cells{"f1", "f3", "f2", "f4"}));
    // Column a lies outside the block and keeps its order, so its rows no longer line up with
    // those of d to f.
    EXPECT_EQ(cells(1), (Cells{"r1", "r2", "r3", "r4"}));
    EXPECT_EQ(gridell::GetUndoType(), gridell::kUndoSort);
}

TEST_F(SheetDataDialogs, SortRefusesNoPrimaryAndTheSameColumnTwiceAndChangesNothing)
{
    struct Case {
        bool columns;
        int message;
    };
    // The case without columns has to come first, because columns added in one pass are still
    // there in the next.
    for (const Case& c : {Case{false, 1036}, Case{true, 1037}}) {
        if (c.columns)
            sixColumns();
        std::vector<int> shown;
        const auto driver = driveWith([&](platform::DialogSession& session) {
            platform::MessageBoxRecorder boxes;
            // The primary list is left alone. It already stands on the first column, so choosing
            // position 0 as secondary names column a twice.
            if (c.columns)
                session.selectItem(348, 0);
            EXPECT_FALSE(session.press(platform::kIdOk));
            // The recorder lives only inside the script, so its ids are copied out before it goes.
            // Cancel then ends the dialog that the refusal kept open.
            shown = boxes.shownIds();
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
        // Two ranges set the pattern to be continued: 0 to 10 becomes 1 and 10 to 20 becomes 2, so
        // a step of 10 in the data adds 1 to the new value. 35 lies in 30 to 40 and becomes 4; -5
        // lies in -10 to 0 and becomes 0. The value 10 ends one range and starts the next, and
        // with button 177 chosen it becomes 2.
        for (const auto& [id, text] : std::vector<std::pair<int, std::string>>{
                 {141, "0"}, {142, "10"}, {143, "1"}, {144, "10"}, {145, "20"}, {146, "2"}})
            session.setText(id, text);
        session.setCheck(107, 1);
        session.chooseRadio(177);
        session.setText(145, "5"); // below its from-value
        EXPECT_FALSE(session.press(platform::kIdOk));
        refusals.push_back(session.lastRefusal());
        session.setText(145, "twenty");
        EXPECT_FALSE(session.press(platform::kIdOk));
        refusals.push_back(session.lastRefusal());
        // Checked after both refusals and before the accepted OK, while the column must still hold
        // its original values.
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

// Modify Column on column 3 ("cyl") of three columns; the driver sets the controls and presses
// OK once; the messages shown and whether the dialog closed.
struct ModifyRun {
    // Filled inside the script, together with closed; padded and type are read from the dialog
    // object after doModal returns.
    std::vector<int> shown;
    bool closed = false;
    std::string padded;
    char type = 0;
};

class ModifyColumnDialog : public SheetDataDialogs {
protected:
    // The base setup has to run first. The three columns give the name checks something to clash
    // with, including a name with a blank in it.
    void SetUp() override
    {
        SheetDataDialogs::SetUp();
        addColumn("mpg", {"21", "22.8"});
        addColumn("Sales 1995", {"1", "2"});
        addColumn("cyl", {"6", "4"});
    }
    ModifyRun run(orvan::CModifyColumnDialog& dialog, const std::function<void(platform::DialogSession&)>& set)
    {
        ModifyRun result;
        const auto driver = driveWith([&](platform::DialogSession& session) {
            // Made before the controls are set, so messages raised by the setting itself are
            // recorded along with those from OK.
            platform::MessageBoxRecorder boxes;
            set(session);
            result.closed = session.press(platform::kIdOk);
            result.shown = boxes.shownIds();
            // A refused OK leaves the dialog open, and Cancel is what lets doModal return. The
            // name and type read afterwards are then not an accepted result, so callers check them
            // only where OK closed the dialog.
            if (!result.closed)
                session.press(platform::kIdCancel);
        });
        dialog.doModal();
        result.padded = dialog.m_strPadded;
        result.type = dialog.m_cType;
        return result;
    }
    // The dialog takes the column both ways, as number 3 counted from 1 and index 2 counted from
    // 0, and the two must agree. The old and the new type start equal, so a type change comes only
    // from a button pressed in the script.
    static void fillForCyl(orvan::CModifyColumnDialog& dialog, int type = 0)
    {
        dialog.m_strName = "cyl";
        dialog.m_nColumn = 3;
        dialog.m_nColumnIndex = 2;
        dialog.m_nWidth = 13;
        dialog.m_nDecimals = 2;
        dialog.m_nType = type;
        dialog.m_nOldType = type;
    }
};

TEST_F(ModifyColumnDialog, NamesAreCheckedAgainstTheRulesAndTheOtherColumns)
{
    struct Case {
        const char* name;
        int message; // 0: accepted
    };
    // Letter case and blanks are ignored when names are compared: MPG clashes with mpg, and
    // Sales1995 with Sales 1995. The column does not clash with itself, so cyl and CYL pass. A
    // name of the form col_ and a number passes when the number is the column's own, 3 here, and
    // is refused for 5.
    const Case cases[] = {
        {"Cylinders", 0},  {"cyl", 0},    {"CYL", 0}, {"col_3", 0},    {"Col_5", 1017}, {"1996 Sales", 1017},
        {"Sales 1996", 0}, {"x-y", 1017}, {"", 1017}, {"#n_@$%?.", 0}, {"MPG", 1041},   {"Sales1995", 1041},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orvan::CModifyColumnDialog dialog;
        fillForCyl(dialog);
        const ModifyRun result = run(dialog, [&](platform::DialogSession& session) { session.setText(141, c.name); });
        EXPECT_EQ(result.closed, c.message == 0);
        EXPECT_EQ(result.shown, c.message ? std::vector<int>{c.message} : std::vector<int>{});
        if (c.message == 0) {
            // An accepted name comes back filled up to 32 characters and spelled as typed:
            // Cylinders has 9, so 23 more follow it.
            EXPECT_EQ(result.padded.size(), 32u);
            EXPECT_EQ(result.padded.substr(0, std::string(c.name).size()), c.name);
        }
    }
}

TEST_F(ModifyColumnDialog, TypeChangesBetweenDateKindsAndTypesTheOlderFormatCannotKeepAreRefused)
{
    struct Case {
        int from;
        int button;
        bool oldFormat;
        int message;
        char letter;
    };
    // The starting types used here are 0 for N, 3 for D and 6 for T. Leaving the date kinds
    // altogether, as from D to N, is accepted. A letter of 0 marks a refused case, where the
    // resulting type is not compared.
    const Case cases[] = {
        {3, 182, false, 1057, 0}, // D to M
        {6, 236, false, 1057, 0}, // T to S
        {3, 176, false, 0, 'N'},  // D to N
        {0, 181, false, 0, 'D'},  // N to D
        {0, 237, false, 0, 'F'},  // fixed decimals, the digit chosen by the caller
        {0, 238, true, 854, 0},   // a formula column in the older format
        {0, 235, true, 854, 0},   {0, 181, true, 0, 'D'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        orvan::CModifyColumnDialog dialog;
        fillForCyl(dialog, c.from);
        // Set before the dialog opens, since the same button can be accepted or refused depending
        // on the format.
        dialog.m_bOldFormat = c.oldFormat ? 1 : 0;
        const ModifyRun result = run(dialog, [&](platform::DialogSession& session) { session.chooseRadio(c.button); });
        EXPECT_EQ(result.closed, c.message == 0);
        EXPECT_EQ(result.shown, c.message ? std::vector<int>{c.message} : std::vector<int>{});
        if (c.message == 0) {
            EXPECT_EQ(result.type, c.letter);
        }
    }
}

TEST_F(ModifyColumnDialog, FieldsOutOfBoundsAreRefusedAndALongFormulaIsKeptWholeUntilShortened)
{
    // A stored formula of 70 characters is shown whole; OK refuses it until it fits the field.
    const std::string longFormula = "mpg + mpg + mpg + mpg + mpg + mpg + mpg + mpg + mpg + mpg + mpg + mpg";
    // Guards the test itself: with a formula of 64 characters or fewer the first OK might not be
    // refused.
    ASSERT_GT(longFormula.size(), 64u);
    orvan::CModifyColumnDialog dialog;
    fillForCyl(dialog, 9);
    dialog.m_strFormula = longFormula;
    std::string shown;
    std::vector<int> refusals;
    bool closed = false;
    {
        const auto driver = driveWith([&](platform::DialogSession& session) {
            shown = session.text(144);
            // With a formula type the formula field is open and the decimals field is closed;
            // decimals become relevant once button 237 is chosen below.
            EXPECT_TRUE(session.dialog().getDlgItem(144)->isEnabled());
            EXPECT_FALSE(session.dialog().getDlgItem(143)->isEnabled());
            EXPECT_FALSE(session.press(platform::kIdOk));
            refusals.push_back(session.lastRefusal());
            // Each step mends the field refused before it and spoils another, so every OK has a
            // single reason to fail: first the formula's length, then the width of 71, then 10
            // decimals.
            session.setText(144, "mpg * 2");
            session.setText(145, "71");
            EXPECT_FALSE(session.press(platform::kIdOk));
            refusals.push_back(session.lastRefusal());
            session.setText(145, "13");
            session.chooseRadio(237);
            session.setText(143, "10");
            EXPECT_FALSE(session.press(platform::kIdOk));
            refusals.push_back(session.lastRefusal());
            session.setText(143, "3");
            closed = session.press(platform::kIdOk);
        });
        dialog.doModal();
    }
    EXPECT_EQ(shown, longFormula);
    // Text that is too long gives 965, while a number outside its range gives 964.
    EXPECT_EQ(refusals, (std::vector<int>{965, 964, 964}));
    EXPECT_TRUE(closed);
    EXPECT_EQ(dialog.m_cType, 'F');
    EXPECT_EQ(dialog.m_nDecimals, 3);

    // The older format takes names of at most 10 characters.
    orvan::CModifyColumnDialog older;
    fillForCyl(older);
    older.m_bOldFormat = 1;
    int refusal = 0;
    const auto driver = driveWith([&](platform::DialogSession& session) {
        // Eleven characters, one over the limit. The same name would fit the 32 characters of the
        // newer format.
        session.setText(141, "Cylinders12");
        EXPECT_FALSE(session.press(platform::kIdOk));
        refusal = session.lastRefusal();
        session.press(platform::kIdCancel);
    });
    older.doModal();
    EXPECT_EQ(refusal, 965);
}

// The formula's Transform button hands the whole formula to the expression editor and takes the
// edited one back, whatever its length.
TEST_F(ModifyColumnDialog, TheFormulaButtonEditsTheWholeFormula)
{
    const std::string longFormula(80, 'm');
    std::string handed;
    // Stands in for the expression editor. It keeps the text it was given, replaces it in place
    // and returns 1, after which the field shows the replacement.
    orvan::framework().editExpression = [&](std::string& expression) {
        handed = expression;
        expression = "mpg/2";
        return 1;
    };
    orvan::CModifyColumnDialog dialog;
    fillForCyl(dialog, 9);
    dialog.m_strFormula = longFormula;
    std::string after;
    const auto driver = driveWith([&](platform::DialogSession& session) {
        session.press(119);
        // Read from the field while the dialog is open, because the script then cancels and the
        // edit is not taken over through OK.
        after = session.text(144);
        session.press(platform::kIdCancel);
    });
    dialog.doModal();
    // The hook is shared state and refers to a local of this test, so it is cleared before that
    // local goes out of scope.
    orvan::framework().editExpression = nullptr;
    EXPECT_EQ(handed, longFormula);
    EXPECT_EQ(after, "mpg/2");
}

} // namespace
