/*
 * Builds the text panes of distribution fitting from an analysis record. Each pane reads the
 * fitted kind, parameters or values from the record, passes them to the statistics routines and
 * joins the results with strings loaded from the resources. The record is also the shared state:
 * panes write P-values, limits and factors into its results, which the commentary reads
 * afterwards, so a pane has to run before its commentary. Default tail values and chosen classes
 * are written back as options and reused by later calls. After a failed computation the summary
 * shows the error itself, and the other text panes only a general message.
 */
#include "modules/basic3/distfit_panes.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cmath>
#include <string>

#include "modules/basic3/distfit_analysis.h"
#include "modules/basic3/normality_tests.h"
#include "modules/framework/tolerance_limits.h"
#include "modules/framework/distribution_kinds.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "records/analysis_record.h"
#include "records/distfit_layout.h"
#include "records/missing_value.h"
#include "records/option_limits.h"
#include "resources/MARLOCK/marlock_ids.h"

namespace ids = resource_ids::marlock;

namespace tervale {
namespace {

namespace mf = modframework;
using namespace records::distfit;

// The width passed to the formatting of single numbers and probabilities; table columns use 14
// instead.
constexpr int kWidth = 16;

// Per kind: its heading's string, then each parameter line's label string and the parameter it
// shows (a negative index: the parameter as a whole number).
struct ParameterLines {
    int heading;
    // Lines are shown in this order, and unused places are filled with kNone.
    std::array<std::pair<int, int>, 3> lines;
};
// Label 0 marks an unused line, which the summary skips.
constexpr std::pair<int, int> kNone{0, 0};
// Indexed directly by the kind's number, so the order must match the numbering of the kinds and
// the commentary's list of names. A new kind needs an entry at the same position in both tables.
constexpr ParameterLines kLines[] = {
    {ids::kFittedExponential, {{{ids::kMeanLine, 0}, kNone, kNone}}},
    {ids::kFittedExtremeValue, {{{ids::kModeLine, 0}, {ids::kScaleLine, 1}, kNone}}},
    {ids::kFittedLognormal, {{{ids::kMeanLine, 0}, {ids::kStdDeviationLine, 1}, kNone}}},
    {ids::kFittedNormal, {{{ids::kMeanLine, 0}, {ids::kStdDeviationLine, 1}, kNone}}},
    {ids::kFittedWeibull, {{{ids::kShapeLine, 0}, {ids::kScaleLine, 1}, kNone}}},
    {ids::kFittedPoisson, {{{ids::kMeanLine, 0}, kNone, kNone}}},
    {ids::kFittedBeta, {{{ids::kFirstShapeLine, 0}, {ids::kSecondShapeLine, 1}, kNone}}},
    {ids::kFittedChiSquare, {{{ids::kDfLine, 0}, kNone, kNone}}},
    {ids::kFittedErlang, {{{ids::kShapeLine, 0}, {ids::kScaleLine, 1}, kNone}}},
    {ids::kFittedBernoulli, {{{ids::kEventProbabilityLine, 0}, kNone, kNone}}},
    {ids::kFittedBinomial, {{{ids::kEventProbabilityLine, 0}, {ids::kTrialsLine, -1}, kNone}}},
    {ids::kFittedF, {{{ids::kNumeratorDfLine, 0}, {ids::kDenominatorDfLine, 1}, kNone}}},
    {ids::kFittedGamma, {{{ids::kShapeLine, 0}, {ids::kScaleLine, 1}, kNone}}},
    {ids::kFittedLaplace, {{{ids::kMeanLine, 0}, {ids::kScaleLine, 1}, kNone}}},
    {ids::kFittedLogistic, {{{ids::kMeanLine, 0}, {ids::kStdDeviationLine, 1}, kNone}}},
    {ids::kFittedDiscreteUniform, {{{ids::kLowerLimitLine, 0}, {ids::kUpperLimitLine, 1}, kNone}}},
    {ids::kFittedGeometric, {{{ids::kEventProbabilityLine, 0}, kNone, kNone}}},
    {ids::kFittedStudentT, {{{ids::kDfLine, 0}, kNone, kNone}}},
    {ids::kFittedPareto, {{{ids::kShapeLine, 0}, kNone, kNone}}},
    {ids::kFittedTriangular, {{{ids::kLowerLimitLine, 0}, {ids::kCenterPointLine, 1}, {ids::kUpperLimitLine, 2}}}},
    {ids::kFittedUniform, {{{ids::kLowerLimitLine, 0}, {ids::kUpperLimitLine, 1}, kNone}}},
    {ids::kFittedNegativeBinomial, {{{ids::kEventProbabilityLine, 0}, {ids::kSuccessesLine, -1}, kNone}}},
};

std::string Format(double value)
{
    return mf::FormatNumber(value, kWidth);
}

// A P-value or a tail area keeps its digits however small.
std::string Probability(double value)
{
    return mf::FormatProbability(value, kWidth);
}

std::string ErrorText(int id)
{
    // The codes 1, 2 and 3 stand for their messages.
    constexpr int kCodes[] = {ids::kInvalidData, ids::kOutOfMemory, ids::kNotEnoughData};
    // Code 2, for example, takes the second entry, kOutOfMemory; any other number is used as a
    // string's own id. Callers deal with 0, which means no error, beforehand.
    return mf::LoadResString(id >= 1 && id <= 3 ? kCodes[id - 1] : id);
}

// For panes whose title has a fixed string id; ItemHeading below derives the title from the
// procedure's code instead.
std::string Heading(const records::CProcDoc& record, int titleId)
{
    return mf::LoadResString(titleId) + mf::LoadResString(ids::kJoinFor) + record.variableTable[kAData].expression +
           "\r\n\r\n";
}

// Reads kListLength options that lie next to each other, starting at first. Missing entries are
// copied too, so callers must skip them.
std::array<double, kListLength> ListOf(const records::CProcDoc& record, int first)
{
    std::array<double, kListLength> values{};
    for (int k = 0; k < kListLength; ++k)
        values[static_cast<std::size_t>(k)] = record.optionValue(first + k);
    return values;
}

// Passes on the first four fitted parameters in the same order, so both sides must agree on what
// each position means.
mf::DistributionParams FrameworkParams(const FitParameters& p)
{
    return {p[0], p[1], p[2], p[3]};
}

} // namespace

// Lists the variables, then either the error message or the count, range and fitted parameters.
// The variables come first so that they are shown even when the fit failed.
std::string DistFitSummaryText(records::CProcDoc& record)
{
    const bool censored = record.optionBlock1[kOptCensoredData] != 0;
    std::string text = mf::LoadResString(record.procCode + kSummaryItem) + "\r\n\r\n";
    text += mf::LoadResString(ids::kLabelDataVariable) + record.variableTable[kAData].expression + "\r\n";
    if (censored)
        text += "Censoring: " + record.variableTable[kACensoring].expression + "\r\n";
    if (!record.selectionEntry.expression.empty())
        text += mf::LoadResString(ids::kLabelSelectionVariable) + record.selectionEntry.expression + "\r\n";
    text += "\r\n";
    if (record.errorMessageId != 0)
        return text + ErrorText(record.errorMessageId) + "\r\n";
    const double count = record.paneResultDoubles[kResultCount];
    // The count is held as a double; adding 0.5 before the cut to a whole number rounds it, so
    // 24.9999 shows as 25 and not 24.
    text += std::to_string(static_cast<long long>(count + 0.5)) + mf::LoadResString(ids::kRangeFrom) +
            Format(record.paneResultDoubles[kResultMinimum]) + mf::LoadResString(ids::kRangeTo) +
            Format(record.paneResultDoubles[kResultMaximum]) + "\r\n";
    if (censored) {
        text +=
            "Number of left-censored observations: " + std::to_string(record.optionBlock1[kOptLeftCensored]) + "\r\n";
        text +=
            "Number of right-censored observations: " + std::to_string(record.optionBlock1[kOptRightCensored]) + "\r\n";
    }
    text += "\r\n";
    const int kind = record.optionBlock1[kOptDistribution];
    // A kind outside the table has no heading or parameter lines, so the text ends after the
    // data's range.
    if (kind < 0 || kind >= kFitKindCount)
        return text;
    const ParameterLines& lines = kLines[kind];
    text += mf::LoadResString(lines.heading) + "\r\n";
    const FitParameters p = FittedParametersOf(record);
    for (const auto& [label, index] : lines.lines) {
        if (label == 0)
            continue;
        // A negative index is only a flag: the value shown is p[1], rounded to a whole number, as
        // for the trials of a binomial. A stored 9.9999 is shown as 10.
        const std::string value =
            index < 0 ? std::to_string(static_cast<long long>(p[1] + 0.5)) : Format(p[static_cast<std::size_t>(index)]);
        text += mf::LoadResString(label) + value + "\r\n";
    }
    return text;
}

// Shows the area below each chosen value under the fitted distribution. When nothing was chosen it
// first fills in five values about the sample mean, so the call can change the record's options.
std::string DistFitTailAreasText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError) + "\r\n";
    std::string text = Heading(record, ids::kTailAreasTitle);
    const FitKind kind = FittedKindOf(record);
    // Only the first entry is tested for the mark. Once the defaults are stored the mark is gone,
    // so later calls treat them like values the user chose.
    if (record.optionValue(kValueTailFirst) == kNothingChosen) {
        const double m = record.optionValue(kValueSampleMean);
        constexpr double kFactors[] = {0.8, 0.9, 1.0, 1.1, 1.2};
        for (int k = 0; k < kListLength; ++k) {
            // A mean of 50 gives about 40, 45, 50, 55 and 60 for a continuous kind. A discrete
            // kind needs whole numbers one apart: a mean of 3.4 gives 1, 2, 3, 4 and 5.
            const double value = IsDiscreteKind(kind) ? std::floor(m + (k - 2)) : kFactors[k] * m;
            record.setOptionValue(kValueTailFirst + k, value);
        }
    }
    const FitParameters p = FittedParametersOf(record);
    // Must follow the block above, so that defaults just stored are already in the list.
    const std::array<double, kListLength> values = ListOf(record, kValueTailFirst);
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (records::isMissing(values[k]))
            continue;
        const double area = FitDistributionCdf(kind, p, values[k]);
        text += mf::LoadResString(ids::kAreaBelow) + Format(values[k]) + " = " + Probability(area) + "\r\n\r\n";
        // Only the first area is kept, because the commentary quotes just the first value and its
        // area.
        if (k == 0)
            record.paneResultDoubles[kResultFirstTailArea] = area;
    }
    return text;
}

// The reverse of the tail areas pane: the user gives areas, and the quantile function finds the
// value below which each one lies. No defaults are set here.
std::string DistFitCriticalValuesText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError) + "\r\n";
    std::string text = Heading(record, ids::kCriticalValuesTitle);
    // The cast keeps the number and changes only the type, so both enumerations must number the
    // kinds alike.
    const auto kind = static_cast<mf::DistributionKind>(FittedKindOf(record));
    // The parameters are prepared once, before the loop, since they are the same for every area.
    const mf::DistributionParams p =
        mf::PrepareDistributionParameters(kind, FrameworkParams(FittedParametersOf(record)));
    const std::array<double, kListLength> areas = ListOf(record, kValueCriticalFirst);
    for (std::size_t k = 0; k < areas.size(); ++k) {
        if (records::isMissing(areas[k]))
            continue;
        const double x = mf::DistributionQuantile(kind, p, areas[k]);
        text += mf::LoadResString(ids::kAreaBelow) + Format(x) + " = " + Probability(areas[k]) + "\r\n\r\n";
        // Kept for the commentary, which quotes the first area and its critical value.
        if (k == 0)
            record.paneResultDoubles[kResultFirstCriticalValue] = x;
    }
    return text;
}

namespace {

// Marks a result that could not be computed. The commentary tests for the same number, so the two
// constants must stay equal.
constexpr double kMissingValue = -32768.0;

std::string Line(int id, double value)
{
    return mf::LoadResString(id) + Format(value) + "\r\n";
}
std::string ProbabilityLine(int id, double value)
{
    return mf::LoadResString(id) + Probability(value) + "\r\n";
}

// The title's string id is the procedure's code plus the item, so the strings must be numbered in
// the order of the items.
std::string ItemHeading(const records::CProcDoc& record, int item)
{
    return mf::LoadResString(record.procCode + item) + mf::LoadResString(ids::kJoinFor) +
           record.variableTable[kAData].expression + "\r\n\r\n";
}

} // namespace

// Runs four tests of normality on the fitted values, independently of one another: a test that
// cannot run leaves a message in its place and the rest still follow. P-values go to the results
// for the commentary.
std::string DistFitNormalityText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError) + "\r\n";
    const FittedValues fitted = FittedValuesOf(record);
    const std::vector<double>& x = fitted.values;
    std::string text = ItemHeading(record, kNormalityItem);
    auto& results = record.paneResultDoubles;
    // Clearing comes before the tests, so that a test that does not run now leaves the missing
    // marker and not the P-value of an earlier fit.
    for (int k : {kResultNormalityChiSquareP, kResultShapiroWilkP, kResultSkewnessP, kResultKurtosisP})
        results[static_cast<std::size_t>(k)] = kMissingValue;
    // The test uses the sample's own mean and standard deviation, not the parameters of the fitted
    // distribution, which may be of another kind.
    if (const auto chi =
            NormalChiSquareTest(x, record.optionValue(kValueSampleMean), record.optionValue(kValueSampleSd))) {
        // The commentary names the number of classes, and reads it only when the P-value below is
        // present.
        record.paneResults[kResultNormalityClasses] = chi->classes;
        results[kResultNormalityChiSquareP] = chi->pValue;
        text += Line(ids::kChiSquareStatistic, chi->statistic) + ProbabilityLine(ids::kPValue, chi->pValue) + "\r\n";
    } else {
        text += mf::LoadResString(ids::kTooFewForChiSquare) + "\r\n\r\n";
    }
    // The size is checked first, so the Shapiro-Wilk test is called only for 3 to 2000 values,
    // both included. It may still give no result, which the last branch reports.
    if (x.size() < 3)
        text += mf::LoadResString(ids::kTooFewObservations) + "\r\n\r\n";
    else if (x.size() > 2000)
        text += mf::LoadResString(ids::kTooManyObservations) + "\r\n\r\n";
    else if (const auto w = ShapiroWilkTest(x)) {
        results[kResultShapiroWilkP] = w->pValue;
        text += Line(ids::kShapiroWilksStatistic, w->statistic) + ProbabilityLine(ids::kPValue, w->pValue) + "\r\n";
    } else {
        text += mf::LoadResString(ids::kShapiroWilksTest) + "\r\n\r\n";
    }
    // The number beside each score tells the loop which strings and which result to use: 0 for
    // skewness, 1 for kurtosis.
    const std::pair<std::optional<TestResult>, int> scores[] = {{SkewnessZScore(x), 0}, {KurtosisZScore(x), 1}};
    for (const auto& [z, which] : scores) {
        if (z) {
            results[static_cast<std::size_t>(which ? kResultKurtosisP : kResultSkewnessP)] = z->pValue;
            text += Line(which ? ids::kKurtosisZScore : ids::kSkewnessZScore, z->statistic) +
                    ProbabilityLine(ids::kPValue, z->pValue) + "\r\n";
        } else {
            text += mf::LoadResString(which ? ids::kZScoreFor : ids::kZScoreForSkewness) + "\r\n\r\n";
        }
    }
    return text;
}

// A positive class count in the options means the classes are settled. Otherwise they are chosen
// for the fitted kind and stored, so that every later caller gets the same ones.
FitClasses DistFitClasses(records::CProcDoc& record)
{
    auto& word = record.optionBlock1;
    if (word[kOptClassCount] > 0)
        return {records::kTabulationClassLimits.read(word[kOptClassCount]), record.optionValue(kValueClassLower),
                record.optionValue(kValueClassUpper)};
    const FittedValues fitted = FittedValuesOf(record);
    // With no values nothing is chosen or stored, so the count stays unset and a later call can
    // still choose.
    if (fitted.values.empty())
        return {};
    const FitClasses classes = ChooseFitClasses(FittedKindOf(record), fitted.values, FittedParametersOf(record));
    // A positive count stored here sends the next call down the first branch. The classes then
    // stay as they are, even for another kind, until the count is set back to 0.
    word[kOptClassCount] = classes.count;
    record.setOptionValue(kValueClassLower, classes.lower);
    record.setOptionValue(kValueClassUpper, classes.upper);
    return classes;
}

// Prints the chi-square table and test and, where it applies, the Kolmogorov-Smirnov statistics.
// Either part can be left out, and the stored P-values tell the commentary which of them ran.
std::string DistFitGoodnessText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError) + "\r\n";
    const bool censored = record.optionBlock1[kOptCensoredData] != 0;
    const FittedValues fitted = FittedValuesOf(record);
    const FitKind kind = FittedKindOf(record);
    const FitParameters p = FittedParametersOf(record);
    // The censored analysis numbers its items differently, so its title needs its own item.
    std::string text = ItemHeading(record, censored ? kCensoredGoodnessItem : kGoodnessItem);
    auto& results = record.paneResultDoubles;
    // Both are cleared first, so that a part skipped below is not taken for one that ran in an
    // earlier fit.
    results[kResultGoodnessChiSquareP] = kMissingValue;
    results[kResultKolmogorovP] = kMissingValue;
    // Fetched through the shared function and not chosen here, so that the table and the histogram
    // use the same classes.
    const FitClasses classes = DistFitClasses(record);
    const GoodnessOfFitTest test = GoodnessOfFitChiSquare(kind, p, fitted.values, fitted.codes, classes);
    if (!test.enoughValues) {
        text += mf::LoadResString(ids::kTooFewForChiSquare) + "\r\n\r\n";
    } else {
        const std::string dashes = mf::LoadResString(ids::kRule76) + "\r\n";
        text += mf::LoadResString(ids::kChiSquareTest) + "\r\n" + dashes + mf::LoadResString(ids::kLowerUpperObserved) +
                "\r\n" + mf::LoadResString(ids::kLimitLimitFrequency) + "\r\n" + dashes;
        // The outer rows are open: the first has only an upper limit and the last only a lower
        // one. The rows between show both.
        for (std::size_t r = 0; r < test.rows.size(); ++r) {
            const GoodnessOfFitRow& row = test.rows[r];
            if (r == 0)
                text += mf::LoadResString(ids::kAtOrBelow) + mf::FormatNumberRight(row.upper.value_or(0), 14);
            else if (r + 1 == test.rows.size())
                text += mf::LoadResString(ids::kAbove) + " " + mf::FormatNumberRight(row.lower.value_or(0), 14) +
                        std::string(14, ' ');
            else
                text += "      " + mf::FormatNumberRight(row.lower.value_or(0), 14) +
                        mf::FormatNumberRight(row.upper.value_or(0), 14);
            char observed[32];
            // Pads the count to 14 places, the width of the columns beside it; the longest int
            // takes 11 characters, so the buffer is large enough.
            std::snprintf(observed, sizeof observed, "%14d", row.observed);
            text += observed + mf::FormatFixed(row.expected, 14, 2) + mf::FormatFixed(row.chiSquare, 14, 2) + "\r\n";
        }
        if (!test.rows.empty())
            text += dashes;
        // The table may be printed without a test result: the statistic and its P-value are shown
        // only when both exist, and otherwise a message says there is too little data.
        if (test.chiSquare && test.pValue) {
            char with[64];
            // The loaded string is itself the format and receives one int, the degrees of freedom,
            // so any wording of it must keep exactly one matching placeholder.
            std::snprintf(with, sizeof with, mf::LoadResString(ids::kWithDF).c_str(), test.degreesOfFreedom);
            text += mf::LoadResString(ids::kChiSquare) + Format(*test.chiSquare) + with + Probability(*test.pValue) +
                    "\r\n";
            results[kResultGoodnessChiSquareP] = *test.pValue;
        } else {
            text += mf::LoadResString(ids::kInsufficientDataTo) + "\r\n";
        }
    }
    // Kolmogorov-Smirnov compares the data's step function with a continuous distribution
    // function, so it is left out for discrete kinds and for censored values, which are not known
    // exactly.
    if (!censored && !IsDiscreteKind(kind) && !fitted.values.empty()) {
        // The test takes the distribution as a function of x; the lambda binds the fitted kind and
        // parameters to it.
        const KolmogorovSmirnov ks =
            KolmogorovSmirnovTest(fitted.values, [&](double x) { return FitDistributionCdf(kind, p, x); });
        text += "\r\n" + Line(ids::kDPlusStatistic, ks.dPlus) + Line(ids::kDMinusStatistic, ks.dMinus) +
                Line(ids::kDnStatistic, ks.dn) + ProbabilityLine(ids::kApproximatePValue, ks.pValue);
        // Dn is kept as well as the P-value, because the commentary quotes it when both tests ran.
        results[kResultKolmogorovDn] = ks.dn;
        results[kResultKolmogorovP] = ks.pValue;
    }
    return text;
}

// Gives normal tolerance limits as mean plus or minus a factor times the standard deviation. It
// uses the sample's mean and deviation whatever distribution was fitted.
std::string DistFitToleranceText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError) + "\r\n";
    // Fewer than 5 values give only a message, and the tolerance results stay untouched.
    if (record.paneResultDoubles[kResultCount] < 5)
        return mf::LoadResString(ids::kNotEnoughData) + "\r\n";
    // The sample size comes from an option and not from the count tested above, so the factor can
    // be worked out for another size.
    const int n = record.optionBlock1[kOptToleranceSize];
    const double confidence = record.optionValue(kValueToleranceConfidence);
    const double population = record.optionValue(kValueTolerancePopulation);
    // The options hold percentages and the function takes fractions: 95 is passed as 0.95. A
    // factor that cannot be found becomes the missing marker.
    const double k = mf::NormalToleranceFactor(population / 100, confidence / 100, n, 2).value_or(kMissingValue);
    const double mean = record.paneResultDoubles[kResultMean];
    const double sd = record.paneResultDoubles[kResultSd];
    // Without this check the marker would enter the formula as a huge negative factor. With a mean
    // of 10, a deviation of 2 and a factor of 2.5, the limits are 5 and 15.
    const bool found = k != kMissingValue;
    const double upper = found ? mean + k * sd : kMissingValue;
    const double lower = found ? mean - k * sd : kMissingValue;
    // All three are stored even when missing, which replaces the values of an earlier call.
    record.paneResultDoubles[kResultToleranceLower] = lower;
    record.paneResultDoubles[kResultToleranceUpper] = upper;
    record.paneResultDoubles[kResultToleranceFactor] = k;
    const std::string indent = "     ";
    return mf::LoadResString(ids::kNormalToleranceLimits) + record.variableTable[kAData].expression + "\r\n\r\n" +
           mf::LoadResString(ids::kNormalDistribution) + "\r\n" + indent + mf::LoadResString(ids::kSampleSize) +
           std::to_string(n) + "\r\n" + indent + Line(ids::kMeanEquals, mean) + indent + Line(ids::kSigmaEquals, sd) +
           "\r\n" + Format(confidence) + mf::LoadResString(ids::kToleranceIntervalFor) + Format(population) +
           mf::LoadResString(ids::kOfThePopulation) + "\r\n" + indent + mf::LoadResString(ids::kXbar) + "+/- " +
           Format(k) + " " + mf::LoadResString(ids::kSigma) + "\r\n" + indent + Line(ids::kUpperLimitEquals, upper) +
           indent + Line(ids::kLowerLimitEquals, lower);
}

// Takes the limits from the ordered data itself, so no distribution is assumed. Of confidence and
// covered proportion, the user gives one and the other is calculated from the sample size and
// depth.
std::string DistFitDistributionFreeText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError) + "\r\n";
    FittedValues fitted = FittedValuesOf(record);
    std::vector<double>& x = fitted.values;
    const int n = static_cast<int>(x.size());
    // Besides sparing tiny samples, this keeps n / 2 at 2 or more, so the clamp below has a valid
    // range.
    if (n < 5)
        return mf::LoadResString(ids::kNotEnoughData) + "\r\n";
    // Sorts the local copy only. The codes are not moved along with the values, so they must not
    // be paired with x after this.
    std::sort(x.begin(), x.end());
    // The depth counts in from each end. Holding it to half the sample keeps the two positions
    // from crossing.
    const int m = std::clamp(record.optionBlock1[kOptDfDepth], 1, n / 2);
    // With 20 values and a depth of 2 the limits are x[1] and x[18], the second smallest and the
    // second largest.
    double lower = x[static_cast<std::size_t>(m - 1)];
    double upper = x[static_cast<std::size_t>(n - m)];
    if (upper < lower)
        std::swap(lower, upper);
    double confidence = record.optionValue(kValueDfConfidence) / 100;
    double proportion = record.optionValue(kValueDfPopulation) / 100;
    // Mode 0 keeps the given confidence and finds the proportion covered; any other mode keeps the
    // proportion and finds the confidence.
    if (record.optionBlock1[kOptDfInputMode] == 0)
        proportion = mf::DistributionFreeCoverage(n, m, confidence).value_or(kMissingValue);
    else
        confidence = mf::DistributionFreeConfidence(n, m, proportion).value_or(kMissingValue);
    auto& results = record.paneResultDoubles;
    results[kResultDfLower] = lower;
    results[kResultDfUpper] = upper;
    // Back to a percentage: 0.95 is stored as 95. The marker is passed through unscaled, since
    // -32768 times 100 would no longer be recognised, and a negative result is raised to 0.
    results[kResultDfConfidence] = confidence == kMissingValue ? kMissingValue : std::max(confidence, 0.0) * 100;
    results[kResultDfProportion] = proportion == kMissingValue ? kMissingValue : std::max(proportion, 0.0) * 100;
    const std::string indent = "     ";
    // The maximum and minimum are simply the ends of x, which relies on the sort above. The
    // percentages are read back from the results, so pane and commentary show the same numbers.
    return mf::LoadResString(ids::kDistributionFreeTolerance) + record.variableTable[kAData].expression + "\r\n\r\n" +
           mf::LoadResString(ids::kDataSummary) + "\r\n" + indent + mf::LoadResString(ids::kCount) + std::to_string(n) +
           "\r\n" + indent + Line(ids::kMaximumEquals, x.back()) + indent +
           Line(ids::kMedianEquals, record.paneResultDoubles[kResultMedian]) + indent +
           Line(ids::kMinimumEquals, x.front()) + "\r\n" + Format(results[kResultDfConfidence]) +
           mf::LoadResString(ids::kToleranceIntervalFor) + Format(results[kResultDfProportion]) +
           mf::LoadResString(ids::kOfThePopulation) + "\r\n" + indent + Line(ids::kUpperLimitEquals, upper) + indent +
           Line(ids::kLowerLimitEquals, lower) + indent + mf::LoadResString(ids::kBasedOnAn) + std::to_string(m) +
           ")\r\n";
}

} // namespace tervale
