#pragma once

// The input dialogs of the built-in analyses whose fields each take one column name or
// expression, the last field being the selection. The caller sets the fields (empty for a new
// analysis, the analysis' current entries for a re-run of its input), sets the launching
// command, mode or input form, runs doModal and on IDOK reads the trimmed, checked fields.

#include "analysis/dialogs/dialog_conventions.h"
#include "records/export.h"

namespace orvan {

// One-Variable Analysis and the one-column plots: 1 data, 2 selection.
class ORVAN_EXPORT COneVariableInputDialog : public CArrowFieldDialog {
public:
    COneVariableInputDialog();
    int m_nLaunchCommand = 0;

protected:
    int openingHelpContext() const override;
    void setLabels() override;
};

// Tabulation: 1 data (character columns too), 2 selection.
class ORVAN_EXPORT CTabulationInputDialog : public CArrowFieldDialog {
public:
    CTabulationInputDialog();
};

// Simple Regression and the X-Y scatterplot: 1 Y, 2 X, 3 selection.
class ORVAN_EXPORT CXYInputDialog : public CArrowFieldDialog {
public:
    CXYInputDialog();
    int m_nLaunchCommand = 0;

protected:
    int openingHelpContext() const override;
    void setLabels() override;
};

// Crosstabulation: 1 row variable, 2 column variable (character columns too), 3 selection.
class ORVAN_EXPORT CCrosstabInputDialog : public CArrowFieldDialog {
public:
    CCrosstabInputDialog();
};

// One-Way ANOVA (mode 0) and the box-and-whisker plots by factor levels (mode 1): 1 data,
// 2 level codes (character columns too), 3 selection.
class ORVAN_EXPORT CDataCodesInputDialog : public CArrowFieldDialog {
public:
    CDataCodesInputDialog();
    int m_nMode = 0;

protected:
    int openingHelpContext() const override;
    int helpButtonContext() const override;
    void setLabels() override;
};

// Two-Sample Comparison: 1 first sample or data, 2 second sample or sample codes, 3 selection.
// Input form 0 compares two columns; form 1 splits the data by the codes, which may be
// characters.
class ORVAN_EXPORT CTwoSampleInputDialog : public CArrowFieldDialog {
public:
    CTwoSampleInputDialog();
    int m_nForm = 0;
    int inputForm() const override;
    void setInputForm(int form) override;

protected:
    void setLabels() override;
    bool charactersAllowed(int number) const override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onCommand(int id, platform::Notification code) override;

private:
    void labelFields(int form);
};

// The X-Y-Z scatterplot: 1, 2 and 3 the variables, 4 selection.
class ORVAN_EXPORT CXYZInputDialog : public CArrowFieldDialog {
public:
    CXYZInputDialog();
};

} // namespace orvan
