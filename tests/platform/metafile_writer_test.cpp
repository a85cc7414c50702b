#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <regex>

#include "platform/exceptions.h"
#include "platform/metafile_writer.h"
#include "tests/platform/canvas_sample.h"
#include "tests/support/test_support.h"

namespace {

using namespace platform;

std::uint16_t word16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t word32(const std::uint8_t* p) { return word16(p) | (static_cast<std::uint32_t>(word16(p + 2)) << 16); }

struct Record {
    std::uint16_t function;
    std::vector<std::uint16_t> params;
};

// Walks the records as a player would, checking the header's totals on the way.
std::vector<Record> readRecords(const std::vector<std::uint8_t>& bytes)
{
    std::vector<Record> records;
    EXPECT_GE(bytes.size(), 18u);
    if (bytes.size() < 18)
        return records;
    EXPECT_EQ(word16(&bytes[2]), 9);
    EXPECT_EQ(word16(&bytes[4]), 0x0300);
    EXPECT_EQ(word32(&bytes[6]) * 2, bytes.size());
    const std::uint32_t largest = word32(&bytes[12]);
    std::uint32_t seenLargest = 0;
    std::size_t at = 18;
    while (at + 6 <= bytes.size()) {
        const std::uint32_t size = word32(&bytes[at]);
        EXPECT_GE(size, 3u);
        if (size < 3 || at + size * 2 > bytes.size())
            break;
        Record r{word16(&bytes[at + 4]), {}};
        for (std::size_t i = 6; i < size * 2; i += 2)
            r.params.push_back(word16(&bytes[at + i]));
        records.push_back(r);
        seenLargest = std::max(seenLargest, size);
        at += size * 2;
        if (r.function == 0)
            break;
    }
    EXPECT_EQ(at, bytes.size()) << "the end record must close the file";
    EXPECT_EQ(largest, seenLargest);
    return records;
}

constexpr std::uint16_t kCreatePen = 0x02FA;
constexpr std::uint16_t kSelectObject = 0x012D;
constexpr std::uint16_t kDeleteObject = 0x01F0;
constexpr std::uint16_t kSaveDc = 0x001E;
constexpr std::uint16_t kRestoreDc = 0x0127;

// The object-table traffic of a metafile: creations, selections, deletions and saved states.
std::vector<std::pair<std::uint16_t, int>> objectTraffic(const std::vector<Record>& records)
{
    std::vector<std::pair<std::uint16_t, int>> traffic;
    for (const Record& r : records) {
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
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4)),
              (std::vector<std::uint8_t>{0xD7, 0xCD, 0xC6, 0x9A}));
    EXPECT_EQ(word16(&bytes[10]), 4167);
    EXPECT_EQ(word16(&bytes[12]), 3125);
    EXPECT_EQ(word16(&bytes[14]), 1000);
    std::uint16_t all = 0;
    for (std::size_t i = 0; i < 22; i += 2)
        all ^= word16(&bytes[i]);
    EXPECT_EQ(all, 0) << "the checksum makes the eleven header words cancel";

    const std::vector<Record> records = readRecords({bytes.begin() + 22, bytes.end()});
    ASSERT_GE(records.size(), 3u);
    // The picture names its own window, which players scale to the bounding box.
    EXPECT_EQ(records[0].function, 0x0103);
    EXPECT_EQ(records[2].function, 0x020C);
    EXPECT_EQ(records[2].params, (std::vector<std::uint16_t>{300, 400}));
}

TEST(MetafileWriter, CreatesObjectsOnlyWhenADrawingNeedsAnotherOne)
{
    MetafileCanvas metafile({100, 100});
    const std::array<Point, 2> line = {{{0, 0}, {10, 10}}};
    metafile.selectPen({PenStyle::Solid, 1, kBlack});
    metafile.polyline(line);
    metafile.polyline(line);
    metafile.selectPen({PenStyle::Dash, 1, kBlack});  // never drawn with
    metafile.selectPen({PenStyle::Solid, 1, kBlack});
    metafile.polyline(line);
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
    EXPECT_EQ(word16(&bytes[10]), 2) << "two objects at most at a time";
}

TEST(MetafileWriter, KeepsObjectsThatASavedStateStillSelects)
{
    MetafileCanvas metafile({100, 100});
    const std::array<Point, 2> line = {{{0, 0}, {10, 10}}};
    metafile.selectPen({PenStyle::Solid, 1, kBlack});
    metafile.polyline(line);
    metafile.save();
    metafile.selectPen({PenStyle::Solid, 5, kBlack});
    metafile.polyline(line);
    metafile.restore();
    metafile.polyline(line);  // the restored pen is selected again by the player itself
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

    const std::string command = "wmf2svg -o '" + svg.string() + "' '" + wmf.string() + "' 2> '" + errors.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << orvan::test::readFile(errors);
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
        EXPECT_GE(count, s.count) << s.element;
    }
    EXPECT_NE(picture.find("fill:red"), std::string::npos) << "the hatched rectangle keeps its colour";
}

TEST(MetafileWriter, LeavesNothingBehindWhenTheFolderIsMissing)
{
    orvan::test::TempDir dir;
    const auto file = dir.path() / "missing" / "graph.wmf";
    MetafileCanvas metafile({10, 10});
    try {
        writePlaceableMetafile(file, metafile, {0, 0, 100, 100}, 1000);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.cause(), 3);  // bad path
    }
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

}  // namespace
