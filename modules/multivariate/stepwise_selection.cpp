/*
 * Chooses variables that separate groups by entering and removing them one at a time, from the
 * within-groups matrix w and the total matrix t. Both are copied and kept swept on exactly the
 * variables in the model, so each diagonal element yields the partial F of its variable directly.
 * Every step files the present model with its Wilks' lambda, taken from the unswept matrices, and
 * then makes at most one change. The run ends when no change qualifies, when the step limit is
 * reached, or when a variable proves linearly dependent.
 */
#include "modules/multivariate/stepwise_selection.h"

#include <cmath>
#include <cstddef>

#include "kit/distributions/distributions.h"
#include "modules/framework/linear_algebra.h"
#include "modules/multivariate/error_ids.h"
#include "records/missing_value.h"

namespace polmare {
namespace {

using records::isMissing;
using records::kMissing;

// Below this share of its own within-groups sum of squares left unexplained, a variable counts as
// dependent on the model.
constexpr double kMinimumTolerance = 0.001;
constexpr double kLargestF = 9999.99;

// The best candidates of one step; -1 means none. The starting values lie outside the range of
// ordinary F values: since cutF caps at 9999.99, any variable in the model beats 32767.
struct Candidates {
    double smallestRemoveF = 32767.0;
    double largestEnterF = -32768.0;
    int entry = -1;
    int removal = -1;
};

// A zero denominator or an undefined quotient gives the largest F, so such a variable is the first
// to enter and the last to go.
double cutF(double numerator, double denominator)
{
    if (denominator == 0)
        return kLargestF;
    const double f = numerator / denominator;
    return std::isnan(f) || f > kLargestF ? kLargestF : f;
}

class Sweeper {
public:
    // Keeps a reference to the unswept matrix, which must outlive the object.
    Sweeper(const std::vector<double>& w, int p) : w_(w), p_(static_cast<std::size_t>(p)) {}

    // The tolerance of every variable given the model: its residual within-groups sum of
    // squares relative to its whole within-groups sum of squares.
    bool tolerable(const std::vector<double>& a, const std::vector<int>& inModel) const
    {
        for (std::size_t k = 0; k < p_; ++k) {
            const double wkk = w_[k * p_ + k];
            const double akk = a[k * p_ + k];
            // A variable without spread within the groups has no tolerance.
            if (!(wkk > 0) || akk == 0)
                return false;
            // Sweeping a variable in turns its diagonal into the reciprocal of its residual, hence
            // the two forms. With a whole sum of 50 and a residual of 0.04, both 0.04 / 50 and 1 /
            // (25 * 50) give 0.0008, which is too small.
            const double e = inModel[k] ? -1.0 / (akk * wkk) : akk / wkk;
            if (std::fabs(e) < kMinimumTolerance)
                return false;
        }
        return true;
    }

    // Sweeps the matrix in place on variable b, whose diagonal must not be zero. A second sweep on
    // b restores the matrix, so the same routine enters and removes variables.
    void sweep(std::vector<double>& a, std::size_t b) const
    {
        const double d = a[b * p_ + b];
        // The other elements come first, because they need row and column b as they were before
        // the division below.
        for (std::size_t i = 0; i < p_; ++i) {
            if (i == b)
                continue;
            for (std::size_t j = 0; j < p_; ++j)
                if (j != b)
                    a[i * p_ + j] -= a[i * p_ + b] * a[b * p_ + j] / d;
        }
        for (std::size_t j = 0; j < p_; ++j)
            if (j != b) {
                a[b * p_ + j] /= d;
                a[j * p_ + b] = -a[j * p_ + b] / d;
            }
        a[b * p_ + b] = 1.0 / d;
    }

private:
    const std::vector<double>& w_;
    std::size_t p_;
};

} // namespace

// Multiplies the diagonal of the decomposition by the sign of its row exchanges. The matrix passed
// in is overwritten, and a failed decomposition counts as determinant 0.
double DeterminantByLU(std::vector<double>& a, int k)
{
    std::vector<int> order;
    double sign = 1.0;
    if (!modframework::LUDecompose(a, k, order, sign))
        return 0.0;
    long double product = sign;
    for (int i = 0; i < k; ++i)
        product *= a[static_cast<std::size_t>(i) * static_cast<std::size_t>(k) + static_cast<std::size_t>(i)];
    return static_cast<double>(product);
}

// The ratio of the determinants of w and t, each cut down to the variables in the model. For a
// single variable with w 4 and t 10 it is 0.4. A zero determinant of t gives the missing value.
double WilksLambdaOfModel(const std::vector<double>& w, const std::vector<double>& t, int p,
                          const std::vector<int>& inModel)
{
    std::vector<std::size_t> in;
    for (std::size_t k = 0; k < static_cast<std::size_t>(p); ++k)
        if (inModel[k])
            in.push_back(k);
    const int k = static_cast<int>(in.size());
    auto part = [&](const std::vector<double>& full) {
        std::vector<double> sub;
        for (std::size_t i : in)
            for (std::size_t j : in)
                sub.push_back(full[i * static_cast<std::size_t>(p) + j]);
        return sub;
    };
    std::vector<double> wIn = part(w);
    std::vector<double> tIn = part(t);
    const double detT = DeterminantByLU(tIn, k);
    if (detT == 0)
        return kMissing;
    return DeterminantByLU(wIn, k) / detT;
}

StepwiseSelection SelectDiscriminatingVariables(const std::vector<double>& w, const std::vector<double>& t, int p,
                                                int n, int g, const StepwiseSettings& settings)
{
    const std::size_t size = static_cast<std::size_t>(p);
    StepwiseSelection s;
    s.inModel.assign(size, 0);
    std::vector<double> ws = w;
    std::vector<double> ts = t;
    const Sweeper sweeper(w, p);

    auto fail = [&](std::size_t b) {
        s.end = SelectionEnd::Failed;
        s.failedVariable = static_cast<int>(b);
        s.errorId = kLinearlyDependent;
    };
    // Sweeps both matrices on b and then flips its flag. The tolerance test comes before the
    // sweep, while flags and matrix still agree, and covers every variable, not just b. Removal
    // skips it. After a false result the two matrices may no longer match, so callers stop.
    auto change = [&](std::size_t b, bool entering) {
        if (ws[b * size + b] == 0 || (entering && !sweeper.tolerable(ws, s.inModel)))
            return false;
        sweeper.sweep(ws, b);
        if (ts[b * size + b] == 0)
            return false;
        sweeper.sweep(ts, b);
        s.inModel[b] = entering ? 1 : 0;
        return true;
    };

    bool ok = true;
    // Backward selection starts from the full model, entered variable by variable; forward
    // selection starts from the empty one.
    if (settings.direction == kBackwardSelection)
        for (std::size_t i = 0; i < size && ok; ++i)
            if (!(ok = change(i, true)))
                fail(i);

    int lastChanged = -1;
    bool lastEntered = false;
    double lastF = 0;
    bool converged = false;
    for (int step = 0; ok && step < settings.maxSteps; ++step) {
        int kIn = 0;
        for (int flag : s.inModel)
            kIn += flag;
        Candidates c;
        for (std::size_t k = 0; k < size; ++k) {
            const double wkk = ws[k * size + k];
            const double tkk = ts[k * size + k];
            if (s.inModel[k]) {
                // Inside the model the diagonals are reciprocals. Residuals w 2 and t 5 give 0.5
                // and 0.2; with n 20, g 3 and one variable in, F is 0.3 * 17 / (2 * 0.2) = 12.75.
                const double f = cutF((wkk - tkk) * (n - kIn - g + 1), (g - 1) * tkk);
                if (f < c.smallestRemoveF) {
                    c.smallestRemoveF = f;
                    c.removal = static_cast<int>(k);
                }
            } else {
                const double f = cutF((tkk - wkk) * (n - kIn - g), (g - 1) * wkk);
                // Of equal values the last variable is taken here, whereas the removal test above
                // keeps the first.
                if (f >= c.largestEnterF) {
                    c.largestEnterF = f;
                    c.entry = static_cast<int>(k);
                }
            }
        }

        // Filed before this step's change, so it names the change that led to the present model;
        // the first record has -1.
        SelectionStep record;
        record.step = step;
        record.changedVariable = lastChanged;
        record.entered = lastEntered;
        record.changeF = lastF;
        record.modelSize = kIn;
        if (kIn >= 1) {
            const double lambda = WilksLambdaOfModel(w, t, p, s.inModel);
            record.wilksLambda = lambda;
            if (isMissing(lambda) || !(lambda > 0)) {
                record.approximateF = record.pValue = kMissing;
            } else {
                // Rao's F approximation of Wilks' lambda.
                const double q = g - 1;
                const double k2 = static_cast<double>(kIn) * kIn;
                // With one variable and three groups, or two variables and two groups, the
                // quotient would be 0 / 0, so 1 is used. Two variables and three groups give
                // sqrt(3 / 12) = 0.5; with n 30 and lambda 0.25, y is 0.5, the degrees of freedom
                // are 4 and 52, and F is 13.
                const double root = k2 + q * q == 5 ? 1.0 : std::sqrt((k2 + q * q - 5) / (k2 * q * q - 4));
                const double ws2 = n - 1 - (kIn + g) / 2.0;
                const double y = std::pow(lambda, root);
                record.df1 = q * kIn;
                record.df2 = ws2 / root - q * kIn / 2.0 + 1;
                record.approximateF = (1 - y) * record.df2 / (y * record.df1);
                record.pValue = orvan::kit::fDistribution(record.approximateF, record.df1, record.df2,
                                                          orvan::kit::Tail::Upper);
            }
        }
        s.steps.push_back(record);

        // Removal is tried before entry, so a variable that has lost its worth leaves before
        // another comes in.
        if (c.removal >= 0 && c.smallestRemoveF < settings.fToRemove) {
            if (!(ok = change(static_cast<std::size_t>(c.removal), false)))
                fail(static_cast<std::size_t>(c.removal));
            lastChanged = c.removal;
            lastEntered = false;
            lastF = c.smallestRemoveF;
        } else if (c.entry >= 0 && c.largestEnterF >= settings.fToEnter) {
            if (!(ok = change(static_cast<std::size_t>(c.entry), true)))
                fail(static_cast<std::size_t>(c.entry));
            lastChanged = c.entry;
            lastEntered = true;
            lastF = c.largestEnterF;
        } else {
            converged = true;
            break;
        }
    }
    if (ok)
        s.end = converged ? SelectionEnd::Converged : SelectionEnd::StepLimit;
    // Filled after a failure too, with the variables whose entry succeeded, in ascending order and
    // not in order of entry.
    for (std::size_t k = 0; k < size; ++k)
        if (s.inModel[k])
            s.modelVariables.push_back(static_cast<int>(k));
    return s;
}

} // namespace polmare
