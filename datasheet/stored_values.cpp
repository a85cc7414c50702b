/*
 * Fetches one cell of a column straight from the data file's bytes. A text is taken as it stands
 * and a number is converted by the column's type letter; a row out of range or a failed read
 * returns the value as it was first set up.
 */
#include "datasheet/stored_values.h"

#include <cmath>
#include <cstring>
#include <algorithm>
#include <optional>

#include "datasheet/day_numbers.h"

namespace gridell {

std::unique_ptr<StoredValues> openStoredValues(const std::filesystem::path& file)
{
    return openFileBytes(file);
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
        // The text is read into a second string, so a failed read still returns the blanks. With
        // length 8, row 3 starts 16 bytes past dataOffset.
        if (file->read(record.dataOffset + static_cast<std::int64_t>(length) * index,
                       std::as_writable_bytes(std::span(text.data(), text.size()))))
            value.text = std::move(text);
        return value;
    }
    const auto stored = readNumberAt(*file, record.storageKind, record.dataOffset, index);
    if (!stored || records::isMissing(*stored) || !std::isfinite(*stored))
        return value;
    // The digit counts decimal places: a stored 1234 of type '2' becomes 12.34.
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
