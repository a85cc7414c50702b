#pragma once

// SVG pictures drawn by a standard converter (rsvg-convert of librsvg) and compared with the
// program's own bitmaps.

#include <QImage>

#include <filesystem>
#include <optional>

namespace orvan::test {

// Whether rsvg-convert is installed; the tests that need it skip without it.
bool hasSvgConverter();

// The share of the bitmap's pixels that the SVG file, drawn on white at the bitmap's size, shows
// otherwise: one of the colour channels 64 or more apart. Nothing when the file cannot be drawn
// or comes out at another size.
std::optional<double> svgDifference(const std::filesystem::path& svg, const QImage& bitmap);

} // namespace orvan::test
