// The Casebook view's services to the analyses, on columns of the data sheet: the free slot,
// the field check, and variables read into an analysis record with the selection applied.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calllayer/grid_control.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "platform/message_box.h"
#include "records/missing_value.h"
#include "shell/variable_services.h"
#include "tests/analysis/framework_fixture.h"

namespace orvan::test {
namespace {

constexpr double kMissing = records::kMissing;

// Each test starts from a sheet of four columns with six rows and an open analysis record in slot
// 0. The columns cover what the services must tell apart: plain numbers, a selection of zeros,
// blanks and nonzero values, texts with blank cells among them, and a numeric column with no
// values.
class VariableServices : public FrameworkTest {
protected:
    void SetUp() override
    {
        // The data sheet is reached through a global accessor and outlives the fixture, while the
        // grid is a member of it. TearDown therefore detaches the grid before it is destroyed, so
        // the sheet keeps no pointer to it.
        gridell::dataSheet().attachSheetWindow(&grid, nullptr);
        gridell::dataSheet().newUntitledSheet();
        addColumn("x", {"1", "2", "3", "4", "5", "6"}, 'N');
        addColumn("keep", {"0", "-0", "", "-32767", "1", "2"}, 'N');
        addColumn("name", {"a", "", "c", "d", " ", "f"}, 'C');
        addColumn("empty", {"", "", "", "", "", ""}, 'N');
        casebook.launchSlot = 0;
        // Taken after the columns are filled, so the launch has six rows and a six-row variable
        // does not count as one of another length.
        casebook.launchRows = gridell::GetNrows();
        record = openAnalysisRecord(casebook);
        // Loaded variables are brought to this number of rows. A test that needs padding raises
        // it.
        record->rowsAtSetup = 6;
    }
    void TearDown() override
    {
        FrameworkTest::TearDown();
        gridell::dataSheet().attachSheetWindow(nullptr, nullptr);
    }

    // Appends a column, sets its type and length, then writes the cells, whose rows count from 1.
    // It returns void because the ASSERT macros need that; a failed one leaves only this helper.
    void addColumn(const std::string& name, const std::vector<std::string>& cells, char type)
    {
        // Text cells are 8 characters wide, which is why the texts expected further down come in
        // blocks of 8.
        const int width = type == 'C' ? 8 : 13;
        ASSERT_EQ(gridell::AddColumn(name, type, width, 0), 1);
        // The new column is the last one, so the column count is also its number, counted from 1.
        const int column = gridell::GetNcols();
        ASSERT_EQ(gridell::SetType(column, type, width, 0), 1);
        gridell::TieFile(0);
        ASSERT_EQ(gridell::SetLength(column, static_cast<int>(cells.size()), 0), 1);
        for (std::size_t row = 0; row < cells.size(); ++row)
            gridell::MySSSetData(column, static_cast<int>(row) + 1, cells[row]);
        gridell::UntieFile();
    }

    // Slot 0 applies that record's selection, and -1 loads every row. A refused load is reported
    // with its expression, but the test goes on with the entry as it was left.
    records::VariableEntry loaded(int slotArgument, const std::string& expression)
    {
        records::VariableEntry entry;
        entry.expression = expression;
        EXPECT_EQ(LoadVariable(slotArgument, entry), 1) << expression;
        return entry;
    }

    tobrin::GridControl grid;
    AnalysisRecord* record = nullptr;
};

// The lowest slots are filled, so with 63 in use the answer is index 63, the last one. The slot
// check and the window check both run: a full book with five windows gives both messages, 1002
// first, and with two slots in use slot 2 is free but five windows still refuse it.
TEST_F(VariableServices, TheFreeSlotIsTheLowestAndFiveOpenWindowsRefuseAnother)
{
    struct Case {
        int slotsInUse;
        int openWindows;
        int slot;
        std::vector<int> messages;
    };
    const Case cases[] = {
        {63, 4, 63, {}},
        {64, 4, -1, {1002}},
        {64, 5, -1, {1002, 1061}},
        {2, 5, -1, {1061}},
    };
    closeAnalysisRecord(0);
    for (const Case& c : cases) {
        records::COrvanDoc book;
        for (int k = 0; k < c.slotsInUse; ++k)
            book.slotInUse[static_cast<std::size_t>(k)] = 1;
        book.openAnalysisCount = c.openWindows;
        platform::MessageBoxRecorder boxes;
        EXPECT_EQ(FindFreeSlot(book), c.slot) << c.slotsInUse;
        EXPECT_EQ(boxes.shownIds(), c.messages) << c.slotsInUse;
    }
}

// Field 0 differs from the numbered fields: a blank gives 1009 instead of 1019, and a text column
// is refused without a message where field 3 gives 1022. Names match regardless of case and
// surrounding blanks, and an expression such as LOG(x) is accepted as well as a bare column.
TEST_F(VariableServices, AFieldIsCheckedAgainstTheDataSheet)
{
    struct Case {
        int field;
        std::string text;
        int blankAllowed;
        int textAllowed;
        int result;
        std::vector<int> messages;
    };
    // clang-format off
    const Case cases[] = {
        {2, "", 0, 0, 0, {1019}},
        {0, "", 0, 0, 0, {1009}},
        {2, "", 1, 0, 1, {}},
        {3, "name", 0, 0, 0, {1022}},
        {0, "name", 0, 0, 0, {}},
        {1, "name", 0, 1, 1, {}},
        {1, " X ", 0, 0, 1, {}},
        {1, "LOG(x)", 0, 0, 1, {}},
        {1, "nosuch", 0, 0, 0, {1554}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in field " + std::to_string(c.field));
        platform::MessageBoxRecorder boxes;
        EXPECT_EQ(CheckVariableField(casebook, c.field, c.text, c.blankAllowed, c.textAllowed), c.result);
        EXPECT_EQ(boxes.shownIds(), c.messages);
        // Each accepted variable has the six rows of the launch, so no case may mark it.
        EXPECT_EQ(casebook.launchLengthChanged, 0);
    }
    platform::MessageBoxRecorder boxes;
    CheckVariableField(casebook, 2, "", 0, 0);
    EXPECT_EQ(boxes.shown().at(0).text, "Entry in field #2 cannot be blank.");
}

TEST_F(VariableServices, AVariableOfAnotherLengthMarksTheLaunch)
{
    // Longer than the rows at launch: they are raised; shorter: they stay.
    for (const auto& [rowsAtLaunch, rowsAfter] : {std::pair{4, 6}, std::pair{10, 10}}) {
        casebook.launchRows = rowsAtLaunch;
        // Cleared on each pass, or the mark left by the first pair would satisfy the second. A
        // difference in length is no refusal: the check still returns 1.
        casebook.launchLengthChanged = 0;
        EXPECT_EQ(CheckVariableField(casebook, 1, "x * 2", 0, 0), 1);
        EXPECT_EQ(casebook.launchLengthChanged, 1);
        EXPECT_EQ(casebook.launchRows, rowsAfter);
    }
}

TEST_F(VariableServices, TheSelectionLeavesOutRowsOfZeroOrMissing)
{
    record->selectionEntry.expression = "keep";
    platform::MessageBoxRecorder boxes;
    // The selection has to be loaded here first; the loads below for slot 0 then apply it.
    ASSERT_EQ(ReloadAuxVariables(0), 1);
    EXPECT_TRUE(boxes.shown().empty());

    const records::VariableEntry x = loaded(0, "x");
    // Rows left out become missing in place, so the others keep their positions. The cells 0, -0
    // and blank drop rows 1 to 3, while -32767 is a nonzero number here and keeps row 4.
    EXPECT_EQ(*x.numbers(), (std::vector<double>{kMissing, kMissing, kMissing, 4, 5, 6}));
    EXPECT_EQ(x.count, 3);
    EXPECT_EQ(x.minimum, 4);
    EXPECT_EQ(x.maximum, 6);

    const records::VariableEntry all = loaded(-1, "x");
    EXPECT_EQ(all.count, 6);
    EXPECT_EQ(all.minimum, 1);

    // Texts: the count is of the rows that are not blank before the selection blanks its rows.
    const records::VariableEntry name = loaded(0, "name");
    EXPECT_EQ(name.type, 'C');
    EXPECT_EQ(name.count, 4);
    // Six cells of 8 characters: 24 blanks for the three rows left out, then d, the cell of row 5
    // that was blank already, and f. The count stays 4, for a, c, d and f.
    EXPECT_EQ(*name.characters(), std::string(24, ' ') + "d       " + std::string(8, ' ') + "f       ");

    // A column without values still loads with result 1; its minimum and maximum are then the
    // missing value, not 0.
    const records::VariableEntry empty = loaded(0, "empty");
    EXPECT_EQ(empty.count, 0);
    EXPECT_EQ(empty.minimum, kMissing);
    EXPECT_EQ(empty.maximum, kMissing);
}

// The expression gives six values for eight rows, so two missing values follow. They enter neither
// the count nor the maximum.
TEST_F(VariableServices, AShortExpressionIsPaddedWithMissingValues)
{
    record->rowsAtSetup = 8;
    const records::VariableEntry doubled = loaded(0, "x * 2");
    EXPECT_EQ(*doubled.numbers(), (std::vector<double>{2, 4, 6, 8, 10, 12, kMissing, kMissing}));
    EXPECT_EQ(doubled.count, 6);
    EXPECT_EQ(doubled.maximum, 12);
}

TEST_F(VariableServices, OptionalVariablesThatNoLongerCheckAreLeftEmpty)
{
    record->labelEntry.expression = "nosuch";
    record->brushEntry.expression = "name";
    record->selectionEntry.expression = "name";
    record->toolMode = 2;
    platform::MessageBoxRecorder boxes;
    // A variable that fails its check is reported and dropped, but the reload as a whole still
    // succeeds. 1554 is the message for an unknown name, as in the field check.
    EXPECT_EQ(ReloadAuxVariables(0), 1);
    EXPECT_EQ(boxes.shownIds(), (std::vector<int>{1554, 1027, 1028, 1026}));
    EXPECT_FALSE(record->labelEntry.hasData());
    EXPECT_FALSE(record->brushEntry.hasData());
    EXPECT_FALSE(record->selectionEntry.hasData());
    // The mode was set to 2 above so that its return to 0 can be seen.
    EXPECT_EQ(record->toolMode, 0);
}

// The index counts from 0, unlike the column numbers that addColumn uses: keep is the second
// column and gives 1. Blanks inside the name are ignored too.
TEST_F(VariableServices, ColumnsAreFoundWithoutRegardToCaseOrBlanks)
{
    EXPECT_EQ(FindColumnIndex(" KEEP "), 1);
    EXPECT_EQ(FindColumnIndex("n a m e"), 2);
    EXPECT_EQ(FindColumnIndex("nosuch"), -1);
}

} // namespace
} // namespace orvan::test
