#include "graphics/viewpoint.h"

#include <cmath>

namespace lumira {
namespace {

using Matrix = std::array<std::array<double, 4>, 4>;

Matrix multiply(const Matrix& a, const Matrix& b)
{
    Matrix product{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a[i][k] * b[k][j];
            product[i][j] = sum;
        }
    return product;
}

}  // namespace

ViewCoefficients computeViewpoint(std::int32_t horizontalDegrees, std::int32_t verticalDegrees)
{
    // The stored projections were made with this degree factor, not the exact pi / 180.
    constexpr double kDegree = 0.017453292519444445;
    const double t = (static_cast<double>(horizontalDegrees) - 90) * kDegree;
    const double p = verticalDegrees * kDegree;
    const double ex = std::cos(t) * std::cos(p);
    const double ey = std::sin(t) * std::cos(p);
    const double ez = std::sin(p);
    const double r = std::sqrt(ex * ex + ey * ey);
    const double q = std::sqrt(r * r + ez * ez);

    // Row vectors: a point (x, y, z, 1) times the matrix. Move the eye to the origin, turn the
    // axes into viewing axes, turn about the vertical and then the horizontal axis, and scale
    // the unit cube into the middle of the plot square.
    const Matrix toEye{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {-ex, -ey, -ez, 1}}};
    const Matrix axes{{{-1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}}};
    const Matrix turn{{{ey / r, 0, ex / r, 0}, {0, 1, 0, 0}, {-ex / r, 0, ey / r, 0}, {0, 0, 0, 1}}};
    const Matrix tilt{{{1, 0, 0, 0}, {0, r / q, -ez / q, 0}, {0, ez / q, r / q, 0}, {0, 0, 0, 1}}};
    const Matrix scale{{{2.0 / 3, 0, 0, 0}, {0, 2.0 / 3, 0, 0}, {0, 0, 1, 0}, {0.5, 0.5, 0, 1}}};
    const Matrix f = multiply(multiply(multiply(multiply(toEye, axes), turn), tilt), scale);

    ViewCoefficients out;
    out.rotation = {f[0][0], f[1][0], f[0][1], f[1][1], f[2][1], f[3][1], f[3][0]};
    out.depth = {f[0][2], f[1][2], f[2][2], f[3][2]};
    return out;
}

}  // namespace lumira
