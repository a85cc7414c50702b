/*
 * Evaluates a chosen probability distribution for several parameter sets at once and writes the
 * text of its panes. A catalogue links each distribution to its framework kind, labels and
 * defaults, while the record's options hold the user's choices. SettingsOf copies those options
 * into a plain structure, from which the tail, density, quantile and plot range functions work.
 * Each set has an active flag that these functions obey. The flags are stored, not derived on
 * reading, so CountDistributionParameters must run after a change of distribution or parameters
 * and before the panes are written.
 */
#include "modules/basic2/probdist.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "modules/basic2/duvale_module.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "platform/exceptions.h"
#include "records/missing_value.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace duvale {
namespace {

namespace ids = resource_ids::kiplar;

namespace mf = modframework;
using K = mf::DistributionKind;

// Missing is the record's own mark for an absent value; NaN is what the number formatters are
// given for a cell without one. The pane code converts the first to the second before formatting.
constexpr double kMissing = records::kMissing;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The parameters' labels, by the short names the catalogue below uses.
enum Label : int {
    // Each value is a string id. Catalogue slots beyond a distribution's parameter count hold 0
    // and are not read.
    kProbability = ids::kProbabilityLabel,
    kTrials = ids::kTrialsLabel,
    kLowerLimit = ids::kLowerLimitLabel,
    kUpperLimit = ids::kUpperLimitLabel,
    kSuccesses = ids::kSuccessesLabel,
    kMean = ids::kMeanLabel,
    kFirstShape = ids::kFirstShapeLabel,
    kSecondShape = ids::kSecondShapeLabel,
    kDegrees = ids::kDegreesLabel,
    kShape = ids::kShapeLabel,
    kScale = ids::kScaleRateLabel,
    kMode = ids::kModeLabel,
    kNumerator = ids::kNumeratorDfLabel,
    kDenominator = ids::kDenominatorDfLabel,
    kDeviation = ids::kStdDeviationLabel,
    kPeak = ids::kPeakLabel,
};

// clang-format off
constexpr CatalogueEntry kCatalogue[kDistributionCount] = {
    {K::Bernoulli,        1, {kProbability, 0, 0},              {false, false, false}, {0.1, 0, 0}},
    {K::Binomial,         2, {kProbability, kTrials, 0},        {false, true, false},  {0.1, 10, 0}},
    {K::DiscreteUniform,  2, {kLowerLimit, kUpperLimit, 0},     {true, true, false},   {0, 2, 0}},
    {K::Geometric,        1, {kProbability, 0, 0},              {false, false, false}, {0.1, 0, 0}},
    {K::NegativeBinomial, 2, {kProbability, kSuccesses, 0},     {false, true, false},  {0.1, 10, 0}},
    {K::Poisson,          1, {kMean, 0, 0},                     {false, false, false}, {10, 0, 0}},
    {K::Beta,             2, {kFirstShape, kSecondShape, 0},    {false, false, false}, {1, 1, 0}},
    {K::ChiSquare,        1, {kDegrees, 0, 0},                  {true, false, false},  {10, 0, 0}},
    {K::Erlang,           2, {kShape, kScale, 0},               {true, false, false},  {1, 1, 0}},
    {K::Exponential,      1, {kMean, 0, 0},                     {false, false, false}, {10, 0, 0}},
    {K::ExtremeValue,     2, {kMode, kScale, 0},                {false, false, false}, {1, 1, 0}},
    {K::F,                2, {kNumerator, kDenominator, 0},     {true, true, false},   {10, 10, 0}},
    {K::Gamma,            2, {kShape, kScale, 0},               {false, false, false}, {1, 1, 0}},
    {K::Laplace,          2, {kMean, kScale, 0},                {false, false, false}, {0, 1, 0}},
    {K::Logistic,         2, {kMean, kDeviation, 0},            {false, false, false}, {0, 1, 0}},
    {K::Lognormal,        2, {kMean, kDeviation, 0},            {false, false, false}, {10, 1, 0}},
    {K::Normal,           2, {kMean, kDeviation, 0},            {false, false, false}, {0, 1, 0}},
    {K::Pareto,           1, {kShape, 0, 0},                    {false, false, false}, {10, 0, 0}},
    {K::StudentT,         1, {kDegrees, 0, 0},                  {true, false, false},  {10, 0, 0}},
    {K::Triangular,       3, {kLowerLimit, kPeak, kUpperLimit}, {false, false, false}, {0, 1, 2}},
    {K::Uniform,          2, {kLowerLimit, kUpperLimit, 0},     {false, false, false}, {0, 2, 0}},
    {K::Weibull,          2, {kShape, kScale, 0},               {false, false, false}, {1, 1, 0}},
};
// clang-format on

int valueIndex(int parameter, int set) { return kValueParameters + kSetCount * parameter + set; }

// Guards every use of the stored number as an index or as an offset to a string.
bool knownDistribution(int distribution) { return distribution >= 0 && distribution < kDistributionCount; }

// The framework's parameter record of set i: the set's parameters in order, the Weibull's
// threshold 0, the derived constants filled.
mf::DistributionParams paramsOf(const ProbdistSettings& settings, int set)
{
    // The set must be a valid index here; callers check it with usable() first. Slots the
    // distribution does not fill keep their 0.
    mf::DistributionParams params{0, 0, 0, 0};
    for (int j = 0; j < settings.parameterCount && j < kMaxParameters; ++j)
        params[static_cast<std::size_t>(j)] =
            settings.parameters[static_cast<std::size_t>(j)][static_cast<std::size_t>(set)];
    return mf::PrepareDistributionParameters(ProbdistKindOf(settings.distribution), params);
}

// Whether x lies in the support of a distribution of the kind; a count's support is its whole
// numbers within its range.
bool inSupport(mf::DistributionKind kind, const mf::DistributionParams& q, double x)
{
    using Kind = mf::DistributionKind;
    // NaN is unequal to itself, so it is never whole and fails the range tests below as well.
    const bool whole = x == std::floor(x);
    switch (kind) {
    case Kind::ExtremeValue:
    case Kind::Normal:
    case Kind::Laplace:
    case Kind::Logistic:
    case Kind::StudentT:
        return true;
    case Kind::Exponential:
    case Kind::Lognormal:
    case Kind::ChiSquare:
    case Kind::Erlang:
    case Kind::F:
    case Kind::Gamma:
        return x >= 0;
    case Kind::Weibull:
        // The third slot is the threshold that paramsOf leaves at 0.
        return x >= q[2];
    case Kind::Beta:
        return x >= 0 && x <= 1;
    case Kind::Pareto:
        // The catalogue gives this distribution a shape only, so its lower end is fixed at 1.
        return x >= 1;
    case Kind::Triangular:
        // The upper limit is in slot 2 because the peak lies between the limits; the uniform
        // distributions have it in slot 1.
        return x >= q[0] && x <= q[2];
    case Kind::Uniform:
        return x >= q[0] && x <= q[1];
    case Kind::Poisson:
    case Kind::Geometric:
        return whole && x >= 0;
    case Kind::Bernoulli:
        return x == 0 || x == 1;
    case Kind::Binomial:
        // Slot 1 holds the number of trials: with 10 trials, 10 is in the support and 11 is not.
        return whole && x >= 0 && x <= q[1];
    case Kind::DiscreteUniform:
        return whole && x >= q[0] && x <= q[1];
    case Kind::NegativeBinomial:
        // The count includes the required successes, so it cannot be smaller than their number:
        // with 10 successes, 9 is outside and 10 is the first possible value.
        return whole && x >= q[1];
    }
    // Every kind in the catalogue has returned above.
    return true;
}

bool usable(const ProbdistSettings& settings, int set)
{
    // The order matters: the set's range is checked before it is used to index the active flags.
    return knownDistribution(settings.distribution) && set >= 0 && set < kSetCount &&
           settings.active[static_cast<std::size_t>(set)];
}

// A guarded operation refused by the distribution routines leaves the cell blank, never the
// pane half built.
template <class Evaluate> double guarded(Evaluate evaluate)
{
    // Only the user error is turned into a blank cell; any other exception passes on to the
    // caller.
    try {
        return evaluate();
    } catch (const platform::UserError&) {
        return kNaN;
    }
}

// A routine of the distributions by kind at x for set i: NaN for an inactive set.
template <double (*Routine)(mf::DistributionKind, const mf::DistributionParams&, double)>
double evaluated(const ProbdistSettings& settings, int set, double x)
{
    if (!usable(settings, set))
        return kNaN;
    // The parameters are prepared inside the guarded call, so a refusal during preparation gives
    // NaN just as one from the routine does.
    return guarded([&] { return Routine(ProbdistKindOf(settings.distribution), paramsOf(settings, set), x); });
}

// A whole number from 0 up in integer form, anything else in the six-digit number form.
std::string field(double value, int width)
{
    // Only a whole number from 0 up equals its own rounding: 3 gives 3, while 2.5 gives 3 and so
    // takes the number form. The upper bound keeps the cast to int within range.
    const double whole = std::trunc(value + 0.5);
    if (std::isfinite(value) && value >= 0 && whole == value && value < 2147483647.0) {
        char text[32];
        // Left-aligned and filled with blanks to the column width, which must stay below the
        // buffer's 32 characters; the panes use 14 and 16.
        std::snprintf(text, sizeof text, "%-*d", width, static_cast<int>(value));
        return text;
    }
    return mf::FormatNumberLeft(records::isMissing(value) ? kNaN : value, width);
}

std::string padded(std::string text, std::size_t width)
{
    // A text longer than the width is not cut, so it pushes the columns after it to the right.
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

std::string line(const std::string& text) { return text + "\r\n"; }

// The string with its one integer conversion filled.
std::string withNumber(int stringId, int number)
{
    std::string text = mf::LoadResString(stringId);
    // A string without the conversion comes back unchanged.
    if (const std::size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    return text;
}

std::string distributionLine(const ProbdistSettings& settings)
{
    // An unknown distribution prints an empty name here, although CatalogueOf would answer for it
    // with the normal distribution.
    const std::string name =
        knownDistribution(settings.distribution) ? mf::LoadResString(kFirstDistributionName + settings.distribution)
                                                 : std::string();
    return line(mf::LoadResString(kDistributionLabel) + name) + "\r\n";
}

// A title and its second line are stored as two consecutive strings, so the first id is enough.
std::string headings(int first) { return line(mf::LoadResString(first)) + line(mf::LoadResString(first + 1)) + "\r\n"; }

} // namespace

// The message of an error set by the framework: item 1 names it, the others give 1101.
std::string ErrorMessageText(int errorId)
{
    switch (errorId) {
    case 1:
        return mf::LoadResString(ids::kInvalidData);
    case 2:
        return mf::LoadResString(ids::kOutOfMemory);
    case 3:
        return mf::LoadResString(ids::kNotEnoughData);
    default:
        // Any other error number is itself the id of its message.
        return mf::LoadResString(errorId);
    }
}

const CatalogueEntry& CatalogueOf(int distribution)
{
    // An unknown number falls back to the normal distribution, so the reference is valid for any
    // input. Code that must tell the difference asks knownDistribution.
    return kCatalogue[static_cast<std::size_t>(knownDistribution(distribution) ? distribution : kNormal)];
}

modframework::DistributionKind ProbdistKindOf(int distribution) { return CatalogueOf(distribution).kind; }

double ParameterOf(const records::CProcDoc& record, int parameter, int set)
{
    // The values are stored parameter by parameter, with all sets of one parameter side by side;
    // the second parameter of the first set comes right after the first parameter of the last set.
    return record.optionValue(valueIndex(parameter, set));
}

void SetParameter(records::CProcDoc& record, int parameter, int set, double value)
{
    record.setOptionValue(valueIndex(parameter, set), value);
}

// The result is a copy: a later change to the record does not reach settings already taken.
ProbdistSettings SettingsOf(const records::CProcDoc& record)
{
    ProbdistSettings settings;
    settings.distribution = record.optionBlock1[kOptSelectedDistribution];
    // The clamp keeps the loops over parameters inside their arrays whatever count the record
    // holds; a stored 0 becomes 1.
    settings.parameterCount = std::clamp<int>(record.optionBlock1[kOptParameterCount], 1, kMaxParameters);
    for (int i = 0; i < kSetCount; ++i) {
        const auto set = static_cast<std::size_t>(i);
        // The flag is taken as stored and not checked against the parameters copied below.
        settings.active[set] = record.optionBlock1[static_cast<std::size_t>(kOptFirstActive + i)] != 0;
        for (int j = 0; j < kMaxParameters; ++j)
            settings.parameters[static_cast<std::size_t>(j)][set] = ParameterOf(record, j, i);
        settings.criticalValues[set] = record.optionValue(kValueCriticalValues + i);
        settings.tailAreas[set] = record.optionValue(kValueTailAreas + i);
    }
    settings.sampleSize = record.optionBlock1[kOptRandomSampleSize];
    return settings;
}

// Brings the stored parameter count and the active flags into line with the chosen distribution
// and the parameters present. The result is always 1.
int CountDistributionParameters(records::CProcDoc& record)
{
    const int distribution = record.optionBlock1[kOptSelectedDistribution];
    // For an unknown distribution the stored count stays, and only the clamped copy below is used.
    if (knownDistribution(distribution))
        record.optionBlock1[kOptParameterCount] = CatalogueOf(distribution).parameters;
    const int count = std::clamp<int>(record.optionBlock1[kOptParameterCount], 1, kMaxParameters);
    for (int i = 0; i < kSetCount; ++i) {
        // One missing parameter makes the whole set inactive: a normal distribution with a mean
        // but no deviation is not evaluated. Only presence is tested; a value the routines refuse
        // is left to guarded().
        bool active = true;
        for (int j = 0; j < count; ++j)
            active = active && !records::isMissing(ParameterOf(record, j, i));
        record.optionBlock1[static_cast<std::size_t>(kOptFirstActive + i)] = active ? 1 : 0;
    }
    return 1;
}

// Clears every parameter of every set before filling in defaults, so that no value of the previous
// distribution is read as one of the new. Only the first set gets defaults. The active flags are
// not touched, so CountDistributionParameters has to follow.
void ResetDistributionParameters(records::CProcDoc& record)
{
    for (int j = 0; j < kMaxParameters; ++j)
        for (int i = 0; i < kSetCount; ++i)
            SetParameter(record, j, i, kMissing);
    const int distribution = record.optionBlock1[kOptSelectedDistribution];
    if (!knownDistribution(distribution))
        return;
    const CatalogueEntry& entry = CatalogueOf(distribution);
    for (int j = 0; j < entry.parameters; ++j)
        SetParameter(record, j, 0, entry.defaults[static_cast<std::size_t>(j)]);
}

// The order counts: the reset reads the distribution stored just before it, and the final count
// reads the parameters the reset has written.
void SetUpProbdistRecord(records::CProcDoc& record, int distribution)
{
    record.optionBlock1[kOptSelectedDistribution] = distribution;
    record.optionBlock1[kOptRandomSampleSize] = kDefaultSampleSize;
    ResetDistributionParameters(record);
    constexpr double kProbabilities[kSetCount] = {0.01, 0.1, 0.5, 0.9, 0.99};
    for (int i = 0; i < kSetCount; ++i) {
        // Only the first critical value is given; the missing ones produce no row in the tail
        // areas pane. The tail areas get a value for each place.
        record.setOptionValue(kValueCriticalValues + i, i == 0 ? 0.0 : kMissing);
        record.setOptionValue(kValueTailAreas + i, kProbabilities[i]);
    }
    CountDistributionParameters(record);
}

// Calls the framework's DistributionBelow, whereas ProbdistCdf calls DistributionCdf; the lower
// tail section of the pane prints this one.
double ProbdistLowerTail(const ProbdistSettings& settings, int set, double x)
{
    return evaluated<mf::DistributionBelow>(settings, set, x);
}

double ProbdistUpperTail(const ProbdistSettings& settings, int set, double x)
{
    return evaluated<mf::DistributionUpperTail>(settings, set, x);
}

double ProbdistCdf(const ProbdistSettings& settings, int set, double x)
{
    return evaluated<mf::DistributionCdf>(settings, set, x);
}

double ProbdistDensity(const ProbdistSettings& settings, int set, double x)
{
    // A count between whole numbers gives 0 and any other point outside the support gives missing:
    // a Poisson density is 0 at 2.5 and missing at -1. The whole number test comes first, so -1.5
    // also gives 0. An inactive set skips both tests and gets NaN from evaluated().
    if (usable(settings, set)) {
        // A count takes no value between two whole numbers: its probability there is 0.
        if (IsCountDistribution(settings.distribution) && x != std::floor(x))
            return 0.0;
        if (!inSupport(ProbdistKindOf(settings.distribution), paramsOf(settings, set), x))
            return kMissing;
    }
    const double density = evaluated<mf::DistributionDensity>(settings, set, x);
    // A pole (a chi-square of one degree of freedom at 0) has no value to show.
    return std::isinf(density) ? kMissing : density;
}

double ProbdistQuantile(const ProbdistSettings& settings, int set, double p)
{
    // A probability the routine refuses comes back as NaN, like an inactive set.
    return evaluated<mf::DistributionQuantile>(settings, set, p);
}

modframework::PlotRange ProbdistPlotRange(const ProbdistSettings& settings, int set)
{
    // An inactive set gives a default range, which the caller must not take for a computed one.
    if (!usable(settings, set))
        return {};
    return mf::DistributionDisplayRange(ProbdistKindOf(settings.distribution), paramsOf(settings, set));
}

std::string ProbdistSummaryText(const records::CProcDoc& record)
{
    std::string text = headings(kTitleString);
    // This pane tells the error itself under its title; the other text panes then print only that
    // there is no output.
    if (record.errorMessageId != 0)
        return text + line(ErrorMessageText(record.errorMessageId));
    const ProbdistSettings settings = SettingsOf(record);
    text += distributionLine(settings);
    std::string header = mf::LoadResString(kParametersHeader);
    const CatalogueEntry& entry = CatalogueOf(settings.distribution);
    // The label index stops at the entry's last label. An unknown distribution with a stored count
    // of 3 uses the normal entry with its two labels, so the third column repeats the second
    // label.
    for (int j = 0; j < settings.parameterCount; ++j)
        header += padded(mf::LoadResString(entry.labels[static_cast<std::size_t>(std::min(j, entry.parameters - 1))]),
                         16);
    text += line(header);
    // Each set gets a row, active or not, so the user can see which parameters are absent. Sets
    // are numbered from 1 in the text.
    for (int i = 0; i < kSetCount; ++i) {
        std::string row = padded(withNumber(kSetLabel, i + 1), 16);
        for (int j = 0; j < settings.parameterCount; ++j)
            row += field(settings.parameters[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)], 16);
        text += line(row);
    }
    return text + "\r\n";
}

// Builds three tables, one for each section, with a row for each critical value and a column for
// each set. The record is not const because the leading cell of each table is also stored in it.
std::string ProbdistTailAreasText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    const ProbdistSettings settings = SettingsOf(record);
    std::string text = headings(kTailAreasTitle) + distributionLine(settings);
    const bool counts = IsCountDistribution(settings.distribution);
    const int titles[3] = {kLowerTailsTitle, counts ? kProbabilitiesTitle : kDensitiesTitle, kUpperTailsTitle};
    // Parallel to the titles above: the section number indexes both arrays, and the choice of
    // routine below follows the same order.
    const int results[3] = {kResultFirstLowerTail, kResultFirstDensity, kResultFirstUpperTail};
    for (int section = 0; section < 3; ++section) {
        text += line(mf::LoadResString(titles[section]));
        text += line(mf::LoadResString(kTailAreasHeader));
        for (int v = 0; v < kSetCount; ++v) {
            const double x = settings.criticalValues[static_cast<std::size_t>(v)];
            // A critical value left empty gives no row at all.
            if (records::isMissing(x))
                continue;
            std::string row = field(x, 14);
            for (int i = 0; i < kSetCount; ++i) {
                // An inactive set keeps the missing value and still fills its cell, so the columns
                // stay under their sets.
                double value = kMissing;
                if (settings.active[static_cast<std::size_t>(i)])
                    value = section == 0   ? ProbdistLowerTail(settings, i, x)
                            : section == 1 ? ProbdistDensity(settings, i, x)
                                           : ProbdistUpperTail(settings, i, x);
                // The tails keep their digits however far out; a density is a statistic.
                const double shown = records::isMissing(value) ? kNaN : value;
                row += section == 1 ? mf::FormatNumberLeft(shown, 14) : mf::FormatProbabilityLeft(shown, 14);
                // Only the first critical value under the first set is stored, and as computed,
                // before missing becomes NaN for printing.
                if (v == 0 && i == 0)
                    record.paneResultDoubles[static_cast<std::size_t>(results[section])] = value;
            }
            text += line(row);
        }
        text += "\r\n";
    }
    return text;
}

// The inverse of the tail areas pane: each row starts from a lower tail probability and gives the
// quantile for each active set.
std::string ProbdistCriticalValuesText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    const ProbdistSettings settings = SettingsOf(record);
    std::string text = headings(kCriticalValuesTitle) + distributionLine(settings);
    text += line(mf::LoadResString(kCriticalValuesHeader));
    for (int v = 0; v < kSetCount; ++v) {
        const double p = settings.tailAreas[static_cast<std::size_t>(v)];
        if (records::isMissing(p))
            continue;
        std::string row = mf::FormatProbabilityLeft(p, 14);
        for (int i = 0; i < kSetCount; ++i) {
            if (!settings.active[static_cast<std::size_t>(i)]) {
                // With the first set inactive, missing is stored so that no quantile from an
                // earlier run stays in the record.
                if (v == 0 && i == 0)
                    record.paneResultDoubles[kResultFirstQuantile] = kMissing;
                continue;
            }
            const double quantile = ProbdistQuantile(settings, i, p);
            // Through field() a whole quantile, as a count distribution gives, prints without
            // decimals, and a refused one is formatted as NaN.
            row += field(quantile, 14);
            if (v == 0 && i == 0)
                record.paneResultDoubles[kResultFirstQuantile] = quantile;
        }
        text += line(row);
    }
    return text + "\r\n";
}

// No numbers are drawn here: the pane shows fixed lines and the sample size stored in the record.
std::string ProbdistRandomNumbersText(const records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    std::string text = headings(kRandomNumbersTitle);
    text += line(mf::LoadResString(kRandomNumbersFirstLine)) + line(mf::LoadResString(kRandomNumbersFirstLine + 1));
    text += "\r\n";
    text += line(withNumber(kSampleSizeLine, record.optionBlock1[kOptRandomSampleSize]));
    return text;
}

} // namespace duvale
