// The row-condition dialog's insertions, driven as a user clicks: each lands at the caret and
// keeps what is there.

#include <gtest/gtest.h>

#include <string>

#include "dbquery/query_dialogs.h"
#include "platform/message_box.h"

namespace orvan::test {
namespace {

TEST(QueryRowsDialog, InsertionsLandAtTheCaretAndKeepTheCondition)
{
    querin::CQueryRowsDialog dialog(nullptr, "\"");
    dialog.condition = "";
    dialog.columnNames = {"Order Date", "odd\"name"};
    std::string shown;
    platform::DialogDriver driver;
    driver.drive = [&](platform::DialogSession& session) {
        session.doubleClickItem(querin::kColumnNamesList, 1);
        session.press(1347); // <>
        session.press(1330); // 1
        session.press(1340); // And
        session.selectItem(querin::kFunctionsList, 0);
        session.doubleClickItem(querin::kFunctionsList, 0);
        shown = session.text(querin::kConditionEdit);
        // At the end of the line, Delete with nothing selected deletes nothing.
        session.press(querin::kDeleteButton);
        session.setEditSelection(querin::kConditionEdit, 0, 0);
        session.press(querin::kDeleteButton);
        session.press(platform::kIdOk);
    };
    platform::ScopedDialogDriver scoped(driver);
    ASSERT_EQ(dialog.doModal(), platform::kIdOk);
    EXPECT_EQ(shown, "\"odd\"\"name\"<>1 And {fn ABS}");
    EXPECT_EQ(dialog.condition, "odd\"\"name\"<>1 And {fn ABS}");
}

// Delete with nothing selected takes the character after the caret on a later line too, and
// nothing at the end of a line.
TEST(QueryRowsDialog, DeleteTakesTheCharacterAfterTheCaretOnItsOwnLine)
{
    struct Case {
        int caret;
        const char* left;
    };
    const Case cases[] = {{4, "ab\r\nd"}, {2, "ab\r\ncd"}, {6, "ab\r\ncd"}, {0, "b\r\ncd"}};
    for (const Case& c : cases) {
        querin::CQueryRowsDialog dialog(nullptr, "\"");
        dialog.condition = "ab\r\ncd";
        platform::DialogDriver driver;
        driver.drive = [&](platform::DialogSession& session) {
            session.setEditSelection(querin::kConditionEdit, c.caret, c.caret);
            session.press(querin::kDeleteButton);
            session.press(platform::kIdOk);
        };
        platform::ScopedDialogDriver scoped(driver);
        ASSERT_EQ(dialog.doModal(), platform::kIdOk);
        EXPECT_EQ(dialog.condition, c.left) << c.caret;
    }
}

} // namespace
} // namespace orvan::test
