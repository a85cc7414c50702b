#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "graphics/lumira.h"
#include "platform/canvas_outputs.h"
#include "tests/graphics/render_test_support.h"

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
// (smoothed edges, text set by another text engine). A pixel differs when one of its colour
// channels is 64 or more apart; at most 3% of a picture's pixels may differ.
TEST_F(RenderTest, SvgPicturesConvertToTheBitmapsPictures)
{
    if (std::system("command -v rsvg-convert > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    TempDir folder;
    int number = 1;
    for (auto& sample : sampleGraphs()) {
        SCOPED_TRACE(sample.name);
        ASSERT_EQ(file(sample.input, number), 1);
        platform::ImageOutput image({kWindowWidth, kWindowHeight});
        lumira::Redraw(number, &window, image.canvas(), 1.0, 0, nullptr, 0);
        const QImage bitmap = image.image().convertToFormat(QImage::Format_RGB32);

        platform::SvgOutput svg({kWindowWidth, kWindowHeight});
        lumira::Redraw(number, &window, svg.canvas(), 1.0, 0, nullptr, 0);
        const auto svgFile = folder.path() / (sample.name + ".svg");
        const auto converted = folder.path() / (sample.name + ".png");
        svg.save(svgFile);
        const std::string command =
            "rsvg-convert --background-color=white -o '" + converted.string() + "' '" + svgFile.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        QImage picture;
        ASSERT_TRUE(picture.load(QString::fromStdString(converted.string())));
        picture = picture.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(picture.size(), bitmap.size());

        int differing = 0;
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x) {
                const QRgb a = bitmap.pixel(x, y);
                const QRgb b = picture.pixel(x, y);
                const int apart = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                            std::abs(qBlue(a) - qBlue(b))});
                differing += apart >= 64;
            }
        const double share = static_cast<double>(differing) / (bitmap.width() * bitmap.height());
        EXPECT_LE(share, 0.03) << differing << " pixels differ";
        ++number;
    }
}

}  // namespace
}  // namespace orvan::test
