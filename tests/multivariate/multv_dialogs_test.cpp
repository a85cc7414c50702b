// The multivariate input dialogs and the communality column's, driven as a user would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/multivariate/multv_dialogs.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "kit/string_helpers.h"
#include "tests/support/module_dialog_sheet.h"

namespace polmare {
namespace {

// Control ids have meaning only within one dialog. In the tests below, 119 is an arrow in some
// dialogs and the seeds control in the cluster options, and 141 is the number of clusters in one
// and F-to-enter in another.
constexpr int kList = 114;
constexpr int kSortBox = 115;
constexpr int kTransform = 118;

using orvan::test::runDialog;

// Looks a name up at the moment of use, because its position changes whenever the list switches
// between sorted and sheet order.
int listIndex(platform::DialogSession& session, const char* name)
{
    return session.dialog().getDlgItem(kList)->findStringExact(name);
}

// A sheet whose columns are z, g (text) and a, in that order.
class MultvDialogs : public orvan::test::ModuleDialogSheet {
protected:
    // 'N' makes a numeric column and 'C' a text one. The order z, g, a is the reverse of the
    // alphabet, so a sorted list cannot be mistaken for one in sheet order.
    MultvDialogs() : ModuleDialogSheet("NORBEX", {{"z", 'N'}, {"g", 'C'}, {"a", 'N'}}) {}
};

// Discriminant analysis: the factor (116), the discriminating variables one per line (671),
// point labels (261) and the selection (117), with arrows 119, 120, 121 and 244.
TEST_F(MultvDialogs, ClassificationArrowsListAndTransformFillTheirFields)
{
    CMultvInputDlg dialog(InputDialogKind::Classification);
    // The box opens unchecked although the list opens sorted. The sheet's order appears only after
    // the box has been checked and unchecked again, as the end of this test does.
    dialog.sort = 0;
    runDialog(dialog, [&](platform::DialogSession& session) {
        platform::DialogItem* list = session.dialog().getDlgItem(kList);
        auto shown = [&](int arrow) { return session.dialog().getDlgItem(arrow)->shownBitmap(); };
        EXPECT_EQ(session.check(kSortBox), 0);
        EXPECT_LT(listIndex(session, "a"), listIndex(session, "z")) << "the list opens sorted";
        // RARROWD marks the arrow of the current field and RARROWU the others. At the start that
        // is 119, whose field 116 has the focus; pressing 121 moves the mark there even when
        // nothing is copied.
        EXPECT_EQ(shown(119), "RARROWD");
        for (int arrow : {120, 121, 244})
            EXPECT_EQ(shown(arrow), "RARROWU") << "every arrow shows its picture from the start";
        EXPECT_EQ(session.focusedControl(), 116);

        // An arrow with no name selected leaves its field alone.
        session.setText(261, "keep");
        session.selectItems(kList, {});
        session.press(121);
        EXPECT_EQ(session.text(261), "keep");
        EXPECT_EQ(shown(121), "RARROWD");
        EXPECT_EQ(shown(119), "RARROWU");

        // The list field takes every selected name on a line of its own at the caret.
        session.selectItems(kList, {listIndex(session, "a"), listIndex(session, "z")});
        session.press(120);
        EXPECT_EQ(session.text(671), "a\r\nz\r\n");
        // A double click replaces a single field's text.
        session.focus(116);
        session.doubleClickItem(kList, listIndex(session, "g"));
        EXPECT_EQ(session.text(116), "g");

        // Sort checked, then unchecked: the sheet's order.
        session.press(kSortBox);
        session.press(kSortBox);
        // Counted from the end of the list, so entries ahead of the sheet's columns would not
        // disturb the check.
        EXPECT_EQ(list->itemText(list->count() - 1), "a");
        EXPECT_EQ(list->itemText(list->count() - 3), "z");
        session.press(platform::kIdCancel);
    });
}

TEST_F(MultvDialogs, TransformRewritesTheCaretsLineOfTheListField)
{
    CMultvInputDlg dialog(InputDialogKind::TwoSets);
    // Pressing Transform opens a second dialog, which is driven by this same callback before the
    // press returns. The counter tells the two apart: the second opening edits the expression and
    // leaves, while the first is still waiting inside its press.
    int opened = 0;
    runDialog(dialog, [&](platform::DialogSession& session) {
        if (++opened == 2) {
            EXPECT_EQ(session.text(315), "z");
            session.setText(315, "log(z)");
            session.press(platform::kIdOk);
            return;
        }
        session.setText(116, "a\r\nz\r\ng\r\n");
        session.focus(116);
        // Offset 4 is just behind the z: a is at 0, its line break takes 1 and 2, and z is at 3.
        // The caret is thus on the second line, and only that line is passed on and rewritten.
        session.setEditSelection(116, 4, 4);
        session.press(kTransform);
        EXPECT_EQ(session.text(116), "a\r\nlog(z)\r\ng\r\n");
        session.press(platform::kIdCancel);
    });
    // Without this check the test could not tell that the second dialog had really opened.
    EXPECT_EQ(opened, 2);
}

// OK checks the fields in order and keeps the dialog open at the first refusal; the texts come
// back trimmed.
TEST_F(MultvDialogs, OkChecksEachKindsFieldsInOrder)
{
    struct Case {
        InputDialogKind kind;
        std::vector<std::pair<int, std::string>> typed;
        int message; // 0: accepted
    };
    // 1019 answers a required field left empty, and 1022 a text column where a numeric one is
    // needed. The text column g is still accepted as a point label and as the classification
    // factor.
    const Case cases[] = {
        {InputDialogKind::Variables, {{116, "a\r\nz\r\n"}, {261, " g "}}, 0},
        {InputDialogKind::Variables, {{116, ""}}, 1019},
        {InputDialogKind::Variables, {{116, "a\r\ng\r\n"}}, 1022},
        {InputDialogKind::TwoSets, {{116, "a\r\n"}, {671, ""}}, 1019},
        {InputDialogKind::Classification, {{116, ""}, {671, "a\r\n"}}, 1019},
        {InputDialogKind::Classification, {{116, " g"}, {671, "a\r\nz\r\n"}, {117, "a > 1"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        CMultvInputDlg dialog(c.kind);
        // Collects the message boxes shown while it exists, so it has to be in place before the
        // dialog runs.
        platform::MessageBoxRecorder boxes;
        const int result = runDialog(dialog, [&](platform::DialogSession& session) {
            for (const auto& [id, text] : c.typed)
                session.setText(id, text);
            // A refused OK leaves the dialog open, so the test has to cancel it for runDialog to
            // return. The result then tells acceptance from refusal.
            if (!session.press(platform::kIdOk))
                session.press(platform::kIdCancel);
        });
        if (c.message == 0) {
            EXPECT_EQ(result, platform::kIdOk);
            EXPECT_EQ(boxes.shownIds(), std::vector<int>{});
            // The factor is typed as " g" in the last case, so a leading blank here would mean the
            // text came back untrimmed.
            EXPECT_NE(dialog.texts[0].front(), ' ');
        } else {
            EXPECT_EQ(result, platform::kIdCancel);
            // Exactly one id: checking ends at the first field that fails.
            EXPECT_EQ(boxes.shownIds(), std::vector<int>{c.message});
        }
    }
}

// The number of clusters (141): a text that is no number asks for a positive integer; a number
// outside 1 to the bound (1 to 16 for k-means, method 6) gives the range.
TEST_F(MultvDialogs, ClusterCountRefusesTextsAndCountsOutsideItsRange)
{
    constexpr int kClusters = 141;
    struct Case {
        int method;
        std::string typed;
        int message; // 0: accepted
        const char* text;
    };
    // The bound is 12 in all cases, yet method 6 accepts 16 and refuses 17, so k-means follows its
    // own limit. An empty text counts as no number, while 0 is a number outside the range and gets
    // the other message.
    const Case cases[] = {
        {0, "5", 0, ""},
        {0, "abc", 61719, "Please enter a positive integer."},
        {0, "", 61719, "Please enter a positive integer."},
        {0, "0", 964, "Please enter an integer between 1 and 12."},
        {0, "13", 964, "Please enter an integer between 1 and 12."},
        {6, "17", 964, "Please enter an integer between 1 and 16."},
        {6, "16", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CClusterOptionsDialog dialog;
        dialog.method = c.method;
        dialog.bound = 12;
        // Sixteen seeds, enough for the largest k-means case, all between 1 and 12.
        dialog.seeds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 1, 1, 1};
        platform::MessageBoxRecorder boxes;
        const int result = runDialog(dialog, [&](platform::DialogSession& session) {
            session.setText(kClusters, c.typed);
            if (!session.press(platform::kIdOk))
                session.press(platform::kIdCancel);
        });
        if (c.message == 0) {
            EXPECT_EQ(result, platform::kIdOk);
            EXPECT_EQ(boxes.shownIds(), std::vector<int>{});
            EXPECT_EQ(dialog.clusters, std::stoi(c.typed));
        } else {
            EXPECT_EQ(result, platform::kIdCancel);
            EXPECT_EQ(boxes.shownIds(), std::vector<int>{c.message});
            // Stops before the first box is read if none was recorded.
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].text, c.text);
        }
    }
}

// The options open as a click on the stored method's button: it is checked and current, and the
// seeds are offered for k-means alone.
TEST_F(MultvDialogs, ClusterOptionsOpenOnTheStoredMethodsButton)
{
    // The position in this table is the method number, so k-means, method 6, is button 235. The
    // ids have gaps and cannot be computed from the method.
    constexpr int kButtons[] = {176, 177, 178, 181, 182, 234, 235};
    constexpr int kSeeds = 119;
    for (int method = 0; method < 7; ++method) {
        SCOPED_TRACE(method);
        CClusterOptionsDialog dialog;
        dialog.method = method;
        runDialog(dialog, [&](platform::DialogSession& session) {
            // Goes through all seven buttons, so a second one left checked is noticed too.
            for (int k = 0; k < 7; ++k)
                EXPECT_EQ(session.check(kButtons[k]), k == method ? 1 : 0) << kButtons[k];
            EXPECT_EQ(session.focusedControl(), kButtons[method]);
            EXPECT_EQ(orvan::test::isEnabled(session, kSeeds), method == 6);
            session.press(platform::kIdCancel);
        });
    }
}

// The arrow and a double click both replace the field's text, and OK stores it in column. The
// second dialog shows that a text column is refused.
TEST_F(MultvDialogs, CommunalityColumnTakesTheCurrentName)
{
    CCommunalityColumnDialog dialog;
    dialog.column = "old";
    runDialog(dialog, [&](platform::DialogSession& session) {
        EXPECT_EQ(session.text(116), "old");
        session.press(119);
        // Here an arrow without a selected name keeps the old text, unlike the prior column's
        // arrow in the classification options, which empties its field.
        EXPECT_EQ(session.text(116), "old") << "no name under the list's caret";
        session.selectItem(kList, listIndex(session, "z"));
        session.press(119);
        EXPECT_EQ(session.text(116), "z");
        session.doubleClickItem(kList, listIndex(session, "a"));
        EXPECT_EQ(session.text(116), "a");
        session.press(platform::kIdOk);
    });
    EXPECT_EQ(dialog.column, "a");

    // A fresh dialog, so nothing chosen in the first one plays a part in the refusal.
    CCommunalityColumnDialog refused;
    platform::MessageBoxRecorder boxes;
    const int result = runDialog(refused, [&](platform::DialogSession& session) {
        session.setText(116, "g");
        if (!session.press(platform::kIdOk))
            session.press(platform::kIdCancel);
    });
    EXPECT_EQ(result, platform::kIdCancel);
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1022});
}

} // namespace
} // namespace polmare

namespace polmare {
namespace {

using orvan::test::isEnabled;

// The discriminant analysis options: the stepwise controls follow the selection, the step
// display opens as 0 or 1, and an F-to-enter below the F-to-remove is refused.
TEST_F(MultvDialogs, DiscrimOptionsEnableTheStepsAndCheckTheFs)
{
    // The controls that matter only for stepwise selection, among them both F fields (141 and 142)
    // and the two step display buttons (181 and 182).
    constexpr int kStepControls[] = {141, 142, 143, 181, 182, 373};
    struct Case {
        int stepDisplay;
        const char* fToEnter;
        const char* fToRemove;
        int opensAs;
        int message; // 0: accepted
    };
    // A stored step display of 5 opens as 1 and one of -3 as 0. The value 3.9 is refused for being
    // below 4, whereas 1001 lies well above its F-to-remove of 2 and is refused with a different
    // message.
    const Case cases[] = {
        {5, "4", "4", 1, 0},
        {-3, "3.9", "4", 0, 1045},
        {1, "5", "2", 1, 0},
        {0, "1001", "2", 0, 962},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fToEnter);
        CDiscrimOptionsDialog dialog;
        dialog.selection = 0;
        dialog.stepDisplay = c.stepDisplay;
        // Differs from every typed value, so finding 7.5 in the field later proves that the stored
        // value survived the switch to stepwise.
        dialog.fToEnter = 7.5;
        platform::MessageBoxRecorder boxes;
        const int result = runDialog(dialog, [&](platform::DialogSession& session) {
            for (int id : kStepControls)
                EXPECT_FALSE(isEnabled(session, id)) << id;
            // The step display button is already checked while the controls are disabled.
            EXPECT_EQ(session.check(c.opensAs == 1 ? 182 : 181), 1);
            // Button 177 turns stepwise selection on; an accepted dialog then returns selection 1.
            session.chooseRadio(177);
            for (int id : kStepControls)
                EXPECT_TRUE(isEnabled(session, id)) << id;
            EXPECT_EQ(session.text(141), "7.5") << "choosing stepwise keeps the values";
            session.setText(141, c.fToEnter);
            session.setText(142, c.fToRemove);
            if (!session.press(platform::kIdOk))
                session.press(platform::kIdCancel);
        });
        if (c.message == 0) {
            EXPECT_EQ(result, platform::kIdOk);
            EXPECT_EQ(dialog.selection, 1);
            EXPECT_EQ(dialog.fToEnter, std::stod(c.fToEnter));
        } else {
            EXPECT_EQ(result, platform::kIdCancel);
            EXPECT_EQ(boxes.shownIds(), std::vector<int>{c.message});
        }
    }
}

// The classification options: the column controls only with priors from a column, whose
// text must then name a numeric column; the arrow puts the picked name in the field.
TEST_F(MultvDialogs, ClassificationOptionsTakeThePriorColumn)
{
    constexpr int kColumnControls[] = {114, 119, 306, 116};
    struct Case {
        int priors;
        const char* typed;
        bool accepted;
    };
    // With priors 2 the column must be named and numeric, so the empty text and the text column g
    // are refused, while " a " passes because it is trimmed first. The other two choices need no
    // column and accept an empty field.
    const Case cases[] = {
        {0, "", true}, {1, "", true}, {2, "", false}, {2, "g", false}, {2, " a ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.priors) + c.typed);
        CClassificationOptionsDialog dialog;
        dialog.priors = c.priors;
        dialog.column = "old";
        platform::MessageBoxRecorder boxes;
        const int result = runDialog(dialog, [&](platform::DialogSession& session) {
            for (int id : kColumnControls)
                EXPECT_EQ(isEnabled(session, id), c.priors == 2) << id;
            // These three buttons have consecutive ids, so 176 plus the stored choice is the one
            // to be checked.
            EXPECT_EQ(session.check(176 + c.priors), 1);
            // The list and its arrow are enabled only for this choice, so only then are they
            // tried.
            if (c.priors == 2) {
                session.selectItems(kList, {});
                session.press(119);
                EXPECT_EQ(session.text(116), "") << "no name picked empties the field";
                session.doubleClickItem(kList, listIndex(session, "z"));
                EXPECT_EQ(session.text(116), "z");
            }
            session.setText(116, c.typed);
            if (!session.press(platform::kIdOk))
                session.press(platform::kIdCancel);
        });
        EXPECT_EQ(result, c.accepted ? platform::kIdOk : platform::kIdCancel);
        if (c.accepted) {
            // For the first two choices this also shows that the field is read back although it is
            // disabled: the stored "old" is replaced by the empty text.
            EXPECT_EQ(dialog.column, orvan::TrimBlanks(c.typed));
        } else {
            // Only the number of boxes is checked, so this test does not fix which message each
            // refusal shows.
            EXPECT_EQ(boxes.shownIds().size(), 1u);
        }
    }
}

} // namespace
} // namespace polmare
