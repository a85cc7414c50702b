// The modules' dialog exchange under a comma as decimal character, on the test module's options
// dialog, and the module's messages from its resource module.

#include <gtest/gtest.h>

#include <string>

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "platform/dialog.h"
#include "platform/exceptions.h"
#include "platform/message_box.h"
#include "platform/settings.h"

namespace modframework {
namespace {

class OffsetDialog : public platform::Dialog {
public:
    OffsetDialog() : platform::Dialog(moduleResources(), 2540) {}
    double value = 2.5;

protected:
    void doDataExchange(platform::DataExchange& dx) override
    {
        ExchangeDoubleField(dx, 141, value);
        ValidateDoubleRange(dx, value, 0.5, 2.5);
    }
};

// The test module's resource module and a comma as decimal character, for one test.
class DialogExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        moduleContext().useResourceModule("TESTMODULE");
        platform::winIni().writeString("Intl", "sDecimal", ",");
        ReadIntlSettings();
    }
    void TearDown() override
    {
        platform::winIni().remove("Intl", "sDecimal");
        ReadIntlSettings();
        moduleContext().useResourceModule({});
    }

    // Runs the dialog with the text typed into field 141; what the field showed at first.
    std::string run(OffsetDialog& dialog, const std::string& typed, bool& accepted)
    {
        std::string shown;
        platform::DialogDriver driver;
        driver.drive = [&](platform::DialogSession& session) {
            shown = session.text(141);
            session.setText(141, typed);
            accepted = session.press(platform::kIdOk);
            if (!accepted)
                session.press(platform::kIdCancel);
        };
        const platform::ScopedDialogDriver scoped(driver);
        dialog.doModal();
        return shown;
    }
};

TEST_F(DialogExchangeTest, NumbersWithTheLocaleDecimalCharacterAndTheRangeMessage)
{
    platform::MessageBoxRecorder boxes;
    OffsetDialog dialog;
    bool accepted = false;
    EXPECT_EQ(run(dialog, "1,75", accepted), "2,5");
    EXPECT_TRUE(accepted);
    EXPECT_EQ(dialog.value, 1.75);
    EXPECT_TRUE(boxes.shown().empty());

    run(dialog, "3", accepted);
    EXPECT_FALSE(accepted);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].messageId, 962);
    EXPECT_EQ(boxes.shown()[0].text, "Please enter a number between 0,5 and 2,5.");
}

TEST_F(DialogExchangeTest, MessagesComeFromTheModulesResourcesWithTheirHolesFilled)
{
    platform::MessageBoxRecorder boxes;
    ShowWarningFormatted(1128, {3, 12});
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Field #3 cannot have more than 12 variables.");
    EXPECT_EQ(boxes.shown()[0].caption, "ORNILUX Plus");
    EXPECT_EQ(boxes.shown()[0].style & platform::kMbTaskModal, platform::kMbTaskModal);
    EXPECT_EQ(LoadResString(99999), "");

    // A module whose resource module is missing fails visibly instead of showing empty texts.
    moduleContext().useResourceModule("NOSUCHMODULE");
    EXPECT_THROW(ShowWarningById(1009), platform::ResourceError);
}

} // namespace
} // namespace modframework
