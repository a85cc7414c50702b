/*
 * Moves the calibration results between the typed result, the vector of model statistics and the
 * record's results area. The conversions share one list, eachField, which hands a visitor the
 * place and the field; the visitor decides whether to read or write, so filing and loading cannot
 * disagree about positions. Places below kStatisticsCount belong to the model and the rest to the
 * panes, and the two filing functions each write one of these parts. A pane therefore loads the
 * result, changes its own quoted fields and files the quoted part again.
 */
#include "modules/regression/calib_result.h"

#include <algorithm>
#include <cstddef>

#include "modules/regression/record_values.h"
#include "records/calib_layout.h"

namespace briskel {
namespace {

using namespace records::calib;

// Every field with its place in the results area: the one list that filing and loading both go
// by. The statistics take places 0 to 54, the places of a saved Model Statistics column; what
// the panes quote follows them.
template <class Result, class Visit> void eachField(Result& result, Visit&& visit)
{
    // Result may be const or not: a const result can be read by the visitor, a changeable one also
    // written through a reference. One loop serves both arrays because they have the same length
    // and order; k = 1 is the slope and its standard error.
    for (std::size_t k = 0; k < result.estimates.size(); ++k) {
        visit(kStatIntercept + static_cast<int>(k), result.estimates[k]);
        visit(kStatErrorsFirst + static_cast<int>(k), result.standardErrors[k]);
    }
    visit(kStatModelType, result.modelType);
    visit(kStatConstant, result.constant);
    visit(kStatCoefficients, result.coefficients);
    visit(kStatRows, result.rows);
    visit(kStatKneeEstimated, result.kneeEstimated);
    visit(kStatStandardError, result.standardError);
    visit(kStatTotalSS, result.totalSS);
    visit(kStatModelSS, result.modelSS);
    visit(kStatResidualSS, result.residualSS);
    visit(kStatMeanX, result.meanX);
    visit(kStatMeanY, result.meanY);
    visit(kStatPureErrorSS, result.pureErrorSS);
    visit(kStatLackOfFitSS, result.lackOfFitSS);
    visit(kStatPureErrorDf, result.pureErrorDf);
    visit(kStatLackOfFitDf, result.lackOfFitDf);
    visit(kStatWeightSum, result.weightSum);
    // The matrix takes 25 places in a row from kStatMatrixFirst, in the order it is stored.
    for (std::size_t k = 0; k < result.matrix.size(); ++k)
        visit(kStatMatrixFirst + static_cast<int>(k), result.matrix[k]);
    visit(kStatRangeLow, result.xLow);
    visit(kStatRangeHigh, result.xHigh);
    visit(kStatYLow, result.yLow);
    visit(kStatYHigh, result.yHigh);
    visit(kStatSxx, result.sxx);
    visit(kStatReferenceMean, result.referenceMean);

    // The reference keeps the constness of result, so this half can also be walked in both
    // directions.
    auto& quoted = result.quoted;
    visit(kResultCorrelation, quoted.correlation);
    visit(kResultRSquared, quoted.rSquared);
    visit(kResultModelPValue, quoted.modelPValue);
    visit(kResultLackOfFitPValue, quoted.lackOfFitPValue);
    visit(kResultPureErrorDf, quoted.pureErrorDf);
    visit(kResultLackOfFitDf, quoted.lackOfFitDf);
    for (std::size_t k = 0; k < quoted.testPValues.size(); ++k)
        visit(kResultTestPValuesFirst + static_cast<int>(k), quoted.testPValues[k]);
    visit(kResultSlopeComparisonPValue, quoted.slopeComparisonPValue);
    visit(kResultBestModel, quoted.bestModel);
    visit(kResultBestRSquared, quoted.bestRSquared);
    visit(kResultLargeResiduals, quoted.largeResiduals);
    visit(kResultVeryLargeResiduals, quoted.veryLargeResiduals);
    visit(kResultAverageLeverage, quoted.averageLeverage);
    visit(kResultHighLeverages, quoted.highLeverages);
    visit(kResultVeryHighLeverages, quoted.veryHighLeverages);
    visit(kResultConfidenceShown, quoted.confidenceShown);
    visit(kResultPredictionShown, quoted.predictionShown);
    visit(kResultFitPlotLimitKind, quoted.fitPlotLimitKind);
    // The marked prediction takes three neighbouring places: estimate, lower limit, upper limit.
    visit(kResultFitPlotPredictionFirst, quoted.fitPlotPrediction.estimate);
    visit(kResultFitPlotPredictionFirst + 1, quoted.fitPlotPrediction.lower);
    visit(kResultFitPlotPredictionFirst + 2, quoted.fitPlotPrediction.upper);
}

// The line between the two parts: place 54 is the last statistic, and place 55 would already be a
// quoted value.
bool isStatistic(int place)
{
    return place < kStatisticsCount;
}

} // namespace

// The quoted fields keep their defaults, since the vector has no places for them; without the test
// the index would run past its end.
CalibrationResult CalibResultOf(const CalibStatistics& statistics)
{
    CalibrationResult result;
    eachField(result, [&](int place, double& field) {
        if (isStatistic(place))
            field = statistics[static_cast<std::size_t>(place)];
    });
    return result;
}

// The vector starts as zeros, so a place that no field in the list claims would read 0 and not
// missing. A new statistic must be added to eachField to travel at all.
CalibStatistics CalibStatisticsOf(const CalibrationResult& result)
{
    CalibStatistics statistics{};
    eachField(result, [&](int place, double field) {
        if (isStatistic(place))
            statistics[static_cast<std::size_t>(place)] = field;
    });
    return statistics;
}

// The vector is filled with missing before the copy, so a short column cannot pass for zeros: one
// of 40 values sets places 0 to 39 and leaves 40 to 54 missing. Values past the 55th are ignored.
CalibrationResult SavedCalibResult(const std::vector<double>& column)
{
    CalibStatistics statistics;
    statistics.fill(kCalibMissing);
    std::copy_n(column.begin(), std::min(column.size(), statistics.size()), statistics.begin());
    return CalibResultOf(statistics);
}

// Leaves the places of the quoted values untouched, so what the panes filed before stays until
// they are built again.
void FileCalibModel(records::CProcDoc& record, const CalibrationResult& result)
{
    eachField(result, [&](int place, double field) {
        if (isStatistic(place))
            setResultDouble(record, place, field);
    });
}

// Give it a result that came from LoadCalibResult. One made by CalibResultOf holds defaults in its
// quoted part, and filing those would wipe what the other panes left.
void FileCalibQuoted(records::CProcDoc& record, const CalibrationResult& result)
{
    eachField(result, [&](int place, double field) {
        if (!isStatistic(place))
            setResultDouble(record, place, field);
    });
}

// Overwrites each listed field, including the arrays that start as zeros, with what the record
// holds at its place.
CalibrationResult LoadCalibResult(const records::CProcDoc& record)
{
    CalibrationResult result;
    eachField(result, [&](int place, double& field) { field = resultDouble(record, place); });
    return result;
}

} // namespace briskel
