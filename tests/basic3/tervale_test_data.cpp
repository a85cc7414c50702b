/*
 * Reads test columns from CSV files as text and turns them into doubles. CaseValues calls
 * DataColumn, which chains ReadCsvColumns and Numbers; missing cells travel as NaN until
 * CaseValues drops them. ExpectRelative parses the expected number from its text form.
 */
#include "tests/basic3/tervale_test_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "tests/support/csv_table.h"
#include "tests/support/test_support.h"

namespace tervale::test {

std::map<std::string, std::vector<std::string>> ReadCsvColumns(const std::string& path)
{
    return orvan::test::readCsv(orvan::test::testDataDir() / path).columns();
}

std::vector<double> Numbers(const std::vector<std::string>& cells)
{
    std::vector<double> values;
    for (const auto& cell : cells)
        values.push_back(orvan::test::csvNumber(cell));
    return values;
}

std::vector<double> DataColumn(const std::string& set, const std::string& column)
{
    auto columns = ReadCsvColumns("shared/data/" + set + ".csv");
    // A missing column fails the test but does not stop it; the lookup below then inserts an empty
    // column.
    EXPECT_TRUE(columns.count(column)) << set << " " << column;
    return Numbers(columns[column]);
}

std::vector<double> CaseValues(const std::string& set, const std::string& column, std::size_t n)
{
    std::vector<double> values;
    std::size_t start = 0;
    while (start <= column.size()) {
        // For "a|b", bar is 1 and then 3, the string's end, so start becomes 4 and the loop stops.
        const std::size_t bar = std::min(column.find('|', start), column.size());
        for (double x : DataColumn(set, column.substr(start, bar - start)))
            if (!std::isnan(x))
                values.push_back(x);
        start = bar + 1;
    }
    // Needs at least n present values, since resize would pad with zeros.
    if (n > 0)
        values.resize(n);
    return values;
}

void ExpectRelative(double value, const std::string& text, double tolerance, const std::string& what)
{
    const double expected = std::stod(text);
    EXPECT_NEAR(value, expected, tolerance * std::fabs(expected)) << what;
}

} // namespace tervale::test
