#pragma once

// From plot units to device points: the projection of three-dimensional graphs, the port, the
// equal-scale rule and the pass's device mapping; clipping to the plot area; and the collecting
// of joined segments into polylines.

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "graphics/render_state.h"
#include "platform/canvas.h"
#include "records/graph_settings.h"

namespace lumira {

// A position in plot units; z is not used in two dimensions.
struct PlotPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

// A coordinate counts as inside the plot area within this band around 0 to 1.
inline constexpr double kBandLow = -0.000001;
inline constexpr double kBandHigh = 1.000001;
inline bool inBand(double v)
{
    return v >= kBandLow && v <= kBandHigh;
}

// A device coordinate from a double, rounded half up; values far outside any device are held
// at its edge.
inline int deviceCoordinate(double v)
{
    // Far beyond any device, yet safe for the canvas's integer mapping.
    constexpr double kDeviceLimit = 1 << 28;
    if (std::isnan(v))
        return 0;
    // The floor of v + 0.5, which lies within the int range after the clamp: its truncation,
    // one less where that rounded a negative value up.
    v = std::clamp(v, -kDeviceLimit, kDeviceLimit) + 0.5;
    const int truncated = static_cast<int>(v);
    return v < truncated ? truncated - 1 : truncated;
}

class Projector {
public:
    // The window size is the graph's stored one; the page scales count on paper only. The port
    // is the settings' own unless given (one the screen's texts made room with).
    Projector(const records::GraphSettings& settings, bool threeD, const DeviceMapping& mapping, bool printing,
              double hPageScale, double vPageScale)
        : Projector(settings, settings.port, threeD, mapping, printing, hPageScale, vPageScale)
    {
    }
    Projector(const records::GraphSettings& settings, const records::Port& port, bool threeD,
              const DeviceMapping& mapping, bool printing, double hPageScale, double vPageScale);

    const records::Port& port() const { return port_; }

    bool threeD() const { return threeD_; }
    // Rotated in three dimensions, the plot plane as it stands in two.
    platform::Point project(const PlotPoint& p) const;
    // Each point as project() places it, into out (room for as many). A flat graph whose
    // points neither the equal-scale rule nor the device mapping moves (the screen, every
    // bitmap) takes them in one tight loop of the same arithmetic.
    void project(std::span<const PlotPoint> points, platform::Point* out) const;
    // In the plane of the window, whatever the graph's dimensions.
    platform::Point projectFlat(double x, double y) const;
    // A point already in window units (before the device mapping).
    platform::Point map(double px, double py) const;
    // Distance from the viewer of a point of a three-dimensional graph, for the facing test.
    double depth(const PlotPoint& p, const std::array<double, 4>& depthColumn) const;

private:
    void squeezeFor(bool printing, double hPageScale, double vPageScale);
    platform::Point toDevice(double planeX, double planeY) const;

    const records::GraphSettings& settings_;
    records::Port port_;
    bool threeD_;
    DeviceMapping mapping_;
    // The equal-scale rule: one axis shrinks about the window's middle.
    bool squeezeX_ = false;
    bool squeezeY_ = false;
    double squeeze_ = 1.0;
    // Neither the equal-scale rule nor the device mapping moves a point in window units.
    bool unmapped_ = false;
};

// On the device: the plot area of a flat graph with the gap around it, and the outline of a
// three-dimensional graph's box (the hull of its corners, floor and walls the gap wider than the
// plot), clockwise or counterclockwise.
platform::Rect plotFrame(const Projector& projector, double gap);
std::vector<platform::Point> boxOutline(const Projector& projector, double gap);

// Cuts the segment to the plot area (the unit square or cube, with the tolerance band); false
// when nothing of it is inside.
bool clipOutsideSegment(PlotPoint& a, PlotPoint& b, bool threeD);
inline bool clipSegment(PlotPoint& a, PlotPoint& b, bool threeD)
{
    // Most segments of a graph lie inside, and stay as they are.
    if (inBand(a.x) && inBand(a.y) && inBand(b.x) && inBand(b.y) && (!threeD || (inBand(a.z) && inBand(b.z))))
        return true;
    return clipOutsideSegment(a, b, threeD);
}

// Collects joined segments and draws each run as one polyline with the canvas's current pen.
class LineCollector {
public:
    LineCollector(platform::Canvas& canvas, const Projector& projector) : canvas_(canvas), projector_(projector)
    {
        run_.reserve(kCapacity);
        device_.reserve(kCapacity);
    }
    ~LineCollector() { flush(); }
    LineCollector(const LineCollector&) = delete;
    LineCollector& operator=(const LineCollector&) = delete;

    // A segment that starts where the last one ended extends the current run.
    void segment(const PlotPoint& a, const PlotPoint& b);
    void flush();

private:
    static constexpr std::size_t kCapacity = 128;  // points: 256 coordinates
    static constexpr std::size_t kFlushAt = 125;  // within six coordinates of full

    platform::Canvas& canvas_;
    const Projector& projector_;
    std::vector<PlotPoint> run_;
    std::vector<platform::Point> device_;
};

}  // namespace lumira
