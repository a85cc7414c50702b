/*
 * Reads databases through ODBC: it connects with a connection string, lists tables and their
 * columns, and hands the rows of a query to a callback one at a time. An OdbcConnection owns the
 * environment and connection handles, while each listing or query runs on a Statement that lives
 * for that call alone. Failures come back as a null, nullopt or false result with an error text,
 * mostly taken from the failing handle by diagnostics. listDataSources needs no connection and
 * makes an environment of its own.
 */
#include "dbquery/odbc_source.h"

#include <sql.h>
#include <sqlext.h>

#include <charconv>
#include <cmath>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace querin {

namespace {

// Joins the handle's diagnostic records, numbered from 1, with line breaks; the state and native
// code are read but not passed on. The driver manager keeps records only for the latest call on a
// handle, so this must run before the handle is used again or freed.
std::string diagnostics(SQLSMALLINT kind, SQLHANDLE handle)
{
    std::string text;
    SQLCHAR state[6] = {};
    SQLCHAR message[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    for (SQLSMALLINT i = 1;
         SQLGetDiagRec(kind, handle, i, state, &native, message, sizeof message, &length) == SQL_SUCCESS; ++i) {
        if (!text.empty())
            text += '\n';
        text += reinterpret_cast<const char*>(message);
    }
    return text.empty() ? std::string("The data source reported an error.") : text;
}

// SQL_SUCCESS_WITH_INFO counts as success because SQLGetData returns it for each cut-off piece of
// a long value. SQL_NO_DATA does not count, which is what ends the fetch loops.
bool succeeded(SQLRETURN result)
{
    return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO;
}

// The leak checker of the sanitizer build names the library a leak came from only while that
// library is still mapped at exit. The driver manager and the driver it loads free part of what
// they allocate only at unload, so once a driver is loaded every library stays mapped, and the
// leak suppressions can leave those libraries' allocations out.
void keepLibrariesMappedForLeakReports()
{
#if defined(__SANITIZE_ADDRESS__)
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* collected) {
            // The main program is listed with an empty name and is skipped.
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(collected)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    // The libraries are reopened only after the walk, so that dlopen does not run inside the
    // loader's own iteration. RTLD_NOLOAD loads nothing new; it lets RTLD_NODELETE be added to a
    // library already present.
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

// A statement handle freed with its scope.
class Statement {
public:
    explicit Statement(SQLHDBC connection)
    {
        if (!succeeded(SQLAllocHandle(SQL_HANDLE_STMT, connection, &handle_)))
            handle_ = SQL_NULL_HSTMT;
    }
    ~Statement()
    {
        if (handle_ != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, handle_);
    }
    // A copy would free the same handle a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    SQLHSTMT get() const { return handle_; }
    std::string error() const { return diagnostics(SQL_HANDLE_STMT, handle_); }

private:
    SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

// ODBC takes its input strings as non-const pointers. The result points into value, so the string
// must outlive the call that uses it.
SQLCHAR* text(const std::string& value)
{
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(value.c_str()));
}

// The whole character value of a column, read in pieces; nullopt for NULL.
std::optional<std::string> characterData(SQLHSTMT statement, SQLUSMALLINT column, bool& failed)
{
    std::string value;
    char buffer[4096];
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN result = SQLGetData(statement, column, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
        if (result == SQL_NO_DATA)
            break;
        if (!succeeded(result)) {
            failed = true;
            return std::nullopt;
        }
        if (indicator == SQL_NULL_DATA)
            return std::nullopt;
        // SQLGetData ends each piece with a null byte, so 4095 bytes of a full buffer are data.
        // The indicator gives the length left before the call: for 5000 bytes the first round sees
        // 5000 and appends 4095, the second sees 905, appends them and stops. An empty text gives
        // 0 and returns an empty string, not nullopt.
        const std::size_t room = sizeof buffer - 1;
        const bool more = indicator == SQL_NO_TOTAL || static_cast<std::size_t>(indicator) > room;
        value.append(buffer, more ? room : static_cast<std::size_t>(indicator));
        if (!more)
            break;
    }
    return value;
}

// The fewest digits that read back as the same double, with a point whatever the locale: 0.1 gives
// "0.1". The longest such text has 24 characters, so the buffer suffices.
std::string shortestText(double value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return {buffer, end};
}

} // namespace

// The order is fixed by ODBC: a connection must be disconnected before its handle is freed, and
// the environment can go only after its connections.
OdbcConnection::~OdbcConnection()
{
    if (connection_) {
        SQLDisconnect(connection_);
        SQLFreeHandle(SQL_HANDLE_DBC, connection_);
    }
    if (environment_)
        SQLFreeHandle(SQL_HANDLE_ENV, environment_);
}

std::unique_ptr<OdbcConnection> OdbcConnection::open(const std::string& connectionString, std::string& error)
{
    std::unique_ptr<OdbcConnection> result(new OdbcConnection);
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &result->environment_))) {
        error = "The ODBC driver manager is not available.";
        return nullptr;
    }
    // The version must be set before a connection handle is allocated; the driver manager refuses
    // the allocation otherwise.
    SQLSetEnvAttr(result->environment_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_DBC, result->environment_, &result->connection_))) {
        error = diagnostics(SQL_HANDLE_ENV, result->environment_);
        return nullptr;
    }
    SQLSetConnectAttr(result->connection_, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
    // With SQL_DRIVER_NOPROMPT the driver shows no dialog, so a connection string that lacks
    // something it needs fails here.
    const SQLRETURN connected = SQLDriverConnect(result->connection_, nullptr, text(connectionString), SQL_NTS, nullptr,
                                                 0, nullptr, SQL_DRIVER_NOPROMPT);
    // Done before the result is checked, since a failed connection may have loaded the driver too.
    keepLibrariesMappedForLeakReports();
    if (!succeeded(connected)) {
        // The message is read while the handle still exists. Clearing connection_ afterwards keeps
        // the destructor from disconnecting and freeing it again.
        error = diagnostics(SQL_HANDLE_DBC, result->connection_);
        SQLFreeHandle(SQL_HANDLE_DBC, result->connection_);
        result->connection_ = nullptr;
        return nullptr;
    }
    return result;
}

std::optional<std::vector<TableName>> OdbcConnection::tables(std::string& error)
{
    Statement statement(connection_);
    // Restricts the listing to ordinary tables; views and system tables have other type names.
    std::string type = "TABLE";
    if (!statement.get() ||
        !succeeded(SQLTables(statement.get(), nullptr, 0, nullptr, 0, nullptr, 0, text(type), SQL_NTS))) {
        error = statement.error();
        return std::nullopt;
    }
    std::vector<TableName> names;
    bool failed = false;
    while (succeeded(SQLFetch(statement.get()))) {
        TableName table;
        // Columns 2 and 3 of the SQLTables result are the schema and the table name. A source
        // without schemas gives NULL, kept as an empty string.
        table.schema = characterData(statement.get(), 2, failed).value_or(std::string());
        table.name = characterData(statement.get(), 3, failed).value_or(std::string());
        names.push_back(std::move(table));
    }
    return names;
}

std::optional<std::vector<ColumnInfo>> OdbcConnection::columns(const TableName& table, std::string& error)
{
    Statement statement(connection_);
    // A null schema leaves the search unrestricted, whereas an empty string would ask for tables
    // that have no schema.
    SQLCHAR* schema = table.schema.empty() ? nullptr : text(table.schema);
    if (!statement.get() || !succeeded(SQLColumns(statement.get(), nullptr, 0, schema, schema ? SQL_NTS : 0,
                                                  text(table.name), SQL_NTS, nullptr, 0))) {
        error = statement.error();
        return std::nullopt;
    }
    std::vector<ColumnInfo> result;
    bool failed = false;
    while (succeeded(SQLFetch(statement.get()))) {
        ColumnInfo column;
        // SQLColumns gives the column name in 4, the SQL type code in 5 and the source's own type
        // name in 6. They are read in ascending order, as many drivers require of SQLGetData.
        column.name = characterData(statement.get(), 4, failed).value_or(std::string());
        SQLSMALLINT type = 0;
        SQLLEN indicator = 0;
        SQLGetData(statement.get(), 5, SQL_C_SSHORT, &type, 0, &indicator);
        column.dataType = indicator == SQL_NULL_DATA ? 0 : type;
        column.typeName = characterData(statement.get(), 6, failed).value_or(std::string());
        result.push_back(std::move(column));
    }
    return result;
}

std::string OdbcConnection::identifierQuote()
{
    char quote[8] = {};
    SQLSMALLINT length = 0;
    if (!succeeded(SQLGetInfo(connection_, SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, &length)))
        return "\"";
    std::string result(quote);
    // A driver returns a single space when it does not support quoted identifiers; callers then
    // get an empty quote.
    return result == " " ? std::string() : result;
}

// The size of numeric sets how many result columns are read, so the statement must yield at least
// that many. Rows go to receive as they are fetched; those delivered before an error are not taken
// back.
bool OdbcConnection::select(const std::string& statementText, const std::vector<bool>& numeric,
                            const std::function<void(std::vector<Cell>&&)>& receive, std::string& error)
{
    Statement statement(connection_);
    if (!statement.get() || !succeeded(SQLExecDirect(statement.get(), text(statementText), SQL_NTS))) {
        error = statement.error();
        return false;
    }
    for (;;) {
        const SQLRETURN fetched = SQLFetch(statement.get());
        if (fetched == SQL_NO_DATA)
            return true;
        if (!succeeded(fetched)) {
            error = statement.error();
            return false;
        }
        std::vector<Cell> row;
        row.reserve(numeric.size());
        for (std::size_t c = 0; c < numeric.size(); ++c) {
            const auto column = static_cast<SQLUSMALLINT>(c + 1);
            if (numeric[c]) {
                double value = 0;
                SQLLEN indicator = 0;
                const SQLRETURN result = SQLGetData(statement.get(), column, SQL_C_DOUBLE, &value, 0, &indicator);
                if (succeeded(result)) {
                    // NULL, infinities and NaN all become an empty cell.
                    row.push_back(indicator == SQL_NULL_DATA || !std::isfinite(value) ? Cell()
                                                                                      : Cell(shortestText(value)));
                    continue;
                }
                // A value the driver cannot give as a number (a text in a loosely typed
                // column) stays missing.
                row.emplace_back();
                continue;
            }
            // An empty result alone can mean NULL, so failed tells a read error apart; unlike a
            // bad number, it ends the whole query.
            bool failed = false;
            Cell value = characterData(statement.get(), column, failed);
            if (failed) {
                error = statement.error();
                return false;
            }
            row.push_back(std::move(value));
        }
        receive(std::move(row));
    }
}

std::vector<DataSource> listDataSources()
{
    std::vector<DataSource> sources;
    SQLHENV environment = SQL_NULL_HENV;
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment)))
        return sources;
    SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLCHAR name[SQL_MAX_DSN_LENGTH + 1];
    SQLCHAR description[512];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT descriptionLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (succeeded(SQLDataSources(environment, direction, name, sizeof name, &nameLength, description,
                                    sizeof description, &descriptionLength))) {
        sources.push_back({reinterpret_cast<const char*>(name), reinterpret_cast<const char*>(description)});
        // Asking for the first entry again would return the same source forever.
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, environment);
    return sources;
}

} // namespace querin
