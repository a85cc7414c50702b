// The dialogs of the comparison of regression lines: the input dialog (Y, X, the level codes and
// a selection), the equality options of the Analysis Summary and the Forecasts' level and X
// values. Each exchanges its members with its controls; the caller fills them and reads them back.
#pragma once

#include <array>
#include <span>

#include "modules/framework/column_input_dialog.h"
#include "modules/regression/regression_dialogs.h"
#include "records/compreg_layout.h"

namespace briskel {

// "Comparison of Regression Lines" (768): texts 1 to 4 are the dependent and independent
// variables, the level codes (a character column too) and the selection (optional).
class CComparisonOfLinesDlg : public modframework::ColumnInputDialog {
public:
    CComparisonOfLinesDlg();
};

// "Comparison of Regression Lines Options" (769).
class CComparisonOfLinesOptionsDlg : public RegressionDialog {
public:
    CComparisonOfLinesOptionsDlg();

    int equalIntercepts = 0;
    int equalSlopes = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Forecasts Options" (250): the level (percent) and the ten X values (-32768: an empty field);
// a blank field is an empty place, a text that is not a number is refused.
class CForecastsOptionsDlg : public RegressionDialog {
public:
    CForecastsOptionsDlg();

    double level = 0.0;
    std::array<double, records::compreg::kForecastAtCount> at{};

    std::span<const int> fieldControls() const override;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

} // namespace briskel
