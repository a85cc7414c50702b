/*
 * Tests the text side of the analysis framework: string helpers, the message shown for an
 * exception, lists of variables, the layout of pane text, and two rules for filling an item's
 * pane. Plain tests pass values in and compare what comes out; those on a fixture work on an
 * opened record or window. Messages are caught by a recorder that is alive during the call, so a
 * test compares the ids shown.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "analysis/builtin/item_entry.h"
#include "analysis/builtin/builtin_pane_text.h"
#include "kit/text_table.h"
#include "analysis/builtin/variable_lists.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/framework/warnings.h"
#include "kit/string_helpers.h"
#include "platform/exceptions.h"
#include "platform/message_box.h"
#include "tests/analysis/dispatch_fixture.h"

namespace {

using orvan::test::DispatchTest;
using orvan::test::FrameworkTest;

TEST(StringHelpers, FieldsBlanksAndQuotes)
{
    // Bit numbers wrap at 32: 33 becomes 1, which is set in 2 but not in 5 (binary 101), and -1
    // becomes 31, the top bit.
    EXPECT_TRUE(orvan::IsBitSet(2u, 33)) << "bit 33 reads bit 1";
    EXPECT_FALSE(orvan::IsBitSet(5u, 33));
    EXPECT_TRUE(orvan::IsBitSet(0x80000000u, -1));

    // The explicit length keeps the zero byte and the j after it; the literal alone would end
    // after h.
    const std::string packed("abcdefgh\0j", 10);
    // Fields count from 0, so field 2 of width 3 starts at offset 6. Field 4 would start at 12,
    // beyond the ten characters of packed.
    EXPECT_EQ(orvan::GetFixedString("abcdefghi", 3, 2), "ghi");
    EXPECT_EQ(orvan::GetFixedString(packed, 3, 2), "gh") << "a zero byte ends the field";
    EXPECT_EQ(orvan::GetFixedString(packed, 3, 4), "") << "past the end";

    EXPECT_TRUE(orvan::IsEmptyOrBlank(""));
    EXPECT_TRUE(orvan::IsEmptyOrBlank("   "));
    // A tab is not a blank here.
    EXPECT_FALSE(orvan::IsEmptyOrBlank(" \t "));

    struct Case {
        const char* text;
        const char* trimmedRight;
        const char* withoutBlanks;
    };
    // Quote marks are dropped even where one kind stands inside the other: the part "c 'd" comes
    // out as c d, with its blank kept.
    const Case cases[] = {
        {"  y  ", "  y", "y"},
        {"log( X 1 )", "log( X 1 )", "log(X1)"},
        {" \"my col\" ", " \"my col\"", "my col"},
        {"'a b' + \"c 'd\"", "'a b' + \"c 'd\"", "a b+c d"},
        {"   ", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(orvan::TrimRightBlanks(c.text), c.trimmedRight);
        EXPECT_EQ(orvan::RemoveBlanksOutsideQuotes(c.text), c.withoutBlanks);
        std::string inPlace = c.text;
        orvan::RemoveBlanksOutsideQuotesInPlace(inPlace);
        EXPECT_EQ(inPlace, c.withoutBlanks);
    }
}

TEST(ExceptionMessages, EachKindShowsItsMessage)
{
    struct Case {
        std::exception_ptr error;
        std::vector<int> shown;
    };
    // The two file errors that show a message give 1073 plus their number: 3 gives 1076 and 14
    // gives 1087. Number 20 shows nothing, and an exception of no special kind shares 1089 with
    // UserError.
    const Case cases[] = {
        {std::make_exception_ptr(platform::MemoryError()), {1073}},
        {std::make_exception_ptr(std::bad_alloc()), {1073}},
        {std::make_exception_ptr(platform::FileError(3)), {1076}},
        {std::make_exception_ptr(platform::FileError(14)), {1087}},
        {std::make_exception_ptr(platform::FileError(20)), {}},
        {std::make_exception_ptr(platform::ResourceError()), {1088}},
        {std::make_exception_ptr(platform::UserError()), {1089}},
        {std::make_exception_ptr(std::runtime_error("x")), {1089}},
    };
    for (const auto& c : cases) {
        platform::MessageBoxRecorder recorder;
        orvan::ShowExceptionMessage(c.error);
        EXPECT_EQ(recorder.shownIds(), c.shown);
    }
}

using VariableListTest = FrameworkTest;

TEST_F(VariableListTest, NonEmptyLinesFillTheTableUpToItsSize)
{
    orvan::AnalysisRecord* record = orvan::openAnalysisRecord(casebook);
    // The empty line takes no entry, so the third line lands in entry 1.
    orvan::StoreColumnEntries(record->slot, "x\r\n\r\n  y  ");
    EXPECT_EQ(record->columnCount, 2);
    EXPECT_EQ(record->columnTable[0].expression, "x");
    EXPECT_EQ(record->columnTable[1].expression, "  y") << "leading blanks stay";

    std::string many;
    // Lines v0 to v69 meet a table of 64 entries, so v63 is the last one kept and six are dropped.
    for (int k = 0; k < 70; ++k)
        many += "v" + std::to_string(k) + "\r\n";
    orvan::StoreVariableEntries(record->slot, many);
    EXPECT_EQ(record->variableCount, 64);
    EXPECT_EQ(record->variableTable[63].expression, "v63");
}

TEST_F(VariableListTest, ValidationRefusesWithTheFieldsMessage)
{
    std::vector<std::string> checked;
    orvan::framework().checkVariableField = [&](int, const std::string& text, int, int) {
        checked.push_back(text);
        return text == "gone" ? 0 : 1;
    };
    struct Case {
        const char* list;
        bool emptyAllowed;
        int result;
        std::vector<int> shown;
    };
    // With a limit of 2 as the last argument, three lines are refused with 1128 while two pass.
    const Case cases[] = {
        {"", true, 1, {}},           {"\r\n", false, 0, {1019}}, {"a\r\nb\r\nc", false, 0, {1128}},
        {"a\r\ngone", false, 0, {}}, // the check has shown its own message
        {"a\r\nb", false, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        platform::MessageBoxRecorder recorder;
        EXPECT_EQ(orvan::ValidateVariableList(2, c.list, c.emptyAllowed, true, 2), c.result);
        EXPECT_EQ(recorder.shownIds(), c.shown);
    }
    // The two empty lists send nothing to the check, otherwise the first text recorded would be
    // empty.
    EXPECT_EQ(checked.front(), "a");
    // The hook refers to the local vector, so it must not outlive this test.
    orvan::framework().checkVariableField = nullptr;
}

TEST(PaneText, ColumnsAndTheRowLimitOfLongTables)
{
    orvan::PaneText text;
    // A negative width aligns to the left: 3 in width -4 is followed by three blanks.
    text.appendPadded("level", 8).appendInteger(42, 7).append("|").appendInteger(3, -4).append("|").endLine();
    text.appendPadded("a name wider than its column", 4).rule(3);
    EXPECT_EQ(text.text(), "level        42|3   |\r\na name wider than its column---\r\n");

    // A row is 98 characters plus a line end of two, so 600 rows give exactly 60000, which is not
    // yet more than the limit. Row 601 still goes in and the next is refused.
    orvan::PaneText longText;
    constexpr orvan::TableColumn kWide[] = {{98, orvan::CellFormat::Text}};
    orvan::TextTable table(kWide);
    int rows = 0;
    while (table.appendRow(longText, {std::string(98, 'r')}) && rows < 100000)
        ++rows;
    EXPECT_EQ(rows, 601) << "rows stop once the text holds more than 60000 characters";
    EXPECT_FALSE(table.roomForRow(longText));
    EXPECT_TRUE(longText.text().ends_with("r\r\n...\r\n")) << "one line \"...\" in place of the next row";
}

TEST_F(DispatchTest, TheInterpretationFollowsATextPaneOnlyWithTheAppendFlag)
{
    open(orvan::test::kBuiltInCode);
    auto& pane = *window->textPanes[0];
    EXPECT_TRUE(pane.text.ends_with("changes   0\r\nInterpretation of item 1.\r\n"));

    orvan::framework().appendFlag = 0;
    // A clean pane keeps its text, so the flag must be raised for the new appendFlag to show.
    record().itemDirty[0] = 1;
    orvan::DispatchTextItem(pane, 0);
    EXPECT_TRUE(pane.text.ends_with("changes   0\r\n"));
}

TEST_F(DispatchTest, ADataErrorShowsTheErrorTextInItem1And1101InTheOtherTextItems)
{
    open(orvan::test::kBuiltInCode);
    // With a null builder, any new text in the pane can come only from the error handling.
    const orvan::PaneBuilder none[] = {nullptr};
    struct Case {
        int error;
        int item;
        int shownId; // 0: the pane is left as it was
    };
    const Case cases[] = {{1025, 1, 1025}, {2, 1, 1004}, {1025, 2, 1101}, {1025, 8, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        record().errorMessageId = c.error;
        orvan::test::FakePane pane;
        pane.text = "before";
        EXPECT_EQ(orvan::BuildItem(&pane, 0, c.item, none, orvan::ErrorPanes::ItemShowsIt), 1);
        EXPECT_EQ(pane.text, c.shownId ? orvan::LoadResString(c.shownId) : "before");
        EXPECT_EQ(pane.invalidations, 1);
    }
}

} // namespace
