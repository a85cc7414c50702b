// Where the regression module's framework differs from the other modules': doubles in dialogs
// show 8 significant digits (the module's numeric profile), and a Transform Data dialog for model formulas, which name parameters the
// data sheet does not know.
#pragma once

#include "modules/framework/transform_data_dialog.h"

namespace briskel {

inline constexpr int kDialogDigits = 8;

// Gives the module's profile the regression module's conventions; its start-up calls it.
void UseRegressionConventions();

// Transform Data for the nonlinear model's formula: without a target the expression is taken
// as it stands, with one it is evaluated into that column.
class CNonlinTransformDialog : public modframework::CTransformDataDialog {
protected:
    void onOK() override;
};

} // namespace briskel
