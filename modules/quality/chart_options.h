#pragma once

// The control charts' pane-options dialogs: control limits (variables and individuals charts,
// attribute charts), the exclusion of subgroups, the subgroup reports' choice and the
// capability indices' limits; and the options entry that routes a pane to its dialog.

#include <array>

#include "modules/framework/helped_dialog.h"
#include "records/analysis_record.h"

namespace quental {

// What the dialogs share besides the module's help: the fields that may be left empty (the
// missing value), relabelled texts and controls enabled together.
class ChartDialog : public modframework::HelpedDialog {
public:
    using HelpedDialog::HelpedDialog;

protected:
    // The field's number, the missing value when blank; false after message 961.
    bool readOptional(int control, double& value);
    void showOptional(int control, double value);
    void relabel(int control, int stringId);
    void enableControls(std::initializer_list<int> controls, bool enabled);
};

// The exclusion request of the limits dialogs: the method (0 manual, 1 automatic, 2 reset),
// the number of subgroups and the subgroup to exclude and to include (from 1; missing: none).
struct ExclusionRequest {
    int method = 0;
    int subgroupCount = 2;
    int exclude = -32768;
    int include = -32768;
};

class CExcludeIncludeDialog : public ChartDialog {
public:
    CExcludeIncludeDialog();
    ExclusionRequest request;
    int automaticDisabled = 0;

protected:
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;

private:
    void applyMethod();
};

// What the limits dialogs share: initial study or control to standard (176, 177), with given
// parameters or given limits (178, 181), and the Exclude... button (436) with its request.
class StudyDialog : public ChartDialog {
public:
    StudyDialog(int templateId, int helpContext, int variant);
    int variant;
    int studyType = 0;
    int standardMethod = 0;
    ExclusionRequest exclusion;

protected:
    void onCommand(int id, platform::Notification code) override;
    // Checks the study and method buttons and gives the study's button the focus.
    void showStudy();
    // Enables the fields the study and method leave in use.
    virtual void applyStudy() = 0;
};

// The variables and individuals charts' (413) and the attribute charts' (446) limits: the
// study dialog with Normalize (107) and Avg. Subgroup Size (108).
class NormalizingStudyDialog : public StudyDialog {
public:
    using StudyDialog::StudyDialog;
    int normalize = 0;
    int averageSize = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

class CControlLimitsDialog : public NormalizingStudyDialog {
public:
    explicit CControlLimitsDialog(int variant = 0);
    std::array<double, 4> multiples{3.0, -3.0, 3.0, -3.0};
    double standardMean = 0.0;
    double standardSigma = 1.0;
    std::array<double, 6> limits{3.0, 2.0, 1.0, 3.0, 2.0, 1.0}; // UCL, CL, LCL of each chart

protected:
    bool onInitDialog() override;
    void onOK() override;
    void applyStudy() override;

private:
    bool readFields();
};

class CAttributeLimitsDialog : public NormalizingStudyDialog {
public:
    explicit CAttributeLimitsDialog(int variant = 0);
    int averageSizeAllowed = 1;
    std::array<double, 2> multiples{3.0, -3.0};
    double standard = 0.5;
    std::array<double, 3> limits{3.0, 2.0, 1.0};

protected:
    bool onInitDialog() override;
    void onOK() override;
    void applyStudy() override;

private:
    bool readFields();
};

// The moving-average and EWMA charts' limits (462): variant 0 moving average, 1 EWMA, 2 and 3
// the same of individuals.
class CMaLimitsDialog : public StudyDialog {
public:
    explicit CMaLimitsDialog(int variant = 0);
    int maOrder = 1;
    double lambda = 0.1;
    std::array<double, 4> multiples{3.0, -3.0, 3.0, -3.0};
    double standardMean = 0.0;
    double standardSigma = 1.0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
    void applyStudy() override;
};

// What the moving-average and EWMA charts draw besides their statistic (466).
class CMaPlotOptionsDialog : public ChartDialog {
public:
    explicit CMaPlotOptionsDialog(int variant = 0);
    int plotOriginal = 0;
    int rotate = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;

private:
    int variant_;
};

// The warning, moving-average and EWMA lines of a chart: at sigma multiples (440) or, under
// control to standard with given limits, at given values (441).
class CWarningDialog : public ChartDialog {
public:
    explicit CWarningDialog(bool values);
    std::array<int, 4> on{};          // outer, inner, moving average, EWMA
    int rotate = 0;
    double outerSigma = 2.0;
    double innerSigma = 1.0;
    std::array<double, 4> given{-32768.0, -32768.0, -32768.0, -32768.0}; // outer upper, lower, inner upper, lower
    int maOrder = 3;
    double lambda = 0.1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;

private:
    void applySwitches();
    bool values_;
};

// The subgroup reports' choice (437, every kind but the attribute kinds, which use 510).
class CReportChoiceDialog : public ChartDialog {
public:
    CReportChoiceDialog(int chartKind, bool attribute);
    int choice = 0;
    int excludedAllowed = 1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;

private:
    int kind_;
    bool attribute_;
};

class CCapabilityIndicesDialog : public ChartDialog {
public:
    CCapabilityIndicesDialog();
    double usl = -32768.0;
    double nominal = -32768.0;
    double lsl = -32768.0;
    std::array<int, 7> shown{};

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
};

// The tolerance chart's limits and what it shows (442).
class CToleranceChartDialog : public ChartDialog {
public:
    CToleranceChartDialog();
    int points = 1;
    int nominalLine = 1;
    int rotate = 0;
    double usl = -32768.0;
    double nominal = -32768.0;
    double lsl = -32768.0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
};

// The CuSum charts' analysis options (467): variant 0 of individuals, 1 of subgroups. Alpha
// and beta are shown as percentages; the mask position is missing when blank (the last
// subgroup).
class CCusumOptionsDlg : public StudyDialog {
public:
    explicit CCusumOptionsDlg(int variant = 0);
    double alpha = 5.0;
    double beta = 5.0;
    std::array<double, 2> multiples{3.0, -3.0}; // of the second chart
    double standardMean = 0.0;
    double standardSigma = 1.0;
    int subgroupCount = 1;
    int maskPosition = -32768;
    double shift = 1.0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
    void applyStudy() override;
};

// One check box, Rotate X-axis Labels (468): variant 0 the CuSum chart, 1 a range chart, 2 an
// R & R plot.
class CRotateLabelsDlg : public ChartDialog {
public:
    explicit CRotateLabelsDlg(int variant = 0);
    int rotate = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;

private:
    int variant_;
};

// The runs rules' switches and parameters (438): run lengths of rules A and B, window and count
// of rules C and D, counts of rules E and F, and the sigma distances of rules C to F.
class CRunsTestsDlg : public ChartDialog {
public:
    CRunsTestsDlg();
    std::array<int, 6> on{1, 1, 1, 1, 1, 1};
    std::array<int, 8> params{8, 8, 5, 4, 3, 2, 15, 8};
    std::array<double, 4> sigmas{1.0, 2.0, 1.0, 2.0};

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// The options of the item (the charts' options entry): 1 applied or message 1100 shown, 0
// cancelled or not available.
int RunChartOptions(int slot, int item);

// Keeps the request's subgroup numbers in the record's options, carries the request out and
// recomputes the chart.
void ApplySubgroupExclusions(int slot, int kind, const ExclusionRequest& request);

} // namespace quental
