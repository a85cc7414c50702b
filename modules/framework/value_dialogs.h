#pragma once

// The small dialogs the modules' distribution panes share, each from the template of the
// module's own resources: five values at which tail areas are computed (template 133), five
// tail areas for critical values (131), and a sample size (704). A blank field is the missing
// value.

#include <array>
#include <span>

#include "modules/framework/helped_dialog.h"
#include "resources/common/framework_ids.h"

namespace modframework {

// Five doubles in edits 141 to 145, shown in the six-digit number form; OK reads them back, a
// blank field giving the missing value. The critical values' form refuses a tail area outside
// 0.000001 to 0.999999 (message 1046); the tail areas' form takes any number.
class CFiveValuesDlg : public HelpedDialog {
public:
    static constexpr int kFields[5] = {resource_ids::framework::kEdit1, resource_ids::framework::kEdit2,
                                       resource_ids::framework::kEdit3, resource_ids::framework::kEdit4,
                                       resource_ids::framework::kEdit5};
    CFiveValuesDlg(int templateId, int helpContext, bool tailAreas);
    std::array<double, 5> values{};
    std::span<const int> fieldControls() const override { return kFields; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;

private:
    bool tailAreas_;
};

// "Tail Areas Options": the values x of the tail-areas pane.
class CTailAreasDlg : public CFiveValuesDlg {
public:
    explicit CTailAreasDlg(int helpContext)
        : CFiveValuesDlg(resource_ids::framework::kTailAreasTemplate, helpContext, false)
    {
    }
};

// "Critical Values Options": the tail areas of the critical-values pane.
class CCriticalValuesDlg : public CFiveValuesDlg {
public:
    explicit CCriticalValuesDlg(int helpContext)
        : CFiveValuesDlg(resource_ids::framework::kCriticalValuesTemplate, helpContext, true)
    {
    }
};

// The number of random values, in edit 141, from 0 to the caller's limit (message 964).
class CRandomNumbersDialog : public HelpedDialog {
public:
    static constexpr int kFields[1] = {resource_ids::framework::kEdit1};
    CRandomNumbersDialog(int helpContext, int limit);
    int sampleSize = 0;
    std::span<const int> fieldControls() const override { return kFields; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;

private:
    int limit_;
};

// Reads an optional number field: a field holding no character at all is the missing value
// and is not checked; anything else must be a number. False for a missing value.
bool ExchangeOptionalDouble(platform::DataExchange& dx, int control, double& value, int shownDigits);

} // namespace modframework
