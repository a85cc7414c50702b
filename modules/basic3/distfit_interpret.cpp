// Distribution fitting's Commentator paragraphs: they read what the computation and the panes
// just left in the record.

#include <algorithm>
#include <string>

#include "modules/basic3/distfit_analysis.h"
#include "modules/basic3/tervale_interpret.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "records/analysis_record.h"
#include "records/distfit_layout.h"

namespace tervale {
namespace {

using namespace records::distfit;
namespace mf = modframework;

// Goes between two sentences of the same paragraph.
constexpr const char* kJoin = "  ";
// The first line break ends the last sentence's line and the second leaves a blank line before the
// next paragraph.
constexpr const char* kParagraphEnd = "\r\n\r\n";
// Must equal the marker the text panes store for a result they could not compute. If the two
// differed, a missing P-value would be read as a very small one.
constexpr double kInterpretMissingValue = -32768.0;
// The distributions' names by kind.
constexpr int kNames[] = {7690, 7691, 7696, 7697, 7702, 7686, 7687, 7688, 7689, 7681, 7682,
                          7692, 7693, 7694, 7695, 7683, 7684, 7699, 7698, 7700, 7701, 7685};

// Uses the width of the text panes, so that a number is formatted here as it is in the pane it
// comments on.
std::string Number(double value) { return mf::FormatNumber(value, 16); }

// The exact comparison is enough, because the marker is stored as it is, never calculated, and a
// double holds -32768 exactly.
bool Present(double value) { return value != kInterpretMissingValue; }

// The conclusion of a P-value: the first of four sentences for 0.10 and above, down to the last
// below 0.01.
int Conclusion(int first, double p)
{
    // Each bound belongs to the milder sentence: 0.10 gives first, 0.05 gives first + 1, 0.01
    // gives first + 2 and 0.004 gives first + 3. The four message numbers must therefore be
    // consecutive.
    return first + (p >= 0.10 ? 0 : p >= 0.05 ? 1 : p >= 0.01 ? 2 : 3);
}

// Builds one paragraph that goes through the four normality tests, adding a reason for each one
// that left no P-value, and a second that concludes from the smallest P-value.
// DistFitNormalityText must have filled the results first.
std::string NormalityParagraphs(const records::CProcDoc& record, const std::string& variable)
{
    const auto& r = record.paneResultDoubles;
    std::string text = "   " + FillSentence(7761, {variable}) + kJoin;
    // The class count is stored only when the chi-square test ran, so it is read only when that
    // test's P-value is present.
    text += Present(r[kResultNormalityChiSquareP])
                ? FillSentence(7763, {variable, record.paneResults[kResultNormalityClasses]})
                : Sentence(7762);
    text += kJoin + Sentence(7776);
    if (!Present(r[kResultShapiroWilkP])) {
        const double n = r[kResultCount];
        // The limits repeat those of DistFitNormalityText: under 3 values, over 2000 values, or a
        // test that gave no result for a size in between. Change them in both places.
        text += kJoin + Sentence(n < 3 ? 7769 : n > 2000 ? 7770 : 7771);
    }
    text += kJoin + Sentence(7772);
    if (!Present(r[kResultSkewnessP]))
        text += kJoin + Sentence(7773);
    text += kJoin + Sentence(7774);
    if (!Present(r[kResultKurtosisP]))
        text += kJoin + Sentence(7775);
    // Ends the line only. The conclusion starts on the next line with its own indent, or, with no
    // conclusion, one more line break completes the blank line.
    text += "\r\n";
    // A start value above any probability. If it is still there after the loop, no test gave a
    // P-value; the exact comparison holds because std::min returns one of its arguments unchanged.
    double p = 999.9;
    for (int k : {kResultNormalityChiSquareP, kResultShapiroWilkP, kResultSkewnessP, kResultKurtosisP})
        if (Present(r[static_cast<std::size_t>(k)]))
            p = std::min(p, r[static_cast<std::size_t>(k)]);
    if (p == 999.9)
        return text + "\r\n";
    // The smallest P-value decides for all four tests: 0.40, 0.03 and 0.20 give 0.03, which
    // selects sentence 7764 + 2.
    return text + "   " + Sentence(7768) + mf::FormatProbability(p, 16) + "." + kJoin + FillSentence(Conclusion(7764, p), {variable}) +
           kParagraphEnd;
}

// Comments on the chi-square and Kolmogorov-Smirnov tests, either of which may be missing, and
// draws one conclusion from those that ran. The flag an picks a parallel set of sentences for some
// distribution names.
std::string GoodnessParagraphs(const records::CProcDoc& record, const std::string& variable, const std::string& name,
                               bool an)
{
    const auto& r = record.paneResultDoubles;
    std::string text = "   " + FillSentence(an ? 7782 : 7781, {variable, name}) + kJoin;
    const bool chi = Present(r[kResultGoodnessChiSquareP]);
    const bool ks = Present(r[kResultKolmogorovP]);
    if (!chi) {
        // Why the chi-square test did not run; a Kolmogorov-Smirnov test may still conclude.
        text += r[kResultCount] < 30 ? Sentence(7783) : Sentence(7784) + kJoin + Sentence(7785);
        text += kJoin;
    } else {
        text += FillSentence(7786, {variable});
        // With both tests present the Dn value closes the paragraph, so the P-value sentence below
        // opens a new, indented one. With chi-square alone the text runs on in the same paragraph.
        if (ks)
            text += kJoin + FillSentence(7796, {variable, name}) + kJoin + Sentence(7797) +
                    Number(r[kResultKolmogorovDn]) + ".\r\n";
        else
            text += kJoin;
    }
    if (!chi && !ks)
        return text + kParagraphEnd;
    // With both tests present the smaller P-value counts: 0.12 and 0.04 give 0.04. With one test,
    // the marker of the other must not enter the minimum, since -32768 would win.
    const double p = chi && ks ? std::min(r[kResultGoodnessChiSquareP], r[kResultKolmogorovP])
                               : chi ? r[kResultGoodnessChiSquareP] : r[kResultKolmogorovP];
    if (ks)
        text += (chi ? "   " : "") + Sentence(7791) + mf::FormatProbability(p, 16) + "." + kJoin;
    // The two sets of four conclusions start at 7792 and 7787, and Conclusion picks the same step
    // in either.
    return text + FillSentence(Conclusion(an ? 7792 : 7787, p), {variable, name}) + kParagraphEnd;
}

} // namespace

// Returns the commentary for one pane, or an empty string for an item it does not know. The record
// is only read: options and results must already hold what the matching pane stored, so that pane
// has to run first.
std::string DistFitInterpret(const records::CProcDoc& record, int section)
{
    // The shift lets one switch serve both analyses: a censored item 1 stays 1, 2 becomes 3, 7
    // becomes 8, and 8 becomes 12.
    const bool censored = record.optionBlock1[kOptCensoredData] != 0;
    // The censored analysis' items on the uncensored numbering.
    if (censored)
        section += section > 7 ? 4 : section >= 2 ? 1 : 0;
    const std::string variable = record.variableTable[kAData].expression;
    const int kind = record.optionBlock1[kOptDistribution];
    // The range check guards the table lookup; a kind outside it leaves the name empty.
    const std::string name = kind >= 0 && kind < kFitKindCount ? Sentence(kNames[kind]) : std::string();
    // Kinds 0 and 1 are the exponential and extreme value distributions, whose names need "an"
    // before them.
    const bool an = kind == 0 || kind == 1;
    const auto& word = record.optionBlock1;
    const auto& r = record.paneResultDoubles;
    switch (section) {
    case kSummaryItem: {
        std::string text = "   " + FillSentence(an ? 7757 : 7751, {name, variable}) + kJoin;
        text += censored ? FillSentence(5608, {word[kOptLeftCensored] + word[kOptRightCensored]}) : Sentence(7752);
        return text + kJoin + FillSentence(7753, {name}) + kJoin + FillSentence(7754, {name}) + kJoin + Sentence(7755) +
               kJoin + Sentence(7756) + kParagraphEnd;
    }
    case kNormalityItem:
        return NormalityParagraphs(record, variable);
    case kGoodnessItem:
        return GoodnessParagraphs(record, variable, name, an);
    case kTailAreasItem:
        return "   " + FillSentence(7801, {name}) + kJoin + Sentence(7802) + kJoin + Sentence(7803) +
               Number(record.optionValue(kValueTailFirst)) + Sentence(7804) + mf::FormatProbability(r[kResultFirstTailArea], 16) + "." +
               kParagraphEnd;
    case kCriticalValuesItem:
        return "   " + FillSentence(7805, {name}) + kJoin + Sentence(7806) + kJoin + FillSentence(7807, {name}) +
               Number(record.optionValue(kValueCriticalFirst)) + Sentence(7808) +
               Number(r[kResultFirstCriticalValue]) + "." + kParagraphEnd;
    case kToleranceItem:
        return "   " + FillSentence(8111, {variable}) + Number(record.optionValue(kValueToleranceConfidence)) +
               Sentence(8112) + Number(record.optionValue(kValueTolerancePopulation)) + Sentence(8113) +
               Number(r[kResultToleranceLower]) + Sentence(8114) + Number(r[kResultToleranceUpper]) + "." + kJoin +
               Sentence(8115) + "+/-" + Number(r[kResultToleranceFactor]) + Sentence(8116) + kJoin + Sentence(8118) +
               kJoin + Sentence(8119) + kParagraphEnd;
    case kDistributionFreeItem:
        // Confidence and proportion come from the results, not the options, because the pane
        // calculates one of the two from the other.
        return "   " + FillSentence(8122, {variable}) + Number(r[kResultDfConfidence]) + Sentence(8112) +
               Number(r[kResultDfProportion]) + Sentence(8113) + Number(r[kResultDfLower]) + Sentence(8114) +
               Number(r[kResultDfUpper]) + "." + kJoin +
               (word[kOptDfDepth] == 1 ? Sentence(8123) : FillSentence(8124, {word[kOptDfDepth]})) + kParagraphEnd;
    case kDensityTraceItem:
        return "   " + FillSentence(7151, {variable}) + kJoin + Sentence(7152) + kJoin + Sentence(7153) +
               Sentence(7154) + kJoin + Sentence(7155) + kJoin + Sentence(7156) +
               Sentence(word[kOptDensityMethod] ? 7157 : 7158) + Sentence(7159) +
               std::to_string(word[kOptDensityWidth]) + Sentence(7160) + kParagraphEnd;
    case kSymmetryItem:
        return "   " + FillSentence(7161, {variable}) + kJoin + Sentence(7162) + kJoin + Sentence(7163) + kJoin +
               Sentence(7164) + kJoin + Sentence(7165) + Sentence(7166) + kJoin + Sentence(7167) + kParagraphEnd;
    case kNormalPlotItem: {
        std::string text = "   " + FillSentence(7134, {variable}) + kJoin + Sentence(7135) + kJoin + Sentence(7136) +
                           kJoin + Sentence(7137);
        if (word[kOptNppLine] != 0)
            text += kJoin + Sentence(7138) + kJoin + Sentence(7139);
        return text + kJoin + Sentence(7140) + kParagraphEnd;
    }
    case kWeibullPlotItem:
        return "   " + FillSentence(7811, {variable}) + kJoin + Sentence(7812) + kJoin + Sentence(7813) + kJoin +
               Sentence(7814) + kJoin + Sentence(7815) + kParagraphEnd;
    case kHistogramItem: {
        // The class count and limits are read from the options, where DistFitClasses keeps them
        // even when the user set none.
        std::string text = "   " + FillSentence(7821, {variable}) + kJoin + FillSentence(7822, {word[kOptClassCount]}) +
                           Number(record.optionValue(kValueClassLower)) + Sentence(7823) +
                           Number(record.optionValue(kValueClassUpper)) + "." + kJoin + Sentence(7824) + kJoin +
                           Sentence(7825) + kJoin + FillSentence(7826, {name}) + kJoin + Sentence(7827) + kJoin +
                           FillSentence(7828, {name});
        // The sentence on values outside the classes appears only when there are some.
        if (record.paneResults[kResultHistogramOutside] > 0)
            text += kJoin + FillSentence(7829, {record.paneResults[kResultHistogramOutside]});
        return text + kParagraphEnd;
    }
    case kFunctions1Item:
    case kFunctions2Item:
        // Each of the two function panes has its own option for the function shown; the clamp
        // keeps a stored value within the five choices, 0 to 4.
        return FunctionParagraph(std::clamp(word[section == kFunctions1Item ? kOptFunctionPane1 : kOptFunctionPane2], 0, 4),
                                 name);
    default:
        return {};
    }
}

} // namespace tervale
