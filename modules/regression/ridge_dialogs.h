// The option dialogs of Ridge Regression (the ridge parameter and its range, the Reports columns,
// the kind of ridge trace plotted).
// Each only exchanges its members with its controls; the caller fills them and reads them back.
#pragma once

#include "modules/regression/regression_dialogs.h"

namespace briskel {

// "Ridge Regression Options" (773): the current k within the range, the range and the number of
// divisions of the trace.
class CRidgeOptionsDlg : public RegressionDialog {
public:
    CRidgeOptionsDlg();

    double current = 0.0;
    double minimum = 0.0;
    double maximum = 1.0;
    int divisions = 50;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Reports Options" (779): the observed values, fitted values and residuals.
class CRidgeReportsOptionsDlg : public RegressionDialog {
public:
    CRidgeReportsOptionsDlg();

    int observed = 0;
    int fitted = 0;
    int residuals = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Ridge Trace Options" (780): 0 the coefficients in the variables' units, 1 standardized.
class CRidgeTraceOptionsDlg : public RegressionDialog {
public:
    CRidgeTraceOptionsDlg();

    int display = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

} // namespace briskel
