#pragma once

// The two-way table of counts of Crosstabulation: the levels of the row and the column
// variable and the count of each pair of levels, from the two variables' values alone.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/export.h"

namespace orvan {

// One variable's values over the rows: numbers (missing -32768.0), or texts of `width`
// characters per row (blank: no value).
struct CrosstabVariable {
    std::span<const double> numbers;
    std::string_view texts;
    int width = 0;
    bool isText() const { return width > 0; }
};

struct CrosstabLevels {
    std::vector<int> counts;     // per level
    std::string labels;          // kLabelWidth characters per level, blank-padded
    std::vector<int> levelOfRow; // per data row: the level from 0, or kNotCounted
    int count() const { return static_cast<int>(counts.size()); }
};

struct CrosstabTable {
    int total = 0; // rows counted
    CrosstabLevels rows;
    CrosstabLevels columns;
    std::vector<int> cells; // row-major, rows.count() * columns.count()
};

// The label of a numeric level: a whole value as an integer, any other in six significant
// digits; cut and padded to the label width.
ORVAN_EXPORT std::string NumericLevelLabel(double value);

// Levels in ascending order of the values (numbers numerically, texts by character codes, case
// counting). A row counts only when both variables have a value in it, so the margins and the
// cells all sum to the total. n is the number of data rows.
ORVAN_EXPORT CrosstabTable ComputeCrosstabTable(const CrosstabVariable& rowVariable,
                                                const CrosstabVariable& columnVariable, int n);

} // namespace orvan
