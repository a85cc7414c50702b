#pragma once

// The frequency table of one column: the counts in equal classes between two limits, with the
// values at or below the lower limit and above the upper one in rows of their own.

#include <span>
#include <vector>

#include "records/export.h"

namespace orvan {

// The classes of the frequency table and the histogram, which share them.
struct FrequencyClasses {
    int count;
    double low;
    double high;
};

// One row of the table; the rows outside the classes have only their limit (lower of the row
// above, upper of the row below) and no midpoint.
struct FrequencyRow {
    double lower = 0.0;
    double upper = 0.0;
    double midpoint = 0.0;
    int count = 0;
    double relative = 0.0;
    int cumulative = 0;
    double cumulativeRelative = 0.0;
};

struct FrequencyTable {
    FrequencyRow below;
    std::vector<FrequencyRow> classes;
    FrequencyRow above;
    std::vector<int> classCounts;
};

// The table of the values (missing ones left out) in the classes; relative frequencies are
// shares of n, the count of values present.
ORVAN_EXPORT FrequencyTable ComputeFrequencyTable(std::span<const double> values, double n,
                                                  const FrequencyClasses& classes);

} // namespace orvan
