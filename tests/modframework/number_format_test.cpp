// Numbers, dates and times as the modules write them, under the international settings.

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "modules/framework/module_context.h"
#include "modules/framework/module_state.h"
#include "modules/framework/number_format.h"
#include "kit/pane_tables.h"
#include "kit/text_table.h"
#include "records/host_interfaces.h"
#include "records/missing_value.h"

namespace modframework {
namespace {

constexpr double M = records::kMissing;

// Each test starts from the default settings and leaves them so.
class NumberFormatTest : public ::testing::Test {
protected:
    void SetUp() override { moduleContext().profile().intl = orvan::IntlSettings{}; }
    void TearDown() override { moduleContext().profile().intl = orvan::IntlSettings{}; }
    orvan::IntlSettings& intl() { return moduleContext().profile().intl; }
};

TEST_F(NumberFormatTest, GeneralFormatKeepsSixSignificantDigits)
{
    struct Case {
        double value;
        int maxLen;
        const char* text;
    };
    const Case cases[] = {
        {M, 20, ""},
        {0, 20, "0.0"},
        {0.5, 20, "0.5"},
        {0.00123, 20, "0.00123"},
        {5, 20, "5.0"},
        {12.5, 20, "12.5"},
        {123456, 20, "123456.0"},
        {1000000, 20, "1.E6"},
        {1234567, 20, "1.23457E6"},
        {0.00000012, 20, "1.2E-7"},
        {1.2345678, 20, "1.23457"},
        {-0.000012345, 20, "-0.000012345"},
        {999999.5, 20, "1.E6"},
        {1e-13, 20, "0.0"},
        {-4.440892098500626e-16, 20, "0.0"},
        {123456.7, 6, ""},
        {123456.7, 8, "123457.0"},
        {-2.5, 4, "-2.5"},
        {-2.5, 3, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.maxLen), c.text) << c.value << " in " << c.maxLen;

    EXPECT_EQ(FormatNumberRight(2.5, 6), "   2.5");
    EXPECT_EQ(FormatNumberLeft(2.5, 6), "2.5   ");
    EXPECT_EQ(FormatAxisNumber(100, 10), "100");
    EXPECT_EQ(FormatAxisNumber(12.5, 10), "12.5");

    intl().leadingZero = false;
    intl().decimal = ',';
    EXPECT_EQ(FormatNumber(0, 20), ",0");
    EXPECT_EQ(FormatNumber(0.5, 20), ",5");
    EXPECT_EQ(FormatNumber(2.5, 20), "2,5");
    EXPECT_EQ(FormatAxisNumber(0, 10), "");
}

TEST_F(NumberFormatTest, FixedFieldsRoundHalfUpAndTakeTheExponentFormWhenTooNarrow)
{
    struct Case {
        double value;
        int width, decimals;
        const char* text;
    };
    const Case cases[] = {
        {3.14159, 8, 2, "    3.14"},
        {-0.5, 6, 2, " -0.50"},
        {0.05, 6, 2, "  0.05"},
        {1000, 6, 2, "  1.E3"},
        // Wider than its field: the exponent form, with fewer digits where six do not fit beside
        // the next column, and stars when not one digit does.
        {-12345678.5, 11, 2, " -1.23457E7"},
        {-12345678.5, 10, 2, " -1.2346E7"},
        {1e100, 5, 2, "*****"},
        {0.125, 6, 2, "  0.13"},
        {-0.125, 6, 2, " -0.12"},
        {7, 4, 0, "  7."},
        {-12.5, 7, 2, " -12.50"},
        {M, 12, 2, "            "},
        // A missing value is blank in a narrow field too.
        {M, 6, 2, "      "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text) << c.value;

    intl().leadingZero = false;
    EXPECT_EQ(FormatFixed(0.05, 6, 2), "   .05");
    EXPECT_EQ(FormatFixed(-0.05, 6, 2), "  -.05");
    EXPECT_EQ(FormatFixed(-0.5, 6, 2), "  -.50");
}

TEST_F(NumberFormatTest, DateAndTimeLabelsFollowThePictures)
{
    EXPECT_EQ(FormatDateLabel(1, 'D'), "1/1/50");
    EXPECT_EQ(FormatDateLabel(18263, 'D'), "1/1/00");
    EXPECT_EQ(FormatDateLabel(790, 'D'), "2/29/52");
    EXPECT_EQ(FormatDateLabel(1, 'M'), "1/50");
    // The year in two digits, as the data sheet writes it, so that the label reads back.
    EXPECT_EQ(FormatDateLabel(601, 'M'), "1/00");
    EXPECT_EQ(FormatDateLabel(1, 'Q'), "Q1/50");
    EXPECT_EQ(FormatDateLabel(1, 'X'), "");
    EXPECT_EQ(FormatTimeLabel(75, 'T'), "1:15");
    EXPECT_EQ(FormatTimeLabel(3725, 'S'), "1:02:05");
    intl().timeLeadingZero = true;
    EXPECT_EQ(FormatTimeLabel(75, 'T'), "01:15");

    const auto pictures = [&] {
        const orvan::IntlSettings& i = intl();
        return std::string(i.dateOrder.begin(), i.dateOrder.end()) + i.dateSeparator +
               std::string(i.monthYearOrder.begin(), i.monthYearOrder.end());
    };
    orvan::ApplyShortDatePattern(intl(), "dd.MM.yyyy");
    EXPECT_EQ(pictures(), "DMY.MY");
    EXPECT_EQ(FormatDateLabel(790, 'D'), "29.02.52");
    orvan::ApplyShortDatePattern(intl(), "yyyy-MM-dd");
    EXPECT_EQ(pictures(), "YMD-YM");
    orvan::ApplyShortDatePattern(intl(), "MMddyy");
    EXPECT_EQ(pictures(), "mdy/my");
    // A run of separators is one: the day keeps its place before the month.
    orvan::ApplyShortDatePattern(intl(), "d. M. yyyy");
    EXPECT_EQ(pictures(), "dmY.mY");
    EXPECT_EQ(FormatDateLabel(790, 'D'), "29.2.52");
}

TEST_F(NumberFormatTest, SavedValuesReadBackAsTheSameDouble)
{
    // Values whose shortest text has more digits than six, and the extremes of the range.
    for (const double value : {0.1 + 0.2, 299852.4, 1.0 / 3.0, -2.2250738585072014e-308, 1.7976931348623157e308})
        EXPECT_EQ(std::strtod(FormatSavedValue(value).c_str(), nullptr), value) << FormatSavedValue(value);
    EXPECT_EQ(FormatSavedValue(0.1), "0.1");
    EXPECT_EQ(FormatSavedValue(M), "");
    EXPECT_EQ(FormatSavedValue(std::numeric_limits<double>::quiet_NaN()), "");
    intl().decimal = ',';
    EXPECT_EQ(FormatSavedValue(2.5), "2,5");
}

// A value that overflowed on its way (a sum near 1.7E308) prints as nothing, as the program's
// panes leave it: never the bytes of "nan" or "inf".
TEST_F(NumberFormatTest, NonFiniteValuesLeaveEveryTextBlank)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    for (const double value : {kInf, -kInf, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(FormatNumber(value, 16), "") << value;
        EXPECT_EQ(FormatNumberRight(value, 12), std::string(12, ' ')) << value;
        EXPECT_EQ(FormatNumberLeft(value, 12), std::string(12, ' ')) << value;
        EXPECT_EQ(FormatAxisNumber(value, 16), "") << value;
        EXPECT_EQ(FormatFixed(value, 11, 2), std::string(11, ' ')) << value;
        std::string field;
        EXPECT_EQ(FormatIntegerDigits(value, 8, field, '*'), 0) << value;
        EXPECT_EQ(field, std::string(8, ' ')) << value;
        for (const char code : {'D', 'M', 'Q', 'S', 'T'}) {
            EXPECT_EQ(FormatDateLabel(value, code), "") << value << code;
            EXPECT_EQ(FormatTimeLabel(value, code), "") << value << code;
        }
        EXPECT_EQ(FormatSavedValue(value), "") << value;
    }
}

// Round-off writes as zero in the modules' text too, but a P-value or a tail area keeps its
// digits; fixed decimals are scaled in one step.
TEST_F(NumberFormatTest, TheModulesProfileKeepsTinyProbabilitiesAndScalesFixedDecimalsInOneStep)
{
    EXPECT_EQ(FormatNumber(4.32237e-13, 12), "0.0");
    EXPECT_EQ(FormatProbability(4.32237e-13, 12), "4.32237E-13");
    EXPECT_EQ(FormatProbabilityRight(1.44645e-97, 14), "   1.44645E-97");
    EXPECT_EQ(FormatProbabilityLeft(1.44645e-97, 14), "1.44645E-97   ");
    EXPECT_EQ(FormatNumber(0, 1), "0.0") << "zero is written whatever the limit";
    EXPECT_EQ(FormatFixed(933.185, 14, 2), "        933.19");
}

// Every routine that writes a number into a module's column: a number too long for its place
// is written in the exponent form, or rounded to fewer digits in the form that keeps the most
// where six do not fit, rather than left blank (which reads as a missing value); and one blank
// stays on its open side, so that it never runs into the column beside it ("0.0000546875104.0"
// in Seasonal Decomposition's table).
TEST_F(NumberFormatTest, AColumnNumberIsNeverLeftOutAndKeepsABlankFromItsNeighbour)
{
    enum Writer { Right, Left, ProbabilityRight, ProbabilityLeft, TableNumber, TableNumberLeft, TableFixed };
    struct Case {
        Writer writer;
        double value;
        int width;
        const char* text;
    };
    const Case cases[] = {
        {Left, 0.0000546875, 12, "5.46875E-5  "},
        {Left, -0.0000203125, 12, "-2.03125E-5 "},
        {Left, 104.0, 12, "104.0       "},
        {Right, 0.00268563, 10, " 0.0026856"}, // six digits fit in neither form: five
        {Right, 0.0000173218, 10, " 1.7322E-5"},
        {Right, -0.00123457, 11, " -0.0012346"},
        {Right, 123456.0, 9, " 123456.0"},
        {Right, 123456.0, 8, "  123456"}, // six digits without the ".0", not four in "1.235E5"
        {Right, 2.5, 6, "   2.5"},
        {Right, M, 6, "      "},
        {Right, 0.0, 4, " 0.0"},
        {ProbabilityRight, 1.44645e-97, 12, " 1.44645E-97"},
        {ProbabilityRight, 1.44645e-97, 10, " 1.446E-97"},
        {ProbabilityLeft, 0.000012345678, 13, "0.0000123457 "},
        {ProbabilityLeft, 0.000012345678, 11, "1.23457E-5 "},
        {TableNumber, 0.00268563, 10, " 0.0026856"},
        {TableNumberLeft, 0.0000546875, 12, "5.46875E-5  "},
        {TableFixed, 123456789.0, 11, "  1.23457E8"},
    };
    const orvan::NumericProfile& profile = moduleContext().numericProfile();
    const auto written = [&](const Case& c) {
        switch (c.writer) {
        case Right:
            return FormatNumberRight(c.value, c.width);
        case Left:
            return FormatNumberLeft(c.value, c.width);
        case ProbabilityRight:
            return FormatProbabilityRight(c.value, c.width);
        case ProbabilityLeft:
            return FormatProbabilityLeft(c.value, c.width);
        case TableNumber:
            return orvan::formatCell(c.value, orvan::CellFormat::Number, c.width, 0, &profile);
        case TableNumberLeft:
            return orvan::formatCell(c.value, orvan::CellFormat::NumberLeft, c.width, 0, &profile);
        case TableFixed:
            return orvan::formatCell(c.value, orvan::CellFormat::Fixed, c.width, 2, &profile);
        }
        return std::string();
    };
    for (const Case& c : cases)
        EXPECT_EQ(written(c), c.text) << c.value << " in " << c.width << " by writer " << c.writer;

    // The builders of the modules' tables write through the same routines: a number after the
    // source's blanks may fill its field, one after the degrees of freedom keeps its blank.
    const orvan::tables::AnovaTable anova({.source = 6, .sumOfSquares = 10, .meanSquare = 10}, &profile);
    EXPECT_EQ(anova.untested("Error", 0.00268563, 3, 0.000895210), "Error 0.00268563      3 8.9521E-4");
    EXPECT_EQ(anova.untested("Errors", 0.00268563, 3, 0.000895210), "Errors 0.0026856      3 8.9521E-4");
}

// The profile of a program whose user set the legend decimals.
class LegendProfile : public records::HostApplication {
public:
    explicit LegendProfile(int decimals) : decimals_(decimals) {}
    void setHelpContext(int) override {}
    int helpContext() const override { return 0; }
    int getProfileInt(std::string_view section, std::string_view key, int value) const override
    {
        return section == "Page Setup" && key == "Legenddecimals" ? decimals_ : value;
    }
    std::string getProfileString(std::string_view, std::string_view, std::string_view value) const override
    {
        return std::string(value);
    }
    void writeProfileInt(std::string_view, std::string_view, int) override {}
    void writeProfileString(std::string_view, std::string_view, std::string_view) override {}

private:
    int decimals_;
};

// A control limit in a legend shows at least the user's legend decimals, and as many as the pane
// shows for it: limits of 74.0038, 74.0011 and 73.9984 do not all read 74.00.
TEST_F(NumberFormatTest, LegendNumbersCarryThePanesDigitsAndTheUsersDecimals)
{
    struct Case {
        int decimals;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {2, 74.00383, "74.0038"}, {2, 74.00112, "74.0011"}, {2, 73.99841, "73.9984"}, {2, 84.29731, "84.2973"},
        {2, 10, "10.00"},         {2, 0.5, "0.50"},          {0, 12.5, "12.5"},       {4, 12.5, "12.5000"},
        {2, -3.25, "-3.25"},      {2, 1234567, "1234567.00"}, {2, M, ""},
    };
    records::HostApplication* before = moduleState().application;
    for (const Case& c : cases) {
        LegendProfile profile(c.decimals);
        moduleState().application = &profile;
        EXPECT_EQ(LegendDecimals(), c.decimals);
        EXPECT_EQ(FormatLegendNumber(c.value), c.text) << c.value << " with " << c.decimals;
    }
    // Without a program's profile, two decimals; with the decimal character of the settings.
    moduleState().application = nullptr;
    intl().decimal = ',';
    EXPECT_EQ(FormatLegendNumber(74.00383), "74,0038");
    EXPECT_EQ(FormatLegendNumber(10), "10,00");
    moduleState().application = before;
}

} // namespace
} // namespace modframework
