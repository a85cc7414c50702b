/*
 * Moves an analysis-of-variance result between its in-memory form and the record, and looks up
 * labels and sums of squares in it. Storing and loading walk the same list of parts with a
 * different visitor, so a part added there is handled in both directions. Lookups outside the
 * stored range return blanks or a missing value.
 */
#include "analysis/multifactor/multifactor_result.h"

#include "analysis/framework/record_parts.h"
#include "analysis/multifactor/multifactor_fit.h"
#include "records/missing_value.h"
#include "records/multifactor_layout.h"

namespace orvan::multifactor {
namespace {

namespace layout = records::multifactor;

// Every part of the result with its place in the record: the one list that storing and loading
// both go by.
template <class Anova, class Results, class Visit> void eachPart(Anova& anova, Results& results, Visit&& visit)
{
    visit(RecordBlock{layout::kEntryTermLabels}, anova.termLabels);
    visit(RecordBlock{layout::kEntryTermInModel}, anova.inModel);
    visit(RecordBlock{layout::kEntryErrorTerms}, anova.errorTerms);
    visit(RecordBlock{layout::kEntryTermDf}, anova.termDf);
    visit(RecordBlock{layout::kEntrySequential}, anova.sequential);
    visit(RecordBlock{layout::kEntryAdjusted}, anova.adjusted);
    // Single numbers go to fields of the results area, unlike the blocks above, which are
    // addressed by entry.
    visit(results.observationCount, anova.observationCount);
    visit(results.residualDf, anova.residualDf);
    visit(results.residualMeanSquare, anova.residualMeanSquare);
    visit(results.totalSumOfSquares, anova.totalSumOfSquares);
}

} // namespace

std::string AnovaResult::label(int term) const
{
    // Labels lie end to end at a fixed width, so term 2 starts at twice that width. The range
    // check has to precede the substr.
    const auto from = static_cast<std::size_t>(term) * kTermWidth;
    return term >= 0 && from + kTermWidth <= termLabels.size() ? termLabels.substr(from, kTermWidth)
                                                               : std::string(kTermWidth, ' ');
}

// The index counts covariates first, then terms: with 2 covariates, term 0 is at index 2.
double AnovaResult::sumOfSquares(int index, bool adjustedSums) const
{
    const std::vector<double>& sums = adjustedSums ? adjusted : sequential;
    return index >= 0 && static_cast<std::size_t>(index) < sums.size() ? sums[static_cast<std::size_t>(index)]
                                                                       : records::kMissing;
}

void StoreAnova(AnalysisRecord& record, const AnovaResult& anova)
{
    eachPart(anova, record.results<layout::Results>(), StoreParts{record, true});
}

// The result is returned by value, so a later change to the record needs a new load to be seen.
AnovaResult LoadAnova(const AnalysisRecord& record)
{
    AnovaResult anova;
    // The results area has no read-only accessor; nothing here writes to it.
    eachPart(anova, const_cast<AnalysisRecord&>(record).results<layout::Results>(), LoadParts{record});
    return anova;
}

} // namespace orvan::multifactor
