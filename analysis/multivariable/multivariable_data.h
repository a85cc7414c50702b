#pragma once

// The data preparation of Multiple-Variable Analysis: which rows are complete, the handling of
// incomplete rows, and each column's count, mean and standard deviation. Plain values in, a
// plain result out; the columns hold -32768.0 for missing values.

#include <span>
#include <vector>

#include "records/export.h"
#include "records/multivariable_layout.h"

namespace orvan {

struct MultiVarPreparation {
    int errorMessageId = 0; // 1042 all values equal (or none), 1007 fewer than two complete rows
    int completeRows = 0;
    std::vector<records::multivariable::ColumnSummary> columns;
};

// Prepares the loaded columns in place: in missing mode 0 every incomplete row is made missing
// in all columns; in mode 1 nothing changes. minimums and maximums are the loaded columns'
// (missing when a column has no value).
ORVAN_EXPORT MultiVarPreparation PrepareMultiVarData(std::span<std::vector<double>* const> columns,
                                                     std::span<const double> minimums, std::span<const double> maximums,
                                                     int missingMode);

} // namespace orvan
