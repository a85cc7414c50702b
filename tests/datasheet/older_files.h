#pragma once

// Small files of the two older kinds the program reads, put together by hand.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace orvan::test {

// Bytes of a file put together by hand.
struct Bytes {
    explicit Bytes(std::size_t size) : bytes(size) {}
    void word(std::size_t at, std::int32_t value) { std::memcpy(bytes.data() + at, &value, 4); }
    void half(std::size_t at, std::int16_t value) { std::memcpy(bytes.data() + at, &value, 2); }
    void text(std::size_t at, std::string_view t) { std::memcpy(bytes.data() + at, t.data(), t.size()); }
    std::vector<std::byte> bytes;
};

// An older-edition file: directory at the word at 16, column offsets at 24 + 8i. Columns
// Count (two-byte integers 5, missing, 9) and Label (texts "abcd", "efgh").
inline std::vector<std::byte> tqfFile()
{
    Bytes f(600);
    f.word(16, 100);
    f.bytes[109] = std::byte{1};
    f.bytes[110] = std::byte{2};
    f.half(111, 3);
    f.half(113, 80);
    std::memset(f.bytes.data() + 115, ' ', 240);
    f.text(195, "Count");
    f.bytes[195 + 18] = std::byte{'N'};
    f.text(275, "Label");
    f.bytes[275 + 18] = std::byte{'C'};
    f.word(24, 400);
    f.bytes[409] = std::byte{2};
    f.bytes[410] = std::byte{1};
    f.half(411, 3);
    f.half(413, 5);
    f.half(415, -32768);
    f.half(417, 9);
    f.word(32, 450);
    f.bytes[459] = std::byte{1};
    f.bytes[460] = std::byte{2};
    f.half(461, 2);
    f.half(463, 4);
    f.text(465, "abcdefgh");
    return f.bytes;
}

// A file of the sibling product: signature, 16-byte column records, 128-byte descriptions.
// Columns _Weight (two decimals: 1.25, missing, 3.50) and Name (texts "ab", "cd", "efgh").
inline std::vector<std::byte> lmfFile()
{
    Bytes f(512);
    f.half(0, 3);
    f.text(2, "EKNPJMHCRT");
    f.word(32, 100);
    f.word(36, 128 + 24);
    f.half(44, 8);
    f.word(48, 300);
    f.word(52, 128 + 12);
    f.half(60, 1);
    f.half(62, 4);
    f.text(100, "@Weight   12F2");
    const double values[] = {125.0, -32768.0, 350.0};
    std::memcpy(f.bytes.data() + 228, values, sizeof values);
    f.text(300, "Name      10C");
    f.text(428, "ab  cd  efgh");
    return f.bytes;
}

}  // namespace orvan::test
