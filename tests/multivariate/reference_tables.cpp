/*
 * Turns comma-separated text into numbers that tests can compare. Both readers skip or consume a
 * header line, split the rest with one shared splitter and convert cells with one shared number
 * parser, so a missing cell has the same value in data sets and reference tables. Rows of a
 * reference table are then picked by their leading key fields, as a list or as a dense matrix.
 * Files that fail to open are reported as test expectations, not exceptions.
 */
#include "tests/multivariate/reference_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <utility>

#include "tests/support/test_support.h"

namespace polmare::test {
namespace {

constexpr double kMissing = -32768.0;

// The fields of one CSV line, quotes removed (the data sets hold no quoted commas).
std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> out;
    std::string field;
    bool quoted = false;
    // A quote flips the state and is dropped, so a comma between quotes stays in its field:
    // a,"b,c", gives a, then b,c, then an empty field. Carriage returns go too, which lets files
    // with CRLF line ends parse alike.
    for (char ch : line) {
        if (ch == '"')
            quoted = !quoted;
        else if (ch == ',' && !quoted)
            out.push_back(std::exchange(field, {}));
        else if (ch != '\r')
            field += ch;
    }
    // The last field has no comma after it; this also means that even an empty line yields one
    // field, so back() on the result is valid.
    out.push_back(field);
    return out;
}

bool isNumber(const std::string& text, double& value)
{
    if (text == "NA" || text.empty()) {
        value = kMissing;
        return true;
    }
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The whole text must be consumed: "12" passes, "12a" does not.
    return end == text.c_str() + text.size();
}

} // namespace

// The spans point into the vectors held in numbers, so the data set must outlive them and those
// vectors must not be resized.
std::vector<std::span<const double>> DataSet::columns(const std::vector<std::string>& names) const
{
    std::vector<std::span<const double>> out;
    for (const auto& name : names) {
        const auto found = numbers.find(name);
        EXPECT_NE(found, numbers.end()) << name;
        out.emplace_back(found->second);
    }
    return out;
}

DataSet ReadDataSet(const std::string& name)
{
    std::ifstream in(orvan::test::sharedFile("data/" + name + ".csv"));
    EXPECT_TRUE(in) << name;
    DataSet set;
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> names = fields(line);
    std::vector<std::vector<std::string>> cells(names.size());
    while (std::getline(in, line)) {
        const auto row = fields(line);
        for (std::size_t c = 0; c < names.size() && c < row.size(); ++c)
            cells[c].push_back(row[c]);
        ++set.rows;
    }
    for (std::size_t c = 0; c < names.size(); ++c) {
        std::vector<double> values;
        double value = 0;
        bool numeric = true;
        for (const auto& cell : cells[c]) {
            // One cell that is no number makes the whole column text. After it the parser is no
            // longer called, and the values gathered so far are discarded below.
            numeric = numeric && isNumber(cell, value);
            values.push_back(value);
        }
        if (numeric)
            set.numbers[names[c]] = std::move(values);
        else
            set.texts[names[c]] = cells[c];
    }
    return set;
}

// The prefix may not be longer than a row's keys; an empty one selects all rows.
std::vector<double> ReferenceTable::select(const std::vector<std::string>& prefix) const
{
    std::vector<double> out;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (std::equal(prefix.begin(), prefix.end(), keys[i].begin()))
            out.push_back(values[i]);
    return out;
}

std::vector<double> ReferenceTable::matrix(const std::vector<std::string>& prefix, int& rows, int& cols) const
{
    rows = cols = 0;
    const std::size_t at = prefix.size();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (std::equal(prefix.begin(), prefix.end(), keys[i].begin())) {
            // Indices in the file count from zero, so the size is the largest index plus one. Each
            // matching key needs two fields after the prefix.
            rows = std::max(rows, std::atoi(keys[i][at].c_str()) + 1);
            cols = std::max(cols, std::atoi(keys[i][at + 1].c_str()) + 1);
        }
    // Cells that no row names stay 0, and no match at all gives a 0 x 0 matrix. With 3 columns,
    // row 1, col 2 lands at 1 * 3 + 2 = 5.
    std::vector<double> out(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0.0);
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (std::equal(prefix.begin(), prefix.end(), keys[i].begin()))
            out[static_cast<std::size_t>(std::atoi(keys[i][at].c_str()) * cols + std::atoi(keys[i][at + 1].c_str()))] =
                values[i];
    return out;
}

ReferenceTable ReadReference(const std::string& file)
{
    std::ifstream in(orvan::test::testDataDir() / "multivariate" / file);
    EXPECT_TRUE(in) << file;
    ReferenceTable table;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        auto row = fields(line);
        double value = 0;
        EXPECT_TRUE(isNumber(row.back(), value)) << line;
        row.pop_back();
        table.keys.push_back(std::move(row));
        table.values.push_back(value);
    }
    return table;
}

std::vector<double> Column(const std::vector<double>& matrix, int width, int c)
{
    std::vector<double> out;
    // Width must be positive for the loop to advance; width 3 and c 1 visit elements 1, 4, 7.
    for (std::size_t i = static_cast<std::size_t>(c); i < matrix.size(); i += static_cast<std::size_t>(width))
        out.push_back(matrix[i]);
    return out;
}

::testing::AssertionResult EqualUpToSign(const std::vector<double>& a, const std::vector<double>& b, double tolerance)
{
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " values against " << b.size();
    double scale = 0;
    for (double x : b)
        scale = std::max(scale, std::fabs(x));
    double closest = std::numeric_limits<double>::infinity();
    // The sign is tried on the whole vector, not per element: {-2, 1} against {2, -1} deviates by
    // 4 / 2 = 2 with +1 and by 0 with -1, so it matches.
    for (double sign : {1.0, -1.0}) {
        double largest = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            largest = std::max(largest, std::fabs(a[i] - sign * b[i]));
        // The tiny floor avoids 0 / 0 when b is all zeros.
        closest = std::min(closest, largest / std::max(scale, 1e-300));
    }
    if (closest <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "relative deviation " << closest;
}

} // namespace polmare::test
