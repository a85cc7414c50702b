// The response plots' option dialogs, driven as a user would: range checks, the number of
// factors to check, the rows Hold At offers, and what the options entry stores back.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "modules/framework/module_context.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/response_dialogs.h"
#include "modules/regression/response_model.h"
#include "platform/dialog.h"
#include "platform/message_box.h"

namespace briskel {
namespace {

// Each test runs a dialog without a window: it installs a callback, the modal call hands every
// opened dialog to that callback as a session, and the test then checks the dialog's members, the
// caller's vector or the record's options. A dialog opened from another goes through the same
// callback, so the tests that press Factors... count the calls and treat the second as the inner
// dialog. Where a refusal is expected to show a box, a recorder captures it.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

class ResponseDialogs : public ::testing::Test {
protected:
    void SetUp() override { modframework::moduleContext().useResourceModule("PELNOR"); }
    // The module context is shared between tests, so the module chosen in SetUp is dropped again
    // here.
    void TearDown() override { modframework::moduleContext().useResourceModule({}); }

    // Installs the callback for one doModal call only; the scoped driver is gone on return. The
    // result is the id of the button that closed the dialog.
    static int run(platform::Dialog& dialog, std::function<void(platform::DialogSession&)> drive)
    {
        platform::DialogDriver driver;
        driver.drive = std::move(drive);
        const platform::ScopedDialogDriver scoped(std::move(driver));
        return dialog.doModal();
    }
};

TEST_F(ResponseDialogs, ResponsePlotOptionsRefuseOutOfRangeFields)
{
    CResponsePlotOptionsDlg dialog;
    dialog.factorCount = 2;
    dialog.checked[0] = dialog.checked[1] = 1;
    dialog.resolution = 21;
    platform::MessageBoxRecorder boxes;
    const int result = run(dialog, [](platform::DialogSession& session) {
        // Two factors: no cube.
        EXPECT_FALSE(session.dialog().getDlgItem(181)->isEnabled());
        struct Field {
            int id;
            const char* text;
            int message;
        };
        // Each row names a control, a bad text for it and the message id expected: 4, 101 and 1
        // give 964, the two zeros 962.
        const Field refused[] = {{141, "4", 964}, {142, "101", 964}, {144, "0", 962}, {145, "0", 962}, {146, "1", 964}};
        for (const Field& f : refused) {
            // The old text goes back after each refusal, so the next OK can fail only on the next
            // field.
            const std::string before = session.text(f.id);
            session.setText(f.id, f.text);
            EXPECT_FALSE(session.press(platform::kIdOk)) << f.id;
            EXPECT_EQ(session.lastRefusal(), f.message) << f.id;
            EXPECT_EQ(session.focusedControl(), f.id);
            session.setText(f.id, before);
        }
        // Square does not read the resolution.
        session.chooseRadio(178);
        session.setText(146, "0");
        EXPECT_TRUE(session.press(platform::kIdOk));
    });
    EXPECT_EQ(result, platform::kIdOk);
    EXPECT_EQ(dialog.plotType, kSquarePlot);
    // The member started at 21; the 0 typed while Square was chosen must not be stored over it.
    EXPECT_NE(dialog.resolution, 0);
}

TEST_F(ResponseDialogs, CubeNeedsThreeCheckedFactors)
{
    CResponsePlotOptionsDlg dialog;
    dialog.factorCount = 3;
    dialog.checked[0] = dialog.checked[1] = 1;
    platform::MessageBoxRecorder boxes;
    int opened = 0;
    const int result = run(dialog, [&opened](platform::DialogSession& session) {
        // The first call is the outer dialog. It is still inside press(119) when the second call
        // arrives with the Factors... dialog, which must be closed here before the outer callback
        // goes on.
        if (++opened == 2) {
            // The Factors... dialog: the third factor's row checked, its Low and High enabled.
            EXPECT_FALSE(session.dialog().getDlgItem(147)->isEnabled());
            session.setCheck(109, 1);
            // Sends the click a user's mouse would cause, so the enabled states below are read
            // after the dialog has reacted to it.
            session.dialog().notify(109, platform::Notification::Clicked);
            EXPECT_TRUE(session.dialog().getDlgItem(147)->isEnabled());
            EXPECT_FALSE(session.dialog().getDlgItem(149)->isEnabled());
            EXPECT_FALSE(session.dialog().getDlgItem(629)->isEnabled());
            session.press(platform::kIdOk);
            return;
        }
        session.chooseRadio(181);
        EXPECT_FALSE(session.press(platform::kIdOk));
        session.press(119);
        EXPECT_TRUE(session.press(platform::kIdOk));
    });
    EXPECT_EQ(result, platform::kIdOk);
    // One box in all: the first OK is refused, and the second, after the third factor is checked,
    // passes silently.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "3 factors must be checked.");
    // The check made in the inner dialog has travelled through both OKs to the outer dialog's
    // member.
    EXPECT_EQ(dialog.checked[2], 1);
}

// The options entry on three quantitative factors: Cube chosen with the two factors of the
// stored surface checked is refused until the user checks a third one in Factors..., and none is
// checked for the user.
TEST_F(ResponseDialogs, CubeChosenInThePaneOptionsWaitsForTheUsersThirdFactor)
{
    Record record;
    record.procCode = kGlmProcCode;
    record.optionBlock1[kOptDependentCount] = 1;
    record.optionBlock1[kOptQuantitativeCount] = 3;
    for (int i = 0; i < 3; ++i)
        record.columnTable[static_cast<std::size_t>(i)].expression = std::string(1, static_cast<char>('p' + i));
    ResponsePlotOptions stored;
    // The selection holds one factor index per four bits, lowest first: 0 and 1 give 0 + 16 = 16.
    stored.selection = 0 + 16 * 1;
    WriteResponseOptions(record, 0, stored);
    // A missing value means unset, so no low, high, hold or contour value is stored beforehand.
    for (int k = kValueLowFirst; k <= kValueContourBy; ++k)
        record.setOptionValue(k, kResponseMissing);

    platform::MessageBoxRecorder boxes;
    std::vector<int> checkedInFactors;
    int opened = 0;
    platform::DialogDriver driver;
    driver.drive = [&](platform::DialogSession& session) {
        if (++opened == 2) {
            // Read before anything is changed here: the expected 1, 1, 0 shows that choosing Cube
            // did not check the third factor by itself.
            for (int box : {107, 108, 109})
                checkedInFactors.push_back(session.check(box));
            session.setCheck(109, 1);
            session.press(platform::kIdOk);
            return;
        }
        session.chooseRadio(181);
        EXPECT_FALSE(session.press(platform::kIdOk)) << "two factors checked for a cube";
        session.press(119);
        EXPECT_TRUE(session.press(platform::kIdOk));
    };
    // RunResponsePlotOptions opens its own dialog, so run() cannot be used and the driver is
    // installed directly. It must stay in scope until that call returns.
    const platform::ScopedDialogDriver scoped(std::move(driver));
    ASSERT_EQ(RunResponsePlotOptions(record, 11), 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "3 factors must be checked.");
    EXPECT_EQ(checkedInFactors, (std::vector<int>{1, 1, 0}));
    const ResponsePlotOptions o = ReadResponseOptions(record, 0);
    EXPECT_EQ(o.plotType, kCubePlot);
    // The third factor's index 2 goes into the next four bits: 0 + 16 + 512 = 528.
    EXPECT_EQ(o.selection, 0 + 16 * 1 + 256 * 2);
}

TEST_F(ResponseDialogs, HoldAtOffersTheNamedRowsOnly)
{
    std::vector<double> values = {1.5, 2.5, 3.5};
    platform::DialogDriver driver;
    driver.drive = [](platform::DialogSession& session) {
        EXPECT_EQ(session.text(372), "Temp:");
        // Three names open three rows: the third value's field, 143, is enabled and 144 after it
        // is not.
        EXPECT_TRUE(session.dialog().getDlgItem(143)->isEnabled());
        EXPECT_FALSE(session.dialog().getDlgItem(144)->isEnabled());
        EXPECT_FALSE(session.dialog().getDlgItem(608)->isEnabled());
        session.setText(142, "7.25");
        session.press(platform::kIdOk);
    };
    const platform::ScopedDialogDriver scoped(std::move(driver));
    ASSERT_TRUE(RunHoldAtDialog({"Flow", "Speed", "Temp"}, values));
    // Field 142 belongs to the second row, so only values[1] changes; the others come back as they
    // went in.
    EXPECT_EQ(values, (std::vector<double>{1.5, 7.25, 3.5}));
}

TEST_F(ResponseDialogs, OptionsEntryStoresTheChoiceAndMarksAChangedHold)
{
    Record record;
    record.procCode = kGlmProcCode;
    record.optionBlock1[kOptDependentCount] = 1;
    record.optionBlock1[kOptQuantitativeCount] = 3;
    for (int i = 0; i < 3; ++i) {
        auto& entry = record.columnTable[static_cast<std::size_t>(i)];
        entry.expression = std::string(1, static_cast<char>('p' + i));
        entry.minimum = 0;
        entry.maximum = 10;
    }
    WriteResponseOptions(record, 0, {});
    for (int k = kValueLowFirst; k <= kValueContourBy; ++k)
        record.setOptionValue(k, kResponseMissing);

    platform::DialogDriver driver;
    int opened = 0;
    driver.drive = [&opened](platform::DialogSession& session) {
        if (++opened == 2) {
            // Hold the first factor at 2 and plot the other two.
            session.setCheck(107, 0);
            session.setCheck(109, 1);
            // In this dialog 143 is the first factor's hold field, unlike in Hold At, where it is
            // the third row's; the 2 is expected in kValueHoldFirst.
            session.setText(143, "2");
            session.press(platform::kIdOk);
            return;
        }
        session.chooseRadio(177);
        session.setText(146, "30");
        session.press(119);
        session.press(platform::kIdOk);
    };
    const platform::ScopedDialogDriver scoped(std::move(driver));
    ASSERT_EQ(RunResponsePlotOptions(record, 11), 1);
    const ResponsePlotOptions o = ReadResponseOptions(record, 0);
    EXPECT_EQ(o.plotType, kContourPlot);
    EXPECT_EQ(o.resolution, 30);
    // With factor 0 unchecked, factors 1 and 2 are plotted: 1 in the low four bits and 2 in the
    // next give 33.
    EXPECT_EQ(o.selection, 1 + 16 * 2);
    EXPECT_EQ(o.changed, 1);
    EXPECT_DOUBLE_EQ(record.optionValue(kValueHoldFirst), 2.0);
    // Automatic levels left as they were stay automatic.
    EXPECT_EQ(record.optionValue(kValueContourFrom), kResponseMissing);
}

} // namespace
} // namespace briskel
