#pragma once

// The column-input family: Multiple Regression's dialog and the three smaller ones of the
// Piechart, the Barchart and Paired-Sample Comparison. The caller sets the fields (empty for a
// new analysis, the record's texts for a re-run of its input) and the variant, runs doModal
// and on IDOK reads the trimmed, checked fields.

#include "analysis/dialogs/dialog_conventions.h"
#include "records/export.h"

namespace orvan {

// Multiple Regression: 1 dependent variable, 2 list of independent variables (1 to 128 lines),
// 3 selection, 4 weight (optional).
class ORVAN_EXPORT CMultiRegInputDialog : public CArrowFieldDialog {
public:
    CMultiRegInputDialog();
};

// Piechart: 1 values, 2 labels (optional, character columns too). Variant 1 is the Piechart's
// own caption and help; 0 the Barchart's.
class ORVAN_EXPORT CPiechartInputDialog : public CArrowFieldDialog {
public:
    CPiechartInputDialog();
    int m_nVariant = 1;

protected:
    int openingHelpContext() const override;
    void setLabels() override;
};

// Barchart: 1 values, 2 labels (optional, character columns too), 3 error amounts (optional).
class ORVAN_EXPORT CBarchartInputDialog : public CArrowFieldDialog {
public:
    CBarchartInputDialog();

protected:
    void setLabels() override;
};

// Paired-Sample Comparison: 1 first sample, 2 second sample, 3 selection. With the paired flag
// 0 the dialog takes the two-sample help and keeps its template's caption.
class ORVAN_EXPORT CPairedInputDialog : public CArrowFieldDialog {
public:
    CPairedInputDialog();
    int m_bPaired = 1;

protected:
    int openingHelpContext() const override;
    void setLabels() override;
};

} // namespace orvan
