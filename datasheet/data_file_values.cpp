/*
 * Reads the stored bytes of a data-file column and turns them into the texts the cells show.
 * readStoredColumn fills texts or numbers by the storage kind, storedColumnTexts picks one of them
 * by the type letter, so kind and letter of a record have to agree. sheetValueText first brings a
 * sheet's own value to its stored form and then uses storedValueText, so both ways share one set
 * of formats. Nothing is kept between calls.
 */
#include "datasheet/data_file_values.h"

#include <charconv>
#include <cmath>

#include "datasheet/cell_text.h"
#include "datasheet/day_numbers.h"
#include "records/missing_value.h"

namespace gridell {
namespace {

// Beyond this no stored date, time or whole number is meaningful.
constexpr double kLargestWhole = 2147483647.0;

// Checks the range alone, so that the integer casts below are defined; 2.5 passes and a NaN does
// not.
bool isWhole(double value)
{
    return std::fabs(value) <= kLargestWhole;
}

std::string trimTrailingBlanks(std::string text)
{
    // A text of blanks alone becomes empty; blanks in front stay.
    const auto last = text.find_last_not_of(' ');
    text.resize(last == std::string::npos ? 0 : last + 1);
    return text;
}

} // namespace

std::optional<StoredColumn> readStoredColumn(ByteSource& source, const records::ColumnRecord& record)
{
    StoredColumn column;
    const std::int64_t rows = std::max(0, record.dimensions[0]);
    const std::int64_t start = record.dataOffset;
    if (record.storageKind == records::kStoredCharacters) {
        const std::int64_t length = std::max(0, record.dimensions[1]);
        // Subtracting the start keeps the test from overflowing on a large offset, and it stands
        // before the allocation so that a length beyond the file allocates nothing.
        if (start < 0 || rows * length > source.size() - start)
            return std::nullopt;
        std::string all(static_cast<std::size_t>(rows * length), ' ');
        if (!source.read(start, std::as_writable_bytes(std::span(all.data(), all.size()))))
            return std::nullopt;
        for (std::int64_t r = 0; r < rows; ++r)
            column.texts.push_back(all.substr(static_cast<std::size_t>(r * length), static_cast<std::size_t>(length)));
        return column;
    }
    const std::int64_t size = objectDataSize(record.storageKind, rows);
    if (start < 0 || size > source.size() - start)
        return std::nullopt;
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    if (!source.read(start, bytes))
        return std::nullopt;
    MemoryBytes values(bytes);
    column.numbers.reserve(static_cast<std::size_t>(rows));
    for (std::int64_t r = 0; r < rows; ++r)
        column.numbers.push_back(*readNumberAt(values, record.storageKind, 0, r));
    return column;
}

std::string storedValueText(double value, char type, bool integerStorage, const SheetLocale& locale)
{
    if (records::isMissing(value) || !std::isfinite(value))
        return {};
    // A '2' column stores 1234 for 12.34, so the number is divided by 100 and shown with two
    // decimals.
    if (type >= '0' && type <= '9')
        return formatFixedDecimals(value / std::pow(10.0, type - '0'), type - '0', locale);
    switch (type) {
    case 'I':
        return formatWholeNumber(value);
    case 'E':
        return formatExponentForm(value, locale);
    case 'D':
    case 'M':
    case 'Q':
        return isWhole(value) ? NumberToDateText(PackedToNumber(value, type), type, locale) : std::string();
    case 'S':
    case 'T':
        return isWhole(value) ? TimeNumberToText(static_cast<int>(value), type, locale, true) : std::string();
    default:
        if (integerStorage && isWhole(value))
            return std::to_string(static_cast<long long>(value));
        return fullPrecisionText(value, locale);
    }
}

std::string sheetValueText(double value, char type, const SheetLocale& locale)
{
    if (records::isMissing(value) || !std::isfinite(value))
        return {};
    double stored = value;
    // Scales or packs as the file would: 12.34 in a '2' column becomes 1234, which storedValueText
    // divides again. '0' needs no step, its factor being 1.
    if (type >= '1' && type <= '9')
        stored = value * std::pow(10.0, type - '0');
    else if (isDateType(type) && std::fabs(value) < 2147483647.0)
        stored = NumberToPacked(static_cast<int>(value), type);
    return storedValueText(stored, type, false, locale);
}

std::vector<std::string> storedColumnTexts(const StoredColumn& column, const records::ColumnRecord& record,
                                           const SheetLocale& locale)
{
    std::vector<std::string> texts;
    if (record.typeLetter == 'C') {
        for (const std::string& text : column.texts)
            texts.push_back(trimTrailingBlanks(text));
        return texts;
    }
    texts.reserve(column.numbers.size());
    // Anything but doubles counts as integer storage, bits included.
    const bool integers = record.storageKind != records::kStoredDoubles;
    for (double value : column.numbers)
        texts.push_back(storedValueText(value, record.typeLetter, integers, locale));
    return texts;
}

} // namespace gridell
