#pragma once

// The classes of Tabulation: every distinct value of one column with how often it occurs, in
// ascending order of value, from the column's values alone.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/export.h"

namespace orvan {

// One column's values over the rows: numbers (missing -32768.0) of a type letter, or texts of
// `width` characters per row (blank: no value).
struct TabulationColumn {
    std::span<const double> numbers;
    std::string_view texts;
    int width = 0;
    char type = 'N';
    bool isText() const { return width > 0; }
};

struct TabulationClasses {
    std::vector<int> counts; // per class
    std::string labels;      // 20 characters per class, blank-padded
    int total = 0;           // N
    int count() const { return static_cast<int>(counts.size()); }
    std::string_view label(int j) const
    {
        return std::string_view(labels).substr(static_cast<std::size_t>(j) * 20, 20);
    }
};

// The label of a class value of a non-text column: a date text for the date types, a whole
// value within the 32-bit range as an integer, any other through FormatNumber; cut and padded
// to 20 characters.
ORVAN_EXPORT std::string TabulationClassLabel(double value, char type);

// Counts the first n rows. Texts differing anywhere in their field (letter case too) are
// different classes, even when their labels agree.
ORVAN_EXPORT TabulationClasses ComputeTabulationClasses(const TabulationColumn& column, int n);

} // namespace orvan
