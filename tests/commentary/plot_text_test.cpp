// The paragraphs of the plotting analyses, from the names and casement sections in the record.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "commentary/plot_text.h"
#include "platform/resource_module.h"
#include "records/scatterplot_layout.h"
#include "tests/commentary/commentary_fixture.h"

namespace commentary_test {
namespace {

namespace layout = records::scatterplot;

// These tests give the builder a record holding three variable names and compare its text, variant
// by variant, with sentences looked up by number. Expected paragraphs come from sentence numbers,
// so the tests check which sentences are picked, in what order and with which names. A separate
// test reads the sentences themselves and checks their holes, because a hole that does not match
// its arguments would spoil each paragraph using it.
class PlotText : public CommentaryTest {
protected:
    void SetUp() override
    {
        CommentaryTest::SetUp();
        record.variableTable[1].expression = "Ozone";
        record.columnTable[0].expression = "Solar.R";
    }
    TestRecord record{layout::kXYZCode, "Wind"};
};

TEST_F(PlotText, VariantsNameTheirVariablesAndUnknownOnesAreEmpty)
{
    struct Case {
        int variant;
        std::string paragraph;
    };
    // Name order matters: variant 2 wants Ozone, Solar.R, Wind, while the casement sentences of
    // variant 10 start with Wind. Variants 3 and 4 share one text, and 7, 8 and 11 must give an
    // empty string.
    const Case cases[] = {
        {1, paragraph({S(7171, {"Wind", "Solar.R"}), "/", S(7172)})},
        {2, paragraph({S(7173, {"Ozone", "Solar.R", "Wind"}), "/", S(7203), "/", S(7174)})},
        {3, paragraph({S(7175), "/", S(7176)})},
        {4, paragraph({S(7175), "/", S(7176)})},
        {6, paragraph({S(7183), "/", S(7184), "/", S(7185)})},
        {9, paragraph({S(7204), "/", S(7205)})},
        {7, ""},
        {8, ""},
        {11, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(notarin::BuildPlotText(record, c.variant), c.paragraph) << c.variant;
}

TEST_F(PlotText, CasementSentenceEndsWithTheFirstSectionsLimits)
{
    record.paneResults[layout::kResultSections] = 4;
    record.paneResultDoubles[layout::kTestFirstLower] = 10.0;
    record.paneResultDoubles[layout::kTestFirstUpper] = 20.0;
    // The limits 10 and 20 are stored as numbers and must come out with one decimal, and the final
    // period is added after the upper limit.
    const std::string expected = paragraph({S(7206, {"Wind", "Solar.R", "Ozone"}), "/", S(7207, {4, "Ozone"}), "/",
                                            S(7208, {"Wind", "Solar.R", "Ozone"}) + "10.0" + S(7209) + "20.0."});
    EXPECT_EQ(notarin::BuildPlotText(record, 10), expected);
    // Pins the literal wording, which comparing by sentence number alone would not do.
    EXPECT_NE(expected.find("4 sections"), std::string::npos);
}

// Sentences used as formats hold exactly the holes the builder fills.
TEST(PlotSentences, FormatsHoldTheHolesTheirBuilderFills)
{
    const auto& holtrim = platform::loadResourceModule("HOLTRIM");
    const std::regex percent("%[%sd]?");
    for (int id : {7171, 7172, 7173, 7174, 7175, 7176, 7177, 7178, 7179, 7180, 7181,
                   7182, 7183, 7184, 7185, 7203, 7204, 7205, 7206, 7207, 7208, 7209}) {
        ASSERT_TRUE(holtrim.hasString(id)) << id;
        const std::string text = holtrim.loadString(id);
        std::string holes;
        // Reduces each sentence to its holes in order: "%d of %s" gives "ds", a doubled percent
        // sign gives "%" and a lone one "?".
        for (auto it = std::sregex_iterator(text.begin(), text.end(), percent); it != std::sregex_iterator(); ++it)
            holes += it->length() == 1 ? '?' : it->str()[1];
        // Sentences outside these four groups expect an empty result, so even a doubled percent
        // sign fails there.
        const std::string expected = id == 7171                               ? "ss"
                                     : id == 7173 || id == 7206 || id == 7208 ? "sss"
                                     : id == 7207                             ? "ds"
                                                                              : "";
        EXPECT_EQ(holes, expected) << id << ": " << text;
    }
}

} // namespace
} // namespace commentary_test
