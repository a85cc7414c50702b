// The option dialogs of the regression module's shared panes (residual plots, the scatterplot's
// factor, the Reports columns and confidence levels) and the Multiple Regression input dialog
// that several procedures share through its mode.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modules/framework/column_input_dialog.h"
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
    int help = 0; // the analysis' help context; 0: the dialog's own
    std::vector<std::string> axisNames; // "Predicted values", "Row number", then the variables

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

// What an analysis launched from the Multiple Regression dialog makes of it: its caption, the most
// independent variables it takes and the label over their field (empty: the template's).
struct MultipleRegressionShape {
    std::string_view caption;
    int independentLimit = 0;
    std::string_view independentsLabel{};
};

// "Multiple Regression" (243): a dependent variable, independent variables one per line, a
// selection and weights, in the shape and under the help context of the analysis it serves.
class CMultipleRegressionDlg : public modframework::ColumnInputDialog {
public:
    CMultipleRegressionDlg(const MultipleRegressionShape& shape, int help);

    enum Field { kDependent, kIndependents, kSelection, kWeights, kFieldCount };
    MultipleRegressionShape shape;

protected:
    bool onInitDialog() override;
};

// The options dialogs run on the record's option words; 1 when the user pressed OK and the
// record took the new settings, 0 when cancelled.
// Residual Plots: words 11 and 41 to 45 and the confidence level (double 58 of block 2); the
// axis list is "Predicted values", "Row number" and the names given; help is the analysis' help
// context of the dialog.
int EditResidualPlotOptions(records::CProcDoc& record, int help, const std::vector<std::string>& variables,
                            int studentizedNotOffered);
// Scatterplot Options: the factor plotted against, kept in the option word given.
int EditScatterplotOptions(records::CProcDoc& record, int wordIndex, const std::vector<std::string>& factors);
// Reports: the seven column words 23 to 29.
int EditReportsOptions(records::CProcDoc& record, int variant);
// A confidence level kept as the double valueIndex of block 2.
int EditConfidenceLevel(records::CProcDoc& record, int selector, int valueIndex);

} // namespace briskel
