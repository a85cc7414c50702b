// The Commentator paragraphs of Principal Components and Factor Analysis: sentences of the
// module's strings with the record's numbers.

#include "modules/multivariate/multv_interpret.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/framework/record_results.h"
#include "modules/multivariate/cluster_analysis.h"
#include "modules/multivariate/discrim_analysis.h"
#include "modules/multivariate/pcomp_analysis.h"
#include "records/analysis_record.h"
#include "records/canon_layout.h"
#include "records/cluster_layout.h"
#include "records/discrim_layout.h"
#include "records/missing_value.h"
#include "records/factor_layout.h"
#include "records/pcomp_layout.h"

namespace polmare {
namespace {

namespace mf = modframework;
namespace multv = records::multv;
namespace pc = records::pcomp;
namespace fa = records::factor;
namespace cn = records::canon;
namespace dc = records::discrim;
namespace cl = records::cluster;

// Besides joining sentences, this ends some paragraphs that are built with a trailing pair of
// blanks.
const std::string kSeparator = "  ";
const std::string kLineEnd = "\r\n";

// The index is not checked. The factor paragraphs read several words through the pc:: indexes, so
// the two layouts must keep those words in the same positions.
std::int32_t word(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

std::string S(int id)
{
    return mf::LoadResString(id);
}

// A sentence holding one "%d" or one "%s".
std::string F(int id, const std::string& value)
{
    // Only one mark is replaced, and "%d" is looked for before "%s" wherever they stand. A string
    // with neither comes back unchanged and the value is dropped; `formatted` below handles
    // several marks.
    std::string text = S(id);
    for (const char* mark : {"%d", "%s"})
        if (const auto at = text.find(mark); at != std::string::npos)
            return text.replace(at, 2, value);
    return text;
}

std::string F(int id, int value)
{
    return F(id, std::to_string(value));
}

// Keeps the 16 in one place, so the numbers of all paragraphs are formatted alike.
std::string N(double value)
{
    return mf::FormatNumber(value, 16);
}

// The sentences joined by two blanks.
std::string joined(std::initializer_list<std::string> sentences)
{
    // Empty sentences are skipped without leaving a separator, so callers can pass an empty string
    // for a sentence that does not apply: "A", "" and "B" give A, two blanks, B.
    std::string text;
    for (const std::string& sentence : sentences) {
        if (sentence.empty())
            continue;
        if (!text.empty())
            text += kSeparator;
        text += sentence;
    }
    return text;
}

// Three blanks indent the first line only, and the two line ends leave an empty line before
// whatever follows. Text appended after a call therefore starts on a fresh line without indent.
std::string paragraph(const std::string& text)
{
    return "   " + text + kLineEnd + kLineEnd;
}

// The sentences of the two analyses differ only in their string ids.
struct Sentences {
    int extractedByMinimumOne;  // then the minimum eigenvalue and "."
    int extractedByMinimum;     // "%d", likewise
    int extractedByNumberOne;
    int extractedByNumber;      // "%d"
    int varianceOne;            // then the percentage and varianceEnd
    int variance;
    int varianceEnd;
};
// The initializers are positional, so the ids must follow the order of the struct's fields: 6803
// is extractedByMinimumOne and 6809 is varianceEnd.
constexpr Sentences kPcompSentences{6803, 6804, 6805, 6806, 6807, 6808, 6809};
constexpr Sentences kFactorSentences{6843, 6844, 6845, 6846, 6847, 6848, 6849};

std::string extractionSentence(const records::CProcDoc& record, const Sentences& s)
{
    // Exactly one component has its own string without a mark; any other count, 0 included, goes
    // into the "%d" one. For principal components with 3 kept under the minimum rule this gives
    // string 6804 with 3 filled in, the minimum eigenvalue and a full stop; under the given number
    // it is string 6806 with 3.
    const int k = word(record, pc::kOptKept);
    if (word(record, pc::kOptGivenNumber) == 0)
        return (k == 1 ? S(s.extractedByMinimumOne) : F(s.extractedByMinimum, k)) +
               N(record.optionValue(pc::kValueMinimumEigenvalue)) + ".";
    return k == 1 ? S(s.extractedByNumberOne) : F(s.extractedByNumber, k);
}

std::string varianceSentence(const records::CProcDoc& record, const Sentences& s)
{
    // The percentage is read through PcompResults for factor records as well, so the factor
    // analysis must leave it where that type expects it.
    return S(word(record, pc::kOptKept) == 1 ? s.varianceOne : s.variance) +
           N(modframework::ResultsOf<pc::PcompResults>(record).explainedPercent) + S(s.varianceEnd);
}

std::string variableName(const records::CProcDoc& record, int j)
{
    // `j` counts from 0 and is not checked here; VariablesEquation keeps it below the table's
    // size.
    return mf::TrimBlanks(record.variableTable[static_cast<std::size_t>(j)].expression);
}

// The texts of the 2D and 3D plots that depend only on the components there are.
std::string plotSentences(int k, int item, int needed2D, int needed3D, int few2D, int few3D, int fewEnd,
                          std::initializer_list<std::string> otherwise)
{
    // `needed2D` and `needed3D` are the item numbers of the two plots, not component counts. One
    // component gives the short text on both plots, two give it only on the 3D one, and three or
    // more give `otherwise` on both.
    if (item == needed2D && k < 2)
        return joined({S(few2D), S(fewEnd)});
    if (item == needed3D && k < 3)
        return joined({S(few3D), S(fewEnd)});
    return joined(otherwise);
}

} // namespace

std::string VariablesEquation(const records::CProcDoc& record, const std::vector<double>& weights, int stride,
                              int first, int count)
{
    std::string text;
    // The clamp keeps the loop inside the variable table even if the record's count is out of
    // range. `first` shifts only the names, not the weights, which start at 0 for every call.
    const int p = std::clamp<int>(record.variableCount, 0, records::kVariableTableSize);
    for (int j = 0; j < count && first + j < p; ++j) {
        // Reads the first column of a matrix stored row by row with `stride` columns: with stride
        // 3 the variables take weights 0, 3 and 6. A weight beyond the end of the block counts as
        // 0, so its variable is still listed.
        const auto index = static_cast<std::size_t>(j * stride);
        const double w = index < weights.size() ? weights[index] : 0.0;
        // The sign goes into the joining text and the number is printed without it. Weights 0.5
        // and -0.3 of A and B read 0.5*A - 0.3*B; a leading negative weight gets a minus without
        // blanks, and a leading positive one gets nothing.
        if (w < 0)
            text += j == 0 ? "-" : " - ";
        else if (j > 0)
            text += " + ";
        text += N(std::fabs(w)) + "*" + variableName(record, first + j);
    }
    return text;
}

std::string FirstComponentEquation(const records::CProcDoc& record, const std::vector<double>& loadings, int stride)
{
    // Covers all variables from the first one. The stride is the column count of the matrix
    // passed, so it differs between callers: the number of variables for the extraction weights,
    // the number of kept factors for the rotated loadings.
    return VariablesEquation(record, loadings, stride, 0, record.variableCount);
}

std::string PcompInterpret(const records::CProcDoc& record, int item)
{
    // The paragraphs are built from the record as it stands, without a look at its error id;
    // WithInterpretation is where a record with an error gets none.
    const int p = word(record, pc::kOptVariableCount);
    const int k = word(record, pc::kOptKept);
    const bool matrix = word(record, pc::kOptMatrixInput) != 0;
    const Sentences& s = kPcompSentences;
    switch (item) {
    case pc::kSummaryItem:
        return paragraph(joined({S(6801), F(6802, p), extractionSentence(record, s), varianceSentence(record, s)}));
    case pc::kWeightsItem:
        // The equation is part of one paragraph, so only its opening sentence is indented. The
        // block has a column per variable, which makes the variable count the stride. The closing
        // sentence appears only for standardized data.
        return paragraph(S(6810) + kSeparator + S(6811) + kLineEnd + kLineEnd +
                         FirstComponentEquation(record, ResultBlock(record, multv::kBlockWeights),
                                                std::max(record.variableCount, 1)) +
                         kLineEnd + kLineEnd + (word(record, pc::kOptStandardize) ? S(6812) : std::string()));
    case pc::kDataTableItem:
        // A matrix as input gets a single sentence here, and likewise on the scatterplots below,
        // where that test comes before the component count.
        return paragraph(matrix ? S(6813) : joined({S(6814), S(6815), S(6816), S(6817)}));
    case pc::kScreePlotItem:
        // The plot of percentages repeats the extraction and variance sentences of the summary.
        // The eigenvalue plot names the minimum eigenvalue only when that rule decided the number
        // kept; with a given number the third entry is empty and `joined` drops it.
        if (word(record, pc::kOptScreePercent) != 0)
            return paragraph(joined({S(6940), extractionSentence(record, s), varianceSentence(record, s)}));
        return paragraph(joined({F(6818, p), S(6819),
                                 word(record, pc::kOptGivenNumber) == 0
                                     ? S(6820) + N(record.optionValue(pc::kValueMinimumEigenvalue)) + F(6821, k)
                                     : std::string()}));
    case pc::kScatterplot2DItem:
    case pc::kScatterplot3DItem:
        if (matrix)
            return paragraph(S(6822));
        // The last argument is evaluated whether or not it is used, so it has to suit the item on
        // its own: 6826 opens the 2D text and 6827 the 3D one.
        return paragraph(plotSentences(k, item, pc::kScatterplot2DItem, pc::kScatterplot3DItem, 6823, 6824, 6825,
                                       {S(item == pc::kScatterplot2DItem ? 6826 : 6827), S(6828), S(6829)}));
    case pc::kComponentPlot2DItem:
    case pc::kComponentPlot3DItem:
        // Sentence 6832 belongs to the 2D plot alone; in 3D its place is empty and leaves no gap.
        return paragraph(plotSentences(k, item, pc::kComponentPlot2DItem, pc::kComponentPlot3DItem, 6823, 6824, 6825,
                                       {S(6830), S(6831), item == pc::kComponentPlot2DItem ? S(6832) : std::string(),
                                        S(6941)}));
    case pc::kBiplot2DItem:
    case pc::kBiplot3DItem:
        return paragraph(plotSentences(k, item, pc::kBiplot2DItem, pc::kBiplot3DItem, 6823, 6824, 6825,
                                       {S(6834), S(6835), S(6836), S(6941)}));
    // An item without a paragraph yields an empty string.
    default:
        return {};
    }
}

std::string BuildFactorInterpretation(const records::CProcDoc& record, int item)
{
    // These words are read through the principal components' indexes; only the method and the
    // communality words below have factor indexes of their own.
    const int p = word(record, pc::kOptVariableCount);
    const int m = word(record, pc::kOptKept);
    const bool matrix = word(record, pc::kOptMatrixInput) != 0;
    const Sentences& s = kFactorSentences;
    // Sentence 6854 leads into 6855.
    const std::string scale = word(record, pc::kOptStandardize) ? S(6854) + S(6855) : S(6856);
    switch (item) {
    case fa::kSummaryItem: {
        // 6851 is the default for methods other than 0. Method 0 takes 6850 even if a communality
        // column was given; the column's name appears only with the other methods.
        std::string method = S(6851);
        if (word(record, fa::kOptMethod) == 0)
            method = S(6850);
        else if (word(record, fa::kOptCommunalityGiven) != 0)
            method = F(6942, mf::TrimBlanks(record.columnTable[multv::kCommunalityEntry].expression));
        return paragraph(joined({S(6841), F(6842, p), extractionSentence(record, s), varianceSentence(record, s),
                                 method}));
    }
    case fa::kExtractionItem:
        // The unrotated weights have a column per variable, as in PcompInterpret. `scale` is the
        // sentence on standardization prepared above the switch, present in one form or the other.
        return paragraph(joined({S(6852), S(6853)}) + kLineEnd + kLineEnd +
                         FirstComponentEquation(record, ResultBlock(record, multv::kBlockWeights),
                                                std::max(record.variableCount, 1)) +
                         kLineEnd + kLineEnd + scale);
    case fa::kRotationItem:
        // The rotated loadings have a column per kept factor, so the stride is m: with 2 factors
        // the first factor's loadings are at 0, 2 and 4. The lower limit of 1 keeps the stride
        // from being 0, which would give every variable the same loading.
        return paragraph(joined({S(6857), S(6858), S(6859)}) + kLineEnd + kLineEnd +
                         FirstComponentEquation(record, ResultBlock(record, fa::kBlockRotated), std::max(m, 1)) +
                         kLineEnd + kLineEnd + scale);
    case fa::kScoresItem:
        return paragraph((matrix ? S(6860) : joined({S(6861), S(6862), S(6863), S(6864)})) + kSeparator);
    case fa::kScreePlotItem:
        if (word(record, pc::kOptScreePercent) != 0)
            return paragraph(joined({S(6943), extractionSentence(record, s), varianceSentence(record, s)}));
        // Under the minimum rule the last sentence is put together from 6870, the eigenvalue and
        // 6871 with the number of factors. Otherwise the text stops after 6869 and ends with two
        // blanks.
        if (word(record, pc::kOptGivenNumber) == 0)
            return paragraph(joined({F(6868, p), S(6869),
                                     S(6870) + N(record.optionValue(pc::kValueMinimumEigenvalue)) + F(6871, m)}));
        return paragraph(joined({F(6868, p), S(6869)}) + kSeparator);
    case fa::kScatterplot2DItem:
    case fa::kScatterplot3DItem:
        if (matrix)
            return paragraph(S(6872));
        return paragraph(plotSentences(m, item, fa::kScatterplot2DItem, fa::kScatterplot3DItem, 6873, 6874, 6875,
                                       {S(item == fa::kScatterplot2DItem ? 6876 : 6877), S(6878), S(6879)}));
    case fa::kFactorPlot2DItem:
    case fa::kFactorPlot3DItem:
        // Follows the component plots of PcompInterpret with the factor strings; 6882 is again for
        // 2D only.
        return paragraph(plotSentences(m, item, fa::kFactorPlot2DItem, fa::kFactorPlot3DItem, 6873, 6874, 6875,
                                       {S(6880), S(6881), item == fa::kFactorPlot2DItem ? S(6882) : std::string(),
                                        S(6944)}));
    default:
        return {};
    }
}

std::string BuildCanonInterpretation(const records::CProcDoc& record, int item)
{
    namespace s = cn::sentence;
    // `q` serves as the size of the second set, the number of pairs in the text and the stride of
    // both coefficient blocks, hence its lower limit of 1. An empty first set is allowed and gives
    // an empty equation.
    const int p1 = std::max<int>(word(record, cn::kOptFirstCount), 0);
    const int q = std::max<int>(word(record, cn::kOptSecondCount), 1);
    switch (item) {
    case cn::kSummaryItem: {
        const int significant = modframework::ResultsOf<cn::CanonResults>(record).significantPairs;
        // None and one have strings of their own; from two on the number is filled in.
        const std::string count = significant == 0   ? S(s::kNoSignificant)
                                  : significant == 1 ? S(s::kOneSignificant)
                                                     : F(s::kSomeSignificant, significant);
        // The variable table holds the first set followed by the second, so the second equation
        // starts its names at p1 while its weights start at 0. With 4 and 2 variables the first
        // equation takes names 0 to 3 with weights 0, 2, 4 and 6, and the second takes names 4 and
        // 5 with weights 0 and 2.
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

// A sentence with its "%d" and "%s" marks replaced in order.
std::string formatted(int id, std::initializer_list<std::string> values)
{
    std::string text = S(id);
    // The search resumes behind each inserted value, so a "%d" or "%s" inside a factor's name is
    // not taken for a mark.
    std::size_t from = 0;
    for (const std::string& value : values) {
        const auto d = text.find("%d", from);
        const auto t = text.find("%s", from);
        // npos is the largest size_t, so the minimum picks whichever mark exists, or the earlier
        // of two. Values left over when the marks run out are dropped, and marks without a value
        // stay in the text.
        const auto at = std::min(d, t);
        if (at == std::string::npos)
            break;
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

std::string DiscrimInterpret(const records::CProcDoc& record, int item)
{
    const std::string factor = record.variableTable[dc::kFactorEntry].expression;
    const int n = word(record, dc::kOptCompleteRows);
    const int p = word(record, dc::kOptVariableCount);
    const int g = word(record, dc::kOptGroups);
    const int m = word(record, dc::kOptModelSize);
    const int f = word(record, dc::kOptFunctions);
    const auto& results = modframework::ResultsOf<dc::DiscrimResults>(record);
    // Taken before the switch because both lambdas below refer to it.
    const DiscriminantAnalysis d = DiscrimOf(record);
    const auto label = [&](int j) {
        // A group index outside the labels, negative ones included, gives an empty label instead
        // of reading past the vector.
        return j >= 0 && static_cast<std::size_t>(j) < d.groupLabels.size() ? mf::TrimBlanks(d.groupLabels[j])
                                                                              : std::string();
    };
    const auto name = [&](int r) {
        // `r` is a position in the model, which modelVariables turns into an index of the column
        // table. Nothing is checked here, so the callers keep `r` below the model size.
        return mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(d.modelVariables[r])].expression);
    };
    switch (item) {
    case dc::kSummaryItem: {
        std::string variables;
        // With a selection the sentence gives the size of the model reached, otherwise the number
        // of variables entered. Both have a singular form without a number.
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
        // Writes the first group's function. Coefficients are stored a row per model variable and
        // a column per group, so with 3 groups its terms are at 0, 3 and 6. The constant leads, so
        // each term can carry its sign with blanks. After an error or without groups the equation
        // stays empty.
        if (d.errorId == 0 && g > 0) {
            equation = N(d.classificationConstants[0]);
            for (int r = 0; r < m; ++r) {
                const double c = d.classificationCoefficients[static_cast<std::size_t>(r * g)];
                equation += (c < 0 ? " - " : " + ") + N(std::fabs(c)) + "*" + name(r);
            }
        }
        // The equation stands between two paragraphs, outside `paragraph`, so it is not indented
        // and needs its own line ends.
        return paragraph(joined({S(6982), formatted(6983, {std::to_string(g), factor}), F(6984, factor)})) +
               equation + kLineEnd + kLineEnd + paragraph(joined({F(6985, factor), S(6986)}));
    }
    case dc::kDiscriminantFunctionsItem: {
        std::string equation;
        // The first discriminant function: the coefficients have m columns, so with 4 model
        // variables its terms are at 0, 4, 8 and 12. There is no constant, so the first term shows
        // a sign only when negative. An error id ends the loop before its first pass.
        for (int r = 0; r < m && d.errorId == 0; ++r) {
            const double c = d.standardizedCoefficients[static_cast<std::size_t>(r * m)];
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
        // A negative exampleRow means there is no row to show. Rows are kept from 0 and shown from
        // 1, so 0 reads as row 1. The sentence on the row's actual group is added only if that
        // group is not missing.
        if (results.exampleRow >= 0) {
            example = formatted(6993, {std::to_string(results.exampleRow + 1), factor, label(results.exampleBest),
                                       factor, label(results.exampleSecond)});
            if (results.exampleActual != records::kMissingInt)
                example += kSeparator + formatted(6994, {factor, label(results.exampleActual)});
        }
        // Starting with 100.0 makes the division one of doubles: 45 of 50 gives 90. Without
        // complete rows the share is 0 rather than a division by zero.
        const double percent = n > 0 ? 100.0 * results.correctlyClassified / n : 0.0;
        return paragraph(joined({S(6991), F(6992, n), example,
                                 formatted(6995, {std::to_string(n), std::to_string(results.correctlyClassified)}) +
                                     N(percent) + S(6996),
                                 F(6997, factor)}));
    }
    case dc::kCentroidsItem:
        // The marks are filled in order: the number of functions, the number of groups, then the
        // factor.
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

std::string ClusterInterpret(const records::CProcDoc& record, int item)
{
    const int k = word(record, cl::kOptClusters);
    const int complete = word(record, cl::kOptCompleteRows);
    const bool variables = word(record, cl::kOptVariables) != 0;
    // The same sentences serve clustered observations and clustered variables; these two strings
    // supply the wording that differs and are filled into their marks.
    const std::string word1 = S(variables ? 6902 : 6901);
    const std::string word2 = S(variables ? 6904 : 6903);
    const auto& results = modframework::ResultsOf<cl::ClusterResults>(record);
    switch (item) {
    case cl::kSummaryItem: {
        std::string method;
        // K-means has a shorter description. The other methods share one, in which a single
        // cluster gets sentence 6911 instead of a count.
        if (word(record, cl::kOptMethod) == kKMeans)
            method = joined({F(6915, k), F(6916, word2), S(6917)});
        else
            method = joined({F(6908, word2), F(6909, word1), S(6910), k == 1 ? S(6911) : F(6912, k), S(6913),
                             S(6914)});
        // A single cluster uses a string without the cluster count, so it takes two values where
        // the other takes three, the cluster count first.
        return paragraph(joined({k == 1 ? formatted(6905, {std::to_string(complete), word1})
                                        : formatted(6906, {std::to_string(k), std::to_string(complete), word1}),
                                 F(6907, word1), method}) +
                         kSeparator);
    }
    case cl::kMembershipItem:
        return paragraph(joined({F(6918, word2), S(6919)}));
    case cl::kIcicleItem:
        // The paragraph depends on the plot's own flag, so it does not describe an icicle plot
        // that was not built.
        if (!results.icicleBuilt)
            return paragraph(S(6925));
        return paragraph(joined({F(6920, k), F(6921, word1), S(6922), S(6923), F(6924, word1)}));
    case cl::kScheduleItem: {
        // Keyed on the schedule pane's own flag: the first merge is what that pane left.
        if (!results.scheduleBuilt)
            return paragraph(S(6930));
        // Both members of the merge are preceded by word2, so the values alternate between wording
        // and number. The distance is appended after its string and closed with a full stop.
        std::string text = joined({F(6926, word1),
                                   formatted(6927, {word2, std::to_string(results.firstMergeFirst), word2,
                                                    std::to_string(results.firstMergeSecond)}),
                                   S(6928) + N(results.firstMergeDistance) + "."});
        // A value of 1 or more gets a sentence of its own; below that there is nothing to refer to
        // and the text ends after the distance with two blanks.
        if (results.firstMergeNext >= 1)
            return paragraph(joined({text, F(6929, results.firstMergeNext)}));
        return paragraph(text + kSeparator);
    }
    case cl::kDendrogramItem:
        return paragraph(joined({S(6931), S(6932)}));
    case cl::kScatterplot2DItem:
    case cl::kScatterplot3DItem:
        // Clustered variables and a distance matrix as input share one sentence in place of the
        // usual two.
        if (variables || word(record, cl::kOptDistanceMatrix))
            return paragraph(S(6935));
        return paragraph(joined({S(6933), S(6934)}));
    case cl::kDistancePlotItem:
        // Here too k-means is told apart from the other methods, with a single sentence.
        if (word(record, cl::kOptMethod) == kKMeans)
            return paragraph(S(6936));
        return paragraph(joined({S(6937), S(6938)}));
    default:
        return {};
    }
}

} // namespace polmare
