// dBase II and III tables: one column per field, one row per record.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "datasheet/foreign_import.h"
#include "datasheet/little_endian.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace le = little_endian;

namespace {

constexpr std::size_t kFieldNameLength = 11;
constexpr std::size_t kVersion2DataStart = 521;
constexpr int kVersion2MostFields = 32;

enum class FieldKind { kText, kInteger, kDouble, kDate };

struct Field {
    std::string name;
    char letter = 'C';
    std::size_t length = 0;
    std::size_t offset = 0; // within the record, past the deletion byte
    FieldKind kind = FieldKind::kText;
};

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

ImportedTable failed(int result, int messageId = 0)
{
    ImportedTable table;
    table.result = result;
    table.messageId = messageId;
    return table;
}

// "YYYYMMDD" in the short-date order of the locale, the year in two digits whatever letters
// the short date gives it, as the sheet writes its dates. Years outside 1950 to 2049, which two
// digits would move to another century, keep all four digits. Other text stays as it is.
std::string dateText(std::string_view field, const SheetLocale& locale)
{
    if (field.size() != 8 || !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::string(trimmed(field));
    const int year = std::stoi(std::string(field.substr(0, 4)));
    const int month = std::stoi(std::string(field.substr(4, 2)));
    const int day = std::stoi(std::string(field.substr(6, 2)));
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return {}; // "00000000" and the like: no date, a missing cell
    const bool twoDigits = year >= 1950 && year <= 2049;
    std::string text;
    for (std::size_t i = 0; i < locale.dateOrder.letters.size(); ++i) {
        const char letter = locale.dateOrder.letters[i];
        const bool padded = letter == 'D' || letter == 'M';
        const char lower = static_cast<char>(letter | 0x20);
        char part[8];
        if (lower == 'y')
            std::snprintf(part, sizeof part, twoDigits ? "%02d" : "%04d", twoDigits ? year % 100 : year);
        else
            std::snprintf(part, sizeof part, padded ? "%02d" : "%d", lower == 'd' ? day : month);
        if (i > 0)
            text += locale.dateOrder.separator;
        text += part;
    }
    return text;
}

} // namespace

ImportedTable ImportDbaseFile(std::span<const std::byte> bytes, const ImportSettings& settings,
                              const SheetLocale& locale)
{
    if (bytes.size() < 32)
        return failed(kImportBadFormat, ids::kImportCutShort);
    const std::uint32_t version = le::u8(bytes, 0);
    if (version != 2 && version != 3)
        return failed(kImportBadFormat, ids::kImportVersionNotRead);
    const bool second = version == 2;
    const std::size_t descriptorSize = second ? 16 : 32;
    const std::size_t descriptorsStart = second ? 8 : 32;
    const std::size_t recordLength = le::u16(bytes, second ? 6 : 10);
    const std::size_t dataStart = second ? kVersion2DataStart : le::u16(bytes, 8);
    if (recordLength < 2)
        return failed(kImportBadFormat, ids::kImportDamaged);
    if (dataStart > bytes.size())
        return failed(kImportBadFormat, ids::kImportCutShort);

    std::vector<Field> fields;
    std::size_t at = descriptorsStart;
    std::size_t offset = 0;
    for (;; at += descriptorSize) {
        if (!le::has(bytes, at, 1) || at >= dataStart)
            return failed(kImportBadFormat, ids::kImportDamaged); // no end mark before the records
        if (le::u8(bytes, at) == 13)
            break;
        if (second && static_cast<int>(fields.size()) == kVersion2MostFields)
            break; // a full header of version 2 need not end with a mark
        if (!le::has(bytes, at, descriptorSize))
            return failed(kImportBadFormat, ids::kImportDamaged);
        if (fields.size() == kMostImportColumns)
            return failed(kImportBadFormat, ids::kImportTooManyColumns);
        Field field;
        const char* name = reinterpret_cast<const char*>(bytes.data() + at);
        field.name.assign(name, std::find(name, name + kFieldNameLength, '\0'));
        field.letter = static_cast<char>(le::u8(bytes, at + 11));
        field.length = le::u8(bytes, at + (second ? 12 : 16));
        const std::uint32_t decimals = le::u8(bytes, at + (second ? 15 : 17));
        field.offset = offset;
        offset += field.length;
        switch (field.letter) {
        case 'C':
        case 'L':
        case 'M':
            field.kind = FieldKind::kText;
            break;
        case 'D':
            field.kind = FieldKind::kDate;
            break;
        case 'N':
            field.kind = decimals == 0 && field.length < 5 ? FieldKind::kInteger : FieldKind::kDouble;
            break;
        default:
            field.kind = second ? FieldKind::kText : FieldKind::kDouble;
            break;
        }
        fields.push_back(field);
    }
    if (fields.empty())
        return failed(kImportBadFormat, ids::kImportNoColumnsFound);
    if (offset + 1 > recordLength)
        return failed(kImportBadFormat, ids::kImportDamaged); // fields longer than the record

    // Version 2 counts its records from the file's size; version 3's count must fit the file.
    const std::size_t fitting = (bytes.size() - dataStart) / recordLength;
    const std::size_t count = second ? fitting : le::u32(bytes, 4);
    if (count > fitting)
        return failed(kImportBadFormat, ids::kImportCutShort);
    if (count > static_cast<std::size_t>(kMostFileRows))
        return failed(kImportBadFormat, ids::kTooManyRows);
    if (count == 0)
        return failed(kImportNoRows);

    ImportedTable table;
    table.rows = static_cast<int>(count);
    table.columns.resize(fields.size());
    table.cells.assign(fields.size(), {});
    const long long integerCode = std::llround(settings.missingCode);
    for (std::size_t j = 0; j < fields.size(); ++j) {
        const Field& field = fields[j];
        ImportColumn& column = table.columns[j];
        column.name = field.name;
        const bool text = field.kind == FieldKind::kText || field.kind == FieldKind::kDate;
        column.kind = text ? kImportText : field.kind == FieldKind::kInteger ? kImportInteger : kImportDouble;
        column.longestText = text ? static_cast<int>(field.length) : 0;
        for (std::size_t r = 0; r < count; ++r) {
            const std::size_t recordAt = dataStart + r * recordLength;
            if (le::u8(bytes, recordAt) != ' ')
                continue; // a deleted record: its row stays missing
            // Some writers fill a missing field with zero bytes rather than blanks.
            std::string raw(reinterpret_cast<const char*>(bytes.data()) + recordAt + 1 + field.offset, field.length);
            std::replace(raw.begin(), raw.end(), '\0', ' ');
            const std::string_view value(raw);
            const std::string_view stripped = trimmed(value);
            if (stripped.empty())
                continue; // blank: missing, also in a text column
            std::string& cell = table.cell(j, r);
            if (field.kind == FieldKind::kText) {
                cell.assign(value.substr(0, value.find_last_not_of(' ') + 1));
                continue;
            }
            if (field.kind == FieldKind::kDate) {
                // A four-digit year makes the text longer than the field.
                cell = dateText(stripped, locale);
                column.longestField = std::max(column.longestField, static_cast<int>(cell.size()));
                continue;
            }
            // A numeric field that holds no number (other programs write asterisks for a
            // missing value) is missing, never zero.
            if (ClassifyImportField({std::string(stripped), false}) != 1)
                continue;
            const double number = std::strtod(std::string(stripped).c_str(), nullptr);
            if (field.kind == FieldKind::kInteger ? std::llround(number) == integerCode
                                                  : number == settings.missingCode)
                continue;
            column.smallest = column.smallest == records::kMissing ? number : std::min(column.smallest, number);
            column.largest = column.largest == records::kMissing ? number : std::max(column.largest, number);
            // The number, not the field's padding zeros ("1234.500000" shows 1234.5).
            char buffer[32];
            const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
            cell.assign(buffer, written.ptr);
            std::replace(cell.begin(), cell.end(), '.', locale.decimal);
        }
    }
    return table;
}

} // namespace gridell
