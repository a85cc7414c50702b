// The variance components' dialogs: the input dialog (template 682: the data, the factors one
// per line, the selection) and the choice of the factor that a plot shows (683).
#pragma once

#include <string>
#include <vector>

#include "modules/framework/column_input_dialog.h"
#include "modules/framework/value_dialogs.h"

namespace duvale {

class CVarcompInputDlg : public modframework::ColumnInputDialog {
public:
    CVarcompInputDlg();
};

// Variant 0 chooses the factor of the variance components plot, 1 that of the residuals by
// level. OK without a selection keeps the factor chosen when the dialog opened.
class CVarcompPlotOptionsDlg : public modframework::HelpedDialog {
public:
    explicit CVarcompPlotOptionsDlg(int variant = 0);
    int factor = -1;
    std::vector<std::string> names;

protected:
    bool onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    int variant_;
};

} // namespace duvale
