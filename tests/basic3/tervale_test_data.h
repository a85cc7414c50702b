// Columns of the public data sets and the reference tables the tervale tests read.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "modules/basic3/weibull_fit.h"

namespace tervale::test {

// A CSV file's columns as text, header names unquoted; path relative to tests/data.
std::map<std::string, std::vector<std::string>> ReadCsvColumns(const std::string& path);

// A column as numbers, NA (or an empty cell) as NaN.
std::vector<double> Numbers(const std::vector<std::string>& cells);

// A public data set's column (tests/data/shared/data/<set>.csv), NA as NaN.
std::vector<double> DataColumn(const std::string& set, const std::string& column);

// A reference case's values: the first n (all for 0) present values of a column, or of "a|b",
// the first column followed by the second.
std::vector<double> CaseValues(const std::string& set, const std::string& column, std::size_t n = 0);

// Times and censoring flags in analysis order, as the analyses hand them to the fits.
inline LifeRows Ordered(const std::vector<double>& times, const std::vector<bool>& censored)
{
    LifeRows rows;
    for (int i : OrderLifeRows(times, censored)) {
        rows.times.push_back(times[i]);
        rows.censored.push_back(censored[i]);
    }
    return rows;
}

// EXPECT that value agrees with the number written in text to a relative tolerance.
void ExpectRelative(double value, const std::string& text, double tolerance, const std::string& what);

} // namespace tervale::test
