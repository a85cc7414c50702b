#pragma once

// The gage studies' dialogs: the input dialogs of the average-and-range and ANOVA methods (469)
// and of the range method (464), their options (470, 465), the interaction (491), the operator
// and part plot (512) and box-and-whisker (117) options, the data setup (471) and the operator
// names (472); and the options entries that route a pane to its dialog.

#include <array>
#include <span>
#include <string>

#include "modules/framework/column_input_dialog.h"
#include "modules/quality/chart_options.h"

namespace quental {

// 469: operators, parts, trials, measurements and the selection; method 3 retitles it.
class CGageStudyInputDlg : public modframework::ColumnInputDialog {
public:
    explicit CGageStudyInputDlg(int method);

protected:
    bool onInitDialog() override;

private:
    int method_;
};

// 464: operator A's and operator B's columns and the selection.
class CRangeMethodInputDlg : public modframework::ColumnInputDialog {
public:
    CRangeMethodInputDlg();
};

// 470: the tolerance and the process sigma (missing: not given), the sigma intervals and the
// confidence level of the report's intervals.
class CGageStudyOptionsDlg : public ChartDialog {
public:
    explicit CGageStudyOptionsDlg(int method);
    double tolerance = -32768.0;
    double studyFactor = 5.15;
    double processSigma = -32768.0;
    double confidence = 95.0;
    std::span<const int> fieldControls() const override;

protected:
    bool onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onOK() override;

private:
    int method_;
};

// 465: the tolerance (missing: not given) and the sigma intervals.
class CRangeMethodOptionsDlg : public ChartDialog {
public:
    CRangeMethodOptionsDlg();
    double tolerance = -32768.0;
    double studyFactor = 5.15;
    std::span<const int> fieldControls() const override;

protected:
    bool onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onOK() override;
};

// 491.
class CInteractionDlg : public ChartDialog {
public:
    CInteractionDlg();
    int include = 1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// 512.
class COperatorPartPlotDlg : public ChartDialog {
public:
    COperatorPartPlotDlg();
    int points = 1;
    int lines = 1;
    int rotate = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// 117: the direction (1 horizontal), median notch, outlier symbols and mean marker.
class CBoxWhiskerOptionsDlg : public ChartDialog {
public:
    explicit CBoxWhiskerOptionsDlg(int helpContext);
    int horizontal = 1;
    int notch = 0;
    int outliers = 1;
    int meanMarker = 1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// 471: the study's sizes and its two choices.
class CGageSetupDlg : public ChartDialog {
public:
    CGageSetupDlg();
    int operators = 3;
    int parts = 5;
    int trials = 2;
    int randomize = 0;
    int defaultNames = 1;
    std::span<const int> fieldControls() const override;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// 472: the names of the first `count` operators, trimmed; an empty one keeps it open (1185).
class COperatorNamesDlg : public ChartDialog {
public:
    explicit COperatorNamesDlg(int count);
    std::array<std::string, 18> names;
    std::span<const int> fieldControls() const override;

protected:
    bool onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onOK() override;

private:
    int count_;
};

// The options entries of the average-and-range and ANOVA methods and of the range method: 1
// applied or message 1100 shown, 0 cancelled or refused. A text item's change recomputes the
// study.
int RunGageOptions(int slot, int item);
int RunRangeMethodOptions(int slot, int item);

} // namespace quental
