// The logistic fit against R's glm(binomial) and lm on public data (tests/data/logistic holds
// the R script and its values), and the refusals and codings a user's data can run into.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "modules/regression/logistic_dialogs.h"
#include "modules/regression/logistic_fit.h"
#include "modules/regression/logistic_panes.h"
#include "modules/regression/regression_plots.h"
#include "tests/support/csv_table.h"
#include "tests/support/test_support.h"

namespace {

using briskel::FitLogistic;
using briskel::LogisticFactor;
using briskel::LogisticInput;
using briskel::kLogisticMissing;

// R's values by name.
std::map<std::string, std::vector<double>> reference()
{
    return orvan::test::readReferenceValues(orvan::test::dataFile("logistic", "logistic_ref.txt"));
}

// A CSV file of the shared data as text cells, header first.
std::vector<std::vector<std::string>> readCsv(const std::string& name)
{
    return orvan::test::csvRows(orvan::test::readFile(orvan::test::dataFile("logistic", name)));
}

struct Table {
    std::vector<std::vector<std::string>> rows;
    std::size_t column(const std::string& name) const
    {
        for (std::size_t k = 0; k < rows[0].size(); ++k)
            if (rows[0][k] == name)
                return k;
        return 0;
    }
    std::vector<double> numbers(const std::string& name) const
    {
        std::vector<double> v;
        for (std::size_t r = 1; r < rows.size(); ++r)
            v.push_back(std::stod(rows[r][column(name)]));
        return v;
    }
    std::vector<std::string> texts(const std::string& name) const
    {
        std::vector<std::string> v;
        for (std::size_t r = 1; r < rows.size(); ++r)
            v.push_back(rows[r][column(name)]);
        return v;
    }
};

LogisticFactor quantitative(const std::string& name, std::vector<double> values)
{
    return {name, false, std::move(values), {}};
}

LogisticFactor categorical(const std::string& name, const std::vector<std::string>& texts)
{
    LogisticFactor f;
    f.name = name;
    const std::vector<char> all(texts.size(), 1);
    briskel::CodeLogisticLevels(f, {}, texts, all, all);
    return f;
}

void expectClose(const std::vector<double>& got, const std::vector<double>& want, double tolerance,
                 const std::string& what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t k = 0; k < got.size(); ++k)
        EXPECT_NEAR(got[k], want[k], tolerance * std::max(1.0, std::fabs(want[k]))) << what << " " << k;
}

TEST(LogisticFit, ZeroOneResponseMatchesGlmWithLastLevelAsReference)
{
    const auto ref = reference();
    const Table infert{readCsv("infert.csv")};
    LogisticInput input;
    input.response = infert.numbers("case");
    input.factors = {quantitative("spontaneous", infert.numbers("spontaneous")),
                     quantitative("induced", infert.numbers("induced")),
                     categorical("education", infert.texts("education"))};
    const briskel::LogisticFitResult fit = FitLogistic(input);
    ASSERT_EQ(fit.error, 0);
    EXPECT_TRUE(fit.converged);
    EXPECT_FALSE(fit.separated);
    EXPECT_EQ(fit.parameterLabels, (std::vector<std::string>{"CONSTANT", "spontaneous", "induced",
                                                             "education=0-5yrs", "education=12+ yrs"}));
    expectClose(fit.coefficients, ref.at("infert_coef"), 1e-9, "coefficients");
    expectClose(fit.standardErrors, ref.at("infert_se"), 1e-8, "standard errors");
    const std::vector<double>& deviance = ref.at("infert_deviance");
    EXPECT_NEAR(fit.deviance - fit.saturated, deviance[0], 1e-8);
    EXPECT_EQ(fit.residualDf, deviance[1]);
    EXPECT_NEAR(fit.nullDeviance, deviance[2], 1e-8);
    // drop1's likelihood-ratio statistics: the deviance without each term less the model's.
    std::vector<double> lrt;
    for (double without : fit.termTests)
        lrt.push_back(without - fit.deviance);
    expectClose(lrt, ref.at("infert_drop1_lrt"), 1e-7, "likelihood-ratio tests");
    expectClose(fit.fitted, ref.at("infert_fitted"), 1e-9, "fitted");
    expectClose(fit.leverage, ref.at("infert_leverage"), 1e-7, "leverages");
}

struct Esoph {
    LogisticInput input;
    Esoph()
    {
        const Table esoph{readCsv("esoph.csv")};
        const std::vector<double> cases = esoph.numbers("ncases");
        const std::vector<double> controls = esoph.numbers("ncontrols");
        const std::vector<std::string> alcohol = esoph.texts("alcgp");
        const std::vector<std::string> order = {"0-39g/day", "40-79", "80-119", "120+"};
        std::vector<double> score;
        for (const std::string& a : alcohol)
            score.push_back(static_cast<double>(std::find(order.begin(), order.end(), a) - order.begin() + 1));
        for (std::size_t r = 0; r < cases.size(); ++r) {
            input.sizes.push_back(cases[r] + controls[r]);
            input.response.push_back(cases[r] / (cases[r] + controls[r]));
        }
        input.factors = {quantitative("alc", score), categorical("agegp", esoph.texts("agegp"))};
    }
};

TEST(LogisticFit, ProportionsByLikelihoodAndByWeightedLeastSquares)
{
    const auto ref = reference();
    Esoph data;
    const briskel::LogisticFitResult ml = FitLogistic(data.input);
    ASSERT_EQ(ml.error, 0);
    expectClose(ml.coefficients, ref.at("esoph_coef"), 1e-8, "coefficients");
    expectClose(ml.standardErrors, ref.at("esoph_se"), 1e-7, "standard errors");
    const std::vector<double>& deviance = ref.at("esoph_deviance");
    EXPECT_NEAR(ml.deviance - ml.saturated, deviance[0], 1e-8);
    EXPECT_NEAR(ml.nullDeviance - ml.saturated, deviance[2], 1e-8);

    const std::vector<double> given = data.input.response;
    data.input.method = briskel::LogisticMethod::WeightedLeastSquares;
    const briskel::LogisticFitResult wls = FitLogistic(data.input);
    ASSERT_EQ(wls.error, 0);
    expectClose(wls.coefficients, ref.at("esoph_wls_coef"), 1e-9, "least squares coefficients");
    expectClose(wls.standardErrors, ref.at("esoph_wls_se"), 1e-9, "least squares standard errors");
    EXPECT_NEAR(wls.residualSS, ref.at("esoph_wls_rss")[0], 1e-9 * ref.at("esoph_wls_rss")[0]);
    // The proportions are clamped for the fit only; the data stay as given.
    EXPECT_EQ(data.input.response, given);
    EXPECT_DOUBLE_EQ(wls.response[0], 0.5 / 40.0);
}

TEST(LogisticFit, BackwardSelectionRemovesWhatDropOneRemoves)
{
    const auto ref = reference();
    const Table infert{readCsv("infert.csv")};
    LogisticInput input;
    input.response = infert.numbers("case");
    for (const char* name : {"age", "parity", "induced", "spontaneous"})
        input.factors.push_back(quantitative(name, infert.numbers(name)));
    input.selection = briskel::LogisticSelection::Backward;
    const briskel::LogisticFitResult fit = FitLogistic(input);
    ASSERT_EQ(fit.error, 0);
    EXPECT_EQ(fit.termIn, (std::vector<char>{0, 1, 1, 1}));
    ASSERT_EQ(fit.steps.size(), 2u);
    EXPECT_EQ(fit.steps[1].action, -1);
    EXPECT_EQ(fit.steps[1].term, 0);
    EXPECT_FALSE(fit.stepLimit);
    // The diagnostics are those of the selected model, not of the last trial fit.
    expectClose(fit.coefficients, ref.at("infert_backward_final_coef"), 1e-8, "selected model");
    EXPECT_NEAR(fit.deviance, ref.at("infert_backward_final_deviance")[0], 1e-8);

    // Forward from nothing reaches the same model.
    input.selection = briskel::LogisticSelection::Forward;
    EXPECT_EQ(FitLogistic(input).termIn, (std::vector<char>{0, 1, 1, 1}));
}

TEST(LogisticFit, RefusesDataItCannotFit)
{
    struct Case {
        const char* what;
        std::vector<double> response;
        std::vector<double> sizes;
        std::vector<double> x;
        int error;
    };
    const Case cases[] = {
        {"0/1 response holding 2", {0, 1, 2, 0}, {}, {1, 2, 3, 4}, briskel::kLogisticNotZeroOne},
        {"proportion of 1.2", {0.1, 1.2, 0.5, 0.3}, {5, 5, 5, 5}, {1, 2, 3, 4}, briskel::kLogisticNotProportion},
        {"no response", {kLogisticMissing, kLogisticMissing}, {}, {1, 2}, briskel::kLogisticNoValues},
        {"constant response", {1, 1, 1, 1}, {}, {1, 2, 3, 4}, briskel::kLogisticAllEqual},
        {"constant factor", {0, 1, 0, 1}, {}, {3, 3, 3, 3}, briskel::kLogisticAllEqual},
        {"fewer rows than columns", {0, 1}, {}, {1, 2}, briskel::kLogisticTooFewRows},
    };
    for (const Case& c : cases) {
        LogisticInput input;
        input.response = c.response;
        input.sizes = c.sizes;
        input.factors = {quantitative("x", c.x)};
        if (c.error == briskel::kLogisticTooFewRows)
            input.factors.push_back(quantitative("z", {2, 5}));
        EXPECT_EQ(FitLogistic(input).error, c.error) << c.what;
    }

    LogisticInput oneLevel;
    oneLevel.response = {0, 1, 0, 1};
    oneLevel.factors = {categorical("g", {"a", "a", "a", "a"})};
    EXPECT_EQ(FitLogistic(oneLevel).error, briskel::kLogisticOneLevel);

    // The second of two equal factors is named as the combination.
    LogisticInput twins;
    twins.response = {0, 1, 0, 1, 1, 0};
    twins.factors = {quantitative("x", {1, 2, 3, 4, 5, 7}), quantitative("y", {1, 2, 3, 4, 5, 7})};
    const briskel::LogisticFitResult dependent = FitLogistic(twins);
    EXPECT_EQ(dependent.error, briskel::kLogisticDependent);
    EXPECT_EQ(dependent.dependentTerm, 1);
}

TEST(LogisticFit, SeparatedDataAreReportedNotConverged)
{
    LogisticInput input;
    input.response = {0, 0, 0, 1, 1, 1};
    input.factors = {quantitative("x", {1, 2, 3, 4, 5, 6})};
    const briskel::LogisticFitResult fit = FitLogistic(input);
    ASSERT_EQ(fit.error, 0);
    EXPECT_FALSE(fit.converged);
    EXPECT_TRUE(fit.separated);
}

TEST(LogisticFit, SecondOrderTermsAndLabels)
{
    // Two quantitative factors and one categorical with levels a, b, c: c is the reference and
    // pairs with no later factor.
    LogisticInput input;
    input.response = {0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 0, 1, 0, 1, 1};
    std::vector<double> a, b;
    std::vector<std::string> g;
    for (int r = 0; r < 20; ++r) {
        a.push_back(std::sin(r * 1.3) * 3);
        b.push_back(std::cos(r * 0.7) * 2 + r * 0.1);
        g.push_back(std::string(1, static_cast<char>('a' + r % 3)));
    }
    input.factors = {quantitative("A", a), quantitative("B", b), categorical("C", g)};
    input.order = 2;
    const std::vector<briskel::LogisticTerm> terms = briskel::LogisticTerms(input.factors, 2);
    std::vector<std::string> codes;
    for (const auto& t : terms)
        codes.push_back(briskel::LogisticTermCode(t));
    EXPECT_EQ(codes, (std::vector<std::string>{"A", "B", "C", "AA", "AB", "AC", "BB", "BC"}));
    EXPECT_EQ(terms[5].columns, 2);
    // Factor letters past 'A' + 62 no longer wrap to negative characters: every square and pair
    // of seventy quantitative factors is there once.
    EXPECT_EQ(briskel::EffectTerms(70, 70, 2).size(), 70u + 70u * 71u / 2u);
    const briskel::LogisticFitResult fit = FitLogistic(input);
    ASSERT_EQ(fit.error, 0) << fit.error;
    EXPECT_EQ(fit.parameterLabels[3], "C=a");
    EXPECT_EQ(fit.parameterLabels[4], "C=b");
    EXPECT_EQ(fit.parameterLabels[5], "A^2");
    EXPECT_EQ(fit.parameterLabels[7], "A*C=a");
    // The linear predictor the plots evaluate is the fit's.
    for (std::size_t r = 0; r < 20; ++r) {
        const double eta = briskel::LogisticLinearPredictor(fit, input.factors, r);
        EXPECT_NEAR(1.0 / (1.0 + std::exp(-eta)), fit.fitted[r], 1e-12);
    }
}

} // namespace

namespace {

TEST(LogisticPanes, GoodnessOfFitClassesFollowTheFittedProbabilities)
{
    using briskel::LogisticCase;
    // Ten cases of size 1: two per class of five; 40 classes are taken as 30, 2 as 5.
    std::vector<LogisticCase> cases;
    for (int k = 0; k < 10; ++k)
        cases.push_back({0.05 + 0.09 * (9 - k), static_cast<double>(k % 2), 1.0});
    const auto five = briskel::LogisticFitClasses(cases, 2);
    ASSERT_EQ(five.size(), 5u);
    for (const auto& c : five)
        EXPECT_EQ(c.n, 2.0);
    EXPECT_DOUBLE_EQ(five[0].upper, 0.05 + 0.09);
    EXPECT_EQ(briskel::LogisticFitClasses(cases, 40).size(), 10u); // 30 classes, the empty ones dropped

    // Eleven cases in five classes: the target rounds down to 2, and the last class takes the
    // three above the fourth limit rather than leaving one case in no class.
    cases.push_back({0.99, 1.0, 1.0});
    const auto rest = briskel::LogisticFitClasses(cases, 5);
    double n = 0;
    for (const auto& c : rest)
        n += c.n;
    EXPECT_EQ(n, 11.0);
    EXPECT_EQ(rest.back().n, 3.0);

    // Sample sizes decide the limits in the order of the fitted probabilities, not of the rows:
    // the large case with the smallest probability fills the first class alone.
    const std::vector<LogisticCase> sized = {{0.9, 1, 1}, {0.8, 1, 1}, {0.1, 0, 8}, {0.7, 1, 1}, {0.6, 0, 1},
                                             {0.5, 1, 1}, {0.4, 0, 1}, {0.3, 0, 1}, {0.2, 1, 1}, {0.35, 1, 4}};
    const auto classes = briskel::LogisticFitClasses(sized, 5);
    ASSERT_FALSE(classes.empty());
    EXPECT_DOUBLE_EQ(classes[0].upper, 0.1);
    EXPECT_EQ(classes[0].n, 8.0);
}

TEST(LogisticPanes, CutoffTableCountsCorrectClassifications)
{
    const std::vector<briskel::LogisticCase> cases = {{0.2, 0, 1}, {0.4, 1, 1}, {0.7, 1, 2}, {0.9, 0, 1}};
    const auto lines = briskel::LogisticCutoffTable(cases, 0.0, 1.0, 0.3);
    ASSERT_EQ(lines.size(), 4u); // 0, 0.3, 0.6, 0.9
    EXPECT_DOUBLE_EQ(lines[0].correctTrue, 100.0);
    EXPECT_DOUBLE_EQ(lines[0].correctFalse, 0.0);
    // At 0.6 the TRUE case of size 1 at 0.4 and the FALSE one at 0.9 are wrong.
    EXPECT_DOUBLE_EQ(lines[2].correctTrue, 100.0 * 2 / 3);
    EXPECT_DOUBLE_EQ(lines[2].correctFalse, 50.0);
    EXPECT_DOUBLE_EQ(lines[2].total, 60.0);
}

TEST(LogisticExclude, TheHierarchyComparesFactorsNotCharacters)
{
    using briskel::ExcludeTerm;
    // Factors X12, X1 and X2 (A, B, C): excluding X12 is allowed while X1*X2 is in.
    const std::vector<ExcludeTerm> terms = {{"X12", 0, -1}, {"X1", 1, -1}, {"X2", 2, -1}, {"X1*X2", 1, 2},
                                            {"X1^2", 1, 1}};
    std::vector<int> in = {1, 1, 1, 1, 1};
    EXPECT_TRUE(briskel::ExcludeMoveAllowed(terms, in, 0, true));
    EXPECT_FALSE(briskel::ExcludeMoveAllowed(terms, in, 1, true)); // X1 is within X1*X2 and X1^2
    EXPECT_TRUE(briskel::ExcludeMoveAllowed(terms, in, 4, true));  // a square leaves before its factor
    in = {1, 1, 1, 0, 0};
    EXPECT_TRUE(briskel::ExcludeMoveAllowed(terms, in, 1, true));
    in = {1, 0, 1, 0, 0};
    EXPECT_FALSE(briskel::ExcludeMoveAllowed(terms, in, 3, false)); // X1*X2 without X1
    EXPECT_TRUE(briskel::ExcludeMoveAllowed(terms, in, 1, false));
}

TEST(LogisticFit, WithoutConstantTheNullModelIsEveryProbabilityOneHalf)
{
    LogisticInput input;
    input.response = {0, 1, 1, 0, 1, 1, 0, 1};
    input.factors = {quantitative("x", {1, 2, 3, 4, 5, 6, 7, 8})};
    input.constant = false;
    const briskel::LogisticFitResult fit = FitLogistic(input);
    ASSERT_EQ(fit.error, 0);
    EXPECT_NEAR(fit.nullDeviance, 2 * 8 * std::log(2.0), 1e-12);
    EXPECT_EQ(fit.parameters(), 1);
    EXPECT_EQ(fit.totalDf, 8);
}

} // namespace

namespace {

TEST(LogisticPanes, CorrelationsCountEachPairOnceAndLeaveGapsBlank)
{
    // Five estimates: the constant, three correlated ones and one without a variance.
    const int p = 5;
    std::vector<double> cov(p * p, 0.0);
    const auto set = [&](int i, int j, double v) { cov[static_cast<std::size_t>(i * p + j)] = cov[static_cast<std::size_t>(j * p + i)] = v; };
    for (int i = 0; i < 4; ++i)
        set(i, i, 1.0);
    set(0, 1, 0.9); // with the constant: not counted
    set(1, 2, 0.6);
    set(2, 3, -0.7);
    set(1, 3, 0.2);
    const briskel::LogisticCorrelations c = briskel::LogisticCorrelationsOf(cov, p, true);
    EXPECT_EQ(c.large, 2);
    EXPECT_DOUBLE_EQ(c.values[1 * p + 2], 0.6);
    EXPECT_EQ(c.values[4 * p + 1], kLogisticMissing);
    // Without a constant the first estimate's pairs count too.
    EXPECT_EQ(briskel::LogisticCorrelationsOf(cov, p, false).large, 3);
}

} // namespace
