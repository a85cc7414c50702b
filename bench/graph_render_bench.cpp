// Drawing times of the graphics engine: a scatterplot of 32767 points, a three-dimensional
// surface and a dendrogram of 16384 leaves with a name under each (upright, too many to show
// all), each drawn whole into an 800 by 600 bitmap as a graph pane's redraw does; and the
// graph files of the headless driver (SVG, PNG, WMF) written for the scatterplot, a line of
// 32767 points and the surface, with the SVG also written the way it was before (the toolkit's
// SVG generator under the painter canvas) for a comparison in the same run. The counter
// "bytes" is the size of the file.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <QBuffer>
#include <QSvgGenerator>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/lumira.h"
#include "platform/canvas_file.h"
#include "platform/canvas_outputs.h"
#include "platform/canvas_painter.h"
#include "platform/metafile_writer.h"

namespace {

// Measures how long stored graphs take to draw and to write as files. At startup four functions
// each assemble a figure in a GraphContent and file it with the engine under one of these numbers;
// from then on the benchmarks refer to a graph by its number alone. The bitmap benchmarks are
// registered by macros, while the file benchmarks are registered from main for three of the
// graphs. The file writers save to a temporary folder of this process, reuse one name per format
// and remove the file after reporting its size.
constexpr int kScatterGraph = 1;
constexpr int kSurfaceGraph = 2;
constexpr int kLineGraph = 3;
constexpr int kDendrogramGraph = 4;
constexpr int kScatterPoints = 32767;
constexpr int kSurfaceSide = 60; // 3600 facets
constexpr int kLeaves = 16384;
constexpr platform::Size kPicture{800, 600};

// A place in plot units, where 0 to 1 spans the plot area along each axis. Values outside that
// range put a text beyond the axes, such as the title at a height of 1.1.
struct PlotSpot {
    double x = 0.0;
    double y = 0.0;
};

// Holds the arrays of one graph until file hands them to FillGraph. The points of successive
// series lie one after another in x, y and labels, which must stay equally long because the length
// of x is given for all of them.
struct GraphContent {
    records::GraphHeader header{};
    std::vector<records::PointSeries> series;
    std::vector<double> matrix;
    // Divides the length of matrix to get its number of rows, so it must not be 0. The surface
    // raises it to 4.
    int rowWidth = 3;
    std::vector<records::SeriesEntry> facetSeries;
    std::vector<records::FacetEntry> facets;
    std::vector<double> x, y, z;
    std::vector<std::int32_t> labels;
    std::vector<records::TextElement> textElements;
    std::vector<records::TextPlacement> placements;
    std::vector<records::TextLine> textLines;
    // Zero stands for the usual frame, which file passes on as 1.
    int frame = 0;

    // The two axes of a plane graph. The dendrogram replaces both, and the surface adds a third.
    GraphContent()
    {
        header.axes[0] = {1, 1, 5, 2, 0};
        header.axes[1] = {2, 1, 5, 2, 0};
    }

    int file(int number)
    {
        std::array<double, 28> scales{};
        // Sets elements 9, 11, 13 and 15 to 1 and leaves the rest at 0, so the four scales run
        // from 0 to 1 and the coordinates need to be in plot units already.
        for (int axis = 0; axis < 4; ++axis)
            scales[static_cast<std::size_t>(9 + 2 * axis)] = 1.0;
        std::array<std::int32_t, 26> words{};
        words[19] = frame != 0 ? frame : 1;
        // An empty vector goes in as a null pointer together with a count of 0. The surface does
        // this for its points, and the other graphs for their facets.
        const auto data = [](auto& v) { return v.empty() ? nullptr : v.data(); };
        return lumira::FillGraph(nullptr, number, &header, data(series), static_cast<int>(series.size()), data(matrix),
                                 static_cast<int>(matrix.size()) / rowWidth, rowWidth, nullptr, 0, nullptr, 0,
                                 data(facetSeries), static_cast<int>(facetSeries.size()), data(facets),
                                 static_cast<int>(facets.size()), data(textElements),
                                 static_cast<int>(textElements.size()), data(placements), data(textLines),
                                 static_cast<int>(textLines.size()), nullptr, nullptr,
                                 scales.data(), words.data(), data(x), data(y), data(z), data(labels),
                                 static_cast<int>(x.size()), 0, 0, nullptr);
    }

    // A text element of that kind over the lines, each at its place in plot units.
    void addTexts(int kind, const std::vector<std::pair<PlotSpot, std::string>>& lines)
    {
        // An element records just its number of lines, so the lines and placements of successive
        // elements must be appended in the same order as the elements.
        records::TextElement element;
        element.kind = kind;
        element.lineCount = static_cast<std::int32_t>(lines.size());
        textElements.push_back(element);
        for (const auto& [at, text] : lines) {
            records::TextLine line;
            // A line has a fixed width, is padded with blanks and has no terminator. A text longer
            // than the line is cut to fit.
            line.fill(' ');
            std::copy_n(text.begin(), std::min<std::size_t>(text.size(), line.size()), line.begin());
            textLines.push_back(line);
            // The fourth value is the length of the text without padding, 10 for "Dendrogram".
            placements.push_back({at.x, at.y, 0.0, static_cast<double>(text.size()), 0, 0, 0, 0});
        }
    }
};

// Points spread over the plot area by a fixed sequence, so that every run draws the same.
void fileScatter()
{
    GraphContent g;
    g.series.push_back({kScatterPoints, 0, 1});
    for (int i = 0; i < kScatterPoints; ++i) {
        // The fractional parts of multiples of these two factors fill the unit square evenly
        // without a random generator: point 0 is at (0, 0), point 1 near (0.618, 0.755) and point
        // 2 near (0.236, 0.510).
        g.x.push_back(std::fmod(i * 0.6180339887, 1.0));
        g.y.push_back(std::fmod(i * 0.7548776662, 1.0));
        g.labels.push_back(i);
    }
    g.file(kScatterGraph);
}

// The same points in the order of x, joined by a line without markers.
void fileLine()
{
    GraphContent g;
    g.series.push_back({kScatterPoints, 1, 0});
    for (int i = 0; i < kScatterPoints; ++i) {
        const double x = static_cast<double>(i) / kScatterPoints;
        g.x.push_back(x);
        // The height stays between 0.1 and 0.9, and the varying factor makes the line jagged, so
        // neighbouring points seldom fall together.
        g.y.push_back(0.5 + 0.4 * std::sin(40.0 * x) * std::fmod(i * 0.7548776662, 1.0));
        g.labels.push_back(i);
    }
    g.file(kLineGraph);
}

// Divides the unit square into 60 by 60 cells and files one facet for each; this graph has no
// points of its own.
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
            // The corners go round the edge of the cell; in another order the outline would cross
            // itself. Neighbouring cells compute a shared corner by the same expressions, so their
            // edges meet exactly.
            f.values = {x0, y0, height(x0, y0), x1, y0, height(x1, y0), x1, y1, height(x1, y1), x0, y1, height(x0, y1)};
            g.facets.push_back(f);
        }
    g.facetSeries.push_back({kSurfaceSide * kSurfaceSide, 4});
    g.file(kSurfaceGraph);
}

// A dendrogram as Cluster Analysis files it: a bracket of four points joining each pair of
// clusters (neighbours merged level by level), the items' numbers under their leaves where the
// x axis' tick labels would stand, turned upright by the frame, and a y axis with its labels.
void fileDendrogram()
{
    GraphContent g;
    g.header.axes[0] = {1, 0, 1, 0, 0};
    g.header.axes[1] = {2, 1, 5, 0, 0};
    g.frame = 2;
    // The slot of a cluster's leftmost leaf holds the cluster's present position and height. At
    // the start each leaf is its own cluster, at the centre of its share of the axis and at height
    // 0.
    std::vector<double> x(kLeaves), height(kLeaves, 0.0);
    for (int i = 0; i < kLeaves; ++i)
        x[static_cast<std::size_t>(i)] = (i + 0.5) / kLeaves;
    double top = 0.0;
    // The width doubles from 1 to 8192, which makes 14 levels and 8192 + 4096 + ... + 1 = 16383
    // brackets. Since the number of leaves is a power of two, each cluster finds a partner of its
    // own size.
    for (int width = 1; width < kLeaves; width *= 2)
        for (int l = 0; l + width < kLeaves; l += 2 * width) {
            const auto a = static_cast<std::size_t>(l);
            const auto b = static_cast<std::size_t>(l + width);
            // The bar lies at least 0.5 above the higher of the two clusters, so a bracket cannot
            // cut into those below it.
            const double joined = std::max(height[a], height[b]) + 0.5 + std::fmod(l * 0.6180339887, 1.0);
            g.series.push_back({4, 1, 0});
            // Up from the left cluster, across, and down to the right one. The heights must be
            // read here, before the left slot is overwritten below.
            for (const auto& [px, py] : {std::pair{x[a], height[a]}, std::pair{x[a], joined}, std::pair{x[b], joined},
                                        std::pair{x[b], height[b]}}) {
                g.x.push_back(px);
                g.y.push_back(py);
                g.labels.push_back(-1);
            }
            // The left slot now describes the merged cluster, and the next level looks for it
            // there. After leaves 0 and 1 are joined, slot 0 stands midway between them, and at
            // width 2 it is joined with slot 2.
            height[a] = joined;
            x[a] = (x[a] + x[b]) / 2;
            top = std::max(top, joined);
        }
    // The largest height is known only after the last merge. Dividing by it puts the highest bar
    // at exactly 1, the top of the plot.
    for (double& y : g.y)
        y /= top;
    std::vector<std::pair<PlotSpot, std::string>> names;
    // In the order of the items, each under its leaf: the clustering puts them in another.
    std::vector<int> leafOf(kLeaves);
    std::iota(leafOf.begin(), leafOf.end(), 0);
    // A shuffle with a fixed seed, so the names land in the same order on each run. The unsigned
    // arithmetic wraps by definition, and the shift drops the low bits, which vary least in a
    // generator of this kind.
    std::uint32_t state = 12345;
    for (int i = kLeaves - 1; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        std::swap(leafOf[static_cast<std::size_t>(i)], leafOf[(state >> 8) % static_cast<std::uint32_t>(i + 1)]);
    }
    for (int i = 0; i < kLeaves; ++i)
        names.push_back({{(leafOf[static_cast<std::size_t>(i)] + 0.5) / kLeaves, -0.07}, std::to_string(i + 1)});
    g.addTexts(6, names);
    std::vector<std::pair<PlotSpot, std::string>> heights;
    // Six labels at equal steps. The heights were divided by top, so the text multiplies by it
    // again: a top of 15 would give 0, 3, 6, 9, 12 and 15.
    for (int k = 0; k <= 5; ++k)
        heights.push_back({{-0.03, k / 5.0}, std::to_string(static_cast<int>(std::lround(top * k / 5.0)))});
    g.addTexts(7, heights);
    g.addTexts(1, {{{0.5, 1.1}, "Dendrogram"}});
    g.addTexts(4, {{{-0.15, 0.5}, "Distance"}});
    g.file(kDendrogramGraph);
}

// A new bitmap is made for each iteration, so its creation counts in the time and no drawing lands
// on the one before.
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
void Dendrogram16384Leaves(benchmark::State& state)
{
    drawGraph(state, kDendrogramGraph);
}

BENCHMARK(Surface3D3600Facets)->Unit(benchmark::kMillisecond);
BENCHMARK(Dendrogram16384Leaves)->Unit(benchmark::kMillisecond);

// The folder is made on the first call and kept for later ones. The process number in its name
// keeps two runs at the same time apart.
const std::filesystem::path& outputFolder()
{
    static const std::filesystem::path folder = [] {
        const auto made = std::filesystem::temp_directory_path() / ("orvan-graph-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return folder;
}

// The file must exist, so this comes after the timed loop, and the size has to be read before the
// file is removed.
void reportBytes(benchmark::State& state, const std::filesystem::path& file)
{
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}

// The time covers making the output, drawing and saving. Each iteration overwrites the same file,
// so the size reported is that of the last one.
void writeSvg(benchmark::State& state, int number)
{
    const auto file = outputFolder() / "graph.svg";
    for (auto _ : state) {
        platform::SvgOutput svg(kPicture);
        lumira::Redraw(number, nullptr, svg.canvas(), 1.0, 0, nullptr, 0);
        svg.save(file);
    }
    reportBytes(state, file);
}

// The SVG as the headless driver wrote it before: the toolkit's generator under the canvas that
// draws through a painter.
void writeSvgBefore(benchmark::State& state, int number)
{
    const auto file = outputFolder() / "graph-before.svg";
    for (auto _ : state) {
        QBuffer buffer;
        // The generator writes to this buffer, so it must be open before drawing starts.
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(QSize(kPicture.width, kPicture.height));
        generator.setViewBox(QRect(0, 0, kPicture.width, kPicture.height));
        generator.setResolution(96);
        {
            // The canvas lives in a block of its own because the generator completes its document
            // when painting ends; the buffer is read after that.
            platform::PainterCanvas canvas(generator, platform::DeviceCaps::forSize(kPicture.width, kPicture.height),
                                           false);
            lumira::Redraw(number, nullptr, canvas, 1.0, 0, nullptr, 0);
        }
        platform::writeDrawingFile(file, {reinterpret_cast<const std::uint8_t*>(buffer.data().constData()),
                                          static_cast<std::size_t>(buffer.data().size())});
    }
    reportBytes(state, file);
}

void writePng(benchmark::State& state, int number)
{
    const auto file = outputFolder() / "graph.png";
    for (auto _ : state) {
        platform::ImageOutput image(kPicture);
        lumira::Redraw(number, nullptr, image.canvas(), 1.0, 0, nullptr, 0);
        image.savePng(file);
    }
    reportBytes(state, file);
}

void writeWmf(benchmark::State& state, int number)
{
    const auto file = outputFolder() / "graph.wmf";
    for (auto _ : state) {
        platform::MetafileCanvas metafile(kPicture);
        // The metafile is drawn through a different entry of the engine than the other formats,
        // one that takes the size of the picture.
        lumira::MetaitToDC(number, metafile, kPicture.width, kPicture.height, 0, 0);
        // The frame is converted from 96 pixels to 1000 units per inch: 800 by 600 becomes 8333 by
        // 6250. Multiplying first matters in whole numbers, as 800 / 96 alone would already be cut
        // to 8.
        platform::writePlaceableMetafile(file, metafile,
                                         {0, 0, kPicture.width * 1000 / 96, kPicture.height * 1000 / 96}, 1000);
    }
    reportBytes(state, file);
}

struct GraphKind {
    const char* name;
    int number;
};
constexpr GraphKind kGraphKinds[] = {
    {"Scatterplot32767Points", kScatterGraph}, {"Line32767Points", kLineGraph}, {"Surface3D3600Facets", kSurfaceGraph}};

// Registers twelve benchmarks, four formats for each of three graphs, named like
// "Line32767Points/Svg".
void registerFileBenchmarks()
{
    for (const GraphKind& kind : kGraphKinds) {
        const std::string name = kind.name;
        // Captured by value below, because the functions run long after this loop has ended.
        const int number = kind.number;
        benchmark::RegisterBenchmark((name + "/SvgBefore").c_str(), [number](benchmark::State& s) {
            writeSvgBefore(s, number);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/Svg").c_str(), [number](benchmark::State& s) {
            writeSvg(s, number);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/Png").c_str(), [number](benchmark::State& s) {
            writePng(s, number);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/Wmf").c_str(), [number](benchmark::State& s) {
            writeWmf(s, number);
        })->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The last argument keeps a platform already chosen in the environment. This must come before
    // QApplication, which picks its platform when it is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    lumira::startGraphicsEngine();
    lumira::SetFirstDefaults(nullptr, 0);
    // The graphs have to be filed after the engine has started and before the benchmarks run,
    // which find them by number.
    fileScatter();
    fileSurface();
    fileLine();
    fileDendrogram();
    registerFileBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If no file benchmark was selected, this call makes the folder first and then removes it.
    std::filesystem::remove_all(outputFolder());
    return 0;
}
