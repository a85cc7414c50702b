/*
 * Extracts one named stream from a compound file held in memory. The header leads to the
 * allocation table, the table makes the directory chain readable, and the directory entry gives
 * the stream's start and size. The data then comes either from ordinary sectors or from mini
 * sectors inside the root entry's stream. The result starts as kBroken, so each early return
 * reports a damaged file, and the status changes only once the stream is complete or the whole
 * directory has been searched.
 */
#include "datasheet/compound_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>

namespace gridell {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// Larger than any table index, so chainOf has to compare with it before its range test.
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kDirectoryEntrySize = 128;
// The entries start at 0x4C, and 76 + 109 * 4 = 512 is exactly the end of the header.
constexpr int kHeaderAllocationEntries = 109;

class Bytes {
public:
    explicit Bytes(std::span<const std::byte> bytes) : bytes_(bytes) {}
    // Subtracting instead of adding avoids overflow, and the first test keeps the subtraction from
    // wrapping. With 100 bytes, 8 bytes at 96 fail because only 4 are left.
    bool has(std::size_t at, std::size_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }
    // Little-endian: the bytes 34 12 give 0x1234. There is no range check here, so callers must
    // use has() or know the size first.
    std::uint32_t u16(std::size_t at) const
    {
        return std::to_integer<std::uint32_t>(bytes_[at]) | std::to_integer<std::uint32_t>(bytes_[at + 1]) << 8;
    }
    std::uint32_t u32(std::size_t at) const { return u16(at) | u16(at + 2) << 16; }
    std::span<const std::byte> span(std::size_t at, std::size_t count) const { return bytes_.subspan(at, count); }
    std::size_t size() const { return bytes_.size(); }

private:
    std::span<const std::byte> bytes_;
};

// Follows a chain through an allocation table; nullopt when it loops or leaves the table.
std::optional<std::vector<std::uint32_t>> chainOf(std::uint32_t first, const std::vector<std::uint32_t>& table)
{
    std::vector<std::uint32_t> chain;
    // A chain without repeats cannot be longer than the table, so reaching that length means a
    // loop. The table {1, 0} from sector 0 gives 0, 1 and then fails. A start equal to the end
    // mark gives an empty chain, not a failure.
    for (std::uint32_t at = first; at != kEndOfChain;) {
        if (at >= table.size() || chain.size() >= table.size())
            return std::nullopt;
        chain.push_back(at);
        at = table[at];
    }
    return chain;
}

struct Reader {
    Bytes file;
    std::size_t sectorSize = 0;
    std::vector<std::uint32_t> allocation;

    bool sectorInFile(std::uint32_t sector) const
    {
        // The header takes the place of one sector, so with 512-byte sectors sector 2 starts at
        // 1536. Widening before adding 1 keeps sector 0xFFFFFFFF from wrapping to 0.
        return file.has((std::size_t{sector} + 1) * sectorSize, sectorSize);
    }

    // The bytes of a chain of whole sectors; nullopt when a sector lies outside the file.
    std::optional<std::vector<std::byte>> readChain(std::uint32_t first, std::size_t limit) const
    {
        const auto chain = chainOf(first, allocation);
        if (!chain)
            return std::nullopt;
        std::vector<std::byte> out;
        for (const std::uint32_t sector : *chain) {
            // Whole sectors are added until the limit is reached, so the result can exceed it by
            // part of a sector and the caller trims it.
            if (out.size() >= limit)
                break;
            if (!sectorInFile(sector))
                return std::nullopt;
            const auto part = file.span((std::size_t{sector} + 1) * sectorSize, sectorSize);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
};

std::vector<std::uint32_t> wordsOf(const std::vector<std::byte>& bytes)
{
    const Bytes view(bytes);
    std::vector<std::uint32_t> words(bytes.size() / 4);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = view.u32(i * 4);
    return words;
}

bool sameName(std::span<const std::byte> entry, std::string_view name)
{
    const Bytes view(entry);
    // The length counts bytes of 16-bit characters including the closing zero: a four-letter name
    // is stored as 10, and 10 / 2 - 1 = 4.
    const std::uint32_t nameBytes = view.u16(64);
    if (nameBytes < 2 || nameBytes > 64 || nameBytes % 2 != 0 || nameBytes / 2 - 1 != name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const std::uint32_t c = view.u16(i * 2);
        if (c > 127 || std::tolower(static_cast<int>(c)) != std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

} // namespace

bool isCompoundFile(std::span<const std::byte> bytes)
{
    return bytes.size() >= kSignature.size() &&
           std::equal(kSignature.begin(), kSignature.end(), bytes.begin(),
                      [](std::uint8_t a, std::byte b) { return std::byte{a} == b; });
}

CompoundStream readCompoundStream(std::span<const std::byte> bytes, std::string_view name)
{
    CompoundStream result;
    const Bytes file(bytes);
    if (!isCompoundFile(bytes) || !file.has(0, kHeaderSize))
        return result;
    const std::uint32_t sectorShift = file.u16(0x1E);
    const std::uint32_t miniShift = file.u16(0x20);
    // The bounds keep the shifts valid, make a sector hold at least one 128-byte directory entry,
    // and keep mini sectors smaller than sectors.
    if (sectorShift < 7 || sectorShift > 16 || miniShift < 4 || miniShift >= sectorShift)
        return result;
    Reader reader{file, std::size_t{1} << sectorShift, {}};
    const std::size_t miniSize = std::size_t{1} << miniShift;
    const std::size_t sectorsInFile = bytes.size() / reader.sectorSize;
    const std::size_t wordsPerSector = reader.sectorSize / 4;

    // The sectors of the allocation table: 109 in the header, the rest in a chain of sectors
    // whose last word links the next.
    const std::uint32_t tableSectors = file.u32(0x2C);
    // Refusing an impossible count here bounds the lists built below by the file's size.
    if (tableSectors > sectorsInFile)
        return result;
    std::vector<std::uint32_t> tableSectorIds;
    for (int i = 0; i < kHeaderAllocationEntries && tableSectorIds.size() < tableSectors; ++i)
        tableSectorIds.push_back(file.u32(0x4C + 4 * static_cast<std::size_t>(i)));
    std::uint32_t extra = file.u32(0x44);
    // With 512-byte sectors each extra sector holds 127 numbers and a link, so 200 table sectors
    // take 109 from the header and 91 from the first extra sector. The hop limit ends a chain that
    // links back to itself.
    for (std::size_t hops = 0; tableSectorIds.size() < tableSectors; ++hops) {
        if (extra == kEndOfChain || extra == kFreeSector || hops > sectorsInFile || !reader.sectorInFile(extra))
            return result;
        const std::size_t at = (std::size_t{extra} + 1) * reader.sectorSize;
        for (std::size_t i = 0; i + 1 < wordsPerSector && tableSectorIds.size() < tableSectors; ++i)
            tableSectorIds.push_back(file.u32(at + 4 * i));
        extra = file.u32(at + 4 * (wordsPerSector - 1));
    }
    // The order must be kept, because word k of the joined table is the successor of sector k.
    for (const std::uint32_t sector : tableSectorIds) {
        if (!reader.sectorInFile(sector))
            return result;
        const std::size_t at = (std::size_t{sector} + 1) * reader.sectorSize;
        for (std::size_t i = 0; i < wordsPerSector; ++i)
            reader.allocation.push_back(file.u32(at + 4 * i));
    }

    const auto directory = reader.readChain(file.u32(0x30), bytes.size());
    if (!directory || directory->size() < kDirectoryEntrySize)
        return result;
    const Bytes entries(*directory);
    const std::size_t entryCount = directory->size() / kDirectoryEntrySize;
    const auto root = entries.span(0, kDirectoryEntrySize);
    // Entry 0 has to be the root (type 5), since its start sector locates the mini stream.
    if (std::to_integer<int>(root[0x42]) != 5)
        return result;

    // The entries are scanned in stored order without following the tree, so the first stream
    // (type 2) with a matching name wins, whatever storage it belongs to.
    for (std::size_t e = 1; e < entryCount; ++e) {
        const std::size_t at = e * kDirectoryEntrySize;
        if (std::to_integer<int>((*directory)[at + 0x42]) != 2 ||
            !sameName(entries.span(at, kDirectoryEntrySize), name))
            continue;
        const std::uint32_t start = entries.u32(at + 0x74);
        const std::size_t size = entries.u32(at + 0x78);
        const std::size_t cutoff = file.u32(0x38);
        std::optional<std::vector<std::byte>> stream;
        // The header's cutoff picks the place: if it is 4096, a stream of 4095 bytes is in mini
        // sectors and one of 4096 in ordinary sectors.
        if (size < cutoff) {
            // A small stream: mini sectors chained by the mini table, inside the root's stream.
            const auto miniTableBytes = reader.readChain(file.u32(0x3C), bytes.size());
            const auto miniStream = reader.readChain(Bytes(root).u32(0x74), bytes.size());
            if (!miniTableBytes || !miniStream)
                return result;
            const auto chain = chainOf(start, wordsOf(*miniTableBytes));
            if (!chain)
                return result;
            stream.emplace();
            for (const std::uint32_t mini : *chain) {
                if (stream->size() >= size)
                    break;
                const std::size_t from = std::size_t{mini} * miniSize;
                // The first comparison must come before the subtraction, which would otherwise
                // wrap for an offset past the end.
                if (from > miniStream->size() || miniStream->size() - from < miniSize)
                    return result;
                stream->insert(stream->end(), miniStream->begin() + static_cast<std::ptrdiff_t>(from),
                               miniStream->begin() + static_cast<std::ptrdiff_t>(from + miniSize));
            }
        } else {
            stream = reader.readChain(start, size);
        }
        // A chain that ends early is damage, while surplus is cut: 100 bytes in 64-byte mini
        // sectors arrive as 128 and are trimmed.
        if (!stream || stream->size() < size)
            return result;
        stream->resize(size);
        result.bytes = std::move(*stream);
        result.status = CompoundStatus::kRead;
        return result;
    }
    result.status = CompoundStatus::kNoSuchStream;
    return result;
}

} // namespace gridell
