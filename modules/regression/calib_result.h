#pragma once

// The results of Calibration Models as a typed result: the model's 55 statistics, which the
// computation files from the fit (or from a saved Model Statistics column, whose layout they
// keep), and what the panes leave for the Commentator to quote. The panes, the plots, Save Results
// and the Commentator load it from the record's results area. One list of its fields and their
// places serves every direction.

#include <array>
#include <vector>

#include "modules/regression/calib_fit.h"
#include "records/analysis_record.h"

namespace briskel {

// What the panes leave for the Commentator, each pane its own fields.
struct CalibQuoted {
    double correlation = kCalibMissing;
    double rSquared = kCalibMissing; // percent
    double modelPValue = kCalibMissing, lackOfFitPValue = kCalibMissing;
    double pureErrorDf = kCalibMissing, lackOfFitDf = kCalibMissing;
    std::array<double, 4> testPValues{}; // intercept, slope, delta, knee
    double slopeComparisonPValue = kCalibMissing;
    double bestModel = kCalibMissing, bestRSquared = kCalibMissing;
    double largeResiduals = kCalibMissing, veryLargeResiduals = kCalibMissing;
    double averageLeverage = kCalibMissing, highLeverages = kCalibMissing, veryHighLeverages = kCalibMissing;
    double confidenceShown = kCalibMissing, predictionShown = kCalibMissing; // 1 shown on the fitted plot
    double fitPlotLimitKind = kCalibMissing; // -1 no prediction marked, 0 none, 1 confidence, 2 prediction
    CalibPrediction fitPlotPrediction;       // the one marked on the fitted plot
};

struct CalibrationResult {
    // The model statistics, in the order of a saved Model Statistics column.
    // Indexed as the statistics, kStatIntercept to kStatKnee: intercept, slope, delta, knee.
    std::array<double, 4> estimates{};
    std::array<double, 4> standardErrors{}; // of the estimates
    double modelType = kCalibMissing, constant = kCalibMissing;
    double coefficients = kCalibMissing; // the coefficients the fit estimated
    double rows = kCalibMissing;         // the rows of the fit
    double kneeEstimated = kCalibMissing;
    double standardError = kCalibMissing; // of the estimate
    double totalSS = kCalibMissing, modelSS = kCalibMissing, residualSS = kCalibMissing;
    double meanX = kCalibMissing, meanY = kCalibMissing;
    double pureErrorSS = kCalibMissing, lackOfFitSS = kCalibMissing;
    double pureErrorDf = kCalibMissing, lackOfFitDf = kCalibMissing;
    double weightSum = kCalibMissing;
    std::array<double, 25> matrix{}; // the swept matrix, row length t + 1
    double xLow = kCalibMissing, xHigh = kCalibMissing, yLow = kCalibMissing, yHigh = kCalibMissing;
    double sxx = kCalibMissing, referenceMean = kCalibMissing;

    CalibQuoted quoted;
};

// The model of a statistics vector (a fit's, or a saved column's), and back: the vector the
// prediction routines read.
CalibrationResult CalibResultOf(const CalibStatistics& statistics);
CalibStatistics CalibStatisticsOf(const CalibrationResult& result);
// The model of a saved Model Statistics column: its first 55 values, missing past its end.
CalibrationResult SavedCalibResult(const std::vector<double>& column);

// Files the model statistics, or what the panes quote, in the record's results area (the other
// part stays as it is), and loads both back.
void FileCalibModel(records::CProcDoc& record, const CalibrationResult& result);
void FileCalibQuoted(records::CProcDoc& record, const CalibrationResult& result);
CalibrationResult LoadCalibResult(const records::CProcDoc& record);

} // namespace briskel
