/*
 * Does the arithmetic of the regression, apart from records and panes. Each model is a straight
 * line between a transformed X and a transformed Y, so one set of centred sums serves them all,
 * and predictions go back through the inverse of Y's transform. The order is to check the ranges,
 * run the least squares, then check the fit; the summary, lack-of-fit test, limits and row
 * diagnostics work from that result. The model comparison repeats the fit for each model and ranks
 * by correlation.
 */
#include "analysis/simpleregression/simple_regression_fit.h"

#include <algorithm>
#include <cmath>

#include "kit/distributions/distributions.h"
#include "kit/distributions/wrappers.h"
#include "kit/least_squares.h"
#include "records/missing_value.h"

namespace orvan {
namespace {

using records::isMissing;
using records::kMissing;
namespace layout = records::simpleregression;

constexpr int kConstantData = 1042;
constexpr int kValuesTooLarge = 1105;
constexpr int kOutsideDomain = 4;

enum class Transform { None, Log, Reciprocal, SquareRoot, Logit, Probit };

// The single place that says what a model does to each side; a side other than kSideX is taken as
// Y, and a model not named is left untransformed there. The S-curve, for one, takes the reciprocal
// of X and the log of Y: ln y = a + b / x.
Transform transformOf(int model, int side)
{
    if (side == kSideX) {
        switch (model) {
        case layout::kReciprocalX:
        case layout::kDoubleReciprocal:
        case layout::kSCurve:
            return Transform::Reciprocal;
        case layout::kLogarithmicX:
        case layout::kMultiplicative:
        case layout::kLogProbit:
            return Transform::Log;
        case layout::kSquareRootX:
            return Transform::SquareRoot;
        default:
            return Transform::None;
        }
    }
    switch (model) {
    case layout::kExponential:
    case layout::kMultiplicative:
    case layout::kSCurve:
        return Transform::Log;
    case layout::kReciprocalY:
    case layout::kDoubleReciprocal:
        return Transform::Reciprocal;
    case layout::kSquareRootY:
        return Transform::SquareRoot;
    case layout::kLogistic:
        return Transform::Logit;
    case layout::kLogProbit:
        return Transform::Probit;
    default:
        return Transform::None;
    }
}

// The range lies on one side of 0.
bool excludesZero(double minimum, double maximum)
{
    return !(minimum <= 0.0 && maximum >= 0.0);
}

// Two-sided, from the tail itself: a P-value far out keeps its digits.
double pValueOfT(double t, double df)
{
    return 2.0 * kit::tDistribution(std::fabs(t), df, kit::Tail::Upper);
}

} // namespace

// Gives missing for a missing value and for one outside the transform's domain. Under the logistic
// model Y = 0.8 becomes ln(0.8 / 0.2) = 1.386; 0 and 1 have no finite logit or probit.
double SimpleRegTransform(double value, int model, int side)
{
    if (isMissing(value))
        return kMissing;
    switch (transformOf(model, side)) {
    case Transform::None:
        return value;
    case Transform::Log:
        return value > 0.0 ? std::log(value) : kMissing;
    case Transform::Reciprocal:
        return value != 0.0 ? 1.0 / value : kMissing;
    case Transform::SquareRoot:
        return value >= 0.0 ? std::sqrt(value) : kMissing;
    case Transform::Logit:
        return value > 0.0 && value < 1.0 ? std::log(value / (1.0 - value)) : kMissing;
    case Transform::Probit:
        return value > 0.0 && value < 1.0 ? InverseNormal(value) : kMissing;
    }
    return kMissing;
}

double SimpleRegBackTransform(double value, int model)
{
    if (isMissing(value))
        return value;
    switch (transformOf(model, kSideY)) {
    case Transform::None:
        return value;
    case Transform::Log:
        // Below -200 the result is 0 and above 200 it is missing, so the exponential cannot
        // overflow.
        if (value < -200.0)
            return 0.0;
        return value <= 200.0 ? std::exp(value) : kMissing;
    case Transform::Reciprocal:
        return value != 0.0 ? 1.0 / value : kMissing;
    case Transform::SquareRoot:
        // A negative line value is no square root; squaring it would turn -2 into 4, so it becomes
        // 0.
        return value >= 0.0 ? value * value : 0.0;
    case Transform::Logit: {
        if (value < -200.0)
            return 0.0;
        // This cut also keeps the quotient below from becoming infinity over infinity.
        if (value > 200.0)
            return 1.0;
        const double e = std::exp(value);
        return e / (e + 1.0);
    }
    case Transform::Probit:
        return NormalCdf(value);
    }
    return value;
}

// Tests the ends of a range, or one value passed as both ends. For a reciprocal, 1 to 2 and -3 to
// -1 pass, while -1 to 2 fails because it takes in 0.
int SimpleRegDomainValid(double minimum, double maximum, int model, int side)
{
    switch (transformOf(model, side)) {
    case Transform::None:
        return 1;
    case Transform::Log:
        return minimum > 0.0 ? 1 : 0;
    case Transform::Reciprocal:
        return excludesZero(minimum, maximum) ? 1 : 0;
    case Transform::SquareRoot:
        return minimum >= 0.0 ? 1 : 0;
    case Transform::Logit:
    case Transform::Probit:
        return minimum > 0.0 && maximum < 1.0 ? 1 : 0;
    }
    return 1;
}

bool SimpleRegData::used(std::size_t row) const
{
    // Rows past the end of the exclusion flags count as included, so without flags every complete
    // row is used.
    return row < x.size() && row < y.size() && !isMissing(x[row]) && !isMissing(y[row]) &&
           (row >= excluded.size() || excluded[row] == 0);
}

// Fits by centred sums in separate passes over the used rows, whose values must lie in the model's
// domain. For the linear model, X = 1, 2, 3 and Y = 2, 3, 7 give means 2 and 4, sxx = 2, sxy = 5,
// slope 2.5, intercept -1, sse = 1.5 and s = 1.22. It works on a copy of `previous`, so fields not
// set here pass through.
SimpleRegResults SimpleRegLeastSquares(const SimpleRegData& data, int model, const SimpleRegResults& previous)
{
    const std::size_t rows = std::min(data.x.size(), data.y.size());
    double n = 0.0, sumX = 0.0, sumY = 0.0;
    for (std::size_t i = 0; i < rows; ++i)
        if (data.used(i)) {
            n += 1.0;
            sumX += SimpleRegTransform(data.x[i], model, kSideX);
            sumY += SimpleRegTransform(data.y[i], model, kSideY);
        }
    SimpleRegResults fit = previous;
    fit.n = n;
    if (n == 0.0) {
        fit.a = fit.b = fit.s = fit.sxx = fit.mx = fit.syy = fit.my = fit.sxy = fit.sse = 0.0;
        return fit;
    }
    double mx = sumX / n;
    double my = sumY / n;
    // The means are refined by the mean of the deviations from them, so that the centred sums
    // below lose nothing to a large common offset.
    double dx = 0.0, dy = 0.0;
    for (std::size_t i = 0; i < rows; ++i)
        if (data.used(i)) {
            dx += SimpleRegTransform(data.x[i], model, kSideX) - mx;
            dy += SimpleRegTransform(data.y[i], model, kSideY) - my;
        }
    mx += dx / n;
    my += dy / n;
    double sxx = 0.0, syy = 0.0, sxy = 0.0;
    for (std::size_t i = 0; i < rows; ++i)
        if (data.used(i)) {
            const double u = SimpleRegTransform(data.x[i], model, kSideX) - mx;
            const double v = SimpleRegTransform(data.y[i], model, kSideY) - my;
            sxx += u * u;
            syy += v * v;
            sxy += u * v;
        }
    // Without spread in X the slope stays as `previous` had it; SimpleRegCheckFit turns such a fit
    // down.
    if (sxx > 0.0)
        fit.b = sxy / sxx;
    fit.a = my - fit.b * mx;
    double sse = 0.0;
    for (std::size_t i = 0; i < rows; ++i)
        if (data.used(i)) {
            // Residual from the centred form: the intercept's rounding does not enter. Residuals
            // that are round-off of the values they come from, or a sum that is round-off of the
            // total, leave an exact fit's sum at 0.
            const double x = SimpleRegTransform(data.x[i], model, kSideX);
            const double u = x - mx;
            const double y = SimpleRegTransform(data.y[i], model, kSideY);
            // X's centring rounds at the size of X itself.
            const double e = RoundOffCleared(y - my - fit.b * u,
                                             std::max({std::fabs(y), std::fabs(my), std::fabs(fit.b * x)}));
            sse += e * e;
        }
    sse = ExactFitCleared(sse, syy);
    // Two coefficients are estimated, hence n - 2; two rows leave nothing to estimate the error
    // from.
    fit.s = n > 2.0 ? std::sqrt(sse / (n - 2.0)) : 0.0;
    fit.sxx = sxx;
    fit.mx = mx;
    fit.syy = syy;
    fit.my = my;
    fit.sxy = sxy;
    fit.sse = sse;
    return fit;
}

int SimpleRegCheckRanges(const SimpleRegRanges& ranges, int model)
{
    // Tested before the counts, so a column of one value reports constant data and not too few
    // values.
    if (ranges.yCount >= 1 && ranges.xCount >= 1 &&
        (ranges.yMinimum == ranges.yMaximum || ranges.xMinimum == ranges.xMaximum))
        return kConstantData;
    if (ranges.yCount < 2 || ranges.xCount < 2 ||
        !SimpleRegDomainValid(ranges.xMinimum, ranges.xMaximum, model, kSideX) ||
        !SimpleRegDomainValid(ranges.yMinimum, ranges.yMaximum, model, kSideY))
        return kOutsideDomain;
    return 0;
}

int SimpleRegCheckFit(const SimpleRegResults& fit, const SimpleRegRanges& ranges, int model)
{
    // Sums of squares past the largest double leave nothing of the fit to show.
    if (!std::isfinite(fit.sxx) || !std::isfinite(fit.syy) || !std::isfinite(fit.sxy) || !std::isfinite(fit.sse))
        return kValuesTooLarge;
    // The ranges may cover excluded rows as well, so the spread is tested again on the rows in the
    // fit: exclusions can leave a single X value.
    if (!(fit.sxx > 0.0) || !(fit.syy > 0.0))
        return kConstantData;
    // In these two models X is untransformed and the line crosses 0 at x = -a / b, where the
    // reciprocal or square root of Y would be 0. With a = -1 and b = 0.5 that is x = 2, so an X
    // range of 1 to 5 is refused.
    if ((model == layout::kReciprocalY || model == layout::kSquareRootY) && fit.b != 0.0) {
        const double pole = -fit.a / fit.b;
        if (pole >= ranges.xMinimum && pole <= ranges.xMaximum)
            return kOutsideDomain;
    }
    return 0;
}

SimpleRegSummary SimpleRegSummarize(const SimpleRegResults& fit)
{
    SimpleRegSummary summary{};
    const int rows = static_cast<int>(fit.n + 0.5);
    summary.rows = rows;
    summary.dfError = rows - 2;
    summary.dfTotal = rows - 1;
    summary.ssr = fit.b * fit.sxy;
    // An exact fit has no error to test against, so F, t and P stay missing and no division by 0
    // takes place.
    const bool tested = rows > 2 && fit.sse > 0.0;
    summary.mse = tested ? fit.sse / summary.dfError : 0.0;
    summary.f = tested ? summary.ssr / summary.mse : kMissing;
    summary.intercept = {fit.a, kMissing, kMissing, kMissing};
    summary.slope = {fit.b, kMissing, kMissing, kMissing};
    if (rows > 2 && fit.sxx > 0.0) {
        summary.intercept.standardError = fit.s * std::sqrt(1.0 / fit.n + fit.mx * fit.mx / fit.sxx);
        summary.slope.standardError = fit.s * std::sqrt(1.0 / fit.sxx);
    }
    if (tested) {
        for (CoefficientTest* test : {&summary.intercept, &summary.slope}) {
            test->t = test->estimate / test->standardError;
            test->p = pValueOfT(test->t, fit.n - 2.0);
        }
    }
    const double spread = fit.syy * fit.sxx;
    summary.r = spread > 0.0 ? fit.sxy / std::sqrt(spread) : kMissing;
    summary.rSquared = isMissing(summary.r) ? kMissing : 100.0 * summary.r * summary.r;
    return summary;
}

// Splits the error sum of squares into the scatter among rows of equal X and the rest, the line's
// misfit. `rowsByX` holds row positions from 0 and must bring equal X values together, since a
// group closes as soon as X changes.
SimpleRegLackOfFit SimpleRegLackOfFitTest(const SimpleRegData& data, std::span<const int> rowsByX, int model,
                                          const SimpleRegResults& fit)
{
    const SimpleRegSummary summary = SimpleRegSummarize(fit);
    SimpleRegLackOfFit test;
    test.lackOfFitSS = fit.sse;
    test.lackOfFitDf = summary.dfError;
    test.lackOfFitMS = summary.mse;
    test.pureErrorMS = test.f = test.p = kMissing;
    if (!(summary.rows > 2 && fit.sse > 0.0))
        return test;

    bool sameY = true;
    std::vector<double> group;
    double groupX = 0.0;
    double firstY = 0.0;
    // Transformed Y values 3 and 5 at one X have mean 4 and add 2 to the sum and 1 to the degrees
    // of freedom; a lone row adds nothing.
    auto closeGroup = [&] {
        const std::size_t k = group.size();
        if (k > 1) {
            double mean = 0.0;
            for (double v : group)
                mean += v;
            mean /= static_cast<double>(k);
            for (double v : group)
                test.pureErrorSS += (v - mean) * (v - mean);
            test.pureErrorDf += static_cast<int>(k) - 1;
        }
        group.clear();
    };
    for (int position : rowsByX) {
        const auto row = static_cast<std::size_t>(position);
        if (!data.used(row))
            continue;
        // Compares the untransformed values, so rounding in a transform cannot split a group or
        // make equal Y values look different.
        if (group.empty() || data.x[row] != groupX) {
            closeGroup();
            groupX = data.x[row];
            firstY = data.y[row];
        } else if (data.y[row] != firstY) {
            sameY = false;
        }
        group.push_back(SimpleRegTransform(data.y[row], model, kSideY));
    }
    closeGroup();

    const int dfError = summary.dfError;
    if (test.pureErrorDf > 0 && test.pureErrorDf < dfError) {
        test.lackOfFitSS = fit.sse - test.pureErrorSS;
        test.lackOfFitDf = dfError - test.pureErrorDf;
        test.lackOfFitMS = test.lackOfFitSS / test.lackOfFitDf;
        if (!sameY) {
            test.pureErrorMS = test.pureErrorSS / test.pureErrorDf;
            test.f = test.lackOfFitMS / test.pureErrorMS;
            test.p = kit::fDistribution(test.f, test.lackOfFitDf, test.pureErrorDf, kit::Tail::Upper);
        } else {
            // Repeats that agree exactly have no pure error; the sum may hold rounding, so it is
            // set to 0 outright, and F and P stay missing.
            test.pureErrorSS = 0.0;
            test.pureErrorMS = 0.0;
        }
    } else if (test.pureErrorDf > 0 && test.pureErrorDf == dfError) {
        // Repeats take up all n - 2 error degrees of freedom when X has just two distinct values.
        // The line then passes through both group means and nothing is left for misfit.
        test.lackOfFitDf = 0;
        test.lackOfFitSS = 0.0;
        test.lackOfFitMS = kMissing;
    }
    return test;
}

double SimpleRegLimitQuantile(const SimpleRegResults& fit, double level)
{
    const int rows = static_cast<int>(fit.n + 0.5);
    return rows > 2 ? TQuantile((1.0 + level / 100.0) / 2.0, rows - 2) : 0.0;
}

std::optional<SimpleRegPrediction> SimpleRegPredict(const SimpleRegResults& fit, int model, double x, double level)
{
    return SimpleRegPredictWith(fit, model, x, SimpleRegLimitQuantile(fit, level));
}

std::optional<SimpleRegPrediction> SimpleRegPredictWith(const SimpleRegResults& fit, int model, double x, double t)
{
    if (isMissing(x) || !SimpleRegDomainValid(x, x, model, kSideX))
        return std::nullopt;
    const double tx = SimpleRegTransform(x, model, kSideX);
    const int rows = static_cast<int>(fit.n + 0.5);
    const double p = fit.a + fit.b * tx;
    const double spread = 1.0 / fit.n + (tx - fit.mx) * (tx - fit.mx) / fit.sxx;
    // The extra 1 stands for the variance of a single new observation; the limits of the mean go
    // without it.
    const double predictionHalf = t * fit.s * std::sqrt(1.0 + spread);
    const double meanHalf = t * fit.s * std::sqrt(spread);
    // A reciprocal Y reverses the order: line limits 0.25 and 0.5 come back as 4 and 2 and are
    // swapped.
    auto ordered = [&](double half, double& lower, double& upper) {
        lower = SimpleRegBackTransform(p - half, model);
        upper = SimpleRegBackTransform(p + half, model);
        if (!isMissing(lower) && !isMissing(upper) && lower > upper)
            std::swap(lower, upper);
    };
    SimpleRegPrediction prediction{x, SimpleRegBackTransform(p, model), kMissing, kMissing, kMissing, kMissing};
    // Two rows leave no degrees of freedom for the error: the limits are unknown, not of width 0.
    if (rows <= 2)
        return prediction;
    ordered(predictionHalf, prediction.lowerPrediction, prediction.upperPrediction);
    ordered(meanHalf, prediction.lowerMean, prediction.upperMean);
    return prediction;
}

// A model whose domain the data leave, whose transformed data have no spread, or whose line
// crosses 0 inside the X range as in SimpleRegCheckFit gets a missing r and is listed after the
// others.
std::array<SimpleRegModelRank, layout::kModelCount> SimpleRegCompareModels(const SimpleRegData& data,
                                                                           const SimpleRegRanges& ranges)
{
    std::array<double, layout::kModelCount> r{};
    for (int m = 0; m < layout::kModelCount; ++m) {
        double& rm = r[static_cast<std::size_t>(m)];
        rm = kMissing;
        if (!SimpleRegDomainValid(ranges.xMinimum, ranges.xMaximum, m, kSideX) ||
            !SimpleRegDomainValid(ranges.yMinimum, ranges.yMaximum, m, kSideY))
            continue;
        const SimpleRegResults fit = SimpleRegLeastSquares(data, m);
        const double spread = fit.syy * fit.sxx;
        if (!(spread > 0.0))
            continue;
        rm = fit.sxy / std::sqrt(spread);
        if ((m == layout::kReciprocalY || m == layout::kSquareRootY) && fit.b != 0.0) {
            const double pole = -fit.a / fit.b;
            if (pole >= ranges.xMinimum && pole <= ranges.xMaximum)
                rm = kMissing;
        }
    }
    std::array<SimpleRegModelRank, layout::kModelCount> ranked{};
    std::array<bool, layout::kModelCount> placed{};
    std::size_t next = 0;
    // Each round picks the largest absolute r left, so -0.9 ranks before 0.8; the strict
    // comparison gives ties to the lower model number.
    for (;;) {
        int best = -1;
        double bestAbs = -1.0;
        for (int m = 0; m < layout::kModelCount; ++m) {
            const auto k = static_cast<std::size_t>(m);
            if (!placed[k] && !isMissing(r[k]) && std::fabs(r[k]) > bestAbs) {
                best = m;
                bestAbs = std::fabs(r[k]);
            }
        }
        if (best < 0)
            break;
        placed[static_cast<std::size_t>(best)] = true;
        ranked[next++] = {best, r[static_cast<std::size_t>(best)]};
    }
    for (int m = 0; m < layout::kModelCount; ++m)
        if (!placed[static_cast<std::size_t>(m)])
            ranked[next++] = {m, kMissing};
    return ranked;
}

// `tx` is X already transformed. With X = 1, 2, 3 under the linear model the first row has 1/3 +
// 1/2 = 0.83 before rounding.
double SimpleRegLeverage(const SimpleRegResults& fit, double tx)
{
    return RoundedLeverage(1.0 / fit.n + (tx - fit.mx) * (tx - fit.mx) / fit.sxx);
}

SimpleRegRowDiagnostics SimpleRegDiagnose(const SimpleRegResults& fit, int model, double x, double y)
{
    // The residual is in Y's own units, while the leverage and the studentized residual are worked
    // out on the transformed scale.
    SimpleRegRowDiagnostics row{};
    const double tx = SimpleRegTransform(x, model, kSideX);
    const double ty = SimpleRegTransform(y, model, kSideY);
    const double line = fit.a + fit.b * tx;
    row.fitted = SimpleRegBackTransform(line, model);
    row.residual = isMissing(row.fitted) ? kMissing : y - row.fitted;
    row.leverage = SimpleRegLeverage(fit, tx);
    // At leverage 1 the line goes through the row whatever its Y, and 1 - leverage would divide by
    // 0 below.
    if (row.leverage >= 1.0) {
        row.deletedStandardError = 0.0;
        row.studentized = layout::kUnbounded;
        return row;
    }
    const double e = ty - line;
    const double sign = e < 0.0 ? -1.0 : 1.0;
    // A row that carries all the residual variation leaves a difference that is 0 but for
    // rounding, of either sign: anything within rounding of the residual sum of squares is 0.
    const double residualSS = (fit.n - 2.0) * fit.s * fit.s;
    // The error sum of squares without this row, found without a refit. With three rows it is 0
    // but for rounding, as the other two fix a line exactly; the threshold then also avoids a
    // division by n - 3 = 0.
    const double deletedSS = residualSS - e * e / (1.0 - row.leverage);
    const double deletedVariance = deletedSS > 1e-12 * residualSS ? deletedSS / (fit.n - 3.0) : 0.0;
    row.deletedStandardError = std::sqrt(deletedVariance);
    row.studentized = row.deletedStandardError > 0.0 ? e / (std::sqrt(1.0 - row.leverage) * row.deletedStandardError)
                                                     : sign * layout::kUnbounded;
    return row;
}

double SimpleRegListedStudentized(const SimpleRegRowDiagnostics& row)
{
    // A deleted error of 0 lists as missing, but a row of leverage 1 keeps its unbounded value.
    return row.leverage >= 1.0 || row.deletedStandardError > 0.0 ? row.studentized : kMissing;
}

} // namespace orvan
