#pragma once
// Gauss-Legendre quadrature rules, for the integrals of the distribution routines.
#include <array>
#include <cmath>

namespace orvan::kit {

// The n-point Gauss-Legendre rule on [-1, 1] to full precision, by Newton's method on the
// Legendre polynomial from the usual starting values.
template <int N> struct GaussRule {
    std::array<double, N> x{};
    std::array<double, N> w{};
};

template <int N> GaussRule<N> makeGaussRule()
{
    GaussRule<N> rule;
    for (int i = 0; i < N; ++i) {
        double x = std::cos(3.14159265358979323846 * (i + 0.75) / (N + 0.5));
        double derivative = 1;
        for (int iteration = 0; iteration < 100; ++iteration) {
            double p0 = 1;
            double p1 = x;
            for (int j = 2; j <= N; ++j) {
                const double p2 = ((2 * j - 1) * x * p1 - (j - 1) * p0) / j;
                p0 = p1;
                p1 = p2;
            }
            derivative = N * (x * p1 - p0) / (x * x - 1);
            const double dx = p1 / derivative;
            x -= dx;
            if (std::fabs(dx) <= 1e-16)
                break;
        }
        rule.x[i] = x;
        rule.w[i] = 2 / ((1 - x * x) * derivative * derivative);
    }
    return rule;
}

} // namespace orvan::kit
