// Discriminant Analysis' Commentator paragraphs.

#include "modules/multivariate/multv_interpret.h"

#include "modules/multivariate/multv_sentences.h"

namespace polmare {

using namespace sentences;

// Builds the paragraph for one pane from three sources: the counts filed in the record's option
// words, the results block, and the analysis read back through DiscrimOf. The item number picks
// the message texts, and an item without a case gives an empty string.
std::string DiscrimInterpret(const records::CProcDoc& record, int item)
{
    const std::string factor = record.variableTable[dc::kFactorEntry].expression;
    const int n = word(record, dc::kOptCompleteRows);
    const int p = word(record, dc::kOptVariableCount);
    const int g = word(record, dc::kOptGroups);
    const int m = word(record, dc::kOptModelSize);
    const int f = word(record, dc::kOptFunctions);
    const auto& results = modframework::ResultsOf<dc::DiscrimResults>(record);
    const DiscriminantAnalysis d = DiscrimOf(record);
    // An index outside the group labels, negative ones included, gives an empty string, so a
    // sentence can still be built around it.
    const auto label = [&](int j) {
        return j >= 0 && static_cast<std::size_t>(j) < d.groupLabels.size() ? mf::TrimBlanks(d.groupLabels[j])
                                                                              : std::string();
    };
    // Position r in the model is mapped through modelVariables to a column of table B. Nothing
    // checks r here, so callers must keep it below the model size.
    const auto name = [&](int r) {
        return mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(d.modelVariables[r])].expression);
    };
    switch (item) {
    case dc::kSummaryItem: {
        std::string variables;
        // With a selection in force the sentence counts the m variables kept in the model;
        // otherwise it counts all p variables entered.
        if (word(record, dc::kOptSelection) != 0)
            variables = m == 1 ? formatted(6976, {factor}) : formatted(6975, {std::to_string(m), factor});
        else
            variables = p == 1 ? S(6974) : F(6973, p);
        const int significant = results.significantFunctions;
        return paragraph(joined({F(6971, factor), formatted(6972, {std::to_string(n), std::to_string(g), factor}),
                                 variables,
                                 significant == 0   ? S(6979)
                                 : significant == 1 ? S(6978)
                                                    : F(6977, significant),
                                 S(6980), S(6981)}));
    }
    case dc::kClassificationFunctionsItem: {
        std::string equation;
        // The first constant is read only when the analysis succeeded and has a group; otherwise
        // the equation stays empty.
        if (d.errorId == 0 && g > 0) {
            equation = N(d.classificationConstants[0]);
            for (int r = 0; r < m; ++r) {
                // Coefficients lie variable by variable with g values each, so r * g is the first
                // group's: with 3 groups, variable 2 reads element 6.
                const double c = d.classificationCoefficients[static_cast<std::size_t>(r * g)];
                // The sign goes into the joining text and the number is written as a magnitude, so
                // -1.5 gives " - 1.5*" rather than "+ -1.5*".
                equation += (c < 0 ? " - " : " + ") + N(std::fabs(c)) + "*" + name(r);
            }
        }
        return paragraph(joined({S(6982), formatted(6983, {std::to_string(g), factor}), F(6984, factor)})) +
               equation + kLineEnd + kLineEnd + paragraph(joined({F(6985, factor), S(6986)}));
    }
    case dc::kDiscriminantFunctionsItem: {
        std::string equation;
        for (int r = 0; r < m && d.errorId == 0; ++r) {
            // The stride is the model size m, not the function count f; r * m picks the first
            // function's coefficient of variable r.
            const double c = d.standardizedCoefficients[static_cast<std::size_t>(r * m)];
            // The first term takes a bare minus or no sign at all; later terms take a spaced one.
            if (c < 0)
                equation += r == 0 ? "-" : " - ";
            else if (r > 0)
                equation += " + ";
            equation += N(std::fabs(c)) + "*" + name(r);
        }
        return paragraph(joined({F(6987, factor), S(6988), S(6989)})) + equation + kLineEnd + kLineEnd +
               paragraph(S(6990));
    }
    case dc::kClassificationTableItem: {
        std::string example;
        // A negative row means there is no example to describe; rows are counted from 0 and shown
        // from 1.
        if (results.exampleRow >= 0) {
            example = formatted(6993, {std::to_string(results.exampleRow + 1), factor, label(results.exampleBest),
                                       factor, label(results.exampleSecond)});
            // The sentence on the actual group is left out when that group is missing.
            if (results.exampleActual != records::kMissingInt)
                example += kSeparator + formatted(6994, {factor, label(results.exampleActual)});
        }
        // No complete rows gives 0 instead of a division by zero; 45 correct of 60 gives 75.
        const double percent = n > 0 ? 100.0 * results.correctlyClassified / n : 0.0;
        return paragraph(joined({S(6991), F(6992, n), example,
                                 formatted(6995, {std::to_string(n), std::to_string(results.correctlyClassified)}) +
                                     N(percent) + S(6996),
                                 F(6997, factor)}));
    }
    case dc::kCentroidsItem:
        return paragraph(joined({formatted(6998, {std::to_string(f), std::to_string(g), factor}), S(6999)}));
    case dc::kGroupStatisticsItem:
        return paragraph(F(7000, factor));
    case dc::kGroupCorrelationsItem:
        return paragraph(joined({S(6966), S(6967)}));
    case dc::kScatterplot2DItem:
    case dc::kScatterplot3DItem:
        return paragraph(joined({S(6968), F(6969, factor)}));
    case dc::kFunctionsPlotItem:
        return paragraph(joined({S(6970), S(6939)}));
    default:
        return {};
    }
}

} // namespace polmare
