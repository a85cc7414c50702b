#pragma once

// A font description in the layout the program keeps in its settings and hands between
// libraries: height in device pixels (negative: character height, positive: cell height),
// weight 0 to 1000 (400 normal, 700 bold), and the style bytes.

#include <array>
#include <cstdint>

namespace records {

struct LogicalFont {
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::array<char, 32> faceName{};  // NUL-terminated
};

}  // namespace records
