#pragma once

// Reading the program's own data files ("KD", "KD3", "KDX") and the older kinds ("tqf",
// "lmf") into column records, apart from the sheet: the sheet takes the result only when the
// whole file has been read and checked, so a bad file leaves it as it was.
//
// "KD" and "KD3" files are read lazily: only the directory and the column objects' headers;
// each record's dataOffset then points at its values in the file. The other kinds are read
// at once, into the cell texts the sheet will show.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datasheet/block_file.h"
#include "datasheet/packed_cells.h"
#include "datasheet/sheet_locale.h"
#include "records/column_record.h"
#include "records/experiment_record.h"
#include "records/export.h"

namespace gridell {

inline constexpr int kMostFileColumns = 256;
inline constexpr int kMostFileRows = 32767;

struct DataFileContents {
    int kind = 0;
    std::vector<records::ColumnRecord> columns;
    int rows = 0;                                 // the longest column
    bool valuesInFile = false;                    // lazy: read them from the file through dataOffset
    std::vector<std::vector<std::string>> cells;  // per column, when read at once
    // Per column, its cells packed where the reader packed them (`cells` then empty for it).
    std::vector<PackedCells> packed;
    // Per column, the numbers of its cells where the reader has them (see ImportedTable::numbers).
    std::vector<std::vector<double>> numbers;
    bool formulasPresent = false;                 // a column with format letter "X"
    bool objectsFlattened = false;                // a numeric object of two or more dimensions read as one
    bool experiment = false;
    bool notFiniteValues = false; // a stored number, NaN or infinite, read as missing
    std::unique_ptr<records::ExperimentRecord> experimentRecord;
    int messageId = 0;  // why the file could not be read; 0 when it was
};

// Whether the file's header is that of its kind: the directory of "KD"/"KD3", the first
// experiment object of "KDX", the directory of "tqf", the signature of "lmf". Other kinds pass.
ORVAN_EXPORT bool checkDataFileHeader(ByteSource& source, int kind);

// Reads the file as the kind says. On failure messageId is the message that says why:
// 1204 not readable, 1205 not an "lmf" file, 1206 no columns, 1566 more than 256 columns.
ORVAN_EXPORT DataFileContents ReadDataFile(ByteSource& source, int kind, std::string_view path,
                                           const SheetLocale& locale);

// Fills contents.cells from the file for contents read lazily; false when a column's values
// cannot be read.
ORVAN_EXPORT bool readAllValues(ByteSource& source, DataFileContents& contents, const SheetLocale& locale);

// Whether a number of the file, read now or left in it, is NaN or infinite.
ORVAN_EXPORT bool holdsNotFiniteValues(ByteSource& source, const DataFileContents& contents);

}  // namespace gridell
