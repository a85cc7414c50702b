/*
 * Builds wider values from single bytes, lowest first, so the host's byte order does not matter;
 * has is the bounds check to make before the reads.
 */
#pragma once

// Little-endian fields of a byte span, read only where the caller has checked they lie.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace gridell::little_endian {

// Subtracts instead of adding at + count, which could wrap: of 10 bytes, 3 at offset 8 fail
// because 3 > 2.
inline bool has(std::span<const std::byte> bytes, std::size_t at, std::size_t count)
{
    return at <= bytes.size() && count <= bytes.size() - at;
}
inline std::uint32_t u8(std::span<const std::byte> bytes, std::size_t at)
{
    return std::to_integer<std::uint32_t>(bytes[at]);
}
inline std::uint32_t u16(std::span<const std::byte> bytes, std::size_t at)
{
    return u8(bytes, at) | u8(bytes, at + 1) << 8;
}
inline std::uint32_t u32(std::span<const std::byte> bytes, std::size_t at)
{
    return u16(bytes, at) | u16(bytes, at + 2) << 16;
}
inline std::uint64_t u64(std::span<const std::byte> bytes, std::size_t at)
{
    return std::uint64_t{u32(bytes, at)} | std::uint64_t{u32(bytes, at + 4)} << 32;
}
inline double f64(std::span<const std::byte> bytes, std::size_t at)
{
    return std::bit_cast<double>(u64(bytes, at));
}

} // namespace gridell::little_endian
