// The variable-input dialogs driven as a user fills them: by the control of each field, through
// the arrows and the column list, and refused when a field does not suit its analysis.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QWidget>

#include <cstdint>
#include <memory>

#include "analysis/dialogs/input_dialog_fields.h"
#include "analysis/dialogs/multi_column_input_dialogs.h"
#include "analysis/dialogs/variable_input_dialogs.h"
#include "analysis/scatterplots/scatterplot_options_dialogs.h"
#include "platform/message_box.h"
#include "tests/analysis/input_dialog_fixture.h"

namespace {

using orvan::CArrowFieldDialog;
using orvan::FieldKind;
using orvan::test::FieldCheck;
using Texts = std::vector<std::string>;
using Make = std::function<std::unique_ptr<CArrowFieldDialog>()>;

// Gives a function that builds the dialog, so a table of cases holds no dialogs: each case gets a
// fresh one when its turn comes, and nothing typed in one case is left for the next.
template <class Dialog> Make make()
{
    return [] { return std::make_unique<Dialog>(); };
}

// The dialog with its launching command, mode or input form set.
template <class Dialog> Make with(int Dialog::*member, int value)
{
    // The member and the value are captured by copy, since the function runs long after this call
    // has returned. The member is set after construction, so the value replaces whatever the
    // constructor put there and is in place before the dialog opens.
    return [member, value] {
        auto dialog = std::make_unique<Dialog>();
        (*dialog).*member = value;
        return dialog;
    };
}

// Control of the Help button in dialogs that have one under this number; the caption test uses
// control 9 for the others.
constexpr int kHelp = 57670;

// Adds nothing to the shared fixture; it gives the tests below their suite name.
class InputDialogs : public orvan::test::InputDialogTest {};

// Every dialog, filled by "field N" as the headless driver fills it: each field gets its text
// with blanks around it; the analysis receives the texts trimmed.
TEST_F(InputDialogs, EachDialogHandsBackTheTrimmedFieldsItsUserFilled)
{
    struct Case {
        const char* name;
        Make dialog;
        Texts typed; // by field number
    };
    // The number of texts has to equal the dialog's number of fields, so a field left blank is
    // written as "" and not left out. Fields that take several columns get one per line, the lines
    // parted by "\r\n".
    const Case cases[] = {
        {"one variable", make<orvan::COneVariableInputDialog>(), {" LOG(mpg) ", " cyl > 4"}},
        {"tabulation", make<orvan::CTabulationInputDialog>(), {"make ", ""}},
        {"X-Y", make<orvan::CXYInputDialog>(), {"mpg", " weight/1000 ", "cyl<>6"}},
        {"crosstabulation", make<orvan::CCrosstabInputDialog>(), {"make", "cyl", ""}},
        {"data and codes", make<orvan::CDataCodesInputDialog>(), {"mpg", "make", ""}},
        {"two samples", make<orvan::CTwoSampleInputDialog>(), {"mpg", "weight", "cyl = 4"}},
        {"X-Y-Z", make<orvan::CXYZInputDialog>(), {"mpg", "weight", "SQRT(cyl)", ""}},
        {"multiple X-Y-Z plot",
         make<orvan::CMultiPlotInputDialog2>(),
         {"mpg\r\nLOG(weight)\r\n ", "", "cyl", "weight", ""}},
        {"multiple X-Y plot", make<orvan::CMultiPlotInputDialog>(), {"mpg\r\n", "weight\r\n", "cyl", "mpg > 20"}},
        {"tabulated barchart", make<orvan::CTableInputDialog>(), {"mpg\r\ncyl\r\n", "", "make", ""}},
        {"two-way table", make<orvan::CTwoWayTableInputDialog>(), {"mpg\r\ncyl\r\n", "make", ""}},
        {"columns", make<orvan::CColumnsInputDialog>(), {"mpg\r\n  weight\r\ncyl*2\r\n", ""}},
        {"multifactor", make<orvan::CMultifactorInputDialog>(), {"mpg", "make\r\ncyl\r\n", "weight\r\n", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = c.dialog();
        // Fatal, because with a different count the loops below would ask for fields that do not
        // exist or leave some unchecked.
        ASSERT_EQ(dialog->fieldCount(), static_cast<int>(c.typed.size()));
        platform::MessageBoxRecorder recorder;
        const int result = run(*dialog, [&](platform::DialogSession& session) {
            EXPECT_EQ(session.focusedControl(), 114) << "the column list, first in tab order, has the focus";
            EXPECT_EQ(orvan::inputFieldControl(session.templateId(), dialog->fieldCount()), 117)
                << "the selection field is the last";
            // One past the last field has no control, and 0 says so; together with the check above
            // this fixes where the numbering ends.
            EXPECT_EQ(orvan::inputFieldControl(session.templateId(), dialog->fieldCount() + 1), 0);
            for (std::size_t k = 0; k < c.typed.size(); ++k)
                session.setText(orvan::inputFieldControl(session.templateId(), static_cast<int>(k) + 1), c.typed[k]);
            session.press(platform::kIdOk);
        });
        EXPECT_EQ(result, platform::kIdOk);
        EXPECT_EQ(recorder.shownIds(), std::vector<int>{});
        for (std::size_t k = 0; k < c.typed.size(); ++k) {
            std::string trimmed = c.typed[k];
            // Only blanks are trimmed, and only at the ends of the whole text:
            // "mpg\r\nLOG(weight)\r\n " loses its last blank but keeps the line break before it,
            // and the blanks before weight on a middle line stay. For an empty text the search
            // finds nothing, the + 1 wraps round to 0, and the erase has nothing to remove.
            trimmed.erase(trimmed.find_last_not_of(' ') + 1);
            trimmed.erase(0, trimmed.find_first_not_of(' '));
            EXPECT_EQ(dialog->field(static_cast<int>(k) + 1), trimmed) << "field " << k + 1;
        }
    }
}

TEST_F(InputDialogs, FieldsAreCheckedInOrderWithTheFlagsOfTheirAnalysis)
{
    orvan::CXYInputDialog xy;
    run(xy, [](platform::DialogSession& session) {
        session.setText(116, "mpg");
        session.setText(122, "weight");
        session.press(platform::kIdOk);
    });
    // The fields are checked by number, and the selection field is asked about even when it is
    // empty, with a 1 where the two variables have a 0.
    EXPECT_EQ(checks, (std::vector<FieldCheck>{{1, "mpg", 0, 0}, {2, "weight", 0, 0}, {3, "", 1, 0}}));

    // The list goes on growing from one dialog to the next, so it is emptied before the second.
    checks.clear();
    orvan::CTableInputDialog table;
    // Fields 1 and 3 are filled, 2 and 4 are left empty. The two lines of field 1 give two checks
    // with the same number; of the empty ones, field 4 is still asked about and field 2 is not.
    run(table, [](platform::DialogSession& session) {
        session.setText(116, "mpg\r\ncyl\r\n");
        session.setText(261, "make");
        session.press(platform::kIdOk);
    });
    // The lists are checked line by line; a field without lines is not asked about.
    EXPECT_EQ(checks, (std::vector<FieldCheck>{{1, "mpg", 0, 0}, {1, "cyl", 0, 0}, {3, "make", 1, 1}, {4, "", 1, 0}}));
}

TEST_F(InputDialogs, RefusedFieldsShowTheirMessageAndKeepTheDialogOpen)
{
    struct Case {
        const char* name;
        Make dialog;
        Texts typed;
        int form;            // the two-sample dialog's input form
        int messageId;       // 0: accepted
        std::string message; // the text shown, when it matters
    };
    // One character more than the 64 that the message allows.
    const std::string tooLong(65, 'x');
    // Whether a text is refused depends on the field as much as on the text. "make", a column of
    // characters, is refused as the second sample in form 0 but accepted as sample codes in form
    // 1. In the case of the first failure, all three entries would be refused, yet only the
    // message of field #1 is expected.
    const Case cases[] = {
        {"required field blank",
         make<orvan::COneVariableInputDialog>(),
         {"  ", ""},
         0,
         1019,
         "Entry in field #1 cannot be blank."},
        {"characters for a number",
         make<orvan::COneVariableInputDialog>(),
         {" make ", ""},
         0,
         1022,
         "Entry in field #1 must be numeric."},
        {"tabulation takes characters", make<orvan::CTabulationInputDialog>(), {"make", ""}, 0, 0, ""},
        {"characters as selection",
         make<orvan::CCrosstabInputDialog>(),
         {"make", "make", "make"},
         0,
         1022,
         "Entry in field #3 must be numeric."},
        {"third variable blank",
         make<orvan::CXYZInputDialog>(),
         {"mpg", "cyl", "", ""},
         0,
         1019,
         "Entry in field #3 cannot be blank."},
        {"second sample of characters",
         make<orvan::CTwoSampleInputDialog>(),
         {"mpg", "make", ""},
         0,
         1022,
         "Entry in field #2 must be numeric."},
        {"sample codes of characters", make<orvan::CTwoSampleInputDialog>(), {"mpg", "make", ""}, 1, 0, ""},
        {"level codes of characters", make<orvan::CDataCodesInputDialog>(), {"mpg", "make", ""}, 0, 0, ""},
        {"first failure wins",
         make<orvan::CXYInputDialog>(),
         {"", "make", "make"},
         0,
         1019,
         "Entry in field #1 cannot be blank."},
        {"longer than a field holds",
         make<orvan::COneVariableInputDialog>(),
         {tooLong, ""},
         0,
         965,
         "Please enter no more than 64 characters."},
        {"plot labels of characters", make<orvan::CXYPlotOptionsDialog>(), {"make", "", ""}, 0, 0, ""},
        {"error bars of characters",
         make<orvan::CXYPlotOptionsDialog>(),
         {"", "make", ""},
         0,
         1022,
         "Entry in field #2 must be numeric."},
        {"no further columns", make<orvan::CXYZPlotOptionsDialog>(), {"", "", "", ""}, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = c.dialog();
        platform::MessageBoxRecorder recorder;
        bool closed = false;
        std::string shownAfterRefusal;
        const int result = run(*dialog, [&](platform::DialogSession& session) {
            // The form is chosen before anything is typed or checked, because it decides whether
            // field 2 may hold characters.
            if (c.form == 1)
                session.chooseRadio(177);
            for (std::size_t k = 0; k < c.typed.size(); ++k)
                session.setText(orvan::inputFieldControl(session.templateId(), static_cast<int>(k) + 1), c.typed[k]);
            // The press tells whether the dialog closed. A refused one is still open, so its text
            // can be read back, and Cancel then ends the run; this is why a refusal comes out as
            // the Cancel result below.
            closed = session.press(platform::kIdOk);
            if (!closed) {
                shownAfterRefusal = session.text(orvan::inputFieldControl(session.templateId(), 1));
                session.press(platform::kIdCancel);
            }
        });
        if (c.messageId == 0) {
            EXPECT_TRUE(closed);
            EXPECT_EQ(result, platform::kIdOk);
            EXPECT_EQ(recorder.shownIds(), std::vector<int>{});
            continue;
        }
        EXPECT_FALSE(closed);
        EXPECT_EQ(result, platform::kIdCancel);
        // Exactly one box: the checking stops at the first field refused. Fatal, because the next
        // line reads the first entry.
        ASSERT_EQ(recorder.shownIds(), std::vector<int>{c.messageId});
        EXPECT_EQ(recorder.shown()[0].text, c.message);
        // Compared with the text as typed, not a trimmed one: " make " has to keep its blanks
        // after the refusal.
        EXPECT_EQ(shownAfterRefusal, c.typed[0]) << "the user's text stays as typed";
        EXPECT_EQ(application.helpContext(), 0);
    }
}

TEST_F(InputDialogs, AnUnknownNameGetsTheEvaluatorsOwnMessage)
{
    orvan::COneVariableInputDialog dialog;
    platform::MessageBoxRecorder recorder;
    // Starts as true, so the test fails if the press is never reached.
    bool closed = true;
    run(dialog, [&](platform::DialogSession& session) {
        session.setText(116, "mgp");
        closed = session.press(platform::kIdOk);
        session.press(platform::kIdCancel);
    });
    EXPECT_FALSE(closed);
    ASSERT_EQ(recorder.shown().size(), 1u);
    // Only the mistyped name is looked for, as the rest of the wording is the evaluator's.
    EXPECT_NE(recorder.shown()[0].text.find("mgp"), std::string::npos) << recorder.shown()[0].text;
}

// The arrows and the list, as a user points at names: the name lands in the arrow's field,
// which becomes the active one; a field that gets the focus becomes active too.
TEST_F(InputDialogs, ArrowsAndTheListMoveNamesIntoTheActiveField)
{
    orvan::CXYZInputDialog dialog;
    // Filled before the dialog opens, so the arrow pressed at the end has something to empty.
    dialog.field(1) = "cyl";
    run(dialog, [&](platform::DialogSession& session) {
        // The picture tells which field is active: RARROWD on its arrow, RARROWU on the others.
        // Arrow 119 belongs to field 1 (control 116), 120 to field 2 (control 122) and 121 to
        // field 3 (control 261).
        auto shown = [&](int arrow) { return session.dialog().getDlgItem(arrow)->shownBitmap(); };
        EXPECT_EQ(dialog.activeField(), 1);
        EXPECT_EQ(shown(119), "RARROWD");
        EXPECT_EQ(shown(120), "RARROWU");
        EXPECT_EQ(session.dialog().getDlgItem(119)->widget()->width(), 30) << "sized to its bitmap";

        // The name is chosen first, since the arrow takes whatever the list has selected at the
        // moment it is pressed.
        session.selectItem(orvan::kColumnList, listIndex(session, "weight"));
        session.press(121);
        EXPECT_EQ(session.text(261), "weight") << "without the blanks of the sheet's name";
        EXPECT_EQ(dialog.activeField(), 3);
        EXPECT_EQ(shown(121), "RARROWD");
        EXPECT_EQ(shown(119), "RARROWU");

        // The focus alone moves the active field from 3 to 2, without an arrow; the double click
        // that follows then has to put its name there and not in field 3, the last one an arrow
        // filled.
        session.focus(122);
        EXPECT_EQ(dialog.activeField(), 2);
        EXPECT_EQ(shown(120), "RARROWD");
        EXPECT_EQ(shown(121), "RARROWU");
        session.doubleClickItem(orvan::kColumnList, listIndex(session, "mpg"));
        EXPECT_EQ(session.text(122), "mpg");

        // With no name chosen an arrow empties its field.
        session.selectItem(orvan::kColumnList, -1);
        // Field 1 still holds "cyl" from before the dialog opened, so an empty text can only come
        // from this press.
        session.press(119);
        EXPECT_EQ(session.text(116), "");
        session.press(platform::kIdCancel);
    });
}

// The arrows are drawn in the system's button colours, and drawn again when those change.
TEST_F(InputDialogs, ArrowPicturesFollowTheSystemColours)
{
    // The palette belongs to the whole application; it is kept here and set again after the run,
    // or later tests would draw in the changed colours.
    const QPalette original = QApplication::palette();
    QPalette changed = original;
    changed.setColor(QPalette::Button, QColor(10, 200, 30));
    changed.setColor(QPalette::Dark, QColor(90, 0, 90));
    std::uint32_t faceBefore = 0, faceAfter = 0, shadowAfter = 0;
    orvan::COneVariableInputDialog dialog;
    run(dialog, [&](platform::DialogSession& session) {
        // The corner is button face in the picture, its bottom right edge the shadow.
        faceBefore = session.dialog().getDlgItem(119)->shownBitmapPixel(2, 2);
        QApplication::setPalette(changed);
        // The events of the palette change are handled before the pixels are read again, so the
        // pictures have had their chance to be redrawn.
        QApplication::processEvents();
        faceAfter = session.dialog().getDlgItem(119)->shownBitmapPixel(2, 2);
        // Taken from arrow 120, which is not the active one and so shows the raised picture. The
        // pictures are 30 pixels wide, so 28 is the last column but one, on the shadow edge.
        shadowAfter = session.dialog().getDlgItem(120)->shownBitmapPixel(28, 28);
        session.press(platform::kIdCancel);
    });
    QApplication::setPalette(original);
    EXPECT_EQ(faceBefore, original.color(QPalette::Button).rgb());
    EXPECT_EQ(faceAfter, QColor(10, 200, 30).rgb());
    EXPECT_EQ(shadowAfter, QColor(90, 0, 90).rgb());
}

TEST_F(InputDialogs, SortSwitchesBetweenAlphabeticalAndSheetOrder)
{
    orvan::COneVariableInputDialog dialog;
    run(dialog, [&](platform::DialogSession& session) {
        // Alphabetical order is how the dialog opens; the sheet itself holds the columns as mpg,
        // weight, make, cyl, the order seen once the box is cleared.
        EXPECT_EQ(listNames(session), (Texts{"cyl", "make", "mpg", "weight"}));
        EXPECT_EQ(session.check(orvan::kSortBox), 1);
        EXPECT_EQ(dialog.columnCount(), 4);
        // A name is selected before the order changes, so that the -1 below shows the selection
        // being dropped: the same position would stand for another column afterwards.
        session.selectItem(orvan::kColumnList, 1);
        session.press(orvan::kSortBox);
        EXPECT_EQ(session.check(orvan::kSortBox), 0);
        EXPECT_EQ(listNames(session), (Texts{"mpg", "weight", "make", "cyl"}));
        // The first name is now mpg, yet the list holds 32 characters for it: the entries keep the
        // blanks that fill up the sheet's names.
        EXPECT_EQ(session.dialog().getDlgItem(orvan::kColumnList)->itemText(0).size(), 32u) << "names whole";
        EXPECT_EQ(session.dialog().getDlgItem(orvan::kColumnList)->curSel(), -1);
        session.press(orvan::kSortBox);
        EXPECT_EQ(listNames(session), (Texts{"cyl", "make", "mpg", "weight"}));
        session.press(platform::kIdCancel);
    });
    EXPECT_EQ(dialog.m_bSort, 1) << "a cancelled dialog reads nothing back";
}

// The Transform Data dialog rewrites the active field; an expression longer than the field
// holds comes back whole and is refused on OK instead of cut.
TEST_F(InputDialogs, TransformRewritesTheActiveFieldWhole)
{
    orvan::CXYInputDialog dialog;
    // 9 characters and 60 more make 69, over the 64 that a field accepts.
    const std::string longer = "LOG(mpg)+" + std::string(60, '1');
    platform::MessageBoxRecorder recorder;
    run(dialog, [&](platform::DialogSession& session) {
        session.setText(122, "weight");
        // Transform works on the active field. Without this it would take field 1, which is active
        // when the dialog opens and empty here.
        session.focus(122);
        // Sets what the expression editor hands back; it has to be set before the button is
        // pressed, as the editor runs inside the press.
        transformResult = longer;
        session.press(orvan::kTransformButton);
        EXPECT_EQ(session.text(122), longer);
        EXPECT_FALSE(session.press(platform::kIdOk));
        // From here on the editor ends as if cancelled, although its result is still set, so the
        // field must be left alone for that reason and not for want of a text.
        transformAccepted = false;
        session.press(orvan::kTransformButton);
        EXPECT_EQ(session.text(122), longer) << "Cancel leaves the field";
        session.press(platform::kIdCancel);
    });
    // The texts the editor was given, one for each press of Transform: first the field's own, then
    // the long expression, which arrived uncut.
    EXPECT_EQ(edited, (Texts{"weight", longer}));
    EXPECT_EQ(recorder.shownIds(), (std::vector<int>{965, 965}));
}

TEST_F(InputDialogs, TransformIsGreyedWithoutAnExpressionEditor)
{
    // Taken away before the dialog opens, since the state of the button is looked at as soon as it
    // is up.
    orvan::framework().editExpression = nullptr;
    orvan::COneVariableInputDialog dialog;
    run(dialog, [&](platform::DialogSession& session) {
        EXPECT_FALSE(session.dialog().getDlgItem(orvan::kTransformButton)->isEnabled());
        session.press(platform::kIdCancel);
    });
}

TEST_F(InputDialogs, DeleteCutsTheSelectedTextOfTheActiveField)
{
    orvan::COneVariableInputDialog dialog;
    run(dialog, [&](platform::DialogSession& session) {
        session.setText(117, "cyl > 4");
        // Delete acts on the active field, so field 2 has to get the focus before the selection in
        // it counts.
        session.focus(117);
        // "cyl > 4" is 7 characters long; positions 3 up to 7 cover " > 4", which leaves "cyl"
        // without a blank at its end.
        session.setEditSelection(117, 3, 7);
        session.press(orvan::kDeleteButton);
        EXPECT_EQ(session.text(117), "cyl");
        session.press(platform::kIdCancel);
    });
}

// The caption and help context that a launching command, a mode or an input form gives.
TEST_F(InputDialogs, CaptionLabelsAndHelpFollowTheLaunchAndMode)
{
    struct Case {
        const char* name;
        Make dialog;
        std::string caption;
        int context;     // announced while open
        int helpContext; // opened by Help
        std::string label1, label2;
    };
    using OneVariable = orvan::COneVariableInputDialog;
    using XY = orvan::CXYInputDialog;
    using DataCodes = orvan::CDataCodesInputDialog;
    using Columns = orvan::CColumnsInputDialog;
    using TwoWay = orvan::CTwoWayTableInputDialog;
    using TwoSample = orvan::CTwoSampleInputDialog;
    // One class serves several analyses, and the member set here tells them apart: launch command
    // 32788 gives "One-Variable Analysis", 32782 "Box-and-Whisker Plot". The mode of the two-way
    // table changes only the help context, the form of the two-sample dialog only the labels. The
    // announced context and the one Help opens are the same except for box plots by level, with
    // 5664 and 13003.
    const Case cases[] = {
        {"one variable", with(&OneVariable::m_nLaunchCommand, 32788), "One-Variable Analysis", 6010, 6010, "Data:", ""},
        {"one-column plot", with(&OneVariable::m_nLaunchCommand, 32777), "One-Column Scatterplot", 6165, 6165,
         "Data:", ""},
        {"box plot", with(&OneVariable::m_nLaunchCommand, 32782), "Box-and-Whisker Plot", 5773, 5773, "Data:", ""},
        {"histogram", with(&OneVariable::m_nLaunchCommand, 32830), "Histogram", 5587, 5587, "Data:", ""},
        {"normal plot", with(&OneVariable::m_nLaunchCommand, 32783), "Normal Probability Plot", 6049, 6049,
         "Data:", ""},
        {"regression", with(&XY::m_nLaunchCommand, 32793), "Simple Regression", 6117, 6117,
         "Y variable:", "X variable:"},
        {"X-Y plot", with(&XY::m_nLaunchCommand, 32778), "X-Y Scatterplot", 6179, 6179, "Y variable:", "X variable:"},
        {"one-way", with(&DataCodes::m_nMode, 0), "One-Way ANOVA", 6012, 6012,
         "Dependent variable:", "Factor (level codes):"},
        {"box plots by level", with(&DataCodes::m_nMode, 1), "Box-and-Whisker Plots by Level", 5664, 13003,
         "Data:", "Level codes:"},
        {"multiple variables", with(&Columns::m_nMode, 0), "Multiple-Variable Analysis", 5666, 5666, "Data:", ""},
        {"multiple samples", with(&Columns::m_nMode, 1), "Multiple-Sample Comparison", 5664, 5664, "Samples:", ""},
        {"contingency table", with(&TwoWay::m_nMode, 0), "Contingency Tables", 13026, 13026,
         "Columns (counts):", "Row labels:"},
        {"other table", with(&TwoWay::m_nMode, 1), "Contingency Tables", 12518, 12518,
         "Columns (counts):", "Row labels:"},
        {"two samples", with(&TwoSample::m_nForm, 0), "Two-Sample Comparison", 6265, 6265, "Sample 1:", "Sample 2:"},
        {"data and codes", with(&TwoSample::m_nForm, 1), "Two-Sample Comparison", 6265, 6265, "Data:", "Sample codes:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = c.dialog();
        platform::MessageBoxRecorder recorder;
        run(*dialog, [&](platform::DialogSession& session) {
            // Read while the dialog is open, because the context is 0 again once it has closed, as
            // the check after the run requires.
            EXPECT_EQ(application.helpContext(), c.context);
            auto label = [&](int id) {
                platform::DialogItem* item = session.dialog().getDlgItem(id);
                // A dialog without this label gives an empty text, so the cases with a single
                // labelled field can expect "".
                if (!item)
                    return std::string();
                std::string text = item->text();
                // The ampersands mark access keys and are not part of the wording, so they are
                // taken out before the comparison.
                std::erase(text, '&');
                return text;
            };
            // The window is reached through the column list, a control that each of these dialogs
            // has.
            const QWidget* window = session.dialog().getDlgItem(orvan::kColumnList)->widget()->window();
            EXPECT_EQ(window->windowTitle().toStdString(), c.caption);
            EXPECT_EQ(label(orvan::kFieldLabel1), c.label1);
            EXPECT_EQ(label(orvan::kFieldLabel2), c.label2);
            const int helpButton = session.dialog().getDlgItem(kHelp) ? kHelp : 9;
            session.press(helpButton);
            EXPECT_EQ(platform::lastHelpContext(), c.helpContext);
            session.press(platform::kIdCancel);
        });
        EXPECT_EQ(application.helpContext(), 0);
    }
}

TEST_F(InputDialogs, ChoosingAnInputFormRelabelsTheTwoSampleFields)
{
    orvan::CTwoSampleInputDialog dialog;
    run(dialog, [&](platform::DialogSession& session) {
        // Choosing a form relabels field 2 at once, without OK. Going to 177, back to 176 and to
        // 177 again checks both directions and leaves form 1 chosen. The texts compared here are
        // the raw ones, ampersands included.
        session.chooseRadio(177);
        EXPECT_EQ(session.text(orvan::kFieldLabel2), "Sample &codes:");
        session.chooseRadio(176);
        EXPECT_EQ(session.text(orvan::kFieldLabel2), "Sample &2:");
        session.chooseRadio(177);
        session.setText(116, "mpg");
        // A column of characters: as the second sample it would be refused, so OK goes through
        // only if the form chosen last is the one the check uses.
        session.setText(122, "make");
        session.press(platform::kIdOk);
    });
    EXPECT_EQ(dialog.m_nForm, 1);
    EXPECT_EQ(dialog.field(2), "make");
}

} // namespace
