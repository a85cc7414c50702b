/*
 * Turns a table, a choice of columns and a condition into one SELECT, and gathers what comes back.
 * One pass over the chosen indexes builds parallel lists of names, type letters and numeric flags,
 * so position n means the same column in each. The condition is converted to the driver's text on
 * the way out, headers and cells to sheet text on the way back.
 */
#include "dbquery/query_run.h"

#include <algorithm>

#include "dbquery/query_plan.h"

namespace querin {

std::optional<QueryResult> runQuery(OdbcConnection& connection, const TableName& table,
                                    const std::vector<ColumnInfo>& columns, const std::vector<int>& chosen,
                                    const std::string& condition, std::string& error)
{
    std::vector<int> used = chosen;
    if (used.empty())
        for (std::size_t i = 0; i < columns.size(); ++i)
            used.push_back(static_cast<int>(i));
    // The cut is made at the end: of 300 chosen columns the first 256 stay, in their order.
    if (used.size() > static_cast<std::size_t>(kMostColumns))
        used.resize(kMostColumns);

    QueryResult result;
    std::vector<std::string> names;
    std::vector<std::string> sheetNames;
    std::vector<bool> numeric;
    for (int index : used) {
        // at() throws std::out_of_range for an index outside columns; a negative one becomes huge
        // in the cast.
        const ColumnInfo& column = columns.at(static_cast<std::size_t>(index));
        names.push_back(column.name);
        sheetNames.push_back(sheetText(column.name));
        const char letter = typeLetterOf(column.dataType);
        result.types += letter;
        numeric.push_back(letter == 'N');
    }
    result.headers = headerNames(sheetNames);
    const std::string statement = selectStatement(names, table, driverText(condition), connection.identifierQuote());
    const bool done = connection.select(
        statement, numeric,
        [&result](std::vector<Cell>&& row) {
            // A cell without a value is skipped, so it stays distinct from an empty text.
            for (Cell& cell : row)
                if (cell)
                    *cell = sheetText(*cell);
            result.rows.push_back(std::move(row));
        },
        error);
    if (!done)
        return std::nullopt;
    return result;
}

} // namespace querin
