/*
 * Runs a calibration analysis on its record: the columns are checked, then either a model is
 * fitted or, for prediction, a stored one is read from its statistics column. The record is the
 * shared state: results are filed there, and the saved columns are built by reading them back, so
 * a computation has to come first. A model that fails the checks has its estimates blanked in the
 * record. Comparing the models' correlations works apart from this, on a set of rows alone, and
 * its last outcome is kept for the next call with equal input.
 */
#include "modules/regression/calib_compute.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "kit/same_bits.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/regression/calib_result.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regression_plots.h"
#include "records/missing_value.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace mf = modframework;
namespace ids = resource_ids::pelnor;
using namespace records::calib;

using records::kMissing;
constexpr int kNotValid = ids::kModelNotValid;
constexpr int kBadStatistics = ids::kModelStatisticsForm;

std::int32_t& word(records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

// Takes the values by copy and moves them in last, because the count has to be read while the
// vector still holds them. A column filed without a range gets missing for both ends.
void setNumbers(records::VariableEntry& entry, std::vector<double> values, double minimum = kMissing,
                double maximum = kMissing)
{
    entry.minimum = minimum;
    entry.maximum = maximum;
    entry.count = static_cast<std::int32_t>(values.size());
    entry.data = std::move(values);
}

struct Range {
    double low = kMissing, high = kMissing;
    int count = 0;
};

// Missing values are passed over, and the first present value sets both ends, so the missing code
// never enters a comparison. For missing, 4, 2 the result is low 2, high 4, count 2; with no
// present value both ends stay missing and the count is 0.
Range rangeOf(const std::vector<double>& values)
{
    Range r;
    for (double v : values)
        if (v != kMissing) {
            r.low = r.count ? std::min(r.low, v) : v;
            r.high = r.count ? std::max(r.high, v) : v;
            ++r.count;
        }
    return r;
}

// The model refused: no estimates, nor errors of the intercept and the slope.
int refuse(records::CProcDoc& record, int error)
{
    record.errorMessageId = error;
    // Starts from the result already in the record, so whatever is not blanked here, such as sums
    // of squares, is filed again as it was.
    CalibrationResult result = LoadCalibResult(record);
    result.estimates.fill(kMissing);
    result.standardErrors[0] = result.standardErrors[1] = kMissing;
    FileCalibModel(record, result);
    return 0;
}

} // namespace

bool CalibPredicting(const records::CProcDoc& record)
{
    return record.optionBlock1[kOptAction] == kActionPredict;
}

int CalibParameterCount(const records::CProcDoc& record)
{
    return record.optionBlock1[kOptParameterCount];
}

CalibRows CalibRowsOf(const records::CProcDoc& record)
{
    const std::size_t rows = RowsAtSetup(record);
    CalibRows input;
    input.y = RowNumbers(record.variableTable[kAMeasured], rows);
    input.x = RowNumbers(record.columnTable[kBActual], rows);
    // Without numbers in the weight column the weights stay empty rather than being filled with
    // ones.
    if (record.variableTable[kAWeight].numbers())
        input.weights = RowNumbers(record.variableTable[kAWeight], rows);
    input.use = numbersOf(record.columnTable[kBRowUse]);
    // A short column is padded so that rows without an entry count as used (1) and, below, as not
    // excluded (0). Both vectors end up exactly as long as the row count, which lets later loops
    // index them by row unchecked.
    input.use.resize(rows, 1.0);
    if (const std::vector<std::int32_t>* flags = record.exclusionEntry.flags())
        input.excluded = *flags;
    input.excluded.resize(rows, 0);
    return input;
}

void CalibTakeMeasurements(records::CProcDoc& record)
{
    const Range r = rangeOf(numbersOf(record.variableTable[kAMeasured]));
    double sum = 0;
    for (double v : numbersOf(record.variableTable[kAMeasured]))
        if (v != kMissing)
            sum += v;
    // Cleared before the early return, so a column with no measurements leaves no prediction
    // points from earlier data. Measurements 2, 4 and missing give one point at 3 and a size of 2.
    for (int k = 0; k < kPredictAtCount; ++k)
        record.setOptionValue(kValuePredictAtFirst + k, kEmptyValue);
    if (r.count == 0)
        return;
    record.setOptionValue(kValuePredictAtFirst, sum / r.count);
    record.setOptionValue(kValueFitPlotAt, sum / r.count);
    record.setOptionValue(kValuePredictionSize, r.count);
    record.setOptionValue(kValueFitPlotSize, r.count);
}

void StartActionOptions(records::CProcDoc& record, int action)
{
    // The action's code is stored directly as the direction's code, so the two sets of codes have
    // to stay aligned.
    record.optionBlock1[kOptPredictionDirection] = action;
    record.optionBlock1[kOptFitPlotDirection] = action;
    for (int k = 0; k < kPredictAtCount; ++k)
        record.setOptionValue(kValuePredictAtFirst + k, kEmptyValue);
    record.setOptionValue(kValueFitPlotAt, kEmptyValue);
    record.setOptionValue(kValuePredictionSize, 1.0);
    record.setOptionValue(kValueFitPlotSize, 1.0);
}

int ComputeCalibration(records::CProcDoc& record, int reset)
{
    const std::size_t rows = RowsAtSetup(record);
    const bool predicting = CalibPredicting(record);
    StartFit(record, kAMessage);
    record.sortedFlag = 0;
    record.sortIndex.clear();

    const records::VariableEntry& measured = record.variableTable[kAMeasured];
    if (measured.characters()) {
        record.errorMessageId = 1;
        return 0;
    }
    CalibRows input = CalibRowsOf(record);
    const Range y = rangeOf(input.y);
    if (y.count == 0) {
        record.errorMessageId = 3;
        return 0;
    }
    // A fit needs spread in both columns. Prediction skips this test, since repeated measurements
    // of one item may well be equal.
    if (!predicting && (AllValuesEqual(input.y, input.use) || AllValuesEqual(input.x, input.use))) {
        record.errorMessageId = ids::kAllValuesEqual;
        return 0;
    }
    // A statistics column that is present is checked even when fitting, and a bad one stops the
    // fit. An absent column is accepted for a fit but not for a prediction, which has no other
    // source for its model.
    const records::VariableEntry& stored = record.columnTable[kBModelStatistics];
    if (const std::vector<double>* column = stored.numbers()) {
        if (rows < static_cast<std::size_t>(kStatisticsCount) || !CalibStatisticsValid(*column)) {
            record.errorMessageId = kBadStatistics;
            return 0;
        }
        if (predicting) {
            // The stored model overrides the record's type, constant and knee options. This has to
            // happen before those words are read below, or the coefficient count and range check
            // would describe a different model.
            const CalibrationResult saved = SavedCalibResult(*column);
            FileCalibModel(record, saved);
            word(record, kOptModelType) = static_cast<int>(std::lround(saved.modelType));
            word(record, kOptConstant) = static_cast<int>(std::lround(saved.constant));
            word(record, kOptKneeEstimated) = static_cast<int>(std::lround(saved.kneeEstimated));
        }
    } else if (stored.characters()) {
        record.errorMessageId = kBadStatistics;
        return 0;
    } else if (predicting) {
        record.errorMessageId = kBadStatistics;
        return 0;
    }

    // An out-of-range type is brought to the nearest valid one, so -1 becomes 0.
    const int type = std::clamp<int>(word(record, kOptModelType), 0, kPiecewise);
    const bool constant = word(record, kOptConstant) != 0;
    const bool kneeEstimated = word(record, kOptKneeEstimated) != 0;
    const int t = CalibCoefficientCount(type, constant, kneeEstimated);
    const Range x = rangeOf(input.x);
    // The Y range must suit the model in both modes. A fit also needs a suitable X range and at
    // least as many present values in each column as coefficients: with two coefficients, a single
    // measurement is refused.
    bool usable = CalibRangeFits(y.low, y.high, type, true);
    if (!predicting)
        usable = usable && y.count >= t && x.count >= t && CalibRangeFits(x.low, x.high, type, false);

    // Done before a refusal can return, so a refused model still gets its excluded rows and
    // starting points. An empty first point means none were set: X values from 2 to 8 then give
    // points at 2 and 8 and clear the rest, while points already set are kept.
    if (!predicting) {
        input.excluded = ExcludedRows(record, rows, reset != 0, kOptExcludedRows);
        if (record.optionValue(kValuePredictAtFirst) == kEmptyValue && x.count > 0) {
            record.setOptionValue(kValuePredictAtFirst, x.low);
            record.setOptionValue(kValuePredictAtFirst + 1, x.high);
            for (int k = 2; k < kPredictAtCount; ++k)
                record.setOptionValue(kValuePredictAtFirst + k, kEmptyValue);
        }
    }
    if (!usable)
        return refuse(record, kNotValid);
    // Written once the model has passed the checks; the saved coefficients rely on this count.
    word(record, kOptParameterCount) = t;
    if (predicting)
        return 1;

    CalibSettings settings;
    settings.type = type;
    settings.constant = constant;
    settings.kneeEstimated = kneeEstimated;
    settings.knee = record.optionValue(kValueKnee);
    const CalibFit fit = FitCalibration(input, settings);
    // A knee already given is left alone; the fit's knee is stored just where the option was
    // empty.
    if (settings.knee == kEmptyValue)
        record.setOptionValue(kValueKnee, fit.knee);
    switch (fit.error) {
    case CalibError::kNone:
        break;
    // This message names the X column, so its text is put together here. Like the other fit errors
    // it returns before any model is filed.
    case CalibError::kDependent:
        record.errorMessageId = static_cast<int>(fit.error);
        record.variableTable[kAMessage].data = mf::LoadResString(ids::kError) + " " +
                                               mf::TrimBlanks(record.columnTable[kBActual].expression) + " " +
                                               mf::LoadResString(ids::kIsALinear);
        return 1;
    default:
        record.errorMessageId = static_cast<int>(fit.error);
        return 1;
    }
    // Filed before the zero test because a refusal reloads the filed result and blanks its
    // estimates; the other statistics of this fit thus remain in the record.
    FileCalibModel(record, CalibResultOf(fit.statistics));
    if (CalibLineCrossesZero(fit.statistics, x.low, x.high))
        return refuse(record, kNotValid);
    word(record, kOptLastRow) = fit.lastRow;
    setNumbers(record.variableTable[kAPredicted], fit.predicted, fit.predictedMinimum, fit.predictedMaximum);
    setNumbers(record.variableTable[kAStudentized], fit.studentized);
    setNumbers(record.variableTable[kALeverage], fit.leverages);
    // The matrix is the stretch of statistics from its first index up to, but not including, the
    // low end of the range, so this slice depends on the order of those indices.
    std::vector<double> matrix(fit.statistics.begin() + kStatMatrixFirst, fit.statistics.begin() + kStatRangeLow);
    setNumbers(record.variableTable[kACrossProducts], matrix);
    setNumbers(record.variableTable[kAColumnMeans], std::vector<double>(fit.columnMeans.begin(), fit.columnMeans.end()));
    for (int k = 0; k < 12; ++k)
        record.setOptionValue(kValueResidualTableFirst + k, fit.residualTable[static_cast<std::size_t>(k)]);
    return 1;
}

int CalibrateCompute(int slot, int reset)
{
    records::CProcDoc* record = mf::recordOf(slot);
    return record ? ComputeCalibration(*record, reset) : 0;
}

std::vector<double> CalibModelCorrelations(const CalibRows& rows, bool constant)
{
    const Range x = rangeOf(rows.x);
    const Range y = rangeOf(rows.y);
    std::vector<double> r(kOfferedModels, kMissing);
    CalibScaledColumns scaled; // the models that share a scale share its columns
    for (int type = 0; type < kOfferedModels; ++type) {
        // Skipped models keep their missing entry, so positions in the result still match the
        // model types.
        if (!CalibRangeFits(x.low, x.high, type, false) || !CalibRangeFits(y.low, y.high, type, true))
            continue;
        CalibSettings settings;
        settings.type = type;
        settings.constant = constant;
        const CalibFit fit = FitCalibration(rows, settings, false, &scaled);
        const CalibStatistics& s = fit.statistics;
        // Written as a negated comparison so that a total that is not a number is rejected along
        // with zero, before it is used as a divisor.
        if (fit.error != CalibError::kNone || !(s[kStatTotalSS] > 0) || CalibLineCrossesZero(s, x.low, x.high))
            continue;
        // The root of the explained share: 81 out of 100 gives 0.9. It carries no sign, so a
        // falling line also gives a positive value. The lower bound of 0 keeps a slightly negative
        // ratio out of the root.
        r[static_cast<std::size_t>(type)] = std::sqrt(std::max(s[kStatModelSS] / s[kStatTotalSS], 0.0));
    }
    return r;
}

namespace {

// The last comparison of the models and the rows it was made of.
struct KeptCorrelations {
    CalibRows rows;
    bool constant = false;
    bool kept = false;
    std::vector<double> r;

    // Compares the constant and all five row vectors; a new input to the fit would have to be
    // added here too, or stale correlations would be returned.
    bool holds(const CalibRows& given, bool givenConstant) const
    {
        return kept && constant == givenConstant && orvan::SameBits(rows.x, given.x) &&
               orvan::SameBits(rows.y, given.y) && orvan::SameBits(rows.weights, given.weights) &&
               orvan::SameBits(rows.use, given.use) && orvan::SameBits(rows.excluded, given.excluded);
    }
};

} // namespace

const std::vector<double>& CalibKeptModelCorrelations(const CalibRows& rows, bool constant)
{
    static KeptCorrelations last;
    if (!last.holds(rows, constant)) {
        // Lowered until everything is replaced, so an exception midway cannot leave new
        // correlations paired with old rows and pass as a match.
        last.kept = false;
        last.r = CalibModelCorrelations(rows, constant);
        last.rows = rows;
        last.constant = constant;
        last.kept = true;
    }
    return last.r;
}

// Reads what the last computation filed, so it has to run after one.
std::vector<std::vector<double>> CalibSavedValues(const records::CProcDoc& record)
{
    const std::size_t rows = RowsAtSetup(record);
    const CalibrationResult result = LoadCalibResult(record);
    const CalibStatistics s = CalibStatisticsOf(result);
    std::vector<std::vector<double>> saved(std::size(kCalibSavedResults));
    saved[0].assign(s.begin(), s.end());
    const int p = CalibParameterCount(record);
    // Slot 0 of the estimates belongs to the constant. With a constant and two parameters slots 0
    // and 1 are saved; without one, a single parameter comes from slot 1.
    const int first = result.constant != 0.0 ? 0 : 1;
    for (int j = 0; j < p && first + j < static_cast<int>(result.estimates.size()); ++j)
        saved[9].push_back(result.estimates[static_cast<std::size_t>(first + j)]);
    // Prediction has no fitted rows, so just the statistics and coefficients are filled and the
    // columns between them stay empty.
    if (CalibPredicting(record))
        return saved;

    const CalibRows input = CalibRowsOf(record);
    const std::vector<double> predicted = RowNumbers(record.variableTable[kAPredicted], rows);
    const std::vector<double> studentized = RowNumbers(record.variableTable[kAStudentized], rows);
    const std::vector<double> leverages = RowNumbers(record.variableTable[kALeverage], rows);
    const double n = std::round(result.rows);
    // Limits need residual degrees of freedom and some residual variation. Five rows and two
    // parameters leave 3; with two rows none are left and the limit columns stay missing.
    const bool limits = p < n && result.residualSS > 0;
    const double t = CalibQuantile(record.optionValue(kValuePredictionLevel), n - p);
    for (std::size_t k = 1; k < 9; ++k)
        saved[k].assign(rows, kMissing);
    for (std::size_t i = 0; i < rows; ++i) {
        const bool used = input.use[i] != 0.0;
        saved[1][i] = predicted[i];
        if (predicted[i] != kMissing && limits) {
            // The 1.0 asks for limits on a single new measurement, the 0.0 below for limits on the
            // mean.
            const CalibPrediction single = CalibPredictY(s, input.x[i], 1.0, t);
            const CalibPrediction mean = CalibPredictY(s, input.x[i], 0.0, t);
            saved[2][i] = single.lower;
            saved[3][i] = single.upper;
            saved[4][i] = mean.lower;
            saved[5][i] = mean.upper;
        }
        // Predictions and limits are given for unused rows as well, but residuals and the two
        // diagnostics are not. Exclusion flags are not consulted here, so an excluded row can
        // still show its residual.
        if (used && input.y[i] != kMissing && predicted[i] != kMissing)
            saved[6][i] = input.y[i] - predicted[i];
        if (used) {
            saved[7][i] = studentized[i];
            saved[8][i] = leverages[i];
        }
    }
    return saved;
}

} // namespace briskel
