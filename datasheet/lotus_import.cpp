// Lotus worksheets: the older record format and the three-dimensional one (first sheet only).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <map>
#include <optional>

#include "datasheet/foreign_import.h"
#include "datasheet/little_endian.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace le = little_endian;

namespace {

constexpr std::size_t kLotusNameLength = 31;
constexpr int kSignificantDigits = 10;

// The two formats use separate blocks of cell types, 12 to 16 and 22 to 25. ImportLotusFile tests
// them as ranges, so the blocks must stay without gaps.
enum RecordType : std::uint32_t {
    kBof = 0,
    kEof = 1,
    kRange = 6,
    kBlank = 12,
    kInteger = 13,
    kNumber = 14,
    kLabel = 15,
    kFormula = 16,
    kLabel3 = 22,
    kNumber3 = 23,
    kPacked3 = 24,
    kFormula3 = 25,
};

// kNone is only a cell's state before its record is read. A blank cell is not the same as no cell:
// inside the range it makes its column exist.
enum class CellKind { kNone, kBlank, kInteger, kNumber, kLabel };

// Row and column count from 0 in the worksheet, not in the range. Older records carry no sheet, so
// it stays 0 for them.
struct Cell {
    CellKind kind = CellKind::kNone;
    int sheet = 0;
    int row = 0;
    int column = 0;
    double number = 0.0;
    std::string label;
};

ImportedTable failed(int result, int messageId = 0)
{
    ImportedTable table;
    table.result = result;
    table.messageId = messageId;
    return table;
}

// Ten significant digits, trailing zeros dropped (at least one digit after the decimal character
// in fixed form); numbers of more than ten integer digits, or with more than ten zeros after the
// decimal character, in exponent form, whose mantissa keeps only the digits it has.
std::string numberText(double value, const SheetLocale& locale)
{
    // Zero has to be caught here: dropping its trailing zeros below would leave no digits at all.
    if (value == 0.0)
        return std::string(locale.leadingZero != 0 ? "0" : "") + locale.decimal + "0";
    char buffer[64];
    // 1234.5 prints as 1.234500000e+03, which leaves the digits 12345 and the power 3. The power
    // is read after rounding, so 9999999999.9 becomes 1.000000000e+10 and takes the exponent form.
    std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, std::fabs(value));
    std::string mantissa(buffer, std::strchr(buffer, 'e'));
    const int power = std::atoi(std::strchr(buffer, 'e') + 1);
    std::string digits;
    for (const char c : mantissa)
        if (c != '.')
            digits += c;
    digits.erase(digits.find_last_not_of('0') + 1);
    std::string text = value < 0 ? "-" : "";
    // With a decimal point, 1e10 gives 1.E10 and 1e-12 gives 1.E-12, while 1e-11, with ten zeros
    // after the point, stays fixed.
    if (power >= kSignificantDigits || power < -11) {
        text += digits.substr(0, 1);
        text += locale.decimal;
        text += digits.substr(1);
        text += "E" + std::to_string(power);
        return text;
    }
    // The integer part needs power + 1 digits. For 100 the digits are just 1, padded back to 100,
    // and the result is 100.0; 1234.5 splits after four digits.
    if (power >= 0) {
        digits.resize(std::max(digits.size(), static_cast<std::size_t>(power) + 1), '0');
        text += digits.substr(0, static_cast<std::size_t>(power) + 1);
        text += locale.decimal;
        text += digits.size() > static_cast<std::size_t>(power) + 1 ? digits.substr(static_cast<std::size_t>(power) + 1)
                                                                    : "0";
        return text;
    }
    // Power -2 puts one zero before the digits, so 0.05 is written 0.05, or .05 without the
    // leading zero.
    if (locale.leadingZero != 0)
        text += '0';
    text += locale.decimal;
    text += std::string(static_cast<std::size_t>(-power - 1), '0') + digits;
    return text;
}

} // namespace

// An even value is a whole number in the upper 15 bits. An odd one keeps a multiplier index in
// bits 1 to 3 and a signed factor above them: 21 has index 2 and factor 1, giving 0.05. The right
// shifts keep the sign.
double lotusPackedValue(std::int16_t packed)
{
    static constexpr double kMultipliers[] = {5000, 500, 0.05, 0.005, 0.0005, 0.00005, 0.0625, 0.015625};
    if ((packed & 1) == 0)
        return static_cast<double>(packed >> 1);
    return static_cast<double>(packed >> 4) * kMultipliers[(packed >> 1) & 7];
}

// Bytes 0 to 7 are the mantissa with its integer bit written out, bytes 8 and 9 the sign and the
// exponent. For 1.0 the mantissa is 2^63 and the exponent 16383: shifted right by 11 the mantissa
// is 2^52, and ldexp by -52 gives 1. The low 11 bits are cut off, not rounded. A value too large
// for a double comes out infinite, which ImportLotusFile leaves as an empty cell.
double extendedValue(std::span<const std::byte, 10> bytes)
{
    const std::uint64_t mantissa = le::u64(bytes, 0);
    const std::uint32_t top = le::u16(bytes, 8);
    if ((mantissa >> 63) == 0)
        return 0.0; // no integer bit (ten zero bytes among them)
    const int exponent = static_cast<int>(top & 0x7FFF);
    if (exponent == 0x7FFF)
        return (top & 0x8000) != 0 ? -HUGE_VAL : HUGE_VAL; // an infinity or not a number
    // The integer bit and the 52 bits after it.
    const double value = std::ldexp(static_cast<double>(mantissa >> 11), exponent - 16383 - 52);
    return (top & 0x8000) != 0 ? -value : value;
}

// Works in three passes. The first walks the records and collects the first sheet's cells; the
// second settles the kind of each column, which depends on all its cells in the range; the third
// writes the names and the cell texts. No failure is reported once the third has begun.
ImportedTable ImportLotusFile(std::span<const std::byte> bytes, const ImportSettings& settings,
                              const SheetLocale& locale)
{
    if (!le::has(bytes, 0, 6) || le::u16(bytes, 0) != kBof)
        return failed(kImportBadFormat, ids::kImportDamaged);
    const std::uint32_t version = le::u16(bytes, 4);
    const bool newer = version == 4096 || version == 4098;
    if (!newer && (version < 1028 || version > 1030))
        return failed(kImportBadFormat, ids::kImportVersionNotRead);

    // Both ends are inclusive; a last column and row of -1 make the default range empty.
    struct Range {
        int firstColumn = 0;
        int firstRow = 0;
        int lastColumn = -1;
        int lastRow = -1;
    };
    std::optional<Range> range;
    Range seen; // the cells met, for a file without a range
    std::vector<Cell> cells;
    bool ended = false;
    for (std::size_t at = 0; at < bytes.size();) {
        if (!le::has(bytes, at, 4))
            return failed(kImportBadFormat, ids::kImportCutShort);
        const std::uint32_t type = le::u16(bytes, at);
        const std::size_t length = le::u16(bytes, at + 2);
        if (!le::has(bytes, at + 4, length))
            return failed(kImportBadFormat, ids::kImportCutShort);
        const auto data = bytes.subspan(at + 4, length);
        // Moved on before the record is looked at, so that each continue below goes to the next
        // one.
        at += 4 + length;
        if (type == kEof) {
            ended = true;
            break;
        }
        // at is already past the record, so the comparison holds for the first one only. A later
        // record of this type is skipped.
        if (type == kBof && at == 4 + length && newer) {
            if (data.size() < 12)
                return failed(kImportBadFormat, ids::kImportDamaged);
            range = Range{static_cast<int>(le::u8(data, 7)), static_cast<int>(le::u16(data, 4)),
                          static_cast<int>(le::u8(data, 11)), static_cast<int>(le::u16(data, 8))};
            continue;
        }
        if (type == kRange && !newer) {
            if (data.size() < 8)
                return failed(kImportBadFormat, ids::kImportDamaged);
            if (le::u16(data, 0) == 0xFFFF)
                return failed(kImportNoRows); // an empty worksheet
            range = Range{static_cast<int>(le::u16(data, 0)), static_cast<int>(le::u16(data, 2)),
                          static_cast<int>(le::u16(data, 4)), static_cast<int>(le::u16(data, 6))};
            continue;
        }
        const bool older = type >= kBlank && type <= kFormula && !newer;
        const bool threeD = type >= kLabel3 && type <= kFormula3 && newer;
        // Records of other types are stepped over by their length, as are cell records of the
        // other format.
        if (!older && !threeD)
            continue;
        const std::size_t address = older ? 5 : 4;
        if (data.size() < address)
            return failed(kImportBadFormat, ids::kImportDamaged);
        Cell cell;
        if (older) {
            cell.column = static_cast<int>(le::u16(data, 1));
            cell.row = static_cast<int>(le::u16(data, 3));
        } else {
            cell.row = static_cast<int>(le::u16(data, 0));
            cell.sheet = static_cast<int>(le::u8(data, 2));
            cell.column = static_cast<int>(le::u8(data, 3));
        }
        const auto value = data.subspan(address);
        const auto need = [&](std::size_t count) { return value.size() >= count; };
        switch (type) {
        case kBlank:
            cell.kind = CellKind::kBlank;
            break;
        case kInteger:
            if (!need(2))
                return failed(kImportBadFormat, ids::kImportDamaged);
            cell.kind = CellKind::kInteger;
            cell.number = static_cast<std::int16_t>(le::u16(value, 0));
            break;
        // Of a formula only the stored value is taken; what follows it in the record is not read.
        case kNumber:
        case kFormula:
            if (!need(8))
                return failed(kImportBadFormat, ids::kImportDamaged);
            cell.kind = CellKind::kNumber;
            cell.number = le::f64(value, 0);
            break;
        case kNumber3:
        case kFormula3:
            if (!need(10))
                return failed(kImportBadFormat, ids::kImportDamaged);
            cell.kind = CellKind::kNumber;
            cell.number = extendedValue(value.first<10>());
            break;
        case kPacked3:
            if (!need(2))
                return failed(kImportBadFormat, ids::kImportDamaged);
            cell.kind = CellKind::kNumber;
            cell.number = lotusPackedValue(static_cast<std::int16_t>(le::u16(value, 0)));
            break;
        case kLabel:
        case kLabel3: {
            cell.kind = CellKind::kLabel;
            // The label-prefix character, then the text up to a zero byte (or the record's end).
            const char* first = reinterpret_cast<const char*>(value.data());
            const char* last = first + value.size();
            if (first != last)
                ++first;
            cell.label.assign(first, std::find(first, last, '\0'));
            break;
        }
        default:
            break;
        }
        // Other sheets are dropped only here, so a damaged cell on one of them still refuses the
        // file.
        if (cell.sheet != 0)
            continue;
        if (!range) {
            seen.lastColumn = std::max(seen.lastColumn, cell.column);
            seen.lastRow = std::max(seen.lastRow, cell.row);
        }
        cells.push_back(std::move(cell));
    }
    if (!ended)
        return failed(kImportBadFormat, ids::kImportCutShort);
    const Range area = range.value_or(seen);
    if (area.lastColumn < area.firstColumn || area.lastRow < area.firstRow)
        return failed(kImportBadFormat, ids::kImportDamaged);
    if (area.lastColumn - area.firstColumn + 1 > kMostImportColumns)
        return failed(kImportBadFormat, ids::kImportTooManyColumns);
    const int nameRow = settings.namesInFirstRow ? 1 : 0;
    // The rows end at the last row that holds a cell: a range that claims more makes no rows the
    // file has nothing for.
    int lastCellRow = area.firstRow - 1;
    for (const Cell& c : cells)
        if (c.column >= area.firstColumn && c.column <= area.lastColumn && c.row <= area.lastRow)
            lastCellRow = std::max(lastCellRow, c.row);
    // With a range of rows 0 to 99, a last cell in row 9 and a name row, 9 - 0 + 1 - 1 = 9 rows
    // are left.
    const int rows = lastCellRow - area.firstRow + 1 - nameRow;
    if (rows <= 0)
        return failed(kImportNoRows);
    if (rows > kMostFileRows)
        return failed(kImportBadFormat, ids::kTooManyRows);
    // Leaves out the name row, so a column with nothing but a name is not imported.
    const auto inRange = [&](const Cell& c) {
        return c.column >= area.firstColumn && c.column <= area.lastColumn && c.row >= area.firstRow + nameRow &&
               c.row <= area.lastRow;
    };

    // The imported columns: those with a cell below the name row, in worksheet order. Each
    // cell goes to its column's place among them.
    std::map<int, ImportColumn> kinds;
    for (const Cell& c : cells) {
        if (!inRange(c))
            continue;
        ImportColumn unseen;
        unseen.kind = kImportUnseen;
        ImportColumn& column = kinds.try_emplace(c.column, unseen).first->second;
        const bool numeric = column.kind == kImportInteger || column.kind == kImportDouble;
        switch (c.kind) {
        case CellKind::kBlank:
            if (!numeric)
                column.kind = kImportText;
            break;
        case CellKind::kLabel:
            if (!numeric)
                column.kind = kImportText;
            column.longestText = std::max(column.longestText, static_cast<int>(c.label.size()));
            break;
        case CellKind::kInteger:
        case CellKind::kNumber:
            // One number makes the column numeric even after labels: text counts as 0 here, and
            // later labels cannot turn it back.
            column.kind = std::max(column.kind == kImportText ? 0 : column.kind, c.kind == CellKind::kInteger
                                                                                     ? static_cast<int>(kImportInteger)
                                                                                     : static_cast<int>(kImportDouble));
            // kMissing stands for no value yet. The missing code and values that are not finite
            // stay out of the extremes.
            if (std::isfinite(c.number) && c.number != settings.missingCode) {
                column.smallest = column.smallest == records::kMissing ? c.number : std::min(column.smallest, c.number);
                column.largest = column.largest == records::kMissing ? c.number : std::max(column.largest, c.number);
            }
            break;
        case CellKind::kNone:
            break;
        }
    }
    if (kinds.empty())
        return failed(kImportBadFormat, ids::kImportNoColumnsFound);

    ImportedTable table;
    table.rows = rows;
    std::map<int, std::size_t> place;
    // place leads from a worksheet column to its index in the table: with cells in columns 1 and 4
    // alone, column 4 gets index 1. Under a name row "123" stays as the name where that row holds
    // no label.
    for (auto& [worksheetColumn, column] : kinds) {
        place[worksheetColumn] = table.columns.size();
        column.name = nameRow == 1 ? "123" : "";
        table.columns.push_back(column);
    }
    table.cells.assign(table.columns.size(), {});

    // Integer cells compare with the code rounded to a whole number; a match leaves the cell
    // empty.
    const long long integerCode = std::llround(settings.missingCode);
    for (const Cell& c : cells) {
        const auto to = place.find(c.column);
        if (to == place.end())
            continue;
        ImportColumn& column = table.columns[to->second];
        // Only labels give names. Leading blanks are cut before the length is, and a label of
        // blanks alone leaves the name empty.
        if (nameRow == 1 && c.row == area.firstRow && c.kind == CellKind::kLabel) {
            const std::string_view label(c.label);
            const auto first = label.find_first_not_of(' ');
            column.name = first == std::string_view::npos ? "" : std::string(label.substr(first, kLotusNameLength));
            continue;
        }
        if (!inRange(c))
            continue;
        const auto cell = [&]() -> std::string& {
            return table.cell(to->second, static_cast<std::size_t>(c.row - area.firstRow - nameRow));
        };
        const bool numeric = column.kind == kImportInteger || column.kind == kImportDouble;
        switch (c.kind) {
        case CellKind::kInteger:
            if (std::llround(c.number) != integerCode)
                cell() = std::to_string(static_cast<int>(c.number));
            break;
        case CellKind::kNumber:
            if (std::isfinite(c.number) && c.number != settings.missingCode)
                cell() = numberText(c.number, locale);
            break;
        case CellKind::kLabel:
            // A label in a numeric column is dropped and its cell stays empty.
            if (!numeric)
                cell() = c.label;
            break;
        default:
            break;
        }
    }
    return table;
}

} // namespace gridell
