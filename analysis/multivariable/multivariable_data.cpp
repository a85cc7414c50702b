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
    // Each column's mean and standard deviation as the summary statistics take them (a compensated
    // sum of the values scaled by a power of two, then the deviations from that mean): the
    // correlations of complete rows centre on these means.
    StatisticRequests requests{};
    requests[kStatCount] = requests[kStatAverage] = requests[kStatStandardDeviation] = 1;
    for (const std::vector<double>* column : columns) {
        const StatisticResults statistics = ComputeSummaryStatistics(*column, requests);
        const double m = statistics[kStatCount];
        const double mean = m > 0 ? statistics[kStatAverage] : 0.0;
        const double sd = m > 1 ? statistics[kStatStandardDeviation] : 0.0;
        out.columns.push_back({m, mean, sd});
        if (sd == 0.0)
            out.errorMessageId = resource_ids::analysis::kAllValuesEqual;
    }
    return out;
}

} // namespace orvan
