/*
 * Writes the interpretation paragraph of each Probability Distributions item and hands a record's
 * items to the Commentator. ProbdistInterpret chooses strings by section and fills them with the
 * distribution's name and figures read from the record's options and results; it changes nothing
 * in the record. AskCommentator returns the text to its caller, while SendToCommentator makes the
 * same call with a different last argument and drops the text.
 */
#include "modules/basic2/duvale_module.h"

#include "commentary/notarin.h"
#include "modules/basic2/probdist.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "records/entry_points.h"
#include "records/missing_value.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace duvale {
namespace {

namespace ids = resource_ids::kiplar;

namespace mf = modframework;

const std::string kSpace = "  ";

// A string of the module whose one %s is the distribution's name.
std::string withName(int stringId, const std::string& name)
{
    std::string text = mf::LoadResString(stringId);
    // Only the first %s is replaced, and a string without one comes back as loaded.
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

std::string number(double value) { return mf::FormatNumber(value, 16); }

} // namespace

std::string ProbdistInterpret(const records::CProcDoc& record, int section)
{
    const int distribution = record.optionBlock1[kOptSelectedDistribution];
    const bool counts = IsCountDistribution(distribution);
    // An index outside the catalogue gives an empty name instead of a string id beyond the names.
    const std::string name =
        distribution >= 0 && distribution < kDistributionCount ? mf::LoadResString(ids::kFirstName + distribution) : "";
    const auto s = [](int id) { return mf::LoadResString(id); };
    const auto result = [&](int index) { return record.paneResultDoubles[static_cast<std::size_t>(index)]; };
    std::string text = "   ";
    switch (section) {
    case kSummaryItem:
        text += s(7703) + kSpace + withName(7704, name) + kSpace + s(7705) + kSpace + s(7706);
        break;
    case kTailAreasItem: {
        // Only the first of the values is interpreted. Here x is the typed critical value and the
        // areas are computed; the critical values item below runs the other way, from a typed tail
        // area to a computed quantile.
        const std::string x = number(record.optionValue(kValueCriticalValues));
        text += withName(7711, name) + kSpace + s(7712) + kSpace + s(7713) + kSpace;
        text += s(7714) + x + s(7715) + mf::FormatProbability(result(kResultFirstLowerTail), 16) + "." + kSpace;
        text += s(7716) + x + s(7715) + mf::FormatProbability(result(kResultFirstUpperTail), 16) + "." + kSpace;
        // The sentence is left out when the density is missing. A count distribution takes string
        // 7717, a continuous one 7718.
        if (!records::isMissing(result(kResultFirstDensity)))
            text += s(counts ? 7717 : 7718) + x + s(7715) + number(result(kResultFirstDensity)) + "." + kSpace;
        break;
    }
    case kCriticalValuesItem: {
        const std::string q = number(result(kResultFirstQuantile));
        text += withName(7721, name) + kSpace + s(7722) + kSpace + withName(7723, name) + kSpace + s(7724) + q +
                s(7725) + q + s(7726) + mf::FormatProbability(record.optionValue(kValueTailAreas), 16) + ".";
        break;
    }
    case kRandomNumbersItem:
        text += withName(7731, name) + kSpace + s(7732) + kSpace + s(7733) + kSpace + s(7734) + kSpace + s(7735);
        break;
    // Sections 8 to 12 are the five plots at those positions, counted from 1, in the analysis's
    // builder table.
    case 8:
        text += counts ? withName(7737, name) + kSpace + s(7739) : withName(7736, name) + kSpace + s(7738);
        break;
    case 9:
        text += withName(7741, name) + kSpace + s(7742);
        break;
    case 10:
        text += withName(7743, name) + kSpace + s(7744);
        break;
    case 11:
        text += withName(7745, name) + kSpace + s(7744);
        break;
    case 12:
        text += withName(7746, name) + kSpace + s(counts ? 7748 : 7747) + kSpace + s(7749);
        break;
    default:
        // An item without a paragraph gives an empty text, without the indent and the closing line
        // breaks.
        return {};
    }
    return text + "\r\n\r\n";
}

void AskCommentator(records::CProcDoc& record, int item, std::string& buffer)
{
    notarin::Interpret(&record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 0);
}

void SendToCommentator(records::CProcDoc& record, int item)
{
    std::string buffer;
    notarin::Interpret(&record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 1);
}

} // namespace duvale
