// The query as plain code: type letters from the SQL data type, quoted identifiers, the
// sheet's names, and whole queries against SQLite and PostgreSQL, which quote and name
// types differently.

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dbquery/odbc_source.h"
#include "dbquery/query_plan.h"
#include "dbquery/query_run.h"
#include "tests/dbquery/odbc_fixture.h"

namespace orvan::test {
namespace {

using querin::Cell;

TEST(QueryPlan, TypeLetterFollowsTheSqlTypeNotItsName)
{
    // Text and dates are characters whatever their names begin with; every number is N.
    const std::vector<std::pair<int, char>> cases = {
        {SQL_VARCHAR, 'C'},        {SQL_CHAR, 'C'},      {SQL_LONGVARCHAR, 'C'}, {SQL_TYPE_DATE, 'C'},
        {SQL_TYPE_TIMESTAMP, 'C'}, {SQL_TYPE_TIME, 'C'}, {SQL_DOUBLE, 'N'},      {SQL_TINYINT, 'N'},
        {SQL_INTEGER, 'N'},        {SQL_DECIMAL, 'N'},   {SQL_REAL, 'N'},        {SQL_BIGINT, 'N'},
    };
    for (const auto& [type, letter] : cases)
        EXPECT_EQ(querin::typeLetterOf(type), letter) << type;
}

TEST(QueryPlan, IdentifiersAreQuotedWithTheQuoteDoubled)
{
    EXPECT_EQ(querin::quoteIdentifier("odd ]name", "\""), "\"odd ]name\"");
    EXPECT_EQ(querin::quoteIdentifier("x\"y", "\""), "\"x\"\"y\"");
    EXPECT_EQ(querin::quoteIdentifier("a`b", "`"), "`a``b`");
    EXPECT_EQ(querin::quoteIdentifier("plain", ""), "plain");
    EXPECT_EQ(querin::selectStatement({"a b", "c"}, {"s", "t]"}, "  ", "\""),
              "SELECT \"a b\", \"c\" FROM \"s\".\"t]\"");
    EXPECT_EQ(querin::selectStatement({"c"}, {"", "t"}, "c > 1", "\""), "SELECT \"c\" FROM \"t\" WHERE c > 1");
}

TEST(QueryPlan, SheetNamesStayDistinctAndAllowed)
{
    const std::vector<std::string> names = {"Order Date",         "Order Total",       "a b", "a_b", "A-B", "1st",
                                            std::string(40, 'x'), std::string(40, 'x')};
    const std::vector<std::string> expected = {"Order_Date",
                                               "Order_Total",
                                               "a_b",
                                               "a_b_2",
                                               "A_B_3",
                                               "_1st",
                                               std::string(32, 'x'),
                                               std::string(30, 'x') + "_2"};
    EXPECT_EQ(querin::headerNames(names), expected);
}

// The table every driver gets: a name with a blank and "]", column names with a blank and a
// double quote, text, a date, numbers and NULLs.
std::vector<std::string> tableStatements()
{
    return {
        "CREATE TABLE \"odd ]name\" (\"Order Date\" DATE, \"Order Total\" DOUBLE PRECISION, city VARCHAR(20), "
        "\"x\"\"y\" INTEGER, note TEXT)",
        "INSERT INTO \"odd ]name\" VALUES ('2024-01-05', 0.30000000000000004, 'Oslo', 3, 'first')",
        "INSERT INTO \"odd ]name\" VALUES ('2024-02-10', 2.5, 'Bergen', NULL, NULL)",
        "INSERT INTO \"odd ]name\" VALUES ('2024-03-15', NULL, 'Troms\xC3\xB8', 7, 'third')",
        "INSERT INTO \"odd ]name\" VALUES (NULL, -1e-7, NULL, 12, 'fourth')",
    };
}

// closeToPointThree: how the driver hands over the double nearest 0.30000000000000004.
void checkQueries(const std::string& connectionString, const std::string& closeToPointThree)
{
    std::string error;
    auto connection = querin::OdbcConnection::open(connectionString, error);
    ASSERT_TRUE(connection) << error;
    auto tables = connection->tables(error);
    ASSERT_TRUE(tables) << error;
    const auto table = std::find_if(tables->begin(), tables->end(),
                                    [](const querin::TableName& each) { return each.name == "odd ]name"; });
    ASSERT_NE(table, tables->end());
    auto columns = connection->columns(*table, error);
    ASSERT_TRUE(columns) << error;
    ASSERT_EQ(columns->size(), 5u);

    // Every column, every row.
    auto all = querin::runQuery(*connection, *table, *columns, {}, "", error);
    ASSERT_TRUE(all) << error;
    EXPECT_EQ(all->types, "CNCNC");
    EXPECT_EQ(all->headers, (std::vector<std::string>{"Order_Date", "Order_Total", "city", "x_y", "note"}));
    ASSERT_EQ(all->rows.size(), 4u);
    EXPECT_EQ(all->rows[0], (std::vector<Cell>{"2024-01-05", closeToPointThree, "Oslo", "3", "first"}));
    EXPECT_EQ(all->rows[1], (std::vector<Cell>{"2024-02-10", "2.5", "Bergen", std::nullopt, std::nullopt}));
    // Text reaches the sheet in its own character set.
    EXPECT_EQ(all->rows[2][2], Cell("Troms\xF8"));
    EXPECT_EQ(all->rows[3], (std::vector<Cell>{std::nullopt, "-1e-07", std::nullopt, "12", "fourth"}));

    // Chosen columns in the order chosen, and a condition on a quoted name.
    auto some = querin::runQuery(*connection, *table, *columns, {3, 2}, "\"x\"\"y\" > 2 AND \"x\"\"y\" < 10", error);
    ASSERT_TRUE(some) << error;
    EXPECT_EQ(some->types, "NC");
    EXPECT_EQ(some->rows, (std::vector<std::vector<Cell>>{{"3", "Oslo"}, {"7", "Troms\xF8"}}));

    // No rows is still an answer.
    auto none = querin::runQuery(*connection, *table, *columns, {}, "1 = 0", error);
    ASSERT_TRUE(none) << error;
    EXPECT_TRUE(none->rows.empty());
    EXPECT_EQ(none->headers.size(), 5u);

    error.clear();
    EXPECT_FALSE(querin::runQuery(*connection, *table, *columns, {}, "no_such_column >", error));
    EXPECT_FALSE(error.empty());
}

TEST(OdbcQuery, Sqlite)
{
    SqliteFile file;
    executeStatements(file.connectionString(), tableStatements());
    // This driver passes doubles on with 15 significant digits.
    checkQueries(file.connectionString() + "NoCreat=1;", "0.3");

    // A file that is not there is not made.
    std::string error;
    EXPECT_FALSE(querin::OdbcConnection::open(
        "DRIVER=SQLite3;Database=" + (file.path().parent_path() / "missing.db").string() + ";NoCreat=1;", error));
    EXPECT_FALSE(std::filesystem::exists(file.path().parent_path() / "missing.db"));
}

TEST(OdbcQuery, Postgres)
{
    const auto programs = PostgresServer::programFolder();
    if (!programs)
        GTEST_SKIP() << "the PostgreSQL server programs (initdb, pg_ctl under /usr/lib/postgresql) are not installed";
    PostgresServer server(*programs);
    ASSERT_TRUE(server.running()) << server.failure();
    executeStatements(server.connectionString(), tableStatements());
    checkQueries(server.connectionString(), "0.30000000000000004");
}

} // namespace
} // namespace orvan::test
