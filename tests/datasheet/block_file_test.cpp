/*
 * Checks the block container that holds data files, and the opening of such files into the sheet.
 * Images made by the writer are read back through the reader, while others are laid down byte by
 * byte, so that the two cannot merely agree with each other. The hand-made file then goes through
 * opening, reading single cells from disk and loading, and damaged copies of it must be refused
 * without touching the sheet. Objects are numbered from 1; in a data file object 1 is the
 * directory that describes the columns stored after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "datasheet/block_file.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_file_open.h"
#include "datasheet/data_file_save.h"
#include "datasheet/data_file_values.h"
#include "resources/ADELMO/adelmo_ids.h"
#include "tests/datasheet/data_file_fixture.h"

namespace {

using namespace gridell;
using orvan::test::readBytes;
using orvan::test::sheetSnapshot;
using orvan::test::wordAt;
using orvan::test::writeBytes;
namespace ids = resource_ids::adelmo;

// Object i of a test image: kinds in turn, some of two dimensions, sizes that vary.
ObjectShape shapeOf(int i)
{
    // Kinds 0 to 3 are characters, bits, 32-bit integers and doubles; the fill and compare
    // switches below rely on the same i % 4.
    const int kind = i % 4;
    if (i % 5 == 0)
        return {kind, {i % 7 + 1, 3}};
    // The extent is 0 for objects such as 11 and 22, so empty objects are covered too. Object 10
    // takes the branch above instead and gets {4, 3}, twelve elements.
    return {kind, {i % 11}};
}

double valueOf(int object, std::size_t element)
{
    // Object 3, element 2 gives 3002.25. The quarter is exact in binary, so the values can be
    // compared for equality after the round trip, and one that lands in the wrong object or
    // element stands out.
    return object * 1000.0 + static_cast<double>(element) + 0.25;
}

// Each object's span is filled in place, then the finished image is checked twice: its raw words
// against the layout, and its contents through the reader.
TEST(BlockFile, ObjectsOfEveryKindComeBackWhateverTheTable)
{
    // Entries of 8 bytes start at offset 88, so 117 of them end exactly at 1024. That is why 117
    // objects need no pages and 118 do.
    struct Case {
        int objects;
        int pages;
    };
    // A data file's directory plus 116, 117 and 300 column objects.
    for (const Case c : {Case{117, 0}, Case{118, 2}, Case{301, 3}}) {
        std::vector<ObjectShape> shapes;
        for (int i = 1; i <= c.objects; ++i)
            shapes.push_back(shapeOf(i));
        BlockImage image(shapes);
        for (int i = 1; i <= c.objects; ++i) {
            const std::span<std::byte> values = image.values(i);
            // The element count is the product of the extents, so an extent of 0 leaves the fill
            // loop with nothing to do.
            std::size_t count = 1;
            for (std::int32_t extent : shapes[static_cast<std::size_t>(i - 1)].dimensions)
                count *= static_cast<std::size_t>(extent);
            for (std::size_t e = 0; e < count; ++e) {
                switch (i % 4) {
                case 0: values[e] = static_cast<std::byte>('a' + (i + e) % 26); break;
                // The index counts bits over the whole object, not within a byte: object 5 has {6,
                // 3}, 18 bits, which reach into a third byte.
                case 1: putBit(values, e, (i + e) % 3 == 0); break;
                case 2: putInt32(values, e, i * 1000 + static_cast<int>(e)); break;
                default: putDouble(values, e, valueOf(i, e)); break;
                }
            }
        }
        const std::vector<std::byte>& bytes = image.bytes();
        EXPECT_EQ(image.pageCount(), c.pages);
        EXPECT_EQ(wordAt(bytes, 4), c.objects + 1);
        // Word 24 is the offset of the closing 0xFF byte, the last one of the image.
        EXPECT_EQ(wordAt(bytes, 24), static_cast<std::int32_t>(bytes.size()) - 1);
        EXPECT_EQ(bytes.back(), std::byte{0xFF});
        // Word 56 gives the form of the table: 0 for entries directly at 88, 1 for page offsets
        // there, and 2 for the two-level form tested further down.
        EXPECT_EQ(wordAt(bytes, 56), c.pages > 0 ? 1 : 0);
        // Pages follow one another from 1056, each with 128 entries of 8 bytes. Page 1 thus starts
        // at 1056 + 1024 = 2080, and its first entry belongs to object 129.
        for (int j = 0; j < c.pages; ++j) {
            EXPECT_EQ(wordAt(bytes, 88 + 4 * static_cast<std::size_t>(j)), 1056 + 1024 * j);
        }
        if (c.pages == 0) {
            EXPECT_EQ(wordAt(bytes, 88), image.objectOffset(1));
        }
        if (c.objects >= 129) {
            EXPECT_EQ(wordAt(bytes, 2080), image.objectOffset(129));  // entry 0 of page 1
        }

        MemoryBytes source(bytes);
        BlockFileReader reader(source);
        ASSERT_TRUE(reader.readHeader());
        EXPECT_EQ(reader.objectCount(), c.objects);
        EXPECT_FALSE(reader.object(c.objects + 1));
        for (int i = 1; i <= c.objects; ++i) {
            const auto object = reader.object(i);
            // This has to stop the test, because the lines after it dereference the result.
            ASSERT_TRUE(object) << i;
            const ObjectShape& shape = shapes[static_cast<std::size_t>(i - 1)];
            EXPECT_EQ(object->kind, shape.kind);
            ASSERT_EQ(object->dimensions.size(), shape.dimensions.size());
            for (std::size_t e = 0; e < static_cast<std::size_t>(object->elementCount); ++e) {
                const auto at = static_cast<std::int64_t>(e);
                switch (i % 4) {
                case 0: EXPECT_EQ(*readUint8(source, object->dataOffset + at), 'a' + (i + e) % 26); break;
                // Bits are read with the start of the data and a bit index; the other kinds scale
                // the index to a byte offset first.
                case 1: EXPECT_EQ(*ReadBitAt(source, object->dataOffset, at), (i + e) % 3 == 0 ? 1 : 0); break;
                case 2:
                    EXPECT_EQ(*readInt32(source, object->dataOffset + 4 * at), i * 1000 + static_cast<int>(e));
                    break;
                default: EXPECT_EQ(*readDouble(source, object->dataOffset + 8 * at), valueOf(i, e)); break;
                }
            }
        }
    }
}

// Bits run from the high end of each byte on into the next: index 7 is the lowest bit of the first
// byte, and index 9 is the 1 in the second. Two bytes hold indexes 0 to 15, so 16 yields no value.
TEST(BlockFile, BitZeroIsTheMostSignificantBitOfTheFirstByte)
{
    const std::byte bytes[] = {std::byte{0b1000'0001}, std::byte{0b0100'0000}};
    MemoryBytes source(bytes);
    EXPECT_EQ(*ReadBitAt(source, 0, 0), 1);
    EXPECT_EQ(*ReadBitAt(source, 0, 1), 0);
    EXPECT_EQ(*ReadBitAt(source, 0, 7), 1);
    EXPECT_EQ(*ReadBitAt(source, 0, 9), 1);
    EXPECT_FALSE(ReadBitAt(source, 0, 16));
}

// A data file put together byte by byte as the layout describes it.
class ByteLayout {
public:
    // Copying bytes lets a value start at an offset that is no multiple of its size. It is stored
    // in the byte order of the machine running the test.
    void word(std::size_t at, std::int32_t value) { std::memcpy(grow(at, 4), &value, 4); }
    void byte(std::size_t at, unsigned char value) { *grow(at, 1) = static_cast<std::byte>(value); }
    void text(std::size_t at, std::string_view text) { std::memcpy(grow(at, text.size()), text.data(), text.size()); }
    void number(std::size_t at, double value) { std::memcpy(grow(at, 8), &value, 8); }
    std::vector<std::byte> bytes;

private:
    // Makes sure that size bytes exist from at on and returns their start. New bytes are zero, so
    // fields can be written in any order and untouched ones read as 0. The pointer holds only
    // until the next call, since a resize may move the storage.
    std::byte* grow(std::size_t at, std::size_t size)
    {
        if (bytes.size() < at + size)
            bytes.resize(at + size);
        return bytes.data() + at;
    }
};

// A two-level table: the word at 88 + 4 * ((n - 1) / 131072) names a table of page offsets, and
// the page of object n is word (n - 1) / 128 of it, counted from the first object.
TEST(BlockFile, TwoLevelTablesFindTheirObjects)
{
    // 131073 is 1024 * 128 + 1, the first object served by the second table: (n - 1) / 131072 is
    // 1, so the word at 92 names its table.
    constexpr int kObjects = 131073;
    ByteLayout f;
    f.word(4, kObjects + 1);
    f.word(56, 2);
    const std::size_t firstTable = 1056;
    const std::size_t secondTable = 2048;
    const std::size_t firstPage = 8192;
    const std::size_t lastPage = 9216;
    f.word(88, static_cast<std::int32_t>(firstTable));
    f.word(92, static_cast<std::int32_t>(secondTable));
    f.word(firstTable, static_cast<std::int32_t>(firstPage));
    // The page index does not restart with the second table: 131072 / 128 = 1024, so this page
    // offset sits at 2048 + 4096 = 6144.
    f.word(secondTable + 4 * ((kObjects - 1) / 128), static_cast<std::int32_t>(lastPage));
    const std::size_t objects[] = {10240, 10264};
    f.word(firstPage, static_cast<std::int32_t>(objects[0]));
    // An entry's second word is the object's size with its header: 16 fixed bytes, 4 for the one
    // extent and 8 for the double.
    f.word(firstPage + 4, 28);
    f.word(lastPage, static_cast<std::int32_t>(objects[1]));
    f.word(lastPage + 4, 28);
    for (std::size_t i = 0; i < 2; ++i) {
        f.byte(objects[i] + 9, 1);
        // Kind 3 with one dimension; the element count at 12 must equal the product of the extents
        // that start at 16, and the data follows the last extent.
        f.byte(objects[i] + 10, 3);
        f.byte(objects[i] + 11, 1);
        f.word(objects[i] + 12, 1);
        f.word(objects[i] + 16, 1);
        f.number(objects[i] + 20, 10.5 + static_cast<double>(i));
    }
    MemoryBytes source(f.bytes);
    BlockFileReader reader(source);
    ASSERT_TRUE(reader.readHeader());
    for (const auto& [number, value] : {std::pair{1, 10.5}, std::pair{kObjects, 11.5}}) {
        const auto object = reader.object(number);
        ASSERT_TRUE(object) << number;
        EXPECT_EQ(*readDouble(source, object->dataOffset), value) << number;
    }
}

// One column to be written by hand. The extents give the rows first and, for characters, the text
// length second; values writes the cells at the offset it is given and must stay within the size
// computed from kind and dims.
struct HandColumn {
    const char* name;
    char letter;
    int kind;  // storage kind
    std::vector<std::int32_t> dims;
    std::function<void(ByteLayout&, std::size_t)> values;
};

// A "KD3" file of five columns: doubles, characters, bits, integers and packed dates.
std::vector<std::byte> handBuiltFile()
{
    const std::vector<HandColumn> columns = {
        {"Height",
         'N',
         3,
         {3},
         [](ByteLayout& f, std::size_t at) {
             f.number(at, 1.5);
             // -32768 marks a missing value here as in the integer column below; once loaded, both
             // show as empty cells.
             f.number(at + 8, -32768.0);
             f.number(at + 16, 2.25);
         }},
        {"Name", 'C', 0, {3, 5}, [](ByteLayout& f, std::size_t at) { f.text(at, "Ann  Bob  Carla"); }},
        {"Flag", 'N', 1, {3}, [](ByteLayout& f, std::size_t at) { f.byte(at, 0b1010'0000); }},
        {"Count",
         'N',
         2,
         {3},
         [](ByteLayout& f, std::size_t at) {
             f.word(at, 7);
             f.word(at + 4, -32768);
             f.word(at + 8, 2147483647);
         }},
        {"Day",
         'D',
         2,
         {2},
         [](ByteLayout& f, std::size_t at) {
             // A date is packed as month * 10000 + day * 100 + year: 30000 + 700 + 97 = 30797 is
             // 3/7/97, and 10150 is 1/1/50.
             f.word(at, 30797);
             f.word(at + 4, 10150);
         }},
    };
    ByteLayout f;
    // The directory counts as an object, so five columns make six, and word 4 holds one more than
    // that, 7.
    const int objects = static_cast<int>(columns.size()) + 1;
    f.word(0, 1);
    f.word(4, objects + 1);
    f.word(8, 1);
    f.word(16, 1);
    f.word(36, 1025);
    f.word(44, 1);
    f.word(64, 1024);
    f.word(72, 1);
    std::size_t at = 1056;
    // Writes the table entry and header of one object and moves at past its data, so objects lie
    // back to back in call order. Returns where the data goes. For the directory the header takes
    // 16 + 8 = 24 bytes and the data 6 * 368 = 2208: data at 1080, next object at 3288.
    const auto objectHeader = [&](int number, int kind, const std::vector<std::int32_t>& dims, std::size_t dataSize) {
        const std::size_t header = 16 + 4 * dims.size();
        f.word(80 + 8 * static_cast<std::size_t>(number), static_cast<std::int32_t>(at));
        f.word(84 + 8 * static_cast<std::size_t>(number), static_cast<std::int32_t>(header + dataSize));
        f.word(at, 0);
        f.word(at + 4, 0);
        f.byte(at + 9, 1);
        f.byte(at + 10, static_cast<unsigned char>(kind));
        f.byte(at + 11, static_cast<unsigned char>(dims.size()));
        std::int32_t count = 1;
        for (std::size_t d = 0; d < dims.size(); ++d) {
            count *= dims[d];
            f.word(at + 16 + 4 * d, dims[d]);
        }
        f.word(at + 12, count);
        const std::size_t data = at + header;
        at = data + dataSize;
        return data;
    };
    const std::size_t entries = columns.size() + 1;
    std::size_t directory = objectHeader(1, 0, {static_cast<std::int32_t>(entries), 368}, entries * 368);
    const std::string stamp = "03/07/97 12:30 ";
    // Blanks have to go in before the fields, or they would overwrite them; without them the gaps
    // would hold zero bytes.
    const auto blankEntry = [&](std::size_t where) { f.text(where, std::string(368, ' ')); };
    blankEntry(directory);
    f.text(directory, "FDIRECTORY V6.0");
    f.text(directory + 40, stamp);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const HandColumn& column = columns[i];
        const std::size_t entry = directory + 368 * (i + 1);
        blankEntry(entry);
        f.text(entry, std::string(column.name).substr(0, 10));
        f.text(entry + 14, column.letter == 'C' ? " 0" : "10");
        f.byte(entry + 18, static_cast<unsigned char>(column.letter));
        f.byte(entry + 24, column.letter == 'C' ? '2' : '1');
        // The extents are repeated here as text. "3 5" fits only because Name is the single
        // character column, so a second one of another size would need its own text.
        f.text(entry + 28, column.letter == 'C' ? "3 5" : std::to_string(column.dims[0]));
        f.text(entry + 40, stamp);
        f.text(entry + 55, std::string("about ") + column.name);
        f.text(entry + 80, column.name);
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const HandColumn& column = columns[i];
        std::int32_t count = 1;
        for (std::int32_t d : column.dims)
            count *= d;
        // Bits are packed eight to a byte and rounded up: three flags take (3 + 7) / 8 = 1 byte.
        const std::size_t size = column.kind == 0   ? static_cast<std::size_t>(count)
                                 : column.kind == 1 ? static_cast<std::size_t>((count + 7) / 8)
                                 : column.kind == 2 ? 4 * static_cast<std::size_t>(count)
                                                    : 8 * static_cast<std::size_t>(count);
        // Object 1 is the directory, so column i becomes object i + 2. The header is written
        // before the values, as its call supplies their offset.
        column.values(f, objectHeader(static_cast<int>(i) + 2, column.kind, column.dims, size));
    }
    f.byte(at, 0xFF);
    f.word(24, static_cast<std::int32_t>(at));
    return f.bytes;
}

using DataFile = orvan::test::DataFileTest;

// Follows one file through its stages: after opening, only the structure is known; a tied file
// gives single cells straight from disk; loading then fills the sheet.
TEST_F(DataFile, OpensAFileBuiltFromTheLayoutLazily)
{
    platform::MessageBoxRecorder boxes;
    const std::string file = path("survey.kd3");
    writeBytes(file, handBuiltFile());
    ASSERT_EQ(OpenNewFile(file, ""), 1);
    EXPECT_TRUE(boxes.shownIds().empty());
    EXPECT_EQ(GetNcols(), 5);
    EXPECT_EQ(GetNrows(), 3);
    EXPECT_EQ(Status(23), 1);  // the values are still in the file
    std::string name;
    GetFileName(name);
    EXPECT_EQ(name, "survey.kd3");
    EXPECT_EQ(grid.cellText(6, tobrin::kHeaderRow), "Col_6");
    EXPECT_EQ(grid.cellText(10, tobrin::kHeaderRow), "Col_10");

    ASSERT_EQ(TieFile(1), 1);
    records::SheetValue value;
    MySSGetData(1, 3, value);
    EXPECT_EQ(value.number, 2.25);
    MySSGetData(2, 2, value);
    // Read from the file, a text keeps the padding of its five characters; the loaded sheet shows
    // it without.
    EXPECT_EQ(value.text, "Bob  ");
    MySSGetData(3, 2, value);
    EXPECT_EQ(value.number, 0.0);
    MySSGetData(5, 1, value);
    // The packed date arrives as a day number in which 1/1/50 is 1, which makes 3/7/97 day 17233.
    EXPECT_EQ(value.number, 17233.0);
    UntieFile();

    ASSERT_EQ(LoadSheetValues(), 1);
    const auto columns = sheetSnapshot();
    ASSERT_EQ(columns.size(), 5u);
    const std::vector<std::vector<std::string>> cells = {{"1.5", "", "2.25"},
                                                         {"Ann", "Bob", "Carla"},
                                                         {"1", "0", "1"},
                                                         {"7", "", "2147483647"},
                                                         {"3/7/97", "1/1/50", ""}};
    for (std::size_t c = 0; c < cells.size(); ++c)
        EXPECT_EQ(columns[c].cells, cells[c]) << columns[c].name;
    EXPECT_EQ(columns[0].width, 10);
    EXPECT_EQ(columns[1].width, 5);  // a width of 0 takes the text length
    EXPECT_EQ(columns[2].storage, records::kStoredBits);
    // The comment field runs from 55 up to the full name at 80, so 11 characters come back padded
    // to 25.
    EXPECT_EQ(columns[3].comment, "about Count" + std::string(14, ' '));
    EXPECT_EQ(store().record(3).wholeNumbers, 1);
    EXPECT_FALSE(store().modified());
}

// Every case but the unrelated text, the empty file and the oversized directory is a copy of the
// good file with one cut or one changed field, so a refusal can be traced to that change.
TEST_F(DataFile, DamagedFilesAreRefusedAndLeaveTheSheetAsItWas)
{
    const std::vector<std::byte> good = handBuiltFile();
    MemoryBytes goodSource(good);
    BlockFileReader reader(goodSource);
    ASSERT_TRUE(reader.readHeader());
    const auto directory = *reader.object(1);
    const auto heights = *reader.object(2);
    const auto setWord = [](std::vector<std::byte> bytes, std::size_t at, std::int32_t value) {
        std::memcpy(bytes.data() + at, &value, 4);
        return bytes;
    };
    const auto setByte = [](std::vector<std::byte> bytes, std::size_t at, unsigned char value) {
        bytes[at] = static_cast<std::byte>(value);
        return bytes;
    };
    std::vector<std::byte> manyColumns;
    {
        // 258 entries are the directory's own and 257 columns, one more than the sheet takes.
        BlockImage image(std::vector<ObjectShape>{{records::kStoredCharacters, {258, 368}}});
        manyColumns = image.bytes();
    }
    const auto text = [](std::string_view content) {
        const auto* first = reinterpret_cast<const std::byte*>(content.data());
        return std::vector<std::byte>(first, first + content.size());
    };
    struct Case {
        const char* what;
        std::vector<std::byte> bytes;
        int message;
    };
    const auto heightsAt = static_cast<std::size_t>(heights.headerOffset);
    // Object 2, Height, has its offset at 88 + 8 and its size at 92 + 8. In its header, byte 10 is
    // the kind, byte 11 the number of dimensions and word 12 the count, which at 4 no longer
    // matches the extent 3.
    const Case cases[] = {
        {"empty", {}, ids::kNotReadable},
        {"not a block file", text("Height,Weight\n1,2\n"), ids::kNotReadable},
        {"cut in the header", std::vector<std::byte>(good.begin(), good.begin() + 600), ids::kNotReadable},
        {"cut in the values", std::vector<std::byte>(good.begin(), good.end() - 20), ids::kNotReadable},
        {"table past the end", setWord(good, 88 + 8, static_cast<std::int32_t>(good.size()) + 100), ids::kNotReadable},
        {"size past the end", setWord(good, 92 + 8, 1 << 30), ids::kNotReadable},
        {"negative offset", setWord(good, 88, -5), ids::kNotReadable},
        {"unknown storage kind", setByte(good, heightsAt + 10, 7), ids::kNotReadable},
        {"count not the product", setWord(good, heightsAt + 12, 4), ids::kNotReadable},
        {"too many dimensions", setByte(good, heightsAt + 11, 200), ids::kNotReadable},
        {"more objects than the table", setWord(good, 4, 5), ids::kNotReadable},
        {"unknown table levels", setWord(good, 56, 9), ids::kNotReadable},
        {"entry says text, object holds numbers",
         setByte(good, static_cast<std::size_t>(directory.dataOffset) + 368 + 18, 'C'), ids::kNotReadable},
        {"entry says numbers, object holds text",
         setByte(good, static_cast<std::size_t>(directory.dataOffset) + 2 * 368 + 18, 'N'), ids::kNotReadable},
        {"directory entries of another length",
         setWord(good, static_cast<std::size_t>(directory.headerOffset) + 20, 100), ids::kNotReadable},
        {"more than 256 columns", manyColumns, ids::kTooManyColumns},
    };
    keepOneColumn();
    const auto before = sheetSnapshot();
    for (const Case& c : cases) {
        // A new recorder for each case makes the check below demand exactly one message from that
        // file alone.
        platform::MessageBoxRecorder boxes;
        const std::string file = path("damaged.kd3");
        writeBytes(file, c.bytes);
        EXPECT_EQ(OpenNewFile(file, "damaged.kd3"), 0) << c.what;
        EXPECT_EQ(boxes.shownIds(), std::vector<int>{c.message}) << c.what;
        EXPECT_EQ(sheetSnapshot(), before) << c.what;
        EXPECT_TRUE(store().sheetLoaded()) << c.what;
    }
}

}  // namespace
