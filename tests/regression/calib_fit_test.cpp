// The calibration models as plain functions: the transforms and domains of the models, the fit on
// cars against R (tests/data/calib/calib_reference.R), the lack-of-fit test, predictions and the
// calibration interval, the broken line, and the checks of a stored statistics column.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "modules/regression/calib_fit.h"
#include "tests/support/csv_table.h"
#include "tests/support/test_support.h"

namespace briskel {
namespace {

using namespace records::calib;
// The tests look for this marker with EXPECT_EQ and EXPECT_NE, so it has to be an ordinary number:
// a NaN would never compare equal to itself.
constexpr double kMissing = kCalibMissing;

// Reads the R results afresh on each call. The tests fetch entries with at(), so a misspelt or
// absent key throws instead of yielding an empty vector.
std::map<std::string, std::vector<double>> reference()
{
    return orvan::test::readReferenceValues(orvan::test::testDataDir() / "calib" / "calib_reference.txt");
}

// Two numeric columns of a shared data set.
CalibRows columns(const std::string& file, std::size_t xColumn, std::size_t yColumn)
{
    // Only x and y are filled. Weights, exclusions and the use column stay empty, and the fit then
    // takes the rows as they are: cars gives n = 50 below.
    CalibRows rows;
    for (const std::vector<std::string>& cells : orvan::test::readCsv(orvan::test::sharedFile(file)).rows) {
        // at() makes a row with too few cells throw rather than shift or drop a value, which would
        // silently change the fit.
        rows.x.push_back(orvan::test::csvNumber(cells.at(xColumn)));
        rows.y.push_back(orvan::test::csvNumber(cells.at(yColumn)));
    }
    return rows;
}

// Column 0 is the regressor and column 1 the response; swapping them would give another line and
// fail against R.
CalibRows cars()
{
    return columns("data/cars.csv", 0, 1);
}

// The tolerance is relative for expected values above 1 in size and absolute below that. With
// 1e-12, an expected 200 allows a difference of 2e-10, while 0.01 still allows 1e-12, so values
// near zero do not demand impossible precision.
void expectRelative(double got, double expected, double tolerance, const std::string& what)
{
    EXPECT_NEAR(got, expected, tolerance * std::max(1.0, std::fabs(expected))) << what;
}

TEST(CalibModels, TransformsInvertWithinTheirDomainsAndRefuseOutside)
{
    // ySide tells the functions whether the value belongs to Y or to X, since a model may
    // transform one side and leave the other alone.
    struct Case {
        int type;
        bool ySide;
        double inside, outside;
    };
    const Case cases[] = {
        {kExponential, true, 2.5, 0.0},    {kReciprocalY, true, -0.5, 0.0},  {kSquareRootY, true, 4.0, -1.0},
        {kLogistic, true, 0.25, 1.0},      {kLogProbit, true, 0.9, 0.0},     {kReciprocalX, false, 3.0, 0.0},
        {kLogarithmicX, false, 7.0, -2.0}, {kSquareRootX, false, 0.0, -0.1}, {kMultiplicative, false, 1e-3, 0.0},
        {kSCurve, true, 10.0, -1.0},
    };
    // Each model gets one value inside its domain, which must survive the way there and back, and
    // one outside it, which must give the missing marker. Several outside values sit exactly on
    // the border, such as 0 for a logarithm or 1 for the logistic, so they also pin down that the
    // border is excluded.
    for (const Case& c : cases) {
        const double t = CalibTransform(c.inside, c.type, c.ySide);
        ASSERT_NE(t, kMissing) << c.type;
        EXPECT_NEAR(CalibUntransform(t, c.type, c.ySide), c.inside, 1e-12) << c.type;
        EXPECT_EQ(CalibTransform(c.outside, c.type, c.ySide), kMissing) << c.type;
        // A range of one point is accepted when that point is in the domain.
        EXPECT_TRUE(CalibRangeFits(c.inside, c.inside, c.type, c.ySide)) << c.type;
        // The outside value may lie on either side of the inside one, so the two are sorted first.
        // The logistic is asked about 0.25 to 1, the square root of Y about -1 to 4.
        EXPECT_FALSE(CalibRangeFits(std::min(c.outside, c.inside), std::max(c.outside, c.inside), c.type, c.ySide))
            << c.type;
    }
    // One sign is enough for a reciprocal, never both; the linear model takes anything.
    EXPECT_TRUE(CalibRangeFits(-5, -1, kReciprocalY, true));
    // The range runs through 0, where 1/y does not exist, although both of its ends have a
    // reciprocal.
    EXPECT_FALSE(CalibRangeFits(-5, 1, kReciprocalY, true));
    EXPECT_TRUE(CalibRangeFits(-5, 1, kLinear, true));
    // The exponentials stop at 200 either way; the logistic reaches exactly 0 and 1.
    EXPECT_EQ(CalibUntransform(-250, kExponential, true), 0.0);
    // The two ends differ: a far too small exponent settles at 0, a far too large one has no
    // usable value and is missing.
    EXPECT_EQ(CalibUntransform(250, kExponential, true), kMissing);
    EXPECT_EQ(CalibUntransform(250, kLogistic, true), 1.0);
    // Squaring -3 would give 9, a value whose root is 3 and not -3. A negative root is therefore
    // cut off at 0.
    EXPECT_EQ(CalibUntransform(-3, kSquareRootY, true), 0.0);
}

TEST(CalibModels, TheLinearFitOnCarsIsRs)
{
    const auto r = reference();
    // The default settings mean the straight line with a constant, which the two coefficients
    // checked below confirm.
    const CalibFit fit = FitCalibration(cars(), {});
    ASSERT_EQ(fit.error, CalibError::kNone);
    const CalibStatistics& s = fit.statistics;
    // The coefficients open the statistics, intercept first and slope second, and their standard
    // errors follow the same order from kStatErrorsFirst on.
    for (int k = 0; k < 2; ++k) {
        expectRelative(s[static_cast<std::size_t>(k)], r.at("cars_coefficients")[static_cast<std::size_t>(k)], 1e-12,
                       "coefficient");
        expectRelative(s[static_cast<std::size_t>(kStatErrorsFirst + k)], r.at("cars_errors")[static_cast<std::size_t>(k)],
                       1e-12, "standard error");
    }
    EXPECT_EQ(s[kStatRows], 50);
    EXPECT_EQ(s[kStatCoefficients], 2);
    expectRelative(s[kStatModelSS], r.at("cars_anova")[0], 1e-12, "model SS");
    expectRelative(s[kStatResidualSS], r.at("cars_anova")[1], 1e-12, "SSE");
    expectRelative(s[kStatStandardError], r.at("cars_r_rsquared_s")[2], 1e-12, "s");
    expectRelative(s[kStatLackOfFitSS], r.at("cars_lack_of_fit")[0], 1e-10, "lack of fit");
    // The residual's 48 degrees of freedom, 50 rows less 2 coefficients, split in two. The 50 rows
    // hold 19 distinct X values, so lack of fit gets 19 - 2 = 17 and pure error 50 - 19 = 31.
    EXPECT_EQ(s[kStatLackOfFitDf], 17);
    expectRelative(s[kStatPureErrorSS], r.at("cars_pure_error")[0], 1e-10, "pure error");
    EXPECT_EQ(s[kStatPureErrorDf], 31);
    // The per-row results stand in the order of the input rows, as R's do, so they are compared
    // index by index.
    for (std::size_t i = 0; i < 50; ++i) {
        expectRelative(fit.predicted[i], r.at("cars_fitted")[i], 1e-12, "fitted");
        expectRelative(fit.leverages[i], r.at("cars_hat")[i], 1e-12, "leverage");
        expectRelative(fit.studentized[i], r.at("cars_rstudent")[i], 1e-10, "studentized");
    }
    // Entry 0 counts the estimation rows and entry 1 is their mean squared error, the square of s.
    // Entry 6 counts the validation rows; with none of them, entry 7 has nothing to average and is
    // missing.
    EXPECT_EQ(fit.residualTable[0], 50);
    expectRelative(fit.residualTable[1], r.at("cars_r_rsquared_s")[2] * r.at("cars_r_rsquared_s")[2], 1e-12, "MSE");
    EXPECT_EQ(fit.residualTable[6], 0) << "no validation rows";
    EXPECT_EQ(fit.residualTable[7], kMissing);
}

TEST(CalibModels, TransformedModelsAreLeastSquaresOnTheirScales)
{
    const auto r = reference();
    // x and y are zero-based column numbers in the file, and key names the line of R's results.
    struct Case {
        const char* file;
        std::size_t x, y;
        int type;
        const char* key;
    };
    const Case cases[] = {{"data/trees.csv", 0, 2, kMultiplicative, "trees_multiplicative"},
                          {"data/pressure.csv", 0, 1, kExponential, "pressure_exponential"}};
    for (const Case& c : cases) {
        CalibSettings settings;
        settings.type = c.type;
        const CalibFit fit = FitCalibration(columns(c.file, c.x, c.y), settings);
        ASSERT_EQ(fit.error, CalibError::kNone) << c.key;
        const std::vector<double>& v = r.at(c.key);
        // The reference line holds intercept, slope, their two standard errors, s and R-squared in
        // percent. The coefficients are compared as they stand on the transformed scale, not
        // converted back.
        expectRelative(fit.statistics[kStatIntercept], v[0], 1e-11, c.key);
        expectRelative(fit.statistics[kStatSlope], v[1], 1e-11, c.key);
        expectRelative(fit.statistics[kStatErrorsFirst], v[2], 1e-10, c.key);
        expectRelative(fit.statistics[kStatErrorsFirst + 1], v[3], 1e-10, c.key);
        expectRelative(fit.statistics[kStatStandardError], v[4], 1e-11, c.key);
        expectRelative(100 * fit.statistics[kStatModelSS] / fit.statistics[kStatTotalSS], v[5], 1e-11, c.key);
    }
}

TEST(CalibModels, PredictionsAndTheCalibrationIntervalAreRs)
{
    const auto r = reference();
    const CalibStatistics s = FitCalibration(cars(), {}).statistics;
    // The level is given in percent, and 48 is the 50 rows less the two coefficients.
    const double t = CalibQuantile(95, 48);
    // The third argument chooses the limits: 1 for a single new observation, 0 for the mean
    // response, -1 for no limits. The reference holds the estimate first, then the prediction
    // limits, then the narrower confidence limits.
    const CalibPrediction single = CalibPredictY(s, 25, 1, t);
    const CalibPrediction mean = CalibPredictY(s, 25, 0, t);
    const std::vector<double>& p = r.at("cars_predict_25");
    expectRelative(single.estimate, p[0], 1e-12, "Y at 25");
    expectRelative(single.lower, p[1], 1e-12, "prediction limit");
    expectRelative(single.upper, p[2], 1e-12, "prediction limit");
    expectRelative(mean.lower, p[3], 1e-12, "confidence limit");
    expectRelative(mean.upper, p[4], 1e-12, "confidence limit");
    EXPECT_EQ(CalibPredictY(s, 25, -1, t).lower, kMissing) << "the estimate alone";

    // Here the third argument is the number of measurements whose mean is 50, and the answer is
    // the X that belongs to it.
    const CalibPrediction x = CalibInversePredict(s, 50, 1, t);
    const std::vector<double>& inverse = r.at("cars_inverse_50");
    expectRelative(x.estimate, inverse[0], 1e-12, "X for 50");
    expectRelative(x.lower, inverse[1], 1e-12, "lower");
    expectRelative(x.upper, inverse[2], 1e-12, "upper");
    // The mean of four measurements narrows the interval.
    const CalibPrediction four = CalibInversePredict(s, 50, 4, t);
    expectRelative(four.lower, r.at("cars_inverse_50_m4")[0], 1e-12, "lower of 4");
    expectRelative(four.upper, r.at("cars_inverse_50_m4")[1], 1e-12, "upper of 4");

    // A zero slope reads nothing back.
    CalibStatistics flat = s;
    // Reading back divides by the slope, so 0 leaves no X to report. The change is made to a copy,
    // and the other statistics stay those of a real fit.
    flat[kStatSlope] = 0;
    const CalibPrediction none = CalibInversePredict(flat, 50, 1, t);
    EXPECT_EQ(none.estimate, kMissing);
    EXPECT_EQ(none.lower, kMissing);
}

TEST(CalibModels, LimitsKeepTheirOrderAndDomainOnTransformedScales)
{
    CalibRows rows;
    rows.x = {1, 2, 3, 4, 5, 6, 7, 8};
    rows.y = {10.2, 5.1, 3.5, 2.4, 2.1, 1.6, 1.5, 1.2};
    CalibSettings reciprocal;
    reciprocal.type = kReciprocalX;
    const CalibStatistics s = FitCalibration(rows, reciprocal).statistics;
    // With a positive slope on 1/x, Y falls as X grows, and turning the limits back reverses them:
    // 0.2 and 0.5 on the 1/x scale become 5 and 2. This assertion makes sure the data really lead
    // to that case.
    ASSERT_GT(s[kStatSlope], 0);
    const CalibPrediction x = CalibInversePredict(s, 3.0, 1, CalibQuantile(95, 6));
    EXPECT_LT(x.lower, x.estimate);
    EXPECT_LT(x.estimate, x.upper);

    // A square-root-Y lower limit that would be negative is 0.
    CalibRows small;
    small.x = {1, 2, 3, 4, 5, 6};
    small.y = {0.01, 0.8, 0.3, 2.0, 1.1, 3.5};
    CalibSettings root;
    root.type = kSquareRootY;
    const CalibStatistics sr = FitCalibration(small, root).statistics;
    // Squaring a negative root limit would turn it positive, -0.5 into 0.25, and put the lower
    // limit too high. The 99 percent level widens the interval enough to push the limit below zero
    // near the small end of the data; 4 is 6 rows less 2 coefficients.
    EXPECT_EQ(CalibPredictY(sr, 1.0, 1, CalibQuantile(99, 4)).lower, 0.0);

    // Without a constant the interval measures Y from zero: no 1/n term.
    CalibSettings origin;
    origin.constant = false;
    const CalibStatistics so = FitCalibration(cars(), origin).statistics;
    EXPECT_EQ(so[kStatIntercept], 0);
    EXPECT_EQ(so[kStatCoefficients], 1);
    // One coefficient instead of two leaves 50 - 1 = 49 degrees of freedom.
    const double t = CalibQuantile(95, 49);
    const CalibPrediction xo = CalibInversePredict(so, 50, 1, t);
    const double b = so[kStatSlope];
    // The 1 stands for the scatter of one measurement and the second term for the uncertainty of
    // the slope, which grows with the distance of the estimate 50 / b from zero. Dividing by b
    // carries the result from the Y scale to X.
    const double half = std::sqrt(1 + std::pow(50 / b, 2) / so[kStatSxx]) / b * so[kStatStandardError] * t;
    EXPECT_NEAR(xo.upper - xo.estimate, half, 1e-10);
}

TEST(CalibModels, TheLackOfFitNeedsRepeatedX)
{
    CalibRows rows;
    // Six different X values leave no repeats to measure pure error by. The whole residual sum of
    // squares then counts as lack of fit, with 6 - 2 = 4 degrees of freedom.
    rows.x = {1, 2, 3, 4, 5, 6};
    rows.y = {1.1, 1.9, 3.2, 3.8, 5.3, 5.9};
    const CalibStatistics s = FitCalibration(rows, {}).statistics;
    EXPECT_DOUBLE_EQ(s[kStatLackOfFitSS], s[kStatResidualSS]);
    EXPECT_EQ(s[kStatLackOfFitDf], 4);
    EXPECT_EQ(s[kStatPureErrorSS], 0);
    EXPECT_EQ(s[kStatPureErrorDf], 0);
}

TEST(CalibModels, RowsLeftOutOfTheFit)
{
    CalibRows rows = cars();
    // The fit of all rows is kept to show at the end that leaving rows out really moved the slope.
    const CalibFit whole = FitCalibration(rows, {});
    // A missing weight, an excluded row and a validation row leave the fit; each keeps its
    // prediction, the excluded one without leverage or Studentized residual, and only the
    // validation row enters the validation column.
    rows.weights.assign(50, 1.0);
    rows.weights[0] = kMissing;
    rows.excluded.assign(50, 0);
    rows.excluded[1] = 1;
    // In the use column 1 puts a row into the fit and 0 makes it a validation row.
    rows.use.assign(50, 1.0);
    rows.use[2] = 0.0;
    const CalibFit fit = FitCalibration(rows, {});
    // Three different rows are left out for three different reasons, so 50 - 3 = 47 remain.
    EXPECT_EQ(fit.statistics[kStatRows], 47);
    EXPECT_NE(fit.predicted[1], kMissing);
    EXPECT_EQ(fit.leverages[1], kMissing);
    EXPECT_EQ(fit.studentized[1], kMissing);
    // A validation row still has a leverage, because its X can be placed against the fitted rows.
    // It has no Studentized residual, just like the excluded row.
    EXPECT_NE(fit.leverages[2], kMissing);
    EXPECT_EQ(fit.studentized[2], kMissing);
    EXPECT_EQ(fit.residualTable[0], 47) << "the excluded row stays out of the estimation rows";
    EXPECT_EQ(fit.residualTable[6], 1);
    EXPECT_NE(fit.statistics[kStatSlope], whole.statistics[kStatSlope]);
}

TEST(CalibModels, TheBrokenLineSolvesBothSegmentsBack)
{
    CalibRows rows;
    for (int i = 0; i < 20; ++i) {
        const double x = i;
        rows.x.push_back(x);
        // The slope is 0.5 up to the knee at 9.3 and 0.5 + 1.5 = 2 after it. The last term is a
        // fixed pattern of -0.1, 0, 0.1, -0.05 and 0.05 that stands in for noise and keeps the
        // test repeatable.
        rows.y.push_back(1.0 + 0.5 * x + (x > 9.3 ? 1.5 * (x - 9.3) : 0.0) + 0.05 * ((i * 7) % 5 - 2));
    }
    CalibSettings settings;
    settings.type = kPiecewise;
    settings.kneeEstimated = true;
    // The knee is only a starting value here. It is set away from 9.3 so that the estimate has to
    // move, and as an estimated quantity it counts as the fourth coefficient.
    settings.knee = 8.0;
    const CalibFit fit = FitCalibration(rows, settings);
    ASSERT_EQ(fit.error, CalibError::kNone);
    const CalibStatistics& s = fit.statistics;
    EXPECT_EQ(s[kStatCoefficients], 4);
    EXPECT_NEAR(s[kStatKnee], 9.3, 0.2);
    EXPECT_NEAR(s[kStatDelta], 1.5, 0.05);
    // The line reaches about 5.65 at the knee, so each Y falls on its own segment: 2 is reached
    // near X = 2 on the first, 12 near 9.3 + 6.35 / 2 = 12.5 on the second. The 16 is 20 rows less
    // 4 coefficients.
    for (double y : {2.0, 12.0}) {
        const CalibPrediction x = CalibInversePredict(s, y, 1, CalibQuantile(95, 16));
        ASSERT_NE(x.estimate, kMissing) << y;
        // Predicting at the X just found must return the Y it came from, which would fail if the
        // wrong segment had been solved.
        EXPECT_NEAR(CalibPredictY(s, x.estimate, -1, 0).estimate, y, 1e-9) << y;
        EXPECT_LT(x.lower, x.estimate);
        EXPECT_GT(x.upper, x.estimate);
    }
}

TEST(CalibModels, AStoredStatisticsColumnIsChecked)
{
    const CalibStatistics s = FitCalibration(cars(), {}).statistics;
    std::vector<double> column(s.begin(), s.end());
    // The untouched column has to pass first; otherwise the refusals below would prove nothing
    // about the one value each case changes.
    EXPECT_TRUE(CalibStatisticsValid(column));
    struct Case {
        const char* what;
        int index;
        double value;
    };
    // Each case breaks one rule: a code outside the models, a flag that is neither 0 nor 1, a
    // missing entry, a negative sum of squares, fewer rows than coefficients, a range whose ends
    // coincide, and three coefficients for a straight line that has two.
    const Case cases[] = {{"model type 13", kStatModelType, 13},  {"half a constant", kStatConstant, 0.5},
                          {"a missing value", 30, kMissing},       {"negative SSE", kStatResidualSS, -1},
                          {"n below t", kStatRows, 1},             {"empty range", kStatRangeHigh, s[kStatRangeLow]},
                          {"t not the model's", kStatCoefficients, 3}};
    for (const Case& c : cases) {
        std::vector<double> bad = column;
        bad[static_cast<std::size_t>(c.index)] = c.value;
        EXPECT_FALSE(CalibStatisticsValid(bad)) << c.what;
    }
    // The length is checked as well: one value fewer than the full column is refused even though
    // the values left are good.
    column.pop_back();
    EXPECT_FALSE(CalibStatisticsValid(column)) << "54 values";
}

TEST(CalibModels, AReciprocalOrRootLineThroughZeroIsRefused)
{
    // All other statistics are zero, so the answer can depend only on the type, the line and the
    // range asked about.
    CalibStatistics s{};
    s[kStatModelType] = kReciprocalY;
    s[kStatIntercept] = -2.0;
    s[kStatSlope] = 1.0;
    // The line -2 + x is zero at X = 2. That lies within 0 to 5 but not within 3 to 5, and it
    // matters because 1/y is undefined there. The linear model has nothing to invert and accepts
    // the crossing.
    EXPECT_TRUE(CalibLineCrossesZero(s, 0, 5));
    EXPECT_FALSE(CalibLineCrossesZero(s, 3, 5));
    s[kStatModelType] = kLinear;
    EXPECT_FALSE(CalibLineCrossesZero(s, 0, 5));
}

TEST(CalibModels, ModelsSharingTheirScaledColumnsFitAsEachAlone)
{
    // Proportions in (0, 1) for the logit and probit scales, a zero and a negative value that
    // some scales refuse, so that each model drops rows of its own.
    CalibRows rows;
    // Row 3 has X = 0, row 7 a negative X and row 5 Y = 0. The other Y values rise from 0.02 to
    // 0.929 and so stay inside (0, 1).
    for (int i = 0; i < 40; ++i) {
        rows.x.push_back(i == 3 ? 0.0 : i == 7 ? -1.5 : 0.1 + 0.37 * i);
        rows.y.push_back(i == 5 ? 0.0 : 0.02 + 0.023 * i + (i % 4) * 0.004);
    }
    rows.x.push_back(kMissing);
    rows.y.push_back(0.5);
    // Declared outside the loop on purpose: each model meets the columns that earlier models left
    // there, so a column scaled for another model or lacking rows that only the other one drops
    // would show up.
    CalibScaledColumns scaled;
    for (int type = 0; type < kOfferedModels; ++type) {
        CalibSettings settings;
        settings.type = type;
        const CalibFit alone = FitCalibration(rows, settings, false);
        const CalibFit shared = FitCalibration(rows, settings, false, &scaled);
        // Both ways must end with the same error, including no error. Only then are their
        // statistics worth comparing.
        ASSERT_EQ(shared.error, alone.error) << type;
        // The comparison is exact, without a tolerance, because sharing may save work but must not
        // change a single bit of the arithmetic.
        for (std::size_t k = 0; k < alone.statistics.size(); ++k)
            EXPECT_EQ(shared.statistics[k], alone.statistics[k]) << "type " << type << ", statistic " << k;
    }
}

} // namespace
} // namespace briskel
