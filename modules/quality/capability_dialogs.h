#pragma once

// The process capability analysis' options dialogs: the analysis options (distribution, its
// parameters, the sigma multiple), the capability indices', the normal tolerance limits' and
// the distribution-free limits'.

#include <array>
#include <string>

#include "modules/quality/chart_options.h"

namespace quental {

// 400. The distribution in dialog order (0 normal, 1 exponential, 2 extreme value, 3 lognormal,
// 4 Weibull); the parameters as shown, read back when OK is pressed.
class CCapabilityOptionsDlg : public ChartDialog {
public:
    CCapabilityOptionsDlg();
    int distribution = 0;
    std::array<double, 2> params{};
    double sigmaMultiple = 6.0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;

private:
    int initial_ = 0;
};

// 403.
class CCapabilityIndicesDlg : public ChartDialog {
public:
    CCapabilityIndicesDlg();
    std::array<int, 7> shown{};
    int basis = 0; // 0 six sigma, 1 the user's multiple
    int basisAllowed = 0;
    double confidence = 95.0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
};

// 405.
class CNormalToleranceLimitsDlg : public ChartDialog {
public:
    CNormalToleranceLimitsDlg();
    int sampleSize = 0;
    double confidence = 95.0;
    double proportion = 99.73;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// 404. The interval depth may go up to ceil((n - 2) / 2 - 1) for n values.
class CFreeToleranceLimitsDlg : public ChartDialog {
public:
    CFreeToleranceLimitsDlg();
    int input = 0; // 0 the confidence is given, 1 the proportion
    double confidence = 95.0;
    double proportion = 95.0;
    int depth = 1;
    int count = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;

private:
    void applyInput();
};

// 444: the histogram's classes and limits, holding them, the indices shown, the resolution.
class CCapabilityPlotDlg : public ChartDialog {
public:
    CCapabilityPlotDlg();
    int classes = 0;
    double lower = 0;
    double upper = 0;
    int hold = 0;
    int displayIndices = 1;
    int resolution = 30;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// 130: the direction of the probability plot and its reference line.
class CProbabilityPlotDlg : public ChartDialog {
public:
    CProbabilityPlotDlg();
    int vertical = 0;
    int fittedLine = 1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// The analysis' options entry of the item: 1 applied or message 1100 shown, 0 cancelled or
// refused.
int RunCapabilityOptions(int slot, int item);

} // namespace quental
