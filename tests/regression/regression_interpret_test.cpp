// The regression module's Commentator paragraphs on records prepared by hand: the branches that
// thresholds choose, the sentences that missing values leave out, the count tables, the texts
// of the graph panes by their options and the size limits of the text.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kit/analysis_descriptor.h"
#include "modules/framework/binding.h"
#include "modules/framework/module_context.h"
#include "modules/regression/glm_interpret.h"
#include "modules/regression/nonlin_interpret.h"
#include "modules/regression/regression_interpret.h"
#include "records/entry_points.h"
#include "records/missing_value.h"

namespace briskel {
namespace {

namespace cf = commentary;
constexpr double kMissing = records::kMissing;

// Nothing listens to this record: view updates do nothing, and the interpretation functions are
// called on it directly after a test has filled its slots.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

bool has(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

// Builds a block of fixed-width names without separators, name k starting at k * width. With a
// width of 26, "supp" gets 22 blanks and "dose" starts at offset 26. A name longer than the width
// would be cut by resize, so test names have to fit.
std::string padded(const std::vector<std::string>& fields, std::size_t width)
{
    std::string block;
    for (std::string field : fields) {
        field.resize(width, ' ');
        block += field;
    }
    return block;
}

// Every paragraph opens with three blanks and closes with CR LF CR LF; no number is missing
// from a sentence.
void expectWellFormed(const std::string& text)
{
    // On an empty text size() - 4 would wrap round and substr would throw. The ASSERT leaves this
    // helper only; the calling test goes on with its own checks.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.substr(0, 3), "   ");
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
    EXPECT_FALSE(has(text, "-32768"));
    // These pieces are the traces of a number that was left out while its sentence was kept: two
    // blanks in a row, a full stop straight after "be", or a percent sign with nothing before it.
    EXPECT_FALSE(has(text, " of  is"));
    EXPECT_FALSE(has(text, " be ."));
    EXPECT_FALSE(has(text, "explains %"));
}

// Holds a General Linear Models record complete enough for the summary to quote its statistics. A
// test changes a few slots and asks for a pane again; the text is built anew from the record on
// every call, so changes add up within a test while each test starts from a fresh fixture.
class InterpretTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The module is chosen before a text is built and reset in TearDown, because the context
        // is reached through a shared function and would otherwise carry the choice into later
        // tests.
        modframework::moduleContext().useResourceModule("PELNOR");
        // len on supp (2 levels) and dose (3 levels) with their interaction.
        glm.procCode = 2714;
        glm.optionBlock1[2] = 1;  // constant
        glm.optionBlock1[4] = 1;  // Type III
        glm.optionBlock1[6] = 1;  // dependents
        glm.optionBlock1[7] = 0;  // quantitative
        glm.optionBlock1[8] = 2;  // categorical
        glm.optionBlock1[10] = 3; // effects
        glm.optionBlock1[11] = 1; // Studentized residuals
        // The axis of the residual plot: -2 stands for the predicted values, -1 for the row
        // number, and from 0 up for an entry of columnTable.
        glm.optionBlock1[42] = -2;
        glm.optionBlock1[45] = 1;
        // Switches on the report's columns 24, 25, 26, 28 and 29 and leaves out 23 and 27. The
        // report test relies on these five, which become its items (1) to (5).
        for (int k = 23; k <= 29; ++k)
            glm.optionBlock1[static_cast<std::size_t>(k)] = k != 23 && k != 27 ? 1 : 0;
        // With every level at 95 the texts quote "95.0%", and the multiple comparisons a risk of
        // 100 - 95 = 5.0%.
        for (int value : {0, 1, 2, 3, 4, 58, 59})
            glm.setOptionValue(value, 95.0);
        // Two responses are named although slot 6 counts one. The second, "weight", comes into
        // play when a test raises the count and selects it through slot 0.
        glm.variableTable[0].expression = "len";
        glm.variableTable[1].expression = "weight";
        glm.columnTable[0].expression = "supp";
        glm.columnTable[1].expression = "dose";
        // The categorical factors come first in this table and the quantitative ones follow, so
        // temp is entry 2. It counts as a factor only once a test sets slot 7 to 1.
        glm.columnTable[2].expression = "temp";
        glm.columnTable[26].data = padded({"supp", "dose", "supp*dose"}, 26);
        glm.columnTable[27].data = padded({"A", "B", "AB"}, 26);
        glm.columnTable[29].data = std::vector<std::int32_t>{1, 1, 4};
        // The numbers of levels, 2 for supp and 3 for dose. The interaction plot takes its number
        // of lines and of connected means from these factors' levels.
        glm.columnTable[30].data = std::vector<std::int32_t>{2, 3};
        // One block of results for the first response; a second response has its own in
        // variableTable[21]. Place 7 is the Durbin-Watson statistic and place 8 the mean absolute
        // error.
        std::vector<double> results(40, 0.0);
        results[7] = 2.0254;
        results[8] = 2.79167;
        results[12] = 18.7;
        glm.variableTable[20].data = results;
        glm.paneResultDoubles[cf::kModelP] = 2.5e-17;
        glm.paneResultDoubles[cf::kHighestEffectP] = 0.0218603;
        // Effects are counted from 0, so 2 is the third name in the block, supp*dose.
        glm.paneResults[cf::kHighestEffect] = 2;
        glm.paneResultDoubles[cf::kRSquared] = 79.3725;
        glm.paneResultDoubles[cf::kAdjustedRSquared] = 77.4625;
        glm.paneResultDoubles[cf::kStandardError] = 3.63141;
    }
    void TearDown() override { modframework::moduleContext().useResourceModule({}); }

    // Calls the builder directly, past the checks of the module's entry. Tests about a failed fit
    // or a foreign procedure code go through entry() instead.
    std::string pane(int number) { return GLMInterpret(glm, scratch, number); }
    // What the module's interpretation entry writes, General Linear Models' descriptor naming
    // its builder.
    std::string entry(int number)
    {
        static const orvan::AnalysisDescriptor kGlm{.procCode = records::glm::kGlmProcCode,
                                                    .commentary = {GlmCommentary}};
        static const orvan::AnalysisDescriptor* const kAnalyses[] = {&kGlm};
        std::string out;
        modframework::CallInterpret(&glm, out, number, kAnalyses);
        return out;
    }
    // The reference is to the record's own vector, so a value assigned through it is seen by the
    // next pane(). It needs variableTable[20] to hold numbers, which SetUp sees to.
    std::vector<double>& results() { return *glm.variableTable[20].numbers(); }

    Record glm;
    std::string scratch;
};

TEST_F(InterpretTest, TheSummaryReadsTheModelInItsSentences)
{
    const std::string text = pane(1);
    expectWellFormed(text);
    // Comparing the position with 0 also fixes the three opening blanks; a plain search would
    // accept the sentence further down.
    EXPECT_EQ(text.find("   This pane summarizes the results of fitting a general linear statistical model relating "
                        "len to 2 predictive factors.  Since the P-"),
              0u);
    // The pieces follow from the fixture's numbers: 2.5e-17 is below 0.01 and gives the 99% level,
    // 0.0218603 is written as 0.0219 and lies between 0.01 and 0.05, which gives 95%, and the
    // Durbin-Watson value 2.0254 is above 1.4.
    for (const char* piece :
         {"for len is less than 0.01, there is a statistically significant relationship between len and the predictor "
          "variables at the 99% confidence level.",
          "The second ANOVA table for len tests the statistical significance of each of the factors assuming it was "
          "entered into the model last.",
          "Notice that the highest P-value is 0.0219, belonging to supp*dose.",
          "that term is statistically significant at the 95% confidence level.  Consequently, you probably",
          "explains 79.3725% of the variability in len.", "is 77.4625%.",
          "standard deviation of the residuals to be 3.63141.", "The mean absolute error (MAE) of 2.79167 is",
          "greater than 1.4, there is probably not", "   (5) the mean percentage error (MPE)\r\n"})
        EXPECT_TRUE(has(text, piece)) << piece << "\n" << text;
    // The three notes have their own conditions, none met here: the percentage errors were
    // calculated, the model has a constant, and the analysis is not multivariate.
    EXPECT_FALSE(has(text, "NOTE: the MAPE"));
    EXPECT_FALSE(has(text, "(Note: since the model does not contain a constant"));
    EXPECT_FALSE(has(text, "multivariate ANOVA"));
    // The effects' paragraph opens with two blanks after the P-value's, or runs on from the
    // opening sentence after four when that P-value is missing.
    EXPECT_TRUE(has(text, "\r\n\r\n  The second ANOVA table for len")) << text;
    glm.paneResultDoubles[cf::kModelP] = kMissing;
    EXPECT_TRUE(has(pane(1), "2 predictive factors.    The second ANOVA table for len")) << pane(1);
}

// The bounds 0.10, 0.05 and 0.01 are compared with "less than", so a value equal to a bound
// belongs to the weaker verdict: 0.05 is reported as less than 0.10, at the 90% level, and 0.01 at
// the 95% level.
TEST_F(InterpretTest, PValuesAtTheThresholdsTakeTheHigherBranch)
{
    struct Case {
        double p;
        const char* model;
        const char* written;
        const char* verdict;
        const char* follow;
    };
    const Case cases[] = {
        {0.10, "is greater or equal to 0.10", "0.1000", "not statistically significant at the 90% or higher",
         "you should consider removing supp*dose from the model."},
        {0.05, "is less than 0.10", "0.0500", "significant at the 90% confidence level.",
         "you may or may not decide to remove supp*dose from the model."},
        {0.01, "is less than 0.05", "0.0100", "significant at the 95% confidence level.", "Consequently, you probably"},
        {0.009, "is less than 0.01", "0.0090", "that term is statistically significant at the 99% confidence level.",
         "Consequently, you probably"},
        {0.12345, "is greater or equal to 0.10", "0.1235", "not statistically significant", "consider removing"},
    };
    for (const Case& c : cases) {
        // One value is put in both slots, so that the sentence on the model and the one on the
        // weakest effect are checked at the same bound in one pass.
        glm.paneResultDoubles[cf::kModelP] = c.p;
        glm.paneResultDoubles[cf::kHighestEffectP] = c.p;
        const std::string text = pane(1);
        EXPECT_TRUE(has(text, std::string("ANOVA table for len ") + c.model)) << c.p;
        // The comma after the number fixes its whole length: 0.1 has to appear as 0.1000 and
        // 0.12345 as 0.1235, four decimals in both.
        EXPECT_TRUE(has(text, std::string("the highest P-value is ") + c.written + ",")) << c.p;
        EXPECT_TRUE(has(text, c.verdict)) << c.p;
        EXPECT_TRUE(has(text, c.follow)) << c.p;
    }
}

TEST_F(InterpretTest, TheDurbinWatsonVerdictTurnsBelowOnePointFour)
{
    const std::string above = "Since the DW value is greater than 1.4";
    const std::string below = "Since the DW value is less than 1.4, there may be some indication of serial "
                              "correlation.  Plot the residuals versus row order";
    // The bound itself counts as "greater": 1.4 gives the reassuring sentence and 1.3999 the
    // warning.
    results()[7] = 1.4;
    EXPECT_TRUE(has(pane(1), above));
    results()[7] = 1.3999;
    EXPECT_TRUE(has(pane(1), below));
    EXPECT_FALSE(has(pane(1), above));
}

TEST_F(InterpretTest, AMissingValueLeavesOutExactlyTheSentencesThatQuoteIt)
{
    const std::string full = pane(1);
    glm.paneResultDoubles[cf::kModelP] = kMissing;
    glm.paneResultDoubles[cf::kStandardError] = kMissing;
    results()[7] = kMissing;
    results()[8] = kMissing;
    results()[12] = kMissing;
    const std::string text = pane(1);
    expectWellFormed(text);
    // One missing value can take more than one sentence with it: the standard error's absence also
    // removes the remark on prediction limits for new observations. The general explanation of the
    // Durbin-Watson statistic stays, and only the verdict on its value goes.
    for (const char* gone : {"first ANOVA table", "standard error of the estimate", "prediction limits for new",
                             "The mean absolute error (MAE) of", "DW value"})
        EXPECT_FALSE(has(text, gone)) << gone;
    for (const char* kept : {"the highest P-value is 0.0219", "explains 79.3725%", "The Durbin-Watson (DW) statistic",
                             "NOTE: the MAPE and MPE were not calculated"})
        EXPECT_TRUE(has(text, kept)) << kept;

    // The whole paragraph on the second ANOVA table hangs on this P-value, its introduction
    // included, although R-Squared and the other statistics are still there.
    glm.paneResultDoubles[cf::kHighestEffectP] = kMissing;
    EXPECT_FALSE(has(pane(1), "highest P-value"));
    EXPECT_FALSE(has(pane(1), "second ANOVA table"));
}

TEST_F(InterpretTest, TheOpeningSentenceCountsResponsesAndFactors)
{
    struct Case {
        int dependents;
        int multivariate;
        int categorical;
        const char* opening;
    };
    // A single factor is named and several are counted. With three responses the multivariate flag
    // decides the wording: set, it is one model relating three variables; clear, it is three
    // models fitted separately.
    const Case cases[] = {
        {1, 0, 2, "relating len to 2 predictive factors."},
        {1, 0, 1, "relating len to supp."},
        {3, 1, 2, "model relating 3 dependent variables to 2 predictive factors."},
        {3, 0, 2,
         "results of fitting 3 general linear statistical models relating 3 dependent variables to 2 "
         "predictive factors."},
    };
    for (const Case& c : cases) {
        glm.optionBlock1[6] = c.dependents;
        glm.optionBlock1[1] = c.multivariate;
        glm.optionBlock1[8] = c.categorical;
        const std::string text = pane(1);
        // The text is cut at the sentence that begins with "Since", so a match further down cannot
        // stand in for the opening.
        EXPECT_TRUE(has(text.substr(0, text.find("  Since")), c.opening)) << c.opening << "\n" << text;
        EXPECT_EQ(has(text, "The analysis also computes several multivariate ANOVA statistics"), c.multivariate != 0);
    }
    // The last case left three responses and the flag cleared, so the flag is set again for the
    // Wilks sentences. The effect index 1 is dose, and a P-value of exactly 0.10 already counts as
    // not significant.
    glm.optionBlock1[1] = 1;
    glm.paneResultDoubles[cf::kWilksP] = 0.003;
    glm.paneResults[cf::kWilksEffect] = 1;
    EXPECT_TRUE(has(pane(1), "the most significant factor (according to Wilks' lambda) is dose."));
    glm.paneResultDoubles[cf::kWilksP] = 0.10;
    EXPECT_TRUE(has(pane(1), "there are no significant factors (according to Wilks' lambda)."));
}

TEST_F(InterpretTest, AModelWithoutConstantWarnsAfterTheAdjustedRSquared)
{
    glm.optionBlock1[2] = 0;
    const std::string text = pane(1);
    const auto adjusted = text.find("is 77.4625%.  ");
    ASSERT_NE(adjusted, std::string::npos);
    // The 14 is the length of the piece searched for, "is 77.4625%.  ", with its two closing
    // blanks. The note must follow at once, so a change in the written value changes this number
    // too.
    EXPECT_EQ(text.find("(Note: since the model does not contain a constant"), adjusted + 14);
    EXPECT_TRUE(has(text, "careful in interpreting the R-Squared values.  Do not compare these R-Squared values with "
                          "those of models which do contain a constant.)  The standard error"));
}

TEST_F(InterpretTest, TheSecondResponseIsNamedWhereverTheResponseIs)
{
    // Slot 6 raises the number of responses to two and slot 0, counted from 0, selects the second.
    // Its results are then read from variableTable[21], one place after the first response's, so
    // that entry has to be filled as well.
    glm.optionBlock1[6] = 2;
    glm.optionBlock1[0] = 1;
    glm.variableTable[21].data = std::vector<double>(40, 1.0);
    // Scatter plot; with the axis still at -2, pane 14 mentions the response in "predicted values
    // of".
    glm.optionBlock1[41] = 0;
    for (int number : {1, 3, 5, 6, 13, 14}) {
        const std::string text = pane(number);
        EXPECT_TRUE(has(text, "weight")) << number << "\n" << text;
        // This is a search for a substring, so a standing sentence with a word such as
        // "equivalent" or "length" would fail here too, although it does not name the first
        // response.
        EXPECT_FALSE(has(text, "len")) << number;
    }
}

TEST_F(InterpretTest, TheResidualAndLeverageCountsChooseTheirSentence)
{
    struct Case {
        int c1;
        int c2;
        const char* residuals;
        const char* leverage;
    };
    // c1 counts the points beyond the lower bound and c2 those beyond the upper one. Points in c2
    // are also in c1, so c2 never exceeds c1. With 4 and 1 both numbers are told; with 5 and 5 the
    // lower bound is not mentioned.
    const Case cases[] = {
        {0, 0, "there are no Studentized residuals greater than 2.0.",
         "There are no data points with more than 3 times the average leverage."},
        {1, 0, "there is one Studentized residual greater than 2.0, but none greater than 3.0.",
         "There is one data point with more than 3 times the average leverage, but none with more than 5 times."},
        {1, 1, "there is one Studentized residual greater than 3.0.",
         "There is one data point with more than 5 times the average leverage."},
        {4, 0, "there are 4 Studentized residuals greater than 2.0, but none greater than 3.0.",
         "There are 4 data points with more than 3 times the average leverage, but none with more than 5 times."},
        {4, 1, "there are 4 Studentized residuals greater than 2.0, one greater than 3.0.",
         "There are 4 data points with more than 3 times the average leverage, one with more than 5 times."},
        {5, 2, "there are 5 Studentized residuals greater than 2.0, 2 greater than 3.0.",
         "There are 5 data points with more than 3 times the average leverage, 2 with more than 5 times."},
        {5, 5, "there are 5 Studentized residuals greater than 3.0.",
         "There are 5 data points with more than 5 times the average leverage."},
        // Two beyond both thresholds: every one beyond the upper, not "2 greater than 2.0, 2 ...".
        {2, 2, "there are 2 Studentized residuals greater than 3.0.",
         "There are 2 data points with more than 5 times the average leverage."},
    };
    glm.paneResultDoubles[cf::kAverageLeverage] = 0.1;
    for (const Case& c : cases) {
        // The same pair of counts goes to the residuals and to the leverages, so each row of the
        // table checks panes 6 and 7 together.
        glm.paneResults[cf::kStudentizedOver2] = c.c1;
        glm.paneResults[cf::kStudentizedOver3] = c.c2;
        glm.paneResults[cf::kLeverageOver3] = c.c1;
        glm.paneResults[cf::kLeverageOver5] = c.c2;
        const std::string residuals = pane(6);
        const std::string influence = pane(7);
        expectWellFormed(residuals);
        EXPECT_TRUE(has(residuals, std::string("In this case, ") + c.residuals)) << residuals;
        EXPECT_TRUE(has(influence, c.leverage)) << influence;
        // The advice to look at the points depends on the upper bound alone: 4 and 0 gives none, 4
        // and 1 does.
        EXPECT_EQ(has(residuals, "You should take a careful look"), c.c2 != 0);
        EXPECT_EQ(has(influence, "You should examine carefully those data points"), c.c2 != 0);
    }
    EXPECT_TRUE(has(pane(7), "a leverage value equal to 0.1."));
    for (int n : {0, 1, 3}) {
        glm.paneResults[cf::kLargeDfits] = n;
        glm.paneResults[cf::kLargeCook] = n;
        const std::string text = pane(7);
        // The three wordings are for none, one and several. The counts 0 and 1 index them
        // directly, and 3 is mapped to the last.
        const std::string dfits[] = {"There are no data points with unusually large values of DFITS.",
                                     "There is one data point with an unusually large value of DFITS.",
                                     "There are 3 data points with unusually large values of DFITS."};
        const std::string cook[] = {"There are no data points with unusually large values of Cook's distance.",
                                    "There is one data point with an unusually large value of Cook's distance.",
                                    "There are 3 data points with unusually large values of Cook's distance."};
        EXPECT_TRUE(has(text, dfits[n == 3 ? 2 : n])) << text;
        EXPECT_TRUE(has(text, cook[n == 3 ? 2 : n])) << text;
    }
}

TEST_F(InterpretTest, TheComparisonsNameTheirMethodAndRisk)
{
    // Slot 18 chooses what is compared: 0 all pairs, 1 each level against a control, 2 contrasts.
    // Slot 22 is the method and slot 21 the effect compared, counted from 0.
    glm.paneResults[cf::kSignificantCount] = 3;
    glm.paneResults[cf::kGroupCount] = 2;
    glm.optionBlock1[22] = 5; // Newman-Keuls
    std::string text = pane(4);
    EXPECT_TRUE(has(text, "An asterisk has been placed next to 3 pairs, indicating that these pairs show statistically "
                          "significant differences at the 95.0% confidence level.  At the top of the page, 2 "
                          "homogenous groups"))
        << text;
    // The risk is the complement of the level, 100 - 95. For this method it is the risk of "one or
    // more" wrong calls; method 0, tried at the end, states it for each pair.
    EXPECT_TRUE(has(text, "the Newman-Keuls multiple comparison procedure.  With this method, there is a 5.0% risk of "
                          "calling one or more pairs significantly different"))
        << text;

    // Newman-Keuls is not offered against a control: no method sentence.
    glm.optionBlock1[18] = 1;
    text = pane(4);
    EXPECT_TRUE(has(text, "significantly different from a control."));
    EXPECT_FALSE(has(text, "The method currently being used"));
    EXPECT_FALSE(has(text, "% risk"));

    // Tukey with unequal counts adds the note; contrasts name the compared factor's effect.
    glm.optionBlock1[18] = 2;
    glm.optionBlock1[21] = 1;
    glm.optionBlock1[22] = 1;
    glm.paneResults[cf::kUnequalCounts] = 1;
    // A count of one changes the noun to the singular, and with contrasts selected that noun is no
    // longer "pair".
    glm.paneResults[cf::kSignificantCount] = 1;
    text = pane(4);
    EXPECT_TRUE(has(text, "contrasts between the means for different levels of dose."));
    EXPECT_TRUE(has(text, "next to 1 contrast, indicating"));
    EXPECT_TRUE(has(text, "NOTE: the intervals are not exact"));
    glm.optionBlock1[22] = 0;
    EXPECT_TRUE(has(pane(4), "there is a 5.0% risk of calling each pair of means"));
}

TEST_F(InterpretTest, TheReportsListTheColumnsShown)
{
    // The fixture's five switches give five numbered lines. The numbers are running ones, so the
    // columns switched off leave no gap, and both limits quote their level.
    const std::string text = pane(5);
    EXPECT_TRUE(has(text,
                    "The table includes:\r\n   (1) the predicted value of len using the fitted model\r\n"
                    "   (2) the residual (observed value - predicted value) \r\n   (3) the Studentized residual\r\n"
                    "   (4) 95.0% prediction limits for new observations\r\n"
                    "   (5) 95.0% confidence limits for the mean response\r\nEach item corresponds"))
        << text;
}

TEST_F(InterpretTest, TheInteractionPlotNamesItsFactorsByTheAxis)
{
    // Kind 3 of the intervals is the HSD one. The factor on the axis is supp by default, so dose
    // supplies the lines: 3 lines, each joining the means for the 2 levels of supp.
    glm.optionBlock1[46] = 3;
    std::string text = pane(10);
    EXPECT_TRUE(has(text, "interaction between supp and dose.  The 3 lines drawn on the graph represent each of the "
                          "levels of dose.  They connect the least squares means for the 2 levels of supp."))
        << text;
    EXPECT_TRUE(has(text, "Also included on the plot are 95.0% HSD intervals for the means.  Any two intervals"));
    // Slot 3 puts the second factor on the axis. The roles swap, and the count of lines falls to
    // the 2 levels of supp.
    glm.optionBlock1[3] = 1;
    EXPECT_TRUE(has(pane(10), "The 2 lines drawn on the graph represent each of the levels of supp."));
    // No interaction at the index, or one categorical factor: the pane has no interaction.
    glm.optionBlock1[5] = 1;
    EXPECT_EQ(pane(10), "You have not elected to estimate interactions.  \r\n\r\n");
    glm.optionBlock1[5] = 0;
    glm.optionBlock1[8] = 1;
    EXPECT_EQ(pane(10), "You have not elected to estimate interactions.  \r\n\r\n");
}

TEST_F(InterpretTest, TheMeansPlotTextFollowsItsIntervals)
{
    // Slot 16 is the factor plotted and slot 15 the kind of intervals. Kind 2 is judged by overlap
    // between means, which calls for the note on unequal counts; kind 0 describes each mean
    // separately and drops the talk of pairs.
    glm.optionBlock1[16] = 1;
    glm.optionBlock1[15] = 2;
    glm.paneResults[cf::kUnequalCounts] = 1;
    std::string text = pane(9);
    EXPECT_TRUE(has(text, "This plot shows the mean len for each level of dose."));
    EXPECT_TRUE(has(text, "will overlap 95.0% of the time.  NOTE: the intervals are not exact"));
    EXPECT_TRUE(has(text, "statistically significant difference.  You can do a detailed comparison"));
    glm.optionBlock1[15] = 0;
    text = pane(9);
    EXPECT_TRUE(has(text, "95.0% confidence intervals for each mean separately.  95.0% of such intervals"));
    EXPECT_FALSE(has(text, "Any pair of intervals"));
    // A quantitative factor's curve is told with no opening blanks.
    glm.optionBlock1[7] = 1;
    // Slot 16 counts factors here, not effects: after supp and dose, index 2 is temp, not the
    // effect supp*dose. Slot 7 has to be 1 for that entry to exist.
    glm.optionBlock1[16] = 2;
    // Searching backwards from position 0 makes this a test of the text's beginning, which proves
    // that no blanks come first.
    EXPECT_EQ(pane(9).rfind("This plot shows the estimated len as a function of temp.  The values of all categorical "
                            "indicator variables have been set to 0.  The values of all other quantitative factors",
                            0),
              0u)
        << pane(9);
}

TEST_F(InterpretTest, TheResidualPlotPaneFollowsItsPlotType)
{
    // Slot 41 is the plot type: 0 a scatter plot, 1 the normal probability plot, 2 the
    // autocorrelations. Slot 45 switches the reference line of type 1, and without it the sentence
    // on the line is dropped.
    glm.optionBlock1[41] = 1;
    std::string text = pane(14);
    EXPECT_TRUE(has(text, "This graph shows a normal probability plot for the residuals."));
    EXPECT_TRUE(has(text, "passes through the median with slope determined from the interquartile range."));
    glm.optionBlock1[45] = 0;
    EXPECT_FALSE(has(pane(14), "reference line"));

    glm.optionBlock1[41] = 2;
    // The significant lags and the lags shown are filled separately, giving "2 of the 24". A count
    // of 0 is told as "none of the 24", not as a number.
    glm.paneResults[cf::kSignificantLags] = 2;
    glm.paneResults[cf::kLagsShown] = 24;
    text = pane(14);
    EXPECT_TRUE(has(text, "Also shown are 95.0% probability limits around 0.0."));
    EXPECT_TRUE(has(text, "In this case, 2 of the 24 autocorrelation coefficients are statistically significant at the "
                          "95.0% confidence level, implying"))
        << text;
    glm.paneResults[cf::kSignificantLags] = 0;
    EXPECT_TRUE(has(pane(14), "none of the 24 autocorrelations coefficients are statistically significant"));

    glm.optionBlock1[41] = 0;
    glm.optionBlock1[7] = 1; // temp, table B entry 2
    const struct {
        int axis;
        const char* against;
    } axes[] = {{-2, "versus predicted values of len."},
                {-1, "versus row number in the data file."},
                {2, "versus values of temp."}};
    for (const auto& a : axes) {
        // A value from 0 up is an index into columnTable, so 2 names temp; the negative ones are
        // codes for what is not a column.
        glm.optionBlock1[42] = a.axis;
        EXPECT_TRUE(
            has(pane(14), std::string("This plot shows the Studentized residuals from the fitted model ") + a.against))
            << pane(14);
    }
}

TEST_F(InterpretTest, TheResponsePlotsNameTheirQuantitativeFactors)
{
    glm.optionBlock1[7] = 3;
    glm.optionBlock1[8] = 0;
    glm.columnTable[0].expression = "x1";
    glm.columnTable[1].expression = "x2";
    glm.columnTable[2].expression = "x3";
    // The factors are packed as hexadecimal digits, lowest first and counted from 0: 0x021 reads
    // 1, 2, 0, that is x2, x3, x1. A surface or contour plot varies the first two, and the third
    // comes in with the cube.
    glm.optionBlock1[33] = 0x021; // x2, x3 (and x1 third)
    glm.optionBlock1[63] = 0;
    std::string text = pane(11);
    EXPECT_TRUE(has(text, "This plot shows the estimated len as a function of x2 and x3.  The height of the surface "
                          "represents the value of len.  The other factors are held constant.  To change the angle"))
        << text;
    EXPECT_TRUE(has(text, "To vary other factors"));
    // Pane 12 reads the second set: a cube with exactly three factors holds nothing constant.
    glm.optionBlock1[34] = 0x021;
    // Slot 63 gives the plot type for pane 11 and slot 64 for pane 12: 0 is a surface, 1 contours,
    // 3 a cube. The cube varies three factors, and this model has just three, so the sentences on
    // held factors must vanish.
    glm.optionBlock1[64] = 3;
    text = pane(12);
    EXPECT_TRUE(has(text, "at selected combinations of x2, x3, and x1.")) << text;
    EXPECT_FALSE(has(text, "held constant"));
    EXPECT_FALSE(has(text, "To vary other factors"));
    glm.optionBlock1[64] = 1;
    EXPECT_TRUE(has(pane(12), "Each contour line represents combinations of x2 and x3 which give a selected value for "
                              "len."));
    // A plot type the builder does not know gives an empty text.
    glm.optionBlock1[64] = 7;
    EXPECT_EQ(pane(12), "");
}

TEST_F(InterpretTest, NoParagraphWithoutAFitOrOutsideThePanes)
{
    // The panes run from 1 to 16; the numbers just outside, and a negative one, give an empty
    // text.
    for (int number : {0, 17, -1})
        EXPECT_EQ(pane(number), "") << number;
    // A record whose fit ended in an error gets no text from the entry, although the statistics of
    // SetUp are still in it. Pane 14 is tried too, with a valid plot type.
    glm.errorMessageId = 1101;
    glm.optionBlock1[41] = 1;
    for (int number : {1, 14})
        EXPECT_EQ(entry(number), "") << number;
    glm.errorMessageId = 0;
    // The names of the effects are read from this block. With it gone, pane 2 gives nothing.
    glm.columnTable[26].freeData();
    EXPECT_EQ(pane(2), "");
    glm.procCode = 1616;
    EXPECT_EQ(entry(1), "");
}

TEST_F(InterpretTest, AModelOf256EffectsStaysWithinTheBuffer)
{
    std::vector<std::string> names;
    // Each name is 21 characters and up to three digits, at most 24, and so fits its field of 26
    // uncut. That is why the full name with 255 can be expected below.
    for (int e = 0; e < 256; ++e)
        names.push_back("A*B*C*D*E*F*G*H*I*J*K" + std::to_string(e));
    glm.columnTable[26].data = padded(names, 26);
    glm.optionBlock1[10] = 256;
    glm.optionBlock1[7] = 16;
    glm.optionBlock1[6] = 10;
    glm.optionBlock1[1] = 1;
    glm.paneResults[cf::kHighestEffect] = 255;
    // Below 0.10, so that the Wilks sentence names an effect, here the last one, index 255.
    glm.paneResultDoubles[cf::kWilksP] = 0.01;
    glm.paneResults[cf::kWilksEffect] = 255;
    for (int number = 1; number <= 16; ++number)
        EXPECT_LT(GLMInterpret(glm, scratch, number).size(), records::kTextBufferSize) << number;
    EXPECT_TRUE(has(pane(1), "belonging to A*B*C*D*E*F*G*H*I*J*K255."));
    EXPECT_TRUE(has(pane(1), "the most significant factor (according to Wilks' lambda) is A*B*C*D*E*F*G*H*I*J*K255."));

    // A response name longer than a sentence may be is cut inside its sentence; the text stays
    // within the caller's buffer.
    glm.variableTable[0].expression = std::string(5000, 'y');
    const std::string opening = pane(3).substr(0, pane(3).find("  It also"));
    // The sentence is cut to the scratch size less one, and the three opening blanks are added
    // outside that limit.
    EXPECT_EQ(opening.size(), 3 + kInterpretScratchSize - 1);
    for (int number = 1; number <= 16; ++number)
        EXPECT_LT(entry(number).size(), records::kTextBufferSize) << number;
}

// Has the signature of an interpretation builder and ignores its arguments. Its 20000 characters
// are more than the caller's buffer takes, so the cut must come from the binding.
std::string longText(records::CProcDoc&, std::string&, int)
{
    return std::string(20000, 'x');
}

TEST(InterpretBinding, TheModulesTextIsCutToTheCallersBuffer)
{
    Record record;
    std::string out;
    // The call still returns 1 when the text is cut: a cut is not reported as a failure.
    EXPECT_EQ(modframework::CallInterpret(&record, out, 1, &longText), 1);
    EXPECT_EQ(out.size(), records::kTextBufferSize - 1);
}

// ---- The comparison of regression lines ---------------------------------------------------

class LinesTest : public ::testing::Test {
protected:
    // Describes Y on X with a line for each of the three values of Z. Unlike the General Linear
    // Models record, the statistics lie as raw doubles in resultsArea, and the names of the values
    // of Z are in fields 20 wide.
    void SetUp() override
    {
        modframework::moduleContext().useResourceModule("PELNOR");
        lines.procCode = 2746;
        lines.variableTable[0].expression = "Y";
        lines.columnTable[0].expression = "X";
        lines.columnTable[1].expression = "Z";
        lines.variableTable[7].data = padded({"a", "b", "c"}, 20);
        setResult(2, 10.0);
        // The model's degrees of freedom are one less than its coefficients: 5 for the six below.
        // Place 5 holds the residual degrees of freedom and place 24 the number of lines.
        setResult(4, 5.0); // six coefficients
        setResult(5, 12.0);
        setResult(7, 2.1);
        setResult(8, 0.8);
        setResult(24, 3.0);
        // The order is intercept, slope, then the shifts of intercept for b and c, then the shifts
        // of slope for b and c. The first value, a, has no shift and serves as the base line.
        const double coefficients[] = {1.5, 2.0, -0.5, 0.0, 0.25, -1.0};
        for (int j = 0; j < 6; ++j)
            setResult(25 + j, coefficients[j]);
        lines.paneResultDoubles[cf::kModelP] = 0.002;
        lines.paneResultDoubles[cf::kRSquared] = 90.0;
        lines.paneResultDoubles[cf::kAdjustedRSquared] = 85.0;
        lines.paneResultDoubles[cf::kStandardError] = 1.2;
        for (int value : {12, 13, 58})
            lines.setOptionValue(value, 95.0);
    }
    void TearDown() override { modframework::moduleContext().useResourceModule({}); }
    void setResult(int i, double value)
    {
        // The area is addressed in bytes, value i starting at i * 8, so 25 begins at byte 200.
        // Copying the bytes avoids alignment and aliasing trouble; the index is not checked, so it
        // must stay inside the area.
        std::memcpy(lines.resultsArea.data() + static_cast<std::size_t>(i) * sizeof(double), &value, sizeof value);
    }
    std::string section(int number) { return RegressionInterpret(lines, scratch, number); }

    Record lines;
    std::string scratch;
};

TEST_F(LinesTest, TheEquationPutsEachIndicatorOnItsOwnLine)
{
    // Signs are written as operators: -0.5 becomes "- 0.5". A coefficient of zero is kept as "+
    // 0.0", so the line for Z=c does not disappear.
    const std::string text = section(1);
    EXPECT_TRUE(has(text, "is  \r\n\r\n   Y = 1.5 + 2.0*X\r\n      - 0.5*(Z=b)\r\n      + 0.0*(Z=c)\r\n"
                          "      + 0.25*X*(Z=b)\r\n      - 1.0*X*(Z=c)\r\n\r\n"))
        << text;
    // The sentences after a displayed line read on from it without opening blanks; the P-value's
    // follows the examples after two.
    EXPECT_TRUE(has(text, "      - 1.0*X*(Z=c)\r\n\r\nwhere the terms similar to Z=b are indicator variables"))
        << text;
    EXPECT_TRUE(has(text, "This corresponds to 3 separate lines, one for each value of Z.  For example, when Z=a, "
                          "the model reduces to \r\n\r\n   Y = 1.5 + 2.0*X\r\n\r\n"));
    // The line for b adds its shifts to the base line: 1.5 - 0.5 = 1.0 for the intercept and 2.0 +
    // 0.25 = 2.25 for the slope.
    EXPECT_TRUE(has(text, "\r\n\r\nWhen Z=b, the model reduces to \r\n\r\n   Y = 1.0 + 2.25*X\r\n\r\n  Because the "
                          "P-value in the ANOVA table is less than 0.01, there is a statistically significant "
                          "relationship between the variables at the 99% confidence level.  \r\n\r\n   The R-Squared"))
        << text;
    EXPECT_TRUE(has(text, "explains 90.0% of the variability in Y."));
    // The plot of the fitted model stops after the number of lines.
    const std::string plot = section(8);
    EXPECT_TRUE(has(plot, "one for each value of Z.  \r\n\r\n"));
    EXPECT_FALSE(has(plot, "reduces to"));
    EXPECT_FALSE(has(plot, "ANOVA"));
}

TEST_F(LinesTest, EqualInterceptsAndSlopesGiveOneLine)
{
    // Slot 21 forces equal intercepts and slot 22 equal slopes. Two coefficients remain, hence one
    // degree of freedom for the model; the shifts still stored in places 27 to 30 must not show.
    lines.optionBlock1[21] = 1;
    lines.optionBlock1[22] = 1;
    setResult(4, 1.0);
    const std::string text = section(1);
    // No examples: the P-value's sentence runs on after four blanks.
    EXPECT_TRUE(has(text, "This corresponds to a single line.    Because the P-value")) << text;
    EXPECT_FALSE(has(text, "reduces to"));
    struct Case {
        double p;
        const char* sentence;
    };
    for (const Case c : {Case{0.10, "is greater or equal to 0.10"}, Case{0.05, "is less than 0.10"},
                         Case{0.01, "is less than 0.05"}}) {
        lines.paneResultDoubles[cf::kModelP] = c.p;
        EXPECT_TRUE(has(section(1), std::string("Because the P-value in the ANOVA table ") + c.sentence)) << c.p;
    }
    lines.paneResultDoubles[cf::kModelP] = kMissing;
    EXPECT_FALSE(has(section(1), "ANOVA"));
    // The standard error slot still holds 1.2, yet without a P-value this text does not mention
    // it.
    EXPECT_FALSE(has(section(1), "standard error"));
}

TEST_F(LinesTest, TheConditionalSumsOfSquaresJudgeSlopesAndIntercepts)
{
    // The two P-values fall on different sides of the bounds. The slopes' 0.2 is not significant
    // and brings the hint to force equal slopes; the intercepts' 0.03 is below 0.05 and gives the
    // 95% level.
    lines.paneResultDoubles[cf::kSlopesP] = 0.2;
    lines.paneResultDoubles[cf::kInterceptsP] = 0.03;
    const std::string text = section(2);
    EXPECT_TRUE(has(text, "P-value for the slopes is greater than or equal to 0.10, there are not statistically "
                          "significant differences among the slopes for the various values of Z"));
    EXPECT_TRUE(has(text, "You can force equal slopes"));
    EXPECT_TRUE(has(text, "P-value for the intercepts is less than 0.05, there are statistically significant "
                          "differences among the intercepts for the various values of Z at the 95% confidence level."))
        << text;
    // Once equal slopes are forced there is nothing left to test about them, and the word must not
    // occur at all.
    lines.optionBlock1[22] = 1;
    EXPECT_FALSE(has(section(2), "slopes"));
}

TEST_F(LinesTest, TheResidualPlotSectionIsChosenByItsOptions)
{
    struct Case {
        int type;
        int axis;
        const char* opening;
    };
    lines.optionBlock1[11] = 1;
    const Case cases[] = {{1, 0, "This graph shows a normal probability plot"},
                          {2, 0, "This graph shows the estimated autocorrelations"},
                          {0, -1, "This plot displays the Studentized residuals versus row number."},
                          {0, -2, "This plot displays the Studentized residuals versus predicted values of Y."},
                          {0, 0, "This plot displays the Studentized residuals versus values of X."},
                          {0, 1, "This plot displays the Studentized residuals versus values of Z."}};
    for (const Case& c : cases) {
        lines.optionBlock1[41] = c.type;
        lines.optionBlock1[42] = c.axis;
        // The comparison is of the beginning, three blanks and then the opening, so the sentence
        // cannot be found further down instead.
        EXPECT_EQ(section(10).substr(0, 3 + std::string(c.opening).size()), std::string("   ") + c.opening);
    }
    // Relies on what the last case left behind: a scatter plot with axis 1, which is Z.
    EXPECT_TRUE(has(section(10), "outliers."));
    // Too few residual degrees of freedom for Studentized residuals: the plain wording.
    setResult(5, 1.0);
    EXPECT_TRUE(has(section(10), "This plot displays the residuals versus values of Z."));
    EXPECT_FALSE(has(section(10), "outliers"));
}

TEST_F(LinesTest, CoefficientIntervalsNeedResidualDegreesOfFreedom)
{
    EXPECT_TRUE(has(section(3), "This table shows 95.0% confidence intervals for the coefficients in the model."));
    setResult(5, 0.0);
    EXPECT_TRUE(has(section(3), "cannot be computed because there are no degrees of freedom"));
    // In the same state, with no residual degrees of freedom, these sections are empty instead of
    // explaining why.
    for (int number : {7, 14, 17})
        EXPECT_EQ(section(number), "") << number;
}

// Every paragraph ends with one empty line, the forecasts' list included.
TEST_F(LinesTest, EachSectionEndsWithOneEmptyLine)
{
    EXPECT_TRUE(has(section(4), "   (2) 95.0% confidence intervals for the mean of many observations\r\n\r\n"))
        << section(4);
    for (int number = 1; number <= 14; ++number) {
        const std::string text = section(number);
        if (text.empty())
            continue;
        // One empty line is exactly two line ends. A third would show as a second empty line,
        // which a list that already closes its last item with a line end could cause.
        EXPECT_TRUE(text.ends_with("\r\n\r\n")) << number;
        EXPECT_FALSE(text.ends_with("\r\n\r\n\r\n")) << number;
    }
}

// ---- Nonlinear regression ---------------------------------------------------------------------

TEST(FittedModelText, UnknownsBecomeTheirEstimatesWhateverTheirCase)
{
    struct Case {
        const char* formula;
        std::vector<std::string> unknowns;
        std::vector<double> estimates;
        const char* expected;
    };
    // Estimates are written with at least one decimal, 3.0 and not 3. The case of a name is
    // ignored in matching, but the rest of the formula keeps its own, as the lower-case x shows.
    // In the third formula B never stands alone, so 4.0 does not appear.
    const Case cases[] = {
        // A negative estimate after "+" keeps only its minus.
        {"A+B*X", {"A", "B"}, {1.5, -2.25}, "1.5-2.25*X"},
        {"a+b*x", {"A", "B"}, {1.5, 2.0}, "1.5+2.0*x"},
        // Only whole identifiers: AB, B1 and X are no unknowns, the digit continues a name.
        {"AB+B1*A-X", {"A", "B"}, {3.0, 4.0}, "AB+B1*3.0-X"},
        {"EXP(-k*t)", {"k"}, {0.125}, "EXP(-0.125*t)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FittedModelText(c.formula, c.unknowns, c.estimates), c.expected) << c.formula;
}

// Holds a nonlinear fit of y to a+b*x with its estimates in the results area. Tests change the
// stop code, the counts or single results and ask for an item again.
class NonlinInterpretTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modframework::moduleContext().useResourceModule("PELNOR");
        record.procCode = 2778;
        record.columnCount = 1;
        record.variableTable[0].expression = "y";
        // Entry 7 is the formula and the names of the unknowns start at entry 10. Their estimates
        // start at place 19 of the results in the same order, so a is 2.0 and b is -0.5.
        record.variableTable[7].expression = "a+b*x";
        record.variableTable[10].expression = "a";
        record.variableTable[11].expression = "b";
        record.columnTable[0].expression = "x";
        record.optionBlock1[9] = 2;  // unknowns
        record.optionBlock1[11] = 1; // studentized residuals in the residual plots
        record.optionBlock1[16] = 6; // iterations
        record.optionBlock1[42] = -1;
        record.setOptionValue(5, 95.0);
        setResult(0, 10.0); // rows used
        setResult(2, 4.0);  // residual sum of squares
        setResult(5, 1.8);  // Durbin-Watson
        setResult(6, 0.5);  // mean absolute error
        setResult(19, 2.0);
        setResult(20, -0.5);
        setResult(43, 90.0);
        setResult(44, 88.75);
        // Agrees with the values above: sqrt(4 / (10 - 2)) = sqrt(0.5). Likewise 88.75 follows
        // from 90 as 1 - 0.1 * 9 / 8.
        setResult(45, 0.70710678);
    }
    void TearDown() override { modframework::moduleContext().useResourceModule({}); }
    void setResult(int i, double value)
    {
        std::memcpy(record.resultsArea.data() + static_cast<std::size_t>(i) * sizeof(double), &value, sizeof value);
    }
    std::string item(int number) { return NonlinInterpret(record, scratch, number); }

    Record record;
    std::string scratch;
};

TEST_F(NonlinInterpretTest, TheSummaryFollowsTheStopCode)
{
    struct Case {
        int stop;
        const char* says;
        bool results;
    };
    // Codes 0 and 1 are convergence. Codes 7 and 8 stop early but still have estimates to report;
    // 4 and -1 leave none, so the summary gives its reason and advice without the equation and the
    // statistics.
    const Case cases[] = {
        {0, "terminated successfully after 6 iterations, at which point the residual sum of squares appeared", true},
        {1, "terminated successfully after 6 iterations, at which point the estimated coefficients appeared", true},
        {7, "stopped before convergence due to the maximum number of iterations having been exceeded.  To continue",
         true},
        {8, "stopped before convergence due to the maximum number of function calls having been exceeded.", true},
        {4, "stopped before convergence due to the maximum value of the Marquardt parameter having been exceeded.  "
            "You might consider",
         false},
        {-1, "could not be evaluated at one or more data points.  You might consider", false},
    };
    for (const Case& c : cases) {
        record.optionBlock1[15] = c.stop;
        const std::string text = item(1);
        expectWellFormed(text);
        EXPECT_TRUE(has(text, "between y and 1 independent variables.")) << text;
        EXPECT_TRUE(has(text, c.says)) << c.stop << "\n" << text;
        // The formula a+b*x with its estimates put in; the plus gives way to the minus of -0.5.
        EXPECT_EQ(has(text, "\r\n   2.0-0.5*x\r\n"), c.results) << text;
        EXPECT_EQ(has(text, "explains 90.0% of the variability in y."), c.results) << text;
        EXPECT_EQ(has(text, "asymptotic 95.0% confidence intervals"), c.results) << text;
        EXPECT_EQ(has(text, "may well be removed from the model"), c.results) << text;
        // Without estimates the other panes say nothing.
        EXPECT_EQ(item(2).empty(), !c.results);
    }
}

TEST_F(NonlinInterpretTest, IntervalsNeedMoreRowsThanUnknownsAndStudentizedResidualsAPositiveSse)
{
    // Two rows for two unknowns leave no degrees of freedom, so the intervals are not mentioned.
    setResult(0, 2.0);
    EXPECT_FALSE(has(item(1), "confidence intervals")) << item(1);
    // The rows are put back first, so that the change of wording below comes from the residual sum
    // of squares alone. At 0 there is no spread to divide the residuals by.
    setResult(0, 10.0);
    EXPECT_TRUE(has(item(12), "the Studentized residuals versus row number")) << item(12);
    setResult(2, 0.0);
    EXPECT_TRUE(has(item(12), "displays the residuals versus row number")) << item(12);
}

TEST_F(NonlinInterpretTest, ThePlotOfTheFittedModelNamesItsVariableAndTheHeldOnes)
{
    const std::string one = item(8);
    expectWellFormed(one);
    EXPECT_TRUE(has(one, "The plot shows the fitted model")) << one;
    EXPECT_TRUE(has(one, "\r\n   2.0-0.5*x\r\n")) << one;
    EXPECT_TRUE(has(one, "as a function of x.")) << one;
    EXPECT_FALSE(has(one, "held constant")) << one;
    record.columnCount = 2;
    record.columnTable[1].expression = "z";
    // Slot 19 picks the variable on the axis, counted from 0, so 1 is z. The sentence on held
    // variables needs the second column to be counted as well.
    record.optionBlock1[19] = 1;
    const std::string two = item(8);
    EXPECT_TRUE(has(two, "as a function of z.  The other independent variables are held constant")) << two;
}

TEST_F(NonlinInterpretTest, TheCorrelationSentenceCountsThePairs)
{
    // Only a count of one takes the singular; 0 is written as "no" with the plural.
    const char* expected[] = {"there are no correlations with absolute values greater than 0.5.",
                              "there is 1 correlation with absolute value greater than 0.5.",
                              "there are 7 correlations with absolute values greater than 0.5."};
    const int counts[] = {0, 1, 7};
    for (int k = 0; k < 3; ++k) {
        record.paneResults[cf::kLargeCorrelations] = counts[k];
        EXPECT_TRUE(has(item(2), expected[k])) << item(2);
    }
}

} // namespace
} // namespace briskel
