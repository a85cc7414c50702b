/*
 * Sizes the arrays that hold a graph's points and converts polar pairs to x and y.
 */
#include "analysis/builtin/plot_arrays.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "analysis/framework/warnings.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kKindWithDepth = 3;

}  // namespace

int AllocPlotArrays(int seriesCount, int pointCount, int kind, PlotArrays& arrays)
{
    // A negative count becomes 0; cast directly, it would turn into an enormous size.
    const auto series = static_cast<std::size_t>(std::max(seriesCount, 0));
    const auto points = static_cast<std::size_t>(std::max(pointCount, 0));
    try {
        // Filled apart and moved over only after each resize has succeeded, so running out of
        // memory leaves the caller's arrays as they were. For kinds other than 3 the move also
        // empties an old z.
        PlotArrays allocated;
        allocated.series.resize(series);
        allocated.x.resize(points);
        allocated.y.resize(points);
        allocated.rows.resize(points);
        if (kind == kKindWithDepth)
            allocated.z.resize(points);
        arrays = std::move(allocated);
        return 1;
    } catch (const std::bad_alloc&) {
        ShowWarningById(ids::kInsufficientMemory);
        return 0;
    }
}

void PolarToXY(double& radius, double& angle)
{
    // Both values are computed before either argument is overwritten, since each needs the old
    // pair.
    const double x = radius * std::cos(angle);
    const double y = radius * std::sin(angle);
    radius = x;
    angle = y;
}

}  // namespace orvan
