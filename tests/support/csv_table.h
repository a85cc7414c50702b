#pragma once

// The comma-separated files the tests read: public data sets, R's reference values, the columns
// a run saved. The tests read them here, on their own, rather than through the program's import:
// a test that checks the program's numbers must not lean on the program's reader.

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orvan::test {

// The rows of comma-separated text: the fields of each line, a quoted field without its quotes
// (a doubled quote inside it stands for one, a comma inside it is kept), a CR at a line's end
// dropped, a line ended by a comma with an empty last field.
std::vector<std::vector<std::string>> csvRows(const std::string& text);

// A cell's number: the whole cell, blanks around it aside, must be one; otherwise (a blank cell,
// R's "NA", a word) `missing`.
double csvNumber(std::string_view cell, double missing = std::nan(""));

// A file of a header line and rows, each row at least as long as the header (a short one is
// padded with empty cells).
struct CsvTable {
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> rows;

    // The column's place in the header, names.size() without one.
    std::size_t indexOf(std::string_view name) const;
    // A column's cells, and its cells read by csvNumber; a name the header lacks fails the test.
    std::vector<std::string> column(std::string_view name) const;
    std::vector<double> numbers(std::string_view name, double missing = std::nan("")) const;
    // Every column by its name.
    std::map<std::string, std::vector<std::string>> columns() const;
    std::map<std::string, std::vector<double>> numberColumns(double missing = std::nan("")) const;
};

CsvTable csvTable(const std::string& text);
// A file that cannot be read fails the test and gives an empty table.
CsvTable readCsv(const std::filesystem::path& file);

} // namespace orvan::test
