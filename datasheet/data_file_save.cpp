/*
 * Writes the open sheet to a file as the program's own data file, as fixed-width text or as
 * comma-separated text, the form being chosen from the path. saveFile first rules out what cannot
 * be saved and has the sheet's values loaded; then the cells are collected and the finished file
 * replaces the old one. Only after that has succeeded does the sheet take the new name and lose
 * its modified mark, so a failed save leaves both as they were.
 */
#include "datasheet/data_file_save.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <system_error>

#include "calllayer/call_layer.h"
#include "datasheet/cell_text.h"
#include "datasheet/data_file_format.h"
#include "datasheet/data_file_open.h"
#include "datasheet/data_file_writer.h"
#include "datasheet/data_sheet.h"
#include "platform/name_case.h"
#include "datasheet/sheet_csv.h"
#include "datasheet/sheet_messages.h"
#include "platform/file_replace.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace {

enum class SaveKind { Own, Refused, Delimited, Csv };

SaveKind saveKindOf(std::string_view path)
{
    // Comma-separated text is what other programs read: written as orvan-run writes it.
    if (platform::sameNameIgnoringCase(fileExtension(path), "CSV"))
        return SaveKind::Csv;
    switch (fileKindOf(path)) {
    case kFileKD:
    case kFileKD3:
    case kFileKDX: return SaveKind::Own;
    case kFileTqf:
    case kFileLmf:
    case kFileDbase:
    case kFileDif:
    case kFileWorkbook: return SaveKind::Refused;
    case kFileLotus: {
        // The newer worksheet extensions are written as text like any unknown one.
        const std::string_view extension = fileExtension(path);
        // The last two characters decide: WKS and WK1 are older and refused, while WK3 fails the
        // test and is written as text.
        const bool older = extension.size() == 3 &&
                           (extension[2] == 'S' || extension[2] == 's' || extension[2] == '1') &&
                           (extension[1] == 'K' || extension[1] == 'k');
        return older ? SaveKind::Refused : SaveKind::Delimited;
    }
    default: return SaveKind::Delimited;
    }
}

// The sheet column that shows a record.
int sheetColumnOf(const ColumnStore& columns, int record)
{
    for (int k = 1; k <= columns.allocatedColumns(); ++k)
        if (columns.recordOf(k) == record)
            return k;
    // A record that no column shows is taken to stand at its own place; columns count from 1, so
    // record 4 gives column 5.
    return record + 1;
}

bool holdsMatrix(const ColumnStore& columns)
{
    for (int i = 0; i < columns.recordCount(); ++i) {
        const ColumnRecord& record = columns.record(i);
        // Texts are left out because their storage has two dimensions anyway, one of them the text
        // length.
        if (record.typeLetter != 'C' && record.dimensionCount > 1)
            return true;
    }
    return false;
}

// Every column in use with its cell texts and the width the grid shows it at; rows gives the
// last row with a cell that is not blank.
std::vector<ColumnToWrite> sheetColumns(int& rows)
{
    DataSheet& sheet = dataSheet();
    ColumnStore& columns = sheet.columns;
    std::vector<ColumnToWrite> written;
    rows = 0;
    std::string text;
    for (int i = 0; i < columns.recordCount(); ++i) {
        const int column = sheetColumnOf(columns, i);
        ColumnRecord& record = columns.record(i);
        // The width goes into the sheet's own record, so saving also brings that up to date with
        // the window. Without a window the recorded width stands.
        if (sheet.sheetWindow)
            record.displayWidth = static_cast<int>(std::lround(sheet.sheetWindow->columnWidth(column)));
        ColumnToWrite each{record, {}};
        for (int row = 1; row <= columns.allocatedRows(); ++row) {
            tobrin::NTSSGetData(column, row, text);
            if (IsBlankText(text))
                continue;
            // Growing to the current row fills skipped rows with empty texts and keeps trailing
            // blanks out: values in rows 1 and 4 give 4 cells, the second and third empty.
            each.cells.resize(static_cast<std::size_t>(row));
            each.cells.back() = text;
            rows = std::max(rows, row);
        }
        written.push_back(std::move(each));
    }
    return written;
}

bool reportReplace(platform::ReplaceResult result)
{
    switch (result) {
    case platform::ReplaceResult::Replaced: return true;
    case platform::ReplaceResult::NotRenamed: WarnById(ids::kNewFileNotRenamed); return false;
    default: WarnById(ids::kSaveFailed); return false;
    }
}

// The companion file holds the sheet's links; without links there is none.
bool saveCompanion(std::string_view path)
{
    const DataSheet& sheet = dataSheet();
    const std::filesystem::path companion = fileSystemPath(companionFileName(path));
    // Held between 0 and the size of the vector, since first() must not go past its end.
    const auto count = static_cast<std::size_t>(std::clamp(sheet.linkCount, 0, static_cast<int>(sheet.links.size())));
    // A companion left from an earlier save would still hold links the sheet no longer has.
    // Removing a file that does not exist is no error, so the usual case passes quietly.
    if (count == 0) {
        std::error_code error;
        std::filesystem::remove(companion, error);
        if (error) {
            WarnById(ids::kCompanionNotDeleted);
            return false;
        }
        return true;
    }
    const std::vector<std::byte> bytes = companionFileBytes(std::span(sheet.links).first(count));
    return reportReplace(platform::replaceFileContents(companion, bytes));
}

// A text that would read back cut short at a cell is refused, naming the cell.
void warnEndMark(const SheetCell& cell)
{
    WarnFormatted(ids::kEndOfTextMarkInCell, {cell.row, cell.column});
}

std::optional<SheetCell> endMarkCell(const std::vector<ColumnToWrite>& columns)
{
    for (const ColumnToWrite& column : columns)
        for (std::size_t row = 0; row < column.cells.size(); ++row)
            if (column.cells[row].find(kEndOfTextMark) != std::string::npos)
                return SheetCell{std::string(trimBlanks(column.record.nameText())), static_cast<int>(row) + 1};
    return std::nullopt;
}

// The sheet as fixed-width, tab-separated text.
bool WriteDelimitedText(std::string_view path)
{
    int rows = 0;
    const std::vector<ColumnToWrite> written = sheetColumns(rows);
    // Tested before anything is written, so a refusal leaves an existing file untouched.
    if (const std::optional<SheetCell> cell = endMarkCell(written)) {
        warnEndMark(*cell);
        return false;
    }
    const std::string text = buildDelimitedText(written, rows);
    return reportReplace(
        platform::replaceFileContents(fileSystemPath(path), std::as_bytes(std::span(text.data(), text.size()))));
}

bool writeCsv(std::string_view path)
{
    const CsvWrite written = writeSheetCsv(fileSystemPath(path));
    if (written.endMark) {
        warnEndMark(*written.endMark);
        return false;
    }
    return reportReplace(written.result);
}

// The sheet as the program's own data file, with the experiment for an experiment file and
// the companion file of links for any other.
bool WriteDataFile(std::string_view path, bool experiment)
{
    DataSheet& sheet = dataSheet();
    int rows = 0;
    std::vector<ColumnToWrite> written = sheetColumns(rows);
    // A link may reach below the last filled row, and the file then needs more rows: with 10 rows,
    // a link to row 25 gives 25 and one to row 4 leaves 10.
    for (int i = 0; i < sheet.linkCount && i < static_cast<int>(sheet.links.size()); ++i)
        rows = std::clamp(sheet.links[static_cast<std::size_t>(i)].lastSheetRow(), rows, kMaxRows);
    DataFileRequest request{std::move(written), rows, !usesShortEntries(path), nullptr, {}, sheet.columns.locale()};
    // A sheet saved as an experiment file without an experiment gets an empty one, so that
    // the file can be opened again.
    const records::ExperimentRecord empty;
    // The request keeps only a pointer, so its target must live until buildDataFile has run.
    if (experiment)
        request.experiment = sheet.columns.experimentFile() ? &sheet.experiment : &empty;
    MakeSaveStamp(request.saveStamp);
    if (!reportReplace(platform::replaceFileContents(fileSystemPath(path), buildDataFile(request))))
        return false;
    // The links come after the data file is in place. If they cannot be saved the whole save is
    // reported as failed, though the data file is already the new one.
    return experiment || saveCompanion(path);
}

int saveFile(std::string_view path, std::string_view title)
{
    ColumnStore& columns = dataSheet().columns;
    const SaveKind kind = saveKindOf(path);
    if (kind == SaveKind::Refused) {
        WarnById(ids::kCannotSaveKind);
        return 0;
    }
    SheetBusy busy(columns);
    if (kind == SaveKind::Own && holdsMatrix(columns)) {
        WarnById(ids::kMatrixNotSaved);
        return 0;
    }
    // Must come before the writing: a lazily opened sheet may still have its values in the very
    // file that is about to be replaced.
    if (!LoadSheetValues())
        return 0;
    const bool experiment = fileKindOf(path) == kFileKDX;
    const bool written = kind == SaveKind::Csv         ? writeCsv(path)
                         : kind == SaveKind::Delimited ? WriteDelimitedText(path)
                                                       : WriteDataFile(path, experiment);
    if (!written)
        return 0;
    columns.setFile(std::string(path), std::string(title));
    columns.setExperimentFile(experiment);
    columns.setModified(false);
    return 1;
}

}  // namespace

int CallSaveFile(std::string_view path, std::string_view title)
{
    return runReportingExceptions([&] { return saveFile(path, title); });
}

// Goes to writeCsv directly, so the sheet keeps its name, kind and modified mark, and the path's
// extension is not looked at.
int CallSaveCsvCopy(std::string_view path)
{
    return runReportingExceptions([&] { return writeCsv(path) ? 1 : 0; });
}

// Gives 1 when no trimmed name is longer than 10 characters and no format letter is Q, S, T or X;
// a sheet without columns also gives 1.
int CanBeSFFile()
{
    const ColumnStore& columns = dataSheet().columns;
    for (int i = 0; i < columns.recordCount(); ++i) {
        const ColumnRecord& record = columns.record(i);
        if (trimBlanks(record.nameText()).size() > 10 ||
            std::string_view("QSTX").find(record.formatLetter) != std::string_view::npos)
            return 0;
    }
    return 1;
}

}  // namespace gridell
