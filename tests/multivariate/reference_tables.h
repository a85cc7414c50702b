#pragma once

// The public data sets and the reference values written by R that the multivariate tests read.

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

namespace polmare::test {

// The columns of tests/data/shared/data/<name>.csv by their names: numbers (-32768.0 for NA) and
// the texts as read.
struct DataSet {
    std::map<std::string, std::vector<double>> numbers;
    std::map<std::string, std::vector<std::string>> texts;
    int rows = 0;

    // Spans over the named numeric columns, in the order given.
    std::vector<std::span<const double>> columns(const std::vector<std::string>& names) const;
};
DataSet ReadDataSet(const std::string& name);

// A long table of tests/data/multivariate: every field before the last as text, the last as the
// value.
struct ReferenceTable {
    std::vector<std::vector<std::string>> keys;
    std::vector<double> values;

    // The values whose leading key fields equal `prefix`, in file order.
    std::vector<double> select(const std::vector<std::string>& prefix) const;
    // The values of a long matrix (row, col fields after the prefix) as a row-major rows x cols matrix.
    std::vector<double> matrix(const std::vector<std::string>& prefix, int& rows, int& cols) const;
};
ReferenceTable ReadReference(const std::string& file);

// Column c of a row-major matrix with `width` columns.
std::vector<double> Column(const std::vector<double>& matrix, int width, int c);

// True when a equals b or -b to within `tolerance` relative to the larger magnitude of b's elements.
::testing::AssertionResult EqualUpToSign(const std::vector<double>& a, const std::vector<double>& b, double tolerance);

} // namespace polmare::test
