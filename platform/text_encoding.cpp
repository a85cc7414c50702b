/*
 * Converts text between Windows-1252 and UTF-8 one character at a time, with a Unicode code point
 * as the step between. Bytes and code points are equal except for 0x80 to 0x9F, where
 * kHighControls serves both directions. Going to UTF-8 works for every byte; coming back, the
 * first malformed sequence or unmappable character gives up the whole text, with no substitute
 * written. decodeUtf8 is shared by that conversion and the validity check, so both reject the same
 * byte sequences.
 */
#include "platform/text_encoding.h"

#include <array>
#include <utility>

namespace platform {
namespace {

// 0x80 to 0x9F; the five bytes that Windows-1252 leaves undefined map to the C1 code point of
// the same value, so that every byte survives a round trip.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are the most needed, since cp1252ToCodePoint yields nothing above 0x2122; the caller
// must not pass a code point past 0xFFFF. Byte 0x80 becomes 0x20AC and is written as E2 82 AC.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

char32_t cp1252ToCodePoint(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

std::optional<unsigned char> codePointToCp1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<unsigned char>(cp);
    // The index gives the byte back: 0x20AC is entry 0, hence 0x80. Code point 0x80 itself is not
    // in the table and so yields nullopt.
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::string cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        appendUtf8(out, cp1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

namespace {

// The code point that starts at text[i] and its length in bytes; nullopt when the bytes there
// are not valid UTF-8.
std::optional<std::pair<char32_t, std::size_t>> decodeUtf8(std::string_view text, std::size_t i)
{
    // The caller must pass an i inside the text, as this byte is read without a check.
    const auto lead = static_cast<unsigned char>(text[i]);
    char32_t cp = 0;
    std::size_t length = 0;
    if (lead < 0x80) {
        cp = lead;
        length = 1;
    } else if ((lead & 0xE0) == 0xC0) {
        cp = lead & 0x1F;
        length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        cp = lead & 0x0F;
        length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
        cp = lead & 0x07;
        length = 4;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text is rejected before its absent bytes are read.
    if (i + length > text.size())
        return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms are not valid UTF-8.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // The bytes C0 80 decode to 0, below the two-byte minimum of 0x80, and are refused.
    if (cp < kMinimum[length])
        return std::nullopt;
    return std::pair{cp, length};
}

}  // namespace

std::optional<std::string> utf8ToCp1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // A run of plain ASCII is the same in both.
        std::size_t plain = i;
        while (plain < text.size() && static_cast<unsigned char>(text[plain]) < 0x80)
            ++plain;
        out.append(text, i, plain - i);
        i = plain;
        if (i == text.size())
            break;
        const auto decoded = decodeUtf8(text, i);
        if (!decoded)
            return std::nullopt;
        const auto byte = codePointToCp1252(decoded->first);
        if (!byte)
            return std::nullopt;
        out += static_cast<char>(*byte);
        i += decoded->second;
    }
    return out;
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto decoded = decodeUtf8(text, i);
        if (!decoded)
            return false;
        i += decoded->second;
    }
    return true;
}

}  // namespace platform
