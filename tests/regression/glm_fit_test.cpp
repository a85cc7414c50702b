// The general linear models fit against reference values computed with sum-to-zero contrasts
// (coefficients, variance factors, sequential and partial sums of squares, fitted values, leverages).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "modules/regression/glm_fit.h"
#include "modules/regression/glm_model_text.h"
#include "tests/support/csv_table.h"
#include "tests/support/test_support.h"

namespace {

using briskel::GlmInput;
using briskel::kGlmMissing;

// Columns of a small quoted CSV file, as text.
std::map<std::string, std::vector<std::string>> readCsv(const std::string& name)
{
    return orvan::test::readCsv(orvan::test::dataFile("glm", name)).columns();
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
    return orvan::test::readReferenceValues(orvan::test::dataFile("glm", name));
}

struct Case {
    const char* data;
    const char* reference;
    std::vector<const char*> categorical; // text columns
    std::vector<const char*> numericCategorical;
    std::vector<const char*> quantitative;
    const char* response;
    std::vector<std::string> model;
    const char* weight = nullptr;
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
    if (test.weight)
        input.weight = numbers(columns.at(test.weight));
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
        {"CO2.csv", "co2_weighted_ref.txt", {"Type", "Treatment"}, {}, {}, "uptake", {"A", "B", "A*B"}, "conc"},
        // Nested effects whose cells hold only some of the nested factor's levels: plants with
        // their own codes in each type, and plant numbers repeated across types with the highest
        // missing from one of them.
        {"CO2.csv", "co2_plant_nested_ref.txt", {"Type", "Plant"}, {}, {}, "uptake", {"A", "B(A)"}},
        {"co2_nested.csv", "co2_nested_ref.txt", {"Type", "PlantNo"}, {}, {}, "uptake", {"A", "B(A)"}},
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
        // Effective degrees of freedom of each effect, where the reference gives them.
        const std::vector<double>& df = reference["df"];
        for (std::size_t k = 0; k < fit.effects.size() && k < df.size(); ++k)
            EXPECT_EQ(fit.effects[k].effectiveDf, df[k]) << "df of effect " << k;
    }
}

} // namespace

namespace {

// Six rows: factor A with levels 0, 1, 2 twice, a quantitative C, and y.
briskel::GlmInput smallInput()
{
    briskel::GlmInput input;
    input.response = {1.0, 2.5, 2.0, 4.0, 3.5, 7.0};
    input.factors = {{0, 1, 2, 0, 1, 2}, {1.0, 2.0, 3.0, 5.0, 4.0, 6.0}};
    input.levelCounts = {3};
    input.modelLines = {"A", "B"};
    return input;
}

TEST(GlmFit, RefusesWhatCannotBeFitted)
{
    struct Refusal {
        const char* what;
        void (*change)(briskel::GlmInput&);
        int error;
    };
    const Refusal refusals[] = {
        {"no data", [](briskel::GlmInput& in) { in.response.assign(6, kGlmMissing); }, 3},
        {"constant response", [](briskel::GlmInput& in) { in.response.assign(6, 2.0); }, 1042},
        {"constant quantitative factor", [](briskel::GlmInput& in) { in.factors[1].assign(6, 2.0); }, 1042},
        {"257 effects", [](briskel::GlmInput& in) { in.modelLines.assign(257, "B"); }, 1134},
        {"one level",
         [](briskel::GlmInput& in) {
             in.factors[0].assign(6, 0.0);
             in.levelCounts = {1};
         },
         1139},
        {"two letters without an operator", [](briskel::GlmInput& in) { in.modelLines = {"A B"}; }, 1139},
        // Each repetition would multiply the design's columns; it is refused before any is made.
        {"a factor nested in itself, deeply",
         [](briskel::GlmInput& in) {
             in.modelLines = {"A", "A(B(A(B(A(B(A(A)))))))"};
         },
         1139},
        {"too few rows", [](briskel::GlmInput& in) { in.excluded = {1, 1, 1, 0, 0, 0}; }, 4},
        {"a dependent effect",
         [](briskel::GlmInput& in) {
             in.modelLines = {"A", "B", "B"};
         },
         1008},
    };
    for (const Refusal& refusal : refusals) {
        briskel::GlmInput input = smallInput();
        refusal.change(input);
        EXPECT_EQ(briskel::FitGlm(input).error, refusal.error) << refusal.what;
    }
}

TEST(GlmFit, ClassifiesEffectsAndCodesLevels)
{
    const std::pair<const char*, int> lines[] = {
        {"C", briskel::kQuantitative},         {"C*D", briskel::kQuantitativeCrossed}, {"A", briskel::kCategorical},
        {"A*B", briskel::kCategoricalCrossed}, {"B(A)", briskel::kCategoricalNested},  {"A*C", briskel::kMixedCrossed},
        {"C(A)", briskel::kMixedNested},       {"C(D)", briskel::kInvalidEffect},      {"AB", briskel::kInvalidEffect},
        {"", briskel::kInvalidEffect},
    };
    for (const auto& [line, kind] : lines)
        EXPECT_EQ(briskel::ClassifyEffect(line, 2), kind) << line;
    const auto text = briskel::CodeTextLevels({"b", "a", " ", "b"});
    EXPECT_EQ(text.level, (std::vector<double>{1, 0, kGlmMissing, 1}));
    EXPECT_EQ(text.labels, (std::vector<std::string>{"a", "b"}));
    const auto numeric = briskel::CodeNumericLevels({2.5, kGlmMissing, -1.0, 2.5, 3e10});
    EXPECT_EQ(numeric.level, (std::vector<double>{1, kGlmMissing, 0, 1, 2}));
    EXPECT_EQ(numeric.labels, (std::vector<std::string>{"-1", "2.5", "30000000000"}));
    // A level that is not a whole number is labelled as the panes write numbers: six significant
    // digits in the decimal character of the "Intl" values.
    orvan::IntlSettings comma;
    comma.decimal = ',';
    const std::vector<double> fractions = {1.0 / 3.0, 0.1 + 0.2, 1234567.5, -0.000012345};
    EXPECT_EQ(briskel::CodeNumericLevels(fractions).labels,
              (std::vector<std::string>{"-0.000012345", "0.3", "0.333333", "1.23457E6"}));
    EXPECT_EQ(briskel::CodeNumericLevels(fractions, orvan::moduleNumericProfile(comma)).labels,
              (std::vector<std::string>{"-0,000012345", "0,3", "0,333333", "1,23457E6"}));
}

TEST(GlmFit, AliasedColumnsValidationRowsAndExclusions)
{
    // B constant over the used rows: aliased, coefficient 0, the model loses its degree of freedom.
    briskel::GlmInput aliased = smallInput();
    aliased.factors[1] = {1.0, 1.0, 1.0, 1.0, 1.0, 9.0};
    aliased.excluded = {0, 0, 0, 0, 0, 1};
    briskel::GlmFit fit = briskel::FitGlm(aliased);
    ASSERT_EQ(fit.error, 0);
    EXPECT_EQ(fit.aliased[3], 1);
    EXPECT_EQ(fit.coefficients[3], 0.0);
    EXPECT_EQ(fit.effects[1].effectiveDf, 0);
    EXPECT_EQ(fit.modelDf, 2);
    EXPECT_EQ(fit.estimable, 3);

    // A validation row is not fitted but gets a fitted value: the fit equals the one without it.
    briskel::GlmInput validation = smallInput();
    validation.rowWeight = {1, 1, 1, 1, 1, 0};
    briskel::GlmInput without = smallInput();
    without.excluded = {0, 0, 0, 0, 0, 1};
    const briskel::GlmFit withValidation = briskel::FitGlm(validation);
    const briskel::GlmFit excluded = briskel::FitGlm(without);
    ASSERT_EQ(withValidation.error, 0);
    EXPECT_EQ(withValidation.rowsUsed, 5);
    expectClose(withValidation.coefficients, excluded.coefficients, 1e-13, "validation");
    EXPECT_NE(withValidation.fitted[5], kGlmMissing);
    EXPECT_NEAR(withValidation.fitted[5], excluded.fitted[5], 1e-12);

    // Excluding a row and taking the exclusion back restores the fit.
    briskel::GlmInput restored = smallInput();
    restored.excluded = {0, 0, 0, 0, 0, 0};
    const briskel::GlmFit original = briskel::FitGlm(smallInput());
    const briskel::GlmFit again = briskel::FitGlm(restored);
    EXPECT_EQ(again.coefficients, original.coefficients);
    EXPECT_EQ(again.typeIII, original.typeIII);
}

// Two categorical factors (3 and 4 levels), two quantitative ones, their interaction, a weight,
// a row without a factor value, an excluded row and a validation row: rows keep one of several
// sets of nonzero design columns. Or eight quantitative factors, each zero on about half the
// rows: up to 256 sets of columns, more than the fit lays out side by side.
// The categorical model on `rows` rows (150 unless given), or 400 rows of eight quantitative
// factors that are 0 half the time (more sets of nonzero design columns than are kept apart).
briskel::GlmInput mixedInput(bool manyColumnSets, std::size_t fewRows = 150)
{
    briskel::GlmInput input;
    const std::size_t rows = manyColumnSets ? 400 : fewRows;
    unsigned state = 12345;
    const auto next = [&state] {
        state = state * 1103515245U + 12345U;
        return static_cast<double>((state >> 8) % 10000) / 10000.0;
    };
    if (manyColumnSets) {
        input.factors.assign(8, std::vector<double>(rows));
        for (std::size_t row = 0; row < rows; ++row)
            for (std::size_t k = 0; k < 8; ++k)
                input.factors[k][row] = next() < 0.5 ? 0.0 : 1.0 + 3.0 * next();
        input.modelLines = {"A", "B", "C", "D", "E", "F", "G", "H"};
    } else {
        input.factors.assign(4, std::vector<double>(rows));
        for (std::size_t row = 0; row < rows; ++row) {
            input.factors[0][row] = static_cast<double>(row % 3);
            input.factors[1][row] = static_cast<double>(row / 5 % 4);
            input.factors[2][row] = 10.0 * next() - 5.0;
            input.factors[3][row] = 2.0 + next();
        }
        input.factors[1][17] = kGlmMissing;
        // Rows without a design row on both sides of the first block of rows summed together.
        if (rows > 2100) {
            input.factors[0][2047] = kGlmMissing;
            input.factors[1][2048] = kGlmMissing;
        }
        input.levelCounts = {3, 4};
        input.modelLines = {"A", "B", "C", "D", "A*B"};
        input.excluded.assign(rows, 0);
        input.excluded[40] = 1;
        input.rowWeight.assign(rows, 1.0);
        input.rowWeight[41] = 0.0;
    }
    input.weight.resize(rows);
    input.response.resize(rows);
    for (std::size_t row = 0; row < rows; ++row) {
        input.weight[row] = 0.5 + 1.5 * next();
        input.response[row] = input.factors[0][row] - 0.5 * input.factors[2][row] + next();
    }
    return input;
}

TEST(GlmFit, LeveragesAndFittedValuesAreEachRowsPlainSums)
{
    // A row's leverage is the sum over its nonzero design values x_a, x_b (columns in order) of
    // x_a * V_ab * x_b, times its weight; its fitted value the sum of x * b over every column:
    // the same digits however the rows are grouped to compute them (rows in sets of the same
    // nonzero columns, more sets than are kept apart, rows in blocks).
    const std::pair<bool, std::size_t> inputs[] = {{false, 150}, {true, 400}, {false, 4500}};
    for (const auto& [many, rows] : inputs) {
        const briskel::GlmInput input = mixedInput(many, rows);
        const briskel::GlmFit fit = briskel::FitGlm(input);
        ASSERT_EQ(fit.error, 0) << many << " " << rows;
        const auto p = static_cast<std::size_t>(fit.p);
        std::size_t checked = 0;
        for (std::size_t row = 0; row < input.response.size(); ++row) {
            if (fit.status[row] == 2) {
                EXPECT_EQ(fit.leverage[row], kGlmMissing);
                continue;
            }
            std::vector<std::size_t> kept;
            std::vector<double> x(p);
            double fitted = 0.0;
            for (std::size_t column = 0; column < p; ++column) {
                x[column] = briskel::ComputeDesignValue(input, fit.effects, static_cast<int>(row),
                                                        static_cast<int>(column), fit.nestedLevels);
                fitted += x[column] * fit.coefficients[column];
                if (x[column] != 0.0)
                    kept.push_back(column);
            }
            double h = 0.0;
            for (std::size_t a : kept)
                for (std::size_t b : kept)
                    h += x[a] * fit.inverse[a * p + b] * x[b];
            EXPECT_EQ(fit.leverage[row], h * input.weight[row]) << many << " " << rows << " row " << row;
            EXPECT_EQ(fit.fitted[row], fitted) << many << " " << rows << " row " << row;
            ++checked;
        }
        EXPECT_GT(checked, input.response.size() - 4) << many << " " << rows;
    }
}

TEST(GlmFit, NumericLevelsNumberTheDistinctValuesInOrder)
{
    // Few levels, with 0 and -0 one level; and more distinct values than a short list holds.
    const auto few = briskel::CodeNumericLevels({0.0, 7.0, kGlmMissing, -0.0, -3.5, 7.0});
    EXPECT_EQ(few.level, (std::vector<double>{1, 2, kGlmMissing, 1, 0, 2}));
    EXPECT_EQ(few.labels, (std::vector<std::string>{"-3.5", "0", "7"}));

    std::vector<double> values;
    for (int k = 0; k < 500; ++k)
        values.push_back(k % 7 == 0 ? kGlmMissing : ((k * 37) % 101 - 50) * 0.25);
    const auto many = briskel::CodeNumericLevels(values);
    ASSERT_EQ(many.labels.size(), 101U);
    EXPECT_EQ(many.labels.front(), "-12.5");
    EXPECT_EQ(many.labels[50], "0");
    EXPECT_EQ(many.labels.back(), "12.5");
    for (std::size_t a = 0; a < values.size(); ++a) {
        EXPECT_EQ(many.level[a] == kGlmMissing, values[a] == kGlmMissing) << a;
        if (values[a] == kGlmMissing)
            continue;
        EXPECT_EQ(many.level[a], values[a] / 0.25 + 50) << a;
    }
}

TEST(GlmFit, NumericLevelsOfWholeNumbersAreTheirPlacesAmongTheDistinctValues)
{
    // Whole numbers are numbered through a table of their range, other values by their order:
    // either way a row's level is its value's place among the distinct values, ascending. Codes
    // with a missing value and -0, more distinct whole numbers than a short list holds, a range
    // too long for a table, a value that is not whole among whole ones, values past the table's
    // bounds.
    std::vector<double> manyCodes;
    for (int k = 0; k < 300; ++k)
        manyCodes.push_back((k * 37) % 97 - 40);
    const std::vector<std::vector<double>> cases = {
        {3, 1, 2, 2, kGlmMissing, 1, 3, 3},
        {0.0, -2, -0.0, 5, kGlmMissing, -2, 5},
        manyCodes,
        {-100000, 100000, 0, 7, 7},
        {1, 2, 2.5, 1, 3},
        {4e9, 1, -4e9, 1},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const std::vector<double>& values = cases[c];
        std::vector<double> distinct;
        for (const double value : values)
            if (value != kGlmMissing)
                distinct.push_back(value);
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        const briskel::LevelCoding coding = briskel::CodeNumericLevels(values);
        ASSERT_EQ(coding.labels.size(), distinct.size()) << c;
        for (std::size_t k = 0; k < distinct.size(); ++k) {
            char label[32];
            if (distinct[k] == std::floor(distinct[k]))
                std::snprintf(label, sizeof label, "%.0f", distinct[k] + 0.0);
            else
                std::snprintf(label, sizeof label, "%g", distinct[k]);
            EXPECT_EQ(coding.labels[k], label) << c << " " << k;
        }
        ASSERT_EQ(coding.level.size(), values.size()) << c;
        for (std::size_t row = 0; row < values.size(); ++row) {
            const double expected =
                values[row] == kGlmMissing
                    ? kGlmMissing
                    : static_cast<double>(std::lower_bound(distinct.begin(), distinct.end(), values[row]) -
                                          distinct.begin());
            EXPECT_EQ(coding.level[row], expected) << c << " row " << row;
        }
    }
}

} // namespace

namespace {

TEST(GlmModelText, CodesLinesAndRefusesWhatNamesNoFactor)
{
    // A and B categorical, C and D quantitative.
    const briskel::ModelTextCheck check = briskel::CheckModelText("A*B\r\nb(a)\r\n\r\nC*D\r\nA*C\r\nC(A)\r\nA B", 4, 2);
    EXPECT_EQ(check.badToken, "");
    EXPECT_EQ(check.codes, (std::vector<int>{4, 5, 0, 2, 6, 7, 0}));
    EXPECT_EQ(check.unrecognized, (std::vector<std::string>{"A B"}));

    const std::pair<const char*, const char*> refused[] = {{"A\r\nAB", "AB"}, {"A*E", "E"}, {"A+B", "A+B"}};
    for (const auto& [text, token] : refused)
        EXPECT_EQ(briskel::CheckModelText(text, 4, 2).badToken, token) << text;
    EXPECT_EQ(briskel::ProposedModel(3), "A\r\nB\r\nC");

    // Lines that are no effect at all stop at the first of them: an operator needs a factor on
    // each side and parentheses must pair and hold something (5010); a categorical factor may
    // not be crossed with itself, nor any factor nested in itself (5013).
    const std::pair<const char*, bool> lines[] = {
        {"(A", false},        {"A)", false},        {"A*", false},       {"*A", false},
        {"A**B", false},      {"A()", false},       {"(A)", false},      {"A(B))", false},
        {"B*(A)", false},     {"A(A)", true},       {"A*A", true},       {"A*B*C*A*B*C", true},
        {"A(B(C(A(B(C(A(A)))))))", true}, {"C(C)", true}, {"C(A(C))", true}, {"C*C(A(C))", true},
    };
    for (const auto& [line, repeated] : lines) {
        const briskel::ModelTextCheck check = briskel::CheckModelText(std::string("A\r\n") + line + "\r\nB", 4, 2);
        EXPECT_EQ(check.malformed, repeated ? "" : line);
        EXPECT_EQ(check.selfRepeated, repeated ? line : "");
        EXPECT_EQ(check.codes, (std::vector<int>{3})) << line;
        EXPECT_EQ(briskel::ClassifyEffect(line, 2), briskel::kInvalidEffect) << line;
    }
    for (const char* line : {"A*B(C)", "A(B*C)", "C(A B)", " a * b "})
        EXPECT_TRUE(briskel::IsWellFormedEffect(line)) << line;

    // A quantitative factor crossed with itself is the product of its values: a square, a cube,
    // a square by a categorical factor or within its cells.
    const briskel::ModelTextCheck powers = briskel::CheckModelText("C\r\nC*C\r\nc*C*c\r\nA*C*C\r\nC*C(A)\r\nC*D*C", 4, 2);
    EXPECT_EQ(powers.malformed, "");
    EXPECT_EQ(powers.selfRepeated, "");
    EXPECT_EQ(powers.codes, (std::vector<int>{1, 2, 2, 6, 7, 2}));
}

} // namespace

namespace {

TEST(GlmFit, ResponsesFittedJointlyGiveTheHypothesisAndErrorMatrices)
{
    // Sepal length, sepal width and petal width on species, petal length and their interaction.
    Case test{"iris.csv", "", {"Species"}, {}, {"Petal.Length"}, "Sepal.Length", {"A", "B", "A*B"}};
    GlmInput input = inputOf(test);
    const auto columns = readCsv("iris.csv");
    input.otherResponses = {numbers(columns.at("Sepal.Width")), numbers(columns.at("Petal.Width"))};
    const briskel::GlmFit fit = briskel::FitGlm(input);
    ASSERT_EQ(fit.error, 0);
    auto reference = readReference("iris_manova_ref.txt");
    expectClose(fit.typeIMatrices, reference["typeI"], 1e-11, "type I and error matrices");
    expectClose(fit.typeIIIMatrices, reference["typeIII"], 1e-11, "type III matrices");
    EXPECT_EQ(fit.typeIMatrices.size(), reference["typeI"].size());
    // The first response's own results are those of its univariate fit.
    input.otherResponses.clear();
    const briskel::GlmFit alone = briskel::FitGlm(input);
    expectClose(fit.coefficients, alone.coefficients, 1e-13, "coefficients");
    EXPECT_NEAR(fit.typeIMatrices[0], alone.typeI[0], 1e-11 * alone.typeI[0]);
}

} // namespace
