// The paragraphs of Multifactor ANOVA, fed with what its panes leave in the record.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "commentary/multifactor_text.h"
#include "records/multifactor_layout.h"
#include "tests/commentary/commentary_fixture.h"

namespace commentary_test {
namespace {

namespace layout = records::multifactor;

// Tests write options and pane results into one record, build a paragraph from it with text(), and
// compare that with the sentences the case should consist of, looked up by number through S().
// GoogleTest constructs a new fixture for each test, so nothing carries over between tests, but
// within a test a setting stays until it is overwritten.
class MultifactorText : public CommentaryTest {
protected:
    void SetUp() override
    {
        CommentaryTest::SetUp();
        record.variableTable[layout::kEntryResponse].expression = "mpg";
        record.setOptionValue(layout::kValueConfidence, 95.0);
    }
    std::string text(int caseNumber) { return notarin::BuildMultifactorText(record, caseNumber); }

    TestRecord record{layout::kProcCode, ""};
};

TEST_F(MultifactorText, TableOfMeansNamesTheResponseAndTheIntervalsLevel)
{
    EXPECT_EQ(text(3), paragraph({S(8026, {"mpg"}), "/", S(8027), "/", S(8028), "95.0", S(8029), "/", S(8030)}));
    // Only the level changes, so the second paragraph must differ in that one figure; this shows
    // that it is read from the record at the time of the call and printed with one decimal.
    record.setOptionValue(layout::kValueConfidence, 90.0);
    EXPECT_EQ(text(3), paragraph({S(8026, {"mpg"}), "/", S(8027), "/", S(8028), "90.0", S(8029), "/", S(8030)}));
}

TEST_F(MultifactorText, RangeTestsCountPairsAndGroupsAndNameTheMethod)
{
    record.optionBlock1[layout::kWordRangeMethod] = 1;
    // A count of 1 has sentences of its own that take no number, 8359 for pairs and 8363 for
    // groups. The count of 3 further down gives 8358 and 8362, with the number filled in.
    record.paneResults[layout::kResultSignificantPairs] = 1;
    record.paneResults[layout::kResultHomogeneousGroups] = 1;
    record.paneResults[layout::kResultUnequalGroupSizes] = 1;
    // The 5.0 is 100 minus the confidence level of 95.
    EXPECT_EQ(text(4), paragraph({S(8356), "/", S(8357), "/", S(8359), "95.0", S(8361), "/", S(8363), "/", S(8364),
                                  "/", S(8366), "/", S(8371), "5.0", S(8374), "/", S(8350), "/", S(8351), "/"}));
    // The unequal-sizes flag is still 1 from the first half, yet 8350 and 8351 must disappear: the
    // warning depends on the method as well as on the flag, and method 0 does not carry it.
    record.optionBlock1[layout::kWordRangeMethod] = 0;
    record.paneResults[layout::kResultSignificantPairs] = 3;
    record.paneResults[layout::kResultHomogeneousGroups] = 3;
    EXPECT_EQ(text(4), paragraph({S(8356), "/", S(8357), "/", S(8358, {3}), "95.0", S(8361), "/", S(8362, {3}), "/",
                                  S(8364), "/", S(8365), "/", S(8371), "5.0", S(8373), "/"}));
}

// Supplement and dose of the tooth-growth data: two factors with their two-factor term estimated.
class MultifactorGraphText : public MultifactorText {
protected:
    void SetUp() override
    {
        // The parent runs first because it sets the response to "mpg"; called last, it would
        // overwrite "len".
        MultifactorText::SetUp();
        record.variableTable[layout::kEntryResponse].expression = "len";
        record.columnTable[0].expression = "supp";
        record.columnTable[1].expression = "dose";
        record.optionBlock1[layout::kWordFactors] = 2;
        record.optionBlock1[layout::kWordMaxOrder] = 2;
        // Each label takes four characters, padded with blanks, so the 12 characters hold three
        // terms. The flags on the next line follow the same order: A, B, AB.
        record.variableTable[layout::kEntryTermLabels].data = std::string("A   B   AB  ");
        record.variableTable[layout::kEntryTermInModel].data = std::vector<std::int32_t>{1, 1, 1};
        // This must be a reference, since the values below have to land in the record and not in a
        // copy.
        auto& results = record.results<layout::Results>();
        results.observationCount = 60.0;
        results.levels[0] = 2.0;
        results.levels[1] = 3.0;
    }
};

TEST_F(MultifactorGraphText, ScatterAndResidualPlotsNameTheirFactorAndTheResponse)
{
    // Factor choices count from zero: 1 is "dose" and 0 is "supp".
    record.optionBlock1[layout::kWordScatterFactor] = 1;
    record.optionBlock1[layout::kWordResidualFactor] = 0;
    EXPECT_EQ(text(8), paragraph({S(8401, {"len", "dose"}), "/", S(8402, {60}), "/", S(8403, {60}), "/", S(8404), "/",
                                  S(8405)}));
    EXPECT_EQ(text(11), paragraph({S(8413, {"supp"}), "/", S(8414, {"len", "len"}), "/", S(8415, {"supp"})}));
    EXPECT_EQ(text(12),
              paragraph({S(8416, {"len"}), "/", S(8419, {"len"}), "/", S(8420), "/", S(8421, {"len", "len", "len"})}));
    EXPECT_EQ(text(13), paragraph({S(8422), "/", S(8423)}));
    // These case numbers have no paragraph and must give an empty string.
    for (int none : {5, 6, 7, 14, 0})
        EXPECT_EQ(text(none), "") << none;
}

TEST_F(MultifactorGraphText, MeansPlotExplainsItsIntervals)
{
    record.optionBlock1[layout::kWordMeansPlotFactor] = 1;
    const std::string head = S(8406, {"len", "dose"}) + "  " + S(8407) + "  ";
    // Confidence intervals mark no significant pairs, so the sentence on overlaps is left out.
    record.optionBlock1[layout::kWordMeansPlotInterval] = 0;
    EXPECT_EQ(text(9), paragraph({head, S(8337), "95.0", S(8338), "/", "95.0", S(8339), "/", S(8409)}));
    // Interval 2 brings back 8408, the sentence on overlaps, and the flag for unequal group sizes
    // adds 8350 and 8351 before it.
    record.optionBlock1[layout::kWordMeansPlotInterval] = 2;
    record.paneResults[layout::kResultUnequalGroupSizes] = 1;
    EXPECT_EQ(text(9), paragraph({head, S(8345), "/", S(8346), "95.0", S(8342), "/", S(8350), "/", S(8351), "/",
                                  S(8408), "/", S(8409)}));
    // The unequal-sizes flag is still set, but interval 3 gives 8352 in place of 8350 and 8351.
    record.optionBlock1[layout::kWordMeansPlotInterval] = 3;
    EXPECT_EQ(text(9), paragraph({head, S(8347), "/", S(8348), "95.0", S(8342), "/", S(8352), "/", S(8408), "/",
                                  S(8409)}));
}

TEST_F(MultifactorGraphText, InteractionPlotNamesTheLinesAndTheirIntervals)
{
    const std::string lines = S(8034) + "  " + S(8035) + "  ";
    // 8032 receives the factor whose levels form the lines and 8033 the other one. Not exchanged,
    // that is 3 levels of "dose" and 2 of "supp"; 8031 keeps the order of the term either way.
    EXPECT_EQ(text(10), paragraph({S(8031, {"supp", "dose"}), "/", S(8032, {3, "dose"}), "/", S(8033, {2, "supp"}),
                                   "/", lines}));
    // Exchanged, the lines follow the levels of the term's first factor.
    record.optionBlock1[layout::kWordInteractionSwap] = 1;
    record.optionBlock1[layout::kWordInteractionInterval] = 3;
    EXPECT_EQ(text(10), paragraph({S(8031, {"supp", "dose"}), "/", S(8032, {2, "supp"}), "/", S(8033, {3, "dose"}),
                                   "/", lines, S(8036), "95.0", S(8039), "/", S(8042)}));
    record.optionBlock1[layout::kWordInteractionInterval] = 1;
    EXPECT_EQ(text(10), paragraph({S(8031, {"supp", "dose"}), "/", S(8032, {2, "supp"}), "/", S(8033, {3, "dose"}),
                                   "/", lines, S(8036), "95.0", S(8037), "/"}));
}

// Without an estimated interaction the plot has nothing to show, and its paragraph says why.
TEST_F(MultifactorGraphText, InteractionPlotWithoutItsInteractionSaysWhy)
{
    const auto note = [](int first, int second) { return S(first) + "  " + S(second) + "\r\n\r\n"; };
    // The flag for AB is still 1, so the maximum order alone must be enough to give the first
    // note.
    record.optionBlock1[layout::kWordMaxOrder] = 1;
    EXPECT_EQ(text(10), note(8043, 8044));
    record.optionBlock1[layout::kWordMaxOrder] = 2;
    record.variableTable[layout::kEntryTermInModel].data = std::vector<std::int32_t>{1, 1, 0};
    EXPECT_EQ(text(10), note(8045, 8046));
    // A choice past the model's terms, as a damaged Casebook may hold, is no estimated term.
    record.variableTable[layout::kEntryTermInModel].data = std::vector<std::int32_t>{1, 1, 1};
    // With the flags all back at 1, only the choice itself can cause the note here.
    record.optionBlock1[layout::kWordInteraction] = 5;
    EXPECT_EQ(text(10), note(8045, 8046));
    // The comparisons above use S() on both sides, so they would also pass if a sentence were
    // empty; this loop rules that out.
    for (int id : {8043, 8044, 8045, 8046})
        EXPECT_FALSE(S(id).empty()) << id;
}

} // namespace
} // namespace commentary_test
