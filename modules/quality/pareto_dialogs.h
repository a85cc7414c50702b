#pragma once

// The Pareto analysis' options dialogs: the analysis options (combining small classes) and the
// chart options (the bar labels and the rotation of the class labels).

#include "modules/quality/chart_options.h"

namespace quental {

// 394. Only the field of the chosen way of combining is read and checked.
class CParetoOptionsDlg : public ChartDialog {
public:
    CParetoOptionsDlg();
    int combine = 0; // 0 none, 1 counts less than, 2 percentages less than, 3 smallest classes
    double countThreshold = 2.0;
    double percentThreshold = 5.0;
    int smallestClasses = 3;
    int distinctClasses = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;

private:
    void applyMode();
};

// 398.
class CParetoChartDlg : public ChartDialog {
public:
    CParetoChartDlg();
    int display = 0; // 0 cumulative percents, 1 cumulative scores, 2 none
    int rotate = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// The analysis' options entry of the item: 1 applied or message 1100 shown, 0 cancelled or
// refused.
int RunParetoOptions(int slot, int item);

} // namespace quental
