// Runs with LC_ALL=de_DE.UTF-8, whose decimal character is ",". The test main has created the
// application object (which adopts the user's locale) and then set the number locale as the
// program does.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "platform/plain_numbers.h"
#include "platform/settings.h"
#include "tests/support/test_support.h"

namespace {

TEST(GermanLocale, TheLocaleIsReallyInstalled)
{
    const std::string locale = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(locale.find("de_DE"), std::string::npos)
        << "de_DE.UTF-8 is not installed (the test command generates it); LC_CTYPE is " << locale;
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(GermanLocale, NumberTextAndSettingsKeepThePoint)
{
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", 0.25);
    EXPECT_STREQ(buffer, "0.25");
    EXPECT_EQ(platform::formatShortest(1234.5), "1234.5");

    orvan::test::TempDir dir;
    const auto previous = platform::settingsDirectory();
    platform::setSettingsDirectory(dir.path());
    platform::profile().writeDouble("Page Setup", "TopMargin", 0.5);
    const std::string text = orvan::test::readFile(platform::profile().file());
    EXPECT_NE(text.find("=0.5"), std::string::npos) << text;
    EXPECT_EQ(text.find("0,5"), std::string::npos) << text;
    EXPECT_DOUBLE_EQ(platform::profile().getDouble("Page Setup", "TopMargin", 0), 0.5);
    platform::setSettingsDirectory(previous);
}

}  // namespace
