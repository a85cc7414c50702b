#include "tools/graph_files.h"

#include <algorithm>

#include "graphics/lumira.h"
#include "platform/canvas_outputs.h"
#include "platform/metafile_writer.h"

namespace orvan::run {
namespace {

constexpr int kScreenDpi = 96;
constexpr int kMetafileUnitsPerInch = 1000;
// The placeable header keeps the picture's bounds in 16 bits.
constexpr int kLargestBound = 32767;

} // namespace

bool writeGraphFiles(int graphNumber, const std::filesystem::path& folder, int item, const std::string& prefix,
                     GraphFileSize paneSize)
{
    if (graphNumber == 0 || !lumira::GetGraphPointer(graphNumber))
        return false;
    const platform::Size size{paneSize.width, paneSize.height};
    const std::filesystem::path stem = folder / (prefix + "item-" + std::to_string(item));

    platform::SvgOutput svg(size);
    lumira::Redraw(graphNumber, nullptr, svg.canvas(), paneSize.markerScale, 0, nullptr, 0);
    svg.save(stem.string() + ".svg");

    platform::ImageOutput image(size);
    lumira::Redraw(graphNumber, nullptr, image.canvas(), paneSize.markerScale, 0, nullptr, 0);
    image.savePng(stem.string() + ".png");

    // The metafile plays at the bitmap's size on a screen of the usual resolution; a picture too
    // large for its bounds in thousandths of an inch keeps them in the screen's pixels.
    platform::MetafileCanvas metafile(size);
    lumira::MetaitToDC(graphNumber, metafile, size.width, size.height, 0, 0);
    const bool fine = std::max(size.width, size.height) * kMetafileUnitsPerInch / kScreenDpi <= kLargestBound;
    const int unitsPerInch = fine ? kMetafileUnitsPerInch : kScreenDpi;
    const platform::Rect bounds{0, 0, size.width * unitsPerInch / kScreenDpi, size.height * unitsPerInch / kScreenDpi};
    platform::writePlaceableMetafile(stem.string() + ".wmf", metafile, bounds, unitsPerInch);
    return true;
}

} // namespace orvan::run
