#include "modules/regression/regsel_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>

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

// What StatisticsOf gives, where the search's keeper can have it inline for each model.
inline ModelStatistics statisticsOf(double sse, int size, int constant, int cases, double totalSS, double fullMse)
{
    ModelStatistics s;
    const int p = size + constant;
    if (sse == kMissing || cases - p <= 0)
        return s;
    const double fraction = sse / totalSS;
    s.mse = sse / (cases - p);
    if (totalSS > 0.0) {
        s.rSquared = 100.0 * (1.0 - fraction);
        // With or without a constant the adjustment is by (n - 1) / (n - p); without one the
        // sums of squares are about 0. A model that explains less than nothing once adjusted
        // is stored with 0.
        const double n = cases;
        s.adjustedRSquared = std::max(0.0, 100.0 * (1.0 - fraction * (n - 1.0) / (n - p)));
    }
    if (fullMse > 0.0)
        s.cp = sse / fullMse + 2.0 * p - cases;
    return s;
}

bool present(double v)
{
    return v != kMissing;
}

std::uint64_t binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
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

// A model's child: the cross products of the candidates after j and the dependent variable
// (column n) with candidate j eliminated (pivot a). `child` may be `parent`.
void eliminateCandidate(const Matrix& parent, Matrix& child, int j, Real a, int n)
{
    const auto p = static_cast<std::size_t>(j);
    const auto y = static_cast<std::size_t>(n);
    for (std::size_t r = p + 1; r <= y; ++r) {
        const Real t = parent(p, r) / a;
        for (std::size_t c = r; c <= y; ++c)
            child(r, c) = parent(r, c) - t * parent(p, c);
    }
}

// The child's residual sum of squares alone, as `eliminateCandidate` finds it.
Real residualAfter(const Matrix& parent, int j, Real a, int n)
{
    const auto p = static_cast<std::size_t>(j);
    const auto y = static_cast<std::size_t>(n);
    const Real t = parent(p, y) / a;
    return parent(y, y) - t * parent(p, y);
}

// The walk over the models: every model is its parent's remaining cross products (the model
// without its last candidate) with one more candidate eliminated, one step over the candidates
// after it, so that a model costs on average a few operations whatever the number of
// candidates. Within a size the depth-first walk meets the models alphabetically, which is their
// order in ListModels. A model without children needs only its residual sum of squares.
template <class Emit> class SubsetWalk {
public:
    SubsetWalk(const Matrix& crossProducts, int n, int deepest, Emit emit) : n_(n), emit_(std::move(emit))
    {
        levels_.assign(static_cast<std::size_t>(std::clamp(deepest, 0, n)) + 1,
                       Matrix(static_cast<std::size_t>(n) + 1));
        levels_[0] = crossProducts;
        std::uint64_t offset = 0;
        for (int k = 0; k <= n; ++k) {
            first_.push_back(offset);
            offset += binomial(n, k);
        }
    }

    // Every model of minSize to maxSize candidates (maxSize at most the walk's deepest), depth
    // first. false when a pivot vanished or the emitter stopped the walk.
    bool all(int minSize, int maxSize)
    {
        minSize_ = minSize;
        maxSize_ = maxSize;
        next_ = first_;
        ++next_[0];
        return maxSize_ <= 0 || visitAll(0, 0, 0);
    }

    // The models of exactly `size` candidates (1 to the walk's deepest), alphabetically.
    bool ofSize(int size)
    {
        next_ = first_;
        return visitOfSize(0, 0, 0, size);
    }

    // The candidate whose pivot vanished (a combination the full model's check did not see), or
    // -1 when the emitter stopped the walk.
    int failedCandidate() const { return failed_; }

private:
    static constexpr std::uint32_t bit(int j) { return std::uint32_t{1} << j; }

    bool pivot(const Matrix& parent, int j, Real& a)
    {
        const auto p = static_cast<std::size_t>(j);
        a = parent(p, p);
        if (a > 0.0L)
            return true;
        failed_ = j;
        return false;
    }

    void eliminate(const Matrix& parent, Matrix& child, int j, Real a) const { eliminateCandidate(parent, child, j, a, n_); }
    Real residual(const Matrix& parent, int j, Real a) const { return residualAfter(parent, j, a, n_); }

    bool visitAll(int size, int first, std::uint32_t mask)
    {
        const Matrix& parent = levels_[static_cast<std::size_t>(size)];
        Matrix& child = levels_[static_cast<std::size_t>(size) + 1];
        const int size1 = size + 1;
        for (int j = first; j < n_; ++j) {
            Real a = 0.0L;
            if (!pivot(parent, j, a))
                return false;
            const bool deeper = size1 < maxSize_ && j + 1 < n_;
            Real sse = 0.0L;
            if (deeper) {
                eliminate(parent, child, j, a);
                sse = child(static_cast<std::size_t>(n_), static_cast<std::size_t>(n_));
            } else {
                sse = residual(parent, j, a);
            }
            const std::uint64_t index = next_[static_cast<std::size_t>(size1)]++;
            if (size1 >= minSize_ && !emit_(index, mask | bit(j), size1, sse))
                return false;
            if (deeper && !visitAll(size1, j + 1, mask | bit(j)))
                return false;
        }
        return true;
    }

    bool visitOfSize(int size, int first, std::uint32_t mask, int target)
    {
        const Matrix& parent = levels_[static_cast<std::size_t>(size)];
        Matrix& child = levels_[static_cast<std::size_t>(size) + 1];
        const int size1 = size + 1;
        // Enough candidates must follow j for the rest of the model.
        for (int j = first; j <= n_ - (target - size); ++j) {
            Real a = 0.0L;
            if (!pivot(parent, j, a))
                return false;
            if (size1 == target) {
                const std::uint64_t index = next_[static_cast<std::size_t>(size1)]++;
                if (!emit_(index, mask | bit(j), size1, residual(parent, j, a)))
                    return false;
                continue;
            }
            eliminate(parent, child, j, a);
            if (!visitOfSize(size1, j + 1, mask | bit(j), target))
                return false;
        }
        return true;
    }

    int n_;
    Emit emit_;
    int minSize_ = 0, maxSize_ = 0;
    std::vector<Matrix> levels_;
    std::vector<std::uint64_t> first_; // the index of each size's first model
    std::vector<std::uint64_t> next_;
    int failed_ = -1;
};

// The best models of each size by adjusted R-squared and by Cp. Each list gathers the models
// offered until it holds a quarter more than it keeps (its room taken at once, no more than the
// size has models), and is then cut to the best it keeps; a model no better than the last of
// those cannot be among the best and is passed over at once.
// The order of the criteria is strict (equal values go by the model's index), so the models kept
// are the same whatever the order they are offered in.
class BestKeeper {
public:
    BestKeeper(const SubsetSearch& search, int n, int constant, int perSize)
        : search_(search), constant_(constant), perSize_(static_cast<std::size_t>(std::max(perSize, 1))),
          byAdjusted_(static_cast<std::size_t>(n) + 1), byCp_(static_cast<std::size_t>(n) + 1)
    {
        const std::size_t room = perSize_ + (perSize_ + 3) / 4;
        for (int size = 0; size <= n; ++size) {
            const std::size_t models = static_cast<std::size_t>(std::min<std::uint64_t>(binomial(n, size), room));
            byAdjusted_[static_cast<std::size_t>(size)].room = models;
            byCp_[static_cast<std::size_t>(size)].room = models;
        }
        room_ = room;
    }

    void add(const SubsetModel& model, int size)
    {
        const ModelStatistics s =
            statisticsOf(model.sse, size, constant_, search_.cases, search_.totalSS, search_.fullMse);
        offer(byAdjusted_[static_cast<std::size_t>(size)], {s.adjustedRSquared, model}, LargerAdjusted{});
        offer(byCp_[static_cast<std::size_t>(size)], {s.cp, model}, SmallerCp{});
    }

    // Every model kept, in model order, once.
    std::vector<SubsetModel> models()
    {
        for (Best& best : byAdjusted_)
            cut(best, LargerAdjusted{});
        for (Best& best : byCp_)
            cut(best, SmallerCp{});
        std::vector<SubsetModel> kept;
        for (const auto* lists : {&byAdjusted_, &byCp_})
            for (const Best& best : *lists)
                for (const Entry& e : best.entries)
                    kept.push_back(e.model);
        std::sort(kept.begin(), kept.end(), [](const SubsetModel& a, const SubsetModel& b) { return a.index < b.index; });
        kept.erase(std::unique(kept.begin(), kept.end(),
                               [](const SubsetModel& a, const SubsetModel& b) { return a.index == b.index; }),
                   kept.end());
        return kept;
    }

private:
    struct Entry {
        double key;
        SubsetModel model;
    };
    // Largest adjusted R-squared first, equal values the later model first; smallest Cp first,
    // equal values in model order. Function objects, so that the selections call them inline.
    struct LargerAdjusted {
        bool operator()(const Entry& a, const Entry& b) const
        {
            return a.key != b.key ? a.key > b.key : a.model.index > b.model.index;
        }
    };
    struct SmallerCp {
        bool operator()(const Entry& a, const Entry& b) const
        {
            return a.key != b.key ? a.key < b.key : a.model.index < b.model.index;
        }
    };

    // The models offered to a list, and once it was cut, the last of the best it kept then.
    struct Best {
        std::vector<Entry> entries;
        std::size_t room = 0; // taken at the first model
        Entry last{};
        bool cut = false;
    };

    template <class Better> void offer(Best& best, const Entry& entry, Better better) const
    {
        if (best.cut && !better(entry, best.last))
            return;
        if (best.entries.empty())
            best.entries.reserve(best.room);
        best.entries.push_back(entry);
        if (best.entries.size() >= room_)
            cut(best, better);
    }

    // Only the best perSize_ of the list stay.
    template <class Better> void cut(Best& best, Better better) const
    {
        if (best.entries.size() <= perSize_)
            return;
        const auto last = best.entries.begin() + static_cast<std::ptrdiff_t>(perSize_) - 1;
        std::nth_element(best.entries.begin(), last, best.entries.end(), better);
        best.last = *last;
        best.entries.resize(perSize_);
        best.cut = true;
    }

    const SubsetSearch& search_;
    int constant_;
    std::size_t perSize_;
    std::size_t room_ = 0; // the most models a list holds before it is cut
    std::vector<Best> byAdjusted_, byCp_;
};

// Adds w z[r] z[c] of every case to element (r, c) of the upper triangle, z the case's values
// less the means: each element's sum takes the cases in order, as a pass case by case takes
// them, to the bit. The cases go a block at a time, their centred values laid out column by
// column, and up to four elements of a row of the triangle sum side by side in registers.
void accumulateCrossProducts(const SubsetSearchInput& input, const std::vector<std::size_t>& cases,
                             const std::vector<Real>& means, Matrix& crossProducts)
{
    constexpr std::size_t kBlock = 256;
    const std::size_t n = input.x.size();
    const std::size_t d = n + 1;
    const bool weighted = !input.weights.empty();
    std::vector<Real> z(d * kBlock), wz(d * kBlock);
    for (std::size_t first = 0; first < cases.size(); first += kBlock) {
        const std::size_t count = std::min(kBlock, cases.size() - first);
        for (std::size_t column = 0; column < d; ++column) {
            const std::vector<double>& values = column < n ? input.x[column] : input.y;
            Real* to = z.data() + column * kBlock;
            for (std::size_t k = 0; k < count; ++k)
                to[k] = static_cast<Real>(values[cases[first + k]]) - means[column];
        }
        for (std::size_t r = 0; r < d; ++r)
            for (std::size_t k = 0; k < count; ++k)
                wz[r * kBlock + k] = (weighted ? input.weights[cases[first + k]] : 1.0L) * z[r * kBlock + k];
        for (std::size_t r = 0; r < d; ++r) {
            const Real* left = wz.data() + r * kBlock;
            std::size_t col = r;
            for (; col + 4 <= d; col += 4) {
                const Real* z0 = z.data() + col * kBlock;
                const Real* z1 = z0 + kBlock;
                const Real* z2 = z1 + kBlock;
                const Real* z3 = z2 + kBlock;
                Real s0 = crossProducts(r, col), s1 = crossProducts(r, col + 1);
                Real s2 = crossProducts(r, col + 2), s3 = crossProducts(r, col + 3);
                for (std::size_t k = 0; k < count; ++k) {
                    const Real v = left[k];
                    s0 += v * z0[k];
                    s1 += v * z1[k];
                    s2 += v * z2[k];
                    s3 += v * z3[k];
                }
                crossProducts(r, col) = s0;
                crossProducts(r, col + 1) = s1;
                crossProducts(r, col + 2) = s2;
                crossProducts(r, col + 3) = s3;
            }
            for (; col < d; ++col) {
                const Real* z0 = z.data() + col * kBlock;
                Real s0 = crossProducts(r, col);
                for (std::size_t k = 0; k < count; ++k)
                    s0 += left[k] * z0[k];
                crossProducts(r, col) = s0;
            }
        }
    }
}

// The search's checks and cross products: false, with the error in `result`, when the input
// cannot be fitted. On success the full model's residual sum of squares is in `result` and the
// cross products of the candidates (columns 0 to n - 1) and the dependent variable (column n)
// about the weighted means (about 0 without a constant) in `crossProducts`.
bool prepare(const SubsetSearchInput& input, SubsetSearch& result, Matrix& crossProducts)
{
    const int n = static_cast<int>(input.x.size());
    if (n > records::regsel::kMaxCandidates) {
        result.error = SubsetError::kTooManyCandidates;
        return false;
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
            return false;
        }
        cases.push_back(i);
    }
    result.cases = static_cast<int>(cases.size());
    result.lastRow = cases.empty() ? 0 : static_cast<int>(cases.back()) + 1;
    if (result.cases <= n + c) {
        result.error = SubsetError::kTooFewCases;
        return false;
    }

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
            return false;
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
    crossProducts = Matrix(d);
    accumulateCrossProducts(input, cases, means, crossProducts);
    const Real totalSS = crossProducts(d - 1, d - 1);
    result.totalSS = static_cast<double>(totalSS);

    Real fullSSE = 0.0L;
    if (const int refused = checkFullModel(crossProducts, n, fullSSE); refused >= 0) {
        result.error = SubsetError::kCollinear;
        result.variable = refused;
        return false;
    }
    // The triangle of the rows themselves, whose residual sums of squares keep the digits the
    // data allow where the sweep's are the difference of two large sums.
    {
        std::vector<Real> columns(d * cases.size());
        for (std::size_t column = 0; column < d; ++column)
            for (std::size_t k = 0; k < cases.size(); ++k) {
                const std::size_t i = cases[k];
                const Real root = weighted ? std::sqrt(static_cast<Real>(input.weights[i])) : 1.0L;
                columns[column * cases.size() + k] = root * (static_cast<Real>(value(column, i)) - means[column]);
            }
        result.triangle = std::make_shared<const orvan::LeastSquaresFactor>(
            orvan::FactorLeastSquares(std::move(columns), cases.size(), n, 0.0));
    }
    result.fullSSE = orvan::ExactFitCleared(result.triangle->residualSumOfSquares(), result.totalSS);
    result.fullMse = result.fullSSE / (result.cases - n - c);
    return true;
}

// A sweep's residual sum of squares below this part of the total has lost digits to the
// difference of two large sums: the model is fitted again from the triangle.
constexpr Real kRefitPart = 1e-6L;

// A model's residual sum of squares as the panes take it: never below 0, the full model's from
// the triangle, and a near-exact model's fitted again from it.
double residualOf(Real sse, std::uint32_t mask, int n, const SubsetSearch& search)
{
    if (mask == (std::uint64_t{1} << n) - 1)
        return search.fullSSE;
    if (search.triangle && sse < kRefitPart * static_cast<Real>(search.totalSS)) {
        std::vector<int> chosen;
        for (int j = 0; j < n; ++j)
            if (mask & (std::uint32_t{1} << j))
                chosen.push_back(j);
        return orvan::RefactorTerms(*search.triangle, chosen, 0.0).residualSumOfSquares();
    }
    return static_cast<double>(std::max(sse, 0.0L));
}

// Runs the walk over every model of the input's size window, each handed to `take` with its
// size; false (with the error in `result`) when a pivot vanished.
template <class Take>
bool walkWindow(const SubsetSearchInput& input, const Matrix& crossProducts, SubsetSearch& result, Take take)
{
    const int n = static_cast<int>(input.x.size());
    const int minSize = std::max(input.minSize, 0);
    const int maxSize = std::min(input.maxSize, n);
    if (minSize <= 0 && maxSize >= 0)
        take(SubsetModel{0, 0, result.totalSS}, 0);
    if (minSize > maxSize || maxSize <= 0)
        return true;
    const auto emit = [&](std::uint64_t index, std::uint32_t mask, int size, Real sse) {
        take(SubsetModel{static_cast<std::uint32_t>(index), mask, residualOf(sse, mask, n, result)}, size);
        return true;
    };
    SubsetWalk walk(crossProducts, n, maxSize, emit);
    if (walk.all(minSize, maxSize))
        return true;
    result.error = SubsetError::kCollinear;
    result.variable = walk.failedCandidate();
    return false;
}

} // namespace

std::vector<std::uint32_t> ListModels(int candidates)
{
    std::vector<std::uint32_t> models;
    if (candidates < 0 || candidates > records::regsel::kMaxCandidates)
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

std::uint32_t ModelMaskAt(std::uint64_t index, int candidates)
{
    if (candidates < 0 || candidates > records::regsel::kMaxCandidates)
        return 0;
    // The size: the models of each size follow those of the sizes below.
    int size = 0;
    while (size <= candidates && index >= binomial(candidates, size))
        index -= binomial(candidates, size++);
    if (size > candidates)
        return 0;
    // Then the index-th combination of that size alphabetically: each letter in turn is the
    // smallest whose combinations after it reach the index.
    std::uint32_t mask = 0;
    int letter = 0;
    for (int left = size; left > 0; --left, ++letter) {
        for (std::uint64_t after = binomial(candidates - letter - 1, left - 1); index >= after;
             after = binomial(candidates - letter - 1, left - 1)) {
            index -= after;
            ++letter;
        }
        mask |= std::uint32_t{1} << letter;
    }
    return mask;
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

std::uint64_t ModelsInWindow(int candidates, int minSize, int maxSize)
{
    std::uint64_t models = 0;
    for (int k = std::max(minSize, 0); k <= std::min(maxSize, candidates); ++k)
        models += binomial(candidates, k);
    return models;
}

SubsetSearch SearchAllSubsets(const SubsetSearchInput& input)
{
    SubsetSearch result;
    Matrix crossProducts;
    if (!prepare(input, result, crossProducts))
        return result;
    const int n = static_cast<int>(input.x.size());
    result.sse.assign(std::size_t{1} << n, kMissing);
    const auto take = [&](const SubsetModel& model, int) { result.sse[model.index] = model.sse; };
    if (!walkWindow(input, crossProducts, result, take))
        result.sse.clear();
    return result;
}

SubsetSearch SearchBestSubsets(const SubsetSearchInput& input, int perSize)
{
    SubsetSearch result;
    Matrix crossProducts;
    if (!prepare(input, result, crossProducts))
        return result;
    const int n = static_cast<int>(input.x.size());
    BestKeeper keeper(result, n, input.constant ? 1 : 0, std::min(perSize, kMostModelsPerSize));
    const auto take = [&](const SubsetModel& model, int size) { keeper.add(model, size); };
    if (walkWindow(input, crossProducts, result, take))
        result.best = keeper.models();
    return result;
}

namespace {

// The models of minSize to maxSize candidates in model order from the prepared cross products;
// a vanished pivot is told in `result`.
void walkInOrder(const Matrix& crossProducts, int n, int minSize, int maxSize, SubsetSearch& result,
                 const std::function<bool(const SubsetModel&)>& visit)
{
    minSize = std::max(minSize, 0);
    maxSize = std::min(maxSize, n);
    const auto emit = [&](std::uint64_t index, std::uint32_t mask, int, Real sse) {
        return visit(SubsetModel{static_cast<std::uint32_t>(index), mask, residualOf(sse, mask, n, result)});
    };
    SubsetWalk walk(crossProducts, n, maxSize, emit);
    for (int size = minSize; size <= maxSize; ++size) {
        if (size == 0) {
            if (!visit(SubsetModel{0, 0, result.totalSS}))
                break;
            continue;
        }
        if (walk.ofSize(size))
            continue;
        if (walk.failedCandidate() >= 0) {
            result.error = SubsetError::kCollinear;
            result.variable = walk.failedCandidate();
        }
        break;
    }
}

} // namespace

SubsetSearch ListSubsetsInOrder(const SubsetSearchInput& input, const std::function<bool(const SubsetModel&)>& visit)
{
    SubsetSearch result;
    Matrix crossProducts;
    if (prepare(input, result, crossProducts))
        walkInOrder(crossProducts, static_cast<int>(input.x.size()), input.minSize, input.maxSize, result, visit);
    return result;
}

struct SubsetModelFinder::Start {
    Matrix crossProducts;
};

SubsetModelFinder::SubsetModelFinder(const SubsetSearchInput& input)
    : start_(std::make_unique<Start>()), n_(static_cast<int>(input.x.size())), minSize_(input.minSize),
      maxSize_(input.maxSize)
{
    prepare(input, search_, start_->crossProducts);
}

SubsetModelFinder::~SubsetModelFinder() = default;

bool SubsetModelFinder::inOrder(const std::function<bool(const SubsetModel&)>& visit) const
{
    if (search_.error != SubsetError::kNone)
        return false;
    SubsetSearch result = search_;
    walkInOrder(start_->crossProducts, n_, minSize_, maxSize_, result, visit);
    return result.error == SubsetError::kNone;
}

// The walk reaches a model through its parents, the model without its last candidate, then
// without its last two, ...: the same eliminations in the same order, on a copy of the start.
SubsetModel SubsetModelFinder::at(std::uint64_t index) const
{
    const std::uint32_t mask = ModelMaskAt(index, n_);
    SubsetModel model{static_cast<std::uint32_t>(index), mask, kMissing};
    if (search_.error != SubsetError::kNone)
        return model;
    if (mask == 0) {
        model.sse = search_.totalSS;
        return model;
    }
    Matrix work = start_->crossProducts;
    for (int j = 0; j < n_; ++j) {
        if (!(mask & (std::uint32_t{1} << j)))
            continue;
        const Real a = work(static_cast<std::size_t>(j), static_cast<std::size_t>(j));
        if (!(a > 0.0L))
            return model;
        if ((mask >> j) == 1u) {
            model.sse = residualOf(residualAfter(work, j, a, n_), mask, n_, search_);
            return model;
        }
        eliminateCandidate(work, work, j, a, n_);
    }
    return model;
}

ModelStatistics StatisticsOf(double sse, int size, int constant, int cases, double totalSS, double fullMse)
{
    return statisticsOf(sse, size, constant, cases, totalSS, fullMse);
}

} // namespace briskel
