// Save Results of One-Way ANOVA and Multiple-Sample Comparison: the per-group counts, means,
// standard deviations, standard errors and names, one group a row; the level number of each
// row (One-Way ANOVA); and the residuals, by row or stacked column after column.

#include <cmath>
#include <string>
#include <vector>

#include "analysis/dialogs/save_results.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "kit/string_helpers.h"
#include "analysis/oneway/oneway_analysis.h"
#include "analysis/oneway/oneway_graphs.h"
#include "analysis/oneway/oneway_options.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
using Cells = std::vector<std::string>;

enum Mode { kOneWayMode = 0, kMultiSampleMode = 1 };

// The five per-group kinds, each n rows long: group r in row r, the rest empty. With more
// groups than rows only the first n groups fit.
void addGroupKinds(std::vector<SavedResult>& offered, const GroupTables& t, std::size_t n, int firstLabel)
{
    Cells counts(n), means(n), sds(n), errors(n), names(n);
    for (std::size_t r = 0; r < n && r < static_cast<std::size_t>(t.levelCount); ++r) {
        const double count = t.counts[r];
        counts[r] = std::to_string(t.counts[r]);
        means[r] = SavedNumberText(t.means[r]);
        sds[r] = SavedNumberText(t.stdDevs[r]);
        errors[r] = SavedNumberText(count > 0 ? t.stdDevs[r] / std::sqrt(count) : records::kMissing);
        names[r] = TrimRightBlanks(t.name(static_cast<int>(r)));
    }
    Cells* kinds[] = {&counts, &means, &sds, &errors, &names};
    for (int kind = 0; kind < 5; ++kind)
        offered.push_back(
            SavedResult{firstLabel + 2 * kind, 0, kind == 4 ? kLevelNameWidth : 0, {std::move(*kinds[kind])}});
}

std::size_t rowsAtSetup(const AnalysisRecord& record)
{
    return record.rowsAtSetup > 0 ? static_cast<std::size_t>(record.rowsAtSetup) : 0;
}

void saveResults(int slot, int mode)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record || record->errorMessageId != 0)
        return;
    const GroupTables t = groupTablesOf(*record);
    const std::size_t n = rowsAtSetup(*record);
    std::vector<SavedResult> offered;
    const std::vector<GroupPoint> points = GroupPoints(*record, t, mode);
    if (mode == kOneWayMode) {
        addGroupKinds(offered, t, n, ids::kSavedLevelCounts);
        Cells levels(n), residuals(n);
        for (const GroupPoint& p : points) {
            const auto row = static_cast<std::size_t>(p.row);
            if (row >= n)
                continue;
            levels[row] = std::to_string(p.group + 1);
            residuals[row] = SavedNumberText(p.value - t.means[static_cast<std::size_t>(p.group)]);
        }
        offered.push_back(SavedResult{ids::kSavedLevelCounts + 10, 0, 0, {std::move(levels)}});
        offered.push_back(SavedResult{ids::kSavedGroupResiduals, 0, 0, {std::move(residuals)}});
    } else {
        addGroupKinds(offered, t, n, ids::kSavedSampleCounts);
        // Column i's value j in row (i - 1) n + j; a missing value leaves its cell empty.
        Cells residuals(n * static_cast<std::size_t>(t.levelCount));
        for (const GroupPoint& p : points) {
            const std::size_t at = static_cast<std::size_t>(p.group) * n + static_cast<std::size_t>(p.row);
            if (static_cast<std::size_t>(p.row) < n)
                residuals[at] = SavedNumberText(p.value - t.means[static_cast<std::size_t>(p.group)]);
        }
        offered.push_back(SavedResult{ids::kSavedGroupResiduals, 0, 0, {std::move(residuals)}});
    }
    SaveResults(*record, offered);
}

} // namespace

void OneWayVsave(int slot)
{
    saveResults(slot, kOneWayMode);
}

void MultiSampleVsave(int slot)
{
    saveResults(slot, kMultiSampleMode);
}

} // namespace orvan
