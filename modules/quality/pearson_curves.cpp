#include "modules/quality/pearson_curves.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

namespace quental {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kUpperTail = 0.00135;

// The curve's log density up to a constant, from Pearson's differential equation
//   d log f / dx = -(A x + B1) / (B2 x^2 + B1 x + B0)
// with, for mean 0 and variance 1, A = 10 b2 - 12 b1 - 18, B0 = 4 b2 - 3 b1,
// B1 = sqrt(b1) (b2 + 3), B2 = 2 b2 - 3 b1 - 6 (b1 the squared skewness, b2 the kurtosis).
// The equation is integrated in closed form by the roots of the quadratic; near a finite end of
// the support the density is evaluated from the distance to that end, so that the quadrature
// keeps an integrable singularity there (a J- or U-shaped curve) without cancellation.
class Curve {
public:
    Curve(double skewness, double kurtosis)
    {
        const double b1 = skewness * skewness;
        const double b2 = kurtosis;
        a_ = 10.0 * b2 - 12.0 * b1 - 18.0;
        c0_ = 4.0 * b2 - 3.0 * b1;
        c1_ = skewness * (b2 + 3.0);
        c2_ = 2.0 * b2 - 3.0 * b1 - 6.0;
        const double scale = std::max({std::abs(a_), c0_, std::abs(c1_), 1.0});
        if (std::abs(c2_) < 1e-12 * scale) {
            if (std::abs(c1_) < 1e-12 * scale) {
                shape_ = Shape::Normal;
            } else {
                shape_ = Shape::Linear; // the gamma curve
                lo_ = -c0_ / c1_;
                e1_ = (a_ * c0_ - c1_ * c1_) / (c1_ * c1_);
            }
            return;
        }
        const double disc = c1_ * c1_ - 4.0 * c2_ * c0_;
        if (std::abs(disc) < 1e-12 * (c1_ * c1_ + std::abs(4.0 * c2_ * c0_))) {
            shape_ = Shape::DoubleRoot; // the inverse gamma curve
            r1_ = -c1_ / (2.0 * c2_);
            lo_ = r1_;
            return;
        }
        if (disc < 0.0) {
            shape_ = Shape::NoRoots;
            sqrtNegDisc_ = std::sqrt(-disc);
            return;
        }
        shape_ = Shape::TwoRoots;
        const double q = -0.5 * (c1_ + std::copysign(std::sqrt(disc), c1_ == 0.0 ? 1.0 : c1_));
        r1_ = std::min(q / c2_, c0_ / q);
        r2_ = std::max(q / c2_, c0_ / q);
        e1_ = -(a_ * r1_ + c1_) / ((r1_ - r2_) * c2_);
        e2_ = -(a_ * r2_ + c1_) / ((r2_ - r1_) * c2_);
        if (c2_ < 0.0) {
            lo_ = r1_; // beta curve between the roots
            hi_ = r2_;
        } else if (r2_ < 0.0) {
            lo_ = r2_; // beyond both roots
        } else {
            hi_ = r1_;
        }
    }

    double lo() const { return lo_; }
    double hi() const { return hi_; }

    // log f at x, given x's distances from the ends (infinite for an open end).
    double logDensity(double x, double fromLo, double fromHi) const
    {
        switch (shape_) {
        case Shape::Normal:
            return -0.5 * x * x;
        case Shape::Linear:
            return -(a_ / c1_) * fromLo + e1_ * std::log(fromLo);
        case Shape::DoubleRoot:
            return -(a_ / c2_) * std::log(fromLo) + (a_ * r1_ + c1_) / (c2_ * fromLo);
        case Shape::NoRoots:
            return -(a_ / (2.0 * c2_)) * std::log(c2_ * x * x + c1_ * x + c0_) -
                   c1_ * (1.0 - a_ / (2.0 * c2_)) * (2.0 / sqrtNegDisc_) *
                       std::atan((2.0 * c2_ * x + c1_) / sqrtNegDisc_);
        case Shape::TwoRoots:
            break;
        }
        const double span = r2_ - r1_;
        if (c2_ < 0.0) {
            const double u = fromLo <= fromHi ? fromLo : span - fromHi;
            const double w = fromLo <= fromHi ? span - fromLo : fromHi;
            return e1_ * std::log(u) + e2_ * std::log(w);
        }
        if (r2_ < 0.0)
            return e1_ * std::log(fromLo + span) + e2_ * std::log(fromLo);
        return e1_ * std::log(fromHi) + e2_ * std::log(fromHi + span);
    }

    // The unnormalized probability beyond x: above it (upper) or below it, scaled by the
    // density at the mean.
    double tail(double x, bool upper) const
    {
        const double end = upper ? hi_ : lo_;
        const double reference = logDensity(0.0, -lo_, hi_);
        const auto density = [&](double point, double fromLo, double fromHi) {
            const double v = std::exp(logDensity(point, fromLo, fromHi) - reference);
            return std::isfinite(v) ? v : 0.0;
        };
        const double fromLo = x - lo_;
        const double fromHi = hi_ - x;
        double sum = 0.0;
        if (std::isfinite(end)) {
            // tanh-sinh over the distance d from the end, 0 to W.
            const double width = upper ? fromHi : fromLo;
            if (!(width > 0.0))
                return 0.0;
            for (int k = -kNodes; k <= kNodes; ++k) {
                const double t = k * kStep;
                const double z = std::numbers::pi / 2.0 * std::sinh(t);
                const double d = width / (1.0 + std::exp(-2.0 * z));
                const double rest = width / (1.0 + std::exp(2.0 * z));
                if (!(d > 0.0) || !(rest > 0.0))
                    continue;
                const double weight = width * std::numbers::pi / 2.0 * std::cosh(t) /
                                      ((std::exp(z) + std::exp(-z)) * (std::exp(z) + std::exp(-z)) / 4.0) / 2.0;
                const double point = upper ? end - d : end + d;
                sum += weight * (upper ? density(point, fromLo + rest, d) : density(point, d, fromHi + rest));
            }
        } else {
            // exp-sinh over the distance s from x, 0 to infinity.
            for (int k = -kNodes; k <= kNodes; ++k) {
                const double t = k * kStep;
                const double z = std::numbers::pi / 2.0 * std::sinh(t);
                const double s = std::exp(z);
                if (!(s > 0.0) || !std::isfinite(s))
                    continue;
                const double weight = s * std::numbers::pi / 2.0 * std::cosh(t);
                sum += upper ? weight * density(x + s, fromLo + s, fromHi - s)
                             : weight * density(x - s, fromLo - s, fromHi + s);
            }
        }
        return sum * kStep;
    }

    double densityAt(double x) const
    {
        return std::exp(logDensity(x, x - lo_, hi_ - x) - logDensity(0.0, -lo_, hi_));
    }

private:
    static constexpr double kStep = 1.0 / 8.0;
    static constexpr int kNodes = 49; // t to 6.1, where the nodes reach the smallest doubles

    enum class Shape { Normal, Linear, DoubleRoot, NoRoots, TwoRoots };
    Shape shape_ = Shape::Normal;
    double a_ = 0, c0_ = 0, c1_ = 0, c2_ = 0;
    double r1_ = 0, r2_ = 0, e1_ = 0, e2_ = 0;
    double sqrtNegDisc_ = 0;
    double lo_ = -kInf, hi_ = kInf;
};

// x with tail(x) = target, the tail above x (upper) or below it; bisection safeguards Newton's
// steps on the logarithm of the tail.
double solveTail(const Curve& curve, double target, bool upper, double start)
{
    double inner = 0.0; // the mean: the tail beyond it is above the target
    double outer = upper ? curve.hi() : curve.lo();
    const double direction = upper ? 1.0 : -1.0;
    if (!std::isfinite(outer)) {
        double step = 1.0;
        outer = inner + direction * step;
        while (curve.tail(outer, upper) > target && step < 1e6) {
            inner = outer;
            step *= 2.0;
            outer = inner + direction * step;
        }
    }
    double x = std::isfinite(start) ? std::clamp(start, std::min(inner, outer), std::max(inner, outer)) : inner;
    for (int iteration = 0; iteration < 200; ++iteration) {
        const double value = curve.tail(x, upper);
        if (value > target)
            inner = x;
        else
            outer = x;
        double next = 0.5 * (inner + outer);
        const double density = curve.densityAt(x);
        if (value > 0.0 && density > 0.0 && std::isfinite(density)) {
            const double newton = x + direction * std::log(value / target) * value / density;
            if (newton > std::min(inner, outer) && newton < std::max(inner, outer))
                next = newton;
        }
        if (std::abs(next - x) <= 1e-13 * (1.0 + std::abs(x)) || std::abs(outer - inner) <= 1e-14 * (1.0 + std::abs(x)))
            return next;
        x = next;
    }
    return x;
}

// The median: where the tails below and above are equal; it lies within one standard deviation
// of the mean.
double solveMedian(const Curve& curve)
{
    double low = std::max(-1.0, curve.lo());
    double high = std::min(1.0, curve.hi());
    double x = 0.0;
    for (int iteration = 0; iteration < 200; ++iteration) {
        const double below = curve.tail(x, false);
        const double above = curve.tail(x, true);
        if (below < above)
            low = x;
        else
            high = x;
        double next = 0.5 * (low + high);
        const double density = curve.densityAt(x);
        if (density > 0.0 && std::isfinite(density)) {
            const double newton = x + (above - below) / (2.0 * density);
            if (newton > low && newton < high)
                next = newton;
        }
        if (std::abs(next - x) <= 1e-13 || high - low <= 1e-14)
            return next;
        x = next;
    }
    return x;
}

} // namespace

std::optional<PearsonPoints> PearsonStandardPoints(double skewness, double excessKurtosis)
{
    const double kurtosis = excessKurtosis + 3.0;
    if (!(skewness >= 0.0) || !(kurtosis - skewness * skewness - 1.0 > 1e-9))
        return std::nullopt;
    const Curve curve(skewness, kurtosis);
    const double mass = curve.tail(0.0, false) + curve.tail(0.0, true);
    if (!(mass > 0.0) || !std::isfinite(mass))
        return std::nullopt;
    const double upper = solveTail(curve, kUpperTail * mass, true, 3.0);
    const double lower = solveTail(curve, kUpperTail * mass, false, -3.0);
    const double median = solveMedian(curve);
    const PearsonPoints points{upper, -median, -lower};
    if (!std::isfinite(points.upper) || !std::isfinite(points.lower) || !std::isfinite(points.meanMinusMedian))
        return std::nullopt;
    return points;
}

int PearsonRecordLength(int file)
{
    return kPearsonColumns * kPearsonFieldWidth + (file == 2 ? 1 : 2);
}

std::string PearsonField(std::optional<double> value)
{
    if (!value || !std::isfinite(*value))
        return std::string(kPearsonFieldWidth, ' ');
    char field[64];
    for (int decimals = 4; decimals >= 0; --decimals) {
        std::snprintf(field, sizeof field, "%*.*f", kPearsonFieldWidth, decimals, *value);
        if (std::string(field).size() <= static_cast<std::size_t>(kPearsonFieldWidth))
            return field;
    }
    return std::string(kPearsonFieldWidth, ' ');
}

std::string PearsonTableText(int file)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(kPearsonRows * PearsonRecordLength(file)));
    for (int row = 0; row < kPearsonRows; ++row) {
        const double kurtosis = (2.0 * row - 14.0) / 10.0;
        for (int column = 0; column < kPearsonColumns; ++column) {
            const std::optional<PearsonPoints> points = PearsonStandardPoints(column / 10.0, kurtosis);
            std::optional<double> value;
            if (points)
                value = file == 1 ? points->upper : file == 2 ? points->meanMinusMedian : points->lower;
            text += PearsonField(value);
        }
        text += file == 2 ? "\n" : "\r\n";
    }
    return text;
}

} // namespace quental
