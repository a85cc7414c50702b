#pragma once

// What the query makes of the catalogue: each column's type letter, its header in the sheet,
// and the SELECT statement, with identifiers quoted the way the driver says.

#include <string>
#include <string_view>
#include <vector>

#include "dbquery/odbc_source.h"

namespace querin {

inline constexpr int kMostColumns = 256;
inline constexpr std::size_t kMostTableName = 255;
inline constexpr std::size_t kHeaderLength = 32;

// 'N' for the numeric SQL data types, 'C' for every other (text, dates, times, binary).
char typeLetterOf(int sqlDataType);

// The identifier between the quotes with each quote inside doubled; as it is when the driver
// quotes none.
std::string quoteIdentifier(std::string_view name, std::string_view quote);

// The sheet's column names for the query's columns (Windows-1252): blanks and other characters
// a name may not hold become "_" (and "_" leads a name that may not begin so), at most
// 32 characters, and a name that an earlier one has (in any case) gets "_2", "_3", ...
std::vector<std::string> headerNames(const std::vector<std::string>& names);

// SELECT of the columns from the table, with the condition (as the user typed it) as the
// WHERE clause when it is not blank. Names are the driver's own text.
std::string selectStatement(const std::vector<std::string>& columns, const TableName& table, std::string_view condition,
                            std::string_view quote);

// The column's line in the table dialog: its name, a blank and the type name in parentheses.
std::string columnListing(const ColumnInfo& column);

// Text of the driver (UTF-8) as the sheet holds it, and back. Bytes that are not UTF-8 are
// taken as Windows-1252 already; a character Windows-1252 lacks becomes "?".
std::string sheetText(std::string_view driverText);
std::string driverText(std::string_view sheetText);

} // namespace querin
