// The dialogs that set Forecasting's five models: the model options (497), which
// shows one model at a time, "Estimation Options" (533), which its Estimation... button
// opens for the settings all models share, and "Regression Variable(s)" (532), which its
// Regression... button opens for the shown model's regressors.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "modules/framework/column_input_dialog.h"
#include "modules/timeseries/time_series_dialogs.h"

namespace sevorn {

class CEstimationOptionsDlg : public TimeSeriesDialog {
public:
    CEstimationOptionsDlg();

    int backforecasting = 1;
    double criterion1 = 0.001;
    double criterion2 = 0.0001;
    int maxIterations = 30;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// The regressors of one model, one column or expression a line, picked from the sheet's columns.
class CRegressionVariablesDlg : public modframework::ColumnInputDialog {
public:
    CRegressionVariablesDlg();

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// The lines of a regressor text that hold something, each without its line end.
std::vector<std::string> RegressorLines(const std::string& text);
// The five regressor names of a text as the program keeps them: a line feed is passed over, a
// carriage return ends a name, and what follows the fifth is left out.
std::array<std::string, 5> SplitRegressorNames(const std::string& text);

class CModelChoiceOptionsDlg : public TimeSeriesDialog {
public:
    CModelChoiceOptionsDlg();

    // One model's values as the controls show them.
    struct Model {
        int kind = 0;        // 0 none .. 13 ARIMA, in the order of the Type buttons
        int math = 0;        // 0 none .. 6 Box-Cox
        int timing = 0;      // 0 end, 1 middle of the period
        int seasonal = 0;    // 0 none, 1 multiplicative, 2 additive
        int optimize = 1;
        int constant = 1;
        double power = 1.0;
        double boxCoxPower = 1.0;
        double addend = 0.0;
        double rate = 0.0;
        double alpha = 0.1;
        double beta = 0.1;
        double gamma = 0.1;
        int order = 5;
        int ar = 1;
        int sar = 0;
        int ma = 0;
        int sma = 0;
        int differencing = 0;
        int seasonalDifferencing = 0;
        std::string regressors; // one expression a line, each ended by CR LF
    };

    std::array<Model, 5> models{};
    int shown = 0;
    int seasonal = 0; // the series has a season
    int backforecasting = 1;
    double criterion1 = 0.001;
    double criterion2 = 0.0001;
    int maxIterations = 30;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;

private:
    // The power fields of the shown model checked and taken; false, with the message shown.
    bool takePowers();
    void showPowers();
    void enableForKind(int kind);
    void enableForMath(int math);
    void enable(int id, bool on);

    bool exchangeAll_ = true;
};

} // namespace sevorn
