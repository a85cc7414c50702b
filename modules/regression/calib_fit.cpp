/*
 * Fits a calibration line by weighted least squares on transformed scales and predicts from it in
 * both directions. FitCalibration chooses the rows, sweeps their cross products and fills a flat
 * array of statistics; for a broken line with a free knee that result then starts a nonlinear
 * estimation. The prediction functions need nothing but that array, so a stored model works like a
 * fresh one once CalibStatisticsValid has accepted it. The coefficients and the matrix stay on the
 * model's scales, and results return to the original ones through CalibUntransform. A
 * missing-value marker stands for whatever cannot be computed, and it must be tested before any
 * arithmetic.
 */
#include "modules/regression/calib_fit.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

#include "kit/least_squares.h"
#include "modules/framework/module_distributions.h"
#include "modules/regression/nonlin_fit.h"
#include "modules/regression/pivot_sweep.h"
#include "records/missing_value.h"

namespace briskel {
namespace {

namespace mf = modframework;
using namespace records::calib;

using records::kMissing;
// e^200 is about 7e26, far inside the range of a double, so nothing overflows within this bound.
constexpr double kExpBound = 200.0;
// Marks a residual whose studentized value would need a division by zero or the root of a negative
// number. It differs from the missing marker, which says that the row has no residual to
// studentize.
constexpr double kUndefinedStudentized = 999999999.99;

bool present(double v)
{
    return v != kMissing;
}

double at(const std::vector<double>& values, std::size_t i, double otherwise)
{
    // Columns may be shorter than the row count; the caller decides what a row beyond the end
    // counts as.
    return i < values.size() ? values[i] : otherwise;
}

bool isWhole(double v)
{
    return std::floor(v) == v;
}

int rounded(double v)
{
    // The statistics are doubles, so whole numbers kept among them are rounded to the nearest
    // rather than cut off.
    return static_cast<int>(std::lround(v));
}

bool logY(int type)
{
    return type == kExponential || type == kMultiplicative || type == kSCurve;
}
bool reciprocalY(int type)
{
    return type == kReciprocalY || type == kDoubleReciprocal;
}
bool reciprocalX(int type)
{
    return type == kReciprocalX || type == kDoubleReciprocal || type == kSCurve;
}
bool logX(int type)
{
    return type == kLogarithmicX || type == kMultiplicative || type == kLogProbit;
}

double guardedExp(double v)
{
    // The two ends differ: a very negative exponent is as good as 0, but a very large one has no
    // usable value and becomes missing.
    if (v < -kExpBound)
        return 0.0;
    if (v > kExpBound)
        return kMissing;
    return std::exp(v);
}

// The design row of a transformed X: the constant, X, and for the broken line (X - knee) beyond
// the knee and, with the knee estimated, the derivative by the knee (-delta beyond it).
std::vector<double> designRow(const CalibStatistics& s, double xt, int p)
{
    // p decides how many terms are added. With a constant, p = 2 gives {1, x}, p = 3 adds the
    // broken line's term and p = 4 the derivative by the knee. For x = 12, knee 10 and delta 3 the
    // full row is {1, 12, 2, -3}. At the knee itself both extra terms are 0.
    const bool constant = s[kStatConstant] != 0.0;
    std::vector<double> z;
    if (constant)
        z.push_back(1.0);
    z.push_back(xt);
    const bool beyond = xt > s[kStatKnee];
    if (p > static_cast<int>(z.size()))
        z.push_back(beyond ? xt - s[kStatKnee] : 0.0);
    if (p > static_cast<int>(z.size()))
        z.push_back(beyond ? -s[kStatDelta] : 0.0);
    return z;
}

// z'Vz with V the stored matrix block (row length p + 1).
double quadraticForm(const CalibStatistics& s, const std::vector<double>& z, int p)
{
    // p must be the count the matrix was stored with, since it sets the row length as well as the
    // bounds. The extra last row and column belong to Y and are not read.
    double q = 0.0;
    for (int i = 0; i < p; ++i)
        for (int j = 0; j < p; ++j)
            q += z[static_cast<std::size_t>(i)] * z[static_cast<std::size_t>(j)] *
                 s[static_cast<std::size_t>(kStatMatrixFirst + i * (p + 1) + j)];
    return q;
}

int parameterCount(const CalibStatistics& s)
{
    return CalibCoefficientCount(rounded(s[kStatModelType]), s[kStatConstant] != 0.0, s[kStatKneeEstimated] != 0.0);
}

// A sweep of pivot b of the order-u matrix m; the constant's pivot, 0, is not measured against
// its reference.
bool sweep(std::vector<double>& m, int u, int b, const std::vector<double>& d)
{
    return SweepCheckedPivot(m, u, b, d, 0);
}

// The broken line with its knee free, by the nonlinear estimator; false without a result.
bool estimateKnee(const CalibRows& rows, const std::vector<char>& used, std::size_t count, CalibStatistics& s,
                  CalibFit& fit, bool perRow)
{
    // Needs the linear fit with the knee held fixed to be in s already: its coefficients are the
    // starting values, and its row count and total sum of squares are used below.
    const bool constant = s[kStatConstant] != 0.0;
    NonlinRows input;
    // Rows outside the fit keep their position but have a missing Y, so that the results per row
    // still line up with the input.
    input.y.assign(count, kMissing);
    for (std::size_t i = 0; i < count; ++i)
        if (used[i])
            input.y[i] = rows.y[i];
    input.weights = rows.weights;
    if (!input.weights.empty())
        input.weights.resize(count, kMissing);
    // The order (intercept if there is one, slope, delta, knee) is also that of the slots in s,
    // which lets the estimates be copied back by position.
    std::vector<double> initial;
    if (constant)
        initial.push_back(s[kStatIntercept]);
    initial.insert(initial.end(), {s[kStatSlope], s[kStatDelta], s[kStatKnee]});
    // With intercept 1, slope 2, delta 3 and knee 10, x = 12 gives 1 + 24 + 3 * 2 = 31, while x =
    // 8 gives 1 + 16 = 17.
    const NonlinModel model = [&](const std::vector<double>& theta, std::vector<double>& out) {
        out.assign(count, kMissing);
        const std::size_t o = constant ? 1 : 0;
        const double a = constant ? theta[0] : 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            const double x = at(rows.x, i, kMissing);
            if (present(x))
                out[i] = a + theta[o] * x + (x > theta[o + 2] ? theta[o + 1] * (x - theta[o + 2]) : 0.0);
        }
        return true;
    };
    const NonlinFit result = EstimateNonlinModel(input, initial, NonlinSettings{}, model);
    const int t = static_cast<int>(initial.size());
    const std::size_t first = constant ? 0 : 1;
    // On failure the four coefficients become missing, so that the starting fit cannot be taken
    // for the result. The other statistics still describe that starting fit.
    if (result.stopCode == kStopFailed || result.estimates.size() != initial.size()) {
        for (int j = 0; j < 4; ++j)
            s[static_cast<std::size_t>(j)] = kMissing;
        return false;
    }
    const double n = s[kStatRows];
    const double sse = orvan::ExactFitCleared(result.residualSS, s[kStatTotalSS]);
    // With as many parameters as rows there are no degrees of freedom; 0 here makes the matrix
    // below all zeros, and the standard errors become missing.
    const double mse = n > t ? sse / (n - t) : 0.0;
    for (int j = 0; j < t; ++j) {
        const auto k = static_cast<std::size_t>(j);
        s[first + k] = result.estimates[k];
        s[kStatErrorsFirst + first + k] = n > t ? result.standardErrors[k] : kMissing;
    }
    // The linear fit stored its matrix with a shorter row length, so its remains would be read at
    // wrong positions if they were not cleared.
    for (int j = kStatMatrixFirst; j < kStatRangeLow; ++j)
        s[static_cast<std::size_t>(j)] = 0.0;
    for (int i = 0; i < t; ++i)
        for (int j = 0; j < t; ++j) {
            // Turns correlations into the unscaled matrix that the linear fit also stores:
            // covariance divided by the mean square. A correlation of 0.5 with standard errors 2
            // and 4 and mean square 4 gives 0.5 * 8 / 4 = 1. The prediction functions can then
            // treat both kinds of fit alike.
            const auto ii = static_cast<std::size_t>(i), jj = static_cast<std::size_t>(j);
            const double se = result.standardErrors[ii] * result.standardErrors[jj];
            const double c = mse > 0 && present(result.standardErrors[ii]) && present(result.standardErrors[jj])
                                 ? result.correlations[ii * static_cast<std::size_t>(t) + jj] * se / mse
                                 : 0.0;
            s[static_cast<std::size_t>(kStatMatrixFirst + i * (t + 1) + j)] = c;
        }
    // The knee now counts as a coefficient, which changes the matrix's row length; the two must be
    // updated together.
    s[kStatCoefficients] = t;
    s[kStatStandardError] = n > t ? std::sqrt(mse) : kMissing;
    s[kStatResidualSS] = sse;
    s[kStatModelSS] = s[kStatTotalSS] - sse;
    if (perRow) {
        fit.leverages.assign(count, kMissing);
        for (std::size_t i = 0; i < count && i < result.leverages.size(); ++i)
            if (used[i])
                fit.leverages[i] = result.leverages[i];
    }
    return true;
}

// The scale of a model's side: its values as they are, or their logarithms, reciprocals, square
// roots, logits or normal quantiles.
enum Scale : std::size_t { kAsIs, kLog, kReciprocal, kSquareRoot, kLogit, kProbit };

Scale scaleOf(int type, bool ySide)
{
    // The two sides are independent: an S-curve has the logarithm of Y against the reciprocal of
    // X, and a log-probit model the normal quantile of Y against the logarithm of X.
    if (ySide) {
        if (logY(type))
            return kLog;
        if (reciprocalY(type))
            return kReciprocal;
        if (type == kSquareRootY)
            return kSquareRoot;
        if (type == kLogistic)
            return kLogit;
        if (type == kLogProbit)
            return kProbit;
        return kAsIs;
    }
    if (reciprocalX(type))
        return kReciprocal;
    if (logX(type))
        return kLog;
    if (type == kSquareRootX)
        return kSquareRoot;
    return kAsIs;
}

double scaled(double value, Scale scale)
{
    if (!present(value))
        return kMissing;
    // A value outside a scale's domain becomes missing, which later drops its row from the fit.
    // The square root accepts 0, the logarithm does not, and logit and probit need a value
    // strictly between 0 and 1.
    switch (scale) {
    case kLog:
        return value > 0 ? std::log(value) : kMissing;
    case kReciprocal:
        return value != 0 ? 1.0 / value : kMissing;
    case kSquareRoot:
        return value >= 0 ? std::sqrt(value) : kMissing;
    case kLogit:
        return value > 0 && value < 1 ? std::log(value / (1.0 - value)) : kMissing;
    case kProbit:
        return value > 0 && value < 1 ? mf::InverseNormal(value) : kMissing;
    case kAsIs:
        break;
    }
    return value;
}

// The `count` values of a column on a scale, from `kept` when it has them (and into it when it
// is given without them), else made in `own`.
const std::vector<double>& scaledColumn(const std::vector<double>& values, std::size_t count, Scale scale,
                                        std::vector<double>* kept, std::vector<double>& own)
{
    // A kept column is recognised by its length alone, so the caller must keep one set of columns
    // per set of rows. The returned reference points into `kept`, `own` or neither's copy, and
    // lives as long as that vector.
    if (kept && kept->size() == count)
        return *kept;
    std::vector<double>& out = kept ? *kept : own;
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = scaled(at(values, i, kMissing), scale);
    return out;
}

} // namespace

double CalibTransform(double value, int type, bool ySide)
{
    return scaled(value, scaleOf(type, ySide));
}

double CalibUntransform(double value, int type, bool ySide)
{
    if (!present(value))
        return kMissing;
    // Takes the inverse of the scale that scaleOf gives for the same type and side; a model type
    // added to one must be added to the other.
    if (ySide ? logY(type) : logX(type))
        return guardedExp(value);
    if (ySide ? reciprocalY(type) : reciprocalX(type))
        return value != 0 ? 1.0 / value : kMissing;
    // A square root cannot be negative, so a line that dips below 0 gives 0 rather than a square
    // that rises again: -2 becomes 0, not 4.
    if ((ySide && type == kSquareRootY) || (!ySide && type == kSquareRootX))
        return value < 0 ? 0.0 : value * value;
    if (ySide && type == kLogistic) {
        // Beyond the bounds the limit is returned directly; a huge exponent would make e / (1 + e)
        // infinity over infinity. Within them, 0 gives 0.5.
        if (value < -kExpBound)
            return 0.0;
        if (value > kExpBound)
            return 1.0;
        const double e = std::exp(value);
        return e / (1.0 + e);
    }
    if (ySide && type == kLogProbit)
        return mf::NormalCdf(value);
    return value;
}

bool CalibRangeFits(double minimum, double maximum, int type, bool ySide)
{
    // Judges a whole range by its two ends. The reciprocal needs both on the same side of zero, so
    // -1 to 2 is refused even if no value in it is 0.
    const bool positive = minimum > 0;
    const bool oneSign = minimum > 0 || maximum < 0;
    if (ySide) {
        if (logY(type))
            return positive;
        if (reciprocalY(type))
            return oneSign;
        if (type == kSquareRootY)
            return minimum >= 0;
        if (type == kLogistic || type == kLogProbit)
            return minimum > 0 && maximum < 1;
        return true;
    }
    if (reciprocalX(type))
        return oneSign;
    if (logX(type))
        return positive;
    if (type == kSquareRootX)
        return minimum >= 0;
    return true;
}

bool CalibRowUsed(const CalibRows& rows, std::size_t i)
{
    // The defaults for short columns differ on purpose: a row beyond the exclusions or the
    // selection counts as used, while a row beyond a given weight column has no weight and is left
    // out. Whether the values lie on the model's scales is not tested here.
    return present(at(rows.x, i, kMissing)) && present(at(rows.y, i, kMissing)) &&
           (i >= rows.excluded.size() || rows.excluded[i] == 0) && at(rows.use, i, 1.0) != 0.0 &&
           (rows.weights.empty() || present(at(rows.weights, i, kMissing)));
}

int CalibCoefficientCount(int type, bool constant, bool kneeEstimated)
{
    // A broken line with a constant has 1 + 1 + 1 = 3 coefficients with a given knee and 4 with an
    // estimated one. For the other models the knee setting has no effect.
    return (constant ? 1 : 0) + 1 + (type == kPiecewise ? (kneeEstimated ? 2 : 1) : 0);
}

// Works in stages: choose rows, form cross products, sweep, undo the centring, store the
// statistics, free the knee if asked, then the results per row. An error returns at once with
// fit.error set and the statistics incomplete, so callers must look at the error first. Without
// perRow it stops after the statistics; `kept` lets repeated fits of the same rows share their
// transformed columns.
CalibFit FitCalibration(const CalibRows& rows, const CalibSettings& settings, bool perRow, CalibScaledColumns* kept)
{
    CalibFit fit;
    CalibStatistics& s = fit.statistics;
    s.fill(0.0);
    fit.residualTable.fill(kMissing);
    const int type = settings.type;
    const bool constant = settings.constant;
    const bool piecewise = type == kPiecewise;
    const bool kneeFree = piecewise && settings.kneeEstimated;
    const std::size_t count = std::max(rows.x.size(), rows.y.size());
    const bool weighted = !rows.weights.empty();

    // The rows of the fit: those whose values also lie on the model's scales.
    std::vector<char> used(count, 0);
    // Declared before the references below, which may point into them for the rest of the
    // function.
    std::vector<double> ownX, ownY;
    const Scale xScale = scaleOf(type, false), yScale = scaleOf(type, true);
    const std::vector<double>& xt =
        scaledColumn(rows.x, count, xScale, kept ? &kept->x[xScale] : nullptr, ownX);
    const std::vector<double>& yt =
        scaledColumn(rows.y, count, yScale, kept ? &kept->y[yScale] : nullptr, ownY);
    for (std::size_t i = 0; i < count; ++i)
        used[i] = CalibRowUsed(rows, i) && present(xt[i]) && present(yt[i]) ? 1 : 0;
    // A knee not given is the mean X of the rows used, whatever the model: a later broken line
    // starts from it.
    double knee = settings.knee;
    // The mean is taken of X as given, without weights; with no rows used it falls back to 0 and
    // the row count is refused further down.
    if (!present(knee)) {
        double sum = 0;
        int m = 0;
        for (std::size_t i = 0; i < count; ++i)
            if (used[i]) {
                sum += rows.x[i];
                ++m;
            }
        knee = m > 0 ? sum / m : 0.0;
    }
    fit.knee = knee;
    s[kStatKnee] = piecewise ? knee : 0.0;

    // The design columns: the constant, X, the broken line's (X - knee)+, and Y last.
    const int designColumns = (constant ? 1 : 0) + 1 + (piecewise ? 1 : 0);
    // u counts the design columns and Y, while t counts the parameters, including a free knee that
    // has no column of its own. With a constant and a free knee there are 3 design columns, and u
    // and t are both 4.
    const int u = designColumns + 1;
    const int t = CalibCoefficientCount(type, constant, settings.kneeEstimated);
    const auto columnsOf = [&](std::size_t i) {
        std::array<double, 4> d{};
        std::size_t k = 0;
        if (constant)
            d[k++] = 1.0;
        d[k++] = xt[i];
        if (piecewise)
            d[k++] = std::max(xt[i] - knee, 0.0);
        d[k] = yt[i];
        return d;
    };
    int n = 0;
    double weightSum = 0, weightedY = 0;
    std::vector<double> means(static_cast<std::size_t>(u), 0.0);
    // The largest magnitude of each column: a coefficient is round-off of Y's values over its
    // column's size.
    std::vector<double> sizes(static_cast<std::size_t>(u), 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        if (!used[i])
            continue;
        ++n;
        // Row numbers are counted from 1 here, so 0-based index 9 is stored as 10.
        fit.lastRow = static_cast<int>(i) + 1;
        const std::array<double, 4> d = columnsOf(i);
        for (int j = 0; j < u; ++j) {
            means[static_cast<std::size_t>(j)] += d[static_cast<std::size_t>(j)];
            sizes[static_cast<std::size_t>(j)] =
                std::max(sizes[static_cast<std::size_t>(j)], std::fabs(d[static_cast<std::size_t>(j)]));
        }
        if (weighted) {
            weightSum += rows.weights[i];
            weightedY += rows.weights[i] * rows.y[i];
        }
    }
    // Compared with t, so a free knee costs a row too: with a constant it needs at least 4.
    // Exactly t rows are accepted.
    if (n < t) {
        fit.error = CalibError::kTooFewRows;
        return fit;
    }
    // Plain means even for a weighted fit. They serve as a shift for the centring, and any shift
    // is undone exactly as long as the same means are used afterwards.
    for (double& m : means)
        m /= n;
    for (int j = 0; j < u && j < 5; ++j)
        fit.columnMeans[static_cast<std::size_t>(j)] = means[static_cast<std::size_t>(j)];
    s[kStatReferenceMean] = weighted && weightSum > 0 ? weightedY / weightSum : means.back();

    // The cross products, the columns of X centred when the model has a constant.
    std::vector<double> m(static_cast<std::size_t>(u * u), 0.0);
    const auto idx = [u](int r, int c) { return static_cast<std::size_t>(r * u + c); };
    for (std::size_t i = 0; i < count; ++i) {
        if (!used[i])
            continue;
        std::array<double, 4> d = columnsOf(i);
        // Leaves out the constant in column 0 and Y in the last column. Centring X keeps the
        // products small, which saves digits when X is far from zero compared with its spread.
        if (constant)
            for (int j = 1; j + 1 < u; ++j)
                d[static_cast<std::size_t>(j)] -= means[static_cast<std::size_t>(j)];
        const double w = weighted ? rows.weights[i] : 1.0;
        for (int r = 0; r < u; ++r)
            for (int c = 0; c < u; ++c)
                m[idx(r, c)] += w * d[static_cast<std::size_t>(r)] * d[static_cast<std::size_t>(c)];
    }
    const int firstX = constant ? 1 : 0;
    const int yColumn = u - 1;
    // A column without variation cannot be fitted. This also catches a knee beyond the data: with
    // knee 50 and a largest X of 40, each (X - knee)+ is 0 and so is its diagonal.
    for (int j = firstX; j < u; ++j)
        if (m[idx(j, j)] == 0.0) {
            fit.error = CalibError::kConstant;
            return fit;
        }
    std::vector<double> reference(static_cast<std::size_t>(u));
    // The diagonal before sweeping is what a pivot is measured against to detect dependent
    // columns. It is taken again after the constant's sweep, which changes the diagonal.
    const auto remember = [&] {
        for (int j = 0; j < u; ++j)
            reference[static_cast<std::size_t>(j)] = m[idx(j, j)];
    };
    if (constant) {
        remember();
        if (!sweep(m, u, 0, reference)) {
            fit.error = CalibError::kDependent;
            return fit;
        }
    }
    // Must be read at this point: the sweeps below overwrite both entries. With a constant they
    // are by now sums of squares about the mean, without one they are raw sums.
    s[kStatTotalSS] = m[idx(yColumn, yColumn)];
    s[kStatSxx] = m[idx(firstX, firstX)];
    remember();
    // Afterwards the design block holds the inverse of the cross products and the last column the
    // coefficients.
    for (int b = firstX; b < yColumn; ++b)
        if (!sweep(m, u, b, reference)) {
            fit.error = CalibError::kDependent;
            return fit;
        }

    // Back from the centred parameters: a = a* - sum b_j mean_j, with its variances.
    if (constant) {
        // For example, a centred constant of 10 with slope 2 and mean 3 gives the intercept 10 - 2
        // * 3 = 4.
        double a = m[idx(0, yColumn)];
        for (int j = 1; j < yColumn; ++j)
            a -= m[idx(j, yColumn)] * means[static_cast<std::size_t>(j)];
        // c expresses the intercept in the centred parameters, so c'Vc is its unscaled variance
        // and c'V its covariances. For an unweighted straight line this gives 1/n + mean^2 / Sxx.
        std::vector<double> c(static_cast<std::size_t>(designColumns), 0.0);
        c[0] = 1.0;
        for (int j = 1; j < designColumns; ++j)
            c[static_cast<std::size_t>(j)] = -means[static_cast<std::size_t>(j)];
        double v00 = 0.0;
        for (int i = 0; i < designColumns; ++i)
            for (int j = 0; j < designColumns; ++j)
                v00 += c[static_cast<std::size_t>(i)] * c[static_cast<std::size_t>(j)] * m[idx(i, j)];
        std::vector<double> v0(static_cast<std::size_t>(designColumns), 0.0);
        for (int j = 1; j < designColumns; ++j)
            for (int k = 0; k < designColumns; ++k)
                v0[static_cast<std::size_t>(j)] += c[static_cast<std::size_t>(k)] * m[idx(k, j)];
        // Written only now because the sums above still needed the old entries.
        m[idx(0, 0)] = v00;
        for (int j = 1; j < designColumns; ++j)
            m[idx(0, j)] = m[idx(j, 0)] = v0[static_cast<std::size_t>(j)];
        m[idx(0, yColumn)] = a;
        m[idx(yColumn, 0)] = -a;
    }

    // The residual sum of squares from the residuals themselves: the swept corner is the
    // difference of two large sums, which leaves a near-exact fit's sum without a correct digit.
    orvan::ResidualSquares squares;
    for (std::size_t i = 0; i < count; ++i) {
        if (!used[i])
            continue;
        const std::array<double, 4> d = columnsOf(i);
        double f = 0.0, terms = 0.0;
        for (int j = 0; j < designColumns; ++j) {
            const double term = d[static_cast<std::size_t>(j)] * m[idx(j, yColumn)];
            f += term;
            // The largest term shows how big the numbers were that cancelled in the residual, so
            // that round-off can be told from a real difference.
            terms = std::max(terms, std::fabs(term));
        }
        squares.add(d[static_cast<std::size_t>(designColumns)], f, terms, weighted ? rows.weights[i] : 1.0);
    }
    const double sse = squares.cleared(s[kStatTotalSS]);

    // Counts design columns, not t: with a free knee these are the figures of the starting fit,
    // and estimateKnee replaces them with ones that count the knee.
    const double df = n - designColumns;
    // Without a constant the coefficients start at slot 1, so the slope has the same place in each
    // model and the intercept's slot stays 0.
    const std::size_t first = constant ? 0 : 1;
    for (int j = 0; j < designColumns; ++j) {
        const double b = orvan::CoefficientCleared(m[idx(j, yColumn)], sizes[static_cast<std::size_t>(designColumns)],
                                                   sizes[static_cast<std::size_t>(j)]);
        s[first + static_cast<std::size_t>(j)] = b;
        // With no degrees of freedom this divides by zero, but v is then not used and the error is
        // stored as missing.
        const double v = m[idx(j, j)] * sse / df;
        s[kStatErrorsFirst + first + static_cast<std::size_t>(j)] = df > 0 ? std::sqrt(std::max(v, 0.0)) : kMissing;
    }
    if (piecewise)
        s[kStatKnee] = knee;
    s[kStatModelType] = type;
    s[kStatConstant] = constant ? 1.0 : 0.0;
    s[kStatCoefficients] = designColumns;
    s[kStatRows] = n;
    s[kStatKneeEstimated] = settings.kneeEstimated ? 1.0 : 0.0;
    s[kStatStandardError] = df > 0 ? std::sqrt(sse / df) : kMissing;
    s[kStatModelSS] = s[kStatTotalSS] - sse;
    s[kStatResidualSS] = sse;
    s[kStatMeanX] = means[static_cast<std::size_t>(firstX)];
    s[kStatMeanY] = means.back();
    s[kStatWeightSum] = weighted ? weightSum : 0.0;
    // The row length u equals the number of design columns plus one, as quadraticForm expects.
    for (int r = 0; r < u; ++r)
        for (int c = 0; c < u; ++c)
            s[static_cast<std::size_t>(kStatMatrixFirst + r * u + c)] = m[idx(r, c)];
    // The ranges of X and Y, which a prediction's plot is drawn over.
    const auto rangeInto = [&s](const std::vector<double>& column, int lowIndex) {
        // Runs over all values present in the column, on the original scale, including rows that
        // were left out of the fit.
        double low = kMissing, high = kMissing;
        for (double v : column)
            if (present(v)) {
                low = present(low) ? std::min(low, v) : v;
                high = present(high) ? std::max(high, v) : v;
            }
        s[static_cast<std::size_t>(lowIndex)] = low;
        s[static_cast<std::size_t>(lowIndex + 1)] = high;
    };
    rangeInto(rows.x, kStatRangeLow);
    rangeInto(rows.y, kStatYLow);

    // A failed knee estimate returns without an error code; callers recognise it by the missing
    // coefficients.
    if (kneeFree && !estimateKnee(rows, used, count, s, fit, perRow))
        return fit;
    if (!perRow)
        return fit;
    // Waits until the knee is settled, because it splits the final residual sum of squares and
    // counts the final coefficients.
    CalibLackOfFit(rows, s);

    const int p = t;
    const double finalSse = s[kStatResidualSS];
    fit.predicted.assign(count, kMissing);
    for (std::size_t i = 0; i < count; ++i) {
        const double x = at(rows.x, i, kMissing);
        if (!present(x))
            continue;
        // The negative size asks for the estimate without limits. Rows with an X but no Y, and
        // rows kept out of the fit, get a prediction as well.
        const double f = CalibPredictY(s, x, -1.0, 0.0).estimate;
        fit.predicted[i] = f;
        if (present(f)) {
            fit.predictedMinimum = present(fit.predictedMinimum) ? std::min(fit.predictedMinimum, f) : f;
            fit.predictedMaximum = present(fit.predictedMaximum) ? std::max(fit.predictedMaximum, f) : f;
        }
    }
    // For a free knee the estimator has already supplied the leverages. Otherwise the leverage is
    // w * z'Vz with z the row's design values; rows excluded by the user get none.
    if (!kneeFree) {
        fit.leverages.assign(count, kMissing);
        for (std::size_t i = 0; i < count; ++i) {
            const bool out = i < rows.excluded.size() && rows.excluded[i] != 0;
            if (!present(xt[i]) || out || (weighted && !present(at(rows.weights, i, kMissing))))
                continue;
            fit.leverages[i] = orvan::RoundedLeverage(quadraticForm(s, designRow(s, xt[i], p), p) *
                                                     (weighted ? rows.weights[i] : 1.0));
        }
    }
    fit.leverages.resize(count, kMissing);
    fit.studentized.assign(count, kMissing);
    for (std::size_t i = 0; i < count; ++i) {
        const double h = fit.leverages[i];
        if (!present(at(rows.y, i, kMissing)) || !present(h) || at(rows.use, i, 1.0) == 0.0)
            continue;
        // Taken back to the model's scale, since the residual must be on the scale that was
        // fitted, as the leverage and the sum of squares are.
        const double ft = CalibTransform(fit.predicted[i], type, true);
        if (!present(yt[i]) || !present(ft))
            continue;
        const double r = (yt[i] - ft) * (weighted ? std::sqrt(rows.weights[i]) : 1.0);
        // r^2 / (1 - h) is how much the residual sum of squares falls when the row is deleted. If
        // that uses up the whole sum, no error estimate remains for the row.
        if (h >= 1.0 || r * r / (1.0 - h) >= finalSse) {
            fit.studentized[i] = kUndefinedStudentized;
            continue;
        }
        const double rest = n - p - 1;
        if (rest < 1)
            continue;
        // The standard error with the row deleted. With a sum of 10, n = 12, p = 2, r = 2 and h =
        // 0.2, the row takes 4 / 0.8 = 5, leaving sqrt(5 / 9) = 0.745, and the studentized
        // residual is 2 / (0.745 * 0.894) = 3.
        const double si = std::sqrt((finalSse - r * r / (1.0 - h)) / rest);
        if (si > 0)
            fit.studentized[i] = r / (si * std::sqrt(1.0 - h));
    }

    // The residual table on the original scale; rows excluded by the user stay out of it.
    struct Group {
        int n = 0;
        double e2 = 0, ae = 0, e = 0, w = 0, ape = 0, pe = 0;
        bool percent = true;
    };
    std::array<Group, 2> groups;
    for (std::size_t i = 0; i < count; ++i) {
        const double y = at(rows.y, i, kMissing);
        const double f = fit.predicted[i];
        const bool out = i < rows.excluded.size() && rows.excluded[i] != 0;
        if (!present(y) || !present(f) || out)
            continue;
        if (weighted && !present(at(rows.weights, i, kMissing)))
            continue;
        // Group 0 has the rows in use and group 1 those the selection keeps out, which show how
        // the model does on data it was not fitted to.
        Group& g = groups[at(rows.use, i, 1.0) != 0.0 ? 0 : 1];
        const double w = weighted ? rows.weights[i] : 1.0;
        const double e = (y - f) * std::sqrt(w);
        ++g.n;
        g.e2 += e * e;
        g.ae += std::fabs(e);
        g.e += e;
        g.w += w;
        // Percentages need a positive Y. One value of 0 or less turns them off for its whole
        // group, and those two cells stay missing.
        if (y <= 0)
            g.percent = false;
        else if (g.percent) {
            g.ape += std::fabs(e) / y;
            g.pe += e / y;
        }
    }
    for (std::size_t k = 0; k < 2; ++k) {
        const Group& g = groups[k];
        double* row = fit.residualTable.data() + 6 * k;
        row[0] = g.n;
        // The fitted rows have spent p degrees of freedom, so 12 rows with p = 2 and a sum of 10
        // give 1.0. The rows kept out have spent none and are divided by their weights.
        if (k == 0)
            row[1] = g.n - p >= 1 ? g.e2 / (g.n - p) : kMissing;
        else
            row[1] = g.w > 0 ? g.e2 / g.w : kMissing;
        if (g.w > 0) {
            row[2] = g.ae / g.w;
            row[4] = g.e / g.w;
            if (g.percent) {
                row[3] = 100.0 * g.ape / g.w;
                row[5] = 100.0 * g.pe / g.w;
            }
        }
    }
    return fit;
}

void CalibLackOfFit(const CalibRows& rows, CalibStatistics& s)
{
    const int type = rounded(s[kStatModelType]);
    const double n = s[kStatRows];
    const double t = s[kStatCoefficients];
    const double sse = s[kStatResidualSS];
    // Cleared first, so that an early return leaves zeros and no figures of an earlier split.
    for (int k = kStatPureErrorSS; k <= kStatLackOfFitDf; ++k)
        s[static_cast<std::size_t>(k)] = 0.0;
    if (!(t < n) || !(sse > 0))
        return;
    const std::size_t count = std::max(rows.x.size(), rows.y.size());
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < count; ++i)
        if (CalibRowUsed(rows, i) && present(CalibTransform(rows.x[i], type, false)) &&
            present(CalibTransform(rows.y[i], type, true)))
            order.push_back(i);
    // The rows in order of x, rows of equal x in row order: sorted as pairs of x and row, which
    // is that order, unless an x is not a number (it has no place in an order of pairs).
    if (std::any_of(order.begin(), order.end(), [&](std::size_t i) { return std::isnan(rows.x[i]); })) {
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return rows.x[a] < rows.x[b]; });
    } else {
        // Pairs put X and its row side by side in memory, and the row number settles ties, so a
        // plain sort gives the stable order.
        std::vector<std::pair<double, std::size_t>> keyed;
        keyed.reserve(order.size());
        for (std::size_t i : order)
            keyed.emplace_back(rows.x[i], i);
        std::sort(keyed.begin(), keyed.end());
        for (std::size_t k = 0; k < order.size(); ++k)
            order[k] = keyed[k].second;
    }
    double pureSS = 0;
    int pureDf = 0;
    bool differing = false;
    for (std::size_t g = 0; g < order.size();) {
        std::size_t end = g;
        double sw = 0, swt = 0, swt2 = 0;
        const double firstY = rows.y[order[g]];
        // Rows are replicates only if their X values are exactly equal. Each turn takes one such
        // run of the sorted rows, and g then moves to its end.
        while (end < order.size() && rows.x[order[end]] == rows.x[order[g]]) {
            const std::size_t i = order[end];
            const double w = rows.weights.empty() ? 1.0 : rows.weights[i];
            const double yt = CalibTransform(rows.y[i], type, true);
            sw += w;
            swt += w * yt;
            swt2 += w * yt * yt;
            // Compared on the original values. When all replicates agree exactly, whatever the
            // sums leave is round-off and is set to 0 below.
            differing = differing || rows.y[i] != firstY;
            ++end;
        }
        const std::size_t size = end - g;
        if (size > 1 && sw > 0) {
            // The spread within a run: Y values 1 and 3 give 10 - 16 / 2 = 2 with one degree of
            // freedom. The maximum removes a slightly negative round-off.
            pureSS += std::max(swt2 - swt * swt / sw, 0.0);
            pureDf += static_cast<int>(size) - 1;
        }
        g = end;
    }
    const double residualDf = n - t;
    if (!differing)
        pureSS = 0.0;
    // Without replicates the whole residual counts as lack of fit. With 10 rows, 2 coefficients
    // and 6 distinct X there are 8 residual degrees of freedom, split into 4 for pure error and 4
    // for lack of fit. If pure error takes them all, the lack of fit stays 0.
    if (pureDf == 0) {
        s[kStatLackOfFitSS] = sse;
        s[kStatLackOfFitDf] = residualDf;
    } else if (pureDf < residualDf) {
        s[kStatPureErrorSS] = pureSS;
        s[kStatPureErrorDf] = pureDf;
        s[kStatLackOfFitSS] = std::max(sse - pureSS, 0.0);
        s[kStatLackOfFitDf] = residualDf - pureDf;
    } else {
        s[kStatPureErrorSS] = pureSS;
        s[kStatPureErrorDf] = pureDf;
    }
}

bool CalibStatisticsValid(const std::vector<double>& column)
{
    // A longer column is accepted and its surplus ignored.
    if (column.size() < static_cast<std::size_t>(kStatisticsCount))
        return false;
    const auto v = [&](int k) { return column[static_cast<std::size_t>(k)]; };
    // One missing statistic is enough to refuse the column. A fit with no degrees of freedom is
    // therefore not accepted, as its standard errors are missing.
    for (int k = 0; k < kStatisticsCount; ++k)
        if (!present(v(k)) || !std::isfinite(v(k)))
            return false;
    for (int k = kStatErrorsFirst; k < kStatErrorsFirst + 4; ++k)
        if (v(k) < 0)
            return false;
    // Flags, counts and types are later rounded and used as cases or sizes, so a fraction or an
    // out-of-range value must be refused here.
    const auto whole = [&](int k, double low, double high) { return isWhole(v(k)) && v(k) >= low && v(k) <= high; };
    if (!whole(kStatModelType, 0, kPiecewise) || !whole(kStatConstant, 0, 1) || !whole(kStatCoefficients, 1, 4) ||
        !isWhole(v(kStatRows)) || v(kStatRows) < v(kStatCoefficients) || !whole(kStatKneeEstimated, 0, 1))
        return false;
    for (int k : {kStatStandardError, kStatTotalSS, kStatModelSS, kStatResidualSS, kStatPureErrorSS,
                  kStatLackOfFitSS, kStatWeightSum})
        if (v(k) < 0)
            return false;
    if (!whole(kStatPureErrorDf, 0, 1e15) || !whole(kStatLackOfFitDf, 0, 1e15))
        return false;
    if (!(v(kStatRangeHigh) > v(kStatRangeLow)))
        return false;
    // The coefficient count must be the model's, or the stored matrix would be read wrongly.
    return v(kStatCoefficients) ==
           CalibCoefficientCount(rounded(v(kStatModelType)), v(kStatConstant) != 0, v(kStatKneeEstimated) != 0);
}

bool CalibLineCrossesZero(const CalibStatistics& s, double xMinimum, double xMaximum)
{
    // Only these two models break down where the line reaches 0: the reciprocal has no value
    // there, and the square root turns back. Both leave X untransformed, so the crossing compares
    // directly with the X range.
    const int type = rounded(s[kStatModelType]);
    if ((type != kReciprocalY && type != kSquareRootY) || s[kStatSlope] == 0.0 || !present(s[kStatSlope]))
        return false;
    // Where a + b * x = 0: intercept -6 and slope 2 cross at x = 3.
    const double v = -s[kStatIntercept] / s[kStatSlope];
    return xMinimum <= v && v <= xMaximum;
}

CalibPrediction CalibPredictY(const CalibStatistics& s, double x, double size, double t)
{
    CalibPrediction out;
    const int type = rounded(s[kStatModelType]);
    const double xt = CalibTransform(x, type, false);
    if (!present(xt))
        return out;
    const bool constant = s[kStatConstant] != 0.0;
    const double a = constant ? s[kStatIntercept] : 0.0;
    double eta = a + s[kStatSlope] * xt;
    if (type == kPiecewise && xt > s[kStatKnee])
        eta += s[kStatDelta] * (xt - s[kStatKnee]);
    out.estimate = CalibUntransform(eta, type, true);
    // size selects what is computed: negative gives the estimate alone, 0 the limits of the fitted
    // line, and a positive number those of a new mean of that many values.
    if (size < 0 || !present(s[kStatStandardError]) || !present(t))
        return out;
    const int p = parameterCount(s);
    // A single new value adds 1 to the unscaled variance and a mean of 4 adds 0.25, so the limits
    // narrow towards those of the line as size grows.
    const double q = (size > 0 ? 1.0 / size : 0.0) + quadraticForm(s, designRow(s, xt, p), p);
    const double se = q < 0 ? 0.0 : s[kStatStandardError] * std::sqrt(q);
    out.lower = CalibUntransform(eta - t * se, type, true);
    out.upper = CalibUntransform(eta + t * se, type, true);
    // The reciprocal reverses the order of positive values, so the transformed limits may come
    // back the wrong way round.
    if (present(out.lower) && present(out.upper) && out.lower > out.upper)
        std::swap(out.lower, out.upper);
    if (type == kSquareRootY && present(out.lower) && out.lower < 0)
        out.lower = 0.0;
    return out;
}

CalibPrediction CalibInversePredict(const CalibStatistics& s, double y, double size, double t)
{
    CalibPrediction out;
    const int type = rounded(s[kStatModelType]);
    const double yt = CalibTransform(y, type, true);
    if (!present(yt))
        return out;
    const bool constant = s[kStatConstant] != 0.0;
    const double a = constant ? s[kStatIntercept] : 0.0;
    const double b = s[kStatSlope];
    double slope = b;
    double xt = kMissing;
    if (type != kPiecewise) {
        if (b != 0)
            xt = (yt - a) / b;
    } else {
        const double c = s[kStatDelta];
        const double k = s[kStatKnee];
        // Solves the first segment and keeps the result only if it lies at or before the knee,
        // else tries the second. With a = 0, b = 1, c = 1 and k = 10, y = 14 gives 14 on the
        // first, which is too far, and (14 + 10) / 2 = 12 on the second. If neither fits, the
        // estimate stays missing; if both do, the first wins.
        if (b != 0 && (yt - a) / b <= k)
            xt = (yt - a) / b;
        else if (b + c != 0 && (yt - a + c * k) / (b + c) >= k) {
            xt = (yt - a + c * k) / (b + c);
            slope = b + c;
        }
    }
    if (!present(xt))
        return out;
    out.estimate = CalibUntransform(xt, type, false);
    if (size >= 0 && slope != 0 && present(s[kStatSxx]) && present(s[kStatStandardError]) && present(t)) {
        // The variance of the fitted line at the estimate, from the stored matrix: with a constant
        // 1/n + (x - mean)^2 / Sxx unweighted, x^2 / Sxx without one.
        const int p = parameterCount(s);
        double q = quadraticForm(s, designRow(s, xt, p), p) + (size > 0 ? 1.0 / size : 0.0);
        q = std::max(q, 0.0);
        // The uncertainty in Y divided by the slope of the segment that was used. With q = 0.25,
        // slope 2, standard error 3 and t = 2 it is 0.5 / 2 * 3 * 2 = 1.5. The absolute value
        // serves falling lines.
        const double half = std::fabs(std::sqrt(q) / slope * s[kStatStandardError] * t);
        const double l = CalibUntransform(xt - half, type, false);
        const double h = CalibUntransform(xt + half, type, false);
        // The ends are put in order because a reciprocal X reverses them. If one of them has no
        // value on the original scale, each keeps its own side, so one limit can be missing.
        out.lower = present(l) && present(h) ? std::min(l, h) : l;
        out.upper = present(l) && present(h) ? std::max(l, h) : h;
    }
    return out;
}

double CalibQuantile(double level, double df, bool oneSided)
{
    // Written as a negated comparison so that a df that is not a number is refused as well.
    if (!(df >= 1))
        return kMissing;
    // A level of 95 gives probability 0.95 one-sided and (1 + 0.95) / 2 = 0.975 two-sided, which
    // leaves 2.5 percent in each tail.
    const double c = level / 100.0;
    return mf::TQuantile(oneSided ? c : (1.0 + c) / 2.0, df);
}

} // namespace briskel
