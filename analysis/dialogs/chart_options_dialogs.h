#pragma once

// The options dialogs of the charts of two-way tables: the barchart (shared with Tabulation),
// the percentages of the frequency table, the mosaic plot and the column chart.

#include "analysis/dialogs/statistics_options_dialogs.h"
#include "records/export.h"

namespace orvan {

class ORVAN_EXPORT CBarchartOptionsDialog : public CPaneOptionsDialog {
public:
    CBarchartOptionsDialog();

    int m_nDirection = 0; // 0 bars along the first axis, otherwise along the second
    int m_nScale = 0;     // 0 counts, otherwise percentages
    int m_nLayout = 0;    // 0 one bar per category, otherwise subdivided bars
    double m_dBaseline = 0.0;

protected:
    // The same controls on a larger template.
    explicit CBarchartOptionsDialog(int templateId);
    void doDataExchange(platform::DataExchange& dx) override;
};

inline constexpr int kTabulatedBarchartMode = 0;   // barcharts of tabulated data: the axis factor
inline constexpr int kGivenValuesBarchartMode = 1; // Barchart: the error lines' cap

// The barchart of tabulated data and of the Barchart: the options above and a pair of buttons
// that chooses the axis factor of a two-classification chart, or for the Barchart whether its
// error lines end in a cross line. The pair is enabled only while the second classification
// (the error column) is there and the layout and scale allow it.
class ORVAN_EXPORT CTableBarchartOptionsDialog : public CBarchartOptionsDialog {
public:
    CTableBarchartOptionsDialog();

    int m_nMode = kTabulatedBarchartMode; // set by the caller
    int m_bSecondClassification = 0;      // set by the caller
    int m_nAxisFactor = 0;                // for the Barchart: 0 error lines with a cap, 1 without
    int m_bAxisFactorEnabled = 1;

protected:
    bool onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onCommand(int id, platform::Notification code) override;

private:
    void enableAxisFactor();
};

// The piechart of one classification: legend, leader lines, slice labels, size and the slice
// pulled out.
class ORVAN_EXPORT CPiechartOptionsDialog : public CPaneOptionsDialog {
public:
    CPiechartOptionsDialog();

    int m_nLegend = 2;   // 0 percentages, 1 counts, 2 class labels, 3 none
    int m_nLeaders = 0;  // 1 lines from the slices to their labels
    int m_nLabels = 0;   // 0 percentages, 1 counts, 2 class labels, 3 none
    int m_nSize = 0;     // 0 to 100 percent
    int m_nExploded = 0; // class number of the pulled-out slice, 0 none

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

inline constexpr int kCrosstabTableMode = 0;
inline constexpr int kContingencyTableMode = 1;

class ORVAN_EXPORT CCrosstabTableOptionsDialog : public CPaneOptionsDialog {
public:
    CCrosstabTableOptionsDialog();

    int m_nPercentages = 0;           // 0 of the table, 1 of the row, 2 of the column
    int m_nMode = kCrosstabTableMode; // set by the caller

protected:
    int openingHelpContext() const override;
    void doDataExchange(platform::DataExchange& dx) override;
};

class ORVAN_EXPORT CCrosstabPlotOptionsDialog : public CPaneOptionsDialog {
public:
    CCrosstabPlotOptionsDialog();

    int m_nLayout = 0; // 0 row levels as horizontal strips, otherwise vertical

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

class ORVAN_EXPORT CCrosstabChartOptionsDialog : public CPaneOptionsDialog {
public:
    CCrosstabChartOptionsDialog();

    int m_nScale = 0; // 0 counts, otherwise percentages

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

} // namespace orvan
