// Reading an analysis record's columns and results as the regression panes do.
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

#include "records/analysis_record.h"

namespace briskel {

// The column's numbers; none for a column of texts.
inline std::vector<double> numbersOf(const records::VariableEntry& entry)
{
    const std::vector<double>* values = entry.numbers();
    return values ? *values : std::vector<double>{};
}

// The row's value, missing past the column's end.
inline double at(const std::vector<double>& values, std::size_t row)
{
    return row < values.size() ? values[row] : records::kMissing;
}

// Double `index` of the record's results area.
inline double resultDouble(const records::CProcDoc& record, int index)
{
    double value = 0.0;
    std::memcpy(&value, record.resultsArea.data() + static_cast<std::size_t>(index) * sizeof value, sizeof value);
    return value;
}

inline void setResultDouble(records::CProcDoc& record, int index, double value)
{
    std::memcpy(record.resultsArea.data() + static_cast<std::size_t>(index) * sizeof value, &value, sizeof value);
}

} // namespace briskel
