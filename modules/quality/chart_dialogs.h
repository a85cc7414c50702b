#pragma once

// The chart input dialogs: one design (a list of the sheet's columns, variable fields each with
// an arrow button, Sort, Delete, Transform) in four templates, the subgroup kinds' (with the
// choice between observations and subgroup statistics), the individuals kinds', the p, np and
// u charts' and the c chart's.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "modules/framework/bitmap_push_button.h"
#include "modules/framework/helped_dialog.h"

namespace quental {

class CChartInputDialog : public modframework::HelpedDialog {
public:
    // The template (406, 410, 445 or 447) and its variant: the chart kind for 406, the
    // individuals variant 0 to 3 for 410, 0 p, 1 np, 2 u for 445. The process capability
    // analysis' (399) and the Pareto analysis' (393) take the same design with their five fields.
    CChartInputDialog(int templateId, int variant);

    std::vector<std::string> texts; // the fields in order
    int inputForm = 0;              // 406: 0 observations, 1 subgroup statistics; 393: 1 tabulated
    int sort = 1;

    std::span<const int> fieldControls() const override;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;

private:
    void makeTarget(int field);
    void applyForm();
    bool accepted();

    int template_;
    int variant_;
    std::span<const int> fields_;
    std::span<const int> arrows_;
    std::array<modframework::CBitmapPushButton, 6> buttons_;
    int target_ = 0;
};

} // namespace quental
