/*
 * Builds complete Casebook files byte by byte, without the program's own writer, so that a reader
 * can be tested against an independent layout. handMadeFile fills four sections through Out, which
 * appends little-endian values, and takes the seven pane blocks from paneBlock, which patches
 * fixed offsets with put32 and putReal. container then wraps the sections in a header with a
 * directory of offsets and sizes. Content supplies the values, and the version number decides
 * widths, table sizes and which fields exist. word reads a stored value back out of finished
 * bytes.
 */
#pragma once

// Casebook files of every version laid out by hand from the field table, by offsets and
// widths, for the tests and the fuzz executable: one analysis of the given procedure with
// recognisable values in the fields whose places differ between versions.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orvan::test {

using Bytes = std::vector<std::byte>;

struct Out {
    Bytes bytes;
    void int32(std::int64_t value)
    {
        // The conversion keeps the low 32 bits, so negative values come out in two's complement:
        // -1 is written as four bytes of 0xFF. Shifting, rather than copying memory, makes the
        // byte order independent of the host.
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
    // Writes exactly width bytes. A shorter value is filled up with pad, a longer one is cut, and
    // a value as long as the field gets no terminator: "keep" in 64 bytes is followed by 60 zeros.
    void text(const std::string& value, std::size_t width, char pad = '\0')
    {
        for (std::size_t i = 0; i < width; ++i)
            bytes.push_back(static_cast<std::byte>(i < value.size() ? value[i] : pad));
    }
};

// Overwrites four bytes in place and never grows the vector, so at + 4 must not exceed its size.
// Nothing checks this.
inline void put32(Bytes& bytes, std::size_t at, std::int64_t value)
{
    auto word = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i, word >>= 8)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::byte>(word & 0xFF);
}

inline void putReal(Bytes& bytes, std::size_t at, double value)
{
    auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i, bits >>= 8)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::byte>(bits & 0xFF);
}

inline std::int32_t word(const Bytes& bytes, std::size_t at)
{
    // Starts from the byte at the highest address, since the lowest one is stored first. The bytes
    // 20 04 00 00 give 0x420, which is 1056.
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(value);
}

// Each payload gets an 8-byte directory entry, starting at offset 88 of the 1056-byte header, and
// a 20-byte header of its own. The directory has room for 121 entries before it would run into the
// first section.
inline Bytes container(const std::vector<Bytes>& payloads)
{
    Bytes file(1056, std::byte{0});
    for (auto [at, value] : {std::pair{0, 1}, {8, 1}, {16, 1}, {36, 1025}, {44, 1}, {64, 1024}, {72, 1}})
        put32(file, static_cast<std::size_t>(at), value);
    put32(file, 4, static_cast<std::int64_t>(payloads.size()) + 1);
    for (std::size_t s = 0; s < payloads.size(); ++s) {
        // The entry is written before the section is appended, while the file's size is still the
        // section's offset. The size stored counts the 20-byte header too: a first payload of 349
        // bytes gets offset 1056 and size 369, and the next section starts at 1425.
        put32(file, 88 + 8 * s, static_cast<std::int64_t>(file.size()));
        put32(file, 92 + 8 * s, static_cast<std::int64_t>(payloads[s].size()) + 20);
        const std::size_t at = file.size();
        file.resize(at + 20, std::byte{0});
        file[at + 11] = std::byte{1};
        put32(file, at + 12, static_cast<std::int64_t>(payloads[s].size()));
        put32(file, at + 16, static_cast<std::int64_t>(payloads[s].size()));
        file.insert(file.end(), payloads[s].begin(), payloads[s].end());
    }
    // The total size is known only now that the last section is in place.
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
    std::string column40 = "wide";   // column-table entry 40, kept from version 3 on
    std::string variable40 = "late"; // variable-table entry 40, kept from version 6 on
    // The two leading blanks survive in the file, but the three trailing ones merge with the
    // blanks that pad the field to 80.
    std::string title = "  My analysis   ";
    std::int32_t elementHeaders = 2, elementTexts = 3, elementCoordinates = 3;
    // The text and coordinate counts of the panes without element headers.
    std::int32_t strayCounts = 5;
};

inline constexpr std::int32_t kCreated = 123456789;

inline int paneFixedSize(int version)
{
    // The sizes follow from the fields below: 24 bytes more from version 8 on, and from version 5
    // on one more 8-byte value for each of the four axes, 3568 - 3536 = 32.
    return version >= 8 ? 3592 : version >= 5 ? 3568 : 3536;
}

inline Bytes paneBlock(int version, int pane, const Content& c)
{
    Bytes block(static_cast<std::size_t>(paneFixedSize(version)), std::byte{0});
    put32(block, 4, 1000 + pane); // Backcolor
    // Before version 8 the 24 bytes are absent, so everything from the ticks on lies that much
    // earlier.
    const std::size_t shift = version >= 8 ? 0 : 24;
    if (version >= 8) {
        put32(block, 288, 2);  // smoothing method
        put32(block, 292, 35); // smoothing span
    }
    const std::size_t ticks = 2204 - shift;
    const std::size_t tickBytes = version >= 5 ? 336 : 328;
    // Marks the first and the last 8 bytes of each axis, so a reader using the wrong tickBytes
    // picks up a wrong value at one end or on the next axis.
    for (std::size_t axis = 0; axis < 4; ++axis) {
        putReal(block, ticks + axis * tickBytes, 3.0 + static_cast<double>(axis));
        putReal(block, ticks + axis * tickBytes + tickBytes - 8, 9.5); // the last stored tick value
    }
    // With version 8 this is 2204 + 4 * 336 = 3548. The coordinate count at steps + 40 is then the
    // last word of the 3592-byte block.
    const std::size_t steps = ticks + 4 * tickBytes;
    putReal(block, steps, 2.5);
    const bool elements = pane == 6;
    // The other panes have no headers but still carry the stray counts, with no element data
    // behind them. A reader that trusted those counts would run into the next pane.
    put32(block, steps + 32, elements ? c.elementHeaders : 0);
    put32(block, steps + 36, elements ? c.elementTexts : c.strayCounts);
    put32(block, steps + 40, elements ? c.elementCoordinates : c.strayCounts);
    if (elements && c.elementHeaders > 0) {
        // The elements follow the fixed part directly. With the default counts they add 2 * 44 + 3
        // * 80 + 3 * 64 = 520 bytes.
        Out out{std::move(block)};
        for (int h = 0; h < c.elementHeaders; ++h) {
            for (int w = 0; w < 7; ++w)
                out.int32(h * 10 + w);
            out.text("Arial", 16);
        }
        for (int t = 0; t < c.elementTexts; ++t)
            out.text("label " + std::to_string(t), 80, ' ');
        // Eighths are exact in binary, so the values can be compared for equality after reading.
        for (int k = 0; k < c.elementCoordinates; ++k)
            for (int v = 0; v < 8; ++v)
                out.real(k + v / 8.0);
        block = std::move(out.bytes);
    }
    return block;
}

inline Bytes handMadeFile(int version, const Content& c)
{
    Out first;
    // The width of 8 leaves one digit for the version; a two-digit number would lose its last
    // digit.
    first.text("ORVAN00" + std::to_string(version), 8);
    // With the 81-byte field the words after it start at offset 89, so a reader cannot count on
    // aligned integers here.
    first.text(c.dataPath, version >= 7 ? 260 : 81);
    first.int32(1);
    for (int slot = 0; slot < 64; ++slot)
        first.int32(slot == 0 ? 32788 : 0);
    if (version >= 8)
        first.text(c.pinboardPath, 260);

    Out second;
    // The text is stored without padding or terminator; its length is found only in the
    // container's sizes.
    second.text(c.text, c.text.size());

    Out counts;
    counts.int32(7);
    counts.int32(6);

    Out a;
    a.int32(static_cast<std::int32_t>(c.variables.size()));
    a.int32(41);
    const int variables = version >= 6 ? 64 : 32;
    const int columns = version >= 6 ? 128 : 64;
    // Entry 40 is reached only with the 64-entry table. In the older table of 32 entries
    // variable40 is left out.
    for (int i = 0; i < variables; ++i)
        a.text(i < static_cast<int>(c.variables.size()) ? c.variables[static_cast<std::size_t>(i)]
               : i == 40                                ? c.variable40
                                                        : std::string(),
               64);
    for (int i = 0; i < columns; ++i)
        a.text(i == 40 ? c.column40 : std::string(), 64);
    a.text("keep", 64);
    a.text("", 64);
    a.text("", 64);
    a.int32(9); // views created
    for (int row = 0; row < 7; ++row)
        a.int32(row < 3 ? row + 1 : 0);
    for (int row = 0; row < 7; ++row)
        a.int32(row == 0 ? 8 : 0);
    a.int32(c.procCode);
    a.int32(7);
    a.int32(6);
    a.int32(2); // active item
    const int words = version >= 4 ? 80 : 40;
    const int itemWords = version >= 4 ? 120 : 60;
    // The two runs start at 100 and 200 and do not overlap even at their longest, 100 to 179 and
    // 200 to 319, so a value read from the wrong place shows where it came from.
    for (int i = 0; i < words; ++i)
        a.int32(100 + i);
    for (int i = 0; i < itemWords; ++i)
        a.int32(200 + i);
    // Pane 6 comes last and is the one that can carry elements, so the blocks before it keep their
    // fixed size.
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
    // The order is part of the format: the directory entries follow the order of this list.
    return container({first.bytes, second.bytes, counts.bytes, a.bytes});
}

} // namespace orvan::test
