/*
 * Turns cell texts into the bytes of a data file or into padded tab-separated lines, without
 * touching the disk. buildDataFile lays out the columns first, because their lengths and storage
 * kinds decide the size of the image; then it lists the object shapes and fills the image with
 * directory entries and values. The numbers come from cellTextToStored, while buildDelimitedText
 * writes the cell texts as they stand.
 */
#include "datasheet/data_file_writer.h"

#include <algorithm>
#include <cmath>

#include "datasheet/block_file.h"
#include "datasheet/cell_text.h"
#include "datasheet/data_file_format.h"
#include "datasheet/day_numbers.h"
#include "datasheet/experiment_file.h"
#include "records/missing_value.h"

namespace gridell {
namespace {

// Row 0 here is the first sheet row. A row past the end reads as an empty text; the view points
// into the column and is valid only as long as its cells are.
std::string_view cellAt(const ColumnToWrite& column, int row)
{
    const auto index = static_cast<std::size_t>(row);
    return index < column.cells.size() ? std::string_view(column.cells[index]) : std::string_view();
}

// How one column goes into the file.
struct ColumnLayout {
    records::ColumnRecord record;  // with the length and storage written
    std::vector<double> numbers;   // stored numbers, numeric columns only
};

// Settles storage kind and dimensions before the file image is sized, on a copy of the record, so
// the caller's column stays as it is.
ColumnLayout layOut(const ColumnToWrite& column, int rows, const SheetLocale& locale)
{
    ColumnLayout layout{column.record, {}};
    records::ColumnRecord& record = layout.record;
    if (record.typeLetter == 'C') {
        // A cell longer than the column's length would lose its end; the column grows instead.
        int length = std::max(record.dimensions[1], 1);
        for (int r = 0; r < rows; ++r)
            length = std::max(length, static_cast<int>(cellAt(column, r).size()));
        record.storageKind = records::kStoredCharacters;
        record.dimensionCount = 2;
        record.dimensions[1] = length;
    } else {
        layout.numbers.reserve(static_cast<std::size_t>(rows));
        // The record's mark can be withdrawn by a value below but not set by one.
        bool whole = record.wholeNumbers != 0;
        for (int r = 0; r < rows; ++r) {
            const double value = cellTextToStored(cellAt(column, r), record.typeLetter, locale);
            layout.numbers.push_back(value);
            // Integer storage keeps the column only when no value loses anything by it.
            const bool scaled = record.typeLetter >= '1' && record.typeLetter <= '9';
            // Scaling leaves binary remainders: 0.29 in a '2' column gives 28.999999999999996,
            // which is rounded to 29 and counts as whole. An unscaled 2.5 switches the column to
            // doubles.
            const double stored = scaled ? std::floor(value + 0.5) : value;
            if (!records::isMissing(value) && (!std::isfinite(stored) || std::fabs(stored) > 2147483647.0 ||
                                               (!scaled && stored != std::floor(stored))))
                whole = false;
        }
        record.storageKind = whole ? records::kStoredIntegers : records::kStoredDoubles;
        record.dimensionCount = 1;
        record.dimensions[1] = 0;
    }
    record.dimensions[0] = rows;
    return layout;
}

void writeValues(std::span<std::byte> values, const ColumnLayout& layout, const ColumnToWrite& column, int rows)
{
    const records::ColumnRecord& record = layout.record;
    if (record.storageKind == records::kStoredCharacters) {
        const auto length = static_cast<std::size_t>(record.dimensions[1]);
        for (int r = 0; r < rows; ++r)
            putText(values, static_cast<std::size_t>(r) * length, cellAt(column, r), length);
        return;
    }
    for (std::size_t r = 0; r < layout.numbers.size(); ++r) {
        const double value = layout.numbers[r];
        // A missing value gets the integer mark instead of being rounded; for the others layOut
        // has already checked that the rounded number fits 32 bits.
        if (record.storageKind == records::kStoredIntegers)
            putInt32(values, r,
                     records::isMissing(value) ? records::kMissingInt
                                               : static_cast<std::int32_t>(std::floor(value + 0.5)));
        else
            putDouble(values, r, value);
    }
}

// Pads but does not cut, so a long text widens its own field and the tab still separates it.
std::string padded(std::string_view text, std::size_t width)
{
    std::string field(text);
    if (field.size() < width)
        field.resize(width, ' ');
    return field;
}

}  // namespace

double cellTextToStored(std::string_view text, char type, const SheetLocale& locale)
{
    if (IsBlankText(text))
        return records::kMissing;
    if (isDateType(type)) {
        const int number = DateTextToNumber(text, type, locale);
        return number == records::kMissingInt ? records::kMissing : NumberToPacked(number, type);
    }
    if (isTimeType(type)) {
        const int number = TimeTextToNumber(text, type, locale);
        return number == records::kMissingInt ? records::kMissing : number;
    }
    // The remaining type letters take their text as a plain number, whatever the letter.
    if (!ValidateCellText(text, 'N', locale))
        return records::kMissing;
    const double number = TextToNumber(text, locale);
    // The missing mark must not be scaled: -32768 times 100 would no longer be recognised as
    // missing.
    if (type >= '1' && type <= '9' && !records::isMissing(number))
        return number * std::pow(10.0, type - '0');
    return number;
}

std::vector<std::byte> buildDataFile(const DataFileRequest& request)
{
    const bool experiment = request.experiment != nullptr;
    const int entryLength = request.longEntries ? kLongEntryLength : kShortEntryLength;
    const int rows = std::max(request.rows, 0);
    std::vector<ColumnLayout> layouts;
    for (const ColumnToWrite& column : request.columns)
        layouts.push_back(layOut(column, rows, request.locale));

    // The order of the shapes fixes the object numbers: with an experiment its objects come first,
    // then the directory, the run numbers and the columns, which the constants used below rely on.
    std::vector<ObjectShape> shapes;
    if (experiment)
        shapes = experimentObjectShapes(*request.experiment);
    // One entry for the directory itself and one for the experiment precede the columns: five
    // columns need six entries, or seven in an experiment file.
    const int entries = static_cast<int>(layouts.size()) + (experiment ? 2 : 1);
    shapes.push_back({records::kStoredCharacters, {entries, entryLength}});
    if (experiment)
        shapes.push_back({records::kStoredIntegers, {rows}});
    for (const ColumnLayout& layout : layouts) {
        const records::ColumnRecord& record = layout.record;
        if (record.storageKind == records::kStoredCharacters)
            shapes.push_back({record.storageKind, {rows, record.dimensions[1]}});
        else
            shapes.push_back({record.storageKind, {rows}});
    }

    BlockImage image(shapes);
    if (experiment)
        WriteExperiment(*request.experiment, request.saveStamp, image);
    const std::span<std::byte> directory = image.values(experiment ? kExperimentDirectoryObject : kDirectoryObject);
    std::size_t at = 0;
    // Entries go in by the order of these calls, each one entryLength further on.
    const auto putEntry = [&](const std::string& entry) {
        putText(directory, at, entry, static_cast<std::size_t>(entryLength));
        at += static_cast<std::size_t>(entryLength);
    };
    putEntry(makeDirectoryEntry(entryLength, request.saveStamp));
    if (experiment) {
        const auto& name = request.experiment->shortName;
        putEntry(makeExperimentEntry(entryLength, std::string_view(name.data(), name.size()), request.saveStamp));
        const std::span<std::byte> runs = image.values(kRunNumberObject);
        for (int r = 0; r < rows; ++r)
            putInt32(runs, static_cast<std::size_t>(r), r + 1);
    }
    const int firstColumn = experiment ? kExperimentFirstColumnObject : kFirstColumnObject;
    // Column i has the entry and the object of the same place, so layouts, request columns and
    // shapes have to stay in step.
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        putEntry(makeColumnEntry(layouts[i].record, rows, entryLength, request.saveStamp));
        writeValues(image.values(firstColumn + static_cast<int>(i)), layouts[i], request.columns[i], rows);
    }
    return image.bytes();
}

std::string buildDelimitedText(const std::vector<ColumnToWrite>& columns, int rows)
{
    std::string text;
    const auto line = [&](auto&& fieldOf) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0)
                text += '\t';
            // A display width of 8 gives a field of 9 characters; a negative width counts as 0 and
            // gives 1.
            text +=
                padded(fieldOf(columns[c]), static_cast<std::size_t>(std::max(columns[c].record.displayWidth, 0) + 1));
        }
        text += "\r\n";
    };
    line([](const ColumnToWrite& column) { return column.record.nameText(); });
    for (int r = 0; r < rows; ++r)
        line([r](const ColumnToWrite& column) { return cellAt(column, r); });
    return text;
}

}  // namespace gridell
