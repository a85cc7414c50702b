// The frequency table pane: the classes between two limits (chosen on first use, or set by the
// user), with the values at or below the lower limit and above the upper one in rows of their
// own.

#include <algorithm>
#include <charconv>
#include <cmath>

#include "analysis/builtin/pane_text.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/kit/axis_scaling.h"
#include "analysis/kit/guarded_math.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/onevariable/one_variable_panes.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kMaxClasses = 300;
constexpr char kNumericType = 'N';

// A limit right-aligned in its field with at least one blank before it, so that neighbouring
// fields never touch; a number too long for the field is rounded to fewer significant digits
// rather than left out, in whichever form keeps more of them.
std::string limitField(double value, int width)
{
    const int room = width - 1;
    std::string text = FormatNumber(value, room);
    for (int digits = 5; text.empty() && digits >= 1 && !records::isMissing(value) && std::isfinite(value); --digits) {
        char buffer[32];
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1).ptr;
        double rounded = value;
        std::from_chars(buffer, end, rounded);
        text = FormatNumber(rounded, room);
        if (text.empty())
            text = FormatNumberExponent(rounded, room);
    }
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

} // namespace

FrequencyClasses ChooseFrequencyClasses(AnalysisRecord& record)
{
    int& count = record.optionBlock1[kWordClassCount];
    if (count >= 1 && count <= kMaxClasses)
        return {count, record.optionValue(kValueLowerLimit), record.optionValue(kValueUpperLimit)};
    const records::VariableEntry& variable = record.variableTable[0];
    const double span = variable.maximum - variable.minimum;
    double low = 0.0;
    double high = 0.0;
    double labelScale = 1.0;
    ComputeNiceScale(variable.minimum - 0.05 * span, variable.maximum + 0.05 * span, low, high, labelScale);
    count = static_cast<int>(std::ceil(1.0 + 3.322 * SafeLog10(variable.count)));
    record.setOptionValue(kValueLowerLimit, low);
    record.setOptionValue(kValueUpperLimit, high);
    return {count, low, high};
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
    return BuildOneVarTextPane(view, slot, item, [&](OneVarPaneData& data, PaneText& text) {
        AnalysisRecord& record = data.record();
        const StatisticResults results = data.statistics({kStatCount, kStatAverage, kStatStandardDeviation});
        const double n = results[kStatCount];
        const FrequencyClasses classes = ChooseFrequencyClasses(record);
        const FrequencyCounts counts = TabulateFrequencies(data.values(), classes.low, classes.high, classes.count);
        StoreClassCounts(record, counts.classes);

        const double w = (classes.high - classes.low) / classes.count;
        data.heading(text, item);
        text.appendString(ids::kFrequencyRule).endLine().appendString(ids::kFrequencyHeading1).endLine();
        text.appendString(ids::kFrequencyHeading2).endLine().appendString(ids::kFrequencyRule).endLine();
        int cumulative = counts.below;
        auto countColumns = [&](int count) {
            text.appendInteger(count, 9).appendFixed(count / n, 14, 4);
            text.appendInteger(cumulative, 10).appendFixed(cumulative / n, 13, 4).endLine();
        };
        text.appendString(ids::kFrequencyBelow).append(limitField(classes.low, 10)).append(std::string(10, ' '));
        countColumns(counts.below);
        for (int j = 0; j < classes.count; ++j) {
            const double lower = classes.low + j * w;
            const double upper = classes.low + (j + 1) * w;
            const int count = counts.classes[static_cast<std::size_t>(j)];
            cumulative += count;
            text.appendInteger(j + 1, 4).append(limitField(lower, 10)).append(limitField(upper, 10));
            text.append(limitField((lower + upper) / 2, 10));
            countColumns(count);
        }
        cumulative += counts.above;
        text.appendString(ids::kFrequencyAbove).append(limitField(classes.high, 9)).append(std::string(20, ' '));
        countColumns(counts.above);
        text.appendString(ids::kFrequencyRule).endLine();
        text.appendString(ids::kFrequencyMean).append(paneNumber(results[kStatAverage]));
        text.appendString(ids::kFrequencyStandardDeviation)
            .append(paneNumber(results[kStatStandardDeviation]))
            .endLine();
        return true;
    });
}

} // namespace orvan
