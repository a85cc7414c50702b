/*
 * Finds, checks and decodes the numbered arrays of a block file, and lays out new ones in memory.
 * For reading, readHeader must succeed first, since it sets the table depth and object count that
 * the lookups rely on; object then follows the table entry to the array's header and returns where
 * its values start, for readNumberAt and its companions to fetch. For writing, BlockImage computes
 * every position in its constructor, hands out the value bytes for the put functions to fill, and
 * keeps the finished bytes. Both directions share the layout constants and the size functions, so
 * a change to one side must be matched on the other.
 */
#include "datasheet/block_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>

namespace gridell {
namespace {

// Objects count from 1, so the first entry lies at 88, the same place where a paged file keeps its
// page list. The table depth decides how those bytes are read.
constexpr std::int64_t kTableStart = 80;  // entry n of a flat table lies at 80 + 8n
constexpr std::int64_t kPageList = 88;    // the page offsets of a paged table
constexpr std::int64_t kLevelsWord = 56;
constexpr std::int64_t kNextFreeWord = 4;
constexpr std::int64_t kEndWord = 24;
// Equals 1024 pages of 128 entries.
constexpr int kObjectsPerSecondLevel = 131072;
// Far beyond any file the program writes, small enough that no count can overflow.
constexpr int kMostObjects = 1 << 20;
// Far above the largest four-byte count, so a product held at this limit can't equal an element
// count by accident.
constexpr std::int64_t kProductLimit = std::int64_t{1} << 40;

// The length is taken once at opening, and the bounds of later reads are checked against it. Each
// read seeks for itself, so reads may come in any order.
class FileBytes : public ByteSource {
public:
    explicit FileBytes(const std::filesystem::path& file) : in_(file, std::ios::binary)
    {
        if (in_.is_open()) {
            in_.seekg(0, std::ios::end);
            // tellg gives -1 on failure; turning that into 0 makes every read of one or more bytes
            // fail.
            size_ = static_cast<std::int64_t>(in_.tellg());
            if (size_ < 0)
                size_ = 0;
        }
    }
    bool isOpen() const { return in_.is_open(); }
    std::int64_t size() const override { return size_; }

    bool read(std::int64_t offset, std::span<std::byte> out) override
    {
        // Subtracting the offset from the size, instead of adding the length to the offset, keeps
        // the check free of overflow. An empty read at the very end is allowed.
        if (offset < 0 || offset > size_ || static_cast<std::int64_t>(out.size()) > size_ - offset)
            return false;
        // A short read leaves the stream's fail bit set, which would make every later seek and
        // read fail too.
        in_.clear();
        in_.seekg(offset);
        in_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
        return in_.gcount() == static_cast<std::streamsize>(out.size());
    }

private:
    std::ifstream in_;
    std::int64_t size_ = 0;
};

// Goes from the last byte, the most significant, to the first: 20 04 in hexadecimal becomes
// 0x0420, or 1056. Shifting makes the result independent of the machine's own byte order.
std::uint64_t littleEndian(std::span<const std::byte> bytes)
{
    std::uint64_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;)
        value = value << 8 | static_cast<std::uint64_t>(bytes[i]);
    return value;
}

// N is the width in bytes, from 1 to 8 to fit the result.
template <std::size_t N>
std::optional<std::uint64_t> readLittleEndian(ByteSource& source, std::int64_t offset)
{
    std::byte bytes[N];
    if (!source.read(offset, bytes))
        return std::nullopt;
    return littleEndian(bytes);
}

void putLittleEndian(std::byte* at, std::uint64_t value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i, value >>= 8)
        at[i] = static_cast<std::byte>(value & 0xFF);
}

// Keeps the low 32 bits of the value. The buffer must already reach four bytes past the offset.
void putWord(std::vector<std::byte>& bytes, std::int64_t offset, std::int64_t value)
{
    putLittleEndian(bytes.data() + offset, static_cast<std::uint32_t>(value), 4);
}

// Sixteen fixed bytes, then a four-byte extent for each dimension: a matrix header takes 24 bytes.
std::int64_t headerSize(std::size_t dimensions)
{
    return 16 + 4 * static_cast<std::int64_t>(dimensions);
}

// Pages a paged table needs for this many objects; 0 for a flat table.
int pagesFor(std::size_t objects)
{
    // 117 objects still fit the flat table, while 118 give 117 / 117 + 1 = 2 pages. The divisor
    // 117 is below the 128 entries a page holds, so the pages can't run short. No objects gives -1
    // here and thus a flat table.
    const auto afterFirst = static_cast<int>(objects) - 1;
    return afterFirst > kMostFlatObjectsAfterFirst ? afterFirst / (kMostFlatObjectsAfterFirst + 1) + 1 : 0;
}

}  // namespace

ByteSource::~ByteSource() = default;

// The bytes belong to the caller, whose buffer must stay alive as long as this source is used.
bool MemoryBytes::read(std::int64_t offset, std::span<std::byte> out)
{
    if (offset < 0 || offset > size() || static_cast<std::int64_t>(out.size()) > size() - offset)
        return false;
    std::copy_n(bytes_.data() + offset, out.size(), out.data());
    return true;
}

std::unique_ptr<ByteSource> openFileBytes(const std::filesystem::path& file)
{
    auto bytes = std::make_unique<FileBytes>(file);
    if (!bytes->isOpen())
        return nullptr;
    return bytes;
}

std::optional<std::uint8_t> readUint8(ByteSource& source, std::int64_t offset)
{
    const auto value = readLittleEndian<1>(source, offset);
    return value ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(*value)) : std::nullopt;
}

std::optional<std::int16_t> readInt16(ByteSource& source, std::int64_t offset)
{
    const auto value = readLittleEndian<2>(source, offset);
    // Going through the unsigned type of the same width restores the sign: 0xFFFF becomes -1.
    return value ? std::optional<std::int16_t>(static_cast<std::int16_t>(static_cast<std::uint16_t>(*value)))
                 : std::nullopt;
}

std::optional<std::int32_t> readInt32(ByteSource& source, std::int64_t offset)
{
    const auto value = readLittleEndian<4>(source, offset);
    return value ? std::optional<std::int32_t>(static_cast<std::int32_t>(static_cast<std::uint32_t>(*value)))
                 : std::nullopt;
}

std::optional<double> readDouble(ByteSource& source, std::int64_t offset)
{
    const auto value = readLittleEndian<8>(source, offset);
    return value ? std::optional<double>(std::bit_cast<double>(*value)) : std::nullopt;
}

std::optional<int> ReadBitAt(ByteSource& source, std::int64_t dataStart, std::int64_t index)
{
    // Division rounds toward zero, so index -1 would otherwise land in byte 0 with a shift of 8
    // and read as a plain 0.
    if (index < 0)
        return std::nullopt;
    const auto byte = readUint8(source, dataStart + index / 8);
    if (!byte)
        return std::nullopt;
    // Index 10 lies in byte 1 and is shifted right by 5, which leaves the third bit from the top.
    return (*byte >> (7 - index % 8)) & 1;
}

std::optional<double> readNumberAt(ByteSource& source, int kind, std::int64_t dataStart, std::int64_t index)
{
    switch (kind) {
    case records::kStoredBits: {
        const auto bit = ReadBitAt(source, dataStart, index);
        return bit ? std::optional<double>(*bit) : std::nullopt;
    }
    case records::kStoredIntegers: {
        const auto number = readInt32(source, dataStart + 4 * index);
        return number ? std::optional<double>(*number) : std::nullopt;
    }
    // Kinds other than bits and integers are read as eight-byte doubles, so the caller must not
    // pass a character array.
    default: return readDouble(source, dataStart + 8 * index);
    }
}

std::int64_t elementSize(int kind)
{
    switch (kind) {
    case records::kStoredCharacters: return 1;
    case records::kStoredIntegers: return 4;
    case records::kStoredDoubles: return 8;
    default: return 0;
    }
}

std::int64_t objectDataSize(int kind, std::int64_t count)
{
    // Bits are rounded up to whole bytes: 10 bits take 2.
    return kind == records::kStoredBits ? (count + 7) / 8 : count * elementSize(kind);
}

// Until this succeeds the object count stays 0 and every lookup answers nullopt. The members are
// set after the last check, so a failed call leaves them as they were.
bool BlockFileReader::readHeader()
{
    if (source_.size() < kBlockHeaderSize)
        return false;
    const auto levels = readInt32(source_, kLevelsWord);
    const auto nextFree = readInt32(source_, kNextFreeWord);
    if (!levels || !nextFree || *levels < kFlatTable || *levels > kTwoLevelTable || *nextFree < 1 ||
        *nextFree > kMostObjects)
        return false;
    // Entry 121 starts at 80 + 968 = 1048 and ends at 1056, right at the end of the header. A
    // further one would be read from the objects' own bytes.
    if (*levels == kFlatTable && *nextFree - 1 > kFlatTableEntries)
        return false;
    levels_ = *levels;
    objectCount_ = *nextFree - 1;
    return true;
}

bool BlockFileReader::endMarkerMatches()
{
    const auto end = readInt32(source_, kEndWord);
    // The end word is the offset of the last byte, one less than the length. It is widened before
    // the addition, which would overflow at the largest four-byte value.
    if (!end || std::int64_t{*end} + 1 != source_.size())
        return false;
    const auto marker = readUint8(source_, *end);
    return marker && *marker == 0xFF;
}

// Computes where the entry lies without checking the number, which FindObjectOffset has done
// before calling.
std::optional<std::int64_t> BlockFileReader::entryOffset(int number)
{
    const std::int64_t index = number - 1;
    switch (levels_) {
    case kFlatTable: return kTableStart + 8 * static_cast<std::int64_t>(number);
    case kPagedTable: {
        // Object 130 has index 129, so its page offset is the second list word, at 92, and its
        // entry lies 8 bytes into that page.
        const std::int64_t listWord = kPageList + 4 * (index / kEntriesPerPage);
        // The page list has to end inside the header, which leaves room for 242 pages.
        if (listWord + 4 > kBlockHeaderSize)
            return std::nullopt;
        const auto page = readInt32(source_, listWord);
        if (!page || *page < kBlockHeaderSize)
            return std::nullopt;
        return *page + 8 * (index % kEntriesPerPage);
    }
    default: {
        // Object 131073 has index 131072 and so uses the second list word; its page number is
        // 1024, which puts the page's offset 4096 bytes into that table.
        const std::int64_t listWord = kPageList + 4 * (index / kObjectsPerSecondLevel);
        if (listWord + 4 > kBlockHeaderSize)
            return std::nullopt;
        const auto table = readInt32(source_, listWord);
        if (!table || *table < kBlockHeaderSize)
            return std::nullopt;
        // A table is indexed by the object's page number counted from the first object.
        const auto page = readInt32(source_, *table + 4 * (index / kEntriesPerPage));
        if (!page || *page < kBlockHeaderSize)
            return std::nullopt;
        return *page + 8 * (index % kEntriesPerPage);
    }
    }
}

std::optional<std::int64_t> BlockFileReader::FindObjectOffset(int number, std::int64_t* entrySize)
{
    if (number < 1 || number > objectCount_)
        return std::nullopt;
    const auto entry = entryOffset(number);
    if (!entry)
        return std::nullopt;
    const auto offset = readInt32(source_, *entry);
    const auto size = readInt32(source_, *entry + 4);
    // An object may not start inside the header nor end beyond the file. The sum is made in 64
    // bits, since two four-byte values can exceed 32 bits. Later checks may therefore measure
    // against the entry size alone.
    if (!offset || !size || *offset < kBlockHeaderSize || *size < 0 ||
        static_cast<std::int64_t>(*offset) + *size > source_.size())
        return std::nullopt;
    if (entrySize)
        *entrySize = *size;
    return *offset;
}

std::optional<BlockObject> BlockFileReader::object(int number)
{
    BlockObject found;
    const auto offset = FindObjectOffset(number, &found.entrySize);
    if (!offset)
        return std::nullopt;
    found.headerOffset = *offset;
    const auto kind = readUint8(source_, *offset + 10);
    const auto dimensions = readUint8(source_, *offset + 11);
    const auto count = readInt32(source_, *offset + 12);
    if (!kind || !dimensions || !count || *kind > records::kStoredDoubles || *dimensions > kMostObjectDimensions ||
        *count < 0)
        return std::nullopt;
    found.kind = *kind;
    found.storedDimensions = *dimensions;
    found.elementCount = *count;
    // An extent of 0 makes the product 0, which then agrees with an element count of 0. The test
    // for a positive extent below also keeps the division from dividing by zero.
    std::int64_t product = 1;
    for (int d = 0; d < *dimensions; ++d) {
        const auto extent = readInt32(source_, *offset + 16 + 4 * d);
        if (!extent || *extent < 0)
            return std::nullopt;
        found.dimensions.push_back(*extent);
        // No element count can pass 2^31, so the product may stop growing beyond it.
        product = *extent > 0 && product > kProductLimit / *extent ? kProductLimit : product * *extent;
    }
    // No dimensions means a single value: it is reported as one dimension of 1, and a larger
    // stored count is cut to 1, while a count of 0 stays 0.
    if (found.dimensions.empty()) {
        found.dimensions.push_back(1);
        found.elementCount = std::min<std::int64_t>(found.elementCount, 1);
    } else if (product != found.elementCount) {
        return std::nullopt;
    }
    found.dataOffset = *offset + headerSize(static_cast<std::size_t>(*dimensions));
    const std::int64_t data = objectDataSize(found.kind, found.elementCount);
    // The entry covers header and values together. As it is known to end inside the file, values
    // that fit the entry fit the file as well.
    if (found.dataOffset - *offset + data > found.entrySize)
        return std::nullopt;
    return found;
}

// Works in two passes: the first fixes the position of each object, so the buffer can be allocated
// once at its final size, and the second writes the table and the object headers.
BlockImage::BlockImage(std::span<const ObjectShape> shapes)
{
    pages_ = pagesFor(shapes.size());
    // The pages of a paged table stand between the header and the first object; a flat table lies
    // within the header and adds nothing.
    std::int64_t position = kBlockHeaderSize + kBlockPageSize * pages_;
    for (const ObjectShape& shape : shapes) {
        std::int64_t count = 1;
        // A negative extent counts as 0, so the positions never move backwards.
        for (std::int32_t extent : shape.dimensions)
            count *= std::max<std::int32_t>(extent, 0);
        const std::int64_t start = position + headerSize(shape.dimensions.size());
        offsets_.push_back(position);
        valueStarts_.push_back(start);
        valueSizes_.push_back(objectDataSize(shape.kind, count));
        position = start + valueSizes_.back();
    }
    // The position is now that of the end marker, hence one byte more for the length. The zero
    // fill also gives values the caller never sets a defined content.
    bytes_.assign(static_cast<std::size_t>(position + 1), std::byte{0});
    const std::pair<std::int64_t, std::int64_t> constants[] = {
        {0, 1}, {8, 1}, {16, 1}, {36, 1025}, {44, 1}, {64, kBlockPageSize}, {72, 1}};
    for (const auto& [offset, value] : constants)
        putWord(bytes_, offset, value);
    // Stored as the next free number, one above the count, which readHeader takes off again.
    putWord(bytes_, kNextFreeWord, static_cast<std::int64_t>(shapes.size()) + 1);
    putWord(bytes_, kEndWord, position);
    // Writes flat or one-level paged tables; the two-level form is handled by the reader alone.
    putWord(bytes_, kLevelsWord, pages_ > 0 ? kPagedTable : kFlatTable);
    for (int j = 0; j < pages_; ++j)
        putWord(bytes_, kPageList + 4 * j, kBlockHeaderSize + kBlockPageSize * j);
    // Entries follow one another; in a paged file page j lies right behind page j - 1, so the
    // entries run on across page boundaries.
    std::int64_t entry = pages_ > 0 ? kBlockHeaderSize : kTableStart + 8;
    for (std::size_t i = 0; i < shapes.size(); ++i, entry += 8) {
        const std::int64_t offset = offsets_[i];
        putWord(bytes_, entry, offset);
        // The size runs from the object's header to the end of its values: 3 by 4 doubles give 24
        // + 96 = 120.
        putWord(bytes_, entry + 4, valueStarts_[i] + valueSizes_[i] - offset);
        const ObjectShape& shape = shapes[i];
        bytes_[static_cast<std::size_t>(offset + 9)] = std::byte{1};
        bytes_[static_cast<std::size_t>(offset + 10)] = static_cast<std::byte>(shape.kind);
        bytes_[static_cast<std::size_t>(offset + 11)] = static_cast<std::byte>(shape.dimensions.size());
        // Must follow the same rule as the count in the first pass, or the header would disagree
        // with the space laid out for the values.
        std::int64_t count = 1;
        for (std::size_t d = 0; d < shape.dimensions.size(); ++d) {
            count *= std::max<std::int32_t>(shape.dimensions[d], 0);
            putWord(bytes_, offset + 16 + 4 * static_cast<std::int64_t>(d), shape.dimensions[d]);
        }
        putWord(bytes_, offset + 12, count);
    }
    bytes_.back() = std::byte{0xFF};
}

// The number must be from 1 to the count of shapes. The span points into the image's own buffer,
// which doesn't change size after construction, so it may be kept while the image lives.
std::span<std::byte> BlockImage::values(int number)
{
    const auto i = static_cast<std::size_t>(number - 1);
    return std::span(bytes_).subspan(static_cast<std::size_t>(valueStarts_[i]),
                                     static_cast<std::size_t>(valueSizes_[i]));
}

// The index counts elements, not bytes, and must lie inside the span, as for the two functions
// that follow.
void putInt32(std::span<std::byte> values, std::size_t index, std::int32_t value)
{
    putLittleEndian(values.data() + 4 * index, static_cast<std::uint32_t>(value), 4);
}

void putDouble(std::span<std::byte> values, std::size_t index, double value)
{
    putLittleEndian(values.data() + 8 * index, std::bit_cast<std::uint64_t>(value), 8);
}

void putBit(std::span<std::byte> values, std::size_t index, bool value)
{
    // The top bit comes first, matching ReadBitAt: index 10 gives mask 0x20 in byte 1. The other
    // seven bits keep their values, so the bits can be set in any order.
    const auto mask = static_cast<std::byte>(0x80u >> (index % 8));
    std::byte& target = values[index / 8];
    target = value ? target | mask : target & ~mask;
}

void putText(std::span<std::byte> values, std::size_t position, std::string_view text, std::size_t length)
{
    const std::size_t used = std::min(text.size(), length);
    if (used > 0) // an empty view may have no data at all
        std::memcpy(values.data() + position, text.data(), used);
    // The rest of the field is blanked, so old characters don't remain: "ab" in a length of 5 is
    // followed by three blanks. The whole length must fit behind the position.
    std::memset(values.data() + position + used, ' ', length - used);
}

}  // namespace gridell
