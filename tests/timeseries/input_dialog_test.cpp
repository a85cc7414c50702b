// The input dialog of the time-series procedures as it opens: what the user types goes into
// "Data:", the field the arrow button fills, whichever procedure opened it.

#include <gtest/gtest.h>

#include "modules/framework/module_context.h"
#include "modules/timeseries/descriptive_dialog.h"
#include "modules/timeseries/time_series_input.h"
#include "platform/dialog.h"
#include "platform/message_box.h"

namespace sevorn {

// The input's description names the step of the plug-in's entries that takes the fields into a
// record; the dialog never runs it, and the entries are not linked here.
void TakeTimeSeriesInput(records::CProcDoc& /*record*/, orvan::InputStep /*step*/) {}

namespace {

TEST(TimeSeriesInputDialog, OpensWithTheFocusInTheDataField)
{
    modframework::moduleContext().useResourceModule("RASKEN");
    constexpr int kDataField = 116;
    for (int variant = 0; variant <= 3; ++variant) {
        CDescriptiveMethodsDlg dialog(variant);
        int focused = 0;
        platform::DialogDriver driver;
        driver.drive = [&](platform::DialogSession& session) {
            focused = session.focusedControl();
            session.press(platform::kIdCancel);
        };
        const platform::ScopedDialogDriver scoped(std::move(driver));
        dialog.doModal();
        EXPECT_EQ(focused, kDataField) << "variant " << variant;
    }
    modframework::moduleContext().useResourceModule({});
}

// OK checks in the order the fields are read: Forecasting its two counts before the length of
// the column fields, the other procedures the lengths before the interval count.
TEST(TimeSeriesInputDialog, ChecksTheFieldsInTheirOrder)
{
    modframework::moduleContext().useResourceModule("RASKEN");
    struct Case {
        int variant;
        const char* forecasts;
        const char* onceEvery;
        int refusal;
    };
    const std::string tooLong(65, 'x');
    const Case cases[] = {
        {3, "abc", "1", 963}, // the forecasts, though the data field is too long
        {3, "-1", "1", 964},  // the forecasts' range
        {3, "5", "abc", 965}, // then the data field's length, before the interval count
        {0, "", "abc", 965},  // the data field's length before the interval count
        {1, "", "abc", 965},
    };
    for (const Case& c : cases) {
        CDescriptiveMethodsDlg dialog(c.variant);
        dialog.texts[0] = tooLong;
        dialog.onceEvery = 1;
        platform::MessageBoxRecorder boxes;
        platform::DialogDriver driver;
        driver.drive = [&](platform::DialogSession& session) {
            if (c.variant == 3)
                session.setText(146, c.forecasts);
            session.setText(141, c.onceEvery);
            EXPECT_FALSE(session.press(platform::kIdOk));
            session.press(platform::kIdCancel);
        };
        const platform::ScopedDialogDriver scoped(std::move(driver));
        dialog.doModal();
        EXPECT_EQ(boxes.shownIds(), std::vector<int>{c.refusal})
            << c.variant << " " << c.forecasts << " " << c.onceEvery;
    }
    modframework::moduleContext().useResourceModule({});
}

// Switching the interval rewrites the start in the new interval's form: a plain start that is no
// number reads as 0, the month before the first of 1950; an unreadable date as the first period.
TEST(TimeSeriesInputDialog, SwitchingTheIntervalRewritesTheStart)
{
    modframework::moduleContext().useResourceModule("RASKEN");
    constexpr int kStart = 142;
    constexpr int kMonths = 178;
    constexpr int kOther = 236;
    struct Case {
        const char* typed;
        int from;
        int to;
        const char* shown;
    };
    const Case cases[] = {
        {"1", kOther, kMonths, "1/50"},
        {"0", kOther, kMonths, "12/49"},
        {"abc", kOther, kMonths, "12/49"},
        {"", kOther, kMonths, "12/49"},
        {"zz", kMonths, kOther, "1.0"},
    };
    for (const Case& c : cases) {
        CDescriptiveMethodsDlg dialog(0);
        std::string shown;
        platform::DialogDriver driver;
        driver.drive = [&](platform::DialogSession& session) {
            if (c.from != kOther)
                session.press(c.from);
            session.setText(kStart, c.typed);
            session.press(c.to);
            shown = session.text(kStart);
            session.press(platform::kIdCancel);
        };
        const platform::ScopedDialogDriver scoped(std::move(driver));
        dialog.doModal();
        EXPECT_EQ(shown, c.shown) << "\"" << c.typed << "\"";
    }
    modframework::moduleContext().useResourceModule({});
}

} // namespace
} // namespace sevorn
