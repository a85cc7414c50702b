// The option dialogs of the response plots: Response Plot Options (602) with its Factors...
// dialog, Plot of Fitted Model Options (601), and Hold At Options (799), which the means plot
// opens on the factors it does not plot.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "modules/regression/glm_dialogs.h"
#include "records/analysis_record.h"

namespace briskel {

inline constexpr int kFactorRows = 16;
inline constexpr int kHoldAtRows = 25;

// "Plot of Fitted Model Options" (601): per factor, whether it is an axis, its Low, High and
// Hold.
class CFittedModelPlotOptionsDlg : public GlmDialogBase {
public:
    explicit CFittedModelPlotOptionsDlg(int helpFlag = 0);

    int factorCount = 16;
    int rows = 16;
    int factorsToCheck = 2;
    std::array<double, kFactorRows> low{}, high{}, hold{};
    std::array<int, kFactorRows> checked{};
    std::array<std::string, kFactorRows> names;
    std::array<int, kFactorRows> available{};
    std::array<std::string, kFactorRows> spareText;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;

private:
    void rowChecked(int row);
};

// "Response Plot Options" (602) of one response pane.
class CResponsePlotOptionsDlg : public GlmDialogBase {
public:
    explicit CResponsePlotOptionsDlg(int nonlinear = 0);

    int plotType = 0;
    int hDivisions = 10;
    int vDivisions = 10;
    int surfaceStyle = 0;
    double from = 0.0, to = 10.0, by = 1.0;
    int contourStyle = 0;
    int contoursBelow = 0;
    int showPoints = 0;
    int resolution = 100;
    int factorCount = 3;
    int factorsToCheck = 2;
    std::array<double, kFactorRows> low{}, high{}, hold{};
    std::array<int, kFactorRows> checked{};
    std::array<int, kFactorRows> available{};
    std::array<std::string, kFactorRows> names;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;

private:
    void enableControls(bool enable);
    void updateControls();
    void plotTypeChosen(int type);
    void enable(int id, bool on);
};

// "Hold At Options" (799): up to 25 labelled values.
class CHoldAtOptionsDlg : public GlmDialogBase {
public:
    CHoldAtOptionsDlg();

    std::array<double, kHoldAtRows> values{};
    std::array<std::string, kHoldAtRows> names;
    int count = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
};

// Runs Hold At Options on the named values; on OK writes them back and returns true.
bool RunHoldAtDialog(const std::vector<std::string>& names, std::vector<double>& values);

// Runs Response Plot Options for the response pane of item and stores what was chosen; the
// options-changed flag is set when the plot type or a low, high or hold value changed. 1 on OK.
int RunResponsePlotOptions(records::CProcDoc& record, int item);

} // namespace briskel
