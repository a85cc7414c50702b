/*
 * Runs the preparation step of the time-series procedures on a record and writes the summary and
 * data-table texts from what that step stored. PrepareSeries is the entry point: it reads settings
 * from the record's option words and values, has the data filled and adjusted, and stores the
 * vectors in columnTable and the scalars in the results and option words. The text builders,
 * AnalysedSeries, ComputeCrosscorrelationsOf and EnsurePeriodogram then read that state, so
 * PrepareSeries has to run before them. The variant word and the series length it stores decide
 * which vector AnalysedSeries hands out and how much of it. Failures travel through
 * errorMessageId, which stops the later stages and which SummaryText turns into a message.
 */
#include "modules/timeseries/time_series_analysis.h"

#include <cstddef>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "modules/framework/record_results.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/timeseries/series_correlations.h"
#include "modules/timeseries/forecasting.h"
#include "modules/timeseries/periodogram.h"
#include "modules/timeseries/period_texts.h"
#include "modules/timeseries/series_preparation.h"
#include "modules/timeseries/smoothers.h"
#include "platform/message_format.h"
#include "records/missing_value.h"
#include "records/option_limits.h"
#include "resources/RASKEN/rasken_ids.h"

namespace sevorn {
namespace {

namespace ids = resource_ids::rasken;

namespace mf = modframework;

constexpr const char* kLineEnd = "\r\n";
// Periods and numbers in the summary share this width, which is also that of the "%-16d" used for
// years.
constexpr int kAnalysisNumberWidth = 16;

// Strings of the Analysis Summary.
constexpr int kUnitWords[] = {ids::kYearsUnit,
                              0,
                              ids::kMonthsUnit,
                              ids::kDaysUnit,
                              ids::kHoursUnit, // by unit
                              ids::kMinutesUnit,
                              ids::kSecondsUnit,
                              0};
constexpr int kMathKinds[] = {ids::kNaturalLogKind, ids::kLog10Kind, ids::kSquareRootKind,
                              ids::kReciprocalKind}; // 1 to 4
// Indexed by the seasonal adjustment code less one: code 1 is multiplicative, code 2 additive.
constexpr int kSeasonalKinds[] = {ids::kMultiplicativeMethod, ids::kAdditiveMethod};
constexpr int kTrendKinds[] = {ids::kLinearTrend, ids::kQuadraticTrend, ids::kExponentialTrend, ids::kSCurveTrend};
constexpr int kSmootherLines[] = {ids::kFirstSmootherLine, ids::kSecondSmootherLine};
constexpr int kLengthSmoothers[] = {1, 4}; // the texts that quote the length
constexpr int kEwmaSmoother = 5;
constexpr int kLastSmoother = 10;

// These two codes follow the four kinds of kMathKinds and, unlike them, print their own
// parameters.
constexpr int kMathPower = 5;
constexpr int kMathBoxCox = 6;

std::string str(int id)
{
    return mf::LoadResString(id);
}

std::string formatted(int id, int value)
{
    return platform::formatMessage(str(id), {value});
}

// Takes the vector by value so that callers can move it in. The count is read before the move,
// because a moved-from vector no longer has a dependable size.
void putVector(records::VariableEntry& entry, std::vector<double> values, double first, double second, char type)
{
    entry.count = static_cast<std::int32_t>(values.size());
    entry.data = std::move(values);
    entry.minimum = first;
    entry.maximum = second;
    entry.type = type;
}

// The texts of types 1 to kLastSmoother have consecutive ids, so type 4 reads kFirstSmootherText +
// 3. `which` is 0 or 1 and picks the first or second smoother, whose settings sit in neighbouring
// option words and values.
std::string smootherText(const records::CProcDoc& record, int which)
{
    const int type = word(record, kOptSmootherType + which);
    if (type == 0)
        return str(ids::kSmootherNone);
    // A code outside the table gives an empty text rather than the string of some unrelated id.
    if (type < 1 || type > kLastSmoother)
        return {};
    const int id = ids::kFirstSmootherText + type - 1;
    for (int quoted : kLengthSmoothers)
        if (type == quoted)
            return formatted(id, word(record, kOptSmootherLength + which));
    // The alpha is appended after the string instead of filling a hole in it, as the length does
    // above.
    if (type == kEwmaSmoother)
        return str(id) + mf::FormatNumber(record.optionValue(kValSmootherAlpha + which), kAnalysisNumberWidth);
    return str(id);
}

// Adds one line for each setting in force, in a fixed order: trading days, inflation, math,
// seasonal, trend, then the two differencings. It goes by the settings in the record and not by
// kOptAdjusted, and gives an empty text when none is set.
std::string adjustmentLines(const records::CProcDoc& record)
{
    std::string text;
    const std::string& tradingDays = record.variableTable[kATradingDays].expression;
    if (!tradingDays.empty())
        text += str(ids::kTradingDaysLine) + tradingDays + kLineEnd;
    const double inflation = record.optionValue(kValInflationRate);
    // The test is for exactly zero, so a negative rate gets a line too.
    if (inflation != 0.0)
        text += str(ids::kInflationLine) + mf::FormatNumber(inflation, kAnalysisNumberWidth) + str(ids::kPercentAt) +
                str(word(record, kOptInflationTiming) == 1 ? ids::kMiddleOfPeriod : ids::kEndOfPeriod) + kLineEnd;
    const int math = word(record, kOptMathAdjust);
    if (math > 0) {
        text += str(ids::kMathLine);
        // Codes 1 to 4 index kMathKinds from zero, so code 3 reads entry 2, the square root.
        if (math <= 4)
            text += str(kMathKinds[math - 1]);
        else if (math == kMathPower)
            text += str(ids::kPowerKind) + mf::FormatNumber(record.optionValue(kValMathPower), kAnalysisNumberWidth);
        else if (math == kMathBoxCox)
            text += str(ids::kBoxCoxKind) +
                    mf::FormatNumber(record.optionValue(kValBoxCoxPower), kAnalysisNumberWidth) + str(ids::kAddend) +
                    mf::FormatNumber(record.optionValue(kValBoxCoxAddend), kAnalysisNumberWidth);
        text += kLineEnd;
    }
    const int seasonal = word(record, kOptSeasonalAdjust);
    // Zero or an unknown code prints no line, which also keeps the index inside kSeasonalKinds.
    if (seasonal == 1 || seasonal == 2)
        text += str(ids::kSeasonalLine) + str(kSeasonalKinds[seasonal - 1]) + kLineEnd;
    const int trend = word(record, kOptTrendAdjust);
    if (trend >= 1 && trend <= 4)
        text += str(ids::kTrendLine) + str(kTrendKinds[trend - 1]) + kLineEnd;
    if (word(record, kOptDiffOrder) > 0)
        text += formatted(ids::kDiffLine, word(record, kOptDiffOrder)) + kLineEnd;
    if (word(record, kOptSeasonalDiffOrder) > 0)
        text += formatted(ids::kSeasonalDiffLine, word(record, kOptSeasonalDiffOrder)) + kLineEnd;
    return text;
}

// Years print as a whole number, calendar units as a date field and the remaining units as a plain
// number. The date type letter comes from the period index entry, which PrepareSeries fills.
std::string startText(const records::CProcDoc& record)
{
    const double start = record.optionValue(kValStartIndex);
    const int unit = word(record, kOptIntervalUnit);
    if (unit == kYears) {
        char buffer[32];
        // Adding 0.5 before the cast rounds a positive year to the nearest: 1989.9999 prints as
        // 1990, where the cast alone would give 1989.
        std::snprintf(buffer, sizeof buffer, "%-16d", static_cast<int>(start + 0.5));
        return buffer;
    }
    const char type = record.columnTable[kBTimeIndex].type;
    if (unit == kQuarters || unit == kMonths || unit == kDays || unit == kMinutes || unit == kSeconds)
        return FormatDateField(start, type, kAnalysisNumberWidth, mf::moduleContext().numericProfile().intl);
    return mf::FormatNumber(start, kAnalysisNumberWidth);
}

// Bundles the type, length and alpha of smoother `which` (0 or 1) in the form ApplySmoothers
// takes.
SmootherChoice smootherOf(const records::CProcDoc& record, int which)
{
    return {word(record, kOptSmootherType + which), word(record, kOptSmootherLength + which),
            record.optionValue(kValSmootherAlpha + which)};
}

// The period of observation i as the tables label it, in 16 characters.
std::string periodLabel(const records::CProcDoc& record, double value)
{
    const int unit = word(record, kOptIntervalUnit);
    if (unit == kYears) {
        char buffer[32];
        // Rounding absorbs small errors in the index, so 1999.9999 is labelled 2000.
        std::snprintf(buffer, sizeof buffer, "%-16lld", std::llround(value));
        return buffer;
    }
    const char type = record.columnTable[kBTimeIndex].type;
    if (unit == kQuarters || unit == kMonths || unit == kDays || unit == kMinutes || unit == kSeconds)
        return FormatDateField(value, type, kAnalysisNumberWidth, mf::moduleContext().numericProfile().intl);
    // Left-aligned, unlike startText, which writes its number after a label and not in a table
    // column.
    return mf::FormatNumberLeft(value, kAnalysisNumberWidth);
}

// An entry without numbers, or one shorter than i, reads as missing, so the table loops can run to
// the series length without checking each vector.
double valueAt(const records::VariableEntry& entry, std::size_t i)
{
    const std::vector<double>* values = entry.numbers();
    return values && i < values->size() ? (*values)[i] : records::kMissing;
}

// At most a third of the values present: 50 values give 16 lags, unless kMostLags is lower.
int lagsComputed(int count)
{
    return std::min(count / 3, ids::kMostLags);
}

// The autocorrelations, partial autocorrelations and run counts of the analysed series, and
// the crosscorrelations when a second series was read.
void computeSharedStatistics(records::CProcDoc& record)
{
    // The series points into the record's own vector. The results below go into other table
    // entries, so it stays valid to the end.
    const std::span<const double> series = AnalysedSeries(record);
    int count = 0;
    // Missing values are left out of the count, so gaps in the series lower the number of lags.
    for (double v : series)
        count += records::isMissing(v) ? 0 : 1;
    const int lags = lagsComputed(count);
    std::vector<double> acf = Autocorrelations(series, lags);
    // The partial autocorrelations are worked out from the autocorrelations, so this must come
    // before acf is moved into the record.
    std::vector<double> pacf = PartialAutocorrelations(acf);
    putVector(record.columnTable[kBAcf], std::move(acf), records::kMissing, records::kMissing, 'N');
    putVector(record.columnTable[kBPacf], std::move(pacf), records::kMissing, records::kMissing, 'N');
    word(record, kOptAcfLagsUsed) = lags;
    word(record, kOptPacfLagsUsed) = lags;
    word(record, kOptAcfCount) = count;
    // The runs are counted against the median in the results, so the caller has to store the
    // median of the analysed series first.
    const RunCounts runs = CountRuns(series, resultsOf(record).values[kResSeriesMedian]);
    word(record, kOptRunsAboveBelow) = runs.aboveBelow;
    word(record, kOptRunsUpDown) = runs.upDown;
    word(record, kOptRunsCount) = runs.count;
    // The validity word serves here as the request: crosscorrelations that were valid before are
    // computed again for the new series. If that fails the word stays 0, and later preparations
    // skip them until something sets it again.
    if (word(record, kOptCcfValid))
        ComputeCrosscorrelationsOf(record);
}

// Skips missing values and gives the missing code when nothing remains. For 4, missing, 1, 3, 2
// the sorted values are 1 2 3 4, and the median is 0.5 * (2 + 3) = 2.5.
double medianOf(std::span<const double> values)
{
    std::vector<double> present;
    for (double v : values)
        if (!records::isMissing(v))
            present.push_back(v);
    if (present.empty())
        return records::kMissing;
    std::sort(present.begin(), present.end());
    const std::size_t c = present.size();
    return c % 2 == 1 ? present[c / 2] : 0.5 * (present[c / 2 - 1] + present[c / 2]);
}

} // namespace

// The span refers to the vector inside the record and copies nothing, so it must not be used after
// that table entry is replaced.
std::span<const double> AnalysedSeries(const records::CProcDoc& record)
{
    const int entry = word(record, kOptProcVariant) == kForecasting ? kBResiduals : kBSeriesAdjusted;
    const std::vector<double>* values = record.columnTable[static_cast<std::size_t>(entry)].numbers();
    if (!values)
        return {};
    // The length word is held between 0 and the vector's size, so a negative or too large word
    // cannot carry the span past the data.
    const auto n = std::min(values->size(), static_cast<std::size_t>(std::max(word(record, kOptSeriesLength), 0)));
    return {values->data(), n};
}

// Like AnalysedSeries, this returns a view into the record that lasts as long as the entry's
// vector; a negative count gives an empty view.
std::span<const double> ResultVector(const records::CProcDoc& record, int entry, int count)
{
    const std::vector<double>* values = record.columnTable[static_cast<std::size_t>(entry)].numbers();
    if (!values)
        return {};
    return {values->data(), std::min(values->size(), static_cast<std::size_t>(std::max(count, 0)))};
}

void ComputeCrosscorrelationsOf(records::CProcDoc& record)
{
    const std::span<const double> series = AnalysedSeries(record);
    const std::vector<double>* second = record.variableTable[kACrossSeries].numbers();
    // Both words are cleared first, so each early return below leaves the result marked as not
    // computed with a count of 0.
    word(record, kOptCcfValid) = 0;
    word(record, kOptCcfCount) = 0;
    // The second series must cover the whole analysed series; extra values at its end are ignored,
    // because the span below is cut to the same length.
    if (!second || second->size() < series.size())
        return;
    const auto count =
        static_cast<int>(std::count_if(series.begin(), series.end(), [](double v) { return !records::isMissing(v); }));
    // With 50 values present and 24 lags asked for, 50 / 3 = 16 are used; a negative request
    // becomes 0.
    int lags = std::max(word(record, kOptCcfLags), 0);
    if (count / 3 < lags)
        lags = count / 3;
    std::optional<std::vector<double>> ccf =
        Crosscorrelations(series, std::span<const double>(second->data(), series.size()), lags);
    if (!ccf)
        return;
    // The size is read before the vector is moved into the table.
    word(record, kOptCcfCount) = static_cast<int>(ccf->size());
    putVector(record.columnTable[kBCcf], std::move(*ccf), records::kMissing, records::kMissing, 'N');
    // Set last, once the count and the vector are in place.
    word(record, kOptCcfValid) = 1;
}

void EnsurePeriodogram(records::CProcDoc& record)
{
    // The word alone tells whether the stored periodogram is current; the settings are not
    // compared. Code that changes the mean or taper setting must clear the word, as PrepareSeries
    // does when the series changes.
    if (word(record, kOptPeriodogramValid))
        return;
    word(record, kOptPeriodogramCount) = 0;
    PeriodogramResult result =
        Periodogram(AnalysedSeries(record), word(record, kOptRemoveMean) ? kRemoveMean : kKeepMean,
                    record.optionValue(kValTaperPercent) * 0.01);
    if (result.status != TsOk)
        return;
    word(record, kOptPeriodogramCount) = static_cast<int>(result.ordinates.size());
    putVector(record.columnTable[kBPeriodogram], std::move(result.ordinates), records::kMissing, records::kMissing,
              'N');
    putVector(record.columnTable[kBFrequencies], std::move(result.frequencies), records::kMissing, records::kMissing,
              'N');
    word(record, kOptPeriodogramValid) = 1;
}

// One instance, created with the defaults of the struct at the first call. Callers get a
// reference, so a change made by one is seen by the next.
RememberedInput& rememberedInput()
{
    static RememberedInput input;
    return input;
}

// Shared in the same way as rememberedInput: what is written through the reference stays until it
// is overwritten.
InputHandOver& handOver()
{
    static InputHandOver handed;
    return handed;
}

// Returns a reference so that callers can assign to the option word; the const overload gives a
// copy of the value. Neither checks the index, which must lie within optionBlock1.
std::int32_t& word(records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

int word(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

// The limits are applied on reading, and the stored word is left as it is.
int forecastCount(const records::CProcDoc& record)
{
    return records::kForecastCountLimits.read(word(record, kOptForecastCount));
}

Results& resultsOf(records::CProcDoc& record)
{
    return record.results<Results>();
}

const Results& resultsOf(const records::CProcDoc& record)
{
    return modframework::ResultsOf<Results>(record);
}

// Works in stages: settle the settings in the record, compute, store, then derive the statistics.
// Each stage reads what the one before wrote to the record, so the order matters. Some settings
// are changed in the record itself, namely the seasonal words and the withheld count.
void PrepareSeries(records::CProcDoc& record, int variant)
{
    record.errorMessageId = 0;
    // Stored before anything else is computed, because AnalysedSeries uses it to choose between
    // the residuals and the adjusted series.
    word(record, kOptProcVariant) = variant;
    word(record, kOptAdjusted) = 0;
    // Must come before the season check and AdjustmentSettingsOf, which read the settings from the
    // record.
    if (variant == kForecasting)
        UseSelectedModelAdjustments(record);
    const int season = word(record, kOptSeasonLength);
    // A season shorter than 2 has no seasonal pattern to adjust for, so both seasonal settings are
    // switched off in the record before they are gathered.
    if (season < 2) {
        word(record, kOptSeasonalDiffOrder) = 0;
        word(record, kOptSeasonalAdjust) = 0;
    }
    Results& results = resultsOf(record);
    // Reset now so that the early return below does not leave the median of a former series.
    results.values[kResSeriesMedian] = records::kMissing;

    const records::VariableEntry& data = record.variableTable[kADataVariable];
    const std::vector<double>* x = data.numbers();
    // Forecasting withholds at most half of the periods up to the last value.
    if (variant == kForecasting && x) {
        // Searching from the end finds the last value present, and the distance to rend counts the
        // periods up to and including it. Ten periods with the last two missing give 8, so at most
        // 4 are withheld; a series with no values gives 0.
        const auto last = std::find_if(x->rbegin(), x->rend(), [](double v) { return !records::isMissing(v); });
        const auto periods = static_cast<int>(x->rend() - last);
        word(record, kOptWithheldCount) = std::min(word(record, kOptWithheldCount), periods / 2);
    }
    PreparationInput input;
    input.variant = variant;
    input.season = season;
    input.startIndex = record.optionValue(kValStartIndex);
    input.samplingInterval = record.optionValue(kValSamplingInterval);
    // Gathered after the changes above, so that the season settings and the capped withheld count
    // are the ones used.
    input.adjustments = AdjustmentSettingsOf(record);
    PreparedSeries prepared = PrepareSeriesValues(x ? std::span<const double>(*x) : std::span<const double>(), input);
    // Set before the empty check, so the error is kept even when nothing is stored.
    record.errorMessageId = prepared.errorId;
    // The series is about to change, so the next EnsurePeriodogram has to compute again.
    word(record, kOptPeriodogramValid) = 0;
    if (prepared.filled.empty())
        return;

    // The size is taken here because prepared.filled is moved into the record below.
    const auto n = static_cast<int>(prepared.filled.size());
    // Forecasting's trading days and regressors are checked before the series is filled and
    // adjusted, so their message comes first.
    if (variant == kForecasting)
        if (const int problem = PrepareForecastInput(record, n); problem != 0)
            record.errorMessageId = problem;
    word(record, kOptSeriesLength) = n;
    word(record, kOptEstimatedCount) = prepared.estimated;
    putVector(record.columnTable[kBSeriesFilled], std::move(prepared.filled), data.minimum, data.maximum, 'N');
    putVector(record.columnTable[kBSeriesAdjusted], std::move(prepared.adjusted), prepared.minimum, prepared.maximum,
              'N');
    if (!prepared.timeIndex.empty()) {
        // First and last are read before the move and become the entry's minimum and maximum. The
        // type letter stored with them is what startText and periodLabel use to write dates.
        const double first = prepared.timeIndex.front();
        const double last = prepared.timeIndex.back();
        putVector(record.columnTable[kBTimeIndex], std::move(prepared.timeIndex), first, last,
                  UnitTypeLetter(word(record, kOptIntervalUnit)));
    }
    results.values[kResSeriesMedian] = prepared.median;
    const AdjustmentState& adjustment = prepared.adjustment;
    word(record, kOptAdjusted) = adjustment.adjusted ? 1 : 0;
    results.values[kResBoxCoxGeoMean] = adjustment.boxCoxGeoMean;
    // The coefficients take consecutive result slots starting at kResTrendCoef.
    for (std::size_t k = 0; k < adjustment.trendCoef.size(); ++k)
        results.values[kResTrendCoef + k] = adjustment.trendCoef[k];
    // Stores a copy of a component that was produced. An empty one is skipped and leaves its table
    // entry as it was.
    const auto keep = [&](int entry, const std::vector<double>& values) {
        if (!values.empty())
            putVector(record.columnTable[static_cast<std::size_t>(entry)], values, records::kMissing, records::kMissing,
                      'N');
    };
    keep(kBTrendCycle, adjustment.trendCycle);
    keep(kBSeasonalIndices, adjustment.seasonalIndices);
    keep(kBIrregular, adjustment.irregular);
    keep(kBDifferencingSaved, adjustment.differencingSaved);
    // kBDecompWork is shared between variants: Decomposition keeps this vector there, while
    // Smoothing puts its smooth in the same entry further down.
    if (variant == kDecomposition && !prepared.decomposed.empty())
        putVector(record.columnTable[kBDecompWork], std::move(prepared.decomposed), records::kMissing,
                  records::kMissing, 'N');

    // The median is taken again after the fit because AnalysedSeries returns the residuals for
    // this variant, and the runs are counted around the median of the series they are counted on.
    if (variant == kForecasting && record.errorMessageId == 0) {
        FitForecastModels(record);
        results.values[kResSeriesMedian] = medianOf(AnalysedSeries(record));
    }
    // Checked again because the error id may have been set since the first test.
    if (record.errorMessageId == 0)
        computeSharedStatistics(record);

    if (variant == kSmoothing && record.errorMessageId == 0) {
        const std::vector<double>& series = *record.columnTable[kBSeriesAdjusted].numbers();
        // Starts out all missing, with one element for each of the series, so positions the
        // smoothers do not write stay missing and the tables can tell.
        std::vector<double> smooth(series.size(), records::kMissing);
        ApplySmoothers(series, smooth, smootherOf(record, 0), smootherOf(record, 1));
        putVector(record.columnTable[kBDecompWork], std::move(smooth), records::kMissing, records::kMissing, 'N');
    }
}

// Reads the record as it stands, so PrepareSeries calls it after its own corrections to the
// settings.
AdjustmentSettings AdjustmentSettingsOf(const records::CProcDoc& record)
{
    AdjustmentSettings settings;
    const records::VariableEntry& tradingDays = record.variableTable[kATradingDays];
    // Both are needed: the word that says the trading days were loaded, and an entry that holds
    // numbers. The vector is dereferenced only when both hold.
    settings.tradingDaysGiven = word(record, kOptTradingDaysLoaded) != 0 && tradingDays.numbers();
    if (settings.tradingDaysGiven)
        settings.tradingDays = *tradingDays.numbers();
    settings.inflationRate = record.optionValue(kValInflationRate);
    settings.inflationTiming = word(record, kOptInflationTiming);
    settings.mathAdjust = word(record, kOptMathAdjust);
    settings.mathPower = record.optionValue(kValMathPower);
    settings.boxCoxPower = record.optionValue(kValBoxCoxPower);
    settings.boxCoxAddend = record.optionValue(kValBoxCoxAddend);
    settings.season = word(record, kOptSeasonLength);
    settings.seasonalAdjust = word(record, kOptSeasonalAdjust);
    settings.decompMethod = word(record, kOptDecompMethod);
    settings.withheld = word(record, kOptWithheldCount);
    settings.trendAdjust = word(record, kOptTrendAdjust);
    settings.startIndex = record.optionValue(kValStartIndex);
    settings.samplingInterval = record.optionValue(kValSamplingInterval);
    settings.diffOrder = word(record, kOptDiffOrder);
    settings.seasonalDiffOrder = word(record, kOptSeasonalDiffOrder);
    return settings;
}

// Builds a heading, an optional note on estimates and one line per period. The optional columns
// appear in the heading, the underline and the rows under the same two flags, which must be kept
// in step.
std::string DataTableText(const records::CProcDoc& record, int item)
{
    constexpr std::size_t kLongestText = 60000;
    constexpr int kColumnWidth = 20;
    const bool tradingDays = word(record, kOptTradingDaysLoaded) != 0;
    const bool adjusted = word(record, kOptAdjusted) != 0;
    const auto n = static_cast<std::size_t>(std::max(word(record, kOptSeriesLength), 0));
    std::string text;
    // Reserves room for the expected length up front to avoid repeated growth: 100 periods give 40
    // * 100 + 2448 = 6448 characters, and the cap is 62000.
    text.reserve(std::min<std::size_t>(40 * n + 2448, 62000));
    text +=
        str(record.procCode + item) + " for " + record.variableTable[kADataVariable].expression + kLineEnd + kLineEnd;
    if (word(record, kOptEstimatedCount) != 0)
        text += std::string("* = estimated") + kLineEnd + kLineEnd;
    // 16 characters of period, one for the estimate mark and 20 of data make 37; each optional
    // column adds 20.
    std::string underline(37, '-');
    text += "Period           Data                ";
    if (tradingDays) {
        text += "Trading days        ";
        underline += std::string(20, '-');
    }
    if (adjusted) {
        text += "Adjusted";
        underline += std::string(20, '-');
    }
    text += kLineEnd + underline + kLineEnd;
    const records::VariableEntry& raw = record.variableTable[kADataVariable];
    for (std::size_t i = 0; i < n; ++i) {
        // Tested before each row, so the text can pass the limit by at most about one row before
        // the dots end the table.
        if (text.size() > kLongestText) {
            text += std::string("...") + kLineEnd + kLineEnd;
            break;
        }
        text += periodLabel(record, valueAt(record.columnTable[kBTimeIndex], i));
        // The mark depends on the raw data, since the filled series no longer shows which values
        // were missing.
        text += records::isMissing(valueAt(raw, i)) ? "*" : " ";
        text += mf::FormatNumberLeft(valueAt(record.columnTable[kBSeriesFilled], i), kColumnWidth);
        if (tradingDays)
            text += mf::FormatNumberLeft(valueAt(record.variableTable[kATradingDays], i), kColumnWidth);
        if (adjusted)
            text += mf::FormatNumberLeft(valueAt(record.columnTable[kBSeriesAdjusted], i), kColumnWidth);
        text += kLineEnd;
    }
    return text + underline;
}

// Needs a record prepared for Smoothing, since it reads the smooth from kBDecompWork. The rough is
// not stored but computed here, row by row.
std::string SmoothDataTableText(const records::CProcDoc& record, int item)
{
    constexpr std::size_t kLongestText = 60000;
    constexpr int kColumnWidth = 16;
    const bool adjusted = word(record, kOptAdjusted) != 0;
    const auto n = static_cast<std::size_t>(std::max(word(record, kOptSeriesLength), 0));
    std::string text;
    text.reserve(std::min<std::size_t>(85 * n + 2898, 124000));
    text += str(record.procCode + item) + str(ids::kFor) + (adjusted ? str(ids::kAdjustedPrefix) : std::string()) +
            record.variableTable[kADataVariable].expression + kLineEnd + kLineEnd;
    for (int which = 0; which < 2; ++which)
        text += str(kSmootherLines[which]) + smootherText(record, which) + kLineEnd;
    text += kLineEnd;
    // Columns are 16 wide: period, data, smooth and rough make 64, and the adjusted series brings
    // it to 80.
    const std::string underline(adjusted ? 80 : 64, '-');
    // The heading is three strings with consecutive ids; the middle one belongs to the adjusted
    // column.
    text += str(ids::kSmoothHeading) + (adjusted ? str(ids::kSmoothHeading + 1) : std::string()) +
            str(ids::kSmoothHeading + 2) + kLineEnd + underline + kLineEnd;
    const records::VariableEntry& index = record.columnTable[kBTimeIndex];
    for (std::size_t i = 0; i < n; ++i) {
        if (text.size() > kLongestText) {
            text += std::string("...") + kLineEnd;
            break;
        }
        const double series = valueAt(record.columnTable[kBSeriesAdjusted], i);
        const double smooth = valueAt(record.columnTable[kBDecompWork], i);
        if (word(record, kOptIntervalUnit) == kYears) {
            char buffer[32];
            // The cast drops the fraction, whereas periodLabel rounds, so the two can label a
            // fractional year differently.
            std::snprintf(buffer, sizeof buffer, "%-16lld", static_cast<long long>(valueAt(index, i)));
            text += buffer;
        } else {
            text += periodLabel(record, valueAt(index, i));
        }
        text += mf::FormatNumberLeft(valueAt(record.columnTable[kBSeriesFilled], i), kColumnWidth);
        if (adjusted)
            text += mf::FormatNumberLeft(series, kColumnWidth);
        text += mf::FormatNumberLeft(smooth, kColumnWidth);
        // The rough is the adjusted series less the smooth: 12.5 and 12.0 give 0.5. With either
        // missing the cell is left out, which shifts nothing because it is the last column.
        if (!records::isMissing(smooth) && !records::isMissing(series))
            text += mf::FormatNumber(series - smooth, kColumnWidth);
        text += kLineEnd;
    }
    return text + underline + kLineEnd;
}

std::string StartIndexText(const records::CProcDoc& record)
{
    return startText(record);
}

std::string PeriodLabel(const records::CProcDoc& record, double value)
{
    return periodLabel(record, value);
}

// Ids 1 to 3 are general codes with their own strings; another value is taken as the id of the
// message itself.
std::string ErrorText(int errorId)
{
    switch (errorId) {
    case 1:
        return str(ids::kInvalidData);
    case 2:
        return str(ids::kOutOfMemory);
    case 3:
        return str(ids::kNotEnoughData);
    default:
        return str(errorId);
    }
}

std::string SummaryText(records::CProcDoc& record, int variant)
{
    std::string text = str(ids::kSummaryTitle) + kLineEnd + kLineEnd;
    text += str(ids::kLabelDataVariable) + record.variableTable[kADataVariable].expression + kLineEnd + kLineEnd;
    if (!record.selectionEntry.expression.empty())
        text += str(ids::kLabelSelectionVariable) + record.selectionEntry.expression + kLineEnd + kLineEnd;
    // With an error only the headings and the message are shown, since the figures below may not
    // have been stored.
    if (record.errorMessageId != 0)
        return text + ErrorText(record.errorMessageId) + kLineEnd;
    if (variant == kForecasting) {
        const int selected = word(record, kOptSelectedModel);
        if (selected >= 0 && selected < kModelCount) {
            // These two returns give the message alone, without the headings gathered in text.
            if (word(record, kOptModelType + selected) == 0)
                return str(ids::kNoPrimaryModel);
            const double valid = resultsOf(record).values[static_cast<std::size_t>(kResModelValid + selected)];
            // The validity flag is kept as a double among the results, so it is rounded before the
            // comparison with 0.
            if (static_cast<int>(valid + 0.5) == 0)
                return str(ids::kPrimaryModelInvalid);
        }
    }

    text += formatted(ids::kObservations, word(record, kOptSeriesLength)) + kLineEnd;
    if (word(record, kOptEstimatedCount) != 0)
        text += formatted(ids::kEstimatedValues, word(record, kOptEstimatedCount)) + kLineEnd;
    text += str(ids::kStartIndex) + startText(record) + kLineEnd;
    const int unit = word(record, kOptIntervalUnit);
    text +=
        str(ids::kSamplingInterval) + mf::FormatNumber(record.optionValue(kValSamplingInterval), kAnalysisNumberWidth);
    // The unit must lie inside the table, and a 0 entry means that the unit has no word; in both
    // cases the interval stands alone.
    if (unit >= 0 && unit < static_cast<int>(std::size(kUnitWords)) && kUnitWords[unit] != 0)
        text += str(kUnitWords[unit]);
    text += kLineEnd;
    const int season = word(record, kOptSeasonLength);
    if (season > 1)
        text += str(ids::kSeasonality) + std::to_string(season) + kLineEnd;
    text += kLineEnd;

    const bool adjusted = word(record, kOptAdjusted) != 0;
    // Forecasting gets its own heading whether or not the series was adjusted; the other variants
    // get one only when it was.
    if (variant == kForecasting)
        text += str(ids::kTimeForecastHeading) + kLineEnd + str(ids::kTimeForecastHeading + 1) + kLineEnd;
    else if (adjusted)
        text += str(ids::kAdjustmentsHeading) + kLineEnd + str(ids::kAdjustmentsHeading + 1) + kLineEnd;
    text += adjustmentLines(record);
    if (adjusted)
        text += kLineEnd;
    if (variant == kSmoothing) {
        for (int which = 0; which < 2; ++which)
            text += str(kSmootherLines[which]) + smootherText(record, which) + kLineEnd;
        text += kLineEnd;
    } else if (variant == kDecomposition) {
        text += str(ids::kDecompositionHeading) + kLineEnd + str(ids::kDecompositionHeading + 1) + kLineEnd;
        // The decomposition method counts from 0, with 0 for multiplicative, whereas the seasonal
        // adjustment setting uses 1 for it.
        text += str(word(record, kOptDecompMethod) == 0 ? ids::kMethodMultiplicative : ids::kMethodAdditive) + kLineEnd;
    } else if (variant == kForecasting) {
        text += ForecastSummaryText(record);
    }
    return text;
}

} // namespace sevorn
