// The options dialogs of the time-series procedures.
#pragma once

#include <string>

#include "platform/dialog.h"

namespace sevorn {

// A module dialog: its help context goes to the program's application while it is open.
class TimeSeriesDialog : public platform::Dialog {
public:
    TimeSeriesDialog(int templateId, int helpContext);

protected:
    bool onInitDialog() override;
    void onCancel() override;
    void onHelp() override;
    // Closes with OK and clears the help context.
    void accept();

private:
    int helpContext_;
};

// "Adjustment Options" (496): how the series is adjusted before it is analysed.
class CAdjustmentOptionsDlg : public TimeSeriesDialog {
public:
    CAdjustmentOptionsDlg();

    int transformation = 0; // 0 none .. 6 Box-Cox
    double power = 0.1;
    double boxCoxPower = 1.0;
    double boxCoxAddend = 0.0; // the missing value: none
    int seasonal = 0;
    int trend = 0;
    int diffOrder = 0;
    int seasonalDiffOrder = 0;
    int inflationTiming = 0;
    double inflationRate = 4.0;
    int seasonalEnabled = 1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
};

// "Smoothing Options" (514): the two smoothers and their parameters.
class CSmoothingOptionsDlg : public TimeSeriesDialog {
public:
    CSmoothingOptionsDlg();

    int first = 0;  // the first smoother's kind - 1
    int second = 0; // the second smoother's kind
    int firstLength = 5;
    int secondLength = 5;
    double firstConstant = 0.1;
    double secondConstant = 0.1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;

private:
    void enableFields();
};

} // namespace sevorn
