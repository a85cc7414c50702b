#pragma once

// Databases for the query tests: a SQLite file written by the test, and a throwaway
// PostgreSQL server started on a Unix socket in a folder of its own.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvan::test {

// Runs each statement on a fresh connection (no read-only request); fails the test on error.
void executeStatements(const std::string& connectionString, const std::vector<std::string>& statements);

// A SQLite file in a temporary folder, removed with it.
class SqliteFile {
public:
    SqliteFile();
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;
    std::string connectionString() const;
    const std::filesystem::path& path() const { return file_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path file_;
};

// initdb and pg_ctl run as the postgres user when the test runs as root. The server listens
// only on a socket in its own folder and is stopped by its own pg_ctl.
class PostgresServer {
public:
    // The folder of the server programs, or nullopt when none is installed.
    static std::optional<std::filesystem::path> programFolder();

    explicit PostgresServer(const std::filesystem::path& programs);
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    bool running() const { return running_; }
    const std::string& failure() const { return failure_; }
    std::string connectionString() const;

private:
    int run(const std::string& command) const;

    std::filesystem::path programs_;
    std::filesystem::path folder_;
    bool running_ = false;
    std::string failure_;
};

} // namespace orvan::test
