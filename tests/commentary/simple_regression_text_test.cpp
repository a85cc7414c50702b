// The paragraphs of Simple Regression, fed with what the fit and the panes leave in the record.

#include <gtest/gtest.h>

#include <cstring>

#include "commentary/simple_regression_text.h"
#include "records/missing_value.h"
#include "records/simple_regression_layout.h"
#include "tests/commentary/commentary_fixture.h"

namespace commentary_test {
namespace {

namespace layout = records::simpleregression;
using notarin::BuildSimpleRegressionText;
using records::kMissing;

// A blank line, which sets the equation apart from the text around it.
const std::string kBreak = "\r\n\r\n";

// The fixture fills a record with a linear fit of dist on speed, and each test changes a few
// results or options before asking for an item's text. The fit itself lies as raw bytes in the
// results area, the model and plot choices in the option block, and the P-values, counts and
// ranking in the pane results. Tests often change one record several times in a row, so a value
// set early stays in force until it is overwritten.
class SimpleRegressionText : public CommentaryTest {
protected:
    void SetUp() override
    {
        CommentaryTest::SetUp();
        record.columnTable[0].expression = "speed";
        record.setOptionValue(layout::kValueConfidence, 95.0);
        // Item 10 picks its first sentence by this word; the last test clears it to reach the
        // other form.
        record.optionBlock1[layout::kWordStudentizedVsX] = 1;
        // dist on speed of the cars data.
        setFit(layout::kLinear, -17.5791, 3.93241);
        record.paneResultDoubles[layout::kResultCorrelation] = 0.806895;
        // R-squared is kept as a percentage: 0.806895 squared is 0.651079, stored as 65.1079.
        record.paneResultDoubles[layout::kResultRSquared] = 65.1079;
        record.paneResultDoubles[layout::kResultSlopeP] = 1.49e-12;
    }
    // Replaces the whole fit, with the members not named here set to zero. The model goes to the
    // option block rather than into the fit, so both must be set together for the equation to
    // match its coefficients.
    void setFit(int model, double a, double b)
    {
        record.optionBlock1[layout::kWordModel] = model;
        layout::Results fit{};
        fit.a = a;
        fit.b = b;
        fit.s = 15.3796;
        fit.n = 50;
        std::memcpy(record.resultsArea.data(), &fit, sizeof fit);
    }
    std::string item(int number) { return BuildSimpleRegressionText(record, number); }

    TestRecord record{1632, "dist"};
};

TEST_F(SimpleRegressionText, SummaryNamesTheModelWritesTheEquationAndGradesTheFit)
{
    // Spelled out with its blanks and line breaks instead of through the paragraph helper, so the
    // indents and the gaps between sentences are checked too.
    const std::string expected = "   " + S(7351, {S(7336), "dist", "speed"}) + "  " + S(7353) + kBreak +
                                 "   dist = -17.5791 + 3.93241*speed" + kBreak + S(7357, {"dist", "speed"}) + kBreak +
                                 "   " + S(7358) + "65.1079" + S(7359, {"dist"}) + ".  " + S(7365) + "0.806895" +
                                 S(7367) + "  " + S(7369) + "15.3796." + "  " + S(7370) + kBreak;
    EXPECT_EQ(item(1), expected);
    EXPECT_NE(item(1).find("dist = -17.5791 + 3.93241*speed"), std::string::npos);
}

TEST_F(SimpleRegressionText, EquationOfEachModel)
{
    // A negative slope turns the sign into a minus, so -2.0 reads "1.5 - 2.0*speed". The
    // multiplicative model is fitted in logarithms, so its constant is shown as exp(0.5) =
    // 1.64872, while the exponent keeps its own sign.
    const struct {
        int model;
        double a;
        double b;
        const char* equation;
    } cases[] = {
        {layout::kLinear, 1.5, -2.0, "dist = 1.5 - 2.0*speed"},
        {layout::kExponential, 1.5, 2.0, "dist = exp(1.5 + 2.0*speed)"},
        {layout::kReciprocalY, 1.5, 2.0, "dist = 1/(1.5 + 2.0*speed)"},
        {layout::kReciprocalX, 1.5, 2.0, "dist = 1.5 + 2.0/speed"},
        {layout::kDoubleReciprocal, 1.5, 2.0, "dist = 1/(1.5 + 2.0/speed)"},
        {layout::kLogarithmicX, 1.5, 2.0, "dist = 1.5 + 2.0*ln(speed)"},
        {layout::kMultiplicative, 0.5, -1.2, "dist = 1.64872*speed^-1.2"},
        {layout::kSquareRootX, 1.5, 2.0, "dist = 1.5 + 2.0*sqrt(speed)"},
        {layout::kSquareRootY, 1.5, 2.0, "dist = (1.5 + 2.0*speed)^2"},
        {layout::kSCurve, 1.5, 2.0, "dist = exp(1.5 + 2.0/speed)"},
        {layout::kLogistic, 1.5, 2.0, "dist = exp(1.5 + 2.0*speed)/(1 + exp(1.5 + 2.0*speed))"},
        {layout::kLogProbit, 1.5, 2.0, "dist = normal(1.5 + 2.0*ln(speed))"},
    };
    for (const auto& c : cases) {
        setFit(c.model, c.a, c.b);
        const std::string text = item(1);
        // The breaks on both sides make sure the equation is a paragraph of its own and not a
        // piece of a longer one.
        EXPECT_NE(text.find(kBreak + "   " + c.equation + kBreak), std::string::npos) << c.model << text;
        // Models 2 and 9 are named in their own sentence.
        const int sentence = c.model == layout::kReciprocalY || c.model == layout::kSCurve ? 7352 : 7351;
        // Searching backwards from position 0 can match only at the start of the text. Model names
        // lie in a row from 7336 in the order of the model numbers.
        EXPECT_EQ(text.rfind("   " + S(sentence, {S(7336 + c.model), "dist", "speed"}), 0), 0u) << c.model;
    }
}

TEST_F(SimpleRegressionText, SignificanceBandsAndAMissingPValue)
{
    // Each limit belongs to the band above it: 0.10 still gives 7354, and 0.0999 is the first to
    // give 7355. The same holds at 0.05 and 0.01.
    const struct {
        double p;
        int sentence;
    } cases[] = {{0.5, 7354}, {0.10, 7354}, {0.0999, 7355}, {0.05, 7355}, {0.0499, 7356}, {0.01, 7356}, {0.0099, 7357}};
    for (const auto& c : cases) {
        record.paneResultDoubles[layout::kResultSlopeP] = c.p;
        EXPECT_NE(item(1).find(S(c.sentence, {"dist", "speed"})), std::string::npos) << c.p;
    }

    // Without a test: no significance sentence, no standard error, and no closing line breaks.
    record.paneResultDoubles[layout::kResultSlopeP] = kMissing;
    // The correlation's size picks its sentence, whatever its sign: -0.95 gives 7366, the
    // fixture's 0.806895 gives 7367, and 0.49 gives 7368.
    record.paneResultDoubles[layout::kResultCorrelation] = -0.95;
    const std::string text = item(1);
    EXPECT_EQ(text.find("ANOVA"), std::string::npos);
    EXPECT_EQ(text.find(S(7369)), std::string::npos);
    // Nothing may follow the correlation sentence but its two blanks.
    const std::string ending = "-0.95" + S(7366) + "  ";
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
    record.paneResultDoubles[layout::kResultCorrelation] = 0.49;
    EXPECT_NE(item(1).find(S(7368)), std::string::npos);
}

TEST_F(SimpleRegressionText, LackOfFitAndComparisonOfModels)
{
    // Without degrees of freedom for pure error there is no lack-of-fit test, so the paragraph
    // explains that with 7373 and no P-value is needed.
    record.paneResults[layout::kResultPureErrorDf] = 0;
    EXPECT_EQ(item(2), paragraph({S(7371), "/", S(7372), "/", S(7373, {"speed"}), "/"}));
    record.paneResults[layout::kResultPureErrorDf] = 31;
    // A P-value of exactly 0.05 already takes the branch with 7375 and 7376, unlike the slope's
    // bands, where a value on the limit stays in the upper band.
    record.paneResultDoubles[layout::kResultLackOfFitP] = 0.05;
    EXPECT_EQ(item(2), paragraph({S(7371), "/", S(7372), "/", S(7375), "/", S(7376), "/"}));
    record.paneResultDoubles[layout::kResultLackOfFitP] = 0.2948;
    EXPECT_EQ(item(2), paragraph({S(7371), "/", S(7372), "/", S(7374), "/"}));

    // The best model differs from the fitted linear one, so the text gives the gap in R-squared:
    // 73.3144 - 65.1079 = 8.2065.
    record.paneResults[layout::kResultFirstRankedModel] = layout::kMultiplicative;
    record.paneResultDoubles[layout::kResultFirstRankedRSquared] = 73.3144;
    EXPECT_EQ(item(4), paragraph({S(7391), "/", S(7392, {S(7342)}), "73.3144%.", "/", S(7394), "8.2065",
                                  S(7395, {S(7336)}), "/", S(7396)}));
    // When the fitted model itself ranks first, 7393 replaces the comparison.
    record.paneResults[layout::kResultFirstRankedModel] = layout::kLinear;
    EXPECT_EQ(item(4), paragraph({S(7391), "/", S(7392, {S(7336)}), "73.3144%.", "/", S(7393)}));
}

TEST_F(SimpleRegressionText, CountsOfUnusualResidualsAndInfluentialPoints)
{
    // Here c counts the points past the lower limit and k those past the higher one. Zero, one and
    // several have their own sentences, and several splits again by whether k is 0, 1, some or all
    // of c. Only the "some" form takes both numbers. A count of -1 fits none of the earlier cases
    // and ends in the same sentence as 4 of 4. Each leverage sentence lies 11 above its residual
    // twin.
    const struct {
        int c;
        int k;
        int residuals;
        int leverage;
        std::vector<platform::MessageArg> args;
    } cases[] = {
        {0, 0, 7403, 7414, {}},  {1, 0, 7404, 7415, {}},     {1, 1, 7405, 7416, {}},  {4, 0, 7406, 7417, {4}},
        {4, 1, 7407, 7418, {4}}, {4, 2, 7408, 7419, {4, 2}}, {4, 4, 7409, 7420, {4}}, {-1, 0, 7409, 7420, {-1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c * 10 + c.k);
        record.paneResults[layout::kResultResidualsAbove2] = c.c;
        record.paneResults[layout::kResultResidualsAbove3] = c.k;
        // A k other than zero adds a closing sentence; the separator before it stays either way.
        const std::string more = c.k != 0 ? S(7410) : "";
        EXPECT_EQ(item(5), paragraph({S(7401), "/", S(7402, {"dist"}), "/", S(c.residuals, c.args), "/", more}));
        record.paneResults[layout::kResultLeverageAbove3] = c.c;
        record.paneResults[layout::kResultLeverageAbove5] = c.k;
        // Average leverage is coefficients over observations, here 2/50 = 0.04.
        record.paneResultDoubles[layout::kResultAverageLeverage] = 0.04;
        const std::string more5 = c.k != 0 ? S(7421) : "";
        EXPECT_EQ(item(6),
                  paragraph({S(7411), "/", S(7412), "/", S(7413), "0.04.", "/", S(c.leverage, c.args), "/", more5}));
    }
}

TEST_F(SimpleRegressionText, PredictionsPlotsAndItemsWithoutAParagraph)
{
    EXPECT_EQ(item(3), paragraph({S(7381, {"dist"}), "/", S(7382), "\r\n   (1) 95.0", S(7383), "\r\n   (2) 95.0",
                                  S(7384), "\r\n", S(7385)}));
    const std::string head = "   " + S(7422, {S(7336), "dist", "speed"}) + "  " + S(7424) + kBreak +
                             "   dist = -17.5791 + 3.93241*speed" + kBreak;
    // With both limits on, the confidence level is written twice, once for each kind. With one on,
    // 7429 opens the sentence and its ending tells which kind it is. With none, only the closing
    // break follows the equation.
    const struct {
        int mean;
        int prediction;
        std::string bounds;
    } cases[] = {
        {1, 1, S(7425) + "95.0" + S(7426, {"dist", "speed"}) + "  " + S(7427) + "95.0" + S(7428) + "  "},
        {1, 0, S(7429) + "95.0" + S(7430, {"dist", "speed"}) + "  "},
        {0, 1, S(7429) + "95.0" + S(7431, {"dist", "speed"}) + "  "},
        {0, 0, ""},
    };
    for (const auto& c : cases) {
        record.paneResults[layout::kResultPlotConfidenceLimits] = c.mean;
        record.paneResults[layout::kResultPlotPredictionLimits] = c.prediction;
        EXPECT_EQ(item(8), head + c.bounds + kBreak) << c.mean << c.prediction;
    }
    EXPECT_EQ(item(10), paragraph({S(7435, {"speed"}), "/", S(7437), "/", S(7438)}));
    // Clearing the word changes the first sentence and also drops 7438.
    record.optionBlock1[layout::kWordStudentizedVsX] = 0;
    EXPECT_EQ(item(10), paragraph({S(7436, {"speed"}), "/", S(7437), "/"}));
    EXPECT_EQ(item(12), paragraph({S(7444), "/", S(7445)}));
    for (int none : {0, 7, 13})
        EXPECT_EQ(item(none), "") << none;
}

} // namespace
} // namespace commentary_test
