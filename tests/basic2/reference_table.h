#pragma once

// A table of reference values that an R script wrote under tests/data/duvale: one row per line,
// each value by its column's name.

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace duvale::test {

using ReferenceRow = std::map<std::string, double>;

inline std::vector<ReferenceRow> ReadReferenceTable(const std::string& name)
{
    std::ifstream in(orvan::test::testDataDir() / "duvale" / name);
    EXPECT_TRUE(in) << name << " is missing";
    std::vector<std::string> header;
    std::vector<ReferenceRow> rows;
    for (std::string line; std::getline(in, line);) {
        std::stringstream fields(line);
        std::vector<std::string> cells;
        for (std::string cell; std::getline(fields, cell, ',');)
            cells.push_back(cell);
        if (header.empty()) {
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

} // namespace duvale::test
