/*
 * Selects the values that take part in a distribution fit, runs the fit and files the outcome in
 * the analysis record. The record is both input and output: the option words name the distribution
 * and whether the data are censored, and the estimates go back into its option values for the
 * readers here to fetch. The computation checks the data first, then files the statistics, then
 * estimates. A failure stops it with a message id in the record's error word, so results filed
 * before that point can remain beside an error.
 */
#include "modules/basic3/distfit_analysis.h"

#include <algorithm>
#include <cmath>

#include "kit/sample_statistics.h"
#include "records/analysis_record.h"
#include "records/distfit_layout.h"
#include "records/missing_value.h"

namespace tervale {

using namespace records::distfit;

namespace {

// The present values of the data entry, whatever their codes: the data check reads these.
std::vector<double> PresentValues(const records::CProcDoc& record)
{
    std::vector<double> values;
    if (const std::vector<double>* data = record.variableTable[kAData].numbers())
        for (double x : *data)
            if (!records::isMissing(x))
                values.push_back(x);
    return values;
}

// The option word decides this, not the presence of a censoring column; each analysis sets the
// word through its defaults.
bool Censored(const records::CProcDoc& record)
{
    return record.optionBlock1[kOptCensoredData] != 0;
}

} // namespace

// Keeps values, rows and, when censored, codes parallel: an entry is added to all of them or to
// none. The rows are needed because skipped rows make a position in the list differ from the row
// in the sheet.
FittedValues FittedValuesOf(const records::CProcDoc& record)
{
    FittedValues fitted;
    const std::vector<double>* data = record.variableTable[kAData].numbers();
    if (!data)
        return fitted;
    // Null when uncensored, and also when the censoring entry has no numbers. In the censored
    // analysis the latter makes every code missing, so no value takes part.
    const std::vector<double>* codes = Censored(record) ? record.variableTable[kACensoring].numbers() : nullptr;
    for (std::size_t row = 0; row < data->size(); ++row) {
        const double x = (*data)[row];
        if (records::isMissing(x))
            continue;
        if (Censored(record)) {
            // A row beyond the end of a shorter code column counts as having a missing code.
            const double code = codes && row < codes->size() ? (*codes)[row] : records::kMissing;
            if (records::isMissing(code))
                continue;
            fitted.codes.push_back(code);
            // Just the sign matters: codes -1, 0, 0 and 1 give one left-censored row, one
            // right-censored row and two exact ones.
            fitted.left += code < 0 ? 1 : 0;
            fitted.right += code > 0 ? 1 : 0;
        }
        fitted.values.push_back(x);
        fitted.rows.push_back(static_cast<std::int32_t>(row));
    }
    return fitted;
}

FitKind FittedKindOf(const records::CProcDoc& record)
{
    // Clamped so that a reader gets a valid kind whatever the word holds; ComputeDistributionFit
    // rejects an invalid word before it relies on this.
    return static_cast<FitKind>(std::clamp(record.optionBlock1[kOptDistribution], 0, kFitKindCount - 1));
}

FitParameters FittedParametersOf(const records::CProcDoc& record)
{
    FitParameters p{};
    for (int j = 0; j < 4; ++j)
        p[static_cast<std::size_t>(j)] = record.optionValue(kValueParams + j);
    return p;
}

void ComputeDistributionFit(records::CProcDoc& record)
{
    auto& word = record.optionBlock1;
    // Tested on the raw word, because FittedKindOf would turn an invalid one into the nearest
    // valid kind and hide the error.
    const int kindWord = word[kOptDistribution];
    if (kindWord < 0 || kindWord >= kFitKindCount) {
        record.errorMessageId = kCannotFit;
        return;
    }
    const FitKind kind = FittedKindOf(record);
    // The user's trials or successes, as whole a number as the summary shows them.
    const double count = std::floor(record.optionValue(kValueParams + 1) + 0.5);
    // Sees the present values before any are dropped for missing codes, which is why the number
    // left is tested again further down.
    const int check = CheckFitData(kind, PresentValues(record), count);
    if (check != 0) {
        record.errorMessageId = check;
        return;
    }
    const FittedValues fitted = FittedValuesOf(record);
    word[kOptLeftCensored] = fitted.left;
    word[kOptRightCensored] = fitted.right;

    orvan::StatisticRequests requests{};
    for (int k : {orvan::kStatCount, orvan::kStatAverage, orvan::kStatMedian, orvan::kStatStandardDeviation,
                  orvan::kStatMinimum, orvan::kStatMaximum, orvan::kStatSkewness, orvan::kStatKurtosis})
        requests[static_cast<std::size_t>(k)] = 1;
    // Taken over the values that take part, with censored ones counted at their recorded value.
    const orvan::StatisticResults stats = orvan::ComputeSummaryStatistics(fitted.values, requests);
    const std::pair<int, int> filed[] = {
        {kResultCount, orvan::kStatCount},          {kResultMean, orvan::kStatAverage},
        {kResultSd, orvan::kStatStandardDeviation}, {kResultMinimum, orvan::kStatMinimum},
        {kResultMaximum, orvan::kStatMaximum},      {kResultMedian, orvan::kStatMedian},
        {kResultSkewness, orvan::kStatSkewness},    {kResultKurtosis, orvan::kStatKurtosis}};
    for (const auto& [to, from] : filed)
        record.paneResultDoubles[static_cast<std::size_t>(to)] = stats[static_cast<std::size_t>(from)];
    record.setOptionValue(kValueSampleMean, stats[orvan::kStatAverage]);
    record.setOptionValue(kValueSampleSd, stats[orvan::kStatStandardDeviation]);

    // Missing codes can leave too few values for an estimate.
    if (fitted.values.size() < 2) {
        record.errorMessageId = kNotEnoughData;
        return;
    }
    // The count was read from the second parameter's place above; the loop below overwrites that
    // place, so the order matters. Maximum likelihood replaces the first estimates, and starts
    // from them, only if those succeeded and at least one row is really censored. If all codes are
    // 0, the plain estimates stand.
    FitResult fit = EstimateDistribution(kind, fitted.values, count);
    if (fit.messageId == 0 && (fitted.left > 0 || fitted.right > 0))
        fit.params = FitByMaximumLikelihood(kind, fit.params, fitted.values, fitted.codes);
    for (int j = 0; j < 4; ++j)
        record.setOptionValue(kValueParams + j, fit.params[static_cast<std::size_t>(j)]);
    if (!Censored(record))
        word[kOptToleranceSize] = static_cast<int>(fitted.values.size());
    // A successful fit stores 0 here and so clears an earlier message.
    record.errorMessageId = fit.messageId;
}

} // namespace tervale
