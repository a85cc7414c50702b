// The dot diagram and the bubble chart on 32767 rows: a dot diagram's sort, summary and stacks
// in 1000 intervals, and a bubble chart's levels and sizes with 25 levels of codes. And the
// geometry of a response surface: a contoured surface with painted contours below, 100
// divisions and a resolution of 100.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "modules/basic3/dot_bubble.h"
#include "modules/framework/contour_geometry.h"
#include "modules/framework/surface_plots.h"

namespace {

constexpr int kRows = 32767;

// Fractional parts of the multiples of 0.618... fill the range from shift up to shift + scale
// evenly but out of order, which gives the sort real work. With scale 100 and shift 0 the values
// start 0, 61.8, 23.6.
std::vector<double> Spread(double scale, double shift)
{
    std::vector<double> values;
    for (int row = 0; row < kRows; ++row)
        values.push_back(shift + scale * std::fmod(row * 0.6180339887498949, 1.0));
    return values;
}

void BM_DotDiagramThousandIntervals(benchmark::State& state)
{
    const std::vector<double> values = Spread(100.0, 0.0);
    for (auto _ : state) {
        // The summary and the stacks share this one order, so it must come from the same values
        // they are given.
        const std::vector<std::int32_t> order = tervale::StableValueOrder(values);
        const tervale::DotSummary summary = tervale::SummarizeDotColumn(values, order);
        // The values lie from 0 up to 100, so 1000 intervals are 0.1 wide and take about 33 values
        // each.
        const tervale::DotStacks stacks = tervale::StackDots(values, order, 1000, 0.0, 100.0);
        benchmark::DoNotOptimize(summary.mean);
        benchmark::DoNotOptimize(stacks.tallest);
    }
}
BENCHMARK(BM_DotDiagramThousandIntervals)->Unit(benchmark::kMillisecond);

void BM_BubbleChartTwentyFiveLevels(benchmark::State& state)
{
    const std::vector<double> x = Spread(10.0, 0.0);
    const std::vector<double> y = Spread(5.0, 1.0);
    // Sizes run from -100 up to 200, so about a third of the rows have a negative size.
    const std::vector<double> size = Spread(300.0, -100.0);
    std::vector<double> codes;
    // As 7 and 25 have no common factor, any 25 consecutive rows take each code from 0 to 24 once:
    // 0, 7, 14, 21, 3 and so on.
    for (int row = 0; row < kRows; ++row)
        codes.push_back((row * 7) % 25);
    for (auto _ : state) {
        const tervale::BubbleLevels levels = tervale::ComputeBubbleLevels(x, y, size, {.numbers = &codes});
        const std::vector<double> drawn = tervale::BubbleSizes(x, y, size, 10);
        benchmark::DoNotOptimize(levels.rowsUsed);
        benchmark::DoNotOptimize(drawn.data());
    }
}
BENCHMARK(BM_BubbleChartTwentyFiveLevels)->Unit(benchmark::kMillisecond);

// n divisions need n + 1 points a side, with i running fastest: 100 gives 10201 values and 99
// gives 10000. n must be at least 1, as it divides.
std::vector<double> SurfaceGrid(int n)
{
    std::vector<double> grid;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            grid.push_back(std::sin(6.0 * i / n) * std::cos(6.0 * j / n));
    return grid;
}

void BM_ContouredSurfaceWithPaintedContoursBelow(benchmark::State& state)
{
    namespace mf = modframework;
    const int divisions = 100;
    const int fine = 99; // a resolution of 100 points
    // The mesh lines use this grid and the contour regions the finer-named one below; each must be
    // passed with its own number of divisions.
    const std::vector<double> coarse = SurfaceGrid(divisions);
    const std::vector<double> grid = SurfaceGrid(fine);
    const mf::ContourAxes axes{0, 1, 0, 1, -1, 2, true};
    for (auto _ : state) {
        mf::ContourRange range;
        // The grid is a sine times a cosine, so -1 to 1 covers every height in it.
        const int levels = mf::ComputeContourLevels(-1.0, 1.0, 11, range);
        const int counted = mf::CountContourRegions(grid, levels, fine, fine);
        // Declared inside the loop so that each iteration starts with an empty set; the two builds
        // below, which differ only in their last flag, share it.
        mf::PolygonElements polygons;
        mf::BuildContourRegions(grid, levels, fine, fine, axes, polygons, false);
        mf::BuildContourRegions(grid, levels, fine, fine, axes, polygons, true);
        mf::LineElements lines;
        mf::AddMeshLines(lines, coarse, divisions, divisions, axes, false, true);
        benchmark::DoNotOptimize(counted);
        benchmark::DoNotOptimize(polygons.polygons.data());
    }
}
BENCHMARK(BM_ContouredSurfaceWithPaintedContoursBelow)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
