// The smoothers of the Smoothing procedure: one, or two in sequence, over the adjusted series.
#pragma once

#include <span>

namespace sevorn {

enum SmootherKind : int {
    kNoSmoother = 0,
    kSimpleMovingAverage = 1,
    kSpencer15Term = 2,
    kSpencer21Term = 3,
    kHenderson = 4,
    kEwma = 5,
    kFirstResistant = 6, // 6 to 10: 3RSS, 3RSSH, 5RSS, 5RSSH, 3RSR
    kLastSmootherKind = 10,
};

struct SmootherChoice {
    int kind = kNoSmoother;
    int length = 5;    // the moving averages'
    double alpha = 0.1; // the EWMA's constant
};

// The smooth of the input into output (as many values). The second smoother works on the first
// one's values up to its last defined one; the positions after it stay missing. False, and the
// whole smooth missing, when a smoother refuses its parameters (a window longer than the
// series).
bool ApplySmoothers(std::span<const double> input, std::span<double> output, const SmootherChoice& first,
                    const SmootherChoice& second);

} // namespace sevorn
