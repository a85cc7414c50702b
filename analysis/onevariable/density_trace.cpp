// The density trace: a kernel estimate of the variable's density across the X axis, with a
// boxcar or a cosine window as wide as a percentage of the axis.

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/onevariable/one_variable_graph_frame.h"
#include "analysis/onevariable/one_variable_graphs.h"
#include "analysis/onevariable/one_variable_panes.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kLineStyle = 1;
// The ranges its options dialog allows; words read from elsewhere are held to them.
constexpr int kFewestPoints = 20;
constexpr int kMostPoints = 200;
constexpr int kNarrowest = 10;
constexpr int kWidest = 90;

} // namespace

double CosineKernel(double u)
{
    return std::fabs(u) < 0.5 ? 1.0 + std::cos(2.0 * std::numbers::pi * u) : 0.0;
}

double BoxcarKernel(double u)
{
    return std::fabs(u) <= 0.5 ? 1.0 : 0.0;
}

std::vector<double> DensityTrace(std::span<const double> sorted, int m, double x0, double step, int points, double h,
                                 bool cosine)
{
    std::vector<double> y(static_cast<std::size_t>(std::max(points, 0)), 0.0);
    // Running sums of cos b and sin b give each window's sum of 1 + cos(a - b) =
    // 1 + cos a cos b + sin a sin b at once; the angles are measured from x0 so that they stay
    // small whatever the values' size (and in windows, so that a tiny window does not overflow).
    const auto angle = [&](double v) { return 2.0 * std::numbers::pi * ((v - x0) / h); };
    std::vector<double> cosines, sines;
    if (cosine) {
        cosines.assign(sorted.size() + 1, 0.0);
        sines.assign(sorted.size() + 1, 0.0);
        for (std::size_t j = 0; j < sorted.size(); ++j) {
            const double b = angle(sorted[j]);
            cosines[j + 1] = cosines[j] + std::cos(b);
            sines[j + 1] = sines[j] + std::sin(b);
        }
    }
    for (std::size_t i = 0; i < y.size(); ++i) {
        const double x = x0 + static_cast<double>(i) * step;
        // The window is a run of the sorted values, found with the kernel's own test of u.
        const auto first = std::partition_point(sorted.begin(), sorted.end(), [&](double v) {
            const double u = (x - v) / h;
            return cosine ? !(u < 0.5) : !(u <= 0.5);
        });
        const auto end = std::partition_point(first, sorted.end(), [&](double v) {
            const double u = (x - v) / h;
            return cosine ? u > -0.5 : u >= -0.5;
        });
        const auto lo = static_cast<std::size_t>(first - sorted.begin());
        const auto hi = static_cast<std::size_t>(end - sorted.begin());
        double sum = static_cast<double>(hi - lo);
        if (cosine && hi > lo) {
            const double a = angle(x);
            sum += std::cos(a) * (cosines[hi] - cosines[lo]) + std::sin(a) * (sines[hi] - sines[lo]);
        }
        y[i] = sum / (m * h);
    }
    return y;
}

int OneVarDensityTracePane(records::PaneView* view, int slot, int item)
{
    const AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return 0;
    const int points = std::clamp(record->optionBlock1[kWordDensityResolution], kFewestPoints, kMostPoints);
    std::vector<double> xs;
    try {
        xs.resize(static_cast<std::size_t>(points));
    } catch (const std::bad_alloc&) {
        programContext().showWarning(ids::kInsufficientMemory);
        return 0;
    }
    return BuildOneVarGraph(view, slot, item, kDensityTraceTools, [&](OneVarPaneData& data, PaneGraphBuilder& g) {
        const AnalysisRecord& r = data.record();
        const bool cosine = r.optionBlock1[kWordDensityMethod] == 1;
        const int width = std::clamp(r.optionBlock1[kWordDensityWidth], kNarrowest, kWidest);
        const records::VariableEntry& variable = r.variableTable[0];
        g.SetAxisScale(1, variable.minimum, variable.maximum, variable.type);
        const AxisFrame x = axisFrame(g, 1);
        const double step = x.span / (points - 1);
        const double h = width / 100.0 * x.span;
        std::vector<double> sorted;
        for (const int row : data.ascendingRows())
            sorted.push_back(data.values()[static_cast<std::size_t>(row)]);
        const std::vector<double> ys = DensityTrace(sorted, variable.count, x.origin, step, points, h, cosine);
        for (int i = 0; i < points; ++i)
            xs[static_cast<std::size_t>(i)] = x.origin + i * step;

        g.SetAxisScale(2, 0.0, *std::max_element(ys.begin(), ys.end()), 'N');
        g.xAxisTitle = "{1}";
        g.yAxisTitle = programContext().loadString(ids::kDensityAxisTitle);
        g.graphTitle = programContext().loadString(ids::kDensityTraceTitle);
        drawBothAxes(g);
        g.addLine(xs, ys, kLineStyle);
    });
}

} // namespace orvan
