/*
 * Gives callers outside the sheet access to its column descriptions, cell values, selection and
 * flags. Cell values come from the grid while the sheet is loaded, and otherwise from the file
 * that TieFile opened. Parsed numeric columns are kept between calls and reused as long as the
 * column's text stamp, the decimal sign and the allocated rows stay the same. TieFile and
 * UntieFile must be paired, because the record lock and the wait cursor are held between them.
 * Record functions count from 0, cell functions from sheet column 1 and row 1.
 */
#include "datasheet/data_access.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <utility>

#include "calllayer/call_layer.h"
#include "datasheet/cell_text.h"
#include "datasheet/column_numbers.h"
#include "datasheet/command_status.h"
#include "datasheet/data_file_format.h"
#include "datasheet/data_sheet.h"
#include "datasheet/day_numbers.h"

namespace gridell {
namespace {

ColumnStore& store()
{
    return dataSheet().columns;
}

const ColumnRecord* recordAt(int index)
{
    return ColumnStore::isRecordNumber(index) ? &store().record(index) : nullptr;
}

// Pads with blanks or cuts to the exact length; a negative length gives an empty text.
void fitText(std::string& text, int length)
{
    text.resize(static_cast<std::size_t>(std::max(0, length)), ' ');
}

tobrin::CellBlock selectedBlock()
{
    tobrin::CellRef first, last;
    tobrin::NTSSGetSelectBlock(first, last);
    return {first.column, first.row, last.column, last.row};
}

// Keyed by sheet column. A map leaves its other entries in place on insertion, which keeps the
// pointers returned by GetColumnNumbers usable while further columns are parsed.
std::map<int, ColumnNumbers>& keptNumbers()
{
    static std::map<int, ColumnNumbers> kept;
    return kept;
}

// The key of what MySSGetData gives for a numeric column of the loaded sheet; a stamp of 0 for
// any other column.
ColumnNumbers numbersKey(int column)
{
    const ColumnStore& columns = store();
    const int index = columns.recordOf(column);
    if (index < 0 || !columns.sheetLoaded())
        return {};
    const char type = columns.record(index).typeLetter;
    if (type == 'C' || isDateType(type) || isTimeType(type))
        return {};
    // The decimal sign belongs to the key because the same cell text can mean another number after
    // it changes.
    return {tobrin::NTSSGetTextStamp(column), columns.locale().decimal, std::clamp(columns.allocatedRows(), 0, kMaxRows),
            {}};
}

bool sameKey(const ColumnNumbers& a, const ColumnNumbers& b)
{
    return a.stamp == b.stamp && a.decimal == b.decimal && a.allocatedRows == b.allocatedRows;
}

// A whole number in the 32-bit range, as integer storage can keep it.
bool fitsWholeNumbers(double value)
{
    // 2.5 fails the floor test, 3000000000 the range test, and a NaN every comparison.
    return value >= -2147483648.0 && value <= 2147483647.0 && value == std::floor(value);
}

}  // namespace

records::SheetValue readSheetCell(const ColumnRecord& record, int column, int row)
{
    records::SheetValue value;
    std::string text;
    // A row outside the allocated ones is not read and goes on as a blank cell: blanks of full
    // width for a character column, the default SheetValue for other types.
    if (row >= 1 && row <= store().allocatedRows())
        tobrin::NTSSGetData(column, row, text);
    const char type = record.typeLetter;
    if (type == 'C') {
        value.text = std::move(text);
        fitText(value.text, record.dimensions[1]);
        return value;
    }
    const std::string_view trimmed = trimBlanks(text);
    if (trimmed.empty())
        return value;
    const SheetLocale& locale = store().locale();
    if (isDateType(type))
        value.number = DateTextToNumber(trimmed, type, locale);
    else if (isTimeType(type))
        value.number = TimeTextToNumber(trimmed, type, locale);
    else
        value.number = TextToNumber(trimmed, locale);
    return value;
}

int GetNrows()
{
    return store().rowCount();
}

int GetNcols()
{
    return store().columnCount();
}

int GetNames(std::string& destination)
{
    destination.clear();
    // The names are joined without a separator, and the returned count tells the caller how many
    // there are.
    for (int i = 0; i < store().recordCount(); ++i)
        destination.append(store().record(i).name.data(), store().record(i).name.size());
    return store().recordCount();
}

int GetType(int record)
{
    const ColumnRecord* found = recordAt(record);
    return found ? static_cast<unsigned char>(found->typeLetter) : 0;
}

int GetFormatType(int record)
{
    const ColumnRecord* found = recordAt(record);
    return found ? static_cast<unsigned char>(found->formatLetter) : 0;
}

int GetWidth(int record)
{
    const ColumnRecord* found = recordAt(record);
    return found ? found->dimensions[1] : 0;
}

int GetFormatWidth(int record)
{
    if (!ColumnStore::isRecordNumber(record))
        return 0;
    ColumnRecord& found = store().record(record);
    // Reading also updates the record: the grid's present width, rounded to a whole number,
    // replaces the stored one. Without a grid window the stored width is the answer.
    if (tobrin::GridControl* grid = dataSheet().sheetWindow)
        found.displayWidth = static_cast<int>(std::lround(grid->columnWidth(record + 1)));
    return found.displayWidth;
}

int GetComment(std::string& destination, int record)
{
    const ColumnRecord* found = recordAt(record);
    destination = found ? std::string(found->commentText()) : std::string();
    // The result separates an empty comment (1) from a record number out of range (0).
    return found ? 1 : 0;
}

int GetFormula(std::string& destination, int record)
{
    const ColumnRecord* found = recordAt(record);
    destination = found ? std::string(found->formulaText()) : std::string();
    return found ? 1 : 0;
}

int MySSGetData(int column, int row, records::SheetValue& value)
{
    value = records::SheetValue{};
    DataSheet& sheet = dataSheet();
    const int index = sheet.columns.recordOf(column);
    // The limit is the largest possible row, not the allocated rows, so with 100 rows allocated
    // row 101 of a loaded sheet succeeds and reads as blank.
    if (index < 0 || row < 1 || row > kMaxRows)
        return 0;
    const ColumnRecord& record = sheet.columns.record(index);
    value = sheet.columns.sheetLoaded() ? readSheetCell(record, column, row)
                                        : readStoredValue(record, row, sheet.tiedFile.get());
    return 1;
}

// Returns null for character, date and time columns and while the sheet is not loaded. The pointer
// leads into the kept entry, whose contents change when the column is parsed again and which goes
// when the column leaves the sheet.
const ColumnNumbers* GetColumnNumbers(int column)
{
    ColumnNumbers key = numbersKey(column);
    if (key.stamp == 0)
        return nullptr;
    auto& kept = keptNumbers();
    // Columns no longer in the sheet keep nothing.
    kept.erase(kept.upper_bound(store().columnCount()), kept.end());
    // A new entry has stamp 0 and so cannot match a usable key, which forces the first parse.
    ColumnNumbers& parsed = kept[column];
    if (!sameKey(parsed, key)) {
        parsed = std::move(key);
        // Blank cells are skipped below and keep this missing value; row r is stored at index r -
        // 1.
        parsed.numbers.assign(static_cast<std::size_t>(parsed.allocatedRows), records::kMissing);
        const SheetLocale& locale = store().locale();
        for (int row = 1; row <= parsed.allocatedRows; ++row) {
            const std::string_view text = trimBlanks(tobrin::NTSSPeekData(column, row));
            if (!text.empty())
                parsed.numbers[static_cast<std::size_t>(row - 1)] = TextToNumber(text, locale);
        }
    }
    return &parsed;
}

// Lets a caller that already has a column's numbers spare the next reader the parsing. Call it
// after the cell texts are written, because the stamp is taken now and must belong to the final
// text.
void KeepColumnNumbers(int column, std::vector<double> numbers)
{
    ColumnNumbers key = numbersKey(column);
    if (key.stamp == 0)
        return;
    // A short list is filled up with missing values and a long one cut, so one number stands for
    // each allocated row.
    numbers.resize(static_cast<std::size_t>(key.allocatedRows), records::kMissing);
    key.numbers = std::move(numbers);
    keptNumbers()[column] = std::move(key);
}

bool ColumnNumbersHold(int column, const ColumnNumbers& numbers)
{
    const ColumnNumbers key = numbersKey(column);
    return key.stamp != 0 && sameKey(key, numbers);
}

int MySSSetData(int column, int row, std::string_view text)
{
    ColumnStore& columns = store();
    const int index = columns.recordOf(column);
    // Stricter than reading: the row must already be allocated, and nothing here allocates more,
    // raises the row count or sets the modified flag.
    if (!columns.sheetLoaded() || index < 0 || row < 1 || row > columns.allocatedRows())
        return 0;
    if (!tobrin::NTSSSetData(column, row, text))
        return 0;
    // The file writer keeps a column as integers while this flag holds, so it must stay true.
    ColumnRecord& record = columns.record(index);
    // The flag is only ever cleared here: 2.5 ends it, and overwriting that cell with 3 does not
    // bring it back. Blank texts leave it alone.
    if (record.wholeNumbers && record.typeLetter != 'C' && !IsBlankText(text) &&
        !fitsWholeNumbers(TextToNumber(text, columns.locale())))
        record.wholeNumbers = 0;
    return 1;
}

// The cursor and the lock are taken even when the result is 0, as it is for each writer, so
// UntieFile must follow in either case.
int TieFile(int readFlag)
{
    DataSheet& sheet = dataSheet();
    ShowWaitCursor(1);
    sheet.columns.lockRecords();
    sheet.tiedFile.reset();
    // Writers tie the file only while the sheet is loaded and never use it, so only readers
    // open it.
    if (readFlag && !sheet.columns.isUntitled())
        sheet.tiedFile = openStoredValues(fileSystemPath(sheet.columns.fileName()));
    return sheet.tiedFile ? 1 : 0;
}

int UntieFile()
{
    DataSheet& sheet = dataSheet();
    sheet.tiedFile.reset();
    sheet.columns.unlockRecords();
    ShowWaitCursor(0);
    return 1;
}

int Status(std::int32_t kind)
{
    // Only the low 16 bits count: 0x1001B asks about kind 27.
    return commandStatus(kind & 0xFFFF, currentStatusFacts());
}

int SetNSelectrows(int rows)
{
    dataSheet().selectedRows = rows;
    return rows;
}

int SetChangeFlag(int flag)
{
    // Clearing the flag also drops the kept sort order, after which Status answers 1 for kind 26.
    store().setModified(flag != 0);
    return 1;
}

int GetSelectedColumn()
{
    return selectedBlock().firstColumn;
}

int GetSelectedRow()
{
    return selectedBlock().firstRow;
}

int GetSelectedColumnCount()
{
    const tobrin::CellBlock block = selectedBlock();
    // Both ends are included, so columns 2 to 4 count as 3.
    return block.lastColumn - block.firstColumn + 1;
}

int GetSelectedRowCount()
{
    const tobrin::CellBlock block = selectedBlock();
    return block.lastRow - block.firstRow + 1;
}

int LightRow(int row)
{
    DataSheet& sheet = dataSheet();
    if (!sheet.columns.sheetLoaded())
        return 0;
    // At most one row is lit. The old one gets its normal colours back before the new row is
    // checked, so a row out of range, such as 0, just turns the light off.
    if (sheet.litRow > 0) {
        tobrin::NTSSSetColor(tobrin::kAll, sheet.litRow, sheet.normalColours.background, sheet.normalColours.text);
        sheet.litRow = 0;
    }
    if (row < 1 || row > sheet.columns.allocatedRows())
        return 1;
    int left = 0, top = 0, right = 0, bottom = 0;
    tobrin::NTSSGetTopLeftCell(left, top);
    tobrin::NTSSGetBottomRightCell(right, bottom);
    // The sheet scrolls only when the row is out of view, and the leftmost visible column stays
    // where it is.
    if (row < top)
        tobrin::NTSSShowCell(left, row, tobrin::kShowAtTop);
    else if (row > bottom)
        tobrin::NTSSShowCell(left, row, tobrin::kShowAtBottom);
    tobrin::NTSSSetColor(tobrin::kAll, row, sheet.highlightColours.background, sheet.highlightColours.text);
    sheet.litRow = row;
    return 1;
}

int SetEditorFont(const platform::Font& font)
{
    if (tobrin::GridControl* grid = dataSheet().sheetWindow)
        grid->setFont(font);
    return 1;
}

int RecodeFixup(std::int32_t unused)
{
    (void)unused;
    return 0;
}

}  // namespace gridell
