// Save Results of Multiple-Variable Analysis: each of its four p x p matrices as p columns,
// column j holding column j of the matrix.

#include <string>
#include <vector>

#include "analysis/dialogs/save_results.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "kit/correlations.h"
#include "analysis/multivariable/multivariable_analysis.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::multivariable;

constexpr int kLabels[] = {ids::kSavedCorrelations, ids::kSavedRankCorrelations, ids::kSavedCovariances,
                           ids::kSavedPartialCorrelations};

} // namespace

void MultiVarVsave(int slot)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record || record->errorMessageId != 0)
        return;
    const int p = multiVarColumnCount(*record);
    const std::vector<double> means = multiVarMeans(*record);
    const std::vector<std::span<const double>> columns = multiVarColumns(*record);
    std::vector<SavedResult> offered;
    for (int r = 0; r < 4; ++r) {
        const PairwiseMatrix matrix = ComputePairwiseMatrix(
            columns, layout::kItemPearson + r, record->optionBlock1[layout::kWordMissingMode], means, true);
        SavedResult result{kLabels[r], p, 0, {}};
        // A matrix that cannot be computed (partial correlations of perfectly correlated
        // columns) leaves its cells empty and, when chosen, says why.
        result.failureMessage = matrix.messageId;
        for (int j = 0; j < p; ++j) {
            std::vector<std::string> cells;
            for (int i = 0; i < p; ++i)
                cells.push_back(matrix.messageId != 0
                                    ? std::string()
                                    : SavedNumberText(matrix.values[static_cast<std::size_t>(i * p + j)]));
            result.columns.push_back(std::move(cells));
        }
        offered.push_back(std::move(result));
    }
    SaveResults(*record, offered);
}

} // namespace orvan
