/*
 * Checks formula columns of the data sheet from definition to filled cells, together with the
 * transform, the hand-over of values and the preview that evaluate the same kind of expression. A
 * test appends a column, gives it a formula through modifycolumn, fills with FillAllFormulaColumns
 * and then reads the result back through the evaluator or as cell text. The fixture supplies the
 * sheet and its named columns. Records are counted from 0 but grid columns and rows from 1, so
 * grid column 2 is record 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "calllayer/call_layer.h"
#include "datasheet/cell_text.h"

#include "datasheet/column_exports.h"
#include "datasheet/expression_exports.h"
#include "datasheet/formula_columns.h"
#include "resources/ADELMO/adelmo_ids.h"
#include "tests/datasheet/formula_sheet_fixture.h"

namespace {

using namespace gridell;
using orvan::test::evaluateThroughHandOver;
using orvan::test::M;
namespace ids = resource_ids::adelmo;

class FormulaColumns : public orvan::test::FormulaSheet {
protected:
    // Appends a column and makes it a formula column; the result of modifycolumn.
    int addFormulaColumn(const char* name, const char* formula)
    {
        // The column starts out numeric and modifycolumn may change that to suit the formula:
        // STRIPBLANKS(u) turns it into 'C'. The appended column is the last one, hence record
        // GetNcols() - 1.
        AddColumn(name, 'N', 13, 0);
        return modifycolumn(GetNcols() - 1, "", 'X', 0, name, formula, 1, 13);
    }
    std::vector<double> values(const char* name)
    {
        // A column name alone is a valid expression, so the column is read through the evaluator
        // and rows without a value come back as M.
        return evaluateThroughHandOver(name).numbers;
    }
    std::vector<std::string> cells(int column, int rows)
    {
        std::vector<std::string> texts;
        for (int row = 1; row <= rows; ++row)
            texts.push_back(cell(column, row));
        return texts;
    }
};

TEST_F(FormulaColumns, FollowTheirSourceColumnAfterAnEdit)
{
    EXPECT_EQ(HasFormulas(), 0);
    ASSERT_EQ(addFormulaColumn("twice", "q*2"), 1);
    EXPECT_EQ(HasFormulas(), 1);
    FillAllFormulaColumns();
    EXPECT_EQ(values("twice"), (std::vector<double>{2, 8, 18, 32, 50}));
    const int column = GetNcols();
    EXPECT_EQ(GetFormatType(column - 1), 'X');
    EXPECT_TRUE(grid.isLocked(column, 1));

    // Column 2 is q. Its first cell goes from 1 to 10, so the first result goes from 2 to 20 while
    // the other four must not move.
    ASSERT_EQ(MySSSetData(2, 1, "10"), 1);
    FillAllFormulaColumns();
    EXPECT_EQ(values("twice"), (std::vector<double>{20, 8, 18, 32, 50}));
    // Refilling must not cost the column its format letter or its lock.
    EXPECT_EQ(GetFormatType(column - 1), 'X');
    EXPECT_TRUE(grid.isLocked(column, 1));
}

TEST_F(FormulaColumns, HoldOnlyTheirResultWhenItGetsShorter)
{
    ASSERT_EQ(addFormulaColumn("kept", "COMPRESS(a,s)"), 1);
    ASSERT_EQ(addFormulaColumn("label", "COMPRESS(t,s)"), 1);
    FillAllFormulaColumns();
    // Two columns were added, so grid column GetNcols() is label and the one before it is kept.
    const int kept = GetNcols() - 1;
    EXPECT_EQ(cells(kept, 2), (std::vector<std::string>{"1", "3"}));

    // Column 4 is s, which so far selects rows 1 and 3. With a 0 in its first cell only row 3
    // passes, and kept shrinks from 1, 3 to 3 alone. A leftover 3 in its second row would make
    // SUM(kept) 6.
    ASSERT_EQ(MySSSetData(4, 1, "0"), 1);
    FillAllFormulaColumns();
    EXPECT_EQ(values("kept"), (std::vector<double>{3, M, M, M, M}));
    EXPECT_EQ(evaluateThroughHandOver("SUM(kept)").numbers, std::vector<double>{3});
    EXPECT_EQ(evaluateThroughHandOver("label").texts, (std::vector<std::string>{"b  ", "   ", "   ", "   ", "   "}));
}

TEST_F(FormulaColumns, AreFilledAfterTheFormulaColumnsTheyReferTo)
{
    ASSERT_EQ(addFormulaColumn("early", "0"), 1);
    ASSERT_EQ(addFormulaColumn("late", "q*2"), 1);
    ASSERT_EQ(modifycolumn(GetNcols() - 2, "", 'X', 0, "early", "late+1", 1, 13), 1);
    FillAllFormulaColumns();
    EXPECT_EQ(values("early"), (std::vector<double>{3, 9, 19, 33, 51}));
}

TEST_F(FormulaColumns, ThatWouldReferToThemselvesAreRefused)
{
    ASSERT_EQ(addFormulaColumn("f1", "q*2"), 1);
    ASSERT_EQ(addFormulaColumn("f2", "f1+1"), 1);
    const int f1 = GetNcols() - 2;
    struct Case {
        int record;
        const char* name;
        const char* formula;
    };
    // f2 already refers to f1, so f2*2 in f1 would close the loop. F1+1 also shows that names
    // match regardless of case.
    const Case cases[] = {
        {f1, "f1", "F1+1"},         // directly
        {f1, "f1", "f2*2"},         // through another formula column
        {f1 + 1, "f2", "LOG(f2)"},  // directly, inside a function
        {f1 + 1, "f3", "f3+f1"},    // under its new name
    };
    for (const Case& c : cases) {
        platform::MessageBoxRecorder recorder;
        EXPECT_EQ(modifycolumn(c.record, "", 'X', 0, c.name, c.formula, 1, 13), 0) << c.formula;
        EXPECT_EQ(recorder.shownIds(), std::vector<int>{ids::kFormulaColumnCycle}) << c.formula;
    }
    // The refused changes must not have replaced the stored formula.
    std::string formula;
    GetFormula(formula, f1);
    EXPECT_EQ(std::string(trimBlanks(formula)), "q*2");

    // A cycle that comes with the records (a file written elsewhere) is reported, and its
    // columns keep their cells.
    store().record(f1).formula = PadFormulaText("f2*2");
    FillAllFormulaColumns();
    // Recording starts after the first fill, so the single message belongs to the second: the
    // cycle is reported again on a later fill, and once rather than for each column in it.
    platform::MessageBoxRecorder recorder;
    FillAllFormulaColumns();
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{ids::kFormulaColumnCycle});
}

TEST_F(FormulaColumns, ResultTypeFollowsTheFormula)
{
    // A type is given even when the formula has no usable value: an unknown name and a division by
    // zero both count as 'N'.
    EXPECT_EQ(formulaResultTypeOf("JOIN(t,t)"), 'C');
    EXPECT_EQ(formulaResultTypeOf("t"), 'C');
    EXPECT_EQ(formulaResultTypeOf("nosuch"), 'N');
    EXPECT_EQ(formulaResultTypeOf("1/0"), 'N');
    ASSERT_EQ(addFormulaColumn("label", "STRIPBLANKS(u)"), 1);
    EXPECT_EQ(GetType(GetNcols() - 1), 'C');
    FillAllFormulaColumns();
    EXPECT_EQ(evaluateThroughHandOver("label").texts.at(0), "ab cd   ");
}

TEST_F(FormulaColumns, TransformReplacesAColumnWithAnUndoCopy)
{
    // The target is a grid column, so 1 is x. The replaced column goes to the clip block and its
    // record to the undo data.
    ASSERT_EQ(CallTheParser(1, "q*2"), 1);
    EXPECT_EQ(values("x"), (std::vector<double>{2, 8, 18, 32, 50}));
    EXPECT_EQ(dataSheet().undo.kind, kUndoFormulaColumn);
    EXPECT_EQ(dataSheet().undo.block.firstColumn, 1);
    EXPECT_EQ(dataSheet().undo.savedRecord.dimensions[0], 5);
    ASSERT_TRUE(tobrin::callLayer().clipBlock.has_value());
    EXPECT_EQ(tobrin::callLayer().clipBlock->texts.at(3), "");  // the old missing cell

    // Shorter: the old cells past the result are blanked. Longer: the column grows.
    ASSERT_EQ(CallTheParser(2, "TAKE(q,2)"), 1);
    EXPECT_EQ(cells(2, 5), (std::vector<std::string>{"1", "4", " ", " ", " "}));
    EXPECT_EQ(store().record(1).dimensions[0], 2);
    ASSERT_EQ(CallTheParser(3, "COUNT(1,7,1)"), 1);
    EXPECT_EQ(GetNrows(), 7);
    EXPECT_EQ(cell(3, 7), "7");

    // Characters into a number column and back; dates arrive as their day numbers.
    ASSERT_EQ(CallTheParser(4, "t"), 1);
    EXPECT_EQ(GetType(3), 'C');
    EXPECT_EQ(GetWidth(3), 3);
    EXPECT_EQ(cells(4, 3), (std::vector<std::string>{"b", "a", "b"}));
    ASSERT_EQ(CallTheParser(7, "r/4"), 1);
    EXPECT_EQ(GetType(6), 'N');
    EXPECT_EQ(cells(7, 4), (std::vector<std::string>{"2.5", "5", "5", "7.5"}));
    ASSERT_EQ(CallTheParser(10, "d"), 1);
    EXPECT_EQ(cells(10, 2), (std::vector<std::string>{"2", "3"}));
}

TEST_F(FormulaColumns, TransformThatFailsLeavesTheSheetAsItWas)
{
    const std::vector<std::string> before = cells(1, 5);
    const ColumnRecord record = store().record(0);
    struct Case {
        const char* expression;
        int message;
    };
    // x starts with 1, so 1/(x-1) divides by zero in row 1 and x*1e308*10 passes the largest
    // double there.
    const Case cases[] = {
        {"1/(x-1)", ids::kDivisionByZero},
        {"nosuch*2", ids::kNoSuchName},
        {"(x", ids::kUnbalancedParentheses},
        {"SQRT(t)", ids::kNeedsNumbers},
        {"COUNT(1,40000,1)", ids::kTooManyValues},
        // Past the range of doubles: missing values, and said so, as for EXP of too large a number.
        {"x*1e308*10", ids::kResultTooLarge},
        {"10^309+x", ids::kResultTooLarge},
        {"FACT(171)+x", ids::kResultTooLarge},
        {"EXP(1000)+x", ids::kExpDomain},
    };
    for (const Case& c : cases) {
        platform::MessageBoxRecorder recorder;
        // The hand-over passes a domain error on as a missing value with a code, but a transform
        // gives up: it returns 0 and keeps the old column.
        EXPECT_EQ(CallTheParser(1, c.expression), 0) << c.expression;
        EXPECT_EQ(recorder.shownIds(), std::vector<int>{c.message}) << c.expression;
        EXPECT_EQ(cells(1, 5), before) << c.expression;
        EXPECT_EQ(store().record(0).dimensions[0], record.dimensions[0]);
        EXPECT_EQ(store().record(0).typeLetter, record.typeLetter);
    }
    EXPECT_EQ(store().lockCount(), 0);
    EXPECT_EQ(tobrin::callLayer().cursorCount, 0);
}

TEST_F(FormulaColumns, HandOverGivesValuesThenMissingAndReleasesTheSheet)
{
    // SetupTheData opens a hand-over, GetTheInfo describes it, SendTheData(1, ...) yields one
    // value after another and SendTheData(0, ...) closes it.
    ASSERT_EQ(SetupTheData("LOG(q)"), 1);
    EXPECT_EQ(GetTheInfo(0), 5);
    EXPECT_EQ(GetTheInfo(1), 'N');
    EXPECT_EQ(GetTheInfo(2), 8);
    EXPECT_EQ(GetTheInfo(3), -1);
    EXPECT_EQ(GetTheInfo(4), 0);
    EXPECT_EQ(store().lockCount(), 1);  // held until the closing call
    records::SheetValue value;
    // Only the fifth value survives the loop, the logarithm of 25, the last entry of q. The next
    // call is past the end and yields M.
    for (int i = 0; i < 5; ++i)
        SendTheData(1, value);
    EXPECT_DOUBLE_EQ(value.number, std::log(25.0));
    SendTheData(1, value);
    EXPECT_EQ(value.number, M);
    SendTheData(0, value);
    EXPECT_EQ(store().lockCount(), 0);

    // A plain column hands over its record; the reader reads the sheet itself.
    ASSERT_EQ(SetupTheData("q"), 1);
    // q is record 1; the computed result above had no record and gave -1.
    EXPECT_EQ(GetTheInfo(3), 1);
    EXPECT_EQ(GetTheInfo(0), 5);
    EXPECT_EQ(store().lockCount(), 0);

    // Characters come at their width, blanks past the end; a hand-over left open is closed by
    // the next one.
    ASSERT_EQ(SetupTheData("TAKE(t,1)"), 1);
    ASSERT_EQ(SetupTheData("TAKE(t,1)"), 1);
    SendTheData(1, value);
    EXPECT_EQ(value.text, "b  ");
    SendTheData(1, value);
    EXPECT_EQ(value.text, "   ");
    SendTheData(0, value);
    // Two set-ups share one closing call, so the count is 0 only if the second set-up released the
    // lock of the first.
    EXPECT_EQ(store().lockCount(), 0);
    EXPECT_EQ(tobrin::callLayer().cursorCount, 0);
}

TEST_F(FormulaColumns, PreviewShowsTheCountAndTheFirstThreeValues)
{
    platform::MessageBoxRecorder recorder;
    // q/4 has five values, 0.25 to 6.25, of which three are printed. 1/0 brings up its error
    // message instead of a preview.
    DisplayTheResults("q/4");
    DisplayTheResults("TAKE(t,2)");
    DisplayTheResults("1/0");
    ASSERT_EQ(recorder.shown().size(), 3u);
    EXPECT_EQ(recorder.shown()[0].text, "The result has 5 numeric values.\r\n"
                                        "Value 1:                 0.25\r\n"
                                        "Value 2:                  1.0\r\n"
                                        "Value 3:                 2.25\r\n");
    EXPECT_EQ(recorder.shown()[1].text, "The result has 2 character values.\r\nValue 1: b  \r\nValue 2: a  \r\n");
    EXPECT_EQ(recorder.shown()[2].messageId, ids::kDivisionByZero);
}

}  // namespace
