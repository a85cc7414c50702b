// The Analysis Summary and Model Coefficients of General Linear Models on a record computed in
// place, every printed number checked against reference values of an independent fit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "modules/framework/distributions.h"
#include "modules/framework/module_state.h"
#include "modules/framework/number_format.h"
#include "modules/regression/glm_comparisons.h"
#include "modules/regression/glm_means.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/glm_summary_panes.h"
#include "records/analysis_record.h"
#include "tests/support/test_support.h"

namespace briskel {
namespace {

namespace mf = modframework;

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

std::vector<std::vector<std::string>> readCsv(const std::string& name)
{
    std::ifstream in(orvan::test::testDataDir() / "glm" / name);
    EXPECT_TRUE(in) << name;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream stream(line);
        while (std::getline(stream, cell, ',')) {
            if (cell.size() >= 2 && cell.front() == '"')
                cell = cell.substr(1, cell.size() - 2);
            cells.push_back(cell);
        }
        rows.push_back(cells);
    }
    return rows;
}

std::map<std::string, std::vector<double>> reference()
{
    std::ifstream in(orvan::test::testDataDir() / "glm" / "summary_ref.txt");
    EXPECT_TRUE(in);
    std::map<std::string, std::vector<double>> values;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream stream(line);
        std::string key;
        stream >> key;
        double value = 0;
        while (stream >> value)
            values[key].push_back(value);
    }
    return values;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
        lines.push_back(text.substr(from, at - from));
        from = at + 2;
    }
    EXPECT_EQ(from, text.size()) << "every line ends in CR LF";
    return lines;
}

bool hasLine(const std::vector<std::string>& lines, const std::string& wanted)
{
    for (const std::string& line : lines)
        if (line == wanted)
            return true;
    return false;
}

std::string d7(int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%7d", value);
    return buffer;
}

class GlmSummaryPanes : public ::testing::Test {
protected:
    void SetUp() override
    {
        mf::moduleState().resourceModuleName = "PELNOR";
        mf::fileRecord(0, &record, nullptr);
        record.optionBlock1[kOptConstant] = 1;
        record.optionBlock1[kOptTypeIII] = 1;
        record.setOptionValue(kValueCoefficientLevel, 95.0);
    }
    void TearDown() override
    {
        mf::fileRecord(0, nullptr, nullptr);
        mf::moduleState().resourceModuleName.clear();
    }

    // len on supp (text) and dose (numbers), both categorical, with their interaction.
    void fillToothGrowth()
    {
        const auto rows = readCsv("ToothGrowth.csv");
        std::vector<double> len, dose;
        std::string supp;
        for (const auto& row : rows) {
            len.push_back(std::stod(row[0]));
            supp += row[1];
            dose.push_back(std::stod(row[2]));
        }
        record.rowsAtSetup = static_cast<std::int32_t>(rows.size());
        record.optionBlock1[kOptDependentCount] = 1;
        record.optionBlock1[kOptCategoricalCount] = 2;
        record.variableTable[0].expression = "len";
        record.variableTable[0].data = len;
        record.columnTable[0].expression = "supp";
        record.columnTable[0].data = supp;
        record.columnTable[0].width = 2;
        record.columnTable[1].expression = "dose";
        record.columnTable[1].data = dose;
        record.columnTable[kBModelText].expression = "A\r\nB\r\nA*B";
    }

    Record record;
};

TEST_F(GlmSummaryPanes, AnalysisSummaryOfAFactorialModelAgreesWithTheReferenceFit)
{
    fillToothGrowth();
    ASSERT_EQ(GLMCompute(0, 1), 1);
    ASSERT_EQ(record.errorMessageId, 0);
    auto ref = reference();
    const std::vector<std::string> lines = linesOf(GlmSummaryText(record));
    const auto& a = ref["anova"];
    EXPECT_TRUE(hasLine(lines, "Model            " + mf::FormatNumberRight(a[0], 16) + d7(5) +
                                   mf::FormatNumberRight(a[2], 13) + mf::FormatFixed(a[3], 11, 2) +
                                   mf::FormatFixed(a[4], 13, 4)));
    EXPECT_TRUE(hasLine(lines, "Residual         " + mf::FormatNumberRight(a[5], 16) + d7(54) +
                                   mf::FormatNumberRight(a[7], 13)));
    EXPECT_TRUE(hasLine(lines, "Total (Corr.)    " + mf::FormatNumberRight(a[8], 16) + d7(59)));
    const char* names[] = {"supp", "dose", "supp*dose"};
    for (int e = 0; e < 3; ++e) {
        const auto& t = ref["type3_" + std::to_string(e + 1)];
        std::string name = names[e];
        name.resize(26, ' ');
        EXPECT_TRUE(hasLine(lines, name + " " + mf::FormatNumberRight(t[0], 14) + d7(static_cast<int>(t[1])) +
                                       mf::FormatNumberRight(t[2], 14) + mf::FormatFixed(t[3], 11, 2) + "     " +
                                       mf::FormatFixed(t[4], 6, 4)))
            << names[e];
    }
    EXPECT_TRUE(hasLine(lines, "Total (corrected)          " + mf::FormatNumberRight(a[8], 14) + d7(59)));
    EXPECT_TRUE(hasLine(lines, "All F-ratios are based on the residual mean square error."));
    const auto& f = ref["fit"];
    EXPECT_TRUE(hasLine(lines, "R-Squared = " + mf::FormatNumber(f[0], 16) + " percent"));
    EXPECT_TRUE(hasLine(lines, "R-Squared (adjusted for d.f.) = " + mf::FormatNumber(f[1], 16) + " percent"));
    EXPECT_TRUE(hasLine(lines, "Standard Error of Est. = " + mf::FormatNumber(f[2], 16)));
    EXPECT_TRUE(hasLine(lines, "Mean absolute error = " + mf::FormatNumber(f[3], 16)));
    EXPECT_TRUE(hasLine(lines, "Durbin-Watson statistic = " + mf::FormatNumber(f[4], 16)));
    const auto& r = ref["residuals"];
    EXPECT_TRUE(hasLine(lines, "MSE   " + mf::FormatNumberLeft(r[1], 16) + " " + std::string(16, ' ')));
    EXPECT_TRUE(hasLine(lines, "MAPE  " + mf::FormatNumberLeft(r[3], 16) + " " + std::string(16, ' ')));
    EXPECT_NEAR(record.paneResultDoubles[2], f[0], 1e-9);
}

TEST_F(GlmSummaryPanes, CoefficientsWithIntervalsAndBoundsAgreeWithTheReferenceFit)
{
    fillToothGrowth();
    ASSERT_EQ(GLMCompute(0, 1), 1);
    auto ref = reference();
    const char* names[] = {"CONSTANT", "supp", "dose", "dose", "supp*dose", "supp*dose"};
    std::vector<std::string> lines = linesOf(GlmCoefficientsText(record));
    EXPECT_EQ(lines[0], "95.0% confidence intervals for coefficient estimates (len)");
    for (int k = 0; k < 6; ++k) {
        const auto& c = ref["coef_" + std::to_string(k)];
        std::string name = names[k];
        name.resize(20, ' ');
        const std::string vif = k == 0 ? std::string(12, ' ') : mf::FormatNumberRight(c[4], 12);
        EXPECT_EQ(lines[static_cast<std::size_t>(5 + k)],
                  name + mf::FormatNumberRight(c[0], 15) + mf::FormatNumberRight(c[1], 15) +
                      mf::FormatNumberRight(c[2], 15) + mf::FormatNumberRight(c[3], 15) + vif)
            << k;
    }
    // One-sided lower bounds use t at the confidence level itself and leave the upper blank.
    record.optionBlock1[kOptIntervalType] = 1;
    lines = linesOf(GlmCoefficientsText(record));
    EXPECT_EQ(lines[0], "95.0% confidence bounds for coefficient estimates (len)");
    const auto& c = ref["coef_1"];
    const double lower = c[0] - mf::TQuantile(0.95, 54) * c[1];
    EXPECT_EQ(lines[6].substr(20 + 30, 30), mf::FormatNumberRight(lower, 15) + std::string(15, ' '));
}

TEST_F(GlmSummaryPanes, MultivariateTestsAgreeWithTheReferenceFit)
{
    const auto rows = readCsv("infert.csv");
    std::vector<double> age, parity;
    std::string education;
    for (const auto& row : rows) {
        std::string level = row[0];
        level.resize(7, ' ');
        education += level;
        age.push_back(std::stod(row[1]));
        parity.push_back(std::stod(row[2]));
    }
    record.rowsAtSetup = static_cast<std::int32_t>(rows.size());
    record.optionBlock1[kOptDependentCount] = 2;
    record.optionBlock1[kOptCategoricalCount] = 1;
    record.optionBlock1[kOptMultivariate] = 1;
    record.variableTable[0].expression = "age";
    record.variableTable[0].data = age;
    record.variableTable[1].expression = "parity";
    record.variableTable[1].data = parity;
    record.columnTable[0].expression = "education";
    record.columnTable[0].data = education;
    record.columnTable[0].width = 7;
    record.columnTable[kBModelText].expression = "A";
    ASSERT_EQ(GLMCompute(0, 1), 1);
    ASSERT_EQ(record.errorMessageId, 0);
    auto ref = reference();
    const std::vector<std::string> lines = linesOf(GlmSummaryText(record));
    const auto statistic = [&](const std::string& label, const std::vector<double>& v) {
        return label + mf::FormatNumber(v[0], 16) + "  F = " + mf::FormatNumber(v[1], 16) +
               "  P-value = " + mf::FormatNumber(v[4], 16);
    };
    EXPECT_TRUE(hasLine(lines, statistic("Wilks' lambda = ", ref["manova_Wilks"])));
    EXPECT_TRUE(hasLine(lines, statistic("Pillai trace = ", ref["manova_Pillai"])));
    EXPECT_TRUE(hasLine(lines, statistic("Hotelling-Lawley trace = ", ref["manova_HotellingLawley"])));
    // s = min(2, 2), m = (|2 - 2| - 1) / 2, n = (245 - 2 - 1) / 2.
    EXPECT_TRUE(hasLine(lines, "Roy's greatest root = " + mf::FormatNumber(ref["manova_Roy"][0], 16) +
                                   "  s = 2  m = -0.5  n = 121.0"));
}

TEST_F(GlmSummaryPanes, LeastSquaresMeansOfMainEffectsAndCellsAgreeWithTheReferenceFit)
{
    fillToothGrowth();
    record.setOptionValue(kValueMeansLevel, 95.0);
    ASSERT_EQ(GLMCompute(0, 1), 1);
    auto ref = reference();
    const std::vector<std::string> lines = linesOf(GlmMeansText(record));
    ASSERT_GE(lines.size(), 20u);
    EXPECT_EQ(lines[0], "Table of Least Squares Means for len");
    EXPECT_EQ(lines[1], "with 95.0 Percent Confidence Intervals");
    const auto numbersOf = [](const std::vector<double>& v) {
        std::string text;
        char count[16];
        std::snprintf(count, sizeof count, "%-8d", static_cast<int>(v[0]));
        text = std::string(count) + " ";
        const int widths[] = {13, 12, 12, 12};
        for (int k = 0; k < 4; ++k) {
            std::string number = mf::FormatNumber(v[static_cast<std::size_t>(k + 1)], widths[k]);
            number.resize(static_cast<std::size_t>(widths[k]), ' ');
            text += number;
        }
        return text;
    };
    // Grand mean, supp's two levels, dose's three, the six cells: the level column is 22 wide
    // for a main effect and 21 for a cell.
    EXPECT_EQ(lines[6], "GRAND MEAN            " + numbersOf(ref["lsm_grand"]));
    EXPECT_EQ(lines[7], "supp");
    EXPECT_EQ(lines[8], "OJ                    " + numbersOf(ref["lsm_supp_1"]));
    EXPECT_EQ(lines[9], "VC                    " + numbersOf(ref["lsm_supp_2"]));
    EXPECT_EQ(lines[10], "dose");
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(lines[static_cast<std::size_t>(11 + k)].substr(22),
                  numbersOf(ref["lsm_dose_" + std::to_string(k + 1)]));
    EXPECT_EQ(lines[14], "supp by dose");
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(lines[static_cast<std::size_t>(15 + k)].substr(21),
                  numbersOf(ref["lsm_cell_" + std::to_string(k / 3 + 1) + std::to_string(k % 3 + 1)]));
    EXPECT_EQ(lines[15].substr(0, 11), "OJ         ");
    EXPECT_EQ(FindFactorMainEffect(record, 1), 1);
}

TEST_F(GlmSummaryPanes, PairwiseComparisonsGiveReferenceLimitsAndGroups)
{
    fillToothGrowth();
    record.setOptionValue(kValueComparisonLevel, 95.0);
    record.optionBlock1[kOptComparedFactor] = 1; // dose
    ASSERT_EQ(GLMCompute(0, 1), 1);
    auto ref = reference();
    const auto field = [](double v) {
        std::string text = mf::FormatNumber(v, 16);
        text.resize(18, ' ');
        return text;
    };
    const auto& lsd = ref["lsd_dose"];
    const auto& other = ref["scheffe_bonferroni_dose"];
    struct Case {
        int method;
        const char* name;
        double halfWidth;
    };
    for (const Case& c : {Case{0, "LSD", lsd[3]}, Case{1, "Tukey HSD", ref["tukey_dose"][0]},
                          Case{2, "Scheffe", other[0]}, Case{3, "Bonferroni", other[1]}}) {
        record.optionBlock1[kOptComparisonMethod] = c.method;
        const std::vector<std::string> lines = linesOf(GlmComparisonsText(record));
        EXPECT_EQ(lines[0], "Multiple Comparisons for len by dose");
        EXPECT_EQ(lines[3], std::string("Method: 95.0 percent ") + c.name);
        // Every pair differs: three groups of one level each, smallest mean first.
        EXPECT_EQ(lines[6].substr(0, 25), "0.5            20        ");
        EXPECT_EQ(lines[6].substr(43), "X  ");
        EXPECT_EQ(lines[8].substr(43), "  X");
        EXPECT_EQ(lines[12], std::string("0.5 - 1").append(32, ' ') + " *" + field(lsd[0]) + "   " + field(c.halfWidth))
            << c.name;
        EXPECT_EQ(lines[14].substr(41, 18), field(lsd[2]));
        EXPECT_EQ(record.paneResults[5], 3);
        EXPECT_EQ(record.paneResults[6], 3);
    }
    // Newman-Keuls: adjacent means farther apart than their critical range form no window, so
    // every level stands alone and every pair differs; no limits are printed.
    record.optionBlock1[kOptComparisonMethod] = 5;
    std::vector<std::string> stepwise = linesOf(GlmComparisonsText(record));
    EXPECT_EQ(stepwise[3], "Method: 95.0 percent Newman-Keuls");
    EXPECT_EQ(stepwise[6].substr(43), "X  ");
    EXPECT_EQ(stepwise[12], std::string("0.5 - 1").append(32, ' ') + " *" + field(lsd[0]));
    EXPECT_EQ(record.paneResults[6], 3);

    // Versus the control level 1 (an option beyond the levels takes level 0).
    record.optionBlock1[kOptComparisonType] = 1;
    record.optionBlock1[kOptComparisonMethod] = 0;
    record.optionBlock1[kOptControlLevel] = 1;
    std::vector<std::string> lines = linesOf(GlmComparisonsText(record));
    EXPECT_EQ(lines[12], std::string("0.5 - 1").append(32, ' ') + " *" + field(lsd[0]) + "   " + field(lsd[3]));
    EXPECT_EQ(lines[13].substr(0, 9), "2 - 1    ");
    record.optionBlock1[kOptControlLevel] = 5;
    lines = linesOf(GlmComparisonsText(record));
    EXPECT_EQ(lines[12].substr(0, 9), "1 - 0.5  ");

    // The factor's own main effect is found wherever the model lists it.
    record.columnTable[kBModelText].expression = "B\r\nA*B\r\nA";
    record.optionBlock1[kOptComparisonType] = 0;
    record.optionBlock1[kOptComparedFactor] = 0;
    ASSERT_EQ(GLMCompute(0, 1), 1);
    lines = linesOf(GlmComparisonsText(record));
    EXPECT_EQ(lines[0], "Multiple Comparisons for len by supp");
    EXPECT_EQ(lines[6].substr(0, 25), "VC             30        ");
    EXPECT_EQ(lines[11].substr(0, 7), "OJ - VC");
    record.columnTable[kBModelText].expression = "A\r\nB\r\nA*B";
    ASSERT_EQ(GLMCompute(0, 1), 1);

    // A factor outside the categorical ones, or one the model leaves out.
    record.optionBlock1[kOptComparedFactor] = 2;
    EXPECT_EQ(GlmComparisonsText(record), "Selected factor is not categorical.\r\n");
    record.columnTable[kBModelText].expression = "A";
    record.optionBlock1[kOptComparedFactor] = 1;
    ASSERT_EQ(GLMCompute(0, 1), 1);
    EXPECT_NE(GlmComparisonsText(record).find("Selected factor is not in the model."), std::string::npos);
}

TEST(GlmMultivariateTests, OneResponseReducesToTheUnivariateRatioAndSingularErrorFails)
{
    MultivariateTests tests;
    ASSERT_TRUE(ComputeMultivariateTests({3.0}, {12.0}, 1, tests));
    EXPECT_DOUBLE_EQ(tests.wilks, 12.0 / 15.0);
    EXPECT_DOUBLE_EQ(tests.pillai, 3.0 / 15.0);
    EXPECT_DOUBLE_EQ(tests.hotelling, 0.25);
    EXPECT_DOUBLE_EQ(tests.roy, 0.25);
    EXPECT_FALSE(ComputeMultivariateTests({1, 0, 0, 1}, {1, 2, 2, 4}, 2, tests));
}

} // namespace
} // namespace briskel
