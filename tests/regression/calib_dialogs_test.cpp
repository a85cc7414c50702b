// The dialogs of Calibration Models driven as a user would: the input dialog's two actions and
// their checks, the hypothesis tests' intercept without a constant and alpha's range, and the
// empty "Predict at" fields.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "modules/framework/module_context.h"
#include "modules/regression/calib_dialogs.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/calib_layout.h"
#include "tests/support/module_dialog_sheet.h"

namespace briskel {
namespace {

using orvan::test::isEnabled;
using orvan::test::runDialog;

// Every test gets a sheet with three numeric columns, y, x and ms, so the names typed below can be
// resolved against real data.
class CalibDialogs : public orvan::test::ModuleDialogSheet {
protected:
    CalibDialogs() : ModuleDialogSheet("PELNOR", {{"y", 'N'}, {"x", 'N'}, {"ms", 'N'}}) {}
};

TEST_F(CalibDialogs, TheActionDecidesWhichFieldsAreReadAndChecked)
{
    // The recorder collects the boxes the dialog raises while it runs. Its list is read only after
    // the dialog has ended.
    platform::MessageBoxRecorder boxes;
    CCalibrationInputDlg dialog;
    runDialog(dialog, [&](platform::DialogSession& session) {
        EXPECT_EQ(session.text(307), "(Fitted Model Statistics:)");
        session.setText(116, " y ");
        session.setText(122, "x");
        // Focus decides which field counts as the current one, here index 2 for the X field.
        session.focus(122);
        EXPECT_EQ(dialog.currentField(), 2);
        session.chooseRadio(177);
        EXPECT_EQ(session.text(307), "Fitted Model Statistics:");
        // These controls serve the fitting action and are greyed together once 177 chooses
        // prediction.
        for (int id : {306, 120, 122, 372, 244, 409, 373, 248, 117})
            EXPECT_FALSE(isEnabled(session, id)) << id;
        // The greyed X field is no longer the one a double click fills.
        EXPECT_EQ(dialog.currentField(), 1);
        // Predicting needs the statistics; X, weights and selection are not looked at.
        EXPECT_FALSE(session.press(platform::kIdOk));
        // Going to fitting and back shows that greying a field does not erase its text.
        session.chooseRadio(176);
        EXPECT_TRUE(isEnabled(session, 122));
        EXPECT_EQ(session.text(122), "x") << "the texts stay";
        session.chooseRadio(177);
        session.setText(265, "ms");
        EXPECT_TRUE(session.press(platform::kIdOk));
    });
    // Only the first OK raised a box, the one for the empty statistics field. The second passed
    // with "x" still standing in the greyed field, and " y " was stored without its blanks.
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1019});
    EXPECT_EQ(dialog.action, records::calib::kActionPredict);
    EXPECT_EQ(dialog.texts[CCalibrationInputDlg::kMeasured], "y");
    EXPECT_EQ(dialog.texts[CCalibrationInputDlg::kStatistics], "ms");
}

TEST_F(CalibDialogs, TestsAndPredictionsOptionsKeepTheirRangesAndEmptyFields)
{
    platform::MessageBoxRecorder boxes;
    CCalibTestsOptionsDlg tests;
    // With the intercept disabled, both its check and the control 306 must be greyed.
    tests.interceptEnabled = 0;
    runDialog(tests, [&](platform::DialogSession& session) {
        EXPECT_FALSE(isEnabled(session, 141));
        EXPECT_FALSE(isEnabled(session, 306));
        // A refused OK leaves the dialog open, so the same session can correct 60 to 10 and press
        // again.
        session.setText(145, "60");
        EXPECT_FALSE(session.press(platform::kIdOk));
        session.setText(145, "10");
        EXPECT_TRUE(session.press(platform::kIdOk));
    });
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{962});
    EXPECT_EQ(tests.alpha, 10.0);

    CCalibPredictionsOptionsDlg predictions;
    // The three fields take three paths: at[0] starts at 4 and is cleared, at[1] stays untouched
    // at 25, and at[2] keeps its default, shown as blank, until 12.5 is typed.
    predictions.at[0] = 4;
    predictions.at[1] = 25;
    runDialog(predictions, [&](platform::DialogSession& session) {
        EXPECT_EQ(session.text(144), "") << "an empty value shows empty";
        session.setText(142, "");
        session.setText(144, "12.5");
        EXPECT_TRUE(session.press(platform::kIdOk));
    });
    // A cleared field must come back as the empty marker and not as 0, which would be a legitimate
    // X to predict at.
    EXPECT_EQ(predictions.at[0], records::calib::kEmptyValue);
    EXPECT_EQ(predictions.at[1], 25.0);
    EXPECT_EQ(predictions.at[2], 12.5);
}

TEST_F(CalibDialogs, ConfidenceIntervalOptionsKeepTheLevelInRange)
{
    // Both ends of the range are exclusive: 0 and 100 are refused, while 0.0001 and 99.9999 pass.
    for (const auto& [level, accepted] :
         std::vector<std::pair<const char*, bool>>{{"100", false}, {"0", false}, {"99.9999", true}, {"0.0001", true}}) {
        // A new recorder and dialog for each level keep one pass from influencing the next.
        platform::MessageBoxRecorder boxes;
        CConfidenceIntervalTypeDlg dialog;
        const int result = runDialog(dialog, [&](platform::DialogSession& session) {
            session.chooseRadio(178);
            session.setText(141, level);
            // After a refusal the dialog is still running, so Cancel has to end it. The result
            // then differs from kIdOk, which is what the check below relies on.
            if (!session.press(platform::kIdOk))
                session.press(platform::kIdCancel);
        });
        EXPECT_EQ(result == platform::kIdOk, accepted) << level;
        if (accepted) {
            EXPECT_EQ(dialog.intervalType, 2) << level;
        }
    }
}

} // namespace
} // namespace briskel
