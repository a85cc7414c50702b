// Reading an analysis record's columns and results as the regression panes do.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "records/analysis_record.h"

namespace briskel {

// The column's numbers; none for a column of texts.
inline std::vector<double> numbersOf(const records::VariableEntry& entry)
{
    const std::vector<double>* values = entry.numbers();
    return values ? *values : std::vector<double>{};
}

// The texts of a character entry, trailing blanks dropped (a blank text is a missing value).
inline std::vector<std::string> textsOf(const records::VariableEntry& entry, std::size_t rows)
{
    std::vector<std::string> texts(rows);
    const std::string* data = entry.characters();
    const auto width = static_cast<std::size_t>(std::max(entry.width, 1));
    if (!data)
        return texts;
    for (std::size_t row = 0; row < rows && (row + 1) * width <= data->size(); ++row) {
        std::string text = data->substr(row * width, width);
        text = text.substr(0, text.find('\0'));
        const auto end = text.find_last_not_of(' ');
        texts[row] = end == std::string::npos ? std::string() : text.substr(0, end + 1);
    }
    return texts;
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
