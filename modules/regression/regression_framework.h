// Where the regression module's copy of the module framework differs from the others: doubles
// in dialogs show 8 significant digits, an unsigned field exchange, and a Transform Data dialog
// for model formulas, which name parameters the data sheet does not know.
#pragma once

#include "modules/framework/transform_data_dialog.h"

namespace platform {
class DataExchange;
}

namespace briskel {

inline constexpr int kDialogDigits = 8;

// A double field shown with 8 significant digits; parsing and the locale's decimal character
// as in every module (message 961 for a text that is not a number).
void ExchangeDoubleField(platform::DataExchange& context, int control, double& value);
// An unsigned whole-number field ("%u"); anything else gives message 963.
void ExchangeUIntField(platform::DataExchange& context, int control, unsigned& value);

// Transform Data for the nonlinear model's formula: without a target the expression is taken
// as it stands, with one it is evaluated into that column.
class CNonlinTransformDialog : public modframework::CTransformDataDialog {
protected:
    void onOK() override;
};

} // namespace briskel
