#pragma once

// A thin owner of one unixODBC connection (narrow API): the data sources the driver manager
// knows, the tables and columns of the catalogue, the driver's identifier quote and one
// SELECT read whole. Text crosses as the driver gives it (UTF-8 for the drivers in use);
// the query converts it at the sheet.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace querin {

struct DataSource {
    std::string name;
    std::string description;
};

struct TableName {
    std::string schema; // empty when the driver has none
    std::string name;
};

struct ColumnInfo {
    std::string name;
    int dataType = 0; // the SQL data type code of the catalogue
    std::string typeName;
};

// One result cell: nullopt for NULL.
using Cell = std::optional<std::string>;

class OdbcConnection {
public:
    ~OdbcConnection();
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    // Connects with the connection string, read-only; nullptr with the driver's message.
    static std::unique_ptr<OdbcConnection> open(const std::string& connectionString, std::string& error);

    // The tables of type TABLE, in the catalogue's order; nullopt with error set on failure.
    std::optional<std::vector<TableName>> tables(std::string& error);
    std::optional<std::vector<ColumnInfo>> columns(const TableName& table, std::string& error);
    // The driver's quote character for identifiers; empty when it quotes none.
    std::string identifierQuote();

    // Runs the statement and hands each row to the receiver, numbers (the columns flagged)
    // read as doubles and written in the shortest text that reads back the same. False with
    // the driver's message when the statement fails.
    bool select(const std::string& statement, const std::vector<bool>& numeric,
                const std::function<void(std::vector<Cell>&&)>& receive, std::string& error);

private:
    OdbcConnection() = default;
    void* environment_ = nullptr;
    void* connection_ = nullptr;
};

// The data sources the driver manager lists (user and system).
std::vector<DataSource> listDataSources();

} // namespace querin
