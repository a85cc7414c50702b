// Save Results of Multifactor ANOVA: the counts, cell means and least-squares means of every
// cell (each factor's levels, then the two-factor cells) one a row, the standard errors of the
// factors' levels scaled to the error each factor is tested against, and the residual of
// every row. Numbers keep their full precision.

#include <string>
#include <vector>

#include "analysis/dialogs/save_results.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/multifactor/multifactor_options.h"
#include "analysis/multifactor/multifactor_record.h"
#include "records/missing_value.h"

namespace orvan {
namespace {

using namespace records::multifactor;
using records::isMissing;
using Cells = std::vector<std::string>;

constexpr int kCountsLabel = 1541;
constexpr int kMeansLabel = 1543;
constexpr int kErrorsLabel = 1547;
constexpr int kLeastSquaresLabel = 1555;
constexpr int kResidualsLabel = 1553;

std::string numberText(double value)
{
    return isMissing(value) ? std::string() : SavedNumberText(value);
}

} // namespace

void MultiFactorVsave(int slot)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record || record->errorMessageId != 0)
        return;
    const multifactor::RecordView v(*record);
    const std::size_t n = record->rowsAtSetup > 0 ? static_cast<std::size_t>(record->rowsAtSetup) : 0;
    const auto cells = static_cast<std::size_t>(v.results().cellCount + 0.5);
    Cells counts(n), means(n), errors(n), lsMeans(n), residuals(n);
    // Cells beyond the last row are not kept.
    for (std::size_t c = 0; c < cells && c < n; ++c) {
        const int cell = static_cast<int>(c);
        counts[c] = std::to_string(v.count(cell));
        means[c] = numberText(v.cellMean(cell));
        lsMeans[c] = numberText(v.lsMean(cell));
    }
    std::size_t row = 0;
    for (int f = 0; f < v.factors(); ++f) {
        const double ratio = multifactor::ErrorScale(v, multifactor::ErrorTermOf(v, f));
        for (int k = 0; k < v.levels(f); ++k, ++row) {
            const double se = v.standardError(v.offset(f) + k);
            if (row < n && !isMissing(se) && !isMissing(ratio))
                errors[row] = numberText(se * ratio);
        }
    }
    if (const std::vector<double>* r = v.entry(kEntryResiduals).numbers())
        for (std::size_t i = 0; i < n && i < r->size(); ++i)
            residuals[i] = numberText((*r)[i]);
    std::vector<SavedResult> offered;
    offered.push_back(SavedResult{kCountsLabel, 0, 0, {std::move(counts)}});
    offered.push_back(SavedResult{kMeansLabel, 0, 0, {std::move(means)}});
    offered.push_back(SavedResult{kErrorsLabel, 0, 0, {std::move(errors)}});
    offered.push_back(SavedResult{kLeastSquaresLabel, 0, 0, {std::move(lsMeans)}});
    offered.push_back(SavedResult{kResidualsLabel, 0, 0, {std::move(residuals)}});
    SaveResults(*record, offered);
}

} // namespace orvan
