/*
 * Reads a foreign file and stages its columns and cells apart from the sheet, whose own columns
 * serve here only for their locale. ImportFile loads the file, refuses what is too long or of the
 * wrong form, settles the options, runs the importer of the kind and hands its table to
 * CreateImportColumns, which makes the column records. The first refusals come before the options,
 * so the user is not asked about a file that cannot be loaded. Failures end in importFailed, which
 * shows the reason, if there is one, and then the general message.
 */
#include "datasheet/import_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <new>

#include "datasheet/column_store.h"
#include "datasheet/data_file_format.h"
#include "datasheet/data_sheet.h"
#include "datasheet/foreign_import.h"
#include "platform/name_case.h"
#include "datasheet/sheet_messages.h"
#include "platform/message_format.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace {

constexpr int kNumberWidth = 16;
constexpr int kLeastTextWidth = 10;

// A text of more lines than a name row, the sheet's rows and a last blank line is refused at the
// first line past them, before the rest of the file is read.
constexpr std::size_t kMostTextLines = std::size_t{kMostFileRows} + 2;
constexpr std::size_t kReadChunk = std::size_t{1} << 20;

// Gives nullopt both for a file that is too long and for one that cannot be read; tooLong tells
// them apart, so the caller tests it first. An empty file gives an empty string, not nullopt.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, bool lines, bool& tooLong)
{
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0)
        return std::nullopt;
    tooLong = static_cast<std::uintmax_t>(size) > kLongestImport;
    if (tooLong)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    in.seekg(0);
    std::size_t lineFeeds = 0;
    // Line feeds are counted after each chunk of 1 MiB, so a file with too many lines is given up
    // without loading the rest. The space was reserved above, so the growing string does not move.
    while (bytes.size() < static_cast<std::size_t>(size)) {
        const std::size_t at = bytes.size();
        const std::size_t chunk = std::min(kReadChunk, static_cast<std::size_t>(size) - at);
        bytes.resize(at + chunk);
        if (!in.read(bytes.data() + at, static_cast<std::streamsize>(chunk)))
            return std::nullopt;
        // A package's line feeds are bytes of its compressed parts, not lines.
        if (at == 0 && startsAsZipPackage(std::as_bytes(std::span(bytes))))
            lines = false;
        if (lines) {
            const char* next = bytes.data() + at;
            const char* end = bytes.data() + bytes.size();
            while ((next = static_cast<const char*>(std::memchr(next, '\n', static_cast<std::size_t>(end - next))))) {
                ++lineFeeds;
                ++next;
            }
            tooLong = lineFeeds > kMostTextLines;
            if (tooLong)
                return std::nullopt;
        }
    }
    return bytes;
}

// A DIF file is held to the length of the longest text: no sheet needs more of one.
DifContents readDifFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        DifContents none;
        none.unreadable = true;
        return none;
    }
    return ReadDifFile(in, kLongestImport);
}

std::optional<DataFileContents> importFailed(int messageId = 0, const std::vector<platform::MessageArg>& args = {})
{
    // With no messageId only the general message appears. The nullopt lets ImportFile report and
    // leave in one return.
    if (messageId != 0)
        WarnFormatted(messageId, args);
    WarnById(ids::kImportFailed);
    return std::nullopt;
}

} // namespace

std::optional<DataFileContents> ImportFile(int kind, std::string_view path)
{
    DataSheet& sheet = dataSheet();
    const bool binary = kind == kFileDbase || kind == kFileLotus || kind == kFileWorkbook;
    if (kind != kFileText && kind != kFileDif && !binary)
        return importFailed(); // no importer for this kind in this program
    // A DIF file is read for its values alone; the other kinds are read whole.
    DifContents dif;
    std::optional<std::string> read;
    if (kind == kFileDif) {
        dif = readDifFile(fileSystemPath(path));
        if (dif.unreadable)
            return importFailed(openFailureMessage(path, 0), {std::string(path)});
        if (dif.messageId != 0)
            return importFailed(dif.messageId,
                                std::vector<platform::MessageArg>(dif.messageArgs.begin(), dif.messageArgs.end()));
    } else {
        bool tooLong = false;
        read = readWholeFile(fileSystemPath(path), kind == kFileText, tooLong);
        if (tooLong)
            return importFailed(ids::kTooManyRows, {kMostFileRows});
        if (!read)
            return importFailed(openFailureMessage(path, 0), {std::string(path)});
        // A workbook of the newer format, whatever its name says, is told so before any options.
        if (isWorkbookPackage(std::as_bytes(std::span(read->data(), read->size()))))
            return importFailed(ids::kImportNewerWorkbook);
    }
    // The binary importers read the bytes; text is taken over whole.
    const std::span<const std::byte> bytes =
        binary ? std::as_bytes(std::span(read->data(), read->size())) : std::span<const std::byte>();
    // Text is moved out of read, whose contents must not be used afterwards. For the binary kinds
    // read has to live until the importer returns, because bytes points into it.
    ImportText text;
    if (kind == kFileText) {
        text = importTextOf(std::move(*read));
        if (text.messageId != 0)
            return importFailed(text.messageId, {text.line});
    }

    ImportSettings settings;
    // The options dialog starts on a tab; where none asks, the file's own form decides.
    if (kind == kFileText && !sheet.importOptions)
        settings.separator = defaultSeparator(path, text.text);
    if (sheet.importOptions && !sheet.importOptions(kind, settings))
        return std::nullopt;
    // Set after the options, so that it holds whatever the dialog or the defaults chose.
    if (kind == kFileDbase)
        settings.namesInFirstRow = false; // the names are the fields'

    ImportedTable table;
    const SheetLocale& locale = sheet.columns.locale();
    try {
        // The kind was checked at the top, so the default case stands for kFileWorkbook alone.
        switch (kind) {
        case kFileDif:
            table = ImportDifFile(dif, settings, locale);
            // The table is made, so the values read from the file need not be kept through the
            // steps below.
            dif = {};
            break;
        case kFileText:
            table = ImportTextFile(text.text, settings, locale);
            break;
        case kFileDbase:
            table = ImportDbaseFile(bytes, settings, locale);
            break;
        case kFileLotus:
            table = ImportLotusFile(bytes, settings, locale);
            break;
        default:
            table = ImportWorkbookFile(bytes, settings, locale);
            break;
        }
    } catch (const std::bad_alloc&) {
        return importFailed(ids::kNoImportMemory);
    }
    // An importer may report too many rows without giving the limit, as ImportLotusFile does; it
    // is added here as the message's argument.
    if (table.messageId == ids::kTooManyRows && table.messageArgs.empty())
        table.messageArgs = {kMostFileRows};
    // The importer's own message goes first; without one the result decides. A worksheet without
    // rows, for instance, comes with kImportNoRows and messageId 0 and is reported as kNoRows.
    if (table.result != 0) {
        std::vector<platform::MessageArg> args(table.messageArgs.begin(), table.messageArgs.end());
        const int reason = table.messageId != 0               ? table.messageId
                           : table.result == kImportNoColumns ? ids::kNoColumns
                           : table.result == kImportNoRows    ? ids::kNoRows
                                                              : 0;
        return importFailed(reason, args);
    }
    if (table.rows > kMostFileRows)
        return importFailed(ids::kTooManyRows, {kMostFileRows});
    // Only a warning: the import goes on.
    if (table.notFiniteValues > 0)
        WarnFormatted(ids::kNotFiniteValues, {std::string(path)});
    return CreateImportColumns(std::move(table));
}

DataFileContents CreateImportColumns(ImportedTable table)
{
    DataFileContents contents;
    // Marked as text whichever foreign kind was read.
    contents.kind = kFileText;
    contents.rows = table.rows;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const ImportColumn& column = table.columns[i];
        ColumnRecord record;
        std::string name = column.name.substr(0, records::kColumnNameLength);
        // The name is padded so that it compares with the earlier records' names in the same form.
        // Case is ignored: after "Sales" in column 1, "SALES" in column 2 becomes "Col_2".
        const auto padded = PadColumnName(name);
        const std::string_view paddedName(padded.data(), records::kColumnNameLength);
        const bool taken =
            std::any_of(contents.columns.begin(), contents.columns.end(), [&](const ColumnRecord& earlier) {
                return platform::sameNameIgnoringCase(earlier.nameText(), paddedName);
            });
        if (taken || !isAllowedColumnName(name))
            name = platform::formatMessage("Col_%d", {static_cast<int>(i + 1)});
        record.name = PadColumnName(name);
        // Comes before the fields below, so that nothing it sets can undo them.
        InitColumnRecord(record);
        record.dimensions[0] = table.rows;
        if (column.kind == kImportText) {
            // At least 1, so a column of empty texts still has a character per row. With a longest
            // text of 4 the length is 4 but the display width 10, and 20 rows give 20 * 4 = 80
            // elements.
            const int length = std::max({column.longestText, column.longestField, 1});
            record.formatLetter = record.typeLetter = 'C';
            record.storageKind = records::kStoredCharacters;
            record.dimensionCount = 2;
            record.dimensions[1] = length;
            record.displayWidth = std::max(length, kLeastTextWidth);
        } else {
            record.formatLetter = record.typeLetter = 'N';
            record.storageKind = records::kStoredDoubles;
            record.dimensionCount = 1;
            record.displayWidth = kNumberWidth;
            record.lowValue = column.smallest;
            record.highValue = column.largest;
        }
        // A number column without a second dimension counts one element per row: 20 rows give 20.
        record.elementCount = table.rows * std::max(record.dimensions[1], 1);
        contents.columns.push_back(record);
    }
    // The cells are moved, not copied; the table came by value and is this function's own.
    contents.cells = std::move(table.cells);
    contents.packed = std::move(table.packed);
    contents.numbers = std::move(table.numbers);
    return contents;
}

} // namespace gridell
