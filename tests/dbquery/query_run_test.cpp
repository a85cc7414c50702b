// Database Query through orvan-run, as its own process: a SQLite table with a blank and "]"
// in its name queried with a row condition fills the sheet, and One-Variable Analysis of a
// column agrees with SQLite's own count and average under that condition; a condition the
// database rejects is reported and ends the run.

#include <gtest/gtest.h>

#include <QStringList>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "dbquery/odbc_source.h"
#include "tests/dbquery/odbc_fixture.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

Finished runWithQueryModule(const QStringList& arguments)
{
    return runOrvan(arguments, {.modules = ORVAN_QUERY_MODULE_DIR});
}

// mtcars' name, mpg, cyl and hp with a road-test date per car; one mpg is NULL.
std::vector<std::string> carStatements()
{
    std::vector<std::string> statements = {
        "CREATE TABLE \"car ]data\" (name VARCHAR(40), \"road test\" DATE, mpg DOUBLE, cyl INTEGER, hp INTEGER)"};
    std::ifstream in(fs::path(ORVAN_SOURCE_DIR) / "samples" / "mtcars.csv");
    std::string line;
    std::getline(in, line);
    for (int day = 1; std::getline(in, line); ++day) {
        std::stringstream fields(line);
        std::vector<std::string> values;
        for (std::string field; std::getline(fields, field, ',');)
            values.push_back(field);
        std::string name = values[0].substr(1, values[0].size() - 2);
        const std::string mpg = name == "Valiant" ? "NULL" : values[1];
        char date[32];
        std::snprintf(date, sizeof date, "2024-%02d-%02d", 1 + (day - 1) / 28, 1 + (day - 1) % 28);
        statements.push_back("INSERT INTO \"car ]data\" VALUES ('" + name + "', '" + date + "', " + mpg + ", " +
                             values[2] + ", " + values[4] + ")");
    }
    return statements;
}

TEST(QueryRun, ConditionFillsTheSheetAndTheAnalysisAgreesWithTheDatabase)
{
    SqliteFile file;
    executeStatements(file.connectionString(), carStatements());
    const std::string connection = file.connectionString() + "NoCreat=1;";
    const std::string condition = "cyl > 4 AND hp < 200";

    // SQLite's own answer.
    std::string error;
    auto database = querin::OdbcConnection::open(connection, error);
    ASSERT_TRUE(database) << error;
    std::vector<querin::Cell> answer;
    ASSERT_TRUE(database->select(
        "SELECT COUNT(mpg), AVG(mpg), COUNT(*) FROM \"car ]data\" WHERE " + condition, {true, true, true},
        [&](std::vector<querin::Cell>&& row) { answer = row; }, error))
        << error;
    ASSERT_EQ(answer.size(), 3u);
    char average[32];
    std::snprintf(average, sizeof average, "%.6g", std::stod(*answer[1]));

    const fs::path csv = file.path().parent_path() / "sheet.csv";
    const Finished run =
        runWithQueryModule({"--query", QString::fromStdString(connection), "--query-table", "car ]data",
                            "--query-condition", QString::fromStdString(condition), "--command", "32788", "--field",
                            "1=mpg", "--items", "2", "--save-data", QString::fromStdString(csv.string())});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Count = " + *answer[0] + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(std::string("Average = ") + average + "\n"), std::string::npos) << run.out;

    // Names and dates arrive as text, numbers as numbers, NULL as a missing value; the header
    // keeps the whole name with its blank made "_".
    const std::string sheet = readFile(csv);
    std::istringstream lines(sheet);
    std::string header;
    std::getline(lines, header);
    EXPECT_EQ(header.rfind("name,road_test,mpg,cyl,hp", 0), 0u) << header;
    EXPECT_NE(sheet.find("\n\"Mazda RX4\",\"2024-01-01\",21,6,110"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("\n\"Valiant\",\"2024-01-06\",,6,105"), std::string::npos) << sheet;
    int rows = 0;
    for (std::string line; std::getline(lines, line);)
        rows += line.empty() ? 0 : 1;
    EXPECT_EQ(std::to_string(rows), *answer[2]);
}

TEST(QueryRun, RejectedConditionIsReported)
{
    SqliteFile file;
    executeStatements(file.connectionString(), carStatements());
    const Finished run = runWithQueryModule({"--query", QString::fromStdString(file.connectionString() + "NoCreat=1;"),
                                             "--query-table", "car ]data", "--query-condition", "no_such_column > 1"});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("Invalid SQL statement."), std::string::npos) << run.err;
}

// A result longer than the sheet is refused whole, as an import's is, never cut short.
TEST(QueryRun, MoreRowsThanTheSheetHoldsAreRefused)
{
    SqliteFile file;
    executeStatements(file.connectionString(),
                      {"CREATE TABLE counts (n INTEGER)",
                       "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 32768) "
                       "INSERT INTO counts SELECT n FROM c"});
    const QString connection = QString::fromStdString(file.connectionString() + "NoCreat=1;");
    const Finished refused = runWithQueryModule({"--query", connection, "--query-table", "counts"});
    EXPECT_EQ(refused.status, 2) << refused.err;
    EXPECT_NE(refused.err.find("more rows than the data sheet can hold (32767)"), std::string::npos) << refused.err;

    const fs::path csv = file.path().parent_path() / "sheet.csv";
    const Finished fitting = runWithQueryModule({"--query", connection, "--query-table", "counts", "--query-condition",
                                                 "n > 1", "--save-data", QString::fromStdString(csv.string())});
    ASSERT_EQ(fitting.status, 0) << fitting.err;
    std::istringstream lines(readFile(csv));
    int rows = -1; // the header
    for (std::string line; std::getline(lines, line);)
        rows += line.empty() ? 0 : 1;
    EXPECT_EQ(rows, 32767);
}

} // namespace
} // namespace orvan::test
