/*
 * Sets up databases for the query tests: SQL run straight through ODBC, a SQLite file, and a
 * PostgreSQL server driven by shell commands. Both classes make a temporary folder on construction
 * and delete it on destruction, and each gives a connection string that executeStatements can use.
 * The server reports a failed start through failure() instead of throwing, so running() must be
 * checked before connecting.
 */
#include "tests/dbquery/odbc_fixture.h"

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace orvan::test {

namespace fs = std::filesystem;

namespace {

// Returns the text of the first diagnostic record only. The buffer starts zeroed, so the result is
// empty when there is no record.
std::string diagnostics(SQLSMALLINT kind, SQLHANDLE handle)
{
    SQLCHAR state[6] = {};
    SQLCHAR message[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(kind, handle, 1, state, &native, message, sizeof message, &length);
    return reinterpret_cast<const char*>(message);
}

fs::path temporaryFolder(const char* pattern)
{
    std::string name = (fs::temp_directory_path() / pattern).string();
    // mkdtemp replaces the closing XXXXXX in place, so it needs a writable string and a pattern
    // that ends that way.
    if (!mkdtemp(name.data()))
        ADD_FAILURE() << "no temporary folder";
    return name;
}

// Single quotes for the shell.
std::string quoted(const std::string& text)
{
    std::string result = "'";
    // A quote inside the text closes the string, adds an escaped quote and opens it again: it's
    // becomes 'it'\''s'.
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

} // namespace

void executeStatements(const std::string& connectionString, const std::vector<std::string>& statements)
{
    SQLHENV environment = SQL_NULL_HENV;
    SQLHDBC connection = SQL_NULL_HDBC;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment);
    // ODBC wants the version set before a connection is allocated on the environment.
    SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, environment, &connection);
    std::string text = connectionString;
    const SQLRETURN connected = SQLDriverConnect(connection, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS,
                                                 nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(connected)) {
        ADD_FAILURE() << "cannot connect: " << diagnostics(SQL_HANDLE_DBC, connection);
    } else {
        // Copied because SQLExecDirect takes a non-const buffer. A failing statement is reported
        // and the next ones still run.
        for (std::string statement : statements) {
            SQLHSTMT handle = SQL_NULL_HSTMT;
            SQLAllocHandle(SQL_HANDLE_STMT, connection, &handle);
            if (!SQL_SUCCEEDED(SQLExecDirect(handle, reinterpret_cast<SQLCHAR*>(statement.data()), SQL_NTS)))
                ADD_FAILURE() << statement << ": " << diagnostics(SQL_HANDLE_STMT, handle);
            SQLFreeHandle(SQL_HANDLE_STMT, handle);
        }
        SQLDisconnect(connection);
    }
    // Handles are freed from the inside out, the connection before its environment.
    SQLFreeHandle(SQL_HANDLE_DBC, connection);
    SQLFreeHandle(SQL_HANDLE_ENV, environment);
}

SqliteFile::SqliteFile() : folder_(temporaryFolder("orvan-sqlite-XXXXXX")), file_(folder_ / "query test.db") {}

SqliteFile::~SqliteFile()
{
    std::error_code ignored;
    // The error_code form does not throw on a failed removal, which would end the program from a
    // destructor.
    fs::remove_all(folder_, ignored);
}

std::string SqliteFile::connectionString() const
{
    return "DRIVER=SQLite3;Database=" + file_.string() + ";";
}

std::optional<fs::path> PostgresServer::programFolder()
{
    const fs::path root = "/usr/lib/postgresql";
    std::error_code error;
    std::vector<fs::path> found;
    // If the root folder does not exist, the error is stored, the loop runs zero times and the
    // result is nullopt.
    for (const auto& entry : fs::directory_iterator(root, error))
        if (fs::exists(entry.path() / "bin" / "initdb") && fs::exists(entry.path() / "bin" / "pg_ctl"))
            found.push_back(entry.path() / "bin");
    if (found.empty())
        return std::nullopt;
    std::sort(found.begin(), found.end());
    // The last in path order: with 14 and 16 installed, 16.
    return found.back();
}

PostgresServer::PostgresServer(const fs::path& programs)
    : programs_(programs), folder_(temporaryFolder("orvan-pg-XXXXXX"))
{
    // mkdtemp gives the folder to root alone, so the postgres user could not write there without
    // this.
    if (geteuid() == 0 && run("chown postgres: " + quoted(folder_.string())) != 0) {
        failure_ = "cannot hand the folder to the postgres user";
        return;
    }
    const std::string data = quoted((folder_ / "data").string());
    if (run(quoted((programs_ / "initdb").string()) + " -D " + data +
            " -A trust -U postgres -E UTF8 --locale=C --no-sync > " + quoted((folder_ / "initdb.log").string()) +
            " 2>&1") != 0) {
        failure_ = "initdb failed";
        return;
    }
    // -k puts the socket in the folder, the empty listen_addresses turns TCP off, and -F skips
    // forced disk writes. The whole text is quoted below because -o takes it as one argument.
    const std::string options = "-k " + folder_.string() + " -c listen_addresses='' -F";
    // -w waits until the server accepts connections, for up to 60 seconds, so a test can connect
    // at once.
    if (run(quoted((programs_ / "pg_ctl").string()) + " -D " + data + " -o " + quoted(options) + " -l " +
            quoted((folder_ / "server.log").string()) + " -w -t 60 start > /dev/null 2>&1") != 0) {
        failure_ = "the server did not start";
        return;
    }
    running_ = true;
}

PostgresServer::~PostgresServer()
{
    // The server must stop before its folder goes. Immediate mode skips the orderly shutdown, as
    // the data is deleted anyway.
    if (running_)
        run(quoted((programs_ / "pg_ctl").string()) + " -D " + quoted((folder_ / "data").string()) +
            " -m immediate -w stop > /dev/null 2>&1");
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

// As root, wraps each command except chown, which needs root's rights, in a shell of the postgres
// user; quoting it again keeps its own quotes intact. A result of 0 means success.
int PostgresServer::run(const std::string& command) const
{
    // The server refuses to run as root.
    const std::string line =
        geteuid() == 0 && command.rfind("chown", 0) != 0 ? "runuser -u postgres -- sh -c " + quoted(command) : command;
    return std::system(line.c_str());
}

std::string PostgresServer::connectionString() const
{
    // A server name that starts with a slash is taken as a socket folder, and the port then only
    // picks the socket file in it.
    return "DRIVER={PostgreSQL ANSI};Servername=" + folder_.string() +
           ";Port=5432;Database=postgres;Username=postgres;";
}

} // namespace orvan::test
