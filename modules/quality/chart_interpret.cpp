/*
 * Turns the stored results of a control chart into a paragraph of text for one pane.
 * ChartCommentary finds the chart kind from the record's code and hands over to VchartInterpret,
 * which maps the pane item to a section and calls that section's paragraph function. Those
 * functions read options, results and pane counts from the record without changing it, collect
 * numbered message sentences in order and join them with Paragraph. The pane counts and probe
 * values are taken as stored, so whatever fills them has to run first.
 */
#include "modules/quality/chart_interpret.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "modules/framework/module_distributions.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/framework/record_results.h"
#include "modules/quality/chart_record.h"
#include "modules/quality/sentences.h"
#include "platform/message_format.h"
#include "records/analysis_record.h"

namespace quental {
namespace {

namespace mf = modframework;

// The chance per point of falling beyond a chart's limits by chance: the tails beyond the
// multiples that are given.
double falseAlarm(double upper, double lower)
{
    // A missing multiple adds nothing, so a one-sided chart counts one tail. Multiples 3 and -3
    // give about 0.0027, 3 alone about 0.00135.
    return (Present(upper) ? mf::NormalCdf(-upper) : 0.0) + (Present(lower) ? mf::NormalCdf(lower) : 0.0);
}

std::string nameOf(const records::CProcDoc& record, int kind)
{
    const auto text = [&](int entry) {
        return mf::TrimBlanks(record.variableTable[static_cast<std::size_t>(entry)].expression);
    };
    // Input form 0 means observations, where one name is enough. Otherwise the statistic's column
    // is named, joined by the dispersion column for the subgroup kinds.
    if (OptionWord(record, cc::kWordInputForm) == 0)
        return text(cc::kEntryObservations);
    std::string name = text(cc::kEntryStatistic);
    if (cc::isSubgroupKind(kind))
        name += Say(6060) + text(cc::kEntryDispersion);
    return name;
}

// How many points beyond the limits; and how unlikely that many would be by chance.
std::string summaryParagraph(const records::CProcDoc& record, int kind)
{
    const cc::Results& r = modframework::ResultsOf<cc::Results>(record);
    std::vector<std::string> s;
    // The message number is 6061 plus the kind, so the kinds and these messages must keep the same
    // order.
    s.push_back(Say(6061 + kind, {nameOf(record, kind)}));
    s.push_back(Say(6075));
    if (kind == cc::kP || kind == cc::kNp)
        s.push_back(Say(6079) + SentenceNumber(r.centre) + ".");
    else if (kind == cc::kU || kind == cc::kC)
        s.push_back(Say(6080) + SentenceNumber(r.centre) + ".");
    else
        s.push_back(Say(6076) + SentenceNumber(r.centre) + Say(6077) + SentenceNumber(r.sigma) + ".");
    if (OptionWord(record, cc::kWordControlToStandard) == 0)
        s.push_back(Say(6078));
    // The subgroups used are those not excluded already: the excluded ones are not taken off again.
    const int n = static_cast<int>(std::lround(r.usedCount));
    const int b1 = r.beyondCount1;
    const int b2 = r.beyondCount2;
    const bool twoCharts = kind <= cc::kIndividuals;
    if (twoCharts) {
        if (b1 == 1 && b2 == 1)
            s.push_back(Say(6086, {n}));
        else if (b1 == 1)
            s.push_back(Say(6084, {n, b2}));
        else if (b2 == 1)
            s.push_back(Say(6085, {n, b1}));
        else
            s.push_back(Say(6083, {n, b1, b2}));
    } else {
        s.push_back(b1 == 1 ? Say(6082, {n}) : Say(6081, {n, b1}));
    }
    std::string_view end = kOpenParagraphEnd;
    // Kinds above kC get 0, which skips the probability sentence. A first chart with neither
    // multiple ends up the same way.
    const double p1 = kind <= cc::kC ? falseAlarm(record.optionValue(cc::kValueUpperSigma1),
                                                  record.optionValue(cc::kValueLowerSigma1))
                                     : 0.0;
    if (p1 != 0.0) {
        int k = b1;
        double p = p1;
        // The chart with more points beyond is judged, by its own multiples: counts 1 and 3 give k
        // = 3 and the second chart's p. A tie stays with the first chart. The individuals kind
        // takes its second count from mrSignalCount instead of b2.
        const int second = kind == cc::kIndividuals ? r.mrSignalCount : b2;
        if (twoCharts && second > b1) {
            k = second;
            p = falseAlarm(record.optionValue(cc::kValueUpperSigma2), record.optionValue(cc::kValueLowerSigma2));
        }
        // A chart without limits has no chance of a false alarm to speak of.
        if (p > 0.0 && n > 0) {
            // Zero or more points is a certainty, so k = 0 gives 1 without asking for the tail.
            // The verdict bands exclude their upper ends: 0.03 picks 6089, exactly 0.05 falls to
            // 6110.
            const double chance = k <= 0 ? 1.0 : mf::BinomialUpperTail(k, n, p);
            const int verdict = chance < 0.01 ? 6088 : chance < 0.05 ? 6089 : chance < 0.1 ? 6110 : 6090;
            s.push_back(Say(6087, {k}) + mf::FormatProbability(chance, 16) + Say(verdict));
            end = kParagraphEnd;
        }
    }
    return Paragraph(s, end);
}

std::string runsParagraph(const records::CProcDoc& record)
{
    const int letters = record.paneResults[cc::kPaneRunsLetters];
    std::vector<std::string> s{Say(6096), Say(6097), letters == 1 ? Say(6098) : Say(6099, {letters})};
    const std::int32_t flags = record.paneResults[cc::kPaneFirstViolationFlags];
    // The lowest set bit decides which rule is described. The bits run through the rules in groups
    // of kRunsRules, so the remainder gives the rule whichever group the bit is in. With no
    // letters the rule stays -1 and the paragraph stops after the count.
    int rule = -1;
    for (int bit = 0; bit < 12 && letters > 0; ++bit)
        if (flags & (1 << bit)) {
            rule = bit % cc::kRunsRules;
            break;
        }
    if (rule < 0)
        return Paragraph(s, kOpenParagraphEnd);
    const auto param = [&](int k) { return OptionWord(record, cc::kWordRunsRuleParams + k); };
    const auto sigma = [&](int k) { return SentenceNumber(record.optionValue(cc::kValueRunsSigmaC + k)); };
    s.push_back(Say(6100));
    s.push_back(Say(6101, {std::string(1, static_cast<char>('A' + rule)), record.paneResults[cc::kPaneFirstViolation]}));
    switch (rule) {
    case 0:
        s.push_back(Say(6102, {param(0)}));
        break;
    case 1:
        s.push_back(Say(6103, {param(1)}));
        break;
    case 2:
    case 3: {
        // These parameters come in pairs, the window first and the count second: rule 2 reads 2
        // and 3, rule 3 reads 4 and 5. The sentence takes the count first, hence the swapped
        // order.
        const int at = rule == 2 ? 2 : 4;
        s.push_back(Say(6104, {param(at + 1), param(at)}) + sigma(rule - 2) + Say(6105));
        break;
    }
    case 4:
        s.push_back(Say(6106, {param(6)}) + sigma(2) + Say(6107));
        break;
    default:
        s.push_back(Say(6108, {param(7)}) + sigma(3) + Say(6109));
        break;
    }
    return Paragraph(s);
}

std::string capabilityParagraph(const records::CProcDoc& record)
{
    const cc::Results& r = modframework::ResultsOf<cc::Results>(record);
    if (!Present(record.optionValue(cc::kValueUsl)) && !Present(record.optionValue(cc::kValueLsl)))
        return Paragraph({Say(6094), Say(6095)}, kOpenParagraphEnd);
    // The index is the place of the switch in the capability block: 0 for Cp, 1 for Cpk and 6 for
    // k.
    const auto on = [&](int index) { return OptionWord(record, cc::kWordCapabilityOn + index) != 0; };
    std::vector<std::string> s{Say(6111)};
    const bool cp = on(0) && Present(r.cp);
    if (cp) {
        s.push_back(Say(6112));
        // A value on a boundary goes to the higher grade: 1.2 gives 8095, 1.33 gives 8096 and 2.0
        // gives 8097.
        const int grade = r.cp < 1.0 ? 8094 : r.cp < 1.33 ? 8095 : r.cp < 2.0 ? 8096 : 8097;
        s.push_back(Say(8093) + SentenceNumber(r.cp) + Say(grade));
    }
    if (on(1) && Present(r.cpk)) {
        s.push_back(Say(6113));
        s.push_back(Say(8099) + SentenceNumber(r.cpk) + ".");
        // Remarks on a Cpk at least a quarter below Cp: 2.0 and 1.5 give exactly 0.25 and qualify.
        // Cp must be switched on too, and a zero Cp is kept out of the division.
        if (cp && r.cp != 0.0 && (r.cp - r.cpk) / r.cp >= 0.25)
            s.push_back(Say(8100));
    }
    if (on(6) && Present(r.k)) {
        s.push_back(Say(8101));
        // The percentage drops the sign and the closing sentence carries it: k = -0.2 reads as 20
        // with 8105.
        s.push_back(Say(8102) + SentenceNumber(r.k) + Say(8103) + SentenceNumber(std::fabs(r.k) * 100.0) +
                    Say(r.k >= 0.0 ? 8104 : 8105));
        return Paragraph(s);
    }
    return Paragraph(s, kOpenParagraphEnd);
}

// The beyond and excluded sentences of a chart; the end of the paragraph they close.
std::string_view chartCounts(std::vector<std::string>& s, const records::CProcDoc& record, int beyond, int excluded)
{
    s.push_back(beyond == 1 ? Say(6130) : Say(6114, {beyond}));
    // The excluded count is left out when the limits are specified by the user. The returned end
    // depends on whether that sentence was added, so the caller has to pass it on to Paragraph.
    if (excluded > 0 && OptionWord(record, cc::kWordSpecifyLimits) == 0) {
        s.push_back(excluded == 1 ? Say(6131) : Say(6115, {excluded}));
        return kParagraphEnd;
    }
    return kOpenParagraphEnd;
}

std::string chartParagraph(const records::CProcDoc& record, int kind, bool second)
{
    const int n = static_cast<int>(std::lround(modframework::ResultsOf<cc::Results>(record).usedCount));
    std::vector<std::string> s;
    std::string_view end = kParagraphEnd;
    if (!second) {
        s.push_back(Say(6116 + kind, {n}));
        if (cc::isCusumKind(kind)) {
            s.push_back(Say(6151));
            s.push_back(Say(6152));
        } else {
            end = chartCounts(s, record, record.paneResults[cc::kPaneChart1Beyond],
                              record.paneResults[cc::kPaneChart1Excluded]);
        }
    } else {
        const int id = kind == cc::kXbarS ? 6133 : kind == cc::kXbarS2 ? 6134 : cc::isIndividualsKind(kind) ? 6135 : 6132;
        s.push_back(Say(id, {n}));
        end = chartCounts(s, record, record.paneResults[cc::kPaneChart2Beyond], record.paneResults[cc::kPaneChart2Excluded]);
    }
    return Paragraph(s, end);
}

std::string toleranceParagraph(const records::CProcDoc& record, int kind)
{
    std::vector<std::string> s{Say(6136, {nameOf(record, kind)})};
    if (!Present(record.optionValue(cc::kValueUsl)) && !Present(record.optionValue(cc::kValueLsl))) {
        s.push_back(Say(6137));
    } else {
        const int observations = record.paneResults[cc::kPaneToleranceObservations];
        const int beyond = record.paneResults[cc::kPaneSpecBeyond];
        // With no observations counted the share is left out, which also avoids dividing by zero.
        // 3 beyond of 150 gives 2 percent.
        if (observations > 0)
            s.push_back(Say(6138) + SentenceNumber(100.0 * beyond / observations) + Say(6139, {observations}));
    }
    return Paragraph(s, kOpenParagraphEnd);
}

std::string ocParagraph(const records::CProcDoc& record, int kind)
{
    const int opening = kind == cc::kP ? 6141 : kind == cc::kNp || kind == cc::kC ? 6142 : kind == cc::kU ? 6143 : 6140;
    const int example = kind == cc::kP ? 6147 : kind == cc::kNp || kind == cc::kC ? 6148 : kind == cc::kU ? 6149 : 6146;
    return Paragraph({Say(opening), Say(6144), Say(6145),
                      Say(example) + SentenceNumber(record.paneResultDoubles[cc::kPaneOcProbeLevel]) + ".",
                      Say(6150) + SentenceNumber(record.paneResultDoubles[cc::kPaneOcProbeAcceptance]) + "."});
}

} // namespace

std::string VchartInterpret(const records::CProcDoc& record, int item, int kind)
{
    if (record.errorMessageId != 0)
        return {};
    int section = item;
    // The same item number holds different panes in different kinds, so it is translated to a
    // section first. Item 9 of an attribute chart becomes 11, the OC curve, and item 3 from
    // kMaIndividuals on becomes 4, the capability indices.
    if ((item == 10 && (kind == cc::kIndividuals || (kind >= cc::kMaIndividuals && kind <= cc::kCusumIndividuals))) ||
        (item == 9 && cc::isAttributeKind(kind)))
        section = 11;
    else if (item == 3 && kind >= cc::kMaIndividuals)
        section = 4;
    switch (section) {
    case 1:
        return summaryParagraph(record, kind);
    case 2:
        return Paragraph({Say(6091), Say(6092), Say(6093)});
    case 3:
        return runsParagraph(record);
    case 4:
        return capabilityParagraph(record);
    case 8:
        return chartParagraph(record, kind, false);
    case 9:
        return chartParagraph(record, kind, true);
    case 10:
        return toleranceParagraph(record, kind);
    case 11:
        return ocParagraph(record, kind);
    default:
        return {};
    }
}

std::string ChartCommentary(const records::CProcDoc& record, int item)
{
    for (int kind = 0; kind < cc::kKindCount; ++kind)
        if (cc::kKinds[static_cast<std::size_t>(kind)].code == record.procCode)
            return VchartInterpret(record, item, kind);
    return {};
}

} // namespace quental
