// The database-query plug-in: data source, table and columns, row condition, and the result
// written into the data sheet's grid through the call layer.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "calllayer/call_layer.h"
#include "dbquery/odbc_source.h"
#include "dbquery/query_dialogs.h"
#include "dbquery/query_plan.h"
#include "dbquery/query_run.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "platform/message_format.h"
#include "platform/resource_module.h"
#include "records/export.h"
#include "records/query_entry.h"

namespace {

constexpr std::size_t kMostRows = 32767;

void report(const std::string& text)
{
    const platform::ResourceModule& module = platform::loadResourceModule("ADELMO");
    platform::showMessageBox(text, module.loadString(platform::StringId{1306}),
                             platform::kMbOk | platform::kMbIconExclamation);
}

} // namespace

// Runs the three dialogs in turn and writes cells only after a query has succeeded and fits. types
// and tableName are emptied at once, so they are empty after every early return. Leaving the
// source or condition dialog keeps the caller's counts, while leaving the table dialog sets them
// to zero.
ORVAN_ENTRY void QDatabase(std::array<std::int32_t, 2>& counts, std::string& types, std::string& tableName,
                           records::HostApplication* application, tobrin::GridControl* sheetWindow,
                           platform::Window* parentWindow)
{
    // Compilation stops here if the signature drifts from the entry type declared in records.
    static_assert(std::is_same_v<decltype(QDatabase), records::QueryDatabaseEntry>);
    using namespace querin;
    tableName.clear();
    types.clear();
    // The grid calls below name no window, so the sheet has to be handed over before the first of
    // them.
    tobrin::NTSetHandle(sheetWindow, parentWindow);

    DataSourceDialog source;
    if (source.doModal() != platform::kIdOk || !source.connection)
        return;
    // source owns the connection and has to outlive this reference, which the table dialog also
    // holds.
    OdbcConnection& connection = *source.connection;

    std::string error;
    auto tables = connection.tables(error);
    if (!tables) {
        report(sheetText(error));
        // A failed catalogue read becomes an empty list: the table dialog still opens, and even OK
        // there ends with zero counts.
        tables.emplace();
    }
    CQueryTableDialog tableDialog(connection, std::move(*tables));
    if (tableDialog.doModal() != platform::kIdOk || tableDialog.tables().empty()) {
        counts = {0, 0};
        return;
    }
    const TableName& table = tableDialog.tables()[static_cast<std::size_t>(tableDialog.chosenTable)];

    std::vector<std::string> plainNames;
    for (const ColumnInfo& column : tableDialog.columns)
        plainNames.push_back(sheetText(column.name));
    // Kept outside the loop because each round builds a new dialog; a failed or oversized query
    // then comes back with its text ready to edit.
    std::string condition;
    for (;;) {
        CQueryRowsDialog rows(application, connection.identifierQuote());
        rows.condition = condition;
        rows.columnNames = plainNames;
        const int answer = rows.doModal();
        condition = rows.condition;
        if (answer != platform::kIdOk)
            return; // nothing was written: the sheet stays empty
        std::optional<QueryResult> result;
        {
            // The inner block ends the wait cursor before a message box can follow.
            platform::WaitCursor wait;
            result = runQuery(connection, table, tableDialog.columns, tableDialog.chosenColumns, condition, error);
        }
        if (!result) {
            report("Invalid SQL statement.");
            continue;
        }
        // More rows than the sheet holds are refused, as an import's are; the condition dialog
        // comes back so that the user can ask for fewer.
        if (result->rows.size() > kMostRows) {
            const platform::ResourceModule& module = platform::loadResourceModule("ADELMO");
            report(platform::formatMessage(module.loadString(platform::StringId{1596}),
                                           {static_cast<long long>(kMostRows)}));
            continue;
        }
        const int columnCount = static_cast<int>(result->headers.size());
        const int rowCount = static_cast<int>(result->rows.size());
        // Columns only grow, while rows are set afresh with a floor of 100: 12 rows give 100, 250
        // give 250.
        tobrin::NTSSSetMaxCols(std::max(columnCount, tobrin::NTSSGetMaxCols()));
        tobrin::NTSSSetMaxRows(std::max(rowCount, 100));
        for (int c = 0; c < columnCount; ++c)
            tobrin::NTSSSetData(c + 1, tobrin::kHeaderRow, result->headers[static_cast<std::size_t>(c)]);
        // Grid rows count from 1, and row ends as the number of rows read. A NULL cell is skipped,
        // not written as empty text.
        int row = 0;
        for (const auto& values : result->rows) {
            ++row;
            for (int c = 0; c < columnCount && c < static_cast<int>(values.size()); ++c)
                if (const Cell& cell = values[static_cast<std::size_t>(c)])
                    tobrin::NTSSSetData(c + 1, row, std::string_view(*cell).substr(0, tobrin::kCellTextLimit));
        }
        counts = {columnCount, row};
        types = result->types;
        // Cut after conversion, so the limit counts the sheet's single-byte characters.
        tableName = sheetText(table.name).substr(0, kMostTableName);
        return;
    }
}
