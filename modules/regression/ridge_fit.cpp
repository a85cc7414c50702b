#include "modules/regression/ridge_fit.h"

#include <algorithm>
#include <cmath>

#include "modules/regression/nonlin_fit.h"
#include "modules/regression/regression_residuals.h"

namespace briskel {
namespace {

constexpr double kMissing = kRidgeMissing;
constexpr double kNegligible = 1e-10;

double at(const std::vector<double>& values, std::size_t i, double otherwise)
{
    return i < values.size() ? values[i] : otherwise;
}

double small(double value)
{
    return std::fabs(value) < kNegligible ? 0.0 : value;
}

// The matrix at k swept on every independent variable; false at the first refused pivot
// (`refused`: its variable).
bool sweepAll(std::vector<double>& m, int p, int& refused)
{
    const auto size = static_cast<std::size_t>(p + 1);
    std::vector<double> reference(size);
    for (std::size_t j = 0; j < size; ++j)
        reference[j] = m[j * size + j];
    for (int j = 0; j < p; ++j)
        if (!SweepPivot(m, j, reference, p)) {
            refused = j;
            return false;
        }
    return true;
}

// The standardized coefficients of the swept matrix, the residual fraction of its corner,
// 1 - r'(R + kI)^-1 r (at k = 0 it is RSS / TSS; above 0 it is the ridge's own measure, not the
// ridge fit's RSS / TSS), and the inflation factors diag(S C S) of the swept block S.
struct AtK {
    std::vector<double> beta, inflation;
    double residualFraction = 0.0;
};
AtK readSwept(const std::vector<double>& swept, const std::vector<double>& c, int p)
{
    const auto size = static_cast<std::size_t>(p + 1);
    const auto P = static_cast<std::size_t>(p);
    AtK r;
    for (std::size_t j = 0; j < P; ++j)
        r.beta.push_back(small(swept[j * size + P]));
    r.residualFraction = swept[P * size + P];
    for (std::size_t j = 0; j < P; ++j) {
        double v = 0.0;
        for (std::size_t a = 0; a < P; ++a)
            for (std::size_t b = 0; b < P; ++b)
                v += swept[j * size + a] * c[a * size + b] * swept[b * size + j];
        r.inflation.push_back(small(v));
    }
    return r;
}

} // namespace

std::vector<double> BuildRidgeCorrelationMatrix(const RidgeRows& rows, const std::vector<char>& estimation,
                                                const std::vector<double>& means,
                                                const std::vector<double>& deviations, double k)
{
    const std::size_t p = rows.x.size();
    const std::size_t size = p + 1;
    std::vector<double> m(size * size, 0.0);
    std::vector<double> z(size);
    for (std::size_t i = 0; i < estimation.size(); ++i) {
        if (!estimation[i])
            continue;
        for (std::size_t j = 0; j < size; ++j) {
            const double v = j < p ? rows.x[j][i] : rows.y[i];
            z[j] = (v - means[j]) / deviations[j];
        }
        const double w = at(rows.weights, i, 1.0);
        for (std::size_t j = 0; j < size; ++j)
            for (std::size_t l = 0; l <= j; ++l)
                m[j * size + l] += w * z[j] * z[l];
    }
    for (std::size_t j = 0; j < size; ++j)
        for (std::size_t l = 0; l < j; ++l)
            m[l * size + j] = m[j * size + l];
    for (std::size_t j = 0; j < p; ++j)
        m[j * size + j] += k;
    return m;
}

RidgeFit FitRidge(const RidgeRows& rows, const RidgeSettings& settings)
{
    RidgeFit fit;
    fit.residualTable.fill(kMissing);
    const std::size_t n = rows.y.size();
    const int p = static_cast<int>(std::min<std::size_t>(rows.x.size(), kMaxRidgeVariables));
    const auto P = static_cast<std::size_t>(p);
    const bool weighted = !rows.weights.empty();

    // The estimation rows: y and every x present, not excluded, selected, with a weight.
    const auto predictable = [&](std::size_t i) {
        return std::all_of(rows.x.begin(), rows.x.begin() + p, [&](const std::vector<double>& c) {
            return at(c, i, kMissing) != kMissing;
        });
    };
    std::vector<char> estimation(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        estimation[i] = rows.y[i] != kMissing && predictable(i) && at(rows.use, i, 1.0) != 0.0 &&
                                (rows.excluded.empty() || i >= rows.excluded.size() || rows.excluded[i] == 0) &&
                                (!weighted || at(rows.weights, i, kMissing) != kMissing)
                            ? 1
                            : 0;
    double totalWeight = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!estimation[i])
            continue;
        ++fit.rows;
        const double w = at(rows.weights, i, 1.0);
        if (w <= 0.0) {
            fit.error = RidgeError::kWeightNotPositive;
            return fit;
        }
        totalWeight += w;
    }
    if (fit.rows < p + 1) {
        fit.error = RidgeError::kTooFewRows;
        return fit;
    }

    // Weighted means, and the roots of the weighted sums of squares about them (the correlation
    // matrix is then the plain weighted cross products of the scaled values).
    const auto value = [&](std::size_t j, std::size_t i) { return j < P ? rows.x[j][i] : rows.y[i]; };
    fit.means.assign(P + 1, 0.0);
    fit.deviations.assign(P + 1, 0.0);
    std::vector<double> scale(P + 1, 0.0);
    for (std::size_t j = 0; j <= P; ++j) {
        double sum = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            if (estimation[i])
                sum += at(rows.weights, i, 1.0) * value(j, i);
        fit.means[j] = sum / totalWeight;
        double squares = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            if (estimation[i]) {
                const double d = value(j, i) - fit.means[j];
                squares += at(rows.weights, i, 1.0) * d * d;
            }
        scale[j] = std::sqrt(squares);
        fit.deviations[j] = fit.rows > 1 ? std::sqrt(squares / (fit.rows - 1)) : 0.0;
        // A column constant over the estimation rows has no standardized values.
        if (!(scale[j] > 0.0) || scale[j] <= kNegligible * std::max(1.0, std::fabs(fit.means[j]))) {
            fit.error = RidgeError::kConstant;
            fit.variable = j < P ? static_cast<int>(j) : -1;
            return fit;
        }
    }
    const std::vector<double> c = BuildRidgeCorrelationMatrix(rows, estimation, fit.means, scale, 0.0);
    const auto size = P + 1;

    // The fit at k and at each k of the trace.
    int refused = -1;
    const auto solve = [&](double k, AtK& r) {
        std::vector<double> m = c;
        for (std::size_t j = 0; j < P; ++j)
            m[j * size + j] += k;
        if (!sweepAll(m, p, refused))
            return false;
        r = readSwept(m, c, p);
        return true;
    };
    AtK current;
    if (!solve(settings.k, current)) {
        fit.error = RidgeError::kDependent;
        fit.variable = refused;
        return fit;
    }
    const double sy = scale[P];
    fit.standardized = current.beta;
    fit.inflation = current.inflation;
    fit.constant = fit.means[P];
    for (std::size_t j = 0; j < P; ++j) {
        fit.coefficients.push_back(current.beta[j] * sy / scale[j]);
        fit.constant -= fit.coefficients[j] * fit.means[j];
    }

    // Fitted values, the sums of squares of the fit and the residual statistics.
    fit.fitted.assign(n, kMissing);
    double rss = 0.0, tss = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!predictable(i))
            continue;
        double f = fit.constant;
        for (std::size_t j = 0; j < P; ++j)
            f += fit.coefficients[j] * rows.x[j][i];
        fit.fitted[i] = f;
        if (estimation[i]) {
            const double w = at(rows.weights, i, 1.0);
            const double e = rows.y[i] - f;
            rss += w * e * e;
            tss += w * (rows.y[i] - fit.means[P]) * (rows.y[i] - fit.means[P]);
        }
    }
    fit.residualSS = rss;
    fit.totalSS = tss;
    fit.residualFraction = current.residualFraction < 1e-10 ? 0.0 : current.residualFraction;
    fit.rSquared = 100.0 * (1.0 - fit.residualFraction);
    const int df = fit.rows - p - 1;
    if (df > 0)
        fit.standardError = std::sqrt(rss / df);
    std::vector<char> inTable(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        inTable[i] = rows.y[i] != kMissing && fit.fitted[i] != kMissing &&
                             (rows.excluded.empty() || i >= rows.excluded.size() || rows.excluded[i] == 0) &&
                             (!weighted || at(rows.weights, i, kMissing) != kMissing)
                         ? 1
                         : 0;
    const ResidualSummary summary = SummarizeResiduals(rows.y, fit.fitted, rows.weights, rows.use, inTable);
    fit.durbinWatson = summary.durbinWatson;
    fit.meanAbsoluteError = summary.estimation.mae;
    fit.residualTable = ResidualTableOf(summary);
    fit.residualTable[1] = df > 0 ? rss / df : kMissing;

    // The trace.
    const int divisions = std::max(settings.divisions, 1);
    for (int s = 0; s <= divisions; ++s) {
        const double k = settings.kMinimum + (settings.kMaximum - settings.kMinimum) / divisions * s;
        AtK r;
        fit.traceK.push_back(k);
        if (!solve(k, r)) {
            // A k at which the columns are dependent (k = 0 of the range) has no estimates.
            fit.traceStandardized.insert(fit.traceStandardized.end(), P, kMissing);
            fit.traceCoefficients.insert(fit.traceCoefficients.end(), P, kMissing);
            fit.traceInflation.insert(fit.traceInflation.end(), P, kMissing);
            fit.traceRSquared.push_back(kMissing);
            continue;
        }
        for (std::size_t j = 0; j < P; ++j) {
            fit.traceStandardized.push_back(r.beta[j]);
            // Zero where the standardized coefficient is: in Y's units it may be small and real.
            fit.traceCoefficients.push_back(r.beta[j] * sy / scale[j]);
            fit.traceInflation.push_back(r.inflation[j]);
        }
        fit.traceRSquared.push_back(100.0 * (1.0 - r.residualFraction));
    }
    return fit;
}

} // namespace briskel
