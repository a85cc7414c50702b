// The sample sizes' options dialog driven as a user would.

#include <gtest/gtest.h>

#include "modules/basic2/samsize_dialogs.h"
#include "modules/framework/module_context.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "tests/support/module_dialog_sheet.h"

namespace duvale {
namespace {

namespace ss = records::samsize;
using orvan::test::isEnabled;
using orvan::test::runDialog;

class SampleSizeOptions : public ::testing::Test {
protected:
    void SetUp() override { modframework::moduleContext().useResourceModule("KIPLAR"); }
    void TearDown() override { modframework::moduleContext().useResourceModule({}); }
};

// A window that asked for a tolerance in percent of a mean the Input has since set to 0 reopens
// its options with that choice still checked, though it can no longer be chosen: OK keeps it
// (and the pane says no size can be determined) rather than switching to another criterion
// the user never chose.
TEST_F(SampleSizeOptions, AStoredPercentModeStaysWhenThePercentCannotBeChosen)
{
    for (const bool allowed : {true, false}) {
        CSampleSizeOptionsDlg dialog;
        dialog.settings.mode = ss::kPercent;
        dialog.percentAllowed = allowed;
        dialog.differenceLow = -10;
        dialog.differenceHigh = 10;
        const int result = runDialog(dialog, [&](platform::DialogSession& session) {
            EXPECT_EQ(isEnabled(session, ss::kModeRadios[ss::kPercent]), allowed);
            EXPECT_EQ(session.check(ss::kModeRadios[ss::kPercent]), 1) << allowed;
            EXPECT_EQ(session.check(ss::kModeRadios[ss::kTolerance]), 0) << allowed;
            EXPECT_TRUE(isEnabled(session, ss::kPercentField)) << allowed;
            EXPECT_TRUE(session.press(platform::kIdOk));
        });
        EXPECT_EQ(result, platform::kIdOk);
        EXPECT_EQ(dialog.settings.mode, ss::kPercent) << allowed;
    }
}

} // namespace
} // namespace duvale
