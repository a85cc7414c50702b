// The polynomial regression's dialogs: the input dialog (template 680) and the options of its
// panes, the order (681), the coefficients' confidence level (115), the forecasts (250), the
// residual plots (251) and the plot of the fitted model (252).
#pragma once

#include <array>
#include <span>

#include "modules/framework/column_input_dialog.h"
#include "modules/framework/value_dialogs.h"
#include "records/preg_layout.h"

namespace duvale {

// Y, X, the weight and the selection.
class CPregInputDlg : public modframework::ColumnInputDialog {
public:
    CPregInputDlg();
};

// The order of the polynomial, 0 to `bound`.
class CPregOrderDlg : public modframework::HelpedDialog {
public:
    CPregOrderDlg();
    int order = 0;
    int bound = records::preg::kMaxOrder;
    std::span<const int> fieldControls() const override;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// A confidence level in percent, 0.0001 to 99.9999.
class CPregConfidenceDlg : public modframework::HelpedDialog {
public:
    CPregConfidenceDlg();
    double level = 0.0001;
    std::span<const int> fieldControls() const override;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// The prediction level and the ten X values to forecast at; a blank field is an empty place,
// and a text that is not a number is refused.
class CPregForecastsDlg : public modframework::HelpedDialog {
public:
    CPregForecastsDlg();
    double level = 0.0;
    std::array<double, records::preg::kPredictAtCount> values{};
    std::span<const int> fieldControls() const override;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// Ordinary (0) or studentized (1) residuals; the help of item 10 differs from items 11 and 12's.
class CPregResidualPlotDlg : public modframework::HelpedDialog {
public:
    explicit CPregResidualPlotDlg(int item = 10);
    int kind = 1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// The limits drawn around the fitted curve, their level and the curve's points (20 to 200).
class CPregFittedPlotDlg : public modframework::HelpedDialog {
public:
    CPregFittedPlotDlg();
    int confidenceLimits = 0;
    int predictionLimits = 0;
    double level = 0.0;
    int points = 0;
    std::span<const int> fieldControls() const override;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

} // namespace duvale
