// Factor Analysis' Commentator paragraphs.

#include "modules/multivariate/multv_interpret.h"

#include "modules/multivariate/multv_sentences.h"

namespace polmare {

using namespace sentences;

// Chooses the paragraphs by item and fills them from the record's option words and filed loadings,
// so it has to follow the computation. An item without a case gives an empty text.
std::string BuildFactorInterpretation(const records::CProcDoc& record, int item)
{
    const int p = word(record, pc::kOptVariableCount);
    const int m = word(record, pc::kOptKept);
    const bool matrix = word(record, pc::kOptMatrixInput) != 0;
    const Sentences& s = kFactorSentences;
    // Sentence 6854 leads into 6855.
    const std::string scale = word(record, pc::kOptStandardize) ? S(6854) + S(6855) : S(6856);
    switch (item) {
    case fa::kSummaryItem: {
        // Sentence 6851 is the fallback. Method 0 replaces it by 6850, and with another method a
        // given column replaces it by 6942, which names the column; under method 0 a given column
        // is not mentioned.
        std::string method = S(6851);
        if (word(record, fa::kOptMethod) == 0)
            method = S(6850);
        else if (word(record, fa::kOptCommunalityGiven) != 0)
            method = F(6942, mf::TrimBlanks(record.columnTable[multv::kCommunalityEntry].expression));
        return paragraph(joined({S(6841), F(6842, p), extractionSentence(record, s), varianceSentence(record, s),
                                 method}));
    }
    // The equation and the sentence on its variables are paragraphs of their own, each indented.
    case fa::kExtractionItem:
        // The last argument is the width of a stored row, p here and m for the rotated loadings
        // below, held to at least 1.
        return paragraph(joined({S(6852), S(6853)})) +
               paragraph(FirstComponentEquation(record, ResultBlock(record, multv::kBlockWeights),
                                                std::max(record.variableCount, 1))) +
               paragraph(scale);
    case fa::kRotationItem:
        return paragraph(joined({S(6857), S(6858), S(6859)})) +
               paragraph(FirstComponentEquation(record, ResultBlock(record, fa::kBlockRotated), std::max(m, 1))) +
               paragraph(scale);
    case fa::kScoresItem:
        return paragraph((matrix ? S(6860) : joined({S(6861), S(6862), S(6863), S(6864)})) + kSeparator);
    case fa::kScreePlotItem:
        // The percent scale is tested first and so decides the text however the number of factors
        // was chosen. Otherwise the minimum eigenvalue is quoted only if no number was given: 6
        // variables, a minimum of 1 and 2 kept factors put 6, 1 and 2 into the sentences.
        if (word(record, pc::kOptScreePercent) != 0)
            return paragraph(joined({S(6943), extractionSentence(record, s), varianceSentence(record, s)}) +
                             kSeparator);
        if (word(record, pc::kOptGivenNumber) == 0)
            return paragraph(joined({F(6868, p), S(6869),
                                     S(6870) + N(record.optionValue(pc::kValueMinimumEigenvalue)) + F(6871, m)}));
        return paragraph(joined({F(6868, p), S(6869)}) + kSeparator);
    case fa::kScatterplot2DItem:
    case fa::kScatterplot3DItem:
        // With a matrix as input a single sentence replaces the description of the plotted scores.
        if (matrix)
            return paragraph(S(6872));
        return paragraph(plotSentences(m, item, fa::kScatterplot2DItem, fa::kScatterplot3DItem, 6873, 6874, 6875,
                                       {S(item == fa::kScatterplot2DItem ? 6876 : 6877), S(6878), S(6879)}));
    case fa::kFactorPlot2DItem:
    case fa::kFactorPlot3DItem:
        // Sentence 6882 belongs to the two-dimensional plot alone; the other passes an empty
        // string in its place.
        return paragraph(plotSentences(m, item, fa::kFactorPlot2DItem, fa::kFactorPlot3DItem, 6873, 6874, 6875,
                                       {S(6880), S(6881), item == fa::kFactorPlot2DItem ? S(6882) : std::string(),
                                        S(6944)}));
    default:
        return {};
    }
}

} // namespace polmare
