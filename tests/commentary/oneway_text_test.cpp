// The paragraphs of One-Way ANOVA and Multiple-Sample Comparison, fed with what the panes leave
// in the record: the judgements at the significance level the confidence level implies (a
// P-value equal to alpha is not significant), the interval and comparison methods, the warnings,
// and the wording of sample columns.

#include <gtest/gtest.h>

#include "commentary/oneway_text.h"
#include "records/oneway_layout.h"
#include "tests/commentary/commentary_fixture.h"

namespace commentary_test {
namespace {

namespace layout = records::oneway;

// The record describes three groups at a confidence level of 95, and each test adds the results
// and options of one pane before reading its paragraph through text(). Cases from 31 on use the
// wording for sample columns: 31 and 33 match 1 and 3 but name the number of samples where those
// name the response and the factor.
class OneWayText : public CommentaryTest {
protected:
    void SetUp() override
    {
        CommentaryTest::SetUp();
        record.columnTable[0].expression = "weight";
        record.columnTable[1].expression = "group";
        record.setOptionValue(layout::kValueConfidence, 95.0);
        auto& results = record.results<layout::Results>();
        results.observationCount = 30;
        results.levelCount = 3;
    }
    std::string text(int caseNumber) { return notarin::BuildOneWayText(record, caseNumber); }

    TestRecord record{1888, ""};
};

TEST_F(OneWayText, FTestIsSignificantOnlyBelowAlpha)
{
    record.paneResultDoubles[layout::kTestF] = 4.84609;
    const std::string start = S(8321, {"weight"}) + "  " + S(8322) + "4.84609" + S(8323) + "  ";
    // The boundary depends on how alpha is computed. (100 - 95) / 100 gives the same double as
    // 0.05, but 1 - 95.0 / 100 comes out slightly larger, and a strict comparison would then call
    // this P-value significant.
    record.paneResultDoubles[layout::kTestFP] = 0.05;
    EXPECT_EQ(text(3), paragraph({start, S(8324), "0.05", S(8325, {"weight", "group"}), "95.0", S(8328)}));
    // Just below alpha, the verdict changes to 8326 and 8327, and 8329 is added at the end.
    record.paneResultDoubles[layout::kTestFP] = 0.049;
    EXPECT_EQ(text(3),
              paragraph({start, S(8326), "0.05", S(8327, {"weight", "group"}), "95.0", S(8328), "/", S(8329)}));
    // The columns' wording.
    EXPECT_EQ(text(33), paragraph({S(8435), "/", S(8322), "4.84609", S(8323), "/", S(8326), "0.05", S(8354, {3}),
                                   "95.0", S(8328), "/", S(8329)}));
}

TEST_F(OneWayText, SummaryInBothWordingsAndUnknownCases)
{
    const std::string rest = S(8303) + "  " + S(8304) + "  " + S(8305) + "  " + S(8306) + "  ";
    EXPECT_EQ(text(1), paragraph({S(8301, {"weight"}), "/", S(8302, {"weight", 3, "group"}), "/", rest}));
    EXPECT_EQ(text(31), paragraph({S(8431, {3}), "/", S(8432), "/", rest}));
    EXPECT_EQ(text(21), paragraph({S(8307, {3, "weight"}), "/", S(8308)}));
    // The box plots by factor send the reader on to the full analysis.
    EXPECT_NE(text(21).find("One-Way ANOVA"), std::string::npos) << text(21);
    // Numbers before, between and after the known cases give an empty string.
    for (int unknown : {0, 14, 20, 44})
        EXPECT_EQ(text(unknown), "") << unknown;
}

TEST_F(OneWayText, TableOfMeansNamesItsIntervals)
{
    const std::string start = S(8331, {"weight", "group"}) + "  " + S(8332) + "  ";
    // Kind 0 shows no intervals, so the paragraph stops after 8334 and prints no level.
    record.optionBlock1[layout::kWordIntervalKind] = 0;
    EXPECT_EQ(text(4), paragraph({start, S(8334), "/"}));
    record.optionBlock1[layout::kWordIntervalKind] = 4;
    EXPECT_EQ(text(4), paragraph({start, S(8333), "/", S(8335), "/", S(8337), "95.0", S(8338), "/", "95.0", S(8339),
                                  "/", S(8343), "/", S(8344)}));
    // Kind 6 keeps 8334, where kind 4 has 8333. The flag for unequal sizes adds 8350 and 8351
    // ahead of the two closing sentences, which both interval kinds share.
    record.optionBlock1[layout::kWordIntervalKind] = 6;
    record.paneResults[layout::kResultUnequalSizes] = 1;
    EXPECT_EQ(text(4), paragraph({start, S(8334), "/", S(8335), "/", S(8345), "/", S(8346), "95.0", S(8342), "/",
                                  S(8350), "/", S(8351), "/", S(8343), "/", S(8344)}));
}

TEST_F(OneWayText, RangeTestsCountPairsAndGroupsAndStateTheRisk)
{
    record.optionBlock1[layout::kWordRangeMethod] = 2;
    // Counts of 1 select 8359 and 8363, which take no number; larger counts select 8358 and 8362.
    record.paneResults[layout::kResultSignificantPairs] = 1;
    record.paneResults[layout::kResultHomogeneousGroups] = 1;
    EXPECT_EQ(text(5), paragraph({S(8356), "/", S(8357), "/", S(8359), "95.0", S(8361), "/", S(8363), "/",
                                  S(8364), "/", S(8367), "/", S(8372), "5.0",  S(8374), "/", S(8375), "/"}));
    // The method sentence is 8365 plus the method, so 2 gave 8367 and 0 gives 8365. The sentences
    // around the 5.0, which is 100 minus the confidence level, change with the method too, and
    // 8375 is dropped.
    record.optionBlock1[layout::kWordRangeMethod] = 0;
    record.paneResults[layout::kResultSignificantPairs] = 3;
    record.paneResults[layout::kResultHomogeneousGroups] = 2;
    EXPECT_EQ(text(5), paragraph({S(8356), "/", S(8357), "/", S(8358, {3}), "95.0", S(8361), "/", S(8362, {2}), "/",
                                  S(8364), "/", S(8365), "/", S(8371), "5.0", S(8373), "/"}));
}

TEST_F(OneWayText, VarianceCheckWarnsOfUnequalSpreadsAndSizes)
{
    record.paneResultDoubles[layout::kTestVarianceP] = 0.01;
    record.paneResults[layout::kResultSdRatio] = 1;
    record.paneResults[layout::kResultUnequalSizes] = 1;
    EXPECT_EQ(text(6), paragraph({S(8376, {"weight", 3, "group"}), "/", S(8377), "/", S(8378), "0.05", S(8380), "95.0",
                                  S(8382), "/", S(8383), "/", S(8384)}));
    // Both warning flags are still set, yet the paragraph ends after 8382: 8383 and 8384 appear
    // only with a significant result, and a P-value equal to alpha is not one.
    record.paneResultDoubles[layout::kTestVarianceP] = 0.05;
    EXPECT_EQ(text(6), paragraph({S(8376, {"weight", 3, "group"}), "/", S(8377), "/", S(8379), "0.05", S(8381), "95.0",
                                  S(8382), "/"}));
}

TEST_F(OneWayText, BoxPlotsCountOutsidePoints)
{
    record.optionBlock1[layout::kWordBoxMean] = 0;
    record.optionBlock1[layout::kWordBoxOutliers] = 1;
    const std::string start = S(8410, {3, "group"}) + "  " + S(7312) + "  " + S(7313) + "  " + S(7315) + "  " +
                              S(7316) + "  " + S(7317) + "  ";
    struct Case {
        int outside, far;
        std::string points;
    };
    // The sentence is 7318 + 3 * min(outside, 2) + min(far, 2): 1 and 2 give 7318 + 3 + 2 = 7323,
    // and 4 and 1 give 7318 + 6 + 1 = 7325. 7327 follows when there are far outside points. A
    // count of -1 leaves only the two blanks.
    const Case cases[] = {
        {0, 0, S(7318) + "  "},
        {1, 2, S(7323, {2}) + "  " + S(7327) + "  "},
        {4, 1, S(7325, {4}) + "  " + S(7327) + "  "},
        {-1, 0, "  "},
    };
    for (const Case& c : cases) {
        record.paneResults[layout::kResultBoxOutside] = c.outside;
        record.paneResults[layout::kResultBoxFarOutside] = c.far;
        EXPECT_EQ(text(10), paragraph({start, c.points})) << c.outside << " " << c.far;
    }
}

} // namespace
} // namespace commentary_test
