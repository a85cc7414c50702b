// The multi-line variable fields: names from the list inserted at the caret or appended, the
// line of the caret rewritten by the Transform Data dialog, and the checks of the lists on OK.

#include <gtest/gtest.h>

#include "analysis/dialogs/multi_column_input_dialogs.h"
#include "kit/multiline_variable_field.h"
#include "platform/message_box.h"
#include "tests/analysis/input_dialog_fixture.h"

namespace {

using Texts = std::vector<std::string>;

class MultiLineFields : public orvan::test::InputDialogTest {
protected:
    // "name\r\n" repeated.
    static std::string lines(const std::string& name, int count)
    {
        // The last line gets its line end too, so lines("mpg", 2) is "mpg\r\nmpg\r\n"; a count of
        // 0 gives an empty text.
        std::string text;
        for (int k = 0; k < count; ++k)
            text += name + "\r\n";
        return text;
    }
};

// Button 119 feeds the multi-line field 116, and button 120 feeds the single field 117.
TEST_F(MultiLineFields, TheArrowInsertsEverySelectedNameAtTheCaret)
{
    orvan::CColumnsInputDialog dialog;
    dialog.field(1) = "A\r\nB\r\n";
    run(dialog, [&](platform::DialogSession& session) {
        // The names are picked out of order on purpose: the field must receive them in the order
        // of the list, not of the picking.
        session.selectItems(orvan::kColumnList,
                            {listIndex(session, "weight"), listIndex(session, "cyl"), listIndex(session, "mpg")});
        session.setEditSelection(116, 3, 3); // the start of line B
        session.press(119);
        EXPECT_EQ(session.text(116), "A\r\ncyl\r\nmpg\r\nweight\r\nB\r\n") << "in list order";

        // Text selected in the field gives way to the names.
        session.selectItems(orvan::kColumnList, {listIndex(session, "make")});
        // Positions count both characters of a line end, so 0 to 3 covers "A\r\n" whole. Replacing
        // it leaves no empty line behind the new name.
        session.setEditSelection(116, 0, 3);
        session.press(119);
        EXPECT_EQ(session.text(116), "make\r\ncyl\r\nmpg\r\nweight\r\nB\r\n");

        // With nothing selected nothing changes, not even the caret; a single field gets only
        // the first name.
        session.selectItems(orvan::kColumnList, {});
        session.setEditSelection(116, 2, 2);
        session.press(119);
        EXPECT_EQ(session.text(116), "make\r\ncyl\r\nmpg\r\nweight\r\nB\r\n");
        // The caret was put inside "make", at 2, so a field that was rewritten with the same text
        // would be noticed by a moved caret.
        EXPECT_EQ(session.dialog().getDlgItem(116)->editSelection(), (std::pair{2, 2}));
        session.setText(117, "cyl > 4");
        session.press(120);
        EXPECT_EQ(session.text(117), "cyl > 4");
        session.selectItems(orvan::kColumnList, {listIndex(session, "make"), listIndex(session, "mpg")});
        session.press(120);
        // The first name in list order replaces the whole expression, and a single field gets no
        // line end after it.
        EXPECT_EQ(session.text(117), "make");
        session.press(platform::kIdCancel);
    });
}

// The two dialogs differ by design: this one appends wherever the caret is, while the table dialog
// further down inserts at the caret.
TEST_F(MultiLineFields, ADoubleClickAppendsOrInsertsAtTheCaretByDialog)
{
    orvan::CColumnsInputDialog appending;
    appending.field(1) = lines("mpg", 5);
    run(appending, [&](platform::DialogSession& session) {
        // The caret is put at the very start to show that the name still goes to the end.
        session.setEditSelection(116, 0, 0);
        session.doubleClickItem(orvan::kColumnList, listIndex(session, "cyl"));
        EXPECT_EQ(session.text(116), lines("mpg", 5) + "cyl\r\n");
        // Six names and the empty line after the last line end make seven lines; a first visible
        // line of 1 means the field has scrolled down.
        EXPECT_EQ(session.dialog().getDlgItem(116)->firstVisibleLine(), 1) << "the last lines in view";
        session.press(platform::kIdCancel);
    });

    orvan::CTableInputDialog inserting;
    inserting.field(1) = "mpg\r\n";
    run(inserting, [&](platform::DialogSession& session) {
        session.setEditSelection(116, 0, 0);
        session.doubleClickItem(orvan::kColumnList, listIndex(session, "cyl"));
        EXPECT_EQ(session.text(116), "cyl\r\nmpg\r\n");
        // A single field takes the name in place of its text.
        session.focus(261);
        session.doubleClickItem(orvan::kColumnList, listIndex(session, "make"));
        EXPECT_EQ(session.text(261), "make");
        session.press(platform::kIdCancel);
    });
}

TEST_F(MultiLineFields, TransformRewritesTheLineOfTheCaret)
{
    struct Case {
        std::string text;
        // Counted in characters with "\r\n" as two: in "a\r\nb\r\nc\r\n" the b is at 3, and caret
        // 4 lies just behind it, still on the second line.
        std::size_t caret;
        std::string line;   // handed to the Transform Data dialog
        std::string result; // after it gave back "LOG(x)"
    };
    const std::string longLine(70, 'x');
    // A last line without a line end gains one when it is replaced, and a caret on an empty last
    // line adds a line there. The long line must be handed over and replaced whole.
    const Case cases[] = {
        {"a\r\nb\r\nc\r\n", 4, "b", "a\r\nLOG(x)\r\nc\r\n"},
        {"a\r\nb", 3, "b", "a\r\nLOG(x)\r\n"},
        {"", 0, "", "LOG(x)\r\n"},
        {"a\r\n", 3, "", "a\r\nLOG(x)\r\n"},
        {"a\r\n" + longLine + "\r\n", 5, longLine, "a\r\nLOG(x)\r\n"},
    };
    // The two text functions are checked by themselves first; the dialog below then shows them at
    // work with a real caret.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(orvan::lineAt(c.text, c.caret), c.line);
        EXPECT_EQ(orvan::replaceLineAt(c.text, c.caret, "LOG(x)"), c.result);
    }

    orvan::CMultifactorInputDialog dialog;
    dialog.field(2) = "make\r\ncyl\r\nweight\r\n";
    run(dialog, [&](platform::DialogSession& session) {
        session.focus(122);
        // "make\r\n" takes six characters, so 7 falls inside "cyl".
        session.setEditSelection(122, 7, 7);
        // Sets what the Transform Data dialog will hand back when the button is pressed.
        transformResult = "cyl/2";
        session.press(orvan::kTransformButton);
        EXPECT_EQ(session.text(122), "make\r\ncyl/2\r\nweight\r\n");
        // Setting the whole text put the caret at its start.
        transformAccepted = false;
        // The dialog is now answered with a refusal, so the field must keep its text even though a
        // result is still set.
        session.press(orvan::kTransformButton);
        EXPECT_EQ(session.text(122), "make\r\ncyl/2\r\nweight\r\n");
        session.press(platform::kIdCancel);
    });
    // The lines handed to the Transform Data dialog, in order. The second is "make" and not
    // "cyl/2", because rewriting the field moved the caret to the first line.
    EXPECT_EQ(edited, (Texts{"cyl", "make"}));
}

TEST_F(MultiLineFields, ListsAreCheckedOnOK)
{
    using Make = std::function<std::unique_ptr<orvan::CArrowFieldDialog>()>;
    // Each maker builds a new dialog, so nothing typed in one case is left for the next.
    auto columns = [] { return std::make_unique<orvan::CColumnsInputDialog>(); };
    auto plot = [] { return std::make_unique<orvan::CMultiPlotInputDialog>(); };
    auto factors = [] { return std::make_unique<orvan::CMultifactorInputDialog>(); };
    auto table = [] { return std::make_unique<orvan::CTwoWayTableInputDialog>(); };
    struct Case {
        const char* name;
        Make dialog;
        // One text for each field in order: typed[k] goes into field k + 1.
        Texts typed;
        int messageId; // 0: accepted
        std::string message;
    };
    // Entries are counted by line, so "mpg cyl" is one and a line of blanks is none. The type of
    // the entries is checked before their number: 16 numeric names and "make" are 17 entries, over
    // the limit of 16, yet the message is about the type. With 100 factors the covariates may take
    // 128 - 100 = 28 places, so 29 are refused.
    const Case cases[] = {
        {"one entry", columns, {"mpg\r\n", ""}, 1056, "Field 1 must have at least 2 entries."},
        {"two words on one line", columns, {"mpg cyl\r\n  \r\n", ""}, 1056, "Field 1 must have at least 2 entries."},
        // The analysis, not the dialog, refuses a table of one column.
        {"a table of one column", table, {"mpg\r\n", "", ""}, 0, ""},
        {"only line ends", plot, {"\r\n\r\n", "", "cyl", ""}, 1019, "Entry in field #1 cannot be blank."},
        {"one too many", columns, {lines("mpg", 129), ""}, 1128, "Field #1 cannot have more than 128 variables."},
        {"a bad entry before the count",
         plot,
         {lines("mpg", 16) + "make\r\n", "", "cyl", ""},
         1022,
         "Entry in field #1 must be numeric."},
        {"seventeen", plot, {lines("mpg", 17), "", "cyl", ""}, 1128, "Field #1 cannot have more than 16 variables."},
        {"factors of characters", factors, {"mpg", "make\r\n", "", ""}, 0, ""},
        {"covariates of characters",
         factors,
         {"mpg", "make\r\n", "make\r\n", ""},
         1022,
         "Entry in field #3 must be numeric."},
        // The factors and covariates share one table of 128 entries.
        {"more than the table holds",
         factors,
         {"mpg", lines("cyl", 100), lines("weight", 29), ""},
         1128,
         "Field #3 cannot have more than 28 variables."},
        {"as much as the table holds", factors, {"mpg", lines("cyl", 100), lines("weight", 28), ""}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = c.dialog();
        platform::MessageBoxRecorder recorder;
        const int result = run(*dialog, [&](platform::DialogSession& session) {
            // Control ids differ between the templates, so each field is found by its number and
            // not by a fixed id.
            for (std::size_t k = 0; k < c.typed.size(); ++k)
                session.setText(orvan::inputFieldControl(session.templateId(), static_cast<int>(k) + 1), c.typed[k]);
            // A refused OK returns false and leaves the dialog open with the text as typed;
            // without Cancel it would not end.
            if (!session.press(platform::kIdOk)) {
                EXPECT_EQ(session.text(116), c.typed[0]);
                session.press(platform::kIdCancel);
            }
        });
        if (c.messageId == 0) {
            EXPECT_EQ(result, platform::kIdOk);
            EXPECT_EQ(recorder.shownIds(), std::vector<int>{});
            continue;
        }
        // The result is that of the Cancel pressed after the refusal.
        EXPECT_EQ(result, platform::kIdCancel);
        // Fatal because the next check reads the first message shown.
        ASSERT_EQ(recorder.shownIds(), std::vector<int>{c.messageId});
        EXPECT_EQ(recorder.shown()[0].text, c.message);
    }
}

// Only blanks at the ends of the whole text go; inner lines keep theirs for the analysis'
// reader, which drops them.
TEST_F(MultiLineFields, OKTrimsTheWholeListOnly)
{
    orvan::CColumnsInputDialog dialog;
    run(dialog, [](platform::DialogSession& session) {
        session.setText(116, "  mpg  \r\ncyl\r\n   ");
        session.press(platform::kIdOk);
    });
    // The blanks before "mpg" and after the last line end are gone. The two behind "mpg" stay, and
    // so does the line end after "cyl", since trimming takes blanks but not line ends.
    EXPECT_EQ(dialog.field(1), "mpg  \r\ncyl\r\n");
}

TEST_F(MultiLineFields, EntriesAreCounted)
{
    EXPECT_EQ(orvan::countNonBlankLines("a\r\n  \r\nb c"), 2);
    EXPECT_EQ(orvan::countNonBlankLines("\r\n\n \r\n"), 0);
    // countNonBlankLines would give 2 for this text, so the two counts cannot be swapped for one
    // another.
    EXPECT_EQ(orvan::countListEntries("a\r\n  \r\n\r\nb"), 3);
}

} // namespace
