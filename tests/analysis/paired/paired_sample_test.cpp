// Paired-Sample Comparison: the differences of two columns built row by row and handed to
// One-Variable Analysis. The printed statistics are checked against reference values computed
// in R (t.test(paired = TRUE), wilcox.test(paired = TRUE, exact = FALSE, correct = TRUE),
// summary and sd of the differences) to the digits the panes print.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_messages.h"
#include "analysis/paired/paired_sample.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "kit/analysis_input.h"
#include "kit/sample_statistics.h"
#include "platform/message_box.h"
#include "records/one_variable_layout.h"
#include "tests/analysis/onevariable_window.h"
#include "tests/support/csv_table.h"
#include "tests/support/test_support.h"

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

// The two columns of a file of pairs in tests/data/paired, an empty cell missing.
std::pair<std::vector<double>, std::vector<double>> readPairs(const std::string& name)
{
    std::pair<std::vector<double>, std::vector<double>> columns;
    std::ifstream in(testDataDir() / "paired" / name);
    std::string line;
    std::getline(in, line);
    const auto value = [](const std::string& cell) { return cell.empty() ? kMissing : std::stod(cell); };
    while (std::getline(in, line)) {
        const std::size_t comma = line.find(',');
        columns.first.push_back(value(line.substr(0, comma)));
        columns.second.push_back(value(line.substr(comma + 1)));
    }
    return columns;
}

class PairedSample : public OneVariableWindow {
protected:
    int openPair(const std::string& first, const std::string& second, const std::string& selection = {})
    {
        beforeBegin = [=](AnalysisRecord& r) {
            NewAnalysisInput(r, pairedSampleAnalysis(), std::vector<std::string>{first, second, selection});
        };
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

// The differences of decimal data as the decimals they are: 10.9 - 11.2 and 9.5 - 9.8 tie, and
// 18.7 - 18.5 equals a null value of 0.2 rather than lying below it. R on the differences in
// tenths (round(10 * (A - B))): wilcox.test(exact = FALSE, correct = TRUE) and the sign test's
// normal approximation by its formula.
TEST_F(PairedSample, SignAndSignedRankTestsCompareTheDecimalDifferences)
{
    struct Case {
        const char* first;
        const char* second;
        double nullValue;
        int below, above;
        double signZ, signP, rankZ, rankP;
    };
    const Case cases[] = {
        // MASS shoes: material A against B on ten boys.
        {"A", "B", 0.0, 8, 2, 1.5811388300841895, 0.11384629800665808, 2.4542879643115856, 0.014116388749862397},
        // MASS survey: writing against other hand span; 7 of the 236 differences are 0.2.
        {"WrHnd", "NWHnd", 0.2, 144, 85, 3.8327478826395205, 1.2671980576864478e-04, 3.7000428416984383,
         2.1556307322281949e-04},
    };
    addColumn("A", {13.2, 8.2, 10.9, 14.3, 10.7, 6.6, 9.5, 10.8, 8.8, 13.3});
    addColumn("B", {14, 8.8, 11.2, 14.2, 11.8, 6.4, 9.8, 11.3, 9.3, 13.6});
    const auto [written, other] = readPairs("survey_hands.csv");
    ASSERT_EQ(written.size(), 237u);
    addColumn("WrHnd", written);
    addColumn("NWHnd", other);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        ASSERT_EQ(openPair(c.first, c.second), 1);
        record().setOptionValue(records::onevariable::kValueNullValue, c.nullValue);
        const std::string tests = text(7);
        const std::size_t sign = tests.find("Sign test");
        const std::size_t ranks = tests.find("Signed rank test");
        ASSERT_NE(sign, std::string::npos);
        ASSERT_NE(ranks, std::string::npos);
        const std::string signPart = tests.substr(sign, ranks - sign);
        EXPECT_EQ(numberAfter(signPart, "Values below the median:"), std::to_string(c.below));
        EXPECT_EQ(numberAfter(signPart, "Values above the median:"), std::to_string(c.above));
        expectPrinted(numberAfter(signPart, "Large sample test statistic = "), c.signZ, "sign z");
        expectPrinted(numberAfter(signPart, "P-value = "), c.signP, "sign P");
        expectPrinted(numberAfter(tests.substr(ranks), "Large sample test statistic = "), c.rankZ, "signed rank z");
        expectPrinted(numberAfter(tests.substr(ranks), "P-value = "), c.rankP, "signed rank P");
        closeAnalysisRecord(0);
    }
}

// The mode ties the differences as the rank tests do: the four -0.3 are four different doubles
// (10.9 - 11.2, 9.5 - 9.8, 3.2 - 3.5, 2.4 - 2.7) and outnumber the two -0.5 (R: the mode of the
// decimal differences, and wilcox.test's P-value with the four tied).
TEST_F(PairedSample, TheModeTiesTheDecimalDifferencesAsTheRankTestsDo)
{
    const auto [first, second] = readPairs("decimal_ties.csv");
    ASSERT_EQ(first.size(), 9u);
    const auto r = readReferenceValues(testDataDir() / "paired" / "decimal_ties_ref.txt");
    addColumn("first", first);
    addColumn("second", second);
    ASSERT_EQ(openPair("first", "second"), 1);
    record().optionBlock1[static_cast<std::size_t>(records::onevariable::kWordFirstStatistic) + kStatMode - 1] = 1;
    EXPECT_EQ(numberAfter(text(2), "Mode = "), "-0.3");
    const std::string tests = text(7);
    const std::size_t ranks = tests.find("Signed rank test");
    ASSERT_NE(ranks, std::string::npos);
    expectPrinted(numberAfter(tests.substr(ranks), "P-value = "), r.at("rankp")[0], "signed rank P-value");
    ASSERT_EQ(r.at("mode")[0], -0.3);
}

// Each difference ties within its own row's last digit, not the largest column value's: beside a
// pair near 1.2e13 the differences 0.01, 0.02 twice and 0.03 three times keep their mode 0.03,
// and against a null value of 0.025 three lie below and four above (R: typed_ties.R on the
// decimal differences).
TEST_F(PairedSample, DifferencesTieByTheirOwnRowsBesideAFarLargerPair)
{
    const std::vector<std::vector<std::string>> rows =
        csvRows(readFile(testDataDir() / "onevariable" / "typed_ties.csv"));
    ASSERT_EQ(rows.size(), 8u);
    std::vector<double> first, second;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        first.push_back(std::stod(rows[r][1]));
        second.push_back(std::stod(rows[r][2]));
    }
    const auto reference = readReferenceValues(testDataDir() / "onevariable" / "typed_ties_ref.txt");
    addColumn("first", first);
    addColumn("second", second);
    ASSERT_EQ(openPair("first", "second"), 1);
    record().optionBlock1[static_cast<std::size_t>(records::onevariable::kWordFirstStatistic) + kStatMode - 1] = 1;
    ASSERT_EQ(reference.at("paired_mode")[0], 0.03);
    EXPECT_EQ(numberAfter(text(2), "Mode = "), "0.03");
    record().setOptionValue(records::onevariable::kValueNullValue, 0.025);
    const std::string tests = text(7);
    const std::vector<double>& sign = reference.at("paired_sign");
    EXPECT_EQ(numberAfter(tests, "Values below the median:"), std::to_string(static_cast<int>(sign[0])));
    EXPECT_EQ(numberAfter(tests, "Values above the median:"), std::to_string(static_cast<int>(sign[1])));
    const std::size_t ranks = tests.find("Signed rank test");
    ASSERT_NE(ranks, std::string::npos);
    expectPrinted(numberAfter(tests.substr(ranks), "P-value = "), reference.at("paired_rankp")[0],
                  "signed rank P-value");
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

// A new input chooses the number of classes anew unless the user held the class settings.
TEST_F(PairedSample, ANewInputChoosesTheClassesAnewUnlessTheyAreHeld)
{
    addColumn("a", {1, 2, 3, 5});
    addColumn("b", {2, 2, 4, 4});
    namespace layout = records::onevariable;
    for (const int hold : {0, 1}) {
        SCOPED_TRACE(hold ? "held" : "not held");
        ASSERT_EQ(openPair("a", "b"), 1);
        record().optionBlock1[layout::kWordClassCount] = 12;
        record().optionBlock1[layout::kWordHoldClasses] = hold;
        ChangeAnalysisInput(record(), pairedSampleAnalysis(), std::vector<std::string>{"b", "a", ""});
        EXPECT_EQ(record().variableTable[1].expression, "b");
        EXPECT_EQ(record().optionBlock1[layout::kWordClassCount], hold ? 12 : 0);
        closeAnalysisRecord(0);
    }
}

} // namespace
} // namespace orvan::test
