#pragma once

// Least squares by sweeping the cross products (the SWP operator), the option of the kit's least
// squares where a procedure's results are defined by the order of its sweeps: the sequential
// sums of squares effect by effect, the partial ones by sweeping an effect out and in again,
// and the joint hypothesis and error matrices of several responses. The columns are centred
// before their cross products are formed, so that the sweep keeps the digits the data allow;
// the kit's QR (least_squares.h) serves every fit that needs none of this.

#include <cstddef>
#include <cstring>
#include <vector>

namespace orvan {

namespace detail {

// AddRowProducts' sums, the rows taken four at a time while a sum is at hand, then two, then one;
// without the product by the weights where every weight is 1 (a product by 1 leaves every value
// as it is).
template <bool kWeighted>
inline void addRowProducts(double* g, std::size_t width, const double* left, const double* right,
                           const double* weights, std::size_t count)
{
    using Lanes = double __attribute__((vector_size(16)));
    const auto load = [](const double* at) {
        Lanes lanes;
        std::memcpy(&lanes, at, sizeof lanes);
        return lanes;
    };
    const auto store = [](double* at, Lanes lanes) { std::memcpy(at, &lanes, sizeof lanes); };
    const auto product = [&](Lanes a, const double* at, Lanes weight) {
        if constexpr (kWeighted)
            return a * load(at) * weight;
        else
            return a * load(at);
    };
    const auto single = [&](double a, double b, double weight) {
        if constexpr (kWeighted)
            return a * b * weight;
        else
            return a * b;
    };
    std::size_t r = 0;
    for (; r + 4 <= count; r += 4) {
        const double* left1 = left + r * width;
        const double* left2 = left1 + width;
        const double* left3 = left2 + width;
        const double* left4 = left3 + width;
        const double* right1 = right + r * width;
        const double* right2 = right1 + width;
        const double* right3 = right2 + width;
        const double* right4 = right3 + width;
        const Lanes weight1 = {weights[r], weights[r]}, weight2 = {weights[r + 1], weights[r + 1]};
        const Lanes weight3 = {weights[r + 2], weights[r + 2]}, weight4 = {weights[r + 3], weights[r + 3]};
        for (std::size_t i = 0; i < width; ++i) {
            double* sums = g + i * width;
            const Lanes a1 = {left1[i], left1[i]}, a2 = {left2[i], left2[i]};
            const Lanes a3 = {left3[i], left3[i]}, a4 = {left4[i], left4[i]};
            std::size_t j = i;
            for (; j + 2 <= width; j += 2) {
                Lanes s = load(sums + j);
                s += product(a1, right1 + j, weight1);
                s += product(a2, right2 + j, weight2);
                s += product(a3, right3 + j, weight3);
                s += product(a4, right4 + j, weight4);
                store(sums + j, s);
            }
            if (j < width) {
                double s = sums[j];
                s += single(left1[i], right1[j], weights[r]);
                s += single(left2[i], right2[j], weights[r + 1]);
                s += single(left3[i], right3[j], weights[r + 2]);
                s += single(left4[i], right4[j], weights[r + 3]);
                sums[j] = s;
            }
        }
    }
    for (; r + 2 <= count; r += 2) {
        const double* left1 = left + r * width;
        const double* left2 = left1 + width;
        const double* right1 = right + r * width;
        const double* right2 = right1 + width;
        const Lanes weight1 = {weights[r], weights[r]}, weight2 = {weights[r + 1], weights[r + 1]};
        for (std::size_t i = 0; i < width; ++i) {
            double* sums = g + i * width;
            const Lanes a1 = {left1[i], left1[i]}, a2 = {left2[i], left2[i]};
            std::size_t j = i;
            for (; j + 2 <= width; j += 2) {
                Lanes s = load(sums + j);
                s += product(a1, right1 + j, weight1);
                s += product(a2, right2 + j, weight2);
                store(sums + j, s);
            }
            if (j < width) {
                double s = sums[j];
                s += single(left1[i], right1[j], weights[r]);
                s += single(left2[i], right2[j], weights[r + 1]);
                sums[j] = s;
            }
        }
    }
    for (; r < count; ++r) {
        const double* a = left + r * width;
        const double* b = right + r * width;
        for (std::size_t i = 0; i < width; ++i)
            for (std::size_t j = i; j < width; ++j)
                g[i * width + j] += single(a[i], b[j], weights[r]);
    }
}

} // namespace detail

// Adds the weighted products of `count` rows to the upper triangle of the w x w row-major sums
// g: g[i][j] += (left[i] * right[j]) * weight for j >= i, row after row, each sum in the order
// of the rows. left and right hold the rows one after another (w values each; the same block
// for plain cross products); weights one per row. Every sum gets exactly the additions a loop
// over the rows and the triangle gives it: two neighbouring sums are added side by side in the
// processor's pairs of doubles, and up to four rows are added to a sum while it is at hand.
inline void AddRowProducts(double* g, int w, const double* left, const double* right, const double* weights,
                           std::size_t count)
{
    const auto width = static_cast<std::size_t>(w);
    bool ones = true;
    for (std::size_t r = 0; r < count; ++r)
        ones = ones && weights[r] == 1.0;
    if (ones)
        detail::addRowProducts<false>(g, width, left, right, weights, count);
    else
        detail::addRowProducts<true>(g, width, left, right, weights, count);
}

struct CrossProductSweep {
    std::vector<double>& g; // w x w, row-major
    int w;
    const std::vector<int>& aliased;      // columns left out of every sweep
    const std::vector<double>& reference; // each column's diagonal before the fit: the tolerance's scale

    double& at(int i, int j)
    {
        return g[static_cast<std::size_t>(i) * static_cast<std::size_t>(w) + static_cast<std::size_t>(j)];
    }

    // Sweeps columns [first, last) in, or with `reverse` back out. A forward sweep refuses (false)
    // a column whose remaining diagonal is below 1e-10 of its reference, or that would leave a
    // column swept before it within 1e-10 of dependence; `skipTolerance` names a column the
    // first test spares (the constant).
    bool sweep(int first, int last, bool reverse, int skipTolerance)
    {
        for (int a = first; a < last; ++a) {
            if (aliased[static_cast<std::size_t>(a)])
                continue;
            const double d = at(a, a);
            if (d == 0.0)
                return false;
            if (a != skipTolerance && !reverse && d < 1e-10 * reference[static_cast<std::size_t>(a)])
                return false;
            // Every column swept before must stay well determined once this one joins it.
            for (int t = 0; t < a; ++t) {
                if (aliased[static_cast<std::size_t>(t)] || !swept[static_cast<std::size_t>(t)])
                    continue;
                const double l = (at(t, a) * at(t, a) / d + at(t, t)) * reference[static_cast<std::size_t>(t)];
                if (l == 0.0 || (!reverse && 1.0 / l < 1e-10))
                    return false;
            }
            for (int i = 0; i < w; ++i)
                if (!aliased[static_cast<std::size_t>(i)])
                    at(a, i) /= d;
            for (int t = 0; t < w; ++t) {
                if (t == a || aliased[static_cast<std::size_t>(t)])
                    continue;
                const double ta = at(t, a);
                for (int i = 0; i < w; ++i)
                    if (i != a && !aliased[static_cast<std::size_t>(i)])
                        at(t, i) -= ta * at(a, i);
                at(t, a) = -ta / d;
            }
            at(a, a) = 1.0 / d;
            swept[static_cast<std::size_t>(a)] = !swept[static_cast<std::size_t>(a)];
        }
        return true;
    }

    std::vector<char> swept = std::vector<char>(static_cast<std::size_t>(w), 0);
};

} // namespace orvan
