#pragma once

// A table of reference values that an R script wrote under tests/data/duvale: one row per line,
// each value by its column's name.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace duvale::test {

using ReferenceRow = std::map<std::string, double>;

// Also a data set's CSV: the quotes around its column names are dropped.
inline std::vector<ReferenceRow> ReadReferenceFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    EXPECT_TRUE(in) << file << " is missing";
    std::vector<std::string> header;
    std::vector<ReferenceRow> rows;
    for (std::string line; std::getline(in, line);) {
        std::stringstream fields(line);
        std::vector<std::string> cells;
        for (std::string cell; std::getline(fields, cell, ',');)
            cells.push_back(cell);
        if (header.empty()) {
            for (std::string& cell : cells)
                if (cell.size() >= 2 && cell.front() == '"')
                    cell = cell.substr(1, cell.size() - 2);
            header = cells;
            continue;
        }
        ReferenceRow row;
        for (std::size_t i = 0; i < cells.size() && i < header.size(); ++i)
            row[header[i]] = std::strtod(cells[i].c_str(), nullptr);
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<ReferenceRow> ReadReferenceTable(const std::string& name)
{
    return ReadReferenceFile(orvan::test::testDataDir() / "duvale" / name);
}

} // namespace duvale::test
