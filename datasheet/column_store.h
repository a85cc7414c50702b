#pragma once

// The column store: the table of 256 column records, the map from the sheet columns that the
// grid control shows to those records, the counters of columns and rows, the modified flag,
// the current data file's identity and whether its values are loaded into the sheet, and the
// operations that create, redefine, insert, delete and retype columns.
//
// Cell values live in the grid control (reached through the call layer) while the sheet is
// loaded, and in the data file while it is not. Sheet columns count from 1, records from 0; a
// plain column shows record sheet column - 1, a matrix record is shown by several consecutive
// sheet columns.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "datasheet/sheet_locale.h"
#include "datasheet/sheet_messages.h"
#include "records/column_record.h"
#include "records/export.h"

namespace gridell {

inline constexpr int kMaxColumns = 256;
inline constexpr int kMaxRows = 32767;
inline constexpr int kMinAllocatedRows = 100;
inline constexpr int kMinAllocatedColumns = 10;
// Text cells of character columns take up to 70 characters, of other columns 20.
inline constexpr int kCharacterCellLength = 70;
inline constexpr int kNumberCellLength = 20;

using records::ColumnRecord;

// Results of checkSheetColumnName.
enum NameCheck : int { kNameNotAllowed = 0, kNameTaken = 1, kNameFree = 2 };

ORVAN_EXPORT bool isTypeLetter(char letter);
ORVAN_EXPORT void InitColumnRecord(ColumnRecord& record);
ORVAN_EXPORT void CopyColumnRecord(const ColumnRecord& from, ColumnRecord& to);
// A name blank-padded to 32 characters with a NUL after them (longer names are cut).
ORVAN_EXPORT std::array<char, records::kColumnNameLength + 1> PadColumnName(std::string_view name);
ORVAN_EXPORT std::array<char, records::kFormulaLength + 1> PadFormulaText(std::string_view formula);
// Whether the name begins with "Col_" in any letter case: the names of empty default columns.
ORVAN_EXPORT bool isDefaultColumnName(std::string_view name);
// Whether a name may be a column's: it begins with a letter, "#" or "_" and goes on with
// letters, digits, blanks and "#$%.?@_"; default names are not allowed.
ORVAN_EXPORT bool isAllowedColumnName(std::string_view name);

class ORVAN_EXPORT ColumnStore {
public:
    ColumnStore();

    // Records and the map.
    ColumnRecord& record(int index) { return records_[static_cast<std::size_t>(index)]; }
    const ColumnRecord& record(int index) const { return records_[static_cast<std::size_t>(index)]; }
    static bool isRecordNumber(int index) { return index >= 0 && index < kMaxColumns; }
    // Whether the sheet column is one of those allocated in the grid.
    bool isSheetColumn(int column) const { return column >= 1 && column <= allocatedColumns_; }
    // The record that the sheet column shows, or -1.
    int recordOf(int column) const { return isSheetColumn(column) ? map_[static_cast<std::size_t>(column)] : -1; }

    int columnCount() const { return columnCount_; }
    int recordCount() const { return recordCount_; }
    int recordHighWater() const { return recordHighWater_; }
    int rowCount() const { return rowCount_; }
    int allocatedRows() const { return allocatedRows_; }
    int allocatedColumns() const { return allocatedColumns_; }

    bool modified() const { return modified_; }
    // Sets or clears the modified flag; either way the kept sort order for undo goes.
    void setModified(bool modified);
    bool hasSortUndo() const { return sortUndoKept_; }
    void keepSortUndo() { sortUndoKept_ = true; }

    // The current data file: a name that begins with "<" is untitled.
    const std::string& fileName() const { return fileName_; }
    const std::string& fileTitle() const { return fileTitle_; }
    void setFile(std::string name, std::string title);
    bool isUntitled() const { return fileName_.empty() || fileName_.front() == '<'; }
    bool sheetLoaded() const { return sheetLoaded_; }
    void setSheetLoaded(bool loaded) { sheetLoaded_ = loaded; }
    bool experimentFile() const { return experimentFile_; }
    void setExperimentFile(bool experiment) { experimentFile_ = experiment; }

    const SheetLocale& locale() const { return locale_; }
    void setLocale(const SheetLocale& locale) { locale_ = locale; }

    // The lock nesting count: the first lock pins the records, the last unlock lets them go; an
    // unlock below zero stays at zero.
    void lockRecords() { ++lockCount_; }
    void unlockRecords() { lockCount_ = lockCount_ > 0 ? lockCount_ - 1 : 0; }
    int lockCount() const { return lockCount_; }

    // An empty sheet: ten default columns "Col_1" to "Col_10", no rows, 100 rows allocated.
    void startEmptySheet();
    // A sheet of the records given (at most 256), sheet column k showing record k - 1, with
    // empty default columns up to ten and at least 100 rows allocated; every cell blank. The
    // header shows each name; each column takes the record's display width and the cell type
    // of its type letter.
    void installColumns(std::span<const ColumnRecord> columns, int rows);

    // Column operations; false (and the sheet unchanged) for a name over 32 characters, a type
    // letter that is none, a sheet column that does not exist, or a 257th column (message
    // 1566).
    bool addColumn(std::string_view name, char type, int width);
    bool setColumn(int column, std::string_view name, char type, int width);
    bool insertColumn(int column, std::string_view name, char type, int width);
    bool deleteColumn(int column);
    bool clearColumn(int column);
    // Also refused while the sheet is loaded and a cell of the column is not a valid value of
    // the new type (or, for 'C', is longer than the width), and while the column's values are
    // still only in the file (the SetType export loads them first).
    bool setType(int column, char type, int width);
    bool setLength(int column, int rows);
    bool setNrows(int rows);
    // Raises the column and record counts to the number; 0 for more than 256 columns.
    int setMaxcols(int columns);

    void setColumnHeader(int column, std::string_view text);
    // Clears the cells of rows 1 to the row count that are neither blank nor valid for the
    // column's type (only while the sheet is loaded).
    void clearInvalidCells(int column);
    // Unlocks every cell and locks the formula columns again.
    void relockCells();

    int checkSheetColumnName(std::string_view name, int skipRecord) const;
    int findColumnByName(std::string_view name, int skipRecord) const;

    // Whether every non-blank cell of the sheet column holds a value the type can hold.
    bool cellsFitType(int column, char type, int width) const;
    // Whether the values of the record that the sheet column shows are still only in the named
    // file (the sheet not loaded).
    bool holdsStoredValues(int column) const;

    // Counters for the rest of the data sheet (file reader, cell edits).
    void raiseRowCount(int rows);
    void raiseCounts(int columns, int records);

    // For the editing commands: the row count as it is now; the rows the grid holds (told to
    // the grid); a fresh default column "Col_<n>" after the allocated ones.
    void setRowCount(int rows);
    void setAllocatedRows(int rows);
    void appendDefaultColumn();
    // Shows the record in the sheet column: a matrix record is shown by several consecutive
    // sheet columns, each headed "<name>[<position>]".
    void setRecordOf(int column, int index);
    void renumberMatrixHeaders(int index);
    // Whether the sheet column and the one after it show the same record.
    bool sameRecordAsNext(int column) const;
    // Whole sheet columns inserted at the first: inside a matrix the matrix widens, elsewhere
    // empty default columns come in and the records after them move up. Refused, with message
    // 1566, when the sheet would hold more than 256 columns.
    bool insertSheetColumns(int first, int count);
    // Whole sheet columns deleted: a matrix narrows, another column's record goes; the sheet
    // keeps at least ten columns.
    void deleteSheetColumns(int first, int last);

private:
    // Name, header, fresh record with the type's letters and storage, width.
    void describeColumn(int column, int record, std::string_view name, char type, int width);
    // The same, and the column's cell type and a modified sheet.
    void defineColumn(int column, int record, std::string_view name, char type, int width);
    void renameDefaultColumn(int column);

    std::array<ColumnRecord, kMaxColumns> records_{};
    std::array<int, kMaxColumns + 1> map_{}; // by sheet column; entry 0 unused
    int columnCount_ = 0;
    int recordCount_ = 0;
    int recordHighWater_ = 0;
    int rowCount_ = 0;
    int allocatedRows_ = 0;
    int allocatedColumns_ = 0;
    bool modified_ = false;
    bool sortUndoKept_ = false;
    std::string fileName_;
    std::string fileTitle_;
    bool sheetLoaded_ = false;
    bool experimentFile_ = false;
    SheetLocale locale_;
    int lockCount_ = 0;
};

// Holds the record lock for a scope.
class RecordLock {
public:
    explicit RecordLock(ColumnStore& store) : store_(store) { store_.lockRecords(); }
    ~RecordLock() { store_.unlockRecords(); }
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

private:
    ColumnStore& store_;
};

// Wait cursor and record lock for the length of a long operation.
class SheetBusy {
public:
    explicit SheetBusy(ColumnStore& store) : store_(store)
    {
        ShowWaitCursor(1);
        store_.lockRecords();
    }
    ~SheetBusy()
    {
        store_.unlockRecords();
        ShowWaitCursor(0);
    }
    SheetBusy(const SheetBusy&) = delete;
    SheetBusy& operator=(const SheetBusy&) = delete;

private:
    ColumnStore& store_;
};

} // namespace gridell
