#include "analysis/multivariable/multivariable_data.h"

#include <algorithm>
#include <cmath>

#include "kit/sample_statistics.h"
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
        // The sums run on the values scaled by the power of two of the largest magnitude: exact,
        // and values near the largest double keep their mean and standard deviation.
        double largest = 0.0;
        for (const double x : *column)
            if (!isMissing(x))
                largest = std::max(largest, std::fabs(x));
        const int scale = largest > 0.0 ? std::ilogb(largest) : 0;
        const PowerOfTwoScale scaled(scale);
        long m = 0;
        double sum = 0.0;
        for (const double x : *column)
            if (!isMissing(x)) {
                ++m;
                sum += scaled(x);
            }
        const double mean = m > 0 ? sum / static_cast<double>(m) : 0.0;
        double squares = 0.0;
        for (const double x : *column)
            if (!isMissing(x))
                squares += (scaled(x) - mean) * (scaled(x) - mean);
        const double sd = m > 1 ? std::ldexp(std::sqrt(squares / static_cast<double>(m - 1)), scale) : 0.0;
        out.columns.push_back({static_cast<double>(m), std::ldexp(mean, scale), sd});
        if (sd == 0.0)
            out.errorMessageId = resource_ids::analysis::kAllValuesEqual;
    }
    return out;
}

} // namespace orvan
