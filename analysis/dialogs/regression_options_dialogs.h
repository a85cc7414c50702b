#pragma once

// The options dialogs of the regressions' panes: the choice between plain and studentized
// residuals of a residual plot (both regressions), and Simple Regression's model, predictions
// and fitted-model plot. The options routines fill the members from the record, run the
// dialog and copy the members back after OK.

#include <array>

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
