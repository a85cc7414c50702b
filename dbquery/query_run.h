#pragma once

// One query as plain values: the columns chosen of a table (all when none), the condition,
// and what comes back for the sheet.

#include <optional>
#include <string>
#include <vector>

#include "dbquery/odbc_source.h"

namespace querin {

struct QueryResult {
    std::vector<std::string> headers;    // the sheet's names, Windows-1252
    std::string types;                   // one letter per column
    std::vector<std::vector<Cell>> rows; // texts in Windows-1252; numbers with "."
};

// The chosen columns are indexes into columns; none means every column (at most 256 in
// either case). nullopt with the driver's message when the data source refuses the
// statement.
std::optional<QueryResult> runQuery(OdbcConnection& connection, const TableName& table,
                                    const std::vector<ColumnInfo>& columns, const std::vector<int>& chosen,
                                    const std::string& condition, std::string& error);

} // namespace querin
