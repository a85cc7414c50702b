// Save Results of One-Variable Analysis: the summary statistics, the percentiles and the class
// counts of the frequency table or histogram built last, each as one data-sheet column.

#include <string>
#include <vector>

#include "analysis/dialogs/save_results.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "kit/number_text.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

using records::isMissing;
using Cells = std::vector<std::string>;

namespace ids = resource_ids::wexlar;

std::string number(double value)
{
    return SavedNumberText(value);
}

SavedResult oneColumn(int labelId, Cells cells)
{
    return SavedResult{labelId, 0, 0, {std::move(cells)}};
}

// The count, then every statistic the options show, in index order.
Cells summaryCells(const AnalysisRecord& r, const OneVarResults& results)
{
    Cells cells{number(results.statistics[0])};
    for (std::size_t i = 1; i < results.statistics.size(); ++i)
        if (r.optionBlock1[kWordFirstStatistic + i - 1] != 0)
            cells.push_back(number(results.statistics[i]));
    return cells;
}

// The four columns of the class counts. The relative ones divide by the values inside the
// classes, so that they add up to 1; with no value inside, they are left empty.
void addFrequencies(std::vector<SavedResult>& offered, const std::vector<std::int32_t>& counts)
{
    long long total = 0;
    for (const std::int32_t count : counts)
        total += count;
    Cells plain, cumulative, relative, cumulativeRelative;
    long long running = 0;
    for (const std::int32_t count : counts) {
        running += count;
        plain.push_back(std::to_string(count));
        cumulative.push_back(std::to_string(running));
        relative.push_back(total > 0 ? number(static_cast<double>(count) / total) : std::string());
        cumulativeRelative.push_back(total > 0 ? number(static_cast<double>(running) / total) : std::string());
    }
    offered.push_back(oneColumn(ids::kSavedFrequencies, std::move(plain)));
    offered.push_back(oneColumn(ids::kSavedCumulativeFrequencies, std::move(cumulative)));
    offered.push_back(oneColumn(ids::kSavedRelativeFrequencies, std::move(relative)));
    offered.push_back(oneColumn(ids::kSavedCumulativeRelativeFrequencies, std::move(cumulativeRelative)));
}

} // namespace

void OneVarVsave(int slot)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record || record->errorMessageId != 0)
        return;
    const OneVarResults& results = oneVarResults(*record);
    std::vector<SavedResult> offered;
    if (!isMissing(results.statistics[0]))
        offered.push_back(oneColumn(ids::kSavedStatistics, summaryCells(*record, results)));
    bool anyPercentile = false;
    Cells percentiles;
    for (const double value : results.percentiles) {
        anyPercentile = anyPercentile || !isMissing(value);
        percentiles.push_back(number(value)); // a missing value is an empty cell
    }
    if (anyPercentile)
        offered.push_back(oneColumn(ids::kSavedPercentiles, std::move(percentiles)));
    if (const std::vector<std::int32_t>* counts = record->columnTable[0].flags())
        addFrequencies(offered, *counts);
    SaveResults(*record, offered);
}

} // namespace orvan
