// Principal Components' Commentator paragraphs, and the equations of weighted variables
// Factor Analysis and Canonical Correlations write too.

#include "modules/multivariate/multv_interpret.h"

#include "modules/multivariate/multv_sentences.h"

namespace polmare {

using namespace sentences;

// Writes a weighted sum of count variables starting at variable first. The weights are counted
// from the start of the block, not from first: term j takes weights[j * stride] and the name of
// variable first + j. With stride 3 the terms use elements 0, 3 and 6. Terms past the record's
// variables are dropped, and a weight beyond the end of the block counts as 0.
std::string VariablesEquation(const records::CProcDoc& record, const std::vector<double>& weights, int stride,
                              int first, int count, FirstTermSign sign)
{
    std::string text;
    const int p = std::clamp<int>(record.variableCount, 0, records::kVariableTableSize);
    for (int j = 0; j < count && first + j < p; ++j) {
        const auto index = static_cast<std::size_t>(j * stride);
        const double w = index < weights.size() ? weights[index] : 0.0;
        // The sign is written as the operator between terms. A positive first term gets none, and
        // a negative first term gets a bare minus or a spaced one as the caller asks.
        if (w < 0)
            text += j == 0 && sign == FirstTermSign::Joined ? "-" : " - ";
        else if (j > 0)
            text += " + ";
        // The absolute value, because the sign is already in the text.
        text += N(std::fabs(w)) + "*" + variableName(record, first + j);
    }
    return text;
}

std::string FirstComponentEquation(const records::CProcDoc& record, const std::vector<double>& loadings, int stride,
                                   FirstTermSign sign)
{
    // Starting at element 0 and moving by stride picks column 0 of the block, so stride must be
    // the length of one variable's row.
    return VariablesEquation(record, loadings, stride, 0, record.variableCount, sign);
}

// Works only from the words and blocks the extraction filed, so it must run after it. An item
// without paragraphs gives an empty text.
std::string PcompInterpret(const records::CProcDoc& record, int item)
{
    const int p = word(record, pc::kOptVariableCount);
    const int k = word(record, pc::kOptKept);
    const bool matrix = word(record, pc::kOptMatrixInput) != 0;
    const Sentences& s = kPcompSentences;
    switch (item) {
    case pc::kSummaryItem:
        return paragraph(joined({S(6801), F(6802, p), extractionSentence(record, s), varianceSentence(record, s)}));
    case pc::kWeightsItem:
        return paragraph(S(6810) + kSeparator + S(6811) + kLineEnd + kLineEnd +
                         FirstComponentEquation(record, ResultBlock(record, multv::kBlockWeights),
                                                std::max(record.variableCount, 1), FirstTermSign::Spaced) +
                         kLineEnd + kLineEnd + (word(record, pc::kOptStandardize) ? S(6812) : std::string()));
    case pc::kDataTableItem:
        // A typed matrix has no rows to score, so one sentence takes the place of the description
        // of the table.
        return paragraph(matrix ? S(6813) : joined({S(6814), S(6815), S(6816), S(6817)}));
    case pc::kScreePlotItem:
        // A scree plot in percent is described by the extraction and its variance. The eigenvalue
        // rule below concerns only the plot of the eigenvalues themselves.
        if (word(record, pc::kOptScreePercent) != 0)
            return paragraph(joined({S(6940), extractionSentence(record, s), varianceSentence(record, s)}));
        // The minimum eigenvalue is mentioned only if it decided the number kept; with a given
        // number it played no part.
        if (word(record, pc::kOptGivenNumber) == 0)
            return paragraph(joined(
                {F(6818, p), S(6819), S(6820) + N(record.optionValue(pc::kValueMinimumEigenvalue)) + F(6821, k)}));
        return paragraph(joined({F(6818, p), S(6819)}) + kSeparator);
    case pc::kScatterplot2DItem:
    case pc::kScatterplot3DItem:
        // The scatterplots need scores of rows, which matrix input cannot supply.
        if (matrix)
            return paragraph(S(6822));
        return paragraph(plotSentences(k, item, pc::kScatterplot2DItem, pc::kScatterplot3DItem, 6823, 6824, 6825,
                                       {S(item == pc::kScatterplot2DItem ? 6826 : 6827), S(6828), S(6829)}));
    case pc::kComponentPlot2DItem:
    case pc::kComponentPlot3DItem:
        return paragraph(
            plotSentences(k, item, pc::kComponentPlot2DItem, pc::kComponentPlot3DItem, 6823, 6824, 6825,
                          {S(6830), S(6831), item == pc::kComponentPlot2DItem ? S(6832) : std::string(), S(6941)}));
    case pc::kBiplot2DItem:
    case pc::kBiplot3DItem:
        return paragraph(plotSentences(k, item, pc::kBiplot2DItem, pc::kBiplot3DItem, 6823, 6824, 6825,
                                       {S(6834), S(6835), S(6836), S(6941)}));
    default:
        return {};
    }
}

} // namespace polmare
