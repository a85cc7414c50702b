#pragma once

// Letter case of Windows-1252 names: column names and the formula language's function names
// are compared without regard to it.

#include <algorithm>
#include <string_view>

namespace platform {

// The capital of a Windows-1252 letter; any other character unchanged.
inline char foldNameCase(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 'a' && byte <= 'z')
        return static_cast<char>(byte - 32);
    if (byte >= 0xE0 && byte != 0xF7 && byte != 0xFF)
        return static_cast<char>(byte - 32);
    switch (byte) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return c;
    }
}

inline bool sameNameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return foldNameCase(x) == foldNameCase(y); });
}

}  // namespace platform
