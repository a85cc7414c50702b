/*
 * Draws on a MetafileCanvas and decodes the bytes it yields, so the checks rest on the records and
 * not on the writer's own state. readRecords splits the bytes into Record values, and
 * objectTraffic, pointsOf and insideEvenOdd reduce those to pen handling, coordinates and filled
 * area that a test can compare. The tests of writePlaceableMetafile go through a temporary folder,
 * and one of them hands the file to the wmf2svg program, which must be on the path.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>

#include "platform/exceptions.h"
#include "platform/metafile_writer.h"
#include "tests/platform/canvas_sample.h"
#include "tests/support/test_support.h"

namespace {

using namespace platform;

// Metafile words are little-endian. Putting them together from bytes works at odd offsets and on
// any host: 0x00, 0x03 gives 0x0300.
std::uint16_t word16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t word32(const std::uint8_t* p) { return word16(p) | (static_cast<std::uint32_t>(word16(p + 2)) << 16); }

// One record without its leading size. Values wider than 16 bits, such as colours, take two
// params, low word first.
struct Record {
    std::uint16_t function;
    std::vector<std::uint16_t> params;
};

// Walks the records as a player would, checking the header's totals on the way.
std::vector<Record> readRecords(const std::vector<std::uint8_t>& bytes)
{
    std::vector<Record> records;
    EXPECT_GE(bytes.size(), 18u);
    // The EXPECT above lets the function go on, and ASSERT cannot be used where a value is
    // returned, so this return keeps the header reads within the vector.
    if (bytes.size() < 18)
        return records;
    // The header gives its own length in 16-bit words: 9 words are the 18 bytes at which the
    // records start.
    EXPECT_EQ(word16(&bytes[2]), 9);
    EXPECT_EQ(word16(&bytes[4]), 0x0300);
    // The file size is also kept in words, hence the doubling.
    EXPECT_EQ(word32(&bytes[6]) * 2, bytes.size());
    const std::uint32_t largest = word32(&bytes[12]);
    std::uint32_t seenLargest = 0;
    std::size_t at = 18;
    while (at + 6 <= bytes.size()) {
        // A record's size counts words and includes its own two plus the function code, so 3 is
        // the least. A size of 0 would leave the loop at the same place for ever, which the break
        // below prevents.
        const std::uint32_t size = word32(&bytes[at]);
        EXPECT_GE(size, 3u);
        if (size < 3 || at + size * 2 > bytes.size())
            break;
        Record r{word16(&bytes[at + 4]), {}};
        // Parameters start after the 4-byte size and 2-byte function: a record of size 4 has one,
        // at offset 6.
        for (std::size_t i = 6; i < size * 2; i += 2)
            r.params.push_back(word16(&bytes[at + i]));
        records.push_back(r);
        seenLargest = std::max(seenLargest, size);
        at += size * 2;
        // Function 0 is the end record. Stopping here makes bytes left after it show up in the
        // comparison of at with the file's size.
        if (r.function == 0)
            break;
    }
    EXPECT_EQ(at, bytes.size()) << "the end record must close the file";
    // The end record counts towards the largest too, as it is measured before the loop stops.
    EXPECT_EQ(largest, seenLargest);
    return records;
}

constexpr std::uint16_t kCreatePen = 0x02FA;
constexpr std::uint16_t kCreateBrush = 0x02FC;
constexpr std::uint16_t kSelectObject = 0x012D;
constexpr std::uint16_t kDeleteObject = 0x01F0;
constexpr std::uint16_t kSaveDc = 0x001E;
constexpr std::uint16_t kRestoreDc = 0x0127;

// The object-table traffic of a metafile: creations, selections, deletions and saved states.
std::vector<std::pair<std::uint16_t, int>> objectTraffic(const std::vector<Record>& records)
{
    std::vector<std::pair<std::uint16_t, int>> traffic;
    for (const Record& r : records) {
        // These two name a slot of the object table, which is kept; for the other records -1 fills
        // the place. Brush creations are not listed, so the tests that compare this traffic draw
        // just lines.
        if (r.function == kSelectObject || r.function == kDeleteObject)
            traffic.emplace_back(r.function, r.params.at(0));
        else if (r.function == kCreatePen || r.function == kSaveDc || r.function == kRestoreDc)
            traffic.emplace_back(r.function, -1);
    }
    return traffic;
}

TEST(MetafileWriter, PlaceableFileStartsWithKeyBoundsAndChecksum)
{
    orvan::test::TempDir dir;
    const auto file = dir.path() / "graph.wmf";
    MetafileCanvas metafile({400, 300});
    orvan::test::drawSample(metafile, {400, 300});
    writePlaceableMetafile(file, metafile, {0, 0, 4167, 3125}, 1000);

    const std::string content = orvan::test::readFile(file);
    const std::vector<std::uint8_t> bytes(content.begin(), content.end());
    ASSERT_GT(bytes.size(), 22u);
    // The key is a 32-bit value stored low byte first.
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4)),
              (std::vector<std::uint8_t>{0xD7, 0xCD, 0xC6, 0x9A}));
    // The header's words are the key (two), a handle, left, top, right, bottom, units per inch,
    // two reserved and the checksum. Right therefore lies at byte 10 and bottom at 12.
    EXPECT_EQ(word16(&bytes[10]), 4167);
    EXPECT_EQ(word16(&bytes[12]), 3125);
    EXPECT_EQ(word16(&bytes[14]), 1000);
    // The checksum is the exclusive or of the ten words before it, so including it must give 0.
    std::uint16_t all = 0;
    for (std::size_t i = 0; i < 22; i += 2)
        all ^= word16(&bytes[i]);
    EXPECT_EQ(all, 0) << "the checksum makes the eleven header words cancel";

    // The ordinary metafile follows the 22-byte placeable header, and its offsets and sizes count
    // from there.
    const std::vector<Record> records = readRecords({bytes.begin() + 22, bytes.end()});
    ASSERT_GE(records.size(), 3u);
    // The picture names its own window, which players scale to the bounding box.
    EXPECT_EQ(records[0].function, 0x0103);
    EXPECT_EQ(records[2].function, 0x020C);
    // The height comes before the width: a canvas of {400, 300} gives 300, 400.
    EXPECT_EQ(records[2].params, (std::vector<std::uint16_t>{300, 400}));
}

TEST(MetafileWriter, CreatesObjectsOnlyWhenADrawingNeedsAnotherOne)
{
    MetafileCanvas metafile({100, 100});
    const std::array<Point, 2> line = {{{0, 0}, {10, 10}}};
    metafile.selectPen({PenStyle::Solid, 1, kBlack});
    metafile.polyline(line);
    metafile.polyline(line);
    // Selecting writes nothing by itself. The dashed pen is replaced by one equal to the pen
    // already in the player, so the next line needs no new record.
    metafile.selectPen({PenStyle::Dash, 1, kBlack});  // never drawn with
    metafile.selectPen({PenStyle::Solid, 1, kBlack});
    metafile.polyline(line);
    // The width 2 pen gets slot 1 because slot 0 is still selected while it is created; slot 0 is
    // deleted after the switch. The width 3 pen then finds slot 0 free and takes it.
    metafile.selectPen({PenStyle::Solid, 2, kBlack});
    metafile.polyline(line);
    metafile.selectPen({PenStyle::Solid, 3, kBlack});
    metafile.polyline(line);

    const auto bytes = metafile.bytes();
    using T = std::vector<std::pair<std::uint16_t, int>>;
    // A new pen takes the lowest free slot of the player's table; the old one is deleted.
    EXPECT_EQ(objectTraffic(readRecords(bytes)), (T{{kCreatePen, -1},
                                                    {kSelectObject, 0},
                                                    {kCreatePen, -1},
                                                    {kSelectObject, 1},
                                                    {kDeleteObject, 0},
                                                    {kCreatePen, -1},
                                                    {kSelectObject, 0},
                                                    {kDeleteObject, 1}}));
    // The header's object count tells the player how large a table to make. Old and new pen exist
    // together for a moment, so three pens in turn still need 2.
    EXPECT_EQ(word16(&bytes[10]), 2) << "two objects at most at a time";
}

TEST(MetafileWriter, KeepsObjectsThatASavedStateStillSelects)
{
    MetafileCanvas metafile({100, 100});
    const std::array<Point, 2> line = {{{0, 0}, {10, 10}}};
    metafile.selectPen({PenStyle::Solid, 1, kBlack});
    metafile.polyline(line);
    metafile.save();
    // Pen 1 in slot 0 is no longer current but belongs to the saved state. Deleting it here would
    // leave the restore without its pen, so no deletion follows the selection of slot 1.
    metafile.selectPen({PenStyle::Solid, 5, kBlack});
    metafile.polyline(line);
    metafile.restore();
    metafile.polyline(line);  // the restored pen is selected again by the player itself
    // Once restored, slot 1 is selected by nothing and has been deleted, so this pen reuses it. No
    // saved state holds slot 0 any more, and it goes as soon as the new pen is selected.
    metafile.selectPen({PenStyle::Solid, 9, kBlack});
    metafile.polyline(line);

    using T = std::vector<std::pair<std::uint16_t, int>>;
    EXPECT_EQ(objectTraffic(readRecords(metafile.bytes())), (T{{kCreatePen, -1},
                                                                {kSelectObject, 0},
                                                                {kSaveDc, -1},
                                                                {kCreatePen, -1},
                                                                {kSelectObject, 1},
                                                                {kRestoreDc, -1},
                                                                {kDeleteObject, 1},
                                                                {kCreatePen, -1},
                                                                {kSelectObject, 1},
                                                                {kDeleteObject, 0}}));
}

// Codes this system does not know (a damaged settings file) reach the file as the screen draws
// them: a solid pen, a solid brush. Known codes pass unchanged.
TEST(MetafileWriter, WritesUnknownPenAndHatchCodesAsTheScreenDrawsThem)
{
    MetafileCanvas metafile({100, 100});
    const Colour red = rgb(255, 0, 0);
    metafile.selectPen({static_cast<PenStyle>(17), 1, kBlack});
    metafile.selectBrush(Brush::hatched(static_cast<Hatch>(9), red));
    metafile.rectangle({0, 0, 10, 10});
    metafile.selectPen({PenStyle::DashDotDot, 1, kBlack});
    metafile.selectBrush(Brush::hatched(Hatch::DiagonalCross, red));
    metafile.rectangle({0, 0, 10, 10});
    // Here the brush style itself is unknown, not the hatch; the Cross hatch given with it must
    // not reach the file.
    metafile.selectBrush({static_cast<BrushStyle>(7), red, Hatch::Cross});
    metafile.rectangle({0, 0, 10, 10});

    std::vector<std::uint16_t> penStyles;
    std::vector<std::vector<std::uint16_t>> brushes;
    for (const Record& r : readRecords(metafile.bytes())) {
        if (r.function == kCreatePen)
            penStyles.push_back(r.params.at(0));
        else if (r.function == kCreateBrush)
            brushes.push_back(r.params);
    }
    // Two pens for three rectangles, because the last one is drawn with the pen of the second.
    // Style 17 became 0.
    EXPECT_EQ(penStyles, (std::vector<std::uint16_t>{0, 4}));
    using B = std::vector<std::vector<std::uint16_t>>;
    // A brush record holds style, colour in two words and hatch. Red is 0x00FF in the low word and
    // 0 in the high one; a solid brush has hatch 0.
    EXPECT_EQ(brushes, (B{{0, 0x00FF, 0, 0}, {2, 0x00FF, 0, 5}, {0, 0x00FF, 0, 0}}));
}

// Even-odd crossings of a horizontal ray from p to the right over the edges of closed rings.
bool insideEvenOdd(const std::vector<std::vector<Point>>& rings, double px, double py)
{
    bool inside = false;
    for (const auto& ring : rings)
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const Point a = ring[i];
            const Point b = ring[j];
            // The first test passes only for edges with ends on different sides of py, so b.y -
            // a.y cannot be 0 in the division. In a square from 0 to 10, the point (5, 5) crosses
            // just the right edge: one crossing, inside.
            if ((a.y > py) != (b.y > py) && px < a.x + (py - a.y) * (b.x - a.x) / double(b.y - a.y))
                inside = !inside;
        }
    return inside;
}

std::vector<Point> pointsOf(const std::vector<std::uint16_t>& words, std::size_t first, std::size_t count)
{
    std::vector<Point> points;
    // Points are stored as x, y pairs. The cast brings back the sign: 0xFFFF is -1. A count that
    // overruns the record makes at() throw.
    for (std::size_t i = 0; i < count; ++i)
        points.push_back({static_cast<std::int16_t>(words.at(first + 2 * i)),
                          static_cast<std::int16_t>(words.at(first + 2 * i + 1))});
    return points;
}

// A point count is a 16-bit word: a longer polygon still fills and outlines the whole shape.
TEST(MetafileWriter, APolygonOfMoreThan32767PointsKeepsItsShape)
{
    // A star of 40000 corners (alternately far and near the centre), so the fill is concave
    // everywhere and a polygon closed early would cut through it.
    std::vector<Point> star;
    for (int i = 0; i < 40000; ++i) {
        const double angle = 2 * 3.14159265358979 * i / 40000;
        // Even corners lie at radius 4000, odd ones between 3000 and 3600. Around the centre 5000
        // this keeps coordinates within 1000 to 9000, which fits signed 16-bit words.
        const double radius = (i % 2 == 0) ? 4000 : 3000 + (i % 7) * 100;
        star.push_back(
            {static_cast<int>(5000 + radius * std::cos(angle)), static_cast<int>(5000 + radius * std::sin(angle))});
    }
    MetafileCanvas metafile({10000, 10000});
    const Pen pen{PenStyle::Solid, 3, kBlack};
    metafile.selectPen(pen);
    metafile.selectBrush(Brush::solid(rgb(0, 0, 255)));
    metafile.polygon(star);

    std::vector<std::vector<Point>> fill;
    std::vector<Point> outline;
    std::vector<std::uint16_t> pensCreated;
    int penOfFill = -1;
    for (const Record& r : readRecords(metafile.bytes())) {
        ASSERT_NE(r.function, 0x0324) << "no single polygon can hold the shape";
        if (r.function == kCreatePen) {
            // The pen created last is taken as the one in use, so a creation must come before
            // either kind of drawing record below.
            pensCreated.push_back(r.params.at(0));
        } else if (r.function == 0x0538) {
            penOfFill = pensCreated.back();
            const std::size_t rings = r.params.at(0);
            // The params hold the number of rings, then one point count per ring, then the points
            // of all rings in a row. With 2 rings the points start at 3.
            std::size_t at = 1 + rings;
            for (std::size_t k = 0; k < rings; ++k) {
                const std::size_t count = r.params.at(1 + k);
                EXPECT_LE(count, 32767u);
                fill.push_back(pointsOf(r.params, at, count));
                at += 2 * count;
            }
            // Ending exactly at the record's size shows that the counts and the points agree.
            EXPECT_EQ(at, r.params.size());
        } else if (r.function == 0x0325) {
            EXPECT_EQ(pensCreated.back(), 0) << "the outline is drawn with the polygon's pen";
            const auto piece = pointsOf(r.params, 1, r.params.at(0));
            if (!outline.empty()) {
                EXPECT_EQ(piece.front(), outline.back()) << "pieces of the outline join";
                // Neighbouring pieces share a point, which must be kept once: A B C and C D join
                // to A B C D.
                outline.pop_back();
            }
            outline.insert(outline.end(), piece.begin(), piece.end());
        }
    }
    EXPECT_EQ(penOfFill, 5) << "the fill is drawn without a pen, so its seams do not show";
    std::vector<Point> closed = star;
    // The outline is drawn with open lines, so it has to return to its first point: 40001 points
    // in all.
    closed.push_back(star.front());
    EXPECT_EQ(outline, closed);
    ASSERT_GE(fill.size(), 2u);
    // The rings together fill, under the even-odd rule of the players, just what the star fills.
    int differing = 0;
    int inside = 0;
    for (int y = 500; y < 10000; y += 193)
        for (int x = 500; x < 10000; x += 181) {
            // Corners have whole coordinates, so the added half keeps a probe's row from passing
            // through one, where a crossing would be hard to decide.
            const bool expected = insideEvenOdd({star}, x + 0.5, y + 0.5);
            inside += expected;
            differing += expected != insideEvenOdd(fill, x + 0.5, y + 0.5);
        }
    // Without enough probes inside the star, two empty shapes would also show no difference. The
    // grid has 50 rows of 53 probes.
    EXPECT_GT(inside, 1000 / 4);
    EXPECT_EQ(differing, 0);
}

// The picture converted by an independent reader holds the sample's texts and shapes.
TEST(MetafileWriter, ConvertsToSvgWithItsTextsAndShapes)
{
    orvan::test::TempDir dir;
    const auto wmf = dir.path() / "sample.wmf";
    const auto svg = dir.path() / "sample.svg";
    const auto errors = dir.path() / "errors.txt";
    MetafileCanvas metafile(orvan::test::kSampleExtent);
    orvan::test::drawSample(metafile, orvan::test::kSampleExtent);
    writePlaceableMetafile(wmf, metafile, {0, 0, 4167, 3125}, 1000);

    // The quotes keep paths with spaces whole for the shell, and the converter's messages go to a
    // file so that a failure can print them.
    const std::string command = "wmf2svg -o '" + svg.string() + "' '" + wmf.string() + "' 2> '" + errors.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << orvan::test::readFile(errors);
    // Checked besides the exit status, so an error that is reported while the program still
    // returns 0 fails the test too.
    EXPECT_EQ(orvan::test::readFile(errors).find("ERROR"), std::string::npos) << orvan::test::readFile(errors);

    const std::string picture = orvan::test::readFile(svg);
    for (const char* text : {">Orvan graph ", ">Axis<", ">Centre<"})
        EXPECT_NE(picture.find(text), std::string::npos) << text;
    // The axis title stands upright: a quarter turn counterclockwise.
    EXPECT_TRUE(std::regex_search(picture, std::regex(R"re(matrix\(0\.0+ -1\.0+ 1\.0+ 0\.0+ [0-9.]+ [0-9.]+\)"\s*>Axis)re")));
    struct Shape {
        const char* element;
        std::size_t count;
    };
    for (const Shape& s : {Shape{"<rect ", 3}, Shape{"<polyline ", 3}, Shape{"<polygon ", 1}, Shape{"<ellipse ", 1},
                           Shape{"<path ", 2}}) {
        std::size_t count = 0;
        for (std::size_t at = picture.find(s.element); at != std::string::npos; at = picture.find(s.element, at + 1))
            ++count;
        // The counts are lower bounds: further elements added by the converter do no harm.
        EXPECT_GE(count, s.count) << s.element;
    }
    EXPECT_NE(picture.find("fill:red"), std::string::npos) << "the hatched rectangle keeps its colour";
}

TEST(MetafileWriter, LeavesNothingBehindWhenTheFolderIsMissing)
{
    orvan::test::TempDir dir;
    const auto file = dir.path() / "missing" / "graph.wmf";
    MetafileCanvas metafile({10, 10});
    // A catch instead of EXPECT_THROW lets the test look at the cause as well as the type.
    try {
        writePlaceableMetafile(file, metafile, {0, 0, 100, 100}, 1000);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.cause(), 3);  // bad path
    }
    // The writer must report the missing folder, not create it.
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

}  // namespace
