/*
 * Checks how the graphics defaults travel between the arrays of words and doubles, the profile and
 * the graphs. SetGlobals fills one of two blocks: GetGlobals reads the first back, and a newly
 * filed graph takes its look from the second. SetFirstDefaults loads both blocks from a profile
 * section, while SaveDefaults writes a section and reads it back. The tests reach settings by
 * their index in the arrays, so these numbers must move with the layout of the records.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/lumira.h"
#include "platform/settings.h"
#include "records/missing_value.h"
#include "tests/graphics/graph_test_support.h"

namespace {

using orvan::test::FreshSettings;
using orvan::test::GraphInput;
using orvan::test::ProfileApplication;

class GraphSettingsTest : public orvan::test::GraphTest {
protected:
    // Shows the first block alone; to see the second, a test has to file a graph and look at its
    // settings.
    records::SettingsWords defaults() const
    {
        records::SettingsWords words;
        records::SettingsDoubles doubles;
        lumira::GetGlobals(words, doubles);
        return words;
    }
};

TEST_F(GraphSettingsTest, SetGlobalsFillsTheChosenBlock)
{
    records::SettingsWords words;
    records::SettingsDoubles doubles;
    // Neighbouring words differ, so a field filled from the word beside its own fails: word 4 is
    // 29 and word 5 is 36. The face names hold characters, so their words get letters; word 319 is
    // 'H', as 319 % 26 is 7.
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = (i >= 319 && i < 639) || (i >= 649 && i < 653) ? 'A' + static_cast<int>(i % 26)
                                                                  : 7 * static_cast<int>(i) + 1;
    for (std::size_t i = 0; i < doubles.size(); ++i)
        doubles[i] = static_cast<double>(i) + 0.25;
    lumira::SetGlobals(words, doubles, 0);

    // The blocks differ in word 0 alone, 1 against 99, which is enough to tell which one a reader
    // used.
    records::SettingsWords other = words;
    other[0] = 99;
    lumira::SetGlobals(other, doubles, 1);

    records::SettingsWords read;
    records::SettingsDoubles readDoubles;
    lumira::GetGlobals(read, readDoubles);
    EXPECT_EQ(read, words) << "GetGlobals hands out the first block";
    EXPECT_EQ(readDoubles, doubles);

    // A new graph takes its look from the second block, field by field.
    ASSERT_EQ(file(GraphInput{}, 1), 1);
    const auto& s = graph(1).settings;
    EXPECT_EQ(s.backColor, 99);
    EXPECT_EQ(s.gridType, words[4]);
    EXPECT_EQ(s.axisWidth, words[18]);
    EXPECT_EQ(s.lineTypes[0], words[19]);
    EXPECT_EQ(s.refPositions[19], words[318]);
    EXPECT_EQ(s.faceNames[0][0], words[319]);
    EXPECT_EQ(s.viewAngles[1], words[647]);
    EXPECT_EQ(s.backColor2, words[648]);
    EXPECT_EQ(s.extraTextAngle, words[653]);
    EXPECT_EQ(s.thinning[3], 0) << "a graph's own words come with FillGraph";
    EXPECT_EQ(s.port.height, doubles[3]);
    EXPECT_EQ(s.rotation[6], doubles[10]);
    EXPECT_EQ(s.legendPosition[0], doubles[11]);
}

TEST_F(GraphSettingsTest, BuiltInDefaultsProjectTheirViewAngles)
{
    records::SettingsWords words;
    records::SettingsDoubles doubles;
    lumira::GetGlobals(words, doubles);
    EXPECT_EQ(words[646], 20);
    EXPECT_EQ(words[647], 20);
    // With the angles a and b, the first five are 2/3 times cos a, sin a, -sin a sin b, cos a sin
    // b and cos b. For 20 and 20 degrees the first is 2/3 * 0.939693 = 0.626462.
    const double expected[] = {0.626462, 0.228013, -0.077985, 0.214263, 0.626462, 0.5, 0.5};
    for (std::size_t k = 0; k < 7; ++k)
        EXPECT_NEAR(doubles[4 + k], expected[k], 5e-7) << k;

    // Equal angles would hide a swap of the two; with 90 and 0 a swap would move the 2/3 to other
    // places.
    std::array<double, 7> side;
    lumira::viewpoint(side, {90, 0});
    const double fromTheSide[] = {0, 2.0 / 3, 0, 0, 2.0 / 3, 0.5, 0.5};
    for (std::size_t k = 0; k < 7; ++k)
        EXPECT_NEAR(side[k], fromTheSide[k], 1e-12) << k;
}

TEST_F(GraphSettingsTest, ProfileKeysChangeOnlyWhatTheyHold)
{
    FreshSettings fresh;
    ProfileApplication application;
    auto& profile = platform::profile();
    // Section B belongs to profile number 2 below. The values try the reader's edges: -999 leaves
    // the default, "412px" counts up to its last digit, and an empty list item keeps what was
    // there.
    profile.writeString("GraphicsB", "Gridtype", "7");
    profile.writeString("GraphicsB", "Backcolor", "-999");
    profile.writeString("GraphicsB", "Wwidth", "412px");
    profile.writeString("GraphicsB", "LColor", "5,,7");
    profile.writeString("GraphicsB", "TXName3", "ABCDEFGHIJKLMNOPQRST");
    profile.writeString("GraphicsB", "PORT", "-0.5,,2.5E1,abc");

    const auto before = defaults();
    lumira::SetFirstDefaults(&application, 2);
    records::SettingsWords words;
    records::SettingsDoubles doubles;
    lumira::GetGlobals(words, doubles);

    auto expected = before;
    expected[4] = 7;
    expected[1] = 412;
    expected[59] = 5;
    expected[61] = 7;
    const std::string cut = "ABCDEFGHIJKLMNO";
    // The third name starts two names of 16 words after 319. It is cut to 15 characters, so that a
    // closing 0 still fits.
    for (std::size_t c = 0; c < 16; ++c)
        expected[319 + 32 + c] = c < cut.size() ? cut[c] : 0;
    EXPECT_EQ(words, expected);
    EXPECT_EQ(doubles[0], -0.5);
    EXPECT_EQ(doubles[1], 1.8);
    EXPECT_EQ(doubles[2], 25.0);
    EXPECT_EQ(doubles[3], 0.0) << "a malformed number reads as 0";

    // The second block read the same profile.
    ASSERT_EQ(file(GraphInput{}, 1), 1);
    EXPECT_EQ(graph(1).settings.gridType, 7);
    EXPECT_EQ(graph(1).settings.lineColors[1], before[60]);
}

TEST_F(GraphSettingsTest, SaveDefaultsOutsideTheTenProfilesUsesGraphics)
{
    FreshSettings fresh;
    ProfileApplication application;
    ASSERT_EQ(file(GraphInput{}, 1), 1);
    graph(1).settings.gridType = 5;
    EXPECT_EQ(lumira::SaveDefaults(&application, 1, 11), 1);
    EXPECT_EQ(platform::profile().getString("Graphics", "Gridtype", ""), "5");
    EXPECT_EQ(defaults()[4], 5) << "the saved profile was read back";

    // An unknown graph must fail before anything is written to the section.
    EXPECT_EQ(lumira::SaveDefaults(&application, 4711, 1), 0);
    EXPECT_FALSE(platform::profile().read("GraphicsA", "Gridtype"));
}

TEST_F(GraphSettingsTest, ProfileNumbersHaveSixSignificantDigits)
{
    struct Case {
        double value;
        const char* text;
        const char* withoutLeadingZero;
    };
    // Rounding comes before the choice of form: 999999.7 becomes 1000000 at six digits, one digit
    // too many for the plain form, and so "1.E6". At the small end 0.000001 is still plain, and a
    // missing value is empty text.
    const Case cases[] = {
        {0.0, "0.0", ".0"},
        {0.05, "0.05", ".05"},
        {-0.4, "-0.4", "-.4"},
        {1.0, "1.0", "1.0"},
        {12.5, "12.5", "12.5"},
        {100.0, "100.0", "100.0"},
        {1234567.0, "1.23457E6", "1.23457E6"},
        {999999.7, "1.E6", "1.E6"},
        {1.5e7, "1.5E7", "1.5E7"},
        {0.000001, "0.000001", ".000001"},
        {0.00000099, "9.9E-7", "9.9E-7"},
        {records::kMissing, "", ""},
    };
    FreshSettings fresh;
    ProfileApplication application;
    for (const bool leadingZero : {true, false}) {
        platform::winIni().writeString("Intl", "iLzero", leadingZero ? "1" : "0");
        lumira::startGraphicsEngine();
        for (const auto& c : cases) {
            records::SettingsWords words;
            records::SettingsDoubles doubles;
            lumira::GetGlobals(words, doubles);
            doubles[11] = c.value;
            lumira::SetGlobals(words, doubles, 0);
            // Graph number -1 saves the defaults just set, not a graph's settings.
            ASSERT_EQ(lumira::SaveDefaults(&application, -1, 1), 1);
            const std::string legend = platform::profile().getString("GraphicsA", "Legpos", "");
            EXPECT_EQ(legend.substr(0, legend.find(',')), leadingZero ? c.text : c.withoutLeadingZero) << c.value;
        }
    }
}

TEST(GraphicsProfile, EveryFieldSurvivesAWriteAndARead)
{
    orvan::test::expectProfileRoundTrip('.');
    orvan::test::expectProfileRoundTrip(',');
}

}  // namespace
