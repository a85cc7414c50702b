// The paragraphs of Two-Sample Comparison, fed with what its panes leave in the record: the
// normality judgements, the interval chosen by the F test, the verdicts at the significance
// level the confidence level implies (a P-value equal to alpha is not significant), and the
// counts of the box plots.

#include <gtest/gtest.h>

#include "commentary/two_sample_text.h"
#include "records/missing_value.h"
#include "records/two_sample_layout.h"
#include "tests/commentary/commentary_fixture.h"

namespace commentary_test {
namespace {

namespace layout = records::twosample;

// The fixture names the two samples and sets 95% confidence, from which the builder derives alpha
// = 0.05. Each test writes statistics straight into the record's pane results, then compares an
// item's text with the expected sentences. Tests reuse one record, so later checks build on values
// left by earlier ones. Many inputs sit exactly on a limit, since that is where the choice of
// sentence is easiest to break.
class TwoSampleText : public CommentaryTest {
protected:
    void SetUp() override
    {
        CommentaryTest::SetUp();
        record.variableTable[0].expression = "group=1";
        record.variableTable[1].expression = "group=2";
        record.setOptionValue(layout::kValueConfidence, 95.0);
    }
    std::string text(int item) { return notarin::BuildTwoSampleText(record, item); }
    // Returns a reference, so assigning to it changes the record the builder reads.
    double& result(int index) { return record.paneResultDoubles[static_cast<std::size_t>(index)]; }

    TestRecord record{1872, ""};
};

TEST_F(TwoSampleText, NormalityOfBothSamples)
{
    const std::string start = S(7211) + "  " + S(7212) + "  " + S(7213) + "  " + S(7214) + "  ";
    struct Case {
        double skew1, skew2, kurt1, kurt2;
        std::string shape;
    };
    // Values outside -2 to 2 count as unusual, and a kurtosis of exactly 2.0 is still inside. When
    // one sample is out, its name goes into the sentence: skewness -2.5 names group=2 in the first
    // case. When neither or both are out, no name is needed. One missing value is enough for the
    // sentence that no judgement is possible, even if the other sample has its value.
    const Case cases[] = {
        {1.0, -2.5, -2.5, 1.0, S(7217, {"group=2"}) + "  " + S(7221, {"group=1"}) + "  "},
        {0.5, 0.5, 2.5, 3.0, S(7216) + "  " + S(7222)},
        {-3.0, 2.1, 0.0, 2.0, S(7218) + "  " + S(7220)},
        {records::kMissing, 0.0, records::kMissing, 0.0, S(7215) + "  " + S(7219)},
    };
    for (const Case& c : cases) {
        result(layout::kTestSkewness1) = c.skew1;
        result(layout::kTestSkewness2) = c.skew2;
        result(layout::kTestKurtosis1) = c.kurt1;
        result(layout::kTestKurtosis2) = c.kurt2;
        EXPECT_EQ(text(2), paragraph({start, c.shape})) << c.skew1;
    }
}

TEST_F(TwoSampleText, TheFTestChoosesTheIntervalOfTheMeans)
{
    // Pooled limits are -0.25 ± 0.25, or -0.5 to 0.0; the limits for unequal variances are -0.25 ±
    // 1.25, or -1.5 to 1.0.
    result(layout::kTestMeanDifference) = -0.25;
    result(layout::kTestPooledHalfWidth) = 0.25;
    result(layout::kTestWelchHalfWidth) = 1.25;
    struct Case {
        double fP;
        std::string lower, upper;
        int verdict, note;
    };
    // At alpha = 0.05 exactly, the variances count as equal; the interval -0.5 to 0.0 holds 0.
    const Case cases[] = {{0.05, "-0.5", "0.0", 7235, 7242}, {0.03, "-1.5", "1.0", 7235, 7241}};
    for (const Case& c : cases) {
        result(layout::kTestFTestP) = c.fP;
        EXPECT_EQ(text(3),
                  paragraph({S(7231), "/",          S(7232),   "/",     S(7233), c.lower, S(7234), c.upper, ".",
                             "/",     S(c.verdict), "95.0",    S(7236), "/",     S(7238), "/",     S(7239), "0.05",
                             S(7240), "/",          S(c.note), "/",     S(7243), "/",     S(7244), "/"}))
            << c.fP;
    }
    // The pooled interval is now -0.45 to -0.05 and leaves out 0, so the verdict changes to 7237.
    // The other interval would still hold 0, so this also shows that the pooled one is used.
    result(layout::kTestPooledHalfWidth) = 0.2;
    result(layout::kTestFTestP) = 0.5;
    EXPECT_NE(text(3).find(S(7237)), std::string::npos);
}

TEST_F(TwoSampleText, RatioOfVariancesAndTheRankAndDistributionTests)
{
    // Equal variances mean a ratio of 1, so the lower limit sits exactly on the value being
    // tested.
    result(layout::kTestRatioLower) = 1.0;
    result(layout::kTestRatioUpper) = 3.0;
    EXPECT_EQ(text(4),
              paragraph({S(7251), "/", S(7252), "/", S(7253), "1.0",  S(7254), "3.0", ".",     "/", S(7255), "95.0",
                         S(7256), "/", S(7258), "/", S(7259), "0.05", S(7260), "/",   S(7261), "/", S(7262), "/"}));
    // Equal to alpha is not yet significant; 0.01 below brings 7276 instead.
    result(layout::kTestMannWhitneyP) = 0.05;
    EXPECT_EQ(text(5),
              paragraph({S(7271), "/", S(7272), "/", S(7273), "/", S(7274), "0.05", S(7275), "95.0", S(7278)}));
    result(layout::kTestMannWhitneyP) = 0.01;
    EXPECT_NE(text(5).find(S(7276)), std::string::npos);
    result(layout::kTestKsDistance) = 0.4;
    // The text prints the distance and alpha but not this P-value, which only decides the verdict.
    result(layout::kTestKsP) = 0.0001;
    EXPECT_EQ(text(6), paragraph({S(7281), "/", S(7282), "/", S(7283), "0.4", S(7284), "/", S(7285), "/", S(7288),
                                  "0.05", S(7289), "95.0", S(7290), "/"}));
}

TEST_F(TwoSampleText, BoxPlotsCountOutsidePointsAndJudgeTheNotches)
{
    record.optionBlock1[layout::kWordBoxMean] = 0;
    record.optionBlock1[layout::kWordBoxOutliers] = 1;
    const std::string start =
        S(7311) + "  " + S(7312) + "  " + S(7313) + "  " + S(7315) + "  " + S(7316) + "  " + S(7317) + "  ";
    struct Case {
        int outside, far;
        std::string points;
    };
    // Outside and far outside points are counted apart, and the pair picks the sentence. A far
    // outside point also brings 7327, as the second and third cases show.
    const Case cases[] = {
        {2, 0, S(7324, {2})},
        {0, 3, S(7320, {3}) + "  " + S(7327)},
        {1, 1, S(7322) + "  " + S(7327)},
    };
    for (const Case& c : cases) {
        record.paneResults[layout::kResultBoxOutside] = c.outside;
        record.paneResults[layout::kResultBoxFarOutside] = c.far;
        EXPECT_EQ(text(10), paragraph({start, c.points})) << c.outside << " " << c.far;
    }
    // The counts are still 1 and 1 from the loop's last case, so 7322 and 7327 stay, and the notch
    // sentences follow them.
    record.optionBlock1[layout::kWordBoxNotch] = 1;
    record.paneResults[layout::kResultNotchesOverlap] = 0;
    EXPECT_EQ(text(10), paragraph({start, S(7322), "/", S(7327), "/", S(7329), "/", S(7331)}));
}

TEST_F(TwoSampleText, PlotsAndItemsWithoutAParagraph)
{
    record.optionBlock1[layout::kWordDensityMethod] = 0;
    // The width is written as a whole number, without the decimal that confidence levels get.
    record.optionBlock1[layout::kWordDensityWidth] = 60;
    EXPECT_EQ(text(9), paragraph({S(7301), "/", S(7302), "/", S(7303), S(7304), "/", S(7305), "/", S(7306), S(7308),
                                  S(7309), "60", S(7310)}));
    EXPECT_EQ(text(1), paragraph({S(7201), "/", S(7202)}));
    for (int none : {0, 7, 13})
        EXPECT_EQ(text(none), "") << none;
}

} // namespace
} // namespace commentary_test
