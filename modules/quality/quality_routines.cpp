#include "modules/quality/quality_routines.h"

#include <algorithm>

#include "records/missing_value.h"

namespace quental {

FrequencyTable TabulateFrequencies(std::span<const double> values, double lower, double upper, int classes)
{
    FrequencyTable table;
    table.counts.assign(static_cast<std::size_t>(std::max(classes, 0)), 0);
    if (table.counts.empty())
        return table;
    const double width = (upper - lower) / classes;
    for (const double v : values) {
        if (records::isMissing(v))
            continue;
        if (v <= lower) {
            ++table.below;
            continue;
        }
        if (v > upper) {
            ++table.above;
            continue;
        }
        // A value at the upper bound belongs to the last class even where the last computed
        // edge rounds below it.
        std::size_t j = 0;
        while (j + 1 < table.counts.size() && v > lower + width * static_cast<double>(j + 1))
            ++j;
        ++table.counts[j];
    }
    return table;
}

} // namespace quental
