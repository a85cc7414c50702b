// The option dialogs of the regression module's shared panes (residual plots, the scatterplot's
// factor, the Reports columns and confidence levels) and the Multiple Regression input dialog
// that several procedures share through its mode.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "modules/framework/bitmap_push_button.h"
#include "modules/framework/helped_dialog.h"

namespace records {
class CProcDoc;
}

namespace briskel {

// A dialog of the module; one whose help follows its choices publishes the new context at once.
class RegressionDialog : public modframework::HelpedDialog {
public:
    using HelpedDialog::HelpedDialog;

protected:
    void publishHelp(int context);
};

// "Residual Plots Options" (797).
class CResidualPlotsOptionsDlg : public RegressionDialog {
public:
    CResidualPlotsOptionsDlg();

    int kindGroupEnabled = 1;
    int axisIndex = 0;    // option word 42 + 2
    int residualKind = 1; // 0 residuals, 1 studentized residuals
    int lags = 1;         // 1 and up
    double level = 95.0;  // percent, 0.0001 to 99.9999
    int plotType = 0;     // 0 scatterplot, 1 normal probability plot, 2 autocorrelations
    int direction = 1;    // 0 horizontal, 1 vertical
    int fittedLine = 2;   // 0 none, 1 quartiles, 2 least squares
    int studentizedNotOffered = 0;
    int helpSelector = 0;
    std::vector<std::string> axisNames; // "Predicted values", "Row number", then the variables

    static int helpContextOf(int selector);

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;

private:
    void enableFor(int type);
};

// "Residual Plot Options" (258), shown as "Scatterplot Options" for a scatterplot.
class CResidualPlotOptionsDlg : public RegressionDialog {
public:
    CResidualPlotOptionsDlg();

    int index = 0;
    int scatterplot = 0;
    std::vector<std::string> entries;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
};

// "Reports Options" (256): the seven columns of the Reports pane.
class CReportsOptionsDlg : public RegressionDialog {
public:
    explicit CReportsOptionsDlg(int variant = 0);

    std::array<int, 7> columns = {1, 1, 1, 0, 0, 0, 0};

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Confidence Intervals Options" (115).
class CConfidenceIntervalsDlg : public RegressionDialog {
public:
    explicit CConfidenceIntervalsDlg(int selector = 0);

    double level = 0.0001;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Multiple Regression" (243): a dependent variable, independent variables one per line, a
// selection and weights. Mode 0 model selection, 1 ridge regression, 2 general linear models.
class CMultipleRegressionDlg : public RegressionDialog {
public:
    explicit CMultipleRegressionDlg(int mode = 0);

    enum Field { kDependent, kIndependents, kSelection, kWeights, kFieldCount };
    std::string chosenName;
    std::array<std::string, kFieldCount> texts;
    int sort = 1;
    int mode = 0;

    // The most independent variables the mode takes.
    static int independentLimit(int mode);
    std::span<const int> fieldControls() const override;
    int currentField() const { return current_; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;

private:
    void fillList();
    void setCurrentField(int field);
    void enter(const std::vector<std::string>& names);
    void transform();

    std::array<modframework::CBitmapPushButton, kFieldCount> arrows_;
    int current_ = -1;
};

// The options dialogs run on the record's option words; 1 when the user pressed OK and the
// record took the new settings, 0 when cancelled.
// Residual Plots: words 11 and 41 to 45 and the confidence level (double 58 of block 2); the
// axis list is "Predicted values", "Row number" and the names given.
int EditResidualPlotOptions(records::CProcDoc& record, int helpSelector, const std::vector<std::string>& variables,
                            int studentizedNotOffered);
// Scatterplot Options: the factor plotted against, kept in the option word given.
int EditScatterplotOptions(records::CProcDoc& record, int wordIndex, const std::vector<std::string>& factors);
// Reports: the seven column words 23 to 29.
int EditReportsOptions(records::CProcDoc& record, int variant);
// A confidence level kept as the double valueIndex of block 2.
int EditConfidenceLevel(records::CProcDoc& record, int selector, int valueIndex);

} // namespace briskel
