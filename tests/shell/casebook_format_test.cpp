// The Casebook file's bytes: the layout written, the layouts of every version read, and
// damaged files refused. The expected files are laid out here from the field table by
// offsets and widths, independently of the program's writer.

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "shell/casebook_format.h"

namespace orvan::test {
namespace {

using Bytes = std::vector<std::byte>;

// ---- A file laid out by hand ----------------------------------------------------------------

struct Out {
    Bytes bytes;
    void int32(std::int64_t value)
    {
        auto word = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i, word >>= 8)
            bytes.push_back(static_cast<std::byte>(word & 0xFF));
    }
    void real(double value)
    {
        auto bits = std::bit_cast<std::uint64_t>(value);
        for (int i = 0; i < 8; ++i, bits >>= 8)
            bytes.push_back(static_cast<std::byte>(bits & 0xFF));
    }
    void text(const std::string& value, std::size_t width, char pad = '\0')
    {
        for (std::size_t i = 0; i < width; ++i)
            bytes.push_back(static_cast<std::byte>(i < value.size() ? value[i] : pad));
    }
    void zeros(std::size_t count) { bytes.insert(bytes.end(), count, std::byte{0}); }
};

void put32(Bytes& bytes, std::size_t at, std::int64_t value)
{
    auto word = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i, word >>= 8)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::byte>(word & 0xFF);
}

void putReal(Bytes& bytes, std::size_t at, double value)
{
    auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i, bits >>= 8)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::byte>(bits & 0xFF);
}

std::int32_t word(const Bytes& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(value);
}

Bytes container(const std::vector<Bytes>& payloads)
{
    Bytes file(1056, std::byte{0});
    for (auto [at, value] : {std::pair{0, 1}, {8, 1}, {16, 1}, {36, 1025}, {44, 1}, {64, 1024}, {72, 1}})
        put32(file, static_cast<std::size_t>(at), value);
    put32(file, 4, static_cast<std::int64_t>(payloads.size()) + 1);
    for (std::size_t s = 0; s < payloads.size(); ++s) {
        put32(file, 88 + 8 * s, static_cast<std::int64_t>(file.size()));
        put32(file, 92 + 8 * s, static_cast<std::int64_t>(payloads[s].size()) + 20);
        const std::size_t at = file.size();
        file.resize(at + 20, std::byte{0});
        file[at + 11] = std::byte{1};
        put32(file, at + 12, static_cast<std::int64_t>(payloads[s].size()));
        put32(file, at + 16, static_cast<std::int64_t>(payloads[s].size()));
        file.insert(file.end(), payloads[s].begin(), payloads[s].end());
    }
    put32(file, 24, static_cast<std::int64_t>(file.size()));
    return file;
}

// What the hand-made files hold; the pane fields not named here are 0.
struct Content {
    std::string dataPath = "/data/cars.kd3";
    std::string pinboardPath = "/data/cars.vxg";
    std::string text = "Notes\r\nline two";
    std::int32_t procCode = 1616;
    std::vector<std::string> variables = {"mpg", "hp"};
    std::string column40 = "wide";  // column-table entry 40, kept from version 3 on
    std::string variable40 = "late";  // variable-table entry 40, kept from version 6 on
    std::string title = "  My analysis   ";
    std::int32_t elementHeaders = 2, elementTexts = 3, elementCoordinates = 3;
    // The text and coordinate counts of the panes without element headers.
    std::int32_t strayCounts = 5;
};

constexpr std::int32_t kCreated = 123456789;

int paneFixedSize(int version)
{
    return version >= 8 ? 3592 : version >= 5 ? 3568 : 3536;
}

Bytes paneBlock(int version, int pane, const Content& c)
{
    Bytes block(static_cast<std::size_t>(paneFixedSize(version)), std::byte{0});
    put32(block, 4, 1000 + pane);  // Backcolor
    const std::size_t shift = version >= 8 ? 0 : 24;
    if (version >= 8) {
        put32(block, 288, 2);   // smoothing method
        put32(block, 292, 35);  // smoothing span
    }
    const std::size_t ticks = 2204 - shift;
    const std::size_t tickBytes = version >= 5 ? 336 : 328;
    for (std::size_t axis = 0; axis < 4; ++axis) {
        putReal(block, ticks + axis * tickBytes, 3.0 + static_cast<double>(axis));
        putReal(block, ticks + axis * tickBytes + tickBytes - 8, 9.5);  // the last stored tick value
    }
    const std::size_t steps = ticks + 4 * tickBytes;
    putReal(block, steps, 2.5);
    const bool elements = pane == 6;
    put32(block, steps + 32, elements ? c.elementHeaders : 0);
    put32(block, steps + 36, elements ? c.elementTexts : c.strayCounts);
    put32(block, steps + 40, elements ? c.elementCoordinates : c.strayCounts);
    if (elements && c.elementHeaders > 0) {
        Out out{std::move(block)};
        for (int h = 0; h < c.elementHeaders; ++h) {
            for (int w = 0; w < 7; ++w)
                out.int32(h * 10 + w);
            out.text("Arial", 16);
        }
        for (int t = 0; t < c.elementTexts; ++t)
            out.text("label " + std::to_string(t), 80, ' ');
        for (int k = 0; k < c.elementCoordinates; ++k)
            for (int v = 0; v < 8; ++v)
                out.real(k + v / 8.0);
        block = std::move(out.bytes);
    }
    return block;
}

Bytes handMadeFile(int version, const Content& c)
{
    Out first;
    first.text("ORVAN00" + std::to_string(version), 8);
    first.text(c.dataPath, version >= 7 ? 260 : 81);
    first.int32(1);
    for (int slot = 0; slot < 64; ++slot)
        first.int32(slot == 0 ? 32788 : 0);
    if (version >= 8)
        first.text(c.pinboardPath, 260);

    Out second;
    second.text(c.text, c.text.size());

    Out counts;
    counts.int32(7);
    counts.int32(6);

    Out a;
    a.int32(static_cast<std::int32_t>(c.variables.size()));
    a.int32(41);
    const int variables = version >= 6 ? 64 : 32;
    const int columns = version >= 6 ? 128 : 64;
    for (int i = 0; i < variables; ++i)
        a.text(i < static_cast<int>(c.variables.size()) ? c.variables[static_cast<std::size_t>(i)]
               : i == 40                                  ? c.variable40
                                                          : std::string(),
               64);
    for (int i = 0; i < columns; ++i)
        a.text(i == 40 ? c.column40 : std::string(), 64);
    a.text("keep", 64);
    a.text("", 64);
    a.text("", 64);
    a.int32(9);  // views created
    for (int row = 0; row < 7; ++row)
        a.int32(row < 3 ? row + 1 : 0);
    for (int row = 0; row < 7; ++row)
        a.int32(row == 0 ? 8 : 0);
    a.int32(c.procCode);
    a.int32(7);
    a.int32(6);
    a.int32(2);  // active item
    const int words = version >= 4 ? 80 : 40;
    const int itemWords = version >= 4 ? 120 : 60;
    for (int i = 0; i < words; ++i)
        a.int32(100 + i);
    for (int i = 0; i < itemWords; ++i)
        a.int32(200 + i);
    for (int pane = 0; pane < 7; ++pane) {
        const Bytes block = paneBlock(version, pane, c);
        a.bytes.insert(a.bytes.end(), block.begin(), block.end());
    }
    if (version >= 6)
        a.text(c.title, 80, ' ');
    if (version >= 7)
        a.int32(kCreated);
    a.int32(3);
    for (int flag : {0, 1, 0})
        a.int32(flag);
    return container({first.bytes, second.bytes, counts.bytes, a.bytes});
}

// The hand-made version-8 file's content as the program's writer takes it.
CasebookContents contentsOf(const Content& c)
{
    CasebookContents contents;
    contents.dataFilePath = c.dataPath;
    contents.pinboardPath = c.pinboardPath;
    contents.text = c.text;
    contents.launchCommands[0] = 32788;
    SavedAnalysis a;
    a.variableCount = static_cast<std::int32_t>(c.variables.size());
    a.columnCount = 41;
    for (std::size_t i = 0; i < c.variables.size(); ++i)
        a.variables[i] = c.variables[i];
    a.variables[40] = c.variable40;
    a.columns[40] = c.column40;
    a.selection = "keep";
    a.viewsCreated = 9;
    a.textPaneItem = {1, 2, 3, 0, 0, 0, 0};
    a.graphPaneItem = {8, 0, 0, 0, 0, 0, 0};
    a.procCode = c.procCode;
    a.tabularItemCount = 7;
    a.graphicalItemCount = 6;
    a.activeItem = 2;
    for (int i = 0; i < 80; ++i)
        a.optionBlock1[static_cast<std::size_t>(i)] = 100 + i;
    for (int i = 0; i < 120; ++i)
        a.optionBlock2[static_cast<std::size_t>(i)] = 200 + i;
    for (int pane = 0; pane < 7; ++pane) {
        records::PaneGraphRecord& p = a.panes[static_cast<std::size_t>(pane)];
        p.axisScales.fill(records::ScalePair{0.0, 0.0});
        p.Backcolor = 1000 + pane;
        p.smoothingMethod = 2;
        p.smoothingSpan = 35;
        for (std::size_t axis = 0; axis < 4; ++axis) {
            p.tickTables[axis][0] = 3.0 + static_cast<double>(axis);
            p.tickTables[axis][41] = 9.5;
        }
        p.tickSteps[0] = 2.5;
    }
    records::PaneGraphRecord& p = a.panes[6];
    p.elementHeaders.emplace();
    for (int h = 0; h < c.elementHeaders; ++h) {
        records::TextElement e{h * 10, h * 10 + 1, h * 10 + 2, h * 10 + 3, h * 10 + 4, h * 10 + 5, h * 10 + 6, {}};
        std::strcpy(e.faceName.data(), "Arial");
        p.elementHeaders->push_back(e);
    }
    p.elementTexts.emplace();
    for (int t = 0; t < c.elementTexts; ++t) {
        records::TextLine line;
        line.fill(' ');
        const std::string text = "label " + std::to_string(t);
        std::copy(text.begin(), text.end(), line.begin());
        p.elementTexts->push_back(line);
    }
    p.elementCoordinates.emplace();
    for (int k = 0; k < c.elementCoordinates; ++k)
        p.elementCoordinates->push_back({k + 0.0, k + 0.125, k + 0.25, k + 0.375, k + 0.5, k + 0.625, k + 0.75,
                                         k + 0.875});
    p.elementHeaderCount = c.elementHeaders;
    p.elementTextCount = c.elementTexts;
    p.elementCoordinateCount = c.elementCoordinates;
    a.title = "My analysis";
    a.creationTime = kCreated;
    a.excludedRows = {0, 1, 0};
    contents.analyses.push_back(std::move(a));
    return contents;
}

// ---- Writing --------------------------------------------------------------------------------

TEST(CasebookFormat, TheWriterLaysOutVersionEightFieldByField)
{
    Content c;
    c.strayCounts = 0;
    CasebookContents contents = contentsOf(c);
    // Blank-padded on writing; the reader trims it again.
    contents.analyses[0].title = c.title;
    const Bytes written = writeCasebookBytes(contents);
    const Bytes expected = handMadeFile(8, c);
    ASSERT_EQ(written.size(), expected.size());
    for (std::size_t i = 0; i < written.size(); ++i)
        ASSERT_EQ(written[i], expected[i]) << "first difference at byte " << i;
}

TEST(CasebookFormat, AnEmptyCasebookHasThreeSectionsAndNoEndMarker)
{
    const Bytes bytes = writeCasebookBytes(CasebookContents{});
    EXPECT_EQ(word(bytes, 4), 4);
    EXPECT_EQ(word(bytes, 24), static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(word(bytes, 56), 0);
    EXPECT_EQ(word(bytes, 80), 0);
    for (std::size_t section = 1; section <= 3; ++section) {
        const auto at = static_cast<std::size_t>(word(bytes, 80 + 8 * section));
        EXPECT_EQ(bytes[at + 9], std::byte{0}) << section;
        EXPECT_EQ(word(bytes, 80 + 8 * section + 4), word(bytes, at + 12) + 20) << section;
    }
    EXPECT_EQ(word(bytes, static_cast<std::size_t>(word(bytes, 96)) + 16), 0);  // no text
    EXPECT_EQ(word(bytes, static_cast<std::size_t>(word(bytes, 104)) + 12), 0);  // no item counts
    const auto read = readCasebookBytes(bytes);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->text.empty());
    EXPECT_TRUE(read->analyses.empty());
}

TEST(CasebookFormat, LongTextsAreCutToTheirFieldsAndTitlesTrimmed)
{
    struct Case {
        std::string expression;
        std::string expressionRead;
        std::string title;
        std::string titleRead;
    };
    const std::string exact(64, 'x');
    const Case cases[] = {
        {exact, exact, std::string(90, 'T'), std::string(80, 'T')},
        {exact + "yz", exact, std::string(80, ' '), ""},
        {"log(mpg)", "log(mpg)", "  Fuel use ", "Fuel use"},
    };
    for (const Case& c : cases) {
        CasebookContents contents;
        SavedAnalysis a;
        a.variables[63] = c.expression;
        a.columns[127] = c.expression;
        a.title = c.title;
        contents.analyses.push_back(a);
        const auto read = readCasebookBytes(writeCasebookBytes(contents));
        ASSERT_TRUE(read) << c.expression;
        EXPECT_EQ(read->analyses[0].variables[63], c.expressionRead);
        EXPECT_EQ(read->analyses[0].columns[127], c.expressionRead);
        EXPECT_EQ(read->analyses[0].title, c.titleRead);
    }
}

// ---- Reading every version ------------------------------------------------------------------

TEST(CasebookFormat, EveryVersionFromThreeOnReadsItsOwnLayout)
{
    const Content c;
    for (int version = 3; version <= 8; ++version) {
        SCOPED_TRACE("version " + std::to_string(version));
        const auto read = readCasebookBytes(handMadeFile(version, c));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->version, version);
        EXPECT_EQ(read->dataFilePath, c.dataPath);
        EXPECT_EQ(read->pinboardPath, version >= 8 ? c.pinboardPath : "");
        EXPECT_EQ(read->text, c.text);
        EXPECT_EQ(read->launchCommands[0], 32788);
        ASSERT_EQ(read->analyses.size(), 1u);
        const SavedAnalysis& a = read->analyses[0];
        EXPECT_EQ(a.variableCount, 2);
        EXPECT_EQ(a.columnCount, 41);
        EXPECT_EQ(a.variables[1], "hp");
        EXPECT_EQ(a.variables[40], version >= 6 ? c.variable40 : "");
        EXPECT_EQ(a.columns[40], c.column40);
        EXPECT_EQ(a.selection, "keep");
        EXPECT_EQ(a.textPaneItem[2], 3);
        EXPECT_EQ(a.graphPaneItem[0], 8);
        EXPECT_EQ(a.procCode, 1616);
        EXPECT_EQ(a.graphicalItemCount, 6);
        EXPECT_EQ(a.activeItem, 2);
        EXPECT_EQ(a.optionBlock1[39], 139);
        EXPECT_EQ(a.optionBlock1[79], version >= 4 ? 179 : 0);
        EXPECT_EQ(a.optionBlock2[59], 259);
        EXPECT_EQ(a.optionBlock2[119], version >= 4 ? 319 : 0);
        for (std::size_t pane = 0; pane < 7; ++pane) {
            const records::PaneGraphRecord& p = a.panes[pane];
            EXPECT_EQ(p.Backcolor, 1000 + static_cast<int>(pane));
            EXPECT_EQ(p.smoothingMethod, version >= 8 ? 2 : 0);
            EXPECT_EQ(p.smoothingSpan, version >= 8 ? 35 : 0);
            EXPECT_EQ(p.tickTables[3][0], 6.0);
            // A shorter tick table fills the first 41 places.
            EXPECT_EQ(p.tickTables[3][version >= 5 ? 41 : 40], 9.5);
            EXPECT_EQ(p.tickSteps[0], 2.5);
        }
        // Without element headers no blocks are read and the other counts are not kept.
        EXPECT_FALSE(a.panes[0].elementTexts);
        EXPECT_EQ(a.panes[0].elementTextCount, 0);
        EXPECT_EQ(a.panes[0].elementCoordinateCount, 0);
        const records::PaneGraphRecord& p = a.panes[6];
        ASSERT_TRUE(p.elementHeaders && p.elementTexts && p.elementCoordinates);
        EXPECT_EQ(p.elementHeaderCount, 2);
        EXPECT_EQ((*p.elementHeaders)[1].refPosition, 16);
        EXPECT_STREQ((*p.elementHeaders)[1].faceName.data(), "Arial");
        EXPECT_EQ(std::string((*p.elementTexts)[2].data(), 7), "label 2");
        EXPECT_EQ((*p.elementCoordinates)[2].height, 2.875);
        EXPECT_EQ(a.title, version >= 6 ? "My analysis" : "");
        EXPECT_EQ(a.creationTime, version >= 7 ? static_cast<std::uint32_t>(kCreated) : 0u);
        EXPECT_EQ(a.excludedRows, (std::vector<std::int32_t>{0, 1, 0}));
    }
}

TEST(CasebookFormat, OldLayoutsOfFourAnalysesMoveToTheColumnTable)
{
    struct Case {
        int version;
        std::int32_t code;
        std::vector<std::string> variables;  // expected after reading
        std::vector<std::string> columns;
        std::int32_t variableCount;
        std::int32_t columnCount;
    };
    // The hand-made analysis has variables "mpg", "hp" (count 2) and 41 columns, column 0 empty.
    const Case cases[] = {
        {6, 1888, {"", ""}, {"mpg", "hp"}, 41, 2},
        {5, 1920, {"", ""}, {"mpg", "hp"}, 41, 2},
        {4, 1930, {"", ""}, {"mpg", "hp"}, 41, 2},
        {3, 1856, {"", ""}, {"mpg", "hp"}, 41, 2},
        {7, 1888, {"mpg", "hp"}, {"", ""}, 2, 41},
        {6, 1616, {"mpg", "hp"}, {"", ""}, 2, 41},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.version) + " " + std::to_string(k.code));
        Content c;
        c.procCode = k.code;
        c.column40.clear();
        const auto read = readCasebookBytes(handMadeFile(k.version, c));
        ASSERT_TRUE(read);
        const SavedAnalysis& a = read->analyses[0];
        EXPECT_EQ(a.variables[0], k.variables[0]);
        EXPECT_EQ(a.variables[1], k.variables[1]);
        EXPECT_EQ(a.columns[0], k.columns[0]);
        EXPECT_EQ(a.columns[1], k.columns[1]);
        EXPECT_EQ(a.variableCount, k.variableCount);
        EXPECT_EQ(a.columnCount, k.columnCount);
    }
}

// ---- Damaged files --------------------------------------------------------------------------

TEST(CasebookFormat, DamagedFilesAreRefusedWhole)
{
    const Bytes good = handMadeFile(8, Content{});
    ASSERT_TRUE(readCasebookBytes(good));
    const auto section = [&](std::size_t k) { return static_cast<std::size_t>(word(good, 80 + 8 * k)); };
    const std::size_t analysis = section(4) + 20;
    const std::size_t pane6 = analysis + 13364 + 6 * 3592;
    struct Damage {
        const char* what;
        std::size_t at;
        std::int64_t value;
        bool oneByte = false;
    };
    const Damage damages[] = {
        {"tag of version 2", section(1) + 20 + 7, '2', true},
        {"tag of version 9", section(1) + 20 + 7, '9', true},
        {"paged directory", 56, 1},
        {"more analyses than slots", section(1) + 20 + 268, 65},
        {"analysis count against the sections", section(1) + 20 + 268, 2},
        {"negative variable count", analysis, -1},
        {"variable count past the table", analysis, 65},
        {"views created past the panes", analysis + 12488, 15},
        {"text pane showing a graph item", analysis + 12492, 9},
        {"graph pane showing item 15", analysis + 12492 + 28, 15},
        {"element headers past the section", pane6 + 3580, 100000},
        {"negative element texts", pane6 + 3584, -1},
        {"text longer than its section", section(2) + 16, 1 << 20},
        {"section past the end of the file", 80 + 8 * 4, static_cast<std::int64_t>(good.size())},
        {"excluded rows past the end", good.size() - 16, 0x7FFFFFFF},
    };
    for (const Damage& d : damages) {
        Bytes bad = good;
        if (d.oneByte)
            bad[d.at] = static_cast<std::byte>(d.value);
        else
            put32(bad, d.at, d.value);
        EXPECT_FALSE(readCasebookBytes(bad)) << d.what;
    }
    EXPECT_FALSE(casebookVersion(Bytes(good.begin(), good.begin() + 1000)));
    for (std::size_t length = 0; length < good.size(); length += 97)
        EXPECT_FALSE(readCasebookBytes(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length))))
            << "cut at " << length;
}

}  // namespace
}  // namespace orvan::test
