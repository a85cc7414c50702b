#include "modules/timeseries/forecasting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "modules/framework/module_distributions.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/framework/variables.h"
#include "modules/timeseries/adjustments.h"
#include "modules/timeseries/forecast_models.h"
#include "modules/timeseries/time_series_analysis.h"
#include "platform/message_format.h"
#include "records/missing_value.h"
#include "resources/RASKEN/rasken_ids.h"

namespace ids = resource_ids::rasken;

namespace sevorn {
namespace {

namespace mf = modframework;
using records::isMissing;
using records::kMissing;

constexpr const char* kLineEnd = "\r\n";
constexpr int kNumber = 16;

// Strings of the model descriptions.
constexpr int kSmoothingTexts[] = {ids::kSimpleSmoothingModel, ids::kBrownLinearSmoothingModel,
                                   ids::kHoltLinearSmoothingModel, ids::kBrownQuadraticSmoothingModel}; // kinds 8 to 11

// Adjustment lines (shared with the Analysis Summary's).
constexpr int kMathKinds[] = {ids::kNaturalLogKind, ids::kLog10Kind, ids::kSquareRootKind, ids::kReciprocalKind};
constexpr int kSeasonalKinds[] = {ids::kMultiplicativeMethod, ids::kAdditiveMethod};

// The Analysis Summary's forecasting part.
constexpr int kAccuracyLabels[] = {ids::kMseLabel, ids::kMaeLabel, ids::kMapeLabel, ids::kMeLabel,
                                   ids::kMpeLabel}; // MSE, MAE, MAPE, ME, MPE
constexpr int kParameterLabels[] = {ids::kConstantLabel, ids::kSlopeLabel,
                                    ids::kQuadraticLabel}; // constant, slope, quadratic
constexpr int kArimaLabels[] = {ids::kArLabel, ids::kMaLabel, ids::kSarLabel, ids::kSmaLabel}; // AR, MA, SAR, SMA

// The setup lines.
constexpr int kUnitWords[] = {
    ids::kYearsWord, 0, ids::kMonthsWord, ids::kDaysWord, ids::kHoursWord, ids::kMinutesWord, ids::kSecondsWord, 0};

constexpr int kMathPower = 5;
constexpr int kMathBoxCox = 6;

std::string str(int id)
{
    return mf::LoadResString(id);
}

std::string formatted(int id, std::initializer_list<int> values)
{
    std::vector<platform::MessageArg> args(values.begin(), values.end());
    return platform::formatMessage(str(id), args);
}

double valueAt(const records::VariableEntry& entry, std::size_t i)
{
    const std::vector<double>* values = entry.numbers();
    return values && i < values->size() ? (*values)[i] : kMissing;
}

void putVector(records::VariableEntry& entry, std::vector<double> values)
{
    entry.count = static_cast<std::int32_t>(values.size());
    entry.data = std::move(values);
    entry.minimum = kMissing;
    entry.maximum = kMissing;
    entry.type = 'N';
}

double& result(records::CProcDoc& record, int index)
{
    return resultsOf(record).values[static_cast<std::size_t>(index)];
}

double result(const records::CProcDoc& record, int index)
{
    return const_cast<records::CProcDoc&>(record).results<Results>().values[static_cast<std::size_t>(index)];
}

int season(const records::CProcDoc& record)
{
    return word(record, kOptSeasonLength);
}

// The record's adjustments with model m's own in place of the active ones.
AdjustmentSettings modelSettings(const records::CProcDoc& record, const ForecastModelChoice& choice)
{
    AdjustmentSettings s = AdjustmentSettingsOf(record);
    s.season = season(record) >= 2 ? season(record) : 0;
    s.inflationRate = choice.inflationRate;
    s.inflationTiming = choice.inflationTiming;
    s.mathAdjust = choice.mathAdjust;
    s.mathPower = choice.power;
    s.boxCoxPower = choice.power;
    s.boxCoxAddend = choice.boxCoxAddend;
    s.seasonalAdjust = s.season >= 2 && choice.kind < kWintersSmoothing ? choice.seasonalAdjust : 0;
    s.trendAdjust = 0;
    s.diffOrder = 0;
    s.seasonalDiffOrder = 0;
    return s;
}

int selectedModel(const records::CProcDoc& record)
{
    return std::clamp(word(record, kOptSelectedModel), 0, kModelCount - 1);
}

std::string number(double value)
{
    return mf::FormatNumber(value, kNumber);
}

// A parameter row: the estimate, its standard error and, where both are defined, its t and
// two-sided P-value; the P-value, or missing.
double parameterRow(std::string& text, const std::string& label, double estimate, double stdError, double df)
{
    std::string name = label.substr(0, 20);
    name.resize(20, ' ');
    text += name + mf::FormatNumberLeft(estimate, kNumber) + mf::FormatNumberLeft(stdError, kNumber);
    double p = kMissing;
    if (stdError > 0.0 && df > 0.0) {
        const double t = estimate / stdError;
        p = 2.0 * mf::TDistUpperTail(std::abs(t), df);
        text += mf::FormatNumberLeft(t, kNumber) + mf::FormatFixed(p, 8, 6);
    }
    text += kLineEnd;
    return p;
}

std::string setupLines(const records::CProcDoc& record)
{
    std::string text = str(ids::kLabelDataVariable) + record.variableTable[kADataVariable].expression + kLineEnd;
    text += formatted(ids::kObservations, {word(record, kOptSeriesLength)}) + kLineEnd;
    text += str(ids::kStartIndex) + StartIndexText(record) + kLineEnd;
    const int unit = word(record, kOptIntervalUnit);
    text += str(ids::kSamplingInterval) + number(record.optionValue(kValSamplingInterval));
    if (unit >= 0 && unit < static_cast<int>(std::size(kUnitWords)) && kUnitWords[unit] != 0)
        text += str(kUnitWords[unit]);
    text += kLineEnd;
    if (season(record) > 1)
        text += str(ids::kSeasonality) + std::to_string(season(record)) + kLineEnd;
    if (word(record, kOptWithheldCount) > 0)
        text += formatted(ids::kWithheldLine, {word(record, kOptWithheldCount)}) + kLineEnd;
    return text;
}

char letter(int m)
{
    return static_cast<char>('A' + m);
}

std::string padded(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.resize(width, ' ');
    return text;
}

// The model's description without its regressors.
std::string describeKind(const records::CProcDoc& record, int m);

} // namespace

ForecastModelChoice ModelChoiceOf(const records::CProcDoc& record, int m)
{
    ForecastModelChoice choice;
    choice.kind = word(record, kOptModelType + m);
    choice.seasonalAdjust = word(record, kOptModelSeasonalAdjust + m);
    choice.mathAdjust = word(record, kOptModelMathAdjust + m);
    choice.inflationTiming = word(record, kOptModelInflationTiming + m);
    choice.movingAverageLength = word(record, kOptModelMaLength + m);
    choice.differencing = UnpackDifferencing(word(record, kOptModelDiffOrders + m));
    choice.arima = UnpackArima(word(record, kOptModelArimaOrders + m));
    choice.inflationRate = record.optionValue(kValModelInflationRate + m);
    choice.power = record.optionValue(kValModelPower + m);
    choice.boxCoxAddend = record.optionValue(kValModelAddend + m);
    choice.alpha = record.optionValue(kValModelAlpha + m);
    choice.beta = record.optionValue(kValModelBeta + m);
    choice.gamma = record.optionValue(kValModelGamma + m);
    return choice;
}

void StoreModelChoice(records::CProcDoc& record, int m, const ForecastModelChoice& choice)
{
    word(record, kOptModelType + m) = choice.kind;
    word(record, kOptModelSeasonalAdjust + m) = choice.seasonalAdjust;
    word(record, kOptModelMathAdjust + m) = choice.mathAdjust;
    word(record, kOptModelInflationTiming + m) = choice.inflationTiming;
    word(record, kOptModelMaLength + m) = choice.movingAverageLength;
    word(record, kOptModelDiffOrders + m) = PackDifferencing(choice.differencing);
    word(record, kOptModelArimaOrders + m) = PackArima(choice.arima);
    record.setOptionValue(kValModelInflationRate + m, choice.inflationRate);
    record.setOptionValue(kValModelPower + m, choice.power);
    record.setOptionValue(kValModelAddend + m, choice.boxCoxAddend);
    record.setOptionValue(kValModelAlpha + m, choice.alpha);
    record.setOptionValue(kValModelBeta + m, choice.beta);
    record.setOptionValue(kValModelGamma + m, choice.gamma);
}

void UseSelectedModelAdjustments(records::CProcDoc& record)
{
    const ForecastModelChoice choice = ModelChoiceOf(record, selectedModel(record));
    const AdjustmentSettings s = modelSettings(record, choice);
    word(record, kOptMathAdjust) = s.mathAdjust;
    word(record, kOptSeasonalAdjust) = s.seasonalAdjust;
    word(record, kOptInflationTiming) = s.inflationTiming;
    word(record, kOptTrendAdjust) = 0;
    // An ARIMA model's differencing is the series' last adjustment; its fit differences the
    // series itself.
    const bool arima = choice.kind == kArimaModel;
    word(record, kOptDiffOrder) = arima ? choice.differencing.d : 0;
    word(record, kOptSeasonalDiffOrder) = arima ? choice.differencing.seasonalD : 0;
    record.setOptionValue(kValInflationRate, s.inflationRate);
    record.setOptionValue(kValMathPower, s.mathPower);
    record.setOptionValue(kValBoxCoxPower, s.boxCoxPower);
    record.setOptionValue(kValBoxCoxAddend, s.boxCoxAddend);
}

void FitForecastModels(records::CProcDoc& record)
{
    const auto n = static_cast<std::size_t>(std::max(word(record, kOptSeriesLength), 0));
    const int forecasts = std::max(word(record, kOptForecastCount), 0);
    const std::vector<double>* filledValues = record.columnTable[kBSeriesFilled].numbers();
    const int selected = selectedModel(record);
    for (int m = 0; m < kModelCount; ++m)
        result(record, kResModelValid + m) = 0.0;
    if (!filledValues || filledValues->size() < n || n == 0)
        return;
    const std::span<const double> filled(filledValues->data(), n);
    std::vector<double> time(n + static_cast<std::size_t>(forecasts));
    const double start = record.optionValue(kValStartIndex);
    const double interval = record.optionValue(kValSamplingInterval);
    for (std::size_t t = 0; t < time.size(); ++t)
        time[t] = start + interval * static_cast<double>(t);
    const bool positive = std::all_of(filled.begin(), filled.end(), [](double v) { return v > 0.0; });

    std::vector<double> accuracy(static_cast<std::size_t>(kModelCount * kAccuracyFields), kMissing);
    for (int m = 0; m < kModelCount; ++m) {
        ForecastModelChoice choice = ModelChoiceOf(record, m);
        result(record, kResModelRmse + m) = kMissing;
        result(record, kResEstimationCount + m) = 0.0;
        for (int k = 0; k < 5; ++k)
            result(record, kResTestCodes + 5 * m + k) = -1.0;
        for (int index : {kResTrendConstant, kResTrendSlope, kResTrendQuadratic})
            result(record, index + m) = kMissing;
        const bool store = m == selected;
        if (choice.kind == kNoModel) {
            if (!store)
                continue;
            choice.kind = kRandomWalk; // the selected model without a kind stands in as a random walk
        }
        const AdjustmentSettings settings = modelSettings(record, choice);
        // The regressors of the mean, trend and ARIMA models, read afresh from the data sheet.
        std::vector<std::span<const double>> regressors;
        bool regressorsRead = true;
        if ((choice.kind >= kConstantMean && choice.kind <= kSCurveTrend) || choice.kind == kArimaModel)
            for (int j = 0; j < kRegressorsPerModel; ++j) {
                records::VariableEntry& entry =
                    record.columnTable[static_cast<std::size_t>(kBFirstRegressor + kRegressorsPerModel * m + j)];
                if (entry.expression.empty())
                    continue;
                const std::vector<double>* values =
                    mf::LoadVariable(record.slot, entry) != 0 ? entry.numbers() : nullptr;
                if (values)
                    regressors.emplace_back(*values);
                else
                    regressorsRead = false;
            }
        std::vector<double> adjusted(filled.begin(), filled.end());
        AdjustmentState state;
        bool adjustedOk = true;
        for (int step = 0; step < kAdjustmentSteps; ++step)
            adjustedOk = ApplyAdjustment(adjusted, step, kForecasting, settings, state) && adjustedOk;

        ForecastFit fit;
        if (adjustedOk && regressorsRead) {
            ForecastInput in;
            in.x = adjusted;
            in.time = time;
            in.forecasts = forecasts;
            in.validation = std::clamp(word(record, kOptWithheldCount), 0, static_cast<int>(n));
            in.excludedLead = std::max(word(record, kOptForecastOption), 0);
            in.toData = [&](double v, int t) { return InvertAdjustments(v, t, settings, state); };
            in.percentErrors = positive;
            in.reciprocal = settings.mathAdjust == 4;
            in.level = record.optionValue(kValForecastConfidence);
            in.season = settings.season;
            in.backforecasting = word(record, kOptBackforecasting) != 0;
            in.stop1 = record.optionValue(kValStopCriterion1);
            in.stop2 = record.optionValue(kValStopCriterion2);
            in.maxIterations = word(record, kOptMaxIterations);
            in.regressors = regressors;
            fit = FitForecastModel(choice, in);
        }
        result(record, kResModelValid + m) = fit.fitted ? 1.0 : 0.0;
        if (fit.fitted) {
            result(record, kResModelRmse + m) = fit.rmse;
            result(record, kResEstimationCount + m) = fit.estimationCount;
            result(record, kResTrendConstant + m) = fit.trend[0];
            result(record, kResTrendSlope + m) = fit.trend[1];
            result(record, kResTrendQuadratic + m) = fit.trend[2];
            std::copy(fit.accuracy.begin(), fit.accuracy.end(), accuracy.begin() + m * kAccuracyFields);
            const ResidualTestCodes codes =
                RunResidualTests(fit.residuals, static_cast<int>(n) - word(record, kOptWithheldCount),
                                 word(record, kOptBoxPierceLags),
                                 fit.parameters - static_cast<int>(regressors.size()));
            for (int k = 0; k < 5; ++k)
                result(record, kResTestCodes + 5 * m + k) = codes[static_cast<std::size_t>(k)];
            if (choice.kind >= kSimpleSmoothing && choice.kind <= kWintersSmoothing && choice.differencing.optimize) {
                record.setOptionValue(kValModelAlpha + m, fit.alpha);
                if (choice.kind == kHoltLinear || choice.kind == kWintersSmoothing)
                    record.setOptionValue(kValModelBeta + m, fit.beta);
                if (choice.kind == kWintersSmoothing)
                    record.setOptionValue(kValModelGamma + m, fit.gamma);
            }
        }
        if (!store)
            continue;
        for (std::size_t k = 0; k < 30; ++k) {
            result(record, kResParamEstimate + static_cast<int>(k)) = k < fit.estimates.size() ? fit.estimates[k] : 0.0;
            result(record, kResParamStdError + static_cast<int>(k)) = k < fit.stdErrors.size() ? fit.stdErrors[k] : 0.0;
        }
        result(record, kResResidualDf) = fit.residualDf;
        result(record, kResWhiteNoiseVariance) = fit.residualVariance;
        result(record, kResIterationCount) = fit.iterations;
        result(record, kResArimaConstant) = fit.arimaConstant;
        if (!fit.fitted) {
            fit.residuals = adjusted;
            fit.forecasts.assign(n + static_cast<std::size_t>(forecasts), kMissing);
            fit.upper = fit.lower = fit.forecasts;
        }
        putVector(record.columnTable[kBResiduals], std::move(fit.residuals));
        putVector(record.columnTable[kBForecasts], std::move(fit.forecasts));
        putVector(record.columnTable[kBUpperLimits], std::move(fit.upper));
        putVector(record.columnTable[kBLowerLimits], std::move(fit.lower));
    }
    putVector(record.columnTable[kBModelStats], std::move(accuracy));
}

const std::string& RegressorName(const records::CProcDoc& record, int m, int j)
{
    return record.columnTable[static_cast<std::size_t>(kBFirstRegressor + kRegressorsPerModel * m + j)].expression;
}

int RegressorCount(const records::CProcDoc& record, int m)
{
    int count = 0;
    for (int j = 0; j < kRegressorsPerModel; ++j)
        count += RegressorName(record, m, j).empty() ? 0 : 1;
    return count;
}

int BoxPierceParameters(const records::CProcDoc& record)
{
    if (word(record, kOptProcVariant) != kForecasting)
        return 0;
    const ForecastModelChoice choice = ModelChoiceOf(record, selectedModel(record));
    const bool optimised = choice.differencing.optimize;
    int k = 0;
    switch (choice.kind) {
    case kSimpleSmoothing:
    case kBrownLinear:
    case kBrownQuadratic:
        k = optimised ? 1 : 0;
        break;
    case kHoltLinear:
        k = optimised ? 2 : 0;
        break;
    case kWintersSmoothing:
        k = optimised ? 3 : 0;
        break;
    case kArimaModel:
        k = choice.arima.p + choice.arima.q + choice.arima.seasonalP + choice.arima.seasonalQ;
        break;
    default:
        break;
    }
    if (choice.kind < kWintersSmoothing && choice.seasonalAdjust != 0 && season(record) > 1)
        k += season(record) - 1;
    return k;
}

bool ModelValid(const records::CProcDoc& record, int m)
{
    return word(record, kOptModelType + m) != kNoModel &&
           static_cast<int>(result(record, kResModelValid + m) + 0.5) != 0;
}

int SelectedModelProblem(const records::CProcDoc& record)
{
    const int selected = selectedModel(record);
    if (word(record, kOptModelType + selected) == kNoModel)
        return ids::kNoPrimaryModel;
    if (static_cast<int>(result(record, kResModelValid + selected) + 0.5) == 0)
        return ids::kPrimaryModelInvalid;
    return 0;
}

std::string DescribeForecastModel(const records::CProcDoc& record, int m)
{
    std::string text = describeKind(record, m);
    const int kind = word(record, kOptModelType + m);
    const int regressors = RegressorCount(record, m);
    if (regressors > 0 && ((kind >= kConstantMean && kind <= kSCurveTrend) || kind == kArimaModel))
        text += formatted(regressors == 1 ? ids::kOneRegressor : ids::kRegressors, {regressors});
    return text;
}

namespace {

std::string describeKind(const records::CProcDoc& record, int m)
{
    const ForecastModelChoice choice = ModelChoiceOf(record, m);
    const double a = result(record, kResTrendConstant + m);
    const double b = result(record, kResTrendSlope + m);
    const double c = result(record, kResTrendQuadratic + m);
    switch (choice.kind) {
    case kRandomWalk:
        return str(ids::kRandomWalkText);
    case kConstantMean:
        return str(ids::kMeanText) + number(a);
    case kLinearTrend:
        return str(ids::kLinearText) + number(a) + str(ids::kPlus) + number(b) + str(ids::kTimeTerm);
    case kQuadraticTrend:
        return str(ids::kQuadraticText) + number(a) + str(ids::kPlus) + number(b) + str(ids::kTimeTerm) + str(ids::kPlus) + number(c) +
               str(ids::kSquareTerm);
    case kExponentialTrend:
        return str(ids::kExponentialText) + number(a) + str(ids::kPlus) + number(b) + str(ids::kTimeClose);
    case kSCurveTrend:
        return str(ids::kSCurveText) + number(a) + str(ids::kPlus) + number(b) + str(ids::kReciprocalClose);
    case kMovingAverageModel:
        return formatted(ids::kMovingAverageText, {choice.movingAverageLength});
    case kSimpleSmoothing:
    case kBrownLinear:
    case kHoltLinear:
    case kBrownQuadratic: {
        std::string text = str(kSmoothingTexts[choice.kind - kSimpleSmoothing]) + number(choice.alpha);
        if (choice.kind == kHoltLinear)
            text += str(ids::kAndBeta) + number(choice.beta);
        return text;
    }
    case kWintersSmoothing:
        return str(ids::kWintersText) + number(choice.alpha) + str(ids::kCommaBeta) + number(choice.beta) + str(ids::kCommaGamma) +
               number(choice.gamma);
    case kArimaModel: {
        const ArimaOrders& o = choice.arima;
        std::string text = formatted(ids::kArimaText, {o.p, choice.differencing.d, o.q});
        if (season(record) > 1 && (o.seasonalP > 0 || choice.differencing.seasonalD > 0 || o.seasonalQ > 0))
            text += formatted(ids::kSeasonalArimaText, {o.seasonalP, choice.differencing.seasonalD, o.seasonalQ, season(record)});
        if (o.constant)
            text += str(ids::kWithConstant);
        return text;
    }
    default:
        return {};
    }
}

} // namespace

std::string DescribeModelAdjustments(const records::CProcDoc& record, int m, int indent)
{
    const ForecastModelChoice choice = ModelChoiceOf(record, m);
    const std::string lead(static_cast<std::size_t>(std::max(indent, 0)), ' ');
    std::string text;
    const std::string& tradingDays = record.variableTable[kATradingDays].expression;
    if (!tradingDays.empty())
        text += lead + str(ids::kTradingDaysLine) + tradingDays + kLineEnd;
    if (choice.inflationRate != 0.0)
        text += lead + str(ids::kInflationLine) + number(choice.inflationRate) + str(ids::kPercentAt) +
                str(choice.inflationTiming == 1 ? ids::kMiddleOfPeriod : ids::kEndOfPeriod) + kLineEnd;
    if (choice.mathAdjust > 0) {
        text += lead + str(ids::kMathLine);
        if (choice.mathAdjust <= 4)
            text += str(kMathKinds[choice.mathAdjust - 1]);
        else if (choice.mathAdjust == kMathPower)
            text += str(ids::kPowerKind) + number(choice.power);
        else if (choice.mathAdjust == kMathBoxCox)
            text += str(ids::kBoxCoxKind) + number(choice.power) + str(ids::kAddend) + number(choice.boxCoxAddend);
        text += kLineEnd;
    }
    if (season(record) > 1 && (choice.seasonalAdjust == 1 || choice.seasonalAdjust == 2) &&
        choice.kind < kWintersSmoothing)
        text += lead + str(ids::kSeasonalLine) + str(kSeasonalKinds[choice.seasonalAdjust - 1]) + kLineEnd;
    return text;
}

std::string ResidualTableHeader(const records::CProcDoc& record)
{
    const int selected = selectedModel(record);
    std::string text = str(ids::kResidualDataLine) + record.variableTable[kADataVariable].expression + kLineEnd;
    text += str(ids::kResidualModelLine) + DescribeForecastModel(record, selected) + kLineEnd;
    const std::string adjustments = DescribeModelAdjustments(record, selected, 7);
    if (!adjustments.empty())
        text += adjustments + kLineEnd;
    return text;
}

std::string ForecastSummaryText(records::CProcDoc& record)
{
    const int selected = selectedModel(record);
    const int kind = word(record, kOptModelType + selected);
    std::string text = str(ids::kModelSelected) + DescribeForecastModel(record, selected) + kLineEnd;
    text += formatted(ids::kForecastsGenerated, {word(record, kOptForecastCount)}) + kLineEnd;
    text += formatted(ids::kWithheldLine, {word(record, kOptWithheldCount)}) + kLineEnd + kLineEnd;
    text += str(ids::kAccuracyHeading) + kLineEnd + str(ids::kAccuracyHeading + 1) + kLineEnd + str(ids::kAccuracyHeading + 2) +
            kLineEnd;
    const std::span<const double> stats = ResultVector(record, kBModelStats, kModelCount * kAccuracyFields);
    const auto stat = [&](int field) {
        const auto k = static_cast<std::size_t>(selected * kAccuracyFields + field);
        return k < stats.size() ? stats[k] : kMissing;
    };
    const int fields[] = {kMse, kMae, kMape, kMe, kMpe};
    for (std::size_t row = 0; row < std::size(fields); ++row) {
        double estimation = stat(fields[row]);
        if (fields[row] == kMse) {
            const double rmse = result(record, kResModelRmse + selected);
            estimation = isMissing(rmse) ? kMissing : rmse * rmse;
        }
        text += str(kAccuracyLabels[row]) + mf::FormatNumberLeft(estimation, kNumber) +
                mf::FormatNumberLeft(stat(fields[row] + kValidationOffset), kNumber) + kLineEnd;
    }
    // The regressors' rows from parameter position `at` on, their P-values kept.
    const auto regressorRows = [&](int at, double df) {
        for (int j = 0; j < kRegressorsPerModel; ++j) {
            result(record, kResRegressorP + j) = kMissing;
            const std::string& name = RegressorName(record, selected, j);
            if (name.empty())
                continue;
            result(record, kResRegressorP + j) = parameterRow(text, name, result(record, kResParamEstimate + at),
                                                              result(record, kResParamStdError + at), df);
            ++at;
        }
    };
    if (kind >= kConstantMean && kind <= kSCurveTrend) {
        text += kLineEnd + str(ids::kTrendHeading) + kLineEnd + str(ids::kParameterHeading) + kLineEnd + str(ids::kParameterRule) +
                kLineEnd;
        const double df = result(record, kResResidualDf);
        const int rows = kind == kConstantMean ? 1 : kind == kQuadraticTrend ? 3 : 2;
        double p = kMissing;
        for (int row = 0; row < rows; ++row)
            p = parameterRow(text, str(kParameterLabels[row]), result(record, kResParamEstimate + row),
                             result(record, kResParamStdError + row), df);
        result(record, kResTrendTermP) = p;
        regressorRows(rows, df);
        text += str(ids::kParameterRule) + kLineEnd;
    }
    if (kind == kArimaModel) {
        const ArimaOrders orders = ModelChoiceOf(record, selected).arima;
        for (int j = 0; j < 5; ++j)
            result(record, kResArP + j) = kMissing;
        text += kLineEnd + str(ids::kArimaHeading) + kLineEnd + str(ids::kParameterHeading) + kLineEnd + str(ids::kParameterRule) +
                kLineEnd;
        const double df = result(record, kResResidualDf);
        int at = 0;
        const int groups[] = {orders.p, orders.q, orders.seasonalP, orders.seasonalQ};
        for (int g = 0; g < 4; ++g)
            for (int i = 1; i <= groups[g]; ++i, ++at) {
                const double p = parameterRow(text, formatted(kArimaLabels[g], {i}), result(record, kResParamEstimate + at),
                                              result(record, kResParamStdError + at), df);
                if (i == groups[g])
                    result(record, kResArP + g) = p;
            }
        const int meanAt = at;
        if (orders.constant)
            ++at;
        regressorRows(at, df);
        if (orders.constant) {
            result(record, kResArP + 4) = parameterRow(text, str(ids::kMeanLabel), result(record, kResParamEstimate + meanAt),
                                                       result(record, kResParamStdError + meanAt), df);
            text += str(kParameterLabels[0]) + mf::FormatNumberLeft(result(record, kResArimaConstant), kNumber) +
                    kLineEnd;
        }
        text += str(ids::kParameterRule) + kLineEnd;
        text += str(ids::kBackforecastingLine) + str(word(record, kOptBackforecasting) != 0 ? ids::kYes : ids::kNo) + kLineEnd;
        const double variance = result(record, kResWhiteNoiseVariance);
        text += str(ids::kVarianceLine) + number(variance) +
                formatted(ids::kDegreesOfFreedom, {static_cast<int>(result(record, kResResidualDf) + 0.5)});
        text += str(ids::kDeviationLine) + number(variance >= 0.0 ? std::sqrt(variance) : kMissing) + kLineEnd;
        text += formatted(ids::kIterationsLine, {static_cast<int>(result(record, kResIterationCount) + 0.5)});
    }
    return text;
}

std::string ForecastTableText(const records::CProcDoc& record, int /*item*/)
{
    constexpr std::size_t kLongestText = 60000;
    constexpr int kColumn = 20;
    const auto n = static_cast<std::size_t>(std::max(word(record, kOptSeriesLength), 0));
    const auto nf = static_cast<std::size_t>(std::max(word(record, kOptForecastCount), 0));
    const auto withheld = static_cast<std::size_t>(std::max(word(record, kOptWithheldCount), 0));
    const auto excluded = static_cast<std::size_t>(std::max(word(record, kOptForecastOption), 0));
    const int selected = selectedModel(record);
    std::string text;
    text.reserve(std::min<std::size_t>(n * 80 + 2848, 62000));
    text += str(ids::kTableTitle) + record.variableTable[kADataVariable].expression + kLineEnd + kLineEnd;
    text += str(ids::kModelLine) + DescribeForecastModel(record, selected) + kLineEnd +
            DescribeModelAdjustments(record, selected, 7);
    bool keyed = false;
    if (word(record, kOptEstimatedCount) != 0)
        text += str(ids::kEstimatedKey) + kLineEnd, keyed = true;
    if (excluded > 0)
        text += str(ids::kExcludedKey) + kLineEnd, keyed = true;
    if (withheld > 0)
        text += str(ids::kWithheldKey) + kLineEnd, keyed = true;
    if (keyed)
        text += kLineEnd;
    text += str(ids::kForecastingTableHeading) + kLineEnd + str(ids::kForecastingTableHeading + 1) + kLineEnd;
    const records::VariableEntry& index = record.columnTable[kBTimeIndex];
    const records::VariableEntry& raw = record.variableTable[kADataVariable];
    const records::VariableEntry& data = record.columnTable[kBSeriesFilled];
    const records::VariableEntry& forecasts = record.columnTable[kBForecasts];
    const records::VariableEntry& residuals = record.columnTable[kBResiduals];
    for (std::size_t i = 0; i < n; ++i) {
        if (text.size() > kLongestText) {
            text += std::string("...") + kLineEnd + kLineEnd;
            break;
        }
        const double y = valueAt(data, i);
        const double f = valueAt(forecasts, i);
        text += PeriodLabel(record, valueAt(index, i));
        text += isMissing(valueAt(raw, i)) ? "*" : " ";
        text += mf::FormatNumberLeft(y, kColumn) + mf::FormatNumberLeft(f, kColumn);
        text += i >= n - std::min(withheld, n) ? "V" : i < excluded ? "X" : " ";
        const bool residual = !isMissing(valueAt(residuals, i)) && !isMissing(y) && !isMissing(f);
        text += mf::FormatNumberLeft(residual ? y - f : kMissing, kColumn) + kLineEnd;
    }
    text += str(ids::kForecastingTableHeading + 1) + kLineEnd + kLineEnd;
    if (nf > 0) {
        const std::string level = number(record.optionValue(kValForecastConfidence));
        text += std::string(37, ' ') + padded(str(ids::kLower) + level + "%", 20) + padded(str(ids::kUpper) + level + "%", 20) +
                kLineEnd;
        text += str(ids::kForecastHeading) + kLineEnd + str(ids::kForecastHeading + 1) + kLineEnd;
        const double last = n > 0 ? valueAt(index, n - 1) : record.optionValue(kValStartIndex);
        const double interval = record.optionValue(kValSamplingInterval);
        for (std::size_t k = 1; k <= nf; ++k) {
            if (text.size() > kLongestText) {
                text += std::string("...") + kLineEnd + kLineEnd;
                break;
            }
            text += PeriodLabel(record, last + static_cast<double>(k) * interval) + " ";
            text += mf::FormatNumberLeft(valueAt(forecasts, n - 1 + k), kColumn) +
                    mf::FormatNumberLeft(valueAt(record.columnTable[kBLowerLimits], n - 1 + k), kColumn) +
                    mf::FormatNumberLeft(valueAt(record.columnTable[kBUpperLimits], n - 1 + k), kColumn) + kLineEnd;
        }
        text += str(ids::kForecastHeading + 1) + kLineEnd;
    }
    return text;
}

std::string ModelComparisonText(records::CProcDoc& record, int /*item*/)
{
    constexpr int kWidth = 13;
    constexpr int kDigits = 6;
    const auto cell = [](double value) { return padded(FormatNumberDigits(value, kWidth, kDigits), kWidth); };
    std::string text;
    text.reserve(10240);
    text += str(ids::kComparisonTitle) + kLineEnd + str(ids::kComparisonTitle + 1) + kLineEnd;
    text += setupLines(record) + kLineEnd;
    text += str(ids::kModelsHeading) + kLineEnd + str(ids::kModelsHeading + 1) + kLineEnd;
    char buffer[16];
    for (int m = 0; m < kModelCount; ++m) {
        if (word(record, kOptModelType + m) == kNoModel)
            continue;
        std::snprintf(buffer, sizeof buffer, "(%c) ", letter(m));
        text += buffer;
        if (ModelValid(record, m))
            text += DescribeForecastModel(record, m) + kLineEnd + DescribeModelAdjustments(record, m, 4);
        else
            text += str(ids::kInvalidModel) + kLineEnd;
    }
    const std::span<const double> stats = ResultVector(record, kBModelStats, kModelCount * kAccuracyFields);
    const auto stat = [&](int m, int field) {
        const auto k = static_cast<std::size_t>(m * kAccuracyFields + field);
        return k < stats.size() ? stats[k] : kMissing;
    };
    const auto statisticsRows = [&](int offset) {
        for (int m = 0; m < kModelCount; ++m) {
            if (!ModelValid(record, m))
                continue;
            std::snprintf(buffer, sizeof buffer, "(%c)   ", letter(m));
            text += std::string(buffer) + " ";
            double mse = stat(m, offset + kMse);
            if (offset == 0) {
                const double rmse = result(record, kResModelRmse + m);
                mse = isMissing(rmse) ? kMissing : rmse * rmse;
            }
            text += cell(mse) + cell(stat(m, offset + kMae)) + cell(stat(m, offset + kMape)) +
                    cell(stat(m, offset + kMe)) + cell(stat(m, offset + kMpe)) + kLineEnd;
        }
    };
    text += kLineEnd + str(ids::kEstimationHeading) + kLineEnd + str(ids::kStatisticsHeading) + kLineEnd +
            str(ids::kStatisticsHeading + 1) + kLineEnd;
    statisticsRows(0);

    text += kLineEnd + str(ids::kTestsHeading) + kLineEnd + str(ids::kTestsHeading + 1) + kLineEnd;
    const int selected = selectedModel(record);
    int passed = 0, failed = 0;
    static constexpr const char* kMarks[] = {nullptr, "*    ", "**   ", "***  "};
    for (int m = 0; m < kModelCount; ++m) {
        if (!ModelValid(record, m))
            continue;
        std::snprintf(buffer, sizeof buffer, "(%c)    ", letter(m));
        text += buffer + cell(result(record, kResModelRmse + m));
        for (int k = 0; k < 5; ++k) {
            const int code = static_cast<int>(result(record, kResTestCodes + 5 * m + k));
            if (k > 0)
                text += " ";
            if (code == 0)
                text += str(ids::kPassed);
            else if (code >= 1 && code <= 3)
                text += kMarks[code];
            else
                text += "     ";
            if (m == selected) {
                passed += code == 0 ? 1 : 0;
                failed += code >= 2 ? 1 : 0;
            }
        }
        text += kLineEnd;
    }
    result(record, kResTestsPassed) = passed;
    result(record, kResTestsFailed) = failed;
    text += kLineEnd;
    if (word(record, kOptWithheldCount) > 0) {
        text += str(ids::kValidationHeading) + kLineEnd + str(ids::kStatisticsHeading) + kLineEnd + str(ids::kStatisticsHeading + 1) +
                kLineEnd;
        statisticsRows(kValidationOffset);
        text += std::string(kLineEnd) + kLineEnd;
    }
    for (int id = ids::kKeyFirst; id <= ids::kKeyLast; ++id)
        text += str(id) + kLineEnd;
    text += std::string(kLineEnd) + kLineEnd;
    return text;
}

} // namespace sevorn
