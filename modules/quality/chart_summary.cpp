// The Analysis Summary of every chart kind: the study, each chart's limits with the number of
// subgroups beyond them, the counts, the estimated and the standard parameters.

#include <cmath>
#include <string>

#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/quality/chart_constants.h"
#include "modules/quality/chart_record.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace quental {
namespace {

namespace ids = resource_ids::sovrin;
namespace mf = modframework;

constexpr char kEnd[] = "\r\n";

std::string text(int id)
{
    return mf::LoadResString(id);
}

std::string number(double value)
{
    return mf::FormatNumber(value, 16);
}

// The string with its "%d" replaced by the count.
std::string counted(int id, long long count)
{
    // Replaces the first "%d" alone. A string without one comes back unchanged and the count is
    // dropped.
    std::string s = text(id);
    if (const std::size_t at = s.find("%d"); at != std::string::npos)
        s.replace(at, 2, std::to_string(count));
    return s;
}

bool summaryPresent(double v)
{
    return !records::isMissing(v);
}

// The UCL, centre-line and LCL lines and the beyond count of one chart.
void limitLines(std::string& out, double upperMultiple, double lowerMultiple, double ucl, double cl, double lcl,
                int beyond)
{
    // A missing multiple stands for a limit that is not drawn, so its line is left out. The centre
    // line and the beyond count are printed either way.
    if (summaryPresent(upperMultiple))
        out += text(ids::kUclMultiple) + number(upperMultiple) + text(ids::kSigmaIs) + number(ucl) + kEnd;
    out += text(ids::kCenterline) + number(cl) + kEnd;
    if (summaryPresent(lowerMultiple))
        out += text(ids::kLclMultiple) + number(lowerMultiple) + text(ids::kSigmaIs) + number(lcl) + kEnd;
    out += kEnd;
    out += counted(ids::kBeyondLimitsCount, beyond) + kEnd;
}

int centreLabel(int kind)
{
    // The attribute labels must follow kMeanP in the order of the kinds: kP takes kMeanP itself
    // and the next kind the id after it.
    return cc::isAttributeKind(kind) ? ids::kMeanP + (kind - cc::kP) : ids::kProcessMean;
}

int sigmaLabel(int kind)
{
    return cc::isAttributeKind(kind) ? ids::kAttributeSigma : ids::kProcessSigma;
}

int dispersionLabel(int kind)
{
    if (kind == cc::kXbarS)
        return ids::kMeanSigma;
    if (kind == cc::kXbarS2)
        return ids::kPooledVariance;
    return cc::isIndividualsKind(kind) ? ids::kMeanMr2 : ids::kMeanRange;
}

} // namespace

std::string ErrorText(int id)
{
    // Small error codes are translated to their strings; an id outside these cases is itself taken
    // as the string's id.
    switch (id) {
    case 1:
        return text(ids::kInvalidData);
    case cc::kErrorOutOfMemory:
        return text(ids::kOutOfMemory);
    case 3:
        return text(ids::kNotEnoughData);
    default:
        return text(id);
    }
}

// Builds the pane from top to bottom and also writes to the record: the beyond, excluded and
// moving-range signal counts in its results are recounted here. Code that reads those counts
// depends on this having run after the limits were computed.
std::string ChartSummaryText(records::CProcDoc& record)
{
    const int kind = ChartKindOf(record);
    const ChartSettings s = SettingsOf(record);
    // With this input form a subgroup chart is given as a column of statistics and one of
    // dispersions, so the title names both. Attribute charts name the statistic column whatever
    // the form.
    const bool form = record.optionBlock1[cc::kWordInputForm] != 0;
    const auto variable = [&](int entry) { return mf::TrimBlanks(record.variableTable[static_cast<std::size_t>(entry)].expression); };

    std::string out = text(cc::kKinds[static_cast<std::size_t>(kind)].heading) + " - " +
                      text(s.controlToStandard ? ids::kControlToStandardFor : ids::kInitialStudyFor);
    if (cc::isAttributeKind(kind))
        out += variable(cc::kEntryStatistic);
    else if (form && cc::isSubgroupKind(kind))
        out += variable(cc::kEntryStatistic) + " & " + variable(cc::kEntryDispersion);
    else
        out += variable(cc::kEntryObservations);
    out += kEnd;
    out += kEnd;
    if (!record.selectionEntry.expression.empty())
        out += text(ids::kLabelSelectionVariable) + record.selectionEntry.expression + kEnd + kEnd;
    // In error the text ends after the title lines, before the results are read or the counts
    // touched.
    if (record.errorMessageId != 0)
        return out + ErrorText(record.errorMessageId) + kEnd;

    auto& r = record.results<cc::Results>();
    const std::vector<std::int32_t>* beyond1 = record.columnTable[cc::kVecBeyond1].flags();
    const std::vector<std::int32_t>* beyond2 = record.columnTable[cc::kVecBeyond2].flags();
    const std::vector<std::int32_t>* excluded = record.exclusionEntry.flags();
    const auto flag = [](const std::vector<std::int32_t>* v, std::size_t i) { return v && i < v->size() && (*v)[i] != 0; };
    // Reset first, because the pane can be built again for the same record and the counts would
    // otherwise add up.
    r.beyondCount1 = r.beyondCount2 = r.excludedCount = r.mrSignalCount = 0;
    const auto subgroups = static_cast<std::size_t>(std::max(std::llround(r.subgroupCount), 0LL));
    // Tells whether the last subgroup that was not excluded started a signal. One outlying
    // observation affects two neighbouring moving ranges, so a flagged range right after a signal
    // is not counted again: four flagged in a row give signal, none, signal, none, a count of 2.
    bool previousSignal = false;
    for (std::size_t i = 0; i < subgroups; ++i) {
        // An excluded subgroup adds to this count alone, even if it lies beyond a limit, and
        // leaves previousSignal as it was.
        if (flag(excluded, i)) {
            ++r.excludedCount;
            continue;
        }
        r.beyondCount1 += flag(beyond1, i) ? 1 : 0;
        r.beyondCount2 += flag(beyond2, i) ? 1 : 0;
        // One signal per pair of moving ranges.
        const bool signal = kind == cc::kIndividuals && flag(beyond2, i) && !previousSignal;
        r.mrSignalCount += signal ? 1 : 0;
        previousSignal = signal;
    }

    const std::string normalized = s.normalize ? text(ids::kNormalized) : std::string();
    const std::string extension = s.normalize ? text(ids::kNormalizedRule) : std::string();
    int heading = ids::kXBarChart;
    switch (kind) {
    case cc::kIndividuals:
        heading = ids::kXChart;
        break;
    case cc::kP:
    case cc::kNp:
    case cc::kU:
    case cc::kC:
        // Headings are two ids apart because the underline of a heading is the id after it: the
        // kind after kP has its heading at kPChart + 2 and its underline at kPChart + 3.
        heading = ids::kPChart + 2 * (kind - cc::kP);
        break;
    case cc::kMaIndividuals:
    case cc::kMovingAverage:
        heading = ids::kMovingAverageChartOf;
        break;
    case cc::kEwmaIndividuals:
    case cc::kEwma:
        heading = ids::kEwmaChartLambda;
        break;
    case cc::kCusumIndividuals:
    case cc::kCusum:
        heading = ids::kCusumChartHeading;
        break;
    default:
        break;
    }
    out += normalized + text(heading);
    if (cc::isMovingAverageKind(kind))
        out += counted(ids::kOrderCount, s.maOrder1);
    else if (cc::isEwmaKind(kind))
        out += number(s.lambda1);
    out += kEnd;
    // The extension lengthens the underline by the part that the normalized prefix added to the
    // heading.
    out += text(heading + 1) + extension + kEnd;
    if (cc::isCusumKind(kind)) {
        // The shift is given in sigmas and also shown in the data's units, using the standard
        // sigma when controlling to standard and the estimated one otherwise: a shift of 1.5 with
        // sigma 2 is shown as 3.
        const double sigma = s.controlToStandard ? s.stdSigma : r.sigma;
        out += text(ids::kDetectShiftOf) + number(s.cusumShift) + text(ids::kSigmaIs) + number(s.cusumShift * sigma) +
               kEnd;
        out += text(ids::kCusumAlpha) + number(s.cusumAlpha) + kEnd;
        out += text(ids::kCusumBeta) + number(s.cusumBeta) + kEnd;
        out += kEnd;
        // A cusum chart is judged by its V-mask, so it has these lines in place of control limits
        // and a beyond count.
        out += counted(ids::kVmaskAtSample, record.optionBlock1[cc::kWordVmaskPosition]) + kEnd;
    } else {
        limitLines(out, s.multiples[0], s.multiples[1], r.ucl1, r.cl1, r.lcl1, r.beyondCount1);
    }
    out += kEnd;

    // Attribute charts have no dispersion chart. For the others, multiples 2 and 3 belong to this
    // second chart as 0 and 1 do to the first.
    if (!cc::isAttributeKind(kind)) {
        int second = ids::kRangeChart;
        if (kind == cc::kXbarS)
            second = ids::kSChart;
        else if (kind == cc::kXbarS2)
            second = ids::kSSquaredChart;
        else if (cc::isIndividualsKind(kind))
            second = ids::kMr2Chart;
        out += normalized + text(second) + kEnd;
        out += text(second + 1) + extension + kEnd;
        limitLines(out, s.multiples[2], s.multiples[3], r.ucl2, r.cl2, r.lcl2, r.beyondCount2);
        out += kEnd;
    }

    const bool observations = cc::countsObservations(kind);
    out += counted(observations ? ids::kObservationsCount : ids::kSubgroupsCount, std::llround(r.usedCount)) + kEnd;
    // The size line is for charts that count subgroups; it is named an average unless the
    // constant-size word is set.
    if (!observations)
        out += text(record.optionBlock1[cc::kWordConstantSize] ? ids::kSubgroupSize : ids::kAverageSubgroupSize) +
               number(r.averageSize) + kEnd;
    out += counted(observations ? ids::kObservationsExcluded : ids::kSubgroupsExcluded, r.excludedCount) + kEnd;
    out += kEnd;

    const std::string rule(25, '-');
    out += text(ids::kEstimated) + kEnd + rule + kEnd;
    out += text(centreLabel(kind)) + number(r.centre) + kEnd;
    out += text(sigmaLabel(kind)) + number(r.sigma) + kEnd;
    if (!cc::isAttributeKind(kind))
        out += text(dispersionLabel(kind)) + number(r.meanDispersion) + kEnd;
    if (cc::isCusumKind(kind) && s.controlToStandard)
        out += text(ids::kMeanDeviation) + number(r.cusumMeanDeviation) + kEnd;
    out += kEnd;

    // Shown when the standard is given as a mean and sigma. Where the limits themselves were
    // specified there are no standard parameters to list.
    if (s.controlToStandard && !s.specifyLimits) {
        const double n = r.averageSize;
        out += text(ids::kStandard) + kEnd + rule + kEnd;
        out += text(centreLabel(kind)) + number(s.stdMean) + kEnd;
        out += text(sigmaLabel(kind)) + number(s.stdSigma) + kEnd;
        // Converts the standard sigma to the scale of the dispersion chart. With n = 5 and sigma
        // 2, the mean S is 0.940 * 2 = 1.88, the variance 4 and the mean range 2.326 * 2 = 4.65. A
        // missing sigma must not enter these products, so the line is then left out.
        if (summaryPresent(s.stdSigma) && !cc::isAttributeKind(kind)) {
            if (kind == cc::kXbarS)
                out += text(ids::kMeanSigma) + number(ChartFactor(FactorRow::C4, n) * s.stdSigma) + kEnd;
            else if (kind == cc::kXbarS2)
                out += text(ids::kVariance) + number(s.stdSigma * s.stdSigma) + kEnd;
            else
                out += text(dispersionLabel(kind)) + number(ChartFactor(FactorRow::D2, n) * s.stdSigma) + kEnd;
        }
    }
    return out;
}

} // namespace quental
