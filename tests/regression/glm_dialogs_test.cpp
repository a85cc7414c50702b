// The model, options, coefficients options and hypothesis matrix dialogs of General Linear
// Models, driven as a user would.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "modules/framework/module_context.h"
#include "modules/regression/glm_dialogs.h"
#include "modules/regression/regression_framework.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "tests/support/module_dialog_sheet.h"

namespace briskel {
namespace {

// Serves the dialogs that take their input from their own members and need no sheet. It sets up
// the module context before each test, and run() drives a dialog to its end.
class GlmDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        modframework::moduleContext().useResourceModule("PELNOR");
        UseRegressionConventions();
    }
    void TearDown() override
    {
        // The module context outlives the test, so the module name is cleared and the numeric
        // profile rebuilt from default settings. Without this, later tests would inherit what
        // SetUp put there.
        modframework::moduleContext().useResourceModule({});
        modframework::moduleContext().profile() = orvan::moduleNumericProfile(orvan::IntlSettings{});
    }

    // Runs the dialog with the driver; the dialog's result.
    static int run(platform::Dialog& dialog, std::function<void(platform::DialogSession&)> drive)
    {
        // The driver has to be installed before doModal and remain so until it returns, since the
        // session runs inside that call. The scoped object removes it afterwards.
        platform::DialogDriver driver;
        driver.drive = std::move(drive);
        const platform::ScopedDialogDriver scoped(std::move(driver));
        return dialog.doModal();
    }
};

// The input dialog on a sheet whose last columns are y, g (text) and x.
class GlmInputDialog : public orvan::test::ModuleDialogSheet {
protected:
    GlmInputDialog() : ModuleDialogSheet("PELNOR", {{"y", 'N'}, {"g", 'C'}, {"x", 'N'}}) {}
};

TEST_F(GlmInputDialog, ArrowsAddLinesAndASingleFieldTakesOneName)
{
    CGlmInputDlg dialog;
    platform::DialogDriver driver;
    driver.drive = [](platform::DialogSession& session) {
        // The callback returns nothing, so ASSERT_NE may leave it early; a missing list would
        // otherwise be dereferenced below.
        platform::DialogItem* list = session.dialog().getDlgItem(114);
        ASSERT_NE(list, nullptr);
        // A double click replaces the weight field's text.
        session.focus(141);
        session.doubleClickItem(114, list->findStringExact("x"));
        session.doubleClickItem(114, list->findStringExact("y"));
        EXPECT_EQ(session.text(141), "y");
        // An arrow adds every selected name as a line of its list field.
        session.selectItems(114, {list->findStringExact("g"), list->findStringExact("x")});
        session.press(120);
        // Each name ends with its own line break, the last one included, so a further arrow press
        // can simply append.
        EXPECT_EQ(session.text(122), "g\r\nx\r\n");
        // Without Sort the names come in the sheet's order.
        session.press(115);
        // Positions are counted from the end because y, g and x are the sheet's last columns,
        // whatever comes before them. Sheet order puts y third from the end, whereas sorting would
        // place g before it.
        EXPECT_EQ(list->itemText(list->count() - 1), "x");
        EXPECT_EQ(list->itemText(list->count() - 3), "y");
        session.setText(116, "  y  ");
        session.setText(141, "");
        session.press(platform::kIdOk);
    };
    const platform::ScopedDialogDriver scoped(std::move(driver));
    ASSERT_EQ(dialog.doModal(), platform::kIdOk);
    EXPECT_EQ(dialog.texts[CGlmInputDlg::kDependents], "y");
    // Only blanks are trimmed: the lines keep their ends.
    EXPECT_EQ(dialog.texts[CGlmInputDlg::kCategorical], "g\r\nx\r\n");
    EXPECT_EQ(dialog.sort, 0);
}

TEST_F(GlmInputDialog, TransformReplacesTheCaretsLine)
{
    CGlmInputDlg dialog;
    // The driver is called for each dialog that opens, the nested Transform Data dialog included.
    // The counter tells the two calls apart, and the reference capture lets the test read it
    // afterwards.
    int opened = 0;
    platform::DialogDriver driver;
    driver.drive = [&opened](platform::DialogSession& session) {
        if (++opened == 2) {
            // Transform Data, on the line of the caret.
            EXPECT_EQ(session.text(315), "x");
            session.setText(315, "x*2");
            session.press(platform::kIdOk);
            return;
        }
        session.setText(116, "y\r\nx\r\ny");
        // The first line with its line break takes positions 0 to 2, so x stands at 3 and a caret
        // at 4 is just behind it, on the second line.
        session.setEditSelection(116, 4, 4);
        // This press returns only when the nested dialog has closed; the second call of the driver
        // happens inside it. The new text can therefore be checked right after.
        session.press(118);
        EXPECT_EQ(session.text(116), "y\r\nx*2\r\ny");
        session.press(platform::kIdCancel);
    };
    const platform::ScopedDialogDriver scoped(std::move(driver));
    EXPECT_EQ(dialog.doModal(), platform::kIdCancel);
    // Proves that the nested dialog did open; its checks would otherwise be skipped unnoticed.
    EXPECT_EQ(opened, 2);
}

TEST_F(GlmDialogs, ModelDialogCodesEachLineAndRefusesWhatNamesNoFactor)
{
    CGlmModelDlg dialog;
    // Each entry starts with the letter that model lines use for the factor, followed by a padded
    // and possibly shortened name.
    dialog.entries = {"A:Species           ", "B:Petal.Leng        ", "C:Petal.Widt        "};
    // Only A is categorical. This decides below why B(A) is an effect and B(C) is not.
    dialog.categorical = {1, 0, 0};
    // A code set beforehand for the second line shows whether a blank line there leaves it alone.
    dialog.codes[1] = 3;
    platform::MessageBoxRecorder boxes;
    const int result = run(dialog, [](platform::DialogSession& session) {
        // The arrow enters the selected factors' letters, the star its operator.
        session.selectItems(114, {0, 1});
        session.press(119);
        EXPECT_EQ(session.text(116), "A\r\nB");
        session.press(120);
        EXPECT_EQ(session.text(116), "A\r\nB*");
        // Lower case is accepted, but the letters between operators are read as one name, and BC
        // is no factor. The message shows it in capitals.
        session.setText(116, "a*bc");
        EXPECT_FALSE(session.press(platform::kIdOk));
        // A factor nested in itself is no effect at all: refused, not only warned about.
        session.setText(116, "A\r\nB(B)");
        EXPECT_FALSE(session.press(platform::kIdOk));
        // This mixes an interaction, a blank line, a valid nesting and one that is only warned
        // about, so the press still closes the dialog.
        session.setText(116, "a*b\r\n\r\nB(A)\r\nB(C)");
        session.press(platform::kIdOk);
    });
    EXPECT_EQ(result, platform::kIdOk);
    // Two refusals and one warning, in the order of the three presses of OK.
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_EQ(boxes.shown()[0].text, "BC is not a valid variable name.");
    EXPECT_EQ(boxes.shown()[1].text,
              "B(B) names a factor twice: a categorical factor cannot be crossed with itself, and no factor can be "
              "nested in itself.");
    // A quantitative factor nested in a quantitative one is no effect: only a warning.
    EXPECT_EQ(boxes.shown()[2].text, "B(C) is not a recognized effect type.");
    // The empty second line keeps its code.
    EXPECT_EQ((std::vector<int>(dialog.codes.begin(), dialog.codes.begin() + 4)), (std::vector<int>{6, 3, 7, 0}));
}

TEST_F(GlmDialogs, OptionsRewriteOnlyTheChosenEffectsLine)
{
    CGlmOptionsDlg dialog;
    dialog.effectNames = {"A", "B", "A*B"};
    dialog.responseNames = {"y"};
    // A code picks the effect's error term: 0 is none, 1 the residual, and from 2 on the effects
    // themselves, so 2 is A.
    dialog.codes = {1, 1, 1};
    dialog.constantEnabled = 0;
    const int result = run(dialog, [](platform::DialogSession& session) {
        EXPECT_FALSE(session.dialog().getDlgItem(107)->isEnabled());
        EXPECT_EQ(session.text(141), "A  -  Residual\r\nB  -  Residual\r\nA*B  -  Residual\r\n");
        // List 242 chooses the effect and list 304 its error term. The order matters, because the
        // second choice rewrites the line of whichever effect is selected at that moment.
        session.selectItem(242, 1);
        session.selectItem(304, 0);
        EXPECT_EQ(session.text(141), "A  -  Residual\r\nB  -  None\r\nA*B  -  Residual\r\n");
        session.selectItem(242, 2);
        session.selectItem(304, 2);
        EXPECT_EQ(session.text(141), "A  -  Residual\r\nB  -  None\r\nA*B  -  A\r\n");
        session.chooseRadio(176);
        session.press(platform::kIdOk);
    });
    EXPECT_EQ(result, platform::kIdOk);
    // The codes match the text shown last: A keeps the residual, B has none, and A*B is tested
    // against A.
    EXPECT_EQ(dialog.codes, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(dialog.type, 0);
}

TEST_F(GlmDialogs, CoefficientOptionsShowEightDigitsAndBoundTheLevel)
{
    CModelCoefficientsOptionsDlg dialog;
    // A third of a hundred has no finite decimal form, so the field shows how many digits are
    // kept.
    dialog.confidence = 100.0 / 3.0;
    platform::MessageBoxRecorder boxes;
    const int result = run(dialog, [](platform::DialogSession& session) {
        EXPECT_EQ(session.text(141), "33.333333");
        // 100 itself is already refused. The dialog stays open, and only the corrected 90 reaches
        // the member.
        session.setText(141, "100");
        EXPECT_FALSE(session.press(platform::kIdOk));
        session.setText(141, "90");
        session.press(platform::kIdOk);
    });
    EXPECT_EQ(result, platform::kIdOk);
    EXPECT_EQ(dialog.confidence, 90.0);
    ASSERT_EQ(boxes.shownIds(), (std::vector<int>{962}));
}

TEST_F(GlmDialogs, HypothesisMatrixRefusesABlankCellAndReadsEveryNumber)
{
    CHypothesisMatrixDlg dialog;
    dialog.columns = 7;
    // Integer division gives 142 rows, so the matrix has 142 * 7 = 994 cells and stays within
    // 1000.
    dialog.rows = 1000 / 7;
    std::vector<double> matrix(static_cast<std::size_t>(dialog.columns * dialog.rows), 0.0);
    matrix[1] = 0.25;
    // The dialog works on the caller's buffer through a bare pointer. The vector must therefore
    // keep its size and outlive the modal run, and the results are read from it directly.
    dialog.matrix = matrix.data();
    platform::MessageBoxRecorder boxes;
    const int result = run(dialog, [&dialog](platform::DialogSession& session) {
        platform::DialogGrid* grid = dialog.grid();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->rows(), 142);
        // Cells are addressed by column and then row, both counted from 1, with the headings in
        // row 0. Cell (2, 1) is therefore matrix[1], the 0.25 set above.
        EXPECT_EQ(grid->cellText(2, 0), "2");
        EXPECT_EQ(grid->cellText(2, 1), "0.25");
        grid->setCellText(2, 3, "");
        EXPECT_FALSE(session.press(platform::kIdOk));
        // The refusal also moves the user to the blank cell, so in a grid of this size it need not
        // be searched for.
        EXPECT_EQ(grid->activeCell(), (std::pair<int, int>{2, 3}));
        grid->setCellText(2, 3, "-1.5");
        session.press(platform::kIdOk);
    });
    EXPECT_EQ(result, platform::kIdOk);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Cell(2,3) is blank.");
    // Column 2 of row 3 lands at (3 - 1) * 7 + (2 - 1) = 15, since the matrix is stored row by
    // row.
    EXPECT_EQ(matrix[2 * 7 + 1], -1.5);
    EXPECT_EQ(matrix[1], 0.25);
}

TEST_F(GlmDialogs, ComparisonTypesAdjustTheMethodAndTheControlLevel)
{
    CMultipleComparisonsOptionsDlg dialog;
    dialog.names = {"supp", "dose"};
    // Factor 1 is dose, counted from 0. The test never selects another one, so it must come back
    // unchanged.
    dialog.factor = 1;
    dialog.method = 6; // Duncan
    // The number of levels that the control level may not exceed.
    dialog.maxControl = 3;
    platform::MessageBoxRecorder boxes;
    const int result = run(dialog, [](platform::DialogSession& session) {
        const auto enabled = [&session](int id) { return session.dialog().getDlgItem(id)->isEnabled(); };
        // All pairs: no control level, no Dunnett or multivariate t.
        EXPECT_FALSE(enabled(142));
        EXPECT_FALSE(enabled(236));
        EXPECT_FALSE(enabled(182));
        EXPECT_TRUE(enabled(235));
        // Versus control: Duncan becomes Bonferroni; Dunnett and the control level open.
        session.chooseRadio(238);
        // The method shown must never be one the comparison type has disabled. Duncan is not
        // offered against a control, so the choice moves to 181.
        EXPECT_EQ(session.check(181), 1);
        EXPECT_TRUE(enabled(236));
        EXPECT_TRUE(enabled(142));
        EXPECT_FALSE(enabled(235));
        session.chooseRadio(236);
        // User-specified: Dunnett becomes multivariate t.
        session.chooseRadio(239);
        EXPECT_EQ(session.check(182), 1);
        EXPECT_FALSE(enabled(236));
        EXPECT_FALSE(enabled(142));
        // Back against a control, multivariate t is replaced by Bonferroni and not by the Dunnett
        // chosen earlier: the dialog does not remember it, and Dunnett has to be picked again.
        session.chooseRadio(238);
        EXPECT_EQ(session.check(181), 1);
        session.chooseRadio(236);
        // The control level is bounded by the factor's levels.
        session.setText(142, "4");
        EXPECT_FALSE(session.press(platform::kIdOk));
        session.setText(142, "2");
        session.setText(141, "99");
        session.press(platform::kIdOk);
    });
    EXPECT_EQ(result, platform::kIdOk);
    EXPECT_EQ(dialog.type, 1);
    // Dunnett is stored as 7, one after the Duncan the dialog started with.
    EXPECT_EQ(dialog.method, 7);
    EXPECT_EQ(dialog.control, 2);
    EXPECT_EQ(dialog.factor, 1);
    EXPECT_EQ(dialog.confidence, 99.0);
    EXPECT_EQ(boxes.shownIds().size(), 1u);
}

TEST_F(GlmDialogs, MeansPlotOptionsOfferHoldOnlyForOneOfSeveralQuantitativeFactors)
{
    CGlmMeansPlotOptionsDlg dialog;
    // The categorical factors come first and the quantitative ones after them, so with counts of 1
    // and 2 index 0 is supp and index 2 is x2. The hold values have one entry for each
    // quantitative factor.
    dialog.names = {"supp", "x1", "x2"};
    dialog.categorical = 1;
    dialog.quantitative = 2;
    dialog.holdValues = {-32768.0, -32768.0};
    const int result = run(dialog, [](platform::DialogSession& session) {
        const auto enabled = [&session](int id) { return session.dialog().getDlgItem(id)->isEnabled(); };
        EXPECT_TRUE(enabled(176));
        EXPECT_FALSE(enabled(119));
        // Plotting x2 leaves x1 to be fixed at some value, so Hold opens, while the radio buttons
        // that apply to a categorical factor's means are greyed.
        session.selectItem(242, 2);
        EXPECT_FALSE(enabled(176));
        EXPECT_FALSE(enabled(306));
        EXPECT_TRUE(enabled(119));
        // Returning to supp makes the radio buttons available again before 178 is chosen, which is
        // stored as type 2.
        session.selectItem(242, 0);
        session.chooseRadio(178);
        session.press(platform::kIdOk);
    });
    EXPECT_EQ(result, platform::kIdOk);
    EXPECT_EQ(dialog.type, 2);
    EXPECT_EQ(dialog.factor, 0);
}

TEST_F(GlmDialogs, InteractionPlotOptionsReadTheChosenInteractionIntervalAndAxis)
{
    CInteractionPlotOptionsDlg dialog;
    dialog.names = {"supp*dose", "supp*block"};
    dialog.interaction = 0;
    dialog.intervalType = 0;
    dialog.axis = 0;
    dialog.confidence = 95.0;
    const int result = run(dialog, [](platform::DialogSession& session) {
        // The list offers one line for each interaction name and nothing else.
        EXPECT_EQ(session.dialog().getDlgItem(242)->count(), 2);
        session.selectItem(242, 1);
        // 234 and 236 belong to separate groups: choosing the axis must not undo the interval
        // type. They come back as 5 and 1, each counted from 0 within its own group.
        session.chooseRadio(234);
        session.chooseRadio(236);
        session.press(platform::kIdOk);
    });
    EXPECT_EQ(result, platform::kIdOk);
    EXPECT_EQ(dialog.interaction, 1);
    EXPECT_EQ(dialog.intervalType, 5);
    EXPECT_EQ(dialog.axis, 1);
}

} // namespace
} // namespace briskel
