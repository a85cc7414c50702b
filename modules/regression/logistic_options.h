// The small option dialogs of Logistic Regression's panes: Goodness-of-Fit Options (the number
// of classes), Predictions Options (the cutoffs, the level of the limits and which rows are
// listed) and Histogram Options of the Prediction Histograms. Each only exchanges its members
// with its controls; the entries fill them from the record and store them back.
#pragma once

#include "modules/regression/regression_dialogs.h"

namespace briskel {

class CGoodnessOfFitOptionsDlg : public RegressionDialog {
public:
    CGoodnessOfFitOptionsDlg();

    int classes = 5;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

class CLogisticPredictionsOptionsDlg : public RegressionDialog {
public:
    CLogisticPredictionsOptionsDlg();

    double from = 0.0;
    double to = 1.0;
    double by = 0.5;
    double level = 95.0;
    int display = 0; // 0 every row, 1 the forecasts only

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

class CHistogramOptionsDlg : public RegressionDialog {
public:
    CHistogramOptionsDlg();

    int relative = 0;
    int cumulative = 0;
    int hold = 0;
    unsigned classes = 1;
    double lower = 0.0;
    double upper = 1e-200;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

} // namespace briskel
