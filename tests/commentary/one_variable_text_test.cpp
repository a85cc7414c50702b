// The paragraphs of One-Variable Analysis and its relatives, fed with what the panes leave in
// the record for small samples, and read as the text pane shows them: after the heading,
// wrapped at the page width.

#include <gtest/gtest.h>

#include "commentary/notarin.h"
#include "commentary/one_variable_text.h"
#include "commentary/word_wrap.h"
#include "records/entry_points.h"
#include "records/missing_value.h"
#include "tests/commentary/commentary_fixture.h"

namespace commentary_test {
namespace {

using records::kMissing;

// Stands before the paragraph in each pane text. The check on the opening words of the confidence
// intervals uses its length to skip it.
const std::string kHeading = "\r\n\r\nThe Commentator\r\n---------------\r\n";

// Most tests go through Interpret, so they cover the choice of case from the item, the heading and
// the wrapping along with the sentences; a few call BuildOneVariableText directly for the bare
// paragraph. Options and pane results are addressed by plain index here, and each test sets the
// ones its paragraph reads.
class OneVariableText : public CommentaryTest {
protected:
    // The text pane's Commentator text for the item.
    std::string pane(int item)
    {
        std::string buffer;
        notarin::Interpret(&record, item, buffer, int(records::kTextBufferSize), 0, 0);
        return buffer;
    }
    void expectPane(int item, const std::string& expected)
    {
        // The expected text is wrapped by the library's own WrapText, so these comparisons do not
        // fix where the lines break. Literal texts in the tests of the confidence intervals and
        // the density trace do that.
        EXPECT_EQ(pane(item), kHeading + notarin::WrapText(expected, 0)) << "item " << item;
    }

    // The first group of the sleep data: ten differences in hours of sleep.
    TestRecord record{1616, "extra"};
};

TEST_F(OneVariableText, FixedParagraphsAndUnknownCases)
{
    const std::string n = "extra";
    struct Case {
        int caseNumber;
        std::string paragraph;
    };
    // Apart from the variable's name these paragraphs take nothing from the record, so no options
    // or results are set first. The last four numbers have no paragraph and must give an empty
    // string.
    const Case cases[] = {
        {1, paragraph({S(7001), "/", S(7002), "/", S(7003), "/", S(7004)})},
        {3, paragraph({S(7021, {n}), "/", S(7022), "/", S(7023)})},
        {4, paragraph({S(7031, {n}), "/", S(7032), "/", S(7033), "/", S(7034)})},
        {8, paragraph({S(7091, {n}), "/", S(7092), "/", S(7093), "/", S(7094)})},
        {11, paragraph({S(7131, {n}), "/", S(7132), "/", S(7133)})},
        {14, paragraph({S(7161, {n}), "/", S(7162), "/", S(7163), "/", S(7164), "/", S(7165), "/", S(7166), "/",
                        S(7167), "/", S(7168)})},
        {21, paragraph({S(7005), "/", S(7006)})},
        {22, paragraph({S(7007), "/", S(7008)})},
        {23, paragraph({S(7009), "/", S(7010)})},
        {24, paragraph({S(7024), "/", S(7025)})},
        {25, paragraph({S(7186), "/", S(7187), "/", S(7188), "/", S(7189)})},
        {26, paragraph({S(7190, {n})})},
        {0, ""},
        {15, ""},
        {20, ""},
        {27, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(notarin::BuildOneVariableText(record, c.caseNumber), c.paragraph) << c.caseNumber;
    // A literal text, because the table would still agree if S() put the name in wrongly on both
    // sides.
    EXPECT_EQ(S(7190, {n}), "This graph plots extra versus row number.");
}

TEST_F(OneVariableText, SummaryStatisticsJudgeStandardizedSkewnessAndKurtosisAtTwo)
{
    struct Case {
        double skewness;
        double kurtosis;
        int skewSentence;
        int kurtSentence;
    };
    // The limit of 2 is inclusive in both directions: 2.0 and -2.0 still get 7016 and 7019, while
    // -2.0001 and 2.0001 get 7017 and 7020. A missing value has to be recognised before its size
    // is compared, or it would be reported as out of range.
    const Case cases[] = {
        {0.749965, -0.406549, 7016, 7019},  // the sleep data
        {3.63282, 5.41878, 7017, 7020},     // 1, 1, 2, 2, 2, 3, 3, 4, 40
        {kMissing, kMissing, 7015, 7018},   // not computed, though far beyond 2 in size
        {2.0, -2.0, 7016, 7019},           {-2.0001, 2.0001, 7017, 7020},
    };
    for (const Case& c : cases) {
        record.paneResultDoubles[0] = c.skewness;
        record.paneResultDoubles[1] = c.kurtosis;
        expectPane(2, paragraph({S(7011, {"extra"}), "/", S(7012), "/", S(7013), "/", S(7014), "/", S(c.skewSentence),
                                 "/", S(c.kurtSentence)}));
    }
}

TEST_F(OneVariableText, StemAndLeafCountsOutsidePointsOnlyWhenTheyHaveStemsOfTheirOwn)
{
    record.paneResults[0] = 6;
    // Three outside points are recorded while option 34 has not been switched on, so the first
    // expectation shows that the count is then ignored.
    record.paneResults[1] = 3;
    const std::string common =
        S(7041, {"extra"}) + "  " + S(7042, {6}) + "  " + S(7043) + "  " + S(7044) + "  " + S(7045) + "  " + S(7046);
    expectPane(5, paragraph({common, "/", S(7051)}));

    record.optionBlock1[34] = 1;
    struct Case {
        int outside;
        std::string count;
    };
    // None, one and several each have their own sentence, and only the last takes the number.
    const Case cases[] = {{0, S(7047)}, {1, S(7048)}, {3, S(7049, {3})}};
    for (const Case& c : cases) {
        record.paneResults[1] = c.outside;
        expectPane(5, paragraph({common, "/", c.count, "/", S(7050), "/", S(7051)}));
    }
}

TEST_F(OneVariableText, ConfidenceIntervalsGiveTheLevelAndTheLimits)
{
    record.setOptionValue(12, 95.0);
    // Lower and upper limit of the first interval, then lower and upper limit of the second,
    // stored from index 2 on. The paragraph gives them in the same order, joined by 7058 within
    // each pair.
    const double limits[] = {-0.52978, 2.02978, 1.23054, 3.26603};
    for (int i = 0; i < 4; ++i)
        record.paneResultDoubles[2 + i] = limits[i];
    expectPane(6, paragraph({S(7052),
                             "95.0",
                             S(7053, {"extra"}),
                             "/",
                             S(7054),
                             "95.0",
                             S(7055),
                             "/",
                             S(7056),
                             "95.0",
                             S(7057, {"extra"}),
                             "-0.52978",
                             S(7058),
                             "2.02978",
                             S(7059),
                             "1.23054",
                             S(7058),
                             "3.26603",
                             ".",
                             "/",
                             S(7060),
                             "/",
                             S(7061),
                             S(7062),
                             "/",
                             S(7063),
                             "/",
                             S(7064),
                             S(7065)}));
    // The 72 characters are a first line of 62, a line break of two, and "standard". Kept on the
    // first line, that word would have made it 71 long, which is over the page width.
    EXPECT_EQ(pane(6).substr(kHeading.size(), 72),
              "   This pane shows 95.0% confidence intervals for the mean and\r\nstandard");
}

TEST_F(OneVariableText, HypothesisTestsStateTheAlternativeAndTheVerdictOfEachTest)
{
    // Option 13 holds the value tested and option 14 alpha. The paragraph also prints the
    // confidence level that belongs to alpha: 0.05 gives 95.0.
    record.setOptionValue(13, 0.0);
    record.setOptionValue(14, 0.05);
    // Puts together the part for one test: the hypothesis with the tested value printed twice, an
    // explanation unless its number is 0, and the verdict. Both verdicts print alpha and close
    // with the confidence level; only the sentences around alpha differ.
    const auto test = [&](int opening, int alternative, int explanation, std::string alt, bool rejected) {
        std::string text = S(opening, {"extra"}) + "0.0" + S(alternative, {"extra"}) + alt + "0.0" + ".";
        if (explanation)
            text += "  " + S(explanation);
        text += "  " + (rejected ? S(7080) + "0.05" + S(7081) : S(7077) + "0.05" + S(7078)) + "95.0" + S(7079);
        return text;
    };
    struct Case {
        int alternative;
        std::string phrase;
        double tP, signP, rankP;
    };
    // The phrases do not follow the order of the codes: alternative 1 takes 7076 and 2 takes 7075.
    // Code 3 is unknown and leaves the phrase out, but the rest of the paragraph still has to
    // appear. Each of the three tests is rejected in at least one row except where noted by its
    // P-value: 0.0049, 0.0107 and 0.0001.
    const Case cases[] = {
        {0, S(7074), 0.217638, 1.0, 0.05},  // P equal to alpha does not reject
        {1, S(7076), 0.891181, 0.0107, 0.95},
        {2, S(7075), 0.0049, 0.5, 0.0001},
        {3, "", 0.217638, 1.0, 0.3},
    };
    for (const Case& c : cases) {
        record.optionBlock1[20] = c.alternative;
        record.paneResultDoubles[6] = c.tP;
        record.paneResultDoubles[7] = c.signP;
        record.paneResultDoubles[8] = c.rankP;
        // The verdict is worked out from the P-value with a strict comparison, separately for each
        // test, so one paragraph can mix both outcomes. The first test has no explanation, hence
        // the 0.
        expectPane(7, paragraph({S(7071, {"extra"}), "/", test(7072, 7073, 0, c.phrase, c.tP < 0.05), "/",
                                 test(7082, 7083, 7084, c.phrase, c.signP < 0.05), "/",
                                 test(7085, 7083, 7086, c.phrase, c.rankP < 0.05), "/", S(7087)}));
    }
}

TEST_F(OneVariableText, BoxAndWhiskerDescribesTheOptionsShownAndTheOutsidePoints)
{
    const std::string start = S(7100, {"extra"}) + "  " + S(7101) + "  " + S(7102) + "  " + S(7103);
    const std::string whiskers = S(7105) + "  " + S(7106) + "  " + S(7107);
    const std::string notch = S(7119) + "  " + S(7120);
    struct Case {
        bool mean, outside, notch;
        int o, f;
        std::string paragraph;
    };
    // With outside points shown, the sentence is 7108 + 3 * min(o, 2) + min(f, 2): 5 outside and 1
    // far outside give 7108 + 6 + 1 = 7115. 7117 follows whenever there are far outside points. A
    // count of -1 leaves the sentence out but keeps its separator. With outside points not shown,
    // 7118 takes the place of the whole whisker part.
    const Case cases[] = {
        {false, false, false, 0, 0, paragraph({start, "/", S(7118), "/"})},
        {true, false, true, 0, 0, paragraph({start, "/", S(7104), "/", S(7118), "/", notch})},
        {false, true, false, 0, 0, paragraph({start, "/", whiskers, "/", S(7108), "/"})},
        {false, true, false, 0, 1, paragraph({start, "/", whiskers, "/", S(7109), "/", S(7117), "/"})},
        {false, true, false, 0, 2, paragraph({start, "/", whiskers, "/", S(7110, {2}), "/", S(7117), "/"})},
        {false, true, false, 1, 0, paragraph({start, "/", whiskers, "/", S(7111), "/"})},
        {false, true, false, 1, 1, paragraph({start, "/", whiskers, "/", S(7112), "/", S(7117), "/"})},
        {false, true, false, 1, 4, paragraph({start, "/", whiskers, "/", S(7113, {4}), "/", S(7117), "/"})},
        {false, true, false, 2, 0, paragraph({start, "/", whiskers, "/", S(7114, {2}), "/"})},
        {false, true, false, 5, 1, paragraph({start, "/", whiskers, "/", S(7115, {5}), "/", S(7117), "/"})},
        {true, true, true, 3, 2,
         paragraph({start, "/", S(7104), "/", whiskers, "/", S(7116, {3, 2}), "/", S(7117), "/", notch})},
        {false, true, false, -1, 0, paragraph({start, "/", whiskers, "/", "/"})},
    };
    for (const Case& c : cases) {
        record.optionBlock1[25] = c.mean;
        record.optionBlock1[24] = c.outside;
        record.optionBlock1[23] = c.notch;
        record.paneResults[2] = c.o;
        record.paneResults[3] = c.f;
        expectPane(9, c.paragraph);
    }
    // Fixes the order of the two numbers, outside points first, in the only sentence that takes
    // both.
    EXPECT_EQ(S(7116, {3, 2}), "In this case, there are 3 outside points and 2 far outside points.");
}

TEST_F(OneVariableText, HistogramNamesItsFormScaleAndValuesOutsideThePlot)
{
    record.optionBlock1[19] = 8;
    record.setOptionValue(10, -2.0);
    record.setOptionValue(11, 4.0);
    // The class count goes into 7123 and the two limits follow as text. An empty range still
    // leaves the separator before it.
    const auto histogram = [&](int title, int scale, std::string range) {
        return paragraph({S(title, {"extra"}), "/", S(7123, {8}), "-2.0", S(7124), "4.0", ".", "/", S(7125), "/",
                          S(scale), "/", range});
    };
    struct Case {
        int polygon, percentages, cumulative, outside;
        std::string paragraph;
    };
    // The scale sentence is 7126, plus 1 for percentages, plus 2 for cumulative, so both together
    // give 7129. Values outside the plot are mentioned only for a positive count; 0 and -1 both
    // leave the sentence out.
    const Case cases[] = {
        {0, 0, 0, 0, histogram(7121, 7126, "")},
        {1, 1, 0, 0, histogram(7122, 7127, "")},
        {0, 0, 1, 2, histogram(7121, 7128, S(7130, {2}))},
        {1, 1, 1, -1, histogram(7122, 7129, "")},
    };
    for (const Case& c : cases) {
        record.optionBlock1[26] = c.polygon;
        record.optionBlock1[27] = c.percentages;
        record.optionBlock1[28] = c.cumulative;
        record.paneResults[4] = c.outside;
        expectPane(10, c.paragraph);
    }
}

TEST_F(OneVariableText, NormalProbabilityPlotNamesItsReferenceLine)
{
    const std::string start = S(7134, {"extra"}) + "  " + S(7135) + "  " + S(7136) + "  " + S(7137);
    const std::string end = S(7140) + "  " + S(7141);
    struct Case {
        int line;
        std::string paragraph;
    };
    const Case cases[] = {
        {0, paragraph({start, "/", end})},
        {1, paragraph({start, "/", S(7138), "/", S(7139), "/", end})},
        {2, paragraph({start, "/", S(7138), "/", S(7142), "/", end})},
    };
    for (const Case& c : cases) {
        record.optionBlock1[30] = c.line;
        expectPane(12, c.paragraph);
    }
}

TEST_F(OneVariableText, DensityTraceGivesItsWeightingAndWindowWidth)
{
    record.optionBlock1[33] = 40;
    // The order matters: the loop ends with weighting on, and the literal check after it expects
    // the weighted wording.
    for (int weighted : {0, 1}) {
        record.optionBlock1[31] = weighted;
        expectPane(13, paragraph({S(7151, {"extra"}), "/", S(7152), "/", S(7153), S(7154), "/", S(7155), "/", S(7156),
                                  S(weighted ? 7157 : 7158), S(7159), "40", S(7160)}));
    }
    // Shows that a line of 68 characters still fits, and that the text ends with a blank line.
    EXPECT_NE(pane(13).find("plot uses\r\nweighted counts (cosine method) with an interval equal to 40% of the\r\n"
                            "horizontal axis width.\r\n\r\n"),
              std::string::npos)
        << pane(13);
}

TEST_F(OneVariableText, RelatedAnalysesReachTheirCasesThroughTheirItems)
{
    struct Case {
        int code;
        int item;
        int caseNumber;
    };
    // The same item number means different cases in different analyses: item 8 is case 9 under
    // code 1680, 10 under 1696 and 12 under 1712. Under 1616 the items tried here keep their own
    // number.
    const Case cases[] = {
        {1616, 1, 1},  {1616, 14, 14}, {1664, 1, 21}, {1664, 9, 26}, {1664, 2, 2},  {1680, 1, 22}, {1680, 8, 9},
        {1696, 1, 24}, {1696, 8, 10},  {1712, 1, 23}, {1712, 8, 12}, {2682, 1, 25}, {2682, 7, 7},
    };
    // One outside point, with outside points shown, so that the box-and-whisker paragraph has a
    // count to report.
    record.paneResults[2] = 1;
    record.optionBlock1[24] = 1;
    for (const Case& c : cases) {
        record.procCode = c.code;
        const std::string expected = notarin::BuildOneVariableText(record, c.caseNumber);
        // An unknown case gives an empty string, so a wrong case number in the table stops the
        // test here before it is compared.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(pane(c.item), kHeading + notarin::WrapText(expected, 0)) << c.code << " item " << c.item;
    }
}

}  // namespace
}  // namespace commentary_test
