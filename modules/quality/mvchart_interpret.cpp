/*
 * Writes the commentary on a multivariate control chart by picking numbered sentences and filling
 * counts into them. The wording depends on whether standard values were given, on how many points
 * are beyond the limit or excluded, and on whether the chart shows points or glyphs. The summary
 * also weighs the number beyond the limit against chance, using a binomial tail. The counts are
 * read from the record as they stand, so the analysis must have filled them in. A record with an
 * error, or an item with no commentary, gives an empty string.
 */
#include "modules/quality/mvchart_interpret.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "modules/framework/module_distributions.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/quality/sentences.h"
#include "records/mvchart_layout.h"

namespace quental {
namespace {

namespace mv = records::mvchart;
namespace mf = modframework;

// The sentence with its "%d"s filled in order.
std::string say(int id, std::initializer_list<int> values)
{
    std::string s = Say(id);
    // The search resumes after each inserted number, so values go in from left to right. Surplus
    // values are dropped, and surplus placeholders stay in the text.
    std::size_t from = 0;
    for (const int value : values) {
        const std::size_t at = s.find("%d", from);
        if (at == std::string::npos)
            break;
        const std::string number = std::to_string(value);
        s.replace(at, 2, number);
        from = at + number.size();
    }
    return s;
}

} // namespace

double ChanceOfBeyond(int beyond, int cases, double alphaPercent)
{
    // Zero or more points beyond is certain, so no tail is needed. For 1 of 20 cases at 5 percent
    // the tail is 1 - 0.95^20, about 0.64.
    if (beyond <= 0)
        return 1.0;
    // The upper tail itself: 1 minus the lower terms loses the digits of a small chance.
    return modframework::BinomialUpperTail(beyond, cases, alphaPercent / 100.0);
}

std::string MvchartInterpret(const records::CProcDoc& record, int item)
{
    if (record.errorMessageId != 0)
        return {};
    const auto& words = record.optionBlock1;
    const double alpha = record.optionValue(mv::kValueAlphaPercent);
    const int m = words[mv::kWordIncludedCount];
    const int p = words[mv::kWordVariableCount];
    const int b = words[mv::kWordBeyondCount];
    const int e = words[mv::kWordExcludedCount];
    // Either entry alone, means or covariances, is enough to choose the wording for given
    // standards.
    const bool standard = !mf::IsBlankString(record.columnTable[mv::kEntryStandardMeans].expression) ||
                          !mf::IsBlankString(record.columnTable[mv::kEntryStandardCovariances].expression);
    const int distance = standard ? 6040 : 6039;
    switch (item) {
    case mv::kSummaryItem: {
        // The first paragraph keeps the blanks after its last sentence.
        std::string text =
            Paragraph({say(6021, {p}), Say(6022), Say(6023), Say(standard ? 6025 : 6024)}, kOpenParagraphEnd);
        std::vector<std::string> s{Say(6026), Say(6027) + mf::FormatNumber(alpha, 16) + Say(6028)};
        // Six wordings cover none, one or several excluded rows, each with one or another number
        // beyond. Sentence 6031 takes b before e, so the order in the braces matters.
        if (e == 0)
            s.push_back(b == 1 ? Say(6030) : say(6029, {b}));
        else if (e == 1)
            s.push_back(b == 1 ? Say(6034) : say(6033, {b}));
        else
            s.push_back(b == 1 ? say(6032, {e}) : say(6031, {b, e}));
        const double chance = ChanceOfBeyond(b, m, alpha);
        // The cut is a fixed 0.05, not alpha. At alpha 5 percent with 20 cases, 1 point beyond
        // gives about 0.64 and sentence 6037, while 4 give about 0.016 and sentence 6036.
        s.push_back(say(6035, {b}) + mf::FormatProbability(chance, 16) + Say(chance >= 0.05 ? 6037 : 6036));
        return text + Paragraph(s);
    }
    case mv::kReportItem: {
        std::vector<std::string> s{say(6038, {m}), Say(distance)};
        // With nothing beyond the limit neither branch runs, and the paragraph ends after the
        // distance sentence.
        if (b == 1) {
            s.push_back(Say(6041));
            s.push_back(say(6042, {p}));
        } else if (b > 1) {
            s.push_back(say(6043, {b}));
            s.push_back(say(6044, {p}));
        }
        return Paragraph(s);
    }
    case mv::kChartItem: {
        std::vector<std::string> s{say(6045, {m}), Say(6046), Say(distance)};
        if (words[mv::kWordChartGlyphs] == 0) {
            if (b == 1)
                s.push_back(Say(6047));
            else if (b > 1)
                s.push_back(say(6048, {b}));
        } else {
            if (b == 1)
                s.push_back(Say(6051));
            else if (b > 1)
                s.push_back(say(6052, {b}));
            // These two sentences follow the singular and the plural form alike, but only in glyph
            // mode.
            if (b > 0) {
                s.push_back(say(6053, {p}));
                s.push_back(Say(6054));
            }
        }
        if (e == 1)
            s.push_back(Say(6049));
        else if (e > 1)
            s.push_back(say(6050, {e}));
        return Paragraph(s);
    }
    case mv::kKeyGlyphItem:
        return Paragraph({Say(6055), Say(6056), Say(6057), Say(6058)});
    default:
        return {};
    }
}

} // namespace quental
