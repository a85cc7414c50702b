// Reading an analysis record's columns and results as the regression panes do.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "modules/framework/messages.h"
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

// The non-empty lines of a text whose lines end in CR LF (a model, a list typed in a dialog),
// trimmed.
inline std::vector<std::string> textLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    const auto flush = [&] {
        std::string trimmed = modframework::TrimBlanks(line);
        if (!trimmed.empty())
            lines.push_back(std::move(trimmed));
        line.clear();
    };
    for (char ch : text) {
        if (ch == '\r')
            flush();
        else if (ch != '\n')
            line.push_back(ch);
    }
    flush();
    return lines;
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

// ---- The steps a fit's computation starts with ----------------------------------------------

// The rows the analysis had when it was set up.
inline std::size_t RowsAtSetup(const records::CProcDoc& record)
{
    return static_cast<std::size_t>(std::max(record.rowsAtSetup, 0));
}

// The column's numbers over `rows` rows, `fill` past its end (all of them for a column of texts).
inline std::vector<double> RowNumbers(const records::VariableEntry& entry, std::size_t rows,
                                      double fill = records::kMissing)
{
    std::vector<double> values = numbersOf(entry);
    values.resize(rows, fill);
    return values;
}

// The numbers stored as the entry's column, with their smallest and largest (missing without a
// value).
inline void SetNumbers(records::VariableEntry& entry, std::vector<double> values)
{
    entry.minimum = entry.maximum = records::kMissing;
    for (double v : values)
        if (v != records::kMissing) {
            entry.minimum = entry.minimum == records::kMissing ? v : std::min(entry.minimum, v);
            entry.maximum = entry.maximum == records::kMissing ? v : std::max(entry.maximum, v);
        }
    entry.count = static_cast<std::int32_t>(values.size());
    entry.data = std::move(values);
}

inline bool HasValues(const std::vector<double>& values)
{
    return std::any_of(values.begin(), values.end(), [](double v) { return v != records::kMissing; });
}

// A computation starts with no error and no message of one.
inline void StartFit(records::CProcDoc& record, int messageEntry)
{
    record.errorMessageId = 0;
    record.variableTable[static_cast<std::size_t>(messageEntry)].freeData();
}

// The rows left out of the fit, one flag a row: all taken in again, and the option word that
// counts them cleared, when `reset` or when the flags are not the rows'.
inline const std::vector<std::int32_t>& ExcludedRows(records::CProcDoc& record, std::size_t rows, bool reset,
                                                     int countWord)
{
    const std::vector<std::int32_t>* flags = record.exclusionEntry.flags();
    if (reset || !flags || flags->size() != rows) {
        record.exclusionEntry.data = std::vector<std::int32_t>(rows, 0);
        record.exclusionEntry.count = static_cast<std::int32_t>(rows);
        record.optionBlock1[static_cast<std::size_t>(countWord)] = 0;
    }
    return *record.exclusionEntry.flags();
}

} // namespace briskel
