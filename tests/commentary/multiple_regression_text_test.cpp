// The paragraphs of Multiple Regression, fed with what the fit and its panes leave in the
// record.

#include <gtest/gtest.h>

#include <string>

#include "commentary/multiple_regression_text.h"
#include "records/missing_value.h"
#include "records/multiple_regression_layout.h"
#include "tests/commentary/commentary_fixture.h"

namespace commentary_test {
namespace {

namespace layout = records::multipleregression;
using records::kMissing;

// Tests call fit() to put a small regression into the record, change single results or options,
// and then read a pane's paragraph through text(). The order matters: fit() also resets the
// Durbin-Watson statistic, the residual degrees of freedom, the largest P-value and the confidence
// level, so anything a test wants different has to be written after it.
class MultipleRegressionText : public CommentaryTest {
protected:
    // Y on X1 and X2: coefficients (constant first when there is one) and in-model flags.
    void fit(bool constant, std::initializer_list<double> coefficients, std::initializer_list<int> inModel)
    {
        record.optionBlock1[layout::kWordConstant] = constant ? 1 : 0;
        record.optionBlock1[layout::kWordColumnCount] = static_cast<int>(inModel.size());
        record.columnCount = static_cast<int>(inModel.size());
        layout::Results& results = record.results<layout::Results>();
        std::size_t j = 0;
        // Coefficients are stored without gaps from index 0. With a constant the first variable's
        // coefficient is therefore at index 1, without one at index 0. Entries beyond the list
        // keep their old values.
        for (double b : coefficients)
            results.coefficients[j++] = b;
        j = 0;
        for (int flag : inModel) {
            record.columnTable[j].expression = "X" + std::to_string(j + 1);
            // The index moves on here, after the line above has used it for the name, so that name
            // and flag belong to the same column.
            record.paneResults[layout::kResultFirstInModel + j++] = flag;
        }
        results.durbinWatson = 2.0;
        results.residualDf = 10;
        results.residualSumOfSquares = 4.0;
        record.paneResultDoubles[layout::kTestModelP] = 0.003;
        // A missing value stands for "no variable has a P-value"; a test that wants advice on a
        // term sets its own.
        record.paneResultDoubles[layout::kTestLargestP] = kMissing;
        record.setOptionValue(layout::kValueConfidence, 95.0);
    }
    std::string text(int item) { return notarin::BuildMultipleRegressionText(record, item); }

    TestRecord record{1728, "Y"};
};

TEST_F(MultipleRegressionText, SummaryWritesTheEquationAndJudgesFitAndTerms)
{
    struct Case {
        bool constant;
        std::vector<double> coefficients;
        std::vector<int> inModel;
        const char* equation;
        double durbinWatson;
        int dwSentence;
        double largestP;
        int advice;
    };
    // The rows cover a leading negative coefficient (-2.0*X1, no space), a later one written as a
    // subtraction (- 2.0*X2 would follow the same form), and a variable out of the model, which
    // drops out of the equation. A Durbin-Watson value of 1.39 gets the warning, while 1.4, 2.5
    // and a missing value do not. The four P-values each lead to different advice.
    const Case cases[] = {
        {true, {1.5, -2, 3}, {1, 1}, "Y = 1.5 - 2.0*X1 + 3.0*X2\r\n", 1.39, 7465, 0.1234, 7470},
        {false, {-2, 3}, {1, 1}, "Y = -2.0*X1 + 3.0*X2\r\n", 1.4, 7467, 0.07, 7472},
        {true, {1.5, 0, 3}, {0, 1}, "Y = 1.5 + 3.0*X2\r\n", 2.5, 7467, 0.02, 7474},
        {false, {0, 3}, {0, 1}, "Y = 3.0*X2\r\n", kMissing, 7467, 0.001, 7476},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equation);
        // The list has a fixed length, so rows without a constant are padded with 0.0, which also
        // overwrites the third coefficient left by the row before.
        fit(c.constant, {c.coefficients[0], c.coefficients[1], c.coefficients.size() > 2 ? c.coefficients[2] : 0.0},
            {c.inModel[0], c.inModel[1]});
        record.results<layout::Results>().durbinWatson = c.durbinWatson;
        record.paneResultDoubles[layout::kTestLargestP] = c.largestP;
        record.paneResults[layout::kResultLargestPColumn] = 1;
        const std::string paragraph = text(1);
        // Searching backwards from position 3 and expecting 3 checks that the sentence starts
        // right after the three-blank indent. The 2 counts the columns given, even in the rows
        // where X1 is out of the model.
        EXPECT_EQ(paragraph.rfind(S(7451, {"Y", 2}), 3), 3u);
        // The equation already ends its own line, so the extra line break leaves a blank line
        // before 7456.
        EXPECT_NE(paragraph.find("\r\n\r\n" + std::string(c.equation) + "\r\n" + S(7456)), std::string::npos);
        EXPECT_EQ(paragraph.find(S(861)) != std::string::npos, !c.constant);
        EXPECT_NE(paragraph.find(S(c.dwSentence)), std::string::npos);
        EXPECT_EQ(paragraph.find(S(7466)) != std::string::npos, c.dwSentence == 7465);
        char p[16];
        std::snprintf(p, sizeof p, "%.4f", c.largestP);
        // The column index counts from zero, so the 1 stored above names X2.
        EXPECT_NE(paragraph.find(S(7468) + p + S(7469, {"X2"}) + "  " + S(c.advice)), std::string::npos);
        if (c.advice == 7470) {
            EXPECT_NE(paragraph.find(S(7471, {"X2"})), std::string::npos);
        }
    }
    // No variable with a P-value: the paragraph ends after the Durbin-Watson sentence.
    record.paneResultDoubles[layout::kTestLargestP] = kMissing;
    // The last eight characters are two blanks and three line breaks of two characters each.
    EXPECT_EQ(text(1).substr(text(1).size() - 8), "  \r\n\r\n\r\n");
}

TEST_F(MultipleRegressionText, OtherPanesFollowTheirOptionsAndCounts)
{
    fit(true, {1.0, 2.0, 3.0}, {1, 1});
    EXPECT_EQ(text(3), "   " + S(7484) + "95.0" + S(7485) + "  " + S(7486) + "\r\n\r\n");
    // Without residual degrees of freedom the pane has a single sentence and no level. The value
    // stays 0 for the rest of the test.
    record.results<layout::Results>().residualDf = 0;
    EXPECT_EQ(text(3), "   " + S(7483) + "\r\n\r\n");

    record.paneResults[layout::kResultCorrelatedPairs] = 3;
    EXPECT_NE(text(4).find(S(7491, {3}) + S(7492) + "."), std::string::npos);

    // Columns 0, 2 and 5 are switched on. They are numbered 1 to 3 without gaps, while the
    // sentence is 7503 plus the column's own index: 7503, 7505 and 7508.
    const int reportColumns[] = {1, 0, 1, 0, 0, 1, 0};
    for (int k = 0; k < 7; ++k)
        record.optionBlock1[static_cast<std::size_t>(layout::kWordFirstReportColumn + k)] = reportColumns[k];
    EXPECT_NE(text(5).find("   (1) " + S(7503, {"Y"}) + "\r\n   (2) " + S(7505) + "\r\n   (3) 95.0" + S(7508) + "\r\n" +
                           S(7510)),
              std::string::npos);

    record.paneResults[layout::kResultStudentized2] = 4;
    record.paneResults[layout::kResultStudentized3] = 2;
    EXPECT_NE(text(6).find(S(7408, {4, 2}) + "  " + S(7410)), std::string::npos);

    record.optionBlock1[layout::kWordComponentColumn] = 1;
    // The centre is subtracted, so -4.2 has to appear as +4.2. Column 1 is X2, whose coefficient
    // is the third one, 3.0, because the constant comes first.
    record.paneResultDoubles[layout::kTestCentring] = -4.2;
    EXPECT_NE(text(8).find("   Y = 3.0*(X2+4.2)\r\n"), std::string::npos);

    record.optionBlock1[layout::kWordFittedPlotAxis] = 2;
    record.optionBlock1[layout::kWordFittedPlotLimits] = 3;
    EXPECT_EQ(text(13),
              "   " + S(7521, {"Y"}) + "  " + S(7522) + "95.0" + S(7523) + "  " + S(7525, {"Y"}) + "\r\n\r\n");
    // Without limits, one sentence, 7526, replaces the level and everything after it.
    record.optionBlock1[layout::kWordFittedPlotLimits] = 0;
    EXPECT_EQ(text(13), "   " + S(7521, {"Y"}) + "  " + S(7526) + "\r\n\r\n");
    EXPECT_EQ(text(14), "");
}

} // namespace
} // namespace commentary_test
