/*
 * Drives cell edits through the grid view's item delegate, so that typed text takes the route of a
 * real edit into the column store. The helpers build a small sheet, save it and open it again,
 * which shows whether an edit reached the file and not just the screen. Sheet columns and rows
 * count from 1, records from 0. A sheet has to be loaded before it accepts typing.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "calllayer/grid_view.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_file_open.h"
#include "datasheet/data_file_save.h"
#include "datasheet/sheet_editing.h"
#include "resources/ADELMO/adelmo_ids.h"
#include "tests/datasheet/data_file_fixture.h"

namespace {

using namespace gridell;
using orvan::test::sheetSnapshot;
namespace ids = resource_ids::adelmo;

// Edits typed through the sheet's window, as the user makes them.
class CellEdits : public orvan::test::DataFileTest {
protected:
    // Types the text into the cell and ends the edit; false when the cell refused an editor.
    bool type(int column, int row, const QString& text)
    {
        grid.setActiveCell(column, row);
        QAbstractItemDelegate* delegate = view.itemDelegate();
        // The model counts rows and columns from 0, the sheet from 1.
        const QModelIndex cell = view.model()->index(row - 1, column - 1);
        QWidget* editor = delegate->createEditor(view.viewport(), QStyleOptionViewItem(), cell);
        if (!editor)
            return false;
        qobject_cast<QLineEdit*>(editor)->setText(text);
        // Committing is what hands the text to the sheet, so it has to come before the editor is
        // destroyed. A refused text still makes type return true, since an editor did open.
        delegate->setModelData(editor, view.model(), cell);
        delegate->destroyEditor(editor, cell);
        return true;
    }
    void twoColumns(std::string_view file)
    {
        OpenNewFile("<", "<Untitled>");
        for (const char* name : {"A", "B"}) {
            // A new column goes after those in use, so GetNcols() is its number in the calls that
            // follow.
            AddColumn(name, 'N', 13, 0);
            SetLength(GetNcols(), 2, 0);
            MySSSetData(GetNcols(), 1, "1");
            MySSSetData(GetNcols(), 2, "2");
        }
        ASSERT_EQ(CallSaveFile(path(file), file), 1);
    }
    void reopen(std::string_view file)
    {
        // Opening leaves the values in the file; without the load the sheet would take no edits.
        ASSERT_EQ(OpenNewFile(path(file), file), 1);
        ASSERT_EQ(LoadSheetValues(), 1);
    }

    tobrin::GridView view{grid};
};

TEST_F(CellEdits, TypedValuesBeyondTheUsedColumnsAreSaved)
{
    twoColumns("p.kd3");
    // Only columns 1 and 2 are in use, so typing into 4 brings 3 and 4 into use with their default
    // names, and the count becomes 4.
    ASSERT_TRUE(type(4, 1, "7"));
    EXPECT_EQ(store().columnCount(), 4);
    EXPECT_TRUE(store().modified());
    ASSERT_EQ(CallSaveFile(path("p.kd3"), "p.kd3"), 1);
    reopen("p.kd3");
    const auto columns = sheetSnapshot();
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[3].name, "Col_4");
    EXPECT_EQ(columns[3].cells, (std::vector<std::string>{"7", ""}));
    EXPECT_EQ(columns[0].cells, (std::vector<std::string>{"1", "2"}));

    OpenNewFile("<", "<Untitled>");
    ASSERT_TRUE(type(1, 1, "5"));
    ASSERT_EQ(CallSaveFile(path("new.kd3"), "new.kd3"), 1);
    reopen("new.kd3");
    ASSERT_EQ(sheetSnapshot().size(), 1u);
    EXPECT_EQ(sheetSnapshot()[0].cells, std::vector<std::string>{"5"});
}

// The cases run in order on one sheet, each starting from what the last one left.
TEST_F(CellEdits, RowsFollowTheEditsAndRefusedTextsGoBack)
{
    OpenNewFile("<", "<Untitled>");
    AddColumn("Day", 'D', 13, 0);
    AddColumn("Size", 'N', 13, 0);
    AddColumn("Name", 'C', 4, 0);
    SetLength(1, 2, 0);
    MySSSetData(1, 1, "3/7/97");
    MySSSetData(1, 2, "3/8/97");
    struct Case {
        int column;
        int row;
        const char* text;
        std::vector<int> messages;
        const char* shown;
        int rows; // of the column afterwards
        int rowCount;
    };
    // Typing 12 into row 6 stretches Size and the sheet to six rows. Emptying that cell again cuts
    // Size back to row 3, its last filled one, while the sheet keeps six rows. A refused text
    // brings back the old one and changes no length.
    const Case cases[] = {
        {1, 2, "2/30/97", {ids::kBadDateText}, "3/8/97", 2, 2},
        {2, 1, "1,5", {ids::kBadNumberText}, "", 0, 2},
        {2, 6, "12", {}, "12", 6, 6},
        {3, 1, "a longer name", {}, "a longer name", 1, 6},
        {2, 3, "4", {}, "4", 6, 6},
        {2, 6, "", {}, "", 3, 6},
        {1, 2, "", {}, "", 1, 6},
    };
    for (const Case& c : cases) {
        platform::MessageBoxRecorder boxes;
        ASSERT_TRUE(type(c.column, c.row, c.text)) << c.text;
        EXPECT_EQ(boxes.shownIds(), c.messages) << c.text;
        EXPECT_EQ(cell(c.column, c.row), c.shown) << c.text;
        EXPECT_EQ(store().record(c.column - 1).dimensions[0], c.rows) << c.text;
        EXPECT_EQ(store().rowCount(), c.rowCount) << c.text;
    }
    // The 13 characters of "a longer name" widened both the stored text length and the display
    // width.
    EXPECT_EQ(store().record(2).dimensions[1], 13);
    EXPECT_EQ(store().record(2).displayWidth, 13);
}

TEST_F(CellEdits, AnUnloadedSheetTakesNoTyping)
{
    twoColumns("u.kd3");
    ASSERT_EQ(OpenNewFile(path("u.kd3"), "u.kd3"), 1);
    ASSERT_FALSE(store().sheetLoaded());
    EXPECT_FALSE(type(1, 1, "9"));
    ASSERT_EQ(LoadSheetValues(), 1);
    EXPECT_EQ(cell(1, 1), "1");
    EXPECT_TRUE(type(1, 1, "9"));
    EXPECT_EQ(cell(1, 1), "9");
}

} // namespace

namespace {

// An undo restores the cell but stays pending, so repeating it writes the same old text instead of
// switching back to 6.
TEST_F(CellEdits, UndoPutsBackTheTextTheCellHadBeforeTheEdit)
{
    OpenNewFile("<", "<Untitled>");
    ASSERT_TRUE(type(1, 1, "5"));
    ASSERT_TRUE(type(1, 1, "6"));
    ASSERT_EQ(gridell::GetUndoType(), gridell::kUndoCellEdit);
    gridell::UndoCommand(35);
    EXPECT_EQ(cell(1, 1), "5");
    // The undo stays: a second one writes the old text again.
    EXPECT_EQ(gridell::GetUndoType(), gridell::kUndoCellEdit);
    gridell::UndoCommand(35);
    EXPECT_EQ(cell(1, 1), "5");
    EXPECT_EQ(gridell::GetUndoType(), gridell::kUndoCellEdit);
    // A refused text leaves the pending undo alone.
    ASSERT_TRUE(type(1, 2, "7"));
    // The column holds numbers, so x is refused. The pending undo still belongs to row 2, which
    // was empty before the 7.
    ASSERT_TRUE(type(1, 1, "x"));
    EXPECT_EQ(cell(1, 1), "5");
    gridell::UndoCommand(35);
    EXPECT_EQ(cell(1, 2), "");
}

} // namespace
