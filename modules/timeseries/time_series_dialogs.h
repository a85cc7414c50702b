// The options dialogs of the time-series procedures.
#pragma once

#include <initializer_list>
#include <string>

#include "modules/framework/bitmap_push_button.h"
#include "modules/framework/helped_dialog.h"

namespace sevorn {

// A dialog of the module; one serving several panes sets its help context and caption from its
// variant.
class TimeSeriesDialog : public modframework::HelpedDialog {
public:
    using HelpedDialog::HelpedDialog;

protected:
    // The caption string of the variant from a table indexed by variant (0: the template's).
    void captionOf(int variant, std::initializer_list<int> captions);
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

// The pane options dialogs of the correlation, periodogram and randomness panes and of the
// sequence plots. A variant picks the pane served: 0 the plain pane, 1 its partial or integrated
// form, 2 the same for residuals, 3 the residuals' partial or integrated form.

// "Autocorrelation Function Options" (463).
class CAutocorrelationOptionsDlg : public TimeSeriesDialog {
public:
    CAutocorrelationOptionsDlg();

    int variant = 0;
    int lags = 24;
    double confidence = 95.0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
};

// "Periodogram Table Options" (494).
class CPeriodogramTableOptionsDlg : public TimeSeriesDialog {
public:
    CPeriodogramTableOptionsDlg();

    int variant = 0;
    int removeMean = 1;
    double taperPercent = 0.0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
};

// "Periodogram Options" (516): the table's settings and how the plot draws its points.
class CPeriodogramOptionsDlg : public TimeSeriesDialog {
public:
    CPeriodogramOptionsDlg();

    int variant = 0;
    int removeMean = 1;
    int points = 1;
    int lines = 1;
    double taperPercent = 0.0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
};

// "Horizontal Time Sequence Plot Options" (515).
class CHorizontalPlotOptionsDlg : public TimeSeriesDialog {
public:
    CHorizontalPlotOptionsDlg();

    int variant = 0;
    int points = 1;
    int lines = 1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
};

// "Vertical Time Sequence Plot Options" (493): any baseline.
class CVerticalPlotOptionsDlg : public TimeSeriesDialog {
public:
    CVerticalPlotOptionsDlg();

    double baseline = 0.0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Box-Pierce Test Options" (492).
class CBoxPierceOptionsDlg : public TimeSeriesDialog {
public:
    CBoxPierceOptionsDlg();

    int lags = 24;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Forecast Limits Options" (521): the confidence level of the forecast limits, in percent.
class CForecastLimitsOptionsDlg : public TimeSeriesDialog {
public:
    CForecastLimitsOptionsDlg();

    double confidence = 95.0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Forecasting Residual Plots Options" (522): the residuals against time (0) or their normal
// probability plot with the probabilities across (1) or up (2).
class CFcastResidualPlotsOptionsDlg : public TimeSeriesDialog {
public:
    CFcastResidualPlotsOptionsDlg();

    int form = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Crosscorrelation Function" (513): the second series, picked as the input dialogs pick their
// variables, and the lags on each side.
class CCrosscorrelationDlg : public TimeSeriesDialog {
public:
    CCrosscorrelationDlg();

    std::string second;
    int sort = 1;
    int lags = 1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;

private:
    void enterSelection();

    modframework::CBitmapPushButton arrow_;
};

// Seasonal Decomposition's "Adjustment Options" (518): the inflation and the transformation;
// the decomposition is its seasonal step and nothing is removed after it.
class CDecompAdjustmentOptionsDlg : public TimeSeriesDialog {
public:
    CDecompAdjustmentOptionsDlg();

    int transformation = 0; // 0 none .. 6 Box-Cox
    double power = 0.1;
    double boxCoxPower = 1.0;
    double boxCoxAddend = 0.0; // the missing value: none
    int inflationTiming = 0;
    double inflationRate = 4.0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
};

// A pane's one choice: a radio group at control 176 or a check box at 107.
class OneChoiceDialog : public TimeSeriesDialog {
public:
    OneChoiceDialog(int templateId, int helpContext, bool checkBox);

    int choice = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;

private:
    bool checkBox_;
};

// "Seasonal Decomposition Options" (517): 0 multiplicative, 1 additive.
class CDecompOptionsDlg : public OneChoiceDialog {
public:
    CDecompOptionsDlg();
};

// "Seasonal Subseries Plot Options" (569): 0 vertical lines, 1 connected scatterplots.
class CSeasonalSubseriesOptionsDlg : public OneChoiceDialog {
public:
    CSeasonalSubseriesOptionsDlg();
};

// "Annual Subseries Plot Options" (576): cumulative or not.
class CAnnualSubseriesOptionsDlg : public OneChoiceDialog {
public:
    CAnnualSubseriesOptionsDlg();
};

} // namespace sevorn
