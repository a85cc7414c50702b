#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "graphics/lumira.h"
#include "platform/canvas_outputs.h"
#include "platform/exceptions.h"
#include "platform/message_box.h"
#include "platform/metafile_writer.h"
#include "platform/picture_clipboard.h"
#include "tests/graphics/render_test_support.h"

namespace orvan::test {
namespace {

using platform::PrimitiveKind;
using platform::rgb;

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file)
{
    const std::string text = readFile(file);
    return {text.begin(), text.end()};
}

std::uint16_t wordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// The placeable header: key, units per inch, and a checksum that makes the exclusive or of
// its eleven words 0.
void expectPlaceableHeader(const std::vector<std::uint8_t>& bytes)
{
    ASSERT_GT(bytes.size(), 22u + 18u);
    EXPECT_EQ(bytes[0], 0xD7);
    EXPECT_EQ(bytes[1], 0xCD);
    EXPECT_EQ(bytes[2], 0xC6);
    EXPECT_EQ(bytes[3], 0x9A);
    EXPECT_EQ(wordAt(bytes, 14), 1000);
    std::uint16_t sum = 0;
    for (std::size_t offset = 0; offset < 22; offset += 2)
        sum ^= wordAt(bytes, offset);
    EXPECT_EQ(sum, 0);
}

int convertWithWmf2svg(const std::filesystem::path& wmf, const std::filesystem::path& svg)
{
    const std::string command = "wmf2svg -o '" + svg.string() + "' '" + wmf.string() + "' 2>/dev/null";
    return std::system(command.c_str());
}

class GraphOutputTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        ASSERT_EQ(file(scatterGraph(), 1), 1);
        draw(1);
    }
    TempDir dir;
};

TEST_F(GraphOutputTest, MetaitWritesAPlaceableMetafileThatAnotherProgramReads)
{
    platform::MessageBoxRecorder boxes;
    const auto path = dir.path() / "graph.wmf";
    lumira::Metait(1, &window, path.string(), 0, 0);
    const auto bytes = bytesOf(path);
    expectPlaceableHeader(bytes);
    // The window of the last drawing, 106 by 79 millimetres, in thousandths of an inch.
    EXPECT_EQ(wordAt(bytes, 10), 4173);
    EXPECT_EQ(wordAt(bytes, 12), 3110);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "The graph has been saved to the file " + path.string() + ".");
    EXPECT_EQ(boxes.shown()[0].style & platform::kMbIconMask, platform::kMbIconInformation);

    const auto svg = dir.path() / "graph.svg";
    ASSERT_EQ(convertWithWmf2svg(path, svg), 0);
    EXPECT_NE(readFile(svg).find("<svg"), std::string::npos);
}

TEST_F(GraphOutputTest, MetaitOfAnUnknownGraphWritesAndSaysNothingAndAFailedWriteSaysNoSuccess)
{
    platform::MessageBoxRecorder boxes;
    lumira::Metait(77, &window, (dir.path() / "none.wmf").string(), 0, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "none.wmf"));
    EXPECT_THROW(lumira::Metait(1, &window, (dir.path() / "no folder" / "g.wmf").string(), 0, 0), platform::FileError);
    EXPECT_TRUE(boxes.shown().empty());
    // Metafile mode ended with the failure: the window draws with measured text again.
    EXPECT_FALSE(draw(1).empty());
}

TEST_F(GraphOutputTest, ClipitCopiesTheWindowsPictureAndSaysSo)
{
    platform::MessageBoxRecorder boxes;
    lumira::Clipit(1, &window);
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.width(), kWindowWidth - 10);
    EXPECT_EQ(copied.height(), kWindowHeight);
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1107});

    boxes.clear();
    lumira::Clipit(77, &window);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(GraphOutputTest, AMetafilePlayedIntoACanvasGoesOnTheClipboard)
{
    platform::MetafileCanvas metafile({kWindowWidth, kWindowHeight});
    EXPECT_EQ(lumira::MetaitToDC(1, metafile, kWindowWidth, kWindowHeight, 0, 0), 1);
    EXPECT_EQ(lumira::MetaitToDC(77, metafile, kWindowWidth, kWindowHeight, 0, 0), 0);
    const auto header = platform::placeableHeader({0, 0, 4166, 3124}, 1000);
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    const auto body = metafile.bytes();
    bytes.insert(bytes.end(), body.begin(), body.end());
    platform::putMetafileOnClipboard(bytes);

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QByteArray held = data->data(platform::kMetafileMimeType);
    expectPlaceableHeader(std::vector<std::uint8_t>(held.begin(), held.end()));
}

TEST_F(GraphOutputTest, GetBitmapDataDrawsANewBitmapAndKeepsTheCurrentGraph)
{
    GraphInput other;
    ASSERT_EQ(file(other, 2), 1);
    ASSERT_NE(lumira::GetGraphPointer(2), nullptr);  // graph 2 current
    std::unique_ptr<platform::ImageOutput> bitmap;
    EXPECT_EQ(lumira::GetBitmapData(1, nullptr, bitmap, 0, 0), 0);
    EXPECT_EQ(bitmap, nullptr);
    ASSERT_EQ(lumira::GetBitmapData(1, &window, bitmap, 0, 0), 1);
    ASSERT_NE(bitmap, nullptr);
    const QImage& image = bitmap->image();
    EXPECT_EQ(image.width(), kWindowWidth);
    EXPECT_EQ(image.height(), kWindowHeight);
    // The background is the graph's (black), the plot area its second colour (blue).
    EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 0));
    const auto middle = plotPoint(0.45, 0.55);
    EXPECT_EQ(image.pixel(middle.x, middle.y), qRgb(0, 0, 255));
    EXPECT_EQ(lumira::UnlockGraph(0), 1);
    EXPECT_EQ(lumira::GetGraphPointer(0), nullptr);
    // The current graph is still graph 2: LockGraph works on it.
    EXPECT_EQ(lumira::LockGraph(0), 1);
}

// A page of 8.5 by 11 inches at 300 dots to the inch.
platform::DeviceCaps pageCaps(bool monochrome = false)
{
    return platform::DeviceCaps::forSize(2550, 3300, 300, 300, monochrome);
}

TEST_F(GraphOutputTest, PrintingWithoutTheBackgroundGivesWhitePaperAndBlackForColoursThatWouldVanish)
{
    auto& s = graph(1).settings;
    s.lineColors[0] = static_cast<records::ColorRef>(platform::kWhite);
    s.textColors[0] = static_cast<records::ColorRef>(platform::kWhite);
    const auto pointColour = s.pointColors[0];
    platform::RecordingCanvas page(pageCaps());
    ASSERT_NE(lumira::PrintGraph(page, nullptr, 0, 0, 1, 10, 10, 90, 50, 100, 100, 0, 1, 0), 0);
    const auto& drawn = page.primitives();
    ASSERT_FALSE(drawn.empty());
    // The graph's rectangle of the page.
    EXPECT_EQ(drawn[0].bounds, (platform::Rect{255, 330, 2295, 1650}));
    EXPECT_EQ(drawn[0].brush.colour, platform::kWhite);
    EXPECT_EQ(findText(drawn, "Scatterplot")->textColour, platform::kBlack);
    // A colour that shows on white stays.
    EXPECT_FALSE(withPen(drawn, static_cast<platform::Colour>(pointColour)).empty());
    // The graph's own colours are back for the screen.
    EXPECT_EQ(s.backColor, 0);
    EXPECT_EQ(s.lineColors[0], static_cast<records::ColorRef>(platform::kWhite));
    EXPECT_EQ(lumira::PrintGraph(page, nullptr, 0, 0, 77, 10, 10, 90, 50, 100, 100, 0, 1, 0), 0);
}

TEST_F(GraphOutputTest, PrintingInBlackAndWhiteMakesEveryLineMarkerTextAndFillBlack)
{
    platform::RecordingCanvas page(pageCaps());
    lumira::SetGraphicsGlobals({1, 0, 1, 0, 0, 0, 0});  // wide lines, print background
    ASSERT_NE(lumira::PrintGraph(page, nullptr, 0, 0, 1, 0, 0, 100, 100, 100, 100, 0, 2, 1), 0);
    const auto& drawn = page.primitives();
    const auto background = static_cast<platform::Colour>(graph(1).settings.backColor2);
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        const auto& p = drawn[i];
        if (p.kind == PrimitiveKind::Text) {
            EXPECT_EQ(p.textColour, platform::kBlack) << p.text;
            continue;
        }
        // The plot area keeps its second background colour, which is printed.
        if (p.brush.style == platform::BrushStyle::Solid && p.brush.colour == background)
            continue;
        if (p.pen.style != platform::PenStyle::Null) {
            EXPECT_EQ(p.pen.colour, platform::kBlack) << i;
        }
        if (p.brush.style != platform::BrushStyle::Hollow && p.kind != PrimitiveKind::Polyline) {
            EXPECT_EQ(p.brush.colour, platform::kBlack) << i;
        }
    }
    // Solid pens are twice as wide on paper with the wide-lines switch.
    const auto axes = withPen(drawn, platform::kBlack);
    EXPECT_TRUE(std::any_of(axes.begin(), axes.end(), [](const auto& p) { return p.pen.width == 2; }));
}

// A pie on paper is round whatever the shape of its part of the page: a wide strip, a tall one,
// a Pinboard cell drawn onto the page and one copied as a metafile. On the stored port its wedges
// followed the rectangle, 908 by 586 dots in the wide strip.
TEST_F(GraphOutputTest, APiePrintedIsRoundInAPartOfThePageOfAnyShape)
{
    const auto samples = sampleGraphs();
    const auto pie = std::find_if(samples.begin(), samples.end(), [](const SampleGraph& g) { return g.name == "pie"; });
    ASSERT_NE(pie, samples.end());
    ASSERT_EQ(file(pie->input, 2), 1);
    draw(2);
    struct Case {
        const char* what;
        platform::DeviceCaps caps;
        std::function<int(platform::Canvas&)> print;
    };
    const std::vector<Case> cases = {
        {"a wide strip", pageCaps(),
         [](platform::Canvas& page) {
             return lumira::PrintGraph(page, nullptr, 0, 0, 2, 10, 10, 90, 50, 100, 100, 0, 1, 0);
         }},
        {"a tall strip", pageCaps(),
         [](platform::Canvas& page) {
             return lumira::PrintGraph(page, nullptr, 0, 0, 2, 40, 10, 60, 90, 100, 100, 0, 1, 0);
         }},
        {"a Pinboard cell", pageCaps(),
         [&](platform::Canvas& page) {
             return lumira::PrintGallery(page, &window, 2, 10, 55, 10, 5, 40, 0, 1, 0, 8, 1, 80, 0, 0, 0, 0, 0, 0,
                                         &page);
         }},
        // The metafile copy of a Pinboard page: no measuring canvas, the window's size.
        {"a Pinboard page's metafile copy", platform::DeviceCaps::forSize(kWindowWidth, kWindowHeight / 2),
         [&](platform::Canvas& copy) {
             return lumira::PrintGallery(copy, &window, 2, 0, 0, 0, 0, 100, 0, 1, 0, 8, 1, 100, 0, 0, 0, 0, 0, 0,
                                         nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::RecordingCanvas page(c.caps);
        ASSERT_NE(c.print(page), 0);
        const auto wedges = ofKind(page.primitives(), PrimitiveKind::Pie);
        ASSERT_FALSE(wedges.empty());
        for (const auto& wedge : wedges) {
            EXPECT_NEAR(wedge.bounds.width(), wedge.bounds.height(), 2)
                << "wedge at " << wedge.bounds.left << "," << wedge.bounds.top;
        }
    }
    // The screen keeps its own round pie after the print.
    EXPECT_FALSE(draw(2).empty());
}

TEST_F(GraphOutputTest, PrintGraphAndPrintGalleryDrawOnAPdfPage)
{
    const auto pdf = dir.path() / "graph.pdf";
    platform::PdfOutput output({2550, 3300}, 300);
    ASSERT_NE(lumira::PrintGraph(output.canvas(), nullptr, 0, 0, 1, 10, 10, 90, 50, 100, 100, 0, 1, 0), 0);
    // A Pinboard cell: the second graph over the first, in its scales.
    ASSERT_NE(lumira::PrintGallery(output.canvas(), &window, 1, 10, 55, 10, 5, 40, 0, 1, 0, 8, 1, 80, 0, 0, 0, 0, 0, 0,
                                   &output.canvas()),
              0);
    ASSERT_NE(lumira::PrintGallery(output.canvas(), &window, 1, 10, 55, 10, 5, 40, 0, 1, 1, 8, 0, 80, 0, 0, 0, 0, 0, 0,
                                   &output.canvas()),
              0);
    output.save(pdf);
    EXPECT_EQ(readFile(pdf).rfind("%PDF", 0), 0u);

    // The metafile copy of a Pinboard page: no measuring canvas, the window's size.
    platform::MetafileCanvas copy({kWindowWidth, kWindowHeight});
    ASSERT_NE(lumira::PrintGallery(copy, &window, 1, 0, 0, 0, 0, 100, 0, 1, 0, 8, 1, 100, 0, 0, 0, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(graph(1).settings.windowWidth, kWindowWidth);
    EXPECT_GT(copy.bytes().size(), 1000u);
    // The screen draws again after the print.
    EXPECT_FALSE(draw(1).empty());
}

}  // namespace
}  // namespace orvan::test
