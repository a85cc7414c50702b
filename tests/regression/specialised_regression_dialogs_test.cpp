// The input dialogs of the comparison of regression lines, nonlinear regression and logistic
// regression, driven as a user would: which fields take text columns, how long a text may be,
// what the arrows and a double click enter, and what OK refuses; and the Forecasts options of the
// comparison of regression lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/regression/lines_dialogs.h"
#include "modules/regression/logistic_dialogs.h"
#include "modules/regression/nonlin_dialogs.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "tests/support/module_dialog_sheet.h"

namespace briskel {
namespace {

using orvan::test::runDialog;

// The tests open each dialog over a small sheet of columns, act on it from a lambda while it runs,
// and check afterwards what was refused and what the dialog kept. A refusal reaches a test in one
// of two ways: as the id of a message box, collected by a recorder that is created before the
// dialog, or as the session's last refusal. A refused OK leaves the dialog open, so a lambda has
// to end with an accepted OK or with Cancel. Values needed after the run are copied out through
// captured variables or read from the dialog object's own members.
class RegressionInputDialogs : public orvan::test::ModuleDialogSheet {
protected:
    // The cases rest on these kinds: g is the one text column, and y, x and w are the numeric
    // ones.
    RegressionInputDialogs() : ModuleDialogSheet("PELNOR", {{"y", 'N'}, {"g", 'C'}, {"x", 'N'}, {"w", 'N'}}) {}
};

// One try of OK with the fields set: whether it closed, and the message it refused with.
struct LinesCase {
    const char* what;
    // The order must match the list of control ids in the test, which pairs the two by index.
    std::vector<std::string> fields; // dependent, independent, level codes, selection
    bool accepted;
    int message; // of a message box (0: none) or of the exchange's prompt
};

TEST_F(RegressionInputDialogs, ComparisonOfLinesChecksItsFourFields)
{
    // 1 + 959 = 960 characters, the longest dependent accepted here.
    const std::string long960 = "y" + std::string(959, ' ');
    // 2 + 958 + 1 = 961 characters. The closing 0 completes the sum y+0, so the length is what the
    // case puts to the test.
    const std::string long961 = "y+" + std::string(958, ' ') + "0";
    const LinesCase cases[] = {
        {"a text column as level codes", {"y", "x", "g", ""}, true, 0},
        {"a text column as the independent variable", {"y", "g", "x", ""}, false, 1022},
        {"no level codes", {"y", "x", "", ""}, false, 1019},
        {"a text column as the selection", {"y", "x", "g", "g"}, false, 1022},
        {"a dependent of 960 characters", {long960, "x", "g", ""}, true, 0},
        {"a dependent of 961 characters", {long961, "x", "g", ""}, false, 965},
        {"level codes of 65 characters", {"y", "x", "g" + std::string(64, ' '), ""}, false, 965},
    };
    for (const LinesCase& c : cases) {
        // A new recorder for each case keeps the boxes of one case out of the next one's result.
        platform::MessageBoxRecorder boxes;
        CComparisonOfLinesDlg dialog;
        int refusal = 0;
        bool closed = false;
        runDialog(dialog, [&](platform::DialogSession& session) {
            const int fields[] = {116, 671, 261, 117};
            for (std::size_t k = 0; k < 4; ++k)
                session.setText(fields[k], c.fields[k]);
            closed = session.press(platform::kIdOk);
            // Read before Cancel is pressed, so that it belongs to the OK just tried.
            refusal = session.lastRefusal();
            if (!closed)
                session.press(platform::kIdCancel);
        });
        EXPECT_EQ(closed, c.accepted) << c.what;
        const std::vector<int> shown = boxes.shownIds();
        // A box takes precedence over the prompt, and just the first box is compared. An accepted
        // case shows no box and leaves the refusal at 0, which matches its message of 0.
        EXPECT_EQ(shown.empty() ? refusal : shown.front(), c.message) << c.what;
    }
}

TEST_F(RegressionInputDialogs, ComparisonOfLinesArrowTakesTheFirstSelectedNameTrimmed)
{
    platform::MessageBoxRecorder boxes;
    CComparisonOfLinesDlg dialog;
    runDialog(dialog, [&](platform::DialogSession& session) {
        platform::DialogItem* list = session.dialog().getDlgItem(114);
        // Nothing selected: the arrow leaves the field as it is.
        session.setText(261, "kept");
        session.press(121);
        EXPECT_EQ(session.text(261), "kept");
        // Three names are selected, yet the field ends as "g": the other two are dropped and
        // "kept" is replaced, not added to.
        session.selectItems(114, {list->findStringExact("g"), list->findStringExact("w"), list->findStringExact("x")});
        session.press(121);
        EXPECT_EQ(session.text(261), "g");
        // The double click enters the name in the field that has the focus, so the focus must be
        // set first.
        session.focus(116);
        session.doubleClickItem(114, list->findStringExact("y"));
        EXPECT_EQ(session.text(116), "y");
        session.setText(671, "  x  ");
        EXPECT_TRUE(session.press(platform::kIdOk));
    });
    EXPECT_TRUE(boxes.shownIds().empty());
    // The blanks around x are gone from the stored text, and the selection, never filled in, is
    // stored as an empty string.
    EXPECT_EQ(dialog.texts, (std::vector<std::string>{"y", "x", "g", ""}));
}

TEST_F(RegressionInputDialogs, NonlinearFunctionTakesNamesOnLinesAndKeepsItsText)
{
    platform::MessageBoxRecorder boxes;
    CNonlinearRegressionDlg dialog;
    runDialog(dialog, [&](platform::DialogSession& session) {
        platform::DialogItem* list = session.dialog().getDlgItem(114);
        session.focus(261);
        session.doubleClickItem(114, list->findStringExact("x"));
        session.doubleClickItem(114, list->findStringExact("w"));
        EXPECT_EQ(session.text(261), "x\r\nw\r\n") << "each name on a line of its own, at the caret";
        // An empty dependent is refused with its field number; empty weights and selection pass.
        session.setText(261, "a*exp(b*x)");
        EXPECT_FALSE(session.press(platform::kIdOk));
        session.setText(116, "y");
        // The formula has 10 characters, so 950 blanks bring it to 960.
        session.setText(261, "a*exp(b*x)" + std::string(950, ' '));
        EXPECT_TRUE(session.press(platform::kIdOk)) << "960 characters";
    });
    // Comparing the whole list also shows that the accepted OK raised no box of its own.
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1019});
    EXPECT_EQ(dialog.texts[CNonlinearRegressionDlg::kDependent], "y");
    // The two unknowns are a and b; x is a column of the sheet and exp a function.
    EXPECT_EQ(dialog.unknowns.count, 2);

    CNonlinearRegressionDlg tooLong;
    runDialog(tooLong, [&](platform::DialogSession& session) {
        session.setText(116, "y");
        // 10 + 951 = 961 characters, one more than the text accepted above.
        session.setText(261, "a*exp(b*x)" + std::string(951, ' '));
        EXPECT_FALSE(session.press(platform::kIdOk));
        EXPECT_EQ(session.lastRefusal(), 965);
        session.press(platform::kIdCancel);
    });
}

struct LogisticCase {
    const char* what;
    // Names are separated by line ends, one factor to a line.
    std::string quantitative, categorical;
    bool accepted;
    int message;
};

TEST_F(RegressionInputDialogs, LogisticFactorFieldsAreCheckedByKind)
{
    std::string many;
    // The same name 129 times: the expected refusal is the one for the number of lines, though
    // just one column is named.
    for (int k = 0; k < 129; ++k)
        many += "x\r\n";
    const LogisticCase cases[] = {
        {"no factors", "", "", false, 5012},
        {"categorical factors only, a text column among them", "", "g\r\nx\r\n", true, 0},
        {"quantitative factors only", "x\r\nw\r\n", "", true, 0},
        {"a text column as a quantitative factor", "x\r\ng\r\n", "", false, 1022},
        {"129 quantitative factors", many, "", false, 1128},
    };
    for (const LogisticCase& c : cases) {
        platform::MessageBoxRecorder boxes;
        CLogisticRegressionDlg dialog;
        bool closed = false;
        runDialog(dialog, [&](platform::DialogSession& session) {
            session.setText(116, "y");
            session.setText(122, c.quantitative);
            session.setText(783, c.categorical);
            closed = session.press(platform::kIdOk);
            if (!closed)
                session.press(platform::kIdCancel);
        });
        EXPECT_EQ(closed, c.accepted) << c.what;
        const std::vector<int> shown = boxes.shownIds();
        // Unlike the comparison of lines, this reads message boxes alone, so a refusal given by
        // prompt would count as 0 here.
        EXPECT_EQ(shown.empty() ? 0 : shown.front(), c.message) << c.what;
    }
}

// An empty "Forecast at X" is no forecast; a text that is not a number is refused rather than
// read as 0; the level keeps its range.
TEST_F(RegressionInputDialogs, ForecastsOptionsTakeEmptyPlacesAndRefuseOtherText)
{
    platform::MessageBoxRecorder boxes;
    CForecastsOptionsDlg dialog;
    dialog.level = 95.0;
    // -32768 marks a missing value; such a place shows as an empty field and is stored again when
    // the field is left empty.
    dialog.at.fill(-32768.0);
    dialog.at[0] = 1.5;
    std::vector<int> refusals;
    runDialog(dialog, [&](platform::DialogSession& session) {
        EXPECT_EQ(session.text(142), "1.5");
        EXPECT_EQ(session.text(143), "") << "a missing value shows empty";
        session.setText(143, "2..5");
        EXPECT_FALSE(session.press(platform::kIdOk));
        refusals.push_back(session.lastRefusal());
        // Blanks count as empty, so the next OK is refused for the level of 100 and no longer for
        // this field.
        session.setText(143, "  ");
        session.setText(141, "100");
        EXPECT_FALSE(session.press(platform::kIdOk));
        refusals.push_back(session.lastRefusal());
        session.setText(141, "90");
        // Clearing the field must turn the 1.5 set at the start back into a missing value.
        session.setText(142, "");
        // Field 253 belongs to the tenth place, at[9]; the ids do not run on from 142 and 143.
        session.setText(253, "-4");
        EXPECT_TRUE(session.press(platform::kIdOk));
    });
    // In order of the tries: 961 for the text "2..5", then 962 for the level out of range.
    EXPECT_EQ(refusals, (std::vector<int>{961, 962}));
    EXPECT_EQ(dialog.level, 90.0);
    EXPECT_EQ(dialog.at[0], -32768.0);
    EXPECT_EQ(dialog.at[1], -32768.0);
    EXPECT_EQ(dialog.at[9], -4.0);
}

} // namespace
} // namespace briskel
