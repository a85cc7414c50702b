#pragma once

// One drawing that uses every operation of the canvas, in a 400 by 300 logical frame mapped
// onto the device's size; the canvas tests send it to every output.

#include "platform/canvas.h"

namespace orvan::test {

inline constexpr platform::Size kSampleExtent{400, 300};
inline constexpr platform::Colour kSampleTextColour = platform::rgb(0, 0, 160);

// Texts of the sample, for looking them up in the outputs.
inline constexpr const char* kSampleTitle = "Orvan graph \xB1 1.5";
inline constexpr const char* kSampleAxisTitle = "Axis";
inline constexpr const char* kSampleCentred = "Centre";

void drawSample(platform::Canvas& canvas, platform::Size device);

}  // namespace orvan::test
