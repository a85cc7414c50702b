// Workbooks of the BIFF record format, versions 2 to 5/7: the first worksheet's cells.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "datasheet/compound_file.h"
#include "datasheet/foreign_import.h"
#include "datasheet/little_endian.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace le = little_endian;

namespace {

// A record's data is at most this long; a longer length marks a corrupt file.
constexpr std::size_t kLongestRecord = 2084;

enum RecordType : std::uint32_t {
    kDimensions = 0,
    kInteger = 2,
    kNumber = 3,
    kLabel = 4,
    kFormula = 6,
    kBof = 9,
    kEof = 10,
    kRk = 126,
    kMulRk = 189,
};

enum class Version { kBiff2, kBiff3, kBiff4, kBiff5 };

struct Record {
    std::uint32_t type = 0; // low byte only
    std::uint32_t fullType = 0;
    std::span<const std::byte> data;
};

// The records of a stream in order up to the end record of the first sheet (the second end
// record of a compound file, whose globals come first); nullopt with the reason's message when
// one runs past the end or is too long.
std::optional<std::vector<Record>> recordsOf(std::span<const std::byte> stream, int endRecords, int& reason)
{
    std::vector<Record> records;
    std::size_t at = 0;
    while (at < stream.size()) {
        const std::size_t length = le::has(stream, at, 4) ? le::u16(stream, at + 2) : 0;
        reason = length > kLongestRecord ? ids::kImportDamaged : ids::kImportCutShort;
        if (!le::has(stream, at, 4) || length > kLongestRecord || !le::has(stream, at + 4, length))
            return std::nullopt;
        const std::uint32_t type = le::u16(stream, at);
        records.push_back({type & 0xFF, type, stream.subspan(at + 4, length)});
        at += 4 + length;
        if ((type & 0xFF) == kEof && --endRecords == 0)
            break;
    }
    return records;
}

std::string numberText(double value, const SheetLocale& locale)
{
    char buffer[40];
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
    else
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text(buffer);
    std::replace(text.begin(), text.end(), '.', locale.decimal);
    return text;
}

constexpr std::uint32_t kZipLocalEntry = 0x04034B50;
constexpr std::uint32_t kZipDirectoryEntry = 0x02014B50;
// Where an entry's name begins, and where its length is kept, after the entry's signature.
constexpr std::size_t kLocalNameAt = 30;
constexpr std::size_t kLocalNameLengthAt = 26;
constexpr std::size_t kDirectoryNameAt = 46;
constexpr std::size_t kDirectoryNameLengthAt = 28;
// The workbook part of the XML and of the binary form.
constexpr std::string_view kWorkbookParts[] = {"xl/workbook.xml", "xl/workbook.bin"};

// Whether the name at `at` is that of an entry header: its signature and its name's length
// stand where the header keeps them.
bool namesEntry(std::span<const std::byte> bytes, std::size_t at, std::size_t length)
{
    const auto header = [&](std::size_t nameAt, std::size_t lengthAt, std::uint32_t signature) {
        return at >= nameAt && le::u32(bytes, at - nameAt) == signature &&
               le::u16(bytes, at - nameAt + lengthAt) == length;
    };
    return header(kLocalNameAt, kLocalNameLengthAt, kZipLocalEntry) ||
           header(kDirectoryNameAt, kDirectoryNameLengthAt, kZipDirectoryEntry);
}

ImportedTable failed(int result, int messageId = 0)
{
    ImportedTable table;
    table.result = result;
    table.messageId = messageId;
    return table;
}

} // namespace

double rkValue(std::uint32_t rk)
{
    double value = (rk & 2) != 0 ? static_cast<double>(static_cast<std::int32_t>(rk) >> 2)
                                 : std::bit_cast<double>(std::uint64_t{rk & 0xFFFFFFFCu} << 32);
    if ((rk & 1) != 0)
        value /= 100.0;
    return value;
}

bool startsAsZipPackage(std::span<const std::byte> bytes)
{
    return le::has(bytes, 0, 4) && le::u32(bytes, 0) == kZipLocalEntry;
}

// The entries' names are found where they stand rather than by walking the entries: that finds
// them as well in a package whose entries give their sizes only after their data, or whose
// directory is cut off.
bool isWorkbookPackage(std::span<const std::byte> bytes)
{
    if (!startsAsZipPackage(bytes))
        return false;
    const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (const std::string_view part : kWorkbookParts)
        for (std::size_t at = all.find(part); at != std::string_view::npos; at = all.find(part, at + 1))
            if (namesEntry(bytes, at, part.size()))
                return true;
    return false;
}

ImportedTable ImportWorkbookFile(std::span<const std::byte> bytes, const ImportSettings& settings,
                                 const SheetLocale& locale)
{
    std::span<const std::byte> stream = bytes;
    CompoundStream book;
    const bool compound = isCompoundFile(bytes);
    if (compound) {
        book = readCompoundStream(bytes, "Book");
        // Version 8 keeps its sheets in a stream of another name.
        if (book.status == CompoundStatus::kNoSuchStream &&
            readCompoundStream(bytes, "Workbook").status == CompoundStatus::kRead)
            return failed(kImportBadFormat, ids::kImportNewerWorkbook);
        if (book.status != CompoundStatus::kRead)
            return failed(kImportBadFormat, ids::kImportDamaged);
        stream = book.bytes;
    }
    int reason = 0;
    const auto records = recordsOf(stream, compound ? 2 : 1, reason);
    if (!records)
        return failed(kImportBadFormat, reason);
    if (records->empty() || records->front().type != kBof)
        return failed(kImportBadFormat, ids::kImportDamaged);

    Version version{};
    switch (records->front().fullType >> 8) {
    case 0:
        version = Version::kBiff2;
        break;
    case 2:
        version = Version::kBiff3;
        break;
    case 4:
        version = Version::kBiff4;
        break;
    case 8: {
        // Version 8 writes the same first record type; its data says 0x0600 where 5/7 say 0x0500.
        const auto bof = records->front().data;
        if (!le::has(bof, 0, 2))
            return failed(kImportBadFormat, ids::kImportDamaged);
        if (le::u16(bof, 0) == 0x0600)
            return failed(kImportBadFormat, ids::kImportNewerWorkbook);
        if (le::u16(bof, 0) != 0x0500)
            return failed(kImportBadFormat, ids::kImportVersionNotRead);
        version = Version::kBiff5;
        break;
    }
    default:
        return failed(kImportBadFormat, ids::kImportVersionNotRead);
    }
    const bool biff2 = version == Version::kBiff2;

    // A compound file's records begin with the workbook's globals, up to their end record.
    std::size_t sheetStart = 0;
    if (compound) {
        const auto end = std::find_if(records->begin(), records->end(), [](const Record& r) { return r.type == kEof; });
        if (end == records->end())
            return failed(kImportBadFormat, ids::kImportCutShort);
        sheetStart = static_cast<std::size_t>(end - records->begin()) + 1;
    }
    const auto sheetEnd = std::find_if(records->begin() + static_cast<std::ptrdiff_t>(sheetStart), records->end(),
                                       [](const Record& r) { return r.type == kEof; });
    if (sheetEnd == records->end())
        return failed(kImportBadFormat, ids::kImportCutShort);
    const std::span<const Record> sheet(records->begin() + static_cast<std::ptrdiff_t>(sheetStart), sheetEnd);

    const auto dimensions =
        std::find_if(sheet.begin(), sheet.end(), [](const Record& r) { return r.type == kDimensions; });
    if (dimensions == sheet.end() || dimensions->data.size() < 8)
        return failed(kImportBadFormat, ids::kImportDamaged);
    const int firstRow = static_cast<int>(le::u16(dimensions->data, 0));
    const int rowEnd = static_cast<int>(le::u16(dimensions->data, 2));
    const int firstColumn = static_cast<int>(le::u16(dimensions->data, 4));
    const int columnEnd = static_cast<int>(le::u16(dimensions->data, 6));
    const int columns = columnEnd - firstColumn;
    if (columns > kMostImportColumns)
        return failed(kImportBadFormat, ids::kImportTooManyColumns);
    if (columns <= 0)
        return failed(kImportBadFormat, ids::kImportNoColumnsFound);
    const int nameRow = settings.namesInFirstRow ? 1 : 0;

    // Cells: their place in the range, and their data past the row and column.
    struct Cell {
        int row = -1;
        int column = -1;
    };
    const auto cellOf = [&](const Record& r) -> Cell {
        if (r.data.size() < 4)
            return {};
        const int row = static_cast<int>(le::u16(r.data, 0)) - firstRow;
        const int column = static_cast<int>(le::u16(r.data, 2)) - firstColumn;
        if (row < 0 || row >= rowEnd - firstRow || column < 0 || column >= columns)
            return {};
        return {row, column};
    };
    // A label's characters; nullopt when its length runs past the record.
    const auto labelOf = [&](const Record& r) -> std::optional<std::string> {
        const std::size_t lengthAt = biff2 ? 7 : 6;
        if (r.data.size() < 8)
            return std::nullopt;
        const std::size_t length = biff2 ? le::u8(r.data, lengthAt) : le::u16(r.data, lengthAt);
        if (!le::has(r.data, 8, length))
            return std::nullopt;
        return std::string(reinterpret_cast<const char*>(r.data.data()) + 8, length);
    };

    // The rows end at the last row that holds a cell, so that a range claimed by a corrupt file
    // makes no more rows than the file has cells for.
    int lastCellRow = -1;
    for (const Record& r : sheet) {
        if (r.type == kInteger || r.type == kNumber || r.type == kLabel || r.type == kFormula || r.type == kRk ||
            r.type == kMulRk)
            lastCellRow = std::max(lastCellRow, cellOf(r).row);
    }
    const int rows = std::min(rowEnd - firstRow, lastCellRow + 1) - nameRow;
    if (rows <= 0)
        return failed(kImportNoRows);
    if (rows > kMostFileRows)
        return failed(kImportBadFormat, ids::kTooManyRows);

    ImportedTable table;
    table.rows = rows;
    table.columns.resize(static_cast<std::size_t>(columns));
    table.cells.assign(static_cast<std::size_t>(columns), {});

    if (nameRow == 1) {
        for (const Record& r : sheet) {
            const Cell cell = cellOf(r);
            if (r.type != kLabel || cell.row != 0)
                continue;
            const auto label = labelOf(r);
            if (!label)
                return failed(kImportBadFormat, ids::kImportDamaged);
            table.columns[static_cast<std::size_t>(cell.column)].name = label->substr(0, kImportNameLength);
        }
    }

    const long long integerCode = std::llround(settings.missingCode);
    const auto placeNumber = [&](const Cell& cell, double value, bool integer) {
        ImportColumn& column = table.columns[static_cast<std::size_t>(cell.column)];
        if (column.kind == kImportText || !std::isfinite(value))
            return;
        if (integer ? (std::llround(value) == integerCode || value == records::kMissing)
                    : (value == settings.missingCode || value == records::kMissing))
            return;
        column.kind =
            std::max(column.kind, integer ? static_cast<int>(kImportInteger) : static_cast<int>(kImportDouble));
        column.smallest = column.smallest == records::kMissing ? value : std::min(column.smallest, value);
        column.largest = column.largest == records::kMissing ? value : std::max(column.largest, value);
        table.cell(static_cast<std::size_t>(cell.column), static_cast<std::size_t>(cell.row - nameRow)) =
            numberText(value, locale);
    };
    const auto placeRk = [&](const Cell& cell, std::uint32_t rk) { placeNumber(cell, rkValue(rk), (rk & 3) == 2); };

    // Every column starts unseen: the first kind of cell met in it decides.
    for (ImportColumn& column : table.columns)
        column.kind = kImportUnseen;
    const std::size_t valueAt = biff2 ? 7 : 6;
    for (const Record& r : sheet) {
        switch (r.type) {
        case kInteger:
        case kNumber:
        case kFormula:
        case kRk:
        case kLabel:
        case kMulRk:
            break;
        default:
            continue;
        }
        if (r.data.size() < 4)
            return failed(kImportBadFormat, ids::kImportDamaged);
        if (r.type == kMulRk) {
            // Row, first column, six bytes per column, the last column in the last two bytes.
            if (r.data.size() < 6 || (r.data.size() - 6) % 6 != 0)
                return failed(kImportBadFormat, ids::kImportDamaged);
            const std::size_t entries = (r.data.size() - 6) / 6;
            const std::size_t first = le::u16(r.data, 2);
            const std::size_t last = le::u16(r.data, r.data.size() - 2);
            if (last < first || last - first + 1 != entries)
                return failed(kImportBadFormat, ids::kImportDamaged);
            const int row = static_cast<int>(le::u16(r.data, 0)) - firstRow;
            if (row < nameRow || row >= rows + nameRow)
                continue;
            for (std::size_t k = 0; k < entries; ++k) {
                const int column = static_cast<int>(first + k) - firstColumn;
                if (column >= 0 && column < columns)
                    placeRk({row, column}, le::u32(r.data, 4 + 6 * k + 2));
            }
            continue;
        }
        const Cell cell = cellOf(r);
        const bool placed = cell.row >= nameRow && cell.row < rows + nameRow;
        switch (r.type) {
        case kInteger:
            if (r.data.size() < 9)
                return failed(kImportBadFormat, ids::kImportDamaged);
            if (placed)
                placeNumber(cell, le::u16(r.data, 7), true);
            break;
        case kNumber:
        case kFormula:
            if (!le::has(r.data, valueAt, 8))
                return failed(kImportBadFormat, ids::kImportDamaged);
            // A formula whose result is a string, a truth value or an error carries no number.
            if (placed && !(r.type == kFormula && le::u16(r.data, valueAt + 6) == 0xFFFF))
                placeNumber(cell, le::f64(r.data, valueAt), false);
            break;
        case kRk:
            if (r.data.size() < 10)
                return failed(kImportBadFormat, ids::kImportDamaged);
            if (placed)
                placeRk(cell, le::u32(r.data, 6));
            break;
        case kLabel: {
            const auto label = labelOf(r);
            if (!label)
                return failed(kImportBadFormat, ids::kImportDamaged);
            ImportColumn* column = placed ? &table.columns[static_cast<std::size_t>(cell.column)] : nullptr;
            if (column == nullptr || column->kind == kImportInteger || column->kind == kImportDouble)
                break;
            column->kind = kImportText;
            column->longestText = std::max(column->longestText, static_cast<int>(label->size()));
            table.cell(static_cast<std::size_t>(cell.column), static_cast<std::size_t>(cell.row - nameRow)) = *label;
            break;
        }
        default:
            break;
        }
    }
    // A column with no cells is numeric, all missing.
    for (ImportColumn& column : table.columns)
        if (column.kind == kImportUnseen)
            column.kind = kImportDouble;
    return table;
}

} // namespace gridell
