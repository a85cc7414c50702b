/*
 * Builds the English paragraphs that explain each pane of the Weibull analysis, and supplies the
 * sentence helpers that join and fill texts loaded by resource id. WeibullInterpret picks the
 * paragraph by section and only reads options and results already stored in the record, so the
 * computation has to run before it. Each paragraph opens with three blanks and closes with
 * kParagraphEnd. The last two functions go the other way: they hand a record and an item to
 * notarin::Interpret, which works on a text buffer.
 */
#include "modules/basic3/tervale_interpret.h"

#include <initializer_list>
#include <string_view>
#include <variant>

#include "commentary/notarin.h"
#include "modules/basic3/life_intervals_analysis.h"
#include "modules/basic3/life_times_analysis.h"
#include "modules/basic3/dot_bubble_panes.h"
#include "modules/basic3/subset_panes.h"
#include "modules/basic3/surfplot_panes.h"
#include "modules/framework/custom_chart.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "records/analysis_record.h"
#include "records/distfit_layout.h"
#include "records/entry_points.h"
#include "records/life_tables_layout.h"
#include "records/custom_chart_layout.h"
#include "records/dot_bubble_layout.h"
#include "records/surfplot_layout.h"
#include "records/subset_layout.h"
#include "records/weibull_layout.h"

namespace tervale {
namespace {

namespace mf = modframework;
using namespace records::weibull;

constexpr const char* kJoin = "  ";
constexpr const char* kParagraphEnd = "\r\n\r\n";


std::string Number(double value) { return mf::FormatNumber(value, 16); }

} // namespace

// Scans the pattern once and appends to a separate text, so a percent sign inside an inserted
// value, such as a variable's name, is never taken for a hole. With the value 5, "%d%%" becomes
// "5%".
std::string FillSentence(int id, std::initializer_list<std::variant<std::string, int>> values)
{
    const std::string pattern = mf::LoadResString(id);
    std::string text;
    auto next = values.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A percent sign in the last place has no letter after it and is copied as it stands.
        if (pattern[i] != '%' || i + 1 >= pattern.size()) {
            text += pattern[i];
            continue;
        }
        const char kind = pattern[++i];
        if (kind == '%') {
            text += '%';
        } else if ((kind == 's' || kind == 'd') && next != values.end()) {
            // The type held by the value decides how it is written, not the letter: %s and %d are
            // interchangeable here.
            text += std::holds_alternative<std::string>(*next) ? std::get<std::string>(*next)
                                                                : std::to_string(std::get<int>(*next));
            ++next;
        } else {
            // An unknown letter, or a hole with no value left to fill it, stays in the text as
            // written. Surplus values are ignored.
            text += '%';
            text += kind;
        }
    }
    return text;
}

std::string Sentence(int id) { return mf::LoadResString(id); }

std::string Sentences(std::initializer_list<std::string> sentences)
{
    std::string text;
    // The blanks go in front of a sentence only once some text exists, so empty sentences at the
    // start leave no gap, while an empty one further on still adds two blanks.
    for (const std::string& sentence : sentences)
        text += (text.empty() ? "" : kJoin) + sentence;
    return text;
}

std::string PercentileParagraph(double percent, double estimate)
{
    std::string text = Sentence(8977) + kJoin + Sentence(8978) + kJoin;
    // A missing percent drops the whole example, estimate included, and the paragraph runs
    // straight on to its closing sentence.
    if (!Missing(percent))
        text += Sentence(8979) + Number(percent) + Sentence(8980) + Number(estimate) + "." + kJoin;
    return text + Sentence(8981);
}

// The level is printed only for a single group with limits. With several groups both arguments go
// unused and the text ends in the joining blanks.
std::string LimitsParagraph(int first, int second, bool single, bool limits, double level)
{
    std::string text = Sentence(first) + kJoin + Sentence(second) + kJoin;
    if (single)
        text += limits ? Sentence(8987) + Number(level) + Sentence(8988) : Sentence(8986);
    return text;
}

// The distribution function sentences: density, CDF, survivor, log survivor, hazard.
std::string FunctionParagraph(int kind, const std::string& distribution)
{
    // Both tables are indexed by kind without a check, so it must lie between 0 and 4. Survivor
    // and log survivor share their second sentence, hence 7838 twice.
    static constexpr int kFirst[] = {7831, 7832, 7833, 7834, 7835};
    static constexpr int kSecond[] = {7836, 7837, 7838, 7838, 7839};
    std::string text = "   " + FillSentence(kFirst[kind], {distribution}) + kJoin + Sentence(kSecond[kind]);
    if (kind == 4)
        text += kJoin + Sentence(7840);
    return text + kParagraphEnd;
}

std::string WeibullInterpret(const records::CProcDoc& record, int section)
{
    const std::string variable = record.variableTable[kAData].expression;
    const std::string distribution = Sentence(7702);
    const auto& word = record.optionBlock1;
    const int groups = word[kOptGroupCount];
    switch (section) {
    case kSummaryItem: {
        const int n = record.paneResults[kResultSampleSize];
        std::string text = "   " + FillSentence(8954, {variable}) + kJoin +
                           Sentence(word[kOptMethod] == kRankRegression ? 8955 : 8956) + kJoin + Sentence(8957) +
                           Number(record.optionValue(kValueStart)) + ".";
        if (groups > 1)
            text += kJoin + FillSentence(8958, {groups});
        // The second number is the rows less the failures: 20 rows with 15 failures are reported
        // as 20 and 5.
        text += kJoin + FillSentence(8959, {n, n - record.paneResults[kResultFailures]});
        return text + kJoin + Sentence(5611) + kParagraphEnd;
    }
    case kTailAreasItem:
    case kCriticalValuesItem: {
        // The two tables mirror each other: tail areas turn a value into a probability, critical
        // values a probability into a value. That is why the two number formats swap places
        // between input and result.
        const bool tails = section == kTailAreasItem;
        std::string text = "   " + Sentence(tails ? 8960 : 8961) + kJoin + Sentence(tails ? 7802 : 7806);
        const double first = record.optionValue(tails ? kValueTailFirst : kValueCriticalFirst);
        const double result = record.paneResultDoubles[tails ? kResultFirstTailArea : kResultFirstCriticalValue];
        // Only the first requested entry serves as the example, and it needs both its input and
        // its result; otherwise the general sentences stand alone.
        if (!Missing(first) && !Missing(result))
            text += kJoin + Sentence(tails ? 7803 : 8962) + (tails ? Number(first) : mf::FormatProbability(first, 16)) +
                    Sentence(tails ? 7804 : 7808) + (tails ? mf::FormatProbability(result, 16) : Number(result)) + ".";
        return text + kParagraphEnd;
    }
    case kPlotItem: {
        std::string text = "   " + Sentence(8963) + kJoin + Sentence(8964) + kJoin + Sentence(8965) + kJoin +
                           Sentence(8966) + kJoin + "   ";
        if (word[kOptMethod] == kRankRegression)
            text += Sentence(8967) + kJoin + Sentence(8968);
        else
            text += Sentence(8969) + kJoin + Sentence(8970);
        return text + kParagraphEnd;
    }
    case kHistogramItem: {
        std::string text = "   " + FillSentence(7821, {variable}) + kJoin + FillSentence(7822, {word[kOptClassCount]}) +
                           Number(record.optionValue(kValueLowerLimit)) + Sentence(7823) +
                           Number(record.optionValue(kValueUpperLimit)) + "." + kJoin + Sentence(7824) + kJoin +
                           Sentence(7825) + kJoin + FillSentence(7826, {distribution}) + kJoin + Sentence(7827) + kJoin;
        if (record.paneResults[kResultOutside] > 0)
            text += FillSentence(7829, {record.paneResults[kResultOutside]}) + kJoin;
        if (groups > 1)
            text += Sentence(5609) + kJoin + Sentence(5610) + kJoin;
        return text + kParagraphEnd;
    }
    default:
        // The function items must stay consecutive and in FunctionParagraph's order, since the
        // distance from the first one is its kind. Any other section gives an empty string.
        if (section >= kFirstFunctionItem && section <= kLastFunctionItem)
            return FunctionParagraph(section - kFirstFunctionItem, distribution);
        return {};
    }
}

void AskCommentator(records::CProcDoc& record, int item, std::string& buffer)
{
    notarin::Interpret(&record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 0);
}

// Differs from AskCommentator in the last argument, 1 instead of 0, and in using a buffer of its
// own that is dropped on return, so the caller gets no text back.
void SendGraphParagraph(records::CProcDoc& record, int item)
{
    std::string buffer;
    notarin::Interpret(&record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 1);
}

} // namespace tervale
