// Where the regression module's copy of the module framework differs from the others: doubles
// in dialogs show 8 significant digits, an unsigned field exchange, and a Transform Data dialog
// for model formulas, which name parameters the data sheet does not know.
#pragma once

#include <string_view>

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

// A movable label of the graph being built: added (a text is needed) or, when it is there
// already, given the new text (replaceText) and the new place and fifth style (movePosition).
// The styles are the size, colour, font style, angle and reference position of a styled text.
void SetGraphLabel(std::string_view text, int label, double x, double y, double z, int style1, int style2, int style3,
                   int style4, int style5, int movePosition, int replaceText);
// Every label of the graph being built goes back to the place that shows it unplaced.
void ResetLabelPositions();

// Transform Data for the nonlinear model's formula: without a target the expression is taken
// as it stands, with one it is evaluated into that column.
class CNonlinTransformDialog : public modframework::CTransformDataDialog {
protected:
    void onOK() override;
};

} // namespace briskel
