#pragma once

// The input dialogs of the built-in analyses that work on lists of columns: one or two of their
// fields are multi-line lists of names or expressions, one per line and each line ended by
// CR LF; the others take one name; the last field is the selection. Several names can be
// selected in the column list at once, and an arrow moves them all into its field. The caller
// sets the fields (an input re-run: each stored entry followed by CR LF) and the mode, runs
// doModal and on IDOK reads the trimmed, checked fields.

#include "analysis/dialogs/dialog_conventions.h"
#include "records/export.h"

namespace orvan {

// The multiple X-Y-Z scatterplot: 1 and 2 lists of variables (2 may stay empty), 3 and 4 the
// two further variables, 5 selection.
class ORVAN_EXPORT CMultiPlotInputDialog2 : public CArrowFieldDialog {
public:
    CMultiPlotInputDialog2();
};

// The multiple X-Y scatterplot: 1 and 2 lists of variables (2 may stay empty), 3 the further
// variable, 4 selection.
class ORVAN_EXPORT CMultiPlotInputDialog : public CArrowFieldDialog {
public:
    CMultiPlotInputDialog();
};

// Barcharts of tabulated data: 1 and 2 lists of columns (2 may stay empty), 3 the labels
// (optional, character columns too), 4 selection.
class ORVAN_EXPORT CTableInputDialog : public CArrowFieldDialog {
public:
    CTableInputDialog();
};

// Contingency Tables: 1 list of columns, 2 the row labels (optional, character columns too),
// 3 selection. Mode 1 serves the input re-run of an analysis of another code.
class ORVAN_EXPORT CTwoWayTableInputDialog : public CArrowFieldDialog {
public:
    CTwoWayTableInputDialog();
    int m_nMode = 0;

protected:
    int openingHelpContext() const override;
};

// Multiple-Variable Analysis (mode 0) and Multiple-Sample Comparison (mode 1): 1 a list of at
// least two columns, 2 selection.
class ORVAN_EXPORT CColumnsInputDialog : public CArrowFieldDialog {
public:
    CColumnsInputDialog();
    int m_nMode = 0;

protected:
    int openingHelpContext() const override;
    void setLabels() override;
    bool checkFieldsTogether() override;
};

// Multifactor ANOVA: 1 the response, 2 list of factors (character columns too), 3 list of
// covariates (may stay empty), 4 selection. The analysis keeps factors and covariates in one
// table of 128 entries, which together they may not exceed.
class ORVAN_EXPORT CMultifactorInputDialog : public CArrowFieldDialog {
public:
    CMultifactorInputDialog();

protected:
    bool checkFieldsTogether() override;
};

} // namespace orvan
