/*
 * Prepares the matrix for a factor extraction and rotates the loadings that come out of it. A
 * communality column given by the user is checked first, then the initial communalities are set,
 * in classical factoring on the matrix's diagonal too, and the rotation follows the extraction.
 * The rotation turns pairs of columns until a criterion settles, then fixes signs and order.
 * Whatever is done to the columns of the loadings is also done to the transformation, so the
 * unrotated loadings times the transformation give the rotated ones, up to rounding.
 */
#include "modules/multivariate/factor_rotation.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

#include "modules/framework/linear_algebra.h"
#include "records/missing_value.h"

namespace polmare {
namespace {

using records::isMissing;
using records::kMissing;

// Below this the sine of a rotation angle leaves the pair as it is.
constexpr long double kNegligibleSine = 1e-15L;

// Sums over the variables for one pair of columns x and y, with u = x² - y² and v = 2xy: a adds u,
// b adds v, c adds u² - v² and d adds 2uv.
struct PairSums {
    long double a = 0, b = 0, c = 0, d = 0;
};

// The rotation angle of the pair of columns j and k that maximizes the criterion for the pair.
// False when the angle is undefined (numerator and denominator both 0).
bool pairAngle(const PairSums& s, int rotation, int p, int m, long double& phi)
{
    // Numerator and denominator are those of the tangent of four times the angle. A rotation that
    // is neither varimax nor equamax keeps the bare sums, which give the quartimax angle. With m =
    // 2 the equamax terms equal the varimax ones.
    const long double np = p;
    long double numerator = s.d;
    long double denominator = s.c;
    if (rotation == kVarimax) {
        numerator = s.d - 2 * s.a * s.b / np;
        denominator = s.c - (s.a * s.a - s.b * s.b) / np;
    } else if (rotation == kEquamax) {
        numerator = s.d - m * s.a * s.b / np;
        denominator = s.c - m * (s.a * s.a - s.b * s.b) / (2 * np);
    }
    if (numerator == 0 && denominator == 0)
        return false;
    // The tangent is infinite here: four times the angle is plus or minus pi/2, so the angle is
    // pi/8 with the numerator's sign, found without dividing by 0.
    if (denominator == 0) {
        phi = (numerator > 0 ? 1 : -1) * std::numbers::pi_v<long double> / 8;
        return true;
    }
    // The arctangent alone cannot tell opposite quadrants apart, so a negative denominator moves
    // the angle by pi/4. For numerator 1 and denominator -1 it gives -pi/16, corrected to 3pi/16,
    // and four times that is 3pi/4, in the second quadrant as the signs require.
    phi = std::atan(numerator / denominator) / 4;
    if (denominator < 0) {
        if (numerator > 0)
            phi += std::numbers::pi_v<long double> / 4;
        else if (numerator < 0)
            phi -= std::numbers::pi_v<long double> / 4;
    }
    return true;
}

} // namespace

// Only the first p cells count as communalities, and none of them may be missing or negative. The
// upper limit of 1 holds for standardized variables, whose variance is 1: with p = 2 the values
// 0.4 and 1.2 are refused then, but accepted for unstandardized ones.
bool CheckCommunalityColumn(std::span<const double> column, int p, bool standardize)
{
    int present = 0;
    for (double value : column)
        if (!isMissing(value))
            ++present;
    if (present < p || column.size() < static_cast<std::size_t>(p))
        return false;
    for (int i = 0; i < p; ++i) {
        const double h = column[static_cast<std::size_t>(i)];
        if (isMissing(h) || h < 0 || (standardize && h > 1))
            return false;
    }
    return true;
}

bool SetInitialCommunalities(std::vector<double>& s, int p, int method, bool standardize,
                             std::span<const double> given, std::vector<double>& initial)
{
    const std::size_t n = static_cast<std::size_t>(p);
    std::vector<double> inverse;
    // The matrix has to be invertible for either method, though only classical factoring uses the
    // inverse.
    if (!modframework::InvertMatrix(s, p, inverse))
        return false;
    initial.assign(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t ii = i * n + i;
        double h;
        if (method == kClassicalFactoring) {
            // For a correlation matrix this is the squared multiple correlation of the variable
            // with the others. With two variables correlated 0.6 the inverse has 1.5625 on its
            // diagonal, and 1 - 1/1.5625 = 0.36 = 0.6². A given column takes precedence over this
            // estimate.
            h = inverse[ii] > 0 ? s[ii] - 1.0 / inverse[ii] : kMissing;
            if (!given.empty())
                h = given[i];
        } else {
            h = standardize ? 1.0 : s[ii];
        }
        initial[i] = h;
    }
    // Classical factoring extracts from the matrix with communalities on its diagonal. A missing
    // one leaves the diagonal element as it was.
    if (method == kClassicalFactoring)
        for (std::size_t i = 0; i < n; ++i)
            if (!isMissing(initial[i]))
                s[i * n + i] = initial[i];
    // An initial communality of exactly 0 is a failure too. By then the diagonal and the initial
    // values have already been written, so after a false neither should be used further.
    for (double h : initial)
        if (h == 0)
            return false;
    return true;
}

RotatedFactors RotateFactors(std::span<const double> loadings, int p, int m, std::span<const double> communalities,
                             int rotation, int maxIterations, double tolerance)
{
    const std::size_t rows = static_cast<std::size_t>(p);
    const std::size_t cols = static_cast<std::size_t>(m);
    std::vector<long double> g(rows * cols);
    std::vector<long double> t(cols * cols, 0.0L);
    std::vector<long double> root(rows, 1.0L);
    for (std::size_t i = 0; i < rows; ++i) {
        // A variable without communality has nothing to normalize: it stays as it is.
        if (communalities[i] > 0)
            root[i] = std::sqrt(static_cast<long double>(communalities[i]));
        // Dividing by the root of its communality gives each variable the same weight in the
        // angles, whatever the size of its loadings. The source has rows of p values and the
        // working copy rows of m, hence the different strides.
        for (std::size_t j = 0; j < cols; ++j)
            g[i * cols + j] = loadings[i * rows + j] / root[i];
    }
    for (std::size_t j = 0; j < cols; ++j)
        t[j * cols + j] = 1.0L;

    // Both old values are read before either is written, because each new column needs both.
    auto rotateColumns = [](std::vector<long double>& x, std::size_t count, std::size_t width, std::size_t j,
                            std::size_t k, long double c, long double s) {
        for (std::size_t i = 0; i < count; ++i) {
            const long double xj = x[i * width + j];
            const long double xk = x[i * width + k];
            x[i * width + j] = xj * c + xk * s;
            x[i * width + k] = -xj * s + xk * c;
        }
    };

    RotatedFactors result;
    bool havePrevious = false;
    long double previous = 0;
    // The counter is raised in the body, after the convergence test. Without rotation the loop is
    // skipped, and the transformation stays the identity apart from the sign changes and swaps
    // below.
    for (int sweep = 0; rotation != kNoRotation && sweep < maxIterations;) {
        for (std::size_t j = 0; j + 1 < cols; ++j)
            for (std::size_t k = j + 1; k < cols; ++k) {
                PairSums sums;
                for (std::size_t i = 0; i < rows; ++i) {
                    const long double x = g[i * cols + j];
                    const long double y = g[i * cols + k];
                    const long double u = x * x - y * y;
                    const long double v = 2 * x * y;
                    sums.a += u;
                    sums.b += v;
                    sums.c += u * u - v * v;
                    sums.d += 2 * u * v;
                }
                long double phi = 0;
                if (!pairAngle(sums, rotation, p, m, phi) || std::fabs(std::sin(phi)) < kNegligibleSine)
                    continue;
                const long double c = std::cos(phi);
                const long double s = std::sin(phi);
                rotateColumns(g, rows, cols, j, k, c, s);
                rotateColumns(t, cols, cols, j, k, c, s);
            }
        ++result.sweeps;
        // The raw varimax criterion judges convergence whatever the rotation.
        long double criterion = 0;
        for (std::size_t j = 0; j < cols; ++j) {
            long double squares = 0;
            long double fourths = 0;
            for (std::size_t i = 0; i < rows; ++i) {
                const long double x2 = g[i * cols + j] * g[i * cols + j];
                squares += x2;
                fourths += x2 * x2;
            }
            // Per column this is the variance of the squared loadings: with two variables, squares
            // of 1 and 0 give (2·1 - 1)/4 = 0.25, while 0.5 and 0.5 give 0.
            criterion += (p * fourths - squares * squares) / (static_cast<long double>(p) * p);
        }
        // The first sweep has nothing to compare with, so convergence can be found after the
        // second at the earliest. Running out of iterations is not reported as an error; the
        // loadings reached so far are used.
        if (havePrevious && std::fabs(criterion - previous) < tolerance)
            break;
        if (++sweep >= maxIterations)
            break;
        previous = criterion;
        havePrevious = true;
    }

    // The normalization is undone first, so that the signs and the order below are judged on the
    // actual loadings.
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < cols; ++j)
            g[i * cols + j] *= root[i];
    auto columnSum = [&](std::size_t j, bool squared) {
        long double sum = 0;
        for (std::size_t i = 0; i < rows; ++i)
            sum += squared ? g[i * cols + j] * g[i * cols + j] : g[i * cols + j];
        return sum;
    };
    // The sign of a factor is arbitrary; it is chosen so that the loadings do not sum to less than
    // 0. The transformation's column must turn with it.
    for (std::size_t j = 0; j < cols; ++j)
        if (columnSum(j, false) < 0) {
            for (std::size_t i = 0; i < rows; ++i)
                g[i * cols + j] = -g[i * cols + j];
            for (std::size_t l = 0; l < cols; ++l)
                t[l * cols + j] = -t[l * cols + j];
        }
    // Puts the factors in descending order of their sums of squared loadings. The sums are taken
    // afresh from the matrix at each comparison, so they stay right after a swap.
    for (std::size_t j = 0; j + 1 < cols; ++j)
        for (std::size_t k = j + 1; k < cols; ++k)
            if (columnSum(k, true) > columnSum(j, true)) {
                for (std::size_t i = 0; i < rows; ++i)
                    std::swap(g[i * cols + j], g[i * cols + k]);
                for (std::size_t l = 0; l < cols; ++l)
                    std::swap(t[l * cols + j], t[l * cols + k]);
            }

    result.loadings.assign(g.begin(), g.end());
    result.transformation.assign(t.begin(), t.end());
    // The sums run over the m kept factors only. An orthogonal rotation leaves them equal to those
    // of the unrotated loadings, up to rounding.
    result.communalities.assign(rows, 0.0);
    for (std::size_t i = 0; i < rows; ++i) {
        long double sum = 0;
        for (std::size_t j = 0; j < cols; ++j)
            sum += g[i * cols + j] * g[i * cols + j];
        result.communalities[i] = static_cast<double>(sum);
    }
    return result;
}

} // namespace polmare
