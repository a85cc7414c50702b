// The general linear models fit against reference values computed with sum-to-zero contrasts
// (coefficients, variance factors, sequential and partial sums of squares, fitted values, leverages).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "modules/regression/glm_fit.h"
#include "tests/support/test_support.h"

namespace {

using briskel::GlmInput;
using briskel::kGlmMissing;

// Columns of a small quoted CSV file, as text.
std::map<std::string, std::vector<std::string>> readCsv(const std::string& name)
{
    std::ifstream in(orvan::test::testDataDir() / "glm" / name);
    EXPECT_TRUE(in) << name;
    std::string line;
    std::getline(in, line);
    const auto split = [](const std::string& text) {
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream stream(text);
        while (std::getline(stream, cell, ',')) {
            if (cell.size() >= 2 && cell.front() == '"')
                cell = cell.substr(1, cell.size() - 2);
            cells.push_back(cell);
        }
        return cells;
    };
    const std::vector<std::string> names = split(line);
    std::map<std::string, std::vector<std::string>> columns;
    while (std::getline(in, line)) {
        const auto cells = split(line);
        for (std::size_t k = 0; k < names.size() && k < cells.size(); ++k)
            columns[names[k]].push_back(cells[k]);
    }
    return columns;
}

std::vector<double> numbers(const std::vector<std::string>& texts)
{
    std::vector<double> values;
    for (const std::string& text : texts)
        values.push_back(std::stod(text));
    return values;
}

std::map<std::string, std::vector<double>> readReference(const std::string& name)
{
    std::ifstream in(orvan::test::testDataDir() / "glm" / name);
    EXPECT_TRUE(in) << name;
    std::map<std::string, std::vector<double>> reference;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream stream(line);
        std::string key;
        stream >> key;
        double value = 0;
        while (stream >> value)
            reference[key].push_back(value);
    }
    return reference;
}

struct Case {
    const char* data;
    const char* reference;
    std::vector<const char*> categorical; // text columns
    std::vector<const char*> numericCategorical;
    std::vector<const char*> quantitative;
    const char* response;
    std::vector<std::string> model;
};

GlmInput inputOf(const Case& test)
{
    const auto columns = readCsv(test.data);
    GlmInput input;
    input.response = numbers(columns.at(test.response));
    for (const char* name : test.categorical) {
        auto coding = briskel::CodeTextLevels(columns.at(name));
        input.factors.push_back(coding.level);
        input.levelCounts.push_back(static_cast<int>(coding.labels.size()));
    }
    for (const char* name : test.numericCategorical) {
        auto coding = briskel::CodeNumericLevels(numbers(columns.at(name)));
        input.factors.push_back(coding.level);
        input.levelCounts.push_back(static_cast<int>(coding.labels.size()));
    }
    for (const char* name : test.quantitative)
        input.factors.push_back(numbers(columns.at(name)));
    input.modelLines = test.model;
    return input;
}

void expectClose(const std::vector<double>& actual, const std::vector<double>& expected, double relative,
                 const std::string& what)
{
    ASSERT_GE(actual.size(), expected.size()) << what;
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(actual[k], expected[k], relative * std::max(1.0, std::fabs(expected[k]))) << what << " " << k;
}

TEST(GlmFit, MatchesReferenceFits)
{
    const std::vector<Case> cases = {
        {"ToothGrowth.csv", "tooth_ref.txt", {"supp"}, {"dose"}, {}, "len", {"A", "B", "A*B"}},
        {"CO2.csv", "co2_ref.txt", {"Type", "Treatment"}, {}, {"conc"}, "uptake", {"A", "B", "C", "A*C"}},
        {"warpbreaks.csv", "warp_ref.txt", {"wool", "tension"}, {}, {}, "breaks", {"A", "B(A)"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.data);
        const GlmInput input = inputOf(test);
        const briskel::GlmFit fit = briskel::FitGlm(input);
        ASSERT_EQ(fit.error, 0) << fit.dependenceText;
        auto reference = readReference(test.reference);
        expectClose(fit.coefficients, reference["coef"], 1e-11, "coefficient");
        expectClose(fit.varianceFactors, reference["varfactor"], 1e-11, "variance factor");
        auto typeI = reference["typeI"];
        typeI.pop_back(); // the residual line of the table
        expectClose(fit.typeI, typeI, 1e-11, "type I");
        expectClose(fit.typeIII, reference["typeIII"], 1e-11, "type III");
        EXPECT_NEAR(fit.residualSS, reference["rss"][0], 1e-11 * reference["rss"][0]);
        EXPECT_EQ(fit.residualDf, reference["dfres"][0]);
        expectClose(fit.fitted, reference["fitted"], 1e-11, "fitted");
        expectClose(fit.leverage, reference["hat"], 1e-11, "leverage");
        EXPECT_EQ(fit.typeI.size(), typeI.size());
    }
}

} // namespace
