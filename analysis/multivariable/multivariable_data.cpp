#include "analysis/multivariable/multivariable_data.h"

#include <cmath>

#include "records/missing_value.h"
#include "resources/common/analysis_ids.h"

namespace orvan {

using records::isMissing;
using records::kMissing;

MultiVarPreparation PrepareMultiVarData(std::span<std::vector<double>* const> columns, std::span<const double> minimums,
                                        std::span<const double> maximums, int missingMode)
{
    MultiVarPreparation out;
    // A column without any value has both limits missing, so it is refused here as well.
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (minimums[c] == maximums[c]) {
            out.errorMessageId = resource_ids::analysis::kAllValuesEqual;
            return out;
        }
    std::size_t rows = 0;
    for (const std::vector<double>* column : columns)
        rows = std::max(rows, column->size());
    for (std::size_t r = 0; r < rows; ++r) {
        bool complete = true;
        for (const std::vector<double>* column : columns)
            complete = complete && r < column->size() && !isMissing((*column)[r]);
        if (complete)
            ++out.completeRows;
        else if (missingMode == 0)
            for (std::vector<double>* column : columns)
                if (r < column->size())
                    (*column)[r] = kMissing;
    }
    if (out.completeRows < 2) {
        out.errorMessageId = resource_ids::analysis::kNotEnoughData;
        return out;
    }
    for (const std::vector<double>* column : columns) {
        long m = 0;
        double sum = 0.0;
        for (const double x : *column)
            if (!isMissing(x)) {
                ++m;
                sum += x;
            }
        const double mean = m > 0 ? sum / static_cast<double>(m) : 0.0;
        double squares = 0.0;
        for (const double x : *column)
            if (!isMissing(x))
                squares += (x - mean) * (x - mean);
        const double sd = m > 1 ? std::sqrt(squares / static_cast<double>(m - 1)) : squares;
        out.columns.push_back({static_cast<double>(m), mean, sd});
        if (sd == 0.0)
            out.errorMessageId = resource_ids::analysis::kAllValuesEqual;
    }
    return out;
}

} // namespace orvan
