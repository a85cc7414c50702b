#pragma once

// The options dialogs of the regressions' panes: the choice between plain and studentized
// residuals of a residual plot (both regressions), and Simple Regression's model, predictions
// and fitted-model plot. The options routines fill the members from the record, run the
// dialog and copy the members back after OK.

#include <array>
#include <string>
#include <vector>

#include "analysis/dialogs/statistics_options_dialogs.h"
#include "records/export.h"

namespace orvan {

class ORVAN_EXPORT CResidualTypeOptionsDialog : public CPaneOptionsDialog {
public:
    CResidualTypeOptionsDialog();

    int m_nType = 1; // 0 residuals, 1 studentized residuals

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// Multiple Regression's fit: the selection method and, for a stepwise selection, its F limits,
// step limit and report.
class ORVAN_EXPORT CMultiRegOptionsDialog : public CPaneOptionsDialog {
public:
    CMultiRegOptionsDialog();

    int m_nMethod = 0;     // 0 all variables, 1 forward, 2 backward
    int m_nStepReport = 0; // 0, 1
    double m_dFToEnter = 4.0;
    double m_dFToRemove = 4.0;
    int m_nMaxSteps = 50; // 5 to 500
    int m_bConstant = 1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;

private:
    void enableStepControls(bool enabled);
};

// Multiple Regression's reports table: which of its seven columns it shows (check boxes 107 to
// 113: observed, fitted, residuals, studentized residuals, forecast standard errors, prediction
// limits, confidence limits for the mean).
class ORVAN_EXPORT CReportsOptionsDialog : public CPaneOptionsDialog {
public:
    CReportsOptionsDialog();

    std::array<int, 7> m_bColumns{1, 1, 1, 0, 0, 0, 0};

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// One of the fit's columns, chosen from list 242 that shows the caller's names in the caller's
// order. A chosen index outside the list opens with the first name selected, so OK always
// yields an index within it.
class ORVAN_EXPORT CComponentPlotOptionsDialog : public CPaneOptionsDialog {
public:
    CComponentPlotOptionsDialog();

    std::vector<std::string> m_names; // at most 128
    int m_nIndex = 0;

protected:
    CComponentPlotOptionsDialog(int templateId, int helpContext);

    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
};

// The column of the residuals-against-X plot and, in radio group 176, plain or studentized
// residuals.
class ORVAN_EXPORT CResidualPlotOptionsDialog : public CComponentPlotOptionsDialog {
public:
    CResidualPlotOptionsDialog();

    int m_nType = 1; // 0 residuals, 1 studentized residuals

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// The observed-and-predicted plot: the horizontal axis chosen from the predicted values, the
// row number and the fit's columns (list 242), the intervals drawn (radio group 176, five
// buttons: none, prediction, mean, prediction for the forecast rows, mean for the forecast
// rows) and their confidence level.
class ORVAN_EXPORT CRegressionPlotOptionsDialog : public CPaneOptionsDialog {
public:
    CRegressionPlotOptionsDialog();

    double m_dLevel = 95.0; // percent, 0.0001 to 99.9999
    int m_nIntervals = 0;
    std::vector<std::string> m_axes; // at most 128
    int m_nAxis = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
};

class ORVAN_EXPORT CRegressionModelDialog : public CPaneOptionsDialog {
public:
    CRegressionModelDialog();

    int m_nModel = 0; // 0 to 11, the radio buttons 176 to 187 in order

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

class ORVAN_EXPORT CFittedPlotOptionsDialog : public CPaneOptionsDialog {
public:
    CFittedPlotOptionsDialog();

    int m_bPredictionLimits = 1;
    int m_bConfidenceLimits = 1;
    int m_nPoints = 30;     // 20 to 200
    double m_dLevel = 95.0; // percent, 0.0001 to 99.9999

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

inline constexpr int kPredictionFields = 10;

class ORVAN_EXPORT CPredictionOptionsDialog : public CPaneOptionsDialog {
public:
    CPredictionOptionsDialog();

    double m_dLevel = 95.0; // percent, 0.0001 to 99.9999
    // -32768 for an empty field; a field of blanks becomes empty, any other text must be a number.
    std::array<double, kPredictionFields> m_dX{};

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

} // namespace orvan
