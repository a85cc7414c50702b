// Save Results of Crosstabulation: the cell counts row by row, the row-level labels and the
// column-level labels, each as one data-sheet column (the labels as 20-character texts).

#include <string>
#include <vector>

#include "analysis/crosstab/crosstab_analysis.h"
#include "analysis/dialogs/save_results.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
using records::crosstab::kLabelWidth;
using Cells = std::vector<std::string>;

Cells labelCells(std::string_view labels, int levels)
{
    Cells cells;
    for (int k = 0; k < levels; ++k)
        cells.emplace_back(labels.substr(static_cast<std::size_t>(k) * kLabelWidth, kLabelWidth));
    return cells;
}

} // namespace

void CrosstabVsave(int slot)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record || record->errorMessageId != 0)
        return;
    const CrosstabRecordTable table = ReadCrosstabTable(*record);
    Cells counts;
    counts.reserve(table.cells.size());
    for (const int count : table.cells)
        counts.push_back(std::to_string(count));
    // Every chosen column runs at least as long as the rows counted and as the kinds saved
    // before it, the rows past its values empty.
    Cells rowLabels = labelCells(table.rowLabels, table.rows);
    Cells columnLabels = labelCells(table.columnLabels, table.columns);
    for (Cells* kind : {&counts, &rowLabels, &columnLabels})
        if (kind->size() < static_cast<std::size_t>(table.total))
            kind->resize(static_cast<std::size_t>(table.total));
    const std::vector<SavedResult> offered{
        SavedResult{ids::kSavedCellCounts, 0, 0, {std::move(counts)}, true},
        SavedResult{ids::kSavedRowLabels, 0, kLabelWidth, {std::move(rowLabels)}, true},
        SavedResult{ids::kSavedColumnLabels, 0, kLabelWidth, {std::move(columnLabels)}, true},
    };
    SaveResults(*record, offered);
}

} // namespace orvan
