#pragma once

// The option dialogs of Multiple-Variable Analysis: the missing-value mode of the analysis
// summary, and the first row and labels of the star and sunray plots. The options routine
// fills the members, runs the dialog and reads them back after OK.

#include "analysis/dialogs/dialog_conventions.h"
#include "analysis/dialogs/statistics_options_dialogs.h"
#include "records/export.h"

namespace orvan {

// Radio buttons 176 (complete rows only) and 177 (all data).
class ORVAN_EXPORT CMultiVarOptionsDialog : public CPaneOptionsDialog {
public:
    CMultiVarOptionsDialog();

    int m_nMissing = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// Field 1 (edit 122) the label column, a character column too; edit 141 the first row;
// radio buttons 176 (row numbers) and 177 (the label column). Picking a column selects 177.
class ORVAN_EXPORT CMultiVarPlotOptionsDialog : public CArrowFieldDialog {
public:
    CMultiVarPlotOptionsDialog();

    long m_nFirstRow = 0;
    int m_nLabels = -1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;
    bool checkFieldsTogether() override;
};

} // namespace orvan
