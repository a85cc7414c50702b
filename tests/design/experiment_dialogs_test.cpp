// The experiment plots' factor dialogs driven as a user would: a factor's check box reads the
// rows back at once, and the main effects options open with the ticks as stored.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "modules/design/experiment_dialogs.h"
#include "modules/design/mixture_dialogs.h"
#include "modules/framework/module_context.h"
#include "platform/dialog.h"
#include "platform/message_box.h"

namespace dumarel {
namespace {

class ExperimentDialogs : public ::testing::Test {
protected:
    void SetUp() override { modframework::moduleContext().useResourceModule("FENWIX"); }
    void TearDown() override { modframework::moduleContext().useResourceModule({}); }

    static int run(platform::Dialog& dialog, std::function<void(platform::DialogSession&)> drive)
    {
        platform::DialogDriver driver;
        driver.drive = std::move(drive);
        const platform::ScopedDialogDriver scoped(std::move(driver));
        return dialog.doModal();
    }
};

TEST_F(ExperimentDialogs, TickingAFactorReadsItsRangeBackAndRefusesAnEmptyOne)
{
    CResponsePlotFactorsDlg dialog;
    dialog.count = 3;
    dialog.required = 2;
    for (int k = 0; k < 3; ++k) {
        dialog.factors[static_cast<std::size_t>(k)].name = std::string(1, static_cast<char>('A' + k));
        dialog.factors[static_cast<std::size_t>(k)].chosen = k < 2 ? 1 : 0;
    }
    // The third factor, held, has a range whose High is not above its Low.
    dialog.factors[2].low = 5.0;
    dialog.factors[2].high = 5.0;
    platform::MessageBoxRecorder boxes;
    const int result = run(dialog, [](platform::DialogSession& session) {
        session.setText(143, "-7"); // the first factor's Hold: kept, not read while plotted
        session.setCheck(109, 1);   // heard as the user's click
        EXPECT_EQ(session.dialog().lastRefusal(), 962);
        EXPECT_EQ(session.focusedControl(), 148); // the third factor's High
        EXPECT_TRUE(session.dialog().getDlgItem(148)->isEnabled());
        EXPECT_FALSE(session.dialog().getDlgItem(149)->isEnabled());
        // Three ticked for a contour: refused with the count needed.
        session.setText(148, "9");
        EXPECT_FALSE(session.press(platform::kIdOk));
        session.setCheck(107, 0);
        EXPECT_FALSE(session.dialog().getDlgItem(141)->isEnabled());
        EXPECT_TRUE(session.dialog().getDlgItem(143)->isEnabled());
        EXPECT_TRUE(session.press(platform::kIdOk));
    });
    EXPECT_EQ(result, platform::kIdOk);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_NE(boxes.shown()[0].text.find("Please enter a number between"), std::string::npos);
    EXPECT_EQ(boxes.shown()[1].text, "2 factors must be checked.");
    EXPECT_EQ(dialog.factors[0].chosen, 0);
    EXPECT_EQ(dialog.factors[0].hold, -7.0);
    EXPECT_EQ(dialog.factors[2].chosen, 1);
    EXPECT_EQ(dialog.factors[2].high, 9.0);
}

TEST_F(ExperimentDialogs, FactorRowsOpenEnabledByTheirFlagAndTheirTick)
{
    // Four factors: A plotted, B held, C's row switched off by its flag; rows past the count
    // are off whatever their flag.
    CResponsePlotFactorsDlg dialog;
    dialog.count = 4;
    for (int k = 0; k < 4; ++k)
        dialog.factors[static_cast<std::size_t>(k)].name = std::string(1, static_cast<char>('A' + k));
    dialog.factors[0].chosen = 1;
    dialog.factors[3].chosen = 1;
    dialog.factors[2].present = 0;
    run(dialog, [](platform::DialogSession& session) {
        struct Row {
            int check, low, high, hold;
            bool box, range, held;
        };
        const Row rows[] = {
            {107, 141, 142, 143, true, true, false},   // plotted: Low and High
            {108, 144, 145, 146, true, false, true},   // held: Hold
            {109, 147, 148, 149, false, false, false}, // switched off
            {110, 150, 253, 313, true, true, false},   {111, 378, 379, 380, false, false, false}, // past the count
        };
        for (const Row& r : rows) {
            EXPECT_EQ(session.dialog().getDlgItem(r.check)->isEnabled(), r.box) << r.check;
            EXPECT_EQ(session.dialog().getDlgItem(r.low)->isEnabled(), r.range) << r.check;
            EXPECT_EQ(session.dialog().getDlgItem(r.high)->isEnabled(), r.range) << r.check;
            EXPECT_EQ(session.dialog().getDlgItem(r.hold)->isEnabled(), r.held) << r.check;
        }
        EXPECT_EQ(session.dialog().getDlgItem(108)->text(), "B");
        session.press(platform::kIdCancel);
    });
}

TEST_F(ExperimentDialogs, MainEffectsOptionsWithNothingTickedRefuseOkUntilOneIs)
{
    CMainEffectsPlotOptionsDlg dialog(0);
    dialog.count = 2;
    dialog.names = {"N", "P"};
    platform::MessageBoxRecorder boxes;
    const int result = run(dialog, [](platform::DialogSession& session) {
        EXPECT_EQ(session.check(107), 0);
        EXPECT_EQ(session.check(108), 0);
        EXPECT_FALSE(session.dialog().getDlgItem(137)->isEnabled());
        EXPECT_FALSE(session.dialog().getDlgItem(109)->isEnabled());
        EXPECT_FALSE(session.press(platform::kIdOk));
        session.setCheck(108, 1);
        EXPECT_TRUE(session.press(platform::kIdOk));
    });
    EXPECT_EQ(result, platform::kIdOk);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "At least 1 factor must be chosen.");
    EXPECT_EQ(dialog.ticks[0], 0);
    EXPECT_EQ(dialog.ticks[1], 1);
}

TEST_F(ExperimentDialogs, MixturePlotTypeEnablesTheContoursOnlyOnceTheFieldsReadBack)
{
    CMixtureResponsePlotOptionsDlg dialog;
    dialog.components = 4;
    dialog.plotted = {1, 1, 0, 0};
    platform::MessageBoxRecorder boxes;
    const int result = run(dialog, [](platform::DialogSession& session) {
        // Surface: the contour fields are off and the divisions on.
        EXPECT_FALSE(session.dialog().getDlgItem(143)->isEnabled());
        EXPECT_TRUE(session.dialog().getDlgItem(141)->isEnabled());
        // A refused division keeps the contour fields off; the surface fields follow the type.
        session.setText(141, "4");
        session.chooseRadio(177);
        EXPECT_EQ(session.dialog().lastRefusal(), 964);
        EXPECT_FALSE(session.dialog().getDlgItem(143)->isEnabled());
        EXPECT_FALSE(session.dialog().getDlgItem(141)->isEnabled());
        session.setText(141, "10");
        session.chooseRadio(177);
        EXPECT_TRUE(session.dialog().getDlgItem(143)->isEnabled());
        // Two components plotted of four: refused on OK with the number needed.
        EXPECT_FALSE(session.press(platform::kIdOk));
        session.press(platform::kIdCancel);
    });
    EXPECT_EQ(result, platform::kIdCancel);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].text, "3 components must be checked.");
}

TEST_F(ExperimentDialogs, ComponentBoxesReadTheRowsBackAndTheCountIsCheckedOnOk)
{
    CComponentOptionsDlg dialog;
    dialog.components = 4;
    dialog.chosen = {1, 1, 1, 0};
    dialog.names = {"A", "B", "C", "D"};
    platform::MessageBoxRecorder boxes;
    const int result = run(dialog, [](platform::DialogSession& session) {
        EXPECT_FALSE(session.dialog().getDlgItem(149)->isEnabled());
        EXPECT_TRUE(session.dialog().getDlgItem(313)->isEnabled());
        // Unticking C reads D's typed hold back at once and frees C's own; no count yet.
        session.setText(313, "0.25");
        session.setCheck(109, 0);
        EXPECT_TRUE(session.dialog().getDlgItem(149)->isEnabled());
        EXPECT_EQ(session.dialog().lastRefusal(), 0);
        // Two of four ticked: refused on OK with the number needed.
        EXPECT_FALSE(session.press(platform::kIdOk));
        session.setCheck(110, 1);
        EXPECT_FALSE(session.dialog().getDlgItem(313)->isEnabled());
        EXPECT_TRUE(session.press(platform::kIdOk));
    });
    EXPECT_EQ(result, platform::kIdOk);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "3 factors must be checked.");
    EXPECT_EQ(dialog.chosen, (std::array<int, CComponentOptionsDlg::kRows>{1, 1, 0, 1}));
    EXPECT_EQ(dialog.hold[3], 0.25);
}

} // namespace
} // namespace dumarel
