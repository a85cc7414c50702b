// Reading an analysis' variables from the data sheet through its exports: columns by name,
// expressions, the selection, the fields' checks and the launch's row count.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datasheet/column_exports.h"
#include "datasheet/command_status.h"
#include "datasheet/data_access.h"
#include "modules/framework/module_context.h"
#include "modules/framework/variables.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/missing_value.h"
#include "tests/datasheet/sheet_fixture.h"

namespace modframework {
namespace {

constexpr double M = records::kMissing;
constexpr int kSlot = 7;

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// Columns x (5, 6, 7), w (a, b, blank), sel (1, 0, 1) and four (1 to 4), a record of three
// rows filed under a slot, and the test module's messages.
class VariablesTest : public orvan::test::LoadedSheet {
protected:
    void SetUp() override
    {
        LoadedSheet::SetUp();
        addColumn("x", 'N', 13, {"5", "6", "7"});
        addColumn("w", 'C', 1, {"a", "b", " "});
        addColumn("sel", 'N', 13, {"1", "0", "1"});
        addColumn("four", 'N', 13, {"1", "2", "3", "4"});
        moduleContext().useResourceModule("TESTMODULE");
        moduleContext().setCasebook(&casebook_);
        record_.rowsAtSetup = 3;
        fileRecord(kSlot, &record_, nullptr);
    }
    void TearDown() override
    {
        fileRecord(kSlot, nullptr, nullptr);
        moduleContext().setCasebook(nullptr);
        moduleContext().useResourceModule({});
        LoadedSheet::TearDown();
    }

    static void addColumn(const char* name, char type, int width, const std::vector<const char*>& texts)
    {
        ASSERT_EQ(gridell::AddColumn(name, type, width, 0), 1);
        const int column = gridell::GetNcols();
        ASSERT_EQ(gridell::SetType(column, type, width, 0), 1);
        ASSERT_EQ(gridell::Status(23), 0);
        gridell::TieFile(0);
        gridell::SetLength(column, static_cast<int>(texts.size()), 0);
        for (std::size_t r = 0; r < texts.size(); ++r)
            gridell::MySSSetData(column, static_cast<int>(r) + 1, texts[r]);
        gridell::UntieFile();
    }

    records::VariableEntry load(const std::string& text, int slot = kSlot)
    {
        records::VariableEntry entry;
        entry.expression = text;
        EXPECT_EQ(LoadVariable(slot, entry), 1) << text;
        return entry;
    }

    records::COrvanDoc casebook_;
    Record record_;
};

TEST_F(VariablesTest, ColumnsAndExpressionsUnderTheSelection)
{
    const records::VariableEntry plain = load("x");
    EXPECT_EQ(*plain.numbers(), (std::vector<double>{5, 6, 7}));
    EXPECT_EQ(plain.type, 'N');
    EXPECT_EQ(plain.width, 1);
    EXPECT_EQ(*load("(X)").numbers(), *plain.numbers()) << "in parentheses, in any case";

    record_.selectionEntry.expression = "sel";
    ASSERT_EQ(ReloadAuxVariables(kSlot), 1);
    ASSERT_NE(record_.selectionEntry.numbers(), nullptr);
    const records::VariableEntry selected = load("x");
    EXPECT_EQ(*selected.numbers(), (std::vector<double>{5, M, 7}));
    EXPECT_EQ(selected.count, 2);
    EXPECT_EQ(selected.minimum, 5);
    EXPECT_EQ(selected.maximum, 7);
    EXPECT_EQ(*load("x", -1 - kSlot).numbers(), (std::vector<double>{5, 6, 7})) << "read without the selection";

    // Characters are counted before the selection blanks a row.
    const records::VariableEntry text = load("w");
    EXPECT_EQ(text.type, 'C');
    EXPECT_EQ(*text.characters(), "a  ");
    EXPECT_EQ(text.count, 2);

    const records::VariableEntry doubled = load("x*2");
    EXPECT_EQ(*doubled.numbers(), (std::vector<double>{10, M, 14}));

    // A missing selection value leaves the row out of numbers as well as texts, as it does in the
    // main program.
    record_.selectionEntry.data = std::vector<double>{M, 1, 1};
    EXPECT_EQ(*load("x").numbers(), (std::vector<double>{M, 6, 7}));
    EXPECT_EQ(*load("w").characters(), " b ");

    // The record's rows decide how much is read: beyond a column's end the rows are missing.
    record_.rowsAtSetup = 5;
    record_.selectionEntry.freeData();
    EXPECT_EQ(*load("x").numbers(), (std::vector<double>{5, 6, 7, M, M}));
    EXPECT_EQ(*load("w").characters(), "ab   ");

    const records::VariableEntry none = load("x*0+(-32768)");
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.minimum, M);
    EXPECT_EQ(none.maximum, M);

    EXPECT_EQ(FindColumnIndex(" S E L "), 2);
    EXPECT_EQ(FindColumnIndex("nosuch"), -1);
}

TEST_F(VariablesTest, FieldChecksAndTheLaunchsRowCount)
{
    platform::MessageBoxRecorder boxes;
    EXPECT_EQ(CheckVariableField(3, "", 1, 0), 1);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(CheckVariableField(3, "", 0, 0), 0);
    EXPECT_EQ(CheckVariableField(2, "w", 0, 0), 0);
    EXPECT_EQ(CheckVariableField(2, "w", 0, 1), 1);
    EXPECT_EQ(ValidateVariableList(4, "x\r\nsel\r\n", 0, 0, 1), 0);
    EXPECT_EQ(ValidateVariableList(4, "x\r\n\r\nsel", 0, 0, 2), 1);
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_EQ(boxes.shown()[0].text, "Entry in field #3 cannot be blank.");
    EXPECT_EQ(boxes.shown()[1].text, "Entry in field #2 must be numeric.");
    EXPECT_EQ(boxes.shown()[2].text, "Field #4 cannot have more than 1 variables.");

    // A variable of more rows than the launch recorded raises the count; of fewer, only flags it.
    casebook_.launchRows = 3;
    EXPECT_EQ(CheckVariableField(1, "four", 0, 0), 1);
    EXPECT_EQ(casebook_.launchRows, 4);
    EXPECT_EQ(casebook_.launchLengthChanged, 1);
    casebook_.launchRows = 9;
    casebook_.launchLengthChanged = 0;
    EXPECT_EQ(CheckVariableField(1, "x", 0, 0), 1);
    EXPECT_EQ(casebook_.launchRows, 9);
    EXPECT_EQ(casebook_.launchLengthChanged, 1);

    boxes.clear();
    char type = 0;
    int width = 0;
    int rows = 0;
    EXPECT_EQ(FetchVariableData("", nullptr, -1, type, width, rows), 0);
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1009});
}

} // namespace
} // namespace modframework
