#pragma once

// A graph of the graphics engine written as the headless driver's files: a picture in SVG, a
// PNG bitmap and a placeable Windows metafile, each drawn at the size of the graph pane they
// stand for (800 by 600 pixels unless the run names another).

#include <filesystem>
#include <string>

namespace orvan::run {

// A graph pane's size in pixels, and the scale its window draws its markers at (a pane that
// shares the window's height with others: its share).
struct GraphFileSize {
    int width = 800;
    int height = 600;
    double markerScale = 1.0;
    bool operator==(const GraphFileSize&) const = default;
};

// The largest side a pane may be given: a bitmap of 8192 by 8192 pixels takes 256 MB.
inline constexpr int kLargestGraphSide = 8192;

// Writes folder/PREFIXitem-N.svg, .png and .wmf for the engine's graph as a pane of that size
// draws it (the metafile at the marker scale of a pane of its own); false (nothing written) when the engine has no such
// graph. Throws platform::FileError when a file cannot be written and platform::MemoryError when
// memory is short for a picture; the file of that picture is then not written (one there before
// stays as it was).
bool writeGraphFiles(int graphNumber, const std::filesystem::path& folder, int item, const std::string& prefix = {},
                     GraphFileSize paneSize = {});

} // namespace orvan::run
