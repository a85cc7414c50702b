// The polynomial regression's fit against certified values and R.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/basic2/preg_compute.h"
#include "modules/basic2/preg_fit.h"
#include "records/missing_value.h"
#include "tests/basic2/reference_table.h"
#include "tests/support/certified_reference.h"

namespace duvale {
namespace {

using records::kMissing;

TEST(PolynomialFit, PolynomialFitMeetsCertifiedValues)
{
    struct Case {
        const char* name;
        int order;
        double digits;
    };
    const Case cases[] = {{"Norris", 1, 10},  {"Pontius", 2, 10}, {"Wampler1", 5, 7}, {"Wampler2", 5, 7},
                          {"Wampler3", 5, 7}, {"Wampler4", 5, 7}, {"Wampler5", 5, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const orvan::test::ReferenceFile file = orvan::test::readReference(std::string("linear/") + c.name + ".dat");
        const PolynomialFit fit = FitPolynomial({.y = file.columns[0], .x = file.columns[1], .order = c.order});
        ASSERT_EQ(fit.error, kPolyOk);
        ASSERT_EQ(fit.coefficients.size(), file.coefficients.size());
        for (std::size_t j = 0; j < file.coefficients.size(); ++j) {
            EXPECT_GE(orvan::test::agreement(fit.coefficients[j], file.coefficients[j]), c.digits) << "B" << j;
            EXPECT_GE(orvan::test::agreement(fit.standardErrors[j], file.standardDeviations[j]), c.digits)
                << "sd B" << j;
        }
        EXPECT_GE(orvan::test::agreement(std::sqrt(fit.residualSS / fit.residualDf), file.residualSd), c.digits);
    }
}

// Filip's tenth-order powers keep far below 1e-10 of their centred sums of squares after the
// lower ones: the fit names the first such power as a linear combination of the others, as the
// sweep judges every least-squares fit.
TEST(PolynomialFit, PowersKeepingNothingOfTheirOwnAreRefused)
{
    const orvan::test::ReferenceFile file = orvan::test::readReference("linear/Filip.dat");
    const PolynomialFit fit = FitPolynomial({.y = file.columns[0], .x = file.columns[1], .order = 10});
    EXPECT_EQ(fit.error, kPolyDependent);
    EXPECT_GT(fit.dependentPower, 1);
}

// The weights of R's weighted cases: 1 + (row mod 4) / 4, rows 5 and 17 at 0 (rows from 1).
std::vector<double> caseWeights(std::size_t rows)
{
    std::vector<double> w;
    for (std::size_t r = 1; r <= rows; ++r)
        w.push_back(r == 5 || r == 17 ? 0.0 : 1.0 + static_cast<double>(r % 4) / 4.0);
    return w;
}

struct FitCase {
    const char* data;
    const char* y;
    const char* x;
    bool weighted;
    int excludedRow; // from 1; 0 none
    const char* weightColumn = nullptr;
};

void expectNear(double value, double reference, const std::string& what)
{
    if (reference == kMissing) {
        EXPECT_EQ(value, kMissing) << what;
        return;
    }
    EXPECT_NEAR(value, reference, 1e-9 * std::max(1.0, std::fabs(reference))) << what;
}

// Coefficients with their standard errors and limits, sums of squares, the residual statistics,
// lack of fit, and every used row's fitted value, leverage, residuals, DFITS, Mahalanobis distance
// and limits, as lm, anova, confint, predict, rstudent and dffits give them; the weighted cases
// have rows of weight 0, which R leaves out of n and the degrees of freedom.
TEST(PolynomialFit, FitsAgreeWithR)
{
    const FitCase cases[] = {{"cars.csv", "dist", "speed", false, 0},
                             {"cars.csv", "dist", "speed", true, 49},
                             {"cars.csv", "dist", "speed", false, 23},
                             {"cars.csv", "dist", "speed", false, 0},
                             {"pressure.csv", "pressure", "temperature", true, 0},
                             {"cars.csv", "dist", "speed", false, 0, "speed"},
                             // Powers of the year: a sweep of the cross products loses the
                             // slope's fifth digit here.
                             {"LakeHuron.csv", "level", "year", false, 0}};
    const auto references = test::ReadReferenceTable("preg_cases.csv");
    const auto rowReferences = test::ReadReferenceTable("preg_rows.csv");
    ASSERT_EQ(references.size(), std::size(cases));
    for (std::size_t i = 0; i < references.size(); ++i) {
        const FitCase& c = cases[i];
        const test::ReferenceRow& ref = references[i];
        SCOPED_TRACE(i + 1);
        std::vector<double> y, x, w;
        for (const test::ReferenceRow& row :
             test::ReadReferenceFile(orvan::test::sharedFile(std::string("data/") + c.data))) {
            y.push_back(row.at(c.y));
            x.push_back(row.at(c.x));
            if (c.weightColumn)
                w.push_back(row.at(c.weightColumn));
        }
        if (c.weighted)
            w = caseWeights(y.size());
        std::vector<std::int32_t> excluded(y.size(), 0);
        if (c.excludedRow > 0)
            excluded[static_cast<std::size_t>(c.excludedRow - 1)] = 1;
        const PolynomialData data{
            .y = y, .x = x, .weights = w, .excluded = excluded, .order = static_cast<int>(ref.at("order"))};
        const PolynomialFit fit = FitPolynomial(data);
        ASSERT_EQ(fit.error, kPolyOk);
        EXPECT_EQ(fit.n, ref.at("n"));
        const double t = TwoSidedT(0.95, fit.residualDf);
        for (int j = 0; j <= fit.order; ++j) {
            const auto i = static_cast<std::size_t>(j);
            expectNear(fit.coefficients[i] - t * fit.standardErrors[i], ref.at("lo" + std::to_string(j)),
                       "lower limit");
            expectNear(fit.coefficients[i] + t * fit.standardErrors[i], ref.at("hi" + std::to_string(j)),
                       "upper limit");
            expectNear(fit.coefficients[static_cast<std::size_t>(j)], ref.at("b" + std::to_string(j)),
                       "b" + std::to_string(j));
            expectNear(fit.standardErrors[static_cast<std::size_t>(j)], ref.at("se" + std::to_string(j)),
                       "se" + std::to_string(j));
            if (j > 0)
                expectNear(fit.sequential[static_cast<std::size_t>(j - 1)], ref.at("seq" + std::to_string(j)),
                           "seq" + std::to_string(j));
        }
        expectNear(fit.residualSS, ref.at("rss"), "rss");
        expectNear(fit.totalSS, ref.at("tss"), "tss");
        expectNear(fit.durbinWatson, ref.at("dw"), "dw");
        expectNear(fit.meanAbsoluteError, ref.at("mae"), "mae");
        const LackOfFit lack = PolynomialLackOfFit(data, fit);
        EXPECT_EQ(lack.pureErrorDf, ref.at("peDf"));
        expectNear(lack.f, ref.at("lofF"), "lack-of-fit F");
        expectNear(lack.p, ref.at("lofP"), "lack-of-fit P");
        if (lack.pureErrorDf > 0)
            expectNear(lack.pureErrorSS, ref.at("peSS"), "pure error");
        int rows = 0;
        for (const test::ReferenceRow& row : rowReferences) {
            if (row.at("id") != static_cast<double>(i + 1))
                continue;
            const auto r = static_cast<std::size_t>(row.at("row") - 1);
            expectNear(fit.fitted[r], row.at("fitted"), "fitted " + std::to_string(r + 1));
            expectNear(fit.leverages[r], row.at("leverage"), "leverage " + std::to_string(r + 1));
            const RowDiagnostics d = PolynomialRowDiagnostics(data, fit, r);
            expectNear(d.residual, row.at("residual"), "residual");
            expectNear(d.studentized, row.at("rstudent"), "studentized residual");
            expectNear(d.dfits, row.at("dffits"), "DFITS");
            expectNear(d.mahalanobis, row.at("maha"), "Mahalanobis distance");
            expectNear(d.meanError, row.at("sefit"), "error of the mean");
            expectNear(fit.fitted[r] - t * d.forecastError, row.at("plo"), "lower prediction limit");
            expectNear(fit.fitted[r] + t * d.forecastError, row.at("phi"), "upper prediction limit");
            expectNear(fit.fitted[r] - t * d.meanError, row.at("clo"), "lower limit of the mean");
            expectNear(fit.fitted[r] + t * d.meanError, row.at("chi"), "upper limit of the mean");
            ++rows;
        }
        EXPECT_EQ(rows, fit.n);
    }
}

// The leverage of a new x at order 8 from the centred triangle, as R's orthogonal polynomials
// give it (tests/data/duvale/preg_mcycle.R): at the end of the range the raw powers against the
// uncentred inverse lose its last digits, and with them the limits' sixth.
TEST(PolynomialFit, TheLeverageOfANewXKeepsItsDigitsAtOrderEight)
{
    std::vector<double> y, x;
    for (const test::ReferenceRow& row : test::ReadReferenceTable("mcycle.csv")) {
        y.push_back(row.at("accel"));
        x.push_back(row.at("times"));
    }
    const PolynomialFit fit = FitPolynomial({.y = y, .x = x, .order = 8});
    ASSERT_EQ(fit.error, kPolyOk);
    const double mse = fit.residualSS / fit.residualDf;
    const double t = TwoSidedT(0.95, fit.residualDf);
    for (const test::ReferenceRow& row : test::ReadReferenceTable("preg_mcycle.csv")) {
        const double x0 = row.at("x");
        const double h = PolynomialLeverage(fit, x0);
        EXPECT_NEAR(h, row.at("leverage"), 1e-10 * row.at("leverage")) << x0;
        const double yhat = PolynomialValue(fit.coefficients, x0);
        EXPECT_NEAR(yhat, row.at("fitted"), 1e-9 * std::fabs(row.at("fitted"))) << x0;
        EXPECT_NEAR(yhat - t * std::sqrt((1 + h) * mse), row.at("plo"), 1e-9 * std::fabs(row.at("plo"))) << x0;
        EXPECT_NEAR(yhat - t * std::sqrt(h * mse), row.at("clo"), 1e-9 * std::fabs(row.at("clo"))) << x0;
    }
    // The rows' own leverages are those of their x as a new x, and a fit made without its rows'
    // values gives a new x the same leverage.
    const PolynomialFit bare = FitPolynomial({.y = y, .x = x, .order = 8}, false);
    for (std::size_t r = 0; r < x.size(); ++r) {
        EXPECT_EQ(fit.leverages[r], PolynomialLeverage(fit, x[r])) << r;
        EXPECT_EQ(PolynomialLeverage(bare, x[r]), fit.leverages[r]) << r;
    }
    // A fit read back without its triangle has no leverage for a new x.
    EXPECT_EQ(PolynomialLeverage(PolynomialFit{}, 30), kMissing);
}

// What the fit refuses, and the fits at the edge of what it takes.
TEST(PolynomialFit, TheKeptFitWithoutRowsFollowsItsData)
{
    // The same columns changed in place (as a data change leaves them), a row excluded, the order
    // raised: each time the kept fit is the one of the data as it now stands.
    std::vector<double> y = {1.0, 2.5, 2.0, 4.5, 6.0, 9.5, 12.0, 16.5};
    std::vector<double> x = {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0};
    std::vector<std::int32_t> excluded(8, 0);
    const auto data = [&](int order) { return PolynomialData{.y = y, .x = x, .excluded = excluded, .order = order}; };
    const auto expectFitOf = [](const PolynomialData& d, const char* what) {
        const PolynomialFit& kept = PregFitWithoutRows(d);
        const PolynomialFit fresh = FitPolynomial(d, false);
        EXPECT_EQ(kept.coefficients, fresh.coefficients) << what;
        EXPECT_EQ(kept.factor.r, fresh.factor.r) << what;
        EXPECT_EQ(kept.n, fresh.n) << what;
        return kept.coefficients;
    };
    const std::vector<double> first = expectFitOf(data(2), "first");
    EXPECT_EQ(expectFitOf(data(2), "again"), first);
    y[3] = 5.5;
    EXPECT_NE(expectFitOf(data(2), "value changed"), first);
    excluded[6] = 1;
    expectFitOf(data(2), "row excluded");
    expectFitOf(data(3), "order raised");

    // The computation's fit leaves the same fit without rows behind.
    PolynomialFit withoutRows;
    const PolynomialFit full = FitPolynomial(data(2), true, &withoutRows);
    ASSERT_EQ(full.error, kPolyOk);
    EXPECT_EQ(withoutRows.coefficients, FitPolynomial(data(2), false).coefficients);
    EXPECT_EQ(withoutRows.fitted, std::vector<double>(8, kMissing));
}

TEST(PolynomialFit, RefusesWhatItCannotFit)
{
    const std::vector<double> x = {1, 2, 3, 4, 5, 6};
    const std::vector<double> y = {2, 3, 5, 4, 7, 9};
    const std::vector<double> twoValues = {1, 2, 1, 2, 1, 2};
    const std::vector<double> negative = {1, 1, -1, 1, 1, 1};
    const std::vector<double> flat(6, 4.0);
    const std::vector<double> noY(6, kMissing);
    struct Case {
        std::vector<double> y, x, w;
        int order;
        int error;
        int power;
    };
    const Case cases[] = {
        {y, x, negative, 1, kPolyNegativeWeight, 0},
        {y, twoValues, {}, 2, kPolyDependent, 2}, // x^2 = 3x - 2 on two values
        {y, x, {}, 6, kPolyTooFew, 0},
        {y, flat, {}, 1, kPolyConstant, 0},
        {flat, x, {}, 1, kPolyConstant, 0},
        {noY, x, {}, 1, kPolyNoY, 0},
    };
    for (const Case& c : cases) {
        const PolynomialFit fit = FitPolynomial({.y = c.y, .x = c.x, .weights = c.w, .order = c.order});
        EXPECT_EQ(fit.error, c.error);
        EXPECT_EQ(fit.dependentPower, c.power);
    }

    // As many rows as coefficients: an exact fit without standard errors.
    const PolynomialFit exact = FitPolynomial({.y = y, .x = x, .order = 5});
    ASSERT_EQ(exact.error, kPolyOk);
    EXPECT_EQ(exact.residualDf, 0);
    EXPECT_EQ(exact.residualSS, 0.0);
    for (double se : exact.standardErrors)
        EXPECT_EQ(se, kMissing);

    // A parabola without noise.
    std::vector<double> parabola;
    for (double v : x)
        parabola.push_back(2 + 0.5 * v - 0.1 * v * v);
    const PolynomialFit curve = FitPolynomial({.y = parabola, .x = x, .order = 2});
    ASSERT_EQ(curve.error, kPolyOk);
    EXPECT_NEAR(curve.coefficients[0], 2.0, 1e-13);
    EXPECT_NEAR(curve.coefficients[1], 0.5, 1e-13);
    EXPECT_NEAR(curve.coefficients[2], -0.1, 1e-14);
    EXPECT_EQ(curve.residualSS, 0.0);
    EXPECT_EQ(curve.durbinWatson, kMissing);
}

} // namespace
} // namespace duvale
