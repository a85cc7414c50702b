#pragma once

// The values of the Barchart and the Piechart: which rows of the value column become bars or
// slices, their labels, the total, and the texts the charts write for a value.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/export.h"

namespace orvan {

// A label column: numbers (missing -32768.0) with their type letter, or texts of `width`
// characters per row.
struct ChartLabelColumn {
    char type = 0;
    std::span<const double> numbers;
    std::string_view texts;
    int width = 0;
};

struct ChartValues {
    std::vector<double> values; // kept rows in row order
    std::string labels;         // 20 characters per kept row, blank-padded
    std::vector<int> rows;      // the data row (from 0) of each kept value
    double total = 0.0;
    int error = 0; // 0, or 860: an error amount below zero in a kept row
};

// A row is kept when its value is 0 or more (missing and negative values drop it). With error
// amounts given, a kept row whose amount is negative or missing sets error 860; the rows are collected
// all the same. n is the number of data rows.
ORVAN_EXPORT ChartValues CollectChartRows(std::span<const double> values, const ChartLabelColumn& labels,
                                          std::span<const double> errors, int n);

// The label of a row from the label column by its type letter, cut and padded to 20 characters.
ORVAN_EXPORT std::string ChartLabel(const ChartLabelColumn& labels, int row);

// A whole value as its digits (without the int range's limit), any other value through
// FormatNumber; the missing value as the empty text.
ORVAN_EXPORT std::string WholeOrNumberText(double value, int maxLength);

// The generated label of a data row (from 0): the format of one integer with row + 1, cut and
// padded to 20 characters.
ORVAN_EXPORT std::string RowNumberLabel(std::string_view format, int row);

} // namespace orvan
