/*
 * Fits a fixed set of forecasting models to one time series and turns the outcome into report
 * text. Input preparation completes the regressor columns over the series plus the forecast
 * periods; fitting then runs each model through adjustment, estimation and residual tests.
 * Everything is shared through the procedure record: options go in, while results and column
 * vectors come out. The report builders read those stored values rather than refitting, so they
 * have to run after the fit. All models get accuracy figures and test codes, but only the selected
 * one leaves its estimates, residuals, forecasts and limits in the record.
 */
#include "modules/timeseries/forecasting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "kit/number_text.h"
#include "kit/numeric_profile.h"
#include "modules/framework/module_context.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/framework/variables.h"
#include "modules/timeseries/adjustments.h"
#include "modules/timeseries/forecast_models.h"
#include "modules/timeseries/series_preparation.h"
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

constexpr const char* kForecastingLineEnd = "\r\n";
// Width passed to the number formatters for values inside sentences and for the summary's columns;
// the two tables use widths of their own.
constexpr int kNumber = 16;

// Strings of the model descriptions.
constexpr int kSmoothingTexts[] = {ids::kSimpleSmoothingModel, ids::kBrownLinearSmoothingModel,
                                   ids::kHoltLinearSmoothingModel, ids::kBrownQuadraticSmoothingModel}; // kinds 8 to 11

// Adjustment lines (shared with the Analysis Summary's).
constexpr int kMathKinds[] = {ids::kNaturalLogKind, ids::kLog10Kind, ids::kSquareRootKind, ids::kReciprocalKind};
// Indexed by the seasonal choice less one: choice 1 picks the multiplicative text and choice 2 the
// additive one, so the order here has to follow the option's codes.
constexpr int kSeasonalKinds[] = {ids::kMultiplicativeMethod, ids::kAdditiveMethod};

// The Analysis Summary's forecasting part.
constexpr int kAccuracyLabels[] = {ids::kMseLabel, ids::kMaeLabel, ids::kMapeLabel, ids::kMeLabel,
                                   ids::kMpeLabel}; // MSE, MAE, MAPE, ME, MPE
// The order is that of the stored trend estimates, because the summary pairs label and estimate by
// row number. The ARIMA part borrows the first label for its constant.
constexpr int kParameterLabels[] = {ids::kConstantLabel, ids::kSlopeLabel,
                                    ids::kQuadraticLabel}; // constant, slope, quadratic
// Same order as the groups array in ForecastSummaryText, which walks the ARIMA estimates group by
// group.
constexpr int kArimaLabels[] = {ids::kArLabel, ids::kMaLabel, ids::kSarLabel, ids::kSmaLabel}; // AR, MA, SAR, SMA

// The setup lines.
constexpr int kUnitWords[] = {
    ids::kYearsWord, 0, ids::kMonthsWord, ids::kDaysWord, ids::kHoursWord, ids::kMinutesWord, ids::kSecondsWord, 0};

// Codes 1 to 4 are looked up in kMathKinds; this one and the next also print the power, so they
// are handled apart.
constexpr int kMathPower = 5;
constexpr int kMathBoxCox = 6;

std::string forecastingStr(int id)
{
    return mf::LoadResString(id);
}

// Fills a resource string's placeholders with whole numbers. Real values are not passed this way:
// callers format them with forecastingNumber and append them.
std::string formatted(int id, std::initializer_list<int> values)
{
    std::vector<platform::MessageArg> args(values.begin(), values.end());
    return platform::formatMessage(forecastingStr(id), args);
}

// Reading past the end, or from an entry without numbers, gives a missing value instead of
// failing. The tables rely on this when a column is shorter than the series or was never filled.
double valueAt(const records::VariableEntry& entry, std::size_t i)
{
    const std::vector<double>* values = entry.numbers();
    return values && i < values->size() ? (*values)[i] : kMissing;
}

// Replaces an entry's data and marks it numeric. The old minimum and maximum belong to the
// previous values, so they are set to missing. The count has to be taken before the vector is
// moved from.
void putVector(records::VariableEntry& entry, std::vector<double> values)
{
    entry.count = static_cast<std::int32_t>(values.size());
    entry.data = std::move(values);
    entry.minimum = kMissing;
    entry.maximum = kMissing;
    entry.type = 'N';
}

// Gives a writable reference, so the same call serves for reading and assigning. The index is not
// checked; per-model results are addressed as a base index plus the model number.
double& result(records::CProcDoc& record, int index)
{
    return resultsOf(record).values[static_cast<std::size_t>(index)];
}

// The results accessor is called on a non-const record, hence the cast. The value is returned by
// copy, so callers holding a const record still cannot change it.
double result(const records::CProcDoc& record, int index)
{
    return const_cast<records::CProcDoc&>(record).results<Results>().values[static_cast<std::size_t>(index)];
}

// The raw option. Values below 2 mean no seasonality, and callers make that comparison themselves.
int season(const records::CProcDoc& record)
{
    return word(record, kOptSeasonLength);
}

// The record's adjustments with model m's own in place of the active ones.
AdjustmentSettings modelSettings(const records::CProcDoc& record, const ForecastModelChoice& choice)
{
    // Starts from the record's settings so that whatever is not overridden below, such as the
    // trading days flag, stays common to all models.
    AdjustmentSettings s = AdjustmentSettingsOf(record);
    // Lengths 0 and 1 both become 0, so later code can take any nonzero season as a real one; 12
    // stays 12.
    s.season = season(record) >= 2 ? season(record) : 0;
    s.inflationRate = choice.inflationRate;
    s.inflationTiming = choice.inflationTiming;
    s.mathAdjust = choice.mathAdjust;
    // A model stores a single power, used for both the plain power and the Box-Cox transformation.
    // Which of the two applies depends on mathAdjust.
    s.mathPower = choice.power;
    s.boxCoxPower = choice.power;
    s.boxCoxAddend = choice.boxCoxAddend;
    // Kinds from Winters' smoothing upward never get a seasonal adjustment here, whatever the
    // model's option says. The comparison relies on the numeric order of the model kinds.
    s.seasonalAdjust = s.season >= 2 && choice.kind < kWintersSmoothing ? choice.seasonalAdjust : 0;
    // Trend adjustment and differencing are switched off for fitting. An ARIMA fit receives its
    // differencing orders through the model choice, so leaving them on here would difference the
    // series twice.
    s.trendAdjust = 0;
    s.diffOrder = 0;
    s.seasonalDiffOrder = 0;
    return s;
}

// False only where no adjustment can change the series: its residuals are then those of the
// data too.
bool adjustsSeries(const AdjustmentSettings& s)
{
    return s.tradingDaysGiven || s.inflationRate != 0.0 || s.mathAdjust != 0 || s.seasonalAdjust != 0 ||
           s.trendAdjust != 0 || s.diffOrder != 0 || s.seasonalDiffOrder != 0;
}

std::string forecastingNumber(double value)
{
    return mf::FormatNumber(value, kNumber);
}

// A parameter row: the estimate, its standard error and, where both are defined, its t and
// two-sided P-value; the P-value, or missing.
double parameterRow(std::string& text, const std::string& label, double estimate, double stdError, double df)
{
    // The label column is exactly 20 characters: longer names are cut and shorter ones filled with
    // blanks, which keeps the numbers aligned.
    std::string name = label.substr(0, 20);
    name.resize(20, ' ');
    text += name + mf::FormatNumberLeft(estimate, kNumber) + mf::FormatNumberLeft(stdError, kNumber);
    double p = kMissing;
    // Guards the division and the t distribution. When the test fails, the row ends after the
    // standard error and the P-value is returned as missing. With an estimate of 3 and a standard
    // error of 1.5, t is 2 and P is twice the upper tail at 2.
    if (stdError > 0.0 && df > 0.0) {
        const double t = estimate / stdError;
        p = 2.0 * mf::TDistUpperTail(std::abs(t), df);
        text += mf::FormatNumberLeft(t, kNumber) + mf::FormatFixed(p, 8, 6);
    }
    text += kForecastingLineEnd;
    return p;
}

std::string setupLines(const records::CProcDoc& record)
{
    std::string text =
        forecastingStr(ids::kLabelDataVariable) + record.variableTable[kADataVariable].expression + kForecastingLineEnd;
    text += formatted(ids::kObservations, {word(record, kOptSeriesLength)}) + kForecastingLineEnd;
    text += forecastingStr(ids::kStartIndex) + StartIndexText(record) + kForecastingLineEnd;
    const int unit = word(record, kOptIntervalUnit);
    text += forecastingStr(ids::kSamplingInterval) + forecastingNumber(record.optionValue(kValSamplingInterval));
    // The unit comes from an option and may lie outside the table, and two entries are 0 because
    // they have no word. In those cases the interval is printed as a bare number.
    if (unit >= 0 && unit < static_cast<int>(std::size(kUnitWords)) && kUnitWords[unit] != 0)
        text += forecastingStr(kUnitWords[unit]);
    text += kForecastingLineEnd;
    if (season(record) > 1)
        text += forecastingStr(ids::kSeasonality) + std::to_string(season(record)) + kForecastingLineEnd;
    if (word(record, kOptWithheldCount) > 0)
        text += formatted(ids::kWithheldLine, {word(record, kOptWithheldCount)}) + kForecastingLineEnd;
    return text;
}

// Model 0 is A, model 1 is B and so on, as the comparison text shows them.
char letter(int m)
{
    return static_cast<char>('A' + m);
}

// Only ever lengthens the text; one already wider than the column is kept whole and pushes the
// next column to the right.
std::string padded(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.resize(width, ' ');
    return text;
}

// The model's description without its regressors.
std::string describeKind(const records::CProcDoc& record, int m);

} // namespace

// Gathers one model's options into a value. Each option occupies a run of consecutive slots, one
// per model, so m has to stay below kModelCount or a neighbouring option is read. The caller gets
// a copy: changing it has no effect on the record until StoreModelChoice writes it back.
ForecastModelChoice ModelChoiceOf(const records::CProcDoc& record, int m)
{
    ForecastModelChoice choice;
    choice.kind = word(record, kOptModelType + m);
    choice.seasonalAdjust = word(record, kOptModelSeasonalAdjust + m);
    choice.mathAdjust = word(record, kOptModelMathAdjust + m);
    choice.inflationTiming = word(record, kOptModelInflationTiming + m);
    choice.movingAverageLength = word(record, kOptModelMaLength + m);
    // The differencing orders share a single word with the flag that asks for optimised smoothing
    // constants, which is why smoothing code looks for that flag in the differencing member.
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

// The inverse of ModelChoiceOf. A field added to one has to be added to the other, in the same
// slot and with the matching pack or unpack call, or the choice changes when it is read and stored
// again.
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

// Copies the selected model's adjustments into the record's active options, so that code working
// from those options adjusts the series as that model does. It has to be run again when the
// selection or the selected model's options change.
void UseSelectedModelAdjustments(records::CProcDoc& record)
{
    const ForecastModelChoice choice = ModelChoiceOf(record, SelectedForecastModel(record));
    const AdjustmentSettings s = modelSettings(record, choice);
    word(record, kOptMathAdjust) = s.mathAdjust;
    word(record, kOptSeasonalAdjust) = s.seasonalAdjust;
    word(record, kOptInflationTiming) = s.inflationTiming;
    word(record, kOptTrendAdjust) = 0;
    // An ARIMA model's differencing is the series' last adjustment; its fit differences the
    // series itself.
    const bool arima = choice.kind == kArimaModel;
    // The orders are taken from the choice because modelSettings has cleared them. Other kinds get
    // 0 here even if their stored word still holds differencing orders.
    word(record, kOptDiffOrder) = arima ? choice.differencing.d : 0;
    word(record, kOptSeasonalDiffOrder) = arima ? choice.differencing.seasonalD : 0;
    record.setOptionValue(kValInflationRate, s.inflationRate);
    record.setOptionValue(kValMathPower, s.mathPower);
    record.setOptionValue(kValBoxCoxPower, s.boxCoxPower);
    record.setOptionValue(kValBoxCoxAddend, s.boxCoxAddend);
}

// Checks the trading days and loads the regressors of all models, returning 0 or the id of the
// message to show. It stops at the first problem, so regressors after that one are left unloaded.
// It has to succeed before FitForecastModels, which reads these columns without filling or
// checking them again.
int PrepareForecastInput(records::CProcDoc& record, int n)
{
    // Both kinds of input must reach beyond the data, since forecasts need their future values
    // too. With 100 observations and 12 forecasts, 112 values are required. The count n has to be
    // nonnegative, as it is converted to an unsigned type.
    const auto total = static_cast<std::size_t>(n) + static_cast<std::size_t>(forecastCount(record));
    const auto presentOver = [total](const std::vector<double>& values) {
        return values.size() >= total &&
               std::none_of(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(total), isMissing);
    };
    const records::VariableEntry& tradingDays = record.variableTable[kATradingDays];
    // An empty expression means no trading days adjustment was asked for, and the check is
    // skipped. Unlike regressors, gaps here are not estimated: one missing value within the needed
    // range is an error.
    if (!tradingDays.expression.empty()) {
        const std::vector<double>* values = tradingDays.numbers();
        if (!values || word(record, kOptTradingDaysLoaded) == 0)
            return ids::kInvalidTradingDays;
        if (!presentOver(*values))
            return ids::kTradingDaysMissing;
    }
    // Runs over the regressors of all models as one flat list; slot k belongs to model k /
    // kRegressorsPerModel. With 5 per model, for instance, slot 7 would be model 1's third. Models
    // that are switched off are checked as well.
    for (int k = 0; k < kModelCount * kRegressorsPerModel; ++k) {
        records::VariableEntry& entry = record.columnTable[static_cast<std::size_t>(kBFirstRegressor + k)];
        if (!mf::CheckVariableField(0, entry.expression, 1, 0))
            return ids::kInvalidRegressionVariable;
        if (entry.expression.empty())
            continue;
        if (mf::LoadVariable(record.slot, entry) == 0 || !entry.numbers())
            return ids::kInvalidRegressionVariable;
        // Past the data sheet's rows the values are missing, to be estimated like any gap.
        std::vector<double>& values = *entry.numbers();
        if (values.size() < total)
            values.resize(total, kMissing);
        // Only the first total values are filled; rows beyond that are left as they are. The
        // season length is passed on without being reduced to 0 for nonseasonal data.
        FillMissingValues(std::span<double>(values.data(), total), season(record));
        // Checked again after filling, because a column can still have gaps that could not be
        // estimated.
        if (!presentOver(values))
            return ids::kRegressionVariableMissing;
    }
    return 0;
}

// Fits each model on its own copy of the gap-filled series and stores the outcome in the record. A
// model that cannot be adjusted or fitted is marked invalid and the loop goes on, so one failure
// does not affect the others. Smoothing constants found by optimisation are written back into the
// model's options.
void FitForecastModels(records::CProcDoc& record)
{
    const auto n = static_cast<std::size_t>(std::max(word(record, kOptSeriesLength), 0));
    const int forecasts = forecastCount(record);
    const std::vector<double>* filledValues = record.columnTable[kBSeriesFilled].numbers();
    const int selected = SelectedForecastModel(record);
    // Cleared before the early return below, so without a usable series each model reads as
    // invalid instead of keeping the flag of an earlier fit. The vector columns are not touched on
    // that path.
    for (int m = 0; m < kModelCount; ++m)
        result(record, kResModelValid + m) = 0.0;
    if (!filledValues || filledValues->size() < n || n == 0)
        return;
    const std::span<const double> filled(filledValues->data(), n);
    // The time axis continues past the data to cover the forecasts. With start 1, interval 1 and
    // 100 observations, position 0 is time 1 and the first forecast, position 100, is time 101.
    std::vector<double> time(n + static_cast<std::size_t>(forecasts));
    const double start = record.optionValue(kValStartIndex);
    const double interval = record.optionValue(kValSamplingInterval);
    for (std::size_t t = 0; t < time.size(); ++t)
        time[t] = start + interval * static_cast<double>(t);
    // Judged on the series in data units, before any adjustment. It decides for all models whether
    // percentage errors are computed; a single zero or negative value switches them off.
    const bool positive = std::all_of(filled.begin(), filled.end(), [](double v) { return v > 0.0; });

    // One block of kAccuracyFields values per model, model 0 first. Models that are skipped or
    // fail keep missing values, which the tables then show as such.
    std::vector<double> accuracy(static_cast<std::size_t>(kModelCount * kAccuracyFields), kMissing);
    for (int m = 0; m < kModelCount; ++m) {
        ForecastModelChoice choice = ModelChoiceOf(record, m);
        // The model's earlier results are reset before it can be skipped, so switching a model off
        // does not leave old figures behind. A test code of -1 means not tested and prints as
        // blanks.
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
        // The regressors of the mean, trend and ARIMA models, as the input's preparation read
        // and filled them.
        std::vector<std::span<const double>> regressors;
        bool regressorsRead = true;
        // The range test depends on the mean and trend kinds being numbered without other kinds
        // between them. The remaining kinds ignore their regressors, even if some are named.
        if ((choice.kind >= kConstantMean && choice.kind <= kSCurveTrend) || choice.kind == kArimaModel)
            for (int j = 0; j < kRegressorsPerModel; ++j) {
                // The spans point straight into the record's columns, so these entries must not be
                // resized or replaced until the fit has finished. A named regressor without
                // numbers makes the whole model invalid; it is not simply left out.
                const records::VariableEntry& entry =
                    record.columnTable[static_cast<std::size_t>(kBFirstRegressor + kRegressorsPerModel * m + j)];
                if (entry.expression.empty())
                    continue;
                if (const std::vector<double>* values = entry.numbers())
                    regressors.emplace_back(*values);
                else
                    regressorsRead = false;
            }
        // A fresh copy for each model, because the adjustments work in place and the next model
        // has to start from the unadjusted series.
        std::vector<double> adjusted(filled.begin(), filled.end());
        // Collects what the adjustment steps need to be undone. It has to be the same object in
        // ApplyAdjustment and in InvertAdjustments below, or fitted values would not return to
        // data units.
        AdjustmentState state;
        bool adjustedOk = true;
        // The steps run in ascending order on the same vector. The call stands before the && on
        // purpose of its result: each step is carried out even after one has failed, and a single
        // failure keeps adjustedOk false.
        for (int step = 0; step < kAdjustmentSteps; ++step)
            adjustedOk = ApplyAdjustment(adjusted, step, kForecasting, settings, state) && adjustedOk;
        // Winters' multiplicative seasons need a positive series: the model is not fitted, and
        // the user is told when it is the selected one.
        if (adjustedOk && choice.kind == kWintersSmoothing &&
            std::any_of(adjusted.begin(), adjusted.end(), [](double v) { return !isMissing(v) && v <= 0.0; })) {
            if (store)
                mf::ShowWarningById(ids::kWintersNonPositive);
            adjustedOk = false;
        }

        ForecastFit fit;
        if (adjustedOk && regressorsRead) {
            ForecastInput in;
            in.x = adjusted;
            in.time = time;
            in.forecasts = forecasts;
            // Held between 0 and the series length, so a stale option cannot withhold more
            // observations than there are.
            in.validation = std::clamp(word(record, kOptWithheldCount), 0, static_cast<int>(n));
            in.excludedLead = std::max(word(record, kOptForecastOption), 0);
            // Turns a value on the adjusted scale back into data units for period t. It refers to
            // settings and state of this loop pass, so the function must not be kept beyond the
            // fit.
            in.toData = [&](double v, int t) { return InvertAdjustments(v, t, settings, state); };
            in.percentErrors = positive;
            // Math code 4 is the reciprocal, as the fourth entry of kMathKinds shows. The fit is
            // told because a reciprocal reverses order: 2 < 4, but 1/2 > 1/4, so limits can change
            // places when converted back.
            in.reciprocal = settings.mathAdjust == 4;
            in.level = record.optionValue(kValForecastConfidence);
            // This is the cleaned length, 0 for a nonseasonal series, and not the raw option.
            in.season = settings.season;
            in.backforecasting = word(record, kOptBackforecasting) != 0;
            in.stop1 = record.optionValue(kValStopCriterion1);
            in.stop2 = record.optionValue(kValStopCriterion2);
            in.maxIterations = word(record, kOptMaxIterations);
            in.regressors = regressors;
            fit = FitForecastModel(choice, in);
        }
        // Kept as a number because all results are doubles; readers turn it back into a flag by
        // rounding.
        result(record, kResModelValid + m) = fit.fitted ? 1.0 : 0.0;
        if (fit.fitted) {
            result(record, kResModelRmse + m) = fit.rmse;
            result(record, kResEstimationCount + m) = fit.estimationCount;
            result(record, kResTrendConstant + m) = fit.trend[0];
            result(record, kResTrendSlope + m) = fit.trend[1];
            result(record, kResTrendQuadratic + m) = fit.trend[2];
            std::copy(fit.accuracy.begin(), fit.accuracy.end(), accuracy.begin() + m * kAccuracyFields);
            // Tests only the estimation period by giving the length without the withheld
            // observations. Regressor coefficients are taken out of the parameter count: 5
            // parameters with 2 regressors are passed as 3.
            const ResidualTestCodes codes =
                RunResidualTests(fit.residuals, static_cast<int>(n) - word(record, kOptWithheldCount),
                                 word(record, kOptBoxPierceLags), fit.parameters - static_cast<int>(regressors.size()));
            for (int k = 0; k < 5; ++k)
                result(record, kResTestCodes + 5 * m + k) = codes[static_cast<std::size_t>(k)];
            // When optimising, the estimated constants replace the user's values in the record, so
            // descriptions show what was really used. Beta is stored only for Holt and Winters and
            // gamma only for Winters; for other kinds the old values remain. Nothing is written
            // after a failed fit.
            if (choice.kind >= kSimpleSmoothing && choice.kind <= kWintersSmoothing && choice.differencing.optimize) {
                record.setOptionValue(kValModelAlpha + m, fit.alpha);
                if (choice.kind == kHoltLinear || choice.kind == kWintersSmoothing)
                    record.setOptionValue(kValModelBeta + m, fit.beta);
                if (choice.kind == kWintersSmoothing)
                    record.setOptionValue(kValModelGamma + m, fit.gamma);
            }
        }
        // What follows belongs to the selected model alone. The record has one set of parameter
        // slots and vector columns, which other models would overwrite.
        if (!store)
            continue;
        // All 30 slots are written, with zeros past the last estimate, so a model with fewer
        // parameters does not show leftovers from a larger one.
        for (std::size_t k = 0; k < 30; ++k) {
            result(record, kResParamEstimate + static_cast<int>(k)) = k < fit.estimates.size() ? fit.estimates[k] : 0.0;
            result(record, kResParamStdError + static_cast<int>(k)) = k < fit.stdErrors.size() ? fit.stdErrors[k] : 0.0;
        }
        result(record, kResResidualDf) = fit.residualDf;
        result(record, kResWhiteNoiseVariance) = fit.residualVariance;
        result(record, kResIterationCount) = fit.iterations;
        result(record, kResArimaConstant) = fit.arimaConstant;
        // Without a fit the columns still get their full lengths: the adjusted series stands in
        // for the residuals, and forecasts and limits are all missing. Tables can therefore use
        // the same positions in both cases.
        if (!fit.fitted) {
            fit.residuals = adjusted;
            fit.forecasts.assign(n + static_cast<std::size_t>(forecasts), kMissing);
            fit.upper = fit.lower = fit.forecasts;
        }
        // The vectors are moved out of the fit, so anything else needed from it has to be read
        // before this point.
        putVector(record.columnTable[kBResiduals], std::move(fit.residuals));
        putVector(record.columnTable[kBForecasts], std::move(fit.forecasts));
        putVector(record.columnTable[kBUpperLimits], std::move(fit.upper));
        putVector(record.columnTable[kBLowerLimits], std::move(fit.lower));
    }
    // Stored once after the loop, when the blocks of all models are in place.
    putVector(record.columnTable[kBModelStats], std::move(accuracy));
}

const std::string& RegressorName(const records::CProcDoc& record, int m, int j)
{
    return record.columnTable[static_cast<std::size_t>(kBFirstRegressor + kRegressorsPerModel * m + j)].expression;
}

// Counts named regressors only. They need not be adjacent: names in the first and third slots give
// 2.
int RegressorCount(const records::CProcDoc& record, int m)
{
    int count = 0;
    for (int j = 0; j < kRegressorsPerModel; ++j)
        count += RegressorName(record, m, j).empty() ? 0 : 1;
    return count;
}

// Number of estimated parameters to allow for in the Box-Pierce test on the selected model's
// residuals; 0 for procedures other than forecasting. Smoothing constants count only when they
// were optimised, and trend kinds add nothing of their own.
int BoxPierceParameters(const records::CProcDoc& record)
{
    if (word(record, kOptProcVariant) != kForecasting)
        return 0;
    const ForecastModelChoice choice = ModelChoiceOf(record, SelectedForecastModel(record));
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
        // The four ARIMA orders are added up. The constant and the differencing orders are not
        // counted.
        k = choice.arima.p + choice.arima.q + choice.arima.seasonalP + choice.arima.seasonalQ;
        break;
    default:
        break;
    }
    // A seasonal adjustment adds one parameter less than the season length. Optimised Holt
    // smoothing on seasonally adjusted data with season 12 gives 2 + 11 = 13. Winters and later
    // kinds are left out, as in modelSettings.
    if (choice.kind < kWintersSmoothing && choice.seasonalAdjust != 0 && season(record) > 1)
        k += season(record) - 1;
    return k;
}

bool ModelValid(const records::CProcDoc& record, int m)
{
    return word(record, kOptModelType + m) != kNoModel &&
           static_cast<int>(result(record, kResModelValid + m) + 0.5) != 0;
}

// Gives the id of the message explaining why the selected model cannot be reported, or 0 when it
// can. A missing choice is reported ahead of a failed fit.
int SelectedModelProblem(const records::CProcDoc& record)
{
    const int selected = SelectedForecastModel(record);
    if (word(record, kOptModelType + selected) == kNoModel)
        return ids::kNoPrimaryModel;
    if (static_cast<int>(result(record, kResModelValid + selected) + 0.5) == 0)
        return ids::kPrimaryModelInvalid;
    return 0;
}

// Forces the option into the range of existing models, so callers can use the result as an index
// unchecked. An option of -1 selects the first model and one that is too large the last.
int SelectedForecastModel(const records::CProcDoc& record)
{
    return std::clamp(word(record, kOptSelectedModel), 0, kModelCount - 1);
}

std::string DescribeForecastModel(const records::CProcDoc& record, int m)
{
    std::string text = describeKind(record, m);
    const int kind = word(record, kOptModelType + m);
    const int regressors = RegressorCount(record, m);
    // The count is mentioned only for kinds that use regressors in the fit. The condition has to
    // agree with the one in FitForecastModels, or the text would claim regressors that had no
    // effect.
    if (regressors > 0 && ((kind >= kConstantMean && kind <= kSCurveTrend) || kind == kArimaModel))
        text += formatted(regressors == 1 ? ids::kOneRegressor : ids::kRegressors, {regressors});
    return text;
}

namespace {

// Trend coefficients come from the stored results, so they are meaningful only after a fit;
// smoothing constants and ARIMA orders come from the options. A kind without a case gives an empty
// text.
std::string describeKind(const records::CProcDoc& record, int m)
{
    const ForecastModelChoice choice = ModelChoiceOf(record, m);
    const double a = result(record, kResTrendConstant + m);
    const double b = result(record, kResTrendSlope + m);
    const double c = result(record, kResTrendQuadratic + m);
    switch (choice.kind) {
    case kRandomWalk:
        return forecastingStr(ids::kRandomWalkText);
    case kConstantMean:
        return forecastingStr(ids::kMeanText) + forecastingNumber(a);
    case kLinearTrend:
        return forecastingStr(ids::kLinearText) + forecastingNumber(a) + forecastingStr(ids::kPlus) +
               forecastingNumber(b) + forecastingStr(ids::kTimeTerm);
    case kQuadraticTrend:
        return forecastingStr(ids::kQuadraticText) + forecastingNumber(a) + forecastingStr(ids::kPlus) +
               forecastingNumber(b) + forecastingStr(ids::kTimeTerm) + forecastingStr(ids::kPlus) +
               forecastingNumber(c) + forecastingStr(ids::kSquareTerm);
    case kExponentialTrend:
        return forecastingStr(ids::kExponentialText) + forecastingNumber(a) + forecastingStr(ids::kPlus) +
               forecastingNumber(b) + forecastingStr(ids::kTimeClose);
    case kSCurveTrend:
        return forecastingStr(ids::kSCurveText) + forecastingNumber(a) + forecastingStr(ids::kPlus) +
               forecastingNumber(b) + forecastingStr(ids::kReciprocalClose);
    case kMovingAverageModel:
        return formatted(ids::kMovingAverageText, {choice.movingAverageLength});
    case kSimpleSmoothing:
    case kBrownLinear:
    case kHoltLinear:
    case kBrownQuadratic: {
        std::string text =
            forecastingStr(kSmoothingTexts[choice.kind - kSimpleSmoothing]) + forecastingNumber(choice.alpha);
        if (choice.kind == kHoltLinear)
            text += forecastingStr(ids::kAndBeta) + forecastingNumber(choice.beta);
        return text;
    }
    case kWintersSmoothing:
        return forecastingStr(ids::kWintersText) + forecastingNumber(choice.alpha) + forecastingStr(ids::kCommaBeta) +
               forecastingNumber(choice.beta) + forecastingStr(ids::kCommaGamma) + forecastingNumber(choice.gamma);
    case kArimaModel: {
        const ArimaOrders& o = choice.arima;
        std::string text = formatted(ids::kArimaText, {o.p, choice.differencing.d, o.q});
        // The seasonal part appears only if the series has a season and at least one seasonal
        // order is above 0. With orders 0, 1, 1 and season 12, the values 0, 1, 1 and 12 are
        // inserted.
        if (season(record) > 1 && (o.seasonalP > 0 || choice.differencing.seasonalD > 0 || o.seasonalQ > 0))
            text += formatted(ids::kSeasonalArimaText,
                              {o.seasonalP, choice.differencing.seasonalD, o.seasonalQ, season(record)});
        if (o.constant)
            text += forecastingStr(ids::kWithConstant);
        return text;
    }
    default:
        return {};
    }
}

} // namespace

// One line per adjustment in use, each indented and ended by a line break, or an empty string when
// there are none. It reads the model's options directly, so the text is available for models that
// are not selected. Trading days are common to the record and appear for every model.
std::string DescribeModelAdjustments(const records::CProcDoc& record, int m, int indent)
{
    const ForecastModelChoice choice = ModelChoiceOf(record, m);
    const std::string lead(static_cast<std::size_t>(std::max(indent, 0)), ' ');
    std::string text;
    const std::string& tradingDays = record.variableTable[kATradingDays].expression;
    if (!tradingDays.empty())
        text += lead + forecastingStr(ids::kTradingDaysLine) + tradingDays + kForecastingLineEnd;
    if (choice.inflationRate != 0.0)
        text += lead + forecastingStr(ids::kInflationLine) + forecastingNumber(choice.inflationRate) +
                forecastingStr(ids::kPercentAt) +
                forecastingStr(choice.inflationTiming == 1 ? ids::kMiddleOfPeriod : ids::kEndOfPeriod) +
                kForecastingLineEnd;
    if (choice.mathAdjust > 0) {
        text += lead + forecastingStr(ids::kMathLine);
        // Codes 1 to 4 map to table entries 0 to 3. A higher code that is neither the power nor
        // Box-Cox leaves the heading without a name.
        if (choice.mathAdjust <= 4)
            text += forecastingStr(kMathKinds[choice.mathAdjust - 1]);
        else if (choice.mathAdjust == kMathPower)
            text += forecastingStr(ids::kPowerKind) + forecastingNumber(choice.power);
        else if (choice.mathAdjust == kMathBoxCox)
            text += forecastingStr(ids::kBoxCoxKind) + forecastingNumber(choice.power) + forecastingStr(ids::kAddend) +
                    forecastingNumber(choice.boxCoxAddend);
        text += kForecastingLineEnd;
    }
    // The same limits as in modelSettings, so a seasonal choice that is stored but not applied is
    // not announced. The test for 1 or 2 also keeps the table index valid.
    if (season(record) > 1 && (choice.seasonalAdjust == 1 || choice.seasonalAdjust == 2) &&
        choice.kind < kWintersSmoothing)
        text += lead + forecastingStr(ids::kSeasonalLine) + forecastingStr(kSeasonalKinds[choice.seasonalAdjust - 1]) +
                kForecastingLineEnd;
    return text;
}

std::string ResidualTableHeader(const records::CProcDoc& record)
{
    const int selected = SelectedForecastModel(record);
    std::string text =
        forecastingStr(ids::kResidualDataLine) + record.variableTable[kADataVariable].expression + kForecastingLineEnd;
    text += forecastingStr(ids::kResidualModelLine) + DescribeForecastModel(record, selected) + kForecastingLineEnd;
    const std::string adjustments = DescribeModelAdjustments(record, selected, 7);
    // The adjustment lines already end with a break, so this adds a blank line after them; without
    // adjustments no gap appears.
    if (!adjustments.empty())
        text += adjustments + kForecastingLineEnd;
    return text;
}

// Builds the selected model's summary and, while writing the parameter rows, stores their P-values
// in the results. That is why the record is not const here: the fit itself does not set these
// P-values.
std::string ForecastSummaryText(records::CProcDoc& record)
{
    const int selected = SelectedForecastModel(record);
    const int kind = word(record, kOptModelType + selected);
    std::string text =
        forecastingStr(ids::kModelSelected) + DescribeForecastModel(record, selected) + kForecastingLineEnd;
    text += formatted(ids::kForecastsGenerated, {forecastCount(record)}) + kForecastingLineEnd;
    text +=
        formatted(ids::kWithheldLine, {word(record, kOptWithheldCount)}) + kForecastingLineEnd + kForecastingLineEnd;
    text += forecastingStr(ids::kAccuracyHeading) + kForecastingLineEnd + forecastingStr(ids::kAccuracyHeading + 1) +
            kForecastingLineEnd + forecastingStr(ids::kAccuracyHeading + 2) + kForecastingLineEnd;
    const std::span<const double> stats = ResultVector(record, kBModelStats, kModelCount * kAccuracyFields);
    // Looks up the selected model's block in the flat statistics vector. If the vector is shorter
    // than expected the value is missing.
    const auto stat = [&](int field) {
        const auto k = static_cast<std::size_t>(selected * kAccuracyFields + field);
        return k < stats.size() ? stats[k] : kMissing;
    };
    // Has to stay in the order of kAccuracyLabels, since label and field are matched by row.
    const int fields[] = {kMse, kMae, kMape, kMe, kMpe};
    for (std::size_t row = 0; row < std::size(fields); ++row) {
        double estimation = stat(fields[row]);
        // The estimation MSE is the square of the stored RMSE, so the two always agree: an RMSE of
        // 1.5 gives 2.25. A missing RMSE is kept missing instead of being squared. The validation
        // column uses its stored MSE.
        if (fields[row] == kMse) {
            const double rmse = result(record, kResModelRmse + selected);
            estimation = isMissing(rmse) ? kMissing : rmse * rmse;
        }
        text += forecastingStr(kAccuracyLabels[row]) + mf::FormatNumberLeft(estimation, kNumber) +
                mf::FormatNumberLeft(stat(fields[row] + kValidationOffset), kNumber, mf::OpenSide::Blank) +
                kForecastingLineEnd;
    }
    // The regressors' rows from parameter position `at` on, their P-values kept.
    const auto regressorRows = [&](int at, double df) {
        // Unnamed slots use up no parameter position, which matches how the fit collected the
        // regressors. With names in slots 0 and 2, their estimates are at positions at and at + 1.
        // P-values are stored by slot, and unnamed slots get missing.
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
        text += kForecastingLineEnd + forecastingStr(ids::kTrendHeading) + kForecastingLineEnd +
                forecastingStr(ids::kParameterHeading) + kForecastingLineEnd + forecastingStr(ids::kParameterRule) +
                kForecastingLineEnd;
        const double df = result(record, kResResidualDf);
        // A mean has one coefficient, a quadratic trend three and the other trends two. The
        // regressors' estimates begin right after these.
        const int rows = kind == kConstantMean ? 1 : kind == kQuadraticTrend ? 3 : 2;
        double p = kMissing;
        for (int row = 0; row < rows; ++row)
            p = parameterRow(text, forecastingStr(kParameterLabels[row]), result(record, kResParamEstimate + row),
                             result(record, kResParamStdError + row), df);
        // Holds the P-value of the last row, which is the highest-order term: the quadratic one of
        // three, the slope of two, or the mean alone.
        result(record, kResTrendTermP) = p;
        regressorRows(rows, df);
        text += forecastingStr(ids::kParameterRule) + kForecastingLineEnd;
    }
    if (kind == kArimaModel) {
        const ArimaOrders orders = ModelChoiceOf(record, selected).arima;
        // Cleared first, because groups of order 0 write nothing below and would otherwise keep
        // the P-value of an earlier model.
        for (int j = 0; j < 5; ++j)
            result(record, kResArP + j) = kMissing;
        text += kForecastingLineEnd + forecastingStr(ids::kArimaHeading) + kForecastingLineEnd +
                forecastingStr(ids::kParameterHeading) + kForecastingLineEnd + forecastingStr(ids::kParameterRule) +
                kForecastingLineEnd;
        const double df = result(record, kResResidualDf);
        int at = 0;
        // The estimates are stored in this order, followed by the mean and then the regressors.
        // With p = 2, q = 1 and a constant, AR uses positions 0 and 1, MA position 2, the mean
        // position 3, and the regressors start at 4.
        const int groups[] = {orders.p, orders.q, orders.seasonalP, orders.seasonalQ};
        for (int g = 0; g < 4; ++g)
            for (int i = 1; i <= groups[g]; ++i, ++at) {
                const double p =
                    parameterRow(text, formatted(kArimaLabels[g], {i}), result(record, kResParamEstimate + at),
                                 result(record, kResParamStdError + at), df);
                // Only the highest lag's P-value is kept for each group, as that is the term whose
                // removal would lower the order.
                if (i == groups[g])
                    result(record, kResArP + g) = p;
            }
        // The mean is printed after the regressors although its estimate is stored before them, so
        // its position is remembered and then skipped.
        const int meanAt = at;
        if (orders.constant)
            ++at;
        regressorRows(at, df);
        if (orders.constant) {
            result(record, kResArP + 4) =
                parameterRow(text, forecastingStr(ids::kMeanLabel), result(record, kResParamEstimate + meanAt),
                             result(record, kResParamStdError + meanAt), df);
            // The constant is derived from the fit and not estimated directly, so its row has no
            // standard error or P-value.
            text += forecastingStr(kParameterLabels[0]) +
                    mf::FormatNumberLeft(result(record, kResArimaConstant), kNumber, mf::OpenSide::Blank) +
                    kForecastingLineEnd;
        }
        text += forecastingStr(ids::kParameterRule) + kForecastingLineEnd;
        text += forecastingStr(ids::kBackforecastingLine) +
                forecastingStr(word(record, kOptBackforecasting) != 0 ? ids::kYes : ids::kNo) + kForecastingLineEnd;
        const double variance = result(record, kResWhiteNoiseVariance);
        text += forecastingStr(ids::kVarianceLine) + forecastingNumber(variance) +
                formatted(ids::kDegreesOfFreedom, {static_cast<int>(result(record, kResResidualDf) + 0.5)});
        // The square root is taken only of a variance that is not negative; otherwise the
        // deviation is shown as missing.
        text += forecastingStr(ids::kDeviationLine) +
                forecastingNumber(variance >= 0.0 ? std::sqrt(variance) : kMissing) + kForecastingLineEnd;
        text += formatted(ids::kIterationsLine, {static_cast<int>(result(record, kResIterationCount) + 0.5)});
    }
    return text;
}

// Lists data, forecasts and residuals over the series, then forecasts with their limits beyond it.
// The length limit is checked before each row, so the text can pass it by one row and the closing
// lines.
std::string ForecastTableText(const records::CProcDoc& record, int /*item*/)
{
    constexpr std::size_t kLongestText = 60000;
    constexpr int kColumn = 20;
    const auto n = static_cast<std::size_t>(std::max(word(record, kOptSeriesLength), 0));
    const auto nf = static_cast<std::size_t>(forecastCount(record));
    const auto withheld = static_cast<std::size_t>(std::max(word(record, kOptWithheldCount), 0));
    const auto excluded = static_cast<std::size_t>(std::max(word(record, kOptForecastOption), 0));
    const int selected = SelectedForecastModel(record);
    std::string text;
    text.reserve(std::min<std::size_t>(n * 80 + 2848, 62000));
    text += forecastingStr(ids::kTableTitle) + record.variableTable[kADataVariable].expression + kForecastingLineEnd +
            kForecastingLineEnd;
    text += forecastingStr(ids::kModelLine) + DescribeForecastModel(record, selected) + kForecastingLineEnd +
            DescribeModelAdjustments(record, selected, 7);
    // Remembers whether a key line was written, so the blank line after the keys appears only when
    // there are some.
    bool keyed = false;
    if (word(record, kOptEstimatedCount) != 0)
        text += forecastingStr(ids::kEstimatedKey) + kForecastingLineEnd, keyed = true;
    if (excluded > 0)
        text += forecastingStr(ids::kExcludedKey) + kForecastingLineEnd, keyed = true;
    if (withheld > 0)
        text += forecastingStr(ids::kWithheldKey) + kForecastingLineEnd, keyed = true;
    if (keyed)
        text += kForecastingLineEnd;
    text += forecastingStr(ids::kForecastingTableHeading) + kForecastingLineEnd +
            forecastingStr(ids::kForecastingTableHeading + 1) + kForecastingLineEnd;
    const records::VariableEntry& index = record.columnTable[kBTimeIndex];
    const records::VariableEntry& raw = record.variableTable[kADataVariable];
    const records::VariableEntry& data = record.columnTable[kBSeriesFilled];
    const records::VariableEntry& forecasts = record.columnTable[kBForecasts];
    const records::VariableEntry& residuals = record.columnTable[kBResiduals];
    // The model's own residuals where they are the data's: a near-exact trend's are below the
    // rounding step of its forecasts.
    const bool ownResiduals = !adjustsSeries(modelSettings(record, ModelChoiceOf(record, selected)));
    for (std::size_t i = 0; i < n; ++i) {
        if (text.size() > kLongestText) {
            text += std::string("...") + kForecastingLineEnd + kForecastingLineEnd;
            break;
        }
        const double y = valueAt(data, i);
        const double f = valueAt(forecasts, i);
        text += PeriodLabel(record, valueAt(index, i));
        // The mark looks at the original data, while the value printed comes from the filled
        // series. A starred row therefore shows an estimate in place of a missing observation.
        text += isMissing(valueAt(raw, i)) ? "*" : " ";
        text += mf::FormatNumberLeft(y, kColumn) + mf::FormatNumberLeft(f, kColumn);
        // V marks the withheld end and X the excluded start; V wins where they overlap. With 100
        // rows, 10 withheld and 3 excluded, rows 90 to 99 get V and rows 0 to 2 get X. Taking the
        // smaller of withheld and n keeps the unsigned subtraction from wrapping.
        text += i >= n - std::min(withheld, n) ? "V" : i < excluded ? "X" : " ";
        const bool residual = !isMissing(valueAt(residuals, i)) && !isMissing(y) && !isMissing(f);
        // With adjustments in use, the model's residuals are on the adjusted scale, so the error
        // is recomputed as data minus forecast. If the datum, forecast or residual is missing, no
        // error is shown.
        const double e = !residual ? kMissing : ownResiduals ? valueAt(residuals, i) : y - f;
        text += mf::FormatNumberLeft(e, kColumn, mf::OpenSide::Blank) + kForecastingLineEnd;
    }
    text += forecastingStr(ids::kForecastingTableHeading + 1) + kForecastingLineEnd + kForecastingLineEnd;
    if (nf > 0) {
        const std::string level = forecastingNumber(record.optionValue(kValForecastConfidence));
        text += std::string(37, ' ') + padded(forecastingStr(ids::kLower) + level + "%", 20) +
                padded(forecastingStr(ids::kUpper) + level + "%", 20) + kForecastingLineEnd;
        text += forecastingStr(ids::kForecastHeading) + kForecastingLineEnd +
                forecastingStr(ids::kForecastHeading + 1) + kForecastingLineEnd;
        const double last = n > 0 ? valueAt(index, n - 1) : record.optionValue(kValStartIndex);
        const double interval = record.optionValue(kValSamplingInterval);
        // Forecasts follow the fitted values in the same column, so forecast k is at position n -
        // 1 + k. With 100 observations the first is at position 100, and its label is one interval
        // after the last period.
        for (std::size_t k = 1; k <= nf; ++k) {
            if (text.size() > kLongestText) {
                text += std::string("...") + kForecastingLineEnd + kForecastingLineEnd;
                break;
            }
            text += PeriodLabel(record, last + static_cast<double>(k) * interval) + " ";
            text += mf::FormatNumberLeft(valueAt(forecasts, n - 1 + k), kColumn) +
                    mf::FormatNumberLeft(valueAt(record.columnTable[kBLowerLimits], n - 1 + k), kColumn) +
                    mf::FormatNumberLeft(valueAt(record.columnTable[kBUpperLimits], n - 1 + k), kColumn) +
                    kForecastingLineEnd;
        }
        text += forecastingStr(ids::kForecastHeading + 1) + kForecastingLineEnd;
    }
    return text;
}

// Compares the models that are in use, side by side. It also stores how many residual tests the
// selected model passed and failed, so those counts are current only after this text has been
// built.
std::string ModelComparisonText(records::CProcDoc& record, int /*item*/)
{
    constexpr int kWidth = 13;
    // Cells side by side, the last one at the line's end. The error measures keep their digits
    // however small: a close fit's are.
    const auto cell = [](double value, mf::OpenSide side = mf::OpenSide::Column) {
        return orvan::FormatNumberLeft(value, kWidth, mf::moduleContext().numericProfile(), orvan::NumberKind::FitError,
                                       side);
    };
    std::string text;
    text.reserve(10240);
    text += forecastingStr(ids::kComparisonTitle) + kForecastingLineEnd + forecastingStr(ids::kComparisonTitle + 1) +
            kForecastingLineEnd;
    text += setupLines(record) + kForecastingLineEnd;
    text += forecastingStr(ids::kModelsHeading) + kForecastingLineEnd + forecastingStr(ids::kModelsHeading + 1) +
            kForecastingLineEnd;
    char buffer[16];
    for (int m = 0; m < kModelCount; ++m) {
        if (word(record, kOptModelType + m) == kNoModel)
            continue;
        std::snprintf(buffer, sizeof buffer, "(%c) ", letter(m));
        text += buffer;
        // An invalid model keeps its letter and gets a notice in place of a description. Letters
        // follow the slot, not the position in the list, so they stay the same when another model
        // is switched off.
        if (ModelValid(record, m))
            text += DescribeForecastModel(record, m) + kForecastingLineEnd + DescribeModelAdjustments(record, m, 4);
        else
            text += forecastingStr(ids::kInvalidModel) + kForecastingLineEnd;
    }
    const std::span<const double> stats = ResultVector(record, kBModelStats, kModelCount * kAccuracyFields);
    const auto stat = [&](int m, int field) {
        const auto k = static_cast<std::size_t>(m * kAccuracyFields + field);
        return k < stats.size() ? stats[k] : kMissing;
    };
    // Serves both periods: offset 0 reads the estimation statistics and kValidationOffset those of
    // the withheld data. Invalid models are left out.
    const auto statisticsRows = [&](int offset) {
        for (int m = 0; m < kModelCount; ++m) {
            if (!ModelValid(record, m))
                continue;
            std::snprintf(buffer, sizeof buffer, "(%c)   ", letter(m));
            text += std::string(buffer) + " ";
            double mse = stat(m, offset + kMse);
            // As in the summary, the estimation MSE is formed from the RMSE; for the validation
            // period the stored one is used.
            if (offset == 0) {
                const double rmse = result(record, kResModelRmse + m);
                mse = isMissing(rmse) ? kMissing : rmse * rmse;
            }
            text += cell(mse) + cell(stat(m, offset + kMae)) + cell(stat(m, offset + kMape)) +
                    cell(stat(m, offset + kMe)) + cell(stat(m, offset + kMpe), mf::OpenSide::Blank) +
                    kForecastingLineEnd;
        }
    };
    text += kForecastingLineEnd + forecastingStr(ids::kEstimationHeading) + kForecastingLineEnd +
            forecastingStr(ids::kStatisticsHeading) + kForecastingLineEnd +
            forecastingStr(ids::kStatisticsHeading + 1) + kForecastingLineEnd;
    statisticsRows(0);

    text += kForecastingLineEnd + forecastingStr(ids::kTestsHeading) + kForecastingLineEnd +
            forecastingStr(ids::kTestsHeading + 1) + kForecastingLineEnd;
    const int selected = SelectedForecastModel(record);
    int passed = 0, failed = 0;
    // Indexed by test code. Entry 0 is never read, as a passed test prints its resource text
    // instead. The marks are padded to five characters, the same width as the blanks for an
    // untested code.
    static constexpr const char* kMarks[] = {nullptr, "*    ", "**   ", "***  "};
    for (int m = 0; m < kModelCount; ++m) {
        if (!ModelValid(record, m))
            continue;
        std::snprintf(buffer, sizeof buffer, "(%c)    ", letter(m));
        // The codes follow, each after a blank of its own.
        text += buffer + cell(result(record, kResModelRmse + m), mf::OpenSide::Blank);
        for (int k = 0; k < 5; ++k) {
            const int code = static_cast<int>(result(record, kResTestCodes + 5 * m + k));
            // A blank before each code but the last, which follows the fourth's padding.
            if (k < 4)
                text += " ";
            if (code == 0)
                text += forecastingStr(ids::kPassed);
            else if (code >= 1 && code <= 3)
                text += kMarks[code];
            else
                text += "     ";
            // Counts the selected model only. Code 0 is a pass and codes 2 and 3 are failures;
            // code 1 prints one star but enters neither count, so the two need not add up to 5.
            if (m == selected) {
                passed += code == 0 ? 1 : 0;
                failed += code >= 2 ? 1 : 0;
            }
        }
        text += kForecastingLineEnd;
    }
    result(record, kResTestsPassed) = passed;
    result(record, kResTestsFailed) = failed;
    text += kForecastingLineEnd;
    // Without withheld observations there is nothing to validate against, so the whole section is
    // dropped.
    if (word(record, kOptWithheldCount) > 0) {
        text += forecastingStr(ids::kValidationHeading) + kForecastingLineEnd +
                forecastingStr(ids::kStatisticsHeading) + kForecastingLineEnd +
                forecastingStr(ids::kStatisticsHeading + 1) + kForecastingLineEnd;
        statisticsRows(kValidationOffset);
        text += std::string(kForecastingLineEnd) + kForecastingLineEnd;
    }
    // Relies on the key's strings having consecutive ids from first to last.
    for (int id = ids::kKeyFirst; id <= ids::kKeyLast; ++id)
        text += forecastingStr(id) + kForecastingLineEnd;
    text += std::string(kForecastingLineEnd) + kForecastingLineEnd;
    return text;
}

} // namespace sevorn
