// The option dialogs of Regression Model Selection: the numbers of variables of the models fitted
// and the criterion plots' options. Each only exchanges its members with its controls; the caller
// fills them from the record and reads them back. The best-models tables' options are the
// "Best Adjusted R-Squared Options" dialog of the logistic regression (logistic_dialogs.h).
#pragma once

#include "modules/regression/regression_dialogs.h"

namespace briskel {

// "Regression Model Selection Options" (770): the smallest and largest number of variables.
class CRegselOptionsDlg : public RegressionDialog {
public:
    CRegselOptionsDlg();

    int minimum = 1;
    int maximum = 4;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "MSE Plot Options" (772), captioned for the plot it serves (0 adjusted R-squared, 1 Cp, 2 MSE,
// 3 R-squared): the models' labels and the number of models of each size.
class CCriterionPlotOptionsDlg : public RegressionDialog {
public:
    explicit CCriterionPlotOptionsDlg(int plot = 0);

    int plot = 0;
    int label = 0;
    int perSubset = 5;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
};

} // namespace briskel
