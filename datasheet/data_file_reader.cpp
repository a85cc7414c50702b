/*
 * Turns the bytes of a data file into column records and, for some kinds, the cell texts that go
 * with them. ReadDataFile picks one of three readers by kind; each checks a directory or
 * signature, then fills a fresh record per column, has describeValues set its shape and adds it
 * with finishColumn. KD and KD3 files stop there and leave their values in the source until
 * readAllValues is called; the other kinds come back with their cells filled. The first check that
 * does not hold ends the reading, and the result is then a message id without columns.
 */
#include "datasheet/data_file_reader.h"

#include <algorithm>
#include <cmath>

#include "datasheet/data_file_format.h"
#include "datasheet/data_file_values.h"
#include "datasheet/experiment_file.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace {

constexpr int kDefaultWidth = 13;
// Longest text a cell of a file may have. Together with kMostFileRows it keeps a column's element
// count within 32 bits: 32767 times 32767 is 1073676289.
constexpr std::int64_t kMostTextLength = 32767;
constexpr std::string_view kLmfSignature = "EKNPJMHCRT";
constexpr int kLmfDescriptionLength = 128;

bool anyNotFinite(const StoredColumn& values)
{
    return std::any_of(values.numbers.begin(), values.numbers.end(), [](double v) { return !std::isfinite(v); });
}

DataFileContents failure(int messageId)
{
    DataFileContents contents;
    contents.messageId = messageId;
    return contents;
}

// The text fields start out blank because readOwnFile recognises a missing formula by a field of
// nothing but blanks.
records::ColumnRecord freshRecord()
{
    records::ColumnRecord record;
    records::setPaddedField(record.name, {}, records::kColumnNameLength);
    records::setPaddedField(record.comment, {}, records::kCommentLength);
    records::setPaddedField(record.formula, {}, records::kFormulaLength);
    return record;
}

std::optional<std::string> readText(ByteSource& source, std::int64_t offset, std::int64_t length)
{
    // Comparing with what is left after the offset avoids a sum that could overflow, and doing it
    // before the allocation keeps a damaged length from asking for more memory than the file has
    // bytes. With 100 bytes and offset 90, length 10 passes and 11 does not.
    if (length < 0 || offset < 0 || length > source.size() - offset)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(length), ' ');
    if (!source.read(offset, std::as_writable_bytes(std::span(text.data(), text.size()))))
        return std::nullopt;
    return text;
}

// Sets storage, dimensions and rows of a record from the shape of its values; false when
// they do not fit the sheet.
bool describeValues(records::ColumnRecord& record, int kind, bool characters, std::int64_t rows, std::int64_t length)
{
    if (rows > kMostFileRows || (characters && length > kMostTextLength))
        return false;
    record.storageKind = kind;
    record.wholeNumbers = kind == records::kStoredBits || kind == records::kStoredIntegers ? 1 : 0;
    record.dimensionCount = characters ? 2 : 1;
    record.dimensions = {};
    record.dimensions[0] = static_cast<std::int32_t>(rows);
    record.dimensions[1] = characters ? static_cast<std::int32_t>(length) : 0;
    record.elementCount = static_cast<std::int32_t>(rows * (characters ? length : 1));
    // A width from the column's entry is kept. Otherwise texts take their length up to 99, so 250
    // gives 99, and numbers take 13.
    if (record.displayWidth == 0)
        record.displayWidth =
            characters && length > 0 ? static_cast<int>(std::min<std::int64_t>(length, 99)) : kDefaultWidth;
    return true;
}

// The directory's check: its object and whether its entries are 368 bytes long.
struct Directory {
    BlockObject object;
    bool longEntries = false;
};

std::optional<Directory> ownDirectory(BlockFileReader& file)
{
    const auto object = file.object(kDirectoryObject);
    if (!object || object->kind != records::kStoredCharacters || object->storedDimensions != 2)
        return std::nullopt;
    // Only the low 16 bits are compared, so 368 and 65904, which is 65536 + 368, both mean long
    // entries. readOwnFile checks the whole value again before using it as its stride.
    const std::int64_t length = object->dimensions[1] & 0xFFFF;
    if (length != kShortEntryLength && length != kLongEntryLength)
        return std::nullopt;
    return Directory{*object, length == kLongEntryLength};
}

// Object 1 must be a character matrix; of its second dimension only the low byte counts, so 90 and
// 346 both pass.
bool experimentHeaderPasses(BlockFileReader& file)
{
    const auto object = file.object(1);
    return object && object->kind == records::kStoredCharacters && object->storedDimensions == 2 &&
           ((object->dimensions[1] & 0xFF) == 10 || (object->dimensions[1] & 0xFF) == 90);
}

struct TqfDirectory {
    std::int64_t entriesAt = 0;
    // Counts the leading entry that describes no column, so a file of 5 columns has 6.
    int entries = 0;
};

// Follows the position stored at byte 16 to the directory's header: kind at 9, dimensions at 10,
// entry count at 11, entry length at 13, entries from 15 on. Sums are made in 64 bits because a
// position near the 32-bit limit would overflow.
std::optional<TqfDirectory> tqfDirectory(ByteSource& source)
{
    const auto at = readInt32(source, 16);
    if (!at || *at < 0)
        return std::nullopt;
    const auto kind = readUint8(source, std::int64_t{*at} + 9);
    const auto dimensions = readUint8(source, std::int64_t{*at} + 10);
    const auto entries = readInt16(source, std::int64_t{*at} + 11);
    const auto length = readInt16(source, std::int64_t{*at} + 13);
    if (!kind || !dimensions || !entries || !length || *kind != 1 || *dimensions != 2 || *length != kShortEntryLength ||
        *entries < 0)
        return std::nullopt;
    return TqfDirectory{std::int64_t{*at} + 15, *entries};
}

// describeValues must have run, as the row count comes from the first dimension it sets, and the
// record must be complete, as a copy goes into the contents.
void finishColumn(DataFileContents& contents, records::ColumnRecord& record)
{
    if (record.formatLetter == 'X')
        contents.formulasPresent = true;
    contents.rows = std::max(contents.rows, record.dimensions[0]);
    contents.columns.push_back(record);
}

// Reads the kinds built of numbered objects. A column is described both by a row of the directory
// and by an object of its own, and the two must agree.
DataFileContents readOwnFile(ByteSource& source, int kind, std::string_view path, const SheetLocale& locale)
{
    BlockFileReader file(source);
    if (!file.readHeader() || !file.endMarkerMatches())
        return failure(ids::kNotReadable);
    DataFileContents contents;
    contents.kind = kind;
    const bool experiment = kind == kFileKDX;
    bool longEntries = false;
    std::optional<BlockObject> directory;
    if (experiment) {
        contents.experimentRecord = std::make_unique<records::ExperimentRecord>();
        // The experiment is read before the directory because longEntries, handed to
        // ReadExperiment here, sets the entry length the directory must have room for.
        if (!experimentHeaderPasses(file) ||
            !ReadExperiment(file, path, locale, *contents.experimentRecord, longEntries))
            return failure(ids::kNotReadable);
        contents.experiment = true;
        directory = file.object(kExperimentDirectoryObject);
        if (!directory || directory->kind != records::kStoredCharacters || directory->storedDimensions != 2 ||
            directory->dimensions[1] < (longEntries ? kLongEntryLength : kShortEntryLength))
            return failure(ids::kNotReadable);
    } else {
        const auto found = ownDirectory(file);
        if (!found || found->object.dimensions[1] < (found->longEntries ? kLongEntryLength : kShortEntryLength))
            return failure(ids::kNotReadable);
        directory = found->object;
        longEntries = found->longEntries;
    }
    // The directory starts with rows that are no columns: 6 rows mean 4 columns in an experiment
    // file and 5 otherwise. Having just those rows is accepted and gives contents without columns.
    const std::int64_t skipped = experiment ? 2 : 1;
    const std::int64_t columns = directory->dimensions[0] - skipped;
    if (columns < 0)
        return failure(ids::kNotReadable);
    if (columns > kMostFileColumns)
        return failure(ids::kTooManyColumns);
    // Rows of the directory may be longer than an entry, so the step is the row length while only
    // the entry length is read.
    const std::int64_t stride = directory->dimensions[1];
    const int firstObject = experiment ? kExperimentFirstColumnObject : kFirstColumnObject;
    for (int i = 0; i < columns; ++i) {
        const auto entry = readText(source, directory->dataOffset + (i + skipped) * stride,
                                    longEntries ? kLongEntryLength : kShortEntryLength);
        const auto object = file.object(firstObject + i);
        if (!entry || !object)
            return failure(ids::kNotReadable);
        records::ColumnRecord record = freshRecord();
        readColumnEntry(*entry, longEntries, record);
        const bool characters = object->kind == records::kStoredCharacters;
        // The entry and its object must agree on whether the column holds texts.
        if (characters ? (record.typeLetter != 'C' && record.typeLetter != 'X') || object->storedDimensions != 2
                       : record.typeLetter == 'C')
            return failure(ids::kNotReadable);
        // X marks a formula column, whose values may be texts or numbers; from here on the type
        // letter tells which. The format letter is what finishColumn looks at to report formulas.
        if (record.typeLetter == 'X') {
            record.typeLetter = characters ? 'C' : 'N';
            // Short entries have no room for the formula: the column keeps its values only.
            if (std::string_view(record.formula.data(), records::kFormulaLength).find_first_not_of(' ') ==
                std::string_view::npos)
                record.formatLetter = record.typeLetter;
        }
        std::int64_t rows = object->dimensions[0];
        // A numeric object of several dimensions becomes one long column: 3 by 4 gives 12 rows.
        if (!characters && object->storedDimensions > 1) {
            rows = object->elementCount;
            contents.objectsFlattened = true;
        }
        if (!describeValues(record, object->kind, characters, rows, characters ? object->dimensions[1] : 0))
            return failure(ids::kNotReadable);
        record.dataOffset = static_cast<std::int32_t>(object->dataOffset);
        finishColumn(contents, record);
    }
    // Must be set before the call below, since readAllValues returns at once when the flag is off.
    // For an experiment file it reads the cells and clears the flag again.
    contents.valuesInFile = true;
    if (experiment && !readAllValues(source, contents, locale))
        return failure(ids::kNotReadable);
    return contents;
}

// Values of an older file, element by element: characters, two-byte or four-byte integers
// or doubles.
std::optional<std::vector<double>> readOldNumbers(ByteSource& source, std::int64_t at, std::int64_t count, int width)
{
    // Checked before the reserve, so the list is never longer than the source can fill.
    if (count < 0 || count * width > source.size() - at)
        return std::nullopt;
    std::vector<double> numbers;
    numbers.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t offset = at + i * width;
        const std::optional<double> value = width == 2   ? std::optional<double>(readInt16(source, offset).value_or(0))
                                            : width == 4 ? std::optional<double>(readInt32(source, offset).value_or(0))
                                                         : readDouble(source, offset);
        numbers.push_back(value.value_or(records::kMissing));
    }
    return numbers;
}

// The cell texts of an older file's column from its values at a position.
bool readOldValues(ByteSource& source, DataFileContents& contents, records::ColumnRecord& record, std::int64_t at,
                   int width, std::int64_t count, std::int64_t length, const SheetLocale& locale)
{
    StoredColumn values;
    const bool characters = width == 1;
    // Texts lie end to end, so the rows follow from dividing: 100 bytes at length 30 make 3 rows,
    // and the last 10 bytes stay unread. Length 0 gives no rows instead of a division by zero.
    const std::int64_t rows = characters ? (length > 0 ? count / length : 0) : count;
    if (!describeValues(record,
                        characters   ? records::kStoredCharacters
                        : width == 8 ? records::kStoredDoubles
                                     : records::kStoredIntegers,
                        characters, rows, length))
        return false;
    if (characters) {
        const auto text = readText(source, at, rows * length);
        if (!text)
            return false;
        for (std::int64_t r = 0; r < rows; ++r)
            values.texts.push_back(
                text->substr(static_cast<std::size_t>(r * length), static_cast<std::size_t>(length)));
    } else {
        auto numbers = readOldNumbers(source, at, count, width);
        if (!numbers)
            return false;
        values.numbers = std::move(*numbers);
        contents.notFiniteValues = contents.notFiniteValues || anyNotFinite(values);
    }
    // The texts and the record are added together, so cells and columns keep the same index.
    contents.cells.push_back(storedColumnTexts(values, record, locale));
    finishColumn(contents, record);
    return true;
}

// The first directory entry names no column, so an empty directory is unreadable while a single
// entry means a file without columns. Each column has its entry there and an object elsewhere.
DataFileContents readTqfFile(ByteSource& source, const SheetLocale& locale)
{
    const auto directory = tqfDirectory(source);
    if (!directory || directory->entries == 0)
        return failure(ids::kNotReadable);
    if (directory->entries == 1)
        return failure(ids::kNoColumns);
    const int columns = directory->entries - 1;
    if (columns > kMostFileColumns)
        return failure(ids::kTooManyColumns);
    DataFileContents contents;
    contents.kind = kFileTqf;
    for (int i = 0; i < columns; ++i) {
        const auto entry =
            readText(source, directory->entriesAt + std::int64_t{i + 1} * kShortEntryLength, kShortEntryLength);
        // The positions of the column objects start at byte 24 and are 8 bytes apart, of which the
        // first 4 are read: column 0 at 24, column 1 at 32.
        const auto at = readInt32(source, 24 + 8 * std::int64_t{i});
        if (!entry || !at || *at < 0)
            return failure(ids::kNotReadable);
        const auto kind = readUint8(source, std::int64_t{*at} + 9);
        const auto dimensions = readUint8(source, std::int64_t{*at} + 10);
        if (!kind || !dimensions || (*kind != 1 && *kind != 2 && *kind != 8))
            return failure(ids::kNotReadable);
        std::vector<std::int64_t> extents;
        std::int64_t count = 1;
        for (int d = 0; d < *dimensions; ++d) {
            const auto extent = readInt16(source, std::int64_t{*at} + 11 + 2 * d);
            if (!extent || *extent < 0)
                return failure(ids::kNotReadable);
            extents.push_back(*extent);
            count *= *extent;
            // Tested after each factor because up to 255 extents of 32767 would overflow 64 bits,
            // while a product held to the size of the source can take one more.
            if (count > source.size())
                return failure(ids::kNotReadable);
        }
        const bool characters = *kind == 1;
        if (characters && extents.size() != 2)
            return failure(ids::kNotReadable);
        if (!characters && extents.size() > 1)
            contents.objectsFlattened = true;
        records::ColumnRecord record = freshRecord();
        readColumnEntry(*entry, false, record);
        if (characters != (record.typeLetter == 'C'))
            return failure(ids::kNotReadable);
        const int width = characters ? 1 : *kind == 2 ? 2 : 8;
        // The values directly follow the extents, which take two bytes each: with two dimensions
        // they start 15 bytes into the object.
        if (!readOldValues(source, contents, record, std::int64_t{*at} + 11 + 2 * std::int64_t{*dimensions}, width,
                           count, characters ? extents[1] : 0, locale))
            return failure(ids::kNotReadable);
    }
    return contents;
}

// Takes the description apart by fixed places: name in 0 to 9, width in 10 and 11, type letter at
// 12 or 13, comment from 36. The caller must supply all 128 characters.
void readLmfDescription(std::string_view description, records::ColumnRecord& record)
{
    std::string name(description.substr(0, 10));
    if (!name.empty() && name.front() == '@')
        name.front() = '_';
    records::setPaddedField(record.name, name, records::kColumnNameLength);
    // Characters that are no digits are passed over, so a blank and an 8 give 8. Two blanks give
    // 0, which describeValues replaces by a default.
    int width = 0;
    for (char c : description.substr(10, 2))
        if (c >= '0' && c <= '9')
            width = width * 10 + (c - '0');
    record.displayWidth = width;
    // F only says that the letter proper comes next. E is then read as N, W as D, and a letter
    // outside the list as N; F followed by W thus ends as D.
    char letter = description[12];
    if (letter == 'F')
        letter = description[13];
    if (letter == 'E')
        letter = 'N';
    else if (letter == 'W')
        letter = 'D';
    if (std::string_view("CNDMQSTI0123456789").find(letter) == std::string_view::npos)
        letter = 'N';
    record.formatLetter = record.typeLetter = letter;
    records::setPaddedField(record.comment, description.substr(36, records::kCommentLength), records::kCommentLength);
}

DataFileContents readLmfFile(ByteSource& source, const SheetLocale& locale)
{
    const auto count = readInt16(source, 0);
    const auto signature = readText(source, 2, static_cast<std::int64_t>(kLmfSignature.size()));
    if (!count || !signature || *signature != kLmfSignature)
        return failure(ids::kNotLmfFile);
    if (*count <= 1)
        return failure(ids::kNoColumns);
    const int columns = *count - 1;
    if (columns > kMostFileColumns)
        return failure(ids::kTooManyColumns);
    DataFileContents contents;
    contents.kind = kFileLmf;
    for (int i = 0; i < columns; ++i) {
        // Each column has 16 bytes from byte 32 on: position, length, element width at 12 and text
        // length at 14. Column 2 is described at 64.
        const std::int64_t at = 32 + 16 * std::int64_t{i};
        const auto block = readInt32(source, at);
        const auto length = readInt32(source, at + 4);
        const auto width = readInt16(source, at + 12);
        const auto textLength = readInt16(source, at + 14);
        // The length covers the description as well, so refusing less than 128 keeps the size of
        // the values computed below from being negative.
        if (!block || !length || !width || !textLength || *block < 0 || *length < kLmfDescriptionLength ||
            (*width != 1 && *width != 2 && *width != 4 && *width != 8) || (*width == 1 && *textLength <= 0))
            return failure(ids::kNotReadable);
        const auto description = readText(source, *block, kLmfDescriptionLength);
        if (!description)
            return failure(ids::kNotReadable);
        records::ColumnRecord record = freshRecord();
        readLmfDescription(*description, record);
        // The element width decides whether the column holds texts.
        if (*width == 1)
            record.formatLetter = record.typeLetter = 'C';
        else if (record.typeLetter == 'C')
            record.formatLetter = record.typeLetter = 'N';
        // A length of 928 leaves 800 bytes, which are 100 doubles or, with text length 20, 40
        // texts. Bytes that do not fill an element are dropped.
        const std::int64_t values = *length - kLmfDescriptionLength;
        if (!readOldValues(source, contents, record, std::int64_t{*block} + kLmfDescriptionLength, *width,
                           *width == 1 ? values : values / *width, *width == 1 ? *textLength : 0, locale))
            return failure(ids::kNotReadable);
    }
    return contents;
}

}  // namespace

// Reads no columns and asks less than ReadDataFile: the end marker is not compared, and a tqf
// directory with only its leading entry passes. Kinds not listed pass here, whereas ReadDataFile
// refuses them.
bool checkDataFileHeader(ByteSource& source, int kind)
{
    switch (kind) {
    case kFileKD:
    case kFileKD3: {
        BlockFileReader file(source);
        return file.readHeader() && ownDirectory(file).has_value();
    }
    case kFileKDX: {
        BlockFileReader file(source);
        return file.readHeader() && experimentHeaderPasses(file);
    }
    case kFileTqf: {
        const auto directory = tqfDirectory(source);
        return directory && directory->entries > 0;
    }
    case kFileLmf: {
        const auto signature = readText(source, 2, static_cast<std::int64_t>(kLmfSignature.size()));
        return signature && *signature == kLmfSignature;
    }
    default: return true;
    }
}

DataFileContents ReadDataFile(ByteSource& source, int kind, std::string_view path, const SheetLocale& locale)
{
    switch (kind) {
    case kFileKD:
    case kFileKD3:
    case kFileKDX: return readOwnFile(source, kind, path, locale);
    case kFileTqf: return readTqfFile(source, locale);
    case kFileLmf: return readLmfFile(source, locale);
    default: return failure(ids::kNotReadable);
    }
}

bool readAllValues(ByteSource& source, DataFileContents& contents, const SheetLocale& locale)
{
    if (!contents.valuesInFile)
        return true;
    // Gathered apart and moved in at the end, so a column that cannot be read leaves cells and
    // valuesInFile as they were. After success a further call does nothing.
    std::vector<std::vector<std::string>> cells;
    for (const records::ColumnRecord& record : contents.columns) {
        const auto values = readStoredColumn(source, record);
        if (!values)
            return false;
        contents.notFiniteValues = contents.notFiniteValues || anyNotFinite(*values);
        cells.push_back(storedColumnTexts(*values, record, locale));
    }
    contents.cells = std::move(cells);
    contents.valuesInFile = false;
    return true;
}

// Answers from the flag where it can. For values still in the file it reads the double columns
// until the first hit and does not keep the result, so a repeated call reads them again.
bool holdsNotFiniteValues(ByteSource& source, const DataFileContents& contents)
{
    if (contents.notFiniteValues)
        return true;
    if (!contents.valuesInFile)
        return false;
    // Only doubles can hold them.
    for (const records::ColumnRecord& record : contents.columns) {
        if (record.storageKind != records::kStoredDoubles || record.typeLetter == 'C')
            continue;
        const auto values = readStoredColumn(source, record);
        if (values && anyNotFinite(*values))
            return true;
    }
    return false;
}

}  // namespace gridell
