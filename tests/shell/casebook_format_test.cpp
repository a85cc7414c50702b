// The Casebook file's bytes: the layout written, the layouts of every version read, and
// damaged files refused. The expected files are laid out from the field table by offsets and
// widths (casebook_layouts.h), independently of the program's writer.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "shell/casebook_format.h"
#include "tests/shell/casebook_layouts.h"

namespace orvan::test {
namespace {

// The hand-made version-8 file's content as the program's writer takes it.
CasebookContents contentsOf(const Content& c)
{
    CasebookContents contents;
    contents.dataFilePath = c.dataPath;
    contents.pinboardPath = c.pinboardPath;
    contents.text = c.text;
    // The version test looks for this same number, so it must match what the hand-made file stores
    // in its first launch command.
    contents.launchCommands[0] = 32788;
    SavedAnalysis a;
    // The count covers only the two leading names, yet slot 40 is filled as well. The table is
    // stored whole whatever its count says, and slot 40 is where the layouts differ: versions
    // below 6 read it back empty.
    a.variableCount = static_cast<std::int32_t>(c.variables.size());
    a.columnCount = 41;
    for (std::size_t i = 0; i < c.variables.size(); ++i)
        a.variables[i] = c.variables[i];
    a.variables[40] = c.variable40;
    a.columns[40] = c.column40;
    a.selection = "keep";
    a.viewsCreated = 9;
    // Item numbers fall in different ranges for the two kinds of pane: the damage test has 9
    // refused in a text pane, while 8 is a valid item in a graph pane.
    a.textPaneItem = {1, 2, 3, 0, 0, 0, 0};
    a.graphPaneItem = {8, 0, 0, 0, 0, 0, 0};
    a.procCode = c.procCode;
    a.tabularItemCount = 7;
    a.graphicalItemCount = 6;
    a.activeItem = 2;
    // Each entry encodes its own index, so a shifted or shortened block shows at once: entry 39
    // holds 139 and entry 79 holds 179. The second block does the same from 200, which makes entry
    // 119 hold 319.
    for (int i = 0; i < 80; ++i)
        a.optionBlock1[static_cast<std::size_t>(i)] = 100 + i;
    for (int i = 0; i < 120; ++i)
        a.optionBlock2[static_cast<std::size_t>(i)] = 200 + i;
    for (int pane = 0; pane < 7; ++pane) {
        records::PaneGraphRecord& p = a.panes[static_cast<std::size_t>(pane)];
        p.axisScales.fill(records::ScalePair{0.0, 0.0});
        // A different value in each pane shows up panes that are read in the wrong order or at the
        // wrong stride.
        p.Backcolor = 1000 + pane;
        p.smoothingMethod = 2;
        p.smoothingSpan = 35;
        for (std::size_t axis = 0; axis < 4; ++axis) {
            // The first place differs by axis (3.0 to 6.0) and the last of the 42 places holds
            // 9.5, so both ends of every table can be checked. Older layouts have 41 places, and
            // there the 9.5 comes back at index 40.
            p.tickTables[axis][0] = 3.0 + static_cast<double>(axis);
            p.tickTables[axis][41] = 9.5;
        }
        p.tickSteps[0] = 2.5;
    }
    // Only the last pane gets element blocks. Panes 0 to 5 keep theirs absent, which gives the
    // tests both cases in one analysis.
    records::PaneGraphRecord& p = a.panes[6];
    p.elementHeaders.emplace();
    for (int h = 0; h < c.elementHeaders; ++h) {
        // Header h holds h * 10 plus the field's position, so the seventh number of header 1 is
        // 16. The empty braces zero the face name before the copy, which leaves no stray bytes
        // after "Arial" and its null.
        records::TextElement e{h * 10, h * 10 + 1, h * 10 + 2, h * 10 + 3, h * 10 + 4, h * 10 + 5, h * 10 + 6, {}};
        std::strcpy(e.faceName.data(), "Arial");
        p.elementHeaders->push_back(e);
    }
    p.elementTexts.emplace();
    for (int t = 0; t < c.elementTexts; ++t) {
        records::TextLine line;
        // A text line is padded with blanks and has no terminating null, so whoever reads it must
        // give a length, as the version test does with the 7 characters of "label 2".
        line.fill(' ');
        const std::string text = "label " + std::to_string(t);
        std::copy(text.begin(), text.end(), line.begin());
        p.elementTexts->push_back(line);
    }
    p.elementCoordinates.emplace();
    // Steps of an eighth are exact in binary, so the values can be compared with plain equality
    // after a round trip. The eighth number of entry 2 is 2.875.
    for (int k = 0; k < c.elementCoordinates; ++k)
        p.elementCoordinates->push_back(
            {k + 0.0, k + 0.125, k + 0.25, k + 0.375, k + 0.5, k + 0.625, k + 0.75, k + 0.875});
    // The counts are fields of their own beside the vectors and have to be set to agree with them.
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
    // contentsOf sets no element counts on panes 0 to 5, so the hand-made file must have none
    // there either, or the bytes would differ.
    c.strayCounts = 0;
    CasebookContents contents = contentsOf(c);
    // Blank-padded on writing; the reader trims it again.
    contents.analyses[0].title = c.title;
    const Bytes written = writeCasebookBytes(contents);
    const Bytes expected = handMadeFile(8, c);
    // The sizes must agree before the loop, which indexes both buffers by the written length. The
    // loop's own assertion stops at the first difference instead of reporting every byte after it.
    ASSERT_EQ(written.size(), expected.size());
    for (std::size_t i = 0; i < written.size(); ++i)
        ASSERT_EQ(written[i], expected[i]) << "first difference at byte " << i;
}

TEST(CasebookFormat, AnEmptyCasebookHasThreeSectionsAndNoEndMarker)
{
    const Bytes bytes = writeCasebookBytes(CasebookContents{});
    EXPECT_EQ(word(bytes, 4), 4);
    // The header repeats the size of the whole file.
    EXPECT_EQ(word(bytes, 24), static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(word(bytes, 56), 0);
    EXPECT_EQ(word(bytes, 80), 0);
    // Directory entries are 8 bytes from offset 80 on, each an offset followed by a length. A
    // section starts with a 20-byte header whose word at 12 is the size of its data, so the
    // directory's length must be that size plus 20.
    for (std::size_t section = 1; section <= 3; ++section) {
        const auto at = static_cast<std::size_t>(word(bytes, 80 + 8 * section));
        EXPECT_EQ(bytes[at + 9], std::byte{0}) << section;
        EXPECT_EQ(word(bytes, 80 + 8 * section + 4), word(bytes, at + 12) + 20) << section;
    }
    EXPECT_EQ(word(bytes, static_cast<std::size_t>(word(bytes, 96)) + 16), 0);  // no text
    EXPECT_EQ(word(bytes, static_cast<std::size_t>(word(bytes, 104)) + 12), 0); // no item counts
    const auto read = readCasebookBytes(bytes);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->text.empty());
    EXPECT_TRUE(read->analyses.empty());
}

TEST(CasebookFormat, LongTextsAreCutToTheirFieldsAndTitlesTrimmed)
{
    // The cases cover a text that fills its field exactly, one of 66 characters cut to 64, a title
    // of 90 cut to 80, a title of blanks only that reads as empty, and blanks trimmed from both
    // ends while the inner one stays.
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
        // High slots are used without setting the counts, so the names must survive even though no
        // count covers them.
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
    // The default procedure code is 1616, which is not one of the codes whose tables are exchanged
    // in old versions, so variables and columns stay where they were written.
    const Content c;
    for (int version = 3; version <= 8; ++version) {
        SCOPED_TRACE("version " + std::to_string(version));
        const auto read = readCasebookBytes(handMadeFile(version, c));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->version, version);
        EXPECT_EQ(read->dataFilePath, c.dataPath);
        // A field that a version does not have must come back empty or zero, not as bytes of
        // whatever follows it. The version conditions below state where each field first appears.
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
        // Version 3 stores shorter option blocks: entries 39 and 59 are present in every version,
        // while 79 and 119 are zero before version 4.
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
        // All three blocks must be present before the lines below dereference them.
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

// For codes 1888, 1920, 1930 and 1856 in versions below 7, the reader exchanges the two tables
// together with their counts, so 2 variables and 41 columns become 41 and 2. The last two cases
// hold the limits: version 7 with such a code and version 6 with code 1616 are left as stored.
TEST(CasebookFormat, OldLayoutsOfFourAnalysesMoveToTheColumnTable)
{
    struct Case {
        int version;
        std::int32_t code;
        std::vector<std::string> variables; // expected after reading
        std::vector<std::string> columns;
        std::int32_t variableCount;
        std::int32_t columnCount;
    };
    // The hand-made analysis has variables "mpg", "hp" (count 2) and 41 columns, column 0 empty.
    const Case cases[] = {
        {6, 1888, {"", ""}, {"mpg", "hp"}, 41, 2}, {5, 1920, {"", ""}, {"mpg", "hp"}, 41, 2},
        {4, 1930, {"", ""}, {"mpg", "hp"}, 41, 2}, {3, 1856, {"", ""}, {"mpg", "hp"}, 41, 2},
        {7, 1888, {"mpg", "hp"}, {"", ""}, 2, 41}, {6, 1616, {"mpg", "hp"}, {"", ""}, 2, 41},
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
    // The undamaged file has to read first, otherwise the refusals below would prove nothing about
    // the damage.
    ASSERT_TRUE(readCasebookBytes(good));
    const auto section = [&](std::size_t k) { return static_cast<std::size_t>(word(good, 80 + 8 * k)); };
    // Section 4 holds the analysis, and its data begins after the 20-byte section header with the
    // variable count.
    const std::size_t analysis = section(4) + 20;
    // Pane records are 3592 bytes each and start 13364 bytes into the analysis, which puts pane 6
    // at 34916. The element counts are the last three words of a record, the first of them at
    // 3580.
    const std::size_t pane6 = analysis + 13364 + 6 * 3592;
    struct Damage {
        const char* what;
        std::size_t at;
        std::int64_t value;
        bool oneByte = false;
    };
    // Offsets are absolute in the good file. The two item tables have seven words each, so the
    // graph panes begin 28 bytes after the text panes, and 15 views is one more than the 14 panes.
    // The excluded rows end the file as a count and three values, 16 bytes in all, so the last
    // case overwrites that count.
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
        // A fresh copy for each case keeps one kind of damage from hiding behind another.
        Bytes bad = good;
        if (d.oneByte)
            bad[d.at] = static_cast<std::byte>(d.value);
        else
            put32(bad, d.at, d.value);
        EXPECT_FALSE(readCasebookBytes(bad)) << d.what;
    }
    EXPECT_FALSE(casebookVersion(Bytes(good.begin(), good.begin() + 1000)));
    // The step of 97 is no multiple of a field's width, so the cuts fall inside fields as well as
    // between them. Length 0 is included and the full length is not.
    for (std::size_t length = 0; length < good.size(); length += 97)
        EXPECT_FALSE(readCasebookBytes(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length))))
            << "cut at " << length;
}

// A stored text's length and the user's axis settings become counts: one that is no number
// (NaN, either infinity) makes the file damaged, where a number of any size does not.
TEST(CasebookFormat, ALengthOrAxisSettingThatIsNoNumberIsADamagedFile)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::function<void(records::PaneGraphRecord&, double)> damage;
    };
    // Both settings are applied to pane 6, the only one whose coordinates are present, so the
    // dereference is valid there.
    const Case cases[] = {
        {"a text's length", [](records::PaneGraphRecord& p, double v) { (*p.elementCoordinates)[1].length = v; }},
        {"an axis setting", [](records::PaneGraphRecord& p, double v) { p.userAxisSettings[2][1] = v; }},
    };
    for (const Case& c : cases)
        for (const double value : {kNaN, kInfinity, -kInfinity, 1e300}) {
            // The contents are rebuilt for every value, so just one field is damaged at a time.
            CasebookContents contents = contentsOf(Content{});
            c.damage(contents.analyses[0].panes[6], value);
            // The writer stores the value as it is and the refusal comes from the reader. 1e300 is
            // finite and must be accepted, although it is far beyond the range of any integer
            // count.
            EXPECT_EQ(readCasebookBytes(writeCasebookBytes(contents)).has_value(), std::isfinite(value))
                << c.what << " " << value;
        }
}

} // namespace
} // namespace orvan::test
