// Save Results of Tabulation: the class counts and the class labels (20-character texts), one
// cell per class; the rows past the last class are left empty.

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/dialogs/save_results.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/tabulation/tabulation_analysis.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {

void TabulationVsave(int slot)
{
    namespace ids = resource_ids::wexlar;
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record || record->errorMessageId != 0)
        return;
    const TabulationRecordClasses classes = ReadTabulationClasses(*record);
    std::vector<std::string> counts, labels;
    for (int j = 0; j < classes.classes; ++j) {
        counts.push_back(std::to_string(classes.counts[static_cast<std::size_t>(j)]));
        labels.emplace_back(classes.label(j));
    }
    // A column chosen again is rewritten whole: the rows past the last class become empty.
    const auto rows = static_cast<std::size_t>(std::max(record->rowsAtSetup, classes.classes));
    counts.resize(rows);
    labels.resize(rows);
    const std::vector<SavedResult> offered{
        SavedResult{ids::kSavedClassCounts, 0, 0, {std::move(counts)}},
        SavedResult{ids::kSavedClassLabels, 0, records::tabulation::kLabelWidth, {std::move(labels)}},
    };
    SaveResults(*record, offered);
}

} // namespace orvan
