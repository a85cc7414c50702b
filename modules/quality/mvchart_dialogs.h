#pragma once

// The multivariate control chart's dialogs: its input (the data variables one a line, the
// standard means and covariances, the selection) and the options of its summary (alpha and the
// exclusion of observations), report (the data beside T-squared) and chart (points or glyphs).

#include "modules/framework/column_input_dialog.h"
#include "modules/quality/chart_options.h"

namespace quental {

// 412: Data (at most 64 lines), Standard Means, Standard Covariances, Select; the standard
// fields may be blank.
class CMvchartInputDialog : public modframework::ColumnInputDialog {
public:
    CMvchartInputDialog();
};

// 448: alpha in percent, 0.01 to 50 (messages 961, 962), and Exclude..., whose request takes
// effect only when this dialog closes with OK.
class CMvchartOptionsDialog : public ChartDialog {
public:
    CMvchartOptionsDialog();
    double alpha = 5.0;
    ExclusionRequest exclusion;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;
};

// 449: Display Data.
class CChartReportOptionsDialog : public ChartDialog {
public:
    CChartReportOptionsDialog();
    int displayData = 1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    void onOK() override;
};

// 450: 0 points, 1 glyphs.
class CMvchartPlotDialog : public ChartDialog {
public:
    CMvchartPlotDialog();
    int plot = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    void onOK() override;
};

// The options entry's dialogs for the record of the slot: 1 when accepted (the record then
// holds the options and, for item 1, the recomputed chart), 0 when cancelled.
int RunMvchartOptions(int slot, int item);

} // namespace quental
