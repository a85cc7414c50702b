#include "modules/quality/chart_constants.h"

#include <array>
#include <cmath>

namespace quental {
namespace {

double Phi(double x)
{
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

// Gauss-Legendre nodes and weights of order 8 on [-1, 1].
constexpr std::array<double, 4> kNodes{0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                       0.9602898564975363};
constexpr std::array<double, 4> kWeights{0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                         0.1012285362903763};

// The integral of f over [from, to] by panels of width `panel`, eight points each: the
// integrands are smooth, so this is close to double precision.
template <class F> double integrate(F f, double from, double to, double panel)
{
    const int panels = static_cast<int>(std::ceil((to - from) / panel));
    const double h = (to - from) / panels;
    double sum = 0.0;
    for (int k = 0; k < panels; ++k) {
        const double centre = from + (k + 0.5) * h;
        for (std::size_t j = 0; j < kNodes.size(); ++j)
            sum += kWeights[j] * (f(centre - 0.5 * h * kNodes[j]) + f(centre + 0.5 * h * kNodes[j]));
    }
    return sum * 0.5 * h;
}

// Beyond 10 sigma the integrands are below 1e-20 for every tabled size.
constexpr double kReach = 10.0;
constexpr double kPanel = 0.25;

} // namespace

RangeMoments ComputeRangeMoments(int n)
{
    // E(W) = integral of 1 - Phi(x)^n - Phi(-x)^n; E(W^2) = 2 * the double integral over x < y
    // (x = y - t) of 1 - Phi(y)^n - Phi(t - y)^n + (Phi(y) - Phi(y - t))^n.
    const double mean = integrate([n](double x) { return 1.0 - std::pow(Phi(x), n) - std::pow(Phi(-x), n); },
                                  -kReach, kReach, kPanel);
    const double square = 2.0 * integrate(
                                     [n](double y) {
                                         const double py = Phi(y);
                                         const double pyn = std::pow(py, n);
                                         return integrate(
                                             [&](double t) {
                                                 return 1.0 - pyn - std::pow(Phi(t - y), n) +
                                                        std::pow(py - Phi(y - t), n);
                                             },
                                             0.0, 2 * kReach, kPanel);
                                     },
                                     -kReach, kReach, kPanel);
    return {mean, std::sqrt(square - mean * mean)};
}

} // namespace quental
