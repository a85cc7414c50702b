/*
 * Keeps the column records, the map from sheet columns to records, the counts and the grid in step
 * while columns are added, inserted, deleted, retyped or renamed. Sheet columns are 1-based and
 * records 0-based; neighbouring columns that map to one record form a matrix. columnCount_ and
 * recordCount_ cover what is in use, allocatedColumns_ and recordHighWater_ also the default
 * columns that fill up the sheet. A structural change therefore moves grid columns, map entries
 * and records together, and renames default columns only after the map is right, since names are
 * found through it.
 */
#include "datasheet/column_store.h"

#include <algorithm>

#include "calllayer/call_layer.h"
#include "datasheet/cell_text.h"
#include "platform/name_case.h"
#include "datasheet/sheet_messages.h"
#include "platform/message_format.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace {

constexpr int kDefaultWidth = 13;

bool isAsciiLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Letters of Windows-1252 beyond ASCII.
bool isAccentedLetter(unsigned char c)
{
    switch (c) {
    case 0x83:
    case 0x8A:
    case 0x8C:
    case 0x8E:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:
        return true;
    default:
        // From 0xC0 up, Windows-1252 holds letters except for the multiplication sign 0xD7 and the
        // division sign 0xF7.
        return c >= 0xC0 && c != 0xD7 && c != 0xF7;
    }
}

bool isLetter(char c)
{
    // Where char is signed, an accented letter would be negative and fail the range tests, so it
    // is compared as an unsigned byte.
    const auto byte = static_cast<unsigned char>(c);
    return isAsciiLetter(byte) || isAccentedLetter(byte);
}

bool allowedInName(char c)
{
    // The blank is allowed because isAllowedColumnName tests the name with its padding.
    return isLetter(c) || (c >= '0' && c <= '9') || std::string_view(" #$%.?@_").find(c) != std::string_view::npos;
}

std::string defaultName(int column)
{
    return platform::formatMessage("Col_%d", {column});
}

} // namespace

bool isTypeLetter(char letter)
{
    // 'X' is not a type letter: a formula column has it as its format letter only, so addColumn,
    // setColumn, insertColumn and setType refuse it.
    return std::string_view("CNDMQSTIE0123456789").find(letter) != std::string_view::npos;
}

void InitColumnRecord(ColumnRecord& record)
{
    // The name survives the reset, so callers may set it before or after this call; the other
    // fields return to their defaults.
    const auto name = record.name;
    record = ColumnRecord{};
    record.name = name;
    std::fill(record.comment.begin(), record.comment.end(), ' ');
    record.formula = PadFormulaText({});
}

void CopyColumnRecord(const ColumnRecord& from, ColumnRecord& to)
{
    to = from;
}

std::array<char, records::kColumnNameLength + 1> PadColumnName(std::string_view name)
{
    std::array<char, records::kColumnNameLength + 1> padded{};
    records::setPaddedField(padded, name, records::kColumnNameLength);
    return padded;
}

std::array<char, records::kFormulaLength + 1> PadFormulaText(std::string_view formula)
{
    std::array<char, records::kFormulaLength + 1> padded{};
    records::setPaddedField(padded, formula, records::kFormulaLength);
    return padded;
}

bool isDefaultColumnName(std::string_view name)
{
    // The first four characters decide, in any case: "col_total" counts as a default name too, is
    // refused by isAllowedColumnName and is replaced when its column moves.
    return name.size() >= 4 && platform::sameNameIgnoringCase(name.substr(0, 4), "Col_");
}

bool isAllowedColumnName(std::string_view name)
{
    const auto padded = PadColumnName(name);
    const std::string_view text(padded.data(), records::kColumnNameLength);
    // An empty name is refused here, as its first character is then a padding blank.
    const char first = text.front();
    return !isDefaultColumnName(text) && (isLetter(first) || first == '#' || first == '_') &&
           std::all_of(text.begin(), text.end(), allowedInName);
}

ColumnStore::ColumnStore()
{
    for (auto& each : records_) {
        each.name = PadColumnName({});
        InitColumnRecord(each);
    }
    // Column c shows record c - 1 at the start; entry 0 stands for no column and holds -1.
    for (std::size_t c = 0; c < map_.size(); ++c)
        map_[c] = static_cast<int>(c) - 1;
}

void ColumnStore::setModified(bool modified)
{
    modified_ = modified;
    // The kept sort undo is given up by either value of modified.
    sortUndoKept_ = false;
}

void ColumnStore::setFile(std::string name, std::string title)
{
    fileName_ = std::move(name);
    fileTitle_ = std::move(title);
}

void ColumnStore::setColumnHeader(int column, std::string_view text)
{
    // Only the grid's header row is written; the name in the record has to be set separately.
    tobrin::NTSSSetData(column, tobrin::kHeaderRow, trimBlanks(text));
}

void ColumnStore::renameDefaultColumn(int column)
{
    // The record is looked up through the map, so the map entry of the column must be final. A
    // record named Col_3 that now stands in column 4 becomes Col_4, while a name of another form
    // is left alone.
    ColumnRecord& moved = record(map_[static_cast<std::size_t>(column)]);
    if (!isDefaultColumnName(moved.nameText()))
        return;
    const std::string name = defaultName(column);
    moved.name = PadColumnName(name);
    setColumnHeader(column, name);
}

void ColumnStore::appendDefaultColumn()
{
    // The new column is allocated but not in use: columnCount_ and recordCount_ stay as they are.
    // No limit is checked here; the callers stop at kMinAllocatedColumns.
    const int column = allocatedColumns_ + 1;
    const int index = recordHighWater_++;
    ColumnRecord& fresh = record(index);
    const std::string name = defaultName(column);
    fresh.name = PadColumnName(name);
    InitColumnRecord(fresh);
    map_[static_cast<std::size_t>(column)] = index;
    allocatedColumns_ = column;
    if (tobrin::NTSSGetMaxCols() < allocatedColumns_)
        tobrin::NTSSSetMaxCols(allocatedColumns_);
    setColumnHeader(column, name);
    tobrin::NTSSSetColWidth(column, fresh.displayWidth);
    tobrin::NTSSSetTypeEdit(column, kNumberCellLength);
}

void ColumnStore::startEmptySheet()
{
    for (auto& each : records_) {
        each.name = PadColumnName({});
        InitColumnRecord(each);
    }
    columnCount_ = recordCount_ = recordHighWater_ = rowCount_ = 0;
    allocatedColumns_ = 0;
    // Dropping the grid's columns drops their cells, colours, locks and types with them.
    tobrin::NTSSSetMaxCols(0);
    // Rows are set before the default columns are appended, so that the sheet has its minimum size
    // when it is handed back as unmodified.
    allocatedRows_ = kMinAllocatedRows;
    tobrin::NTSSSetMaxRows(allocatedRows_);
    while (allocatedColumns_ < kMinAllocatedColumns)
        appendDefaultColumn();
    setModified(false);
}

void ColumnStore::installColumns(std::span<const ColumnRecord> columns, int rows)
{
    // Columns past kMaxColumns are ignored, and records past those given are reset so that nothing
    // of the former sheet remains in them.
    const auto count = static_cast<int>(std::min<std::size_t>(columns.size(), kMaxColumns));
    for (int i = 0; i < kMaxColumns; ++i) {
        ColumnRecord& target = record(i);
        if (i < count) {
            target = columns[static_cast<std::size_t>(i)];
        } else {
            target.name = PadColumnName({});
            InitColumnRecord(target);
        }
    }
    // Each installed column starts with its own record. With 3 columns given, columns 1 to 3 show
    // records 0 to 2, and the first default column appended below takes record 3.
    for (std::size_t c = 0; c < map_.size(); ++c)
        map_[c] = static_cast<int>(c) - 1;
    columnCount_ = recordCount_ = recordHighWater_ = count;
    rowCount_ = std::clamp(rows, 0, kMaxRows);
    // Going through 0 drops the former cells before the new columns are made.
    tobrin::NTSSSetMaxCols(0);
    allocatedColumns_ = count;
    tobrin::NTSSSetMaxCols(count);
    allocatedRows_ = std::max(rowCount_, kMinAllocatedRows);
    tobrin::NTSSSetMaxRows(allocatedRows_);
    for (int column = 1; column <= count; ++column) {
        const ColumnRecord& shown = record(column - 1);
        setColumnHeader(column, shown.nameText());
        tobrin::NTSSSetColWidth(column, shown.displayWidth);
        tobrin::NTSSSetTypeEdit(column, shown.typeLetter == 'C' ? kCharacterCellLength : kNumberCellLength);
    }
    while (allocatedColumns_ < kMinAllocatedColumns)
        appendDefaultColumn();
}

void ColumnStore::describeColumn(int column, int index, std::string_view name, char type, int width)
{
    ColumnRecord& target = record(index);
    target.name = PadColumnName(name);
    setColumnHeader(column, name);
    // The reset must come before the type, storage and width below, which it would overwrite; the
    // name set above is kept by it.
    InitColumnRecord(target);
    target.formatLetter = target.typeLetter = type;
    target.wholeNumbers = 0;
    target.storageKind = type == 'C' ? records::kStoredCharacters : records::kStoredDoubles;
    target.displayWidth = width;
    tobrin::NTSSSetColWidth(column, width);
}

void ColumnStore::defineColumn(int column, int index, std::string_view name, char type, int width)
{
    describeColumn(column, index, name, type, width);
    tobrin::NTSSSetTypeEdit(column, type == 'C' ? kCharacterCellLength : kNumberCellLength);
    // The column may already hold texts from before. clearInvalidCells reads the type from the
    // record, so describeColumn has to run first.
    if (type == 'N')
        clearInvalidCells(column);
    setModified(true);
}

bool ColumnStore::addColumn(std::string_view name, char type, int width)
{
    if (name.size() > records::kColumnNameLength || !isTypeLetter(type))
        return false;
    if (columnCount_ >= kMaxColumns || recordCount_ >= kMaxColumns) {
        WarnById(ids::kTooManyColumns);
        return false;
    }
    RecordLock lock(*this);
    // The new column follows the last one in use, so it normally takes over a default column that
    // is already allocated. With 2 columns in use and 30 allocated, column 3 is redefined and the
    // grid does not grow.
    const int column = ++columnCount_;
    const int index = recordCount_++;
    if (columnCount_ > allocatedColumns_) {
        // Columns counted by SetMaxcols but never allocated show their own records.
        for (int k = allocatedColumns_ + 1; k < column; ++k)
            map_[static_cast<std::size_t>(k)] = k - 1;
        allocatedColumns_ = columnCount_;
        if (tobrin::NTSSGetMaxCols() < allocatedColumns_)
            tobrin::NTSSSetMaxCols(allocatedColumns_);
    }
    recordHighWater_ = std::max(recordHighWater_, recordCount_);
    map_[static_cast<std::size_t>(column)] = index;
    defineColumn(column, index, name, type, width);
    return true;
}

bool ColumnStore::setColumn(int column, std::string_view name, char type, int width)
{
    if (!isSheetColumn(column) || name.size() > records::kColumnNameLength || !isTypeLetter(type))
        return false;
    RecordLock lock(*this);
    // The counts stay as they are, since the column is already part of the sheet; just its
    // description and the cells that do not fit type N change.
    defineColumn(column, column - 1, name, type, width);
    return true;
}

bool ColumnStore::insertColumn(int column, std::string_view name, char type, int width)
{
    // One past the last allocated column is accepted and appends the new column at the end.
    if (column < 1 || column > allocatedColumns_ + 1 || name.size() > records::kColumnNameLength || !isTypeLetter(type))
        return false;
    if (allocatedColumns_ >= kMaxColumns || recordHighWater_ >= kMaxColumns) {
        WarnById(ids::kTooManyColumns);
        return false;
    }
    SheetBusy busy(*this);
    // A column inserted behind those in use is itself not in use, so the count rises only for a
    // position within it.
    if (column <= columnCount_)
        ++columnCount_;
    ++allocatedColumns_;
    tobrin::NTSSInsCol(column);
    ++recordHighWater_;
    if (column <= recordCount_)
        ++recordCount_;
    // The loop runs from the right so that a record is copied on before its place is overwritten.
    // With 3 columns of one record each and an insert at 2, record 2 goes to 3, then record 1 to
    // 2, which leaves record 1 for the new column.
    for (int k = allocatedColumns_; k > column; --k) {
        const int from = map_[static_cast<std::size_t>(k - 1)];
        map_[static_cast<std::size_t>(k)] = from + 1;
        CopyColumnRecord(record(from), record(from + 1));
        renameDefaultColumn(k);
    }
    map_[static_cast<std::size_t>(column)] = column - 1;
    describeColumn(column, column - 1, name, type, width);
    setModified(true);
    return true;
}

bool ColumnStore::deleteColumn(int column)
{
    if (!isSheetColumn(column))
        return false;
    SheetBusy busy(*this);
    const int index = map_[static_cast<std::size_t>(column)];
    // A neighbour with the same record shows that the column is part of a matrix. This has to be
    // found out before the map entries move.
    const bool matrix = (column > 1 && map_[static_cast<std::size_t>(column - 1)] == index) ||
                        (column < allocatedColumns_ && map_[static_cast<std::size_t>(column + 1)] == index);
    tobrin::NTSSDelCol(column);
    // Only a column in use lowers the count of columns in use.
    if (column <= columnCount_)
        --columnCount_;
    --allocatedColumns_;
    for (int k = column; k <= allocatedColumns_; ++k)
        map_[static_cast<std::size_t>(k)] = map_[static_cast<std::size_t>(k + 1)];
    if (matrix) {
        ColumnRecord& narrowed = record(index);
        // The other columns of the matrix still show this record, so it is narrowed by one instead
        // of removed.
        narrowed.dimensions[1] = std::max(1, narrowed.dimensions[1] - 1);
    } else {
        if (index < recordCount_)
            --recordCount_;
        // Lowered first, the mark is both the end of the copy loop and the index of the record
        // left over at the top, which is then reset.
        --recordHighWater_;
        for (int i = index; i < recordHighWater_; ++i)
            CopyColumnRecord(record(i + 1), record(i));
        ColumnRecord& vacated = record(recordHighWater_);
        vacated.name = PadColumnName({});
        InitColumnRecord(vacated);
        // Records above the removed one have moved down by one, and the map follows. After
        // deleting column 2 of three with one record each, the former column 3 shows record 1
        // instead of 2.
        for (int k = 1; k <= allocatedColumns_; ++k)
            if (map_[static_cast<std::size_t>(k)] > index)
                --map_[static_cast<std::size_t>(k)];
    }
    for (int k = column; k <= allocatedColumns_; ++k)
        renameDefaultColumn(k);
    while (allocatedColumns_ < kMinAllocatedColumns)
        appendDefaultColumn();
    setModified(true);
    return true;
}

bool ColumnStore::clearColumn(int column)
{
    if (!isSheetColumn(column))
        return false;
    tobrin::NTSSClearData(column, tobrin::kAll);
    return true;
}

bool ColumnStore::holdsStoredValues(int column) const
{
    const int index = recordOf(column);
    // Values are still in the file when the sheet has a file, is not loaded and the column's
    // record counts rows. A column outside the sheet has index -1 and gives false.
    return !sheetLoaded_ && !isUntitled() && index >= 0 && record(index).dimensions[0] > 0;
}

bool ColumnStore::cellsFitType(int column, char type, int width) const
{
    // Values in the file would be read back as the new type's storage.
    if (!sheetLoaded_)
        return !holdsStoredValues(column);
    std::string text;
    for (int row = 1; row <= allocatedRows_; ++row) {
        tobrin::NTSSGetData(column, row, text);
        if (IsBlankText(text))
            continue;
        // Character cells are measured by length: with width 4 the text "12.50" does not fit. A
        // negative width counts as 0, which no text that is not blank can meet.
        if (type == 'C' ? text.size() > static_cast<std::size_t>(std::max(width, 0))
                        : !ValidateCellText(text, type, locale_))
            return false;
    }
    return true;
}

bool ColumnStore::setType(int column, char type, int width)
{
    if (!isSheetColumn(column) || !isTypeLetter(type))
        return false;
    const int index = recordOf(column);
    // The columns of a matrix share one type, so the cells of all of them are checked before
    // anything is changed; a refusal leaves the sheet as it was.
    for (int k = 1; k <= allocatedColumns_; ++k)
        if (map_[static_cast<std::size_t>(k)] == index && !cellsFitType(k, type, width))
            return false;
    RecordLock lock(*this);
    ColumnRecord& target = record(index);
    // Read before the letters are overwritten, as it decides below whether the character length
    // has to be removed from the dimensions.
    const bool wasCharacters = target.typeLetter == 'C';
    target.formatLetter = target.typeLetter = type;
    target.storageKind = type == 'C' ? records::kStoredCharacters : records::kStoredDoubles;
    target.displayWidth = width;
    if (type == 'C') {
        // Character columns are described as rows by length, with the width as length.
        target.dimensionCount = 2;
        target.dimensions[1] = width;
    } else if (wasCharacters) {
        // Rows by length describe character values only.
        target.dimensionCount = 1;
        target.dimensions[1] = 0;
    }
    tobrin::NTSSSetColWidth(column, width);
    for (int k = 1; k <= allocatedColumns_; ++k) {
        if (map_[static_cast<std::size_t>(k)] != index)
            continue;
        tobrin::NTSSSetTypeEdit(k, type == 'N' ? kNumberCellLength : kCharacterCellLength);
        if (type == 'N')
            clearInvalidCells(k);
    }
    setModified(true);
    return true;
}

bool ColumnStore::setLength(int column, int rows)
{
    if (!isSheetColumn(column) || rows < 0 || rows > kMaxRows)
        return false;
    RecordLock lock(*this);
    // The grid grows first if needed; its range test cannot fail after the one above.
    setNrows(rows);
    rowCount_ = std::max(rowCount_, rows);
    // The column's own length may go down, while the sheet's row count only goes up: a length of
    // 40 in a sheet of 100 rows leaves the sheet at 100.
    record(recordOf(column)).dimensions[0] = rows;
    setModified(true);
    return true;
}

bool ColumnStore::setNrows(int rows)
{
    if (rows < 0 || rows > kMaxRows)
        return false;
    // The allocation only grows; a smaller number is accepted and changes nothing.
    if (rows > allocatedRows_) {
        allocatedRows_ = rows;
        tobrin::NTSSSetMaxRows(allocatedRows_);
    }
    return true;
}

int ColumnStore::setMaxcols(int columns)
{
    if (columns < 0 || columns > kMaxColumns)
        return 0;
    // Columns are counted as in use here without being allocated in the grid; addColumn does that
    // when it next passes the allocated ones. A smaller number is returned but does not lower the
    // counts.
    if (columns > columnCount_)
        columnCount_ = recordCount_ = columns;
    return columns;
}

void ColumnStore::clearInvalidCells(int column)
{
    const int index = recordOf(column);
    // Without a loaded sheet there are no cell texts to judge, so nothing is cleared.
    if (!sheetLoaded_ || index < 0)
        return;
    const char type = record(index).typeLetter;
    std::string text;
    for (int row = 1; row <= rowCount_; ++row) {
        tobrin::NTSSGetData(column, row, text);
        if (!IsBlankText(text) && !ValidateCellText(text, type, locale_))
            tobrin::NTSSClearData(column, row);
    }
}

void ColumnStore::relockCells()
{
    // All cells are unlocked first, so a column that is no longer a formula column becomes
    // editable again.
    tobrin::NTSSSetLock(tobrin::kAll, tobrin::kAll, 0);
    for (int k = 1; k <= allocatedColumns_; ++k)
        if (record(recordOf(k)).formatLetter == 'X')
            tobrin::NTSSSetLock(k, tobrin::kAll, 1);
}

int ColumnStore::checkSheetColumnName(std::string_view name, int skipRecord) const
{
    if (!isAllowedColumnName(name))
        return kNameNotAllowed;
    // skipRecord lets a column keep its own name without being reported as taken.
    return findColumnByName(name, skipRecord) >= 0 ? kNameTaken : kNameFree;
}

int ColumnStore::findColumnByName(std::string_view name, int skipRecord) const
{
    // The name is padded like those in the records, so trailing blanks make no difference; the
    // lowest matching record is returned, or -1.
    const auto padded = PadColumnName(name);
    const std::string_view text(padded.data(), records::kColumnNameLength);
    for (int i = 0; i < recordHighWater_; ++i)
        if (i != skipRecord && platform::sameNameIgnoringCase(record(i).nameText(), text))
            return i;
    return -1;
}

void ColumnStore::raiseRowCount(int rows)
{
    // The count only goes up here, and more than kMaxRows counts as kMaxRows; setRowCount can also
    // lower it.
    rowCount_ = std::max(rowCount_, std::min(rows, kMaxRows));
}

void ColumnStore::setRowCount(int rows)
{
    rowCount_ = std::clamp(rows, 0, kMaxRows);
}

void ColumnStore::setAllocatedRows(int rows)
{
    // Unlike setNrows, this can also shrink the grid.
    allocatedRows_ = std::clamp(rows, 0, kMaxRows);
    tobrin::NTSSSetMaxRows(allocatedRows_);
}

void ColumnStore::setRecordOf(int column, int index)
{
    // A column or record out of range is ignored without notice. Giving neighbouring columns the
    // same index makes them share a record.
    if (isSheetColumn(column) && isRecordNumber(index))
        map_[static_cast<std::size_t>(column)] = index;
}

bool ColumnStore::sameRecordAsNext(int column) const
{
    // Both columns must be in the sheet, since recordOf gives -1 for one outside and two such
    // results would compare equal.
    return isSheetColumn(column) && isSheetColumn(column + 1) && recordOf(column) == recordOf(column + 1);
}

void ColumnStore::renumberMatrixHeaders(int index)
{
    if (!isRecordNumber(index))
        return;
    int shown = 0;
    for (int k = 1; k <= allocatedColumns_; ++k)
        shown += recordOf(k) == index ? 1 : 0;
    const ColumnRecord& matrix = record(index);
    // A record shown by a single column keeps its plain header unless its dimensions make it a
    // matrix of numbers.
    if (shown < 2 && (matrix.dimensionCount == 1 || matrix.typeLetter == 'C'))
        return;
    const std::string_view name = matrix.nameText();
    // The stem ends at the first blank, which cuts off the padding: "Dose mg" gives Dose[1],
    // Dose[2].
    const std::string stem(name.substr(0, std::min(name.find(' '), name.size())));
    int position = 0;
    for (int k = 1; k <= allocatedColumns_; ++k)
        if (recordOf(k) == index)
            setColumnHeader(k, platform::formatMessage("%s[%d]", {stem, ++position}));
}

bool ColumnStore::insertSheetColumns(int first, int count)
{
    if (first < 1 || count < 1 || first > allocatedColumns_ + 1)
        return false;
    // Only a position between two columns of the same record widens a matrix; directly before or
    // behind it, the new columns get records of their own.
    const bool inMatrix = first > 1 && first <= allocatedColumns_ && recordOf(first - 1) == recordOf(first);
    // Widening a matrix uses no new records, so the record limit applies to the other case only.
    if (allocatedColumns_ + count > kMaxColumns || (!inMatrix && recordHighWater_ + count > kMaxColumns)) {
        WarnById(ids::kTooManyColumns);
        return false;
    }
    const int oldAllocated = allocatedColumns_;
    // The first new column takes over the record number of the column now at that place, or the
    // next free one behind the last column.
    const int firstRecord = first <= oldAllocated ? recordOf(first) : recordHighWater_;
    if (first <= columnCount_)
        columnCount_ += count;
    allocatedColumns_ += count;
    for (int j = 0; j < count; ++j)
        tobrin::NTSSInsCol(first);
    if (tobrin::NTSSGetMaxCols() < allocatedColumns_)
        tobrin::NTSSSetMaxCols(allocatedColumns_);
    // Copied from the right, so that no entry is overwritten before it has been moved.
    for (int k = allocatedColumns_; k >= first + count; --k)
        map_[static_cast<std::size_t>(k)] = map_[static_cast<std::size_t>(k - count)];
    if (inMatrix) {
        const int index = recordOf(first - 1);
        ColumnRecord& matrix = record(index);
        // Two columns put into a matrix of three make it five wide, and the headers are numbered
        // again from 1 to 5.
        matrix.dimensions[1] += count;
        for (int j = 0; j < count; ++j) {
            map_[static_cast<std::size_t>(first + j)] = index;
            tobrin::NTSSSetColWidth(first + j, matrix.displayWidth);
            tobrin::NTSSSetTypeEdit(first + j, kNumberCellLength);
        }
        renumberMatrixHeaders(index);
    } else {
        // Records make room from the top down for the same reason as the map. Inserting 2 columns
        // at 3, with one record per column, moves record 2 to 4, and the map entry of the former
        // column 3 follows.
        for (int i = recordHighWater_ - 1; i >= firstRecord; --i)
            CopyColumnRecord(record(i), record(i + count));
        for (int k = first + count; k <= allocatedColumns_; ++k)
            if (map_[static_cast<std::size_t>(k)] >= firstRecord)
                map_[static_cast<std::size_t>(k)] += count;
        if (firstRecord < recordCount_)
            recordCount_ += count;
        recordHighWater_ += count;
        for (int j = 0; j < count; ++j) {
            const int column = first + j;
            ColumnRecord& fresh = record(firstRecord + j);
            const std::string name = defaultName(column);
            fresh.name = PadColumnName(name);
            InitColumnRecord(fresh);
            map_[static_cast<std::size_t>(column)] = firstRecord + j;
            setColumnHeader(column, name);
            tobrin::NTSSSetColWidth(column, fresh.displayWidth);
            tobrin::NTSSSetTypeEdit(column, kNumberCellLength);
        }
        for (int k = first + count; k <= allocatedColumns_; ++k)
            renameDefaultColumn(k);
    }
    setModified(true);
    return true;
}

void ColumnStore::deleteSheetColumns(int first, int last)
{
    // The range is cut to the allocated columns; one that is empty after that, or starts below 1,
    // changes nothing.
    last = std::min(last, allocatedColumns_);
    if (first < 1 || last < first)
        return;
    const int count = last - first + 1;
    const int oldAllocated = allocatedColumns_;
    std::array<int, kMaxColumns> shownBy{};
    std::array<int, kMaxColumns> deletedOf{};
    for (int k = 1; k <= oldAllocated; ++k) {
        // Every k is a sheet column: its record straight from the map (the sanitizers' build
        // takes recordOf's -1 for a column outside the sheet as reachable here).
        const auto index = static_cast<std::size_t>(map_[static_cast<std::size_t>(k)]);
        // Comparing how many columns show a record with how many of them go tells whether the
        // record is dropped or just narrowed.
        ++shownBy[index];
        if (k >= first && k <= last)
            ++deletedOf[index];
    }
    // Only deleted columns in use lower the count: with 5 in use, deleting 4 to 8 takes away 2.
    columnCount_ -= std::max(0, std::min(last, columnCount_) - first + 1);
    for (int j = 0; j < count; ++j)
        tobrin::NTSSDelCol(first);
    std::array<int, kMaxColumns> newIndex{};
    int next = 0;
    int droppedInUse = 0;
    for (int i = 0; i < recordHighWater_; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // The test for more than 0 keeps a record that no column shows from being dropped.
        if (deletedOf[at] > 0 && deletedOf[at] >= shownBy[at]) {
            newIndex[at] = -1;
            droppedInUse += i < recordCount_ ? 1 : 0;
            continue;
        }
        if (deletedOf[at] > 0) {
            ColumnRecord& matrix = record(i);
            matrix.dimensions[1] = std::max(1, matrix.dimensions[1] - deletedOf[at]);
        }
        // Kept records close up towards the start. next is never above i, so a copy does not
        // overwrite a record still to be read. With columns showing records 0, 1, 1, 2, deleting
        // columns 2 and 3 drops record 1 and moves record 2 to 1.
        newIndex[at] = next;
        if (next != i)
            CopyColumnRecord(record(i), record(next));
        ++next;
    }
    for (int i = next; i < recordHighWater_; ++i) {
        ColumnRecord& vacated = record(i);
        vacated.name = PadColumnName({});
        InitColumnRecord(vacated);
    }
    recordHighWater_ = next;
    recordCount_ = std::max(0, recordCount_ - droppedInUse);
    int kept = 0;
    for (int k = 1; k <= oldAllocated; ++k)
        if (k < first || k > last)
            map_[static_cast<std::size_t>(++kept)] =
                newIndex[static_cast<std::size_t>(map_[static_cast<std::size_t>(k)])];
    allocatedColumns_ = kept;
    for (int k = first; k <= allocatedColumns_; ++k)
        renameDefaultColumn(k);
    while (allocatedColumns_ < kMinAllocatedColumns)
        appendDefaultColumn();
    // The gap may have cut a matrix on either side, so the records of both columns next to it get
    // their headers numbered again.
    if (first > 1)
        renumberMatrixHeaders(recordOf(first - 1));
    if (first <= allocatedColumns_)
        renumberMatrixHeaders(recordOf(first));
    setModified(true);
}

void ColumnStore::raiseCounts(int columns, int records)
{
    // The counts only go up and stop at kMaxColumns, so changing a default column's properties
    // brings it and the columns before it into use.
    columnCount_ = std::max(columnCount_, std::min(columns, kMaxColumns));
    recordCount_ = std::max(recordCount_, std::min(records, kMaxColumns));
}

} // namespace gridell
