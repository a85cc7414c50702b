// Paired-Sample Comparison: the differences of two columns built row by row and handed to
// One-Variable Analysis. The printed statistics are checked against reference values computed
// in R (t.test(paired = TRUE), wilcox.test(paired = TRUE, exact = FALSE, correct = TRUE),
// summary and sd of the differences) to the digits the panes print.

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/framework/program_messages.h"
#include "analysis/paired/paired_sample.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "platform/message_box.h"
#include "tests/analysis/onevariable_window.h"

namespace orvan::test {
namespace {

constexpr double kMissing = records::kMissing;

// The women data set: height (in) and weight (lb) of 15 women.
const std::vector<double> kWomenHeight = {58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72};
const std::vector<double> kWomenWeight = {115, 117, 120, 123, 126, 129, 132, 135, 139, 142, 146, 150, 154, 159, 164};

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// The number after the label on the first line holding it.
std::string numberAfter(const std::string& text, const std::string& label)
{
    for (const std::string& line : linesOf(text))
        if (const std::size_t at = line.find(label); at != std::string::npos) {
            const std::string rest = line.substr(at + label.size());
            const std::size_t start = rest.find_first_not_of(' ');
            return start == std::string::npos ? std::string() : rest.substr(start, rest.find(' ', start) - start);
        }
    return {};
}

// The printed number agrees with the reference to half a unit of its last digit.
void expectPrinted(const std::string& printed, double expected, const std::string& what)
{
    ASSERT_FALSE(printed.empty()) << what;
    std::size_t used = 0;
    const double value = std::stod(printed, &used);
    const std::string number = printed.substr(0, used);
    const std::size_t e = number.find_first_of("Ee");
    const std::string mantissa = number.substr(0, e);
    const std::size_t point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    const int exponent = e == std::string::npos ? 0 : std::stoi(number.substr(e + 1));
    const double allowed = 0.5 * std::pow(10.0, exponent - decimals) * (1 + 1e-9);
    EXPECT_NEAR(value, expected, allowed) << what << ": printed " << printed;
}

class PairedSample : public OneVariableWindow {
protected:
    int openPair(const std::string& first, const std::string& second, const std::string& selection = {})
    {
        beforeBegin = [=](AnalysisRecord& r) { SetPairedSampleInput(r, first, second, selection); };
        return open(kPairedCode, "");
    }
};

TEST_F(PairedSample, StatisticsAndTestsOfTheDifferencesAgreeWithR)
{
    struct Reference {
        const char* first;
        const char* second;
        const char* name;
        int count;
        double mean, sd, minimum, maximum, t, tP, signedRankP;
    };
    // Rows 3 and 5 lose a value in one column, row 7 is left out by the selection and row 9's
    // selection is missing: 11 pairs remain.
    const Reference cases[] = {
        {"height", "weight", "height-weight", 15, -71.7333333333333, 11.0548416456105, -92, -57, -25.1312514710023,
         4.77018283950136e-13, 0.000726513880057952},
        {"LOG(height)", "LOG(weight)", "LOG(height)-LOG(weight)", 15, -0.739911877187403, 0.0442350465303862,
         std::log(72.0 / 164.0), std::log(58.0 / 115.0), -64.782714222746, 9.42114980084923e-19, 0.000726513880057952},
        // A field holding an expression is evaluated as a whole: height - (weight - height).
        {"height", "weight-height", "height-weight-height", 15, -6.73333333333333, 6.64902427499884, -20, 1,
         -3.92209244332588, 0.00153362471480279, 0.00255926993194975},
        {"h2", "w2", "h2-w2", 11, -73.7272727272727, 12.0589461321536, -92, -57, -20.2775348502943,
         1.87547558916692e-09, 0.0},
    };
    addColumn("height", kWomenHeight);
    addColumn("weight", kWomenWeight);
    std::vector<double> h2 = kWomenHeight, w2 = kWomenWeight, keep(kWomenHeight.size(), 1.0);
    h2[2] = kMissing;
    w2[4] = kMissing;
    keep[6] = 0;
    keep[8] = kMissing;
    addColumn("h2", h2);
    addColumn("w2", w2);
    addColumn("keep", keep);
    for (const Reference& c : cases) {
        SCOPED_TRACE(c.name);
        platform::MessageBoxRecorder recorder;
        ASSERT_EQ(openPair(c.first, c.second, c.count == 11 ? "keep" : ""), 1);
        EXPECT_EQ(record().errorMessageId, 0);
        // The expression evaluated keeps each column inside its own parentheses.
        EXPECT_EQ(record().variableTable[0].expression, c.name);
        EXPECT_EQ(record().variableTable[0].count, c.count);

        const std::string summary = text(1);
        EXPECT_NE(summary.find(std::string("Data variable: ") + c.name), std::string::npos);
        EXPECT_NE(summary.find(std::to_string(c.count) + " values ranging from "), std::string::npos);

        const std::string statistics = text(2);
        expectPrinted(numberAfter(statistics, "Average = "), c.mean, "mean");
        expectPrinted(numberAfter(statistics, "Standard deviation = "), c.sd, "sd");
        expectPrinted(numberAfter(statistics, "Minimum = "), c.minimum, "minimum");
        expectPrinted(numberAfter(statistics, "Maximum = "), c.maximum, "maximum");

        const std::string tests = text(7);
        expectPrinted(numberAfter(tests, "Computed t statistic = "), c.t, "t");
        expectPrinted(numberAfter(tests, "P-value = "), c.tP, "t P-value");
        if (c.signedRankP > 0) {
            const std::size_t ranks = tests.find("Signed rank test");
            ASSERT_NE(ranks, std::string::npos);
            expectPrinted(numberAfter(tests.substr(ranks), "P-value = "), c.signedRankP, "signed rank P-value");
        }
        EXPECT_TRUE(recorder.shown().empty());
        closeAnalysisRecord(0);
    }
}

TEST_F(PairedSample, PairsThatCannotBeComparedGiveTheMessage)
{
    addColumn("a", {1, 2, 3, kMissing});
    addColumn("b", {1, kMissing, kMissing, 4});
    addColumn("c", {3, 4, 5, 6});
    struct Case {
        const char* first;
        const char* second;
        int message;
    };
    const Case cases[] = {
        {"a", "a", 1042}, // identical columns: every difference 0
        {"a", "b", 1007}, // one usable pair
        {"c", "a", 1042}, // the differences are all 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "-" + c.second);
        ASSERT_EQ(openPair(c.first, c.second), 1);
        EXPECT_EQ(record().errorMessageId, c.message);
        EXPECT_EQ(text(1), LoadResString(c.message));
        EXPECT_EQ(text(7), LoadResString(1101));
        closeAnalysisRecord(0);
    }

    // A column that is gone is reported on the recomputation.
    ASSERT_EQ(openPair("c", "b"), 1);
    ASSERT_EQ(gridell::DeleteColumn(2), 1); // b
    EXPECT_EQ(builtInEntries(kPairedCode)->beginAgain(0), 0);
    EXPECT_EQ(record().errorMessageId, 1025);
}

} // namespace
} // namespace orvan::test
