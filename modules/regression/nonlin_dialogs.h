// The dialogs of Nonlinear Regression: the input dialog, the initial parameter estimates and the
// estimation options.
#pragma once

#include <array>
#include <span>
#include <string>

#include "modules/framework/column_input_dialog.h"
#include "modules/framework/transform_data_dialog.h"
#include "modules/regression/nonlin_formula.h"
#include "modules/regression/regression_dialogs.h"

namespace briskel {

// "Nonlinear Regression" (775): the dependent variable, the function, weights and the selection.
class CNonlinearRegressionDlg : public modframework::ColumnInputDialog {
public:
    CNonlinearRegressionDlg();

    enum Field { kDependent, kFunction, kWeights, kSelection, kFieldCount };
    // After OK: the function without its line breaks, and the independent variables and unknowns
    // it names (the function resolved from a character column it names).
    std::string function;
    FormulaNames variables, unknowns;

protected:
    bool checkFields() override;
    void transform() override;

private:
    bool functionAccepted();
};

// Transform Data for the function, which names unknowns the data sheet does not know: without a
// target the expression is taken as it stands, with one it is evaluated into that column.
class CNonlinTransformDialog : public modframework::CTransformDataDialog {
protected:
    void onOK() override;
};

// "Initial Parameter Estimates" (781): one labelled value per unknown, rows past the count greyed.
class CInitialEstimatesDlg : public RegressionDialog {
public:
    CInitialEstimatesDlg();

    static constexpr int kRows = 12;
    int rowCount = kRows;
    std::array<std::string, kRows> names{};
    std::array<double, kRows> values{};

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
};

// "Nonlinear Regression Options" (776): the stopping criteria, limits, Marquardt's parameter, the
// confidence level and the method; the Marquardt group is available only for Marquardt.
class CNonlinearRegressionOptionsDlg : public RegressionDialog {
public:
    CNonlinearRegressionOptionsDlg();

    double sumOfSquaresCriterion = 0.001;
    double parameterCriterion = 1e-4;
    int maxIterations = 30;
    int maxFunctionCalls = 200;
    double marquardtInitial = 0.01;
    double marquardtScaling = 20;
    double marquardtMaximum = 120;
    double confidence = 95;
    int method = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;

private:
    void enableMarquardt(bool on);
};

} // namespace briskel
