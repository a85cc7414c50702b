// The nonlinear estimator against the certified values of the reference data sets, fitted as a
// user fits them: the model typed as a formula, its unknowns found by name and evaluated by the
// data sheet's model parser.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "modules/regression/nonlin_compute.h"
#include "modules/regression/nonlin_fit.h"
#include "modules/regression/nonlin_formula.h"
#include "tests/datasheet/sheet_fixture.h"
#include "tests/support/certified_reference.h"
#include "tests/support/test_support.h"

namespace {

using briskel::NonlinFit;

using Certified = orvan::test::NonlinearSet;
using orvan::test::agreement;

// Puts each reference set into a real data sheet, because the formula's variables are looked up
// there by column name.
class NonlinearReferenceSets : public orvan::test::LoadedSheet {
protected:
    void addColumn(const std::string& name, const std::vector<double>& values)
    {
        // Columns are numbered from 1, and the new one goes after the last. The number has to be
        // taken before AddColumn, which changes the count.
        const int c = store().columnCount() + 1;
        ASSERT_EQ(gridell::AddColumn(name.c_str(), 'N', 13, 0), 1);
        ASSERT_EQ(gridell::SetType(c, 'N', 13, 0), 1);
        ASSERT_EQ(gridell::SetLength(c, static_cast<int>(values.size()), 0), 1);
        for (std::size_t row = 0; row < values.size(); ++row) {
            char text[32];
            // Seventeen significant digits bring a double back exactly after its trip through
            // text, so the sheet's values equal the certified data. The longest such text has 24
            // characters and fits the buffer.
            std::snprintf(text, sizeof text, "%.17g", values[row]);
            ASSERT_EQ(gridell::MySSSetData(c, static_cast<int>(row) + 1, text), 1);
        }
    }
};

TEST_F(NonlinearReferenceSets, NonlinearReferenceSetsMeetCertifiedValues)
{
    // The digits are the least agreement accepted with the certified estimates and their standard
    // deviations. A residualAbsolute above 0 replaces the digit check of the residual deviation by
    // an absolute one. Only Lanczos1 needs that: its data follow the model so closely that the
    // deviation is mostly rounding and has few meaningful digits.
    const struct {
        const char* name;
        const char* model;
        double parameterDigits, deviationDigits, residualAbsolute;
    } sets[] = {
        {"Misra1a", "b1*(1-EXP(-b2*x))", 6, 6, 0},
        {"Chwirut2", "EXP(-b1*x)/(b2+b3*x)", 6, 6, 0},
        {"Chwirut1", "EXP(-b1*x)/(b2+b3*x)", 6, 6, 0},
        {"Lanczos3", "b1*EXP(-b2*x) + b3*EXP(-b4*x) + b5*EXP(-b6*x)", 6, 6, 0},
        {"Gauss1", "b1*EXP(-b2*x) + b3*EXP(0-(x-b4)^2/b5^2) + b6*EXP(0-(x-b7)^2/b8^2)", 6, 6, 0},
        {"Gauss2", "b1*EXP(-b2*x) + b3*EXP(0-(x-b4)^2/b5^2) + b6*EXP(0-(x-b7)^2/b8^2)", 6, 6, 0},
        {"DanWood", "b1*x^b2", 6, 6, 0},
        {"Misra1b", "b1*(1-(1+b2*x/2)^(-2))", 6, 6, 0},
        {"Kirby2", "(b1 + b2*x + b3*x^2) / (1 + b4*x + b5*x^2)", 6, 6, 0},
        {"Hahn1", "(b1+b2*x+b3*x^2+b4*x^3) / (1+b5*x+b6*x^2+b7*x^3)", 6, 6, 0},
        {"Nelson", "b1 - b2*x1 * EXP(-b3*x2)", 6, 6, 0},
        {"MGH17", "b1 + b2*EXP(0-x*b4) + b3*EXP(0-x*b5)", 6, 6, 0},
        {"Lanczos1", "b1*EXP(-b2*x) + b3*EXP(-b4*x) + b5*EXP(-b6*x)", 6, 2.5, 1e-13},
        {"Lanczos2", "b1*EXP(-b2*x) + b3*EXP(-b4*x) + b5*EXP(-b6*x)", 6, 6, 0},
        {"Gauss3", "b1*EXP(-b2*x) + b3*EXP(0-(x-b4)^2/b5^2) + b6*EXP(0-(x-b7)^2/b8^2)", 6, 6, 0},
        {"Misra1c", "b1*(1-(1+2*b2*x)^(-.5))", 6, 6, 0},
        {"Misra1d", "b1*b2*x*((1+b2*x)^(-1))", 6, 6, 0},
        {"Roszman1", "b1 - b2*x - ATANR(b3/(x-b4))/3.14159265358979323846", 6, 6, 0},
        {"ENSO",
         "b1 + b2*COSR(2*3.14159265358979323846*x/12) + b3*SINR(2*3.14159265358979323846*x/12)"
         " + b5*COSR(2*3.14159265358979323846*x/b4) + b6*SINR(2*3.14159265358979323846*x/b4)"
         " + b8*COSR(2*3.14159265358979323846*x/b7) + b9*SINR(2*3.14159265358979323846*x/b7)",
         6, 6, 0},
        {"MGH09", "b1*(x^2+x*b2) / (x^2+x*b3+b4)", 6, 6, 0},
        {"Thurber", "(b1 + b2*x + b3*x^2 + b4*x^3) / (1 + b5*x + b6*x^2 + b7*x^3)", 6, 6, 0},
        {"BoxBOD", "b1*(1-EXP(-b2*x))", 6, 6, 0},
        {"Rat42", "b1 / (1+EXP(b2-b3*x))", 6, 6, 0},
        {"MGH10", "b1 * EXP(b2/(x+b3))", 6, 6, 0},
        {"Eckerle4", "(b1/b2) * EXP(-0.5*((x-b3)/b2)^2)", 6, 6, 0},
        {"Rat43", "b1 / ((1+EXP(b2-b3*x))^(1/b4))", 6, 6, 0},
        {"Bennett5", "b1 * (b2+x)^(-1/b3)", 6, 6, 0},
    };
    // A run that reaches one of these limits does not end with a convergence code and is counted
    // as not converged below.
    briskel::NonlinSettings settings;
    settings.maxIterations = 1000;
    settings.maxFunctionCalls = 10000;
    int notConverged = 0;
    std::string report;
    for (const auto& set : sets) {
        const Certified c = orvan::test::readNonlinearSet(set.name);
        ASSERT_GE(c.columns.size(), 2u) << set.name;
        // Each set gets an empty sheet, so the names y and x can be used again and no column of
        // the set before is found by mistake.
        gridell::dataSheet().newUntitledSheet();
        // Nelson is the exception twice over: its model describes the logarithm of the response,
        // and it has two predictors. The logarithm is taken before the column is stored, so the
        // sheet and rows.y hold the same values.
        const bool nelson = std::string(set.name) == "Nelson";
        std::vector<double> response = c.columns[0];
        if (nelson)
            for (double& v : response)
                v = std::log(v);
        addColumn("y", response);
        if (nelson) {
            addColumn("x1", c.columns[1]);
            addColumn("x2", c.columns[2]);
        } else {
            addColumn("x", c.columns[1]);
        }
        // Names listed here are taken for data; whatever other names the formula holds become
        // unknowns. Leaving out x2 would make it a parameter to be estimated.
        const std::vector<std::string> columns = nelson ? std::vector<std::string>{"y", "x1", "x2"}
                                                        : std::vector<std::string>{"y", "x"};
        const briskel::FormulaNames unknowns = briskel::CollectUnknowns(set.model, columns);
        // Checked before the loop below, which uses the unknowns to index the certificate's
        // vectors.
        ASSERT_EQ(unknowns.count, static_cast<int>(c.parameters.size())) << set.name;
        briskel::NonlinRows rows;
        rows.y = response;
        // The unknowns come in order of first appearance; the certificate numbers them.
        Certified ordered = c;
        // The digits after the b give the certificate's position: "b4" becomes 4 and then index 3.
        // In MGH17 b4 appears before b3, so unknown 2 takes the certificate's entry 3. Without
        // this the start values and the certified results would go to the wrong parameters.
        for (std::size_t k = 0; k < unknowns.names.size(); ++k) {
            const auto index = static_cast<std::size_t>(std::stoi(unknowns.names[k].substr(1)) - 1);
            ordered.start1[k] = c.start1[index];
            ordered.start2[k] = c.start2[index];
            ordered.parameters[k] = c.parameters[index];
            ordered.deviations[k] = c.deviations[index];
        }
        // Both certified starting points are tried. The loop holds pointers so that the address
        // can tell which start is running when the label is made.
        for (const auto* start : {&ordered.start1, &ordered.start2}) {
            bool parsed = false;
            // The rows carry only the response; the predictors reach the model through the sheet's
            // columns. The starting values must be in the order of unknowns.names, hence the
            // reordered copy.
            const NonlinFit fit = briskel::FitModelFormula(set.model, unknowns.names, rows, *start, settings, parsed);
            ASSERT_TRUE(parsed) << set.name;
            const std::string run = std::string(set.name) + (start == &ordered.start1 ? " start 1" : " start 2");
            // A run that stopped for another reason has no estimates worth comparing. It is
            // counted and reported, and the limit after the loops decides whether there were too
            // many.
            if (fit.stopCode != briskel::kStopSumOfSquares && fit.stopCode != briskel::kStopParameters) {
                ++notConverged;
                report += run + ": stop " + std::to_string(fit.stopCode) + "\n";
                continue;
            }
            const double p = static_cast<double>(c.parameters.size());
            // The residual sum of squares is divided by the rows used less the number of
            // parameters, as the certified residual deviation is defined.
            const double residualSD = std::sqrt(fit.residualSS / (fit.rowsUsed - p));
            // Starts at about the number of digits a double carries, so the first comparison can
            // only lower it. It serves the report; the checks below use each parameter's own
            // agreement.
            double least = 16.0;
            for (std::size_t k = 0; k < c.parameters.size(); ++k) {
                least = std::min(least, agreement(fit.estimates[k], ordered.parameters[k]));
                EXPECT_GE(agreement(fit.estimates[k], ordered.parameters[k]), set.parameterDigits) << run << " " << unknowns.names[k];
                EXPECT_GE(agreement(fit.standardErrors[k], ordered.deviations[k]), set.deviationDigits)
                    << run << " deviation of " << unknowns.names[k];
            }
            if (set.residualAbsolute > 0)
                EXPECT_NEAR(residualSD, c.residualSD, set.residualAbsolute) << run;
            else
                EXPECT_GE(agreement(residualSD, c.residualSD), 6.0) << run;
            report += run + ": stop " + std::to_string(fit.stopCode) + ", " + std::to_string(fit.iterations) +
                      " iterations, least digits " + std::to_string(least) + "\n";
        }
    }
    // The 27 sets with two starts each make 54 runs, of which up to four may end without
    // converging. The report lists every run and is printed only if this check fails.
    EXPECT_LE(notConverged, 4) << report;
}

} // namespace

namespace {

// The matrix is stored by rows, with the right-hand side as its last row and column. Sweeping both
// pivots in place leaves the inverse in the 2 by 2 block and the solution in the last column.
TEST(SweepPivot, SolvesTheAugmentedSystemAndRefusesDependentPivots)
{
    // [4 2 | 2; 2 3 | 1; 2 1 | 1]: the block's inverse and the solution of 4a + 2b = 2, 2a + 3b = 1.
    std::vector<double> m = {4, 2, 2, 2, 3, 1, 2, 1, 1};
    // The original diagonal, against which a pivot is judged. After the first sweep the second
    // pivot has shrunk from 3 to 3 - 2*2/4 = 2, which is still large enough to use.
    const std::vector<double> reference = {4, 3, 1};
    ASSERT_EQ(briskel::SweepPivot(m, 0, reference, 2), 1);
    ASSERT_EQ(briskel::SweepPivot(m, 1, reference, 2), 1);
    // The determinant is 4*3 - 2*2 = 8, so the inverse is [3 -2; -2 4] / 8. The solution is a =
    // 0.5 and b = 0, since 4*0.5 = 2 and 2*0.5 = 1.
    EXPECT_NEAR(m[0], 3.0 / 8.0, 1e-15);
    EXPECT_NEAR(m[1], -2.0 / 8.0, 1e-15);
    EXPECT_NEAR(m[4], 4.0 / 8.0, 1e-15);
    EXPECT_NEAR(m[2], 0.5, 1e-15);
    EXPECT_NEAR(m[5], 0.0, 1e-15);

    // A second column equal to the first leaves nothing to pivot on; the matrix stays as it was.
    std::vector<double> dependent = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    // The first sweep takes the second diagonal to 1 - 1*1/1 = 0, so the next call has to refuse.
    // The copy is made between the two calls to show that the refusal changes nothing.
    ASSERT_EQ(briskel::SweepPivot(dependent, 0, {1, 1, 1}, 2), 1);
    const std::vector<double> before = dependent;
    EXPECT_EQ(briskel::SweepPivot(dependent, 1, {1, 1, 1}, 2), 0);
    EXPECT_EQ(dependent, before);
    // Here the very first pivot is zero, so it is refused without an earlier sweep.
    std::vector<double> zero = {0, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(briskel::SweepPivot(zero, 0, {1, 1, 1}, 2), 0);
}

} // namespace

namespace {

// y = a * exp(b * x) on six rows, the last held out and the fifth excluded.
briskel::NonlinRows exponentialRows()
{
    // The rows alternate between 0.05 below and 0.05 above the curve, starting below, so the best
    // fit keeps a residual sum of squares above zero. The weights stay empty, which means an
    // unweighted fit.
    briskel::NonlinRows rows;
    for (int i = 0; i < 6; ++i)
        rows.y.push_back(2.0 * std::exp(0.3 * i) + (i % 2 ? 0.05 : -0.05));
    rows.use = {1, 1, 1, 1, 1, 0};
    rows.excluded = {0, 0, 0, 0, 1, 0};
    return rows;
}

// Returns a model that takes the row index as x and counts its evaluations. The counter is held by
// reference and must outlive the model. The caller sizes the predictions vector; the model fills
// every row, including those outside the fit.
briskel::NonlinModel exponential(int& calls)
{
    return [&calls](const std::vector<double>& b, std::vector<double>& predictions) {
        ++calls;
        for (std::size_t i = 0; i < predictions.size(); ++i)
            predictions[i] = b[0] * std::exp(b[1] * static_cast<double>(i));
        return true;
    };
}

TEST(NonlinFit, RowsOutsideTheFitAndPointsTheModelCannotReach)
{
    int calls = 0;
    const briskel::NonlinRows rows = exponentialRows();
    const NonlinFit fit = briskel::EstimateNonlinModel(rows, {1.0, 0.1}, {}, exponential(calls));
    ASSERT_EQ(fit.stopCode, briskel::kStopSumOfSquares);
    // The fit's own count has to match the number of times the model was really called,
    // evaluations for derivatives included.
    EXPECT_EQ(fit.functionCalls, calls);
    // Four rows fitted; the held-out row is a validation row, the excluded one in neither group.
    EXPECT_EQ(fit.rowsUsed, 4.0);
    // Entry 0 of the residual table is the number of fitted rows and entry 6 the number of
    // validation rows. The excluded row appears in neither, so the two add up to 5 of the 6 rows.
    EXPECT_EQ(fit.residualTable[0], 4.0);
    EXPECT_EQ(fit.residualTable[6], 1.0);
    // Every row gets its prediction and leverage.
    for (std::size_t i = 0; i < rows.y.size(); ++i) {
        EXPECT_NE(fit.predictions[i], briskel::kNonlinMissing);
        EXPECT_NE(fit.leverages[i], briskel::kNonlinMissing);
    }

    // A model that cannot be evaluated beyond b = 0.2 keeps the fit below it rather than reading
    // the failure as a lower sum of squares.
    const briskel::NonlinModel bounded = [&](const std::vector<double>& b, std::vector<double>& predictions) {
        return b[1] <= 0.2 && exponential(calls)(b, predictions);
    };
    const NonlinFit limited = briskel::EstimateNonlinModel(rows, {1.0, 0.1}, {}, bounded);
    EXPECT_NE(limited.stopCode, briskel::kStopSumOfSquares);
    EXPECT_NE(limited.stopCode, briskel::kStopParameters);
    // A failed fit has missing values for its estimates, so the bound can only be checked on the
    // other stop codes.
    if (limited.stopCode != briskel::kStopFailed) {
        EXPECT_LE(limited.estimates[1], 0.2);
    }
}

// A fitted row the model gives no prediction for is left out of the sums and the derivatives:
// the fit is the one with the row excluded, weighted or not.
TEST(NonlinFit, AFittedRowWithoutAPredictionFitsAsIfExcluded)
{
    for (const bool weighted : {false, true}) {
        int calls = 0;
        briskel::NonlinRows rows = exponentialRows();
        if (weighted)
            rows.weights = {1.0, 2.0, 0.5, 1.0, 3.0, 1.0};
        // The row is marked missing after every evaluation, while the model still reports success:
        // one missing prediction is not a failed model.
        const briskel::NonlinModel withoutRowTwo = [&](const std::vector<double>& b, std::vector<double>& predictions) {
            const bool evaluated = exponential(calls)(b, predictions);
            predictions[2] = briskel::kNonlinMissing;
            return evaluated;
        };
        const NonlinFit missing = briskel::EstimateNonlinModel(rows, {1.0, 0.1}, {}, withoutRowTwo);
        // Set only after the first fit, so the same rows serve both: first with the prediction
        // missing, then with the row excluded. The results are compared for equality, since
        // leaving the row out of the sums must give the very same arithmetic.
        rows.excluded[2] = 1;
        const NonlinFit excluded = briskel::EstimateNonlinModel(rows, {1.0, 0.1}, {}, exponential(calls));
        ASSERT_EQ(missing.stopCode, briskel::kStopSumOfSquares) << weighted;
        EXPECT_EQ(missing.stopCode, excluded.stopCode) << weighted;
        EXPECT_EQ(missing.iterations, excluded.iterations) << weighted;
        EXPECT_EQ(missing.rowsUsed, 3.0) << weighted;
        EXPECT_EQ(missing.rowsUsed, excluded.rowsUsed) << weighted;
        EXPECT_EQ(missing.residualSS, excluded.residualSS) << weighted;
        EXPECT_EQ(missing.estimates, excluded.estimates) << weighted;
        EXPECT_EQ(missing.standardErrors, excluded.standardErrors) << weighted;
        // Without a prediction the row gets no leverage either, unlike an excluded row, which has
        // both.
        EXPECT_EQ(missing.leverages[2], briskel::kNonlinMissing) << weighted;
    }
}

// A prediction that is not finite, in any row, is a model that cannot be evaluated there.
TEST(NonlinFit, APredictionThatIsNotFiniteIsAFailure)
{
    for (const double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()}) {
        // One row of each kind: 0 is fitted, 4 is excluded and 5 is held out. A bad value in a row
        // that does not enter the sums must still fail the fit.
        for (const std::size_t row : {std::size_t{0}, std::size_t{4}, std::size_t{5}}) {
            int calls = 0;
            const briskel::NonlinModel broken = [&](const std::vector<double>& b, std::vector<double>& predictions) {
                const bool evaluated = exponential(calls)(b, predictions);
                // The model still returns true, so the failure has to be found in the predictions
                // themselves.
                predictions[row] = bad;
                return evaluated;
            };
            const NonlinFit fit = briskel::EstimateNonlinModel(exponentialRows(), {1.0, 0.1}, {}, broken);
            EXPECT_EQ(fit.stopCode, briskel::kStopFailed) << bad << " row " << row;
            EXPECT_EQ(fit.estimates[0], briskel::kNonlinMissing) << bad << " row " << row;
        }
    }
}

TEST(NonlinFit, AParameterTheModelDoesNotUseIsAFailureNotAConvergence)
{
    int calls = 0;
    briskel::NonlinRows rows = exponentialRows();
    // The third parameter never reaches the curve, so its derivatives are zero in every row and
    // leave no pivot for it. The sum of squares cannot improve along it either, which must not be
    // read as convergence.
    const briskel::NonlinModel ignoresC = [&](const std::vector<double>& b, std::vector<double>& predictions) {
        return exponential(calls)({b[0], b[1]}, predictions);
    };
    const NonlinFit fit = briskel::EstimateNonlinModel(rows, {1.0, 0.1, 5.0}, {}, ignoresC);
    EXPECT_EQ(fit.stopCode, briskel::kStopFailed);
    EXPECT_EQ(fit.estimates[0], briskel::kNonlinMissing);

    // An exact fit stops at once with the sum of squares converged.
    for (std::size_t i = 0; i < rows.y.size(); ++i)
        rows.y[i] = 2.0 * std::exp(0.3 * static_cast<double>(i));
    // The rows are now computed by the same expression as the model and the start is the true
    // point, so the residual sum of squares is exactly 0 and no tolerance is needed.
    const NonlinFit exact = briskel::EstimateNonlinModel(rows, {2.0, 0.3}, {}, exponential(calls));
    EXPECT_EQ(exact.stopCode, briskel::kStopSumOfSquares);
    EXPECT_EQ(exact.residualSS, 0.0);
}

TEST(NonlinFormula, IdentifiersAreNamesNotNumbersNorCalls)
{
    // The trailing blank and the capital are part of the test: "Y " has to match the formula's y,
    // and "x" its X.
    const std::vector<std::string> columns = {"x", "Y "};
    const briskel::FormulaNames unknowns = briskel::CollectUnknowns("b*X*1E-3 + EXP(c*y) + 2.5e+2*b + d", columns);
    // The E of 1E-3 and of 2.5e+2 belongs to a number, and EXP is followed by a parenthesis and so
    // is a call. The second b is not listed again; names keep the order of first appearance.
    EXPECT_EQ(unknowns.names, (std::vector<std::string>{"b", "c", "d"}));
    const briskel::FormulaNames variables = briskel::CollectIndependentVariables("b*X*1E-3 + EXP(c*y) + x", columns);
    // The names come back as the formula first spells them, not as the columns do. The later x is
    // the same variable as X and is not repeated.
    EXPECT_EQ(variables.names, (std::vector<std::string>{"X", "y"}));
    // The name at position k becomes 1.2345e4k, so b turns into 1.2345e40 and b1 into 1.2345e41.
    // Whole identifiers are replaced, in either case: b1 is not taken for b followed by 1, and
    // x1E2 stays as it is.
    EXPECT_EQ(briskel::PlaceholderFormula("B*x1E2+b1*exp(-b)", {"b", "b1"}),
              "1.2345e40*x1E2+1.2345e41*exp(-1.2345e40)");
    std::string thirteen;
    // Thirteen unknowns, a to m; the x added at the end is a column and does not count. The list
    // stops at 12 names while the count goes on, so a caller can tell that there were too many.
    for (char c = 'a'; c <= 'm'; ++c)
        thirteen += std::string(1, c) + "+";
    const briskel::FormulaNames many = briskel::CollectUnknowns(thirteen + "x", columns);
    EXPECT_EQ(many.count, 13);
    EXPECT_EQ(many.names.size(), 12u);
}

} // namespace
