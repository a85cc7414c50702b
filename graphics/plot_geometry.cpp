/*
 * Turns plot-unit points into device points, and clips and collects the lines drawn through them.
 * A point in three dimensions is first rotated onto a plane; a flat one is already there. The
 * plane is then scaled from the port to the window, rounded, and last squeezed and mapped to the
 * target device. The single-point and the span form of project must give identical pixels, since
 * the collector uses the span form while the outlines use the single one. The collector joins
 * touching segments into one run and hands it to the canvas as a polyline.
 */
#include "graphics/plot_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumira {
namespace {

enum Outcode : unsigned { kLeft = 1, kRight = 2, kBelow = 4, kAbove = 8, kFront = 16, kBack = 32 };

// A point exactly on a boundary counts as inside, which is what lets an end that moveOnto has just
// placed there pass. A coordinate that is not a number fails both comparisons and also counts as
// inside.
unsigned outcode(const PlotPoint& p, bool threeD)
{
    unsigned code = 0;
    if (p.x < kBandLow)
        code |= kLeft;
    else if (p.x > kBandHigh)
        code |= kRight;
    if (p.y < kBandLow)
        code |= kBelow;
    else if (p.y > kBandHigh)
        code |= kAbove;
    // Flat graphs ignore z, so whatever it holds cannot clip a segment away.
    if (threeD) {
        if (p.z < kBandLow)
            code |= kFront;
        else if (p.z > kBandHigh)
            code |= kBack;
    }
    return code;
}

// Moves an outside end point along the segment onto the boundary it crosses.
PlotPoint moveOnto(const PlotPoint& from, const PlotPoint& to, unsigned code)
{
    // Only the first set bit is handled per call. The divisor is not zero, because
    // clipOutsideSegment has already rejected segments with both ends beyond the same side. With
    // the low bound L, from.x = L - 1 and to.x = L + 3 give t = 1/4.
    double t = 0.0;
    if (code & kLeft)
        t = (kBandLow - from.x) / (to.x - from.x);
    else if (code & kRight)
        t = (kBandHigh - from.x) / (to.x - from.x);
    else if (code & kBelow)
        t = (kBandLow - from.y) / (to.y - from.y);
    else if (code & kAbove)
        t = (kBandHigh - from.y) / (to.y - from.y);
    else if (code & kFront)
        t = (kBandLow - from.z) / (to.z - from.z);
    else
        t = (kBandHigh - from.z) / (to.z - from.z);
    PlotPoint p{from.x + t * (to.x - from.x), from.y + t * (to.y - from.y), from.z + t * (to.z - from.z)};
    // Land exactly on the boundary, so that the next outcode does not see it outside again.
    if (code & kLeft)
        p.x = kBandLow;
    else if (code & kRight)
        p.x = kBandHigh;
    else if (code & kBelow)
        p.y = kBandLow;
    else if (code & kAbove)
        p.y = kBandHigh;
    else if (code & kFront)
        p.z = kBandLow;
    else
        p.z = kBandHigh;
    return p;
}

}  // namespace

Projector::Projector(const records::GraphSettings& settings, const records::Port& port, bool threeD,
                     const DeviceMapping& mapping, bool printing, double hPageScale, double vPageScale)
    : settings_(settings), port_(port), threeD_(threeD), mapping_(mapping)
{
    // This has to run before unmapped_ is computed, which reads the squeeze flags it sets.
    squeezeFor(printing, hPageScale, vPageScale);
    // A whole device coordinate times 1 plus 0 rounds to itself.
    unmapped_ = !squeezeX_ && !squeezeY_ && mapping.xFactor == 1.0 && mapping.yFactor == 1.0 &&
                mapping.xOffset == 0.0 && mapping.yOffset == 0.0;
}

void Projector::squeezeFor(bool printing, double hPageScale, double vPageScale)
{
    const auto& settings = settings_;
    // A port without width or height would make the scales below divide by zero.
    if (settings.secondAxis.equalScale == 0 || port_.width == 0.0 || port_.height == 0.0)
        return;
    double sx = settings.windowWidth / port_.width;
    double sy = settings.windowHeight / port_.height;
    if (printing) {
        sx *= vPageScale;
        sy *= hPageScale;
    }
    // The axis with more device units per plane unit shrinks to match the other. A window of 800
    // by 600 over a port of 1 by 1 gives sx = 800 and sy = 600, so x is squeezed by 0.75.
    if (sx > sy && sx != 0.0) {
        squeezeX_ = true;
        squeeze_ = sy / sx;
    } else if (sy > sx && sy != 0.0) {
        squeezeY_ = true;
        squeeze_ = sx / sy;
    }
}

platform::Point Projector::toDevice(double planeX, double planeY) const
{
    const auto& port = port_;
    const double w = settings_.windowWidth;
    const double h = settings_.windowHeight;
    // A port without extent puts everything at 0 instead of dividing by zero. The y line is turned
    // over, as plane y grows upwards and device y downwards: the port's bottom lands on the window
    // height, its top on 0.
    const int px = port.width != 0.0 ? deviceCoordinate((planeX - port.left) / port.width * w) : 0;
    const int py = port.height != 0.0 ? deviceCoordinate((1.0 - (planeY - port.bottom) / port.height) * h) : 0;
    if (unmapped_)
        return {px, py};
    return map(px, py);
}

// Takes window coordinates that toDevice has already rounded, so a mapped point is rounded twice;
// skipping the first rounding would shift pixels. The squeeze keeps the window's centre fixed: at
// width 800 and squeeze 0.75, px 0 becomes 100, 400 stays and 800 becomes 700.
platform::Point Projector::map(double px, double py) const
{
    if (squeezeX_)
        px = (1.0 - squeeze_) * settings_.windowWidth / 2.0 + squeeze_ * px;
    else if (squeezeY_)
        py = (1.0 - squeeze_) * settings_.windowHeight / 2.0 + squeeze_ * py;
    return {deviceCoordinate(px * mapping_.xFactor + mapping_.xOffset),
            deviceCoordinate(py * mapping_.yFactor + mapping_.yOffset)};
}

platform::Point Projector::project(const PlotPoint& p) const
{
    if (!threeD_)
        return toDevice(p.x, p.y);
    const auto& c = settings_.rotation;
    const double x = p.x - 0.5;
    const double y = p.y - 0.5;
    // The rotation turns about the middle of the box, so (0.5, 0.5, 0.5) lands on (c[6], c[5]).
    // Mind the order: c[6] shifts x and c[5] shifts y.
    return toDevice(x * c[0] + y * c[1] + c[6], x * c[2] + y * c[3] + (p.z - 0.5) * c[4] + c[5]);
}

// The caller's out must have room for as many points as the span holds.
void Projector::project(std::span<const PlotPoint> points, platform::Point* out) const
{
    const auto& port = port_;
    // The short cut below covers only flat points with no squeeze or mapping and a port that can
    // be divided by; the rest go one by one.
    if (threeD_ || !unmapped_ || port.width == 0.0 || port.height == 0.0) {
        for (const PlotPoint& p : points)
            *out++ = project(p);
        return;
    }
    const double left = port.left;
    const double width = port.width;
    const double bottom = port.bottom;
    const double height = port.height;
    const double w = settings_.windowWidth;
    const double h = settings_.windowHeight;
    // toDevice divides, twice a point. The same straight lines as one multiply and one add
    // each: their value and toDevice's both lie within a few units in the last place of the
    // terms' sizes from the true one, so where that value plus a half stands farther than
    // kMargin times those sizes from a whole number (kMargin is thousands of times those few
    // units), toDevice's rounds to the same whole number; elsewhere (near a half, very large,
    // not a number) toDevice's own arithmetic decides.
    constexpr double kMargin = 0x1p-40;
    constexpr double kLimit = 0x1p27;
    const double ax = w / width;
    const double bx = -left * ax;
    // The factor is negative to turn y over: with h = 600, height = 1 and bottom = 0, ay is -600
    // and by is 600, so y = 0.25 gives 450.
    const double ay = -h / height;
    const double by = h - bottom * ay;
    const double sizeX = std::abs(bx) + std::abs(left * ax) + 1.0;
    const double sizeY = std::abs(by) + std::abs(bottom * ay) + std::abs(h) + 1.0;
    const auto rounded = [](double v, double margin, int& to) {
        // Written as a negation so that a value that is not a number is refused too. The limit
        // also keeps the conversion to int in range.
        if (!(std::abs(v) < kLimit))
            return false;
        const double t = v + 0.5;
        // The cast cuts towards zero, so negative values need the step down to become a floor: t =
        // -2.3 is cut to -2, then lowered to -3, leaving above = 0.7.
        int whole = static_cast<int>(t);
        if (t < whole)
            --whole;
        const double above = t - whole;
        to = whole;
        return above > margin && above < 1.0 - margin;
    };
    const auto one = [&](const PlotPoint& p) {
        const double x = p.x * ax;
        const double y = p.y * ay;
        platform::Point d;
        if (!rounded(x + bx, kMargin * (std::abs(x) + sizeX), d.x))
            d.x = deviceCoordinate((p.x - left) / width * w);
        if (!rounded(y + by, kMargin * (std::abs(y) + sizeY), d.y))
            d.y = deviceCoordinate((1.0 - (p.y - bottom) / height) * h);
        return d;
    };
#if defined(__SSE2__)
    // The same operations on x and y side by side, the point's two coordinates in one register;
    // a point either of whose coordinates rounds too near a half goes the way above.
    static_assert(offsetof(PlotPoint, y) == offsetof(PlotPoint, x) + sizeof(double));
    // The loop reads 16 bytes from p.x and writes 8 bytes over the output point, so both layouts
    // must be exactly two adjacent members.
    static_assert(sizeof(platform::Point) == 2 * sizeof(std::int32_t) && offsetof(platform::Point, y) == sizeof(std::int32_t));
    const __m128d factor = _mm_setr_pd(ax, ay);
    const __m128d shift = _mm_setr_pd(bx, by);
    const __m128d size = _mm_setr_pd(sizeX, sizeY);
    const __m128d half = _mm_set1_pd(0.5);
    const __m128d whole1 = _mm_set1_pd(1.0);
    const __m128d margin = _mm_set1_pd(kMargin);
    const __m128d limit = _mm_set1_pd(kLimit);
    // All bits but the sign: an AND with it gives the absolute value.
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffff));
    for (const PlotPoint& p : points) {
        const __m128d product = _mm_mul_pd(_mm_loadu_pd(&p.x), factor);
        const __m128d v = _mm_add_pd(product, shift);
        const __m128d t = _mm_add_pd(v, half);
        __m128d whole = _mm_cvtepi32_pd(_mm_cvttpd_epi32(t));
        // The comparison yields all ones or all zeros, so the AND subtracts 1.0 only where the cut
        // went up, the same floor as in the scalar code.
        whole = _mm_sub_pd(whole, _mm_and_pd(_mm_cmplt_pd(t, whole), whole1));
        const __m128d above = _mm_sub_pd(t, whole);
        const __m128d m = _mm_mul_pd(margin, _mm_add_pd(_mm_and_pd(product, magnitude), size));
        // Comparisons with a value that is not a number are false, and the limit rejects those too
        // large for the integer conversion, so both end up in the scalar path.
        const __m128d sure = _mm_and_pd(_mm_and_pd(_mm_cmpgt_pd(above, m), _mm_cmplt_pd(above, _mm_sub_pd(whole1, m))),
                                        _mm_cmplt_pd(_mm_and_pd(v, magnitude), limit));
        if (_mm_movemask_pd(sure) == 3)
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_cvttpd_epi32(whole));
        else
            *out = one(p);
        ++out;
    }
#else
    for (const PlotPoint& p : points)
        *out++ = one(p);
#endif
}

// Skips the rotation even in three dimensions: x and y are taken as lying on the plane already.
platform::Point Projector::projectFlat(double x, double y) const
{
    return toDevice(x, y);
}

double Projector::depth(const PlotPoint& p, const std::array<double, 4>& d) const
{
    return (p.x - 0.5) * d[0] + (p.y - 0.5) * d[1] + (p.z - 0.5) * d[2] + d[3];
}

platform::Rect plotFrame(const Projector& projector, double gap)
{
    const platform::Point low = projector.projectFlat(-gap, -gap);
    const platform::Point high = projector.projectFlat(1.0 + gap, 1.0 + gap);
    // Sorting the corners is needed because y is turned over, and a mapping with a negative factor
    // can turn either axis.
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y)};
}

std::vector<platform::Point> boxOutline(const Projector& projector, double gap)
{
    std::vector<platform::Point> corners;
    // The bits of c pick the corner: c = 5 is high x, low y and z = 1. The gap widens x and y but
    // not z.
    for (int c = 0; c < 8; ++c)
        corners.push_back(
            projector.project({(c & 1) ? 1.0 + gap : -gap, (c & 2) ? 1.0 + gap : -gap, (c & 4) ? 1.0 : 0.0}));
    // Their convex hull, by the monotone chain.
    std::sort(corners.begin(), corners.end(),
              [](const platform::Point& a, const platform::Point& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    // Positive, negative or zero by the side of the line from o to a on which b lies. The loops
    // drop points at zero as well, which removes collinear and coinciding corners, such as the two
    // z layers of a flat graph.
    const auto turn = [](const platform::Point& o, const platform::Point& a, const platform::Point& b) {
        return static_cast<long long>(a.x - o.x) * (b.y - o.y) - static_cast<long long>(a.y - o.y) * (b.x - o.x);
    };
    std::vector<platform::Point> hull(2 * corners.size());
    std::size_t k = 0;
    for (const platform::Point& p : corners) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    // Keeps the way back from removing points of the finished first chain.
    const std::size_t lower = k + 1;
    for (auto p = corners.rbegin() + 1; p != corners.rend(); ++p) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], *p) <= 0)
            --k;
        hull[k++] = *p;
    }
    // The second chain ends on the point the first began with, so that repeat is dropped.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// Shortens the segment in place and returns whether any of it remains. The ends may have been
// moved even when the result is false, so callers must not use them then.
bool clipOutsideSegment(PlotPoint& a, PlotPoint& b, bool threeD)
{
    unsigned codeA = outcode(a, threeD);
    unsigned codeB = outcode(b, threeD);
    // Each pass puts one end on one more boundary; six boundaries bound the work.
    for (int guard = 0; guard < 12; ++guard) {
        if ((codeA | codeB) == 0)
            return true;
        // Both ends lie beyond the same side, so nothing between them can be inside. A segment
        // passing outside a corner gets here after an end has been moved.
        if (codeA & codeB)
            return false;
        if (codeA) {
            a = moveOnto(a, b, codeA);
            codeA = outcode(a, threeD);
        } else {
            b = moveOnto(b, a, codeB);
            codeB = outcode(b, threeD);
        }
    }
    return (codeA | codeB) == 0;
}

// A segment continues the run only if it starts exactly at the run's last point; otherwise the run
// so far is drawn first. Points stay in run_ until a gap, the size limit or a flush, so the last
// run needs a flush to appear.
void LineCollector::segment(const PlotPoint& a, const PlotPoint& b)
{
    if (run_.empty() || !(run_.back() == a)) {
        flush();
        run_.push_back(a);
    }
    run_.push_back(b);
    if (run_.size() >= kFlushAt) {
        const PlotPoint last = run_.back();
        flush();
        // The next segment starts here and continues the line without a gap.
        run_.push_back(last);
    }
}

void LineCollector::flush()
{
    // A lone point, such as the one carried over after a split, draws nothing.
    if (run_.size() >= 2) {
        device_.resize(run_.size());
        projector_.project(run_, device_.data());
        canvas_.polyline(device_);
    }
    run_.clear();
}

}  // namespace lumira
