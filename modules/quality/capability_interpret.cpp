// The Commentator's paragraphs on the process capability analysis' panes, read from the
// results its computation and panes left in the record.

#include "modules/quality/capability_interpret.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/framework/record_results.h"
#include "modules/framework/variables.h"
#include "modules/quality/capability_analysis.h"
#include "modules/quality/sentences.h"
#include "platform/message_format.h"
#include "records/analysis_record.h"
#include "records/capability_layout.h"

namespace quental {
namespace {

namespace cap = records::capability;
namespace mf = modframework;

// The distribution's word in the sentences.
std::string distributionWord(int distribution)
{
    // Indexed by the distribution number, so its order must follow that numbering and it needs an
    // entry for each distribution. The ids are not in sequence: number 3 takes 8076. A number out
    // of range is moved to the nearest end.
    constexpr int kWords[] = {8077, 8078, 8079, 8076, 8080};
    return Say(kWords[std::clamp(distribution, 0, cap::kDistributionCount - 1)]);
}

// The exponential and extreme value distributions take their own verdict sentences ("an").
bool takesAn(int distribution)
{
    return distribution == cap::kExponential || distribution == cap::kExtremeValue;
}

// The verdict on the smallest P-value: 0.10 or more, 0.05 to 0.10, 0.01 to 0.05, below 0.01.
int verdictOf(double p, int first)
{
    // The four verdicts must be consecutive messages from first on. A P-value of 0.03 with first
    // 7764 gives 7766, and a value exactly on a bound, such as 0.05, belongs to the milder
    // verdict.
    if (p >= 0.10)
        return first;
    if (p >= 0.05)
        return first + 1;
    if (p >= 0.01)
        return first + 2;
    return first + 3;
}

// "... we can be 95.0% confidence that 99.73% of the distribution lies between a and b."
std::string limitsSentence(int opening, const std::string& data, double confidence, double proportion,
                           double lower, double upper)
{
    // With both limits present the sentence names an interval, otherwise it names one bound. The
    // last branch prints the upper limit without testing it, so a caller needs at least one limit
    // present.
    std::string s = Say(opening, {data}) + SentenceNumber(confidence) + Say(8112) + SentenceNumber(proportion);
    if (Present(lower) && Present(upper))
        s += Say(8113) + SentenceNumber(lower) + Say(8114) + SentenceNumber(upper);
    else if (Present(lower))
        s += Say(8121) + SentenceNumber(lower);
    else
        s += Say(8120) + SentenceNumber(upper);
    return s + ".";
}

std::string summaryText(const cap::Results& r, const std::string& data, int n, int distribution)
{
    // The share outside the limits is the sum of the two estimated sides. The word comes from
    // distributionWord and is passed into several sentences, so that they agree on the name.
    const std::string word = distributionWord(distribution);
    return Paragraph({Say(8081), Say(8082), Say(takesAn(distribution) ? 8088 : 8083, {word, n, data}),
                      SentenceNumber(r.estimatedAbove + r.estimatedBelow) + Say(8084), Say(8085, {word})}, "\r\n") +
           "\r\n" + Paragraph({Say(8086, {word}), Say(8087)}, "\r\n");
}

std::string indicesText(const records::CProcDoc& record, const cap::Results& r, int n, int distribution)
{
    // An index is discussed only if its switch is on and it could be computed, so the text follows
    // what the indices pane can show.
    const auto shown = [&](int index) {
        return record.optionBlock1[static_cast<std::size_t>(cap::kWordIndexShown + index)] != 0 &&
               Present(r.indices[static_cast<std::size_t>(index)]);
    };
    const double cp = r.indices[cap::kCp];
    const double cpk = r.indices[cap::kCpk];
    const double k = r.indices[cap::kK];
    std::vector<std::string> first{Say(8091)};
    if (shown(cap::kCp)) {
        // The bands are closed at their lower end: a Cp of 1.2 takes 8095, exactly 1.33 takes
        // 8096, and 2.0 or more takes 8097.
        const int grade = cp < 1.0 ? 8094 : cp < 1.33 ? 8095 : cp < 2.0 ? 8096 : 8097;
        first.push_back(Say(8092));
        first.push_back(Say(8093) + SentenceNumber(cp) + Say(grade));
    }
    // The comparison with Cp needs both indices shown and a Cp other than zero, since the gap is
    // taken as a share of Cp.
    if (shown(cap::kCpk)) {
        first.push_back(Say(8098));
        first.push_back(Say(8099) + SentenceNumber(cpk) + ".");
        // A quarter as the indices read, not as their last bits fall (1.2 and 0.9 differ by 25 %).
        if (shown(cap::kCp) && cp != 0.0 && (cp - cpk) / cp >= 0.25 - 1e-12)
            first.push_back(Say(8100));
    }
    // The size and the direction are told apart: a K of -0.2 is also printed as 20 with the ending
    // 8105, while zero or a positive K takes 8104.
    if (shown(cap::kK)) {
        first.push_back(Say(8101));
        first.push_back(Say(8102) + SentenceNumber(k) + Say(8103) + SentenceNumber(std::fabs(k) * 100) + Say(k >= 0 ? 8104 : 8105));
    }
    std::string text = Paragraph(first, "\r\n");
    // The confidence interval is mentioned only for a normal fit with both limits in use, and a
    // confidence of zero leaves the paragraph out.
    const double confidence = record.optionValue(cap::kValueIndicesConfidence);
    const bool both = record.optionBlock1[cap::kWordHasUpper] != 0 && record.optionBlock1[cap::kWordHasLower] != 0;
    if (distribution == cap::kNormal && both && Present(confidence) && confidence != 0.0)
        text += "\r\n" + Paragraph({Say(8106), Say(8107) + SentenceNumber(confidence) + Say(8108, {n})}, "\r\n");
    return text;
}

std::string normalityText(const cap::Results& r, const std::string& data, int n)
{
    // Each of the four tests gets its sentence, and a test whose P-value is missing also gets a
    // sentence in place of its result. The closing verdict rests on the smallest P-value that is
    // present.
    std::vector<std::string> first{Say(7761, {data})};
    if (Present(r.normalityChiSquareP))
        first.push_back(Say(7763, {data, static_cast<int>(std::lround(r.normalityClasses))}));
    else
        first.push_back(Say(7762));
    first.push_back(Say(7776));
    // The sentence on a missing Shapiro-Wilk value depends on the sample: up to 1 value takes
    // 7769, 2 to 2000 take 7771, and more than 2000 take 7770.
    if (!Present(r.shapiroWilkP))
        first.push_back(Say(n <= 1 ? 7769 : n <= 2000 ? 7771 : 7770));
    first.push_back(Say(7772));
    if (!Present(r.skewnessTestP))
        first.push_back(Say(7773));
    first.push_back(Say(7774));
    if (!Present(r.kurtosisTestP))
        first.push_back(Say(7775));
    std::string text = Paragraph(first, "\r\n");
    // Starts above any probability. If no test gave a P-value it stays at 2.0, and the verdict
    // paragraph below is left out.
    double lowest = 2.0;
    for (const double p : {r.normalityChiSquareP, r.shapiroWilkP, r.skewnessTestP, r.kurtosisTestP})
        if (Present(p))
            lowest = std::min(lowest, p);
    if (lowest <= 1.0)
        text += "\r\n" + Paragraph({Say(7768) + mf::FormatProbability(lowest, 16) + ".", Say(verdictOf(lowest, 7764), {data})}, "\r\n");
    return text;
}

std::string goodnessText(const cap::Results& r, const std::string& data, int n, int distribution)
{
    // Below 30 values the pane holds only its refusal.
    if (n < 30)
        return {};
    const std::string word = distributionWord(distribution);
    // The opening sentence here and the verdict below are both chosen by takesAn, so the two
    // always come from the same set.
    std::vector<std::string> first{Say(takesAn(distribution) ? 7782 : 7781, {data, word})};
    if (Present(r.fitChiSquareP)) {
        first.push_back(Say(7786, {data}));
    } else {
        first.push_back(Say(7784));
        first.push_back(Say(7785));
    }
    first.push_back(Say(7796, {data, word}));
    first.push_back(Say(7797) + SentenceNumber(r.fitKolmogorovDN) + ".");
    std::string text = Paragraph(first, "\r\n");
    // Works as in normalityText: 2.0 means that neither test gave a P-value, and then no verdict
    // is added.
    double lowest = 2.0;
    for (const double p : {r.fitChiSquareP, r.fitKolmogorovP})
        if (Present(p))
            lowest = std::min(lowest, p);
    if (lowest <= 1.0)
        text += "\r\n" + Paragraph({Say(7791) + mf::FormatProbability(lowest, 16) + ".",
                                    Say(verdictOf(lowest, takesAn(distribution) ? 7792 : 7787), {data, word})}, "\r\n");
    return text;
}

std::string toleranceText(const records::CProcDoc& record, const cap::Results& r, const std::string& data)
{
    const bool both = Present(r.toleranceLower) && Present(r.toleranceUpper);
    // The sign put before the tolerance factor: both sides for an interval, minus for a lower
    // bound alone, plus otherwise.
    const char* sign = both ? "+/-" : Present(r.toleranceLower) ? "-" : "+";
    return Paragraph({limitsSentence(8111, data, record.optionValue(cap::kValueToleranceConfidence),
                                     record.optionValue(cap::kValueToleranceProportion), r.toleranceLower,
                                     r.toleranceUpper),
                      Say(8115) + sign + SentenceNumber(r.toleranceFactor) + Say(8116), Say(8117), Say(8118), Say(8119)}, "\r\n");
}

std::string freeLimitsText(const records::CProcDoc& record, const cap::Results& r, const std::string& data)
{
    const bool both = Present(r.freeLower) && Present(r.freeUpper);
    // A depth of 1 has separate sentences for the interval, the lower and the upper bound. Any
    // other depth is passed into the sentence as a number, and there one message serves both
    // one-sided cases.
    const int depth = record.optionBlock1[cap::kWordIntervalDepth];
    std::string basis;
    if (depth == 1)
        basis = Say(both ? 8123 : Present(r.freeLower) ? 8131 : 8132);
    else
        basis = Say(both ? 8124 : 8133, {depth});
    return Paragraph({limitsSentence(8122, data, r.freeConfidence, r.freeProportion, r.freeLower, r.freeUpper), basis,
                      Say(8117)}, "\r\n");
}

std::string nonNormalText(const std::string& data)
{
    return Paragraph({Say(8126, {data}), Say(8127, {data}), Say(8128), Say(8129), Say(8130)}, "\r\n");
}

std::string capabilityPlotText(const records::CProcDoc& record, const cap::Results& r, const std::string& data,
                               int distribution)
{
    // Depends on BuildCapabilityPlot having run for this record, since that is where naturalUpper
    // and naturalLower are set.
    const bool upper = record.optionBlock1[cap::kWordHasUpper] != 0;
    const bool lower = record.optionBlock1[cap::kWordHasLower] != 0;
    const CapabilityTargets targets = TargetsOf(record);
    // Half the multiple is the distance on one side: a multiple of 6 is told as 3.
    const double half = record.optionValue(cap::kValueSigmaMultiple) / 2;
    std::vector<std::string> s{Say(8141, {data, distributionWord(distribution)}), Say(upper && lower ? 8142 : 8143)};
    if (distribution == cap::kNormal)
        s.push_back(Say(upper && lower ? 8144 : upper ? 8146 : 8147) + SentenceNumber(half) + Say(8145));
    else
        s.push_back(Say(upper && lower ? 8148 : upper ? 8150 : 8151) + SentenceNumber(half) + Say(8149));
    // A side without a specification limit counts as met. A side with one but without a natural
    // limit counts as not met, and a natural limit exactly on the specification limit is inside.
    const bool upperInside = !upper || (Present(r.naturalUpper) && targets.upper >= r.naturalUpper);
    const bool lowerInside = !lower || (Present(r.naturalLower) && targets.lower <= r.naturalLower);
    const bool capable = upperInside && lowerInside;
    // The message depends on which sides are in use and then on the verdict; with two sides, both
    // have to hold.
    s.push_back(Say(upper && lower ? (capable ? 8152 : 8153) : upper ? (capable ? 8154 : 8155) : (capable ? 8156 : 8157)));
    // Told twice, first divided by 100 and then as it stands: 0.27 appears as 0.0027 and as 0.27.
    const double outside = r.estimatedAbove + r.estimatedBelow;
    s.push_back(Say(8158) + SentenceNumber(outside / 100) + Say(8159) + SentenceNumber(outside) + Say(8160));
    return Paragraph(s, "\r\n");
}

std::string probabilityPlotText(const records::CProcDoc& record, const std::string& data, int distribution)
{
    std::vector<std::string> s{Say(7134, {data, distributionWord(distribution)}), Say(7135), Say(7136), Say(7137)};
    // The two sentences about the reference line are added only when BuildProbabilityPlot draws
    // it; both read the same switch.
    if (record.optionBlock1[cap::kWordProbPlotLine] != 0) {
        s.push_back(Say(7138));
        s.push_back(Say(7139));
    }
    s.push_back(Say(7140));
    return Paragraph(s, "\r\n");
}

} // namespace

// Picks the text builder for the item from values gathered once here. The error check comes first,
// so that no results are read from an analysis that failed.
std::string CapableInterpret(const records::CProcDoc& record, int item)
{
    if (record.errorMessageId != 0)
        return {};
    const cap::Results& r = modframework::ResultsOf<cap::Results>(record);
    const std::string data = mf::TrimBlanks(record.variableTable[cap::kEntryData].expression);
    // The results hold the sample count as a double; it is rounded, not cut, so that a value just
    // under a whole number does not lose one.
    const int n = static_cast<int>(std::lround(r.sampleCount));
    const int distribution = CapabilitySettingsOf(record).distribution;
    switch (item) {
    case cap::kSummaryItem:
        return summaryText(r, data, n, distribution);
    case cap::kIndicesItem:
        return indicesText(record, r, n, distribution);
    case cap::kNormalityItem:
        return normalityText(r, data, n);
    case cap::kGoodnessItem:
        return goodnessText(r, data, n, distribution);
    case cap::kToleranceItem:
        return toleranceText(record, r, data);
    case cap::kNonNormalItem:
        return nonNormalText(data);
    case cap::kFreeLimitsItem:
        return freeLimitsText(record, r, data);
    case cap::kCapabilityPlotItem:
        return capabilityPlotText(record, r, data, distribution);
    case cap::kProbabilityPlotItem:
        return probabilityPlotText(record, data, distribution);
    default:
        return {};
    }
}

} // namespace quental
