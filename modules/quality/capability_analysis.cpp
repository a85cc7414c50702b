// The process capability analysis in its record: what the computation reads and stores, and
// the Analysis Summary, Capability Indices, Normal Tolerance Limits and Distribution-Free
// Limits panes.

#include "modules/quality/capability_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "kit/sample_statistics.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/framework/variables.h"
#include "modules/quality/chart_record.h"
#include "modules/quality/pearson_curves.h"
#include "platform/install_paths.h"
#include "records/capability_layout.h"
#include "records/missing_value.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace ids = resource_ids::sovrin;

namespace quental {
namespace {

namespace cap = records::capability;
namespace mf = modframework;
using records::isMissing;
using records::kMissing;

constexpr char kEnd[] = "\r\n";
// Indexed by the distribution code kept in the record, so the order of the names has to follow the
// cap:: codes. CapabilitySettingsOf clamps the code before it is used as an index here.
constexpr int kDistributionNames[] = {ids::kExponentialName, ids::kExtremeValueName, ids::kLognormalName,
                                      ids::kNormalName, ids::kWeibullName};

std::string text(int id)
{
    return mf::LoadResString(id);
}

std::string number(double value)
{
    return mf::FormatNumber(value, 16);
}

// Adds blanks on the right up to the width and cuts nothing: a longer string comes back whole and
// pushes the columns after it to the right.
std::string padded(std::string s, std::size_t width)
{
    if (s.size() < width)
        s.append(width - s.size(), ' ');
    return s;
}

// The string with its "%d" replaced by the count.
std::string counted(int id, long long count)
{
    // Replaces just the first "%d". A text without one is returned as it stands, and the count is
    // then not shown.
    std::string s = text(id);
    if (const std::size_t at = s.find("%d"); at != std::string::npos)
        s.replace(at, 2, std::to_string(count));
    return s;
}

// The pointer looks into the record's own table and is null when the entry holds no numbers, so
// callers test it before use. It should not be kept across a change of that entry.
const std::vector<double>* dataOf(const records::CProcDoc& record)
{
    return record.variableTable[cap::kEntryData].numbers();
}

// The first value of a limit's column, or missing when it has none.
double firstValue(const records::CProcDoc& record, int entry)
{
    const std::vector<double>* values = record.variableTable[static_cast<std::size_t>(entry)].numbers();
    return values && !values->empty() ? values->front() : kMissing;
}

std::vector<double> sortedData(const records::CProcDoc& record)
{
    std::vector<double> ascending;
    if (const std::vector<double>* data = dataOf(record))
        for (const double v : *data)
            if (!isMissing(v))
                ascending.push_back(v);
    std::sort(ascending.begin(), ascending.end());
    return ascending;
}

// The values that are not missing, read in the order of the data's sort index.
std::vector<double> valuesInOrder(const std::vector<double>& data, const std::vector<std::int32_t>& order)
{
    std::vector<double> ascending;
    ascending.reserve(order.size());
    // The first missing value ends the reading, so the order has to place missing values after the
    // others. With data 5, missing, 2 and order 2, 0, 1 the result is 2, 5.
    for (const std::int32_t at : order) {
        const double v = data[static_cast<std::size_t>(at)];
        if (isMissing(v))
            break;
        ascending.push_back(v);
    }
    return ascending;
}

// The values as the computation kept them sorted, or sorted here into `own` where the record
// keeps none.
const std::vector<double>& ascendingData(const records::CProcDoc& record, std::vector<double>& own)
{
    // The reference returned points either into the record or to `own`. Callers therefore declare
    // `own` beside the reference and keep it alive as long as they read the values.
    if (const std::vector<double>* kept = record.variableTable[cap::kEntryAscending].numbers())
        return *kept;
    own = sortedData(record);
    return own;
}

std::string dataName(const records::CProcDoc& record)
{
    return mf::TrimBlanks(record.variableTable[cap::kEntryData].expression);
}

bool hasUpper(const records::CProcDoc& record)
{
    return record.optionBlock1[cap::kWordHasUpper] != 0;
}

bool hasLower(const records::CProcDoc& record)
{
    return record.optionBlock1[cap::kWordHasLower] != 0;
}

// The USL, Nominal and LSL lines of the tolerance panes.
std::string targetLines(const records::CProcDoc& record, int heading)
{
    // The limits appear only when their flag is set, while the nominal line is written in either
    // case.
    const CapabilityTargets targets = TargetsOf(record);
    std::string out = text(heading) + kEnd;
    if (hasUpper(record))
        out += "     " + text(ids::kUsl) + number(targets.upper) + kEnd;
    out += "     " + text(ids::kNominal) + number(targets.nominal) + kEnd;
    if (hasLower(record))
        out += "     " + text(ids::kLsl) + number(targets.lower) + kEnd;
    return out + kEnd;
}

// "95.0% tolerance interval for 99.73% of the population": an interval with both
// limits, a bound with one.
std::string coverageLine(const records::CProcDoc& record, double confidence, double proportion)
{
    const bool both = hasUpper(record) && hasLower(record);
    return number(confidence) + text(both ? ids::kToleranceIntervalFor : ids::kToleranceBoundFor) + number(proportion) +
           text(ids::kOfThePopulation) + kEnd;
}

} // namespace

// Reads the targets from the option values, where ComputeCapability stores them, and not from the
// limit columns. A changed column shows up here after the next ComputeCapability.
CapabilityTargets TargetsOf(const records::CProcDoc& record)
{
    return {record.optionValue(cap::kValueUpperTarget), record.optionValue(cap::kValueNominal),
            record.optionValue(cap::kValueLowerTarget)};
}

CapabilitySettings CapabilitySettingsOf(const records::CProcDoc& record)
{
    CapabilitySettings s;
    // A stored code outside the range is pulled to the nearest valid one, so -1 reads as 0. The
    // table of names and the casts to other enumerations rely on this.
    s.distribution = std::clamp(static_cast<int>(record.optionBlock1[cap::kWordDistribution]), 0,
                                cap::kDistributionCount - 1);
    // ComputeCapability writes the fitted parameters back into the same two option values. This
    // flag is what separates parameters that were given from those a previous run left behind;
    // without it a refit would start from the old fit.
    const bool given = record.optionBlock1[cap::kWordParametersGiven] != 0;
    s.param1 = given ? record.optionValue(cap::kValueParam1) : kMissing;
    s.param2 = given ? record.optionValue(cap::kValueParam2) : kMissing;
    // The stored multiple counts only while its flag is set; otherwise the multiple is 6.
    s.sigmaMultiple =
        record.optionBlock1[cap::kWordUseSigmaMultiple] != 0 ? record.optionValue(cap::kValueSigmaMultiple) : 6.0;
    return s;
}

// Fills the record in a fixed order: clear the old sorted data, store the targets, sort, compute,
// store the results, and on success store what the panes read besides the results. The text
// functions below take their figures from what is left here, so this has to run before them.
void ComputeCapability(records::CProcDoc& record)
{
    record.errorMessageId = 0;
    // Cleared before anything can fail. Otherwise a run that ends in an error would leave the
    // previous data's order in place, and ascendingData would hand it to the panes as current.
    record.variableTable[cap::kEntryAscending].freeData();
    record.sortIndex.clear();
    record.sortedFlag = 0;
    const std::vector<double>* data = dataOf(record);
    const std::vector<double> none;
    // A limit whose flag is off becomes missing even when its column holds values. The nominal has
    // no flag and is read regardless.
    const CapabilityTargets targets{hasUpper(record) ? firstValue(record, cap::kEntryUpper) : kMissing,
                                firstValue(record, cap::kEntryNominal),
                                hasLower(record) ? firstValue(record, cap::kEntryLower) : kMissing};
    // Stored ahead of the computation, so that TargetsOf returns this run's targets even when the
    // run ends in an error.
    record.setOptionValue(cap::kValueUpperTarget, targets.upper);
    record.setOptionValue(cap::kValueNominal, targets.nominal);
    record.setOptionValue(cap::kValueLowerTarget, targets.lower);
    // A given limit whose first value is missing is no valid limit.
    const bool targetMissing = (hasUpper(record) && isMissing(targets.upper)) || (hasLower(record) && isMissing(targets.lower));
    CapabilitySettings settings = CapabilitySettingsOf(record);
    // The data is sorted once, equal values in row order: the computation's median, the panes
    // that read the values in order and the probability plot's points all take this order.
    std::vector<std::int32_t> order;
    // Without data both the order and the ascending values stay empty, and the computation below
    // receives the empty vector `none`, since it takes a reference and cannot be given a null
    // pointer.
    if (data)
        order = orvan::SortValues(*data, true);
    std::vector<double> ascending = data ? valuesInOrder(*data, order) : std::vector<double>{};
    CapabilityOutcome outcome = ComputeCapabilityOutcome(data ? *data : none, targets, settings, ascending);
    // An error of the computation itself takes precedence; the missing limit is reported only when
    // nothing else went wrong.
    if (outcome.error == 0 && targetMissing)
        outcome.error = cap::kErrTargets;
    cap::Results& r = record.results<cap::Results>();
    // The results are replaced before the error is examined, so after a failure the record holds
    // the failed outcome's results and not those of an earlier run.
    r = outcome.results;
    record.errorMessageId = outcome.error;
    if (outcome.error != 0)
        return;
    // Reached on success only. The fitted parameters become the option values, which
    // CapabilitySettingsOf goes on ignoring until the flag for given parameters is set.
    record.setOptionValue(cap::kValueParam1, r.fitParams[0]);
    record.setOptionValue(cap::kValueParam2, r.fitParams[1]);
    // The count is kept as a floating-point number and is rounded to the nearest integer here.
    // NormalToleranceText takes its sample size from this word, so each successful run resets it
    // to the size of the data.
    record.optionBlock1[cap::kWordToleranceSize] = static_cast<std::int32_t>(std::llround(r.sampleCount));
    // The values, the sort index and the flag describe the same order and are set together. Both
    // vectors are moved from, so the locals must not be read after this point.
    record.variableTable[cap::kEntryAscending].data = std::move(ascending);
    record.sortIndex = std::move(order);
    record.sortedFlag = 1;
}

std::string CapabilitySummaryText(records::CProcDoc& record)
{
    std::string out = text(cap::kProcCode + cap::kSummaryItem) + kEnd + kEnd;
    out += text(ids::kLabelDataVariable) + dataName(record) + kEnd;
    if (!record.selectionEntry.expression.empty())
        out += text(ids::kLabelSelectionVariable) + record.selectionEntry.expression + kEnd;
    // After an error the pane ends with the message, before any result is read.
    if (record.errorMessageId != 0)
        return out + ErrorText(record.errorMessageId) + kEnd;

    const cap::Results& r = record.results<cap::Results>();
    const CapabilityTargets targets = TargetsOf(record);
    const int distribution = CapabilitySettingsOf(record).distribution;
    out += text(ids::kDistributionIs) + text(kDistributionNames[distribution]) + kEnd;
    out += counted(ids::kSampleSizeCount, std::llround(r.sampleCount)) + kEnd;
    const double p1 = r.fitParams[0];
    const double p2 = r.fitParams[1];
    switch (distribution) {
    case cap::kExponential:
        out += text(ids::kMeanParameter) + number(p1) + kEnd;
        break;
    case cap::kExtremeValue:
        out += text(ids::kModeParameter) + number(p1) + kEnd + text(ids::kScaleParameter) + number(p2) + kEnd;
        break;
    case cap::kWeibull:
        out += text(ids::kShapeParameter) + number(p1) + kEnd + text(ids::kScaleParameter) + number(p2) + kEnd;
        break;
    // Takes the distributions without a case of their own, the normal and the lognormal, which are
    // both described by a mean and a standard deviation.
    default:
        out +=
            text(ids::kMeanParameter) + number(p1) + kEnd + text(ids::kStandardDeviationParameter) + number(p2) + kEnd;
    }
    if (distribution == cap::kNormal) {
        // Half of the multiple goes to each side of the mean. With k = 6, mean 10 and standard
        // deviation 2 the lines show 10 + 3 * 2 = 16 and 10 - 3 * 2 = 4.
        const double k = record.optionValue(cap::kValueSigmaMultiple);
        out += kEnd + number(k) + " " + text(ids::kSigmaLimits) + kEnd;
        out += "     +" + number(k / 2) + " " + text(ids::kLimitsSigma) + number(p1 + k / 2 * p2) + kEnd;
        out += "     " + text(ids::kLimitsMean) + number(p1) + kEnd;
        out += "     -" + number(k / 2) + " " + text(ids::kLimitsSigma) + number(p1 - k / 2 * p2) + kEnd;
    }
    out += kEnd + text(ids::kTailsHeading) + kEnd + text(ids::kTailsColumns) + kEnd + text(ids::kTailsRule) + kEnd;
    // The widths have to agree with the total row below: 21 for the label and target, 11 and a
    // percent sign for the observed share, 11 for z, 15 and a percent sign for the estimated
    // share.
    const auto tailRow = [&](int label, double target, double observed, double z, double estimated) {
        out += padded(text(label) + number(target), 21) + mf::FormatFixed(observed, 11, 4) + "%" +
               mf::FormatFixed(z, 11, 2) + mf::FormatFixed(estimated, 15, 4) + "%" + kEnd;
    };
    if (hasUpper(record))
        tailRow(ids::kUslRow, targets.upper, r.observedAbove, r.zUpper, r.estimatedAbove);
    out += padded(text(ids::kNominalRow) + number(targets.nominal), 21) + kEnd;
    if (hasLower(record))
        tailRow(ids::kLslRow, targets.lower, r.observedBelow, r.zLower, r.estimatedBelow);
    out += text(ids::kTailsRule) + kEnd;
    // The eleven blanks fill the z column, which has no total, so that the estimated sum falls
    // under its own column.
    out += padded(text(ids::kTailsTotal), 21) + mf::FormatFixed(r.observedAbove + r.observedBelow, 11, 4) + "%" +
           std::string(11, ' ') + mf::FormatFixed(r.estimatedAbove + r.estimatedBelow, 15, 4) + "%" + kEnd;
    return out;
}

std::string CapabilityIndicesText(records::CProcDoc& record)
{
    const cap::Results& r = record.results<cap::Results>();
    const CapabilitySettings settings = CapabilitySettingsOf(record);
    const bool normal = settings.distribution == cap::kNormal;
    // The display flags lie in consecutive words from kWordIndexShown on, in the same order as
    // r.indices.
    const auto shown = [&](int index) { return record.optionBlock1[static_cast<std::size_t>(cap::kWordIndexShown + index)] != 0; };
    std::string out = text(ids::kCapabilityIndicesFor) + dataName(record) + kEnd + kEnd;
    // One running number selects the flag, the label and the value. The label ids therefore have
    // to be consecutive from ids::kCp, and a new index needs its place in all three sequences.
    for (int index = 0; index < cap::kIndexCount; ++index)
        if (shown(index))
            out += text(ids::kCp + index) + number(r.indices[static_cast<std::size_t>(index)]) + kEnd;
    // The chosen multiple applies to the normal distribution; for the others the line states 6.
    const double multiple = normal ? settings.sigmaMultiple : 6.0;
    out += kEnd + text(ids::kBasedOn) + " " + number(multiple) + " " + text(ids::kSigmaLimitsEnd) + kEnd + kEnd;
    const double confidence = record.optionValue(cap::kValueIndicesConfidence);
    // Intervals need the normal distribution, both limits and a confidence that is neither zero
    // nor missing. A confidence of 0 thus leaves the whole section out, heading included.
    if (normal && hasUpper(record) && hasLower(record) && confidence != 0.0 && !isMissing(confidence)) {
        const IndexIntervals intervals = ComputeIndexIntervals(r, TargetsOf(record), confidence);
        out += number(confidence) + text(ids::kConfidenceIntervals) + kEnd;
        const auto line = [&](int label, const Interval& interval) {
            out += "   " + text(label) + " (" + number(interval.lower) + ", " + number(interval.upper) + ")" + kEnd;
        };
        if (shown(cap::kCp))
            line(ids::kCpInterval, intervals.cp);
        // Besides its flag, Cpk has to have a value; a missing one drops the interval line,
        // although the list above still shows the index.
        if (shown(cap::kCpk) && !isMissing(r.indices[cap::kCpk]))
            line(ids::kCpkInterval, intervals.cpk);
        if (shown(cap::kCpm))
            line(ids::kCpmInterval, intervals.cpm);
    }
    return out;
}

// Computes the limits while writing the pane and stores them in the results, so calling it changes
// the record.
std::string NormalToleranceText(records::CProcDoc& record)
{
    cap::Results& r = record.results<cap::Results>();
    const CapabilityTargets targets = TargetsOf(record);
    const bool normal = CapabilitySettingsOf(record).distribution == cap::kNormal;
    // The normal distribution uses its fitted parameters. Under another distribution those may be
    // a shape or a mode, so the sample mean and standard deviation stand in for them.
    const double centre = normal ? r.fitParams[0] : r.sampleMean;
    const double spread = normal ? r.fitParams[1] : r.sampleSd;
    const int size = record.optionBlock1[cap::kWordToleranceSize];
    const double confidence = record.optionValue(cap::kValueToleranceConfidence);
    const double proportion = record.optionValue(cap::kValueToleranceProportion);
    const ToleranceLimits limits = ComputeNormalTolerance(centre, spread, size, proportion, confidence, targets);
    r.toleranceLower = limits.lower;
    r.toleranceUpper = limits.upper;
    r.toleranceFactor = limits.factor;

    std::string out = text(ids::kNormalToleranceLimitsFor) + dataName(record) + kEnd + kEnd;
    out += text(ids::kNormalDistribution) + kEnd;
    out += "     " + text(ids::kToleranceSampleSize) + std::to_string(size) + kEnd;
    out += "     " + text(ids::kToleranceMean) + number(centre) + kEnd;
    out += "     " + text(ids::kToleranceSigma) + number(spread) + kEnd + kEnd;
    out += targetLines(record, ids::kNormalSpecifications);
    out += coverageLine(record, confidence, proportion);
    // With one limit the bound lies on that side alone: "+ " for the upper, "- " for the lower.
    // Without either flag the sign is "- " too, but then neither limit line follows.
    const char* sign = hasUpper(record) && hasLower(record) ? "+/- " : hasUpper(record) ? "+ " : "- ";
    out += "     " + text(ids::kXBarTerm) + sign + number(limits.factor) + " " + text(ids::kSigmaTerm) + kEnd;
    if (hasUpper(record))
        out += "     " + text(ids::kUpperLimit) + number(limits.upper) + kEnd;
    if (hasLower(record))
        out += "     " + text(ids::kLowerLimit) + number(limits.lower) + kEnd;
    return out;
}

std::string FreeLimitsText(records::CProcDoc& record)
{
    cap::Results& r = record.results<cap::Results>();
    std::vector<double> sorted;
    const std::vector<double>& ascending = ascendingData(record, sorted);
    const int depth = record.optionBlock1[cap::kWordIntervalDepth];
    // The confidence and proportion shown further down are those returned in the limits, not the
    // option values passed in here, so the coverage line agrees with the limits printed under it.
    const FreeLimits limits =
        ComputeFreeLimits(ascending, depth, record.optionBlock1[cap::kWordFreeInput] != 0,
                          record.optionValue(cap::kValueFreeConfidence), record.optionValue(cap::kValueFreeProportion),
                          TargetsOf(record));
    r.freeLower = limits.lower;
    r.freeUpper = limits.upper;
    r.freeConfidence = limits.confidence;
    r.freeProportion = limits.proportion;

    std::string out = text(ids::kFreeToleranceLimitsFor) + dataName(record) + kEnd + kEnd;
    out += text(ids::kDataSummary) + kEnd;
    // Counts the sorted values, from which missing ones have been removed, so it can be smaller
    // than the number of rows in the data column.
    out += "     " + text(ids::kDataCount) + std::to_string(ascending.size()) + kEnd;
    out += "     " + text(ids::kDataMaximum) + number(r.maximum) + kEnd;
    out += "     " + text(ids::kDataMedian) + number(r.sampleMedian) + kEnd;
    out += "     " + text(ids::kDataMinimum) + number(r.minimum) + kEnd + kEnd;
    out += targetLines(record, ids::kFreeSpecifications);
    out += coverageLine(record, limits.confidence, limits.proportion);
    if (hasUpper(record))
        out += "     " + text(ids::kUpperLimit) + number(limits.upper) + kEnd;
    if (hasLower(record))
        out += "     " + text(ids::kLowerLimit) + number(limits.lower) + kEnd;
    out += "     " + text(ids::kIntervalDepth) + std::to_string(depth) + ")" + kEnd;
    return out;
}

std::string NormalityTestsText(records::CProcDoc& record)
{
    cap::Results& r = record.results<cap::Results>();
    std::vector<double> sorted;
    const std::vector<double>& x = ascendingData(record, sorted);
    const NormalityTests t = ComputeNormalityTests(x, r.sampleMean, r.sampleSd);
    // Zero classes means that the chi-square test was not made. It is stored as missing, so that a
    // reader of the results does not take it for a count.
    r.normalityClasses = t.classes > 0 ? t.classes : kMissing;
    r.normalityChiSquareP = t.chiSquareP;
    r.shapiroWilkP = t.wP;
    r.skewnessTestP = t.skewnessP;
    r.kurtosisTestP = t.kurtosisP;

    std::string out = text(cap::kProcCode + cap::kNormalityItem) + " for " + dataName(record) + kEnd + kEnd;
    if (t.classes == 0)
        out += text(ids::kTooFewForChiSquare) + kEnd + kEnd;
    else
        out += text(ids::kChiSquareStatistic) + number(t.chiSquare) + kEnd + text(ids::kPValue) +
               mf::FormatProbability(t.chiSquareP, 16) + kEnd + kEnd;
    // The two reasons for having no W are told apart here, the sample size first. Either one
    // replaces both the statistic and its P-value.
    if (t.tooManyForShapiroWilk)
        out += text(ids::kTooManyForShapiroWilk) + kEnd + kEnd;
    else if (t.shapiroWilkFailed)
        out += text(ids::kShapiroWilkFailed) + kEnd + kEnd;
    else
        out += text(ids::kShapiroWilkW) + number(t.w) + kEnd + text(ids::kPValue) + mf::FormatProbability(t.wP, 16) +
               kEnd + kEnd;
    // The z-score decides for both figures: when it is missing, the message takes the place of the
    // score and of its P-value.
    const auto score = [&](int label, int notComputed, double z, double p) {
        if (isMissing(z))
            out += text(notComputed) + kEnd + kEnd;
        else
            out += text(label) + number(z) + kEnd + text(ids::kPValue) + mf::FormatProbability(p, 16) + kEnd + kEnd;
    };
    score(ids::kSkewnessZScore, ids::kSkewnessZNotComputed, t.skewnessZ, t.skewnessP);
    score(ids::kKurtosisZScore, ids::kKurtosisZNotComputed, t.kurtosisZ, t.kurtosisP);
    return out;
}

// Returns the classes kept in the record, or works out automatic ones and keeps them. A class
// count of 0 is the mark for "not yet chosen", and it is what makes the layout be computed again.
HistogramLayout CapabilityHistogram(records::CProcDoc& record)
{
    cap::Results& r = record.results<cap::Results>();
    auto& words = record.optionBlock1;
    // New extremes discard the kept classes unless the histogram is held. If the data went from 0
    // to 10 before and now goes from 0 to 12, the count drops to 0. A change of the data that
    // leaves both extremes alone keeps the old classes.
    if ((r.minimum != r.lastDataMin || r.maximum != r.lastDataMax) && words[cap::kWordHoldHistogram] == 0)
        words[cap::kWordHistogramClasses] = 0;
    // Updated even while the histogram is held, so releasing the hold later does not by itself
    // bring new classes; that takes a further change of the extremes.
    r.lastDataMin = r.minimum;
    r.lastDataMax = r.maximum;
    if (words[cap::kWordHistogramClasses] != 0)
        return {words[cap::kWordHistogramClasses], record.optionValue(cap::kValueHistogramLower),
                record.optionValue(cap::kValueHistogramUpper)};
    const HistogramLayout layout = AutomaticHistogram(r.minimum, r.maximum, r.sampleCount);
    // Kept with its two bounds, so that the next call returns the same layout. The three belong
    // together: a count without its bounds would be returned with old ones.
    words[cap::kWordHistogramClasses] = layout.classes;
    record.setOptionValue(cap::kValueHistogramLower, layout.lower);
    record.setOptionValue(cap::kValueHistogramUpper, layout.upper);
    return layout;
}

std::string GoodnessOfFitText(records::CProcDoc& record)
{
    cap::Results& r = record.results<cap::Results>();
    // Reset first, because the return for small samples just below would otherwise leave the
    // P-values of earlier data in the results.
    r.fitChiSquareP = r.fitKolmogorovP = r.fitKolmogorovDN = kMissing;
    std::vector<double> sorted;
    const std::vector<double>& x = ascendingData(record, sorted);
    // With fewer than 30 values the pane is this message alone, and the histogram settings in the
    // record remain untouched.
    if (x.size() < 30)
        return text(ids::kTooFewForChiSquare) + kEnd + kEnd;
    const int distribution = CapabilitySettingsOf(record).distribution;
    const HistogramLayout layout = CapabilityHistogram(record);
    // The cast needs the record's distribution codes to have the same numbers as
    // modframework::DistributionKind. The classes are those of the histogram, so changing them
    // also changes the chi-square test.
    const GoodnessOfFit fit = ComputeGoodnessOfFit(x, static_cast<modframework::DistributionKind>(distribution),
                                                   FittedParameters(distribution, r), layout);
    std::string out = text(cap::kProcCode + cap::kGoodnessItem) + " for " + dataName(record) + kEnd + kEnd;
    out += kEnd + text(ids::kChiSquareTestHeading) + kEnd + text(ids::kChiSquareTestRule) + kEnd +
           text(ids::kChiSquareLimitColumns) + kEnd + text(ids::kChiSquareFrequencyColumns) + kEnd +
           text(ids::kChiSquareTestRule) + kEnd;
    // A missing bound becomes 14 blanks, the width of a printed one, which keeps the later columns
    // in line.
    const auto limit = [](double v) { return isMissing(v) ? std::string(14, ' ') : mf::FormatNumberRight(v, 14); };
    for (std::size_t i = 0; i < fit.rows.size(); ++i) {
        const FitTableRow& row = fit.rows[i];
        std::string line;
        // The first class is open below and the last open above, so each shows one bound. The
        // first row is tested before the last, so a table with a single row is labelled as the
        // first.
        if (i == 0)
            line = text(ids::kAtOrBelow) + limit(row.upper);
        else if (i + 1 == fit.rows.size())
            line = text(ids::kAbove) + " " + limit(row.lower) + std::string(14, ' ');
        else
            line = "      " + limit(row.lower) + limit(row.upper);
        char observed[32];
        std::snprintf(observed, sizeof observed, "%14d", row.observed);
        // The row's share of chi-square: 12 observed against 10 expected gives 2 * 2 / 10 = 0.4.
        // An expected count of 0 yields the missing value instead of a division by zero.
        const double contribution =
            row.expected > 0.0 ? (row.observed - row.expected) * (row.observed - row.expected) / row.expected : kMissing;
        out += line + observed + mf::FormatFixed(row.expected, 14, 2) + mf::FormatFixed(contribution, 14, 2) + kEnd;
    }
    out += text(ids::kChiSquareTestRule) + kEnd;
    // Without at least one degree of freedom the statistic and its P-value are replaced by a
    // message; the Kolmogorov lines below are written all the same.
    if (fit.df < 1)
        out += text(ids::kInsufficientForChiSquare) + kEnd;
    else
        out += text(ids::kChiSquareIs) + number(fit.chiSquare) + counted(ids::kWithDfPValue, fit.df) +
               mf::FormatProbability(fit.chiSquareP, 16) + kEnd;
    r.fitChiSquareP = fit.chiSquareP;
    r.fitKolmogorovP = fit.kolmogorovP;
    r.fitKolmogorovDN = fit.dn;
    out += kEnd + text(ids::kKolmogorovDPlus) + number(fit.dPlus) + kEnd + text(ids::kKolmogorovDMinus) +
           number(fit.dMinus) + kEnd + text(ids::kKolmogorovDn) + number(fit.dn) + kEnd +
           text(ids::kApproximatePValue) + mf::FormatProbability(fit.kolmogorovP, 16) + kEnd;
    return out;
}

std::filesystem::path& pearsonTableFolder()
{
    // Set to the program's folder on the first call and shared from then on. The caller gets a
    // reference that can be assigned to, and a new folder applies to the next ReadPearsonTable,
    // which opens its file anew each time.
    static std::filesystem::path folder = platform::executableDirectory();
    return folder;
}

double ReadPearsonTable(int file, int row, int column)
{
    // Files count from 1, rows and columns from 0. Anything outside is answered with the missing
    // value before a file name or an offset is formed.
    if (file < 1 || file > 3 || row < 0 || row >= kPearsonRows || column < 0 || column >= kPearsonColumns)
        return kMissing;
    // Opened in binary mode because the cell is found by its byte offset, which a translation of
    // line ends would upset.
    std::ifstream in(pearsonTableFolder() / ("pearson" + std::to_string(file) + ".tab"), std::ios::binary);
    if (!in)
        return kMissing;
    // Records and fields have fixed lengths, so the cell starts after `row` whole records and
    // `column` fields. The row is widened before the multiplication, which is then done in the
    // offset's type.
    in.seekg(static_cast<std::streamoff>(row) * PearsonRecordLength(file) + kPearsonFieldWidth * column);
    std::string field(kPearsonFieldWidth, ' ');
    // A file that ends inside the field and a blank field both count as no value.
    if (!in.read(field.data(), kPearsonFieldWidth) || mf::IsBlankString(field))
        return kMissing;
    std::string trimmed = mf::TrimBlanks(field);
    // A field that is not a number reads as no value.
    if (trimmed.find_first_not_of("0123456789.-+") != std::string::npos)
        return kMissing;
    return mf::ParseLocaleNumber(trimmed);
}

namespace {

// A grid position and its fraction; a position within rounding of a grid line is on it, so that
// the last row and column read no neighbour beyond the table.
std::pair<int, double> gridPosition(double position)
{
    // A position of 7.0000000001 gives 7 with fraction 0, while 7.25 gives 7 with fraction 0.25.
    const double nearest = std::round(position);
    if (std::abs(position - nearest) < 1e-9)
        return {static_cast<int>(nearest), 0.0};
    const double below = std::floor(position);
    return {static_cast<int>(below), position - below};
}

// The table value at kurtosis k and absolute skewness g by bilinear interpolation; missing when a
// corner is blank or unreadable.
double lookUpPearson(int file, double kurtosis, double skewness)
{
    // Rows are 0.2 apart in kurtosis and columns 0.1 apart in skewness. A kurtosis 0.5 above the
    // lowest lies at 2.5, row 2 and fraction 0.5; a skewness of -0.34 lies at 3.4, column 3 and
    // fraction 0.4.
    const auto [i0, fr] = gridPosition((kurtosis - kPearsonLowestKurtosis) * 5.0);
    const auto [j0, fc] = gridPosition(std::abs(skewness) * 10.0);
    // On a grid line the neighbour is the line itself, so the formula below still holds and the
    // table's last row can be used without reading past it.
    const int i1 = fr > 0.0 ? i0 + 1 : i0;
    const int j1 = fc > 0.0 ? j0 + 1 : j0;
    const double t00 = ReadPearsonTable(file, i0, j0);
    const double t01 = ReadPearsonTable(file, i0, j1);
    const double t10 = ReadPearsonTable(file, i1, j0);
    const double t11 = ReadPearsonTable(file, i1, j1);
    if (isMissing(t00) || isMissing(t01) || isMissing(t10) || isMissing(t11))
        return kMissing;
    // `fr` weighs the rows and `fc` the columns. With t00 = 1, t01 = 2, t10 = 3, t11 = 4, fr = 0.5
    // and fc = 0.4 this is 3 * 0.4 + 2 * 0.6 = 2.4.
    return (t11 * fr + t01 * (1 - fr)) * fc + (t10 * fr + t00 * (1 - fr)) * (1 - fc);
}

} // namespace

// The flag beside the text is true when the pane holds only a refusal and false when it holds
// indices. The indices replace mean and sigma by the median and outer points of a Pearson curve
// with the sample's skewness and kurtosis.
NonNormalPane NonNormalIndicesText(records::CProcDoc& record)
{
    const cap::Results& r = record.results<cap::Results>();
    const double g = r.sampleSkewness;
    const double k = r.sampleKurtosis;
    // The ranges are written as negated comparisons so that a value that is not a number is
    // refused as well; with the opposite comparisons it would pass.
    if (isMissing(g) || isMissing(k) || !(std::abs(g) <= kPearsonHighestSkewness) ||
        !(k >= kPearsonLowestKurtosis && k <= kPearsonHighestKurtosis))
        return {text(ids::kBeyondPearsonTables) + kEnd, true};
    const NonNormalPane outOfRange{text(ids::kDataOutOfRange) + kEnd, true};
    // The tables delivered beside the program say where the pane gives indices (a blank or
    // unreadable cell refuses); the points themselves are the fitted curve's own, since
    // interpolating between the cells moves the indices in their third digit.
    for (int file = 1; file <= 3; ++file)
        if (isMissing(lookUpPearson(file, k, g)))
            return outOfRange;
    // The curve is asked for with the absolute skewness; the sign of g is brought back in when the
    // points are placed around the sample mean.
    const std::optional<PearsonPoints> curve = PearsonStandardPoints(std::abs(g), k);
    if (!curve)
        return outOfRange;
    const double t[3] = {curve->upper, curve->meanMinusMedian, curve->lower};
    const double m = r.sampleMean;
    const double s = r.sampleSd;
    // A curve of negative skewness is the mirror image of the tabled one.
    const double upperPoint = g >= 0.0 ? m + s * t[0] : m + s * t[2];
    // With mean 100, standard deviation 10 and t = 3.5, 0.2, 2.5, a positive skewness gives the
    // points 135, 98 and 75. A negative one swaps the outer distances and moves the median above
    // the mean: 125, 102 and 65.
    const double median = g >= 0.0 ? m - s * t[1] : m + s * t[1];
    const double lowerPoint = g >= 0.0 ? m - s * t[2] : m - s * t[0];
    // The strict order keeps the divisors of the indices below positive. A point that is not a
    // number fails the comparison and is refused too.
    if (!(lowerPoint < median && median < upperPoint))
        return outOfRange;

    const CapabilityTargets targets = TargetsOf(record);
    const bool upper = hasUpper(record) && !isMissing(targets.upper);
    const bool lower = hasLower(record) && !isMissing(targets.lower);
    double cp = kMissing, cpkUpper = kMissing, cpkLower = kMissing, cpk = kMissing, cr = kMissing, kIndex = kMissing;
    if (upper && lower) {
        // With limits 140 and 60, nominal 100 and points 135, 98 and 75, Cp is 80 / 60 = 1.33 and
        // K is (98 - 100) / 40 = -0.05.
        cp = (targets.upper - targets.lower) / (upperPoint - lowerPoint);
        kIndex = (median - targets.nominal) / ((targets.upper - targets.lower) / 2.0);
        // Equal limits make the half width zero and K not finite; it then becomes missing, as it
        // does without a nominal.
        if (isMissing(targets.nominal) || !std::isfinite(kIndex))
            kIndex = kMissing;
    }
    if (upper)
        cpkUpper = (targets.upper - median) / (upperPoint - median);
    if (lower)
        cpkLower = (median - targets.lower) / (median - lowerPoint);
    // In the same example the upper index is 42 / 37 = 1.14 and the lower 38 / 23 = 1.65, so Cpk
    // is 1.14. With one limit its index is taken alone; with none the result stays missing.
    cpk = upper && lower ? std::min(cpkUpper, cpkLower) : upper ? cpkUpper : cpkLower;
    // Equal limits give a Cp of 0, whose reciprocal is not formed.
    if (!isMissing(cp) && cp != 0.0)
        cr = 1.0 / cp;

    std::string out = text(ids::kNonnormalIndicesFor) + dataName(record) + kEnd + kEnd;
    const std::pair<int, double> lines[] = {
        {ids::kCp, cp}, {ids::kCpk, cpk},      {ids::kCpkUpper, cpkUpper}, {ids::kCpkLower, cpkLower},
        {ids::kCr, cr}, {ids::kKIndex, kIndex}};
    // The six lines appear whatever limits were given; an index that could not be formed is
    // written as the missing value.
    for (const auto& [label, value] : lines)
        out += text(label) + number(value) + kEnd;
    out += kEnd;
    if (upper)
        out += text(ids::kUpperPercentile) + number(upperPoint) + kEnd;
    out += text(ids::kMedianPercentile) + number(median) + kEnd;
    if (lower)
        out += text(ids::kLowerPercentile) + number(lowerPoint) + kEnd;
    out += kEnd;
    if (upper)
        out += text(ids::kUsl) + number(targets.upper) + kEnd;
    out += text(ids::kNominal) + number(targets.nominal) + kEnd;
    if (lower)
        out += text(ids::kLsl) + number(targets.lower) + kEnd;
    return {out, false};
}

} // namespace quental
