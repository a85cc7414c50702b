// The Commentator's paragraphs of the variance components' panes: the sentences are strings of
// the module's resources, filled with the data's and the factors' names.

#include <algorithm>

#include "modules/basic2/duvale_module.h"
#include "modules/basic2/varcomp_compute.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "records/missing_value.h"

namespace duvale {
namespace {

namespace mf = modframework;
using namespace records::varcomp;

// Two blanks; it also ends some sections, so a trailing gap is normal before the closing line
// breaks.
const std::string kSpace = "  ";

// An unscoped enum, so that an id converts to the int which LoadResString takes. The ids are not
// one run: the sentences shared by the residual panes lie below 8461.
enum Sentence : int {
    kOpening = 8461,
    kRandomFactors = 8462,
    kWhatComponentsAre = 8463,
    kLargestSource = 8464,
    kBeforePercent = 8465,
    kAfterPercent = 8466,
    kMeansTable = 8467,
    kPlotInnermost = 8468,
    kPlotNested = 8469,
    kPlotBars = 8470,
    kPlotSpread = 8471,
    kNoPercent = 8472,
    kResidualName = 8473,
    kLevelResiduals = 8413,
    kLevelSpread = 8415,
    kResidualMeaning = 8475,
    kPredictedResiduals = 8416,
    kPredictedMeaning = 8419,
    kRandomScatter = 8420,
    kFunnel = 8421,
    kRowResiduals = 8422,
    kRowPatterns = 8423,
    kPerfectFit = 8476,
};

} // namespace

// Builds one pane's paragraph by joining resource sentences chosen by the section, with names
// taken from the record's input entries. Nothing is computed here: the shares and the perfect-fit
// flag must already stand in the stored results.
std::string VarcompInterpret(const records::CProcDoc& record, int section)
{
    // The const is cast away just to reach the stored results; they are bound to a const reference
    // and read, not changed.
    const Results& results = const_cast<records::CProcDoc&>(record).results<Results>();
    const std::string data = mf::TrimBlanks(record.variableTable[kAData].expression);
    const int k = std::clamp(record.optionBlock1[kOptFactorCount], 0, kMaxFactors);
    // An index outside 0 to k - 1 gives an empty name instead of reading beyond the factor
    // columns.
    const auto factor = [&](int i) {
        return i >= 0 && i < k ? mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(kBFactors + i)].expression)
                               : std::string();
    };
    const auto s = [](int id) { return mf::LoadResString(id); };
    // The inner max keeps the upper bound at 0 when there are no factors; std::clamp needs its
    // upper bound to be no less than its lower one.
    const int plotted = std::clamp(record.optionBlock1[kOptPlotFactor], 0, std::max(k - 1, 0));
    const int residual = std::clamp(record.optionBlock1[kOptResidualPlotFactor], 0, std::max(k - 1, 0));
    // Empty unless the fit is perfect, so the residual sections can append it without a test of
    // their own.
    const std::string perfect = results.perfectFit ? s(kPerfectFit) : std::string();
    std::string text = "   ";
    switch (section) {
    case kSummaryItem:
        text += FilledString(kOpening, {data, std::to_string(k)}) + kSpace + s(kRandomFactors) + kSpace +
                s(kWhatComponentsAre) + kSpace;
        if (!records::isMissing(results.largestSharePercent)) {
            // Sources count the factors from 0 and then the residual. With k = 3, source 1 is the
            // second factor's name and source 3 takes the residual's name.
            const int source = results.largestShareSource;
            text += FilledString(kLargestSource, {source < k ? factor(source) : s(kResidualName)}) + kSpace +
                    s(kBeforePercent) + mf::FormatNumber(results.largestSharePercent, 16) +
                    FilledString(kAfterPercent, {data});
        } else {
            text += s(kNoPercent);
        }
        break;
    case kMeansItem:
        text += FilledString(kMeansTable, {std::to_string(static_cast<int>(results.usedCount)), data}) + kSpace;
        break;
    case kComponentsPlotItem:
        // A factor with another one inside it is described together with that next factor. With k
        // = 3, plotted = 1 names factors 1 and 2 (from 0), while plotted = 2 is the innermost and
        // takes the other sentence.
        if (plotted < k - 1)
            text += FilledString(kPlotNested, {data, factor(plotted), factor(plotted + 1), factor(plotted)});
        else
            text += FilledString(kPlotInnermost, {data, factor(plotted)});
        text += kSpace + FilledString(kPlotBars, {data, factor(plotted)}) + kSpace;
        if (plotted < k - 1)
            text += FilledString(kPlotSpread, {factor(plotted + 1), factor(plotted)});
        break;
    case kLevelResidualItem:
        text += FilledString(kLevelResiduals, {factor(residual)}) + kSpace + s(kResidualMeaning) + kSpace +
                FilledString(kLevelSpread, {factor(residual)}) + kSpace + perfect;
        break;
    case kPredictedResidualItem:
        text += FilledString(kPredictedResiduals, {data}) + kSpace + FilledString(kPredictedMeaning, {data}) + kSpace +
                s(kRandomScatter) + kSpace + FilledString(kFunnel, {data, data, data}) + kSpace + perfect;
        break;
    case kRowResidualItem:
        text += s(kRowResiduals) + kSpace + s(kRowPatterns) + kSpace + perfect;
        break;
    default:
        // A section without commentary returns an empty string, without the indent already put
        // into the text.
        return {};
    }
    return text + "\r\n\r\n";
}

} // namespace duvale
