// The frequency table pane: the classes between two limits (chosen on first use, or set by the
// user), with the values at or below the lower limit and above the upper one in rows of their
// own.

#include "analysis/onevariable/frequency_table.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "kit/axis_scaling.h"
#include "kit/guarded_math.h"
#include "kit/pane_text.h"
#include "kit/text_table.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/onevariable/one_variable_panes.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kMaxClasses = 300;
constexpr char kNumericType = 'N';

// Class, lower and upper limit, midpoint, then frequency, relative frequency and their
// cumulative forms.
constexpr TableColumn kColumns[] = {
    {4, CellFormat::Integer}, {10, CellFormat::Number},   {10, CellFormat::Number},  {10, CellFormat::Number},
    {9, CellFormat::Integer}, {14, CellFormat::Fixed, 4}, {10, CellFormat::Integer}, {13, CellFormat::Fixed, 4},
};

} // namespace

FrequencyClasses ChooseFrequencyClasses(AnalysisRecord& record)
{
    int& count = record.optionBlock1[kWordClassCount];
    if (count >= 1 && count <= kMaxClasses)
        return {count, record.optionValue(kValueLowerLimit), record.optionValue(kValueUpperLimit)};
    const records::VariableEntry& variable = record.variableTable[0];
    // Values near the ends of the double range are shifted by whole decades for the tidy limits,
    // so that neither the widened range nor the scale's own arithmetic overflows or underflows.
    const double largest = std::max(std::fabs(variable.minimum), std::fabs(variable.maximum));
    const int decades =
        largest > 1e300 || (largest > 0.0 && largest < 1e-290) ? static_cast<int>(std::floor(std::log10(largest))) : 0;
    const auto shift = [&](double v, int by) { return v * std::pow(10.0, by / 2) * std::pow(10.0, by - by / 2); };
    const double minimum = decades == 0 ? variable.minimum : shift(variable.minimum, -decades);
    const double maximum = decades == 0 ? variable.maximum : shift(variable.maximum, -decades);
    const double span = maximum - minimum;
    double low = 0.0;
    double high = 0.0;
    double labelScale = 1.0;
    ComputeNiceScale(minimum - 0.05 * span, maximum + 0.05 * span, low, high, labelScale);
    if (decades != 0) {
        low = shift(low, decades);
        high = shift(high, decades);
        // Tidy limits past the largest double: the widened range, held within the doubles.
        if (!std::isfinite(low) || !std::isfinite(high)) {
            constexpr double kLargest = std::numeric_limits<double>::max();
            low = std::max(shift(minimum - 0.05 * span, decades), -kLargest);
            high = std::min(shift(maximum + 0.05 * span, decades), kLargest);
        }
        // Among the subnormal numbers the shifted-back ends can round onto the data.
        if (low >= variable.minimum && variable.minimum > -std::numeric_limits<double>::max())
            low = std::nextafter(variable.minimum, -std::numeric_limits<double>::infinity());
        high = std::max(high, variable.maximum);
    }
    count = static_cast<int>(std::ceil(1.0 + 3.322 * SafeLog10(variable.count)));
    record.setOptionValue(kValueLowerLimit, low);
    record.setOptionValue(kValueUpperLimit, high);
    return {count, low, high};
}

FrequencyTable ComputeFrequencyTable(std::span<const double> values, double n, const FrequencyClasses& classes)
{
    const FrequencyCounts counts = TabulateFrequencies(values, classes.low, classes.high, classes.count);
    FrequencyTable table;
    table.classCounts = counts.classes;
    int cumulative = counts.below;
    table.below = {0.0, classes.low, 0.0, counts.below, counts.below / n, cumulative, cumulative / n};
    const double w = (classes.high - classes.low) / classes.count;
    // Class limit j (a boundary, or a class middle at j + 0.5), as weights of the ends where
    // the ends are further apart than the largest double.
    const auto limit = [&](double j) {
        return std::isfinite(w) ? classes.low + j * w
                                : classes.low * ((classes.count - j) / classes.count) +
                                      classes.high * (j / classes.count);
    };
    for (int j = 0; j < classes.count; ++j) {
        const double lower = limit(j);
        const double upper = limit(j + 1);
        const double middle = std::isfinite(w) ? (lower + upper) / 2 : limit(j + 0.5);
        const int count = counts.classes[static_cast<std::size_t>(j)];
        cumulative += count;
        table.classes.push_back({lower, upper, middle, count, count / n, cumulative, cumulative / n});
    }
    cumulative += counts.above;
    table.above = {classes.high, 0.0, 0.0, counts.above, counts.above / n, cumulative, cumulative / n};
    return table;
}

void StoreClassCounts(AnalysisRecord& record, const std::vector<int>& counts)
{
    records::VariableEntry& store = record.columnTable[0];
    store.data = std::vector<std::int32_t>(counts.begin(), counts.end());
    store.count = static_cast<std::int32_t>(counts.size());
    store.type = kNumericType;
}

int OneVarFrequencyTablePane(records::PaneView* view, int slot, int item)
{
    return BuildOneVarTextPane(view, slot, item, [&](OneVarPaneData& data, PaneTextBuilder& text) {
        AnalysisRecord& record = data.record();
        const StatisticResults results = data.statistics({kStatCount, kStatAverage, kStatStandardDeviation});
        const FrequencyTable frequencies =
            ComputeFrequencyTable(data.values(), results[kStatCount], ChooseFrequencyClasses(record));
        StoreClassCounts(record, frequencies.classCounts);

        data.heading(text, item);
        text.appendString(ids::kFrequencyRule).endLine().appendString(ids::kFrequencyHeading1).endLine();
        text.appendString(ids::kFrequencyHeading2).endLine().appendString(ids::kFrequencyRule).endLine();
        TextTable table(kColumns);
        const auto counted = [](const FrequencyRow& row) {
            return std::vector<TableCell>{row.count, row.relative, row.cumulative, row.cumulativeRelative};
        };
        // The rows outside the classes: their label and limit in the first four columns.
        std::vector<TableCell> below{
            TableCell::labelled(data.context().loadString(ids::kFrequencyBelow), TableCell::blank(), 2),
            frequencies.below.upper, TableCell::blank()};
        std::ranges::copy(counted(frequencies.below), std::back_inserter(below));
        table.appendRow(text, below);
        for (std::size_t j = 0; j < frequencies.classes.size(); ++j) {
            const FrequencyRow& row = frequencies.classes[j];
            std::vector<TableCell> cells{static_cast<int>(j) + 1, row.lower, row.upper, row.midpoint};
            std::ranges::copy(counted(row), std::back_inserter(cells));
            table.appendRow(text, cells);
        }
        std::vector<TableCell> above{
            TableCell::labelled(data.context().loadString(ids::kFrequencyAbove), frequencies.above.lower, 2),
            TableCell::blank(2)};
        std::ranges::copy(counted(frequencies.above), std::back_inserter(above));
        table.appendRow(text, above);
        text.appendString(ids::kFrequencyRule).endLine();
        text.appendString(ids::kFrequencyMean).append(paneNumber(results[kStatAverage]));
        text.appendString(ids::kFrequencyStandardDeviation)
            .append(paneNumber(results[kStatStandardDeviation]))
            .endLine();
        return true;
    });
}

} // namespace orvan
