#pragma once

// Writing a sheet's columns as the program's own data file or as delimited text, apart from
// the sheet: the caller hands over each column's record and cell texts and gets the file's
// bytes, which it then puts on disk in one step.

#include <cstddef>
#include <string>
#include <vector>

#include "datasheet/sheet_locale.h"
#include "records/column_record.h"
#include "records/experiment_record.h"
#include "records/export.h"

namespace gridell {

struct ColumnToWrite {
    records::ColumnRecord record;    // its display width already the sheet's
    std::vector<std::string> cells;  // from row 1; rows beyond are blank
};

struct DataFileRequest {
    std::vector<ColumnToWrite> columns;
    int rows = 0;
    bool longEntries = true;                                // 368-byte entries, else 80
    const records::ExperimentRecord* experiment = nullptr;  // set for an experiment file
    std::string saveStamp;                                  // 15 characters
    SheetLocale locale;
};

// The stored number of a cell text in a column of the type letter: the number, a scaled
// number for digit types, a packed date, seconds or minutes; -32768 for a blank or unreadable
// cell.
ORVAN_EXPORT double cellTextToStored(std::string_view text, char type, const SheetLocale& locale);

ORVAN_EXPORT std::vector<std::byte> buildDataFile(const DataFileRequest& request);

// Fixed-width, tab-separated text: a line of names, then one line per row; each field is the
// column's display width + 1 wide and never cuts a name or a value.
ORVAN_EXPORT std::string buildDelimitedText(const std::vector<ColumnToWrite>& columns, int rows);

}  // namespace gridell
