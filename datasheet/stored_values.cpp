#include "datasheet/stored_values.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <optional>

#include "datasheet/day_numbers.h"

namespace gridell {
namespace {

class FileValues : public StoredValues {
public:
    explicit FileValues(const std::filesystem::path& file) : in_(file, std::ios::binary) {}
    bool isOpen() const { return in_.is_open(); }

    bool read(std::int64_t offset, std::span<std::byte> out) override
    {
        if (offset < 0)
            return false;
        in_.clear();
        in_.seekg(offset);
        in_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
        return in_.gcount() == static_cast<std::streamsize>(out.size());
    }

private:
    std::ifstream in_;
};

std::uint64_t littleEndian(std::span<const std::byte> bytes)
{
    std::uint64_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;)
        value = value << 8 | static_cast<std::uint64_t>(bytes[i]);
    return value;
}

// The stored number of element index, by storage kind, or nullopt when the file fails.
std::optional<double> storedNumber(const records::ColumnRecord& record, std::int64_t index, StoredValues& file)
{
    switch (record.storageKind) {
    case records::kStoredBits: {
        std::byte byte{};
        if (!file.read(record.dataOffset + index / 8, {&byte, 1}))
            return std::nullopt;
        return static_cast<double>((static_cast<unsigned>(byte) >> (7 - index % 8)) & 1u);
    }
    case records::kStoredDoubles: {
        std::byte bytes[8];
        if (!file.read(record.dataOffset + 8 * index, bytes))
            return std::nullopt;
        return std::bit_cast<double>(littleEndian(bytes));
    }
    default: {
        std::byte bytes[4];
        if (!file.read(record.dataOffset + 4 * index, bytes))
            return std::nullopt;
        return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(littleEndian(bytes))));
    }
    }
}

}  // namespace

StoredValues::~StoredValues() = default;

std::unique_ptr<StoredValues> openStoredValues(const std::filesystem::path& file)
{
    auto values = std::make_unique<FileValues>(file);
    if (!values->isOpen())
        return nullptr;
    return values;
}

records::SheetValue readStoredValue(const records::ColumnRecord& record, int row, StoredValues* file)
{
    records::SheetValue value;
    const char type = record.typeLetter;
    const auto length = static_cast<std::size_t>(std::max(0, record.dimensions[1]));
    if (type == 'C')
        value.text.assign(length, ' ');
    if (!file || row < 1 || row > record.dimensions[0])
        return value;
    const std::int64_t index = row - 1;
    if (type == 'C') {
        std::string text(length, ' ');
        if (file->read(record.dataOffset + static_cast<std::int64_t>(length) * index,
                       std::as_writable_bytes(std::span(text.data(), text.size()))))
            value.text = std::move(text);
        return value;
    }
    const auto stored = storedNumber(record, index, *file);
    if (!stored || records::isMissing(*stored))
        return value;
    if (type >= '1' && type <= '9') {
        value.number = *stored / std::pow(10.0, type - '0');  // scaled integers of older files
    } else if (isDateType(type)) {
        value.number = PackedToNumber(*stored, type);
    } else {
        value.number = *stored;
    }
    return value;
}

}  // namespace gridell
