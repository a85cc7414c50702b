#include "modules/regression/regsel_fit.h"

#include <algorithm>
#include <cstddef>
#include <functional>

#include "records/regsel_layout.h"

namespace briskel {
namespace {

using Real = long double;

constexpr double kMissing = kRegselMissing;
// A candidate whose part not explained by the others is below this fraction of its spread is
// taken for a linear combination of them.
constexpr Real kTolerance = 1e-10L;

// A symmetric matrix of order d, of which the upper triangle is kept.
class Matrix {
public:
    explicit Matrix(std::size_t order = 0) : order_(order), values_(order * order, 0.0L) {}
    Real& operator()(std::size_t r, std::size_t c) { return values_[r * order_ + c]; }
    Real operator()(std::size_t r, std::size_t c) const { return values_[r * order_ + c]; }
    // Element (r, c) of the symmetric matrix whichever triangle is asked for.
    Real sym(std::size_t r, std::size_t c) const { return r <= c ? (*this)(r, c) : (*this)(c, r); }
    std::size_t order() const { return order_; }

private:
    std::size_t order_;
    std::vector<Real> values_;
};

bool present(double v)
{
    return v != kMissing;
}

std::uint64_t binomial(int n, int k)
{
    std::uint64_t value = 1;
    for (int i = 1; i <= k; ++i)
        value = value * static_cast<std::uint64_t>(n - k + i) / static_cast<std::uint64_t>(i);
    return value;
}

// The full model's sweep in the order typed, refusing a candidate that is a combination of the
// ones before it or that makes one of them so: the candidate refused, or -1; the residual sum
// of squares of the full model in `fullSSE`.
int checkFullModel(const Matrix& crossProducts, int n, Real& fullSSE)
{
    const auto d = static_cast<std::size_t>(n) + 1;
    // The full (not only upper) matrix for the sweep.
    std::vector<Real> m(d * d);
    for (std::size_t r = 0; r < d; ++r)
        for (std::size_t c = 0; c < d; ++c)
            m[r * d + c] = crossProducts.sym(r, c);
    const auto at = [&](std::size_t r, std::size_t c) -> Real& { return m[r * d + c]; };
    std::vector<Real> reference(d);
    for (std::size_t j = 0; j < d; ++j)
        reference[j] = crossProducts(j, j);
    for (std::size_t b = 0; b < static_cast<std::size_t>(n); ++b) {
        const Real a = at(b, b);
        if (!(a > reference[b] * kTolerance))
            return static_cast<int>(b);
        // Every candidate already in: its part not explained by the others, b among them.
        for (std::size_t j = 0; j < b; ++j) {
            const Real inflation = (at(j, b) * at(j, b) / a + at(j, j)) * reference[j];
            if (!(inflation > 0.0L) || 1.0L / inflation < kTolerance)
                return static_cast<int>(b);
        }
        for (std::size_t c = 0; c < d; ++c)
            at(b, c) /= a;
        for (std::size_t r = 0; r < d; ++r) {
            if (r == b)
                continue;
            const Real t = at(r, b);
            for (std::size_t c = 0; c < d; ++c)
                at(r, c) -= t * at(b, c);
            at(r, b) = -t / a;
        }
        at(b, b) = 1.0L / a;
    }
    fullSSE = at(d - 1, d - 1);
    return -1;
}

// Every model below `maxSize` extended by each candidate after its last one: one elimination
// step of the parent's remaining cross products per model. Within a size the walk meets the
// models alphabetically, which is their order in ListModels.
class SubsetWalk {
public:
    SubsetWalk(const Matrix& crossProducts, int n, int minSize, int maxSize, std::vector<double>& sse)
        : n_(n), minSize_(minSize), maxSize_(maxSize), sse_(sse)
    {
        levels_.assign(static_cast<std::size_t>(std::min(maxSize, n)) + 1, Matrix(static_cast<std::size_t>(n) + 1));
        levels_[0] = crossProducts;
        std::uint64_t offset = 0;
        for (int k = 0; k <= n; ++k) {
            next_.push_back(offset);
            offset += binomial(n, k);
        }
    }

    // false when a pivot vanished (a combination the full model's check did not see).
    bool run()
    {
        ++next_[0];
        return visit(0, 0);
    }

    int failedCandidate() const { return failed_; }

private:
    bool visit(int size, int first)
    {
        const Matrix& parent = levels_[static_cast<std::size_t>(size)];
        Matrix& child = levels_[static_cast<std::size_t>(size) + 1];
        const auto y = static_cast<std::size_t>(n_);
        for (int j = first; j < n_; ++j) {
            const auto p = static_cast<std::size_t>(j);
            const Real a = parent(p, p);
            if (!(a > 0.0L)) {
                failed_ = j;
                return false;
            }
            for (std::size_t r = p + 1; r <= y; ++r) {
                const Real t = parent(p, r) / a;
                for (std::size_t c = r; c <= y; ++c)
                    child(r, c) = parent(r, c) - t * parent(p, c);
            }
            const int size1 = size + 1;
            const std::uint64_t index = next_[static_cast<std::size_t>(size1)]++;
            if (size1 >= minSize_)
                sse_[index] = static_cast<double>(std::max(child(y, y), 0.0L));
            if (size1 < maxSize_ && !visit(size1, j + 1))
                return false;
        }
        return true;
    }

    int n_, minSize_, maxSize_;
    std::vector<double>& sse_;
    std::vector<Matrix> levels_;
    std::vector<std::uint64_t> next_;
    int failed_ = -1;
};

} // namespace

std::vector<std::uint32_t> ListModels(int candidates)
{
    std::vector<std::uint32_t> models;
    if (candidates < 0 || candidates > records::regsel::kMaxSearchedCandidates)
        return models;
    models.reserve(std::size_t{1} << candidates);
    std::vector<int> picked;
    for (int k = 0; k <= candidates; ++k) {
        picked.resize(static_cast<std::size_t>(k));
        for (int i = 0; i < k; ++i)
            picked[static_cast<std::size_t>(i)] = i;
        while (true) {
            std::uint32_t mask = 0;
            for (int i : picked)
                mask |= std::uint32_t{1} << i;
            models.push_back(mask);
            // The next combination of k in alphabetical order.
            int i = k - 1;
            while (i >= 0 && picked[static_cast<std::size_t>(i)] == candidates - k + i)
                --i;
            if (i < 0)
                break;
            ++picked[static_cast<std::size_t>(i)];
            for (int t = i + 1; t < k; ++t)
                picked[static_cast<std::size_t>(t)] = picked[static_cast<std::size_t>(t) - 1] + 1;
        }
    }
    return models;
}

std::string ModelLetters(std::uint32_t mask, int candidates)
{
    std::string letters;
    for (int j = 0; j < candidates && j < 32; ++j)
        if (mask & (std::uint32_t{1} << j))
            letters += static_cast<char>('A' + j);
    letters.resize(static_cast<std::size_t>(std::max(candidates, 0)), ' ');
    return letters;
}

SubsetSearch SearchAllSubsets(const SubsetSearchInput& input)
{
    SubsetSearch result;
    const int n = static_cast<int>(input.x.size());
    if (n > records::regsel::kMaxSearchedCandidates) {
        result.error = SubsetError::kTooManyCandidates;
        return result;
    }
    const int c = input.constant ? 1 : 0;
    const std::size_t rows = input.y.size();
    const bool weighted = !input.weights.empty();

    // The complete cases.
    std::vector<std::size_t> cases;
    for (std::size_t i = 0; i < rows; ++i) {
        if (!present(input.y[i]) || (i < input.excluded.size() && input.excluded[i] != 0))
            continue;
        bool complete = true;
        for (const std::vector<double>& column : input.x)
            complete = complete && i < column.size() && present(column[i]);
        if (weighted)
            complete = complete && i < input.weights.size() && present(input.weights[i]);
        if (!complete)
            continue;
        if (weighted && !(input.weights[i] > 0.0)) {
            result.error = SubsetError::kWeightNotPositive;
            return result;
        }
        cases.push_back(i);
    }
    result.cases = static_cast<int>(cases.size());
    result.lastRow = cases.empty() ? 0 : static_cast<int>(cases.back()) + 1;
    if (result.cases <= n + c) {
        result.error = SubsetError::kTooFewCases;
        return result;
    }

    // Columns 0 to n - 1 the candidates, column n the dependent variable.
    const auto d = static_cast<std::size_t>(n) + 1;
    const auto value = [&](std::size_t column, std::size_t row) {
        return column < static_cast<std::size_t>(n) ? input.x[column][row] : input.y[row];
    };
    // A column without spread (without a constant: all zero) cannot be fitted.
    for (std::size_t column = d; column-- > 0;) {
        const double first = value(column, cases.front());
        bool spread = false;
        for (std::size_t i : cases)
            spread = spread || (c == 1 ? value(column, i) != first : value(column, i) != 0.0);
        if (!spread) {
            result.error = SubsetError::kConstant;
            result.variable = column < static_cast<std::size_t>(n) ? static_cast<int>(column) : -1;
            return result;
        }
    }

    // Weighted cross products about the weighted means (about 0 without a constant).
    std::vector<Real> means(d, 0.0L);
    Real weightSum = 0.0L;
    for (std::size_t i : cases)
        weightSum += weighted ? input.weights[i] : 1.0L;
    if (c == 1)
        for (std::size_t column = 0; column < d; ++column) {
            Real sum = 0.0L;
            for (std::size_t i : cases)
                sum += (weighted ? input.weights[i] : 1.0L) * static_cast<Real>(value(column, i));
            means[column] = sum / weightSum;
        }
    Matrix crossProducts(d);
    std::vector<Real> z(d);
    for (std::size_t i : cases) {
        const Real w = weighted ? input.weights[i] : 1.0L;
        for (std::size_t column = 0; column < d; ++column)
            z[column] = static_cast<Real>(value(column, i)) - means[column];
        for (std::size_t r = 0; r < d; ++r) {
            const Real wz = w * z[r];
            for (std::size_t col = r; col < d; ++col)
                crossProducts(r, col) += wz * z[col];
        }
    }
    const Real totalSS = crossProducts(d - 1, d - 1);
    result.totalSS = static_cast<double>(totalSS);

    Real fullSSE = 0.0L;
    if (const int refused = checkFullModel(crossProducts, n, fullSSE); refused >= 0) {
        result.error = SubsetError::kCollinear;
        result.variable = refused;
        return result;
    }
    // An exact fit, to the rounding of the sums.
    if (fullSSE <= totalSS * 1e-10L)
        fullSSE = 0.0L;
    result.fullSSE = static_cast<double>(fullSSE);
    result.fullMse = result.fullSSE / (result.cases - n - c);

    const std::size_t models = std::size_t{1} << n;
    result.sse.assign(models, kMissing);
    const int minSize = std::max(input.minSize, 0);
    const int maxSize = std::min(input.maxSize, n);
    if (minSize <= 0 && maxSize >= 0)
        result.sse[0] = result.totalSS;
    if (minSize <= maxSize && maxSize > 0) {
        SubsetWalk walk(crossProducts, n, minSize, maxSize, result.sse);
        if (!walk.run()) {
            result.error = SubsetError::kCollinear;
            result.variable = walk.failedCandidate();
            result.sse.clear();
            return result;
        }
    }
    if (minSize <= n && maxSize >= n)
        result.sse[models - 1] = result.fullSSE;
    return result;
}

ModelStatistics StatisticsOf(double sse, int size, int constant, int cases, double totalSS, double fullMse)
{
    ModelStatistics s;
    const int p = size + constant;
    if (sse == kMissing || cases - p <= 0)
        return s;
    const double fraction = sse / totalSS;
    s.mse = sse / (cases - p);
    if (totalSS > 0.0) {
        s.rSquared = 100.0 * (1.0 - fraction);
        // Without a constant R-squared is measured about 0, and so is its adjustment.
        const double n = cases;
        s.adjustedRSquared = 100.0 * (1.0 - fraction * (constant ? n - 1.0 : n) / (n - p));
    }
    if (fullMse > 0.0)
        s.cp = sse / fullMse + 2.0 * p - cases;
    return s;
}

} // namespace briskel
