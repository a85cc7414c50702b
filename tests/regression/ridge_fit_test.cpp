// The ridge regression fit against R (tests/data/ridge/longley_ridge.R): least squares at k = 0,
// the correlation-form ridge at k = 0.01 with its R-squared r'(R + kI)^-1 r, the trace between
// them, a weighted fit, the cement data's R-squared along a trace, and the input the fit refuses.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "modules/regression/ridge_fit.h"
#include "tests/support/csv_table.h"
#include "tests/support/test_support.h"

namespace briskel {
namespace {

std::map<std::string, std::vector<double>> reference()
{
    return orvan::test::readReferenceValues(orvan::test::testDataDir() / "ridge" / "longley_ridge.txt");
}

// Employed on the six other columns of the longley data.
RidgeRows longley()
{
    RidgeRows rows;
    rows.x.resize(6);
    for (const std::vector<std::string>& cells :
         orvan::test::readCsv(orvan::test::dataFile("ridge", "longley.csv")).rows) {
        for (std::size_t j = 0; j < 6; ++j)
            rows.x[j].push_back(orvan::test::csvNumber(cells[j + 1]));
        rows.y.push_back(orvan::test::csvNumber(cells[7]));
    }
    return rows;
}

void expectClose(const std::vector<double>& got, const std::vector<double>& expected, double relative,
                 const std::string& what)
{
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (std::size_t j = 0; j < got.size(); ++j)
        EXPECT_NEAR(got[j], expected[j], relative * std::fabs(expected[j])) << what << " " << j;
}

std::vector<double> withConstant(const RidgeFit& fit)
{
    std::vector<double> all = {fit.constant};
    all.insert(all.end(), fit.coefficients.begin(), fit.coefficients.end());
    return all;
}

TEST(RidgeFit, LeastSquaresAtZeroAndTheCorrelationFormAtK)
{
    const auto r = reference();
    const RidgeRows rows = longley();
    const struct {
        double k;
        const char* coefficients;
        const char* inflation;
        const char* prefix;
    } cases[] = {{0.0, "lm_coefficients", "lm_vif", "k0"}, {0.01, "lmridge_coefficients", "k001_vif", "k001"}};
    for (const auto& c : cases) {
        const RidgeFit fit = FitRidge(rows, {.k = c.k, .kMinimum = 0.0, .kMaximum = 0.01, .divisions = 1});
        ASSERT_EQ(fit.error, RidgeError::kNone);
        expectClose(withConstant(fit), r.at(c.coefficients), 1e-8, c.coefficients);
        expectClose(fit.inflation, r.at(c.inflation), 1e-8, c.inflation);
        // R-squared r'(R + kI)^-1 r and the standard error of the ridge fit, at every k.
        EXPECT_NEAR(fit.rSquared, r.at(std::string(c.prefix) + "_rsquared")[0], 1e-9);
        EXPECT_NEAR(fit.standardError, r.at(std::string(c.prefix) + "_se")[0], 1e-9);
        // The trace from 0 to 0.01 in one division ends where each fit is.
        ASSERT_EQ(fit.traceK.size(), 2u);
        const std::size_t s = c.k == 0.0 ? 0 : 1;
        for (std::size_t j = 0; j < 6; ++j) {
            EXPECT_NEAR(fit.traceCoefficients[s * 6 + j], fit.coefficients[j], 1e-9 * std::fabs(fit.coefficients[j]));
            EXPECT_NEAR(fit.traceInflation[s * 6 + j], fit.inflation[j], 1e-9 * fit.inflation[j]);
        }
        EXPECT_NEAR(fit.traceRSquared[s], fit.rSquared, 1e-9);
    }
}

// R-squared is r'(R + kI)^-1 r at k and along the trace, not 1 - RSS/TSS of the ridge fit (which
// at k = 0.05 on the cement data is 98.0921, against 95.7413): tests/data/ridge/cement_ridge.R.
TEST(RidgeFit, RSquaredIsTheCorrelationsAgainstTheRidgedMatrix)
{
    std::istringstream in(orvan::test::readFile(orvan::test::dataFile("ridge", "cement.csv")));
    RidgeRows rows;
    rows.x.resize(4);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<double> cells;
        for (std::string cell; std::getline(fields, cell, ',');)
            cells.push_back(std::stod(cell));
        for (std::size_t j = 0; j < 4; ++j)
            rows.x[j].push_back(cells[j]);
        rows.y.push_back(cells[4]);
    }
    const auto r = orvan::test::readReferenceValues(orvan::test::dataFile("ridge", "cement_ridge.txt"));
    const RidgeFit fit = FitRidge(rows, {.k = 0.05, .kMinimum = 0.0, .kMaximum = 0.1, .divisions = 2});
    ASSERT_EQ(fit.error, RidgeError::kNone);
    EXPECT_NEAR(fit.rSquared, r.at("rsquared")[1], 1e-9);
    EXPECT_GT(std::fabs(fit.rSquared - r.at("fit_rsquared_005")[0]), 2.0);
    ASSERT_EQ(fit.traceRSquared.size(), 3u);
    for (std::size_t s = 0; s < 3; ++s)
        EXPECT_NEAR(fit.traceRSquared[s], r.at("rsquared")[s], 1e-9) << "k = " << r.at("k")[s];
}

TEST(RidgeFit, AWeightedFitAtZeroIsWeightedLeastSquares)
{
    RidgeRows rows = longley();
    for (std::size_t i = 0; i < rows.y.size(); ++i)
        rows.weights.push_back(1.0 + static_cast<double>((i + 1) % 3));
    const RidgeFit fit = FitRidge(rows, {});
    ASSERT_EQ(fit.error, RidgeError::kNone);
    expectClose(withConstant(fit), reference().at("weighted_coefficients"), 1e-8, "weighted");
}

TEST(RidgeFit, RefusedInputIsNamed)
{
    const RidgeRows base = longley();
    // Two identical columns: the second is a combination of the first at k = 0, not at k > 0.
    RidgeRows twins = base;
    twins.x[1] = twins.x[0];
    const RidgeFit atZero = FitRidge(twins, {.k = 0.0, .kMinimum = 0.0, .kMaximum = 0.0, .divisions = 1});
    EXPECT_EQ(atZero.error, RidgeError::kDependent);
    EXPECT_EQ(atZero.variable, 1);
    EXPECT_EQ(FitRidge(twins, {.k = 0.01, .kMinimum = 0.01, .kMaximum = 0.1, .divisions = 9}).error,
              RidgeError::kNone);

    RidgeRows zeroWeight = base;
    zeroWeight.weights.assign(base.y.size(), 1.0);
    zeroWeight.weights[3] = 0.0;
    EXPECT_EQ(FitRidge(zeroWeight, {}).error, RidgeError::kWeightNotPositive);

    // Constant once rows are excluded: Armed.Forces the same in the rows left.
    RidgeRows constant = base;
    constant.excluded.assign(base.y.size(), 1);
    for (std::size_t i = 0; i < 9; ++i) {
        constant.excluded[i] = 0;
        constant.x[3][i] = 150.0;
    }
    const RidgeFit flat = FitRidge(constant, {});
    EXPECT_EQ(flat.error, RidgeError::kConstant);
    EXPECT_EQ(flat.variable, 3);

    // p + 1 rows fit without a standard error; p rows are too few.
    RidgeRows few = base;
    few.use.assign(base.y.size(), 0.0);
    for (std::size_t i = 0; i < 7; ++i)
        few.use[i] = 1.0;
    const RidgeFit exact = FitRidge(few, {.k = 0.0, .kMinimum = 0.0, .kMaximum = 0.1, .divisions = 2});
    EXPECT_EQ(exact.error, RidgeError::kNone);
    EXPECT_EQ(exact.standardError, kRidgeMissing);
    // The rows outside the selection are predicted and count as validation rows.
    EXPECT_NE(exact.fitted[10], kRidgeMissing);
    EXPECT_EQ(exact.residualTable[6], 9.0);
    few.use[6] = 0.0;
    EXPECT_EQ(FitRidge(few, {}).error, RidgeError::kTooFewRows);
}

} // namespace
} // namespace briskel
