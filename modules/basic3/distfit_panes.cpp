#include "modules/basic3/distfit_panes.h"

#include <array>
#include <cmath>
#include <string>

#include "modules/basic3/distfit_analysis.h"
#include "modules/framework/distribution_kinds.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "records/analysis_record.h"
#include "records/distfit_layout.h"
#include "records/missing_value.h"

namespace tervale {
namespace {

namespace mf = modframework;
using namespace records::distfit;

constexpr int kWidth = 16;
constexpr int kDataVariable = 3001;
constexpr int kSelectionVariable = 3002;
constexpr int kValuesRanging = 3017;
constexpr int kRangeTo = 3018;
constexpr int kForText = 3019;
constexpr int kAreaBelow = 3635;
constexpr int kNoOutput = 1101;
constexpr int kTailAreasTitle = 1652;
constexpr int kCriticalValuesTitle = 1653;

// Per kind: its heading's string, then each parameter line's label string and the parameter it
// shows (a negative index: the parameter as a whole number).
struct ParameterLines {
    int heading;
    std::array<std::pair<int, int>, 3> lines;
};
constexpr std::pair<int, int> kNone{0, 0};
constexpr ParameterLines kLines[] = {
    {3601, {{{3606, 0}, kNone, kNone}}},             // exponential
    {3602, {{{3608, 0}, {3609, 1}, kNone}}},         // extreme value
    {3603, {{{3606, 0}, {3607, 1}, kNone}}},         // lognormal
    {3604, {{{3606, 0}, {3607, 1}, kNone}}},         // normal
    {3605, {{{3677, 0}, {3609, 1}, kNone}}},         // Weibull
    {3654, {{{3606, 0}, kNone, kNone}}},             // Poisson
    {3655, {{{3670, 0}, {3671, 1}, kNone}}},         // beta
    {3656, {{{3672, 0}, kNone, kNone}}},             // chi-square
    {3657, {{{3677, 0}, {3609, 1}, kNone}}},         // Erlang
    {3649, {{{3676, 0}, kNone, kNone}}},             // Bernoulli
    {3650, {{{3676, 0}, {3666, -1}, kNone}}},        // binomial
    {3658, {{{3673, 0}, {3674, 1}, kNone}}},         // F
    {3659, {{{3677, 0}, {3609, 1}, kNone}}},         // gamma
    {3660, {{{3606, 0}, {3609, 1}, kNone}}},         // Laplace
    {3661, {{{3606, 0}, {3607, 1}, kNone}}},         // logistic
    {3651, {{{3668, 0}, {3669, 1}, kNone}}},         // discrete uniform
    {3652, {{{3676, 0}, kNone, kNone}}},             // geometric
    {3663, {{{3672, 0}, kNone, kNone}}},             // Student's t
    {3662, {{{3677, 0}, kNone, kNone}}},             // Pareto
    {3664, {{{3668, 0}, {3675, 1}, {3669, 2}}}},     // triangular
    {3665, {{{3668, 0}, {3669, 1}, kNone}}},         // uniform
    {3653, {{{3676, 0}, {3667, -1}, kNone}}},        // negative binomial
};

std::string Format(double value) { return mf::FormatNumber(value, kWidth); }

std::string ErrorText(int id)
{
    // The codes 1, 2 and 3 stand for their messages.
    constexpr int kCodes[] = {1005, 1004, 1007};
    return mf::LoadResString(id >= 1 && id <= 3 ? kCodes[id - 1] : id);
}

std::string Heading(const records::CProcDoc& record, int titleId)
{
    return mf::LoadResString(titleId) + mf::LoadResString(kForText) + record.variableTable[kAData].expression + "\r\n\r\n";
}

std::array<double, kListLength> ListOf(const records::CProcDoc& record, int first)
{
    std::array<double, kListLength> values{};
    for (int k = 0; k < kListLength; ++k)
        values[static_cast<std::size_t>(k)] = record.optionValue(first + k);
    return values;
}

mf::DistributionParams FrameworkParams(const FitParameters& p) { return {p[0], p[1], p[2], p[3]}; }

} // namespace

std::string DistFitSummaryText(records::CProcDoc& record)
{
    const bool censored = record.optionBlock1[kOptCensoredData] != 0;
    std::string text = mf::LoadResString(record.procCode + kSummaryItem) + "\r\n\r\n";
    text += mf::LoadResString(kDataVariable) + record.variableTable[kAData].expression + "\r\n";
    if (censored)
        text += "Censoring: " + record.variableTable[kACensoring].expression + "\r\n";
    if (!record.selectionEntry.expression.empty())
        text += mf::LoadResString(kSelectionVariable) + record.selectionEntry.expression + "\r\n";
    text += "\r\n";
    if (record.errorMessageId != 0)
        return text + ErrorText(record.errorMessageId) + "\r\n";
    const double count = record.paneResultDoubles[kResultCount];
    text += std::to_string(static_cast<long long>(count + 0.5)) + mf::LoadResString(kValuesRanging) +
            Format(record.paneResultDoubles[kResultMinimum]) + mf::LoadResString(kRangeTo) +
            Format(record.paneResultDoubles[kResultMaximum]) + "\r\n";
    if (censored) {
        text += "Number of left-censored observations: " + std::to_string(record.optionBlock1[kOptLeftCensored]) + "\r\n";
        text += "Number of right-censored observations: " + std::to_string(record.optionBlock1[kOptRightCensored]) + "\r\n";
    }
    text += "\r\n";
    const int kind = record.optionBlock1[kOptDistribution];
    if (kind < 0 || kind >= kFitKindCount)
        return text;
    const ParameterLines& lines = kLines[kind];
    text += mf::LoadResString(lines.heading) + "\r\n";
    const FitParameters p = FittedParametersOf(record);
    for (const auto& [label, index] : lines.lines) {
        if (label == 0)
            continue;
        const std::string value = index < 0 ? std::to_string(static_cast<long long>(p[1] + 0.5))
                                            : Format(p[static_cast<std::size_t>(index)]);
        text += mf::LoadResString(label) + value + "\r\n";
    }
    return text;
}

std::string DistFitTailAreasText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(kNoOutput) + "\r\n";
    std::string text = Heading(record, kTailAreasTitle);
    const FitKind kind = FittedKindOf(record);
    if (record.optionValue(kValueTailFirst) == kNothingChosen) {
        const double m = record.optionValue(kValueSampleMean);
        constexpr double kFactors[] = {0.8, 0.9, 1.0, 1.1, 1.2};
        for (int k = 0; k < kListLength; ++k) {
            const double value = IsDiscreteKind(kind) ? std::floor(m + (k - 2)) : kFactors[k] * m;
            record.setOptionValue(kValueTailFirst + k, value);
        }
    }
    const FitParameters p = FittedParametersOf(record);
    const std::array<double, kListLength> values = ListOf(record, kValueTailFirst);
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (records::isMissing(values[k]))
            continue;
        const double area = FitDistributionCdf(kind, p, values[k]);
        text += mf::LoadResString(kAreaBelow) + Format(values[k]) + " = " + Format(area) + "\r\n\r\n";
        if (k == 0)
            record.paneResultDoubles[kResultFirstTailArea] = area;
    }
    return text;
}

std::string DistFitCriticalValuesText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(kNoOutput) + "\r\n";
    std::string text = Heading(record, kCriticalValuesTitle);
    const auto kind = static_cast<mf::DistributionKind>(FittedKindOf(record));
    const mf::DistributionParams p =
        mf::PrepareDistributionParameters(kind, FrameworkParams(FittedParametersOf(record)));
    const std::array<double, kListLength> areas = ListOf(record, kValueCriticalFirst);
    for (std::size_t k = 0; k < areas.size(); ++k) {
        if (records::isMissing(areas[k]))
            continue;
        const double x = mf::DistributionQuantile(kind, p, areas[k]);
        text += mf::LoadResString(kAreaBelow) + Format(x) + " = " + Format(areas[k]) + "\r\n\r\n";
        if (k == 0)
            record.paneResultDoubles[kResultFirstCriticalValue] = x;
    }
    return text;
}

} // namespace tervale
