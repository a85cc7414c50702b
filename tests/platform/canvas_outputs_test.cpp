#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QPrinter>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/canvas_outputs.h"
#include "platform/canvas_widget.h"
#include "platform/exceptions.h"
#include "platform/print_job.h"
#include "tests/platform/canvas_sample.h"
#include "tests/support/picture_compare.h"
#include "tests/support/test_support.h"

namespace {

using namespace platform;

constexpr Size kDevice{800, 600};

// Pixels of the title's colour in the title's box: the sample's text was really drawn.
int titlePixels(const QImage& image)
{
    int count = 0;
    for (int y = 520; y < 570; ++y)
        for (int x = 40; x < 420; ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.blue() > 100 && c.red() < 90 && c.green() < 90;
        }
    return count;
}

int count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The families the canvas resolved for the sample's texts, as its SVG picture names them
// (each attribute names the family first, then the kind of face).
std::set<std::string> svgFamilies(const std::string& svg)
{
    std::set<std::string> families;
    const std::string key = "font-family=\"";
    for (std::size_t at = svg.find(key); at != std::string::npos; at = svg.find(key, at + 1)) {
        const std::size_t from = at + key.size();
        families.insert(svg.substr(from, svg.find_first_of(",\"", from) - from));
    }
    return families;
}

// A PDF that carries text has embedded the fonts the canvas resolved, whatever this machine
// maps the sample's faces to.
void expectPdfWithText(const std::string& pdf, int pages, const std::set<std::string>& families)
{
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_GE(count(pdf, "/FontFile2"), 2);
    ASSERT_FALSE(families.empty());
    for (std::string family : families) {
        std::erase(family, ' ');
        EXPECT_NE(pdf.find("/BaseFont /" + family), std::string::npos) << family;
    }
    EXPECT_EQ(count(pdf, "/Type /Page\n") + count(pdf, "/Type /Page ") + count(pdf, "/Type /Page/"), pages);
}

// The sample holds every kind of shape, hatches on an opaque background, dashes and turned
// text: its SVG picture, drawn by a standard converter, shows what the bitmap shows, but for
// smoothed edges and text set by another text engine.
TEST(CanvasOutputs, TheSamplesSvgConvertsToTheBitmapsPicture)
{
    if (!orvan::test::hasSvgConverter())
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    orvan::test::TempDir dir;
    ImageOutput image(kDevice);
    orvan::test::drawSample(image.canvas(), kDevice);
    SvgOutput svg(kDevice);
    orvan::test::drawSample(svg.canvas(), kDevice);
    svg.save(dir.path() / "sample.svg");
    const auto difference = orvan::test::svgDifference(dir.path() / "sample.svg", image.image());
    ASSERT_TRUE(difference.has_value());
    EXPECT_LE(*difference, 0.03);
}

class SampleWindow : public CanvasWidget {
public:
    int paints = 0;

protected:
    void paintCanvas(Canvas& canvas) override
    {
        ++paints;
        orvan::test::drawSample(canvas, {width(), height()});
    }
};

TEST(CanvasOutputs, TheSampleReachesEveryOutput)
{
    orvan::test::TempDir dir;

    ImageOutput image(kDevice);
    orvan::test::drawSample(image.canvas(), kDevice);
    image.savePng(dir.path() / "sample.png");
    QImage png;
    ASSERT_TRUE(png.load(QString::fromStdString((dir.path() / "sample.png").string())));
    EXPECT_EQ(png.size(), QSize(800, 600));
    EXPECT_GT(titlePixels(png), 500) << "the title was drawn";
    // Inside the hatched rectangle, opaque mode puts the background colour (white) between
    // the red hatch lines, not the blue-grey beneath.
    int red = 0;
    int white = 0;
    for (int y = 60; y < 140; ++y)
        for (int x = 60; x < 220; ++x) {
            const QRgb p = png.pixel(x, y);
            red += p == qRgb(255, 0, 0);
            white += p == qRgb(255, 255, 255);
        }
    EXPECT_GT(red, 1000);
    EXPECT_GT(white, 4000);
    EXPECT_EQ(red + white, 80 * 160);

    SvgOutput svg(kDevice);
    orvan::test::drawSample(svg.canvas(), kDevice);
    svg.save(dir.path() / "sample.svg");
    const std::string picture = orvan::test::readFile(dir.path() / "sample.svg");
    for (const char* text : {">Orvan graph \xC2\xB1 1.5<", ">Axis<", ">Centre<"})
        EXPECT_NE(picture.find(text), std::string::npos) << text;
    EXPECT_NE(picture.find("transform=\"matrix(0,-1,1,0,740,500)\""), std::string::npos)
        << "the axis title stands upright on its reference point";

    PdfOutput pdf(kDevice, 150);
    orvan::test::drawSample(pdf.canvas(), kDevice);
    pdf.newPage();
    orvan::test::drawSample(pdf.canvas(), kDevice);
    pdf.save(dir.path() / "sample.pdf");
    const std::set<std::string> families = svgFamilies(picture);
    expectPdfWithText(orvan::test::readFile(dir.path() / "sample.pdf"), 2, families);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((dir.path() / "printed.pdf").string()));
    PrinterOutput print(printer);
    ASSERT_TRUE(print.isActive());
    const DeviceCaps caps = print.canvas().deviceCaps();
    EXPECT_EQ(caps.dpiY, printer.resolution());
    EXPECT_GT(caps.width, 8 * caps.dpiX / 2) << "an A4 or letter page is wider than four inches";
    orvan::test::drawSample(print.canvas(), {caps.width, caps.height});
    print.finish();
    expectPdfWithText(orvan::test::readFile(dir.path() / "printed.pdf"), 1, families);

    // The window draws through the same painter as the image: the same pixels.
    SampleWindow window;
    window.resize(800, 600);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.paints, 1);
    EXPECT_EQ(window.picture(), image.image());
}

TEST(CanvasOutputs, OutlinesDrawnTwiceByExclusiveOrLeaveTheWindowAsItWas)
{
    SampleWindow window;
    window.resize(400, 300);
    window.show();
    QApplication::processEvents();
    const QImage before = window.picture();
    for (int pass = 0; pass < 2; ++pass) {
        auto canvas = window.drawingContext();
        canvas->setRasterOp(RasterOp::Xor);
        canvas->selectPen({PenStyle::Dot, 1, rgb(0, 0, 255)});
        canvas->selectBrush(Brush::hollow());
        canvas->rectangle({50, 50, 300, 200});
        if (pass == 0) {
            EXPECT_NE(window.picture(), before);
        }
    }
    EXPECT_EQ(window.picture(), before);
    QApplication::processEvents();
    EXPECT_EQ(window.paints, 1) << "showing what a drawing context drew does not draw the window again";
    window.invalidate();
    QApplication::processEvents();
    EXPECT_EQ(window.paints, 2);
}

TEST(CanvasOutputs, TextIsMeasuredWithTheRealFont)
{
    ImageOutput image({100, 100});
    Canvas& canvas = image.canvas();

    canvas.selectFont({.face = "Arial", .height = 20});
    const TextMetrics cell = canvas.textMetrics();
    EXPECT_NEAR(cell.height, 20, 1) << "a positive height is the character cell";
    EXPECT_EQ(cell.height, cell.ascent + cell.descent);
    EXPECT_NE(canvas.textExtent("iiii").width, canvas.textExtent("WWWW").width);

    canvas.selectFont({.face = "Arial", .height = -20});
    const TextMetrics em = canvas.textMetrics();
    EXPECT_GT(em.height, 20) << "a negative height is the em, without the internal leading";
    EXPECT_EQ(em.internalLeading, em.height - 20);

    // A fixed-pitch request gets a fixed-pitch face, whatever the face is called here.
    canvas.selectFont({.face = "Courier New", .height = 16, .pitchAndFamily = kFixedPitch | kFamilyModern});
    EXPECT_EQ(canvas.textExtent("iiii").width, canvas.textExtent("WWWW").width);
    EXPECT_EQ(canvas.textExtent("iiii").width, 4 * canvas.textMetrics().averageCharWidth);
}

// A graph measures thousands of texts in a few fonts by turns, more fonts than a canvas keeps at
// hand in all: a font used again measures as it does on a canvas of its own.
TEST(CanvasOutputs, FontsUsedByTurnsMeasureAsEachAlone)
{
    std::vector<Font> fonts;
    // Twenty fonts, four of each size: they differ in face and weight.
    for (int k = 0; k < 20; ++k)
        fonts.push_back({.face = k / 5 % 2 ? "Times New Roman" : "Arial",
                         .height = 10 + 3 * (k % 5),
                         .escapement = k % 3 ? 0 : 900,
                         .weight = k / 10 ? kWeightBold : kWeightNormal});
    // Windows-1252: 0xE9 is the same letter in Latin-1, 0x80 (the euro) is not.
    const std::vector<std::string> texts = {"16384", "Ward", "r\xE9sum\xE9", "\x80 12", "W"};
    const auto measured = [&](Canvas& canvas) {
        std::vector<int> figures;
        for (const std::string& text : texts)
            figures.push_back(canvas.textExtent(text).width);
        const TextMetrics m = canvas.textMetrics();
        figures.insert(figures.end(), {m.height, m.ascent, m.internalLeading, m.averageCharWidth, m.maxCharWidth});
        return figures;
    };
    std::vector<std::vector<int>> alone;
    for (const Font& font : fonts) {
        ImageOutput image({100, 100});
        image.canvas().selectFont(font);
        alone.push_back(measured(image.canvas()));
    }
    ImageOutput image({100, 100});
    // The fonts of a size one after another, then all of them in another order.
    for (int turn = 0; turn < 40; ++turn) {
        const auto k = static_cast<std::size_t>(turn < 20 ? turn % 4 * 5 + turn / 4 : turn * 7 % 20);
        image.canvas().selectFont(fonts[k]);
        EXPECT_EQ(measured(image.canvas()), alone[k]) << "font " << k << " on turn " << turn;
    }

    // Each byte is one character, in whichever way it reaches the toolkit.
    Canvas& canvas = image.canvas();
    canvas.selectFont({.face = "Courier New", .height = 16, .pitchAndFamily = kFixedPitch | kFamilyModern});
    EXPECT_EQ(canvas.textExtent("\x80\xE9" "ab").width, 4 * canvas.textMetrics().averageCharWidth);
    EXPECT_EQ(canvas.textExtent("\xE9" "abc").width, 4 * canvas.textMetrics().averageCharWidth);
}

// Style codes come from settings files; one this system does not know draws solid.
TEST(CanvasOutputs, UnknownStylesDrawSolid)
{
    ImageOutput image({20, 20});
    Canvas& canvas = image.canvas();
    canvas.selectPen({static_cast<PenStyle>(17), 0, kBlack});
    canvas.selectBrush(Brush::hatched(static_cast<Hatch>(9), rgb(255, 0, 0)));
    canvas.rectangle({0, 0, 20, 20});
    EXPECT_EQ(image.image().pixel(10, 10), qRgb(255, 0, 0));
    for (int y = 0; y < 19; ++y)
        EXPECT_EQ(image.image().pixel(0, y), qRgb(0, 0, 0)) << y;
}

}  // namespace

// Parts narrower than a pixel (the boxes of thousands of rows) stand in one column or one row of
// the device, where the canvas may fill their pixels itself. What it draws must be what the
// toolkit draws for the same outline and fill, pixel for pixel: every line and outline of up to
// five points up and down a short column and along a row (points repeated, ends anywhere), then
// longer ones (as long as a box's outline) with the device's edges, a clip, every kind of brush,
// and shapes that only nearly stand in a line or reach off the device.
struct ThinPart {
    std::vector<Point> points;
    bool closed = false;
    Brush brush = Brush::solid(rgb(0, 200, 0));
    bool clipped = false;
    int mapping = 0; // 1: the origins moved; 2: two logical units to a pixel
};

// The mappings the drawing tests ask for: 1 moves the origins, 2 takes two logical units to a
// pixel; 0 leaves the canvas as it is.
void MapAsAsked(Canvas& canvas, int mapping)
{
    if (mapping == 1) {
        canvas.setWindowOrg({2, -3});
        canvas.setViewportOrg({-1, 1});
    } else if (mapping == 2) {
        canvas.setMapMode(MapMode::Anisotropic);
        canvas.setWindowExt({2, 2});
        canvas.setViewportExt({1, 1});
    }
}

// The toolkit's painter drawing what the canvas was asked to: its pen, its brush and its clip
// (in the canvas's logical units).
void SetUpToolkitPainter(QPainter& painter, const Canvas& canvas, Colour colour, int penWidth, const Brush& b,
                         const std::optional<Rect>& clip)
{
    QPen pen(QColor(redOf(colour), greenOf(colour), blueOf(colour)));
    pen.setWidth(penWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    const QColor fill(redOf(b.colour), greenOf(b.colour), blueOf(b.colour));
    if (b.style == BrushStyle::Hollow)
        painter.setBrush(Qt::NoBrush);
    else
        painter.setBrush(b.style == BrushStyle::Hatched ? QBrush(fill, Qt::DiagCrossPattern) : QBrush(fill));
    if (clip) {
        const Rect d = canvas.toDevice(*clip);
        painter.setClipRect(QRect(d.left, d.top, d.width(), d.height()));
    }
}

std::string DrawnDifferently(const ThinPart& part, Size size)
{
    const Colour colour = rgb(200, 0, 100);
    ImageOutput image(size);
    Canvas& canvas = image.canvas();
    canvas.selectPen({PenStyle::Solid, 1, colour});
    canvas.selectBrush(part.brush);
    MapAsAsked(canvas, part.mapping);
    if (part.clipped)
        canvas.intersectClipRect({3, 4, 15, 12});
    if (part.closed)
        canvas.polygon(part.points);
    else
        canvas.polyline(part.points);

    QImage toolkit(size.width, size.height, QImage::Format_RGB32);
    toolkit.fill(Qt::white);
    {
        QPainter painter(&toolkit);
        SetUpToolkitPainter(painter, canvas, colour, 1, part.closed ? part.brush : Brush::hollow(),
                            part.clipped ? std::optional(Rect{3, 4, 15, 12}) : std::nullopt);
        QPolygon polygon;
        for (const Point& p : part.points) {
            const Point d = canvas.toDevice(p);
            polygon << QPoint(d.x, d.y);
        }
        if (part.closed)
            painter.drawPolygon(polygon, Qt::OddEvenFill);
        else
            painter.drawPolyline(polygon);
    }
    if (image.image() == toolkit)
        return {};
    std::string what = part.closed ? "polygon" : "polyline";
    for (const Point& p : part.points)
        what += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return what;
}

TEST(CanvasOutputs, PartsInOneColumnOrRowDrawAsTheToolkitDrawsThem)
{
    // Every sequence of two to five places out of five, in a column and in a row.
    int differing = 0;
    std::string first;
    for (int n = 2; n <= 5; ++n) {
        std::vector<int> at(static_cast<std::size_t>(n), 0);
        for (bool more = true; more;) {
            for (const bool column : {true, false})
                for (const bool closed : {false, true}) {
                    ThinPart part{.points = {}, .closed = closed};
                    for (int a : at)
                        part.points.push_back(column ? Point{3, a + 1} : Point{a + 1, 3});
                    if (const std::string d = DrawnDifferently(part, {8, 8}); !d.empty()) {
                        ++differing;
                        first = first.empty() ? d : first;
                    }
                }
            std::size_t k = 0;
            while (k < at.size() && ++at[k] == 5)
                at[k++] = 0;
            more = k < at.size();
        }
    }
    EXPECT_EQ(differing, 0) << "first: " << first;

    constexpr int kWidth = 23, kHeight = 17;
    std::uint32_t seed = 12345;
    const auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
    };
    const Brush brushes[] = {Brush::solid(rgb(0, 200, 0)), Brush::hollow(),
                             Brush::hatched(Hatch::DiagonalCross, rgb(0, 0, 255))};
    for (int trial = 0; trial < 1200; ++trial) {
        const bool column = trial % 2 == 0;
        const int kind = trial / 6 % 5; // 0-2: in a line; 3: one point off it; 4: reaching off the device
        const int across = kind == 4 ? (trial % 4 == 0 ? -1 : column ? kWidth : kHeight) : next(column ? kWidth : kHeight);
        const int length = column ? kHeight : kWidth;
        ThinPart part{.points = {},
                      .closed = trial % 3 != 0,
                      .brush = brushes[trial % 3],
                      .clipped = trial % 7 == 0,
                      .mapping = trial % 11 == 0 ? 1 : trial % 11 == 1 ? 2 : 0};
        part.points.resize(static_cast<std::size_t>(2 + next(trial % 5 == 0 ? 24 : 7)));
        for (Point& p : part.points) {
            // Both ends of the device often, the same place repeated often.
            const int r = next(10);
            const int along = r == 0 ? 0 : r == 1 ? length - 1 : r < 4 ? 5 : next(length);
            p = column ? Point{across, along} : Point{along, across};
        }
        if (kind == 3)
            (column ? part.points[1].x : part.points[1].y) += 1;
        EXPECT_EQ(DrawnDifferently(part, {kWidth, kHeight}), "") << "trial " << trial;
    }
}

// The small rectangles of a graph's markers, written straight into an image: every pixel must be
// what the toolkit draws for the same rectangle, pen and brush.
struct SmallRectangle {
    Rect bounds;
    Brush brush;
    int penWidth = 1;
    bool clipped = false;
    int mapping = 0; // as for ThinPart
};

std::string RectangleDrawnDifferently(const SmallRectangle& r)
{
    constexpr Size kSize{12, 10};
    const Colour colour = rgb(200, 0, 100);
    ImageOutput image(kSize);
    Canvas& canvas = image.canvas();
    canvas.selectPen({PenStyle::Solid, r.penWidth, colour});
    canvas.selectBrush(r.brush);
    MapAsAsked(canvas, r.mapping);
    if (r.clipped)
        canvas.intersectClipRect({1, 1, 9, 8});
    canvas.rectangle(r.bounds);

    QImage toolkit(kSize.width, kSize.height, QImage::Format_RGB32);
    toolkit.fill(Qt::white);
    {
        QPainter painter(&toolkit);
        SetUpToolkitPainter(painter, canvas, colour, canvas.devicePenWidth(), r.brush,
                            r.clipped ? std::optional(Rect{1, 1, 9, 8}) : std::nullopt);
        // The outline on the inner edge of right and bottom.
        const Rect d = canvas.toDevice(r.bounds);
        painter.drawRect(QRect(d.left, d.top, std::max(0, d.width() - 1), std::max(0, d.height() - 1)));
    }
    if (image.image() == toolkit)
        return {};
    return "rect " + std::to_string(r.bounds.left) + "," + std::to_string(r.bounds.top) + " to " +
           std::to_string(r.bounds.right) + "," + std::to_string(r.bounds.bottom) + " brush " +
           std::to_string(static_cast<int>(r.brush.style)) + " pen " + std::to_string(r.penWidth) + " clip " +
           std::to_string(r.clipped) + " mapping " + std::to_string(r.mapping);
}

TEST(CanvasOutputs, SmallRectanglesDrawAsTheToolkitDrawsThem)
{
    // From rectangles of no width or height to a few pixels, across the device's edges and a
    // clip's, with every kind of brush; mapped, or with a pen too wide to write, a third of them.
    const Brush brushes[] = {Brush::solid(rgb(0, 200, 0)), Brush::hollow(),
                             Brush::hatched(Hatch::DiagonalCross, rgb(0, 0, 255))};
    int drawn = 0;
    for (int variant = 0; variant < 4; ++variant)
        for (const bool clipped : {false, true})
            for (const Brush& brush : brushes)
                for (const int left : {-2, -1, 0, 3, 9, 10, 11})
                    for (const int top : {-1, 0, 2, 8, 9})
                        for (const int width : {-1, 0, 1, 2, 3, 5})
                            for (const int height : {0, 1, 2, 4}) {
                                if (variant != 0 && (left + top + width + height) % 3 != 0)
                                    continue;
                                const SmallRectangle r{.bounds = {left, top, left + width, top + height},
                                                       .brush = brush,
                                                       .penWidth = variant == 3 ? 2 : 1,
                                                       .clipped = clipped,
                                                       .mapping = variant == 1 || variant == 2 ? variant : 0};
                                EXPECT_EQ(RectangleDrawnDifferently(r), "");
                                ++drawn;
                            }
    EXPECT_GT(drawn, 2000);
}

// A part reaching to the ends of the int range (a graph's point far off its axes), however
// mapped: its rectangle covers the device, as it would if it ended just past the device's edges.
TEST(CanvasOutputs, RectanglesToTheEndsOfTheIntRangeCoverTheDevice)
{
    const Rect far[] = {{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                        {INT_MIN + 3, INT_MIN + 3, INT_MAX - 3, INT_MAX - 3},
                        {INT_MAX, INT_MAX, INT_MIN, INT_MIN},
                        {-5, -5, INT_MAX, INT_MAX},
                        {INT_MIN, INT_MIN, 30, 30}};
    const Colour fill = rgb(0, 200, 0);
    for (const Rect& bounds : far)
        for (const int mapping : {0, 1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << bounds.left << "," << bounds.top << " to " << bounds.right << ","
                                            << bounds.bottom << " mapping " << mapping);
            ImageOutput image({12, 10});
            Canvas& canvas = image.canvas();
            if (mapping == 3) {
                canvas.setViewportOrg({INT_MAX - 1, INT_MIN + 1});
                canvas.setWindowOrg({INT_MAX - 1, INT_MIN + 1});
            } else {
                MapAsAsked(canvas, mapping);
            }
            const Rect device = canvas.toDevice(bounds);
            EXPECT_GT(device.width(), 0);
            EXPECT_GT(device.height(), 0);
            canvas.selectPen({PenStyle::Solid, 1, kBlack});
            canvas.selectBrush(Brush::solid(fill));
            canvas.rectangle(bounds);
            const QImage& drawn = image.image();
            int filled = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    filled += drawn.pixel(x, y) == qRgb(0, 200, 0);
            EXPECT_EQ(filled, drawn.width() * drawn.height());
        }
}

// A picture that memory is too short for is no file: a bitmap that could not be had, and a print
// job that ended in an exception, leave a file of that name as it was (or none) and say so.
TEST(CanvasOutputs, APictureWithoutRoomForItLeavesTheFileAsItWas)
{
    if (!orvan::test::kAddressSpaceCapsApply)
        GTEST_SKIP() << "the sanitizer build needs more address space than any cap";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    orvan::test::TempDir dir;
    const std::filesystem::path png = dir.path() / "graph.png";
    std::ofstream(png) << "the old picture";
    EXPECT_EXIT(
        {
            // 64 MB of pixels where 16 MB are left.
            orvan::test::capAddressSpace(std::size_t{16} << 20);
            ImageOutput image({4096, 4096});
            bool refused = false;
            try {
                image.savePng(png);
            } catch (const MemoryError&) {
                refused = true;
            }
            std::exit(refused && orvan::test::readFile(png) == "the old picture" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");

    const std::filesystem::path pdf = dir.path() / "printed.pdf";
    EXPECT_THROW(printJobToPdf(pdf,
                               [](QPrinter& printer) -> PrintResult {
                                   PrinterOutput output(printer);
                                   output.canvas().rectangle({0, 0, 100, 100});
                                   throw std::bad_alloc();
                               }),
                 std::bad_alloc);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"graph.png"});
}
