// Canonical Correlations' Commentator paragraphs.

#include "modules/multivariate/multv_interpret.h"

#include "modules/multivariate/multv_sentences.h"

namespace polmare {

using namespace sentences;

// Picks the paragraphs by item; an item without commentary gives an empty text. The summary's
// wording depends on the number of significant pairs that CanonSummaryText stored in the results
// area, so that text has to be built first.
std::string BuildCanonInterpretation(const records::CProcDoc& record, int item)
{
    namespace s = cn::sentence;
    const int p1 = std::max<int>(word(record, cn::kOptFirstCount), 0);
    // Held to at least 1, so a count of 0 gets the wording for one pair.
    const int q = std::max<int>(word(record, cn::kOptSecondCount), 1);
    switch (item) {
    case cn::kSummaryItem: {
        const int significant = modframework::ResultsOf<cn::CanonResults>(record).significantPairs;
        const std::string count = significant == 0   ? S(s::kNoSignificant)
                                  : significant == 1 ? S(s::kOneSignificant)
                                                     : F(s::kSomeSignificant, significant);
        // The last two arguments of each equation give the set's first variable and its size: with
        // p1 = 3 and q = 2, variables 0 to 2 and then 3 to 4.
        return paragraph(q == 1 ? joined({S(s::kPurpose), S(s::kOnePair), S(s::kOnePairEnd)})
                                : joined({S(s::kPurpose), F(s::kPairs, q), S(s::kPairsEnd)})) +
               paragraph(VariablesEquation(record, ResultBlock(record, cn::kBlockFirstCoefficients), q, 0, p1)) +
               paragraph(S(s::kSecondSetLead)) +
               paragraph(VariablesEquation(record, ResultBlock(record, cn::kBlockSecondCoefficients), q, p1, q)) +
               paragraph(joined({S(s::kSignificance), S(s::kSignificanceRule), count}));
    }
    case cn::kDataTableItem:
        return paragraph(joined({S(s::kDataTable), S(s::kDataTableEnd)}));
    case cn::kVariablesPlotItem:
        return paragraph(joined({S(s::kPlot), S(s::kPlotEnd)}));
    default:
        return {};
    }
}

} // namespace polmare
