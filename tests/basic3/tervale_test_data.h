// Columns of the public data sets and the reference tables the tervale tests read.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tervale::test {

// A CSV file's columns as text, header names unquoted; path relative to tests/data.
std::map<std::string, std::vector<std::string>> ReadCsvColumns(const std::string& path);

// A column as numbers, NA (or an empty cell) as NaN.
std::vector<double> Numbers(const std::vector<std::string>& cells);

// A public data set's column (tests/data/shared/data/<set>.csv), NA as NaN.
std::vector<double> DataColumn(const std::string& set, const std::string& column);

} // namespace tervale::test
