#pragma once

// The module's dialogs: the input dialogs with arrow buttons (one routine for the Weibull
// analysis', the dot diagram's and the censored data's), the Weibull analysis options, and
// the pane-options dialogs that the distribution fitting and the Weibull analysis share.
// Callers set the public fields, run doModal and read them back after OK.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "modules/framework/column_input_dialog.h"
#include "modules/framework/helped_dialog.h"
#include "resources/MARLOCK/marlock_ids.h"

namespace tervale {

// A dialog of the module, with the radio pair several of its option dialogs share.
class Base3Dialog : public modframework::HelpedDialog {
public:
    using HelpedDialog::HelpedDialog;

protected:
    // Radio buttons 176 (value 0) and 177 (any other) set on opening and read before the
    // exchange on OK, where the dialog does not exchange them.
    bool openWithPair(int value);
    void closeWithPair(int& value);
};

using modframework::ColumnInputDialog;
using modframework::InputField;

// Data, censoring, group and selection: the Weibull analysis' (847) and Life Tables (Times)'
// (848) input dialogs.
class CLifeInputDlg : public ColumnInputDialog {
public:
    CLifeInputDlg(int templateId, int helpContext);
};

class CLifeDataInputDlg : public CLifeInputDlg {
public:
    CLifeDataInputDlg();
};

// "Dot Diagram" (9969): data and selection; the uncensored-data variant has its own caption
// and help.
class CDotDiagramInputDlg : public ColumnInputDialog {
public:
    explicit CDotDiagramInputDlg(int variant = 0);
};

// "Censored Data" (3679): data, censoring and selection.
class CCensoredDataInputDlg : public ColumnInputDialog {
public:
    CCensoredDataInputDlg();
};

// "Life Tables (Intervals)" (846): interval widths, the failure and the censored columns (one
// per line, as many in both lists) and the group labels.
class CLifeTableIntervalsDlg : public ColumnInputDialog {
public:
    CLifeTableIntervalsDlg();

protected:
    bool checkFields() override;
};

// "Weibull Analysis Options" (851).
class CWeibullOptionsDlg : public Base3Dialog {
public:
    CWeibullOptionsDlg();
    double start = 0;
    int method = 0;
    double largestStart = 0; // the smallest time

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Frequency Tabulation Options" (112); with a group number the Weibull analysis' (857).
class CFrequencyTabulationDlg : public Base3Dialog {
public:
    CFrequencyTabulationDlg();
    unsigned classes = 1;
    double lower = 0;
    double upper = 1e-200;
    int hold = 0;

protected:
    CFrequencyTabulationDlg(int templateId, int helpContext);
    void doDataExchange(platform::DataExchange& dx) override;
};

class CGroupFrequencyDlg : public CFrequencyTabulationDlg {
public:
    CGroupFrequencyDlg();
    int group = 1; // from 1
    int groups = 2;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// Five numbers in edits 141 to 145; an empty or blank edit is the missing value, a text that
// is no number is refused with 961. The critical values' tail areas must lie in
// [0.000001, 0.999999] (1046); the tail areas' values may be any number.
class FiveValuesDialog : public Base3Dialog {
public:
    std::array<double, 5> values{};

protected:
    FiveValuesDialog(int templateId, int helpContext, bool tailAreas);
    bool onInitDialog() override;
    void onOK() override;

private:
    bool tailAreas_;
};

class CCriticalValuesDlg : public FiveValuesDialog {
public:
    CCriticalValuesDlg();
};

class CTailAreasDlg : public FiveValuesDialog {
public:
    CTailAreasDlg();
};

// "Percentiles Options" (113): ten percentages from 0 to 99.99; 0 leaves a slot empty.
class CPercentilesOptionsDlg : public Base3Dialog {
public:
    CPercentilesOptionsDlg();
    std::array<double, 10> percentages{};

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Life Table Plots Options" (852): confidence limits shown, at a level in percent.
class CLifePlotsOptionsDialog : public Base3Dialog {
public:
    CLifePlotsOptionsDialog();
    int limits = 0;
    double level = 95.0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Probability Distribution" (702): the distribution index 0 to 21 (the radio buttons' order);
// the numbers of trials and successes are enabled for the binomial and negative binomial.
class CProbabilityDistributionDlg : public Base3Dialog {
public:
    CProbabilityDistributionDlg();
    int index = 16;
    int trials = 1;
    int successes = 1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;

private:
    void enableCounts(int index);
};

// The distribution kind of the fitting routines for a chooser index, and back (-1 outside).
int DistributionKindOfIndex(int index);
int IndexOfDistributionKind(int kind);

// "Normal Tolerance Limits Options" (405).
class CNormalToleranceDlg : public Base3Dialog {
public:
    CNormalToleranceDlg();
    int sampleSize = 0;
    double confidence = 95.0;
    double proportion = 99.73;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Distribution-Free Tolerance Limits Options" (404): the confidence (mode 0) or the population
// proportion (mode 1) entered, the other disabled; the depth bounded by the sample size n.
class CDistFreeLimitsDlg : public Base3Dialog {
public:
    CDistFreeLimitsDlg();
    int sampleSize = 3;
    double confidence = 0.0;
    double proportion = 95.0;
    int depth = 1;
    int mode = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;

private:
    void enableMode(int chosen);
};

// "Normal Probability Plot Options" (130): the direction (0 horizontal, 1 vertical) is set by
// hand, the fitted line (0 none, 1 quartiles, 2 least squares) by exchange.
class CNormalProbPlotDlg : public Base3Dialog {
public:
    CNormalProbPlotDlg();
    int fittedLine = 2;
    int direction = 1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
};

// "Density Trace Options" (121): method 0 boxcar, 1 cosine.
class CDensityTraceDlg : public Base3Dialog {
public:
    CDensityTraceDlg();
    int method = 0;
    int width = 0;
    int resolution = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
};

// "Distribution Functions Options" (134): the function 0 to 4 and the resolution.
class CDistributionFunctionsDlg : public Base3Dialog {
public:
    CDistributionFunctionsDlg();
    int resolution = 50;
    int function = 1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Subset Analysis" (272): data, codes (text allowed), labels and selection.
class CSubsetAnalysisDlg : public ColumnInputDialog {
public:
    CSubsetAnalysisDlg();
};

// "Row-Wise Statistics" (270): the columns, one per line (at least 2), and the selection.
class CRowWiseStatisticsDlg : public ColumnInputDialog {
public:
    CRowWiseStatisticsDlg();

protected:
    void onOK() override;
};

// "Summary Statistics Options" (111): which of statistics 1 to 19 the table shows; All ticks
// every box.
class CSummaryStatisticsOptionsDlg : public Base3Dialog {
public:
    CSummaryStatisticsOptionsDlg();
    std::array<int, 19> shown{};

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    void onCommand(int id, platform::Notification code) override;
};

// "Means Table Options" (813): interval kind (0 none, 1 standard errors, 2 confidence limits)
// and the confidence level in percent.
class CMeansTableOptionsDlg : public Base3Dialog {
public:
    CMeansTableOptionsDlg();
    int intervals = 0;
    double level = 95.0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Means Plot Options" (814).
class CSubsetMeansPlotOptionsDialog : public Base3Dialog {
public:
    CSubsetMeansPlotOptionsDialog();
    int points = 1;
    int lines = 0;
    int showData = 0;
    int intervals = 0;
    double level = 95.0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Box-and-Whisker Plot Options" (117); the direction is set and read by hand.
class CBoxWhiskerOptionsDialog : public Base3Dialog {
public:
    CBoxWhiskerOptionsDialog();
    int notch = 0;
    int outliers = 1;
    int mean = 1;
    int horizontal = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
};

// "Plot Options" (274): points and lines of a statistic plot.
class CPlotOptionsDialog : public Base3Dialog {
public:
    CPlotOptionsDialog();
    int points = 1;
    int lines = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Dot Diagram Options" (818): discrete data, or the number of intervals (2 to 1000, read
// whatever the data type).
class CDotDiagramOptionsDlg : public Base3Dialog {
public:
    CDotDiagramOptionsDlg();
    int interval = 0; // 0 discrete, 1 interval
    int intervals = 50;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;

private:
    void enableIntervals();
};

// "Bubble Chart" (821): Y, X, bubble size, codes (text allowed) and selection.
class CBubbleChartDlg : public ColumnInputDialog {
public:
    CBubbleChartDlg();
};

// "Bubble Chart Options" (822): filled circles and the largest bubble in percent (1 to 100).
class CBubbleChartOptionsDlg : public Base3Dialog {
public:
    CBubbleChartOptionsDlg();
    int filled = 0;
    int maxSize = 5;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Response Surfaces" (815): the function (up to 960 characters) and the ranges of X and Y, To
// at least From.
class CResponseSurfacesDlg : public Base3Dialog {
public:
    static constexpr int kFields[] = {resource_ids::marlock::kEntryField3, resource_ids::marlock::kEdit1,
                                      resource_ids::marlock::kEdit2, resource_ids::marlock::kEdit3,
                                      resource_ids::marlock::kEdit4};
    CResponseSurfacesDlg();
    std::string function;
    double xFrom = 0.0, xTo = 1.0, yFrom = 0.0, yTo = 1.0;
    std::span<const int> fieldControls() const override { return kFields; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// The contour levels of both plots' options: From, To and By; a blank From means automatic
// levels (all three missing).
struct ContourLevelFields {
    double from = -32768.0;
    double to = -32768.0;
    double by = -32768.0;
    void exchange(platform::DataExchange& dx);
};

// "Surface Plot Options" (819): type (set by hand), divisions (5 to 100), the levels, the style
// of the contours below (set by hand), Contours Below and the resolution (2 to 100).
class CSurfacePlotOptionsDlg : public Base3Dialog {
public:
    static constexpr int kFields[] = {resource_ids::marlock::kEdit1, resource_ids::marlock::kEdit2,
                                      resource_ids::marlock::kEdit3, resource_ids::marlock::kEdit4,
                                      resource_ids::marlock::kEdit5, resource_ids::marlock::kEdit6};
    CSurfacePlotOptionsDlg();
    int type = 0;
    int horizontal = 10;
    int vertical = 10;
    ContourLevelFields levels;
    int style = 0;
    int below = 0;
    int resolution = 21;
    std::span<const int> fieldControls() const override { return kFields; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;

private:
    void updateControls();
};

// "Contour Plot Options" (820): style, the levels and the resolution (2 to 100).
class CContourPlotOptionsDlg : public Base3Dialog {
public:
    static constexpr int kFields[] = {resource_ids::marlock::kEdit3, resource_ids::marlock::kEdit4,
                                      resource_ids::marlock::kEdit5, resource_ids::marlock::kEdit6};
    CContourPlotOptionsDlg();
    int style = 0;
    ContourLevelFields levels;
    int resolution = 21;
    std::span<const int> fieldControls() const override { return kFields; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

} // namespace tervale
