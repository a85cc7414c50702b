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
#include "modules/framework/variables.h"
#include "modules/quality/capability_analysis.h"
#include "platform/message_format.h"
#include "records/analysis_record.h"
#include "records/capability_layout.h"

namespace quental {
namespace {

namespace cap = records::capability;
namespace mf = modframework;

bool present(double v)
{
    return !records::isMissing(v) && std::isfinite(v);
}

std::string number(double value)
{
    return mf::FormatNumber(value, 16);
}

std::string say(int id)
{
    return mf::LoadResString(id);
}

std::string say(int id, std::initializer_list<platform::MessageArg> values)
{
    return platform::formatMessage(mf::LoadResString(id), values);
}

// Sentences joined by two blanks, after three, ending the paragraph.
std::string paragraph(const std::vector<std::string>& sentences)
{
    std::string text = "   ";
    for (std::size_t k = 0; k < sentences.size(); ++k)
        text += (k == 0 ? "" : "  ") + sentences[k];
    return text + "\r\n";
}

// The distribution's word in the sentences.
std::string distributionWord(int distribution)
{
    constexpr int kWords[] = {8077, 8078, 8079, 8076, 8080};
    return say(kWords[std::clamp(distribution, 0, cap::kDistributionCount - 1)]);
}

// "%s comes from an exponential distribution": the forms with "an".
bool takesAn(int distribution)
{
    return distribution == cap::kExponential || distribution == cap::kExtremeValue;
}

// The verdict on the smallest P-value: 0.10 or more, 0.05 to 0.10, 0.01 to 0.05, below 0.01.
int verdictOf(double p, int first)
{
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
    std::string s = say(opening, {data}) + number(confidence) + say(8112) + number(proportion);
    if (present(lower) && present(upper))
        s += say(8113) + number(lower) + say(8114) + number(upper);
    else if (present(lower))
        s += say(8121) + number(lower);
    else
        s += say(8120) + number(upper);
    return s + ".";
}

std::string summaryText(const cap::Results& r, const std::string& data, int n, const std::string& word)
{
    return paragraph({say(8081), say(8082), say(8083, {word, n, data}),
                      number(r.estimatedAbove + r.estimatedBelow) + say(8084), say(8085, {word})}) +
           "\r\n" + paragraph({say(8086, {word}), say(8087)});
}

std::string indicesText(const records::CProcDoc& record, const cap::Results& r, int n, int distribution)
{
    const auto shown = [&](int index) {
        return record.optionBlock1[static_cast<std::size_t>(cap::kWordIndexShown + index)] != 0 &&
               present(r.indices[static_cast<std::size_t>(index)]);
    };
    const double cp = r.indices[cap::kCp];
    const double cpk = r.indices[cap::kCpk];
    const double k = r.indices[cap::kK];
    std::vector<std::string> first{say(8091)};
    if (shown(cap::kCp)) {
        const int grade = cp < 1.0 ? 8094 : cp < 1.33 ? 8095 : cp < 2.0 ? 8096 : 8097;
        first.push_back(say(8092));
        first.push_back(say(8093) + number(cp) + say(grade));
    }
    if (shown(cap::kCpk)) {
        first.push_back(say(8098));
        first.push_back(say(8099) + number(cpk) + ".");
        // A quarter as the indices read, not as their last bits fall (1.2 and 0.9 differ by 25 %).
        if (shown(cap::kCp) && cp != 0.0 && (cp - cpk) / cp >= 0.25 - 1e-12)
            first.push_back(say(8100));
    }
    if (shown(cap::kK)) {
        first.push_back(say(8101));
        first.push_back(say(8102) + number(k) + say(8103) + number(std::fabs(k) * 100) + say(k >= 0 ? 8104 : 8105));
    }
    std::string text = paragraph(first);
    const double confidence = record.optionValue(cap::kValueIndicesConfidence);
    const bool both = record.optionBlock1[cap::kWordHasUpper] != 0 && record.optionBlock1[cap::kWordHasLower] != 0;
    if (distribution == cap::kNormal && both && present(confidence) && confidence != 0.0)
        text += "\r\n" + paragraph({say(8106), say(8107) + number(confidence) + say(8108, {n})});
    return text;
}

std::string normalityText(const cap::Results& r, const std::string& data, int n)
{
    std::vector<std::string> first{say(7761, {data})};
    if (present(r.normalityChiSquareP))
        first.push_back(say(7763, {data, static_cast<int>(std::lround(r.normalityClasses))}));
    else
        first.push_back(say(7762));
    first.push_back(say(7776));
    if (!present(r.shapiroWilkP))
        first.push_back(say(n <= 1 ? 7769 : n <= 2000 ? 7771 : 7770));
    first.push_back(say(7772));
    if (!present(r.skewnessTestP))
        first.push_back(say(7773));
    first.push_back(say(7774));
    if (!present(r.kurtosisTestP))
        first.push_back(say(7775));
    std::string text = paragraph(first);
    double lowest = 2.0;
    for (const double p : {r.normalityChiSquareP, r.shapiroWilkP, r.skewnessTestP, r.kurtosisTestP})
        if (present(p))
            lowest = std::min(lowest, p);
    if (lowest <= 1.0)
        text += "\r\n" + paragraph({say(7768) + mf::FormatProbability(lowest, 16) + ".", say(verdictOf(lowest, 7764), {data})});
    return text;
}

std::string goodnessText(const cap::Results& r, const std::string& data, int n, int distribution)
{
    // Below 30 values the pane holds only its refusal.
    if (n < 30)
        return {};
    const std::string word = distributionWord(distribution);
    std::vector<std::string> first{say(takesAn(distribution) ? 7782 : 7781, {data, word})};
    if (present(r.fitChiSquareP)) {
        first.push_back(say(7786, {data}));
    } else {
        first.push_back(say(7784));
        first.push_back(say(7785));
    }
    first.push_back(say(7796, {data, word}));
    first.push_back(say(7797) + number(r.fitKolmogorovDN) + ".");
    std::string text = paragraph(first);
    double lowest = 2.0;
    for (const double p : {r.fitChiSquareP, r.fitKolmogorovP})
        if (present(p))
            lowest = std::min(lowest, p);
    if (lowest <= 1.0)
        text += "\r\n" + paragraph({say(7791) + mf::FormatProbability(lowest, 16) + ".",
                                    say(verdictOf(lowest, takesAn(distribution) ? 7792 : 7787), {data, word})});
    return text;
}

std::string toleranceText(const records::CProcDoc& record, const cap::Results& r, const std::string& data)
{
    const bool both = present(r.toleranceLower) && present(r.toleranceUpper);
    const char* sign = both ? "+/-" : present(r.toleranceLower) ? "-" : "+";
    return paragraph({limitsSentence(8111, data, record.optionValue(cap::kValueToleranceConfidence),
                                     record.optionValue(cap::kValueToleranceProportion), r.toleranceLower,
                                     r.toleranceUpper),
                      say(8115) + sign + number(r.toleranceFactor) + say(8116), say(8117), say(8118), say(8119)});
}

std::string freeLimitsText(const records::CProcDoc& record, const cap::Results& r, const std::string& data)
{
    const bool both = present(r.freeLower) && present(r.freeUpper);
    const int depth = record.optionBlock1[cap::kWordIntervalDepth];
    std::string basis;
    if (depth == 1)
        basis = say(both ? 8123 : present(r.freeLower) ? 8131 : 8132);
    else
        basis = say(both ? 8124 : 8133, {depth});
    return paragraph({limitsSentence(8122, data, r.freeConfidence, r.freeProportion, r.freeLower, r.freeUpper), basis,
                      say(8117)});
}

std::string nonNormalText(const std::string& data)
{
    return paragraph({say(8126, {data}), say(8127, {data}), say(8128), say(8129), say(8130)});
}

std::string capabilityPlotText(const records::CProcDoc& record, const cap::Results& r, const std::string& data,
                               int distribution)
{
    const bool upper = record.optionBlock1[cap::kWordHasUpper] != 0;
    const bool lower = record.optionBlock1[cap::kWordHasLower] != 0;
    const CapabilityTargets targets = TargetsOf(record);
    const double half = record.optionValue(cap::kValueSigmaMultiple) / 2;
    std::vector<std::string> s{say(8141, {data, distributionWord(distribution)}), say(upper && lower ? 8142 : 8143)};
    if (distribution == cap::kNormal)
        s.push_back(say(upper && lower ? 8144 : upper ? 8146 : 8147) + number(half) + say(8145));
    else
        s.push_back(say(upper && lower ? 8148 : upper ? 8150 : 8151) + number(half) + say(8149));
    const bool upperInside = !upper || (present(r.naturalUpper) && targets.upper >= r.naturalUpper);
    const bool lowerInside = !lower || (present(r.naturalLower) && targets.lower <= r.naturalLower);
    const bool capable = upperInside && lowerInside;
    s.push_back(say(upper && lower ? (capable ? 8152 : 8153) : upper ? (capable ? 8154 : 8155) : (capable ? 8156 : 8157)));
    const double outside = r.estimatedAbove + r.estimatedBelow;
    s.push_back(say(8158) + number(outside / 100) + say(8159) + number(outside) + say(8160));
    return paragraph(s);
}

std::string probabilityPlotText(const records::CProcDoc& record, const std::string& data, int distribution)
{
    std::vector<std::string> s{say(7134, {data, distributionWord(distribution)}), say(7135), say(7136), say(7137)};
    if (record.optionBlock1[cap::kWordProbPlotLine] != 0) {
        s.push_back(say(7138));
        s.push_back(say(7139));
    }
    s.push_back(say(7140));
    return paragraph(s);
}

} // namespace

std::string CapableInterpret(records::CProcDoc& record, int item)
{
    if (record.errorMessageId != 0)
        return {};
    const cap::Results& r = record.results<cap::Results>();
    const std::string data = mf::TrimBlanks(record.variableTable[cap::kEntryData].expression);
    const int n = static_cast<int>(std::lround(r.sampleCount));
    const int distribution = CapabilitySettingsOf(record).distribution;
    switch (item) {
    case cap::kSummaryItem:
        return summaryText(r, data, n, distributionWord(distribution));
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
