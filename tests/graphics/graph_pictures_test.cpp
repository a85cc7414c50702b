#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>

#include "graphics/lumira.h"
#include "platform/canvas_outputs.h"
#include "tests/graphics/render_test_support.h"
#include "tests/support/picture_compare.h"

namespace orvan::test {
namespace {

// Every kind of graph drawn into a bitmap and an SVG picture. ORVAN_KEEP_PICTURES names a folder
// that keeps them for a look.
TEST_F(RenderTest, EveryKindOfGraphRendersToPngAndSvg)
{
    TempDir temporary;
    const char* keep = std::getenv("ORVAN_KEEP_PICTURES");
    const std::filesystem::path folder = keep ? std::filesystem::path(keep) : temporary.path();
    int number = 1;
    for (auto& sample : sampleGraphs()) {
        SCOPED_TRACE(sample.name);
        ASSERT_EQ(file(sample.input, number), 1);
        platform::ImageOutput image({kWindowWidth, kWindowHeight});
        lumira::Redraw(number, &window, image.canvas(), 1.0, 0, nullptr, 0);
        const QImage& bitmap = image.image();
        // More than the two background colours: the graph's own shapes are there.
        std::set<QRgb> colours;
        for (int y = 0; y < bitmap.height(); y += 3)
            for (int x = 0; x < bitmap.width(); x += 3)
                colours.insert(bitmap.pixel(x, y));
        EXPECT_GT(colours.size(), 2u);
        image.savePng(folder / (sample.name + ".png"));

        platform::SvgOutput svg({kWindowWidth, kWindowHeight});
        lumira::Redraw(number, &window, svg.canvas(), 1.0, 0, nullptr, 0);
        svg.save(folder / (sample.name + ".svg"));
        EXPECT_NE(readFile(folder / (sample.name + ".svg")).find("<svg"), std::string::npos);
        ++number;
    }
}

// The SVG picture, drawn by a standard converter, is the bitmap the program draws itself: both
// are drawn from the same graph, and only what two renderers may draw differently differs
// (smoothed edges, text set by another text engine). At most 3% of a picture's pixels may differ
// (a colour channel 64 or more apart).
TEST_F(RenderTest, SvgPicturesConvertToTheBitmapsPictures)
{
    if (!hasSvgConverter())
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    TempDir folder;
    int number = 1;
    for (auto& sample : sampleGraphs()) {
        SCOPED_TRACE(sample.name);
        ASSERT_EQ(file(sample.input, number), 1);
        platform::ImageOutput image({kWindowWidth, kWindowHeight});
        lumira::Redraw(number, &window, image.canvas(), 1.0, 0, nullptr, 0);
        platform::SvgOutput svg({kWindowWidth, kWindowHeight});
        lumira::Redraw(number, &window, svg.canvas(), 1.0, 0, nullptr, 0);
        svg.save(folder.path() / (sample.name + ".svg"));
        const auto difference = svgDifference(folder.path() / (sample.name + ".svg"), image.image());
        ASSERT_TRUE(difference.has_value());
        EXPECT_LE(*difference, 0.03);
        ++number;
    }
}

}  // namespace
}  // namespace orvan::test
