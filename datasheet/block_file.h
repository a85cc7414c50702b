#pragma once

// The block file: the container of the program's data files. A fixed 1056-byte header, a
// table that gives the position and size of each numbered object (objects count from 1), and
// the objects, each a small self-describing array of characters, bits, four-byte integers or
// doubles, then one end-marker byte 0xFF. Everything is little-endian.
//
// Readers never trust the file: every position and count is checked against the file's
// length before anything is read.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "records/column_record.h"
#include "records/export.h"

namespace gridell {

inline constexpr std::int64_t kBlockHeaderSize = 1056;
inline constexpr std::int64_t kBlockPageSize = 1024;
inline constexpr int kEntriesPerPage = 128;
inline constexpr int kFlatTableEntries = 121;
// More objects than this after the first one need a paged table when written.
inline constexpr int kMostFlatObjectsAfterFirst = 116;
// Dimensions an object header may have; more mark a damaged file.
inline constexpr int kMostObjectDimensions = 9;

enum TableLevels : std::int32_t { kFlatTable = 0, kPagedTable = 1, kTwoLevelTable = 2 };

// Bytes read at any position: a file or a buffer.
class ORVAN_EXPORT ByteSource {
public:
    virtual ~ByteSource();
    virtual std::int64_t size() const = 0;
    // False when the bytes could not all be read.
    virtual bool read(std::int64_t offset, std::span<std::byte> out) = 0;
};

class ORVAN_EXPORT MemoryBytes : public ByteSource {
public:
    explicit MemoryBytes(std::span<const std::byte> bytes) : bytes_(bytes) {}
    std::int64_t size() const override { return static_cast<std::int64_t>(bytes_.size()); }
    bool read(std::int64_t offset, std::span<std::byte> out) override;

private:
    std::span<const std::byte> bytes_;
};

// The file opened for reading; null when it cannot be opened.
ORVAN_EXPORT std::unique_ptr<ByteSource> openFileBytes(const std::filesystem::path& file);

// Little-endian numbers at a position; nullopt past the end.
ORVAN_EXPORT std::optional<std::uint8_t> readUint8(ByteSource& source, std::int64_t offset);
ORVAN_EXPORT std::optional<std::int16_t> readInt16(ByteSource& source, std::int64_t offset);
ORVAN_EXPORT std::optional<std::int32_t> readInt32(ByteSource& source, std::int64_t offset);
ORVAN_EXPORT std::optional<double> readDouble(ByteSource& source, std::int64_t offset);

// Element i of a bit array: the most significant bit of a byte comes first.
ORVAN_EXPORT std::optional<int> ReadBitAt(ByteSource& source, std::int64_t dataStart, std::int64_t index);

// Element i of numeric values from dataStart on, by storage kind (bits as 0 or 1); nullopt
// past the end.
ORVAN_EXPORT std::optional<double> readNumberAt(ByteSource& source, int kind, std::int64_t dataStart,
                                                std::int64_t index);

// Bytes each element of a storage kind takes; bits count as 0 (see objectDataSize).
ORVAN_EXPORT std::int64_t elementSize(int kind);
ORVAN_EXPORT std::int64_t objectDataSize(int kind, std::int64_t count);

// One object as its header describes it, checked against its table entry and the file.
struct BlockObject {
    std::int64_t headerOffset = 0;
    std::int64_t entrySize = 0;
    int kind = records::kStoredCharacters;
    int storedDimensions = 0;  // as the header gives it; 0 reads as one dimension of 1
    std::int64_t elementCount = 0;
    std::vector<std::int64_t> dimensions;  // at least one
    std::int64_t dataOffset = 0;
};

class ORVAN_EXPORT BlockFileReader {
public:
    explicit BlockFileReader(ByteSource& source) : source_(source) {}

    // Reads the header; false when the bytes cannot be a block file.
    bool readHeader();
    // Whether the header's end word names the last byte and that byte is the end marker: a
    // file that lost or gained bytes anywhere fails it.
    bool endMarkerMatches();
    int levels() const { return levels_; }
    // Objects the header says the file holds (its next free number less one).
    int objectCount() const { return objectCount_; }

    // The offset of object n's header from its table entry, with the entry's size; nullopt
    // for a number the file does not hold or a table that points outside the file.
    std::optional<std::int64_t> FindObjectOffset(int number, std::int64_t* entrySize = nullptr);
    // Object n's header, checked: a known kind, sensible dimensions, the element count equal
    // to their product, and the values inside both the entry and the file.
    std::optional<BlockObject> object(int number);

    ByteSource& source() { return source_; }

private:
    std::optional<std::int64_t> entryOffset(int number);

    ByteSource& source_;
    int levels_ = kFlatTable;
    int objectCount_ = 0;
};

// The shape of an object to write.
struct ObjectShape {
    int kind = records::kStoredDoubles;
    std::vector<std::int32_t> dimensions;  // one or two
};

// A whole block file laid out in memory: header, object table (paged when the objects after
// the first are more than 116), object headers and end marker. The caller fills each
// object's values and writes bytes() out.
class ORVAN_EXPORT BlockImage {
public:
    explicit BlockImage(std::span<const ObjectShape> shapes);

    int pageCount() const { return pages_; }
    std::int64_t objectOffset(int number) const { return offsets_[static_cast<std::size_t>(number - 1)]; }
    // The value bytes of object n (numbered from 1).
    std::span<std::byte> values(int number);
    const std::vector<std::byte>& bytes() const { return bytes_; }

private:
    std::vector<std::byte> bytes_;
    std::vector<std::int64_t> offsets_;
    std::vector<std::int64_t> valueStarts_;
    std::vector<std::int64_t> valueSizes_;
    int pages_ = 0;
};

// Little-endian stores into value bytes, element by element.
ORVAN_EXPORT void putInt32(std::span<std::byte> values, std::size_t index, std::int32_t value);
ORVAN_EXPORT void putDouble(std::span<std::byte> values, std::size_t index, double value);
ORVAN_EXPORT void putBit(std::span<std::byte> values, std::size_t index, bool value);
// Characters at a byte position, blank-padded or cut to the length.
ORVAN_EXPORT void putText(std::span<std::byte> values, std::size_t position, std::string_view text, std::size_t length);

}  // namespace gridell
