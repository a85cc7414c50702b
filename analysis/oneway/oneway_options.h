#pragma once

// The pane options of One-Way ANOVA and Multiple-Sample Comparison: the summary statistics and
// box-and-whisker dialogs other analyses use too, and two of their own, the intervals of the
// means (table and plot) and the method of the range tests, both with the confidence level
// these three panes share.

#include "analysis/dialogs/statistics_options_dialogs.h"
#include "records/export.h"

namespace records {
class PaneView;
}

namespace orvan {

class ORVAN_EXPORT CMeansIntervalOptionsDialog : public CPaneOptionsDialog {
public:
    CMeansIntervalOptionsDialog();

    int m_nChoice = -1;       // interval kind 0 .. 8
    double m_dLevel = 0.0001; // percent, 0.0001 to 99.9999

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

class ORVAN_EXPORT CMultipleRangeOptionsDialog : public CPaneOptionsDialog {
public:
    CMultipleRangeOptionsDialog();

    int m_nChoice = -1;       // method 0 .. 5
    double m_dLevel = 0.0001; // percent, 0.0001 to 99.9999

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// Runs the item's options dialog and builds the item again: 1, or 0 when cancelled. Items
// without options show message 1100.
ORVAN_EXPORT int OneWayOpts(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int MultiSampleOpts(records::PaneView* view, int slot, int item);

// Save Results: the per-group tables and the residuals into data-sheet columns.
ORVAN_EXPORT void OneWayVsave(int slot);
ORVAN_EXPORT void MultiSampleVsave(int slot);

} // namespace orvan
