// The dialogs of Calibration Models: the input dialog with its two actions, and the options of
// the Analysis Summary (the model), the Confidence Intervals, the Hypothesis Tests, the
// Predictions and the Plot of Fitted Model. Each exchanges its members with its controls; the
// caller fills them and reads them back.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "modules/framework/column_input_dialog.h"
#include "modules/regression/regression_dialogs.h"

namespace briskel {

// "Calibration Models" (774): Y, X, the fitted model's statistics, weights and the selection,
// and the action: 0 fit a new model, 1 predict X from Y (X, weights and selection unused).
class CCalibrationInputDlg : public modframework::ColumnInputDialog {
public:
    CCalibrationInputDlg();

    enum Field { kMeasured, kActual, kStatistics, kWeights, kSelection, kFieldCount };
    int action = 0;

protected:
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    bool checkFields() override;

private:
    void showAction(int chosen);
};

// "Calibration Model Options" (789): the model type (index 0 to 11; -1 when none of the buttons
// is checked) and the constant.
class CCalibModelOptionsDlg : public RegressionDialog {
public:
    CCalibModelOptionsDlg();

    int modelType = 0;
    int constant = 1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Confidence Interval Options" (792): two-sided, lower or upper bound, and the level in percent.
class CConfidenceIntervalTypeDlg : public RegressionDialog {
public:
    CConfidenceIntervalTypeDlg();

    int intervalType = 0;
    double level = 95.0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Hypothesis Tests Options" (791): the null values, alpha in percent and the alternative; the
// intercept only for a model with a constant.
class CCalibTestsOptionsDlg : public RegressionDialog {
public:
    CCalibTestsOptionsDlg();

    double nullIntercept = 0.0;
    double nullSlope = 1.0;
    double alpha = 5.0;
    int alternative = 0;
    int interceptEnabled = 1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
};

// "Predictions Options" (793): the direction, level, mean size and the ten values to predict at
// (-32768: an empty field).
class CCalibPredictionsOptionsDlg : public RegressionDialog {
public:
    CCalibPredictionsOptionsDlg();

    int direction = 0;
    double level = 95.0;
    double size = 1.0;
    std::array<double, 10> at{};

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Plot of Fitted Model Options" (790): the limits shown, their level, the direction, the value
// marked (-32768: none) and the mean size.
class CCalibFitPlotOptionsDlg : public RegressionDialog {
public:
    CCalibFitPlotOptionsDlg();

    int predictionLimits = 1;
    int confidenceLimits = 0;
    double level = 95.0;
    int direction = 0;
    double at = -32768.0;
    double size = 1.0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// An optional number: an empty field is -32768, and -32768 shows as an empty field.
void ExchangeOptionalDouble(platform::DataExchange& dx, int control, double& value);

} // namespace briskel
