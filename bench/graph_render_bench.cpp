// Drawing times of the graphics engine: a scatterplot of 32767 points and a three-dimensional
// surface, each drawn whole into an 800 by 600 bitmap as a graph pane's redraw does.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "graphics/lumira.h"
#include "platform/canvas_outputs.h"

namespace {

constexpr int kScatterGraph = 1;
constexpr int kSurfaceGraph = 2;
constexpr int kScatterPoints = 32767;
constexpr int kSurfaceSide = 60; // 3600 facets
constexpr platform::Size kPicture{800, 600};

struct GraphContent {
    records::GraphHeader header{};
    std::vector<records::PointSeries> series;
    std::vector<double> matrix;
    int rowWidth = 3;
    std::vector<records::SeriesEntry> facetSeries;
    std::vector<records::FacetEntry> facets;
    std::vector<double> x, y, z;
    std::vector<std::int32_t> labels;

    GraphContent()
    {
        header.axes[0] = {1, 1, 5, 2, 0};
        header.axes[1] = {2, 1, 5, 2, 0};
    }

    int file(int number)
    {
        std::array<double, 28> scales{};
        for (int axis = 0; axis < 4; ++axis)
            scales[static_cast<std::size_t>(9 + 2 * axis)] = 1.0;
        std::array<std::int32_t, 26> words{};
        words[19] = 1;
        const auto data = [](auto& v) { return v.empty() ? nullptr : v.data(); };
        return lumira::FillGraph(nullptr, number, &header, data(series), static_cast<int>(series.size()), data(matrix),
                                 static_cast<int>(matrix.size()) / rowWidth, rowWidth, nullptr, 0, nullptr, 0,
                                 data(facetSeries), static_cast<int>(facetSeries.size()), data(facets),
                                 static_cast<int>(facets.size()), nullptr, 0, nullptr, nullptr, 0, nullptr, nullptr,
                                 scales.data(), words.data(), data(x), data(y), data(z), data(labels),
                                 static_cast<int>(x.size()), 0, 0, nullptr);
    }
};

// Points spread over the plot area by a fixed sequence, so that every run draws the same.
void fileScatter()
{
    GraphContent g;
    g.series.push_back({kScatterPoints, 0, 1});
    for (int i = 0; i < kScatterPoints; ++i) {
        g.x.push_back(std::fmod(i * 0.6180339887, 1.0));
        g.y.push_back(std::fmod(i * 0.7548776662, 1.0));
        g.labels.push_back(i);
    }
    g.file(kScatterGraph);
}

void fileSurface()
{
    GraphContent g;
    g.rowWidth = 4;
    g.header.axes[2] = {3, 1, 5, 2, 0};
    const auto height = [](double x, double y) { return 0.5 + 0.4 * std::sin(6.0 * x) * std::cos(6.0 * y); };
    for (int i = 0; i < kSurfaceSide; ++i)
        for (int j = 0; j < kSurfaceSide; ++j) {
            const double x0 = static_cast<double>(i) / kSurfaceSide;
            const double x1 = static_cast<double>(i + 1) / kSurfaceSide;
            const double y0 = static_cast<double>(j) / kSurfaceSide;
            const double y1 = static_cast<double>(j + 1) / kSurfaceSide;
            records::FacetEntry f;
            f.values = {x0, y0, height(x0, y0), x1, y0, height(x1, y0), x1, y1, height(x1, y1), x0, y1, height(x0, y1)};
            g.facets.push_back(f);
        }
    g.facetSeries.push_back({kSurfaceSide * kSurfaceSide, 4});
    g.file(kSurfaceGraph);
}

void drawGraph(benchmark::State& state, int number)
{
    for (auto _ : state) {
        platform::ImageOutput picture(kPicture);
        lumira::Redraw(number, nullptr, picture.canvas(), 1.0, 0, nullptr, 0);
        benchmark::DoNotOptimize(picture.image());
    }
}

void Scatterplot32767Points(benchmark::State& state)
{
    drawGraph(state, kScatterGraph);
}
void Surface3D3600Facets(benchmark::State& state)
{
    drawGraph(state, kSurfaceGraph);
}

BENCHMARK(Scatterplot32767Points)->Unit(benchmark::kMillisecond);
BENCHMARK(Surface3D3600Facets)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    lumira::startGraphicsEngine();
    lumira::SetFirstDefaults(nullptr, 0);
    fileScatter();
    fileSurface();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
