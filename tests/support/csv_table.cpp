/*
 * Turns comma-separated text into a table of strings and reads numbers from its cells only when
 * asked. Text is split into rows, the first row becomes the header and the others are padded to
 * its length, so that a column found by name can be indexed in each row. A missing column or file
 * is recorded as a test failure and gives an empty result, so the caller carries on.
 */
#include "tests/support/csv_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "tests/support/test_support.h"

namespace orvan::test {

std::vector<std::vector<std::string>> csvRows(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A line starts with one field, so an empty line gives one empty field, and "a," gives
        // two.
        std::vector<std::string> fields(1);
        // The quote state starts afresh on each line, so a quoted field ends with its line.
        bool inQuotes = false;
        for (std::size_t k = 0; k < line.size(); ++k) {
            const char c = line[k];
            // Inside quotes a doubled quote adds one and skips the other: "a ""b"", c",d gives the
            // fields a "b", c and d.
            if (c == '"' && inQuotes && k + 1 < line.size() && line[k + 1] == '"')
                fields.back() += line[++k];
            else if (c == '"')
                inQuotes = !inQuotes;
            else if (c == ',' && !inQuotes)
                fields.emplace_back();
            else
                fields.back() += c;
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

double csvNumber(std::string_view cell, double missing)
{
    const auto first = cell.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return missing;
    // For " 12 " the first nonblank is at 1 and the last at 2, so the length is 2 + 1 - 1 = 2.
    const std::string text(cell.substr(first, cell.find_last_not_of(' ') + 1 - first));
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The conversion must reach the end of the text, so "12abc" is missing rather than 12.
    return end == text.c_str() + text.size() && text != "NA" ? value : missing;
}

std::size_t CsvTable::indexOf(std::string_view name) const
{
    std::size_t k = 0;
    while (k < names.size() && names[k] != name)
        ++k;
    return k;
}

std::vector<std::string> CsvTable::column(std::string_view name) const
{
    const std::size_t k = indexOf(name);
    if (k == names.size()) {
        ADD_FAILURE() << "no column " << name;
        return {};
    }
    std::vector<std::string> cells;
    for (const std::vector<std::string>& row : rows)
        cells.push_back(row[k]);
    return cells;
}

std::vector<double> CsvTable::numbers(std::string_view name, double missing) const
{
    std::vector<double> values;
    for (const std::string& cell : column(name))
        values.push_back(csvNumber(cell, missing));
    return values;
}

// Cells are appended under their column's name, so columns of the same name run together, and a
// table without rows gives an empty map.
std::map<std::string, std::vector<std::string>> CsvTable::columns() const
{
    std::map<std::string, std::vector<std::string>> all;
    for (std::size_t k = 0; k < names.size(); ++k)
        for (const std::vector<std::string>& row : rows)
            all[names[k]].push_back(row[k]);
    return all;
}

std::map<std::string, std::vector<double>> CsvTable::numberColumns(double missing) const
{
    std::map<std::string, std::vector<double>> all;
    for (const auto& [name, cells] : columns())
        for (const std::string& cell : cells)
            all[name].push_back(csvNumber(cell, missing));
    return all;
}

CsvTable csvTable(const std::string& text)
{
    std::vector<std::vector<std::string>> rows = csvRows(text);
    CsvTable table;
    if (rows.empty())
        return table;
    table.names = std::move(rows.front());
    for (std::size_t r = 1; r < rows.size(); ++r) {
        // Only short rows are changed; a longer one keeps its extra cells, which no header name
        // reaches.
        if (rows[r].size() < table.names.size())
            rows[r].resize(table.names.size());
        table.rows.push_back(std::move(rows[r]));
    }
    return table;
}

CsvTable readCsv(const std::filesystem::path& file)
{
    if (!std::filesystem::is_regular_file(file)) {
        ADD_FAILURE() << "cannot read " << file;
        return {};
    }
    return csvTable(readFile(file));
}

} // namespace orvan::test
