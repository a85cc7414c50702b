/*
 * Checks the settings stores that profile() and winIni() return: their defaults, name matching,
 * number parsing, file format and rewriting. The settings directory is shared by the whole
 * process, so the fixture points it at a temporary directory before each test and puts the
 * previous one back afterwards. Tests write through a store or place a win.ini by hand, then read
 * back through the store or from the file itself. A test that switches the directory midway
 * returns to the fixture's own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "platform/settings.h"
#include "tests/support/test_support.h"

namespace {

using namespace platform;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must be read before the switch below, or TearDown would restore the temporary directory.
        previous_ = settingsDirectory();
        setSettingsDirectory(dir_.path());
    }
    // Runs before dir_ is destroyed, so the setting no longer names that directory by then.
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
    // The index counts from zero: 9 gives the tenth letter, J, and user number 10.
    EXPECT_EQ(profile_keys::graphicsProfileSection(9), "GraphicsJ");
    EXPECT_EQ(profile_keys::defaultGraphicsProfileUser(9), "User #10");

    // Written by section and key name, read back by key constant: both must reach the same
    // setting, and 800 must win over the default 710.
    profile().writeInt("Main Window", "Width", 800);
    EXPECT_EQ(profile().getInt(profile_keys::kMainWindowWidth), 800);
}

TEST_F(SettingsTest, SectionAndKeyNamesAreCaseFolded)
{
    profile().writeString("Recent File List", "File1", "C:\\data\\mtcars.kd3");
    EXPECT_EQ(profile().getString("RECENT FILE LIST", "file1", ""), "C:\\data\\mtcars.kd3");
    // 0 differs from the default 1, so a lookup that missed because of case would show.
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
    // Uses the store while the other directory is set, so the reads below come after a real change
    // of directory. The value itself does not matter.
    profile().getInt("x", "y", 0);
    setSettingsDirectory(dir_.path());
    EXPECT_DOUBLE_EQ(profile().getDouble("page setup", "leftmargin", 0), 0.75);
    EXPECT_EQ(profile().getString("GraphicsA", "Username", ""), "Caf\xE9");
}

TEST_F(SettingsTest, UnreadableNumbersGiveTheDefault)
{
    profile().writeString("Main Window", "Width", "wide");
    EXPECT_EQ(profile().getInt(profile_keys::kMainWindowWidth), 710);
    // A leading blank is skipped and text after the digits is ignored, giving 640.
    profile().writeString("Main Window", "Width", " 640px");
    EXPECT_EQ(profile().getInt(profile_keys::kMainWindowWidth), 640);
    // Stopping at the comma would give 0; the expected 0.5 is the key's default.
    profile().writeString("Page Setup", "TopMargin", "0,5");
    EXPECT_DOUBLE_EQ(profile().getDouble(profile_keys::kPageTopMargin), 0.5);
}

// win.ini as users write it by hand: values are everything after "=", names in any case.
TEST_F(SettingsTest, HandWrittenFilesReadAsWritten)
{
    struct Case {
        const char* text;
        const char* section;
        const char* key;
        // nullopt means the entry is not found, which differs from the empty string that
        // "sDecimal=" gives.
        std::optional<std::string> expected;
    };
    // Beyond plain entries, the rows cover blanks around "=", CRLF line ends, a leading byte order
    // mark, enclosing quotes that are dropped, and ";", which starts a comment at the head of a
    // line but is kept inside a value.
    const Case cases[] = {
        {"[Intl]\nsDecimal=,\n", "Intl", "sDecimal", ","},
        {"[intl]\nsdecimal=,\n", "Intl", "sDecimal", ","},
        {"[intl]\nslist=;\n", "Intl", "sList", ";"},
        {"[intl]\nsthousand=.\n", "Intl", "sThousand", "."},
        {"[INTL]\r\nsShortdate = DD.MM.YY \r\n", "Intl", "sShortdate", "DD.MM.YY"},
        {"\xEF\xBB\xBF[Intl]\nsTime=.\n", "Intl", "sTime", "."},
        {"[Page Setup]\nHeader=Smith, Jones; draft\n", "page setup", "header", "Smith, Jones; draft"},
        {"[Page Setup]\nHeader=\"quoted, text\"\n", "Page Setup", "Header", "quoted, text"},
        {"; sDecimal=,\n[Intl]\n;sDecimal=,\nsDecimal=.\n", "Intl", "sDecimal", "."},
        {"[Intl]\nsDecimal=\n", "Intl", "sDecimal", ""},
        {"[Intl]\nsDecimal=,\n[Other]\nsList=;\n", "Intl", "sList", std::nullopt},
        {"[Intl]\nsDecimal=,\n", "Intl", "sDecimalx", std::nullopt},
        {"[Intl]\ns1159=\xE5\x8D\x88\xE5\x89\x8D\n", "Intl", "s1159", std::nullopt}, // not Windows-1252
    };
    for (const Case& c : cases) {
        orvan::test::TempDir dir;
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the store looks for it. Binary mode keeps the line ends as given.
        std::ofstream(dir.path() / "win.ini", std::ios::binary) << c.text;
        setSettingsDirectory(dir.path());
        EXPECT_EQ(winIni().read(c.section, c.key), c.expected) << c.text;
    }
    // The last case's directory is already destroyed here.
    setSettingsDirectory(dir_.path());
}

TEST_F(SettingsTest, WritesKeepHandWrittenLinesAndValues)
{
    std::ofstream(dir_.path() / "win.ini", std::ios::binary)
        << "[Intl]\nsDecimal=,\nsList=;\nsThousand=.\n[Main Window]\nWidth=800\n";
    winIni().writeString("intl", "SDECIMAL", "!");
    winIni().writeInt("MAIN WINDOW", "width", 640);
    EXPECT_EQ(winIni().getString("Intl", "sDecimal", ""), "!");
    EXPECT_EQ(winIni().getInt("Main Window", "Width", 0), 640);
    EXPECT_EQ(winIni().getString("Intl", "sList", ""), ";") << "a ';' value survives another write";
    EXPECT_EQ(winIni().getString("Intl", "sThousand", ""), ".");
    const std::string text = orvan::test::readFile(winIni().file());
    // The search is case-sensitive: the hand-written sDecimal and Width do not match, but a second
    // line added under a lower-case name would.
    EXPECT_EQ(text.find("sdecimal"), std::string::npos) << "one line per setting\n" << text;
    EXPECT_EQ(text.find("width"), std::string::npos) << text;

    winIni().remove("INTL", "sdecimal");
    EXPECT_EQ(winIni().read("Intl", "sDecimal"), std::nullopt);
    winIni().writeString("Intl", "sDecimal", ",");
    EXPECT_EQ(winIni().getString("Intl", "sDecimal", ""), ",");
}

}  // namespace
