#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas_outputs.h"
#include "platform/canvas_painter.h"
#include "platform/opentype_layout.h"

namespace {

using namespace platform;

// ---- Layout tables made to order -----------------------------------------------------------

using Bytes = std::vector<std::uint8_t>;

void put16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
}
void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v >> 16);
    put16(b, v & 0xFFFF);
}
void putTag(Bytes& b, const std::string& tag)
{
    b.insert(b.end(), tag.begin(), tag.end());
}
void append(Bytes& b, const Bytes& more)
{
    b.insert(b.end(), more.begin(), more.end());
}

Bytes glyphList(const std::vector<std::uint32_t>& glyphs)
{
    Bytes b;
    put16(b, 1);
    put16(b, static_cast<std::uint32_t>(glyphs.size()));
    for (const std::uint32_t g : glyphs)
        put16(b, g);
    return b;
}
Bytes glyphRange(std::uint32_t first, std::uint32_t last)
{
    Bytes b;
    put16(b, 2);
    put16(b, 1);
    put16(b, first);
    put16(b, last);
    put16(b, 0);
    return b;
}

// A subtable of a kind that starts with its format and then its coverage (single and ligature
// substitutions, single and pair positioning): a few more words, then the coverage.
Bytes simple(const Bytes& coverage)
{
    Bytes b;
    put16(b, 1);
    put16(b, 10);
    put16(b, 0);
    put16(b, 0);
    put16(b, 0);
    append(b, coverage);
    return b;
}
// Marks attached to bases: the mark coverage and the base coverage.
Bytes markToBase(const Bytes& marks, const Bytes& bases)
{
    Bytes b;
    put16(b, 1);
    put16(b, 12);
    put16(b, static_cast<std::uint32_t>(12 + marks.size()));
    put16(b, 0);
    put16(b, 0);
    put16(b, 0);
    append(b, marks);
    append(b, bases);
    return b;
}
// A chained context of the third format: one input and one lookahead coverage.
Bytes chained(const Bytes& input, const Bytes& lookahead)
{
    Bytes b;
    put16(b, 3);
    put16(b, 0);
    put16(b, 1);
    put16(b, 14);
    put16(b, 1);
    put16(b, static_cast<std::uint32_t>(14 + input.size()));
    put16(b, 0);
    append(b, input);
    append(b, lookahead);
    return b;
}
Bytes extension(int type, const Bytes& inner)
{
    Bytes b;
    put16(b, 1);
    put16(b, static_cast<std::uint32_t>(type));
    put32(b, 8);
    append(b, inner);
    return b;
}

struct Lookup {
    int type = 1;
    Bytes subtable;
};
struct Feature {
    std::string tag;
    std::vector<std::uint32_t> lookups;
};

// A table of one script whose default language requires feature `required` (0xFFFF: none).
std::string layoutTable(const std::vector<Feature>& features, const std::vector<Lookup>& lookups,
                        std::uint32_t required = 0xFFFF, std::uint32_t variations = 0)
{
    Bytes scripts;
    put16(scripts, 1);
    putTag(scripts, "latn");
    put16(scripts, 8);
    put16(scripts, 4); // the script: its default language at 4
    put16(scripts, 0);
    put16(scripts, 0); // the language: no reordering table, the required feature, no others
    put16(scripts, required);
    put16(scripts, 0);

    Bytes featureList;
    put16(featureList, static_cast<std::uint32_t>(features.size()));
    Bytes featureTables;
    const auto featuresStart = static_cast<std::uint32_t>(2 + 6 * features.size());
    for (const Feature& f : features) {
        putTag(featureList, f.tag);
        put16(featureList, featuresStart + static_cast<std::uint32_t>(featureTables.size()));
        put16(featureTables, 0);
        put16(featureTables, static_cast<std::uint32_t>(f.lookups.size()));
        for (const std::uint32_t l : f.lookups)
            put16(featureTables, l);
    }
    append(featureList, featureTables);

    Bytes lookupList;
    put16(lookupList, static_cast<std::uint32_t>(lookups.size()));
    Bytes lookupTables;
    const auto lookupsStart = static_cast<std::uint32_t>(2 + 2 * lookups.size());
    for (const Lookup& l : lookups) {
        put16(lookupList, lookupsStart + static_cast<std::uint32_t>(lookupTables.size()));
        put16(lookupTables, static_cast<std::uint32_t>(l.type));
        put16(lookupTables, 0);
        put16(lookupTables, 1);
        put16(lookupTables, 8);
        append(lookupTables, l.subtable);
    }
    append(lookupList, lookupTables);

    Bytes table;
    const std::uint32_t header = variations ? 14 : 10;
    put16(table, 1);
    put16(table, variations ? 1 : 0);
    put16(table, header);
    put16(table, header + static_cast<std::uint32_t>(scripts.size()));
    put16(table, header + static_cast<std::uint32_t>(scripts.size() + featureList.size()));
    if (variations)
        put32(table, variations);
    append(table, scripts);
    append(table, featureList);
    append(table, lookupList);
    return std::string(table.begin(), table.end());
}

std::vector<int> marked(const std::string& table, bool positioning, const std::vector<std::uint32_t>& glyphs)
{
    std::vector<int> out;
    const std::vector<bool> marks = layoutMayActOn(table, positioning, glyphs);
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        if (marks[i])
            out.push_back(static_cast<int>(glyphs[i]));
    return out;
}

// The lookups of the features a shaper applies by default act on their glyphs; kerning, which
// the canvas turns off, and the features a text must ask for do not, unless a language requires
// them.
TEST(OpenTypeLayout, TheLookupsOfTheFeaturesAppliedMarkTheirGlyphs)
{
    const std::vector<std::uint32_t> glyphs = {3, 10, 11, 12, 20, 22, 30, 40, 41, 50, 60};
    const std::vector<Lookup> substitutions = {
        {4, simple(glyphList({10, 11}))},              // 0: ligatures starting at 10 and 11
        {1, simple(glyphRange(20, 25))},               // 1
        {7, extension(1, simple(glyphList({30})))},    // 2: behind an extension
        {6, chained(glyphList({40}), glyphList({41}))}, // 3: 40 followed by 41
        {1, simple(glyphList({50}))},                  // 4
    };
    struct Case {
        const char* what;
        std::vector<Feature> features;
        std::uint32_t required;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"ligatures", {{"liga", {0}}}, 0xFFFF, {10, 11}},
        {"kerning and figures asked for", {{"kern", {1}}, {"onum", {2}}, {"ss03", {4}}, {"cv12", {4}}}, 0xFFFF, {}},
        {"a feature asked for that the language requires", {{"kern", {1}}, {"smcp", {2}}}, 1, {30}},
        {"contextual alternates: input and context", {{"calt", {3}}}, 0xFFFF, {40, 41}},
        {"a tag this check does not know counts", {{"xyzw", {4}}, {"ss3x", {1}}}, 0xFFFF, {20, 22, 50}},
        {"no features", {}, 0xFFFF, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(marked(layoutTable(c.features, substitutions, c.required), false, glyphs), c.expected) << c.what;

    // Positioning: pairs kerned or spaced, marks on bases (the mark moves, the base stays).
    const std::vector<Lookup> positions = {
        {2, simple(glyphRange(10, 12))},
        {4, markToBase(glyphList({60}), glyphList({3}))},
    };
    EXPECT_EQ(marked(layoutTable({{"kern", {0}}, {"mark", {1}}}, positions), true, glyphs), (std::vector<int>{60}));
    EXPECT_EQ(marked(layoutTable({{"dist", {0}}}, positions), true, glyphs), (std::vector<int>{10, 11, 12}));
    // The same numbers read as a substitution table: type 4 is a ligature there, whose coverage
    // is the subtable's first.
    EXPECT_EQ(marked(layoutTable({{"liga", {1}}}, positions), false, glyphs), (std::vector<int>{60}));
}

// A table that cannot be read, or whose features may take other lookups, marks every glyph; a
// font without the table marks none.
TEST(OpenTypeLayout, WhatCannotBeReadMarksEveryGlyph)
{
    const std::vector<std::uint32_t> glyphs = {5, 6};
    const std::vector<int> all = {5, 6};
    const std::string table = layoutTable({{"liga", {0}}}, {{1, simple(glyphList({9}))}});
    ASSERT_TRUE(marked(table, false, glyphs).empty());
    EXPECT_TRUE(marked(std::string(), false, glyphs).empty());
    for (std::size_t cut = 1; cut < table.size(); cut += 3)
        EXPECT_EQ(marked(table.substr(0, cut), false, glyphs), all) << "cut at " << cut;
    EXPECT_EQ(marked(layoutTable({{"liga", {0}}}, {{1, simple(glyphList({9}))}}, 0xFFFF, 40), false, glyphs), all)
        << "feature variations";
    EXPECT_EQ(marked(layoutTable({{"liga", {1}}}, {{1, simple(glyphList({9}))}}), false, glyphs), all)
        << "a lookup past the list";
    EXPECT_EQ(marked(layoutTable({{"liga", {0}}}, {{9, simple(glyphList({9}))}}), false, glyphs), all)
        << "a lookup of no known type";
    EXPECT_EQ(marked(layoutTable({{"liga", {0}}}, {{7, extension(7, simple(glyphList({9})))}}), false, glyphs), all)
        << "an extension of an extension";
    std::string version = table;
    version[1] = 2;
    EXPECT_EQ(marked(version, false, glyphs), all) << "another major version";
}

// ---- Widths on this system's fonts ---------------------------------------------------------

// Once a font has measured enough texts, a text of printable characters may be measured as the
// sum of their advances: every width stays what the toolkit's shaping gives, on the faces the
// graphs use, upright and turned, plain and bold, for texts that kern, join or ligate in print.
TEST(CanvasOutputs, TextsMeasuredCharacterByCharacterMeasureAsShaped)
{
    std::vector<std::string> texts;
    for (char a = 0x20; a < 0x7F; ++a)
        for (char b = 0x20; b < 0x7F; ++b)
            texts.push_back(std::string{a, b});
    for (const char* t : {"ffi", "ffl", "fi", "fl", "AVAWAY", "To", "Ta", "LT", "1/2", "--", "...", "<=", "->", "!=",
                          "www", "Th", "office", "11", "17", "1 1", "16384", "  x  ", "Wave", "r\xE9sum\xE9", "\x80 12"})
        texts.push_back(t);
    for (int i = 1; i <= 16384; i += 97)
        texts.push_back(std::to_string(i));
    texts.push_back(std::string());

    const std::vector<Font> fonts = {
        {.face = "Arial", .height = 12},
        {.face = "Arial", .height = 27, .weight = kWeightBold},
        {.face = "Arial", .height = 11, .escapement = 900},
        {.face = "Times New Roman", .height = 17, .italic = true},
        {.face = "Courier New", .height = 16, .pitchAndFamily = kFixedPitch | kFamilyModern},
        {.face = "", .height = 14},
    };
    QImage device(10, 10, QImage::Format_RGB32);
    // The faces the graphs use add up the figures of their numbers at least.
    int withFigures = 0;
    for (const Font& font : fonts)
        withFigures += summedCharacters(font, device).find("0123456789") != std::string::npos;
    EXPECT_GT(withFigures, 0);
    for (const Font& font : fonts) {
        ImageOutput image({100, 100});
        Canvas& canvas = image.canvas();
        canvas.selectFont(font);
        const QFontMetrics shaped(qtFontFor(font, &device), &device);
        int summed = 0;
        for (const std::string& text : texts) {
            const int expected = shaped.horizontalAdvance(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
            if (text.find_first_of("\x80") != std::string::npos)
                continue; // not Latin-1
            ASSERT_EQ(canvas.textExtent(text).width, expected) << font.face << " " << font.height << ": \"" << text << "\"";
            summed += expected;
        }
        EXPECT_GT(summed, 0);
    }
}

}  // namespace
