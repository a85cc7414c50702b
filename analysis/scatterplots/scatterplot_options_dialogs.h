#pragma once

// The options dialogs of the scatterplots' graph panes: the X-Y and X-Y-Z plots name further
// columns (labels and error bars) and set points and lines, the X-Y-Z one also its drop lines;
// the multiple scatterplots set points and lines alone. The options routines fill the members,
// run the dialog and read them back after OK.

#include "analysis/dialogs/dialog_conventions.h"
#include "analysis/dialogs/statistics_options_dialogs.h"
#include "records/export.h"

namespace orvan {

// Fields: 1 labels (a character column too), 2 X errors, 3 Y errors; all may stay blank.
class ORVAN_EXPORT CXYPlotOptionsDialog : public CArrowFieldDialog {
public:
    CXYPlotOptionsDialog();

    int m_bPoints = 0; // check box 107
    int m_bLines = 0;  // check box 108

protected:
    CXYPlotOptionsDialog(int templateId, int helpContext);
    void doDataExchange(platform::DataExchange& dx) override;
};

// The same with field 4, Z errors, and the drop lines: radio group 176, 0 none, 1 to 6 the face
// of the plot box each point's line goes to.
class ORVAN_EXPORT CXYZPlotOptionsDialog : public CXYPlotOptionsDialog {
public:
    CXYZPlotOptionsDialog();

    int m_nDropLines = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

class ORVAN_EXPORT CPlotOptionsDialog : public CPaneOptionsDialog {
public:
    CPlotOptionsDialog();

    int m_bPoints = 0; // check box 107
    int m_bLines = 0;  // check box 108

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

} // namespace orvan
