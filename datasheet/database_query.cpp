#include "datasheet/database_query.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>

#include "calllayer/call_layer.h"
#include "calllayer/grid_control.h"
#include "datasheet/cell_text.h"
#include "datasheet/data_sheet.h"
#include "datasheet/import_file.h"
#include "datasheet/sheet_messages.h"
#include "platform/plugin_library.h"
#include "records/query_entry.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;

namespace {

// An empty untitled sheet without links.
void emptyUntitledSheet()
{
    DataSheet& sheet = dataSheet();
    sheet.newUntitledSheet();
    sheet.links.clear();
    sheet.linkCount = 0;
    const std::string name = sheetString(ids::kUntitledName);
    sheet.columns.setFile(name, name);
}

// The grid's contents as an imported table: the header row gives the names, the letters the
// kinds; numbers come with "." and are written again in the sheet's own way.
ImportedTable tableFromGrid(int columns, int rows, const std::string& types)
{
    const SheetLocale& locale = dataSheet().columns.locale();
    ImportedTable table;
    table.rows = rows;
    table.columns.resize(static_cast<std::size_t>(columns));
    table.cells.assign(static_cast<std::size_t>(columns), std::vector<std::string>(static_cast<std::size_t>(rows)));
    for (int c = 0; c < columns; ++c) {
        ImportColumn& column = table.columns[static_cast<std::size_t>(c)];
        tobrin::NTSSGetData(c + 1, tobrin::kHeaderRow, column.name);
        const bool text = static_cast<std::size_t>(c) < types.size() && types[static_cast<std::size_t>(c)] == 'C';
        column.kind = text ? kImportText : kImportDouble;
        for (int r = 0; r < rows; ++r) {
            std::string cell;
            tobrin::NTSSGetData(c + 1, r + 1, cell);
            if (cell.empty())
                continue;
            std::string& target = table.cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
            if (text) {
                column.longestText = std::max(column.longestText, static_cast<int>(cell.size()));
                target = std::move(cell);
                continue;
            }
            double value = 0;
            const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
            if (error != std::errc() || end != cell.data() + cell.size())
                continue; // not a number: missing
            column.smallest = records::isMissing(column.smallest) ? value : std::min(column.smallest, value);
            column.largest = records::isMissing(column.largest) ? value : std::max(column.largest, value);
            target = fullPrecisionText(value, locale);
        }
    }
    return table;
}

} // namespace

bool QueryDatabase()
{
    DataSheet& sheet = dataSheet();
    // Without the plug-in the sheet keeps its file name along with its data.
    platform::PluginLibrary library = platform::PluginLibrary::openModule("querin");
    auto* entry = library.isLoaded() ? library.entry<records::QueryDatabaseEntry>("QDatabase") : nullptr;
    if (!entry) {
        WarnText("Cannot load ODBC DLLs.");
        return false;
    }

    // The plug-in writes its result into a grid of its own: the sheet stays as it is until a
    // query has brought data, and a cancelled one costs nothing.
    std::array<std::int32_t, 2> counts{0, 0};
    std::string types;
    std::string name;
    tobrin::GridControl result;
    entry(counts, types, name, sheet.application, &result, sheet.sheetParent);
    // The plug-in's code may still be needed until this command has returned.
    platform::releaseLater(std::move(library));
    const bool brought = !name.empty() && counts[0] > 0;
    DataFileContents contents;
    const int rows = std::clamp<int>(counts[1], 0, kMaxRows);
    if (brought) {
        tobrin::NTSetHandle(&result, sheet.sheetParent);
        const int columns = std::min<int>(counts[0], kMaxColumns);
        contents = CreateImportColumns(tableFromGrid(columns, rows, types));
        for (ColumnRecord& record : contents.columns)
            record.dimensions[0] = rows;
    }
    tobrin::NTSetHandle(sheet.sheetWindow, sheet.sheetParent);
    if (!brought)
        return false;

    tobrin::NTSSSetBool(tobrin::kSettingRepaint, 0);
    emptyUntitledSheet();
    ColumnStore& store = sheet.columns;
    store.installColumns(contents.columns, rows);
    tobrin::NTSSSetBool(tobrin::kSettingRepaint, 0);
    for (std::size_t c = 0; c < contents.cells.size(); ++c)
        for (std::size_t r = 0; r < contents.cells[c].size(); ++r)
            if (!contents.cells[c][r].empty())
                tobrin::NTSSSetData(static_cast<int>(c) + 1, static_cast<int>(r) + 1, contents.cells[c][r]);
    const std::string title = "<" + name + ">";
    store.setFile(title, title);
    store.setSheetLoaded(true);
    store.relockCells();
    sheet.litRow = 0;
    sheet.selectedRows = 0;
    store.setModified(true);
    tobrin::NTSSSetBool(tobrin::kSettingRepaint, 1);
    tobrin::NTSSDeSelectBlock();
    tobrin::NTSSSetActiveCell(1, 1);
    return true;
}

} // namespace gridell
