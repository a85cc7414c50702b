#pragma once

// Least squares by sweeping the cross products (the SWP operator), the option of the kit's least
// squares where a procedure's results are defined by the order of its sweeps: the sequential
// sums of squares effect by effect, the partial ones by sweeping an effect out and in again,
// and the joint hypothesis and error matrices of several responses. The columns are centred
// before their cross products are formed, so that the sweep keeps the digits the data allow;
// the kit's QR (least_squares.h) serves every fit that needs none of this.

#include <cstddef>
#include <vector>

namespace orvan {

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
