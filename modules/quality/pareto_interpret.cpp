/*
 * Writes the explanatory text for the panes of a Pareto record. The summary gets three fixed
 * sentences; the frequency table and the charts get an opening with the number of classes and the
 * data name, a sentence that depends on the weighting, and one about the leading class. A record
 * with an error, or an item not handled here, yields an empty text.
 */
#include "modules/quality/pareto_interpret.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/framework/record_results.h"
#include "modules/quality/pareto_analysis.h"
#include "modules/quality/sentences.h"
#include "platform/message_format.h"
#include "records/analysis_record.h"
#include "records/pareto_layout.h"

namespace quental {
namespace {

namespace pa = records::pareto;
namespace mf = modframework;

// The sentence with its "%d" and "%s" filled in order.
std::string say(int id, std::initializer_list<std::string> values)
{
    std::string s = Say(id);
    std::size_t from = 0;
    for (const std::string& value : values) {
        // npos is the largest value, so min picks whichever placeholder comes first. Searching
        // resumes behind the inserted value, so a data name that itself contains "%d" is not
        // filled again.
        const std::size_t d = s.find("%d", from);
        const std::size_t t = s.find("%s", from);
        const std::size_t at = std::min(d, t);
        if (at == std::string::npos)
            break;
        s.replace(at, 2, value);
        from = at + value.size();
    }
    return s;
}

// A count or score: whole numbers in decimal, others as the program writes numbers.
std::string amount(double v)
{
    // The bound of 1e15 keeps the conversion to long long in range; larger and non-finite values
    // go through FormatNumber.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return std::to_string(static_cast<long long>(v));
    return mf::FormatNumber(v, 16);
}

} // namespace

std::string ParetoInterpret(const records::CProcDoc& record, int item)
{
    if (record.errorMessageId != 0)
        return {};
    if (item == pa::kSummaryItem)
        return Paragraph({Say(8051), Say(8052), Say(8053)}, "\r\n");
    if (item != pa::kFrequencyItem && item != pa::kChartItem && item != pa::kCumulativeChartItem)
        return {};
    const pa::Results& r = modframework::ResultsOf<pa::Results>(record);
    const bool tabulated = record.optionBlock1[pa::kWordTabulated] != 0;
    const bool weighted = record.optionBlock1[pa::kWordHasWeights] != 0;
    const std::string n = std::to_string(std::llround(r.distinctClassCount));
    const std::string data = ParetoDataName(record);
    const bool table = item == pa::kFrequencyItem;
    const int opening = tabulated ? (table ? 8062 : 8070) : (table ? 8061 : 8069);
    std::string top;
    const std::string* labels = record.columnTable[pa::kClassLabels].characters();
    // The labels lie end to end in fields of kLabelWidth characters, so class 2 starts after two
    // full fields. A negative topClass is raised to 0 before the conversion, which would otherwise
    // wrap to a huge offset, and the next test then leaves the name empty.
    const auto at = static_cast<std::size_t>(std::max(r.topClass, 0)) * pa::kLabelWidth;
    if (labels && r.topClass >= 0 && at < labels->size())
        top = mf::TrimBlanks(labels->substr(at, pa::kLabelWidth));
    std::vector<std::string> s{say(opening, {n, data})};
    s.push_back(Say(weighted ? 8066 : 8063));
    // With weights the classes are ranked by score, so the score is quoted in place of the count.
    s.push_back(say(weighted ? 8067 : 8064, {top}) + amount(weighted ? r.topClassScore : r.topClassCount) + Say(8068) +
                mf::FormatNumber(r.topClassPercent, 16) + Say(8065));
    return Paragraph(s, "\r\n");
}

} // namespace quental
