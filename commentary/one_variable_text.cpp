/*
 * Turns a case number and an analysis record into one finished paragraph. Cases that need only
 * consecutive sentences are served from a table; the others go to a method that picks sentences by
 * the options set and by the results stored in the record. The pieces gather in a single
 * Paragraph, so the order of calls is the order of the text. The results are read as they stand,
 * so the panes must have filled them in first.
 */
#include "commentary/one_variable_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "commentary/paragraph.h"
#include "records/analysis_record.h"
#include "records/missing_value.h"
#include "records/one_variable_layout.h"

namespace notarin {
namespace {

// Paragraphs made of consecutive sentences, the first filled with the variable's name when
// takesName is set.
struct FixedParagraph {
    int caseNumber;
    bool takesName;
    int first;
    // Inclusive: the case with first and last both 7190 is a single sentence.
    int last;
};

// A case listed here is answered before the switch in build() is reached, so a number belongs in
// one place or the other.
constexpr FixedParagraph kFixedParagraphs[] = {
    {1, false, 7001, 7004},  {3, true, 7021, 7023},   {4, true, 7031, 7034},   {8, true, 7091, 7094},
    {11, true, 7131, 7133},  {14, true, 7161, 7168},  {21, false, 7005, 7006}, {22, false, 7007, 7008},
    {23, false, 7009, 7010}, {24, false, 7024, 7025}, {25, false, 7186, 7189}, {26, true, 7190, 7190},
};

// Option words and the values the panes leave for the Commentator, by the analysis' layout.
namespace layout = records::onevariable;
// The four enums are separate types on purpose of use: word(), value(), count() and result() each
// accept just one of them, so an index meant for one array of the record does not compile with
// another.
enum Word {
    kHistogramClasses = layout::kWordClassCount,
    kAlternative = layout::kWordAlternative,
    kMedianNotch = layout::kWordBoxNotch,
    kOutsidePoints = layout::kWordBoxOutliers,
    kMeanMarker = layout::kWordBoxMean,
    kFrequencyPolygon = layout::kWordHistogramForm,
    kPercentages = layout::kWordHistogramRelative,
    kCumulative = layout::kWordHistogramCumulative,
    kReferenceLine = layout::kWordNormalPlotLine,
    kCosineWeights = layout::kWordDensityMethod,
    kDensityWidth = layout::kWordDensityWidth,
    kSeparateStems = layout::kWordFlagOutside,
};
enum Value {
    kLowerClassLimit = layout::kValueLowerLimit,
    kUpperClassLimit = layout::kValueUpperLimit,
    kConfidenceLevel = layout::kValueConfidence,
    kHypothesizedMean = layout::kValueNullValue,
    kAlpha = layout::kValueAlpha,
};
enum Count {
    kStems = layout::kResultStemLines,
    kStemOutside = layout::kResultStemOutside,
    kBoxOutside = layout::kResultBoxOutside,
    kBoxFarOutside = layout::kResultBoxFarOutside,
    kOutsideHistogram = layout::kResultHistogramOutside,
};
enum Result {
    kSkewness = layout::kTestStandardizedSkewness,
    kKurtosis = layout::kTestStandardizedKurtosis,
    kMeanLower = layout::kTestMeanLower,
    kMeanUpper = layout::kTestMeanUpper,
    kSdLower = layout::kTestSigmaLower,
    kSdUpper = layout::kTestSigmaUpper,
    kTTestP = layout::kTestTTestP,
    kSignTestP = layout::kTestSignTestP,
    kSignedRankP = layout::kTestSignedRankP,
};

// Holds references to the record and to the variable's name inside it, so it must not outlive the
// record. One builder serves one paragraph, because the text collects in its Paragraph member.
class Builder {
public:
    explicit Builder(const records::CProcDoc& record) : record_(record), name_(record.variableTable[0].expression) {}

    std::string build(int caseNumber)
    {
        for (const FixedParagraph& fixed : kFixedParagraphs)
            if (fixed.caseNumber == caseNumber)
                return fixedParagraph(fixed);
        switch (caseNumber) {
        case 2:
            summaryStatistics();
            break;
        case 5:
            stemAndLeaf();
            break;
        case 6:
            confidenceIntervals();
            break;
        case 7:
            hypothesisTests();
            break;
        case 9:
            boxAndWhisker();
            break;
        case 10:
            histogram();
            break;
        case 12:
            normalProbabilityPlot();
            break;
        case 13:
            densityTrace();
            break;
        default:
            // An unknown case returns an empty string directly, with nothing added to the
            // paragraph.
            return {};
        }
        return p_.finish();
    }

private:
    int word(Word w) const { return record_.optionBlock1[w]; }
    double value(Value v) const { return record_.optionValue(v); }
    int count(Count c) const { return record_.paneResults[c]; }
    double result(Result r) const { return record_.paneResultDoubles[r]; }

    Paragraph& named(int id) { return p_.sentence(id, {name_}); }
    // Puts the separator before the sentence, so it suits sentences that follow another; the
    // opening one goes through named() or sentence().
    Paragraph& next(int id) { return p_.separator().sentence(id); }

    std::string fixedParagraph(const FixedParagraph& fixed)
    {
        if (fixed.takesName)
            named(fixed.first);
        else
            p_.sentence(fixed.first);
        // Starts at the second id because the first has just been written. Case 3 gives 7021 with
        // the name, then 7022 and 7023.
        for (int id = fixed.first + 1; id <= fixed.last; ++id)
            next(id);
        return p_.finish();
    }

    // Beyond 2 in absolute value the statistic speaks against normality; 2 itself does not.
    void shapeVerdict(double standardized, int missing, int within, int beyond)
    {
        // Missing is tested first so that a missing statistic gets its own sentence and is not
        // compared with 2.
        if (records::isMissing(standardized))
            next(missing);
        else
            next(std::fabs(standardized) > 2.0 ? beyond : within);
    }

    void summaryStatistics()
    {
        named(7011);
        for (int id : {7012, 7013, 7014})
            next(id);
        // The three ids are for a missing, a moderate and a large statistic, in that order. A
        // skewness of -2.3 selects 7017, and one of -1.9 selects 7016.
        shapeVerdict(result(kSkewness), 7015, 7016, 7017);
        shapeVerdict(result(kKurtosis), 7018, 7019, 7020);
    }

    void stemAndLeaf()
    {
        named(7041).separator().sentence(7042, {count(kStems)});
        for (int id : {7043, 7044, 7045, 7046})
            next(id);
        p_.separator();
        // The count of outside values is mentioned only when the plot sets them apart. Just the
        // plural sentence takes the number.
        if (word(kSeparateStems) != 0) {
            const int outside = count(kStemOutside);
            if (outside == 0)
                p_.sentence(7047);
            else if (outside == 1)
                p_.sentence(7048);
            else
                p_.sentence(7049, {outside});
            // The closing separator lets 7051 follow in the same way whether or not this block
            // ran.
            next(7050).separator();
        }
        p_.sentence(7051);
    }

    void confidenceIntervals()
    {
        const double level = value(kConfidenceLevel);
        // A call to sentence() straight after number(), with no separator, continues the same
        // sentence: these ids are fragments around the values.
        p_.sentence(7052).number(level).sentence(7053, {name_});
        next(7054).number(level).sentence(7055);
        // Fragment 7058 joins a lower and an upper limit and is used twice, for the mean and then
        // for the standard deviation.
        next(7056).number(level).sentence(7057, {name_}).number(result(kMeanLower)).sentence(7058);
        p_.number(result(kMeanUpper)).sentence(7059).number(result(kSdLower)).sentence(7058);
        // The sentence ends on a number, so its full stop has to be added as a literal.
        p_.number(result(kSdUpper)).literal(".");
        next(7060);
        next(7061).sentence(7062);
        next(7063);
        next(7064).sentence(7065);
    }

    // "... versus the alternative that it is <less than> h0." and the verdict on the P-value.
    void centreTest(int opening, int alternativeSentence, int explanation, double pValue)
    {
        // Indexed by the option word, and the ids are not in ascending order: code 1 gives 7076
        // and code 2 gives 7075.
        static constexpr int kAlternatives[] = {7074, 7076, 7075};  // not equal, less, greater
        const double h0 = value(kHypothesizedMean);
        p_.separator().sentence(opening, {name_}).number(h0).sentence(alternativeSentence, {name_});
        // A code outside 0 to 2 would index past the array, so the phrase is left out and the
        // sentence goes on with the value.
        if (const int alternative = word(kAlternative); alternative >= 0 && alternative <= 2)
            p_.sentence(kAlternatives[alternative]);
        p_.number(h0).literal(".");
        // Zero means there is no explanation, as in the t-test call.
        if (explanation != 0)
            next(explanation);
        const double alpha = value(kAlpha);
        p_.separator();
        // The comparison is strict: a P-value equal to alpha takes the second branch.
        if (pValue < alpha)
            p_.sentence(7080).number(alpha).sentence(7081);
        else
            p_.sentence(7077).number(alpha).sentence(7078);
        // Turns alpha back into a confidence percentage: 0.05 gives 95.
        p_.number((1.0 - alpha) * 100.0).sentence(7079);
    }

    void hypothesisTests()
    {
        named(7071);
        // The three tests share the hypothesized value, the alternative and alpha; only the
        // sentences and the P-value differ.
        centreTest(7072, 7073, 0, result(kTTestP));
        centreTest(7082, 7083, 7084, result(kSignTestP));
        centreTest(7085, 7083, 7086, result(kSignedRankP));
        next(7087);
    }

    // The sentence on o outside and f far outside points, by none, one or more of each; the
    // sentences for more than one take the count. Nothing for a negative count.
    void outsidePoints(int o, int f)
    {
        // Rows follow o and columns follow f, both capped at 2. One outside and four far outside
        // points select row 1, column 2, which is 7113, with 4 as its only argument.
        static constexpr int kSentences[3][3] = {{7108, 7109, 7110}, {7111, 7112, 7113}, {7114, 7115, 7116}};
        // Capping with min does not stop negative values, so they must be turned away before the
        // table is indexed.
        if (o < 0 || f < 0)
            return;
        std::vector<platform::MessageArg> counts;
        // A count is added only when above one, outside before far outside, to match the arguments
        // of the chosen sentence.
        if (o > 1)
            counts.emplace_back(o);
        if (f > 1)
            counts.emplace_back(f);
        p_.sentence(kSentences[std::min(o, 2)][std::min(f, 2)], counts);
    }

    void boxAndWhisker()
    {
        named(7100);
        for (int id : {7101, 7102, 7103})
            next(id);
        p_.separator();
        if (word(kMeanMarker) != 0)
            p_.sentence(7104).separator();
        // When outside points are not marked, 7118 takes the place of the explanation and the
        // counts.
        if (word(kOutsidePoints) != 0) {
            p_.sentence(7105);
            next(7106);
            next(7107).separator();
            const int far = count(kBoxFarOutside);
            outsidePoints(count(kBoxOutside), far);
            if (far > 0)
                next(7117);
        } else {
            p_.sentence(7118);
        }
        p_.separator();
        if (word(kMedianNotch) != 0) {
            p_.sentence(7119);
            next(7120);
        }
    }

    void histogram()
    {
        named(word(kFrequencyPolygon) != 0 ? 7122 : 7121);
        p_.separator().sentence(7123, {word(kHistogramClasses)}).number(value(kLowerClassLimit)).sentence(7124);
        p_.number(value(kUpperClassLimit)).literal(".");
        next(7125);
        const bool percentages = word(kPercentages) != 0;
        // Cumulative and percentages are independent options, so four sentences cover the
        // combinations; a cumulative count histogram gets 7128.
        if (word(kCumulative) != 0)
            next(percentages ? 7129 : 7128);
        else
            next(percentages ? 7127 : 7126);
        p_.separator();
        // Zero or a negative count adds no sentence.
        if (const int outside = count(kOutsideHistogram); outside > 0)
            p_.sentence(7130, {outside});
    }

    void normalProbabilityPlot()
    {
        named(7134);
        for (int id : {7135, 7136, 7137})
            next(id);
        p_.separator();
        // Zero means no reference line and no text about it; 1 has its own sentence, and other
        // values share 7142.
        if (const int line = word(kReferenceLine); line != 0) {
            p_.sentence(7138);
            next(line == 1 ? 7139 : 7142).separator();
        }
        p_.sentence(7140);
        next(7141);
    }

    void densityTrace()
    {
        named(7151);
        next(7152);
        next(7153).sentence(7154);
        next(7155);
        next(7156).sentence(word(kCosineWeights) != 0 ? 7157 : 7158).sentence(7159);
        // The width is a whole-number option, so its digits go in directly between two fragments.
        p_.literal(std::to_string(word(kDensityWidth))).sentence(7160);
    }

    const records::CProcDoc& record_;
    const std::string& name_;
    Paragraph p_;
};

}  // namespace

std::string BuildOneVariableText(const records::CProcDoc& record, int caseNumber)
{
    return Builder(record).build(caseNumber);
}

}  // namespace notarin
