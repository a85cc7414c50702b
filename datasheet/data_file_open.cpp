#include "datasheet/data_file_open.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "calllayer/call_layer.h"
#include "datasheet/cell_text.h"
#include "datasheet/column_numbers.h"
#include "datasheet/data_file_format.h"
#include "datasheet/data_file_reader.h"
#include "datasheet/data_file_values.h"
#include "datasheet/data_links.h"
#include "datasheet/data_sheet.h"
#include "datasheet/experiment_file.h"
#include "datasheet/formula_columns.h"
#include "datasheet/import_file.h"
#include "platform/name_case.h"
#include "datasheet/sheet_messages.h"
#include "platform/message_box.h"
#include "platform/message_format.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace {

// Display options of the sheet's grid, all switched on when a file is loaded.
constexpr int kDisplayOptions[] = {5, 14, 0, 18, 21, 22, 19};
// Characters tried, in this order, to make a combined column's name unique.
constexpr char kFirstUniqueMark = '1';
constexpr char kLastUniqueMark = 'O';

ColumnStore& store()
{
    return dataSheet().columns;
}

bool isOwnKind(int kind)
{
    return kind == kFileKD || kind == kFileKD3 || kind == kFileKDX;
}

bool isReadKind(int kind)
{
    return isOwnKind(kind) || kind == kFileTqf || kind == kFileLmf;
}

std::string fileNameOf(std::string_view path)
{
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A formula column shows its formula's result type, as far as its stored values allow.
void resolveFormulaTypes(DataFileContents& contents)
{
    for (ColumnRecord& record : contents.columns) {
        if (record.formatLetter != 'X')
            continue;
        const char type = dataSheet().formulaResultType(record.formulaText());
        if ((type == 'C') == (record.storageKind == records::kStoredCharacters) && isTypeLetter(type))
            record.typeLetter = type;
    }
}

// Reads the file apart from the sheet. Own and older kinds are read by the data-file reader
// (with every value when allValues is set), foreign kinds by their importer. Nullopt after a
// message, or when the user cancelled.
std::optional<DataFileContents> stageFile(std::string_view path, int kind, bool allValues, int openFailedId)
{
    if (!isReadKind(kind))
        return ImportFile(kind, path);
    const auto source = openFileBytes(fileSystemPath(path));
    if (!source) {
        WarnFormatted(openFailureMessage(path, openFailedId), {std::string(path)});
        return std::nullopt;
    }
    DataFileContents contents = ReadDataFile(*source, kind, path, store().locale());
    if (contents.messageId == 0 && (allValues || contents.objectsFlattened || contents.formulasPresent) &&
        !readAllValues(*source, contents, store().locale()))
        contents.messageId = ids::kNotReadable;
    if (contents.messageId != 0) {
        WarnById(contents.messageId);
        return std::nullopt;
    }
    if (holdsNotFiniteValues(*source, contents))
        WarnFormatted(ids::kNotFiniteValues, {std::string(path)});
    resolveFormulaTypes(contents);
    return contents;
}

// Each column's cells from `cells`, or from `packed` where it holds them.
void writeCells(const std::vector<std::vector<std::string>>& cells, int firstColumn, int firstRow,
                const std::vector<PackedCells>& packed = {})
{
    tobrin::NTSSSetBool(tobrin::kSettingRepaint, 0);
    for (std::size_t c = 0; c < std::max(cells.size(), packed.size()); ++c) {
        const int column = firstColumn + static_cast<int>(c);
        if (c < packed.size() && packed[c].size() > 0)
            tobrin::NTSSSetColumnPacked(column, firstRow, packed[c].text, packed[c].ends);
        else if (c < cells.size())
            tobrin::NTSSSetColumnData(column, firstRow, cells[c]);
    }
    tobrin::NTSSSetBool(tobrin::kSettingRepaint, 1);
}

// After the values reached the sheet: formulas recomputed, linked ranges and formula columns
// locked.
void finishLoadedSheet()
{
    DataSheet& sheet = dataSheet();
    store().setSheetLoaded(true);
    FillAllFormulaColumns();
    store().relockCells();
    for (int i = 0; i < sheet.linkCount && i < static_cast<int>(sheet.links.size()); ++i) {
        const LinkRecord& link = sheet.links[static_cast<std::size_t>(i)];
        tobrin::NTSSSetLockRange(link.firstSheetColumn, link.firstSheetRow,
                                 link.firstSheetColumn + link.columnCount - 1, link.lastSheetRow(), 1);
    }
}

// The link's range, moved right by the columns before the file's first, within the sheet. The
// words come from a file: the sums are taken wide enough that no word can overflow them.
bool isSaneLink(const LinkRecord& link, int firstColumn)
{
    const std::int64_t first = std::int64_t{link.firstSheetColumn} + firstColumn - 1;
    const std::int64_t lastColumn = first + link.columnCount - 1;
    const std::int64_t lastRow = std::int64_t{link.firstSheetRow} + link.rowCount - 1;
    return link.firstSheetColumn >= 1 && link.columnCount >= 1 && lastColumn <= kMaxColumns &&
           link.firstSheetRow >= 1 && link.rowCount >= 0 && lastRow <= kMaxRows;
}

// The companion file's links that fit after those the sheet has, moved to follow the columns
// they came with.
std::vector<LinkRecord> readLinks(std::string_view path, int firstColumn = 1)
{
    DataSheet& sheet = dataSheet();
    std::vector<LinkRecord> stored;
    const std::string companion = companionFileName(path);
    if (companion.empty())
        return stored;
    for (LinkRecord& link : readCompanionFile(fileSystemPath(companion), kMostLinks - sheet.linkCount)) {
        if (!isSaneLink(link, firstColumn))
            continue;
        link.firstSheetColumn += firstColumn - 1;
        stored.push_back(link);
    }
    return stored;
}

void forgetLinks()
{
    // Their conversations and advise loops end with them.
    EndAllLinks();
}

void setUpDisplay()
{
    for (int option : kDisplayOptions)
        tobrin::NTSSSetBool(option, 1);
    tobrin::NTSSDeSelectBlock();
    tobrin::NTSSSetActiveCell(1, 1);
}

// The sheet takes a file read whole.
void installFile(DataFileContents& contents, std::string_view path, std::string_view title)
{
    DataSheet& sheet = dataSheet();
    sheet.dropUndo();
    sheet.tiedFile.reset();
    sheet.litRow = 0;
    // The rows an analysis announced for the file before belong to it: kept, a transform of
    // the new file would run to that length and leave empty rows below its data.
    sheet.selectedRows = 0;
    forgetLinks();
    ColumnStore& columns = store();
    columns.installColumns(contents.columns, contents.rows);
    const bool own = isOwnKind(contents.kind);
    const bool bracketed = !own || contents.objectsFlattened;
    const std::string name = bracketed ? bracketedName(path) : std::string(path);
    columns.setFile(name, bracketed ? name : std::string(title.empty() ? fileNameOf(path) : title));
    columns.setExperimentFile(contents.experiment);
    sheet.experimentKeyColumns = 0;
    if (contents.experiment && contents.experimentRecord) {
        sheet.experiment = *contents.experimentRecord;
        sheet.experimentKeyColumns = sheet.experiment.factorCount + sheet.experiment.responseCount + 1;
    }
    std::vector<LinkRecord> stored;
    if (own && !contents.experiment)
        stored = readLinks(path);
    setUpDisplay();
    if (contents.valuesInFile && contents.cells.empty()) {
        columns.setSheetLoaded(false);
        columns.setModified(false);
    } else {
        writeCells(contents.cells, 1, 1, contents.packed);
        finishLoadedSheet();
        // The numbers the reader read from the texts it wrote need no second reading.
        for (std::size_t c = 0; c < contents.numbers.size(); ++c)
            if (!contents.numbers[c].empty())
                KeepColumnNumbers(static_cast<int>(c) + 1, std::move(contents.numbers[c]));
        // Whatever did not come from an own file as it is has to be saved to be kept.
        columns.setModified(bracketed);
    }
    // Connected only now: an automatic link's values must not be overwritten by the file's.
    ReestablishLinks(std::move(stored));
    if (contents.objectsFlattened)
        WarnById(ids::kObjectsFlattened);
}

// The texts of the sheet's columns in use, rows 1 to the row count.
std::vector<std::vector<std::string>> sheetCells(int columns, int rows)
{
    std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(columns));
    std::string text;
    for (int c = 1; c <= columns; ++c)
        for (int r = 1; r <= rows; ++r) {
            tobrin::NTSSGetData(c, r, text);
            cells[static_cast<std::size_t>(c - 1)].push_back(text);
        }
    return cells;
}

// Makes a clashing name unique by writing a character at the first blank after its first
// character; when no character does, the characters before that place become "_" one by one.
std::string uniqueName(std::string_view name, const std::function<bool(std::string_view)>& taken)
{
    auto padded = PadColumnName(name);
    std::string candidate(padded.data(), records::kColumnNameLength);
    const auto blank = candidate.find(' ', 1);
    const std::size_t place = std::min<std::size_t>(blank == std::string::npos ? records::kColumnNameLength - 1 : blank,
                                                    records::kColumnNameLength - 1);
    for (std::size_t round = 0; round < 3; ++round) {
        if (round > 0 && place >= round)
            candidate[place - round] = '_';
        for (char mark = kFirstUniqueMark; mark <= kLastUniqueMark; ++mark) {
            std::string tried = candidate;
            tried[place] = mark;
            if (!taken(tried))
                return tried;
        }
    }
    return std::string(name);
}

} // namespace

std::string bracketedName(std::string_view path)
{
    std::string name = fileNameOf(path);
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return "<" + name + ">";
}

namespace {

int openFile(std::string_view path, std::string_view title)
{
    DataSheet& sheet = dataSheet();
    if (!path.empty() && path.front() == '<') {
        sheet.newUntitledSheet();
        forgetLinks();
        sheet.columns.setFile(std::string(path), std::string(title));
        return 1;
    }
    SheetBusy busy(sheet.columns);
    const int kind = fileKindOf(path);
    // Experiment and older files are read into the sheet at once.
    std::optional<LoadingNotice> notice;
    if (kind == kFileKDX || kind == kFileTqf || kind == kFileLmf)
        notice.emplace();
    auto contents = stageFile(path, kind, false, ids::kOpenFailed);
    if (!contents)
        return 0;
    installFile(*contents, path, title);
    return 1;
}

int loadValues()
{
    ColumnStore& columns = store();
    if (columns.sheetLoaded())
        return 1;
    SheetBusy busy(columns);
    std::optional<LoadingNotice> notice;
    if (!columns.isUntitled())
        notice.emplace();
    const auto source = columns.isUntitled() ? nullptr : openFileBytes(fileSystemPath(columns.fileName()));
    // Values that cannot be read leave the sheet unloaded: an empty sheet in their place would
    // be taken for the file's contents and could be saved over it.
    if (!source && !columns.isUntitled()) {
        WarnFormatted(openFailureMessage(columns.fileName(), ids::kOpenFailed), {columns.fileName()});
        return 0;
    }
    std::vector<std::vector<std::string>> cells;
    for (int i = 0; source && i < columns.recordCount(); ++i) {
        const ColumnRecord& record = columns.record(i);
        const auto values = readStoredColumn(*source, record);
        if (!values) {
            WarnById(ids::kNotReadable);
            return 0;
        }
        cells.push_back(storedColumnTexts(*values, record, columns.locale()));
    }
    tobrin::NTSSClearData(tobrin::kAll, tobrin::kAll);
    writeCells(cells, 1, 1);
    finishLoadedSheet();
    columns.setModified(false);
    return 1;
}

int combineFile(std::string_view path)
{
    DataSheet& sheet = dataSheet();
    ColumnStore& columns = store();
    sheet.dropUndo();
    SheetBusy busy(columns);
    const int kind = fileKindOf(path);
    auto added = stageFile(path, kind, true, ids::kCombineNotOpened);
    if (!added)
        return 0;
    const int oldColumns = columns.recordCount();
    if (oldColumns + static_cast<int>(added->columns.size()) > kMaxColumns) {
        WarnById(ids::kTooManyColumns);
        return 0;
    }
    if (!loadValues())
        return 0;
    const int oldRows = columns.rowCount();
    std::vector<ColumnRecord> records;
    for (int i = 0; i < oldColumns; ++i)
        records.push_back(columns.record(i));
    std::vector<std::vector<std::string>> cells = sheetCells(oldColumns, oldRows);

    for (std::size_t i = 0; i < added->columns.size(); ++i) {
        ColumnRecord& record = added->columns[i];
        if (isDefaultColumnName(record.nameText()))
            record.name = PadColumnName(platform::formatMessage("Col_%d", {oldColumns + static_cast<int>(i) + 1}));
    }
    const auto olderWithName = [&](std::string_view name) -> int {
        if (isDefaultColumnName(name))
            return -1;
        for (int k = 0; k < oldColumns; ++k)
            if (platform::sameNameIgnoringCase(records[static_cast<std::size_t>(k)].nameText(), name))
                return k;
        return -1;
    };
    const bool clashes = std::any_of(added->columns.begin(), added->columns.end(),
                                     [&](const ColumnRecord& record) { return olderWithName(record.nameText()) >= 0; });
    const bool append = clashes && SheetAskYesNo(ids::kNamesClash) == platform::kIdYes;
    const int firstNewRow = append ? oldRows : 0;
    const int rows = std::max(oldRows, firstNewRow + added->rows);
    if (rows > kMaxRows) {
        WarnFormatted(ids::kTooManyRows, {kMaxRows});
        return 0;
    }

    std::string dropped;
    for (std::size_t i = 0; i < added->columns.size(); ++i) {
        ColumnRecord record = added->columns[i];
        std::vector<std::string> values = i < added->packed.size() && added->packed[i].size() > 0 ? added->packed[i].unpacked()
                                          : i < added->cells.size()                             ? added->cells[i]
                                                                                               : std::vector<std::string>();
        // An import holds a column's cells only up to its last value; the column is as long as the file.
        values.resize(std::max(values.size(), static_cast<std::size_t>(std::max(record.dimensions[0], 0))));
        const int older = olderWithName(record.nameText());
        if (append && older >= 0) {
            ColumnRecord& target = records[static_cast<std::size_t>(older)];
            if (target.typeLetter != 'C' && record.typeLetter == 'C') {
                dropped += (dropped.empty() ? "" : ", ") + std::string(trimBlanks(record.nameText()));
                continue;
            }
            auto& column = cells[static_cast<std::size_t>(older)];
            column.resize(static_cast<std::size_t>(firstNewRow));
            column.insert(column.end(), values.begin(), values.end());
            if (target.typeLetter == 'C')
                target.dimensions[1] = std::max(target.dimensions[1], record.dimensions[1]);
            continue;
        }
        if (older >= 0) {
            // Unique also among the file's own columns still to come.
            const auto named = [](std::string_view name) {
                return
                    [name](const ColumnRecord& each) { return platform::sameNameIgnoringCase(each.nameText(), name); };
            };
            record.name = PadColumnName(uniqueName(record.nameText(), [&](std::string_view name) {
                return std::any_of(records.begin(), records.end(), named(name)) ||
                       std::any_of(added->columns.begin(), added->columns.end(), named(name));
            }));
        }
        values.insert(values.begin(), static_cast<std::size_t>(firstNewRow), std::string());
        records.push_back(record);
        cells.push_back(std::move(values));
    }
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].dimensions[0] = static_cast<std::int32_t>(std::min<std::size_t>(cells[i].size(), kMaxRows));

    columns.installColumns(records, rows);
    writeCells(cells, 1, 1);
    // The added file's links follow its columns, which now stand after the sheet's own.
    std::vector<LinkRecord> stored;
    if (!append && isOwnKind(kind) && kind != kFileKDX)
        stored = readLinks(path, oldColumns + 1);
    finishLoadedSheet();
    ReestablishLinks(std::move(stored));
    columns.setModified(true);
    setUpDisplay();
    if (clashes && !append)
        InformById(ids::kNamesChanged);
    if (!dropped.empty())
        WarnFormatted(ids::kClashingColumnsDropped, {dropped});
    return 1;
}

} // namespace

int OpenNewFile(std::string_view path, std::string_view title)
{
    return runReportingExceptions([&] { return openFile(path, title); });
}

int LoadSheetValues()
{
    return runReportingExceptions(loadValues);
}

int CallCombineFile(std::string_view path)
{
    return runReportingExceptions([&] { return combineFile(path); });
}

int CheckTheFile(std::string_view path)
{
    const std::string_view extension = fileExtension(path);
    const auto is = [&](std::string_view name) {
        return extension.size() == name.size() &&
               std::equal(extension.begin(), extension.end(), name.begin(),
                          [](char a, char b) { return (a >= 'a' && a <= 'z' ? a - 32 : a) == b; });
    };
    if (is("VXP") || is("KDL")) {
        WarnById(ids::kNotDataFile);
        return 0;
    }
    const int kind = fileKindOf(path);
    if (kind != kFileKD && kind != kFileKD3 && kind != kFileKDX && kind != kFileTqf)
        return 1;
    const auto source = openFileBytes(fileSystemPath(path));
    if (!source)
        return 0;
    if (checkDataFileHeader(*source, kind))
        return 1;
    WarnById(kind == kFileKD || kind == kFileKD3 ? ids::kBadOwnHeader : ids::kNotReadable);
    return 0;
}

int GetFileName(std::string& destination)
{
    destination = store().fileTitle();
    return static_cast<int>(destination.size());
}

int GetFullFileName(std::string& destination)
{
    destination = store().fileName();
    return static_cast<int>(destination.size());
}

int GetDataFileType()
{
    return store().experimentFile() ? 1 : 0;
}

int SetDataFileType(int flag)
{
    store().setExperimentFile(flag != 0);
    return flag;
}

ExperimentRecord* GetExperiment()
{
    return &dataSheet().experiment;
}

} // namespace gridell
