#include <gtest/gtest.h>

#include "platform/settings.h"
#include "tests/support/test_support.h"

namespace {

using namespace platform;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = settingsDirectory();
        setSettingsDirectory(dir_.path());
    }
    void TearDown() override { setSettingsDirectory(previous_); }

    orvan::test::TempDir dir_;
    std::filesystem::path previous_;
};

TEST_F(SettingsTest, DefaultsApplyUntilAValueIsWritten)
{
    EXPECT_EQ(profile().getInt(profile_keys::kMainWindowWidth), 710);
    EXPECT_EQ(profile().getInt(profile_keys::kMainWindowHeight), 455);
    EXPECT_EQ(profile().getInt(profile_keys::kCommentatorStatus), 1);
    EXPECT_DOUBLE_EQ(profile().getDouble(profile_keys::kPageTopMargin), 0.5);
    EXPECT_EQ(profile().getInt(profile_keys::kPageSpinspeed), 3020);
    EXPECT_EQ(winIni().getString(intl_keys::kSShortdate), "M/D/YY");
    EXPECT_EQ(profile_keys::graphicsProfileSection(9), "GraphicsJ");
    EXPECT_EQ(profile_keys::defaultGraphicsProfileUser(9), "User #10");

    profile().writeInt("Main Window", "Width", 800);
    EXPECT_EQ(profile().getInt(profile_keys::kMainWindowWidth), 800);
}

TEST_F(SettingsTest, SectionAndKeyNamesAreCaseFolded)
{
    profile().writeString("Recent File List", "File1", "C:\\data\\mtcars.kd3");
    EXPECT_EQ(profile().getString("RECENT FILE LIST", "file1", ""), "C:\\data\\mtcars.kd3");
    profile().writeInt("commentator", "STATUS", 0);
    EXPECT_EQ(profile().getInt(profile_keys::kCommentatorStatus), 0);
    profile().remove("Commentator", "Status");
    EXPECT_EQ(profile().getInt(profile_keys::kCommentatorStatus), 1);
}

TEST_F(SettingsTest, ValuesReachTheFileAtOnceAndAreReadByANewStore)
{
    profile().writeDouble("Page Setup", "LeftMargin", 0.75);
    profile().writeString("GraphicsA", "Username", "Caf\xE9");  // Windows-1252 e acute
    const std::string text = orvan::test::readFile(profile().file());
    EXPECT_NE(text.find("0.75"), std::string::npos) << text;

    // Reopening the stores (as the next start does) reads the same values.
    setSettingsDirectory(previous_);
    profile().getInt("x", "y", 0);
    setSettingsDirectory(dir_.path());
    EXPECT_DOUBLE_EQ(profile().getDouble("page setup", "leftmargin", 0), 0.75);
    EXPECT_EQ(profile().getString("GraphicsA", "Username", ""), "Caf\xE9");
}

TEST_F(SettingsTest, UnreadableNumbersGiveTheDefault)
{
    profile().writeString("Main Window", "Width", "wide");
    EXPECT_EQ(profile().getInt(profile_keys::kMainWindowWidth), 710);
    profile().writeString("Main Window", "Width", " 640px");
    EXPECT_EQ(profile().getInt(profile_keys::kMainWindowWidth), 640);
    profile().writeString("Page Setup", "TopMargin", "0,5");
    EXPECT_DOUBLE_EQ(profile().getDouble(profile_keys::kPageTopMargin), 0.5);
}

}  // namespace
