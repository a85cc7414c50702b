#pragma once

// The engine globals of drawing: how a pass maps the graph onto the device, what it draws for
// (screen, printer page, metafile), and the sizes it remembers from one pass to the next.

#include <array>

#include "records/graph_settings.h"
#include "records/missing_value.h"

namespace lumira {

// Every projected point becomes point * factor + offset on the device.
struct DeviceMapping {
    double xFactor = 1.0;
    double yFactor = 1.0;
    double xOffset = 0.0;
    double yOffset = 0.0;
};

// Brings an overlay graph's plot units into those of the graph it is drawn over.
struct OverlayRescale {
    std::array<double, 3> offset{0.0, 0.0, 0.0};
    std::array<double, 3> factor{1.0, 1.0, 1.0};

    void between(const records::ScalePair* overlay, const records::ScalePair* base);
    double apply(int axis, double v) const
    {
        const auto a = static_cast<std::size_t>(axis);
        return records::isMissing(v) ? v : offset[a] + factor[a] * v;
    }
};

// Output mode while drawing on the screen; the printing callers pass 1 or 2.
inline constexpr int kScreenOutput = -1;

struct RenderState {
    DeviceMapping mapping;
    int outputMode = kScreenOutput;
    double screenSizeFactor = 1.0;  // what Redraw or Overdraw was given
    double hSizeFactor = 1.0;      // marker and bubble sizes of the running pass
    double vSizeFactor = 1.0;
    double textScaleRatio = 1.0;  // vertical over horizontal page scale while printing
    double hPageScale = 1.0;
    double vPageScale = 1.0;
    OverlayRescale overlay;
    bool printInProgress = false;  // screen redraws wait until the print ends
    // The window of the last pass outside metafile mode in thousandths of an inch: the
    // bounding box of a placeable metafile.
    double windowThousandthsX = 0.0;
    double windowThousandthsY = 0.0;
    // The x, y and z scale pairs of the first graph of a Pinboard cell being printed.
    std::array<records::ScalePair, 3> galleryScales{};

    bool printing() const { return outputMode == 1 || outputMode == 2; }
};

}  // namespace lumira
