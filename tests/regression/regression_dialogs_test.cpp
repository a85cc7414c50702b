// The shared pane option dialogs and the Multiple Regression input dialog of the regression
// module, driven as a user would.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "modules/framework/module_context.h"
#include "modules/regression/regression_dialogs.h"
#include "resources/PELNOR/pelnor_ids.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "tests/support/module_dialog_sheet.h"

namespace briskel {
namespace {

// View updates are swallowed, so the tests can fill option slots directly and hand the record to a
// dialog with no pane attached.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

using orvan::test::isEnabled;
using orvan::test::runDialog;

class RegressionDialogs : public orvan::test::ModuleDialogSheet {
protected:
    // The column order matters to the tests: y, g, x, w is not alphabetical, which is how the Sort
    // button's effect shows, and g is the one text column, the one refused as weights.
    RegressionDialogs() : ModuleDialogSheet("PELNOR", {{"y", 'N'}, {"g", 'C'}, {"x", 'N'}, {"w", 'N'}}) {}
};

TEST_F(RegressionDialogs, ResidualPlotOptionsEnableByPlotTypeAndRefuseLevelsAndLags)
{
    platform::MessageBoxRecorder boxes;
    Record record;
    // Slot 41 is the plot type, 42 the axis, 43 the number of lags and value 58 the level. The
    // edits below move them from 1, -1, 10 and 95 to 2, 0, 12 and 90.
    record.optionBlock1[11] = 1;
    record.optionBlock1[41] = 1;
    record.optionBlock1[42] = -1;
    record.optionBlock1[43] = 10;
    record.optionBlock1[44] = 1;
    record.optionBlock1[45] = 1;
    record.setOptionValue(58, 95.0);
    platform::DialogDriver driver;
    driver.drive = [&](platform::DialogSession& session) {
        for (int id : {373, 234, 235, 374, 236, 237, 238, 178, 181, 182})
            EXPECT_TRUE(isEnabled(session, id)) << id;
        for (int id : {372, 242, 306, 141, 307, 142})
            EXPECT_FALSE(isEnabled(session, id)) << id;
        EXPECT_TRUE(isEnabled(session, 176));
        EXPECT_FALSE(isEnabled(session, 177)) << "studentized residuals are not offered";
        // List entry and stored axis differ by two: -1 shows as entry 1, and choosing entry 2
        // below is stored as 0, the first variable, here x.
        EXPECT_EQ(session.dialog().getDlgItem(242)->curSel(), 1) << "-1: the row number";
        session.press(182);
        EXPECT_TRUE(isEnabled(session, 141));
        EXPECT_FALSE(isEnabled(session, 234));
        // Both ends of the range are refused, so a level must lie strictly between 0 and 100. A
        // refused OK leaves the dialog open, and the same session carries on.
        for (const char* level : {"100", "0"}) {
            session.setText(142, level);
            EXPECT_FALSE(session.press(platform::kIdOk)) << level;
        }
        // The level is made valid first, so that the next refusal can come from the lag count
        // alone.
        session.setText(142, "90");
        session.setText(141, "0");
        EXPECT_FALSE(session.press(platform::kIdOk));
        session.setText(141, "12");
        session.chooseRadio(182);
        session.selectItem(242, 2);
        EXPECT_TRUE(session.press(platform::kIdOk));
    };
    const platform::ScopedDialogDriver scoped(driver);
    ASSERT_EQ(EditResidualPlotOptions(record, resource_ids::pelnor::kRidgeResidualPlotsHelp, {"x"}, 1), 1);
    // One message for each refused OK, in order: 962 for the level 100, 962 for the level 0, 964
    // for the lag count 0.
    EXPECT_EQ(boxes.shownIds(), (std::vector<int>{962, 962, 964}));
    EXPECT_EQ(record.optionBlock1[41], 2);
    EXPECT_EQ(record.optionBlock1[42], 0);
    EXPECT_EQ(record.optionBlock1[43], 12);
    EXPECT_EQ(record.optionValue(58), 90.0);
}

TEST_F(RegressionDialogs, MultipleRegressionModesLimitTheIndependentVariables)
{
    platform::MessageBoxRecorder boxes;
    // The same name is repeated, so the limit is tested on lines and not on distinct names: 128
    // lines of x pass for a limit of 128.
    const auto lines = [](int count) {
        std::string text;
        for (int k = 0; k < count; ++k)
            text += "x\r\n";
        return text;
    };
    constexpr MultipleRegressionShape kRidge{"Ridge Regression", 128};
    constexpr MultipleRegressionShape kSelection{"Regression Model Selection", 26};
    struct Case {
        const MultipleRegressionShape& shape;
        int count;
        bool accepted;
    };
    for (const Case c : {Case{kRidge, 128, true}, Case{kRidge, 129, false}, Case{kSelection, 26, true},
                         Case{kSelection, 27, false}}) {
        // The recorder outlives the cases. Without clearing it, the box of a refused case would be
        // counted again in the next one.
        boxes.clear();
        CMultipleRegressionDlg dialog(c.shape, resource_ids::pelnor::kMultipleRegressionHelp);
        bool closed = false;
        runDialog(dialog, [&](platform::DialogSession& session) {
            // The blanks around the name are there to be trimmed: the accepted dialog must hold
            // "y".
            session.setText(116, " y ");
            session.setText(122, lines(c.count));
            closed = session.press(platform::kIdOk);
            // A refused dialog is still open and has to be cancelled before runDialog can end.
            if (!closed)
                session.press(platform::kIdCancel);
        });
        EXPECT_EQ(closed, c.accepted) << c.shape.caption << " " << c.count;
        if (c.accepted)
            EXPECT_EQ(dialog.texts[CMultipleRegressionDlg::kDependent], "y");
        else
            EXPECT_EQ(boxes.shownIds(), std::vector<int>{1128}) << c.shape.caption << " " << c.count;
    }
}

TEST_F(RegressionDialogs, MultipleRegressionFieldsTakeNamesAndAreChecked)
{
    platform::MessageBoxRecorder boxes;
    CMultipleRegressionDlg dialog({"General Linear Models", 26, "Factors:"},
                                  resource_ids::pelnor::kMultipleRegressionHelp);
    runDialog(dialog, [&](platform::DialogSession& session) {
        EXPECT_EQ(session.text(307), "Factors:");
        platform::DialogItem* list = session.dialog().getDlgItem(114);
        const std::vector<int> three = {list->findStringExact("w"), list->findStringExact("x"),
                                        list->findStringExact("y")};
        // The selection field takes the first name only, the list field each on a line.
        session.selectItems(114, three);
        session.press(121);
        EXPECT_EQ(session.text(117), "w");
        session.press(120);
        EXPECT_EQ(session.text(122), "w\r\nx\r\ny\r\n");
        session.focus(141);
        EXPECT_EQ(dialog.currentField(), CMultipleRegressionDlg::kWeights + 1) << "counted from 1";
        // Without Sort the list keeps the sheet's order.
        session.press(115);
        // The list was sorted until button 115 was pressed; y comes first in the sheet but last of
        // w, x, y in the alphabet.
        EXPECT_EQ(list->itemText(0), "y");
        // An empty dependent, then a text column as the weights, are refused.
        EXPECT_FALSE(session.press(platform::kIdOk));
        session.setText(116, "y");
        session.setText(141, "g");
        EXPECT_FALSE(session.press(platform::kIdOk));
        session.setText(141, "");
        EXPECT_TRUE(session.press(platform::kIdOk));
    });
    // The empty dependent gives 1019 and the text column g as weights gives 1022. Weights left
    // empty are accepted, so the last OK adds no box.
    EXPECT_EQ(boxes.shownIds(), (std::vector<int>{1019, 1022}));
    EXPECT_EQ(dialog.texts[CMultipleRegressionDlg::kSelection], "w");
    EXPECT_EQ(dialog.texts[CMultipleRegressionDlg::kWeights], "");
}

} // namespace
} // namespace briskel
