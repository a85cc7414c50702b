#pragma once

// The chart input dialogs: one design (a list of the sheet's columns, variable fields each with
// an arrow button, Sort, Delete, Transform) in four templates, the subgroup kinds' (with the
// choice between observations and subgroup statistics), the individuals kinds', the p, np and
// u charts' and the c chart's.

#include "modules/framework/column_input_dialog.h"

namespace quental {

class CChartInputDialog : public modframework::ColumnInputDialog {
public:
    // The template (406, 410, 445 or 447) and its variant: the chart kind for 406, the
    // individuals variant 0 to 3 for 410, 0 p, 1 np, 2 u for 445. The process capability
    // analysis' (399) and the Pareto analysis' (393) take the same design with their five fields.
    CChartInputDialog(int templateId, int variant);

    int inputForm = 0; // 406: 0 observations, 1 subgroup statistics; 393: 1 tabulated

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    bool checkFields() override;

private:
    bool hasInputForm() const;
    void applyForm();

    int template_;
    int variant_;
};

} // namespace quental
