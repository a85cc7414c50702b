// The numbers of Simple Regression against reference values: the certified Norris fit, and what
// R gives (tests/data/simple_regression/reference.csv, written by reference.R beside it) for
// coefficient tests, analysis of variance, lack of fit, prediction and confidence limits,
// studentized residuals, leverages and the correlations of the twelve models.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "kit/sample_statistics.h"
#include "analysis/simpleregression/simple_regression_fit.h"
#include "records/missing_value.h"
#include "tests/support/csv_table.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace layout = records::simpleregression;
using records::isMissing;
using records::kMissing;

// The two vectors are paired by index: element i of both comes from the same row of the table.
struct Columns {
    std::vector<double> x;
    std::vector<double> y;
};

// Two columns of a CSV file of the shared data, each divided by its scale.
Columns readColumns(const std::string& file, const std::string& xName, const std::string& yName, double scale = 1.0)
{
    const CsvTable table = readCsv(sharedFile("data/" + file));
    Columns columns;
    // The one scale divides both columns. With 100, the Height and Volume of trees.csv fall
    // between 0 and 1, where Y has to lie for the logistic and log-probit models.
    for (const double x : table.numbers(xName))
        columns.x.push_back(x / scale);
    for (const double y : table.numbers(yName))
        columns.y.push_back(y / scale);
    return columns;
}

// R's values by case, quantity and index.
class Reference {
public:
    Reference()
    {
        // A row is case, quantity, index and value. A later row with the same first three fields
        // would replace the earlier one, and kMissing is handed to csvNumber as its fallback.
        for (const auto& row : readCsv(testDataDir() / "simple_regression" / "reference.csv").rows)
            values_[{row[0], row[1], std::stoi(row[2])}] = csvNumber(row[3], kMissing);
    }
    // Quantities with a single value per case use the default index 0; the others are numbered by
    // coefficient, prediction, row or model.
    double operator()(const std::string& c, const std::string& q, int i = 0) const
    {
        const auto found = values_.find({c, q, i});
        EXPECT_NE(found, values_.end()) << c << " " << q << " " << i;
        // A key that is not in the table has already failed the test above. Returning kMissing
        // avoids reading through the end iterator and lets the test go on to its other checks.
        return found == values_.end() ? kMissing : found->second;
    }
    bool empty() const { return values_.empty(); }

private:
    std::map<std::tuple<std::string, std::string, int>, double> values_;
};

const Reference& reference()
{
    // The file is read at the first call and the table is then shared by the tests that follow.
    static const Reference values;
    return values;
}

// Closer than any printed digit could show.
void expectNear(double actual, double expected, const std::string& what)
{
    // The tolerance is absolute up to a size of 1 and relative beyond it: 1e-9 for an expected
    // 0.03, but 2e-5 for an expected 20000.
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

// A P-value far out in its tail keeps its digits too.
void expectRelative(double actual, double expected, const std::string& what)
{
    // For an expected 1e-12 the tolerance is 1e-21. Under expectNear a result of 0 would pass for
    // such a value.
    EXPECT_NEAR(actual, expected, 1e-9 * std::fabs(expected)) << what;
}

// This gives roughly the number of digits that agree: 1.001 against 1 gives 3. An exact match
// would need the logarithm of 0, so it counts as 15. The certified value must not be 0, since it
// is the divisor.
double logRelativeError(double actual, double certified)
{
    const double error = std::fabs(actual - certified);
    return error == 0.0 ? 15.0 : -std::log10(error / std::fabs(certified));
}

TEST(SimpleRegressionFit, NorrisMeetsCertifiedValues)
{
    std::ifstream in(sharedFile("reference/strd/linear/Norris.dat"));
    ASSERT_TRUE(in) << "Norris.dat";
    std::vector<double> x, y;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
        if (number >= 61) {
            std::stringstream fields(line);
            double yv, xv;
            // Y stands before X in the file. A line that does not give two numbers adds nothing.
            if (fields >> yv >> xv) {
                y.push_back(yv);
                x.push_back(xv);
            }
        }
    // A wrong start line or a cut file is caught here, before it could look like an error of the
    // fit.
    ASSERT_EQ(x.size(), 36u);
    const SimpleRegResults fit = SimpleRegLeastSquares({x, y, {}}, layout::kLinear);
    const SimpleRegSummary summary = SimpleRegSummarize(fit);
    // R-squared is kept as a percentage and the certified value is a fraction, hence the division
    // by 100.
    const struct {
        const char* name;
        double value;
        double certified;
    } checks[] = {
        {"B0", fit.a, -0.262323073774029},
        {"B1", fit.b, 1.00211681802045},
        {"sd B0", summary.intercept.standardError, 0.232818234301152},
        {"sd B1", summary.slope.standardError, 0.429796848199937E-03},
        {"residual sd", fit.s, 0.884796396144373},
        {"R-squared", summary.rSquared / 100.0, 0.999993745883712},
        {"SSR", summary.ssr, 4255954.13232369},
        {"SSE", fit.sse, 26.6173985294224},
        {"F", summary.f, 5436385.54079785},
    };
    // Twelve digits are asked of each value, which is close to what a double can hold.
    for (const auto& check : checks)
        EXPECT_GE(logRelativeError(check.value, check.certified), 12.0) << check.name << " " << check.value;
}

// Values far from 0 with a small spread: sums from the one-pass means and residuals from
// a + b X lose the residual sum of squares from its fourth digit (0.000825157 printed). The
// expected values are the exact sums over these doubles, in rational arithmetic.
TEST(SimpleRegressionFit, LargeCommonOffsetKeepsTheResidualSumOfSquares)
{
    // Steps of 0.5 are exact in a double at 1e10, so X carries no rounding of its own.
    std::vector<double> x;
    for (int i = 0; i < 10; ++i)
        x.push_back(1e10 + 0.5 * i);
    const std::vector<double> y = {30000000000.013, 30000000000.342, 30000000000.704002, 30000000001.038998,
                                   30000000001.409, 30000000001.752, 30000000002.093998, 30000000002.462,
                                   30000000002.785, 30000000003.151};
    const SimpleRegResults fit = SimpleRegLeastSquares({x, y, {}}, layout::kLinear);
    // The residuals are near 0.01 while Y is near 3e10, so much is lost if they are taken from the
    // full values. The sum of their squares is therefore held to 9 digits and the slope to 12.
    EXPECT_GE(logRelativeError(fit.b, 0.6986788662997159), 12.0) << fit.b;
    EXPECT_GE(logRelativeError(fit.sse, 0.000825076973573728), 9.0) << fit.sse;
}

TEST(SimpleRegressionFit, CarsMatchesRsSummaryAndLackOfFit)
{
    const Reference& r = reference();
    // Without the table the lookups below would fail one by one, so the test stops here with one
    // clear failure.
    ASSERT_FALSE(r.empty());
    const Columns cars = readColumns("cars.csv", "speed", "dist");
    // The empty third member means that no row carries an exclusion mark; all 50 rows enter the
    // fit.
    const SimpleRegData data{cars.x, cars.y, {}};
    const SimpleRegResults fit = SimpleRegLeastSquares(data, layout::kLinear);
    const SimpleRegSummary summary = SimpleRegSummarize(fit);
    const std::string c = "cars_linear";
    // The index follows the reference file: 0 is the intercept and 1 the slope, the order of the
    // loop's list.
    int k = 0;
    for (const CoefficientTest& test : {summary.intercept, summary.slope}) {
        expectNear(test.estimate, r(c, "estimate", k), "estimate");
        expectNear(test.standardError, r(c, "stderr", k), "standard error");
        expectNear(test.t, r(c, "t", k), "t");
        // The slope's P is about 1.5e-12, too small for the absolute tolerance of expectNear to
        // tell it from 0.
        expectRelative(test.p, r(c, "p", k), "P");
        ++k;
    }
    expectNear(summary.ssr, r(c, "ssr"), "SSR");
    expectNear(fit.sse, r(c, "sse"), "SSE");
    expectNear(fit.syy, r(c, "syy"), "Syy");
    expectNear(summary.f, r(c, "f"), "F");
    expectNear(summary.r, r(c, "r"), "r");
    expectNear(fit.s, r(c, "s"), "s");
    // 50 rows less the two coefficients.
    EXPECT_EQ(summary.dfError, 48);

    // The test splits the residual sum of squares into a part within rows of equal X and the rest.
    // It is handed the X values in sorted order beside the data in file order. The degrees of
    // freedom split too: with 19 distinct speeds, 50 - 19 = 31 are pure error and 19 - 2 = 17 lack
    // of fit, together the 48 above.
    const SimpleRegLackOfFit lof = SimpleRegLackOfFitTest(data, SortValues(cars.x, false), layout::kLinear, fit);
    expectNear(lof.pureErrorSS, r(c, "pure_ss"), "pure error");
    EXPECT_EQ(lof.pureErrorDf, static_cast<int>(r(c, "pure_df")));
    expectNear(lof.lackOfFitSS, r(c, "lof_ss"), "lack of fit");
    EXPECT_EQ(lof.lackOfFitDf, static_cast<int>(r(c, "lof_df")));
    expectNear(lof.f, r(c, "lof_f"), "lack-of-fit F");
    expectNear(lof.p, r(c, "lof_p"), "lack-of-fit P");
}

// Predictions, studentized residuals, leverages and fitted values of transformed models,
// back-transformed limits included (a reciprocal reverses them).
TEST(SimpleRegressionFit, PredictionsAndDiagnosticsMatchR)
{
    const Reference& r = reference();
    const struct {
        const char* name;
        const char* file;
        const char* x;
        const char* y;
        double scale;
        int model;
    } cases[] = {
        {"cars_linear", "cars.csv", "speed", "dist", 1.0, layout::kLinear},
        {"trees_multiplicative", "trees.csv", "Girth", "Volume", 1.0, layout::kMultiplicative},
        {"trees_reciprocal_y", "trees.csv", "Girth", "Volume", 1.0, layout::kReciprocalY},
        {"trees_log_probit", "trees.csv", "Height", "Volume", 100.0, layout::kLogProbit},
    };
    // The models get raw X and Y and transform them inside the fit, so a and b are compared on the
    // transformed scale, while predictions, limits and fitted values are compared on the scale of
    // Y.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Columns columns = readColumns(c.file, c.x, c.y, c.scale);
        const SimpleRegResults fit = SimpleRegLeastSquares({columns.x, columns.y, {}}, c.model);
        const SimpleRegSummary summary = SimpleRegSummarize(fit);
        expectNear(fit.a, r(c.name, "estimate", 0), "a");
        expectNear(fit.b, r(c.name, "estimate", 1), "b");
        expectNear(summary.slope.standardError, r(c.name, "stderr", 1), "slope standard error");
        expectRelative(summary.slope.p, r(c.name, "p", 1), "slope P");
        // The X values of the two predictions come from the reference file too, so both sides are
        // worked out at the same points.
        for (int k = 0; k < 2; ++k) {
            const auto p = SimpleRegPredict(fit, c.model, r(c.name, "x", k), 95.0);
            // The result is optional, and the lines below read through it, so an empty one has to
            // end the test here.
            ASSERT_TRUE(p.has_value());
            expectNear(p->predicted, r(c.name, "fit", k), "predicted");
            expectNear(p->lowerPrediction, r(c.name, "prediction_lower", k), "lower prediction limit");
            expectNear(p->upperPrediction, r(c.name, "prediction_upper", k), "upper prediction limit");
            // These limits are for the mean of Y at this X; the two above are for a single new
            // value and are wider.
            expectNear(p->lowerMean, r(c.name, "confidence_lower", k), "lower confidence limit");
            expectNear(p->upperMean, r(c.name, "confidence_upper", k), "upper confidence limit");
        }
        // The reference numbers the rows from 0 in file order, so the columns must not be sorted
        // before this loop.
        for (std::size_t i = 0; i < columns.x.size(); ++i) {
            const int row = static_cast<int>(i);
            const SimpleRegRowDiagnostics d = SimpleRegDiagnose(fit, c.model, columns.x[i], columns.y[i]);
            expectNear(d.studentized, r(c.name, "rstudent", row), "studentized residual " + std::to_string(row));
            expectNear(d.leverage, r(c.name, "hat", row), "leverage " + std::to_string(row));
            expectNear(d.fitted, r(c.name, "fitted", row), "fitted " + std::to_string(row));
        }
    }
}

// The ranking of the models: R's correlations, largest absolute first, no fit where the data
// leave a model's domain or the pole of models 2 and 8 falls inside the X range.
TEST(SimpleRegressionFit, ModelComparisonRanksRsCorrelations)
{
    const Reference& r = reference();
    // Models 10 and 11, logistic and log-probit, want Y between 0 and 1, which dist and the
    // unscaled Volume exceed. Model 2 is the reciprocal of Y and drops out through its pole. With
    // both columns divided by 100 the last case fits all twelve models.
    const struct {
        const char* name;
        const char* file;
        const char* x;
        const char* y;
        double scale;
        std::vector<int> withoutFit;
    } cases[] = {
        {"cars_compare", "cars.csv", "speed", "dist", 1.0, {2, 10, 11}},
        {"trees_compare", "trees.csv", "Girth", "Volume", 1.0, {2, 10, 11}},
        {"trees_height_compare", "trees.csv", "Height", "Volume", 100.0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Columns columns = readColumns(c.file, c.x, c.y, c.scale);
        // The iterators are dereferenced below, so the columns must not be empty.
        const auto [xMin, xMax] = std::minmax_element(columns.x.begin(), columns.x.end());
        const auto [yMin, yMax] = std::minmax_element(columns.y.begin(), columns.y.end());
        const SimpleRegRanges ranges{
            *xMin, *xMax, *yMin, *yMax, static_cast<int>(columns.x.size()), static_cast<int>(columns.y.size())};
        const auto ranked = SimpleRegCompareModels({columns.x, columns.y, {}}, ranges);
        std::vector<int> withoutFit;
        // No correlation exceeds 1 in size, so the first model passes the order check whatever its
        // value.
        double previous = 2.0;
        for (const SimpleRegModelRank& row : ranked) {
            if (isMissing(row.r)) {
                withoutFit.push_back(row.model);
                continue;
            }
            // The list stays empty until the first model without a fit, so a fitted model ranked
            // after one of those fails here.
            EXPECT_TRUE(withoutFit.empty()) << "models without a fit come last";
            expectNear(row.r, r(c.name, "r", row.model), "r of model " + std::to_string(row.model));
            // Equal sizes may stand side by side. The comparison is by absolute value, so a
            // falling relation ranks with a rising one of the same strength.
            EXPECT_LE(std::fabs(row.r), previous);
            previous = std::fabs(row.r);
        }
        // The order counts as well: models without a fit are expected by rising number.
        EXPECT_EQ(withoutFit, c.withoutFit);
    }
}

TEST(SimpleRegressionFit, TransformsAndDomains)
{
    // T(X), T(Y) and the back-transform of T(Y) for a value inside every domain.
    const double v = 0.25;
    // The position in both lists is the model's number. For v = 0.25 the reciprocal is 4 and the
    // square root 0.5, so model 4, the double reciprocal, has 4 in both lists.
    const double expectedX[] = {v, v, v, 4.0, 4.0, std::log(v), std::log(v), 0.5, v, 4.0, v, std::log(v)};
    // The last two are the logit, the logarithm of 0.25 / 0.75, and the normal quantile of 0.25.
    const double expectedY[] = {
        v, std::log(v), 4.0, v, 4.0, v, std::log(v), v, 0.5, std::log(v), std::log(v / 0.75), -0.67448975019608171};
    for (int m = 0; m < layout::kModelCount; ++m) {
        SCOPED_TRACE(m);
        EXPECT_NEAR(SimpleRegTransform(v, m, kSideX), expectedX[m], 1e-15);
        EXPECT_NEAR(SimpleRegTransform(v, m, kSideY), expectedY[m], 1e-12);
        // Going there and back must return v, which ties the two functions together for each model
        // without a table of its own.
        EXPECT_NEAR(SimpleRegBackTransform(SimpleRegTransform(v, m, kSideY), m), v, 1e-12);
        // A missing value passes through unchanged and does not reach a logarithm or a root.
        EXPECT_EQ(SimpleRegTransform(kMissing, m, kSideY), kMissing);
    }
    // A range that holds 0 without a value of 0 is outside the reciprocal's domain.
    const struct {
        double minimum, maximum;
        int model, side, valid;
    } domains[] = {
        {-1, 2, layout::kReciprocalX, kSideX, 0},       {0.5, 2, layout::kReciprocalX, kSideX, 1},
        {-2, -1, layout::kDoubleReciprocal, kSideY, 1}, {0, 3, layout::kExponential, kSideY, 0},
        {0, 3, layout::kSquareRootX, kSideX, 1},        {-0.1, 3, layout::kSquareRootY, kSideY, 0},
        {0.1, 1, layout::kLogistic, kSideY, 0},         {0.1, 0.9, layout::kLogProbit, kSideY, 1},
        {0, 1, layout::kLogarithmicX, kSideX, 0},       {-5, 5, layout::kLinear, kSideY, 1},
    };
    // The bounds differ by transform: 0 is valid under a square root but not under a logarithm, a
    // range wholly below 0 is valid for a reciprocal, and the logistic model refuses a Y of
    // exactly 1.
    for (const auto& d : domains)
        EXPECT_EQ(SimpleRegDomainValid(d.minimum, d.maximum, d.model, d.side), d.valid)
            << d.model << " " << d.side << " " << d.minimum;
    // The back-transforms at their limits.
    EXPECT_EQ(SimpleRegBackTransform(-300.0, layout::kExponential), 0.0);
    // exp(300) would still fit in a double, so the cut to missing comes earlier than overflow. On
    // the low side the result is exactly 0 instead of a tiny number.
    EXPECT_EQ(SimpleRegBackTransform(300.0, layout::kExponential), kMissing);
    // The logistic curve levels off at 1, so a large argument has a proper value and is not
    // missing.
    EXPECT_EQ(SimpleRegBackTransform(300.0, layout::kLogistic), 1.0);
    // The reciprocal of 0 has no value, so it comes back as missing and not as infinity.
    EXPECT_EQ(SimpleRegBackTransform(0.0, layout::kReciprocalY), kMissing);
    // A square root cannot be negative, so a fitted value below 0 becomes 0; squaring it would
    // have given 4.
    EXPECT_EQ(SimpleRegBackTransform(-2.0, layout::kSquareRootY), 0.0);
}

TEST(SimpleRegressionFit, FailuresOfTheFit)
{
    // The members are the smallest and largest X, the smallest and largest Y, and the two counts.
    const SimpleRegRanges constantX{3, 3, 1, 5, 4, 4};
    EXPECT_EQ(SimpleRegCheckRanges(constantX, layout::kLinear), 1042);
    // A single value has no spread in X either, so it gets the same message as a constant column.
    const SimpleRegRanges oneValue{1, 1, 2, 2, 1, 1};
    EXPECT_EQ(SimpleRegCheckRanges(oneValue, layout::kLinear), 1042);
    const SimpleRegRanges zeroInY{1, 4, 0, 5, 4, 4};
    EXPECT_EQ(SimpleRegCheckRanges(zeroInY, layout::kLinear), 0);
    // The same ranges pass for the linear model just above. It is the logarithm of Y that has no
    // value at 0.
    EXPECT_EQ(SimpleRegCheckRanges(zeroInY, layout::kExponential), 4);
    const SimpleRegRanges zeroInsideX{-1, 4, 1, 5, 4, 4};
    // The ends -1 and 4 both have a reciprocal, but the range between them holds 0, and that is
    // enough to refuse it.
    EXPECT_EQ(SimpleRegCheckRanges(zeroInsideX, layout::kReciprocalX), 4);

    // 1/Y = 1 - 0.5 X crosses 0 at X = 2, inside the data: the reciprocal-Y fit fails there,
    // while the linear fit of the same data stands.
    const std::vector<double> x = {1, 1.5, 2.5, 3};
    std::vector<double> y;
    for (double v : x)
        y.push_back(1.0 / (1.0 - 0.5 * v));
    // The Y values are 2, 4, -4 and -2, so y[2] is the smallest and y[1] the largest.
    const SimpleRegRanges ranges{1, 3, y[2], y[1], 4, 4};
    const SimpleRegResults reciprocal = SimpleRegLeastSquares({x, y, {}}, layout::kReciprocalY);
    // The fitted 1/Y is a + b X, which is 0 at X = -a / b: with a = 1 and b = -0.5 that is 2.
    EXPECT_NEAR(-reciprocal.a / reciprocal.b, 2.0, 1e-12);
    EXPECT_EQ(SimpleRegCheckFit(reciprocal, ranges, layout::kReciprocalY), 4);
    EXPECT_EQ(SimpleRegCheckFit(SimpleRegLeastSquares({x, y, {}}, layout::kLinear), ranges, layout::kLinear), 0);

    // Rows with a missing value or an exclusion mark are left out; two rows fit exactly.
    const std::vector<double> xs = {1, 2, kMissing, 4, 9};
    const std::vector<double> ys = {3, 5, 7, kMissing, 1};
    const std::vector<std::int32_t> marks = {0, 0, 0, 0, 1};
    // The third row lacks X, the fourth lacks Y and the fifth is marked. That leaves (1, 3) and
    // (2, 5), the line Y = 1 + 2X.
    const SimpleRegResults two = SimpleRegLeastSquares({xs, ys, marks}, layout::kLinear);
    EXPECT_EQ(two.n, 2.0);
    EXPECT_DOUBLE_EQ(two.b, 2.0);
    EXPECT_DOUBLE_EQ(two.a, 1.0);
    EXPECT_EQ(two.sse, 0.0);
    // Two rows leave 2 - 2 = 0 degrees of freedom, and s is then 0, not the NaN that 0 / 0 would
    // give.
    EXPECT_EQ(two.s, 0.0);
    const SimpleRegSummary summary = SimpleRegSummarize(two);
    // With no degrees of freedom left there is nothing to judge the slope by, so its standard
    // error, t and F are missing, while the mean square is reported as 0.
    EXPECT_EQ(summary.slope.standardError, kMissing);
    EXPECT_EQ(summary.slope.t, kMissing);
    EXPECT_EQ(summary.f, kMissing);
    EXPECT_EQ(summary.mse, 0.0);
}

TEST(SimpleRegressionFit, LackOfFitWithoutRepeatsWithEqualRepeatsAndWithTwoLevels)
{
    // Pure error has the number of rows less the number of distinct X, and lack of fit the number
    // of distinct X less 2. For {1, 1, 2, 3, 3, 4} that is 6 - 4 = 2 and 4 - 2 = 2; for {1, 1, 1,
    // 2, 2} it is 5 - 2 = 3 and 2 - 2 = 0.
    const struct {
        const char* name;
        std::vector<double> x;
        std::vector<double> y;
        int pureDf;
        int lackDf;
        bool tested;
        bool lackMeanSquare;
    } cases[] = {
        {"three distinct X", {1, 2, 3}, {1, 3, 2}, 0, 1, false, true},
        {"equal Y within repeats", {1, 1, 2, 3, 3, 4}, {2, 2, 5, 4, 4, 9}, 2, 2, false, true},
        {"two levels", {1, 1, 1, 2, 2}, {1, 2, 4, 5, 7}, 3, 0, false, false},
        {"repeats that differ", {1, 1, 2, 3, 3, 4}, {2, 3, 5, 4, 6, 9}, 2, 2, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SimpleRegData data{c.x, c.y, {}};
        const SimpleRegResults fit = SimpleRegLeastSquares(data, layout::kLinear);
        const SimpleRegLackOfFit test = SimpleRegLackOfFitTest(data, SortValues(c.x, false), layout::kLinear, fit);
        EXPECT_EQ(test.pureErrorDf, c.pureDf);
        EXPECT_EQ(test.lackOfFitDf, c.lackDf);
        // An F needs degrees of freedom on both sides and a pure error above 0; the first three
        // cases each lack one of these.
        EXPECT_EQ(!isMissing(test.f), c.tested);
        // The mean square needs only its own degrees of freedom, so it can be present where F is
        // missing.
        EXPECT_EQ(!isMissing(test.lackOfFitMS), c.lackMeanSquare);
        // Without repeated X there is no pure error to take off, so the whole residual sum of
        // squares is lack of fit, to the last bit.
        if (c.pureDf == 0) {
            EXPECT_EQ(test.lackOfFitSS, fit.sse);
        }
        // Both degrees of freedom are positive here, so the one reason left for a missing F is a
        // pure error of 0, which would be its divisor.
        if (!c.tested && c.pureDf > 0 && c.lackDf > 0) {
            EXPECT_EQ(test.pureErrorSS, 0.0);
        }
    }
}

// A row whose leverage is 1 (every other row at one X) and a row that carries all the residual
// variation have no finite studentized residual: the unbounded value, never a NaN or a throw.
TEST(SimpleRegressionFit, StudentizedResidualsWithoutAFiniteValue)
{
    const std::vector<double> x = {1, 1, 1, 5};
    const std::vector<double> y = {1, 2, 3, 8};
    const SimpleRegResults fit = SimpleRegLeastSquares({x, y, {}}, layout::kLinear);
    const SimpleRegRowDiagnostics lever = SimpleRegDiagnose(fit, layout::kLinear, 5, 8);
    // The mean of X is 2 and its sum of squares 3 + 9 = 12, so the leverage is 1/4 + 9/12 = 1. The
    // line passes through this row, and the factor 1 - leverage that scales its residual is 0.
    EXPECT_EQ(lever.leverage, 1.0);
    EXPECT_EQ(lever.studentized, layout::kUnbounded) << "no sign: the residual is 0 but for rounding";

    // Four points on a line but one: deleting that one leaves a perfect fit.
    const std::vector<double> x2 = {1, 2, 3, 4, 5};
    // All points but (4, 9) lie on Y = 2X.
    const std::vector<double> y2 = {2, 4, 6, 9, 10};
    const SimpleRegResults fit2 = SimpleRegLeastSquares({x2, y2, {}}, layout::kLinear);
    const SimpleRegRowDiagnostics alone = SimpleRegDiagnose(fit2, layout::kLinear, 4, 9);
    // Without that row the others leave no residual at all, so the divisor is 0 while the row's
    // own residual is positive.
    EXPECT_EQ(alone.deletedStandardError, 0.0);
    EXPECT_EQ(alone.studentized, layout::kUnbounded);
    // The other rows share the same fit and must give a number too, whatever its size.
    for (std::size_t i = 0; i < x2.size(); ++i)
        EXPECT_FALSE(std::isnan(SimpleRegDiagnose(fit2, layout::kLinear, x2[i], y2[i]).studentized)) << i;
}

} // namespace
} // namespace orvan::test
