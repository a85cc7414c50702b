#pragma once

// A graph of the graphics engine written as the headless driver's files: a picture in SVG, a
// PNG bitmap of 800 by 600 pixels and a placeable Windows metafile of the same size.

#include <filesystem>
#include <string>

namespace orvan::run {

inline constexpr int kGraphFileWidth = 800;
inline constexpr int kGraphFileHeight = 600;

// Writes folder/PREFIXitem-N.svg, .png and .wmf for the engine's graph; false (nothing written)
// when the engine has no such graph. Throws platform::FileError when a file cannot be written.
bool writeGraphFiles(int graphNumber, const std::filesystem::path& folder, int item, const std::string& prefix = {});

} // namespace orvan::run
