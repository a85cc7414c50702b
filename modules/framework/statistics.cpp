/*
 * Passes a vector to the kit for sorting or summary statistics and shares the resulting order
 * through the slot's record. SortValues stores the order and raises the sorted flag.
 * ComputeSummaryStatistics starts from that order when it fits, and otherwise stores the one the
 * kit gave back.
 */
#include "modules/framework/statistics.h"

#include <algorithm>
#include <vector>

#include "kit/sample_statistics.h"
#include "modules/framework/module_context.h"

namespace modframework {

std::string_view StatisticName(int statistic)
{
    // Indexed by the Statistic enumerators, so the order here must follow the enum: 2 is kMedian
    // and gives "Median".
    static constexpr std::string_view kNames[kStatisticCount] = {
        "Count",
        "Average",
        "Median",
        "Mode",
        "Geometric mean",
        "Variance",
        "Standard deviation",
        "Standard error",
        "Minimum",
        "Maximum",
        "Range",
        "Lower quartile",
        "Upper quartile",
        "Interquartile range",
        "Skewness",
        "Standardized skewness",
        "Kurtosis",
        "Standardized kurtosis",
        "Coefficient of variation",
        "Sum",
    };
    return statistic >= 0 && statistic < kStatisticCount ? kNames[statistic] : std::string_view();
}

int SortValues(std::span<const double> values, int slot, int stable)
{
    records::CProcDoc* record = recordOf(slot);
    if (!record)
        return 0;
    const std::vector<int> order = orvan::SortValues(values, stable != 0);
    record->sortIndex.assign(order.begin(), order.end());
    record->sortedFlag = 1;
    return 1;
}

void ComputeSummaryStatistics(std::span<const double> values, const StatisticFlags& flags, StatisticResults& results,
                              int slot)
{
    orvan::StatisticRequests requests{};
    std::copy(flags.begin(), flags.end(), requests.begin());
    // The order statistics share the record's sort index while its sorted flag says it holds
    // these values' order.
    records::CProcDoc* record = recordOf(slot);
    std::vector<int> order;
    // The size test rejects an order left by a vector of another length; for equal lengths the
    // flag alone decides.
    if (record && record->sortedFlag && record->sortIndex.size() == values.size())
        order.assign(record->sortIndex.begin(), record->sortIndex.end());
    const std::size_t kept = order.size();
    const orvan::StatisticResults computed = orvan::ComputeSummaryStatistics(values, requests, order);
    std::copy(computed.begin(), computed.end(), results.begin());
    // kept is 0 when no stored order was taken, so a reused order is not written back. With no
    // values both sizes are 0 and the record stays as it was.
    if (record && order.size() == values.size() && kept != order.size()) {
        record->sortIndex.assign(order.begin(), order.end());
        record->sortedFlag = 1;
    }
}

} // namespace modframework
