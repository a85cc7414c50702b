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

} // namespace
} // namespace sevorn
